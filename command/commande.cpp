#include "command/commande.hpp"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <mutex>
#include <optional>
#include <ostream>
#include <thread>
#include <vector>

#include "command/contrat.hpp"
#include "command/mondes.hpp"
#include "core/texte_cartes.hpp"
#include "engine/analyseur.hpp"
#include "report/memo.hpp"
#include "results/mots.hpp"
#include "results/tableaux.hpp"

namespace vortanel {

namespace {

using nlohmann::json;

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
                         {"exact", ObjectifExact(a, l.objectif - E)},
                         {"best_strategies", l.marques}});
  j["goals"] = objectifs;
  j["maximal_expectation"] = E + t.Probas.Esperance[1];
  j["maximal_expectation_exact"] = EsperanceExacte(a);
  j["random_expectation"] = E + t.Probas.EsperanceAleatoire;
  j["pt_count"] = t.NbPT;
}

// What the JSON answer adds to the outcome of an analysis.
void DecritAnalyse(const Analyse& a, const std::string& contrat, json& j) {
  j["extra_tricks"] = a.table.LeveesEnPlus;
  j["tricks_played"] = a.table.NbLevees;
  // The hands as entered, after the turn.
  j["north"] = TexteRangee(a.table.CopieNord, a.langue);
  j["south"] = TexteRangee(a.table.CopieSud, a.langue);
  j["worlds"] = MondesJson(a);
  j["elapsed_ms"] = a.TempsAnalyse * 86400.0 * 1000.0;
  j["nodes"] = a.NbNoeuds;
  j["exact"] = ResultatsExacts(a);
  j["cuts"] = a.NbReductions;
  if (a.Preuve.Tentee)
    j["proof"] = {{"budget_exceeded", a.Preuve.BudgetDepasse},
                  {"strategies_added", a.Preuve.Ajoutees},
                  {"nodes", a.Preuve.Noeuds},
                  {"seconds", a.Preuve.Secondes},
                  {"peak_bytes", a.Preuve.PicOctets}};
  if (!ResultatPresent(a)) return;
  DecritStrategies(a, j);
  if (!contrat.empty()) j["contract"] = ContratJson(a, contrat);
}

} // namespace

TReponse ExecuteAnalyse(const TDemande& d, const TArret& arret) {
  TReponse r;
  TAnalyseur analyseur;
  if (arret.secondes) analyseur.controle.limite = std::chrono::duration<double>(*arret.secondes);
  analyseur.controle.Relie(arret.interruption);
  IssueAnalyse issue;
  try {
    VerifieOptions(d);
    // A wrong contract is refused before a long analysis.
    if (!d.contract.empty()) LitContrat(d.contract, LangueDe(d));
    issue = analyseur.Lance(d);
  } catch (const ErreurDemande& e) {
    r.statut = 2;
    r.erreur = e.what();
    return r;
  }
  const Analyse& a = analyseur.Etat();
  const TTextes& textes = TextesDe(a.langue);
  json j;
  std::string message;
  switch (issue) {
  case IssueAnalyse::ToujoursGagne: {
    const int n = a.ResultatDirect + a.table.LeveesEnPlus;
    message = MessageSansRecherche(a);
    j["outcome"] = n == 0 ? "no_trick" : "sure_tricks";
    j["sure_tricks"] = n;
    break;
  }
  case IssueAnalyse::SansSolution:
    message = textes.messages.RequeteSansSolution;
    j["outcome"] = "no_solution";
    break;
  case IssueAnalyse::LimiteRefusee:
    message = textes.messages.LimiteRemonteesRefusee;
    j["outcome"] = "limit_refused";
    break;
  case IssueAnalyse::Arretee: {
    const bool delai = analyseur.controle.DelaiDepasse();
    message = delai ? textes.messages.LimiteDeTemps : textes.messages.AnalyseArretee;
    j["outcome"] = "stopped";
    r.statut = 1;
    char duree[32];
    std::snprintf(duree, sizeof duree, "%g", arret.secondes.value_or(0.0));
    r.erreur = delai ? std::string("stopped: the time limit of ") + duree + " s was reached" : "interrupted";
    break;
  }
  case IssueAnalyse::Analysee:
    break;
  }
  const bool analysee = issue == IssueAnalyse::Analysee;
  if (analysee) {
    if (ResultatPresent(a)) {
      j["outcome"] = "analysed";
    } else {
      j["outcome"] = "no_trick";
      message = MessageAucuneLevee(a);
    }
    if (d.format == "json") DecritAnalyse(a, d.contract, j);
  }
  if (!message.empty()) j["message"] = message;

  // The report is the text output and the saved file; a JSON answer has no use for it.
  std::vector<std::string> rapport;
  if (analysee && message.empty() && (d.format != "json" || d.saveRequested)) rapport = EcritRapport(a);
  std::string sauvegarde;
  if (d.saveRequested && issue != IssueAnalyse::Arretee) {
    if (rapport.empty()) {
      r.statut = 1;
      r.erreur = "nothing to save: the layout gives no analysis";
    } else {
      const std::filesystem::path base = std::filesystem::current_path();
      std::filesystem::path fichier;
      const std::string echec = SauveMemo(a, rapport, base, false, &fichier);
      if (echec.empty()) {
        sauvegarde = fichier.string();
        j["saved"] = sauvegarde;
      } else {
        r.statut = 1;
        r.erreur = echec;
      }
    }
  }

  if (d.format == "json") {
    r.sortie = TexteJson(j) + "\n";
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
  TDemande d = LitDemandeJson(o);
  d.format = "json";
  return d;
}

std::string AnalyseLigne(const std::string& ligne, const TArret& arret) {
  try {
    json objet;
    try {
      objet = json::parse(ligne);
    } catch (const json::parse_error& e) {
      // The library's message quotes the input, which may not be UTF-8.
      return TexteJson({{"error", "not a JSON object: error at byte " + std::to_string(e.byte)}});
    }
    const TReponse r = ExecuteAnalyse(DemandeDepuisJson(objet), arret);
    if (r.statut == 2) return TexteJson({{"error", r.erreur}});
    std::string s = r.sortie;
    while (!s.empty() && s.back() == '\n') s.pop_back();
    return s;
  } catch (const std::exception& e) {
    return TexteJson({{"error", e.what()}});
  }
}

int ExecuteLot(std::istream& entree, std::ostream& sortie, int taches, const TArret& arret) {
  std::vector<std::string> lignes;
  for (std::string l; std::getline(entree, l);)
    if (l.find_first_not_of(" \t\r") != std::string::npos) lignes.push_back(l);
  std::vector<std::optional<std::string>> resultats(lignes.size());
  std::mutex verrou;
  std::condition_variable pret;
  size_t prochaine = 0;
  // Stops the analyses under way and keeps new ones from starting.
  std::atomic<bool> fin{false};
  const TArret arretLigne{arret.secondes, &fin};
  auto travaille = [&] {
    for (;;) {
      size_t i;
      {
        std::lock_guard<std::mutex> l(verrou);
        if (fin || prochaine >= lignes.size()) return;
        i = prochaine++;
      }
      std::string r = AnalyseLigne(lignes[i], arretLigne);
      std::lock_guard<std::mutex> l(verrou);
      resultats[i] = std::move(r);
      pret.notify_all();
    }
  };
  const int n = std::max(1, std::min<int>(taches, static_cast<int>(lignes.size())));
  std::vector<std::thread> fils;
  for (int k = 0; k < n; ++k) fils.emplace_back(travaille);
  bool interrompu = false, echec = false;
  for (size_t k = 0; k < lignes.size() && !echec; ++k) {
    std::unique_lock<std::mutex> l(verrou);
    while (!resultats[k]) {
      if (fin && k >= prochaine) break; // never begun
      pret.wait_for(l, std::chrono::milliseconds(50));
      if (arret.interruption && arret.interruption->load() && !fin) interrompu = fin = true;
    }
    if (!resultats[k]) break;
    const std::string r = std::move(*resultats[k]);
    l.unlock();
    sortie << r << "\n" << std::flush;
    if (!sortie) echec = fin = true;
  }
  for (auto& f : fils) f.join();
  return echec ? 1 : interrompu ? 130 : 0;
}

} // namespace vortanel
