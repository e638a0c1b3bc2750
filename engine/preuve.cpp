#include "engine/preuve.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "engine/candidats.hpp"
#include "engine/ensembles.hpp"
#include "engine/moteur.hpp"
#include "engine/recherche.hpp"
#include "engine/transposition.hpp"
#include "worlds/masques.hpp"

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define VORTANEL_VECTEURS_LARGES 1
#include <immintrin.h>
#else
#define VORTANEL_VECTEURS_LARGES 0
#endif

namespace vortanel {

namespace {

using Horloge = std::chrono::steady_clock;
// Rows of NbMots words, row after row, coded as the search codes them.
using Ensemble = std::vector<uint32_t>;

struct BudgetEpuise {};
// A search stopped at the work it was allowed: it proved nothing.
struct TravailEpuise {};

// The moment `secondes` from now (a year at most: no overflow for a huge budget).
Horloge::time_point Dans(Horloge::time_point debut, double secondes) {
  const std::chrono::duration<double> d(std::clamp(secondes, 0.0, 3.2e7));
  return debut + std::chrono::duration_cast<Horloge::duration>(d);
}

// Two figures closer than this are the same figure: sums of the same weights in
// another order differ by far less, and the tables show five decimals.
constexpr double Tolerance = 1e-12;

// What one search computes and which rows it keeps.
struct TCritere {
  bool parfait = false; // declarer sees the world: the best play of each world, one row
  int but = 0;          // a row is worth its expectation (0) or its chance of `but` tricks
  double seuil = 0.0;   // a row is kept only when its ceiling beats this figure ...
  bool egal = false;    // ... or reaches it
  // Instead: only the rows that hold one of these (every row a strategy that plays
  // into one of them can have on its way), and the strategy tree of what is kept.
  const Ensemble* cibles = nullptr;
  // The expectation's search: [t] the proven best chance of t tricks, which no row beats.
  const std::vector<double>* meilleursButs = nullptr;
};

// Rows held elsewhere (a ply's buffer, the table, the leaf): read before the search
// writes there again.
struct Vue {
  const uint32_t* d = nullptr;
  size_t n = 0; // rows
};

// A position at the end of a trick: where its rows are in the proof's arena. Small,
// so that more of the table stays in cache: its children, when tracing, lie elsewhere.
struct TEntreePreuve {
  uint32_t debut = 0; // first row
  uint32_t nb = 0;    // rows
};

// The tree of the first search, kept for the later ones (TBudgetPreuve::ArbreRetenu):
// what follows a card.
struct TArc {
  enum Genre : uint32_t { Noeud, Feuille, Arret, Position };
  Genre genre = Noeud;
  uint32_t vers = 0; // the node, the end of line's row, the stop's row or the position
};

// A position where a player chooses (or where nobody may play: one arc, to the end of
// the line), its arcs in candidate order up to the first discard.
struct TNoeudRetenu {
  uint32_t premierArc = 0;
  uint8_t nbArcs = 0;
  uint8_t pli = 0;
  bool vide = false; // nobody may play
  bool seul = false; // the first card is the only one: its rows are the node's
};

// A goal's bits of a row, gathered (see TPreuveur::PrepareSignatures).
constexpr size_t MaxSig = 4;
using Sig = std::array<uint64_t, MaxSig>;

// The signatures of a product's items, a vector per word, so that a block of items
// is screened at once.
struct TSignaturesItems {
  std::array<std::vector<uint64_t>, MaxSig> mots;
  int S = 0; // words used

  void Vide(int s) {
    S = s;
    for (auto& m : mots) m.clear();
  }
  void Ajoute(const Sig& x) {
    for (int s = 0; s < S; ++s) mots[size_t(s)].push_back(x[size_t(s)]);
  }
  // Keeps the items u for which garde(u), in their order.
  template <class Predicat>
  void Tasse(Predicat garde) {
    const size_t n = mots[0].size();
    size_t m = 0;
    for (size_t u = 0; u < n; ++u) {
      if (!garde(u)) continue;
      for (int s = 0; s < S; ++s) mots[size_t(s)][m] = mots[size_t(s)][u];
      ++m;
    }
    for (int s = 0; s < S; ++s) mots[size_t(s)].resize(m);
  }
  Sig Lit(size_t j) const {
    Sig x{};
    for (int s = 0; s < S; ++s) x[size_t(s)] = mots[size_t(s)][j];
    return x;
  }
  size_t Octets() const {
    size_t n = 0;
    for (const auto& m : mots) n += m.capacity() * sizeof(uint64_t);
    return n;
  }
};

// Bit u: whether item debut + u (u < n <= 64) and x may cover one another, that is
// unless each holds worlds the other does not.
uint64_t Ecran(const TSignaturesItems& items, const Sig& x, size_t debut, size_t n) {
  uint64_t bits = 0;
  for (size_t u = 0; u < n; ++u) {
    const size_t j = debut + u;
    uint64_t plusItem = 0, plusX = 0;
    for (int s = 0; s < items.S; ++s) {
      const uint64_t v = items.mots[size_t(s)][j];
      plusItem |= v & ~x[size_t(s)];
      plusX |= x[size_t(s)] & ~v;
    }
    if (!(plusItem && plusX)) bits |= uint64_t{1} << u;
  }
  return bits;
}

#if VORTANEL_VECTEURS_LARGES
// The same screen on 512-bit vectors, eight items at a time: compiled for processors
// that have them and chosen at run time.
#pragma GCC push_options
#pragma GCC target("avx512f")
namespace larges {

uint64_t Ecran(const TSignaturesItems& items, const Sig& x, size_t debut, size_t n) {
  __m512i xs[MaxSig];
  for (int s = 0; s < items.S; ++s) xs[s] = _mm512_set1_epi64(int64_t(x[size_t(s)]));
  uint64_t bits = 0;
  for (size_t u = 0; u < n; u += 8) {
    const __mmask8 k = n - u >= 8 ? __mmask8(0xFF) : __mmask8((1u << (n - u)) - 1);
    __m512i plusItem = _mm512_setzero_si512(), plusX = _mm512_setzero_si512();
    for (int s = 0; s < items.S; ++s) {
      const uint64_t* mots = items.mots[size_t(s)].data();
      const __m512i v = _mm512_maskz_loadu_epi64(k, mots + debut + u);
      // (GCC's vector operators: the intrinsics' masked forms warn on undefined operands.)
      plusItem |= v & ~xs[s];
      plusX |= xs[s] & ~v;
    }
    const __mmask8 loin = _mm512_test_epi64_mask(plusItem, plusItem) & _mm512_test_epi64_mask(plusX, plusX);
    bits |= uint64_t(uint8_t(k & ~loin)) << u;
  }
  return bits;
}

} // namespace larges
#pragma GCC pop_options
#endif

class TPreuveur {

public:
  TPreuveur(Analyse& a, const TBudgetPreuve& budget)
      : a_(a), t_(a.table), budget_(budget), debut_(Horloge::now()), echeance_(Dans(debut_, budget.Secondes)),
        W_(t_.NbMots), K_(t_.MondesParMot), F_(t_.LargeurChamp), R_(t_.NbMondes) {
    // The weights the result tables will use (their total is summed the same way).
    double total = 0.0;
    for (int w = 0; w < R_; ++w) total += t_.ProbaMondeRetenu[size_t(w)];
    q_.resize(size_t(R_));
    for (int w = 0; w < R_; ++w) q_[size_t(w)] = double(t_.ProbaMondeRetenu[size_t(w)]) / total;
    PrepareOctets();
    masquesButs_.assign(size_t(t_.MaxLevees) + 1, 0);
    for (int but = 1; but <= t_.MaxLevees; ++but)
      for (int f = 0; f < K_; ++f) masquesButs_[size_t(but)] |= 1u << (f * F_ + but - 1);
    esperance_.assign(size_t(1) << F_, 0.0);
    for (uint32_t f = 0; f < (1u << F_); ++f) esperance_[f] = std::min(__builtin_popcount(f), t_.MaxLevees);
    feuille_.Lignes = std::make_shared<std::vector<uint32_t>>(size_t(W_));
    arret_.Lignes = std::make_shared<std::vector<uint32_t>>(size_t(W_));
    x_.resize(size_t(W_));
    larges_ = budget.VecteursLarges && VecteursLargesDisponibles();
  }

  // The row of every world reached with v tricks.
  Ensemble Uniforme(int v) const {
    Ensemble r(size_t(W_), 0xFFFFFFFFu);
    for (int w = 0; w < R_; ++w) r[size_t(w / K_)] &= MasqueLevees(t_, v, w % K_);
    return r;
  }

  // The worth of row v for `but`, as the result tables count it (a world the row does
  // not reach counts no trick).
  double Valeur(const uint32_t* v, int but) const {
    PrepareGains(but, 0);
    return Somme(v, nullptr);
  }

  // The rows of the position at the start of the play that the criterion keeps. Every
  // row is cut, world by world, to `plafond` before it is valued: no line makes more
  // in a world than the plafond allows.
  Ensemble Cherche(const TCritere& c, const Ensemble& plafond) { return *Cherche(c, plafond, 0); }

  // The same, or nothing once its work passes `borne` (0: no bound): 32 a node, 2 an
  // item its products try, 1 a pair of rows compared, about what each takes.
  std::optional<Ensemble> Cherche(const TCritere& c, const Ensemble& plafond, int64_t borne) {
    travail_ = 0;
    borne_ = borne;
    try {
      return Recherche(c, plafond);
    } catch (const TravailEpuise&) {
      m_ = nullptr;
      return std::nullopt;
    }
  }

  // The work of the last search.
  int64_t Travail() const { return travail_; }

  // The strategy tree of the strategies that hold one of `cibles`: a root whose rows
  // are those strategies and, below, every card they may play or meet, each node with
  // the rows of the position it reaches. Nodes live in the analysis' arena.
  nodeTF* Trace(const Ensemble& cibles, double secondes) {
    echeance_ = Dans(Horloge::now(), secondes);
    const Ensemble r = Cherche(TCritere{.cibles = &cibles}, Uniforme(t_.MaxLevees));
    if (r.empty()) return nullptr;
    nodeTF* racine = a_.NouveauNoeudTF(100, 0, 0);
    Rattache(*racine, Vue{r.data(), r.size() / size_t(W_)}, fils_);
    return racine;
  }

  int64_t Noeuds() const { return noeuds_; }
  uint64_t PicOctets() const { return pic_; }
  double Secondes() const { return std::chrono::duration<double>(Horloge::now() - debut_).count(); }

private:
  Ensemble Recherche(const TCritere& c, const Ensemble& plafond) {
    critere_ = c;
    ++numeroRecherche_;
    plafond_ = plafond;
    PrepareGains(c.but, t_.MaxLevees);
    // For a goal, rows are compared on the worlds where they make it: the sets of
    // worlds stay small, and of two rows that win the same worlds the one of better
    // expectation stays, so that the line shown plays on sensibly.
    masqueBut_ = 0;
    if (c.but > 0) masqueBut_ = masquesButs_[size_t(c.but)];
    bitsCompte_ = c.but > 0 ? masqueBut_ : ~t_.BitsDeGarde;
    PrepareCompacts(c);
    PrepareSignatures(c);
    if (!c.parfait && !c.cibles && !Garde(plafond_.data())) return {};
    table_.resize(size_t(std::max(t_.NbLevees, 1)));
    for (TTableParCle<TEntreePreuve>& t : table_) t.Efface();
    lignesTable_.clear();
    filsTable_.clear();
    fils_ = nullptr;
    octetsTable_ = 0;
    pile_.fill(0);
    octetsPile_ = 0;
    if (!c.parfait && !c.cibles && arbrePret_) {
      const Vue r = NoeudRetenu(racine_);
      return Ensemble(r.d, r.d + r.n * size_t(W_));
    }
    // The first search of the best play of each world records its tree.
    enregistre_ = c.parfait && budget_.ArbreRetenu && !arbrePret_;
    if (enregistre_) {
      noeudsRetenus_.clear();
      arcs_.clear();
      positionsRetenues_.clear();
      lignesArrets_.clear();
      idPositions_.assign(size_t(std::max(t_.NbLevees, 1)), {});
    }
    Moteur m(a_);
    InitialiseRecherche(m);
    m_ = &m;
    const Vue r = Noeud(positions_[size_t(m.PliCourant) + 1]);
    Ensemble lignes(r.d, r.d + r.n * size_t(W_));
    m_ = nullptr;
    if (enregistre_) {
      racine_ = arc_.vers;
      arbrePret_ = true;
      enregistre_ = false;
      memos_.assign(positionsRetenues_.size(), {});
      idPositions_ = {};
    }
    return lignes;
  }

  // Adds the rows E of one more card to R, the choice at ply `pli` so far; false when no
  // row is left after a defender's card: no strategy through here can do it.
  bool Combine(int pli, bool premier, bool declarant, Ensemble& R, Vue E) {
    if (premier) R.assign(E.d, E.d + E.n * size_t(W_));
    else if (critere_.parfait) (declarant ? Meilleur(R, E) : Pire(R, E));
    else if (declarant) Union(R, E);
    else Produit(R, E);
    Empile(pli, R.size() * sizeof(uint32_t));
    Memoire();
    return declarant || !R.empty();
  }

  // Noeud on the recorded tree: the same rows, the same work counted, but neither the
  // candidates nor the positions' keys are worked out again.
  Vue NoeudRetenu(uint32_t id) {
    const TNoeudRetenu& d = noeudsRetenus_[id];
    Compte();
    if (d.vide) return Suit(arcs_[d.premierArc]);
    const int pli = d.pli;
    Ensemble& R = niveaux_[size_t(pli)];
    R.clear();
    const bool declarant = pli % 2 == 1;
    for (uint32_t u = 0; u < d.nbArcs; ++u) {
      const Vue E = Suit(arcs_[d.premierArc + u]);
      if (u == 0 && d.seul) return E;
      if (!Combine(pli, u == 0, declarant, R, E)) break;
    }
    Empile(pli, 0);
    return Vue{R.data(), R.size() / size_t(W_)};
  }

  Vue Suit(TArc a) {
    switch (a.genre) {
    case TArc::Noeud: return NoeudRetenu(a.vers);
    case TArc::Feuille: return FeuilleConnue(size_t(a.vers) * size_t(W_));
    case TArc::Arret: {
      const uint32_t* r = lignesArrets_.data() + size_t(a.vers) * size_t(W_);
      return Garde(r) ? Vue{r, 1} : Vue{};
    }
    case TArc::Position: break;
    }
    // A position at the end of a trick: searched once per search, as Fils does.
    TMemo& memo = memos_[a.vers];
    if (memo.recherche == numeroRecherche_) return Vue{lignesTable_.data() + size_t(memo.debut) * size_t(W_), memo.nb};
    Vue r = NoeudRetenu(positionsRetenues_[a.vers]);
    const uint32_t debut = Range(r);
    memo = {numeroRecherche_, debut, uint32_t(r.n)};
    return Vue{lignesTable_.data() + size_t(debut) * size_t(W_), r.n};
  }

  // Copies rows r to the table's rows (r may lie there already: rows of another entry,
  // reached through cards that leave no choice); returns the first one's number.
  uint32_t Range(Vue& r) {
    if (r.d >= lignesTable_.data() && r.d < lignesTable_.data() + lignesTable_.size()) {
      copie_.assign(r.d, r.d + r.n * size_t(W_));
      r.d = copie_.data();
    }
    const size_t debut = lignesTable_.size() / size_t(W_);
    if (debut + r.n > UINT32_MAX) throw BudgetEpuise{};
    lignesTable_.insert(lignesTable_.end(), r.d, r.d + r.n * size_t(W_));
    octetsTable_ += r.n * size_t(W_) * sizeof(uint32_t) + 64;
    Memoire();
    return uint32_t(debut);
  }

  // While recording: a node with the arcs of ply pli met so far.
  void Retiens(int pli, int nb, bool vide, bool seul) {
    const uint32_t premier = uint32_t(arcs_.size());
    arcs_.insert(arcs_.end(), arcsPli_[size_t(pli)].begin(), arcsPli_[size_t(pli)].begin() + nb);
    noeudsRetenus_.push_back({premier, uint8_t(nb), uint8_t(pli), vide, seul});
    octetsArbre_ += sizeof(TNoeudRetenu) + size_t(nb) * sizeof(TArc);
    arc_ = {TArc::Noeud, uint32_t(noeudsRetenus_.size() - 1)};
  }

  // Gains of every field for `but`; a field no line reaches is worth `nonAtteint` tricks.
  void PrepareGains(int but, int nonAtteint) const {
    // Valeur asks for the same gains row after row.
    if (!gain_.empty() && gainsPour_ == std::pair(but, nonAtteint)) return;
    gainsPour_ = {but, nonAtteint};
    gain_.assign(size_t(1) << F_, 0.0);
    for (uint32_t f = 0; f < (1u << F_); ++f) {
      int v = __builtin_popcount(f);
      if (v >= F_) v = nonAtteint;
      gain_[f] = but == 0 ? double(v) : double(v >= but);
    }
  }

  // Sum of the weighted gains of v, cut to `plafond` when given; in world order, as
  // the result tables add them.
  double Somme(const uint32_t* v, const uint32_t* plafond, const std::vector<double>& gain) const {
    const uint32_t champ = (1u << F_) - 1;
    double s = 0.0;
    for (int k = 0, w = 0; k < W_; ++k) {
      const uint32_t x = plafond ? v[k] & plafond[k] : v[k];
      for (int f = 0; f < K_ && w < R_; ++f, ++w) s += q_[size_t(w)] * gain[(x >> (f * F_)) & champ];
    }
    return s;
  }
  double Somme(const uint32_t* v, const uint32_t* plafond) const { return Somme(v, plafond, gain_); }

  // Somme(v, plafond_) for the criterion of the search, by bytes: a goal counts the bit
  // of that goal in each field, the expectation every bit but the guard (a world no line
  // reaches then counts MaxLevees).
  double Plafonne(const uint32_t* v) const { return Plafonne(v, bitsCompte_); }
  // The same, counting the bits of `masque` in each word.
  double Plafonne(const uint32_t* v, uint32_t masque) const {
    if (compact_ && masque == masqueBut_) {
      double s = 0.0;
      for (int k = 0; k < W_; ++k) s += PoidsBut(k, v[k] & plafond_[size_t(k)]);
      return s;
    }
    double s = 0.0;
    for (int k = 0; k < W_; ++k) s += PoidsOctets(k, v[k] & plafond_[size_t(k)] & masque);
    return s;
  }

  // The weight of the bits of x, word k, by its bytes.
  double PoidsOctets(int k, uint32_t x) const {
    const double* table = octets_.data() + size_t(k) * 4 * 256;
    return table[x & 0xFF] + table[256 + ((x >> 8) & 0xFF)] + table[512 + ((x >> 16) & 0xFF)] + table[768 + (x >> 24)];
  }

  // The weight of the goal's bits of x, word k: the bit of each field gathered into one
  // index of a table per word, a fraction of the byte tables' size (theirs outgrow the
  // first cache levels on large layouts). Other bits do not count.
  double PoidsBut(int k, uint32_t x) const {
    const uint16_t* g = rassemble_.data();
    const size_t i = g[x & 0xFF] | g[256 + ((x >> 8) & 0xFF)] | g[512 + ((x >> 16) & 0xFF)] | g[768 + (x >> 24)];
    return poidsButs_[(size_t(k) << K_) | i];
  }

  // The expectation's search: each goal's weight of the bits of x, word k, added to
  // poids[t] (every goal's bits gathered at once, goal t's fields at bits (t - 1) * K
  // of one index); returns their sum.
  double AjoutePoidsButs(int k, uint32_t x, double* poids) const {
    const uint64_t* g = rassembleButs_.data();
    const uint64_t i = g[x & 0xFF] | g[256 + ((x >> 8) & 0xFF)] | g[512 + ((x >> 16) & 0xFF)] | g[768 + (x >> 24)];
    const double* p = poidsButs_.data() + (size_t(k) << K_);
    const uint64_t champ = (uint64_t{1} << K_) - 1;
    double s = 0.0;
    // Every goal, in order, without a branch: a goal x holds no bit of adds p[0], an
    // exact 0 that leaves each sum as it was.
    for (int t = 1, d = 0; t <= t_.MaxLevees; ++t, d += K_) {
      const double w = p[(i >> d) & champ];
      poids[t] += w;
      s += w;
    }
    return s;
  }

  // Each goal's ceiling of v in poids[1..MaxLevees]; returns their sum, the
  // expectation's ceiling.
  double PlafondsParBut(const uint32_t* v, double* poids) const {
    std::fill(poids, poids + t_.MaxLevees + 1, 0.0);
    for (int k = 0; k < W_; ++k) AjoutePoidsButs(k, v[k] & plafond_[size_t(k)], poids);
    double s = 0.0;
    for (int t = 1; t <= t_.MaxLevees; ++t) s += poids[t];
    return s;
  }

  // For PoidsBut: [word][fields' bits] weights, and [byte][value] the fields whose
  // goal bit a byte holds.
  void PrepareCompacts(const TCritere& c) {
    const int but = c.parfait || c.cibles ? 0 : c.but;
    compact_ = budget_.ChampsCompacts && but > 0 && K_ <= 8;
    parButs_ = budget_.ChampsCompacts && c.meilleursButs && K_ <= 8 && K_ * t_.MaxLevees <= 64;
    if (!compact_ && !parButs_) return;
    if (poidsButs_.empty()) {
      poidsButs_.assign(size_t(W_) << K_, 0.0);
      for (int k = 0; k < W_; ++k)
        for (uint32_t g = 0; g < (1u << K_); ++g) {
          double s = 0.0;
          for (int f = 0; f < K_; ++f)
            if ((g >> f) & 1u && k * K_ + f < R_) s += q_[size_t(k * K_ + f)];
          poidsButs_[(size_t(k) << K_) | g] = s;
        }
    }
    if (parButs_ && rassembleButs_.empty()) {
      rassembleButs_.assign(4 * 256, 0);
      for (int j = 0; j < 4; ++j)
        for (uint32_t o = 0; o < 256; ++o)
          for (int b = 0; b < 8; ++b) {
            const int bit = 8 * j + b, f = bit / F_, t = bit % F_;
            if ((o >> b) & 1u && f < K_ && t < t_.MaxLevees)
              rassembleButs_[size_t(j) * 256 + o] |= uint64_t{1} << (t * K_ + f);
          }
    }
    if (!compact_) return;
    rassemble_.assign(4 * 256, 0);
    for (int j = 0; j < 4; ++j)
      for (uint32_t o = 0; o < 256; ++o)
        for (int b = 0; b < 8; ++b) {
          const int bit = 8 * j + b;
          if ((o >> b) & 1u && bit / F_ < K_ && bit % F_ == but - 1)
            rassemble_[size_t(j) * 256 + o] |= uint16_t(1u << (bit / F_));
        }
  }

  // A goal search without the expectation's bounds prices and compares the items of
  // its products on their signatures: the goal's bit of every field, field after field
  // (bit k * K + f: field f of word k), a few 64-bit words where a row has W. Every
  // signature has MaxSig words, the last ones empty: loops of a known length.
  void PrepareSignatures(const TCritere& c) {
    signatures_ = compact_ && budget_.Signatures && !c.meilleursButs && size_t(W_ * K_) <= 64 * MaxSig;
    PrepareFiltre(c);
    if (!signatures_) return;
    S_ = (W_ * K_ + 63) / 64;
    if (poidsSigOctets_.empty()) {
      // Bit w of a signature is world w (the fields past the last world weigh nothing).
      poidsSigOctets_.assign(size_t(S_) * 8 * 256, 0.0);
      for (int o = 0; o < S_ * 8; ++o)
        for (uint32_t v = 0; v < 256; ++v) {
          double p = 0.0;
          for (int b = 0; b < 8; ++b)
            if ((v >> b) & 1u && o * 8 + b < R_) p += q_[size_t(o * 8 + b)];
          poidsSigOctets_[size_t(o) * 256 + v] = p;
        }
    }
    sigPlafond_ = Signature(plafond_.data());
  }

  // The expectation's search compares whole rows, and nearly every pair compared is
  // found apart by the bits of one goal or two: the rows' bits of the goals whose best
  // chance is nearest one half (the rows differ most there), world after world, screen
  // each pair, and only the pairs they do not settle compare their rows.
  void PrepareFiltre(const TCritere& c) {
    const int parGoal = R_ > 0 ? 64 * int(MaxSig) / R_ : 0;
    const int G = std::min({parGoal, t_.MaxLevees, 64 / K_});
    filtre_ = budget_.Signatures && c.meilleursButs && !c.cibles && K_ <= 8 && G > 0;
    if (!filtre_) return;
    const std::vector<double>& meilleurs = *c.meilleursButs;
    std::array<int, 16> buts{};
    int n = 0;
    for (int but = 1; but <= t_.MaxLevees && but < 16; ++but) buts[size_t(n++)] = but;
    std::stable_sort(buts.begin(), buts.begin() + n, [&](int x, int y) {
      return std::abs(meilleurs[size_t(x)] - 0.5) < std::abs(meilleurs[size_t(y)] - 0.5);
    });
    nbButsFiltre_ = std::min(G, n);
    motsFiltre_ = (nbButsFiltre_ * R_ + 63) / 64;
    filtreOctets_.assign(4 * 256, 0);
    for (int g = 0; g < nbButsFiltre_; ++g)
      for (int j = 0; j < 4; ++j)
        for (uint32_t o = 0; o < 256; ++o)
          for (int b = 0; b < 8; ++b) {
            const int bit = 8 * j + b, f = bit / F_;
            if ((o >> b) & 1u && f < K_ && bit % F_ == buts[size_t(g)] - 1)
              filtreOctets_[size_t(j) * 256 + o] |= uint64_t{1} << (g * K_ + f);
          }
  }

  // The screening bits of row v: bit g * R + w, the g-th goal screened in world w.
  Sig Filtre(const uint32_t* v) const {
    const uint64_t* g = filtreOctets_.data();
    const uint64_t champ = (uint64_t{1} << K_) - 1;
    Sig sig{};
    for (int k = 0; k < W_; ++k) {
      const uint64_t x = v[k];
      const uint64_t i = g[x & 0xFF] | g[256 + ((x >> 8) & 0xFF)] | g[512 + ((x >> 16) & 0xFF)] | g[768 + (x >> 24)];
      // The last word's fields past the last world screen nothing.
      const int mondes = std::min(K_, R_ - k * K_);
      if (mondes <= 0) break;
      const uint64_t masque = mondes == K_ ? champ : (uint64_t{1} << mondes) - 1;
      for (int b = 0; b < nbButsFiltre_; ++b) {
        const uint64_t bits = (i >> (b * K_)) & masque;
        const int bit = b * R_ + k * K_, s = bit >> 6, d = bit & 63;
        sig[size_t(s)] |= bits << d;
        // (bit + mondes <= nbButsFiltre_ * R_ <= 64 * MaxSig)
        if (d + mondes > 64) sig[size_t(s) + 1] |= bits >> (64 - d);
      }
    }
    return sig;
  }

  // Compare(a, b), screened by their bits sa and sb.
  Comparaison CompareFiltree(const Sig& sa, const uint32_t* a, const Sig& sb, const uint32_t* b) const {
    if (Moins(sa, sb) && Moins(sb, sa)) return Comparaison::Aucune;
    return Compare(a, b);
  }

  // The goal's bits of row v, gathered.
  Sig Signature(const uint32_t* v) const {
    const uint16_t* g = rassemble_.data();
    Sig sig{};
    for (int k = 0; k < W_; ++k) {
      const uint64_t x = v[k];
      const uint64_t i = g[x & 0xFF] | g[256 + ((x >> 8) & 0xFF)] | g[512 + ((x >> 16) & 0xFF)] | g[768 + (x >> 24)];
      const int bit = k * K_, s = bit >> 6, d = bit & 63;
      sig[size_t(s)] |= i << d;
      if (d + K_ > 64) sig[size_t(s) + 1] |= i >> (64 - d);
    }
    return sig;
  }

  // Whether a holds worlds b does not, as bits (written out: the loop is not unrolled).
  static uint64_t Moins(const Sig& a, const Sig& b) {
    static_assert(MaxSig == 4);
    return (a[0] & ~b[0]) | (a[1] & ~b[1]) | (a[2] & ~b[2]) | (a[3] & ~b[3]);
  }

  // The weight of the worlds of a signature, by its bytes.
  double PoidsSignatureOctets(const Sig& sig) const {
    const double* t = poidsSigOctets_.data();
    double p = 0.0;
    for (int s = 0; s < S_; ++s, t += 8 * 256)
      for (int o = 0; o < 8; ++o) p += t[o * 256 + int((sig[size_t(s)] >> (8 * o)) & 0xFF)];
    return p;
  }

  // Whether `plafond` less the weight of the worlds of `perdu` still passes: by the
  // bytes that hold some, stopping as soon as too much is lost.
  bool PasseSansPerdu(double plafond, const Sig& perdu) const {
    for (int s = 0; s < S_; ++s) {
      const double* t = poidsSigOctets_.data() + size_t(s) * 8 * 256;
      for (uint64_t b = perdu[size_t(s)]; b;) {
        const int o = __builtin_ctzll(b) >> 3;
        plafond -= t[o * 256 + int((b >> (8 * o)) & 0xFF)];
        b &= ~(uint64_t{0xFF} << (8 * o));
      }
      if (perdu[size_t(s)] && !Passe(plafond)) return false;
    }
    return true;
  }

  // The weights of every byte of every word: each bit weighs its world's weight.
  void PrepareOctets() {
    octets_.assign(size_t(W_) * 4 * 256, 0.0);
    for (int k = 0; k < W_; ++k)
      for (int j = 0; j < 4; ++j)
        for (uint32_t o = 0; o < 256; ++o) {
          double s = 0.0;
          for (int b = 0; b < 8; ++b) {
            const int bit = 8 * j + b, w = k * K_ + bit / F_;
            if ((o >> b) & 1u && bit / F_ < K_ && w < R_) s += q_[size_t(w)];
          }
          octets_[(size_t(k) * 4 + size_t(j)) * 256 + o] = s;
        }
  }

  Comparaison Compare(const uint32_t* ancienne, const uint32_t* nouvelle) const {
    if (!masqueBut_) return CompareLignes(ancienne, nouvelle, W_);
    uint32_t plusAncienne = 0, plusNouvelle = 0;
    for (int k = 0; k < W_; ++k) {
      const uint32_t a = ancienne[k] & masqueBut_, n = nouvelle[k] & masqueBut_;
      plusAncienne |= a & ~n;
      plusNouvelle |= n & ~a;
      if (plusAncienne && plusNouvelle) return Comparaison::Aucune;
    }
    if (plusAncienne) return Comparaison::RetireNouvelle;
    if (plusNouvelle) return Comparaison::RetireAncienne;
    return Somme(nouvelle, nullptr, esperance_) >= Somme(ancienne, nullptr, esperance_) ? Comparaison::RetireAncienne
                                                                                        : Comparaison::RetireNouvelle;
  }

  // Whether a strategy that plays into v can still beat (or reach) the figure: in the
  // worlds v reaches it makes v there at best (the defenders may choose it); in the
  // others, the plafond.
  bool Garde(const uint32_t* v) const {
    if (critere_.parfait) return true;
    if (critere_.cibles) return TientUneCible(v);
    if (parButs_) {
      std::array<double, 16> poids;
      if (!Passe(PlafondsParBut(v, poids.data()))) return false;
      return Passe(ParBut(poids.data()));
    }
    if (!Passe(Plafonne(v))) return false;
    return !critere_.meilleursButs || Passe(PlafonneParBut(v));
  }

  bool Passe(double b) const {
    return critere_.egal ? b >= critere_.seuil - Tolerance : b > critere_.seuil + Tolerance;
  }

  // x = a & b, and Garde(x). By difference, given Plafonne(a): the ceiling of a less
  // the weight of what b takes from it, word by word, stopping as soon as too much is
  // taken (most items of a product fall short, and b takes from a few words only).
  // The same figure as Plafonne(x) but for rounding, far below Tolerance. So is each
  // goal's ceiling in the expectation's search, from a's (plafondsButsA_).
  bool GardeProduit(const uint32_t* a, const uint32_t* b, bool difference, double plafondA, uint32_t* x) {
    if (!difference) {
      for (int k = 0; k < W_; ++k) x[k] = a[k] & b[k];
      return Garde(x);
    }
    const std::vector<double>* meilleurs = critere_.meilleursButs;
    if (meilleurs) std::fill(perdusButs_.begin(), perdusButs_.end(), 0.0);
    double reste = plafondA;
    for (int k = 0; k < W_; ++k) {
      const uint32_t perdu = a[k] & ~b[k] & plafond_[size_t(k)] & bitsCompte_;
      if (!perdu) continue;
      if (parButs_) {
        reste -= AjoutePoidsButs(k, perdu, perdusButs_.data());
        if (!Passe(reste)) return false;
        continue;
      }
      reste -= compact_ ? PoidsBut(k, perdu) : PoidsOctets(k, perdu);
      if (!Passe(reste)) return false;
      if (meilleurs)
        for (size_t but = 1; but < meilleurs->size(); ++but)
          if (perdu & masquesButs_[but]) perdusButs_[but] += PoidsOctets(k, perdu & masquesButs_[but]);
    }
    if (meilleurs) {
      for (size_t but = 1; but < meilleurs->size(); ++but) perdusButs_[but] = plafondsButsA_[but] - perdusButs_[but];
      if (!Passe(ParBut(perdusButs_.data()))) return false;
    }
    // Only the items that pass are formed.
    for (int k = 0; k < W_; ++k) x[k] = a[k] & b[k];
    return true;
  }

  // The expectation's ceiling from each goal's, poids[1..MaxLevees]: no row beats the
  // best chance of a goal.
  double ParBut(const double* poids) const {
    const std::vector<double>& meilleurs = *critere_.meilleursButs;
    double b = 0.0;
    for (size_t but = 1; but < meilleurs.size(); ++but) b += std::min(poids[but], meilleurs[but]);
    return b;
  }

  // The expectation is the sum of the chances of every goal, and no row beats the best
  // chance of a goal: the ceiling of each goal, cut to that best chance.
  double PlafonneParBut(const uint32_t* v) const {
    const std::vector<double>& meilleurs = *critere_.meilleursButs;
    double b = 0.0;
    for (int but = 1; but < int(meilleurs.size()); ++but)
      b += std::min(Plafonne(v, masquesButs_[size_t(but)]), meilleurs[size_t(but)]);
    return b;
  }

  bool TientUneCible(const uint32_t* v) const {
    const Ensemble& c = *critere_.cibles;
    for (size_t i = 0; i < c.size(); i += size_t(W_))
      if (Contient(v, c.data() + i, W_)) return true;
    return false;
  }

  // Gives n the rows r and the children `fils` (built below it, or shared with the
  // same position reached by another order of the cards).
  void Rattache(nodeTF& n, Vue r, nodeTF* fils) {
    n.Lignes = std::make_shared<const std::vector<uint32_t>>(r.d, r.d + r.n * size_t(W_));
    n.NbLignes = int32_t(r.n);
    n.PremierFils = fils;
    for (nodeTF* f = fils; f; f = f->FrereSuivant) {
      if (f->Pere) n.DeTransposition = true;
      else f->Pere = &n;
    }
    octetsTable_ += sizeof(nodeTF) + r.n * size_t(W_) * sizeof(uint32_t);
  }

  void Travaille(int64_t n) {
    travail_ += n;
    if (borne_ && travail_ > borne_) throw TravailEpuise{};
  }

  void Compte() {
    Travaille(32);
    if ((++noeuds_ & 255) != 0) return;
    // Progress keeps the search's count: the analysis reports that count at its end.
    if (budget_.controle) budget_.controle->Verifie(a_.NbNoeuds, 0);
    if (Horloge::now() > echeance_) throw BudgetEpuise{};
  }

  // The rows ply `pli` holds now.
  void Empile(int pli, size_t octets) {
    octetsPile_ += octets - pile_[size_t(pli)];
    pile_[size_t(pli)] = octets;
  }

  void Memoire(size_t tampon = 0) {
    const uint64_t total = octetsTable_ + octetsArbre_ + octetsFeuilles_ + octetsPile_ + tampon;
    pic_ = std::max(pic_, total);
    if (total > budget_.Octets) throw BudgetEpuise{};
  }

  // The row of the line that ends in Q, kept when it may still beat the figure.
  Vue SiGardee(const noeud& Q) {
    const uint32_t* r = Q.Lignes->data();
    return Garde(r) ? Vue{r, 1} : Vue{};
  }

  // feuille_ takes the row of a line that ends here with `levees` tricks.
  void NoteLaFeuille(int levees) {
    std::fill(feuille_.Lignes->begin(), feuille_.Lignes->end(), 0xFFFFFFFFu);
    NoteFeuille(*m_, feuille_, levees);
  }

  // The row of a line that ends here with `levees` tricks.
  Vue Feuille(int levees) {
    fils_ = nullptr;
    if (!budget_.FeuillesConnues && !enregistre_) {
      NoteLaFeuille(levees);
      return SiGardee(feuille_);
    }
    // The worlds a line reaches depend on the cards each defender played and on how
    // often he was asked for one (fewer cards: he showed out); kept for the whole proof.
    const Moteur& m = *m_;
    std::array<uint64_t, 5> appels{};
    for (int p = 1; p <= m.PliCourant; ++p) ++appels[size_t(m.JoueurDuPli[size_t(p)])];
    const uint64_t cle = uint64_t(m.JoueesPar[Ouest]) | uint64_t(m.JoueesPar[Est]) << 16 | appels[Ouest] << 32 |
                         appels[Est] << 40 | uint64_t(levees) << 48;
    const size_t* debut = feuilles_.Cherche(cle);
    if (!debut) {
      NoteLaFeuille(levees);
      feuilles_.Ajoute(cle, lignesFeuilles_.size());
      lignesFeuilles_.insert(lignesFeuilles_.end(), feuille_.Lignes->begin(), feuille_.Lignes->end());
      gardees_.push_back(0);
      octetsFeuilles_ += size_t(W_) * sizeof(uint32_t) + 36;
      debut = feuilles_.Cherche(cle);
    }
    arc_ = {TArc::Feuille, uint32_t(*debut / size_t(W_))};
    return FeuilleConnue(*debut);
  }

  // The row of an end of line kept at word `debut`, when the search keeps it.
  Vue FeuilleConnue(size_t debut) {
    const uint32_t* r = lignesFeuilles_.data() + debut;
    // Whether the search keeps it, worked out once per search.
    uint32_t& gardee = gardees_[debut / size_t(W_)];
    if (gardee >> 1 != numeroRecherche_) gardee = numeroRecherche_ << 1 | uint32_t(Garde(r));
    return gardee & 1 ? Vue{r, 1} : Vue{};
  }

  // The position after the card just played (ply m.PliCourant).
  Vue Fils() {
    Moteur& m = *m_;
    noeud& q = positions_[size_t(m.PliCourant) + 1];
    if (m.PliCourant % 4 != 0) return Noeud(q);
    const int levees = FinDePli(m);
    const int faits = m.PliCourant / 4;
    if (faits == t_.NbLevees) return Feuille(levees);
    const uint64_t cle = CleTransposition(m, levees);
    TTableParCle<TEntreePreuve>& table = table_[size_t(faits)];
    if (const TEntreePreuve* e = table.Cherche(cle)) {
      fils_ = critere_.cibles && e->nb ? filsTable_[e->debut] : nullptr;
      if (enregistre_) arc_ = {TArc::Position, *idPositions_[size_t(faits)].Cherche(cle)};
      return Vue{lignesTable_.data() + size_t(e->debut) * size_t(W_), e->nb};
    }
    if (m.limite.RemonteesLimitees) {
      std::fill(arret_.Lignes->begin(), arret_.Lignes->end(), 0xFFFFFFFFu);
      arret_.LeveesNS = static_cast<uint8_t>(levees);
      arret_.Termine = false;
      ArretRemontees(m, arret_);
      if (arret_.Termine) {
        fils_ = nullptr;
        if (enregistre_) {
          arc_ = {TArc::Arret, uint32_t(lignesArrets_.size() / size_t(W_))};
          lignesArrets_.insert(lignesArrets_.end(), arret_.Lignes->begin(), arret_.Lignes->end());
          octetsArbre_ += size_t(W_) * sizeof(uint32_t);
        }
        return SiGardee(arret_);
      }
    }
    Vue r = Noeud(q);
    if (enregistre_) {
      const uint32_t id = uint32_t(positionsRetenues_.size());
      positionsRetenues_.push_back(arc_.vers);
      idPositions_[size_t(faits)].Ajoute(cle, id);
      octetsArbre_ += sizeof(uint32_t) + sizeof(TMemo) + 32;
      arc_ = {TArc::Position, id};
    }
    const uint32_t debut = Range(r);
    table.Ajoute(cle, {.debut = debut, .nb = uint32_t(r.n)});
    if (critere_.cibles && r.n) {
      filsTable_.resize(debut + r.n);
      filsTable_[debut] = fils_;
    }
    return Vue{lignesTable_.data() + size_t(debut) * size_t(W_), r.n};
  }

  // Every continuation of P, the player to move choosing at ply m.PliCourant + 1. The
  // rows are left in that ply's buffer.
  Vue Noeud(noeud& P) {
    Moteur& m = *m_;
    Compte();
    ++m.PliCourant;
    m.NumeroPli = TPlisJoues::PliDe(m.PliCourant);
    ChercheCandidats(m, P);
    const int pli = m.PliCourant;
    if (P.CandidatCarte[1] == FinDeListe) {
      // Nobody may play: the line ends with the tricks of the last complete trick.
      --m.PliCourant;
      m.NumeroPli = TPlisJoues::PliDe(m.PliCourant);
      const Vue f = Feuille(m.LeveesApres[size_t(m.PliCourant / 4)]);
      if (enregistre_) {
        arcsPli_[size_t(pli)][0] = arc_;
        Retiens(pli, 1, true, false);
      }
      return f;
    }
    Ensemble& R = niveaux_[size_t(pli)];
    R.clear();
    const bool declarant = pli % 2 == 1;
    bool premier = true;
    int explores = 0;
    nodeTF *arbre = nullptr, *dernier = nullptr;
    for (int i = 1; i < 14 && P.CandidatCarte[size_t(i)] != FinDeListe; ++i) {
      const int c = P.CandidatCarte[size_t(i)], j = P.CandidatJoueur[size_t(i)];
      JoueCarte(m, c, j);
      const Vue E = Fils();
      RetireCarte(m, c, j);
      if (enregistre_) arcsPli_[size_t(pli)][size_t(i - 1)] = arc_;
      explores = i;
      if (premier && !critere_.cibles && (c == PasDeCarte || i == 13 || P.CandidatCarte[size_t(i) + 1] == FinDeListe)) {
        // One card: its rows, where they lie.
        --m.PliCourant;
        m.NumeroPli = TPlisJoues::PliDe(m.PliCourant);
        if (enregistre_) Retiens(pli, 1, false, true);
        return E;
      }
      if (critere_.cibles && E.n) {
        nodeTF* n = a_.NouveauNoeudTF(c, pli, j);
        Rattache(*n, E, fils_);
        (dernier ? dernier->FrereSuivant : arbre) = n;
        dernier = n;
      }
      const bool suite = Combine(pli, premier, declarant, R, E);
      premier = false;
      if (!suite || c == PasDeCarte) break;
    }
    // (The search of the best play of each world keeps a row at every node: it tries
    // every card up to the first discard.)
    if (enregistre_) Retiens(pli, explores, false, false);
    Empile(pli, 0);
    --m.PliCourant;
    m.NumeroPli = TPlisJoues::PliDe(m.PliCourant);
    fils_ = arbre;
    return Vue{R.data(), R.size() / size_t(W_)};
  }

  // Fields of the worlds that row v does not reach, every bit set.
  uint32_t NonAtteints(uint32_t v) const {
    const uint32_t garde = v & t_.BitsDeGarde;
    return (garde >> (F_ - 1)) * ((1u << F_) - 1);
  }

  // Declarer seeing the world: the better of the two in each world either reaches.
  void Meilleur(Ensemble& R, Vue E) const {
    for (int k = 0; k < W_; ++k) {
      const uint32_t nr = NonAtteints(R[size_t(k)]), ne = NonAtteints(E.d[k]);
      R[size_t(k)] = (R[size_t(k)] & ~nr) | (E.d[k] & ~ne) | (nr & ne);
    }
  }

  void Pire(Ensemble& R, Vue E) const {
    for (int k = 0; k < W_; ++k) R[size_t(k)] &= E.d[k];
  }

  // Declarer's choice: the rows of both, less those another row covers.
  void Union(Ensemble& R, Vue E) {
    const size_t W = size_t(W_), nR = R.size() / W, nE = E.n;
    if (nE == 0) return;
    Travaille(int64_t(nR * nE));
    elim_.assign(nR + nE, 0);
    if (signatures_ && !critere_.cibles && nR * nE >= 2 * (nR + nE)) {
      // On signatures, as the product compares its items: each row's expectation is
      // summed once, when two rows win the same worlds.
      SigneLesDeux(R, E);
      esperancesR_.assign(nR, -1.0);
      esperancesE_.assign(nE, -1.0);
      Elimine(R, E, [&](size_t i, size_t j) {
        return CompareSignatures(sigR_[i], R.data() + i * W, esperancesR_[i], sigE_[j], E.d + j * W, esperancesE_[j]);
      });
    } else if (filtre_ && nR * nE >= 2 * (nR + nE)) {
      SigneLesDeux(R, E);
      Elimine(R, E,
              [&](size_t i, size_t j) { return CompareFiltree(sigR_[i], R.data() + i * W, sigE_[j], E.d + j * W); });
    } else {
      Elimine(R, E, [&](size_t i, size_t j) { return Compare(R.data() + i * W, E.d + j * W); });
    }
    size_t n = 0;
    for (size_t i = 0; i < nR; ++i)
      if (!elim_[i]) std::copy_n(R.data() + i * W, W, R.data() + (n++) * W);
    R.resize(n * W);
    for (size_t j = 0; j < nE; ++j)
      if (!elim_[nR + j]) R.insert(R.end(), E.d + j * W, E.d + (j + 1) * W);
  }

  // Marks in elim_ the rows of R, then of E, that another row covers, `compare(i, j)`
  // comparing row i of R with row j of E.
  template <class Comparer>
  void Elimine(const Ensemble& R, Vue E, Comparer compare) {
    const size_t nR = R.size() / size_t(W_), nE = E.n;
    for (size_t i = 0; i < nR; ++i)
      for (size_t j = 0; j < nE; ++j) {
        if (elim_[nR + j]) continue;
        const Comparaison c = compare(i, j);
        if (c == Comparaison::RetireNouvelle) elim_[nR + j] = 1;
        else if (c == Comparaison::RetireAncienne) {
          elim_[i] = 1;
          break;
        }
      }
  }

  // The defenders' choice, world by world: one row of R with one row of E. An item is
  // kept when it may still beat the figure, and compared only with the items of its row
  // of R and of its row of E.
  void Produit(Ensemble& R, Vue E) {
    const size_t W = size_t(W_);
    const size_t nR = R.size() / W, nE = E.n;
    // Signatures cost two rows' reading each: worth it where the items outnumber them.
    if (signatures_ && !critere_.cibles && nR * nE >= 2) return ProduitParSignatures(R, E);
    items_.clear();
    mort_.clear();
    uint32_t* x = x_.data();
    const bool filtre = filtre_ && nR * nE >= 2;
    if (filtre) {
      SigneLesDeux(R, E);
      sigItems_.Vide(motsFiltre_);
    }
    Colonnes(nE);
    Sig sx{};
    // Worth it from two items a row on: the row's ceiling serves each.
    const bool difference = nE > 1 && !critere_.cibles && budget_.PlafondParDifference;
    for (size_t p = 0; p < nR; ++p) {
      Compte();
      Travaille(2 * int64_t(nE));
      const size_t debutLigne = mort_.size();
      const uint32_t* a = R.data() + p * W;
      double plafondA = 0.0;
      if (difference && critere_.meilleursButs) {
        plafondsButsA_.assign(critere_.meilleursButs->size(), 0.0);
        perdusButs_.assign(critere_.meilleursButs->size(), 0.0);
        if (parButs_) plafondA = PlafondsParBut(a, plafondsButsA_.data());
        else {
          plafondA = Plafonne(a);
          for (size_t but = 1; but < plafondsButsA_.size(); ++but) plafondsButsA_[but] = Plafonne(a, masquesButs_[but]);
        }
      } else if (difference) {
        plafondA = Plafonne(a);
      }
      for (size_t i = 0; i < nE; ++i) {
        if (!GardeProduit(a, E.d + i * W, difference, plafondA, x)) continue;
        if (filtre)
          for (size_t s = 0; s < MaxSig; ++s) sx[s] = sigR_[p][s] & sigE_[i][s];
        if (!Entre(debutLigne, i, filtre ? &sx : nullptr, [&](size_t j) { return Compare(items_.data() + j * W, x); }))
          continue;
        items_.insert(items_.end(), x, x + W);
      }
      Memoire(items_.capacity() * sizeof(uint32_t) + (filtre ? sigItems_.Octets() : 0));
    }
    Vivants(R);
  }

  // Empty columns for the items of a product whose second set has nE rows.
  void Colonnes(size_t nE) {
    if (colonnes_.size() < nE) colonnes_.resize(nE);
    for (size_t i = 0; i < nE; ++i) {
      colonnes_[i].items.clear();
      colonnes_[i].sigs.Vide(sigItems_.S);
    }
    entresColonne_.assign(nE, 0);
    mortsColonne_.assign(nE, 0);
    colonneDe_.clear();
  }

  // R takes the live items, in their order: they close up in items_, whose buffer R
  // then takes (items_ takes R's).
  void Vivants(Ensemble& R) {
    const size_t W = size_t(W_);
    size_t n = 0;
    for (size_t j = 0; j < mort_.size(); ++j)
      if (!mort_[j]) {
        if (n != j) std::copy_n(items_.begin() + ptrdiff_t(j * W), W, items_.begin() + ptrdiff_t(n * W));
        ++n;
      }
    items_.resize(n * W);
    R.swap(items_);
  }

  // A new item of the second set's row i against the live items of its row of the first
  // set (from debutLigne) and of row i, `compare(j)` comparing item j with it: false
  // when one covers it; otherwise the items it covers are dropped and it is listed.
  // The column forgets its dead items once they are many, keeping the order of the others.
  // With its signature sx, an item meets only the items that the screen of their
  // signatures (sigItems_) leaves: the others would compare as Aucune.
  template <class Comparer>
  bool Entre(size_t debutLigne, size_t i, const Sig* sx, Comparer compare) {
    bool garde = true;
    auto voit = [&](size_t j) {
      if (mort_[j]) return;
      const Comparaison c = compare(j);
      if (c == Comparaison::RetireNouvelle) garde = false;
      else if (c == Comparaison::RetireAncienne) {
        mort_[j] = 1;
        ++mortsColonne_[colonneDe_[j]];
      }
    };
    TColonne& col = colonnes_[i];
    std::vector<uint32_t>& colonne = col.items;
    const size_t n = mort_.size(), nc = colonne.size();
    // Work counted as if the column kept its dead items: the searches' bounds stay put.
    Travaille(int64_t(n - debutLigne + entresColonne_[i]));
    if (sx) {
      for (size_t u = debutLigne; u < n && garde; u += 64)
        for (uint64_t b = Ecrante(sigItems_, *sx, u, std::min<size_t>(64, n - u)); b && garde; b &= b - 1)
          voit(u + size_t(__builtin_ctzll(b)));
      for (size_t u = 0; u < nc && garde; u += 64)
        for (uint64_t b = Ecrante(col.sigs, *sx, u, std::min<size_t>(64, nc - u)); b && garde; b &= b - 1)
          voit(colonne[u + size_t(__builtin_ctzll(b))]);
    } else {
      for (size_t j = debutLigne; j < n && garde; ++j) voit(j);
      for (size_t u = 0; u < nc && garde; ++u) voit(colonne[u]);
    }
    // Many dead: the column forgets them.
    if (4 * mortsColonne_[i] > nc) {
      if (sx) col.sigs.Tasse([&](size_t u) { return !mort_[colonne[u]]; });
      colonne.erase(std::remove_if(colonne.begin(), colonne.end(), [&](uint32_t j) { return mort_[j] != 0; }),
                    colonne.end());
      mortsColonne_[i] = 0;
    }
    if (!garde) return false;
    colonne.push_back(uint32_t(mort_.size()));
    ++entresColonne_[i];
    mort_.push_back(0);
    colonneDe_.push_back(uint32_t(i));
    if (sx) {
      sigItems_.Ajoute(*sx);
      col.sigs.Ajoute(*sx);
    }
    return true;
  }

  uint64_t Ecrante(const TSignaturesItems& items, const Sig& x, size_t debut, size_t n) const {
#if VORTANEL_VECTEURS_LARGES
    if (larges_) return larges::Ecran(items, x, debut, n);
#endif
    return Ecran(items, x, debut, n);
  }

  // Produit on the goal's signatures: an item is priced as its first row's ceiling less
  // the weight of the worlds its second row loses (Garde but for rounding), and
  // compared on the goal's bits, then on the expectation, as Compare does.
  void ProduitParSignatures(Ensemble& R, Vue E) {
    const size_t W = size_t(W_);
    const size_t nR = R.size() / W, nE = E.n;
    SigneLesDeux(R, E);
    items_.clear();
    sigItems_.Vide(S_);
    esperances_.clear();
    mort_.clear();
    Colonnes(nE);
    uint32_t* x = x_.data();
    Sig ap{}, sx{}, perdu{};
    for (size_t p = 0; p < nR; ++p) {
      Compte();
      Travaille(2 * int64_t(nE));
      const size_t debutLigne = mort_.size();
      const uint32_t* a = R.data() + p * W;
      const Sig& sa = sigR_[p];
      for (size_t s = 0; s < MaxSig; ++s) ap[s] = sa[s] & sigPlafond_[s];
      const double plafondA = PoidsSignatureOctets(ap);
      for (size_t i = 0; i < nE; ++i) {
        const Sig& sb = sigE_[i];
        for (size_t s = 0; s < MaxSig; ++s) perdu[s] = ap[s] & ~sb[s];
        if (!PasseSansPerdu(plafondA, perdu)) continue;
        const uint32_t* b = E.d + i * W;
        for (size_t k = 0; k < W; ++k) x[k] = a[k] & b[k];
        for (size_t s = 0; s < MaxSig; ++s) sx[s] = sa[s] & sb[s];
        double esperanceX = -1.0;
        if (!Entre(debutLigne, i, &sx, [&](size_t j) {
              return CompareSignatures(sigItems_.Lit(j), items_.data() + j * W, esperances_[j], sx, x, esperanceX);
            }))
          continue;
        items_.insert(items_.end(), x, x + W);
        esperances_.push_back(esperanceX);
      }
      Memoire(items_.capacity() * sizeof(uint32_t) + sigItems_.Octets());
    }
    Vivants(R);
  }

  Sig Signe(const uint32_t* v) const { return filtre_ ? Filtre(v) : Signature(v); }

  // sigR_ and sigE_: the signatures (or screening bits) of the rows of R and of E.
  void SigneLesDeux(const Ensemble& R, Vue E) {
    const size_t W = size_t(W_), nR = R.size() / W;
    sigR_.resize(nR);
    sigE_.resize(E.n);
    for (size_t i = 0; i < nR; ++i) sigR_[i] = Signe(R.data() + i * W);
    for (size_t j = 0; j < E.n; ++j) sigE_[j] = Signe(E.d + j * W);
  }

  // Compare(a, b) on their signatures sa and sb; the rows' expectations (negative: not
  // yet summed) are summed once, when the two rows win the same worlds.
  Comparaison CompareSignatures(const Sig& sa, const uint32_t* a, double& esperanceA, const Sig& sb, const uint32_t* b,
                                double& esperanceB) const {
    const uint64_t plusAncienne = Moins(sa, sb), plusNouvelle = Moins(sb, sa);
    if (plusAncienne && plusNouvelle) return Comparaison::Aucune;
    if (plusAncienne) return Comparaison::RetireNouvelle;
    if (plusNouvelle) return Comparaison::RetireAncienne;
    // The same row has the same expectation: the new one stays.
    if (std::equal(a, a + W_, b)) return Comparaison::RetireAncienne;
    if (esperanceA < 0.0) esperanceA = Somme(a, nullptr, esperance_);
    if (esperanceB < 0.0) esperanceB = Somme(b, nullptr, esperance_);
    return esperanceB >= esperanceA ? Comparaison::RetireAncienne : Comparaison::RetireNouvelle;
  }

  Analyse& a_;
  const TTableCouleur& t_;
  TBudgetPreuve budget_;
  Horloge::time_point debut_, echeance_;
  const int W_, K_, F_, R_;
  std::vector<double> q_;
  mutable std::vector<double> gain_;
  mutable std::pair<int, int> gainsPour_; // the goal and the unreached worlds' tricks of gain_
  std::vector<double> esperance_;
  uint32_t masqueBut_ = 0, bitsCompte_ = 0;
  std::vector<uint32_t> masquesButs_; // [t]: the bit of t tricks in every field
  std::vector<double> octets_;
  bool compact_ = false;                // the goal's weights through PoidsBut
  bool parButs_ = false;                // the expectation's search: every goal's weights through AjoutePoidsButs
  std::vector<uint64_t> rassembleButs_; // [byte][value]: every goal's bits a byte holds, gathered
  std::vector<double> poidsButs_;
  std::vector<uint16_t> rassemble_;
  bool signatures_ = false;               // the products of a goal search through ProduitParSignatures
  bool filtre_ = false;                   // the expectation's search screens its comparisons (PrepareFiltre)
  int nbButsFiltre_ = 0, motsFiltre_ = 0; // goals screened, 64-bit words of their bits
  std::vector<uint64_t> filtreOctets_;    // [byte][value]: the screened goals' bits a byte holds, gathered
  int S_ = 0;                             // 64-bit words of a signature
  std::vector<double> poidsSigOctets_;    // [byte][value]: the weight of a signature's byte
  Sig sigPlafond_{};
  std::vector<Sig> sigR_, sigE_;
  TSignaturesItems sigItems_;
  bool larges_ = false;                           // the screen of signatures on 512-bit vectors
  std::vector<double> esperances_;                // of the items, once summed
  std::vector<double> esperancesR_, esperancesE_; // of the rows of a declarer's choice, once summed
  TCritere critere_;
  Ensemble plafond_;
  Moteur* m_ = nullptr;
  // The positions of the current line, by ply (their candidates), and the rows each
  // ply's position is building: no allocation per node once they have grown.
  std::array<noeud, 28> positions_;
  std::array<Ensemble, 28> niveaux_;
  noeud feuille_, arret_;
  std::vector<TTableParCle<TEntreePreuve>> table_; // [tricks played]: the positions met
  // The recorded tree: its nodes and their arcs, the positions at the end of a trick
  // (their node), the stops' rows; while recording, each position's number by key and
  // the arcs of each ply's node, and the arc of the node just valued.
  bool arbrePret_ = false, enregistre_ = false;
  uint32_t racine_ = 0;
  std::vector<TNoeudRetenu> noeudsRetenus_;
  std::vector<TArc> arcs_;
  std::vector<uint32_t> positionsRetenues_;
  Ensemble lignesArrets_;
  std::vector<TTableParCle<uint32_t>> idPositions_;
  std::array<std::array<TArc, 14>, 28> arcsPli_{};
  TArc arc_;
  uint64_t octetsArbre_ = 0;
  // [position]: its rows in the table (from debut), valid in search number `recherche`.
  struct TMemo {
    uint32_t recherche = 0, debut = 0, nb = 0;
  };
  std::vector<TMemo> memos_;
  Ensemble lignesTable_;           // the rows of every entry of the table
  std::vector<nodeTF*> filsTable_; // when tracing, [first row of an entry]: its children
  Ensemble copie_;                 // rows of an entry stored again under another key
  TTableParCle<size_t> feuilles_;  // the ends of lines met, by cards played: where their row is
  Ensemble lignesFeuilles_;
  std::vector<uint32_t> gardees_; // [end of line]: the search's number, twice, plus 1 if it keeps its row
  uint32_t numeroRecherche_ = 0;
  uint64_t octetsFeuilles_ = 0;
  nodeTF* fils_ = nullptr;        // the children of the position Noeud or Fils just valued
  std::array<size_t, 28> pile_{}; // [ply]: bytes of its rows
  uint64_t octetsPile_ = 0;       // their sum
  uint64_t octetsTable_ = 0, pic_ = 0;
  int64_t noeuds_ = 0;
  int64_t travail_ = 0, borne_ = 0;
  std::vector<uint8_t> elim_, mort_;
  std::vector<uint32_t> items_, x_;
  std::vector<double> plafondsButsA_, perdusButs_; // [t]: a goal's ceiling of a row, what an item loses
  // [row of the second set]: its live items, and their signatures when screened.
  struct TColonne {
    std::vector<uint32_t> items;
    TSignaturesItems sigs;
  };
  std::vector<TColonne> colonnes_;
  std::vector<size_t> entresColonne_; // [row of the second set]: its items, live or dead
  std::vector<size_t> mortsColonne_;  // [row of the second set]: its dead items still listed
  std::vector<uint32_t> colonneDe_;   // [item]: its row of the second set
};

// The rows of r with the most of `but`, and among them the best expectation.
const uint32_t* Meilleure(const TPreuveur& p, const Ensemble& r, int W, int but) {
  const uint32_t* choix = nullptr;
  double meilleure = -1.0, esperance = -1.0;
  for (size_t i = 0; i < r.size(); i += size_t(W)) {
    const uint32_t* l = r.data() + i;
    const double v = p.Valeur(l, but), e = but ? p.Valeur(l, 0) : v;
    if (v > meilleure + Tolerance || (v > meilleure - Tolerance && e > esperance)) {
      choix = l;
      meilleure = v;
      esperance = e;
    }
  }
  return choix;
}

double MeilleureValeur(const TPreuveur& p, const Ensemble& lignes, int W, int but) {
  double m = 0.0;
  for (size_t i = 0; i < lignes.size(); i += size_t(W)) m = std::max(m, p.Valeur(lignes.data() + i, but));
  return m;
}

// The rows that beat `connue` for `but`, or none when no strategy does. A search keeps
// fewer rows, and runs much faster, the higher its figure: two figures between `haut`
// (no strategy does better) and the known one are tried first, and the first search
// that finds rows has found the best (every row above its figure was kept); the last
// try is the known figure itself. Most cut searches already found the best, and then
// the search at the known figure alone settles it: it comes first, within `borne` (a
// search that runs past it keeps many rows, and the climb is faster).
Ensemble Aspire(TPreuveur& p, int64_t borne, int but, double connue, double haut, const Ensemble& plafond,
                const std::vector<double>* meilleursButs = nullptr) {
  if (haut <= connue + Tolerance) return {};
  const TCritere directe{.but = but, .seuil = connue, .meilleursButs = meilleursButs};
  if (borne > 0)
    if (std::optional<Ensemble> r = p.Cherche(directe, plafond, borne)) return std::move(*r);
  int essais = 0;
  for (double ecart = (haut - connue) / 2; ecart > 1e-4 && essais < 2; ecart /= 3, ++essais) {
    Ensemble r = p.Cherche(TCritere{.but = but, .seuil = connue + ecart, .meilleursButs = meilleursButs}, plafond);
    if (!r.empty()) return r;
  }
  return p.Cherche(directe, plafond);
}

} // namespace

TLignesProuvees PreuveMeilleursChiffres(Analyse& a, const std::vector<uint32_t>& lignes, int n,
                                        const TBudgetPreuve& budget) {
  const TTableCouleur& t = a.table;
  const int W = t.NbMots, M = t.MaxLevees;
  TPreuve& preuve = a.Preuve;
  preuve = TPreuve{};
  preuve.Tentee = true;
  preuve.ObjectifProuve.assign(size_t(M) + 1, 0);
  TPreuveur p(a, budget);
  Ensemble connues(lignes.begin(), lignes.begin() + ptrdiff_t(size_t(n) * size_t(W)));
  TLignesProuvees ajout;
  auto ajoute = [&](const uint32_t* l) {
    ajout.lignes.insert(ajout.lignes.end(), l, l + W);
    connues.insert(connues.end(), l, l + W);
    ++preuve.Ajoutees;
  };
  try {
    // What declarer would make in each world if he saw it: no strategy makes more.
    const Ensemble plafond = p.Cherche(TCritere{.parfait = true}, p.Uniforme(M));
    const int64_t borne = budget.ConnueDabord * p.Travail();
    for (int but = 1; but <= M; ++but) {
      const double connue = MeilleureValeur(p, connues, W, but);
      // No line makes `but` tricks more often than one trick fewer.
      const bool enChaine = budget.ButsEnChaine && but > 1 && MeilleureValeur(p, connues, W, but - 1) <= connue;
      const double haut = enChaine ? connue : p.Valeur(plafond.data(), but);
      const Ensemble mieux = Aspire(p, borne, but, connue, haut, plafond);
      if (const uint32_t* l = Meilleure(p, mieux, W, but)) ajoute(l);
      preuve.ObjectifProuve[size_t(but)] = 1;
    }
    // The expectation is the sum of the chances of every goal, now proven.
    std::vector<double> meilleurs(size_t(M) + 1, 0.0);
    double haut = 0.0;
    for (int but = 1; but <= M; ++but) haut += meilleurs[size_t(but)] = MeilleureValeur(p, connues, W, but);
    haut = std::min(haut, p.Valeur(plafond.data(), 0));
    const Ensemble mieux = Aspire(p, borne, 0, MeilleureValeur(p, connues, W, 0), haut, plafond, &meilleurs);
    if (const uint32_t* l = Meilleure(p, mieux, W, 0)) ajoute(l);
    preuve.EsperanceProuvee = true;
  } catch (const BudgetEpuise&) {
    preuve.BudgetDepasse = true;
  }
  // The lines found have no node in the search's tree (it cut them): their own tree,
  // so that the play-through, the game tree and the words can follow them.
  if (!ajout.lignes.empty()) {
    try {
      // Its own share of time: lines found just before the budget ran out get theirs too.
      ajout.arbre = p.Trace(ajout.lignes, budget.Secondes / 4);
    } catch (const BudgetEpuise&) {
      preuve.BudgetDepasse = true;
    }
    preuve.LignesTracees = ajout.arbre != nullptr;
  }
  preuve.Noeuds = p.Noeuds();
  preuve.PicOctets = p.PicOctets();
  preuve.Secondes = p.Secondes();
  return ajout;
}

} // namespace vortanel
