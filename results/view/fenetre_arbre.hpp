#pragma once
// The game-tree window (TForm4): the tree of the strategy or the world shown on the
// results window, drawn as card pictures on a scene over the bands of the tricks, with
// a line from every card to its parent; "RETURN" goes back to the results window.
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "core/analyse.hpp"
#include "results/arbre.hpp"
#include "results/cartes_utilisateur.hpp"
#include "results/deroulement.hpp"
#include "texts/textes.hpp"

namespace vortanel {

class Tform2;

// Data code of every card picture on the scene.
inline constexpr int CodeImageNoeud = 100;

class TForm4 : public QWidget {
  Q_OBJECT
public:
  // `dossiers` gives the working folder and the screen class of the card folders.
  TForm4(const Analyse& a, const TDossiers& dossiers, Langue langue, QWidget* parent = nullptr);

  // Draws the trees the results window asks for (its two tree buttons and depth box)
  // and goes back to it on "RETURN".
  void Relie(Tform2& resultats);
  // The same without a results window: the play model, the window to hide and show
  // again, and Button9Click (show the current strategy or world again).
  void Relie(Deroulement& jeu, QWidget* resultats, std::function<void()> reaffiche);

  void FaitLangue(Langue langue);

  // The depth box: item k gives 3 + 2k plies; -1 leaves the whole deal.
  void ComboBox1Change(int item);
  // A tree button: 1 "mini", 2 "normal". True when the tree is drawn.
  bool ArbreDeJeu(int bouton);
  void Button1Click(); // "RETURN"

  // What the user sees.
  int NbImages() const;
  const TDispositionArbre& Disposition() const { return disposition_; }
  const TJeuImagesArbre& JeuImages() const { return jeu_images_; }
  QGraphicsScene& Scene() { return scene_; }
  QGraphicsView& Vue() { return *vue_; }
  QPushButton& BoutonRetour() { return *button1_; }
  // The depth the next tree is drawn to, before the cap of ArbreDeJeu (0: whole deal).
  int Profondeur() const;

  // The message box and the Yes/No question; tests replace them so nothing blocks.
  std::function<void(const QString&)> Message;
  std::function<bool(const QString&)> Confirme;

private:
  void Dessine();
  void MetImages();
  void Efface();
  // The picture of a node: the user's card (results/formats.hpp), the collapsed branches.
  QPixmap Image(const CartesUtilisateur& u, int carte, int joueur);

  const Analyse& a_;
  TDossiers dossiers_;
  Langue langue_;
  Deroulement* jeu_ = nullptr;
  QPointer<QWidget> resultats_;
  std::function<void()> reaffiche_;
  int item_ = -1;
  bool dessine_ = false;

  TJeuImagesArbre jeu_images_;
  TDispositionArbre disposition_;
  QHash<int, QPixmap> images_;
  QGraphicsScene scene_;
  QGraphicsView* vue_ = nullptr;
  QPushButton* button1_ = nullptr;
};

} // namespace vortanel
