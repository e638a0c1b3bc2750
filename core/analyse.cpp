/*
 * Resets an analysis to its starting state, reports whether its best figures are exact, and
 * formats the North-South hands and honour points. Exactness reads the proof only when the search
 * cut its sets. With NbReductions at 0 every figure counts as exact. Otherwise each goal depends
 * on its ObjectifProuve flag, and the expectation on EsperanceProuvee.
 */
#include "core/analyse.hpp"

#include "core/texte_cartes.hpp"

namespace vortanel {

void InitialiseVariablesGlobales(Analyse& a, bool full) {
  TTableCouleur neuve;
  if (!full) {
    neuve.CopieSud = a.table.CopieSud;
    neuve.CopieNord = a.table.CopieNord;
  }
  // Move-assigning a fresh table clears every world and result vector at once; only the copied
  // hands survive when full is false.
  a.table = std::move(neuve);
  a.limite = TLimite{};
  a.ReductionCanonique = true;
  a.TranspositionDeMains = true;
  a.JoueAlphaBetaAB = true;
  a.AffichageCanonique = true;
  a.ResultatDirect = 14;
  a.SeuilLignes = 1000;
  a.PasReduction = 1;
  a.NbReductions = 0;
  a.Preuve = TPreuve{};
  a.TempsAnalyse = 0.0;
  a.NbNoeuds = 0;
  // The root points into the arena, so it is nulled together with the clear that destroys every
  // node.
  a.RacineStrategies = nullptr;
  a.ArbreStrategies.clear();
}

bool ObjectifExact(const Analyse& a, int t) {
  if (a.NbReductions == 0) return true;
  const auto& p = a.Preuve.ObjectifProuve;
  // A goal outside the flag vector counts as not exact, so t = 0 or t past MaxLevees gives false.
  return t >= 0 && size_t(t) < p.size() && p[size_t(t)];
}

bool EsperanceExacte(const Analyse& a) { return a.NbReductions == 0 || a.Preuve.EsperanceProuvee; }

bool ResultatsExacts(const Analyse& a) {
  if (a.NbReductions == 0) return true;
  // With MaxLevees at 0 the loop is empty and only the expectation decides.
  for (int t = 1; t <= a.table.MaxLevees; ++t)
    if (!ObjectifExact(a, t)) return false;
  return EsperanceExacte(a);
}

std::string DescriptionMains(const std::array<int8_t, 14>& sud, const std::array<int8_t, 14>& nord, Langue langue) {
  return TexteRangee(sud, langue) + "-" + TexteRangee(nord, langue);
}

std::string DescriptionNS(const Analyse& a) {
  // In the user's seats, whichever hand the preparation made North.
  const TTableCouleur& t = a.table;
  // When the preparation turned the table, the copies are swapped back so the user's South still
  // comes first.
  return t.TableTournee ? DescriptionMains(t.CopieNord, t.CopieSud, a.langue)
                        : DescriptionMains(t.CopieSud, t.CopieNord, a.langue);
}

int PointsHonneur(const Analyse& a, int main, uint32_t masque) {
  if (main >= 1 && main <= 4) {
    int p = 0;
    for (int c = 1; c <= 4; ++c)
      if (a.table.Position[main - 1][c]) p += 5 - c;
    return p;
  }
  return PointsMasque(masque);
}

} // namespace vortanel
