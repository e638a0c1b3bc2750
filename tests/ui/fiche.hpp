#pragma once
// A program with its main window on a fresh, empty installation folder (every picture
// is drawn), and what the user sees of the pads.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <memory>
#include <string>

#include "core/saisie.hpp"
#include "core/texte_cartes.hpp"
#include "results/view/fenetre_resultats.hpp"
#include "tests/donne.hpp"
#include "ui/dialogues.hpp"
#include "ui/disposition.hpp"
#include "ui/fenetre_principale.hpp"
#include "ui/programme.hpp"

namespace vortanel {

// The pictures on a pad, left to right and top to bottom, as letters (English), "?" for
// a chip 16 and "o" for a chip 17.
inline std::string Vu(const TForm1& f, int tapis) {
  std::vector<TImageCarte*> cartes;
  for (TImageCarte* c : f.Cartes)
    if (c->parentWidget() == f.Panel[tapis] && c->isVisibleTo(f.Panel[tapis])) cartes.push_back(c);
  std::sort(cartes.begin(), cartes.end(),
            [](auto* x, auto* y) { return std::pair(x->y(), x->x()) < std::pair(y->y(), y->x()); });
  std::string s;
  for (TImageCarte* c : cartes)
    s += c->Code() == JetonInconnu ? "?" : c->Code() == JetonAutre ? "o" : LettreCarte(c->Code(), Langue::Anglais);
  return s;
}

struct Fiche {
  explicit Fiche(const TEcran& ecran = CalculeEcran(1024, 768))
      : programme(std::make_unique<TProgramme>(ecran, dossier.path())), f(MontreFenetrePrincipale(*programme)) {
    // The results window's message box would wait for a click.
    programme->Resultats().Message = [this](const QString& texte) { messagesResultats << texte; };
  }

  TProgramme& p() { return *programme; }

  std::string Vu(int tapis) const { return vortanel::Vu(f, tapis); }

  // The first picture of this code (1..13, 16, 17) lying on the pad.
  TImageCarte* Image(int code, int tapis = TapisCentral) const {
    const int i = programme->tapis().Cherche(code, tapis);
    return i < 0 ? nullptr : f.Cartes[i];
  }

  // Lays a request on the pads through the command-line tool's parser.
  void Pose(const TDemande& d) {
    Dispose(d, programme->tapis(), programme->analyse());
    f.RemiseEnOrdreDesMains();
  }

  void Clique(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(4, 4)); }

  QString Message() const { return f.DernierMessage() ? f.DernierMessage()->text() : QString(); }
  void FermeMessage() {
    if (f.DernierMessage()) f.DernierMessage()->close();
  }

  QTemporaryDir dossier;
  std::unique_ptr<TProgramme> programme;
  TForm1& f;
  QStringList messagesResultats;
};

inline QString QS(const std::string& s) { return QString::fromStdString(s); }

} // namespace vortanel
