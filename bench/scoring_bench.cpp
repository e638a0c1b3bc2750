// The contract list of one contract button: six conditions times every goal, each
// scoring every strategy in every world and the IMP gains of every pair. The dearest
// layouts keep every strategy ("all"), up to the thousand rows the search allows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>

#include "core/saisie.hpp"
#include "engine/analyseur.hpp"
#include "scoring/contrats.hpp"

namespace vortanel {
namespace {

struct Disposition {
  const char* nom;
  const char* nord;
  const char* sud;
  const char* strategies;
};

const Disposition dispositions[] = {
    {"KJ73/9, all strategies", "KJ73", "9", "all"},
    {"KQ1082/63, all strategies", "KQ1082", "63", "all"},
    {"KQ1082/63, useful strategies", "KQ1082", "63", "useful"},
};

// Each layout is analysed once, on first use.
const Analyse* Analysee(int k) {
  static std::map<int, std::unique_ptr<Analyse>> analyses;
  auto& a = analyses[k];
  if (!a) {
    const Disposition& d = dispositions[k];
    TDemande demande;
    demande.north = d.nord;
    demande.south = d.sud;
    demande.strategies = d.strategies;
    a = std::make_unique<Analyse>();
    TTapis tapis;
    Dispose(demande, tapis, *a);
    if (AnalyseCommande(*a, tapis) != IssueAnalyse::Analysee) a.reset();
  }
  return a.get();
}

// The layout of the benchmark's argument, labelled; null (and the run skipped) if it
// gives no analysis.
const Analyse* Prete(benchmark::State& etat) {
  const Analyse* a = Analysee(int(etat.range(0)));
  if (!a) {
    etat.SkipWithError("layout not analysed");
    return nullptr;
  }
  etat.SetLabel(dispositions[etat.range(0)].nom);
  etat.counters["worlds"] = a->table.NbMondes;
  etat.counters["strategies"] = a->table.NbStrategies;
  return a;
}

// 3NT: no goal is left out on these layouts.
void ListeDesContratsBench(benchmark::State& etat) {
  const Analyse* a = Prete(etat);
  if (!a) return;
  TContrats c;
  PrepareContrats(c);
  size_t lignes = 0;
  for (auto _ : etat) {
    int objectif = 0;
    const TListeContrat liste = ListeDesContrats(*a, c, 3, 5, objectif);
    lignes = liste.lignes.size();
    benchmark::DoNotOptimize(liste.lignes.data());
  }
  etat.counters["rows"] = double(lignes);
}
BENCHMARK(ListeDesContratsBench)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// One (contract, condition, goal): 4 spades vulnerable doubled, goal 2.
void ScoreDuContratBench(benchmark::State& etat) {
  const Analyse* a = Prete(etat);
  if (!a) return;
  TTablesDeMarque tables;
  InitialiseTablesDeMarque(tables);
  TEvaluationContrat e;
  for (auto _ : etat) {
    ScoreDuContrat(a->table, tables, 4, 4, 5, 2, false, e);
    benchmark::DoNotOptimize(e.GainsImpDesCouples.data());
  }
  // Scores of every strategy; gains of the pairs the matrix shows.
  const double montres = std::min(a->table.NbStrategies, StrategiesDesMatrices);
  etat.counters["shown-pairs"] = montres * (montres - 1) / 2;
}
BENCHMARK(ScoreDuContratBench)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vortanel
