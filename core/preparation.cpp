#include "core/preparation.hpp"

#include <algorithm>
#include <utility>

#include "core/references.hpp"

namespace vortanel {

namespace {

using Rangee = std::array<int8_t, 14>;

uint32_t MasqueRangee(const Rangee& r) {
  uint32_t m = 0;
  for (int c = 1; c <= 13; ++c)
    if (r[c]) m |= 1u << c;
  return m;
}

int LongueurRangee(const Rangee& r) {
  int n = 0;
  for (int c = 1; c <= 13; ++c) n += r[c] != 0;
  return n;
}

// The codes of a row of presence flags, highest first.
std::vector<int> CodesRangee(const Rangee& r) {
  std::vector<int> codes;
  for (int c = 1; c <= 13; ++c)
    if (r[c]) codes.push_back(c);
  return codes;
}

TParite Inverse(TParite parite) {
  if (parite == TParite::Paire) return TParite::Impaire;
  if (parite == TParite::Impaire) return TParite::Paire;
  return parite;
}

TFlanc AutreFlanc(TFlanc flanc) {
  if (flanc == TFlanc::Ouest) return TFlanc::Est;
  if (flanc == TFlanc::Est) return TFlanc::Ouest;
  return flanc;
}

// Every split of the unknown cards that the constraints admit, by lengths.
struct Admissibles {
  bool existe = false;
  int plusLongOuest = 0;
  int plusLongEst = 0;
};

Admissibles ChercheAdmissibles(const Analyse& a) {
  const TTableCouleur& t = a.table;
  const TLimite& l = a.limite;
  uint32_t connues = 0;
  for (int r = 0; r < 7; ++r) connues |= MasqueRangee(t.Position[r]);
  const uint32_t inconnues = ToutesLesCartes & ~connues;
  std::vector<int> cartes;
  for (int c = 1; c <= 13; ++c)
    if (inconnues & (1u << c)) cartes.push_back(c);
  Admissibles res;
  const uint32_t n = static_cast<uint32_t>(cartes.size());
  for (uint32_t s = 0; s < (1u << n); ++s) {
    uint32_t ouest = t.MasqueConnu[Ouest];
    for (uint32_t i = 0; i < n; ++i)
      if (s & (1u << i)) ouest |= 1u << cartes[i];
    const uint32_t est = (inconnues & ~ouest) | t.MasqueConnu[Est];
    const int lo = NbBits(ouest), le = NbBits(est);
    if (!PariteRespectee(l.Parite[Ouest], lo)) continue;
    if (!DansIntervalle(lo, l.LongueurMin[Ouest] - 1, l.LongueurMax[Ouest] + 1)) continue;
    if (!DansIntervalle(le, l.LongueurMin[Est] - 1, l.LongueurMax[Est] + 1)) continue;
    if (!DansIntervalle(PointsMasque(ouest), l.PointsMin[Ouest] - 1, l.PointsMax[Ouest] + 1)) continue;
    if (!DansIntervalle(PointsMasque(est), l.PointsMin[Est] - 1, l.PointsMax[Est] + 1)) continue;
    if (lo > t.PlacesVacantes[Ouest] || le > t.PlacesVacantes[Est]) continue;
    res.existe = true;
    res.plusLongOuest = std::max(res.plusLongOuest, lo);
    res.plusLongEst = std::max(res.plusLongEst, le);
  }
  return res;
}

// The m lowest cards of a hand leave for row 4; returns how many left.
void GardeLesPlusHautes(TTableCouleur& t, int rangee, int garde) {
  int vues = 0;
  for (int c = 1; c <= 13; ++c) {
    if (!t.Position[rangee][c]) continue;
    if (++vues > garde) {
      t.Position[rangee][c] = 0;
      t.Position[4][c] = 1;
      --t.CartesEnJeu;
    }
  }
}

// With an entry limit the low cards stay in play: the longer hand's may be stranded,
// and a low card of either hand may be what passes the lead to the other. Beyond six
// tricks they cannot all be searched, and only a limited longer hand is refused there.
bool BassesGardees(const TLimite& l, int longueur) { return l.RemonteesLimitees && longueur <= 6; }

} // namespace

std::string MessageToujours(Langue langue, int levees) {
  const TMessages& m = TextesDe(langue).messages;
  return m.VousFerezToujours + std::to_string(levees) + (levees > 1 ? m.Levees : m.Levee);
}

std::string MessageSansRecherche(const Analyse& a) {
  const auto vide = [](const std::array<int8_t, 14>& main) {
    return std::all_of(main.begin(), main.end(), [](int8_t c) { return c == 0; });
  };
  if (vide(a.table.CopieSud) && vide(a.table.CopieNord)) return TextesDe(a.langue).messages.PosezNordSud;
  return MessageToujours(a.langue, a.ResultatDirect + a.table.LeveesEnPlus);
}

void FixeRemontees(TLimite& limite, int choixSud, int longueurSud, int choixNord, int longueurNord) {
  if (choixSud >= 0 && choixSud < longueurSud) {
    limite.RemonteesSud = choixSud;
    limite.RemonteesNord = 13;
  } else if (choixNord >= 0 && choixNord < longueurNord) {
    limite.RemonteesNord = choixNord;
    limite.RemonteesSud = 13;
  } else if (choixSud < 0 && choixNord < 0) {
    limite.RemonteesSud = 14;
    limite.RemonteesNord = 14;
  }
}

namespace {

bool Tenue(const Rangee& sud, const Rangee& nord, int c) { return sud[c] || nord[c]; }

// Within each run of touching cards North takes the highest ones.
void NordPrendLeHautDesSuites(Rangee& sud, Rangee& nord) {
  for (bool change = true; change;) {
    change = false;
    for (int a = 1; a <= 12; ++a)
      for (int b = a + 1; b <= 13; ++b) {
        if (!sud[a] || !nord[b]) continue;
        bool touche = true;
        for (int c = a; c <= b && touche; ++c) touche = Tenue(sud, nord, c);
        if (!touche) continue;
        sud[a] = 0, nord[a] = 1;
        nord[b] = 0, sud[b] = 1;
        change = true;
      }
  }
}

// With k opponents' cards, a hand's cards beyond its k + 1 highest can never beat one:
// they become the lowest free codes.
void PetitesEnBas(Rangee& main, const Rangee& autre, int longueur, int k) {
  int vues = 0;
  for (int c = 1; c <= 13; ++c)
    if (main[c] && ++vues > k + 1) main[c] = 0;
  int n = LongueurRangee(main);
  for (int c = 13; c >= 1 && n < longueur; --c)
    if (!main[c] && !autre[c]) main[c] = 1, ++n;
}

// The hand's cards below the reference card become the lowest codes.
void BassesSousLaReference(Rangee& main, const Rangee& reference, int compte, int k) {
  const std::vector<int> ref = CodesRangee(reference);
  int rang = std::min(k, compte);
  if (rang <= 0 || rang > static_cast<int>(ref.size())) rang = static_cast<int>(ref.size());
  const int c = rang > 0 ? ref[rang - 1] : 13;
  int m = 0;
  for (int d = c + 1; d <= 13; ++d) m += main[d] != 0;
  for (int d = c + 1; d <= 13 - m; ++d) main[d] = 0;
  for (int d = 14 - m; d <= 13; ++d) main[d] = 1;
}

// North's small cards below South's lowest run are equivalent to the lowest codes.
void PetitesDuNordEnBas(const Rangee& sud, Rangee& nord) {
  int bas = 0;
  for (int c = 1; c <= 13; ++c)
    if (sud[c]) bas = c;
  int t = 1, trou = 0;
  for (int c = bas - 1; c >= 1; --c) {
    if (sud[c]) ++t;
    else if (!nord[c]) {
      trou = c;
      break;
    }
  }
  bool auDessus = false;
  for (int c = 1; c < trou; ++c) auDessus = auDessus || nord[c];
  if (trou > 0 && !auDessus) {
    int retirees = 0;
    for (int c = 13; c > bas && retirees < t; --c)
      if (nord[c]) nord[c] = 0, ++retirees;
    for (int c = 13; c >= 1 && retirees > 0; --c)
      if (!sud[c] && !nord[c]) nord[c] = 1, --retirees;
  }
}

// A code held twice stays North's; South takes the nearest free code above it.
void SepareLesDoublons(Rangee& sud, Rangee& nord) {
  for (int c = 1; c <= 13; ++c) {
    if (!(sud[c] && nord[c])) continue;
    sud[c] = 0;
    int libre = 0;
    for (int d = c - 1; d >= 1 && !libre; --d)
      if (!sud[d] && !nord[d]) libre = d;
    for (int d = c + 1; d <= 13 && !libre; ++d)
      if (!sud[d] && !nord[d]) libre = d;
    if (libre) sud[libre] = 1;
  }
}

} // namespace

void ReductionCanonique(Rangee& sud, Rangee& nord) {
  const int nN = LongueurRangee(nord), nS = LongueurRangee(sud);
  const int k = 13 - nN - nS;
  NordPrendLeHautDesSuites(sud, nord);
  if (nN > k) {
    PetitesEnBas(sud, nord, nS, k);
    PetitesEnBas(nord, sud, nN, k);
  }
  if (nS > 0 && nS < nN) {
    BassesSousLaReference(sud, nord, k, k);
    PetitesDuNordEnBas(sud, nord);
  } else if (nS == nN && nN > 0) {
    int plusBasse = 0;
    for (int c = 13; c >= 1 && !plusBasse; --c)
      if (Tenue(sud, nord, c)) plusBasse = c;
    if (sud[plusBasse]) BassesSousLaReference(sud, nord, nN, k);
    else BassesSousLaReference(nord, sud, nN, k);
  }
  SepareLesDoublons(sud, nord);
}

void CalculeMaxLevees(Analyse& a) {
  TTableCouleur& t = a.table;
  const int m = std::max(LongueurRangee(t.Position[0]), LongueurRangee(t.Position[2]));
  // The cards out of play (rows 4 to 6) are not the opponents' top cards.
  std::vector<int> reste;
  for (int c = 1; c <= 13; ++c) {
    bool hors = t.Position[0][c] || t.Position[2][c];
    for (int r = 4; r <= 6; ++r) hors = hors || t.Position[r][c];
    if (!hors) reste.push_back(c);
  }
  auto commence = [&](int n) {
    if (static_cast<int>(reste.size()) < n) return false;
    for (int i = 0; i < n; ++i)
      if (reste[i] != i + 1) return false;
    return true;
  };
  // M - e bounds the tricks only once the cards beyond the longest opponent's length are
  // set aside: with them kept, two top cards may fall on one trick and the rest all win.
  const int e = BassesGardees(a.limite, m) ? 0 : commence(3) ? 3 : commence(2) ? 2 : commence(1) ? 1 : 0;
  t.MaxLevees = std::max(1, std::min(m - e, 6));
}

namespace {

// The user's choices that outlive a fresh record.
struct Reglages {
  TParite pariteOuest = TParite::Libre;
  TFlanc flancLong = TFlanc::Aucun, flancFort = TFlanc::Aucun;
  int32_t remonteesNord = 14, remonteesSud = 14;
  bool affichageCanonique = true;

  static Reglages De(const Analyse& a) {
    const TLimite& l = a.limite;
    return {l.Parite[Ouest], l.FlancLong, l.FlancFort, l.RemonteesNord, l.RemonteesSud, a.AffichageCanonique};
  }
  void RemetDans(Analyse& a) const {
    a.limite.Parite[Ouest] = pariteOuest;
    a.limite.FlancLong = flancLong;
    a.limite.FlancFort = flancFort;
    a.limite.RemonteesNord = remonteesNord;
    a.limite.RemonteesSud = remonteesSud;
    a.AffichageCanonique = affichageCanonique;
  }
};

// The report names the layout as laid out, before any turn or reduction.
void NoteLaSaisie(Analyse& a, const TTapis& tapis) {
  a.saisie = {};
  for (int p = 1; p <= NbTapis; ++p) a.saisie.Tapis[size_t(p)] = tapis.Codes(p);
  a.saisie.PariteOuest = a.limite.Parite[Ouest];
  a.saisie.FlancLong = a.limite.FlancLong;
  a.saisie.FlancFort = a.limite.FlancFort;
}

// What the pads showed beyond North-South's cards: each breaks an assumption of a
// search shortcut.
struct Lecture {
  bool carteFlanc = false;    // a card placed with an opponent
  bool jeton16 = false;       // an opponent's card of unknown rank
  bool defausseFlanc = false; // a card an opponent discarded
  bool defausseNS = false;    // a card North-South discarded
};

Lecture LitLesTapis(TTableCouleur& t, TLimite& l, const TTapis& tapis) {
  Lecture lu;
  for (const TCarteTapis& img : tapis.Images()) {
    const int c = img.code;
    switch (img.tapis) {
    case 1:
    case 3:
      if (c <= 13) t.Position[img.tapis - 1][c] = 1;
      break;
    case 2:
    case 4: {
      const int h = img.tapis;
      if (c <= 13) {
        t.Position[h - 1][c] = 1;
        t.MasqueConnu[h] |= static_cast<uint16_t>(1u << c);
        ++l.LongueurMin[h];
        l.PointsMin[h] += PointsCarte(c);
        lu.carteFlanc = true;
      } else if (c == JetonInconnu) {
        ++l.LongueurMin[h];
        lu.jeton16 = true;
      } else {
        --t.PlacesVacantes[h];
      }
      break;
    }
    case 6:
    case 8:
      if (c <= 13) {
        lu.defausseNS = true;
        t.Position[4][c] = 1;
        --t.CartesEnJeu;
        t.PointsEnJeu -= PointsCarte(c);
      }
      break;
    case 7:
    case 9: {
      const int h = img.tapis == 7 ? Ouest : Est;
      if (c <= 13) {
        t.Position[h == Ouest ? 5 : 6][c] = 1;
        --t.CartesEnJeu;
        t.PointsEnJeu -= PointsCarte(c);
        lu.defausseFlanc = true;
      }
      --t.PlacesVacantes[h];
      break;
    }
    default: break;
    }
  }
  for (int h = 1; h <= 4; ++h) t.NbCartesMain[h] = LongueurRangee(t.Position[h - 1]);
  return lu;
}

// What one opponent is known to hold caps what the other may hold; the user's strong
// and long opponent and West's parity then narrow both.
void BorneLesFlancs(Analyse& a, int S, int N) {
  TTableCouleur& t = a.table;
  TLimite& l = a.limite;
  const int pointsNS = PointsMasque(MasqueRangee(t.Position[0]) | MasqueRangee(t.Position[2]));
  const int opp = t.CartesEnJeu - S - N;
  l.LongueurMax[Ouest] = t.CartesEnJeu - l.LongueurMin[Est] - (S + N);
  l.LongueurMax[Est] = t.CartesEnJeu - l.LongueurMin[Ouest] - (S + N);
  l.PointsMax[Ouest] = t.PointsEnJeu - l.PointsMin[Est] - pointsNS;
  l.PointsMax[Est] = t.PointsEnJeu - l.PointsMin[Ouest] - pointsNS;

  // The strong opponent holds more than half the points in play, the long one more
  // than half the cards.
  auto fort = [&](int h, int o, int pts) {
    l.PointsMin[h] = std::max(l.PointsMin[h], pts / 2 + 1);
    l.PointsMax[o] = std::min(l.PointsMax[o], pts - l.PointsMin[h]);
  };
  const int pts = t.PointsEnJeu - pointsNS;
  if (l.FlancFort == TFlanc::Ouest) fort(Ouest, Est, pts);
  else if (l.FlancFort == TFlanc::Est) fort(Est, Ouest, pts);
  auto longue = [&](int h, int o) {
    l.LongueurMin[h] = std::max(l.LongueurMin[h], opp / 2 + 1);
    l.LongueurMax[o] = std::min(l.LongueurMax[o], opp - l.LongueurMin[h]);
  };
  if (l.FlancLong == TFlanc::Ouest) longue(Ouest, Est);
  else if (l.FlancLong == TFlanc::Est) longue(Est, Ouest);
  if (l.Parite[Ouest] != TParite::Libre) {
    const bool paire = l.Parite[Ouest] == TParite::Paire;
    l.Parite[Est] = (paire == (opp % 2 == 0)) ? TParite::Paire : TParite::Impaire;
    const int reste = paire ? 0 : 1;
    if (l.LongueurMin[Ouest] % 2 != reste) {
      ++l.LongueurMin[Ouest];
      l.LongueurMax[Est] = opp - l.LongueurMin[Ouest];
    }
    if (((l.LongueurMax[Ouest] % 2) + 2) % 2 != reste) {
      --l.LongueurMax[Ouest];
      l.LongueurMin[Est] = opp - l.LongueurMax[Ouest];
    }
  }
}

// The shortcuts assume every split equally likely, or every card not North-South's
// to be the opponents': what the user fixed or laid out may break that.
void CoupeLesRaccourcis(Analyse& a, const Lecture& lu) {
  TLimite& l = a.limite;
  l.Contraintes = false;
  l.RemonteesLimitees = l.RemonteesNord < 14 || l.RemonteesSud < 14;
  if (l.Parite[Ouest] != TParite::Libre || l.Parite[Est] != TParite::Libre || l.FlancLong != TFlanc::Aucun ||
      l.FlancFort != TFlanc::Aucun) {
    a.AffichageCanonique = a.JoueAlphaBetaAB = false;
    l.Contraintes = true;
  }
  if (lu.carteFlanc || lu.defausseFlanc) {
    a.AffichageCanonique = a.JoueAlphaBetaAB = a.TranspositionDeMains = a.ReductionCanonique = false;
    l.Contraintes = true;
  }
  // The reduction, the transposition and the reference positions take every card not
  // held by North-South to be the opponents': a card discarded by North-South is not.
  if (lu.defausseNS) a.JoueAlphaBetaAB = a.TranspositionDeMains = a.ReductionCanonique = false;
  if (lu.jeton16) {
    a.AffichageCanonique = a.JoueAlphaBetaAB = false;
    l.Contraintes = true;
  }
}

// The search plays North as the longer hand, or as long with the higher top card; when
// the table turns, so does everything said about West and East. Returns whether it turned.
bool OrienteNordLePlusLong(Analyse& a, int S, int N) {
  TTableCouleur& t = a.table;
  TLimite& l = a.limite;
  int plusHaute = 0;
  for (int c = 13; c >= 1; --c)
    if (t.Position[0][c] || t.Position[2][c]) plusHaute = c;
  t.TableTournee = S > N || (S == N && plusHaute > 0 && t.Position[0][plusHaute]);
  if (!t.TableTournee) return false;
  std::swap(t.Position[0], t.Position[2]);
  std::swap(t.Position[1], t.Position[3]);
  std::swap(t.NbCartesMain[1], t.NbCartesMain[3]);
  std::swap(t.NbCartesMain[2], t.NbCartesMain[4]);
  std::swap(t.MasqueConnu[Ouest], t.MasqueConnu[Est]);
  std::swap(l.LongueurMin[Ouest], l.LongueurMin[Est]);
  std::swap(l.LongueurMax[Ouest], l.LongueurMax[Est]);
  std::swap(l.PointsMin[Ouest], l.PointsMin[Est]);
  std::swap(l.PointsMax[Ouest], l.PointsMax[Est]);
  std::swap(t.PlacesVacantes[Ouest], t.PlacesVacantes[Est]);
  std::swap(l.Parite[Ouest], l.Parite[Est]);
  // The entry limit belongs to the hand the user gave it to.
  std::swap(l.RemonteesSud, l.RemonteesNord);
  l.FlancLong = AutreFlanc(l.FlancLong);
  l.FlancFort = AutreFlanc(l.FlancFort);
  return true;
}

// An opponent never needs more known cards than the tricks to play; the ones set
// aside still fill his places, his length and his points.
void EcarteLesCartesConnuesEnTrop(TTableCouleur& t, TLimite& l, int levees) {
  for (int h : {Ouest, Est}) {
    while (LongueurRangee(t.Position[h - 1]) > levees) {
      int c = 13;
      while (!t.Position[h - 1][c]) --c;
      t.Position[h - 1][c] = 0;
      t.Position[4][c] = 1;
      --t.CartesEnJeu;
      t.MasqueConnu[h] &= static_cast<uint16_t>(~(1u << c));
      --l.LongueurMin[h];
      --l.LongueurMax[h];
      --t.PlacesVacantes[h];
      l.PointsMin[h] -= PointsCarte(c);
      l.PointsMax[h] -= PointsCarte(c);
      l.Parite[h] = Inverse(l.Parite[h]);
    }
  }
}

// The hands before the reduction relabels them: the worlds and the displays name
// the cards the user laid out.
void GardeLesMainsSaisies(TTableCouleur& t) {
  for (int h = 1; h <= 4; ++h) {
    int i = 0;
    for (int c = 1; c <= 13; ++c)
      if (t.Position[h - 1][c]) t.ListeOrigine[h][++i] = c;
  }
  t.CopieSud = t.Position[0];
  t.CopieNord = t.Position[2];
  t.FlancSaisi = 0;
  for (int c = 1; c <= 13; ++c) {
    bool hors = false;
    for (int r : {0, 2, 4, 5, 6}) hors = hors || t.Position[r][c];
    if (!hors) t.FlancSaisi |= static_cast<uint16_t>(1u << c);
  }
}

// Equivalent holdings share one search: the canonical reduction, then the stored
// transposition, then the reference position's index.
void NormaliseNordSud(Analyse& a) {
  TTableCouleur& t = a.table;
  TLimite& l = a.limite;
  const Rangee sudSaisi = t.Position[0], nordSaisi = t.Position[2];
  if (a.ReductionCanonique) ReductionCanonique(t.Position[0], t.Position[2]);
  if (a.TranspositionDeMains) {
    const uint16_t s = static_cast<uint16_t>(MasqueRangee(t.Position[0]));
    const uint16_t n = static_cast<uint16_t>(MasqueRangee(t.Position[2]));
    if (const TRecordTransposition* r = a.references->ChercheTransposition(s, n)) {
      for (int c = 1; c <= 13; ++c) {
        t.Position[0][c] = (r->ImageSud >> c) & 1;
        t.Position[2][c] = (r->ImageNord >> c) & 1;
      }
    }
  }
  // Both relabel cards, and may hand an honour to the opponents (North A K / South Q
  // becomes A K / 2). The point bounds then follow the new holding; a strong opponent
  // names real honours, so with one the holding stays as entered.
  constexpr uint32_t honneurs = 0x1E;
  const uint32_t honneursNS = (MasqueRangee(t.Position[0]) | MasqueRangee(t.Position[2])) & honneurs;
  if (honneursNS != ((MasqueRangee(sudSaisi) | MasqueRangee(nordSaisi)) & honneurs)) {
    if (l.FlancFort != TFlanc::Aucun) {
      t.Position[0] = sudSaisi;
      t.Position[2] = nordSaisi;
    } else {
      l.PointsMax[Ouest] = t.PointsEnJeu - l.PointsMin[Est] - PointsMasque(honneursNS);
      l.PointsMax[Est] = t.PointsEnJeu - l.PointsMin[Ouest] - PointsMasque(honneursNS);
    }
  }
  t.IndexRessource = 0;
  if (a.JoueAlphaBetaAB)
    t.IndexRessource = a.references->IndexPosition((MasqueRangee(t.Position[2]) << 14) + MasqueRangee(t.Position[0]));
}

// North-South's cards beyond the longest opponent's possible length win anyway: they
// leave the search as sure tricks. Returns whether any split satisfies the constraints.
bool RameneAuxLongueursPossibles(Analyse& a, int levees, int opp) {
  TTableCouleur& t = a.table;
  const Admissibles adm = ChercheAdmissibles(a);
  if (!BassesGardees(a.limite, levees) && opp > 0) {
    const int M = std::max(adm.plusLongOuest, adm.plusLongEst);
    if (M < levees) {
      GardeLesPlusHautes(t, 0, M);
      GardeLesPlusHautes(t, 2, M);
      t.LeveesEnPlus = levees - M;
    }
  }
  return adm.existe;
}

// One card each: the highest card in play wins the only trick. Without a card
// North-South make nothing, whatever the constraints: there is nothing to search.
// An entry limit may leave no lead at all: the search decides then.
void ResoutSansRecherche(Analyse& a, int S, int N) {
  TTableCouleur& t = a.table;
  const TLimite& l = a.limite;
  if (S == 0 && N == 0) {
    a.ResultatDirect = 0;
  } else if (S <= 1 && N <= 1 && !l.Contraintes && !l.RemonteesLimitees) {
    int haute = 0;
    for (int c = 13; c >= 1; --c)
      if (!t.Position[4][c] && !t.Position[5][c] && !t.Position[6][c]) haute = c;
    a.ResultatDirect = (haute > 0 && (t.Position[0][haute] || t.Position[2][haute])) ? 1 : 0;
  } else if (a.ResultatDirect == 14) {
    CalculeMaxLevees(a);
    t.MinLevees = 1;
  }
}

// The search walks each hand's cards by rank, not by presence flags.
void RangeesEnListes(TTableCouleur& t) {
  for (int r = 0; r < 4; ++r) {
    const std::vector<int> codes = CodesRangee(t.Position[r]);
    t.Position[r] = {};
    for (size_t i = 0; i < codes.size(); ++i) t.Position[r][i + 1] = static_cast<int8_t>(codes[i]);
    t.NbCartesListe[r + 1] = static_cast<int>(codes.size());
  }
}

// The trick count, the play lists of the short hand padded with no-card, and the
// opponents' cards still in play.
void PrepareLesListesDeJeu(TTableCouleur& t, const Rangee& sud, const Rangee& nord, int S, int N) {
  t.NbCartesFlanc = t.CartesEnJeu - S - N;
  t.NbLevees = std::max(S, N);
  t.Liste[1] = {};
  t.NbPlis = 4 * t.NbLevees;
  t.DernierPli = 4 * (t.NbLevees - 1);
  for (int i = 1; i <= t.NbLevees; ++i) {
    t.Liste[1][i] = i <= S ? t.Position[0][i] : PasDeCarte;
    t.Liste[3][i] = i <= N ? t.Position[2][i] : PasDeCarte;
  }
  int n = 0;
  for (int c = 1; c <= 13; ++c) {
    if (sud[c] || nord[c] || t.Position[4][c] || t.Position[5][c] || t.Position[6][c]) continue;
    t.Liste[6][++n] = c;
  }
  t.NbCartesListe[6] = n;
}

} // namespace

IssuePreparation PreparationPosition(Analyse& a, const TTapis& tapis) {
  // Every analysis starts from a clean record: only the user's settings, the display
  // choice and the saved layout survive an earlier attempt that stopped half-way.
  const Reglages reglages = Reglages::De(a);
  InitialiseVariablesGlobales(a, false);
  reglages.RemetDans(a);
  // A refused request leaves the settings as the user gave them, not turned.
  auto abandon = [&](IssuePreparation issue) {
    reglages.RemetDans(a);
    return issue;
  };
  TTableCouleur& t = a.table;

  NoteLaSaisie(a, tapis);
  const Lecture lu = LitLesTapis(t, a.limite, tapis);
  int S = LongueurRangee(t.Position[0]), N = LongueurRangee(t.Position[2]);
  const int opp = t.CartesEnJeu - S - N;
  BorneLesFlancs(a, S, N);
  CoupeLesRaccourcis(a, lu);
  if (OrienteNordLePlusLong(a, S, N)) std::swap(S, N);
  const int L = std::max(S, N);
  EcarteLesCartesConnuesEnTrop(t, a.limite, L);
  GardeLesMainsSaisies(t);
  NormaliseNordSud(a);

  // A long hand with limited entries may be stranded: its extra cards are no sure tricks.
  const bool nordLimite = a.limite.Limitee(Nord) && N > S;
  if (nordLimite && L > 6) return abandon(IssuePreparation::LimiteRefusee);
  if (opp == 0 && !nordLimite) {
    a.ResultatDirect = L;
    t.LeveesEnPlus = 0;
    return IssuePreparation::ToujoursGagne;
  }
  if (!RameneAuxLongueursPossibles(a, L, opp)) return abandon(IssuePreparation::SansSolution);

  const Rangee sud = t.Position[0], nord = t.Position[2];
  S = LongueurRangee(sud);
  N = LongueurRangee(nord);
  ResoutSansRecherche(a, S, N);
  RangeesEnListes(t);
  PrepareLesListesDeJeu(t, sud, nord, S, N);
  if (a.ResultatDirect <= 13) return IssuePreparation::ToujoursGagne;
  return IssuePreparation::Prete;
}

} // namespace vortanel
