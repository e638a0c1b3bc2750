#include "engine/analyseur.hpp"

#include <chrono>
#include <deque>
#include <memory>
#include <thread>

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

void JeuComplet(Analyse& a, const TOptionsRecherche& options, TControle* controle) {
  TRecherche r(a);
  r.options = options;
  r.m.controle = controle;
  r.table.InitialiseTableDeTransposition(a.table.NbLevees);
  InitialiseRecherche(r.m);
  r.CreeRacines();
  r.m.PliCourant = 0;
  a.NbNoeuds = 0;
  a.NbReductions = 0;
  a.Preuve = TPreuve{};
  if (options.SeuilLignes > 0) a.SeuilLignes = options.SeuilLignes;
  const auto debut = std::chrono::steady_clock::now();
  try {
    r.Recherche(r.racine, *a.RacineStrategies);
  } catch (const ArretAnalyse&) {
    // Releasing the rows of a large search takes seconds; the stop does not wait for it.
    auto table = std::make_shared<TTableDeTransposition>(std::move(r.table));
    auto arbre = std::make_shared<std::deque<nodeTF>>(std::move(a.ArbreStrategies));
    a.ArbreStrategies.clear();
    a.RacineStrategies = nullptr;
    std::thread([table = std::move(table), arbre = std::move(arbre)]() mutable {
      table.reset();
      arbre.reset();
    }).detach();
    throw;
  }
  if (a.NbReductions > 0 && options.Preuve) {
    TBudgetPreuve budget = options.Budget;
    budget.controle = controle;
    ProuveLaRacine(a, budget);
  }
  ResultatsStrategies(a, a.RacineStrategies);
  SelectionneStrategies(a);
  const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
  a.TempsAnalyse = duree.count() / 86400.0;
  r.table.Libere();
}

bool AnalyseLaPosition(Analyse& a, const TOptionsRecherche& options, TControle* controle) {
  FaitLesMondes(a);
  if (a.table.NbMondes == 0) return false;
  FaitLesMasques(a);
  JeuComplet(a, options, controle);
  return true;
}

IssueAnalyse AnalyseCommande(Analyse& a, const TTapis& tapis, const TOptionsRecherche& options,
                             TControle* controle) {
  switch (PreparationPosition(a, tapis)) {
  case IssuePreparation::ToujoursGagne: return IssueAnalyse::ToujoursGagne;
  case IssuePreparation::SansSolution: return IssueAnalyse::SansSolution;
  case IssuePreparation::LimiteRefusee: return IssueAnalyse::LimiteRefusee;
  case IssuePreparation::Prete: break;
  }
  // Without a control from the caller, a local one that is never stopped.
  TControle sansArret;
  if (!controle) controle = &sansArret;
  controle->Demarre();
  try {
    if (controle->ArretDemande()) throw ArretAnalyse{};
    const bool analysee = AnalyseLaPosition(a, options, controle);
    controle->Termine(a.NbNoeuds);
    return analysee ? IssueAnalyse::Analysee : IssueAnalyse::SansSolution;
  } catch (const ArretAnalyse&) {
    // The search nodes and the transposition table went with the unwinding; the
    // strategy tree and the worlds go here.
    const Langue langue = a.langue;
    const bool utiles = a.StrategiesUtiles;
    const int64_t noeuds = a.NbNoeuds;
    InitialiseVariablesGlobales(a, false);
    a.langue = langue;
    a.StrategiesUtiles = utiles;
    controle->Termine(noeuds);
    return IssueAnalyse::Arretee;
  }
}

IssueAnalyse TAnalyseur::Lance(const TDemande& d) {
  struct Efface {
    TControle& c;
    ~Efface() { c.Reinitialise(); }
  } efface{controle};
  a_ = std::make_unique<Analyse>(d.seed);
  TTapis tapis;
  Dispose(d, tapis, *a_);
  TOptionsRecherche o = options;
  o.Preuve = o.Preuve && d.proof;
  o.Budget.Secondes = d.proofSeconds;
  o.Budget.Octets = uint64_t(d.proofMemoryMiB) << 20;
  return AnalyseCommande(*a_, tapis, o, &controle);
}

} // namespace vortanel
