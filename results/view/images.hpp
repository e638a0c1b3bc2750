#pragma once
// Vortanel's own pictures: card faces, chips, the discard, the game-tree pictures, the
// glyphs and decorations. The windows load them from the installation folders so that
// a user can replace them; a missing or unreadable file gives the drawn picture.
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

#include "results/view/ecran.hpp"
#include "texts/textes.hpp"

namespace vortanel {

// Names of the card-folder pictures that are not cards.
inline constexpr int ImageDefausseArbre = 0; // "0": a discard in the game tree
inline constexpr int ImageEchec = 36;        // "eponge": a collapsed failure
inline constexpr int ImageSucces = 69;       // "coupe": a collapsed success

// A card face for codes 1..13, the chips 16 and 17, the discard (14 or 0), the failure
// (36) and the success (69) pictures. The file name stem is NomImageCarte(code); a
// discard of the play-through (14) is the picture "17", the game tree's discard is "0".
QImage DessineCarte(int code, Langue langue, QSize taille);
QString NomImageCarte(int code);

// A decoration or glyph by file stem ("horloge", "decor3", "1NT", ...); an unknown stem
// gives a plain framed picture so that no control is ever left empty.
QImage DessineImage(const QString& nom, QSize taille);

// Loads dossier + fichier; when it cannot be read, draws the picture its stem names.
QPixmap ChargeImage(const std::string& dossier, const QString& fichier, QSize tailleDessin);
// A card picture: large ones "<code>.png" from GrandesCartes, small ones "<code>.bmp"
// from PetitesCartes, at the size of the screen class.
QPixmap ImageCarte(const TDossiers& dossiers, const TEcran& ecran, bool grande, int code, Langue langue);

// Every picture the program reads, written under `base` in the installation's folders;
// returns the number of files written, or -1 when one cannot be written.
int EcritImages(const QString& base);

} // namespace vortanel
