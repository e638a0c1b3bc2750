#pragma once
// The commands of vortanel-cli over the library: one analysis, and the batch mode.
#include <atomic>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "core/saisie.hpp"

namespace vortanel {

struct TReponse {
  int statut = 0;     // 0 answered, 1 failed (e.g. a report that could not be saved), 2 bad input
  std::string sortie; // stdout
  std::string erreur; // one line for stderr
  // The analysis itself, when asked for, and what described its strategies: a process
  // that ends after the answer lets the system take their memory back instead of freeing
  // their nodes one by one.
  std::shared_ptr<void> analyse;
};

// How far an analysis may go: a time limit of its own, and a stop shared by every
// analysis of the run (Ctrl-C), which must outlive them.
struct TArret {
  std::optional<double> secondes;
  const std::atomic<bool>* interruption = nullptr;
};

// A stopped analysis answers the outcome "stopped" with status 1.
TReponse ExecuteAnalyse(const TDemande& d, const TArret& arret = {}, bool rendAnalyse = false);

// A request from one JSON object of the batch mode (keys: option names, "_" for "-").
TDemande DemandeDepuisJson(const nlohmann::json& objet);

// One batch line in, one JSON result out (without the end of line): the analysis, or
// {"error": ...} naming what is wrong with the line. Never throws.
std::string AnalyseLigne(const std::string& ligne, const TArret& arret = {});

// Reads one JSON object per line and writes one JSON result per line, in input order,
// each as soon as it and those before it are done. Returns 0; 1 when the output could not
// be written; 130 when interrupted, the lines already begun being written first.
int ExecuteLot(std::istream& entree, std::ostream& sortie, int taches, const TArret& arret = {});

} // namespace vortanel
