#include "cli/mondes.hpp"

#include <gtest/gtest.h>

#include "core/preparation.hpp"
#include "core/saisie.hpp"
#include "worlds/mondes.hpp"

namespace vortanel {
namespace {

// North A J T 9 8 7 / South 6 5 4 3 2: the opponents hold K Q, which merge when split.
TEST(MondesCli, TouchingHonoursInBothFormats) {
  struct Cas {
    const char* affichage;
    const char* lang;
    const char* ouestPartage; // West's card in the merged 1-1 world
  };
  const Cas cas[] = {{"simplified", "en", "K"}, {"normal", "en", "K"}, {"simplified", "fr", "R"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.affichage << " " << c.lang);
    TDemande d;
    d.north = "AJT987";
    d.south = "65432";
    d.display = c.affichage;
    d.lang = c.lang;
    Analyse a;
    TTapis tapis;
    Dispose(d, tapis, a);
    ASSERT_EQ(PreparationPosition(a, tapis), IssuePreparation::Prete);
    FaitLesMondes(a);
    const nlohmann::json j = MondesJson(a);
    ASSERT_EQ(j.size(), 3u);
    const std::string kq = std::string(c.lang) == "fr" ? "RD" : "KQ";
    const std::string kk = std::string(c.lang) == "fr" ? "RR" : "KK";
    const std::string paire = std::string(c.affichage) == "normal" ? kq : kk;
    EXPECT_EQ(j[0]["west"], "");
    EXPECT_EQ(j[0]["east"], paire);
    EXPECT_EQ(j[1]["west"], c.ouestPartage);
    EXPECT_EQ(j[1]["multiplicity"], 2);
    EXPECT_NEAR(j[1]["probability"].get<double>(), 0.52, 1e-6);
    EXPECT_EQ(j[2]["west"], paire);
    EXPECT_EQ(j[2]["east"], "");
  }
}

TEST(MondesCli, OneLinePerWorld) {
  TDemande d;
  d.north = "AQT987";
  d.south = "65432";
  Analyse a;
  TTapis tapis;
  Dispose(d, tapis, a);
  ASSERT_EQ(PreparationPosition(a, tapis), IssuePreparation::Prete);
  FaitLesMondes(a);
  EXPECT_EQ(MondesTexte(a),
            "    1    - KJ    .24000  x1\n"
            "    2   K - J    .26000  x1\n"
            "    3   J - K    .26000  x1\n"
            "    4   KJ -     .24000  x1\n");
}

} // namespace
} // namespace vortanel
