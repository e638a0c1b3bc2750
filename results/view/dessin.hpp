#pragma once
// Pieces shared by the results views: the palette, the fixed-pitch font, and the scroll
// arithmetic of rows of equal height.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QPalette>
#include <QScrollBar>
#include <QString>
#include <QStyle>
#include <QToolTip>
#include <QVariant>
#include <algorithm>
#include <string>

namespace vortanel {

inline const QColor FondFenetre(0, 102, 102); // behind the controls of a window
inline const QColor FondInfo(255, 255, 225);
inline const QColor Sarcelle(0, 128, 128);
inline const QColor Marine(0, 0, 128);
inline const QColor Aqua(0, 255, 255);
inline const QColor Jaune(255, 255, 0);

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// A widget filled with `fond`, its text in `encre`.
inline void Couleurs(QWidget* w, const QColor& fond, const QColor& encre) {
  QPalette p = w->palette();
  p.setColor(QPalette::Window, fond);
  p.setColor(QPalette::Base, fond);
  p.setColor(QPalette::WindowText, encre);
  p.setColor(QPalette::Text, encre);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// The fixed-pitch font of the memos, `pixels` high (6 at least).
inline QFont Courier(int pixels) {
  QFont f("Courier New");
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setPixelSize(std::max(6, pixels));
  return f;
}

// `f`, or smaller down to `minimum` (in its own unit, pixels or points), so that `texte`
// takes at most `place` pixels.
inline QFont PoliceQuiTient(QFont f, const QString& texte, int place, int minimum) {
  const bool pixels = f.pixelSize() > 0;
  for (int taille = pixels ? f.pixelSize() : f.pointSize();
       taille > minimum && QFontMetrics(f).horizontalAdvance(texte) > place;) {
    --taille;
    if (pixels) f.setPixelSize(taille);
    else f.setPointSize(taille);
  }
  return f;
}

// The widget's font at its design size, or smaller so that `texte` takes at most `place`
// pixels: a caption is never cut. The design size is kept for the next text.
inline void AjustePolice(QWidget* w, const QString& texte, int place) {
  const char* nom = "vortanelPoliceDessin";
  QFont f = w->font();
  if (!w->property(nom).isValid()) w->setProperty(nom, f.pixelSize() > 0 ? f.pixelSize() : QFontMetrics(f).height());
  f.setPixelSize(w->property(nom).toInt());
  w->setFont(PoliceQuiTient(f, texte, place, 7));
}

// A tooltip event on `vue`, a drawn area whose parts have their own tooltips: shows the
// text `bulleEn` gives for the event's point, or none when it gives "".
template <class F>
bool MontreBulle(QEvent* e, QWidget* vue, F bulleEn) {
  const auto* aide = static_cast<QHelpEvent*>(e);
  const QString bulle = bulleEn(aide->pos());
  if (bulle.isEmpty()) QToolTip::hideText();
  else QToolTip::showText(aide->globalPos(), bulle, vue);
  return true;
}

// The same for a button's caption, within its margins and beside its icon.
inline void AjustePoliceBouton(QAbstractButton* b) {
  const int marges = 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin) + 4;
  AjustePolice(b, b->text(), b->width() - marges - (b->icon().isNull() ? 0 : b->iconSize().width()));
}

// The digit that stands for strategy s in a one-character column.
inline char DernierChiffre(int s) { return char('0' + s % 10); }

// Scroll ranges for a drawn content of `largeur` x `hauteur` pixels.
inline void RegleDefilement(QAbstractScrollArea& zone, int largeur, int hauteur) {
  const QSize vue = zone.viewport()->size();
  zone.verticalScrollBar()->setRange(0, std::max(0, hauteur - vue.height()));
  zone.verticalScrollBar()->setPageStep(vue.height());
  zone.horizontalScrollBar()->setRange(0, std::max(0, largeur - vue.width()));
  zone.horizontalScrollBar()->setPageStep(vue.width());
}

// The row under viewport ordinate y, rows of `hauteurLigne` starting 1 pixel down, or -1.
inline int LigneSous(const QAbstractScrollArea& zone, int y, int hauteurLigne, int nbLignes) {
  const int yy = y + zone.verticalScrollBar()->value() - 1;
  if (yy < 0) return -1;
  const int ligne = yy / std::max(1, hauteurLigne);
  return ligne < nbLignes ? ligne : -1;
}

} // namespace vortanel
