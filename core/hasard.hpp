#pragma once
// Draws from the seeded generator that give the same numbers under every standard
// library: std::uniform_int_distribution and std::shuffle are left to each library,
// so the browser build (libc++) would pick another random treatment and other bench
// layouts than the desktop build for the same seed. These are written out as GCC's
// library makes them for a 32-bit generator, so the desktop figures stay as they were.
#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

namespace vortanel {

// Uniform in 0..n-1 for n >= 1: multiply and reject the few biased products.
inline uint32_t Tirage(std::mt19937& g, uint32_t n) {
  uint64_t produit = uint64_t(g()) * n;
  uint32_t bas = uint32_t(produit);
  if (bas < n) {
    const uint32_t seuil = uint32_t(-n) % n;
    while (bas < seuil) {
      produit = uint64_t(g()) * n;
      bas = uint32_t(produit);
    }
  }
  return uint32_t(produit >> 32);
}

// Fisher-Yates over v[0..n), two swap positions from one draw while n * n fits the
// generator's range (always, for the small sets shuffled here).
template <class Suite>
void Battre(Suite& v, std::mt19937& g) {
  const uint32_t n = uint32_t(v.size());
  if (n == 0) return;
  uint32_t i = 1;
  if (n % 2 == 0) std::swap(v[i++], v[Tirage(g, 2)]);
  while (i != n) {
    const uint32_t b0 = i + 1, b1 = i + 2;
    const uint32_t x = Tirage(g, b0 * b1);
    std::swap(v[i++], v[x / b1]);
    std::swap(v[i++], v[x % b1]);
  }
}

// A random deal of the suit, as card masks: North, South, the opponents, and the rest
// for a hand's earlier discards.
struct TDonneAleatoire {
  uint32_t nord = 0, sud = 0, flanc = 0, reste = 0;
};

// North nN cards, South nS, the opponents nO (nN + nS + nO <= 13; otherwise
// std::invalid_argument, as a suit has no more cards to deal).
inline TDonneAleatoire DonneAleatoire(std::mt19937& hasard, int nN, int nS, int nO) {
  if (nN < 0 || nS < 0 || nO < 0 || nN + nS + nO > 13)
    throw std::invalid_argument("a suit has 13 cards: cannot deal " + std::to_string(nN) + " + " + std::to_string(nS) +
                                " + " + std::to_string(nO));
  std::array<int, 13> cartes{};
  for (int i = 0; i < 13; ++i) cartes[size_t(i)] = i + 1;
  Battre(cartes, hasard);
  TDonneAleatoire d;
  size_t i = 0;
  for (int k = 0; k < nN; ++k) d.nord |= 1u << cartes[i++];
  for (int k = 0; k < nS; ++k) d.sud |= 1u << cartes[i++];
  for (int k = 0; k < nO; ++k) d.flanc |= 1u << cartes[i++];
  while (i < 13) d.reste |= 1u << cartes[i++];
  return d;
}

// North 1..maxNord cards, South 0..5, the opponents 2..9.
inline TDonneAleatoire DonneAleatoire(std::mt19937& hasard, int maxNord) {
  for (;;) {
    const int nN = 1 + int(hasard() % unsigned(maxNord)), nS = int(hasard() % 6), nO = 2 + int(hasard() % 8);
    if (nN + nS + nO <= 13) return DonneAleatoire(hasard, nN, nS, nO);
  }
}

} // namespace vortanel
