// The web page's engine: a layout with the keys of a batch line in, the JSON of
// `vortanel-cli analyse --format json` out. Also the bench canary, to compare speed and
// results with the native program, and the texts the page shows, exported at build time.
#include <string>

#include <emscripten/bind.h>
#include <nlohmann/json.hpp>

#include "command/canari.hpp"
#include "command/commande.hpp"
#include "texts/page.hpp"
#include "texts/textes.hpp"

namespace vortanel {

namespace {

using nlohmann::json;

// Binds a name the page looks texts up by to one std::string member of a text table T, so a single
// loop can read the same entry from the table of either language through the member pointer.
template <class T>
struct TTexteRepris {
  const char* nom;
  std::string T::*membre;
};

using L = TLegendes;
using B = TBulles;
using M = TMessages;

// The entries of the windows' tables that the page shows, under the control's name.
constexpr TTexteRepris<TLegendes> legendes[] = {
    {"Label1", &L::Label1},
    {"SpeedButton1", &L::SpeedButton1},
    {"SpeedButton3", &L::SpeedButton3},
    {"RadioGroup1", &L::RadioGroup1},
    {"RadioGroup1Simplifie", &L::RadioGroup1Simplifie},
    {"RadioGroup1Normal", &L::RadioGroup1Normal},
    {"RadioGroup2", &L::RadioGroup2},
    {"RadioGroup2Utiles", &L::RadioGroup2Utiles},
    {"RadioGroup2Toutes", &L::RadioGroup2Toutes},
    {"ResultatsLabel4", &L::ResultatsLabel4},
    {"ResultatsLabel8", &L::ResultatsLabel8},
    {"ResultatsLabel15", &L::ResultatsLabel15},
    {"ResultatsNLabel6", &L::ResultatsNLabel6},
    {"TitreManiements", &L::TitreManiements},
    {"PariteButton2", &L::PariteButton2},
    {"PariteButton3", &L::PariteButton3},
    {"PariteButton4", &L::PariteButton4},
    {"LongButton2", &L::LongButton2},
    {"LongButton3", &L::LongButton3},
    {"LongButton4", &L::LongButton4},
    {"FortButton2", &L::FortButton2},
    {"FortButton3", &L::FortButton3},
    {"FortButton4", &L::FortButton4},
    {"RemonteesLabel1", &L::RemonteesLabel1},
    {"RemonteesLabel2", &L::RemonteesLabel2},
    {"RemonteesNonLimite", &L::RemonteesNonLimite},
};

// Tooltip entries; names such as RadioGroup1Simplifie also appear among the captions, and they do
// not collide because each table lands under its own JSON key.
constexpr TTexteRepris<TBulles> bulles[] = {
    {"Panel6", &B::Panel6},
    {"Panel7", &B::Panel7},
    {"Panel8", &B::Panel8},
    {"Panel9", &B::Panel9},
    {"BitBtn1", &B::BitBtn1},
    {"BitBtn2", &B::BitBtn2},
    {"BitBtn3", &B::BitBtn3},
    {"BitBtn4", &B::BitBtn4},
    {"RadioGroup1Simplifie", &B::RadioGroup1Simplifie},
    {"RadioGroup1Normal", &B::RadioGroup1Normal},
    {"RadioGroup2Utiles", &B::RadioGroup2Utiles},
    {"RadioGroup2Toutes", &B::RadioGroup2Toutes},
    {"Carte16", &B::Carte16},
    {"Carte17", &B::Carte17},
};

constexpr TTexteRepris<TMessages> messages[] = {
    {"AnalyseEnCours", &M::AnalyseEnCours},
    {"Maniement", &M::Maniement},
    {"ManiementMaximal", &M::ManiementMaximal},
    {"ManiementAleatoire", &M::ManiementAleatoire},
    {"ManiementPT", &M::ManiementPT},
    {"PasDeManiementPT", &M::PasDeManiementPT},
    {"ObjectifNonAtteint", &M::ObjectifNonAtteint},
    {"Levee", &M::Levee},
    {"Levees", &M::Levees},
    {"But", &M::But},
};

// Builds one language's object with four keys, legendes, bulles, messages and page, each mapping
// an entry's name to its text; operator[] on a null json turns it into an object on first use, and
// a name repeated within one table would keep only its last text.
json TextesEn(Langue langue) {
  const TTextes& t = TextesDe(langue);
  json j;
  for (const auto& e : legendes) j["legendes"][e.nom] = t.legendes.*e.membre;
  for (const auto& e : bulles) j["bulles"][e.nom] = t.bulles.*e.membre;
  for (const auto& e : messages) j["messages"][e.nom] = t.messages.*e.membre;
  // Page texts carry both languages side by side: Anglais takes the English string and every other
  // language the French one.
  for (const TTexteDePage& e : TextesDeLaPage()) j["page"][e.nom] = langue == Langue::Anglais ? e.anglais : e.francais;
  return j;
}

std::string AnalyseDonne(const std::string& ligne) { return AnalyseLigne(ligne); }

// Both languages at once, English under "en" and French under "fr", serialised to a single JSON
// string for the page.
std::string Textes() { return json{{"en", TextesEn(Langue::Anglais)}, {"fr", TextesEn(Langue::Francais)}}.dump(); }

} // namespace

} // namespace vortanel

// Exposes the three entry points to JavaScript under the names analyse, textes and canari;
// std::string arguments and results cross as JavaScript strings.
EMSCRIPTEN_BINDINGS(vortanel) {
  emscripten::function("analyse", &vortanel::AnalyseDonne);
  emscripten::function("textes", &vortanel::Textes);
  emscripten::function("canari", &vortanel::Canari);
}
