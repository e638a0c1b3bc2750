// The --contract option: the contract text, the lines of the text output and the JSON.
#include "cli/contrat.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/saisie.hpp"
#include "scoring/marque.hpp"
#include "tests/scoring/analyses.hpp"

namespace vortanel {
namespace {

TEST(LitContrat, NiveauEtCouleurSelonLaLangue) {
  struct Cas {
    const char* texte;
    Langue langue;
    int niveau, couleur;
  };
  const Cas cas[] = {
      {"3NT", Langue::Anglais, 3, 5},  {"4S", Langue::Anglais, 4, 4},  {"6C", Langue::Anglais, 6, 1},
      {" 2 d", Langue::Anglais, 2, 2}, {"7h", Langue::Anglais, 7, 3},  {"3SA", Langue::Francais, 3, 5},
      {"4P", Langue::Francais, 4, 4},  {"6T", Langue::Francais, 6, 1}, {"2K", Langue::Francais, 2, 2},
      {"5C", Langue::Francais, 5, 3},  {"1sa", Langue::Francais, 1, 5},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    const TContratSaisi s = LitContrat(c.texte, c.langue);
    EXPECT_EQ(s.niveau, c.niveau);
    EXPECT_EQ(s.couleur, c.couleur);
  }
  const std::pair<const char*, Langue> mauvais[] = {
      {"8NT", Langue::Anglais}, {"0C", Langue::Anglais},  {"3SA", Langue::Anglais},  {"3NT", Langue::Francais},
      {"NT", Langue::Anglais},  {"", Langue::Anglais},    {"3X", Langue::Anglais},   {"33NT", Langue::Anglais},
      {"3", Langue::Francais},  {"4P", Langue::Anglais}};
  for (const auto& [texte, langue] : mauvais) EXPECT_THROW(LitContrat(texte, langue), ErreurDemande) << texte;
}

TEST(LignesContrat, RangeesPuisBlocsDeLEnsemble) {
  auto a = Analyser("AQ10", "432");
  const std::vector<std::string> l = LignesContrat(*a, "3NT");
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
  EXPECT_EQ(std::count_if(l.begin(), l.end(), [](const std::string& s) { return s.starts_with(" IMP - best treatment for : "); }),
            18);
  EXPECT_FALSE(l.back().empty());

  auto fr = Analyser("AQ10", "432", "fr");
  const std::vector<std::string> lf = LignesContrat(*fr, "3SA");
  ASSERT_FALSE(lf.empty());
  EXPECT_TRUE(lf[0].starts_with("  Ensemble des contrats 3 SA  "));
  EXPECT_TRUE(lf[0].ends_with("Score"));
  EXPECT_THROW(LignesContrat(*fr, "3NT"), ErreurDemande);
}

TEST(LignesContrat, SansResultatRien) {
  Analyse a;
  a.langue = Langue::Anglais;
  EXPECT_TRUE(LignesContrat(a, "3NT").empty());
  EXPECT_TRUE(ContratJson(a, "3NT").empty());
  EXPECT_THROW(ContratJson(a, "9NT"), ErreurDemande);
}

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
    EXPECT_EQ(o["condition"].get<int>(), int(r) / (t.MaxLevees - t.MinLevees + 1) + 1);
    EXPECT_EQ(o["goal"].get<int>(), t.MinLevees + int(r) % (t.MaxLevees - t.MinLevees + 1));
    // The row shows the rounded mean score of strategy 1, then its best strategies.
    const std::string& ligne = l[r + 1];
    std::string marqueurs(4, ' ');
    for (int s : o["best_strategies"].get<std::vector<int>>()) marqueurs[size_t(s)] = char('0' + s);
    while (!marqueurs.empty() && marqueurs.back() == ' ') marqueurs.pop_back();
    EXPECT_TRUE(ligne.ends_with(FormateScoreMoyen(o["mean_score"].get<double>()) + " " + marqueurs)) << ligne;
    jaune = jaune || o["best_strategies"].empty();
    const nlohmann::json& g = o["gains"];
    ASSERT_EQ(g.size(), 3u);
    for (int i = 0; i < 3; ++i) {
      ASSERT_EQ(g[i].size(), 3u);
      for (int k = 0; k < 3; ++k) EXPECT_EQ(g[i][k].is_null(), k <= i);
    }
  }
  EXPECT_TRUE(jaune);

  auto beaucoup = Analyser("KQ1082", "63", "en", "all");
  ASSERT_GE(beaucoup->table.NbStrategies, 13);
  const nlohmann::json jb = ContratJson(*beaucoup, "3NT");
  ASSERT_FALSE(jb.empty());
  EXPECT_EQ(jb[0]["gains"].size(), 12u);
  EXPECT_EQ(jb[0]["gains"][11].size(), 12u);
}

} // namespace
} // namespace vortanel
