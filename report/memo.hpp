#pragma once
// The report of an analysis as fixed-width text lines, and its saving as a text file
// in the data folder "Donnes".
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/analyse.hpp"

namespace vortanel {

// The report in the analysis' language: one line per world with every strategy's
// tricks, one line per goal with every strategy's chance. Trick counts and goals
// include LeveesEnPlus, as the results grid shows them. Empty without a result.
std::vector<std::string> EcritMemo(const Analyse& a);
// Every strategy in words, for after the grid: its number and summary, then its line
// indented below. Empty without a result.
std::vector<std::string> EcritManiements(const Analyse& a);
// The report the window shows and saves: the grid, then the strategies in words.
std::vector<std::string> EcritRapport(const Analyse& a);

// v right-aligned in `largeur` characters, never cut.
std::string EntierADroite(int64_t v, int largeur);
// x to four decimals ("1", ".5000", ".0012"; the markers -0.2 and -0.4 give dashes and
// stars), padded or cut to `largeur` characters.
std::string FormateProba(double x, int largeur);
// A world's text fitted to the world column: a void West gets one more leading space,
// else a void East one more trailing space; then padded to `largeur`.
std::string AjusteTexteMonde(const std::string& texte, size_t largeur);

// The longer of South's and North's hands as entered (South when equal), "-", the
// other: "AKJ32-Q54" ("ARV32-D54" in French).
std::string NomDeFichierDonne(const Analyse& a);
// "Donnes\AKJ32-Q54.txt", the path the confirmation names.
std::string CheminDonne(const Analyse& a);

// Writes the lines, each ended by CR LF, to <base>/Donnes/<NomDeFichierDonne>.txt,
// creating the folder when missing (unless creeDossier is false: then a missing folder is
// an error) and replacing an older file. Returns an empty text on success, else the
// error to show; a failed save leaves no file behind.
std::string SauveMemo(const Analyse& a, const std::vector<std::string>& lignes, const std::filesystem::path& base,
                      bool creeDossier = true);
// The confirmation after a save.
std::string MessageSauvegarde(const Analyse& a);

} // namespace vortanel
