#include "worlds/mondes.hpp"

#include <array>
#include <vector>

namespace vortanel {

namespace {

// Sorted defenders' lists of one world, 4 bits a card (13 cards in 52 bits), so that
// the class search compares one word a hand.
using CleMonde = std::array<uint64_t, 2>;

// Every split of the opponents' cards, South void or not. Listing one split of each
// West-East mirror pair would lose worlds: the defenders play only the highest of
// equivalent cards, so a class whose only consistent member is the missing mirror is
// never reached (North 86, South void, opponents 5 4: the 1-1 split scored 0 tricks
// instead of 2).
void EnumereLesPartages(TTableCouleur& t) {
  const int n = t.NbCartesFlanc;
  const int E = 1 << n;
  t.SudVide = t.NbCartesListe[1] == 0;
  t.NbMondesEnumeres = static_cast<uint16_t>(E);
  uint16_t sud = 0, nord = 0;
  for (int i = 1; i <= t.NbLevees; ++i) {
    if (t.Liste[1][i] <= 13) sud |= static_cast<uint16_t>(1u << t.Liste[1][i]);
    if (t.Liste[3][i] <= 13) nord |= static_cast<uint16_t>(1u << t.Liste[3][i]);
  }
  for (auto& m : t.MainsMonde) m.assign(size_t(E), 0);
  for (auto& h : t.CartesMonde)
    for (auto& k : h) k.assign(size_t(E), 0);
  for (int w = 0; w < E; ++w) {
    t.MainsMonde[Sud][w] = sud;
    t.MainsMonde[Nord][w] = nord;
    for (int i = 1; i <= n; ++i) {
      const uint16_t b = static_cast<uint16_t>(1u << t.Liste[6][i]);
      if (w & (1 << (i - 1))) t.MainsMonde[Ouest][w] |= b;
      else t.MainsMonde[Est][w] |= b;
    }
  }
}

// Touching cards of one list play as one card: each stands for the highest of its run.
void FusionneLesCartesQuiSeTouchent(TTableCouleur& t) {
  t.Representant = {};
  for (int liste = 1; liste <= 6; ++liste) {
    std::array<int, 14> L{};
    for (int i = 1; i <= 13; ++i) {
      const int c = t.Liste[liste][i];
      if (c >= 1 && c <= 13) L[c] = c;
    }
    for (bool change = true; change;) {
      change = false;
      for (int c = 13; c >= 2; --c)
        if (L[c] && L[c - 1] && L[c - 1] + 1 == L[c]) L[c] = L[c - 1], change = true;
    }
    for (int c = 1; c <= 13; ++c)
      if (L[c]) t.Representant[c] = L[c];
  }
  t.Representant[0] = 0;
}

std::vector<CleMonde> TrieLesMainsDuFlanc(TTableCouleur& t) {
  const int E = t.NbMondesEnumeres;
  std::vector<CleMonde> cle(size_t(E), {0, 0});
  for (int w = 0; w < E; ++w) {
    for (int h : {Ouest, Est}) {
      int k = 0;
      for (int c = 1; c <= 13; ++c) {
        if (!(t.MainsMonde[h][w] & (1u << c))) continue;
        ++k;
        t.CartesMonde[h][k][w] = static_cast<uint16_t>(t.Representant[c]);
        if (k <= t.NbLevees) cle[w][h == Est] |= uint64_t(t.Representant[c]) << (4 * (k - 1));
      }
    }
  }
  return cle;
}

// The a-priori probability of each split from the vacant places; -1 for a split the
// places cannot hold.
void ProbabilitesDesPlacesVacantes(TTableCouleur& t) {
  const int n = t.NbCartesFlanc, E = t.NbMondesEnumeres;
  const int VW = t.PlacesVacantes[Ouest], VE = t.PlacesVacantes[Est], V = VW + VE;
  t.ProbaMonde.assign(size_t(E), 0.0f);
  const long double total = static_cast<long double>(Combinaisons(V, VW));
  for (int w = 0; w < E; ++w) {
    const int LW = NbBits(t.MainsMonde[Ouest][w]);
    if (VW - LW < 0 || n - LW > VE || V - n < VW - LW) {
      t.ProbaMonde[w] = -1.0f;
      continue;
    }
    t.ProbaMonde[w] = static_cast<float>(static_cast<long double>(Combinaisons(V - n, VW - LW)) / total);
  }
}

// A split survives only if it fits the parity, the length and point bounds, the vacant
// places and the cards known in each hand.
void ExclutLesPartagesImpossibles(TTableCouleur& t, const TLimite& l) {
  const int E = t.NbMondesEnumeres;
  t.MondeActif.assign(size_t(E), 1);
  for (int w = 0; w < E; ++w) {
    const uint16_t ouest = t.MainsMonde[Ouest][w], est = t.MainsMonde[Est][w];
    const int lo = NbBits(ouest), le = NbBits(est);
    bool exclu = t.ProbaMonde[w] == -1.0f;
    exclu = exclu || !PariteRespectee(l.Parite[Ouest], lo);
    exclu = exclu || !DansIntervalle(lo, l.LongueurMin[Ouest] - 1, l.LongueurMax[Ouest] + 1) ||
            !DansIntervalle(le, l.LongueurMin[Est] - 1, l.LongueurMax[Est] + 1);
    exclu = exclu || !DansIntervalle(PointsMasque(ouest), l.PointsMin[Ouest] - 1, l.PointsMax[Ouest] + 1) ||
            !DansIntervalle(PointsMasque(est), l.PointsMin[Est] - 1, l.PointsMax[Est] + 1);
    exclu = exclu || lo > t.PlacesVacantes[Ouest] || le > t.PlacesVacantes[Est];
    exclu = exclu || (t.MasqueConnu[Ouest] & ~ouest) || (t.MasqueConnu[Est] & ~est);
    if (exclu) t.MondeActif[w] = 0;
  }
}

// Splits with the same top cards, card for card, in both defenders' hands play alike:
// one class each, numbered in the order of their first split. Returns the classes.
int ClasseLesMondesEquivalents(TTableCouleur& t, const std::vector<CleMonde>& cle) {
  const int E = t.NbMondesEnumeres;
  t.ClasseMonde.assign(size_t(E), -1);
  int classe = 0;
  for (int j = 0; j < E; ++j) {
    if (!t.MondeActif[j] || t.ClasseMonde[j] != -1) continue;
    t.ClasseMonde[j] = classe;
    for (int p = j + 1; p < E; ++p)
      if (t.MondeActif[p] && t.ClasseMonde[p] == -1 && cle[p] == cle[j]) t.ClasseMonde[p] = classe;
    ++classe;
  }
  return classe;
}

// The first split of each class stands for it as retained world r (class r), with the
// summed probability of its class, normalised over the retained worlds.
void RetientUnMondeParClasse(TTableCouleur& t, int R) {
  const int E = t.NbMondesEnumeres;
  std::vector<int> representant(size_t(R), -1);
  std::vector<int> taille(size_t(R), 0);
  for (int w = 0; w < E; ++w) {
    const int c = t.ClasseMonde[w];
    if (c < 0) continue;
    if (representant[c] < 0) representant[c] = w;
    else t.MondeActif[w] = 0;
    ++taille[c];
  }
  t.NbMondes = R;
  t.Multiplicite.assign(size_t(E), 0);

  for (auto& h : t.MainsMondeRetenu) h.assign(size_t(R), 0);
  for (auto& h : t.CartesMondeRetenu)
    for (auto& k : h) k.clear();
  for (int h = 1; h <= 4; ++h)
    for (int k = 0; k <= t.NbLevees; ++k) t.CartesMondeRetenu[h][k].assign(size_t(R), 0);
  t.ProbaMondeRetenu.assign(size_t(R), 0.0f);
  for (int r = 0; r < R; ++r) {
    const int j = representant[r];
    t.Multiplicite[r] = static_cast<uint16_t>(taille[r]);
    for (int h = 1; h <= 4; ++h) {
      t.MainsMondeRetenu[h][r] = t.MainsMonde[h][j];
      for (int k = 1; k <= t.NbLevees; ++k) t.CartesMondeRetenu[h][k][r] = t.CartesMonde[h][k][j];
    }
  }
  std::vector<float> somme(size_t(R), 0.0f);
  for (int w = 0; w < E; ++w)
    if (t.ClasseMonde[w] >= 0) somme[t.ClasseMonde[w]] += t.ProbaMonde[w];
  float totalRetenu = 0.0f;
  for (int r = 0; r < R; ++r) totalRetenu += somme[r];
  for (int r = 0; r < R; ++r) t.ProbaMondeRetenu[r] = somme[r] / totalRetenu;
}

} // namespace

void FaitLesMondes(Analyse& a) {
  TTableCouleur& t = a.table;
  EnumereLesPartages(t);
  FusionneLesCartesQuiSeTouchent(t);
  const std::vector<CleMonde> cle = TrieLesMainsDuFlanc(t);
  ProbabilitesDesPlacesVacantes(t);
  ExclutLesPartagesImpossibles(t, a.limite);
  RetientUnMondeParClasse(t, ClasseLesMondesEquivalents(t, cle));
  a.SeuilLignes = 1000;
  a.PasReduction = 1;
}

} // namespace vortanel
