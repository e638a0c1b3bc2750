#pragma once
// Positions met at the end of a trick and the strategy set computed below them.
// Entries are never replaced: the first line that reaches a position stores it.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/moteur.hpp"

namespace vortanel {

// What a later line reaching the position takes: the set and the first child of the
// strategy-tree node that computed it (nodes of a finished line never change). A node
// taken from the table searches nothing, so its reference sets are never read.
struct tabl {
  int32_t LeveesNS = 0;
  int32_t NbLignes = 0;
  Rangees Lignes;
  nodeTF* PremierFils = nullptr;
};

// Entries by key: open addressing over a flat array of keys, so that a probe reads one
// cache line where a chained map follows a pointer per entry. The first entry stored
// under a key keeps it.
template <class Entree>
class TTableParCle {
public:
  const Entree* Cherche(uint64_t cle) const {
    if (cles_.empty()) return nullptr;
    const size_t i = Place(cle);
    return cles_[i] == cle ? &entrees_[numeros_[i]] : nullptr;
  }
  // Stores e unless the key is already there.
  void Ajoute(uint64_t cle, Entree e) {
    if (2 * (entrees_.size() + 1) > cles_.size()) Agrandit();
    const size_t i = Place(cle);
    if (cles_[i] == cle) return;
    cles_[i] = cle;
    numeros_[i] = uint32_t(entrees_.size());
    entrees_.push_back(std::move(e));
  }
  size_t Taille() const { return entrees_.size(); }
  void Vide() {
    cles_ = {};
    numeros_ = {};
    entrees_ = {};
  }

private:
  static constexpr uint64_t Libre = ~uint64_t{0}; // no key has its top bits all set

  size_t Place(uint64_t cle) const {
    // The key's bits are cards and counts, close together: a multiplication spreads them.
    const size_t masque = cles_.size() - 1;
    size_t i = size_t((cle * 0x9E3779B97F4A7C15ull) >> 32) & masque;
    while (cles_[i] != Libre && cles_[i] != cle) i = (i + 1) & masque;
    return i;
  }
  void Agrandit() {
    std::vector<uint64_t> anciennes = std::move(cles_);
    std::vector<uint32_t> numeros = std::move(numeros_);
    cles_.assign(std::max<size_t>(64, 2 * anciennes.size()), Libre);
    numeros_.assign(cles_.size(), 0);
    for (size_t k = 0; k < anciennes.size(); ++k)
      if (anciennes[k] != Libre) {
        const size_t i = Place(anciennes[k]);
        cles_[i] = anciennes[k];
        numeros_[i] = numeros[k];
      }
  }

  std::vector<uint64_t> cles_;    // a power of two of places, at most half full
  std::vector<uint32_t> numeros_; // the entry of each used place
  std::vector<Entree> entrees_;
};

// The entries of one trick.
using TEntreesPli = TTableParCle<tabl>;

class TTableDeTransposition {
public:
  // One empty table per number of completed tricks 1..NbLevees - 1.
  void InitialiseTableDeTransposition(int nbLevees);
  void Libere();

  // Q, at the end of a trick, takes the stored set when its position is known.
  void ChercheTransposition(Moteur& m, noeud& Q, nodeTF& U) const;
  // P, fully searched at the end of a trick, is stored when its position is new.
  void RangeTransposition(Moteur& m, const noeud& P, nodeTF& T);

  size_t Taille() const;

private:
  std::vector<TEntreesPli> arbres_;
  int nbLevees_ = 0;
};

// The key of the current position: NS cards left, the defenders' played cards, the
// tricks won and, under an entry limit, the state of the limited hand's entries.
uint64_t CleTransposition(const Moteur& m, int leveesNS);

} // namespace vortanel
