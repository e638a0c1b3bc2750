#pragma once
// A label drawn as a rounded rectangle: filled with its colour, outlined, its caption
// kept clear of the rounded corners.
#include <QColor>
#include <QLabel>

namespace vortanel {

class TNlabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(int Courbe READ Courbe WRITE SetCourbe)
  Q_PROPERTY(QColor CouleurContour READ CouleurContour WRITE SetCouleurContour)
  Q_PROPERTY(int TailleContour READ TailleContour WRITE SetTailleContour)
  Q_PROPERTY(QColor Couleur READ Couleur WRITE SetCouleur)
public:
  explicit TNlabel(QWidget* parent = nullptr);
  explicit TNlabel(const QString& texte, QWidget* parent = nullptr);

  int Courbe() const { return courbe_; } // corner diameter
  QColor CouleurContour() const { return contour_; }
  int TailleContour() const { return taille_; } // outline width
  QColor Couleur() const { return couleur_; }   // fill
  void SetCourbe(int courbe);
  void SetCouleurContour(const QColor& couleur);
  void SetTailleContour(int taille);
  void SetCouleur(const QColor& couleur);

  // Space kept between the frame and the caption on every side.
  int Marge() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return sizeHint(); }

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  // Courbe x (1 - 0.7071) / 2: how far the corner's arc reaches into the rectangle.
  double Retrait() const;

  int courbe_ = 20;
  QColor contour_ = Qt::black;
  int taille_ = 1;
  QColor couleur_ = QColor(255, 255, 225);
};

} // namespace vortanel
