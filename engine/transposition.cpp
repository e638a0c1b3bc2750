#include "engine/transposition.hpp"

#include <algorithm>

namespace vortanel {

uint64_t CleTransposition(const Moteur& m, int leveesNS) {
  const uint32_t cartes = uint32_t(m.MainsNS) ^ uint32_t(m.JoueesPar[Ouest]) ^ (uint32_t(m.JoueesPar[Est]) << 14) ^
                          (uint32_t(leveesNS) << 28);
  return uint64_t(cartes) | uint64_t(EtatDesRemontees(m)) << 32;
}

size_t TEntreesPli::Place(uint64_t cle) const {
  // The key's bits are cards and counts, close together: a multiplication spreads them.
  const size_t masque = cles_.size() - 1;
  size_t i = size_t((cle * 0x9E3779B97F4A7C15ull) >> 32) & masque;
  while (cles_[i] != Libre && cles_[i] != cle) i = (i + 1) & masque;
  return i;
}

const tabl* TEntreesPli::Cherche(uint64_t cle) const {
  if (cles_.empty()) return nullptr;
  const size_t i = Place(cle);
  return cles_[i] == cle ? &entrees_[numeros_[i]] : nullptr;
}

void TEntreesPli::Ajoute(uint64_t cle, tabl e) {
  if (2 * (entrees_.size() + 1) > cles_.size()) Agrandit();
  const size_t i = Place(cle);
  if (cles_[i] == cle) return;
  cles_[i] = cle;
  numeros_[i] = uint32_t(entrees_.size());
  entrees_.push_back(std::move(e));
}

void TEntreesPli::Agrandit() {
  std::vector<uint64_t> anciennes = std::move(cles_);
  std::vector<uint32_t> numeros = std::move(numeros_);
  cles_.assign(std::max<size_t>(64, 2 * anciennes.size()), Libre);
  numeros_.assign(cles_.size(), 0);
  for (size_t k = 0; k < anciennes.size(); ++k)
    if (anciennes[k] != Libre) {
      const size_t i = Place(anciennes[k]);
      cles_[i] = anciennes[k];
      numeros_[i] = numeros[k];
    }
}

void TEntreesPli::Vide() {
  cles_ = {};
  numeros_ = {};
  entrees_ = {};
}

void TTableDeTransposition::InitialiseTableDeTransposition(int nbLevees) {
  nbLevees_ = nbLevees;
  arbres_.assign(size_t(std::max(nbLevees, 1)), {});
}

void TTableDeTransposition::Libere() {
  for (auto& a : arbres_) a.Vide();
}

void TTableDeTransposition::ChercheTransposition(Moteur& m, noeud& Q, nodeTF& U) const {
  const int t = Q.PliNoeud / 4;
  if (t >= nbLevees_ || t < 1) return;
  const tabl* trouvee = arbres_[size_t(t)].Cherche(CleTransposition(m, Q.LeveesNS));
  if (!trouvee) return;
  const tabl& e = *trouvee;
  Q.NbLignes = e.NbLignes;
  Q.Lignes = e.Lignes;
  Q.Alpha = e.Alpha;
  Q.NbAlpha = e.NbAlpha;
  Q.Beta = e.Beta;
  Q.NbBeta = e.NbBeta;
  Q.Termine = true;
  U.NbLignes = Q.NbLignes;
  U.Lignes = Q.Lignes;
  U.DeTransposition = true;
  U.PremierFils = e.Noeud->PremierFils;
}

void TTableDeTransposition::RangeTransposition(Moteur& m, const noeud& P, nodeTF& T) {
  const int t = P.PliNoeud / 4;
  if (t >= nbLevees_ || t < 1) return;
  arbres_[size_t(t)].Ajoute(CleTransposition(m, P.LeveesNS),
                            tabl{P.LeveesNS, P.Lignes, P.NbLignes, P.Alpha, P.NbAlpha, P.Beta, P.NbBeta, &T});
}

size_t TTableDeTransposition::Taille() const {
  size_t n = 0;
  for (const auto& a : arbres_) n += a.Taille();
  return n;
}

} // namespace vortanel
