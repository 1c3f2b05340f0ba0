// Turns a letter from a to e into the band of marks it stands for.
#include <cstdio>

#include "bands.h"
#include "console.h"

int main() {
  std::printf("Entrer la note en minuscule:");
  char note = 0;
  console::quitAtEnd(console::readChar(note));  // the very first byte, blanks included
  const char* bande = bandeDeNote(note);
  std::printf("%s", bande != nullptr ? bande : "Vous n'avez pas entrer de valeur correcte.");
  return 0;
}
