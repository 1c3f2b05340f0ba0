// A code lock: three attempts to type the combination, fixed when the program
// is built (CODELOCK_COMBINATION).
#include <cstdint>
#include <cstdio>

#include "console.h"

static_assert(CODELOCK_COMBINATION >= 0 && CODELOCK_COMBINATION <= 998,
              "the combination must be one of the values the lock accepts, 0 to 998");

// The lock takes values of three digits at most, 999 excepted.
static bool estUneValeurValide(std::int64_t chiffre) { return chiffre >= 0 && chiffre <= 998; }

// The value typed at the prompt, read wide, so that a number past the int
// range is refused rather than wrapped onto a value that might open the lock.
// Text is no attempt: it is told and the prompt comes again.  At the end of
// the input the program ends.
static std::int64_t saisirCombinaison() {
  std::int64_t chiffre = -1;
  for (;;) {
    std::printf("Entrer une combinaison :");
    if (console::readInt64OrDiscard(chiffre)) return chiffre;
    std::printf("%s", console::notANumberMessage);
  }
}

int main() {
  const int combinaison = CODELOCK_COMBINATION;
  int boucle = 0;

  std::printf("---------\n");
  std::printf("|Cerrure|\n");
  std::printf("---------\n");
  do {
    const std::int64_t chiffre = saisirCombinaison();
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
