// The game tree's layout on the largest trees of a few layouts: the pictures, the bands
// and the lines, as the tree window asks for them before it draws.
#include <benchmark/benchmark.h>

#include "core/saisie.hpp"
#include "engine/analyseur.hpp"
#include "results/arbre.hpp"
#include "results/deroulement.hpp"

namespace vortanel {
namespace {

struct Cas {
  const char* nord;
  const char* sud;
  int strategie; // 0: the world `monde`
  int monde;
};

const Cas cas[] = {
    {"AJ7", "K943", 1, 0},    // 1573 pictures
    {"AJ7", "Q1043", 1, 0},   // 723 pictures
    {"A1086", "Q742", 0, 23}, // a world of 313 pictures
};

void DispositionBench(benchmark::State& etat) {
  const Cas& c = cas[etat.range(0)];
  TDemande demande;
  demande.north = c.nord;
  demande.south = c.sud;
  Analyse a;
  TTapis tapis;
  Dispose(demande, tapis, a);
  if (AnalyseCommande(a, tapis) != IssueAnalyse::Analysee) {
    etat.SkipWithError("layout not analysed");
    return;
  }
  Deroulement jeu(a);
  if (!(c.strategie ? jeu.BlocStrategie(c.strategie) : jeu.BlocMonde(c.monde))) {
    etat.SkipWithError("nothing to show");
    return;
  }
  const int plis = a.table.NbPlis;
  int64_t images = 0;
  for (auto _ : etat) {
    const TDispositionArbre d = c.strategie ? DispositionStrategie(jeu.ArbreAffiche(), plis, 64, 100)
                                            : DispositionMonde(jeu.Monde().Racine(), plis, 64, 100);
    benchmark::DoNotOptimize(d.Bandes());
    benchmark::DoNotOptimize(d.Traits());
    images += d.NbImages();
  }
  etat.SetLabel(std::string(c.nord) + "/" + c.sud);
  etat.SetItemsProcessed(images);
}
BENCHMARK(DispositionBench)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace vortanel
