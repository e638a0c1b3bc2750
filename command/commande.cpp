#include "command/commande.hpp"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <istream>
#include <mutex>
#include <optional>
#include <ostream>
#include <string_view>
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

// `texte`, the library's text of an object, with `valeur` (JSON text) where it wrote
// `"cle":null`, and room for one more character. Quotes inside a string value are
// escaped: only the key itself reads so. The strategies' text is too large to be moved
// more than once: the answer is put together in its place when it has room, else once
// in a buffer of the answer's size.
std::string PlaceTexte(const std::string& texte, const std::string& cle, std::string&& valeur) {
  const std::string vide = "\"" + cle + "\":null";
  const size_t place = texte.find(vide);
  if (place == std::string::npos) return texte;
  const size_t avant = place + vide.size() - 4, taille = texte.size() - 4 + valeur.size() + 1;
  if (valeur.capacity() >= taille) {
    valeur.insert(0, texte, 0, avant).append(texte, place + vide.size());
    return std::move(valeur);
  }
  std::string s;
  s.reserve(taille);
  s.append(texte, 0, avant).append(valeur).append(texte, place + vide.size());
  return s;
}

// The length of the well-formed UTF-8 sequence at s[i] (a byte of 0x80 or more), or 0.
size_t SequenceUtf8(std::string_view s, size_t i) {
  const auto octet = [&](size_t k) { return k < s.size() ? uint8_t(s[k]) : uint8_t(0); };
  const uint8_t c = octet(i);
  size_t n = 0;
  uint8_t bas = 0x80, haut = 0xBF; // the second byte's range
  if (c >= 0xC2 && c <= 0xDF) n = 2;
  else if (c >= 0xE0 && c <= 0xEF) n = 3, bas = c == 0xE0 ? 0xA0 : 0x80, haut = c == 0xED ? 0x9F : 0xBF;
  else if (c >= 0xF0 && c <= 0xF4) n = 4, bas = c == 0xF0 ? 0x90 : 0x80, haut = c == 0xF4 ? 0x8F : 0xBF;
  else return 0;
  if (octet(i + 1) < bas || octet(i + 1) > haut) return 0;
  for (size_t k = 2; k < n; ++k)
    if (octet(i + k) < 0x80 || octet(i + k) > 0xBF) return 0;
  return n;
}

// A string's JSON text as the library writes it. The words are printable ASCII, line
// ends and well-formed UTF-8 (French), written here as they are read; anything else goes
// through the library.
void EcritChaine(std::string_view s, std::string& texte) {
  const size_t debut = texte.size();
  texte += '"';
  size_t depuis = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    if (c >= 0x20 && c < 0x7f && c != '"' && c != '\\') continue;
    if (uint8_t(c) >= 0x80)
      if (const size_t n = SequenceUtf8(s, i)) {
        i += n - 1;
        continue;
      }
    if (c != '\n') {
      texte.resize(debut);
      texte += TexteJson(std::string(s));
      return;
    }
    texte.append(s, depuis, i - depuis).append("\\n", 2);
    depuis = i + 1;
  }
  texte.append(s, depuis, s.size() - depuis) += '"';
}

// The kept strategies and the goal rows, trick counts with the sure tricks set aside.
// The strategies, words and plans of up to a thousand of them, are written to
// `strategies` one at a time, keys in the library's order, rather than held in j as one
// tree: j keeps their place.
// `garde` receives the describer, which the caller may keep past the answer rather than
// free its plans one by one; left empty, they are freed before the rest is written.
void DecritStrategies(const Analyse& a, json& j, std::string& strategies,
                      std::unique_ptr<DescripteurStrategies>* garde) {
  const TTableCouleur& t = a.table;
  const int E = t.LeveesEnPlus;
  strategies = "[";
  auto descripteur = std::make_unique<DescripteurStrategies>(a);
  TDescriptionStrategie mots; // its texts' room serves every strategy
  for (int s = 1; s <= t.NbStrategies; ++s) {
    descripteur->Decrit(s, a.langue, Forme::Json, mots);
    strategies += s > 1 ? ",{\"expectation\":" : "{\"expectation\":";
    strategies += TexteJson(E + t.Probas.Esperance[size_t(s)]);
    strategies += ",\"line\":";
    EcritChaine(mots.texteLigne, strategies);
    strategies.append(",\"number\":").append(std::to_string(s)).append(",\"plan\":");
    if (mots.planPresent) strategies += mots.planJson;
    else strategies += "null";
    strategies += t.Identifie.ManiementPT[size_t(s)] != 0 ? ",\"pt\":true,\"summary\":" : ",\"pt\":false,\"summary\":";
    EcritChaine(mots.resume, strategies);
    strategies += ",\"tricks\":[";
    for (int w = 0; w < t.NbMondes; ++w) {
      char nombre[16];
      char* fin = nombre;
      if (w) *fin++ = ',';
      fin = std::to_chars(fin, nombre + sizeof nombre, t.LeveesStrategies.Levees[size_t(w)][size_t(s)] + E).ptr;
      strategies.append(nombre, size_t(fin - nombre));
    }
    strategies += "]}";
    // The first strategy tells roughly how large they all are: room for half as much
    // again (up to 1 GiB), so that the text is seldom moved as it grows and the answer
    // can be put together in its place; room never written takes no memory.
    if (s == 1) strategies.reserve(std::min(strategies.size() * size_t(t.NbStrategies) * 3 / 2, size_t(1) << 30));
  }
  strategies += "]";
  if (garde) *garde = std::move(descripteur);
  else descripteur.reset();
  j["strategies"] = nullptr;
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
void DecritAnalyse(const Analyse& a, const std::string& contrat, json& j, std::string& strategies,
                   std::unique_ptr<DescripteurStrategies>* garde) {
  j["extra_tricks"] = a.table.LeveesEnPlus;
  j["tricks_played"] = a.table.NbLevees;
  // The hands as entered, after the turn.
  j["north"] = TexteRangee(a.table.CopieNord, a.langue);
  j["south"] = TexteRangee(a.table.CopieSud, a.langue);
  j["worlds"] = MondesJson(a);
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
  DecritStrategies(a, j, strategies, garde);
  if (!contrat.empty()) j["contract"] = ContratJson(a, contrat);
}

} // namespace

TReponse ExecuteAnalyse(const TDemande& d, const TArret& arret, bool rendAnalyse) {
  // The times of the JSON answer cover all of it: worlds, search, proof, results, words
  // and contract pricing.
  const auto debut = std::chrono::steady_clock::now();
  const double debutFil = TempsFilMs();
  TReponse r;
  const auto tenu = std::make_shared<TAnalyseur>();
  if (rendAnalyse) r.analyse = tenu;
  TAnalyseur& analyseur = *tenu;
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
  std::string strategies; // the text of j's "strategies"
  std::unique_ptr<DescripteurStrategies> descripteur; // handed back with the analysis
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
  case IssueAnalyse::Analysee: break;
  }
  const bool analysee = issue == IssueAnalyse::Analysee;
  if (analysee) {
    if (ResultatPresent(a)) {
      j["outcome"] = "analysed";
    } else {
      j["outcome"] = "no_trick";
      message = MessageAucuneLevee(a);
    }
    if (d.format == "json") DecritAnalyse(a, d.contract, j, strategies, rendAnalyse ? &descripteur : nullptr);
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
    if (analysee) {
      j["elapsed_ms"] = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - debut).count();
      j["cpu_ms"] = TempsFilMs() - debutFil;
    }
    r.sortie = TexteJson(j);
    if (!strategies.empty()) {
      r.sortie = PlaceTexte(r.sortie, "strategies", std::move(strategies));
      std::string().swap(strategies);
    }
    r.sortie += "\n";
  } else if (!message.empty()) {
    r.sortie = message + "\n";
  } else {
    for (const std::string& l : rapport) r.sortie += l + "\n";
    if (!d.contract.empty())
      for (const std::string& l : LignesContrat(a, d.contract)) r.sortie += l + "\n";
  }
  if (!sauvegarde.empty() && d.format != "json")
    r.sortie += (a.langue == Langue::Anglais ? "Report saved as " : "Rapport sauvegardé dans ") + sauvegarde + "\n";
  if (descripteur) {
    // The describer reads the analysis: last, it is freed first.
    struct Tenus {
      std::shared_ptr<TAnalyseur> analyseur;
      std::unique_ptr<DescripteurStrategies> descripteur;
    };
    r.analyse = std::make_shared<Tenus>(Tenus{tenu, std::move(descripteur)});
  }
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
  // Lines are read as workers take them, and a worker begins a line only while fewer
  // than `fenetre` lines are begun and unwritten: a batch holds those lines and their
  // results, never the whole input or output.
  taches = std::max(1, taches);
  const size_t fenetre = 2 * size_t(taches);
  std::vector<std::optional<std::string>> resultats(fenetre); // line i at i % fenetre
  std::mutex lecture; // one reader at a time; waiting for input does not hold `verrou`
  std::mutex verrou;
  std::condition_variable pret, place;
  size_t prochaine = 0, ecrites = 0;
  bool finEntree = false;
  // Stops the analyses under way and keeps new ones from starting.
  std::atomic<bool> fin{false};
  const TArret arretLigne{arret.secondes, &fin};
  auto travaille = [&] {
    for (;;) {
      std::string ligne;
      size_t i;
      {
        std::lock_guard<std::mutex> lu(lecture);
        {
          std::unique_lock<std::mutex> l(verrou);
          place.wait(l, [&] { return fin || finEntree || prochaine < ecrites + fenetre; });
          if (fin || finEntree) return;
        }
        bool lue = false;
        while (!lue && std::getline(entree, ligne)) lue = ligne.find_first_not_of(" \t\r") != std::string::npos;
        std::lock_guard<std::mutex> l(verrou);
        if (!lue) {
          finEntree = true;
          pret.notify_all();
          place.notify_all();
          return;
        }
        if (fin) return;
        i = prochaine++;
      }
      std::string r = AnalyseLigne(ligne, arretLigne);
      std::lock_guard<std::mutex> l(verrou);
      resultats[i % fenetre] = std::move(r);
      pret.notify_all();
    }
  };
  std::vector<std::thread> fils;
  for (int k = 0; k < taches; ++k) fils.emplace_back(travaille);
  bool interrompu = false, echec = false;
  for (size_t k = 0; !echec; ++k) {
    std::unique_lock<std::mutex> l(verrou);
    std::optional<std::string>& r = resultats[k % fenetre];
    while (!r) {
      if ((fin || finEntree) && k >= prochaine) break; // never begun
      pret.wait_for(l, std::chrono::milliseconds(50));
      if (arret.interruption && arret.interruption->load() && !fin) {
        interrompu = fin = true;
        place.notify_all();
      }
    }
    if (!r) break;
    const std::string texte = std::move(*r);
    r.reset();
    l.unlock();
    sortie << texte << "\n" << std::flush;
    // The line leaves the window once written, so that no more than `fenetre` lines
    // are ever begun and unwritten.
    l.lock();
    ecrites = k + 1;
    if (!sortie) echec = fin = true;
    place.notify_all();
  }
  for (auto& f : fils) f.join();
  return echec ? 1 : interrompu ? 130 : 0;
}

} // namespace vortanel
