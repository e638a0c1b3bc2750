#pragma once
// The search of one world by itself, every card known to both sides: the tree of its
// play (ArbreMonde), the candidates of every ply and their keys, the world's value and
// the success marker of every node. The play-through (deroulement.hpp) then plays it.
#include <array>
#include <cstdint>
#include <deque>
#include <string>

#include "core/analyse.hpp"
#include "engine/jeu.hpp"

namespace vortanel {

inline constexpr int ValeurInconnue = 99;
inline constexpr int MaxCandidatsMonde = 12; // real cards, the discard and the end code

// A node of a world's tree. Nodes live in the tree's arena; links never own.
struct noeudM {
  int Carte = 0; // 1..13, 14 a discard; 0 at the root
  int Pli = 0;   // 1 = first card; 0 at the root
  int Joueur = 0;
  int BorneInf = 0, BorneSup = ValeurInconnue;
  int Valeur = 0; // declarer's tricks, without LeveesEnPlus
  noeudM* PremierFils = nullptr;
  noeudM* FrereSuivant = nullptr;
  noeudM* Pere = nullptr;
  bool Coupure = false;
  double Succes = 0.0; // 1.0 when Valeur equals the world's value
  // The candidates of the next ply: entries 1..12 (card, player), ending with 20.
  std::array<int, MaxCandidatsMonde + 2> CandidatCarte{}, CandidatJoueur{};
  int x = 0, y = 0; // picture position, for the game tree
  int LeveesNS = 0; // declarer's tricks after the node's last complete trick
};

// A line of play in one world: the four hands left, beside the plies and tricks of the
// line (TPlisJoues) as the search records them.
struct TEtatMonde : TPlisJoues {
  std::array<uint16_t, 5> Main{}; // [1..4] cards not yet played
  uint16_t NS0 = 0, EW0 = 0;      // both sides' cards when the world was shown
  uint16_t Sud0 = 0;              // South's cards then
  int Pli = 0;                    // cards played, 0..24
  std::array<int, 7> Levees{};    // [0..6] declarer's tricks after trick t
  // Entry limits of the analysis (14 = unlimited), applied to declarer's leads.
  int RemonteesSud = 14, RemonteesNord = 14;
  int NbPlis = 0; // 4 x NbLevees

  // The state at the start of world `monde` of the analysis.
  static TEtatMonde Depart(const Analyse& a, int monde);
  void Joue(int c, int j);
  void Retire();                                      // takes back the last ply
  bool Vide(int j) const { return Defausses[j] > 0; } // has shown out
  // Whether South or North may lead the next trick under its entry limit.
  bool PeutEntamer(int main) const;
};

// The candidate list of the next ply (Pli + 1) with the ordering keys of its real cards.
struct TCandidatsMonde {
  std::array<int, MaxCandidatsMonde + 2> carte{}, joueur{}; // entries 1.., ending with 20
  std::array<int, MaxCandidatsMonde + 2> cle{};             // keys of the real cards before sorting
  int reelles = 0;                                          // real cards in the list
};
TCandidatsMonde CandidatsMonde(const TEtatMonde& e);

// The tree of a world, its value V and what the results window shows with it.
class ArbreMonde {
public:
  ArbreMonde() = default;
  ArbreMonde(const ArbreMonde&) = delete;
  ArbreMonde& operator=(const ArbreMonde&) = delete;

  // Disposes of the previous tree and searches world `monde`.
  void Construit(const Analyse& a, int monde);
  void Dispose(); // DisposeArbreMonde

  noeudM* Racine() { return racine_; }
  const noeudM* Racine() const { return racine_; }
  int Monde() const { return monde_; }
  int Valeur() const { return racine_ ? racine_->Valeur : 0; } // V
  size_t NbNoeuds() const { return noeuds_.size(); }
  // Every node made, reachable or not (the arena).
  const std::deque<noeudM>& Noeuds() const { return noeuds_; }

private:
  noeudM* Nouveau(int carte, int pli, int joueur, noeudM* pere);
  void Developpe(noeudM& n, TEtatMonde& e);
  void Evalue(noeudM& n, TEtatMonde& e);

  std::deque<noeudM> noeuds_;
  noeudM* racine_ = nullptr;
  int monde_ = -1;
};

// True when some listed strategy makes at least v tricks (without LeveesEnPlus) in the world.
bool ValeurAtteinte(const Analyse& a, int monde, int v);
// "Next  world": the world after `courant`, wrapping; -1 (none shown yet) gives world 0.
int MondeSuivant(const Analyse& a, int courant);

} // namespace vortanel
