/*
 * Runs the update check against a small HTTP site on the loopback address, answers its questions
 * from a list, and watches three things: the requests that reach the site, the files that land in
 * a temporary desktop folder, and the outcome that the Terminee signal reports. Each Prepare call
 * builds a fresh check and clears the questions, the quit count and the outcome, so every case in
 * a loop starts clean. Lance also starts the check with VerifieDate. Attend turns the event loop
 * until the outcome arrives or the wait runs out. The last tests cover the free helpers that
 * choose the update site, find the desktop folder and delete old update files.
 */
#include "online/mise_a_jour.hpp"

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <QMetaEnum>

#include <map>
#include <optional>
#include <ostream>
#include <vector>

// gtest calls these overloads to print values in failure messages, so a mismatched QString or
// QByteArray shows up as quoted text rather than raw bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace vortanel {

// Uses Qt's enum metadata to print the enumerator's name, so a failed comparison of outcomes names
// them instead of showing bare numbers.
inline void PrintTo(TVerificationMiseAJour::Issue i, std::ostream* os) {
  *os << QMetaEnum::fromType<TVerificationMiseAJour::Issue>().valueToKey(int(i));
}

namespace {

using Issue = TVerificationMiseAJour::Issue;

// What the test site answers for one path.
struct Ressource {
  // Written on the status line and sent together with the body whatever its value, so a 404 or 500
  // still carries its body.
  int statut = 200;
  QByteArray corps;
  bool muet = false;   // reads the request, never answers
  bool coupe = false;  // announces the whole body, sends half of it and hangs up
  bool bloque = false; // announces the whole body, sends half of it and waits
};

// A minimal HTTP/1.1 site on 127.0.0.1: one request per connection, then close.
class ServeurHttp : public QObject {
public:
  // Listens on a free port on localhost. The loop empties the queue of pending connections,
  // because one newConnection signal can stand for several sockets. Each socket deletes itself
  // once it is disconnected, whether the peer or Lit ends the connection.
  ServeurHttp() {
    EXPECT_TRUE(serveur_.listen(QHostAddress::LocalHost));
    connect(&serveur_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = serveur_.nextPendingConnection()) {
        connect(s, &QTcpSocket::readyRead, this, [this, s] { Lit(s); });
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      }
    });
  }

  // The port is the one chosen at listen time. Pose files each resource under "/vortanel/" plus
  // its path, so a key matches a request line only when the check asks below this base URL.
  QUrl Site() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/vortanel").arg(serveur_.serverPort())); }
  void Pose(const char* chemin, Ressource r) { ressources_["/vortanel/" + QByteArray(chemin)] = std::move(r); }

  // Every request path in order of arrival, including requests that get no answer and requests
  // that get a 404; a test that loops clears it before each case.
  QList<QByteArray> demandes;
  // Set once a cut or blocked body has written its first half, and never reset.
  bool moitieEnvoyee = false;

private:
  // Collects each socket's bytes until the blank line that ends the headers, then takes the path
  // as the second space-separated word of the request line. For example, "GET /vortanel/a
  // HTTP/1.1" gives "/vortanel/a". Any request body is ignored. A path that was never set with
  // Pose gets a 404 whose body is "absent".
  void Lit(QTcpSocket* s) {
    QByteArray& tampon = tampons_[s];
    tampon += s->readAll();
    if (!tampon.contains("\r\n\r\n")) return;
    const QByteArray chemin = tampon.split(' ').value(1);
    tampons_.erase(s); // a later socket may get the same address
    demandes << chemin;
    const auto it = ressources_.find(chemin);
    const Ressource r = it == ressources_.end() ? Ressource{404, "absent"} : it->second;
    if (r.muet) return;
    // Content-Length always states the full body size, so a half body sent for coupe or bloque
    // falls short of what was announced. The reason phrase is always "X".
    s->write("HTTP/1.1 " + QByteArray::number(r.statut) +
             " X\r\nContent-Length: " + QByteArray::number(r.corps.size()) + "\r\nConnection: close\r\n\r\n");
    if (r.coupe || r.bloque) {
      // Sends the first half, rounded down: a body of 256 KiB sends 128 KiB.
      s->write(r.corps.left(r.corps.size() / 2));
      s->flush();
      moitieEnvoyee = true;
      // A blocked body leaves the socket open and sends nothing more, so the client keeps waiting
      // until it gives up or cancels.
      if (r.coupe) s->disconnectFromHost();
      return;
    }
    s->write(r.corps);
    s->disconnectFromHost();
  }

  QTcpServer serveur_;
  std::map<QByteArray, Ressource> ressources_;
  // Holds partial requests, keyed by socket; an entry lives only until its headers are complete.
  std::map<QTcpSocket*, QByteArray> tampons_;
};

// Fills the given number of bytes from a generator seeded with 7, so calls of equal size return
// equal content that tests can compare with the saved file.
QByteArray Installateur(int taille) {
  QByteArray octets(taille, 0);
  QRandomGenerator hasard(7);
  for (char& o : octets) o = char(hasard.bounded(256));
  return octets;
}

// The texts that the check must show, compared word for word; the English ones are compared
// exactly as written here.
const QString OffreFr = "Une version plus récente de Vortanel peut être téléchargée.\n"
                        "Le chargement et l'installation automatiques durent une dizaine de secondes.\n"
                        "Voulez-vous la télécharger ?";
const QString FinFr = "Téléchargement terminé\nFermez ce programme\n"
                      "Et lancez SetupVortanel.exe qui se trouve sur votre bureau.";
const QString OffreEn = "An updated version of Vortanel can be downloaded.\n"
                        "Automatic loading and installation takes about ten seconds.\n"
                        "Do you want to upLoad it ?";
const QString FinEn =
    "UpLoading terminated\nClose this program.\nAnd lauch SetupVortanel.exe which is on your desktop.";

// The main window stand-in, the test site, a desktop folder and the check with its
// questions answered from a list.
class MiseAJour : public ::testing::Test {
protected:
  // The check, set up but not started.
  TVerificationMiseAJour& Prepare(std::vector<bool> reponsesDonnees, Langue langue = Langue::Francais,
                                  std::optional<QUrl> site = {}) {
    // Clears what the last case left behind, because loops reuse the same fixture for each case.
    issue.reset();
    questions.clear();
    quitte = 0;
    reponses = std::move(reponsesDonnees);
    // A site that is given replaces the test site's URL, and an empty QUrl counts as given.
    verification = std::make_unique<TVerificationMiseAJour>(&fenetre, site ? *site : serveur.Site(), langue);
    // Sends downloads to the temporary folder instead of the real desktop.
    verification->dossierCible = bureau.path();
    verification->Demande = [this](const QString& texte) {
      questions << texte;
      // The nth question gets the nth answer in the list, and any question beyond the list gets
      // no. With {true}, for example, the offer gets yes and a closing question would get no.
      const bool oui = questions.size() <= int(reponses.size()) && reponses[size_t(questions.size() - 1)];
      return oui;
    };
    verification->Quitte = [this] { ++quitte; };
    QObject::connect(verification.get(), &TVerificationMiseAJour::Terminee, [this](Issue i) { issue = i; });
    return *verification;
  }

  TVerificationMiseAJour& Lance(std::vector<bool> reponsesDonnees, Langue langue = Langue::Francais,
                                std::optional<QUrl> site = {}) {
    Prepare(std::move(reponsesDonnees), langue, site).VerifieDate();
    return *verification;
  }

  // Returns the outcome, or nullopt if none arrives within ms. The event loop keeps turning while
  // it waits, so network replies and timers are handled.
  std::optional<Issue> Attend(int ms = 5000) {
    return QTest::qWaitFor([this] { return issue.has_value(); }, ms) ? issue : std::nullopt;
  }

  // Hidden files are counted too, so a hidden leftover file would make a test fail.
  QStringList Bureau() const { return QDir(bureau.path()).entryList(QDir::Files | QDir::Hidden); }

  void SetUp() override {
    // The window is sized and shown so that the indicator placed on it can be visible and have a
    // real position.
    fenetre.resize(1024, 768);
    fenetre.show();
  }

  QWidget fenetre;
  ServeurHttp serveur;
  QTemporaryDir bureau;
  std::unique_ptr<TVerificationMiseAJour> verification;
  std::vector<bool> reponses;
  QStringList questions;
  int quitte = 0;
  std::optional<Issue> issue;
};

// Only a body equal to the first case's date counts as up to date. A later date, a trailing line
// end or a leading space all lead to the offer, and the single no answer turns the offer down. A
// 404, a 500 or a body of 200 KiB ends in Echec, and no question is asked.
TEST_F(MiseAJour, DateFileDecidesWhetherTheOfferIsShown) {
  struct Cas {
    const char* nom;
    Ressource date;
    Issue issue;
  };
  const Cas cas[] = {
      {"same date", {200, "14-02-2024"}, Issue::AJour},
      {"later date", {200, "15-03-2024"}, Issue::Refusee},
      {"same date and a line end", {200, "14-02-2024\r\n"}, Issue::Refusee},
      {"same date after a space", {200, " 14-02-2024"}, Issue::Refusee},
      {"no date file", {404, "14-02-2024"}, Issue::Echec},
      {"a server error", {500, "14-02-2024"}, Issue::Echec},
      {"far too long for a date", {200, QByteArray(200 * 1024, 'x')}, Issue::Echec},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    serveur.demandes.clear();
    serveur.Pose(CheminDate, c.date);
    Lance({false});
    EXPECT_EQ(Attend(), c.issue);
    EXPECT_EQ(questions, c.issue == Issue::Refusee ? QStringList{OffreFr} : QStringList{});
    // No means no download.
    EXPECT_EQ(serveur.demandes, QList<QByteArray>{"/vortanel/Fichiers_TXT/VortanelDate.txt"});
    EXPECT_TRUE(Bureau().isEmpty());
    // Nothing was downloaded, so no indicator was ever made.
    EXPECT_EQ(verification->Indicateur(), nullptr);
  }
}

// The first case answers yes and then no, giving Telechargee with no quit. The second answers yes
// twice, giving Quitte and exactly one call to Quitte.
TEST_F(MiseAJour, YesSavesTheWholeInstallerThenAsksToClose) {
  const QByteArray octets = Installateur(3 * 1024 * 1024 + 17);
  serveur.Pose(CheminDate, {200, "15-03-2024"});
  serveur.Pose(CheminInstallateur, {200, octets});
  struct Cas {
    Langue langue;
    bool fermer;
    QStringList questions;
    Issue issue;
  };
  const Cas cas[] = {
      {Langue::Francais, false, {OffreFr, FinFr}, Issue::Telechargee},
      {Langue::Anglais, true, {OffreEn, FinEn}, Issue::Quitte},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.fermer);
    Lance({true, c.fermer}, c.langue);
    EXPECT_EQ(Attend(10000), c.issue);
    EXPECT_EQ(questions, c.questions);
    EXPECT_EQ(quitte, c.fermer ? 1 : 0);
    EXPECT_EQ(Bureau(), QStringList{"SetupVortanel.exe"}); // no temporary file left
    QFile f(QDir(bureau.path()).filePath("SetupVortanel.exe"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll() == octets);
    // Lets queued events run, so the indicator can be gone before it is checked.
    QTest::qWait(0);
    EXPECT_EQ(verification->Indicateur(), nullptr);
  }
}

// A 404 sends an HTML page instead of the installer. The cut case sends 128 KiB of 256 KiB and
// then closes; neither case may leave a file.
TEST_F(MiseAJour, AnInstallerNotReceivedWholeLeavesNoFile) {
  struct Cas {
    const char* nom;
    Ressource installateur;
  };
  const Cas cas[] = {
      {"missing on the site", {404, "<html>not found</html>"}},
      {"connection cut halfway", {200, Installateur(256 * 1024), false, true}},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    serveur.Pose(CheminDate, {200, "15-03-2024"});
    serveur.Pose(CheminInstallateur, c.installateur);
    // Both answers are yes, so if a closing question were shown by mistake it would be answered
    // and counted in quitte.
    Lance({true, true});
    EXPECT_EQ(Attend(), Issue::Echec);
    EXPECT_EQ(questions, QStringList{OffreFr}); // no message after the offer
    EXPECT_TRUE(Bureau().isEmpty());
    EXPECT_EQ(quitte, 0);
  }
}

// An installer already on the desktop is kept byte for byte when the new download is cut off
// halfway.
TEST_F(MiseAJour, AFailedDownloadKeepsAnOlderInstaller) {
  QFile ancien(QDir(bureau.path()).filePath("SetupVortanel.exe"));
  ASSERT_TRUE(ancien.open(QIODevice::WriteOnly));
  ancien.write("older installer");
  ancien.close();
  serveur.Pose(CheminDate, {200, "15-03-2024"});
  serveur.Pose(CheminInstallateur, {200, Installateur(100000), false, true});
  Lance({true});
  EXPECT_EQ(Attend(), Issue::Echec);
  ASSERT_TRUE(ancien.open(QIODevice::ReadOnly));
  EXPECT_EQ(ancien.readAll(), "older installer");
  EXPECT_EQ(Bureau(), QStringList{"SetupVortanel.exe"});
}

TEST_F(MiseAJour, TheIndicatorSitsOnSouthsHandAndCancelsTheDownload) {
  serveur.Pose(CheminDate, {200, "15-03-2024"});
  serveur.Pose(CheminInstallateur, {200, Installateur(512 * 1024), false, false, true});
  // Set through Prepare's reference because Lance would start the check at once. South's area is
  // 226 by 120 at (348, 400), so its centre is (348 + 113, 400 + 60) = (461, 460).
  Prepare({true, true}, Langue::Anglais).zoneSud = QRect(348, 400, 226, 120);
  verification->VerifieDate();

  // Waits until half the body has been sent, so the download is under way. The extra 100 ms lets
  // the client take in what was sent before the indicator is looked at.
  ASSERT_TRUE(QTest::qWaitFor([this] { return serveur.moitieEnvoyee; }, 5000));
  QTest::qWait(100);
  QPushButton* indicateur = verification->Indicateur();
  ASSERT_NE(indicateur, nullptr);
  EXPECT_TRUE(indicateur->isVisible());
  EXPECT_TRUE(indicateur->isEnabled());
  EXPECT_EQ(indicateur->parentWidget(), &fenetre);
  // 82 pixels left of and 32 above the centre of South's area (461, 460).
  EXPECT_EQ(indicateur->geometry().topLeft(), QPoint(461 - 82, 460 - 32));
  EXPECT_EQ(indicateur->toolTip(), "Downloading the new version: click to cancel.");
  EXPECT_EQ(indicateur->font().family(), "Times New Roman");
  EXPECT_FALSE(issue.has_value());

  // Clicking cancels the download: the outcome is Annulee, no file is left, and no push button
  // remains on the window.
  QTest::mouseClick(indicateur, Qt::LeftButton);
  EXPECT_EQ(Attend(), Issue::Annulee);
  EXPECT_EQ(questions, QStringList{OffreEn}); // no "UpLoading terminated"
  EXPECT_TRUE(Bureau().isEmpty());
  QTest::qWait(0);
  EXPECT_EQ(verification->Indicateur(), nullptr);
  EXPECT_TRUE(fenetre.findChildren<QPushButton*>().isEmpty());
}

TEST_F(MiseAJour, NoServerIsSilent) {
  QTcpServer ferme;
  ASSERT_TRUE(ferme.listen(QHostAddress::LocalHost));
  // Listening and then closing leaves the port free, so no server answers there. The check fails
  // and asks nothing.
  const QUrl site(QStringLiteral("http://127.0.0.1:%1/").arg(ferme.serverPort()));
  ferme.close();
  Lance({true, true}, Langue::Francais, site);
  EXPECT_EQ(Attend(), Issue::Echec);
  EXPECT_TRUE(questions.isEmpty());
  EXPECT_TRUE(Bureau().isEmpty());
}

TEST_F(MiseAJour, AServerThatNeverAnswersTimesOutWhileTheWindowRuns) {
  // The date file is read but never answered, and delaiDate bounds the wait at 200 ms.
  serveur.Pose(CheminDate, {200, "15-03-2024", true});
  int battements = 0;
  QTimer horloge;
  // Counts ticks every 20 ms to show that the event loop keeps running while the check waits.
  QObject::connect(&horloge, &QTimer::timeout, [&] { ++battements; });
  horloge.start(20);

  QElapsedTimer chrono;
  chrono.start();
  Prepare({true, true}).delaiDate = 200;
  verification->VerifieDate();
  // VerifieDate returns at once with the check still running and before the clock has ticked.
  EXPECT_TRUE(verification->EnCours()); // returned before any answer
  EXPECT_EQ(battements, 0);

  EXPECT_EQ(Attend(), Issue::Echec);
  // 175 rather than 200 leaves 25 ms of slack for timer precision.
  EXPECT_GE(chrono.elapsed(), 175); // not before the delay
  EXPECT_GT(battements, 0);         // the event loop kept turning while it waited
  EXPECT_TRUE(questions.isEmpty());
  // A single request: the timeout is not followed by a retry.
  EXPECT_EQ(serveur.demandes.size(), 1);
}

TEST_F(MiseAJour, WithoutASiteNothingIsAsked) {
  // With an empty site, the outcome is already set when VerifieDate returns, so no Attend is
  // needed, and no network manager is made.
  Lance({true}, Langue::Francais, QUrl());
  EXPECT_EQ(issue, Issue::SansSite);
  EXPECT_TRUE(verification->findChildren<QNetworkAccessManager*>().isEmpty());
  EXPECT_TRUE(serveur.demandes.isEmpty());
}

// Sets or clears an environment variable for the length of a scope.
class Variable {
public:
  // Records whether the variable existed and its value. A null valeur unsets the variable, and the
  // destructor restores the earlier state. nom_ keeps the pointer, so the name must outlive the
  // object, as string literals do.
  Variable(const char* nom, const char* valeur)
      : nom_(nom), avant_(qgetenv(nom)), existait_(qEnvironmentVariableIsSet(nom)) {
    if (valeur) qputenv(nom, valeur);
    else qunsetenv(nom);
  }
  ~Variable() {
    if (existait_) qputenv(nom_, avant_);
    else qunsetenv(nom_);
  }

private:
  const char* nom_;
  QByteArray avant_;
  bool existait_;
};

// The option wins over the variable, and a valid site gains a trailing slash. An option that is
// given but not plain http (ftp, a missing value, an empty "=") gives an empty site even when the
// variable is valid. An https or malformed variable also gives an empty site.
TEST(SiteDeMiseAJour, OptionThenVariableElseNothing) {
  struct Cas {
    std::vector<const char*> arguments;
    const char* variable;
    const char* site;
  };
  const Cas cas[] = {
      {{}, nullptr, ""},
      {{}, "http://site.example/maj", "http://site.example/maj/"},
      {{"--update-site", "http://a.example/"}, nullptr, "http://a.example/"},
      {{"--update-site=http://a.example:8080/v"}, nullptr, "http://a.example:8080/v/"},
      {{"-x", "--update-site", "http://a.example/"}, "http://b.example/", "http://a.example/"},
      {{"--update-site", "ftp://a.example/"}, "http://b.example/", ""}, // given, but not plain HTTP
      {{}, "https://b.example/", ""},
      {{}, "not a site", ""},
      {{"--update-site"}, "http://b.example/", ""},
      {{"--update-site="}, "http://b.example/", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.site);
    const Variable v("VORTANEL_UPDATE_SITE", c.variable);
    // Builds argv as main receives it, with the program name first.
    std::vector<const char*> argv{"vortanel"};
    argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
    EXPECT_EQ(SiteDeMiseAJour(int(argv.size()), argv.data()).toString(), c.site);
  }
}

// An empty but set HOMEDRIVE still counts, giving HOMEDRIVE + HOMEPATH + "/Desktop". With
// HOMEDRIVE unset, Qt's desktop location is used. The inner block restores both variables before
// the second case.
TEST(DossierDuBureau, HomeDriveAndPathFirst) {
  {
    const Variable d("HOMEDRIVE", "");
    const Variable p("HOMEPATH", "/home/joueur");
    EXPECT_EQ(DossierDuBureau(), "/home/joueur/Desktop");
  }
  const Variable d("HOMEDRIVE", nullptr);
  const Variable p("HOMEPATH", "/home/joueur");
  EXPECT_EQ(DossierDuBureau(), QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

TEST(SupprimeAnciennesMisesAJour, RemovesOnlyTheTwoOldFiles) {
  QTemporaryDir base;
  // Called first on a folder that has no Version folder, to show that it just returns.
  SupprimeAnciennesMisesAJour(base.path().toStdString()); // no Version folder: nothing to do
  QDir(base.path()).mkdir("Version");
  for (const char* nom : {"Version/SetupVortanel.exe", "Version/Vortanel.exe", "Version/autre.txt", "Vortanel.exe"}) {
    QFile f(QDir(base.path()).filePath(nom));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  SupprimeAnciennesMisesAJour(base.path().toStdString());
  // Only SetupVortanel.exe and Vortanel.exe inside Version are deleted; other files, and a
  // Vortanel.exe outside Version, stay.
  EXPECT_EQ(QDir(base.path() + "/Version").entryList(QDir::Files), QStringList{"autre.txt"});
  EXPECT_TRUE(QFile::exists(base.path() + "/Vortanel.exe"));
}

} // namespace
} // namespace vortanel
