#pragma once
// The state of one analysis: the suit table, the constraints, the switches, the result
// tables and the strategy tree. One object per analysis; nothing of it is global.
#include <array>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/arene.hpp"
#include "core/cartes.hpp"
#include "core/hasard.hpp"
#include "core/references.hpp"

namespace vortanel {

using TLigneByte = std::vector<uint8_t>;
using TLigneInteger = std::vector<int32_t>;
using TLigneReal = std::vector<double>;
using TCarreInteger = std::vector<TLigneInteger>;
using TCarreLongword = std::vector<std::vector<uint32_t>>;
using TCarreReal = std::vector<TLigneReal>;

// The parity of an opponent's length that the user fixed.
enum class TParite : uint8_t { Libre, Paire, Impaire };
// The opponent the user says is long, or strong.
enum class TFlanc : uint8_t { Aucun, Ouest, Est };

// Whether a length has the parity asked.
constexpr bool PariteRespectee(TParite parite, int longueur) {
  return parite == TParite::Libre || (longueur % 2 == 0) == (parite == TParite::Paire);
}

// Constraints on the layout and on declarer's play.
struct TLimite {
  std::array<TParite, 5> Parite{}; // [2] West, [4] East
  TFlanc FlancLong = TFlanc::Aucun;
  TFlanc FlancFort = TFlanc::Aucun;
  std::array<int32_t, 5> LongueurMin{0, 0, 0, 0, 0};
  std::array<int32_t, 5> LongueurMax{13, 13, 13, 13, 13};
  std::array<int32_t, 5> PointsMin{0, 0, 0, 0, 0};
  std::array<int32_t, 5> PointsMax{10, 10, 10, 10, 10};
  int32_t RemonteesNord = 14; // 14: no limit; 13: the other hand is limited
  int32_t RemonteesSud = 14;
  bool RemonteesLimitees = false;
  bool Contraintes = false;

  // South's (Sud) or North's (Nord) entries are limited.
  bool Limitee(int joueur) const { return (joueur == Sud ? RemonteesSud : RemonteesNord) < 13; }
};

// A node of the strategy tree kept for the results window. Nodes live in the
// analysis' arena; the links never own, so a node that shares another node's
// children (DeTransposition) is released exactly once with the arena.
struct nodeTF {
  int32_t CarteNoeud = 0; // 100 at the root
  int32_t PliNoeud = 0;
  int32_t JoueurNoeud = 0;
  int32_t NbLignes = 0;
  // NbLignes rows of NbMots words, row after row; shared with the search node that
  // computed them, never modified.
  std::shared_ptr<const std::vector<uint32_t>> Lignes;
  nodeTF* PremierFils = nullptr;
  nodeTF* FrereSuivant = nullptr;
  nodeTF* Pere = nullptr;
  double Valeur = 0.0;
  bool DeTransposition = false;
  int32_t Numero = -1; // place in the analysis' arena; -1 for a node kept elsewhere
};
using NTForm2 = nodeTF*;

struct TProbasDesStrategies {
  std::vector<TLigneReal> ProbaAuMoins; // [t][s]
  TLigneReal Esperance;                 // [s]
  TLigneReal EsperancePT;               // [s]
  float EsperanceAleatoire = 0.0f;
};

struct TLeveesDesStrategies {
  TCarreInteger Levees; // [w][s]
};

struct TIdentifieStrategies {
  TLigneInteger ManiementPT; // [s]
  TCarreInteger Utile;       // [t][s]
};

struct TTableCouleur {
  // Position and counts.
  std::array<std::array<int8_t, 14>, 7> Position{}; // [row][card 1..13]
  std::array<int32_t, 5> NbCartesMain{};            // [1..4]
  int32_t CartesEnJeu = 13;
  int32_t PointsEnJeu = 10;
  std::array<uint16_t, 5> MasqueConnu{};
  std::array<int32_t, 5> PlacesVacantes{13, 13, 13, 13, 13}; // [2], [4]
  int32_t LeveesEnPlus = 0;
  bool TableTournee = false; // South and North exchanged so that North is the longer hand
  std::array<int8_t, 14> CopieSud{}, CopieNord{};
  std::array<std::array<int32_t, 14>, 5> ListeOrigine{}; // [hand][1..13]
  // The opponents' cards in play as entered, before any relabelling: the user's cards.
  uint16_t FlancSaisi = 0;
  int32_t IndexRessource = 0;

  // Card lists and indicators.
  int32_t NbLevees = 0;
  int32_t NbCartesFlanc = 0;
  int32_t NbPlis = 0;     // plies of the search: 4 x NbLevees
  int32_t DernierPli = 0; // 4 x (NbLevees - 1)
  std::array<int32_t, 7> NbCartesListe{};
  std::array<std::array<int32_t, 14>, 7> Liste{}; // [1..6][1..13]
  std::array<uint8_t, 15> RangAffiche{};          // [1..14]

  // Worlds.
  uint16_t NbMondesEnumeres = 0;
  bool SudVide = false;
  std::array<int32_t, 14> Representant{};
  std::array<std::vector<uint16_t>, 5> MainsMonde;                  // [h][w]
  std::array<std::array<std::vector<uint16_t>, 14>, 5> CartesMonde; // [h][k][w]
  std::vector<float> ProbaMonde;
  TLigneInteger MondeActif;
  TLigneInteger ClasseMonde;
  std::vector<uint16_t> Multiplicite;
  int32_t NbMondes = 0;
  std::array<TLigneInteger, 5> MainsMondeRetenu;                  // [h][r]
  std::array<std::array<TLigneInteger, 14>, 5> CartesMondeRetenu; // [h][k][r]
  std::vector<float> ProbaMondeRetenu;

  // Packed world fields.
  int32_t MaxLevees = 0, MinLevees = 0;
  int32_t LargeurChamp = 0, MondesParMot = 0, NbMots = 0;
  uint32_t BitsDeGarde = 0, BitsDeGardeComplement = 0;
  std::vector<uint32_t> BitGardeMonde, TrouChampMonde, ChampMonde;
  std::array<uint32_t, 14> Thermo{};

  // Strategy results.
  int32_t NbStrategies = 0;
  int32_t NbPT = 0;
  double ProbaTotale = 0.0;
  TLigneInteger NumeroOrigine;
  TProbasDesStrategies Probas;
  TLeveesDesStrategies LeveesStrategies;
  TIdentifieStrategies Identifie;
};

// The layout and the constraints as the user gave them, before the preparation turns
// or reduces anything: what the report names.
struct TSaisie {
  std::array<std::vector<int>, 10> Tapis; // [pad 1..9] codes, cards highest first, then chips
  TParite PariteOuest = TParite::Libre;
  TFlanc FlancLong = TFlanc::Aucun, FlancFort = TFlanc::Aucun;
};

// What the proof of the best figures established, when the search had to cut its
// strategy sets (NbReductions > 0). A figure not proven is a figure reached by a line
// shown, which a better line may still beat.
struct TPreuve {
  bool Tentee = false;                 // a proof ran after the cut search
  bool BudgetDepasse = false;          // it stopped at its time or memory budget
  std::vector<uint8_t> ObjectifProuve; // [t], t = 1..MaxLevees: the best chance of t tricks is exact
  bool EsperanceProuvee = false;       // the maximal expectation is exact
  int32_t Ajoutees = 0;                // strategies the proof found and added to the root
  bool LignesTracees = false;          // and their lines joined the strategy tree
  int64_t Noeuds = 0;
  double Secondes = 0.0;
  uint64_t PicOctets = 0; // largest memory its sets and tables held
};

// The analysis: everything one run of the analyser reads and writes.
struct Analyse {
  TTableCouleur table;
  TLimite limite;
  TSaisie saisie;
  bool ReductionCanonique = true;
  bool TranspositionDeMains = true;
  bool JoueAlphaBetaAB = true;
  bool AffichageCanonique = true;
  bool StrategiesUtiles = true;
  int32_t ResultatDirect = 14; // tricks known without a search; 14 = unknown
  Langue langue = Langue::Francais;
  const TReferences* references = &References();

  // Search parameters and results that outlive the search.
  int32_t SeuilLignes = 1000;
  int32_t PasReduction = 1;
  int32_t NbReductions = 0;
  TPreuve Preuve;
  double TempsAnalyse = 0.0; // days
  int64_t NbNoeuds = 0;
  TArene<nodeTF> ArbreStrategies; // owns every strategy-tree node
  NTForm2 RacineStrategies = nullptr;

  std::mt19937 hasard{1};

  explicit Analyse(uint32_t graine = 1) : hasard(graine) {}

  // Uniform draw in 0..n-1.
  int Aleatoire(int n) { return static_cast<int>(Tirage(hasard, uint32_t(n))); }

  nodeTF* NouveauNoeudTF(int carte, int pli, int joueur) {
    nodeTF& n = ArbreStrategies.emplace_back();
    n.Numero = int32_t(ArbreStrategies.size() - 1);
    n.CarteNoeud = carte;
    n.PliNoeud = pli;
    n.JoueurNoeud = joueur;
    return &n;
  }
};

// The best figures (chance of each goal, maximal expectation) are exact: the search did
// not cut, or the proof settled every one of them.
bool ResultatsExacts(const Analyse& a);
// The best chance of t tricks (the analysed count, without LeveesEnPlus) is exact.
bool ObjectifExact(const Analyse& a, int t);
// The maximal expectation is exact.
bool EsperanceExacte(const Analyse& a);

// Restores the analysis to its state at start; with full = false the saved
// North-South layout (CopieSud, CopieNord) is kept so it can be laid out again.
void InitialiseVariablesGlobales(Analyse& a, bool full);

// South's letters, "-", North's letters, each highest first, from hands given as
// presence flags [1..13].
std::string DescriptionMains(const std::array<int8_t, 14>& sud, const std::array<int8_t, 14>& nord, Langue langue);
// The hands as the user entered them (the saved North-South layout).
std::string DescriptionNS(const Analyse& a);

// Points of the cards flagged in a hand's row (hand 1..4), otherwise of the mask.
int PointsHonneur(const Analyse& a, int main, uint32_t masque);

} // namespace vortanel
