#include "engine/resultats.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "core/preparation.hpp"
#include "core/saisie.hpp"
#include "tests/donne.hpp"
#include "worlds/masques.hpp"
#include "worlds/mondes.hpp"

namespace vortanel {
namespace {

using Levees = std::vector<int>; // tricks per world; -1: world not reached

class Resultats : public ::testing::Test {
protected:
  Analyse a;
  std::vector<Levees> entrees; // the root's rows as given, before the sort

  // Worlds of the given weights (not normalised), fields for maxLevees tricks.
  void Mondes(std::vector<float> poids, int maxLevees, int leveesEnPlus = 0) {
    TTableCouleur& t = a.table;
    t.NbMondes = static_cast<int>(poids.size());
    t.ProbaMondeRetenu = std::move(poids);
    t.MaxLevees = maxLevees;
    t.MinLevees = 1;
    t.LeveesEnPlus = leveesEnPlus;
    FaitLesMasques(a);
  }

  // `mondes` worlds of random weights, fields for 4 tricks, and `nb` strategies making
  // 0 to 4 tricks at random.
  std::vector<Levees> AuHasard(std::mt19937& hasard, int mondes, int nb) {
    Mondes(std::vector<float>(size_t(mondes), 0.0f), 4);
    for (float& p : a.table.ProbaMondeRetenu) p = float(hasard() % 1000 + 1) / 997.0f;
    std::vector<Levees> strategies(size_t(nb), Levees(size_t(mondes), 0));
    for (auto& s : strategies)
      for (int& v : s) v = int(hasard() % 5);
    return strategies;
  }

  // The root's rows, one per strategy, packed as the search leaves them.
  nodeTF* Racine(std::vector<Levees> strategies) {
    const TTableCouleur& t = a.table;
    entrees = std::move(strategies);
    auto lignes = std::make_shared<std::vector<uint32_t>>();
    for (const Levees& l : entrees) {
      std::vector<uint32_t> ligne(size_t(t.NbMots), 0xFFFFFFFFu);
      for (int w = 0; w < t.NbMondes; ++w)
        if (l[w] >= 0) ligne[w / t.MondesParMot] &= MasqueLevees(t, l[w], w);
      lignes->insert(lignes->end(), ligne.begin(), ligne.end());
    }
    nodeTF* r = a.NouveauNoeudTF(100, 0, 0);
    r->NbLignes = static_cast<int>(entrees.size());
    r->Lignes = lignes;
    a.RacineStrategies = r;
    return r;
  }

  nodeTF* Calcule(std::vector<Levees> strategies) {
    nodeTF* r = Racine(std::move(strategies));
    ResultatsStrategies(a, r);
    return r;
  }

  // Row i of the root, decoded.
  Levees Ligne(const nodeTF* r, int i) const {
    const TTableCouleur& t = a.table;
    Levees l;
    for (int w = 0; w < t.NbMondes; ++w)
      l.push_back(ValeurChamp(t, (*r->Lignes)[size_t(i) * t.NbMots + w / t.MondesParMot], w % t.MondesParMot));
    return l;
  }

  // Strategy s of the tables, as its tricks per world.
  Levees Colonne(int s) const {
    Levees l;
    for (const auto& w : a.table.LeveesStrategies.Levees) l.push_back(w[s]);
    return l;
  }

  // The number (from 1, before the sort) of the given strategy that s of the tables is.
  int Entree(int s) const {
    Levees c = Colonne(s);
    for (size_t i = 0; i < entrees.size(); ++i) {
      Levees e = entrees[i];
      for (int& v : e) v = std::max(v, 0);
      if (e == c) return static_cast<int>(i) + 1;
    }
    return 0;
  }
};

TEST_F(Resultats, OneStrategyIsChosenPtAndUsefulWhereverItScores) {
  // The third trick is never made: its row of Utile stays empty.
  Mondes({0.5f, 0.3f, 0.2f}, 3, 2);
  nodeTF* r = Calcule({{2, 1, -1}});
  const TTableCouleur& t = a.table;
  EXPECT_DOUBLE_EQ(t.ProbaTotale, double(0.5f) + double(0.3f) + double(0.2f));
  EXPECT_NEAR(t.Probas.Esperance[1], 1.3, 1e-7);
  EXPECT_NEAR(t.Probas.ProbaAuMoins[1][1], 0.8, 1e-7);
  EXPECT_NEAR(t.Probas.ProbaAuMoins[2][1], 0.5, 1e-7);
  EXPECT_EQ(t.Probas.ProbaAuMoins[3][1], 0.0);
  EXPECT_EQ(Colonne(1), (Levees{2, 1, 0}));
  EXPECT_EQ(t.NbPT, 1);
  EXPECT_EQ(t.Identifie.ManiementPT[1], 1);
  EXPECT_EQ(t.Probas.EsperancePT[1], t.Probas.Esperance[1]);
  EXPECT_NEAR(t.Probas.EsperanceAleatoire, 1.3f, 1e-6f);

  SelectionneStrategies(a);
  EXPECT_EQ(t.NbStrategies, 1);
  EXPECT_EQ(t.NumeroOrigine, (TLigneInteger{0, 1}));
  ASSERT_EQ(t.Identifie.Utile.size(), 6u); // MaxLevees + LeveesEnPlus + 1
  ASSERT_EQ(t.Probas.ProbaAuMoins.size(), 6u);
  for (int k = 0; k <= 5; ++k) {
    SCOPED_TRACE(k);
    ASSERT_EQ(t.Identifie.Utile[k].size(), 2u);
    EXPECT_EQ(t.Identifie.Utile[k][1], k == 1 || k == 2 ? 1 : 0);
    if (k > 3) {
      EXPECT_EQ(t.Probas.ProbaAuMoins[k][1], 0.0);
    }
  }
  EXPECT_EQ(Ligne(r, 0), (Levees{2, 1, 0}));
}

TEST_F(Resultats, TwoEqualBestExpectationsAreBothKeptInSortedOrder) {
  Mondes({0.5f, 0.5f}, 2);
  nodeTF* r = Calcule({{1, 0}, {2, 1}, {1, 2}});
  SelectionneStrategies(a);
  const TTableCouleur& t = a.table;
  ASSERT_EQ(t.NbStrategies, 2);
  EXPECT_EQ(t.Probas.Esperance[1], t.Probas.Esperance[2]);
  EXPECT_EQ(Colonne(1), (Levees{2, 1}));
  EXPECT_EQ(Colonne(2), (Levees{1, 2}));
  EXPECT_EQ(t.NumeroOrigine, (TLigneInteger{0, 1, 2}));
  // The root keeps all three rows, sorted.
  ASSERT_EQ(r->NbLignes, 3);
  EXPECT_EQ(Ligne(r, 0), (Levees{2, 1}));
  EXPECT_EQ(Ligne(r, 1), (Levees{1, 2}));
  EXPECT_EQ(Ligne(r, 2), (Levees{1, 0}));
}

TEST_F(Resultats, SortMovesHigherExpectationsUpAsTheExchangeSortDoes) {
  // Four strategies over two even worlds; their expectation is the mean of the pair.
  // A higher strategy after two equal ones passes them over in reverse order.
  struct Cas {
    const char* nom;
    std::vector<Levees> strategies;
    std::vector<int> ordre; // entries in sorted order
  };
  const Cas cas[] = {
      {"equal ones already first stay in order", {{2, 2}, {1, 3}, {1, 1}}, {1, 2, 3}},
      {"equal ones after a lower one keep their order", {{1, 1}, {2, 2}, {1, 3}}, {2, 3, 1}},
      {"a higher one last reverses the equal pair", {{1, 1}, {2, 2}, {1, 3}, {3, 3}}, {4, 3, 2, 1}},
      {"strictly increasing becomes decreasing", {{0, 0}, {1, 0}, {1, 1}, {2, 1}}, {4, 3, 2, 1}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    a = Analyse{};
    Mondes({0.5f, 0.5f}, 3);
    nodeTF* r = Calcule(c.strategies);
    std::vector<int> ordre;
    for (int s = 1; s <= a.table.NbStrategies; ++s) ordre.push_back(Entree(s));
    EXPECT_EQ(ordre, c.ordre);
    for (int s = 1; s <= a.table.NbStrategies; ++s) {
      EXPECT_EQ(Ligne(r, s - 1), Colonne(s));
      if (s > 1) {
        EXPECT_GE(a.table.Probas.Esperance[s - 1], a.table.Probas.Esperance[s]);
      }
    }
  }
}

TEST_F(Resultats, UsefulComparesChancesToFourDecimals) {
  // 0.49996 rounds to the best 0.5000; 0.4999 and 0.49994 do not.
  Mondes({0.5f, 0.4999f, 0.00006f, 0.00004f}, 1);
  Calcule({{1, 0, 0, 0}, {0, 1, 1, 0}, {0, 1, 0, 0}, {0, 1, 0, 1}});
  const TTableCouleur& t = a.table;
  ASSERT_EQ(Entree(1), 1);
  EXPECT_EQ(t.Identifie.Utile[1][1], 1);
  for (int s = 2; s <= 4; ++s) {
    SCOPED_TRACE(s);
    EXPECT_EQ(t.Identifie.Utile[1][s], Entree(s) == 2 ? 1 : 0);
  }
}

TEST_F(Resultats, UselessStrategyDisappearsButStaysARootRow) {
  // Sorted: A (best), X (useful for nothing, beaten by A), C (alone best for 2 tricks).
  Mondes({0.25f, 0.25f, 0.25f, 0.25f}, 2);
  const Levees A{1, 1, 1, 1}, X{1, 1, 1, 0}, C{2, 0, 0, 0};
  nodeTF* r = Calcule({C, X, A});
  const TTableCouleur& t = a.table;
  ASSERT_EQ(t.NbStrategies, 3);
  EXPECT_EQ(Colonne(1), A);
  EXPECT_EQ(Colonne(2), X);
  EXPECT_EQ(Colonne(3), C);
  EXPECT_EQ(t.NbPT, 1);
  EXPECT_EQ(t.Identifie.ManiementPT, (TLigneInteger{0, 1, 0, 0}));

  SelectionneStrategies(a);
  ASSERT_EQ(t.NbStrategies, 2);
  EXPECT_EQ(t.NumeroOrigine, (TLigneInteger{0, 1, 3}));
  EXPECT_EQ(Colonne(1), A);
  EXPECT_EQ(Colonne(2), C);
  EXPECT_DOUBLE_EQ(t.Probas.Esperance[2], 0.5);
  EXPECT_DOUBLE_EQ(t.Probas.ProbaAuMoins[2][2], 0.25);
  EXPECT_EQ(t.Identifie.Utile[1], (TLigneInteger{0, 1, 0}));
  EXPECT_EQ(t.Identifie.Utile[2], (TLigneInteger{0, 0, 1}));
  EXPECT_EQ(t.Identifie.ManiementPT, (TLigneInteger{0, 1, 0}));
  EXPECT_EQ(t.Probas.EsperancePT, (TLigneReal{0, 1, 0}));
  EXPECT_EQ(t.NbPT, 1);
  ASSERT_EQ(r->NbLignes, 3);
  EXPECT_EQ(Ligne(r, t.NumeroOrigine[2] - 1), C);
  EXPECT_EQ(Ligne(r, 1), X);
}

TEST_F(Resultats, RandomStrategyIsTheMeanOfTheShownStrategiesExpectations) {
  // Weights 1.2 and .8 (total 2): A makes 2 then 1 (1.6), B 1 and 1 (1.0). B is useful
  // for nothing A does not cover, so only A is shown.
  Mondes({1.2f, 0.8f}, 2);
  Calcule({{1, 1}, {2, 1}});
  const TTableCouleur& t = a.table;
  EXPECT_NEAR(t.ProbaTotale, 2.0, 1e-6);
  EXPECT_NEAR(t.Probas.Esperance[1], 1.6, 1e-7);
  EXPECT_NEAR(t.Probas.ProbaAuMoins[2][1], 0.6, 1e-7);
  EXPECT_NEAR(t.Probas.EsperanceAleatoire, 1.3f, 1e-6f);
  SelectionneStrategies(a);
  ASSERT_EQ(t.NbStrategies, 1);
  EXPECT_NEAR(t.Probas.EsperanceAleatoire, 1.6f, 1e-6f);
}

TEST_F(Resultats, PtStrategiesOfThreeWorkedByHand) {
  // Weights .4 .3 .2 .1. A-B: A wins w0 (.4), B wins w1 and w3 (.3 + .1): a tie.
  // A-C: .4 + .2 against .3 + .1. B-C: .4 + .2 against nothing.
  Mondes({0.4f, 0.3f, 0.2f, 0.1f}, 2);
  const Levees A{2, 0, 1, 0}, B{1, 1, 1, 1}, C{0, 1, 0, 1};
  Calcule({C, A, B});
  const TTableCouleur& t = a.table;
  const TMatriceDuels d = MatriceDuels(t);
  int sa = 0, sb = 0, sc = 0;
  for (int s = 1; s <= 3; ++s) (Colonne(s) == A ? sa : Colonne(s) == B ? sb : sc) = s;
  ASSERT_TRUE(sa && sb && sc);
  EXPECT_NEAR(d(sa, sb), 0.0, 1e-7);
  EXPECT_NEAR(d(sa, sc), 0.2, 1e-7);
  EXPECT_NEAR(d(sb, sc), 0.6, 1e-7);
  EXPECT_EQ(d(sc, sb), -d(sb, sc));
  EXPECT_EQ(t.NbPT, 2);
  EXPECT_EQ(t.Identifie.ManiementPT[sa], 1);
  EXPECT_EQ(t.Identifie.ManiementPT[sb], 1);
  EXPECT_EQ(t.Identifie.ManiementPT[sc], 0);
  EXPECT_EQ(t.Probas.EsperancePT[sb], t.Probas.Esperance[sb]);
  EXPECT_EQ(t.Probas.EsperancePT[sc], 0.0);
}

TEST_F(Resultats, PtTestRoundsTheDuelsToFiveDecimals) {
  // A makes its trick in world 0, B in world 1; D(A, B) = x - (1 - x).
  struct Cas {
    float x;
    int ptA, ptB;
  };
  const Cas cas[] = {
      {0.5f, 1, 1},      // exact tie
      {0.499998f, 1, 1}, // -0.000004 rounds to 0: still a tie
      {0.499997f, 0, 1}, // -0.000006 rounds to -1
      {0.7f, 1, 0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.x);
    a = Analyse{};
    Mondes({c.x, 1.0f - c.x}, 1);
    Calcule({{1, 0}, {0, 1}});
    const int sa = Entree(1) == 1 ? 1 : 2, sb = 3 - sa;
    EXPECT_EQ(a.table.Identifie.ManiementPT[sa], c.ptA);
    EXPECT_EQ(a.table.Identifie.ManiementPT[sb], c.ptB);
    EXPECT_EQ(a.table.NbPT, c.ptA + c.ptB);
  }
}

TEST_F(Resultats, ACycleHasNoPtStrategyAndEqualExpectationsAreAllKept) {
  const float tiers = 1.0f / 3;
  Mondes({tiers, tiers, tiers}, 2);
  Calcule({{2, 0, 1}, {1, 2, 0}, {0, 1, 2}});
  EXPECT_EQ(a.table.NbPT, 0);
  SelectionneStrategies(a);
  EXPECT_EQ(a.table.NbStrategies, 3);
}

TEST_F(Resultats, DuelsMatchAWorldByWorldSum) {
  // The duel matrix works on bit sets of worlds; it must add the very same terms in the
  // same order as the plain loop over worlds.
  std::mt19937 hasard(7);
  Calcule(AuHasard(hasard, 150, 40));
  TTableCouleur& t = a.table;
  const TMatriceDuels d = MatriceDuels(t);
  const auto& L = t.LeveesStrategies.Levees;
  for (int r = 1; r <= 40; ++r)
    for (int p = r + 1; p <= 40; ++p) {
      double gagne = 0, perd = 0;
      for (int w = 0; w < 150; ++w) {
        const double q = double(t.ProbaMondeRetenu[w]) / t.ProbaTotale;
        if (L[w][r] > L[w][p]) gagne += q;
        else if (L[w][r] < L[w][p]) perd += q;
      }
      const double attendu = static_cast<float>(gagne - perd);
      ASSERT_EQ(d(r, p), attendu) << r << " " << p;
      ASSERT_EQ(d(p, r), -attendu) << r << " " << p;
    }
}

TEST_F(Resultats, PtMarksAreThoseOfTheWholeDuelMatrix) {
  // Random strategies around a few strong ones, two of them equal: some win every duel,
  // some tie, most lose one.
  std::mt19937 hasard(11);
  std::vector<Levees> strategies = AuHasard(hasard, 90, 60);
  for (size_t s = 1; s < 3; ++s)
    for (int& v : strategies[s]) v = 3 + int(hasard() % 2);
  for (int& v : strategies[0]) v = 4 - int(hasard() % 8 == 0);
  strategies[1] = strategies[0];
  Calcule(strategies);
  const TTableCouleur& t = a.table;
  const TMatriceDuels d = MatriceDuels(t);
  int nbPT = 0;
  for (int s = 1; s <= t.NbStrategies; ++s) {
    bool pt = true;
    for (int k = 1; k <= t.NbStrategies; ++k)
      if (k != s && ArrondiPair(d(s, k) * 100000) < ArrondiPair(d(k, s) * 100000)) pt = false;
    EXPECT_EQ(t.Identifie.ManiementPT[s], pt ? 1 : 0) << s;
    nbPT += pt;
  }
  EXPECT_EQ(t.NbPT, nbPT);
  EXPECT_GE(nbPT, 2);
}

TEST_F(Resultats, FinesseAgainstCashingTheAceOnARealLayout) {
  // North AQ, South 32: the finesse makes 2 tricks when West holds the K, cashing the A
  // only when the K is singleton. The finesse wins every duel and is the only one kept.
  ASSERT_EQ(PrepareDonne(Demande("AQ", "32"), a), IssuePreparation::Prete);
  FaitLesMondes(a);
  FaitLesMasques(a);
  const TTableCouleur& t = a.table;
  ASSERT_EQ(t.MaxLevees, 2);
  ASSERT_EQ(t.MainsMondeRetenu[Nord][0], (1 << 1) | (1 << 3));
  Levees finesse, tirage;
  double seul = 0; // K singleton with West
  for (int w = 0; w < t.NbMondes; ++w) {
    const uint32_t ouest = t.MainsMondeRetenu[Ouest][w], est = t.MainsMondeRetenu[Est][w];
    const bool roiOuest = ouest & (1 << 2);
    finesse.push_back(roiOuest ? 2 : 1);
    tirage.push_back(ouest == (1 << 2) || est == (1 << 2) ? 2 : 1);
    if (ouest == (1 << 2)) seul += t.ProbaMondeRetenu[w];
  }
  // West's vacant places hold the K alone: C(17, 12) / C(26, 13).
  EXPECT_NEAR(seul, 6188.0 / 10400600.0, 1e-7);
  nodeTF* r = Calcule({tirage, finesse});
  EXPECT_EQ(Colonne(1), finesse);
  EXPECT_NEAR(t.Probas.Esperance[1], 1.5, 1e-6);
  EXPECT_NEAR(t.Probas.Esperance[2], 1 + 2 * seul, 1e-6);
  EXPECT_NEAR(t.Probas.ProbaAuMoins[2][1], 0.5, 1e-6);
  EXPECT_NEAR(MatriceDuels(t)(1, 2), 0.5 - 2 * seul, 1e-6);
  EXPECT_EQ(t.Identifie.Utile[1], (TLigneInteger{0, 1, 1}));
  EXPECT_EQ(t.Identifie.Utile[2], (TLigneInteger{0, 1, 0}));
  EXPECT_EQ(t.NbPT, 1);
  SelectionneStrategies(a);
  EXPECT_EQ(t.NbStrategies, 1);
  EXPECT_EQ(t.NumeroOrigine, (TLigneInteger{0, 1}));
  EXPECT_EQ(Ligne(r, 0), finesse);
}

} // namespace
} // namespace vortanel
