/*
 * Builds result tables by hand and checks what CalculeTableaux and LignesObjectifs make of them.
 * Tables fills an Analyse with world weights and each strategy's tricks. CalculeTableaux turns
 * these into chances per goal, with LeveesEnPlus added to every trick count. LignesObjectifs
 * prints one row per goal that some strategy reaches, and marks the shown strategies whose chances
 * tie once truncated to five decimals. A table with no trick anywhere gives no result, only a
 * message.
 */
#include "results/tableaux.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace vortanel {
namespace {

using Levees = std::vector<int>; // tricks per world

// Result tables set by hand: the worlds' weights and each strategy's tricks in them.
void Tables(Analyse& a, std::vector<float> poids, const std::vector<Levees>& strategies, int maxLevees, int E = 0) {
  TTableCouleur& t = a.table;
  t.NbMondes = static_cast<int>(poids.size());
  t.ProbaMondeRetenu = std::move(poids);
  t.MaxLevees = maxLevees;
  t.MinLevees = 1;
  t.LeveesEnPlus = E;
  t.NbStrategies = static_cast<int>(strategies.size());
  // Column 0 of each world's row stays 0 and strategy s sits in column s, so strategies are
  // numbered from 1.
  t.LeveesStrategies.Levees.assign(size_t(t.NbMondes), TLigneInteger(strategies.size() + 1, 0));
  for (size_t s = 0; s < strategies.size(); ++s)
    for (int w = 0; w < t.NbMondes; ++w) t.LeveesStrategies.Levees[w][s + 1] = strategies[s][w];
}

TEST(Tableaux, ChancesCountTheExtraTricksAndOnlyEightyColumnsGetMarks) {
  // 95 strategies; only strategy 90 makes a second trick (in the world of weight .9).
  std::vector<Levees> strategies(95, Levees{1, 1});
  // Index 89 is strategy 90. With E = 1 it makes 3 tricks in the world of weight .9 and 2 in the
  // other, while every other strategy makes 2 everywhere.
  strategies[89] = {2, 1};
  Analyse a;
  a.langue = Langue::Anglais;
  Tables(a, {0.9f, 0.1f}, strategies, 2, 1);
  const TTableauxResultats r = CalculeTableaux(a);
  ASSERT_TRUE(r.ResultatPresent);
  EXPECT_EQ(r.NombreAffiche, 80);
  ASSERT_EQ(r.TableDesChances.size(), 96u);
  ASSERT_EQ(r.TableDesChances[1].size(), 4u); // goals 0..MaxLevees + E
  EXPECT_NEAR(r.TableDesChances[1][2], 1.0, 1e-7);
  EXPECT_EQ(r.TableDesChances[1][3], 0.0);
  EXPECT_NEAR(r.TableDesChances[90][3], 0.9, 1e-7);
  EXPECT_EQ(r.TableDesChances[90][1], 0.0); // below the lowest goal
  EXPECT_EQ(r.MeilleuresChances[1], 0.0);
  EXPECT_NEAR(r.MeilleuresChances[3], 0.9, 1e-7);

  const std::vector<TLigneObjectif> lignes = LignesObjectifs(a, r);
  ASSERT_EQ(lignes.size(), 2u);
  std::vector<int> tous(80);
  std::iota(tous.begin(), tous.end(), 1);
  EXPECT_EQ(lignes[0].objectif, 2);
  EXPECT_EQ(lignes[0].libelle, "  2 tricks");
  EXPECT_EQ(lignes[0].valeur, "  1.00000 ");
  // All 80 shown strategies reach 2 tricks with chance 1, so every column is marked.
  EXPECT_EQ(lignes[0].marques, tous);
  EXPECT_EQ(lignes[1].objectif, 3);
  EXPECT_EQ(lignes[1].valeur, "    .90000 ");
  // Only strategy 90 reaches 3 tricks, and it lies beyond the 80 columns shown, so the row has a
  // chance but no mark.
  EXPECT_TRUE(lignes[1].marques.empty());
}

TEST(Tableaux, MarksCompareChancesTruncatedToFiveDecimals) {
  // Chances of one trick: .500001, .500009, .499991, .500008.
  Analyse a;
  // Strategy 1 gets .5 + .000001 = .500001 and strategy 2 gets .500009. Strategy 3 has only
  // .499991, and strategy 4 gets .5 + .000008 = .500008.
  Tables(a, {0.5f, 0.000001f, 0.000008f, 0.499991f}, {{1, 1, 0, 0}, {1, 1, 1, 0}, {0, 0, 0, 1}, {1, 0, 1, 0}}, 1);
  const std::vector<TLigneObjectif> lignes = LignesObjectifs(a, CalculeTableaux(a));
  ASSERT_EQ(lignes.size(), 1u);
  EXPECT_EQ(lignes[0].valeur, "    .50001 ");
  // The row prints the best, .500009, as .50001, but marks compare truncated values. 1, 2 and 4
  // all become .50000 and tie, while 3 becomes .49999 and is left out.
  EXPECT_EQ(lignes[0].marques, (std::vector<int>{1, 2, 4}));
}

TEST(Tableaux, GoalRowsSkipUnreachedGoalsInBothLanguages) {
  struct Cas {
    Langue langue;
    const char* un;
    const char* deux;
  };
  const Cas cas[] = {{Langue::Anglais, "  1 trick", "  2 tricks"}, {Langue::Francais, "  1 levée", "  2 levées"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.un);
    Analyse a;
    a.langue = c.langue;
    // Each strategy makes 1 trick in both worlds (chance 1) and 2 in just one (.5). Goal 3 is
    // never reached, so its row is dropped.
    Tables(a, {0.5f, 0.5f}, {{2, 1}, {1, 2}}, 3);
    const std::vector<TLigneObjectif> lignes = LignesObjectifs(a, CalculeTableaux(a));
    ASSERT_EQ(lignes.size(), 2u); // nobody makes three tricks
    EXPECT_EQ(lignes[0].libelle, c.un);
    EXPECT_EQ(lignes[1].libelle, c.deux);
    // Both strategies are optimal for both goals.
    EXPECT_EQ(lignes[0].marques, (std::vector<int>{1, 2}));
    EXPECT_EQ(lignes[1].marques, (std::vector<int>{1, 2}));
    EXPECT_EQ(lignes[1].valeur, "    .50000 ");
  }
}

TEST(Tableaux, NoTrickAnywhereGivesTheMessageAndNoGoal) {
  struct Cas {
    int E;
    Langue langue;
    const char* message;
  };
  const Cas cas[] = {
      {0, Langue::Anglais, "This position provides no trick"},
      {2, Langue::Anglais, "This position provides no trick except 2 when the opponents are void"},
      {0, Langue::Francais, "Cette position ne fournit aucune levée"},
      {2, Langue::Francais, "Cette position ne fournit aucune levée, excepté 2 levées en surnombre"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.message);
    Analyse a;
    a.langue = c.langue;
    Tables(a, {0.5f, 0.5f}, {{0, 0}, {0, 0}}, 2, c.E);
    const TTableauxResultats r = CalculeTableaux(a);
    EXPECT_FALSE(r.ResultatPresent);
    EXPECT_TRUE(LignesObjectifs(a, r).empty());
    EXPECT_EQ(MessageAucuneLevee(a), c.message);
  }
  Analyse a;
  // One trick in one world is enough for a result.
  Tables(a, {0.5f, 0.5f}, {{0, 0}, {0, 1}}, 2);
  EXPECT_TRUE(ResultatPresent(a));
}

} // namespace
} // namespace vortanel
