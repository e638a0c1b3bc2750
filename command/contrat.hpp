#pragma once
// The --contract option of vortanel-cli: the contract list and the IMP blocks of one
// contract for an analysed position, as text lines or as JSON.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/analyse.hpp"

namespace vortanel {

struct TContratSaisi {
  int niveau = 0;  // 1..7
  int couleur = 0; // 1 clubs .. 5 no trump
};

// "3NT", "4S", "6C" in English; "3SA", "4P", "6T" in French (case and spaces ignored).
// Throws ErreurDemande on anything else.
TContratSaisi LitContrat(const std::string& texte, Langue langue);

// The rows of the contract list (header first: cell texts side by side, markers at
// their strategy's column), then the print-out area once the "Set of all contracts"
// row has been clicked. Empty when the analysis has no result. Throws ErreurDemande on
// a bad contract.
std::vector<std::string> LignesContrat(const Analyse& a, const std::string& contrat);

// One object per row of the contract list: "text" (its first cell), "condition" (1..6),
// "goal" (as the row shows it, without the tricks set aside), "mean_score" (strategy 1),
// "best_strategies", and "gains": min(N, 12) rows of min(N, 12) cells, cell [i-1][j-1]
// the mean IMP gain of strategy i over j for i < j, null elsewhere. An empty array
// without a result.
nlohmann::json ContratJson(const Analyse& a, const std::string& contrat);

} // namespace vortanel
