#pragma once
// A strategy said in words: a one-line summary of its idea ("Finesse the Q"), its line
// trick by trick with the defenders' cards that get the same answer grouped, and the
// same plan as a tree a program can walk. Cards and hands are the user's own.
#include <memory>
#include <string>
#include <vector>

#include "core/analyse.hpp"
#include "results/cartes_utilisateur.hpp"

namespace vortanel {

// A node of the plan: declarer's card, or the defenders' cards that share one
// continuation. A defender node without children ends the branch: the rest is cashing
// the winners (or the suit is played out).
struct TNoeudPlan {
  int joueur = 0;          // the user's hand, Sud..Est
  std::vector<int> cartes; // the user's cards, highest first; 14 = shows out
  std::vector<TNoeudPlan> fils;
};

struct TDescriptionStrategie {
  std::string resume;             // one line
  std::vector<std::string> ligne; // a few lines, indented by two spaces per branch level
  std::string texteLigne;         // Forme::Json: the same lines joined by "\n", instead
  bool planPresent = false;       // false when the strategy plays no card
  TNoeudPlan plan;                // the first lead
  std::string planJson;           // Forme::Json: the same as JSON text, instead
};

// The line and the plan as lines and a tree, or as the texts of the command line's JSON
// answer: the lines joined by "\n", and the plan {"cards":[...],"children":[...],
// "player":...} a node, keys in order, no spaces.
enum class Forme { Arbre, Json };

class MemoireStrategies;

// Describes the strategies of one analysis (kept by reference); what every strategy
// shares is worked out once, and what strategies described so far share with the next
// is kept, so describing them all stays quick. One thread at a time.
class DescripteurStrategies {
public:
  // `partager`: a strategy takes the plans from a lead that an earlier one had in common
  // with it (off only to check that sharing changes no word). The plans kept for later
  // strategies hold at most `noeudsGardes` nodes of their own (fewer only to check that
  // letting them go changes no word).
  explicit DescripteurStrategies(const Analyse& a, bool partager = true, size_t noeudsGardes = size_t(1) << 18);
  ~DescripteurStrategies();
  DescripteurStrategies(const DescripteurStrategies&) = delete;
  DescripteurStrategies& operator=(const DescripteurStrategies&) = delete;

  // Strategy s (1..NbStrategies), in `langue`.
  TDescriptionStrategie Decrit(int s, Langue langue, Forme forme = Forme::Arbre) const;
  // The same into `d`, whose texts keep their room: strategies described one after
  // another into one description take no new memory once it has grown.
  void Decrit(int s, Langue langue, Forme forme, TDescriptionStrategie& d) const;

private:
  const Analyse& a_;
  const CartesUtilisateur u_;
  std::unique_ptr<MemoireStrategies> memoire_; // grows as strategies are described
};

// One strategy alone.
TDescriptionStrategie DecritStrategie(const Analyse& a, int s, Langue langue);

// The summary alone, in the analysis' language.
std::string ResumeStrategie(const Analyse& a, int s);
// The line's lines joined by "\n".
std::string LigneStrategie(const TDescriptionStrategie& d);

// A card of the plan for programs: "A", "K", "Q", "J", "10", "9" .. "2"; "-" shows out.
std::string CartePlan(int carte);
// "south", "west", "north", "east".
std::string JoueurPlan(int joueur);

} // namespace vortanel
