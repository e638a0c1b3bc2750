#pragma once
// The play of a line of cards, shared by the search (every world at once, the
// defenders' cards unknown) and world browsing (one world, every hand known): the
// record of plies and tricks, who won each trick and so the entries a hand has spent,
// and the card rules both apply to choose the cards worth trying and their order.
#include <array>
#include <cstdint>
#include <utility>

#include "core/cartes.hpp"
#include "core/remontees.hpp"

namespace vortanel {

// The plies of a line, numbered from 1 (four to a trick, tricks from 1). Each owner
// keeps its own ply counter and hands; this is what both read back from the line.
struct TPlisJoues {
  std::array<int32_t, 5> Defausses{};                   // [1..4]
  std::array<uint16_t, 7> CartesDuPli{};                // [1..6] cards played to each trick
  std::array<int32_t, 7> PliGagneSud{}, PliGagneNord{}; // [1..6] set when the trick ends
  std::array<int32_t, 25> CarteJouee{}, JoueurDuPli{};  // [1..24]

  static int PliDe(int p) { return (p + 3) / 4; } // the trick that ply p belongs to

  // Records card c (14: a discard) played by j at ply p.
  void Pose(int p, int c, int j) {
    JoueurDuPli[size_t(p)] = j;
    CarteJouee[size_t(p)] = c;
    if (c == PasDeCarte) ++Defausses[size_t(j)];
    if (c < 1 || c > 13) return;
    const uint16_t b = static_cast<uint16_t>(Puissance2(c));
    if (p % 4 == 1) CartesDuPli[size_t(PliDe(p))] = b;
    else CartesDuPli[size_t(PliDe(p))] |= b;
  }

  // Takes back card c played by j at ply p, the last ply of the line.
  void Enleve(int p, int c, int j) {
    JoueurDuPli[size_t(p)] = -1;
    CarteJouee[size_t(p)] = -1;
    if (c == PasDeCarte) --Defausses[size_t(j)];
    if (c < 1 || c > 13) return;
    Defausses[size_t(j)] = 0;
    CartesDuPli[size_t(PliDe(p))] &= static_cast<uint16_t>(~Puissance2(c));
  }

  // Notes which North-South hand, from its cards `sud` and `nord` at the start, won
  // the completed trick t; true when either did.
  bool GagnePli(int t, uint16_t sud, uint16_t nord) {
    const int h = PlusHaute(CartesDuPli[size_t(t)]);
    const uint32_t bit = h <= 13 ? Puissance2(h) : 0u;
    PliGagneSud[size_t(t)] = (bit & sud) ? 1 : 0;
    PliGagneNord[size_t(t)] = !PliGagneSud[size_t(t)] && (bit & nord) ? 1 : 0;
    return PliGagneSud[size_t(t)] || PliGagneNord[size_t(t)];
  }

  // Tricks 1..faits as the entry rule reads them for South or North.
  TPlisDUneMain PlisDe(int main, int faits) const {
    const auto& gagne = main == Sud ? PliGagneSud : PliGagneNord;
    TPlisDUneMain p;
    p.faits = faits;
    for (int t = 1; t <= faits; ++t) {
      if (JoueurDuPli[size_t(4 * t - 3)] == main) p.menees |= 1u << t;
      if (gagne[size_t(t)]) p.gagnees |= 1u << t;
    }
    return p;
  }

  // The card winning the trick that ply p plays to; 14 at a lead.
  int CarteGagnante(int p) const { return p % 4 == 1 ? PasDeCarte : PlusHaute(CartesDuPli[size_t(PliDe(p))]); }
  // The player to move at ply p, which is not a lead.
  int JoueurApres(int p) const { return Suivant[size_t(JoueurDuPli[size_t(p - 1)])]; }
  // The player who led the trick that ply p plays to, which is not a lead.
  int Meneur(int p) const { return JoueurDuPli[size_t(p - (p - 1) % 4)]; }
};

// The lowest card of m that ranks above h, else the lowest card of m: the cheapest win.
inline int BasseAuDessus(uint32_t m, int h) {
  const uint32_t dessus = m & Masques().Dessus[h];
  return PlusBasse(dessus ? dessus : m);
}

// Card c and the higher card d of one hand play alike when no card of `separe` lies
// between them.
inline bool Touchent(int c, int d, uint32_t separe) { return !(Masques().Entre[c][d] & separe); }

// What keeps two cards of a North-South hand apart at ply p: the opponents' cards, the
// partner's at a lead, and at third hand the card the partner led.
inline uint32_t SeparentLeDeclarant(const TPlisJoues& l, int p, uint32_t flanc, uint32_t partenaire) {
  if (p % 4 == 1) return flanc | partenaire;
  if (p % 4 == 3) return flanc | Puissance2(l.CarteJouee[size_t(p - 2)]);
  return flanc;
}

// A hand's two highest cards rank above the opponents' two highest, card for card (a
// missing card ranks below every card).
inline bool DeuxPlusHautesAuDessus(uint32_t main, uint32_t flanc) {
  const int m1 = PlusHaute(main), f1 = PlusHaute(flanc);
  const int m2 = PlusHaute(main & ~Puissance2(m1)), f2 = PlusHaute(flanc & ~Puissance2(f1));
  return m1 < f1 && m2 < f2;
}

// Card c and declarer's best other card both rank above every opponent's card.
inline bool MaitresseEtUneAutre(int c, uint32_t ns, uint32_t flanc) {
  return c < PlusHaute(flanc) && PlusHaute(ns & ~Puissance2(c)) < PlusHaute(flanc);
}

// A North-South hand down to one card leads it; 0 when neither hand is.
inline uint32_t EntameDeLaMainSeche(uint16_t sud, uint16_t nord) {
  if (NbBits(sud) == 1) return sud;
  if (NbBits(nord) == 1) return nord;
  return 0;
}

// When every card of one hand ranks above every card of the other, the lead comes from
// the weaker one, towards the stronger; 0 when neither hand dominates or one is void.
inline uint32_t EntameDeLaMainFaible(uint16_t sud, uint16_t nord) {
  if (!sud || !nord) return 0;
  if (PlusBasse(nord) < PlusHaute(sud)) return sud;
  if (PlusBasse(sud) < PlusHaute(nord)) return nord;
  return 0;
}

// Second hand's keys, H the card led. The third hand without a card: the cheapest card
// of `choix` that wins.
inline int CleSecondTroisiemeVide(int c, int H, uint32_t choix) { return c < H && Touchent(H, c, choix) ? 800 : c; }
// His partner void, the third hand holding `troisieme`: cards that beat H and all of it.
inline int CleSecondQuatriemeVide(int c, int H, uint32_t troisieme) {
  return c < H && c < PlusHaute(troisieme) ? c + 600 : c;
}
// Otherwise: covering an honour with the card just above it first, then the lower cards.
inline int CleSecond(int c, int H) { return c == H - 1 && c < 5 ? 600 : c + 500; }
// Third hand: a card that beats a winning card outside `camp` first.
inline int CleTroisieme(int c, int H, uint32_t camp) { return !(camp & Puissance2(H)) && c < H ? c + 1000 : c + 500; }

// Sorts real entries 1..k of a candidate list by their keys, larger first, exchanging
// entries until a pass changes nothing (equal keys may change order; the keys are
// sorted along).
template <class Liste, class Cles>
void TrieParCles(Liste& carte, Liste& joueur, Cles& cle, int k) {
  for (bool echange = true; echange;) {
    echange = false;
    for (int a = 1; a < k; ++a)
      for (int b = a + 1; b <= k; ++b)
        if (cle[size_t(a)] < cle[size_t(b)]) {
          std::swap(carte[size_t(a)], carte[size_t(b)]);
          std::swap(joueur[size_t(a)], joueur[size_t(b)]);
          std::swap(cle[size_t(a)], cle[size_t(b)]);
          echange = true;
        }
  }
}

} // namespace vortanel
