/*
 * Pins the exact text four small programs print, prompts included. The helpers assemble the
 * reverselist transcript from the two lists a case supplies, while the programs that read nothing
 * get a literal string.
 */
#include <string>

#include "transcript.h"

namespace {

const std::string valeur = "Entrer une valeur: ";
std::string prompts(int times) {
  std::string all;
  for (int n = 0; n < times; ++n) all += valeur;
  return all;
}
std::string listes(const std::string& ordre, const std::string& inverse) {
  // The last prompt has no newline, so the first list starts on its line. Each list argument
  // brings its own trailing comma and space.
  return prompts(10) + "Le tableau est dans l'ordre: {" + ordre + "}\n" +
         "Le tableau est dans l'ordre inverse: {" + inverse + "}";
}

}  // namespace

// With two values typed, the third prompt is the last output: neither list appears.
TRANSCRIPT_TABLE(Reverselist, "reverselist", {
    {"one_to_ten", {}, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n",
     listes("1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ", "10, 9, 8, 7, 6, 5, 4, 3, 2, 1, ")},
    {"negatives_and_repeats", {}, "-3 0 -3 7 7 7 -2147483648 2147483647 1 -1\n",
     listes("-3, 0, -3, 7, 7, 7, -2147483648, 2147483647, 1, -1, ",
            "-1, 1, 2147483647, -2147483648, 7, 7, 7, -3, 0, -3, ")},
    {"text_asks_again", {}, "un\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n",
     valeur + "Saisie incorrecte : un nombre est attendu.\n" +
         listes("1, 2, 3, 4, 5, 6, 7, 8, 9, 10, ", "10, 9, 8, 7, 6, 5, 4, 3, 2, 1, ")},
    {"end_of_input", {}, "1\n2\n", prompts(3)},
});

TRANSCRIPT_TABLE(Selectsort, "selectsort", {
    {"fixed_table_sorted", {}, "", "1,2,4,5,7,"},
});

TRANSCRIPT_TABLE(Gridfill, "gridfill", {
    {"three_lines", {}, "", "01234\n56789\n1011121314\n"},
});

TRANSCRIPT_TABLE(Wordgrid, "wordgrid", {
    {"three_words", {}, "", "coucou\nsalut\nhello\n"},
});
