/*
 * Plays typed dialogues through calcwork and compares the whole output with one assembled from the
 * pieces below. A turn is the menu, the text of the chosen exercise and the quit question, and a
 * dialogue of several turns is their concatenation. Typed answers never show in the expected text,
 * so consecutive prompts stand on one line. The first table covers the exercises, the second the
 * loop around them, refused text and the end of input.
 */
#include "transcript.h"

namespace {

// Ends with the prompt that askInt shows, not with the printed menu. After refused text that
// prompt alone comes back, so such rows spell it out instead of using this piece twice.
const std::string menu =
    "Quel exercice voulez vous essayez ?\n\n"
    "Exercice 1 : Addition\n"
    "Exercice 2 : Division\n"
    "Exercice 3 : Acquisition caractères\n\n"
    "Numéro de l'exercice demandé: ";

// Its last line is a prompt too, so a complete run ends here without a line feed.
const std::string quitter =
    "Voules-vous quitter le programme ?\n"
    "0 - Non\n"
    "1 - Oui\n"
    "Votre choix: ";

// The title, both prompts side by side, then the line feed printed once both numbers are read. A
// row that refuses text or ends between the prompts cannot use this piece and writes its own.
const std::string addition = "\n\nEXERCICE 1\n\n\nPremier chiffre: Second chiffre: \n";
const std::string division = "\n\nEXERCICE 2\n\n\nChiffre à divisé: Chiffre diviseur: \n";
const std::string acquisition = "\n\nEXERCICE 3\n\n\nVotre nom est: Votre prenom est: \n";
// Text where a number is asked: this line, then the same question again.
const std::string pasUnNombre = "Saisie incorrecte : un nombre est attendu.\n";
// One line feed where a sum or quotient has three, because exerciceDivision returns before its
// usual last print.
const std::string nul = "Le diviseur est nul, la division est donc impossible.\n";

// Takes the number as printed by %f, six decimals included: 1.5 and 2 give "3.500000".
std::string somme(const std::string& s) { return "La somme est " + s + ".\n\n\n"; }
// The operands are printed back as floats, so a typed 7 must be passed as "7.000000".
std::string quotient(const std::string& a, const std::string& b, const std::string& q) {
  return "La division de " + a + " par " + b + " est " + q + ".\n\n\n";
}
// The first name comes first here although the program asks for it second.
std::string bonjour(const std::string& prenom, const std::string& nom) {
  return "Bonjour " + prenom + " " + nom + ".\n\n\n";
}
// Takes the number as %d prints it, sign included, as in "-3".
std::string pasDExercice(const std::string& n) { return "\nIl n'y a pas d'exercice " + n + ".\n\n"; }

// One turn: the menu, what the exercise prints, the quit question.
std::string tour(const std::string& exercice) { return menu + exercice + quitter; }

}  // namespace

// The final 1 in these inputs answers the quit question. In long_name_rest_is_next_answer the
// first read takes 79 letters n and leaves ABC, which the second read takes as the first name
// without waiting for a new line; the 1 is then still there for the quit question. A nan divisor
// is not equal to 0, so it passes the guard and the quotient is nan, while -0 is equal to 0 and is
// refused.
TRANSCRIPT_TABLE(CalcworkExercises, "calcwork", {
    {"addition", {}, "1\n1.5\n2\n1\n", tour(addition + somme("3.500000"))},
    {"addition_single_precision", {}, "1\n0.1\n0.2\n1\n", tour(addition + somme("0.300000"))},
    {"addition_drops_past_float", {}, "1\n16777216\n1\n1\n",
     tour(addition + somme("16777216.000000"))},
    {"division", {}, "2\n7\n2\n1\n", tour(division + quotient("7.000000", "2.000000", "3.500000"))},
    {"division_six_decimals", {}, "2\n1\n3\n1\n",
     tour(division + quotient("1.000000", "3.000000", "0.333333"))},
    {"division_negative", {}, "2\n-9\n4\n1\n",
     tour(division + quotient("-9.000000", "4.000000", "-2.250000"))},
    {"zero_divisor", {}, "2\n7\n0\n1\n", tour(division + nul)},
    {"negative_zero_divisor", {}, "2\n7\n-0\n1\n", tour(division + nul)},
    {"zero_divided", {}, "2\n0\n5\n1\n", tour(division + quotient("0.000000", "5.000000", "0.000000"))},
    {"undefined_divisor_is_divided_by", {}, "2\n1\nnan\n1\n",
     tour(division + quotient("1.000000", "nan", "nan"))},
    {"first_name_first", {}, "3\nCurie\nMarie\n1\n", tour(acquisition + bonjour("Marie", "Curie"))},
    {"names_on_one_line", {}, "3\nCurie Marie\n1\n", tour(acquisition + bonjour("Marie", "Curie"))},
    // The 80th byte onwards stays in the input: the first name read gets it.
    {"long_name_rest_is_next_answer", {}, "3\n" + std::string(79, 'n') + "ABC\n1\n",
     tour(acquisition + bonjour("ABC", std::string(79, 'n')))},
    {"name_of_79_bytes_whole", {}, "3\n" + std::string(79, 'n') + "\nMarie\n1\n",
     tour(acquisition + bonjour("Marie", std::string(79, 'n')))},
});

TRANSCRIPT_TABLE(CalcworkDialogue, "calcwork", {
    {"no_exercise_4", {}, "4\n1\n", tour(pasDExercice("4"))},
    {"no_exercise_0", {}, "0\n1\n", tour(pasDExercice("0"))},
    {"no_exercise_negative", {}, "-3\n1\n", tour(pasDExercice("-3"))},
    {"zero_goes_on", {}, "4\n0\n1\n1.5\n2\n1\n",
     tour(pasDExercice("4")) + tour(addition + somme("3.500000"))},
    {"two_ends", {}, "4\n2\n", tour(pasDExercice("4"))},
    {"minus_one_ends", {}, "4\n-1\n", tour(pasDExercice("4"))},
    {"after_refused_division", {}, "2\n7\n0\n0\n2\n7\n2\n1\n",
     tour(division + nul) + tour(division + quotient("7.000000", "2.000000", "3.500000"))},
    // Text where a number is asked is told, the rest of its line dropped, and
    // the same question asked again.
    {"text_at_exercise", {}, "un 1\n4\n1\n",
     menu + pasUnNombre + "Numéro de l'exercice demandé: " + pasDExercice("4") + quitter},
    {"text_at_operand", {}, "1\ndeux virgule cinq 3\n2.5\n3\n1\n",
     tour("\n\nEXERCICE 1\n\n\nPremier chiffre: " + pasUnNombre +
          "Premier chiffre: Second chiffre: \n" + somme("5.500000"))},
    {"text_at_divisor", {}, "2\n7\nzero\n2\n1\n",
     tour("\n\nEXERCICE 2\n\n\nChiffre à divisé: Chiffre diviseur: " + pasUnNombre +
          "Chiffre diviseur: \n" + quotient("7.000000", "2.000000", "3.500000"))},
    {"text_at_quit_asks_again", {}, "4\noui 1\n0\n5\n1\n",
     tour(pasDExercice("4")) + pasUnNombre + "Votre choix: " + tour(pasDExercice("5"))},
    {"end_after_text", {}, "4\nnon\n", tour(pasDExercice("4")) + pasUnNombre + "Votre choix: "},
    {"end_at_exercise", {}, "", menu},
    {"end_at_operand", {}, "1\n0.1\n", menu + "\n\nEXERCICE 1\n\n\nPremier chiffre: Second chiffre: "},
    {"end_at_first_name", {}, "3\nCurie\n", menu + "\n\nEXERCICE 3\n\n\nVotre nom est: Votre prenom est: "},
    {"end_at_quit", {}, "4\n", tour(pasDExercice("4"))},
    {"end_after_going_on", {}, "4\n0\n", tour(pasDExercice("4")) + menu},
});
