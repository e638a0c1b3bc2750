/*
 * TNlabel paints its whole face itself instead of relying on QLabel's painting. It fills and
 * outlines a rounded rectangle, then draws the text inset by Marge with the label's alignment and
 * word wrap. The setters clamp negative sizes to 0. Those that change the size call updateGeometry
 * so that layouts ask for sizeHint again, and all of them call update to repaint.
 */
#include "ui/etiquette.hpp"

#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace vortanel {

TNlabel::TNlabel(QWidget* parent) : QLabel(parent) {}
TNlabel::TNlabel(const QString& texte, QWidget* parent) : QLabel(texte, parent) {}

void TNlabel::SetCourbe(int courbe) {
  courbe_ = std::max(0, courbe);
  updateGeometry();
  update();
}

void TNlabel::SetCouleurContour(const QColor& couleur) {
  contour_ = couleur;
  update();
}

void TNlabel::SetTailleContour(int taille) {
  taille_ = std::max(0, taille);
  updateGeometry();
  update();
}

void TNlabel::SetCouleur(const QColor& couleur) {
  couleur_ = couleur;
  update();
}

// 0.7071 is cos 45°: the arc's midpoint lies radius x (1 - 0.7071) in from both sides, and the
// radius is courbe_ / 2. The default courbe_ of 20 gives about 2.93.
double TNlabel::Retrait() const { return courbe_ * (1 - 0.7071) / 2; }

// With the defaults: lround(2.93) = 3, plus outline 1, plus 3, gives a margin of 7 pixels on each
// side.
int TNlabel::Marge() const { return static_cast<int>(std::lround(Retrait())) + taille_ + 3; }

QSize TNlabel::sizeHint() const {
  const QSize texte = fontMetrics().size(Qt::TextShowMnemonic, text());
  // The default 2 x lround(2.93 + 2) = 10 pixels are added to both the text's width and its
  // height.
  const int ajout = 2 * static_cast<int>(std::lround(Retrait() + 2 * taille_));
  return texte + QSize(ajout, ajout);
}

void TNlabel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  // The pen is centred on the path: half its width inside the inset rectangle.
  const double demi = taille_ / 2.0;
  const QRectF cadre = QRectF(rect()).adjusted(demi, demi, -demi, -demi);
  QPainterPath chemin;
  // Both corner radii are half of Courbe, so Courbe is the corner's diameter.
  chemin.addRoundedRect(cadre, courbe_ / 2.0, courbe_ / 2.0);
  p.fillPath(chemin, couleur_);
  if (taille_ > 0) {
    p.setPen(QPen(contour_, taille_));
    p.drawPath(chemin);
  }
  const int m = Marge();
  p.setPen(palette().color(QPalette::WindowText));
  p.setFont(font());
  const int drapeaux = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
  p.drawText(rect().adjusted(m, m, -m, -m), drapeaux, text());
}

} // namespace vortanel
