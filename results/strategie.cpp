/*
 * Wraps the PourLaSuite walk in two ready answers, every continuation or just the first, and finds
 * the row a shown strategy number points to in the root's block of rows.
 */
#include "results/strategie.hpp"

namespace vortanel {

std::vector<TPas> SuiteDeStrategie(const nodeTF& n, const uint32_t* s, int W) {
  std::vector<TPas> suite;
  PourLaSuite(n, s, W, [&](const TPas& p) {
    suite.push_back(p);
    return true;
  });
  return suite;
}

std::optional<TPas> PremierPasDeStrategie(const nodeTF& n, const uint32_t* s, int W) {
  std::optional<TPas> premier;
  PourLaSuite(n, s, W, [&](const TPas& p) {
    premier = p;
    return false;
  });
  return premier;
}

const uint32_t* LigneDeStrategie(const Analyse& a, int s) {
  const TTableCouleur& t = a.table;
  if (s < 1 || s > t.NbStrategies || size_t(s) >= t.NumeroOrigine.size() || !a.RacineStrategies ||
      !a.RacineStrategies->Lignes)
    return nullptr;
  // NumeroOrigine maps the shown number to a row counted from 1, hence the minus one; each row is
  // NbMots words long.
  return a.RacineStrategies->Lignes->data() + size_t(t.NumeroOrigine[size_t(s)] - 1) * size_t(t.NbMots);
}

} // namespace vortanel
