#pragma once
// The search state of one analysis: the nodes of the current line, the card masks of
// the line being played and the buffers the strategy-set merges reuse.
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <unordered_map>
#include <vector>

#include "core/analyse.hpp"
#include "core/arene.hpp"
#include "engine/controle.hpp"
#include "engine/jeu.hpp"

namespace vortanel {

// Rows of a strategy set, row after row, NbMots words each. A row array is shared
// (reference sets, transposition entries) only once its node is complete, and a
// shared row array is never modified.
using Rangees = std::shared_ptr<std::vector<uint32_t>>;

struct noeud {
  int8_t JoueurNoeud = 0;
  int8_t CarteNoeud = 0;
  noeud* Parent = nullptr;
  noeud* Enfant = nullptr;
  Rangees Alpha;
  Rangees Beta;
  Rangees Lignes;
  int32_t NbLignes = 0, NbAlpha = 0, NbBeta = 0;
  bool Coupure = false;
  uint8_t PliNoeud = 0;
  uint8_t LeveesNS = 0;
  bool Termine = false;
  // Candidate list for the next ply: entries 1..12 of (card, player), ending with 20.
  std::array<int32_t, 14> CandidatCarte{};
  std::array<int32_t, 14> CandidatJoueur{};
};

// A scratch buffer that only grows: no initialisation, and the old contents are dropped
// on growth unless asked for. Large ones ask for huge pages: in a big product merge the
// first-touch page faults cost more than the merge itself.
template <class T>
class TTampon {
public:
  T* Au(size_t n, bool garde = false) {
    if (n > taille_) Agrandit(std::max(n, 2 * taille_), garde);
    return p_.get();
  }

private:
  struct Libere {
    void operator()(T* p) const { std::free(p); }
  };
  void Agrandit(size_t n, bool garde) {
    size_t octets = n * sizeof(T);
    void* q = AlloueGrand(octets);
    if (garde && taille_) std::memcpy(q, p_.get(), taille_ * sizeof(T));
    p_.reset(static_cast<T*>(q));
    taille_ = octets / sizeof(T);
  }
  std::unique_ptr<T[], Libere> p_;
  size_t taille_ = 0;
};

struct Moteur;
void InitialiseNoeud(Moteur& m, noeud& q);

// P's row array, to be changed in place (copied first when shared).
inline std::vector<uint32_t>& Modifie(noeud& P) {
  if (P.Lignes.use_count() > 1) P.Lignes = std::make_shared<std::vector<uint32_t>>(*P.Lignes);
  return *P.Lignes;
}

// P's row array, to be overwritten whole. A shared array belongs to its other holders
// as it is, so P gets a fresh one instead.
inline std::vector<uint32_t>& Reecrit(noeud& P) {
  if (!P.Lignes || P.Lignes.use_count() > 1) P.Lignes = std::make_shared<std::vector<uint32_t>>();
  return *P.Lignes;
}

struct Moteur : TPlisJoues {
  Analyse& a;
  TTableCouleur& t;
  TLimite& limite;

  explicit Moteur(Analyse& analyse) : a(analyse), t(analyse.table), limite(analyse.limite) {}

  TControle* controle = nullptr; // polled as nodes are made; none: the search runs to its end

  // Search state, beside the plies and tricks of the line (TPlisJoues).
  int32_t PliCourant = 0;
  int32_t NumeroPli = 0;
  int32_t DernierPli = 0;
  uint16_t MainSud = 0, MainNord = 0, MainsNS = 0;
  uint16_t PossiblesOuest = 0, PossiblesEst = 0, RestantFlanc = 0;
  uint16_t MainSudDepart = 0, MainNordDepart = 0, MainsNSDepart = 0;
  uint16_t PossiblesOuestDepart = 0, PossiblesEstDepart = 0, RestantFlancDepart = 0;
  std::array<uint16_t, 5> JoueesPar{};       // [2], [4]
  std::array<int32_t, 5> PointsJoues{};      // [2], [4]
  std::array<int32_t, 7> LeveesApres{};      // [0..6]
  std::array<int32_t, 25> MasqueCandidats{}; // [1..24]; -1: the defender has shown out
  std::array<int32_t, 25> CleCandidat{};     // ordering keys of the list being sorted
  int32_t PointsFlanc = 0;

  bool ProduitCompact = true;  // TOptionsRecherche::ProduitCompact
  bool VecteursLarges = false; // TOptionsRecherche::VecteursLarges, where the processor has them
  bool ProduitElague = true;   // TOptionsRecherche::ProduitElague
  int32_t ProduitsElagues = 0; // products that met only the items the cut may choose

  // The one row of every bit set that new nodes share until they change it.
  Rangees Vierge;
  // The classes of the worlds a leaf reaches, by the defenders' played cards and
  // whether each has shown out.
  std::unordered_map<uint64_t, std::vector<int32_t>> MondesDesFeuilles;

  // Buffers reused by the merges (no allocation per row or item).
  TTampon<uint32_t> tampon;
  TTampon<uint8_t> elimine;
  TTampon<float> tamponReels;
  TTampon<uint64_t> retenus;

  int32_t NbMots() const { return t.NbMots; }
  // Row i of an array of rows of NbMots words (also the end of its first i rows).
  template <class T>
  T* Ligne(T* lignes, size_t i) const {
    return lignes + i * size_t(t.NbMots);
  }
  const uint32_t* Ligne(const Rangees& lignes, size_t i) const {
    return Ligne(static_cast<const uint32_t*>(lignes->data()), i);
  }
};

// For the long merges between two nodes: honours a stop request or the deadline.
inline void Veille(const Moteur& m) {
  if (m.controle) m.controle->Verifie(m.a.NbNoeuds, m.NumeroPli);
}

// Playing and taking back cards of the current line.
void InitialiseRecherche(Moteur& m);
void JoueCarte(Moteur& m, int c, int j);
void RetireCarte(Moteur& m, int c, int j);
int FinDePli(Moteur& m);
// Whether `main` may lead the next trick: a hand with limited entries leads free after
// winning the last trick; any other lead from it spends one of its entries.
bool PeutEntamer(const Moteur& m, int main);
// What the future play of a limited hand depends on, at the end of a trick: the
// entries it has spent and whether it won that trick; 0 without a limit.
uint32_t EtatDesRemontees(const Moteur& m);

} // namespace vortanel
