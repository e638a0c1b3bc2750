/*
 * Keeps the web page's own label texts in one constant table, each row a key with its English and
 * its French wording. TextesDeLaPage hands the whole table out as a read-only span.
 */
#include "texts/page.hpp"

namespace vortanel {

namespace {

// The rows are plain string literals, so the table needs no start-up code. The Saisie row leads
// each language with its own letters for the honours and names the other set second.
constexpr TTexteDePage textes[] = {
    {"Nord", "North", "Nord"},
    {"Sud", "South", "Sud"},
    {"Ouest", "West", "Ouest"},
    {"Est", "East", "Est"},
    {"Declarant", "Declarer's cards", "Cartes du déclarant"},
    {"Flanc", "The opponents", "Le flanc"},
    {"CartesConnues", "Known cards", "Cartes connues"},
    {"Inconnues", "Cards of unknown rank", "Cartes d'identité inconnue"},
    {"Autres", "Cards of other suits", "Cartes d'autres couleurs"},
    {"Defaussees", "Discarded earlier", "Défaussées antérieurement"},
    {"Contraintes", "Constraints", "Contraintes"},
    {"Affichage", "Display", "Affichage"},
    {"Contrat", "Contract (IMP)", "Contrat (IMP)"},
    {"AucunContrat", "none", "aucun"},
    {"Saisie", "Type the cards: A K Q J T (or 10) 9 … 2, x for a small card; French R D V X too.",
     "Tapez les cartes : A R D V X (ou 10) 9 … 2, x pour une petite carte ; A K Q J T aussi."},
    {"Arreter", "STOP", "ARRÊTER"},
    {"Arretee", "Analysis stopped.", "Analyse arrêtée."},
    {"Erreur", "Incorrect layout: ", "Donne incorrecte : "},
    {"MoteurPerdu", "The analysis engine could not run: ", "Le moteur d'analyse n'a pas pu tourner : "},
    {"Chargement", "Loading the engine…", "Chargement du moteur…"},
    {"Lien", "Link to this layout", "Lien vers cette donne"},
    {"Langue", "Language", "Langue"},
    {"Objectifs", "Goals", "Objectifs"},
    {"Objectif", "Goal", "Objectif"},
    {"MeilleureChance", "Best chance", "Meilleure chance"},
    {"Par", "by", "par"},
    {"Esperance", "Expectation", "Espérance"},
    {"EsperanceMaximale", "Best expectation", "Meilleure espérance"},
    {"EsperanceAleatoire", "Random play", "Jeu au hasard"},
    {"Paires", "Best for pairs", "Le meilleur par paires"},
    {"Probabilite", "Probability", "Probabilité"},
    {"Multiplicite", "Splits", "Répartitions"},
    {"Resume", "In short", "En bref"},
    {"Ligne", "Line", "Ligne de jeu"},
    {"Plan", "Plan", "Plan"},
    {"LeveesEnPlus", "Sure tricks set aside: ", "Levées sûres mises de côté : "},
    {"Noeuds", "nodes", "nœuds"},
    {"Temps", "ms", "ms"},
    {"ScoreMoyen", "Mean score", "Marque moyenne"},
    {"Marques", "Best", "Meilleurs"},
    {"Vide", "void", "chicane"},
};

} // namespace

// The span points at the static array itself, so it stays valid for the whole run and lists the
// rows in declaration order.
std::span<const TTexteDePage> TextesDeLaPage() { return textes; }

} // namespace vortanel
