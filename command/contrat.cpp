/*
 * Reads a contract such as "3NT" into a level and a strain, builds that contract's list for an
 * analysed position, and renders it either as aligned text lines or as JSON. LitContrat normalises
 * and checks the text. The local Liste then runs PrepareContrats before ContratsIMP. LignesContrat
 * and ContratJson both parse first and return an empty result when Liste fails.
 */
#include "command/contrat.hpp"

#include <algorithm>
#include <cctype>

#include "core/saisie.hpp"
#include "scoring/contrats.hpp"

namespace vortanel {

namespace {

using nlohmann::json;

// The contract's list, built as its button would build it after a fresh results display.
bool Liste(const Analyse& a, const TContratSaisi& s, TContrats& c, TListeContrat& liste) {
  PrepareContrats(c);
  int objectif = 0;
  // The contract code is ten times the level plus the strain: 3NT gives 10 * 3 + 5 = 35, and 4S
  // gives 44.
  return ContratsIMP(a, c, 10 * s.niveau + s.couleur, objectif, liste);
}

} // namespace

TContratSaisi LitContrat(const std::string& texte, Langue langue) {
  std::string t;
  // Spaces are dropped and letters upper-cased, so " 3 nt" is matched as "3NT".
  for (char ch : texte)
    if (!std::isspace(static_cast<unsigned char>(ch))) t += char(std::toupper(static_cast<unsigned char>(ch)));
  const bool anglais = langue == Langue::Anglais;
  static const char* const anglaises[] = {"C", "D", "H", "S", "NT"};
  static const char* const francaises[] = {"T", "K", "C", "P", "SA"};
  const char* const* couleurs = anglais ? anglaises : francaises;
  // The rest after the digit must equal a strain string exactly; its index plus one is the strain.
  // The same letter differs by language: "C" is clubs (1) in English but strain 3 in French.
  if (t.size() >= 2 && t[0] >= '1' && t[0] <= '7')
    for (int c = 0; c < 5; ++c)
      if (t.substr(1) == couleurs[c]) return {t[0] - '0', c + 1};
  // Empty text, a level of 0 or 8, or an unknown strain all end here, and the message quotes the
  // text as given.
  throw ErreurDemande(std::string("--contract must be a level 1 to 7 and a strain ") +
                      (anglais ? "C, D, H, S or NT" : "T, K, C, P or SA") + ", not '" + texte + "'");
}

std::vector<std::string> LignesContrat(const Analyse& a, const std::string& contrat) {
  TContrats c;
  TListeContrat liste;
  if (!Liste(a, LitContrat(contrat, a.langue), c, liste)) return {};
  // The three cells of a row side by side: the texts padded to the widest, the scores
  // right-aligned.
  size_t texte = LargeurTexte(liste.entete.texte), score = LargeurTexte(liste.entete.score);
  // Widths start from the header so a header wider than every row still sets the columns.
  for (const TLigneContrat& r : liste.lignes) {
    texte = std::max(texte, LargeurTexte(r.texte));
    score = std::max(score, LargeurTexte(r.score));
  }
  auto ligne = [&](const TLigneContrat& r) {
    // Scores are right-aligned: with the widest score 5 wide, "12" gets three spaces before it.
    return Complete(r.texte, texte) + std::string(score - LargeurTexte(r.score), ' ') + r.score +
           TexteMarqueurs(r.meilleurs);
  };
  std::vector<std::string> l{ligne(liste.entete)};
  for (const TLigneContrat& r : liste.lignes) l.push_back(ligne(r));
  // BlocImpGlobal runs only after the rows are formatted, with the header's code; the lines it
  // leaves in c.zone are appended after the rows.
  BlocImpGlobal(a, c, liste.entete.code);
  l.insert(l.end(), c.zone.Lignes.begin(), c.zone.Lignes.end());
  return l;
}

json ContratJson(const Analyse& a, const std::string& contrat) {
  json lignes = json::array();
  TContrats c;
  TListeContrat liste;
  const TContratSaisi s = LitContrat(contrat, a.langue);
  if (!Liste(a, s, c, liste)) return lignes;
  for (const TLigneContrat& r : liste.lignes) {
    // The gains table is indexed from 1, so row and column 0 are skipped and n is one less than
    // its size.
    const int n = int(r.gains.size()) - 1;
    json gains = json::array();
    for (int i = 1; i <= n; ++i) {
      json rang = json::array();
      // Only the upper triangle is filled: for n = 3 the cells [0][1], [0][2] and [1][2] hold
      // gains and the other six are null.
      for (int j = 1; j <= n; ++j) rang.push_back(i < j ? json(r.gains[i][j]) : json(nullptr));
      gains.push_back(rang);
    }
    lignes.push_back({{"text", r.texte},
                      {"condition", r.condition},
                      {"goal", r.but},
                      {"mean_score", r.moyenne},
                      {"best_strategies", r.meilleurs},
                      {"gains", gains}});
  }
  return lignes;
}

} // namespace vortanel
