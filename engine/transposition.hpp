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
  int32_t NbLignes = 0;
  Rangees Lignes;
  nodeTF* PremierFils = nullptr;
};

// Entries by key: open addressing over one flat array of places, each holding its key
// and its entry side by side, so that a probe that finds its key has its entry in the
// same cache line. The first entry stored under a key keeps it. An entry moves when the
// table grows: a pointer from Cherche is good until the next Ajoute.
template <class Entree>
class TTableParCle {
public:
  const Entree* Cherche(uint64_t cle) const {
    if (places_.empty()) return nullptr;
    const TPlace& p = places_[Place(cle)];
    return p.cle == cle ? &p.entree : nullptr;
  }
  // Stores e unless the key is already there.
  void Ajoute(uint64_t cle, Entree e) {
    if (2 * (nb_ + 1) > places_.size()) Agrandit();
    TPlace& p = places_[Place(cle)];
    if (p.cle == cle) return;
    p.cle = cle;
    p.entree = std::move(e);
    ++nb_;
  }
  size_t Taille() const { return nb_; }
  // Empty, its memory given back.
  void Vide() {
    places_ = {};
    nb_ = 0;
  }
  // Empty, its places kept for the entries to come.
  void Efface() {
    for (TPlace& p : places_) p = TPlace{};
    nb_ = 0;
  }

private:
  static constexpr uint64_t Libre = ~uint64_t{0}; // no key has its top bits all set
  struct TPlace {
    uint64_t cle = Libre;
    Entree entree{};
  };

  size_t Place(uint64_t cle) const {
    // The key's bits are cards and counts, close together: a multiplication spreads them.
    const size_t masque = places_.size() - 1;
    size_t i = size_t((cle * 0x9E3779B97F4A7C15ull) >> 32) & masque;
    while (places_[i].cle != Libre && places_[i].cle != cle) i = (i + 1) & masque;
    return i;
  }
  void Agrandit() {
    Places anciennes = std::move(places_);
    places_ = Places(std::max<size_t>(64, 2 * anciennes.size()));
    for (TPlace& a : anciennes)
      if (a.cle != Libre) places_[Place(a.cle)] = std::move(a);
  }

  // Large tables on huge pages: their places are all written as the table grows.
  using Places = std::vector<TPlace, AllocateurGrand<TPlace>>;
  Places places_; // a power of two of places, at most half full
  size_t nb_ = 0;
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
