/*
 * Holds the program's shared state: the analysis, the pads, the texts in the current language, and
 * the results, game-tree and report windows, each created at most once. The worker thread runs an
 * analysis on a copy of the current layout; when it finishes, its result is moved into the
 * existing Analyse, so every window keeps reading the same object. While the worker is busy,
 * actions that read or reset the analysis do nothing. The free functions read layout files and the
 * command line into a TDemande that start-up lays out or checks.
 */
#include "ui/programme.hpp"

#include <algorithm>

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <vector>

#include "report/view/fenetre_rapport.hpp"
#include "results/view/fenetre_arbre.hpp"
#include "results/view/fenetre_resultats.hpp"

namespace vortanel {

// An empty base means the current directory. The texts and the analysis both start in langue_'s
// initial language.
TProgramme::TProgramme(const TEcran& ecran, const QString& base, QObject* parent)
    : QObject(parent), ecran_(ecran), base_(base.isEmpty() ? QDir::currentPath() : base),
      analyse_(std::make_unique<Analyse>()) {
  textes_.dossiers.Base = base_.toStdString();
  textes_.dossiers.ClasseEcran = ecran_.ClasseEcran;
  ChargeTextes(textes_, langue_);
  analyse_->langue = langue_;
  // When Prend yields nothing, the previous analysis stays in place, but the outcome is still
  // emitted.
  connect(&travail_, &TTravail::Terminee, this, [this](IssueAnalyse issue) {
    // The windows hold references into this analysis: it is replaced in place.
    if (std::unique_ptr<Analyse> faite = travail_.Prend()) *analyse_ = std::move(*faite);
    emit AnalyseTerminee(issue);
  });
  connect(&travail_, &TTravail::Progres, this, &TProgramme::ProgresAnalyse);
  connect(&travail_, &TTravail::Echouee, this, &TProgramme::AnalyseEchouee);
}

TProgramme::~TProgramme() {
  travail_.Arrete(); // nobody is left to read its results
  // Attend blocks until the worker has stopped, so nothing writes into the analysis while the
  // windows below are destroyed.
  travail_.Attend();
  // The windows go before the analysis they read; the game tree before the results
  // window whose play it follows.
  rapport_.reset();
  arbre_.reset();
  resultats_.reset();
  principale_.reset();
}

// Later calls return at once. A report request is honoured only when the report window exists and
// no analysis is running.
void TProgramme::CreeResultats() {
  if (resultats_) return;
  resultats_ = std::make_unique<Tform2>(*analyse_, ecran_, textes_);
  connect(resultats_.get(), &Tform2::Retour, this, &TProgramme::RetourAuxCartes);
  resultats_->installEventFilter(this);
  connect(resultats_.get(), &Tform2::TableauDemande, this, [this] {
    if (rapport_ && !travail_.Occupe()) rapport_->Ouvre(*analyse_);
  });
}

// Does nothing until the results window exists, because the tree is linked to it.
void TProgramme::CreeArbre() {
  if (arbre_ || !resultats_) return;
  arbre_ = std::make_unique<TForm4>(*analyse_, textes_.dossiers, langue_);
  arbre_->Relie(*resultats_);
  arbre_->installEventFilter(this);
}

// Acts only when the main window exists and is hidden. Closing a visible results or tree window is
// then turned into that window's own return button. While an analysis runs, the results window's
// close is swallowed with no action. All other events pass through.
bool TProgramme::eventFilter(QObject* objet, QEvent* evenement) {
  if (evenement->type() != QEvent::Close || !principale_ || principale_->isVisible()) return false;
  if (objet == resultats_.get() && resultats_->isVisible()) {
    evenement->ignore();
    if (!travail_.Occupe()) resultats_->Button4Click();
    return true;
  }
  if (objet == arbre_.get() && arbre_->isVisible()) {
    evenement->ignore();
    arbre_->Button1Click();
    return true;
  }
  return false;
}

void TProgramme::CreeRapport() {
  if (rapport_) return;
  rapport_ = std::make_unique<TForm9>(base_.toStdString());
  rapport_->ComposeFiche(ecran_.FacteurHorizontal, ecran_.FacteurVertical, ecran_.FacteurPolice);
  rapport_->FaitLangue(langue_);
  rapport_->FaitImages(textes_.dossiers.Images);
}

void TProgramme::ChangeLangue(Langue langue) {
  langue_ = langue;
  ChargeTextes(textes_, langue_);
  // A running analysis keeps its language; the next LanceAnalyse takes the language from
  // Disposition anyway.
  if (!travail_.Occupe()) analyse_->langue = langue_;
  if (resultats_) resultats_->FaitLangue();
  if (arbre_) arbre_->FaitLangue(langue_);
  if (rapport_) rapport_->FaitLangue(langue_); // its picture does not depend on the language
  emit LangueChangee(langue_);
}

void TProgramme::DefinitFenetrePrincipale(std::unique_ptr<QWidget> fenetre) { principale_ = std::move(fenetre); }

// The pads' cards plus the current language, display, strategy choice and seed.
TDemande TProgramme::Disposition() const {
  TDemande d = DemandeDepuisTapis(tapis_, analyse_->limite);
  d.lang = langue_ == Langue::Anglais ? "en" : "fr";
  d.display = analyse_->AffichageCanonique ? "simplified" : "normal";
  d.strategies = analyse_->StrategiesUtiles ? "useful" : "all";
  d.seed = graine_;
  return d;
}

void TProgramme::PoseDisposition(const TDemande& d) {
  // Starting from the current layout keeps every setting that d leaves unset.
  TDemande pose = Disposition();
  CopieDisposition(d, pose);
  InitialiseVariablesGlobales(*analyse_, true);
  try {
    Dispose(pose, tapis_, *analyse_); // clears the pads first
  } catch (const ErreurDemande&) {
    // On a refused layout, the analysis and pads go back to an empty central pad before the error
    // is rethrown, so the caller never sees a half-laid board.
    InitialiseVariablesGlobales(*analyse_, true);
    tapis_.InitieTapisCentral();
    throw;
  }
}

bool TProgramme::LanceAnalyse(const TOptionsRecherche& options) {
  if (travail_.Occupe()) return false;
  // analysee_ outlives the run: RetourAuxCartes remembers it as the last analysed layout.
  analysee_ = Disposition(); // the worker's analysis takes its language from it
  return travail_.Lance(analysee_, options);
}

void TProgramme::MontreResultats() {
  if (travail_.Occupe() || !resultats_) return;
  resultats_->FormShow();
}

// Ignored while busy. With no main window, as when a layout is analysed straight from the command
// line, returning ends the program.
void TProgramme::RetourAuxCartes() {
  if (travail_.Occupe()) return;
  if (resultats_) resultats_->hide();
  RetientDisposition(analysee_);
  InitialiseVariablesGlobales(*analyse_, false); // keeps the entered North-South hands
  analyse_->langue = langue_;
  tapis_.RestaurePositionInitiale(analyse_->table.CopieSud, analyse_->table.CopieNord);
  if (principale_) principale_->show();
  emit RetourAuxCartesFait();
  if (!principale_) QApplication::quit();
}

} // namespace vortanel

namespace vortanel {

bool DispositionVide(const TDemande& d) {
  // Computed once. A layout counts as empty when its text equals that of a default TDemande.
  static const std::string vide = TexteDisposition(TDemande{});
  return TexteDisposition(d) == vide;
}

TDemande LitFichierDisposition(const QString& fichier) {
  QFile f(fichier);
  // A layout is a line of text; anything much larger is not one.
  constexpr qint64 TailleMax = 64 * 1024;
  if (!f.open(QIODevice::ReadOnly)) throw ErreurDemande(f.errorString().toStdString());
  // For example, a 70,000-byte file is refused before anything is read.
  if (f.size() > TailleMax) throw ErreurDemande("too large for a layout");
  return LitDisposition(f.read(TailleMax).toStdString());
}

TArguments LitArguments(const QStringList& arguments) {
  TArguments r;
  TDemande& d = r.demande;
  d.lang = "fr"; // the program starts in French
  std::vector<const TOptionDemande*> donnees;
  QString fichier;
  for (int i = 1; i < arguments.size(); ++i) {
    QString nom = arguments[i], valeur;
    bool enLigne = false;
    if (!nom.startsWith("-")) {
      // Any argument without a leading dash names the layout file, and only one is allowed.
      if (!fichier.isEmpty()) {
        r.erreur = "one layout file at a time: " + fichier + " and " + nom;
        return r;
      }
      fichier = nom;
      continue;
    }
    // "--seed=7" becomes nom "--seed" and valeur "7". A single-dash argument is never split.
    if (const qsizetype egal = nom.indexOf('='); nom.startsWith("--") && egal > 0) {
      valeur = nom.mid(egal + 1);
      nom = nom.left(egal);
      enLigne = true;
    }
    // Uses the inline value if there is one; otherwise it consumes the next argument and records
    // an error when none is left.
    auto suivant = [&]() -> bool {
      if (enLigne) return true;
      if (i + 1 >= arguments.size()) {
        r.erreur = nom + " needs a value";
        return false;
      }
      valeur = arguments[++i];
      return true;
    };
    if (nom == "--main-window") {
      r.fenetrePrincipale = true;
      continue;
    }
    if (nom == "--screenshot" || nom == "--layout" || nom == "--update-site") {
      if (!suivant()) return r;
      // The update site is read by the update check.
      if (nom == "--screenshot") r.capture = valeur;
      if (nom == "--layout") fichier = valeur;
      continue;
    }
    const TOptionDemande* option = nullptr;
    for (const TOptionDemande& op : OptionsDemande())
      if (op.portee != TOptionDemande::Portee::Sortie && nom == QString("--") + op.nom) option = &op;
    if (!option) {
      r.erreur = "unknown option " + nom;
      return r;
    }
    if (!suivant()) return r;
    // An empty card list is a void, as in a layout file.
    if (option->cartes && valeur.isEmpty()) valeur = "-";
    bool ok = true;
    // champ is a member pointer into TDemande. A bool becomes false only for the exact text
    // "false". Only numeric conversions can clear ok.
    std::visit(
        [&](auto champ) {
          auto& v = d.*champ;
          using T = std::remove_reference_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>) v = valeur.toStdString();
          else if constexpr (std::is_same_v<T, uint32_t>) v = valeur.toUInt(&ok);
          else if constexpr (std::is_same_v<T, double>) v = valeur.toDouble(&ok);
          else if constexpr (std::is_same_v<T, bool>) v = valeur != "false";
          else v = valeur.toInt(&ok);
        },
        option->champ);
    if (!ok) {
      r.erreur = nom + " needs a whole number";
      return r;
    }
    // Remembered so that the file's value for this option is not copied over it.
    donnees.push_back(option);
  }
  if (!fichier.isEmpty()) {
    try {
      // Options given beside the file win over the file's.
      CopieDisposition(LitFichierDisposition(fichier), d, [&](const TOptionDemande& op) {
        return std::find(donnees.begin(), donnees.end(), &op) != donnees.end();
      });
    } catch (const ErreurDemande& e) {
      r.erreur = fichier + ": " + QString::fromUtf8(e.what());
      return r;
    }
  }
  r.disposition = !DispositionVide(d);
  try {
    // The error is recorded, but the parsed fields are still returned. The caller must check
    // erreur.
    VerifieOptions(d);
  } catch (const ErreurDemande& e) {
    r.erreur = QString::fromUtf8(e.what());
  }
  return r;
}

} // namespace vortanel
