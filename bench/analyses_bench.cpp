// Whole analyses, preparation to result tables: the reference layouts one by one, and a
// seeded sweep of random layouts with its median, its slowest ten and the peak memory.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

#include "cli/canari.hpp"

namespace vortanel {
namespace {

double PicMemoireMiB() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_maxrss) / 1024.0;
}

void Compte(benchmark::State& etat, const TMesure& m) {
  etat.counters["nodes"] = double(m.noeuds);
  etat.counters["strategies"] = m.strategies;
  etat.counters["worlds"] = m.mondes;
  etat.counters["peak_MiB"] = PicMemoireMiB();
}

void Reference(benchmark::State& etat, const TDemande& d) {
  TMesure m;
  for (auto _ : etat) m = Mesure(d);
  Compte(etat, m);
}

void Balayage(benchmark::State& etat) {
  const auto dispositions = DispositionsAleatoires(int(etat.range(0)), 20261211);
  std::vector<std::pair<double, size_t>> temps;
  for (auto _ : etat) {
    temps.clear();
    for (size_t i = 0; i < dispositions.size(); ++i) temps.emplace_back(Mesure(dispositions[i].demande).ms, i);
  }
  std::sort(temps.rbegin(), temps.rend());
  etat.counters["max_ms"] = temps.front().first;
  etat.counters["median_ms"] = temps[temps.size() / 2].first;
  etat.counters["peak_MiB"] = PicMemoireMiB();
  std::fprintf(stderr, "slowest of %zu random layouts:\n", temps.size());
  for (size_t k = 0; k < std::min<size_t>(10, temps.size()); ++k)
    std::fprintf(stderr, "  %9.2f ms  %s\n", temps[k].first, dispositions[temps[k].second].nom.c_str());
}

const bool enregistrees = [] {
  for (const TDispositionReference& d : DispositionsDeReference())
    benchmark::RegisterBenchmark(("Analyse/" + d.nom).c_str(), Reference, d.demande)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Balayage", Balayage)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);
  return true;
}();

} // namespace
} // namespace vortanel
