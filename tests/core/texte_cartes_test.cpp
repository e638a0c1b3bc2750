/*
 * Tests how card codes become text and back, in English and French: the letter of each code, hands
 * written from bit masks, rows and code lists, the display form used in results, and reading one
 * letter or a whole hand. Codes run from 1 for the Ace to 13 for the two, and bit c of a mask
 * holds code c.
 */
#include "core/texte_cartes.hpp"

#include <gtest/gtest.h>

#include <string>

namespace vortanel {
namespace {

// Sets bit c for each code c, so a repeated code sets its bit only once.
uint32_t Masque(std::initializer_list<int> cartes) {
  uint32_t m = 0;
  for (int c : cartes) m |= 1u << c;
  return m;
}

TEST(TexteCartes, LettersInBothLanguages) {
  const char* const anglais = "AKQJT98765432";
  const char* const francais = "ARDVX98765432";
  for (int c = 1; c <= 13; ++c) {
    SCOPED_TRACE(c);
    // Code c maps to index c - 1 of each string: 1 is the Ace, 5 the ten (T or X), 13 the two.
    EXPECT_EQ(LettreCarte(c, Langue::Anglais), std::string(1, anglais[c - 1]));
    EXPECT_EQ(LettreCarte(c, Langue::Francais), std::string(1, francais[c - 1]));
  }
  struct Cas {
    int code;
    const char* texte;
  };
  // Codes outside 1 to 13 write the same fixed text in either language.
  const Cas cas[] = {{PasDeCarte, "-"}, {15, " "}, {JetonInconnu, " "}, {0, "*"}};
  for (const Cas& c : cas)
    for (Langue l : {Langue::Anglais, Langue::Francais}) {
      SCOPED_TRACE(c.code);
      EXPECT_EQ(LettreCarte(c.code, l), c.texte);
    }
}

TEST(TexteCartes, HandsWrittenFromMasksRowsAndLists) {
  struct Cas {
    const char* quoi;
    std::initializer_list<int> cartes;
    const char* anglais;
    const char* francais;
  };
  const Cas cas[] = {
      {"a void", {}, "", ""},
      {"the honours", {1, 2, 3, 4, 5}, "AKQJT", "ARDVX"},
      {"highest first", {13, 5, 1}, "AT2", "AX2"},
      {"the whole suit", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, "AKQJT98765432", "ARDVX98765432"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    std::array<int8_t, 14> rangee{};
    // The row is indexed by card code, so slot 0 stays unused and the array needs 14 slots.
    for (int carte : c.cartes) rangee[size_t(carte)] = 1;
    EXPECT_EQ(TexteMasque(Masque(c.cartes)), c.anglais);
    EXPECT_EQ(TexteMasque(Masque(c.cartes), Langue::Francais), c.francais);
    EXPECT_EQ(TexteRangee(rangee), c.anglais);
    EXPECT_EQ(TexteRangee(rangee, Langue::Francais), c.francais);
  }
  // A list keeps its order and writes no chip, padding or end of list.
  const std::vector<int> codes = {JetonInconnu, 4, JetonAutre, 1, PasDeCarte, 0, 13};
  // Only 4, 1 and 13 are cards here, giving J, A, 2 in the list's own order.
  EXPECT_EQ(TexteCodes(codes), "JA2");
  EXPECT_EQ(TexteCodes(codes, Langue::Francais), "VA2");
  // Bits that are no card write nothing.
  EXPECT_EQ(TexteMasque(1u | (1u << PasDeCarte) | (1u << 2)), "K");
}

TEST(TexteCartes, ResultsShowTheTenAsTenAndSmallCardsAsX) {
  EXPECT_EQ(LettreAffichee(5, Langue::Anglais), "10");
  EXPECT_EQ(LettreAffichee(5, Langue::Francais), "10");
  EXPECT_EQ(LettreAffichee(CarteX, Langue::Anglais), "x");
  // Code 2 is the King, written R in French.
  EXPECT_EQ(LettreAffichee(2, Langue::Francais), "R");
}

TEST(TexteCartes, LettersOfEitherLanguageAndCaseName) {
  struct Cas {
    char lettre;
    int code;
  };
  const Cas cas[] = {{'A', 1},  {'a', 1}, {'K', 2}, {'R', 2}, {'r', 2}, {'Q', 3}, {'D', 3},
                     {'J', 4},  {'V', 4}, {'T', 5}, {'X', 5}, {'x', 5}, {'t', 5}, {'9', 6},
                     {'2', 13}, {'1', 0}, {'0', 0}, {'Z', 0}, {'-', 0}, {' ', 0}, {'\xc3', 0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(1, c.lettre));
    EXPECT_EQ(CodeLettre(c.lettre), c.code);
  }
}

TEST(TexteCartes, HandsReadInBothLanguages) {
  struct Cas {
    const char* texte;
    std::vector<int> codes;
    int petites;
    size_t inconnu;
  };
  // npos in inconnu means every character was read; otherwise it holds the position of the first
  // unread one, e.g. 1 for "AZ".
  constexpr size_t fin = std::string_view::npos;
  const Cas cas[] = {
      {"", {}, 0, fin},
      {"-", {}, 0, fin}, // a void
      {"AKQJT98765432", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 0, fin},
      {"ARDVX", {1, 2, 3, 4, 5}, 0, fin},
      {"akqjt", {1, 2, 3, 4, 5}, 0, fin},
      {"A 10 2", {1, 5, 13}, 0, fin},
      {"A10x", {1, 5}, 1, fin}, // "10" is the ten, the x a small card
      {"AXx", {1, 5}, 1, fin},  // the French ten, then a small card
      {"K,Q-J", {2, 3, 4}, 0, fin},
      {"xx", {}, 2, fin},
      {"2A", {13, 1}, 0, fin}, // as written: the order is the caller's
      {"AZ", {1}, 0, 1},
      {"1", {}, 0, 0},          // a one without its nought
      {"A\xc3\xa9", {1}, 0, 1}, // a character beyond ASCII
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    const TCartesLues lu = LitCartes(c.texte);
    EXPECT_EQ(lu.codes, c.codes);
    EXPECT_EQ(lu.petites, c.petites);
    EXPECT_EQ(lu.inconnu, c.inconnu);
  }
}

TEST(TexteCartes, TextAndMaskRoundTrip) {
  // Stepping by 2 keeps bit 0 clear, since that bit is no card, writes nothing and could not come
  // back from the text.
  for (uint32_t m = 0; m <= ToutesLesCartes; m += 2) {
    for (Langue l : {Langue::Anglais, Langue::Francais}) {
      const std::string texte = TexteMasque(m, l);
      ASSERT_EQ(MasqueDe(texte), m) << texte;
    }
  }
  // An unreadable letter yields the empty mask, not the cards read before it; a small card adds no
  // bit, so "A x" is the Ace alone.
  EXPECT_EQ(MasqueDe("AZ"), 0u);
  EXPECT_EQ(MasqueDe("A x"), Masque({1}));
}

} // namespace
} // namespace vortanel
