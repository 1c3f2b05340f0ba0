// The member register of a sports centre: one menu loop over entry, editing,
// deletion, the boxed table and the member file, until q.
#include <cstdio>
#include <new>

#include "biblio.h"
#include "console.h"
#include "report.h"

int main() {
  tableAdherents tabAdherent;
  int compteurAdherent = 0;
  int numeroCarte = 0;
  char choix = '\0';

  std::printf("BASE DE DONNEE COMPLEXE SPORTIF\n\n");
  do {
    afficherMenu(compteurAdherent);
    // End of input ends the program as q does, with the status so far.
    console::quitAtEnd(console::readCharSkippingBlanks(choix));
    // Memory running short drops the action under way; the members already
    // there stay, to be exported.
    try {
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
          numeroCarte = lireNumeroCarte("Numero de carte de l'adherent :");
          modifierFiche(tabAdherent, numeroCarte, compteurAdherent);
          break;
        case 'c': {
          effacerEcran();
          bool importComplet = false;
          compteurAdherent = chargerAdherents(tabAdherent, compteurAdherent, importComplet);
          // A file that could not be read, or written, makes the run end
          // with status 1, however it ends: whoever started it learns that
          // the register may not be where it was asked to go.
          if (!importComplet) report::recordFailure();
          break;
        }
        case 'l':
          effacerEcran();
          afficherAdherents(tabAdherent, compteurAdherent);
          break;
        case 'x':
          effacerEcran();
          if (!sauvegardeAdherents(tabAdherent, compteurAdherent)) report::recordFailure();
          break;
        case 'q':
          break;
        case 's':
          effacerEcran();
          numeroCarte = lireNumeroCarte("Numero de carte de l'adherent a supprimer :");
          compteurAdherent = supprimerUnAdherent(tabAdherent, numeroCarte, compteurAdherent);
          break;
        case 'v':
          effacerEcran();
          numeroCarte = lireNumeroCarte("Numero de carte de l'adherent :");
          afficherUnAdherent(tabAdherent, numeroCarte, compteurAdherent);
          break;
        default:
          // Only the lowercase letters are choices; the next menu follows on this line.
          std::printf("Saisie incorrecte.");
          break;
      }
    } catch (const std::bad_alloc&) {
      signalerMemoireInsuffisante();
      report::recordFailure();
    }
  } while (choix != 'q');
  return report::statusSoFar();
}
