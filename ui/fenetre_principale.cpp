/*
 * The main window. It shows nine pads that receive card pictures (by drag, by click to the
 * selected pad, or by typed letter), option buttons that open the four dialogs, two display
 * choices, and the commands to analyse, clear, save, open and quit. Every change goes through
 * TProgramme's board and analysis record, and after a move RemiseEnOrdreDesMains lays out every
 * pad again from the board's order. Occupe sets occupe_ while the worker runs and the editing
 * paths check it; AnalyseTerminee, AnalyseEchouee and RetourAuxCartes clear it. CreeFenetres
 * builds the window and its dialogs before FormCreate, because FormCreate connects to the dialogs
 * and FaitLangue writes their captions.
 */
#include "ui/fenetre_principale.hpp"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDrag>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLocale>
#include <QMessageBox>
#include <QMimeData>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSaveFile>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <map>

#include "core/preparation.hpp"
#include "core/texte_cartes.hpp"
#include "online/mise_a_jour.hpp"
#include "results/view/images.hpp"
#include "ui/aide.hpp"
#include "ui/dialogues.hpp"
#include "ui/disposition.hpp"
#include "ui/etiquette.hpp"
#include "ui/programme.hpp"

namespace vortanel {

namespace {

const QColor FondFiche(0, 102, 102);
const QColor CouleurMain(0, 128, 128);
const QColor CouleurTable(0, 51, 51);
const QColor CouleurDefausse(0, 0, 0);
const QColor CouleurSelection(51, 102, 153);

// Design rectangles of the pads [1..9].
struct TRect {
  int x, y, l, h;
};
// Entry 0 is empty so that a pad's tag indexes its rectangle directly; ConstruitTapis reads
// entries 1..9 only.
constexpr std::array<TRect, 10> rectTapis = {{{0, 0, 0, 0},
                                              {348, 400, 226, 120},
                                              {15, 178, 217, 220},
                                              {348, 52, 226, 120},
                                              {676, 178, 217, 220},
                                              {348, 178, 320, 220},
                                              {582, 400, 86, 120},
                                              {238, 178, 100, 220},
                                              {582, 52, 86, 120},
                                              {900, 178, 100, 220}}};

QColor CouleurNormale(int tapis) {
  // TapisCentral is tested first, so it keeps the table colour whatever its number. Other tags up
  // to 4 get the hand colour, and the rest the discard colour.
  if (tapis == TapisCentral) return CouleurTable;
  return tapis <= 4 ? CouleurMain : CouleurDefausse;
}

// The card a key names, in either language's letters: A K Q J T or A R D V X, 9..2.
int CodeDeTouche(const QString& texte) {
  // Keys giving several characters or a non-ASCII one yield 0, which keyPressEvent treats as no
  // card.
  if (texte.size() != 1 || texte.at(0).unicode() > 127) return 0;
  return CodeLettre(static_cast<char>(texte.at(0).unicode()));
}

QToolButton* Commande(QWidget* parent, const TEcran& e, int x, int y, int l, int h) {
  auto* b = new QToolButton(parent);
  Place(b, e, x, y, l, h);
  Police(b, e, 15);
  b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  b->setIconSize(QSize(e.X(28), e.Y(28)));
  // A command clicked does not take keyboard focus, so keys keep going to the window's
  // keyPressEvent.
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

// A picture as large as its place allows without being stretched, centred there.
void MontreImage(QLabel* l, const QPixmap& image) {
  l->setAlignment(Qt::AlignCenter);
  // A missing picture stays null instead of being scaled.
  l->setPixmap(image.isNull() ? image : image.scaled(l->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

QPushButton* BoutonOption(QWidget* parent, const TEcran& e, int x, int y, int l, int h, int police) {
  auto* b = new QPushButton(parent);
  Place(b, e, x, y, l, h);
  Police(b, e, police);
  b->setFocusPolicy(Qt::NoFocus);
  return b;
}

} // namespace

// --- pads and pictures ------------------------------------------------------------

TPanneau::TPanneau(int tag, TForm1& fiche, QWidget* parent) : QFrame(parent), tag_(tag), fiche_(fiche) {
  setAcceptDrops(true);
  setFrameShape(QFrame::Panel);
  setFrameShadow(QFrame::Sunken);
  Fond(this, CouleurNormale(tag));
}

void TPanneau::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // FaitRecepteurActif ignores the click while an analysis runs.
  fiche_.FaitRecepteurActif(tag_);
  // The keys that follow go to the selected pad.
  fiche_.setFocus(Qt::MouseFocusReason);
}

namespace {
// Returns the picture index carried by a drag, or -1 for data of another kind or text that is not
// an integer.
int ImageGlissee(const QMimeData* donnees) {
  if (!donnees || !donnees->hasFormat(TImageCarte::FormatGlisse())) return -1;
  bool ok = false;
  const int n = donnees->data(TImageCarte::FormatGlisse()).toInt(&ok);
  return ok ? n : -1;
}
} // namespace

void TPanneau::dragEnterEvent(QDragEnterEvent* event) {
  const int image = ImageGlissee(event->mimeData());
  // LacheCarte accepts every card on every pad, so any drag carrying a card index is accepted
  // here.
  if (image >= 0 && fiche_.LacheCarte(image, tag_)) event->acceptProposedAction();
}

void TPanneau::dragMoveEvent(QDragMoveEvent* event) {
  const int image = ImageGlissee(event->mimeData());
  if (image >= 0 && fiche_.LacheCarte(image, tag_)) event->acceptProposedAction();
}

void TPanneau::dropEvent(QDropEvent* event) {
  const int image = ImageGlissee(event->mimeData());
  if (image < 0) return;
  // The drop is accepted before DeplaceCarte, which may still refuse the move; the pads are laid
  // out again only when the move succeeds.
  event->acceptProposedAction();
  fiche_.DeplaceCarte(image, tag_);
}

TImageCarte::TImageCarte(int numero, int code, TForm1& fiche)
    : QLabel(nullptr), numero_(numero), code_(code), fiche_(fiche) {
  // The face is stretched to the size ConstruitTapis gives the label.
  setScaledContents(true);
  setCursor(Qt::OpenHandCursor);
}

// The same string writes the drag data in mouseMoveEvent and recognises it in ImageGlissee.
const char* TImageCarte::FormatGlisse() { return "application/x-vortanel-carte"; }

void TImageCarte::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A press only remembers its point: a drag begins once the pointer moves startDragDistance away,
  // and otherwise the release counts as a click.
  depart_ = event->position().toPoint();
  glisse_ = false;
}

void TImageCarte::mouseMoveEvent(QMouseEvent* event) {
  if (!(event->buttons() & Qt::LeftButton) || glisse_) return;
  if ((event->position().toPoint() - depart_).manhattanLength() < QApplication::startDragDistance()) return;
  // glisse_ is set before exec, which returns only when the drop ends, so the release that ends a
  // drag does not also send the card.
  glisse_ = true;
  auto* donnees = new QMimeData;
  donnees->setData(FormatGlisse(), QByteArray::number(numero_));
  auto* glisse = new QDrag(this);
  glisse->setMimeData(donnees);
  glisse->setPixmap(pixmap().scaled(size()));
  // The hot spot is the pressed point, so the picture stays under the pointer where it was
  // grabbed.
  glisse->setHotSpot(depart_);
  glisse->exec(Qt::MoveAction);
}

void TImageCarte::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // A plain click sends the card to the selected pad, if any.
  if (!glisse_) fiche_.EnvoieCarte(numero_);
  glisse_ = false;
}

void TImageCliquable::mouseReleaseEvent(QMouseEvent* event) {
  // Clique is emitted only when the release falls inside the picture, so dragging off it cancels
  // the click.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit Clique();
}

// --- the window ---------------------------------------------------------------------

TForm1::TForm1(TProgramme& programme, QWidget* parent) : QWidget(parent), programme_(programme) {
  const TEcran& e = programme_.ecran();
  setWindowTitle("Vortanel");
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  Fond(this, FondFiche);
  setFocusPolicy(Qt::StrongFocus);
  resize(e.X(1024), e.Y(768));
  OuvreDocument = [this](const QUrl& url) {
    // The callback given to OuvreAvecLeSysteme asks QuestionAide only when the URL is the help
    // file.
    return OuvreAvecLeSysteme(url, [this, url] {
      if (url.toLocalFile() == CheminAide()) QuestionAide();
    });
  };
  // A running analysis is stopped before the application quits.
  Termine = [this](bool enCours) {
    if (enCours) programme_.ArreteAnalyse(); // the program waits for the worker as it ends
    QApplication::quit();
  };
  DemandeFichier = [this](bool sauver) {
    const TLegendes& l = programme_.textes().legendes;
    const QString filtre = "Vortanel (*.json)";
    // Both file dialogs start in programme_.Base() and show only .json files.
    return sauver ? QFileDialog::getSaveFileName(this, Q(l.SauverDonne), programme_.Base(), filtre)
                  : QFileDialog::getOpenFileName(this, Q(l.OuvrirDonne), programme_.Base(), filtre);
  };

  // Controls first, then the pads. Captions and pictures wait for FormCreate, once the dialogs
  // exist.
  ConstruitCommandes();
  ConstruitTapis();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate() {
  SupprimeAnciennesMisesAJour(programme_.Base().toStdString());
  const TEcran& e = programme_.ecran();
  Analyse& a = programme_.analyse();
  // Dialogs not created by the start-up (a window built on its own) are made here.
  if (!Form3) Form3 = new TForm3(a.limite, e, this);
  if (!Form6) Form6 = new TForm6(a.limite, e, this);
  if (!Form7) Form7 = new TForm7(a.limite, e, this);
  if (!Form8) Form8 = new TForm8(a.limite, e, this);
  // Each choice dialog repaints its own option button as it closes, with its caption and red or
  // navy text.
  for (TDialogueChoix* d : std::initializer_list<TDialogueChoix*>{Form3, Form7, Form8})
    connect(d, &QDialog::finished, this,
            [this, d] { MontreOption(BoutonDe(d), d->Choisi(), d->LegendeOption(programme_.langue())); });
  connect(Form6, &QDialog::finished, this,
          [this] { MontreOption(BitBtn2, Form6->Limite(), Form6->LegendeOption(programme_.langue())); });

  connect(&programme_, &TProgramme::LangueChangee, this, [this](Langue langue) {
    FaitLangue();
    FaitImages(); // the card letters follow the language
    if (miseAJour_) miseAJour_->FaitLangue(langue);
    // SpeedButton3Click clears the board, and is skipped while busy.
    if (!occupe_) SpeedButton3Click();
  });
  connect(&programme_, &TProgramme::AnalyseTerminee, this, &TForm1::AnalyseTerminee);
  connect(&programme_, &TProgramme::AnalyseEchouee, this, &TForm1::AnalyseEchouee);
  connect(&programme_, &TProgramme::RetourAuxCartesFait, this, &TForm1::RetourAuxCartes);
  connect(&programme_, &TProgramme::ProgresAnalyse, this, &TForm1::MontreProgres);

  // The icons are loaded before FaitLangue, whose MontreEtatAnalyse puts iconeAnalyser_ on
  // SpeedButton1. Clearing the board comes last.
  ChargeDecorations();
  FaitLangue();
  FaitImages();
  SpeedButton3Click();
}

void TForm1::VerifieMiseAJour(const QUrl& site) {
  // One check per window; later calls do nothing.
  if (miseAJour_) return;
  miseAJour_ = new TVerificationMiseAJour(this, site, programme_.langue());
  miseAJour_->image = Q(programme_.dossiers().Images) + "email.bmp";
  miseAJour_->zoneSud = Panel[1]->geometry();
  miseAJour_->VerifieDate();
}

void TForm1::MontreOptions() {
  const Langue langue = programme_.langue();
  // Only constrained options are repainted; free ones keep what BoutonsLibres wrote.
  for (TDialogueChoix* d : std::initializer_list<TDialogueChoix*>{Form3, Form7, Form8})
    if (d->Choisi()) MontreOption(BoutonDe(d), true, d->LegendeOption(langue));
  if (Form6->Limite()) MontreOption(BitBtn2, true, Form6->LegendeOption(langue));
  FaitRadioGroup();
}

QPushButton* TForm1::BoutonDe(const TDialogueChoix* d) const {
  // Any dialog other than Form3 and Form7 maps to BitBtn4, the button of Form8.
  return d == Form3 ? BitBtn1 : d == Form7 ? BitBtn3 : BitBtn4;
}

void TForm1::ConstruitCommandes() {
  const TEcran& e = programme_.ecran();
  auto cadre = [&](int x, int y, int l, int h) {
    auto* n = new TNlabel(this);
    Place(n, e, x, y, l, h);
    n->SetCourbe(5);
    n->SetCouleur(CouleurTable);
    n->SetCouleurContour(QColor(0, 0, 0));
    // Each frame is lowered beneath the controls placed over it.
    n->lower();
    return n;
  };
  NLabel[1] = cadre(10, 410, 288, 96);
  NLabel[2] = cadre(690, 404, 330, 100);
  NLabel[3] = cadre(340, 532, 281, 100);
  NLabel[4] = cadre(690, 532, 240, 56);

  Label28 = new QLabel("Vortanel", this);
  Place(Label28, e, 15, 8, 160, 36);
  Police(Label28, e, e.Sxga() ? 30 : 20, true);
  Label28->setProperty("tag", 27);
  Label1 = new QLabel(this);
  Place(Label1, e, 178, 8, 716, 38);
  Police(Label1, e, 28);
  Label1->setAlignment(Qt::AlignCenter);
  CouleurTexte(Label1, Qt::white);

  Image2 = new TImageCliquable(this);
  Place(Image2, e, 900, 12, 44, 28);
  Image3 = new TImageCliquable(this);
  Place(Image3, e, 954, 12, 44, 28);
  for (QLabel* l : {static_cast<QLabel*>(Image2), static_cast<QLabel*>(Image3)}) l->setCursor(Qt::PointingHandCursor);
  connect(Image2, &TImageCliquable::Clique, this, &TForm1::FaitFrancais);
  connect(Image3, &TImageCliquable::Clique, this, &TForm1::FaitAnglais);

  BitBtn1 = BoutonOption(this, e, 18, 418, 132, 36, 12);
  BitBtn2 = BoutonOption(this, e, 158, 418, 132, 36, 12);
  BitBtn3 = BoutonOption(this, e, 18, 462, 132, 36, 12);
  BitBtn4 = BoutonOption(this, e, 158, 462, 132, 36, 12);
  connect(BitBtn1, &QPushButton::clicked, this, &TForm1::BitBtn1Click);
  connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);

  // Radio buttons sharing a group box as parent are auto-exclusive, so each pair holds one choice.
  auto groupe = [&](int x, std::array<QRadioButton*, 2>& items) {
    auto* g = new QGroupBox(this);
    Place(g, e, x, 410, 156, 88);
    Police(g, e, 10, true);
    CouleurTexte(g, Qt::white);
    for (int i = 0; i < 2; ++i) {
      items[i] = new QRadioButton(g);
      Place(items[i], e, 10, 26 + 28 * i, 140, 24);
      Police(items[i], e, 10);
      CouleurTexte(items[i], Qt::white);
      items[i]->setFocusPolicy(Qt::NoFocus);
    }
    return g;
  };
  RadioGroup1 = groupe(698, RadioGroup1Items);
  RadioGroup2 = groupe(858, RadioGroup2Items);
  // clicked is emitted only by the user, not by FaitRadioGroup's setChecked, so the handlers do
  // not call themselves again.
  for (QRadioButton* r : RadioGroup1Items) connect(r, &QRadioButton::clicked, this, &TForm1::RadioGroup1Click);
  for (QRadioButton* r : RadioGroup2Items) connect(r, &QRadioButton::clicked, this, &TForm1::RadioGroup2Click);

  SpeedButton1 = Commande(this, e, 348, 540, 265, 40);
  SpeedButton3 = Commande(this, e, 348, 588, 145, 36);
  SpeedButton5 = Commande(this, e, 498, 588, 115, 36);
  connect(SpeedButton1, &QToolButton::clicked, this, &TForm1::SpeedButton1Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TForm1::SpeedButton3Click);
  connect(SpeedButton5, &QToolButton::clicked, this, &TForm1::SpeedButton5Click);
  BitBtn5 = BoutonOption(this, e, 698, 540, 224, 40, 15);
  BitBtn5->setIconSize(QSize(e.X(28), e.Y(28)));
  connect(BitBtn5, &QPushButton::clicked, this, &TForm1::BitBtn5Click);

  Button1 = new QPushButton(this);
  Button1->hide();
  connect(Button1, &QPushButton::clicked, this, &TForm1::Button1Click);

  BoutonSauver = BoutonOption(this, e, 348, 640, 130, 28, 10);
  BoutonOuvrir = BoutonOption(this, e, 483, 640, 130, 28, 10);
  connect(BoutonSauver, &QPushButton::clicked, this, &TForm1::BoutonSauverClick);
  connect(BoutonOuvrir, &QPushButton::clicked, this, &TForm1::BoutonOuvrirClick);

  Progres = new QFrame(this);
  Place(Progres, e, 348, 676, 265, 84);
  Fond(Progres, CouleurTable);
  Progres->setFrameShape(QFrame::Box);
  ProgresTexte = new QLabel(Progres);
  Place(ProgresTexte, e, 6, 4, 253, 22);
  Police(ProgresTexte, e, 10);
  CouleurTexte(ProgresTexte, Qt::white);
  ProgresBarre = new QProgressBar(Progres);
  Place(ProgresBarre, e, 6, 28, 253, 16);
  ProgresBarre->setRange(0, 0); // the end of a search cannot be foreseen
  ProgresBarre->setTextVisible(false);
  BoutonAnnuler = BoutonOption(Progres, e, 80, 50, 105, 28, 11);
  connect(BoutonAnnuler, &QPushButton::clicked, this, &TForm1::AnnuleAnalyse);
  // Hidden until Occupe's timer shows it.
  Progres->hide();

  auto image = [&](int x, int y, int l, int h) {
    auto* i = new QLabel(this);
    Place(i, e, x, y, l, h);
    return i;
  };
  Image1 = image(30, 520, 200, 230);
  Image4 = image(700, 600, 140, 150);
  Image6 = image(860, 600, 140, 150);
}

void TForm1::ConstruitTapis() {
  const TEcran& e = programme_.ecran();
  for (int p = 1; p <= 9; ++p) {
    Panel[p] = new TPanneau(p, *this, this);
    const TRect& r = rectTapis[p];
    Place(Panel[p], e, r.x, r.y, r.l, r.h);
  }
  // One picture per board entry, with its board index as its number: the drag data and
  // DeplaceCarte use that index. A picture has no parent until DisposeTapis places it in a pad.
  const TTailleCarte taille = GrandeCarte(e);
  const auto& images = programme_.tapis().Images();
  for (size_t i = 0; i < images.size(); ++i) {
    auto* c = new TImageCarte(static_cast<int>(i), images[i].code, *this);
    c->resize(taille.largeur, taille.hauteur);
    Cartes.push_back(c);
  }
}

void TForm1::FaitLangue() {
  const TTextes& t = programme_.textes();
  const TLegendes& l = t.legendes;
  const TBulles& b = t.bulles;
  Label1->setText(Q(l.Label1));
  BitBtn5->setText(Q(l.BitBtn5));
  MontreEtatAnalyse();
  SpeedButton3->setText(Q(l.SpeedButton3));
  SpeedButton5->setText(Q(l.SpeedButton5));
  BoutonSauver->setText(Q(l.SauverDonne));
  BoutonOuvrir->setText(Q(l.OuvrirDonne));
  BoutonSauver->setToolTip("Ctrl+S");
  BoutonOuvrir->setToolTip("Ctrl+O");
  BoutonAnnuler->setText(Q(l.Annuler));
  RadioGroup1->setTitle(Q(l.RadioGroup1));
  RadioGroup1Items[0]->setText(Q(l.RadioGroup1Simplifie));
  RadioGroup1Items[1]->setText(Q(l.RadioGroup1Normal));
  RadioGroup2->setTitle(Q(l.RadioGroup2));
  RadioGroup2Items[0]->setText(Q(l.RadioGroup2Utiles));
  RadioGroup2Items[1]->setText(Q(l.RadioGroup2Toutes));
  BoutonsLibres();
  BitBtn1->setToolTip(Q(b.BitBtn1));
  BitBtn2->setToolTip(Q(b.BitBtn2));
  BitBtn3->setToolTip(Q(b.BitBtn3));
  BitBtn4->setToolTip(Q(b.BitBtn4));
  Panel[6]->setToolTip(Q(b.Panel6));
  Panel[7]->setToolTip(Q(b.Panel7));
  Panel[8]->setToolTip(Q(b.Panel8));
  Panel[9]->setToolTip(Q(b.Panel9));
  for (TImageCarte* c : Cartes)
    c->setToolTip(Q(c->Code() == JetonInconnu ? b.Carte16 : c->Code() == JetonAutre ? b.Carte17 : b.Carte));
  FaitRadioGroup();
  const Langue langue = programme_.langue();
  Form3->FaitLangue(langue);
  Form6->FaitLangue(langue);
  Form7->FaitLangue(langue);
  Form8->FaitLangue(langue);
}

void TForm1::FaitImages() {
  const TEcran& e = programme_.ecran();
  const TDossiers& d = programme_.dossiers();
  const Langue langue = programme_.langue();
  std::map<int, QPixmap> faces;
  for (TImageCarte* c : Cartes) {
    auto it = faces.find(c->Code());
    // Pictures with the same code share one face, loaded once per call.
    if (it == faces.end()) it = faces.emplace(c->Code(), ImageCarte(d, e, true, c->Code(), langue)).first;
    c->setPixmap(it->second);
  }
}

void TForm1::ChargeDecorations() {
  const TEcran& e = programme_.ecran();
  const TDossiers& d = programme_.dossiers();
  const QSize glyphe(e.X(28), e.Y(28));
  iconeAnalyser_ = QIcon(ChargeImage(d.Images, "Analyser.bmp", glyphe));
  iconeTasse_ = QIcon(ChargeImage(d.Images, "Tasse.bmp", glyphe));
  SpeedButton3->setIcon(ChargeImage(d.Glyphes, "Semeuse.bmp", glyphe));
  SpeedButton5->setIcon(ChargeImage(d.Images, "Quitter.bmp", glyphe));
  BitBtn5->setIcon(ChargeImage(d.Glyphes, "Bouee.bmp", glyphe));
  MontreImage(Image2, ChargeImage(d.Images, "francais.bmp", Image2->size()));
  MontreImage(Image3, ChargeImage(d.Images, "anglais.bmp", Image3->size()));
  MontreImage(Image4, ChargeImage(d.Images, "prof.bmp", Image4->size()));
  MontreImage(Image6, ChargeImage(d.Images, "jokerMaitre.bmp", Image6->size()));
}

void TForm1::MontreEtatAnalyse() {
  const TTextes& t = programme_.textes();
  SpeedButton1->setText(Q(occupe_ ? t.messages.AnalyseEnCours : t.legendes.SpeedButton1));
  SpeedButton1->setIcon(occupe_ ? iconeTasse_ : iconeAnalyser_);
}

void TForm1::FaitFrancais() {
  if (!occupe_) programme_.ChangeLangue(Langue::Francais);
}

void TForm1::FaitAnglais() {
  if (!occupe_) programme_.ChangeLangue(Langue::Anglais);
}

void TForm1::FaitRadioGroup() {
  const Analyse& a = programme_.analyse();
  const TBulles& b = programme_.textes().bulles;
  // true checks the first item and false the second; RadioGroup1Click and RadioGroup2Click read
  // the second back.
  RadioGroup1Items[a.AffichageCanonique ? 0 : 1]->setChecked(true);
  RadioGroup2Items[a.StrategiesUtiles ? 0 : 1]->setChecked(true);
  RadioGroup1->setToolTip(Q(a.AffichageCanonique ? b.RadioGroup1Simplifie : b.RadioGroup1Normal));
  RadioGroup2->setToolTip(Q(a.StrategiesUtiles ? b.RadioGroup2Utiles : b.RadioGroup2Toutes));
}

void TForm1::RadioGroup1Click() {
  // While busy, the click is undone by showing the stored choice again.
  if (occupe_) return FaitRadioGroup();
  programme_.analyse().AffichageCanonique = !RadioGroup1Items[1]->isChecked();
  FaitRadioGroup();
}

void TForm1::RadioGroup2Click() {
  if (occupe_) return FaitRadioGroup();
  programme_.analyse().StrategiesUtiles = !RadioGroup2Items[1]->isChecked();
  FaitRadioGroup();
}

// The reset of the analysis variables sets the card display back to simplified; the
// choice the user sees on the group wins.
void TForm1::ReprendAffichage() { programme_.analyse().AffichageCanonique = !RadioGroup1Items[1]->isChecked(); }

void TForm1::FaitRecepteurActif(int tapis) {
  if (occupe_) return;
  // The other pads lose their highlight first, so only one pad shows selected; recepteur_ holds
  // its tag.
  InitialiseCouleursPanel();
  Fond(Panel[tapis], CouleurSelection);
  recepteur_ = tapis;
}

void TForm1::InitialiseCouleursPanel() {
  for (int p = 1; p <= 9; ++p) Fond(Panel[p], CouleurNormale(p));
  // With recepteur_ at 0, clicks on cards and typed letters go nowhere until a pad is selected
  // again.
  recepteur_ = 0;
}

bool TForm1::LacheCarte(int, int) const { return true; }

void TForm1::DeplaceCarte(int image, int tapis) {
  TTapis& t = programme_.tapis();
  // Moves are ignored while busy, and for an index outside the board or a tag outside 1..9.
  if (occupe_ || image < 0 || image >= static_cast<int>(t.Images().size()) || tapis < 1 || tapis > 9) return;
  // Only a known discard gets a message; other refusals are silent. A success lays out every pad
  // again, since the card left one pad for another.
  switch (t.Deplace(image, tapis)) {
  case RefusDeplacement::Aucun: RemiseEnOrdreDesMains(); break;
  case RefusDeplacement::DefausseConnue: Message(Q(programme_.textes().messages.CarteDefausseeConnue)); break;
  default: break;
  }
}

void TForm1::EnvoieCarte(int image) {
  if (recepteur_ != 0) DeplaceCarte(image, recepteur_);
}

int TForm1::Longueur(int tapis) const {
  int n = 0;
  // Only codes below PasDeCarte count, so chips are left out. Example: three cards and one chip
  // give 3.
  for (const TCarteTapis& c : programme_.tapis().Images()) n += c.tapis == tapis && c.code < PasDeCarte;
  return n;
}

void TForm1::RemiseEnOrdreDesMains() {
  for (int p = 1; p <= 9; ++p) DisposeTapis(p);
}

void TForm1::DisposeTapis(int tapis) {
  TPanneau* pad = Panel[tapis];
  const std::vector<int> ordre = programme_.tapis().RemiseEnOrdre(tapis);
  // ConstruitTapis gave every picture one size, so the first one gives the width and height; an
  // empty list gives 0.
  const int cl = Cartes.empty() ? 0 : Cartes[0]->width(), ch = Cartes.empty() ? 0 : Cartes[0]->height();
  const int m = 4, l = pad->width(), h = pad->height();
  // Pictures side by side, overlapping as much as they must to fit the row.
  auto rangee = [&](const std::vector<int>& images, int x0, int largeur, int y, int pasMax) {
    const int n = static_cast<int>(images.size());
    // The step spreads the row so that the last picture ends inside the width, no wider than
    // pasMax and at least 1. Example: cl = 70, width 300, 6 pictures gives (300 - 70) / 5 = 46, an
    // overlap; 3 pictures would give 115, capped at pasMax.
    const int pas = n > 1 ? std::min(pasMax, std::max(1, (largeur - cl) / (n - 1))) : 0;
    for (int i = 0; i < n; ++i) {
      TImageCarte* c = Cartes[images[i]];
      // setParent hides a widget, hence the show() that follows. raise puts each picture over the
      // one before it.
      if (c->parentWidget() != pad) c->setParent(pad);
      c->move(x0 + i * pas, y);
      c->show();
      c->raise();
    }
  };
  if (tapis == TapisCentral) {
    // The cards in a row, each kind of chip in a pile beneath.
    std::vector<int> cartes, jetons16, jetons17;
    for (int i : ordre) {
      const int code = Cartes[i]->Code();
      (code < PasDeCarte ? cartes : code == JetonInconnu ? jetons16 : jetons17).push_back(i);
    }
    // In the central pad the cards form a row along the top. Unknown chips pile at the left and
    // the other chips at the right of the bottom, with step 1 so that each pile looks like one
    // chip.
    rangee(cartes, m, l - 2 * m, m, cl + 2);
    // A pad too short for a row of chips beneath puts them at the top margin.
    const int y = std::max(m, h - ch - m);
    rangee(jetons16, m, cl + 25, y, 1);
    rangee(jetons17, l - m - cl - 25, cl + 25, y, 1);
    return;
  }
  const int n = static_cast<int>(ordre.size());
  // Two rows only when the pad holds two pictures and three margins and there are more than 4
  // pictures. Example: 7 pictures give rows of 4 and 3.
  const int rangees = h >= 2 * ch + 3 * m && n > 4 ? 2 : 1;
  const int parRangee = (n + rangees - 1) / rangees;
  const int hauteurs = rangees * ch + (rangees - 1) * m;
  // The rows are centred vertically, or start at the top when they are taller than the pad.
  const int y0 = std::max(0, (h - hauteurs) / 2);
  for (int r = 0; r < rangees; ++r) {
    const auto debut = ordre.begin() + std::min(n, r * parRangee);
    const auto fin = ordre.begin() + std::min(n, (r + 1) * parRangee);
    rangee(std::vector<int>(debut, fin), m, l - 2 * m, y0 + r * (ch + m), cl + 3);
  }
}

void TForm1::Message(const QString& texte) {
  // The box before is closed first, so one message shows at a time. open() returns at once and the
  // box deletes itself when closed.
  if (message_) message_->close();
  auto* boite = new QMessageBox(QMessageBox::Information, "Vortanel", texte, QMessageBox::Ok, this);
  boite->setAttribute(Qt::WA_DeleteOnClose);
  boite->open();
  message_ = boite;
}

void TForm1::Occupe(bool occupe) {
  occupe_ = occupe;
  MontreEtatAnalyse();
  // While the worker owns the analysis nothing else may write to it.
  for (QWidget* w : std::initializer_list<QWidget*>{BitBtn1, BitBtn2, BitBtn3, BitBtn4, SpeedButton3, RadioGroup1,
                                                    RadioGroup2, Image2, Image3, BoutonSauver, BoutonOuvrir})
    w->setEnabled(!occupe);
  setCursor(occupe ? Qt::BusyCursor : Qt::ArrowCursor);
  Progres->hide();
  if (!occupe) return;
  // A short analysis ends before any indicator shows.
  ProgresTexte->clear();
  // Each start gets a new number, and the indicator shows after 500 ms only for the same analysis
  // still running. Example: analysis 3 ends at 200 ms and 4 starts at 300 ms; 3's timer finds 4
  // and shows nothing, and 4's own timer decides at 800 ms.
  QTimer::singleShot(500, this, [this, numero = ++analyses_] {
    if (occupe_ && numero == analyses_) {
      if (!isVisible()) showMaximized(); // a layout given at start is analysed behind it
      Progres->show();
      Progres->raise();
    }
  });
}

void TForm1::MontreProgres(qint64 noeuds, double secondes, int pli) {
  const TLegendes& l = programme_.textes().legendes;
  // Node counts and seconds follow the language's number format.
  const QLocale locale(programme_.langue() == Langue::Anglais ? QLocale::English : QLocale::French);
  ProgresTexte->setText(locale.toString(noeuds) + Q(l.ProgresNoeuds) + locale.toString(secondes, 'f', 1) +
                        Q(l.ProgresPli) + QString::number(pli));
}

void TForm1::AnnuleAnalyse() {
  if (occupe_) programme_.ArreteAnalyse();
}

void TForm1::SpeedButton1Click() {
  if (occupe_) return; // the busy caption is shown exactly while occupe_ (MontreEtatAnalyse)
  InitialiseCouleursPanel();
  // Highlights and the selected pad are cleared before the start; a refused start leaves the
  // window idle.
  if (!programme_.LanceAnalyse()) return;
  Occupe(true);
}

void TForm1::AnalyseTerminee(IssueAnalyse issue) {
  // Every outcome makes the window idle again before the results or the messages.
  Occupe(false);
  Analyse& a = programme_.analyse();
  const TMessages& m = programme_.textes().messages;
  if (issue == IssueAnalyse::Analysee) {
    // Hidden first: a results window with nothing to show comes straight back here.
    hide();
    programme_.MontreResultats();
    return;
  }
  // An analysis started from the command line runs behind a hidden window.
  if (!isVisible()) showMaximized();
  switch (issue) {
  case IssueAnalyse::Analysee: return;
  case IssueAnalyse::ToujoursGagne:
    Message(Q(MessageSansRecherche(a)));
    // The message goes out before the partial reset, which clears the analysis state.
    RemiseAZeroPartielle();
    return;
  case IssueAnalyse::SansSolution:
    Message(Q(m.RequeteSansSolution));
    // Refused by the preparation, the layout stays for the user to mend; refused
    // after the worlds were enumerated, the analysis ends as any other.
    if (a.table.NbMondesEnumeres > 0) RemiseAZeroPartielle();
    return;
  // A refused limit leaves the layout and its constraints for the user to change.
  case IssueAnalyse::LimiteRefusee: Message(Q(m.LimiteRemonteesRefusee)); return;
  case IssueAnalyse::Arretee:
    // Stopped by the user: the layout and its constraints are as they were.
    return;
  }
}

void TForm1::AnalyseEchouee(const QString& erreur) {
  Occupe(false);
  if (!isVisible()) showMaximized();
  Message(erreur);
  // A failed analysis shows the error and then resets as after a finished one.
  RemiseAZeroPartielle();
}

void TForm1::RetourAuxCartes() {
  // Back from the results: idle, free option captions, the user's display choice, and the cards
  // laid out before the window shows.
  Occupe(false);
  BoutonsLibres();
  ReprendAffichage();
  RemiseEnOrdreDesMains();
  showMaximized();
}

void TForm1::RestaurePositionInitiale() {
  const Analyse& a = programme_.analyse();
  // The board is rebuilt from South's and North's copies held in the analysis table.
  programme_.tapis().RestaurePositionInitiale(a.table.CopieSud, a.table.CopieNord);
  Occupe(false);
  RemiseEnOrdreDesMains();
}

void TForm1::RemiseAZeroPartielle() {
  // The analysed layout is retained first, so Ctrl+Z (AnnuleRemise) can lay it out again. The
  // partial reset of the variables follows, and ReprendAffichage comes after it because the reset
  // sets the display back.
  programme_.RetientDisposition(programme_.DispositionAnalysee());
  BoutonsLibres();
  InitialiseVariablesGlobales(programme_.analyse(), false);
  ReprendAffichage();
  RestaurePositionInitiale();
}

void TForm1::Button1Click() { RestaurePositionInitiale(); }

void TForm1::MontreOption(QPushButton* bouton, bool choisi, const QString& legende) {
  bouton->setText(legende);
  AjustePoliceBouton(bouton);
  // Red marks a constrained option and Marine a free one.
  CouleurTexte(bouton, choisi ? Rouge : Marine);
}

void TForm1::BoutonsLibres() {
  const TLegendes& l = programme_.textes().legendes;
  MontreOption(BitBtn1, false, Q(l.BitBtn1));
  MontreOption(BitBtn2, false, Q(l.BitBtn2));
  MontreOption(BitBtn3, false, Q(l.BitBtn3));
  MontreOption(BitBtn4, false, Q(l.BitBtn4));
}

void TForm1::SpeedButton3Click() {
  if (occupe_) return;
  // An empty board is nothing to bring back; it keeps the layout cleared before it.
  const TDemande avant = programme_.Disposition();
  // The board is retained before it is cleared, so AnnuleRemise can bring it back.
  if (!DispositionVide(avant)) programme_.RetientDisposition(avant);
  Analyse& a = programme_.analyse();
  InitialiseVariablesGlobales(a, true);
  BoutonsLibres();
  CouleurTexte(Label28, FondInfo);
  // decor_ comes from the analysis's random source and names the picture decor<N>.bmp.
  decor_ = a.Aleatoire(11);
  MontreImage(Image1, ChargeImage(programme_.dossiers().Images, QString("decor%1.bmp").arg(decor_), Image1->size()));
  SpeedButton1->setEnabled(true);
  // The defaults are set after the reset, and FaitRadioGroup shows them.
  a.AffichageCanonique = true;
  a.StrategiesUtiles = true;
  FaitRadioGroup();
  programme_.tapis().InitieTapisCentral();
  RemiseEnOrdreDesMains();
}

// Termine stops the worker first when an analysis runs.
void TForm1::SpeedButton5Click() { Termine(occupe_); }

void TForm1::BoutonSauverClick() {
  if (occupe_) return;
  const QString fichier = DemandeFichier ? DemandeFichier(true) : QString();
  if (fichier.isEmpty()) return;
  // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed save
  // leaves the existing file as it was.
  QSaveFile f(fichier);
  const std::string texte = TexteDisposition(programme_.Disposition());
  // A failed open, a short write or a failed commit all end in the same message with Qt's error
  // text.
  if (!f.open(QIODevice::WriteOnly) || f.write(texte.data(), qint64(texte.size())) != qint64(texte.size()) ||
      !f.commit())
    Message(Q(programme_.textes().messages.DonneNonSauvee) + "\n" + f.errorString());
}

void TForm1::BoutonOuvrirClick() {
  if (occupe_) return;
  const QString fichier = DemandeFichier ? DemandeFichier(false) : QString();
  if (!fichier.isEmpty()) OuvreDisposition(fichier);
}

bool TForm1::OuvreDisposition(const QString& fichier) {
  if (occupe_) return false;
  const QString refus = Q(programme_.textes().messages.DonneRefusee) + "\n" + fichier + "\n";
  TDemande d;
  try {
    // A refused file shows its reason and changes neither the board nor the retained layout.
    d = LitFichierDisposition(fichier);
  } catch (const ErreurDemande& e) {
    Message(refus + QString::fromUtf8(e.what()));
    return false;
  }
  programme_.RetientDisposition();
  PoseLaDisposition(d);
  return true;
}

void TForm1::PoseLaDisposition(const TDemande& d) {
  programme_.PoseDisposition(d); // checked by LitDisposition: it lays out
  InitialiseCouleursPanel();
  BoutonsLibres();
  ReprendAffichage();
  RemiseEnOrdreDesMains();
  // BoutonsLibres runs first; MontreOptions then paints the options the new layout constrains.
  MontreOptions();
}

void TForm1::AnnuleRemise() {
  if (occupe_ || !programme_.DispositionRetenue()) return;
  // The layout is copied before OublieDisposition, which drops the retained one.
  const TDemande d = *programme_.DispositionRetenue();
  programme_.OublieDisposition();
  PoseLaDisposition(d);
}

void TForm1::closeEvent(QCloseEvent* event) {
  // The window closed from its title bar during an analysis ends the program the same way.
  if (occupe_) Termine(true);
  QWidget::closeEvent(event);
}

void TForm1::BitBtn1Click() {
  if (!occupe_) Form3->open();
}

void TForm1::BitBtn2Click() {
  if (occupe_) return;
  // The lengths of pads 1 and 3 are passed as South's and North's.
  Form6->Prepare(Longueur(1), Longueur(3));
  Form6->open();
}

void TForm1::BitBtn3Click() {
  if (!occupe_) Form7->open();
}

void TForm1::BitBtn4Click() {
  if (!occupe_) Form8->open();
}

QString TForm1::CheminAide() const { return QFileInfo(Q(programme_.dossiers().FichierAide)).absoluteFilePath(); }

void TForm1::BitBtn5Click() {
  const QString fichier = CheminAide();
  // Without the help file only a message shows.
  if (!QFileInfo::exists(fichier)) return Message(AideAbsente(programme_.textes().messages, fichier));
  // With no opener, or when it reports failure, the user is asked about the help instead.
  if (!OuvreDocument || !OuvreDocument(QUrl::fromLocalFile(fichier))) QuestionAide();
}

void TForm1::QuestionAide() {
  if (message_) message_->close();
  const QString fichier = CheminAide();
  auto* boite =
      new QMessageBox(QMessageBox::Question, "Vortanel", vortanel::QuestionAide(programme_.textes().messages, fichier),
                      QMessageBox::Yes | QMessageBox::No, this);
  boite->setAttribute(Qt::WA_DeleteOnClose);
  connect(boite, &QMessageBox::finished, this, [this, fichier](int r) {
    // Yes opens the folder that holds the help file.
    if (r == QMessageBox::Yes && OuvreDocument) OuvreDocument(QUrl::fromLocalFile(QFileInfo(fichier).absolutePath()));
  });
  boite->open();
  message_ = boite;
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // While busy only Escape acts, and it stops the analysis.
  if (occupe_) {
    if (event->key() == Qt::Key_Escape) AnnuleAnalyse();
    return;
  }
  if (event->modifiers() & Qt::ControlModifier) {
    switch (event->key()) {
    case Qt::Key_S: return BoutonSauverClick();
    case Qt::Key_O: return BoutonOuvrirClick();
    case Qt::Key_Z: return AnnuleRemise();
    default: break;
    }
  }
  switch (event->key()) {
  case Qt::Key_Return:
  case Qt::Key_Enter: SpeedButton1Click(); return;
  case Qt::Key_Backspace:
    // Backspace sends the selected pad's last arrival back to the central pad; nothing happens
    // with the central pad itself selected.
    if (recepteur_ != 0 && recepteur_ != TapisCentral) {
      const int derniere = programme_.tapis().DerniereArrivee(recepteur_);
      if (derniere >= 0) DeplaceCarte(derniere, TapisCentral);
    }
    return;
  default: break;
  }
  const int code = CodeDeTouche(event->text());
  // Keys naming no card, or with no pad selected, go on to QWidget's default handling.
  if (code == 0 || recepteur_ == 0) return QWidget::keyPressEvent(event);
  const auto& images = programme_.tapis().Images();
  // The first picture with the key's code is moved, wherever it lies; DeplaceCarte and the board
  // decide whether it may go.
  for (size_t i = 0; i < images.size(); ++i)
    if (images[i].code == code) return DeplaceCarte(static_cast<int>(i), recepteur_);
}

TForm1& CreeFenetres(TProgramme& programme) {
  // The program takes ownership of the window, and the dialogs are its children. FormCreate comes
  // last because it connects to the dialogs and writes their captions.
  auto fiche = std::make_unique<TForm1>(programme);
  TForm1& f = *fiche;
  programme.DefinitFenetrePrincipale(std::move(fiche));
  Analyse& a = programme.analyse();
  const TEcran& e = programme.ecran();
  programme.CreeResultats();
  f.Form3 = new TForm3(a.limite, e, &f);
  programme.CreeArbre();
  f.Form6 = new TForm6(a.limite, e, &f);
  f.Form7 = new TForm7(a.limite, e, &f);
  f.Form8 = new TForm8(a.limite, e, &f);
  programme.CreeRapport();
  f.FormCreate();
  return f;
}

TForm1& MontreFenetrePrincipale(TProgramme& programme) {
  TForm1& f = CreeFenetres(programme);
  // Used to start with no layout: the window is built and shown maximised.
  f.showMaximized();
  return f;
}

} // namespace vortanel
