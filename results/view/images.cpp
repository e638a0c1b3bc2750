/*
 * Draws every picture the results windows use with QPainter, and loads a replacement from disk
 * when one exists. DessineCarte picks a card face, a chip, a discard, a failure or a success
 * picture by code. DessineImage picks a clock, a flag, a decoration or a glyph by file stem, and
 * any unknown stem becomes a framed caption. ChargeImage and ImageCarte try the file first and
 * draw only when loading fails. EcritImages renders the same pictures into the installation's
 * folder layout, so the files it writes are the ones the loaders look for.
 */
#include "results/view/images.hpp"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QtMath>

#include "core/cartes.hpp"
#include "results/formats.hpp"
#include "results/view/dessin.hpp"

namespace vortanel {

namespace {

const QColor Rouge(176, 24, 32);

// Every picture starts as a transparent premultiplied image at least 4×4, so a zero or tiny size
// still gives a paintable image: QSize(0, 10) becomes 4×10. Callers then read the real size back
// from the image, not from their argument.
QImage Vierge(QSize taille) {
  QImage image(taille.expandedTo(QSize(4, 4)), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  return image;
}

// Centres one line of text in r. The pixel size is the requested height truncated, with a floor of
// 6, so 13.87 gives 13 and 3.2 gives 6. The painter's font and pen stay changed for later drawing.
void Texte(QPainter& p, const QRectF& r, const QString& s, double hauteur, const QColor& couleur, bool gras = true) {
  QFont f("DejaVu Sans");
  f.setPixelSize(std::max(6, int(hauteur)));
  f.setBold(gras);
  p.setFont(f);
  p.setPen(couleur);
  p.drawText(r, Qt::AlignCenter, s);
}

// A card outline: rounded white (or coloured) rectangle with a thin dark border.
QRectF Cadre(QPainter& p, QSize t, const QColor& fond) {
  // The rectangle is inset by half a pixel so the one-pixel border falls on pixel centres inside
  // the image. The corner radius is a ninth of the width, at least 2, so 64 wide gives about 7.1.
  const QRectF r(0.5, 0.5, t.width() - 1.0, t.height() - 1.0);
  const double rayon = std::max(2.0, t.width() / 9.0);
  p.setPen(QPen(QColor(40, 40, 40), 1));
  p.setBrush(fond);
  p.drawRoundedRect(r, rayon, rayon);
  return r;
}

void Face(QPainter& p, QSize t, int code, Langue langue) {
  const QRectF r = Cadre(p, t, QColor(252, 250, 240));
  const QString lettre = QString::fromStdString(LettreAffichee(code, langue));
  // Codes 1 to 4 get red ink and, at large sizes, a shaded frame behind the central letter; higher
  // codes use the navy ink.
  const bool honneur = code <= 4;
  const QColor encre = honneur ? Rouge : Marine;
  const double w = r.width(), h = r.height();
  // Only the large sets (64 and 80 wide in EcritImages) get corner indices. The 25 and 36 wide
  // sets get one centred letter sized by the smaller of 0.55 h and 0.8 w.
  if (t.width() >= 40) {
    // Corner indices, and a framed centre for the honours.
    Texte(p, QRectF(r.left() + 2, r.top() + 2, w * 0.3, h * 0.2), lettre, h * 0.15, encre);
    // The same index is drawn again after a half turn about the centre, so it lands upside down in
    // the opposite corner. Save and restore keep the rotation away from the centre letter.
    p.save();
    p.translate(r.center());
    p.rotate(180);
    p.translate(-r.center());
    Texte(p, QRectF(r.left() + 2, r.top() + 2, w * 0.3, h * 0.2), lettre, h * 0.15, encre);
    p.restore();
    const QRectF centre(r.left() + w * 0.2, r.top() + h * 0.22, w * 0.6, h * 0.56);
    if (honneur) {
      p.setPen(QPen(encre, 1.5));
      p.setBrush(QColor(250, 232, 200));
      p.drawRoundedRect(centre, 4, 4);
    }
    Texte(p, centre, lettre, h * 0.34, encre);
  } else {
    Texte(p, r.adjusted(1, 1, -1, -1), lettre, std::min(h * 0.55, w * 0.8), encre);
  }
}

void Jeton(QPainter& p, QSize t, const QColor& fond, const QString& signe) {
  const QRectF r = Cadre(p, t, fond);
  p.setPen(QPen(QColor(255, 255, 255, 90), 1));
  // Light diagonal stripes are spaced a sixth of the width, at least 4 pixels. Starting one height
  // left of the card lets the first stripe cover the lower-left corner.
  for (double x = r.left() - r.height(); x < r.right(); x += std::max(4.0, r.width() / 6))
    p.drawLine(QPointF(x, r.bottom()), QPointF(x + r.height(), r.top()));
  // The disc is 70 % of the shorter side and its sign 60 % of the disc, so a 64×100 image gives a
  // 44.1 pixel disc and a 26 pixel sign.
  const double d = std::min(r.width(), r.height()) * 0.7;
  const QRectF rond(r.center().x() - d / 2, r.center().y() - d / 2, d, d);
  p.setPen(QPen(Qt::white, std::max(1.0, d / 16)));
  p.setBrush(fond.darker(130));
  p.drawEllipse(rond);
  Texte(p, rond, signe, d * 0.6, Qt::white);
}

void Defausse(QPainter& p, QSize t) {
  const QRectF r = Cadre(p, t, QColor(200, 200, 200));
  p.setPen(QPen(QColor(120, 120, 120), std::max(1.0, t.width() / 16.0)));
  // The cross is inset 3 pixels from each corner of the frame; its stroke is a sixteenth of the
  // width, at least 1.
  p.drawLine(r.topLeft() + QPointF(3, 3), r.bottomRight() - QPointF(3, 3));
  p.drawLine(r.topRight() + QPointF(-3, 3), r.bottomLeft() + QPointF(3, -3));
}

void Eponge(QPainter& p, QSize t) {
  const QRectF r = Cadre(p, t, QColor(150, 20, 30));
  // The cross keeps 22 % of the width and 30 % of the height clear on each side.
  const QRectF c = r.adjusted(r.width() * 0.22, r.height() * 0.3, -r.width() * 0.22, -r.height() * 0.3);
  p.setPen(QPen(Qt::white, std::max(2.0, t.width() / 8.0), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c.topLeft(), c.bottomRight());
  p.drawLine(c.topRight(), c.bottomLeft());
}

void Coupe(QPainter& p, QSize t) {
  const QRectF r = Cadre(p, t, QColor(20, 110, 50));
  const double w = r.width(), h = r.height(), x = r.left(), y = r.top();
  // A closed outline with every coordinate a fraction of the card: a bowl across 0.22 to 0.78 of
  // the width, curving down to a stem at 0.46 to 0.54, and a foot across 0.32 to 0.68 at 78 % of
  // the height.
  QPainterPath coupe;
  coupe.moveTo(x + w * 0.22, y + h * 0.22);
  coupe.lineTo(x + w * 0.78, y + h * 0.22);
  coupe.cubicTo(x + w * 0.78, y + h * 0.5, x + w * 0.6, y + h * 0.56, x + w * 0.54, y + h * 0.58);
  coupe.lineTo(x + w * 0.54, y + h * 0.7);
  coupe.lineTo(x + w * 0.68, y + h * 0.78);
  coupe.lineTo(x + w * 0.32, y + h * 0.78);
  coupe.lineTo(x + w * 0.46, y + h * 0.7);
  coupe.lineTo(x + w * 0.46, y + h * 0.58);
  coupe.cubicTo(x + w * 0.4, y + h * 0.56, x + w * 0.22, y + h * 0.5, x + w * 0.22, y + h * 0.22);
  p.setPen(QPen(QColor(120, 80, 0), 1));
  p.setBrush(QColor(240, 200, 40));
  p.drawPath(coupe);
}

void Fond(QPainter& p, QSize t, const QColor& couleur) {
  p.setPen(Qt::NoPen);
  p.setBrush(couleur);
  p.drawRect(QRect(QPoint(0, 0), t));
}

void Horloge(QPainter& p, QSize t) {
  // The disc fits the shorter side less 2 pixels and is centred, so wide or tall sizes stay round.
  const double d = std::min(t.width(), t.height()) - 2.0;
  const QPointF c(t.width() / 2.0, t.height() / 2.0);
  p.setPen(QPen(Marine, std::max(1.0, d / 20)));
  p.setBrush(FondInfo);
  p.drawEllipse(c, d / 2, d / 2);
  // Twelve ticks, one every 30 degrees from the top, each running from 40 % to 46 % of the
  // diameter out from the centre.
  for (int i = 0; i < 12; ++i) {
    const double a = i * M_PI / 6;
    p.drawLine(c + QPointF(std::sin(a), -std::cos(a)) * d * 0.4, c + QPointF(std::sin(a), -std::cos(a)) * d * 0.46);
  }
  // Two hands start from the centre: one straight up to 34 % of the diameter, and a shorter one
  // down and to the right.
  p.setPen(QPen(Marine, std::max(1.5, d / 14), Qt::SolidLine, Qt::RoundCap));
  p.drawLine(c, c + QPointF(0, -d * 0.34));
  p.drawLine(c, c + QPointF(d * 0.24, d * 0.08));
}

// False gives three vertical bands, with the middle one taking what the outer thirds leave: 48
// wide gives 16, 16, 16 and 50 wide gives 16, 18, 16. True gives a field with wide and narrow
// diagonals under an upright cross drawn in two widths. Both end with a one-pixel black border.
void Drapeau(QPainter& p, QSize t, bool anglais) {
  const int w = t.width(), h = t.height();
  if (!anglais) {
    p.fillRect(QRect(0, 0, w / 3, h), QColor(0, 35, 149));
    p.fillRect(QRect(w / 3, 0, w - 2 * (w / 3), h), Qt::white);
    p.fillRect(QRect(w - w / 3, 0, w / 3, h), QColor(237, 41, 57));
  } else {
    p.fillRect(QRect(0, 0, w, h), QColor(1, 33, 105));
    p.setPen(QPen(Qt::white, h / 5.0));
    p.drawLine(0, 0, w, h);
    p.drawLine(w, 0, 0, h);
    p.setPen(QPen(QColor(200, 16, 46), h / 12.0));
    p.drawLine(0, 0, w, h);
    p.drawLine(w, 0, 0, h);
    p.fillRect(QRectF(w * 0.4, 0, w * 0.2, h), Qt::white);
    p.fillRect(QRectF(0, h * 0.35, w, h * 0.3), Qt::white);
    p.fillRect(QRectF(w * 0.44, 0, w * 0.12, h), QColor(200, 16, 46));
    p.fillRect(QRectF(0, h * 0.41, w, h * 0.18), QColor(200, 16, 46));
  }
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(0, 0, w - 1, h - 1));
}

// Decorations: concentric rounded frames and a fan of card backs, coloured by k.
void Decor(QPainter& p, QSize t, int k) {
  // The hue steps by 33 degrees per decoration and wraps at 360: decor3 gets hue 99, decor10 gets
  // 330 and decor11 would get 3.
  const QColor teinte = QColor::fromHsv((k * 33) % 360, 150, 170);
  Fond(p, t, FondFenetre);
  const int n = 5;
  for (int i = 0; i < n; ++i) {
    p.save();
    p.translate(t.width() / 2.0, t.height() * 0.9);
    // A fan symmetric about its pivot stays inside the picture; k sets its colour.
    p.rotate(-40 + i * 20);
    const QRectF dos(-t.width() * 0.14, -t.height() * 0.75, t.width() * 0.28, t.height() * 0.6);
    p.setPen(QPen(Qt::white, 1.5));
    // Alternate backs take the hue and a darker shade of it, so neighbours in the fan stay
    // distinct.
    p.setBrush(i % 2 ? teinte : teinte.darker(140));
    p.drawRoundedRect(dos, 5, 5);
    p.restore();
  }
}

void Glyphe(QPainter& p, QSize t, const QString& nom) {
  const double w = t.width(), h = t.height();
  const QRectF r(1, 1, w - 2, h - 2);
  p.setPen(QPen(Marine, std::max(1.5, w / 16)));
  p.setBrush(FondInfo);
  // The navy pen and pale fill set above apply to each branch unless the branch changes them.
  if (nom == "Tasse" || nom == "sablier") {
    if (nom == "Tasse") {
      p.drawRoundedRect(QRectF(w * 0.15, h * 0.3, w * 0.5, h * 0.5), 4, 4);
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QRectF(w * 0.6, h * 0.4, w * 0.25, h * 0.25));
      p.drawLine(QPointF(w * 0.1, h * 0.88), QPointF(w * 0.75, h * 0.88));
      p.drawArc(QRectF(w * 0.25, h * 0.05, w * 0.15, h * 0.2), 0, 180 * 16);
    } else {
      // The corners are listed top-left, top-right, bottom-left, bottom-right, so the closed
      // outline crosses itself into two triangles that meet at the centre.
      QPolygonF verre{{w * 0.2, h * 0.1}, {w * 0.8, h * 0.1}, {w * 0.2, h * 0.9}, {w * 0.8, h * 0.9}};
      p.drawPolygon(verre);
    }
  } else if (nom == "Bouee") {
    p.setBrush(QColor(230, 60, 40));
    p.drawEllipse(r.adjusted(w * 0.05, h * 0.05, -w * 0.05, -h * 0.05));
    p.setBrush(FondFenetre);
    p.drawEllipse(r.adjusted(w * 0.3, h * 0.3, -w * 0.3, -h * 0.3));
  } else if (nom == "Semeuse") {
    for (int i = 0; i < 9; ++i) {
      const double a = i * 0.7;
      p.drawEllipse(QPointF(w * (0.3 + 0.06 * i), h * (0.75 - 0.3 * std::sin(a))), w * 0.05, h * 0.05);
    }
  } else if (nom == "disquette") {
    p.setBrush(QColor(40, 60, 140));
    p.drawRect(r.adjusted(w * 0.1, h * 0.1, -w * 0.1, -h * 0.1));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(w * 0.28, h * 0.12, w * 0.44, h * 0.3));
  } else if (nom == "email") {
    const QRectF e = r.adjusted(w * 0.1, h * 0.25, -w * 0.1, -h * 0.25);
    p.drawRect(e);
    p.drawLine(e.topLeft(), e.center());
    p.drawLine(e.topRight(), e.center());
  } else if (nom == "Analyser") {
    p.drawEllipse(QRectF(w * 0.15, h * 0.15, w * 0.45, h * 0.45));
    p.setPen(QPen(Marine, std::max(2.0, w / 8), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w * 0.55, h * 0.55), QPointF(w * 0.85, h * 0.85));
  } else if (nom == "Quitter") {
    p.drawRect(QRectF(w * 0.15, h * 0.1, w * 0.4, h * 0.8));
    p.setPen(QPen(Rouge, std::max(2.0, w / 10), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(w * 0.4, h * 0.5), QPointF(w * 0.9, h * 0.5));
    p.drawLine(QPointF(w * 0.75, h * 0.35), QPointF(w * 0.9, h * 0.5));
    p.drawLine(QPointF(w * 0.75, h * 0.65), QPointF(w * 0.9, h * 0.5));
  } else if (nom == "prof") {
    // This glyph and "jokerMaitre" paint an opaque window-coloured background first; the other
    // glyphs keep the transparent corners from Vierge.
    Fond(p, t, FondFenetre);
    QPolygonF toque{{w * 0.5, h * 0.2}, {w * 0.95, h * 0.38}, {w * 0.5, h * 0.56}, {w * 0.05, h * 0.38}};
    p.setBrush(QColor(20, 20, 20));
    p.drawPolygon(toque);
    p.drawRect(QRectF(w * 0.3, h * 0.45, w * 0.4, h * 0.25));
    p.setPen(QPen(QColor(240, 200, 40), 2));
    p.drawLine(QPointF(w * 0.9, h * 0.4), QPointF(w * 0.9, h * 0.75));
  } else if (nom == "jokerMaitre") {
    Fond(p, t, FondFenetre);
    const QColor couleurs[3] = {Rouge, QColor(240, 200, 40), QColor(40, 60, 160)};
    for (int i = 0; i < 3; ++i) {
      QPolygonF pointe{{w * (0.2 + 0.3 * i), h * 0.55},
                       {w * (0.1 + 0.3 * i + 0.1), h * 0.12},
                       {w * (0.5 + 0.3 * i - 0.1), h * 0.55}};
      p.setBrush(couleurs[i]);
      p.drawPolygon(pointe);
      p.setBrush(Qt::white);
      p.drawEllipse(QPointF(w * (0.2 + 0.3 * i), h * 0.12), w * 0.05, w * 0.05);
    }
    p.setBrush(QColor(255, 225, 190));
    p.drawEllipse(QRectF(w * 0.25, h * 0.5, w * 0.5, h * 0.45));
  } else {
    // Contract glyphs ("3NT", "5SA") and any other name: a framed caption.
    p.drawRoundedRect(r, 4, 4);
    // The caption size is the smaller of half the height and 1.3 times the width shared over the
    // characters (at least 2). "3NT" at 32×32 gives min(16, 13.87), so Texte uses 13 pixels.
    Texte(p, r, nom, std::min(h * 0.5, w / std::max<qsizetype>(2, nom.size()) * 1.3), Marine);
  }
}

QString Dossier(const QString& base, const QString& sous) { return QDir(base).filePath(sous); }

bool Ecrit(const QImage& image, const QString& chemin, int& nombre) {
  // The whole parent folder chain is created first. The save then picks its format from the file
  // extension, and the counter grows only when the save succeeds.
  QDir().mkpath(QFileInfo(chemin).absolutePath());
  if (!image.save(chemin)) return false;
  ++nombre;
  return true;
}

} // namespace

// The special codes get their own stems; every other code, including ImageDefausseArbre, is named
// by its number.
QString NomImageCarte(int code) {
  if (code == ImageEchec) return "eponge";
  if (code == ImageSucces) return "coupe";
  if (code == PasDeCarte) return "17"; // the play-through shows a discard as the chip of another suit
  return QString::number(code);
}

QImage DessineCarte(int code, Langue langue, QSize taille) {
  QImage image = Vierge(taille);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QSize t = image.size();
  // Face covers 1 to 13 and CarteX. Any code not matched below draws the grey crossed discard.
  if ((code >= 1 && code <= 13) || code == CarteX) Face(p, t, code, langue);
  else if (code == JetonInconnu) Jeton(p, t, QColor(30, 70, 160), "?");
  else if (code == JetonAutre) Jeton(p, t, QColor(30, 120, 70), "x");
  else if (code == ImageEchec) Eponge(p, t);
  else if (code == ImageSucces) Coupe(p, t);
  else Defausse(p, t);
  return image;
}

QImage DessineImage(const QString& nom, QSize taille) {
  QImage image = Vierge(taille);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  const QSize t = image.size();
  // For "decor" with a suffix, the rest is parsed as an integer, so "decor10" gives 10 and a
  // non-numeric suffix gives 0.
  if (nom == "horloge") Horloge(p, t);
  else if (nom == "francais" || nom == "anglais") Drapeau(p, t, nom == "anglais");
  else if (nom.startsWith("decor")) Decor(p, t, nom.mid(5).toInt());
  else Glyphe(p, t, nom);
  return image;
}

QPixmap ChargeImage(const std::string& dossier, const QString& fichier, QSize tailleDessin) {
  QPixmap image;
  // The folder string is joined to the file name with no separator, so it must carry its own
  // trailing one. On failure the stem alone picks the drawing, so "3NT.bmp" draws "3NT".
  if (image.load(QString::fromStdString(dossier) + fichier) && !image.isNull()) return image;
  return QPixmap::fromImage(DessineImage(QFileInfo(fichier).completeBaseName(), tailleDessin));
}

QPixmap ImageCarte(const TDossiers& dossiers, const TEcran& ecran, bool grande, int code, Langue langue) {
  const TTailleCarte t = grande ? GrandeCarte(ecran) : PetiteCarte(ecran);
  const QString fichier = NomImageCarte(code) + (grande ? ".png" : ".bmp");
  QPixmap image;
  // Large cards are PNG files from GrandesCartes and small ones are BMP files from PetitesCartes,
  // both named by NomImageCarte.
  if (image.load(QString::fromStdString(grande ? dossiers.GrandesCartes : dossiers.PetitesCartes) + fichier) &&
      !image.isNull())
    return image;
  // Only the drawing fallback maps PasDeCarte to the JetonAutre chip; a file for it is loaded
  // under the stem NomImageCarte gives.
  return QPixmap::fromImage(DessineCarte(code == PasDeCarte ? JetonAutre : code, langue, QSize(t.largeur, t.hauteur)));
}

int EcritImages(const QString& base) {
  int nombre = 0;
  struct Jeu {
    const char* dossier;
    const char* extension;
    QSize taille;
  };
  // Four card sets, two PNG and two BMP, each in two languages with nineteen codes, make 152 card
  // files laid out as set/language/stem.extension.
  const Jeu jeux[] = {{"Cartes/cartes_100", "png", {64, 100}},
                      {"Cartes/cartes_125", "png", {80, 125}},
                      {"Cartes/cartes_XGA_bmp", "bmp", {25, 36}},
                      {"Cartes/cartes_SXGA_bmp", "bmp", {36, 52}}};
  const int codes[] = {
      1,          2,          3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, CarteX, JetonInconnu, JetonAutre, ImageDefausseArbre,
      ImageEchec, ImageSucces};
  for (const Jeu& jeu : jeux)
    for (Langue langue : {Langue::Francais, Langue::Anglais})
      for (int code : codes) {
        const QString chemin = Dossier(
            base, QString("%1/%2/%3.%4").arg(jeu.dossier, NomLangue(langue), NomImageCarte(code), jeu.extension));
        if (!Ecrit(DessineCarte(code, langue, jeu.taille), chemin, nombre)) return -1;
      }

  struct Image {
    QString nom;
    QSize taille;
  };
  std::vector<Image> images = {{"horloge", {32, 32}},  {"jokerMaitre", {90, 110}}, {"prof", {90, 110}},
                               {"francais", {48, 32}}, {"anglais", {48, 32}},      {"Tasse", {32, 32}},
                               {"Semeuse", {32, 32}},  {"Bouee", {32, 32}},        {"disquette", {32, 32}},
                               {"email", {32, 32}},    {"Analyser", {32, 32}},     {"Quitter", {32, 32}},
                               {"sablier", {32, 32}}};
  // Eleven decorations, decor0 to decor10, join the thirteen named pictures, giving 24 images per
  // folder.
  for (int k = 0; k <= 10; ++k) images.push_back({QString("decor%1").arg(k), {160, 120}});
  for (const char* dossier : {"Images/XGA", "Images/SXGA"}) {
    // The SXGA folder gets the same pictures 1.5 times larger, so 32×32 becomes 48×48 and 160×120
    // becomes 240×180.
    const double echelle = QString(dossier).endsWith("SXGA") ? 1.5 : 1.0;
    for (const Image& im : images)
      if (!Ecrit(DessineImage(im.nom, im.taille * echelle), Dossier(base, QString("%1/%2.bmp").arg(dossier, im.nom)),
                 nombre))
        return -1;
  }
  std::vector<QString> glyphes = {"Semeuse", "Bouee", "Tasse", "Analyser", "Quitter", "jokerMaitre"};
  // Six named glyphs, plus an "NT" and an "SA" caption for each level from 1 to 7, make 20 glyph
  // files, all 32×32.
  for (int niveau = 1; niveau <= 7; ++niveau) {
    glyphes.push_back(QString("%1NT").arg(niveau));
    glyphes.push_back(QString("%1SA").arg(niveau));
  }
  for (const QString& nom : glyphes)
    if (!Ecrit(DessineImage(nom, QSize(32, 32)), Dossier(base, QString("Images/Glyphs/%1.bmp").arg(nom)), nombre))
      return -1;
  // On success this is 152 + 48 + 20 = 220 files. The first failed save stops everything and
  // returns -1, and files already written stay in place.
  return nombre;
}

} // namespace vortanel
