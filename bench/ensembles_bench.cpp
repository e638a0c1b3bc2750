// The strategy-set merges at the size the row limit allows: 64 worlds, fields of five
// bits (MaxLevees 4), eleven words a row.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

#include "engine/ensembles.hpp"
#include "worlds/masques.hpp"

namespace vortanel {
namespace {

constexpr int Mondes = 64, MaxLevees = 4;

void Prepare(Analyse& a) {
  TTableCouleur& t = a.table;
  t.NbMondes = Mondes;
  t.MaxLevees = MaxLevees;
  EmballeLesChamps(t);
  std::mt19937 g(17);
  std::uniform_real_distribution<float> p(0.2f, 1.0f);
  float total = 0.0f;
  t.ProbaMondeRetenu.resize(Mondes);
  for (float& x : t.ProbaMondeRetenu) total += x = p(g);
  for (float& x : t.ProbaMondeRetenu) x /= total;
}

// How the rows of a set are drawn (the benchmarks' argument "mix").
enum class Tirage {
  Independant, // every world drawn alone: nearly every pair incomparable
  Correle,     // a common profile moved by one trick here and there, and the card
               // of the alternative held in only part of the worlds
  Proche,      // as Correle, but moved in two worlds only: covers are common
};

// `nb` rows; except with Independant, worlds outside [debut, fin) are not reached.
Rangees Ensemble(const Analyse& a, std::mt19937& g, int nb, Tirage tirage, int debut = 0, int fin = Mondes) {
  const TTableCouleur& t = a.table;
  std::uniform_int_distribution<int> levee(0, MaxLevees), bruit(0, 7), monde(debut, fin - 1);
  std::vector<int> profil(Mondes);
  for (int& v : profil) v = levee(g);
  auto r = std::make_shared<std::vector<uint32_t>>(size_t(nb) * t.NbMots, 0xFFFFFFFFu);
  for (int s = 0; s < nb; ++s) {
    uint32_t* l = r->data() + size_t(s) * t.NbMots;
    const int w1 = monde(g), w2 = monde(g);
    for (int w = 0; w < Mondes; ++w) {
      int v = levee(g);
      if (tirage != Tirage::Independant) {
        if (w < debut || w >= fin) continue;
        const int b = tirage == Tirage::Correle ? bruit(g) : w == w1 || w == w2 ? bruit(g) % 2 : 2;
        v = std::clamp(profil[w] + (b == 0) - (b == 1), 0, MaxLevees);
      }
      uint32_t& mot = l[w / t.MondesParMot];
      mot &= t.TrouChampMonde[w];
      mot |= ((1u << v) - 1) << (w % t.MondesParMot * t.LargeurChamp);
    }
  }
  return r;
}

struct Banc {
  Analyse a;
  Moteur m{a};
  noeud sentinelle, P, C, premier;
  Rangees depart;
  int nbDepart = 0;

  Banc() { Prepare(a); }

  // P below the root, with reference sets that never cut; C a later alternative.
  void Pose(Rangees p, int np, Rangees c, int nc) {
    depart = std::move(p);
    nbDepart = np;
    P.Parent = &sentinelle;
    P.Enfant = &premier;
    P.Alpha = std::make_shared<std::vector<uint32_t>>(a.table.NbMots, a.table.BitsDeGarde);
    P.Beta = std::make_shared<std::vector<uint32_t>>(a.table.NbMots, 0xFFFFFFFFu);
    P.NbAlpha = P.NbBeta = 1;
    C.Lignes = std::move(c);
    C.NbLignes = nc;
    Remet();
  }

  void Remet() {
    if (!P.Lignes || P.Lignes.use_count() > 1) P.Lignes = std::make_shared<std::vector<uint32_t>>();
    P.Lignes->assign(depart->begin(), depart->end());
    P.NbLignes = nbDepart;
    C.Coupure = false;
  }
};

// Merges once without the row limit and tells how many rows survive the comparisons;
// the merge after it warms the buffers, as in a search after its first merges.
template <class Fusion>
int Survivants(Banc& b, Fusion fusionne) {
  const int seuil = b.a.SeuilLignes;
  b.a.SeuilLignes = 1 << 30;
  fusionne(b.m, b.P, b.C);
  const int n = b.P.NbLignes;
  b.a.SeuilLignes = seuil;
  b.Remet();
  fusionne(b.m, b.P, b.C);
  b.a.NbReductions = 0;
  return n;
}

void Compte(benchmark::State& state, const Banc& b, int items, int survivants) {
  state.counters["survivors"] = survivants;
  state.counters["rows"] = b.P.NbLignes;
  state.counters["reductions"] = double(b.a.NbReductions) / state.iterations();
  state.counters["items/s"] = benchmark::Counter(double(items) * state.iterations(), benchmark::Counter::kIsRate);
}

void BM_FusionneFlanc(benchmark::State& state) {
  const int n = int(state.range(0));
  const Tirage tirage = Tirage(state.range(1));
  Banc b;
  std::mt19937 g(42);
  // Except with Independant, P's rows come from earlier cards reaching worlds 0..47,
  // C's card is held in worlds 16..63.
  Rangees p = Ensemble(b.a, g, n, tirage, 0, 48);
  Rangees c = Ensemble(b.a, g, n, tirage, 16, 64);
  b.Pose(p, n, c, n);
  const int survivants = Survivants(b, FusionneFlanc);
  for (auto _ : state) {
    state.PauseTiming();
    b.Remet();
    state.ResumeTiming();
    FusionneFlanc(b.m, b.P, b.C);
    benchmark::DoNotOptimize(b.P.Lignes->data());
  }
  Compte(state, b, n * n, survivants);
}
BENCHMARK(BM_FusionneFlanc)
    ->ArgNames({"rows", "mix"})
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({100, 2})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({1000, 2})
    ->Unit(benchmark::kMillisecond);

void BM_FusionneDeclarant(benchmark::State& state) {
  const int n = int(state.range(0));
  const Tirage tirage = Tirage(state.range(1));
  Banc b;
  std::mt19937 g(43);
  Rangees p = Ensemble(b.a, g, n, tirage);
  Rangees c = Ensemble(b.a, g, n, tirage);
  b.Pose(p, n, c, n);
  const int survivants = Survivants(b, FusionneDeclarant);
  for (auto _ : state) {
    state.PauseTiming();
    b.Remet();
    state.ResumeTiming();
    FusionneDeclarant(b.m, b.P, b.C);
    benchmark::DoNotOptimize(b.P.Lignes->data());
  }
  Compte(state, b, n * n, survivants);
}
BENCHMARK(BM_FusionneDeclarant)
    ->ArgNames({"rows", "mix"})
    ->Args({1000, 0})
    ->Args({1000, 1})
    ->Args({1000, 2})
    ->Unit(benchmark::kMillisecond);

void BM_ReduitStrategies(benchmark::State& state) {
  const int n = int(state.range(0));
  Banc b;
  std::mt19937 g(44);
  b.Pose(Ensemble(b.a, g, n, Tirage::Independant), n, nullptr, 0);
  ReduitStrategies(b.m, b.P, b.a.SeuilLignes);
  for (auto _ : state) {
    state.PauseTiming();
    b.Remet();
    state.ResumeTiming();
    ReduitStrategies(b.m, b.P, b.a.SeuilLignes);
    benchmark::DoNotOptimize(b.P.Lignes->data());
  }
  state.counters["rows/s"] = benchmark::Counter(double(n) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReduitStrategies)->ArgName("rows")->Arg(1001)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace vortanel
