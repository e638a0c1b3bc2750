#pragma once
// Sets of declarer strategies and how the search combines them when it backs up: a
// choice for declarer, a choice per world for the defenders, the cut-offs that spare
// the remaining alternatives, and the cut-down of a set that grew too large.
#include <cstdint>

#include "engine/moteur.hpp"

namespace vortanel {

// Outcome of comparing an older row with a newer one.
enum class Comparaison { Aucune, RetireNouvelle, RetireAncienne };

// Rows of nbMots words, the older one given word by word (`ancienne(k)`), so that it
// may be formed as it is read. Equal rows drop the older one, so that a later
// alternative replaces an equivalent earlier one.
template <class Mots>
inline Comparaison CompareMots(Mots ancienne, const uint32_t* nouvelle, int nbMots) {
  uint32_t plusAncienne = 0, plusNouvelle = 0;
  // Most rows compared cover one another, so every word is read: eight at a time, a
  // block without branches that the compiler turns into vector code.
  constexpr int Bloc = 8;
  int k = 0;
  for (; k + Bloc <= nbMots; k += Bloc) {
    uint32_t pa[Bloc], pn[Bloc];
    for (int j = 0; j < Bloc; ++j) {
      const uint32_t mot = ancienne(k + j);
      pa[j] = mot & ~nouvelle[k + j];
      pn[j] = nouvelle[k + j] & ~mot;
    }
    for (int j = 0; j < Bloc; ++j) {
      plusAncienne |= pa[j];
      plusNouvelle |= pn[j];
    }
    if (plusAncienne && plusNouvelle) return Comparaison::Aucune;
  }
  for (; k < nbMots; ++k) {
    const uint32_t mot = ancienne(k);
    plusAncienne |= mot & ~nouvelle[k];
    plusNouvelle |= nouvelle[k] & ~mot;
    if (plusAncienne && plusNouvelle) return Comparaison::Aucune;
  }
  return plusAncienne ? Comparaison::RetireNouvelle : Comparaison::RetireAncienne;
}

inline Comparaison CompareLignes(const uint32_t* ancienne, const uint32_t* nouvelle, int nbMots) {
  return CompareMots([ancienne](int k) { return ancienne[k]; }, nouvelle, nbMots);
}

// Every word of `ligne` holds every bit of `sous`: in every world the row makes at
// least what `sous` makes.
inline bool Contient(const uint32_t* ligne, const uint32_t* sous, int nbMots) {
  // Most rows asked about hold the other, so every word is read: eight at a time, as in
  // CompareMots.
  constexpr int Bloc = 8;
  int k = 0;
  for (; k + Bloc <= nbMots; k += Bloc) {
    uint32_t manque = 0;
    for (int j = 0; j < Bloc; ++j) manque |= sous[k + j] & ~ligne[k + j];
    if (manque) return false;
  }
  for (; k < nbMots; ++k)
    if (sous[k] & ~ligne[k]) return false;
  return true;
}

// Whether this processor runs the defenders' product on 512-bit vectors.
bool VecteursLargesDisponibles();

// Merge C, an alternative of P played by declarer (odd ply), into P.
void FusionneDeclarant(Moteur& m, noeud& P, noeud& C);
// Merge C, an alternative of P played by a defender (even ply), into P.
void FusionneFlanc(Moteur& m, noeud& P, noeud& C);

// True when P's remaining declarer alternatives need not be tried after C.
bool CoupureDeclarant(const Moteur& m, const noeud& P, const noeud& C);
// True when P's remaining defender alternatives need not be tried after C.
bool CoupureFlanc(const Moteur& m, const noeud& P, const noeud& C);

// Cuts P's rows down to exactly `limite`: first the rows that make some trick count
// most likely, then the best expected tricks (a row may be kept twice).
void ReduitStrategies(Moteur& m, noeud& P, int limite);

} // namespace vortanel
