#pragma once
// The note shown when the best figures of an analysis are not all proven: the search
// set lines aside and the proof that follows stopped at its budget.
#include <string>
#include <vector>

#include "core/analyse.hpp"

namespace vortanel {

// Empty when every best figure is exact. Otherwise the warning, then one line per
// unproven figure: "  3 tricks: at least .0444", "  Maximal expectation: at least 1.3373"
// (trick counts and expectation with the sure tricks set aside).
std::vector<std::string> NoteExactitude(const Analyse& a);

} // namespace vortanel
