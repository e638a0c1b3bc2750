// Whole analyses, preparation to result tables: the reference layouts one by one, and a
// seeded sweep of random layouts with its median, its slowest ten and the peak memory.
// The peak is the process's: run one benchmark alone (--benchmark_filter) to read the
// peak of one layout.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>

#include "command/canari.hpp"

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

// Times on the thread's CPU clock, so that other work on the machine does not count.
void Balayage(benchmark::State& etat) {
  const auto dispositions = DispositionsAleatoires(int(etat.range(0)), 20261211);
  std::vector<TMesure> mesures(dispositions.size());
  for (auto _ : etat)
    for (size_t i = 0; i < dispositions.size(); ++i) mesures[i] = Mesure(dispositions[i].demande);
  std::vector<std::pair<double, size_t>> temps, analysees;
  for (size_t i = 0; i < mesures.size(); ++i) {
    temps.emplace_back(mesures[i].msCpu, i);
    if (mesures[i].issue == "analysed") analysees.emplace_back(mesures[i].msCpu, i);
  }
  std::sort(temps.rbegin(), temps.rend());
  std::sort(analysees.rbegin(), analysees.rend());
  etat.counters["max_cpu_ms"] = temps.front().first;
  etat.counters["median_cpu_ms"] = temps[temps.size() / 2].first;
  etat.counters["analysed"] = double(analysees.size());
  if (!analysees.empty()) etat.counters["median_analysed_cpu_ms"] = analysees[analysees.size() / 2].first;
  etat.counters["peak_MiB"] = PicMemoireMiB();
  std::fprintf(stderr,
               "slowest of %zu random layouts (%zu searched), CPU ms, wall ms, nodes, root strategies, worlds:\n",
               temps.size(), analysees.size());
  for (size_t k = 0; k < std::min<size_t>(10, temps.size()); ++k) {
    const TMesure& m = mesures[temps[k].second];
    std::fprintf(stderr, "  %9.2f %9.2f %9lld %5d %5d  %s\n", m.msCpu, m.ms, static_cast<long long>(m.noeuds),
                 m.strategies, m.mondes, dispositions[temps[k].second].nom.c_str());
  }
}

const bool enregistrees = [] {
  for (const TDispositionReference& d : DispositionsDeReference())
    benchmark::RegisterBenchmark(("Analyse/" + d.nom).c_str(), Reference, d.demande)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Balayage", Balayage)->Arg(300)->Iterations(1)->Unit(benchmark::kMillisecond);
  return true;
}();

} // namespace
} // namespace vortanel
