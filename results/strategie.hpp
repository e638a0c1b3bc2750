#pragma once
// A strategy in the search's strategy tree: at each of declarer's turns the card whose
// rows hold the strategy's row, at each defender's turn every card, each with the row
// the strategy goes on with there.
#include <cstdint>
#include <vector>

#include "core/analyse.hpp"

namespace vortanel {

struct TPas {
  const nodeTF* noeud = nullptr;
  const uint32_t* ligne = nullptr; // NbMots words
};

// The continuations of strategy `s` (NbMots = W words) below n: every defender card,
// or the one declarer card whose rows hold s (the most dominant when several do).
std::vector<TPas> SuiteDeStrategie(const nodeTF& n, const uint32_t* s, int W);

// The root row of the shown strategy s (1..NbStrategies), or none.
const uint32_t* LigneDeStrategie(const Analyse& a, int s);

} // namespace vortanel
