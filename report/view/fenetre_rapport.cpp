/*
 * Shows an analysis report as read-only fixed-width text in a modal frameless dialog, and saves it
 * to a file. Button2Click writes the grid lines at once and hands the strategies to a
 * TRedacteurManiements. A zero-interval timer then drains that writer in slices of about 30 ms, so
 * the window keeps answering. lignes_ holds exactly what the memo shows. A new report or a save
 * first drains the writer to the end, and closing goes through Oublie, which empties everything.
 */
#include "report/view/fenetre_rapport.hpp"

#include <QElapsedTimer>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>

#include <algorithm>
#include <utility>

#include "report/memo.hpp"
#include "results/view/dessin.hpp"

namespace vortanel {

namespace {

// Design places on the 1024 x 768 screen.
constexpr QRect DessinFenetre(0, 0, 1024, 768);
// The rectangles are in design pixels of the 1024 x 768 window; ComposeFiche multiplies them by
// the screen factors.
constexpr QRect DessinButton1(20, 10, 190, 30);
constexpr QRect DessinBitBtn1(230, 10, 270, 30);
constexpr QRect DessinMemo1(10, 50, 1004, 708);
constexpr int PoliceBoutons = 15;
constexpr int PoliceMemo = 13;

// Each coordinate is scaled on its own and rounded: DessinMemo1 with h = 1.25 and v = 1 gives (13,
// 50, 1255, 708).
QRect AEchelle(const QRect& r, double h, double v) {
  return QRect(qRound(r.x() * h), qRound(r.y() * v), qRound(r.width() * h), qRound(r.height() * v));
}

} // namespace

TForm9::TForm9(std::filesystem::path base, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), base_(std::move(base)) {
  setObjectName("Form9");
  setWindowTitle("Vortanel");
  setModal(true);

  Memo1 = new QPlainTextEdit(this);
  Memo1->setObjectName("Memo1");
  Memo1->setReadOnly(true);
  Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
  Memo1->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  QPalette couleurs = Memo1->palette();
  // All three groups get the same colours, so the text looks the same whether or not the window
  // has focus.
  for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    couleurs.setColor(groupe, QPalette::Base, QColor(255, 255, 225)); // info background
    couleurs.setColor(groupe, QPalette::Text, QColor(0, 0, 128));     // navy
  }
  Memo1->setPalette(couleurs);
  // Tooltip events reach the viewport, not the QPlainTextEdit, so the filter sits there.
  Memo1->viewport()->installEventFilter(this);

  Button1 = new QPushButton(this);
  Button1->setObjectName("Button1");
  connect(Button1, &QPushButton::clicked, this, &TForm9::Button1Click);
  BitBtn1 = new QPushButton(this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setEnabled(false);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm9::BitBtn1Click);

  minuterie_ = new QTimer(this);
  // With a zero interval the slot runs whenever the event loop is idle, so each writing slice
  // alternates with event handling.
  minuterie_->setInterval(0);
  connect(minuterie_, &QTimer::timeout, this, [this] { EcritLesManiements(false); });

  // BitBtn1Click only calls through these members, which lets tests replace the boxes.
  Information = [this](const QString& texte) { QMessageBox::information(this, "Vortanel", texte); };
  Erreur = [this](const QString& texte) { QMessageBox::critical(this, "Vortanel", texte); };

  ComposeFiche(1, 1, 1);
  FaitLangue(Langue::Francais);
}

void TForm9::Ouvre(const Analyse& a) {
  // The report is appended to any lines already present; only Oublie on closing makes the next
  // opening start empty.
  Button2Click(a);
  setWindowModality(Qt::ApplicationModal);
  showMaximized();
  activateWindow();
}

namespace {
// The new lines are appended as one block, so the memo is updated once. Nothing is appended when
// there are no new lines.
void Ajoute(QPlainTextEdit& memo, const std::vector<std::string>& lignes, size_t debut) {
  if (debut >= lignes.size()) return;
  QStringList texte;
  for (size_t i = debut; i < lignes.size(); ++i) texte << QString::fromStdString(lignes[i]);
  memo.appendPlainText(texte.join('\n'));
}
} // namespace

void TForm9::Button2Click(const Analyse& a) {
  // An earlier report still being written is finished first: no line of it is lost.
  EcritLesManiements(true);
  analyse_ = &a;
  const size_t debut = lignes_.size();
  const std::vector<std::string> nouvelles = EcritMemo(a);
  lignes_.insert(lignes_.end(), nouvelles.begin(), nouvelles.end());
  Ajoute(*Memo1, lignes_, debut);
  // When EcritMemo gives no line (no result), no writer is started.
  if (!nouvelles.empty()) {
    Memo1->moveCursor(QTextCursor::Start);
    redacteur_ = std::make_unique<TRedacteurManiements>(a);
    minuterie_->start();
  }
  BitBtn1->setEnabled(!lignes_.empty());
}

void TForm9::EcritLesManiements(bool jusquAuBout) {
  if (!redacteur_) return;
  // About a frame's worth of words per event.
  constexpr qint64 TrancheMs = 30;
  QElapsedTimer chrono;
  chrono.start();
  const size_t debut = lignes_.size();
  bool reste = true;
  // reste is assigned only when Suivante runs. If time runs out first, it stays true and the
  // writer waits for the next timeout. Suivante appends to lignes_ directly.
  while ((jusquAuBout || chrono.elapsed() < TrancheMs) && (reste = redacteur_->Suivante(lignes_))) {}
  if (!reste) {
    redacteur_.reset();
    minuterie_->stop();
  }
  // The reader stays where he is while lines arrive below.
  QScrollBar* barre = Memo1->verticalScrollBar();
  // appendPlainText can move the scroll bar, so the saved value is restored afterwards.
  const int position = barre->value();
  Ajoute(*Memo1, lignes_, debut);
  barre->setValue(position);
}

void TForm9::BitBtn1Click() {
  if (!analyse_ || lignes_.empty()) return;
  // The file holds the whole report, the strategies not yet shown included.
  EcritLesManiements(true);
  std::filesystem::path fichier;
  // fichier receives the absolute path only on success.
  const std::string erreur = SauveMemo(*analyse_, lignes_, base_, true, &fichier);
  if (erreur.empty()) Information(QString::fromStdString(MessageSauvegarde(*analyse_, fichier)));
  else Erreur(QString::fromStdString(erreur));
}

void TForm9::Button1Click() {
  // The window forgets the analysis before closing, so it keeps no pointer to it once closed.
  Oublie();
  accept();
}

void TForm9::reject() {
  // Escape closes like "RETURN", so that the next opening starts from an empty memo.
  Oublie();
  QDialog::reject();
}

void TForm9::Oublie() {
  minuterie_->stop();
  redacteur_.reset();
  Memo1->clear();
  lignes_.clear();
  analyse_ = nullptr;
  BitBtn1->setEnabled(false);
}

void TForm9::FaitLangue(Langue langue) {
  const TTextes& t = TextesDe(langue);
  Button1->setText(QString::fromStdString(t.legendes.Retour));
  BitBtn1->setText(QString::fromStdString(t.legendes.RapportBitBtn1));
  BitBtn1->setToolTip(QString::fromStdString(t.bulles.RapportBitBtn1));
  bulleTotaux_ = QString::fromStdString(t.bulles.RapportTotaux);
}

QString TForm9::BulleEn(QPoint point) const {
  // The line under the point is found through the text cursor at that position. Only a block
  // starting with "  Totaux " gets the tooltip.
  return Memo1->cursorForPosition(point).block().text().startsWith("  Totaux ") ? bulleTotaux_ : QString();
}

bool TForm9::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet != Memo1->viewport() || evenement->type() != QEvent::ToolTip) return QDialog::eventFilter(objet, evenement);
  return MontreBulle(evenement, Memo1->viewport(), [this](QPoint p) { return BulleEn(p); });
}

void TForm9::FaitImages(const std::string& dossierImages) {
  const QPixmap disquette(QString::fromStdString(dossierImages + "disquette.bmp"));
  BitBtn1->setIcon(disquette.isNull() ? QIcon() : QIcon(disquette));
}

void TForm9::ComposeFiche(double h, double v, double p) {
  resize(AEchelle(DessinFenetre, h, v).size());
  Button1->setGeometry(AEchelle(DessinButton1, h, v));
  BitBtn1->setGeometry(AEchelle(DessinBitBtn1, h, v));
  Memo1->setGeometry(AEchelle(DessinMemo1, h, v));

  QFont boutons = font();
  // The max keeps the pixel size at least 1 for a very small factor.
  boutons.setPixelSize(std::max(1, qRound(PoliceBoutons * p)));
  Button1->setFont(boutons);
  BitBtn1->setFont(boutons);
  // The report lines are columns aligned with spaces, so the font must be fixed-pitch. The style
  // hint lets Qt choose another monospace font when Courier New is absent.
  QFont fixe(QStringLiteral("Courier New"));
  fixe.setStyleHint(QFont::TypeWriter);
  fixe.setFixedPitch(true);
  fixe.setPixelSize(std::max(1, qRound(PoliceMemo * p)));
  Memo1->setFont(fixe);
}

} // namespace vortanel
