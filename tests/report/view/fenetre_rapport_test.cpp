/*
 * Tests the report window TForm9. Each test gets a window over its own temporary working folder,
 * and its information and error boxes are replaced by lambdas that record the texts in string
 * lists. A test analyses a layout with AnalyseDonne, opens the window on the result with Ouvre,
 * and drives it by mouse and key clicks. It then checks the memo and Lignes() against EcritRapport
 * or EcritMemo, and reads saved files back byte for byte from the folder's "Donnes" subfolder.
 * Button1 closes and clears the window, so a loop can reuse it for its next case.
 */
#include "report/view/fenetre_rapport.hpp"

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <unistd.h>

#include "core/saisie.hpp"
#include "engine/analyseur.hpp"
#include "report/memo.hpp"
#include "tests/donne.hpp"

namespace vortanel {
namespace {

namespace fs = std::filesystem;

// A layout analysed as the command-line tool does it, in `lang`.
std::unique_ptr<Analyse> AnalyseeEn(const char* north, const char* south, const char* lang,
                                    const char* strategies = "useful") {
  // The check is EXPECT_EQ, not ASSERT_EQ, because gtest's ASSERT macros only compile in functions
  // returning void; a failed analysis is reported and the object is still returned.
  auto a = std::make_unique<Analyse>();
  TDemande d = Demande(north, south, lang);
  d.strategies = strategies;
  EXPECT_EQ(AnalyseDonne(d, *a), IssueAnalyse::Analysee);
  return a;
}

std::string Contenu(const fs::path& fichier) {
  // Binary mode keeps "\r\n" as written. A file that cannot be opened reads as an empty string,
  // because the iterator starts at end of stream.
  std::ifstream f(fichier, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

class DossierTemporaire {
public:
  DossierTemporaire() {
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs the string's writable buffer
    // rather than a temporary.
    std::string modele = (fs::temp_directory_path() / "rapportXXXXXX").string();
    chemin = mkdtemp(modele.data());
  }
  ~DossierTemporaire() {
    std::error_code ec;
    // Owner rights come back first because one failure case makes the folder read-only, and
    // remove_all could not delete its entries otherwise. The error_code overloads keep the
    // destructor from throwing.
    fs::permissions(chemin, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(chemin, ec);
  }
  fs::path chemin;
};

// The report window over a working folder of its own, its boxes recorded.
class FenetreRapport : public ::testing::Test {
protected:
  void SetUp() override {
    // The window gets base.chemin as its working folder, so every save in a test lands under that
    // temporary folder.
    fenetre = std::make_unique<TForm9>(base.chemin);
    // The lambdas capture this; fenetre is declared after base and the lists and is destroyed
    // before them.
    fenetre->Information = [this](const QString& t) { informations << t; };
    fenetre->Erreur = [this](const QString& t) { erreurs << t; };
  }

  QString Memo() const { return fenetre->Memo1->toPlainText(); }

  // The lines are joined with '\n' and no final newline, so the result compares equal to the
  // memo's toPlainText().
  static QString EnTexte(const std::vector<std::string>& lignes) {
    QStringList l;
    for (const std::string& s : lignes) l << QString::fromStdString(s);
    return l.join('\n');
  }

  DossierTemporaire base;
  std::unique_ptr<TForm9> fenetre;
  QStringList informations, erreurs;
};

TEST_F(FenetreRapport, SavesTheCommandLineReportByteForByte) {
  struct Cas {
    const char* lang;
    const char* fichier;
    const char* confirmation;
  };
  // The confirmation names the file written, where it really is.
  const Cas cas[] = {
      {"en", "AKJ32-Q54.txt", "File saved as %1"},
      {"fr", "ARV32-D54.txt", "%1 sauvegardé"},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.lang);
    informations.clear();
    const auto a = AnalyseeEn("AKJ32", "Q54", c.lang);
    const std::vector<std::string> rapport = EcritRapport(*a);
    ASSERT_GT(rapport.size(), 20u);

    fenetre->Ouvre(*a);
    EXPECT_TRUE(fenetre->isVisible());
    EXPECT_TRUE(fenetre->BitBtn1->isEnabled());
    // Opening alone writes nothing; only a save creates "Donnes".
    EXPECT_FALSE(fs::exists(base.chemin / "Donnes"));

    // Saved at once, before the strategies in words have all been shown: the file and
    // the memo hold the whole report all the same.
    QTest::mouseClick(fenetre->BitBtn1, Qt::LeftButton);
    // The click runs before the incremental writing has finished, yet Complet() is already true,
    // so saving finishes the report first.
    EXPECT_TRUE(fenetre->Complet());
    EXPECT_EQ(Memo(), EnTexte(rapport));
    const auto chemin = [&](const std::string& nom) {
      return QString::fromStdString((base.chemin / "Donnes" / nom).string());
    };
    EXPECT_EQ(informations, QStringList{QString::fromUtf8(c.confirmation).arg(chemin(c.fichier))});
    EXPECT_TRUE(erreurs.isEmpty());
    std::string attendu;
    // Every line ends in "\r\n", the last one included.
    for (const std::string& l : rapport) attendu += l + "\r\n";
    const std::string enregistre = Contenu(base.chemin / "Donnes" / c.fichier);
    EXPECT_EQ(enregistre, attendu);

    // The command-line tool saves through SauveMemo: the same bytes.
    DossierTemporaire autre;
    // SauveMemo returns an empty string on success.
    ASSERT_EQ(SauveMemo(*a, rapport, autre.chemin), "");
    EXPECT_EQ(Contenu(autre.chemin / "Donnes" / c.fichier), enregistre);

    // Saving again keeps the first file: the second takes the next number.
    QTest::mouseClick(fenetre->BitBtn1, Qt::LeftButton);
    // For example, "AKJ32-Q54.txt" has the stem "AKJ32-Q54", so the second save is
    // "AKJ32-Q54_2.txt".
    const std::string second = fs::path(c.fichier).stem().string() + "_2.txt";
    EXPECT_EQ(Contenu(base.chemin / "Donnes" / c.fichier), attendu);
    EXPECT_EQ(Contenu(base.chemin / "Donnes" / second), attendu);
    EXPECT_EQ(informations.value(1), QString::fromUtf8(c.confirmation).arg(chemin(second)));
    // Exactly two entries, so no draft file is left behind next to them.
    EXPECT_EQ(std::distance(fs::directory_iterator(base.chemin / "Donnes"), fs::directory_iterator()), 2);

    // Closing clears the window, and removing "Donnes" frees the first file name for the next
    // language.
    QTest::mouseClick(fenetre->Button1, Qt::LeftButton);
    fs::remove_all(base.chemin / "Donnes");
  }
}

TEST_F(FenetreRapport, AFailedSaveShowsTheErrorAndKeepsTheReport) {
  struct Cas {
    const char* nom;
    // Spoils the temporary folder; returns the working folder to give the window.
    std::function<fs::path(const fs::path& dossier)> prepare;
  };
  const Cas cas[] = {
      {"Donnes is a file",
       [](const fs::path& b) {
         std::ofstream(b / "Donnes") << "x";
         return b;
       }},
      {"the report's draft name is taken by a folder",
       [](const fs::path& b) {
         // A folder with entries sits at the draft's name, so the draft cannot be written there.
         fs::create_directories(b / "Donnes" / "AKJ32-Q54.txt.partiel" / "dedans");
         return b;
       }},
      // A folder that cannot be created, even by the superuser.
      {"working folder under a regular file",
       [](const fs::path& b) {
         std::ofstream(b / "fichier") << "x";
         // No folder can be created below a regular file, whatever the user's rights.
         return b / "fichier" / "Vortanel";
       }},
      {"read-only working folder",
       [](const fs::path& b) {
         fs::permissions(b, fs::perms::owner_read | fs::perms::owner_exec);
         return b;
       }},
  };
  const auto a = AnalyseeEn("AKJ32", "Q54", "en");
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.nom);
    // Permission bits do not stop root, so this case would save successfully and is skipped.
    if (std::string(c.nom) == "read-only working folder" && geteuid() == 0) {
      std::cout << "[ SKIPPED  ] read-only working folder: running as root, permissions do not bind\n";
      continue;
    }
    DossierTemporaire ici;
    TForm9 f(c.prepare(ici.chemin));
    QStringList ok, ko;
    f.Information = [&ok](const QString& t) { ok << t; };
    f.Erreur = [&ko](const QString& t) { ko << t; };
    f.Ouvre(*a);
    // The test waits for the writing to end, so that the memo captured next no longer grows.
    QTRY_VERIFY(f.Complet());
    const QString avant = f.Memo1->toPlainText();

    QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
    EXPECT_TRUE(ok.isEmpty()); // no confirmation
    ASSERT_EQ(ko.size(), 1);
    EXPECT_TRUE(ko[0].startsWith("Cannot save ")) << ko[0].toStdString();
    // A failed save leaves the memo and the lines as they were, and the window stays usable.
    EXPECT_EQ(f.Memo1->toPlainText(), avant);
    EXPECT_EQ(f.Lignes(), EcritRapport(*a));
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(f.BitBtn1->isEnabled());
  }
}

// The report's head names the constraints the analysis was made under, and the totals
// line explains itself in a tooltip.
TEST_F(FenetreRapport, TheHeadNamesTheConstraintsAndTheTotalsExplainThemselves) {
  auto a = std::make_unique<Analyse>();
  // This analysis sets West's card and parity, and the report's head must list them.
  TDemande d = Demande("AQ10", "432");
  d.west = "K";
  d.westParity = "odd";
  ASSERT_EQ(AnalyseDonne(d, *a), IssueAnalyse::Analysee);
  fenetre->FaitLangue(Langue::Anglais);
  fenetre->Ouvre(*a);
  const QStringList lignes = Memo().split('\n');
  EXPECT_TRUE(lignes.contains("   West : K")) << Memo().toStdString();
  EXPECT_TRUE(lignes.contains("   West parity : odd"));
  QTest::mouseClick(fenetre->BitBtn1, Qt::LeftButton);
  // The file name comes from the analysed layout, with the 10 written as T.
  const std::string enregistre = Contenu(base.chemin / "Donnes" / "432-AQT.txt");
  EXPECT_NE(enregistre.find("   West parity : odd\r\n"), std::string::npos);
  // The totals line, found in the memo, and another line.
  const int totaux = int(lignes.indexOf(QRegularExpression("^  Totaux .*")));
  ASSERT_GE(totaux, 0);
  QTextCursor c(fenetre->Memo1->document()->findBlockByNumber(totaux));
  // The centre of the cursor rectangle on that block is a point over the totals line.
  const QPoint surTotaux = fenetre->Memo1->cursorRect(c).center();
  EXPECT_EQ(fenetre->BulleEn(surTotaux).toStdString(), TextesDe(Langue::Anglais).bulles.RapportTotaux);
  // Two lines above the totals line, no tooltip is shown.
  QTextCursor autre(fenetre->Memo1->document()->findBlockByNumber(totaux - 2));
  EXPECT_TRUE(fenetre->BulleEn(fenetre->Memo1->cursorRect(autre).center()).isEmpty());
}

TEST_F(FenetreRapport, ReturnClearsAndTheNextOpeningBuildsAFreshReport) {
  const auto a = AnalyseeEn("AQ2", "K3", "en");
  fenetre->Ouvre(*a);
  QTRY_VERIFY(fenetre->Complet());
  const QString premier = Memo();
  ASSERT_EQ(premier, EnTexte(EcritRapport(*a)));

  QTest::mouseClick(fenetre->Button1, Qt::LeftButton);
  EXPECT_FALSE(fenetre->isVisible());
  // Return closes the dialog as accepted, not rejected.
  EXPECT_EQ(fenetre->result(), QDialog::Accepted);
  EXPECT_TRUE(Memo().isEmpty());
  EXPECT_TRUE(fenetre->Lignes().empty());
  EXPECT_FALSE(fenetre->BitBtn1->isEnabled());

  fenetre->Ouvre(*a);
  QTRY_VERIFY(fenetre->Complet());
  // Reopening rebuilds the report from scratch instead of appending to the old one.
  EXPECT_EQ(Memo(), premier); // not twice the report
  QTest::keyClick(fenetre.get(), Qt::Key_Escape);
  EXPECT_FALSE(fenetre->isVisible());
  EXPECT_TRUE(Memo().isEmpty());

  // Nothing to save without an analysis result.
  const Analyse vide;
  // A default Analyse has no result, so the window opens empty and Save stays disabled.
  fenetre->Ouvre(vide);
  EXPECT_TRUE(Memo().isEmpty());
  EXPECT_FALSE(fenetre->BitBtn1->isEnabled());
}

// Hundreds of strategies in words: the window opens on the grid and writes them between
// events, the reader's place kept; closing while they are written stops the writing.
TEST_F(FenetreRapport, ManyStrategiesAreWrittenWhileTheWindowAnswers) {
  // With "all" strategies there are enough of them for the writing to be spread over many
  // event-loop turns.
  const auto a = AnalyseeEn("KQ1082", "63", "en", "all");
  ASSERT_GE(a->table.NbStrategies, 100);
  const std::vector<std::string> rapport = EcritRapport(*a);
  const std::vector<std::string> grille = EcritMemo(*a);

  fenetre->Ouvre(*a);
  EXPECT_FALSE(fenetre->Complet());
  // Right after opening, only the grid from EcritMemo is shown, and saving is already allowed.
  EXPECT_EQ(fenetre->Lignes(), grille);
  EXPECT_TRUE(fenetre->BitBtn1->isEnabled());
  QTRY_VERIFY_WITH_TIMEOUT(fenetre->Complet(), 60000);
  EXPECT_EQ(fenetre->Lignes(), rapport);
  EXPECT_EQ(Memo(), EnTexte(rapport));
  // The view stays at the top while lines are appended below it.
  EXPECT_EQ(fenetre->Memo1->verticalScrollBar()->value(), 0);

  QTest::mouseClick(fenetre->Button1, Qt::LeftButton);
  fenetre->Ouvre(*a);
  // Closing right after reopening stops the writing, so Complet() is true at once.
  QTest::mouseClick(fenetre->Button1, Qt::LeftButton);
  EXPECT_TRUE(fenetre->Complet());
  // Any writing step still queued gets to run here; the memo must stay empty.
  QCoreApplication::processEvents();
  EXPECT_TRUE(Memo().isEmpty());
  EXPECT_TRUE(fenetre->Lignes().empty());
}

TEST_F(FenetreRapport, MemoIsFixedWidthNavyOnLightYellowAndScrollsBothWays) {
  const QPlainTextEdit* memo = fenetre->Memo1;
  EXPECT_EQ(memo->font().family(), "Courier New");
  EXPECT_TRUE(memo->font().fixedPitch());
  EXPECT_EQ(memo->palette().color(QPalette::Base), QColor(255, 255, 225));
  EXPECT_EQ(memo->palette().color(QPalette::Text), QColor(0, 0, 128));
  EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::NoWrap);
  EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
  EXPECT_TRUE(memo->isReadOnly());

  // With these scale factors, the buttons, their font and the window take the sizes checked below.
  fenetre->ComposeFiche(1.875, 1.40625, 1.40625);
  EXPECT_EQ(fenetre->Button1->geometry().topLeft(), QPoint(38, 14));
  EXPECT_EQ(fenetre->BitBtn1->geometry().topLeft(), QPoint(431, 14));
  EXPECT_EQ(fenetre->BitBtn1->font().pixelSize(), 21);
  EXPECT_EQ(fenetre->size(), QSize(1920, 1080));
}

TEST_F(FenetreRapport, LanguageSwitchUpdatesEveryCaption) {
  struct Cas {
    Langue langue;
    const char* retour;
    const char* sauve;
    const char* bulle;
  };
  // The French save caption ends with a space, and the expected text keeps it.
  const Cas cas[] = {
      {Langue::Anglais, "RETURN", "Save the table",
       "Save the analysis in a .txt file in the Vortanel\\Donnes directory. Can be opened with Excel."},
      {Langue::Francais, "RETOUR", "Sauvegarder le tableau ",
       "Sauvegarde l'ensemble de l'analyse en fichier .txt dans le répertoire Vortanel\\Donnes. Peut-être "
       "directement ouvert avec Excel."},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.retour);
    fenetre->FaitLangue(c.langue);
    EXPECT_EQ(fenetre->Button1->text(), QString::fromUtf8(c.retour));
    EXPECT_EQ(fenetre->BitBtn1->text(), QString::fromUtf8(c.sauve));
    EXPECT_EQ(fenetre->BitBtn1->toolTip(), QString::fromUtf8(c.bulle));
  }
}

} // namespace
} // namespace vortanel
