#pragma once
// The retained worlds of a prepared analysis, for the command-line tool.
#include <string>

#include <nlohmann/json.hpp>

#include "core/analyse.hpp"

namespace vortanel {

// One object per retained world, in retained order: "west" and "east" as the results
// grid shows them, "multiplicity" (enumerated worlds merged into it), "probability".
nlohmann::json MondesJson(const Analyse& a);

// One line per world: number, "West - East", probability, multiplicity.
std::string MondesTexte(const Analyse& a);

} // namespace vortanel
