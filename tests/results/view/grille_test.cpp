// The drawn grid on its own: what each cell reads and which CodeCase a click gives.
#include <QTest>
#include <gtest/gtest.h>

#include "results/view/grille.hpp"

using namespace vortanel;

namespace {

std::vector<TLigneGrille> Lignes(int colonnes, int mondes) {
  std::vector<TLigneGrille> l;
  l.push_back({StyleLigne::EnTete, "", "", {}, {}, {}});
  for (int w = 0; w < mondes; ++w) {
    TLigneGrille m{StyleLigne::Monde, "    1   AK - 3", "    .50000 ", {}, {GenreCase::Monde, w}, {}};
    for (int s = 1; s <= colonnes; ++s) m.levees.push_back(std::to_string(s % 3));
    l.push_back(m);
  }
  l.push_back({StyleLigne::Titre, "  2 tricks", "  1.00000 ", {}, {GenreCase::Objectif, 202}, {{2, 2}, {12, 2}}});
  return l;
}

} // namespace

TEST(Grille, ColonnesEtCodes) {
  struct Cas {
    int colonnes;
    int strategie; // a header to click
    QChar chiffre;
  };
  const Cas cas[] = {{1, 1, '1'}, {12, 12, '2'}, {12, 2, '2'}, {80, 80, '0'}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.strategie);
    TGrille g(CalculeEcran(1024, 768));
    g.resize(500, 300);
    g.Remplit(Lignes(c.colonnes, 3), c.colonnes);
    EXPECT_EQ(g.TexteStrategies(0).size(), c.colonnes + 1);
    EXPECT_EQ(g.TexteStrategies(0)[c.strategie], c.chiffre);
    const auto r = g.RectangleDe({GenreCase::EnTete, 100 + c.strategie});
    ASSERT_TRUE(r);
    EXPECT_EQ(g.CaseEn(r->center()), (TCase{GenreCase::EnTete, 100 + c.strategie}));
  }
}

TEST(Grille, MarquesObjectifsEtMondes) {
  TGrille g(CalculeEcran(1024, 768));
  g.resize(500, 300);
  g.Remplit(Lignes(12, 150), 12);
  const int objectif = int(g.Lignes().size()) - 1;
  EXPECT_EQ(g.TexteStrategies(objectif), " " + QString(" 2") + QString(9, ' ') + "2");
  // The row far below the view scrolls into view when its rectangle is asked for.
  std::vector<TCase> cliques;
  QObject::connect(&g, &TGrille::CaseCliquee, [&](TCase c) { cliques.push_back(c); });
  for (TCase c : {TCase{GenreCase::Marque, CodeMarque(12, 2)}, TCase{GenreCase::Objectif, 202},
                  TCase{GenreCase::Monde, 140}, TCase{GenreCase::Monde, 0}}) {
    const auto r = g.RectangleDe(c);
    ASSERT_TRUE(r) << c.code;
    QTest::mouseClick(g.viewport(), Qt::LeftButton, {}, r->center());
  }
  ASSERT_EQ(cliques.size(), 4u);
  EXPECT_EQ(cliques[0].code, 100 + 12 + (int64_t{1} << 22));
  EXPECT_EQ(cliques[1], (TCase{GenreCase::Objectif, 202}));
  // World 140 and strategy 40's header share code 140: the kind tells them apart.
  EXPECT_EQ(cliques[2], (TCase{GenreCase::Monde, 140}));
  EXPECT_EQ(cliques[3], (TCase{GenreCase::Monde, 0}));
  // A value cell does nothing.
  EXPECT_EQ(g.CaseEn(QPoint(g.RectangleDe({GenreCase::Monde, 0})->right() + 10,
                            g.RectangleDe({GenreCase::Monde, 0})->center().y()))
                .genre,
            GenreCase::Autre);
}

// A mark's code gives back its strategy and goal for every goal a suit allows, the
// 11-trick goal's bit 2^31 included.
TEST(Grille, CodesDesMarques) {
  struct Cas {
    int strategie, objectif;
    int64_t code;
  };
  const Cas cas[] = {{1, 1, 100 + 1 + (int64_t{1} << 21)},
                     {80, 10, 100 + 80 + (int64_t{1} << 30)},
                     {3, 11, 100 + 3 + (int64_t{1} << 31)},
                     {95, 13, 100 + 95 + (int64_t{1} << 33)}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.objectif);
    EXPECT_EQ(CodeMarque(c.strategie, c.objectif), c.code);
    EXPECT_GT(c.code, 0);
    int s = 0, t = 0;
    ASSERT_TRUE(DecodeMarque(c.code, s, t));
    EXPECT_EQ(s, c.strategie);
    EXPECT_EQ(t, c.objectif);
  }
  int s = 0, t = 0;
  EXPECT_FALSE(DecodeMarque(112, s, t)); // a header's code carries no goal
}
