#include "results/formats.hpp"

#include <gtest/gtest.h>

#include "core/preparation.hpp"
#include "core/saisie.hpp"
#include "tests/donne.hpp"
#include "worlds/masques.hpp"
#include "worlds/mondes.hpp"

namespace vortanel {
namespace {

TEST(Formats, Probabilities) {
  struct Cas {
    double x;
    const char* cinq;
    const char* quatre;
  };
  const Cas cas[] = {
      {1.0, "  1.00000", "1.000"},       {0.999996, "  1.00000", "1.000"}, // rounds up to the whole
      {0.5, "    .50000", ".5000"},      {0.123456, "    .12346", ".1235"}, {0.0012, "    .00120", ".0012"},
      {0.000004, "    .00000", ".0000"}, {0.0, "    .00000", ".0000"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(TexteProba5(c.x), c.cinq);
    EXPECT_EQ(TexteProba4(c.x), c.quatre);
  }
}

TEST(Formats, ExpectationsWorldNumbersAndTimes) {
  EXPECT_EQ(TexteEsperance(2.5), "  2.5000");
  EXPECT_EQ(TexteEsperance(3), "  3.0000");
  EXPECT_EQ(TexteEsperance(1.99996), "  2.0000");
  EXPECT_EQ(TexteEsperance(3.67826), "  3.6783");
  EXPECT_EQ(TexteEsperance(0), "  0.0000");
  EXPECT_EQ(TexteEsperance(12.34567), "  12.3457");

  EXPECT_EQ(TexteNumeroMonde(7), "    7   ");
  EXPECT_EQ(TexteNumeroMonde(42), "  42   ");
  EXPECT_EQ(TexteNumeroMonde(123), "123   ");
  EXPECT_EQ(TexteNumeroMonde(1234), "1234   ");

  struct Cas {
    double secondes;
    const char* texte;
  };
  const Cas cas[] = {{0.045, "0,045"}, {2.045, "2,045"}, {0.0009, "0,000"},
                     {1.8, "1,800"},   {61.5, "61,500"}, {0, "0,000"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.secondes);
    EXPECT_EQ(TexteTemps(c.secondes / 86400), c.texte);
  }
}

// North AQ, South 32: the opponents hold K and the run J T 9 8 7 6 5 4, two tricks are
// played, so a world shows at most two cards a side.
class TexteDesMondes : public ::testing::Test {
protected:
  Analyse a;
  void SetUp() override {
    ASSERT_EQ(PrepareDonne(Demande("AQ", "32"), a), IssuePreparation::Prete);
    FaitLesMondes(a);
    FaitLesMasques(a);
  }
  // The retained world in which West holds exactly these cards (worlds that differ
  // below the second card a side are one world).
  int Monde(uint32_t ouest) const {
    for (int w = 0; w < a.table.NbMondes; ++w)
      if (uint32_t(a.table.MainsMondeRetenu[Ouest][w]) == ouest) return w;
    return -1;
  }
};

TEST_F(TexteDesMondes, SmallCardsOrOwnLetters) {
  const uint32_t K = 1u << 2, J = 1u << 4, T = 1u << 5;
  struct Cas {
    uint32_t ouest;
    bool canonique;
    Langue langue;
    const char* texte;
  };
  // The ten is written 10. The run J..4 is equivalent, but it holds an honour: the
  // simplified display names the cards as the normal one does, never "JJ".
  const Cas cas[] = {
      {K | J, false, Langue::Anglais, "KJ - 109"},  {K | J, true, Langue::Anglais, "KJ - 109"},
      {J | T, false, Langue::Anglais, "J10 - K9"},  {J | T, true, Langue::Anglais, "J10 - K9"},
      {J | T, false, Langue::Francais, "V10 - R9"}, {J | T, true, Langue::Francais, "V10 - R9"},
      {0, false, Langue::Anglais, " - KJ"},         {K, false, Langue::Anglais, "K - J10"},
      {K, true, Langue::Anglais, "K - J10"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.texte);
    const int w = Monde(c.ouest);
    ASSERT_GE(w, 0);
    a.AffichageCanonique = c.canonique;
    a.langue = c.langue;
    EXPECT_EQ(TexteMonde(a, w), c.texte);
  }
}

} // namespace
} // namespace vortanel

namespace vortanel {
namespace {

// A turned and relabelled position: North J 10 9 8 2 opposite A K Q, the search sees
// the hands swapped. The worlds name the user's West and East and his cards.
TEST(TexteDesMondesTournes, SeatsAndCardsAsEntered) {
  Analyse a;
  TDemande d = Demande("AKQ", "J982");
  d.west = "7";
  d.display = "normal";
  ASSERT_EQ(PrepareDonne(d, a), IssuePreparation::Prete);
  ASSERT_TRUE(a.table.TableTournee);
  FaitLesMondes(a);
  bool vu = false;
  for (int w = 0; w < a.table.NbMondes; ++w) {
    const std::string ouest = TexteMainMonde(a, w, Ouest);
    SCOPED_TRACE(TexteMonde(a, w));
    EXPECT_NE(ouest.find('7'), std::string::npos); // West holds the 7 he was given
    EXPECT_EQ(TexteMonde(a, w).find_first_of("AKQJ982"), std::string::npos);
    vu = true;
  }
  EXPECT_TRUE(vu);
}

} // namespace
} // namespace vortanel
