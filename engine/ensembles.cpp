#include "engine/ensembles.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#ifdef __SSE2__
#include <emmintrin.h>
#endif
// The product on 512-bit vectors is compiled where GCC targets x86-64, and chosen at run
// time.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VORTANEL_VECTEURS_LARGES 1
#include <immintrin.h>
#else
#define VORTANEL_VECTEURS_LARGES 0
#endif

#include "worlds/masques.hpp"

namespace vortanel {

namespace {

// P takes C's rows: C is complete, so its array is never changed again and P shares it
// until P changes.
void CopieLignes(noeud& P, const noeud& C) {
  P.Lignes = C.Lignes;
  P.NbLignes = C.NbLignes;
}

// The parts of the worlds in the bounds of a product's items: those that one side alone
// reaches, and those both reach in four parts.
constexpr int PartsBornes = 5;

#if VORTANEL_VECTEURS_LARGES
namespace larges {
// Choisit's sums of 16 rows from `lignes`, for fields of at most 6 bits.
void Chances(const uint32_t* lignes, const TTableCouleur& t, const float* proba, const float* gain,
             const uint8_t* valeur, std::array<std::array<float, 8>, 16>& ex, std::array<float, 16>& sc);
// Adds to `bits` (a bit per column) the n columns c where s[0][c] plus the lesser of
// a[z] and s[z][c] for every z from 1 on reaches a[0].
void Atteignent(const std::array<float, PartsBornes>& a, const std::array<const float*, PartsBornes>& s, int n,
                uint64_t* bits);
} // namespace larges
#endif

// What the cut reads of n rows, in tamponReels: each row's chance of making exactly t
// tricks (exact[s * T + t - 1], t = 1..T), the best of these (meilleur[t]) and its
// expected tricks (score[s]).
struct ChiffresDesLignes {
  float *exact, *meilleur, *score;
};

// Tricks of every field pattern of width F, 0 for a world not reached.
std::array<uint8_t, 256> ValeursDesChamps(int F) {
  const uint32_t champ = (1u << F) - 1;
  std::array<uint8_t, 256> valeur{};
  for (uint32_t v = 0; v <= champ; ++v) valeur[v] = v & (1u << (F - 1)) ? 0 : uint8_t(ValeurChamp(v, 0, F));
  return valeur;
}

// gain[w * 8 + t]: t tricks in world w, weighted by its chance proba[w], as a score adds it.
void Gains(const float* proba, int R, float* gain) {
  for (int w = 0; w < R; ++w)
    for (int lev = 0; lev < 8; ++lev) gain[size_t(w) * 8 + lev] = static_cast<float>(lev) * proba[w];
}

// The sums of the n rows at `lignes` under the worlds' chances `proba` (and their
// `gain`): `note.operator()<G>(s, ex, sc)` takes rows s .. s + G - 1, ex[g][t] each one's
// chance of exactly t tricks and sc[g] its weighted tricks, added in world order.
template <class Note>
void SommeLesLignes(const Moteur& m, const uint32_t* lignes, int n, const float* proba, const float* gain,
                    const std::array<uint8_t, 256>& valeur, Note&& note) {
  const TTableCouleur& t = m.t;
  const int W = t.NbMots, F = t.LargeurChamp, K = t.MondesParMot, R = t.NbMondes;
  const uint32_t champ = (1u << F) - 1;
  // The chances of rows s .. s + G - 1, side by side: each row's sums are added in
  // world order as for one row alone, and the rows' chains of additions overlap.
  auto chances = [&]<int G>(int s) {
    // Without a branch: worlds of no trick add to ex[0], which is not kept, and add
    // an exact 0 to the score.
    std::array<std::array<float, 8>, G> ex{};
    std::array<float, G> sc{};
    std::array<const uint32_t*, G> l;
    for (int g = 0; g < G; ++g) l[g] = m.Ligne(lignes, size_t(s + g));
    for (int k = 0, w = 0; k < W; ++k) {
      std::array<uint32_t, G> mot;
#pragma GCC unroll 4
      for (int g = 0; g < G; ++g) mot[g] = l[g][k];
      // The last word may hold fewer worlds than fields.
      const int champs = std::min(K, R - w);
      for (int f = 0; f < champs; ++f, ++w) {
        const float p = proba[w];
        const float* gw = gain + size_t(w) * 8;
#pragma GCC unroll 4
        for (int g = 0; g < G; ++g) {
          const int levees = valeur[mot[g] & champ];
          mot[g] >>= F;
          ex[g][levees] += p;
          sc[g] += gw[levees];
        }
      }
    }
    note.template operator()<G>(s, ex, sc);
  };
  int s = 0;
#if VORTANEL_VECTEURS_LARGES
  if (m.VecteursLarges && F <= 6)
    for (; s + 16 <= n; s += 16) {
      std::array<std::array<float, 8>, 16> ex{};
      std::array<float, 16> sc{};
      larges::Chances(m.Ligne(lignes, size_t(s)), t, proba, gain, valeur.data(), ex, sc);
      note.template operator()<16>(s, ex, sc);
    }
#endif
  for (; s + 4 <= n; s += 4) chances.template operator()<4>(s);
  for (; s < n; ++s) chances.template operator()<1>(s);
}

ChiffresDesLignes CalculeChances(Moteur& m, const uint32_t* lignes, int n) {
  const TTableCouleur& t = m.t;
  const int T = t.MaxLevees, R = t.NbMondes;
  const size_t nbReels = size_t(n) * T + size_t(T + 1) + size_t(n) + size_t(R) * 8;
  float* exact = m.tamponReels.Au(nbReels); // exact[s * T + t - 1], t = 1..T
  float* meilleur = exact + size_t(n) * T;  // [t], t = 1..T
  float* score = meilleur + (T + 1);
  float* gain = score + n;
  std::fill_n(meilleur, T + 1, 0.0f);
  const float* proba = t.ProbaMondeRetenu.data();
  Gains(proba, R, gain);
  SommeLesLignes(m, lignes, n, proba, gain, ValeursDesChamps(t.LargeurChamp),
                 [&]<int G>(int s, const std::array<std::array<float, 8>, G>& ex, const std::array<float, G>& sc) {
                   for (int g = 0; g < G; ++g) {
                     score[s + g] = sc[g];
                     // Sums of non-negative terms only grow, so the final ones hold the maxima.
                     for (int lev = 1; lev <= T; ++lev) {
                       exact[size_t(s + g) * T + lev - 1] = ex[g][lev];
                       meilleur[lev] = std::max(meilleur[lev], ex[g][lev]);
                     }
                   }
                 });
  return {exact, meilleur, score};
}

// Writes `limite` of the n rows at `lignes` to `sortie` in choice order. `tas` holds
// `limite` row numbers; neither may overlap `lignes`. Uses tamponReels and elimine.
void Choisit(Moteur& m, const uint32_t* lignes, int n, int limite, uint32_t* sortie, uint32_t* tas) {
  const int W = m.t.NbMots, T = m.t.MaxLevees;
  const ChiffresDesLignes chiffres = CalculeChances(m, lignes, n);
  const float *exact = chiffres.exact, *meilleur = chiffres.meilleur, *score = chiffres.score;

  // First the rows that make each trick count, from the highest, most likely.
  uint8_t* choisi = m.elimine.Au(size_t(n));
  std::fill_n(choisi, n, uint8_t{0});
  const int pas = std::max(1, m.a.PasReduction);
  const int quota = limite / T;
  int i = 0;
  for (int lev = T; lev >= 1; --lev) {
    if (meilleur[lev] == 0.0f) continue;
    int pris = 0;
    for (int s = 0; s < n && pris < quota; s += pas) {
      if (choisi[s] || exact[size_t(s) * T + lev - 1] != meilleur[lev]) continue;
      choisi[s] = 1;
      std::copy_n(m.Ligne(lignes, size_t(s)), W, m.Ligne(sortie, size_t(i)));
      ++i;
      ++pris;
    }
  }

  // Then the best expected tricks. Picking the highest score and zeroing it, again and
  // again, takes the positive scores from the highest down (the lowest row first among
  // equals) and then row 0 for ever: a bounded heap finds the same rows in one pass.
  const int reste = limite - i;
  auto mieux = [score](uint32_t a, uint32_t b) { return score[a] > score[b] || (score[a] == score[b] && a < b); };
  int nbTas = 0;
  for (int s = 0; s < n && reste > 0; ++s) {
    if (!(score[s] > 0.0f)) continue;
    if (nbTas < reste) {
      tas[nbTas++] = uint32_t(s);
      std::push_heap(tas, tas + nbTas, mieux);
    } else if (score[s] > score[tas[0]]) {
      std::pop_heap(tas, tas + nbTas, mieux);
      tas[nbTas - 1] = uint32_t(s);
      std::push_heap(tas, tas + nbTas, mieux);
    }
  }
  std::sort(tas, tas + nbTas, mieux);
  for (int j = 0; j < reste; ++j) {
    const uint32_t s = j < nbTas ? tas[j] : 0u;
    std::copy_n(m.Ligne(lignes, s), W, m.Ligne(sortie, size_t(i + j)));
  }
}

// The shown-out case of a declarer choice: only one world is left, and C's value there
// is the better of the two if P already reached it.
void AjouteMondeConnu(const Moteur& m, noeud& P, const noeud& C) {
  const TTableCouleur& t = m.t;
  const uint32_t* c = C.Lignes->data();
  for (int k = 0; k < t.NbMots; ++k) {
    const uint32_t atteints = t.BitsDeGarde & ~c[k];
    if (!atteints) continue;
    const int w = k * t.MondesParMot + std::countr_zero(atteints) / t.LargeurChamp;
    if (w >= t.NbMondes) return; // the unused fields of the last word
    const uint32_t masque = t.ChampMonde[w];
    uint32_t& mot = Modifie(P)[k];
    if (mot & masque & t.BitsDeGarde) mot &= ~masque;
    mot |= c[k] & masque;
    return;
  }
  // No world reached: the line after C is impossible in every world and adds nothing.
}

void FusionneAlternatives(Moteur& m, noeud& P, const noeud& C) {
  const int W = m.t.NbMots;
  const int nP = P.NbLignes, nC = C.NbLignes;
  uint8_t* elim = m.elimine.Au(size_t(nP) + nC);
  std::fill_n(elim, nP + nC, uint8_t{0});
  const uint32_t* lp = P.Lignes->data();
  const uint32_t* lc = C.Lignes->data();
  for (int i = 0; i < nP; ++i) {
    const uint32_t* a = m.Ligne(lp, size_t(i));
    for (int j = 0; j < nC; ++j) {
      if (elim[nP + j]) continue;
      const Comparaison r = CompareLignes(a, m.Ligne(lc, size_t(j)), W);
      if (r == Comparaison::RetireNouvelle) {
        elim[nP + j] = 1;
      } else if (r == Comparaison::RetireAncienne) {
        elim[i] = 1;
        break;
      }
    }
  }

  std::vector<uint32_t>& v = Modifie(P);
  int n = 0;
  for (int i = 0; i < nP; ++i)
    if (!elim[i]) {
      if (n != i) std::copy_n(m.Ligne(v.data(), size_t(i)), W, m.Ligne(v.data(), size_t(n)));
      ++n;
    }
  int total = n;
  for (int j = 0; j < nC; ++j) total += !elim[nP + j];
  v.resize(size_t(total) * size_t(W));
  for (int j = 0; j < nC; ++j)
    if (!elim[nP + j]) std::copy_n(m.Ligne(lc, size_t(j)), W, m.Ligne(v.data(), size_t(n++)));
  P.NbLignes = total;
  if (total > m.a.SeuilLignes) ReduitStrategies(m, P, m.a.SeuilLignes);
}

// x = a AND b, word by word; x is a scratch row apart from both.
inline void Et(uint32_t* __restrict x, const uint32_t* __restrict a, const uint32_t* __restrict b, int W) {
  int w = 0;
#ifdef __SSE2__
#pragma GCC unroll 2
  for (; w + 4 <= W; w += 4) {
    const auto lit = [w](const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + w)); };
    _mm_storeu_si128(reinterpret_cast<__m128i*>(x + w), _mm_and_si128(lit(a), lit(b)));
  }
#endif
  for (; w < W; ++w) x[w] = a[w] & b[w];
}

// CompareLignes with both rows formed as they are read: the older u AND v, the newer
// a AND b. Nearly every pair the product compares covers one way or the other, so every
// word is read without an early way out.
inline Comparaison CompareEt(const uint32_t* u, const uint32_t* v, const uint32_t* a, const uint32_t* b, int W) {
  uint32_t plusAncienne = 0, plusNouvelle = 0;
  int k = 0;
#ifdef __SSE2__
  __m128i pa = _mm_setzero_si128(), pn = _mm_setzero_si128();
#pragma GCC unroll 2
  for (; k + 4 <= W; k += 4) {
    const auto lit = [k](const uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k)); };
    const __m128i ancienne = _mm_and_si128(lit(u), lit(v)), nouvelle = _mm_and_si128(lit(a), lit(b));
    // andnot(x, y) is y & ~x.
    pa = _mm_or_si128(pa, _mm_andnot_si128(nouvelle, ancienne));
    pn = _mm_or_si128(pn, _mm_andnot_si128(ancienne, nouvelle));
  }
  const __m128i zero = _mm_setzero_si128();
  plusAncienne = _mm_movemask_epi8(_mm_cmpeq_epi32(pa, zero)) != 0xFFFF;
  plusNouvelle = _mm_movemask_epi8(_mm_cmpeq_epi32(pn, zero)) != 0xFFFF;
#endif
  for (; k < W; ++k) {
    const uint32_t ancienne = u[k] & v[k], nouvelle = a[k] & b[k];
    plusAncienne |= ancienne & ~nouvelle;
    plusNouvelle |= nouvelle & ~ancienne;
  }
  if (plusAncienne && plusNouvelle) return Comparaison::Aucune;
  return plusAncienne ? Comparaison::RetireNouvelle : Comparaison::RetireAncienne;
}

// Products at least this large test signatures first (below, choosing the bits costs
// more than it saves; above, the plain rule compares every pair word by word).
constexpr size_t SeuilSignatures = 64;

// A row covers another only if it covers it on any subset of its bits, so a signature of
// well chosen bits rules out most pairs before the full test. Signatures have two words
// of 31 bits (more bits screen out a few more pairs but cost more than they save); bit 31 of the first word marks a live item and bit 31 of the second a
// dropped one, so that a dropped item is incomparable with every live one and is passed
// over without a look at its flag.
constexpr int MotsSignature = 2;
constexpr int BitsSignature = 31 * MotsSignature;
constexpr uint32_t Vivant = 1u << 31;
// The items whose rows choose the signature bits, at most; a small product takes fewer,
// choosing costing as much as screening there. Any choice of bits screens exactly.
constexpr int NbEchantillon = 64;
// Products from this many items try to meet only the items the cut may choose.
constexpr size_t SeuilElagage = 1 << 16;

struct Signatures {
  int nb = 0;
  std::array<uint16_t, BitsSignature> mot{};
  std::array<uint8_t, BitsSignature> bit{};

  // The chosen bits of a row. Choosing bits commutes with AND, so an item's signature
  // is the AND of those of its two rows.
  void Signe(const uint32_t* x, uint32_t* s) const {
    for (int w = 0; w < MotsSignature; ++w) {
      uint32_t v = 0;
      for (int u = 31 * w; u < std::min(nb, 31 * w + 31); ++u) v |= ((x[mot[u]] >> bit[u]) & 1u) << (u - 31 * w);
      s[w] = v;
    }
  }
};

// The thermometer bits that split a sample of items most evenly.
Signatures ChoisitBits(const Moteur& m, const uint32_t* echantillon, int nbEchantillon) {
  const TTableCouleur& t = m.t;
  const int F = t.LargeurChamp, K = t.MondesParMot;
  Signatures sg;
  std::array<int, BitsSignature> equilibre{};
  for (int r = 0; r < t.NbMondes; ++r)
    for (int niveau = 0; niveau + 1 < F; ++niveau) {
      const int k = r / K, q = (r % K) * F + niveau;
      int n = 0;
      for (int s = 0; s < nbEchantillon; ++s) n += (m.Ligne(echantillon, size_t(s))[k] >> q) & 1u;
      const int e = std::min(n, nbEchantillon - n);
      if (e == 0 || (sg.nb == BitsSignature && e <= equilibre[BitsSignature - 1])) continue;
      int u = std::min(sg.nb, BitsSignature - 1);
      for (; u > 0 && equilibre[u - 1] < e; --u) {
        equilibre[u] = equilibre[u - 1];
        sg.mot[u] = sg.mot[u - 1];
        sg.bit[u] = sg.bit[u - 1];
      }
      equilibre[u] = e;
      sg.mot[u] = uint16_t(k);
      sg.bit[u] = uint8_t(q);
      sg.nb = std::min(sg.nb + 1, BitsSignature);
    }
  return sg;
}

// The defenders' choice: one strategy per card, combined world by world. Each item is
// compared only with the items that share its row of P or its row of C.
void ProduitDirect(const Moteur& m, const uint32_t* lp, int nP, const uint32_t* lc, int nC, uint32_t* items,
                   uint8_t* elim) {
  const int W = m.t.NbMots;
  for (int p = 0; p < nP; ++p) {
    const uint32_t* a = m.Ligne(lp, size_t(p));
    const size_t debut = size_t(p) * nC;
    for (int i = 0; i < nC; ++i) {
      const size_t k = debut + i;
      uint32_t* x = m.Ligne(items, k);
      const uint32_t* b = m.Ligne(lc, size_t(i));
      Et(x, a, b, W);

      // Compares x with the live items j = de, de + pas, ... < k; false when x is dominated.
      auto garde = [&](size_t de, size_t pas) {
        for (size_t j = de; j < k; j += pas) {
          if (elim[j]) continue;
          const Comparaison r = CompareLignes(m.Ligne(items, j), x, W);
          if (r == Comparaison::RetireNouvelle) return false;
          if (r == Comparaison::RetireAncienne) elim[j] = 1;
        }
        return true;
      };
      if (!garde(debut, 1) || !garde(size_t(i), size_t(nC))) elim[k] = 1;
    }
  }
}

// The live items of one row of P or of one row of C, in item order: their signatures and
// the row of C (or of P) each comes from. Signatures lie in groups of Bloc items, word by
// word (word w of item u at s[u / 16 * 32 + w * 16 + u % 16]), so that one vector load
// reads a word of a whole group. A dropped item stays in place with the dropped
// signature until the list is packed.
constexpr int Bloc = 16;
struct Voisins {
  uint32_t *s, *indice;
  int nb = 0, morts = 0;

  // Places a list of up to n items takes in `s`.
  static constexpr int Groupe = Bloc * MotsSignature;
  static size_t Places(size_t n) { return (n + Bloc - 1) / Bloc * Groupe; }
  uint32_t& Mot(int u, int w) const { return s[size_t(u) / Bloc * Groupe + size_t(w) * Bloc + size_t(u) % Bloc]; }
  void Ajoute(const uint32_t* sx, uint32_t i) {
    for (int w = 0; w < MotsSignature; ++w) Mot(nb, w) = sx[w];
    indice[nb++] = i;
  }
  void Tue(int u) {
    for (int w = 0; w < MotsSignature; ++w) Mot(u, w) = w == 1 ? Vivant : 0;
    ++morts;
  }
  // Drops the dead once they are half the list; the order stays.
  void Tasse() {
    if (morts < 16 || 2 * morts < nb) return;
    int n = 0;
    for (int u = 0; u < nb; ++u)
      if (!(Mot(u, 1) & Vivant)) {
        for (int w = 0; w < MotsSignature; ++w) Mot(n, w) = Mot(u, w);
        indice[n++] = indice[u];
      }
    nb = n;
    morts = 0;
  }
  bool Comparable(int u, const uint32_t* x) const {
    uint32_t plus = 0, moins = 0;
    for (int w = 0; w < MotsSignature; ++w) {
      plus |= x[w] & ~Mot(u, w);
      moins |= Mot(u, w) & ~x[w];
    }
    return plus == 0 || moins == 0;
  }
};
static_assert(MotsSignature >= 2);

// A filtered product's items, a bit each: MotsRetenus(nC) words per row of P.
inline int MotsRetenus(int nC) { return (nC + 63) / 64; }
// The first item from i on that `rangee` holds, or nC.
inline int Suivant(const uint64_t* rangee, int i, int nC) {
  if (i >= nC) return nC;
  int u = i / 64;
  uint64_t bits = rangee[u] & (~uint64_t(0) << (i % 64));
  const int fin = MotsRetenus(nC);
  while (bits == 0)
    if (++u == fin) return nC;
    else bits = rangee[u];
  return u * 64 + std::countr_zero(bits);
}

// The scratch words ProduitSignatures takes: the signatures of the rows of P and of C,
// the list of the row of P being formed, the lists of the rows of C and their counts.
size_t PlacesSignatures(int nP, int nC) {
  const size_t p = size_t(nP), c = size_t(nC);
  return MotsSignature * (p + c) + Voisins::Places(c) + c + Voisins::Places(p) * c + p * c + 2 * c;
}

// The product on the vectors every build has (none at all in some).
namespace etroits {

// The items of the block of up to Bloc items from `debut` (a multiple of Bloc) that may
// cover or be covered by x, one bit each: without branches, four items at a time where
// vector code is at hand.
inline uint32_t Comparables(const Voisins& y, int debut, const uint32_t* x, int n = Bloc) {
#ifdef __SSE2__
  const uint32_t* g = y.s + size_t(debut) / Bloc * Voisins::Groupe;
  __m128i xv[MotsSignature];
  for (int w = 0; w < MotsSignature; ++w) xv[w] = _mm_set1_epi32(int(x[w]));
  const __m128i zero = _mm_setzero_si128();
  uint32_t masque = 0;
#pragma GCC unroll 4
  for (int u = 0; u < n; u += 4) {
    __m128i plus = zero, moins = zero;
    for (int w = 0; w < MotsSignature; ++w) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(g + w * Bloc + u));
      // andnot(a, b) is b & ~a.
      plus = _mm_or_si128(plus, _mm_andnot_si128(a, xv[w]));
      moins = _mm_or_si128(moins, _mm_andnot_si128(xv[w], a));
    }
    const __m128i passe = _mm_or_si128(_mm_cmpeq_epi32(plus, zero), _mm_cmpeq_epi32(moins, zero));
    masque |= uint32_t(_mm_movemask_ps(_mm_castsi128_ps(passe))) << u;
  }
  return n == Bloc ? masque : masque & ((1u << n) - 1);
#else
  uint32_t masque = 0;
  for (int u = 0; u < n; ++u) masque |= uint32_t(y.Comparable(debut + u, x)) << u;
  return masque;
#endif
}

#include "engine/produit_signatures.inc"

} // namespace etroits

#if VORTANEL_VECTEURS_LARGES
// The same product on 512-bit vectors, compiled for processors that have them and chosen
// at run time: a row of up to 16 words, or a block of 16 signatures, per operation.
#pragma GCC push_options
#pragma GCC target("avx512f")
namespace larges {

inline __mmask16 Masque(int n) { return __mmask16((1u << n) - 1); }
// Every lane (the masked forms spare GCC's warnings on undefined first operands).
constexpr __mmask16 Tous = 0xFFFF;

inline void Et(uint32_t* __restrict x, const uint32_t* __restrict a, const uint32_t* __restrict b, int W) {
  int w = 0;
  for (; w + 16 <= W; w += 16) _mm512_storeu_si512(x + w, _mm512_loadu_si512(a + w) & _mm512_loadu_si512(b + w));
  if (w < W) {
    const __mmask16 k = Masque(W - w);
    _mm512_mask_storeu_epi32(x + w, k, _mm512_maskz_loadu_epi32(k, a + w) & _mm512_maskz_loadu_epi32(k, b + w));
  }
}

inline Comparaison CompareEt(const uint32_t* u, const uint32_t* v, const uint32_t* a, const uint32_t* b, int W) {
  __m512i pa = _mm512_setzero_si512(), pn = _mm512_setzero_si512();
  auto ajoute = [&](__m512i ancienne, __m512i nouvelle) {
    pa |= ancienne & ~nouvelle;
    pn |= nouvelle & ~ancienne;
  };
  int k = 0;
  const auto lit = [&k](const uint32_t* p) { return _mm512_loadu_si512(p + k); };
  for (; k + 16 <= W; k += 16) ajoute(lit(u) & lit(v), lit(a) & lit(b));
  if (k < W) {
    const __mmask16 m = Masque(W - k);
    const auto litMasque = [&](const uint32_t* p) { return _mm512_maskz_loadu_epi32(m, p + k); };
    ajoute(litMasque(u) & litMasque(v), litMasque(a) & litMasque(b));
  }
  const bool plusAncienne = _mm512_test_epi32_mask(pa, pa) != 0, plusNouvelle = _mm512_test_epi32_mask(pn, pn) != 0;
  if (plusAncienne && plusNouvelle) return Comparaison::Aucune;
  return plusAncienne ? Comparaison::RetireNouvelle : Comparaison::RetireAncienne;
}

inline uint32_t Comparables(const Voisins& y, int debut, const uint32_t* x, int n = Bloc) {
  const uint32_t* g = y.s + size_t(debut) / Bloc * Voisins::Groupe;
  __m512i plus = _mm512_setzero_si512(), moins = _mm512_setzero_si512();
  for (int w = 0; w < MotsSignature; ++w) {
    const __m512i a = _mm512_loadu_si512(g + w * Bloc), xv = _mm512_set1_epi32(int(x[w]));
    plus |= xv & ~a;
    moins |= a & ~xv;
  }
  const uint32_t masque = _mm512_testn_epi32_mask(plus, plus) | _mm512_testn_epi32_mask(moins, moins);
  return n == Bloc ? masque : masque & Masque(n);
}

#include "engine/produit_signatures.inc"

// The same additions in the same order as Choisit's scalar loop, a row to a lane: a
// world adds its chance to the sum of its trick count (an unmasked lane keeps its sum,
// as a row adds nothing to the other counts) and its weighted tricks to the score (an
// exact 0 for none, as the scalar loop adds).
void Chances(const uint32_t* lignes, const TTableCouleur& t, const float* proba, const float* gain,
             const uint8_t* valeur, std::array<std::array<float, 8>, 16>& ex, std::array<float, 16>& sc) {
  const int W = t.NbMots, T = t.MaxLevees, F = t.LargeurChamp, K = t.MondesParMot, R = t.NbMondes;
  // valeur[v] for v < 32; a field of 6 bits is 0 from 32 on (its top bit marks a world
  // not reached).
  std::array<uint32_t, 32> table{};
  for (int v = 0; v < 32; ++v) table[v] = v < (1 << F) ? valeur[v] : 0u;
  const __m512i t0 = _mm512_loadu_si512(table.data()), t1 = _mm512_loadu_si512(table.data() + 16);
  const __m512i champ = _mm512_set1_epi32(int((1u << F) - 1)), cinq = _mm512_set1_epi32(31);
  const __m128i decalage = _mm_cvtsi32_si128(F);
  // Trick counts above T never occur: their sums stay 0, and the loop over them is
  // unrolled so that every sum stays in a register.
  __m512 e[8];
  for (__m512& x : e) x = _mm512_setzero_ps();
  __m512 score = _mm512_setzero_ps();
  // The rows' words, 32 at a time, turned to a vector per word (a gather per word is
  // slower).
  constexpr int Tranche = 32;
  alignas(64) uint32_t tranche[Tranche * 16];
  for (int k = 0, w = 0; k < W; ++k) {
    if (k % Tranche == 0)
      for (int g = 0; g < 16; ++g)
        for (int j = k; j < std::min(W, k + Tranche); ++j)
          tranche[(j - k) * 16 + g] = lignes[size_t(g) * size_t(W) + size_t(j)];
    __m512i mots = _mm512_load_si512(tranche + (k % Tranche) * 16);
    const int champs = std::min(K, R - w);
    for (int f = 0; f < champs; ++f, ++w) {
      const __m512i v = mots & champ;
      mots = _mm512_maskz_srl_epi32(Tous, mots, decalage);
      const __m512i levees = _mm512_maskz_permutex2var_epi32(_mm512_cmple_epu32_mask(v, cinq), t0, v, t1);
      const __m512 p = _mm512_set1_ps(proba[w]);
#pragma GCC unroll 8
      for (int lev = 1; lev < 8; ++lev) {
        const __mmask16 m = _mm512_cmpeq_epi32_mask(levees, _mm512_set1_epi32(lev));
        e[lev] = _mm512_mask_add_ps(e[lev], m, e[lev], p);
      }
      const __m512 gw = _mm512_maskz_loadu_ps(0xFF, gain + size_t(w) * 8);
      score = _mm512_add_ps(score, _mm512_maskz_permutexvar_ps(Tous, levees, gw));
    }
  }
  alignas(64) std::array<float, 16> x;
  for (int lev = 1; lev <= T; ++lev) {
    _mm512_store_ps(x.data(), e[lev]);
    for (int g = 0; g < 16; ++g) ex[size_t(g)][size_t(lev)] = x[size_t(g)];
  }
  _mm512_storeu_ps(sc.data(), score);
}

void Atteignent(const std::array<float, PartsBornes>& a, const std::array<const float*, PartsBornes>& s, int n,
                uint64_t* bits) {
  __m512 va[PartsBornes];
  for (int z = 0; z < PartsBornes; ++z) va[z] = _mm512_set1_ps(a[size_t(z)]);
  for (int c = 0; c < n; c += 64) {
    uint64_t mot = 0;
    for (int g = 0; g < 64 && c + g < n; g += 16) {
      const __mmask16 k = Masque(std::min(16, n - c - g));
      __m512 b = _mm512_maskz_loadu_ps(k, s[0] + c + g);
      for (int z = 1; z < PartsBornes; ++z)
        b = _mm512_maskz_add_ps(Tous, b,
                                _mm512_maskz_min_ps(Tous, va[z], _mm512_maskz_loadu_ps(k, s[size_t(z)] + c + g)));
      mot |= uint64_t(_mm512_mask_cmp_ps_mask(k, b, va[0], _CMP_GE_OQ)) << g;
    }
    bits[c / 64] |= mot;
  }
}

} // namespace larges
#pragma GCC pop_options
#endif

// Runs the product of the nP rows at lp and the nC rows at lc, or only of the items that
// `retenus` holds (a bit per item, (nC + 63) / 64 words a row of P; the caller has
// flagged the others dropped), and returns its n live items' rows, with room after them
// for the cut's row numbers.
uint32_t* Survivants(Moteur& m, const uint32_t* lp, int nP, const uint32_t* lc, int nC, const uint64_t* retenus,
                     size_t& n) {
  const int W = m.t.NbMots;
  const size_t N = size_t(nP) * nC;
  const bool signe = N >= SeuilSignatures;
  const size_t zone = signe ? PlacesSignatures(nP, nC) : 0;
  // A compact product needs rows only for the sample that chooses the signature bits.
  const bool compact = signe && m.ProduitCompact;
  const size_t rangees = compact ? size_t(NbEchantillon) : N;
  uint32_t* items = m.tampon.Au(rangees * W + zone);
  uint8_t* elim = m.elimine.Au(N);
  if (retenus == nullptr) std::fill_n(elim, N, uint8_t{0});
  if (!signe) ProduitDirect(m, lp, nP, lc, nC, items, elim);
  else {
    auto produit = [&](auto signatures) {
      signatures(m, lp, nP, lc, nC, items, elim, m.Ligne(items, rangees), retenus);
    };
#if VORTANEL_VECTEURS_LARGES
    if (m.VecteursLarges)
      retenus ? produit(larges::ProduitSignatures<true>) : produit(larges::ProduitSignatures<false>);
    else
#endif
      retenus ? produit(etroits::ProduitSignatures<true>) : produit(etroits::ProduitSignatures<false>);
  }

  n = 0;
  if (compact) {
    // Nearly every item is dropped: the flags are read eight at a time.
    constexpr uint64_t HuitMorts = 0x0101010101010101ull;
    const size_t N8 = N / 8 * 8;
    auto huit = [elim](size_t k) {
      uint64_t v;
      std::memcpy(&v, elim + k, 8);
      return v;
    };
    size_t morts = 0;
    for (size_t k = 0; k < N8; k += 8) morts += (huit(k) * HuitMorts) >> 56;
    for (size_t k = N8; k < N; ++k) morts += elim[k];
    n = N - morts;
    items = m.tampon.Au(n * W + size_t(m.a.SeuilLignes));
    uint32_t* x = items;
    auto forme = [&](size_t k) {
      if (elim[k]) return;
      Et(x, m.Ligne(lp, k / size_t(nC)), m.Ligne(lc, k % size_t(nC)), W);
      x += W;
    };
    for (size_t k = 0; k < N8; k += 8)
      if (huit(k) != HuitMorts)
        for (size_t j = k; j < k + 8; ++j) forme(j);
    for (size_t k = N8; k < N; ++k) forme(k);
  } else {
    for (size_t k = 0; k < N; ++k)
      if (!elim[k]) {
        if (n != k) std::copy_n(m.Ligne(items, k), W, m.Ligne(items, n));
        ++n;
      }
  }
  return items;
}

// P takes the n rows at `items` (left by Survivants), cut down to the analysis' limit
// (in the cut's order, even at the limit, when `coupe`).
void Garde(Moteur& m, noeud& P, uint32_t* items, size_t n, bool coupe = false) {
  const int W = m.t.NbMots;
  const int seuil = m.a.SeuilLignes;
  if (n > size_t(seuil) || coupe) {
    items = m.tampon.Au(n * W + size_t(seuil), true);
    std::vector<uint32_t>& v = Reecrit(P);
    v.resize(size_t(seuil) * W);
    Choisit(m, items, int(n), seuil, v.data(), m.Ligne(items, n));
    P.NbLignes = seuil;
    ++m.a.NbReductions;
  } else {
    Reecrit(P).assign(items, m.Ligne(items, n));
    P.NbLignes = int(n);
  }
}

// A product the cut will take down to its limit need not meet the items that the cut
// cannot choose. The cut takes rows by their expected tricks (score) and by their
// chance of making exactly t tricks; both are at most the row's chance of making at
// least t tricks, or its score, which never drop from a row to one that covers it. When
// P's rows all reach the same worlds, and so do C's, an item makes its row of P's
// tricks where C does not reach, its row of C's where P does not, and at most the
// lesser of the two's sums where both reach: a bound for every item from its two rows.
//
// An item's fate in the product depends only on the items that cover it, and these
// bound at least as high. So a product that meets every item bound at least as high as
// a threshold keeps, of the items that score at least that, exactly those the whole
// product keeps; the items it keeps in excess score less. Run first with a threshold
// that a sample of bounds suggests, the product shows rows that surely survive: their
// limit-th best score and their best chances of each trick count are thresholds that
// the rows the cut takes reach, and a product run with them gives the cut the same
// rows in the same order.
class Elagage {
public:
  Elagage(Moteur& m, const uint32_t* lp, int nP, const uint32_t* lc, int nC)
      : m_(m), lp_(lp), lc_(lc), nP_(nP), nC_(nC), T_(m.t.MaxLevees), motsRangee_(MotsRetenus(nC)) {}

  // P's rows after the product and the cut, or false (nothing changed) where the bounds
  // would not spare enough of the product.
  bool Produit(noeud& P) {
    if (!Uniformes()) return false;
    Sommes();
    const size_t N = size_t(nP_) * nC_;
    const int seuil = m_.a.SeuilLignes;
    const size_t mots = size_t(nP_) * motsRangee_;
    uint64_t* retenus = m_.retenus.Au(2 * mots);
    uint64_t* premiers = retenus + mots;
    // First a product of the best-bounded items, until it shows more surely surviving
    // rows than the cut keeps: a small one, then one as large as its count suggests.
    std::vector<float> seuils(size_t(T_ + 1), Jamais);
    double part = 1.0 / 128, part0 = part;
    int sures0 = 0;
    size_t n = 0;
    uint32_t* items = nullptr;
    int sures = 0;
    ChiffresDesLignes c;
    for (int essais = 0;; ++essais) {
      const float essai = Quantile(part);
      if (!(essai > 0.0f)) return false;
      seuils[0] = essai - Marge;
      Marque(seuils, premiers);
      items = Survivants(m_, lp_, nP_, lc_, nC_, premiers, n);
      c = CalculeChances(m_, items, int(n));
      sures = 0;
      for (size_t s = 0; s < n; ++s) sures += c.score[s] >= essai;
      seuils[0] = essai;
      // A trick count that no sure row makes leaves every item that makes it at all to
      // meet: past a half, the product is better run whole.
      for (int lev = 1; lev <= T_; ++lev) {
        bool fait = false;
        for (size_t s = 0; s < n && !fait; ++s) fait = c.score[s] >= essai && c.exact[s * T_ + lev - 1] > 0.0f;
        if (!fait && 2 * Echantillon(lev, Positif) > Tirages) return false;
      }
      if (sures > seuil) break;
      // Few sure rows among the best-bounded items: the share needed would cost more than
      // the whole product spares.
      if (sures < Rares) return false;
      if (essais == 0) {
        part *= std::clamp(2.0 * (seuil + 1) / sures, 2.0, 16.0);
        if (part > 0.15) return false;
      } else {
        // Once more if the growth of the sure rows with the share, seen between the two
        // products, brings the cut's count within reach.
        if (essais == 2 || sures <= sures0) return false;
        const double croissance = std::log(double(sures) / sures0) / std::log(part / part0);
        part0 = part;
        part *= std::pow(1.3 * (seuil + 1) / sures, 1 / croissance);
        if (part > 0.2) return false;
      }
      sures0 = sures;
    }
    // The thresholds the cut's rows reach, from the rows that surely survive.
    std::vector<float> sur;
    sur.reserve(size_t(sures));
    std::vector<float> atteint(size_t(T_ + 1), 0.0f);
    for (size_t s = 0; s < n; ++s) {
      if (!(c.score[s] >= seuils[0])) continue;
      sur.push_back(c.score[s]);
      for (int lev = 1; lev <= T_; ++lev) atteint[lev] = std::max(atteint[lev], c.exact[s * T_ + lev - 1]);
    }
    std::nth_element(sur.begin(), sur.begin() + (seuil - 1), sur.end(), std::greater<float>());
    seuils[0] = sur[size_t(seuil - 1)] - Marge;
    // A trick count no sure row makes may still be some row's best: every item that
    // makes it at all is met.
    for (int lev = 1; lev <= T_; ++lev) seuils[lev] = atteint[lev] > 0.0f ? atteint[lev] - Marge : Positif;
    bool nouveaux = false;
    const size_t retenu = Marque(seuils, retenus, premiers, &nouveaux);
    // Without new items the first product serves as it is.
    if (nouveaux) {
      if (4 * retenu > 3 * N) return false;
      items = Survivants(m_, lp_, nP_, lc_, nC_, retenus, n);
    }
    // The whole product keeps more rows than the limit, whatever this one keeps.
    Garde(m_, P, items, n, true);
    ++m_.ProduitsElagues;
    return true;
  }

private:
  static constexpr float Jamais = std::numeric_limits<float>::infinity();
  static constexpr float Positif = 1e-12f;
  // Against the rounding of the cut's float sums, which the bounds do not follow.
  static constexpr float Marge = 1e-3f;
  static constexpr int Rares = 100;
  static constexpr int Parts = PartsBornes, Groupes = Parts - 1;

  // Whether each side's rows reach the same worlds (those whose field's top bit, the
  // guard, is clear).
  bool Uniformes() {
    const int W = m_.t.NbMots;
    const uint32_t garde = m_.t.BitsDeGarde;
    auto uniforme = [&](const uint32_t* l, int n) {
      for (int r = 1; r < n; ++r)
        for (int k = 0; k < W; ++k)
          if ((m_.Ligne(l, size_t(r))[k] ^ l[k]) & garde) return false;
      return true;
    };
    if (!uniforme(lp_, nP_) || !uniforme(lc_, nC_)) return false;
    const size_t J = size_t(T_ + 1) * Parts;
    bornes_.assign(J * size_t(nP_ + nC_), 0.0f);
    sommesP_ = bornes_.data();
    sommesC_ = sommesP_ + J * nP_;
    return true;
  }

  // The parts of the worlds for the bounds: 0 for those one side alone reaches; the
  // worlds both reach in Groupes parts, by how many more tricks P's rows make there than
  // C's on a sample, so that within a part one side mostly makes the fewer.
  std::vector<int8_t> Parties() const {
    const TTableCouleur& t = m_.t;
    const int W = t.NbMots, F = t.LargeurChamp, K = t.MondesParMot, R = t.NbMondes;
    std::vector<int8_t> partie(size_t(R), 0);
    std::vector<float> ecart(size_t(R), 0.0f);
    std::vector<int> communs;
    auto ajoute = [&](const uint32_t* l, int n, float signe) {
      const int pas = std::max(1, n / 64);
      for (int r = 0; r < n; r += pas) {
        const uint32_t* x = m_.Ligne(l, size_t(r));
        for (int k = 0, w = 0; k < W; ++k)
          for (int f = 0; f < K && w < R; ++f, ++w)
            ecart[size_t(w)] += signe * float(ValeurChamp(x[k], f, F)) / float((n + pas - 1) / pas);
      }
    };
    ajoute(lp_, nP_, 1.0f);
    ajoute(lc_, nC_, -1.0f);
    for (int w = 0; w < R; ++w) {
      const uint32_t garde = t.BitGardeMonde[size_t(w)];
      if (!(lp_[w / K] & garde) && !(lc_[w / K] & garde)) communs.push_back(w);
    }
    std::stable_sort(communs.begin(), communs.end(), [&](int x, int y) { return ecart[size_t(x)] < ecart[size_t(y)]; });
    for (size_t i = 0; i < communs.size(); ++i) partie[size_t(communs[i])] = int8_t(1 + i * Groupes / communs.size());
    return partie;
  }

  // For each criterion j (0: the score; t: the chance of at least t tricks), each part of
  // the worlds and every row of P and of C, the row's sum over the part's worlds.
  void Sommes() {
    const TTableCouleur& t = m_.t;
    const int R = t.NbMondes;
    const std::vector<int8_t> partie = Parties();
    const std::array<uint8_t, 256> valeur = ValeursDesChamps(t.LargeurChamp);
    // The worlds' chances and weighted tricks, for the worlds of one part each.
    std::vector<float> proba(Parts * size_t(R)), gain(Parts * size_t(R) * 8);
    for (int z = 0; z < Parts; ++z) {
      for (int w = 0; w < R; ++w)
        proba[size_t(z) * R + w] = partie[size_t(w)] == z ? t.ProbaMondeRetenu[size_t(w)] : 0.0f;
      Gains(proba.data() + size_t(z) * R, R, gain.data() + size_t(z) * R * 8);
    }
    auto sommes = [&](const uint32_t* l, int n, float* d) {
      for (int z = 0; z < Parts; ++z)
        SommeLesLignes(
            m_, l, n, proba.data() + size_t(z) * R, gain.data() + size_t(z) * R * 8, valeur,
            [&]<int G>(int r, const std::array<std::array<float, 8>, G>& ex, const std::array<float, G>& sc) {
              for (int g = 0; g < G; ++g) {
                d[Place(0, z, n) + r + g] = sc[g];
                float auMoins = 0;
                for (int lev = T_; lev >= 1; --lev) d[Place(lev, z, n) + r + g] = auMoins += ex[g][lev];
              }
            });
    };
    sommes(lp_, nP_, sommesP_);
    sommes(lc_, nC_, sommesC_);
  }

  // Where a side's sums of criterion j over part z begin (n rows).
  static size_t Place(int j, int z, int n) { return (size_t(j) * Parts + size_t(z)) * size_t(n); }

  // The bound of criterion j on item (p, c).
  float Borne(int j, int p, int c) const {
    float b = sommesP_[Place(j, 0, nP_) + p] + sommesC_[Place(j, 0, nC_) + c];
    for (int z = 1; z < Parts; ++z) b += std::min(sommesP_[Place(j, z, nP_) + p], sommesC_[Place(j, z, nC_) + c]);
    return b;
  }
  // The items of a fixed sample, spread over the product.
  static constexpr int Tirages = 4096;
  std::pair<int, int> Tirage(int s) const {
    return {int(size_t(s) * nP_ / Tirages), int((size_t(s) * 2654435761u) % size_t(nC_))};
  }
  // How many items of the sample criterion j's bound puts at `seuil` or above.
  int Echantillon(int j, float seuil) const {
    int n = 0;
    for (int s = 0; s < Tirages; ++s) {
      const auto [p, c] = Tirage(s);
      n += Borne(j, p, c) >= seuil;
    }
    return n;
  }

  // The score bound that about `part` of the items reach, from the sample.
  float Quantile(double part) const {
    std::vector<float> v(Tirages);
    for (int s = 0; s < Tirages; ++s) {
      const auto [p, c] = Tirage(s);
      v[size_t(s)] = Borne(0, p, c);
    }
    const int rang = std::clamp(int(part * Tirages), 0, Tirages - 1);
    std::nth_element(v.begin(), v.begin() + rang, v.end(), std::greater<float>());
    return v[size_t(rang)];
  }

  // Marks in `bits` (and flags in elimine) the items whose bound reaches some criterion's
  // threshold; with `deja`, notes whether any was not in it. Returns how many.
  size_t Marque(const std::vector<float>& seuils, uint64_t* bits, const uint64_t* deja = nullptr,
                bool* nouveaux = nullptr) {
    uint8_t* elim = m_.elimine.Au(size_t(nP_) * nC_);
    std::fill_n(bits, size_t(nP_) * motsRangee_, 0ull);
    size_t total = 0;
    std::array<float, Parts> a;
    std::array<const float*, Parts> sc;
    // C's highest sums: a row of P whose items cannot reach a threshold against them
    // meets no column.
    std::vector<float> plus(size_t(T_ + 1) * Parts, 0.0f);
    for (int j = 0; j <= T_; ++j)
      for (int z = 0; z < Parts; ++z) {
        const float* x = sommesC_ + Place(j, z, nC_);
        plus[size_t(j) * Parts + z] = *std::max_element(x, x + nC_);
      }
    for (int p = 0; p < nP_; ++p) {
      uint64_t* rangee = bits + size_t(p) * motsRangee_;
      for (int j = 0; j <= T_; ++j) {
        if (seuils[size_t(j)] == Jamais) continue;
        for (int z = 0; z < Parts; ++z) {
          a[size_t(z)] = sommesP_[Place(j, z, nP_) + p];
          sc[size_t(z)] = sommesC_ + Place(j, z, nC_);
        }
        // The threshold less P's own part, against C's own part and the lesser sums.
        a[0] = seuils[size_t(j)] - a[0];
        float haut = plus[size_t(j) * Parts];
        for (int z = 1; z < Parts; ++z) haut += std::min(a[size_t(z)], plus[size_t(j) * Parts + z]);
        if (haut < a[0] - 1e-5f) continue;
#if VORTANEL_VECTEURS_LARGES
        if (m_.VecteursLarges) {
          larges::Atteignent(a, sc, nC_, rangee);
          continue;
        }
#endif
        for (int c = 0; c < nC_; ++c) {
          float b = sc[0][c];
          for (int z = 1; z < Parts; ++z) b += std::min(a[size_t(z)], sc[size_t(z)][c]);
          rangee[c / 64] |= uint64_t(b >= a[0]) << (c % 64);
        }
      }
      Drapeaux(rangee, elim + size_t(p) * nC_);
      for (int u = 0; u < motsRangee_; ++u) total += size_t(std::popcount(rangee[u]));
    }
    if (deja)
      for (size_t u = 0; u < size_t(nP_) * motsRangee_; ++u)
        if (bits[u] & ~deja[u]) *nouveaux = true;
    return total;
  }

  // The dropped flags of a row of P: 1 for every item `rangee` does not hold.
  void Drapeaux(const uint64_t* rangee, uint8_t* elim) const {
    // Eight flags from eight bits at once.
    static constexpr auto huit = [] {
      std::array<uint64_t, 256> t{};
      for (int v = 0; v < 256; ++v)
        for (int i = 0; i < 8; ++i) t[size_t(v)] |= uint64_t(((v >> i) & 1) ^ 1) << (8 * i);
      return t;
    }();
    int c = 0;
    for (; c + 8 <= nC_; c += 8) {
      const uint64_t v = huit[(rangee[c / 64] >> (c % 64)) & 0xFF];
      std::memcpy(elim + c, &v, 8);
    }
    for (; c < nC_; ++c) elim[c] = uint8_t(((rangee[c / 64] >> (c % 64)) & 1) ^ 1);
  }

  Moteur& m_;
  const uint32_t *lp_, *lc_;
  const int nP_, nC_, T_, motsRangee_;
  std::vector<float> bornes_;
  // sommesP_[Place(j, z, nP) + p], and the same for C.
  float *sommesP_ = nullptr, *sommesC_ = nullptr;
};

void Produit(Moteur& m, noeud& P, const noeud& C) {
  const int nP = P.NbLignes, nC = C.NbLignes;
  const size_t N = size_t(nP) * nC;
  const uint32_t *lp = P.Lignes->data(), *lc = C.Lignes->data();
  if (m.ProduitElague && N >= SeuilElagage && N > 16 * size_t(m.a.SeuilLignes) && m.a.PasReduction <= 1 &&
      Elagage(m, lp, nP, lc, nC).Produit(P))
    return;
  size_t n = 0;
  uint32_t* items = Survivants(m, lp, nP, lc, nC, nullptr, n);
  Garde(m, P, items, n);
}

} // namespace

bool VecteursLargesDisponibles() {
#if VORTANEL_VECTEURS_LARGES
  return __builtin_cpu_supports("avx512f");
#else
  return false;
#endif
}

void FusionneDeclarant(Moteur& m, noeud& P, noeud& C) {
  if (!m.limite.Contraintes && CoupureDeclarant(m, P, C)) {
    C.Coupure = true;
    CopieLignes(P, C);
    return;
  }
  if (m.Defausses[Ouest] != 0 || m.Defausses[Est] != 0) {
    P.NbBeta = 1;
    AjouteMondeConnu(m, P, C);
  } else if (P.Enfant == &C) {
    CopieLignes(P, C);
  } else {
    FusionneAlternatives(m, P, C);
  }
  // The reference sets serve the cut-offs alone, which constraints turn off.
  if (!m.limite.Contraintes) P.Alpha = C.Lignes;
  P.NbAlpha = C.NbLignes;
}

void FusionneFlanc(Moteur& m, noeud& P, noeud& C) {
  if (P.Parent == nullptr) return;
  if (!m.limite.Contraintes && CoupureFlanc(m, P, C)) {
    C.Coupure = true;
    CopieLignes(P, C);
    return;
  }
  const bool premiere = P.Enfant == &C;
  // A discard shows the split only from here on, so a discard after other cards still
  // has to be combined with them.
  if ((m.Defausses[Ouest] != 0 || m.Defausses[Est] != 0) && (C.CarteNoeud != PasDeCarte || premiere)) {
    P.NbAlpha = 1;
    std::vector<uint32_t>& v = Modifie(P);
    const uint32_t* c = C.Lignes->data();
    for (int k = 0; k < m.t.NbMots; ++k) v[k] &= c[k];
  } else if (premiere) {
    CopieLignes(P, C);
  } else {
    Produit(m, P, C);
  }
  if (!m.limite.Contraintes) P.Beta = C.Lignes;
  P.NbBeta = C.NbLignes;
}

bool CoupureDeclarant(const Moteur& m, const noeud& P, const noeud& C) {
  const int W = m.t.NbMots;
  const uint32_t G = m.t.BitsDeGarde;
  for (int ib = 0; ib < P.NbBeta; ++ib) {
    const uint32_t* b = m.Ligne(P.Beta, size_t(ib));
    for (int ir = 0; ir < C.NbLignes; ++ir) {
      const uint32_t* r = m.Ligne(C.Lignes, size_t(ir));
      bool couvre = true, mieux = false;
      for (int k = 0; k < W; ++k) {
        if ((G & b[k]) != (G & r[k])) return false;
        if (b[k] & ~r[k]) {
          couvre = false;
          break;
        }
        mieux |= (r[k] & ~b[k]) != 0;
      }
      if (couvre && mieux) return true;
    }
  }
  return false;
}

bool CoupureFlanc(const Moteur& m, const noeud& P, const noeud& C) {
  const int W = m.t.NbMots;
  const uint32_t G = m.t.BitsDeGarde;
  bool resultat = false;
  for (int ir = 0; ir < C.NbLignes; ++ir) {
    const uint32_t* r = m.Ligne(C.Lignes, size_t(ir));
    for (int ia = 0; ia < P.NbAlpha; ++ia) {
      const uint32_t* a = m.Ligne(P.Alpha, size_t(ia));
      for (int k = 0; k < W; ++k) {
        if (G & ~r[k] & a[k]) return false;
        if (r[k] == a[k]) continue;
        if (r[k] & ~a[k]) return false;
        resultat = true;
      }
    }
  }
  return resultat;
}

void ReduitStrategies(Moteur& m, noeud& P, int limite) {
  const size_t W = size_t(m.t.NbMots);
  uint32_t* sortie = m.tampon.Au(size_t(limite) * W + size_t(limite));
  uint32_t* fin = m.Ligne(sortie, size_t(limite));
  Choisit(m, P.Lignes->data(), P.NbLignes, limite, sortie, fin);
  Reecrit(P).assign(sortie, fin);
  P.NbLignes = limite;
  ++m.a.NbReductions;
}

} // namespace vortanel
