// The play of a strategy or of a world on the results window: the displayed tree and
// its chances, the steps, the record, the tallies, the world lists and the labels.
#include <gtest/gtest.h>

#include <memory>

#include "core/saisie.hpp"
#include "core/texte_cartes.hpp"
#include "engine/analyseur.hpp"
#include "results/deroulement.hpp"
#include "results/formats.hpp"
#include "results/tableaux.hpp"
#include "tests/donne.hpp"

namespace vortanel {
namespace {

std::unique_ptr<Analyse> Analyser(const std::string& nord, const std::string& sud, const std::string& lang = "en",
                                  int remonteesNord = -1, const std::string& affichage = "normal") {
  TDemande d = Demande(nord, sud, lang);
  d.display = affichage;
  d.entriesNorth = remonteesNord;
  auto a = std::make_unique<Analyse>();
  EXPECT_EQ(AnalyseDonne(d, *a), IssueAnalyse::Analysee);
  return a;
}

// Clicks the first alternative offered until the play ends; returns the clicks.
int JoueLesPremiers(Deroulement& j) {
  int clics = 0;
  while (!j.Termine() && !j.Choix().empty()) {
    ++clics;
    if (j.CarteMin(0) == ReponseJeu::PliComplet) j.Suite();
  }
  return clics;
}

int LeveesMax(const Analyse& a, int s) {
  int g = 0;
  for (const TLigneInteger& l : a.table.LeveesStrategies.Levees) g = std::max(g, l[size_t(s)]);
  return g + a.table.LeveesEnPlus;
}

uint32_t Champ(const TTableCouleur& t, const nodeTF& n, int w) {
  const uint32_t mot = (*n.Lignes)[size_t(w / t.MondesParMot)];
  return (mot >> (t.LargeurChamp * (w % t.MondesParMot))) & ((1u << t.LargeurChamp) - 1);
}

// Every node of the displayed tree gives declarer at least the strategy's count in
// each world, a declarer's ply has one card, and the root's chance is the strategy's
// chance of the goal in the result tables.
TEST(Deroulement, ArbreAfficheEtSesChances) {
  for (const auto& [nord, sud] : {std::pair{"AQ", "32"}, {"AJ9", "432"}, {"KJ3", "542"}, {"AKQJ432", "5"}}) {
    SCOPED_TRACE(std::string(nord) + " / " + sud);
    auto a = Analyser(nord, sud);
    const TTableCouleur& t = a->table;
    const TTableauxResultats r = CalculeTableaux(*a);
    Deroulement j(*a);
    for (int s = 1; s <= t.NbStrategies; ++s) {
      for (int but = t.MinLevees + t.LeveesEnPlus; but <= t.MaxLevees + t.LeveesEnPlus; ++but) {
        ASSERT_TRUE(j.MontreStrategie(s, but));
        const nodeTF* racine = j.ArbreAffiche();
        ASSERT_NE(racine, nullptr);
        EXPECT_NEAR(racine->Valeur, r.TableDesChances[size_t(s)][size_t(but)], 1e-6);
      }
      const nodeTF* racine = j.ArbreAffiche();
      std::vector<const nodeTF*> pile{racine};
      while (!pile.empty()) {
        const nodeTF* n = pile.back();
        pile.pop_back();
        EXPECT_EQ(n->NbLignes, 1);
        int declarant = 0;
        for (const nodeTF* f = n->PremierFils; f; f = f->FrereSuivant) {
          pile.push_back(f);
          if (f->PliNoeud % 2 == 1) ++declarant;
        }
        EXPECT_LE(declarant, 1);
        // A defender's weaker card can only give declarer more.
        for (int w = 0; w < t.NbMondes; ++w) {
          const uint32_t c = Champ(t, *n, w), r0 = Champ(t, *racine, w);
          EXPECT_EQ(c & r0, r0);
        }
      }
    }
  }
}

// A strategy played to its last card: every card recorded in playing order, the
// tallies, "ANALYSIS  OVER" and no result text; the lists split the worlds still
// reached, and their success share is the chance shown beside declarer's card.
TEST(Deroulement, JusquALaDerniereCarte) {
  auto a = Analyser("AJ9", "432");
  const TTableCouleur& t = a->table;
  Deroulement j(*a);
  ASSERT_TRUE(j.BlocStrategie(1));
  EXPECT_EQ(j.Mode(), ModeJeu::Strategie);
  EXPECT_EQ(j.Position(), 1);
  ASSERT_EQ(j.Releve().size(), 1u);
  EXPECT_FALSE(j.Choix().empty());
  EXPECT_EQ(j.Listes().enteteSucces, "           Worlds  +                P");
  EXPECT_EQ(j.Listes().enteteEchecs, "           Worlds  -               P");
  EXPECT_EQ(j.Listes().succes.size() + j.Listes().echecs.size(), size_t(t.NbMondes));
  while (!j.Termine()) {
    const std::string& p = j.Releve().back().joueur == Sud ? j.ProbaSud() : j.ProbaNord();
    EXPECT_EQ(p, TexteProba4(j.Listes().partSucces));
    ASSERT_FALSE(j.Choix().empty());
    const ReponseJeu r = j.CarteMin(j.Choix().size() - 1);
    if (r == ReponseJeu::PliComplet) {
      EXPECT_TRUE(j.EnPause());
      EXPECT_EQ(j.SurLaTable().size(), 4u);
      EXPECT_EQ(j.CarteMin(0), ReponseJeu::Ignoree); // the window does not react
      j.Suite();
    } else {
      ASSERT_EQ(r, ReponseJeu::Jouee);
    }
  }
  EXPECT_EQ(j.FinDeJeu(), "ANALYSIS  OVER");
  EXPECT_FALSE(j.ResultatVisible());
  ASSERT_EQ(j.Releve().size(), size_t(4 * t.NbLevees));
  for (size_t i = 0; i < j.Releve().size(); ++i) {
    const TCarteMontree& c = j.Releve()[i];
    EXPECT_EQ(c.pli, int(i) + 1);
    EXPECT_EQ(c.rangee, int(i) / 4 + 1);
    const int attendue = c.joueur == Sud && c.pli % 4 == 3 ? 5 : c.joueur == Ouest && c.pli % 4 == 0 ? 6 : c.joueur;
    EXPECT_EQ(c.colonne, attendue);
  }
  EXPECT_TRUE(j.MarqueursPresents());
  EXPECT_EQ(j.MarqueursDeclarant() + j.MarqueursFlanc(), t.NbLevees + t.LeveesEnPlus);
  EXPECT_TRUE(j.MainAffichee(Sud).empty());
  EXPECT_TRUE(j.MainAffichee(Nord).empty());
}

TEST(Deroulement, ObjectifsEtStrategieSuivante) {
  auto a = Analyser("KJ95432", "8"); // two sure tricks set aside
  const TTableCouleur& t = a->table;
  ASSERT_EQ(t.LeveesEnPlus, 2);
  ASSERT_GE(t.NbStrategies, 2);
  Deroulement j(*a);
  // No goal chosen: the largest count of the grid.
  ASSERT_TRUE(j.BlocStrategie(2));
  EXPECT_EQ(j.ObjectifCourant(), t.MaxLevees + 2);
  EXPECT_EQ(j.LibelleObjectif(), "   GOAL = " + std::to_string(t.MaxLevees + 2) + " tricks");
  // The header counts the sure tricks, as the grid and the list do.
  EXPECT_EQ(j.LibelleStrategie(), " Strategy 2 = " + TexteEsperance(2 + t.Probas.Esperance[2]));
  // A goal row of 4 tricks: two tricks to make in the search.
  j.FixeObjectif(4);
  ASSERT_TRUE(j.BlocStrategie(1));
  EXPECT_EQ(j.MasqueObjectif(), 3u);
  // "Next  treatment" wraps to strategy 1 with its own largest count.
  j.MontreStrategie(t.NbStrategies, 4);
  ASSERT_TRUE(j.StrategieSuivante());
  EXPECT_EQ(j.StrategieCourante(), 1);
  EXPECT_EQ(j.ObjectifCourant(), LeveesMax(*a, 1));
  ASSERT_TRUE(j.StrategieSuivante());
  EXPECT_EQ(j.StrategieCourante(), 2);
  EXPECT_EQ(j.ObjectifCourant(), LeveesMax(*a, 2));
}

// The same strategy shown twice with the same goal gives the same lists.
TEST(Deroulement, MemeStrategieMemesListes) {
  auto a = Analyser("KJ3", "542");
  Deroulement j(*a);
  ASSERT_TRUE(j.MontreStrategie(1, 2));
  j.CarteMin(0);
  const TListesMondes avant = j.Listes();
  ASSERT_TRUE(j.MontreStrategie(1, 2));
  j.CarteMin(0);
  EXPECT_EQ(j.Listes().succes, avant.succes);
  EXPECT_EQ(j.Listes().echecs, avant.echecs);
  EXPECT_EQ(j.Listes().probasSucces, avant.probasSucces);
  EXPECT_EQ(j.Listes().probasEchecs, avant.probasEchecs);
}

TEST(Deroulement, NumerosDesListes) {
  struct Cas {
    int w, nbMondes;
    const char* texte;
  };
  const Cas cas[] = {{0, 120, "  1. "}, {9, 120, " 10. "}, {119, 120, "120. "}, {0, 99, "  1. "},
                     {0, 98, " 1. "},   {0, 9, " 1. "},    {0, 8, "1. "},       {1234, 1500, "1235. "}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.w) + " of " + std::to_string(c.nbMondes));
    EXPECT_EQ(NumeroListe(c.w, c.nbMondes), c.texte);
  }
}

// With the simplified display both defenders may show the same letter; the card West
// plays leaves West's part of each world's text only. A discard takes nothing away.
TEST(Deroulement, TexteDeTravail) {
  auto a = Analyser("AKQJ", "T987", "en", -1, "simplified");
  ASSERT_TRUE(a->AffichageCanonique);
  Deroulement j(*a);
  ASSERT_TRUE(j.MontreStrategie(1, 4));
  const int ouest = j.JoueurChoix();
  ASSERT_TRUE(ouest == Ouest || ouest == Est);
  bool deuxFois = false, defausse = false;
  for (size_t i = 0; i < j.Choix().size(); ++i) {
    ASSERT_TRUE(j.MontreStrategie(1, 4));
    const int carte = j.Choix()[i].carte;
    ASSERT_NE(j.CarteMin(i), ReponseJeu::Ignoree);
    // The opponents' cards 6 5 4 3 2 are all equivalent: every one shows as "x".
    const std::string lettre =
        carte == PasDeCarte ? "-" : LettreAffichee(CarteAffichee(*a, CartesUtilisateur(*a), ouest, carte), a->langue);
    if (carte != PasDeCarte) {
      EXPECT_EQ(lettre, "x");
    }
    for (const auto* liste : {&j.Listes().succes, &j.Listes().echecs}) {
      for (const std::string& ligne : *liste) {
        // " " + "  n. " + text: find the world by its number.
        const int w = std::stoi(ligne.substr(0, ligne.find('.'))) - 1;
        const std::string avant = TexteMonde(*a, w), apres = ligne.substr(ligne.find(". ") + 2);
        const size_t sa = avant.find(" - "), sp = apres.find(" - ");
        ASSERT_NE(sp, std::string::npos) << ligne;
        const std::string joueur = ouest == Ouest ? avant.substr(0, sa) : avant.substr(sa + 3);
        const std::string autre = ouest == Ouest ? avant.substr(sa + 3) : avant.substr(0, sa);
        if (carte == PasDeCarte) {
          defausse = true;
          EXPECT_EQ(apres, avant);
          continue;
        }
        EXPECT_EQ(ouest == Ouest ? apres.substr(sp + 3) : apres.substr(0, sp), autre) << ligne;
        EXPECT_EQ((ouest == Ouest ? apres.substr(0, sp) : apres.substr(sp + 3)).size() + 1, joueur.size()) << ligne;
        if (autre.find(lettre) != std::string::npos) deuxFois = true;
      }
    }
  }
  EXPECT_TRUE(deuxFois);
  EXPECT_TRUE(defausse);
}

// With North's entries spent and South void the play stops before its last card: the
// end label and the result text both show.
TEST(Deroulement, FinPrecoce) {
  auto a = Analyser("5432", "AK", "fr", 0);
  ASSERT_TRUE(a->limite.RemonteesLimitees);
  Deroulement j(*a);
  ASSERT_TRUE(j.BlocStrategie(1));
  JoueLesPremiers(j);
  EXPECT_TRUE(j.Termine());
  EXPECT_LT(int(j.Releve().size()), 4 * a->table.NbLevees);
  EXPECT_EQ(j.FinDeJeu(), "ANALYSE  TERMINÉE");
  ASSERT_TRUE(j.ResultatVisible());
  EXPECT_EQ(j.Resultat(), " L'objectif est atteint à p = " + TexteProba4(j.Listes().partSucces));
  EXPECT_EQ(j.LibelleRemonteesNord(), "Remontées Nord  =  0");
  EXPECT_EQ(j.LibelleRemonteesSud(), "Remontées Sud  libres");
}

// Every defender alternative is offered, however many: here seven (six cards and the
// discard of a void hand).
TEST(Deroulement, ToutesLesAlternatives) {
  auto a = Analyser("AQT864", "2");
  Deroulement j(*a);
  size_t plus = 0;
  for (int s = 1; s <= a->table.NbStrategies; ++s) {
    ASSERT_TRUE(j.MontreStrategie(s, 1 + a->table.LeveesEnPlus));
    size_t fils = 0;
    for (const nodeTF* f = j.ArbreAffiche()->PremierFils->PremierFils; f; f = f->FrereSuivant) ++fils;
    EXPECT_EQ(j.Choix().size(), fils);
    plus = std::max(plus, j.Choix().size());
    if (j.Choix().size() > 6) {
      EXPECT_EQ(j.Choix().back().image, ImageDefausse);
      EXPECT_EQ(j.CarteMin(j.Choix().size() - 1), ReponseJeu::Jouee);
      EXPECT_EQ(j.Releve()[j.Releve().size() - 2].carte, PasDeCarte); // then declarer's answer
    }
  }
  EXPECT_GT(plus, 6u);
}

TEST(Deroulement, ClicsRefuses) {
  auto a = Analyser("AQ", "32", "fr");
  Deroulement j(*a);
  EXPECT_EQ(j.CarteMin(0), ReponseJeu::Ignoree); // nothing shown yet
  ASSERT_TRUE(j.BlocStrategie(1));
  const size_t avant = j.Releve().size();
  EXPECT_EQ(j.JoueCarteFlanc(99), ReponseJeu::Ignoree);
  EXPECT_EQ(j.CarteMin(j.Choix().size()), ReponseJeu::Ignoree);
  EXPECT_EQ(j.MessageErreur(), "Vous ne devez jouer que les cartes du flanc");
  EXPECT_EQ(j.Releve().size(), avant);

  Analyse vide; // no analysis ran: nothing to show
  Deroulement rien(vide);
  EXPECT_FALSE(rien.ResultatsPresents());
  EXPECT_FALSE(rien.BlocStrategie(1));
  EXPECT_FALSE(rien.StrategieSuivante());
  EXPECT_FALSE(rien.MondeSuivant());
  EXPECT_EQ(rien.Mode(), ModeJeu::Aucun);
}

// A goal kept from an earlier analysis that the new one cannot reach is dropped when
// the window is filled, so the strategy opens on the largest count.
TEST(Deroulement, ObjectifDUneAutreAnalyse) {
  auto petite = Analyser("AK", "32");
  Deroulement j(*petite);
  j.FixeObjectif(1);
  ASSERT_TRUE(j.BlocStrategie(1));
  EXPECT_EQ(j.ObjectifCourant(), 1);
  auto grande = Analyser("AKQJ432", "5"); // goals 3 to 7
  j.Remplit(*grande);
  EXPECT_EQ(j.ObjectifCourant(), 0);
  ASSERT_TRUE(j.BlocStrategie(1));
  EXPECT_EQ(j.ObjectifCourant(), 7);
  EXPECT_EQ(j.LibelleObjectif(), "   GOAL = 7 tricks");
  ASSERT_TRUE(j.MontreStrategie(1, 1));
  EXPECT_EQ(j.ObjectifCourant(), 7);
  // A goal in range survives the filling.
  j.FixeObjectif(5);
  j.Remplit(*grande);
  EXPECT_EQ(j.ObjectifCourant(), 5);
}

// World mode: "Next  world" from world 0 round to the last and back, the goal label
// with the sure tricks, the message when no listed strategy reaches the world's value.
TEST(Deroulement, Mondes) {
  auto a = Analyser("AQ", "32");
  const TTableCouleur& t = a->table;
  Deroulement j(*a);
  for (int k = 0; k < t.NbMondes; ++k) ASSERT_TRUE(j.MondeSuivant());
  EXPECT_EQ(j.MondeCourant(), t.NbMondes - 1);
  ASSERT_TRUE(j.MondeSuivant());
  EXPECT_EQ(j.MondeCourant(), 0);
  EXPECT_EQ(j.Mode(), ModeJeu::Monde);
  EXPECT_TRUE(j.Listes().succes.empty());

  int avecMessage = 0, sansMessage = 0;
  for (int w = 0; w < t.NbMondes; ++w) {
    ASSERT_TRUE(j.BlocMonde(w));
    const int V = j.Monde().Valeur();
    int meilleure = 0;
    for (int s = 1; s <= t.NbStrategies; ++s)
      meilleure = std::max(meilleure, t.LeveesStrategies.Levees[size_t(w)][size_t(s)]);
    EXPECT_EQ(j.LibelleObjectif(), TexteObjectif(V + t.LeveesEnPlus, Langue::Anglais));
    if (meilleure < V) {
      ++avecMessage;
      EXPECT_EQ(j.MessageMonde(), "This goal cannot be reached with the actual dominant strategies");
      j.NoteImagesArbre();
      j.Remontre();
      EXPECT_EQ(j.MessageMonde(), "");
      j.Remplit(*a);
    } else {
      ++sansMessage;
      EXPECT_EQ(j.MessageMonde(), "");
    }
    ASSERT_TRUE(j.BlocMonde(w));
    EXPECT_EQ(j.ProbaNord() + j.ProbaSud(), TexteProba4(1.0)); // declarer's best card succeeds
    JoueLesPremiers(j);
    EXPECT_TRUE(j.Termine());
    EXPECT_FALSE(j.ResultatVisible());
    EXPECT_EQ(j.MarqueursDeclarant() + j.MarqueursFlanc(), t.NbLevees + t.LeveesEnPlus);
  }
  // The finesse is the listed strategy: a singleton king with East is a world where
  // cashing the ace does better, and one where West holds the king is not.
  EXPECT_GT(avecMessage, 0);
  EXPECT_GT(sansMessage, 0);
}

TEST(Deroulement, ObjectifDuMondeAvecLeveesEnPlus) {
  auto a = Analyser("AKQJ432", "5", "fr");
  Deroulement j(*a);
  ASSERT_TRUE(j.BlocMonde(0));
  const int V = j.Monde().Valeur();
  EXPECT_EQ(j.LibelleObjectif(), "OBJECTIF = " + std::to_string(V + 2) + " levées");
}

} // namespace
} // namespace vortanel
