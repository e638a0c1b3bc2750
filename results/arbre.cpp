/*
 * Lays out a strategy's or a world's tree as card pictures on a grid. A TPlaceur receives the
 * pictures in pre-order, giving each ply a row a fixed step lower. The first child stays in its
 * parent's column, and each other sibling opens a column right of every column used so far. The
 * recursions stop at the chosen depth, where strategy branches decided at 0 or 1 collapse to one
 * picture. Bands and connecting lines are derived afterwards from the finished layout.
 */
#include "results/arbre.hpp"

#include <algorithm>

#include "results/monde.hpp"

namespace vortanel {

// Item 0 gives 3 plies and item 1 gives 5; item 5 (13 plies) on a 12-ply deal is capped to 12.
int ProfondeurDeLItem(int item, int plisDuJeu) { return std::min(3 + 2 * item, plisDuJeu); }

int ProfondeurEffective(int profondeur, int plisDuJeu) {
  // Depth 4 on a 12-ply deal gives 12, while depth 5 stays 5.
  if (profondeur < 1 || profondeur > plisDuJeu || profondeur % 2 == 0) return plisDuJeu;
  return profondeur;
}

TJeuImagesArbre JeuImagesArbre(int tag, const TDossiers& dossiers, Langue langue) {
  TJeuImagesArbre j;
  j.tag = tag;
  // Tag 1 chooses the small bitmaps by screen class; any other tag gives the 64 x 100 pictures.
  if (tag == 1) {
    j.dossier = dossiers.Cartes + (dossiers.ClasseEcran == "SXGA" ? "cartes_SXGA_bmp/" : "cartes_XGA_bmp/") +
                NomLangue(langue) + "/";
    j.extension = ".bmp";
    j.largeur = 33;
    j.hauteur = 49;
  } else {
    j.dossier = dossiers.Cartes + "cartes_100/" + NomLangue(langue) + "/";
    j.extension = ".png";
    j.largeur = 64;
    j.hauteur = 100;
  }
  return j;
}

int CodeImageArbre(int carte, const std::array<int32_t, 14>& representant) {
  // A discard maps to picture 0. Codes 1..13 with a representative take its code, and any other
  // code, the collapse pictures included, passes through.
  if (carte == PasDeCarte) return 0;
  if (carte >= 1 && carte <= 13 && representant[size_t(carte)] != 0) return representant[size_t(carte)];
  return carte;
}

std::string NomImageArbre(int carte, const std::array<int32_t, 14>& representant) {
  if (carte == CarteEchec) return "eponge";
  if (carte == CarteSucces) return "coupe";
  return std::to_string(CodeImageArbre(carte, representant));
}

namespace {

class TPlaceur {
public:
  TDispositionArbre d;

  // The root has no picture but owns the first column at x = PasX; the width starts one column
  // beyond it.
  TPlaceur(int profondeur, int w, int h) {
    d.largeurImage = w;
    d.hauteurImage = h;
    d.profondeur = profondeur;
    d.racineX = d.PasX();
    d.racineY = 10;
    X = d.racineX;
    d.largeur = X + d.PasX();
    d.hauteur = d.racineY;
  }

  int Place(int carte, int pli, int joueur, int x, int pere) {
    // Ply 1 is at y = 10 and each later ply is PasY lower: with 100-pixel pictures, ply 3 is at 2
    // * 130 + 10 = 270.
    const int y = d.PasY() * (pli - 1) + 10;
    d.images.push_back({carte, pli, joueur, x, y, pere});
    d.hauteur = std::max(d.hauteur, y);
    return d.NbImages() - 1;
  }

  // The next sibling's column; the drawing widens whether or not it is drawn.
  int Colonne() {
    // X only grows, so a new column lies right of every picture placed before, whatever its depth,
    // and no two subtrees overlap.
    X += d.PasX();
    d.largeur = std::max(d.largeur, X + d.PasX());
    return X;
  }

  TDispositionArbre Fin() {
    // hauteur is the top of the lowest picture, so two more rows leave room for it and a margin.
    d.largeurDessin = d.largeur + d.PasX();
    d.hauteurDessin = d.hauteur + 2 * d.PasY();
    return std::move(d);
  }

private:
  int X = 0;
};

} // namespace

std::vector<TBandeArbre> TDispositionArbre::Bandes() const {
  std::vector<TBandeArbre> bandes;
  // A band covers four plies, 4 rows of 1.3 heights. With 100-pixel pictures band i runs from 520i
  // - 1 to 520(i + 1) + 1, and the last band runs down to the drawing's bottom.
  const int H = 52 * hauteurImage / 10;
  for (int p = 1; p <= profondeur; p += 4) {
    const int i = (p - 1) / 4;
    const bool derniere = p + 4 > profondeur;
    bandes.push_back({i * H - 1, derniere ? hauteurDessin : (i + 1) * H + 1, p == 5 || p == 13 || p == 21});
  }
  return bandes;
}

std::vector<TTraitArbre> TDispositionArbre::Traits() const {
  std::vector<TTraitArbre> traits;
  traits.reserve(images.size());
  const int w = largeurImage, h = hauteurImage;
  // The first picture stands at the root's own place (column racineX, y = 10), so it gets no line.
  for (size_t i = 1; i < images.size(); ++i) {
    const TImageArbre& n = images[i];
    const int px = n.pere < 0 ? racineX : images[size_t(n.pere)].x;
    const int py = n.pere < 0 ? racineY : images[size_t(n.pere)].y;
    // Each line runs from the top centre of a picture to the bottom centre of its parent or of the
    // root's place.
    traits.push_back({n.x + w / 2, n.y, px + w / 2, py + h});
  }
  return traits;
}

namespace {

// The first declarer card among n's children whose chance is exactly 0 or 1: the
// branch is decided, and that card alone stands for it.
const nodeTF* Decide(const nodeTF& n) {
  // Only children at odd plies, declarer's cards, are tested. The first with Valeur exactly 0.0 or
  // 1.0 is taken, even if a later one also qualifies.
  for (const nodeTF* c = n.PremierFils; c; c = c->FrereSuivant)
    if (c->PliNoeud % 2 == 1 && (c->Valeur == 0.0 || c->Valeur == 1.0)) return c;
  return nullptr;
}

void PlaceStrategie(TPlaceur& p, const nodeTF& n, int x, int pere, int pli) {
  // pli is the parent's ply, so stopping here keeps every drawn ply within profondeur.
  if (pli == p.d.profondeur) return;
  // A decided child replaces all of n's children with one picture in the parent's column, with
  // nothing below it.
  if (const nodeTF* c = Decide(n)) {
    p.Place(c->Valeur == 1.0 ? CarteSucces : CarteEchec, c->PliNoeud, c->JoueurNoeud, x, pere);
    return;
  }
  int colonne = x;
  for (const nodeTF* c = n.PremierFils; c; c = c->FrereSuivant) {
    if (c != n.PremierFils) colonne = p.Colonne();
    const int image = p.Place(c->CarteNoeud, c->PliNoeud, c->JoueurNoeud, colonne, pere);
    PlaceStrategie(p, *c, colonne, image, c->PliNoeud);
  }
}

void PlaceMonde(TPlaceur& p, const noeudM& n, int x, int pere, int pli) {
  if (pli == p.d.profondeur) return;
  int colonne = x;
  for (const noeudM* c = n.PremierFils; c; c = c->FrereSuivant) {
    if (c != n.PremierFils) {
      colonne = p.Colonne();
      // Colonne has already run, so the skipped sibling still takes an empty column.
      if (c->Pli % 2 == 1) break; // declarer's ply: the best card alone
    }
    // A cut-off defender card ends the choice; declarer's best card is drawn even when
    // it is the one that cut its parent off, as the play shows it.
    if (c->Pli % 2 == 0 && c->Coupure) break;
    const int image = p.Place(c->Carte, c->Pli, c->Joueur, colonne, pere);
    PlaceMonde(p, *c, colonne, image, c->Pli);
  }
}

} // namespace

TDispositionArbre DispositionStrategie(const nodeTF* racine, int profondeur, int largeurImage, int hauteurImage) {
  TPlaceur p(profondeur, largeurImage, hauteurImage);
  // A null root gives a layout with no picture, one column wide.
  if (racine) PlaceStrategie(p, *racine, p.d.racineX, -1, 0);
  return p.Fin();
}

TDispositionArbre DispositionMonde(const noeudM* racine, int profondeur, int largeurImage, int hauteurImage) {
  TPlaceur p(profondeur, largeurImage, hauteurImage);
  if (racine) PlaceMonde(p, *racine, p.d.racineX, -1, 0);
  return p.Fin();
}

} // namespace vortanel
