#include "engine/recherche.hpp"

#include <algorithm>

#include "engine/candidats.hpp"
#include "engine/ensembles.hpp"
#include "worlds/masques.hpp"

namespace vortanel {

void NoteFeuille(Moteur& m, noeud& Q, int L) {
  const TTableCouleur& t = m.t;
  const int K = t.MondesParMot;
  // A defender is asked for a card at each of his plies; one who has played fewer
  // cards than that has shown out and holds exactly what he played.
  std::array<int, 5> appels{};
  for (int p = 1; p <= m.PliCourant; ++p)
    if (m.JoueurDuPli[p] == Ouest || m.JoueurDuPli[p] == Est) ++appels[m.JoueurDuPli[p]];
  uint32_t* ligne = Modifie(Q).data();
  const uint16_t jo = m.JoueesPar[Ouest], je = m.JoueesPar[Est];
  const bool vuO = NbBits(jo) < appels[Ouest], vuE = NbBits(je) < appels[Est];
  // The worlds still possible depend on these four only, and leaves meet few of them.
  const uint64_t cle = uint64_t(jo) | uint64_t(je) << 16 | uint64_t(vuO) << 32 | uint64_t(vuE) << 33;
  auto [place, nouvelle] = m.MondesDesFeuilles.try_emplace(cle);
  std::vector<int32_t>& mondes = place->second;
  if (nouvelle) {
    const uint16_t* mo = t.MainsMonde[Ouest].data();
    const uint16_t* me = t.MainsMonde[Est].data();
    const int32_t* classe = t.ClasseMonde.data();
    for (int e = 0; e < t.NbMondesEnumeres; ++e) {
      const int r = classe[e];
      if (r < 0) continue;
      if (vuO ? mo[e] != jo : (mo[e] & jo) != jo) continue;
      if (vuE ? me[e] != je : (me[e] & je) != je) continue;
      mondes.push_back(r);
    }
  }
  for (const int32_t r : mondes) ligne[r / K] &= MasqueLevees(t, L, r % K);
}

void ArretRemontees(Moteur& m, noeud& Q) {
  // Play ends when no hand that holds a card may lead.
  const bool sud = m.MainSud && PeutEntamer(m, Sud), nord = m.MainNord && PeutEntamer(m, Nord);
  if (!sud && !nord) {
    Q.Termine = true;
    NoteFeuille(m, Q, Q.LeveesNS);
  }
}

void TRecherche::CreeRacines() {
  const int mots = m.t.NbMots;
  m.ProduitCompact = options.ProduitCompact;
  m.VecteursLarges = options.VecteursLarges && VecteursLargesDisponibles();
  m.ProduitElague = options.ProduitElague;
  sentinelle = noeud{};
  racine = noeud{};
  InitialiseNoeud(m, sentinelle);
  InitialiseNoeud(m, racine);
  m.a.NbNoeuds -= 2; // the two roots are not counted
  racine.Parent = &sentinelle;
  sentinelle.Enfant = &racine;
  racine.Beta = std::make_shared<std::vector<uint32_t>>(size_t(mots), 0xFFFFFFFFu);
  racine.Alpha = std::make_shared<std::vector<uint32_t>>(size_t(mots), m.t.BitsDeGarde);
  racine.NbLignes = racine.NbAlpha = racine.NbBeta = 1;
  racine.PliNoeud = 0;
  m.a.ArbreStrategies.clear();
  m.a.RacineStrategies = m.a.NouveauNoeudTF(100, 0, 0);
}

namespace {
// A node of one row takes the copy of that row already kept, if any: the tree holds half
// a million such nodes and some ten thousand different rows.
void PartageLigneSeule(TTableParCle<Rangees>& uniques, int W, noeud& P) {
  if (P.NbLignes != 1 || P.Lignes.use_count() != 1) return;
  const uint32_t* l = P.Lignes->data();
  // Four chains side by side: one chain of multiplications would wait on each.
  std::array<uint64_t, 4> h{1, 2, 3, 4};
  int w = 0;
  for (; w + 4 <= W; w += 4)
    for (int k = 0; k < 4; ++k) h[k] = (h[k] ^ l[w + k]) * 0x9E3779B97F4A7C15ull;
  for (; w < W; ++w) h[0] = (h[0] ^ l[w]) * 0x9E3779B97F4A7C15ull;
  // The table's free key never comes up: the top bit is cleared.
  const uint64_t cle = (h[0] ^ (h[1] >> 7) ^ (h[2] << 11) ^ (h[3] >> 19)) >> 1;
  if (const Rangees* deja = uniques.Cherche(cle)) {
    if (std::equal(l, l + W, (*deja)->data())) P.Lignes = *deja;
  } else {
    uniques.Ajoute(cle, P.Lignes);
  }
}

// The entry after card c in P's list (the first entry when c is not found before 20).
int Suivante(const noeud& P, int c) {
  for (int i = 1; i < 13; ++i) {
    if (P.CandidatCarte[i] == c || P.CandidatCarte[i] == FinDeListe) return i + 1;
  }
  return 13;
}
} // namespace

void TRecherche::Recherche(noeud& P, nodeTF& T) {
  Analyse& a = m.a;
  const TTableCouleur& t = m.t;
  if (!P.Termine && m.PliCourant < 4 * t.NbLevees) {
    ++m.PliCourant;
    m.NumeroPli = TPlisJoues::PliDe(m.PliCourant);
    ChercheCandidats(m, P);
    int i = 1;
    int c = P.CandidatCarte[i], j = P.CandidatJoueur[i];
    if (c == FinDeListe) {
      // Nobody may play: the line ends with the tricks of the last complete trick.
      --m.PliCourant;
      m.NumeroPli = TPlisJoues::PliDe(m.PliCourant);
      NoteFeuille(m, P, m.LeveesApres[m.PliCourant / 4]);
    } else {
      JoueCarte(m, c, j);
      noeud Q;
      InitialiseNoeud(m, Q);
      Q.JoueurNoeud = static_cast<int8_t>(j);
      Q.CarteNoeud = static_cast<int8_t>(c);
      Q.PliNoeud = static_cast<uint8_t>(m.PliCourant);
      Q.Parent = &P;
      P.Enfant = &Q;
      nodeTF* U = a.NouveauNoeudTF(c, m.PliCourant, j);
      T.PremierFils = U;
      U->Pere = &T;
      for (;;) {
        // The reference sets serve the cut-offs alone, which constraints turn off:
        // not passing them down spares two shared counts a node.
        if (!m.limite.Contraintes) {
          Q.Alpha = P.Alpha;
          Q.Beta = P.Beta;
        }
        Q.NbAlpha = P.NbAlpha;
        Q.NbBeta = P.NbBeta;
        if (m.PliCourant % 4 == 0) {
          Q.LeveesNS = static_cast<uint8_t>(FinDePli(m));
          if (m.PliCourant == 4 * t.NbLevees) NoteFeuille(m, Q, Q.LeveesNS);
          if (options.Transposition && (a.JoueAlphaBetaAB || m.PliCourant > 5)) table.ChercheTransposition(m, Q, *U);
          if (m.limite.RemonteesLimitees && !Q.Termine) ArretRemontees(m, Q);
        }
        Recherche(Q, *U);
        if (!Q.Coupure && c < PasDeCarte) {
          i = Suivante(P, c);
          c = P.CandidatCarte[i];
          j = P.CandidatJoueur[i];
        } else {
          c = FinDeListe;
        }
        RetireCarte(m, m.CarteJouee[m.PliCourant], m.JoueurDuPli[m.PliCourant]);
        if (c < 15) {
          JoueCarte(m, c, j);
          P.Enfant = nullptr;
          Q = noeud{};
          InitialiseNoeud(m, Q);
          Q.JoueurNoeud = static_cast<int8_t>(j);
          Q.CarteNoeud = static_cast<int8_t>(c);
          Q.PliNoeud = static_cast<uint8_t>(m.PliCourant);
          Q.Parent = &P;
          nodeTF* U2 = a.NouveauNoeudTF(c, m.PliCourant, j);
          U->FrereSuivant = U2;
          U2->Pere = U->Pere;
          U = U2;
        } else {
          --m.PliCourant;
          m.NumeroPli = TPlisJoues::PliDe(m.PliCourant);
          P.Enfant = nullptr;
          break;
        }
      }
    }
  }

  PartageLigneSeule(lignesUniques, t.NbMots, P);

  // Merge P into its parent.
  if (P.Parent) {
    noeud& parent = *P.Parent;
    if (P.PliNoeud > m.DernierPli) {
      // In the last trick a node's row is the AND of its children's first rows: a
      // parent still blank takes its child's one row as it is.
      if (parent.Lignes == m.Vierge && P.NbLignes == 1) {
        parent.Lignes = P.Lignes;
      } else {
        uint32_t* d = Modifie(parent).data();
        const uint32_t* s = P.Lignes->data();
        for (int w = 0; w < t.NbMots; ++w) d[w] &= s[w];
      }
    } else if (P.PliNoeud % 2 == 1) {
      FusionneDeclarant(m, parent, P);
    } else {
      FusionneFlanc(m, parent, P);
    }
  }
  T.Lignes = P.Lignes;
  T.NbLignes = P.NbLignes;
  if (options.Transposition && !P.Termine && P.PliNoeud > 1 && P.PliNoeud <= m.DernierPli && P.PliNoeud % 4 == 0)
    table.RangeTransposition(m, P, T);
}

} // namespace vortanel
