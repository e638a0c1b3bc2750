// The whole analysis from a layout to the result tables, checked against hand-worked
// figures and against an exhaustive solver on small layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <random>

#include "core/preparation.hpp"
#include "core/saisie.hpp"
#include "core/texte_cartes.hpp"
#include "engine/analyseur.hpp"
#include "exhaustif.hpp"
#include "tests/donne.hpp"
#include "worlds/masques.hpp"
#include "worlds/mondes.hpp"

namespace vortanel {
namespace {

// Best chance over the kept strategies of at least k tricks, the sure tricks included.
double Meilleure(const Analyse& a, int k) {
  const TTableCouleur& t = a.table;
  const int g = k - t.LeveesEnPlus;
  if (g <= 0) return 1.0;
  if (g > t.MaxLevees) return 0.0;
  double best = 0;
  for (int s = 1; s <= t.NbStrategies; ++s) best = std::max(best, t.Probas.ProbaAuMoins[g][s]);
  return best;
}

double MeilleureEsperance(const Analyse& a) {
  const TTableCouleur& t = a.table;
  double best = 0;
  for (int s = 1; s <= t.NbStrategies; ++s) best = std::max(best, t.Probas.Esperance[s]);
  return best + t.LeveesEnPlus;
}

TEST(Recherche, ChiffresDeJoueur) {
  struct Cas {
    const char *nord, *sud;
    int levees;
    double chance;
  };
  // Chances a player works out with the vacant places (13 each side).
  const Cas cas[] = {
      {"AQ", "32", 2, 0.5},         // the finesse of the queen
      {"AK", "32", 2, 1.0},         // two top tricks
      {"AKQ2", "543", 4, 0.355279}, // the six missing cards split 3-3
      {"AKQ", "32", 3, 1.0},        // three top tricks
      // Nine cards missing the queen: the drop (2-2, or the Q singleton) beats the
      // finesse (0.5143); four tricks fail only on Q T 9 8 in East.
      {"AKJ32", "7654", 5, 0.531304},
      {"AKJ32", "7654", 4, 0.952174},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.nord) + " / " + c.sud);
    auto r = LanceAnalyse(Demande(c.nord, c.sud));
    ASSERT_EQ(r->issue, IssueAnalyse::Analysee);
    EXPECT_NEAR(Meilleure(r->a, c.levees), c.chance, 2e-4);
  }
}

// The engine's best chances and expectation against the solver's, both with an entry
// limit (-1: none) given on the hands as entered.
void CompareAvecLeSolveur(const TDonneAleatoire& t, int remonteesSud, int remonteesNord, int& analysees) {
  TDemande d = DemandeDe(t);
  d.entriesSouth = remonteesSud;
  d.entriesNorth = remonteesNord;
  SCOPED_TRACE("North " + d.north + " South " + d.south + " opponents " + TexteMasque(t.flanc) + " entries S/N " +
               std::to_string(remonteesSud) + "/" + std::to_string(remonteesNord));
  auto r = LanceAnalyse(d);
  exhaustif::Solveur solveur(uint16_t(t.sud), uint16_t(t.nord), uint16_t(t.flanc), remonteesSud, remonteesNord);
  const exhaustif::Resultat attendu = solveur.Resout();
  const int L = int(attendu.auMoins.size()) - 1;
  if (r->issue == IssueAnalyse::ToujoursGagne) {
    const int n = r->a.ResultatDirect + r->a.table.LeveesEnPlus;
    EXPECT_NEAR(attendu.auMoins[size_t(n)], 1.0, 1e-9);
    if (n + 1 <= L) {
      EXPECT_NEAR(attendu.auMoins[size_t(n + 1)], 0.0, 1e-9);
    }
    return;
  }
  ASSERT_EQ(r->issue, IssueAnalyse::Analysee);
  ++analysees;
  for (int k = 1; k <= L; ++k) {
    SCOPED_TRACE("goal " + std::to_string(k));
    EXPECT_NEAR(Meilleure(r->a, k), attendu.auMoins[size_t(k)], 2e-5);
  }
  EXPECT_NEAR(MeilleureEsperance(r->a), attendu.esperance, 2e-5);
}

// Random small layouts: the engine's best chance for every goal and its best
// expectation equal the exhaustive solver's.
TEST(Recherche, EgaleLeSolveurExhaustif) {
  std::mt19937 hasard(20261211);
  int analysees = 0;
  const int essais = std::getenv("VORTANEL_ESSAIS") ? std::atoi(std::getenv("VORTANEL_ESSAIS")) : 150;
  const int plus = std::getenv("VORTANEL_GRAND") ? 1 : 0;
  for (int essai = 0; essai < essais; ++essai) {
    const TDonneAleatoire t = DonneAleatoire(hasard, 1 + int(hasard() % (3 + plus)), int(hasard() % (3 + plus)),
                                             1 + int(hasard() % (5 + plus)));
    CompareAvecLeSolveur(t, -1, -1, analysees);
  }
  EXPECT_GT(analysees, 50);
}

// Random small layouts with an entry limit on the shorter hand (below its length, as
// the entries dialog accepts): the solver counts the entries itself, on the hands as
// entered, so a limit left on the wrong hand by the turn, a lead refused to a hand that
// has just won, or a lead forced from the weaker hand all show.
TEST(Recherche, EgaleLeSolveurExhaustifAvecRemontees) {
  std::mt19937 hasard(1112);
  int analysees = 0;
  const int essais = std::getenv("VORTANEL_ESSAIS") ? std::atoi(std::getenv("VORTANEL_ESSAIS")) : 150;
  for (int essai = 0; essai < essais; ++essai) {
    const TDonneAleatoire t = DonneAleatoire(hasard, 1 + int(hasard() % 4), int(hasard() % 4), 1 + int(hasard() % 5));
    const int nS = NbBits(t.sud), nN = NbBits(t.nord);
    const bool surSud = nS > 0 && (nS < nN || (nS == nN && hasard() % 2));
    const int limite = int(hasard() % unsigned(surSud ? nS : nN));
    CompareAvecLeSolveur(t, surSud ? limite : -1, surSud ? -1 : limite, analysees);
  }
  EXPECT_GT(analysees, 50);
}

// The same with the limit on the longer hand, entered as North or as South: its extra
// cards may be stranded, a top card may have to overtake its partner's winner to take
// the lead, and the opponents' honours may fall together on one trick.
TEST(Recherche, EgaleLeSolveurExhaustifAvecRemonteesSurLaMainLongue) {
  std::mt19937 hasard(1312);
  int analysees = 0;
  const int essais = std::getenv("VORTANEL_ESSAIS") ? std::atoi(std::getenv("VORTANEL_ESSAIS")) : 250;
  const int plus = std::getenv("VORTANEL_GRAND") ? 1 : 0;
  for (int essai = 0; essai < essais; ++essai) {
    const int nN = 2 + int(hasard() % (3 + plus)), nS = int(hasard() % unsigned(nN));
    TDonneAleatoire t = DonneAleatoire(hasard, nN, nS, 1 + int(hasard() % (5 + plus)));
    const bool surSud = hasard() % 2;
    if (surSud) std::swap(t.nord, t.sud);
    const int limite = int(hasard() % unsigned(nN));
    CompareAvecLeSolveur(t, surSud ? limite : -1, surSud ? -1 : limite, analysees);
  }
  EXPECT_GT(analysees, essais / 2);
}

uint16_t Masque(const char* texte) { return static_cast<uint16_t>(MasqueDe(texte)); }

TDonneAleatoire Disposition(const char* nord, const char* sud, const char* flanc) {
  TDonneAleatoire t;
  t.nord = Masque(nord);
  t.sud = Masque(sud);
  t.flanc = Masque(flanc);
  t.reste = ToutesLesCartes & ~(t.nord | t.sud | t.flanc);
  return t;
}

// Entry limits on layouts worked by hand, and one checked against the solver.
TEST(Recherche, ChiffresAvecRemontees) {
  struct Cas {
    const char *quoi, *nord, *sud, *flanc;
    int remonteesSud, remonteesNord, levees;
    double chance;
  };
  const Cas cas[] = {
      // North wins with the A and leads on for free: A K Q every time, the 2 never.
      {"a hand that has just won leads on", "AKQ2", "5", "JT987643", -1, 0, 3, 1.0},
      // The limit stays on the 5 4 3 the user gave it to: every lead from A Q, two
      // tricks only when the K is singleton.
      {"the turn keeps the limit on its hand", "AQ", "543", "KJT98762", 0, -1, 2, 0.0036},
      // Lead an honour from North and keep South's entry: fails only on A T 4 3 in East.
      {"the stronger hand leads first", "KQJ98", "7652", "AT43", 1, -1, 4, 0.9522},
      // Lines that spent different entries meet at the same cards played: a stored
      // position would answer for the other line.
      {"no table with limited entries", "AJ84", "Q75", "KT632", 1, -1, 0, -1},
      // A defender holding every card left may let declarer's card win rather than take it.
      {"a defender may duck with the split known", "QJ92", "K83", "AT54", 0, -1, 0, -1},
      // North's 6 is no card to set aside: it may hand the lead to South.
      {"a low card of the long hand kept", "QT96", "854", "J72", 1, -1, 0, -1},
      // Once North has led, South leads again only after winning: K Q 3 make two tricks
      // only against a singleton A, for West ducks the K and the A takes the Q.
      {"the lead lost by the limited hand does not come back", "64", "KQ3", "AJT98752", 0, -1, 2, 0.0036},
      {"the lead lost by the limited hand, against the solver", "64", "KQ3", "AJT98752", 0, -1, 0, -1},
      // North's A K Q lead on while they win; the 4 3 2 are stranded once South has led.
      {"stranded small cards of the long hand", "AKQ432", "65", "JT987", -1, 0, 0, -1},
  };
  int analysees = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    if (c.chance < 0) {
      CompareAvecLeSolveur(Disposition(c.nord, c.sud, c.flanc), c.remonteesSud, c.remonteesNord, analysees);
      continue;
    }
    TDemande d = Demande(c.nord, c.sud);
    d.entriesSouth = c.remonteesSud;
    d.entriesNorth = c.remonteesNord;
    auto r = LanceAnalyse(d);
    ASSERT_EQ(r->issue, IssueAnalyse::Analysee);
    EXPECT_NEAR(Meilleure(r->a, c.levees), c.chance, 1e-4);
  }
}

// Once the lead has left a hand with limited entries, only an entry brings it back,
// however many tricks that hand won before.
TEST(Recherche, LaMainQuiAPerduLaMainNeRevientPasSansRemontee) {
  struct Cas {
    const char *quoi, *nord, *sud, *defaussesNord;
    int remonteesSud, remonteesNord, levees;
    double chance, esperance;
  };
  const Cas cas[] = {
      // West ducks the K; the A then takes the Q and the 3 is never led.
      {"K Q 3 without entry", "64", "KQ3", "", 0, -1, 2, 0.0036, 1.0018},
      // South leads first (North has no entry) and North leads on while it wins: all six
      // on a 3-2 split, five otherwise, for the lead never comes back to North.
      {"A K Q 4 3 2 without entry", "AKQ432", "65", "", -1, 0, 6, 0.6783, 5.0348},
      // The A wins South's Q lead but North cannot lead the 10 9 later: two tricks.
      {"A 10 9 opposite Q J, North without entry", "AT9", "QJ", "8765432", -1, 0, 3, 0.0, 2.0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    TDemande d = Demande(c.nord, c.sud);
    d.discardsNorth = c.defaussesNord;
    d.entriesSouth = c.remonteesSud;
    d.entriesNorth = c.remonteesNord;
    auto r = LanceAnalyse(d);
    if (r->issue == IssueAnalyse::ToujoursGagne) {
      EXPECT_EQ(r->a.ResultatDirect + r->a.table.LeveesEnPlus, int(c.esperance));
      EXPECT_EQ(c.chance, 0.0);
      continue;
    }
    ASSERT_EQ(r->issue, IssueAnalyse::Analysee);
    EXPECT_NEAR(Meilleure(r->a, c.levees), c.chance, 1e-4);
    EXPECT_NEAR(MeilleureEsperance(r->a), c.esperance, 1e-4);
  }
}

// A limit on the longer hand, against the solver (its figures in brackets):
// - North Q98 / South 64 against A K, North no entry: when the honours fall together
//   North wins the last two tricks (2 tricks 0.52): the fields must hold 3 tricks;
// - North Q / South K5 against 9 2, South no entry: South overtakes the Q to lead the 5
//   (1.52 expected), although the Q already wins;
// - North K873 / South QT4 against A J 2, North one entry: North covers South's Q with
//   the K to keep the lead (3 tricks 0.89);
// - North 9854 / South Q73 against K T 6 2, North no entry: a defender holding every
//   card left may let declarer's card win rather than take it (2 tricks 0.6557);
// - North 98 / South T64 against the K, South one entry: North leads first and South
//   keeps its entry, instead of leading its top card (2 tricks every time).
TEST(Recherche, RemonteesSurLaMainLongue) {
  struct Cas {
    const char *nord, *sud, *flanc;
    int remonteesSud, remonteesNord;
  };
  const Cas cas[] = {
      {"Q98", "64", "AK", -1, 0},     {"Q", "K5", "92", 0, -1},  {"K873", "QT4", "AJ2", -1, 1},
      {"9854", "Q73", "KT62", -1, 0}, {"98", "T64", "K", 1, -1},
  };
  int analysees = 0;
  for (const Cas& c : cas) {
    const TDonneAleatoire t = Disposition(c.nord, c.sud, c.flanc);
    CompareAvecLeSolveur(t, c.remonteesSud, c.remonteesNord, analysees);
  }
}

// South void and no entry to North: the root has no lead and the position makes nothing.
TEST(Recherche, AucuneEntreeALaRacine) {
  for (const char* nord : {"AKQ", "A"}) {
    SCOPED_TRACE(nord);
    TDemande d = Demande(nord, "");
    d.entriesNorth = 0;
    auto r = LanceAnalyse(d);
    ASSERT_EQ(r->issue, IssueAnalyse::Analysee);
    for (int s = 1; s <= r->a.table.NbStrategies; ++s)
      for (int w = 0; w < r->a.table.NbMondes; ++w)
        EXPECT_EQ(r->a.table.LeveesStrategies.Levees[size_t(w)][size_t(s)], 0);
  }
}

// The strategies of the root as a sorted list of (expectation, tricks per world) columns.
std::vector<std::vector<double>> Colonnes(const Analyse& a) {
  const TTableCouleur& t = a.table;
  std::vector<std::vector<double>> c;
  for (int s = 1; s <= t.NbStrategies; ++s) {
    std::vector<double> col{std::round(t.Probas.Esperance[size_t(s)] * 1e6)};
    for (int w = 0; w < t.NbMondes; ++w) col.push_back(t.LeveesStrategies.Levees[size_t(w)][size_t(s)]);
    c.push_back(col);
  }
  std::sort(c.begin(), c.end());
  return c;
}

// The transposition table only saves work: with it and without it, random layouts
// with random constraints give the same strategies, worlds and tricks.
TEST(Recherche, TranspositionNeChangeRien) {
  std::mt19937 hasard(1211);
  const int essais = std::getenv("VORTANEL_ESSAIS") ? std::atoi(std::getenv("VORTANEL_ESSAIS")) : 80;
  int comparees = 0, limitees = 0;
  for (int essai = 0; essai < essais; ++essai) {
    const int nN = 2 + int(hasard() % 3), nS = 1 + int(hasard() % 3);
    const TDonneAleatoire t = DonneAleatoire(hasard, nN, nS, 2 + int(hasard() % 5));
    const uint32_t flanc = t.flanc;
    TDemande d = DemandeDe(t);
    switch (hasard() % 6) {
    case 0: d.westParity = hasard() % 2 ? "even" : "odd"; break;
    case 1: d.longOpp = hasard() % 2 ? "west" : "east"; break;
    case 2: d.strongOpp = hasard() % 2 ? "west" : "east"; break;
    case 3: (nN >= nS ? d.entriesSouth : d.entriesNorth) = int(hasard() % 2); break;
    default: break;
    }
    SCOPED_TRACE("North " + d.north + " South " + d.south + " opponents " + TexteMasque(flanc) + " parity " +
                 d.westParity + " long " + d.longOpp + " strong " + d.strongOpp + " entries S/N " +
                 std::to_string(d.entriesSouth) + "/" + std::to_string(d.entriesNorth));
    TOptionsRecherche sans;
    sans.Transposition = false;
    auto avec = LanceAnalyse(d), plain = LanceAnalyse(d, sans);
    ASSERT_EQ(avec->issue, plain->issue);
    if (avec->issue != IssueAnalyse::Analysee) continue;
    ++comparees;
    if (d.entriesSouth >= 0 || d.entriesNorth >= 0) ++limitees;
    ASSERT_EQ(avec->a.table.NbMondes, plain->a.table.NbMondes);
    EXPECT_EQ(Colonnes(avec->a), Colonnes(plain->a));
  }
  EXPECT_GT(comparees, essais / 2);
  EXPECT_GT(limitees, 0);
}

// The same analysis to the letter: nodes, cuts, and every strategy in its place.
void CompareALaLettre(const Analyse& x, const Analyse& y) {
  EXPECT_EQ(x.NbNoeuds, y.NbNoeuds);
  EXPECT_EQ(x.NbReductions, y.NbReductions);
  const TTableCouleur &t = x.table, &u = y.table;
  ASSERT_EQ(t.NbMondes, u.NbMondes);
  ASSERT_EQ(t.NbStrategies, u.NbStrategies);
  for (int s = 1; s <= t.NbStrategies; ++s) {
    EXPECT_EQ(t.Probas.Esperance[size_t(s)], u.Probas.Esperance[size_t(s)]) << s;
    for (int w = 0; w < t.NbMondes; ++w)
      ASSERT_EQ(t.LeveesStrategies.Levees[size_t(w)][size_t(s)], u.LeveesStrategies.Levees[size_t(w)][size_t(s)])
          << "strategy " << s << ", world " << w;
  }
}

// A compact product forms the same items in the same order as one that writes every
// item's row, the product on wide vectors as the one on narrow ones, and a product that
// meets only the items the cut may choose keeps the same rows as the whole product: on
// layouts whose defenders' products run to thousands of items (2/KT864: to hundreds of
// thousands, cut down after meeting only some), and on random small ones.
TEST(Recherche, ProduitCompactNeChangeRien) {
  struct Cas {
    const char *nord, *sud;
    int seuil; // 0: the analysis' own
  };
  const Cas cas[] = {
      {"87", "KJ53", 0}, {"T4", "K862", 0}, {"AJ95", "K63", 40}, {"KQ109", "8765", 24}, {"2", "KT864", 0}};
  std::vector<TDemande> demandes;
  for (const Cas& c : cas) demandes.push_back(Demande(c.nord, c.sud));
  std::mt19937 hasard(1213);
  for (int essai = 0; essai < 30; ++essai) {
    const TDonneAleatoire t =
        DonneAleatoire(hasard, 2 + int(hasard() % 3), 1 + int(hasard() % 3), 2 + int(hasard() % 5));
    demandes.push_back(DemandeDe(t));
  }
  for (size_t k = 0; k < demandes.size(); ++k) {
    const TDemande& d = demandes[k];
    SCOPED_TRACE("North " + d.north + " South " + d.south);
    TOptionsRecherche avec, sans, etroit, entier;
    avec.SeuilLignes = sans.SeuilLignes = etroit.SeuilLignes = entier.SeuilLignes =
        k < std::size(cas) ? cas[k].seuil : 0;
    sans.ProduitCompact = false;
    etroit.VecteursLarges = false;
    entier.ProduitElague = false;
    auto x = LanceAnalyse(d, avec);
    for (const TOptionsRecherche* autre : {&sans, &etroit, &entier}) {
      auto y = LanceAnalyse(d, *autre);
      ASSERT_EQ(x->issue, y->issue);
      if (x->issue == IssueAnalyse::Analysee) CompareALaLettre(x->a, y->a);
    }
  }
}

// Nodes that end with the same single row share one copy of it: the strategy tree of a
// large search holds half a million of them and only thousands of different rows.
TEST(Recherche, LesLignesSeulesEgalesSontPartagees) {
  TDemande d = Demande("AQ953", "");
  d.entriesNorth = 3;
  auto r = LanceAnalyse(d);
  ASSERT_EQ(r->issue, IssueAnalyse::Analysee);
  const int W = r->a.table.NbMots;
  std::map<std::vector<uint32_t>, const void*> copie;
  size_t seules = 0, doubles = 0;
  for (const nodeTF& n : r->a.ArbreStrategies) {
    if (!n.Lignes || n.NbLignes != 1) continue;
    ++seules;
    const auto [place, nouvelle] =
        copie.try_emplace(std::vector<uint32_t>(n.Lignes->data(), n.Lignes->data() + W), n.Lignes.get());
    doubles += !nouvelle && place->second != n.Lignes.get();
  }
  EXPECT_EQ(doubles, 0u);
  EXPECT_GT(seules, 10 * copie.size());
}

// A layout prepared and its worlds packed, the search run by hand as the driver runs it.
struct Recherchee {
  Analyse a;
  std::unique_ptr<TRecherche> r;
  explicit Recherchee(const TDemande& d) {
    TTapis tapis;
    Dispose(d, tapis, a);
    EXPECT_EQ(PreparationPosition(a, tapis), IssuePreparation::Prete);
    FaitLesMondes(a);
    FaitLesMasques(a);
    r = std::make_unique<TRecherche>(a);
    r->table.InitialiseTableDeTransposition(a.table.NbLevees);
    InitialiseRecherche(r->m);
    r->CreeRacines();
    a.NbNoeuds = 0;
    r->Recherche(r->racine, *a.RacineStrategies);
  }
};

// The cards of the line that leads to a node of the strategy tree, as "AS 2W 3N 4E".
std::string Ligne(const nodeTF* n) {
  std::string s;
  for (; n && n->CarteNoeud != 100; n = n->Pere) {
    const std::string joueur(1, " SWNE"[n->JoueurNoeud]);
    const std::string carte =
        n->CarteNoeud == PasDeCarte ? "-" : std::string(LettreCarte(n->CarteNoeud, Langue::Anglais));
    s = carte + joueur + (s.empty() ? "" : " ") + s;
  }
  return s;
}

// After the search: the line is taken back, every search node has its strategy-tree
// node, and no node of the last trick holds more than one strategy.
TEST(Recherche, EtatApresLaRecherche) {
  struct Cas {
    const char *nord, *sud, *parite;
  };
  const Cas cas[] = {
      {"AQ10", "432", ""},
      {"KJ92", "A1043", ""},
      {"AKJ2", "543", ""},
      {"K", "2", "even"}, // one card each: searched only because of the parity
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.nord) + " / " + c.sud);
    TDemande d = Demande(c.nord, c.sud);
    d.westParity = c.parite;
    Recherchee x(d);
    const Moteur& m = x.r->m;
    EXPECT_EQ(m.PliCourant, 0);
    EXPECT_EQ(m.MainSud, m.MainSudDepart);
    EXPECT_EQ(m.MainNord, m.MainNordDepart);
    EXPECT_EQ(m.MainsNS, m.MainsNSDepart);
    EXPECT_EQ(m.RestantFlanc, m.RestantFlancDepart);
    EXPECT_EQ(m.JoueesPar[Ouest] | m.JoueesPar[Est], 0);
    EXPECT_EQ(m.Defausses, (std::array<int32_t, 5>{}));
    EXPECT_EQ(x.a.NbNoeuds, int64_t(x.a.ArbreStrategies.size()) - 1);
    const int dernier = x.a.table.DernierPli;
    for (const nodeTF& n : x.a.ArbreStrategies) {
      if (n.PliNoeud < dernier || n.CarteNoeud == 100) continue;
      SCOPED_TRACE(Ligne(&n));
      EXPECT_EQ(n.NbLignes, 1);
    }
    if (x.a.table.NbLevees == 1) {
      // One trick: four plies and nothing to store.
      EXPECT_EQ(x.r->table.Taille(), 0u);
      for (const nodeTF& n : x.a.ArbreStrategies) EXPECT_LE(n.PliNoeud, 4);
      EXPECT_EQ(x.a.RacineStrategies->NbLignes, 1);
    }
  }
}

// Ace from North then low from South, or low from South then the Ace: the same
// position after the trick. The second line takes the first one's strategies and
// continuation from the table instead of being searched.
TEST(Recherche, TranspositionDeLAsPuisPetite) {
  Recherchee x(Demande("A3", "Q2"));
  const nodeTF *asPuisPetite = nullptr, *petitePuisAs = nullptr;
  for (const nodeTF& n : x.a.ArbreStrategies) {
    const std::string l = Ligne(&n);
    if (l == "AN JE 2S KW") asPuisPetite = &n;
    if (l == "2S KW AN JE") petitePuisAs = &n;
  }
  ASSERT_TRUE(asPuisPetite && petitePuisAs);
  EXPECT_FALSE(asPuisPetite->DeTransposition);
  EXPECT_TRUE(petitePuisAs->DeTransposition);
  EXPECT_EQ(asPuisPetite->PremierFils, petitePuisAs->PremierFils);
  EXPECT_EQ(*asPuisPetite->Lignes, *petitePuisAs->Lignes);
}

// The key tells who played which card: West K and East 2 is not West 2 and East K.
TEST(Recherche, CleDistingueLesDefenseurs) {
  Recherchee x(Demande("AQ10", "432"));
  Moteur& m = x.r->m;
  m.JoueesPar[Ouest] = uint16_t(1u << 2);
  m.JoueesPar[Est] = uint16_t(1u << 13);
  const uint64_t roiOuest = CleTransposition(m, 0);
  std::swap(m.JoueesPar[Ouest], m.JoueesPar[Est]);
  EXPECT_NE(CleTransposition(m, 0), roiOuest);
  EXPECT_NE(CleTransposition(m, 1), CleTransposition(m, 0));
  m.JoueesPar = {};
}

} // namespace
} // namespace vortanel
