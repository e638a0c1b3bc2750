/*
 * Tests request input. Dispose turns a TDemande's card text, chips and options into TTapis pads
 * and Analyse settings, or throws ErreurDemande with a message naming the problem.
 * TexteDisposition and LitDisposition save a layout as one JSON line and read it back, and
 * DemandeDepuisTapis rebuilds a request from the pads. CopieDisposition copies layout fields and
 * leaves settings alone. OptionsDemande maps each option name to a TDemande field through a member
 * pointer, and LitDemandeJson fills those fields.
 */
#include "core/saisie.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vortanel {
namespace {

// Keeps a pad set and an analysis together, so each case starts from fresh ones.
struct Donne {
  TTapis tapis;
  Analyse a;
};

// Throws what Dispose throws.
void Pose(const TDemande& d, Donne& donne) { Dispose(d, donne.tapis, donne.a); }

// Returns the ErreurDemande message, or an empty string when the request is accepted. Any other
// exception propagates.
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
  // Codes run from 1 for the A to 13 for the 2. A ten may be written T, 10 or X. Separators and
  // case are ignored, and each x takes the lowest free code.
  const Cas cas[] = {
      {"AKQJT98765432", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}},
      {"AQ10", {1, 3, 5}},
      {"RDVX", {2, 3, 4, 5}}, // French King, Queen, Jack, Ten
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
    // Pad 3 is North's. From the tests in this document, pad 1 is South, 2 West, 4 East, and 6 to
    // 9 are the discards of South, West, North and East.
    EXPECT_EQ(donne.tapis.Codes(3), c.codes);
  }
}

// South's 3 2 take codes 12 and 13, and East's discarded 4 takes 11. The lowest free codes left
// are 10, 9 and 8: North's two x get 10 and 9, and West's x gets 8.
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

// Unknown chips go to West's pad 2 and other-suit chips to East's pad 4. West's discarded J is
// code 4 on pad 7.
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
  EXPECT_EQ(l.Parite[Ouest], TParite::Impaire);
  EXPECT_EQ(l.FlancLong, TFlanc::Est);
  EXPECT_EQ(l.FlancFort, TFlanc::Ouest);
  EXPECT_EQ(l.RemonteesSud, 1);
  // North's entries, left unset, read as 13.
  EXPECT_EQ(l.RemonteesNord, 13);
  EXPECT_EQ(donne.a.langue, Langue::Francais);
  // Strategies "all" leaves StrategiesUtiles false.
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
  // In "T10" the ten is given twice in one hand, hence "east and east". A non-ASCII letter is
  // quoted as written, while an invalid byte or a control character is shown as \xHH. Chips must
  // be 0 to 13 and entries 0 to 5.
  const Cas cas[] = {
      {"unknown letter", demande([](TDemande& d) { d.north = "AZ"; }), "unknown card 'Z' in north"},
      {"a lone 1", demande([](TDemande& d) { d.south = "1"; }), "unknown card '1' in south"},
      {"a card twice", demande([](TDemande& d) {
         d.north = "AK";
         d.west = "K";
       }),
       "card K given twice: north and west"},
      {"the ten twice in one hand", demande([](TDemande& d) { d.east = "T10"; }), "card T given twice: east and east"},
      {"a discard already in a hand", demande([](TDemande& d) {
         d.south = "Q";
         d.discardsNorth = "Q";
       }),
       "card Q given twice: south and discards-north"},
      {"no small card left", demande([](TDemande& d) {
         d.north = "AKQJT98765432";
         d.south = "x";
       }),
       "no small card left for an x in south"},
      {"fourteen cards of the suit", demande([](TDemande& d) {
         d.north = "AKQJT98765432";
         d.westUnknown = 1;
       }),
       "an unknown card for west: a player would hold more than 13 cards, or the suit more than 13"},
      {"a player with fourteen cards", demande([](TDemande& d) {
         d.west = "A";
         d.westOther = 13;
       }),
       "a card of another suit for west: a player would hold more than 13 cards, or the suit more than 13"},
      {"chips out of range", demande([](TDemande& d) { d.eastUnknown = 14; }),
       "--east-unknown must be 0 to 13, not 14"},
      {"negative chips", demande([](TDemande& d) { d.westOther = -1; }), "--west-other must be 0 to 13, not -1"},
      {"entries out of range", demande([](TDemande& d) { d.entriesNorth = 6; }),
       "--entries-north must be 0 to 5, not 6"},
      {"bad parity", demande([](TDemande& d) { d.westParity = "pair"; }), "--west-parity must be even|odd, not 'pair'"},
      {"a letter outside ASCII", demande([](TDemande& d) { d.north = "Aé"; }), "unknown card 'é' in north"},
      {"a byte that is not UTF-8", demande([](TDemande& d) { d.west = "\xff"; }), "unknown card '\\xFF' in west"},
      {"a control character", demande([](TDemande& d) { d.east = "\x01"; }), "unknown card '\\x01' in east"},
      {"both entry limits", demande([](TDemande& d) {
         d.north = "AKQ";
         d.south = "432";
         d.entriesSouth = 1;
         d.entriesNorth = 1;
       }),
       "--entries-south and --entries-north cannot both be given: limit one hand's entries"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    EXPECT_EQ(Erreur(c.d), c.message);
  }
}

// Every kind of card, chip and constraint, as a layout file keeps them.
std::vector<TDemande> DispositionsDeToutesSortes() {
  // Builds a default request and lets each lambda set the fields of one layout.
  auto avec = [](auto regle) {
    TDemande d;
    regle(d);
    return d;
  };
  return {
      avec([](TDemande&) {}),
      avec([](TDemande& d) {
        d.north = "AQT";
        d.south = "432";
      }),
      avec([](TDemande& d) {
        d.north = "KJ9";
        d.south = "";
        d.west = "Q";
        d.east = "2";
      }),
      avec([](TDemande& d) {
        d.north = "AK";
        d.westUnknown = 2;
        d.eastUnknown = 1;
        d.westOther = 4;
        // East gets 12 other-suit chips.
        d.eastOther = 13 - 1;
      }),
      avec([](TDemande& d) {
        d.north = "AJT";
        d.south = "9";
        d.discardsSouth = "3";
        d.discardsWest = "K";
        d.discardsNorth = "2";
        d.discardsEast = "Q";
      }),
      avec([](TDemande& d) {
        d.north = "AKJ";
        d.south = "432";
        d.westParity = "odd";
        d.longOpp = "east";
        d.strongOpp = "west";
      }),
      avec([](TDemande& d) {
        d.north = "AKQ";
        d.south = "432";
        d.westParity = "even";
        d.entriesSouth = 0;
      }),
      avec([](TDemande& d) {
        d.north = "AKQ";
        d.south = "65";
        d.entriesNorth = 2;
      }),
  };
}

TEST(Disposition, SavedThenReadGivesTheSameLayout) {
  for (const TDemande& d : DispositionsDeToutesSortes()) {
    const std::string texte = TexteDisposition(d);
    SCOPED_TRACE(texte);
    EXPECT_EQ(texte.back(), '\n');
    // The text ends with its only newline, so a layout fits on one batch line.
    EXPECT_EQ(texte.find('\n'), texte.size() - 1); // one line, as a batch line
    const TDemande lue = LitDisposition(texte);
    EXPECT_EQ(TexteDisposition(lue), texte);
    // Laid out, then read back from the pads, it is the same layout again.
    Donne donne;
    ASSERT_NO_THROW(Pose(lue, donne));
    // Laying the request out on pads and rebuilding it from them, with the limits, must reproduce
    // the same text.
    EXPECT_EQ(TexteDisposition(DemandeDepuisTapis(donne.tapis, donne.a.limite)), texte);
  }
}

TEST(Disposition, SettingsAreNotPartOfALayout) {
  TDemande d;
  d.north = "AQ";
  d.lang = "fr";
  d.display = "normal";
  d.seed = 9;
  d.format = "json";
  // Lang, display, seed and format are left out, so only "north" is written.
  EXPECT_EQ(TexteDisposition(d), "{\"north\":\"AQ\"}\n");
  // A batch line opens as a layout; its settings are read but a layout copies none.
  const TDemande lue = LitDisposition(R"({"north": "AQ", "lang": "fr", "seed": 9})");
  EXPECT_EQ(lue.seed, 9u);
  TDemande vers;
  vers.lang = "en";
  CopieDisposition(lue, vers);
  EXPECT_EQ(vers.north, "AQ");
  EXPECT_EQ(vers.lang, "en");
  // CopieDisposition does not copy the seed, so vers keeps the default of 1.
  EXPECT_EQ(vers.seed, 1u);
}

TEST(Disposition, ADamagedOrForeignFileIsRefusedWithItsReason) {
  struct Cas {
    const char* quoi;
    std::string texte;
    const char* message;
  };
  // Messages are matched as substrings. The JSON errors give a 1-based byte: {"north": " takes 11
  // bytes, so \xff is byte 12.
  const Cas cas[] = {
      {"empty", "", "not a layout: not JSON (byte 1)"},
      {"text", "North AQ10, South 432", "not a layout: not JSON"},
      {"cut short", R"({"north": "AQ)", "not a layout: not JSON"},
      {"invalid UTF-8", "{\"north\": \"\xff\"}", "not a layout: not JSON (byte 12)"},
      {"a list", "[1, 2]", "not a layout: the file holds no JSON object"},
      {"another program's", R"({"name": "vortanel", "version": "1.0"})", "not a layout: unknown key \"name\""},
      {"a number for cards", R"({"north": 5})", "not a layout: \"north\" must be a text"},
      {"an unknown card", R"({"north": "AZ"})", "not a layout: unknown card 'Z' in north"},
      {"a card twice", R"({"north": "A", "west": "A"})", "not a layout: card A given twice: north and west"},
      {"fourteen cards", R"({"north": "AKQJT98765432", "east_unknown": 1})", "the suit more than 13"},
      {"both entry limits", R"({"north": "AKQ", "entries_south": 1, "entries_north": 0})", "cannot both be given"},
      {"a bad constraint", R"({"long": "north"})", "not a layout: --long must be west|east, not 'north'"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    try {
      LitDisposition(c.texte);
      ADD_FAILURE() << "accepted";
    } catch (const ErreurDemande& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
}

// Each option name must be unique, and its JSON key Cle() must have no '-', as in east_unknown.
TEST(Disposition, TheOptionTableNamesEachOptionOnceAndReachesEveryField) {
  std::set<std::string> noms;
  nlohmann::json toutes = nlohmann::json::object();
  for (const TOptionDemande& op : OptionsDemande()) {
    EXPECT_TRUE(noms.insert(op.nom).second) << op.nom;
    EXPECT_EQ(op.Cle().find('-'), std::string::npos);
    // Each string field gets "v-" plus the option name, each bool false, and every other field 3.
    std::visit(
        [&](auto champ) {
          using T = std::remove_reference_t<decltype(TDemande{}.*champ)>;
          if constexpr (std::is_same_v<T, std::string>) toutes[op.Cle()] = std::string("v-") + op.nom;
          else if constexpr (std::is_same_v<T, bool>) toutes[op.Cle()] = false;
          else toutes[op.Cle()] = 3;
        },
        op.champ);
  }
  // Reading the object back, each field must hold its own value. A string field reached by two
  // options, or one that no option reaches, would hold the wrong text.
  const TDemande d = LitDemandeJson(toutes);
  for (const TOptionDemande& op : OptionsDemande()) {
    SCOPED_TRACE(op.nom);
    std::visit(
        [&](auto champ) {
          using T = std::remove_reference_t<decltype(TDemande{}.*champ)>;
          if constexpr (std::is_same_v<T, std::string>) EXPECT_EQ(d.*champ, std::string("v-") + op.nom);
          else if constexpr (std::is_same_v<T, bool>) EXPECT_FALSE(d.*champ);
          else EXPECT_EQ(d.*champ, T(3));
        },
        op.champ);
  }
}

} // namespace
} // namespace vortanel
