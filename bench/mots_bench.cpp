// Every strategy said in words, as the report and the command line write them, on the
// layouts with the most strategies and the longest lines: lines and plan as the report
// and the windows take them (json:0) or as the command line's JSON answer does (json:1),
// with the plans strategies share (shared:1) and without (shared:0); then the whole JSON
// answer of the command line, analysis included, on the layouts where the words used to
// weigh most.
#include <benchmark/benchmark.h>

#include <functional>

#include "command/commande.hpp"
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
    {"JT83/K6_all", [](TDemande& d) { d.north = "JT83", d.south = "K6", d.strategies = "all"; }},
    {"KJ9743/-_all", [](TDemande& d) { d.north = "KJ9743", d.south = "-", d.strategies = "all"; }},
    {"AQ9864/-_all", [](TDemande& d) { d.north = "AQ9864", d.south = "-", d.strategies = "all"; }},
    {"2/KT875_all", [](TDemande& d) { d.north = "2", d.south = "KT875", d.strategies = "all"; }},
};
constexpr int NbCas = int(std::size(cas));

void MotsBench(benchmark::State& etat) {
  const Cas& c = cas[etat.range(0)];
  const bool partager = etat.range(1) != 0;
  const Forme forme = etat.range(2) != 0 ? Forme::Json : Forme::Arbre;
  TDemande demande;
  c.dispose(demande);
  Analyse a;
  if (AnalyseDonne(demande, a) != IssueAnalyse::Analysee) {
    etat.SkipWithError("layout not analysed");
    return;
  }
  int64_t octets = 0;
  for (auto _ : etat) {
    const DescripteurStrategies descripteur(a, partager);
    for (int s = 1; s <= a.table.NbStrategies; ++s) {
      const TDescriptionStrategie d = descripteur.Decrit(s, Langue::Anglais, forme);
      octets += int64_t(d.texteLigne.size() + d.planJson.size());
      for (const std::string& l : d.ligne) octets += int64_t(l.size() + 1);
    }
  }
  etat.SetLabel(c.nom);
  etat.counters["strategies"] = a.table.NbStrategies;
  etat.counters["bytes"] = benchmark::Counter(double(octets), benchmark::Counter::kAvgIterations);
}
BENCHMARK(MotsBench)
    ->ArgsProduct({benchmark::CreateDenseRange(0, NbCas - 1, 1), {1, 0}, {0, 1}})
    ->ArgNames({"layout", "shared", "json"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The command line's whole JSON answer: analysis, words, plans and their text.
void ReponseJsonBench(benchmark::State& etat) {
  const Cas& c = cas[etat.range(0)];
  TDemande demande;
  c.dispose(demande);
  demande.format = "json";
  size_t octets = 0;
  for (auto _ : etat) octets = ExecuteAnalyse(demande).sortie.size();
  etat.SetLabel(c.nom);
  etat.counters["bytes"] = double(octets);
}
BENCHMARK(ReponseJsonBench)->DenseRange(3, NbCas - 1)->ArgName("layout")->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vortanel
