#pragma once
// The analysis from a prepared position to the result tables, the analyse command's
// outcomes for a layout on the pads, and the one entry point every front end uses.
#include <memory>

#include "core/preparation.hpp"
#include "core/saisie.hpp"
#include "engine/controle.hpp"
#include "engine/recherche.hpp"

namespace vortanel {

// Enumerates and packs the worlds, searches and fills the result tables. Returns
// false when no world is left (nothing is searched). Throws ArretAnalyse when the
// control stops it.
bool AnalyseLaPosition(Analyse& a, const TOptionsRecherche& options = {}, TControle* controle = nullptr);

// The search and the result computation over the packed worlds.
void JeuComplet(Analyse& a, const TOptionsRecherche& options = {}, TControle* controle = nullptr);

enum class IssueAnalyse {
  Analysee,      // the result tables are ready
  ToujoursGagne, // a sure number of tricks, without search (ResultatDirect + LeveesEnPlus)
  SansSolution,  // "Request with no solution"
  LimiteRefusee, // an entry limit the search cannot honour
  Arretee,       // stopped by request or deadline; the analysis is reset (CopieSud, CopieNord kept)
};

// The analyse command without its window: preparation, then the analysis.
IssueAnalyse AnalyseCommande(Analyse& a, const TTapis& tapis, const TOptionsRecherche& options = {},
                             TControle* controle = nullptr);

// The one way into an analysis for the window, the command-line tool and the bench: a
// layout in, the outcome and the analysis out. Each run makes its own analysis state;
// `controle` may be stopped from any thread while Lance runs.
class TAnalyseur {
public:
  TOptionsRecherche options;
  TControle controle; // stop request, deadline, progress

  // Lays the request out (throws ErreurDemande naming the problem) and analyses it. A
  // stop asked before or during the run gives Arretee; it is then cleared.
  IssueAnalyse Lance(const TDemande& d);

  // The analysis of the last run (empty before the first).
  Analyse& Etat() { return *a_; }
  const Analyse& Etat() const { return *a_; }
  // Hands the last analysis over, for a window to keep.
  std::unique_ptr<Analyse> Cede() { return std::move(a_); }

private:
  std::unique_ptr<Analyse> a_ = std::make_unique<Analyse>();
};

} // namespace vortanel
