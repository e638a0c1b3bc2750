// The cards of the prepared position named as the user entered them: the turned table,
// the relabelled holdings and the cards set aside.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/preparation.hpp"
#include "core/saisie.hpp"
#include "core/texte_cartes.hpp"
#include "results/cartes_utilisateur.hpp"
#include "tests/donne.hpp"

namespace vortanel {
namespace {

struct Preparee {
  Analyse a;
  IssuePreparation issue{};
};

std::unique_ptr<Preparee> Prepare(const std::string& nord, const std::string& sud, const std::string& ouest = "") {
  TDemande d = Demande(nord, sud);
  d.west = ouest;
  auto p = std::make_unique<Preparee>();
  p->issue = PrepareDonne(d, p->a);
  return p;
}

// The prepared hand's cards as a mask (rank lists 0..3 after the preparation).
uint32_t MainPreparee(const TTableCouleur& t, int joueur) {
  uint32_t m = 0;
  for (int i = 1; i <= t.NbCartesListe[joueur]; ++i) m |= 1u << t.Position[size_t(joueur - 1)][size_t(i)];
  return m;
}

uint32_t FlancPrepare(const TTableCouleur& t) {
  uint32_t m = 0;
  for (int i = 1; i <= t.NbCartesListe[6]; ++i) m |= 1u << t.Liste[6][size_t(i)];
  return m;
}

TEST(CartesUtilisateur, NamesTheCardsAsEntered) {
  struct Cas {
    const char* nord;
    const char* sud;
    const char* ouest;
    bool tournee;
    int joueur;       // hand of the prepared position
    char carte;       // its card there
    int joueurSaisi;  // the user's hand
    char carteSaisie; // the user's card
  };
  const Cas cas[] = {
      // Turned, then relabelled to North A K 3 / South Q 2.
      {"K3", "AQ2", "", true, Nord, 'A', Sud, 'A'},
      {"K3", "AQ2", "", true, Nord, 'K', Sud, 'Q'},
      {"K3", "AQ2", "", true, Nord, '3', Sud, '2'},
      {"K3", "AQ2", "", true, Sud, 'Q', Nord, 'K'},
      {"K3", "AQ2", "", true, Sud, '2', Nord, '3'},
      {"K3", "AQ2", "", true, Ouest, 'J', Est, 'J'},
      // North A K / South Q: the Q is a small card there; the opponents' cards slide up.
      {"AK", "Q", "", false, Sud, '2', Sud, 'Q'},
      {"AK", "Q", "", false, Ouest, 'Q', Ouest, 'J'},
      {"AK", "Q", "", false, Est, '3', Est, '2'},
      // A known card keeps the holding as entered.
      {"K3", "AQ2", "J", true, Nord, 'Q', Sud, 'Q'},
      {"K3", "AQ2", "J", true, Est, 'J', Ouest, 'J'},
      // The small cards set aside are the lowest: the kept ones are the highest entered.
      {"AKQ2", "6543", "", false, Sud, '6', Sud, '6'},
      {"AKQ2", "6543", "", false, Nord, 'A', Nord, 'A'},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(testing::Message() << c.nord << " / " << c.sud << " " << c.carte);
    const auto p = Prepare(c.nord, c.sud, c.ouest);
    ASSERT_EQ(p->issue, IssuePreparation::Prete);
    const CartesUtilisateur u(p->a);
    EXPECT_EQ(u.Tournee(), c.tournee);
    EXPECT_EQ(u.Joueur(c.joueur), c.joueurSaisi);
    EXPECT_EQ(LettreCarte(u.Carte(c.joueur, CodeLettre(c.carte)), Langue::Anglais), std::string(1, c.carteSaisie));
    EXPECT_EQ(u.Carte(c.joueur, PasDeCarte), PasDeCarte);
  }
}

// Over many layouts: each prepared hand maps into the cards the user put in the same
// hand, in the same order, and the opponents' cards onto the cards nobody holds.
TEST(CartesUtilisateur, EveryPreparedCardIsAnEnteredOne) {
  std::mt19937 hasard(15);
  int vues = 0;
  for (int essai = 0; essai < 400; ++essai) {
    std::array<int, 14> ou{}; // 0 nobody, 1 South, 3 North
    for (int c = 1; c <= 13; ++c) {
      const int r = int(hasard() % 5);
      ou[size_t(c)] = r == 0 ? Sud : r == 1 ? Nord : 0;
    }
    std::string nord, sud;
    uint32_t masqueNord = 0, masqueSud = 0;
    for (int c = 1; c <= 13; ++c) {
      if (ou[size_t(c)] == Nord) nord += LettreCarte(c, Langue::Anglais), masqueNord |= 1u << c;
      if (ou[size_t(c)] == Sud) sud += LettreCarte(c, Langue::Anglais), masqueSud |= 1u << c;
    }
    if (nord.size() > 6 || sud.size() > 6 || nord.empty() || sud.empty()) continue;
    SCOPED_TRACE(nord + " / " + sud);
    const auto p = Prepare(nord, sud);
    if (p->issue != IssuePreparation::Prete) continue;
    ++vues;
    const TTableCouleur& t = p->a.table;
    const CartesUtilisateur u(p->a);
    const uint32_t flanc = ToutesLesCartes & ~(masqueNord | masqueSud);
    for (int j : {Sud, Nord}) {
      const uint32_t saisie = u.Joueur(j) == Nord ? masqueNord : masqueSud;
      const uint32_t m = MainPreparee(t, j);
      EXPECT_EQ(u.Masque(j, m) & ~saisie, 0u) << TexteMasque(m);
      int precedente = 0;
      for (int c = 1; c <= 13; ++c) {
        if (!(m & (1u << c))) continue;
        EXPECT_GT(u.Carte(j, c), precedente);
        precedente = u.Carte(j, c);
      }
    }
    EXPECT_EQ(u.Masque(Ouest, FlancPrepare(t)), flanc) << TexteMasque(FlancPrepare(t));
  }
  EXPECT_GT(vues, 100);
}

} // namespace
} // namespace vortanel
