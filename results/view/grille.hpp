#pragma once
// The results grid, drawn rather than made of one control per cell: only the rows in
// view are painted, so thousands of worlds or strategies scroll smoothly. A click gives
// the cell's kind and its CodeCase.
#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QStaticText>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "results/view/ecran.hpp"

namespace vortanel {

enum class GenreCase { EnTete, Marque, Objectif, Monde, Autre };

struct TCase {
  GenreCase genre = GenreCase::Autre;
  // CodeCase: 100 + s, 100 + s + 2^(20 + t), 200 + t, w, 10000. 64 bits, so that the
  // mark of a goal of 11 tricks or more keeps its bit.
  int64_t code = 10000;
  bool operator==(const TCase&) const = default;
};

inline constexpr int CodeSansAction = 10000;
// Goals a mark can carry: every trick count a suit allows.
inline constexpr int ObjectifMaxMarque = 13;
int64_t CodeMarque(int strategie, int objectif);
// The strategy and the goal of a mark's code (the lowest goal bit set); false when none is.
bool DecodeMarque(int64_t code, int& strategie, int& objectif);

enum class StyleLigne { EnTete, Monde, Titre, SansPT, Vide };

struct TLigneGrille {
  StyleLigne style = StyleLigne::Vide;
  std::string libelle, valeur;
  std::vector<std::string> levees; // world rows: one text per strategy 1..NombreAffiche
  TCase caseLibelle;               // world row or goal row; Autre elsewhere
  struct Marque {
    int strategie = 0, objectif = 0;
  };
  std::vector<Marque> marques;
  std::string bulle{}; // the tooltip of the label and value cells; "" for none
};

class TGrille : public QAbstractScrollArea {
  Q_OBJECT
public:
  explicit TGrille(const TEcran& ecran, QWidget* parent = nullptr);

  // Replaces the rows; `colonnes` strategies have a column (NombreAffiche).
  void Remplit(std::vector<TLigneGrille> lignes, int colonnes);
  void Vide();
  const std::vector<TLigneGrille>& Lignes() const { return lignes_; }
  int Colonnes() const { return colonnes_; }

  // What the user reads in a cell: the label, the value, or the strategy cell (a world
  // row's digits, or the marks at their columns with spaces between).
  QString TexteLibelle(int ligne) const;
  QString TexteValeur(int ligne) const;
  QString TexteStrategies(int ligne) const;

  // Highlights: the strategy's header, the chosen goal row, the world row (-1: none).
  void MetEnEvidence(int strategie, int objectif, int monde);
  int StrategieEnEvidence() const { return strategie_; }
  int ObjectifEnEvidence() const { return objectif_; }
  int MondeEnEvidence() const { return monde_; }

  // The cell under a point of the viewport.
  TCase CaseEn(QPoint point) const;
  // The tooltip of the row's label or value cell under a point of the viewport, or "".
  QString BulleEn(QPoint point) const;
  // The viewport rectangle of a cell, after scrolling it into view; nullopt when absent.
  std::optional<QRect> RectangleDe(TCase c);
  // Scrolls so that the row is at the top (the world rows of "Next  world").
  void DefileVers(int ligne);

  int HauteurLigne() const { return hauteur_; }
  int LargeurChiffre() const { return chiffre_; }
  const QFont& Police() const { return police_; }
  int LigneEn(int y) const; // row index at a viewport ordinate, or -1

signals:
  void CaseCliquee(vortanel::TCase c);

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent*) override;
  bool viewportEvent(QEvent* e) override;

private:
  struct Geometrie {
    int gaucheLibelle, largeurLibelle, gaucheValeur, largeurValeur, gaucheStrategies;
  };
  void AjusteDefilement();
  int Haut(int ligne) const { return ligne * hauteur_ + 1; }
  int LargeurTotale() const;

  TEcran ecran_;
  QFont police_, policeGrasse_, policeEtroite_;
  std::array<QStaticText, 10> chiffres_; // laid out once: a world row draws up to 80 of them
  int hauteur_ = 16, chiffre_ = 8;
  Geometrie g_{};
  std::vector<TLigneGrille> lignes_;
  int colonnes_ = 0;
  int strategie_ = 0, objectif_ = 0, monde_ = -1;
};

} // namespace vortanel
