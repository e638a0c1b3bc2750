#include "engine/candidats.hpp"

#include <algorithm>
#include <cassert>

namespace vortanel {

namespace {

// Entries 1..13 of a list: at most 11 real cards, the discard and the end marker.
constexpr int DernierIndex = 13;

uint16_t MainDe(const Moteur& m, int joueur) { return joueur == Sud ? m.MainSud : joueur == Nord ? m.MainNord : 0; }

uint16_t PossiblesDe(const Moteur& m, int joueur) {
  return joueur == Ouest ? m.PossiblesOuest : joueur == Est ? m.PossiblesEst : 0;
}

// c ranks above every card of the mask (always, for an empty mask).
bool AuDessusDe(int c, uint32_t masque) { return c < PlusHaute(masque); }

// The reference record of the holding, when the table is to be read and has one.
const TRecordPosition* Reference(const Moteur& m) {
  if (!m.a.JoueAlphaBetaAB || m.a.references == nullptr) return nullptr;
  const int i = m.t.IndexRessource;
  if (i <= 0 || i > static_cast<int>(m.a.references->TablePositions().size())) return nullptr;
  const TRecordPosition& r = m.a.references->Position(i);
  return r.mots[1] != 0 ? &r : nullptr;
}

// Plies 1..dernier as one mask of play codes: the card, or 14 + the player for a discard.
uint32_t CleDesPlis(const Moteur& m, int dernier) {
  uint32_t cle = 0;
  for (int p = 1; p <= dernier; ++p) {
    const int c = m.CarteJouee[p];
    cle |= Puissance2(c == PasDeCarte ? PasDeCarte + m.JoueurDuPli[p] : c);
  }
  return cle;
}

// OR of column `valeurs` over the rows whose column `cles` equals the key, less the
// cards of the key; 0 when no row matches.
uint32_t LigneReference(const TRecordPosition& r, int cles, int valeurs, uint32_t cle) {
  const int n = std::min<int>(r.mots[5001], 1000);
  uint32_t masque = 0;
  for (int i = 1; i <= n; ++i)
    if (static_cast<uint32_t>(r.mots[size_t(cles * 1000 + i)]) == cle)
      masque |= static_cast<uint32_t>(r.mots[size_t(valeurs * 1000 + i)]) & ~cle;
  return masque;
}

void PreselectionEntame(Moteur& m, int32_t& masque) {
  const TLimite& l = m.limite;
  const int p = m.PliCourant;
  // A hand whose entries are spent does not lead.
  if (!PeutEntamer(m, Sud)) {
    masque = m.MainNord;
    return;
  }
  if (!PeutEntamer(m, Nord)) {
    masque = m.MainSud;
    return;
  }
  if (const TRecordPosition* r = Reference(m); r && (p == 1 || p == 5)) {
    uint32_t table = 0;
    if (p == 1)
      for (int i = 1; i <= std::min<int>(r->mots[5001], 1000); ++i) table |= static_cast<uint32_t>(r->mots[size_t(i)]);
    else table = LigneReference(*r, 3, 4, CleDesPlis(m, 4));
    table &= static_cast<uint32_t>(masque);
    // A line the table has no row for is played by the general rules.
    if (table) {
      masque = static_cast<int32_t>(table);
      return;
    }
  }
  if (const uint32_t seche = EntameDeLaMainSeche(m.MainSud, m.MainNord)) {
    masque &= static_cast<int32_t>(seche);
    return;
  }
  // Leading the top card from a hand with limited entries may spend the entry it needs.
  const int haute = PlusHaute(m.MainsNS);
  if (NbBits(m.RestantFlanc) <= 1 && !l.Limitee((m.MainSud & Puissance2(haute)) ? Sud : Nord)) {
    masque = static_cast<int32_t>(Puissance2(haute));
    return;
  }
  // With an entry limit the weaker hand's lead may waste the entry it needs later.
  if (l.RemonteesLimitees) return;
  if (const uint32_t faible = EntameDeLaMainFaible(m.MainSud, m.MainNord)) masque = static_cast<int32_t>(faible);
}

void PreselectionTroisieme(Moteur& m, int32_t& masque) {
  const int p = m.PliCourant;
  const auto& tables = Masques();
  if (const TRecordPosition* r = Reference(m); r && p == 3) {
    const uint32_t table = LigneReference(*r, 1, 2, CleDesPlis(m, 2)) & static_cast<uint32_t>(masque);
    if (table) {
      masque = static_cast<int32_t>(table);
      return;
    }
  }
  const int H = m.CarteGagnante(m.PliCourant);
  const int32_t basse = static_cast<int32_t>(Puissance2(PlusBasse(masque)));
  if (H < PlusHaute(masque)) {
    masque = basse;
    return;
  }
  // With its entries limited, the third hand may need to win its partner's trick to
  // take the lead: overtaking is then a play of its own.
  const bool limitee = m.limite.Limitee(m.JoueurApres(m.PliCourant));
  const int a = m.CarteJouee[p - 2], b = m.CarteJouee[p - 1];
  if (!limitee && a < b && AuDessusDe(a, m.RestantFlanc)) {
    masque = basse;
    return;
  }
  // Covering one's own lead with the card just above it wins or loses exactly as the
  // lead does, and spends a card.
  if (!limitee && H > 1 && H == a && (masque & tables.Dessous[H])) masque &= ~static_cast<int32_t>(Puissance2(H - 1));
  masque &= ~static_cast<int32_t>(tables.Entre[PlusBasse(masque)][H]);
}

// Second and fourth hands: X cannot hold another card when that would leave his
// partner short of his minimum length.
void PreselectionFlanc(Moteur& m, int32_t& masque, int x) {
  const int p = m.PliCourant, P = Partenaire[x];
  if (NbBits(m.JoueesPar[x]) >= m.t.NbCartesFlanc - m.limite.LongueurMin[P]) masque = 0;
  if (p % 4 == 0 && masque > 0 && m.Defausses[P] > 0) {
    // X holds every card left: win as cheaply as he can, or play his lowest. With an
    // entry limit he may also let declarer's card win, to leave the lead in a hand that
    // cannot reach the other one.
    const uint32_t tout = static_cast<uint32_t>(masque);
    uint32_t garde = Puissance2(BasseAuDessus(tout, m.CarteGagnante(m.PliCourant)));
    if (m.limite.RemonteesLimitees) garde |= Puissance2(PlusBasse(tout));
    masque = static_cast<int32_t>(garde);
  }
}

} // namespace

void PreselectionCandidats(Moteur& m) {
  const int p = m.PliCourant;
  int32_t& masque = m.MasqueCandidats[p];
  if (masque <= 0) return;
  switch (p % 4) {
  case 1: PreselectionEntame(m, masque); break;
  case 3: PreselectionTroisieme(m, masque); break;
  default: PreselectionFlanc(m, masque, m.JoueurApres(m.PliCourant)); break;
  }
}

bool AccepteCandidat(const Moteur& m, const noeud& n, int nombre, int c, int joueur) {
  const TTableCouleur& t = m.t;
  const TLimite& l = m.limite;
  const int p = m.PliCourant;
  const int P = Partenaire[joueur];
  const bool flanc = !Declarant(joueur);

  // Equivalent cards are tried once.
  if (flanc) {
    // Once the partner has shown out the split is known and no card stands for another.
    const bool connue = (t.MasqueConnu[Ouest] | t.MasqueConnu[Est]) & Puissance2(c);
    if (m.Defausses[P] == 0 && !connue)
      for (int i = 1; i <= nombre; ++i)
        if (t.Representant[n.CandidatCarte[i]] == t.Representant[c]) return false;
  } else if (nombre > 0 && n.CandidatJoueur[nombre] == joueur) {
    if (Touchent(c, n.CandidatCarte[nombre], SeparentLeDeclarant(m, p, m.RestantFlanc, MainDe(m, P)))) return false;
  }

  // After a defender showed out, a void hand on one side leaves nothing to choose
  // at the lead but the top card.
  if (p % 4 == 1 && p >= 5 && (m.CarteJouee[p - 1] == PasDeCarte || m.CarteJouee[p - 3] == PasDeCarte) &&
      (m.MainSud == 0 || m.MainNord == 0) && c != PlusHaute(static_cast<uint32_t>(m.MasqueCandidats[p])))
    return false;

  if (!flanc) return true;

  // Lengths, points and vacant places.
  const int joue = NbBits(m.JoueesPar[joueur]);
  if (t.NbCartesFlanc - l.LongueurMin[P] < joue + 1) return false;
  if (m.PointsFlanc - l.PointsMin[P] < m.PointsJoues[joueur] + PointsCarte(c)) return false;
  if (t.PlacesVacantes[joueur] < joue + 1) return false;

  // The defenders' last card decides both lengths: they must keep both parities.
  if (l.Parite[Ouest] != TParite::Libre && l.Parite[Est] != TParite::Libre && m.Defausses[Ouest] == 0 &&
      m.Defausses[Est] == 0 && NbBits(m.JoueesPar[Ouest]) + NbBits(m.JoueesPar[Est]) + 1 == t.NbCartesFlanc &&
      !PariteRespectee(l.Parite[P], NbBits(m.JoueesPar[P])))
    return false;
  return true;
}

void CompleteListeFlanc(const Moteur& m, noeud& n, int nombre, int joueur) {
  const TLimite& l = m.limite;
  const int32_t masque = m.MasqueCandidats[m.PliCourant];
  const int P = Partenaire[joueur];
  bool defausse;
  if (masque == -1) {
    defausse = true;
  } else if (m.Defausses[P] == 0) {
    // Showing out fixes his length: it must meet what the constraints ask of him.
    const int joue = NbBits(m.JoueesPar[joueur]);
    defausse =
        joue >= l.LongueurMin[joueur] && (l.FlancFort == TFlanc::Aucun || m.PointsJoues[joueur] >= l.PointsMin[joueur]);
    if (joueur == Ouest) defausse = defausse && PariteRespectee(l.Parite[Ouest], joue);
  } else {
    // His partner is void: he holds every card left and must follow when he can.
    defausse = masque == 0;
  }
  int i = nombre;
  if (defausse) {
    ++i;
    n.CandidatCarte[size_t(i)] = PasDeCarte;
    n.CandidatJoueur[size_t(i)] = joueur;
  }
  ++i;
  n.CandidatCarte[size_t(i)] = FinDeListe;
  n.CandidatJoueur[size_t(i)] = joueur;
}

int CleDeTri(const Moteur& m, const noeud& n, int i) {
  const int p = m.PliCourant;
  const int c = n.CandidatCarte[size_t(i)], x = n.CandidatJoueur[size_t(i)];
  const int P = Partenaire[x];
  const int H = m.CarteGagnante(m.PliCourant);
  const uint32_t masque = m.MasqueCandidats[p] > 0 ? static_cast<uint32_t>(m.MasqueCandidats[p]) : 0u;
  switch (p % 4) {
  case 1: {
    const uint16_t autre = MainDe(m, P);
    if (autre) {
      if (MaitresseEtUneAutre(c, m.MainsNS, m.RestantFlanc)) return c + 600;
      if (DeuxPlusHautesAuDessus(autre, m.RestantFlanc)) return c + 500;
      return 500;
    }
    if (MainDe(m, x) & Puissance2(PlusHaute(m.MainsNS | m.RestantFlanc))) return 600;
    if (c == PlusBasse(MainDe(m, x))) return 400;
    return c + 500;
  }
  case 3: return CleTroisieme(c, H, m.PossiblesEstDepart);
  case 2: {
    const int chef = m.JoueurDuPli[p - 1], troisieme = Partenaire[chef];
    const uint16_t suivante = MainDe(m, troisieme);
    int cle;
    if (MainDe(m, chef) == 0 && NbBits(suivante) < 2) cle = 500 - c;
    else if (suivante == 0) cle = CleSecondTroisiemeVide(c, H, masque);
    else if (m.Defausses[P] > 0 && NbBits(suivante) == 1) cle = CleSecondQuatriemeVide(c, H, suivante);
    else cle = CleSecond(c, H);
    return PossiblesDe(m, P) & Puissance2(c) ? cle : cle + 500;
  }
  default: {
    int cle = c + 100;
    if ((m.MainsNSDepart & Puissance2(H)) && c < H) cle = c + 600;
    return PossiblesDe(m, P) & Puissance2(c) ? cle : cle + 500;
  }
  }
}

void TrieCandidats(Moteur& m, noeud& n) {
  int k = 0;
  while (k < DernierIndex && n.CandidatCarte[size_t(k + 1)] >= 1 && n.CandidatCarte[size_t(k + 1)] <= 13) ++k;
  TrieParCles(n.CandidatCarte, n.CandidatJoueur, m.CleCandidat, k);
}

void ChercheCandidats(Moteur& m, noeud& n) {
  const int p = m.PliCourant;
  n.CandidatCarte.fill(FinDeListe);
  n.CandidatJoueur.fill(0);
  int x = 0; // 0: the lead may come from either hand
  int32_t masque = 0;
  switch (p % 4) {
  case 1:
    if (m.MainSud == 0) {
      x = Nord;
      masque = m.MainNord;
    } else if (m.MainNord == 0) {
      x = Sud;
      masque = m.MainSud;
    } else {
      masque = m.MainsNS;
    }
    break;
  case 3:
    x = m.JoueurApres(m.PliCourant);
    masque = MainDe(m, x);
    break;
  default:
    x = m.JoueurApres(m.PliCourant);
    masque = m.Defausses[x] == 0
                 ? static_cast<int32_t>(m.RestantFlanc & PossiblesDe(m, x) & ~m.t.MasqueConnu[Partenaire[x]])
                 : -1;
    break;
  }
  m.MasqueCandidats[p] = masque;

  int nombre = 0;
  if (masque > 0) {
    PreselectionCandidats(m);
    const uint32_t choix = static_cast<uint32_t>(std::max(m.MasqueCandidats[p], 0));
    for (int c = 1; c <= 13; ++c) {
      if (!(choix & Puissance2(c))) continue;
      const int j = x ? x : (m.MainSud & Puissance2(c)) ? Sud : Nord;
      if (AccepteCandidat(m, n, nombre, c, j)) {
        assert(nombre < DernierIndex - 2);
        ++nombre;
        n.CandidatCarte[size_t(nombre)] = c;
        n.CandidatJoueur[size_t(nombre)] = j;
      } else {
        m.MasqueCandidats[p] &= ~static_cast<int32_t>(Puissance2(c));
      }
    }
  }

  int fin = nombre;
  switch (p % 4) {
  case 1: n.CandidatJoueur[size_t(fin + 1)] = x; break;
  case 3:
    // A void North-South hand discards.
    if (m.MasqueCandidats[p] == 0) {
      ++fin;
      n.CandidatCarte[size_t(fin)] = PasDeCarte;
      n.CandidatJoueur[size_t(fin)] = x;
    }
    n.CandidatJoueur[size_t(fin + 1)] = x;
    break;
  default: CompleteListeFlanc(m, n, nombre, x); break;
  }

  if (nombre >= 2) {
    for (int i = 1; i <= nombre; ++i) m.CleCandidat[size_t(i)] = CleDeTri(m, n, i);
    TrieCandidats(m, n);
  }
}

} // namespace vortanel
