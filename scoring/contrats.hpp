#pragma once
// The contract list of the results window and the IMP blocks of its print-out area, as
// texts and tags a view lays out; both languages. The window owns a TContrats and hands
// it, with its ObjectifCourant, to the handlers below.
//
// Tags: contract button 10 L + T; "Set of all contracts" row 200 + 10 L + T; contract row
// 1000 g + 100 L + 10 T + K; the score cell 10000.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "scoring/marque.hpp"

namespace vortanel {

// The multi-line print-out area: it starts as one line " " with the line index at 1.
struct TZoneImpression {
  std::vector<std::string> Lignes{" "};
  int Index = 1;

  // Advances the index by `pas` and writes `texte` there, adding empty lines up to it;
  // the area thus ends with the last line written.
  void Ecrit(int pas, const std::string& texte);
};

struct TContrats {
  TTablesDeMarque tables;
  std::array<uint8_t, 76> ContratsDejaEvalues{}; // by contract-button tag
  TZoneImpression zone;
  TEvaluationContrat evaluation; // of the last (contract, condition, goal) scored
};

// For a new results display: refills the tables, clears the flags 1..75, empties the
// print-out area.
void PrepareContrats(TContrats& c);

// One row of a contract list, three cells.
struct TLigneContrat {
  std::string texte;          // cell 1
  int code = 0;               // tag of cell 1
  std::string score;          // cell 2 (tag 10000)
  double moyenne = 0;         // the mean score cell 2 shows, of strategy 1
  TCarreReal gains;           // [i][j] for strategies 1..min(N, 12): the matrix the row opens
  std::vector<int> meilleurs; // cell 3: a marker per best strategy, in increasing order
  int objectif = 0;           // goal the markers carry, LeveesEnPlus included
  bool UnMeilleur = true;     // false: no best strategy, the row shows in yellow
  int condition = 0, but = 0; // K and g of a contract row; 0 in the header
};

struct TListeContrat {
  TLigneContrat entete;              // "Set of all contracts": click BlocImpGlobal
  std::vector<TLigneContrat> lignes; // click BlocImpclick
};

// The contract button of tag 10 L + T. False (and nothing built) without a result, when
// MaxLevees is 0, or when the button was used since PrepareContrats. Otherwise flags the
// button and builds its list; objectifCourant ends at MaxLevees + LeveesEnPlus.
bool ContratsIMP(const Analyse& a, TContrats& c, int code, int& objectifCourant, TListeContrat& liste);

// The list of contract L, T: a row per condition (outer) and goal (inner), leaving out
// goals that lose more tricks than the contract can afford.
TListeContrat ListeDesContrats(const Analyse& a, TContrats& c, int niveau, int couleur, int& objectifCourant);

// The "Set of all contracts" row of tag 200 + 10 L + T: appends the IMP block of every
// goal (outer) and condition (inner), no goal left out.
void BlocImpGlobal(const Analyse& a, TContrats& c, int code);

// The message a contract row shows instead of its matrix when there is only one
// strategy; empty otherwise.
std::string MessageBlocImp(const Analyse& a);
// The contract row of tag 1000 g + 100 L + 10 T + K: appends its IMP block and returns
// the matrix lines for the detail area.
std::vector<std::string> BlocImpclick(const Analyse& a, TContrats& c, int code);

// Texts of the rows and blocks.
// Characters of a UTF-8 text (the French texts hold accents), and the text padded with
// spaces on the right to `largeur` of them.
size_t LargeurTexte(const std::string& texte);
std::string Complete(std::string texte, size_t largeur);
std::string TexteEnsembleDesContrats(int niveau, int couleur, Langue langue);
std::string TexteLigneContrat(int niveau, int couleur, int condition, int g, Langue langue);
std::string CodeCondition(int condition, Langue langue);
std::string TitreImp(int niveau, int couleur, int condition, int g, Langue langue);
// The first min(n, 12) strategies: column header, ruler, then rows 1..min(n, 12) - 1.
std::vector<std::string> LignesMatrice(const TCarreReal& gains, int n);
// Cell 3 as text: the last digit of each marked strategy s at column s, for s up to
// the grid's column count.
std::string TexteMarqueurs(const std::vector<int>& meilleurs);
// The IMP block of a scored (contract, condition, goal), appended to the area.
void AjouteBlocImp(TZoneImpression& zone, const std::string& titre, const std::vector<std::string>& matrice,
                   Langue langue);

} // namespace vortanel
