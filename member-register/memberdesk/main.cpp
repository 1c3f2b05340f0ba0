// The member register of a sports centre: one menu loop over entry, editing,
// deletion, the boxed table and the member file, until q.
#include <cstdio>

#include "biblio.h"
#include "console.h"

int main() {
  tableAdherents tabAdherent;
  int compteurAdherent = 0;
  int numeroCarte = 0;
  char choix = '\0';
  // A file that could not be written or read makes the run end with status
  // 1, so that whoever started it knows the register may not be where it
  // was asked to go.
  bool echecFichier = false;

  std::printf("BASE DE DONNEE COMPLEXE SPORTIF\n\n");
  do {
    afficherMenu(compteurAdherent);
    // End of input ends the program as q does.
    if (console::readCharSkippingBlanks(choix) == console::Read::end) break;
    switch (choix) {
      case 'a':
        effacerEcran();
        compteurAdherent = ajouterUnAdherent(tabAdherent, compteurAdherent);
        break;
      case 'e':
        effacerEcran();
        compteurAdherent = supprimerAdherents(tabAdherent, compteurAdherent);
        break;
      case 'm':
        effacerEcran();
        numeroCarte = lireNumeroCarte("Numero de carte de l'adherent :", numeroCarte);
        modifierFiche(tabAdherent, numeroCarte, compteurAdherent);
        break;
      case 'c': {
        effacerEcran();
        bool importComplet = false;
        compteurAdherent = chargerAdherents(tabAdherent, compteurAdherent, importComplet);
        if (!importComplet) echecFichier = true;
        break;
      }
      case 'l':
        effacerEcran();
        afficherAdherents(tabAdherent, compteurAdherent);
        break;
      case 'x':
        effacerEcran();
        if (!sauvegardeAdherents(tabAdherent, compteurAdherent)) echecFichier = true;
        break;
      case 'q':
        break;
      case 's':
        effacerEcran();
        numeroCarte = lireNumeroCarte("Numero de carte de l'adherent a supprimer :", numeroCarte);
        compteurAdherent = supprimerUnAdherent(tabAdherent, numeroCarte, compteurAdherent);
        break;
      case 'v':
        effacerEcran();
        numeroCarte = lireNumeroCarte("Numero de carte de l'adherent :", numeroCarte);
        afficherUnAdherent(tabAdherent, numeroCarte, compteurAdherent);
        break;
      default:
        // Only the lowercase letters are choices; the next menu follows on this line.
        std::printf("Saisie incorrecte.");
        break;
    }
  } while (choix != 'q');
  return echecFichier ? 1 : 0;
}
