/*
 * Counts the North-South holdings of one suit and turns the counts into the three frequency lines.
 * These give the share of the length among all holdings, the share of the split among all
 * holdings, and the share of the split among holdings of that length. The second LignesFrequences
 * takes both lengths from the cards as entered.
 */
#include "results/frequences.hpp"

#include <algorithm>
#include <cmath>

namespace vortanel {

int64_t MainsDeLongueur(int e) {
  if (e < 0 || e > 13) return 0;
  // Choose which e of the 13 cards are held, C(13, e), then give each to either hand, 2^e, halved
  // because the two hands are not told apart: e = 2 gives 78 * 2 = 156.
  return e == 0 ? 1 : Combinaisons(13, e) << (e - 1);
}

int64_t MainsDuPartage(int e, int k) {
  // k is the longer hand, so a k below half of e or above e is no split.
  if (e < 0 || e > 13 || k > e || 2 * k < e) return 0;
  if (e == 0) return 1; // the empty holding, never counted twice
  const int64_t n = Combinaisons(13, e) * Combinaisons(e, k);
  // An even split meets each holding twice, once per hand swap, so it is halved: e = 4, k = 2
  // gives 715 * 6 / 2 = 2145.
  return 2 * k == e ? n / 2 : n;
}

std::string TextePourcent(double x) {
  // The branch follows the rounded value, so that 0.999 reads 1,00 and not 0,100.
  const long long n = std::llround(100 * x);
  std::string s = std::to_string(n);
  // Pads to two digits, so 0.05 gives n = 5, "05" and then " 0,05".
  if (s.size() < 2) s.insert(0, 2 - s.size(), '0');
  std::string t;
  // n = 1235 gives "12,35", while n = 123 gives " 1,23" with a space holding the missing tens
  // digit.
  if (n >= 1000) t = s.substr(0, s.size() - 2) + "," + s.substr(s.size() - 2);
  else if (n >= 100) t = " " + s.substr(0, s.size() - 2) + "," + s.substr(s.size() - 2);
  else t = " 0," + s;
  return "  " + t;
}

std::string TexteEffectif(int64_t n) {
  std::string s = std::to_string(n);
  // Only one space is inserted, before the last three digits, so 797162 reads "797 162".
  if (n >= 1000) s.insert(s.size() - 3, " ");
  if (s.size() < 8) s.insert(0, 8 - s.size(), ' ');
  return s;
}

std::array<std::string, 3> LignesFrequences(int sud, int nord, Langue langue) {
  const TMessages& m = TextesDe(langue).messages;
  const int e = sud + nord, k = std::max(sud, nord);
  const int64_t T = MainsDeLongueur(e), S = MainsDuPartage(e, k);
  const double p1 = double(T) / double(TotalMainsNS) * 100;
  const double p2 = double(S) / double(TotalMainsNS) * 100;
  // Guards the division: MainsDeLongueur is 0 for lengths above 13.
  const double p3 = T ? double(S) / double(T) * 100 : 0.0;
  const std::string partage = std::to_string(k) + "-" + std::to_string(e - k);
  const std::string total = " /" + TexteEffectif(TotalMainsNS);
  // Only the French first line names the population after the count.
  const std::string totalLongueur = langue == Langue::Francais ? total : "";
  return {
      m.FrequenceLongueur + std::to_string(e) + m.FrequenceLongueurSuite + TextePourcent(p1) +
          " %  (N =" + TexteEffectif(T) + totalLongueur + ")",
      m.FrequencePartage + partage + m.FrequencePartageSuite + TextePourcent(p2) + " %  (N =" + TexteEffectif(S) +
          total + ")",
      m.FrequencePartage + partage + m.FrequenceParmi + std::to_string(e) + m.FrequenceParmiSuite + TextePourcent(p3) +
          " %  (N =" + TexteEffectif(S) + " /" + TexteEffectif(T) + ")",
  };
}

std::array<std::string, 3> LignesFrequences(const Analyse& a) {
  const auto longueur = [&](int main) {
    // Entries from index 1 on that are not 0 are the cards of that hand.
    return static_cast<int>(std::count_if(a.table.ListeOrigine[main].begin() + 1, a.table.ListeOrigine[main].end(),
                                          [](int32_t c) { return c != 0; }));
  };
  return LignesFrequences(longueur(Sud), longueur(Nord), a.langue);
}

} // namespace vortanel
