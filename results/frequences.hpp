#pragma once
// How common declarer's holding is among the North-South holdings of one suit: the
// three lines the results window writes into its small text panel.
#include <array>
#include <cstdint>
#include <string>

#include "core/analyse.hpp"

namespace vortanel {

// North-South holdings of a suit, the two hands not told apart: (3^13 + 1) / 2.
inline constexpr int64_t TotalMainsNS = 797162;

// T(e): holdings of e cards in all (0..13).
int64_t MainsDeLongueur(int e);
// S(e, k): holdings of e cards split k-(e - k), for e / 2 <= k <= e; 0 otherwise.
int64_t MainsDuPartage(int e, int k);

// "  12,35": two decimals with a comma, after two spaces (one more below 10).
std::string TextePourcent(double x);
// A count right-aligned on 8 characters, a space before its last three digits: " 797 162".
std::string TexteEffectif(int64_t n);

// The three lines for South's and North's lengths.
std::array<std::string, 3> LignesFrequences(int sud, int nord, Langue langue);
// The same for the hands as the user entered them (before useless cards were set aside).
std::array<std::string, 3> LignesFrequences(const Analyse& a);

} // namespace vortanel
