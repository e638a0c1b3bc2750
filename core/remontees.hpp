#pragma once
// The entry rule of a hand whose entries are limited, shared by the search and by
// world browsing.
namespace vortanel {

// A hand leads free right after winning a trick; every other lead from it, the first
// of the deal included, spends one entry. `mene(t)` and `gagne(t)` tell whether the
// hand led and won trick t; the result counts the entries spent over `faits` tricks.
template <class Mene, class Gagne>
int RemonteesDepensees(int faits, Mene mene, Gagne gagne) {
  int depensees = 0;
  for (int t = 1; t <= faits; ++t)
    if (mene(t) && !(t > 1 && gagne(t - 1))) ++depensees;
  return depensees;
}

// Whether a hand with `limite` entries (above 5: no limit) may lead once `faits` tricks
// are complete.
template <class Mene, class Gagne>
bool PeutEntamerAvecRemontees(int limite, int faits, Mene mene, Gagne gagne) {
  if (limite > 5) return true;
  if (faits > 0 && gagne(faits)) return true;
  return RemonteesDepensees(faits, mene, gagne) < limite;
}

} // namespace vortanel
