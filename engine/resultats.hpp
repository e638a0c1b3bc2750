#pragma once
// The result tables of an analysis, built from the strategies of the root: tricks of
// every strategy in every world, chance of each goal, expectations, the PT and useful
// marks, the random strategy, and the choice of the strategies worth showing.
#include <cmath>
#include <cstdint>
#include <vector>

#include "core/analyse.hpp"

namespace vortanel {

// Builds every table of a.table from racine->Lignes (NbLignes rows of NbMots words) and
// leaves those rows sorted by expectation, highest first. The random strategy's value is
// the mean expectation of the strategies.
void ResultatsStrategies(Analyse& a, nodeTF* racine);

// Keeps the strategies of best expectation, those useful for a goal no kept strategy
// covers yet, and the PT strategies; NumeroOrigine[k] is the sorted root row + 1 of the
// k-th kept one; the random strategy's value becomes the mean over the kept ones. Runs
// after ResultatsStrategies.
void SelectionneStrategies(Analyse& a);

// To the nearest integer, halves to even: the rounding every threshold of the tables uses.
inline int64_t ArrondiPair(double x) { return std::llrint(x); }

// D(r, p): chance that r beats p minus chance that p beats r, in single precision, over
// the strategies 1..NbStrategies of the tables (Levees, ProbaMondeRetenu, ProbaTotale).
struct TMatriceDuels {
  int n = 0;
  std::vector<double> d; // (n + 1) x (n + 1), row after row
  double operator()(int r, int p) const { return d[size_t(r) * size_t(n + 1) + size_t(p)]; }
};
TMatriceDuels MatriceDuels(const TTableCouleur& t);

} // namespace vortanel
