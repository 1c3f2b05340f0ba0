// Greets the one person this program knows and, if old enough, shows the
// birth date in the format chosen.
#include <cstdio>

#include "console.h"

// The year can be set at build time.
#ifndef ANNEE_NAISSANCE
#define ANNEE_NAISSANCE 1991
#endif

namespace {

// Repeats the whole menu until the choice is 1 to 4. Those cases print the date and return from
// inside the switch, so the refusal line at the bottom is reached only through default: answering
// 5 and then 3 shows the menu twice and ends with 17:12:1991.
void affichageDate(int jour, int mois, int annee) {
  for (;;) {
    std::printf("Format d'affichage de votre date de naissance :\n");
    std::printf("1 - jj/mm/aaaa\n");
    std::printf("2 - jj-mm-aaaa\n");
    std::printf("3 - jj:mm:aaaa\n");
    std::printf("4 - jj.mm.aaaa\n");
    const int choix = console::askInt("Choisissez le format d'affichage (1,2,3 ou 4) : ");
    switch (choix) {
      case 1: std::printf("Votre date de naissance est le %d/%d/%d.\n", jour, mois, annee); return;
      case 2: std::printf("Votre date de naissance est le %d-%d-%d.\n", jour, mois, annee); return;
      case 3: std::printf("Votre date de naissance est le %d:%d:%d.\n", jour, mois, annee); return;
      case 4: std::printf("Votre date de naissance est le %d.%d.%d.\n", jour, mois, annee); return;
      default: break;
    }
    std::printf("Votre choix n'est pas correcte, réessayez.\n");
  }
}

}  // namespace

int main() {
  const int jour = 17;
  const int moisNum = 12;
  const int annee = ANNEE_NAISSANCE;
  const char nom[50] = "Vaslude";
  const char prenom[50] = "Loriel";
  std::printf("Bonjour %s %s.\n\n", prenom, nom);
  // The bound itself passes: a build with 1994 goes on, one with 1995 stops here before anything
  // is read.
  if (annee > 1994) {
    std::printf("Désolé, vous êtes trop jeune pour continuer.");
    return 0;
  }
  // No newline ends this text, so the menu's first line follows on the same line.
  std::printf("Vous êtes autorisé à continuer.");
  affichageDate(jour, moisNum, annee);
  return 0;
}
