/*
 * Shows the play tree of the current strategy or world as a graphics scene. ArbreDeJeu asks the
 * play model for a layout and may first ask the user to confirm it. Dessine then lays down the
 * trick bands, the lines and empty picture items, and MetImages fills each item with its card
 * picture, cached by the card shown. The results window is hidden while the tree is up, and
 * Button1Click clears the scene and brings it back.
 */
#include "results/view/fenetre_arbre.hpp"

#include <QGraphicsPixmapItem>
#include <QMessageBox>
#include <QPainterPath>
#include <QScrollBar>
#include <QVBoxLayout>

#include "results/formats.hpp"
#include "results/view/dessin.hpp"
#include "results/view/fenetre_resultats.hpp"
#include "results/view/images.hpp"

namespace vortanel {

namespace {

// Colours given as blue-green-red values on a black window.
QColor Bgr(uint32_t v) { return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF)); }

} // namespace

TForm4::TForm4(const Analyse& a, const TDossiers& dossiers, Langue langue, QWidget* parent)
    : QWidget(parent), a_(a), dossiers_(dossiers), langue_(langue) {
  setWindowTitle("Vortanel");
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, Qt::black);
  setPalette(pal);

  button1_ = new QPushButton(this);
  vue_ = new QGraphicsView(&scene_, this);
  vue_->setBackgroundBrush(Qt::black);
  vue_->setFrameShape(QFrame::NoFrame);
  vue_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  vue_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  vue_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  vue_->horizontalScrollBar()->setSingleStep(400);
  vue_->verticalScrollBar()->setSingleStep(160);
  vue_->setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);

  auto* haut = new QHBoxLayout;
  haut->addWidget(button1_);
  haut->addStretch();
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(4, 4, 4, 4);
  page->addLayout(haut);
  page->addWidget(vue_, 1);
  connect(button1_, &QPushButton::clicked, this, &TForm4::Button1Click);

  // A box is parented to the results window while that window exists (the QPointer becomes null
  // once it is destroyed), and to this window otherwise.
  Message = [this](const QString& texte) {
    QMessageBox::information(resultats_ ? resultats_.data() : this, "Vortanel", texte);
  };
  Confirme = [this](const QString& texte) {
    return QMessageBox::question(resultats_ ? resultats_.data() : this, "Vortanel", texte,
                                 QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
  };
  FaitLangue(langue);
}

void TForm4::Relie(Deroulement& jeu, QWidget* resultats, std::function<void()> reaffiche) {
  jeu_ = &jeu;
  resultats_ = resultats;
  reaffiche_ = std::move(reaffiche);
}

void TForm4::Relie(Tform2& resultats) {
  Tform2* r = &resultats;
  // Showing the strategy or the world again through the grid's own handlers rebuilds
  // its tree and restarts its play; the goal of the strategy is kept.
  Relie(resultats.Jeu(), r, [r] {
    // A strategy is shown again through its grid code, 100 plus its number, which is the form
    // BlocStrategie expects.
    if (r->ModeCourant() == Tform2::Mode::Monde) r->BlocMonde(r->MondeCourant());
    else if (r->ModeCourant() == Tform2::Mode::Strategie) r->BlocStrategie(100 + r->StrategieCourante());
  });
  // The depth box's index is stored first, so the tree is drawn to the depth the user chose.
  connect(r, &Tform2::ArbreDemande, this, [this](int bouton, int item) {
    ComboBox1Change(item);
    ArbreDeJeu(bouton);
  });
}

void TForm4::FaitLangue(Langue langue) {
  langue_ = langue;
  button1_->setText(Q(TextesDe(langue).legendes.Retour));
  // The card folders follow the language: a tree on screen takes the new pictures.
  if (dessine_) {
    // The picture set is rebuilt from its own tag, so only the folders that depend on the language
    // change.
    jeu_images_ = JeuImagesArbre(jeu_images_.tag, dossiers_, langue_);
    MetImages();
  }
}

void TForm4::ComboBox1Change(int item) { item_ = item; }

int TForm4::Profondeur() const { return item_ < 0 ? 0 : ProfondeurDeLItem(item_, a_.table.NbPlis); }

int TForm4::NbImages() const { return dessine_ ? disposition_.NbImages() : 0; }

bool TForm4::ArbreDeJeu(int bouton) {
  const TMessages& m = TextesDe(langue_).messages;
  // Without a play model, or with no strategy or world being played, there is no tree to draw.
  if (!jeu_ || jeu_->Mode() == ModeJeu::Aucun) {
    Message(Q(m.LancezAnalyse));
    return false;
  }
  jeu_images_ = JeuImagesArbre(bouton, dossiers_, langue_);
  jeu_->NoteImagesArbre();
  const int plis = a_.table.NbPlis;
  const int profondeur = ProfondeurEffective(Profondeur(), plis);
  const int w = jeu_images_.largeur, h = jeu_images_.hauteur;
  disposition_ = jeu_->Mode() == ModeJeu::Monde ? DispositionMonde(jeu_->Monde().Racine(), profondeur, w, h)
                                                : DispositionStrategie(jeu_->ArbreAffiche(), profondeur, w, h);
  // When the layout asks for confirmation, the question gives its number of pictures, with '\r'
  // turned into line breaks. A refusal empties the layout and calls reaffiche_, so the results
  // window shows its current play again.
  if (disposition_.DemandeConfirmation()) {
    QString question = Q(m.TailleArbre) + QString::number(disposition_.NbImages()) + Q(m.TailleArbreSuite);
    question.replace('\r', '\n');
    if (!Confirme(question)) {
      disposition_ = {};
      if (reaffiche_) reaffiche_();
      return false;
    }
  }
  Dessine();
  if (resultats_) resultats_->hide();
  showMaximized();
  return true;
}

void TForm4::Button1Click() {
  Efface();
  // Efface clears dessine_, so NbImages returns 0 and a change of language loads no pictures. The
  // layout is dropped as well.
  disposition_ = {};
  hide();
  if (resultats_) resultats_->show();
  if (reaffiche_) reaffiche_();
}

void TForm4::Efface() {
  // Clearing the scene deletes all its items. The picture cache is keyed by card alone, so it goes
  // too, because the next tree may use a different picture size.
  scene_.clear();
  images_.clear();
  dessine_ = false;
}

void TForm4::Dessine() {
  Efface();
  const TDispositionArbre& d = disposition_;
  scene_.setSceneRect(0, 0, d.largeurDessin, d.hauteurDessin);

  for (const TBandeArbre& b : d.Bandes()) {
    auto* r =
        scene_.addRect(0, b.haut, d.largeurDessin, b.bas - b.haut, Qt::NoPen, Bgr(b.claire ? 0x633E3C : 0x532E2C));
    // Bands sit at depth -2 and the line path at -1, so both stay under the card pictures at the
    // default 0. Bands alternate between two shades.
    r->setZValue(-2);
  }
  QPainterPath traits;
  for (const TTraitArbre& t : d.Traits()) {
    traits.moveTo(t.x1, t.y1);
    traits.lineTo(t.x2, t.y2);
  }
  auto* lignes = scene_.addPath(traits, QPen(Bgr(0xFFFF00), 2));
  lignes->setZValue(-1);

  for (int i = 0; i < d.NbImages(); ++i) {
    const TImageArbre& n = d.images[size_t(i)];
    auto* image = new QGraphicsPixmapItem;
    image->setPos(n.x, n.y);
    // Data 0 marks the item as a card picture and data 1 holds its index in the layout; MetImages
    // reads both back.
    image->setData(0, CodeImageNoeud);
    image->setData(1, i);
    scene_.addItem(image);
  }
  dessine_ = true;
  MetImages();
  vue_->horizontalScrollBar()->setValue(0);
  vue_->verticalScrollBar()->setValue(0);
}

void TForm4::MetImages() {
  // Emptying the cache makes every picture load again, which is needed after the language, and so
  // the folders, has changed.
  images_.clear();
  const CartesUtilisateur u(a_);
  for (QGraphicsItem* item : scene_.items()) {
    if (item->data(0).toInt() != CodeImageNoeud) continue;
    const TImageArbre& n = disposition_.images[size_t(item->data(1).toInt())];
    static_cast<QGraphicsPixmapItem*>(item)->setPixmap(Image(u, n.carte, n.joueur));
  }
}

QPixmap TForm4::Image(const CartesUtilisateur& u, int carte, int joueur) {
  // Cards 1..13 become the card the user's hand actually shows. Other values pass through
  // unchanged and are used as the cache key as they are.
  const int montree = carte >= 1 && carte <= 13 ? CarteAffichee(a_, u, joueur, carte) : carte;
  const auto trouvee = images_.constFind(montree);
  if (trouvee != images_.constEnd()) return *trouvee;
  // The card is already the one to show: no representative replaces it.
  std::array<int32_t, 14> identite{};
  const QSize taille(jeu_images_.largeur, jeu_images_.hauteur);
  const QString fichier = Q(jeu_images_.dossier + NomImageArbre(montree, identite) + jeu_images_.extension);
  QPixmap image;
  // A missing or unreadable file falls back to a drawn card of the set's size. A loaded file of
  // another size is stretched to that size without keeping its aspect ratio.
  if (!image.load(fichier) || image.isNull())
    image = QPixmap::fromImage(DessineCarte(CodeImageArbre(montree, identite), langue_, taille));
  else if (image.size() != taille) image = image.scaled(taille, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  images_.insert(montree, image);
  return image;
}

} // namespace vortanel
