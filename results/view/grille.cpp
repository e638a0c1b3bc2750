/*
 * Draws the results grid as rows of a label, a value and a strip of one-digit strategy columns,
 * and turns clicks and hovers on it back into cells. Remplit takes the rows and the column count,
 * resets the highlights and scroll, and sizes the scroll range; MetEnEvidence changes only the
 * highlighted strategy, objective and world before a repaint. paintEvent draws just the rows in
 * view, and CaseEn, BulleEn and RectangleDe map between points and cells with the same geometry,
 * so all three must change together. Mark cells carry their strategy and objective packed into one
 * code by CodeMarque, which DecodeMarque unpacks.
 */
#include "results/view/grille.hpp"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <cmath>

#include "results/view/dessin.hpp"

namespace vortanel {

namespace {

// Background of a world's label when that world is the one MetEnEvidence chose.
const QColor Evidence(51, 102, 153);

// A fixed-pitch font, so that every digit has the same advance and a column's x is simply s times
// chiffre_; the size is clamped to at least one point.
QFont CourierPoints(int points, bool gras) {
  QFont f("Courier New");
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setPointSize(std::max(1, points));
  f.setBold(gras);
  return f;
}

} // namespace

// Objective t sets bit 20 + t above a base of 100 plus the strategy; e.g. strategy 3, objective 2
// gives 100 + 3 + 4194304 = 4194407.
int64_t CodeMarque(int strategie, int objectif) { return 100 + strategie + (int64_t{1} << (20 + objectif)); }

// Tries objectives 1 to ObjectifMaxMarque and takes the first whose bit is set; for 4194407, c is
// 4194307, bit 21 is clear and bit 22 is set, giving strategy 3 and objective 2. An objective of 0
// is never found, and the strategy must stay below 2^21 to come back unchanged.
bool DecodeMarque(int64_t code, int& strategie, int& objectif) {
  const int64_t c = code - 100;
  for (int t = 1; t <= ObjectifMaxMarque; ++t) {
    const int64_t bit = int64_t{1} << (20 + t);
    if ((c & bit) == bit) {
      strategie = int(c - bit);
      objectif = t;
      return true;
    }
  }
  return false;
}

TGrille::TGrille(const TEcran& ecran, QWidget* parent) : QAbstractScrollArea(parent), ecran_(ecran) {
  const double f = ecran.FacteurPolice;
  // With FacteurPolice 1 this is round(8.32) = 8 points, and rows are 16 pixels high.
  const int points = int(std::lround(f * 16 * 0.52));
  police_ = CourierPoints(points, false);
  policeGrasse_ = CourierPoints(points, true);
  policeEtroite_ = police_;
  policeEtroite_.setStretch(QFont::ExtraCondensed);
  // The mean advance of ten nines gives one column's width, at least 1 so that the divisions by
  // chiffre_ stay defined.
  chiffre_ = std::max(1, QFontMetrics(police_).horizontalAdvance("9999999999") / 10);
  for (int d = 0; d < 10; ++d) {
    chiffres_[size_t(d)].setText(QString(QChar('0' + d)));
    // The ten digits are laid out once here and reused by each paint.
    chiffres_[size_t(d)].prepare(QTransform(), police_);
  }
  hauteur_ = int(std::lround(f * 16));
  g_.gaucheLibelle = ecran.X(2);
  g_.largeurLibelle = ecran.X(155);
  g_.gaucheValeur = ecran.X(158);
  g_.largeurValeur = ecran.X(44);
  g_.gaucheStrategies = ecran.X(203);
  viewport()->setAutoFillBackground(true);
  QPalette pal = viewport()->palette();
  pal.setColor(QPalette::Window, FondFenetre);
  viewport()->setPalette(pal);
  verticalScrollBar()->setSingleStep(hauteur_);
  horizontalScrollBar()->setSingleStep(chiffre_ * 4);
}

// Clears the highlights (no strategy, no objective, world -1) because they referred to the old
// rows, then scrolls to the origin.
void TGrille::Remplit(std::vector<TLigneGrille> lignes, int colonnes) {
  lignes_ = std::move(lignes);
  colonnes_ = colonnes;
  strategie_ = 0;
  objectif_ = 0;
  monde_ = -1;
  verticalScrollBar()->setValue(0);
  horizontalScrollBar()->setValue(0);
  AjusteDefilement();
  viewport()->update();
}

void TGrille::Vide() { Remplit({}, 0); }

QString TGrille::TexteLibelle(int ligne) const { return QString::fromStdString(lignes_.at(size_t(ligne)).libelle); }
QString TGrille::TexteValeur(int ligne) const { return QString::fromStdString(lignes_.at(size_t(ligne)).valeur); }

// Position k of the result matches column k: a header holds DernierChiffre(k) at each k, a mark
// row holds it only where it has marks, with trailing spaces cut, and a world row is a space
// followed by its trick counts joined.
QString TGrille::TexteStrategies(int ligne) const {
  const TLigneGrille& l = lignes_.at(size_t(ligne));
  if (l.style == StyleLigne::EnTete) {
    QString s(colonnes_ + 1, ' ');
    for (int k = 1; k <= colonnes_; ++k) s[k] = QChar(DernierChiffre(k));
    return s;
  }
  if (l.style == StyleLigne::Monde) {
    QString s = " ";
    for (const std::string& t : l.levees) s += QString::fromStdString(t);
    return s;
  }
  if (l.marques.empty()) return QString();
  QString s(colonnes_ + 1, ' ');
  for (const auto& m : l.marques) s[m.strategie] = QChar(DernierChiffre(m.strategie));
  while (s.endsWith(' ')) s.chop(1);
  return s;
}

void TGrille::MetEnEvidence(int strategie, int objectif, int monde) {
  strategie_ = strategie;
  objectif_ = objectif;
  monde_ = monde;
  viewport()->update();
}

// Columns 0 to colonnes_ plus one spare column and a four-pixel margin.
int TGrille::LargeurTotale() const { return g_.gaucheStrategies + (colonnes_ + 2) * chiffre_ + 4; }

void TGrille::AjusteDefilement() { RegleDefilement(*this, LargeurTotale(), Haut(int(lignes_.size())) + hauteur_); }

void TGrille::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  AjusteDefilement();
}

int TGrille::LigneEn(int y) const { return LigneSous(*this, y, hauteur_, int(lignes_.size())); }

void TGrille::DefileVers(int ligne) { verticalScrollBar()->setValue(Haut(ligne) - 1); }

void TGrille::paintEvent(QPaintEvent*) {
  QPainter p(viewport());
  const int dx = horizontalScrollBar()->value(), dy = verticalScrollBar()->value();
  p.translate(-dx, -dy);
  // Only the rows meeting the viewport are drawn; e.g. with dy 33, rows of 16 and a 100-pixel
  // viewport, rows 2 to 9 at most.
  const int premiere = std::max(0, (dy - 1) / hauteur_);
  const int derniere = std::min(int(lignes_.size()) - 1, (dy + viewport()->height()) / hauteur_ + 1);
  // A cell is at most one pixel shorter than its row, leaving a gap that CaseEn treats as no cell.
  const int hCase = std::max(1, std::min(hauteur_ - 1, ecran_.Y(15)));
  const int largeurStrategies = (colonnes_ + 2) * chiffre_ - 1;
  auto texte = [&](const QRect& r, const QString& s, const QColor& fond, const QColor& encre, const QFont& f,
                   int alignement = Qt::AlignLeft | Qt::AlignVCenter) {
    p.fillRect(r, fond);
    // A right-aligned text may lose its leading spaces; what is left must fit its cell,
    // in a smaller size when needed, rather than run into the next one.
    QString t = s;
    // PoliceQuiTient then chooses a size at which the remaining text fits the cell's width.
    if (alignement & Qt::AlignRight) t.remove(QRegularExpression("^ +"));
    p.setFont(PoliceQuiTient(f, t, r.width(), 5));
    p.setPen(encre);
    p.drawText(r, alignement | Qt::TextDontClip, t);
  };
  // A digit centred in its column, from the prepared texts (the painter's font is police_).
  auto chiffre = [&](const QRect& r, int d) {
    // drawStaticText uses the painter's current font, so callers set police_ before drawing
    // digits.
    const QStaticText& t = chiffres_[size_t(d)];
    p.drawStaticText(
        QPointF(r.left() + (r.width() - t.size().width()) / 2, r.top() + (r.height() - t.size().height()) / 2), t);
  };
  for (int i = premiere; i <= derniere; ++i) {
    const TLigneGrille& l = lignes_[size_t(i)];
    const int y = Haut(i);
    const QRect libelle(g_.gaucheLibelle, y, g_.largeurLibelle, hCase);
    const QRect valeur(g_.gaucheValeur, y, g_.largeurValeur, hCase);
    const QRect strategies(g_.gaucheStrategies, y, largeurStrategies, hCase);
    auto colonne = [&](int s) { return QRect(g_.gaucheStrategies + s * chiffre_, y, chiffre_, hCase); };
    switch (l.style) {
    case StyleLigne::Vide: break;
    case StyleLigne::EnTete:
      p.setFont(police_);
      for (int s = 1; s <= colonnes_; ++s) {
        // Header digits are drawn one pixel left of the mark columns; the chosen strategy swaps
        // its fill and ink colours.
        const QRect r = colonne(s).translated(-1, 0);
        const bool choisie = s == strategie_;
        p.fillRect(r, choisie ? FondInfo : Sarcelle);
        p.setPen(choisie ? Sarcelle : FondInfo);
        chiffre(r, s % 10);
      }
      break;
    case StyleLigne::Monde: {
      const bool choisi = l.caseLibelle.code == monde_;
      texte(libelle, QString::fromStdString(l.libelle), choisi ? Evidence : Sarcelle, FondInfo, policeGrasse_);
      texte(valeur, QString::fromStdString(l.valeur), Aqua, Marine, police_, Qt::AlignRight | Qt::AlignVCenter);
      p.fillRect(strategies, FondInfo);
      p.setPen(Marine);
      p.setFont(police_);
      for (size_t k = 0; k < l.levees.size(); ++k) {
        const std::string& s = l.levees[k];
        // A single-digit count uses the prepared digit; a longer one is drawn as text.
        if (s.size() == 1 && s[0] >= '0' && s[0] <= '9') {
          chiffre(colonne(int(k) + 1), s[0] - '0');
          continue;
        }
        // Ten tricks or more: condensed, so that the count keeps to its column.
        p.setFont(policeEtroite_);
        p.drawText(colonne(int(k) + 1), Qt::AlignCenter | Qt::TextDontClip, QString::fromStdString(s));
        // Restores police_ so that the following prepared digits are not drawn condensed.
        p.setFont(police_);
      }
      break;
    }
    case StyleLigne::Titre:
    case StyleLigne::SansPT: {
      const bool jaune = l.style == StyleLigne::SansPT;
      // Objective labels carry 200 plus the objective as their code.
      const bool choisi = l.caseLibelle.genre == GenreCase::Objectif && l.caseLibelle.code - 200 == objectif_;
      texte(libelle, QString::fromStdString(l.libelle),
            jaune    ? Jaune
            : choisi ? FondInfo
                     : Sarcelle,
            jaune    ? Marine
            : choisi ? Sarcelle
                     : FondInfo,
            police_);
      // A SansPT row shows only its yellow label.
      if (jaune) break;
      texte(valeur, QString::fromStdString(l.valeur), Aqua, Marine, police_, Qt::AlignRight | Qt::AlignVCenter);
      p.fillRect(strategies, FondInfo);
      p.setFont(police_);
      p.setPen(Marine);
      for (const auto& m : l.marques) {
        p.fillRect(colonne(m.strategie), Aqua);
        chiffre(colonne(m.strategie), m.strategie % 10);
      }
      break;
    }
    }
  }
}

TCase TGrille::CaseEn(QPoint point) const {
  const int i = LigneEn(point.y());
  if (i < 0) return {};
  const TLigneGrille& l = lignes_[size_t(i)];
  const int x = point.x() + horizontalScrollBar()->value();
  const int y = point.y() + verticalScrollBar()->value();
  // A point in the gap below the cell belongs to no cell.
  if (y > Haut(i) + std::min(hauteur_ - 1, ecran_.Y(15))) return {};
  if (x >= g_.gaucheLibelle && x < g_.gaucheLibelle + g_.largeurLibelle) return l.caseLibelle;
  if (x < g_.gaucheStrategies) return {};
  const int s = (x - g_.gaucheStrategies) / chiffre_;
  if (l.style == StyleLigne::EnTete) {
    // Header digits sit one pixel left of the marks below them.
    const int sh = (x + 1 - g_.gaucheStrategies) / chiffre_;
    if (sh >= 1 && sh <= colonnes_) return {GenreCase::EnTete, 100 + sh};
    return {};
  }
  for (const auto& m : l.marques)
    if (m.strategie == s) return {GenreCase::Marque, CodeMarque(m.strategie, m.objectif)};
  return {};
}

QString TGrille::BulleEn(QPoint point) const {
  const int i = LigneEn(point.y());
  if (i < 0) return {};
  const int x = point.x() + horizontalScrollBar()->value();
  // Tooltips appear only over the label and value columns.
  if (x < g_.gaucheLibelle || x >= g_.gaucheValeur + g_.largeurValeur) return {};
  return QString::fromStdString(lignes_[size_t(i)].bulle);
}

bool TGrille::viewportEvent(QEvent* e) {
  if (e->type() != QEvent::ToolTip) return QAbstractScrollArea::viewportEvent(e);
  return MontreBulle(e, viewport(), [this](QPoint p) { return BulleEn(p); });
}

// Finds the first row holding the cell, scrolls it fully into view with a small margin, and
// returns its rectangle in viewport coordinates; if no row holds it, nothing scrolls and the
// result is empty.
std::optional<QRect> TGrille::RectangleDe(TCase c) {
  for (size_t i = 0; i < lignes_.size(); ++i) {
    const TLigneGrille& l = lignes_[i];
    int gauche = -1, largeur = chiffre_;
    // World and objective cells are matched on the row's whole label cell.
    if ((c.genre == GenreCase::Monde || c.genre == GenreCase::Objectif) && l.caseLibelle == c) {
      gauche = g_.gaucheLibelle;
      largeur = g_.largeurLibelle;
    } else if (c.genre == GenreCase::EnTete && l.style == StyleLigne::EnTete && c.code - 100 >= 1 &&
               c.code - 100 <= colonnes_) {
      gauche = g_.gaucheStrategies + int(c.code - 100) * chiffre_ - 1;
    } else if (c.genre == GenreCase::Marque) {
      for (const auto& m : l.marques)
        if (CodeMarque(m.strategie, m.objectif) == c.code) gauche = g_.gaucheStrategies + m.strategie * chiffre_;
    }
    if (gauche < 0) continue;
    const int y = Haut(int(i));
    if (y < verticalScrollBar()->value() || y + hauteur_ > verticalScrollBar()->value() + viewport()->height())
      verticalScrollBar()->setValue(y - 1);
    if (gauche < horizontalScrollBar()->value() ||
        gauche + largeur > horizontalScrollBar()->value() + viewport()->width())
      horizontalScrollBar()->setValue(gauche - 2);
    return QRect(gauche - horizontalScrollBar()->value(), y - verticalScrollBar()->value(), largeur,
                 std::min(hauteur_ - 1, ecran_.Y(15)));
  }
  return std::nullopt;
}

void TGrille::mousePressEvent(QMouseEvent* e) {
  // Other buttons are ignored, and a click outside every cell emits nothing.
  if (e->button() != Qt::LeftButton) return;
  const TCase c = CaseEn(e->position().toPoint());
  if (c.genre != GenreCase::Autre) emit CaseCliquee(c);
}

} // namespace vortanel
