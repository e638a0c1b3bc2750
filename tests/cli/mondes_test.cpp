#include "command/mondes.hpp"

#include <gtest/gtest.h>

#include <map>

#include "command/commande.hpp"
#include "core/preparation.hpp"
#include "core/saisie.hpp"
#include "tests/disposition.hpp"
#include "worlds/mondes.hpp"

namespace vortanel {
namespace {

double Binome(int n, int k) {
  if (k < 0 || k > n) return 0.0;
  double r = 1.0;
  for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
  return r;
}

// A J 3 2 opposite K 5 4: the six missing cards split as the tables say, and the
// listed worlds carry the whole probability.
TEST(MondesCli, ListedWorldsFollowTheAPrioriSplits) {
  TDemande d;
  d.north = "AJ32";
  d.south = "K54";
  const nlohmann::json j = AnalyseJson(d);
  ASSERT_EQ(j["outcome"], "analysed");
  ASSERT_EQ(j["tricks_played"], 4);
  double somme = 0.0;
  int multiplicite = 0;
  std::map<int, double> parLongueur; // the longer opponent's length
  for (const auto& w : j["worlds"]) {
    const double p = w["probability"].get<double>();
    somme += p;
    multiplicite += w["multiplicity"].get<int>();
    // A hand shows at most four cards; of six cards only one hand can be cut.
    const size_t ouest = w["west"].get<std::string>().size(), est = w["east"].get<std::string>().size();
    const int lw = int(ouest < 4 ? ouest : 6 - est);
    parLongueur[std::max(lw, 6 - lw)] += p;
    // Each merged split weighs C(20, 13 - lw) / C(26, 13).
    EXPECT_NEAR(p, w["multiplicity"].get<int>() * Binome(20, 13 - lw) / Binome(26, 13), 1e-6) << w.dump();
  }
  EXPECT_NEAR(somme, 1.0, 1e-6);
  EXPECT_EQ(multiplicite, 64);
  const std::map<int, double> pourcents = {{3, 35.53}, {4, 48.45}, {5, 14.53}, {6, 1.49}};
  for (const auto& [longue, pourcent] : pourcents) {
    SCOPED_TRACE(longue);
    EXPECT_NEAR(100 * parLongueur[longue], pourcent, 0.005);
  }
}

// South void: every split is listed, and West and East are told apart when the layout
// does (a known card, unknown cards or few places on one side).
TEST(MondesCli, SouthVoidKeepsEverySplit) {
  struct Cas {
    const char* quoi;
    TDemande d;
    int objectif;
    double chance;
  };
  TDemande ak, aqj, akq, akj, huit;
  ak.north = "AK";
  ak.westUnknown = 11; // West holds all eleven cards
  aqj.north = "AQJ";
  aqj.westOther = 10; // three places in West: the King alone there, C(6, 2) of C(16, 3)
  akq.north = "AKQ";
  akq.west = "2";
  akj.north = "AKJ";
  akj.eastOther = 10; // the Queen alone (C(6, 4)) or with one of nine (9 C(6, 5)) in East
  huit.north = "86";
  huit.discardsSouth = "AKQJT9732"; // the opponents hold 5 4
  const Cas cas[] = {
      {"AK, eleven unknown cards in West", ak, 2, 1.0},
      {"AQJ, three places in West", aqj, 3, 15.0 / 560},
      {"AKQ, the 2 in West", akq, 3, 1.0},
      {"AKJ, three places in East", akj, 3, 69.0 / 560},
      {"86 against 5 4", huit, 2, 1.0},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    const nlohmann::json j = AnalyseJson(c.d);
    ASSERT_EQ(j["outcome"], "analysed") << j.dump();
    double somme = 0.0;
    for (const auto& w : j["worlds"]) somme += w["probability"].get<double>();
    EXPECT_NEAR(somme, 1.0, 1e-6);
    bool vu = false;
    for (const auto& g : j["goals"])
      if (g["tricks"] == c.objectif) {
        vu = true;
        EXPECT_NEAR(g["best_probability"].get<double>(), c.chance, 1e-6);
      }
    EXPECT_TRUE(vu);
  }
}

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
    ASSERT_EQ(PrepareDonne(d, a), IssuePreparation::Prete);
    FaitLesMondes(a);
    const nlohmann::json j = MondesJson(a);
    ASSERT_EQ(j.size(), 3u);
    // Touching honours keep their names in both displays: never "KK", two kings.
    const std::string paire = std::string(c.lang) == "fr" ? "RD" : "KQ";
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
  Analyse a;
  ASSERT_EQ(PrepareDonne(Demande("AQT987", "65432"), a), IssuePreparation::Prete);
  FaitLesMondes(a);
  EXPECT_EQ(MondesTexte(a), "    1    - KJ    .24000  x1\n"
                            "    2   K - J    .26000  x1\n"
                            "    3   J - K    .26000  x1\n"
                            "    4   KJ -     .24000  x1\n");
}

} // namespace
} // namespace vortanel
