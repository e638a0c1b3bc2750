// The search of one world: its value against a plain double-dummy minimax, the
// candidate rules of each position in the trick, the keys of the first lead, and the
// tree the play-through reads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

#include "core/saisie.hpp"
#include "core/texte_cartes.hpp"
#include "engine/analyseur.hpp"
#include "engine/moteur.hpp"
#include "results/formats.hpp"
#include "results/monde.hpp"
#include "tests/donne.hpp"

namespace vortanel {
namespace {

// World browsing names the cards as entered.
std::unique_ptr<Analysee> AnalyseNormale(TDemande d) {
  d.display = "normal";
  return LanceAnalyse(d);
}

uint16_t Masque(const std::string& lettres) { return static_cast<uint16_t>(MasqueDe(lettres)); }

// A world's state from its four hands.
TEtatMonde EtatDe(const std::string& nord, const std::string& sud, const std::string& ouest, const std::string& est) {
  TEtatMonde e;
  e.Main[Nord] = Masque(nord);
  e.Main[Sud] = Masque(sud);
  e.Main[Ouest] = Masque(ouest);
  e.Main[Est] = Masque(est);
  e.NS0 = e.Main[Nord] | e.Main[Sud];
  e.EW0 = e.Main[Ouest] | e.Main[Est];
  e.Sud0 = e.Main[Sud];
  e.NbPlis = 4 * int(std::max(nord.size(), sud.size()));
  return e;
}

// The retained world whose full hands read "West - East", or -1.
int MondeDe(const Analyse& a, const std::string& texte) {
  const auto& m = a.table.MainsMondeRetenu;
  for (int w = 0; w < a.table.NbMondes; ++w)
    if (TexteMasque(uint16_t(m[Ouest][size_t(w)])) + " - " + TexteMasque(uint16_t(m[Est][size_t(w)])) == texte)
      return w;
  return -1;
}

// Every legal card at every ply, declarer maximising and the defenders minimising,
// with the entry rule of the analysis (a hand whose entries are spent leads only
// after winning the previous trick; no allowed lead ends the play).
class Minimax {
public:
  Minimax(const Analyse& a, int w) : nbLevees_(a.table.NbLevees) {
    for (int h = 1; h <= 4; ++h) main_[size_t(h)] = uint16_t(a.table.MainsMondeRetenu[size_t(h)][size_t(w)]);
    sud0_ = main_[Sud];
    nord0_ = main_[Nord];
    if (a.limite.RemonteesLimitees) {
      limite_[Sud] = a.limite.RemonteesSud;
      limite_[Nord] = a.limite.RemonteesNord;
    }
  }
  int Valeur() { return Pli(0, 0); }

private:
  int Pli(int faits, int levees) {
    if (faits == nbLevees_) return levees;
    int meilleur = -1;
    for (int h : {Sud, Nord}) {
      if (limite_[size_t(h)] < 6 && entrees_[size_t(h)] >= limite_[size_t(h)]) continue;
      for (int c = 1; c <= 13; ++c)
        if (main_[size_t(h)] & (1u << c)) meilleur = std::max(meilleur, Joue(h, c, 0, h, 14, faits, levees));
    }
    return meilleur < 0 ? levees : meilleur;
  }

  // Player h plays c (14: discard) at position k of the trick led by `meneur`.
  int Joue(int h, int c, int k, int meneur, int haute, int faits, int levees) {
    int gagnant = 0;
    if (c != 14) main_[size_t(h)] &= uint16_t(~(1u << c));
    if (c < haute) haute = c;
    int v;
    if (k == 3) {
      const bool ns = ((sud0_ | nord0_) & (1u << haute)) != 0;
      gagnant = (sud0_ & (1u << haute)) ? Sud : (nord0_ & (1u << haute)) ? Nord : 0;
      const auto avant = entrees_;
      ++entrees_[size_t(meneur)];
      if (gagnant) --entrees_[size_t(gagnant)];
      v = Pli(faits + 1, levees + (ns ? 1 : 0));
      entrees_ = avant;
    } else {
      const int x = Suivant[h];
      const bool declarant = x == Sud || x == Nord;
      int meilleur = declarant ? -1 : 99;
      auto garde = [&](int r) { meilleur = declarant ? std::max(meilleur, r) : std::min(meilleur, r); };
      if (!main_[size_t(x)]) garde(Joue(x, 14, k + 1, meneur, haute, faits, levees));
      for (int d = 1; d <= 13; ++d)
        if (main_[size_t(x)] & (1u << d)) garde(Joue(x, d, k + 1, meneur, haute, faits, levees));
      v = meilleur;
    }
    if (c != 14) main_[size_t(h)] |= uint16_t(1u << c);
    return v;
  }

  int nbLevees_;
  std::array<uint16_t, 5> main_{};
  uint16_t sud0_ = 0, nord0_ = 0;
  std::array<int, 5> limite_{14, 14, 14, 14, 14};
  std::array<int, 5> entrees_{};
};

// The same lists as the world's search, searched without bounds or cut-offs.
int MinimaxCandidats(TEtatMonde& e) {
  if (e.Pli >= e.NbPlis) return e.Levees[size_t(e.Pli / 4)];
  const TCandidatsMonde l = CandidatsMonde(e);
  if (l.carte[1] == FinDeListe) return e.Levees[size_t(e.Pli / 4)];
  const bool flanc = (e.Pli + 1) % 2 == 0;
  int v = flanc ? 99 : -1;
  for (int i = 1; l.carte[size_t(i)] != FinDeListe; ++i) {
    e.Joue(l.carte[size_t(i)], l.joueur[size_t(i)]);
    const int r = MinimaxCandidats(e);
    e.Retire();
    v = flanc ? std::min(v, r) : std::max(v, r);
  }
  return v;
}

// Random small layouts, with and without an entry limit. The world's value is the
// minimax over its candidate lists (the bounds and cut-offs lose nothing), and the
// candidate rules, which drop cards, agree with a search of every legal card in
// nearly every world; no listed strategy makes more than the world's value.
TEST(Monde, ValeurEgaleLeMinimax) {
  std::mt19937 hasard(20260917);
  int mondes = 0, exacts = 0;
  for (int essai = 0; essai < 60; ++essai) {
    // North, South and the opponents from a shuffled suit; South discarded the rest.
    const int nN = 2 + int(hasard() % 3), nS = 1 + int(hasard() % 3), nO = 2 + int(hasard() % 5);
    const TDonneAleatoire donne = DonneAleatoire(hasard, nN, nS, nO);
    const uint32_t flanc = donne.flanc;
    TDemande d = DemandeDe(donne);
    if (essai % 3 == 1) d.entriesSouth = 0;
    if (essai % 3 == 2) d.entriesNorth = 0;
    SCOPED_TRACE("North " + d.north + " South " + d.south + " opponents " + TexteMasque(flanc) + " entries S " +
                 std::to_string(d.entriesSouth) + " N " + std::to_string(d.entriesNorth));
    auto r = AnalyseNormale(d);
    if (r->issue != IssueAnalyse::Analysee) continue;
    const Analyse& a = r->a;
    for (int w = 0; w < a.table.NbMondes; ++w) {
      SCOPED_TRACE("world " + TexteMonde(a, w));
      ArbreMonde arbre;
      arbre.Construit(a, w);
      TEtatMonde e = TEtatMonde::Depart(a, w);
      EXPECT_EQ(arbre.Valeur(), MinimaxCandidats(e));
      if (arbre.Valeur() == Minimax(a, w).Valeur()) ++exacts;
      int meilleure = 0;
      for (int s = 1; s <= a.table.NbStrategies; ++s)
        meilleure = std::max(meilleure, a.table.LeveesStrategies.Levees[size_t(w)][size_t(s)]);
      EXPECT_LE(meilleure, arbre.Valeur());
      EXPECT_TRUE(ValeurAtteinte(a, w, meilleure));
      EXPECT_FALSE(ValeurAtteinte(a, w, meilleure + 1));
      ++mondes;
    }
  }
  EXPECT_GT(mondes, 200);
  EXPECT_GT(exacts, mondes * 9 / 10);
  std::printf("world values equal to the full minimax: %d of %d\n", exacts, mondes);
}

// The first lead with South A Q 10 8 6 and North K J: all seven cards, keys 401 to 409,
// tried from the 6 up to the ace.
TEST(Monde, PremiereEntameEtSesCles) {
  const TEtatMonde e = EtatDe("KJ", "AQT86", "975", "432");
  const TCandidatsMonde l = CandidatsMonde(e);
  ASSERT_EQ(l.reelles, 7);
  std::string ordre;
  for (int i = 1; i <= 7; ++i) ordre += LettreCarte(l.carte[size_t(i)], Langue::Anglais);
  EXPECT_EQ(ordre, "68TJQKA");
  EXPECT_EQ(l.carte[8], FinDeListe);
  std::vector<int> cles(l.cle.begin() + 1, l.cle.begin() + 8);
  std::sort(cles.begin(), cles.end());
  EXPECT_EQ(cles, (std::vector<int>{401, 402, 403, 404, 405, 407, 409}));
}

// The candidates at each position of a trick, from a world reached by playing cards.
TEST(Monde, CandidatsDuPli) {
  struct Cas {
    const char *nord, *sud, *monde;          // monde: "West - East"
    std::vector<std::pair<char, int>> joues; // card letter and player
    std::string attendus;                    // the list, "-" for the discard
  };
  const Cas cas[] = {
      // Second hand K 5 under the queen, the leader keeping cards: the five goes.
      {"A43", "QJ2", "K5 - T9876", {{'Q', Sud}}, "K"},
      // Second hand with nothing above the card led: his lowest.
      {"A43", "QJ2", "76 - KT985", {{'Q', Sud}}, "6"},
      // Fourth hand: partner winning, his lowest card.
      {"AJ3", "Q42", "K7 - T9865", {{'2', Sud}, {'K', Ouest}, {'3', Nord}}, "5"},
      // Fourth hand: the cheapest card that beats declarer's.
      {"AJ3", "Q42", "76 - KT985", {{'2', Sud}, {'6', Ouest}, {'J', Nord}}, "K"},
      // Fourth hand: nothing beats declarer's card, his lowest.
      {"AJ3", "Q42", "K7 - T9865", {{'Q', Sud}, {'7', Ouest}, {'A', Nord}}, "5"},
      // A void defender only discards; a defender who holds a card never does.
      {"AJ3", "Q42", " - KT98765", {{'2', Sud}}, "-"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.nord) + " / " + c.sud + " in " + c.monde);
    const std::string monde = c.monde;
    TEtatMonde e = EtatDe(c.nord, c.sud, monde.substr(0, monde.find(" - ")), monde.substr(monde.find(" - ") + 3));
    ASSERT_EQ(e.EW0 | e.NS0, ToutesLesCartes);
    for (const auto& [lettre, joueur] : c.joues) {
      const int carte = PlusHaute(Masque(std::string(1, lettre)));
      ASSERT_TRUE(e.Main[size_t(joueur)] & (1u << carte)) << lettre;
      e.Joue(carte, joueur);
    }
    const TCandidatsMonde l = CandidatsMonde(e);
    std::string liste;
    for (int i = 1; l.carte[size_t(i)] != FinDeListe; ++i) liste += LettreCarte(l.carte[size_t(i)], Langue::Anglais);
    EXPECT_EQ(liste, c.attendus);
  }
}

// In a world where East is void, his only choice at every ply of the tree is the
// discard, and West, who holds cards, is never offered it.
TEST(Monde, DefenseurVide) {
  auto r = AnalyseNormale(Demande("AJ3", "Q42"));
  const Analyse& a = r->a;
  int w = 0;
  while (w < a.table.NbMondes && a.table.MainsMondeRetenu[Est][size_t(w)] != 0) ++w;
  ASSERT_LT(w, a.table.NbMondes);
  ArbreMonde arbre;
  arbre.Construit(a, w);
  int plisEst = 0;
  for (const noeudM& n : arbre.Noeuds()) {
    if (n.Pli == 0 || n.Pli % 2 == 1) continue;
    if (n.Joueur == Est) {
      ++plisEst;
      EXPECT_EQ(n.Carte, PasDeCarte);
      EXPECT_EQ(n.FrereSuivant, nullptr);
    } else {
      EXPECT_NE(n.Carte, PasDeCarte);
    }
  }
  EXPECT_GT(plisEst, 0);
}

// The tree's invariants: each node's value is declarer's count in its leaves, the
// root's first child is declarer's best card, and success markers follow the value.
TEST(Monde, ArbreEtMarqueurs) {
  auto r = AnalyseNormale(Demande("AQ", "32"));
  const Analyse& a = r->a;
  for (int w = 0; w < a.table.NbMondes; ++w) {
    SCOPED_TRACE(TexteMonde(a, w));
    ArbreMonde arbre;
    arbre.Construit(a, w);
    const noeudM* racine = arbre.Racine();
    ASSERT_NE(racine, nullptr);
    ASSERT_NE(racine->PremierFils, nullptr);
    EXPECT_EQ(racine->PremierFils->Valeur, arbre.Valeur());
    EXPECT_EQ(arbre.Monde(), w);
    for (const noeudM& n : arbre.Noeuds()) EXPECT_EQ(n.Succes, n.Valeur == arbre.Valeur() ? 1.0 : 0.0);
    // Following the first child to the end gives the value.
    const noeudM* n = racine;
    while (n->PremierFils) n = n->PremierFils;
    EXPECT_EQ(n->Pli, 4 * a.table.NbLevees);
    EXPECT_EQ(n->LeveesNS, arbre.Valeur());
  }
}

// At declarer's choices the first child is the first card generated (in the order of
// the candidate list) that reaches the node's value, so of two equal cards the first.
TEST(Monde, EgaliteGardeLePremier) {
  const std::pair<const char*, const char*> positions[] = {{"A2", "K3"}, {"AQ4", "K3"}, {"KJ3", "Q2"}};
  for (const auto& [nord, sud] : positions) {
    SCOPED_TRACE(std::string(nord) + " / " + sud);
    auto r = AnalyseNormale(Demande(nord, sud));
    ASSERT_EQ(r->issue, IssueAnalyse::Analysee);
    int egalites = 0;
    for (int w = 0; w < r->a.table.NbMondes; ++w) {
      ArbreMonde arbre;
      arbre.Construit(r->a, w);
      for (const noeudM& n : arbre.Noeuds()) {
        if (n.Pli % 2 == 1 || !n.PremierFils || n.PremierFils->Pli > 4 * r->a.table.NbLevees - 4) continue;
        const noeudM* premier = nullptr;
        int memes = 0;
        for (const noeudM& f : arbre.Noeuds()) {
          if (f.Pere != &n || f.Valeur != n.Valeur) continue;
          if (!premier) premier = &f;
          ++memes;
        }
        EXPECT_EQ(n.PremierFils, premier);
        if (memes > 1) ++egalites;
      }
    }
    EXPECT_GT(egalites, 0);
  }
}

// Entry limits hold in the world's own search. North A 5 4 3 2 without an entry, South
// K Q, East J 10 9 8 7 6: South cashes K and Q, then North cannot lead; V is 2 as for
// the dominant strategies, where leading from North at will would give 3.
TEST(Monde, RemonteesLimitees) {
  TDemande d = Demande("A5432", "KQ");
  auto libre = AnalyseNormale(d);
  d.entriesNorth = 0;
  auto limite = AnalyseNormale(d);
  ASSERT_EQ(limite->issue, IssueAnalyse::Analysee);
  const int w = MondeDe(limite->a, " - JT9876");
  ASSERT_GE(w, 0);
  ArbreMonde avec, sans;
  avec.Construit(limite->a, w);
  sans.Construit(libre->a, MondeDe(libre->a, " - JT9876"));
  EXPECT_EQ(sans.Valeur(), 3);
  EXPECT_EQ(avec.Valeur(), 2);
  EXPECT_EQ(avec.Valeur(), Minimax(limite->a, w).Valeur());
  EXPECT_TRUE(ValeurAtteinte(limite->a, w, avec.Valeur()));
  // No lead from North unless North won the trick before.
  for (const noeudM* n = avec.Racine()->PremierFils; n; n = n->PremierFils) {
    if (n->Pli % 4 != 1 || n->Joueur != Nord) continue;
    const noeudM* dernier = n->Pere;
    EXPECT_EQ(dernier->Pli % 4, 0);
  }
}

// The search and world browsing keep one account of a line: random lines of every
// world, played in both, give the same declarer tricks after each trick and the same
// hands allowed to lead, with and without entry limits; taking the line back restores
// both.
TEST(Monde, MemeLigneQueLaRecherche) {
  struct Cas {
    const char *nord, *sud;
    int remonteesSud, remonteesNord;
  };
  const Cas cas[] = {
      {"A5432", "KQ", -1, 0}, {"AQ2", "K43", 0, -1},   {"KJ5", "A432", 1, -1},
      {"AJ42", "KT3", -1, 1}, {"AK42", "QJ3", -1, -1},
  };
  std::mt19937 hasard(20261213);
  int plis = 0;
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::string(c.nord) + " / " + c.sud);
    TDemande d = Demande(c.nord, c.sud);
    d.entriesSouth = c.remonteesSud;
    d.entriesNorth = c.remonteesNord;
    auto r = AnalyseNormale(d);
    ASSERT_EQ(r->issue, IssueAnalyse::Analysee);
    Analyse& a = r->a;
    for (int w = 0; w < a.table.NbMondes; ++w) {
      SCOPED_TRACE(TexteMonde(a, w));
      for (int essai = 0; essai < 4; ++essai) {
        Moteur m{a};
        InitialiseRecherche(m);
        const TEtatMonde depart = TEtatMonde::Depart(a, w);
        TEtatMonde e = depart;
        while (e.Pli < e.NbPlis) {
          if (e.Pli % 4 == 0) {
            EXPECT_EQ(PeutEntamer(m, Sud), e.PeutEntamer(Sud));
            EXPECT_EQ(PeutEntamer(m, Nord), e.PeutEntamer(Nord));
          }
          const TCandidatsMonde l = CandidatsMonde(e);
          int n = 0;
          while (l.carte[size_t(n + 1)] != FinDeListe) ++n;
          if (n == 0) break;
          const int i = 1 + int(hasard() % unsigned(n));
          e.Joue(l.carte[size_t(i)], l.joueur[size_t(i)]);
          ++m.PliCourant;
          m.NumeroPli = (m.PliCourant - 1) / 4 + 1;
          JoueCarte(m, l.carte[size_t(i)], l.joueur[size_t(i)]);
          if (e.Pli % 4 == 0) {
            EXPECT_EQ(FinDePli(m), e.Levees[size_t(e.Pli / 4)]);
            ++plis;
          }
        }
        for (; e.Pli > 0; e.Retire()) {
          RetireCarte(m, m.CarteJouee[size_t(m.PliCourant)], m.JoueurDuPli[size_t(m.PliCourant)]);
          --m.PliCourant;
          m.NumeroPli = m.PliCourant > 0 ? (m.PliCourant - 1) / 4 + 1 : 0;
        }
        EXPECT_EQ(e.Main, depart.Main);
        EXPECT_EQ(e.Defausses, depart.Defausses);
        EXPECT_EQ(m.MainsNS, m.MainsNSDepart);
        EXPECT_EQ(m.RestantFlanc, m.RestantFlancDepart);
        EXPECT_EQ(m.Defausses, e.Defausses);
      }
    }
  }
  EXPECT_GT(plis, 500);
}

TEST(Monde, MondeSuivantBoucle) {
  auto r = AnalyseNormale(Demande("AQ", "32"));
  const int n = r->a.table.NbMondes;
  ASSERT_GT(n, 2);
  int w = -1;
  for (int k = 0; k < n; ++k) w = MondeSuivant(r->a, w);
  EXPECT_EQ(w, n - 1);
  EXPECT_EQ(MondeSuivant(r->a, w), 0);
}

} // namespace
} // namespace vortanel
