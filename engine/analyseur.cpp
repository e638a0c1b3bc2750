#include "engine/analyseur.hpp"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <unordered_set>

#include "engine/resultats.hpp"
#include "worlds/masques.hpp"
#include "worlds/mondes.hpp"

namespace vortanel {

namespace {

// Adds to n's rows the rows of `ajout` it does not hold yet.
void AjouteLignes(nodeTF& n, const std::vector<uint32_t>& ajout, int W) {
  auto toutes = std::make_shared<std::vector<uint32_t>>();
  if (n.Lignes) toutes->assign(n.Lignes->begin(), n.Lignes->begin() + ptrdiff_t(size_t(n.NbLignes) * size_t(W)));
  const size_t connues = toutes->size();
  for (size_t i = 0; i < ajout.size(); i += size_t(W)) {
    bool nouvelle = true;
    for (size_t j = 0; j < connues && nouvelle; j += size_t(W))
      nouvelle = !std::equal(ajout.begin() + ptrdiff_t(i), ajout.begin() + ptrdiff_t(i + size_t(W)),
                             toutes->begin() + ptrdiff_t(j));
    if (nouvelle) toutes->insert(toutes->end(), ajout.begin() + ptrdiff_t(i), ajout.begin() + ptrdiff_t(i + size_t(W)));
  }
  if (toutes->size() == connues && n.Lignes) return;
  n.NbLignes = int32_t(toutes->size() / size_t(W));
  n.Lignes = std::move(toutes);
}

// Joins the proof's tree below `preuve` to the search's below `arbre`, card by card:
// a node both reach gains the proof's rows, a card only the proof reached joins with
// the proof's subtree. A node reached again through a transposition is done once.
void Greffe(Analyse& a, nodeTF& arbre, const nodeTF& preuve, std::unordered_set<const nodeTF*>& faits) {
  if (!faits.insert(&arbre).second) return;
  const int W = a.table.NbMots;
  nodeTF* dernier = nullptr;
  for (nodeTF* f = arbre.PremierFils; f; f = f->FrereSuivant) dernier = f;
  for (const nodeTF* p = preuve.PremierFils; p; p = p->FrereSuivant) {
    nodeTF* f = arbre.PremierFils;
    while (f && !(f->CarteNoeud == p->CarteNoeud && f->JoueurNoeud == p->JoueurNoeud)) f = f->FrereSuivant;
    if (f) {
      AjouteLignes(*f, *p->Lignes, W);
      Greffe(a, *f, *p, faits);
      continue;
    }
    nodeTF* n = a.NouveauNoeudTF(p->CarteNoeud, p->PliNoeud, p->JoueurNoeud);
    n->Lignes = p->Lignes;
    n->NbLignes = p->NbLignes;
    n->PremierFils = p->PremierFils;
    n->DeTransposition = true;
    n->Pere = &arbre;
    (dernier ? dernier->FrereSuivant : arbre.PremierFils) = n;
    dernier = n;
    faits.insert(n);
  }
}

// The strategies that beat the cut search's best figures join the root's, and their
// lines the strategy tree.
void ProuveLaRacine(Analyse& a, const TBudgetPreuve& budget) {
  nodeTF& racine = *a.RacineStrategies;
  // The search leaves the root's strategies in its rows; the merged figures need them.
  const TLignesProuvees ajout = PreuveMeilleursChiffres(a, *racine.Lignes, racine.NbLignes, budget);
  if (ajout.lignes.empty()) return;
  AjouteLignes(racine, ajout.lignes, a.table.NbMots);
  std::unordered_set<const nodeTF*> faits;
  if (ajout.arbre) Greffe(a, racine, *ajout.arbre, faits);
}

} // namespace

void JeuComplet(Analyse& a, const TOptionsRecherche& options, TControle* controle) {
  TRecherche r(a);
  r.options = options;
  r.m.controle = controle;
  r.table.InitialiseTableDeTransposition(a.table.NbLevees);
  InitialiseRecherche(r.m);
  r.CreeRacines();
  r.m.PliCourant = 0;
  a.NbNoeuds = 0;
  a.NbReductions = 0;
  a.Preuve = TPreuve{};
  if (options.SeuilLignes > 0) a.SeuilLignes = options.SeuilLignes;
  const auto debut = std::chrono::steady_clock::now();
  try {
    r.Recherche(r.racine, *a.RacineStrategies);
  } catch (const ArretAnalyse&) {
    // Releasing the rows of a large search takes seconds; the stop does not wait for it.
    auto table = std::make_shared<TTableDeTransposition>(std::move(r.table));
    auto arbre = std::make_shared<TArene<nodeTF>>(std::move(a.ArbreStrategies));
    a.ArbreStrategies.clear();
    a.RacineStrategies = nullptr;
    std::thread([table = std::move(table), arbre = std::move(arbre)]() mutable {
      table.reset();
      arbre.reset();
    }).detach();
    throw;
  }
  if (a.NbReductions > 0 && options.Preuve) {
    TBudgetPreuve budget = options.Budget;
    budget.controle = controle;
    ProuveLaRacine(a, budget);
  }
  ResultatsStrategies(a, a.RacineStrategies);
  SelectionneStrategies(a);
  const std::chrono::duration<double> duree = std::chrono::steady_clock::now() - debut;
  a.TempsAnalyse = duree.count() / 86400.0;
  r.table.Libere();
}

bool AnalyseLaPosition(Analyse& a, const TOptionsRecherche& options, TControle* controle) {
  FaitLesMondes(a);
  if (a.table.NbMondes == 0) return false;
  FaitLesMasques(a);
  JeuComplet(a, options, controle);
  return true;
}

IssueAnalyse AnalyseCommande(Analyse& a, const TTapis& tapis, const TOptionsRecherche& options, TControle* controle) {
  switch (PreparationPosition(a, tapis)) {
  case IssuePreparation::ToujoursGagne: return IssueAnalyse::ToujoursGagne;
  case IssuePreparation::SansSolution: return IssueAnalyse::SansSolution;
  case IssuePreparation::LimiteRefusee: return IssueAnalyse::LimiteRefusee;
  case IssuePreparation::Prete: break;
  }
  // Without a control from the caller, a local one that is never stopped.
  TControle sansArret;
  if (!controle) controle = &sansArret;
  controle->Demarre();
  try {
    if (controle->ArretDemande()) throw ArretAnalyse{};
    const bool analysee = AnalyseLaPosition(a, options, controle);
    controle->Termine(a.NbNoeuds);
    return analysee ? IssueAnalyse::Analysee : IssueAnalyse::SansSolution;
  } catch (const ArretAnalyse&) {
    // The search nodes and the transposition table went with the unwinding; the
    // strategy tree and the worlds go here.
    const Langue langue = a.langue;
    const bool utiles = a.StrategiesUtiles;
    const int64_t noeuds = a.NbNoeuds;
    InitialiseVariablesGlobales(a, false);
    a.langue = langue;
    a.StrategiesUtiles = utiles;
    controle->Termine(noeuds);
    return IssueAnalyse::Arretee;
  }
}

IssueAnalyse TAnalyseur::Lance(const TDemande& d) {
  struct Efface {
    TControle& c;
    ~Efface() { c.Reinitialise(); }
  } efface{controle};
  a_ = std::make_unique<Analyse>(d.seed);
  TTapis tapis;
  Dispose(d, tapis, *a_);
  TOptionsRecherche o = options;
  o.Preuve = o.Preuve && d.proof;
  o.Budget.Secondes = d.proofSeconds;
  o.Budget.Octets = uint64_t(d.proofMemoryMiB) << 20;
  return AnalyseCommande(*a_, tapis, o, &controle);
}

} // namespace vortanel
