#include "engine/analyseur.hpp"

#include <chrono>

#include "engine/resultats.hpp"
#include "worlds/masques.hpp"
#include "worlds/mondes.hpp"

namespace vortanel {

namespace {

// The strategies that beat the cut search's best figures join the root's.
void ProuveLaRacine(Analyse& a, const TBudgetPreuve& budget) {
  nodeTF& racine = *a.RacineStrategies;
  // The search leaves the root's strategies in its rows; the merged figures need them.
  const std::vector<uint32_t>& lignes = *racine.Lignes;
  std::vector<uint32_t> ajout = PreuveMeilleursChiffres(a, lignes, racine.NbLignes, budget);
  if (ajout.empty()) return;
  auto toutes = std::make_shared<std::vector<uint32_t>>(lignes.begin(), lignes.begin() + ptrdiff_t(size_t(racine.NbLignes) * size_t(a.table.NbMots)));
  toutes->insert(toutes->end(), ajout.begin(), ajout.end());
  racine.NbLignes += int32_t(ajout.size() / size_t(a.table.NbMots));
  racine.Lignes = std::move(toutes);
}

} // namespace

void JeuComplet(Analyse& a, const TOptionsRecherche& options) {
  TRecherche r(a);
  r.options = options;
  r.table.InitialiseTableDeTransposition(a.table.NbLevees);
  InitialiseRecherche(r.m);
  r.CreeRacines();
  r.m.PliCourant = 0;
  a.NbNoeuds = 0;
  a.NbReductions = 0;
  a.Preuve = TPreuve{};
  if (options.SeuilLignes > 0) a.SeuilLignes = options.SeuilLignes;
  const auto debut = std::chrono::steady_clock::now();
  r.Recherche(r.racine, *a.RacineStrategies);
  if (a.NbReductions > 0 && options.Preuve) ProuveLaRacine(a, options.Budget);
  ResultatsStrategies(a, a.RacineStrategies);
  SelectionneStrategies(a);
  const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
  a.TempsAnalyse = duree.count() / 86400.0;
  r.table.Libere();
}

bool AnalyseLaPosition(Analyse& a, const TOptionsRecherche& options) {
  FaitLesMondes(a);
  if (a.table.NbMondes == 0) return false;
  FaitLesMasques(a);
  JeuComplet(a, options);
  return true;
}

IssueAnalyse AnalyseCommande(Analyse& a, const TTapis& tapis, const TOptionsRecherche& options) {
  switch (PreparationPosition(a, tapis)) {
  case IssuePreparation::ToujoursGagne: return IssueAnalyse::ToujoursGagne;
  case IssuePreparation::SansSolution: return IssueAnalyse::SansSolution;
  case IssuePreparation::LimiteRefusee: return IssueAnalyse::LimiteRefusee;
  case IssuePreparation::Prete: break;
  }
  return AnalyseLaPosition(a, options) ? IssueAnalyse::Analysee : IssueAnalyse::SansSolution;
}

} // namespace vortanel
