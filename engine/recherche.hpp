#pragma once
// The trick-by-trick search of every relevant play, in all worlds at once.
#include "engine/moteur.hpp"
#include "engine/preuve.hpp"
#include "engine/transposition.hpp"

namespace vortanel {

// Options of the search; switching one off must never change a result.
struct TOptionsRecherche {
  bool Transposition = true;
  // After a search that cut its sets, prove or improve the best figures.
  bool Preuve = true;
  TBudgetPreuve Budget;
  // Rows a strategy set may keep before it is cut; 0 keeps the analysis' own.
  int32_t SeuilLignes = 0;
  // A large defenders' product keeps its items as pairs of rows and forms an item's
  // row when it is compared or kept, instead of writing every item's row first.
  bool ProduitCompact = true;
  // The defenders' product on 512-bit vectors where the processor has them: the same
  // comparisons in the same order.
  bool VecteursLarges = true;
  // A product that the cut will take down meets only the items whose bounds the cut may
  // choose, once a first product of the best-bounded ones shows the cut's thresholds.
  bool ProduitElague = true;
};

struct TRecherche {
  Moteur m;
  TTableDeTransposition table;
  TOptionsRecherche options;
  noeud sentinelle;
  noeud racine;
  // Single rows by a hash of their words: most nodes end with one row, and few rows.
  TTableParCle<Rangees> lignesUniques;

  explicit TRecherche(Analyse& a) : m(a) {}

  // The sentinel, the root and the root of the strategy tree; the engine takes the options.
  void CreeRacines();
  // Searches every continuation of P; on return P is merged into its parent and T holds its strategies.
  void Recherche(noeud& P, nodeTF& T);
};

// Writes L tricks into Q's row 0 for every world consistent with the cards played.
void NoteFeuille(Moteur& m, noeud& Q, int L);
// With limited entries: Q is terminal when the hand that must lead is void.
void ArretRemontees(Moteur& m, noeud& Q);

} // namespace vortanel
