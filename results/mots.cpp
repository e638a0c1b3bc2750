#include "results/mots.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/ensembles.hpp"
#include "results/cartes_utilisateur.hpp"
#include "results/formats.hpp"
#include "results/strategie.hpp"

namespace vortanel {

namespace {

// What declarer's cards of a trick do, read from the card that wins so far.
enum class Geste {
  Mene,     // the lead, before any answer
  Encaisse, // a master card wins: cash it
  Debloque, // a master card wins and the short hand throws a card that counts
  Impasse,  // third hand's card wins so far with a higher card above it held back
  Vers,     // third hand's card wins so far and nothing above it is held: led towards
  Couvre,   // third hand beats second hand's card, which spoilt a cheaper answer
  Laisse,   // the led card wins so far and third hand plays under it: run it
  Cede,     // the defenders' card wins; declarer could have beaten it
  Joue,     // any other card
};

// Sets of prepared codes (bits 0..14), read highest card (lowest code) first.
int PremiereCarte(uint32_t m) { return std::countr_zero(m); }
int DerniereCarte(uint32_t m) { return 31 - std::countl_zero(m); }
template <class Fonction>
void ParCarte(uint32_t m, Fonction f) {
  for (; m; m &= m - 1) f(std::countr_zero(m));
}

struct LignesDeMene;

struct Noeud {
  int joueur = 0;
  int carte = 0;       // declarer: the card played
  uint32_t cartes = 0; // defenders: the group's cards
  uint32_t egales = 0; // defenders: the cards equal to them still out, for the plan
  Geste geste = Geste::Mene;
  int carteGeste = 0, joueurGeste = 0;   // the card the idea names, and its hand
  int carteMaitre = 0, joueurMaitre = 0; // Debloque: the card that wins
  bool arret = false;                    // defenders' group: the rest is cashing the winners
  bool petit = false;                    // defenders' group: low cards (the lowest one among them)
  bool plusBasse = false;                // defenders' group: holds the defender's lowest card
  bool prend = false;                    // fourth hand's group: every card wins the trick
  double poids = 0.0;
  std::vector<Noeud> fils; // a lead's or an answer's groups; second hand's group: the answer
  // Fourth hand's group: the next lead, shared by every plan that reaches it in the same
  // way. A plan that changes it changes its own copy (see Propre).
  std::shared_ptr<Noeud> suite;
  int signature = 0; // equal for continuations alike but for the defenders' cards
  // A lead below the first: its plan's JSON text once written, until the lead changes.
  mutable std::string texte;
  // A lead: its lines once written, by language and prefix, until the lead changes.
  mutable std::shared_ptr<LignesDeMene> lignes;
};

// The cards above c (lower codes); above a discard, every card.
uint32_t Dessus(int c) { return Masques().Dessus[size_t(std::min(c, PasDeCarte))]; }
bool Carte(int c) { return c >= 1 && c <= 13; }
// Card a beats card b (a discard never wins).
bool Bat(int a, int b) { return Carte(a) && (!Carte(b) || a < b); }
int Meilleure(int a, int b) { return Bat(b, a) ? b : a; }

uint32_t MasqueListe(const std::array<int32_t, 14>& liste, int n) {
  uint32_t m = 0;
  for (int i = 1; i <= n && i <= 13; ++i)
    if (Carte(liste[size_t(i)])) m |= Puissance2(liste[size_t(i)]);
  return m;
}

struct Etat {
  uint32_t joues = 0;
  int gagnees = 0; // declarer's tricks so far
  int levee = 0;   // tricks complete
};

// For keys of a few words.
struct HacheMots {
  size_t operator()(const std::vector<uint32_t>& v) const {
    uint64_t h = 1469598103934665603ull;
    for (uint32_t x : v) h = (h ^ x) * 1099511628211ull;
    return size_t(h ^ (h >> 29));
  }
};

} // namespace

// What the strategies of one analysis share, worked out once for all of them: for a
// node of the search's strategy tree the least each world can make below it whatever
// declarer plays and however the defenders answer, and which bits of a strategy's row
// the continuations below it can tell apart; then, as strategies are described, the
// plans from a lead, since strategies that agree on those bits below a lead (in the
// same state) have the same plan from it.
class MemoireStrategies {
public:
  MemoireStrategies(const Analyse& a, bool partager, size_t noeudsGardes)
      : partage(partager), noeudsGardes_(noeudsGardes), W_(size_t(std::max(a.table.NbMots, 0))), menees_(2 * W_),
        pires_(W_), index_(a.ArbreStrategies.size(), Aucun), poids_(index_.size()), comptes_(index_.size(), PasLu) {}

  // Both are worked out when first asked for: the strategies described may never reach
  // most of the tree.

  // For a node after a trick's last card: the field-wise minimum (the bitwise AND of
  // thermometer fields) over every declarer and defender card below it.
  const uint32_t* Pire(const nodeTF* n) {
    if (!n || !Indexe(*n) || W_ == 0) return nullptr;
    // Many strategies ask about the same node: its minimum is kept.
    if (indexPires_.empty()) indexPires_.assign(index_.size(), Aucun);
    uint32_t& e = indexPires_[size_t(n->Numero)];
    if (e != Aucun) return pires_.Rangee(e);
    if (pile_.size() < 3 * W_) pile_.resize(3 * W_);
    std::fill(pile_.begin(), pile_.begin() + ptrdiff_t(W_), ~uint32_t{0});
    bool fils = false;
    for (const nodeTF* f = n->PremierFils; f; f = f->FrereSuivant) {
      if (!f->Lignes) continue;
      fils = true;
      const uint32_t* enfant = Calcule(f, 1, W_);
      ParMot(pile_.data(), enfant, Et);
    }
    if (!fils) EtLignes(*n, 0);
    return pires_.Garde(pile_.data(), e);
  }
  // For a lead: the bits of a row that some row below it lacks. A continuation's choice
  // below the lead reads nothing else of the strategy's row.
  const uint32_t* Lus(const nodeTF* n) {
    if (!n || !Indexe(*n) || W_ == 0) return nullptr;
    // A lead already worked out is found by Calcule itself.
    return Calcule(n, 1, 0) + W_;
  }

  // What a row says of the worlds it reaches.
  struct Mondes {
    static constexpr int Aucun = -1, Divers = -2;
    double poids = 0;
    int compte = Aucun; // the count every world makes; Divers when they differ
  };
  // Row `ligne` of node n, once read: a node's first row, the one most strategies go on
  // with, by the node; the few others by the row.
  std::optional<Mondes> MondesLus(const nodeTF& n, const uint32_t* ligne) const {
    if (ligne != n.Lignes->data()) {
      const auto m = autresMondes_.find(ligne);
      return m == autresMondes_.end() ? std::nullopt : std::optional<Mondes>(m->second);
    }
    if (!Indexe(n) || comptes_[size_t(n.Numero)] == PasLu) return std::nullopt;
    return Mondes{poids_[size_t(n.Numero)], comptes_[size_t(n.Numero)]};
  }
  void GardeMondes(const nodeTF& n, const uint32_t* ligne, const Mondes& m) {
    if (ligne != n.Lignes->data()) {
      autresMondes_.emplace(ligne, m);
      return;
    }
    if (!Indexe(n)) return;
    poids_[size_t(n.Numero)] = m.poids;
    comptes_[size_t(n.Numero)] = int8_t(m.compte);
  }

  // Signatures are numbered: equal numbers for equal signatures.
  int Numero(const std::vector<uint32_t>& signature) {
    return signatures_.try_emplace(signature, int(signatures_.size())).first->second;
  }

  // Keeps a lead's plan; past a bound, the plans kept so far make way.
  void Garde(std::vector<uint32_t> cle, std::shared_ptr<Noeud> plan) {
    const size_t taille = Taille(*plan);
    if (taillePlans_ + taille > noeudsGardes_) plans.clear(), taillePlans_ = 0;
    plans.emplace(std::move(cle), std::move(plan));
    taillePlans_ += taille;
  }

  const bool partage;
  // By node, state and row read.
  std::unordered_map<std::vector<uint32_t>, std::shared_ptr<Noeud>, HacheMots> plans;
  std::vector<uint32_t> cle;     // a signature being formed
  std::vector<uint32_t> cleMene; // a lead's key being formed

private:
  static constexpr uint32_t Aucun = UINT32_MAX;

  // The nodes a plan holds that no other plan kept holds with it.
  static size_t Taille(const Noeud& n) {
    size_t t = 1;
    for (const Noeud& f : n.fils) t += Taille(f);
    if (n.suite && n.suite.use_count() == 1) t += Taille(*n.suite);
    return t;
  }

  // Nodes are found by their place in the analysis' arena.
  bool Indexe(const nodeTF& n) const { return n.Numero >= 0 && size_t(n.Numero) < index_.size(); }

  static constexpr auto Et = [](uint32_t x, uint32_t y) { return x & y; };
  static constexpr auto Ou = [](uint32_t x, uint32_t y) { return x | y; };
  static constexpr auto OuPasDans = [](uint32_t x, uint32_t y) { return x | ~y; };

  // x[i] = f(x[i], y[i]) over a row, eight words at a time: a block without branches
  // that the compiler turns into vector code (every y is read before any x is written).
  template <class Fonction>
  void ParMot(uint32_t* x, const uint32_t* y, Fonction f) const {
    constexpr size_t Bloc = 8;
    size_t i = 0;
    for (; i + Bloc <= W_; i += Bloc) {
      uint32_t b[Bloc];
      for (size_t j = 0; j < Bloc; ++j) b[j] = f(x[i + j], y[i + j]);
      for (size_t j = 0; j < Bloc; ++j) x[i + j] = b[j];
    }
    for (; i < W_; ++i) x[i] = f(x[i], y[i]);
  }
  // x[i] = f(x[i], y[i], z[i]), the same way.
  template <class Fonction>
  void ParMot(uint32_t* x, const uint32_t* y, const uint32_t* z, Fonction f) const {
    constexpr size_t Bloc = 8;
    size_t i = 0;
    for (; i + Bloc <= W_; i += Bloc) {
      uint32_t b[Bloc];
      for (size_t j = 0; j < Bloc; ++j) b[j] = f(x[i + j], y[i + j], z[i + j]);
      for (size_t j = 0; j < Bloc; ++j) x[i + j] = b[j];
    }
    for (; i < W_; ++i) x[i] = f(x[i], y[i], z[i]);
  }

  void EtLignes(const nodeTF& n, size_t o) {
    if (!n.Lignes) return;
    const uint32_t* l = n.Lignes->data();
    for (int r = 0; r < n.NbLignes; ++r, l += W_) ParMot(pile_.data() + o, l, Et);
  }

  // n's minimum, then the bits its descendants read: a lead's words once kept, else pile_
  // from o (good until the next call). `prof` counts the cards so that leads fall on 1,
  // 5, 9 ...: the leads keep theirs, which bounds the work on a subtree shared by
  // transposition.
  const uint32_t* Calcule(const nodeTF* n, int prof, size_t o) {
    const bool menee = prof % 4 == 1 && Indexe(*n);
    if (menee)
      if (const uint32_t* m = Menee(*n)) return m;
    const size_t c = o + 2 * W_;
    if (pile_.size() < c + 2 * W_) pile_.resize(c + 2 * W_);
    std::fill(pile_.begin() + ptrdiff_t(o), pile_.begin() + ptrdiff_t(o + W_), ~uint32_t{0});
    std::fill(pile_.begin() + ptrdiff_t(o + W_), pile_.begin() + ptrdiff_t(c), 0);
    bool fils = false;
    // A node's rows and children lie apart from it and the whole tree is read once:
    // asked for before the subtree below is worked out, they are there when it is done.
    for (const nodeTF* f = n->PremierFils; f; f = f->FrereSuivant) {
      __builtin_prefetch(f->Lignes.get());
      __builtin_prefetch(f->PremierFils);
      if ((prof + 1) % 4 == 1 && Indexe(*f)) __builtin_prefetch(&index_[size_t(f->Numero)]);
    }
    for (const nodeTF* f = n->PremierFils; f; f = f->FrereSuivant) {
      if (!f->Lignes) continue;
      fils = true;
      const uint32_t* l = f->Lignes->data();
      __builtin_prefetch(l);
      const uint32_t* enfant = Calcule(f, prof + 1, c);
      uint32_t* pire = pile_.data() + o;
      uint32_t* lus = pire + W_;
      ParMot(pire, enfant, Et);
      if (f->NbLignes < 1) {
        ParMot(lus, enfant + W_, Ou);
        continue;
      }
      // The first row with the bits read below: one pass over the words.
      ParMot(lus, enfant + W_, l, [](uint32_t x, uint32_t y, uint32_t z) { return x | y | ~z; });
      l += W_;
      for (int r = 1; r < f->NbLignes; ++r, l += W_) ParMot(lus, l, OuPasDans);
    }
    if (!fils) EtLignes(*n, o);
    return menee ? Garde(*n, pile_.data() + o) : pile_.data() + o;
  }

  // A lead's words, once kept.
  const uint32_t* Menee(const nodeTF& n) const {
    const uint32_t e = index_[size_t(n.Numero)];
    return e == Aucun ? nullptr : menees_.Rangee(e);
  }
  const uint32_t* Garde(const nodeTF& n, const uint32_t* mots) { return menees_.Garde(mots, index_[size_t(n.Numero)]); }

  // Rows of one width kept where they stay: blocks are added, never moved.
  class Rangees {
  public:
    explicit Rangees(size_t largeur) : largeur_(largeur) {}
    const uint32_t* Rangee(uint32_t e) const { return blocs_[e / ParBloc].get() + size_t(e % ParBloc) * largeur_; }
    // A copy of `mots`, numbered into `e`.
    const uint32_t* Garde(const uint32_t* mots, uint32_t& e) {
      // Left unset: every place is written before it is read.
      if (nb_ % ParBloc == 0) blocs_.push_back(std::unique_ptr<uint32_t[]>(new uint32_t[ParBloc * largeur_]));
      e = nb_++;
      uint32_t* place = blocs_.back().get() + size_t(e % ParBloc) * largeur_;
      std::copy_n(mots, largeur_, place);
      return place;
    }

  private:
    static constexpr uint32_t ParBloc = 1024;
    size_t largeur_;
    std::vector<std::unique_ptr<uint32_t[]>> blocs_;
    uint32_t nb_ = 0;
  };

  const size_t noeudsGardes_; // nodes of the plans kept
  size_t W_;
  std::vector<uint32_t> pile_;       // the nodes being worked out, two rows a level
  Rangees menees_;                   // per lead: its minimum, then the bits read below it
  Rangees pires_;                    // per node asked about: its minimum
  std::vector<uint32_t> index_;      // by arena place: the lead's number in menees_, or Aucun
  std::vector<uint32_t> indexPires_; // by arena place: the node's number in pires_, or Aucun
  static constexpr int8_t PasLu = -3;
  std::vector<double> poids_;                                // by arena place: Mondes of the first row
  std::vector<int8_t> comptes_;                              // the same, or PasLu
  std::unordered_map<const uint32_t*, Mondes> autresMondes_; // by row, rows after the first
  size_t taillePlans_ = 0;
  std::unordered_map<std::vector<uint32_t>, int, HacheMots> signatures_;
};

namespace {

class Constructeur {
public:
  // `ligne`: the strategy's row at the root of the search's strategy tree.
  Constructeur(const Analyse& a, const uint32_t* ligne, MemoireStrategies& memoire)
      : t_(a.table), source_(a.RacineStrategies), ligne_(ligne), memoire_(memoire) {
    mains_[Sud] = MasqueListe(t_.Liste[1], t_.NbLevees);
    mains_[Nord] = MasqueListe(t_.Liste[3], t_.NbLevees);
    flanc_ = MasqueListe(t_.Liste[6], t_.NbCartesListe[6]);
    F_ = t_.LargeurChamp;
    K_ = t_.MondesParMot;
  }

  uint32_t MainsNS() const { return mains_[Sud] | mains_[Nord]; }
  uint32_t Flanc() const { return flanc_; }

  // The first lead, or none when the strategy decides nothing. It is built afresh, not
  // kept: strategies seldom share the whole of their plan, and keeping each one's would
  // crowd out the plans of the leads below, which they do share.
  std::shared_ptr<const Noeud> Plan() {
    const std::optional<TPas> mene = source_ && ligne_ ? Premier({source_, ligne_}) : std::nullopt;
    if (!mene || !Carte(mene->noeud->CarteNoeud)) return nullptr;
    return NouveauMene(*mene, Etat{});
  }

  // Declarer has a lead but none holds the strategy: a line the proof found and could
  // not trace within its budget.
  bool HorsDeLArbre() const { return source_ && ligne_ && source_->PremierFils && !Premier({source_, ligne_}); }

private:
  // The continuations of a node: one per card a defender can play and a discard (at
  // most 14), or declarer's one card.
  struct Suite {
    std::array<TPas, 16> pas{};
    int n = 0;
    const TPas* begin() const { return pas.data(); }
    const TPas* end() const { return pas.data() + n; }
  };
  Suite Continuations(const TPas& p) const {
    Suite s;
    PourLaSuite(*p.noeud, ligne_, t_.NbMots, [&](const TPas& x) {
      s.pas[size_t(s.n++)] = x;
      return s.n < int(s.pas.size());
    });
    return s;
  }
  std::optional<TPas> Premier(const TPas& p) const { return PremierPasDeStrategie(*p.noeud, ligne_, t_.NbMots); }

  // Calls f(w, field) for the field of every world w in n's row, in world order, until
  // f returns false.
  template <class Fonction>
  void ParMonde(const TPas& n, Fonction f) const {
    const uint32_t plein = (uint32_t{1} << F_) - 1;
    for (int k = 0, w = 0; w < t_.NbMondes; ++k) {
      uint32_t x = n.ligne[size_t(k)];
      for (int i = 0; i < K_ && w < t_.NbMondes; ++i, ++w, x >>= F_)
        if (!f(w, x & plein)) return;
    }
  }

  // The worlds n's row still reaches (fields not full): their chance, added in world
  // order, and the count they all make. Each row is read once.
  MemoireStrategies::Mondes LitMondes(const TPas& n) const {
    if (const std::optional<MemoireStrategies::Mondes> m = memoire_.MondesLus(*n.noeud, n.ligne)) return *m;
    MemoireStrategies::Mondes m;
    const uint32_t plein = (uint32_t{1} << F_) - 1;
    ParMonde(n, [&](int w, uint32_t champ) {
      if (champ == plein) return true;
      m.poids += t_.ProbaMondeRetenu[size_t(w)];
      const int c = NbBits(champ << 1);
      m.compte = m.compte == MemoireStrategies::Mondes::Aucun || m.compte == c ? c : MemoireStrategies::Mondes::Divers;
      return true;
    });
    memoire_.GardeMondes(*n.noeud, n.ligne, m);
    return m;
  }

  double Poids(const TPas& n) const { return LitMondes(n).poids; }

  // Nothing is left to decide once every world still reached makes the same count and
  // that count takes every trick left or none. (A count in between may still hang on the
  // right play, a safety play for one: Libre tells.)
  bool Decide(const TPas& n, const Etat& e) const {
    if (!n.ligne) return true;
    const int compte = LitMondes(n).compte;
    return compte != MemoireStrategies::Mondes::Divers &&
           (compte == MemoireStrategies::Mondes::Aucun || compte == e.gagnees ||
            compte == e.gagnees + (t_.NbLevees - e.levee));
  }

  uint32_t Reste(int joueur, const Etat& e) const { return mains_[size_t(joueur)] & ~e.joues; }

  // Whatever declarer plays below the node, every world keeps the strategy's count:
  // nothing is left to say but to play the cards out.
  bool Libre(const nodeTF* source) const {
    const uint32_t* pire = source ? memoire_.Pire(source) : nullptr;
    return pire && Contient(pire, ligne_, t_.NbMots);
  }

  // A defender's lowest class that reaches the small cards (9 and below) is "low".
  bool Petite(int carte, uint32_t joues) const {
    const uint32_t v = Egales(carte, joues);
    return v && Carte(DerniereCarte(v)) && DerniereCarte(v) >= 6;
  }

  // A defender's card and the cards of its class still out (a discard stays alone).
  uint32_t Egales(int carte, uint32_t joues) const {
    if (!Carte(carte)) return Puissance2(carte);
    uint32_t v = Puissance2(carte);
    ParCarte(flanc_ & ~joues & ToutesLesCartes, [&](int k) {
      if (t_.Representant[size_t(k)] == t_.Representant[size_t(carte)]) v |= Puissance2(k);
    });
    return v;
  }

  // The card a player names among its equals in the hand (no opponent's card between):
  // the top of the sequence for the card that carries the idea, the bottom otherwise.
  int Nommee(int joueur, int carte, uint32_t joues, bool haut) const {
    if (!Carte(carte) || (joueur != Sud && joueur != Nord)) return carte;
    const uint32_t main = mains_[size_t(joueur)] & ~joues, dehors = flanc_ & ~joues;
    int c = carte;
    for (int pas = haut ? -1 : 1, k = c + pas; k >= 1 && k <= 13; k += pas) {
      if (dehors & Puissance2(k)) break;
      if (main & Puissance2(k)) c = k;
    }
    return c;
  }

  // The idea of a trick: led card x, second hand's d, third hand's y.
  void Classe(Noeud& r, int meneur, int x, int d, int y, const Etat& e) const {
    const int partenaire = Partenaire[size_t(meneur)];
    const uint32_t dehors = flanc_ & ~e.joues & ~Puissance2(d);
    const int w = Meilleure(x, y);
    r.carteGeste = y, r.joueurGeste = partenaire;
    // When second hand shows out, a card under all the opponents' cards cannot win.
    if (!Carte(w) || Bat(d, w) || (!Carte(d) && dehors && !(dehors & ~Dessus(w) & ~Puissance2(w)))) {
      // Ducking means holding back a card that beats the defender's.
      const uint32_t tout = Reste(meneur, e) | Reste(partenaire, e);
      r.geste = (tout & Dessus(d)) ? Geste::Cede : Geste::Joue;
      if (!Carte(y)) r.carteGeste = x, r.joueurGeste = meneur;
      return;
    }
    if (!(dehors & Dessus(w))) {
      r.geste = Geste::Encaisse;
      r.carteGeste = w, r.joueurGeste = w == x ? meneur : partenaire;
      // The card under the winner counts when the same hand keeps a lower card with an
      // opponent's card between the two: thrown from the shorter hand, it unblocks.
      const int v = w == x ? y : x;
      const int jv = w == x ? partenaire : meneur;
      const uint32_t sous = Reste(jv, e) & ~Puissance2(v) & ~Dessus(v);
      const int kb = PlusBasse(sous);
      const bool compte = Carte(v) && kb && (dehors & Dessus(kb) & ~Dessus(v) & ~Puissance2(v));
      const bool courte = NbBits(Reste(jv, e)) <= NbBits(Reste(Partenaire[size_t(jv)], e));
      if (compte && courte) {
        r.geste = Geste::Debloque;
        r.carteMaitre = w, r.joueurMaitre = r.joueurGeste;
        r.carteGeste = v, r.joueurGeste = jv;
      }
      return;
    }
    if (w == x) {
      r.geste = Carte(y) ? Geste::Laisse : Geste::Joue;
      r.carteGeste = x, r.joueurGeste = meneur;
      return;
    }
    const uint32_t troisieme = Reste(partenaire, e) & ~Puissance2(y);
    // Second hand's card spoilt a cheaper answer: third hand held a card that beat the
    // lead and not that card, which a lower card of second hand would have won.
    // A defender's card stands for its equals (the tree keeps one of them): the lowest.
    const int dBas = DerniereCarte(Egales(d, e.joues & ~Puissance2(d)));
    if (Bat(d, x) && Carte(d) && (dehors & ~Dessus(dBas) & ~Puissance2(dBas)) &&
        (troisieme & Dessus(x) & ~Dessus(dBas) & ~Puissance2(dBas))) {
      r.geste = Geste::Couvre;
      return;
    }
    // A finesse keeps back a higher card with an opponent's card between the two.
    for (int h = 1; h < y; ++h)
      if ((troisieme & Puissance2(h)) && (dehors & Dessus(y) & ~Dessus(h) & ~Puissance2(h))) {
        r.geste = Geste::Impasse;
        return;
      }
    r.geste = Geste::Vers;
  }

  // The node's own marks and its children's signatures as a multiset.
  int Signature(const Noeud& n) const {
    std::vector<uint32_t>& k = memoire_.cle;
    k.clear();
    k.push_back(uint32_t(n.joueur));
    if (Declarant(n.joueur)) k.insert(k.end(), {uint32_t(n.carte), uint32_t(n.geste), uint32_t(n.carteGeste)});
    else k.push_back(n.arret);
    const size_t debut = k.size();
    for (const Noeud& c : n.fils) k.push_back(uint32_t(c.signature));
    if (n.suite) k.push_back(uint32_t(n.suite->signature));
    std::sort(k.begin() + ptrdiff_t(debut), k.end());
    return memoire_.Numero(k);
  }

  static bool Partage(const Noeud& a, const Noeud& b) {
    return ((a.egales ? a.egales : a.cartes) & (b.egales ? b.egales : b.cartes)) != 0;
  }

  // Two continuations alike but for the defenders' cards join when no card would then
  // be answered two ways.
  static bool Compatibles(const Noeud& a, const Noeud& b) {
    if (a.signature != b.signature || a.fils.size() != b.fils.size() || !a.suite != !b.suite) return false;
    if (a.suite && !Compatibles(*a.suite, *b.suite)) return false;
    for (const Noeud& fa : a.fils)
      for (const Noeud& fb : b.fils)
        if (fa.signature != fb.signature && Partage(fa, fb)) return false;
    for (const Noeud& fa : a.fils)
      if (!std::any_of(b.fils.begin(), b.fils.end(), [&](const Noeud& fb) { return Compatibles(fa, fb); }))
        return false;
    return true;
  }

  static void Fusionne(Noeud& a, const Noeud& b) {
    a.cartes |= b.cartes;
    a.egales |= b.egales;
    a.poids += b.poids;
    a.petit = a.petit && b.petit;
    a.prend = a.prend && b.prend;
    a.plusBasse = a.plusBasse || b.plusBasse;
    for (const Noeud& fb : b.fils)
      for (Noeud& fa : a.fils)
        if (Compatibles(fa, fb)) {
          Fusionne(fa, fb);
          break;
        }
    if (a.suite && b.suite && Compatibles(*a.suite, *b.suite)) Fusionne(Propre(a.suite), *b.suite);
  }

  // A shared lead about to change: this plan's own copy of it.
  static Noeud& Propre(std::shared_ptr<Noeud>& n) {
    if (n.use_count() > 1) n = std::make_shared<Noeud>(*n);
    n->texte.clear();
    n->lignes.reset();
    return *n;
  }

  // Defenders' cards with the same continuation become one group.
  static std::vector<Noeud> Groupe(std::vector<Noeud> membres) {
    // The groups are formed at the front of the members, then moved to a vector of
    // their own size: plans are kept by the thousand, with few groups to a node.
    size_t nb = 0;
    for (size_t i = 0; i < membres.size(); ++i) {
      const auto fin = membres.begin() + ptrdiff_t(nb);
      const auto g = std::find_if(membres.begin(), fin, [&](const Noeud& x) { return Compatibles(x, membres[i]); });
      if (g != fin) Fusionne(*g, membres[i]);
      else if (nb++ != i) membres[nb - 1] = std::move(membres[i]);
    }
    std::vector<Noeud> groupes(std::make_move_iterator(membres.begin()),
                               std::make_move_iterator(membres.begin() + ptrdiff_t(nb)));
    // The highest cards first, as a player reads them.
    std::sort(groupes.begin(), groupes.end(), [](const Noeud& a, const Noeud& b) {
      const int ca = a.cartes ? PremiereCarte(a.cartes) : 99, cb = b.cartes ? PremiereCarte(b.cartes) : 99;
      return ca < cb;
    });
    // A card the tree offers stays in its own group; an equal one goes to the first.
    uint32_t offertes = 0, prises = 0;
    for (const Noeud& g : groupes) offertes |= g.cartes;
    for (Noeud& g : groupes) {
      g.egales &= (g.cartes | ~offertes) & ~prises;
      prises |= g.egales;
    }
    return groupes;
  }

  // The key of a lead's plan: the node, the state and the bits of the strategy's row
  // read below it.
  bool Cle(const TPas& mene, const Etat& e, std::vector<uint32_t>& k) const {
    const uint32_t* lus = memoire_.Lus(mene.noeud);
    if (!lus) return false;
    k.assign({uint32_t(mene.noeud->Numero), e.joues, uint32_t(e.gagnees), uint32_t(e.levee)});
    for (int i = 0; i < t_.NbMots; ++i) k.push_back(ligne_[i] & lus[i]);
    return true;
  }

  std::shared_ptr<Noeud> Mene(const TPas& mene, const Etat& e) {
    // Most leads are found: the key is formed in place, and copied only to be kept.
    std::vector<uint32_t>& k = memoire_.cleMene;
    if (!memoire_.partage || !Cle(mene, e, k)) return NouveauMene(mene, e);
    if (const auto p = memoire_.plans.find(k); p != memoire_.plans.end()) return p->second;
    std::vector<uint32_t> cle = k;
    std::shared_ptr<Noeud> n = NouveauMene(mene, e);
    memoire_.Garde(std::move(cle), n);
    return n;
  }

  // A member per continuation, before its answers: who plays, the card, the cards alike,
  // the weight and whether it is the lowest card played there (`basse`).
  std::vector<Noeud> Membres(const Suite& suite, uint32_t joues, int& basse) const {
    basse = 0;
    for (const TPas& f : suite)
      if (Carte(f.noeud->CarteNoeud) && (!basse || Bat(basse, f.noeud->CarteNoeud))) basse = f.noeud->CarteNoeud;
    std::vector<Noeud> membres;
    membres.reserve(size_t(suite.n));
    for (const TPas& f : suite) {
      Noeud& g = membres.emplace_back();
      g.joueur = f.noeud->JoueurNoeud;
      g.cartes = Puissance2(f.noeud->CarteNoeud);
      g.egales = Egales(f.noeud->CarteNoeud, joues);
      g.poids = Poids(f);
      g.plusBasse = f.noeud->CarteNoeud == basse;
    }
    return membres;
  }

  std::shared_ptr<Noeud> NouveauMene(const TPas& mene, Etat e) {
    const std::shared_ptr<Noeud> plan = std::make_shared<Noeud>();
    Noeud& n = *plan;
    n.joueur = mene.noeud->JoueurNoeud;
    const int x = mene.noeud->CarteNoeud;
    const uint32_t avantX = e.joues;
    e.joues |= Carte(x) ? Puissance2(x) : 0;
    const Suite suite = Continuations(mene);
    int basse = 0;
    std::vector<Noeud> membres = Membres(suite, e.joues, basse);
    for (int i = 0; i < suite.n; ++i) {
      const TPas& f = suite.pas[size_t(i)];
      Noeud& g = membres[size_t(i)];
      if (const std::optional<TPas> reponse = Premier(f)) g.fils.push_back(Reponse(mene, f, *reponse, e));
      g.signature = Signature(g);
    }
    n.fils = Groupe(std::move(membres));
    // The led card is named as the idea's card when some answer makes it one.
    bool idee = false;
    for (const Noeud& g : n.fils)
      if (!g.fils.empty() && g.fils[0].joueurGeste == n.joueur && g.fils[0].geste != Geste::Cede &&
          g.fils[0].geste != Geste::Joue)
        idee = true;
    n.carte = Nommee(n.joueur, x, avantX, idee);
    for (Noeud& g : n.fils) {
      const int y = g.fils.empty() ? PasDeCarte : g.fils[0].carte;
      bool sous = true;
      ParCarte(g.cartes, [&](int c) {
        if (Carte(c) && Bat(c, Meilleure(x, y))) sous = false;
      });
      const int nb = std::popcount(g.cartes);
      g.petit = g.plusBasse && (sous || (nb == 1 && Petite(basse, e.joues)) ||
                                (nb == 2 && DerniereCarte(g.cartes) == PasDeCarte && Petite(basse, e.joues)));
    }
    n.signature = Signature(n);
    return plan;
  }

  Noeud Reponse(const TPas& mene, const TPas& second, const TPas& reponse, Etat e) {
    const int x = mene.noeud->CarteNoeud, d = second.noeud->CarteNoeud, y = reponse.noeud->CarteNoeud;
    Noeud r;
    r.joueur = reponse.noeud->JoueurNoeud;
    Classe(r, mene.noeud->JoueurNoeud, x, d, y, e);
    const uint32_t avantY = e.joues | (Carte(d) ? Puissance2(d) : 0), avantX = e.joues & ~Puissance2(x);
    const bool porte = r.geste != Geste::Cede && r.geste != Geste::Joue;
    r.carte = Nommee(r.joueur, y, avantY, porte && r.joueurGeste == r.joueur);
    r.carteGeste = Nommee(r.joueurGeste, r.carteGeste, r.joueurGeste == r.joueur ? avantY : avantX, porte);
    r.carteMaitre = Nommee(r.joueurMaitre, r.carteMaitre, r.joueurMaitre == r.joueur ? avantY : avantX, true);
    e.joues |= (Carte(d) ? Puissance2(d) : 0) | (Carte(y) ? Puissance2(y) : 0);
    const int avant = Meilleure(Meilleure(x, d), y);
    const Suite suite = Continuations(reponse);
    int basse = 0;
    std::vector<Noeud> membres = Membres(suite, e.joues, basse);
    for (int i = 0; i < suite.n; ++i) {
      const TPas& f = suite.pas[size_t(i)];
      const int q = f.noeud->CarteNoeud;
      Noeud& g = membres[size_t(i)];
      g.prend = Bat(q, avant);
      g.petit = g.plusBasse && (!g.prend || Petite(q, e.joues));
      Etat apres = e;
      apres.joues |= Carte(q) ? Puissance2(q) : 0;
      const int gagnant = Meilleure(avant, q);
      apres.gagnees += gagnant == x || gagnant == y ? 1 : 0;
      ++apres.levee;
      const std::optional<TPas> prochaine = Premier(f);
      if (prochaine && Carte(prochaine->noeud->CarteNoeud)) {
        if (Decide(f, apres) || Libre(f.noeud)) g.arret = true;
        else g.suite = Mene(*prochaine, apres);
      }
      g.signature = Signature(g);
    }
    r.fils = Groupe(std::move(membres));
    r.signature = Signature(r);
    return r;
  }

  const TTableCouleur& t_;
  std::array<uint32_t, 5> mains_{};
  uint32_t flanc_ = 0;
  int F_ = 1, K_ = 1;
  const nodeTF* source_ = nullptr;  // the root of the search's strategy tree
  const uint32_t* ligne_ = nullptr; // the strategy's row there
  MemoireStrategies& memoire_;
};

// ---- Words ----

struct Mots {
  Langue langue;
  const CartesUtilisateur& u;

  bool en() const { return langue == Langue::Anglais; }

  std::string Main(int joueur) const {
    static const char* const fr[] = {"", "Sud", "Ouest", "Nord", "Est"};
    static const char* const an[] = {"", "South", "West", "North", "East"};
    const int j = u.Joueur(joueur);
    return j >= 1 && j <= 4 ? (en() ? an[j] : fr[j]) : "";
  }

  // "the Q", "la D"; with `prep` "à" or "de" in French: "à la D", "au R", "de l'As", "du 10".
  std::string Nom(int joueur, int carte, const std::string& prep = "") const {
    const int c = u.Carte(joueur, carte);
    // The ace is written out in French words: "l'As".
    const std::string n = !Carte(c) ? "?" : c == 1 && !en() ? "As" : LettreAffichee(c, langue);
    if (en()) return "the " + n;
    if (c == 1) return (prep.empty() ? "" : prep + " ") + "l'" + n;
    if (c == 3) return (prep.empty() ? "" : prep + " ") + "la " + n;
    if (prep == "à") return "au " + n;
    if (prep == "de") return "du " + n;
    return "le " + n;
  }

  // "the K, the Q or the 10"
  std::string Liste(int joueur, const std::vector<int>& cartes, const std::string& prep = "") const {
    std::string s;
    for (size_t i = 0; i < cartes.size(); ++i) {
      if (i > 0) s += i + 1 == cartes.size() ? (en() ? " or " : " ou ") : ", ";
      s += Nom(joueur, cartes[i], prep);
    }
    return s;
  }

  std::vector<int> Triees(int joueur, uint32_t cartes) const {
    std::vector<int> v;
    ParCarte(cartes, [&](int c) {
      if (Carte(c)) v.push_back(c);
    });
    std::sort(v.begin(), v.end(), [&](int a, int b) { return u.Carte(joueur, a) < u.Carte(joueur, b); });
    return v;
  }

  // "if West plays low", "if East wins with the K", "si Ouest fournit le R ou le V".
  std::string Condition(const Noeud& g) const {
    const std::string qui = Main(g.joueur);
    const bool defausse = (g.cartes & Puissance2(PasDeCarte)) != 0;
    const std::vector<int> cartes = Triees(g.joueur, g.cartes);
    std::string s = (en() ? "if " : "si ") + qui + " ";
    if (cartes.empty()) return s + (en() ? "shows out" : "défausse");
    if (g.petit) s += en() ? "plays low" : "fournit petit";
    else if (g.prend) s += en() ? "wins with " + Liste(g.joueur, cartes) : "prend " + Liste(g.joueur, cartes, "de");
    else s += (en() ? "plays " : "fournit ") + Liste(g.joueur, cartes);
    if (defausse)
      s += std::string(cartes.size() > 1 && !g.petit ? "," : "") + (en() ? " or shows out" : " ou défausse");
    return s;
  }

  std::string Mene(const Noeud& n) const {
    const int x = n.carte;
    return en() ? "lead " + Nom(n.joueur, x) + " from " + Main(n.joueur)
                : "jouez " + Nom(n.joueur, x) + " de " + Main(n.joueur);
  }

  // Third hand's answer in the line.
  std::string Reponse(const Noeud& r) const {
    const int y = r.carte;
    const std::string qui = Main(r.joueur);
    if (!Carte(y)) return {}; // a void third hand has nothing to choose
    const std::string joue =
        en() ? "play " + Nom(r.joueur, y) + " from " + qui : "jouez " + Nom(r.joueur, y) + " de " + qui;
    switch (r.geste) {
    case Geste::Encaisse:
      if (r.joueurGeste != r.joueur) return joue;
      return en() ? "win with " + Nom(r.joueur, y) : "prenez " + Nom(r.joueur, y, "de");
    case Geste::Debloque:
      if (r.joueurGeste != r.joueur) return en() ? "win with " + Nom(r.joueur, y) : "prenez " + Nom(r.joueur, y, "de");
      return en() ? "unblock " + Nom(r.joueur, y) + " from " + qui : "débloquez " + Nom(r.joueur, y) + " de " + qui;
    case Geste::Impasse: return en() ? "finesse " + Nom(r.joueur, y) : "faites l'impasse " + Nom(r.joueur, y, "à");
    case Geste::Couvre: return en() ? "cover with " + Nom(r.joueur, y) : "couvrez " + Nom(r.joueur, y, "de");
    case Geste::Laisse: return en() ? "let it run" : "laissez courir";
    case Geste::Cede: return en() ? "duck" : "laissez passer";
    default: return joue;
    }
  }

  std::string Encaissez() const { return en() ? "cash the winners" : "encaissez les levées maîtresses"; }
  std::string Puis() const { return en() ? "then " : "puis "; }
  std::string Si() const { return en() ? "if " : "si "; }
  std::string NonTracee() const {
    return en() ? "Line not traced: the proof ran out of time before it could follow it"
                : "Ligne non tracée : la preuve a manqué de temps pour la suivre";
  }
};

// The letter at i in capitals.
void Capitale(std::string& s, size_t i) {
  if (i < s.size() && s[i] >= 'a' && s[i] <= 'z') s[i] = char(s[i] - 'a' + 'A');
}

std::string Majuscule(std::string s) {
  Capitale(s, 0);
  return s;
}

// Lines, the first letter of each in capitals, one after another in one text (one
// allocation, however many lines), each with its indentation. A line may instead stand
// for the lines of a later lead, written where they are wanted: its text is then the
// prefix of the lead's first line, and `suite` the indentation of what carries on.
struct Lignes {
  struct Ligne {
    int retrait;
    size_t debut; // in textes, up to the next line's start
    const Noeud* mene = nullptr;
    int suite = 0;
  };
  std::string textes;
  std::vector<Ligne> lignes;

  std::string_view Texte(size_t i) const {
    const size_t fin = i + 1 < lignes.size() ? lignes[i + 1].debut : textes.size();
    return std::string_view(textes).substr(lignes[i].debut, fin - lignes[i].debut);
  }
};

// What a lead writes, known by the language and by whether the prefix of its first line
// is a condition ("if ..."): the first line after the prefix, and the lines after it,
// their indentation counted from the first line's (Suite and over: from that of the
// lines that carry on after it). The later leads' lines are not copied in: each stands
// in one line, and is written out from its own.
struct LignesDeMene {
  static constexpr int Suite = 1 << 16;
  struct Version {
    bool faite = false;
    Lignes lignes; // the first one after a neutral prefix of `saut` characters
    size_t saut = 0;
  };
  std::array<std::array<Version, 2>, 2> versions; // [language][condition]
};

class Redacteur {
public:
  // Lines are kept in `lignes`; indented, into `finales` or joined by "\n" into `texte`.
  explicit Redacteur(const Mots& m) : m_(m) {}
  Redacteur(const Mots& m, std::vector<std::string>* finales) : m_(m), finales_(finales) {}
  Redacteur(const Mots& m, std::string* texte) : m_(m), texte_(texte) {}

  // The lines of a plan from its first lead.
  void Plan(const Noeud& n) { MeneEnClair(n, 0, 0, ""); }

  Lignes lignes;

private:
  // A trick from its lead; `retrait` is this line's indentation, `suite` that of the
  // lines that carry on after it ("Then lead ..."). A lead's lines are written once and
  // copied for every plan that shares it; while they are written, a later lead's stand
  // in one line.
  void Mene(const Noeud& n, int retrait, int suite, std::string_view prefixe) {
    if (!texte_ && !finales_) {
      lignes.lignes.push_back({retrait, lignes.textes.size(), &n, suite});
      lignes.textes += prefixe;
      return;
    }
    const bool condition = prefixe.starts_with(m_.Si());
    if (!n.lignes) n.lignes = std::make_shared<LignesDeMene>();
    LignesDeMene::Version& f = n.lignes->versions[m_.en() ? 1 : 0][condition ? 1 : 0];
    if (!f.faite) {
      // Written once from indentation 0 (Suite for the lines that carry on), after a
      // prefix that is a condition or is not one (and is not empty: the first letter
      // after it stays as it is).
      const std::string neutre = condition ? m_.Si() : "-";
      Redacteur r(m_);
      r.MeneEnClair(n, 0, LignesDeMene::Suite, neutre);
      f.lignes = std::move(r.lignes);
      f.saut = neutre.size();
      f.faite = true;
    }
    const Lignes& l = f.lignes;
    Ecrit(retrait, prefixe, l.Texte(0).substr(f.saut));
    const auto place = [&](int r) {
      return r >= LignesDeMene::Suite ? suite + r - LignesDeMene::Suite : retrait + r;
    };
    for (size_t i = 1; i < l.lignes.size(); ++i) {
      const Lignes::Ligne& x = l.lignes[i];
      if (x.mene) Mene(*x.mene, place(x.retrait), place(x.suite), l.Texte(i));
      else Ecrit(place(x.retrait), l.Texte(i));
    }
  }

  void MeneEnClair(const Noeud& n, int retrait, int suite, const std::string& prefixe) {
    std::string tete = prefixe + m_.Mene(n);
    if (n.fils.empty() || (n.fils.size() == 1 && n.fils[0].fils.empty())) return Ecrit(retrait, tete, ".");
    if (n.fils.size() == 1) return Reponse(n.fils[0].fils[0], retrait, suite, tete += ", ");
    Ecrit(retrait, tete, m_.en() ? ":" : " :");
    for (const Noeud& g : n.fils) {
      if (g.fils.empty()) Ecrit(retrait + 1, m_.Condition(g), ".");
      else Reponse(g.fils[0], retrait + 1, retrait + 2, m_.Condition(g) += ", ");
    }
  }

  void Reponse(const Noeud& r, int retrait, int suite, const std::string& prefixe) {
    const std::string reponse = m_.Reponse(r);
    std::string texte = prefixe + reponse;
    // A void third hand says nothing: right after a condition, no "then" either.
    const bool conditionSeule = reponse.empty() && prefixe.rfind(m_.Si(), 0) == 0;
    if (reponse.empty() && texte.size() >= 2 && texte.compare(texte.size() - 2, 2, ", ") == 0)
      texte.resize(texte.size() - 2);
    if (r.fils.size() <= 1) {
      const Noeud* g = r.fils.empty() ? nullptr : &r.fils[0];
      if (!g || !g->suite) {
        if (g && g->arret) texte += ", " + (conditionSeule ? "" : m_.Puis()) + m_.Encaissez();
        return Ecrit(retrait, texte, ".");
      }
      Ecrit(retrait, texte, ".");
      return Mene(*g->suite, suite, suite, m_.Puis());
    }
    Ecrit(retrait, texte, m_.en() ? ":" : " :");
    for (const Noeud& g : r.fils) {
      if (g.suite) Mene(*g.suite, retrait + 1, retrait + 2, m_.Condition(g) + ", ");
      else
        Ecrit(retrait + 1, m_.Condition(g) + ", " +
                               (g.arret   ? m_.Encaissez()
                                : m_.en() ? "the suit is over"
                                          : "la couleur est jouée") +
                               ".");
    }
  }

  // The line's text, then its end.
  void Ecrit(int retrait, std::string_view texte, std::string_view fin = {}) {
    const size_t blancs = finales_ || texte_ ? size_t(2 * retrait) : 0;
    if (texte_ && !texte_->empty()) *texte_ += '\n';
    if (!texte_ && !finales_) lignes.lignes.push_back({retrait, lignes.textes.size()});
    std::string& l = texte_ ? *texte_ : finales_ ? finales_->emplace_back() : lignes.textes;
    const size_t debut = l.size() + blancs;
    l.reserve(debut + texte.size() + fin.size());
    l.append(blancs, ' ').append(texte).append(fin);
    Capitale(l, debut);
  }

  const Mots& m_;
  std::vector<std::string>* finales_ = nullptr;
  std::string* texte_ = nullptr;
};

// One idea of the summary.
struct Idee {
  Geste geste;
  int carte, joueur;
  int maitre = 0, joueurMaitre = 0;
  bool perdue = false; // follows a trick the defenders won
};

std::string Resume(const Noeud& plan, const Mots& m, uint32_t mainsNS, uint32_t flanc) {
  std::vector<Idee> v;
  const Noeud* mene = &plan;
  bool perdue = false;
  while (mene && !mene->fils.empty() && v.size() < 6) {
    // Second hand low when he can, else the first case.
    const Noeud* g = &mene->fils[0];
    for (const Noeud& x : mene->fils)
      if (x.plusBasse) g = &x;
    if (g->fils.empty()) break;
    const Noeud& r = g->fils[0];
    v.push_back({r.geste, r.carteGeste, r.joueurGeste, r.carteMaitre, r.joueurMaitre, perdue});
    // The plan goes on along the likeliest fourth-hand card that leaves something to do.
    const Noeud* suite = nullptr;
    for (const Noeud& q : r.fils)
      if (q.suite && (!suite || q.poids > suite->poids)) suite = &q;
    if (!suite) break;
    perdue = suite->prend;
    mene = suite->suite.get();
  }
  if (v.empty()) return Majuscule(m.Encaissez());

  const bool en = m.en();
  std::string s;
  size_t i = 0;
  uint32_t encaissees = 0;
  bool toutEncaisse = true;
  const Idee* precedente = nullptr;
  std::string dernier;
  while (i < v.size()) {
    const Idee& d = v[i];
    std::string morceau;
    size_t suivant = i + 1;
    if (d.geste == Geste::Encaisse) {
      std::vector<int> cartes{d.carte};
      std::vector<int> joueurs{d.joueur};
      while (suivant < v.size() && v[suivant].geste == Geste::Encaisse && !v[suivant].perdue)
        cartes.push_back(v[suivant].carte), joueurs.push_back(v[suivant].joueur), ++suivant;
      std::string liste;
      for (size_t k = 0; k < cartes.size(); ++k) {
        if (k > 0) liste += k + 1 == cartes.size() ? (en ? " and " : " et ") : ", ";
        liste += m.Nom(joueurs[k], cartes[k]);
        encaissees |= Puissance2(cartes[k]);
      }
      morceau = (en ? "cash " : "encaissez ") + liste;
    } else {
      toutEncaisse = false;
      const bool meme = precedente && precedente->geste == d.geste && !d.perdue;
      switch (d.geste) {
      case Geste::Impasse:
        morceau =
            meme ? (en ? m.Nom(d.joueur, d.carte) : m.Nom(d.joueur, d.carte, "à"))
                 : (en ? "finesse " + m.Nom(d.joueur, d.carte) : "faites l'impasse " + m.Nom(d.joueur, d.carte, "à"));
        break;
      case Geste::Vers:
        morceau = (meme ? ""
                   : en ? "lead "
                        : "jouez ") +
                  std::string(en ? "towards " : "vers ") + m.Nom(d.joueur, d.carte);
        break;
      case Geste::Couvre:
        morceau = en ? "cover with " + m.Nom(d.joueur, d.carte) : "couvrez " + m.Nom(d.joueur, d.carte, "de");
        break;
      case Geste::Debloque:
        morceau = en ? "cash " + m.Nom(d.joueurMaitre, d.maitre) + ", unblocking " + m.Nom(d.joueur, d.carte)
                     : "encaissez " + m.Nom(d.joueurMaitre, d.maitre) + " en débloquant " + m.Nom(d.joueur, d.carte);
        break;
      case Geste::Laisse:
        morceau = en ? "lead " + m.Nom(d.joueur, d.carte) + " from " + m.Main(d.joueur) + " and run it"
                     : "jouez " + m.Nom(d.joueur, d.carte) + " de " + m.Main(d.joueur) + " et laissez courir";
        break;
      case Geste::Cede: morceau = en ? "duck a round" : "laissez passer un tour"; break;
      default:
        morceau = en ? "lead " + m.Nom(d.joueur, d.carte) + " from " + m.Main(d.joueur)
                     : "jouez " + m.Nom(d.joueur, d.carte) + " de " + m.Main(d.joueur);
        break;
      }
    }
    // The same words again say nothing new.
    if (morceau == dernier) {
      i = suivant;
      continue;
    }
    dernier = morceau;
    std::string joint;
    if (!s.empty()) joint = d.perdue ? (en ? "; if it loses, " : " ; en cas d'échec, ") : (en ? ", then " : ", puis ");
    // A summary stays one short line: later ideas are in the line.
    if (!s.empty() && s.size() + joint.size() + morceau.size() > 64) break;
    s += joint + morceau;
    precedente = &d;
    i = suivant;
  }
  // Cashing the tops while an opponent's card sits over one of declarer's: the drop.
  if (toutEncaisse && i >= v.size()) {
    for (int c = 1; c <= 13; ++c) {
      if (!(mainsNS & Puissance2(c)) || (encaissees & Puissance2(c))) continue;
      const int dessus = NbBits(flanc & Dessus(c));
      if (dessus >= 1 && dessus <= 2 && (encaissees & Dessus(c))) {
        s += en ? " (play for the drop)" : " (jouez pour la chute)";
        break;
      }
    }
  }
  return Majuscule(s);
}

// The user's cards of a node as a set of bits, 14 for showing out.
uint32_t CartesPlan(const Noeud& n, const CartesUtilisateur& u) {
  if (Declarant(n.joueur)) return Puissance2(u.Carte(n.joueur, n.carte));
  uint32_t m = 0;
  ParCarte(n.egales ? n.egales : n.cartes, [&](int c) { m |= Puissance2(u.Carte(n.joueur, c)); });
  return m;
}

// Walks the user's plan from n, whose own cards are `cartes`: v.Entre(n, hand, cards)
// before its children (false: n is done with, children and all), v.Sort() after them.
// A card belongs to one group only, the first that names it: a group left without a card
// is left out.
template <class Visiteur>
void ParcourtPlan(const Noeud& n, uint32_t cartes, const CartesUtilisateur& u, Visiteur& v) {
  if (!v.Entre(n, u.Joueur(n.joueur), cartes)) return;
  uint32_t vues = 0;
  const auto fils = [&](const Noeud& f) {
    const uint32_t k = CartesPlan(f, u);
    if (k & ~vues) ParcourtPlan(f, k & ~vues, u, v);
    vues |= k;
  };
  for (const Noeud& f : n.fils) fils(f);
  if (n.suite) fils(*n.suite);
  v.Sort(n);
}

// The plan as a tree.
struct ArbrePlan {
  TNoeudPlan racine;
  std::vector<TNoeudPlan*> pile;

  bool Entre(const Noeud&, int joueur, uint32_t cartes) {
    TNoeudPlan& p = pile.empty() ? racine : pile.back()->fils.emplace_back();
    p.joueur = joueur;
    p.cartes.reserve(size_t(std::popcount(cartes)));
    ParCarte(cartes, [&](int c) { p.cartes.push_back(c); });
    pile.push_back(&p);
    return true;
  }
  void Sort(const Noeud&) { pile.pop_back(); }
};

// The plan as the JSON answer writes it, keys in order and no spaces (card and hand
// names need no escaping). A lead below the first keeps its text, which later strategies
// that share it copy.
struct TextePlan {
  struct Niveau {
    size_t debut;
    int joueur;
    bool suivant; // the next child follows another
  };
  std::string& texte;
  std::vector<Niveau> pile;

  // The names written for each card (a bit of a set) and hand, made once.
  static std::string_view NomCarte(int c) {
    static const std::array<std::string, 32> noms = [] {
      std::array<std::string, 32> n;
      for (int k = 0; k < 32; ++k) n[size_t(k)] = CartePlan(k);
      return n;
    }();
    return noms[size_t(c)];
  }
  static std::string_view NomJoueur(int j) {
    static const std::array<std::string, 5> noms = {JoueurPlan(0), JoueurPlan(1), JoueurPlan(2), JoueurPlan(3),
                                                     JoueurPlan(4)};
    return j >= 0 && j <= 4 ? std::string_view(noms[size_t(j)]) : std::string_view();
  }

  bool Entre(const Noeud& n, int joueur, uint32_t cartes) {
    if (!pile.empty()) {
      if (pile.back().suivant) texte += ',';
      pile.back().suivant = true;
      if (!n.texte.empty()) {
        texte += n.texte;
        return false;
      }
    }
    pile.push_back({texte.size(), joueur, false});
    texte.append(R"({"cards":[)");
    bool premiere = true;
    ParCarte(cartes, [&](int c) {
      texte.append(premiere ? R"(")" : R"(,")").append(NomCarte(c)) += '"';
      premiere = false;
    });
    texte.append(R"(],"children":[)");
    return true;
  }
  void Sort(const Noeud& n) {
    const Niveau fin = pile.back();
    pile.pop_back();
    texte.append(R"(],"player":")").append(NomJoueur(fin.joueur)).append(R"("})");
    if (!pile.empty() && Declarant(n.joueur) && n.geste == Geste::Mene) n.texte.assign(texte, fin.debut);
  }
};

} // namespace

DescripteurStrategies::DescripteurStrategies(const Analyse& a, bool partager, size_t noeudsGardes)
    : a_(a), u_(a), memoire_(std::make_unique<MemoireStrategies>(a, partager, noeudsGardes)) {}

DescripteurStrategies::~DescripteurStrategies() = default;

TDescriptionStrategie DescripteurStrategies::Decrit(int s, Langue langue, Forme forme) const {
  TDescriptionStrategie d;
  Decrit(s, langue, forme, d);
  return d;
}

void DescripteurStrategies::Decrit(int s, Langue langue, Forme forme, TDescriptionStrategie& d) const {
  d.ligne.clear();
  d.texteLigne.clear();
  d.planPresent = false;
  d.plan = {};
  d.planJson.clear();
  const Mots m{langue, u_};
  Constructeur c(a_, LigneDeStrategie(a_, s), *memoire_);
  const std::shared_ptr<const Noeud> plan = c.Plan();
  if (!plan) {
    d.resume = c.HorsDeLArbre() ? m.NonTracee() : Majuscule(m.Encaissez());
    if (forme == Forme::Json) d.texteLigne.append(d.resume) += '.';
    else d.ligne = {d.resume + "."};
    return;
  }
  d.resume = Resume(*plan, m, c.MainsNS(), c.Flanc());
  if (forme == Forme::Json) Redacteur(m, &d.texteLigne).Plan(*plan);
  else Redacteur(m, &d.ligne).Plan(*plan);
  d.planPresent = true;
  if (forme == Forme::Json) {
    TextePlan t{d.planJson, {}};
    ParcourtPlan(*plan, CartesPlan(*plan, u_), u_, t);
  } else {
    ArbrePlan t;
    ParcourtPlan(*plan, CartesPlan(*plan, u_), u_, t);
    d.plan = std::move(t.racine);
  }
}

TDescriptionStrategie DecritStrategie(const Analyse& a, int s, Langue langue) {
  return DescripteurStrategies(a).Decrit(s, langue);
}

std::string ResumeStrategie(const Analyse& a, int s) { return DecritStrategie(a, s, a.langue).resume; }

std::string LigneStrategie(const TDescriptionStrategie& d) {
  size_t taille = d.ligne.size();
  for (const std::string& l : d.ligne) taille += l.size();
  std::string s;
  s.reserve(taille);
  for (size_t i = 0; i < d.ligne.size(); ++i) {
    if (i) s += '\n';
    s += d.ligne[i];
  }
  return s;
}

std::string CartePlan(int carte) { return Carte(carte) ? LettreAffichee(carte, Langue::Anglais) : "-"; }

std::string JoueurPlan(int joueur) {
  static const char* const noms[] = {"", "south", "west", "north", "east"};
  return joueur >= 1 && joueur <= 4 ? noms[joueur] : "";
}

} // namespace vortanel
