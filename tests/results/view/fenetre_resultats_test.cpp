// The results window driven as a user would: clicks on the grid, the buttons and the
// defenders' cards, checking what the window shows.
#include <QImage>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>

#include "core/saisie.hpp"
#include "core/texte_cartes.hpp"
#include "engine/analyseur.hpp"
#include "results/formats.hpp"
#include "results/frequences.hpp"
#include "results/mots.hpp"
#include "results/view/fenetre_resultats.hpp"
#include "results/view/images.hpp"
#include "results/view/plateau.hpp"
#include "tests/donne.hpp"

using namespace vortanel;

namespace {

// The window on an analysis, its message boxes and returns recorded.
struct Ouverte {
  Analyse a;
  TTextes textes;
  TEcran ecran = CalculeEcran(1024, 768);
  std::unique_ptr<Tform2> f;
  QStringList messages;
  int retours = 0;

  void Ouvre() {
    ChargeTextes(textes, a.langue);
    f = std::make_unique<Tform2>(a, ecran, textes);
    f->FixePause(std::chrono::milliseconds(0));
    f->Message = [this](const QString& m) { messages << m; };
    QObject::connect(f.get(), &Tform2::Retour, [this] { ++retours; });
    f->FormShow();
  }
  TGrille& g() { return f->Grille(); }
  int Ligne(const QString& libelle) {
    for (int i = 0; i < int(g().Lignes().size()); ++i)
      if (g().TexteLibelle(i) == libelle) return i;
    return -1;
  }
};

struct Fenetre : Ouverte {
  Fenetre(const std::string& nord, const std::string& sud, const std::string& langue = "en", int remonteesNord = -1,
          const std::string& affichage = "simplified") {
    Analyser(nord, sud, langue, remonteesNord, affichage);
    Ouvre();
  }
  // A new analysis in the same state, as the main window runs it after "RETURN".
  void Analyser(const std::string& nord, const std::string& sud, const std::string& langue = "en",
                int remonteesNord = -1, const std::string& affichage = "simplified") {
    InitialiseVariablesGlobales(a, true);
    TDemande d = Demande(nord, sud, langue);
    d.display = affichage;
    d.entriesNorth = remonteesNord;
    EXPECT_EQ(AnalyseDonne(d, a), IssueAnalyse::Analysee);
  }
  void Clique(TCase c) {
    const auto r = g().RectangleDe(c);
    ASSERT_TRUE(r) << c.code;
    QTest::mouseClick(g().viewport(), Qt::LeftButton, {}, r->center());
  }
  // Plays the first alternative offered until the play ends, letting each pause pass.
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

  ASSERT_LE(t.NbStrategies, 80);
  w.Clique({GenreCase::EnTete, 100 + t.NbStrategies});
  EXPECT_EQ(w.f->StrategieCourante(), t.NbStrategies);
  QTest::mouseClick(&w.f->BoutonStrategieSuivante(), Qt::LeftButton);
  EXPECT_EQ(w.f->ModeCourant(), Tform2::Mode::Strategie);
  EXPECT_EQ(w.f->StrategieCourante(), 1);
  int g = 0;
  for (int m = 0; m < t.NbMondes; ++m) g = std::max(g, t.LeveesStrategies.Levees[size_t(m)][1] + t.LeveesEnPlus);
  EXPECT_EQ(w.f->ObjectifCourant(), g);
  EXPECT_EQ(w.f->TexteObjectif(), QString("   GOAL = %1 tricks").arg(g));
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
    // Every card of the record shows within the table, one row per trick.
    const TPlateau& plateau = w.f->Plateau();
    ASSERT_EQ(w.f->Jeu().Releve().size(), size_t(4 * w.a.table.NbLevees));
    for (size_t i = 0; i < w.f->Jeu().Releve().size(); ++i)
      EXPECT_TRUE(plateau.rect().contains(*plateau.RectangleReleve(i))) << i;
    const bool fr = std::string(langue) == "fr";
    if (!w.f->TexteResultat().isEmpty()) {
      EXPECT_TRUE(
          w.f->TexteResultat().startsWith(fr ? " L'objectif est atteint à p = " : " Objective reached with p = "));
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

namespace {

// A window on result tables set by hand (no strategy tree): the worlds' weights and each
// strategy's tricks in them, West holding the king and East the jack in every world.
struct FenetreTables : Ouverte {
  FenetreTables(std::vector<float> poids, const std::vector<std::vector<int>>& strategies, int maxLevees, int E,
                Langue langue = Langue::Anglais) {
    a.langue = langue;
    a.AffichageCanonique = false;
    TTableCouleur& t = a.table;
    const size_t R = poids.size(), n = strategies.size();
    const double total = std::accumulate(poids.begin(), poids.end(), 0.0);
    t.NbMondes = int(R);
    t.ProbaMondeRetenu = std::move(poids);
    t.MinLevees = 1;
    t.MaxLevees = maxLevees;
    t.NbLevees = maxLevees;
    t.LeveesEnPlus = E;
    t.NbStrategies = int(n);
    t.LeveesStrategies.Levees.assign(R, TLigneInteger(n + 1, 0));
    t.Probas.Esperance.assign(n + 1, 0.0);
    t.Identifie.ManiementPT.assign(n + 1, 0);
    for (size_t s = 0; s < n; ++s)
      for (size_t w = 0; w < R; ++w) {
        t.LeveesStrategies.Levees[w][s + 1] = strategies[s][w];
        t.Probas.Esperance[s + 1] += t.ProbaMondeRetenu[w] / total * strategies[s][w];
      }
    for (int h = 1; h <= 4; ++h) t.MainsMondeRetenu[size_t(h)].assign(R, 0);
    t.MainsMondeRetenu[Ouest].assign(R, 1 << 2);
    t.MainsMondeRetenu[Est].assign(R, 1 << 4);
    a.TempsAnalyse = 2.045 / 86400;
    Ouvre();
  }
};

} // namespace

// One strategy: the header, the maximal row and every goal row show "1" at the first
// column; world weights of the whole and of almost nothing.
TEST(FenetreResultats, UneSeuleStrategie) {
  FenetreTables w({0.999996f, 0.000004f}, {{2, 1}}, 2, 0);
  EXPECT_EQ(w.f->TexteCpu(), "   CPU  =  2,045");
  EXPECT_EQ(w.g().TexteStrategies(0), " 1");
  EXPECT_EQ(w.g().TexteLibelle(1), "    1   K - J");
  EXPECT_EQ(w.g().TexteValeur(1), "  1.00000 ");
  EXPECT_EQ(w.g().TexteValeur(2), "    .00000 ");
  EXPECT_EQ(w.g().TexteStrategies(1), " 2");
  EXPECT_EQ(w.g().TexteStrategies(2), " 1");
  const int maximal = w.Ligne("  Maximal treatment");
  ASSERT_EQ(maximal, 3);
  EXPECT_EQ(w.g().TexteValeur(maximal), "  2.0000");
  EXPECT_EQ(w.g().TexteStrategies(maximal), " 1");
  EXPECT_EQ(w.Ligne("  Random treatment"), 4);
  EXPECT_GE(w.Ligne("  No PT treatment"), 0);
  for (const char* but : {"  1 trick", "  2 tricks"}) {
    SCOPED_TRACE(but);
    const int l = w.Ligne(but);
    ASSERT_GE(l, 0);
    EXPECT_EQ(w.g().TexteStrategies(l), " 1");
    EXPECT_EQ(w.g().TexteValeur(l), "  1.00000 ");
  }
  // Made-up tables have no tree to read a line from.
  EXPECT_EQ(w.f->TexteManiements(), "     1   2.0000  Cash the winners");
}

// 95 strategies: columns for 1..80 only, the list keeps all 95, and a goal reached only
// by strategy 90 shows its chance and no mark.
TEST(FenetreResultats, QuatreVingtColonnes) {
  std::vector<std::vector<int>> strategies(95, {1, 1});
  strategies[89] = {2, 1};
  FenetreTables w({0.9f, 0.1f}, strategies, 2, 1);
  const QString entete = w.g().TexteStrategies(0);
  ASSERT_EQ(entete.size(), 81);
  EXPECT_EQ(entete[12], '2');
  EXPECT_EQ(entete[2], '2');
  EXPECT_EQ(entete[80], '0');
  EXPECT_EQ(w.g().TexteStrategies(1), " " + QString(80, '2'));
  EXPECT_EQ(w.f->TexteManiements().split('\n').size(), 95);
  const int trois = w.Ligne("  3 tricks");
  ASSERT_GE(trois, 0);
  EXPECT_EQ(w.g().TexteValeur(trois), "    .90000 ");
  EXPECT_EQ(w.g().TexteStrategies(trois), "");
  const int deux = w.Ligne("  2 tricks");
  ASSERT_GE(deux, 0);
  EXPECT_EQ(w.g().TexteStrategies(deux).trimmed().size(), 80);
  // Strategy 12's header is the "2" at column 12.
  std::vector<TCase> cliques;
  QObject::connect(&w.g(), &TGrille::CaseCliquee, [&](TCase c) { cliques.push_back(c); });
  const auto r = w.g().RectangleDe({GenreCase::EnTete, 112});
  ASSERT_TRUE(r);
  QTest::mouseClick(w.g().viewport(), Qt::LeftButton, {}, r->center());
  ASSERT_EQ(cliques.size(), 1u);
  EXPECT_EQ(cliques[0], (TCase{GenreCase::EnTete, 112}));
  EXPECT_FALSE(w.g().RectangleDe({GenreCase::EnTete, 181}));
}

// No trick anywhere: the message, then straight back to the main window.
TEST(FenetreResultats, AucuneLevee) {
  struct Cas {
    int E;
    Langue langue;
    const char* message;
  };
  const Cas cas[] = {
      {2, Langue::Anglais, "This position provides no trick except 2 when the opponents are void"},
      {0, Langue::Anglais, "This position provides no trick"},
      {2, Langue::Francais, "Cette position ne fournit aucune levée, excepté 2 levées en surnombre"},
      {0, Langue::Francais, "Cette position ne fournit aucune levée"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.message);
    FenetreTables w({0.5f, 0.5f}, {{0, 0}}, 1, c.E, c.langue);
    ASSERT_EQ(w.messages.size(), 1);
    EXPECT_EQ(w.messages[0], QString::fromUtf8(c.message));
    EXPECT_EQ(w.retours, 1);
    EXPECT_FALSE(w.f->isVisible());
    EXPECT_TRUE(w.g().Lignes().empty());
  }
}

// Goals up to 11 tricks: every goal row takes the highlight, and the mark of an
// 11-trick goal carries its bit 2^31 without overflowing.
TEST(FenetreResultats, ObjectifsJusquAOnze) {
  FenetreTables w({0.5f, 0.5f}, {{3, 2}, {2, 3}}, 3, 8);
  std::vector<TCase> cliques;
  QObject::connect(&w.g(), &TGrille::CaseCliquee, [&](TCase c) { cliques.push_back(c); });
  for (int but : {11, 9, 10}) {
    SCOPED_TRACE(but);
    const auto r = w.g().RectangleDe({GenreCase::Objectif, 200 + but});
    ASSERT_TRUE(r);
    QTest::mouseClick(w.g().viewport(), Qt::LeftButton, {}, r->center());
    EXPECT_EQ(w.f->ObjectifCourant(), but);
    EXPECT_EQ(w.g().ObjectifEnEvidence(), but);
  }
  const int onze = w.Ligne("  11 tricks");
  ASSERT_GE(onze, 0);
  EXPECT_EQ(w.g().TexteStrategies(onze), " 12");
  const auto r = w.g().RectangleDe({GenreCase::Marque, CodeMarque(2, 11)});
  ASSERT_TRUE(r);
  QTest::mouseClick(w.g().viewport(), Qt::LeftButton, {}, r->center());
  ASSERT_EQ(cliques.size(), 4u);
  EXPECT_EQ(cliques[3].genre, GenreCase::Marque);
  EXPECT_EQ(cliques[3].code, 100 + 2 + (int64_t{1} << 31));
  int s = 0, t = 0;
  ASSERT_TRUE(DecodeMarque(cliques[3].code, s, t));
  EXPECT_EQ(s, 2);
  EXPECT_EQ(t, 11);
}

// A goal kept from the previous analysis is dropped when the new one cannot reach it.
TEST(FenetreResultats, ObjectifDeLAnalysePrecedente) {
  Fenetre w("AK", "32");
  w.Clique({GenreCase::Objectif, 201});
  EXPECT_EQ(w.f->ObjectifCourant(), 1);
  QTest::mouseClick(&w.f->BoutonRetour(), Qt::LeftButton);
  w.Analyser("AKQJ432", "5"); // goals 3 to 7
  w.f->FormShow();
  EXPECT_EQ(w.f->ObjectifCourant(), 0);
  w.Clique({GenreCase::EnTete, 101});
  EXPECT_EQ(w.f->TexteObjectif(), "   GOAL = 7 tricks");
  // A goal the new analysis can reach is kept.
  w.Clique({GenreCase::Objectif, 205});
  QTest::mouseClick(&w.f->BoutonRetour(), Qt::LeftButton);
  w.Analyser("AKQJ432", "6");
  w.f->FormShow();
  EXPECT_EQ(w.f->ObjectifCourant(), 5);
}

// More alternatives than six pictures: every one is offered and can be clicked.
TEST(FenetreResultats, PlusDeSixChoix) {
  Fenetre w("AQT864", "2");
  const int n = std::min(w.a.table.NbStrategies, 80);
  bool vu = false;
  for (int s = 1; s <= n && !vu; ++s) {
    w.Clique({GenreCase::EnTete, 100 + s});
    const size_t k = w.f->Jeu().Choix().size();
    if (k <= 6) continue;
    vu = true;
    // Each picture answers at its own place: a click at the visible part of any of
    // them plays that card.
    for (size_t i = 0; i < k; ++i) {
      const auto r = w.f->Plateau().RectangleChoix(i);
      ASSERT_TRUE(r) << i;
      EXPECT_TRUE(w.f->Plateau().rect().contains(*r)) << i;
      for (size_t j = i + 1; j < k; ++j)
        EXPECT_FALSE(r->intersects(*w.f->Plateau().RectangleChoix(j))) << i << " " << j;
    }
    const int carte = w.f->Jeu().Choix().back().carte;
    const auto r = w.f->Plateau().RectangleChoix(k - 1);
    QTest::mouseClick(&w.f->Plateau(), Qt::LeftButton, {}, r->center());
    const auto& releve = w.f->Jeu().Releve();
    ASSERT_GE(releve.size(), 2u);
    EXPECT_EQ(releve[1].carte, carte);
  }
  EXPECT_TRUE(vu);
}

// A world in which no listed strategy reaches the world's value gives the message, in
// both languages; the others give none.
TEST(FenetreResultats, MessageDuMonde) {
  for (const char* langue : {"en", "fr"}) {
    SCOPED_TRACE(langue);
    Fenetre w("AQ", "32", langue);
    const TTableCouleur& t = w.a.table;
    const QString message = QString::fromStdString(w.textes.messages.ObjectifNonAtteint);
    int avec = 0, sans = 0;
    for (int m = 0; m < t.NbMondes; ++m) {
      w.Clique({GenreCase::Monde, m});
      ASSERT_EQ(w.f->MondeCourant(), m);
      const int V = w.f->Jeu().Monde().Valeur();
      if (!ValeurAtteinte(w.a, m, V)) {
        ++avec;
        EXPECT_EQ(w.f->TexteMessageMonde(), message);
      } else {
        ++sans;
        EXPECT_EQ(w.f->TexteMessageMonde(), "");
      }
      EXPECT_EQ(w.f->TexteObjectif(), QString::fromStdString(TexteObjectif(V + t.LeveesEnPlus, w.a.langue)));
    }
    EXPECT_GT(avec, 0);
    EXPECT_GT(sans, 0);
    // A strategy hides the message.
    w.Clique({GenreCase::EnTete, 101});
    EXPECT_EQ(w.f->TexteMessageMonde(), "");
  }
  EXPECT_EQ(TextesDe(Langue::Francais).messages.ObjectifNonAtteint,
            "Cet objectif n'est pas atteint avec les stratégies dominantes");
}

// The three frequency lines of the holding as entered, on lines 2 to 4 of the panel.
TEST(FenetreResultats, FrequencesDesMains) {
  struct Cas {
    const char *nord, *sud, *langue;
    const char* lignes[3];
  };
  const Cas cas[] = {
      {"AKQ",
       "32",
       "en",
       {" Frequency of the 5 cards hands =    2,58 %  (N =  20 592)",
        " Frequency of 3-2               =    1,61 %  (N =  12 870 / 797 162)",
        " Frequency of 3-2 among 5       =   62,50 %  (N =  12 870 /  20 592)"}},
      {"A2",
       "K3",
       "fr",
       {" Fréquence des mains de 4 cartes =   0,72 %  (N =   5 720 / 797 162)",
        " Fréquence des mains 2-2         =   0,27 %  (N =   2 145 / 797 162)",
        " Fréquence des mains 2-2 parmi 4 =  37,50 %  (N =   2 145 /   5 720)"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nord);
    Fenetre w(c.nord, c.sud, c.langue);
    const QStringList l = w.f->TexteFrequences().split('\n');
    ASSERT_EQ(l.size(), 16);
    EXPECT_EQ(l[0], "");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(l[i + 1], QString::fromUtf8(c.lignes[i]));
    // The lines show whole, with no need to scroll sideways.
    int panneaux = 0;
    for (QPlainTextEdit* m : w.f->findChildren<QPlainTextEdit*>())
      if (m->toPlainText() == w.f->TexteFrequences()) {
        ++panneaux;
        QCoreApplication::processEvents();
        EXPECT_EQ(m->horizontalScrollBar()->maximum(), 0);
      }
    EXPECT_EQ(panneaux, 1);
  }
}

// Screen metrics and picture sizes by screen class.
TEST(Ecran, FacteursEtClasse) {
  struct Cas {
    int largeur, hauteur;
    double vertical, horizontal, police;
    const char* classe;
    int grande, petite; // picture widths
  };
  const Cas cas[] = {
      {1920, 1080, 1080 / 768.0, 1.875, 1080 / 768.0, "SXGA", 80, 36},
      {1280, 1024, 1024 / 768.0, 1.25, 1.25, "XGA", 64, 25},
      {800, 600, 1, 1, 1, "XGA", 64, 25},
      {1080, 1920, 1080 / 768.0, 1080 / 1024.0, 1080 / 1024.0, "XGA", 64, 25},
      {1024, 768, 1, 1, 1, "XGA", 64, 25},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.largeur) + "x" + std::to_string(c.hauteur));
    const TEcran e = CalculeEcran(c.largeur, c.hauteur);
    EXPECT_DOUBLE_EQ(e.FacteurVertical, c.vertical);
    EXPECT_DOUBLE_EQ(e.FacteurHorizontal, c.horizontal);
    EXPECT_DOUBLE_EQ(e.FacteurPolice, c.police);
    EXPECT_EQ(e.ClasseEcran, c.classe);
    EXPECT_EQ(GrandeCarte(e).largeur, c.grande);
    EXPECT_EQ(PetiteCarte(e).largeur, c.petite);
  }
}

// Our pictures are written where the program reads them, at their sizes; a file the user
// puts there is read in place of ours, and a missing one is drawn, never empty.
TEST(Images, EcritesLuesOuDessinees) {
  QTemporaryDir dossier;
  ASSERT_TRUE(dossier.isValid());
  ASSERT_GT(EcritImages(dossier.path()), 0);
  struct Cas {
    const char* fichier;
    QSize taille;
  };
  const Cas cas[] = {
      {"Cartes/cartes_100/francais/2.png", {64, 100}},
      {"Cartes/cartes_125/anglais/13.png", {80, 125}},
      {"Cartes/cartes_XGA_bmp/anglais/16.bmp", {25, 36}},
      {"Cartes/cartes_SXGA_bmp/francais/17.bmp", {36, 52}},
      {"Cartes/cartes_100/anglais/0.png", {64, 100}},
      {"Cartes/cartes_XGA_bmp/francais/eponge.bmp", {25, 36}},
      {"Cartes/cartes_100/francais/coupe.png", {64, 100}},
      {"Images/XGA/horloge.bmp", {32, 32}},
      {"Images/SXGA/decor10.bmp", {240, 180}},
      {"Images/XGA/francais.bmp", {48, 32}},
      {"Images/XGA/anglais.bmp", {48, 32}},
      {"Images/Glyphs/7SA.bmp", {32, 32}},
      {"Images/Glyphs/1NT.bmp", {32, 32}},
      {"Images/XGA/disquette.bmp", {32, 32}},
      {"Images/XGA/email.bmp", {32, 32}},
      {"Images/XGA/jokerMaitre.bmp", {90, 110}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.fichier);
    QImage image(dossier.filePath(c.fichier));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), c.taille);
  }
  // The king differs between the languages (K/R); the ten is written 10 in both, as the
  // nine is 9.
  EXPECT_NE(QImage(dossier.filePath("Cartes/cartes_100/francais/2.png")),
            QImage(dossier.filePath("Cartes/cartes_100/anglais/2.png")));
  EXPECT_EQ(QImage(dossier.filePath("Cartes/cartes_100/francais/5.png")),
            QImage(dossier.filePath("Cartes/cartes_100/anglais/5.png")));
  EXPECT_EQ(QImage(dossier.filePath("Cartes/cartes_100/francais/9.png")),
            QImage(dossier.filePath("Cartes/cartes_100/anglais/9.png")));

  TDossiers d;
  d.GrandesCartes = (dossier.path() + "/Cartes/cartes_100/anglais/").toStdString();
  d.PetitesCartes = (dossier.path() + "/nulle-part/").toStdString();
  const TEcran ecran = CalculeEcran(1024, 768);
  QImage propre(64, 100, QImage::Format_RGB32);
  propre.fill(Qt::red);
  ASSERT_TRUE(propre.save(dossier.filePath("Cartes/cartes_100/anglais/3.png")));
  EXPECT_EQ(ImageCarte(d, ecran, true, 3, Langue::Anglais).toImage().pixelColor(30, 50), QColor(Qt::red));
  for (int code : {1, 13, 14, 16, 17}) {
    SCOPED_TRACE(code);
    const QPixmap petite = ImageCarte(d, ecran, false, code, Langue::Anglais);
    EXPECT_EQ(petite.size(), QSize(25, 36));
  }
  const QPixmap horloge = ChargeImage((dossier.path() + "/vide/").toStdString(), "horloge.bmp", QSize(32, 32));
  EXPECT_EQ(horloge.size(), QSize(32, 32));
  EXPECT_NE(horloge.toImage(), DessineImage("inconnu", QSize(32, 32)));
}

// A double click on West's third alternative plays it, then fills the window again.
TEST(FenetreResultats, DoubleClicSurLaTroisiemeCarteDOuest) {
  Fenetre w("AQT864", "2");
  const int n = std::min(w.a.table.NbStrategies, 80);
  bool vu = false;
  for (int s = 1; s <= n && !vu; ++s) {
    w.Clique({GenreCase::EnTete, 100 + s});
    if (w.f->Jeu().JoueurChoix() != Ouest || w.f->Jeu().Choix().size() < 3) continue;
    vu = true;
    const auto r = w.f->Plateau().RectangleChoix(2);
    ASSERT_TRUE(r);
    // A double click reaches the widget as a press, a release, then the double click.
    QTest::mouseClick(&w.f->Plateau(), Qt::LeftButton, {}, r->center());
    EXPECT_EQ(w.f->Jeu().Releve().size(), 3u);
    QTest::mouseDClick(&w.f->Plateau(), Qt::LeftButton, {}, r->center());
    EXPECT_EQ(w.f->ModeCourant(), Tform2::Mode::Aucun);
    EXPECT_TRUE(w.f->Jeu().Releve().empty());
    EXPECT_FALSE(w.g().Lignes().empty());
  }
  ASSERT_TRUE(vu);
  // Elsewhere the second click of a double click is a click of its own.
  w.Clique({GenreCase::EnTete, 101});
  const auto r = w.f->Plateau().RectangleChoix(0);
  ASSERT_TRUE(r);
  QTest::mouseClick(&w.f->Plateau(), Qt::LeftButton, {}, r->center());
  const size_t apres = w.f->Jeu().Releve().size();
  QTest::mouseDClick(&w.f->Plateau(), Qt::LeftButton, {}, r->center());
  EXPECT_EQ(w.f->ModeCourant(), Tform2::Mode::Strategie);
  EXPECT_GE(w.f->Jeu().Releve().size(), apres);
}

// A play that stops before the last card (North's entries spent, South void): the end
// label, the result text with the success share, the entry labels and the world lists.
TEST(FenetreResultats, FinAvantLaDerniereCarte) {
  struct Cas {
    const char *langue, *resultat, *remontees;
  };
  const Cas cas[] = {
      {"en", " Objective reached with p = ", " Entries to North = 0\nAny number of entries"},
      {"fr", " L'objectif est atteint à p = ", "Remontées Nord  =  0\nRemontées Sud  libres"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.langue);
    Fenetre w("5432", "AK", c.langue, 0);
    w.Clique({GenreCase::EnTete, 101});
    EXPECT_EQ(w.f->TexteRemontees(), QString::fromUtf8(c.remontees));
    const auto lignes = [](const QString& t) { return t.isEmpty() ? 0 : int(t.split('\n').size()); };
    EXPECT_EQ(lignes(w.f->TexteSucces()) + lignes(w.f->TexteEchecs()), w.a.table.NbMondes);
    EXPECT_EQ(lignes(w.f->TexteSucces()), lignes(w.f->TexteProbaSucces()));
    EXPECT_EQ(lignes(w.f->TexteEchecs()), lignes(w.f->TexteProbaEchecs()));
    w.JoueJusquauBout();
    EXPECT_TRUE(w.f->FinDeJeuVisible());
    EXPECT_LT(int(w.f->Jeu().Releve().size()), 4 * w.a.table.NbLevees);
    EXPECT_EQ(w.f->TexteResultat(),
              QString::fromUtf8(c.resultat) + QString::fromStdString(TexteProba4(w.f->Jeu().Listes().partSucces)));
  }
}

// A position the analysis trims shows the hands as entered and as analysed above the
// world lists until a strategy is shown.
TEST(FenetreResultats, MainsEquivalentes) {
  struct Cas {
    const char *langue, *origine;
  };
  for (const Cas& c : {Cas{"en", "  5-AKQJ432"}, Cas{"fr", "  5-ARDV432"}}) {
    SCOPED_TRACE(c.langue);
    Fenetre w("AKQJ432", "5", c.langue);
    const TLegendes& l = w.textes.legendes;
    EXPECT_EQ(w.f->TexteEnTeteSucces(), QString::fromStdString(l.MainsEquivalentes));
    const QStringList lignes = w.f->TexteSucces().split('\n');
    ASSERT_GE(lignes.size(), 4);
    EXPECT_EQ(lignes[0], QString::fromStdString(l.PositionOrigine));
    EXPECT_EQ(lignes[1], c.origine);
    EXPECT_EQ(lignes[2], QString::fromStdString(l.PositionDeBase));
    EXPECT_TRUE(lignes[3].startsWith("  ")) << lignes[3].toStdString();
    EXPECT_NE(lignes[3], lignes[1]);
    w.Clique({GenreCase::EnTete, 101});
    EXPECT_EQ(w.f->TexteEnTeteSucces(), QString::fromStdString(l.ResultatsNLabel4));
    EXPECT_FALSE(w.f->TexteSucces().contains(QString::fromStdString(l.PositionOrigine)));
  }
}

// The header counts the tricks set aside as the list and the grid do, and the replay
// shows the user's whole hand: North's 8 is set aside as a sure trick.
TEST(FenetreResultats, LeMeneurCompteLesLeveesMisesDeCote) {
  Fenetre w("AQT98", "5432");
  ASSERT_EQ(w.a.table.LeveesEnPlus, 1);
  w.Clique({GenreCase::EnTete, 101});
  EXPECT_TRUE(w.f->TexteStrategie().startsWith(" Strategy 1 =   4.0313")) << w.f->TexteStrategie().toStdString();
  EXPECT_TRUE(w.f->TexteManiements().split('\n').value(0).contains("4.0313"));
  EXPECT_EQ(w.g().TexteValeur(w.Ligne("  Maximal treatment")), "  4.0313");
  const Deroulement& j = w.f->Jeu();
  EXPECT_EQ(j.CartesDeCote(Nord), (std::vector<int>{7})); // the 8, aside
  EXPECT_TRUE(j.CartesDeCote(Sud).empty());
  // In hand, played (declarer has led), or aside: the user's five and four cards.
  for (const auto& [joueur, entiere] :
       {std::pair{Nord, std::vector<int>{1, 3, 5, 6, 7}}, std::pair{Sud, std::vector<int>{10, 11, 12, 13}}}) {
    std::vector<int> vues = j.MainAffichee(joueur);
    for (const TCarteMontree& c : j.Releve())
      if (c.joueur == joueur) vues.push_back(c.image);
    for (int c : j.CartesDeCote(joueur)) vues.push_back(c);
    std::sort(vues.begin(), vues.end());
    EXPECT_EQ(vues, entiere) << joueur;
  }
  EXPECT_EQ(j.MainAffichee(Nord).size() + j.MainAffichee(Sud).size(), 7u); // one card led
}

// With the normal display every card is the user's: North A 10 9, South J 8 2, the
// opponents K Q 7 6 5 4 3, although the analysis works on a relabelled position.
TEST(FenetreResultats, AffichageNormalDesCartesDuJoueur) {
  Fenetre w("AT9", "J82", "en", -1, "normal");
  const TTableCouleur& t = w.a.table;
  const QString flanc = "KQ76543";
  for (int r = 1; r <= t.NbMondes; ++r) {
    const QString monde = w.g().TexteLibelle(r).mid(8);
    SCOPED_TRACE(monde.toStdString());
    for (QChar c : monde) EXPECT_TRUE(c == ' ' || c == '-' || flanc.contains(c));
  }
  w.Clique({GenreCase::EnTete, 101});
  const Deroulement& j = w.f->Jeu();
  std::vector<int> nord = j.MainAffichee(Nord), sud = j.MainAffichee(Sud);
  for (const TCarteMontree& c : j.Releve()) (c.joueur == Nord ? nord : sud).push_back(c.image);
  std::sort(nord.begin(), nord.end());
  std::sort(sud.begin(), sud.end());
  EXPECT_EQ(nord, (std::vector<int>{1, 5, 6})); // A 10 9
  EXPECT_EQ(sud, (std::vector<int>{4, 7, 13})); // J 8 2
  // The defenders' alternatives and the lists of worlds name the opponents' cards.
  for (const TChoixFlanc& c : j.Choix())
    EXPECT_TRUE(c.image == ImageDefausse ||
                flanc.contains(QString::fromStdString(LettreAffichee(c.image, Langue::Anglais))));
  for (const QString& l : w.f->TexteSucces().split('\n') + w.f->TexteEchecs().split('\n')) {
    const QString monde = l.mid(l.indexOf(". ") + 2);
    for (QChar c : monde) EXPECT_TRUE(c == ' ' || c == '-' || flanc.contains(c)) << l.toStdString();
  }
}

// The simplified display shows the opponents' equivalent small cards as "x", never as
// a rank they are not; the French ten is written 10, not X.
TEST(FenetreResultats, AffichageSimplifieSansFausseCarte) {
  Fenetre w("AT9", "J82", "fr");
  bool petites = false;
  for (int r = 1; r <= w.a.table.NbMondes; ++r) {
    const QString monde = w.g().TexteLibelle(r).mid(8);
    SCOPED_TRACE(monde.toStdString());
    petites = petites || monde.contains('x');
    for (QChar c : monde) EXPECT_TRUE(c == ' ' || c == '-' || c == 'x' || c == 'R' || c == 'D');
  }
  EXPECT_TRUE(petites);
}

// The random strategy's figure is the mean of the shown strategies' expectations: the
// same layout analysed twice shows the same figure.
TEST(FenetreResultats, ManiementAleatoireStable) {
  Fenetre w("AQT98", "5432");
  const TTableCouleur& t = w.a.table;
  const QString premier = w.g().TexteValeur(w.Ligne("  Random treatment"));
  double somme = 0;
  for (int s = 1; s <= t.NbStrategies; ++s) somme += t.Probas.Esperance[size_t(s)];
  EXPECT_EQ(premier.toStdString(), TexteEsperance(t.LeveesEnPlus + somme / t.NbStrategies));
  w.f->Button4Click();
  w.Analyser("AQT98", "5432");
  w.f->FormShow();
  EXPECT_EQ(w.g().TexteValeur(w.Ligne("  Random treatment")), premier);
}

// Rows whose words need explaining say what they mean in a tooltip.
TEST(FenetreResultats, BullesDesLignes) {
  Fenetre w("AQ10", "432");
  const TTextes& x = TextesDe(Langue::Anglais);
  struct Cas {
    const char* libelle;
    std::string bulle;
  };
  const Cas cas[] = {{"  Maximal treatment", x.bulles.GrilleMaximal},
                     {"  Random treatment", x.bulles.GrilleAleatoire},
                     {"  PT treatment", x.bulles.GrillePT}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.libelle);
    const int ligne = w.Ligne(c.libelle);
    ASSERT_GE(ligne, 0);
    const QPoint p(w.ecran.X(20), ligne * w.g().HauteurLigne() + 1 + w.g().HauteurLigne() / 2);
    EXPECT_EQ(w.g().BulleEn(p).toStdString(), c.bulle);
  }
  EXPECT_TRUE(w.g().BulleEn(QPoint(w.ecran.X(20), w.g().HauteurLigne() + 3)).isEmpty()); // a world row
}

// The list of strategies says each one in words; clicking an entry shows that strategy,
// its summary in the header and its whole line in the panel where the frequencies stand.
TEST(FenetreResultats, ManiementsEnMots) {
  struct Cas {
    const char* nord;
    const char* sud;
    const char* langue;
    const char* resume;
    const char* ligne; // the line's first line
  };
  const Cas cas[] = {
      {"AQ", "32", "en", "Finesse the Q", "Lead the 2 from South:"},
      {"AQ", "32", "fr", "Faites l'impasse à la D", "Jouez le 2 de Sud :"},
      {"32", "AQ4", "en", "Duck a round, then finesse the Q", "Lead the 2 from North:"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.nord) + " / " + c.sud + " " + c.langue);
    Fenetre w(c.nord, c.sud, c.langue);
    ASSERT_TRUE(w.f->ManiementsDecrits());
    const QStringList entrees = w.f->TexteManiements().split('\n');
    ASSERT_EQ(entrees.size(), w.a.table.NbStrategies);
    EXPECT_TRUE(entrees[0].startsWith("     1   ")) << entrees[0].toStdString();
    EXPECT_TRUE(entrees[0].endsWith(QString("  ") + QString::fromUtf8(c.resume))) << entrees[0].toStdString();
    EXPECT_TRUE(w.f->TexteLigne().isEmpty());
    EXPECT_TRUE(w.f->FrequencesVisibles());

    // A click on the first entry, as the user does.
    QPlainTextEdit& liste = w.f->ListeManiements();
    const QRect r = liste.cursorRect(QTextCursor(liste.document()->findBlockByNumber(0)));
    QTest::mouseClick(liste.viewport(), Qt::LeftButton, {}, r.center());
    EXPECT_EQ(w.f->ModeCourant(), Tform2::Mode::Strategie);
    EXPECT_EQ(w.f->StrategieCourante(), 1);
    EXPECT_TRUE(w.f->TexteStrategie().endsWith(QString::fromUtf8(c.resume))) << w.f->TexteStrategie().toStdString();
    const QStringList ligne = w.f->TexteLigne().split('\n');
    ASSERT_GE(ligne.size(), 3);
    EXPECT_TRUE(ligne[0].endsWith(QString::fromUtf8(c.resume)));
    EXPECT_EQ(ligne[2], QString::fromUtf8(c.ligne));
    EXPECT_EQ(w.f->TexteLigne().count('\n') - 1, int(DecritStrategie(w.a, 1, w.a.langue).ligne.size()));
    EXPECT_FALSE(w.f->FrequencesVisibles());

    // A world gives the panel back to the frequencies.
    w.Clique({GenreCase::Monde, 0});
    EXPECT_TRUE(w.f->TexteLigne().isEmpty());
    EXPECT_TRUE(w.f->FrequencesVisibles());
  }
}

// With every strategy shown, a long list gets its summaries between events; a strategy
// opened before its turn is described at once.
TEST(FenetreResultats, LongueListeDecriteEnSuite) {
  Ouverte w;
  TDemande d = Demande("654", "KJ97");
  d.strategies = "all";
  ASSERT_EQ(AnalyseDonne(d, w.a), IssueAnalyse::Analysee);
  ASSERT_GT(w.a.table.NbStrategies, 60);
  w.Ouvre();
  const int n = w.a.table.NbStrategies;
  EXPECT_FALSE(w.f->ManiementsDecrits());
  w.f->ChoisitManiement(n);
  EXPECT_EQ(w.f->StrategieCourante(), n);
  EXPECT_FALSE(w.f->TexteLigne().isEmpty());
  QTRY_VERIFY_WITH_TIMEOUT(w.f->ManiementsDecrits(), 60000);
  const QStringList entrees = w.f->TexteManiements().split('\n');
  ASSERT_EQ(entrees.size(), n);
  for (const QString& e : entrees) EXPECT_GT(e.size(), 18) << e.toStdString();
  EXPECT_EQ(w.f->StrategieCourante(), n);
}
