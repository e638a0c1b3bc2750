#pragma once
// The results window (Tform2): the grid, the list of strategies, the equivalent hands,
// the hand frequencies, the elapsed time, and the play of a strategy or of a world.
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <memory>

#include "core/analyse.hpp"
#include "results/deroulement.hpp"
#include "results/mots.hpp"
#include "results/tableaux.hpp"
#include "results/view/ecran.hpp"
#include "results/view/grille.hpp"
#include "results/view/panneau_contrats.hpp"
#include "texts/textes.hpp"

namespace vortanel {

class TPlateau;

// How long a complete trick stays on the table before the play goes on.
inline constexpr std::chrono::milliseconds PauseDuPli{500};

class Tform2 : public QWidget {
  Q_OBJECT
public:
  enum class Mode { Aucun, Strategie, Monde };

  // `textes` is read at each FaitLangue and fill; it must outlive the window.
  Tform2(Analyse& a, const TEcran& ecran, const TTextes& textes, QWidget* parent = nullptr);
  ~Tform2() override;

  void FaitLangue();
  // Shows the window on the finished analysis and fills it.
  void FormShow();
  void Button2Click();  // fills the window
  void Button4Click();  // "RETURN"
  void Button1Click();  // "Next  world"
  void Button5Click();  // "Next  treatment"
  void Button8Click();  // "Results table"
  void Button10Click(); // the hand-frequency lines

  // Grid clicks, by the cell's CodeCase.
  void BlocStrategie(int code);
  void BlocStrategiestar(int64_t code);
  void MetObjectif(int code);
  void BlocMonde(int monde);
  // A click on the entry of strategy s in the list of strategies: shows it as its
  // header in the grid does.
  void ChoisitManiement(int s);

  // A click on the defender's alternative `index` (CarteMin); after a complete trick the
  // answer comes a pause later (PauseDuPli), the window staying live meanwhile.
  void CarteMin(size_t index);
  // Tests play through without waiting.
  void FixePause(std::chrono::milliseconds duree) { pause_.setInterval(duree); }
  void MessageErreur();

  // Goal in tricks with LeveesEnPlus (0: none), kept from one analysis to the next.
  int ObjectifCourant() const { return jeu_.ObjectifCourant(); }
  int StrategieCourante() const { return jeu_.StrategieCourante(); }
  int MondeCourant() const { return jeu_.MondeCourant(); }
  Mode ModeCourant() const;
  Deroulement& Jeu() { return jeu_; }
  bool EnPause() const { return pause_.isActive(); }

  // What the user sees.
  TGrille& Grille() { return *grille_; }
  const TTableauxResultats& Tableaux() const { return tableaux_; }
  QString TexteCpu() const { return cpu_->text(); }
  QString TexteManiements() const { return maniements_->toPlainText(); }
  // Every strategy of the list has its summary (a long list gets them between events).
  bool ManiementsDecrits() const { return decrites_ >= descriptions_.size(); }
  QPlainTextEdit& ListeManiements() { return *maniements_; }
  // The panel with the shown strategy's line ("" when no strategy is shown).
  QString TexteLigne() const { return ligne_->isVisible() ? ligne_->toPlainText() : QString(); }
  QString TexteFrequences() const { return frequences_->toPlainText(); }
  QString TexteEnTeteSucces() const { return enTeteSucces_->text(); }
  QString TexteEnTeteEchecs() const { return enTeteEchecs_->text(); }
  QString TexteSucces() const { return succes_->toPlainText(); }
  QString TexteProbaSucces() const { return probaSucces_->toPlainText(); }
  QString TexteEchecs() const { return echecs_->toPlainText(); }
  QString TexteProbaEchecs() const { return probaEchecs_->toPlainText(); }
  QString TexteStrategie() const { return strategie_->isVisible() ? strategie_->text() : QString(); }
  QString TexteObjectif() const { return objectif_->isVisible() ? objectif_->text() : QString(); }
  QString TexteRemontees() const;
  QString TexteResultat() const { return resultat_->isVisible() ? resultat_->text() : QString(); }
  QString TexteMessageMonde() const { return messageMonde_->isVisible() ? messageMonde_->text() : QString(); }
  bool FinDeJeuVisible() const { return finDeJeu_->isVisible(); }
  bool FrequencesVisibles() const { return frequences_->isVisible(); }
  TPlateau& Plateau() { return *plateau_; }
  QPushButton& BoutonRetour() { return *button4_; }
  QPushButton& BoutonMondeSuivant() { return *button1_; }
  QPushButton& BoutonStrategieSuivante() { return *button5_; }
  QPushButton& BoutonTableau() { return *button8_; }
  QPushButton& BoutonArbreNormal() { return *bitBtn3_; }
  QPushButton& BoutonArbreMini() { return *bitBtn4_; }
  QComboBox& Profondeur() { return *comboBox1_; }
  TPanneauContrats& Contrats() { return *contrats_; }

  // The message box; tests replace it to read the text instead of blocking.
  std::function<void(const QString&)> Message;

signals:
  void Retour();
  void TableauDemande();
  // A game-tree button: tag 1 "mini", 2 "normal"; the depth box's index (-1: none).
  void ArbreDemande(int bouton, int indexProfondeur);

private:
  void Cree();
  void ConstruitGrille();
  void ConstruitManiements();
  void MainsEquivalentes();
  void AjusteFrequences(int caracteres); // the frequency panel's font for lines this long
  void EffaceAffichages();
  void MontreMode();                     // labels, highlights and lists of the mode just entered
  void Rafraichit();                     // after each step of the play
  void MontreLigne();                    // the shown strategy's line and the list's highlight
  void OublieManiements();               // drops the summaries and stops describing the old list
  void DecritManiements(size_t combien); // the next strategies' summaries into the list
  void EcritManiements();
  void AssureDescription(int s);
  bool eventFilter(QObject* objet, QEvent* evenement) override;
  Langue langue() const { return a_.langue; }

  Analyse& a_;
  TEcran ecran_;
  const TTextes& textes_;
  TTableauxResultats tableaux_;
  Deroulement jeu_;
  QTimer pause_;

  TGrille* grille_ = nullptr;
  QLabel *cpu_ = nullptr, *horloge_ = nullptr, *label4_ = nullptr, *nLabel3_ = nullptr;
  QPlainTextEdit *maniements_ = nullptr, *frequences_ = nullptr, *ligne_ = nullptr;
  std::vector<TDescriptionStrategie> descriptions_; // [s - 1], in descriptionsLangue_
  Langue descriptionsLangue_ = Langue::Francais;
  std::unique_ptr<DescripteurStrategies> descripteur_;
  size_t decrites_ = 0; // strategies described so far; the rest follow between events
  int generation_ = 0;  // a new fill or a return stops the describing of the old list
  QLabel *enTeteSucces_ = nullptr, *enTeteEchecs_ = nullptr;
  QPlainTextEdit *succes_ = nullptr, *probaSucces_ = nullptr, *echecs_ = nullptr, *probaEchecs_ = nullptr;
  QLabel *strategie_ = nullptr, *objectif_ = nullptr, *remonteesNord_ = nullptr, *remonteesSud_ = nullptr;
  QLabel *resultat_ = nullptr, *finDeJeu_ = nullptr, *messageMonde_ = nullptr;
  QPushButton *button1_ = nullptr, *button4_ = nullptr, *button5_ = nullptr, *button8_ = nullptr;
  QPushButton *bitBtn3_ = nullptr, *bitBtn4_ = nullptr;
  QComboBox* comboBox1_ = nullptr;
  TPlateau* plateau_ = nullptr;
  TPanneauContrats* contrats_ = nullptr;
};

} // namespace vortanel
