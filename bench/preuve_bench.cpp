// Layouts whose strategy sets the search has to cut: the analysis with the proof of its
// best figures, and the cut search alone. Counters: search and proof nodes, the largest
// memory the proof's sets and tables held, the process's peak (run one benchmark alone
// with --benchmark_filter to read one layout's), and whether every best figure is exact.
// PreuveSeule/*: the proof alone, after one cut search, as it runs by default and with
// every shortcut off (Plain).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include "core/preparation.hpp"
#include "core/saisie.hpp"
#include "engine/analyseur.hpp"
#include "tests/donne.hpp"

namespace vortanel {
namespace {

void Analyse1(benchmark::State& etat, const char* nord, const char* sud, bool preuve) {
  TDemande d;
  d.north = nord;
  d.south = sud;
  TOptionsRecherche options;
  options.Preuve = preuve;
  Analyse a;
  for (auto _ : etat) {
    a = Analyse{};
    TTapis tapis;
    Dispose(d, tapis, a);
    benchmark::DoNotOptimize(AnalyseCommande(a, tapis, options));
  }
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  etat.counters["nodes"] = double(a.NbNoeuds);
  etat.counters["cuts"] = a.NbReductions;
  etat.counters["proof_nodes"] = double(a.Preuve.Noeuds);
  etat.counters["proof_s"] = a.Preuve.Secondes;
  etat.counters["proof_MiB"] = double(a.Preuve.PicOctets) / (1 << 20);
  etat.counters["peak_MiB"] = double(u.ru_maxrss) / 1024.0;
  etat.counters["exact"] = ResultatsExacts(a);
  etat.counters["added"] = a.Preuve.Ajoutees;
}

void PreuveSeule(benchmark::State& etat, const TDemande& d, TBudgetPreuve budget) {
  // Room for a slow run (under valgrind): the proof must end, not run out of time.
  budget.Secondes = 600;
  TOptionsRecherche options;
  options.Preuve = false;
  auto r = LanceAnalyse(d, options);
  Analyse& a = r->a;
  const nodeTF& racine = *a.RacineStrategies;
  for (auto _ : etat) benchmark::DoNotOptimize(PreuveMeilleursChiffres(a, *racine.Lignes, racine.NbLignes, budget));
  etat.counters["cuts"] = a.NbReductions;
  etat.counters["proof_nodes"] = double(a.Preuve.Noeuds);
  etat.counters["proof_MiB"] = double(a.Preuve.PicOctets) / (1 << 20);
  etat.counters["added"] = a.Preuve.Ajoutees;
  etat.counters["exceeded"] = a.Preuve.BudgetDepasse;
}

const bool enregistrees = [] {
  static const char* const dispositions[][2] = {
      {"KJ753", "9"}, {"KJ75", "94"}, {"KQ964", "-"}, {"AJ7", "K943"}, {"-", "KT864"}};
  for (const auto& d : dispositions) {
    const std::string nom = std::string(d[0]) + "/" + d[1];
    for (const bool preuve : {true, false})
      benchmark::RegisterBenchmark(((preuve ? "Preuve/" : "Coupee/") + nom).c_str(), Analyse1, d[0], d[1], preuve)
          ->Iterations(1)
          ->Unit(benchmark::kMillisecond);
  }
  const std::pair<const char*, TDemande> seules[] = {
      {"KJ974_limit4", Lourde()},
      {"KJ9742_limit4",
       Avec(Demande("", "KJ9742"), [](TDemande& d) { d.westUnknown = 2, d.westOther = 1, d.entriesSouth = 4; })},
      {"-/KT864", Demande("-", "KT864")},
      {"KJ753/9", Demande("KJ753", "9")},
      {"KQ964/-", Demande("KQ964", "-")},
  };
  for (const auto& [nom, d] : seules)
    for (const bool simple : {false, true})
      benchmark::RegisterBenchmark((std::string("PreuveSeule/") + nom + (simple ? "/Plain" : "")).c_str(), PreuveSeule,
                                   d, simple ? TBudgetPreuve{}.Plaine() : TBudgetPreuve{})
          ->Unit(benchmark::kMillisecond);
  return true;
}();

} // namespace
} // namespace vortanel
