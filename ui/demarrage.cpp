#include "ui/demarrage.hpp"

#include "core/saisie.hpp"
#include "ui/fenetre_principale.hpp"

namespace vortanel {

TForm1& Demarre(TProgramme& programme, const TArguments& arguments) {
  TForm1& f = CreeFenetres(programme);
  if (!arguments.disposition) {
    f.showMaximized();
    return f;
  }
  const TDemande& d = arguments.demande;
  // The language first: changing it clears the board.
  programme.ChangeLangue(d.lang == "en" ? Langue::Anglais : Langue::Francais);
  programme.FixeGraine(d.seed);
  Dispose(d, programme.tapis(), programme.analyse());
  f.RemiseEnOrdreDesMains();
  f.MontreOptions();
  if (arguments.fenetrePrincipale) f.showMaximized();
  else f.SpeedButton1Click();
  return f;
}

} // namespace vortanel
