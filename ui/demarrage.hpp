#pragma once
// The program's start, as the command line asks for it.
#include "ui/programme.hpp"

namespace vortanel {

class TForm1;

// Creates every window (CreeFenetres), then: with no layout, shows the main window; with
// a layout and --main-window, lays it out on the main window and shows that; with a
// layout alone, analyses it at once (the results window opens when the analysis ends,
// the main window with the message when it opens none). Throws ErreurDemande for a
// layout the pads refuse.
TForm1& Demarre(TProgramme& programme, const TArguments& arguments);

} // namespace vortanel
