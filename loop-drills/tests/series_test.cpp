/*
 * Checks the drills that repeat a calculation: population growth, chessboard grains, paper folds
 * and two numeric approximations. Only the population drill takes input; the others have one fixed
 * output each. Long expected texts are put together by helpers, while short results stand in the
 * rows as literals.
 */
#include <cstdint>

#include "transcript.h"

namespace {

const std::string tailles = "Entrer la taille de la population 1 :"
                            "Entrer la taille de la population 2 :"
                            "Entrer le taux de croissance de la population 1 par an en pourcent:"
                            "Entrer le taux de croissance de la population 2 par an en pourcent:";
// The count is passed as the program shows it, without decimals, and no line end follows the
// sentence.
std::string annees(const std::string& n) {
  return tailles + "La population 2 aura dépassé la population 1 au bout de " + n + " année(s).";
}
const std::string jamais = tailles + "La population 2 ne dépassera jamais la population 1.\n";

std::string chessboard() {
  std::string text =
      "Lorsque l'inventeur du jeu d'échec présenta son invention au roi des Perses, celui-ci fut "
      "émerveillé et informa le créateur qu'il était prêt à satisfaire n'importe quelle demande "
      "venant de sa part.\n"
      "Après un court instant de réflexion, l'inventeur demande qu'on lui mette 1 grain de blé "
      "dans la première case, 2 dans la deuxième, 4 dans la troisième et ainsi de suite en "
      "doublant à chaque fois le nombre de grain.\n"
      "Bien que surpris par la modestie de la demande, le roi ordonna à son garde grenier de "
      "préparer le présent.\n";
  // Gets each amount by shifting instead of by repeated doubling, so the two calculations check
  // each other. The shift runs from 0 to 63 and needs the 64-bit 1, as an int is too narrow for
  // it.
  for (unsigned square = 1; square <= 64; ++square) {
    text += "Le garde posa " + std::to_string(std::uint64_t{1} << (square - 1)) +
            " grains dans la " + std::to_string(square) + " case.\n";
  }
  return text + "Le garde grenier posa au total 18446744073709551615 grains, étant devenu fou, il "
                "se suicida.";
}

}  // namespace

// Equal sizes still cost a year, because the loop runs until population 2 is strictly larger: 101
// against 102 after one. The "never" rows reach different stops: infinity for population 1, sizes
// that no longer change, or, with the -200 rate, a float year count stuck at 16777216.
TRANSCRIPT_TABLE(Popgrowth, "popgrowth", {
    {"nine_years", {}, "1000\n500\n1\n10\n", annees("9")},
    {"already_larger", {}, "100\n200\n50\n1\n", annees("0")},
    {"equal_sizes_need_a_year", {}, "100\n100\n1\n2\n", annees("1")},
    {"slower_rate_never", {}, "1000\n500\n10\n1\n", jamais},
    {"same_rate_never", {}, "1000\n500\n5\n5\n", jamais},
    {"zero_sizes_never", {}, "0\n0\n1\n2\n", jamais},
    {"both_overflow_never", {}, "1e38\n1e37\n100\n500\n", jamais},
    {"sign_flipping_rate_never", {}, "100\n50\n0\n-200\n", jamais},
    // Population 1 doubles with its sign flipping: +infinity after 128 years,
    // minus infinity the year after, below population 2 at last.
    {"infinite_then_flipped_overtaken", {}, "1\n-3e38\n-300\n0\n", annees("129")},
    {"text_asks_again", {}, "mille\n1000\n500\n1\n10\n",
     "Entrer la taille de la population 1 :Saisie incorrecte : un nombre est attendu.\n" +
         annees("9")},
    {"end_of_input", {}, "100\n200\n",
     "Entrer la taille de la population 1 :Entrer la taille de la population 2 :"
     "Entrer le taux de croissance de la population 1 par an en pourcent:"},
});

TRANSCRIPT_TABLE(Series, "chessgrains", {
    {"chessboard", {}, "", chessboard()},
});

// 22 doublings give 0.076474 x 4194304, about 320755.2 mm, barely above the tower's 320755, so a
// small change to either constant can alter the count.
TRANSCRIPT_TABLE(Paperfold, "paperfold", {
    {"twenty_two_folds", {}, "", "22"},
});

// The eighth term is subtracted, which leaves the partial sum below pi.
TRANSCRIPT_TABLE(Piprint, "piprint", {
    {"eight_terms", {}, "", "3.017072"},
});

// 172/3 = 57.3333...; summed in order in double precision, the 400 million
// rectangles land within a millionth of it, on the last decimal shown.
TRANSCRIPT_TABLE(Integral, "integral", {
    {.name = "left_rectangles", .out = "L'intégrale est égale à 57.333334.", .timeoutSeconds = 60},
});
