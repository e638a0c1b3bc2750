#pragma once
// What the results window computes from the result tables before it builds its grid:
// the chance of every goal for every strategy, the best chance of each goal, and the
// goal rows with the strategies optimal for them. Goals count LeveesEnPlus.
#include <string>
#include <vector>

#include "core/analyse.hpp"

namespace vortanel {

struct TTableauxResultats {
  double ProbaTotale = 0.0;
  bool ResultatPresent = false;
  int NombreAffiche = 0;        // strategies with a column in the grid
  TCarreReal TableDesChances;   // [s 0..n][t 0..MaxLevees + E]; row 0 unused
  TLigneReal MeilleuresChances; // [t 0..MaxLevees + E], over every strategy
};

inline constexpr int ColonnesAffichees = 80;

// True when some strategy makes a trick in some world.
bool ResultatPresent(const Analyse& a);

TTableauxResultats CalculeTableaux(const Analyse& a);

// The message shown instead of the grid when no strategy makes a trick.
std::string MessageAucuneLevee(const Analyse& a);

struct TLigneObjectif {
  int objectif = 0;         // tricks, LeveesEnPlus included
  std::string libelle;      // "  3 tricks"
  std::string valeur;       // TexteProba5 of the best chance, then a space
  std::vector<int> marques; // strategies 1..NombreAffiche that reach the best chance
};

// The goal rows, lowest goal first; goals no strategy can reach are left out. Chances
// are compared truncated to five decimals.
std::vector<TLigneObjectif> LignesObjectifs(const Analyse& a, const TTableauxResultats& r);

// "  1 trick", "  2 tricks" ("levée", "levées" in French).
std::string LibelleObjectif(int objectif, Langue langue);

} // namespace vortanel
