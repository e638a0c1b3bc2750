// The game tree's layout: depth, picture sets, the columns and rows of small trees
// written as text, the collapse of decided branches, the bands and the lines.
#include <gtest/gtest.h>

#include <deque>
#include <sstream>

#include "core/saisie.hpp"
#include "core/texte_cartes.hpp"
#include "engine/analyseur.hpp"
#include "results/arbre.hpp"
#include "results/deroulement.hpp"
#include "results/monde.hpp"
#include "tests/donne.hpp"

namespace vortanel {
namespace {

void Fixe(nodeTF& n, int carte, int pli, double chance, bool) {
  n.CarteNoeud = carte;
  n.PliNoeud = pli;
  n.JoueurNoeud = (pli - 1) % 4 + 1;
  n.Valeur = chance;
}
void Fixe(noeudM& n, int carte, int pli, double, bool coupe) {
  n.Carte = carte;
  n.Pli = pli;
  n.Joueur = (pli - 1) % 4 + 1;
  n.Coupure = coupe;
}

// A tree written one node a line, two spaces of indent per ply: the card letter
// ("-" a discard), then optionally its chance of the goal, and "*" when cut off.
//   "A\n  2\n    K 1\n  3 .5*"
template <class Noeud>
struct ArbreTexte {
  std::deque<Noeud> noeuds;
  Noeud* racine = nullptr;

  explicit ArbreTexte(const std::string& texte) {
    racine = &noeuds.emplace_back();
    std::vector<Noeud*> pile{racine};
    std::vector<Noeud*> dernier{nullptr}; // last child of each node on the stack
    std::istringstream in(texte);
    for (std::string ligne; std::getline(in, ligne);) {
      const size_t debut = ligne.find_first_not_of(' ');
      if (debut == std::string::npos) continue;
      const int pli = int(debut) / 2 + 1;
      std::istringstream mots(ligne.substr(debut));
      std::string lettre, reste;
      mots >> lettre;
      double chance = 0.5;
      bool coupe = false;
      while (mots >> reste) {
        if (reste.back() == '*') {
          coupe = true;
          reste.pop_back();
        }
        if (!reste.empty()) chance = std::stod(reste);
      }
      Noeud& n = noeuds.emplace_back();
      Fixe(n, Carte(lettre[0]), pli, chance, coupe);
      pile.resize(size_t(pli));
      dernier.resize(size_t(pli));
      Noeud* pere = pile.back();
      n.Pere = pere;
      (dernier.back() ? dernier.back()->FrereSuivant : pere->PremierFils) = &n;
      dernier.back() = &n;
      pile.push_back(&n);
      dernier.push_back(nullptr);
    }
  }

  static int Carte(char c) {
    if (c == '-') return PasDeCarte;
    return CodeLettre(c);
  }
};
using Strategie = ArbreTexte<nodeTF>;
using Monde = ArbreTexte<noeudM>;

// The layout as rows of plies and the columns it reserved: card letters, "-" a discard,
// "+" the success and "x" the failure picture, "." an empty place.
std::string Dessin(const TDispositionArbre& d) {
  const int colonnes = d.largeur / d.PasX() - 1;
  int lignes = 0;
  for (const TImageArbre& i : d.images) lignes = std::max(lignes, i.pli);
  std::vector<std::string> grille(size_t(lignes), std::string(size_t(colonnes), '.'));
  for (const TImageArbre& i : d.images) {
    EXPECT_EQ(i.x % d.PasX(), 0);
    EXPECT_EQ(i.y, d.PasY() * (i.pli - 1) + 10);
    char c = i.carte == PasDeCarte    ? '-'
             : i.carte == CarteSucces ? '+'
             : i.carte == CarteEchec  ? 'x'
                                      : LettreCarte(i.carte, Langue::Anglais)[0];
    grille[size_t(i.pli - 1)][size_t(i.x / d.PasX() - 1)] = c;
  }
  std::string s;
  for (const std::string& l : grille) s += l + "\n";
  return s;
}

TEST(ArbreDeJeu, Profondeur) {
  struct Cas {
    int item, plis, attendue;
  };
  const Cas cas[] = {
      {8, 16, 16}, // 19 on four tricks: capped at 16, even, so the whole deal
      {8, 24, 19}, // on six tricks, 19 of the 24 plies
      {0, 24, 3},
      {1, 4, 4}, // 5 on one trick: the whole deal
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.item) + " / " + std::to_string(c.plis));
    EXPECT_EQ(ProfondeurEffective(ProfondeurDeLItem(c.item, c.plis), c.plis), c.attendue);
  }
  EXPECT_EQ(ProfondeurEffective(0, 12), 12); // no choice yet
  EXPECT_EQ(ProfondeurEffective(6, 12), 12);
  EXPECT_EQ(ProfondeurEffective(-1, 12), 12);
  EXPECT_EQ(ProfondeurEffective(13, 12), 12);
}

TEST(ArbreDeJeu, JeuxDImagesEtNoms) {
  TDossiers d;
  d.Base = "/travail";
  d.ClasseEcran = "SXGA";
  ChargeDossiers(d, Langue::Anglais);
  const TJeuImagesArbre mini = JeuImagesArbre(1, d, Langue::Anglais);
  EXPECT_EQ(mini.dossier, "/travail/Cartes/cartes_SXGA_bmp/anglais/");
  EXPECT_EQ(mini.extension, ".bmp");
  EXPECT_EQ(mini.largeur, 33);
  EXPECT_EQ(mini.hauteur, 49);
  // The normal set has one folder whatever the screen class.
  const TJeuImagesArbre normal = JeuImagesArbre(2, d, Langue::Francais);
  EXPECT_EQ(normal.dossier, "/travail/Cartes/cartes_100/francais/");
  EXPECT_EQ(normal.extension, ".png");
  EXPECT_EQ(normal.largeur, 64);
  EXPECT_EQ(normal.hauteur, 100);
  d.ClasseEcran = "XGA";
  ChargeDossiers(d, Langue::Francais);
  EXPECT_EQ(JeuImagesArbre(1, d, Langue::Francais).dossier, "/travail/Cartes/cartes_XGA_bmp/francais/");

  std::array<int32_t, 14> rep{};
  for (int c = 1; c <= 13; ++c) rep[size_t(c)] = c;
  rep[6] = 5; // the 9 stands for the ten
  EXPECT_EQ(NomImageArbre(6, rep), "5");
  EXPECT_EQ(NomImageArbre(1, rep), "1");
  EXPECT_EQ(NomImageArbre(PasDeCarte, rep), "0");
  EXPECT_EQ(NomImageArbre(CarteEchec, rep), "eponge");
  EXPECT_EQ(NomImageArbre(CarteSucces, rep), "coupe");
}

TEST(ArbreDeJeu, DispositionsEcrites) {
  struct Cas {
    bool monde; // a world's tree, else a strategy's
    const char* nom;
    const char* arbre;
    int profondeur;
    const char* dessin;
  };
  const char* deuxDefenses = "A\n"
                             "  2\n"
                             "    K\n"
                             "      3\n"
                             "      4\n"
                             "  5\n"
                             "    Q\n"
                             "      6\n";
  const Cas cas[] = {
      {false, "columns follow the leaves, a first child below its parent", deuxDefenses, 8,
       "A..\n"
       "2.5\n"
       "K.Q\n"
       "346\n"},
      {false, "the depth cuts every node of its ply", deuxDefenses, 3,
       "A.\n"
       "25\n"
       "KQ\n"},
      {false, "a decided declarer card is drawn alone, with nothing below",
       "A\n"
       "  2\n"
       "    K 1\n"
       "      3\n"
       "      4\n"
       "  5\n"
       "    Q 0\n"
       "      6\n"
       "  -\n"
       "    J\n"
       "      7\n",
       8,
       "A..\n"
       "25-\n"
       "+xJ\n"
       "..7\n"},
      {false, "a strategy that always succeeds is a single success picture",
       "A 1\n"
       "  2\n"
       "    K\n",
       8, "+\n"},
      {true, "one declarer card per declarer ply; the others leave an empty column",
       "A\n"
       "  2\n"
       "    K\n"
       "      3\n"
       "    Q\n"
       "      4\n"
       "  5\n"
       "    J\n"
       "Q\n"
       "  6\n",
       8,
       "A...\n"
       "2.5.\n"
       "K.J.\n"
       "3...\n"},
      {true, "a cut-off defender card ends the choice; its column stays empty",
       "A\n"
       "  2\n"
       "    K\n"
       "  5 *\n"
       "  6\n",
       4,
       "A.\n"
       "2.\n"
       "K.\n"},
      {true, "declarer's best card is drawn even when it cut its parent off",
       "A\n"
       "  2\n"
       "    K *\n"
       "      3\n",
       4,
       "A\n"
       "2\n"
       "K\n"
       "3\n"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    if (c.monde) {
      Monde t(c.arbre);
      EXPECT_EQ(Dessin(DispositionMonde(t.racine, c.profondeur, 33, 49)), c.dessin);
    } else {
      Strategie t(c.arbre);
      EXPECT_EQ(Dessin(DispositionStrategie(t.racine, c.profondeur, 64, 100)), c.dessin);
    }
  }
}

TEST(ArbreDeJeu, BandesTraitsEtTaille) {
  Strategie t("A\n"
              "  2\n"
              "    K\n"
              "      3\n"
              "        Q\n"
              "  5\n");
  const TDispositionArbre d = DispositionStrategie(t.racine, 5, 64, 100);
  ASSERT_EQ(d.NbImages(), 6);
  EXPECT_EQ(d.racineX, 70);
  // Two columns (70, 140), five rows of 130 from y = 10; one column and one row beyond.
  EXPECT_EQ(d.largeur, 210);
  EXPECT_EQ(d.hauteur, 530);
  EXPECT_EQ(d.largeurDessin, 280);
  EXPECT_EQ(d.hauteurDessin, 790);

  const std::vector<TBandeArbre> b = d.Bandes();
  ASSERT_EQ(b.size(), 2u);
  EXPECT_EQ(b[0].haut, -1);
  EXPECT_EQ(b[0].bas, 521);
  EXPECT_FALSE(b[0].claire);
  EXPECT_EQ(b[1].haut, 519);
  EXPECT_EQ(b[1].bas, 790); // the last band reaches the bottom
  EXPECT_TRUE(b[1].claire);

  // No line above the root's first card; every other card joins its parent's bottom.
  const std::vector<TTraitArbre> traits = d.Traits();
  ASSERT_EQ(traits.size(), 5u);
  const TTraitArbre cinq = traits.back();
  EXPECT_EQ(cinq.x1, 140 + 32);
  EXPECT_EQ(cinq.y1, 140);
  EXPECT_EQ(cinq.x2, 70 + 32);
  EXPECT_EQ(cinq.y2, 10 + 100);
}

// A first card and then n defender cards below it.
std::string Eventail(int n) {
  std::string s = "A\n";
  for (int i = 0; i < n; ++i) s += "  2\n";
  return s;
}

TEST(ArbreDeJeu, ConfirmationAuDelaDe500Images) {
  struct Cas {
    int images;
    bool confirmation;
  };
  const Cas cas[] = {{500, false}, {501, true}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.images);
    Strategie t(Eventail(c.images - 1));
    const TDispositionArbre d = DispositionStrategie(t.racine, 3, 33, 49);
    EXPECT_EQ(d.NbImages(), c.images);
    EXPECT_EQ(d.DemandeConfirmation(), c.confirmation);
  }
}

struct Jouee {
  Analyse a;
  Deroulement jeu;
  explicit Jouee(const char* nord, const char* sud) {
    EXPECT_EQ(AnalyseDonne(Demande(nord, sud), a), IssueAnalyse::Analysee);
    jeu.Remplit(a);
  }
};

TEST(ArbreDeJeu, LaFinesseDeLaDame) {
  // North A Q, South 3 2, goal two tricks: South leads, West plays low, the king or
  // shows out; the queen wins when West holds the king.
  Jouee r("AQ", "32");
  ASSERT_TRUE(r.jeu.BlocStrategie(1));
  ASSERT_EQ(r.jeu.ObjectifCourant(), 2);
  const TDispositionArbre d = DispositionStrategie(r.jeu.ArbreAffiche(), r.a.table.NbPlis, 64, 100);
  EXPECT_EQ(Dessin(d), "3....\n"
                       "J..K-\n"
                       "Q..+x\n"
                       "KT-..\n"
                       "x++..\n");
}

// Drawn cards of image i's children, by walking the layout.
std::vector<const TImageArbre*> Enfants(const TDispositionArbre& d, int i) {
  std::vector<const TImageArbre*> enfants;
  for (const TImageArbre& n : d.images)
    if (n.pere == i) enfants.push_back(&n);
  return enfants;
}

// Drawn defender nodes paired with their tree nodes, in the layout's order.
void Paires(const noeudM& n, int pli, int profondeur, std::vector<const noeudM*>& sortie) {
  if (pli == profondeur) return;
  for (const noeudM* c = n.PremierFils; c; c = c->FrereSuivant) {
    if (c != n.PremierFils && c->Pli % 2 == 1) break;
    if (c->Pli % 2 == 0 && c->Coupure) break;
    sortie.push_back(c);
    Paires(*c, c->Pli, profondeur, sortie);
  }
}

TEST(ArbreDeJeu, UnMondeMontreUneCarteDuDeclarantParPli) {
  Jouee r("AQ10", "432");
  int coupesDessinees = 0;
  for (int w = 0; w < r.a.table.NbMondes; ++w) {
    SCOPED_TRACE(w);
    ASSERT_TRUE(r.jeu.BlocMonde(w));
    const noeudM* racine = r.jeu.Monde().Racine();
    const TDispositionArbre d = DispositionMonde(racine, r.a.table.NbPlis, 33, 49);
    std::vector<const noeudM*> noeuds;
    Paires(*racine, 0, r.a.table.NbPlis, noeuds);
    ASSERT_EQ(size_t(d.NbImages()), noeuds.size());
    for (int i = 0; i < d.NbImages(); ++i) {
      const noeudM& n = *noeuds[size_t(i)];
      if (n.Pli % 2 == 1 && n.Coupure) ++coupesDessinees;
      if (n.Pli % 2 == 1 || !n.PremierFils) continue;
      // After every defender card, declarer's best card and nothing else.
      const std::vector<const TImageArbre*> enfants = Enfants(d, i);
      ASSERT_EQ(enfants.size(), 1u);
      EXPECT_EQ(enfants[0]->carte, n.PremierFils->Carte);
      EXPECT_EQ(enfants[0]->x, d.images[size_t(i)].x);
    }
  }
  // Some of those best cards carry the cut-off flag and are drawn all the same.
  EXPECT_GT(coupesDessinees, 0);
}

} // namespace
} // namespace vortanel
