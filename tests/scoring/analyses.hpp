#pragma once
// A layout analysed as vortanel-cli analyses it.
#include <gtest/gtest.h>

#include <memory>

#include "core/saisie.hpp"
#include "engine/analyseur.hpp"

namespace vortanel {

inline std::unique_ptr<Analyse> Analyser(const char* nord, const char* sud, const char* langue = "en",
                                         const char* strategies = "useful") {
  TDemande d;
  d.north = nord;
  d.south = sud;
  d.lang = langue;
  d.strategies = strategies;
  auto a = std::make_unique<Analyse>(d.seed);
  TTapis tapis;
  Dispose(d, tapis, *a);
  EXPECT_EQ(AnalyseCommande(*a, tapis), IssueAnalyse::Analysee);
  return a;
}

} // namespace vortanel
