#include "core/preparation.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/saisie.hpp"
#include "core/texte_cartes.hpp"
#include "tests/donne.hpp"

namespace vortanel {
namespace {

// A request laid out and prepared as the analyse command does it.
struct Position {
  explicit Position(const TDemande& d) {
    Dispose(d, tapis, a);
    issue = PreparationPosition(a, tapis);
  }
  Analyse a;
  TTapis tapis;
  IssuePreparation issue;
};

// A working hand (list 1 South, 3 North), highest first, in English letters.
std::string Main(const TTableCouleur& t, int liste) {
  return TexteCodes(std::span(t.Liste[liste]).subspan(1, size_t(t.NbLevees)));
}

std::string Opposants(const TTableCouleur& t) {
  return TexteCodes(std::span(t.Liste[6]).subspan(1, size_t(t.NbCartesListe[6])));
}

std::array<int8_t, 14> Rangee(const char* cartes) {
  std::array<int8_t, 14> r{};
  for (int c : LitCartes(cartes).codes) r[size_t(c)] = 1;
  return r;
}

TEST(Preparation, TrivialPositionsAreAnsweredWithoutSearch) {
  struct Cas {
    const char* quoi;
    TDemande d;
    int levees; // ResultatDirect + LeveesEnPlus
    const char* message;
  };
  const Cas cas[] = {
      {"A and K, one card each", Demande("K", "A"), 1, " You will always win 1 trick"},
      {"K and 2 with the Ace out", Demande("K", "2"), 0, " You will always win 0 trick"},
      // The highest card in play wins, not the Ace: here it is discarded.
      {"K and 2, the Ace discarded by South", Avec(Demande("K", "2"), [](TDemande& d) { d.discardsSouth = "A"; }), 1,
       " You will always win 1 trick"},
      {"all 13 cards with North-South", Demande("AKQJT98", "765432"), 7, " You will always win 7 tricks"},
      {"the opponents hold none, some discarded",
       Avec(Demande("AKQJ", "T9"), [](TDemande& d) { d.discardsSouth = "8765432"; }), 4,
       " You will always win 4 tricks"},
      {"seven cards against one", Demande("AKQJT98", "65432"), 7, " You will always win 7 tricks"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Position p(c.d);
    ASSERT_EQ(p.issue, IssuePreparation::ToujoursGagne);
    const int n = p.a.ResultatDirect + p.a.table.LeveesEnPlus;
    EXPECT_EQ(n, c.levees);
    EXPECT_EQ(MessageToujours(Langue::Anglais, n), c.message);
  }
  EXPECT_EQ(MessageToujours(Langue::Francais, 3), " Vous ferez toujours 3 levées");
}

TEST(Preparation, NoCardForNorthSouthMakesNoTrick) {
  TDemande d = Demande("", "");
  d.west = "AK";
  d.westParity = "even";
  Position p(d);
  ASSERT_EQ(p.issue, IssuePreparation::ToujoursGagne);
  EXPECT_EQ(p.a.ResultatDirect + p.a.table.LeveesEnPlus, 0);
  d.eastOther = 13; // East has no place: West holds all thirteen, an odd number
  EXPECT_EQ(Position(d).issue, IssuePreparation::SansSolution);
  d.westParity = "odd";
  EXPECT_EQ(Position(d).issue, IssuePreparation::ToujoursGagne);
}

TEST(Preparation, OneCardEachWithAConstraintIsSearched) {
  // An entry limit can leave no lead: North's Ace alone with no entry to North.
  EXPECT_EQ(Position(Avec(Demande("A", ""), [](TDemande& d) { d.entriesNorth = 0; })).issue, IssuePreparation::Prete);
  Position p(Avec(Demande("K", "A"), [](TDemande& d) { d.westParity = "even"; }));
  EXPECT_EQ(p.issue, IssuePreparation::Prete);
  EXPECT_EQ(p.a.ResultatDirect, 14);
  EXPECT_EQ(Main(p.a.table, 3), "A"); // turned: the Ace is North's
  EXPECT_EQ(p.a.table.MaxLevees, 1);
}

TEST(Preparation, LongerSouthIsTurnedAndLaidOutAsEntered) {
  TDemande d = Demande("K3", "AQ2");
  d.west = "J";
  d.eastOther = 2;
  Position p(d);
  ASSERT_EQ(p.issue, IssuePreparation::Prete);
  const TTableCouleur& t = p.a.table;
  EXPECT_EQ(Main(t, 3), "AQ2"); // the known card switches the reduction off
  EXPECT_EQ(Main(t, 1), "K3");
  EXPECT_EQ(TexteRangee(t.CopieNord), "AQ2");
  EXPECT_EQ(TexteRangee(t.CopieSud), "K3");
  EXPECT_EQ(t.MasqueConnu[Est], 1u << 4);
  EXPECT_EQ(t.MasqueConnu[Ouest], 0);
  EXPECT_EQ(p.a.limite.LongueurMin[Est], 1);
  EXPECT_EQ(t.PlacesVacantes[Ouest], 11);
  EXPECT_EQ(t.PlacesVacantes[Est], 13);
  p.tapis.RestaurePositionInitiale(t.CopieSud, t.CopieNord);
  EXPECT_EQ(p.tapis.Codes(3), (std::vector<int>{1, 3, 13}));
  EXPECT_EQ(p.tapis.Codes(1), (std::vector<int>{2, 12}));

  // Without it the touching runs A-K-Q and 3-2 give North their top cards.
  Position q(Demande("K3", "AQ2"));
  EXPECT_EQ(Main(q.a.table, 3), "AK3");
  EXPECT_EQ(Main(q.a.table, 1), "Q2");
  EXPECT_EQ(TexteRangee(q.a.table.CopieNord), "AQ2");
}

TEST(Preparation, TurnMovesEverySettingToTheOtherSide) {
  TDemande d = Demande("K32", "AQ4"); // equal lengths, South's Ace on top
  d.westParity = "even";              // seven opponents' cards: East odd
  d.longOpp = "west";
  d.strongOpp = "east";
  Position p(d);
  ASSERT_EQ(p.issue, IssuePreparation::Prete);
  const TLimite& l = p.a.limite;
  EXPECT_EQ(Main(p.a.table, 3), "AK4"); // turned, then K-Q touch
  EXPECT_EQ(l.Parite[Ouest], TParite::Impaire);
  EXPECT_EQ(l.Parite[Est], TParite::Paire);
  EXPECT_EQ(l.FlancLong, TFlanc::Est);
  EXPECT_EQ(l.FlancFort, TFlanc::Ouest);
  EXPECT_EQ(l.LongueurMin[Est], 4); // long and even: at least 7 div 2 + 1 = 4
  EXPECT_EQ(l.LongueurMax[Ouest], 3);
}

TEST(Preparation, BoundsFromTheLayoutAndTheSettings) {
  struct Cas {
    const char* quoi;
    TDemande d;
    int longMin[2], longMax[2], ptsMin[2], ptsMax[2]; // West, East
    TParite pariteEst;
  };
  const Cas cas[] = {
      {"no setting, five opponents' cards", Demande("AK32", "7654"), {0, 0}, {5, 5}, {0, 0}, {3, 3}, TParite::Libre},
      {"long West with four cards out",
       Avec(Demande("AK5432", "876"), [](TDemande& d) { d.longOpp = "west"; }),
       {3, 0},
       {4, 1},
       {0, 0},
       {3, 3},
       TParite::Libre},
      {"strong East against the Ace alone",
       Avec(Demande("A32", "54"), [](TDemande& d) { d.strongOpp = "east"; }),
       {0, 0},
       {8, 8},
       {0, 4},
       {2, 6},
       TParite::Libre},
      {"West even with five cards out",
       Avec(Demande("AK32", "7654"), [](TDemande& d) { d.westParity = "even"; }),
       {0, 1},
       {4, 5},
       {0, 0},
       {3, 3},
       TParite::Impaire},
      {"West odd with five cards out",
       Avec(Demande("AK32", "7654"), [](TDemande& d) { d.westParity = "odd"; }),
       {1, 0},
       {5, 4},
       {0, 0},
       {3, 3},
       TParite::Paire},
      {"a Queen known in West",
       Avec(Demande("AK32", "7654"), [](TDemande& d) { d.west = "Q"; }),
       {1, 0},
       {5, 4},
       {2, 0},
       {3, 1},
       TParite::Libre},
      {"unknown chips",
       Avec(Demande("AK32", "7654"),
            [](TDemande& d) {
              d.westUnknown = 2;
              d.eastUnknown = 1;
            }),
       {2, 1},
       {4, 3},
       {0, 0},
       {3, 3},
       TParite::Libre},
      // Only the points in play count for the strong opponent: the discarded King is out.
      {"strong West with the King discarded",
       Avec(Demande("A32", "54"),
            [](TDemande& d) {
              d.strongOpp = "west";
              d.discardsSouth = "K";
            }),
       {0, 0},
       {7, 7},
       {2, 0},
       {3, 1},
       TParite::Libre},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Position p(c.d);
    ASSERT_EQ(p.issue, IssuePreparation::Prete);
    const TLimite& l = p.a.limite;
    EXPECT_EQ(l.LongueurMin[Ouest], c.longMin[0]);
    EXPECT_EQ(l.LongueurMin[Est], c.longMin[1]);
    EXPECT_EQ(l.LongueurMax[Ouest], c.longMax[0]);
    EXPECT_EQ(l.LongueurMax[Est], c.longMax[1]);
    EXPECT_EQ(l.PointsMin[Ouest], c.ptsMin[0]);
    EXPECT_EQ(l.PointsMin[Est], c.ptsMin[1]);
    EXPECT_EQ(l.PointsMax[Ouest], c.ptsMax[0]);
    EXPECT_EQ(l.PointsMax[Est], c.ptsMax[1]);
    EXPECT_EQ(l.Parite[Est], c.pariteEst);
  }
}

TEST(Preparation, WhatSwitchesOffWhat) {
  struct Cas {
    const char* quoi;
    TDemande d;
    bool reduction, transposition, alphaBeta, canonique, contraintes;
  };
  const TDemande base = Demande("AK32", "7654");
  const Cas cas[] = {
      {"nothing", base, true, true, true, true, false},
      {"other-suit chips", Avec(base, [](TDemande& d) { d.westOther = 3; }), true, true, true, true, false},
      // The reduction would take a discarded card for an opponent's and hand it back.
      {"a North-South discard", Avec(Demande("AK32", "764"), [](TDemande& d) { d.discardsNorth = "5"; }), false, false,
       false, true, false},
      {"a parity", Avec(base, [](TDemande& d) { d.westParity = "odd"; }), true, true, false, false, true},
      {"a long opponent", Avec(base, [](TDemande& d) { d.longOpp = "east"; }), true, true, false, false, true},
      {"an unknown chip", Avec(base, [](TDemande& d) { d.eastUnknown = 1; }), true, true, false, false, true},
      {"a known card", Avec(base, [](TDemande& d) { d.east = "8"; }), false, false, false, false, true},
      {"an opponent's discard", Avec(base, [](TDemande& d) { d.discardsWest = "8"; }), false, false, false, false,
       true},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Position p(c.d);
    ASSERT_EQ(p.issue, IssuePreparation::Prete);
    EXPECT_EQ(p.a.ReductionCanonique, c.reduction);
    EXPECT_EQ(p.a.TranspositionDeMains, c.transposition);
    EXPECT_EQ(p.a.JoueAlphaBetaAB, c.alphaBeta);
    EXPECT_EQ(p.a.AffichageCanonique, c.canonique);
    EXPECT_EQ(p.a.limite.Contraintes, c.contraintes);
  }
}

// North-South discards stay out of play. North Q J, South T 5, every other card but the
// King discarded: the King takes one trick and North-South the other.
TEST(Preparation, NorthSouthDiscardsStayOutOfPlay) {
  Position seul(Avec(Demande("QJ", "T5"), [](TDemande& d) { d.discardsSouth = "A9876432"; }));
  ASSERT_EQ(seul.issue, IssuePreparation::ToujoursGagne);
  EXPECT_EQ(seul.a.ResultatDirect + seul.a.table.LeveesEnPlus, 1);
  Position p(Avec(Demande("QJ4", "T5"), [](TDemande& d) { d.discardsSouth = "A98763"; }));
  ASSERT_EQ(p.issue, IssuePreparation::Prete);
  EXPECT_EQ(p.a.table.NbCartesFlanc, 2);
  const TTableCouleur& t = p.a.table;
  for (int liste : {1, 3}) {
    for (int i = 1; i <= t.NbLevees; ++i) {
      const int c = t.Liste[liste][i];
      if (c >= 1 && c <= 13) {
        EXPECT_FALSE(t.Position[4][c]) << "card " << c << " of list " << liste;
      }
    }
  }
}

TEST(Preparation, SureTricksOfTheLongHand) {
  struct Cas {
    const char* quoi;
    TDemande d;
    int enPlus, levees;
    const char* nord;
    const char* sud;
  };
  const Cas cas[] = {
      // The long hand runs once the opponents' five cards are gone: the 4 and the 3 are sure.
      {"AKQJ432 against five", Demande("AKQJ432", "5"), 2, 5, "AKQJ5", "2"},
      {"no setting, 4-4 against five", Demande("AKQ2", "6543"), 0, 4, "AKQ6", "5432"},
      // East may hold all five: nothing is sure beyond the search.
      {"long East", Avec(Demande("AKQ2", "6543"), [](TDemande& d) { d.longOpp = "east"; }), 0, 4, "AKQ6", "5432"},
      {"an unknown chip in East", Avec(Demande("AKQ32", "654"), [](TDemande& d) { d.eastUnknown = 1; }), 0, 5, "AKQ65",
       "432"},
      {"West with few places", Avec(Demande("AKQ32", "654"), [](TDemande& d) { d.westOther = 11; }), 0, 5, "AKQ65",
       "432"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Position p(c.d);
    ASSERT_EQ(p.issue, IssuePreparation::Prete);
    const TTableCouleur& t = p.a.table;
    EXPECT_EQ(t.LeveesEnPlus, c.enPlus);
    EXPECT_EQ(t.NbLevees, c.levees);
    EXPECT_EQ(Main(t, 3), c.nord);
    EXPECT_EQ(Main(t, 1), c.sud);
    int horsJeu = 0;
    for (int card = 1; card <= 13; ++card) horsJeu += t.Position[4][card];
    EXPECT_EQ(horsJeu, c.enPlus);
    EXPECT_EQ(t.CartesEnJeu, 13 - c.enPlus);
    EXPECT_EQ(t.NbCartesFlanc, 13 - int(std::string(c.nord).size() + std::string(c.sud).size()) - c.enPlus);
  }
}

TEST(Preparation, EntryLimits) {
  struct Cas {
    int choixSud, longueurSud, choixNord, longueurNord;
    int sud, nord;
  };
  const Cas cas[] = {
      {-1, 3, -1, 3, 14, 14}, {2, 2, -1, 3, 14, 14}, // the limit must be below the length
      {2, 3, -1, 3, 2, 13},   {1, 3, 0, 2, 1, 13},   // North's list only when South's is refused
      {5, 3, 0, 2, 13, 0},    {-1, 3, 2, 2, 14, 14},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.choixSud << "/" << c.longueurSud << " " << c.choixNord << "/"
                                    << c.longueurNord);
    TLimite l;
    FixeRemontees(l, c.choixSud, c.longueurSud, c.choixNord, c.longueurNord);
    EXPECT_EQ(l.RemonteesSud, c.sud);
    EXPECT_EQ(l.RemonteesNord, c.nord);
  }

  TDemande refusee = Demande("AK", "32");
  refusee.entriesSouth = 2;
  Position p(refusee);
  EXPECT_FALSE(p.a.limite.RemonteesLimitees);
  TDemande acceptee = Demande("AK5", "432");
  acceptee.entriesSouth = 2;
  Position q(acceptee);
  EXPECT_TRUE(q.a.limite.RemonteesLimitees);
  EXPECT_EQ(q.a.limite.RemonteesSud, 2);
  EXPECT_EQ(q.a.limite.RemonteesNord, 13);
}

// The limit stays on the hand the user gave it to when the table turns.
TEST(Preparation, EntryLimitFollowsTheTurnedHand) {
  TDemande d = Demande("AQ", "543");
  d.entriesSouth = 0;
  Position p(d);
  ASSERT_EQ(p.issue, IssuePreparation::Prete);
  EXPECT_EQ(Main(p.a.table, 3), "542"); // North's 3 is as good as the 2
  EXPECT_EQ(p.a.limite.RemonteesNord, 0);
  EXPECT_EQ(p.a.limite.RemonteesSud, 13);
  EXPECT_TRUE(p.a.limite.RemonteesLimitees);
}

// A long hand without entries can be stranded: its extra cards are no sure tricks. With
// a limit on the short hand a low card of the long one may be what hands the lead over
// (North Q T 9 6 / South 8 5 4 against J 7 2, South one entry: 4 tricks 0.5, and 0.39
// with the 6 set aside).
TEST(Preparation, LimitedLongHandKeepsItsCards) {
  struct Cas {
    const char* quoi;
    TDemande d;
    IssuePreparation issue;
    int enPlus, levees;
  };
  auto nord = [](TDemande d, int n) {
    d.entriesNorth = n;
    return d;
  };
  auto sud = [](TDemande d, int n) {
    d.entriesSouth = n;
    return d;
  };
  const Cas cas[] = {
      {"North without entries", nord(Demande("AKQ432", "65"), 0), IssuePreparation::Prete, 0, 6},
      {"no limit", Demande("AKQ432", "65"), IssuePreparation::Prete, 1, 5},
      {"a limit on the short hand", sud(Demande("AKQ432", "65"), 0), IssuePreparation::Prete, 0, 6},
      // Seven tricks are too many to search: the cards beyond the opponents' are set aside.
      {"seven cards, a limit on the short hand", sud(Demande("AKQ5432", "6"), 0), IssuePreparation::Prete, 2, 5},
      {"seven cards with one entry", nord(Demande("AKQ5432", "6"), 1), IssuePreparation::LimiteRefusee, 0, 0},
      {"all thirteen, North without entries", nord(Demande("8765432", "AKQJT9"), 0), IssuePreparation::LimiteRefusee, 0,
       0},
      {"the opponents hold none, North without entries",
       Avec(nord(Demande("65432", "AKQ"), 0), [](TDemande& d) { d.discardsSouth = "JT987"; }), IssuePreparation::Prete,
       0, 5},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Position p(c.d);
    ASSERT_EQ(p.issue, c.issue);
    if (c.issue != IssuePreparation::Prete) continue;
    EXPECT_EQ(p.a.table.LeveesEnPlus, c.enPlus);
    EXPECT_EQ(p.a.table.NbLevees, c.levees);
  }
}

TEST(Preparation, RequestsWithNoSolution) {
  struct Cas {
    const char* quoi;
    TDemande d;
  };
  const Cas cas[] = {
      {"West holds exactly three and must be even", Avec(Demande("AKQJT98", "765"),
                                                         [](TDemande& d) {
                                                           d.west = "432";
                                                           d.westParity = "even";
                                                         })},
      {"East long with no place left", Avec(Demande("AK32", "7654"),
                                            [](TDemande& d) {
                                              d.longOpp = "east";
                                              d.eastOther = 13;
                                            })},
      {"West strong with the honours known in East", Avec(Demande("A32", "54"),
                                                          [](TDemande& d) {
                                                            d.east = "KQ";
                                                            d.strongOpp = "west";
                                                          })},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    EXPECT_EQ(Position(c.d).issue, IssuePreparation::SansSolution);
  }
}

// Only West = {Q} meets "West strong" in one vacant place: the exact check never misses it.
TEST(Preparation, FeasibilityIsExactForASingleAdmissibleSplit) {
  for (uint32_t graine = 1; graine <= 30; ++graine) {
    SCOPED_TRACE(graine);
    TDemande d = Demande("A", "K");
    d.westOther = 12;
    d.strongOpp = "west";
    d.seed = graine;
    EXPECT_EQ(Position(d).issue, IssuePreparation::Prete);
  }
}

// Every split of the unknown cards is examined, so a request whose admissible splits
// are rare is never refused, whatever the generator draws.
TEST(Preparation, FeasibilityDoesNotDependOnTheDraws) {
  struct Cas {
    const char* quoi;
    TDemande d;
    IssuePreparation issue;
    uint32_t graines;
  };
  const Cas cas[] = {
      // West void is the only split: no draw of a mask over all thirteen unknown cards is empty.
      {"East holds all thirteen unknown cards", Avec(Demande("", ""), [](TDemande& d) { d.eastUnknown = 13; }),
       IssuePreparation::ToujoursGagne, 3},
      // One split out of 2048 (West holds them all), and one out of 4096.
      {"A K against eleven unknown cards in West", Avec(Demande("AK", ""), [](TDemande& d) { d.westUnknown = 11; }),
       IssuePreparation::Prete, 300},
      {"the Ace against twelve unknown cards in West", Avec(Demande("A", ""), [](TDemande& d) { d.westUnknown = 12; }),
       IssuePreparation::Prete, 100},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    for (uint32_t graine = 1; graine <= c.graines; ++graine) {
      TDemande d = c.d;
      d.seed = graine;
      ASSERT_EQ(Position(d).issue, c.issue) << "seed " << graine;
    }
  }
}

// The entered holding survives the preparation: the statistics and the report show it,
// and the pads get it back.
TEST(Preparation, TheEnteredHoldingIsKept) {
  struct Cas {
    const char* nord;
    const char* sud;
    const char* origineNord; // as entered, after the turn
    const char* origineSud;
    int longueurNord; // the working hand
  };
  const Cas cas[] = {
      {"AKQJ432", "5", "AKQJ432", "5", 5},
      {"K3", "AQ2", "AQ2", "K3", 3},
      {"AKQ2", "6543", "AKQ2", "6543", 4},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.nord << " / " << c.sud);
    Position p(Demande(c.nord, c.sud));
    ASSERT_EQ(p.issue, IssuePreparation::Prete);
    const TTableCouleur& t = p.a.table;
    EXPECT_EQ(TexteCodes(t.ListeOrigine[Nord]), c.origineNord);
    EXPECT_EQ(TexteCodes(t.ListeOrigine[Sud]), c.origineSud);
    EXPECT_EQ(TexteRangee(t.CopieNord), c.origineNord);
    EXPECT_EQ(TexteRangee(t.CopieSud), c.origineSud);
    EXPECT_EQ(t.NbCartesListe[3], c.longueurNord);
  }
}

// After an outcome the partial reset clears the analysis and the settings but keeps the
// entered North-South cards so the pads can show them; the full reset forgets them.
TEST(Preparation, PartialAndFullReset) {
  TDemande d = Demande("K3", "AQ2");
  d.westParity = "odd";
  d.longOpp = "east";
  d.entriesSouth = 1;
  d.west = "J";
  Position p(d);
  ASSERT_EQ(p.issue, IssuePreparation::Prete);
  InitialiseVariablesGlobales(p.a, false);
  const TTableCouleur& t = p.a.table;
  const TLimite& l = p.a.limite;
  EXPECT_EQ(TexteRangee(t.CopieNord), "AQ2");
  EXPECT_EQ(TexteRangee(t.CopieSud), "K3");
  EXPECT_EQ(t.CartesEnJeu, 13);
  EXPECT_EQ(t.PlacesVacantes[Ouest], 13);
  EXPECT_EQ(t.MasqueConnu[Est], 0);
  EXPECT_EQ(t.NbLevees, 0);
  EXPECT_EQ(t.Position, TTableCouleur{}.Position);
  EXPECT_EQ(l.Parite, TLimite{}.Parite);
  EXPECT_EQ(l.FlancLong, TFlanc::Aucun);
  EXPECT_EQ(l.LongueurMin, TLimite{}.LongueurMin);
  EXPECT_EQ(l.LongueurMax, TLimite{}.LongueurMax);
  EXPECT_EQ(l.RemonteesSud, 14);
  EXPECT_EQ(l.RemonteesNord, 14);
  EXPECT_FALSE(l.Contraintes);
  EXPECT_TRUE(p.a.ReductionCanonique && p.a.TranspositionDeMains && p.a.JoueAlphaBetaAB && p.a.AffichageCanonique);
  EXPECT_EQ(p.a.ResultatDirect, 14);
  p.tapis.RestaurePositionInitiale(t.CopieSud, t.CopieNord);
  EXPECT_EQ(p.tapis.Codes(3), (std::vector<int>{1, 3, 13}));
  EXPECT_EQ(p.tapis.Codes(1), (std::vector<int>{2, 12}));
  EXPECT_TRUE(p.tapis.Codes(2).empty());
  EXPECT_TRUE(p.tapis.Codes(4).empty());

  InitialiseVariablesGlobales(p.a, true);
  EXPECT_EQ(TexteRangee(t.CopieNord), "");
  EXPECT_EQ(TexteRangee(t.CopieSud), "");
}

// A second analyse command after "no solution" starts from the layout, not from the
// half-prepared record, and keeps the user's other settings as the user gave them.
TEST(Preparation, RetryAfterNoSolutionStartsClean) {
  struct Cas {
    const char* quoi;
    TDemande d;
  };
  const Cas cas[] = {
      {"West's three known cards and West even", Avec(Demande("AKQJT98", "765"), [](TDemande& d) { d.west = "432"; })},
      {"the same turned, with long West", Avec(Demande("765", "AKQJT98"),
                                               [](TDemande& d) {
                                                 d.west = "432";
                                                 d.longOpp = "west";
                                               })},
      {"turned, South without entries, East with no place", Avec(Demande("AQ", "543"),
                                                                 [](TDemande& d) {
                                                                   d.eastOther = 13;
                                                                   d.entriesSouth = 0;
                                                                 })},
      {"turned, simplified display", Avec(Demande("765", "AKQJT98"), [](TDemande& d) { d.west = "432"; })},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    TDemande echec = c.d;
    echec.westParity = c.d.west.empty() ? "odd" : "even";
    Position p(echec);
    ASSERT_EQ(p.issue, IssuePreparation::SansSolution);
    p.a.limite.Parite[Ouest] = TParite::Libre; // the parity dialog: free
    const IssuePreparation issue = PreparationPosition(p.a, p.tapis);

    const Position neuve(c.d);
    EXPECT_EQ(issue, neuve.issue);
    const TTableCouleur &t = p.a.table, &u = neuve.a.table;
    EXPECT_EQ(t.Position, u.Position);
    EXPECT_EQ(t.Liste, u.Liste);
    EXPECT_EQ(t.CartesEnJeu, u.CartesEnJeu);
    EXPECT_EQ(t.LeveesEnPlus, u.LeveesEnPlus);
    EXPECT_EQ(t.PlacesVacantes, u.PlacesVacantes);
    EXPECT_EQ(p.a.limite.LongueurMin, neuve.a.limite.LongueurMin);
    EXPECT_EQ(p.a.limite.LongueurMax, neuve.a.limite.LongueurMax);
    EXPECT_EQ(p.a.limite.Parite, neuve.a.limite.Parite);
    EXPECT_EQ(p.a.limite.FlancLong, neuve.a.limite.FlancLong);
    EXPECT_EQ(p.a.limite.RemonteesNord, neuve.a.limite.RemonteesNord);
    EXPECT_EQ(p.a.limite.RemonteesSud, neuve.a.limite.RemonteesSud);
    EXPECT_EQ(p.a.AffichageCanonique, neuve.a.AffichageCanonique);
  }
}

TEST(Preparation, DisplayChoiceSurvivesThePreparation) {
  TDemande d = Demande("AQ10", "432");
  d.display = "normal";
  EXPECT_FALSE(Position(d).a.AffichageCanonique);
  d.display = "simplified";
  EXPECT_TRUE(Position(d).a.AffichageCanonique);
}

// An opponent's known cards beyond the tricks to play leave his list, but still fill
// his places, his length, his points and his parity.
TEST(Preparation, SurplusKnownCardsOfAnOpponent) {
  struct Cas {
    const char* quoi;
    TDemande d;
    int places, longMin, longMax, ptsMin, ptsMax;
    TParite parite;
    const char* opposants;
  };
  const Cas cas[] = {
      {"J T 9 against two tricks", Avec(Demande("AQ", "32"), [](TDemande& d) { d.west = "JT9"; }), 12, 2, 8, 1, 4,
       TParite::Libre, "KJT87654"},
      {"the same with West even",
       Avec(Demande("AQ", "32"),
            [](TDemande& d) {
              d.west = "JT9";
              d.westParity = "even";
            }),
       12, 3, 7, 1, 4, TParite::Impaire, "KJT87654"},
      {"Q J against one trick", Avec(Demande("A", "K"), [](TDemande& d) { d.west = "QJ"; }), 12, 1, 10, 2, 2,
       TParite::Libre, "QT98765432"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Position p(c.d);
    ASSERT_EQ(p.issue, IssuePreparation::Prete);
    const TLimite& l = p.a.limite;
    EXPECT_EQ(p.a.table.PlacesVacantes[Ouest], c.places);
    EXPECT_EQ(l.LongueurMin[Ouest], c.longMin);
    EXPECT_EQ(l.LongueurMax[Ouest], c.longMax);
    EXPECT_EQ(l.PointsMin[Ouest], c.ptsMin);
    EXPECT_EQ(l.PointsMax[Ouest], c.ptsMax);
    EXPECT_EQ(l.Parite[Ouest], c.parite);
    EXPECT_EQ(Opposants(p.a.table), c.opposants);
  }
}

TEST(Preparation, FieldWidthCountsOnlyTheOpponentsTopCardsInPlay) {
  struct Cas {
    const char* quoi;
    TDemande d;
    int maxLevees;
  };
  const Cas cas[] = {
      {"A K Q out: four cards give one trick", Demande("J432", "5"), 1},
      {"A K out", Demande("Q432", "5"), 2},
      {"the Ace out", Demande("KQ432", "5"), 4},
      {"nothing on top", Demande("AKQJ432", "5"), 5},
      // West's discarded Ace is out of play: K Q J are the three top cards.
      {"West discarded the Ace", Avec(Demande("KQJ", "32"), [](TDemande& d) { d.discardsWest = "A"; }), 3},
      // Against A K alone the 8 is set aside as a sure trick: Q 9 / 6 4 make one more.
      {"A K against North's three cards", Avec(Demande("Q98", "64"), [](TDemande& d) { d.discardsSouth = "JT7532"; }),
       1},
      // With no entry to North the 8 stays; A K falling together leave Q 9 8 two tricks.
      {"North's low cards kept by an entry limit",
       Avec(Demande("Q98", "64"),
            [](TDemande& d) {
              d.discardsSouth = "JT7532";
              d.entriesNorth = 0;
            }),
       3},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Position p(c.d);
    ASSERT_EQ(p.issue, IssuePreparation::Prete);
    EXPECT_EQ(p.a.table.MaxLevees, c.maxLevees);
    EXPECT_EQ(p.a.table.MinLevees, 1);
  }
}

TEST(Preparation, CardListsForTheSearch) {
  TDemande d = Demande("AQ10", "432");
  d.discardsEast = "9";
  Position p(d);
  ASSERT_EQ(p.issue, IssuePreparation::Prete);
  const TTableCouleur& t = p.a.table;
  EXPECT_EQ(t.NbLevees, 3);
  EXPECT_EQ(t.NbPlis, 12);
  EXPECT_EQ(t.DernierPli, 8);
  EXPECT_EQ(Main(t, 3), "AQT");
  EXPECT_EQ(Main(t, 1), "432");
  EXPECT_EQ(Opposants(t), "KJ8765");
  EXPECT_EQ(t.NbCartesFlanc, 6);
  EXPECT_EQ(t.NbCartesListe[1], 3);
  EXPECT_EQ(t.NbCartesListe[3], 3);
  // Rows 0..3 are rank lists now.
  EXPECT_EQ(t.Position[2][1], 1);
  EXPECT_EQ(t.Position[2][2], 3);
  EXPECT_EQ(t.Position[2][3], 5);
  EXPECT_EQ(t.Position[2][4], 0);

  Position q(Demande("AK", "Q"));
  ASSERT_EQ(q.issue, IssuePreparation::Prete);
  EXPECT_EQ(q.a.table.Liste[1][1], 13); // the Queen falls under A K: it is the 2
  EXPECT_EQ(q.a.table.Liste[1][2], PasDeCarte);
}

TEST(Preparation, CanonicalReductionOnHoldingsCheckedByHand) {
  struct Cas {
    const char* nord;
    const char* sud;
    const char* nordReduit;
    const char* sudReduit;
  };
  const Cas cas[] = {
      {"AQ2", "K3", "AK3", "Q2"},             // A-K-Q and 3-2 touch: North takes the top of each run
      {"AKQJ432", "5", "AKQJ543", "2"},       // 5-4-3-2 is one run
      {"AK", "Q", "AK", "2"},                 // the Queen falls under A K
      {"AK", "32", "AK", "32"},               // already canonical
      {"AKQJT98", "6543", "AKQ9873", "6542"}, // two cards out: the three top cards of each hand matter
      {"9873", "T", "T982", "7"},             // North's 3 is as good as the 2
      {"K98762", "A4", "A98762", "K3"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.nord << " / " << c.sud);
    auto nord = Rangee(c.nord), sud = Rangee(c.sud);
    ReductionCanonique(sud, nord);
    EXPECT_EQ(TexteRangee(nord), c.nordReduit);
    EXPECT_EQ(TexteRangee(sud), c.sudReduit);
  }
}

TEST(Preparation, CanonicalReductionKeepsLengthsAndNeverDoublesACard) {
  std::mt19937 hasard(7);
  for (int essai = 0; essai < 20000; ++essai) {
    std::array<int8_t, 14> sud{}, nord{};
    int ls = 0, ln = 0;
    for (int c = 1; c <= 13; ++c) {
      const unsigned x = hasard() % 3;
      if (x == 1) sud[c] = 1, ++ls;
      if (x == 2) nord[c] = 1, ++ln;
    }
    if (ls > ln) std::swap(sud, nord), std::swap(ls, ln);
    const auto s0 = sud, n0 = nord;
    ReductionCanonique(sud, nord);
    int rs = 0, rn = 0;
    for (int c = 1; c <= 13; ++c) {
      rs += sud[c], rn += nord[c];
      ASSERT_FALSE(sud[c] && nord[c]) << TexteRangee(n0) << " / " << TexteRangee(s0);
    }
    ASSERT_EQ(rs, ls) << TexteRangee(n0) << " / " << TexteRangee(s0);
    ASSERT_EQ(rn, ln) << TexteRangee(n0) << " / " << TexteRangee(s0);
  }
}

} // namespace
} // namespace vortanel
