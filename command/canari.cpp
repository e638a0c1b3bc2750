/*
 * Builds the benchmark's layouts and runs each through one analysis, folding its node count and a
 * checksum of its result tables into one signature. The classic holdings come first, then the
 * constraint variants, then the seeded random ones. Melange depends on order, so reordering or
 * adding a layout changes the signature even when no result does.
 */
#include "command/canari.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>

#include "core/hasard.hpp"
#include "engine/analyseur.hpp"
#include "engine/controle.hpp"

namespace vortanel {

namespace {

// Mixes v into h with a fixed constant and shifts of h, so the result depends on the order in
// which values are folded in.
uint64_t Melange(uint64_t h, uint64_t v) {
  h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

uint64_t Somme(const Analyse& a) {
  const TTableCouleur& t = a.table;
  // Seeded with the table's size, then strategies 1 to NbStrategies. Each adds its expectation
  // rounded to units of 1e-5 (2.345678 gives 234568), then its trick count in each world.
  uint64_t h = uint64_t(t.NbMondes) * 1000003u + uint64_t(t.NbStrategies);
  for (int s = 1; s <= t.NbStrategies; ++s) {
    h = Melange(h, uint64_t(std::llround(t.Probas.Esperance[size_t(s)] * 1e5)));
    for (int w = 0; w < t.NbMondes; ++w) h = Melange(h, uint64_t(t.LeveesStrategies.Levees[size_t(w)][size_t(s)]));
  }
  return h;
}

} // namespace

std::vector<TDispositionReference> DispositionsDeReference() {
  static const char* const classiques[][2] = {
      {"AQ10", "432"},     {"AKJ102", "543"}, {"KJ92", "AT43"}, {"QJ932", "AT54"}, {"AQ", "32"},     {"AKQ2", "543"},
      {"AKJ", "432"},      {"AQJ", "432"},    {"KQ10", "432"},  {"AJ10", "432"},   {"AT9", "432"},   {"KJ10", "432"},
      {"AQ9", "432"},      {"AKT2", "543"},   {"AQJ2", "543"},  {"AKJ2", "543"},   {"AT2", "KJ3"},   {"AJ9", "K43"},
      {"KJ7", "A43"},      {"AQT2", "J43"},   {"AKQT2", "43"},  {"KT2", "AJ9"},    {"AJ7", "K943"},  {"AJT92", "4"},
      {"KQ1082", "63"},    {"KJ73", "9"},     {"A8762", "KJ9"}, {"QT2", "AJ93"},   {"AK92", "JT3"},  {"AQ82", "T93"},
      {"JT92", "AK43"},    {"KQ32", "54"},    {"A932", "QT4"},  {"AKJ92", "43"},   {"KQT984", "A2"}, {"AKJT98", "2"},
      {"AKQ987", "T6543"}, {"AJ", "32"},      {"KQ", "32"},     {"Q432", "A765"},
  };
  std::vector<TDispositionReference> v;
  for (const auto& c : classiques) v.push_back({std::string(c[0]) + "/" + c[1], DemandeNordSud(c[0], c[1])});
  struct Contrainte {
    const char* nom;
    const char* nord;
    const char* sud;
    void (*regle)(TDemande&);
  };
  static const Contrainte contraintes[] = {
      {"AQ10/432 West even", "AQ10", "432", [](TDemande& d) { d.westParity = "even"; }},
      {"AKJ102/543 East long", "AKJ102", "543", [](TDemande& d) { d.longOpp = "east"; }},
      {"KJ92/AT43 West strong", "KJ92", "AT43", [](TDemande& d) { d.strongOpp = "west"; }},
      {"AQ10/432 one entry to North", "AQ10", "432", [](TDemande& d) { d.entriesNorth = 1; }},
      {"AKQ2/543 one entry to South", "AKQ2", "543", [](TDemande& d) { d.entriesSouth = 1; }},
      {"AQ10/432 West one card unknown", "AQ10", "432", [](TDemande& d) { d.westUnknown = 1; }},
      {"AKJ102/543 West five cards elsewhere", "AKJ102", "543", [](TDemande& d) { d.westOther = 5; }},
      {"KJ92/A543 East has shown the Queen", "KJ92", "A543", [](TDemande& d) { d.east = "Q"; }},
  };
  // Each variant starts from a plain North-South request and changes a single field.
  for (const Contrainte& c : contraintes) {
    TDemande d = DemandeNordSud(c.nord, c.sud);
    c.regle(d);
    v.push_back({c.nom, std::move(d)});
  }
  return v;
}

std::vector<TDispositionReference> DispositionsAleatoires(int n, uint32_t graine) {
  // Every layout is drawn from one generator seeded with graine alone, so a given seed repeats the
  // same sequence of draws.
  std::mt19937 hasard(graine);
  std::vector<TDispositionReference> v;
  while (int(v.size()) < n) {
    const TDonneAleatoire donne = DonneAleatoire(hasard, 6);
    const TDemande d = DemandeDe(donne);
    // An empty South is named "-", and South's earlier discards follow " out ".
    std::string nom = d.north + "/" + (d.south.empty() ? "-" : d.south);
    if (!d.discardsSouth.empty()) nom += " out " + d.discardsSouth;
    v.push_back({nom, d});
  }
  return v;
}

TMesure Mesure(const TDemande& d) {
  TMesure m;
  TAnalyseur analyseur;
  const auto debut = std::chrono::steady_clock::now();
  const double debutCpu = TempsFilMs();
  // Both clocks span Lance only; wall time can exceed the thread's CPU time when other work shares
  // the machine.
  const IssueAnalyse issue = analyseur.Lance(d);
  const Analyse& a = analyseur.Etat();
  m.msCpu = TempsFilMs() - debutCpu;
  m.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
  // Any outcome other than Analysee or ToujoursGagne, a stop included, is reported as "no
  // solution".
  m.issue = issue == IssueAnalyse::Analysee        ? "analysed"
            : issue == IssueAnalyse::ToujoursGagne ? "sure"
                                                   : "no solution";
  // Without an analysis the nodes and checksum stay 0, so such layouts still enter the signature,
  // as zeros.
  if (issue != IssueAnalyse::Analysee) return m;
  m.noeuds = a.NbNoeuds;
  m.strategies = a.RacineStrategies ? a.RacineStrategies->NbLignes : 0;
  m.mondes = a.table.NbMondes;
  m.somme = Somme(a);
  return m;
}

std::string Canari() {
  std::string sortie;
  uint64_t signature = 0;
  int64_t noeuds = 0;
  auto toutes = DispositionsDeReference();
  // The random layouts are appended after the reference ones, so their lines come last and enter
  // the signature last.
  for (auto& d : DispositionsAleatoires(100, 1211)) toutes.push_back(std::move(d));
  char ligne[160];
  for (const TDispositionReference& d : toutes) {
    const TMesure m = Mesure(d.demande);
    // For each layout the checksum goes in before the node count, so a change in either one
    // changes the signature.
    signature = Melange(Melange(signature, m.somme), uint64_t(m.noeuds));
    noeuds += m.noeuds;
    // Names are padded to 44 columns, nodes to 10 and the checksum to 16 hex digits; snprintf cuts
    // a longer line at 159 characters.
    std::snprintf(ligne, sizeof ligne, "%-44s %10lld  %016llx\n", d.nom.c_str(), static_cast<long long>(m.noeuds),
                  static_cast<unsigned long long>(m.somme));
    sortie += ligne;
  }
  std::snprintf(ligne, sizeof ligne, "%zu layouts  %lld nodes  signature %016llx\n", toutes.size(),
                static_cast<long long>(noeuds), static_cast<unsigned long long>(signature));
  return sortie + ligne;
}

} // namespace vortanel
