/*
 * Builds the text report of an analysis as a vector of lines. EcritMemo writes the hands, the
 * constraints, a table of worlds with each strategy's tricks and the chance of each goal;
 * TRedacteurManiements appends one strategy description per call; EcritRapport joins the two
 * parts. SauveMemo writes any lines into the Donnes folder under a name made from the NS hands,
 * through a temporary file renamed once whole, and returns an error message or an empty string.
 */
#include "report/memo.hpp"

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "core/texte_cartes.hpp"
#include "engine/resultats.hpp"
#include "results/exactitude.hpp"
#include "results/formats.hpp"
#include "results/mots.hpp"

namespace vortanel {

namespace fs = std::filesystem;

namespace {

void Complete(std::string& ligne, size_t longueur) {
  // Pads only; a longer line is left as it is.
  if (ligne.size() < longueur) ligne.append(longueur - ligne.size(), ' ');
}

std::string CartesOrigine(const Analyse& a, int main) { return TexteCodes(a.table.ListeOrigine[main], a.langue); }

int Longueur(const Analyse& a, int main) {
  int n = 0;
  while (n < 13 && a.table.ListeOrigine[main][n + 1] != 0) ++n;
  return n;
}

std::string Erreur(const Analyse& a, const fs::path& chemin, const std::string& raison) {
  return a.langue == Langue::Anglais ? "Cannot save " + chemin.string() + ": " + raison
                                     : "Impossible d'enregistrer " + chemin.string() + " : " + raison;
}

// "KJ", "2 of unknown rank", "1 of other suits" for the codes of a pad; "" when empty.
std::string ContenuTapis(const std::vector<int>& codes, Langue langue) {
  const bool anglais = langue == Langue::Anglais;
  const std::string cartes = TexteCodes(codes, langue);
  int inconnues = 0, autres = 0;
  for (int c : codes) {
    if (c == JetonInconnu) ++inconnues;
    else if (c == JetonAutre) ++autres;
  }
  std::vector<std::string> parties;
  if (!cartes.empty()) parties.push_back(cartes);
  if (inconnues) parties.push_back(std::to_string(inconnues) + (anglais ? " of unknown rank" : " de rang inconnu"));
  if (autres) parties.push_back(std::to_string(autres) + (anglais ? " of other suits" : " d'autres couleurs"));
  std::string s;
  // Parts are joined with ", ": {"KJ", "2 of unknown rank"} gives "KJ, 2 of unknown rank".
  for (const std::string& p : parties) s += (s.empty() ? "" : ", ") + p;
  return s;
}

} // namespace

std::vector<std::string> LignesContraintes(const Analyse& a) {
  const bool anglais = a.langue == Langue::Anglais;
  const TSaisie& e = a.saisie;
  const TTextes& textes = TextesDe(a.langue);
  std::vector<std::string> l;
  const struct {
    int tapis;
    const char *en, *fr;
  } tapis[] = {{2, "West : ", "Ouest : "},
               {4, "East : ", "Est : "},
               {6, "Discards South : ", "Défausses Sud : "},
               {7, "Discards West : ", "Défausses Ouest : "},
               {8, "Discards North : ", "Défausses Nord : "},
               {9, "Discards East : ", "Défausses Est : "}};
  // An empty pad adds no line.
  for (const auto& t : tapis) {
    const std::string contenu = ContenuTapis(e.Tapis[size_t(t.tapis)], a.langue);
    if (!contenu.empty()) l.push_back((anglais ? t.en : t.fr) + contenu);
  }
  const TLegendes& g = textes.legendes;
  // Each constraint adds its legend only when it is set; the default values add nothing.
  if (e.PariteOuest == TParite::Paire) l.push_back(g.PariteButton2);
  if (e.PariteOuest == TParite::Impaire) l.push_back(g.PariteButton3);
  if (e.FlancLong == TFlanc::Ouest) l.push_back(g.LongButton2);
  if (e.FlancLong == TFlanc::Est) l.push_back(g.LongButton4);
  if (e.FlancFort == TFlanc::Ouest) l.push_back(g.FortButton2);
  if (e.FlancFort == TFlanc::Est) l.push_back(g.FortButton4);
  // The entry limit has lines of its own, with what an entry means (EcritMemo).
  // The texts above carry their own leading spaces in places: one margin for all.
  for (std::string& ligne : l) {
    const size_t debut = ligne.find_first_not_of(' ');
    // " West" becomes "   West"; a line of spaces alone keeps only the margin.
    ligne = "   " + ligne.substr(debut == std::string::npos ? ligne.size() : debut);
  }
  return l;
}

std::string EntierADroite(int64_t v, int largeur) {
  std::string s = std::to_string(v);
  // A number wider than largeur is not cut.
  if (int(s.size()) < largeur) s.insert(0, size_t(largeur) - s.size(), ' ');
  return s;
}

std::string FormateProba(double x, int largeur) {
  // Four decimals, halves to even: 0.25 gives ".2500", 0.03 gives ".0300" and 1 gives "1". The
  // values -0.2 and -0.4 give the two markers; any other value prints blank.
  const int64_t k = ArrondiPair(x * 10000);
  std::string s;
  if (k == 10000) s = "1";
  else if (k >= 1000 && k <= 9999) s = "." + std::to_string(k);
  else if (k >= 100 && k <= 999) s = ".0" + std::to_string(k);
  else if (k >= 10 && k <= 99) s = ".00" + std::to_string(k);
  else if (k >= 1 && k <= 9) s = ".000" + std::to_string(k);
  else if (k == 0) s = ".0000";
  else if (k == -2000) s = " ----- ";
  else if (k == -4000) s = " **** ";
  // Also truncates: " ----- " at width 6 becomes " -----".
  s.resize(size_t(largeur), ' ');
  return s;
}

std::string AjusteTexteMonde(const std::string& texte, size_t largeur) {
  std::string s = texte;
  // One extra space on the side that already has one, " 4-3" becoming "  4-3", then padding to
  // largeur.
  if (!s.empty() && s.front() == ' ') s.insert(0, " ");
  else if (!s.empty() && s.back() == ' ') s += ' ';
  Complete(s, largeur);
  return s;
}

std::vector<std::string> EcritMemo(const Analyse& a) {
  const TTableCouleur& t = a.table;
  const int N = t.NbStrategies, W = t.NbMondes, E = t.LeveesEnPlus;
  // An empty result means nothing to report; EcritRapport relies on it.
  if (N < 1 || W < 1 || t.MaxLevees < 1) return {};
  const bool anglais = a.langue == Langue::Anglais;
  const auto& levees = t.LeveesStrategies.Levees;

  // The report opens with five empty lines.
  std::vector<std::string> l(5);
  l.push_back((anglais ? "   Hands SN : " : "   Mains SN : ") + DescriptionNS(a));
  for (std::string& ligne : LignesContraintes(a)) l.push_back(std::move(ligne));
  if (a.limite.RemonteesLimitees) {
    const TMessages& m = TextesDe(a.langue).messages;
    // Named after the hand as entered, before the table was turned.
    const bool surSud = a.limite.RemonteesSud <= 5;
    l.push_back("  " + (surSud != t.TableTournee ? m.RemonteesSudEgal : m.RemonteesNordEgal) +
                std::to_string(surSud ? a.limite.RemonteesSud : a.limite.RemonteesNord));
    l.push_back("  " + m.RemonteeDefinition);
  }
  // 44 columns plus 6 per strategy: three strategies give 62 dashes.
  const std::string separateur(size_t(44 + 6 * N), '-');
  l.push_back(separateur);
  l.push_back(anglais ? "    N°     Worlds    Number   Proba     tricks / Strategies"
                      : "    N°     Mondes    Nombre   Proba     levées / stratégies");
  std::string numeros(40, ' ');
  // Strategy numbers start at column 40, six columns each, right aligned above their tricks.
  for (int s = 1; s <= N; ++s) numeros += EntierADroite(s, 6);
  l.push_back(numeros);
  l.emplace_back();

  std::vector<std::string> textes;
  size_t largeur = 0;
  double total = 0;
  int64_t distributions = 0;
  for (int w = 0; w < W; ++w) {
    textes.push_back(TexteMonde(a, w));
    // The widest adjusted world text sets the column, so the numbers after it line up.
    largeur = std::max(largeur, AjusteTexteMonde(textes.back(), 0).size());
    // The sum normalises the chances: each printed chance is that world's share of the total.
    total += t.ProbaMondeRetenu[w];
    distributions += t.Multiplicite[w];
  }
  for (int w = 0; w < W; ++w) {
    std::string ligne = EntierADroite(w + 1, 5) + "    " + AjusteTexteMonde(textes[w], largeur) +
                        EntierADroite(t.Multiplicite[w], 6) + "    " + FormateProba(t.ProbaMondeRetenu[w] / total, 5) +
                        "    ";
    Complete(ligne, 40);
    // Strategies are indexed from 1; E is added so the whole count shows: 2 tricks with E = 3
    // print 5.
    for (int s = 1; s <= N; ++s) ligne += EntierADroite(levees[w][s] + E, 6);
    l.push_back(ligne);
  }
  l.emplace_back();
  l.push_back(separateur);
  // The chance column of the totals is always written as "1", the normalised sum.
  l.push_back("  Totaux " + std::string(largeur, ' ') + EntierADroite(distributions, 6) + "    1");
  l.emplace_back();

  // Goals run over MinLevees..MaxLevees shifted by E: 1..3 with E = 2 gives goals 3, 4 and 5.
  for (int k = t.MinLevees; k <= t.MaxLevees; ++k) {
    const int but = k + E;
    const char* mot = but == 1 ? (anglais ? "trick " : "levée ") : (anglais ? "tricks" : "levées");
    std::string ligne = (anglais ? "  Goal     " : "  Objectif ") + EntierADroite(but, 3) + " " + mot;
    Complete(ligne, 46);
    for (int s = 1; s <= N; ++s) ligne += FormateProba(t.Probas.ProbaAuMoins[k][s], 6);
    l.push_back(ligne);
  }
  l.push_back(separateur);
  for (std::string& note : NoteExactitude(a)) l.push_back(std::move(note));
  return l;
}

TRedacteurManiements::TRedacteurManiements(const Analyse& a) : a_(a) {}

TRedacteurManiements::~TRedacteurManiements() = default;

bool TRedacteurManiements::Suivante(std::vector<std::string>& l) {
  const TTableCouleur& t = a_.table;
  // False for an empty table and once every strategy has been written.
  if (t.NbStrategies < 1 || t.NbMondes < 1 || t.MaxLevees < 1 || suivante_ > t.NbStrategies) return false;
  // The first call writes the heading and creates the describer that later calls reuse.
  if (suivante_ == 0) {
    l.emplace_back();
    l.push_back(a_.langue == Langue::Anglais ? "  Strategies" : "  Stratégies");
    descripteur_ = std::make_unique<DescripteurStrategies>(a_);
    suivante_ = 1;
  }
  const int s = suivante_++;
  const TDescriptionStrategie d = descripteur_->Decrit(s, a_.langue);
  l.emplace_back();
  l.push_back(EntierADroite(s, 5) + "   " + d.resume);
  for (const std::string& ligne : d.ligne) l.push_back(std::string(10, ' ') + ligne);
  // The describer is released after the last strategy.
  if (suivante_ > t.NbStrategies) descripteur_.reset();
  return true;
}

std::vector<std::string> EcritManiements(const Analyse& a) {
  std::vector<std::string> l;
  TRedacteurManiements redacteur(a);
  while (redacteur.Suivante(l)) {}
  return l;
}

std::vector<std::string> EcritRapport(const Analyse& a) {
  std::vector<std::string> l = EcritMemo(a);
  // Without a memo the strategies are not written either.
  if (l.empty()) return l;
  const std::vector<std::string> mots = EcritManiements(a);
  l.insert(l.end(), mots.begin(), mots.end());
  return l;
}

std::string NomDeFichierDonne(const Analyse& a) {
  // The longer hand comes first, South on a tie: South with 3 cards and North with 5 puts North's
  // cards first.
  const bool sudDevant = Longueur(a, Sud) >= Longueur(a, Nord);
  const int premiere = sudDevant ? Sud : Nord;
  return CartesOrigine(a, premiere) + "-" + CartesOrigine(a, premiere == Sud ? Nord : Sud);
}

std::string SauveMemo(const Analyse& a, const std::vector<std::string>& lignes, const fs::path& base, bool creeDossier,
                      fs::path* ecrit) {
  const fs::path dossier = base / "Donnes";
  std::error_code ec;
  // With creeDossier the folder is made when missing; otherwise it must already exist.
  if (creeDossier) fs::create_directories(dossier, ec);
  if (ec) return Erreur(a, dossier, ec.message());
  if (!creeDossier && !fs::exists(dossier, ec))
    return Erreur(a, dossier, std::make_error_code(std::errc::no_such_file_or_directory).message());
  if (!fs::is_directory(dossier, ec))
    return Erreur(a, dossier, std::make_error_code(std::errc::not_a_directory).message());

  // An earlier report of the same hands is kept: the new one takes the first free number.
  const std::string nom = NomDeFichierDonne(a);
  fs::path fichier = dossier / (nom + ".txt");
  // If "X.txt" exists the report becomes "X_2.txt", then "X_3.txt", and so on.
  for (int n = 2; fs::exists(fichier, ec); ++n) fichier = dossier / (nom + "_" + std::to_string(n) + ".txt");

  // Written beside the target and renamed, so that a failure leaves no partial report.
  fs::path provisoire = fichier;
  // Appended to the whole name, as "X_2.txt.partiel".
  provisoire += ".partiel";
  std::string raison;
  {
    // Cleared so that the reason comes from this write; EIO stands in when the stream failed
    // without setting errno.
    errno = 0;
    std::ofstream f(provisoire, std::ios::binary | std::ios::trunc);
    if (f) {
      // Opened in binary mode, so the "\r\n" line ends are written as they are.
      for (const std::string& ligne : lignes) f << ligne << "\r\n";
      f.close();
    }
    if (!f) raison = std::error_code(errno ? errno : EIO, std::generic_category()).message();
  }
  if (raison.empty()) {
    fs::rename(provisoire, fichier, ec);
    if (!ec) {
      // The absolute path is given back only when the caller asks for it.
      if (ecrit) *ecrit = fs::absolute(fichier, ec);
      return {};
    }
    raison = ec.message();
  }
  // Reached on any failure, so no temporary file stays behind.
  fs::remove(provisoire, ec);
  return Erreur(a, fichier, raison);
}

std::string MessageSauvegarde(const Analyse& a, const fs::path& fichier) {
  return a.langue == Langue::Anglais ? "File saved as " + fichier.string() : fichier.string() + " sauvegardé";
}

} // namespace vortanel
