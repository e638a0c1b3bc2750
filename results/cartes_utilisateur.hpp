#pragma once
// The cards and hands as the user entered them. The search works on a prepared
// position: the table may be turned so that North is the longer hand, small cards are
// set aside, and equivalent holdings are relabelled. Equivalent cards keep their order
// within a hand and among the opponents' cards, so the k-th highest card the search
// knows in a hand is the k-th highest the user entered there.
#include <array>
#include <cstdint>

#include "core/analyse.hpp"

namespace vortanel {

class CartesUtilisateur {
public:
  explicit CartesUtilisateur(const Analyse& a);

  // The user's hand (Sud..Est) for a hand of the prepared position.
  int Joueur(int joueur) const { return tournee_ && joueur >= 1 && joueur <= 4 ? Partenaire[size_t(joueur)] : joueur; }
  // The user's card for card `carte` held by hand `joueur` of the prepared position; a
  // discard (14) and codes the position does not hold come back unchanged.
  int Carte(int joueur, int carte) const;
  // The user's cards for a set of cards of the prepared position (bits 1..13).
  uint16_t Masque(int joueur, uint32_t masque) const;
  bool Tournee() const { return tournee_; }

private:
  bool tournee_ = false;
  std::array<uint8_t, 15> sud_{}, nord_{}, flanc_{}; // prepared code -> entered code, 0 = none
};

} // namespace vortanel
