// Strategies said in words: layouts worked by hand in both languages, the plan as a
// tree in the user's own hands and cards, and a seeded sweep of layouts.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>
#include <random>

#include "core/saisie.hpp"
#include "core/texte_cartes.hpp"
#include "engine/analyseur.hpp"
#include "results/mots.hpp"
#include "tests/donne.hpp"

namespace vortanel {
namespace {

std::unique_ptr<Analyse> Analyser(const TDemande& d) {
  auto a = std::make_unique<Analyse>(d.seed);
  if (AnalyseDonne(d, *a) != IssueAnalyse::Analysee) return nullptr;
  return a;
}

// The strategies best for `levees` tricks (LeveesEnPlus included), compared as the grid
// does on five decimals.
std::vector<int> Meilleures(const Analyse& a, int levees) {
  const TTableCouleur& t = a.table;
  const int k = levees - t.LeveesEnPlus;
  double m = 0;
  for (int s = 1; s <= t.NbStrategies; ++s)
    m = std::max(m, std::trunc(t.Probas.ProbaAuMoins[size_t(k)][size_t(s)] * 1e5));
  std::vector<int> v;
  for (int s = 1; s <= t.NbStrategies; ++s)
    if (std::trunc(t.Probas.ProbaAuMoins[size_t(k)][size_t(s)] * 1e5) == m) v.push_back(s);
  return v;
}

bool Contient(const std::vector<std::string>& lignes, const std::string& texte) {
  return std::any_of(lignes.begin(), lignes.end(), [&](const std::string& l) { return l == texte; });
}

TEST(Mots, LayoutsWorkedByHand) {
  struct Cas {
    TDemande demande;
    const char* resumeEn;
    const char* resumeFr;
    int meilleure;       // the strategy so summarised is best for this many tricks (0: not checked)
    const char* ligneEn; // one line of its line, as it stands
    const char* ligneFr;
  };
  auto avecRemontees = [](TDemande d, int sud) {
    d.entriesSouth = sud;
    return d;
  };
  auto toutes = [](TDemande d) {
    d.strategies = "all";
    return d;
  };
  const Cas cas[] = {
      {Demande("AQ", "32"), "Finesse the Q", "Faites l'impasse à la D", 2,
       "  If West plays low or shows out, finesse the Q, then cash the winners.",
       "  Si Ouest fournit petit ou défausse, faites l'impasse à la D, puis encaissez les levées maîtresses."},
      {Demande("KQ", "32"), "Lead towards the K", "Jouez vers le R", 1,
       "  If West plays low or shows out, play the K from North, then cash the winners.",
       "  Si Ouest fournit petit ou défausse, jouez le R de Nord, puis encaissez les levées maîtresses."},
      {Demande("KQ3", "542"), "Lead towards the K, then towards the Q", "Jouez vers le R, puis vers la D", 2,
       "  If West plays low, play the K from North:", "  Si Ouest fournit petit, jouez le R de Nord :"},
      {toutes(Demande("AKJ32", "7654")), "Cash the A and the K (play for the drop)",
       "Encaissez l'As et le R (jouez pour la chute)", 5, "Lead the 4 from South:", "Jouez le 4 de Sud :"},
      {toutes(Demande("AKJ32", "7654")), "Cash the A, then finesse the J", "Encaissez l'As, puis faites l'impasse au V",
       0, "      If West plays low, finesse the J, then cash the winners.",
       "      Si Ouest fournit petit, faites l'impasse au V, puis encaissez les levées maîtresses."},
      {Demande("AQT98", "5432"), "Finesse the Q, then cash the A", "Faites l'impasse à la D, puis encaissez l'As", 5,
       "  If West plays low, finesse the Q:", "  Si Ouest fournit petit, faites l'impasse à la D :"},
      {Demande("AQT98", "5432"), "Finesse the 10, then the Q", "Faites l'impasse au 10, puis à la D", 0,
       "  If West plays low, finesse the 10:", "  Si Ouest fournit petit, faites l'impasse au 10 :"},
      {Demande("AQT98", "5432"), "Cash the A, then finesse the 10", "Encaissez l'As, puis faites l'impasse au 10", 4,
       "  If West plays low, win with the A:", "  Si Ouest fournit petit, prenez de l'As :"},
      {Demande("AJ9", "432"), "Finesse the 9; if it loses, finesse the J",
       "Faites l'impasse au 9 ; en cas d'échec, faites l'impasse au V", 2,
       "  If West plays low, finesse the 9:", "  Si Ouest fournit petit, faites l'impasse au 9 :"},
      // South entered as the longer hand: the table is turned for the search, the words
      // keep the user's North and South (and so East plays second).
      {Demande("32", "AQ4"), "Duck a round, then finesse the Q", "Laissez passer un tour, puis faites l'impasse à la D",
       3, "      If East plays low or shows out, finesse the Q, then cash the winners.",
       "      Si Est fournit petit ou défausse, faites l'impasse à la D, puis encaissez les levées maîtresses."},
      // South void: every trick is led from North and South's card is not spoken of.
      {Demande("AKJ3", "-"), "Cash the A and the K, then duck a round",
       "Encaissez l'As et le R, puis laissez passer un tour", 3,
       "  If East plays the Q or shows out, cash the winners.",
       "  Si Est fournit la D ou défausse, encaissez les levées maîtresses."},
      // No entry to South: the finesse cannot be taken, the A is cashed.
      {avecRemontees(Demande("AQ", "32"), 0), "Cash the A (play for the drop)", "Encaissez l'As (jouez pour la chute)",
       2, "Lead the A from North, play the 2 from South, then cash the winners.",
       "Jouez l'As de Nord, jouez le 2 de Sud, puis encaissez les levées maîtresses."},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.demande.north + " / " + c.demande.south + ": " + c.resumeEn);
    const auto a = Analyser(c.demande);
    ASSERT_TRUE(a);
    int trouvee = 0;
    for (int s = 1; s <= a->table.NbStrategies; ++s)
      if (DecritStrategie(*a, s, Langue::Anglais).resume == c.resumeEn) trouvee = s;
    ASSERT_GT(trouvee, 0) << "no strategy says it";
    if (c.meilleure) {
      const std::vector<int> m = Meilleures(*a, c.meilleure);
      EXPECT_NE(std::find(m.begin(), m.end(), trouvee), m.end());
    }
    const TDescriptionStrategie en = DecritStrategie(*a, trouvee, Langue::Anglais);
    const TDescriptionStrategie fr = DecritStrategie(*a, trouvee, Langue::Francais);
    EXPECT_EQ(fr.resume, c.resumeFr);
    EXPECT_TRUE(Contient(en.ligne, c.ligneEn)) << LigneStrategie(en);
    EXPECT_TRUE(Contient(fr.ligne, c.ligneFr)) << LigneStrategie(fr);
    // The same tree in both languages: as many lines, the same plan.
    EXPECT_EQ(en.ligne.size(), fr.ligne.size());
    // The analysis' own language is the one ResumeStrategie speaks.
    EXPECT_EQ(ResumeStrategie(*a, trouvee), c.demande.lang == "fr" ? c.resumeFr : c.resumeEn);
  }
}

// The plan follows the user's hands and cards, trick by trick: a lead, second hand's
// groups, third hand's card, fourth hand's groups, the next lead.
void VerifiePlan(const TNoeudPlan& n, int pli, const std::array<uint32_t, 5>& mains, uint32_t ns, int& noeuds) {
  ++noeuds;
  const bool declarant = n.joueur == Sud || n.joueur == Nord;
  ASSERT_EQ(declarant, pli % 2 == 1) << pli;
  ASSERT_FALSE(n.cartes.empty());
  if (declarant) {
    ASSERT_EQ(n.cartes.size(), 1u);
    const int c = n.cartes[0];
    if (c != PasDeCarte) {
      EXPECT_TRUE(mains[size_t(n.joueur)] & (1u << c)) << CartePlan(c) << " " << JoueurPlan(n.joueur);
    }
    if (pli % 4 == 1) {
      EXPECT_FALSE(n.fils.empty());
    }
  } else {
    EXPECT_LE(n.fils.size(), 1u);
    for (int c : n.cartes) {
      if (c != PasDeCarte) {
        EXPECT_FALSE(ns & (1u << c)) << CartePlan(c);
      }
    }
  }
  // Groups of one defender never share a card.
  uint32_t vues = 0;
  for (const TNoeudPlan& f : n.fils) {
    if (declarant)
      for (int c : f.cartes) {
        EXPECT_FALSE(vues & (1u << c)) << CartePlan(c);
        vues |= 1u << c;
      }
    VerifiePlan(f, pli + 1, mains, ns, noeuds);
  }
}

TEST(Mots, PlanInTheUsersHands) {
  const auto a = Analyser(Demande("32", "AQ4"));
  ASSERT_TRUE(a);
  const TDescriptionStrategie d = DecritStrategie(*a, 1, Langue::Anglais);
  ASSERT_TRUE(d.planPresent);
  EXPECT_EQ(JoueurPlan(d.plan.joueur), "north");
  EXPECT_EQ(CartePlan(d.plan.cartes[0]), "2");
  ASSERT_FALSE(d.plan.fils.empty());
  EXPECT_EQ(JoueurPlan(d.plan.fils[0].joueur), "east");
  std::array<uint32_t, 5> mains{};
  mains[Nord] = MasqueDe("32");
  mains[Sud] = MasqueDe("AQ4");
  int noeuds = 0;
  VerifiePlan(d.plan, 1, mains, mains[Nord] | mains[Sud], noeuds);
  EXPECT_GT(noeuds, 5);
  // "low" in the line stands for every small card in the plan.
  const TNoeudPlan& bas = d.plan.fils.back().cartes.size() > 1 ? d.plan.fils.back() : d.plan.fils.front();
  EXPECT_GT(bas.cartes.size(), 3u);
}

TEST(Mots, NamesOfCardsForPrograms) {
  EXPECT_EQ(CartePlan(1), "A");
  EXPECT_EQ(CartePlan(5), "10");
  EXPECT_EQ(CartePlan(13), "2");
  EXPECT_EQ(CartePlan(PasDeCarte), "-");
  EXPECT_EQ(JoueurPlan(Ouest), "west");
  EXPECT_EQ(JoueurPlan(Nord), "north");
}

// Every shown strategy of 300 seeded layouts gets a summary and a line in both languages,
// made of the user's cards only, and a plan that walks as a plan should.
// North K J 7 5 3 opposite the 9: the search cuts its sets and the proof finds the lines
// of the best figures; the words follow those lines, trick by trick, like any other.
TEST(Mots, LinesTheProofFound) {
  const auto a = Analyser(Demande("KJ753", "9"));
  ASSERT_TRUE(a);
  ASSERT_GT(a->Preuve.Ajoutees, 0);
  const DescripteurStrategies descripteur(*a);
  for (int levees = 1; levees <= 3; ++levees) {
    SCOPED_TRACE(levees);
    for (int s : Meilleures(*a, levees)) {
      const TDescriptionStrategie t = descripteur.Decrit(s, Langue::Anglais);
      EXPECT_NE(t.resume, "Cash the winners");
      EXPECT_GT(t.ligne.size(), 3u) << t.resume;
    }
  }
}

// A line the proof found but could not follow within its budget has no card in the tree:
// it is said to be untraced, never "cash the winners".
TEST(Mots, ALineOutsideTheTreeIsSaidUntraced) {
  const auto a = Analyser(Demande("AQ", "32"));
  ASSERT_TRUE(a);
  TTableCouleur& t = a->table;
  nodeTF& racine = *a->RacineStrategies;
  // Every bit set: no row of a lead holds it.
  auto lignes = std::make_shared<std::vector<uint32_t>>(*racine.Lignes);
  lignes->resize(size_t(racine.NbLignes + 1) * size_t(t.NbMots), ~uint32_t{0});
  racine.Lignes = lignes;
  t.NumeroOrigine[1] = ++racine.NbLignes;
  const DescripteurStrategies descripteur(*a);
  EXPECT_EQ(descripteur.Decrit(1, Langue::Anglais).resume,
            "Line not traced: the proof ran out of time before it could follow it");
  EXPECT_EQ(descripteur.Decrit(1, Langue::Francais).resume,
            "Ligne non tracée : la preuve a manqué de temps pour la suivre");
  EXPECT_FALSE(descripteur.Decrit(1, Langue::Anglais).planPresent);
  // Filled after a strategy that has a plan, a description keeps nothing of it.
  const auto tracee = Analyser(Demande("AQ", "32"));
  ASSERT_TRUE(tracee);
  const DescripteurStrategies avant(*tracee);
  for (const Forme forme : {Forme::Arbre, Forme::Json}) {
    TDescriptionStrategie d;
    avant.Decrit(1, Langue::Anglais, forme, d);
    ASSERT_TRUE(d.planPresent);
    descripteur.Decrit(1, Langue::Anglais, forme, d);
    EXPECT_FALSE(d.planPresent);
    EXPECT_TRUE(d.planJson.empty());
    EXPECT_TRUE(d.plan.fils.empty() && d.plan.cartes.empty());
    const std::string ligne = "Line not traced: the proof ran out of time before it could follow it.";
    EXPECT_EQ(forme == Forme::Json ? d.texteLigne : LigneStrategie(d), ligne);
  }
}

bool MemePlan(const TNoeudPlan& a, const TNoeudPlan& b) {
  if (a.joueur != b.joueur || a.cartes != b.cartes || a.fils.size() != b.fils.size()) return false;
  for (size_t i = 0; i < a.fils.size(); ++i)
    if (!MemePlan(a.fils[i], b.fils[i])) return false;
  return true;
}

// The plan as the library writes a tree of objects.
nlohmann::json PlanJson(const TNoeudPlan& p) {
  nlohmann::json cartes = nlohmann::json::array(), fils = nlohmann::json::array();
  for (int c : p.cartes) cartes.push_back(CartePlan(c));
  for (const TNoeudPlan& f : p.fils) fils.push_back(PlanJson(f));
  return {{"cards", cartes}, {"children", fils}, {"player", JoueurPlan(p.joueur)}};
}

// Strategies share the plans from a lead they have in common: described one after the
// other, in either order and either language, each says word for word and card for card
// what it says when nothing is shared, and its plan as JSON text is the library's text
// of the same tree. A describer that keeps few plans lets them go (and the leads it
// shared change in place) many times a layout. The layouts bring entry limits, known
// and discarded cards and a turned table.
TEST(Mots, SharedPlansChangeNoWord) {
  const TDemande cas[] = {
      Avec(Demande("JT83", "K6"), [](TDemande& d) { d.strategies = "all"; }),
      Avec(Demande("A8765", "K432"), [](TDemande& d) { d.entriesNorth = 2, d.strategies = "all"; }),
      Avec(Demande("AQ953", "-"), [](TDemande& d) { d.entriesNorth = 1; }),
      Avec(Demande("KJ6", "432"), [](TDemande& d) { d.east = "Q", d.strategies = "all"; }),
      Avec(Demande("AQT9", "432"), [](TDemande& d) { d.discardsEast = "5", d.strategies = "all"; }),
      Avec(Demande("32", "AQ4"), [](TDemande& d) { d.strategies = "all"; }),
  };
  for (const TDemande& d : cas) {
    SCOPED_TRACE(d.north + " / " + d.south);
    const auto a = Analyser(d);
    ASSERT_TRUE(a);
    const int n = a->table.NbStrategies;
    ASSERT_GT(n, 0);
    const DescripteurStrategies seul(*a, false), enOrdre(*a), aRebours(*a), peu(*a, true, 64), json(*a),
        jsonPeu(*a, true, 64);
    std::vector<TDescriptionStrategie> rebours(size_t(n) + 1), jsonRebours(size_t(n) + 1);
    // One description filled strategy after strategy, as the JSON answer fills it.
    TDescriptionStrategie reutilisee, reutiliseeJson;
    // Languages take turns, so that a lead's words in one are asked for in the other.
    const auto langue = [](int s) { return s % 2 ? Langue::Francais : Langue::Anglais; };
    for (int s = n; s >= 1; --s) {
      rebours[size_t(s)] = aRebours.Decrit(s, langue(s));
      jsonRebours[size_t(s)] = json.Decrit(s, langue(s), Forme::Json);
    }
    for (int s = 1; s <= n; ++s) {
      SCOPED_TRACE(s);
      const TDescriptionStrategie attendu = seul.Decrit(s, langue(s));
      for (const TDescriptionStrategie& partage :
           {enOrdre.Decrit(s, langue(s)), rebours[size_t(s)], peu.Decrit(s, langue(s))}) {
        EXPECT_EQ(partage.resume, attendu.resume);
        EXPECT_EQ(partage.ligne, attendu.ligne);
        EXPECT_EQ(partage.planPresent, attendu.planPresent);
        EXPECT_TRUE(MemePlan(partage.plan, attendu.plan));
      }
      enOrdre.Decrit(s, langue(s), Forme::Arbre, reutilisee);
      EXPECT_EQ(reutilisee.resume, attendu.resume);
      EXPECT_EQ(reutilisee.ligne, attendu.ligne);
      EXPECT_EQ(reutilisee.planPresent, attendu.planPresent);
      EXPECT_TRUE(MemePlan(reutilisee.plan, attendu.plan));
      const std::string texte = attendu.planPresent ? TexteJson(PlanJson(attendu.plan)) : "";
      for (const TDescriptionStrategie& partage : {json.Decrit(s, langue(s), Forme::Json), jsonRebours[size_t(s)],
                                                   jsonPeu.Decrit(s, langue(s), Forme::Json)}) {
        EXPECT_EQ(partage.texteLigne, LigneStrategie(attendu));
        EXPECT_EQ(partage.planJson, texte);
      }
      json.Decrit(s, langue(s), Forme::Json, reutiliseeJson);
      EXPECT_EQ(reutiliseeJson.resume, attendu.resume);
      EXPECT_EQ(reutiliseeJson.texteLigne, LigneStrategie(attendu));
      EXPECT_EQ(reutiliseeJson.planPresent, attendu.planPresent);
      EXPECT_EQ(reutiliseeJson.planJson, texte);
    }
  }
}

TEST(Mots, SeededSweep) {
  std::mt19937 hasard(20261213);
  const char* lettres = "AKQJT98765432";
  int layouts = 0, strategies = 0;
  for (int essai = 0; layouts < 300 && essai < 3000; ++essai) {
    std::string nord, sud;
    for (int c = 0; c < 13; ++c) {
      const unsigned r = hasard() % 6;
      if (r == 0) nord += lettres[c];
      else if (r == 1) sud += lettres[c];
    }
    // Up to seven cards between the two hands keeps 300 analyses quick.
    if (nord.size() > 5 || sud.size() > 5 || nord.size() + sud.size() < 2 || nord.size() + sud.size() > 7) continue;
    TDemande d = Demande(nord.c_str(), sud.empty() ? "-" : sud.c_str());
    if (hasard() % 8 == 0) d.entriesSouth = 0;
    d.seed = hasard();
    const auto a = Analyser(d);
    if (!a || a->table.NbStrategies < 1) continue;
    ++layouts;
    SCOPED_TRACE(nord + " / " + sud);
    std::array<uint32_t, 5> mains{};
    mains[Nord] = MasqueDe(nord);
    mains[Sud] = MasqueDe(sud);
    const DescripteurStrategies descripteur(*a);
    for (int s = 1; s <= a->table.NbStrategies; ++s) {
      SCOPED_TRACE(s);
      ++strategies;
      for (Langue langue : {Langue::Anglais, Langue::Francais}) {
        const TDescriptionStrategie t = descripteur.Decrit(s, langue);
        EXPECT_FALSE(t.resume.empty());
        EXPECT_LT(t.resume.size(), 90u) << t.resume;
        ASSERT_FALSE(t.ligne.empty());
        for (const std::string& l : t.ligne) {
          EXPECT_FALSE(l.empty());
          EXPECT_EQ(l.find('?'), std::string::npos) << l;
        }
        if (!t.planPresent) continue;
        int noeuds = 0;
        VerifiePlan(t.plan, 1, mains, mains[Nord] | mains[Sud], noeuds);
      }
    }
  }
  EXPECT_EQ(layouts, 300);
  EXPECT_GT(strategies, 300);
}

} // namespace
} // namespace vortanel
