// The desktop program. It starts on the main window; a layout given on the command line
// is analysed at once and opens the results window (or, with --main-window, is laid out
// on the main window). --screenshot FILE saves the window shown at start, then quits.
#include <QApplication>
#include <QTimer>
#include <cstdio>

#include "online/mise_a_jour.hpp"
#include "results/view/fenetre_resultats.hpp"
#include "ui/demarrage.hpp"
#include "ui/ecran.hpp"
#include "ui/fenetre_principale.hpp"

using namespace vortanel;

namespace {

void Erreur(const QString& texte) { std::fprintf(stderr, "vortanel: %s\n", qPrintable(texte)); }

// Grabs the window at its design size on this screen, then ends the program.
void Capture(QWidget& fenetre, const TEcran& e, const QString& fichier) {
  const QSize taille(e.X(1024), e.Y(768));
  fenetre.showNormal();
  fenetre.resize(taille);
  QApplication::processEvents();
  const bool ok = fenetre.grab(QRect(QPoint(), taille)).save(fichier);
  if (!ok) Erreur("cannot write " + fichier);
  QApplication::exit(ok ? 0 : 1);
}

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  app.setApplicationName("Vortanel");
  const TArguments arguments = LitArguments(app.arguments());
  if (!arguments.erreur.isEmpty()) {
    Erreur(arguments.erreur);
    return 2;
  }

  TProgramme programme(MesureEcran());
  const QString capture = arguments.capture;
  TForm1* fenetre = nullptr;
  try {
    fenetre = &Demarre(programme, arguments);
  } catch (const ErreurDemande& e) {
    Erreur(QString::fromUtf8(e.what()));
    return 2;
  }

  if (capture.isEmpty()) {
    fenetre->VerifieMiseAJour(SiteDeMiseAJour(argc, argv));
    return app.exec();
  }

  const TEcran ecran = programme.ecran();
  if (!arguments.disposition || arguments.fenetrePrincipale) {
    QTimer::singleShot(300, fenetre, [fenetre, ecran, capture] { Capture(*fenetre, ecran, capture); });
    return app.exec();
  }
  programme.Resultats().Message = [](const QString& texte) { Erreur(texte); };
  QObject::connect(&programme, &TProgramme::AnalyseEchouee, &app, [](const QString& message) {
    Erreur(message);
    QApplication::exit(1);
  });
  QObject::connect(&programme, &TProgramme::AnalyseTerminee, &app,
                   [&programme, fenetre, ecran, capture](IssueAnalyse issue) {
                     if (issue != IssueAnalyse::Analysee) {
                       // The main window has shown the outcome (and already reset the analysis).
                       Erreur(fenetre->DernierMessage() ? fenetre->DernierMessage()->text() : QString("no results"));
                       QApplication::exit(1);
                       return;
                     }
                     QTimer::singleShot(300, &programme, [&programme, ecran, capture] {
                       Tform2& resultats = programme.Resultats();
                       // A strategy being played shows the whole window at work.
                       resultats.BlocStrategie(101);
                       Capture(resultats, ecran, capture);
                     });
                   });
  return app.exec();
}
