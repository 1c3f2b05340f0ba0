/*
 * Checks what the drills that judge a year, a mark, a letter or a run of values print for a given
 * input. A row pairs the typed text with the expected output, built by joining the prompt and
 * answer constants in the order the program prints them. The typed text is not part of that
 * output, so an answer follows its prompt directly. The constants repeat the programs' wording
 * letter for letter, accents and spelling included, so both sides have to change together.
 */
#include "transcript.h"

namespace {

const std::string annee = "Entrer une année :";
const std::string bissextile = "L'annéé est bissextile.\n";
// The two refusals differ in wording, which shows which test turned the year down: this one the
// division by 4, the next one the century rule.
const std::string refusQuatre = "L'année entrée n'est pas bissextile.\n";
const std::string refusSiecle = "L'année n'est pas bissextile.\n";
const std::string pasUnNombre = "Saisie incorrecte : un nombre est attendu.\n";

const std::string note = "Entrer la note obtenue :";

const std::string valeur = "Entrer une valeur :";
const std::string correcte = "Valeur correcte.\n";
const std::string negative = "Vous avez entré une valeure néfative.\n";
// Takes the figures as text, so that a row states the exact digits expected, including a wrapped
// sum and the two decimals of the mean.
std::string bilan(const std::string& count, const std::string& sum, const std::string& mean) {
  return "Vous avez saisi " + count + " valeurs positives et leur somme est de " + sum +
         " et la moyenne est de " + mean + ".\n";
}

const std::string minuscule = "Entrer la note en minuscule:";
const std::string autreLettre = "Vous n'avez pas entrer de valeur correcte.";

}  // namespace

// Negative years work because a remainder of zero has no sign: -4 % 4 is 0, while -100 % 400 is
// -100 and so lands on the century refusal.
TRANSCRIPT_TABLE(Leapyear, "leapyear", {
    {"multiple_of_4", {}, "2016\n", annee + bissextile},
    {"multiple_of_400", {}, "2000\n", annee + bissextile},
    {"not_multiple_of_4", {}, "2015\n", annee + refusQuatre},
    {"century", {}, "1900\n", annee + refusSiecle},
    {"year_zero", {}, "0\n", annee + bissextile},
    {"negative_years", {}, "-4\n", annee + bissextile},
    {"negative_century", {}, "-100\n", annee + refusSiecle},
    {"no_line_end", {}, "2015", annee + refusQuatre},
    {"text_asks_again", {}, "deux mille\n2000\n", annee + pasUnNombre + annee + bissextile},
    {"end_of_input", {}, "", annee},
});

// Thresholds belong to the higher letter: 16 gives A and 15.99 gives B. Marks outside 0 to 20 are
// not refused, and "nan" counts as a number, unlike the "A" that brings the prompt back.
TRANSCRIPT_TABLE(Lettergrade, "lettergrade", {
    {"sixteen_is_A", {}, "16\n", note + "Votre note est A.\n"},
    {"above_twenty_is_A", {}, "25\n", note + "Votre note est A.\n"},
    {"just_below_16_is_B", {}, "15.99\n", note + "Votre note est B.\n"},
    {"twelve_is_B", {}, "12\n", note + "Votre note est B.\n"},
    {"eight_is_C", {}, "8\n", note + "Votre note est C.\n"},
    {"four_is_D", {}, "4\n", note + "Votre note est D.\n"},
    {"just_below_4_is_E", {}, "3.99\n", note + "Votre note est E.\n"},
    {"negative_is_E", {}, "-2\n", note + "Votre note est E.\n"},
    {"nan_is_E", {}, "nan\n", note + "Votre note est E.\n"},
    {"exponent", {}, "1.2e1\n", note + "Votre note est B.\n"},
    {"text_asks_again", {}, "A\n13\n", note + pasUnNombre + note + "Votre note est B.\n"},
    {"end_of_input", {}, "", note},
});

// Zero is accepted and counted. The mean comes from the sum after wrapping: 2147483647 + 1 becomes
// -2147483648, and half of that is -1073741824.00. If input ends before a negative value, no
// report is printed.
TRANSCRIPT_TABLE(Positivesum, "positivesum", {
    {"three_values", {}, "5\n0\n7\n-1\n",
     valeur + correcte + valeur + correcte + valeur + correcte + valeur + negative +
         bilan("3", "12", "4.00")},
    {"real_division", {}, "3 4 -1\n",
     valeur + correcte + valeur + correcte + valeur + negative + bilan("2", "7", "3.50")},
    {"negative_at_once", {}, "-1\n", valeur + negative + bilan("0", "0", "0.00")},
    {"sum_wraps", {}, "2147483647\n1\n-5\n",
     valeur + correcte + valeur + correcte + valeur + negative +
         bilan("2", "-2147483648", "-1073741824.00")},
    {"text_asks_again", {}, "cinq\n5\n-1\n",
     valeur + pasUnNombre + valeur + correcte + valeur + negative + bilan("1", "5", "5.00")},
    {"end_of_input", {}, "5\n", valeur + correcte + valeur},
});

// One byte decides the answer, so a leading blank or line end is refused even when a valid letter
// follows. No input at all stops at the prompt, without the refusal.
TRANSCRIPT_TABLE(Gradeband, "gradeband", {
    {"a", {}, "a\n", minuscule + "Votre note est entre 16 et 20."},
    {"b", {}, "b", minuscule + "Votre note est entre 12 et 16."},
    {"c", {}, "c\n", minuscule + "Votre note est entre 8 et 12."},
    {"d", {}, "d\n", minuscule + "Votre note est entre 4 et 8."},
    {"e", {}, "e\n", minuscule + "Votre note est entre 0 et 4."},
    {"uppercase", {}, "B\n", minuscule + autreLettre},
    {"enter_at_once", {}, "\nb\n", minuscule + autreLettre},
    {"blank_first", {}, " a\n", minuscule + autreLettre},
    {"end_of_input", {}, "", minuscule},
});

// Here a wrong character leaves the prompt alone, the same output as at the end of input.
TRANSCRIPT_TABLE(Gradeband2, "gradeband2", {
    {"a", {}, "a\n", minuscule + "Votre note est entre 16 et 20.\n"},
    {"b", {}, "b\n", minuscule + "Votre note est entre 12 et 16.\n"},
    {"c", {}, "c\n", minuscule + "Votre note est entre 8 et 12.\n"},
    {"d", {}, "d", minuscule + "Votre note est entre 4 et 8.\n"},
    {"e", {}, "e\n", minuscule + "Votre note est entre 0 et 4.\n"},
    {"uppercase", {}, "B\n", minuscule},
    {"enter_at_once", {}, "\n", minuscule},
    {"end_of_input", {}, "", minuscule},
});
