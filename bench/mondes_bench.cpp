// World enumeration on the largest layouts: twelve opponents' cards at most, since
// declarer holds one card at least, so 2^12 splits. The class search compares each
// class's first world with every later one; its cost grows with splits x classes.
#include <benchmark/benchmark.h>

#include "core/preparation.hpp"
#include "core/saisie.hpp"
#include "worlds/mondes.hpp"

namespace vortanel {
namespace {

struct Disposition {
  const char* nom;
  const char* nord;
  const char* sud;
  const char* pariteOuest;
};

const Disposition dispositions[] = {
    {"A/-, West even: 12 cards, 4096 splits", "A", "", "even"},
    {"A/2, West even: 11 cards, 2048 splits", "A", "2", "even"},
    {"AKQ/-, no setting: 10 cards, 1024 splits", "AKQ", "", ""},
    {"AQ/-, West odd: K and the run J..2, 2048 splits", "AQ", "", "odd"},
    // Three tricks and four runs of opponents' cards: the most classes found, hence the
    // longest class search.
    {"Q85/-, no setting: 10 cards, 1024 splits, most classes", "Q85", "", ""},
};

void FaitLesMondesBench(benchmark::State& etat) {
  const Disposition& d = dispositions[etat.range(0)];
  TDemande demande;
  demande.north = d.nord;
  demande.south = d.sud;
  demande.westParity = d.pariteOuest;
  Analyse a;
  TTapis tapis;
  Dispose(demande, tapis, a);
  if (PreparationPosition(a, tapis) != IssuePreparation::Prete) {
    etat.SkipWithError("layout not prepared");
    return;
  }
  for (auto _ : etat) {
    FaitLesMondes(a);
    benchmark::DoNotOptimize(a.table.NbMondes);
  }
  etat.SetLabel(d.nom);
  etat.counters["enumerated"] = a.table.NbMondesEnumeres;
  etat.counters["retained"] = a.table.NbMondes;
  etat.counters["tricks"] = a.table.NbLevees;
}
BENCHMARK(FaitLesMondesBench)->DenseRange(0, 4)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vortanel
