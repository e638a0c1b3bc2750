#pragma once
// The analysis from a prepared position to the result tables, and the analyse
// command's outcomes for a layout on the pads.
#include "core/preparation.hpp"
#include "engine/recherche.hpp"

namespace vortanel {

// Enumerates and packs the worlds, searches and fills the result tables. Returns
// false when no world is left (nothing is searched).
bool AnalyseLaPosition(Analyse& a, const TOptionsRecherche& options = {});

// The search and the result computation over the packed worlds.
void JeuComplet(Analyse& a, const TOptionsRecherche& options = {});

enum class IssueAnalyse {
  Analysee,      // the result tables are ready
  ToujoursGagne, // a sure number of tricks, without search (ResultatDirect + LeveesEnPlus)
  SansSolution,  // "Request with no solution"
  LimiteRefusee, // an entry limit the search cannot honour
};

// The analyse command without its window: preparation, then the analysis.
IssueAnalyse AnalyseCommande(Analyse& a, const TTapis& tapis, const TOptionsRecherche& options = {});

} // namespace vortanel
