/*
 * Turns the trick count of every strategy in every world into the results window's tables. Each
 * world's retained probability, divided by the total over all worlds, is added to every goal the
 * strategy reaches in that world. The best chance over all strategies is kept for each goal. The
 * goal rows then mark the strategies that match that best chance.
 */
#include "results/tableaux.hpp"

#include <algorithm>
#include <cmath>

#include "results/formats.hpp"

namespace vortanel {

namespace {

// Keeps five decimals by cutting rather than rounding: 0.123459 gives 12345, so two chances that
// differ only past the fifth decimal compare equal.
int64_t Tronque5(double x) { return static_cast<int64_t>(std::trunc(x * 100000)); }

} // namespace

bool ResultatPresent(const Analyse& a) {
  const TTableCouleur& t = a.table;
  for (const auto& w : t.LeveesStrategies.Levees)
    for (int s = 1; s <= t.NbStrategies && s < int(w.size()); ++s)
      if (w[s] != 0) return true;
  return false;
}

TTableauxResultats CalculeTableaux(const Analyse& a) {
  const TTableCouleur& t = a.table;
  const int n = t.NbStrategies, E = t.LeveesEnPlus;
  const size_t colonnes = size_t(t.MaxLevees + E) + 1;
  TTableauxResultats r;
  for (int w = 0; w < t.NbMondes; ++w) r.ProbaTotale += t.ProbaMondeRetenu[w];
  r.ResultatPresent = ResultatPresent(a);
  r.NombreAffiche = std::min(n, ColonnesAffichees);
  r.TableDesChances.assign(size_t(n) + 1, TLigneReal(colonnes, 0.0));
  r.MeilleuresChances.assign(colonnes, 0.0);
  // With no trick anywhere the tables are still sized and zero-filled, so callers can index them
  // safely.
  if (!r.ResultatPresent) return r;
  for (int w = 0; w < t.NbMondes; ++w) {
    const double q = double(t.ProbaMondeRetenu[w]) / r.ProbaTotale;
    for (int s = 1; s <= n; ++s)
      for (int k = t.MinLevees; k <= t.MaxLevees; ++k)
        if (t.LeveesStrategies.Levees[w][s] >= k) r.TableDesChances[s][E + k] += q;
  }
  for (int k = t.MinLevees + E; k <= t.MaxLevees + E; ++k)
    for (int s = 1; s <= n; ++s) r.MeilleuresChances[k] = std::max(r.MeilleuresChances[k], r.TableDesChances[s][k]);
  return r;
}

std::string MessageAucuneLevee(const Analyse& a) {
  const TMessages& m = TextesDe(a.langue).messages;
  const int E = a.table.LeveesEnPlus;
  return E > 0 ? m.AucuneLeveeExcepte + std::to_string(E) + m.AucuneLeveeExcepteFin : m.AucuneLevee;
}

std::string LibelleObjectif(int objectif, Langue langue) {
  const bool anglais = langue == Langue::Anglais;
  const char* mot = objectif < 2 ? (anglais ? "trick" : "levée") : (anglais ? "tricks" : "levées");
  return "  " + std::to_string(objectif) + " " + mot;
}

std::vector<TLigneObjectif> LignesObjectifs(const Analyse& a, const TTableauxResultats& r) {
  const TTableCouleur& t = a.table;
  const int E = t.LeveesEnPlus;
  std::vector<TLigneObjectif> lignes;
  if (!r.ResultatPresent) return lignes;
  for (int k = t.MinLevees + E; k <= t.MaxLevees + E; ++k) {
    const double meilleure = r.MeilleuresChances[k];
    // A best chance of zero means no strategy reaches this goal, so it gets no row.
    if (meilleure == 0) continue;
    TLigneObjectif l;
    l.objectif = k;
    l.libelle = LibelleObjectif(k, a.langue);
    l.valeur = TexteProba5(meilleure) + " ";
    for (int s = 1; s <= r.NombreAffiche; ++s)
      if (Tronque5(meilleure) == Tronque5(r.TableDesChances[s][k])) l.marques.push_back(s);
    lignes.push_back(std::move(l));
  }
  return lignes;
}

} // namespace vortanel
