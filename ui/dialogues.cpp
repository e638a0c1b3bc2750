#include "ui/dialogues.hpp"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "core/preparation.hpp"
#include "ui/disposition.hpp"

namespace vortanel {

namespace {

constexpr int NonLimite = 6; // index of "Unlimited" in the entries lists

// Borderless, maximised, light yellow.
void FormeDialogue(QDialog* d) {
  d->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  d->setWindowState(Qt::WindowMaximized);
  d->setModal(true);
  Fond(d, FondInfo);
}

QPushButton* Bouton(QDialog* d, const TEcran& e, int x, int y, int largeur, int hauteur) {
  auto* b = new QPushButton(d);
  Place(b, e, x, y, largeur, hauteur);
  Police(b, e, 15);
  b->setAutoDefault(false);
  return b;
}

using L = TLegendes;

const TDialogueChoix::TModele modeleParite{
    &L::PariteLabel1, {&L::PariteButton2, &L::PariteButton3, &L::PariteButton4}, {"paire", "impaire", ""},
    &L::PariteButton4};
const TDialogueChoix::TModele modeleLong{
    &L::LongLabel1, {&L::LongButton2, &L::LongButton3, &L::LongButton4}, {"ouest", "", "est"}, &L::LongButton3};
const TDialogueChoix::TModele modeleFort{
    &L::FortLabel1, {&L::FortButton2, &L::FortButton3, &L::FortButton4}, {"ouest", "", "est"}, &L::FortButton3};

} // namespace

TDialogueChoix::TDialogueChoix(std::string& valeur, const TModele& modele, const TEcran& e, QWidget* parent)
    : QDialog(parent), valeur_(valeur), modele_(modele) {
  FormeDialogue(this);
  Label1 = new QLabel(this);
  Place(Label1, e, 112, 60, 800, 44);
  Police(Label1, e, 16, true);
  Label1->setAlignment(Qt::AlignCenter);
  Fond(Label1, QColor(0, 128, 128));
  CouleurTexte(Label1, Qt::white);
  Label2 = new QLabel(this);
  Place(Label2, e, 112, 130, 800, 30);
  Police(Label2, e, 16);
  Label2->setAlignment(Qt::AlignCenter);
  Button2 = Bouton(this, e, 362, 210, 300, 50);
  Button3 = Bouton(this, e, 362, 290, 300, 50);
  Button4 = Bouton(this, e, 362, 370, 300, 50);
  Button5 = Bouton(this, e, 412, 500, 200, 50);
  connect(Button2, &QPushButton::clicked, this, &TDialogueChoix::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TDialogueChoix::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TDialogueChoix::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TDialogueChoix::Button5Click);
  FaitLangue(Langue::Francais);
}

void TDialogueChoix::FaitLangue(Langue langue) {
  const TLegendes& l = TextesDe(langue).legendes;
  Label1->setText(Q(l.*modele_.titre));
  Label2->setText(Q(l.ChoixLabel2));
  QPushButton* boutons[3] = {Button2, Button3, Button4};
  for (int i = 0; i < 3; ++i) boutons[i]->setText(Q(l.*modele_.boutons[i]));
  Button5->setText(Q(l.Retour));
}

void TDialogueChoix::Choisit(int i) { valeur_ = modele_.valeurs[i]; }

QString TDialogueChoix::LegendeOption(Langue langue) const {
  const TLegendes& l = TextesDe(langue).legendes;
  for (int i = 0; i < 3; ++i)
    if (valeur_ == modele_.valeurs[i] && !valeur_.empty()) return Q(l.*modele_.boutons[i]);
  return Q(l.*modele_.libre);
}

TForm3::TForm3(TLimite& limite, const TEcran& e, QWidget* parent)
    : TDialogueChoix(limite.Parite[Ouest], modeleParite, e, parent) {}
TForm7::TForm7(TLimite& limite, const TEcran& e, QWidget* parent)
    : TDialogueChoix(limite.FlancLong, modeleLong, e, parent) {}
TForm8::TForm8(TLimite& limite, const TEcran& e, QWidget* parent)
    : TDialogueChoix(limite.FlancFort, modeleFort, e, parent) {}

TForm6::TForm6(TLimite& limite, const TEcran& e, QWidget* parent) : QDialog(parent), limite_(limite) {
  FormeDialogue(this);
  Memo1 = new QPlainTextEdit(this);
  Place(Memo1, e, 56, 45, 912, 300);
  Police(Memo1, e, 22);
  Memo1->setReadOnly(true);
  Memo1->setFrameShape(QFrame::NoFrame);
  Memo1->setFocusPolicy(Qt::NoFocus);
  Fond(Memo1, FondInfo);
  Label1 = new QLabel(this);
  Place(Label1, e, 176, 370, 280, 24);
  Police(Label1, e, 15);
  Label2 = new QLabel(this);
  Place(Label2, e, 568, 370, 280, 24);
  Police(Label2, e, 15);
  auto liste = [&](int x) {
    auto* c = new QComboBox(this);
    Place(c, e, x, 400, 200, 30);
    Police(c, e, 15);
    for (int i = 0; i <= 5; ++i) c->addItem(QString::number(i));
    c->addItem(QString());
    c->setCurrentIndex(NonLimite);
    return c;
  };
  ListeSud = liste(176);
  ListeNord = liste(568);
  Button1 = Bouton(this, e, 412, 520, 200, 50);
  connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
  FaitLangue(Langue::Francais);
}

void TForm6::FaitLangue(Langue langue) {
  const TLegendes& l = TextesDe(langue).legendes;
  // The note that transposition tables are off under a limit no longer holds: they are used.
  Memo1->setPlainText(Q("\n\n" + l.RemonteesMemoLigne3 + "\n" + l.RemonteesMemoLigne4 + "\n" + l.RemonteesMemoLigne5 +
                        "\n\n" + TextesDe(langue).messages.RemonteeDefinition));
  Label1->setText(Q(l.RemonteesLabel1));
  Label2->setText(Q(l.RemonteesLabel2));
  ListeSud->setItemText(NonLimite, Q(l.RemonteesNonLimite));
  ListeNord->setItemText(NonLimite, Q(l.RemonteesNonLimite));
  Button1->setText(Q(l.Retour));
}

void TForm6::Prepare(int longueurSud, int longueurNord) {
  longueurSud_ = longueurSud;
  longueurNord_ = longueurNord;
  // The lists show what is stored, so that RETURN without a change keeps it.
  ListeSud->setCurrentIndex(limite_.RemonteesSud <= 5 ? limite_.RemonteesSud : NonLimite);
  ListeNord->setCurrentIndex(limite_.RemonteesNord <= 5 ? limite_.RemonteesNord : NonLimite);
  Button1->setFocus();
}

void TForm6::Button1Click() {
  auto choix = [](const QComboBox* c) { return c->currentIndex() >= 0 && c->currentIndex() < NonLimite ? c->currentIndex() : -1; };
  FixeRemontees(limite_, choix(ListeSud), longueurSud_, choix(ListeNord), longueurNord_);
  accept();
}

QString TForm6::LegendeOption(Langue langue) const {
  const TLegendes& l = TextesDe(langue).legendes;
  if (limite_.RemonteesSud <= 5) return Q(l.RemonteesS + std::to_string(limite_.RemonteesSud) + l.RemonteesNLibre);
  if (limite_.RemonteesNord <= 5) return Q(l.RemonteesSLibreN + std::to_string(limite_.RemonteesNord));
  return Q(l.BitBtn2);
}

} // namespace vortanel
