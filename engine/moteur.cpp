/*
 * Plays and takes back the cards of the search's current line on the Moteur's masks, counts
 * North-South tricks as each trick ends, and answers the entry-limit questions.
 * InitialiseRecherche must run first: it fixes the starting hands that RetireCarte restores from.
 * JoueCarte and RetireCarte come in pairs at ply PliCourant, and FinDePli builds on the previous
 * trick's count, so tricks must close in order.
 */
#include "engine/moteur.hpp"

#include "core/remontees.hpp"

namespace vortanel {

void InitialiseNoeud(Moteur& m, noeud& q) {
  q.Enfant = nullptr;
  q.Coupure = false;
  q.Termine = false;
  // Every new node shares one all-ones row of NbMots words until it changes it; the row is built
  // only once.
  if (!m.Vierge) m.Vierge = std::make_shared<std::vector<uint32_t>>(size_t(m.t.NbMots), 0xFFFFFFFFu);
  q.Lignes = m.Vierge;
  q.NbLignes = 1;
  if ((++m.a.NbNoeuds & (TControle::PasDeNoeuds - 1)) == 0 && m.controle)
    m.controle->Verifie(m.a.NbNoeuds, m.NumeroPli);
}

void InitialiseRecherche(Moteur& m) {
  const TTableCouleur& t = m.t;
  m.JoueesPar = {};
  m.PointsJoues = {};
  // North and South are read from world 0; a defender's possible cards are the union over every
  // world.
  m.MainSud = static_cast<uint16_t>(t.MainsMondeRetenu[Sud][0]);
  m.MainNord = static_cast<uint16_t>(t.MainsMondeRetenu[Nord][0]);
  m.MainsNS = m.MainSud | m.MainNord;
  m.PossiblesOuest = 0;
  m.PossiblesEst = 0;
  for (int w = 0; w < t.NbMondes; ++w) {
    m.PossiblesOuest |= static_cast<uint16_t>(t.MainsMondeRetenu[Ouest][w]);
    m.PossiblesEst |= static_cast<uint16_t>(t.MainsMondeRetenu[Est][w]);
  }
  m.RestantFlanc = m.PossiblesOuest | m.PossiblesEst;
  // Widens a set of cards to every card sharing a Representant with one of them.
  auto ferme = [&](uint16_t possibles) {
    uint16_t ferme = possibles;
    for (int i = 1; i <= 13; ++i)
      if (possibles & (1u << i))
        for (int j = 1; j <= 13; ++j)
          if (t.Representant[j] == t.Representant[i]) ferme |= static_cast<uint16_t>(1u << j);
    return ferme;
  };
  m.PossiblesOuest = ferme(m.PossiblesOuest);
  m.PossiblesEst = ferme(m.PossiblesEst);
  m.MainSudDepart = m.MainSud;
  m.MainNordDepart = m.MainNord;
  m.MainsNSDepart = m.MainsNS;
  m.PossiblesOuestDepart = m.PossiblesOuest;
  m.PossiblesEstDepart = m.PossiblesEst;
  m.RestantFlancDepart = m.RestantFlanc;
  m.Defausses = {};
  m.CartesDuPli = {};
  m.LeveesApres = {};
  m.PliGagneSud = {};
  m.PliGagneNord = {};
  m.CarteJouee.fill(-1);
  m.JoueurDuPli.fill(-1);
  m.MasqueCandidats = {};
  m.PointsFlanc = PointsMasque(m.RestantFlanc);
  m.PliCourant = 0;
  m.NumeroPli = 0;
  m.DernierPli = 4 * (t.NbLevees - 1);
}

void JoueCarte(Moteur& m, int c, int j) {
  m.Pose(m.PliCourant, c, j);
  if (c < 1 || c > 13) return;
  const uint16_t b = static_cast<uint16_t>(1u << c);
  if (j == Sud) {
    m.MainSud &= ~b;
    m.MainsNS &= ~b;
  } else if (j == Nord) {
    m.MainNord &= ~b;
    m.MainsNS &= ~b;
  } else {
    m.RestantFlanc &= ~b;
    m.JoueesPar[j] |= b;
    m.PointsJoues[j] += PointsCarte(c);
  }
}

void RetireCarte(Moteur& m, int c, int j) {
  m.Enleve(m.PliCourant, c, j);
  if (c < 1 || c > 13) return;
  const uint16_t b = static_cast<uint16_t>(1u << c);
  if (j == Sud || j == Nord) {
    m.MainsNS |= b;
    // Sud and Nord hold disjoint cards, so the starting hand masked by MainsNS gives back exactly
    // the cards still held, b included.
    if (j == Sud) m.MainSud = m.MainSudDepart & m.MainsNS;
    else m.MainNord = m.MainNordDepart & m.MainsNS;
  } else {
    m.RestantFlanc |= b;
    m.JoueesPar[j] &= ~b;
    m.PointsJoues[j] -= PointsCarte(c);
  }
}

int FinDePli(Moteur& m) {
  const int t = m.NumeroPli;
  // Running count of North-South tricks through trick t, built from trick t-1's count;
  // LeveesApres[0] stays 0.
  m.LeveesApres[t] = m.LeveesApres[t - 1] + (m.GagnePli(t, m.MainSudDepart, m.MainNordDepart) ? 1 : 0);
  return m.LeveesApres[t];
}

namespace {
int LimiteDe(const Moteur& m, int main) { return main == Sud ? m.limite.RemonteesSud : m.limite.RemonteesNord; }
} // namespace

bool PeutEntamer(const Moteur& m, int main) {
  return PeutEntamerAvecRemontees(LimiteDe(m, main), m.PlisDe(main, m.PliCourant / 4));
}

uint32_t EtatDesRemontees(const Moteur& m) {
  const int main = m.limite.RemonteesSud <= 5 ? Sud : m.limite.RemonteesNord <= 5 ? Nord : 0;
  if (!main) return 0;
  const TPlisDUneMain p = m.PlisDe(main, m.PliCourant / 4);
  const uint32_t depensees = uint32_t(std::min(RemonteesDepensees(p), LimiteDe(m, main)));
  // Packs the spent entries and whether the hand won the last trick, plus 1 so a limited hand
  // never yields 0: 2 spent and that trick won gives (2<<1|1)+1 = 6.
  return (depensees << 1 | (p.gagnees >> p.faits & 1u)) + 1;
}

} // namespace vortanel
