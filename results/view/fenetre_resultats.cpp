/*
 * Builds and drives the results window. Cree places every control on the 1024 x 768 design, scaled
 * to the screen. Button2Click fills the window from the analysis: the frequencies, the grid of
 * worlds, the strategy list and the equivalent hands. Clicks in the grid, the list or the buttons
 * choose a strategy, a world or a goal in the play model jeu_, and MontreMode then refreshes the
 * labels and memos. Strategy summaries are described in batches between events; a generation
 * number stops any batch that has gone stale. A single-shot timer pauses after each complete
 * trick.
 */
#include "results/view/fenetre_resultats.hpp"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <cmath>

#include "core/texte_cartes.hpp"
#include "engine/resultats.hpp"
#include "results/exactitude.hpp"
#include "results/formats.hpp"
#include "results/frequences.hpp"
#include "results/view/dessin.hpp"
#include "results/view/images.hpp"
#include "results/view/plateau.hpp"

namespace vortanel {

Tform2::Tform2(Analyse& a, const TEcran& ecran, const TTextes& textes, QWidget* parent)
    : QWidget(parent), a_(a), ecran_(ecran), textes_(textes) {
  Message = [this](const QString& texte) { QMessageBox::information(this, "Vortanel", texte); };
  Cree();
  FaitLangue();
}

Tform2::~Tform2() = default;

void Tform2::Cree() {
  setWindowTitle("Vortanel");
  Couleurs(this, FondFenetre, FondInfo);
  // Every position and size given below is in design pixels, turned into screen pixels by the
  // screen's factors.
  resize(ecran_.X(1024), ecran_.Y(768));
  const auto place = [this](QWidget* w, int x, int y, int largeur, int hauteur) {
    w->setGeometry(ecran_.X(x), ecran_.Y(y), ecran_.X(largeur), ecran_.Y(hauteur));
  };
  const auto etiquette = [&](int x, int y, int largeur, int hauteur, const QColor& fond, const QColor& encre) {
    auto* l = new QLabel(this);
    place(l, x, y, largeur, hauteur);
    Couleurs(l, fond, encre);
    QFont f = l->font();
    f.setPixelSize(ecran_.Police(12));
    l->setFont(f);
    return l;
  };
  const auto memo = [&](int x, int y, int largeur, int hauteur) {
    auto* m = new QPlainTextEdit(this);
    m->setReadOnly(true);
    m->setLineWrapMode(QPlainTextEdit::NoWrap);
    m->setFont(Courier(ecran_.Police(11)));
    Couleurs(m, FondInfo, Marine);
    place(m, x, y, largeur, hauteur);
    return m;
  };
  const auto bouton = [&](int x, int y, int largeur, int hauteur) {
    auto* b = new QPushButton(this);
    place(b, x, y, largeur, hauteur);
    QFont f = b->font();
    f.setPixelSize(ecran_.Police(13));
    b->setFont(f);
    return b;
  };

  label4_ = etiquette(10, 4, 150, 18, Sarcelle, FondInfo);
  cpu_ = etiquette(170, 4, 150, 18, FondInfo, Marine);
  horloge_ = new QLabel(this);
  place(horloge_, 324, 2, 22, 22);
  horloge_->setScaledContents(true);
  button4_ = bouton(360, 2, 90, 22);
  button1_ = bouton(455, 2, 115, 22);
  grille_ = new TGrille(ecran_, this);
  place(grille_, 10, 26, 560, 617);
  // Each clickable cell carries its kind and a code. A header code goes to BlocStrategie as it is
  // (100 + s), a goal code goes to MetObjectif (200 + goal), and a mark's code goes to
  // DecodeMarque.
  connect(grille_, &TGrille::CaseCliquee, this, [this](TCase c) {
    switch (c.genre) {
    case GenreCase::EnTete: BlocStrategie(int(c.code)); break;
    case GenreCase::Marque: BlocStrategiestar(c.code); break;
    case GenreCase::Objectif: MetObjectif(int(c.code)); break;
    case GenreCase::Monde: BlocMonde(int(c.code)); break;
    case GenreCase::Autre: break;
    }
  });

  nLabel3_ = etiquette(10, 648, 170, 18, Sarcelle, FondInfo);
  maniements_ = memo(10, 668, 170, 94);
  // An entry wraps under its number rather than hide its summary; a click shows it.
  maniements_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  // The filter on the list's viewport lets eventFilter turn a click on an entry into a strategy
  // choice.
  maniements_->viewport()->installEventFilter(this);
  maniements_->viewport()->setCursor(Qt::PointingHandCursor);
  frequences_ = memo(185, 648, 385, 114);
  // The shown strategy's line takes the frequencies' place, wrapped: nothing is cut.
  ligne_ = memo(185, 648, 385, 114);
  ligne_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  ligne_->setFont(Courier(ecran_.Police(10)));
  ligne_->hide();
  // The panel's font is sized once so that 70 characters fit; Button10Click sizes it again when
  // its lines are longer.
  AjusteFrequences(70);

  button5_ = bouton(580, 2, 140, 22);
  button8_ = bouton(725, 2, 150, 22);
  bitBtn3_ = bouton(880, 2, 135, 22);
  bitBtn4_ = bouton(880, 26, 135, 22);
  comboBox1_ = new QComboBox(this);
  place(comboBox1_, 880, 50, 135, 22);
  // Item k stands for 3 + 2k plies. No item is chosen at first, so the placeholder shows and the
  // index is -1.
  for (const char* item : {"  3 ", "  5", "  7", "  9", "11", "13", "15", "17", "19"}) comboBox1_->addItem(item);
  comboBox1_->setCurrentIndex(-1);

  strategie_ = etiquette(580, 28, 290, 18, FondInfo, Marine);
  objectif_ = etiquette(580, 48, 140, 18, FondInfo, Marine);
  remonteesNord_ = etiquette(725, 48, 150, 18, FondInfo, Marine);
  remonteesSud_ = etiquette(725, 68, 150, 18, FondInfo, Marine);
  messageMonde_ = etiquette(580, 68, 140, 36, Jaune, Marine);
  messageMonde_->setWordWrap(true);

  plateau_ = new TPlateau(jeu_, ecran_, textes_, this);
  place(plateau_, 580, 90, 435, 420);
  finDeJeu_ = etiquette(580, 512, 200, 20, Jaune, Marine);
  resultat_ = etiquette(785, 512, 230, 20, FondInfo, Marine);

  contrats_ = new TPanneauContrats(a_, ecran_, textes_, *grille_, this);
  contrats_->Place(QRect(466, 26, 104, 165), QRect(10, 26, 450, 617), QRect(580, 90, 435, 440));
  contrats_->EffaceAffichages = [this] { EffaceAffichages(); };
  // Goals from the contracts panel go through the same 200 + goal code as the grid's goal cells.
  contrats_->FixeObjectif = [this](int objectif) { MetObjectif(200 + objectif); };
  contrats_->MontreMarque = [this](int64_t code) { BlocStrategiestar(code); };
  contrats_->Message = [this](const QString& texte) { Message(texte); };

  enTeteSucces_ = etiquette(580, 536, 215, 18, Sarcelle, FondInfo);
  enTeteEchecs_ = etiquette(800, 536, 215, 18, Sarcelle, FondInfo);
  enTeteSucces_->setFont(Courier(ecran_.Police(11)));
  enTeteEchecs_->setFont(Courier(ecran_.Police(11)));
  succes_ = memo(580, 556, 150, 206);
  probaSucces_ = memo(730, 556, 65, 206);
  echecs_ = memo(800, 556, 150, 206);
  probaEchecs_ = memo(950, 556, 65, 206);
  // The lines of a world and its probability scroll together.
  connect(succes_->verticalScrollBar(), &QScrollBar::valueChanged, probaSucces_->verticalScrollBar(),
          &QScrollBar::setValue);
  connect(echecs_->verticalScrollBar(), &QScrollBar::valueChanged, probaEchecs_->verticalScrollBar(),
          &QScrollBar::setValue);

  connect(button4_, &QPushButton::clicked, this, &Tform2::Button4Click);
  connect(button1_, &QPushButton::clicked, this, &Tform2::Button1Click);
  connect(button5_, &QPushButton::clicked, this, &Tform2::Button5Click);
  connect(button8_, &QPushButton::clicked, this, &Tform2::Button8Click);
  // The normal tree button sends 2 and the mini button sends 1, each along with the depth box's
  // index (-1 when nothing is chosen).
  connect(bitBtn3_, &QPushButton::clicked, this, [this] { emit ArbreDemande(2, comboBox1_->currentIndex()); });
  connect(bitBtn4_, &QPushButton::clicked, this, [this] { emit ArbreDemande(1, comboBox1_->currentIndex()); });
  connect(plateau_, &TPlateau::ChoixClique, this, &Tform2::CarteMin);
  connect(plateau_, &TPlateau::DeclarantClique, this, &Tform2::MessageErreur);
  connect(plateau_, &TPlateau::TroisiemeOuestDoubleClique, this, &Tform2::Button2Click);
  // After a trick is completed, play waits PauseDuPli before jeu_.Suite moves on. CarteMin ignores
  // card clicks while the timer runs.
  pause_.setSingleShot(true);
  pause_.setInterval(PauseDuPli);
  connect(&pause_, &QTimer::timeout, this, [this] {
    jeu_.Suite();
    Rafraichit();
  });
  EffaceAffichages();
}

void Tform2::FaitLangue() {
  const TLegendes& l = textes_.legendes;
  button1_->setText(Q(l.ResultatsButton1));
  button5_->setText(Q(l.ResultatsButton5));
  button4_->setText(Q(l.ResultatsButton4));
  button8_->setText(Q(l.ResultatsButton8));
  label4_->setText(Q(l.ResultatsLabel4));
  finDeJeu_->setText(Q(l.ResultatsLabel8));
  nLabel3_->setText(Q(l.ResultatsNLabel3));
  enTeteEchecs_->setText(Q(l.ResultatsNLabel5));
  // Outside strategy play the header is left as it is, because it may hold the equivalent hands'
  // heading written by MainsEquivalentes.
  if (jeu_.Mode() == ModeJeu::Strategie || enTeteSucces_->text().isEmpty())
    enTeteSucces_->setText(Q(l.ResultatsNLabel4));
  bitBtn3_->setText(Q(l.ResultatsBitBtn3));
  bitBtn4_->setText(Q(l.ResultatsBitBtn4));
  comboBox1_->setPlaceholderText(Q(l.ResultatsComboBox1));
  // Every caption fits its control whatever the language and the screen.
  for (QPushButton* b : {button1_, button4_, button5_, button8_, bitBtn3_, bitBtn4_}) AjustePoliceBouton(b);
  AjustePolice(comboBox1_, comboBox1_->placeholderText(), comboBox1_->width() - ecran_.X(30));
  contrats_->FaitLangue();
  plateau_->Recharge();
  // Summaries already described in another language are described again; when none were made,
  // nothing is rebuilt.
  if (!descriptions_.empty() && descriptionsLangue_ != langue()) ConstruitManiements();
  if (jeu_.Mode() != ModeJeu::Aucun) MontreMode();
}

void Tform2::FormShow() {
  cpu_->setText("   CPU  =  " + Q(TexteTemps(a_.TempsAnalyse)));
  horloge_->setPixmap(ChargeImage(textes_.dossiers.Images, "horloge.bmp", QSize(32, 32)));
  showMaximized();
  Button2Click();
}

void Tform2::EffaceAffichages() {
  bitBtn3_->hide();
  bitBtn4_->hide();
  comboBox1_->hide();
  strategie_->hide();
  objectif_->hide();
  remonteesNord_->hide();
  remonteesSud_->hide();
  finDeJeu_->hide();
  resultat_->hide();
  messageMonde_->hide();
  ligne_->hide();
  frequences_->show();
  if (contrats_) contrats_->FermeDetail();
  succes_->clear();
  probaSucces_->clear();
  echecs_->clear();
  probaEchecs_->clear();
}

void Tform2::Button2Click() {
  EffaceAffichages();
  // Fifteen empty lines keep the panel blank until the frequencies are written. They stay blank if
  // no strategy makes a trick.
  frequences_->setPlainText(QString(15, '\n'));
  pause_.stop();
  jeu_.Remplit(a_);
  contrats_->Prepare();
  FaitLangue(); // reloads the table's pictures too
  // Reset here because FaitLangue leaves this header alone outside strategy play, and
  // MainsEquivalentes may have changed both its text and its colours.
  enTeteSucces_->setText(Q(textes_.legendes.ResultatsNLabel4));
  Couleurs(enTeteSucces_, Sarcelle, FondInfo);

  tableaux_ = CalculeTableaux(a_);
  // Summaries from the previous analysis are dropped, and the change of generation stops any batch
  // still queued.
  OublieManiements();
  if (!tableaux_.ResultatPresent) {
    grille_->Vide();
    maniements_->clear();
    Message(Q(MessageAucuneLevee(a_)));
    // With nothing to show, the window closes at once through the same path as its return button.
    Button4Click();
    return;
  }
  Button10Click();
  ConstruitGrille();
  ConstruitManiements();
  MainsEquivalentes();
}

void Tform2::ConstruitGrille() {
  const TTableCouleur& t = a_.table;
  const int e = t.LeveesEnPlus;
  const int n = tableaux_.NombreAffiche;
  const TMessages& m = textes_.messages;
  std::vector<TLigneGrille> lignes;
  lignes.reserve(size_t(t.NbMondes) + 32);
  lignes.push_back({StyleLigne::EnTete, "", "", {}, {}, {}});

  for (int w = 0; w < t.NbMondes; ++w) {
    TLigneGrille l;
    l.style = StyleLigne::Monde;
    // Worlds are shown numbered from 1, while their cells keep the 0-based index that BlocMonde
    // takes.
    l.libelle = TexteNumeroMonde(w + 1) + TexteMonde(a_, w);
    // Each world's share is taken of the retained worlds' total, so the column adds up to 1.
    l.valeur = TexteProba5(t.ProbaMondeRetenu[size_t(w)] / tableaux_.ProbaTotale) + " ";
    l.caseLibelle = {GenreCase::Monde, w};
    for (int s = 1; s <= n; ++s)
      l.levees.push_back(std::to_string(t.LeveesStrategies.Levees[size_t(w)][size_t(s)] + e));
    lignes.push_back(std::move(l));
  }

  // The most tricks strategy s makes in any world, extra tricks included; 0 when there are no
  // worlds.
  auto plusGrand = [&](int s) {
    int g = 0;
    for (int w = 0; w < t.NbMondes; ++w) g = std::max(g, t.LeveesStrategies.Levees[size_t(w)][size_t(s)] + e);
    return g;
  };
  const auto& esperance = t.Probas.Esperance;
  const TBulles& b = textes_.bulles;
  {
    TLigneGrille l;
    l.style = StyleLigne::Titre;
    l.libelle = m.ManiementMaximal;
    l.bulle = b.GrilleMaximal;
    // Strategy 1's expectation heads the maximal row. Every strategy equal to it when both are cut
    // to five decimals is marked, at its highest trick count.
    l.valeur = TexteEsperance(e + esperance[1]);
    const auto tronque = [](double x) { return std::trunc(x * 100000); };
    for (int s = 1; s <= n; ++s)
      if (tronque(esperance[size_t(s)]) == tronque(esperance[1])) l.marques.push_back({s, plusGrand(s)});
    lignes.push_back(std::move(l));
  }
  lignes.push_back({StyleLigne::Titre,
                    m.ManiementAleatoire,
                    TexteEsperance(e + t.Probas.EsperanceAleatoire),
                    {},
                    {},
                    {},
                    b.GrilleAleatoire});
  lignes.push_back({});

  if (t.NbPT < 1) {
    lignes.push_back({StyleLigne::SansPT, m.PasDeManiementPT, "", {}, {}, {}, b.GrillePasDePT});
  } else {
    // The highest goal any strategy can reach, searched from the top down; 0 when there is none.
    int but = 0;
    for (int g = t.MaxLevees + e; g >= t.MinLevees + e; --g)
      if (tableaux_.MeilleuresChances[size_t(g)] != 0) {
        but = g;
        break;
      }
    // Each strategy flagged in ManiementPT gets its own row, marked at that highest goal.
    for (int s = 1; s <= n; ++s)
      if (t.Identifie.ManiementPT[size_t(s)])
        lignes.push_back({StyleLigne::Titre,
                          m.ManiementPT,
                          TexteEsperance(e + t.Probas.EsperancePT[size_t(s)]),
                          {},
                          {},
                          {{s, but}},
                          b.GrillePT});
  }
  lignes.push_back({});

  for (const TLigneObjectif& o : LignesObjectifs(a_, tableaux_)) {
    TLigneGrille l;
    l.style = StyleLigne::Titre;
    l.libelle = o.libelle;
    l.valeur = o.valeur;
    l.caseLibelle = {GenreCase::Objectif, 200 + o.objectif};
    for (int s : o.marques) l.marques.push_back({s, o.objectif});
    lignes.push_back(std::move(l));
  }
  // The grid has columns only for the first NombreAffiche strategies, at most ColonnesAffichees of
  // them.
  grille_->Remplit(std::move(lignes), n);
  grille_->MetEnEvidence(0, ObjectifCourant(), -1);
}

void Tform2::OublieManiements() {
  descriptions_.clear();
  descripteur_.reset();
  decrites_ = 0;
  // Raising the generation makes any batch already queued by DecritManiements do nothing.
  ++generation_;
}

void Tform2::ConstruitManiements() {
  ++generation_;
  descriptions_.assign(size_t(std::max(a_.table.NbStrategies, 0)), {});
  descriptionsLangue_ = langue();
  // A fresh describer for each build, so what it keeps between strategies comes from this analysis
  // and this language.
  descripteur_ = std::make_unique<DescripteurStrategies>(a_);
  decrites_ = 0;
  // The first ones at once; a long list (all strategies) goes on between events so the
  // window answers meanwhile.
  DecritManiements(40);
}

void Tform2::DecritManiements(size_t combien) {
  // Strategies are described in order, with decrites_ counting those done. With 100 strategies, 40
  // are described now and the other 60 in three passes of 20.
  for (size_t k = 0; k < combien && decrites_ < descriptions_.size(); ++k, ++decrites_)
    descriptions_[decrites_] = descripteur_->Decrit(int(decrites_) + 1, descriptionsLangue_);
  // The list is rewritten after each batch, so summaries appear as soon as they are made.
  EcritManiements();
  if (decrites_ < descriptions_.size()) {
    const int generation = generation_;
    // A zero-delay timer runs the next batch after pending events. The captured generation stops
    // it if the list was rebuilt or dropped in the meantime.
    QTimer::singleShot(0, this, [this, generation] {
      if (generation == generation_) DecritManiements(20);
    });
  } else {
    // Once every strategy is described, the describer and its memory are freed; AssureDescription
    // then finds none and has nothing left to do.
    descripteur_.reset();
  }
}

void Tform2::EcritManiements() {
  const TTableCouleur& t = a_.table;
  // The scroll position is kept across the rewrite, since setPlainText would otherwise go back to
  // the top.
  const int defilement = maniements_->verticalScrollBar()->value();
  QString texte;
  for (int s = 1; s <= t.NbStrategies; ++s) {
    if (s > 1) texte += '\n';
    // Each entry is the number right-aligned in five columns, the expectation with the extra
    // tricks, and then the summary once it has been described.
    texte += QString(" %1 ").arg(s, 5) + Q(TexteEsperance(t.LeveesEnPlus + t.Probas.Esperance[size_t(s)]));
    if (size_t(s) <= decrites_) texte += "  " + Q(descriptions_[size_t(s - 1)].resume);
  }
  maniements_->setPlainText(texte);
  maniements_->verticalScrollBar()->setValue(defilement);
  MontreLigne();
}

void Tform2::ChoisitManiement(int s) {
  if (s < 1 || s > a_.table.NbStrategies) return;
  BlocStrategie(100 + s);
}

bool Tform2::eventFilter(QObject* objet, QEvent* evenement) {
  if (objet == maniements_->viewport() && evenement->type() == QEvent::MouseButtonRelease) {
    const auto* souris = static_cast<QMouseEvent*>(evenement);
    if (souris->button() == Qt::LeftButton && !maniements_->toPlainText().isEmpty())
      ChoisitManiement(maniements_->cursorForPosition(souris->position().toPoint()).blockNumber() + 1);
  }
  // The event goes on to the base filter, so the list still handles the click itself.
  return QWidget::eventFilter(objet, evenement);
}

void Tform2::AssureDescription(int s) {
  // A strategy shown before its turn in the list is described at once.
  if (s >= 1 && size_t(s) <= descriptions_.size() && size_t(s) > decrites_ && descripteur_ &&
      descriptions_[size_t(s - 1)].ligne.empty())
    descriptions_[size_t(s - 1)] = descripteur_->Decrit(s, descriptionsLangue_);
}

void Tform2::MontreLigne() {
  const int s = jeu_.Mode() == ModeJeu::Strategie ? StrategieCourante() : 0;
  QList<QTextEdit::ExtraSelection> marque;
  if (s >= 1 && size_t(s) <= descriptions_.size()) {
    AssureDescription(s);
    const TDescriptionStrategie& d = descriptions_[size_t(s - 1)];
    // The panel holds the strategy's label and summary, then an empty line, then the line trick by
    // trick.
    QStringList lignes{Q(jeu_.LibelleStrategie()) + "  " + Q(d.resume), ""};
    for (const std::string& l : d.ligne) lignes << Q(l);
    ligne_->setPlainText(lignes.join('\n'));
    ligne_->show();
    frequences_->hide();
    QTextEdit::ExtraSelection e;
    // The list entry of the shown strategy is highlighted across the whole width.
    e.cursor = QTextCursor(maniements_->document()->findBlockByNumber(s - 1));
    e.format.setBackground(Aqua);
    e.format.setProperty(QTextFormat::FullWidthSelection, true);
    marque << e;
    // The cursor moves only when it is on another entry, so clicking the entry does not scroll the
    // list.
    if (maniements_->textCursor().blockNumber() != s - 1) {
      maniements_->setTextCursor(e.cursor);
      maniements_->ensureCursorVisible();
    }
  } else {
    ligne_->hide();
    frequences_->show();
  }
  maniements_->setExtraSelections(marque);
}

void Tform2::MainsEquivalentes() {
  const TTableCouleur& t = a_.table;
  const std::string origine =
      TexteCodes(t.ListeOrigine[Sud], langue()) + "-" + TexteCodes(t.ListeOrigine[Nord], langue());
  // The South and North masks of world 0 give the base position and are compared with the
  // transposition table's images.
  const uint32_t sud = uint32_t(t.MainsMondeRetenu[Sud][0]), nord = uint32_t(t.MainsMondeRetenu[Nord][0]);
  const std::string base = TexteMasque(sud, langue()) + "-" + TexteMasque(nord, langue());
  std::vector<TRecordTransposition> egales;
  for (const TRecordTransposition& r : a_.references->TableTransposition())
    if (r.ImageSud == sud && r.ImageNord == nord) egales.push_back(r);
  // The panel is left alone when no hands are equivalent and the base position adds nothing, that
  // is, it is "-" or reads the same as the original.
  if (egales.empty() && (base == "-" || base == origine)) return;
  const TLegendes& l = textes_.legendes;
  // The successes memo lists the original position, the base position, and then each equivalent
  // South-North pair.
  enTeteSucces_->setText(Q(l.MainsEquivalentes));
  Couleurs(enTeteSucces_, FondInfo, Marine);
  QStringList lignes{Q(l.PositionOrigine), Q("  " + origine), Q(l.PositionDeBase), Q("  " + base)};
  if (!egales.empty()) {
    lignes << Q(l.MainsEquivalentes);
    for (const TRecordTransposition& r : egales)
      lignes << Q("  " + TexteMasque(r.CleSud, langue()) + "-" + TexteMasque(r.CleNord, langue()));
  }
  succes_->setPlainText(lignes.join('\n'));
}

void Tform2::AjusteFrequences(int caracteres) {
  // The largest size up to 10 at which a line of that many characters fits the panel
  // without scrolling.
  for (int taille = ecran_.Police(10); taille >= 6; --taille) {
    frequences_->setFont(Courier(taille));
    const int marges = 2 * (frequences_->frameWidth() + int(frequences_->document()->documentMargin()));
    if (QFontMetrics(frequences_->font()).horizontalAdvance(QString(caracteres, '0')) <= frequences_->width() - marges)
      break;
  }
}

void Tform2::Button10Click() {
  QStringList lignes(16);
  const std::array<std::string, 3> f = LignesFrequences(a_);
  int longueur = 70;
  for (int i = 0; i < 3; ++i) {
    lignes[i + 1] = Q(f[size_t(i)]);
    // The panel is made wide enough for the longest frequency line plus one character, and never
    // narrower than 70.
    longueur = std::max(longueur, int(lignes[i + 1].size()) + 1);
  }
  // Below them, the warning that the best figures are not all proven, cut to the
  // panel's 70 columns, and the figures it concerns.
  int i = 5;
  for (const std::string& note : NoteExactitude(a_)) {
    QString reste = Q(note);
    while (reste.size() > 70 && i < lignes.size()) {
      // A note is cut at the last space within its first 70 characters, and the text goes on after
      // that space; with no space there, the cut falls at 70.
      qsizetype coupe = reste.lastIndexOf(' ', 70);
      if (coupe <= 0) coupe = 70;
      lignes[i++] = reste.left(coupe);
      reste = reste.mid(coupe + 1);
    }
    if (i < lignes.size()) lignes[i++] = reste;
  }
  AjusteFrequences(longueur);
  frequences_->setPlainText(lignes.join('\n'));
}

void Tform2::Button4Click() {
  // The pause stops first, so its timeout cannot move the play on after the window has left.
  pause_.stop();
  jeu_.Quitte();
  plateau_->update();
  grille_->Vide();
  maniements_->clear();
  OublieManiements();
  EffaceAffichages();
  contrats_->Prepare();
  hide();
  emit Retour();
}

void Tform2::Button8Click() { emit TableauDemande(); }

Tform2::Mode Tform2::ModeCourant() const {
  switch (jeu_.Mode()) {
  case ModeJeu::Strategie: return Mode::Strategie;
  case ModeJeu::Monde: return Mode::Monde;
  default: return Mode::Aucun;
  }
}

void Tform2::BlocStrategie(int code) {
  pause_.stop();
  // Codes are 100 + s; the labels change only when the play model accepts the strategy.
  if (jeu_.BlocStrategie(code - 100)) MontreMode();
}

void Tform2::BlocStrategiestar(int64_t code) {
  int s = 0, t = 0;
  // A mark's code holds both a strategy and a goal; a code that does not decode does nothing.
  if (!DecodeMarque(code, s, t)) return;
  pause_.stop();
  if (jeu_.MontreStrategie(s, t)) MontreMode();
}

void Tform2::MetObjectif(int code) {
  // Goal codes are 200 + goal; the highlight keeps the strategy and the world already chosen.
  jeu_.FixeObjectif(code - 200);
  grille_->MetEnEvidence(grille_->StrategieEnEvidence(), ObjectifCourant(), grille_->MondeEnEvidence());
}

void Tform2::BlocMonde(int monde) {
  pause_.stop();
  if (jeu_.BlocMonde(monde)) MontreMode();
}

void Tform2::Button1Click() {
  pause_.stop();
  if (!jeu_.MondeSuivant()) return;
  // Row 0 of the grid is its header, so world w sits on row w + 1.
  grille_->DefileVers(MondeCourant() + 1);
  MontreMode();
}

void Tform2::Button5Click() {
  pause_.stop();
  if (jeu_.StrategieSuivante()) MontreMode();
}

QString Tform2::TexteRemontees() const {
  if (!remonteesNord_->isVisible()) return QString();
  return remonteesNord_->text() + "\n" + remonteesSud_->text();
}

void Tform2::MontreMode() {
  const bool strategie = jeu_.Mode() == ModeJeu::Strategie;
  if (strategie) {
    const int s = StrategieCourante();
    AssureDescription(s);
    // s may lie outside the descriptions, for instance when none were built; the header then shows
    // the label alone.
    const QString resume =
        s >= 1 && s <= int(descriptions_.size()) ? Q(descriptions_[size_t(s - 1)].resume) : QString();
    const QString texte = Q(jeu_.LibelleStrategie()) + (resume.isEmpty() ? "" : "   " + resume);
    // The header keeps one line: its font shrinks for a long summary, which the line's
    // panel also shows in full.
    AjustePolice(strategie_, texte, strategie_->width() - 2);
    strategie_->setText(texte);
    strategie_->setToolTip(texte);
    strategie_->show();
    grille_->MetEnEvidence(StrategieCourante(), ObjectifCourant(), -1);
  } else {
    strategie_->hide();
    grille_->MetEnEvidence(0, ObjectifCourant(), MondeCourant());
  }
  enTeteSucces_->setText(Q(textes_.legendes.ResultatsNLabel4));
  Couleurs(enTeteSucces_, Sarcelle, FondInfo);
  objectif_->setText(Q(jeu_.LibelleObjectif()));
  objectif_->show();
  remonteesNord_->setText(Q(jeu_.LibelleRemonteesNord()));
  remonteesSud_->setText(Q(jeu_.LibelleRemonteesSud()));
  remonteesNord_->show();
  remonteesSud_->show();
  messageMonde_->setText(Q(jeu_.MessageMonde()));
  messageMonde_->setVisible(!strategie && !jeu_.MessageMonde().empty());
  bitBtn3_->show();
  bitBtn4_->show();
  comboBox1_->show();
  contrats_->FermeDetail();
  succes_->clear();
  probaSucces_->clear();
  echecs_->clear();
  probaEchecs_->clear();
  MontreLigne();
  Rafraichit();
}

void Tform2::Rafraichit() {
  plateau_->update();
  if (jeu_.Mode() == ModeJeu::Strategie) {
    const TListesMondes& l = jeu_.Listes();
    const auto joint = [](const std::vector<std::string>& lignes) {
      QStringList q;
      for (const std::string& s : lignes) q << Q(s);
      return q.join('\n');
    };
    enTeteSucces_->setText(Q(l.enteteSucces.empty() ? textes_.legendes.ResultatsNLabel4 : l.enteteSucces));
    enTeteEchecs_->setText(Q(l.enteteEchecs.empty() ? textes_.legendes.ResultatsNLabel5 : l.enteteEchecs));
    succes_->setPlainText(joint(l.succes));
    probaSucces_->setPlainText(joint(l.probasSucces));
    echecs_->setPlainText(joint(l.echecs));
    probaEchecs_->setPlainText(joint(l.probasEchecs));
  }
  finDeJeu_->setText(Q(jeu_.FinDeJeu()));
  finDeJeu_->setVisible(jeu_.Termine());
  resultat_->setText(Q(jeu_.Resultat()));
  resultat_->setVisible(jeu_.Mode() == ModeJeu::Strategie && jeu_.ResultatVisible());
}

void Tform2::CarteMin(size_t index) {
  // Cards are ignored while the pause after a trick runs, so no new card is played before
  // jeu_.Suite has moved on.
  if (pause_.isActive()) return;
  const ReponseJeu r = jeu_.CarteMin(index);
  if (r == ReponseJeu::Ignoree) return;
  Rafraichit();
  // A completed trick starts the pause; its timeout calls jeu_.Suite and then refreshes the
  // window.
  if (r == ReponseJeu::PliComplet) pause_.start();
}

void Tform2::MessageErreur() { Message(Q(jeu_.MessageErreur())); }

} // namespace vortanel
