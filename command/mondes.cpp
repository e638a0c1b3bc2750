/*
 * Lists the analysis' retained worlds, numbered by their place 0..NbMondes-1 in the suit table, as
 * JSON objects or as text lines. In the text form every world description is padded to the widest
 * one, so the probability and multiplicity columns line up.
 */
#include "command/mondes.hpp"

#include <algorithm>

#include "results/formats.hpp"

namespace vortanel {

nlohmann::json MondesJson(const Analyse& a) {
  const TTableCouleur& t = a.table;
  nlohmann::json mondes = nlohmann::json::array();
  for (int r = 0; r < t.NbMondes; ++r)
    mondes.push_back({{"west", TexteMainMonde(a, r, Ouest)},
                      {"east", TexteMainMonde(a, r, Est)},
                      {"multiplicity", t.Multiplicite[size_t(r)]},
                      {"probability", double(t.ProbaMondeRetenu[size_t(r)])}});
  return mondes;
}

std::string MondesTexte(const Analyse& a) {
  const TTableCouleur& t = a.table;
  size_t largeur = 0;
  // A first pass finds the widest description before any line is built.
  for (int r = 0; r < t.NbMondes; ++r) largeur = std::max(largeur, TexteMonde(a, r).size());
  std::string s;
  for (int r = 0; r < t.NbMondes; ++r) {
    std::string monde = TexteMonde(a, r);
    monde.resize(largeur, ' ');
    // Worlds are shown numbered from 1.
    s += TexteNumeroMonde(r + 1) + monde + TexteProba5(t.ProbaMondeRetenu[size_t(r)]) + "  x" +
         std::to_string(t.Multiplicite[size_t(r)]) + "\n";
  }
  return s;
}

} // namespace vortanel
