/*
 * Checks how FaitLesMasques packs one bit field per world into 32-bit words, and how ValeurChamp
 * and MasqueLevees read and write those fields. A field is LargeurChamp = MaxLevees + 1 bits wide,
 * and its top bit is the guard. As many fields as fit share a word, but never more than there are
 * worlds. A trick count is stored as that many low bits set. The last test runs the full
 * preparation on a real layout and checks the map from working ranks back to the typed ones.
 */
#include "worlds/masques.hpp"

#include <gtest/gtest.h>

#include "core/preparation.hpp"
#include "core/saisie.hpp"
#include "tests/donne.hpp"
#include "worlds/mondes.hpp"

namespace vortanel {
namespace {

// Sets only the world count and the trick limit on a fresh Analyse, so each case starts clean, and
// returns a copy of the built table.
TTableCouleur Champs(int mondes, int maxLevees) {
  Analyse a;
  a.table.NbMondes = mondes;
  a.table.MaxLevees = maxLevees;
  FaitLesMasques(a);
  return a.table;
}

TEST(Masques, PackingFigures) {
  {
    SCOPED_TRACE("one world, six tricks");
    const TTableCouleur t = Champs(1, 6);
    EXPECT_EQ(t.LargeurChamp, 7);
    EXPECT_EQ(t.MondesParMot, 1);
    EXPECT_EQ(t.NbMots, 1);
    EXPECT_EQ(t.BitsDeGarde, 64u);
    EXPECT_EQ(t.BitsDeGardeComplement, ~64u);
    EXPECT_EQ(t.ChampMonde[0], 127u);
    EXPECT_EQ(t.Thermo[3], 7u);
    // The thermometer cannot exceed the six low bits of a 7-bit field, so any count from 6 to 13
    // gives 63.
    for (int n = 6; n <= 13; ++n) EXPECT_EQ(t.Thermo[n], 63u) << n;
    EXPECT_EQ(t.Thermo[0], 0u);
  }
  {
    SCOPED_TRACE("ten worlds, three tricks");
    const TTableCouleur t = Champs(10, 3);
    EXPECT_EQ(t.LargeurChamp, 4);
    // 32 / 4 gives 8 fields per word, so ten worlds need two words, and world 9 is field 1 of word
    // 1.
    EXPECT_EQ(t.MondesParMot, 8);
    EXPECT_EQ(t.NbMots, 2);
    EXPECT_EQ(t.ChampMonde[9], 240u); // field 1 of word 1
    EXPECT_EQ(t.BitGardeMonde[9], 128u);
    EXPECT_EQ(t.TrouChampMonde[9], ~240u);
    EXPECT_EQ(t.BitsDeGarde, 0x88888888u);
  }
  {
    SCOPED_TRACE("five worlds, one trick");
    const TTableCouleur t = Champs(5, 1);
    EXPECT_EQ(t.LargeurChamp, 2);
    EXPECT_EQ(t.MondesParMot, 5);
    EXPECT_EQ(t.NbMots, 1);
    // Thermo repeats the pattern in each of the five fields of the word, not just in field 0.
    EXPECT_EQ(t.Thermo[1], 341u); // bits 0, 2, 4, 6, 8
    EXPECT_EQ(t.BitsDeGarde, 0x2AAu);
  }
  {
    SCOPED_TRACE("seven-bit fields leave bits 28..31 unused");
    const TTableCouleur t = Champs(9, 6);
    EXPECT_EQ(t.MondesParMot, 4);
    EXPECT_EQ(t.NbMots, 3);
    EXPECT_EQ(t.BitsDeGarde, (1u << 6) | (1u << 13) | (1u << 20) | (1u << 27));
    EXPECT_EQ(t.ChampMonde[3], 127u << 21);
    EXPECT_EQ(t.ChampMonde[4], 127u);
  }
}

TEST(Masques, FieldValues) {
  struct Cas {
    uint32_t mot;
    int champ, largeur, valeur;
  };
  // A field reads as the count of its set low bits, and a field with every bit set reads 0, as
  // 0b1111 of width 4 shows.
  const Cas cas[] = {
      {0b0111, 0, 4, 3},       {0b1111, 0, 4, 0},      {0b0000, 0, 4, 0},
      {0b0001'0000, 1, 4, 1},  {0xFFFFFFFFu, 7, 4, 0}, {0b0011'1111u << 21, 3, 7, 6},
      {0b01u << 30, 15, 2, 1},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << std::hex << c.mot << " field " << c.champ);
    EXPECT_EQ(ValeurChamp(c.mot, c.champ, c.largeur), c.valeur);
  }
}

// For every width and world count: fields tile the word, and a world's trick pattern
// decodes to the tricks, capped at the width.
TEST(Masques, EveryWorldDecodesItsOwnTricks) {
  for (int maxLevees = 1; maxLevees <= 6; ++maxLevees)
    for (int mondes : {1, 2, 3, 4, 5, 7, 16, 17, 33, 100}) {
      SCOPED_TRACE(testing::Message() << mondes << " worlds, " << maxLevees << " tricks");
      const TTableCouleur t = Champs(mondes, maxLevees);
      const int K = t.MondesParMot;
      ASSERT_EQ(t.NbMots, (mondes + K - 1) / K);
      uint32_t union_ = 0;
      for (int r = 0; r < std::min(mondes, K); ++r) {
        EXPECT_EQ(union_ & t.ChampMonde[r], 0u);
        union_ |= t.ChampMonde[r];
        EXPECT_EQ(t.BitGardeMonde[r], 1u << (31 - __builtin_clz(t.ChampMonde[r])));
      }
      uint32_t gardes = 0;
      for (int r = 0; r < K; ++r) gardes |= t.BitGardeMonde[r];
      EXPECT_EQ(t.BitsDeGarde, gardes);
      for (int r = 0; r < mondes; ++r) {
        EXPECT_EQ(t.TrouChampMonde[r], ~t.ChampMonde[r]);
        for (int levees = 0; levees <= 13; ++levees) {
          // Every other field stays "not reached" (all bits set, read as 0).
          const uint32_t mot = MasqueLevees(t, levees, r);
          // r % K is world r's field inside its own word. The count reads back capped at
          // MaxLevees, since the field has no more thermometer bits.
          ASSERT_EQ(ValeurChamp(t, mot, r % K), std::min(levees, maxLevees)) << r << " " << levees;
          for (int i = 0; i < K; ++i) {
            if (i != r % K) {
              ASSERT_EQ(ValeurChamp(t, mot, i), 0);
            }
          }
        }
      }
    }
}

// The working cards show as the cards the user entered in the same place.
TEST(Masques, WorkingCardsShowAsEntered) {
  Analyse a;
  // Turned, then reduced to North A K 3 / South Q 2.
  ASSERT_EQ(PrepareDonne(Demande("K3", "AQ2"), a), IssuePreparation::Prete);
  FaitLesMondes(a);
  FaitLesMasques(a);
  const TTableCouleur& t = a.table;
  struct Cas {
    int travail, affiche;
  };
  // In the reduced layout the K stands where a Q was typed and the Q where a K was typed. The 3
  // and the 2 (codes 12 and 13) trade places the same way. Codes 5 and 14 match no typed card and
  // map to 0.
  const Cas cas[] = {{1, 1}, {2, 3}, {12, 13}, {3, 2}, {13, 12}, {14, 0}, {5, 0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.travail);
    EXPECT_EQ(t.RangAffiche[c.travail], c.affiche);
  }
}

} // namespace
} // namespace vortanel
