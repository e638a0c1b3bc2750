/*
 * Keeps every card and chip picture with the pad it lies on, plus per-player counters of what each
 * holds, so that each move can be accepted or refused by the layout rules without rescanning the
 * pictures. A move first passes AccepteDeplacement, which updates the counters and undoes them on
 * refusal; Deplace then records the new pad and an arrival stamp, which DerniereArrivee reads.
 * RestaurePositionInitiale rebuilds the mat and replays moves, so it relies on card c being
 * picture c - 1.
 */
#include "core/tapis.hpp"

#include <algorithm>

namespace vortanel {

namespace {
// The player a pad belongs to (1..4), 0 for the central mat.
int JoueurDuTapis(int tapis) {
  // Pads 6..9 are the discards of players 1..4, so 7 (West's discards) gives 2.
  if (tapis >= 1 && tapis <= 4) return tapis;
  if (tapis >= 6 && tapis <= 9) return tapis - 5;
  return 0;
}
bool EstDefausse(int tapis) { return tapis >= 6 && tapis <= 9; }
} // namespace

void TTapis::InitieTapisCentral() {
  images_.clear();
  // Pictures 0..12 are cards 1..13 in order; RestaurePositionInitiale moves card c as picture c -
  // 1.
  for (int c = 1; c <= 13; ++c) images_.push_back({c, TapisCentral});
  for (int i = 0; i < 26; ++i) images_.push_back({16, TapisCentral});
  for (int i = 0; i < 26; ++i) images_.push_back({17, TapisCentral});
  compteurs_ = {};
  // Only cards count on the mat, so all 13 start there.
  centre_ = 13;
  arrivees_ = 0;
}

void TTapis::Compte(const TCarteTapis& image, int tapis, int sens) {
  if (tapis == TapisCentral) {
    if (image.code < 14) centre_ += sens;
    return;
  }
  Compteurs& k = compteurs_[JoueurDuTapis(tapis)];
  if (EstDefausse(tapis)) {
    // A chip 16 on a discard pad changes no counter.
    if (image.code < 14) k.defausses += sens;
    else if (image.code == 17) k.jetons17Defausse += sens;
  } else if (image.code < 14) {
    k.cartes += sens;
  } else if (image.code == 16) {
    k.jetons16 += sens;
  } else {
    k.jetons17 += sens;
  }
}

bool TTapis::Depasse() const {
  // Cards, chips 16 and discards of all four players together stand for one suit of 13; chips 17
  // are left out of that total. Example: South 5 cards, West 4 chips 16, North 3 cards, East 2
  // discards make 14, refused.
  int couleur = 0;
  for (int h = 1; h <= 4; ++h) {
    const Compteurs& k = compteurs_[h];
    couleur += k.cartes + k.jetons16 + k.defausses;
    if (k.cartes + k.jetons16 + k.jetons17 + k.defausses + k.jetons17Defausse > 13) return true;
  }
  return couleur > 13;
}

RefusDeplacement TTapis::AccepteDeplacement(int image, int de, int vers) {
  if (de == vers) return RefusDeplacement::MemeTapis;
  const TCarteTapis& img = images_[image];
  // A chip moving from West, East, the mat or the West or East discards may only go to West, East
  // or the mat; a chip 16 sent to West's or East's discards gets its own refusal.
  const bool libre = de == 1 || de == 3 || de == 6 || de == 8 || vers == 2 || vers == 4 || vers == 5;
  if (!libre && img.code >= 14) {
    if (vers == 1 || vers == 3 || vers == 6 || vers == 8) return RefusDeplacement::Interdit;
    if (img.code == 16) return RefusDeplacement::DefausseConnue;
    return RefusDeplacement::Interdit;
  }
  // The counters are moved before the check and put back on refusal, so a refused move leaves them
  // unchanged.
  Compte(img, de, -1);
  Compte(img, vers, +1);
  // The counts are checked on every move but those to the mat, so no player can be
  // given more than 13 cards whatever pad the move comes from.
  if (vers != TapisCentral && Depasse()) {
    Compte(img, vers, -1);
    Compte(img, de, +1);
    return RefusDeplacement::TropDeCartes;
  }
  return RefusDeplacement::Aucun;
}

RefusDeplacement TTapis::Deplace(int image, int vers) {
  const RefusDeplacement r = AccepteDeplacement(image, images_[image].tapis, vers);
  if (r == RefusDeplacement::Aucun) {
    images_[image].tapis = vers;
    // Stamps only grow, so the picture moved last has the highest one.
    images_[image].arrivee = ++arrivees_;
  }
  return r;
}

int TTapis::Cherche(int code, int tapis) const {
  for (size_t i = 0; i < images_.size(); ++i)
    if (images_[i].code == code && images_[i].tapis == tapis) return static_cast<int>(i);
  return -1;
}

int TTapis::DerniereArrivee(int tapis) const {
  int derniere = -1;
  for (size_t i = 0; i < images_.size(); ++i)
    if (images_[i].tapis == tapis && (derniere < 0 || images_[i].arrivee > images_[size_t(derniere)].arrivee))
      derniere = static_cast<int>(i);
  return derniere;
}

std::vector<int> TTapis::RemiseEnOrdre(int tapis) const {
  std::vector<int> ordre;
  for (size_t i = 0; i < images_.size(); ++i)
    if (images_[i].tapis == tapis) ordre.push_back(static_cast<int>(i));
  // Lower codes are higher cards (1 is the ace) and chips 16 and 17 sort after all cards; the
  // stable sort keeps equal chips in index order.
  std::stable_sort(ordre.begin(), ordre.end(), [&](int x, int y) { return images_[x].code < images_[y].code; });
  return ordre;
}

std::vector<int> TTapis::Codes(int tapis) const {
  std::vector<int> codes;
  for (int i : RemiseEnOrdre(tapis)) codes.push_back(images_[i].code);
  return codes;
}

void TTapis::RestaurePositionInitiale(const std::array<int8_t, 14>& sud, const std::array<int8_t, 14>& nord) {
  InitieTapisCentral();
  for (int c = 1; c <= 13; ++c) {
    // Flags set for both hands put the card with South; refused moves are ignored.
    if (sud[c]) Deplace(c - 1, 1);
    else if (nord[c]) Deplace(c - 1, 3);
  }
}

} // namespace vortanel
