#include "results/cartes_utilisateur.hpp"

#include <vector>

namespace vortanel {

namespace {

std::vector<int> CodesMasque(uint32_t masque) {
  std::vector<int> v;
  for (int c = 1; c <= 13; ++c)
    if (masque & (1u << c)) v.push_back(c);
  return v;
}

} // namespace

CartesUtilisateur::CartesUtilisateur(const Analyse& a) : tournee_(a.table.TableTournee) {
  const TTableCouleur& t = a.table;
  // Declarer's kept cards are the highest entered ones, in the same order.
  for (int j = 1; j <= 13; ++j) {
    if (t.Liste[1][j] >= 1 && t.Liste[1][j] <= 13) sud_[size_t(t.Liste[1][j])] = uint8_t(t.ListeOrigine[Sud][j]);
    if (t.Liste[3][j] >= 1 && t.Liste[3][j] <= 13) nord_[size_t(t.Liste[3][j])] = uint8_t(t.ListeOrigine[Nord][j]);
  }
  std::vector<int> travail;
  for (int i = 1; i <= t.NbCartesListe[6] && i <= 13; ++i) travail.push_back(t.Liste[6][i]);
  const std::vector<int> saisies = CodesMasque(t.FlancSaisi);
  // Without a relabelling both lists are the same cards; with one they pair by rank.
  if (travail.size() == saisies.size())
    for (size_t i = 0; i < travail.size(); ++i) flanc_[size_t(travail[i])] = uint8_t(saisies[i]);
}

int CartesUtilisateur::Carte(int joueur, int carte) const {
  if (carte < 1 || carte > 13) return carte;
  const std::array<uint8_t, 15>& table = joueur == Sud ? sud_ : joueur == Nord ? nord_ : flanc_;
  return table[size_t(carte)] ? table[size_t(carte)] : carte;
}

uint16_t CartesUtilisateur::Masque(int joueur, uint32_t masque) const {
  uint16_t m = 0;
  for (int c : CodesMasque(masque)) m |= uint16_t(1u << Carte(joueur, c));
  return m;
}

} // namespace vortanel
