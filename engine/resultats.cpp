#include "engine/resultats.hpp"

#include <algorithm>
#include <memory>
#include <numeric>

#include "worlds/masques.hpp"

namespace vortanel {

namespace {

// P(w) / ProbaTotale, the weight every sum of the tables adds.
std::vector<double> Poids(const TTableCouleur& t) {
  std::vector<double> q(size_t(t.NbMondes));
  for (int w = 0; w < t.NbMondes; ++w) q[w] = double(t.ProbaMondeRetenu[w]) / t.ProbaTotale;
  return q;
}

void CalculeLevees(TTableCouleur& t, const nodeTF& racine) {
  const int n = racine.NbLignes, R = t.NbMondes, K = t.MondesParMot, W = t.NbMots;
  t.NbStrategies = n;
  t.LeveesStrategies.Levees.assign(size_t(R), TLigneInteger(size_t(n) + 1, 0));
  for (int s = 1; s <= n; ++s) {
    const uint32_t* ligne = racine.Lignes->data() + size_t(s - 1) * size_t(W);
    for (int w = 0; w < R; ++w) t.LeveesStrategies.Levees[w][s] = ValeurChamp(ligne[w / K], w % K, t.LargeurChamp);
  }
}

void CalculeEsperances(TTableCouleur& t, const std::vector<double>& q) {
  const int n = t.NbStrategies;
  const TCarreInteger& L = t.LeveesStrategies.Levees;
  TLigneReal& e = t.Probas.Esperance;
  e.assign(size_t(n) + 1, 0.0);
  for (int s = 1; s <= n; ++s)
    for (int w = 0; w < t.NbMondes; ++w) e[s] += q[w] * L[w][s];
}

void CalculeProbas(TTableCouleur& t) {
  const int n = t.NbStrategies, M = t.MaxLevees;
  t.ProbaTotale = 0.0;
  for (int w = 0; w < t.NbMondes; ++w) t.ProbaTotale += t.ProbaMondeRetenu[w];
  const std::vector<double> q = Poids(t);
  auto& pa = t.Probas.ProbaAuMoins;
  pa.assign(size_t(M + t.LeveesEnPlus) + 1, TLigneReal(size_t(n) + 1, 0.0));
  const TCarreInteger& L = t.LeveesStrategies.Levees;
  for (int w = 0; w < t.NbMondes; ++w)
    for (int s = 1; s <= n; ++s)
      for (int k = 1, fin = std::min(L[w][s], M); k <= fin; ++k) pa[k][s] += q[w];
  CalculeEsperances(t, q);
}

// The exchange sort that numbers the strategies. It is not stable: a higher expectation
// found later passes two equal ones over in reverse order, and the numbering keeps that.
// The permutation is found on the expectations alone and applied to the tables once,
// rather than exchanging whole columns of worlds at every step.
void TrieStrategies(TTableCouleur& t, nodeTF& racine) {
  const int n = t.NbStrategies, W = t.NbMots;
  TLigneReal& e = t.Probas.Esperance;
  std::vector<int> origine(size_t(n) + 1);
  std::iota(origine.begin(), origine.end(), 0);
  for (bool echange = true; echange;) {
    echange = false;
    for (int s = 1; s < n; ++s)
      for (int p = s + 1; p <= n; ++p)
        if (e[s] < e[p]) {
          std::swap(e[s], e[p]);
          std::swap(origine[s], origine[p]);
          echange = true;
        }
  }
  auto permute = [&](auto& ligne) {
    const auto copie = ligne;
    for (int s = 1; s <= n; ++s) ligne[s] = copie[origine[s]];
  };
  for (auto& l : t.LeveesStrategies.Levees) permute(l);
  for (auto& l : t.Probas.ProbaAuMoins) permute(l);
  // The root's rows may be shared with the search: the sorted rows are a new array.
  if (n < 2) return;
  const std::vector<uint32_t>& avant = *racine.Lignes;
  auto apres = std::make_shared<std::vector<uint32_t>>(avant.size());
  for (int s = 1; s <= n; ++s)
    std::copy_n(avant.begin() + ptrdiff_t(origine[s] - 1) * W, W, apres->begin() + ptrdiff_t(s - 1) * W);
  racine.Lignes = std::move(apres);
}

// The expectation of a strategy drawn uniformly among strategies 1..NbStrategies: the
// mean of their expectations, the same at every run.
void ManiementAleatoire(TTableCouleur& t) {
  t.Probas.EsperanceAleatoire = 0.0f;
  if (t.NbStrategies < 1) return;
  double somme = 0.0;
  for (int s = 1; s <= t.NbStrategies; ++s) somme += t.Probas.Esperance[size_t(s)];
  t.Probas.EsperanceAleatoire = static_cast<float>(somme / t.NbStrategies);
}

// D(r, p) of MatriceDuels, worked out when asked.
class TDuels {
public:
  explicit TDuels(const TTableCouleur& t) : n_(t.NbStrategies), q_(Poids(t)) {
    // For each strategy and each trick count k, the worlds where it makes at least k
    // tricks, 64 worlds to a word. r beats p in w when some k is in r's set and not in
    // p's.
    for (const auto& l : t.LeveesStrategies.Levees)
      for (int s = 1; s <= n_; ++s) M_ = std::max(M_, l[s]);
    B_ = (t.NbMondes + 63) / 64;
    parStrategie_ = size_t(B_) * size_t(M_);
    auMoins_.assign((size_t(n_) + 1) * parStrategie_, 0);
    for (int w = 0; w < t.NbMondes; ++w)
      for (int s = 1; s <= n_; ++s)
        for (int k = 1; k <= t.LeveesStrategies.Levees[w][s]; ++k)
          auMoins_[s * parStrategie_ + size_t(w / 64) * M_ + (k - 1)] |= uint64_t{1} << (w % 64);
  }

  // No strategy makes a trick anywhere: every duel is 0.
  bool Vides() const { return M_ == 0; }

  double operator()(int r, int p) const {
    if (r > p) return -(*this)(p, r);
    const uint64_t* lr = auMoins_.data() + r * parStrategie_;
    const uint64_t* lp = auMoins_.data() + p * parStrategie_;
    // Each sum adds its worlds in increasing order, as a loop over the worlds would.
    double gagne = 0.0, perd = 0.0;
    for (int b = 0; b < B_; ++b) {
      uint64_t plus = 0, moins = 0;
      for (int k = 0; k < M_; ++k) {
        plus |= lr[b * M_ + k] & ~lp[b * M_ + k];
        moins |= lp[b * M_ + k] & ~lr[b * M_ + k];
      }
      const double* qb = q_.data() + size_t(b) * 64;
      for (; plus; plus &= plus - 1) gagne += qb[__builtin_ctzll(plus)];
      for (; moins; moins &= moins - 1) perd += qb[__builtin_ctzll(moins)];
    }
    return static_cast<float>(gagne - perd);
  }

private:
  int n_ = 0, M_ = 0, B_ = 0;
  size_t parStrategie_ = 0;
  std::vector<double> q_;
  std::vector<uint64_t> auMoins_;
};

// A strategy is PT when it loses no duel. The duels are worked out as the test asks for
// them: most strategies lose one of their first.
void MarquePT(TTableCouleur& t) {
  const TDuels d(t);
  const int n = t.NbStrategies;
  t.Identifie.ManiementPT.assign(size_t(n) + 1, 0);
  t.NbPT = 0;
  for (int s = 1; s <= n; ++s) {
    bool pt = true;
    for (int k = 1; k <= n && pt; ++k)
      if (k != s) {
        const double duel = d(s, k); // D(k, s) is -duel
        pt = ArrondiPair(duel * 100000) >= ArrondiPair(-duel * 100000);
      }
    if (pt) {
      t.Identifie.ManiementPT[s] = 1;
      ++t.NbPT;
    }
  }
}

void EsperancesPT(TTableCouleur& t) {
  const int n = t.NbStrategies;
  t.Probas.EsperancePT.assign(size_t(n) + 1, 0.0);
  for (int s = 1; s <= n; ++s)
    if (t.Identifie.ManiementPT[s]) t.Probas.EsperancePT[s] = t.Probas.Esperance[s];
}

void MarqueUtiles(TTableCouleur& t) {
  const int n = t.NbStrategies, M = t.MaxLevees;
  const auto& pa = t.Probas.ProbaAuMoins;
  auto& utile = t.Identifie.Utile;
  utile.assign(size_t(M) + 1, TLigneInteger(size_t(n) + 1, 0));
  for (int k = 1; k <= M; ++k) {
    float meilleure = 0.0f;
    for (int s = 1; s <= n; ++s) meilleure = std::max(meilleure, static_cast<float>(pa[k][s]));
    if (double(meilleure) * 10000 == 0) continue;
    const int64_t cible = ArrondiPair(double(meilleure) * 10000);
    for (int s = 1; s <= n; ++s) utile[k][s] = ArrondiPair(pa[k][s] * 10000) == cible ? 1 : 0;
  }
}

void EtudeStrategies(Analyse& a) {
  TTableCouleur& t = a.table;
  ManiementAleatoire(t);
  MarquePT(t); // no duel with one strategy: it is a PT strategy
  EsperancesPT(t);
  MarqueUtiles(t);
}

} // namespace

TMatriceDuels MatriceDuels(const TTableCouleur& t) {
  const int n = t.NbStrategies;
  const size_t N = size_t(n) + 1;
  TMatriceDuels m;
  m.n = n;
  m.d.assign(N * N, 0.0);
  const TDuels duels(t);
  if (n <= 1 || duels.Vides()) return m;
  for (int r = 1; r < n; ++r)
    for (int p = r + 1; p <= n; ++p) {
      const double d = duels(r, p);
      m.d[size_t(r) * N + p] = d;
      m.d[size_t(p) * N + r] = -d;
    }
  return m;
}

void ResultatsStrategies(Analyse& a, nodeTF* racine) {
  TTableCouleur& t = a.table;
  CalculeLevees(t, *racine);
  CalculeProbas(t);
  TrieStrategies(t, *racine);
  EtudeStrategies(a);
}

void SelectionneStrategies(Analyse& a) {
  TTableCouleur& t = a.table;
  const int n = t.NbStrategies, M = t.MaxLevees;
  const auto& utile = t.Identifie.Utile;
  const auto& e = t.Probas.Esperance;
  t.NumeroOrigine.resize(size_t(n) + 1);
  std::iota(t.NumeroOrigine.begin(), t.NumeroOrigine.end(), 0);
  // "All strategies": every strategy of the root is kept.
  std::vector<char> choisie(size_t(n) + 1, a.StrategiesUtiles ? 0 : 1), couvert(size_t(M) + 1, 0);
  for (int s = 1; s <= n; ++s) {
    if (choisie[s] || e[s] != e[1]) continue;
    choisie[s] = 1;
    for (int k = 1; k <= M; ++k)
      if (utile[k][s]) couvert[k] = 1;
  }
  for (int s = 1; s <= n; ++s) {
    if (choisie[s]) continue;
    for (int k = 1; k <= M; ++k)
      if (!couvert[k] && utile[k][s]) {
        choisie[s] = couvert[k] = 1;
        break;
      }
  }
  for (int s = 1; s <= n; ++s)
    if (!choisie[s] && t.Identifie.ManiementPT[s]) choisie[s] = 1;

  int nb = 0;
  for (int s = 1; s <= n; ++s) {
    if (!choisie[s]) continue;
    const int k = ++nb;
    for (auto& l : t.Probas.ProbaAuMoins) l[k] = l[s];
    for (auto& l : t.Identifie.Utile) l[k] = l[s];
    for (auto& l : t.LeveesStrategies.Levees) l[k] = l[s];
    t.Probas.Esperance[k] = t.Probas.Esperance[s];
    t.Identifie.ManiementPT[k] = t.Identifie.ManiementPT[s];
    t.Probas.EsperancePT[k] = t.Probas.EsperancePT[s];
    t.NumeroOrigine[k] = s;
  }

  t.NbStrategies = nb;
  const size_t N = size_t(nb) + 1, lignes = size_t(M + t.LeveesEnPlus) + 1;
  t.Probas.ProbaAuMoins.resize(lignes);
  t.Identifie.Utile.resize(lignes);
  for (auto& l : t.Probas.ProbaAuMoins) l.resize(N, 0.0);
  for (auto& l : t.Identifie.Utile) l.resize(N, 0);
  for (auto& l : t.LeveesStrategies.Levees) l.resize(N);
  t.Probas.Esperance.resize(N);
  t.Probas.EsperancePT.resize(N);
  t.Identifie.ManiementPT.resize(N);
  t.NumeroOrigine.resize(N);
  ManiementAleatoire(t);
}

} // namespace vortanel
