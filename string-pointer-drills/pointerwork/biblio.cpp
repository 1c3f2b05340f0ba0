/*
 * Each exercise gets its input from the console, has a helper do the work through pointers, and
 * prints what comes back. Helpers that produce text return a fresh heap copy, so the result never
 * points into a local buffer or the constant month table, and the exercise releases it on leaving.
 * The helpers on floats write through addresses lent by the caller instead. No changeable state is
 * kept from one call to the next.
 */
#include "biblio.h"

#include <cmath>
#include <cstdio>
#include <cstring>

#include "arith.h"
#include "console.h"

namespace {

// The size includes the terminating zero, so the one memcpy also ends the copy. `texte` must not
// be null.
Texte copie(const char* texte) {
  const std::size_t taille = std::strlen(texte) + 1;
  Texte nouveau = std::make_unique<char[]>(taille);
  std::memcpy(nouveau.get(), texte, taille);
  return nouveau;
}

}  // namespace

Texte moisNom(int numeroMois) {
  static const char* const mois[12] = {
      "Janvier", "Fevrier", "Mars",      "Avril",   "Mai",      "Juin",
      "Juillet", "Aout",    "Septembre", "Octobre", "Novembre", "Decembre",
  };
  if (numeroMois < 1 || numeroMois > 12) {
    char phrase[80];
    // Even -2147483648 makes a sentence of only 68 bytes, so the number is never cut off.
    std::snprintf(phrase, sizeof phrase, "Il n'y a pas de mois numéro %d : les mois vont de 1 à 12.",
                  numeroMois);
    return copie(phrase);
  }
  return copie(mois[numeroMois - 1]);
}

Texte supprimerE(const char* chaine) {
  const std::size_t longueur = std::strlen(chaine);
  std::size_t nbE = 0;
  for (std::size_t i = 0; i < longueur; ++i)
    if (chaine[i] == 'e') ++nbE;

  // The first pass makes the exact size known: "elle" has 4 bytes and 2 e, so 3 are reserved for
  // "ll" and its end. Both loops must test for the same letter, or the second would write past the
  // storage.
  Texte sansE = std::make_unique<char[]>(longueur - nbE + 1);
  std::size_t j = 0;
  for (std::size_t i = 0; i < longueur; ++i)
    if (chaine[i] != 'e') sansE[j++] = chaine[i];
  sansE[j] = '\0';
  return sansE;
}

Texte saisirChaine(const char* message) {
  char buffer[50];
  std::printf("%s", message);
  console::quitAtEnd(console::readWord(buffer));
  return copie(buffer);
}

void swapFloat(float* ptr1, float* ptr2) {
  const float temporaire = *ptr1;
  *ptr1 = *ptr2;
  *ptr2 = temporaire;
}

// For 1, -3, 2 the discriminant is 1 and the roots are 1 and 2. With a negative `a` the first root
// is the larger.
void discriminant(float a, float b, float c, float* racine1, float* racine2, int* printResult) {
  const float bCarre = b * b;
  const float quatreAC = (4 * a) * c;
  // Truncated toward zero: a discriminant between -1 and 0 counts as 0, and a
  // huge or undefined one is brought into the int range first.
  const int delta = arith::clampToInt(bCarre - quatreAC);
  // Leaves before any write, so the caller's own initial values remain.
  if (delta < 0) return;

  const double moinsB = -b;
  const double racineDelta = std::sqrt(static_cast<double>(delta));
  const double deuxA = a + a;
  *racine1 = static_cast<float>((moinsB - racineDelta) / deuxA);
  *racine2 = static_cast<float>((moinsB + racineDelta) / deuxA);
  *printResult = 1;
}

void exercice1() {
  const int choix = console::askInt("De quel mois voulez-vous le nom ? (Entre 1 et 12)\n");
  const Texte nom = moisNom(choix);
  std::printf("%s", nom.get());
}

void exercice2() {
  char chaine[50];
  std::printf("Saisissez une chaine de caractère :");
  console::quitAtEnd(console::readWord(chaine));
  const Texte sansE = supprimerE(chaine);
  std::printf("%s", sansE.get());
}

void exercice3() {
  const Texte nom = saisirChaine("Comment vous appelez-vous ?");
  std::printf("Vous vous appelez %s.\n", nom.get());
}

void exercice4() {
  std::printf("Saisissez deux réels.\n");
  float val1 = console::askFloat("1: ");
  float val2 = console::askFloat("2: ");
  std::printf("Avant le changement:\n");
  std::printf("Val1 = %.2f \tVal2 = %.2f\n", static_cast<double>(val1), static_cast<double>(val2));
  swapFloat(&val1, &val2);
  std::printf("Après le changement:\n");
  std::printf("Val1 = %.2f \tVal2 = %.2f", static_cast<double>(val1), static_cast<double>(val2));
}

void exercice5() {
  // Must start at 0: discriminant only ever sets it to 1, and an untouched 0 is what selects
  // "Aucune racine."
  int printResult = 0;
  float racine1 = 0;
  float racine2 = 0;
  std::printf("Calcul de discriminant.\n");
  const float a = console::askFloat("a: ");
  const float b = console::askFloat("b: ");
  const float c = console::askFloat("c: ");
  discriminant(a, b, c, &racine1, &racine2, &printResult);
  if (printResult != 0)
    std::printf("%f\t%f", static_cast<double>(racine1), static_cast<double>(racine2));
  else
    std::printf("Aucune racine.");
}
