// The desktop program: analyses the layout given on the command line and opens the
// results window on it.
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>

#include "core/preparation.hpp"
#include "results/view/fenetre_resultats.hpp"
#include "ui/ecran.hpp"
#include "ui/programme.hpp"

using namespace vortanel;

namespace {

void Erreur(const QString& texte) { std::fprintf(stderr, "vortanel: %s\n", qPrintable(texte)); }

// The message of an analysis that opens no results window.
QString MessageIssue(const Analyse& a, IssueAnalyse issue) {
  const TMessages& m = TextesDe(a.langue).messages;
  switch (issue) {
  case IssueAnalyse::ToujoursGagne:
    return QString::fromStdString(MessageToujours(a.langue, a.ResultatDirect + a.table.LeveesEnPlus));
  case IssueAnalyse::LimiteRefusee: return QString::fromStdString(m.LimiteRemonteesRefusee);
  default: return QString::fromStdString(m.RequeteSansSolution);
  }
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
  if (!arguments.disposition) {
    Erreur("give a layout, e.g. --north AQ10 --south 432 [--lang en]");
    return 2;
  }

  TProgramme programme(MesureEcran());
  try {
    Dispose(arguments.demande, programme.tapis(), programme.analyse());
  } catch (const ErreurDemande& e) {
    Erreur(QString::fromUtf8(e.what()));
    return 2;
  }
  programme.ChangeLangue(programme.analyse().langue);

  const QString capture = arguments.capture;
  QObject::connect(&programme, &TProgramme::AnalyseEchouee, &app, [](const QString& message) {
    Erreur(message);
    QApplication::exit(1);
  });
  QObject::connect(&programme, &TProgramme::AnalyseTerminee, &app, [&programme, capture](IssueAnalyse issue) {
    if (issue != IssueAnalyse::Analysee) {
      const QString message = MessageIssue(programme.analyse(), issue);
      if (capture.isEmpty()) QMessageBox::information(nullptr, "Vortanel", message);
      else Erreur(message);
      QApplication::exit(1);
      return;
    }
    if (!capture.isEmpty()) programme.Resultats().Message = [](const QString& texte) { Erreur(texte); };
    programme.MontreResultats();
    if (capture.isEmpty()) return;
    QTimer::singleShot(300, &programme, [&programme, capture] {
      Tform2& fenetre = programme.Resultats();
      // A strategy being played shows the whole window at work.
      fenetre.BlocStrategie(101);
      const bool ok = fenetre.grab().save(capture);
      if (!ok) Erreur("cannot write " + capture);
      QApplication::exit(ok ? 0 : 1);
    });
  });
  programme.LanceAnalyse();
  return app.exec();
}
