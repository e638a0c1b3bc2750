#pragma once
// Duplicate scores of a contract, the IMP scale, and the mean IMP gain of every pair
// of strategies for one contract, condition and goal.
//
// Contract: level L 1..7, strain T 1 clubs, 2 diamonds, 3 hearts, 4 spades, 5 no trump.
// Condition K 1..6: not vulnerable undoubled, doubled, redoubled, then vulnerable the same.
// Goal g: the tricks the contract needs from the suit, without LeveesEnPlus.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/analyse.hpp"

namespace vortanel {

// The most tricks a suit can lose: every undertrick count up to it has a penalty.
inline constexpr int MaxChutes = 13;

struct TTablesDeMarque {
  std::array<std::array<std::array<int32_t, 7>, 4>, 8> Fait{}; // [L][classe][K]: making exactly L
  std::array<std::array<int32_t, 7>, 4> Surlevee{};            // [classe][K]: per overtrick
  std::array<std::array<int32_t, 7>, MaxChutes + 1> Chute{};   // [d][K]: total penalty for d down
};

// 1 minor, 2 major, 3 no trump.
int ClasseDeCouleur(int couleur);
inline bool Vulnerable(int condition) { return condition >= 4; }
// 0 undoubled, 1 doubled, 2 redoubled.
inline int Contre(int condition) { return (condition - 1) % 3; }

// Fills the three tables from the scoring rules. Beyond five undertricks each further one
// costs 50 / 100 undoubled (not vulnerable / vulnerable), 300 doubled and 600 redoubled.
void InitialiseTablesDeMarque(TTablesDeMarque& tables);

// IMPs for a point difference, with its sign (0 to 24).
int EchelleImp(int ecart);

// The score of a strategy that makes `levees` tricks in the suit when the contract needs g.
int32_t Marque(const TTablesDeMarque& tables, int niveau, int couleur, int condition, int g, int levees);

// The gain matrices show the pairs among the first strategies only.
inline constexpr int StrategiesDesMatrices = 12;

// What ScoreDuContrat builds for one (contract, condition, goal); strategies 1..N, index 0
// unused.
struct TEvaluationContrat {
  TCarreInteger Scores;    // [w][s]
  TLigneReal ScoresMoyens; // [s], only when asked
  TCarreReal
      GainsImpDesCouples; // [i][j], i < j <= min(N, StrategiesDesMatrices): mean IMP gain of i over j; other cells 0
  TLigneInteger MeilleursManiementsImp; // [s]: 1 when no strategy beats s on average
  bool UnMeilleur = false;              // some strategy is best

  // The mean IMP gain of i over j (i < j), whatever the pair: its worlds summed in order.
  double GainImp(int i, int j) const;

  // What GainImp reads: each world's trick count per strategy ([w * (N + 1) + s]), the
  // worlds' weights and the IMPs of every pair of trick counts.
  int NbStrategies = 0;
  std::vector<uint8_t> LeveesParMonde;
  TLigneReal Poids;
  std::array<int8_t, (MaxChutes + 1) * (MaxChutes + 1)> Imp{};
};

// Scores every strategy of the result tables in every world, then (if moyennes) the mean
// scores, then the mean IMP gains of the pairs the matrices show. Leaves the best
// strategies alone.
void ScoreDuContrat(const TTableCouleur& t, const TTablesDeMarque& tables, int niveau, int couleur, int condition,
                    int g, bool moyennes, TEvaluationContrat& e);

// Marks in `meilleurs` [0..n] each strategy s whose gain over every other t is at least
// t's gain over s, both truncated to five decimals; returns whether one is marked.
bool ChoisitMeilleurs(const TCarreReal& gains, int n, TLigneInteger& meilleurs);
// The same over every pair of e's strategies, each gain computed when needed: a
// strategy is dropped at the first one that beats it.
void ChoisitMeilleurs(TEvaluationContrat& e, int n);

// A cell of the gain matrix: seven spaces when j <= i, else the gain to three decimals
// (truncated), seven characters wide ("  0.500", " -3.250", " 12.345"; "  - 0.250" has nine).
std::string FormateGainImp(int i, int j, double x);
// A mean score to the nearest point: "650", " - 100", " - 0".
std::string FormateScoreMoyen(double x);

} // namespace vortanel
