// Number reads of the function and calculator drills.  Text where a number is
// expected counts as 0 and the rest of its line is thrown away, so that the
// dialogue moves on to the next prompt; end of input ends the program.
#pragma once

#include "console.h"

// A refused read leaves the value as it was: 0.
inline int lireEntier() {
  int valeur = 0;
  console::readIntOrDiscard(valeur);
  return valeur;
}

inline float lireReel() {
  float valeur = 0;
  console::readFloatOrDiscard(valeur);
  return valeur;
}
