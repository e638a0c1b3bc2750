#pragma once
// The play of a strategy (or of one world) on the results window, as plain data the
// window draws: the displayed tree with its chances, declarer's steps, the defenders'
// alternatives, the cards on the table and in the record, the trick tallies, the lists
// of the worlds that still succeed or fail, and the labels of the mode. The window
// only draws, and waits its pause after a complete trick before calling Suite().
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/analyse.hpp"
#include "results/cartes_utilisateur.hpp"
#include "results/monde.hpp"

namespace vortanel {

enum class ModeJeu { Aucun, Strategie, Monde };

// Picture code of a discard: the other-suit chip's picture ("17.png").
inline constexpr int ImageDefausse = JetonAutre;

// A card on the table or in the played-cards record.
struct TCarteMontree {
  int pli = 0;     // 1..24
  int joueur = 0;  // Sud..Est
  int carte = 0;   // as played, 14 for a discard
  int image = 0;   // picture code: the card, its representative, or ImageDefausse
  int rangee = 0;  // trick 1..6
  int colonne = 0; // 1..6 in playing order: the player, South third 5, West fourth 6
};

// One alternative of the defender to play, in the tree's order. There may be any number.
struct TChoixFlanc {
  int carte = 0; // as in the tree, 14 for a discard
  int image = 0;
};

// The four columns under "Worlds  +" and "Worlds  -".
struct TListesMondes {
  std::string enteteSucces, enteteEchecs;
  std::vector<std::string> succes, probasSucces; // Memo1, Memo8
  std::vector<std::string> echecs, probasEchecs; // memo6, memo25
  double partSucces = 0.0;                       // success share of the worlds still reached
};

enum class ReponseJeu {
  Ignoree,    // not a card of the current choice, or the window is pausing
  Jouee,      // the defender's card and declarer's answer are played
  PliComplet, // the card completes a trick: pause, then call Suite()
};

class Deroulement {
public:
  Deroulement() = default;
  explicit Deroulement(const Analyse& a) { Remplit(a); }
  Deroulement(const Deroulement&) = delete;
  Deroulement& operator=(const Deroulement&) = delete;

  // The window is filled with analysis `a` (kept by reference until the next call):
  // mode none, no strategy or world, the trees disposed of. A goal kept from an
  // earlier analysis survives only when this analysis can reach it.
  void Remplit(const Analyse& a);

  // Whether the window has results to play (MaxLevees <> 0 and some trick made).
  bool ResultatsPresents() const;

  // Goal, counted with LeveesEnPlus; 0 = none chosen.
  int ObjectifCourant() const { return objectif_; }
  void FixeObjectif(int objectif) { objectif_ = objectif; } // MetObjectif, contracts
  int StrategieCourante() const { return strategie_; }
  int MondeCourant() const { return monde_; }
  ModeJeu Mode() const { return mode_; }

  // A strategy header: the goal becomes MaxLevees + LeveesEnPlus when none is chosen.
  bool BlocStrategie(int s);
  // A strategy mark, or any caller with its own goal (a goal the analysis cannot
  // reach is replaced as by BlocStrategie).
  bool MontreStrategie(int s, int objectif);
  // "Next  treatment": the next strategy, wrapping, with the goal of its largest count.
  bool StrategieSuivante();
  // A world row.
  bool BlocMonde(int monde);
  // "Next  world": the next world, wrapping (world 0 first after filling).
  bool MondeSuivant();
  // Shows the current strategy or world again from its first card (rebuilds its tree).
  void Remontre();
  // Leaves both modes, as when the window is filled again or left.
  void Quitte();

  // A click on a defender's alternative, by its index in Choix() or by its card.
  ReponseJeu CarteMin(size_t choix);
  ReponseJeu JoueCarteFlanc(int carte);
  // After the pause of a complete trick: the tallies, declarer's step, the lists.
  void Suite();
  bool EnPause() const { return pause_; }
  // A click on declarer's cards: this text, the play unchanged.
  std::string MessageErreur() const;

  // What the window shows, in the user's seats and cards: the table the search turned
  // is shown as entered (TCarteMontree::joueur and colonne, the hands, the defender to
  // play), every picture is the user's card (CarteAffichee), only `carte` stays the card
  // of the analysed position.
  int Position() const { return position_; } // ply of declarer's last step; -1 before the start
  const std::vector<TCarteMontree>& Releve() const { return releve_; }    // every card played
  const std::vector<TCarteMontree>& SurLaTable() const { return table_; } // the current trick
  std::vector<int> MainAffichee(int joueur) const; // pictures of Sud's or Nord's cards, highest first
  // The user's cards of Sud or Nord set aside as sure tricks: played after the suit's
  // search, counted in the tallies at the end.
  std::vector<int> CartesDeCote(int joueur) const;
  int JoueurChoix() const { return Vu(choixJoueur_); } // defender to play, 0 when no choice
  const std::vector<TChoixFlanc>& Choix() const { return choix_; }
  const std::string& ProbaSud() const { return Vu(Sud) == Sud ? probaSud_ : probaNord_; }
  const std::string& ProbaNord() const { return Vu(Sud) == Sud ? probaNord_ : probaSud_; }
  bool MarqueursPresents() const { return marqueurs_; } // after the first trick
  int MarqueursDeclarant() const { return marqueursDeclarant_; }
  int MarqueursFlanc() const { return marqueursFlanc_; }
  bool Termine() const { return termine_; } // "ANALYSIS  OVER"
  std::string FinDeJeu() const;             // that label's text
  bool ResultatVisible() const { return !resultat_.empty(); }
  const std::string& Resultat() const { return resultat_; } // " Objective reached with p = .5000"
  const TListesMondes& Listes() const { return listes_; }

  // Labels of the mode.
  std::string LibelleStrategie() const; // " Strategy 2 =   2.5000", LeveesEnPlus included
  std::string LibelleObjectif() const;  // "   GOAL = 3 tricks"
  std::string LibelleRemonteesNord() const;
  std::string LibelleRemonteesSud() const;
  // World mode: the message when no listed strategy reaches the world's value, else "".
  const std::string& MessageMonde() const { return messageMonde_; }
  // The game-tree pictures were chosen since the window was filled (silences MessageMonde).
  void NoteImagesArbre() { imagesArbre_ = true; }

  // The trees, for the game tree: the strategy's (root card 0, ply 0, Valeur = chance of
  // the goal, NbLignes 1) and the world's.
  nodeTF* ArbreAffiche() { return racineAffiche_; }
  ArbreMonde& Monde() { return arbreMonde_; }
  void DisposeArbreAffiche();
  uint32_t MasqueObjectif() const { return masqueObjectif_; }

private:
  const TTableCouleur& T() const { return a_->table; }
  void Vide();
  bool MontreMonde();
  void ConstruitArbreAffiche();
  void Copie(const nodeTF& source, nodeTF& copie);
  nodeTF* NouvelleCopie(const nodeTF& source, const uint32_t* ligne, nodeTF* pere);
  void ProbasArbreAffiche(nodeTF& n);
  void Depart(int monde);
  bool PasDeclarant(); // true when the play ended before its last card
  template <class N>
  bool PasDeclarantDe(N*& courant);
  template <class N>
  ReponseJeu DefenseurDe(N*& courant, int carte);
  template <class N>
  void MontreChoix(const N& courant);
  void Avance(); // after a defender's card: the tally, declarer's step, the lists
  void Place(int carte, int joueur, int pli, bool declarant);
  void Marqueur(int pli);
  void RemplitListes();
  void RetireDuTexte(std::string& texte, int pli) const;
  int Image(int carte, int joueur) const;
  // The user's seat for a hand of the analysed position (and back: the turn is its own inverse).
  int Vu(int joueur) const { return u_ ? u_->Joueur(joueur) : joueur; }

  const Analyse* a_ = nullptr;
  std::optional<CartesUtilisateur> u_;
  std::vector<std::string> textesDepart_; // the worlds' texts before any card is played
  std::pair<Langue, bool> cleTextes_{};   // the language and display they were made in
  bool resultats_ = false;
  ModeJeu mode_ = ModeJeu::Aucun;
  int objectif_ = 0, strategie_ = 0, monde_ = -1;
  uint32_t masqueObjectif_ = 0;
  std::vector<uint32_t> ligneStrategie_;

  std::deque<nodeTF> affiche_; // owns ArbreAffiche
  nodeTF* racineAffiche_ = nullptr;
  ArbreMonde arbreMonde_;
  nodeTF* courantS_ = nullptr;
  noeudM* courantM_ = nullptr;

  int position_ = -1;
  bool pause_ = false, termine_ = false;
  std::array<int, 25> cartes_{}, joueurs_{}; // [1..24] as played
  std::vector<TCarteMontree> releve_, table_;
  std::vector<int> mainSud_, mainNord_; // cards left, highest first
  int choixJoueur_ = 0;
  std::vector<TChoixFlanc> choix_;
  std::string probaSud_, probaNord_;
  bool marqueurs_ = false;
  int marqueursDeclarant_ = 0, marqueursFlanc_ = 0;
  std::string resultat_;
  TListesMondes listes_;
  std::vector<std::string> textes_; // every world's working text
  std::string messageMonde_;
  bool imagesArbre_ = false;
};

// The number of a world line in the lists: w + 1 and ". ", right-aligned on the width
// of the largest number of `nbMondes` worlds.
std::string NumeroListe(int w, int nbMondes);

// The goal label: "   GOAL = 3 tricks", "OBJECTIF = 3 levées".
std::string TexteObjectif(int objectif, Langue langue);

} // namespace vortanel
