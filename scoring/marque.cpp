/*
 * Builds the duplicate score tables and turns them into IMP comparisons between strategies for one
 * contract, condition and goal. InitialiseTablesDeMarque fills Fait, Surlevee and Chute once, and
 * Marque reads them for any trick count. ScoreDuContrat scores every strategy in every world. It
 * keeps each world's trick counts, normalised weights and a table of IMPs for every pair of trick
 * counts, which GainImp then reads. ChoisitMeilleurs runs after ScoreDuContrat has reset the
 * marks, and the Formate functions write matrix cells and mean scores as text.
 */
#include "scoring/marque.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace vortanel {

namespace {

// Ascending point thresholds; EchelleImp counts how many a difference reaches, so the 24 entries
// cap the scale at 24.
constexpr int Seuils[] = {15,  45,  85,   125,  165,  215,  265,  315,  365,  425,  495,  595,
                          745, 895, 1095, 1295, 1495, 1745, 1995, 2245, 2495, 2995, 3495, 3995};

// Undoubled trick score by class; for example 3 no trump gives 40 + 30 * 2 = 100.
int ScoreDesLevees(int classe, int niveau) {
  if (classe == 1) return 20 * niveau;
  if (classe == 2) return 30 * niveau;
  return 40 + 30 * (niveau - 1);
}

// Takes the trick score already multiplied by the doubling, so a doubled 2 hearts (120) earns the
// game bonus; below 100 the bonus is 50.
int PrimesDeManche(int scoreDesLevees, int niveau, bool vul) {
  int prime = scoreDesLevees >= 100 ? (vul ? 500 : 300) : 50;
  if (niveau == 6) prime += vul ? 750 : 500;
  if (niveau == 7) prime += vul ? 1500 : 1000;
  return prime;
}

// The cost of the d-th undertrick alone.
int CoutDeChute(int d, int condition) {
  const bool vul = Vulnerable(condition);
  const int contre = Contre(condition);
  if (contre == 0) return vul ? 100 : 50;
  int cout = 0;
  // Doubled: the first costs 100 / 200; after that each costs 300 when vulnerable, and when not
  // vulnerable 200 for the second and third, then 300. Redoubled costs twice that.
  if (d == 1) cout = vul ? 200 : 100;
  else if (vul || d >= 4) cout = 300;
  else cout = 200;
  return contre == 2 ? 2 * cout : cout;
}

} // namespace

int ClasseDeCouleur(int couleur) { return couleur <= 2 ? 1 : couleur <= 4 ? 2 : 3; }

void InitialiseTablesDeMarque(TTablesDeMarque& m) {
  // The reset comes first because Chute[0] must be 0 to start the running sums below.
  m = TTablesDeMarque{};
  for (int k = 1; k <= 6; ++k) {
    const bool vul = Vulnerable(k);
    const int contre = Contre(k);
    const int multiple = contre == 0 ? 1 : contre == 1 ? 2 : 4;
    for (int c = 1; c <= 3; ++c) {
      for (int l = 1; l <= 7; ++l) {
        const int levees = ScoreDesLevees(c, l) * multiple;
        // Adds 50 per doubling level. Example 4 spades, K 1: 120 + 300 = 420.
        m.Fait[l][c][k] = levees + PrimesDeManche(levees, l, vul) + 50 * contre;
      }
      if (contre == 0) m.Surlevee[c][k] = c == 1 ? 20 : 30;
      else m.Surlevee[c][k] = (vul ? 200 : 100) * (contre == 2 ? 2 : 1);
    }
    // Chute[d] is the total for d down: the previous total plus the d-th undertrick's own cost.
    for (int d = 1; d <= MaxChutes; ++d) m.Chute[d][k] = m.Chute[d - 1][k] + CoutDeChute(d, k);
  }
}

int EchelleImp(int ecart) {
  // upper_bound counts the thresholds not above |ecart|: 50 reaches 15 and 45 and gives 2 IMPs,
  // while exactly 15 already gives 1.
  const int imp =
      static_cast<int>(std::upper_bound(std::begin(Seuils), std::end(Seuils), std::abs(ecart)) - std::begin(Seuils));
  return ecart < 0 ? -imp : imp;
}

int32_t Marque(const TTablesDeMarque& m, int niveau, int couleur, int condition, int g, int levees) {
  const int c = ClasseDeCouleur(couleur);
  const int d = levees - g;
  // When made, the score is that of the level, whatever g is, plus d overtricks. When down, the
  // penalty stops growing at MaxChutes undertricks.
  if (d >= 0) return m.Fait[niveau][c][condition] + d * m.Surlevee[c][condition];
  return -m.Chute[std::min(-d, MaxChutes)][condition];
}

void ScoreDuContrat(const TTableCouleur& t, const TTablesDeMarque& m, int niveau, int couleur, int condition, int g,
                    bool moyennes, TEvaluationContrat& e) {
  const int nbMondes = t.NbMondes, n = t.NbStrategies;
  const TCarreInteger& levees = t.LeveesStrategies.Levees;
  const std::vector<float>& p = t.ProbaMondeRetenu;

  // A strategy's score depends only on its tricks, so the IMPs of a pair depend only on
  // the two trick counts.
  constexpr int K = MaxChutes + 1;
  std::array<int32_t, K> parLevees{};
  // Imp[a * K + b] holds the IMPs of a tricks against b tricks, with opposite signs for (a, b) and
  // (b, a) because EchelleImp keeps the sign.
  for (int k = 0; k < K; ++k) parLevees[k] = Marque(m, niveau, couleur, condition, g, k);
  for (int a = 0; a < K; ++a)
    for (int b = 0; b < K; ++b) e.Imp[a * K + b] = static_cast<int8_t>(EchelleImp(parLevees[a] - parLevees[b]));

  // Trick counts world by world, bytes, for the pairs.
  const size_t largeur = size_t(n + 1);
  e.NbStrategies = n;
  e.LeveesParMonde.assign(size_t(nbMondes) * largeur, 0);
  e.Scores.assign(size_t(nbMondes), TLigneInteger(largeur, 0));
  for (int w = 0; w < nbMondes; ++w)
    for (int s = 1; s <= n; ++s) {
      // Counts outside 0..MaxChutes are clamped so they fit a byte and can index parLevees.
      const int k = std::clamp(levees[w][s], 0, K - 1);
      e.LeveesParMonde[size_t(w) * largeur + size_t(s)] = static_cast<uint8_t>(k);
      e.Scores[w][s] = parLevees[k];
    }

  e.ScoresMoyens.assign(largeur, 0.0);
  if (moyennes)
    for (int s = 1; s <= n; ++s) {
      double somme = 0.0;
      for (int w = 0; w < nbMondes; ++w) somme += double(e.Scores[w][s]) * double(p[w]) / t.ProbaTotale;
      e.ScoresMoyens[s] = somme;
    }

  e.Poids.resize(static_cast<size_t>(nbMondes));
  for (int w = 0; w < nbMondes; ++w) e.Poids[w] = double(p[w]) / t.ProbaTotale;
  const int montres = std::min(n, StrategiesDesMatrices);
  e.GainsImpDesCouples.assign(largeur, TLigneReal(largeur, 0.0));
  // Only pairs i < j among the first StrategiesDesMatrices are computed; every other cell stays 0.
  for (int i = 1; i < montres; ++i)
    for (int j = i + 1; j <= montres; ++j) e.GainsImpDesCouples[i][j] = e.GainImp(i, j);
  // Reset here; ChoisitMeilleurs marks the best strategies later.
  e.MeilleursManiementsImp.assign(size_t(n + 1), 0);
  e.UnMeilleur = false;
}

double TEvaluationContrat::GainImp(int i, int j) const {
  constexpr int K = MaxChutes + 1;
  const size_t largeur = size_t(NbStrategies + 1);
  double gain = 0.0;
  const uint8_t* lw = LeveesParMonde.data();
  // lw moves one row of N + 1 bytes per world, and the sum follows world order.
  for (size_t w = 0; w < Poids.size(); ++w, lw += largeur) gain += double(Imp[lw[i] * K + lw[j]]) * Poids[w];
  return gain;
}

namespace {
// Truncates toward zero, so gains that differ by less than 1e-5 compare equal.
int64_t CinqDecimales(double x) { return static_cast<int64_t>(100000.0 * x); }
} // namespace

bool ChoisitMeilleurs(const TCarreReal& g, int n, TLigneInteger& meilleurs) {
  meilleurs.assign(size_t(std::max(n, 0) + 1), 0);
  // A single strategy is best by itself; when n is 0 or less nothing is marked and the result is
  // false.
  if (n == 1) {
    meilleurs[1] = 1;
    return true;
  }
  bool un = false;
  for (int s = 1; s <= n; ++s) {
    bool meilleur = true;
    for (int t = 1; t <= n && meilleur; ++t)
      if (t != s && CinqDecimales(g[s][t]) < CinqDecimales(g[t][s])) meilleur = false;
    if (meilleur) {
      meilleurs[s] = 1;
      un = true;
    }
  }
  return un;
}

void ChoisitMeilleurs(TEvaluationContrat& e, int n) {
  TLigneInteger& meilleurs = e.MeilleursManiementsImp;
  meilleurs.assign(size_t(std::max(n, 0) + 1), 0);
  e.UnMeilleur = false;
  if (n == 1) {
    meilleurs[1] = 1;
    e.UnMeilleur = true;
    return;
  }
  // Rivals by mean score, best first: most strategies meet one that beats them at once.
  constexpr int K = MaxChutes + 1;
  const size_t largeur = size_t(e.NbStrategies + 1);
  std::vector<double> moyenne(size_t(n) + 1, 0.0);
  const uint8_t* lw = e.LeveesParMonde.data();
  for (size_t w = 0; w < e.Poids.size(); ++w, lw += largeur)
    for (int s = 1; s <= n; ++s) moyenne[size_t(s)] += double(e.Imp[lw[s] * K]) * e.Poids[w];
  std::vector<int> rivaux(static_cast<size_t>(n));
  for (int s = 1; s <= n; ++s) rivaux[size_t(s - 1)] = s;
  std::stable_sort(rivaux.begin(), rivaux.end(), [&](int a, int b) { return moyenne[size_t(a)] > moyenne[size_t(b)]; });
  // Only the upper cell of a pair holds its gain, the lower one 0.
  for (int s = 1; s <= n; ++s) {
    bool meilleur = true;
    for (int t : rivaux) {
      if (t == s) continue;
      // s survives t when its gain over t is not negative, read from whichever cell of the pair is
      // computed.
      meilleur = s < t ? CinqDecimales(e.GainImp(s, t)) >= 0 : CinqDecimales(e.GainImp(t, s)) <= 0;
      if (!meilleur) break;
    }
    if (meilleur) {
      meilleurs[size_t(s)] = 1;
      e.UnMeilleur = true;
    }
  }
}

std::string FormateGainImp(int i, int j, double x) {
  if (j <= i) return std::string(7, ' ');
  const long long t = static_cast<long long>(std::trunc(x));
  const std::string chiffres = std::to_string(t);
  std::string texte;
  // A gain between -1 and 0 truncates to 0, so its sign is written separately.
  if (x < 0) texte = t == 0 ? "  - 0." : x > -10 ? " " + chiffres + "." : chiffres + ".";
  else texte = t == 0 ? "  0." : x < 10 ? "  " + chiffres + "." : " " + chiffres + ".";
  const double a = std::fabs(x);
  // The three decimals are truncated and zero-padded: 0.05 gives f = 50, so the cell reads "
  // 0.050".
  const long long f = static_cast<long long>(1000.0 * (a - std::trunc(a)));
  const std::string fraction = std::to_string(f);
  return texte + std::string(fraction.size() < 3 ? 3 - fraction.size() : 0, '0') + fraction;
}

std::string FormateScoreMoyen(double x) {
  // llrint rounds in the current mode, ties to even by default. Zero and negative values show " -
  // " and the magnitude, so -99.6 gives " - 100".
  const long long r = std::llrint(x);
  if (x > 0) return std::to_string(r);
  return " - " + std::to_string(r < 0 ? -r : r);
}

} // namespace vortanel
