/*
 * Helpers that turn design pixels into screen pixels through the TEcran factors, and that set
 * background and text colours through the widget palette.
 */
#include "ui/disposition.hpp"

#include <QPalette>

namespace vortanel {

void Place(QWidget* w, const TEcran& e, int x, int y, int largeur, int hauteur) {
  w->setGeometry(e.X(x), e.Y(y), e.X(largeur), e.Y(hauteur));
}

void Police(QWidget* w, const TEcran& e, int hauteur, bool gras) {
  QFont f = w->font();
  // The scaled height is held at least 1, because QFont::setPixelSize needs a positive size.
  f.setPixelSize(std::max(1, e.Police(hauteur)));
  f.setBold(gras);
  w->setFont(f);
}

void Fond(QWidget* w, const QColor& couleur) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, couleur);
  // Base is set as well as Window, so input widgets such as combo lists take the same colour.
  p.setColor(QPalette::Base, couleur);
  w->setPalette(p);
  // Without auto-fill, a child widget's palette Window colour is not painted.
  w->setAutoFillBackground(true);
}

void CouleurTexte(QWidget* w, const QColor& couleur) {
  QPalette p = w->palette();
  p.setColor(QPalette::WindowText, couleur);
  p.setColor(QPalette::ButtonText, couleur);
  p.setColor(QPalette::Text, couleur);
  w->setPalette(p);
}

} // namespace vortanel
