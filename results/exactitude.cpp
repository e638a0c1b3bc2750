/*
 * Builds the note shown when the best figures of an analysis are not all proven. It returns
 * nothing when ResultatsExacts holds, else the warning, a line for each unproven trick count and a
 * line for the expectation.
 */
#include "results/exactitude.hpp"

#include <algorithm>

#include "results/formats.hpp"
#include "texts/textes.hpp"

namespace vortanel {

std::vector<std::string> NoteExactitude(const Analyse& a) {
  if (ResultatsExacts(a)) return {};
  const TTableCouleur& t = a.table;
  const TMessages& m = TextesDe(a.langue).messages;
  const int E = t.LeveesEnPlus;
  std::vector<std::string> l{m.ResultatsApproches};
  const auto& pa = t.Probas.ProbaAuMoins;
  for (int k = t.MinLevees; k <= t.MaxLevees; ++k) {
    if (ObjectifExact(a, k) || size_t(k) >= pa.size()) continue;
    double meilleure = 0.0;
    for (int s = 1; s <= t.NbStrategies; ++s) meilleure = std::max(meilleure, pa[size_t(k)][size_t(s)]);
    // The line names the count with the sure tricks added back: k = 2 with LeveesEnPlus 1 reads 3
    // tricks.
    const int but = k + E;
    l.push_back("  " + std::to_string(but) + (but < 2 ? m.Levee : m.Levees) + " : " + m.AuMoins +
                TexteProba4(meilleure));
  }
  if (!EsperanceExacte(a) && t.NbStrategies >= 1)
    l.push_back("  " + m.EsperanceMaximale + " : " + m.AuMoins + TexteEsperance(E + t.Probas.Esperance[1]).substr(2));
  return l;
}

} // namespace vortanel
