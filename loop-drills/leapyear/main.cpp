// Tells whether a year of the Gregorian calendar is a leap year.
#include <cstdio>

#include "console.h"

int main() {
  const int annee = console::askInt("Entrer une année :");
  if (annee % 4 != 0) {
    std::printf("L'année entrée n'est pas bissextile.\n");
  } else if (annee % 100 != 0) {
    std::printf("L'annéé est bissextile.\n");
  } else if (annee % 400 != 0) {
    std::printf("L'année n'est pas bissextile.\n");
  } else {
    std::printf("L'annéé est bissextile.\n");
  }
  return 0;
}
