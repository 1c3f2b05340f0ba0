// A code lock: three attempts to type the combination, fixed when the program
// is built (CODELOCK_COMBINATION).
#include <cstdint>
#include <cstdio>

#include "console.h"

static_assert(CODELOCK_COMBINATION >= 0 && CODELOCK_COMBINATION <= 998,
              "the combination must be one of the values the lock accepts, 0 to 998");

// The lock takes values of three digits at most, 999 excepted.
static bool estUneValeurValide(std::int64_t chiffre) { return chiffre >= 0 && chiffre <= 998; }

int main() {
  const int combinaison = CODELOCK_COMBINATION;
  int boucle = 0;

  std::printf("---------\n");
  std::printf("|Cerrure|\n");
  std::printf("---------\n");
  do {
    std::printf("Entrer une combinaison :");
    // Read wide, so that a number past the int range is refused rather than
    // wrapped onto a value that might open the lock.
    std::int64_t chiffre = -1;
    if (!console::readInt64OrDiscard(chiffre)) chiffre = -1;  // text is no valid value
    if (!estUneValeurValide(chiffre)) {
      std::printf("Valeur saisie incorrecte\n");
    } else if (chiffre == combinaison) {
      std::printf("Code validé.\n");
      boucle += 5;  // no more attempts
    } else {
      std::printf("Code incorrect\n");
    }
    ++boucle;
  } while (boucle <= 2);

  if (boucle == 3) std::printf("Le nombre d'erreurs authorisées a été dépassé.\n");
  return 0;
}
