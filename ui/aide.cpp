/*
 * Hands the help document to the desktop's opener and builds the texts shown when it fails. On
 * Linux it runs xdg-open itself, so a nonzero exit later calls `echec`; elsewhere only the desktop
 * services' immediate answer counts. The two message builders join the TMessages texts with the
 * document's path.
 */
#include "ui/aide.hpp"

#include <QDesktopServices>
#include <QProcess>
#include <QStandardPaths>

namespace vortanel {

bool OuvreAvecLeSysteme(const QUrl& url, std::function<void()> echec) {
#if defined(Q_OS_LINUX)
  // xdg-open says by its exit status whether some program took the document, which the
  // desktop services do not report.
  const QString ouvreur = QStandardPaths::findExecutable("xdg-open");
  if (ouvreur.isEmpty()) return false;
  // The process lives on its own; its finished handler frees it.
  auto* p = new QProcess;
  QObject::connect(p, &QProcess::finished, p, [p, echec](int code, QProcess::ExitStatus etat) {
    if ((code != 0 || etat != QProcess::NormalExit) && echec) echec();
    p->deleteLater();
  });
  p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p->start(ouvreur, {url.toString()});
  // If the start fails, finished never comes, so the process is freed here and false is returned.
  if (!p->waitForStarted()) {
    delete p;
    return false;
  }
  return true;
#else
  (void)echec;
  return QDesktopServices::openUrl(url);
#endif
}

QString QuestionAide(const TMessages& m, const QString& fichier) {
  return QString::fromStdString(m.AideSansLecteur) + "\n\n" + fichier + "\n\n" +
         QString::fromStdString(m.AideOuvrirDossier);
}

QString AideAbsente(const TMessages& m, const QString& fichier) {
  return QString::fromStdString(m.AideAbsente) + "\n\n" + fichier;
}

} // namespace vortanel
