// vortanel-cli's analyse and batch commands, through the functions main() calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <unistd.h>

#include "cli/commande.hpp"
#include "core/saisie.hpp"
#include "engine/analyseur.hpp"
#include "report/memo.hpp"

namespace vortanel {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

TDemande Donne(const std::string& nord, const std::string& sud, const std::string& format = "json") {
  TDemande d;
  d.north = nord;
  d.south = sud;
  d.format = format;
  d.lang = "en";
  return d;
}

json Json(const TDemande& d) {
  const TReponse r = ExecuteAnalyse(d);
  EXPECT_EQ(r.statut, 0) << r.erreur;
  return json::parse(r.sortie);
}

TEST(AnalyseCli, JsonOfAnAnalysis) {
  // A Q 10 opposite three small: 2 tricks unless both honours are wrong, 3 when West
  // holds both (the double finesse).
  const json j = Json(Donne("AQ10", "432"));
  EXPECT_EQ(j["outcome"], "analysed");
  EXPECT_EQ(j["extra_tricks"], 0);
  EXPECT_EQ(j["tricks_played"], 3);
  const size_t mondes = j["worlds"].size();
  ASSERT_GT(mondes, 0u);
  ASSERT_FALSE(j["strategies"].empty());
  int numero = 0;
  for (const json& s : j["strategies"]) {
    EXPECT_EQ(s["number"], ++numero);
    EXPECT_EQ(s["tricks"].size(), mondes);
  }
  ASSERT_EQ(j["goals"].size(), 3u);
  const double attendu[] = {1.0, 0.76, 0.24};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k + 1);
    EXPECT_EQ(j["goals"][size_t(k)]["tricks"], k + 1);
    EXPECT_NEAR(j["goals"][size_t(k)]["best_probability"].get<double>(), attendu[k], 1e-4);
    EXPECT_FALSE(j["goals"][size_t(k)]["best_strategies"].empty());
  }
  EXPECT_NEAR(j["maximal_expectation"].get<double>(), 2.0, 1e-4);
  EXPECT_LT(j["random_expectation"].get<double>(), 2.0);
  EXPECT_GE(j["pt_count"].get<int>(), 1);
  EXPECT_GT(j["nodes"].get<int>(), 0);
  EXPECT_TRUE(j.contains("elapsed_ms"));
}

// Trick counts, goals and expectations shown to the user carry the sure tricks.
TEST(AnalyseCli, SureTricksSetAsideAreCounted) {
  const json j = Json(Donne("AKQ32", "J4"));
  if (j["outcome"] != "analysed") GTEST_SKIP() << j.dump();
  const int e = j["extra_tricks"];
  for (const json& s : j["strategies"])
    for (const json& n : s["tricks"]) EXPECT_GE(n.get<int>(), e);
  EXPECT_GT(j["goals"][0]["tricks"].get<int>(), e);
}

TEST(AnalyseCli, TextIsTheReport) {
  TDemande d = Donne("KJ9", "A1032", "text");
  const TReponse r = ExecuteAnalyse(d);
  ASSERT_EQ(r.statut, 0) << r.erreur;
  Analyse a;
  TTapis tapis;
  Dispose(d, tapis, a);
  ASSERT_EQ(AnalyseCommande(a, tapis), IssueAnalyse::Analysee);
  std::string attendu;
  for (const std::string& l : EcritMemo(a)) attendu += l + "\n";
  EXPECT_EQ(r.sortie, attendu);
}

TEST(AnalyseCli, AllStrategiesKeepAtLeastTheUsefulOnes) {
  TDemande d = Donne("AQ10", "432");
  const json utiles = Json(d);
  d.strategies = "all";
  const json toutes = Json(d);
  EXPECT_GT(toutes["strategies"].size(), utiles["strategies"].size());
  for (size_t k = 0; k < utiles["goals"].size(); ++k)
    EXPECT_EQ(utiles["goals"][k]["best_probability"], toutes["goals"][k]["best_probability"]);
}

class SauvegardeCli : public ::testing::Test {
protected:
  fs::path dossier, avant;
  void SetUp() override {
    avant = fs::current_path();
    dossier = fs::temp_directory_path() / ("vortanel-cli-" + std::to_string(::getpid()));
    fs::remove_all(dossier);
    fs::create_directories(dossier);
    fs::current_path(dossier);
  }
  void TearDown() override {
    fs::current_path(avant);
    fs::remove_all(dossier);
  }
};

TEST_F(SauvegardeCli, WritesTheReportWithCrLf) {
  fs::create_directory(dossier / "Donnes");
  TDemande d = Donne("AKJ32", "Q54", "text");
  d.saveRequested = true;
  const TReponse r = ExecuteAnalyse(d);
  ASSERT_EQ(r.statut, 0) << r.erreur;
  const fs::path fichier = dossier / "Donnes" / "AKJ32-Q54.txt";
  ASSERT_TRUE(fs::exists(fichier));
  EXPECT_NE(r.sortie.find(fichier.string()), std::string::npos);
  std::ifstream f(fichier, std::ios::binary);
  const std::string contenu((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::string attendu, rapport = r.sortie.substr(0, r.sortie.rfind("Report saved as"));
  for (char c : rapport) attendu += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(contenu, attendu);
}

TEST_F(SauvegardeCli, AMissingFolderFails) {
  TDemande d = Donne("AKJ32", "Q54", "text");
  d.saveRequested = true;
  const TReponse r = ExecuteAnalyse(d);
  EXPECT_EQ(r.statut, 1);
  EXPECT_NE(r.erreur.find("Donnes"), std::string::npos);
  EXPECT_FALSE(fs::exists(dossier / "Donnes"));
}

TEST(LotCli, ResultsInInputOrderWithErrorLines) {
  std::string entree;
  const char* const mains[] = {"AQ10", "AKJ10", "KJ9", "AQ", "A54", "KQ10"};
  for (int k = 0; k < 6; ++k) {
    entree += json{{"north", mains[k]}, {"south", "32"}, {"lang", "en"}}.dump() + "\n";
    if (k == 2) entree += "{\"north\": 5}\n\nnot json\n";
  }
  std::istringstream in(entree);
  std::ostringstream out;
  ExecuteLot(in, out, 3);
  std::istringstream lignes(out.str());
  std::vector<json> r;
  for (std::string l; std::getline(lignes, l);) r.push_back(json::parse(l));
  ASSERT_EQ(r.size(), 8u);
  EXPECT_TRUE(r[3].contains("error"));
  EXPECT_TRUE(r[4].contains("error"));
  int k = 0;
  for (size_t i = 0; i < r.size(); ++i) {
    if (i == 3 || i == 4) continue;
    SCOPED_TRACE(mains[k]);
    const json seul = Json(DemandeDepuisJson({{"north", mains[k]}, {"south", "32"}, {"lang", "en"}}));
    json a = r[i], b = seul;
    a.erase("elapsed_ms");
    b.erase("elapsed_ms");
    EXPECT_EQ(a, b);
    ++k;
  }
}

} // namespace
} // namespace vortanel
