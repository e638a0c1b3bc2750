#pragma once
// The number texts of the results window and the text of a world as its grid shows it.
#include <string>

#include "core/analyse.hpp"
#include "core/texte_cartes.hpp"
#include "results/cartes_utilisateur.hpp"

namespace vortanel {

// "  1.00000" for 1, else "    ." and five decimals: "    .50000".
std::string TexteProba5(double x);
// "1.000" for 1, else "." and four decimals: ".5000".
std::string TexteProba4(double x);
// Two spaces and four decimals: "  2.5000".
std::string TexteEsperance(double x);
// A world number padded to line up to three digits, then three spaces: "    7   ".
std::string TexteNumeroMonde(int k);
// An elapsed time given in days, as seconds and milliseconds: "2,045".
std::string TexteTemps(double jours);

// What the player is shown for a card: his own card as he entered it. With the
// simplified display the opponents' smallest cards, when two or more of them are
// equivalent and none is an honour, show alike as the small card "x" (CarteX), which no
// rank can be taken for. Its letters: LettreAffichee.
int CarteAffichee(const Analyse& a, const CartesUtilisateur& u, int joueur, int carte);

// The cards of the user's hand `main` (Ouest or Est) in retained world `monde`, as
// shown, highest first and at most NbLevees of them.
std::string TexteMainMonde(const Analyse& a, int monde, int main);
// West's cards, " - ", East's cards.
std::string TexteMonde(const Analyse& a, int monde);

} // namespace vortanel
