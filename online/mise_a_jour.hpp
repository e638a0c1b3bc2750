#pragma once
// The release check at start: the published release date, the offer, the download of
// the installer to the desktop and the invitation to run it. Network failures are silent.
#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QString>
#include <QUrl>

#include <filesystem>
#include <functional>
#include <memory>

#include "texts/textes.hpp"

class QNetworkAccessManager;
class QNetworkReply;
class QSaveFile;
class QWidget;

namespace vortanel {

// The program's own release date, as the site publishes it.
inline constexpr char DateDeVersion[] = "14-02-2024";
inline constexpr char CheminDate[] = "Fichiers_TXT/VortanelDate.txt";
inline constexpr char CheminInstallateur[] = "Fichiers_EXE/SetupVortanel.exe";
inline constexpr char NomInstallateur[] = "SetupVortanel.exe";

// The site from "--update-site URL" or "--update-site=URL", else from the variable
// VORTANEL_UPDATE_SITE. Empty (no request at all) when neither gives an http:// address.
QUrl SiteDeMiseAJour(int argc, const char* const* argv);

// HOMEDRIVE + HOMEPATH + "/Desktop" when both are set, else the platform's desktop.
QString DossierDuBureau();

// Removes the files a former update left: Version/SetupVortanel.exe and
// Version/Vortanel.exe under the working folder. Failures are ignored.
void SupprimeAnciennesMisesAJour(const std::filesystem::path& base);

// The whole check, run once after the main window is shown. Everything is asynchronous:
// VerifieDate returns at once and the window keeps painting; Terminee tells how it ended.
// Yes/No questions go through Demande, so that tests can answer them.
class TVerificationMiseAJour : public QObject {
  Q_OBJECT

public:
  enum class Issue {
    SansSite,    // no site configured: nothing was asked of the network
    Echec,       // a request failed or timed out, or the file could not be written
    AJour,       // the published date is the program's
    Refusee,     // the offer was declined
    Annulee,     // the download was cancelled from its indicator
    Telechargee, // the installer is on the desktop; the user went back to the program
    Quitte,      // the installer is on the desktop and the program is asked to end
  };
  Q_ENUM(Issue)

  // The indicator and the questions belong to `fenetre`, which also owns this object.
  // A site that is not an http:// address counts as none.
  TVerificationMiseAJour(QWidget* fenetre, QUrl site, Langue langue);
  ~TVerificationMiseAJour() override;

  void VerifieDate();
  void FaitLangue(Langue langue);

  // The download indicator while the installer is fetched, else nullptr. A click cancels.
  QPushButton* Indicateur() const { return indicateur_.data(); }
  bool EnCours() const { return enCours_; }

  // Settings, read by VerifieDate.
  QString dateDeVersion = DateDeVersion;
  QString dossierCible;     // where the installer goes; DossierDuBureau() by default
  QString image;            // the indicator's picture ("email.bmp" of the picture folder)
  QRect zoneSud;            // South's hand area in the window; empty: its design place
  int delaiDate = 5000;     // ms allowed for the whole date file
  int delaiSilence = 30000; // ms without data that stop the download

  // The Yes/No box: true for Yes. Line breaks in the text are '\n'.
  std::function<bool(const QString& texte)> Demande;
  // Ends the program (Yes to the last question).
  std::function<void()> Quitte;

signals:
  void Terminee(vortanel::TVerificationMiseAJour::Issue issue);

private:
  void DateRecue(QNetworkReply* r);
  void Telecharge();
  void DonneesRecues(QNetworkReply* r);
  void InstallateurRecu(QNetworkReply* r);
  void MontreIndicateur();
  void Finit(Issue issue);

  QWidget* fenetre_;
  QUrl site_;
  Langue langue_;
  bool enCours_ = false;
  bool annulee_ = false;
  bool ecritureRatee_ = false;
  qint64 ecrits_ = 0;
  QNetworkAccessManager* reseau_ = nullptr;
  QPointer<QNetworkReply> reponse_;
  std::unique_ptr<QSaveFile> fichier_;
  QPointer<QPushButton> indicateur_;
};

} // namespace vortanel
