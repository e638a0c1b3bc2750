#pragma once
// The layout of the game tree: which cards of a strategy's or a world's tree are drawn
// to a depth, where each picture stands, the bands of the tricks and the lines from
// every card to its parent. The source tree is only read: the cut at the depth and the
// collapse of decided branches are applied while laying out.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/analyse.hpp"
#include "texts/textes.hpp"

namespace vortanel {

struct noeudM;

// Card codes of the pictures that stand for a collapsed branch.
inline constexpr int CarteEchec = 36;  // every world reached fails
inline constexpr int CarteSucces = 69; // every world reached succeeds

// Above this many pictures the user is asked before the tree is drawn.
inline constexpr int SeuilConfirmationArbre = 500;

// Depth for the depth box's item k, 3 + 2k plies, capped at the plies of the deal.
int ProfondeurDeLItem(int item, int plisDuJeu);
// The depth drawn: an even depth, one below 1 or beyond the deal gives the whole deal.
int ProfondeurEffective(int profondeur, int plisDuJeu);

// Picture set of a tree button: 1 "mini", 2 "normal".
struct TJeuImagesArbre {
  int tag = 2;
  std::string dossier; // ends with '/'
  std::string extension;
  int largeur = 64, hauteur = 100;
};
TJeuImagesArbre JeuImagesArbre(int tag, const TDossiers& dossiers, Langue langue);

// File stem of a node's picture: the representative's code, "0" for a discard,
// "eponge" and "coupe" for the collapsed branches.
std::string NomImageArbre(int carte, const std::array<int32_t, 14>& representant);
// The representative's code, 0 for a discard; collapsed branches keep their code.
int CodeImageArbre(int carte, const std::array<int32_t, 14>& representant);

struct TImageArbre {
  int carte = 0; // as in the tree: 1..13, 14 a discard, CarteEchec, CarteSucces
  int pli = 0;   // 1 = first card
  int joueur = 0;
  int x = 0, y = 0;
  int pere = -1; // picture of the parent; -1 when the parent is the root
};

struct TBandeArbre {
  int haut = 0, bas = 0;
  bool claire = false; // the tricks that start at plies 5, 13 and 21
};

struct TTraitArbre {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct TDispositionArbre {
  int largeurImage = 0, hauteurImage = 0;
  int profondeur = 0;                       // plies drawn
  int racineX = 0, racineY = 10;            // the root has no picture
  std::vector<TImageArbre> images;          // pre-order: a parent before its children
  int largeur = 0, hauteur = 0;             // the running extent of the layout
  int largeurDessin = 0, hauteurDessin = 0; // one column and one row beyond the last

  int NbImages() const { return static_cast<int>(images.size()); }
  bool DemandeConfirmation() const { return NbImages() > SeuilConfirmationArbre; }
  int PasX() const { return 11 * largeurImage / 10; }
  int PasY() const { return 13 * hauteurImage / 10; }
  std::vector<TBandeArbre> Bandes() const;
  std::vector<TTraitArbre> Traits() const;
};

// The chosen strategy's tree (root: card 0, ply 0; every node's Valeur is its chance of
// the goal): every defender card, and a declarer card whose chance is exactly 0 or 1
// drawn as the failure or the success picture with nothing below it.
TDispositionArbre DispositionStrategie(const nodeTF* racine, int profondeur, int largeurImage, int hauteurImage);

// A world's tree (root at ply 0): one declarer card per declarer ply (the first child,
// the best card), and every defender card up to the first one cut off. A sibling that is
// not drawn still leaves its column empty.
TDispositionArbre DispositionMonde(const noeudM* racine, int profondeur, int largeurImage, int hauteurImage);

} // namespace vortanel
