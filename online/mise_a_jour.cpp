/*
 * Runs the update check asynchronously. VerifieDate fetches the date file, and DateRecue compares
 * it with dateDeVersion and offers the download through Demande. Telecharge then streams the
 * installer into a QSaveFile while a clickable indicator shows progress, and InstallateurRecu
 * commits or discards the file and asks whether to quit. reponse_ holds the live reply, so the
 * destructor and the indicator's click can abort it, and every path ends in Finit, which clears
 * enCours_ and emits Terminee.
 */
#include "online/mise_a_jour.hpp"

#include <QCoreApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QMessageBox>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPixmap>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <initializer_list>
#include <system_error>

namespace vortanel {

namespace {

// Far more than a date: anything longer is not the date file.
constexpr qint64 TailleMaxDate = 64 * 1024;

// Design place of South's hand area on the 1024 x 768 main window.
constexpr QRect ZoneSudDessin(348, 400, 226, 120);

// Pieces of a message box text, one per line; the tables mark line breaks with '\r'.
QString EnLignes(std::initializer_list<std::string> morceaux) {
  QStringList lignes;
  for (const std::string& m : morceaux) lignes << QString::fromStdString(m);
  // The '\r' replacement runs after joining, so {"A\rB", "C"} gives three lines "A", "B", "C".
  return lignes.join('\n').replace('\r', '\n');
}

// Without a reply from the server the attribute is empty and gives 0, so Succes is false.
int StatutHttp(const QNetworkReply* r) { return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }

bool Succes(const QNetworkReply* r) {
  const int statut = StatutHttp(r);
  return r->error() == QNetworkReply::NoError && statut >= 200 && statut < 300;
}

// Plain HTTP only; the path ends with '/' so that the resources resolve below it.
QUrl RacineDuSite(QUrl url) {
  // An empty URL is how the rest of the class knows there is no site; https addresses are refused
  // too.
  if (!url.isValid() || url.scheme() != QLatin1String("http") || url.host().isEmpty()) return {};
  if (!url.path().endsWith('/')) url.setPath(url.path() + '/');
  return url;
}

} // namespace

QUrl SiteDeMiseAJour(int argc, const char* const* argv) {
  const QString option = QStringLiteral("--update-site");
  QString texte;
  bool donne = false;
  // A later occurrence of the option overrides an earlier one; the loop stops at a null argv
  // entry.
  for (int i = 1; i < argc && argv[i]; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == option) {
      // A trailing "--update-site" with no value still counts as given, so the environment
      // variable is skipped and the site stays empty.
      texte = i + 1 < argc && argv[i + 1] ? QString::fromLocal8Bit(argv[++i]) : QString();
      donne = true;
    } else if (arg.startsWith(option + '=')) {
      texte = arg.mid(option.size() + 1);
      donne = true;
    }
  }
  if (!donne) texte = qEnvironmentVariable("VORTANEL_UPDATE_SITE");
  // Surrounding spaces are trimmed; a malformed address fails StrictMode and ends up as no site.
  return RacineDuSite(QUrl(texte.trimmed(), QUrl::StrictMode));
}

QString DossierDuBureau() {
  if (qEnvironmentVariableIsSet("HOMEDRIVE") && qEnvironmentVariableIsSet("HOMEPATH")) {
    const QString maison = qEnvironmentVariable("HOMEDRIVE") + qEnvironmentVariable("HOMEPATH");
    // "C:" and "\Users\x" give "C:/Users/x/Desktop".
    if (!maison.isEmpty()) return QDir::cleanPath(QDir::fromNativeSeparators(maison) + "/Desktop");
  }
  return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

void SupprimeAnciennesMisesAJour(const std::filesystem::path& base) {
  std::error_code ec;
  // The error_code overload neither throws nor stops at the first missing file.
  for (const char* nom : {"SetupVortanel.exe", "Vortanel.exe"}) std::filesystem::remove(base / "Version" / nom, ec);
}

// The site goes through RacineDuSite again, so a URL passed by the caller meets the same http
// rule; the window as parent owns this object.
TVerificationMiseAJour::TVerificationMiseAJour(QWidget* fenetre, QUrl site, Langue langue)
    : QObject(fenetre), dossierCible(DossierDuBureau()), fenetre_(fenetre), site_(RacineDuSite(std::move(site))),
      langue_(langue) {
  Demande = [this](const QString& texte) {
    return QMessageBox::question(fenetre_, QStringLiteral("Vortanel"), texte, QMessageBox::Yes | QMessageBox::No) ==
           QMessageBox::Yes;
  };
  Quitte = [] { QCoreApplication::quit(); };
}

TVerificationMiseAJour::~TVerificationMiseAJour() {
  // A download cut short by the end of the program leaves no installer: the unfinished
  // QSaveFile discards its temporary file.
  if (reponse_) {
    // Disconnected first, so that the finished signal that abort emits does not reach DateRecue or
    // InstallateurRecu on an object being destroyed.
    reponse_->disconnect(this);
    reponse_->abort();
  }
  // The indicator is a child of the window, not of this object, so it is deleted here; the
  // QPointer is null if it is already gone.
  delete indicateur_.data();
}

void TVerificationMiseAJour::FaitLangue(Langue langue) {
  langue_ = langue;
  if (indicateur_) indicateur_->setToolTip(QString::fromStdString(TextesDe(langue_).messages.AnnuleTelechargement));
}

void TVerificationMiseAJour::VerifieDate() {
  // A call while a check runs is ignored.
  if (enCours_) return;
  if (site_.isEmpty()) {
    Finit(Issue::SansSite);
    return;
  }
  enCours_ = true;
  annulee_ = false;
  // One manager, created on first use and owned by this object, serves both requests.
  if (!reseau_) reseau_ = new QNetworkAccessManager(this);
  QNetworkRequest requete(site_.resolved(QUrl(CheminDate)));
  requete.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  QNetworkReply* r = reseau_->get(requete);
  reponse_ = r;
  // A site that accepts the connection and never answers must not keep the check alive.
  QTimer::singleShot(delaiDate, r, [r] { r->abort(); });
  connect(r, &QNetworkReply::downloadProgress, r, [r](qint64 recus, qint64) {
    // After an abort the finished signal arrives with an error, and DateRecue reports Echec.
    if (recus > TailleMaxDate) r->abort();
  });
  connect(r, &QNetworkReply::finished, this, [this, r] { DateRecue(r); });
}

void TVerificationMiseAJour::DateRecue(QNetworkReply* r) {
  // Deleted later because this runs inside the reply's own signal.
  r->deleteLater();
  reponse_ = nullptr;
  if (!Succes(r)) {
    Finit(Issue::Echec);
    return;
  }
  const QByteArray date = r->readAll();
  // The progress check may miss the last chunk, so the size is checked again on the whole body.
  if (date.size() > TailleMaxDate) {
    Finit(Issue::Echec);
    return;
  }
  // Compared byte for byte: a line end or a space makes it another date.
  if (date == dateDeVersion.toUtf8()) {
    Finit(Issue::AJour);
    return;
  }
  const TMessages& m = TextesDe(langue_).messages;
  // No answer leads to Refusee; Yes reuses the same manager for the download.
  if (!Demande(EnLignes({m.MiseAJourOffre, m.MiseAJourQuestion}))) {
    Finit(Issue::Refusee);
    return;
  }
  Telecharge();
}

void TVerificationMiseAJour::Telecharge() {
  // The installer is written beside its final name and renamed only once whole.
  if (!dossierCible.isEmpty()) fichier_ = std::make_unique<QSaveFile>(QDir(dossierCible).filePath(NomInstallateur));
  if (!fichier_ || !fichier_->open(QIODevice::WriteOnly)) {
    fichier_.reset();
    Finit(Issue::Echec);
    return;
  }
  // Reset for each download, since the object may run several checks.
  ecritureRatee_ = false;
  ecrits_ = 0;
  MontreIndicateur();
  QNetworkRequest requete(site_.resolved(QUrl(CheminInstallateur)));
  requete.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
  // Uncompressed, so that Content-Length counts the bytes written.
  requete.setRawHeader("Accept-Encoding", "identity");
  // The timeout counts time without data, not total time, so a slow but steady download goes on.
  requete.setTransferTimeout(delaiSilence);
  QNetworkReply* r = reseau_->get(requete);
  reponse_ = r;
  // Each chunk goes to the file as it arrives, instead of the body being gathered in the reply.
  connect(r, &QNetworkReply::readyRead, this, [this, r] { DonneesRecues(r); });
  connect(r, &QNetworkReply::downloadProgress, this, [this](qint64 recus, qint64 total) {
    // For example, 512000 of 2048000 bytes shows "25 %"; an unknown total (-1) leaves the text as
    // it is.
    if (indicateur_ && total > 0) indicateur_->setText(QStringLiteral("%1 %").arg(recus * 100 / total));
  });
  connect(r, &QNetworkReply::finished, this, [this, r] { InstallateurRecu(r); });
}

void TVerificationMiseAJour::DonneesRecues(QNetworkReply* r) {
  const QByteArray morceau = r->readAll();
  // An error page is no installer.
  const int statut = StatutHttp(r);
  // Once a write has failed, later chunks are dropped too.
  if (!fichier_ || statut < 200 || statut >= 300 || ecritureRatee_ || morceau.isEmpty()) return;
  // A short write aborts the reply; InstallateurRecu then sees ecritureRatee_ and discards the
  // file.
  if (fichier_->write(morceau) != morceau.size()) {
    ecritureRatee_ = true;
    r->abort();
    return;
  }
  ecrits_ += morceau.size();
}

void TVerificationMiseAJour::InstallateurRecu(QNetworkReply* r) {
  r->deleteLater();
  reponse_ = nullptr;
  // Bytes that arrived after the last readyRead are written before the checks.
  DonneesRecues(r);
  bool entier = Succes(r) && !ecritureRatee_ && !annulee_;
  const QVariant longueur = r->header(QNetworkRequest::ContentLengthHeader);
  // A Content-Length of 1000 with 990 bytes written means a cut body; without the header only the
  // other checks apply.
  if (entier && longueur.isValid() && longueur.toLongLong() != ecrits_) entier = false;
  // commit renames the temporary file to the installer's name and may still fail; cancelWriting
  // removes the temporary file.
  if (entier) entier = fichier_->commit();
  else fichier_->cancelWriting();
  fichier_.reset();

  // Later, not now: this may run inside the indicator's own click.
  if (indicateur_) {
    indicateur_->hide();
    indicateur_->deleteLater();
    indicateur_ = nullptr;
  }
  // Checked before entier, because the abort from a click also makes Succes false and must not be
  // reported as Echec.
  if (annulee_) {
    Finit(Issue::Annulee);
    return;
  }
  if (!entier) {
    Finit(Issue::Echec);
    return;
  }
  const TMessages& m = TextesDe(langue_).messages;
  if (Demande(EnLignes({m.TelechargementTermine, m.FermezProgramme, m.LancezInstallation}))) {
    // Finit comes first, so Terminee is emitted before the program is asked to end.
    Finit(Issue::Quitte);
    Quitte();
  } else {
    Finit(Issue::Telechargee);
  }
}

void TVerificationMiseAJour::MontreIndicateur() {
  // An empty zoneSud scales the design place to the window: a 2048 x 1536 window gives (696, 800,
  // 452, 240).
  QRect zone = zoneSud;
  if (zone.isEmpty()) {
    const double h = fenetre_->width() / 1024.0, v = fenetre_->height() / 768.0;
    zone = QRect(qRound(ZoneSudDessin.x() * h), qRound(ZoneSudDessin.y() * v), qRound(ZoneSudDessin.width() * h),
                 qRound(ZoneSudDessin.height() * v));
  }
  // The area's size gives the window's scale, which the design offsets follow.
  const double h = zone.width() / double(ZoneSudDessin.width()), v = zone.height() / double(ZoneSudDessin.height());
  // Half-size 82 x 32 at design scale; at scale 2 the button is 328 x 128, centred on the area.
  const QSize demi(qRound(82 * h), qRound(32 * v));
  indicateur_ = new QPushButton(fenetre_);
  const QPoint centre(zone.x() + zone.width() / 2, zone.y() + zone.height() / 2);
  indicateur_->setGeometry(QRect(centre - QPoint(demi.width(), demi.height()), demi * 2));
  QFont police(QStringLiteral("Times New Roman"));
  police.setStyleHint(QFont::Serif);
  // 15 px scaled by the smaller factor, at least 1 px.
  police.setPixelSize(std::max(1, qRound(15 * std::min(h, v))));
  indicateur_->setFont(police);
  indicateur_->setStyleSheet(QStringLiteral("QPushButton { background-color: rgb(255, 255, 225); color: navy; }"));
  if (!image.isEmpty()) {
    const QPixmap dessin(image);
    if (!dessin.isNull()) {
      indicateur_->setIcon(QIcon(dessin));
      // The picture is shrunk to leave 8 px of the button around it in each direction.
      indicateur_->setIconSize(dessin.size().boundedTo(indicateur_->size() - QSize(8, 8)));
    }
  }
  indicateur_->setToolTip(QString::fromStdString(TextesDe(langue_).messages.AnnuleTelechargement));
  // Clickable, unlike a mere picture: the only way out of a slow download.
  connect(indicateur_, &QPushButton::clicked, this, [this] {
    annulee_ = true;
    if (reponse_) reponse_->abort();
  });
  indicateur_->show();
  indicateur_->raise();
  // Painted at once rather than at the next event-loop pass.
  indicateur_->repaint();
}

void TVerificationMiseAJour::Finit(Issue issue) {
  // Cleared before the signal, so a slot connected to Terminee can start a new check.
  enCours_ = false;
  emit Terminee(issue);
}

} // namespace vortanel
