#include "results/formats.hpp"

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

std::string TexteMainMonde(const Analyse& a, int monde, int main) {
  const TTableCouleur& t = a.table;
  const uint32_t cartes = static_cast<uint32_t>(t.MainsMondeRetenu[main][monde]);
  std::string s;
  int n = 0;
  for (int c = 1; c <= 13 && n < t.NbLevees; ++c) {
    if (!(cartes & (1u << c))) continue;
    s += LettreCarte(a.AffichageCanonique ? t.Representant[c] : c, a.langue);
    ++n;
  }
  return s;
}

std::string TexteMonde(const Analyse& a, int monde) {
  return TexteMainMonde(a, monde, Ouest) + " - " + TexteMainMonde(a, monde, Est);
}

} // namespace vortanel
