/*
 * Times one analysis and stops it. Demarre sets the start. Verifie, which the search polls, throws
 * ArretAnalyse past the deadline or on a stop request, and otherwise reports progress at most once
 * per interval. Termine sends the last report.
 */
#include "engine/controle.hpp"

#include <algorithm>
#include <ctime>

namespace vortanel {

double TempsFilMs() {
  timespec ts{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts) != 0) return 1e3 * double(std::clock()) / CLOCKS_PER_SEC;
  return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

void TControle::Demarre() {
  debut_ = dernier_ = Horloge::now();
  pliMax_ = 0;
  delaiDepasse_ = false;
}

void TControle::Verifie(int64_t noeuds, int pli) {
  pliMax_ = std::max(pliMax_, pli);
  const Horloge::time_point maintenant = Horloge::now();
  // The deadline is tested before the stop request, so DelaiDepasse is true when both hold.
  if (limite && maintenant - debut_ >= *limite) {
    delaiDepasse_ = true;
    throw ArretAnalyse{};
  }
  if (ArretDemande()) throw ArretAnalyse{};
  if (progres && maintenant - dernier_ >= intervalle) {
    dernier_ = maintenant;
    progres({noeuds, std::chrono::duration<double>(maintenant - debut_).count(), pli, pliMax_, false});
  }
}

void TControle::Termine(int64_t noeuds) {
  if (progres) progres({noeuds, std::chrono::duration<double>(Horloge::now() - debut_).count(), 0, pliMax_, true});
}

} // namespace vortanel
