#include "results/monde.hpp"

#include "core/remontees.hpp"

#include <algorithm>
#include <utility>

namespace vortanel {

namespace {

uint32_t Bit(int c) { return uint32_t{1} << c; }
bool Declarant(int joueur) { return joueur == Sud || joueur == Nord; }
// The cards from the ace to the five.
constexpr uint32_t AsAuCinq = 0x7FE; // bits 1..10

int Basse(uint32_t m) { return PlusBasse(m); }
// The lowest card of m that ranks above h, else the lowest card of m.
int BasseAuDessus(uint32_t m, int h) {
  const uint32_t dessus = m & Masques().Dessus[h];
  return Basse(dessus ? dessus : m);
}

// Top two cards of `main` above the top two of `w`, card for card.
bool DeuxAuDessus(uint32_t main, uint32_t w) {
  if (NbBits(main) < 2) return false;
  const int m1 = PlusHaute(main), w1 = PlusHaute(w);
  const int m2 = PlusHaute(main & ~Bit(m1)), w2 = PlusHaute(w & ~Bit(w1));
  return m1 < w1 && m2 < w2;
}

struct Pli {
  int p, position, x, meneur;
  int H; // highest card of the trick so far, 14 at a lead
};

Pli Situation(const TEtatMonde& e) {
  Pli s{};
  s.p = e.Pli + 1;
  s.position = s.p % 4;
  const int debut = s.p - (s.position == 0 ? 4 : s.position) + 1;
  s.meneur = s.position == 1 ? 0 : e.Joueur[debut];
  const uint16_t cartes = s.position == 1 ? 0 : e.CartesDuPli[size_t((s.p - 1) / 4 + 1)];
  s.H = PlusHaute(cartes);
  s.x = s.position == 1 ? 0 : Suivant[e.Joueur[s.p - 1]];
  return s;
}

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
  const uint32_t S = e.Main[Sud], N = e.Main[Nord];
  if (NbBits(S) == 1) return m & S ? m & S : m;
  if (NbBits(N) == 1) return m & N ? m & N : m;
  // With a limit the weaker hand's lead may spend the entry it needs later.
  if (!S || !N || e.RemonteesSud < 6 || e.RemonteesNord < 6) return m;
  if (PlusBasse(N) < PlusHaute(S)) return m & S;
  if (PlusBasse(S) < PlusHaute(N)) return m & N;
  return m;
}

uint32_t PreselectionSecond(const TEtatMonde& e, const Pli& s, uint32_t m) {
  if (s.H < PlusHaute(m)) return Bit(Basse(m));
  if (e.Main[s.meneur] == 0 && NbBits(e.Main[Partenaire[s.meneur]]) <= 1) return Bit(PlusHaute(m));
  const uint32_t honneurs = m & AsAuCinq;
  if (honneurs && PlusHaute(honneurs) < s.H) {
    const uint32_t dessous = honneurs & Masques().Dessous[s.H];
    if (dessous) m &= ~Bit(PlusHaute(dessous));
  }
  return m;
}

uint32_t PreselectionTroisieme(const TEtatMonde& e, const Pli& s, uint32_t m) {
  const int quatrieme = Suivant[s.x];
  if (!e.Vide(quatrieme)) return s.H < PlusHaute(m) ? Bit(Basse(m)) : m;
  if (!(e.EW0 & Bit(s.H))) return Bit(Basse(m));
  return Bit(BasseAuDessus(m, s.H));
}

uint32_t PreselectionQuatrieme(const TEtatMonde& e, const Pli& s, uint32_t m) {
  if (!(e.NS0 & Bit(s.H))) return Bit(Basse(m));
  return Bit(BasseAuDessus(m, s.H));
}

// The cards that keep two cards of one player apart.
uint32_t Separation(const TEtatMonde& e, const Pli& s, int joueur) {
  if (!Declarant(joueur)) {
    uint32_t S = uint32_t(e.Main[Sud]) | e.Main[Nord];
    for (int q = s.p - s.position + 1; q < s.p; ++q)
      if (Declarant(e.Joueur[q]) && e.Carte[q] <= 13) S |= Bit(e.Carte[q]);
    return S;
  }
  uint32_t S = uint32_t(e.Main[Ouest]) | e.Main[Est];
  if (s.position == 1) S |= e.Main[Partenaire[joueur]];
  if (s.position == 3 && e.Carte[s.p - 2] <= 13) S |= Bit(e.Carte[s.p - 2]);
  return S;
}

int Cle(const TEtatMonde& e, const Pli& s, int c, int joueur, uint32_t m) {
  switch (s.position) {
  case 1: {
    const uint32_t W = uint32_t(e.Main[Ouest]) | e.Main[Est];
    if (NbBits(W) <= 1) return 600 - c;
    if (DeuxAuDessus(e.Main[joueur], W)) return c + 400;
    if (DeuxAuDessus(e.Main[Partenaire[joueur]], W)) return c + 500;
    const uint32_t NS = uint32_t(e.Main[Sud]) | e.Main[Nord];
    if (c < PlusHaute(W) && PlusHaute(NS & ~Bit(c)) < PlusHaute(W)) return c + 500;
    return 500;
  }
  case 2: {
    const uint32_t troisieme = e.Main[Partenaire[s.meneur]];
    if (!troisieme) return c < s.H && !(Masques().Entre[s.H][c] & m) ? 800 : c;
    if (!e.Vide(Partenaire[joueur])) return c == s.H - 1 && c < 5 ? 600 : c + 500;
    return c < s.H && c < PlusHaute(troisieme) ? c + 600 : c;
  }
  case 3:
    return !(e.NS0 & Bit(s.H)) && c < s.H ? c + 1000 : c + 500;
  default:
    return c;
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
  e.NbPlis = 4 * t.NbLevees;
  if (a.limite.RemonteesLimitees) {
    e.RemonteesSud = a.limite.RemonteesSud;
    e.RemonteesNord = a.limite.RemonteesNord;
  }
  return e;
}

void TEtatMonde::Joue(int c, int j) {
  ++Pli;
  Carte[size_t(Pli)] = c;
  Joueur[size_t(Pli)] = j;
  const size_t t = size_t(NumeroPli());
  if (Pli % 4 == 1) CartesDuPli[t] = 0;
  if (c == PasDeCarte) {
    ++Defausses[size_t(j)];
  } else {
    Main[size_t(j)] &= static_cast<uint16_t>(~Bit(c));
    CartesDuPli[t] |= static_cast<uint16_t>(Bit(c));
  }
  if (Pli % 4 == 0) Levees[t] = Levees[t - 1] + ((NS0 & Bit(PlusHaute(CartesDuPli[t]))) ? 1 : 0);
}

void TEtatMonde::Retire() {
  const int c = Carte[size_t(Pli)], j = Joueur[size_t(Pli)];
  if (c == PasDeCarte) {
    --Defausses[size_t(j)];
  } else {
    Main[size_t(j)] |= static_cast<uint16_t>(Bit(c));
    CartesDuPli[size_t(NumeroPli())] &= static_cast<uint16_t>(~Bit(c));
  }
  Carte[size_t(Pli)] = Joueur[size_t(Pli)] = 0;
  --Pli;
}

bool TEtatMonde::PeutEntamer(int main) const {
  const uint16_t depart = main == Sud ? Sud0 : static_cast<uint16_t>(NS0 & ~Sud0);
  TPlisDUneMain p;
  p.faits = Pli / 4;
  for (int t = 1; t <= p.faits; ++t) {
    if (Joueur[size_t(4 * t - 3)] == main) p.menees |= 1u << t;
    if (depart & Bit(PlusHaute(CartesDuPli[size_t(t)]))) p.gagnees |= 1u << t;
  }
  return PeutEntamerAvecRemontees(main == Sud ? RemonteesSud : RemonteesNord, p);
}

TCandidatsMonde CandidatsMonde(const TEtatMonde& e) {
  TCandidatsMonde l;
  l.carte.fill(FinDeListe);
  const Pli s = Situation(e);
  uint32_t m = 0;
  bool limite = false, vide = false;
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
    if (!(m & Bit(c))) continue;
    const int j = s.x ? s.x : (e.Main[Sud] & Bit(c)) ? Sud : Nord;
    // Cards that touch, nothing of the other side between them, are one card.
    const bool test = NbBits(m) >= 2 && (Declarant(j) || !e.Vide(Partenaire[j]));
    if (test && n > 0 && l.joueur[size_t(n)] == j &&
        !(Masques().Entre[c][l.carte[size_t(n)]] & Separation(e, s, l.joueur[size_t(n)])))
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
  l.joueur[size_t(n + 1)] = s.x;

  if (l.reelles >= 2) {
    uint32_t reste = 0;
    for (int i = 1; i <= l.reelles; ++i) reste |= Bit(l.carte[size_t(i)]);
    for (int i = 1; i <= l.reelles; ++i) l.cle[size_t(i)] = Cle(e, s, l.carte[size_t(i)], l.joueur[size_t(i)], reste);
    // Exchange passes as the search sorts its candidates; equal keys may change order.
    std::array<int, MaxCandidatsMonde + 2> cle = l.cle;
    for (bool echange = true; echange;) {
      echange = false;
      for (int a = 1; a < l.reelles; ++a)
        for (int b = a + 1; b <= l.reelles; ++b)
          if (cle[size_t(a)] < cle[size_t(b)]) {
            std::swap(l.carte[size_t(a)], l.carte[size_t(b)]);
            std::swap(l.joueur[size_t(a)], l.joueur[size_t(b)]);
            std::swap(cle[size_t(a)], cle[size_t(b)]);
            echange = true;
          }
    }
  }
  return l;
}

noeudM* ArbreMonde::Nouveau(int carte, int pli, int joueur, noeudM* pere) {
  noeudM& n = noeuds_.emplace_back();
  n.Carte = carte;
  n.Pli = pli;
  n.Joueur = joueur;
  n.Pere = pere;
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
  for (noeudM& n : noeuds_) n.Succes = n.Valeur == V ? 1.0 : 0.0;
}

void ArbreMonde::Developpe(noeudM& n, TEtatMonde& e) {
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
  const bool flanc = (e.Pli + 1) % 2 == 0;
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
      if (v != n.PremierFils->Valeur) n.PremierFils = fils;
    }
    if (dernierPli) continue;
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
  return n > 0 ? (std::max(courant, -1) + 1) % n : -1;
}

} // namespace vortanel
