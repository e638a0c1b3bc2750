#pragma once
// The program: the one analysis, the pads, the language and its text tables, the screen
// metrics and folder table, the windows, and the analysis runner. Windows receive a
// TProgramme& and read everything shared through it.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "core/analyse.hpp"
#include "core/saisie.hpp"
#include "core/tapis.hpp"
#include "engine/analyseur.hpp"
#include "results/view/ecran.hpp"
#include "texts/textes.hpp"
#include "ui/travail.hpp"

namespace vortanel {

class Tform2;

// The program's command line: the layout options of `vortanel-cli analyse`, and
// --screenshot FILE (grab the results window once shown, then quit).
struct TArguments {
  bool disposition = false; // a layout was given: analyse it at start
  TDemande demande;
  QString capture;
  QString erreur; // not empty: the command line is wrong
};
TArguments LitArguments(const QStringList& arguments);

class TProgramme : public QObject {
  Q_OBJECT
public:
  // `base` is the working folder the picture, card and help folders hang from (empty:
  // the current folder). The results window is created here, hidden.
  explicit TProgramme(const TEcran& ecran, const QString& base = QString(), QObject* parent = nullptr);
  ~TProgramme() override;

  // Do not touch the analysis or the pads while Travail().Occupe().
  Analyse& analyse() { return *analyse_; }
  const Analyse& analyse() const { return *analyse_; }
  TTapis& tapis() { return tapis_; }

  Langue langue() const { return langue_; }
  const TTextes& textes() const { return textes_; }
  const TDossiers& dossiers() const { return textes_.dossiers; }
  const TEcran& ecran() const { return ecran_; }
  QString Base() const { return base_; }

  // Sets the language, rebuilds the folder and text tables, relabels the results window,
  // then emits LangueChangee so the other windows relabel themselves.
  void ChangeLangue(Langue langue);

  // The windows. The results window belongs to the program; the others are handed over
  // by whoever builds them (the program then owns and deletes them).
  Tform2& Resultats() { return *resultats_; }
  QWidget* FenetrePrincipale() const { return principale_.get(); }
  void DefinitFenetrePrincipale(std::unique_ptr<QWidget> fenetre);
  QWidget* FenetreArbre() const { return arbre_.get(); }
  void DefinitFenetreArbre(std::unique_ptr<QWidget> fenetre);
  QWidget* FenetreRapport() const { return rapport_.get(); }
  void DefinitFenetreRapport(std::unique_ptr<QWidget> fenetre);

  TTravail& Travail() { return travail_; }
  // Analyses the pads off the interface thread; AnalyseTerminee follows. Returns false
  // while an analysis is already running (the request is ignored).
  bool LanceAnalyse(const TOptionsRecherche& options = {});
  // Fills and shows the results window on the finished analysis.
  void MontreResultats();
  // "RETURN" of the results window: hides it, resets the analysis (keeping the entered
  // North-South hands), lays those hands out again on the pads, shows the main window,
  // then emits RetourAuxCartesFait. Without a main window the program ends.
  void RetourAuxCartes();

signals:
  void LangueChangee(vortanel::Langue langue);
  void AnalyseTerminee(vortanel::IssueAnalyse issue);
  void AnalyseEchouee(QString message);
  void RetourAuxCartesFait();

private:
  TEcran ecran_;
  QString base_;
  Langue langue_ = Langue::Francais;
  TTextes textes_;
  std::unique_ptr<Analyse> analyse_;
  TTapis tapis_;
  TTravail travail_;
  std::unique_ptr<QWidget> principale_, arbre_, rapport_;
  std::unique_ptr<Tform2> resultats_;
};

} // namespace vortanel
