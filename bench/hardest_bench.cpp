// The hardest layouts known: entry limits, long one-sided holdings, the 4-2 guesses
// around one honour, IMP pricing of every strategy. Each runs the whole command as
// `vortanel-cli analyse --format json` does; CPU time of the thread, and the peak
// resident memory of that one analysis (the peak is reset before each run).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <utility>

#include "command/canari.hpp"
#include "command/commande.hpp"
#include "core/texte_cartes.hpp"
#include "engine/analyseur.hpp"
#include "engine/controle.hpp"
#include "tests/donne.hpp"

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

std::vector<Cas> LesPlusDurs() {
  return {
      {"KJ974_limit4_all",
       Avec(Donne("", "KJ974"),
            [](TDemande& d) { d.westUnknown = 2, d.westOther = 2, d.entriesSouth = 4, d.strategies = "all"; })},
      {"KJ9742_limit4",
       Avec(Donne("", "KJ9742"), [](TDemande& d) { d.westUnknown = 2, d.westOther = 1, d.entriesSouth = 4; })},
      {"AQ953_void_limit3", Avec(Donne("AQ953", ""), [](TDemande& d) { d.entriesNorth = 3; })},
      {"KT864_void", Donne("KT864", "")},
      {"87_KJ53", Donne("87", "KJ53")},
      {"63_KJ94", Donne("63", "KJ94")},
      {"T4_K862", Donne("T4", "K862")},
      {"AQ73_T5", Donne("AQ73", "T5")},
      {"JT83_K6_3NT_all", Avec(Donne("JT83", "K6"), [](TDemande& d) { d.contract = "3NT", d.strategies = "all"; })},
      // The slowest of the seeded sweep: every strategy of a long holding opposite a void.
      {"KJ9743_void_all", Avec(Donne("KJ9743", ""), [](TDemande& d) { d.strategies = "all"; })},
      {"AQ9864_void_all", Avec(Donne("AQ9864", ""), [](TDemande& d) { d.strategies = "all"; })},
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

// The search alone, as the engine runs it for a window (no words, no JSON), without
// and with the proof that follows a search that cut its sets; `options` as given.
void Recherche(benchmark::State& etat, TDemande d, bool preuve, TOptionsRecherche options) {
  d.proof = preuve;
  double pic = 0;
  int64_t noeuds = 0;
  for (auto _ : etat) {
    RemetLePic();
    TAnalyseur analyseur;
    analyseur.options = options;
    benchmark::DoNotOptimize(analyseur.Lance(d));
    noeuds = analyseur.Etat().NbNoeuds;
    pic = std::max(pic, PicMiB());
  }
  etat.counters["peak_MiB"] = pic;
  etat.counters["nodes"] = double(noeuds);
}

// Random layouts with random constraints: entry limits on either hand, chips and
// discards, a long or strong opponent, parity, all strategies, a contract to price.
std::vector<Cas> Balayage(int n, uint32_t graine) {
  std::mt19937 h(graine);
  std::vector<Cas> v;
  static std::vector<std::string> noms;
  noms.reserve(size_t(n));
  while (int(v.size()) < n) {
    const TDonneAleatoire donne = DonneAleatoire(h, 7);
    TDemande d = Donne(TexteMasque(donne.nord), TexteMasque(donne.sud));
    (h() % 2 ? d.discardsSouth : d.discardsNorth) = TexteMasque(donne.reste);
    if (h() % 3 == 0) (h() % 2 ? d.entriesSouth : d.entriesNorth) = int(h() % 4);
    if (h() % 4 == 0) (h() % 2 ? d.westUnknown : d.eastUnknown) = 1 + int(h() % 2);
    if (h() % 4 == 0) (h() % 2 ? d.westOther : d.eastOther) = 1 + int(h() % 3);
    if (h() % 6 == 0) d.longOpp = h() % 2 ? "west" : "east";
    if (h() % 6 == 0) d.strongOpp = h() % 2 ? "west" : "east";
    if (h() % 6 == 0) d.westParity = h() % 2 ? "even" : "odd";
    if (h() % 3 == 0) d.strategies = "all";
    if (h() % 4 == 0) d.contract = "3NT";
    noms.push_back(d.north + "/" + (d.south.empty() ? "-" : d.south) + " e" + std::to_string(d.entriesSouth) + "/" +
                   std::to_string(d.entriesNorth) + " " + d.strategies + " " + d.contract);
    v.push_back({noms.back().c_str(), d});
  }
  return v;
}

// The distribution of CPU time and peak memory over a seeded sweep, and its slowest ten.
void Distribution(benchmark::State& etat) {
  const auto cas = Balayage(int(etat.range(0)), 20261213);
  std::vector<std::pair<double, size_t>> temps, pics;
  for (auto _ : etat) {
    temps.clear();
    pics.clear();
    for (size_t i = 0; i < cas.size(); ++i) {
      RemetLePic();
      const double debut = TempsFilMs();
      try {
        benchmark::DoNotOptimize(ExecuteAnalyse(cas[i].d));
      } catch (const std::exception&) {}
      temps.emplace_back(TempsFilMs() - debut, i);
      pics.emplace_back(PicMiB(), i);
    }
  }
  std::sort(temps.begin(), temps.end());
  std::sort(pics.begin(), pics.end());
  etat.counters["median_cpu_ms"] = temps[temps.size() / 2].first;
  etat.counters["p99_cpu_ms"] = temps[temps.size() * 99 / 100].first;
  etat.counters["max_cpu_ms"] = temps.back().first;
  etat.counters["median_peak_MiB"] = pics[pics.size() / 2].first;
  etat.counters["peak_MiB"] = pics.back().first;
  const auto dernieres = [&](const char* titre, const std::vector<std::pair<double, size_t>>& v) {
    std::fprintf(stderr, "%s of %zu layouts:\n", titre, v.size());
    for (size_t k = 0; k < std::min<size_t>(10, v.size()); ++k) {
      const auto& [x, i] = v[v.size() - 1 - k];
      std::fprintf(stderr, "  %9.2f  %s\n", x, cas[i].nom);
    }
  };
  dernieres("slowest (CPU ms)", temps);
  dernieres("largest (peak MiB)", pics);
}

const bool enregistrees = [] {
  benchmark::RegisterBenchmark("Hardest/Sweep", Distribution)->Arg(5000)->Iterations(1)->Unit(benchmark::kMillisecond);
  for (const Cas& c : LesPlusDurs())
    benchmark::RegisterBenchmark((std::string("Hardest/") + c.nom).c_str(), Analyse, c.d)
        ->Unit(benchmark::kMillisecond)
        ->MeasureProcessCPUTime()
        ->Iterations(1);
  TOptionsRecherche large, entier;
  large.ProduitCompact = false;
  entier.ProduitElague = false;
  const std::pair<const char*, TOptionsRecherche> variantes[] = {
      {"Hardest/Search/", {}}, {"Hardest/SearchNotCompact/", large}, {"Hardest/SearchWholeProducts/", entier}};
  for (const bool preuve : {false, true})
    for (const auto& [nom, options] : variantes) {
      // The proof after the default search only.
      if (preuve && &options != &variantes[0].second) continue;
      for (const Cas& c : LesPlusDurs())
        benchmark::RegisterBenchmark((std::string(preuve ? "Hardest/SearchProof/" : nom) + c.nom).c_str(), Recherche,
                                     c.d, preuve, options)
            ->Unit(benchmark::kMillisecond)
            ->MeasureProcessCPUTime()
            ->Iterations(1);
    }
  return true;
}();

} // namespace
} // namespace vortanel
