#include "worlds/mondes.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

#include "core/preparation.hpp"
#include "core/saisie.hpp"
#include "tests/donne.hpp"
#include "worlds/masques.hpp"

namespace vortanel {
namespace {

struct Mondes {
  explicit Mondes(const TDemande& d) {
    Dispose(d, tapis, a);
    issue = PreparationPosition(a, tapis);
    if (issue == IssuePreparation::Prete) FaitLesMondes(a);
  }
  Analyse a;
  TTapis tapis;
  IssuePreparation issue;
  const TTableCouleur& t() const { return a.table; }
};

uint32_t Masque(std::initializer_list<int> cartes) {
  uint32_t m = 0;
  for (int c : cartes) m |= 1u << c;
  return m;
}
int Longueur(uint32_t m) { return std::popcount(m & ToutesLesCartes); }

// The binomial coefficient in floating point, by its own product.
double Binome(int n, int k) {
  if (k < 0 || k > n) return 0.0;
  double r = 1.0;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

// Probability that West holds exactly one given set of a of the n cards of the suit,
// with VW and VE places: choose the places of the n cards among the VW + VE, a of them
// in West, then which a cards go there.
double ProbaPartage(int a, int n, int vw, int ve) {
  return Binome(vw, a) * Binome(ve, n - a) / Binome(vw + ve, n) / Binome(n, a);
}

double Somme(const std::vector<float>& p) {
  double s = 0.0;
  for (float x : p) s += x;
  return s;
}

TEST(Mondes, TwoSeparatedCardsGiveTheClassicalSplits) {
  Mondes m(Demande("AQT987", "65432")); // the opponents hold K and J
  ASSERT_EQ(m.issue, IssuePreparation::Prete);
  const TTableCouleur& t = m.t();
  ASSERT_EQ(t.NbCartesFlanc, 2);
  EXPECT_EQ(t.NbMondesEnumeres, 4);
  ASSERT_EQ(t.NbMondes, 4);
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const int lw = Longueur(t.MainsMondeRetenu[Ouest][r]);
    EXPECT_NEAR(t.ProbaMondeRetenu[r], lw == 1 ? 0.26 : 0.24, 1e-6);
    EXPECT_EQ(t.Multiplicite[r], 1);
    EXPECT_EQ(t.MainsMondeRetenu[Ouest][r] | t.MainsMondeRetenu[Est][r], Masque({2, 4}));
    EXPECT_EQ(t.MainsMondeRetenu[Nord][r], Masque({1, 3}));
    EXPECT_EQ(t.MainsMondeRetenu[Sud][r], Masque({9, 10}));
  }
  // World w gives card i of the opponents' list to West when bit i - 1 is set.
  EXPECT_EQ(t.MainsMondeRetenu[Ouest][0], 0u);
  EXPECT_EQ(t.MainsMondeRetenu[Ouest][1], Masque({2}));
  EXPECT_EQ(t.MainsMondeRetenu[Ouest][2], Masque({4}));
  EXPECT_NEAR(Somme(t.ProbaMondeRetenu), 1.0, 1e-6);
}

TEST(Mondes, TwoTouchingCardsMergeIntoOneWorld) {
  Mondes m(Demande("AJT987", "65432")); // the opponents hold K and Q
  ASSERT_EQ(m.issue, IssuePreparation::Prete);
  const TTableCouleur& t = m.t();
  EXPECT_EQ(t.Representant[3], 2);
  ASSERT_EQ(t.NbMondes, 3);
  const uint32_t ouest[] = {0, Masque({2}), Masque({2, 3})};
  const int multiplicite[] = {1, 2, 1};
  const double proba[] = {0.24, 0.52, 0.24};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(t.MainsMondeRetenu[Ouest][r], ouest[r]);
    EXPECT_EQ(t.Multiplicite[r], multiplicite[r]);
    EXPECT_NEAR(t.ProbaMondeRetenu[r], proba[r], 1e-6);
  }
  // The Queen is shown as its representative, the King.
  EXPECT_EQ(t.CartesMondeRetenu[Est][1][1], 2);
  EXPECT_EQ(t.Multiplicite[3], 0);
}

TEST(Mondes, WestEvenWithThreeCardsOut) {
  Mondes m(Avec(Demande("AQT87", "65432"), [](TDemande& d) { d.westParity = "even"; })); // K J 9 out
  ASSERT_EQ(m.issue, IssuePreparation::Prete);
  const TTableCouleur& t = m.t();
  ASSERT_EQ(t.NbCartesFlanc, 3);
  ASSERT_EQ(t.NbMondes, 4);
  for (int r = 0; r < 4; ++r) {
    SCOPED_TRACE(r);
    const int lw = Longueur(t.MainsMondeRetenu[Ouest][r]);
    EXPECT_EQ(lw % 2, 0);
    // 3-0 weighs 0.11 and each 2-1 0.13 of the half that is even: 0.22 and 0.26.
    EXPECT_NEAR(t.ProbaMondeRetenu[r], lw == 0 ? 0.22 : 0.26, 1e-6);
  }
  EXPECT_NEAR(Somme(t.ProbaMondeRetenu), 1.0, 1e-6);
}

TEST(Mondes, KnownCardStaysWithItsOwner) {
  Mondes m(Avec(Demande("AQT987", "65432"), [](TDemande& d) { d.west = "K"; }));
  ASSERT_EQ(m.issue, IssuePreparation::Prete);
  const TTableCouleur& t = m.t();
  ASSERT_EQ(t.NbMondes, 2);
  EXPECT_EQ(t.MainsMondeRetenu[Ouest][0], Masque({2}));
  EXPECT_EQ(t.MainsMondeRetenu[Ouest][1], Masque({2, 4}));
  EXPECT_NEAR(t.ProbaMondeRetenu[0], 13.0 / 25, 1e-6); // the Jack is in East
  EXPECT_NEAR(t.ProbaMondeRetenu[1], 12.0 / 25, 1e-6);
}

// East shows 10 cards of other suits: 3 places for five cards of the suit.
TEST(Mondes, FewPlacesInEastDropTheLongEastSplits) {
  Mondes m(Avec(Demande("AQ97", "5432"), [](TDemande& d) { d.eastOther = 10; }));
  ASSERT_EQ(m.issue, IssuePreparation::Prete);
  const TTableCouleur& t = m.t();
  ASSERT_EQ(t.NbCartesFlanc, 5);
  ASSERT_EQ(t.NbMondesEnumeres, 32);
  for (int w = 0; w < 32; ++w) {
    SCOPED_TRACE(w);
    const int lw = Longueur(t.MainsMonde[Ouest][w]);
    if (5 - lw > 3) {
      EXPECT_EQ(t.ProbaMonde[w], -1.0f);
      EXPECT_EQ(t.MondeActif[w], 0);
      EXPECT_EQ(t.ClasseMonde[w], -1);
    } else {
      EXPECT_NEAR(t.ProbaMonde[w], ProbaPartage(lw, 5, 13, 3), 1e-6);
    }
  }
  double possible = 0.0;
  for (int w = 0; w < 32; ++w)
    if (t.ProbaMonde[w] > 0) possible += t.ProbaMonde[w];
  EXPECT_NEAR(possible, 1.0, 1e-6); // nothing else excludes a world
  for (int r = 0; r < t.NbMondes; ++r) EXPECT_LE(Longueur(t.MainsMondeRetenu[Est][r]), 3);
  EXPECT_NEAR(Somme(t.ProbaMondeRetenu), 1.0, 1e-6);
}

// South void: every split is listed, a world and its mirror weigh the same.
TEST(Mondes, SouthVoidListsEverySplit) {
  Mondes m(Demande("AKQ", ""));
  ASSERT_EQ(m.issue, IssuePreparation::Prete);
  const TTableCouleur& t = m.t();
  const int n = t.NbCartesFlanc;
  ASSERT_EQ(n, 10);
  EXPECT_TRUE(t.SudVide);
  ASSERT_EQ(t.NbMondesEnumeres, 1024);
  std::vector<double> attendu(size_t(t.NbMondes), 0.0);
  for (int w = 0; w < 1024; ++w) {
    ASSERT_EQ(t.ProbaMonde[w], t.ProbaMonde[1023 - w]) << w;
    attendu[size_t(t.ClasseMonde[w])] += ProbaPartage(Longueur(t.MainsMonde[Ouest][w]), n, 13, 13);
  }
  for (int r = 0; r < t.NbMondes; ++r) EXPECT_NEAR(t.ProbaMondeRetenu[r], attendu[size_t(r)], 1e-5) << r;
  EXPECT_NEAR(Somme(t.ProbaMondeRetenu), 1.0, 1e-5);
}

// A void South does not make West and East alike when the layout tells them apart.
TEST(Mondes, SouthVoidWithAnAsymmetricLayoutListsEveryWorld) {
  {
    SCOPED_TRACE("the 2 known in West");
    Mondes m(Avec(Demande("AKQ", ""), [](TDemande& d) { d.west = "2"; }));
    ASSERT_EQ(m.issue, IssuePreparation::Prete);
    ASSERT_GT(m.t().NbMondes, 0);
    for (int r = 0; r < m.t().NbMondes; ++r) EXPECT_TRUE(m.t().MainsMondeRetenu[Ouest][r] & (1u << 13));
  }
  {
    SCOPED_TRACE("eleven unknown cards in West");
    Mondes m(Avec(Demande("AK", ""), [](TDemande& d) { d.westUnknown = 11; }));
    ASSERT_EQ(m.issue, IssuePreparation::Prete);
    ASSERT_EQ(m.t().NbMondes, 1);
    EXPECT_EQ(Longueur(m.t().MainsMondeRetenu[Ouest][0]), 11);
    EXPECT_EQ(m.t().MainsMondeRetenu[Est][0], 0u);
    EXPECT_FLOAT_EQ(m.t().ProbaMondeRetenu[0], 1.0f);
  }
  {
    SCOPED_TRACE("three places in West");
    Mondes m(Avec(Demande("AQJ", ""), [](TDemande& d) { d.westOther = 10; }));
    ASSERT_EQ(m.issue, IssuePreparation::Prete);
    const TTableCouleur& t = m.t();
    ASSERT_EQ(t.NbMondesEnumeres, 1024);
    // West's three places hold the King alone in C(6, 2) = 15 of the C(16, 3) = 560 ways.
    int trouves = 0;
    for (int r = 0; r < t.NbMondes; ++r)
      if (uint32_t(t.MainsMondeRetenu[Ouest][r]) == Masque({2})) {
        ++trouves;
        EXPECT_NEAR(t.ProbaMondeRetenu[r], 15.0 / 560, 1e-6);
      }
    EXPECT_EQ(trouves, 1);
    EXPECT_NEAR(Somme(t.ProbaMondeRetenu), 1.0, 1e-5);
  }
}

// The a-priori chance of each split, by the length of the longer opponent.
TEST(Mondes, APrioriSplitsFromTwoToSixCards) {
  struct Cas {
    const char* nord;
    const char* sud;
    int n;
    std::map<int, double> classiques; // longer opponent's length -> percentage
  };
  const Cas cas[] = {
      {"AKQJT9", "87654", 2, {{1, 52.00}, {2, 48.00}}},
      {"AKQJT", "98765", 3, {{2, 78.00}, {3, 22.00}}},
      {"AKQJT", "9876", 4, {{2, 40.70}, {3, 49.74}, {4, 9.57}}},
      {"AKQJ", "T987", 5, {{3, 67.83}, {4, 28.26}, {5, 3.91}}},
      {"AKQJ", "T98", 6, {{3, 35.53}, {4, 48.45}, {5, 14.53}, {6, 1.49}}},
      {"AJ32", "K54", 6, {{3, 35.53}, {4, 48.45}, {5, 14.53}, {6, 1.49}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.n);
    Mondes m(Demande(c.nord, c.sud));
    ASSERT_EQ(m.issue, IssuePreparation::Prete);
    const TTableCouleur& t = m.t();
    ASSERT_EQ(t.NbCartesFlanc, c.n);
    std::map<int, double> vu;
    for (int r = 0; r < t.NbMondes; ++r) {
      const int lw = Longueur(t.MainsMondeRetenu[Ouest][r]);
      vu[std::max(lw, c.n - lw)] += t.ProbaMondeRetenu[r];
    }
    ASSERT_EQ(vu.size(), c.classiques.size());
    for (const auto& [longue, pourcent] : c.classiques) {
      SCOPED_TRACE(longue);
      // Either opponent may be the long one: C(13, a) C(13, n - a) / C(26, n) each way.
      double calcul = Binome(13, longue) * Binome(13, c.n - longue) / Binome(26, c.n);
      if (2 * longue != c.n) calcul *= 2;
      EXPECT_NEAR(calcul * 100, pourcent, 0.005);
      EXPECT_NEAR(vu[longue], calcul, 1e-5);
    }
  }
}

// J T 9 known in West against two tricks: the 9 leaves West's list but not his hand.
TEST(Mondes, SurplusKnownCardsStillFillTheirOwnersPlaces) {
  {
    SCOPED_TRACE("no setting");
    Mondes m(Avec(Demande("AQ", "32"), [](TDemande& d) { d.west = "JT9"; }));
    ASSERT_EQ(m.issue, IssuePreparation::Prete);
    const TTableCouleur& t = m.t();
    double roi = 0.0;
    for (int r = 0; r < t.NbMondes; ++r)
      if (t.MainsMondeRetenu[Ouest][r] & (1u << 2)) roi += t.ProbaMondeRetenu[r];
    EXPECT_NEAR(roi, 10.0 / 23, 1e-5); // ten of West's 23 unknown places against East's 13
  }
  {
    SCOPED_TRACE("West even");
    Mondes m(Avec(Demande("AQ", "32"), [](TDemande& d) {
      d.west = "JT9";
      d.westParity = "even";
    }));
    ASSERT_EQ(m.issue, IssuePreparation::Prete);
    const TTableCouleur& t = m.t();
    // West holds J T 9 and j of the six unknown cards K 8 7 6 5 4, j odd for an even length.
    double avecRoi = 0.0, total = 0.0;
    for (int j = 1; j <= 5; j += 2) {
      const double poids = Binome(17, 10 - j); // the other places of West among the 17 left
      total += Binome(6, j) * poids;
      avecRoi += Binome(5, j - 1) * poids;
    }
    double roi = 0.0;
    for (int r = 0; r < t.NbMondes; ++r) {
      EXPECT_EQ((Longueur(t.MainsMondeRetenu[Ouest][r]) + 1) % 2, 0) << r; // with the 9
      if (t.MainsMondeRetenu[Ouest][r] & (1u << 2)) roi += t.ProbaMondeRetenu[r];
    }
    EXPECT_NEAR(roi, avecRoi / total, 1e-5);
  }
}

TEST(Mondes, StrongOpponentCountsTheRealHonours) {
  {
    // One place in West, West strong: West holds the Queen and East the Jack.
    SCOPED_TRACE("A and K, West strong in one place");
    Mondes m(Avec(Demande("A", "K"), [](TDemande& d) {
      d.westOther = 12;
      d.strongOpp = "west";
    }));
    ASSERT_EQ(m.issue, IssuePreparation::Prete);
    ASSERT_EQ(m.t().NbMondes, 1);
    EXPECT_EQ(m.t().MainsMondeRetenu[Ouest][0], Masque({3}));
    EXPECT_EQ(m.t().MainsMondeRetenu[Sud][0] | m.t().MainsMondeRetenu[Nord][0], Masque({1, 2}));
  }
  {
    // The King is out of play: Q J T 9 8 7 6 share three points, West needs the Queen.
    SCOPED_TRACE("West strong, the King discarded");
    Mondes m(Avec(Demande("A32", "54"), [](TDemande& d) {
      d.strongOpp = "west";
      d.discardsSouth = "K";
    }));
    ASSERT_EQ(m.issue, IssuePreparation::Prete);
    ASSERT_GT(m.t().NbMondes, 0);
    for (int r = 0; r < m.t().NbMondes; ++r) EXPECT_TRUE(m.t().MainsMondeRetenu[Ouest][r] & (1u << 3)) << r;
    EXPECT_NEAR(Somme(m.t().ProbaMondeRetenu), 1.0, 1e-5);
  }
}

// North A K / South Q: the Queen becomes the 2 and the opponents hold a Queen they did
// not have; the point bounds must not shut that world out.
TEST(Mondes, RelabelledHoldingKeepsEverySplit) {
  Mondes m(Demande("AK", "Q"));
  ASSERT_EQ(m.issue, IssuePreparation::Prete);
  EXPECT_EQ(m.t().NbMondesEnumeres, 1024);
  EXPECT_NEAR(Somme(m.t().ProbaMondeRetenu), 1.0, 1e-5);
  double total = 0.0;
  for (int w = 0; w < 1024; ++w) {
    if (m.t().MondeActif[w] == 0 && m.t().ClasseMonde[w] < 0) ADD_FAILURE() << "world " << w << " dropped";
    total += m.t().ProbaMonde[w];
  }
  EXPECT_NEAR(total, 1.0, 1e-5);
}

// Two tricks to play: only each defender's two top cards tell worlds apart.
TEST(Mondes, WorldsMergeOnTheTopCardsOfEachDefender) {
  Mondes m(Demande("AQ", "32")); // K and the run J..4 out
  ASSERT_EQ(m.issue, IssuePreparation::Prete);
  const TTableCouleur& t = m.t();
  ASSERT_EQ(t.NbLevees, 2);
  ASSERT_EQ(t.NbMondesEnumeres, 512);
  // With the King: West K alone, K J with East two cards or more, one card, none; and the mirror.
  ASSERT_EQ(t.NbMondes, 8);
  int total = 0;
  for (int r = 0; r < t.NbMondes; ++r) total += t.Multiplicite[r];
  EXPECT_EQ(total, 512);
  // K + three small cards and K + four small cards in West are one world.
  const uint32_t petites = Masque({4, 5, 6, 7, 8, 9, 10, 11});
  int avec3 = -1, avec4 = -1;
  for (int w = 0; w < 512; ++w) {
    const uint32_t ouest = t.MainsMonde[Ouest][w];
    if (ouest == (Masque({2}) | Masque({4, 5, 6}))) avec3 = w;
    if (ouest == (Masque({2}) | Masque({8, 9, 10, 11}))) avec4 = w;
  }
  ASSERT_GE(avec3, 0);
  ASSERT_GE(avec4, 0);
  EXPECT_EQ(t.ClasseMonde[avec3], t.ClasseMonde[avec4]);
  EXPECT_EQ(t.MainsMonde[Ouest][avec3] & ~petites, Masque({2}));
}

// The search lowers its row limit as it goes; every analysis starts it afresh.
TEST(Mondes, SearchLimitsStartAfresh) {
  Mondes m(Demande("AQ10", "432"));
  ASSERT_EQ(m.issue, IssuePreparation::Prete);
  m.a.SeuilLignes = 12;
  m.a.PasReduction = 7;
  FaitLesMondes(m.a);
  EXPECT_EQ(m.a.SeuilLignes, 1000);
  EXPECT_EQ(m.a.PasReduction, 1);
}

TEST(Mondes, NoRetainedWorldLeavesEmptyTables) {
  Mondes m(Demande("AQ10", "432")); // seven opponents' cards
  ASSERT_EQ(m.issue, IssuePreparation::Prete);
  m.a.limite.LongueurMin[Ouest] = 8;
  FaitLesMondes(m.a);
  EXPECT_EQ(m.t().NbMondes, 0);
  EXPECT_TRUE(m.t().ProbaMondeRetenu.empty());
}

} // namespace
} // namespace vortanel
