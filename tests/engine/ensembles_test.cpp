/*
 * Exercises the row sets that the search keeps per node, where each row holds one trick count per
 * world, packed into 32-bit words. The fixture converts between plain per-world counts and that
 * packing, so that each case can be written as small integer vectors and read back after a call.
 * Cases cover row comparison, the declarer merge (a union of rows no other row covers), the
 * defender merge (a product of world-by-world minimums with limited comparisons), both cut-off
 * tests, merges after a show-out, and reduction of an oversized set. `Prepare` must run before any
 * packing helper, because every helper reads the packing fields of `a.table`.
 */
#include "engine/ensembles.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <vector>

#include "core/saisie.hpp"
#include "engine/analyseur.hpp"
#include "worlds/masques.hpp"

namespace vortanel {
namespace {

using Levees = std::vector<int>; // tricks per world, -1: world not reached
using Ensemble = std::vector<Levees>;

constexpr int Injoignable = 1000; // an unreached world beats any trick count

// Maps a count to a rank for comparison: -1 becomes `Injoignable`, so an unreached world ranks
// above every real count; e.g. `Rang(-1)` is 1000 and `Rang(3)` is 3.
int Rang(int levees) { return levees < 0 ? Injoignable : levees; }

// a is at least as good as b in every world.
bool Couvre(const Levees& a, const Levees& b) {
  // Walks `a.size()` worlds, so `b` must be at least as long; equal rows cover each other, which
  // the expected results below rely on when they break ties.
  for (size_t r = 0; r < a.size(); ++r)
    if (Rang(a[r]) < Rang(b[r])) return false;
  return true;
}

// World by world the defenders keep the smaller count; an unreached world is neutral.
Levees Minimum(const Levees& a, const Levees& b) {
  // Builds the row the defenders leave when both alternatives are possible: e.g. world values (-1,
  // 2) give 2, (1, 3) give 1, and (-1, -1) stay -1.
  Levees m(a.size());
  for (size_t r = 0; r < a.size(); ++r) {
    const int v = std::min(Rang(a[r]), Rang(b[r]));
    // Only a world unreached on both sides keeps the 1000 rank, so only that case maps back to -1.
    m[r] = v == Injoignable ? -1 : v;
  }
  return m;
}

// Fixture whose `Analyse` and `Moteur` are rebuilt for each test; the helpers read `a.table`, so
// each test calls `Prepare` first and may call it again to change the packing.
class Ensembles : public ::testing::Test {
protected:
  Analyse a;
  // Declared after `a`, so `a` is already constructed when `m` is built from it.
  Moteur m{a};
  // Serves only as a non-null parent for nodes built by `Noeud`; `SentinelTakesNothing` clears
  // that pointer to get the other case.
  noeud sentinelle;

  // The packing of the worlds into words, as the search expects it.
  void Prepare(int mondes, int maxLevees) {
    // Only the world count and trick limit are set here; the word count, fields per word, field
    // width and field masks that the helpers read are expected from `EmballeLesChamps`.
    TTableCouleur& t = a.table;
    t.NbMondes = mondes;
    t.MaxLevees = maxLevees;
    EmballeLesChamps(t);
    // Equal chances by default; tests on the reduction or the bounded product overwrite these
    // after the call.
    t.ProbaMondeRetenu.assign(mondes, 1.0f / mondes);
  }

  int W() const { return a.table.NbMots; }

  // Packs one row: each world owns a field of `LargeurChamp` bits in word `r / MondesParMot`, and
  // a count of k is written as k low one-bits.
  std::vector<uint32_t> Ligne(const Levees& levees) const {
    const TTableCouleur& t = a.table;
    // All ones marks every world unreached; a skipped world keeps its field full, and unused
    // fields past the last world stay all ones.
    std::vector<uint32_t> l(t.NbMots, 0xFFFFFFFFu);
    for (int r = 0; r < t.NbMondes; ++r) {
      if (levees[r] < 0) continue;
      // For 10 worlds and at most 3 tricks the fields are 4 bits, 8 to a word: world 9 with 2
      // tricks clears field 1 of word 1 and writes 0b11 shifted by 4, i.e. 0x30.
      uint32_t& mot = l[r / t.MondesParMot];
      mot &= t.TrouChampMonde[r];
      mot |= ((1u << levees[r]) - 1) << ((r % t.MondesParMot) * t.LargeurChamp);
    }
    return l;
  }

  // Reverses `Ligne`: a full field reads as unreached, and any other field is read by counting its
  // bits, so a count that filled the whole field would read back as -1.
  Levees Valeurs(const uint32_t* ligne) const {
    const TTableCouleur& t = a.table;
    Levees v(t.NbMondes);
    const uint32_t plein = (1u << t.LargeurChamp) - 1;
    for (int r = 0; r < t.NbMondes; ++r) {
      const uint32_t champ = (ligne[r / t.MondesParMot] >> ((r % t.MondesParMot) * t.LargeurChamp)) & plein;
      v[r] = champ == plein ? -1 : std::popcount(champ);
    }
    return v;
  }

  // Concatenates the packed rows into one shared array of `e.size() * W()` words, the layout the
  // merge functions index by row.
  Rangees Rangs(const Ensemble& e) const {
    auto r = std::make_shared<std::vector<uint32_t>>();
    for (const Levees& l : e) {
      const auto mots = Ligne(l);
      r->insert(r->end(), mots.begin(), mots.end());
    }
    return r;
  }

  // The row count is stored beside the array, and readers use it rather than the array size.
  void Pose(noeud& n, const Ensemble& e) const {
    n.Lignes = Rangs(e);
    n.NbLignes = int(e.size());
  }

  // Reads back the first `nb` rows, each starting `W()` words after the previous one.
  Ensemble Contenu(const Rangees& r, int nb) const {
    Ensemble e;
    for (int i = 0; i < nb; ++i) e.push_back(Valeurs(r->data() + size_t(i) * W()));
    return e;
  }
  Ensemble Contenu(const noeud& n) const { return Contenu(n.Lignes, n.NbLignes); }

  // A node below the root with the root's reference sets, which never cut.
  void Noeud(noeud& P, const Ensemble& e) {
    P.Parent = &sentinelle;
    Pose(P, e);
    P.Alpha = std::make_shared<std::vector<uint32_t>>(W(), a.table.BitsDeGarde);
    P.Beta = std::make_shared<std::vector<uint32_t>>(W(), 0xFFFFFFFFu);
    P.NbAlpha = P.NbBeta = 1;
  }

  // Counts are uniform over 0..`MaxLevees`; the unreached draws may hit the same world twice, so a
  // row has at most `injoignables` unreached worlds.
  Ensemble Aleatoires(std::mt19937& g, int nb, int injoignables) const {
    std::uniform_int_distribution<int> levee(0, a.table.MaxLevees), monde(0, a.table.NbMondes - 1);
    Ensemble e;
    while (int(e.size()) < nb) {
      Levees l(a.table.NbMondes);
      for (int& v : l) v = levee(g);
      for (int k = 0; k < injoignables; ++k) l[monde(g)] = -1;
      e.push_back(l);
    }
    return e;
  }

  // Random rows none of which covers another, as most merged sets are.
  Ensemble Antichaine(std::mt19937& g, int nb, int injoignables) const {
    Ensemble e;
    while (int(e.size()) < nb) {
      const Levees l = Aleatoires(g, 1, injoignables)[0];
      if (std::none_of(e.begin(), e.end(), [&](const Levees& x) { return Couvre(x, l) || Couvre(l, x); }))
        e.push_back(l);
    }
    return e;
  }
};

// `CompareLignes` takes the older row first; the expected values show that covering by the older
// row drops the newer, covering by the newer (including equality) drops the older, and anything
// else drops neither.
TEST_F(Ensembles, RowComparison) {
  Prepare(10, 3); // two words: worlds 0..7, then 8 and 9
  struct Cas {
    const char* nom;
    Levees ancienne, nouvelle;
    Comparaison attendu;
  };
  const Cas cas[] = {
      {"older covers", {2, 2, 1, 0, 3, 3, 1, 1, 2, 2}, {2, 1, 1, 0, 3, 3, 1, 1, 2, 2}, Comparaison::RetireNouvelle},
      {"newer covers", {2, 1, 1, 0, 3, 3, 1, 1, 2, 2}, {2, 2, 1, 0, 3, 3, 1, 1, 2, 2}, Comparaison::RetireAncienne},
      {"equal rows drop the older",
       {2, 1, 1, 0, 3, 3, 1, 1, 2, 2},
       {2, 1, 1, 0, 3, 3, 1, 1, 2, 2},
       Comparaison::RetireAncienne},
      {"incomparable in one word", {2, 1, 1, 0, 3, 3, 1, 1, 2, 2}, {1, 2, 1, 0, 3, 3, 1, 1, 2, 2}, Comparaison::Aucune},
      {"older better in word 0, newer in word 1",
       {3, 1, 1, 0, 3, 3, 1, 1, 2, 2},
       {2, 1, 1, 0, 3, 3, 1, 1, 2, 3},
       Comparaison::Aucune},
      {"only the second word differs",
       {2, 1, 1, 0, 3, 3, 1, 1, 2, 3},
       {2, 1, 1, 0, 3, 3, 1, 1, 2, 0},
       Comparaison::RetireNouvelle},
      {"unreached world beats three tricks",
       {0, 0, 0, 0, 0, 0, 0, 0, 0, -1},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 3},
       Comparaison::RetireNouvelle},
      {"newer reaches fewer worlds",
       {1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
       {-1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
       Comparaison::RetireAncienne},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Each side's row is a temporary vector, alive until the full expression ends, so both data
    // pointers stay valid during the call.
    EXPECT_EQ(CompareLignes(Ligne(c.ancienne).data(), Ligne(c.nouvelle).data(), W()), c.attendu);
  }
}

// The word tests agree with a world-by-world comparison on every packing width.
TEST_F(Ensembles, RowComparisonMatchesWorldByWorld) {
  struct Cas {
    int mondes, maxLevees;
  };
  const Cas cas[] = {{1, 6}, {5, 1}, {10, 3}, {64, 4}, {37, 6}};
  std::mt19937 g(7);
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.mondes << " worlds, " << c.maxLevees << " tricks");
    Prepare(c.mondes, c.maxLevees);
    for (int essai = 0; essai < 500; ++essai) {
      // Near rows, so that covering is common.
      Levees x = Aleatoires(g, 1, c.mondes / 8)[0], y = x;
      std::uniform_int_distribution<int> monde(0, c.mondes - 1), levee(-1, c.maxLevees);
      // A changed world may become unreached (-1) or take any count, so pairs differing only by
      // reach are drawn too.
      for (int k = 0; k < 2; ++k) y[monde(g)] = levee(g);
      // Swapping on odd trials puts the perturbed row on either side of the comparison.
      if (essai % 2) std::swap(x, y);
      // Equal rows cover both ways; checking `Couvre(y, x)` first maps that case to
      // `RetireAncienne`, as in the fixed cases.
      const Comparaison attendu = !Couvre(y, x) && !Couvre(x, y) ? Comparaison::Aucune
                                  : Couvre(y, x)                 ? Comparaison::RetireAncienne
                                                                 : Comparaison::RetireNouvelle;
      ASSERT_EQ(CompareLignes(Ligne(x).data(), Ligne(y).data(), W()), attendu);
      // `Contient(y, x)` is checked against the same world-by-world covering, with the covering
      // row first.
      ASSERT_EQ(Contient(Ligne(y).data(), Ligne(x).data(), W()), Couvre(y, x));
    }
  }
}

// Walk-through of the first case: P's {2,1,0,0} equals C's first row and is dropped, P's {0,0,3,1}
// survives, and both C rows follow it in C's order.
TEST_F(Ensembles, DeclarerChoiceComparesLiveRows) {
  Prepare(4, 3);
  struct Cas {
    const char* nom;
    Ensemble p, c, attendu;
  };
  const Cas cas[] = {
      {"of two equal rows the newer stays, after P's survivors",
       {{2, 1, 0, 0}, {0, 0, 3, 1}},
       {{2, 1, 0, 0}, {1, 2, 0, 0}},
       {{0, 0, 3, 1}, {2, 1, 0, 0}, {1, 2, 0, 0}}},
      {"an alternative whose rows are all covered adds none",
       {{2, 1, 0, -1}, {0, 0, 3, 1}},
       {{0, 0, 2, 1}, {2, 0, 0, 3}, {1, 1, 0, 0}},
       {{2, 1, 0, -1}, {0, 0, 3, 1}}},
      // A product can leave a set in which one row covers another.
      {"a dropped row of P drops nothing more",
       {{1, 1, 0, 0}},
       {{2, 1, 0, 0}, {0, 1, 0, 0}},
       {{2, 1, 0, 0}, {0, 1, 0, 0}}},
      {"a dropped row of C is not compared again",
       {{2, 2, 0, 0}, {0, 1, 0, 0}},
       {{1, 1, 0, 0}},
       {{2, 2, 0, 0}, {0, 1, 0, 0}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    noeud P, C, premier;
    Noeud(P, c.p);
    // Pointing `Enfant` at another node makes C a later alternative, so the merge combines sets
    // instead of copying C.
    P.Enfant = &premier; // C is a later alternative
    Pose(C, c.c);
    FusionneDeclarant(m, P, C);
    EXPECT_EQ(Contenu(P), c.attendu);
    // Compares the shared pointers, not contents: after a declarer merge P's Alpha refers to C's
    // own row array.
    EXPECT_EQ(P.Alpha, C.Lignes);
    EXPECT_EQ(P.NbAlpha, int(c.c.size()));
    EXPECT_FALSE(C.Coupure);
  }
}

// Every row that no other row covers survives, P's first, and nothing else does.
TEST_F(Ensembles, DeclarerChoiceKeepsExactlyTheUndominatedRows) {
  Prepare(12, 3);
  std::mt19937 g(11);
  for (int essai = 0; essai < 40; ++essai) {
    SCOPED_TRACE(essai);
    const Ensemble ep = Antichaine(g, 6, 2), ec = Antichaine(g, 5, 2);
    noeud P, C, premier;
    Noeud(P, ep);
    P.Enfant = &premier;
    Pose(C, ec);
    FusionneDeclarant(m, P, C);
    Ensemble attendu;
    // A P row is dropped by any C row that covers it, equal ones included.
    for (const Levees& p : ep)
      if (std::none_of(ec.begin(), ec.end(), [&](const Levees& c) { return Couvre(c, p); })) attendu.push_back(p);
    // A C row is dropped only when a P row strictly covers it; an equal P row was already dropped
    // by this C row.
    for (const Levees& c : ec)
      if (std::none_of(ep.begin(), ep.end(), [&](const Levees& p) { return Couvre(p, c) && p != c; }))
        attendu.push_back(c);
    ASSERT_EQ(Contenu(P), attendu);
  }
}

// When C is P's first child, P takes C's rows whatever P held, here a single unreached row, and
// the reference set of the side to move takes C's array.
TEST_F(Ensembles, FirstAlternativeIsCopied) {
  Prepare(4, 3);
  struct Cas {
    const char* nom;
    bool declarant;
  };
  const Cas cas[] = {{"declarer", true}, {"defender", false}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    noeud P, C;
    Noeud(P, {{-1, -1, -1, -1}});
    P.Enfant = &C;
    Pose(C, {{2, 1, 0, 0}, {1, 2, 0, 0}});
    c.declarant ? FusionneDeclarant(m, P, C) : FusionneFlanc(m, P, C);
    EXPECT_EQ(Contenu(P), Contenu(C));
    EXPECT_EQ(c.declarant ? P.Alpha : P.Beta, C.Lignes);
    EXPECT_EQ(c.declarant ? P.NbAlpha : P.NbBeta, 2);
  }
}

// A C row unreached everywhere leaves each product item equal to its P row; with two such rows
// each item appears twice, and the expected result shows only one copy of each survives, in P's
// order.
TEST_F(Ensembles, DefenderCardImpossibleEverywhereLeavesTheRows) {
  Prepare(10, 3);
  struct Cas {
    const char* nom;
    int lignesC;
  };
  const Cas cas[] = {{"one row", 1}, {"two rows", 2}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    const Ensemble avant = {
        {2, 1, 0, 0, 3, 1, 1, 0, 2, -1}, {0, 2, 0, 0, 3, 1, 1, 0, 2, -1}, {0, 0, 3, 0, 0, 1, 1, 0, 2, 1}};
    noeud P, C, premier;
    Noeud(P, avant);
    P.Enfant = &premier;
    Pose(C, Ensemble(c.lignesC, Levees(10, -1)));
    FusionneFlanc(m, P, C);
    EXPECT_EQ(Contenu(P), avant);
    EXPECT_EQ(P.Beta, C.Lignes);
    EXPECT_FALSE(C.Coupure);
  }
}

// Items come in P-row-major order, so the first case expects P0×C0, P0×C1, P1×C0, P1×C1.
TEST_F(Ensembles, ProductOrderAndLimitedDominance) {
  Prepare(4, 3);
  struct Cas {
    const char* nom;
    Ensemble p, c, attendu;
  };
  const Cas cas[] = {
      {"all items kept, in item order",
       {{2, 0, -1, -1}, {0, 2, -1, -1}},
       {{-1, -1, 1, 0}, {-1, -1, 0, 1}},
       {{2, 0, 1, 0}, {2, 0, 0, 1}, {0, 2, 1, 0}, {0, 2, 0, 1}}},
      // (1,0) and (0,1) fall to (0,0); (1,1) meets only those two, so (0,0) never
      // sees it although it covers it.
      {"item covered only by one sharing neither row is kept",
       {{3, 3, 1, 0}, {0, -1, 0, 0}},
       {{1, 3, 1, 2}, {0, 2, 2, 2}},
       {{1, 3, 1, 0}, {0, 2, 0, 0}}},
      {"a newer item that covers drops the older", {{0, 3, 3, 3}}, {{3, 1, 3, 3}, {0, 2, 3, 3}}, {{0, 2, 3, 3}}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    noeud P, C, premier;
    Noeud(P, c.p);
    P.Enfant = &premier;
    Pose(C, c.c);
    FusionneFlanc(m, P, C);
    EXPECT_EQ(Contenu(P), c.attendu);
  }
}

// Whatever the limited comparisons drop is covered by a row that stays, and the rows
// that stay are items in item order.
TEST_F(Ensembles, ProductCoversEveryItem) {
  Prepare(20, 4);
  std::mt19937 g(5);
  for (int essai = 0; essai < 30; ++essai) {
    SCOPED_TRACE(essai);
    const Ensemble ep = Antichaine(g, 7, 6), ec = Antichaine(g, 6, 6);
    noeud P, C, premier;
    Noeud(P, ep);
    P.Enfant = &premier;
    Pose(C, ec);
    FusionneFlanc(m, P, C);
    const Ensemble resultat = Contenu(P);
    Ensemble items;
    // Items are built in the same P-major order the merge uses, which the subsequence check below
    // depends on.
    for (const Levees& p : ep)
      for (const Levees& c : ec) items.push_back(Minimum(p, c));
    for (const Levees& x : items)
      ASSERT_TRUE(std::any_of(resultat.begin(), resultat.end(), [&](const Levees& r) { return Couvre(r, x); }));
    // `k` advances monotonically over `items`, so each result row must match an item later than
    // the previous match; the failure index catches a row missing from that order.
    size_t k = 0;
    for (const Levees& r : resultat) {
      while (k < items.size() && items[k] != r) ++k;
      ASSERT_LT(k++, items.size());
    }
  }
}

// The comparisons of the product, world by world, on rows kept as trick counts.
Ensemble ProduitPasAPas(const Ensemble& ep, const Ensemble& ec) {
  const size_t nC = ec.size();
  Ensemble items;
  std::vector<bool> vivant;
  // Returns whether item k survives comparison with the earlier item j; as a side effect, a k that
  // covers j marks j dead.
  auto compare = [&](size_t j, size_t k) { // false: the newer item k is dropped
    // A dead earlier item no longer takes part, so a row it covered can survive.
    if (!vivant[j]) return true;
    // Only strict covering drops the newer item; for equal items the next line drops the older one
    // instead.
    if (Couvre(items[j], items[k]) && items[j] != items[k]) return false;
    if (Couvre(items[k], items[j])) vivant[j] = false;
    return true;
  };
  for (size_t p = 0; p < ep.size(); ++p)
    for (size_t i = 0; i < nC; ++i) {
      const size_t k = items.size();
      items.push_back(Minimum(ep[p], ec[i]));
      vivant.push_back(true);
      bool garde = true;
      // Same-P-row comparisons run first, then same-C-row ones; each loop stops as soon as k is
      // dropped, so later items are spared comparison with a dead k.
      for (size_t l = 0; l < i && garde; ++l) garde = compare(p * nC + l, k);
      for (size_t q = 0; q < p && garde; ++q) garde = compare(q * nC + i, k);
      vivant[k] = garde;
    }
  Ensemble restent;
  for (size_t k = 0; k < items.size(); ++k)
    if (vivant[k]) restent.push_back(items[k]);
  return restent;
}

// Large products screen the pairs before comparing them: same rows as the plain rule.
TEST_F(Ensembles, LargeProductMatchesThePlainRule) {
  struct Cas {
    int mondes, maxLevees, lignesP, lignesC, ecart;
  };
  const Cas cas[] = {
      {64, 4, 70, 70, 1},                                        // rows near one profile: many covers
      {64, 4, 65, 64, 4},                                        // rows drawn freely: most pairs incomparable
      {10, 3, 80, 60, 1}, {3, 2, 90, 50, 2},   {16, 3, 8, 8, 1}, // the smallest product screened
      {16, 3, 9, 7, 1},                                          // one item fewer: the plain rule
      {40, 4, 13, 11, 2},                                        // lists ending in part of a group
      {96, 4, 40, 36, 1}, {120, 4, 36, 40, 1},                   // rows of 16 words, of 20
  };
  std::mt19937 g(21);
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.mondes << " worlds, " << c.lignesP << " x " << c.lignesC);
    Prepare(c.mondes, c.maxLevees);
    // Draws rows within `ecart` of one random profile, clamped to 0..`maxLevees`, with one random
    // world unreached per row; e.g. ecart 1 and profile 2 give counts 1, 2 or 3.
    auto autour = [&](int nb) {
      std::uniform_int_distribution<int> levee(0, c.maxLevees), ecart(-c.ecart, c.ecart), monde(0, c.mondes - 1);
      Levees profil(c.mondes);
      for (int& v : profil) v = levee(g);
      Ensemble e;
      for (int s = 0; s < nb; ++s) {
        Levees l(c.mondes);
        for (int r = 0; r < c.mondes; ++r) l[r] = std::clamp(profil[r] + ecart(g), 0, c.maxLevees);
        l[monde(g)] = -1;
        e.push_back(l);
      }
      return e;
    };
    for (int essai = 0; essai < 3; ++essai) {
      const Ensemble ep = autour(c.lignesP), ec = autour(c.lignesC);
      // The threshold equals the full item count, so no reduction alters the product and the
      // comparison with the plain rule stays exact.
      a.SeuilLignes = c.lignesP * c.lignesC; // no reduction here
      for (const bool compact : {true, false})
        for (const bool larges : {false, true}) {
          // Wide-vector runs are skipped where the processor lacks them, so the narrow path is
          // checked everywhere.
          if (larges && !VecteursLargesDisponibles()) continue;
          SCOPED_TRACE(testing::Message()
                       << (compact ? "compact" : "every item's row written") << (larges ? ", 512-bit vectors" : ""));
          m.ProduitCompact = compact;
          m.VecteursLarges = larges;
          noeud P, C, premier;
          Noeud(P, ep);
          P.Enfant = &premier;
          Pose(C, ec);
          FusionneFlanc(m, P, C);
          ASSERT_EQ(Contenu(P), ProduitPasAPas(ep, ec));
        }
    }
  }
}

// A product that the cut takes down meets only the items the cut may choose, once a
// first product of the best-bounded items shows its thresholds: the same rows in the same
// order as the whole product, and the whole product where the bounds cannot serve.
TEST_F(Ensembles, BoundedProductChoosesTheSameRows) {
  struct Cas {
    const char* nom;
    int mondes, maxLevees, lignesP, lignesC, seuil;
    bool memesMondes; // each side's rows reach the same worlds
    bool elague;      // the bounds serve
  };
  const Cas cas[] = {
      {"one trick at most", 64, 1, 260, 260, 100, true, true},
      {"two tricks at most: the cut's picks by count matter", 30, 2, 300, 250, 60, true, true},
      {"rows of 20 words, a part row of 16", 200, 2, 280, 240, 200, true, true},
      {"four tricks: the bounds of the counts hold every item", 64, 4, 260, 260, 100, true, false},
      {"rows reaching different worlds", 64, 4, 260, 260, 100, false, false},
      {"a cut to 2,000 rows: a second, larger first product", 64, 2, 260, 260, 2000, true, true},
  };
  std::mt19937 g(1213);
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    Prepare(c.mondes, c.maxLevees);
    // Random chances, so that the cut's sums are not all equal.
    std::uniform_real_distribution<float> chance(0.5f, 1.5f);
    // Each world's chance falls between 0.5 and 1.5 times the uniform share, so no two sums are
    // forced equal.
    for (float& p : a.table.ProbaMondeRetenu) p = chance(g) / float(c.mondes);
    // P's rows do not reach worlds 0 .. 9 and C's 10 .. 19; where both reach, P's make
    // fewer tricks than C's, as they often do in a search, so that the bounds are close.
    // Drawn freely otherwise: nearly every item survives and the cut takes them down.
    auto rangees = [&](int nb, bool deP) {
      // With at most 1 trick, `moitie` is 0, so P's shared worlds are always 0 and C's are 0 or 1;
      // with 2 tricks P draws 0..1 and C 1..2.
      const int moitie = c.maxLevees / 2;
      std::uniform_int_distribution<int> bas(0, moitie), haut(moitie, c.maxLevees), libre(0, c.maxLevees),
          monde(0, c.mondes - 1);
      Ensemble e;
      for (int s = 0; s < nb; ++s) {
        Levees l(c.mondes);
        for (int r = 0; r < c.mondes; ++r) {
          // Worlds 10..19 are free for P and worlds 0..9 for C; the next step makes those ranges
          // the only ones each side reaches among the first twenty.
          const bool seul = deP ? r >= 10 && r < 20 : r < 10;
          l[r] = seul ? libre(g) : deP ? bas(g) : haut(g);
        }
        // With `memesMondes` every row on a side reaches the same worlds; otherwise one random
        // world per row is unreached and the reach differs from row to row.
        if (c.memesMondes)
          for (int r = deP ? 0 : 10; r < (deP ? 10 : 20); ++r) l[r] = -1;
        else l[monde(g)] = -1;
        e.push_back(l);
      }
      return e;
    };
    const Ensemble ep = rangees(c.lignesP, true), ec = rangees(c.lignesC, false);
    a.SeuilLignes = c.seuil;
    for (const bool larges : {false, true}) {
      if (larges && !VecteursLargesDisponibles()) continue;
      SCOPED_TRACE(larges ? "512-bit vectors" : "narrow vectors");
      m.VecteursLarges = larges;
      Ensemble attendu;
      // `false` must come first: that run fills `attendu`, which the pruned run is compared
      // against.
      for (const bool elague : {false, true}) {
        m.ProduitElague = elague;
        m.ProduitsElagues = 0;
        noeud P, C, premier;
        Noeud(P, ep);
        P.Enfant = &premier;
        Pose(C, ec);
        FusionneFlanc(m, P, C);
        if (!elague) {
          attendu = Contenu(P);
          continue;
        }
        // The counter is reset before each merge, so this checks that exactly one pruned product
        // ran, or none where the bounds cannot serve.
        EXPECT_EQ(m.ProduitsElagues, c.elague ? 1 : 0);
        ASSERT_EQ(Contenu(P), attendu);
      }
    }
  }
}

// West has one discard here; the expected rows show that the merged result keeps only P's reached
// worlds plus C's first reached world, taking the larger count where both reach it.
TEST_F(Ensembles, ShownOutDeclarerTakesTheFirstReachedWorld) {
  Prepare(10, 3);
  struct Cas {
    const char* nom;
    Levees p, c, attendu;
    bool premiere;
  };
  const Cas cas[] = {
      {"unreached in P: C's count",
       {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
       {-1, 2, 1, 3, 0, 0, 0, 0, 0, 0},
       {-1, 2, -1, -1, -1, -1, -1, -1, -1, -1},
       true},
      {"the larger count",
       {-1, 1, -1, -1, -1, -1, -1, -1, -1, -1},
       {-1, 3, 1, 3, 0, 0, 0, 0, 0, 0},
       {-1, 3, -1, -1, -1, -1, -1, -1, -1, -1},
       false},
      {"P's count already larger",
       {-1, 3, -1, -1, -1, -1, -1, -1, -1, -1},
       {-1, 1, 1, 3, 0, 0, 0, 0, 0, 0},
       {-1, 3, -1, -1, -1, -1, -1, -1, -1, -1},
       false},
      {"first reached world in the second word",
       {-1, -1, -1, -1, -1, -1, -1, -1, -1, 0},
       {-1, -1, -1, -1, -1, -1, -1, -1, -1, 2},
       {-1, -1, -1, -1, -1, -1, -1, -1, -1, 2},
       false},
      {"C reaches no world: P unchanged",
       {-1, -1, 2, -1, -1, -1, -1, -1, -1, -1},
       {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
       {-1, -1, 2, -1, -1, -1, -1, -1, -1, -1},
       false},
      {"C reaches no world: P's first and last worlds stay reached",
       {1, -1, -1, -1, -1, -1, -1, -1, -1, 0},
       {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1},
       {1, -1, -1, -1, -1, -1, -1, -1, -1, 0},
       false},
  };
  m.Defausses[Ouest] = 1;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    noeud P, C, premier;
    Noeud(P, {c.p});
    // Two unreached rows in Beta; after the merge Beta must hold one row.
    P.Beta = Rangs({Levees(10, -1), Levees(10, -1)});
    P.NbBeta = 2;
    // `premiere` makes C the first child, and the first case expects C's count where P reached
    // nothing.
    P.Enfant = c.premiere ? &C : &premier;
    // C's second row reaches every world with no tricks; none of the expected rows show it, so
    // only C's first row is read for the count.
    Pose(C, {c.c, Levees(10, 0)});
    FusionneDeclarant(m, P, C);
    // Always a single row, even though C holds two.
    EXPECT_EQ(Contenu(P), Ensemble{c.attendu});
    EXPECT_EQ(P.NbBeta, 1);
    EXPECT_EQ(P.Alpha, C.Lignes);
    EXPECT_EQ(P.NbAlpha, 2);
  }
}

// West has four vacant places, so East always holds two of the six missing cards; East
// may still show out at once, and every line after that reaches no world. Declarer's
// choices there add nothing. Four tricks need the 3-3 split:
// C(6,3) x 4.3.2 x 13.12.11 / (17.16.15.14.13.12).
TEST(EnsemblesAnalyse, LineReachingNoWorldAfterAShowOutAddsNothing) {
  TDemande d;
  d.north = "AKQ2";
  d.south = "543";
  d.westOther = 9;
  Analyse a;
  TTapis tapis;
  Dispose(d, tapis, a);
  ASSERT_EQ(AnalyseCommande(a, tapis), IssueAnalyse::Analysee);
  const TTableCouleur& t = a.table;
  double quatre = 0.0, esperance = 0.0;
  for (int s = 1; s <= t.NbStrategies; ++s) {
    const int g = 4 - t.LeveesEnPlus;
    // Indices outside 1..`MaxLevees` are skipped; if none is in range, `quatre` stays 0 and the
    // check fails.
    if (g >= 1 && g <= t.MaxLevees) quatre = std::max(quatre, t.Probas.ProbaAuMoins[size_t(g)][size_t(s)]);
    esperance = std::max(esperance, t.Probas.Esperance[size_t(s)] + t.LeveesEnPlus);
  }
  // The expected value written as in the comment above: 20 = C(6,3), 24 = 4·3·2, 1716 = 13·12·11;
  // three tricks are expected for certain plus a fourth on the 3-3 split.
  const double troisTrois = 20.0 * 24 * 1716 / (17.0 * 16 * 15 * 14 * 13 * 12);
  EXPECT_NEAR(quatre, troisTrois, 1e-5);
  EXPECT_NEAR(esperance, 3.0 + troisTrois, 1e-5);
}

// East has one discard; a node with a card, or the discard as first child, meets only P's first
// row and leaves one Alpha row, while a discard after other cards is merged as a full product and
// keeps both Alpha rows.
TEST_F(Ensembles, ShownOutDefendersTakeTheSmallerCount) {
  Prepare(10, 3);
  struct Cas {
    const char* nom;
    int carte;
    bool premiere;
    bool produit; // the discard after other cards is combined as a product
  };
  const Cas cas[] = {
      {"a card", 5, false, false},
      {"the discard first", PasDeCarte, true, false},
      {"the discard after other cards", PasDeCarte, false, true},
  };
  const Ensemble ep = {{3, 1, -1, 2, 0, 3, 3, -1, 2, 1}, {1, 3, -1, 2, 0, 3, 3, -1, 2, 1}};
  const Ensemble ec = {{-1, 2, 2, 3, 1, 0, 3, -1, 1, -1}, {-1, 2, 2, 3, 1, 0, 2, -1, 2, -1}};
  m.Defausses[Est] = 1;
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    noeud P, C, premier;
    Noeud(P, ep);
    P.Alpha = Rangs({Levees(10, -1), Levees(10, -1)});
    P.NbAlpha = 2;
    P.Enfant = c.premiere ? &C : &premier;
    Pose(C, ec);
    // `PasDeCarte` marks the discard; 5 is just some other card.
    C.CarteNoeud = int8_t(c.carte);
    FusionneFlanc(m, P, C);
    EXPECT_EQ(P.Beta, C.Lignes);
    if (c.produit) {
      Ensemble items;
      for (const Levees& p : ep)
        for (const Levees& x : ec) items.push_back(Minimum(p, x));
      EXPECT_EQ(Contenu(P), items); // here the four items are incomparable
      EXPECT_EQ(P.NbAlpha, 2);
    } else {
      // Only the first row changes, to its world-by-world minimum with C's first row; P's second
      // row is left as it was.
      Ensemble attendu = ep;
      attendu[0] = Minimum(ep[0], ec[0]);
      EXPECT_EQ(Contenu(P), attendu);
      EXPECT_EQ(P.NbAlpha, 1);
    }
  }
}

// A row array shared with a reference set or a stored position keeps its contents.
TEST_F(Ensembles, SharedRowsAreNeverWritten) {
  Prepare(4, 3);
  struct Cas {
    const char* nom;
    bool declarant;
    int defausses;
  };
  const Cas cas[] = {{"declarer", true, 0},
                     {"declarer, shown out", true, 1},
                     {"defenders", false, 0},
                     {"defenders, shown out", false, 1}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Cases with one West discard send the declarer merge through its show-out path, which must
    // also leave the shared array alone.
    m.Defausses[Ouest] = c.defausses;
    noeud P, C, premier;
    const Ensemble avant = {{-1, 1, 0, 2}};
    Noeud(P, avant);
    P.Enfant = &premier;
    const Rangees ailleurs = P.Lignes;
    Pose(C, {{3, 0, 1, 0}, {0, 3, 1, 0}});
    c.declarant ? FusionneDeclarant(m, P, C) : FusionneFlanc(m, P, C);
    EXPECT_NE(Contenu(P), avant);
    EXPECT_EQ(Contenu(ailleurs, 1), avant);
  }
}

// `CoupureDeclarant` is expected true only when a C row betters a Beta row in some world, is no
// worse in any other, and reaches exactly the same worlds.
TEST_F(Ensembles, DeclarerCutOffTest) {
  Prepare(10, 3);
  struct Cas {
    const char* nom;
    Ensemble beta, c;
    bool attendu;
  };
  const Levees un(10, 1);
  const Cas cas[] = {
      {"better somewhere, as good elsewhere", {un}, {{1, 1, 1, 1, 1, 1, 1, 1, 1, 2}}, true},
      {"the second row is better", {un}, {{0, 3, 3, 3, 3, 3, 3, 3, 3, 3}, {2, 1, 1, 1, 1, 1, 1, 1, 1, 1}}, true},
      {"the second reference row", {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2}, un}, {{1, 1, 3, 1, 1, 1, 1, 1, 1, 1}}, true},
      {"equal rows", {un}, {un}, false},
      {"incomparable", {un}, {{2, 0, 1, 1, 1, 1, 1, 1, 1, 1}}, false},
      {"worse", {un}, {{1, 1, 1, 1, 1, 1, 1, 1, 0, 1}}, false},
      {"other worlds reached", {{1, 1, 1, 1, 1, 1, 1, 1, 1, -1}}, {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2}}, false},
      {"a reach mismatch stops the test",
       {{1, 1, 1, 1, 1, 1, 1, 1, 1, -1}, un},
       {{2, 2, 2, 2, 2, 2, 2, 2, 2, 2}},
       false},
      {"the root's reference set", {Levees(10, -1)}, {{3, 3, 3, 3, 3, 3, 3, 3, 3, 3}}, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    noeud P, C;
    P.Beta = Rangs(c.beta);
    P.NbBeta = int(c.beta.size());
    Pose(C, c.c);
    EXPECT_EQ(CoupureDeclarant(m, P, C), c.attendu);
  }
}

// `CoupureFlanc` is expected true only when every C row is covered by every Alpha row, strictly
// somewhere, with the same worlds reached on both sides.
TEST_F(Ensembles, DefenderCutOffTest) {
  Prepare(10, 3);
  struct Cas {
    const char* nom;
    Ensemble alpha, c;
    bool attendu;
  };
  const Levees deux(10, 2);
  const Cas cas[] = {
      {"worse in one world", {deux}, {{2, 2, 2, 2, 2, 2, 2, 2, 1, 2}}, true},
      {"every row worse than every reference row",
       {deux, {3, 3, 3, 3, 3, 3, 3, 3, 3, 0}},
       {{0, 2, 2, 2, 2, 2, 2, 2, 2, 0}, {2, 2, 2, 2, 2, 2, 2, 2, 2, 0}},
       true},
      {"equal rows", {deux}, {deux}, false},
      {"one row not covered", {deux}, {{2, 2, 2, 2, 2, 2, 2, 2, 1, 2}, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}}, false},
      {"not covered by the second reference row",
       {deux, {3, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
       {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
       false},
      {"a world reached only after the card",
       {{2, 2, 2, 2, 2, 2, 2, 2, 2, -1}},
       {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},
       false},
      {"a world no longer reached", {deux}, {{1, 1, 1, 1, 1, 1, 1, 1, 1, -1}}, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    noeud P, C;
    P.Alpha = Rangs(c.alpha);
    P.NbAlpha = int(c.alpha.size());
    Pose(C, c.c);
    EXPECT_EQ(CoupureFlanc(m, P, C), c.attendu);
  }
  // The final check uses a reference row of `BitsDeGarde` words, as built by `Noeud`, and C's
  // all-zero row must not cut against it.
  SCOPED_TRACE("the root's reference set");
  noeud P, C;
  P.Alpha = std::make_shared<std::vector<uint32_t>>(W(), a.table.BitsDeGarde);
  P.NbAlpha = 1;
  Pose(C, {Levees(10, 0)});
  EXPECT_FALSE(CoupureFlanc(m, P, C));
}

// Unconstrained, a cut keeps only C's rows and marks C as cut; with `limite.Contraintes` set,
// neither happens and the ordinary merge runs.
TEST_F(Ensembles, MergesCutOffUnlessConstrained) {
  Prepare(4, 3);
  struct Cas {
    const char* nom;
    bool declarant, contraintes;
  };
  const Cas cas[] = {{"declarer", true, false},
                     {"declarer, constrained", true, true},
                     {"defenders", false, false},
                     {"defenders, constrained", false, true}};
  const Ensemble ep = {{3, 0, 0, 0}, {0, 0, 3, 0}};
  const Ensemble ec = {{1, 1, 1, 2}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    a.limite.Contraintes = c.contraintes;
    noeud P, C, premier;
    Noeud(P, ep);
    P.Enfant = &premier;
    // A reference row that C betters (declarer) or that covers C (defenders).
    if (c.declarant) P.Beta = Rangs({{1, 1, 1, 1}});
    else P.Alpha = Rangs({{2, 2, 2, 2}});
    Pose(C, ec);
    c.declarant ? FusionneDeclarant(m, P, C) : FusionneFlanc(m, P, C);
    EXPECT_EQ(C.Coupure, !c.contraintes);
    Ensemble attendu = ec;
    if (c.contraintes) {
      // The declarer union keeps all three rows, since {1,1,1,2} neither covers nor is covered by
      // {3,0,0,0} or {0,0,3,0}; the defenders get the two minimums {1,0,0,0} and {0,0,1,0}.
      if (c.declarant) attendu = {ep[0], ep[1], ec[0]};
      else attendu = {Minimum(ep[0], ec[0]), Minimum(ep[1], ec[0])};
    }
    EXPECT_EQ(Contenu(P), attendu);
  }
}

// With no parent, the merge leaves P's rows and its Beta pointer exactly as they were.
TEST_F(Ensembles, SentinelTakesNothing) {
  Prepare(4, 3);
  noeud P, C, premier;
  Noeud(P, {{1, 1, 1, 1}});
  P.Parent = nullptr;
  P.Enfant = &premier;
  const Rangees beta = P.Beta;
  Pose(C, {{0, 0, 0, 0}});
  FusionneFlanc(m, P, C);
  EXPECT_EQ(Contenu(P), (Ensemble{{1, 1, 1, 1}}));
  EXPECT_EQ(P.Beta, beta);
}

// Rows of equal total in which no row covers another: `nb` of them over `mondes`
// worlds starting at `debut`, the other worlds unreached.
Ensemble SommeConstante(int nb, int total, int debut, int mondes, int tous) {
  Ensemble e;
  Levees l(mondes, 0);
  for (;;) {
    int somme = 0;
    for (int v : l) somme += v;
    if (somme == total) {
      Levees ligne(tous, -1);
      // Values go into worlds `debut` .. `debut + mondes - 1` of a row of `tous` worlds; the rest
      // stay unreached.
      std::copy(l.begin(), l.end(), ligne.begin() + debut);
      e.push_back(ligne);
      if (int(e.size()) == nb) return e;
    }
    int i = 0;
    while (i < mondes && ++l[i] > 4) l[i++] = 0;
    // Every digit carried means every combination was seen, so fewer than `nb` rows may come back.
    if (i == mondes) return e;
  }
}

TEST_F(Ensembles, MergeOverTheLimitKeepsExactlyTheLimit) {
  Prepare(8, 4);
  struct Cas {
    const char* nom;
    bool declarant;
    Ensemble p, c;
  };
  // Rows of 8 worlds, values 0..4, total 16; the assertion confirms the enumeration yields at
  // least 1001 of them before the rows are split.
  const Ensemble antichaine = SommeConstante(1001, 16, 0, 8, 8);
  ASSERT_EQ(antichaine.size(), 1001u);
  const Cas cas[] = {
      {"declarer: 600 and 401 rows", true, Ensemble(antichaine.begin(), antichaine.begin() + 600),
       Ensemble(antichaine.begin() + 600, antichaine.end())},
      {"defenders: 77 by 13 rows", false, SommeConstante(77, 8, 0, 4, 8), SommeConstante(13, 8, 4, 4, 8)},
      {"defenders: 85 by 13 rows", false, SommeConstante(85, 8, 0, 4, 8), SommeConstante(13, 8, 4, 4, 8)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    a.NbReductions = 0;
    noeud P, C, premier;
    Noeud(P, c.p);
    P.Enfant = &premier;
    Pose(C, c.c);
    c.declarant ? FusionneDeclarant(m, P, C) : FusionneFlanc(m, P, C);
    EXPECT_EQ(P.NbLignes, 1000);
    EXPECT_EQ(P.Lignes->size(), size_t(1000) * W());
    EXPECT_EQ(a.NbReductions, 1);
    Ensemble possibles;
    // Every kept row must come from the unreduced merge: the union of both sides for declarer, the
    // product items for defenders.
    if (c.declarant) {
      possibles = c.p;
      possibles.insert(possibles.end(), c.c.begin(), c.c.end());
    } else {
      // P rows reach worlds 0..3 and C rows worlds 4..7, so each minimum joins the two rows; e.g.
      // 77 × 13 = 1001 distinct items, each with total 16.
      for (const Levees& p : c.p)
        for (const Levees& x : c.c) possibles.push_back(Minimum(p, x));
    }
    for (const Levees& r : Contenu(P)) ASSERT_NE(std::find(possibles.begin(), possibles.end(), r), possibles.end());
  }
}

// Preset to 3 so the check that follows can see the reduction raise the counter by exactly one.
TEST_F(Ensembles, ReductionChoosesLikelyCountsThenExpectedTricks) {
  Prepare(3, 2);
  a.table.ProbaMondeRetenu = {0.5f, 0.25f, 0.25f};
  // exact[2]: rows 1 and 2 0.5, rows 3 and 6 0.75, row 4 0.5; exact[1]: row 0 1.0.
  // Expected tricks: rows 3, 4, 6 1.5; rows 0, 1, 2 1.0; row 5 0.25.
  const Ensemble lignes = {{1, 1, 1}, {2, 0, 0}, {0, 2, 2}, {2, 2, 0}, {1, 2, 2}, {0, 0, 1}, {2, 2, 0}};
  struct Cas {
    int limite, pas;
    std::vector<int> choisies;
  };
  const Cas cas[] = {
      {2, 1, {3, 0}},                             // one row per trick count
      {4, 1, {3, 6, 0, 3}},                       // a row chosen twice
      {4, 2, {6, 0, 3, 4}},                       // the step skips rows 1, 3, 5
      {11, 1, {3, 6, 0, 3, 4, 6, 0, 1, 2, 5, 0}}, // scores used up: row 0 again
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << "limit " << c.limite << ", step " << c.pas);
    a.PasReduction = c.pas;
    a.NbReductions = 3;
    noeud P;
    // Worked check of the comment above: row 3 {2,2,0} makes 2 tricks in worlds 0 and 1, for 0.5 +
    // 0.25 = 0.75, and expects 2·0.5 + 2·0.25 = 1.5 tricks.
    Pose(P, lignes);
    ReduitStrategies(m, P, c.limite);
    Ensemble attendu;
    for (int s : c.choisies) attendu.push_back(lignes[s]);
    EXPECT_EQ(Contenu(P), attendu);
    EXPECT_EQ(a.NbReductions, 4);
  }
}

// The fill-up by expected tricks, done the slow way: pick the best, zero it, again.
std::vector<int> RemplissageDirect(std::vector<float> score, int nb) {
  std::vector<int> choix;
  for (int k = 0; k < nb; ++k) {
    int meilleure = 0;
    float max = -1.0f;
    for (size_t s = 0; s < score.size(); ++s)
      if (score[s] > max) {
        max = score[s];
        meilleure = int(s);
      }
    choix.push_back(meilleure);
    // Zeroing rather than removing lets a picked row be chosen again once all scores are used up.
    score[meilleure] = 0.0f;
  }
  return choix;
}

// Expects the reduced set to be the first rows reaching the best chance of one trick, at most
// `limite / 3` of them, followed by `RemplissageDirect` picks over the same scores, where rows
// already chosen can appear again.
TEST_F(Ensembles, ReductionFillUpMatchesRepeatedMaximum) {
  Prepare(16, 3);
  struct Cas {
    int lignes, limite;
  };
  const Cas cas[] = {{1500, 1000}, {300, 1000}, {50, 20}};
  std::mt19937 g(3);
  std::uniform_real_distribution<float> tirage(0.0f, 1.0f);
  for (auto& p : a.table.ProbaMondeRetenu) p = tirage(g) / 16;
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.lignes << " rows, limit " << c.limite);
    // Few distinct rows, so that equal scores are common; MaxLevees 3 and a count
    // never above 1 leaves step 2 to rows of one trick only.
    Ensemble lignes = Aleatoires(g, c.lignes, 10);
    // Unreached worlds stay -1, since `min(-1, 1)` is -1.
    for (auto& l : lignes)
      for (int& v : l) v = std::min(v, 1);
    std::vector<float> score(c.lignes, 0.0f);
    std::vector<float> exact(c.lignes, 0.0f);
    float meilleur = 0.0f;
    for (int s = 0; s < c.lignes; ++s)
      for (int w = 0; w < 16; ++w)
        if (lignes[s][w] == 1) {
          score[s] += a.table.ProbaMondeRetenu[w];
          exact[s] += a.table.ProbaMondeRetenu[w];
          meilleur = std::max(meilleur, exact[s]);
        }
    std::vector<int> premiers;
    // Rows are scanned in index order, so ties among the best rows are kept by lowest index.
    for (int s = 0; s < c.lignes && int(premiers.size()) < c.limite / 3; ++s)
      if (exact[s] == meilleur) premiers.push_back(s);
    // With 300 rows and a limit of 1000, more picks are made than there are rows, so repeats are
    // required.
    const std::vector<int> suite = RemplissageDirect(score, c.limite - int(premiers.size()));
    Ensemble attendu;
    for (int s : premiers) attendu.push_back(lignes[s]);
    for (int s : suite) attendu.push_back(lignes[s]);
    noeud P;
    Pose(P, lignes);
    ReduitStrategies(m, P, c.limite);
    ASSERT_EQ(Contenu(P), attendu);
  }
}

// On wide vectors the reduction sums 16 rows at a time: the same sums, so the same rows
// in the same order, whatever the field width, the row length and the count of rows.
TEST_F(Ensembles, ReductionIsTheSameOnWideVectors) {
  if (!VecteursLargesDisponibles()) GTEST_SKIP() << "no wide vectors on this processor";
  struct Cas {
    int mondes, maxLevees, lignes, limite, injoignables;
  };
  const Cas cas[] = {
      {137, 5, 1500, 1000, 3}, // fields of 6 bits, rows of 28 words
      {40, 3, 517, 100, 1},    // fields of 4 bits, a last part-block of rows
      {7, 2, 33, 10, 0},       // one word
      {96, 4, 200, 64, 2},     // rows of 16 words
  };
  std::mt19937 g(5);
  std::uniform_real_distribution<float> tirage(0.0f, 1.0f);
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.mondes << " worlds, " << c.lignes << " rows, limit " << c.limite);
    Prepare(c.mondes, c.maxLevees);
    for (auto& p : a.table.ProbaMondeRetenu) p = tirage(g) / float(c.mondes);
    // Few distinct counts per world, so that equal chances and scores are common.
    Ensemble lignes = Aleatoires(g, c.lignes, c.injoignables);
    for (auto& l : lignes)
      for (int& v : l) v = v < 0 ? v : std::min(v, c.maxLevees) / 2 * 2;
    std::vector<Ensemble> choix;
    for (const bool larges : {false, true}) {
      m.VecteursLarges = larges;
      noeud P;
      Pose(P, lignes);
      ReduitStrategies(m, P, c.limite);
      choix.push_back(Contenu(P));
    }
    EXPECT_EQ(choix[0], choix[1]);
  }
}

} // namespace
} // namespace vortanel
