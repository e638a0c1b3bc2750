// The one entry point of an analysis: a stop by request or by deadline leaves nothing
// of the stopped search, the same object then analyses in full, and progress reports
// arrive while it runs and end with it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/analyseur.hpp"

namespace vortanel {
namespace {

// About 160,000 nodes: long enough to be stopped between two checks.
TDemande Longue() {
  TDemande d;
  d.north = "KJ73";
  d.south = "9";
  return d;
}

// What a full analysis leaves, to compare a run after a stop with a fresh one.
struct Empreinte {
  int strategies = 0, mondes = 0;
  int64_t noeuds = 0;
  double esperance = 0;
  bool operator==(const Empreinte&) const = default;
};

Empreinte De(const Analyse& a) {
  return {a.table.NbStrategies, a.table.NbMondes, a.NbNoeuds, a.table.NbStrategies ? a.table.Probas.Esperance[1] : 0.0};
}

// A stopped analysis keeps no strategy, no tree and no world.
void ExpectRienAMoitie(const Analyse& a) {
  EXPECT_EQ(a.RacineStrategies, nullptr);
  EXPECT_TRUE(a.ArbreStrategies.empty());
  EXPECT_EQ(a.table.NbStrategies, 0);
  EXPECT_EQ(a.table.NbMondes, 0);
  EXPECT_TRUE(a.table.Probas.Esperance.empty());
}

TEST(Analyseur, StoppedMidSearchThenTheSameObjectAnalysesInFull) {
  TAnalyseur seul;
  ASSERT_EQ(seul.Lance(Longue()), IssueAnalyse::Analysee);
  const Empreinte complete = De(seul.Etat());
  ASSERT_GT(complete.noeuds, 4 * TControle::PasDeNoeuds);

  struct Cas {
    const char* quoi;
    void (*prepare)(TAnalyseur&);
  };
  const Cas cas[] = {
      {"stop asked from a progress report",
       [](TAnalyseur& an) {
         an.controle.intervalle = std::chrono::milliseconds(0);
         an.controle.progres = [&an](const TProgres& p) {
           if (!p.fin && p.noeuds >= 2 * TControle::PasDeNoeuds) an.controle.Arrete();
         };
       }},
      {"deadline already past", [](TAnalyseur& an) { an.controle.limite = std::chrono::duration<double>(0.0); }},
      {"stop asked before the start", [](TAnalyseur& an) { an.controle.Arrete(); }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    TAnalyseur an;
    c.prepare(an);
    EXPECT_EQ(an.Lance(Longue()), IssueAnalyse::Arretee);
    ExpectRienAMoitie(an.Etat());
    EXPECT_LT(an.Etat().NbNoeuds, complete.noeuds);
    // The stop is spent; the deadline is the caller's to lift.
    an.controle.limite.reset();
    an.controle.progres = nullptr;
    ASSERT_EQ(an.Lance(Longue()), IssueAnalyse::Analysee);
    EXPECT_EQ(De(an.Etat()), complete);
  }
}

TEST(Analyseur, TheDeadlineIsToldApartFromARequest) {
  TAnalyseur an;
  an.controle.limite = std::chrono::duration<double>(0.0);
  ASSERT_EQ(an.Lance(Longue()), IssueAnalyse::Arretee);
  EXPECT_TRUE(an.controle.DelaiDepasse());
  an.controle.limite.reset();
  an.controle.Arrete();
  ASSERT_EQ(an.Lance(Longue()), IssueAnalyse::Arretee);
  EXPECT_FALSE(an.controle.DelaiDepasse());
}

TEST(Analyseur, AStopFromAnotherThreadOrASharedFlagIsHonoured) {
  std::atomic<bool> partage{false};
  TAnalyseur an;
  an.controle.Relie(&partage);
  std::atomic<bool> commence{false};
  an.controle.intervalle = std::chrono::milliseconds(0);
  an.controle.progres = [&](const TProgres&) { commence = true; };
  std::thread arret([&] {
    while (!commence) std::this_thread::yield();
    partage = true;
  });
  EXPECT_EQ(an.Lance(Longue()), IssueAnalyse::Arretee);
  arret.join();
  ExpectRienAMoitie(an.Etat());
  // The shared flag stays up: every analysis bound to it stops.
  EXPECT_EQ(an.Lance(Longue()), IssueAnalyse::Arretee);
}

TEST(Analyseur, ProgressArrivesAtABoundedRateAndEnds) {
  struct Cas {
    const char* quoi;
    int intervalleMs;
  };
  const Cas cas[] = {{"every check", 0}, {"an hour apart", 3600 * 1000}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    TAnalyseur an;
    std::vector<TProgres> recus;
    an.controle.intervalle = std::chrono::milliseconds(c.intervalleMs);
    an.controle.progres = [&](const TProgres& p) { recus.push_back(p); };
    ASSERT_EQ(an.Lance(Longue()), IssueAnalyse::Analysee);
    ASSERT_FALSE(recus.empty());
    EXPECT_TRUE(recus.back().fin);
    EXPECT_EQ(recus.back().noeuds, an.Etat().NbNoeuds);
    for (size_t i = 0; i + 1 < recus.size(); ++i) {
      EXPECT_FALSE(recus[i].fin);
      EXPECT_LE(recus[i].noeuds, recus[i + 1].noeuds);
      EXPECT_LE(recus[i].secondes, recus[i + 1].secondes);
      EXPECT_GE(recus[i].pliMax, 1);
      EXPECT_LE(recus[i].pliMax, an.Etat().table.NbLevees);
    }
    if (c.intervalleMs == 0) EXPECT_GE(recus.size(), size_t(an.Etat().NbNoeuds / TControle::PasDeNoeuds));
    else EXPECT_EQ(recus.size(), 1u); // the last report only
  }
}

TEST(Analyseur, AnswersWithoutSearchAreNotStopped) {
  TDemande d;
  d.north = "A";
  d.south = "K";
  TAnalyseur an;
  an.controle.Arrete();
  EXPECT_EQ(an.Lance(d), IssueAnalyse::ToujoursGagne);
  d.north = "AZ";
  EXPECT_THROW(an.Lance(d), ErreurDemande);
}

} // namespace
} // namespace vortanel
