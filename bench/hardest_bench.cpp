// The hardest layouts known: entry limits, long one-sided holdings, the 4-2 guesses
// around one honour, IMP pricing of every strategy. Each runs the whole command as
// `vortanel-cli analyse --format json` does; CPU time of the thread, and the peak
// resident memory of that one analysis (the peak is reset before each run).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <string>

#include "command/commande.hpp"

namespace vortanel {
namespace {

// Memory freed by an earlier run goes back to the system first, so it does not count.
void RemetLePic() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

double PicMiB() {
  std::ifstream f("/proc/self/status");
  for (std::string l; std::getline(f, l);)
    if (l.rfind("VmHWM:", 0) == 0) return std::stod(l.substr(6)) / 1024.0;
  return 0.0;
}

struct Cas {
  const char* nom;
  TDemande d;
};

TDemande D(std::string nord, std::string sud) {
  TDemande d;
  d.north = std::move(nord);
  d.south = std::move(sud);
  d.format = "json";
  return d;
}

template <class F>
TDemande Avec(TDemande d, F f) {
  f(d);
  return d;
}

std::vector<Cas> LesPlusDurs() {
  return {
      {"KJ974_limit4_all", Avec(D("", "KJ974"), [](TDemande& d) {
         d.westUnknown = 2, d.westOther = 2, d.entriesSouth = 4, d.strategies = "all";
       })},
      {"KJ9742_limit4", Avec(D("", "KJ9742"), [](TDemande& d) { d.westUnknown = 2, d.westOther = 1, d.entriesSouth = 4; })},
      {"AQ953_void_limit3", Avec(D("AQ953", ""), [](TDemande& d) { d.entriesNorth = 3; })},
      {"KT864_void", D("KT864", "")},
      {"87_KJ53", D("87", "KJ53")},
      {"63_KJ94", D("63", "KJ94")},
      {"T4_K862", D("T4", "K862")},
      {"AQ73_T5", D("AQ73", "T5")},
      {"JT83_K6_3NT_all", Avec(D("JT83", "K6"), [](TDemande& d) { d.contract = "3NT", d.strategies = "all"; })},
  };
}

void Analyse(benchmark::State& etat, const TDemande& d) {
  double pic = 0;
  for (auto _ : etat) {
    RemetLePic();
    benchmark::DoNotOptimize(ExecuteAnalyse(d));
    pic = std::max(pic, PicMiB());
  }
  etat.counters["peak_MiB"] = pic;
}

const bool enregistrees = [] {
  for (const Cas& c : LesPlusDurs())
    benchmark::RegisterBenchmark((std::string("Hardest/") + c.nom).c_str(), Analyse, c.d)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->Iterations(1);
  return true;
}();

} // namespace
} // namespace vortanel
