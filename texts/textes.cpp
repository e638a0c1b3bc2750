/*
 * Holds the English and French wording of captions, tooltips and messages in three constant
 * tables, each row naming the member of TLegendes, TBulles or TMessages that it fills. Remplit
 * walks a table and writes the chosen language's string through each row's member pointer.
 * ChargeTextes does this for all three tables after ChargeDossiers has built the folder paths from
 * the base folder, the screen class and the language. TextesDe builds one French and one English
 * TTextes on its first call and returns references to them afterwards, while the Entrees functions
 * expose the raw rows as spans.
 */
#include "texts/textes.hpp"

namespace vortanel {

namespace {

using L = TLegendes;
using B = TBulles;
using M = TMessages;

// Captions for buttons, labels and radio groups of the main window and the results window, and for
// the parity, long, strong and entries choices. Leading and trailing spaces belong to the text and
// are assigned as written. ProgresNoeuds and ProgresPli are fragments whose edge spaces set them
// apart from what is joined to them. Several members share one wording, such as RETURN for
// ResultatsButton4, ResultatsButton6 and Retour.
constexpr TEntree<TLegendes> legendes[] = {
    {&L::BitBtn1, "West parity : free", "Parité Ouest : libre"},
    {&L::BitBtn2, "NS Entrie : free", "Remontées NS libres"},
    {&L::BitBtn3, "Long opponent : free", "Flanc long : libre"},
    {&L::BitBtn4, "Strong opponent : free", "Flanc fort : libre"},
    {&L::BitBtn5, "PRESENTATION-HELP", "PRÉSENTATION-AIDE"},
    {&L::SpeedButton1, "ANALYZE", "ANALYSER"},
    {&L::SpeedButton3, "INITIALIZE", "INITIALISER"},
    {&L::SpeedButton5, "QUIT", "QUITTER"},
    {&L::Label1, " THE  TREATMENT  OF  A  SUIT  AT  BRIDGE", "LE  MANIEMENT  DE  LA COULEUR  AU  BRIDGE"},
    {&L::RadioGroup1, "Cards display", "Affichage des cartes"},
    {&L::RadioGroup1Simplifie, "Simplified", "Simplifié"},
    {&L::RadioGroup1Normal, "Normal", "Normal"},
    {&L::RadioGroup2, "Strategies display", "Affichage des stratégies"},
    {&L::RadioGroup2Utiles, "Useful strategies", "Stratégies utiles"},
    {&L::RadioGroup2Toutes, "All strategies", "Toutes les stratégies"},
    {&L::Annuler, "Cancel", "Annuler"},
    {&L::SauverDonne, "Save layout", "Sauver la donne"},
    {&L::OuvrirDonne, "Open layout", "Ouvrir une donne"},
    {&L::ProgresNoeuds, " nodes searched, ", " nœuds explorés, "},
    {&L::ProgresPli, " s, trick ", " s, levée "},

    {&L::ResultatsButton1, "Next  world", "Monde suivant"},
    {&L::ResultatsButton4, "RETURN", "RETOUR"},
    {&L::ResultatsButton5, "Next  treatment", "Stratégie suivante"},
    {&L::ResultatsButton6, "RETURN", "RETOUR"},
    {&L::ResultatsButton8, "Results table", "Tableau des résultats"},
    {&L::ResultatsLabel4, "WORLDS", "MONDES"},
    {&L::ResultatsLabel8, "ANALYSIS  OVER", "ANALYSE  TERMINÉE"},
    {&L::ResultatsLabel15, "IMP mean payoffs",
     "Espérance de gain du contrat en IMP pour tous les couples de maniements"},
    {&L::ResultatsNLabel3, "  Treatments", "  Maniements"},
    {&L::ResultatsNLabel4, "           Worlds  +                P", "           Mondes  +                P"},
    {&L::ResultatsNLabel5, "           Worlds  -               P", "           Mondes  -               P"},
    {&L::ResultatsNLabel6, "IMP Treatments", "Maniements IMP"},
    {&L::MainsEquivalentes, " Equivalent hands ", " Mains équivalentes "},
    {&L::PositionOrigine, " Home position", " Position d'origine "},
    {&L::PositionDeBase, " Basic position", " Position de base"},
    {&L::ResultatsBitBtn3, "GAME TREE normal", "ARBRE de JEU normal"},
    {&L::ResultatsBitBtn4, "GAME TREE  mini ", "ARBRE de JEU  mini "},
    {&L::ResultatsComboBox1, "    Depth of the tree", "          Profondeur"},
    {&L::TitreManiements, "TREATMENTS", "Maniements"},
    {&L::CartesDeCote, "Sure tricks:", "Levées sûres :"},

    {&L::PariteLabel1, "YOU CAN CHOOSE THE KIND OF HAND IN WEST", "VOUS POUVEZ CHOISIR LE TYPE DE MAIN EN OUEST"},
    {&L::ChoixLabel2, "The value of the last clicked button is retained",
     "La valeur du dernier bouton cliqué est retenue"},
    {&L::PariteButton2, "West parity : even", "Parité Ouest : paire"},
    {&L::PariteButton3, "West parity : odd", "Parité Ouest : impaire"},
    {&L::PariteButton4, "West parity : free", "Parité Ouest : libre"},
    {&L::LongLabel1, "YOU CAN CHOOSE WHICH OPPONENT HAS THE LONGER HAND",
     "VOUS POUVEZ CHOISIR LE CÔTÉ ADVERSE LE PLUS LONG"},
    {&L::LongButton2, "Long opponent : West", "Flanc long : Ouest"},
    {&L::LongButton3, "Long opponent : free", "Flanc long : libre"},
    {&L::LongButton4, "Long opponent : East", "Flanc long : Est"},
    {&L::FortLabel1, "YOU CAN CHOOSE WHICH OPPONENT HAS THE STRONGER HAND",
     "VOUS POUVEZ CHOISIR LE CÔTÉ ADVERSE LE PLUS FORT"},
    {&L::FortButton2, "Strong opponent : West", "Flanc fort : Ouest"},
    {&L::FortButton3, "Strong opponent : free", "Flanc fort : libre"},
    {&L::FortButton4, "Strong opponent : East", "Flanc fort : Est"},
    {&L::RemonteesLabel1, "Number of South entries", "Nombre de remontées de Sud"},
    {&L::RemonteesLabel2, "Number of North entries", "Nombre de remontées de Nord"},
    {&L::RemonteesNonLimite, "Unlimited", "Non limité"},
    {&L::RemonteesMemoLigne3, " You can fix a number of times North or South can play the first.",
     " Vous pouvez fixer le nombre de rentrées en main (ou remontées) accordées."},
    {&L::RemonteesMemoLigne4, " The player will not play the first a number of time superior to that you have fixed,",
     " Le joueur ne pourra pas jouer en tête un nombre de fois supérieur aux remontées que vous lui accordez,"},
    {&L::RemonteesMemoLigne5, " plus the cases where, having won the previous trick, he keeps the hand.",
     " plus les cas où, ayant fait la levée précédente, il est resté en main."},
    {&L::RemonteesMemoLigne7, " Note : Search time can be a bit longer because tranposition tables ",
     " Note : Le temps de recherche peut être un peu plus long car les tables de transposition "},
    {&L::RemonteesMemoLigne8, " are not used with limited entries.",
     " ne sont pas utilisées dans le cas de remontées limitées."},
    {&L::RemonteesS, " Entries S", " Remontées S"},
    {&L::RemonteesNLibre, " N free", " N libre"},
    {&L::RemonteesSLibreN, " Entries S free N ", " Remontées S libre N "},
    {&L::Retour, "RETURN", "RETOUR"},

    {&L::RapportBitBtn1, "Save the table", "Sauvegarder le tableau "},
};

// Tooltip texts keyed by TBulles members. The doubled backslash in the RapportBitBtn1 row is a
// single backslash in the string. Long texts are split over adjacent literals, which the compiler
// joins into one string.
constexpr TEntree<TBulles> bulles[] = {
    {&B::Panel6, "Cards previously discarded by South", "Cartes antérieurement défaussées par Sud"},
    {&B::Panel7, "Cards previously discarded by West", "Cartes antérieurement défaussées par Ouest"},
    {&B::Panel8, "Cards previously discarded by North", "Cartes antérieurement défaussées par Nord"},
    {&B::Panel9, "Cards previously discarded by East", "Cartes antérieurement défaussées par Est"},
    {&B::BitBtn1, "This button attributes a parity to the opponent.",
     "Ce bouton permet d'attribuer une parité aux joueurs du flanc."},
    {&B::BitBtn2, "This button allow to limit entries in the suitfor North and/or South.",
     "Ce bouton permet d'attibuer un nombre de remontées limitées à Nord et/ou Sud."},
    {&B::BitBtn3, "This button allows to choose an opponent longer in the suit than the other.",
     "Ce bouton permet de choisir un joueur de flanc plus long que l'autre dans la couleur."},
    {&B::BitBtn4, "This button allows to choose an opponent stronger in the suit than the other.",
     "Ce bouton permet de choisir un joueur de flanc plus fort que l'autre dans la couleur."},
    {&B::RadioGroup1Simplifie,
     "Ex - aequo or equivalent cards will be identically displayed during the analysis of strategies.",
     "Les cartes ex - aequo et équivalentes seront affichées de la même façon pendant l'analyse des stratégies."},
    {&B::RadioGroup1Normal,
     "All cards will be displayed according to their own identity during the analysis of strategies.",
     "Toutes les cartes seront affichées selon leur identité propre pendant l'analyse des stratégies."},
    {&B::RadioGroup2Utiles, "Only useful strategies (i.e. dominant for a given number of tricks) will be displayed.",
     "Seules les stratégies utiles, dominantes pour un nombre donné de levées, seront affichées."},
    {&B::RadioGroup2Toutes,
     "All strategies of the position will be displayed and could be analysed if the option Normal research is chosen.",
     "Toutes les stratégies de la position seront affichées."},
    {&B::Carte, "Lead the card to the place of a player or click on it if a pad is selected.",
     "Faire glisser la carte sur le tapis d'un joueur à droite des cartes déjà posées ou bien cliquer dessus si un "
     "tapis a été sélectionné."},
    {&B::Carte16, " Card possessed by an opponent in the suit; its identity is not known.",
     " Carte détenue par un joueur de flanc dans la couleur, on ignore son identité."},
    {&B::Carte17, " Card possessed by an opponent in another suit; it diminishes the number of vacant places.",
     " Carte détenue par un joueur de flanc dans une autre couleur, elle diminue le nombre des places vacantes."},
    {&B::RapportBitBtn1,
     "Save the analysis in a .txt file in the Vortanel\\Donnes directory. Can be opened with Excel.",
     "Sauvegarde l'ensemble de l'analyse en fichier .txt dans le répertoire Vortanel\\Donnes. Peut-être directement "
     "ouvert avec Excel."},
    {&B::GrilleMaximal, "The highest expected number of tricks; the marks show the treatments that reach it.",
     "Le plus grand nombre de levées espéré ; les repères montrent les maniements qui l'atteignent."},
    {&B::GrilleAleatoire,
     "Expected tricks of a treatment drawn at random among the treatments shown: the mean of their expectations.",
     "Levées espérées d'un maniement tiré au hasard parmi les maniements affichés : la moyenne de leurs espérances."},
    {&B::GrillePT,
     "PT treatment: it loses no head-to-head comparison, beating each other treatment at least as often as it is "
     "beaten. The value is its expected number of tricks.",
     "Maniement TPP : il ne perd aucun duel, battant chaque autre maniement au moins aussi souvent qu'il est battu. "
     "La valeur est son espérance de levées."},
    {&B::GrillePasDePT, "Every treatment loses some head-to-head comparison with another one.",
     "Chaque maniement perd au moins un duel contre un autre maniement."},
    {&B::ContratsScore,
     "Mean score of the contract in points (duplicate scoring) with treatment 1, not IMPs. Click a row for the "
     "IMP gains of every pair of treatments.",
     "Marque moyenne du contrat en points (marque du duplicate) avec le maniement 1, pas en IMP. Cliquez une ligne "
     "pour les gains en IMP de tous les couples de maniements."},
    {&B::ContratsJaune, "Yellow: no treatment beats every other one on average in IMPs for this row.",
     "En jaune : aucun maniement ne bat tous les autres en moyenne en IMP pour cette ligne."},
    {&B::RapportTotaux,
     "Totals: the number of distributions of the missing cards the worlds group, and the sum of the worlds' "
     "probabilities (1).",
     "Totaux : le nombre de distributions des cartes manquantes que regroupent les mondes, et la somme des "
     "probabilités des mondes (1)."},
};

// Message texts keyed by TMessages members. A \r inside a text separates the lines of a multi-line
// message. Pairs such as TailleArbre and TailleArbreSuite, or FrequenceLongueur and
// FrequenceLongueurSuite, hold the parts before and after a value the caller puts between them.
constexpr TEntree<TMessages> messages[] = {
    {&M::StrategieUniqueUtiles,
     "The position has only one strategy. Try again with the display option of all strategies.",
     "La position n'a qu'une stratégie. Essayez l'analyse avec l'option d'affichage de toutes les stratégies."},
    {&M::StrategieUniqueToutes, "The position has only one strategy which is dominant for all kinds of contracts.",
     "La position n'a qu'une stratégie qui est la stratégie de référence pour tous les cas de figure."},
    {&M::CartesDuFlancSeulement, "You should only play the cards of the opponents",
     "Vous ne devez jouer que les cartes du flanc"},
    {&M::LancezAnalyse, "Launch the analysis of a world or a strategy",
     "Lancez l'analyse d'un monde ou d'une stratégie"},
    {&M::ObjectifNonAtteint, "This goal cannot be reached with the actual dominant strategies",
     "Cet objectif n'est pas atteint avec les stratégies dominantes"},
    {&M::ResultatsApproches,
     "Approximate: some lines were set aside and the proof ran out of time or memory; the best figures shown are "
     "reached by the lines shown, a better line may exist.",
     "Approximatif : des lignes ont été écartées et la preuve a manqué de temps ou de mémoire ; les meilleurs "
     "chiffres affichés sont atteints par les maniements affichés, une meilleure ligne peut exister."},
    {&M::AuMoins, "at least ", "au moins "},
    {&M::EsperanceMaximale, "Maximal expectation", "Espérance maximale"},
    {&M::TailleArbre, "You will build a tree of ", "Vous allez générer un arbre de "},
    {&M::TailleArbreSuite,
     " cards.\r"
     "The experience will show you what can easily manage your graphic card and your RAM.\r"
     "You can decrease the depth to abtain a smaller size of the tree.\r"
     "Do you want to continue ?",
     " cartes.\r"
     "L'expérience vous montrera ce que peuvent raisonnablement traiter votre carte graphique et votre RAM.\r"
     "Vous pouvez diminuer la profondeur demandée pour obtenir une taille plus petite.\r"
     "Voulez-vous continuer ?"},
    {&M::RequeteSansSolution, "Request with no solution", "Requête sans solution"},
    {&M::LimiteRemonteesRefusee, "Entries can only be limited for a hand of at most six cards",
     "Les remontées ne peuvent être limitées que pour une main de six cartes au plus"},
    {&M::RemonteeDefinition,
     " An entry is a way back to a hand through another suit: every lead from that hand uses one, except right after "
     "it has won the trick.",
     " Une remontée est un retour dans une main par une autre couleur : chaque départ de cette main en coûte une, sauf "
     "juste après qu'elle a gagné le pli."},
    {&M::CarteDefausseeConnue, " A discarded card is known", " Une carte défaussée est nécessairement connue"},
    {&M::VousFerezToujours, " You will always win ", " Vous ferez toujours "},
    {&M::PosezNordSud, "Lay out North's and South's cards first.", "Posez d'abord les cartes de Nord et de Sud."},
    {&M::AideSansLecteur, "No program could open the help document. It is here:",
     "Aucun programme n'a pu ouvrir le document d'aide. Il se trouve ici :"},
    {&M::AideOuvrirDossier, "Open its folder?", "Ouvrir son dossier ?"},
    {&M::AideAbsente, "The help document is not installed. It belongs here:",
     "Le document d'aide n'est pas installé. Il doit se trouver ici :"},
    {&M::Levee, " trick", " levée"},
    {&M::Levees, " tricks", " levées"},
    {&M::AnalyseEnCours, "Analysis in progress...", "Analyse en cours..."},
    {&M::AnalyseArretee, "Analysis stopped before its end", "Analyse arrêtée avant la fin"},
    {&M::LimiteDeTemps, "Analysis stopped: the time limit was reached",
     "Analyse arrêtée : le temps imparti est écoulé"},
    {&M::DonneRefusee,
     "This file is not a layout Vortanel can open:", "Ce fichier n'est pas une donne que Vortanel peut ouvrir :"},
    {&M::DonneNonSauvee, "The layout could not be saved:", "La donne n'a pas pu être sauvegardée :"},
    {&M::AucuneLevee, "This position provides no trick", "Cette position ne fournit aucune levée"},
    {&M::AucuneLeveeExcepte, "This position provides no trick except ",
     "Cette position ne fournit aucune levée, excepté "},
    {&M::AucuneLeveeExcepteFin, " when the opponents are void", " levées en surnombre"},
    {&M::Maniement, " Strategy ", "Maniement "},
    {&M::ManiementMaximal, "  Maximal treatment", "  Maniement maximal"},
    {&M::ManiementAleatoire, "  Random treatment", "  Maniement aléatoire"},
    {&M::ManiementPT, "  PT treatment", "  Maniement TPP"},
    {&M::PasDeManiementPT, "  No PT treatment", "  Pas de maniement TPP "},
    {&M::MiseAJourOffre,
     "An updated version of Vortanel can be downloaded.\r"
     "Automatic loading and installation takes about ten seconds.",
     "Une version plus récente de Vortanel peut être téléchargée.\r"
     "Le chargement et l'installation automatiques durent une dizaine de secondes."},
    {&M::MiseAJourQuestion, "Do you want to upLoad it ?", "Voulez-vous la télécharger ?"},
    {&M::TelechargementTermine, "UpLoading terminated", "Téléchargement terminé"},
    {&M::FermezProgramme, "Close this program.", "Fermez ce programme"},
    {&M::LancezInstallation, "And lauch SetupVortanel.exe which is on your desktop.",
     "Et lancez SetupVortanel.exe qui se trouve sur votre bureau."},
    {&M::ObjectifAtteint, " Objective reached with p = ", " L'objectif est atteint à p = "},
    {&M::But, "   GOAL = ", "OBJECTIF = "},
    {&M::RemonteesNordEgal, " Entries to North = ", "Remontées Nord  =  "},
    {&M::RemonteesSudEgal, " Entries to South = ", "Remontées Sud  =  "},
    {&M::RemonteesNordLibres, "Any number of entries", "Remontées Nord  libres"},
    {&M::RemonteesSudLibres, "Any number of entries", "Remontées Sud  libres"},
    {&M::FrequenceLongueur, " Frequency of the ", " Fréquence des mains de "},
    {&M::FrequenceLongueurSuite, " cards hands = ", " cartes ="},
    {&M::FrequencePartage, " Frequency of ", " Fréquence des mains "},
    {&M::FrequencePartageSuite, "               = ", "         ="},
    {&M::FrequenceParmi, " among ", " parmi "},
    {&M::FrequenceParmiSuite, "       = ", " ="},
    {&M::AnnuleTelechargement, "Downloading the new version: click to cancel.",
     "Téléchargement de la nouvelle version : cliquez pour l'annuler."},
};

// Applies the rows in table order, so a member listed twice ends with the later row's text, and
// members absent from the table keep what they held.
template <class T>
void Remplit(T& table, std::span<const TEntree<T>> entrees, Langue langue) {
  // table.*e.membre reaches the pointed-to member of this table object, which lets one template
  // serve all three table types. Only Anglais picks the English column, and any other Langue value
  // takes the French one.
  for (const TEntree<T>& e : entrees) table.*e.membre = langue == Langue::Anglais ? e.anglais : e.francais;
}

} // namespace

// Only the exact lowercase word anglais selects English. Any other text, including an empty one,
// falls back to French, so NomLangue's output for either language reads back as the same language.
Langue LangueDepuisTexte(std::string_view texte) { return texte == "anglais" ? Langue::Anglais : Langue::Francais; }

// The same words name the per-language card folders in ChargeDossiers, for example
// cartes_100/francais/.
const char* NomLangue(Langue langue) { return langue == Langue::Anglais ? "anglais" : "francais"; }

// Expose the three tables' rows as spans over the static arrays, in declaration order and valid
// for the whole run.
std::span<const TEntree<TLegendes>> EntreesLegendes() { return legendes; }
std::span<const TEntree<TBulles>> EntreesBulles() { return bulles; }
std::span<const TEntree<TMessages>> EntreesMessages() { return messages; }

// Builds every folder and file path from d.Base and d.ClasseEcran alone, so those two must be set
// before the call. The order of the steps matters: FichierAide extends Aide, and both card folders
// extend Cartes.
void ChargeDossiers(TDossiers& d, Langue langue) {
  // '/' rather than '\': both Qt and std::filesystem accept it on every platform.
  std::string base = d.Base;
  // An empty base stays empty, so every path comes out relative, such as Images/Glyphs/. A base
  // that already ends in either slash gets none added, so D and D/ both give D/Images/Glyphs/.
  if (!base.empty() && base.back() != '/' && base.back() != '\\') base += '/';
  // Only the exact text SXGA picks the larger image and card sets. Any other class, including an
  // empty one, gets the XGA ones.
  const bool sxga = d.ClasseEcran == "SXGA";
  // The language folder name plus a slash, for example anglais/, is appended last to both card
  // folder paths.
  const std::string dossierLangue = std::string(NomLangue(langue)) + "/";

  d.Glyphes = base + "Images/Glyphs/";
  // Only Images and the two card folders depend on the screen class, while Glyphes, Aide and
  // FichierAide do not.
  d.Images = base + (sxga ? "Images/SXGA/" : "Images/XGA/");
  d.Aide = base + "Help/";
  // The help file name depends on the language alone.
  d.FichierAide = d.Aide + (langue == Langue::Anglais ? "Aide_An.pdf" : "Aide_Fr.pdf");
  d.Cartes = base + "Cartes/";
  // With Base D, class SXGA and French, GrandesCartes is D/Cartes/cartes_125/francais/ and
  // PetitesCartes is D/Cartes/cartes_SXGA_bmp/francais/.
  d.GrandesCartes = d.Cartes + (sxga ? "cartes_125/" : "cartes_100/") + dossierLangue;
  d.PetitesCartes = d.Cartes + (sxga ? "cartes_SXGA_bmp/" : "cartes_XGA_bmp/") + dossierLangue;
}

// Fills a whole TTextes for one language. Each Remplit call writes only its own table, and none of
// them reads the folder paths, so the three calls do not depend on one another.
void ChargeTextes(TTextes& textes, Langue langue) {
  ChargeDossiers(textes.dossiers, langue);
  Remplit(textes.legendes, EntreesLegendes(), langue);
  Remplit(textes.messages, EntreesMessages(), langue);
  Remplit(textes.bulles, EntreesBulles(), langue);
}

// Builds the two tables once, on the first call, each from a default-constructed TTextes, so their
// folder paths come from the default Base and ClasseEcran. The C++ rules for local statics make
// that first build happen exactly once, even with several threads, and the references stay valid
// for the whole run.
const TTextes& TextesDe(Langue langue) {
  // Index 0 holds French and index 1 holds English, matching the selection below.
  static const TTextes tables[2] = {
      [] {
        TTextes t;
        ChargeTextes(t, Langue::Francais);
        return t;
      }(),
      [] {
        TTextes t;
        ChargeTextes(t, Langue::Anglais);
        return t;
      }(),
  };
  // Any Langue other than Anglais gets the French table, just as LangueDepuisTexte falls back to
  // French for unknown text.
  return tables[langue == Langue::Anglais ? 1 : 0];
}

} // namespace vortanel
