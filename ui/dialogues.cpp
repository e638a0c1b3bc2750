/*
 * Builds the option dialogs: one shared choice dialog set up from a model of caption pointers and
 * stored values, and the entry-limit dialog with its two lists. A choice dialog never keeps a
 * value of its own. It reads and writes one field of the constraint record through the lit_/ecrit_
 * lambdas, so a button press changes the record at once and RETURN only closes. showEvent presses
 * the button that matches the record, FaitLangue rewrites the captions, and LegendeOption gives
 * the main window the caption for its option button. Prepare must run before the entry-limit
 * dialog opens, because RETURN hands its choices, together with the lengths Prepare stored, to
 * FixeRemontees.
 */
#include "ui/dialogues.hpp"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <type_traits>

#include "core/preparation.hpp"
#include "ui/disposition.hpp"

namespace vortanel {

namespace {

// The lists are filled with "0".."5" at indexes 0..5, so the seventh item sits at index 6. Prepare
// shows any stored value above 5 there, and Button1Click turns it into -1.
constexpr int NonLimite = 6; // index of "Unlimited" in the entries lists

// A normal modal dialog with its title bar, over its parent, light yellow, as large as
// its content asks.
void FormeDialogue(QDialog* d) {
  // Only a title bar and a close button, so the dialog can be neither minimised nor maximised.
  d->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  d->setModal(true);
  d->setWindowTitle("Vortanel");
  Fond(d, FondInfo);
}

QPushButton* Bouton(QDialog* d, const TEcran& e) {
  auto* b = new QPushButton(d);
  Police(b, e, 15);
  // With autoDefault off, a button does not become the dialog's default when it takes focus, so
  // Enter does not press whichever choice happens to have focus.
  b->setAutoDefault(false);
  b->setMinimumHeight(e.Y(36));
  return b;
}

// A row with `w` (a widget or a layout) in its middle.
template <class W>
QHBoxLayout* Centre(W* w) {
  auto* r = new QHBoxLayout;
  r->addStretch();
  // The branch is chosen at compile time: Colonne passes both a QLayout (the choices) and a
  // QPushButton (RETURN) through here.
  if constexpr (std::is_base_of_v<QLayout, W>) r->addLayout(w);
  else r->addWidget(w);
  r->addStretch();
  return r;
}

// The dialog's column: what comes before the choices, the choices centred, then RETURN
// apart under them; the dialog as large as its content.
void Colonne(QDialog* d, const TEcran& e, std::initializer_list<QWidget*> tete, QLayout* choix, QPushButton* retour) {
  auto* boite = new QVBoxLayout(d);
  boite->setContentsMargins(e.X(24), e.Y(20), e.X(24), e.Y(20));
  boite->setSpacing(e.Y(12));
  for (QWidget* w : tete) boite->addWidget(w);
  boite->addLayout(Centre(choix));
  boite->addSpacing(e.Y(12));
  boite->addLayout(Centre(retour));
  // With SetFixedSize the dialog takes its layout's size hint and cannot be resized. It grows or
  // shrinks when FaitLangue puts in longer or shorter captions.
  boite->setSizeConstraint(QLayout::SetFixedSize);
}

using L = TLegendes;

// valeurs gives, position by position, the value each of Button2..Button4 writes. 0 is the free
// value, which Choisi reads as no constraint, and libre names the caption of the button holding
// that 0: Button4 for parity, the middle Button3 for both flanks.
const TDialogueChoix::TModele modeleParite{&L::PariteLabel1,
                                           {&L::PariteButton2, &L::PariteButton3, &L::PariteButton4},
                                           {int(TParite::Paire), int(TParite::Impaire), 0},
                                           &L::PariteButton4};
const TDialogueChoix::TModele modeleLong{&L::LongLabel1,
                                         {&L::LongButton2, &L::LongButton3, &L::LongButton4},
                                         {int(TFlanc::Ouest), 0, int(TFlanc::Est)},
                                         &L::LongButton3};
const TDialogueChoix::TModele modeleFort{&L::FortLabel1,
                                         {&L::FortButton2, &L::FortButton3, &L::FortButton4},
                                         {int(TFlanc::Ouest), 0, int(TFlanc::Est)},
                                         &L::FortButton3};

// The dialog reads and sets one constraint of the record.
template <class E>
std::function<int()> Lit(const E& v) {
  // Both lambdas capture the field by reference, so the TLimite passed to TForm3/7/8 must outlive
  // the dialog. The enum goes through int in both directions.
  return [&v] { return static_cast<int>(v); };
}
template <class E>
std::function<void(int)> Ecrit(E& v) {
  return [&v](int i) { v = static_cast<E>(i); };
}

} // namespace

// The three choice buttons are checkable members of one QButtonGroup, which is exclusive by
// default, so pressing one releases the one pressed before.
TDialogueChoix::TDialogueChoix(std::function<int()> lit, std::function<void(int)> ecrit, const TModele& modele,
                               const TEcran& e, QWidget* parent)
    : QDialog(parent), lit_(std::move(lit)), ecrit_(std::move(ecrit)), modele_(modele) {
  FormeDialogue(this);
  Label1 = new QLabel(this);
  Police(Label1, e, 16, true);
  Label1->setAlignment(Qt::AlignCenter);
  Label1->setContentsMargins(e.X(16), e.Y(8), e.X(16), e.Y(8));
  Fond(Label1, QColor(0, 128, 128));
  CouleurTexte(Label1, Qt::white);
  Label2 = new QLabel(this);
  Police(Label2, e, 16);
  Label2->setAlignment(Qt::AlignCenter);
  Button2 = Bouton(this, e);
  Button3 = Bouton(this, e);
  Button4 = Bouton(this, e);
  Button5 = Bouton(this, e);
  // The choice in force shows pressed.
  auto* groupe = new QButtonGroup(this);
  auto* choix = new QVBoxLayout;
  for (QPushButton* b : Boutons()) {
    b->setCheckable(true);
    b->setMinimumWidth(e.X(260));
    b->setStyleSheet("QPushButton:checked { background: rgb(0, 128, 128); color: white; font-weight: bold; }");
    groupe->addButton(b);
    choix->addWidget(b);
  }
  Colonne(this, e, {Label1, Label2}, choix, Button5);
  connect(Button2, &QPushButton::clicked, this, &TDialogueChoix::Button2Click);
  connect(Button3, &QPushButton::clicked, this, &TDialogueChoix::Button3Click);
  connect(Button4, &QPushButton::clicked, this, &TDialogueChoix::Button4Click);
  connect(Button5, &QPushButton::clicked, this, &TDialogueChoix::Button5Click);
  // French captions for now; the main window's FaitLangue later applies the current language to
  // every dialog.
  FaitLangue(Langue::Francais);
}

// Each model value is compared with the stored one and the matching button is checked; the
// exclusive group releases the others.
void TDialogueChoix::showEvent(QShowEvent* event) {
  // The value may have changed since the last opening (INITIALISER, an analysis).
  for (int i = 0; i < 3; ++i)
    if (lit_() == modele_.valeurs[i]) Boutons()[i]->setChecked(true);
  QDialog::showEvent(event);
}

void TDialogueChoix::FaitLangue(Langue langue) {
  const TLegendes& l = TextesDe(langue).legendes;
  Label1->setText(Q(l.*modele_.titre));
  Label2->setText(Q(l.ChoixLabel2));
  for (int i = 0; i < 3; ++i) Boutons()[i]->setText(Q(l.*modele_.boutons[i]));
  Button5->setText(Q(l.Retour));
}

// The record is written at once; the main window repaints its option button only when the dialog
// emits finished.
void TDialogueChoix::Choisit(int i) {
  ecrit_(modele_.valeurs[i]);
  Boutons()[i]->setChecked(true);
}

// A caption is taken from the matching button only when the value is not free. Example: FlancLong
// stored as Ouest gives LongButton2's caption, and 0 gives libre's, LongButton3.
QString TDialogueChoix::LegendeOption(Langue langue) const {
  const TLegendes& l = TextesDe(langue).legendes;
  for (int i = 0; i < 3; ++i)
    if (lit_() == modele_.valeurs[i] && Choisi()) return Q(l.*modele_.boutons[i]);
  return Q(l.*modele_.libre);
}

// Only West's entry of the Parite array is bound.
TForm3::TForm3(TLimite& limite, const TEcran& e, QWidget* parent)
    : TDialogueChoix(Lit(limite.Parite[Ouest]), Ecrit(limite.Parite[Ouest]), modeleParite, e, parent) {}
TForm7::TForm7(TLimite& limite, const TEcran& e, QWidget* parent)
    : TDialogueChoix(Lit(limite.FlancLong), Ecrit(limite.FlancLong), modeleLong, e, parent) {}
TForm8::TForm8(TLimite& limite, const TEcran& e, QWidget* parent)
    : TDialogueChoix(Lit(limite.FlancFort), Ecrit(limite.FlancFort), modeleFort, e, parent) {}

// Both lists come from the same lambda: "0".."5" and then an empty seventh item whose text
// FaitLangue fills, starting on that "Unlimited" item.
TForm6::TForm6(TLimite& limite, const TEcran& e, QWidget* parent) : QDialog(parent), limite_(limite) {
  FormeDialogue(this);
  Memo1 = new QLabel(this);
  Police(Memo1, e, 16);
  // Long lines wrap within a width that suits the smallest screen.
  Memo1->setWordWrap(true);
  Memo1->setFixedWidth(e.X(800));
  Memo1->setContentsMargins(e.X(8), 0, e.X(8), 0);
  Label1 = new QLabel(this);
  Police(Label1, e, 15);
  Label2 = new QLabel(this);
  Police(Label2, e, 15);
  auto liste = [&] {
    auto* c = new QComboBox(this);
    Police(c, e, 15);
    for (int i = 0; i <= 5; ++i) c->addItem(QString::number(i));
    c->addItem(QString());
    c->setCurrentIndex(NonLimite);
    return c;
  };
  ListeSud = liste();
  ListeNord = liste();
  Button1 = Bouton(this, e);
  connect(Button1, &QPushButton::clicked, this, &TForm6::Button1Click);
  auto* listes = new QGridLayout;
  listes->setHorizontalSpacing(e.X(60));
  listes->addWidget(Label1, 0, 0);
  listes->addWidget(Label2, 0, 1);
  listes->addWidget(ListeSud, 1, 0);
  listes->addWidget(ListeNord, 1, 1);
  // The note stands above, the grid with each label over its list is centred, and RETURN sits
  // beneath.
  Colonne(this, e, {Memo1}, listes, Button1);
  FaitLangue(Langue::Francais);
}

void TForm6::FaitLangue(Langue langue) {
  const TLegendes& l = TextesDe(langue).legendes;
  // The note that transposition tables are off under a limit no longer holds: they are used.
  Memo1->setText(Q(l.RemonteesMemoLigne3 + "\n" + l.RemonteesMemoLigne4 + "\n" + l.RemonteesMemoLigne5 + "\n\n" +
                   TextesDe(langue).messages.RemonteeDefinition));
  Label1->setText(Q(l.RemonteesLabel1));
  Label2->setText(Q(l.RemonteesLabel2));
  // Only the seventh item's text depends on the language; the digits are set once in the
  // constructor.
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
  // Focus on RETURN, so pressing Enter right away keeps the stored limit.
  Button1->setFocus();
}

void TForm6::Button1Click() {
  auto choix = [](const QComboBox* c) {
    // Indexes 0..5 pass through as is, while "Unlimited" and no current item (-1) both give -1.
    // Example: "3" gives 3, and "Unlimited" gives -1.
    return c->currentIndex() >= 0 && c->currentIndex() < NonLimite ? c->currentIndex() : -1;
  };
  // FixeRemontees receives both choices and the lengths Prepare stored; the dialog closes whatever
  // it keeps.
  FixeRemontees(limite_, choix(ListeSud), longueurSud_, choix(ListeNord), longueurNord_);
  accept();
}

QString TForm6::LegendeOption(Langue langue) const {
  const TLegendes& l = TextesDe(langue).legendes;
  // South's limit comes first. South 2 gives RemonteesS + "2" + RemonteesNLibre; North is named
  // only when South has no limit, and BitBtn2's caption stands when neither has one.
  if (limite_.RemonteesSud <= 5) return Q(l.RemonteesS + std::to_string(limite_.RemonteesSud) + l.RemonteesNLibre);
  if (limite_.RemonteesNord <= 5) return Q(l.RemonteesSLibreN + std::to_string(limite_.RemonteesNord));
  return Q(l.BitBtn2);
}

} // namespace vortanel
