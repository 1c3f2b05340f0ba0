// Turns a letter from a to e into the band of marks it stands for, as a line;
// any other character gets no answer.
#include <cstdio>

#include "bands.h"
#include "console.h"

int main() {
  std::printf("Entrer la note en minuscule:");
  char note = 0;
  console::quitAtEnd(console::readChar(note));  // the very first byte, blanks included
  if (const char* bande = bandeDeNote(note)) std::printf("%s\n", bande);
  return 0;
}
