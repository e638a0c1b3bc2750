#include "results/formats.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/resultats.hpp"

namespace vortanel {

namespace {

std::string Chiffres(long long v, int largeur) {
  char b[32];
  std::snprintf(b, sizeof b, "%0*lld", largeur, v);
  return b;
}

} // namespace

std::string TexteProba5(double x) {
  const int64_t k = ArrondiPair(x * 100000);
  return k == 100000 ? "  1.00000" : "    ." + Chiffres(k, 5);
}

std::string TexteProba4(double x) {
  const int64_t k = ArrondiPair(x * 10000);
  return k == 10000 ? "1.000" : "." + Chiffres(k, 4);
}

std::string TexteEsperance(double x) {
  const double y = double(ArrondiPair(x * 10000)) / 10000;
  const int64_t i = static_cast<int64_t>(std::trunc(y));
  const int64_t f = ArrondiPair((y - double(i)) * 10000);
  return "  " + std::to_string(i) + "." + Chiffres(f, 4);
}

std::string TexteNumeroMonde(int k) {
  const std::string n = std::to_string(k);
  const size_t avant = n.size() == 1 ? 4 : n.size() == 2 ? 2 : 0;
  return std::string(avant, ' ') + n + "   ";
}

std::string TexteTemps(double jours) {
  // A hair above the exact count, so that a time like 2.045 s, held a little below in
  // binary, does not lose its last millisecond.
  const int64_t ms = static_cast<int64_t>(std::floor(jours * 86400 * 1000 + 1e-6));
  return std::to_string(ms / 1000) + "," + Chiffres(ms % 1000, 3);
}

namespace {

// The representative of the opponents' cards shown as "x", 0 when none is: the lowest
// group of touching opponents' cards, when it has two cards or more and no honour
// (touching honours keep their names).
int RepresentantX(const Analyse& a) {
  if (!a.AffichageCanonique) return 0;
  const TTableCouleur& t = a.table;
  int basse = 0, groupe = 0;
  for (int i = 1; i <= t.NbCartesListe[6] && i <= 13; ++i) basse = std::max(basse, t.Liste[6][size_t(i)]);
  for (int i = 1; i <= t.NbCartesListe[6] && i <= 13 && basse; ++i)
    if (t.Representant[size_t(t.Liste[6][size_t(i)])] == t.Representant[size_t(basse)]) ++groupe;
  const int dix = 5;
  return groupe >= 2 && t.Representant[size_t(basse)] >= dix ? t.Representant[size_t(basse)] : 0;
}

int Affichee(const Analyse& a, const CartesUtilisateur& u, int x, int joueur, int carte) {
  if (carte < 1 || carte > 13) return carte;
  if (x && (joueur == Ouest || joueur == Est) && a.table.Representant[size_t(carte)] == x) return CarteX;
  return u.Carte(joueur, carte);
}

std::string TexteMain(const Analyse& a, const CartesUtilisateur& u, int x, int monde, int main) {
  const TTableCouleur& t = a.table;
  const int joueur = u.Joueur(main); // the analysed hand that is the user's `main`
  const uint32_t cartes = static_cast<uint32_t>(t.MainsMondeRetenu[size_t(joueur)][size_t(monde)]);
  std::string s;
  int n = 0;
  for (int c = 1; c <= 13 && n < t.NbLevees; ++c) {
    if (!(cartes & (1u << c))) continue;
    s += LettreAffichee(Affichee(a, u, x, joueur, c), a.langue);
    ++n;
  }
  return s;
}

} // namespace

int CarteAffichee(const Analyse& a, const CartesUtilisateur& u, int joueur, int carte) {
  return Affichee(a, u, RepresentantX(a), joueur, carte);
}

std::string TexteMainMonde(const Analyse& a, int monde, int main) {
  return TexteMain(a, CartesUtilisateur(a), RepresentantX(a), monde, main);
}

std::string TexteMonde(const Analyse& a, int monde) {
  const CartesUtilisateur u(a);
  const int x = RepresentantX(a);
  return TexteMain(a, u, x, monde, Ouest) + " - " + TexteMain(a, u, x, monde, Est);
}

} // namespace vortanel
