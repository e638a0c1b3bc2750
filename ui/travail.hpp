#pragma once
// Runs the analyse command on a worker thread. While it runs the interface must not
// touch the Analyse it was given; the outcome comes back on the interface thread.
#include <QObject>
#include <QString>
#include <QThread>
#include <memory>

#include "core/tapis.hpp"
#include "engine/analyseur.hpp"

namespace vortanel {

class TTravail : public QObject {
  Q_OBJECT
public:
  explicit TTravail(QObject* parent = nullptr);
  ~TTravail() override; // waits for a running analysis

  // Starts AnalyseCommande(a, tapis) off the interface thread (the pads are copied).
  // Returns false, and does nothing, while an analysis is already running.
  bool Lance(Analyse& a, const TTapis& tapis, const TOptionsRecherche& options = {});
  bool Occupe() const { return fil_ != nullptr; }
  // Blocks until the running analysis, if any, has finished and its signal was sent.
  void Attend();

signals:
  void Terminee(vortanel::IssueAnalyse issue);
  // The analysis threw (memory exhausted, for instance); the Analyse is not usable.
  void Echouee(QString message);

private:
  void Fin();

  QThread* fil_ = nullptr;
  unsigned numero_ = 0;
  IssueAnalyse issue_ = IssueAnalyse::Analysee;
  QString erreur_;
};

} // namespace vortanel
