#include "command/commande.hpp"

#include <atomic>
#include <filesystem>
#include <istream>
#include <limits>
#include <ostream>
#include <thread>
#include <vector>

#include "command/contrat.hpp"
#include "command/mondes.hpp"
#include "core/preparation.hpp"
#include "engine/analyseur.hpp"
#include "report/memo.hpp"
#include "results/mots.hpp"
#include "results/tableaux.hpp"

namespace vortanel {

namespace {

using nlohmann::json;

// A hand as entered (after the turn), from its presence flags.
std::string CartesSaisies(const std::array<int8_t, 14>& main, Langue langue) {
  std::string s;
  for (int c = 1; c <= 13; ++c)
    if (main[c]) s += LettreCarte(c, langue);
  return s;
}

json PlanJson(const TNoeudPlan& n) {
  json cartes = json::array();
  for (int c : n.cartes) cartes.push_back(CartePlan(c));
  json fils = json::array();
  for (const TNoeudPlan& f : n.fils) fils.push_back(PlanJson(f));
  return {{"player", JoueurPlan(n.joueur)}, {"cards", cartes}, {"children", fils}};
}

// The kept strategies and the goal rows, trick counts with the sure tricks set aside.
void DecritStrategies(const Analyse& a, json& j) {
  const TTableCouleur& t = a.table;
  const int E = t.LeveesEnPlus;
  json strategies = json::array();
  const DescripteurStrategies descripteur(a);
  for (int s = 1; s <= t.NbStrategies; ++s) {
    json levees = json::array();
    for (int w = 0; w < t.NbMondes; ++w) levees.push_back(t.LeveesStrategies.Levees[size_t(w)][size_t(s)] + E);
    const TDescriptionStrategie mots = descripteur.Decrit(s, a.langue);
    strategies.push_back({{"number", s},
                          {"expectation", E + t.Probas.Esperance[size_t(s)]},
                          {"pt", t.Identifie.ManiementPT[size_t(s)] != 0},
                          {"tricks", levees},
                          {"summary", mots.resume},
                          {"line", LigneStrategie(mots)},
                          {"plan", mots.planPresent ? PlanJson(mots.plan) : json(nullptr)}});
  }
  j["strategies"] = strategies;
  const TTableauxResultats tableaux = CalculeTableaux(a);
  json objectifs = json::array();
  for (const TLigneObjectif& l : LignesObjectifs(a, tableaux))
    objectifs.push_back({{"tricks", l.objectif},
                         {"best_probability", tableaux.MeilleuresChances[size_t(l.objectif)]},
                         {"best_strategies", l.marques}});
  j["goals"] = objectifs;
  j["maximal_expectation"] = E + t.Probas.Esperance[1];
  j["random_expectation"] = E + t.Probas.EsperanceAleatoire;
  j["pt_count"] = t.NbPT;
}

} // namespace

TReponse ExecuteAnalyse(const TDemande& d) {
  TReponse r;
  Analyse a(d.seed);
  TTapis tapis;
  try {
    Dispose(d, tapis, a);
  } catch (const ErreurDemande& e) {
    r.statut = 2;
    r.erreur = e.what();
    return r;
  }
  if (!d.contract.empty()) {
    try {
      LitContrat(d.contract, a.langue);
    } catch (const ErreurDemande& e) {
      r.statut = 2;
      r.erreur = e.what();
      return r;
    }
  }
  const TTextes& textes = TextesDe(a.langue);
  json j;
  std::string message;
  const IssuePreparation issue = PreparationPosition(a, tapis);
  switch (issue) {
  case IssuePreparation::ToujoursGagne: {
    const int n = a.ResultatDirect + a.table.LeveesEnPlus;
    message = MessageToujours(a.langue, n);
    j["outcome"] = n == 0 ? "no_trick" : "sure_tricks";
    j["sure_tricks"] = n;
    break;
  }
  case IssuePreparation::SansSolution:
    message = textes.messages.RequeteSansSolution;
    j["outcome"] = "no_solution";
    break;
  case IssuePreparation::LimiteRefusee:
    message = textes.messages.LimiteRemonteesRefusee;
    j["outcome"] = "limit_refused";
    break;
  case IssuePreparation::Prete:
    break;
  }
  if (issue == IssuePreparation::Prete && !AnalyseLaPosition(a)) {
    message = textes.messages.RequeteSansSolution;
    j["outcome"] = "no_solution";
  }
  const bool analysee = issue == IssuePreparation::Prete && message.empty();
  if (analysee) {
    j["extra_tricks"] = a.table.LeveesEnPlus;
    j["tricks_played"] = a.table.NbLevees;
    j["north"] = CartesSaisies(a.table.CopieNord, a.langue);
    j["south"] = CartesSaisies(a.table.CopieSud, a.langue);
    j["worlds"] = MondesJson(a);
    j["elapsed_ms"] = a.TempsAnalyse * 86400.0 * 1000.0;
    j["nodes"] = a.NbNoeuds;
    if (ResultatPresent(a)) {
      j["outcome"] = "analysed";
      DecritStrategies(a, j);
      if (!d.contract.empty()) j["contract"] = ContratJson(a, d.contract);
    } else {
      j["outcome"] = "no_trick";
      message = MessageAucuneLevee(a);
    }
  }
  if (!message.empty()) j["message"] = message;

  std::vector<std::string> rapport;
  if (analysee && message.empty()) rapport = EcritRapport(a);
  std::string sauvegarde;
  if (d.saveRequested) {
    if (rapport.empty()) {
      r.statut = 1;
      r.erreur = "nothing to save: the layout gives no analysis";
    } else {
      const std::filesystem::path base = std::filesystem::current_path();
      const std::string echec = SauveMemo(a, rapport, base, false);
      if (echec.empty()) {
        sauvegarde = (base / "Donnes" / (NomDeFichierDonne(a) + ".txt")).string();
        j["saved"] = sauvegarde;
      } else {
        r.statut = 1;
        r.erreur = echec;
      }
    }
  }

  if (d.format == "json") {
    r.sortie = j.dump() + "\n";
  } else if (!message.empty()) {
    r.sortie = message + "\n";
  } else {
    for (const std::string& l : rapport) r.sortie += l + "\n";
    if (!d.contract.empty())
      for (const std::string& l : LignesContrat(a, d.contract)) r.sortie += l + "\n";
  }
  if (!sauvegarde.empty() && d.format != "json")
    r.sortie += (a.langue == Langue::Anglais ? "Report saved as " : "Rapport sauvegardé dans ") + sauvegarde + "\n";
  return r;
}

TDemande DemandeDepuisJson(const json& o) {
  if (!o.is_object()) throw ErreurDemande("a line must be a JSON object");
  TDemande d;
  auto texte = [&](const char* cle, std::string& v) {
    if (!o.contains(cle)) return;
    if (!o[cle].is_string()) throw ErreurDemande(std::string("\"") + cle + "\" must be a text");
    v = o[cle].get<std::string>();
  };
  auto entier = [&](const char* cle, auto& v) {
    if (!o.contains(cle)) return;
    using T = std::remove_reference_t<decltype(v)>;
    if (!o[cle].is_number_integer()) throw ErreurDemande(std::string("\"") + cle + "\" must be a whole number");
    // A number that T cannot hold would wrap into a valid-looking one.
    const bool horsBornes = o[cle].is_number_unsigned()
                                ? o[cle].get<uint64_t>() > uint64_t(std::numeric_limits<T>::max())
                                : o[cle].get<int64_t>() < int64_t(std::numeric_limits<T>::min());
    if (horsBornes) throw ErreurDemande(std::string("\"") + cle + "\" is out of range: " + o[cle].dump());
    v = o[cle].get<T>();
  };
  static const char* const connues[] = {"north", "south", "west", "east", "west_unknown", "east_unknown",
                                        "west_other", "east_other", "discards_south", "discards_west",
                                        "discards_north", "discards_east", "west_parity", "long", "strong",
                                        "entries_south", "entries_north", "lang", "display", "strategies",
                                        "format", "seed", "contract"};
  for (const auto& [cle, valeur] : o.items()) {
    bool ok = false;
    for (const char* k : connues) ok = ok || cle == k;
    if (!ok) throw ErreurDemande("unknown key \"" + cle + "\"");
  }
  texte("north", d.north);
  texte("south", d.south);
  texte("west", d.west);
  texte("east", d.east);
  entier("west_unknown", d.westUnknown);
  entier("east_unknown", d.eastUnknown);
  entier("west_other", d.westOther);
  entier("east_other", d.eastOther);
  texte("discards_south", d.discardsSouth);
  texte("discards_west", d.discardsWest);
  texte("discards_north", d.discardsNorth);
  texte("discards_east", d.discardsEast);
  texte("west_parity", d.westParity);
  texte("long", d.longOpp);
  texte("strong", d.strongOpp);
  entier("entries_south", d.entriesSouth);
  entier("entries_north", d.entriesNorth);
  texte("lang", d.lang);
  texte("display", d.display);
  texte("strategies", d.strategies);
  texte("contract", d.contract);
  entier("seed", d.seed);
  d.format = "json";
  return d;
}

std::string AnalyseLigne(const std::string& ligne) {
  try {
    const TReponse r = ExecuteAnalyse(DemandeDepuisJson(json::parse(ligne)));
    if (r.statut == 2) return json{{"error", r.erreur}}.dump();
    std::string s = r.sortie;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  } catch (const std::exception& e) {
    return json{{"error", e.what()}}.dump();
  }
}

void ExecuteLot(std::istream& entree, std::ostream& sortie, int taches) {
  std::vector<std::string> lignes;
  for (std::string l; std::getline(entree, l);)
    if (l.find_first_not_of(" \t\r") != std::string::npos) lignes.push_back(l);
  std::vector<std::string> resultats(lignes.size());
  std::atomic<size_t> suivante{0};
  auto travaille = [&] {
    for (size_t i; (i = suivante++) < lignes.size();) resultats[i] = AnalyseLigne(lignes[i]);
  };
  const int n = std::max(1, std::min<int>(taches, static_cast<int>(lignes.size())));
  std::vector<std::thread> fils;
  for (int k = 1; k < n; ++k) fils.emplace_back(travaille);
  travaille();
  for (auto& f : fils) f.join();
  for (const auto& r : resultats) sortie << r << "\n";
}

} // namespace vortanel
