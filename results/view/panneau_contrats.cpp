/*
 * Shows the contract rows that continue the results grid, and the panel of contract buttons that
 * produces them. TLignesContrats paints its rows like the grid: it borrows the grid's font, row
 * height and digit width, shares its horizontal scroll position and reports clicks on a label or a
 * strategy mark. TPanneauContrats owns 35 level-and-suit buttons; a button asks ContratsIMP for a
 * header and its rows and appends them, and the first time it splits the panel between grid and
 * rows. Clicking a header or a row runs the matching computation, recolours that row and refreshes
 * the text zone or the detail view. Its optional callbacks are called only when set.
 */
#include "results/view/panneau_contrats.hpp"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <cmath>

#include "results/tableaux.hpp"
#include "results/view/dessin.hpp"
#include "results/view/images.hpp"

namespace vortanel {

namespace {

const QColor Violet(128, 0, 128);
const QColor Fuchsia(255, 0, 255);

} // namespace

TLignesContrats::TLignesContrats(const TEcran& ecran, const TGrille& grille, QWidget* parent)
    : QAbstractScrollArea(parent), ecran_(ecran), grille_(grille) {
  // The grid's own font, so that the rows read as its continuation.
  police_ = grille.Police();
  // The viewport fills itself with the window background, so the area past the last row and beside
  // the strategies is painted too.
  viewport()->setAutoFillBackground(true);
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Window, FondFenetre);
  viewport()->setPalette(pal);
}

// Floors of 1 keep the divisions in paintEvent and in the row lookup away from zero before the
// grid has measured its font.
int TLignesContrats::HauteurLigne() const { return std::max(1, grille_.HauteurLigne()); }
int TLignesContrats::Chiffre() const { return std::max(1, grille_.LargeurChiffre()); }

void TLignesContrats::Ajoute(TLigneContratVue ligne) {
  // AjusteDefilement runs before the jump to the bottom, so the maximum already counts the new row
  // and that row comes into view.
  lignes_.push_back(std::move(ligne));
  AjusteDefilement();
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  viewport()->update();
}

void TLignesContrats::Vide() {
  lignes_.clear();
  AjusteDefilement();
  viewport()->update();
}

void TLignesContrats::Actualise() { viewport()->update(); }

void TLignesContrats::AjusteDefilement() {
  // The height keeps one spare row below the last. The width covers the cells up to X(203) plus
  // the grid's columns and two extra digit widths; 10 columns of 8-pixel digits add 96 + 4 pixels.
  // Zero columns count as one.
  const int hauteur = Haut(int(lignes_.size())) + HauteurLigne();
  const int largeur = ecran_.X(203) + (std::max(grille_.Colonnes(), 1) + 2) * Chiffre() + 4;
  RegleDefilement(*this, largeur, hauteur);
  verticalScrollBar()->setSingleStep(HauteurLigne());
}

void TLignesContrats::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  AjusteDefilement();
}

int TLignesContrats::LigneEn(int y) const { return LigneSous(*this, y, HauteurLigne(), int(lignes_.size())); }

QRect TLignesContrats::RectangleLibelle(int ligne) const {
  // The label cell starts at X(2) and is X(155) wide. Its height is a pixel less than a row,
  // capped at Y(15) and at least 1. It is then shifted by both scroll offsets into viewport
  // coordinates, as every cell rectangle here is.
  return QRect(ecran_.X(2), Haut(ligne), ecran_.X(155), std::max(1, std::min(HauteurLigne() - 1, ecran_.Y(15))))
      .translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

void TLignesContrats::Bulles(const QString& score, const QString& jaune) {
  bulleScore_ = score;
  bulleJaune_ = jaune;
}

QString TLignesContrats::BulleEn(QPoint point) const {
  const int i = LigneEn(point.y());
  if (i < 0) return {};
  const QRect libelle = RectangleLibelle(i);
  // The value cell sits X(156) right of the label and is X(44) wide; it must match the cell
  // paintEvent draws.
  const QRect valeur(libelle.x() + ecran_.X(156), libelle.y(), ecran_.X(44), libelle.height());
  // The value cell gives the score tip on every row, headers included. The label gives the other
  // tip only on yellow or fuchsia rows, and everything else gives none.
  if (valeur.contains(point)) return bulleScore_;
  const TeinteContrat teinte = lignes_[size_t(i)].teinte;
  if (libelle.contains(point) && (teinte == TeinteContrat::Jaune || teinte == TeinteContrat::Fuchsia))
    return bulleJaune_;
  return {};
}

bool TLignesContrats::viewportEvent(QEvent* e) {
  if (e->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(e);
  return MontreBulle(e, viewport(), [this](QPoint p) { return BulleEn(p); });
}

QRect TLignesContrats::RectangleMarque(int ligne, int s) const {
  // Strategy s uses the s-th digit cell after X(203), so strategy 1 starts one digit width past
  // it.
  return QRect(ecran_.X(203) + s * Chiffre(), Haut(ligne), Chiffre(),
               std::max(1, std::min(HauteurLigne() - 1, ecran_.Y(15))))
      .translated(-horizontalScrollBar()->value(), -verticalScrollBar()->value());
}

void TLignesContrats::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  p.setFont(police_);
  const int h = HauteurLigne();
  const int dy = verticalScrollBar()->value();
  // Only rows that meet the viewport are painted. With a scroll of 100, 16-pixel rows and a
  // 200-pixel viewport, rows 6 to 19 are drawn, or fewer when the list is shorter. An empty list
  // gives a last index of -1, so no row is painted.
  const int premiere = std::max(0, (dy - 1) / h);
  const int derniere = std::min(int(lignes_.size()) - 1, (dy + viewport()->height()) / h + 1);
  const int largeurStrategies = (std::max(grille_.Colonnes(), 1) + 2) * Chiffre() - 1;
  auto texte = [&](const QRect& r, const QString& s, const QColor& fond, const QColor& encre, int alignement) {
    p.fillRect(r, fond);
    p.setPen(encre);
    p.drawText(r, alignement | Qt::AlignVCenter | Qt::TextDontClip, s);
  };
  for (int i = premiere; i <= derniere; ++i) {
    const TLigneContratVue& l = lignes_[size_t(i)];
    const QRect libelle = RectangleLibelle(i);
    QColor fond = Sarcelle, encre = FondInfo;
    // Teal rows use the light ink, yellow and fuchsia rows use navy, violet headers are inked
    // yellow and violet rows keep the light ink.
    switch (l.teinte) {
    case TeinteContrat::Sarcelle: break;
    case TeinteContrat::Jaune:
      fond = Jaune;
      encre = Marine;
      break;
    case TeinteContrat::Violet:
      fond = Violet;
      encre = l.entete ? Jaune : FondInfo;
      break;
    case TeinteContrat::Fuchsia:
      fond = Fuchsia;
      encre = Marine;
      break;
    }
    // The row texts are longer than the grid's label cell: a proportional face of the
    // same size is narrow enough, a smaller one when it is not; never a condensed one.
    const QString libelleTexte = Q(l.ligne.texte);
    QFont libre(QStringLiteral("DejaVu Sans"));
    libre.setStyleHint(QFont::SansSerif);
    libre.setPointSize(police_.pointSize());
    p.setFont(PoliceQuiTient(libre, libelleTexte, libelle.width(), 6));
    texte(libelle, libelleTexte, fond, encre, Qt::AlignLeft);
    p.setFont(police_);
    const QRect valeur(libelle.x() + ecran_.X(156), libelle.y(), ecran_.X(44), libelle.height());
    texte(valeur, Q(l.ligne.score), Aqua, Marine, Qt::AlignRight);
    // Headers stop after their label and score, without a strategy band.
    if (l.entete) continue;
    // The band behind the marks starts at X(201), just before the digit cells, and is cleared on
    // every non-header row whether or not it has marks.
    p.fillRect(QRect(libelle.x() + ecran_.X(201), libelle.y(), largeurStrategies, libelle.height()), FondInfo);
    for (int s : l.ligne.meilleurs)
      if (s <= ColonnesAffichees)
        texte(RectangleMarque(i, s), QString(QChar(DernierChiffre(s))), Aqua, Marine, Qt::AlignHCenter);
  }
}

void TLignesContrats::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint point = e->position().toPoint();
  const int i = LigneEn(point.y());
  if (i < 0) return;
  // The label is tested first. After it the row's best strategies are tried in order, and the
  // first mark hit is reported as the CodeMarque of that strategy with the row's goal.
  if (RectangleLibelle(i).contains(point)) {
    emit LibelleClique(i);
    return;
  }
  const TLigneContratVue& l = lignes_[size_t(i)];
  for (int s : l.ligne.meilleurs)
    if (RectangleMarque(i, s).contains(point)) {
      emit MarqueCliquee(CodeMarque(s, l.ligne.objectif));
      return;
    }
}

TPanneauContrats::TPanneauContrats(Analyse& a, const TEcran& ecran, const TTextes& textes, TGrille& grille,
                                   QWidget* fenetre)
    : QWidget(fenetre), a_(a), ecran_(ecran), textes_(textes), grille_(grille) {
  legende_ = new QLabel(this);
  legende_->setAlignment(Qt::AlignCenter);
  Couleurs(legende_, Sarcelle, FondInfo);
  QFont f = legende_->font();
  f.setPixelSize(ecran_.Police(11));
  legende_->setFont(f);
  for (int niveau = 1; niveau <= 7; ++niveau)
    for (int couleur = 1; couleur <= 5; ++couleur) {
      // Tags are 10 × level + suit, so level 3 with suit 5 is tag 35. Each button's lambda
      // captures its own tag by value.
      const int tag = 10 * niveau + couleur;
      auto* b = new QToolButton(this);
      b->setAutoRaise(false);
      b->setToolButtonStyle(Qt::ToolButtonIconOnly);
      connect(b, &QToolButton::clicked, this, [this, tag] { ContratsIMP(tag); });
      boutons_[size_t(tag)] = b;
    }

  // The rows, the text zone, the detail area and its title are children of the window rather than
  // of this panel, so they are placed in window coordinates beside the grid. The rows stay hidden
  // until the first contract list arrives.
  lignes_ = new TLignesContrats(ecran_, grille_, fenetre);
  lignes_->hide();
  connect(lignes_, &TLignesContrats::LibelleClique, this, &TPanneauContrats::Clic);
  connect(lignes_, &TLignesContrats::MarqueCliquee, this, [this](int64_t code) {
    if (MontreMarque) MontreMarque(code);
  });
  // The rows continue the grid: one horizontal position for both.
  connect(grille_.horizontalScrollBar(), &QScrollBar::valueChanged, lignes_->horizontalScrollBar(),
          &QScrollBar::setValue);
  connect(lignes_->horizontalScrollBar(), &QScrollBar::valueChanged, grille_.horizontalScrollBar(),
          &QScrollBar::setValue);

  zone_ = new QPlainTextEdit(fenetre);
  zone_->setReadOnly(true);
  zone_->setLineWrapMode(QPlainTextEdit::NoWrap);
  zone_->setFont(Courier(ecran_.Y(12)));
  zone_->hide();

  detail_ = new QScrollArea(fenetre);
  detail_->setWidgetResizable(false);
  detail_->setAutoFillBackground(true);
  QPalette pal = detail_->palette();
  pal.setColor(QPalette::Window, FondFenetre);
  detail_->setPalette(pal);
  detail_->hide();
  titre_ = new QLabel(fenetre);
  titre_->setAutoFillBackground(true);
  titre_->setPalette(legende_->palette());
  titre_->setFont(f);
  titre_->hide();

  // Prepare needs the rows and the detail widgets created above; FaitLangue then sets the texts,
  // the no-trump pictures and the tooltips.
  Prepare();
  FaitLangue();
}

void TPanneauContrats::Place(QRect boutons, QRect panneau, QRect plateau) {
  const auto echelle = [this](QRect r) {
    return QRect(ecran_.X(r.x()), ecran_.Y(r.y()), ecran_.X(r.width()), ecran_.Y(r.height()));
  };
  setGeometry(echelle(boutons));
  const int hLegende = 16;
  legende_->setGeometry(0, 0, ecran_.X(boutons.width()), ecran_.Y(hLegende));
  // Five suit columns and seven level rows share the area below the 16-unit legend and a 2-unit
  // gap.
  const double l = boutons.width() / 5.0, h = (boutons.height() - hLegende - 2) / 7.0;
  for (int niveau = 1; niveau <= 7; ++niveau)
    for (int couleur = 1; couleur <= 5; ++couleur) {
      QToolButton* b = boutons_[size_t(10 * niveau + couleur)];
      const int x = ecran_.X((couleur - 1) * l), y = ecran_.Y(hLegende + 2 + (niveau - 1) * h);
      // Each edge is scaled from its own design position and the size is the difference, so
      // neighbouring buttons share edges with no rounding gaps.
      b->setGeometry(x, y, ecran_.X(couleur * l) - x, ecran_.Y(hLegende + 2 + niveau * h) - y);
      b->setIconSize(b->size() - QSize(4, 4));
    }
  panneau_ = panneau;
  titre_->setGeometry(echelle(QRect(plateau.x(), plateau.y(), plateau.width(), 18)));
  detail_->setGeometry(echelle(QRect(plateau.x(), plateau.y() + 18, plateau.width(), plateau.height() - 18)));
  MetImages();
  // With no contract rows yet, the grid takes the whole panel; otherwise grid and rows are split
  // again at the new size.
  if (lignes_->Lignes().empty()) grille_.setGeometry(echelle(panneau));
  else Partage();
}

void TPanneauContrats::Partage() {
  const QRect zone(ecran_.X(panneau_.x()), ecran_.Y(panneau_.y()), ecran_.X(panneau_.width()),
                   ecran_.Y(panneau_.height()));
  // The grid keeps what its rows need, up to three fifths; the rows start below a gap.
  const int besoin = (int(grille_.Lignes().size()) + 1) * grille_.HauteurLigne() + 2 * grille_.frameWidth() +
                     grille_.horizontalScrollBar()->sizeHint().height();
  const int haut = std::min(besoin, zone.height() * 3 / 5);
  const int ecart = ecran_.Y(6);
  grille_.setGeometry(zone.x(), zone.y(), zone.width(), haut);
  lignes_->setGeometry(zone.x(), zone.y() + haut + ecart, zone.width(), zone.height() - haut - ecart);
  lignes_->show();
  // The rows take the grid's current horizontal position, because the connection copies only later
  // changes.
  lignes_->horizontalScrollBar()->setValue(grille_.horizontalScrollBar()->value());
}

void TPanneauContrats::Prepare() {
  PrepareContrats(contrats_);
  lignes_->Vide();
  lignes_->hide();
  // Before the first Place the panel rectangle is null, so the grid is left where it is.
  if (!panneau_.isNull())
    grille_.setGeometry(ecran_.X(panneau_.x()), ecran_.Y(panneau_.y()), ecran_.X(panneau_.width()),
                        ecran_.Y(panneau_.height()));
  FermeDetail();
  AfficheZone();
}

void TPanneauContrats::Relibelle(TLigneContratVue& l) const {
  const TLigneContrat& c = l.ligne;
  if (l.entete) {
    // Headers show the level-and-suit title and "Mark" or "Score" by language; other rows rebuild
    // their text from condition and goal and keep their score.
    l.ligne.texte = TexteEnsembleDesContrats(l.niveau, l.couleur, langue());
    l.ligne.score = langue() == Langue::Anglais ? "Mark" : "Score";
  } else {
    l.ligne.texte = TexteLigneContrat(l.niveau, l.couleur, c.condition, c.but, langue());
  }
}

QIcon TPanneauContrats::ImageBouton(int niveau, int couleur) const {
  const QSize taille(32, 32);
  if (couleur == 5) {
    // The no-trump picture is the glyph file "3NT.bmp" or "3SA.bmp" by language, the same stems
    // EcritImages writes; ChargeImage draws it when the file is missing.
    const QString nom = QString("%1%2.bmp").arg(niveau).arg(langue() == Langue::Anglais ? "NT" : "SA");
    return QIcon(ChargeImage(textes_.dossiers.Glyphes, nom, taille));
  }
  // The suit buttons' pictures belong to the window: the level and the suit's symbol.
  static const char16_t symboles[] = {0, u'\u2663', u'\u2666', u'\u2665', u'\u2660'};
  QPixmap image(taille);
  image.fill(FondInfo);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  p.setPen(QColor(96, 96, 96));
  p.drawRect(image.rect().adjusted(0, 0, -1, -1));
  QFont f("Arial");
  f.setBold(true);
  f.setPixelSize(17);
  p.setFont(f);
  // Suits 2 and 3 are inked red, 1 and 4 black.
  p.setPen(couleur == 2 || couleur == 3 ? QColor(200, 0, 0) : QColor(0, 0, 0));
  p.drawText(image.rect(), Qt::AlignCenter, QString::number(niveau) + QChar(symboles[couleur]));
  return QIcon(image);
}

void TPanneauContrats::MetImages() {
  for (int niveau = 1; niveau <= 7; ++niveau)
    for (int couleur = 1; couleur <= 5; ++couleur)
      boutons_[size_t(10 * niveau + couleur)]->setIcon(ImageBouton(niveau, couleur));
}

void TPanneauContrats::FaitLangue() {
  legende_->setText(Q(textes_.legendes.ResultatsNLabel6));
  titre_->setText(Q(textes_.legendes.ResultatsLabel15));
  // The no-trump pictures follow the language ("3NT" / "3SA").
  for (int niveau = 1; niveau <= 7; ++niveau) boutons_[size_t(10 * niveau + 5)]->setIcon(ImageBouton(niveau, 5));
  for (TLigneContratVue& l : lignes_->Lignes()) Relibelle(l);
  lignes_->Bulles(Q(textes_.bulles.ContratsScore), Q(textes_.bulles.ContratsJaune));
  lignes_->Actualise();
}

QToolButton* TPanneauContrats::Bouton(int tag) const {
  // Only tags 11 to 75 whose last digit is 1 to 5 name a button; 46 or 20 give nullptr.
  return tag >= 11 && tag <= 75 && tag % 10 >= 1 && tag % 10 <= 5 ? boutons_[size_t(tag)] : nullptr;
}

void TPanneauContrats::FermeDetail() {
  // takeWidget hands back the frame, and deleting it also removes the text area parented to it.
  // With no frame it returns null and the delete does nothing.
  delete detail_->takeWidget(); // the frame and its text area
  detail_->hide();
  titre_->hide();
}

void TPanneauContrats::AfficheZone() {
  QStringList texte;
  for (const std::string& l : contrats_.zone.Lignes) texte << Q(l);
  zone_->setPlainText(texte.join('\n'));
  zone_->moveCursor(QTextCursor::End);
}

void TPanneauContrats::ContratsIMP(int tag) {
  // Nothing changes without a result or when the computation fails. Only after both checks are the
  // other displays cleared and the goal set.
  if (!ResultatPresent(a_)) return;
  int objectif = 0;
  TListeContrat liste;
  if (!vortanel::ContratsIMP(a_, contrats_, tag, objectif, liste)) return;
  if (EffaceAffichages) EffaceAffichages();
  if (FixeObjectif) FixeObjectif(objectif);
  const int niveau = tag / 10, couleur = tag % 10;
  // The first list splits the panel; later lists are appended below the earlier ones.
  if (lignes_->Lignes().empty()) Partage();
  TLigneContratVue entete{std::move(liste.entete), true, niveau, couleur, TeinteContrat::Sarcelle};
  lignes_->Ajoute(std::move(entete));
  for (TLigneContrat& l : liste.lignes) {
    // Rows flagged UnMeilleur stay teal. The others turn yellow, which also enables their label
    // tooltip.
    const TeinteContrat teinte = l.UnMeilleur ? TeinteContrat::Sarcelle : TeinteContrat::Jaune;
    lignes_->Ajoute({std::move(l), false, niveau, couleur, teinte});
  }
}

void TPanneauContrats::Clic(int ligne) {
  // at() checks the index and throws on one outside the rows.
  const TLigneContratVue& l = lignes_->Lignes().at(size_t(ligne));
  if (l.entete) BlocImpGlobal(l.ligne.code);
  else BlocImpclick(l.ligne.code);
}

void TPanneauContrats::BlocImpGlobal(int code) {
  auto& lignes = lignes_->Lignes();
  const auto l = std::find_if(lignes.begin(), lignes.end(),
                              [code](const TLigneContratVue& v) { return v.entete && v.ligne.code == code; });
  // Only the first header with this code is used. One already violet has been computed and is not
  // run again.
  if (l == lignes.end() || l->teinte == TeinteContrat::Violet) return;
  if (EffaceAffichages) EffaceAffichages();
  // The header is recoloured and repainted before the computation; the zone then shows the output.
  l->teinte = TeinteContrat::Violet;
  lignes_->Actualise();
  vortanel::BlocImpGlobal(a_, contrats_, code);
  AfficheZone();
}

void TPanneauContrats::BlocImpclick(int code) {
  const std::string message = MessageBlocImp(a_);
  // A non-empty message stops the computation: it is shown through Message when that is set, and
  // nothing else changes.
  if (!message.empty()) {
    if (Message) Message(Q(message));
    return;
  }
  auto& lignes = lignes_->Lignes();
  const auto l = std::find_if(lignes.begin(), lignes.end(),
                              [code](const TLigneContratVue& v) { return !v.entete && v.ligne.code == code; });
  if (l == lignes.end()) return;
  if (EffaceAffichages) EffaceAffichages();
  FermeDetail();
  // Yellow turns fuchsia, while teal, fuchsia and violet all turn violet. The computation runs on
  // every click.
  l->teinte = l->teinte == TeinteContrat::Jaune ? TeinteContrat::Fuchsia : TeinteContrat::Violet;
  lignes_->Actualise();

  const std::vector<std::string> matrice = vortanel::BlocImpclick(a_, contrats_, code);
  AfficheZone();
  const int n = a_.table.NbStrategies;
  auto* m = new QPlainTextEdit;
  m->setReadOnly(true);
  m->setLineWrapMode(QPlainTextEdit::NoWrap);
  m->setFont(Courier(ecran_.Police(12)));
  // The text area's own scroll bars are off, so the detail area scrolls the whole frame.
  m->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  m->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  QPalette pal = m->palette();
  pal.setColor(QPalette::Base, FondInfo);
  pal.setColor(QPalette::Text, Marine);
  m->setPalette(pal);
  QStringList texte;
  for (const std::string& ligne : matrice) texte << Q(ligne);
  m->setPlainText(texte.join('\n'));
  // The text area is held in a frame at (8, 5); from 14 strategies on it grows with them
  // and the panel scrolls.
  const bool grand = n >= 14;
  auto* cadre = new QWidget;
  const int x = ecran_.Y(8), y = ecran_.Y(5);
  // Below 14 strategies the text area has a fixed scaled size. From 14 on it is 52 × n by 20 × n
  // pixels, unscaled; 20 strategies give 1040 × 400, and the detail's scroll bars stay on.
  const int largeur = grand ? 52 * n : ecran_.X(671), hauteur = grand ? 20 * n : ecran_.Y(487);
  m->setParent(cadre);
  m->setGeometry(x, y, largeur, hauteur);
  cadre->resize(x + largeur, y + hauteur);
  const Qt::ScrollBarPolicy barres = grand ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded;
  detail_->setHorizontalScrollBarPolicy(barres);
  detail_->setVerticalScrollBarPolicy(barres);
  // setWidget gives the frame to the detail area, which keeps it until FermeDetail deletes it.
  detail_->setWidget(cadre);
  matrice_ = m;
  // Raising puts the title and the detail above the grid and rows, which are siblings in the same
  // window.
  titre_->show();
  titre_->raise();
  detail_->show();
  detail_->raise();
}

} // namespace vortanel
