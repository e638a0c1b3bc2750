#include "report/memo.hpp"

#include <algorithm>
#include <cerrno>
#include <fstream>

#include "engine/resultats.hpp"
#include "results/formats.hpp"
#include "results/mots.hpp"

namespace vortanel {

namespace fs = std::filesystem;

namespace {

void Complete(std::string& ligne, size_t longueur) {
  if (ligne.size() < longueur) ligne.append(longueur - ligne.size(), ' ');
}

std::string CartesOrigine(const Analyse& a, int main) {
  std::string s;
  for (int i = 1; i <= 13 && a.table.ListeOrigine[main][i] != 0; ++i) s += LettreCarte(a.table.ListeOrigine[main][i], a.langue);
  return s;
}

int Longueur(const Analyse& a, int main) {
  int n = 0;
  while (n < 13 && a.table.ListeOrigine[main][n + 1] != 0) ++n;
  return n;
}

std::string Erreur(const Analyse& a, const fs::path& chemin, const std::string& raison) {
  return a.langue == Langue::Anglais ? "Cannot save " + chemin.string() + ": " + raison
                                     : "Impossible d'enregistrer " + chemin.string() + " : " + raison;
}

} // namespace

std::string EntierADroite(int64_t v, int largeur) {
  std::string s = std::to_string(v);
  if (int(s.size()) < largeur) s.insert(0, size_t(largeur) - s.size(), ' ');
  return s;
}

std::string FormateProba(double x, int largeur) {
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
  s.resize(size_t(largeur), ' ');
  return s;
}

std::string AjusteTexteMonde(const std::string& texte, size_t largeur) {
  std::string s = texte;
  if (!s.empty() && s.front() == ' ') s.insert(0, " ");
  else if (!s.empty() && s.back() == ' ') s += ' ';
  Complete(s, largeur);
  return s;
}

std::vector<std::string> EcritMemo(const Analyse& a) {
  const TTableCouleur& t = a.table;
  const int N = t.NbStrategies, W = t.NbMondes, E = t.LeveesEnPlus;
  if (N < 1 || W < 1 || t.MaxLevees < 1) return {};
  const bool anglais = a.langue == Langue::Anglais;
  const auto& levees = t.LeveesStrategies.Levees;

  std::vector<std::string> l(5);
  l.push_back((anglais ? "   Hands SN : " : "   Mains SN : ") + DescriptionNS(a));
  if (a.limite.RemonteesLimitees) {
    const TMessages& m = TextesDe(a.langue).messages;
    // Named after the hand as entered, before the table was turned.
    const bool surSud = a.limite.RemonteesSud <= 5;
    l.push_back("  " + (surSud != t.TableTournee ? m.RemonteesSudEgal : m.RemonteesNordEgal) +
                std::to_string(surSud ? a.limite.RemonteesSud : a.limite.RemonteesNord));
    l.push_back("  " + m.RemonteeDefinition);
  }
  const std::string separateur(size_t(44 + 6 * N), '-');
  l.push_back(separateur);
  l.push_back(anglais ? "    N°     Worlds    Number   Proba     tricks / Strategies"
                      : "    N°     Mondes    Nombre   Proba     levées / stratégies");
  std::string numeros(40, ' ');
  for (int s = 1; s <= N; ++s) numeros += EntierADroite(s, 6);
  l.push_back(numeros);
  l.emplace_back();

  std::vector<std::string> textes;
  size_t largeur = 0;
  double total = 0;
  int64_t distributions = 0;
  for (int w = 0; w < W; ++w) {
    textes.push_back(TexteMonde(a, w));
    largeur = std::max(largeur, AjusteTexteMonde(textes.back(), 0).size());
    total += t.ProbaMondeRetenu[w];
    distributions += t.Multiplicite[w];
  }
  for (int w = 0; w < W; ++w) {
    std::string ligne = EntierADroite(w + 1, 5) + "    " + AjusteTexteMonde(textes[w], largeur) +
                        EntierADroite(t.Multiplicite[w], 6) + "    " + FormateProba(t.ProbaMondeRetenu[w] / total, 5) +
                        "    ";
    Complete(ligne, 40);
    for (int s = 1; s <= N; ++s) ligne += EntierADroite(levees[w][s] + E, 6);
    l.push_back(ligne);
  }
  l.emplace_back();
  l.push_back(separateur);
  l.push_back("  Totaux " + std::string(largeur, ' ') + EntierADroite(distributions, 6) + "    1");
  l.emplace_back();

  for (int k = t.MinLevees; k <= t.MaxLevees; ++k) {
    const int but = k + E;
    const char* mot = but == 1 ? (anglais ? "trick " : "levée ") : (anglais ? "tricks" : "levées");
    std::string ligne = (anglais ? "  Goal     " : "  Objectif ") + EntierADroite(but, 3) + " " + mot;
    Complete(ligne, 46);
    for (int s = 1; s <= N; ++s) ligne += FormateProba(t.Probas.ProbaAuMoins[k][s], 6);
    l.push_back(ligne);
  }
  l.push_back(separateur);
  return l;
}

std::vector<std::string> EcritManiements(const Analyse& a) {
  const TTableCouleur& t = a.table;
  if (t.NbStrategies < 1 || t.NbMondes < 1 || t.MaxLevees < 1) return {};
  std::vector<std::string> l;
  l.emplace_back();
  l.push_back(a.langue == Langue::Anglais ? "  Strategies" : "  Stratégies");
  const DescripteurStrategies descripteur(a);
  for (int s = 1; s <= t.NbStrategies; ++s) {
    const TDescriptionStrategie d = descripteur.Decrit(s, a.langue);
    l.emplace_back();
    l.push_back(EntierADroite(s, 5) + "   " + d.resume);
    for (const std::string& ligne : d.ligne) l.push_back(std::string(10, ' ') + ligne);
  }
  return l;
}

std::vector<std::string> EcritRapport(const Analyse& a) {
  std::vector<std::string> l = EcritMemo(a);
  if (l.empty()) return l;
  const std::vector<std::string> mots = EcritManiements(a);
  l.insert(l.end(), mots.begin(), mots.end());
  return l;
}

std::string NomDeFichierDonne(const Analyse& a) {
  const bool sudDevant = Longueur(a, Sud) >= Longueur(a, Nord);
  const int premiere = sudDevant ? Sud : Nord;
  return CartesOrigine(a, premiere) + "-" + CartesOrigine(a, premiere == Sud ? Nord : Sud);
}

std::string CheminDonne(const Analyse& a) { return "Donnes\\" + NomDeFichierDonne(a) + ".txt"; }

std::string SauveMemo(const Analyse& a, const std::vector<std::string>& lignes, const fs::path& base,
                      bool creeDossier) {
  const fs::path dossier = base / "Donnes";
  const fs::path fichier = dossier / (NomDeFichierDonne(a) + ".txt");
  std::error_code ec;
  if (creeDossier) fs::create_directories(dossier, ec);
  if (ec) return Erreur(a, dossier, ec.message());
  if (!creeDossier && !fs::exists(dossier, ec))
    return Erreur(a, dossier, std::make_error_code(std::errc::no_such_file_or_directory).message());
  if (!fs::is_directory(dossier, ec)) return Erreur(a, dossier, std::make_error_code(std::errc::not_a_directory).message());

  // Written beside the target and renamed over it, so that a failure leaves neither a
  // partial report nor a damaged older one.
  fs::path provisoire = fichier;
  provisoire += ".partiel";
  std::string raison;
  {
    errno = 0;
    std::ofstream f(provisoire, std::ios::binary | std::ios::trunc);
    if (f) {
      for (const std::string& ligne : lignes) f << ligne << "\r\n";
      f.close();
    }
    if (!f) raison = std::error_code(errno ? errno : EIO, std::generic_category()).message();
  }
  if (raison.empty()) {
    fs::rename(provisoire, fichier, ec);
    if (!ec) return {};
    raison = ec.message();
  }
  fs::remove(provisoire, ec);
  return Erreur(a, fichier, raison);
}

std::string MessageSauvegarde(const Analyse& a) {
  return a.langue == Langue::Anglais ? "File saved as C:\\..\\Vortanel\\" + CheminDonne(a)
                                     : "C:\\..\\Vortanel\\" + CheminDonne(a) + " sauvegardé";
}

} // namespace vortanel
