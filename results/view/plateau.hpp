#pragma once
// The table of the play-through, drawn from the play model: declarer's two hands, the
// current trick, the defender's alternatives (every one of them, in as many columns as
// needed), the played-cards record, the trick tallies and the two probability fields.
#include <QPixmap>
#include <QWidget>
#include <map>
#include <optional>

#include "results/deroulement.hpp"
#include "results/view/ecran.hpp"
#include "texts/textes.hpp"

namespace vortanel {

class TPlateau : public QWidget {
  Q_OBJECT
public:
  TPlateau(const Deroulement& jeu, const TEcran& ecran, const TTextes& textes, QWidget* parent = nullptr);

  // Pictures are read again (language or folders changed).
  void Recharge();

  // Where the pictures are, in the widget's coordinates, for the clicks.
  std::optional<QRect> RectangleChoix(size_t index) const;
  std::optional<QRect> RectangleMain(int joueur, size_t index) const;
  std::optional<QRect> RectangleReleve(size_t index) const; // a card of the played-cards record

signals:
  void ChoixClique(size_t index);
  void DeclarantClique();
  // A double click on West's third alternative (picture code 23): the window is filled again.
  void TroisiemeOuestDoubleClique();

protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
  const QPixmap& Image(int code, bool grande) const;
  QPoint PlaceSurTable(int joueur) const;

  const Deroulement& jeu_;
  TEcran ecran_;
  const TTextes& textes_;
  mutable std::map<std::pair<int, bool>, QPixmap> images_;
  bool troisiemeOuest_ = false; // the last press was on West's third alternative
};

} // namespace vortanel
