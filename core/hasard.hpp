#pragma once
// Draws from the seeded generator that give the same numbers under every standard
// library: std::uniform_int_distribution and std::shuffle are left to each library,
// so the browser build (libc++) would pick another random treatment and other bench
// layouts than the desktop build for the same seed. These are written out as GCC's
// library makes them for a 32-bit generator, so the desktop figures stay as they were.
#include <cstdint>
#include <random>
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

} // namespace vortanel
