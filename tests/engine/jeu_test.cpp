// The play of a line shared by the search and world browsing: the record of plies and
// tricks, the entries a line spends, and the lead and win rules both start from.
#include "engine/jeu.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/texte_cartes.hpp"

namespace vortanel {
namespace {

uint16_t Cartes(const std::string& lettres) { return static_cast<uint16_t>(MasqueDe(lettres)); }

int Carte(char l) { return PlusHaute(Cartes(std::string(1, l))); }

// South K 2, North A 5. Trick 1: South leads the 2, North's ace wins; trick 2: North
// leads the 5, South's king wins over East's 6 while West shows out.
TEST(Jeu, LigneJoueeEtReprise) {
  const uint16_t sud = Cartes("K2"), nord = Cartes("A5");
  const struct {
    char carte;
    int joueur;
  } plis[] = {{'2', Sud}, {'3', Ouest}, {'A', Nord}, {'4', Est}, {'5', Nord}, {'6', Est}, {'K', Sud}, {'-', Ouest}};
  TPlisJoues l;
  int p = 0;
  for (const auto& [lettre, joueur] : plis) {
    l.Pose(++p, lettre == '-' ? PasDeCarte : Carte(lettre), joueur);
    if (p % 4 == 0) {
      EXPECT_TRUE(l.GagnePli(p / 4, sud, nord));
    }
  }
  EXPECT_EQ(l.PliGagneNord[1], 1);
  EXPECT_EQ(l.PliGagneSud[2], 1);
  EXPECT_EQ(l.CartesDuPli[2], Cartes("K65"));
  EXPECT_EQ(l.Defausses[Ouest], 1);
  EXPECT_EQ(l.CarteGagnante(8), Carte('K'));
  EXPECT_EQ(l.CarteGagnante(5), PasDeCarte);
  EXPECT_EQ(l.Meneur(7), Nord);
  EXPECT_EQ(l.JoueurApres(7), Sud);
  // South's first lead spends an entry; North led trick 2 after winning trick 1.
  EXPECT_EQ(RemonteesDepensees(l.PlisDe(Sud, 2)), 1);
  EXPECT_EQ(RemonteesDepensees(l.PlisDe(Nord, 2)), 0);
  EXPECT_TRUE(PeutEntamerAvecRemontees(0, l.PlisDe(Sud, 2)));
  EXPECT_FALSE(PeutEntamerAvecRemontees(0, l.PlisDe(Nord, 2)));
  EXPECT_FALSE(PeutEntamerAvecRemontees(1, l.PlisDe(Sud, 1)));

  for (; p > 0; --p) l.Enleve(p, l.CarteJouee[size_t(p)], l.JoueurDuPli[size_t(p)]);
  EXPECT_EQ(l.CartesDuPli, (std::array<uint16_t, 7>{}));
  EXPECT_EQ(l.Defausses, (std::array<int32_t, 5>{}));
}

// Which hand leads: a hand down to one card leads it; when one hand's cards all rank
// above the other's, the lead comes from the weaker hand.
TEST(Jeu, MainDEntame) {
  struct Cas {
    const char *sud, *nord, *seche, *faible; // "S", "N" or "" for no rule
  };
  const Cas cas[] = {
      {"K", "A32", "S", ""}, {"KQ4", "A", "N", "S"}, {"KQ", "32", "", "N"},
      {"32", "AK", "", "S"}, {"KJ", "Q2", "", ""},   {"AK", "", "", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.sud) + " / " + c.nord);
    const uint16_t sud = Cartes(c.sud), nord = Cartes(c.nord);
    auto main = [&](uint32_t m) { return std::string(m == 0 ? "" : m == sud ? "S" : m == nord ? "N" : "?"); };
    EXPECT_EQ(main(EntameDeLaMainSeche(sud, nord)), c.seche);
    EXPECT_EQ(main(EntameDeLaMainFaible(sud, nord)), c.faible);
  }
}

// The cheapest card that wins over H, else the lowest; two cards play alike when
// nothing kept apart lies between them.
TEST(Jeu, CartesVoisines) {
  EXPECT_EQ(BasseAuDessus(Cartes("AJ4"), Carte('Q')), Carte('A'));
  EXPECT_EQ(BasseAuDessus(Cartes("KJ4"), Carte('T')), Carte('J'));
  EXPECT_EQ(BasseAuDessus(Cartes("984"), Carte('K')), Carte('4'));
  EXPECT_TRUE(Touchent(Carte('J'), Carte('K'), Cartes("T98")));
  EXPECT_FALSE(Touchent(Carte('J'), Carte('K'), Cartes("Q98")));
  EXPECT_TRUE(DeuxPlusHautesAuDessus(Cartes("AK2"), Cartes("QJT")));
  EXPECT_FALSE(DeuxPlusHautesAuDessus(Cartes("AJ"), Cartes("KQ")));
  EXPECT_FALSE(DeuxPlusHautesAuDessus(Cartes("A"), Cartes("KJ")));
  EXPECT_TRUE(MaitresseEtUneAutre(Carte('A'), Cartes("AK3"), Cartes("QJ")));
  EXPECT_FALSE(MaitresseEtUneAutre(Carte('3'), Cartes("AK3"), Cartes("QJ")));
}

} // namespace
} // namespace vortanel
