/*
 * Starts the program as from its command line. LitArguments turns the arguments into a TArguments
 * whose erreur is empty when they are accepted, a TProgramme is built for a 1024 × 768 screen and
 * a temporary working folder, and Demarre opens it and returns the main window. Without a layout
 * only the main window shows. With one, the analysis starts at once and the results window or a
 * message appears, unless --main-window only lays the layout out. Left-over update files, the
 * update check, argument errors and layout files with options beside them are covered as well.
 */
#include "ui/demarrage.hpp"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QSignalSpy>

#include "online/mise_a_jour.hpp"
#include "report/view/fenetre_rapport.hpp"
#include "results/view/fenetre_arbre.hpp"
#include "tests/ui/fiche.hpp"

namespace vortanel {
namespace {

// French and English text tables shared by all tests, for the captions they expect.
const TTextes& Fr = TextesDe(Langue::Francais);
const TTextes& En = TextesDe(Langue::Anglais);

// The program started as `vortanel <arguments>` in an empty working folder.
class Demarrage : public ::testing::Test {
protected:
  // Each call builds a new TProgramme in place of the previous one, so a test may start the
  // program several times. The parse must succeed, since argument errors are tested separately.
  TForm1& Lance(QStringList arguments) {
    arguments.prepend("vortanel");
    const TArguments a = LitArguments(arguments);
    EXPECT_EQ(a.erreur, QString());
    programme = std::make_unique<TProgramme>(CalculeEcran(1024, 768), dossier.path());
    return Demarre(*programme, a);
  }
  QString Chemin(const char* nom) const { return QDir(dossier.path()).filePath(nom); }

  // Declared before programme, so the program is destroyed before the temporary folder is removed.
  QTemporaryDir dossier;
  std::unique_ptr<TProgramme> programme;
};

TEST_F(Demarrage, WithoutALayoutOnlyTheMainWindowShows) {
  // Files a former update left are removed; others in the folder stay.
  ASSERT_TRUE(QDir(dossier.path()).mkpath("Version"));
  // Empty files are enough. The start is expected to remove two of them and keep the third.
  for (const char* nom : {"Version/SetupVortanel.exe", "Version/Vortanel.exe", "Version/notes.txt"}) {
    QFile f(Chemin(nom));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  TForm1& f = Lance({});
  EXPECT_FALSE(QFile::exists(Chemin("Version/SetupVortanel.exe")));
  EXPECT_FALSE(QFile::exists(Chemin("Version/Vortanel.exe")));
  EXPECT_TRUE(QFile::exists(Chemin("Version/notes.txt")));

  EXPECT_TRUE(f.isVisible());
  // Without --lang the program is in French.
  EXPECT_EQ(programme->langue(), Langue::Francais);
  EXPECT_EQ(f.SpeedButton1->text(), QS(Fr.legendes.SpeedButton1));
  // Every other window exists, hidden until needed.
  ASSERT_NE(programme->Arbre(), nullptr);
  ASSERT_NE(programme->Rapport(), nullptr);
  const QWidget* autres[] = {
      &programme->Resultats(), programme->Arbre(), programme->Rapport(), f.Form3, f.Form6, f.Form7, f.Form8};
  for (const QWidget* w : autres) EXPECT_FALSE(w->isVisible()) << w->metaObject()->className();
  // An empty board shows the whole suit, ace down to two, on the central pad.
  EXPECT_EQ(Vu(f, TapisCentral).substr(0, 13), "AKQJT98765432");
}

// Settings given without a layout still hold: the program opens on an empty board in
// that language, with that seed and those options.
TEST_F(Demarrage, SettingsWithoutALayoutHold) {
  TForm1& f = Lance({"--lang", "en", "--seed", "7", "--strategies", "all", "--display", "normal"});
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(programme->Resultats().isVisible());
  EXPECT_EQ(programme->langue(), Langue::Anglais);
  EXPECT_EQ(f.SpeedButton1->text(), QS(En.legendes.SpeedButton1));
  EXPECT_EQ(programme->Graine(), 7u);
  // --strategies all clears StrategiesUtiles, and --display normal clears AffichageCanonique.
  EXPECT_FALSE(programme->analyse().StrategiesUtiles);
  EXPECT_FALSE(programme->analyse().AffichageCanonique);
  EXPECT_EQ(Vu(f, TapisCentral).substr(0, 13), "AKQJT98765432");
}

TEST_F(Demarrage, WithoutAnUpdateSiteTheCheckAsksNothingOfTheNetwork) {
  struct Cas {
    const char* site;
    bool reseau;
  };
  // An empty site and a non-HTTP site start no request and create no network manager; an HTTP
  // address does both.
  const Cas cas[] = {{"", false}, {"ftp://127.0.0.1/", false}, {"http://127.0.0.1:9/", true}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.site);
    TForm1& f = Lance({});
    f.VerifieMiseAJour(QUrl(c.site));
    ASSERT_NE(f.MiseAJour(), nullptr);
    EXPECT_EQ(f.MiseAJour()->EnCours(), c.reseau);
    EXPECT_EQ(f.findChildren<QNetworkAccessManager*>().isEmpty(), !c.reseau);
    // Destroys this start before the next case builds its own.
    programme.reset();
  }
}

TEST_F(Demarrage, ALayoutIsAnalysedAtOnceAndReturnLaysItOutOnTheMainWindow) {
  TForm1& f = Lance({"--north", "K3", "--south", "AQ2", "--lang", "en"});
  // The analysis starts at once and the results window appears later on its own, so the test polls
  // for it.
  EXPECT_FALSE(f.isVisible());
  QTRY_VERIFY(programme->Resultats().isVisible());
  EXPECT_EQ(programme->langue(), Langue::Anglais);
  EXPECT_FALSE(f.isVisible());
  programme->Resultats().BoutonRetour().click();
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(programme->Resultats().isVisible());
  // Pads follow the layout rather than the side named. North's K3 is on pad 1 here, while North's
  // AQ10 is on pad 3 in a later test. The ten is shown as T.
  EXPECT_EQ(Vu(f, 3), "AQ2");
  EXPECT_EQ(Vu(f, 1), "K3");
  EXPECT_EQ(f.SpeedButton1->text(), QS(En.legendes.SpeedButton1));
}

TEST_F(Demarrage, ALongAnalysisAtStartShowsTheMainWindowWithItsIndicator) {
  // The main window is hidden at first, and within five seconds it shows with the progress
  // indicator.
  TForm1& f = Lance({"--south", "KJ974", "--west-unknown", "2", "--west-other", "2", "--entries-south", "4"});
  EXPECT_FALSE(f.isVisible());
  QTRY_VERIFY_WITH_TIMEOUT(f.Progres->isVisible(), 5000);
  EXPECT_TRUE(f.isVisible());
  f.BoutonAnnuler->click();
  // After cancelling, the analysis must stop and the results window must never open, leaving the
  // layout on the pads.
  QTRY_VERIFY_WITH_TIMEOUT(!f.AnalyseEnCours(), 5000);
  EXPECT_FALSE(programme->Resultats().isVisible());
  EXPECT_EQ(Vu(f, 1), "KJ974");
  EXPECT_EQ(Vu(f, 2), "??oo");
}

TEST_F(Demarrage, ALayoutThatNeedsNoSearchShowsItsMessageOnTheMainWindow) {
  TForm1& f = Lance({"--north", "A", "--south", "K"});
  QTRY_VERIFY(f.isVisible());
  ASSERT_NE(f.DernierMessage(), nullptr);
  // In French by default: the VousFerezToujours text, the trick count and the Levee text joined.
  EXPECT_EQ(f.DernierMessage()->text(), " Vous ferez toujours 1 levée");
  EXPECT_FALSE(programme->Resultats().isVisible());
}

TEST_F(Demarrage, MainWindowOptionLaysTheLayoutAndItsSettingsOut) {
  // --main-window lays the layout out without analysing, so the settings can be read back from the
  // option buttons.
  TForm1& f = Lance({"--north", "AQ10", "--south", "432", "--west", "K", "--west-parity", "even", "--entries-south",
                     "1", "--display", "normal", "--main-window"});
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.AnalyseEnCours());
  EXPECT_EQ(Vu(f, 3), "AQT");
  EXPECT_EQ(Vu(f, 1), "432");
  EXPECT_EQ(Vu(f, 2), "K");
  // Even parity shows the PariteButton2 caption, in red.
  EXPECT_EQ(f.BitBtn1->text(), QS(Fr.legendes.PariteButton2));
  EXPECT_EQ(f.BitBtn1->palette().color(QPalette::ButtonText), Rouge);
  EXPECT_EQ(f.BitBtn2->text(), " Remontées S1 N libre");
  EXPECT_EQ(f.BitBtn3->text(), QS(Fr.legendes.BitBtn3)); // not set: the free caption, navy
  EXPECT_EQ(f.BitBtn3->palette().color(QPalette::ButtonText), Marine);
  EXPECT_TRUE(f.RadioGroup1Items[1]->isChecked());
  // The user goes on from there.
  f.SpeedButton1Click();
  QTRY_VERIFY(programme->Resultats().isVisible());
  EXPECT_EQ(programme->analyse().limite.Parite[Ouest], TParite::Paire);
}

TEST_F(Demarrage, CommandLineErrors) {
  struct Cas {
    QStringList arguments;
    const char* erreur; // part of the message; empty: accepted
  };
  const Cas cas[] = {
      {{"--bogus"}, "unknown option --bogus"},
      {{"--north"}, "--north needs a value"},
      {{"--west-unknown", "x"}, "--west-unknown needs a whole number"},
      {{"--main-window"}, ""},
      {{"--north=AQ2", "--south", "K3", "--update-site", "http://example.invalid/"}, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    const TArguments a = LitArguments(QStringList{"vortanel"} + c.arguments);
    // Every text contains the empty string, so the second check is what makes accepted cases have
    // an empty error.
    EXPECT_TRUE(a.erreur.contains(c.erreur)) << a.erreur.toStdString();
    EXPECT_EQ(a.erreur.isEmpty(), std::string(c.erreur).empty());
  }
  // A layout the pads refuse stops the start.
  const TArguments a = LitArguments({"vortanel", "--north", "AK", "--south", "A"});
  ASSERT_EQ(a.erreur, QString());
  programme = std::make_unique<TProgramme>(CalculeEcran(1024, 768), dossier.path());
  // The same ace in both hands passes parsing, and Demarre throws ErreurDemande.
  EXPECT_THROW(Demarre(*programme, a), ErreurDemande);
}

TEST_F(Demarrage, ALayoutFileIsLaidOutAndTheOptionsBesideItWin) {
  TDemande d;
  d.north = "AQ10";
  d.south = "432";
  d.west = "K";
  d.westParity = "even";
  QFile f(Chemin("donne.json"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QByteArray::fromStdString(TexteDisposition(d)));
  f.close();
  // The file may be given bare or after --layout, with the same result.
  for (const QStringList& arguments : {QStringList{Chemin("donne.json"), "--main-window"},
                                       QStringList{"--layout", Chemin("donne.json"), "--main-window"}}) {
    SCOPED_TRACE(arguments.join(' ').toStdString());
    TForm1& fiche = Lance(arguments);
    EXPECT_EQ(Vu(fiche, 3), "AQT");
    EXPECT_EQ(Vu(fiche, 1), "432");
    EXPECT_EQ(Vu(fiche, 2), "K");
    EXPECT_EQ(fiche.BitBtn1->text(), QS(Fr.legendes.PariteButton2));
  }
  // --south beside the file replaces the file's South, while the file's West stays.
  TForm1& autre = Lance({"--layout", Chemin("donne.json"), "--south", "5432", "--main-window"});
  EXPECT_EQ(Vu(autre, 1), "5432");
  EXPECT_EQ(Vu(autre, 2), "K");

  QFile abime(Chemin("abime.json"));
  ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
  // The text is cut off, so the file exists but cannot be read as a layout.
  abime.write("{\"north\": ");
  abime.close();
  for (const char* nom : {"abime.json", "absent.json"}) {
    SCOPED_TRACE(nom);
    const TArguments a = LitArguments({"vortanel", Chemin(nom)});
    // LitArguments reports both a broken file and a missing one, with a message starting with the
    // path and ": ".
    EXPECT_TRUE(a.erreur.startsWith(Chemin(nom) + ": ")) << a.erreur.toStdString();
  }
}

} // namespace
} // namespace vortanel
