/*
 * Builds a request from the two hands and the language, sets its strategy option, then runs the
 * analysis with the request's seed, failing the current test unless the layout comes back
 * analysed.
 */
#pragma once
// A layout analysed as vortanel-cli analyses it.
#include <gtest/gtest.h>

#include <memory>

#include "core/saisie.hpp"
#include "engine/analyseur.hpp"
#include "tests/donne.hpp"

namespace vortanel {

inline std::unique_ptr<Analyse> Analyser(const char* nord, const char* sud, const char* langue = "en",
                                         const char* strategies = "useful") {
  TDemande d = Demande(nord, sud, langue);
  d.strategies = strategies;
  auto a = std::make_unique<Analyse>(d.seed);
  EXPECT_EQ(AnalyseDonne(d, *a), IssueAnalyse::Analysee);
  return a;
}

} // namespace vortanel
