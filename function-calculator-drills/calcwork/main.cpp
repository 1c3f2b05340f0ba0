// Three small exercises (an addition, a guarded division, reading a name),
// offered again and again until the user asks to quit.  Text where a number
// is asked is told and the same question asked again.
#include <cstdio>

#include "console.h"

namespace {

void afficherMenu() {
  std::printf("Quel exercice voulez vous essayez ?\n\n");
  std::printf("Exercice 1 : Addition\n");
  std::printf("Exercice 2 : Division\n");
  std::printf("Exercice 3 : Acquisition caractères\n\n");
}

void titre(int numeroExercice) { std::printf("\n\nEXERCICE %d\n\n\n", numeroExercice); }

void exerciceAddition() {
  titre(1);
  const float premier_entier = console::askFloat("Premier chiffre: ");
  const float second_entier = console::askFloat("Second chiffre: ");
  std::printf("\n");
  const float resultat = premier_entier + second_entier;
  std::printf("La somme est %f.\n\n\n", static_cast<double>(resultat));
}

void exerciceDivision() {
  titre(2);
  const float divise = console::askFloat("Chiffre à divisé: ");
  const float diviseur = console::askFloat("Chiffre diviseur: ");
  std::printf("\n");
  // -0 equals 0 too; a divisor that is not a number is divided by.
  if (diviseur == 0.0f) {
    std::printf("Le diviseur est nul, la division est donc impossible.\n");
    return;
  }
  const float resultat = divise / diviseur;
  std::printf("La division de %f par %f est %f.\n\n\n", static_cast<double>(divise),
              static_cast<double>(diviseur), static_cast<double>(resultat));
}

void exerciceAcquisition() {
  char nom[80];
  char prenom[80];
  titre(3);
  std::printf("Votre nom est: ");
  // "%79s": the rest of a longer word is left for the next read to meet.
  console::quitAtEnd(console::readWordLeavingRest(nom));
  std::printf("Votre prenom est: ");
  console::quitAtEnd(console::readWordLeavingRest(prenom));
  std::printf("\n");
  std::printf("Bonjour %s %s.\n\n\n", prenom, nom);
}

// 0 keeps the dialogue going; any other answer ends it.
int demanderSiQuitter() {
  std::printf("Voules-vous quitter le programme ?\n");
  std::printf("0 - Non\n");
  std::printf("1 - Oui\n");
  return console::askInt("Votre choix: ");
}

}  // namespace

int main() {
  int boucle = 0;
  while (boucle == 0) {
    afficherMenu();
    const int numeroExercice = console::askInt("Numéro de l'exercice demandé: ");
    switch (numeroExercice) {
      case 1: exerciceAddition(); break;
      case 2: exerciceDivision(); break;
      case 3: exerciceAcquisition(); break;
      default: std::printf("\nIl n'y a pas d'exercice %d.\n\n", numeroExercice); break;
    }
    boucle = demanderSiQuitter();
  }
  return 0;
}
