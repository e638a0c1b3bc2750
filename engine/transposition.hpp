#pragma once
// Positions met at the end of a trick and the strategy set computed below them.
// Entries are never replaced: the first line that reaches a position stores it.
#include <cstdint>
#include <vector>

#include "engine/moteur.hpp"

namespace vortanel {

struct tabl {
  int32_t LeveesNS = 0;
  Rangees Lignes;
  int32_t NbLignes = 0;
  Rangees Alpha;
  int32_t NbAlpha = 0;
  Rangees Beta;
  int32_t NbBeta = 0;
  nodeTF* Noeud = nullptr;
};

// The entries of one trick, by key: open addressing over a flat array of keys, so that a
// probe reads one cache line where a chained map follows a pointer per entry.
class TEntreesPli {
public:
  const tabl* Cherche(uint64_t cle) const;
  // Stores e unless the key is already there.
  void Ajoute(uint64_t cle, tabl e);
  size_t Taille() const { return entrees_.size(); }
  void Vide();

private:
  static constexpr uint64_t Libre = ~uint64_t{0}; // no key has its top bits all set
  size_t Place(uint64_t cle) const;
  void Agrandit();
  std::vector<uint64_t> cles_;    // a power of two of places, at most half full
  std::vector<uint32_t> numeros_; // the entry of each used place
  std::vector<tabl> entrees_;
};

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
