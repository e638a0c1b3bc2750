#pragma once
// Contract pricing on the results window: the 35 contract buttons, the contract rows
// drawn below the results grid (same columns, so their markers line up with the grid's),
// the hidden print-out area and the detail panel with the IMP matrix over the board.
#include <QAbstractScrollArea>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <functional>

#include "core/analyse.hpp"
#include "results/view/ecran.hpp"
#include "results/view/grille.hpp"
#include "scoring/contrats.hpp"
#include "texts/textes.hpp"

namespace vortanel {

// Background of a contract row's first cell.
enum class TeinteContrat { Sarcelle, Jaune, Violet, Fuchsia };

struct TLigneContratVue {
  TLigneContrat ligne;
  bool entete = false; // "Set of all contracts"
  int niveau = 0, couleur = 0;
  TeinteContrat teinte = TeinteContrat::Sarcelle;
};

class TLignesContrats : public QAbstractScrollArea {
  Q_OBJECT
public:
  TLignesContrats(const TEcran& ecran, const TGrille& grille, QWidget* parent = nullptr);

  std::vector<TLigneContratVue>& Lignes() { return lignes_; }
  void Ajoute(TLigneContratVue ligne); // and scrolls it into view
  void Vide();
  void Actualise();
  int LigneEn(int y) const;
  // The viewport rectangle of a row's first cell, or of its marker of strategy s.
  QRect RectangleLibelle(int ligne) const;
  QRect RectangleMarque(int ligne, int s) const;
  // Tooltips: the score cells, and the label of a yellow row.
  void Bulles(const QString& score, const QString& jaune);
  // The tooltip under a point of the viewport, or "".
  QString BulleEn(QPoint point) const;

signals:
  void LibelleClique(int ligne);
  void MarqueCliquee(int64_t code); // CodeMarque of the strategy and the row's goal

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent*) override;
  bool viewportEvent(QEvent* e) override;

private:
  void AjusteDefilement();
  int Haut(int ligne) const { return ligne * HauteurLigne() + 1; }
  int HauteurLigne() const;
  int Chiffre() const;

  TEcran ecran_;
  const TGrille& grille_;
  QFont police_;
  std::vector<TLigneContratVue> lignes_;
  QString bulleScore_, bulleJaune_;
};

class TPanneauContrats : public QWidget {
  Q_OBJECT
public:
  // The button block is this widget; the rows, the print-out area and the detail panel
  // are children of `fenetre`, the results window, placed by Place.
  TPanneauContrats(Analyse& a, const TEcran& ecran, const TTextes& textes, TGrille& grille, QWidget* fenetre);

  // Design rectangles (1024 x 768) of the button block, of the strategies panel the grid
  // shares with the rows, and of the board the detail panel covers.
  void Place(QRect boutons, QRect panneau, QRect plateau);

  // A new results display: flags, rows, print-out area and detail panel start afresh.
  void Prepare();
  void FaitLangue();
  // Part of clearing the results window's transient displays: the detail panel goes.
  void FermeDetail();

  // The handlers, by tag.
  void ContratsIMP(int tag);
  void BlocImpGlobal(int code);
  void BlocImpclick(int code);

  // What the user sees.
  QToolButton* Bouton(int tag) const;
  QString Legende() const { return legende_->text(); }
  TLignesContrats& Lignes() { return *lignes_; }
  QString TexteZone() const { return zone_->toPlainText(); }
  const TZoneImpression& Zone() const { return contrats_.zone; }
  bool DetailOuvert() const { return detail_ && detail_->isVisible(); }
  QString TitreDetail() const { return titre_->text(); }
  QString TexteDetail() const { return matrice_ ? matrice_->toPlainText() : QString(); }
  QPlainTextEdit* Matrice() const { return matrice_; }
  QScrollArea* Detail() const { return detail_; }

  // Set by the results window.
  std::function<void()> EffaceAffichages;    // clears its transient displays
  std::function<void(int)> FixeObjectif;     // ObjectifCourant, LeveesEnPlus included
  std::function<void(int64_t)> MontreMarque; // BlocStrategiestar of a row marker
  std::function<void(const QString&)> Message;

private:
  void Clic(int ligne);
  void Relibelle(TLigneContratVue& l) const;
  void AfficheZone();
  void MetImages();
  QIcon ImageBouton(int niveau, int couleur) const;
  void Partage(); // the grid above, the rows below, once rows exist
  Langue langue() const { return a_.langue; }

  Analyse& a_;
  TEcran ecran_;
  const TTextes& textes_;
  TGrille& grille_;
  TContrats contrats_;
  QRect panneau_; // design rectangle of the strategies panel
  QLabel* legende_ = nullptr;
  std::array<QToolButton*, 76> boutons_{};
  TLignesContrats* lignes_ = nullptr;
  QPlainTextEdit* zone_ = nullptr;
  QLabel* titre_ = nullptr;
  QScrollArea* detail_ = nullptr;
  QPointer<QPlainTextEdit> matrice_;
};

} // namespace vortanel
