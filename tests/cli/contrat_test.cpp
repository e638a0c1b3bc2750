// The --contract option: the contract text, the lines of the text output and the JSON.
#include "command/contrat.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "command/commande.hpp"

#include "core/saisie.hpp"
#include "scoring/marque.hpp"
#include "tests/scoring/analyses.hpp"

namespace vortanel {
namespace {

// Each case gives the level and the strain code the parser returns: clubs 1, diamonds 2, hearts 3,
// spades 4, no trump 5. Blanks and lower case are accepted, so " 2 d" reads as 2 diamonds. The
// same letter maps differently by language: "6C" is clubs in English and "5C" is hearts in French.
TEST(LitContrat, NiveauEtCouleurSelonLaLangue) {
  struct Cas {
    const char* texte;
    Langue langue;
    int niveau, couleur;
  };
  const Cas cas[] = {
      {"3NT", Langue::Anglais, 3, 5},  {"4S", Langue::Anglais, 4, 4},   {"6C", Langue::Anglais, 6, 1},
      {" 2 d", Langue::Anglais, 2, 2}, {"7h", Langue::Anglais, 7, 3},   {"3SA", Langue::Francais, 3, 5},
      {"4P", Langue::Francais, 4, 4},  {"6T", Langue::Francais, 6, 1},  {"2K", Langue::Francais, 2, 2},
      {"5C", Langue::Francais, 5, 3},  {"1sa", Langue::Francais, 1, 5},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    const TContratSaisi s = LitContrat(c.texte, c.langue);
    EXPECT_EQ(s.niveau, c.niveau);
    EXPECT_EQ(s.couleur, c.couleur);
  }
  // Every rejected text throws ErreurDemande: a level outside 1 to 7, a strain letter from the
  // other language, a missing level or strain, an unknown letter, or a two-digit level.
  const std::pair<const char*, Langue> mauvais[] = {
      {"8NT", Langue::Anglais}, {"0C", Langue::Anglais}, {"3SA", Langue::Anglais}, {"3NT", Langue::Francais},
      {"NT", Langue::Anglais},  {"", Langue::Anglais},   {"3X", Langue::Anglais},  {"33NT", Langue::Anglais},
      {"3", Langue::Francais},  {"4P", Langue::Anglais}};
  for (const auto& [texte, langue] : mauvais) EXPECT_THROW(LitContrat(texte, langue), ErreurDemande) << texte;
}

// AQ10 opposite 432 yields a header line and then 18 rows, which is six conditions times the
// possible goals. A lone " " line follows them and opens the print-out area.
TEST(LignesContrat, RangeesPuisBlocsDeLEnsemble) {
  auto a = Analyser("AQ10", "432");
  const std::vector<std::string> l = LignesContrat(*a, "3NT");
  // This check comes first so that indexing up to l[19] below stays in range.
  ASSERT_GE(l.size(), 19u);
  EXPECT_TRUE(l[0].starts_with("  Set of all contracts 3 NT  ")) << l[0];
  EXPECT_TRUE(l[0].ends_with("Mark"));
  for (int r = 1; r <= 18; ++r) {
    SCOPED_TRACE(l[size_t(r)]);
    EXPECT_TRUE(l[size_t(r)].starts_with("  IMP  3 NT  "));
    EXPECT_TRUE(l[size_t(r)].ends_with("  1")); // the only strategy, best everywhere
  }
  // The cells line up: texts padded, scores right-aligned, the same marker on every row.
  for (int r = 2; r <= 18; ++r) EXPECT_EQ(l[size_t(r)].size(), l[1].size()) << l[size_t(r)];
  EXPECT_EQ(l[19], " ");
  // The print-out area holds one titled block per row, so there are exactly 18 block titles.
  EXPECT_EQ(std::count_if(l.begin(), l.end(),
                          [](const std::string& s) { return s.starts_with(" IMP - best treatment for : "); }),
            18);
  EXPECT_FALSE(l.back().empty());

  // Under French, both the header words and the strain spelling change, and the English "3NT" is
  // refused.
  auto fr = Analyser("AQ10", "432", "fr");
  const std::vector<std::string> lf = LignesContrat(*fr, "3SA");
  ASSERT_FALSE(lf.empty());
  EXPECT_TRUE(lf[0].starts_with("  Ensemble des contrats 3 SA  "));
  EXPECT_TRUE(lf[0].ends_with("Score"));
  EXPECT_THROW(LignesContrat(*fr, "3NT"), ErreurDemande);
}

// With one strategy the matrix has no column: each block of the print-out area is its
// title, " ", then the 9-space header and the 8-space ruler.
TEST(LignesContrat, UneStrategieBlocsSansColonne) {
  // The single-strategy precondition is what makes the blocks below column-free.
  auto a = Analyser("AQ10", "432");
  ASSERT_EQ(a->table.NbStrategies, 1);
  const std::vector<std::string> l = LignesContrat(*a, "3NT");
  // Header and 18 rows, then the area: its first line " ", and each block after an empty line.
  ASSERT_EQ(l.size(), 19u + 2u + 18u * 5u);
  const std::string titre = " IMP - best treatment for : ";
  const std::string titres[] = {"3 No Trump                                Goal: 1  Trick",
                                "3 No Trump   Doubled                       Goal: 1  Trick",
                                "3 No Trump   Redoubled                    Goal: 1  Trick",
                                "3 No Trump   Vulnerable                   Goal: 1  Trick",
                                "3 No Trump   Vulnerable  Doubled           Goal: 1  Trick",
                                "3 No Trump   Vulnerable  Redoubled        Goal: 1  Trick"};
  EXPECT_EQ(l[19], " ");
  EXPECT_EQ(l[20], "");
  for (size_t b = 0; b < 18; ++b) {
    SCOPED_TRACE("block " + std::to_string(b));
    // Block b spans debut to debut + 4. Block 0 starts at 21, and block 17 starts at 106 and ends
    // at 110, the last index.
    const size_t debut = 21 + 5 * b;
    EXPECT_EQ(l[debut], "");
    ASSERT_TRUE(l[debut + 1].starts_with(titre)) << l[debut + 1];
    // Only the first six titles are compared in full. They share goal 1 and cover the six
    // conditions, from plain to vulnerable redoubled.
    if (b < 6) {
      EXPECT_EQ(l[debut + 1], titre + titres[b]);
    }
    EXPECT_EQ(l[debut + 2], " ");
    EXPECT_EQ(l[debut + 3], std::string(9, ' '));
    EXPECT_EQ(l[debut + 4], std::string(8, ' '));
  }
}

// A default Analyse has no result, so both outputs are empty. The contract text is still parsed,
// which is why "9NT" throws.
TEST(LignesContrat, SansResultatRien) {
  Analyse a;
  a.langue = Langue::Anglais;
  EXPECT_TRUE(LignesContrat(a, "3NT").empty());
  EXPECT_TRUE(ContratJson(a, "3NT").empty());
  EXPECT_THROW(ContratJson(a, "9NT"), ErreurDemande);
}

// KQ1082 opposite 63 gives three strategies, so rows can carry up to three best-strategy markers.
TEST(ContratJson, UneRangeeParLigneDuContrat) {
  auto a = Analyser("KQ1082", "63");
  const TTableCouleur& t = a->table;
  ASSERT_EQ(t.NbStrategies, 3);
  const nlohmann::json j = ContratJson(*a, "2C");
  const std::vector<std::string> l = LignesContrat(*a, "2C");
  // 2C loses at most 5 tricks; KQ1082 has 5 to play, so no goal is left out.
  ASSERT_EQ(j.size(), size_t(6 * (t.MaxLevees - t.MinLevees + 1)));
  bool jaune = false;
  for (size_t r = 0; r < j.size(); ++r) {
    const nlohmann::json& o = j[r];
    SCOPED_TRACE(o.dump());
    // Rows are condition-major. With three goals, row 4 is condition 2 with goal MinLevees + 1.
    EXPECT_EQ(o["condition"].get<int>(), int(r) / (t.MaxLevees - t.MinLevees + 1) + 1);
    EXPECT_EQ(o["goal"].get<int>(), t.MinLevees + int(r) % (t.MaxLevees - t.MinLevees + 1));
    // The row shows the rounded mean score of strategy 1, then its best strategies.
    const std::string& ligne = l[r + 1];
    EXPECT_TRUE(ligne.starts_with(o["text"].get<std::string>())) << ligne;
    // The expected markers are rebuilt in a 4-character string with digit s at index s and index 0
    // left blank, then trailing blanks are trimmed. For best strategies {1, 3} this gives " 1 3".
    std::string marqueurs(4, ' ');
    for (int s : o["best_strategies"].get<std::vector<int>>()) marqueurs[size_t(s)] = char('0' + s);
    while (!marqueurs.empty() && marqueurs.back() == ' ') marqueurs.pop_back();
    EXPECT_TRUE(ligne.ends_with(FormateScoreMoyen(o["mean_score"].get<double>()) + " " + marqueurs)) << ligne;
    // At least one row must have no best strategy. Such a row ends with the score and a single
    // space.
    jaune = jaune || o["best_strategies"].empty();
    // gains is an NbStrategies-square matrix whose cells on and below the diagonal are null. Only
    // pairs i < k carry a value.
    const nlohmann::json& g = o["gains"];
    ASSERT_EQ(g.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(g[i].size(), 3u);
      for (int k = 0; k < 3; ++k) EXPECT_EQ(g[i][k].is_null(), k <= i);
    }
  }
  EXPECT_TRUE(jaune);

  // The "all" option yields 13 or more strategies, yet each gains matrix has only 12 rows of 12,
  // so the matrix is capped at 12.
  auto beaucoup = Analyser("KQ1082", "63", "en", "all");
  ASSERT_GE(beaucoup->table.NbStrategies, 13);
  const nlohmann::json jb = ContratJson(*beaucoup, "3NT");
  ASSERT_FALSE(jb.empty());
  EXPECT_EQ(jb[0]["gains"].size(), 12u);
  EXPECT_EQ(jb[0]["gains"][11].size(), 12u);
}

// The command: the option is checked before any analysis, the text output appends the
// contract's lines to the report, the JSON carries them under "contract".
TEST(ExecuteAnalyse, OptionContract) {
  // Each bad contract must fail before analysis: status 2, no output, and an error message naming
  // the option.
  struct Mauvais {
    const char* contrat;
    const char* langue;
  };
  const Mauvais mauvais[] = {{"3SA", "en"}, {"3NT", "fr"}, {"8NT", "en"}, {"4", "en"}, {"4SS", "en"}};
  for (const Mauvais& m : mauvais) {
    SCOPED_TRACE(m.contrat);
    TDemande d;
    d.north = "AQ10";
    d.south = "432";
    d.lang = m.langue;
    d.contract = m.contrat;
    const TReponse r = ExecuteAnalyse(d);
    EXPECT_EQ(r.statut, 2);
    EXPECT_TRUE(r.sortie.empty());
    EXPECT_NE(r.erreur.find("--contract"), std::string::npos) << r.erreur;
  }

  TDemande d;
  d.north = "AQ10";
  d.south = "432";
  // The report without a contract is the baseline. With "3NT", the text output must equal it plus
  // every contract line, each followed by a newline.
  const std::string rapport = ExecuteAnalyse(d).sortie;
  d.contract = "3NT";
  const TReponse texte = ExecuteAnalyse(d);
  ASSERT_EQ(texte.statut, 0);
  std::string attendu = rapport;
  for (const std::string& l : LignesContrat(*Analyser("AQ10", "432"), "3NT")) attendu += l + "\n";
  EXPECT_EQ(texte.sortie, attendu);

  d.format = "json";
  // In JSON, the "contract" key must match ContratJson exactly and hold one object per row, 18
  // here.
  const nlohmann::json j = nlohmann::json::parse(ExecuteAnalyse(d).sortie);
  ASSERT_TRUE(j.contains("contract"));
  EXPECT_EQ(j["contract"], ContratJson(*Analyser("AQ10", "432"), "3NT"));
  EXPECT_EQ(j["contract"].size(), 18u);
  d.contract.clear();
  // Once the contract is cleared, the key disappears altogether.
  EXPECT_FALSE(nlohmann::json::parse(ExecuteAnalyse(d).sortie).contains("contract"));

  // French strains with the French texts.
  d.lang = "fr";
  d.format = "text";
  d.contract = "4P";
  const TReponse fr = ExecuteAnalyse(d);
  ASSERT_EQ(fr.statut, 0);
  // The French header uses the short strain "4 P", while the block title spells the strain out as
  // "4 Piques".
  EXPECT_NE(fr.sortie.find("\n  Ensemble des contrats 4 P  "), std::string::npos);
  EXPECT_NE(fr.sortie.find("\n Maniement IMP pour : 4 Piques"), std::string::npos);
}

} // namespace
} // namespace vortanel
