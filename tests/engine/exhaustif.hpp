#pragma once
// An exhaustive solver of the same model, kept apart from the engine: declarer sees
// only the cards played, the defenders know the world and defend best against the
// chosen plan, every trick is led from South or North, a void player discards.
// It enumerates the splits itself (13 vacant places each side) and keeps the
// non-dominated vectors of tricks per split, with no other pruning.
// An entry limit on one hand: the hand leads free right after winning a trick; any
// other lead from it (the first of the deal too) uses one entry, and with none left
// it may not lead. When no hand holding a card may lead, the play ends.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace vortanel::exhaustif {

struct Resultat {
  std::vector<double> auMoins; // [k]: best chance of at least k tricks, k = 0..nbLevees
  double esperance = 0;        // best expected tricks
};

class Solveur {
public:
  // limiteSud, limiteNord: entries of the hand, -1 for no limit.
  Solveur(uint16_t sud, uint16_t nord, uint16_t flanc, int limiteSud = -1, int limiteNord = -1)
      : sud0_(sud), nord0_(nord), limite_{0, limiteSud, 0, limiteNord, 0} {
    for (int c = 1; c <= 13; ++c)
      if (flanc & (1u << c)) cartes_.push_back(c);
    const int n = int(cartes_.size());
    nbMondes_ = 1 << n;
    for (int w = 0; w < nbMondes_; ++w) {
      uint16_t o = 0, e = 0;
      for (int i = 0; i < n; ++i) ((w >> i) & 1 ? o : e) |= uint16_t(1u << cartes_[i]);
      ouest_.push_back(o);
      est_.push_back(e);
      const int lo = __builtin_popcount(o);
      poids_.push_back(C(26 - n, 13 - lo) / C(26, 13));
    }
    nbLevees_ = std::max(__builtin_popcount(sud), __builtin_popcount(nord));
  }

  Resultat Resout() {
    Etat s;
    s.main[1] = sud0_;
    s.main[3] = nord0_;
    std::vector<int> tous(static_cast<size_t>(nbMondes_));
    for (int w = 0; w < nbMondes_; ++w) tous[size_t(w)] = w;
    Ensemble ens = Noeud(s, tous);
    Resultat r;
    r.auMoins.assign(size_t(nbLevees_ + 1), 0.0);
    r.esperance = 0;
    for (const Vecteur& v : ens) {
      double esp = 0;
      for (int w = 0; w < nbMondes_; ++w) esp += poids_[size_t(w)] * v[size_t(w)];
      r.esperance = std::max(r.esperance, esp);
      for (int k = 0; k <= nbLevees_; ++k) {
        double p = 0;
        for (int w = 0; w < nbMondes_; ++w)
          if (v[size_t(w)] >= k) p += poids_[size_t(w)];
        r.auMoins[size_t(k)] = std::max(r.auMoins[size_t(k)], p);
      }
    }
    return r;
  }

private:
  using Vecteur = std::vector<int>; // tricks per world; 99 = not reached
  using Ensemble = std::vector<Vecteur>;
  static constexpr int Neutre = 99;

  struct Etat {
    uint16_t main[5] = {}; // NS hands (1, 3); defenders' played cards (2, 4)
    uint16_t joue[5] = {};
    int entrees[5] = {};    // entries used by South (1) and North (3)
    int dernierGagnant = 0; // winner of the last complete trick, 0 before the first
    int pli[4] = {};        // cards of the trick by position, 0 = discard
    int joueur[4] = {};
    int position = 0; // 0..3 in the trick
    int levees = 0;
    int faits = 0;
  };

  static double C(int n, int k) {
    double r = 1;
    for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
    return r;
  }

  static void Elague(Ensemble& e) {
    Ensemble garde;
    for (size_t i = 0; i < e.size(); ++i) {
      bool domine = false;
      for (size_t j = 0; j < e.size() && !domine; ++j) {
        if (i == j) continue;
        bool ge = true, gt = false;
        for (size_t w = 0; w < e[i].size(); ++w) {
          if (e[j][w] < e[i][w]) ge = false;
          if (e[j][w] > e[i][w]) gt = true;
        }
        domine = ge && (gt || j < i);
      }
      if (!domine) garde.push_back(e[i]);
    }
    e.swap(garde);
  }

  uint16_t MainDefenseur(int d, int w) const { return d == 2 ? ouest_[size_t(w)] : est_[size_t(w)]; }

  Ensemble Feuille(const Etat& s, const std::vector<int>& mondes) const {
    Vecteur v(size_t(nbMondes_), Neutre);
    for (int w : mondes) v[size_t(w)] = s.levees;
    return {v};
  }

  Ensemble FinDePli(Etat s, const std::vector<int>& mondes) {
    int meilleure = 99, gagnant = 0;
    for (int i = 0; i < 4; ++i)
      if (s.pli[i] && s.pli[i] < meilleure) meilleure = s.pli[i], gagnant = s.joueur[i];
    if (gagnant == 1 || gagnant == 3) ++s.levees;
    s.dernierGagnant = gagnant;
    ++s.faits;
    s.position = 0;
    if (s.faits == nbLevees_ || (s.main[1] | s.main[3]) == 0) return Feuille(s, mondes);
    return Noeud(s, mondes);
  }

  Ensemble Noeud(const Etat& s, const std::vector<int>& mondes) {
    if (s.position == 0) { // lead from either hand
      Ensemble res;
      for (int h : {1, 3}) {
        if (limite_[h] >= 0 && s.dernierGagnant != h && s.entrees[h] >= limite_[h]) continue;
        for (int c = 1; c <= 13; ++c)
          if (s.main[h] & (1u << c)) Ajoute(res, Joue(s, h, c, mondes));
      }
      if (res.empty()) return Feuille(s, mondes);
      Elague(res);
      return res;
    }
    const int h = Suivant(s.joueur[s.position - 1]);
    if (h == 1 || h == 3) { // declarer follows or discards
      Ensemble res;
      if (!s.main[h]) return Joue(s, h, 0, mondes);
      for (int c = 1; c <= 13; ++c)
        if (s.main[h] & (1u << c)) Ajoute(res, Joue(s, h, c, mondes));
      Elague(res);
      return res;
    }
    // Defender: in each world, the card of that world that is worst for declarer.
    std::vector<std::pair<int, std::vector<int>>> choix; // card (0 = discard), its worlds
    for (int c = 0; c <= 13; ++c) {
      std::vector<int> ws;
      for (int w : mondes) {
        const uint16_t reste = MainDefenseur(h, w) & ~s.joue[h];
        if (c == 0 ? reste == 0 : (reste & (1u << c)) != 0) ws.push_back(w);
      }
      if (!ws.empty()) choix.push_back({c, ws});
    }
    Ensemble res = {Vecteur(size_t(nbMondes_), Neutre)};
    for (auto& [c, ws] : choix) {
      Ensemble sous = Joue(s, h, c, ws);
      Ensemble produit;
      for (const Vecteur& a : res)
        for (const Vecteur& b : sous) {
          Vecteur v(a);
          for (size_t w = 0; w < v.size(); ++w) v[w] = std::min(v[w], b[w]);
          produit.push_back(v);
        }
      Elague(produit);
      res.swap(produit);
    }
    return res;
  }

  static int Suivant(int h) { return h % 4 + 1; }

  Ensemble Joue(Etat s, int h, int c, const std::vector<int>& mondes) {
    if (c) {
      if (h == 1 || h == 3) s.main[h] &= uint16_t(~(1u << c));
      else s.joue[h] |= uint16_t(1u << c);
    }
    if (s.position == 0 && s.dernierGagnant != h) ++s.entrees[h];
    s.pli[s.position] = c;
    s.joueur[s.position] = h;
    if (++s.position == 4) return FinDePli(s, mondes);
    return Noeud(s, mondes);
  }

  static void Ajoute(Ensemble& a, const Ensemble& b) { a.insert(a.end(), b.begin(), b.end()); }

  uint16_t sud0_, nord0_;
  int limite_[5];
  std::vector<int> cartes_;
  int nbMondes_ = 0;
  int nbLevees_ = 0;
  std::vector<uint16_t> ouest_, est_;
  std::vector<double> poids_;
};

} // namespace vortanel::exhaustif
