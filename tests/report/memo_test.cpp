/*
 * Builds small one-suit layouts through preparation, worlds and masks, feeds them result tables
 * made from strategies written as tricks per world, and checks the text report line by line in
 * English and French. Position holds the Analyse. Strategies must run after the constructor,
 * because it packs the masks per world into one table node and then calls the result and selection
 * steps. Further tests pin down the number formats, the column widths for many strategies, the
 * warning for unproven figures, and the report's file name. Others check SauveMemo's folder,
 * numbering, line ends and errors, in a fresh temporary folder for each test.
 */
#include "report/memo.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <sstream>
#include <unistd.h>

#include "core/preparation.hpp"
#include "core/saisie.hpp"
#include "engine/resultats.hpp"
#include "tests/donne.hpp"
#include "worlds/masques.hpp"
#include "worlds/mondes.hpp"

namespace vortanel {
namespace {

namespace fs = std::filesystem;

// A layout laid out and prepared as the analyse command does, its worlds packed, and
// result tables computed from strategies given as tricks per world.
struct Position {
  Analyse a;

  // The entry limits are copied into the request as given, including the default -1.
  Position(const char* north, const char* south, const char* lang = "en", int entriesSouth = -1,
           int entriesNorth = -1) {
    TDemande d = Demande(north, south, lang);
    d.entriesSouth = entriesSouth;
    d.entriesNorth = entriesNorth;
    EXPECT_EQ(PrepareDonne(d, a), IssuePreparation::Prete);
    // Worlds and then masks are built only after preparation has filled the table.
    FaitLesMondes(a);
    FaitLesMasques(a);
  }

  // Each strategy gives its tricks (without LeveesEnPlus) in world w.
  void Strategies(const std::vector<std::function<int(int w)>>& strategies) {
    TTableCouleur& t = a.table;
    // One row of NbMots words per strategy, all rows placed end to end in a single vector that the
    // root node shares.
    auto lignes = std::make_shared<std::vector<uint32_t>>();
    for (const auto& levees : strategies) {
      // Each row starts with every bit set, and each world ANDs the mask for its trick count into
      // word w / MondesParMot, the word that holds that world.
      std::vector<uint32_t> ligne(size_t(t.NbMots), 0xFFFFFFFFu);
      for (int w = 0; w < t.NbMondes; ++w) ligne[w / t.MondesParMot] &= MasqueLevees(t, levees(w), w);
      lignes->insert(lignes->end(), ligne.begin(), ligne.end());
    }
    // The root carries the number of strategies and their packed rows; results are computed from
    // it first, and then strategies are selected.
    nodeTF* racine = a.NouveauNoeudTF(100, 0, 0);
    racine->NbLignes = static_cast<int>(strategies.size());
    racine->Lignes = lignes;
    ResultatsStrategies(a, racine);
    SelectionneStrategies(a);
  }

  // West's length in world w is the number of set bits in its hand mask, so three bits mean three
  // cards.
  int LongueurOuest(int w) const { return __builtin_popcount(uint32_t(a.table.MainsMondeRetenu[Ouest][w])); }
};

// North AKQJ432 opposite the 5 against T9876: the preparation sets the 3 and the 2 aside
// as sure tricks (LeveesEnPlus 2) and drawing trumps makes five more on a 3-2 split.
Position AKQJ432Contre5(const char* lang) {
  Position p("AKQJ432", "5", lang);
  EXPECT_EQ(p.a.table.LeveesEnPlus, 2);
  // Five tricks when West holds 2 or 3 of the five missing cards, otherwise four. With the 2 set
  // aside, the report shows 7 on the 3-2 rows and 6 on the others.
  p.Strategies({[&p](int w) { return p.LongueurOuest(w) == 2 || p.LongueurOuest(w) == 3 ? 5 : 4; }});
  return p;
}

TEST(Memo, EnglishReportCountsTheTricksSetAside) {
  const Position p = AKQJ432Contre5("en");
  const std::string tirets(50, '-');
  // Six worlds whose counts 1, 5, 10, 10, 5, 1 add up to 32, the 2^5 ways to split five cards.
  // Goal 7 comes to about .678, the two 3-2 rows of .3391 added together.
  const std::vector<std::string> attendu = {
      "",
      "",
      "",
      "",
      "",
      "   Hands SN : 5-AKQJ432",
      tirets,
      "    N°     Worlds    Number   Proba     tricks / Strategies",
      "                                             1",
      "",
      "    1      - xxxxx     1    .0196            6",
      "    2    x - xxxx      5    .1413            6",
      "    3    xx - xxx     10    .3391            7",
      "    4    xxx - xx     10    .3391            7",
      "    5    xxxx - x      5    .1413            6",
      "    6    xxxxx -       1    .0196            6",
      "",
      tirets,
      "  Totaux              32    1",
      "",
      "  Goal       3 tricks                         1     ",
      "  Goal       4 tricks                         1     ",
      "  Goal       5 tricks                         1     ",
      "  Goal       6 tricks                         1     ",
      "  Goal       7 tricks                         .6783 ",
      tirets,
  };
  EXPECT_EQ(EcritMemo(p.a), attendu);
}

TEST(Memo, FrenchReport) {
  // The same layout in French; the hands are written with the letters the test expects in French.
  Position p = AKQJ432Contre5("fr");
  const std::vector<std::string> l = EcritMemo(p.a);
  ASSERT_EQ(l.size(), 26u);
  EXPECT_EQ(l[5], "   Mains SN : 5-ARDV432");
  EXPECT_EQ(l[7], "    N°     Mondes    Nombre   Proba     levées / stratégies");
  EXPECT_EQ(l[10], "    1      - xxxxx     1    .0196            6"); // the small cards, alike
  EXPECT_EQ(l[18], "  Totaux              32    1");
  // Widths count bytes: "levées" takes seven.
  EXPECT_EQ(l[20], "  Objectif   3 levées                        1     ");
  EXPECT_EQ(l[24].substr(0, 22), "  Objectif   7 levées");
  EXPECT_EQ(l[24].substr(46), ".6783 ");

  // With the canonical display off, each world shows the user's own cards.
  p.a.AffichageCanonique = false;
  // The user's own cards, the ten written 10: the longer line pushes the columns on.
  EXPECT_EQ(EcritMemo(p.a)[11], "    2    10 - 9876      5    .1413           6");
}

TEST(Memo, OneTrickGoalAndAWorldWithEastVoid) {
  // North AQ, South 32: the goals are 1 and 2 tricks; in the last world East is void.
  Position p("AQ", "32", "en");
  // A world gives 2 tricks when West's mask has bit 2 set, and 1 otherwise.
  p.Strategies({[&p](int w) { return p.a.table.MainsMondeRetenu[Ouest][w] & (1 << 2) ? 2 : 1; }});
  const std::vector<std::string> l = EcritMemo(p.a);
  const int W = p.a.table.NbMondes;
  ASSERT_EQ(l.size(), size_t(17 + W));
  EXPECT_EQ(l[10].substr(0, 9 + 7), "    1      - KJ ");
  EXPECT_EQ(l[9 + W].substr(9, 8), "KJ -    ");
  // A goal of one trick is written in the singular and padded to the same width.
  EXPECT_EQ(l[14 + W].substr(0, 22), "  Goal       1 trick  ");
  EXPECT_EQ(l[15 + W].substr(0, 22), "  Goal       2 tricks ");
  EXPECT_EQ(l[15 + W].substr(46), ".5000 ");
}

TEST(Memo, HandsAreShownAsEnteredNotAsAnalysed) {
  // The canonical reduction analyses North AKQ32 opposite J54; the report names the
  // hands the user laid out.
  Position p("AKJ32", "Q54", "en");
  // A single strategy that takes four tricks in every world; only the hands line is checked.
  p.Strategies({[](int) { return 4; }});
  EXPECT_EQ(p.a.table.Position[2][3], 3); // the Q works in North
  EXPECT_EQ(EcritMemo(p.a)[5], "   Hands SN : Q54-AKJ32");
}

// LignesContraintes returns the request's constraint lines, which come after the hands line. No
// constraints give no lines. The entry limits set in the last two cases add no line here.
TEST(Memo, TheHeadNamesTheKnownCardsAndTheConstraints) {
  struct Cas {
    const char* lang;
    std::function<void(TDemande&)> regle;
    std::vector<std::string> lignes; // after "Hands SN"
  };
  const Cas cas[] = {
      {"en", [](TDemande&) {}, {}},
      {"en",
       [](TDemande& d) {
         d.west = "K";
         d.westUnknown = 2;
         d.eastOther = 1;
         d.discardsSouth = "2";
       },
       {"   West : K, 2 of unknown rank", "   East : 1 of other suits", "   Discards South : 2"}},
      {"en",
       [](TDemande& d) {
         d.westParity = "even";
         d.longOpp = "west";
         d.strongOpp = "east";
         d.entriesNorth = 1;
       },
       {"   West parity : even", "   Long opponent : West", "   Strong opponent : East"}},
      {"fr",
       [](TDemande& d) {
         d.east = "D";
         d.westParity = "odd";
         d.entriesSouth = 2;
       },
       {"   Est : D", "   Parité Ouest : impaire"}},
  };
  for (const Cas& c : cas) {
    TDemande d = Demande("AJ98", "T54", c.lang);
    c.regle(d);
    Analyse a;
    // The outcome of preparation is not checked here; only the constraint lines are compared.
    PrepareDonne(d, a);
    EXPECT_EQ(LignesContraintes(a), c.lignes);
  }
}

// The entry limit is named on the hand the user gave it to, even when the table was
// turned for the analysis, and the report says what an entry is.
TEST(Memo, NamesTheEntryLimitOfTheHandAsEntered) {
  struct Cas {
    const char *north, *south, *lang;
    int entriesSouth, entriesNorth;
    const char* ligne;
  };
  const Cas cas[] = {
      {"64", "KQ3", "en", 0, -1, "   Entries to South = 0"},
      {"AKQ4", "65", "en", -1, 1, "   Entries to North = 1"},
      {"AKQ4", "65", "fr", 1, -1, "  Remontées Sud  =  1"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.ligne);
    Position p(c.north, c.south, c.lang, c.entriesSouth, c.entriesNorth);
    p.Strategies({[](int) { return 1; }});
    const auto l = EcritMemo(p.a);
    ASSERT_GT(l.size(), 7u);
    EXPECT_EQ(l[6], c.ligne);
    EXPECT_EQ(l[7], "  " + TextesDe(p.a.langue).messages.RemonteeDefinition);
  }
}

// The longer hand comes first and equal lengths put South first, so "AK"/"32" and "32"/"AK" give
// the same name. French names use the letters the cases show, including X for the ten.
TEST(Memo, FileNamePutsTheLongerHandFirst) {
  struct Cas {
    const char* north;
    const char* south;
    const char* lang;
    const char* nom;
  };
  const Cas cas[] = {
      {"AKJ32", "Q54", "en", "AKJ32-Q54"},
      {"AKJ32", "Q54", "fr", "ARV32-D54"},
      {"K3", "AQ2", "en", "AQ2-K3"}, // turned: AQ2 is North now
      {"AK", "32", "en", "32-AK"},   // equal lengths: South first
      {"32", "AK", "en", "32-AK"},   // turned, so the same
      {"T98765", "AKQJ", "fr", "X98765-ARDV"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const Position p(c.north, c.south, c.lang);
    EXPECT_EQ(NomDeFichierDonne(p.a), c.nom);
  }
}

// FormateProba writes 1 as "1"; a fraction gets four decimals, no leading zero and rounding, so
// 0.00049 gives .0005 and 0.00004 gives .0000. -0.2 gives dashes, -0.4 gives stars, and -0.3 and
// 1.5 give blanks, each padded to the width. EntierADroite right-aligns and does not cut a number
// wider than the width. AjusteTexteMonde pads a world's text as shown and leaves text already at
// full width unchanged.
TEST(Memo, NumberFormats) {
  struct Cas {
    double x;
    int largeur;
    const char* texte;
  };
  const Cas cas[] = {
      {1.0, 5, "1    "},     {0.5, 5, ".5000"},     {0.0012, 5, ".0012"}, {0.00004, 5, ".0000"},
      {0.0345, 6, ".0345 "}, {0.00049, 5, ".0005"}, {0.0, 6, ".0000 "},   {-0.2, 5, " ----"},
      {-0.2, 7, " ----- "},  {-0.4, 6, " **** "},   {-0.3, 5, "     "},   {1.5, 5, "     "},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    EXPECT_EQ(FormateProba(c.x, c.largeur), c.texte);
  }
  EXPECT_EQ(EntierADroite(7, 5), "    7");
  EXPECT_EQ(EntierADroite(123456, 3), "123456");
  EXPECT_EQ(AjusteTexteMonde(" - KJ", 8), "  - KJ  ");
  EXPECT_EQ(AjusteTexteMonde("KJ - ", 8), "KJ -    ");
  EXPECT_EQ(AjusteTexteMonde("K - JT", 6), "K - JT");
}

TEST(Memo, TwentyStrategiesGiveTwentyColumns) {
  Position p = AKQJ432Contre5("en");
  TTableCouleur& t = p.a.table;
  t.NbStrategies = 20;
  // Fills 21 entries with strategy 1's value, so every index up to 20 holds a value.
  for (auto& l : t.LeveesStrategies.Levees) l.assign(21, l[1]);
  for (auto& l : t.Probas.ProbaAuMoins) l.assign(21, l[1]);
  const std::vector<std::string> l = EcritMemo(p.a);
  ASSERT_EQ(l.size(), 26u);
  // Rules are 44 + 6 per strategy, so 44 + 20 × 6 = 164. The header and world rows come to 40 +
  // 120 = 160, and goal rows to 46 + 120 = 166, with strategy 20's column starting at 46 + 19 × 6.
  EXPECT_EQ(l[6], std::string(164, '-'));
  EXPECT_EQ(l[8].size(), 160u);
  EXPECT_EQ(l[8].substr(148), "    19    20");
  for (int i = 10; i <= 15; ++i) EXPECT_EQ(l[i].size(), 160u) << i;
  for (int i = 20; i <= 24; ++i) EXPECT_EQ(l[i].size(), 166u) << i;
  EXPECT_EQ(l[24].substr(46 + 19 * 6), ".6783 ");
  EXPECT_EQ(l[25], l[6]);
}

// A search that set lines aside and a proof that stopped at its budget: the report ends
// with the warning and each figure left unproven, with the sure tricks counted.
TEST(Memo, UnprovenFiguresEndTheReport) {
  struct Cas {
    const char* langue;
    std::vector<std::string> fin;
  };
  const Cas cas[] = {
      {"en",
       {"Approximate: some lines were set aside and the proof ran out of time or memory; the best figures shown are "
        "reached by the lines shown, a better line may exist.",
        "  2 tricks : at least .5000", "  Maximal expectation : at least 1.5000"}},
      {"fr",
       {"Approximatif : des lignes ont été écartées et la preuve a manqué de temps ou de mémoire ; les meilleurs "
        "chiffres affichés sont atteints par les maniements affichés, une meilleure ligne peut exister.",
        "  2 levées : au moins .5000", "  Espérance maximale : au moins 1.5000"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.langue);
    // A Q opposite two small: the finesse, 1 trick always and 2 half the time.
    Position p("AQ", "32", c.langue);
    p.Strategies({[&](int w) { return p.a.table.MainsMondeRetenu[Ouest][w] & (1 << 2) ? 2 : 1; }});
    // Before the flags are set, the report ends with the rule for one strategy, 44 + 6 dashes.
    EXPECT_EQ(EcritMemo(p.a).back(), std::string(44 + 6, '-'));
    // Lines set aside together with a proof that was tried and went over budget add the warning
    // and the unproven figures. The expectation 1.5000 is the sure trick plus the second trick
    // half of the time.
    p.a.NbReductions = 3;
    p.a.Preuve.Tentee = p.a.Preuve.BudgetDepasse = true;
    p.a.Preuve.ObjectifProuve = {0, 1, 0};
    const std::vector<std::string> l = EcritMemo(p.a);
    ASSERT_GE(l.size(), c.fin.size());
    EXPECT_EQ(std::vector<std::string>(l.end() - ptrdiff_t(c.fin.size()), l.end()), c.fin);
  }
}

// An Analyse with no result gives an empty report.
TEST(Memo, NoReportWithoutAResult) { EXPECT_TRUE(EcritMemo(Analyse{}).empty()); }

class Sauvegarde : public ::testing::Test {
protected:
  fs::path base;
  // The folder is named after the process and the test, so runs and tests do not share it, and it
  // is emptied before the test starts.
  void SetUp() override {
    base = fs::temp_directory_path() / ("vortanel_memo_" + std::to_string(::getpid()) + "_" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(base);
    fs::create_directories(base);
  }
  void TearDown() override {
    std::error_code ec;
    // Owner permissions are restored first so that a folder made read-only can be deleted. Errors
    // are collected in ec instead of thrown.
    fs::permissions(base, fs::perms::owner_all, ec);
    fs::remove_all(base, ec);
  }
  static std::string Lis(const fs::path& f) {
    // Read in binary so that CR LF line ends stay visible.
    std::ifstream in(f, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  std::vector<fs::path> Fichiers() const {
    std::vector<fs::path> v;
    // Walks the folder tree and returns only files; folders do not count.
    for (const auto& e : fs::recursive_directory_iterator(base))
      if (!e.is_directory()) v.push_back(e.path());
    return v;
  }
};

TEST_F(Sauvegarde, CreatesTheFolderAndEndsLinesWithCrLf) {
  const Position p = AKQJ432Contre5("en");
  const std::vector<std::string> lignes = EcritMemo(p.a);
  fs::path ecrit;
  // Creates base/Donnes as needed and names the file after NomDeFichierDonne plus ".txt". Each
  // line ends with CR LF, success returns an empty string, and the absolute path is written back
  // through the pointer. No other file is left behind.
  ASSERT_EQ(SauveMemo(p.a, lignes, base, true, &ecrit), "");
  std::string attendu;
  for (const auto& l : lignes) attendu += l + "\r\n";
  EXPECT_EQ(ecrit, fs::absolute(base / "Donnes" / "AKQJ432-5.txt"));
  EXPECT_EQ(Lis(ecrit), attendu);
  EXPECT_EQ(Fichiers(), (std::vector<fs::path>{base / "Donnes" / "AKQJ432-5.txt"}));
  EXPECT_EQ(MessageSauvegarde(p.a, ecrit), "File saved as " + ecrit.string());
}

TEST_F(Sauvegarde, ASecondReportOfTheSameHandsKeepsTheFirst) {
  const Position p = AKQJ432Contre5("en");
  const std::vector<std::string> lignes = EcritMemo(p.a);
  const fs::path dossier = base / "Donnes";
  std::vector<fs::path> ecrits(3);
  // A name already taken is never overwritten: the second save gets "_2" and the third "_3".
  ASSERT_EQ(SauveMemo(p.a, {"first", "report"}, base, true, &ecrits[0]), "");
  ASSERT_EQ(SauveMemo(p.a, lignes, base, true, &ecrits[1]), "");
  ASSERT_EQ(SauveMemo(p.a, lignes, base, true, &ecrits[2]), "");
  EXPECT_EQ(ecrits,
            (std::vector<fs::path>{fs::absolute(dossier / "AKQJ432-5.txt"), fs::absolute(dossier / "AKQJ432-5_2.txt"),
                                   fs::absolute(dossier / "AKQJ432-5_3.txt")}));
  EXPECT_EQ(Lis(dossier / "AKQJ432-5.txt"), "first\r\nreport\r\n");
  EXPECT_EQ(Lis(dossier / "AKQJ432-5_2.txt"), Lis(dossier / "AKQJ432-5_3.txt"));
}

TEST_F(Sauvegarde, FrenchConfirmation) {
  const Position p = AKQJ432Contre5("fr");
  EXPECT_EQ(MessageSauvegarde(p.a, "/home/joueur/Donnes/ARDV432-5.txt"),
            "/home/joueur/Donnes/ARDV432-5.txt sauvegardé");
}

TEST_F(Sauvegarde, AFolderThatCannotHoldTheFileGivesAnErrorAndNoFile) {
  const Position p = AKQJ432Contre5("en");
  const std::vector<std::string> lignes = EcritMemo(p.a);
  struct Cas {
    const char* nom;
    std::function<void()> prepare;
    const char* reste; // the one file the failure leaves, if any
  };
  const Cas cas[] = {
      {"Donnes is a file", [&] { std::ofstream(base / "Donnes") << "x"; }, "Donnes"},
      {"the report's draft name is a folder",
       [&] { fs::create_directories(base / "Donnes" / "AKQJ432-5.txt.partiel"); }, nullptr},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Each case starts from an empty base folder.
    fs::remove_all(base);
    fs::create_directories(base);
    c.prepare();
    // The error text must say "Cannot save". A file named Donnes blocks the folder and is the only
    // thing left. A folder occupying the draft's name leaves only folders, which Fichiers does not
    // count.
    const std::string erreur = SauveMemo(p.a, lignes, base);
    EXPECT_NE(erreur.find("Cannot save"), std::string::npos) << erreur;
    std::vector<fs::path> reste;
    if (c.reste) reste.push_back(base / c.reste);
    EXPECT_EQ(Fichiers(), reste);
  }
}

TEST_F(Sauvegarde, AReadOnlyFolderGivesAnError) {
  const Position p = AKQJ432Contre5("fr");
  fs::create_directories(base / "Donnes");
  fs::permissions(base / "Donnes", fs::perms::owner_read | fs::perms::owner_exec);
  // Skips the test when a write still succeeds, because then the permissions do not stop this
  // user.
  if (std::ofstream(base / "Donnes" / "essai")) GTEST_SKIP() << "the permissions do not bind this user";
  const std::string erreur = SauveMemo(p.a, EcritMemo(p.a), base);
  // The report is in French, so the error is expected in French too, and no file may be written.
  EXPECT_NE(erreur.find("Impossible d'enregistrer"), std::string::npos) << erreur;
  EXPECT_TRUE(Fichiers().empty());
}

} // namespace
} // namespace vortanel
