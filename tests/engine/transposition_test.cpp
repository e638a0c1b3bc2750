// The entries of one trick: the first line that reaches a position keeps it.
#include "engine/transposition.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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
    t.LeveesNS = int32_t(k);
    e.Ajoute(cles[k], t);
  }
  for (size_t k = 0; k < cles.size(); ++k) {
    const tabl* t = e.Cherche(cles[k]);
    ASSERT_NE(t, nullptr) << k;
    // A key drawn twice keeps the first entry.
    EXPECT_EQ(size_t(t->LeveesNS), size_t(std::find(cles.begin(), cles.end(), cles[k]) - cles.begin())) << k;
  }
  tabl autre;
  autre.LeveesNS = -1;
  e.Ajoute(cles[5], autre);
  EXPECT_EQ(e.Cherche(cles[5])->LeveesNS, 5);
  EXPECT_EQ(e.Cherche(uint64_t{1} << 40), nullptr);
  EXPECT_EQ(e.Cherche(3001), nullptr);
  e.Vide();
  EXPECT_EQ(e.Taille(), 0u);
  EXPECT_EQ(e.Cherche(cles[0]), nullptr);
}

} // namespace
} // namespace vortanel
