#pragma once
// Runs an analysis on a worker thread that owns it. The interface keeps its own analysis
// untouched meanwhile; the outcome, and the finished analysis, come back on the
// interface thread.
#include <QObject>
#include <QString>
#include <QThread>
#include <memory>

#include "engine/analyseur.hpp"

namespace vortanel {

class TTravail : public QObject {
  Q_OBJECT
public:
  explicit TTravail(QObject* parent = nullptr);
  ~TTravail() override; // stops a running analysis and waits for it

  // Starts the analysis of `demande` off the interface thread. Returns false, and does
  // nothing, while an analysis is already running.
  bool Lance(const TDemande& demande, const TOptionsRecherche& options = {});
  bool Occupe() const { return fil_ != nullptr; }
  // Asks the running analysis to stop; Terminee(Arretee) follows.
  void Arrete();
  // Blocks until the running analysis, if any, has finished and its signal was sent.
  void Attend();
  // The analysis of the last Terminee, handed over once (null after an Arretee).
  std::unique_ptr<Analyse> Prend() { return std::move(resultat_); }

signals:
  void Terminee(vortanel::IssueAnalyse issue);
  // The analysis threw (memory exhausted, for instance); nothing of it is kept.
  void Echouee(QString message);
  // At most a few times a second while the analysis runs.
  void Progres(qint64 noeuds, double secondes, int pli);

private:
  void Fin();

  QThread* fil_ = nullptr;
  unsigned numero_ = 0;
  std::unique_ptr<TAnalyseur> analyseur_;
  std::unique_ptr<Analyse> resultat_;
  IssueAnalyse issue_ = IssueAnalyse::Analysee;
  QString erreur_;
};

} // namespace vortanel
