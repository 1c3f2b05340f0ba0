/*
 * Feeds funcwork one complete set of answers per row and compares the full output with the text
 * sortie builds. Input order is the sex, two terms of the sum, two numbers to square, the
 * coefficients a, b and c, then the side of the drawn square. The tables cover the roots, then the
 * other values, then input that stops early.
 */
#include "transcript.h"

namespace {

// What the whole dialogue prints, piece by piece.
struct Dialogue {
  // Empty for a byte other than lowercase f or h.
  std::string menu;          // the line afficherMenu prints, if any
  std::string somme;         // the sum, two decimals
  // Comes from a different input than calcule, so the two squares can differ within a row.
  std::string affiche;       // the square printed by afficherCarrer
  std::string calcule;       // the square returned by calculerCarrer
  // The float before truncation: it may read 0.60 while the roots are chosen as for zero.
  std::string discriminant;  // two decimals
  std::string racines;       // the lines of afficherRacines
  // Empty when the side is zero or negative.
  std::string dessin;        // the drawn square
};

// Rows fill Dialogue by position, so the order of its fields must match the order of the pieces in
// their braces. The prompts follow one another directly because typed answers are not part of the
// output.
std::string sortie(const Dialogue& d) {
  return "Bonjour.\nVotre sexe :" + d.menu +
         "\nSaisissez une valeur :Saisissez une seconde valeur :"
         "Votre somme est égale à " + d.somme + ".\n"
         "\nSaisissez une valeur pour afficher un carré :" + d.affiche +
         "\n\nSaisissez une valeur pour calculer un carré :"
         "Votre valeur calculée au carré donne " + d.calcule + "." +
         "\n\nNous voulons calculer un discriminant.\n"
         "Saisissez a :Saisissez b :Saisissez c :"
         "Votre discriminant est " + d.discriminant + ".\n" + d.racines +
         "\nNous voulons dessiner un carré.\n"
         "Saisissez la taille du côté :" + d.dessin;
}

const std::string femme = "Menu pour femme\n";
const std::string homme = "Menu pour homme\n";

// The first root is the one with the added square root. It is the larger for a positive a, as in
// 2.00 then 1.00 for 1, -3, 2.
std::string deux(const std::string& premiere, const std::string& seconde) {
  return "Il y a deux solutions.\nLa première est " + premiere + ".\nLa seconde est " + seconde +
         ".\n";
}
// The value is -b / 2a, so a b of 0 with a positive a prints as "-0.00".
std::string une(const std::string& solution) {
  return "Il n'y a qu'une solution qui est " + solution + ".\n";
}
const std::string aucune = "Le discriminant n'admet aucune solution.\n";
const std::string trois = "***\n***\n***\n";

}  // namespace

// In fraction_dropped_before_root, 9 - 1.6 gives 7.40, but the root is taken of 7: (2.646 - 3) / 2
// is -0.18, where 7.4 would give -0.14. With a at 0 and b at 1.5, both numerators are negative and
// the division by zero gives -inf twice. The infinite case takes the root of about 2^31, 46340.95,
// and halves it. A nan discriminant counts as zero, hence the single root.
TRANSCRIPT_TABLE(FuncworkRoots, "funcwork", {
    {"two_roots", {}, "f\n1.5\n2.25\n-7\n-7\n1\n-3\n2\n3\n",
     sortie({femme, "3.75", "49", "49", "1.00", deux("2.00", "1.00"), trois})},
    {"symmetric_roots", {}, "h\n1\n2\n3\n4\n1\n0\n-4\n1\n",
     sortie({homme, "3.00", "9", "16", "16.00", deux("2.00", "-2.00"), "*\n"})},
    {"double_root", {}, "f\n0\n0\n0\n0\n1\n2\n1\n0\n",
     sortie({femme, "0.00", "0", "0", "0.00", une("-1.00"), ""})},
    {"no_root", {}, "h\n0\n0\n0\n0\n1\n0\n1\n0\n",
     sortie({homme, "0.00", "0", "0", "-4.00", aucune, ""})},
    // Only the integer part of the discriminant decides: 0.6 and -0.2 are zero.
    {"small_positive_counts_as_zero", {}, "f\n0\n0\n0\n0\n1\n1\n0.1\n0\n",
     sortie({femme, "0.00", "0", "0", "0.60", une("-0.50"), ""})},
    {"small_negative_counts_as_zero", {}, "f\n0\n0\n0\n0\n1\n1\n0.3\n0\n",
     sortie({femme, "0.00", "0", "0", "-0.20", une("-0.50"), ""})},
    {"fraction_dropped_before_root", {}, "f\n0\n0\n0\n0\n1\n3\n0.4\n0\n",
     sortie({femme, "0.00", "0", "0", "7.40", deux("-0.18", "-2.82"), ""})},
    {"a_zero_divides_by_zero", {}, "f\n0\n0\n0\n0\n0\n1.5\n0\n0\n",
     sortie({femme, "0.00", "0", "0", "2.25", deux("-inf", "-inf"), ""})},
    // An infinite discriminant is taken as the largest int for the roots.
    {"infinite_discriminant", {}, "f\n0\n0\n0\n0\n1\n0\n-inf\n0\n",
     sortie({femme, "0.00", "0", "0", "inf", deux("23170.47", "-23170.47"), ""})},
    {"undefined_discriminant", {}, "f\n0\n0\n0\n0\n1\n2\nnan\n0\n",
     sortie({femme, "0.00", "0", "0", "nan", une("-1.00"), ""})},
});

// 65536 squared is 2^32 and wraps to 0; 46341 squared is 2147488281, which wraps to -2147479015.
// The sum 0.625 is exact in binary, a tie that rounds to the even digit, 0.62. In
// enter_at_sex_no_menu the line feed itself is the byte read as the sex, so the numbers start on
// the next line. In word_at_sex_takes_first_letter, "emme" becomes the first term, 0, and the 1
// after it the second.
TRANSCRIPT_TABLE(FuncworkValues, "funcwork", {
    {"capital_f_no_menu", {}, "F\n1\n1\n1\n1\n1\n0\n1\n1\n",
     sortie({"", "2.00", "1", "1", "-4.00", aucune, "*\n"})},
    {"capital_h_no_menu", {}, "H\n1\n1\n1\n1\n1\n0\n1\n1\n",
     sortie({"", "2.00", "1", "1", "-4.00", aucune, "*\n"})},
    {"enter_at_sex_no_menu", {}, "\n1\n1\n1\n1\n1\n0\n1\n1\n",
     sortie({"", "2.00", "1", "1", "-4.00", aucune, "*\n"})},
    {"sum_single_precision", {}, "f\n16777216\n1\n0\n0\n1\n0\n1\n0\n",
     sortie({femme, "16777216.00", "0", "0", "-4.00", aucune, ""})},
    {"sum_rounds_two_decimals", {}, "f\n0.125\n0.5\n0\n0\n1\n0\n1\n0\n",
     sortie({femme, "0.62", "0", "0", "-4.00", aucune, ""})},
    {"squares_wrap", {}, "f\n0\n0\n65536\n46341\n1\n0\n1\n0\n",
     sortie({femme, "0.00", "0", "-2147479015", "-4.00", aucune, ""})},
    {"square_of_int_min_wraps", {}, "f\n0\n0\n-2147483648\n2147483647\n1\n0\n1\n0\n",
     sortie({femme, "0.00", "0", "1", "-4.00", aucune, ""})},
    {"negative_side_draws_nothing", {}, "f\n0\n0\n0\n0\n1\n0\n1\n-2\n",
     sortie({femme, "0.00", "0", "0", "-4.00", aucune, ""})},
    // Text where a number is read counts as 0 and its line is dropped.
    {"text_counts_as_zero", {}, "f\ndeux\n2.25\ntrois\n3\n1\n0\nquatre\ncinq\n",
     sortie({femme, "2.25", "0", "9", "0.00", une("-0.00"), ""})},
    // The rest of the word is then refused by the first number read.
    {"word_at_sex_takes_first_letter", {}, "femme\n1\n2\n3\n4\n1\n0\n1\n",
     sortie({femme, "1.00", "4", "9", "1.00", deux("0.00", "-0.25"), "*\n"})},
});

// End of input is not taken as 0: in end_at_square no square follows the prompt, whereas refused
// text there would print 0. In end_at_side the prompt is the last text, which sortie gives with an
// empty drawing.
TRANSCRIPT_TABLE(FuncworkEnd, "funcwork", {
    {"end_at_sex", {}, "", "Bonjour.\nVotre sexe :"},
    {"end_after_sex", {}, "f", "Bonjour.\nVotre sexe :" + femme + "\nSaisissez une valeur :"},
    {"end_at_square", {}, "h\n1\n2\n",
     "Bonjour.\nVotre sexe :" + homme +
         "\nSaisissez une valeur :Saisissez une seconde valeur :Votre somme est égale à 3.00.\n"
         "\nSaisissez une valeur pour afficher un carré :"},
    {"end_at_side", {}, "f\n0\n0\n0\n0\n1\n0\n1\n",
     sortie({femme, "0.00", "0", "0", "-4.00", aucune, ""})},
});
