/*
 * Plays out one retained world with every hand seen, as a game tree. TEtatMonde holds the hands,
 * the cards played and the running trick tally. CandidatsMonde picks and orders the cards worth
 * trying at the next ply. ArbreMonde::Construit starts from TEtatMonde::Depart, and Developpe
 * plays each candidate with Joue, recurses, then undoes it with Retire, so those calls must stay
 * paired. Declarer's plies take the largest value and the defenders' the smallest, with bounds
 * cutting the search, and Succes marks the nodes worth the root's value.
 */
#include "results/monde.hpp"

#include <algorithm>

namespace vortanel {

namespace {

// The cards from the ace to the five.
constexpr uint32_t AsAuCinq = 0x7FE; // bits 1..10

// p is the ply about to be played and position is p % 4, so a lead is 1 and the fourth card is 0.
// x is the player to play and meneur the trick's leader, both 0 at a lead.
struct Pli {
  int p, position, x, meneur;
  int H; // highest card of the trick so far, 14 at a lead
};

Pli Situation(const TEtatMonde& e) {
  Pli s{};
  s.p = e.Pli + 1;
  s.position = s.p % 4;
  s.meneur = s.position == 1 ? 0 : e.Meneur(s.p);
  s.H = e.CarteGagnante(s.p);
  s.x = s.position == 1 ? 0 : e.JoueurApres(s.p);
  return s;
}

// Limits on entries are tested before voids, so a hand without entries is left out even when its
// partner is void.
uint32_t MasqueEntame(const TEtatMonde& e, bool& limite) {
  limite = false;
  // A hand whose entries are spent leads only after winning the previous trick.
  if (!e.PeutEntamer(Sud)) {
    limite = true;
    return e.Main[Nord];
  }
  if (!e.PeutEntamer(Nord)) {
    limite = true;
    return e.Main[Sud];
  }
  if (e.Vide(Sud)) return e.Main[Nord];
  if (e.Vide(Nord)) return e.Main[Sud];
  return uint32_t(e.Main[Sud]) | e.Main[Nord];
}

uint32_t PreselectionEntame(const TEtatMonde& e, uint32_t m, bool limite) {
  if (limite) return m;
  // A lead from the hand that EntameDeLaMainSeche picks is kept when the candidates hold one of
  // its cards; otherwise every candidate stays.
  if (const uint32_t seche = EntameDeLaMainSeche(e.Main[Sud], e.Main[Nord])) return m & seche ? m & seche : m;
  // With a limit the weaker hand's lead may spend the entry it needs later.
  if (e.RemonteesSud < 6 || e.RemonteesNord < 6) return m;
  const uint32_t faible = EntameDeLaMainFaible(e.Main[Sud], e.Main[Nord]);
  return faible ? m & faible : m;
}

uint32_t PreselectionSecond(const TEtatMonde& e, const Pli& s, uint32_t m) {
  if (s.H < PlusHaute(m)) return Puissance2(PlusBasse(m));
  // When the leader has no card left and the third hand at most one, only the highest card is
  // tried.
  if (e.Main[s.meneur] == 0 && NbBits(e.Main[Partenaire[s.meneur]]) <= 1) return Puissance2(PlusHaute(m));
  const uint32_t honneurs = m & AsAuCinq;
  if (honneurs && PlusHaute(honneurs) < s.H) {
    // Of the honours in the Dessous mask of H, only the one PlusHaute returns is dropped.
    const uint32_t dessous = honneurs & Masques().Dessous[s.H];
    if (dessous) m &= ~Puissance2(PlusHaute(dessous));
  }
  return m;
}

uint32_t PreselectionTroisieme(const TEtatMonde& e, const Pli& s, uint32_t m) {
  const int quatrieme = Suivant[s.x];
  if (!e.Vide(quatrieme)) return s.H < PlusHaute(m) ? Puissance2(PlusBasse(m)) : m;
  // With the fourth hand void, the third hand plays its lowest card unless H is one of East-West's
  // starting cards; then it plays the lowest card BasseAuDessus finds above H.
  if (!(e.EW0 & Puissance2(s.H))) return Puissance2(PlusBasse(m));
  return Puissance2(BasseAuDessus(m, s.H));
}

uint32_t PreselectionQuatrieme(const TEtatMonde& e, const Pli& s, uint32_t m) {
  if (!(e.NS0 & Puissance2(s.H))) return Puissance2(PlusBasse(m));
  return Puissance2(BasseAuDessus(m, s.H));
}

// The cards that keep two cards of one player apart.
uint32_t Separation(const TEtatMonde& e, const Pli& s, int joueur) {
  // For a defender, declarer's cards in hand and those declarer played earlier in this trick
  // separate two cards. For declarer, SeparentLeDeclarant decides from the defenders' cards and
  // the partner's hand.
  if (!Declarant(joueur)) {
    uint32_t S = uint32_t(e.Main[Sud]) | e.Main[Nord];
    for (int q = s.p - s.position + 1; q < s.p; ++q)
      if (Declarant(e.JoueurDuPli[size_t(q)]) && e.CarteJouee[size_t(q)] <= 13)
        S |= Puissance2(e.CarteJouee[size_t(q)]);
    return S;
  }
  return SeparentLeDeclarant(e, s.p, uint32_t(e.Main[Ouest]) | e.Main[Est], e.Main[Partenaire[joueur]]);
}

// The key TrieParCles orders the candidates by, chosen by the card's place in the trick.
int Cle(const TEtatMonde& e, const Pli& s, int c, int joueur, uint32_t m) {
  switch (s.position) {
  case 1: {
    const uint32_t W = uint32_t(e.Main[Ouest]) | e.Main[Est];
    if (NbBits(W) <= 1) return 600 - c;
    if (DeuxPlusHautesAuDessus(e.Main[joueur], W)) return c + 400;
    if (DeuxPlusHautesAuDessus(e.Main[Partenaire[joueur]], W)) return c + 500;
    if (MaitresseEtUneAutre(c, uint32_t(e.Main[Sud]) | e.Main[Nord], W)) return c + 500;
    return 500;
  }
  case 2: {
    const uint32_t troisieme = e.Main[Partenaire[s.meneur]];
    if (!troisieme) return CleSecondTroisiemeVide(c, s.H, m);
    if (!e.Vide(Partenaire[joueur])) return CleSecond(c, s.H);
    return CleSecondQuatriemeVide(c, s.H, troisieme);
  }
  case 3: return CleTroisieme(c, s.H, e.NS0);
  default: return c;
  }
}

} // namespace

TEtatMonde TEtatMonde::Depart(const Analyse& a, int monde) {
  const TTableCouleur& t = a.table;
  TEtatMonde e;
  for (int h = 1; h <= 4; ++h) e.Main[size_t(h)] = static_cast<uint16_t>(t.MainsMondeRetenu[size_t(h)][size_t(monde)]);
  e.NS0 = e.Main[Sud] | e.Main[Nord];
  e.EW0 = e.Main[Ouest] | e.Main[Est];
  e.Sud0 = e.Main[Sud];
  // Four plies to a trick: 3 tricks give 12 plies.
  e.NbPlis = 4 * t.NbLevees;
  if (a.limite.RemonteesLimitees) {
    e.RemonteesSud = a.limite.RemonteesSud;
    e.RemonteesNord = a.limite.RemonteesNord;
  }
  return e;
}

// Plies count from 1. A code outside 1..13 leaves the hand unchanged. Each fourth ply sets the
// tally of trick t from the tally after trick t - 1, plus one when GagnePli holds.
void TEtatMonde::Joue(int c, int j) {
  ++Pli;
  Pose(Pli, c, j);
  if (c >= 1 && c <= 13) Main[size_t(j)] &= static_cast<uint16_t>(~Puissance2(c));
  if (Pli % 4 == 0) {
    const int t = Pli / 4;
    Levees[size_t(t)] = Levees[size_t(t - 1)] + (GagnePli(t, Sud0, static_cast<uint16_t>(NS0 & ~Sud0)) ? 1 : 0);
  }
}

// Levees is left as it is: the next Joue that completes the trick writes it again.
void TEtatMonde::Retire() {
  const int c = CarteJouee[size_t(Pli)], j = JoueurDuPli[size_t(Pli)];
  Enleve(Pli, c, j);
  if (c >= 1 && c <= 13) Main[size_t(j)] |= static_cast<uint16_t>(Puissance2(c));
  --Pli;
}

bool TEtatMonde::PeutEntamer(int main) const {
  return PeutEntamerAvecRemontees(main == Sud ? RemonteesSud : RemonteesNord, PlisDe(main, Pli / 4));
}

TCandidatsMonde CandidatsMonde(const TEtatMonde& e) {
  TCandidatsMonde l;
  l.carte.fill(FinDeListe);
  const Pli s = Situation(e);
  uint32_t m = 0;
  bool limite = false, vide = false;
  // At the second and fourth places, vide records a void hand so that a PasDeCarte entry can be
  // added.
  if (s.position == 1) {
    m = MasqueEntame(e, limite);
  } else if (s.position == 3) {
    m = e.Main[size_t(s.x)];
  } else {
    vide = e.Vide(s.x) || e.Main[size_t(s.x)] == 0;
    m = e.Vide(s.x) ? 0 : e.Main[size_t(s.x)];
  }

  if (m) {
    switch (s.position) {
    case 1: m = PreselectionEntame(e, m, limite); break;
    case 2: m = PreselectionSecond(e, s, m); break;
    case 3: m = PreselectionTroisieme(e, s, m); break;
    default: m = PreselectionQuatrieme(e, s, m); break;
    }
  }

  int n = 0;
  for (int c = 1; c <= 13; ++c) {
    if (!(m & Puissance2(c))) continue;
    // At a lead x is 0, so the card belongs to whichever of South and North holds it.
    const int j = s.x ? s.x : (e.Main[Sud] & Puissance2(c)) ? Sud : Nord;
    // Cards that touch, nothing of the other side between them, are one card.
    const bool test = NbBits(m) >= 2 && (Declarant(j) || !e.Vide(Partenaire[j]));
    // Each card is compared with the last card kept, so a run of touching cards keeps only its
    // first card.
    if (test && n > 0 && l.joueur[size_t(n)] == j &&
        Touchent(c, l.carte[size_t(n)], Separation(e, s, l.joueur[size_t(n)])))
      continue;
    ++n;
    l.carte[size_t(n)] = c;
    l.joueur[size_t(n)] = j;
  }
  l.reelles = n;
  if (s.position == 3 ? n == 0 : (s.position % 2 == 0 && vide)) {
    ++n;
    l.carte[size_t(n)] = PasDeCarte;
    l.joueur[size_t(n)] = s.x;
  }
  // The slot after the last entry also names the player to play, even when no card was listed.
  l.joueur[size_t(n + 1)] = s.x;

  if (l.reelles >= 2) {
    uint32_t reste = 0;
    for (int i = 1; i <= l.reelles; ++i) reste |= Puissance2(l.carte[size_t(i)]);
    for (int i = 1; i <= l.reelles; ++i) l.cle[size_t(i)] = Cle(e, s, l.carte[size_t(i)], l.joueur[size_t(i)], reste);
    // Exchange passes as the search sorts its candidates; equal keys may change order.
    std::array<int, MaxCandidatsMonde + 2> cle = l.cle;
    // l.cle is not passed, so it keeps the keys in the order the cards were listed.
    TrieParCles(l.carte, l.joueur, cle, l.reelles);
  }
  return l;
}

noeudM* ArbreMonde::Nouveau(int carte, int pli, int joueur, noeudM* pere) {
  noeudM& n = noeuds_.emplace_back();
  n.Carte = carte;
  n.Pli = pli;
  n.Joueur = joueur;
  n.Pere = pere;
  // Odd plies, declarer's, start at ValeurInconnue. A child starts with its parent's bounds.
  n.Valeur = pli % 2 == 1 ? ValeurInconnue : 0;
  n.CandidatCarte.fill(FinDeListe);
  if (pere) {
    n.BorneInf = pere->BorneInf;
    n.BorneSup = pere->BorneSup;
  }
  return &n;
}

void ArbreMonde::Dispose() {
  noeuds_.clear();
  racine_ = nullptr;
  monde_ = -1;
}

void ArbreMonde::Construit(const Analyse& a, int monde) {
  Dispose();
  monde_ = monde;
  TEtatMonde e = TEtatMonde::Depart(a, monde);
  racine_ = Nouveau(0, 0, 0, nullptr);
  Developpe(*racine_, e);
  const int V = racine_->Valeur;
  // Succes is 1 only for nodes worth the root's value: with a root worth 3, a node worth 2 gets 0.
  for (noeudM& n : noeuds_) n.Succes = n.Valeur == V ? 1.0 : 0.0;
}

void ArbreMonde::Developpe(noeudM& n, TEtatMonde& e) {
  // In the middle of a trick, this is the tally after the last complete trick.
  n.LeveesNS = e.Levees[size_t(e.Pli / 4)];
  if (e.Pli >= e.NbPlis) {
    n.Valeur = n.LeveesNS;
    return;
  }
  const TCandidatsMonde l = CandidatsMonde(e);
  n.CandidatCarte = l.carte;
  n.CandidatJoueur = l.joueur;
  if (l.carte[1] == FinDeListe) {
    // Nobody may play (the hand that must lead is void): the line ends here.
    n.Valeur = n.LeveesNS;
    return;
  }
  // Even plies are the defenders', who take the smallest value. Odd plies are declarer's, who
  // takes the largest.
  const bool flanc = (e.Pli + 1) % 2 == 0;
  // In the last trick every child is searched with no cut-off, and the node keeps the last child's
  // value.
  const bool dernierPli = e.Pli + 1 > e.NbPlis - 4;
  noeudM* precedent = nullptr;
  for (int i = 1; l.carte[size_t(i)] != FinDeListe; ++i) {
    noeudM* fils = Nouveau(l.carte[size_t(i)], e.Pli + 1, l.joueur[size_t(i)], &n);
    if (precedent) precedent->FrereSuivant = fils;
    else n.PremierFils = fils;
    precedent = fils;
    e.Joue(fils->Carte, fils->Joueur);
    Developpe(*fils, e);
    e.Retire();
    const int v = fils->Valeur;
    if (dernierPli || i == 1) {
      n.Valeur = v;
    } else if (flanc) {
      n.Valeur = std::min(n.Valeur, v);
    } else if (v > n.Valeur) {
      n.Valeur = v;
      // When a better value is found, that child becomes PremierFils, so the sibling chain from
      // PremierFils starts at it.
      if (v != n.PremierFils->Valeur) n.PremierFils = fils;
    }
    if (dernierPli) continue;
    // A defender's child below BorneInf, or a declarer's child above BorneSup, ends the loop and
    // is marked Coupure. For example, with BorneInf 2, a defender's child worth 1 cuts.
    if (flanc) {
      n.BorneSup = std::min(n.BorneSup, v);
      if (v < n.BorneInf) {
        fils->Coupure = true;
        n.Valeur = v;
        break;
      }
    } else {
      n.BorneInf = std::max(n.BorneInf, v);
      if (v > n.BorneSup) {
        fils->Coupure = true;
        n.Valeur = v;
        break;
      }
    }
  }
}

// False for a world outside the list. Otherwise true when some strategy from 1 to NbStrategies
// makes at least v tricks in it.
bool ValeurAtteinte(const Analyse& a, int monde, int v) {
  const TTableCouleur& t = a.table;
  if (monde < 0 || monde >= int(t.LeveesStrategies.Levees.size())) return false;
  const TLigneInteger& l = t.LeveesStrategies.Levees[size_t(monde)];
  for (int s = 1; s <= t.NbStrategies && s < int(l.size()); ++s)
    if (l[size_t(s)] >= v) return true;
  return false;
}

int MondeSuivant(const Analyse& a, int courant) {
  const int n = a.table.NbMondes;
  // Wraps around: with 3 worlds, 2 gives 0. Any courant below 0 gives 0, and no worlds give -1.
  return n > 0 ? (std::max(courant, -1) + 1) % n : -1;
}

} // namespace vortanel
