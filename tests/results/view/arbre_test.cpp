// The game-tree window driven from the results window's tree buttons and depth box:
// the pictures drawn, the depth, the question above 500 pictures, "RETURN", the card
// folders and the language.
#include <gtest/gtest.h>

#include <QDir>
#include <QGraphicsPixmapItem>
#include <QImage>
#include <QTemporaryDir>

#include "core/saisie.hpp"
#include "engine/analyseur.hpp"
#include "results/view/fenetre_arbre.hpp"
#include "results/view/fenetre_resultats.hpp"
#include "tests/donne.hpp"

namespace vortanel {
namespace {

// Holds one analysis, its French texts, a results window and a tree window linked to it. Messages
// and confirmations go to lambdas that record them, so tests read them back instead of waiting on
// a user.
class FenetreArbre : public ::testing::Test {
protected:
  // The card folder base is set before ChargeTextes loads the texts. The tree window is linked
  // with Relie and its callbacks set before the results window is shown.
  void Ouvre(const char* nord, const char* sud, const QString& base = QString()) {
    ASSERT_EQ(AnalyseDonne(Demande(nord, sud), a), IssueAnalyse::Analysee);
    textes.dossiers.Base = base.toStdString();
    ChargeTextes(textes, Langue::Francais);
    resultats = std::make_unique<Tform2>(a, TEcran{}, textes);
    resultats->Message = [this](const QString& m) { messages << m; };
    arbre = std::make_unique<TForm4>(a, textes.dossiers, Langue::Francais);
    arbre->Relie(*resultats);
    arbre->Message = [this](const QString& m) { messages << m; };
    // Records each question and answers with reponse, which a test sets before clicking to accept
    // or refuse a large tree.
    arbre->Confirme = [this](const QString& q) {
      questions << q;
      return reponse;
    };
    resultats->FormShow();
  }

  // Pictures on the scene, as the user sees them.
  std::vector<QGraphicsPixmapItem*> Images() {
    std::vector<QGraphicsPixmapItem*> images;
    // Only items tagged CodeImageNoeud in data slot 0 count as pictures; any other scene item is
    // skipped.
    for (QGraphicsItem* i : arbre->Scene().items())
      if (i->data(0).toInt() == CodeImageNoeud) images.push_back(static_cast<QGraphicsPixmapItem*>(i));
    return images;
  }

  // The largest y among the pictures, or 0 when there are none; it tells how far down the drawn
  // depth went.
  int PliLePlusBas() {
    int y = 0;
    for (QGraphicsPixmapItem* i : Images()) y = std::max(y, int(i->pos().y()));
    return y;
  }

  Analyse a;
  TTextes textes;
  std::unique_ptr<Tform2> resultats;
  std::unique_ptr<TForm4> arbre;
  QStringList messages, questions;
  bool reponse = true;
};

// Neither a strategy nor a world has been chosen, so the button only gives one message and the
// results window stays up.
TEST_F(FenetreArbre, SansStrategieNiMondeUnMessage) {
  Ouvre("AQ10", "432");
  resultats->BoutonArbreNormal().click();
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages[0], "Lancez l'analyse d'un monde ou d'une stratégie");
  EXPECT_FALSE(arbre->isVisible());
  EXPECT_TRUE(resultats->isVisible());
  EXPECT_EQ(arbre->NbImages(), 0);
}

TEST_F(FenetreArbre, LArbreDUneStrategieEtSaProfondeur) {
  Ouvre("AQ10", "432");
  resultats->BlocStrategie(101);
  resultats->BoutonArbreNormal().click();
  ASSERT_TRUE(arbre->isVisible());
  EXPECT_FALSE(resultats->isVisible());
  EXPECT_EQ(arbre->BoutonRetour().text(), "RETOUR");
  // The expected layout is built apart from the window, from the tree the results window shows,
  // with the 64 by 100 pictures of the normal button.
  const TDispositionArbre attendu = DispositionStrategie(resultats->Jeu().ArbreAffiche(), 12, 64, 100);
  EXPECT_EQ(arbre->NbImages(), attendu.NbImages());
  ASSERT_EQ(int(Images().size()), attendu.NbImages());
  EXPECT_EQ(Images().front()->pixmap().size(), QSize(64, 100));
  // A row step here is 13 * 100 / 10 = 130 pixels, so a lowest y over 390 goes past three steps.
  EXPECT_GT(PliLePlusBas(), 13 * 100 / 10 * 3); // below the fourth card
  EXPECT_EQ(arbre->Scene().sceneRect(), QRectF(0, 0, attendu.largeurDessin, attendu.hauteurDessin));
  EXPECT_TRUE(questions.isEmpty());
  arbre->BoutonRetour().click();

  // Depth "  3 " with the small pictures: three rows of 49-pixel cards.
  resultats->Profondeur().setCurrentIndex(0);
  resultats->BoutonArbreMini().click();
  ASSERT_TRUE(arbre->isVisible());
  EXPECT_EQ(arbre->Disposition().profondeur, 3);
  EXPECT_EQ(Images().front()->pixmap().size(), QSize(33, 49));
  // Rows step by 13 * 49 / 10 = 63 in integer maths, so the third row sits at 2 * 63 + 10 = 136.
  EXPECT_EQ(PliLePlusBas(), 13 * 49 / 10 * 2 + 10);
  EXPECT_LT(arbre->NbImages(), attendu.NbImages());
}

TEST_F(FenetreArbre, AuDelaDe500ImagesLaQuestion) {
  Ouvre("AJ7", "K943"); // strategy 1 at four tricks draws 1573 pictures
  resultats->BlocStrategie(101);

  // Refused, the window stays closed with nothing drawn.
  reponse = false;
  resultats->BoutonArbreMini().click();
  ASSERT_EQ(questions.size(), 1);
  EXPECT_TRUE(questions[0].startsWith("Vous allez générer un arbre de 1573 cartes.\nL'expérience"));
  EXPECT_TRUE(questions[0].endsWith("\nVoulez-vous continuer ?"));
  EXPECT_FALSE(arbre->isVisible());
  EXPECT_TRUE(resultats->isVisible());
  EXPECT_TRUE(Images().empty());
  EXPECT_EQ(resultats->Jeu().Position(), 1); // the strategy shown again from its first card

  reponse = true;
  resultats->BoutonArbreMini().click();
  EXPECT_EQ(questions.size(), 2);
  ASSERT_TRUE(arbre->isVisible());
  EXPECT_EQ(int(Images().size()), 1573);
  arbre->BoutonRetour().click();

  // A smaller depth needs no question.
  resultats->Profondeur().setCurrentIndex(1);
  // This depth stays within SeuilConfirmationArbre pictures, so Confirme is not called and the
  // count stays 2.
  resultats->BoutonArbreMini().click();
  EXPECT_EQ(questions.size(), 2);
  EXPECT_TRUE(arbre->isVisible());
  EXPECT_LE(arbre->NbImages(), SeuilConfirmationArbre);
}

TEST_F(FenetreArbre, RetourPuisLaStrategieSeRejoue) {
  Ouvre("AQ10", "432");
  resultats->BlocStrategie(101);
  resultats->CarteMin(0); // West's first card: declarer answers
  ASSERT_EQ(resultats->Jeu().Position(), 3);
  resultats->BoutonArbreNormal().click();
  ASSERT_TRUE(arbre->isVisible());

  arbre->BoutonRetour().click();
  EXPECT_FALSE(arbre->isVisible());
  EXPECT_TRUE(resultats->isVisible());
  EXPECT_TRUE(arbre->Scene().items().isEmpty());
  // Returning empties the scene and sets the strategy back to its first card, with one entry in
  // Releve.
  EXPECT_EQ(resultats->Jeu().Position(), 1);
  EXPECT_EQ(resultats->Jeu().Releve().size(), 1u);
  EXPECT_EQ(resultats->Jeu().Mode(), ModeJeu::Strategie);
  // The tree can be drawn again, the same.
  resultats->BoutonArbreNormal().click();
  EXPECT_EQ(arbre->NbImages(), DispositionStrategie(resultats->Jeu().ArbreAffiche(), 12, 64, 100).NbImages());
}

TEST_F(FenetreArbre, LArbreDUnMonde) {
  Ouvre("AQ10", "432");
  resultats->BlocMonde(0);
  resultats->BoutonArbreNormal().click();
  ASSERT_TRUE(arbre->isVisible());
  // West void, East K J 9: one line of play, twelve cards in one column.
  EXPECT_EQ(arbre->NbImages(), 12);
  // A single line of play puts every picture at x = 11 * 64 / 10 = 70.
  for (QGraphicsPixmapItem* i : Images()) EXPECT_EQ(i->pos().x(), 11 * 64 / 10);
  arbre->BoutonRetour().click();
  EXPECT_EQ(resultats->Jeu().Mode(), ModeJeu::Monde);
  EXPECT_EQ(resultats->Jeu().MondeCourant(), 0);
}

TEST_F(FenetreArbre, ImagesDuDossierDesCartesSinonDessinees) {
  QTemporaryDir base;
  ASSERT_TRUE(base.isValid());
  // Only coupe.png exists in the French folder for 100-pixel cards, one solid green, so its centre
  // pixel tells it from drawn pictures.
  const QString dossier = base.path() + "/Cartes/cartes_100/francais/";
  ASSERT_TRUE(QDir().mkpath(dossier));
  QImage coupe(64, 100, QImage::Format_RGB32);
  coupe.fill(QColor(10, 200, 30));
  ASSERT_TRUE(coupe.save(dossier + "coupe.png"));

  Ouvre("AQ", "32", base.path());
  resultats->BlocStrategie(101);
  resultats->BoutonArbreNormal().click();
  ASSERT_TRUE(arbre->isVisible());
  int succes = 0;
  for (QGraphicsPixmapItem* i : Images()) {
    // Data slot 1 holds the picture's index in the layout, which gives its card.
    const TImageArbre& n = arbre->Disposition().images[size_t(i->data(1).toInt())];
    const QColor centre = i->pixmap().toImage().pixelColor(32, 50);
    if (n.carte == CarteSucces) {
      ++succes;
      EXPECT_EQ(centre, QColor(10, 200, 30));
    } else {
      EXPECT_NE(centre, QColor(10, 200, 30)); // drawn: no file for the others
    }
  }
  EXPECT_EQ(succes, 3);
}

TEST_F(FenetreArbre, ChangementDeLangue) {
  Ouvre("AQ10", "432");
  resultats->BlocStrategie(101);
  resultats->BoutonArbreNormal().click();
  ASSERT_TRUE(arbre->isVisible());
  EXPECT_NE(arbre->JeuImages().dossier.find("/francais/"), std::string::npos);

  // Switching language relabels the button, moves to the English picture folder and keeps every
  // picture on the scene.
  arbre->FaitLangue(Langue::Anglais);
  EXPECT_EQ(arbre->BoutonRetour().text(), "RETURN");
  EXPECT_NE(arbre->JeuImages().dossier.find("/anglais/"), std::string::npos);
  EXPECT_EQ(int(Images().size()), arbre->NbImages());
  arbre->BoutonRetour().click();

  // With the game quit there is again neither strategy nor world, and the message comes out in
  // English, the language last set.
  resultats->Jeu().Quitte();
  resultats->BoutonArbreMini().click();
  ASSERT_FALSE(messages.isEmpty());
  EXPECT_EQ(messages.back(), "Launch the analysis of a world or a strategy");
  arbre->FaitLangue(Langue::Francais);
  EXPECT_EQ(arbre->BoutonRetour().text(), "RETOUR");
}

} // namespace
} // namespace vortanel
