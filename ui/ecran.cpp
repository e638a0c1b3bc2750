/*
 * Measures the primary screen, and uses the 1024 x 768 design size when Qt reports none.
 */
#include "ui/ecran.hpp"

#include <QGuiApplication>
#include <QScreen>

namespace vortanel {

TEcran MesureEcran() {
  const QScreen* ecran = QGuiApplication::primaryScreen();
  if (!ecran) return CalculeEcran(1024, 768);
  const QSize taille = ecran->size();
  return CalculeEcran(taille.width(), taille.height());
}

} // namespace vortanel
