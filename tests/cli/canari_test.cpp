// The bench canary holds still: a change that moves the node count or the signature
// fails here until the expectation below is updated on purpose, with the reason in
// the commit.
#include <gtest/gtest.h>

#include <string>

#include "command/canari.hpp"

namespace vortanel {
namespace {

TEST(Canari, NodesAndSignatureAreTheExpectedOnes) {
  const std::string sortie = Canari();
  const auto debut = sortie.rfind('\n', sortie.size() - 2);
  const std::string derniere = sortie.substr(debut == std::string::npos ? 0 : debut + 1);
  EXPECT_EQ(derniere, "148 layouts  1342237 nodes  signature 263cfe6495b6e2cf\n");
}

} // namespace
} // namespace vortanel
