#include "core/tapis.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "core/cartes.hpp"

namespace vortanel {
namespace {

using R = RefusDeplacement;

// Pictures 0..12 are the cards A..2; chips follow on the central mat.
int Carte(int code) { return code - 1; }

TEST(Tapis, WhatMayGoWhere) {
  struct Cas {
    const char* quoi;
    int code; // card 1..13, chip 16 or 17
    int vers;
    R attendu;
  };
  const Cas cas[] = {
      {"card to South", 1, 1, R::Aucun},
      {"card to West", 2, 2, R::Aucun},
      {"card to West's discards", 3, 7, R::Aucun},
      {"card to North's discards", 4, 8, R::Aucun},
      {"unknown chip to West", JetonInconnu, 2, R::Aucun},
      {"other-suit chip to East", JetonAutre, 4, R::Aucun},
      {"unknown chip to South", JetonInconnu, 1, R::Interdit},
      {"other-suit chip to North", JetonAutre, 3, R::Interdit},
      {"unknown chip to South's discards", JetonInconnu, 6, R::Interdit},
      {"unknown chip to West's discards", JetonInconnu, 7, R::DefausseConnue},
      {"unknown chip to East's discards", JetonInconnu, 9, R::DefausseConnue},
      {"other-suit chip to West's discards", JetonAutre, 7, R::Interdit},
      {"back onto the mat it lies on", 5, TapisCentral, R::MemeTapis},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    TTapis tapis;
    const int image = tapis.Cherche(c.code, TapisCentral);
    ASSERT_GE(image, 0);
    EXPECT_EQ(tapis.Deplace(image, c.vers), c.attendu);
    EXPECT_EQ(tapis.Images()[image].tapis, c.attendu == R::Aucun ? c.vers : TapisCentral);
  }
}

TEST(Tapis, UnknownChipInWestsHandCannotBecomeADiscard) {
  TTapis tapis;
  const int jeton = tapis.Cherche(JetonInconnu, TapisCentral);
  ASSERT_EQ(tapis.Deplace(jeton, 2), R::Aucun);
  EXPECT_EQ(tapis.Deplace(jeton, 7), R::DefausseConnue);
  EXPECT_EQ(tapis.Images()[jeton].tapis, 2);
  // A card goes from South's hand to any pad.
  ASSERT_EQ(tapis.Deplace(Carte(1), 1), R::Aucun);
  EXPECT_EQ(tapis.Deplace(Carte(1), 9), R::Aucun);
}

TEST(Tapis, NoPlayerHoldsMoreThanThirteenCards) {
  TTapis tapis;
  // West: 10 cards of other suits and 3 discards of the suit make 13.
  for (int i = 0; i < 10; ++i) ASSERT_EQ(tapis.Deplace(tapis.Cherche(JetonAutre, TapisCentral), 2), R::Aucun);
  for (int c : {11, 12, 13}) ASSERT_EQ(tapis.Deplace(Carte(c), 7), R::Aucun);
  EXPECT_EQ(tapis.Deplace(tapis.Cherche(JetonInconnu, TapisCentral), 2), R::TropDeCartes);
  EXPECT_EQ(tapis.Deplace(Carte(1), 2), R::TropDeCartes);
  EXPECT_EQ(tapis.Images()[Carte(1)].tapis, TapisCentral);
  // The refused moves left the counters alone: one chip back to the mat makes room for one card.
  ASSERT_EQ(tapis.Deplace(tapis.Cherche(JetonAutre, 2), TapisCentral), R::Aucun);
  EXPECT_EQ(tapis.Deplace(Carte(1), 2), R::Aucun);
  EXPECT_EQ(tapis.Deplace(Carte(2), 2), R::TropDeCartes);
}

TEST(Tapis, NoMoreThanThirteenCardsOfTheSuit) {
  TTapis tapis;
  for (int c = 1; c <= 7; ++c) ASSERT_EQ(tapis.Deplace(Carte(c), 3), R::Aucun);
  for (int c = 8; c <= 11; ++c) ASSERT_EQ(tapis.Deplace(Carte(c), 1), R::Aucun);
  ASSERT_EQ(tapis.Deplace(Carte(12), 8), R::Aucun);
  // Twelve cards placed: one unknown chip fills the suit, a second one would make 14.
  ASSERT_EQ(tapis.Deplace(tapis.Cherche(JetonInconnu, TapisCentral), 4), R::Aucun);
  EXPECT_EQ(tapis.Deplace(tapis.Cherche(JetonInconnu, TapisCentral), 2), R::TropDeCartes);
  EXPECT_EQ(tapis.Deplace(Carte(13), 2), R::TropDeCartes);
  // Chips of other suits do not count in the suit.
  EXPECT_EQ(tapis.Deplace(tapis.Cherche(JetonAutre, TapisCentral), 2), R::Aucun);
  // Moves to the mat are always allowed.
  EXPECT_EQ(tapis.Deplace(Carte(1), TapisCentral), R::Aucun);
  EXPECT_EQ(tapis.Deplace(Carte(13), 2), R::Aucun);
  EXPECT_EQ(tapis.CartesAuCentre(), 1);
}

TEST(Tapis, PadsAreSortedCardsFirstThenUnknownThenOtherChips) {
  TTapis tapis;
  ASSERT_EQ(tapis.Deplace(tapis.Cherche(JetonAutre, TapisCentral), 2), R::Aucun);
  ASSERT_EQ(tapis.Deplace(Carte(6), 2), R::Aucun);
  ASSERT_EQ(tapis.Deplace(tapis.Cherche(JetonInconnu, TapisCentral), 2), R::Aucun);
  ASSERT_EQ(tapis.Deplace(Carte(2), 2), R::Aucun);
  ASSERT_EQ(tapis.Deplace(tapis.Cherche(JetonAutre, TapisCentral), 2), R::Aucun);
  EXPECT_EQ(tapis.Codes(2), (std::vector<int>{2, 6, JetonInconnu, JetonAutre, JetonAutre}));
}

TEST(Tapis, RestoringLaysOutNorthSouthAndClearsEverythingElse) {
  TTapis tapis;
  for (int c : {1, 3, 13}) ASSERT_EQ(tapis.Deplace(Carte(c), 1), R::Aucun);
  ASSERT_EQ(tapis.Deplace(Carte(2), 3), R::Aucun);
  ASSERT_EQ(tapis.Deplace(Carte(4), 2), R::Aucun);
  ASSERT_EQ(tapis.Deplace(Carte(5), 9), R::Aucun);
  for (int i = 0; i < 12; ++i) ASSERT_EQ(tapis.Deplace(tapis.Cherche(JetonAutre, TapisCentral), 4), R::Aucun);

  std::array<int8_t, 14> sud{}, nord{};
  nord[1] = nord[3] = nord[13] = 1; // the turned hands: North A Q 2, South K 3
  sud[2] = sud[12] = 1;
  tapis.RestaurePositionInitiale(sud, nord);
  EXPECT_EQ(tapis.Codes(3), (std::vector<int>{1, 3, 13}));
  EXPECT_EQ(tapis.Codes(1), (std::vector<int>{2, 12}));
  for (int p : {2, 4, 6, 7, 8, 9}) EXPECT_TRUE(tapis.Codes(p).empty()) << "pad " << p;
  EXPECT_EQ(tapis.CartesAuCentre(), 8);
  // East's counters were cleared with his chips: 13 chips fit again.
  for (int i = 0; i < 13; ++i) ASSERT_EQ(tapis.Deplace(tapis.Cherche(JetonAutre, TapisCentral), 4), R::Aucun);
}

} // namespace
} // namespace vortanel
