#pragma once
// Controls are designed in pixels for a 1024 x 768 screen and scaled by the screen's
// factors as they are placed.
#include <QColor>
#include <QWidget>

#include "results/view/dessin.hpp"
#include "results/view/ecran.hpp"

namespace vortanel {

// Left and width by the horizontal factor, top and height by the vertical one.
void Place(QWidget* w, const TEcran& e, int x, int y, int largeur, int hauteur);
// A font of this design pixel height (a negative LCL height), scaled by the font factor.
void Police(QWidget* w, const TEcran& e, int hauteur, bool gras = false);
// Background colour painted by the widget itself.
void Fond(QWidget* w, const QColor& couleur);
// Colour of the text of a label or button.
void CouleurTexte(QWidget* w, const QColor& couleur);

inline const QColor Rouge(255, 0, 0);

} // namespace vortanel
