#include "results/strategie.hpp"

#include <algorithm>

#include "engine/ensembles.hpp"

namespace vortanel {

std::vector<TPas> SuiteDeStrategie(const nodeTF& n, const uint32_t* s, int W) {
  std::vector<TPas> suite;
  TPas retenu;
  for (const nodeTF* f = n.PremierFils; f; f = f->FrereSuivant) {
    if (!f->Lignes || f->NbLignes < 1) continue;
    const uint32_t* lignes = f->Lignes->data();
    if (f->PliNoeud % 2 == 0) {
      // The row the strategy goes on with, so that every node's chance is the
      // strategy's (the first row when none is: the line then leaves the strategy).
      const uint32_t* ligne = lignes;
      for (int r = 0; r < f->NbLignes; ++r)
        if (Contient(lignes + size_t(r) * size_t(W), s, W)) {
          ligne = lignes + size_t(r) * size_t(W);
          break;
        }
      suite.push_back({f, ligne});
      continue;
    }
    for (int r = 0; r < f->NbLignes; ++r) {
      const uint32_t* l = lignes + size_t(r) * size_t(W);
      if (!Contient(l, s, W)) continue;
      if (retenu.noeud && !(Contient(l, retenu.ligne, W) && !std::equal(l, l + W, retenu.ligne))) continue;
      retenu = {f, l};
      break;
    }
  }
  if (retenu.noeud) suite.push_back(retenu);
  return suite;
}

const uint32_t* LigneDeStrategie(const Analyse& a, int s) {
  const TTableCouleur& t = a.table;
  if (s < 1 || s > t.NbStrategies || size_t(s) >= t.NumeroOrigine.size() || !a.RacineStrategies ||
      !a.RacineStrategies->Lignes)
    return nullptr;
  return a.RacineStrategies->Lignes->data() + size_t(t.NumeroOrigine[size_t(s)] - 1) * size_t(t.NbMots);
}

} // namespace vortanel
