#pragma once
// The proof of the best figures after a search that had to cut its strategy sets.
// Cutting a set to SeuilLignes rows may drop the strategy that reaches the best chance
// of a goal or the best expectation. The searches here never cut: each one keeps only
// the strategies that could still beat the figure found, so that it either proves that
// figure or finds the line that beats it.
#include <cstdint>
#include <vector>

#include "core/analyse.hpp"
#include "engine/controle.hpp"

namespace vortanel {

// Bounds on one proof: past either, the figures not yet settled are left as found.
struct TBudgetPreuve {
  double Secondes = 20.0;
  uint64_t Octets = uint64_t(2) << 30;
  // The analysis' stop request and deadline, honoured by the proof as by the search.
  TControle* controle = nullptr;
  // Shortcuts that leave the proof's findings as they are; off, the plain proof (the
  // tests compare the two).
  // The ceiling of an item of the defenders' product is found from its first row's,
  // less what the second row takes away.
  bool PlafondParDifference = true;
  // For a goal, the weight of a word's worlds is read from one small table, indexed by
  // the bits of that goal gathered, instead of four large ones, a byte each; the
  // expectation's search gathers every goal's bits of a word at once.
  bool ChampsCompacts = true;
  // A goal search prices and compares the items of the defenders' product, and
  // compares the rows of declarer's choice, on the goal's bit of each world only,
  // gathered into a few 64-bit words (with ChampsCompacts). The expectation's search
  // compares its rows only where the bits of one goal or two, gathered alike, do not
  // already find them apart.
  bool Signatures = true;
  // A goal whose known chance is the proven best chance of one trick fewer is proven:
  // no line makes more tricks more often.
  bool ButsEnChaine = true;
  // The row of the end of a line is kept for the proof's later searches, by the cards
  // each defender played.
  bool FeuillesConnues = true;
  // The search at the known figure runs first, with at most this many times the work
  // of the search of the best play of each world (0: it does not); it usually proves
  // the figure, or finds the lines that beat it, without the higher tries.
  int64_t ConnueDabord = 4;
  // The search of the best play of each world records the tree it walks (each node's
  // cards, each position at the end of a trick), and the later searches walk that tree
  // instead of working out the candidates and the positions' keys again.
  bool ArbreRetenu = true;
  // Signatures of items are screened eight at a time on 512-bit vectors where the
  // processor has them (the same findings either way).
  bool VecteursLarges = true;

  // The same budget with every shortcut off.
  TBudgetPreuve Plaine() const {
    TBudgetPreuve b = *this;
    b.PlafondParDifference = b.Signatures = b.ChampsCompacts = b.ButsEnChaine = b.FeuillesConnues = false;
    b.ArbreRetenu = false;
    b.ConnueDabord = 0;
    return b;
  }
};

struct TLignesProuvees {
  std::vector<uint32_t> lignes; // rows of the strategies that do better than the root's
  // Their strategy tree (root: the position at the start of the play), in the analysis'
  // arena; none when the budget ran out before it was built.
  nodeTF* arbre = nullptr;
};

// Proves or improves the best chance of every goal and the maximal expectation of the
// n rows `lignes` (NbMots words each: the root's strategies). Returns the rows of the
// strategies that do better, to be added to the root, with their tree; fills a.Preuve.
TLignesProuvees PreuveMeilleursChiffres(Analyse& a, const std::vector<uint32_t>& lignes, int n,
                                        const TBudgetPreuve& budget);

} // namespace vortanel
