#pragma once
// The report window: the analysis as fixed-width text, and its saving in "Donnes".
#include <QDialog>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/analyse.hpp"
#include "report/memo.hpp"
#include "texts/textes.hpp"

class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace vortanel {

class TForm9 : public QDialog {
  Q_OBJECT

public:
  // `base` is the program's working folder; reports go to base/Donnes.
  explicit TForm9(std::filesystem::path base, QWidget* parent = nullptr);

  // Builds the report of `a` and shows it, modal, over the whole screen. `a` must stay
  // alive until the window is closed: a save reads the hands from it.
  void Ouvre(const Analyse& a);

  // Builds the report lines of `a` (EcritMemo) and appends them to the memo; the
  // strategies in words follow a few at a time between events, so that the window
  // answers while thousands of them are written.
  void Button2Click(const Analyse& a);
  // Every strategy of the report is written.
  bool Complet() const { return !redacteur_; }
  // "Save the table": the lines to base/Donnes/<hands>.txt (a new number when that file
  // exists), then the confirmation naming the file, or the error box when it cannot be
  // written (the report stays on screen).
  void BitBtn1Click();
  // "RETURN": clears the memo, forgets the lines and closes the window.
  void Button1Click();
  void reject() override;

  void FaitLangue(Langue langue);
  void FaitImages(const std::string& dossierImages);
  // The window's controls at their design places times the screen factors.
  void ComposeFiche(double facteurHorizontal, double facteurVertical, double facteurPolice);

  const std::vector<std::string>& Lignes() const { return lignes_; }
  // The tooltip of the memo at a point of its viewport: the totals line's, else "".
  QString BulleEn(QPoint point) const;

  QPlainTextEdit* Memo1;
  QPushButton* Button1;
  QPushButton* BitBtn1;

  // The confirmation and the error box; replaced in tests.
  std::function<void(const QString& texte)> Information;
  std::function<void(const QString& texte)> Erreur;

protected:
  bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
  void Oublie();
  // Writes strategies for a short while (until the last when `jusquAuBout`) and shows them.
  void EcritLesManiements(bool jusquAuBout);

  std::filesystem::path base_;
  const Analyse* analyse_ = nullptr;
  std::vector<std::string> lignes_;
  std::unique_ptr<TRedacteurManiements> redacteur_; // the strategies still to write
  QTimer* minuterie_;
  QString bulleTotaux_;
};

} // namespace vortanel
