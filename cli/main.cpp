/*
 * Parses the command line with CLI11 and runs the one subcommand given. analyse builds a request
 * from options generated off OptionsDemande, optionally merged with a layout file. batch streams
 * JSON lines through ExecuteLot, and bench prints Canari's table. Empty option values are
 * rewritten before parsing. The signal watcher starts after parsing but before any analysis
 * thread, so each later thread inherits the blocked signals.
 */
#include <pthread.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <CLI/CLI.hpp>

#include "command/canari.hpp"
#include "command/commande.hpp"

using namespace vortanel;

namespace {

// The default status 2 marks bad input; callers pass 1 for failed writes and 130 for
// interruptions.
int Erreur(const std::string& texte, int statut = 2) {
  std::cerr << "vortanel-cli: " << texte << "\n";
  return statut;
}

// Ctrl-C (or SIGTERM) raises the flag: the analyses stop at their next check and what is
// done is written. A second one ends the program at once. The signals are taken by a
// thread of their own, so no handler touches shared state.
std::shared_ptr<std::atomic<bool>> SurveilleInterruption() {
  auto drapeau = std::make_shared<std::atomic<bool>>(false);
  sigset_t signaux;
  sigemptyset(&signaux);
  sigaddset(&signaux, SIGINT);
  sigaddset(&signaux, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &signaux, nullptr); // inherited by every thread made later
  std::thread([drapeau, signaux] {
    int recu = 0;
    if (sigwait(&signaux, &recu) != 0) return;
    drapeau->store(true);
    // The default actions are restored and the signals unblocked in this thread only, so the next
    // SIGINT or SIGTERM reaches it and ends the process; pause keeps the thread waiting for it.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    pthread_sigmask(SIG_UNBLOCK, &signaux, nullptr);
    for (;;) pause();
  }).detach();
  return drapeau;
}

// "--south=" is South void, as "south": "" is in a batch line; CLI11 would take the next
// argument as its value instead.
std::vector<std::string> Arguments(int argc, char** argv, std::string& erreur) {
  std::vector<std::string> v(argv, argv + argc);
  for (std::string& a : v) {
    // Only a word like "--name=" qualifies: at least four characters, a leading "--", and its one
    // '=' at the very end. "--x=" passes; "--x=y" and "--x==" do not.
    if (a.size() < 4 || a.compare(0, 2, "--") != 0 || a.back() != '=' || a.find('=') != a.size() - 1) continue;
    const std::string nom = a.substr(2, a.size() - 3);
    bool cartes = false;
    for (const TOptionDemande& op : OptionsDemande()) cartes = cartes || (op.cartes && nom == op.nom);
    // A card option gets "-" appended, so "--south=" is parsed as "--south=-". Any other option
    // left empty records only the first such error.
    if (cartes) a += "-";
    else if (erreur.empty()) erreur = "--" + nom + " needs a value";
  }
  return v;
}

std::string LitFichier(const std::string& nom) {
  std::error_code ec;
  if (std::filesystem::is_directory(nom, ec)) throw ErreurDemande(nom + " is a folder, not a file");
  std::ifstream f(nom, std::ios::binary);
  if (!f) throw ErreurDemande("cannot read " + nom);
  std::ostringstream s;
  s << f.rdbuf();
  if (f.bad()) throw ErreurDemande("cannot read " + nom);
  return s.str();
}

// Standard output is checked once written: a full disk or a closed pipe is a failure.
int Ecrit(const std::string& texte, int statut) {
  std::cout << texte << std::flush;
  if (!std::cout) return Erreur("cannot write to standard output", 1);
  return statut;
}

} // namespace

int main(int argc, char** argv) {
  std::signal(SIGPIPE, SIG_IGN); // a closed pipe is reported as a failed write
  CLI::App app{"vortanel-cli: analyse the play of one suit at bridge"};
  app.require_subcommand(1);
  TDemande d;
  std::optional<double> secondes;
  double limiteDonnee = 0;
  std::string fichierDisposition;
  CLI::App* analyse = app.add_subcommand("analyse", "analyse one layout");
  for (const TOptionDemande& op : OptionsDemande())
    std::visit(
        [&](auto champ) {
          // A bool field becomes a "--no-" flag whose "!" prefix makes CLI11 store false when it
          // is given; every other field takes a value of its own type.
          if constexpr (std::is_same_v<std::remove_reference_t<decltype(d.*champ)>, bool>)
            analyse->add_flag(std::string("!--no-") + op.nom, d.*champ, op.aide);
          else analyse->add_option(std::string("--") + op.nom, d.*champ, op.aide);
        },
        op.champ);
  analyse->add_flag("--save", d.saveRequested, "also write the report to Donnes/<hands>.txt in the working folder");
  analyse->add_option("--layout", fichierDisposition, "lay out a saved layout file (the options given here win)");
  // analyse and batch share one --time-limit option bound to limiteDonnee, and only a positive
  // number passes its check.
  auto limite = [&](CLI::App* c) {
    c->add_option("--time-limit", limiteDonnee, "stop an analysis after this many seconds (outcome \"stopped\")")
        ->check(CLI::PositiveNumber);
  };
  limite(analyse);

  int taches = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  std::string fichier = "-";
  CLI::App* lot = app.add_subcommand("batch", "analyse one JSON layout per input line");
  lot->add_option("--jobs", taches, "analyses run at once");
  lot->add_option("file", fichier, "input file, - for standard input");
  limite(lot);

  CLI::App* canari =
      app.add_subcommand("bench", "analyse a fixed list of layouts; prints nodes and a checksum of the results");

  std::string erreur;
  std::vector<std::string> arguments = Arguments(argc, argv, erreur);
  if (!erreur.empty()) return Erreur(erreur);
  try {
    // CLI11's parse of a vector takes the arguments in reverse order, so after the reversal the
    // program's name, first in argv, is last and can be popped.
    std::reverse(arguments.begin(), arguments.end());
    arguments.pop_back(); // the program's name
    app.parse(arguments);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // The first argument chooses the message. An unknown word gets the list of commands joined as
    // "a, b or c". An option placed before any command is named as such. Anything else keeps
    // CLI11's own text.
    const std::string commande = argc > 1 ? argv[1] : "";
    const auto commandes = app.get_subcommands([](CLI::App*) { return true; });
    const bool connue =
        std::any_of(commandes.begin(), commandes.end(), [&](const CLI::App* c) { return c->get_name() == commande; });
    std::string noms;
    for (size_t i = 0; i < commandes.size(); ++i)
      noms += (i == 0 ? "" : i + 1 == commandes.size() ? " or " : ", ") + commandes[i]->get_name();
    if (!commande.empty() && commande[0] != '-' && !connue)
      return Erreur("unknown command '" + commande + "': use " + noms);
    if (!commande.empty() && commande[0] == '-')
      return Erreur("unknown option '" + commande + "': a command comes first: " + noms);
    return Erreur(e.what());
  }

  // secondes stays empty unless --time-limit was given, so a missing option means no limit rather
  // than a limit of 0.
  for (CLI::App* c : {analyse, lot})
    if (c->count("--time-limit") > 0) secondes = limiteDonnee;
  const auto interruption = SurveilleInterruption();
  if (analyse->parsed()) {
    if (!fichierDisposition.empty()) {
      try {
        // The file's layout fills d except for the options counted on the command line, as the
        // predicate reports them.
        CopieDisposition(LitDisposition(LitFichier(fichierDisposition)), d,
                         [&](const TOptionDemande& op) { return analyse->count(std::string("--") + op.nom) > 0; });
      } catch (const ErreurDemande& e) {
        return Erreur(fichierDisposition + ": " + e.what());
      }
    }
    // Passing true keeps the analysis and its describer inside r, so their memory is still held
    // when the process ends below.
    const TReponse r = ExecuteAnalyse(d, {secondes, interruption.get()}, true);
    int statut = Ecrit(r.sortie, 0);
    if (statut == 0) {
      if (!r.erreur.empty()) Erreur(r.erreur);
      // A stop (status 1) while the interruption flag is set becomes 130, and a time limit alone
      // stays 1. A failed write keeps Ecrit's status 1.
      statut = r.statut == 1 && interruption->load() ? 130 : r.statut;
    }
    // The answer is out: ending here gives the analysis' memory back to the system at
    // once, where freeing its million nodes one by one takes a tenth of a second.
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    // _Exit runs no destructors or atexit handlers and flushes nothing, hence the flushes above.
    std::_Exit(statut);
  }
  if (canari->parsed()) return Ecrit(Canari(), 0);
  if (taches < 1) return Erreur("--jobs must be at least 1");
  int statut = 0;
  if (fichier == "-") {
    statut = ExecuteLot(std::cin, std::cout, taches, {secondes, interruption.get()});
  } else {
    std::error_code ec;
    if (std::filesystem::is_directory(fichier, ec)) return Erreur(fichier + " is a folder, not a file of layouts");
    std::ifstream f(fichier);
    if (!f) return Erreur("cannot read " + fichier);
    statut = ExecuteLot(f, std::cout, taches, {secondes, interruption.get()});
    // A read error ends the batch input as its end would, so it is only detected here, after the
    // batch.
    if (f.bad()) return Erreur("cannot read " + fichier);
  }
  if (statut == 1) return Erreur("cannot write to standard output", 1);
  if (statut == 130) return Erreur("interrupted: the lines begun were written", 130);
  return statut;
}
