#pragma once
// A fixed list of layouts and a seeded random sweep, analysed with their node counts and
// a checksum of the result tables: `vortanel-cli bench` prints them, so a change meant
// to alter no result must keep the signature; the benchmarks time the same layouts.
#include <cstdint>
#include <string>
#include <vector>

#include "core/saisie.hpp"

namespace vortanel {

struct TDispositionReference {
  std::string nom;
  TDemande demande;
};

// Classic holdings, hard ones with the honours split, and a few with each constraint:
// 2 to 6 tricks, 2 to 9 opponents' cards.
std::vector<TDispositionReference> DispositionsDeReference();

// n random layouts drawn from the seed: North 1..6 cards, South 0..5, the opponents 2..9,
// the rest discarded earlier by South.
std::vector<TDispositionReference> DispositionsAleatoires(int n, uint32_t graine);

struct TMesure {
  double ms = 0.0;    // the analysis, preparation included: wall clock
  double msCpu = 0.0; // the same on the thread's own CPU time, whatever else runs
  int64_t noeuds = 0;
  int strategies = 0; // rows at the root
  int mondes = 0;
  uint64_t somme = 0; // checksum of the result tables; 0 without an analysis
  std::string issue;  // "analysed", "sure", "no solution"
};

TMesure Mesure(const TDemande& d);

// One line per layout (name, nodes, checksum) and a last line with the signature of all.
std::string Canari();

} // namespace vortanel
