/*
 * Runs the pointerwork program on scripted input and compares the whole of its output with the
 * expected text. A row gives a name, the command-line arguments (none here), the input and that
 * text, built from the constants below in the order the prompts appear. Input is not echoed, so a
 * reply leaves no trace and the next prompt or result follows the last one directly. Rows named
 * end_at_ stop the input early and expect the output to end at the pending prompt.
 */
#include "transcript.h"

namespace {

const std::string menu =
    "Quel exercice voulez-vous essayer ?\n"
    "1- Adresse des mois\n"
    "2- Enlever le caractere e\n"
    "3- Nom et chaine de caractere\n"
    "4- Inversion de float\n"
    "5- Discriminant\n"
    "Votre choix : ";

const std::string quelMois = "De quel mois voulez-vous le nom ? (Entre 1 et 12)\n";
const std::string chaine = "Saisissez une chaine de caractère :";
const std::string nom = "Comment vous appelez-vous ?";
// Both prompts share a line because no reply shows between them. A row that puts an error between
// them has to spell the pieces out.
const std::string reels = "Saisissez deux réels.\n1: 2: ";
const std::string calcul = "Calcul de discriminant.\na: b: c: ";
// Only the question that failed is asked again: at the menu that is its last line, not the list of
// drills.
const std::string pasUnNombre = "Saisie incorrecte : un nombre est attendu.\n";

std::string pasDeMois(const std::string& numero) {
  return "Il n'y a pas de mois numéro " + numero + " : les mois vont de 1 à 12.";
}

// Takes the values as printed, already rounded to two decimals.
std::string echange(const std::string& v1, const std::string& v2) {
  return "Avant le changement:\nVal1 = " + v1 + " \tVal2 = " + v2 +
         "\nAprès le changement:\nVal1 = " + v2 + " \tVal2 = " + v1;
}

}  // namespace

// A number outside 1 to 12 ends the drill with a message, while text is refused and the question
// repeated.
TRANSCRIPT_TABLE(PointerworkMonths, "pointerwork", {
    {"january", {}, "1\n1\n", menu + quelMois + "Janvier"},
    {"february", {}, "1\n2\n", menu + quelMois + "Fevrier"},
    {"august", {}, "1\n8\n", menu + quelMois + "Aout"},
    {"december", {}, "1\n12\n", menu + quelMois + "Decembre"},
    {"month_zero", {}, "1\n0\n", menu + quelMois + pasDeMois("0")},
    {"month_thirteen", {}, "1\n13\n", menu + quelMois + pasDeMois("13")},
    {"month_negative", {}, "1\n-2147483648\n", menu + quelMois + pasDeMois("-2147483648")},
    {"month_as_text_asks_again", {}, "1\nmars\n3\n",
     menu + quelMois + pasUnNombre + quelMois + "Mars"},
    {"end_at_month", {}, "1\n", menu + quelMois},
});

// Input is read as one word, cut to 49 bytes before any e is removed: "une phrase entière" gives
// "une", then "un".
TRANSCRIPT_TABLE(PointerworkTexts, "pointerwork", {
    {"e_removed", {}, "2\nbebe\n", menu + chaine + "bb"},
    {"capital_e_kept", {}, "2\nELEVE\n", menu + chaine + "ELEVE"},
    {"only_e", {}, "2\neee\n", menu + chaine + ""},
    {"accented_e_kept", {}, "2\nélève\n", menu + chaine + "élèv"},
    {"one_word_only", {}, "2\nune phrase entière\n", menu + chaine + "un"},
    {"long_word_cut_at_49", {}, "2\n" + std::string(60, 'x') + "e\n",
     menu + chaine + std::string(49, 'x')},
    {"end_at_text", {}, "2\n", menu + chaine},
    {"name", {}, "3\nMarie\n", menu + nom + "Vous vous appelez Marie.\n"},
    {"name_first_word", {}, "3\n  Marie Curie\n", menu + nom + "Vous vous appelez Marie.\n"},
    {"long_name_cut_at_49", {}, "3\n" + std::string(70, 'n') + "\n",
     menu + nom + "Vous vous appelez " + std::string(49, 'n') + ".\n"},
    {"end_at_name", {}, "3\n", menu + nom},
});

// -0.125 is an exact tie in binary and rounds to the even digit, -0.12.
TRANSCRIPT_TABLE(PointerworkSwap, "pointerwork", {
    {"swap", {}, "4\n1.5\n2.25\n", menu + reels + echange("1.50", "2.25")},
    {"swap_rounds_to_two_decimals", {}, "4\n-0.125\n1e3\n", menu + reels + echange("-0.12", "1000.00")},
    {"swap_text_asks_again", {}, "4\nun\n1\n2\n",
     menu + "Saisissez deux réels.\n1: " + pasUnNombre + "1: 2: " + echange("1.00", "2.00")},
    {"end_at_second_real", {}, "4\n1.5\n", menu + reels},
});

// The discriminant is cut to an int before its root is taken. With a = 0 and b = 1.5, 2.25 becomes
// 2, so -1.5 + 1.414 stays negative and both divisions by zero give -inf; uncut, the second would
// be 0/0.
TRANSCRIPT_TABLE(PointerworkRoots, "pointerwork", {
    {"two_roots", {}, "5\n1\n-3\n2\n", menu + calcul + "1.000000\t2.000000"},
    {"irrational_roots", {}, "5\n1\n1\n-1\n", menu + calcul + "-1.618034\t0.618034"},
    // b*b - 4ac = -0.4 is truncated to 0: a double root.
    {"small_negative_counts_as_zero", {}, "5\n1\n2\n1.1\n", menu + calcul + "-1.000000\t-1.000000"},
    {"no_root", {}, "5\n1\n0\n1\n", menu + calcul + "Aucune racine."},
    {"a_zero_divides_by_zero", {}, "5\n0\n1.5\n0\n", menu + calcul + "-inf\t-inf"},
    // An infinite discriminant is taken as the largest int, not left undefined.
    {"infinite_discriminant_saturates", {}, "5\n1\n0\n-inf\n",
     menu + calcul + "-23170.474609\t23170.474609"},
    {"undefined_discriminant_counts_as_zero", {}, "5\n1\n2\nnan\n",
     menu + calcul + "-1.000000\t-1.000000"},
    {"end_at_c", {}, "5\n1\n2\n", menu + "Calcul de discriminant.\na: b: c: "},
});

TRANSCRIPT_TABLE(PointerworkMenu, "pointerwork", {
    {"no_such_drill", {}, "6\n", menu},
    {"drill_zero", {}, "0\n", menu},
    {"menu_text_asks_again", {}, "deux\n2\nbebe\n", menu + pasUnNombre + "Votre choix : " + chaine + "bb"},
    {"end_at_menu", {}, "", menu},
});
