// The results window driven as a user would: clicks on the grid, the buttons and the
// defenders' cards, checking what the window shows.
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

#include "core/saisie.hpp"
#include "engine/analyseur.hpp"
#include "results/view/fenetre_resultats.hpp"
#include "results/view/plateau.hpp"

using namespace vortanel;

namespace {

struct Fenetre {
  Analyse a;
  TTextes textes;
  TEcran ecran = CalculeEcran(1024, 768);
  std::unique_ptr<Tform2> f;
  QStringList messages;
  int retours = 0;

  Fenetre(const std::string& nord, const std::string& sud, const std::string& langue = "en") {
    TDemande d;
    d.north = nord;
    d.south = sud;
    d.lang = langue;
    TTapis tapis;
    Dispose(d, tapis, a);
    EXPECT_EQ(AnalyseCommande(a, tapis), IssueAnalyse::Analysee);
    ChargeTextes(textes, a.langue);
    f = std::make_unique<Tform2>(a, ecran, textes);
    f->Message = [this](const QString& m) { messages << m; };
    QObject::connect(f.get(), &Tform2::Retour, [this] { ++retours; });
    f->FormShow();
  }
  TGrille& g() { return f->Grille(); }
  void Clique(TCase c) {
    const auto r = g().RectangleDe(c);
    ASSERT_TRUE(r) << c.code;
    QTest::mouseClick(g().viewport(), Qt::LeftButton, {}, r->center());
  }
  int Ligne(const QString& libelle) {
    for (int i = 0; i < int(g().Lignes().size()); ++i)
      if (g().TexteLibelle(i) == libelle) return i;
    return -1;
  }
  // Plays the first alternative offered until the play ends, waiting out each pause.
  void JoueJusquauBout() {
    for (int garde = 0; garde < 40 && !f->Jeu().Termine(); ++garde) {
      const auto r = f->Plateau().RectangleChoix(0);
      ASSERT_TRUE(r);
      QTest::mouseClick(&f->Plateau(), Qt::LeftButton, {}, r->center());
      if (f->EnPause()) QTRY_VERIFY_WITH_TIMEOUT(!f->EnPause(), 2000);
    }
  }
};

} // namespace

TEST(FenetreResultats, GrilleEtListes) {
  Fenetre w("AQ10", "432");
  const TTableCouleur& t = w.a.table;
  const int n = t.NbStrategies;
  ASSERT_GE(n, 1);
  EXPECT_EQ(w.f->TexteCpu().left(11), "   CPU  =  ");
  // Header: the last digit of every strategy, one column each.
  QString entete(" ");
  for (int s = 1; s <= std::min(n, 80); ++s) entete += QChar('0' + s % 10);
  EXPECT_EQ(w.g().TexteStrategies(0), entete);
  // One row per world, numbered and with its probability.
  EXPECT_EQ(w.g().TexteLibelle(1).left(8), "    1   ");
  EXPECT_TRUE(w.g().TexteValeur(1).startsWith("    .") || w.g().TexteValeur(1).startsWith("  1.00000"));
  EXPECT_EQ(w.g().TexteStrategies(1).size(), n + 1);
  EXPECT_GE(w.Ligne("  Maximal treatment"), t.NbMondes + 1);
  EXPECT_GE(w.Ligne("  Random treatment"), 0);
  // The strategy list has every strategy.
  EXPECT_EQ(w.f->TexteManiements().split('\n').size(), n);
  // The frequency lines: North-South hold six cards, split 3-3.
  const QStringList f = w.f->TexteFrequences().split('\n');
  ASSERT_GE(f.size(), 4);
  EXPECT_EQ(f[0], "");
  EXPECT_TRUE(f[1].startsWith(" Frequency of the 6 cards hands = ")) << f[1].toStdString();
  EXPECT_TRUE(f[2].startsWith(" Frequency of 3-3")) << f[2].toStdString();
}

TEST(FenetreResultats, ClicsSurLaGrille) {
  Fenetre w("AQ10", "432");
  const TTableCouleur& t = w.a.table;
  const int e = t.LeveesEnPlus;
  // The header opens the strategy with the largest trick count as goal.
  w.Clique({GenreCase::EnTete, 101});
  EXPECT_EQ(w.f->ModeCourant(), Tform2::Mode::Strategie);
  EXPECT_EQ(w.f->StrategieCourante(), 1);
  EXPECT_EQ(w.f->ObjectifCourant(), t.MaxLevees + e);
  EXPECT_TRUE(w.f->TexteStrategie().startsWith(" Strategy 1 = "));
  EXPECT_EQ(w.f->TexteObjectif(), QString("   GOAL = %1 tricks").arg(t.MaxLevees + e));
  EXPECT_EQ(w.g().StrategieEnEvidence(), 1);

  // A goal row only changes the goal and its highlight.
  const std::vector<TLigneObjectif> objectifs = LignesObjectifs(w.a, w.f->Tableaux());
  ASSERT_FALSE(objectifs.empty());
  const TLigneObjectif& o = objectifs.front();
  w.Clique({GenreCase::Objectif, 200 + o.objectif});
  EXPECT_EQ(w.f->ObjectifCourant(), o.objectif);
  EXPECT_EQ(w.g().ObjectifEnEvidence(), o.objectif);
  EXPECT_EQ(w.f->StrategieCourante(), 1);

  // A mark in that row opens its strategy with the row's goal.
  ASSERT_FALSE(o.marques.empty());
  w.Clique({GenreCase::Marque, CodeMarque(o.marques.front(), o.objectif)});
  EXPECT_EQ(w.f->StrategieCourante(), o.marques.front());
  EXPECT_EQ(w.f->ObjectifCourant(), o.objectif);

  // A world row enters world mode.
  w.Clique({GenreCase::Monde, 0});
  EXPECT_EQ(w.f->ModeCourant(), Tform2::Mode::Monde);
  EXPECT_EQ(w.f->MondeCourant(), 0);
  EXPECT_EQ(w.g().MondeEnEvidence(), 0);
  EXPECT_TRUE(w.f->TexteObjectif().startsWith("   GOAL = "));
  EXPECT_TRUE(w.f->TexteStrategie().isEmpty());
}

TEST(FenetreResultats, SuivantsBouclent) {
  Fenetre w("AQ10", "432");
  const TTableCouleur& t = w.a.table;
  for (int k = 0; k < t.NbMondes; ++k) QTest::mouseClick(&w.f->BoutonMondeSuivant(), Qt::LeftButton);
  EXPECT_EQ(w.f->MondeCourant(), t.NbMondes - 1);
  QTest::mouseClick(&w.f->BoutonMondeSuivant(), Qt::LeftButton);
  EXPECT_EQ(w.f->MondeCourant(), 0);

  w.Clique({GenreCase::EnTete, 100 + std::min(t.NbStrategies, 80)});
  if (t.NbStrategies <= 80) {
    QTest::mouseClick(&w.f->BoutonStrategieSuivante(), Qt::LeftButton);
    EXPECT_EQ(w.f->StrategieCourante(), 1);
    int g = 0;
    for (int m = 0; m < t.NbMondes; ++m) g = std::max(g, t.LeveesStrategies.Levees[size_t(m)][1] + t.LeveesEnPlus);
    EXPECT_EQ(w.f->ObjectifCourant(), g);
  }
}

TEST(FenetreResultats, JoueUneStrategieJusquauBout) {
  for (const char* langue : {"en", "fr"}) {
    SCOPED_TRACE(langue);
    Fenetre w("AQ10", "432", langue);
    w.Clique({GenreCase::EnTete, 101});
    const QString plus = w.f->TexteSucces(), moins = w.f->TexteEchecs();
    EXPECT_FALSE((plus + moins).isEmpty());
    // A click on declarer's cards only explains the rule.
    const auto main = w.f->Plateau().RectangleMain(Nord, 0);
    ASSERT_TRUE(main);
    QTest::mouseClick(&w.f->Plateau(), Qt::LeftButton, {}, main->center());
    ASSERT_EQ(w.messages.size(), 1);
    EXPECT_EQ(w.messages[0], QString::fromStdString(w.textes.messages.CartesDuFlancSeulement));
    w.JoueJusquauBout();
    EXPECT_TRUE(w.f->FinDeJeuVisible());
    const bool fr = std::string(langue) == "fr";
    if (!w.f->TexteResultat().isEmpty()) {
      EXPECT_TRUE(w.f->TexteResultat().startsWith(fr ? " L'objectif est atteint à p = " : " Objective reached with p = "));
    }
    // Showing it again starts from the first card with the same lists.
    w.Clique({GenreCase::EnTete, 101});
    EXPECT_FALSE(w.f->FinDeJeuVisible());
    EXPECT_EQ(w.f->TexteSucces(), plus);
    EXPECT_EQ(w.f->TexteEchecs(), moins);
  }
}

TEST(FenetreResultats, PauseNeFigePasLaFenetre) {
  Fenetre w("AQ10", "432");
  w.Clique({GenreCase::EnTete, 101});
  // Play the three defenders' and declarer's cards of the first trick.
  for (int garde = 0; garde < 4 && !w.f->EnPause(); ++garde) {
    const auto r = w.f->Plateau().RectangleChoix(0);
    ASSERT_TRUE(r);
    QTest::mouseClick(&w.f->Plateau(), Qt::LeftButton, {}, r->center());
  }
  ASSERT_TRUE(w.f->EnPause());
  // During the pause the window still answers events, but no card is offered.
  EXPECT_FALSE(w.f->Plateau().RectangleChoix(0));
  QTRY_VERIFY_WITH_TIMEOUT(!w.f->EnPause(), 2000);
  EXPECT_TRUE(w.f->Jeu().MarqueursPresents());
}

TEST(FenetreResultats, RetourVideLaFenetre) {
  Fenetre w("AQ10", "432");
  w.Clique({GenreCase::EnTete, 101});
  QTest::mouseClick(&w.f->BoutonRetour(), Qt::LeftButton);
  EXPECT_EQ(w.retours, 1);
  EXPECT_FALSE(w.f->isVisible());
  EXPECT_TRUE(w.g().Lignes().empty());
  EXPECT_EQ(w.f->ModeCourant(), Tform2::Mode::Aucun);
}

TEST(FenetreResultats, Francais) {
  Fenetre w("AQ10", "432", "fr");
  EXPECT_EQ(w.f->BoutonMondeSuivant().text(), "Monde suivant");
  EXPECT_EQ(w.f->BoutonRetour().text(), "RETOUR");
  EXPECT_GE(w.Ligne("  Maniement maximal"), 0);
  EXPECT_TRUE(w.f->TexteFrequences().split('\n')[1].startsWith(" Fréquence des mains de 6 cartes ="));
}
