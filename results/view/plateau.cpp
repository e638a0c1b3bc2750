#include "results/view/plateau.hpp"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "results/view/dessin.hpp"
#include "results/view/images.hpp"

namespace vortanel {

namespace {
// Design layout, 435 x 420 like the space the window gives the table: North's hand
// along the top and South's along the bottom, the trick in the middle, the alternatives
// of the defender to play beside his seat (six to a column, as many columns as needed),
// the played-cards record in the top right corner, the trick tallies below the table on
// the right, the two probability fields and declarer's cards set aside on the left.
constexpr int XMains = 100, PasMain = 28, YSud = 320;
constexpr int ChoixParColonne = 6, YChoix = 130, PasChoixX = 36, PasChoixY = 28;
constexpr int XChoixOuest = 0, XChoixEst = 290;
constexpr int XReleve = 310, PasReleveX = 20, PasReleveY = 17;
constexpr int XMarqueurs = 310, YMarqueurs = 378, CoteMarqueur = 8, PasMarqueur = 9;
constexpr int YProbaNord = 62, YProbaSud = 385; // North's under its cards set aside
} // namespace

TPlateau::TPlateau(const Deroulement& jeu, const TEcran& ecran, const TTextes& textes, QWidget* parent)
    : QWidget(parent), jeu_(jeu), ecran_(ecran), textes_(textes) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, QColor(0, 51, 51));
  setPalette(p);
}

void TPlateau::Recharge() {
  images_.clear();
  update();
}

const QPixmap& TPlateau::Image(int code, bool grande) const {
  const auto cle = std::make_pair(code, grande);
  auto it = images_.find(cle);
  if (it == images_.end()) {
    const Langue langue =
        textes_.dossiers.GrandesCartes.find("anglais") != std::string::npos ? Langue::Anglais : Langue::Francais;
    it = images_.emplace(cle, ImageCarte(textes_.dossiers, ecran_, grande, code, langue)).first;
  }
  return it->second;
}

QPoint TPlateau::PlaceSurTable(int joueur) const {
  switch (joueur) {
  case Nord: return {ecran_.X(163), ecran_.Y(105)};
  case Sud: return {ecran_.X(163), ecran_.Y(215)};
  case Ouest: return {ecran_.X(100), ecran_.Y(160)};
  default: return {ecran_.X(226), ecran_.Y(160)};
  }
}

std::optional<QRect> TPlateau::RectangleChoix(size_t index) const {
  if (index >= jeu_.Choix().size() || jeu_.EnPause()) return std::nullopt;
  const TTailleCarte t = GrandeCarte(ecran_);
  const int colonne = int(index) / ChoixParColonne, rang = int(index) % ChoixParColonne;
  const int x0 = jeu_.JoueurChoix() == Ouest ? XChoixOuest : XChoixEst;
  const int x = ecran_.X(x0 + colonne * PasChoixX), y = ecran_.Y(YChoix + rang * PasChoixY);
  // A later picture covers the lower part of the one above it and the right part of
  // the one on its left: each answers where it shows.
  const bool derniere = rang == ChoixParColonne - 1 || index + 1 == jeu_.Choix().size();
  const int colonnes = (int(jeu_.Choix().size()) + ChoixParColonne - 1) / ChoixParColonne;
  return QRect(x, y, colonne + 1 < colonnes ? ecran_.X(PasChoixX) : t.largeur,
               derniere ? t.hauteur : ecran_.Y(PasChoixY));
}

std::optional<QRect> TPlateau::RectangleMain(int joueur, size_t index) const {
  const std::vector<int> main = jeu_.MainAffichee(joueur);
  if (index >= main.size()) return std::nullopt;
  const TTailleCarte t = GrandeCarte(ecran_);
  const int x = ecran_.X(XMains + PasMain * int(index)), y = joueur == Nord ? 0 : ecran_.Y(YSud);
  return QRect(x, y, index + 1 == main.size() ? t.largeur : ecran_.X(PasMain), t.hauteur);
}

std::optional<QRect> TPlateau::RectangleReleve(size_t index) const {
  if (index >= jeu_.Releve().size()) return std::nullopt;
  const TCarteMontree& c = jeu_.Releve()[index];
  const TTailleCarte t = PetiteCarte(ecran_);
  return QRect(ecran_.X(XReleve) + (c.colonne - 1) * ecran_.X(PasReleveX), (c.rangee - 1) * ecran_.Y(PasReleveY),
               t.largeur, t.hauteur);
}

void TPlateau::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (jeu_.Mode() == ModeJeu::Aucun) return;
  QFont f("Courier New");
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(ecran_.Police(13));
  f.setBold(true);
  p.setFont(f);

  for (int joueur : {Nord, Sud}) {
    const std::vector<int> main = jeu_.MainAffichee(joueur);
    for (size_t k = 0; k < main.size(); ++k) p.drawPixmap(RectangleMain(joueur, k)->topLeft(), Image(main[k], true));
    // The cards set aside as sure tricks: small, left of the hand, under a label.
    const std::vector<int> cote = jeu_.CartesDeCote(joueur);
    if (!cote.empty()) {
      const TTailleCarte t = PetiteCarte(ecran_);
      const int largeur = ecran_.X(XMains - 4), y0 = joueur == Nord ? 0 : ecran_.Y(YSud);
      const QRect legende(0, y0, largeur, ecran_.Y(14));
      QFont petite = f;
      petite.setBold(false);
      petite.setPixelSize(ecran_.Police(11));
      const QString texte = Q(textes_.legendes.CartesDeCote);
      p.setFont(PoliceQuiTient(petite, texte, largeur, 7));
      p.setPen(FondInfo);
      p.drawText(legende, Qt::AlignLeft | Qt::AlignVCenter, texte);
      p.setFont(f);
      // One row, the cards overlapping when they are many.
      const int n = int(cote.size());
      const int pas = n > 1 ? std::min(t.largeur + 2, (largeur - t.largeur) / (n - 1)) : 0;
      for (int k = 0; k < n; ++k) p.drawPixmap(k * pas, legende.bottom() + 2, Image(cote[size_t(k)], false));
    }
    const std::string& proba = joueur == Nord ? jeu_.ProbaNord() : jeu_.ProbaSud();
    if (!proba.empty()) {
      const QRect r(0, ecran_.Y(joueur == Nord ? YProbaNord : YProbaSud), ecran_.X(90), ecran_.Y(20));
      p.fillRect(r, FondInfo);
      p.setPen(Marine);
      p.drawText(r, Qt::AlignCenter, QString::fromStdString(proba));
    }
  }
  for (const TCarteMontree& c : jeu_.SurLaTable()) p.drawPixmap(PlaceSurTable(c.joueur), Image(c.image, true));
  for (size_t i = 0; i < jeu_.Choix().size(); ++i)
    if (const auto r = RectangleChoix(i)) p.drawPixmap(r->topLeft(), Image(jeu_.Choix()[i].image, true));

  // The record: one row per trick, one column per seat in playing order; each small
  // picture covers the lower part of the one above it.
  for (size_t i = 0; i < jeu_.Releve().size(); ++i)
    p.drawPixmap(RectangleReleve(i)->topLeft(), Image(jeu_.Releve()[i].image, false));
  if (jeu_.MarqueursPresents()) {
    const int cote = ecran_.X(CoteMarqueur), pasM = ecran_.X(PasMarqueur);
    auto tally = [&](int n, int ligne, const QColor& couleur) {
      for (int k = 0; k < n; ++k) {
        const QRect r(ecran_.X(XMarqueurs) + k * pasM, ecran_.Y(YMarqueurs) + ligne * (cote + ecran_.Y(4)), cote, cote);
        p.fillRect(r, couleur);
        p.setPen(Qt::black);
        p.drawRect(r);
      }
    };
    tally(jeu_.MarqueursDeclarant(), 0, QColor(40, 170, 70));
    tally(jeu_.MarqueursFlanc(), 1, QColor(200, 40, 40));
  }
}

void TPlateau::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return;
  const QPoint point = e->position().toPoint();
  troisiemeOuest_ = false;
  for (size_t i = jeu_.Choix().size(); i-- > 0;)
    if (const auto r = RectangleChoix(i); r && r->contains(point)) {
      troisiemeOuest_ = i == 2 && jeu_.JoueurChoix() == Ouest;
      emit ChoixClique(i);
      return;
    }
  for (int joueur : {Nord, Sud})
    for (size_t k = 0;; ++k) {
      const auto r = RectangleMain(joueur, k);
      if (!r) break;
      if (r->contains(point)) {
        emit DeclarantClique();
        return;
      }
    }
}

void TPlateau::mouseDoubleClickEvent(QMouseEvent* e) {
  // The first click of the pair has played the card; the second refills the window.
  // Any other second click counts as a click of its own.
  if (e->button() != Qt::LeftButton || !troisiemeOuest_) return mousePressEvent(e);
  troisiemeOuest_ = false;
  emit TroisiemeOuestDoubleClique();
}

} // namespace vortanel
