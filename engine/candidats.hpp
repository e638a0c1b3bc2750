#pragma once
// The cards the player to move tries at a ply, and the order they are tried in:
// equivalent cards once, card-play rules and constraints prune the rest, and the
// plays most likely to matter come first so that the cut-offs bite early.
#include "engine/moteur.hpp"

namespace vortanel {

// Fills n's list for ply m.PliCourant (already counted, with NumeroPli) and sets
// m.MasqueCandidats[ply] to the cards kept (-1 for a defender who has shown out).
// Entries from 1: the real cards, best first, then 14 when the player may discard,
// then 20. A list whose first entry is 20 means the player to move has no entry at
// all (a lead whose allowed hand is void once the entries are spent, or a defender
// left neither a card nor the discard): the search scores the position as terminal.
// The discard and the end marker carry the player to move (0 at a lead that either
// North-South hand may make).
void ChercheCandidats(Moteur& m, noeud& n);

// Narrows m.MasqueCandidats[ply] by the card-play rules of the position in the trick.
void PreselectionCandidats(Moteur& m);

// True when card c, played by `joueur`, joins n's list after its `nombre` entries.
bool AccepteCandidat(const Moteur& m, const noeud& n, int nombre, int c, int joueur);

// Ends a defender's list after its `nombre` real cards: 14 when he may discard, then 20.
void CompleteListeFlanc(const Moteur& m, noeud& n, int nombre, int joueur);

// Ordering key of real entry i of n's list at the current ply; larger keys go first.
int CleDeTri(const Moteur& m, const noeud& n, int i);

// Sorts the real entries of n's list by the keys in m.CleCandidat[1..], exchanging
// entries until a pass changes nothing; equal keys may change order. The discard
// and the end marker stay behind the real cards.
void TrieCandidats(Moteur& m, noeud& n);

} // namespace vortanel
