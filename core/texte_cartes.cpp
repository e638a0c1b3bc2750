/*
 * Turns card codes 1..13 (1 the ace, 13 the two) into letters of either language and reads hand
 * text back into codes. The writers loop over codes in ascending order, so their text runs from
 * highest card down; LitCartes does the parsing and MasqueDe folds its result into a bit mask.
 */
#include "core/texte_cartes.hpp"

#include <cctype>

namespace vortanel {

std::string LettreCarte(int c, Langue langue) {
  static const char* const francais[] = {"", "A", "R", "D", "V", "X", "9", "8", "7", "6", "5", "4", "3", "2"};
  static const char* const anglais[] = {"", "A", "K", "Q", "J", "T", "9", "8", "7", "6", "5", "4", "3", "2"};
  if (c >= 1 && c <= 13) return langue == Langue::Anglais ? anglais[c] : francais[c];
  if (c == PasDeCarte) return "-";
  if (c == 15 || c == JetonInconnu) return " ";
  if (c == 0) return "*";
  return "";
}

std::string LettreAffichee(int carte, Langue langue) {
  if (carte == CarteX) return "x";
  // Code 5 is the ten.
  if (carte == 5) return "10";
  return LettreCarte(carte, langue);
}

std::string TexteMasque(uint32_t masque, Langue langue) {
  std::string s;
  for (int c = 1; c <= 13; ++c)
    if (masque & (1u << c)) s += LettreCarte(c, langue);
  return s;
}

std::string TexteRangee(const std::array<int8_t, 14>& rangee, Langue langue) {
  std::string s;
  for (int c = 1; c <= 13; ++c)
    if (rangee[size_t(c)]) s += LettreCarte(c, langue);
  return s;
}

std::string TexteCodes(std::span<const int> codes, Langue langue) {
  std::string s;
  for (int c : codes)
    if (c >= 1 && c <= 13) s += LettreCarte(c, langue);
  return s;
}

int CodeLettre(char lettre) {
  switch (std::toupper(static_cast<unsigned char>(lettre))) {
  case 'A': return 1;
  case 'K':
  case 'R': return 2;
  case 'Q':
  case 'D': return 3;
  case 'J':
  case 'V': return 4;
  case 'T':
  case 'X': return 5;
  // Digits map so that '9' gives 6 and '2' gives 13. A lower-case 'x' folds to 'X' and gives 5,
  // which is why LitCartes catches it first.
  default: return lettre >= '2' && lettre <= '9' ? 15 - (lettre - '0') : 0;
  }
}

TCartesLues LitCartes(std::string_view texte) {
  TCartesLues lu;
  for (size_t i = 0; i < texte.size(); ++i) {
    const char ch = texte[i];
    if (std::isspace(static_cast<unsigned char>(ch)) || ch == '-' || ch == ',') continue;
    // A lower-case x is a small card; the upper-case X is the French ten.
    if (ch == 'x') {
      ++lu.petites;
      continue;
    }
    // "10" is read as code 5 and both characters are consumed; a lone '1' names no card. Example:
    // "AK 10x" gives codes 1, 2, 5 and one small card.
    if (ch == '1' && i + 1 < texte.size() && texte[i + 1] == '0') {
      lu.codes.push_back(5);
      ++i;
      continue;
    }
    const int code = CodeLettre(ch);
    if (!code) {
      lu.inconnu = i;
      break;
    }
    lu.codes.push_back(code);
  }
  return lu;
}

uint32_t MasqueDe(std::string_view texte) {
  const TCartesLues lu = LitCartes(texte);
  if (lu.inconnu != std::string_view::npos) return 0;
  uint32_t m = 0;
  // A card written twice sets one bit; a refused text gives 0, the same as an empty one.
  for (int c : lu.codes) m |= 1u << c;
  return m;
}

} // namespace vortanel
