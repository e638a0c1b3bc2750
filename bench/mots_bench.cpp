// Every strategy said in words, as the report and the command line write them, on the
// layouts with the most strategies and the longest lines.
#include <benchmark/benchmark.h>

#include <functional>

#include "core/saisie.hpp"
#include "engine/analyseur.hpp"
#include "results/mots.hpp"
#include "tests/donne.hpp"

namespace vortanel {
namespace {

struct Cas {
  const char* nom;
  std::function<void(TDemande&)> dispose;
};

const Cas cas[] = {
    {"KJ974_limit4_all",
     [](TDemande& d) {
       d.south = "KJ974";
       d.westUnknown = 2, d.westOther = 2, d.entriesSouth = 4, d.strategies = "all";
     }},
    {"J9654/-", [](TDemande& d) { d.north = "J9654", d.south = "-"; }},
    {"AKJ32/7654_all", [](TDemande& d) { d.north = "AKJ32", d.south = "7654", d.strategies = "all"; }},
};

void MotsBench(benchmark::State& etat) {
  const Cas& c = cas[etat.range(0)];
  TDemande demande;
  c.dispose(demande);
  Analyse a;
  if (AnalyseDonne(demande, a) != IssueAnalyse::Analysee) {
    etat.SkipWithError("layout not analysed");
    return;
  }
  int64_t lignes = 0;
  for (auto _ : etat) {
    const DescripteurStrategies descripteur(a);
    for (int s = 1; s <= a.table.NbStrategies; ++s)
      lignes += int64_t(descripteur.Decrit(s, Langue::Anglais).ligne.size());
  }
  etat.SetLabel(c.nom);
  etat.counters["strategies"] = a.table.NbStrategies;
  etat.counters["lines"] = benchmark::Counter(double(lignes), benchmark::Counter::kAvgIterations);
}
BENCHMARK(MotsBench)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
} // namespace vortanel
