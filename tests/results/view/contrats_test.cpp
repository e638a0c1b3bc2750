// Contract pricing on the results window: the contract buttons, the rows they add below
// the grid, "Set of all contracts", the IMP matrix of a row, the single-strategy messages
// and the language.
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>
#include <iostream>

#include "core/saisie.hpp"
#include "engine/analyseur.hpp"
#include "results/view/fenetre_resultats.hpp"

namespace vortanel {
namespace {

class PanneauContrats : public ::testing::Test {
protected:
  void Ouvre(const char* nord, const char* sud, bool utiles = false) {
    TDemande d;
    d.north = nord;
    d.south = sud;
    d.lang = "fr";
    TTapis tapis;
    Dispose(d, tapis, a);
    a.StrategiesUtiles = utiles;
    ASSERT_EQ(AnalyseCommande(a, tapis), IssueAnalyse::Analysee);
    ChargeTextes(textes, Langue::Francais);
    resultats = std::make_unique<Tform2>(a, TEcran{}, textes);
    resultats->Message = [this](const QString& m) { messages << m; };
    resultats->FormShow();
  }

  TPanneauContrats& P() { return resultats->Contrats(); }
  TLignesContrats& L() { return P().Lignes(); }
  void CliqueLibelle(int ligne) {
    QTest::mouseClick(L().viewport(), Qt::LeftButton, {}, L().RectangleLibelle(ligne).center());
  }
  int Blocs() { return int(P().TexteZone().count(" Maniement IMP pour : ")); }
  int NbObjectifs() const { return a.table.MaxLevees - a.table.MinLevees + 1; }

  Analyse a;
  TTextes textes;
  std::unique_ptr<Tform2> resultats;
  QStringList messages;
};

TEST_F(PanneauContrats, UnBoutonAjouteSesLignesUneSeuleFois) {
  Ouvre("AQ10", "432");
  ASSERT_GE(a.table.NbStrategies, 2);
  EXPECT_EQ(P().Legende(), "Maniements IMP");
  EXPECT_FALSE(L().isVisible());

  P().Bouton(44)->click(); // 4 spades
  ASSERT_TRUE(L().isVisible());
  const auto& lignes = L().Lignes();
  // Three tricks in the suit: 4 spades loses none of the goals 1..3 (3 - g <= 3).
  ASSERT_EQ(int(lignes.size()), 1 + 6 * NbObjectifs());
  EXPECT_EQ(lignes[0].ligne.texte, "  Ensemble des contrats 4 P  ");
  EXPECT_EQ(lignes[0].ligne.score, "Score");
  EXPECT_EQ(lignes[1].ligne.texte, TexteLigneContrat(4, 4, 1, a.table.MinLevees, Langue::Francais));
  EXPECT_EQ(lignes[1].ligne.code, 1000 * a.table.MinLevees + 441);
  for (size_t i = 1; i < lignes.size(); ++i) {
    SCOPED_TRACE(lignes[i].ligne.texte);
    EXPECT_EQ(lignes[i].teinte, lignes[i].ligne.UnMeilleur ? TeinteContrat::Sarcelle : TeinteContrat::Jaune);
  }
  EXPECT_EQ(resultats->ObjectifCourant(), a.table.MaxLevees + a.table.LeveesEnPlus);
  // The rows start below the grid, which keeps its place above them.
  EXPECT_GT(L().geometry().top(), resultats->Grille().geometry().bottom());

  P().Bouton(44)->click();
  EXPECT_EQ(int(lignes.size()), 1 + 6 * NbObjectifs());
  // 7 no trump on three tricks: the suit may lose nothing, so only the goal of 3 is left.
  P().Bouton(75)->click();
  EXPECT_EQ(int(lignes.size()), 1 + 6 * NbObjectifs() + 1 + 6);

  // A new display of the results clears the rows and frees the buttons again.
  resultats->Button2Click();
  EXPECT_TRUE(L().Lignes().empty());
  EXPECT_FALSE(L().isVisible());
  P().Bouton(44)->click();
  EXPECT_EQ(int(L().Lignes().size()), 1 + 6 * NbObjectifs());
}

// The score cells are points, not IMPs, and a yellow row has no best strategy: tooltips
// say so, over those cells only.
TEST_F(PanneauContrats, BullesDuScoreEtDesLignesJaunes) {
  Ouvre("AQ10", "432");
  P().Bouton(44)->click();
  const auto& lignes = L().Lignes();
  const TBulles& b = textes.bulles;
  const auto score = [&](int i) {
    const QRect r = L().RectangleLibelle(i);
    return QPoint(r.x() + TEcran{}.X(156) + 4, r.center().y());
  };
  EXPECT_EQ(L().BulleEn(score(0)).toStdString(), b.ContratsScore); // "Score"
  EXPECT_EQ(L().BulleEn(score(1)).toStdString(), b.ContratsScore);
  bool jaune = false;
  for (int i = 1; i < int(lignes.size()); ++i) {
    const QString bulle = L().BulleEn(L().RectangleLibelle(i).center());
    const bool j = lignes[size_t(i)].teinte == TeinteContrat::Jaune;
    jaune = jaune || j;
    EXPECT_EQ(bulle.toStdString(), j ? b.ContratsJaune : "") << i;
  }
  EXPECT_TRUE(L().BulleEn(L().RectangleLibelle(0).center()).isEmpty());
  if (!jaune) std::cout << "[   NOTE   ] no yellow row in this layout\n";
}

TEST_F(PanneauContrats, UneLigneOuvreLaMatrice) {
  Ouvre("AQ10", "432");
  P().Bouton(33)->click(); // 3 hearts
  const auto& lignes = L().Lignes();
  const int ligne = int(
      std::find_if(lignes.begin() + 1, lignes.end(), [](const TLigneContratVue& v) { return v.ligne.condition == 4; }) -
      lignes.begin()); // vulnerable undoubled, the lowest goal
  ASSERT_LT(ligne, int(lignes.size()));
  const TLigneContratVue l = lignes[size_t(ligne)];
  CliqueLibelle(ligne);

  ASSERT_TRUE(P().DetailOuvert());
  EXPECT_EQ(P().TitreDetail(), "Espérance de gain du contrat en IMP pour tous les couples de maniements");
  TContrats c;
  PrepareContrats(c);
  const std::vector<std::string> matrice = BlocImpclick(a, c, l.ligne.code);
  ASSERT_FALSE(matrice.empty());
  QStringList attendu;
  for (const std::string& s : matrice) attendu << QString::fromStdString(s);
  EXPECT_EQ(P().TexteDetail(), attendu.join('\n'));
  EXPECT_EQ(P().Matrice()->font().family(), "Courier New");
  EXPECT_EQ(L().Lignes()[ligne].teinte,
            l.teinte == TeinteContrat::Jaune ? TeinteContrat::Fuchsia : TeinteContrat::Violet);
  // The same block went to the print-out area.
  EXPECT_EQ(Blocs(), 1);
  EXPECT_TRUE(P().TexteZone().contains(" Maniement IMP pour : " +
                                       QString::fromStdString(TitreImp(3, 3, 4, l.ligne.but, Langue::Francais))));

  // Another row replaces the matrix; showing a strategy takes the panel away.
  CliqueLibelle(1);
  EXPECT_TRUE(P().DetailOuvert());
  EXPECT_EQ(Blocs(), 2);
  resultats->BlocStrategie(101);
  EXPECT_FALSE(P().DetailOuvert());
  EXPECT_EQ(P().Matrice(), nullptr);
}

TEST_F(PanneauContrats, EnsembleDesContratsPasseAuVioletEtAjouteSesBlocs) {
  Ouvre("AQ10", "432");
  P().Bouton(75)->click(); // 7 no trump: only the goal of 3 has rows
  ASSERT_EQ(int(L().Lignes().size()), 1 + 6);
  CliqueLibelle(0);
  EXPECT_EQ(L().Lignes()[0].teinte, TeinteContrat::Violet);
  // Every goal and condition, the skipped goals included.
  EXPECT_EQ(Blocs(), 6 * NbObjectifs());
  EXPECT_FALSE(P().DetailOuvert());
  const QString avant = P().TexteZone();
  CliqueLibelle(0);
  EXPECT_EQ(P().TexteZone(), avant);
}

TEST_F(PanneauContrats, UnMarqueurMontreLaStrategiePourLObjectifDeLaLigne) {
  Ouvre("AQ10", "432");
  P().Bouton(13)->click();
  const auto& lignes = L().Lignes();
  const auto l = std::find_if(lignes.begin() + 1, lignes.end(),
                              [](const TLigneContratVue& v) { return !v.ligne.meilleurs.empty(); });
  ASSERT_NE(l, lignes.end());
  const int s = l->ligne.meilleurs.front(), objectif = l->ligne.objectif;
  QTest::mouseClick(L().viewport(), Qt::LeftButton, {}, L().RectangleMarque(int(l - lignes.begin()), s).center());
  EXPECT_EQ(resultats->ModeCourant(), Tform2::Mode::Strategie);
  EXPECT_EQ(resultats->StrategieCourante(), s);
  EXPECT_EQ(resultats->ObjectifCourant(), objectif);
}

TEST_F(PanneauContrats, UneSeuleStrategie) {
  struct Cas {
    bool utiles;
    const char* message;
  };
  const Cas cas[] = {
      {true, "La position n'a qu'une stratégie. Essayez l'analyse avec l'option d'affichage de toutes les stratégies."},
      {false, "La position n'a qu'une stratégie qui est la stratégie de référence pour tous les cas de figure."},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.utiles);
    a = Analyse{};
    messages.clear();
    Ouvre("AK32", "54", c.utiles);
    ASSERT_EQ(a.table.NbStrategies, 1);
    P().Bouton(35)->click();
    ASSERT_GT(L().Lignes().size(), 1u);
    // The one strategy is best on every row.
    for (size_t i = 1; i < L().Lignes().size(); ++i) EXPECT_EQ(L().Lignes()[i].ligne.meilleurs, std::vector<int>{1});
    const TeinteContrat avant = L().Lignes()[1].teinte;
    const QString zone = P().TexteZone();
    CliqueLibelle(1);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], c.message);
    EXPECT_FALSE(P().DetailOuvert());
    EXPECT_EQ(L().Lignes()[1].teinte, avant);
    EXPECT_EQ(P().TexteZone(), zone);
  }
}

TEST_F(PanneauContrats, ChangementDeLangue) {
  Ouvre("AQ10", "432");
  P().Bouton(25)->click();
  ChargeTextes(textes, Langue::Anglais);
  a.langue = Langue::Anglais;
  resultats->FaitLangue();
  EXPECT_EQ(P().Legende(), "IMP Treatments");
  EXPECT_EQ(P().TitreDetail(), "IMP mean payoffs");
  EXPECT_EQ(L().Lignes()[0].ligne.texte, "  Set of all contracts 2 NT  ");
  EXPECT_EQ(L().Lignes()[0].ligne.score, "Mark");
  EXPECT_EQ(L().Lignes()[1].ligne.texte, TexteLigneContrat(2, 5, 1, a.table.MinLevees, Langue::Anglais));
  CliqueLibelle(1);
  EXPECT_TRUE(P().TexteZone().contains(" IMP - best treatment for : 2 No Trump "));
}

} // namespace
} // namespace vortanel
