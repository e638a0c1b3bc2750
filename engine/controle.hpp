#pragma once
// The watch over a running analysis: a stop request from any thread, a deadline, and a
// progress report at a bounded rate. The search polls it every few thousand nodes.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

namespace vortanel {

struct TProgres {
  int64_t noeuds = 0;
  double secondes = 0.0;
  int pli = 0;      // the trick the search is in
  int pliMax = 0;   // the deepest trick reached so far
  bool fin = false; // the last report of this analysis
};

// Thrown from inside the search when the analysis must stop; the search unwinds and the
// analysis is reset by whoever started it.
struct ArretAnalyse {};

// CPU time of the calling thread, in milliseconds (the process's where the system keeps
// no time per thread).
double TempsFilMs();

class TControle {
public:
  using Horloge = std::chrono::steady_clock;

  // The search polls after this many new nodes (a power of two).
  static constexpr int64_t PasDeNoeuds = 4096;

  // May be called from any thread, at any time.
  void Arrete() { arret_.store(true, std::memory_order_relaxed); }
  bool ArretDemande() const {
    return arret_.load(std::memory_order_relaxed) || (externe_ && externe_->load(std::memory_order_relaxed));
  }
  // A flag shared by several analyses (Ctrl-C on a batch); it must outlive the analysis.
  void Relie(const std::atomic<bool>* externe) { externe_ = externe; }

  // Set before the analysis starts.
  std::optional<std::chrono::duration<double>> limite; // from Demarre
  std::function<void(const TProgres&)> progres;
  std::chrono::milliseconds intervalle{200};

  void Demarre();
  // Throws ArretAnalyse once a stop was asked or the deadline passed; reports progress
  // when the interval has gone by.
  void Verifie(int64_t noeuds, int pli);
  void Termine(int64_t noeuds);
  // The stop request is cleared for the next analysis.
  void Reinitialise() { arret_.store(false, std::memory_order_relaxed); }
  bool DelaiDepasse() const { return delaiDepasse_; }

private:
  std::atomic<bool> arret_{false};
  const std::atomic<bool>* externe_ = nullptr;
  Horloge::time_point debut_{}, dernier_{};
  int pliMax_ = 0;
  bool delaiDepasse_ = false;
};

} // namespace vortanel
