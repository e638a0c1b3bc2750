#pragma once
// A layout request as the command-line tool and the batch mode take it, and its
// dealing onto the pads through the same move rules as the main window.
#include <functional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>

#include <nlohmann/json_fwd.hpp>

#include "core/analyse.hpp"
#include "core/tapis.hpp"

namespace vortanel {

struct ErreurDemande : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct TDemande {
  std::string north, south, west, east;
  int westUnknown = 0, eastUnknown = 0, westOther = 0, eastOther = 0;
  std::string discardsSouth, discardsWest, discardsNorth, discardsEast;
  std::string westParity, longOpp, strongOpp; // "even"/"odd", "west"/"east"
  int entriesSouth = -1, entriesNorth = -1;   // -1: unlimited
  std::string lang = "en", display = "simplified", strategies = "useful", format = "text";
  std::string contract;
  std::string save; // report name; empty: not saved
  bool saveRequested = false;
  uint32_t seed = 1;
  // Budget of the proof that follows a search that had to set lines aside.
  double proofSeconds = 20.0;
  uint32_t proofMemoryMiB = 2048;
  bool proof = true;
};

// A request for North's and South's cards, every other option at its default.
inline TDemande DemandeNordSud(std::string nord, std::string sud) {
  TDemande d;
  d.north = std::move(nord);
  d.south = std::move(sud);
  return d;
}

// The request for a random deal: North's and South's cards, the rest discarded by South.
TDemande DemandeDe(const TDonneAleatoire& donne);

// One option of a request, as the command-line tool, the program's command line, batch
// lines and layout files name it. This table is the only list of them.
struct TOptionDemande {
  enum class Portee {
    Disposition, // the layout: cards, chips, discards, constraints (kept in a layout file)
    Reglage,     // language, display, seed: the program's command line takes them too
    Sortie,      // what vortanel-cli writes (its analyse command and batch lines only)
  };
  const char* nom; // "west-unknown"; the JSON key has "_" for "-"
  const char* aide;
  std::variant<std::string TDemande::*, int TDemande::*, uint32_t TDemande::*, double TDemande::*, bool TDemande::*>
      champ;
  Portee portee;
  bool cartes = false; // a list of cards: an empty value is a void

  std::string Cle() const;
};
std::span<const TOptionDemande> OptionsDemande();

// A request from a JSON object whose keys are the options' keys; throws ErreurDemande
// naming the key at fault. Values are checked by Dispose, not here.
TDemande LitDemandeJson(const nlohmann::json& objet);

// A layout file: one JSON object with the keys of the layout options that differ from an
// empty board. LitDisposition refuses, with a message fit for the user, any text that is
// not such a layout or that Dispose would refuse.
std::string TexteDisposition(const TDemande& d);
TDemande LitDisposition(const std::string& texte);
// Copies the layout options of `de` into `vers` (the settings of `vers` stay), but for
// those `garde` keeps: options given on a command line win over a layout file.
void CopieDisposition(const TDemande& de, TDemande& vers, const std::function<bool(const TOptionDemande&)>& garde = {});

// The layout laid out on the pads with these constraints, as a request.
TDemande DemandeDepuisTapis(const TTapis& tapis, const TLimite& limite);

// A character of a text for a message: the UTF-8 sequence at `i` (advancing `i` past it),
// or "\xHH" for a byte that does not start one.
std::string CaractereLisible(const std::string& texte, size_t& i);

// The language the request asks for ("fr" or else English).
inline Langue LangueDe(const TDemande& d) { return d.lang == "fr" ? Langue::Francais : Langue::Anglais; }

// JSON text with any invalid UTF-8 (a path, an echoed input) replaced, never a throw.
std::string TexteJson(const nlohmann::json& j);

// Checks the option values (not the cards); throws ErreurDemande.
void VerifieOptions(const TDemande& d);

// Deals the request onto the pads and sets the analysis' constraints and options;
// throws ErreurDemande naming the problem.
void Dispose(const TDemande& d, TTapis& tapis, Analyse& a);

} // namespace vortanel
