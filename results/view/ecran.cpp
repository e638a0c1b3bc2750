/*
 * Turns a screen size into scale factors from the 1024 x 768 design, and picks card picture sizes
 * by screen class.
 */
#include "results/view/ecran.hpp"

#include <algorithm>
#include <cmath>

namespace vortanel {

int TEcran::X(double x) const { return static_cast<int>(std::lround(x * FacteurHorizontal)); }
int TEcran::Y(double y) const { return static_cast<int>(std::lround(y * FacteurVertical)); }
int TEcran::Police(double hauteur) const { return static_cast<int>(std::lround(hauteur * FacteurPolice)); }

TEcran CalculeEcran(int largeur, int hauteur) {
  TEcran e;
  e.Largeur = largeur;
  e.Hauteur = hauteur;
  // The shorter side sets the vertical factor: a portrait 1080 x 1920 screen gets 1080 / 768,
  // about 1.41, rather than 2.5.
  const int hs = largeur < hauteur ? largeur : hauteur;
  e.FacteurVertical = hs / 768.0;
  e.FacteurHorizontal = largeur / 1024.0;
  e.FacteurPolice = std::min(e.FacteurVertical, e.FacteurHorizontal);
  e.ClasseEcran = e.FacteurVertical >= 1.4 && e.FacteurHorizontal >= 1.4 ? "SXGA" : "XGA";
  if (e.FacteurVertical < 1 || e.FacteurHorizontal < 1) {
    e.FacteurVertical = std::max(e.FacteurVertical, 1.0);
    e.FacteurHorizontal = std::max(e.FacteurHorizontal, 1.0);
    // On a screen smaller than the design every factor below 1 is raised to 1 and fonts keep their
    // design size: 800 x 600 gives 1.0 both ways.
    e.FacteurPolice = 1.0;
  }
  return e;
}

TTailleCarte GrandeCarte(const TEcran& e) { return e.Sxga() ? TTailleCarte{80, 125} : TTailleCarte{64, 100}; }
TTailleCarte PetiteCarte(const TEcran& e) { return e.Sxga() ? TTailleCarte{36, 52} : TTailleCarte{25, 36}; }

} // namespace vortanel
