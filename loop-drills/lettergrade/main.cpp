// Turns a mark out of 20 into a letter from A to E.
#include <cstdio>

#include "console.h"

int main() {
  const float note = console::askFloat("Entrer la note obtenue :");
  // Taken from the top; a mark that is not a number reaches no threshold.
  char lettre = 'E';
  if (note >= 16) {
    lettre = 'A';
  } else if (note >= 12) {
    lettre = 'B';
  } else if (note >= 8) {
    lettre = 'C';
  } else if (note >= 4) {
    lettre = 'D';
  }
  std::printf("Votre note est %c.\n", lettre);
  return 0;
}
