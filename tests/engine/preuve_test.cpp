#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <unordered_map>

#include "core/preparation.hpp"
#include "core/saisie.hpp"
#include "core/texte_cartes.hpp"
#include "engine/analyseur.hpp"
#include "engine/ensembles.hpp"
#include "exhaustif.hpp"
#include "tests/donne.hpp"

namespace vortanel {
namespace {

TOptionsRecherche Options(int seuil, bool preuve) {
  TOptionsRecherche o;
  o.SeuilLignes = seuil;
  o.Preuve = preuve;
  o.Budget.Secondes = 600;
  return o;
}

// The best figures of an analysis: [0] the maximal expectation, [k] the best chance of
// k tricks, the sure tricks included.
std::vector<double> Chiffres(const Analyse& a, int levees) {
  const TTableCouleur& t = a.table;
  std::vector<double> c(size_t(levees) + 1, 0.0);
  for (int s = 1; s <= t.NbStrategies; ++s) c[0] = std::max(c[0], t.Probas.Esperance[size_t(s)] + t.LeveesEnPlus);
  for (int k = 1; k <= levees; ++k) {
    const int g = k - t.LeveesEnPlus;
    if (g <= 0) {
      c[size_t(k)] = 1.0;
    } else if (g <= t.MaxLevees) {
      for (int s = 1; s <= t.NbStrategies; ++s)
        c[size_t(k)] = std::max(c[size_t(k)], t.Probas.ProbaAuMoins[size_t(g)][size_t(s)]);
    }
  }
  return c;
}

// Whether strategy s can be followed in the strategy tree to the end of play: at each
// of declarer's turns some card has a row that holds s, and at each defender's turn
// every card met has one.
bool Suivie(const nodeTF& n, const uint32_t* s, int W, std::unordered_map<const nodeTF*, bool>& vus) {
  if (const auto it = vus.find(&n); it != vus.end()) return it->second;
  bool declarant = false, trouvee = false, toutes = true, fils = false;
  for (const nodeTF* f = n.PremierFils; f; f = f->FrereSuivant) {
    if (!f->Lignes || f->NbLignes < 1) continue;
    fils = true;
    bool tient = false;
    for (int r = 0; r < f->NbLignes && !tient; ++r) tient = Contient(f->Lignes->data() + size_t(r) * size_t(W), s, W);
    const bool suivie = tient && Suivie(*f, s, W, vus);
    if (f->PliNoeud % 2 == 1) {
      declarant = true;
      trouvee = trouvee || suivie;
    } else {
      toutes = toutes && suivie;
    }
  }
  return vus[&n] = !fils || (declarant ? trouvee : toutes);
}

// The strategies shown that cannot be followed in the tree.
int NonSuivies(const Analyse& a) {
  const TTableCouleur& t = a.table;
  int n = 0;
  for (int s = 1; s <= t.NbStrategies; ++s) {
    const uint32_t* ligne =
        a.RacineStrategies->Lignes->data() + size_t(t.NumeroOrigine[size_t(s)] - 1) * size_t(t.NbMots);
    std::unordered_map<const nodeTF*, bool> vus;
    n += !Suivie(*a.RacineStrategies, ligne, t.NbMots, vus);
  }
  return n;
}

// Random small layouts, small enough for a search that never cuts: the plain search,
// the search cut to 4 rows and that search followed by the proof give the same best
// figures, and the exhaustive solver agrees. The cut alone must lose something on a
// good share of them, or the proof would have nothing to mend.
TEST(Preuve, EgaleLaRechercheSansCoupe) {
  std::mt19937 hasard(3); // its layouts include a few that the cut alone gets wrong
  int coupees = 0, perdues = 0, ajouts = 0, temoins = 0;
  const int essais = std::getenv("VORTANEL_ESSAIS") ? std::atoi(std::getenv("VORTANEL_ESSAIS")) : 60;
  for (int essai = 0; essai < essais; ++essai) {
    const int nN = 3 + int(hasard() % 2), nS = 2 + int(hasard() % 2), nO = 4 + int(hasard() % 3);
    const TDonneAleatoire donne = DonneAleatoire(hasard, nN, nS, nO);
    const TDemande d = DemandeDe(donne);
    SCOPED_TRACE("North " + d.north + " South " + d.south + " opponents " + TexteMasque(donne.flanc));

    auto plain = LanceAnalyse(d, Options(1 << 30, false));
    if (plain->issue != IssueAnalyse::Analysee) continue;
    ASSERT_EQ(plain->a.NbReductions, 0);
    auto coupee = LanceAnalyse(d, Options(4, false));
    auto prouvee = LanceAnalyse(d, Options(4, true));
    const int L = std::max(nN, nS);
    const std::vector<double> attendu = Chiffres(plain->a, L), c = Chiffres(coupee->a, L), p = Chiffres(prouvee->a, L);
    // The solver, without pruning, is the witness of the layouts of five opponents' cards
    // at most; beyond, it may take minutes.
    exhaustif::Resultat e;
    if (nO <= 5) {
      e = exhaustif::Solveur(uint16_t(donne.sud), uint16_t(donne.nord), uint16_t(donne.flanc)).Resout();
      EXPECT_NEAR(attendu[0], e.esperance, 2e-5);
      ++temoins;
    }
    bool perte = false;
    for (int k = 0; k <= L; ++k) {
      SCOPED_TRACE(k == 0 ? "expectation" : "goal " + std::to_string(k));
      if (k > 0 && nO <= 5) {
        EXPECT_NEAR(attendu[size_t(k)], e.auMoins[size_t(k)], 2e-5);
      }
      EXPECT_LE(c[size_t(k)], attendu[size_t(k)] + 1e-9);
      EXPECT_NEAR(p[size_t(k)], attendu[size_t(k)], 1e-9);
      perte = perte || c[size_t(k)] < attendu[size_t(k)] - 1e-9;
    }
    EXPECT_TRUE(ResultatsExacts(prouvee->a));
    EXPECT_EQ(coupee->a.NbReductions > 0, !ResultatsExacts(coupee->a));
    // The lines the proof found join the tree: the play-through, the game tree and the
    // words follow every strategy shown.
    EXPECT_EQ(NonSuivies(prouvee->a), 0);
    EXPECT_EQ(NonSuivies(plain->a), 0);
    EXPECT_EQ(prouvee->a.Preuve.LignesTracees, prouvee->a.Preuve.Ajoutees > 0);
    coupees += prouvee->a.NbReductions > 0;
    perdues += perte;
    ajouts += prouvee->a.Preuve.Ajoutees;
  }
  EXPECT_GT(coupees, essais / 4);
  EXPECT_GT(perdues, 0);
  EXPECT_GE(ajouts, perdues);
  EXPECT_GT(temoins, essais / 2);
}

// Whether two analyses of one layout found the same strategies and built the same
// strategy tree: same rows and cards, node by node.
void MemeArbre(const nodeTF& x, const nodeTF& y, int W, std::set<std::pair<const nodeTF*, const nodeTF*>>& vus) {
  if (!vus.insert({&x, &y}).second) return;
  ASSERT_EQ(x.NbLignes, y.NbLignes);
  ASSERT_EQ(bool(x.Lignes), bool(y.Lignes));
  if (x.Lignes) {
    ASSERT_TRUE(std::equal(x.Lignes->begin(), x.Lignes->begin() + ptrdiff_t(size_t(x.NbLignes) * size_t(W)),
                           y.Lignes->begin()));
  }
  const nodeTF *f = x.PremierFils, *g = y.PremierFils;
  for (; f && g; f = f->FrereSuivant, g = g->FrereSuivant) {
    ASSERT_EQ(f->CarteNoeud, g->CarteNoeud);
    ASSERT_EQ(f->JoueurNoeud, g->JoueurNoeud);
    ASSERT_EQ(f->PliNoeud, g->PliNoeud);
    MemeArbre(*f, *g, W, vus);
  }
  ASSERT_EQ(f == nullptr, g == nullptr);
}

void MemePreuve(const Analyse& plaine, const Analyse& a, int levees) {
  const TPreuve &p = plaine.Preuve, &q = a.Preuve;
  EXPECT_EQ(p.Tentee, q.Tentee);
  EXPECT_FALSE(q.BudgetDepasse);
  EXPECT_EQ(p.ObjectifProuve, q.ObjectifProuve);
  EXPECT_EQ(p.EsperanceProuvee, q.EsperanceProuvee);
  EXPECT_EQ(p.Ajoutees, q.Ajoutees);
  EXPECT_EQ(p.LignesTracees, q.LignesTracees);
  EXPECT_EQ(Chiffres(plaine, levees), Chiffres(a, levees));
  std::set<std::pair<const nodeTF*, const nodeTF*>> vus;
  MemeArbre(*plaine.RacineStrategies, *a.RacineStrategies, a.table.NbMots, vus);
}

// The proof with every shortcut off, and with them on: the same figures, the same
// lines added, the same strategy tree. At the usual cut on KJ753/9 (lines added), and
// on the random layouts of EgaleLaRechercheSansCoupe cut to 4 rows (a few the cut alone
// gets wrong: the proof must find the same lines there). The search at the known
// figure comes first as usual, with so little work that it mostly gives up, and with
// as much as it needs.
TEST(Preuve, RaccourcisNeChangentRien) {
  const std::vector<int64_t> usuel = {TBudgetPreuve{}.ConnueDabord}, tous = {usuel[0], 1, 1000};
  auto compare = [](const TDemande& d, int seuil, int levees, const std::vector<int64_t>& connueDabord) {
    TOptionsRecherche plaine = Options(seuil, true);
    plaine.Budget = plaine.Budget.Plaine();
    auto p = LanceAnalyse(d, plaine);
    if (p->issue != IssueAnalyse::Analysee) return 0;
    for (const int64_t travail : connueDabord) {
      SCOPED_TRACE("known figure first, work " + std::to_string(travail));
      TOptionsRecherche vite = Options(seuil, true);
      vite.Budget.ConnueDabord = travail;
      auto a = LanceAnalyse(d, vite);
      EXPECT_EQ(a->issue, IssueAnalyse::Analysee);
      MemePreuve(p->a, a->a, levees);
    }
    return p->a.Preuve.Ajoutees;
  };
  {
    SCOPED_TRACE("KJ753/9");
    EXPECT_GT(compare(Demande("KJ753", "9"), 0, 5, usuel), 0);
  }
  std::mt19937 hasard(3);
  int ajouts = 0;
  for (int essai = 0; essai < 40; ++essai) {
    const int nN = 3 + int(hasard() % 2), nS = 2 + int(hasard() % 2), nO = 4 + int(hasard() % 3);
    const TDonneAleatoire donne = DonneAleatoire(hasard, nN, nS, nO);
    const TDemande d = DemandeDe(donne);
    SCOPED_TRACE("North " + d.north + " South " + d.south + " opponents " + TexteMasque(donne.flanc));
    ajouts += compare(d, 4, std::max(nN, nS), tous);
  }
  EXPECT_GT(ajouts, 0);
}

// Each shortcut alone, the others off, against the plain proof, on the random layouts
// of EgaleLaRechercheSansCoupe cut to 4 rows: no shortcut relies on another but the
// signatures, on the compact fields.
TEST(Preuve, ChaqueRaccourciSeul) {
  struct Cas {
    const char* nom;
    void (*allume)(TBudgetPreuve&);
  };
  const Cas cas[] = {
      {"ceiling by difference", [](TBudgetPreuve& b) { b.PlafondParDifference = true; }},
      {"compact fields", [](TBudgetPreuve& b) { b.ChampsCompacts = true; }},
      {"signatures", [](TBudgetPreuve& b) { b.ChampsCompacts = b.Signatures = true; }},
      {"goals in a chain", [](TBudgetPreuve& b) { b.ButsEnChaine = true; }},
      {"known ends of lines", [](TBudgetPreuve& b) { b.FeuillesConnues = true; }},
      {"known figure first", [](TBudgetPreuve& b) { b.ConnueDabord = TBudgetPreuve{}.ConnueDabord; }},
      {"recorded tree", [](TBudgetPreuve& b) { b.ArbreRetenu = true; }},
  };
  std::mt19937 hasard(3);
  int ajouts = 0;
  for (int essai = 0; essai < 40; ++essai) {
    const int nN = 3 + int(hasard() % 2), nS = 2 + int(hasard() % 2), nO = 4 + int(hasard() % 3);
    const TDemande d = DemandeDe(DonneAleatoire(hasard, nN, nS, nO));
    SCOPED_TRACE("North " + d.north + " South " + d.south);
    TOptionsRecherche plaine = Options(4, true);
    plaine.Budget = plaine.Budget.Plaine();
    auto p = LanceAnalyse(d, plaine);
    if (p->issue != IssueAnalyse::Analysee) continue;
    ajouts += p->a.Preuve.Ajoutees;
    for (const Cas& c : cas) {
      SCOPED_TRACE(c.nom);
      TOptionsRecherche o = plaine;
      c.allume(o.Budget);
      auto a = LanceAnalyse(d, o);
      EXPECT_EQ(a->issue, IssueAnalyse::Analysee);
      MemePreuve(p->a, a->a, std::max(nN, nS));
    }
  }
  EXPECT_GT(ajouts, 0);
}

// The screen of the products' signatures on 512-bit vectors and its portable form find
// the same lines, with every shortcut on: on KJ753/9 (lines added; its expectation's
// search screens on two goals) and on a layout with an unknown West.
TEST(Preuve, VecteursLargesOuNon) {
  if (!VecteursLargesDisponibles()) GTEST_SKIP() << "no wide vectors on this processor";
  struct Cas {
    const char* nom;
    TDemande demande;
    int levees;
  };
  const Cas cas[] = {
      {"KJ753/9", Demande("KJ753", "9"), 5},
      {"KQ964/- West 3 unknown", Avec(Demande("KQ964", "-"), [](TDemande& d) { d.westUnknown = 3, d.westOther = 1; }),
       5},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    TOptionsRecherche etroit = Options(0, true);
    etroit.Budget.VecteursLarges = false;
    auto e = LanceAnalyse(c.demande, etroit);
    auto l = LanceAnalyse(c.demande, Options(0, true));
    ASSERT_EQ(e->issue, IssueAnalyse::Analysee);
    ASSERT_EQ(l->issue, IssueAnalyse::Analysee);
    EXPECT_TRUE(e->a.Preuve.Tentee);
    EXPECT_EQ(e->a.Preuve.Noeuds, l->a.Preuve.Noeuds);
    MemePreuve(e->a, l->a, c.levees);
  }
}

// The proof from a poor start, the strategy of least expectation of a search that did
// not cut, so that most goals have a better line to find (by the climb, or by the search at the
// known figure, or past a goal proven by the one before): with every shortcut off, and
// with them on, the same lines and the same tree.
TEST(Preuve, DepuisUneSeuleLigne) {
  std::mt19937 hasard(5);
  int ajouts = 0;
  const int essais = 40;
  for (int essai = 0; essai < essais; ++essai) {
    const int nN = 3 + int(hasard() % 3), nS = 2 + int(hasard() % 3);
    const int nO = std::min(4 + int(hasard() % 3), 13 - nN - nS);
    const TDonneAleatoire donne = DonneAleatoire(hasard, nN, nS, nO);
    const TDemande d = Avec(DemandeDe(donne), [](TDemande& d) { d.strategies = "all"; });
    SCOPED_TRACE("North " + d.north + " South " + d.south + " opponents " + TexteMasque(donne.flanc));
    auto r = LanceAnalyse(d, Options(1 << 30, false));
    if (r->issue != IssueAnalyse::Analysee) continue;
    Analyse& a = r->a;
    const TTableCouleur& t = a.table;
    int pire = 1;
    for (int s = 2; s <= t.NbStrategies; ++s)
      if (t.Probas.Esperance[size_t(s)] < t.Probas.Esperance[size_t(pire)]) pire = s;
    const auto debut = a.RacineStrategies->Lignes->begin() + (t.NumeroOrigine[size_t(pire)] - 1) * t.NbMots;
    const std::vector<uint32_t> premiere(debut, debut + t.NbMots);
    const TBudgetPreuve plaine = Options(0, true).Budget.Plaine();
    const TLignesProuvees attendu = PreuveMeilleursChiffres(a, premiere, 1, plaine);
    const TPreuve p = a.Preuve;
    ajouts += p.Ajoutees;
    for (const int64_t travail : {TBudgetPreuve{}.ConnueDabord, int64_t(1)}) {
      SCOPED_TRACE("known figure first, work " + std::to_string(travail));
      TBudgetPreuve vite = Options(0, true).Budget;
      vite.ConnueDabord = travail;
      const TLignesProuvees l = PreuveMeilleursChiffres(a, premiere, 1, vite);
      EXPECT_EQ(l.lignes, attendu.lignes);
      EXPECT_EQ(a.Preuve.ObjectifProuve, p.ObjectifProuve);
      EXPECT_EQ(a.Preuve.EsperanceProuvee, p.EsperanceProuvee);
      EXPECT_FALSE(a.Preuve.BudgetDepasse);
      ASSERT_EQ(l.arbre == nullptr, attendu.arbre == nullptr);
      std::set<std::pair<const nodeTF*, const nodeTF*>> vus;
      if (l.arbre) MemeArbre(*attendu.arbre, *l.arbre, a.table.NbMots, vus);
    }
  }
  EXPECT_GT(ajouts, essais / 2);
}

// North K J 7 5 3, South 9: the search cuts its sets to 1000 rows and, alone, finds
// .9005, .3892 and .0355; the proof finds the lines that reach the best-defence figures.
TEST(Preuve, KJ753FaceAu9) {
  TOptionsRecherche o;
  o.Budget.Secondes = 600;
  auto r = LanceAnalyse(Demande("KJ753", "9"), o);
  ASSERT_EQ(r->issue, IssueAnalyse::Analysee);
  const Analyse& a = r->a;
  EXPECT_GT(a.NbReductions, 0);
  EXPECT_TRUE(ResultatsExacts(a));
  const std::vector<double> c = Chiffres(a, 5);
  EXPECT_NEAR(c[1], 0.9078, 5e-5);
  EXPECT_NEAR(c[2], 0.4514, 5e-5);
  EXPECT_NEAR(c[3], 0.0444, 5e-5);
  EXPECT_GT(a.Preuve.Ajoutees, 0);
  EXPECT_FALSE(a.Preuve.BudgetDepasse);
  EXPECT_TRUE(a.Preuve.LignesTracees);
  EXPECT_EQ(NonSuivies(a), 0);
}

// Past its budget the proof stops: the figures it did not settle stay as the cut search
// found them, and are flagged.
TEST(Preuve, BudgetDepasse) {
  struct Cas {
    double secondes;
    uint64_t octets;
  };
  const Cas cas[] = {{1e-9, uint64_t(2) << 30}, {600, 1024}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.secondes) + " s, " + std::to_string(c.octets) + " bytes");
    TOptionsRecherche o;
    o.Budget = {c.secondes, c.octets};
    TDemande d = Demande("KJ753", "9");
    d.lang = "en";
    auto r = LanceAnalyse(d, o);
    ASSERT_EQ(r->issue, IssueAnalyse::Analysee);
    const Analyse& a = r->a;
    EXPECT_TRUE(a.Preuve.BudgetDepasse);
    EXPECT_FALSE(ResultatsExacts(a));
    EXPECT_FALSE(EsperanceExacte(a));
    // What the cut search found, never less.
    const std::vector<double> f = Chiffres(a, 5);
    EXPECT_GE(f[1], 0.9005 - 5e-5);
    EXPECT_GE(f[2], 0.3892 - 5e-5);
  }
}

// A search that never cut proves its figures by itself: no proof runs.
TEST(Preuve, SansCoupeRienAProuver) {
  auto r = LanceAnalyse(Demande("AQ10", "432"), TOptionsRecherche{});
  ASSERT_EQ(r->issue, IssueAnalyse::Analysee);
  EXPECT_EQ(r->a.NbReductions, 0);
  EXPECT_FALSE(r->a.Preuve.Tentee);
  EXPECT_TRUE(ResultatsExacts(r->a));
}

} // namespace
} // namespace vortanel
