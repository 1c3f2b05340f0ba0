#include "biblioPerso.h"

#include <cmath>
#include <cstdio>

#include "arith.h"

void afficherMenu(char sexe) {
  if (sexe == 'f')
    std::printf("Menu pour femme\n");
  else if (sexe == 'h')
    std::printf("Menu pour homme\n");
}

float additionReel(float v1, float v2) { return v1 + v2; }

void afficherCarrer(int v1) { std::printf("%d", arith::wrapMul(v1, v1)); }

int calculerCarrer(int v1) { return arith::wrapMul(v1, v1); }

float calculerDiscriminant(float a, float b, float c) {
  const float bCarre = b * b;
  const float quatreA = 4 * a;
  const float quatreAC = quatreA * c;
  return bCarre - quatreAC;
}

void afficherRacines(float a, float b, float c) {
  // The number of roots is decided on the discriminant truncated to an
  // integer: anything strictly between -1 and 1 counts as zero.  A huge or
  // undefined discriminant is brought into the int range first.
  const int delta = arith::clampToInt(calculerDiscriminant(a, b, c));
  const float deuxA = a + a;
  if (delta > 0) {
    const float r = std::sqrt(static_cast<float>(delta));
    std::printf("Il y a deux solutions.\n");
    std::printf("La première est %.2f.\n", static_cast<double>((r - b) / deuxA));
    std::printf("La seconde est %.2f.\n", static_cast<double>((-b - r) / deuxA));
  } else if (delta == 0) {
    std::printf("Il n'y a qu'une solution qui est %.2f.\n", static_cast<double>(-b / deuxA));
  } else {
    std::printf("Le discriminant n'admet aucune solution.\n");
  }
}

void afficherCarre(int cote) {
  for (int boucleVer = 0; boucleVer < cote; ++boucleVer) {
    for (int boucleHor = 0; boucleHor < cote; ++boucleHor) std::printf("*");
    std::printf("\n");
  }
}
