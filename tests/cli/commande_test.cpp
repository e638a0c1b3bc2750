// vortanel-cli's analyse and batch commands, through the functions main() calls.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "command/commande.hpp"
#include "core/saisie.hpp"
#include "engine/analyseur.hpp"
#include "report/memo.hpp"
#include "tests/disposition.hpp"

namespace vortanel {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// An answer without its times, which differ from run to run.
json SansTemps(json j) {
  j.erase("elapsed_ms");
  j.erase("cpu_ms");
  return j;
}

TEST(AnalyseCli, RandomExpectationIsTheMeanOfTheStrategiesWhateverTheSeed) {
  double premiere = -1;
  for (uint32_t graine = 1; graine <= 5; ++graine) {
    SCOPED_TRACE(graine);
    TDemande d = Donne("AQT98", "5432");
    d.seed = graine;
    const json j = AnalyseJson(d);
    double somme = 0;
    for (const json& s : j["strategies"]) somme += s["expectation"].get<double>();
    const double aleatoire = j["random_expectation"].get<double>();
    EXPECT_NEAR(aleatoire, somme / double(j["strategies"].size()), 1e-5);
    if (premiere < 0) premiere = aleatoire;
    EXPECT_EQ(aleatoire, premiere);
  }
}

TEST(AnalyseCli, NoNorthSouthCardAsksForThemInsteadOfAnAnswer) {
  TDemande d = Donne("", "", "text");
  d.west = "K";
  const TReponse r = ExecuteAnalyse(d);
  EXPECT_EQ(r.statut, 0);
  EXPECT_EQ(r.sortie, "Lay out North's and South's cards first.\n");
}

TEST(AnalyseCli, JsonOfAnAnalysis) {
  // A Q 10 opposite three small: 2 tricks unless both honours are wrong, 3 when West
  // holds both (the double finesse).
  const json j = AnalyseJson(Donne("AQ10", "432"));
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
  EXPECT_LE(j["random_expectation"].get<double>(), 2.0 + 1e-9); // a mean of the expectations
  EXPECT_GE(j["pt_count"].get<int>(), 1);
  EXPECT_GT(j["nodes"].get<int>(), 0);
  EXPECT_TRUE(j.contains("elapsed_ms"));
  EXPECT_TRUE(j.contains("cpu_ms"));
}

// The times of an answer cover the whole analysis: here they hold the proof that runs
// after the search, and a batch line gives them too.
TEST(AnalyseCli, TimesCoverTheWholeAnalysis) {
  const json j = AnalyseJson(Donne("JT83", "K6"));
  ASSERT_TRUE(j.contains("proof")) << "the layout no longer cuts its sets";
  EXPECT_GT(j["cpu_ms"].get<double>(), 0.0);
  EXPECT_GE(j["elapsed_ms"].get<double>(), 1000.0 * j["proof"]["seconds"].get<double>());
  std::istringstream in(R"({"north": "JT83", "south": "K6", "contract": "3NT"})"
                        "\n{\"north\": \"AZ\"}\n");
  std::ostringstream out;
  ExecuteLot(in, out, 1);
  std::istringstream lignes(out.str());
  std::string l;
  ASSERT_TRUE(std::getline(lignes, l));
  const json ligne = json::parse(l);
  ASSERT_TRUE(ligne.contains("contract"));
  EXPECT_GT(ligne["cpu_ms"].get<double>(), 0.0);
  EXPECT_GE(ligne["elapsed_ms"].get<double>(), 1000.0 * ligne["proof"]["seconds"].get<double>());
  ASSERT_TRUE(std::getline(lignes, l));
  EXPECT_FALSE(json::parse(l).contains("cpu_ms")); // an error line has no analysis to time
}

// Whether the best figures are proven. A search that never set lines aside is exact; one
// that did and whose proof ran out of budget says so in the JSON, per goal and for the
// expectation, and its report ends with the warning and the figures given as "at least".
TEST(AnalyseCli, ExactOrFlagged) {
  const json exacte = AnalyseJson(Donne("AQ10", "432"));
  EXPECT_EQ(exacte["exact"], true);
  EXPECT_EQ(exacte["cuts"], 0);
  EXPECT_FALSE(exacte.contains("proof"));
  for (const json& g : exacte["goals"]) EXPECT_EQ(g["exact"], true);
  EXPECT_EQ(exacte["maximal_expectation_exact"], true);

  TDemande d = Donne("KJ753", "9");
  d.proofSeconds = 1e-6;
  const json j = AnalyseJson(d);
  EXPECT_EQ(j["exact"], false);
  EXPECT_GT(j["cuts"].get<int>(), 0);
  EXPECT_EQ(j["proof"]["budget_exceeded"], true);
  EXPECT_EQ(j["maximal_expectation_exact"], false);
  bool nonProuve = false;
  for (const json& g : j["goals"]) nonProuve = nonProuve || !g["exact"].get<bool>();
  EXPECT_TRUE(nonProuve);

  d.format = "text";
  const TReponse texte = ExecuteAnalyse(d);
  EXPECT_NE(texte.sortie.find("Approximate: some lines were set aside"), std::string::npos) << texte.sortie;
  EXPECT_NE(texte.sortie.find("  Maximal expectation : at least "), std::string::npos) << texte.sortie;
  EXPECT_EQ(Donne("AQ10", "432", "text").format, "text");
  EXPECT_EQ(ExecuteAnalyse(Donne("AQ10", "432", "text")).sortie.find("Approximate"), std::string::npos);
}

// Trick counts, goals and expectations shown to the user carry the sure tricks. North
// A K Q J 4 3 2 opposite the 5: the 3 and the 2 are set aside (2 sure tricks), and the
// seventh trick fails only on a 5-0 split (0.0196 each way).
TEST(AnalyseCli, SureTricksSetAsideAreCounted) {
  const json j = AnalyseJson(Donne("AKQJ432", "5"));
  ASSERT_EQ(j["outcome"], "analysed");
  EXPECT_EQ(j["extra_tricks"], 2);
  EXPECT_EQ(j["tricks_played"], 5);
  for (const json& s : j["strategies"])
    for (const json& n : s["tricks"]) {
      EXPECT_GE(n.get<int>(), 6);
      EXPECT_LE(n.get<int>(), 7);
    }
  ASSERT_EQ(j["goals"].size(), 5u);
  EXPECT_EQ(j["goals"][0]["tricks"], 3);
  EXPECT_EQ(j["goals"][4]["tricks"], 7);
  EXPECT_NEAR(j["goals"][4]["best_probability"].get<double>(), 0.9609, 1e-4);
  EXPECT_NEAR(j["maximal_expectation"].get<double>(), 6.9609, 1e-4);
}

TEST(AnalyseCli, TextIsTheReport) {
  TDemande d = Donne("KJ9", "A1032", "text");
  const TReponse r = ExecuteAnalyse(d);
  ASSERT_EQ(r.statut, 0) << r.erreur;
  Analyse a;
  ASSERT_EQ(AnalyseDonne(d, a), IssueAnalyse::Analysee);
  std::string attendu;
  for (const std::string& l : EcritRapport(a)) attendu += l + "\n";
  EXPECT_EQ(r.sortie, attendu);
}

TEST(AnalyseCli, AllStrategiesKeepAtLeastTheUsefulOnes) {
  TDemande d = Donne("AQ10", "432");
  const json utiles = AnalyseJson(d);
  d.strategies = "all";
  const json toutes = AnalyseJson(d);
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

// The outcomes the analyse command can give, with the window's message in both languages.
TEST(AnalyseCli, OutcomesAndMessages) {
  struct Cas {
    const char* quoi;
    TDemande d;
    const char* outcome;
    int sure; // -1: no "sure_tricks"
    const char* anglais;
    const char* francais;
  };
  const Cas cas[] = {
      {"one card each", Donne("K", "A"), "sure_tricks", 1, " You will always win 1 trick",
       " Vous ferez toujours 1 levée"},
      {"all thirteen with North-South", Donne("AKQJT98", "765432"), "sure_tricks", 7, " You will always win 7 tricks",
       " Vous ferez toujours 7 levées"},
      {"the opponents' cards all discarded", Avec(Donne("AKQJ", "T9"), [](TDemande& d) { d.discardsEast = "8765432"; }),
       "sure_tricks", 4, " You will always win 4 tricks", " Vous ferez toujours 4 levées"},
      {"two small cards", Donne("3", "2"), "no_trick", 0, " You will always win 0 trick",
       " Vous ferez toujours 0 levée"},
      {"no card can win", Donne("32", "4"), "no_trick", -1, "This position provides no trick",
       "Cette position ne fournit aucune levée"},
      {"West even but holds exactly three",
       Avec(Donne("AKQJT98", "765"),
            [](TDemande& d) {
              d.west = "432";
              d.westParity = "even";
            }),
       "no_solution", -1, "Request with no solution", "Requête sans solution"},
      {"seven cards with a limited entry", Avec(Donne("AKQ5432", "6"), [](TDemande& d) { d.entriesNorth = 1; }),
       "limit_refused", -1, "Entries can only be limited for a hand of at most six cards",
       "Les remontées ne peuvent être limitées que pour une main de six cartes au plus"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    for (const char* langue : {"en", "fr"}) {
      TDemande d = c.d;
      d.lang = langue;
      const json j = AnalyseJson(d);
      EXPECT_EQ(j["outcome"], c.outcome);
      EXPECT_EQ(j["message"], std::string(langue) == "en" ? c.anglais : c.francais);
      if (c.sure >= 0) EXPECT_EQ(j["sure_tricks"], c.sure);
      else EXPECT_FALSE(j.contains("sure_tricks"));
      d.format = "text";
      const TReponse r = ExecuteAnalyse(d);
      EXPECT_EQ(r.statut, 0);
      EXPECT_EQ(r.sortie, j["message"].get<std::string>() + "\n");
      EXPECT_EQ(r.erreur, "");
    }
  }

  // The longer South is turned; the cards shown are those entered, North the longer hand.
  const json j = AnalyseJson(Donne("K3", "AQ2"));
  EXPECT_EQ(j["outcome"], "analysed");
  EXPECT_EQ(j["north"], "AQ2");
  EXPECT_EQ(j["south"], "K3");
  EXPECT_EQ(j["tricks_played"], 3);
  EXPECT_EQ(j["extra_tricks"], 0);
  EXPECT_FALSE(j.contains("message"));
}

// Layouts whose figures were worked out by hand or by an exact search kept apart from
// the program: the chance of the best line for each goal, sure tricks included.
TEST(AnalyseCli, FiguresOfLayoutsCheckedIndependently) {
  struct Cas {
    const char* quoi;
    TDemande d;
    int enPlus;
    std::vector<std::pair<int, double>> chances; // goal, best chance
  };
  const Cas cas[] = {
      // Two of North's small cards are sure once the five outstanding cards are out; the
      // seventh trick fails only on a 5-0 split.
      {"A K Q J 4 3 2 opposite the 5", Donne("AKQJ432", "5"), 2, {{3, 1.0}, {6, 1.0}, {7, 0.96087}}},
      // East, the longer, holds 3, 4 or 5 of the five cards: the fourth round wins only on 3.
      {"A K Q 2 opposite 6 5 4 3, East longer",
       Avec(Donne("AKQ2", "6543"), [](TDemande& d) { d.longOpp = "east"; }),
       0,
       {{3, 1.0}, {4, 0.67826}}},
      // Without an entry North's last two cards are stranded when the J and the T both win.
      {"A K Q 4 3 2 opposite 6 5, North without entries",
       Avec(Donne("AKQ432", "65"), [](TDemande& d) { d.entriesNorth = 0; }),
       0,
       {{3, 1.0}, {4, 0.96087}, {6, 0.67826}}},
      // The limit stays on the entered 5 4 3: every lead comes from A Q, the singleton King drops.
      {"A Q opposite 5 4 3, South without entries",
       Avec(Donne("AQ", "543"), [](TDemande& d) { d.entriesSouth = 0; }),
       0,
       {{1, 1.0}, {2, 0.0036}}},
      // J T 9 fill three of West's places: the King is his with odds 10 in 23.
      {"A Q opposite 3 2, West holds J T 9",
       Avec(Donne("AQ", "32"), [](TDemande& d) { d.west = "JT9"; }),
       0,
       {{1, 1.0}, {2, 10.0 / 23.0}}},
      {"the same with West even",
       Avec(Donne("AQ", "32"),
            [](TDemande& d) {
              d.west = "JT9";
              d.westParity = "even";
            }),
       0,
       {{2, 0.4366}}},
      // K Q J are the three top cards in play.
      {"K Q J opposite 3 2, West discarded the Ace",
       Avec(Donne("KQJ", "32"), [](TDemande& d) { d.discardsWest = "A"; }),
       0,
       {{3, 1.0}}},
      // West stronger holds when he has the Queen: the request has a solution.
      {"A 3 2 opposite 5 4, the King discarded, West stronger",
       Avec(Donne("A32", "54"),
            [](TDemande& d) {
              d.discardsSouth = "K";
              d.strongOpp = "west";
            }),
       0,
       {{1, 1.0}}},
      {"A opposite K, West one place and stronger",
       Avec(Donne("A", "K"),
            [](TDemande& d) {
              d.westOther = 12;
              d.strongOpp = "west";
            }),
       0,
       {{1, 1.0}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    const json j = AnalyseJson(c.d);
    ASSERT_EQ(j["outcome"], "analysed") << j.dump();
    EXPECT_EQ(j["extra_tricks"], c.enPlus);
    for (const auto& [but, chance] : c.chances) {
      SCOPED_TRACE(but);
      bool vu = false;
      for (const json& g : j["goals"]) {
        if (g["tricks"] != but) continue;
        vu = true;
        EXPECT_NEAR(g["best_probability"].get<double>(), chance, 1e-4);
      }
      EXPECT_TRUE(vu) << j["goals"].dump();
    }
  }

  // The Ace out of play: the King is the highest card, one trick without a search.
  const json j = AnalyseJson(Avec(Donne("K", "2"), [](TDemande& d) { d.discardsSouth = "A"; }));
  EXPECT_EQ(j["outcome"], "sure_tricks");
  EXPECT_EQ(j["sure_tricks"], 1);
}

// vortanel-cli itself: exit status, standard output and standard error. The program is
// looked for beside this test program's folder, where the build puts it.
class ProgrammeCli : public ::testing::Test {
protected:
  struct Sortie {
    int statut;
    std::string out, err;
  };
  static fs::path Programme() {
    const fs::path test = fs::read_symlink("/proc/self/exe");
    return test.parent_path().parent_path() / "cli" / "vortanel-cli";
  }
  void SetUp() override {
    if (!fs::exists(Programme())) GTEST_SKIP() << "vortanel-cli not built";
    dossier = fs::temp_directory_path() / ("vortanel-programme-" + std::to_string(::getpid()));
    fs::create_directories(dossier);
  }
  void TearDown() override { fs::remove_all(dossier); }
  static std::string Lit(const fs::path& f) {
    std::ifstream in(f, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  static std::string Cite(const std::string& s) {
    std::string r = "'";
    for (char c : s) r += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return r + "'";
  }
  // `sortie`: where standard output goes instead of a file read back; `travail`: the
  // working folder.
  Sortie Lance(const std::vector<std::string>& arguments, const std::string& entree = "",
               const std::string& sortie = "", const fs::path& travail = {}) {
    std::ofstream(dossier / "in") << entree;
    std::string commande = travail.empty() ? "" : "cd " + Cite(travail.string()) + " && ";
    commande += Cite(Programme().string());
    for (const std::string& a : arguments) commande += " " + Cite(a);
    commande += " <" + Cite((dossier / "in").string()) + " >" +
                Cite(sortie.empty() ? (dossier / "out").string() : sortie) + " 2>" + Cite((dossier / "err").string());
    if (!sortie.empty()) std::ofstream(dossier / "out"); // emptied: nothing is read back from it
    const int brut = std::system(commande.c_str());
    return {WIFEXITED(brut) ? WEXITSTATUS(brut) : -1, Lit(dossier / "out"), Lit(dossier / "err")};
  }
  fs::path dossier;
};

TEST_F(ProgrammeCli, BadInputExitsTwoWithOneLineNamingTheProblem) {
  struct Cas {
    std::vector<std::string> arguments;
    const char* attendu; // part of the line on standard error
  };
  const Cas cas[] = {
      {{"analyse", "--north", "AZ"}, "unknown card 'Z' in north"},
      {{"analyse", "--north", "AK", "--west", "K"}, "card K given twice: north and west"},
      {{"analyse", "--west", "A", "--west-other", "13"}, "a player would hold more than 13 cards"},
      {{"analyse", "--north", "AKQJT98765432", "--east-unknown", "1"}, "the suit more than 13"},
      {{"analyse", "--west-unknown", "14"}, "--west-unknown must be 0 to 13, not 14"},
      {{"analyse", "--east-other", "many"}, "--east-other"},
      {{"analyse", "--entries-south", "6"}, "--entries-south must be 0 to 5, not 6"},
      {{"analyse", "--long", "north"}, "--long must be west|east, not 'north'"},
      {{"analyse", "--format", "xml"}, "--format must be text|json, not 'xml'"},
      {{"analyse", "--proof-seconds", "0"}, "--proof-seconds must be above 0"},
      {{"analyse", "--proof-memory", "0"}, "--proof-memory must be at least 1 MiB"},
      {{"analyse", "--north", "A", "--colour", "red"}, "--colour"},
      {{"analyse", "--north"}, "--north"},
      {{"analyze"}, "unknown command 'analyze'"},
      {{}, "subcommand"},
      {{"batch", "--jobs", "0"}, "--jobs must be at least 1"},
      {{"batch", "/nonexistent/layouts"}, "cannot read /nonexistent/layouts"},
      {{"batch", "/"}, "/ is a folder"},
      {{"analyse", "--north", "é"}, "unknown card 'é' in north"},
      {{"analyse", "--north", "A\xff"}, "unknown card '\\xFF' in north"},
      {{"--foo"}, "unknown option '--foo'"},
      {{"analyse", "--north", "AKQ", "--entries-south", "1", "--entries-north", "1"}, "cannot both be given"},
      {{"analyse", "--west-parity=", "--north", "A"}, "--west-parity needs a value"},
      {{"analyse", "--layout", "/nonexistent/layout.json"}, "cannot read /nonexistent/layout.json"},
      {{"analyse", "--north", "A", "--time-limit", "0"}, "--time-limit"},
  };
  for (const Cas& c : cas) {
    std::string ligne;
    for (const std::string& a : c.arguments) ligne += a + " ";
    SCOPED_TRACE(ligne);
    const Sortie s = Lance(c.arguments);
    EXPECT_EQ(s.statut, 2);
    EXPECT_EQ(s.out, "");
    ASSERT_FALSE(s.err.empty());
    EXPECT_EQ(s.err.find('\n'), s.err.size() - 1) << s.err; // one line
    EXPECT_NE(s.err.find(c.attendu), std::string::npos) << s.err;
  }
}

TEST_F(ProgrammeCli, AnsweredPositionsExitZero) {
  Sortie s = Lance({"analyse", "--north", "A", "--south", "K"});
  EXPECT_EQ(s.statut, 0);
  EXPECT_EQ(s.out, " You will always win 1 trick\n");
  EXPECT_EQ(s.err, "");
  s = Lance({"analyse", "--north", "AQ2", "--south", "K3", "--format", "json"});
  EXPECT_EQ(s.statut, 0);
  const json j = json::parse(s.out);
  EXPECT_EQ(j["north"], "AQ2");
  EXPECT_EQ(j["tricks_played"], 3);
  s = Lance({"analyse", "--north", "AKQJT98", "--south", "765", "--west", "432", "--west-parity", "even"});
  EXPECT_EQ(s.statut, 0);
  EXPECT_EQ(s.out, "Request with no solution\n");
}

// The same lines give the same results in the same order whatever the number of jobs.
TEST_F(ProgrammeCli, BatchKeepsTheOrderWithAnyNumberOfJobs) {
  std::string entree;
  const char* const lignes[] = {R"({"north": "AQ10", "south": "432"})",
                                R"({"north": "AZ"})",
                                R"({"north": "A", "south": "K", "lang": "fr"})",
                                "not json",
                                R"({"north": "KJ9", "south": "A1032", "seed": 7})",
                                R"({"north": "AK", "west_unknown": 99})",
                                R"({"north": "AKQ2", "south": "6543", "long": "east"})"};
  for (const char* l : lignes) entree += std::string(l) + "\n";
  std::vector<std::string> sorties;
  for (const char* taches : {"1", "3"}) {
    const Sortie s = Lance({"batch", "--jobs", taches}, entree);
    EXPECT_EQ(s.statut, 0);
    EXPECT_EQ(s.err, "");
    std::istringstream in(s.out);
    std::vector<json> r;
    for (std::string l; std::getline(in, l);) r.push_back(json::parse(l));
    ASSERT_EQ(r.size(), std::size(lignes));
    EXPECT_EQ(r[1]["error"], "unknown card 'Z' in north");
    EXPECT_TRUE(r[3].contains("error"));
    EXPECT_EQ(r[5]["error"], "--west-unknown must be 0 to 13, not 99");
    EXPECT_EQ(r[2]["message"], " Vous ferez toujours 1 levée");
    EXPECT_EQ(r[6]["outcome"], "analysed");
    std::string tout;
    for (const json& x : r) tout += SansTemps(x).dump() + "\n";
    sorties.push_back(tout);
  }
  EXPECT_EQ(sorties[0], sorties[1]);
}

// A number the request cannot hold is refused, not wrapped into a valid one.
TEST(LotCli, NumbersOutOfRangeAreRefused) {
  struct Cas {
    json ligne;
    const char* erreur;
  };
  const Cas cas[] = {
      {{{"north", "AK"}, {"west_unknown", 4294967297LL}}, "\"west_unknown\" is out of range: 4294967297"},
      {{{"north", "AK"}, {"entries_north", -4294967295LL}}, "\"entries_north\" is out of range: -4294967295"},
      {{{"north", "A"}, {"south", "K"}, {"seed", -1}}, "\"seed\" is out of range: -1"},
      {{{"north", "A"}, {"seed", 4294967296LL}}, "\"seed\" is out of range: 4294967296"},
      {{{"north", "AK"}, {"west_unknown", 1.5}}, "\"west_unknown\" must be a whole number"},
      {{{"north", "AK"}, {"west_unknown", 14}}, "--west-unknown must be 0 to 13, not 14"},
  };
  std::string entree;
  for (const Cas& c : cas) entree += c.ligne.dump() + "\n";
  std::istringstream in(entree);
  std::ostringstream out;
  ExecuteLot(in, out, 2);
  std::istringstream lignes(out.str());
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.ligne.dump());
    std::string l;
    ASSERT_TRUE(std::getline(lignes, l));
    EXPECT_EQ(json::parse(l), (json{{"error", c.erreur}}));
  }
  // The largest seed is a seed like any other.
  EXPECT_EQ(DemandeDepuisJson({{"seed", 4294967295LL}}).seed, 4294967295u);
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
    const json seul = AnalyseJson(DemandeDepuisJson({{"north", mains[k]}, {"south", "32"}, {"lang", "en"}}));
    EXPECT_EQ(SansTemps(r[i]), SansTemps(seul));
    ++k;
  }
}

// One JSON value per line of a batch's output.
std::vector<json> Lignes(const std::string& sortie) {
  std::istringstream in(sortie);
  std::vector<json> r;
  for (std::string l; std::getline(in, l);) r.push_back(json::parse(l));
  return r;
}

// Input that counts the lines handed out, a line at a time, and output that notes that
// count when the first result is written: how far the workers ran ahead of the writer.
class EntreeComptee : public std::streambuf {
public:
  explicit EntreeComptee(std::vector<std::string> lignes) : lignes_(std::move(lignes)) {}
  std::atomic<int> livrees{0};

protected:
  int_type underflow() override {
    const int n = livrees.load();
    if (n == int(lignes_.size())) return traits_type::eof();
    std::string& l = lignes_[size_t(n)];
    setg(l.data(), l.data(), l.data() + l.size());
    livrees.store(n + 1);
    return traits_type::to_int_type(l[0]);
  }

private:
  std::vector<std::string> lignes_;
};

class SortieNotee : public std::stringbuf {
public:
  explicit SortieNotee(const EntreeComptee& entree) : entree_(entree) {}
  int lueesAuPremierResultat = -1;

protected:
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    if (lueesAuPremierResultat < 0) lueesAuPremierResultat = entree_.livrees.load();
    return std::stringbuf::xsputn(s, n);
  }

private:
  const EntreeComptee& entree_;
};

// A line that costs next to nothing and whose answer tells its number: a refused number of
// cards for West on odd lines, a sure trick on even ones.
std::string LigneTriviale(int k) {
  if (k % 2 == 0)
    return R"({"north": "A", "south": "K"})"
           "\n";
  return json{{"north", "A"}, {"west_unknown", 14 + k}}.dump() + "\n";
}

void VerifieTriviale(const json& r, int k) {
  if (k % 2 == 0) EXPECT_EQ(r["sure_tricks"], 1) << k;
  else EXPECT_EQ(r["error"], "--west-unknown must be 0 to 13, not " + std::to_string(14 + k)) << k;
}

TEST(LotCli, ASlowFirstLineKeepsTheWorkersNearTheWriter) {
  for (const int taches : {1, 2, 3}) {
    SCOPED_TRACE(taches);
    std::vector<std::string> lignes = {R"({"north": "JT83", "south": "K6"})"
                                       "\n"};
    for (int k = 0; k < 40; ++k) lignes.push_back(LigneTriviale(k));
    EntreeComptee lu(lignes);
    std::istream in(&lu);
    SortieNotee note(lu);
    std::ostream out(&note);
    EXPECT_EQ(ExecuteLot(in, out, taches), 0);
    // At most twice as many lines begun as there are jobs.
    EXPECT_GE(note.lueesAuPremierResultat, 1);
    EXPECT_LE(note.lueesAuPremierResultat, 2 * taches);
    const std::vector<json> r = Lignes(note.str());
    ASSERT_EQ(r.size(), lignes.size());
    EXPECT_EQ(r[0]["outcome"], "analysed");
    for (int k = 0; k < 40; ++k) VerifieTriviale(r[size_t(k) + 1], k);
  }
}

TEST(LotCli, ALongBatchStreamsThrough) {
  constexpr int n = 5000;
  std::string entree;
  for (int k = 0; k < n; ++k) entree += LigneTriviale(k) + (k % 1000 == 0 ? "\n  \n" : "");
  std::istringstream in(entree);
  std::ostringstream out;
  EXPECT_EQ(ExecuteLot(in, out, 2), 0);
  const std::vector<json> r = Lignes(out.str());
  ASSERT_EQ(r.size(), size_t(n));
  for (int k = 0; k < n && !HasFailure(); ++k) VerifieTriviale(r[size_t(k)], k);
}

// The heaviest layout known: seconds and gigabytes when it runs to its end.
const std::vector<std::string> Lourde = {"--south",         "KJ974", "--west-unknown", "2",  "--west-other", "2",
                                         "--entries-south", "4",     "--strategies",   "all"};

std::vector<std::string> Plus(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(ProgrammeCli, FaultsThatLostWorkAreAnswered) {
  // A batch line that is not UTF-8 is one error line; the good lines are kept.
  Sortie s = Lance({"batch", "--jobs", "1", "-"},
                   "{\"north\": \"AQ10\", \"south\": \"432\"}\n{\"north\": \"\xff\"}\n{\"north\": \"\xc3\xa9\"}\n");
  EXPECT_EQ(s.statut, 0);
  EXPECT_EQ(s.err, "");
  const std::vector<json> r = Lignes(s.out);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0]["outcome"], "analysed");
  EXPECT_EQ(r[1], (json{{"error", "not a JSON object: error at byte 12"}}));
  EXPECT_EQ(r[2], (json{{"error", "unknown card '\xc3\xa9' in north"}}));

  // "--south=" is a void South, not the next option's value.
  s = Lance({"analyse", "--south=", "--north", "AQ2", "--format", "json"});
  EXPECT_EQ(s.statut, 0) << s.err;
  EXPECT_EQ(json::parse(s.out)["north"], "AQ2");
  EXPECT_EQ(json::parse(s.out)["south"], "");

  // Output that cannot be written is a failure, said on standard error.
  for (const auto& arguments : {std::vector<std::string>{"analyse", "--north", "AQ10", "--south", "432"},
                                std::vector<std::string>{"batch", "-"}, std::vector<std::string>{"bench"}}) {
    SCOPED_TRACE(arguments[0]);
    s = Lance(arguments, "{\"north\": \"AQ10\"}\n", "/dev/full");
    EXPECT_EQ(s.statut, 1);
    EXPECT_EQ(s.err, "vortanel-cli: cannot write to standard output\n");
  }

  // A working folder whose name is not UTF-8: the saved path is still written as JSON.
  const fs::path bizarre = dossier / "\xff\xfe";
  fs::create_directories(bizarre / "Donnes");
  s = Lance({"analyse", "--north", "AQ10", "--south", "432", "--save", "--format", "json"}, "", "", bizarre);
  EXPECT_EQ(s.statut, 0) << s.err;
  EXPECT_FALSE(fs::is_empty(bizarre / "Donnes"));
  ASSERT_NO_THROW(json::parse(s.out));
  EXPECT_TRUE(json::parse(s.out).contains("saved"));
}

TEST_F(ProgrammeCli, TheTimeLimitStopsALineAndSaysSo) {
  Sortie s = Lance(Plus({"analyse", "--format", "json", "--time-limit", "0.2"}, Lourde));
  EXPECT_EQ(s.statut, 1);
  EXPECT_EQ(json::parse(s.out),
            (json{{"outcome", "stopped"}, {"message", "Analysis stopped: the time limit was reached"}}));
  EXPECT_EQ(s.err, "vortanel-cli: stopped: the time limit of 0.2 s was reached\n");

  json lourde = json::object();
  for (size_t i = 0; i < Lourde.size(); i += 2) {
    std::string cle = Lourde[i].substr(2);
    std::replace(cle.begin(), cle.end(), '-', '_');
    const bool nombre = std::isdigit(static_cast<unsigned char>(Lourde[i + 1][0])) && cle != "south";
    if (nombre) lourde[cle] = std::stoi(Lourde[i + 1]);
    else lourde[cle] = Lourde[i + 1];
  }
  s = Lance({"batch", "--jobs", "1", "--time-limit", "0.3", "-"},
            "{\"north\": \"AQ10\", \"south\": \"432\"}\n" + lourde.dump() + "\n{\"north\": \"A\", \"south\": \"K\"}\n");
  EXPECT_EQ(s.statut, 0);
  const std::vector<json> r = Lignes(s.out);
  ASSERT_EQ(r.size(), 3u);
  EXPECT_EQ(r[0]["outcome"], "analysed");
  EXPECT_EQ(r[1]["outcome"], "stopped");
  EXPECT_EQ(r[2]["outcome"], "sure_tricks");
}

// Ctrl-C: the analysis under way stops, the lines done and the stopped one are written,
// the lines never begun are not, and the status says so.
TEST_F(ProgrammeCli, CtrlCWritesTheFinishedLinesAndStops) {
  std::string entree = "{\"north\": \"AQ10\", \"south\": \"432\"}\n";
  json lourde = {{"south", "KJ974"}, {"west_unknown", 2}, {"west_other", 2}, {"entries_south", 4}};
  entree += lourde.dump() + "\n{\"north\": \"AJ2\", \"south\": \"K3\"}\n";
  std::ofstream(dossier / "in") << entree;
  const pid_t fils = fork();
  ASSERT_GE(fils, 0);
  if (fils == 0) {
    std::freopen((dossier / "in").c_str(), "r", stdin);
    std::freopen((dossier / "out").c_str(), "w", stdout);
    std::freopen((dossier / "err").c_str(), "w", stderr);
    execl(Programme().c_str(), "vortanel-cli", "batch", "--jobs", "1", "-", static_cast<char*>(nullptr));
    _exit(127);
  }
  // The first line is done long before the heavy one could be.
  for (int k = 0; k < 200 && Lit(dossier / "out").empty(); ++k) usleep(20000);
  usleep(200000);
  kill(fils, SIGINT);
  int statut = 0;
  ASSERT_EQ(waitpid(fils, &statut, 0), fils);
  ASSERT_TRUE(WIFEXITED(statut));
  EXPECT_EQ(WEXITSTATUS(statut), 130);
  const std::vector<json> r = Lignes(Lit(dossier / "out"));
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0]["outcome"], "analysed");
  EXPECT_EQ(r[1]["outcome"], "stopped");
  EXPECT_EQ(Lit(dossier / "err"), "vortanel-cli: interrupted: the lines begun were written\n");
}

TEST_F(ProgrammeCli, ALayoutFileIsAnalysedAsItsOptionsAndTheGivenOptionsWin) {
  TDemande d;
  d.north = "KJ9";
  d.south = "A32";
  d.west = "4";
  d.eastUnknown = 1;
  d.discardsNorth = "5";
  d.longOpp = "east";
  std::ofstream(dossier / "donne.json") << TexteDisposition(d);
  const std::vector<std::string> options = {"--north",        "KJ9", "--south",          "A32", "--west", "4",
                                            "--east-unknown", "1",   "--discards-north", "5",   "--long", "east"};
  auto sans = [](const std::string& s) { return SansTemps(json::parse(s)); };
  const Sortie direct = Lance(Plus({"analyse", "--format", "json"}, options));
  const Sortie fichier = Lance({"analyse", "--format", "json", "--layout", (dossier / "donne.json").string()});
  ASSERT_EQ(direct.statut, 0) << direct.err;
  ASSERT_EQ(fichier.statut, 0) << fichier.err;
  EXPECT_EQ(sans(fichier.out), sans(direct.out));
  const Sortie change =
      Lance({"analyse", "--format", "json", "--layout", (dossier / "donne.json").string(), "--south", "2"});
  ASSERT_EQ(change.statut, 0) << change.err;
  EXPECT_EQ(json::parse(change.out)["south"], "2");
  EXPECT_EQ(json::parse(change.out)["north"], "KJ9");

  std::ofstream(dossier / "abime.json") << "{\"north\": \"KJ9\", \"sou";
  const Sortie abime = Lance({"analyse", "--layout", (dossier / "abime.json").string()});
  EXPECT_EQ(abime.statut, 2);
  EXPECT_EQ(abime.out, "");
  EXPECT_NE(abime.err.find("abime.json: not a layout: not JSON"), std::string::npos) << abime.err;
}

} // namespace
} // namespace vortanel

namespace vortanel {
namespace {

// A plan node: declarer's one card or the defenders' cards that share a continuation,
// players in the order of play, in the user's own orientation.
void ParcourtPlan(const json& n, int pli, int& noeuds) {
  ++noeuds;
  static const char* const ordre[] = {"south", "west", "north", "east"};
  ASSERT_TRUE(n.is_object());
  ASSERT_TRUE(n["player"].is_string());
  ASSERT_TRUE(n["cards"].is_array());
  ASSERT_TRUE(n["children"].is_array());
  ASSERT_FALSE(n["cards"].empty());
  const std::string joueur = n["player"];
  const bool declarant = joueur == "south" || joueur == "north";
  EXPECT_EQ(declarant, pli % 2 == 1) << joueur << " at card " << pli;
  if (declarant) {
    EXPECT_EQ(n["cards"].size(), 1u);
  } else {
    EXPECT_LE(n["children"].size(), 1u);
  }
  for (const json& f : n["children"]) {
    // The next player follows this one round the table.
    const std::string suivant = f["player"];
    const auto ici = std::find(std::begin(ordre), std::end(ordre), joueur) - std::begin(ordre);
    if (pli % 4 != 0) {
      EXPECT_EQ(suivant, ordre[(ici + 1) % 4]);
    }
    ParcourtPlan(f, pli + 1, noeuds);
  }
}

TEST(AnalyseCli, StrategiesInWords) {
  struct Cas {
    const char* nord;
    const char* sud;
    const char* lang;
    const char* resume;
    const char* premier; // who leads first
  };
  const Cas cas[] = {
      {"AQ", "32", "en", "Finesse the Q", "south"},
      {"AQ", "32", "fr", "Faites l'impasse à la D", "south"},
      {"32", "AQ4", "en", "Duck a round, then finesse the Q", "north"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.nord) + " / " + c.sud + " " + c.lang);
    TDemande d = Donne(c.nord, c.sud);
    d.lang = c.lang;
    const json j = AnalyseJson(d);
    ASSERT_FALSE(j["strategies"].empty());
    const json& s = j["strategies"][0];
    EXPECT_EQ(s["summary"], c.resume);
    const std::string ligne = s["line"];
    EXPECT_NE(ligne.find('\n'), std::string::npos);
    EXPECT_EQ(s["plan"]["player"], c.premier);
    int noeuds = 0;
    ParcourtPlan(s["plan"], 1, noeuds);
    EXPECT_GT(noeuds, 4);
    // The text output lists the same words after the grid.
    d.format = "text";
    const TReponse texte = ExecuteAnalyse(d);
    EXPECT_NE(texte.sortie.find(std::string("    1   ") + c.resume + "\n"), std::string::npos);
    EXPECT_NE(texte.sortie.find(ligne.substr(0, ligne.find('\n'))), std::string::npos);
  }
  // AQ opposite 32: second hand low gets the Q, the K gets the A; the small cards that
  // the line calls "low" are all listed.
  const json plan = AnalyseJson(Donne("AQ", "32"))["strategies"][0]["plan"];
  ASSERT_EQ(plan["cards"], json::array({"2"}));
  bool petites = false, roi = false;
  for (const json& g : plan["children"]) {
    ASSERT_EQ(g["children"].size(), 1u);
    const json& reponse = g["children"][0];
    EXPECT_EQ(reponse["player"], "north");
    if (g["cards"][0] == "K") roi = reponse["cards"] == json::array({"A"});
    if (g["cards"][0] == "J") petites = reponse["cards"] == json::array({"Q"}) && g["cards"].size() >= 8;
  }
  EXPECT_TRUE(roi);
  EXPECT_TRUE(petites);
}

// The strategies and their plans are written as text beside the library's own writing:
// read back and written again by the library, the answer comes out byte for byte, in
// French as in English, with discards ("-") in the plans and with every strategy.
TEST(AnalyseCli, TheAnswerReadsBackAsWritten) {
  const TDemande cas[] = {
      Donne("AQ", "32"),
      Avec(Donne("JT83", "K6"), [](TDemande& d) { d.strategies = "all"; }),
      Avec(Donne("AT753", "Q98"), [](TDemande& d) { d.lang = "fr", d.display = "normal"; }),
      Avec(Donne("AKJ3", "-"), [](TDemande& d) { d.discardsWest = "2"; }),
      Avec(Donne("KQT9", "8765"), [](TDemande& d) { d.contract = "4S"; }),
  };
  for (const TDemande& d : cas) {
    SCOPED_TRACE(d.north + " / " + d.south);
    const TReponse r = ExecuteAnalyse(d);
    ASSERT_EQ(r.statut, 0) << r.erreur;
    const json j = json::parse(r.sortie);
    ASSERT_FALSE(j["strategies"].empty());
    ASSERT_TRUE(j["strategies"][0]["plan"].is_object());
    EXPECT_EQ(TexteJson(j) + "\n", r.sortie);
    // Handed back with the analysis and what described it, the answer is the same but for
    // its times.
    const TReponse tenue = ExecuteAnalyse(d, {}, true);
    ASSERT_EQ(tenue.statut, 0) << tenue.erreur;
    EXPECT_TRUE(tenue.analyse);
    json sansTemps[] = {j, json::parse(tenue.sortie)};
    for (json& x : sansTemps)
      for (const char* cle : {"elapsed_ms", "cpu_ms", "proof"}) x.erase(cle);
    EXPECT_EQ(sansTemps[0], sansTemps[1]);
  }
}

} // namespace
} // namespace vortanel
