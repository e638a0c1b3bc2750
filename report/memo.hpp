#pragma once
// The report of an analysis as fixed-width text lines, and its saving as a text file
// in the data folder "Donnes".
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/analyse.hpp"

namespace vortanel {

class DescripteurStrategies;

// The report in the analysis' language: one line per world with every strategy's
// tricks, one line per goal with every strategy's chance. Trick counts and goals
// include LeveesEnPlus, as the results grid shows them. Empty without a result.
std::vector<std::string> EcritMemo(const Analyse& a);
// Every strategy in words, for after the grid: its number and summary, then its line
// indented below. Empty without a result.
std::vector<std::string> EcritManiements(const Analyse& a);
// The report the window shows and saves: the grid, then the strategies in words.
std::vector<std::string> EcritRapport(const Analyse& a);

// EcritManiements one strategy at a time, so that a window can write them between
// events. `a` must outlive the writer and stay unchanged.
class TRedacteurManiements {
public:
  explicit TRedacteurManiements(const Analyse& a);
  ~TRedacteurManiements();
  TRedacteurManiements(const TRedacteurManiements&) = delete;
  TRedacteurManiements& operator=(const TRedacteurManiements&) = delete;

  // Appends the next strategy's lines (the heading with the first); false, appending
  // nothing, once every strategy is written or when there is no result.
  bool Suivante(std::vector<std::string>& lignes);

private:
  const Analyse& a_;
  std::unique_ptr<DescripteurStrategies> descripteur_;
  int suivante_ = 0; // 0: the heading is still to write
};

// The report's head after the hands: the cards known or discarded and the constraints as
// the user gave them, one per line ("   West : KJ, 2 of unknown rank"); none without any.
std::vector<std::string> LignesContraintes(const Analyse& a);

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
// Writes the lines, each ended by CR LF, to <base>/Donnes/<NomDeFichierDonne>.txt,
// creating the folder when missing (unless creeDossier is false: then a missing folder is
// an error). A report already there is kept: the new one is <name>_2.txt, _3 ... Returns
// an empty text on success (the file written in *ecrit, absolute), else the error to
// show; a failed save leaves no file behind.
std::string SauveMemo(const Analyse& a, const std::vector<std::string>& lignes, const std::filesystem::path& base,
                      bool creeDossier = true, std::filesystem::path* ecrit = nullptr);
// The confirmation after a save, naming the file written.
std::string MessageSauvegarde(const Analyse& a, const std::filesystem::path& fichier);

} // namespace vortanel
