// Duplicate scores, the IMP scale, the mean IMP gains and their texts.
#include "scoring/marque.hpp"

#include <gtest/gtest.h>

#include <string>

#include "analyses.hpp"

namespace vortanel {
namespace {

// Strains are numbered from 1, clubs through no-trump, in the order Marque and ClasseDeCouleur
// take them.
enum { Trefle = 1, Carreau, Coeur, Pique, SansAtout };
// Conditions run 1 to 6: not vulnerable undoubled, doubled and redoubled, then the same three
// vulnerable. The expected rows below start with a placeholder at index 0.
enum { NV = 1, NVX, NVXX, V, VX, VXX };

// Each test builds its own table through InitialiseTablesDeMarque and gets it by value, so no test
// depends on another's state.
TTablesDeMarque Tables() {
  TTablesDeMarque m;
  InitialiseTablesDeMarque(m);
  return m;
}

// Fait is indexed by level, by the class ClasseDeCouleur gives for the strain, and by condition.
// 3NT vulnerable is 40 + 30 + 30 = 100 trick points plus a 500 game bonus, 600. 4 diamonds not
// vulnerable is 80 plus a 50 part-score bonus, 130. 2 clubs redoubled vulnerable is 40 × 4 = 160,
// enough for game, so 160 + 500 + 100 = 760.
TEST(TablesDeMarque, ContratsFaits) {
  const TTablesDeMarque m = Tables();
  struct Cas {
    int niveau, couleur, condition, attendu;
  };
  const Cas cas[] = {
      {1, Pique, NVXX, 520}, {3, SansAtout, V, 600},   {6, Trefle, NV, 920}, {7, SansAtout, VXX, 2980},
      {2, Pique, NV, 110},   {1, SansAtout, NVX, 180}, {4, Coeur, VX, 790},  {2, Trefle, VXX, 760},
      {5, Carreau, NV, 400}, {4, Carreau, NV, 130},    {7, Coeur, V, 2210},  {3, SansAtout, NVX, 550},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.niveau) + " strain " + std::to_string(c.couleur) + " condition " +
                 std::to_string(c.condition));
    EXPECT_EQ(m.Fait[c.niveau][ClasseDeCouleur(c.couleur)][c.condition], c.attendu);
  }
}

TEST(TablesDeMarque, SurleveesEtChutes) {
  const TTablesDeMarque m = Tables();
  // Rows are classes 1 to 3 and columns are conditions. Undoubled overtricks are worth 20 in class
  // 1 and 30 in classes 2 and 3, while doubled and redoubled ones (100/200 not vulnerable, 200/400
  // vulnerable) are the same in every class.
  const int surlevees[4][7] = {
      {}, {0, 20, 100, 200, 20, 200, 400}, {0, 30, 100, 200, 30, 200, 400}, {0, 30, 100, 200, 30, 200, 400}};
  for (int c = 1; c <= 3; ++c)
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(m.Surlevee[c][k], surlevees[c][k]) << c << " " << k;
  // The published scale to five down, then each further trick at 50 / 100, 300, 600.
  const int chutes[8][7] = {{},
                            {0, 50, 100, 200, 100, 200, 400},
                            {0, 100, 300, 600, 200, 500, 1000},
                            {0, 150, 500, 1000, 300, 800, 1600},
                            {0, 200, 800, 1600, 400, 1100, 2200},
                            {0, 250, 1100, 2200, 500, 1400, 2800},
                            {0, 300, 1400, 2800, 600, 1700, 3400},
                            {0, 350, 1700, 3400, 700, 2000, 4000}};
  // Row d is d tricks down. Two down doubled not vulnerable is 100 + 200 = 300, and each redoubled
  // value is twice the doubled one.
  for (int d = 1; d <= 7; ++d)
    for (int k = 1; k <= 6; ++k) EXPECT_EQ(m.Chute[d][k], chutes[d][k]) << d << " down, condition " << k;
  // Past the rows checked above, the table goes on to MaxChutes. Five down redoubled vulnerable is
  // 2800, and eight more tricks at 600 give 7600, the figure the thirteen-down case in the next
  // test expects.
  EXPECT_EQ(m.Chute[MaxChutes][VXX], 2800 + 8 * 600);
}

// Marque compares the tricks made with g. Levees equal to g gives the made score, each trick above
// g is an overtrick and each trick below g an undertrick. For 4 spades vulnerable with g = 3, four
// tricks give 620 + 30 = 650 and two tricks give one down, -100.
TEST(Marque, ResultatSelonLesLeveesDeLaCouleur) {
  const TTablesDeMarque m = Tables();
  struct Cas {
    int niveau, couleur, condition, g, levees, attendu;
  };
  const Cas cas[] = {
      {4, Pique, V, 3, 4, 650},          // one overtrick
      {4, Pique, V, 3, 2, -100},         // one down
      {4, Pique, V, 3, 3, 620},          // just made
      {3, SansAtout, NVX, 2, 4, 750},    // 550 + two doubled overtricks
      {7, SansAtout, VXX, 13, 0, -7600}, // thirteen down
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.niveau) + " strain " + std::to_string(c.couleur) + " goal " + std::to_string(c.g) +
                 " tricks " + std::to_string(c.levees));
    EXPECT_EQ(Marque(m, c.niveau, c.couleur, c.condition, c.g, c.levees), c.attendu);
  }
}

// EchelleImp keeps the sign and maps the size of a point difference onto 0 to 24 IMPs. 14 is still
// 0 and 15 is 1, 44 is 1 and 45 is 2, 3994 is 23, and 3995 or anything larger is 24.
TEST(EchelleImp, SeuilsEtSigne) {
  const int cas[][2] = {{0, 0},   {10, 0},   {14, 0},     {15, 1},    {20, 1},    {-20, -1},    {44, 1},    {45, 2},
                        {420, 9}, {425, 10}, {-450, -10}, {3994, 23}, {3995, 24}, {-4000, -24}, {99999, 24}};
  for (const auto& c : cas) EXPECT_EQ(EchelleImp(c[0]), c[1]) << c[0];
}

// Only gains[i][j] with 1 <= i < j <= n are filled in, each the gain of i over j. Best strategies
// are marked with 1 in an array indexed 0 to n. A strategy beating every other is marked alone,
// and a cycle marks none and returns false. A difference below 0.00001 counts as a tie, so 1 and 2
// both beat 3 and both are marked.
TEST(ChoisitMeilleurs, GainsNonTransitifsOuEgaux) {
  struct Cas {
    const char* nom;
    int n;
    std::vector<std::vector<double>> gains; // [i][j], i < j
    std::vector<int> meilleurs;             // [0..n]
    // Expected return of ChoisitMeilleurs, true even when a tie marks two strategies.
    bool un;
  };
  const Cas cas[] = {
      {"one strategy", 1, {{0, 0}, {0, 0}}, {0, 1}, true},
      {"2 beats 1 and 3", 3, {{0, 0, 0, 0}, {0, 0, -0.5, 0.2}, {0, 0, 0, 0.1}, {0, 0, 0, 0}}, {0, 0, 1, 0}, true},
      {"a cycle: 1 > 2 > 3 > 1",
       3,
       {{0, 0, 0, 0}, {0, 0, 0.01, -0.05}, {0, 0, 0, 0.01}, {0, 0, 0, 0}},
       {0, 0, 0, 0},
       false},
      {"ties below 0.00001",
       3,
       {{0, 0, 0, 0}, {0, 0, -0.000009, 0.3}, {0, 0, 0, 0.2}, {0, 0, 0, 0}},
       {0, 1, 1, 0},
       true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TLigneInteger meilleurs;
    EXPECT_EQ(ChoisitMeilleurs(c.gains, c.n, meilleurs), c.un);
    EXPECT_EQ(meilleurs, c.meilleurs);
  }
}

// FormateGainImp(i, j, x) writes a gain seven characters wide with three decimals, cut rather than
// rounded (12.3456 gives 12.345). A negative value below 1 in size gets a spaced minus sign, as in
// "  - 0.250". When i is not below j the cell is seven blanks.
TEST(Formats, GainImpEtScoreMoyen) {
  const struct {
    double x;
    const char* attendu;
  } gains[] = {{-0.25, "  - 0.250"}, {10, " 10.000"},    {0.5, "  0.500"}, {-3.25, " -3.250"}, {12.3456, " 12.345"},
               {0, "  0.000"},       {-12.5, "-12.500"}, {9.5, "  9.500"}, {1.05, "  1.050"},  {-10, "-10.000"}};
  for (const auto& c : gains) EXPECT_EQ(FormateGainImp(1, 2, c.x), c.attendu) << c.x;
  EXPECT_EQ(FormateGainImp(2, 2, 1.5), "       ");
  EXPECT_EQ(FormateGainImp(3, 2, 1.5), "       ");

  // FormateScoreMoyen rounds to a whole number, halves going to the even neighbour (2.5 gives 2,
  // 3.5 gives 4), and writes negatives with a spaced minus: -56.6 gives " - 57".
  const struct {
    double x;
    const char* attendu;
  } scores[] = {{650, "650"}, {-100, " - 100"}, {0, " - 0"}, {2.5, "2"},
                {3.5, "4"},   {-0.4, " - 0"},   {0.4, "0"},  {-56.6, " - 57"}};
  for (const auto& c : scores) EXPECT_EQ(FormateScoreMoyen(c.x), c.attendu) << c.x;
}

// The scores and gains of a real analysis against their definitions, world by world.
TEST(ScoreDuContrat, MoyennesPondereesParLesMondes) {
  auto a = Analyser("KT86", "Q53");
  const TTableCouleur& t = a->table;
  // At least three strategies, so the pairwise gains cover more than one pair.
  ASSERT_GE(t.NbStrategies, 3);
  const TTablesDeMarque m = Tables();
  struct Cas {
    int niveau, couleur, condition, g;
  };
  const Cas cas[] = {{4, Pique, V, 3}, {1, Trefle, NVXX, 1}, {6, SansAtout, VX, 4}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.niveau) + " strain " + std::to_string(c.couleur) + " goal " + std::to_string(c.g));
    TEvaluationContrat e;
    ScoreDuContrat(t, m, c.niveau, c.couleur, c.condition, c.g, true, e);
    // Scores holds one row per world, each indexed by strategy from 1.
    ASSERT_EQ(e.Scores.size(), size_t(t.NbMondes));
    for (int s = 1; s <= t.NbStrategies; ++s) {
      double moyenne = 0;
      for (int w = 0; w < t.NbMondes; ++w) {
        const int score = Marque(m, c.niveau, c.couleur, c.condition, c.g, t.LeveesStrategies.Levees[w][s]);
        ASSERT_EQ(e.Scores[w][s], score);
        // Each world weighs its ProbaMondeRetenu divided by ProbaTotale.
        moyenne += double(score) * double(t.ProbaMondeRetenu[w]) / t.ProbaTotale;
      }
      EXPECT_NEAR(e.ScoresMoyens[s], moyenne, 1e-9);
    }
    // The matrix holds the pairs it shows; GainImp gives any pair.
    const int montres = std::min(t.NbStrategies, StrategiesDesMatrices);
    for (int i = 0; i <= t.NbStrategies; ++i)
      for (int j = 0; j <= t.NbStrategies; ++j) {
        double gain = 0;
        // A gain exists only for 1 <= i < j, and every other cell, row 0 and the diagonal
        // included, must read 0. The gain is the weighted mean over worlds of the IMP value of
        // each score difference, not the IMP value of the difference of the means.
        if (i >= 1 && i < j) {
          for (int w = 0; w < t.NbMondes; ++w)
            gain += double(EchelleImp(e.Scores[w][i] - e.Scores[w][j])) * double(t.ProbaMondeRetenu[w]) / t.ProbaTotale;
          EXPECT_NEAR(e.GainImp(i, j), gain, 1e-12) << i << " over " << j;
        }
        EXPECT_NEAR(e.GainsImpDesCouples[i][j], j <= montres ? gain : 0.0, 1e-12) << i << " over " << j;
      }
  }
}

// AQ opposite 32, both strategies: the finesse (two tricks when West holds the K) and
// the Ace first (two tricks when the K is singleton, either side). With s = P(singleton K
// on one side) = half the Ace-first chance of two tricks, the finesse gains x IMPs with
// probability 1/2 - s and loses x with probability s: x (1/2 - 2s) = x (1/2 - P).
TEST(ScoreDuContrat, GainsDeLImpasseCalculesALaMain) {
  auto a = Analyser("AQ", "32", "en", "all");
  const TTableCouleur& t = a->table;
  ASSERT_EQ(t.NbStrategies, 2);
  ASSERT_EQ(t.MaxLevees, 2);
  // Strategy numbers are not fixed, so the finesse is found as the strategy more likely to take
  // two tricks.
  const int impasse = t.Probas.ProbaAuMoins[2][1] > t.Probas.ProbaAuMoins[2][2] ? 1 : 2;
  const int asEnTete = 3 - impasse;
  // ProbaAuMoins[2][s] is the chance that strategy s takes at least two tricks; for the finesse it
  // is one half.
  ASSERT_NEAR(t.Probas.ProbaAuMoins[2][impasse], 0.5, 1e-6);
  const double p = t.Probas.ProbaAuMoins[2][asEnTete];
  ASSERT_GT(p, 0.0);
  // p, the ace-first chance of two tricks, must be a small positive number.
  ASSERT_LT(p, 0.01);
  const TTablesDeMarque m = Tables();
  struct Cas {
    int condition, g;
    int imp; // what two tricks instead of one is worth
  };
  // The contract is 1NT. With g = 1 one trick makes it, so not vulnerable two tricks against one
  // is 120 against 90: 30 points, 1 IMP. With g = 2 one trick is one down, so 90 against -50 is
  // 140 points, 4 IMPs.
  const Cas cas[] = {
      {NV, 1, 1},   // 120 against 90
      {NVXX, 1, 5}, // 760 against 560
      {VX, 1, 5},   // 380 against 180
      {NV, 2, 4},   // 90 against 50 down
      {NVX, 2, 7},  // 180 against 100 down
      {VXX, 2, 15}, // 760 against 400 down
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE("condition " + std::to_string(c.condition) + " goal " + std::to_string(c.g));
    TEvaluationContrat e;
    ScoreDuContrat(t, m, 1, SansAtout, c.condition, c.g, false, e);
    // Not vulnerable with g = 2, for example, gives 4 × (0.5 - p), just under 2 IMPs.
    const double gain = c.imp * (0.5 - p);
    // GainsImpDesCouples[1][2] is strategy 1's gain over strategy 2, so its sign is flipped when
    // the finesse is strategy 2.
    EXPECT_NEAR(impasse == 1 ? e.GainsImpDesCouples[1][2] : -e.GainsImpDesCouples[1][2], gain, 1e-5);
    // The overload on the evaluation fills UnMeilleur and MeilleursManiementsImp from its gains.
    ChoisitMeilleurs(e, t.NbStrategies);
    EXPECT_TRUE(e.UnMeilleur);
    EXPECT_EQ(e.MeilleursManiementsImp[impasse], 1);
    EXPECT_EQ(e.MeilleursManiementsImp[asEnTete], 0);
  }
}

// Choosing the best strategies with each gain computed when needed marks the same ones
// as the rule over the whole matrix, on layouts with many strategies.
TEST(ChoisitMeilleurs, AuFilDesBesoinsCommeSurLaMatrice) {
  const TTablesDeMarque m = Tables();
  struct Cas {
    const char *nord, *sud;
  };
  // Three layouts with many strategies, and AQ/32 with two.
  const Cas cas[] = {{"KQ1082", "63"}, {"JT83", "K6"}, {"AJ7", "K943"}, {"AQ", "32"}};
  for (const Cas& c : cas) {
    auto a = Analyser(c.nord, c.sud, "en", "all");
    const TTableCouleur& t = a->table;
    const int n = t.NbStrategies;
    // Every condition and every goal from MinLevees to MaxLevees, with the contract fixed at 3NT.
    for (int condition = 1; condition <= 6; ++condition)
      for (int g = t.MinLevees; g <= t.MaxLevees; ++g) {
        SCOPED_TRACE(std::string(c.nord) + "/" + c.sud + " condition " + std::to_string(condition) + " goal " +
                     std::to_string(g));
        TEvaluationContrat e;
        ScoreDuContrat(t, m, 3, SansAtout, condition, g, false, e);
        // The reference is a full matrix built by calling GainImp for each pair i < j, the shape
        // the first ChoisitMeilleurs test passes in.
        TCarreReal gains(size_t(n + 1), TLigneReal(size_t(n + 1), 0.0));
        for (int i = 1; i < n; ++i)
          for (int j = i + 1; j <= n; ++j) gains[i][j] = e.GainImp(i, j);
        TLigneInteger attendus;
        const bool un = ChoisitMeilleurs(gains, n, attendus);
        // The overload on the evaluation must mark the same strategies and return the same flag as
        // the rule over the whole matrix.
        ChoisitMeilleurs(e, n);
        EXPECT_EQ(e.MeilleursManiementsImp, attendus);
        EXPECT_EQ(e.UnMeilleur, un);
      }
  }
}

} // namespace
} // namespace vortanel
