#include "core/saisie.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vortanel {
namespace {

struct Donne {
  TTapis tapis;
  Analyse a;
};

// Throws what Dispose throws.
void Pose(const TDemande& d, Donne& donne) { Dispose(d, donne.tapis, donne.a); }

std::string Erreur(const TDemande& d) {
  Donne donne;
  try {
    Pose(d, donne);
  } catch (const ErreurDemande& e) {
    return e.what();
  }
  return "";
}

TEST(Saisie, CardLettersInBothLanguagesAndTheTen) {
  struct Cas {
    const char* texte;
    std::vector<int> codes; // North's pad, highest first
  };
  const Cas cas[] = {
      {"AKQJT98765432", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {"AQ10", {1, 3, 5}},
      {"RDVX", {2, 3, 4, 5}},  // French King, Queen, Jack, Ten
      {"akq", {1, 2, 3}},
      {"A-Q 9,2", {1, 3, 6, 13}},
      {"K\tJ\n10", {2, 4, 5}}, // any blank separates
      {"Axx", {1, 12, 13}},    // small cards are the lowest free ones
      {"", {}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    TDemande d;
    d.north = c.texte;
    Donne donne;
    ASSERT_NO_THROW(Pose(d, donne));
    EXPECT_EQ(donne.tapis.Codes(3), c.codes);
  }
}

TEST(Saisie, SmallCardsSkipTheCardsGivenAnywhere) {
  TDemande d;
  d.north = "Axx";
  d.south = "32";
  d.west = "x";
  d.discardsEast = "4";
  Donne donne;
  ASSERT_NO_THROW(Pose(d, donne));
  EXPECT_EQ(donne.tapis.Codes(3), (std::vector<int>{1, 9, 10})); // A 6 5
  EXPECT_EQ(donne.tapis.Codes(2), (std::vector<int>{8}));        // the 7
  EXPECT_EQ(donne.tapis.Codes(9), (std::vector<int>{11}));
}

TEST(Saisie, ChipsAndOptionsReachThePadsAndTheAnalysis) {
  TDemande d;
  d.north = "AQ10";
  d.south = "432";
  d.westUnknown = 2;
  d.eastOther = 3;
  d.discardsWest = "J";
  d.westParity = "odd";
  d.longOpp = "east";
  d.strongOpp = "west";
  d.entriesSouth = 1;
  d.lang = "fr";
  d.strategies = "all";
  Donne donne;
  ASSERT_NO_THROW(Pose(d, donne));
  EXPECT_EQ(donne.tapis.Codes(2), (std::vector<int>{JetonInconnu, JetonInconnu}));
  EXPECT_EQ(donne.tapis.Codes(4), (std::vector<int>{JetonAutre, JetonAutre, JetonAutre}));
  EXPECT_EQ(donne.tapis.Codes(7), (std::vector<int>{4}));
  const TLimite& l = donne.a.limite;
  EXPECT_EQ(l.Parite[Ouest], "impaire");
  EXPECT_EQ(l.FlancLong, "est");
  EXPECT_EQ(l.FlancFort, "ouest");
  EXPECT_EQ(l.RemonteesSud, 1);
  EXPECT_EQ(l.RemonteesNord, 13);
  EXPECT_EQ(donne.a.langue, Langue::Francais);
  EXPECT_FALSE(donne.a.StrategiesUtiles);
}

TEST(Saisie, DisplayOptionReachesTheAnalysis) {
  for (const char* affichage : {"normal", "simplified"}) {
    SCOPED_TRACE(affichage);
    TDemande d;
    d.north = "AQ10";
    d.south = "432";
    d.display = affichage;
    Donne donne;
    ASSERT_NO_THROW(Pose(d, donne));
    EXPECT_EQ(donne.a.AffichageCanonique, std::string(affichage) == "simplified");
  }
}

TEST(Saisie, ErrorsNameTheProblem) {
  struct Cas {
    const char* quoi;
    TDemande d;
    const char* message;
  };
  auto demande = [](auto regle) {
    TDemande d;
    regle(d);
    return d;
  };
  const Cas cas[] = {
      {"unknown letter", demande([](TDemande& d) { d.north = "AZ"; }), "unknown card 'Z' in north"},
      {"a lone 1", demande([](TDemande& d) { d.south = "1"; }), "unknown card '1' in south"},
      {"a card twice", demande([](TDemande& d) { d.north = "AK"; d.west = "K"; }),
       "card K given twice: north and west"},
      {"the ten twice in one hand", demande([](TDemande& d) { d.east = "T10"; }), "card T given twice: east and east"},
      {"a discard already in a hand", demande([](TDemande& d) { d.south = "Q"; d.discardsNorth = "Q"; }),
       "card Q given twice: south and discards-north"},
      {"no small card left", demande([](TDemande& d) { d.north = "AKQJT98765432"; d.south = "x"; }),
       "no small card left for an x in south"},
      {"fourteen cards of the suit",
       demande([](TDemande& d) { d.north = "AKQJT98765432"; d.westUnknown = 1; }),
       "an unknown card for west: a player would hold more than 13 cards, or the suit more than 13"},
      {"a player with fourteen cards", demande([](TDemande& d) { d.west = "A"; d.westOther = 13; }),
       "a card of another suit for west: a player would hold more than 13 cards, or the suit more than 13"},
      {"chips out of range", demande([](TDemande& d) { d.eastUnknown = 14; }),
       "--east-unknown must be 0 to 13, not 14"},
      {"negative chips", demande([](TDemande& d) { d.westOther = -1; }), "--west-other must be 0 to 13, not -1"},
      {"entries out of range", demande([](TDemande& d) { d.entriesNorth = 6; }), "--entries-north must be 0 to 5, not 6"},
      {"bad parity", demande([](TDemande& d) { d.westParity = "pair"; }),
       "--west-parity must be even|odd, not 'pair'"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    EXPECT_EQ(Erreur(c.d), c.message);
  }
}

} // namespace
} // namespace vortanel
