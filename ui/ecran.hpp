#pragma once
// The screen the program runs on.
#include "results/view/ecran.hpp"

namespace vortanel {

// The primary screen's metrics and factors (a 1024 x 768 design when there is none).
TEcran MesureEcran();

} // namespace vortanel
