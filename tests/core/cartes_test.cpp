#include "core/cartes.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "core/analyse.hpp"

namespace vortanel {
namespace {

// Every mask of the suit against a plain bit scan.
TEST(Cartes, MaskTablesAgreeWithABitScanOverEveryMask) {
  const TTablesMasques& t = Masques();
  for (uint32_t m = 0; m <= ToutesLesCartes; ++m) {
    SCOPED_TRACE(m);
    int haute = 14, basse = 0;
    for (int c = 1; c <= 13; ++c)
      if (m & (1u << c)) {
        if (haute == 14) haute = c;
        basse = c;
      }
    ASSERT_EQ(t.NbBits[m], std::popcount(m));
    ASSERT_EQ(t.PlusHaute[m], haute);
    ASSERT_EQ(t.PlusBasse[m], basse);
  }
  EXPECT_EQ(t.PlusHaute[0], 14);
  EXPECT_EQ(t.PlusBasse[0], 0);
  EXPECT_EQ(t.NbBits[16382], 13);
  for (int i = 0; i < 32; ++i) EXPECT_EQ(t.Puissance2[i], uint32_t{1} << i);
}

TEST(Cartes, HelpersIgnoreBitsThatAreNoCard) {
  // Bit 0 and bit 14 (no card) must never count.
  const uint32_t parasites = 1u | (1u << PasDeCarte);
  EXPECT_EQ(NbBits(parasites), 0);
  EXPECT_EQ(PlusHaute(parasites), 14);
  EXPECT_EQ(PlusBasse(parasites), 0);
  const uint32_t rq = (1u << 2) | (1u << 3) | parasites;
  EXPECT_EQ(NbBits(rq), 2);
  EXPECT_EQ(PlusHaute(rq), 2);
  EXPECT_EQ(PlusBasse(rq), 3);
}

TEST(Cartes, CardsAboveBelowAndBetween) {
  const TTablesMasques& t = Masques();
  auto masque = [](std::initializer_list<int> cartes) {
    uint16_t m = 0;
    for (int c : cartes) m |= static_cast<uint16_t>(1u << c);
    return m;
  };
  EXPECT_EQ(t.Dessus[1], 0);                        // nothing beats the Ace
  EXPECT_EQ(t.Dessous[13], 0);                      // nothing is below the Two
  EXPECT_EQ(t.Dessus[5], masque({1, 2, 3, 4}));     // above the Ten: A K Q J
  EXPECT_EQ(t.Dessous[10], masque({11, 12, 13}));   // below the Five: 4 3 2
  EXPECT_EQ(t.Dessus[PasDeCarte], ToutesLesCartes); // a discard is beaten by any card
  EXPECT_EQ(t.Entre[5][1], masque({2, 3, 4}));      // strictly between A and T
  EXPECT_EQ(t.Entre[2][1], 0);                      // A and K touch
  for (int c = 1; c <= 13; ++c) {
    SCOPED_TRACE(c);
    EXPECT_EQ(t.Dessus[c] | t.Dessous[c] | (1u << c), ToutesLesCartes);
    EXPECT_EQ(t.Dessus[c] & t.Dessous[c], 0);
  }
}

TEST(Cartes, PointsAndInterval) {
  Analyse a;
  EXPECT_EQ(PointsHonneur(a, 0, (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4)), 10);
  uint32_t petites = 0;
  for (int c = 5; c <= 13; ++c) petites |= 1u << c;
  EXPECT_EQ(PointsHonneur(a, 0, petites), 0);
  // A hand number reads that hand's row, not the mask.
  a.table.Position[2][2] = 1; // North holds the King
  a.table.Position[2][9] = 1;
  EXPECT_EQ(PointsHonneur(a, Nord, 0), 3);
  EXPECT_EQ(PointsHonneur(a, Sud, 1u << 1), 0);

  struct Cas {
    int x, lo, hi;
    bool dedans;
  };
  const Cas cas[] = {{3, 3, 5, false}, {4, 3, 5, true}, {5, 3, 5, false}, {0, -1, 1, true}, {4, 4, 4, false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.x << " in (" << c.lo << ", " << c.hi << ")");
    EXPECT_EQ(DansIntervalle(c.x, c.lo, c.hi), c.dedans);
  }
}

// Pascal's triangle is exact in 64 bits far beyond the 26 places of two defenders.
TEST(Cartes, CombinationsMatchPascalsTriangle) {
  std::vector<std::vector<int64_t>> pascal(41);
  for (int n = 0; n <= 40; ++n) {
    pascal[n].assign(n + 1, 1);
    for (int k = 1; k < n; ++k) pascal[n][k] = pascal[n - 1][k - 1] + pascal[n - 1][k];
  }
  for (int n = 0; n <= 40; ++n)
    for (int k = 0; k <= n; ++k) {
      SCOPED_TRACE(testing::Message() << "C(" << n << ", " << k << ")");
      ASSERT_EQ(Combinaisons(n, k), pascal[n][k]);
    }
  EXPECT_EQ(Combinaisons(26, 13), 10400600);
  EXPECT_EQ(Factorielle(0), 1);
  EXPECT_EQ(Factorielle(1), 1);
  EXPECT_EQ(Factorielle(20), 2432902008176640000LL);
  EXPECT_EQ(ProduitDe(5, 2), 60); // 3 x 4 x 5
  EXPECT_EQ(ProduitDe(2, 5), 1);
}

TEST(Cartes, DescriptionOfTheNorthSouthHands) {
  std::array<int8_t, 14> sud{}, nord{};
  sud[1] = sud[12] = sud[13] = 1;  // A 3 2
  nord[2] = nord[3] = nord[4] = 1; // K Q J
  EXPECT_EQ(DescriptionMains(sud, nord, Langue::Francais), "A32-RDV");
  EXPECT_EQ(DescriptionMains(sud, nord, Langue::Anglais), "A32-KQJ");
  EXPECT_EQ(DescriptionMains({}, nord, Langue::Anglais), "-KQJ");
  Analyse a;
  a.langue = Langue::Anglais;
  a.table.CopieSud = sud;
  a.table.CopieNord = nord;
  EXPECT_EQ(DescriptionNS(a), "A32-KQJ");
  // Turned by the preparation: the user's South is the analysed North.
  a.table.TableTournee = true;
  EXPECT_EQ(DescriptionNS(a), "KQJ-A32");
}

} // namespace
} // namespace vortanel
