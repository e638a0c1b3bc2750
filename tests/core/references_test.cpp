/*
 * Tests loading and lookups in the reference tables. Blob writes lines in the stored format:
 * decimal numbers each closed by '$', and each line closed by CR LF. LitBlob and TReferences read
 * that text back, and malformed text is refused with std::invalid_argument. The tests then look up
 * transposition records, records sharing an image, and position records and their column layout.
 * Last, PreparationPosition runs on a Dispose-built holding, once with empty tables and once with
 * a one-record table.
 */
#include "core/references.hpp"

#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/preparation.hpp"
#include "core/saisie.hpp"

namespace vortanel {
namespace {

using Lignes = std::vector<std::vector<uint32_t>>;

// A blob in the stored format; with a seed every number of a line is XOR-ed with that
// line's key, one key drawn per line from a generator started on the seed.
std::string Blob(const Lignes& lignes, uint32_t graine) {
  std::mt19937 cles(graine);
  std::string s;
  for (const auto& l : lignes) {
    // The generator is drawn only for a nonzero seed. With seed 0 every key is 0, the XOR leaves
    // each number unchanged, and {1, 2, 3, 4} is written as "1$2$3$4$\r\n".
    const uint32_t cle = graine ? static_cast<uint32_t>(cles()) : 0u;
    for (uint32_t v : l) s += std::to_string(v ^ cle) + "$";
    s += "\r\n";
  }
  return s;
}

// Sets bit c for each card code c, so {12, 13} gives 4096 | 8192 = 12288.
uint16_t Masque(std::initializer_list<int> cartes) {
  uint16_t m = 0;
  for (int c : cartes) m |= static_cast<uint16_t>(1u << c);
  return m;
}

TEST(References, BlobDecodesWithAndWithoutKey) {
  // 4294967295 checks that the full 32-bit range survives the XOR and the parse, and {16382} gives
  // a one-number line.
  const Lignes lignes = {{1, 2, 3, 4}, {4294967295u, 0, 77}, {16382}};
  for (uint32_t graine : {0u, 1u, 20240917u}) {
    SCOPED_TRACE(graine);
    const std::string blob = Blob(lignes, graine);
    EXPECT_EQ(LitBlob(blob, graine), lignes);
    // The last line may lack its CR LF.
    EXPECT_EQ(LitBlob(blob.substr(0, blob.size() - 2), graine), lignes);
  }
  // The key matters: the wrong seed gives other numbers.
  EXPECT_NE(LitBlob(Blob(lignes, 7), 8), lignes);
  EXPECT_TRUE(LitBlob("", 5).empty());
}

TEST(References, MalformedBlobsAreRefused) {
  struct Cas {
    const char* quoi;
    std::string transposition, positions;
  };
  // Each case breaks one rule while the other table is left empty. A transposition record needs
  // four numbers. A position record is a key, then a count n of at most 1000, then 5n numbers. So
  // "5$2$…" with five entries falls five short of the ten it needs.
  const Cas cas[] = {
      {"number without its $", "1$2$3$4\r\n", ""},
      {"empty number", "1$$3$4$\r\n", ""},
      {"letter in a number", "1$2x$3$4$\r\n", ""},
      {"number beyond 32 bits", "4294967296$1$2$3$\r\n", ""},
      {"lines ended by LF alone", "1$2$3$4$\n5$6$7$8$\n", ""},
      {"transposition record of three numbers", "1$2$3$\r\n", ""},
      {"position record without its count", "", "5$\r\n"},
      {"position record short of an entry", "", "5$2$1$2$3$4$5$\r\n"},
      {"position record over 1000 entries", "", "5$1001$\r\n"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    EXPECT_THROW(TReferences(c.transposition, 0, c.positions, 0), std::invalid_argument);
  }
}

TEST(References, LookupsTakeTheFirstRecordAndPositionsFillTheirColumns) {
  const Lignes transposition = {
      {10, 11, 20, 21},
      {12, 11, 22, 21}, // another holding with the same image
      {10, 99, 20, 99}, // the same holding again: never found
      {70000, 1, 2, 3}, // kept to 16 bits
  };
  // The first record has n = 2 and so ten entries. {42, 0} has none, and {42, 1, …} has five.
  const Lignes positions = {
      {(6u << 14) + 12288u, 2, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10},
      {42, 0},
      {42, 1, 5, 5, 5, 5, 5},
  };
  const TReferences r(Blob(transposition, 3), 3, Blob(positions, 4), 4);
  ASSERT_EQ(r.TableTransposition().size(), 4u);
  // The record numbers are read as CleSud, ImageSud, CleNord, ImageNord. The third record repeats
  // keys 10 and 20, but the first match is returned.
  const TRecordTransposition* t = r.ChercheTransposition(10, 20);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->ImageSud, 11);
  EXPECT_EQ(t->ImageNord, 21);
  // The keys are ordered South then North, so swapping them finds nothing.
  EXPECT_EQ(r.ChercheTransposition(20, 10), nullptr);
  // 70000 & 0xFFFF is 4464.
  EXPECT_EQ(r.TableTransposition()[3].CleSud, 70000 & 0xFFFF);
  // Records whose images are 11 and 21 come back in table order: rows 0 and 1, but not row 2,
  // whose images are 99.
  const auto memes = r.MemeImage(11, 21);
  ASSERT_EQ(memes.size(), 2u);
  EXPECT_EQ(memes[0].CleSud, 10);
  EXPECT_EQ(memes[1].CleSud, 12);

  // The index is 1-based, and 0 means no record has that key.
  EXPECT_EQ(r.IndexPosition((6u << 14) + 12288u), 1);
  EXPECT_EQ(r.IndexPosition(42), 2);
  EXPECT_EQ(r.IndexPosition(43), 0);
  const auto& mots = r.Position(1).mots;
  // The size is fixed at 5002 whatever n is: the key sits at 0, the count at 5001, and 5 × 1000
  // entry slots lie between.
  ASSERT_EQ(mots.size(), 5002u);
  EXPECT_EQ(mots[0], (6 << 14) + 12288);
  EXPECT_EQ(mots[5001], 2);
  // Entry t of column k sits at 1000 (k - 1) + t.
  const int attendus[][3] = {{1, 1}, {1001, 2}, {2001, 3}, {3001, 4}, {4001, 5}, {2, 6}, {1002, 7}, {4002, 10}, {3, 0}};
  for (const auto& e : attendus) {
    SCOPED_TRACE(e[0]);
    EXPECT_EQ(mots[size_t(e[0])], e[1]);
  }
  EXPECT_EQ(r.Position(2).mots[5001], 0);
}

TEST(References, EmptyTablesFindNothingAndLeaveTheHoldingAlone) {
  const TReferences& vides = References();
  EXPECT_TRUE(vides.TableTransposition().empty());
  EXPECT_TRUE(vides.TablePositions().empty());
  EXPECT_EQ(vides.ChercheTransposition(0, 0), nullptr);
  EXPECT_EQ(vides.IndexPosition(0), 0);
  EXPECT_TRUE(vides.MemeImage(0, 0).empty());

  TDemande d;
  d.north = "AK";
  d.south = "32";
  Analyse a;
  TTapis tapis;
  Dispose(d, tapis, a);
  ASSERT_EQ(PreparationPosition(a, tapis), IssuePreparation::Prete);
  // Index 0 means no position record was taken. The Liste rows still hold the holding as given,
  // 1-based: North A K as 1, 2 and South 3 2 as 12, 13.
  EXPECT_EQ(a.table.IndexRessource, 0);
  EXPECT_EQ(a.table.Liste[3][1], 1);
  EXPECT_EQ(a.table.Liste[3][2], 2);
  EXPECT_EQ(a.table.Liste[1][1], 12);
  EXPECT_EQ(a.table.Liste[1][2], 13);
}

// North A K / South 3 2 is already canonical; the table sends it to North A K / South 6 5.
TEST(References, PreparationReplacesTheHoldingByItsImageAndFindsItsRecord) {
  // The one transposition record maps South's mask to image and keeps North. The position key is
  // North's mask shifted left 14, plus the image mask, so the record gets index 1.
  const uint16_t sud = Masque({12, 13}), nord = Masque({1, 2}), image = Masque({9, 10});
  const TReferences r(Blob({{sud, image, nord, nord}}, 0), 0,
                      Blob({{(uint32_t(nord) << 14) + image, 1, 1, 2, 3, 4, 5}}, 0), 0);
  struct Cas {
    const char* quoi;
    const char* ouest;
    bool remplacee;
  };
  const Cas cas[] = {{"no constraint", "", true}, {"a card known in West", "Q", false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    TDemande d;
    d.north = "AK";
    d.south = "32";
    d.west = c.ouest;
    Analyse a;
    a.references = &r;
    TTapis tapis;
    Dispose(d, tapis, a);
    ASSERT_EQ(PreparationPosition(a, tapis), IssuePreparation::Prete);
    EXPECT_EQ(a.table.IndexRessource, c.remplacee ? 1 : 0);
    EXPECT_EQ(a.table.Liste[1][1], c.remplacee ? 9 : 12);
    EXPECT_EQ(a.table.Liste[1][2], c.remplacee ? 10 : 13);
    // The opponents hold the cards the image leaves free.
    bool libre3 = false;
    // Row 6 lists NbCartesListe[6] opponents' cards. Card 12 is there only when South's 3 was
    // replaced by the image.
    for (int i = 1; i <= a.table.NbCartesListe[6]; ++i) libre3 = libre3 || a.table.Liste[6][i] == 12;
    EXPECT_EQ(libre3, c.remplacee);
  }
}

} // namespace
} // namespace vortanel
