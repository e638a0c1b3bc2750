/*
 * Builds the texts and IMP evaluations for contract pricing, all kept in one TContrats: its
 * scoring tables, its per-contract evaluated flags, its print-out zone and one reused evaluation.
 * ContratsIMP marks a contract code as evaluated and builds its rows through ListeDesContrats,
 * which runs ScoreDuContrat and ChoisitMeilleurs for each condition and goal. BlocImpGlobal and
 * BlocImpclick score again and append titled IMP matrices to the zone. Three integer codes link
 * the rows to the handlers: 10*level+suit for a contract, 200 plus that for a contract's header
 * row, and 1000*goal+100*level+10*suit+condition for a single row. PrepareContrats resets all of
 * this state.
 */
#include "scoring/contrats.hpp"

#include <algorithm>

#include "results/tableaux.hpp"
#include "texts/textes.hpp"

namespace vortanel {

namespace {

bool Anglais(Langue langue) { return langue == Langue::Anglais; }

const char* LettreCouleur(int couleur, Langue langue) {
  // Index 0 is empty so suits count from 1, with 5 as no trump.
  static const char* const anglais[] = {"", "C", "D", "H", "S", "NT"};
  static const char* const francais[] = {"", "T", "K", "C", "P", "SA"};
  return (Anglais(langue) ? anglais : francais)[couleur];
}

std::string NomCouleur(int niveau, int couleur, Langue langue) {
  static const char* const anglais[2][6] = {{"", "Club", "Diamond", "Heart", "Spade", "No Trump"},
                                            {"", "Clubs", "Diamonds", "Hearts", "Spades", "No Trump"}};
  static const char* const francais[2][6] = {{"", "Trèfle", "Carreau", "Coeur", "Pique", "Sans Atout"},
                                             {"", "Trèfles", "Carreaux", "Coeurs", "Piques", "Sans Atout"}};
  // Only level 1 takes the singular name; no trump is followed by one space and every other suit
  // by two.
  const int pluriel = niveau == 1 ? 0 : 1;
  return std::string((Anglais(langue) ? anglais : francais)[pluriel][couleur]) + (couleur == 5 ? " " : "  ");
}

std::string TexteCondition(int condition, Langue langue) {
  static const char* const anglais[] = {
      "", "", "  Doubled", "  Redoubled", "  Vulnerable", "  Vulnerable  Doubled", "  Vulnerable  Redoubled"};
  // English texts are padded to a width chosen per condition, while French texts are all padded to
  // 28.
  static const size_t largeurs[] = {0, 28, 29, 28, 28, 29, 28};
  static const char* const francais[] = {
      "", "", "  Contré", "  Surcontré", "  Vulnérable", "  Vulnérable  Contré", "  Vulnérable  Surcontré"};
  if (Anglais(langue)) return Complete(anglais[condition], largeurs[condition]);
  return Complete(francais[condition], 28);
}

bool ContratValide(int niveau, int couleur) { return niveau >= 1 && niveau <= 7 && couleur >= 1 && couleur <= 5; }

// A result needs a nonzero MaxLevees, at least one strategy and ResultatPresent.
bool Resultat(const Analyse& a) { return a.table.MaxLevees != 0 && a.table.NbStrategies >= 1 && ResultatPresent(a); }

} // namespace

size_t LargeurTexte(const std::string& s) {
  // Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "Contré" is 7 bytes but
  // counts as 6.
  return size_t(std::count_if(s.begin(), s.end(), [](char ch) { return (ch & 0xC0) != 0x80; }));
}

std::string Complete(std::string s, size_t largeur) {
  const size_t caracteres = LargeurTexte(s);
  // Strings already at or beyond the width are returned unchanged.
  if (caracteres < largeur) s.append(largeur - caracteres, ' ');
  return s;
}

void TZoneImpression::Ecrit(int pas, const std::string& texte) {
  // The index advances before the write, so a step of 2 leaves an empty line in between, and the
  // vector grows to reach the new index.
  Index += pas;
  if (size_t(Index) >= Lignes.size()) Lignes.resize(size_t(Index) + 1);
  Lignes[size_t(Index)] = texte;
}

void PrepareContrats(TContrats& c) {
  InitialiseTablesDeMarque(c.tables);
  // Slot 0 is skipped because no valid contract code is 0.
  std::fill(c.ContratsDejaEvalues.begin() + 1, c.ContratsDejaEvalues.end(), uint8_t{0});
  c.zone = TZoneImpression{};
  c.evaluation = TEvaluationContrat{};
}

std::string TexteEnsembleDesContrats(int niveau, int couleur, Langue langue) {
  return std::string(Anglais(langue) ? "  Set of all contracts " : "  Ensemble des contrats ") +
         std::to_string(niveau) + " " + LettreCouleur(couleur, langue) + "  ";
}

std::string CodeCondition(int condition, Langue langue) {
  static const char* const codes[] = {"", "NV    -", "NV    X", "NV    XX", "V       -", "V       X", "V       XX"};
  static const size_t largeurs[] = {0, 14, 13, 12, 16, 15, 14};
  // The French code is padded one character wider than the English one.
  return Complete(codes[condition], largeurs[condition] + (Anglais(langue) ? 0 : 1));
}

std::string TexteLigneContrat(int niveau, int couleur, int condition, int g, Langue langue) {
  // The singular English word carries a trailing space so that both forms have the same width.
  const char* mot = Anglais(langue) ? (g >= 2 ? " Tricks" : " Trick ") : (g >= 2 ? " Levées" : " Levée ");
  return "  IMP  " + std::to_string(niveau) + " " + Complete(LettreCouleur(couleur, langue), 4) +
         CodeCondition(condition, langue) + " " + std::to_string(g) + mot;
}

std::string TitreImp(int niveau, int couleur, int condition, int g, Langue langue) {
  const bool en = Anglais(langue);
  const char* mot = en ? (g > 1 ? "  Tricks" : "  Trick") : (g > 1 ? "  Levées" : "  Levée");
  return std::to_string(niveau) + " " + NomCouleur(niveau, couleur, langue) + TexteCondition(condition, langue) + " " +
         (en ? "  Goal: " : "  Objectif: ") + std::to_string(g) + mot;
}

std::vector<std::string> LignesMatrice(const TCarreReal& gains, int nbStrategies) {
  const int n = std::min(nbStrategies, StrategiesDesMatrices);
  std::vector<std::string> l;
  std::string entete(9, ' ');
  // Columns run over strategies 2..n and rows over 1..n-1. For n = 3 this gives header columns 2
  // and 3 and rows 1 and 2.
  for (int j = 2; j <= n; ++j) entete += (j < 10 ? " " : "") + std::to_string(j) + "     ";
  l.push_back(entete);
  std::string regle(8, ' ');
  for (int j = 2; j <= n; ++j) regle += " -  -  -  -  -  -  - ";
  l.push_back(regle);
  for (int i = 1; i <= n - 1; ++i) {
    std::string ligne = (i < 10 ? "  " : " ") + std::to_string(i) + "   ";
    for (int j = 2; j <= n; ++j) ligne += FormateGainImp(i, j, gains[i][j]);
    l.push_back(ligne);
  }
  return l;
}

std::string TexteMarqueurs(const std::vector<int>& meilleurs) {
  std::string texte;
  for (int s : meilleurs) {
    // The character at position s is the last digit of s, so strategies 2 and 12 both show '2', at
    // positions 2 and 12. Unmarked positions stay spaces.
    if (s < 1 || s > ColonnesAffichees) continue;
    if (texte.size() <= size_t(s)) texte.resize(size_t(s) + 1, ' ');
    texte[size_t(s)] = char('0' + s % 10);
  }
  return texte;
}

void AjouteBlocImp(TZoneImpression& zone, const std::string& titre, const std::vector<std::string>& matrice,
                   Langue langue) {
  // The title is written after one empty line and followed by a blank line, then the matrix rows.
  zone.Ecrit(2, (Anglais(langue) ? " IMP - best treatment for : " : " Maniement IMP pour : ") + titre);
  zone.Ecrit(1, " ");
  for (const std::string& ligne : matrice) zone.Ecrit(1, ligne);
}

TListeContrat ListeDesContrats(const Analyse& a, TContrats& c, int niveau, int couleur, int& objectifCourant) {
  const TTableCouleur& t = a.table;
  TListeContrat liste;
  liste.entete.texte = TexteEnsembleDesContrats(niveau, couleur, a.langue);
  // For example, 3 NT gives header code 235, which BlocImpGlobal decodes.
  liste.entete.code = 200 + 10 * niveau + couleur;
  liste.entete.score = Anglais(a.langue) ? "Mark" : "Score";
  for (int k = 1; k <= 6; ++k)
    for (int g = t.MinLevees; g <= t.MaxLevees; ++g) {
      // This is written through the reference before the skip test, so the caller sees the last
      // goal tried.
      objectifCourant = g + t.LeveesEnPlus;
      // A goal is skipped when NbLevees minus g exceeds 7 minus the level. At level 4, a
      // difference of up to 3 is kept.
      if (t.NbLevees - g > 7 - niveau) continue;
      TEvaluationContrat& e = c.evaluation;
      ScoreDuContrat(t, c.tables, niveau, couleur, k, g, true, e);
      ChoisitMeilleurs(e, t.NbStrategies);
      TLigneContrat& l = liste.lignes.emplace_back();
      l.texte = TexteLigneContrat(niveau, couleur, k, g, a.langue);
      // For example, goal 2, 3 NT, condition 4 gives 2354, which BlocImpclick decodes back.
      l.code = 1000 * g + 100 * niveau + 10 * couleur + k;
      l.moyenne = e.ScoresMoyens[1];
      l.score = FormateScoreMoyen(l.moyenne) + " ";
      // The matrix is kept at size n by n with index 0 unused; row 0 stays all zeros.
      const size_t n = size_t(std::min(t.NbStrategies, StrategiesDesMatrices)) + 1;
      l.gains.assign(n, TLigneReal(n, 0.0));
      for (size_t i = 1; i < n; ++i) std::copy_n(e.GainsImpDesCouples[i].begin(), n, l.gains[i].begin());
      for (int s = 1; s <= t.NbStrategies; ++s)
        if (e.MeilleursManiementsImp[s]) l.meilleurs.push_back(s);
      l.objectif = g + t.LeveesEnPlus;
      l.UnMeilleur = e.UnMeilleur;
      l.condition = k;
      l.but = g;
    }
  return liste;
}

bool ContratsIMP(const Analyse& a, TContrats& c, int code, int& objectifCourant, TListeContrat& liste) {
  if (!Resultat(a)) return false;
  // The code is 10*level+suit, so 3 NT is 35. Codes whose digits give no valid contract are
  // refused.
  if (code < 0 || code >= int(c.ContratsDejaEvalues.size()) || !ContratValide(code / 10, code % 10)) return false;
  // A contract that is asked for again returns false and leaves the list untouched.
  if (c.ContratsDejaEvalues[size_t(code)]) return false;
  c.ContratsDejaEvalues[size_t(code)] = 1;
  liste = ListeDesContrats(a, c, code / 10, code % 10, objectifCourant);
  return true;
}

void BlocImpGlobal(const Analyse& a, TContrats& c, int code) {
  const TTableCouleur& t = a.table;
  const int niveau = (code - 200) / 10, couleur = (code - 200) % 10;
  if (!Resultat(a) || !ContratValide(niveau, couleur)) return;
  // Goals form the outer loop here, while ListeDesContrats loops over conditions first.
  for (int g = t.MinLevees; g <= t.MaxLevees; ++g)
    for (int k = 1; k <= 6; ++k) {
      ScoreDuContrat(t, c.tables, niveau, couleur, k, g, false, c.evaluation);
      AjouteBlocImp(c.zone, TitreImp(niveau, couleur, k, g, a.langue),
                    LignesMatrice(c.evaluation.GainsImpDesCouples, t.NbStrategies), a.langue);
    }
}

std::string MessageBlocImp(const Analyse& a) {
  // The message applies only when there is exactly one strategy; its text depends on
  // StrategiesUtiles.
  if (a.table.NbStrategies != 1) return {};
  const TMessages& m = TextesDe(a.langue).messages;
  return a.StrategiesUtiles ? m.StrategieUniqueUtiles : m.StrategieUniqueToutes;
}

std::vector<std::string> BlocImpclick(const Analyse& a, TContrats& c, int code) {
  const TTableCouleur& t = a.table;
  const int g = code / 1000, niveau = (code % 1000) / 100, couleur = (code % 100) / 10, k = code % 10;
  // With fewer than two strategies or a malformed code, the result is empty and the zone is left
  // as it was.
  if (!Resultat(a) || t.NbStrategies < 2 || !ContratValide(niveau, couleur) || k < 1 || k > 6 || g < 1 || g > MaxChutes)
    return {};
  ScoreDuContrat(t, c.tables, niveau, couleur, k, g, false, c.evaluation);
  std::vector<std::string> matrice = LignesMatrice(c.evaluation.GainsImpDesCouples, t.NbStrategies);
  AjouteBlocImp(c.zone, TitreImp(niveau, couleur, k, g, a.langue), matrice, a.langue);
  return matrice;
}

} // namespace vortanel
