/*
 * Drives the main card-layout window through simulated clicks, key presses and drag-and-drop
 * events, and reads back what each pad shows through the Fiche fixture. The tests cover dealing to
 * a selected pad, the move rules for drops, and analyses that run off the GUI thread and report
 * back through the event loop. They also cover language switching, help documents, screen scaling,
 * cancelling, saving and opening layouts, and Ctrl+Z after a reset. Lache, Legendes, Tableau and
 * DispositionsDeToutesSortes build inputs or snapshots that several tests share. Each test builds
 * its own Fiche, so only the text tables Fr and En are shared between tests.
 */
#include "ui/fenetre_principale.hpp"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QProgressBar>
#include <QSignalSpy>
#include <set>

#include "report/memo.hpp"
#include "report/view/fenetre_rapport.hpp"
#include "results/view/fenetre_arbre.hpp"
#include "tests/ui/fiche.hpp"
#include "ui/etiquette.hpp"

namespace vortanel {
namespace {

// Expected captions and messages are mostly read from these tables rather than typed out, so a
// change of wording does not break the checks.
const TTextes& Fr = TextesDe(Langue::Francais);
const TTextes& En = TextesDe(Langue::Anglais);

// A picture dragged over a pad and dropped there, as the mouse delivers it.
void Lache(Fiche& fiche, TImageCarte* image, int tapis) {
  // The mime data carries only the picture's number, as decimal text under TImageCarte's drag
  // format.
  QMimeData donnees;
  donnees.setData(TImageCarte::FormatGlisse(), QByteArray::number(image->Numero()));
  // Qt delivers a drop only after an accepted drag-enter, so the enter event is sent first and
  // checked.
  QDragEnterEvent entre(QPoint(10, 10), Qt::MoveAction, &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(fiche.f.Panel[tapis], &entre);
  // ASSERT_TRUE in a void helper returns from Lache only; the calling test goes on, and its own
  // checks then fail.
  ASSERT_TRUE(entre.isAccepted());
  // The drop is sent even for moves the rules refuse, so callers can check that the picture stayed
  // where it was.
  QDropEvent lache(QPointF(10, 10), Qt::MoveAction, &donnees, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(fiche.f.Panel[tapis], &lache);
}

// Clicking a pad selects it, and later card clicks deal to that pad, which re-sorts them whatever
// order they came in.
TEST(Pads, ClicksDealToTheSelectedPadAndResort) {
  Fiche fiche;
  // Only the first thirteen characters are compared, so whatever the central pad shows after the
  // cards does not matter here.
  EXPECT_EQ(fiche.Vu(TapisCentral).substr(0, 13), "AKQJT98765432");
  // Without a selected pad a click on a card does nothing.
  fiche.Clique(fiche.Image(1));
  EXPECT_EQ(fiche.Vu(3), "");
  fiche.Clique(fiche.f.Panel[3]);
  EXPECT_EQ(fiche.f.RecepteurActif(), 3);
  EXPECT_EQ(fiche.f.Panel[3]->palette().color(QPalette::Window), QColor(51, 102, 153));
  EXPECT_EQ(fiche.f.Panel[1]->palette().color(QPalette::Window), QColor(0, 128, 128));
  // The three cards are clicked out of order, yet North must show them as AQ2.
  for (int code : {13, 1, 3}) fiche.Clique(fiche.Image(code));
  EXPECT_EQ(fiche.Vu(3), "AQ2");
  // West takes cards and both kinds of chip, laid out cards first.
  fiche.Clique(fiche.f.Panel[2]);
  // Selecting West puts North back to the normal colour, so only one pad is highlighted at a time.
  EXPECT_EQ(fiche.f.Panel[3]->palette().color(QPalette::Window), QColor(0, 128, 128));
  for (TImageCarte* c : {fiche.Image(JetonAutre), fiche.Image(JetonInconnu), fiche.Image(4)}) fiche.Clique(c);
  // Clicked as other-suit chip, unknown chip, then card, West still shows the card first: J, then
  // ?, then o.
  EXPECT_EQ(fiche.Vu(2), "J?o");
  // A card clicked on another pad moves from there.
  fiche.Clique(fiche.Image(3, 3));
  EXPECT_EQ(fiche.Vu(2), "QJ?o");
  EXPECT_EQ(fiche.Vu(3), "A2");
}

// Each case drops one picture on one pad in a fresh fixture. accepte says whether the picture must
// end up there, and message says whether the discards warning is expected. Only the unknown chip
// dropped on West's or East's discards raises that message; every other refusal is silent.
TEST(Pads, DropsFollowTheMoveRules) {
  struct Cas {
    const char* quoi;
    int code, vers;
    bool accepte;
    bool message; // " Une carte défaussée est nécessairement connue"
  };
  const Cas cas[] = {
      {"card to South", 1, 1, true, false},
      {"chip 16 to East", JetonInconnu, 4, true, false},
      {"chip 16 to West's discards", JetonInconnu, 7, false, true},
      {"chip 16 to East's discards", JetonInconnu, 9, false, true},
      {"chip 17 to West's discards", JetonAutre, 7, false, false},
      {"chip 17 to North", JetonAutre, 3, false, false},
      {"chip 16 to South's discards", JetonInconnu, 6, false, false},
      {"card to North's discards", 2, 8, true, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    // A fresh fixture per case keeps an accepted drop from changing the next case's board.
    Fiche fiche;
    TImageCarte* image = fiche.Image(c.code);
    Lache(fiche, image, c.vers);
    // Both the widget's parent and the pad recorded for the picture are checked, so a drop that
    // moves one but not the other fails.
    EXPECT_EQ(image->parentWidget() == fiche.f.Panel[c.vers], c.accepte);
    EXPECT_EQ(fiche.p().tapis().Images()[image->Numero()].tapis, c.accepte ? c.vers : TapisCentral);
    // When no message is expected, the fixture must report an empty QString.
    EXPECT_EQ(fiche.Message(), c.message ? QS(Fr.messages.CarteDefausseeConnue) : QString());
  }
}

// With all thirteen cards on North, an unknown chip for West would be a fourteenth card of the
// suit. It is refused with no message, while the other-suit chip is still taken.
TEST(Pads, NoPlayerOrSuitBeyondThirteenCards) {
  Fiche fiche;
  fiche.Pose(Demande("AKQJT98765432", ""));
  Lache(fiche, fiche.Image(JetonInconnu), 2); // a fourteenth card of the suit
  EXPECT_EQ(fiche.Vu(2), "");
  Lache(fiche, fiche.Image(JetonAutre), 2); // another suit is fine
  EXPECT_EQ(fiche.Vu(2), "o");
  EXPECT_EQ(fiche.Message(), QString());
}

TEST(Pads, KeysDealToTheSelectedPad) {
  Fiche fiche;
  // Typing with no selected pad must deal nothing.
  QTest::keyClicks(&fiche.f, "A2"); // no pad selected
  EXPECT_EQ(fiche.Vu(3), "");
  fiche.Clique(fiche.f.Panel[3]);
  QTest::keyClicks(&fiche.f, "2aQ"); // letters in either case, re-sorted
  EXPECT_EQ(fiche.Vu(3), "AQ2");
  fiche.Clique(fiche.f.Panel[1]);
  QTest::keyClicks(&fiche.f, "RVX9"); // French letters: K J T and the nine
  EXPECT_EQ(fiche.Vu(1), "KJT9");
  QTest::keyClicks(&fiche.f, "kA"); // already there, then taken from North
  EXPECT_EQ(fiche.Vu(1), "AKJT9");
  EXPECT_EQ(fiche.Vu(3), "Q2");
  // Backspace takes back the card typed last (the ace), not the lowest one.
  QTest::keyClick(&fiche.f, Qt::Key_Backspace);
  EXPECT_EQ(fiche.Vu(1), "KJT9");
  // With K J T 9 on South and Q 2 on North, the ace taken back makes the central pad start with A
  // followed by 8.
  EXPECT_EQ(fiche.Vu(TapisCentral).substr(0, 2), "A8");
  // Discards pads follow the same rules: a card goes, and Backspace sends it back.
  fiche.Clique(fiche.f.Panel[7]);
  QTest::keyClicks(&fiche.f, "3");
  EXPECT_EQ(fiche.Vu(7), "3");
  // The second Backspace finds nothing left that was typed on this pad and must leave it empty.
  QTest::keyClick(&fiche.f, Qt::Key_Backspace);
  QTest::keyClick(&fiche.f, Qt::Key_Backspace);
  EXPECT_EQ(fiche.Vu(7), "");
}

// Typing 5 4 3 2 7 shows 75432 because the pad sorts, but Backspace removes 7 and then 2, in the
// reverse of the typed order.
TEST(Pads, BackspaceTakesBackTheCardsInTheReverseOrderOfTheirEntry) {
  Fiche fiche;
  fiche.Clique(fiche.f.Panel[1]);
  QTest::keyClicks(&fiche.f, "54327");
  EXPECT_EQ(fiche.Vu(1), "75432");
  QTest::keyClick(&fiche.f, Qt::Key_Backspace);
  EXPECT_EQ(fiche.Vu(1), "5432");
  QTest::keyClick(&fiche.f, Qt::Key_Backspace);
  EXPECT_EQ(fiche.Vu(1), "543");
  // A card dragged onto the pad counts as entered too.
  Lache(fiche, fiche.Image(1), 1);
  EXPECT_EQ(fiche.Vu(1), "A543");
  // South is clicked again before Backspace; the dropped ace, the last card entered, is the one
  // removed.
  fiche.Clique(fiche.f.Panel[1]);
  QTest::keyClick(&fiche.f, Qt::Key_Backspace);
  EXPECT_EQ(fiche.Vu(1), "543");
}

// Whether West is empty or holds the king, an analysis with no North-South cards ends with the
// same request for those cards.
TEST(Analyser, AnEmptyLayoutAsksForNorthAndSouthsCards) {
  struct Cas {
    std::string west;
    const char* message;
  };
  const Cas cas[] = {{"", "Posez d'abord les cartes de Nord et de Sud."},
                     {"K", "Posez d'abord les cartes de Nord et de Sud."}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.west);
    Fiche fiche;
    TDemande d = Demande("", "");
    d.west = c.west;
    fiche.Pose(d);
    fiche.Clique(fiche.f.SpeedButton1);
    // QTRY_VERIFY keeps the event loop running until the analysis is over, because its outcome
    // arrives through that loop.
    QTRY_VERIFY(!fiche.f.AnalyseEnCours());
    EXPECT_EQ(fiche.Message(), c.message);
  }
}

// Ace against king gives one sure trick. The answer is a message only: the results window stays
// hidden, the main window and its button caption are back to normal, and the pads are untouched.
TEST(Analyser, SureTricksAreAnsweredWithoutResults) {
  Fiche fiche;
  fiche.Pose(Demande("A", "K"));
  fiche.Clique(fiche.f.SpeedButton1);
  QTRY_VERIFY(!fiche.f.AnalyseEnCours());
  EXPECT_EQ(fiche.Message(), " Vous ferez toujours 1 levée");
  EXPECT_FALSE(fiche.p().Resultats().isVisible());
  EXPECT_TRUE(fiche.f.isVisible());
  EXPECT_EQ(fiche.f.SpeedButton1->text(), QS(Fr.legendes.SpeedButton1));
  EXPECT_EQ(fiche.Vu(3), "A");
  EXPECT_EQ(fiche.Vu(1), "K");
}

// In English, Return starts the analysis just as the button does; seven and six cards take all 7
// tricks.
TEST(Analyser, SevenAndSixCardsAllWin) {
  Fiche fiche;
  fiche.p().ChangeLangue(Langue::Anglais);
  fiche.Pose(Demande("AQT8642", "KJ9753"));
  QTest::keyClick(&fiche.f, Qt::Key_Return);
  QTRY_VERIFY(!fiche.f.AnalyseEnCours());
  EXPECT_EQ(fiche.Message(), " You will always win 7 tricks");
}

TEST(Analyser, NoSolutionKeepsTheLayoutAndTheSetting) {
  Fiche fiche;
  TDemande d = Demande("AK32", "Q4");
  d.west = "J";
  d.westOther = 12; // West holds exactly one card of the suit
  fiche.Pose(d);
  // BitBtn1 opens the parity dialog, Button2 picks even, and Button5 closes it, so West's parity
  // is set as a user would set it.
  fiche.Clique(fiche.f.BitBtn1);
  fiche.Clique(fiche.f.Form3->Button2); // West even
  fiche.Clique(fiche.f.Form3->Button5);
  fiche.Clique(fiche.f.SpeedButton1);
  QTRY_VERIFY(!fiche.f.AnalyseEnCours());
  EXPECT_EQ(fiche.Message(), QS(Fr.messages.RequeteSansSolution));
  // After the refusal, West still shows its card and other-suit chip, and both the stored parity
  // and the button caption still say even.
  EXPECT_EQ(fiche.Vu(2).substr(0, 2), "Jo");
  EXPECT_EQ(fiche.p().analyse().limite.Parite[Ouest], TParite::Paire);
  EXPECT_EQ(fiche.f.BitBtn1->text(), QS(Fr.legendes.PariteButton2));
}

TEST(Analyser, AfterARefusedRequestTheNextAnalysisStartsClean) {
  Fiche fiche;
  TDemande d = Demande("AKQJT98", "765");
  // The first request is refused. The message is closed, parity is set back to free, and a second
  // analysis must reach the results with no trace of the refused one.
  d.west = "432"; // West holds exactly three cards: "even" is impossible
  fiche.Pose(d);
  fiche.Clique(fiche.f.BitBtn1);
  fiche.Clique(fiche.f.Form3->Button2);
  fiche.Clique(fiche.f.Form3->Button5);
  fiche.Clique(fiche.f.SpeedButton1);
  QTRY_VERIFY(!fiche.f.AnalyseEnCours());
  EXPECT_EQ(fiche.Message(), QS(Fr.messages.RequeteSansSolution));
  fiche.FermeMessage();
  fiche.Clique(fiche.f.BitBtn1);
  fiche.Clique(fiche.f.Form3->Button4); // free
  fiche.Clique(fiche.f.Form3->Button5);
  fiche.Clique(fiche.f.SpeedButton1);
  QTRY_VERIFY(fiche.p().Resultats().isVisible());
  EXPECT_EQ(fiche.p().analyse().table.LeveesEnPlus, 4); // North-South keep A K Q and 7 6 5
}

// The results table button opens the report window. Lines are present at once, and once Complet
// holds they must equal a single EcritRapport of the same analysis, so no part is written twice.
TEST(Analyser, TheResultsTableOpensTheReportWindow) {
  Fiche fiche;
  fiche.Pose(Demande("AJ2", "K3"));
  fiche.Clique(fiche.f.SpeedButton1);
  QTRY_VERIFY(fiche.p().Resultats().isVisible());
  TForm9& rapport = *fiche.p().Rapport();
  fiche.Clique(&fiche.p().Resultats().BoutonTableau());
  EXPECT_TRUE(rapport.isVisible());
  EXPECT_FALSE(rapport.Lignes().empty());
  QTRY_VERIFY(rapport.Complet());
  EXPECT_EQ(rapport.Lignes(), EcritRapport(fiche.p().analyse())); // the report once
  EXPECT_TRUE(rapport.BitBtn1->isEnabled());
  // The report's Button1 hides the report and leaves the results window shown.
  fiche.Clique(rapport.Button1);
  EXPECT_FALSE(rapport.isVisible());
  EXPECT_TRUE(fiche.p().Resultats().isVisible());
}

TEST(Analyser, RunsOffThreadThenShowsResultsAndReturnsToTheNormalisedCards) {
  Fiche fiche;
  fiche.Pose(Demande("K3", "AQ2"));
  QSignalSpy fin(&fiche.p(), &TProgramme::AnalyseTerminee);
  const qint64 repos = fiche.f.SpeedButton1->icon().cacheKey();
  fiche.Clique(fiche.f.SpeedButton1);
  // The outcome comes back through the event loop: until then the button is busy and
  // a second click, or Enter, does nothing.
  EXPECT_TRUE(fiche.f.AnalyseEnCours());
  EXPECT_EQ(fiche.f.SpeedButton1->text(), QS(Fr.messages.AnalyseEnCours));
  EXPECT_NE(fiche.f.SpeedButton1->icon().cacheKey(), repos);
  EXPECT_FALSE(fiche.f.BitBtn1->isEnabled());
  // The second click and the Enter key during the search must not start anything. After the
  // results show, a 50 ms wait lets any extra AnalyseTerminee arrive, so the count of one proves a
  // single run.
  fiche.Clique(fiche.f.SpeedButton1);
  QTest::keyClick(&fiche.f, Qt::Key_Enter);
  QTRY_VERIFY(fiche.p().Resultats().isVisible());
  QTest::qWait(50);
  EXPECT_EQ(fin.count(), 1);
  // The main window is hidden while the results are shown.
  EXPECT_FALSE(fiche.f.isVisible());
  EXPECT_GT(fiche.p().analyse().table.NbStrategies, 0);

  fiche.Clique(&fiche.p().Resultats().BoutonRetour());
  EXPECT_TRUE(fiche.f.isVisible());
  EXPECT_FALSE(fiche.p().Resultats().isVisible());
  // Posed as North K3 and South AQ2, the return swaps them, so North shows AQ2 and South K3.
  EXPECT_EQ(fiche.Vu(3), "AQ2"); // North is the longer hand
  EXPECT_EQ(fiche.Vu(1), "K3");
  EXPECT_EQ(fiche.f.SpeedButton1->text(), QS(Fr.legendes.SpeedButton1));
  EXPECT_TRUE(fiche.f.BitBtn1->isEnabled());
}

TEST(Analyser, ClosingTheResultsOrTreeWindowActsAsItsReturn) {
  Fiche fiche;
  fiche.Pose(Demande("K3", "AQ2"));
  fiche.Clique(fiche.f.SpeedButton1);
  QTRY_VERIFY(fiche.p().Resultats().isVisible());
  Tform2& resultats = fiche.p().Resultats();
  TForm4& arbre = *fiche.p().Arbre();
  // The tree window is up in place of the results window.
  resultats.hide();
  arbre.show();
  // close() returns false on both windows: the close is turned into a return. The tree goes back
  // to the results, and the results go back to the main window with the normalised hands.
  EXPECT_TRUE(arbre.close() == false);
  EXPECT_FALSE(arbre.isVisible());
  EXPECT_TRUE(resultats.isVisible());
  EXPECT_TRUE(resultats.close() == false);
  EXPECT_FALSE(resultats.isVisible());
  EXPECT_TRUE(fiche.f.isVisible());
  EXPECT_EQ(fiche.Vu(3), "AQ2");
  EXPECT_EQ(fiche.Vu(1), "K3");
}

TEST(Quitter, EndsAtOnceEvenDuringAnAnalysis) {
  Fiche fiche;
  std::vector<bool> fins;
  // Termine is replaced by a recorder, so the program does not really end. Its flag is false for
  // the idle click and true for the click during the search, and the search still goes on to show
  // its results.
  fiche.f.Termine = [&](bool enCours) { fins.push_back(enCours); };
  fiche.Clique(fiche.f.SpeedButton5);
  fiche.Pose(Demande("AQ2", "K3"));
  fiche.Clique(fiche.f.SpeedButton1);
  ASSERT_TRUE(fiche.f.AnalyseEnCours());
  fiche.Clique(fiche.f.SpeedButton5); // no waiting for the search
  EXPECT_EQ(fins, (std::vector<bool>{false, true}));
  QTRY_VERIFY(fiche.p().Resultats().isVisible());
}

TEST(Analyser, TheCardDisplayChoiceOutlivesTheResetAfterAnAnalysis) {
  Fiche fiche;
  fiche.Pose(Demande("AJ2", "K3"));
  // Item 1 of each group turns off the simplified display and the useful-only strategies, and each
  // group's tooltip follows the choice.
  fiche.Clique(fiche.f.RadioGroup1Items[1]);
  fiche.Clique(fiche.f.RadioGroup2Items[1]);
  EXPECT_FALSE(fiche.p().analyse().AffichageCanonique);
  EXPECT_FALSE(fiche.p().analyse().StrategiesUtiles);
  EXPECT_EQ(fiche.f.RadioGroup1->toolTip(), QS(Fr.bulles.RadioGroup1Normal));
  EXPECT_EQ(fiche.f.RadioGroup2->toolTip(), QS(Fr.bulles.RadioGroup2Toutes));
  fiche.Clique(fiche.f.SpeedButton1);
  QTRY_VERIFY(fiche.p().Resultats().isVisible());
  fiche.Clique(&fiche.p().Resultats().BoutonRetour());
  // After an analysis and the return that resets the board, both choices and their model flags are
  // still what the user picked.
  EXPECT_TRUE(fiche.f.RadioGroup1Items[1]->isChecked());
  EXPECT_FALSE(fiche.p().analyse().AffichageCanonique);
  EXPECT_FALSE(fiche.p().analyse().StrategiesUtiles);
  fiche.Clique(fiche.f.RadioGroup1Items[0]);
  EXPECT_TRUE(fiche.p().analyse().AffichageCanonique);
  EXPECT_EQ(fiche.f.RadioGroup1->toolTip(), QS(Fr.bulles.RadioGroup1Simplifie));
}

TEST(Initialiser, ClearsTheBoardTheSettingsAndDrawsADecoration) {
  Fiche fiche;
  // East unknown chips, a longer East, all strategies and a selected East pad are set first, so
  // the reset has something to clear in each area.
  TDemande d = Demande("AQ2", "K3");
  d.eastUnknown = 2;
  fiche.Pose(d);
  fiche.Clique(fiche.f.BitBtn3);
  fiche.Clique(fiche.f.Form7->Button4); // East longer
  fiche.Clique(fiche.f.Form7->Button5);
  fiche.Clique(fiche.f.RadioGroup2Items[1]);
  fiche.Clique(fiche.f.Panel[4]);
  ASSERT_EQ(fiche.f.BitBtn3->text(), QS(Fr.legendes.LongButton4));

  std::set<int> decors;
  // Twenty resets must give at least two different decorations, each between 0 and 10.
  for (int i = 0; i < 20; ++i) {
    fiche.Clique(fiche.f.SpeedButton3);
    decors.insert(fiche.f.Decor());
  }
  EXPECT_GT(decors.size(), 1u);
  EXPECT_GE(*decors.begin(), 0);
  EXPECT_LE(*decors.rbegin(), 10);
  for (int p : {1, 2, 3, 4, 6, 7, 8, 9}) EXPECT_EQ(fiche.Vu(p), "") << "pad " << p;
  EXPECT_EQ(fiche.p().analyse().limite.FlancLong, TFlanc::Aucun);
  EXPECT_EQ(fiche.f.BitBtn3->text(), QS(Fr.legendes.BitBtn3));
  // After the reset, the caption is back to its normal text and dark blue colour, not the colour
  // Tableau marks as set.
  EXPECT_EQ(fiche.f.BitBtn3->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
  EXPECT_TRUE(fiche.f.RadioGroup2Items[0]->isChecked());
  EXPECT_TRUE(fiche.p().analyse().StrategiesUtiles);
}

// Every caption of the main window and of the dialogs, shown or not.
std::vector<std::pair<QString, QString>> Legendes(Fiche& fiche, const TTextes& t) {
  const TLegendes& l = t.legendes;
  TForm1& f = fiche.f;
  return {
      {f.Label1->text(), QS(l.Label1)},
      {f.BitBtn1->text(), QS(l.BitBtn1)},
      {f.BitBtn2->text(), QS(l.BitBtn2)},
      {f.BitBtn3->text(), QS(l.BitBtn3)},
      {f.BitBtn4->text(), QS(l.BitBtn4)},
      {f.BitBtn5->text(), QS(l.BitBtn5)},
      {f.SpeedButton1->text(), QS(l.SpeedButton1)},
      {f.SpeedButton3->text(), QS(l.SpeedButton3)},
      {f.SpeedButton5->text(), QS(l.SpeedButton5)},
      {f.RadioGroup1->title(), QS(l.RadioGroup1)},
      {f.RadioGroup1Items[0]->text(), QS(l.RadioGroup1Simplifie)},
      {f.RadioGroup1Items[1]->text(), QS(l.RadioGroup1Normal)},
      {f.RadioGroup2->title(), QS(l.RadioGroup2)},
      {f.RadioGroup2Items[0]->text(), QS(l.RadioGroup2Utiles)},
      {f.RadioGroup2Items[1]->text(), QS(l.RadioGroup2Toutes)},
      {f.BitBtn1->toolTip(), QS(t.bulles.BitBtn1)},
      {f.BitBtn4->toolTip(), QS(t.bulles.BitBtn4)},
      {f.Panel[7]->toolTip(), QS(t.bulles.Panel7)},
      {f.RadioGroup1->toolTip(), QS(t.bulles.RadioGroup1Simplifie)},
      {fiche.Image(1)->toolTip(), QS(t.bulles.Carte)},
      {fiche.Image(JetonInconnu)->toolTip(), QS(t.bulles.Carte16)},
      {fiche.Image(JetonAutre)->toolTip(), QS(t.bulles.Carte17)},
      {f.Form3->Label1->text(), QS(l.PariteLabel1)},
      {f.Form3->Label2->text(), QS(l.ChoixLabel2)},
      {f.Form3->Button3->text(), QS(l.PariteButton3)},
      {f.Form3->Button5->text(), QS(l.Retour)},
      {f.Form7->Label1->text(), QS(l.LongLabel1)},
      {f.Form7->Button4->text(), QS(l.LongButton4)},
      {f.Form8->Label1->text(), QS(l.FortLabel1)},
      {f.Form8->Button2->text(), QS(l.FortButton2)},
      {f.Form6->Label1->text(), QS(l.RemonteesLabel1)},
      {f.Form6->Label2->text(), QS(l.RemonteesLabel2)},
      {f.Form6->ListeSud->itemText(6), QS(l.RemonteesNonLimite)},
      {f.Form6->ListeNord->itemText(6), QS(l.RemonteesNonLimite)},
      {f.Form6->Memo1->text().split(QChar(10)).value(0), QS(l.RemonteesMemoLigne3)},
      {f.Form6->Memo1->text().split(QChar(10)).value(4), QS(t.messages.RemonteeDefinition)},
      {f.Form6->Button1->text(), QS(l.Retour)},
      {fiche.p().Resultats().BoutonRetour().text(), QS(l.ResultatsButton4)},
      {fiche.p().Resultats().BoutonTableau().text(), QS(l.ResultatsButton8)},
      {fiche.p().Arbre()->BoutonRetour().text(), QS(l.Retour)},
      {fiche.p().Rapport()->Button1->text(), QS(l.Retour)},
      {fiche.p().Rapport()->BitBtn1->text(), QS(l.RapportBitBtn1)},
  };
}

// The English flag is clicked in both passes. Each click must clear the board and reset West's
// parity, even when the language is already English.
TEST(Langue, TheFlagsSwitchEveryCaptionAndReinitialise) {
  Fiche fiche;
  for (int passe = 0; passe < 2; ++passe) {
    SCOPED_TRACE(passe);
    fiche.Pose(Demande("AQ2", "K3"));
    fiche.Clique(fiche.f.BitBtn1);
    fiche.Clique(fiche.f.Form3->Button3);
    fiche.Clique(fiche.f.Form3->Button5);
    fiche.Clique(fiche.f.Image3); // English, twice: the board is cleared each time
    EXPECT_EQ(fiche.p().langue(), Langue::Anglais);
    EXPECT_EQ(fiche.Vu(3), "");
    EXPECT_EQ(fiche.p().analyse().limite.Parite[Ouest], TParite::Libre);
    for (const auto& [vu, attendu] : Legendes(fiche, En)) EXPECT_EQ(vu, attendu);
  }
  // Switching back to French must restore every caption from the French table.
  fiche.Clique(fiche.f.Image2);
  EXPECT_EQ(fiche.p().langue(), Langue::Francais);
  for (const auto& [vu, attendu] : Legendes(fiche, Fr)) EXPECT_EQ(vu, attendu);
}

// Each case sets curve and outline size and checks the caption inset and the size hint. For curve
// 20 and size 1, the inset is 7 and the hint is the text size plus 10 in each direction.
TEST(Etiquette, RoundedFrameKeepsItsCaptionClearOfTheCorners) {
  struct Cas {
    int courbe, taille;
    int marge, ajout; // caption inset; added to the text size by the automatic size
  };
  const Cas cas[] = {{20, 1, 7, 10}, {5, 1, 5, 6}, {40, 3, 12, 24}, {0, 0, 3, 0}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.courbe) + "/" + std::to_string(c.taille));
    TNlabel n("Vortanel");
    n.SetCourbe(c.courbe);
    n.SetTailleContour(c.taille);
    EXPECT_EQ(n.Marge(), c.marge);
    const QSize texte = n.fontMetrics().size(Qt::TextShowMnemonic, n.text());
    EXPECT_EQ(n.sizeHint(), texte + QSize(c.ajout, c.ajout));
  }
  // A default label has curve 20, outline 1 and a black outline. Its grabbed image is filled at
  // the centre with the set colour but not at the rounded corner.
  TNlabel n;
  EXPECT_EQ(n.Courbe(), 20);
  EXPECT_EQ(n.TailleContour(), 1);
  EXPECT_EQ(n.CouleurContour(), QColor(Qt::black));
  n.resize(100, 40);
  n.SetCouleur(QColor(200, 0, 0));
  const QImage image = n.grab().toImage();
  EXPECT_EQ(image.pixelColor(50, 20), QColor(200, 0, 0));
  EXPECT_NE(image.pixelColor(0, 0), QColor(200, 0, 0)); // the rounded corner is not filled
}

TEST(Aide, OpensTheDocumentOfTheLanguageWhenItExists) {
  Fiche fiche;
  QStringList ouverts;
  // The viewer is replaced by a recorder that reports success, so opening a document launches
  // nothing.
  fiche.f.OuvreDocument = [&](const QUrl& url) {
    ouverts << url.toLocalFile();
    return true;
  };
  fiche.Clique(fiche.f.BitBtn5);
  EXPECT_TRUE(ouverts.isEmpty()); // no help file installed: the user is told where it belongs
  EXPECT_TRUE(fiche.Message().startsWith("Le document d'aide n'est pas installé."));
  // With no help file, the message ends with the path where the French document is expected, under
  // the test's own folder.
  EXPECT_TRUE(fiche.Message().endsWith(QDir(fiche.dossier.path()).filePath("Help/Aide_Fr.pdf")));
  fiche.FermeMessage();
  QDir(fiche.dossier.path()).mkpath("Help");
  for (const char* nom : {"Help/Aide_Fr.pdf", "Help/Aide_An.pdf"}) {
    // Opening for writing creates an empty file; only whether the file exists matters here.
    QFile fichier(QDir(fiche.dossier.path()).filePath(nom));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
  }
  fiche.Clique(fiche.f.BitBtn5);
  // Help is asked for once in French, then once after the switch to English, so each language
  // opens its own file.
  fiche.Clique(fiche.f.Image3);
  fiche.Clique(fiche.f.BitBtn5);
  ASSERT_EQ(ouverts.size(), 2);
  EXPECT_TRUE(ouverts[0].endsWith("/Help/Aide_Fr.pdf"));
  EXPECT_TRUE(ouverts[1].endsWith("/Help/Aide_An.pdf"));
}

TEST(Aide, WithoutAViewerTheUserIsToldWhereTheDocumentIsAndMayOpenItsFolder) {
  struct Cas {
    bool anglais;
    const char* debut;
    const char* fichier;
  };
  const Cas cas[] = {{false, "Aucun programme n'a pu ouvrir le document d'aide.", "Help/Aide_Fr.pdf"},
                     {true, "No program could open the help document.", "Help/Aide_An.pdf"}};
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.fichier);
    Fiche fiche;
    if (c.anglais) fiche.Clique(fiche.f.Image3);
    const QDir base(fiche.dossier.path());
    base.mkpath("Help");
    QFile fichier(base.filePath(c.fichier));
    ASSERT_TRUE(fichier.open(QIODevice::WriteOnly));
    QStringList ouverts;
    // The viewer fails for the PDF but opens the folder. The message gives the file's path, Yes
    // asks to open its folder, and both attempts are recorded in that order.
    fiche.f.OuvreDocument = [&](const QUrl& url) {
      ouverts << url.toLocalFile();
      return url.toLocalFile().endsWith("Help"); // a folder opens, a PDF does not
    };
    fiche.Clique(fiche.f.BitBtn5);
    ASSERT_TRUE(fiche.f.DernierMessage());
    EXPECT_TRUE(fiche.Message().startsWith(c.debut)) << fiche.Message().toStdString();
    EXPECT_TRUE(fiche.Message().contains(base.filePath(c.fichier)));
    QTest::mouseClick(fiche.f.DernierMessage()->button(QMessageBox::Yes), Qt::LeftButton);
    EXPECT_EQ(ouverts, (QStringList{base.filePath(c.fichier), base.filePath("Help")}));
  }
}

// The numbers agree with width over 1024 and height over 768, with factors below 1 raised to 1 and
// the font factor the smaller of the two. For 1920x1080, 1920/1024 = 1.875 and 1080/768 ≈ 1.406,
// so the font factor is 1.406. A tolerance of 5e-4 allows for the three-decimal values.
TEST(Echelle, FactorsAndScreenClass) {
  struct Cas {
    int largeur, hauteur;
    double vertical, horizontal, police;
    const char* classe;
  };
  const Cas cas[] = {
      {1024, 768, 1, 1, 1, "XGA"},
      {1920, 1080, 1.406, 1.875, 1.406, "SXGA"},
      {1280, 1024, 1.333, 1.25, 1.25, "XGA"},
      {800, 600, 1, 1, 1, "XGA"},
      {1080, 1920, 1.406, 1.055, 1.055, "XGA"},
      {1440, 1080, 1.406, 1.406, 1.406, "SXGA"},
      {1400, 1080, 1.406, 1.367, 1.367, "XGA"}, // one factor below 1.4
      {1280, 600, 1, 1.25, 1, "XGA"},           // only the short side is raised to 1
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.largeur) + "x" + std::to_string(c.hauteur));
    const TEcran e = CalculeEcran(c.largeur, c.hauteur);
    EXPECT_NEAR(e.FacteurVertical, c.vertical, 5e-4);
    EXPECT_NEAR(e.FacteurHorizontal, c.horizontal, 5e-4);
    EXPECT_NEAR(e.FacteurPolice, c.police, 5e-4);
    EXPECT_EQ(e.ClasseEcran, c.classe);
    // The title's design height of 28 pixels follows the font factor.
    Fiche fiche(e);
    EXPECT_EQ(fiche.f.Label1->font().pixelSize(), e.Police(28));
  }
}

TEST(Echelle, TheWindowIsScaledToTheScreen) {
  struct Cas {
    int largeur, hauteur;
    QRect sud; // Panel1, designed at (348, 400) 226 x 120
    QSize carte;
  };
  const Cas cas[] = {
      {1024, 768, QRect(348, 400, 226, 120), QSize(64, 100)},  {1920, 1080, QRect(653, 563, 424, 169), QSize(80, 125)},
      {1280, 1024, QRect(435, 533, 283, 160), QSize(64, 100)}, {800, 600, QRect(348, 400, 226, 120), QSize(64, 100)},
      {1080, 1920, QRect(367, 563, 238, 169), QSize(64, 100)},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(std::to_string(c.largeur) + "x" + std::to_string(c.hauteur));
    Fiche fiche(CalculeEcran(c.largeur, c.hauteur));
    // Each coordinate matches the design value times its factor, rounded. At 1920x1080, 348 ×
    // 1.875 = 652.5 → 653 and 400 × 1.406 ≈ 562.5 → 563.
    EXPECT_EQ(fiche.f.Panel[1]->geometry(), c.sud);
    EXPECT_EQ(fiche.Image(1)->size(), c.carte);
    // Thirteen cards still fit the North pad.
    fiche.Pose(Demande("AKQJT98765432", ""));
    int droite = 0;
    // Cards on North are its children, so their geometry is relative to the pad. The rightmost
    // edge must stay inside the pad's width.
    for (TImageCarte* carte : fiche.f.Cartes)
      if (carte->parentWidget() == fiche.f.Panel[3]) droite = std::max(droite, carte->geometry().right());
    EXPECT_LT(droite, fiche.f.Panel[3]->width());
  }
}

// What the user sees of a layout: every pad and the four option buttons.
std::vector<std::string> Tableau(Fiche& fiche) {
  std::vector<std::string> v;
  for (int p : {1, 2, 3, 4, 6, 7, 8, 9}) v.push_back(fiche.Vu(p));
  for (QPushButton* b : {fiche.f.BitBtn1, fiche.f.BitBtn2, fiche.f.BitBtn3, fiche.f.BitBtn4})
    v.push_back(b->text().toStdString() + (b->palette().color(QPalette::ButtonText) == Rouge ? " (set)" : ""));
  return v;
}

TEST(Annuler, TheIndicatorComesAfterHalfASecondAndCancelKeepsTheLayout) {
  for (const bool echappe : {false, true}) {
    SCOPED_TRACE(echappe ? "Escape" : "Cancel");
    Fiche fiche;
    fiche.Pose(Lourde());
    fiche.f.MontreOptions();
    const std::vector<std::string> avant = Tableau(fiche);
    QSignalSpy fin(&fiche.p(), &TProgramme::AnalyseTerminee);
    fiche.Clique(fiche.f.SpeedButton1);
    ASSERT_TRUE(fiche.f.AnalyseEnCours());
    // Right after the click the indicator is hidden. It must appear within five seconds, with an
    // enabled Cancel button and a node count.
    EXPECT_FALSE(fiche.f.Progres->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(fiche.f.Progres->isVisible(), 5000);
    EXPECT_TRUE(fiche.f.BoutonAnnuler->isEnabled());
    EXPECT_EQ(fiche.f.BoutonAnnuler->text(), QS(Fr.legendes.Annuler));
    QTRY_VERIFY_WITH_TIMEOUT(fiche.f.ProgresTexte->text().contains(QS(Fr.legendes.ProgresNoeuds)), 5000);
    // Escape and the Cancel button are tried in separate passes and must give the same result.
    if (echappe) QTest::keyClick(&fiche.f, Qt::Key_Escape);
    else fiche.Clique(fiche.f.BoutonAnnuler);
    QTRY_VERIFY_WITH_TIMEOUT(!fiche.f.AnalyseEnCours(), 5000);
    ASSERT_EQ(fin.count(), 1);
    // AnalyseTerminee is emitted once with Arretee. No message is shown, the main window and its
    // buttons are back to normal, and both the board and the South entries option are as before.
    EXPECT_EQ(fin[0][0].value<IssueAnalyse>(), IssueAnalyse::Arretee);
    EXPECT_FALSE(fiche.f.Progres->isVisible());
    EXPECT_FALSE(fiche.p().Resultats().isVisible());
    EXPECT_TRUE(fiche.f.isVisible());
    EXPECT_EQ(fiche.Message(), "");
    EXPECT_EQ(fiche.f.SpeedButton1->text(), QS(Fr.legendes.SpeedButton1));
    EXPECT_TRUE(fiche.f.BitBtn1->isEnabled());
    EXPECT_EQ(Tableau(fiche), avant);
    EXPECT_EQ(fiche.p().analyse().limite.RemonteesSud, 4);
  }
}

TEST(Annuler, AShortAnalysisShowsNoIndicator) {
  Fiche fiche;
  fiche.Pose(Demande("AQ10", "432"));
  fiche.Clique(fiche.f.SpeedButton1);
  QTRY_VERIFY(fiche.p().Resultats().isVisible());
  // The short search ends before the indicator's delay; waiting 600 ms more shows the indicator
  // does not turn up late.
  QTest::qWait(600);
  EXPECT_FALSE(fiche.f.Progres->isVisible());
}

TEST(Quitter, StopsARunningAnalysisAndEndsNormally) {
  Fiche fiche;
  fiche.Pose(Lourde());
  QSignalSpy fin(&fiche.p(), &TProgramme::AnalyseTerminee);
  fiche.Clique(fiche.f.SpeedButton1);
  // The 300 ms wait lets the heavy search start before SpeedButton5, with its default Termine,
  // ends the program.
  QTest::qWait(300);
  ASSERT_TRUE(fiche.f.AnalyseEnCours());
  fiche.Clique(fiche.f.SpeedButton5); // the program's own ending: no event loop runs here
  QTRY_COMPARE_WITH_TIMEOUT(fin.count(), 1, 3000);
  EXPECT_EQ(fin[0][0].value<IssueAnalyse>(), IssueAnalyse::Arretee);
}

// A layout with every kind of card, chip and constraint, set as the user sets it.
std::vector<TDemande> DispositionsDeToutesSortes() {
  std::vector<TDemande> v;
  TDemande d = Demande("AQT", "432");
  v.push_back(d);
  d = Demande("KJ9", "A8");
  d.west = "Q";
  d.east = "2";
  d.westUnknown = 2;
  d.eastOther = 3;
  d.discardsSouth = "7";
  d.discardsWest = "5";
  d.discardsNorth = "6";
  d.discardsEast = "3";
  d.westParity = "odd";
  d.longOpp = "west";
  d.strongOpp = "east";
  v.push_back(d);
  d = Demande("AKQ2", "543");
  d.entriesSouth = 1;
  v.push_back(d);
  return v;
}

TEST(Donne, SavedThenOpenedGivesTheSameBoardAndOptions) {
  Fiche fiche;
  const QString fichier = QDir(fiche.dossier.path()).filePath("donne.json");
  // DemandeFichier always returns one fixed path, so saving and opening need no dialog.
  fiche.f.DemandeFichier = [&](bool) { return fichier; };
  for (const TDemande& d : DispositionsDeToutesSortes()) {
    SCOPED_TRACE(TexteDisposition(d));
    fiche.Clique(fiche.f.SpeedButton3);
    fiche.Pose(d);
    fiche.f.MontreOptions();
    const std::vector<std::string> avant = Tableau(fiche);
    // Ctrl+S writes the file, and the North hand read back from it must match the layout.
    QTest::keyClick(&fiche.f, Qt::Key_S, Qt::ControlModifier);
    QFile f(fichier);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(LitDisposition(f.readAll().toStdString()).north, d.north);
    fiche.Clique(fiche.f.SpeedButton3);
    // The reset must change the snapshot; otherwise reopening the file would prove nothing.
    ASSERT_NE(Tableau(fiche), avant);
    QTest::keyClick(&fiche.f, Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(fiche.Message(), "");
    EXPECT_EQ(Tableau(fiche), avant);
  }
  // The buttons do what the keys do.
  fiche.Clique(fiche.f.SpeedButton3);
  // BoutonOuvrir reopens the last file saved, the third layout, so North shows AKQ2 and West is
  // empty.
  fiche.Clique(fiche.f.BoutonOuvrir);
  EXPECT_EQ(fiche.Vu(2), "");
  EXPECT_EQ(fiche.Vu(3), "AKQ2");
}

TEST(Donne, ADamagedOrForeignFileIsRefusedAndChangesNothing) {
  struct Cas {
    const char* quoi;
    // An empty content means the file is never written, which covers the missing-file case; its
    // empty reason is contained in any message.
    QByteArray contenu; // empty: no such file
    const char* raison;
  };
  const Cas cas[] = {
      {"cut short", R"({"north": "AQ10", "sou)", "not JSON"},
      {"another program's", R"({"name": "x", "version": 2})", "unknown key \"name\""},
      {"an impossible layout", R"({"north": "AK", "west": "K"})", "card K given twice"},
      {"missing", "", ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Fiche fiche;
    TDemande d = Demande("AQ2", "K3");
    d.eastUnknown = 1;
    fiche.Pose(d);
    fiche.f.MontreOptions();
    const std::vector<std::string> avant = Tableau(fiche);
    const QString fichier = QDir(fiche.dossier.path()).filePath("donne.json");
    if (!c.contenu.isEmpty()) {
      QFile f(fichier);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.contenu);
    }
    // OuvreDisposition returns false, the refusal message names the reason, and the board and
    // options keep their snapshot.
    EXPECT_FALSE(fiche.f.OuvreDisposition(fichier));
    EXPECT_TRUE(fiche.Message().startsWith(QS(Fr.messages.DonneRefusee))) << fiche.Message().toStdString();
    EXPECT_TRUE(fiche.Message().contains(QString::fromUtf8(c.raison))) << fiche.Message().toStdString();
    EXPECT_EQ(Tableau(fiche), avant);
  }
}

TEST(Donne, CtrlZBringsBackTheLayoutClearedByAReset) {
  struct Cas {
    const char* quoi;
    void (*remise)(Fiche&);
  };
  // Each case clears the board a different way: the reset button, the language flag, or an
  // analysis followed by a return.
  const Cas cas[] = {
      {"INITIALISER", [](Fiche& fiche) { fiche.Clique(fiche.f.SpeedButton3); }},
      {"language switch", [](Fiche& fiche) { fiche.Clique(fiche.f.Image3); }},
      {"RETURN",
       [](Fiche& fiche) {
         fiche.Clique(fiche.f.SpeedButton1);
         QTRY_VERIFY(fiche.p().Resultats().isVisible());
         fiche.Clique(&fiche.p().Resultats().BoutonRetour());
       }},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Fiche fiche;
    TDemande d = Demande("AJ2", "K43");
    d.west = "Q";
    d.eastUnknown = 1;
    d.discardsEast = "5";
    d.westParity = "even";
    fiche.Pose(d);
    fiche.f.MontreOptions();
    const std::vector<std::string> avant = Tableau(fiche);
    c.remise(fiche);
    ASSERT_EQ(fiche.Vu(2), "");
    ASSERT_EQ(fiche.Vu(4), "");
    QTest::keyClick(&fiche.f, Qt::Key_Z, Qt::ControlModifier);
    std::vector<std::string> apres = Tableau(fiche);
    // After the language switch the option captions are English, so only the first eight entries,
    // the pads, are compared with the snapshot.
    if (std::string(c.quoi) == "language switch") {
      // The option captions are now English; the board is the same.
      apres.resize(8);
      std::vector<std::string> cartes(avant.begin(), avant.begin() + 8);
      EXPECT_EQ(apres, cartes);
      EXPECT_EQ(fiche.f.BitBtn1->text(), QS(En.legendes.PariteButton2));
    } else {
      EXPECT_EQ(apres, avant);
    }
    // A reset of an empty board keeps what the reset before it cleared; it comes back once.
    fiche.Clique(fiche.f.SpeedButton3);
    fiche.Clique(fiche.f.SpeedButton3);
    QTest::keyClick(&fiche.f, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(fiche.Vu(2), "Q");
    QTest::keyClick(&fiche.f, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(fiche.Vu(2), "Q");
  }
}

} // namespace
} // namespace vortanel
