#include "engine/analyseur.hpp"

#include <chrono>

#include "engine/resultats.hpp"
#include "worlds/masques.hpp"
#include "worlds/mondes.hpp"

namespace vortanel {

void JeuComplet(Analyse& a, const TOptionsRecherche& options) {
  TRecherche r(a);
  r.options = options;
  r.table.InitialiseTableDeTransposition(a.table.NbLevees);
  InitialiseRecherche(r.m);
  r.CreeRacines();
  r.m.PliCourant = 0;
  a.NbNoeuds = 0;
  const auto debut = std::chrono::steady_clock::now();
  r.Recherche(r.racine, *a.RacineStrategies);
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
