#include "ui/dialogues.hpp"

#include <gtest/gtest.h>

#include <QStyle>

#include "tests/ui/fiche.hpp"

namespace vortanel {
namespace {

const TLegendes& Fr = TextesDe(Langue::Francais).legendes;

QColor CouleurTexte(const QPushButton* b) { return b->palette().color(QPalette::ButtonText); }
const QColor Rouge(255, 0, 0), Marine(0, 0, 128);

// The three choice dialogs: each click stores at once, the last one before RETURN wins,
// and the option button then shows the choice in red, or the free caption in navy.
TEST(Dialogues, ChoicesAreStoredAndShownOnTheOptionButton) {
  struct Cas {
    const char* quoi;
    int dialogue;           // 1 parity, 3 long, 4 strong (the option button's number)
    std::vector<int> clics; // 2, 3 or 4: the dialog's buttons
    int valeur;             // the constraint stored, 0 when free
    std::string TLegendes::*legende;
    bool rouge;
  };
  const Cas cas[] = {
      {"even", 1, {2}, int(TParite::Paire), &TLegendes::PariteButton2, true},
      {"odd", 1, {3}, int(TParite::Impaire), &TLegendes::PariteButton3, true},
      {"even then free", 1, {2, 4}, 0, &TLegendes::PariteButton4, false},
      {"long West", 3, {2}, int(TFlanc::Ouest), &TLegendes::LongButton2, true},
      {"long East then free", 3, {4, 3}, 0, &TLegendes::LongButton3, false},
      {"long West then East", 3, {2, 4}, int(TFlanc::Est), &TLegendes::LongButton4, true},
      {"strong East", 4, {4}, int(TFlanc::Est), &TLegendes::FortButton4, true},
      {"strong free", 4, {3}, 0, &TLegendes::FortButton3, false},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    Fiche fiche;
    TForm1& f = fiche.f;
    QPushButton* option = c.dialogue == 1 ? f.BitBtn1 : c.dialogue == 3 ? f.BitBtn3 : f.BitBtn4;
    TDialogueChoix* d = c.dialogue == 1   ? static_cast<TDialogueChoix*>(f.Form3)
                        : c.dialogue == 3 ? static_cast<TDialogueChoix*>(f.Form7)
                                          : static_cast<TDialogueChoix*>(f.Form8);
    fiche.Clique(option);
    ASSERT_TRUE(d->isVisible());
    for (int b : c.clics) fiche.Clique(b == 2 ? d->Button2 : b == 3 ? d->Button3 : d->Button4);
    EXPECT_TRUE(d->isVisible()); // a choice leaves the dialog open
    fiche.Clique(d->Button5);
    EXPECT_FALSE(d->isVisible());
    const TLimite& l = fiche.p().analyse().limite;
    EXPECT_EQ(c.dialogue == 1 ? int(l.Parite[Ouest]) : c.dialogue == 3 ? int(l.FlancLong) : int(l.FlancFort), c.valeur);
    EXPECT_EQ(option->text(), QS(Fr.*c.legende));
    EXPECT_EQ(CouleurTexte(option), c.rouge ? Rouge : Marine);
  }
}

// The dialogs open as ordinary modal dialogs over the main window, no larger than their
// content, and a choice dialog shows the value in force pressed.
TEST(Dialogues, OpenSizedToTheirContentWithTheChoiceInForce) {
  Fiche fiche;
  TForm1& f = fiche.f;
  fiche.Pose(Demande("AQ", "KJ3"));
  const struct {
    QPushButton* option;
    QDialog* dialogue;
  } dialogues[] = {{f.BitBtn1, f.Form3}, {f.BitBtn2, f.Form6}, {f.BitBtn3, f.Form7}, {f.BitBtn4, f.Form8}};
  for (const auto& d : dialogues) {
    SCOPED_TRACE(d.dialogue->metaObject()->className());
    fiche.Clique(d.option);
    ASSERT_TRUE(d.dialogue->isVisible());
    EXPECT_TRUE(d.dialogue->isModal());
    EXPECT_FALSE(d.dialogue->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(d.dialogue->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(d.dialogue->parentWidget(), &f);
    EXPECT_EQ(d.dialogue->size(), d.dialogue->sizeHint());
    EXPECT_LT(d.dialogue->width(), f.width());
    d.dialogue->reject();
  }
  fiche.Clique(f.BitBtn3);
  EXPECT_TRUE(f.Form7->Button3->isChecked()); // free, at start
  fiche.Clique(f.Form7->Button4);
  EXPECT_TRUE(f.Form7->Button4->isChecked());
  EXPECT_FALSE(f.Form7->Button3->isChecked());
  fiche.Clique(f.Form7->Button5);
  fiche.Clique(f.BitBtn3);
  EXPECT_TRUE(f.Form7->Button4->isChecked()); // East, as stored
  fiche.Clique(f.Form7->Button5);
  // INITIALISER frees the value: the dialog says so when it opens again.
  fiche.Clique(f.SpeedButton3);
  fiche.Clique(f.BitBtn3);
  EXPECT_TRUE(f.Form7->Button3->isChecked());
  fiche.Clique(f.Form7->Button5);
}

// The longest captions of the option buttons and of the results window's buttons fit
// them at each screen size the program is designed for, in both languages.
TEST(Dialogues, CaptionsFitTheirButtonsOnEveryScreen) {
  for (const auto& [largeur, hauteur] : {std::pair{1024, 768}, std::pair{1280, 1024}, std::pair{1920, 1080}})
    for (bool anglais : {false, true}) {
      SCOPED_TRACE(testing::Message() << largeur << "x" << hauteur << (anglais ? " en" : " fr"));
      Fiche fiche(CalculeEcran(largeur, hauteur));
      TForm1& f = fiche.f;
      if (anglais) fiche.Clique(f.Image3);
      TDemande d = Demande("AQT98", "5432");
      d.strongOpp = "west";
      d.longOpp = "east";
      d.westParity = "odd";
      d.entriesSouth = 1;
      fiche.Pose(d);
      f.MontreOptions();
      Tform2& r = fiche.p().Resultats();
      for (QPushButton* b :
           {f.BitBtn1, f.BitBtn2, f.BitBtn3, f.BitBtn4, f.BitBtn5, &r.BoutonRetour(), &r.BoutonMondeSuivant(),
            &r.BoutonStrategieSuivante(), &r.BoutonTableau(), &r.BoutonArbreNormal(), &r.BoutonArbreMini()}) {
        const int place = b->width() - 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin) -
                          (b->icon().isNull() ? 0 : b->iconSize().width());
        EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), place) << b->text().toStdString();
      }
      EXPECT_LE(QFontMetrics(r.Profondeur().font()).horizontalAdvance(r.Profondeur().placeholderText()),
                r.Profondeur().width() - 20);
    }
}

// The entries dialog, South holding three cards and North two.
class Remontees : public ::testing::Test {
protected:
  void SetUp() override { fiche.Pose(Demande("AQ", "KJ3")); }

  // Opens the dialog, picks the lists' items (6: "Non limité") and returns.
  void Choisit(int sud, int nord) {
    fiche.Clique(fiche.f.BitBtn2);
    ASSERT_TRUE(fiche.f.Form6->isVisible());
    fiche.f.Form6->ListeSud->setCurrentIndex(sud);
    fiche.f.Form6->ListeNord->setCurrentIndex(nord);
    fiche.Clique(fiche.f.Form6->Button1);
    ASSERT_FALSE(fiche.f.Form6->isVisible());
  }
  const TLimite& limite() { return fiche.p().analyse().limite; }
  QPushButton* bouton() { return fiche.f.BitBtn2; }

  Fiche fiche;
};

TEST_F(Remontees, ALimitBelowTheHandsLengthIsStored) {
  struct Cas {
    const char* quoi;
    int sud, nord;
    int remonteesSud, remonteesNord;
    const char* legende; // empty: the free caption, navy
  };
  const Cas cas[] = {
      {"South 3 is not below 3 cards", 3, 6, 14, 14, ""},
      {"South 2", 2, 6, 2, 13, " Remontées S2 N libre"},
      {"South 0", 0, 6, 0, 13, " Remontées S0 N libre"},
      {"both set: South wins", 1, 0, 1, 13, " Remontées S1 N libre"},
      {"South refused, North 1", 4, 1, 13, 1, " Remontées S libre N 1"},
      {"North 2 is not below 2 cards", 6, 2, 14, 14, ""},
      {"nothing", 6, 6, 14, 14, ""},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.quoi);
    fiche.Clique(fiche.f.SpeedButton3);
    SetUp();
    Choisit(c.sud, c.nord);
    EXPECT_EQ(limite().RemonteesSud, c.remonteesSud);
    EXPECT_EQ(limite().RemonteesNord, c.remonteesNord);
    const bool libre = std::string(c.legende).empty();
    EXPECT_EQ(bouton()->text(), libre ? QS(Fr.BitBtn2) : QString::fromUtf8(c.legende));
    EXPECT_EQ(CouleurTexte(bouton()), libre ? Marine : Rouge);
  }
}

TEST_F(Remontees, UnlimitedOnBothListsClearsTheLimit) {
  Choisit(2, 6);
  ASSERT_EQ(limite().RemonteesSud, 2);
  // Reopened, the lists show what is stored, so RETURN keeps it.
  fiche.Clique(bouton());
  EXPECT_EQ(fiche.f.Form6->ListeSud->currentIndex(), 2);
  EXPECT_EQ(fiche.f.Form6->ListeNord->currentIndex(), 6);
  fiche.Clique(fiche.f.Form6->Button1);
  EXPECT_EQ(limite().RemonteesSud, 2);
  // An invalid choice leaves the limit in force.
  Choisit(5, 6);
  EXPECT_EQ(limite().RemonteesSud, 2);
  EXPECT_EQ(bouton()->text(), " Remontées S2 N libre");
  Choisit(6, 6);
  EXPECT_EQ(limite().RemonteesSud, 14);
  EXPECT_EQ(limite().RemonteesNord, 14);
  EXPECT_EQ(bouton()->text(), QS(Fr.BitBtn2));
  EXPECT_EQ(CouleurTexte(bouton()), Marine);
}

TEST_F(Remontees, TheLimitAppliesToTheHandItWasGivenToAndEndsWithTheAnalysis) {
  Choisit(1, 6); // South KJ3 is turned to North by the preparation
  fiche.Clique(fiche.f.SpeedButton1);
  QTRY_VERIFY(fiche.p().Resultats().isVisible());
  EXPECT_TRUE(limite().RemonteesLimitees);
  EXPECT_EQ(limite().RemonteesNord, 1);
  fiche.Clique(&fiche.p().Resultats().BoutonRetour());
  EXPECT_EQ(limite().RemonteesSud, 14);
  EXPECT_EQ(limite().RemonteesNord, 14);
  EXPECT_EQ(bouton()->text(), QS(Fr.BitBtn2));
  fiche.Clique(bouton());
  EXPECT_EQ(fiche.f.Form6->ListeSud->currentIndex(), 6);
  fiche.Clique(fiche.f.Form6->Button1);
}

TEST(Dialogues, EnglishCaptionsOnTheOptionButtons) {
  Fiche fiche;
  fiche.Clique(fiche.f.Image3);
  fiche.Pose(Demande("AQ", "KJ3"));
  fiche.Clique(fiche.f.BitBtn4);
  fiche.Clique(fiche.f.Form8->Button2);
  fiche.Clique(fiche.f.Form8->Button5);
  EXPECT_EQ(fiche.f.BitBtn4->text(), "Strong opponent : West");
  fiche.Clique(fiche.f.BitBtn2);
  fiche.f.Form6->ListeNord->setCurrentIndex(1);
  fiche.Clique(fiche.f.Form6->Button1);
  EXPECT_EQ(fiche.f.BitBtn2->text(), " Entries S free N 1");
  EXPECT_EQ(fiche.f.Form6->ListeSud->itemText(6), "Unlimited");
}

} // namespace
} // namespace vortanel

namespace vortanel {
namespace {

// North alone holds the suit and may take the lead no time: no lead is possible.
TEST(Dialogues, NoEntryToTheOnlyHandHoldingTheSuit) {
  Fiche fiche;
  fiche.Pose(Demande("AKQ", ""));
  fiche.Clique(fiche.f.BitBtn2);
  fiche.f.Form6->ListeNord->setCurrentIndex(0);
  fiche.Clique(fiche.f.Form6->Button1);
  EXPECT_EQ(fiche.f.BitBtn2->text(), " Remontées S libre N 0");
  fiche.Clique(fiche.f.SpeedButton1);
  // The results window says so and goes back to the cards.
  QTRY_COMPARE(fiche.messagesResultats, QStringList{"Cette position ne fournit aucune levée"});
  EXPECT_FALSE(fiche.p().Resultats().isVisible());
  EXPECT_TRUE(fiche.f.isVisible());
  EXPECT_EQ(fiche.Vu(3), "AKQ");
  EXPECT_EQ(fiche.f.BitBtn2->text(), QS(TextesDe(Langue::Francais).legendes.BitBtn2));
}

} // namespace
} // namespace vortanel
