// The entries of one trick: the first line that reaches a position keeps it.
#include "engine/transposition.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace vortanel {
namespace {

TEST(Transposition, EntriesAreFoundByKeyAndNeverReplaced) {
  TEntreesPli e;
  EXPECT_EQ(e.Cherche(0), nullptr);
  // Keys as the search makes them: cards in the low word, the entry state above, and
  // many of them close together, across several growths of the table.
  std::mt19937_64 hasard(17);
  std::vector<uint64_t> cles;
  for (uint64_t k = 0; k < 3000; ++k) cles.push_back(k % 3 == 0 ? k : (hasard() & 0xFFFFFFFFu) | (k % 7) << 32);
  for (size_t k = 0; k < cles.size(); ++k) {
    tabl t;
    t.NbLignes = int32_t(k);
    e.Ajoute(cles[k], t);
  }
  for (size_t k = 0; k < cles.size(); ++k) {
    const tabl* t = e.Cherche(cles[k]);
    ASSERT_NE(t, nullptr) << k;
    // A key drawn twice keeps the first entry.
    EXPECT_EQ(size_t(t->NbLignes), size_t(std::find(cles.begin(), cles.end(), cles[k]) - cles.begin())) << k;
  }
  tabl autre;
  autre.NbLignes = -1;
  e.Ajoute(cles[5], autre);
  EXPECT_EQ(e.Cherche(cles[5])->NbLignes, 5);
  EXPECT_EQ(e.Cherche(uint64_t{1} << 40), nullptr);
  EXPECT_EQ(e.Cherche(3001), nullptr);
  e.Vide();
  EXPECT_EQ(e.Taille(), 0u);
  EXPECT_EQ(e.Cherche(cles[0]), nullptr);
}

TEST(Transposition, ClearedTableForgetsEveryEntry) {
  // Cleared, a table keeps its places but none of its keys: a key stored again takes
  // its new entry, and the entries' rows are let go.
  TTableParCle<tabl> e;
  const auto lignes = std::make_shared<std::vector<uint32_t>>(3, 7u);
  for (uint64_t k = 0; k < 200; ++k) e.Ajoute(k * 0x10001, tabl{int32_t(k), lignes, nullptr});
  EXPECT_EQ(lignes.use_count(), 201);
  e.Efface();
  EXPECT_EQ(e.Taille(), 0u);
  EXPECT_EQ(lignes.use_count(), 1);
  for (uint64_t k = 0; k < 200; ++k) EXPECT_EQ(e.Cherche(k * 0x10001), nullptr) << k;
  e.Ajoute(5 * 0x10001, tabl{-5, nullptr, nullptr});
  ASSERT_NE(e.Cherche(5 * 0x10001), nullptr);
  EXPECT_EQ(e.Cherche(5 * 0x10001)->NbLignes, -5);
  EXPECT_EQ(e.Taille(), 1u);
}

} // namespace
} // namespace vortanel
