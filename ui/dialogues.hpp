#pragma once
// The four option dialogs: West's parity (TForm3), the entries granted to South or
// North (TForm6), the longer opponent (TForm7) and the stronger one (TForm8). Each
// stores its value in the constraint record as soon as it is chosen; the main window
// then shows it on the option button.
#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "core/analyse.hpp"
#include "results/view/ecran.hpp"
#include "texts/textes.hpp"

class QComboBox;
class QLabel;
class QPushButton;

namespace vortanel {

// Title, explanation, three choice buttons (the one in force pressed) and RETURN.
class TDialogueChoix : public QDialog {
  Q_OBJECT
public:
  struct TModele {
    std::string TLegendes::*titre;
    std::string TLegendes::*boutons[3]; // Button2, Button3, Button4
    int valeurs[3];                     // 0: free
    std::string TLegendes::*libre;      // the button whose value is free
  };

  TDialogueChoix(std::function<int()> lit, std::function<void(int)> ecrit, const TModele& modele, const TEcran& ecran,
                 QWidget* parent);

  void FaitLangue(Langue langue);
  void Button2Click() { Choisit(0); }
  void Button3Click() { Choisit(1); }
  void Button4Click() { Choisit(2); }
  void Button5Click() { accept(); }

  bool Choisi() const { return lit_() != 0; }
  // The option button's caption for the stored value.
  QString LegendeOption(Langue langue) const;

  QLabel* Label1;
  QLabel* Label2;
  QPushButton* Button2;
  QPushButton* Button3;
  QPushButton* Button4;
  QPushButton* Button5;

protected:
  // The button of the value in force shows pressed.
  void showEvent(QShowEvent* event) override;

private:
  void Choisit(int i);
  std::array<QPushButton*, 3> Boutons() const { return {Button2, Button3, Button4}; }

  std::function<int()> lit_;
  std::function<void(int)> ecrit_;
  TModele modele_;
};

// West's parity, the longer opponent and the stronger one: the same dialog on three
// constraints, each its own type for the main window.
class TForm3 : public TDialogueChoix {
public:
  TForm3(TLimite& limite, const TEcran& ecran, QWidget* parent = nullptr);
};
class TForm7 : public TDialogueChoix {
public:
  TForm7(TLimite& limite, const TEcran& ecran, QWidget* parent = nullptr);
};
class TForm8 : public TDialogueChoix {
public:
  TForm8(TLimite& limite, const TEcran& ecran, QWidget* parent = nullptr);
};

// Entry limits. Each list holds 0..5 and, seventh, "Unlimited"; choosing "Unlimited" on
// both lists clears a limit set earlier.
class TForm6 : public QDialog {
  Q_OBJECT
public:
  TForm6(TLimite& limite, const TEcran& ecran, QWidget* parent = nullptr);

  void FaitLangue(Langue langue);
  // Sets the lists to the stored limit ("Unlimited" where there is none) and remembers
  // the hands' lengths on the board, against which RETURN checks the choice.
  void Prepare(int longueurSud, int longueurNord);
  void Button1Click();

  bool Limite() const { return limite_.RemonteesSud <= 5 || limite_.RemonteesNord <= 5; }
  QString LegendeOption(Langue langue) const;

  QLabel* Memo1;
  QLabel* Label1;
  QLabel* Label2;
  QComboBox* ListeSud;
  QComboBox* ListeNord;
  QPushButton* Button1;

private:
  TLimite& limite_;
  int longueurSud_ = 0, longueurNord_ = 0;
};

} // namespace vortanel
