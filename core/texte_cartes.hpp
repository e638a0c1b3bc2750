#pragma once
// Card text in both directions: the letters of either language (A K Q J T, A R D V X,
// 9 to 2), "10" for the ten, "x" for a small card, "-" for a void.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/cartes.hpp"

namespace vortanel {

// The opponents' smallest cards shown alike as "x" (see CarteAffichee), a code no rank
// can be taken for.
inline constexpr int CarteX = 18;

// One card's letter; "-" for no card (a discard), " " for a chip, "*" for the root of a tree.
std::string LettreCarte(int c, Langue langue);
// A card as the results show it: "10" for the ten, "x" for CarteX, else its letter.
std::string LettreAffichee(int carte, Langue langue);

// The letters of the cards of a mask, highest first; "" for a void.
std::string TexteMasque(uint32_t masque, Langue langue = Langue::Anglais);
// The same for a row of presence flags [1..13].
std::string TexteRangee(const std::array<int8_t, 14>& rangee, Langue langue = Langue::Anglais);
// The letters of the codes that are cards, in their order: chips, padding and the end
// of a list write nothing.
std::string TexteCodes(std::span<const int> codes, Langue langue = Langue::Anglais);

// The card a letter names in either language and either case; 0 for none.
int CodeLettre(char lettre);

// A hand's text as read: its cards as written, and how many small cards ("x") it asks for.
struct TCartesLues {
  std::vector<int> codes;
  int petites = 0;
  size_t inconnu = std::string_view::npos; // where a character names no card
};
// Letters of either language in either case, "10" for the ten, "x" for a small card;
// spaces, "," and "-" (a void) only separate. Reading stops at the first character
// that names no card.
TCartesLues LitCartes(std::string_view texte);
// The mask of the cards a text names ("x" and separators add nothing); 0 when a
// character names no card.
uint32_t MasqueDe(std::string_view texte);

} // namespace vortanel
