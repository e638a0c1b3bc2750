#pragma once
// The main window: the nine pads and the pack of card pictures, the option buttons and
// their dialogs, the display choices, the language flags and the commands ANALYSER,
// INITIALISER, QUITTER and the help. Card moves go through the pads' move rules; the
// analysis runs on the program's worker thread.
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

#include "engine/analyseur.hpp"

class QGroupBox;
class QProgressBar;

class QPushButton;
class QRadioButton;
class QToolButton;

namespace vortanel {

class TForm1;
class TDialogueChoix;
class TForm3;
class TForm6;
class TForm7;
class TForm8;
class TNlabel;
class TProgramme;
class TVerificationMiseAJour;

// A pad: a click selects it as the target of card clicks, a picture dropped on it
// moves there when the move rules allow.
class TPanneau : public QFrame {
  Q_OBJECT
public:
  TPanneau(int tag, TForm1& fiche, QWidget* parent);
  int Tag() const { return tag_; }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  int tag_;
  TForm1& fiche_;
};

// A card or chip picture; its number is its index in the pads' model.
class TImageCarte : public QLabel {
  Q_OBJECT
public:
  TImageCarte(int numero, int code, TForm1& fiche);
  int Numero() const { return numero_; }
  int Code() const { return code_; }

  // The drag's data names the picture by its number.
  static const char* FormatGlisse();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  int numero_, code_;
  TForm1& fiche_;
  QPoint depart_;
  bool glisse_ = false;
};

// A picture that acts on a click (the language flags).
class TImageCliquable : public QLabel {
  Q_OBJECT
public:
  using QLabel::QLabel;
signals:
  void Clique();

protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
};

class TForm1 : public QWidget {
  Q_OBJECT
public:
  // Builds the controls; the dialogs are created afterwards in the start-up order,
  // then FormCreate readies the window (CreeFenetres).
  explicit TForm1(TProgramme& programme, QWidget* parent = nullptr);
  ~TForm1() override;

  TProgramme& Programme() { return programme_; }

  // Removes the files a former update left, links the dialogs and the program, sets the
  // captions and pictures and runs INITIALISER.
  void FormCreate();
  // The release check, once the window is shown. An empty site asks nothing of the network.
  void VerifieMiseAJour(const QUrl& site);
  TVerificationMiseAJour* MiseAJour() const { return miseAJour_; }
  // The option buttons show the values stored in the constraints (a layout given at start).
  void MontreOptions();

  // Captions and hints of this window and its dialogs in the program's language.
  void FaitLangue();
  void FaitFrancais();
  void FaitAnglais();
  // The card faces, whose letters follow the language.
  void FaitImages();
  void FaitRadioGroup();
  void RadioGroup1Click();
  void RadioGroup2Click();
  void FaitRecepteurActif(int tapis);
  void InitialiseCouleursPanel();
  void SpeedButton1Click(); // ANALYSER
  void SpeedButton3Click(); // INITIALISER
  void SpeedButton5Click(); // QUITTER
  void BitBtn1Click();      // parity
  void BitBtn2Click();      // entries
  void BitBtn3Click();      // long opponent
  void BitBtn4Click();      // strong opponent
  void BitBtn5Click();      // help; says where the document is when nothing opens it
  void Button1Click();      // back to the laid-out North-South cards
  void BoutonSauverClick(); // "Save layout", Ctrl+S
  void BoutonOuvrirClick(); // "Open layout", Ctrl+O
  // Lays out a layout file; a file that is not one is refused with a message and the
  // board stays as it was. Returns whether it was laid out.
  bool OuvreDisposition(const QString& fichier);
  // Ctrl+Z: the layout cleared by the last RETURN, INITIALISER or language switch.
  void AnnuleRemise();
  // Cancel of the progress indicator, Escape: stops the analysis, the layout stays.
  void AnnuleAnalyse();

  // Card handlers: a drag over a pad, a drop on it, a click on a picture.
  bool LacheCarte(int image, int tapis) const;
  void DeplaceCarte(int image, int tapis);
  void EnvoieCarte(int image);
  // Every picture laid out on its pad: cards highest first, then chips 16, then 17.
  void RemiseEnOrdreDesMains();

  // The pad that receives clicked cards; 0 for the hidden area (none selected).
  int RecepteurActif() const { return recepteur_; }
  bool AnalyseEnCours() const { return occupe_; }
  // The decoration shown by the last INITIALISER (0..10).
  int Decor() const { return decor_; }
  // The message box shown last, while it is open.
  QMessageBox* DernierMessage() const { return message_; }
  // Opens a document or a folder; the system's opener unless replaced. False: nothing
  // could open it.
  std::function<bool(const QUrl&)> OuvreDocument;
  // Ends the program; a running analysis is stopped first. Replaced in tests.
  std::function<void(bool enCours)> Termine;
  // The file to save the layout to (sauver) or to open; empty when the user gave none.
  // The system's file dialog unless replaced.
  std::function<QString(bool sauver)> DemandeFichier;

  std::array<TPanneau*, 10> Panel{}; // [1..9]
  std::vector<TImageCarte*> Cartes;  // by picture number
  QPushButton* BitBtn1;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  QPushButton* BitBtn5;
  QToolButton* SpeedButton1;
  QToolButton* SpeedButton3;
  QToolButton* SpeedButton5;
  QPushButton* Button1;
  QPushButton* BoutonSauver;
  QPushButton* BoutonOuvrir;
  // Shown half a second into an analysis: what the search has done, and Cancel.
  QFrame* Progres;
  QLabel* ProgresTexte;
  QProgressBar* ProgresBarre;
  QPushButton* BoutonAnnuler;
  QLabel* Label1;
  QLabel* Label28;
  QGroupBox* RadioGroup1;
  QGroupBox* RadioGroup2;
  std::array<QRadioButton*, 2> RadioGroup1Items{};
  std::array<QRadioButton*, 2> RadioGroup2Items{};
  QLabel* Image1;
  TImageCliquable* Image2; // French flag
  TImageCliquable* Image3; // English flag
  QLabel* Image4;
  QLabel* Image6;
  std::array<TNlabel*, 5> NLabel{}; // [1..4]
  TForm3* Form3 = nullptr;
  TForm6* Form6 = nullptr;
  TForm7* Form7 = nullptr;
  TForm8* Form8 = nullptr;

protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

private:
  void ConstruitTapis();
  void ConstruitCommandes();
  void Message(const QString& texte);
  // Where the help document is, offering to open its folder.
  void QuestionAide();
  QString CheminAide() const;
  void Occupe(bool occupe);
  void AnalyseTerminee(IssueAnalyse issue);
  void AnalyseEchouee(const QString& erreur);
  void MontreProgres(qint64 noeuds, double secondes, int pli);
  void RetourAuxCartes();
  void RestaurePositionInitiale();
  void RemiseAZeroPartielle();
  // Lays out a checked layout and shows its constraints on the option buttons.
  void PoseLaDisposition(const TDemande& d);
  // The pictures that do not change while the program runs, read once.
  void ChargeDecorations();
  // ANALYSER's caption and icon, idle or busy.
  void MontreEtatAnalyse();
  void BoutonsLibres();
  // The option button that shows a choice dialog's value.
  QPushButton* BoutonDe(const TDialogueChoix* d) const;
  void MontreOption(QPushButton* bouton, bool choisi, const QString& legende);
  void ReprendAffichage();
  void DisposeTapis(int tapis);
  int Longueur(int tapis) const;

  TProgramme& programme_;
  int recepteur_ = 0;
  bool occupe_ = false;
  int decor_ = 0;
  unsigned analyses_ = 0; // numbers the analyses, so a late timer shows no indicator
  QPointer<QMessageBox> message_;
  QIcon iconeAnalyser_, iconeTasse_;
  TVerificationMiseAJour* miseAJour_ = nullptr;
};

// Start-up: creates every window once, hidden, in this order: main window, results
// window, parity dialog, game-tree window, entries dialog, long-opponent dialog,
// strong-opponent dialog, report window; then readies the main window (FormCreate).
TForm1& CreeFenetres(TProgramme& programme);
// The same, then shows the main window maximised.
TForm1& MontreFenetrePrincipale(TProgramme& programme);

} // namespace vortanel
