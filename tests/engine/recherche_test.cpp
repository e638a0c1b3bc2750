// The whole analysis from a layout to the result tables, checked against hand-worked
// figures and against an exhaustive solver on small layouts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>

#include "core/saisie.hpp"
#include "engine/analyseur.hpp"
#include "exhaustif.hpp"

namespace vortanel {
namespace {

struct Analysee {
  Analyse a;
  IssueAnalyse issue{};
};

std::unique_ptr<Analysee> Analyser(const TDemande& d, const TOptionsRecherche& options = {}) {
  auto r = std::make_unique<Analysee>();
  TTapis tapis;
  Dispose(d, tapis, r->a);
  r->issue = AnalyseCommande(r->a, tapis, options);
  return r;
}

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

TDemande Demande(const std::string& nord, const std::string& sud) {
  TDemande d;
  d.north = nord;
  d.south = sud;
  return d;
}

TEST(Recherche, ChiffresDeJoueur) {
  struct Cas {
    const char *nord, *sud;
    int levees;
    double chance;
  };
  // Chances a player works out with the vacant places (13 each side).
  const Cas cas[] = {
      {"AQ", "32", 2, 0.5},  // the finesse of the queen
      {"AK", "32", 2, 1.0},  // two top tricks
      {"AKQ2", "543", 4, 0.355279}, // the six missing cards split 3-3
      {"AKQ", "32", 3, 1.0}, // three top tricks
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.nord) + " / " + c.sud);
    auto r = Analyser(Demande(c.nord, c.sud));
    ASSERT_EQ(r->issue, IssueAnalyse::Analysee);
    EXPECT_NEAR(Meilleure(r->a, c.levees), c.chance, 2e-4);
  }
}

std::string Lettres(uint16_t m) {
  std::string s;
  for (int c = 1; c <= 13; ++c)
    if (m & (1u << c)) s += LettreCarte(c, Langue::Anglais);
  return s;
}

// A random layout: nN cards for North, nS for South, nO for the opponents, the rest
// discarded earlier by South.
struct Tirage {
  uint16_t nord = 0, sud = 0, flanc = 0, reste = 0;
  Tirage(std::mt19937& hasard, int nN, int nS, int nO) {
    std::vector<int> cartes(13);
    for (int i = 0; i < 13; ++i) cartes[size_t(i)] = i + 1;
    std::shuffle(cartes.begin(), cartes.end(), hasard);
    size_t i = 0;
    for (int k = 0; k < nN; ++k) nord |= uint16_t(1u << cartes[i++]);
    for (int k = 0; k < nS; ++k) sud |= uint16_t(1u << cartes[i++]);
    for (int k = 0; k < nO; ++k) flanc |= uint16_t(1u << cartes[i++]);
    while (i < 13) reste |= uint16_t(1u << cartes[i++]);
  }
  TDemande Demande() const {
    TDemande d = vortanel::Demande(Lettres(nord), Lettres(sud));
    d.discardsSouth = Lettres(reste);
    return d;
  }
};

// Random small layouts: the engine's best chance for every goal and its best
// expectation equal the exhaustive solver's.
TEST(Recherche, EgaleLeSolveurExhaustif) {
  std::mt19937 hasard(20261211);
  int analysees = 0;
  const int essais = std::getenv("VORTANEL_ESSAIS") ? std::atoi(std::getenv("VORTANEL_ESSAIS")) : 150;
  const int plus = std::getenv("VORTANEL_GRAND") ? 1 : 0;
  for (int essai = 0; essai < essais; ++essai) {
    const Tirage t(hasard, 1 + int(hasard() % (3 + plus)), int(hasard() % (3 + plus)), 1 + int(hasard() % (5 + plus)));
    const uint16_t nord = t.nord, sud = t.sud, flanc = t.flanc;
    TDemande d = t.Demande();
    SCOPED_TRACE("North " + d.north + " South " + d.south + " opponents " + Lettres(flanc));
    auto r = Analyser(d);
    exhaustif::Solveur solveur(sud, nord, flanc);
    const exhaustif::Resultat attendu = solveur.Resout();
    const int L = int(attendu.auMoins.size()) - 1;
    if (r->issue == IssueAnalyse::ToujoursGagne) {
      const int n = r->a.ResultatDirect + r->a.table.LeveesEnPlus;
      EXPECT_NEAR(attendu.auMoins[size_t(n)], 1.0, 1e-9);
      if (n + 1 <= L) {
        EXPECT_NEAR(attendu.auMoins[size_t(n + 1)], 0.0, 1e-9);
      }
      continue;
    }
    ASSERT_EQ(r->issue, IssueAnalyse::Analysee);
    ++analysees;
    for (int k = 1; k <= L; ++k) {
      SCOPED_TRACE("goal " + std::to_string(k));
      EXPECT_NEAR(Meilleure(r->a, k), attendu.auMoins[size_t(k)], 2e-5);
    }
    EXPECT_NEAR(MeilleureEsperance(r->a), attendu.esperance, 2e-5);
  }
  EXPECT_GT(analysees, 50);
}


// South void and no entry to North: the root has no lead and the position makes nothing.
TEST(Recherche, AucuneEntreeALaRacine) {
  for (const char* nord : {"AKQ", "A"}) {
    SCOPED_TRACE(nord);
    TDemande d = Demande(nord, "");
    d.entriesNorth = 0;
    auto r = Analyser(d);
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
    const Tirage t(hasard, nN, nS, 2 + int(hasard() % 5));
    const uint16_t flanc = t.flanc;
    TDemande d = t.Demande();
    switch (hasard() % 6) {
    case 0: d.westParity = hasard() % 2 ? "even" : "odd"; break;
    case 1: d.longOpp = hasard() % 2 ? "west" : "east"; break;
    case 2: d.strongOpp = hasard() % 2 ? "west" : "east"; break;
    case 3: (nN >= nS ? d.entriesSouth : d.entriesNorth) = int(hasard() % 2); break;
    default: break;
    }
    SCOPED_TRACE("North " + d.north + " South " + d.south + " opponents " + Lettres(flanc) + " parity " +
                 d.westParity + " long " + d.longOpp + " strong " + d.strongOpp + " entries S/N " +
                 std::to_string(d.entriesSouth) + "/" + std::to_string(d.entriesNorth));
    TOptionsRecherche sans;
    sans.Transposition = false;
    auto avec = Analyser(d), plain = Analyser(d, sans);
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

} // namespace
} // namespace vortanel
