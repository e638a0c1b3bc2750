#include "ui/travail.hpp"

#include <exception>

namespace vortanel {

TTravail::TTravail(QObject* parent) : QObject(parent) {}

TTravail::~TTravail() {
  if (fil_) {
    fil_->wait();
    delete fil_;
  }
}

bool TTravail::Lance(Analyse& a, const TTapis& tapis, const TOptionsRecherche& options) {
  if (fil_) return false;
  erreur_.clear();
  fil_ = QThread::create([this, &a, tapis, options] {
    try {
      issue_ = AnalyseCommande(a, tapis, options);
    } catch (const std::exception& e) {
      erreur_ = QString::fromUtf8(e.what());
    }
  });
  // finished is emitted by the worker; the queued connection brings Fin back to this thread.
  // A generation number lets a late queued call from an analysis already collected by
  // Attend be told apart from the current one.
  const unsigned numero = ++numero_;
  connect(fil_, &QThread::finished, this, [this, numero] { if (numero == numero_) Fin(); }, Qt::QueuedConnection);
  fil_->start();
  return true;
}

void TTravail::Attend() {
  if (!fil_) return;
  fil_->wait();
  Fin();
}

void TTravail::Fin() {
  if (!fil_) return; // Attend already delivered the outcome
  fil_->wait();
  delete fil_;
  fil_ = nullptr;
  if (!erreur_.isEmpty()) emit Echouee(erreur_);
  else emit Terminee(issue_);
}

} // namespace vortanel
