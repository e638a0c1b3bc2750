#include "core/hasard.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <numeric>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace vortanel {
namespace {

// The draws must not depend on the standard library: pinned values, and under GCC's
// library the very numbers its distribution and shuffle give (the desktop figures).
TEST(Hasard, TiragesFixesParLaGraine) {
  std::mt19937 g(1);
  std::vector<uint32_t> v;
  for (int k = 0; k < 8; ++k) v.push_back(Tirage(g, 10));
  EXPECT_EQ(v, (std::vector<uint32_t>{4, 9, 7, 9, 0, 1, 3, 9}));
}

TEST(Hasard, TirageDansLIntervalle) {
  std::mt19937 g(7);
  std::array<int, 7> vus{};
  for (int k = 0; k < 2000; ++k) {
    const uint32_t x = Tirage(g, 7);
    ASSERT_LT(x, 7u);
    ++vus[x];
  }
  for (int n : vus) EXPECT_GT(n, 200);
  EXPECT_EQ(Tirage(g, 1), 0u);
}

#ifdef __GLIBCXX__
TEST(Hasard, CommeLaBibliothequeDeGcc) {
  for (uint32_t graine : {1u, 1211u, 99u}) {
    SCOPED_TRACE(graine);
    std::mt19937 a(graine), b(graine);
    for (int n : {1, 2, 3, 10, 13, 1000, 65537}) {
      SCOPED_TRACE(n);
      for (int k = 0; k < 50; ++k)
        ASSERT_EQ(int(Tirage(a, uint32_t(n))), std::uniform_int_distribution<int>(0, n - 1)(b));
    }
    for (int taille : {1, 2, 5, 12, 13}) {
      SCOPED_TRACE(taille);
      std::vector<int> x(static_cast<size_t>(taille)), y;
      std::iota(x.begin(), x.end(), 1);
      y = x;
      Battre(x, a);
      std::shuffle(y.begin(), y.end(), b);
      ASSERT_EQ(x, y);
    }
  }
}
#endif

TEST(Hasard, BattreGardeLesCartes) {
  std::mt19937 g(3);
  std::vector<int> v(13);
  std::iota(v.begin(), v.end(), 1);
  std::vector<int> w = v;
  Battre(w, g);
  EXPECT_NE(w, v);
  std::sort(w.begin(), w.end());
  EXPECT_EQ(w, v);
}

// A deal gives each card to one place only, and never more cards than the suit has.
TEST(Hasard, DonneAleatoireDonneChaqueCarteUneFois) {
  std::mt19937 g(5);
  const TDonneAleatoire d = DonneAleatoire(g, 4, 3, 6);
  EXPECT_EQ(std::popcount(d.nord), 4);
  EXPECT_EQ(std::popcount(d.sud), 3);
  EXPECT_EQ(std::popcount(d.flanc), 6);
  EXPECT_EQ(d.nord | d.sud | d.flanc | d.reste, 0x3FFEu); // cards 1..13
  EXPECT_EQ(d.nord & d.sud, 0u);
  struct Cas {
    int nN, nS, nO;
  };
  for (const Cas c : {Cas{7, 5, 3}, Cas{-1, 2, 2}, Cas{13, 0, 1}})
    EXPECT_THROW(DonneAleatoire(g, c.nN, c.nS, c.nO), std::invalid_argument) << c.nN << " " << c.nS << " " << c.nO;
}

} // namespace
} // namespace vortanel
