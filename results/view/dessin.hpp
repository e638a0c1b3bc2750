#pragma once
// Pieces shared by the drawn tables of the results window: the palette and the scroll
// arithmetic of rows of equal height.
#include <QAbstractScrollArea>
#include <QColor>
#include <QScrollBar>
#include <algorithm>

namespace vortanel {

inline const QColor FondInfo(255, 255, 225);
inline const QColor Sarcelle(0, 128, 128);
inline const QColor Marine(0, 0, 128);
inline const QColor Aqua(0, 255, 255);
inline const QColor Jaune(255, 255, 0);

// Scroll ranges for a drawn content of `largeur` x `hauteur` pixels.
inline void RegleDefilement(QAbstractScrollArea& zone, int largeur, int hauteur) {
  const QSize vue = zone.viewport()->size();
  zone.verticalScrollBar()->setRange(0, std::max(0, hauteur - vue.height()));
  zone.verticalScrollBar()->setPageStep(vue.height());
  zone.horizontalScrollBar()->setRange(0, std::max(0, largeur - vue.width()));
  zone.horizontalScrollBar()->setPageStep(vue.width());
}

// The row under viewport ordinate y, rows of `hauteurLigne` starting 1 pixel down, or -1.
inline int LigneSous(const QAbstractScrollArea& zone, int y, int hauteurLigne, int nbLignes) {
  const int yy = y + zone.verticalScrollBar()->value() - 1;
  if (yy < 0) return -1;
  const int ligne = yy / std::max(1, hauteurLigne);
  return ligne < nbLignes ? ligne : -1;
}

} // namespace vortanel
