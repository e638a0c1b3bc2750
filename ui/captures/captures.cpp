// Pictures of the windows for the README: the main window with a layout laid out, the
// results window playing a strategy and pricing two contracts, and the four option
// dialogs, for one screen size and one language. Run from the folder that holds the program's pictures (the build
// folder): vortanel-captures WIDTHxHEIGHT fr|en OUTPUT_FOLDER
#include <QApplication>
#include <QDir>
#include <cstdio>

#include "engine/analyseur.hpp"
#include "results/view/fenetre_resultats.hpp"
#include "ui/dialogues.hpp"
#include "ui/fenetre_principale.hpp"
#include "ui/programme.hpp"

using namespace vortanel;

namespace {

bool Sauve(QWidget& w, const QString& fichier) {
  QApplication::processEvents();
  const bool ok = w.grab().save(fichier);
  std::fprintf(ok ? stdout : stderr, "%s %s\n", ok ? "written" : "cannot write", qPrintable(fichier));
  return ok;
}

// A window at its design size on this screen, as the user sees it maximised.
bool SauveFenetre(QWidget& w, const TEcran& e, const QString& fichier) {
  w.showNormal();
  w.resize(e.X(1024), e.Y(768));
  return Sauve(w, fichier);
}

} // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const QStringList args = app.arguments();
  int largeur = 0, hauteur = 0;
  if (args.size() != 4 || std::sscanf(qPrintable(args[1]), "%dx%d", &largeur, &hauteur) != 2 ||
      (args[2] != "fr" && args[2] != "en")) {
    std::fprintf(stderr, "usage: vortanel-captures WIDTHxHEIGHT fr|en OUTPUT_FOLDER\n");
    return 2;
  }
  const QString langue = args[2];
  const QDir sortie(args[3]);
  const QString suffixe = QString("-%1-%2x%3.png").arg(langue).arg(largeur).arg(hauteur);

  TProgramme programme(CalculeEcran(largeur, hauteur));
  TForm1& f = CreeFenetres(programme);
  const TEcran& e = programme.ecran();
  if (langue == "en") f.FaitAnglais();
  f.showMaximized();

  // The longest option captions: a strong opponent and an entry limit.
  TDemande d;
  d.north = "AQT98";
  d.south = "5432";
  d.lang = langue.toStdString();
  d.strongOpp = "west";
  d.entriesSouth = 1;
  Dispose(d, programme.tapis(), programme.analyse());
  f.RemiseEnOrdreDesMains();
  f.MontreOptions();
  bool ok = SauveFenetre(f, e, sortie.filePath("principale" + suffixe));

  // Each dialog over the main window, as its option button opens it.
  const struct {
    QPushButton* option;
    QDialog* dialogue;
    const char* nom;
  } dialogues[] = {{f.BitBtn1, f.Form3, "parite"},
                   {f.BitBtn2, f.Form6, "remontees"},
                   {f.BitBtn3, f.Form7, "flanc-long"},
                   {f.BitBtn4, f.Form8, "flanc-fort"}};
  for (const auto& dialogue : dialogues) {
    dialogue.option->click();
    ok = Sauve(*dialogue.dialogue, sortie.filePath(QString("dialogue-") + dialogue.nom + suffixe)) && ok;
    dialogue.dialogue->reject();
  }

  // The results window on the plain layout, playing the first strategy, one trick in.
  f.SpeedButton3Click();
  d.strongOpp.clear();
  d.entriesSouth = -1;
  Dispose(d, programme.tapis(), programme.analyse());
  // ANALYSER, as the user starts it: the main window gives way to the results.
  IssueAnalyse issue = IssueAnalyse::Arretee;
  QObject::connect(&programme, &TProgramme::AnalyseTerminee, [&issue](IssueAnalyse i) { issue = i; });
  f.SpeedButton1Click();
  programme.Travail().Attend();
  if (issue != IssueAnalyse::Analysee) {
    std::fprintf(stderr, "the example gives no results\n");
    return 1;
  }
  Tform2& r = programme.Resultats();
  r.BlocStrategie(101);
  for (int i = 0; i < 2 && !r.Jeu().Termine(); ++i) {
    r.CarteMin(0);
    while (r.EnPause()) QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  ok = SauveFenetre(r, e, sortie.filePath("resultats" + suffixe)) && ok;
  // The same window pricing 3NT and 4 spades: the contract rows under the grid.
  r.Contrats().ContratsIMP(35);
  r.Contrats().ContratsIMP(44);
  ok = SauveFenetre(r, e, sortie.filePath("contrats" + suffixe)) && ok;
  return ok ? 0 : 1;
}
