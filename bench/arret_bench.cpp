// Stopping an analysis: how long a stop request takes to be honoured on the heaviest
// layout known, asked at several points of its search, and what the checks cost the
// reference layouts that run to their end.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "command/canari.hpp"
#include "engine/analyseur.hpp"
#include "tests/donne.hpp"

namespace vortanel {
namespace {

using Horloge = std::chrono::steady_clock;

TDemande LourdeToutes() {
  return Avec(Lourde(), [](TDemande& d) { d.strategies = "all"; });
}

// range(0): milliseconds into the search at which the stop is asked.
void Arret(benchmark::State& etat) {
  const auto apres = std::chrono::milliseconds(etat.range(0));
  double latenceMs = 0, ecartMaxMs = 0;
  for (auto _ : etat) {
    TAnalyseur an;
    Horloge::time_point dernier = Horloge::now();
    double ecart = 0;
    an.controle.intervalle = std::chrono::milliseconds(0);
    an.controle.progres = [&](const TProgres&) {
      const Horloge::time_point maintenant = Horloge::now();
      ecart = std::max(ecart, std::chrono::duration<double, std::milli>(maintenant - dernier).count());
      dernier = maintenant;
    };
    std::atomic<int64_t> demandeNs{0};
    std::thread arret([&] {
      std::this_thread::sleep_for(apres);
      demandeNs = Horloge::now().time_since_epoch().count();
      an.controle.Arrete();
    });
    const IssueAnalyse issue = an.Lance(LourdeToutes());
    const Horloge::time_point fin = Horloge::now();
    arret.join();
    if (issue != IssueAnalyse::Arretee) etat.SkipWithError("the analysis ended before the stop");
    latenceMs =
        std::chrono::duration<double, std::milli>(fin.time_since_epoch() - Horloge::duration(demandeNs.load())).count();
    ecartMaxMs = ecart;
  }
  etat.counters["stop_ms"] = latenceMs;
  etat.counters["max_gap_between_checks_ms"] = ecartMaxMs;
}

// The reference layouts through the entry point (checked) or straight through the
// analyse command (unchecked).
void Controle(benchmark::State& etat, bool verifie) {
  const auto dispositions = DispositionsDeReference();
  for (auto _ : etat)
    for (const TDispositionReference& d : dispositions) {
      if (verifie) {
        TAnalyseur an;
        benchmark::DoNotOptimize(an.Lance(d.demande));
      } else {
        Analyse a(d.demande.seed);
        TTapis tapis;
        Dispose(d.demande, tapis, a);
        benchmark::DoNotOptimize(AnalyseCommande(a, tapis));
      }
    }
}

const bool enregistrees = [] {
  benchmark::RegisterBenchmark("Arret", Arret)
      ->Arg(500)
      ->Arg(2000)
      ->Arg(5000)
      ->Iterations(1)
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Controle/checked", Controle, true)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Controle/unchecked", Controle, false)->Unit(benchmark::kMillisecond);
  return true;
}();

} // namespace
} // namespace vortanel
