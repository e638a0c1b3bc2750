#pragma once
// A layout laid out as the analyse command lays it out, then prepared or analysed.
// Benchmarks use it too: nothing here needs the test framework.
#include <memory>
#include <string>

#include "core/preparation.hpp"
#include "core/saisie.hpp"
#include "engine/analyseur.hpp"

namespace vortanel {

inline TDemande Demande(const std::string& nord, const std::string& sud, const std::string& langue = "en") {
  TDemande d = DemandeNordSud(nord, sud);
  d.lang = langue;
  return d;
}

// The same, answered in the given format.
inline TDemande Donne(const std::string& nord, const std::string& sud, const std::string& format = "json") {
  TDemande d = Demande(nord, sud);
  d.format = format;
  return d;
}

// A request with what `regle` changes.
template <class F>
TDemande Avec(TDemande d, F regle) {
  regle(d);
  return d;
}

// A layout whose search runs for seconds: South K J 9 7 4 with four entries, West
// holding two cards of the suit of unknown rank and two of other suits.
inline TDemande Lourde() {
  TDemande d;
  d.south = "KJ974";
  d.westUnknown = 2;
  d.westOther = 2;
  d.entriesSouth = 4;
  return d;
}

inline IssuePreparation PrepareDonne(const TDemande& d, Analyse& a) {
  TTapis tapis;
  Dispose(d, tapis, a);
  return PreparationPosition(a, tapis);
}

inline IssueAnalyse AnalyseDonne(const TDemande& d, Analyse& a, const TOptionsRecherche& options = {}) {
  TTapis tapis;
  Dispose(d, tapis, a);
  return AnalyseCommande(a, tapis, options);
}

// An analysis with its outcome; on the heap, the record being large.
struct Analysee {
  Analyse a;
  IssueAnalyse issue{};
};

inline std::unique_ptr<Analysee> LanceAnalyse(const TDemande& d, const TOptionsRecherche& options = {}) {
  auto r = std::make_unique<Analysee>();
  r->issue = AnalyseDonne(d, r->a, options);
  return r;
}

} // namespace vortanel
