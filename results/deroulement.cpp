/*
 * Replays a strategy or a world card by card for the results screen. MontreStrategie copies the
 * strategy tree into affiche_, keeping the cards the chosen row keeps and each node's chance of
 * the goal. MontreMonde builds the world's tree instead. PasDeclarant plays declarer's card and
 * offers the defender's children as choices. JoueCarteFlanc plays one of them, pausing at each
 * trick's end until Suite. In strategy mode each step rebuilds the lists of reached worlds, split
 * into successes and failures, and takes the played cards out of their texts.
 */
#include "results/deroulement.hpp"

#include <algorithm>

#include "results/formats.hpp"
#include "results/strategie.hpp"
#include "results/tableaux.hpp"

namespace vortanel {

namespace {

// The two trees seen alike by the play.
int Carte(const nodeTF& n) { return n.CarteNoeud; }
int Carte(const noeudM& n) { return n.Carte; }
int Pli(const nodeTF& n) { return n.PliNoeud; }
int Pli(const noeudM& n) { return n.Pli; }
int Joueur(const nodeTF& n) { return n.JoueurNoeud; }
int Joueur(const noeudM& n) { return n.Joueur; }
nodeTF* Fils(const nodeTF& n) { return n.PremierFils; }
noeudM* Fils(const noeudM& n) { return n.PremierFils; }
nodeTF* Frere(const nodeTF& n) { return n.FrereSuivant; }
noeudM* Frere(const noeudM& n) { return n.FrereSuivant; }
double Indice(const nodeTF& n) { return n.Valeur; } // chance of the goal
double Indice(const noeudM& n) { return n.Succes; }
// Defenders' cards cut off in a world's search are not offered.
bool Offert(const nodeTF&) { return true; }
bool Offert(const noeudM& n) { return !n.Coupure; }

// World w's field in a row.
uint32_t Champ(const TTableCouleur& t, const uint32_t* ligne, int w) {
  // Each 32-bit word packs K worlds of F bits: with K = 4 and F = 8, world 9 is in word 2 at bits
  // 8..15.
  const int K = t.MondesParMot, F = t.LargeurChamp;
  return (ligne[w / K] >> (F * (w % K))) & ((uint32_t{1} << F) - 1);
}

// A field with every bit set is left out of every total below.
uint32_t ChampPlein(const TTableCouleur& t) { return (uint32_t{1} << t.LargeurChamp) - 1; }

std::vector<int> Cartes(uint32_t masque) {
  std::vector<int> v;
  for (int c = 1; c <= 13; ++c)
    if (masque & (uint32_t{1} << c)) v.push_back(c);
  return v;
}

} // namespace

std::string NumeroListe(int w, int nbMondes) {
  // Numbers are padded to the width of NbMondes + 1: with 120 worlds, world 4 gives "  5. ".
  const size_t largeur = std::to_string(nbMondes + 1).size();
  std::string n = std::to_string(w + 1);
  if (n.size() < largeur) n.insert(0, largeur - n.size(), ' ');
  return n + ". ";
}

std::string TexteObjectif(int objectif, Langue langue) {
  const TMessages& m = TextesDe(langue).messages;
  // Goals 0 and 1 both use the singular.
  return m.But + std::to_string(objectif) + (objectif < 2 ? m.Levee : m.Levees);
}

void Deroulement::Remplit(const Analyse& a) {
  a_ = &a;
  u_.emplace(a);
  textesDepart_.clear();
  Quitte();
  strategie_ = 0;
  monde_ = -1;
  imagesArbre_ = false;
  const TTableCouleur& t = T();
  resultats_ = t.MaxLevees != 0 && ResultatPresent(a);
  // A goal kept from another analysis is dropped when this one cannot reach it.
  const int E = t.LeveesEnPlus;
  // 0 means no goal; BlocStrategie then takes the highest count.
  if (resultats_ && (objectif_ < t.MinLevees + E || objectif_ > t.MaxLevees + E)) objectif_ = 0;
}

bool Deroulement::ResultatsPresents() const { return a_ && resultats_; }

void Deroulement::Vide() {
  position_ = -1;
  pause_ = termine_ = false;
  cartes_.fill(0);
  joueurs_.fill(0);
  releve_.clear();
  table_.clear();
  mainSud_.clear();
  mainNord_.clear();
  choixJoueur_ = 0;
  choix_.clear();
  probaSud_.clear();
  probaNord_.clear();
  marqueurs_ = false;
  marqueursDeclarant_ = marqueursFlanc_ = 0;
  resultat_.clear();
  listes_ = {};
  textes_.clear();
  messageMonde_.clear();
  courantS_ = nullptr;
  courantM_ = nullptr;
}

void Deroulement::Quitte() {
  Vide();
  mode_ = ModeJeu::Aucun;
  DisposeArbreAffiche();
  arbreMonde_.Dispose();
}

void Deroulement::DisposeArbreAffiche() {
  courantS_ = nullptr;
  affiche_.clear();
  racineAffiche_ = nullptr;
}

bool Deroulement::BlocStrategie(int s) {
  if (!ResultatsPresents()) return false;
  if (objectif_ == 0) objectif_ = T().MaxLevees + T().LeveesEnPlus;
  return MontreStrategie(s, objectif_);
}

bool Deroulement::MontreStrategie(int s, int objectif) {
  if (!ResultatsPresents()) return false;
  const TTableCouleur& t = T();
  const uint32_t* racine = LigneDeStrategie(*a_, s);
  if (!racine) return false;
  const int E = t.LeveesEnPlus;
  // An out-of-range goal falls back to the maximum instead of failing.
  if (objectif < t.MinLevees + E || objectif > t.MaxLevees + E) objectif = t.MaxLevees + E;
  strategie_ = s;
  objectif_ = objectif;
  // The fields count tricks without the sure ones. A world meets the goal when its low g bits are
  // all set: goal 5 with LeveesEnPlus 2 gives g = 3 and mask 0b111.
  const int g = objectif - E;
  masqueObjectif_ = (uint32_t{1} << g) - 1;

  // courantS_ and racineAffiche_ point into affiche_, so the play state is cleared before the old
  // trees are dropped.
  Vide();
  DisposeArbreAffiche();
  arbreMonde_.Dispose();
  mode_ = ModeJeu::Strategie;
  ligneStrategie_.assign(racine, racine + t.NbMots);
  ConstruitArbreAffiche();
  // Chances are computed only once the whole copy exists.
  ProbasArbreAffiche(*racineAffiche_);
  Depart(0);
  return true;
}

bool Deroulement::StrategieSuivante() {
  if (!ResultatsPresents()) return false;
  const TTableCouleur& t = T();
  // Wraps from the last strategy back to 1; strategie_ 0 gives 1.
  const int s = strategie_ >= t.NbStrategies ? 1 : strategie_ + 1;
  int g = 0;
  // The goal is the largest count at index s over every row of LeveesStrategies, plus the sure
  // tricks.
  for (const TLigneInteger& l : t.LeveesStrategies.Levees) g = std::max(g, l[size_t(s)]);
  return MontreStrategie(s, g + t.LeveesEnPlus);
}

bool Deroulement::BlocMonde(int monde) {
  if (!ResultatsPresents() || monde < 0 || monde >= T().NbMondes) return false;
  marqueurs_ = false;
  marqueursDeclarant_ = marqueursFlanc_ = 0;
  monde_ = monde;
  return MontreMonde();
}

bool Deroulement::MondeSuivant() {
  if (!ResultatsPresents()) return false;
  // The free function is named explicitly because the member hides it. A negative result shows
  // nothing and returns false.
  monde_ = vortanel::MondeSuivant(*a_, monde_);
  return monde_ >= 0 && MontreMonde();
}

bool Deroulement::MontreMonde() {
  Vide();
  DisposeArbreAffiche();
  mode_ = ModeJeu::Monde;
  arbreMonde_.Construit(*a_, monde_);
  if (!ValeurAtteinte(*a_, monde_, arbreMonde_.Valeur()) && !imagesArbre_)
    messageMonde_ = TextesDe(a_->langue).messages.ObjectifNonAtteint;
  Depart(monde_);
  return true;
}

void Deroulement::Remontre() {
  // Restarts with the same strategy and goal, or the same world; mode Aucun does nothing.
  if (mode_ == ModeJeu::Strategie) MontreStrategie(strategie_, objectif_);
  else if (mode_ == ModeJeu::Monde) MontreMonde();
}

// ArbreAffiche: every defender card of the strategy tree, and at declarer's plies the
// card whose rows hold the strategy's row, the most dominant one when several do.
void Deroulement::ConstruitArbreAffiche() {
  racineAffiche_ = &affiche_.emplace_back();
  racineAffiche_->NbLignes = 1;
  racineAffiche_->Lignes = std::make_shared<const std::vector<uint32_t>>(ligneStrategie_);
  Copie(*a_->RacineStrategies, *racineAffiche_);
}

nodeTF* Deroulement::NouvelleCopie(const nodeTF& source, const uint32_t* ligne, nodeTF* pere) {
  nodeTF& n = affiche_.emplace_back();
  n.CarteNoeud = source.CarteNoeud;
  n.PliNoeud = source.PliNoeud;
  n.JoueurNoeud = source.JoueurNoeud;
  n.NbLignes = 1;
  // Each copy keeps only the row SuiteDeStrategie gave for it, NbMots words long.
  n.Lignes = std::make_shared<const std::vector<uint32_t>>(ligne, ligne + T().NbMots);
  n.Pere = pere;
  return &n;
}

void Deroulement::Copie(const nodeTF& source, nodeTF& copie) {
  nodeTF* precedent = nullptr;
  // The children kept for the strategy row are linked as siblings in order, and each is copied in
  // turn below itself.
  for (const TPas& p : SuiteDeStrategie(source, ligneStrategie_.data(), T().NbMots)) {
    nodeTF* n = NouvelleCopie(*p.noeud, p.ligne, &copie);
    if (precedent) precedent->FrereSuivant = n;
    else copie.PremierFils = n;
    precedent = n;
    Copie(*p.noeud, *n);
  }
}

void Deroulement::ProbasArbreAffiche(nodeTF& n) {
  for (nodeTF* f = n.PremierFils; f; f = f->FrereSuivant) ProbasArbreAffiche(*f);
  const TTableCouleur& t = T();
  const uint32_t plein = ChampPlein(t);
  double total = 0, succes = 0;
  for (int w = 0; w < t.NbMondes; ++w) {
    const uint32_t f = Champ(t, n.Lignes->data(), w);
    // Unreached worlds leave both sums, so the chance holds over the node's reached worlds.
    // Reached weights .2 and .3, with .3 succeeding, give .3 / .5 = .6; a node reaching no world
    // gets 0.
    if (f == plein) continue;
    total += t.ProbaMondeRetenu[size_t(w)];
    if ((f & masqueObjectif_) == masqueObjectif_) succes += t.ProbaMondeRetenu[size_t(w)];
  }
  n.Valeur = total > 0 ? succes / total : 0.0;
}

void Deroulement::Depart(int monde) {
  const TTableCouleur& t = T();
  // MontreStrategie passes world 0, so its hands are shown.
  mainSud_ = Cartes(uint32_t(t.MainsMondeRetenu[Sud][size_t(monde)]));
  mainNord_ = Cartes(uint32_t(t.MainsMondeRetenu[Nord][size_t(monde)]));
  if (mode_ == ModeJeu::Strategie) courantS_ = racineAffiche_;
  else courantM_ = arbreMonde_.Racine();
  // Declarer's first card is played at once, so the play starts at a defender's choice.
  PasDeclarant();
  if (mode_ != ModeJeu::Strategie) return;
  // The texts lose their cards as the play goes: each play starts from a fresh copy,
  // made once per analysis, language and display.
  const std::pair<Langue, bool> cle{a_->langue, a_->AffichageCanonique};
  if (textesDepart_.size() != size_t(t.NbMondes) || cleTextes_ != cle) {
    textesDepart_.resize(size_t(t.NbMondes));
    for (int w = 0; w < t.NbMondes; ++w) textesDepart_[size_t(w)] = TexteMonde(*a_, w);
    cleTextes_ = cle;
  }
  // textes_ loses cards as the play goes; this copy restores the full texts.
  textes_ = textesDepart_;
  RemplitListes();
}

int Deroulement::Image(int carte, int joueur) const {
  if (carte == PasDeCarte) return ImageDefausse;
  return CarteAffichee(*a_, *u_, joueur, carte);
}

std::vector<int> Deroulement::MainAffichee(int joueur) const {
  std::vector<int> v;
  if (!a_) return v;
  const int j = Vu(joueur);
  for (int c : j == Sud ? mainSud_ : mainNord_) v.push_back(Image(c, j));
  return v;
}

std::vector<int> Deroulement::CartesDeCote(int joueur) const {
  std::vector<int> v;
  if (!a_ || mode_ == ModeJeu::Aucun) return v;
  const TTableCouleur& t = T();
  const int j = Vu(joueur);
  // The kept cards are the highest entered ones; the rest of the entered hand is aside.
  int gardees = 0;
  // Counts declarer's kept cards, the prepared list's entries from 1 to 13.
  for (int i = 1; i <= 13; ++i)
    if (t.Liste[size_t(j == Sud ? 1 : 3)][size_t(i)] >= 1 && t.Liste[size_t(j == Sud ? 1 : 3)][size_t(i)] <= 13)
      ++gardees;
  // With 5 cards entered and 3 kept, entries 4 and 5 are aside; the first 0 ends the list.
  for (int i = gardees + 1; i <= 13 && t.ListeOrigine[size_t(j)][size_t(i)] != 0; ++i)
    v.push_back(t.ListeOrigine[size_t(j)][size_t(i)]);
  return v;
}

void Deroulement::Place(int carte, int joueur, int pli, bool) {
  cartes_[size_t(pli)] = carte;
  joueurs_[size_t(pli)] = joueur;
  TCarteMontree c;
  c.pli = pli;
  c.joueur = Vu(joueur);
  c.carte = carte;
  c.image = Image(carte, joueur);
  // Plies 1 to 4 go to row 1, plies 5 to 8 to row 2.
  c.rangee = (pli - 1) / 4 + 1;
  c.colonne = c.joueur;
  // Every row of the record reads in playing order.
  if (c.joueur == Sud && pli % 4 == 3) c.colonne = 5;
  if (c.joueur == Ouest && pli % 4 == 0) c.colonne = 6;
  table_.push_back(c);
  releve_.push_back(c);
}

bool Deroulement::PasDeclarant() {
  if (mode_ == ModeJeu::Strategie) return courantS_ && PasDeclarantDe(courantS_);
  if (mode_ == ModeJeu::Monde) return courantM_ && PasDeclarantDe(courantM_);
  return false;
}

template <class N>
bool Deroulement::PasDeclarantDe(N*& courant) {
  const int plis = T().NbPlis > 0 ? T().NbPlis : 4 * T().NbLevees;
  const int p = position_;
  // position_ becomes the ply of declarer's card: -1 after Vide gives 1, then 3, 5 and so on.
  position_ = p + 2;
  choixJoueur_ = 0;
  choix_.clear();
  // The play ends at the last ply or at a leaf. The result is true only when the tree ends early,
  // which Avance reports as the goal reached.
  if (p + 1 == plis || !Fils(*courant)) {
    termine_ = true;
    return position_ < plis;
  }
  courant = Fils(*courant);
  const int carte = Carte(*courant), joueur = Joueur(*courant), pli = Pli(*courant);
  // Plies 1, 5, 9... open a trick, so the table is cleared first.
  if (pli % 4 == 1) table_.clear();
  if (carte == PasDeCarte && pli % 4 == 1) return false;
  Place(carte, joueur, pli, true);
  // Only the hand that just played keeps a chance text.
  std::string& proba = joueur == Sud ? probaSud_ : probaNord_;
  (joueur == Sud ? probaNord_ : probaSud_).clear();
  proba = TexteProba4(Indice(*courant));
  std::vector<int>& main = joueur == Sud ? mainSud_ : mainNord_;
  main.erase(std::remove(main.begin(), main.end(), carte), main.end());
  MontreChoix(*courant);
  return false;
}

template <class N>
void Deroulement::MontreChoix(const N& courant) {
  for (const N* f = Fils(courant); f; f = Frere(*f)) {
    if (!Offert(*f)) continue;
    choixJoueur_ = Joueur(*f);
    choix_.push_back({Carte(*f), Image(Carte(*f), Joueur(*f))});
  }
}

ReponseJeu Deroulement::CarteMin(size_t choix) {
  if (choix >= choix_.size()) return ReponseJeu::Ignoree;
  return JoueCarteFlanc(choix_[choix].carte);
}

ReponseJeu Deroulement::JoueCarteFlanc(int carte) {
  if (pause_ || termine_) return ReponseJeu::Ignoree;
  if (mode_ == ModeJeu::Strategie && courantS_) return DefenseurDe(courantS_, carte);
  if (mode_ == ModeJeu::Monde && courantM_) return DefenseurDe(courantM_, carte);
  return ReponseJeu::Ignoree;
}

template <class N>
ReponseJeu Deroulement::DefenseurDe(N*& courant, int carte) {
  N* fils = Fils(*courant);
  while (fils && !(Offert(*fils) && Carte(*fils) == carte)) fils = Frere(*fils);
  if (!fils) return ReponseJeu::Ignoree;
  courant = fils;
  Place(Carte(*fils), Joueur(*fils), Pli(*fils), false);
  choixJoueur_ = 0;
  choix_.clear();
  // A ply that is a multiple of 4 closes the trick. The full trick stays shown until Suite.
  if (Pli(*fils) % 4 == 0) {
    pause_ = true;
    return ReponseJeu::PliComplet;
  }
  Avance();
  return ReponseJeu::Jouee;
}

void Deroulement::Suite() {
  if (!pause_) return;
  pause_ = false;
  Avance();
}

void Deroulement::Avance() {
  // Marqueur scores only when this ply closes a trick.
  Marqueur(position_ + 1); // the defender's card just played
  const bool precoce = PasDeclarant();
  // World mode keeps no lists, and a normal end leaves them as they were.
  if (mode_ != ModeJeu::Strategie || (termine_ && !precoce)) return;
  RemplitListes();
  if (precoce) resultat_ = TextesDe(a_->langue).messages.ObjectifAtteint + TexteProba4(listes_.partSucces);
}

void Deroulement::Marqueur(int pli) {
  if (pli % 4 != 0) return;
  // The lowest code wins the trick. A trick made only of discards has no winner (gagnant 0) and
  // counts for the defence.
  int gagnant = 0, haute = PasDeCarte;
  for (int q = pli - 3; q <= pli; ++q)
    if (cartes_[size_t(q)] < haute) haute = cartes_[size_t(q)], gagnant = q;
  marqueurs_ = true;
  // Plies 1 and 3 of a trick are declarer's.
  if (gagnant && (gagnant % 4 == 1 || gagnant % 4 == 3)) ++marqueursDeclarant_;
  else ++marqueursFlanc_;
  // The last ply adds the sure tricks, as the grid counts them.
  if (pli == T().NbPlis) marqueursDeclarant_ += T().LeveesEnPlus;
}

void Deroulement::RetireDuTexte(std::string& texte, int pli) const {
  const int c = cartes_[size_t(pli)];
  // A discard takes nothing away (its letter "-" is the text's separator).
  if (c < 1 || c > 13) return;
  const std::string lettre = LettreAffichee(CarteAffichee(*a_, *u_, joueurs_[size_t(pli)], c), a_->langue);
  const bool ouest = Vu(joueurs_[size_t(pli)]) == Ouest;
  size_t n = 0;
  // With one occurrence of the letter, the first is removed. With two or more, West's is sought
  // before " - " and East's after it.
  for (size_t i = texte.find(lettre); i != std::string::npos; i = texte.find(lettre, i + 1)) ++n;
  size_t ou = texte.find(lettre);
  if (n >= 2) {
    const size_t sep = texte.find(" - ");
    ou = ouest ? texte.find(lettre) : texte.find(lettre, sep == std::string::npos ? 0 : sep + 3);
    // A West letter found only after the separator is not removed.
    if (ouest && sep != std::string::npos && ou > sep) ou = std::string::npos;
  }
  if (ou != std::string::npos) texte.erase(ou, lettre.size());
}

void Deroulement::RemplitListes() {
  const TTableCouleur& t = T();
  const TLegendes& l = TextesDe(a_->langue).legendes;
  listes_ = {};
  listes_.enteteSucces = l.ResultatsNLabel4;
  listes_.enteteEchecs = l.ResultatsNLabel5;
  const nodeTF* n = courantS_;
  // Only strategy mode has a node with rows; otherwise only the headings are kept.
  if (!n || !n->Lignes) return;
  const uint32_t plein = ChampPlein(t);
  double total = 0;
  for (int w = 0; w < t.NbMondes; ++w)
    if (Champ(t, n->Lignes->data(), w) != plein) total += t.ProbaMondeRetenu[size_t(w)];
  for (int w = 0; w < t.NbMondes; ++w) {
    const uint32_t f = Champ(t, n->Lignes->data(), w);
    if (f == plein) continue;
    std::string& texte = textes_[size_t(w)];
    // Each call takes out one card, the one at ply position_ - 1; earlier calls took the earlier
    // cards.
    if (position_ > 1) RetireDuTexte(texte, position_ - 1);
    // Chances are renormalised over the reached worlds, as in ProbasArbreAffiche.
    const double q = total > 0 ? t.ProbaMondeRetenu[size_t(w)] / total : 0.0;
    const bool succes = (f & masqueObjectif_) == masqueObjectif_;
    (succes ? listes_.succes : listes_.echecs).push_back(" " + NumeroListe(w, t.NbMondes) + texte);
    (succes ? listes_.probasSucces : listes_.probasEchecs).push_back(" " + TexteProba4(q));
    if (succes) listes_.partSucces += q;
  }
}

std::string Deroulement::MessageErreur() const {
  return TextesDe(a_ ? a_->langue : Langue::Francais).messages.CartesDuFlancSeulement;
}

std::string Deroulement::FinDeJeu() const {
  return TextesDe(a_ ? a_->langue : Langue::Francais).legendes.ResultatsLabel8;
}

std::string Deroulement::LibelleStrategie() const {
  if (!a_ || strategie_ < 1) return {};
  // With the sure tricks, as the grid and the list show the same strategy.
  return TextesDe(a_->langue).messages.Maniement + std::to_string(strategie_) + " = " +
         TexteEsperance(T().LeveesEnPlus + T().Probas.Esperance[size_t(strategie_)]);
}

std::string Deroulement::LibelleObjectif() const {
  if (!a_) return {};
  // The world's value is shown with the sure tricks, like every count of the grid.
  const int objectif = mode_ == ModeJeu::Monde ? arbreMonde_.Valeur() + T().LeveesEnPlus : objectif_;
  return TexteObjectif(objectif, a_->langue);
}

std::string Deroulement::LibelleRemonteesNord() const {
  if (!a_) return {};
  const TMessages& m = TextesDe(a_->langue).messages;
  const int e = a_->limite.RemonteesNord;
  // With NbLevees 5, limits 0 to 3 are shown as numbers, and 4 or more read as free.
  return e < T().NbLevees - 1 ? m.RemonteesNordEgal + std::to_string(e) : m.RemonteesNordLibres;
}

std::string Deroulement::LibelleRemonteesSud() const {
  if (!a_) return {};
  const TMessages& m = TextesDe(a_->langue).messages;
  const int e = a_->limite.RemonteesSud;
  return e < T().NbLevees - 1 ? m.RemonteesSudEgal + std::to_string(e) : m.RemonteesSudLibres;
}

} // namespace vortanel
