#pragma once
// The program: the one analysis, the pads, the language and its text tables, the screen
// metrics and folder table, the windows, and the analysis runner. Windows receive a
// TProgramme& and read everything shared through it.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

#include "core/analyse.hpp"
#include "core/saisie.hpp"
#include "core/tapis.hpp"
#include "engine/analyseur.hpp"
#include "results/view/ecran.hpp"
#include "texts/textes.hpp"
#include "ui/travail.hpp"

namespace vortanel {

class Tform2;
class TForm4;
class TForm9;

// The program's command line: the layout options of `vortanel-cli analyse` and its
// settings (language, display, seed), --layout FILE or a lone FILE (a saved layout; the
// options given beside it win), --main-window (lay the layout out on the main window
// instead of analysing it), --screenshot FILE (grab the window shown at start, then quit)
// and --update-site URL.
struct TArguments {
  bool disposition = false;       // a layout was given: analyse it at start
  bool fenetrePrincipale = false; // --main-window
  TDemande demande;
  QString capture;
  QString erreur; // not empty: the command line is wrong
};
TArguments LitArguments(const QStringList& arguments);

// Whether `d` lays nothing out: no card, chip, discard or constraint.
bool DispositionVide(const TDemande& d);
// A layout file; throws ErreurDemande saying why it cannot be read or is not a layout.
TDemande LitFichierDisposition(const QString& fichier);

class TProgramme : public QObject {
  Q_OBJECT
public:
  // `base` is the working folder the picture, card and help folders hang from (empty:
  // the current folder). The windows are created afterwards, in the start-up order
  // (CreeFenetres, ui/fenetre_principale.hpp).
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

  // Sets the language, rebuilds the folder and text tables, relabels the results,
  // game-tree and report windows, then emits LangueChangee for the main window.
  void ChangeLangue(Langue langue);

  // The windows, each created once, hidden, and kept until the program ends. The main
  // window is handed over by whoever builds it (the program then owns it).
  Tform2& Resultats() { return *resultats_; }
  QWidget* FenetrePrincipale() const { return principale_.get(); }
  void DefinitFenetrePrincipale(std::unique_ptr<QWidget> fenetre);
  void CreeResultats();
  // The game-tree window, drawing what the results window asks for.
  void CreeArbre();
  TForm4* Arbre() const { return arbre_.get(); }
  // The report window, opened by the results window's "Results table".
  void CreeRapport();
  TForm9* Rapport() const { return rapport_.get(); }

  TTravail& Travail() { return travail_; }
  // Analyses the pads and the constraints off the interface thread, on an analysis of the
  // worker's own; AnalyseTerminee follows, once the finished analysis has replaced this
  // program's. Returns false while an analysis is already running (the request is ignored).
  bool LanceAnalyse(const TOptionsRecherche& options = {});
  // Asks the running analysis to stop: AnalyseTerminee(Arretee) follows and the layout,
  // the constraints and the analysis stay as they were.
  void ArreteAnalyse() { travail_.Arrete(); }
  // The seed of the analyses (--seed at start).
  void FixeGraine(uint32_t graine) { graine_ = graine; }
  uint32_t Graine() const { return graine_; }

  // The layout on the pads with its constraints and this program's settings.
  TDemande Disposition() const;
  // Clears the board and lays `d`'s layout out with its constraints (the language and
  // display settings stay); throws ErreurDemande, the board then cleared.
  void PoseDisposition(const TDemande& d);
  // The layout a reset is about to clear, kept for one undo; RETURN keeps the layout that
  // was analysed.
  void RetientDisposition(const TDemande& d) { avantRemise_ = d; }
  void RetientDisposition() { avantRemise_ = Disposition(); }
  const std::optional<TDemande>& DispositionRetenue() const { return avantRemise_; }
  const TDemande& DispositionAnalysee() const { return analysee_; }
  void OublieDisposition() { avantRemise_.reset(); }
  // Fills and shows the results window on the finished analysis.
  void MontreResultats();
  // "RETURN" of the results window: hides it, resets the analysis (keeping the entered
  // North-South hands), lays those hands out again on the pads, shows the main window,
  // then emits RetourAuxCartesFait. Without a main window the program ends.
  void RetourAuxCartes();

signals:
  void LangueChangee(vortanel::Langue langue);
  void AnalyseTerminee(vortanel::IssueAnalyse issue);
  void ProgresAnalyse(qint64 noeuds, double secondes, int pli);
  void AnalyseEchouee(QString message);
  void RetourAuxCartesFait();

protected:
  // Closing the results or game-tree window from its title bar, while the main window is
  // hidden, acts as its "RETURN" rather than ending the program.
  bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
  TEcran ecran_;
  QString base_;
  Langue langue_ = Langue::Francais;
  TTextes textes_;
  std::unique_ptr<Analyse> analyse_;
  TTapis tapis_;
  TTravail travail_;
  uint32_t graine_ = 1;
  TDemande analysee_; // the layout of the running or last analysis
  std::optional<TDemande> avantRemise_;
  std::unique_ptr<QWidget> principale_;
  std::unique_ptr<Tform2> resultats_;
  std::unique_ptr<TForm4> arbre_;
  std::unique_ptr<TForm9> rapport_;
};

} // namespace vortanel
