#include "ui/demarrage.hpp"

#include "core/saisie.hpp"
#include "ui/fenetre_principale.hpp"

namespace vortanel {

TForm1& Demarre(TProgramme& programme, const TArguments& arguments) {
  TForm1& f = CreeFenetres(programme);
  // The settings hold with or without a layout; the language first: changing it clears
  // the board.
  const TDemande& d = arguments.demande;
  programme.ChangeLangue(d.lang == "en" ? Langue::Anglais : Langue::Francais);
  programme.FixeGraine(d.seed);
  Dispose(d, programme.tapis(), programme.analyse());
  f.RemiseEnOrdreDesMains();
  f.MontreOptions();
  if (arguments.disposition && !arguments.fenetrePrincipale) f.SpeedButton1Click();
  else f.showMaximized();
  return f;
}

} // namespace vortanel
