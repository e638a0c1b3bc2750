#include "engine/candidats.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "core/preparation.hpp"
#include "core/saisie.hpp"
#include "core/texte_cartes.hpp"
#include "engine/analyseur.hpp"
#include "tests/donne.hpp"
#include "worlds/masques.hpp"
#include "worlds/mondes.hpp"

namespace vortanel {
namespace {

int CodeCarte(char ch) {
  switch (ch) {
  case 'A': return 1;
  case 'K': return 2;
  case 'Q': return 3;
  case 'J': return 4;
  case 'T': return 5;
  case '-': return PasDeCarte;
  default: return 15 - (ch - '0');
  }
}

int CodeJoueur(char ch) { return ch == 'S' ? Sud : ch == 'W' ? Ouest : ch == 'N' ? Nord : Est; }

// A prepared position, a line played in it, and the list of the next ply.
struct Partie {
  Analyse a;
  Moteur m{a};
  noeud n;
  IssuePreparation issue = IssuePreparation::SansSolution;

  explicit Partie(const TDemande& d, const TReferences* tables = nullptr) {
    if (tables) a.references = tables;
    TTapis tapis;
    Dispose(d, tapis, a);
    issue = PreparationPosition(a, tapis);
    if (issue != IssuePreparation::Prete) return;
    FaitLesMondes(a);
    FaitLesMasques(a);
    InitialiseRecherche(m);
  }

  void Compte() {
    ++m.PliCourant;
    m.NumeroPli = (m.PliCourant - 1) / 4 + 1;
  }

  // "4S JW AN -E": a card (or "-", a discard) and its player for each ply.
  void Joue(const std::string& plis) {
    std::istringstream in(plis);
    for (std::string pli; in >> pli;) {
      Compte();
      JoueCarte(m, CodeCarte(pli[0]), CodeJoueur(pli[1]));
      if (m.PliCourant % 4 == 0) FinDePli(m);
    }
  }

  // "4S KN -": the cards and their players, "-" for the discard; "" when no entry.
  std::string Texte() const {
    std::string s;
    for (int i = 1; n.CandidatCarte[size_t(i)] != FinDeListe; ++i) {
      const int c = n.CandidatCarte[size_t(i)];
      if (!s.empty()) s += ' ';
      s += c == PasDeCarte ? std::string("-")
                           : LettreCarte(c, Langue::Anglais) + "SWNE"[n.CandidatJoueur[size_t(i)] - 1];
    }
    return s;
  }

  std::string Candidats(const std::string& plis) {
    Joue(plis);
    Compte();
    ChercheCandidats(m, n);
    return Texte();
  }
};

struct Cas {
  const char* quoi;
  TDemande donne;
  const char* plis;
  const char* attendu;
};

// With `tables`, the position must be one the reference table knows.
void Verifie(const Cas& c, const TReferences* tables = nullptr) {
  SCOPED_TRACE(c.quoi);
  Partie partie(c.donne, tables);
  ASSERT_EQ(partie.issue, IssuePreparation::Prete);
  if (tables) {
    ASSERT_EQ(partie.a.table.IndexRessource, 1);
  }
  EXPECT_EQ(partie.Candidats(c.plis), c.attendu);
}

// The layouts below are canonical already: the preparation keeps their cards.

TEST(ChercheCandidats, Entame) {
  TDemande uneRemonteeSud = Demande("KQJ98", "7652"); // prepared: KQJ9 / 5432 against AT76
  uneRemonteeSud.entriesSouth = 1;
  TDemande nordSansRemontee = Demande("AKQ", "");
  nordSansRemontee.entriesNorth = 0;
  TDemande nordSansRemontee2 = Demande("AKQ2", "5");
  nordSansRemontee2.entriesNorth = 0;
  TDemande uneCarteFlanc = Demande("AK5", "Q32"); // against J T 4
  uneCarteFlanc.discardsNorth = "9876";
  const Cas cas[] = {
      {"every North card above South's: South leads, 4 3 2 tried once", Demande("AKQ", "432"), "", "4S"},
      {"a singleton in South leads first", Demande("KQ32", "5"), "", "5S"},
      {"one opponent card left: the top card", uneCarteFlanc, "2S 4W AN TE", "KN"},
      {"both hands lead; the sure winners first", Demande("AJ9", "K32"), "", "KS AN 3S 9N JN"},
      {"unlimited entries: the weaker hand leads", Demande("KQJ98", "7652"), "", "5S"},
      {"South has one entry: North may lead first and save it", uneRemonteeSud, "", "KN 9N 5S"},
      {"North has no entry and South is void: no lead", nordSansRemontee, "", ""},
      {"North lost the trick with no entry left, South is void: no lead", nordSansRemontee2, "5S JW 2N TE", ""},
      {"North won the trick and leads on with no entry left", nordSansRemontee2, "5S JW AN TE", "KN 2N"},
      {"South void: North leads", Demande("AK2", ""), "AN 4E -S QW", "KN 2N"},
      {"South void after a defender showed out: the top card only", Demande("AK2", ""), "AN -E -S QW", "KN"},
  };
  for (const Cas& c : cas) Verifie(c);
}

TEST(ChercheCandidats, Flanc) {
  TDemande ouestLong = Demande("AKQ", "432");
  ouestLong.longOpp = "west";
  TDemande ouestPair = Demande("AKQ", "432");
  ouestPair.westParity = "even";
  TDemande ouestLongTroisCartes = Demande("AK5", "Q32"); // against J T 4: West holds two or three
  ouestLongTroisCartes.discardsNorth = "9876";
  ouestLongTroisCartes.longOpp = "west";
  const Cas cas[] = {
      {"second hand: one card of a run, and the discard", Demande("AKQ", "432"), "4S", "JW -"},
      {"second hand: the lowest first", Demande("AQT", "432"), "4S", "9W JW KW -"},
      {"fourth hand: the cheapest winner first", Demande("AQT", "432"), "4S 9W TN", "JE KE 8E -"},
      {"a defender who has shown out only discards", Demande("AKQ", "432"), "4S 5W AN -E 3S 6W KN", "-"},
      {"partner shown out: every card, no discard", Demande("AKQ", "432"), "4S 5W AN -E 3S", "6W 7W 8W 9W TW JW"},
      {"partner shown out, fourth hand: the cheapest card that wins", Demande("AQT", "432"), "4S -W TN", "JE"},
      {"a long West may not show out at once", ouestLong, "4S", "JW"},
      {"West even may show out before any card", ouestPair, "4S", "JW -"},
      {"West even may not show out after one card", ouestPair, "4S 5W AN 6E 3S", "JW"},
      {"no card left and too short to show out: no entry", ouestLongTroisCartes, "2S 4W AN TE KN JE 3S", ""},
  };
  for (const Cas& c : cas) Verifie(c);
}

TEST(ChercheCandidats, TroisiemeMain) {
  const Cas cas[] = {
      {"the lead already wins: low, even holding the Ace", Demande("A54", "KQ2"), "QS 3W", "4N"},
      {"nothing beats the winning card: the lowest", Demande("KJ5", "432"), "4S AW", "5N"},
      {"the card just above the lead is not tried", Demande("AT4", "932"), "9S 5W", "AN 4N"},
      {"cards between the lowest and the winning card are not tried", Demande("AQ94", "32"), "3S JW", "4N QN AN"},
      {"a void hand discards", Demande("AK2", ""), "AN 4E", "-"},
  };
  for (const Cas& c : cas) Verifie(c);
}

// Keys worked from the position by hand, one row of the ordering table each.
TEST(CleDeTri, ChaqueLigneDeLaTable) {
  TDemande roiOuest = Demande("AQT", "432");
  roiOuest.west = "K";
  TDemande valetEst = Demande("AQT", "432");
  valetEst.east = "J";
  TDemande neufEst = Demande("AK2", ""); // a known card is tried besides its equivalents
  neufEst.east = "9";
  struct CasCle {
    const char* quoi;
    TDemande donne;
    const char* plis;
    const char* carte; // the card and its player, as in the lists
    int cle;
  };
  const CasCle cas[] = {
      {"lead: a sure winner with another behind it", Demande("AJ9", "K32"), "", "KS", 2 + 600},
      {"lead: the other hand's two top cards beat the opponents' two", Demande("AJ9", "K32"), "", "3S", 12 + 500},
      {"lead: otherwise", Demande("AJ9", "K32"), "", "9N", 500},
      {"lead, other hand void: holding the top card", Demande("AK2", ""), "", "2N", 600},
      {"lead, other hand void: the lowest card", Demande("KQ2", ""), "", "2N", 400},
      {"lead, other hand void: otherwise", Demande("KQ2", ""), "", "KN", 2 + 500},
      {"second hand: leader void, third hand one card", Demande("AQ", "32"), "3S KW AN 4E 2S", "JW", 500 - 4},
      {"second hand, third hand void: the next card up", Demande("AK2", ""), "2N", "3E", 800},
      {"second hand, third hand void: a card of the list in between", neufEst, "2N", "QE", 3},
      {"second hand: the honour just above the lead", Demande("AQT", "432"), "TN", "JE", 600},
      {"second hand: otherwise", Demande("AQT", "432"), "TN", "KE", 2 + 500},
      {"second hand, partner out, third hand one card: beats both", Demande("AQ4", "32"), "3S -W AN KE 4N", "5E",
       10 + 600},
      {"second hand, partner out, third hand one card: otherwise", Demande("AQ4", "32"), "3S -W QN KE AN", "JE", 4},
      {"second hand, partner out, third hand two cards", Demande("AQT", "432"), "4S -W TN JE QN", "KE", 600},
      {"third hand: the fourth hand cannot hold the winning card", roiOuest, "4S KW", "AN", 1 + 1000},
      {"third hand: a card below it", roiOuest, "4S KW", "TN", 5 + 500},
      {"third hand: otherwise", Demande("AQT", "432"), "4S JW", "AN", 1 + 500},
      {"fourth hand: the defenders win the trick", Demande("AQT", "432"), "4S JW TN", "KE", 2 + 100},
      {"fourth hand: beats declarer's card", Demande("AQT", "432"), "4S 9W TN", "KE", 2 + 600},
      {"fourth hand: below declarer's card", Demande("AQT", "432"), "4S 9W TN", "8E", 7 + 100},
      {"fourth hand: a card the partner cannot hold", valetEst, "4S 9W TN", "JE", 4 + 600 + 500},
  };
  for (const CasCle& c : cas) {
    SCOPED_TRACE(c.quoi);
    Partie partie(c.donne);
    ASSERT_EQ(partie.issue, IssuePreparation::Prete);
    partie.Candidats(c.plis);
    partie.n.CandidatCarte[1] = CodeCarte(c.carte[0]);
    partie.n.CandidatJoueur[1] = CodeJoueur(c.carte[1]);
    EXPECT_EQ(CleDeTri(partie.m, partie.n, 1), c.cle);
  }
}

TEST(ChercheCandidats, EgaliteDeClesSansOrdreGarde) {
  Analyse a;
  Moteur m{a};
  noeud n;
  n.CandidatCarte.fill(FinDeListe);
  const int cartes[] = {2, 3, 4, PasDeCarte}; // x, y, z, then the discard
  const int cles[] = {5, 5, 6};
  for (int i = 0; i < 4; ++i) {
    n.CandidatCarte[size_t(i + 1)] = cartes[i];
    n.CandidatJoueur[size_t(i + 1)] = Ouest;
  }
  for (int i = 0; i < 3; ++i) m.CleCandidat[size_t(i + 1)] = cles[i];
  TrieCandidats(m, n);
  EXPECT_EQ(n.CandidatCarte[1], 4);
  EXPECT_EQ(n.CandidatCarte[2], 3);
  EXPECT_EQ(n.CandidatCarte[3], 2);
  EXPECT_EQ(n.CandidatCarte[4], PasDeCarte);
  EXPECT_EQ(n.CandidatCarte[5], FinDeListe);
}

// Random lines through random small layouts, each ply played from its own list: every
// list is well formed and only the entry limits or the constraints leave a player none.
TEST(ChercheCandidats, ListesBienFormeesSurDesLignesAuHasard) {
  std::mt19937 hasard(7);
  int positions = 0;
  for (int essai = 0; essai < 300; ++essai) {
    const int nord = 1 + int(hasard() % 5), sud = int(hasard() % 5);
    TDemande d = DemandeDe(DonneAleatoire(hasard, nord, sud, 13 - nord - sud));
    const int variante = int(hasard() % 4);
    if (variante == 1 && sud > 1) d.entriesSouth = int(hasard() % unsigned(sud));
    if (variante == 2) d.westParity = "odd";
    if (variante == 3) d.longOpp = "east";
    const bool limites = d.entriesSouth >= 0;
    Partie partie(d);
    if (partie.issue != IssuePreparation::Prete) continue;
    ++positions;
    Moteur& m = partie.m;
    for (int pli = 1; pli <= partie.a.table.NbPlis; ++pli) {
      SCOPED_TRACE(d.north + "/" + d.south + " ply " + std::to_string(pli));
      partie.Compte();
      ChercheCandidats(m, partie.n);
      const noeud& n = partie.n;
      int k = 0;
      std::set<int> vues;
      while (k < 13 && n.CandidatCarte[size_t(k + 1)] >= 1 && n.CandidatCarte[size_t(k + 1)] <= 13) {
        ++k;
        const int c = n.CandidatCarte[size_t(k)], j = n.CandidatJoueur[size_t(k)];
        const uint32_t b = 1u << c;
        EXPECT_TRUE(vues.insert(c).second) << partie.Texte();
        const uint32_t tenues = j == Sud    ? m.MainSud
                                : j == Nord ? m.MainNord
                                            : m.RestantFlanc & (j == Ouest ? m.PossiblesOuest : m.PossiblesEst);
        EXPECT_TRUE(tenues & b) << partie.Texte();
        if (k > 1) {
          EXPECT_GE(m.CleCandidat[size_t(k - 1)], m.CleCandidat[size_t(k)]);
        }
      }
      int fin = k + 1;
      if (n.CandidatCarte[size_t(fin)] == PasDeCarte) ++fin;
      ASSERT_LE(fin, 13);
      ASSERT_EQ(n.CandidatCarte[size_t(fin)], FinDeListe) << partie.Texte();
      const bool declarant = pli % 2 == 1;
      if (!declarant && m.Defausses[Suivant[m.JoueurDuPli[pli - 1]]] > 0) {
        EXPECT_EQ(m.MasqueCandidats[pli], -1);
        EXPECT_EQ(partie.Texte(), "-");
      }
      if (fin == 1) {
        // No entry: a lead barred by the entries, or a defender barred by the constraints.
        EXPECT_TRUE(declarant ? pli % 4 == 1 && limites : partie.a.limite.Contraintes);
        break;
      }
      const int choix = 1 + int(hasard() % unsigned(fin - 1));
      JoueCarte(m, n.CandidatCarte[size_t(choix)], n.CandidatJoueur[size_t(choix)]);
      if (pli % 4 == 0) FinDePli(m);
    }
  }
  EXPECT_GT(positions, 150);
}

// Best chance over the strategies of the whole analysis to make at least k tricks.
double MeilleureChance(const TDemande& d, int k) {
  Analyse a;
  TTapis tapis;
  Dispose(d, tapis, a);
  if (AnalyseCommande(a, tapis) != IssueAnalyse::Analysee) return -1.0;
  const TTableCouleur& t = a.table;
  const int g = k - t.LeveesEnPlus;
  if (g <= 0) return 1.0;
  if (g > t.MaxLevees) return 0.0;
  double meilleure = 0.0;
  for (int s = 1; s <= t.NbStrategies; ++s)
    meilleure = std::max(meilleure, t.Probas.ProbaAuMoins[size_t(g)][size_t(s)]);
  return meilleure;
}

// With an entry limit on the weaker hand, leading it at once can waste the entry it
// needs later: the line that leads from the strong hand first must be searched too.
TEST(ChercheCandidats, RemonteeLimiteeLaMainFaibleNEstPasForceeDEntamer) {
  struct CasChance {
    const char *nord, *sud;
    int levees;
    double chance; // worked with an exhaustive search of the same model
  };
  const CasChance cas[] = {
      {"KQJ98", "7652", 4, 0.9522}, // fails only when East holds A T 4 3
      {"AKJT", "875", 4, 0.2826},
  };
  for (const CasChance& c : cas) {
    SCOPED_TRACE(std::string(c.nord) + " / " + c.sud);
    TDemande d = Demande(c.nord, c.sud);
    d.entriesSouth = 1;
    EXPECT_NEAR(MeilleureChance(d, c.levees), c.chance, 1e-4);
  }
}

// With an entry limit it matters which hand wins a trick and where the lead stays: the
// rules that pick one card for it are set aside there, and kept without a limit.
TEST(ChercheCandidats, RemonteesLimiteesSurLaMainLongue) {
  auto donne = [](const char* nord, const char* sud, const char* reste, int sudR, int nordR) {
    TDemande d = Demande(nord, sud);
    d.discardsSouth = reste;
    d.entriesSouth = sudR;
    d.entriesNorth = nordR;
    return d;
  };
  // Prepared turned: North K 5 without an entry, South Q, against 9 2.
  const TDemande kq = donne("Q", "K5", "AJT87643", 0, -1), kqLibre = donne("Q", "K5", "AJT87643", -1, -1);
  // North K 8 7 3 with one entry, South Q T 4, against A J 2.
  const TDemande k8 = donne("K873", "QT4", "965", -1, 1), k8Libre = donne("K873", "QT4", "965", -1, -1);
  // Prepared turned: North T 6 4 with one entry, South 9 8, against the K.
  const TDemande t6 = donne("98", "T64", "AQJ7532", 1, -1);
  // North 9 8 5 4 without an entry, South Q 7 3, against K T 6 2.
  const TDemande n9 = donne("9854", "Q73", "AJ", -1, 0), n9Libre = donne("9854", "Q73", "AJ", -1, -1);
  const Cas cas[] = {
      // Third hand, the lead above every card out: North overtakes to lead the 5.
      {"third hand may overtake a sure winner", kq, "QS 2W", "KN 5N"},
      {"without a limit it plays low", kqLibre, "QS 2W", "5N"},
      // Third hand covers its partner's winning Q with the K to keep the lead.
      {"third hand may cover with the card just above", k8, "QS 2W", "KN 3N"},
      // (Without a limit the 3 is set aside as a sure trick.)
      {"without a limit it does not", k8Libre, "QS 2W", "7N"},
      // One card out: the T from North would spend its only entry. Without a limit
      // only the top card is led (the Entame cases).
      {"one opponent card left: the top card is not forced", t6, "", "TN 9S 6N"},
      // East holds every card left: letting North's 4 win may strand North's others.
      {"fourth hand may let declarer's card win", n9, "3S -W 4N", "6E 2E"},
      {"without a limit it wins as cheaply as it can", n9Libre, "3S -W 4N", "6E"},
  };
  for (const Cas& c : cas) Verifie(c);
}

// The constraints refuse the cards that would break them; the lists were worked by hand.
TEST(AccepteCandidat, Contraintes) {
  TDemande ouestFort = Demande("AQ", "32"); // West holds at least 3 of the 4 points: K J
  ouestFort.strongOpp = "west";
  TDemande ouestFort2 = Demande("QT9", "432"); // West holds at least 5 of the 8 points: A K J
  ouestFort2.strongOpp = "west";
  TDemande ouestDeuxPlaces = Demande("AQT", "432");
  ouestDeuxPlaces.westOther = 11;
  TDemande ouestPair = Demande("AK5", "Q32"); // against J T 4: East odd
  ouestPair.discardsNorth = "9876";
  ouestPair.westParity = "even";
  const Cas cas[] = {
      {"East, having shown the Jack, may not hold the King too", ouestFort2, "2S AW 9N JE 3S 5W TN", "8E -"},
      // The King, in no world of East's, is tried first.
      {"a strong West may not show out before holding his points", ouestFort, "3S", "KW JW"},
      {"West's two vacant places are used up", ouestDeuxPlaces, "4S 5W AN 6E 3S 7W QN 8E 2S", "-"},
      {"the defenders' last card would leave West odd", ouestPair, "2S 4W AN TE KN", "-"},
  };
  for (const Cas& c : cas) Verifie(c);
}

// South void and no entry to North: nobody may lead, so the root is a finished
// position that makes nothing, and no card is tried.
TEST(ChercheCandidats, AucuneEntameALaRacine) {
  TDemande d = Demande("AKQ", "");
  d.entriesNorth = 0;
  Analyse a;
  TTapis tapis;
  Dispose(d, tapis, a);
  ASSERT_EQ(AnalyseCommande(a, tapis), IssueAnalyse::Analysee);
  const TTableCouleur& t = a.table;
  ASSERT_NE(a.RacineStrategies, nullptr);
  EXPECT_EQ(a.RacineStrategies->PremierFils, nullptr);
  EXPECT_EQ(a.NbNoeuds, 0);
  ASSERT_GE(t.NbStrategies, 1);
  for (int s = 1; s <= t.NbStrategies; ++s) EXPECT_DOUBLE_EQ(t.Probas.Esperance[size_t(s)] + t.LeveesEnPlus, 0.0);
}

// South void: every split is enumerated (the half enumeration merges away
// classes when the low cards are equivalent), so either defender may play the 3.
TEST(AccepteCandidat, SudVideSansDemiEnumeration) {
  TDemande ouestConnu = Demande("AK2", "");
  ouestConnu.west = "Q";
  struct CasDemi {
    const char* quoi;
    TDemande donne;
    int joueur;
  };
  const CasDemi cas[] = {
      {"South void: West may play the 3", Demande("AK2", ""), Ouest},
      {"South void: East may", Demande("AK2", ""), Est},
      {"West's Queen known: West may", ouestConnu, Ouest},
  };
  for (const CasDemi& c : cas) {
    SCOPED_TRACE(c.quoi);
    Partie partie(c.donne);
    ASSERT_EQ(partie.issue, IssuePreparation::Prete);
    partie.Joue("AN");
    partie.Compte();
    EXPECT_TRUE(AccepteCandidat(partie.m, partie.n, 0, 12, c.joueur));
  }
}

// A table of our own for North A Q 10 / South 4 3 2. Each row: first leads, the
// third-hand key and cards of trick 1, the second-lead key and cards.
class TableDeReference : public ::testing::Test {
protected:
  static uint32_t B(std::initializer_list<int> codes) {
    uint32_t m = 0;
    for (int c : codes) m |= 1u << c;
    return m;
  }
  static std::string Blob() {
    const uint32_t nord = B({1, 3, 5}), sud = B({11, 12, 13});
    const uint32_t lignes[2][5] = {
        // lead the 10 only; after 4S KW take the Ace; after 4S KW AN 5E lead the Queen
        // (the Ace, played, is dropped).
        {B({5}), B({11, 2}), B({1}), B({11, 2, 1, 10}), B({3, 1})},
        // after 4S and West's discard (code 16) the Queen; after 4S -W QN KE the 10.
        {0, B({11, 16}), B({3}), B({11, 16, 3, 2}), B({5})},
    };
    std::string s = std::to_string((nord << 14) + sud) + "$2$";
    for (const auto& l : lignes)
      for (uint32_t v : l) s += std::to_string(v) + "$";
    return s + "\r\n";
  }
  const TReferences tables{"", 0, Blob(), 0};
};

TEST_F(TableDeReference, DicteLesPremiersCoupsPuisLaisseLaMainAuxRegles) {
  const Cas cas[] = {
      {"first lead from the table", Demande("AQT", "432"), "", "TN"},
      {"third hand from the table", Demande("AQT", "432"), "4S KW", "AN"},
      {"third hand after a discard, from the table", Demande("AQT", "432"), "4S -W", "QN"},
      {"third hand, no row: general rules", Demande("AQT", "432"), "4S JW", "QN AN"},
      {"second lead from the table, played cards dropped", Demande("AQT", "432"), "4S KW AN 5E", "QN"},
      {"second lead after a discard, from the table", Demande("AQT", "432"), "4S -W QN KE", "TN"},
      {"second lead, no row: general rules", Demande("AQT", "432"), "4S KW AN 6E", "3S"},
  };
  for (const Cas& c : cas) Verifie(c, &tables);
}

TEST_F(TableDeReference, JamaisLueSansLeCommutateur) {
  Partie partie(Demande("AQT", "432"), &tables);
  ASSERT_EQ(partie.a.table.IndexRessource, 1);
  partie.a.JoueAlphaBetaAB = false;
  EXPECT_EQ(partie.Candidats(""), "4S");
}

} // namespace
} // namespace vortanel
