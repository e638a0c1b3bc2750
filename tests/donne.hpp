#pragma once
// A layout laid out as the analyse command lays it out, then prepared or analysed.
#include <string>

#include "core/preparation.hpp"
#include "core/saisie.hpp"
#include "engine/analyseur.hpp"

namespace vortanel {

inline TDemande Demande(const std::string& nord, const std::string& sud, const std::string& langue = "en") {
  TDemande d;
  d.north = nord;
  d.south = sud;
  d.lang = langue;
  return d;
}

inline IssuePreparation PrepareDonne(const TDemande& d, Analyse& a) {
  TTapis tapis;
  Dispose(d, tapis, a);
  return PreparationPosition(a, tapis);
}

inline IssueAnalyse AnalyseDonne(const TDemande& d, Analyse& a) {
  TTapis tapis;
  Dispose(d, tapis, a);
  return AnalyseCommande(a, tapis);
}

} // namespace vortanel
