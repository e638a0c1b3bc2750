// The contract list, its texts, and the IMP blocks of the print-out area.
#include "scoring/contrats.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "analyses.hpp"

namespace vortanel {
namespace {

// Suit codes run from 1 for clubs up to 5 for no trump, so Code(4, Pique) is 44 and Code(3,
// SansAtout) is 35.
enum { Trefle = 1, Carreau, Coeur, Pique, SansAtout };
constexpr Langue EN = Langue::Anglais, FR = Langue::Francais;

// Contract code as ContratsIMP takes it: the level is the tens digit and the suit the units, so 3
// NT gives 35.
int Code(int niveau, int couleur) { return 10 * niveau + couleur; }
// Row code of one contract line: goal in thousands, level in hundreds, suit in tens and condition
// in units, so goal 2 at 3 NT under condition 1 gives 2351.
int CodeLigne(int g, int niveau, int couleur, int condition) {
  return 1000 * g + 100 * niveau + 10 * couleur + condition;
}

// Counts the print-out lines that begin with the given text; rfind from position 0 only matches at
// the start, so it acts as a prefix test.
size_t Titres(const TZoneImpression& zone, const std::string& debut) {
  return size_t(std::count_if(zone.Lignes.begin(), zone.Lignes.end(),
                              [&](const std::string& l) { return l.rfind(debut, 0) == 0; }));
}

TEST(TextesContrats, LignesTitresEtEntetes) {
  struct Cas {
    int niveau, couleur, condition, g;
    Langue langue;
    const char *ligne, *titre;
  };
  // As the expected texts show, condition 1 is not vulnerable and undoubled, 3 is not vulnerable
  // and redoubled, and 4, 5 and 6 are vulnerable undoubled, doubled and redoubled; a one-trick
  // goal takes the singular word padded with one trailing space.
  const Cas cas[] = {
      {4, Pique, 4, 3, EN, "  IMP  4 S   V       -        3 Tricks",
       "4 Spades    Vulnerable                   Goal: 3  Tricks"},
      {3, SansAtout, 1, 1, EN, "  IMP  3 NT  NV    -        1 Trick ",
       "3 No Trump                                Goal: 1  Trick"},
      {1, Pique, 5, 2, EN, "  IMP  1 S   V       X       2 Tricks",
       "1 Spade    Vulnerable  Doubled           Goal: 2  Tricks"},
      {7, Coeur, 6, 13, EN, "  IMP  7 H   V       XX     13 Tricks",
       "7 Hearts    Vulnerable  Redoubled        Goal: 13  Tricks"},
      {6, Trefle, 3, 2, FR, "  IMP  6 T   NV    XX      2 Levées",
       "6 Trèfles    Surcontré                    Objectif: 2  Levées"},
      {1, Coeur, 6, 1, FR, "  IMP  1 C   V       XX      1 Levée ",
       "1 Coeur    Vulnérable  Surcontré        Objectif: 1  Levée"},
      {2, Carreau, 3, 3, FR, "  IMP  2 K   NV    XX      3 Levées",
       "2 Carreaux    Surcontré                    Objectif: 3  Levées"},
      {1, Trefle, 4, 1, FR, "  IMP  1 T   V       -         1 Levée ",
       "1 Trèfle    Vulnérable                   Objectif: 1  Levée"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.ligne);
    EXPECT_EQ(TexteLigneContrat(c.niveau, c.couleur, c.condition, c.g, c.langue), c.ligne);
    EXPECT_EQ(TitreImp(c.niveau, c.couleur, c.condition, c.g, c.langue), c.titre);
  }
  // The set header uses each language's suit letter, S for spades in English and P in French.
  EXPECT_EQ(TexteEnsembleDesContrats(3, SansAtout, EN), "  Set of all contracts 3 NT  ");
  EXPECT_EQ(TexteEnsembleDesContrats(4, Pique, FR), "  Ensemble des contrats 4 P  ");
  // Condition codes line up in French as in English: one more character each.
  for (int k = 1; k <= 6; ++k) EXPECT_EQ(LargeurTexte(CodeCondition(k, FR)), LargeurTexte(CodeCondition(k, EN)) + 1);
}

TEST(BlocImp, QuinzeStrategiesMontrentLesDouzePremieres) {
  // Strategies are numbered from 1, so row and column 0 stay unused; above the diagonal
  // gains[i][j] is j/8, so gains[1][2] is 0.250 and gains[1][3] is 0.375, and below it every cell
  // stays zero.
  TCarreReal gains(16, TLigneReal(16, 0.0));
  for (int i = 1; i <= 15; ++i)
    for (int j = i + 1; j <= 15; ++j) gains[i][j] = j / 8.0;
  // With 15 strategies only columns 2 to 12 and rows 1 to 11 are printed, so 13 lines: header,
  // ruler and 11 rows.
  const std::vector<std::string> l = LignesMatrice(gains, 15);
  ASSERT_EQ(l.size(), 13u); // header, ruler, rows 1..11
  EXPECT_EQ(l[0], "          2      3      4      5      6      7      8      9     10     11     12     ");
  std::string regle(8, ' ');
  for (int j = 2; j <= 12; ++j) regle += " -  -  -  -  -  -  - ";
  EXPECT_EQ(l[1], regle);
  // Row 1 gives its label, then 2/8 and 3/8, each in a seven-character field.
  EXPECT_EQ(l[2].substr(0, 20), "  1     0.250  0.375");
  // Row 11 has nothing left of the diagonal, so columns 2 to 11 come out as 10 blank fields of 7,
  // and only column 12 shows 12/8 = 1.500.
  EXPECT_EQ(l[12], " 11   " + std::string(70, ' ') + "  1.500");

  // A single strategy has no pairs, so only the padding of the header and the ruler is left.
  const std::vector<std::string> seule = LignesMatrice(gains, 1);
  EXPECT_EQ(seule, (std::vector<std::string>{std::string(9, ' '), std::string(8, ' ')}));
}

TEST(BlocImp, ZoneImpressionEnchaineLesBlocs) {
  TZoneImpression zone;
  // The first block writes a blank line and two empty ones, then the English title, a blank and
  // its own lines.
  AjouteBlocImp(zone, "T", {"A", "B"}, EN);
  EXPECT_EQ(zone.Lignes, (std::vector<std::string>{" ", "", "", " IMP - best treatment for : T", " ", "A", "B"}));
  // A later block is set off by one empty line and takes its title in its own language; Index ends
  // at 10, the position of the last line added.
  AjouteBlocImp(zone, "U", {"C"}, FR);
  EXPECT_EQ(zone.Lignes, (std::vector<std::string>{" ", "", "", " IMP - best treatment for : T", " ", "A", "B", "",
                                                   " Maniement IMP pour : U", " ", "C"}));
  EXPECT_EQ(zone.Index, 10);
}

// A results window's contract state, fresh for the analysis.
struct Fenetre {
  // Owns the analysis that every contract click reads.
  std::unique_ptr<Analyse> a;
  TContrats c;
  // Goal that ContratsIMP moves on at each successful click.
  int objectif = 0;
  // The analysis must exist before PrepareContrats resets the contract state, since every click
  // reads both.
  Fenetre(const char* nord, const char* sud, const char* langue = "en", const char* strategies = "useful")
      : a(Analyser(nord, sud, langue, strategies)) {
    PrepareContrats(c);
  }
  // Fails the test when ContratsIMP refuses the code, for example when the same contract is
  // clicked a second time.
  TListeContrat Clique(int code) {
    TListeContrat liste;
    EXPECT_TRUE(ContratsIMP(*a, c, code, objectif, liste));
    return liste;
  }
};

// AQ10 opposite 432: three tricks to play, goals 1 to 3, a single strategy.
TEST(ListeDesContrats, ContratsTropHautsPourLaCouleur) {
  Fenetre f("AQ10", "432");
  const TTableCouleur& t = f.a->table;
  ASSERT_EQ(t.NbLevees, 3);
  ASSERT_EQ(t.MinLevees, 1);
  ASSERT_EQ(t.MaxLevees, 3);
  struct Cas {
    int niveau;
    int premierBut; // goals below lose more tricks than the contract can
  };
  // The first goal shown is the larger of 1 and level minus 4: at 7 NT no trick may be lost, so
  // only goal 3 is left, and at 6 NT one may be lost, so goals start at 2.
  const Cas cas[] = {{3, 1}, {4, 1}, {5, 1}, {6, 2}, {7, 3}};
  for (const Cas& c : cas) {
    SCOPED_TRACE("level " + std::to_string(c.niveau));
    const TListeContrat liste = f.Clique(Code(c.niveau, SansAtout));
    EXPECT_EQ(liste.entete.code, 200 + Code(c.niveau, SansAtout));
    EXPECT_EQ(liste.entete.score, "Mark");
    // At level 6 this gives 3 - 2 + 1 = 2 goals, so 12 rows for the six conditions.
    const int buts = 3 - c.premierBut + 1;
    ASSERT_EQ(liste.lignes.size(), size_t(6 * buts));
    for (size_t r = 0; r < liste.lignes.size(); ++r) {
      const TLigneContrat& l = liste.lignes[r];
      // Rows are grouped by condition with goals rising inside each group; at level 6, row 3 is
      // condition 2 with goal 3.
      EXPECT_EQ(l.condition, int(r) / buts + 1);
      EXPECT_EQ(l.but, c.premierBut + int(r) % buts);
      EXPECT_EQ(l.code, CodeLigne(l.but, c.niveau, SansAtout, l.condition));
      EXPECT_EQ(l.texte, TexteLigneContrat(c.niveau, SansAtout, l.condition, l.but, EN));
      // One strategy: it is best in every row.
      EXPECT_TRUE(l.UnMeilleur);
      EXPECT_EQ(l.meilleurs, std::vector<int>{1});
    }
    // Skipped goals still move the goal on.
    EXPECT_EQ(f.objectif, 3);

    // The blocks of "Set of all contracts" cover every goal and condition.
    const size_t avant = Titres(f.c.zone, " IMP - best treatment for : ");
    BlocImpGlobal(*f.a, f.c, liste.entete.code);
    // 18 is 6 conditions times 3 goals at every level, so the whole set covers goals that the list
    // skips.
    EXPECT_EQ(Titres(f.c.zone, " IMP - best treatment for : ") - avant, 18u);
  }
}

// AQ opposite 32: the finesse makes two tricks half the time, one otherwise.
TEST(ListeDesContrats, ScoreMoyenDeLaPremiereStrategie) {
  Fenetre f("AQ", "32");
  const TListeContrat liste = f.Clique(Code(1, SansAtout));
  ASSERT_GE(liste.lignes.size(), 2u);
  EXPECT_EQ(liste.lignes[0].score, "105 "); // 90 and an overtrick half the time
  EXPECT_EQ(liste.lignes[1].score, "20 ");  // 90 or 50 down
}

// AKQJ432 opposite 5: the 3 and the 2 are set aside as sure tricks.
TEST(ListeDesContrats, ButsSansLesLeveesMisesDeCote) {
  Fenetre f("AKQJ432", "5");
  const TTableCouleur& t = f.a->table;
  ASSERT_EQ(t.LeveesEnPlus, 2);
  // A goal set in advance is not kept: the click replaces it with MaxLevees + 2.
  f.objectif = 9;
  const TListeContrat liste = f.Clique(Code(4, Pique));
  auto ligne = std::find_if(liste.lignes.begin(), liste.lignes.end(),
                            [](const TLigneContrat& l) { return l.condition == 1 && l.but == 3; });
  ASSERT_NE(ligne, liste.lignes.end());
  EXPECT_EQ(ligne->texte, "  IMP  4 S   NV    -        3 Tricks");
  // The row shows 3 tricks, but its goal adds back the 2 tricks set aside, giving 5.
  EXPECT_EQ(ligne->objectif, 5);
  EXPECT_EQ(f.objectif, t.MaxLevees + 2);
}

TEST(ListeDesContrats, FrancaisEtPremierClicSeulement) {
  Fenetre f("AQ10", "432", "fr");
  const TListeContrat liste = f.Clique(Code(4, Pique));
  EXPECT_EQ(liste.entete.texte, "  Ensemble des contrats 4 P  ");
  // The score column header reads Score in French where English has Mark.
  EXPECT_EQ(liste.entete.score, "Score");
  ASSERT_FALSE(liste.lignes.empty());
  EXPECT_EQ(liste.lignes[0].texte, "  IMP  4 P   NV    -         1 Levée ");

  TListeContrat encore;
  // Clicking the contract that is already shown is refused and fills nothing.
  EXPECT_FALSE(ContratsIMP(*f.a, f.c, Code(4, Pique), f.objectif, encore));
  EXPECT_TRUE(encore.lignes.empty());
  f.Clique(Code(4, Coeur));
  // None of these codes is a level from 1 to 7 with a suit from 1 to 5, so each is refused even
  // after a new contract has been clicked.
  for (int code : {0, 10, 36, 80, 75 + 1, -3}) EXPECT_FALSE(ContratsIMP(*f.a, f.c, code, f.objectif, encore)) << code;
  // A new results display clears the buttons, and the print-out area.
  BlocImpGlobal(*f.a, f.c, 200 + Code(4, Pique));
  // The reset leaves the zone with its single blank line and lets the same contract be clicked
  // again.
  PrepareContrats(f.c);
  EXPECT_EQ(f.c.zone.Lignes, std::vector<std::string>{" "});
  f.Clique(Code(4, Pique));
}

TEST(ListeDesContrats, SansResultatRienNeSeFait) {
  // A default analysis has no results, so the goal is left as it was and neither block function
  // writes anything.
  Analyse a;
  TContrats c;
  PrepareContrats(c);
  int objectif = 4;
  TListeContrat liste;
  EXPECT_FALSE(ContratsIMP(a, c, Code(3, SansAtout), objectif, liste));
  EXPECT_EQ(objectif, 4);
  BlocImpGlobal(a, c, 200 + Code(3, SansAtout));
  EXPECT_TRUE(BlocImpclick(a, c, CodeLigne(2, 3, SansAtout, 1)).empty());
  EXPECT_EQ(c.zone.Lignes, std::vector<std::string>{" "});
}

TEST(BlocImpclick, UneSeuleStrategie) {
  Fenetre f("AQ10", "432");
  ASSERT_EQ(f.a->table.NbStrategies, 1);
  // The message depends on whether only useful strategies were shown, and on the language.
  EXPECT_EQ(MessageBlocImp(*f.a),
            "The position has only one strategy. Try again with the display option of all strategies.");
  f.a->StrategiesUtiles = false;
  EXPECT_EQ(MessageBlocImp(*f.a), "The position has only one strategy which is dominant for all kinds of contracts.");
  f.a->langue = FR;
  EXPECT_EQ(MessageBlocImp(*f.a),
            "La position n'a qu'une stratégie qui est la stratégie de référence pour tous les cas de figure.");
  // With one strategy there is no matrix to show, and nothing reaches the print-out area.
  EXPECT_TRUE(BlocImpclick(*f.a, f.c, CodeLigne(2, 3, SansAtout, 1)).empty());
  EXPECT_EQ(f.c.zone.Lignes, std::vector<std::string>{" "});
}

// KQ1082 opposite 63: for one club, not vulnerable, one trick, strategy 1 beats 2, 2
// beats 3 and 3 beats 1 on average.
TEST(BlocImpclick, AucunMeilleurLigneJaune) {
  Fenetre f("KQ1082", "63");
  ASSERT_EQ(f.a->table.NbStrategies, 3);
  EXPECT_TRUE(MessageBlocImp(*f.a).empty());
  const TListeContrat liste = f.Clique(Code(1, Trefle));
  ASSERT_FALSE(liste.lignes.empty());
  const TLigneContrat& l = liste.lignes[0];
  ASSERT_EQ(l.code, CodeLigne(1, 1, Trefle, 1));
  // No strategy beats both others here, so the row has no best and an empty marker text, while
  // some other row of the list does have a single best.
  EXPECT_FALSE(l.UnMeilleur);
  EXPECT_TRUE(l.meilleurs.empty());
  EXPECT_EQ(TexteMarqueurs(l.meilleurs), "");
  EXPECT_TRUE(
      std::any_of(liste.lignes.begin(), liste.lignes.end(), [](const TLigneContrat& r) { return r.UnMeilleur; }));

  const std::vector<std::string> matrice = BlocImpclick(*f.a, f.c, l.code);
  // Three strategies give a header, a ruler and rows 1 and 2.
  ASSERT_EQ(matrice.size(), 4u);
  const auto& g = f.c.evaluation.GainsImpDesCouples;
  EXPECT_GT(g[1][2], 0.0);
  EXPECT_GT(g[2][3], 0.0);
  EXPECT_LT(g[1][3], 0.0);
  // Row 1 is a six-character label followed by the formatted gains over strategies 2 and 3.
  EXPECT_EQ(matrice[2], "  1   " + FormateGainImp(1, 2, g[1][2]) + FormateGainImp(1, 3, g[1][3]));
  // The block went to the print-out area too, after its title.
  ASSERT_GE(f.c.zone.Lignes.size(), 6u);
  // The title comes after the zone's leading lines, as the block layout of
  // ZoneImpressionEnchaineLesBlocs shows.
  EXPECT_EQ(f.c.zone.Lignes[3], " IMP - best treatment for : " + TitreImp(1, Trefle, 1, 1, EN));
  // The matrix makes up the last four lines of the zone.
  EXPECT_TRUE(std::equal(matrice.begin(), matrice.end(), f.c.zone.Lignes.end() - 4));
}

TEST(BlocImpclick, PlusDeDouzeStrategies) {
  Fenetre f("KQ1082", "63", "en", "all");
  ASSERT_GE(f.a->table.NbStrategies, 15);
  const TListeContrat liste = f.Clique(Code(3, SansAtout));
  const std::vector<std::string> matrice = BlocImpclick(*f.a, f.c, CodeLigne(2, 3, SansAtout, 1));
  // The matrix stops at 12 strategies, so it has 13 lines whatever the full count is.
  ASSERT_EQ(matrice.size(), 13u);
  EXPECT_TRUE(matrice[0].ends_with("11     12     "));
  EXPECT_EQ(matrice[12].substr(0, 6), " 11   ");
  // The row keeps the matrix it opens: strategies 1..12 of the full evaluation.
  auto l = std::find_if(liste.lignes.begin(), liste.lignes.end(),
                        [](const TLigneContrat& r) { return r.code == CodeLigne(2, 3, SansAtout, 1); });
  ASSERT_NE(l, liste.lignes.end());
  // Indices 0 to 12, with index 0 unused.
  ASSERT_EQ(l->gains.size(), 13u);
  const auto& g = f.c.evaluation.GainsImpDesCouples;
  for (size_t i = 1; i <= 12; ++i)
    for (size_t j = 1; j <= 12; ++j) EXPECT_EQ(l->gains[i][j], g[i][j]) << i << " over " << j;
  EXPECT_EQ(LignesMatrice(l->gains, 12), matrice);
}

TEST(Marqueurs, ALaColonneDeLaStrategie) {
  // Each best strategy puts its last digit at the index equal to its number, so 12 shows as 2 at
  // index 12.
  EXPECT_EQ(TexteMarqueurs({1}), " 1");
  EXPECT_EQ(TexteMarqueurs({2, 5, 12}), "  2  5      2");
  // 81 lies past the last column and is dropped, so 80 is written and the text ends at length 81.
  EXPECT_EQ(TexteMarqueurs({80, 81}).size(), 81u); // the grid has 80 columns
}

} // namespace
} // namespace vortanel
