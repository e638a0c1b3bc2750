#pragma once
// A layout as vortanel-cli's analyse command takes it, and its JSON answer.
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "command/commande.hpp"
#include "core/saisie.hpp"
#include "donne.hpp"

namespace vortanel {

// The answer of an analysis that must succeed.
inline nlohmann::json AnalyseJson(TDemande d) {
  d.format = "json";
  const TReponse r = ExecuteAnalyse(d);
  EXPECT_EQ(r.statut, 0) << r.erreur;
  return nlohmann::json::parse(r.sortie);
}

} // namespace vortanel
