#include "ui/travail.hpp"

#include <exception>

namespace vortanel {

TTravail::TTravail(QObject* parent) : QObject(parent) {}

TTravail::~TTravail() {
  if (fil_) {
    Arrete();
    fil_->wait();
    delete fil_;
  }
}

bool TTravail::Lance(const TDemande& demande, const TOptionsRecherche& options) {
  if (fil_) return false;
  erreur_.clear();
  resultat_.reset();
  analyseur_ = std::make_unique<TAnalyseur>();
  analyseur_->options = options;
  analyseur_->controle.progres = [this](const TProgres& p) {
    if (!p.fin) emit Progres(p.noeuds, p.secondes, p.pliMax);
  };
  fil_ = QThread::create([this, demande] {
    try {
      issue_ = analyseur_->Lance(demande);
    } catch (const std::exception& e) {
      erreur_ = QString::fromUtf8(e.what());
    }
  });
  // finished is emitted by the worker; the queued connection brings Fin back to this thread.
  // A generation number lets a late queued call from an analysis already collected by
  // Attend be told apart from the current one.
  const unsigned numero = ++numero_;
  connect(
      fil_, &QThread::finished, this,
      [this, numero] {
        if (numero == numero_) Fin();
      },
      Qt::QueuedConnection);
  fil_->start();
  return true;
}

void TTravail::Arrete() {
  if (fil_ && analyseur_) analyseur_->controle.Arrete();
}

void TTravail::Attend() { Fin(); }

void TTravail::Fin() {
  if (!fil_) return; // Attend already delivered the outcome
  fil_->wait();
  delete fil_;
  fil_ = nullptr;
  std::unique_ptr<TAnalyseur> analyseur = std::move(analyseur_);
  if (!erreur_.isEmpty()) return emit Echouee(erreur_);
  if (issue_ != IssueAnalyse::Arretee) resultat_ = analyseur->Cede();
  emit Terminee(issue_);
}

} // namespace vortanel
