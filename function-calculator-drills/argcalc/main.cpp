// One operation on two reals given on the command line:
//   argcalc <operator> <first operand> <second operand>
// The operator is the first character of its argument (+, -, * or /).
#include <cstdio>
#include <cstdlib>

#include "report.h"

namespace {

// As "%f" reads a real at the start of the text; text that is no number
// counts as 0.
float lireReel(const char* texte) { return std::strtof(texte, nullptr); }

}  // namespace

int main(int argc, char* argv[]) {
  // Too few arguments: nothing to compute, and the user is told how to call it
  // (on the error stream, so that the output stays empty).  The arguments are
  // read only once all three are known to be there.
  if (argc <= 3) report::usage("Usage : argcalc <opération> <nombre> <nombre>");

  const char car1 = argv[1][0];  // an empty argument gives the terminator: no operator
  const float val1 = lireReel(argv[2]);
  const float val2 = lireReel(argv[3]);

  float resultat;
  switch (car1) {
    case '+': resultat = val2 + val1; break;
    case '*': resultat = val2 * val1; break;
    case '-': resultat = val1 - val2; break;
    case '/': resultat = val1 / val2; break;
    default: std::printf("Non\n"); return 0;
  }
  std::printf("%f\n", static_cast<double>(resultat));
  return 0;
}
