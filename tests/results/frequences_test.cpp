// The three hand-frequency lines and their number formats.
#include <gtest/gtest.h>

#include <memory>

#include "core/saisie.hpp"
#include "engine/analyseur.hpp"
#include "results/frequences.hpp"
#include "tests/donne.hpp"

namespace vortanel {
namespace {

// For each total length e from 0 to 13, the splits summed over the longer hand's length must give
// every hand of that length, and all lengths together must give TotalMainsNS.
TEST(Frequences, Effectifs) {
  int64_t total = 0;
  for (int e = 0; e <= 13; ++e) {
    SCOPED_TRACE(e);
    int64_t somme = 0;
    // (e + 1) / 2 is the shortest the longer hand can be: for e = 5, k runs 3 to 5, so 3-2, 4-1
    // and 5-0 are each counted once.
    for (int k = (e + 1) / 2; k <= e; ++k) somme += MainsDuPartage(e, k);
    EXPECT_EQ(somme, MainsDeLongueur(e));
    total += MainsDeLongueur(e);
  }
  EXPECT_EQ(total, TotalMainsNS);
  EXPECT_EQ(MainsDeLongueur(7), 109824);
  EXPECT_EQ(MainsDuPartage(11, 9), 4290);
  // This is the 2 145 of the 2-2 lines below: 2 145 / 5 720 = 37,50 %.
  EXPECT_EQ(MainsDuPartage(4, 2), 2145);
  EXPECT_EQ(MainsDuPartage(5, 2), 0); // not a split: k is the longer hand
}

TEST(Frequences, Formats) {
  struct Cas {
    double x;
    const char* texte;
  };
  // A comma before two decimals, with padding that puts one- and two-digit values in the same
  // width; 100 comes out one character wider.
  const Cas cas[] = {
      {12.345, "  12,35"},
      {5.5, "   5,50"},
      {0.05, "   0,05"},
      {100, "  100,00"},
      {0, "   0,00"},
      // The rounded value decides the form: never "0,100" nor a third space before 10.
      {0.999, "   1,00"},
      {9.999, "  10,00"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(TextePourcent(c.x), c.texte);
  }
  // Thousands are split by a space, and the whole is right-aligned in eight characters.
  EXPECT_EQ(TexteEffectif(797162), " 797 162");
  EXPECT_EQ(TexteEffectif(156), "     156");
  EXPECT_EQ(TexteEffectif(1000), "   1 000");
  EXPECT_EQ(TexteEffectif(1), "       1");
}

// The labels are padded so that "=" lines up within each language. The English first line omits
// the "/ 797 162" total and the French one keeps it. Worked case: 20 592 / 797 162 = 2,58 % and 12
// 870 / 20 592 = 62,50 %.
TEST(Frequences, Lignes) {
  struct Cas {
    int sud, nord;
    Langue langue;
    std::array<const char*, 3> lignes;
  };
  const Cas cas[] = {
      {2,
       3,
       Langue::Anglais,
       {" Frequency of the 5 cards hands =    2,58 %  (N =  20 592)",
        " Frequency of 3-2               =    1,61 %  (N =  12 870 / 797 162)",
        " Frequency of 3-2 among 5       =   62,50 %  (N =  12 870 /  20 592)"}},
      {2,
       3,
       Langue::Francais,
       {" Fréquence des mains de 5 cartes =   2,58 %  (N =  20 592 / 797 162)",
        " Fréquence des mains 3-2         =   1,61 %  (N =  12 870 / 797 162)",
        " Fréquence des mains 3-2 parmi 5 =  62,50 %  (N =  12 870 /  20 592)"}},
      {2,
       2,
       Langue::Anglais,
       {" Frequency of the 4 cards hands =    0,72 %  (N =   5 720)",
        " Frequency of 2-2               =    0,27 %  (N =   2 145 / 797 162)",
        " Frequency of 2-2 among 4       =   37,50 %  (N =   2 145 /   5 720)"}},
      {0,
       7,
       Langue::Anglais,
       {" Frequency of the 7 cards hands =   13,78 %  (N = 109 824)",
        " Frequency of 7-0               =    0,22 %  (N =   1 716 / 797 162)",
        " Frequency of 7-0 among 7       =    1,56 %  (N =   1 716 / 109 824)"}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.sud) + "-" + std::to_string(c.nord));
    const auto l = LignesFrequences(c.sud, c.nord, c.langue);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(l[i], c.lignes[i]);
  }
}

// The lengths are those the user entered: North's seven cards count as seven even
// though the analysis sets the smallest aside as a sure trick.
TEST(Frequences, MainsSaisies) {
  auto a = std::make_unique<Analyse>();
  // South is entered empty, so the split to report is 7-0.
  AnalyseDonne(Demande("AKQJT98", ""), *a);
  ASSERT_LT(a->table.NbCartesListe[Nord], 7);
  EXPECT_EQ(LignesFrequences(*a)[2], " Frequency of 7-0 among 7       =    1,56 %  (N =   1 716 / 109 824)");
}

} // namespace
} // namespace vortanel
