/*
 * Builds the key of a position reached at the end of a trick and keeps, per number of completed
 * tricks, the strategy set and first child computed below that position. RangeTransposition stores
 * a fully searched node; ChercheTransposition later hands the same set and subtree to another line
 * that reaches the same key.
 */
#include "engine/transposition.hpp"

#include <algorithm>

namespace vortanel {

uint64_t CleTransposition(const Moteur& m, int leveesNS) {
  const uint32_t cartes = uint32_t(m.MainsNS) ^ uint32_t(m.JoueesPar[Ouest]) ^ (uint32_t(m.JoueesPar[Est]) << 14) ^
                          (uint32_t(leveesNS) << 28);
  return uint64_t(cartes) | uint64_t(EtatDesRemontees(m)) << 32;
}

void TTableDeTransposition::InitialiseTableDeTransposition(int nbLevees) {
  nbLevees_ = nbLevees;
  // At least one table, so index 0 exists even for zero tricks; only tables 1..nbLevees-1 are ever
  // used.
  arbres_.assign(size_t(std::max(nbLevees, 1)), {});
}

void TTableDeTransposition::Libere() {
  for (auto& a : arbres_) a.Vide();
}

void TTableDeTransposition::ChercheTransposition(Moteur& m, noeud& Q, nodeTF& U) const {
  // Four cards per trick: PliNoeud 8 selects the table of two completed tricks.
  const int t = Q.PliNoeud / 4;
  if (t >= nbLevees_ || t < 1) return;
  const tabl* trouvee = arbres_[size_t(t)].Cherche(CleTransposition(m, Q.LeveesNS));
  if (!trouvee) return;
  const tabl& e = *trouvee;
  Q.NbLignes = e.NbLignes;
  Q.Lignes = e.Lignes;
  Q.Termine = true;
  U.NbLignes = Q.NbLignes;
  U.Lignes = Q.Lignes;
  U.DeTransposition = true;
  // U shares the stored node's children instead of building its own subtree.
  U.PremierFils = e.PremierFils;
}

void TTableDeTransposition::RangeTransposition(Moteur& m, const noeud& P, nodeTF& T) {
  const int t = P.PliNoeud / 4;
  if (t >= nbLevees_ || t < 1) return;
  arbres_[size_t(t)].Ajoute(CleTransposition(m, P.LeveesNS), tabl{P.NbLignes, P.Lignes, T.PremierFils});
}

size_t TTableDeTransposition::Taille() const {
  size_t n = 0;
  for (const auto& a : arbres_) n += a.Taille();
  return n;
}

} // namespace vortanel
