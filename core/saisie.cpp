/*
 * Turns a request, given as options or as a JSON object, into cards on the pads and settings in
 * the analysis, and turns a layout back into a request. LitDemandeJson matches each key against
 * the option table of OptionsDemande and type-checks the value into the TDemande member that the
 * entry points to. Dispose first validates with VerifieOptions. It then places every named card,
 * fills each hand's x's with free small cards and moves the unknown and other-suit tokens. Last,
 * it copies the constraints and settings into the Analyse. TexteDisposition and LitDisposition
 * write a layout as compact JSON and read it back, and a read layout is checked by a trial
 * Dispose.
 */
#include "core/saisie.hpp"

#include "core/preparation.hpp"
#include "core/texte_cartes.hpp"

#include <array>
#include <cctype>
#include <limits>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

namespace vortanel {

namespace {

// One hand to fill: its name for messages, the pad it goes to, and a pointer to its card text
// inside the request, which must outlive the array.
struct Main {
  const char* nom;
  int tapis;
  const std::string* cartes;
};

// Card codes of a hand's text, and how many small cards ("x") it asks for.
std::vector<int> LitMain(const std::string& texte, const char* nom, int& petites) {
  // LitCartes gives the card codes, the count of x's and the position of the first unreadable
  // character, or npos when every character was read.
  TCartesLues lu = LitCartes(texte);
  if (size_t i = lu.inconnu; i != std::string_view::npos)
    throw ErreurDemande("unknown card '" + CaractereLisible(texte, i) + "' in " + nom);
  petites = lu.petites;
  return std::move(lu.codes);
}

// Names are always in English, to match the English error messages.
std::string NomCarte(int c) { return LettreCarte(c, Langue::Anglais); }

// Accepts 0 to 13 inclusive.
void Compte(int n, const char* option) {
  if (n < 0 || n > 13) throw ErreurDemande(std::string("--") + option + " must be 0 to 13, not " + std::to_string(n));
}

// An exact, case-sensitive match; the error lists the choices joined by '|', e.g. "--lang must be
// en|fr, not 'de'".
void Parmi(const std::string& v, std::initializer_list<const char*> choix, const char* option) {
  for (const char* c : choix)
    if (v == c) return;
  std::string liste;
  for (const char* c : choix) liste += (liste.empty() ? "" : "|") + std::string(c);
  throw ErreurDemande(std::string("--") + option + " must be " + liste + ", not '" + v + "'");
}

// The request's words for the constraints, as the options and the layout files write them.
const char* TexteParite(TParite p) { return p == TParite::Paire ? "even" : p == TParite::Impaire ? "odd" : ""; }
// Any value without a word gives "", and FlancDe and PariteDe map any unlisted text back to the
// no-constraint value, so the round trip holds.
const char* TexteFlanc(TFlanc f) { return f == TFlanc::Ouest ? "west" : f == TFlanc::Est ? "east" : ""; }
TParite PariteDe(const std::string& t) {
  return t == "even" ? TParite::Paire : t == "odd" ? TParite::Impaire : TParite::Libre;
}
TFlanc FlancDe(const std::string& t) { return t == "west" ? TFlanc::Ouest : t == "east" ? TFlanc::Est : TFlanc::Aucun; }

} // namespace

// Returns the UTF-8 character that starts at byte i and moves i onto its last byte, so the
// caller's ++i lands on the next character. The lead byte sets the length: below 0x80 gives one
// byte, 0xC2–0xDF two, 0xE0–0xEF three and 0xF0–0xF4 four, and any other lead byte is invalid.
std::string CaractereLisible(const std::string& texte, size_t& i) {
  const auto octet = [&](size_t k) { return static_cast<unsigned char>(texte[k]); };
  const unsigned char b = octet(i);
  const size_t n = b < 0x80                          ? 1
                   : (b & 0xE0) == 0xC0 && b >= 0xC2 ? 2
                   : (b & 0xF0) == 0xE0              ? 3
                   : (b & 0xF8) == 0xF0 && b <= 0xF4 ? 4
                                                     : 0;
  // The whole sequence must fit in the text, and each following byte must have the form 10xxxxxx.
  bool valide = n > 0 && i + n <= texte.size();
  for (size_t k = 1; valide && k < n; ++k) valide = (octet(i + k) & 0xC0) == 0x80;
  // A lone control byte is shown escaped instead of being printed raw.
  if (valide && n == 1 && !std::isprint(b)) valide = false;
  // An invalid or unprintable character is shown as \xHH of its first byte only, and i is left
  // unchanged; byte 0x07 gives "\x07".
  if (!valide) {
    static const char chiffres[] = "0123456789ABCDEF";
    return std::string("\\x") + chiffres[b >> 4] + chiffres[b & 15];
  }
  const std::string r = texte.substr(i, n);
  i += n - 1;
  return r;
}

std::string TexteJson(const nlohmann::json& j) {
  // Dumps on one line (indent -1) without escaping non-ASCII text, and replaces invalid UTF-8 with
  // U+FFFD instead of throwing.
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The JSON key of an option: "west-unknown" becomes "west_unknown".
std::string TOptionDemande::Cle() const {
  std::string cle = nom;
  for (char& c : cle)
    if (c == '-') c = '_';
  return cle;
}

std::span<const TOptionDemande> OptionsDemande() {
  using P = TOptionDemande::Portee;
  // Built once. Disposition entries describe the layout and are the only ones that
  // CopieDisposition and TexteDisposition handle; Reglage entries are settings and Sortie entries
  // shape the output.
  static const TOptionDemande options[] = {
      {"north", "North's cards, e.g. AQ10", &TDemande::north, P::Disposition, true},
      {"south", "South's cards", &TDemande::south, P::Disposition, true},
      {"west", "cards known in West's hand", &TDemande::west, P::Disposition, true},
      {"east", "cards known in East's hand", &TDemande::east, P::Disposition, true},
      {"west-unknown", "West's cards of the suit of unknown rank", &TDemande::westUnknown, P::Disposition},
      {"east-unknown", "East's cards of the suit of unknown rank", &TDemande::eastUnknown, P::Disposition},
      {"west-other", "West's known cards of other suits", &TDemande::westOther, P::Disposition},
      {"east-other", "East's known cards of other suits", &TDemande::eastOther, P::Disposition},
      {"discards-south", "cards of the suit South discarded earlier", &TDemande::discardsSouth, P::Disposition, true},
      {"discards-west", "cards of the suit West discarded earlier", &TDemande::discardsWest, P::Disposition, true},
      {"discards-north", "cards of the suit North discarded earlier", &TDemande::discardsNorth, P::Disposition, true},
      {"discards-east", "cards of the suit East discarded earlier", &TDemande::discardsEast, P::Disposition, true},
      {"west-parity", "even|odd", &TDemande::westParity, P::Disposition},
      {"long", "the longer opponent: west|east", &TDemande::longOpp, P::Disposition},
      {"strong", "the stronger opponent: west|east", &TDemande::strongOpp, P::Disposition},
      {"entries-south", "entries to South, 0 to 5", &TDemande::entriesSouth, P::Disposition},
      {"entries-north", "entries to North, 0 to 5", &TDemande::entriesNorth, P::Disposition},
      {"lang", "en|fr", &TDemande::lang, P::Reglage},
      {"display", "simplified|normal", &TDemande::display, P::Reglage},
      {"strategies", "useful|all", &TDemande::strategies, P::Reglage},
      {"seed", "seed of the random generator", &TDemande::seed, P::Reglage},
      {"format", "text|json", &TDemande::format, P::Sortie},
      {"contract", "price the strategies for a contract: 3NT, 4S, 6C (3SA, 4P with --lang fr)", &TDemande::contract,
       P::Sortie},
      {"proof-seconds", "time the proof of the best figures may take when lines were set aside (default 20)",
       &TDemande::proofSeconds, P::Sortie},
      {"proof-memory", "memory in MiB that proof may use (default 2048)", &TDemande::proofMemoryMiB, P::Sortie},
      {"proof", "keep the figures of the search that set lines aside, unproven", &TDemande::proof, P::Sortie},
  };
  return options;
}

TDemande LitDemandeJson(const nlohmann::json& o) {
  using nlohmann::json;
  if (!o.is_object()) throw ErreurDemande("a line must be a JSON object");
  TDemande d;
  const auto options = OptionsDemande();
  for (const auto& element : o.items()) {
    // Named, not a structured binding: the lambdas below capture them, which clang 14
    // (the browser build's compiler) refuses for bindings.
    const std::string& cle = element.key();
    const json& v = element.value();
    const TOptionDemande* option = nullptr;
    for (const TOptionDemande& op : options)
      if (op.Cle() == cle) option = &op;
    // Any key without a matching option rejects the whole line.
    if (!option) throw ErreurDemande("unknown key \"" + cle + "\"");
    const std::string nom = "\"" + cle + "\"";
    // Integer fields only. Parsed non-negative numbers are stored unsigned and checked against T's
    // maximum, and negative ones against T's minimum, so -1 into an unsigned field or 3000000000
    // into an int is refused.
    auto entier = [&](auto& valeur) {
      using T = std::remove_reference_t<decltype(valeur)>;
      if (!v.is_number_integer()) throw ErreurDemande(nom + " must be a whole number");
      // A number that T cannot hold would wrap into a valid-looking one.
      const bool horsBornes = v.is_number_unsigned() ? v.get<uint64_t>() > uint64_t(std::numeric_limits<T>::max())
                                                     : v.get<int64_t>() < int64_t(std::numeric_limits<T>::min());
      if (horsBornes) throw ErreurDemande(nom + " is out of range: " + v.dump());
      valeur = v.get<T>();
    };
    // The type of the member that the option points to chooses the check: text, boolean, any
    // number for a double (integers included), otherwise a bounded whole number.
    std::visit(
        [&](auto champ) {
          auto& valeur = d.*champ;
          using T = std::remove_reference_t<decltype(valeur)>;
          if constexpr (std::is_same_v<T, std::string>) {
            if (!v.is_string()) throw ErreurDemande(nom + " must be a text");
            valeur = v.get<std::string>();
          } else if constexpr (std::is_same_v<T, bool>) {
            if (!v.is_boolean()) throw ErreurDemande(nom + " must be true or false");
            valeur = v.get<bool>();
          } else if constexpr (std::is_same_v<T, double>) {
            if (!v.is_number()) throw ErreurDemande(nom + " must be a number");
            valeur = v.get<double>();
          } else {
            entier(valeur);
          }
        },
        option->champ);
  }
  return d;
}

// Copies each layout field from de to vers, except those for which garde returns true; an empty
// garde copies them all.
void CopieDisposition(const TDemande& de, TDemande& vers, const std::function<bool(const TOptionDemande&)>& garde) {
  for (const TOptionDemande& op : OptionsDemande())
    if (op.portee == TOptionDemande::Portee::Disposition && !(garde && garde(op)))
      std::visit([&](auto champ) { vers.*champ = de.*champ; }, op.champ);
}

// Writes only the layout fields that differ from a default request, under their underscore keys,
// so a default request gives "{}\n" and LitDisposition can read the text back.
std::string TexteDisposition(const TDemande& d) {
  nlohmann::json j = nlohmann::json::object();
  const TDemande vide;
  for (const TOptionDemande& op : OptionsDemande()) {
    if (op.portee != TOptionDemande::Portee::Disposition) continue;
    std::visit(
        [&](auto champ) {
          if (d.*champ != vide.*champ) j[op.Cle()] = d.*champ;
        },
        op.champ);
  }
  return TexteJson(j) + "\n";
}

TDemande LitDisposition(const std::string& texte) {
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(texte);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser's byte offset tells where the text stops being JSON.
    throw ErreurDemande("not a layout: not JSON (byte " + std::to_string(e.byte) + ")");
  }
  if (!j.is_object()) throw ErreurDemande("not a layout: the file holds no JSON object");
  TDemande d;
  // Reading is not enough: a trial Dispose on throwaway pads also refuses a layout whose cards
  // cannot be laid out, and each error is prefixed with "not a layout: ".
  try {
    d = LitDemandeJson(j);
    TTapis tapis;
    Analyse a;
    Dispose(d, tapis, a);
  } catch (const ErreurDemande& e) {
    throw ErreurDemande(std::string("not a layout: ") + e.what());
  }
  return d;
}

TDemande DemandeDepuisTapis(const TTapis& tapis, const TLimite& limite) {
  TDemande d;
  // Pads 1 to 4 hold South, West, North and East, and pads 6 to 9 hold their discards in the same
  // order.
  auto cartes = [&](int pad) { return TexteCodes(tapis.Codes(pad)); };
  // Counts the tokens with one code on a pad, as the West and East unknown and other-suit counts.
  auto jetons = [&](int pad, int code) {
    int n = 0;
    for (int c : tapis.Codes(pad)) n += c == code;
    return n;
  };
  d.south = cartes(1);
  d.west = cartes(2);
  d.north = cartes(3);
  d.east = cartes(4);
  d.discardsSouth = cartes(6);
  d.discardsWest = cartes(7);
  d.discardsNorth = cartes(8);
  d.discardsEast = cartes(9);
  d.westUnknown = jetons(2, JetonInconnu);
  d.eastUnknown = jetons(4, JetonInconnu);
  d.westOther = jetons(2, JetonAutre);
  d.eastOther = jetons(4, JetonAutre);
  d.westParity = TexteParite(limite.Parite[Ouest]);
  d.longOpp = TexteFlanc(limite.FlancLong);
  d.strongOpp = TexteFlanc(limite.FlancFort);
  // Only one hand's limit is written, South's first. A stored value above 5 means no limit, so the
  // field keeps its default.
  if (limite.RemonteesSud <= 5) d.entriesSouth = limite.RemonteesSud;
  else if (limite.RemonteesNord <= 5) d.entriesNorth = limite.RemonteesNord;
  return d;
}

TDemande DemandeDe(const TDonneAleatoire& donne) {
  // The deal's remaining cards are recorded as South's discards.
  TDemande d = DemandeNordSud(TexteMasque(donne.nord), TexteMasque(donne.sud));
  d.discardsSouth = TexteMasque(donne.reste);
  return d;
}

void VerifieOptions(const TDemande& d) {
  Compte(d.westUnknown, "west-unknown");
  Compte(d.eastUnknown, "east-unknown");
  Compte(d.westOther, "west-other");
  Compte(d.eastOther, "east-other");
  if (!d.westParity.empty()) Parmi(d.westParity, {"even", "odd"}, "west-parity");
  if (!d.longOpp.empty()) Parmi(d.longOpp, {"west", "east"}, "long");
  if (!d.strongOpp.empty()) Parmi(d.strongOpp, {"west", "east"}, "strong");
  // -1 is accepted for an entries value that is not given, and 0 to 5 otherwise.
  for (const auto& [n, option] :
       {std::pair{d.entriesSouth, "entries-south"}, std::pair{d.entriesNorth, "entries-north"}})
    if (n < -1 || n > 5) throw ErreurDemande(std::string("--") + option + " must be 0 to 5, not " + std::to_string(n));
  // Only one hand can have its entries limited; dropping one of the two would go unseen.
  if (d.entriesSouth >= 0 && d.entriesNorth >= 0)
    throw ErreurDemande("--entries-south and --entries-north cannot both be given: limit one hand's entries");
  Parmi(d.lang, {"en", "fr"}, "lang");
  Parmi(d.display, {"simplified", "normal"}, "display");
  Parmi(d.strategies, {"useful", "all"}, "strategies");
  Parmi(d.format, {"text", "json"}, "format");
  // A budget of nothing or of an unbounded time would be a mistake, not a wish.
  if (!(d.proofSeconds > 0 && d.proofSeconds <= 86400))
    throw ErreurDemande("--proof-seconds must be above 0 and at most 86400, not " + std::to_string(d.proofSeconds));
  if (d.proofMemoryMiB < 1) throw ErreurDemande("--proof-memory must be at least 1 MiB");
}

// The order matters. Named cards of all hands go first, so that the x's take only cards nobody
// named, and FixeRemontees runs last because it needs the hands' final lengths.
void Dispose(const TDemande& d, TTapis& tapis, Analyse& a) {
  VerifieOptions(d);
  const std::array<Main, 8> mains = {{{"north", 3, &d.north},
                                      {"south", 1, &d.south},
                                      {"west", 2, &d.west},
                                      {"east", 4, &d.east},
                                      {"discards-south", 6, &d.discardsSouth},
                                      {"discards-west", 7, &d.discardsWest},
                                      {"discards-north", 8, &d.discardsNorth},
                                      {"discards-east", 9, &d.discardsEast}}};
  // Every placement below moves an item away from the central pad set up here.
  tapis.InitieTapisCentral();
  // The owner of each card code from 1 to 13 (index 0 unused), null while the card is free; it
  // catches cards given twice and guides the choice of x's.
  std::array<const char*, 14> proprietaire{};
  std::array<int, 8> petites{};
  // Moves one item to the hand's pad and turns a refusal into a message naming the card and the
  // hand.
  auto pose = [&](int image, const Main& m, const std::string& quoi) {
    switch (tapis.Deplace(image, m.tapis)) {
    case RefusDeplacement::Aucun: return;
    case RefusDeplacement::TropDeCartes:
      throw ErreurDemande(quoi + " for " + m.nom +
                          ": a player would hold more than 13 cards, or the suit more than 13");
    default: throw ErreurDemande(quoi + " cannot go to " + m.nom);
    }
  };
  for (size_t i = 0; i < mains.size(); ++i) {
    for (int c : LitMain(*mains[i].cartes, mains[i].nom, petites[i])) {
      if (proprietaire[c])
        throw ErreurDemande("card " + NomCarte(c) + " given twice: " + proprietaire[c] + " and " + mains[i].nom);
      proprietaire[c] = mains[i].nom;
      // A card's item index on the pads is its code minus one.
      pose(c - 1, mains[i], "card " + NomCarte(c));
    }
  }
  for (size_t i = 0; i < mains.size(); ++i) {
    for (int k = 0; k < petites[i]; ++k) {
      // Takes the free code nearest 13; when 13 and 12 are named, the first x gets 11, the next
      // 10.
      int c = 13;
      while (c >= 1 && proprietaire[c]) --c;
      if (c < 1) throw ErreurDemande(std::string("no small card left for an x in ") + mains[i].nom);
      proprietaire[c] = mains[i].nom;
      pose(c - 1, mains[i], "card " + NomCarte(c));
    }
  }
  auto jetons = [&](int code, int n, const Main& m, const char* quoi) {
    // Each token is looked up again on the central pad, because the previous move took one away.
    for (int k = 0; k < n; ++k) pose(tapis.Cherche(code, TapisCentral), m, quoi);
  };
  // mains[2] is West and mains[3] is East.
  jetons(JetonInconnu, d.westUnknown, mains[2], "an unknown card");
  jetons(JetonInconnu, d.eastUnknown, mains[3], "an unknown card");
  jetons(JetonAutre, d.westOther, mains[2], "a card of another suit");
  jetons(JetonAutre, d.eastOther, mains[3], "a card of another suit");

  a.langue = LangueDe(d);
  a.limite.Parite[Ouest] = PariteDe(d.westParity);
  a.limite.FlancLong = FlancDe(d.longOpp);
  a.limite.FlancFort = FlancDe(d.strongOpp);
  // Given the hands' lengths as laid, FixeRemontees stores a limit only when it is below that
  // length.
  FixeRemontees(a.limite, d.entriesSouth, static_cast<int>(tapis.Codes(1).size()), d.entriesNorth,
                static_cast<int>(tapis.Codes(3).size()));
  a.AffichageCanonique = d.display == "simplified";
  a.StrategiesUtiles = d.strategies == "useful";
  // The seed is set on every Dispose, so the same request replays the same random draws.
  a.hasard.seed(d.seed);
}

} // namespace vortanel
