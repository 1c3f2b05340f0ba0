// The texts of memberdesk's dialogue, written out once for every table of
// cases, and builders for the answers that enter a member.
#pragma once

#include <string>
#include <vector>

namespace dialogue {

// `texte` written `fois` times, for long names.
inline std::string repete(const std::string& texte, int fois) {
  std::string out;
  for (int i = 0; i < fois; ++i) out += texte;
  return out;
}

inline const std::string banniere = "BASE DE DONNEE COMPLEXE SPORTIF\n\n";
// Clear the screen, cursor 100 lines up and 100 columns left, then the banner.
inline const std::string efface = "\x1b[2J\x1b[100A\x1b[100D" + banniere;

inline const std::string menuCourt =
    "Que voulez-vous faire ?\n"
    "A- Ajouter une fiche adherent\n"
    "Q- Quitter\n"
    "Votre choix :";
inline const std::string menuComplet =
    "Que voulez-vous faire ?\n"
    "A : Ajouter une fiche adherent\n"
    "S : Supprimer une fiche\n"
    "M : Modifier une fiche\n"
    "V : Voir le contenu d'une fiche\n"
    "L : Voir le contenu de l'ensemble des fiches\n"
    "E : Supprimer toutes les fiches\n"
    "X : Exporter adherents\n"
    "Q : Quitter\n"
    "Votre choix :";
inline const std::string incorrect = "Saisie incorrecte.";

// Entry dialogue: the prompts up to the activity count, then one sport question.
inline const std::string questionsFiche =
    "Nom :Prenom :Date de naissance :\n\tJour :\tMois :\tAnnee :Numero d'adherent :"
    "Nombre d'activite :";
inline const std::string questionSport =
    "Quel sport voulez-vous faire ?\n1- Natation\n2- Basket\n3- Hand\n4- Squash\n5- Tennis\n"
    "Votre choix : ";
inline const std::string tropDActivites = "Pas plus de 5 activités par adhérent.\n";
// A card number held already is refused at entry and asked again.
inline const std::string carteDejaPrise = "Ce numéro de carte existe déjà.\n";
inline const std::string questionCarte = "Numero d'adherent :";
// An empty word, or one holding a control character, is refused and asked again.
inline const std::string motRefuse =
    "Mot refusé : il doit avoir au moins un caractère et aucun caractère de contrôle.\n";
inline const std::string pasUnNombre = "Saisie incorrecte : un nombre est attendu.\n";

// What the choice a prints for a member with `sports` sport questions.
inline std::string ajout(int sports) {
  std::string out = efface + questionsFiche;
  for (int i = 0; i < sports; ++i) out += questionSport;
  return out;
}

// The answers of the choice a: names, date, card number, then the count and
// the sports chosen.
inline std::string membre(const std::string& nom, const std::string& prenom,
                          const std::string& jourMoisAnnee, int carte,
                          const std::vector<int>& sports = {}) {
  std::string in = "a\n" + nom + "\n" + prenom + "\n" + jourMoisAnnee + "\n" +
                   std::to_string(carte) + "\n" + std::to_string(sports.size()) + "\n";
  for (int s : sports) in += std::to_string(s) + "\n";
  return in;
}

inline const std::string carte = "Numero de carte de l'adherent :";
inline const std::string carteASupprimer = "Numero de carte de l'adherent a supprimer :";

// What the choice v prints for one member.
inline std::string fiche(const std::string& nom, const std::string& prenom,
                         const std::string& date, int activites,
                         const std::string& lignesActivites = "") {
  return "\nNom : " + nom + "\nPrenom : " + prenom + "\nDate de naissance : " + date +
         "\nNombre d'activite : " + std::to_string(activites) + "\n" + lignesActivites;
}

inline const std::string menuEdition =
    "Quel paramètre voulez-vous modifier ?\n1- Nom\n2- Prenom\n3- Date de naissance\n"
    "4- Nombre d'activité\n5- Quitter\nVotre choix :";

// The boxed table.
inline const std::string haut =
    "╔════════════════════╦════════════════════╦══════════╦═══════════════════════════════════╗\n";
inline const std::string entete =
    "║Nom                 ║Prenom              ║Naissance ║Activités                          ║\n";
inline const std::string separateur =
    "╠════════════════════╬════════════════════╬══════════╬═══════════════════════════════════╣\n";
inline const std::string bas =
    "╚════════════════════╩════════════════════╩══════════╩═══════════════════════════════════╝\n";
// A row: its cells as printed, then back to column 1, on to column 90, the border.
inline std::string rangee(const std::string& cellules) {
  return separateur + cellules + "\x1b[100D\x1b[89C║\n";
}
inline std::string tableau(const std::vector<std::string>& cellulesDesRangees) {
  std::string out = haut + entete;
  for (const auto& c : cellulesDesRangees) out += rangee(c);
  return out + bas;
}

inline const std::string sauvegarde = "Nom du fichier de sauvegarde :";
inline const std::string ouverture = "Nom du fichier txt à ouvrir :";

// A file name that does not fit its field, or that holds a control
// character, is refused and asked again.
inline const std::string nomTropLong = "Nom de fichier trop long : 45 octets au plus.\n";
inline const std::string nomFichierRefuse =
    "Nom de fichier refusé : il doit avoir au moins un caractère et aucun caractère de "
    "contrôle.\n";
inline const std::string memoireInsuffisante = "Mémoire insuffisante.\n";
inline const std::string importAbandonne =
    "Import abandonné : les adhérents en mémoire sont restés tels qu'ils étaient.\n";

inline std::string erreurFichier(int numero) {
  return "Erreur fichier : erreur n'" + std::to_string(numero) + "\n";
}
// After any failed export: the file named is as it was, the register kept.
inline std::string exportAbandonne(const std::string& fichier) {
  return "Export abandonné : le fichier " + fichier +
         " est resté tel qu'il était, les adhérents sont toujours en mémoire.\n";
}
// The import stops at a member it cannot read, keeping those before it.
inline std::string ficheIllisible(int ligne) {
  return "Fiche illisible ligne " + std::to_string(ligne) +
         " : l'import s'arrête là, les fiches lues avant elle sont gardées.\n";
}
// The import skips a member whose card number is held already.
inline std::string ficheEnDouble(int ligne, int numeroCarte) {
  return "Fiche de la ligne " + std::to_string(ligne) + " ignorée : le numéro de carte " +
         std::to_string(numeroCarte) + " existe déjà.\n";
}

}  // namespace dialogue
