#include "ui/programme.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>

#include "report/view/fenetre_rapport.hpp"
#include "results/view/fenetre_arbre.hpp"
#include "results/view/fenetre_resultats.hpp"

namespace vortanel {

TProgramme::TProgramme(const TEcran& ecran, const QString& base, QObject* parent)
    : QObject(parent), ecran_(ecran), base_(base.isEmpty() ? QDir::currentPath() : base),
      analyse_(std::make_unique<Analyse>()) {
  textes_.dossiers.Base = base_.toStdString();
  textes_.dossiers.ClasseEcran = ecran_.ClasseEcran;
  ChargeTextes(textes_, langue_);
  analyse_->langue = langue_;
  connect(&travail_, &TTravail::Terminee, this, &TProgramme::AnalyseTerminee);
  connect(&travail_, &TTravail::Echouee, this, &TProgramme::AnalyseEchouee);
}

TProgramme::~TProgramme() {
  travail_.Attend();
  // The windows go before the analysis they read; the game tree before the results
  // window whose play it follows.
  rapport_.reset();
  arbre_.reset();
  resultats_.reset();
  principale_.reset();
}

void TProgramme::CreeResultats() {
  if (resultats_) return;
  resultats_ = std::make_unique<Tform2>(*analyse_, ecran_, textes_);
  connect(resultats_.get(), &Tform2::Retour, this, &TProgramme::RetourAuxCartes);
  resultats_->installEventFilter(this);
  connect(resultats_.get(), &Tform2::TableauDemande, this, [this] {
    if (rapport_ && !travail_.Occupe()) rapport_->Ouvre(*analyse_);
  });
}

void TProgramme::CreeArbre() {
  if (arbre_ || !resultats_) return;
  arbre_ = std::make_unique<TForm4>(*analyse_, textes_.dossiers, langue_);
  arbre_->Relie(*resultats_);
  arbre_->installEventFilter(this);
}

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
  if (!travail_.Occupe()) analyse_->langue = langue_;
  if (resultats_) resultats_->FaitLangue();
  if (arbre_) arbre_->FaitLangue(langue_);
  if (rapport_) rapport_->FaitLangue(langue_); // its picture does not depend on the language
  emit LangueChangee(langue_);
}

void TProgramme::DefinitFenetrePrincipale(std::unique_ptr<QWidget> fenetre) { principale_ = std::move(fenetre); }

bool TProgramme::LanceAnalyse(const TOptionsRecherche& options) {
  if (travail_.Occupe()) return false;
  analyse_->langue = langue_;
  return travail_.Lance(*analyse_, tapis_, options);
}

void TProgramme::MontreResultats() {
  if (travail_.Occupe() || !resultats_) return;
  resultats_->FormShow();
}

void TProgramme::RetourAuxCartes() {
  if (travail_.Occupe()) return;
  if (resultats_) resultats_->hide();
  InitialiseVariablesGlobales(*analyse_, false); // keeps the entered North-South hands
  analyse_->langue = langue_;
  tapis_.RestaurePositionInitiale(analyse_->table.CopieSud, analyse_->table.CopieNord);
  if (principale_) principale_->show();
  emit RetourAuxCartesFait();
  if (!principale_) QApplication::quit();
}

} // namespace vortanel

namespace vortanel {

TArguments LitArguments(const QStringList& arguments) {
  TArguments r;
  TDemande& d = r.demande;
  d.lang = "fr"; // the program starts in French
  struct Texte {
    const char* nom;
    std::string* valeur;
  };
  const Texte textes[] = {{"--north", &d.north},
                          {"--south", &d.south},
                          {"--west", &d.west},
                          {"--east", &d.east},
                          {"--discards-south", &d.discardsSouth},
                          {"--discards-west", &d.discardsWest},
                          {"--discards-north", &d.discardsNorth},
                          {"--discards-east", &d.discardsEast},
                          {"--west-parity", &d.westParity},
                          {"--long", &d.longOpp},
                          {"--strong", &d.strongOpp},
                          {"--lang", &d.lang},
                          {"--display", &d.display},
                          {"--strategies", &d.strategies}};
  struct Entier {
    const char* nom;
    int* valeur;
  };
  const Entier entiers[] = {{"--west-unknown", &d.westUnknown}, {"--east-unknown", &d.eastUnknown},
                            {"--west-other", &d.westOther},     {"--east-other", &d.eastOther},
                            {"--entries-south", &d.entriesSouth}, {"--entries-north", &d.entriesNorth}};
  for (int i = 1; i < arguments.size(); ++i) {
    QString nom = arguments[i], valeur;
    bool enLigne = false;
    if (const qsizetype egal = nom.indexOf('='); nom.startsWith("--") && egal > 0) {
      valeur = nom.mid(egal + 1);
      nom = nom.left(egal);
      enLigne = true;
    }
    auto suivant = [&]() -> bool {
      if (enLigne) return true;
      if (i + 1 >= arguments.size()) {
        r.erreur = nom + " needs a value";
        return false;
      }
      valeur = arguments[++i];
      return true;
    };
    bool connu = false;
    for (const Texte& t : textes)
      if (nom == t.nom) {
        if (!suivant()) return r;
        *t.valeur = valeur.toStdString();
        connu = true;
      }
    for (const Entier& e : entiers)
      if (nom == e.nom) {
        if (!suivant()) return r;
        bool ok = false;
        *e.valeur = valeur.toInt(&ok);
        if (!ok) {
          r.erreur = nom + " needs a whole number";
          return r;
        }
        connu = true;
      }
    if (nom == "--seed") {
      if (!suivant()) return r;
      bool ok = false;
      d.seed = valeur.toUInt(&ok);
      if (!ok) {
        r.erreur = "--seed needs a whole number";
        return r;
      }
      connu = true;
    }
    if (nom == "--main-window") {
      r.fenetrePrincipale = true;
      connu = true;
    }
    if (nom == "--screenshot") {
      if (!suivant()) return r;
      r.capture = valeur;
      connu = true;
    }
    // Options of other parts of the program (the update site) are theirs to read.
    if (nom == "--update-site") {
      if (!suivant()) return r;
      connu = true;
    }
    if (!connu) {
      r.erreur = "unknown option " + nom;
      return r;
    }
  }
  r.disposition = !d.north.empty() || !d.south.empty();
  try {
    VerifieOptions(d);
  } catch (const ErreurDemande& e) {
    r.erreur = QString::fromUtf8(e.what());
  }
  return r;
}

} // namespace vortanel
