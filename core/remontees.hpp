#pragma once
// The entry rule of a hand whose entries are limited, shared by the search and by
// world browsing.
#include <cstdint>

namespace vortanel {

// The completed tricks of one hand: bit t of `menees` (`gagnees`) is set when the hand
// led (won) trick t.
struct TPlisDUneMain {
  int faits = 0;
  uint32_t menees = 0, gagnees = 0;
};

// A hand leads free right after winning a trick; every other lead from it, the first
// of the deal included, spends one entry.
inline int RemonteesDepensees(const TPlisDUneMain& p) { return __builtin_popcount(p.menees & ~(p.gagnees << 1)); }

// Whether a hand with `limite` entries (above 5: no limit) may lead the next trick.
inline bool PeutEntamerAvecRemontees(int limite, const TPlisDUneMain& p) {
  if (limite > 5) return true;
  if (p.faits > 0 && (p.gagnees >> p.faits & 1u)) return true;
  return RemonteesDepensees(p) < limite;
}

} // namespace vortanel
