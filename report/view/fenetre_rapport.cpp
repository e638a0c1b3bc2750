#include "report/view/fenetre_rapport.hpp"

#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>
#include <utility>

#include "report/memo.hpp"

namespace vortanel {

namespace {

// Design places on the 1024 x 768 screen.
constexpr QRect DessinFenetre(0, 0, 1024, 768);
constexpr QRect DessinButton1(20, 10, 190, 30);
constexpr QRect DessinBitBtn1(230, 10, 270, 30);
constexpr QRect DessinMemo1(10, 50, 1004, 708);
constexpr int PoliceBoutons = 15;
constexpr int PoliceMemo = 13;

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
  for (auto groupe : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    couleurs.setColor(groupe, QPalette::Base, QColor(255, 255, 225)); // info background
    couleurs.setColor(groupe, QPalette::Text, QColor(0, 0, 128));     // navy
  }
  Memo1->setPalette(couleurs);

  Button1 = new QPushButton(this);
  Button1->setObjectName("Button1");
  connect(Button1, &QPushButton::clicked, this, &TForm9::Button1Click);
  BitBtn1 = new QPushButton(this);
  BitBtn1->setObjectName("BitBtn1");
  BitBtn1->setEnabled(false);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm9::BitBtn1Click);

  Information = [this](const QString& texte) { QMessageBox::information(this, "Vortanel", texte); };
  Erreur = [this](const QString& texte) { QMessageBox::critical(this, "Vortanel", texte); };

  ComposeFiche(1, 1, 1);
  FaitLangue(Langue::Francais);
}

void TForm9::Ouvre(const Analyse& a) {
  Button2Click(a);
  setWindowModality(Qt::ApplicationModal);
  showMaximized();
  activateWindow();
}

void TForm9::Button2Click(const Analyse& a) {
  analyse_ = &a;
  const std::vector<std::string> nouvelles = EcritRapport(a);
  if (!nouvelles.empty()) {
    QStringList texte;
    for (const std::string& ligne : nouvelles) texte << QString::fromStdString(ligne);
    Memo1->appendPlainText(texte.join('\n'));
    Memo1->moveCursor(QTextCursor::Start);
  }
  lignes_.insert(lignes_.end(), nouvelles.begin(), nouvelles.end());
  BitBtn1->setEnabled(!lignes_.empty());
}

void TForm9::BitBtn1Click() {
  if (!analyse_ || lignes_.empty()) return;
  const std::string erreur = SauveMemo(*analyse_, lignes_, base_);
  if (erreur.empty()) Information(QString::fromStdString(MessageSauvegarde(*analyse_)));
  else Erreur(QString::fromStdString(erreur));
}

void TForm9::Button1Click() {
  Oublie();
  accept();
}

void TForm9::reject() {
  // Escape closes like "RETURN", so that the next opening starts from an empty memo.
  Oublie();
  QDialog::reject();
}

void TForm9::Oublie() {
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
  boutons.setPixelSize(std::max(1, qRound(PoliceBoutons * p)));
  Button1->setFont(boutons);
  BitBtn1->setFont(boutons);
  QFont fixe(QStringLiteral("Courier New"));
  fixe.setStyleHint(QFont::TypeWriter);
  fixe.setFixedPitch(true);
  fixe.setPixelSize(std::max(1, qRound(PoliceMemo * p)));
  Memo1->setFont(fixe);
}

} // namespace vortanel
