#pragma once
// A strategy in the search's strategy tree: at each of declarer's turns the card whose
// rows hold the strategy's row, at each defender's turn every card, each with the row
// the strategy goes on with there.
#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/analyse.hpp"
#include "engine/ensembles.hpp"

namespace vortanel {

struct TPas {
  const nodeTF* noeud = nullptr;
  const uint32_t* ligne = nullptr; // NbMots words
};

// Calls f(pas) for each continuation of strategy `s` below n, in order, until f returns
// false: every defender card, or the one declarer card whose rows hold s (the most
// dominant when several do).
template <class Fonction>
void PourLaSuite(const nodeTF& n, const uint32_t* s, int W, Fonction f) {
  TPas retenu;
  // The children's rows lie apart from them: asked for all at once, they arrive together
  // rather than one after the other.
  for (const nodeTF* c = n.PremierFils; c; c = c->FrereSuivant) __builtin_prefetch(c->Lignes.get());
  for (const nodeTF* c = n.PremierFils; c; c = c->FrereSuivant)
    if (c->Lignes) __builtin_prefetch(c->Lignes->data());
  for (const nodeTF* c = n.PremierFils; c; c = c->FrereSuivant) {
    if (!c->Lignes || c->NbLignes < 1) continue;
    const uint32_t* lignes = c->Lignes->data();
    if (c->PliNoeud % 2 == 0) {
      // The row the strategy goes on with, so that every node's chance is the
      // strategy's (the first row when none is: the line then leaves the strategy).
      const uint32_t* ligne = lignes;
      for (int r = 0; r < c->NbLignes; ++r)
        if (Contient(lignes + size_t(r) * size_t(W), s, W)) {
          ligne = lignes + size_t(r) * size_t(W);
          break;
        }
      if (!f(TPas{c, ligne})) return;
      continue;
    }
    for (int r = 0; r < c->NbLignes; ++r) {
      const uint32_t* l = lignes + size_t(r) * size_t(W);
      if (!Contient(l, s, W)) continue;
      if (retenu.noeud && !(Contient(l, retenu.ligne, W) && !std::equal(l, l + W, retenu.ligne))) continue;
      retenu = {c, l};
      break;
    }
  }
  if (retenu.noeud) f(retenu);
}

// The continuations of strategy `s` (NbMots = W words) below n.
std::vector<TPas> SuiteDeStrategie(const nodeTF& n, const uint32_t* s, int W);
// The first of them, or none.
std::optional<TPas> PremierPasDeStrategie(const nodeTF& n, const uint32_t* s, int W);

// The root row of the shown strategy s (1..NbStrategies), or none.
const uint32_t* LigneDeStrategie(const Analyse& a, int s);

} // namespace vortanel
