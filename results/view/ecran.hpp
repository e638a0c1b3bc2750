#pragma once
// Screen metrics and the scale factors every window applies to its 1024 x 768 design.
#include <string>

namespace vortanel {

struct TEcran {
  int Largeur = 1024, Hauteur = 768;
  double FacteurVertical = 1.0, FacteurHorizontal = 1.0, FacteurPolice = 1.0;
  std::string ClasseEcran = "XGA"; // "XGA" or "SXGA"

  bool Sxga() const { return ClasseEcran == "SXGA"; }
  // Design pixels to screen pixels, rounded to the nearest integer.
  int X(double x) const;
  int Y(double y) const;
  int Police(double hauteur) const;
};

// The factors for a screen of this size: a portrait screen is measured by its width,
// a screen smaller than the design is never shrunk.
TEcran CalculeEcran(int largeur, int hauteur);

// Picture sizes by screen class, width x height.
struct TTailleCarte {
  int largeur = 0, hauteur = 0;
};
TTailleCarte GrandeCarte(const TEcran& e);
TTailleCarte PetiteCarte(const TEcran& e);

} // namespace vortanel
