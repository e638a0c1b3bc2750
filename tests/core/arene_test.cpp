#include "core/arene.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace vortanel {
namespace {

struct Element {
  int valeur = -1;
  std::shared_ptr<int> partage;
};

// Elements stay where they were made, are met in order across blocks of every size, and
// are all destroyed, by clear, by the destructor and by a move's target.
TEST(Arene, ElementsStayInPlaceAndAreMetInOrder) {
  const auto compte = std::make_shared<int>(0);
  for (const size_t n : {size_t(0), size_t(1), size_t(64), size_t(65), size_t(200000)}) {
    SCOPED_TRACE(n);
    TArene<Element> a;
    std::vector<Element*> places;
    for (size_t i = 0; i < n; ++i) {
      Element& e = a.emplace_back();
      EXPECT_EQ(e.valeur, -1);
      e.valeur = int(i);
      e.partage = compte;
      places.push_back(&e);
    }
    EXPECT_EQ(a.size(), n);
    EXPECT_EQ(a.empty(), n == 0);
    size_t i = 0;
    for (const Element& e : a) {
      ASSERT_LT(i, n);
      EXPECT_EQ(&e, places[i]);
      EXPECT_EQ(e.valeur, int(i));
      ++i;
    }
    EXPECT_EQ(i, n);
    EXPECT_EQ(compte.use_count(), long(n) + 1);

    TArene<Element> b = std::move(a);
    EXPECT_TRUE(a.empty());
    EXPECT_EQ(b.size(), n);
    TArene<Element> c;
    c.emplace_back().partage = compte;
    c = std::move(b);
    EXPECT_EQ(compte.use_count(), long(n) + 1);
    c.clear();
    EXPECT_EQ(compte.use_count(), 1);
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(c.begin(), c.end());
  }
}

} // namespace
} // namespace vortanel
