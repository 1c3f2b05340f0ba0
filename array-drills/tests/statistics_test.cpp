/*
 * Compares the complete output of five number-reading programs with expected transcripts. Helpers
 * rebuild each transcript from the few values that vary: first the block of prompts, since these
 * programs finish reading before they report, then the result lines. Numbers are passed as text
 * already rounded the way the program prints them, so a case also fixes the number format. Cases
 * with refused text put the extra prompt and error line ahead of the usual transcript or splice
 * them into it.
 */
#include <string>
#include <vector>

#include "transcript.h"

namespace {

// Follows the prompt directly on the same line, because prompts end without a newline; the same
// prompt then comes again.
const std::string pasUnNombre = "Saisie incorrecte : un nombre est attendu.\n";

std::string repeat(const std::string& text, int times) {
  std::string all;
  for (int n = 0; n < times; ++n) all += text;
  return all;
}

// signsplit: the ten prompts, then both tables entry by entry, then the totals.
const std::string valeur = "Entrer une valeur : ";
// Both lists need ten entries, one per value typed: the loop indexes them without checking their
// size.
std::string signsplit(const std::vector<std::string>& neg, const std::vector<std::string>& pos,
                      const std::string& somme, const std::string& maxi, const std::string& mini) {
  std::string out = repeat(valeur, 10);
  for (int i = 0; i < 10; ++i) {
    const auto index = static_cast<std::size_t>(i);
    out += neg[index] + " est la valeur " + std::to_string(i) + " du tableau tabValNeg.\n";
    out += pos[index] + " est la valeur " + std::to_string(i) + " du tableau tabValPos.\n";
  }
  // The 245 is 255 slots minus the 10 values read, so it stays the same however many zeros are
  // typed.
  return out + "La somme des valeurs négatives est égal à " + somme + ".\n" +
         "Il y a 245 valeurs nulles dans tabVal.\n" + "La plus grosse valeur de tabValPos est " +
         maxi + ".\n" + "La plus petite valeur de tabValPos est " + mini + ".\n";
}
// Ten entries, to match the loop in signsplit.
const std::vector<std::string> zeros(10, "0");

// weatherlog: one pair of prompts per pair typed, closing pair included.
const std::string paire = "Entrer température minimum :Entrer température maximum :";
// The closing pair counts in paires but not in entrees, so three pairs typed go with two entries.
std::string bilanMeteo(int paires, const std::string& moyenneMax, const std::string& moyenneMin,
                       const std::string& lacunes, const std::string& entrees,
                       const std::string& pourcent) {
  // The percentage sentence ends the output without a newline, unlike the lines before it.
  return repeat(paire, paires) + "La moyenne des températures maximum est de " + moyenneMax +
         ".\n" + "La moyenne des températures minimum est de " + moyenneMin + ".\n" +
         "Il y a eu " + lacunes + " lacune(s).\n" + "Il y a eu " + entrees + " entrée(s).\n" +
         "Le nombre de lacune représente " + pourcent + " pourcent du nombre de données.";
}

const std::string aEntrer = "Valeur à entrer :";
// prompts counts refused values too, since an out-of-range number is asked for again with no
// message.
std::string moyenne(int prompts, const std::string& value) {
  return repeat(aEntrer, prompts) + "Moyenne :" + value + "\n";
}

// tempextremes: every day is 10 / 20 unless changed; one line per day typed.
struct Mois {
  // Temperatures are kept as text so that they reach the program exactly as a case spells them.
  std::vector<std::string> mini = std::vector<std::string>(31, "10");
  std::vector<std::string> maxi = std::vector<std::string>(31, "20");
  // Takes a day from 1 to 31, stored at index d - 1 with no range check. Returning the object lets
  // a case chain several changed days on one temporary and end with input().
  Mois& jour(int d, const std::string& mn, const std::string& mx) {
    mini[static_cast<std::size_t>(d - 1)] = mn;
    maxi[static_cast<std::size_t>(d - 1)] = mx;
    return *this;
  }
  // The minimum comes before the maximum, in the order the program asks for them.
  std::string input() const {
    std::string text;
    for (std::size_t i = 0; i < 31; ++i) text += mini[i] + " " + maxi[i] + "\n";
    return text;
  }
};
const std::string jourPrompts =
    repeat("Entrer température minimale : Entrer température maximale : ", 31);
// Temperatures are given with one decimal, as printed: 25.5 stays "25.5" but 30 becomes "30.0". No
// newline separates the two sentences or ends the output.
std::string extremes(const std::string& jourMax, const std::string& tMax, const std::string& jourMin,
                     const std::string& tMin) {
  return jourPrompts + "La température maximale a été relevée le " + jourMax +
         " de ce mois-ci et elle était de " + tMax + "." +
         "La température minimale a été relevée le " + jourMin +
         " de ce mois-ci et elle était de " + tMin + ".";
}

// gradebook
const std::string notePrompt = "Entrer une note : ";
// Must hold 24 grades, the number the program reads. The two extremes of a 32-bit int check that
// grades pass through unchanged.
const std::vector<int> notes = {12, 15, 8,  20, 0,  -3, 11, 9,  14, 7, 2147483647, -2147483648,
                                5,  6,  19, 13, 10, 4,  17, 3,  16, 1, 18,         2};
std::string notesInput() {
  std::string text;
  for (const int n : notes) text += std::to_string(n) + "\n";
  return text;
}
std::string bulletin() {
  std::string out = repeat(notePrompt, 24);
  // Index 0 is pupil 1, so the grade 12 is reported for pupil 1 and the final 2 for pupil 24.
  for (std::size_t i = 0; i < notes.size(); ++i)
    out += "L'élève " + std::to_string(i + 1) + " a eu " + std::to_string(notes[i]) + ".\n";
  return out;
}

}  // namespace

// A value keeps the index at which it was typed, and the other table shows 0 there. In
// reals_rounded, %.0f sends exact halves to the even neighbour: 2.5 gives 2 and 3.5 gives 4, while
// -0.4 keeps its sign as -0. The sum is rounded only when printed: -0.4 - 1.5 - 3 is -4.9, shown
// as -5. In sum_in_order_typed the two -1 values first make -2, and -16777218 is representable in
// single precision.
TRANSCRIPT_TABLE(Signsplit, "signsplit", {
    {"mixed_signs_and_zeros", {}, "3\n-2\n0\n5\n-4\n1\n0\n8\n-1\n2\n",
     signsplit({"0", "-2", "0", "0", "-4", "0", "0", "0", "-1", "0"},
               {"3", "0", "0", "5", "0", "1", "0", "8", "0", "2"}, "-7", "8", "1")},
    {"no_positive_value", {}, "-1 -2 -3 -4 -5 -6 -7 -8 -9 -10\n",
     signsplit({"-1", "-2", "-3", "-4", "-5", "-6", "-7", "-8", "-9", "-10"}, zeros, "-55", "0",
               "0")},
    {"only_zeros", {}, "0\n-0\n0.0\n0\n0\n0\n0\n0\n0\n0\n", signsplit(zeros, zeros, "0", "0", "0")},
    // The smallest positive is 0.2, not one of the unset entries.
    {"reals_rounded", {}, "1.6\n-0.4\n2.5\n3.5\n-1.5\n0.2\n7\n9.75\n-3\n100\n",
     signsplit({"0", "-0", "0", "0", "-2", "0", "0", "0", "-3", "0"},
               {"2", "0", "2", "4", "0", "0", "7", "10", "0", "100"}, "-5", "100", "0")},
    {"single_positive", {}, "-1 -1 -1 -1 42 -1 -1 -1 -1 -1\n",
     signsplit({"-1", "-1", "-1", "-1", "0", "-1", "-1", "-1", "-1", "-1"},
               {"0", "0", "0", "0", "42", "0", "0", "0", "0", "0"}, "-9", "42", "42")},
    // In single precision, -16777216 - 1 is -16777216 again: the order counts.
    {"sum_in_single_precision", {}, "-16777216\n-1\n-1\n1\n1\n1\n1\n1\n1\n1\n",
     signsplit({"-16777216", "-1", "-1", "0", "0", "0", "0", "0", "0", "0"},
               {"0", "0", "0", "1", "1", "1", "1", "1", "1", "1"}, "-16777216", "1", "1")},
    {"sum_in_order_typed", {}, "-1\n-1\n-16777216\n1\n1\n1\n1\n1\n1\n1\n",
     signsplit({"-1", "-1", "-16777216", "0", "0", "0", "0", "0", "0", "0"},
               {"0", "0", "0", "1", "1", "1", "1", "1", "1", "1"}, "-16777218", "1", "1")},
    {"text_asks_again", {}, "moins deux\n-2\n1\n1\n1\n1\n1\n1\n1\n1\n1\n",
     valeur + pasUnNombre +
         signsplit({"-2", "0", "0", "0", "0", "0", "0", "0", "0", "0"},
                   {"0", "1", "1", "1", "1", "1", "1", "1", "1", "1"}, "-2", "1", "1")},
    {"end_of_input", {}, "3\n-2\n", repeat(valeur, 3)},
});

// A gap counts as 0 in the averages and still counts as an entry. In gap_percentage the maxima
// give (20 + 15) / 2 = 17.50, the minima (10 + 0) / 2 = 5.00, and one gap among four measures is
// 25.00 percent. Refused text repeats only the prompt it answered: at the maximum, the minimum
// already typed is kept. A lone minimum before the end of input produces no report.
TRANSCRIPT_TABLE(Weatherlog, "weatherlog", {
    {"gap_percentage", {}, "10\n20\n0\n15\n0\n0\n",
     bilanMeteo(3, "17.50", "5.00", "1", "2", "25.00")},
    {"closing_pair_first", {}, "0\n0\n", paire + "Vous devez entrer une valeur.\n"},
    {"zero_spellings_close", {}, "5 10\n-0 0.0\n", bilanMeteo(2, "10.00", "5.00", "0", "1", "0.00")},
    {"gap_on_maximum", {}, "5 0\n1 3\n2 4\n0 0\n",
     bilanMeteo(4, "2.33", "2.67", "1", "3", "16.67")},
    {"every_entry_a_gap", {}, "0 5\n0 0\n", bilanMeteo(2, "5.00", "0.00", "1", "1", "50.00")},
    {"negative_temperatures", {}, "-10 -2\n-6 0\n0 0\n",
     bilanMeteo(3, "-1.00", "-8.00", "1", "2", "25.00")},
    // 16777216 + 1 stays 16777216 in single precision.
    {"sums_in_single_precision", {}, "1 16777216\n1 1\n0 0\n",
     bilanMeteo(3, "8388608.00", "1.00", "0", "2", "0.00")},
    {"text_asks_again", {}, "froid\n10\n20\n0\n0\n",
     "Entrer température minimum :" + pasUnNombre + bilanMeteo(2, "20.00", "10.00", "0", "1", "0.00")},
    {"text_at_maximum_asks_again", {}, "10\nchaud\n20\n0\n0\n",
     "Entrer température minimum :Entrer température maximum :" + pasUnNombre +
         "Entrer température maximum :" + paire + "La moyenne des températures maximum est de 20.00.\n"
         "La moyenne des températures minimum est de 10.00.\nIl y a eu 0 lacune(s).\n"
         "Il y a eu 1 entrée(s).\nLe nombre de lacune représente 0.00 pourcent du nombre de données."},
    {"end_of_input", {}, "10\n20\n5\n", repeat(paire, 2)},
});

// In bounds, -1 and 4097 are refused while 0 and 4096 are accepted, hence seven prompts for five
// values; the mean is (4114 - 4096) / 3 = 6.00. In repeated_extremes_removed_once one 1 and one 9
// go, leaving (25 - 10) / 3 = 5.00. Removing both copies of each would also leave 5, but dividing
// by 3 would not.
TRANSCRIPT_TABLE(Averager, "averager", {
    {"bounds", {}, "-1\n4097\n0\n4096\n5\n6\n7\n", moyenne(7, "6.00")},
    {"smallest_and_largest_removed", {}, "1\n2\n3\n4\n100\n", moyenne(5, "3.00")},
    {"extremes_typed_first", {}, "4096\n0\n10\n20\n30\n", moyenne(5, "20.00")},
    {"equal_values", {}, "7 7 7 7 7\n", moyenne(5, "7.00")},
    {"repeated_extremes_removed_once", {}, "9 1 5 1 9\n", moyenne(5, "5.00")},
    {"fraction", {}, "0 1 1 2 10\n", moyenne(5, "1.33")},
    {"text_asks_again", {}, "cinq\n1\n2\n3\n4\n100\n",
     aEntrer + pasUnNombre + moyenne(5, "3.00")},
    {"out_of_range_then_end", {}, "1\n5000\n", repeat(aEntrer, 3)},
});

// Days 1, 2 and 31 cover the starting candidate, the first comparison and the end of the loop. In
// the tie case days 5 and 9 share 30, and days 12 and 20 share -3.5; the earlier day is expected
// each time.
TRANSCRIPT_TABLE(Tempextremes, "tempextremes", {
    {"tie_goes_to_earliest_day", {}, Mois().jour(5, "10", "30").jour(9, "10", "30")
                                         .jour(12, "-3.5", "20").jour(20, "-3.5", "20").input(),
     extremes("5", "30.0", "12", "-3.5")},
    {"day_one", {}, Mois().jour(1, "-1", "25.5").input(), extremes("1", "25.5", "1", "-1.0")},
    {"day_two", {}, Mois().jour(2, "9.5", "21").input(), extremes("2", "21.0", "2", "9.5")},
    {"last_day", {}, Mois().jour(31, "-20", "40.3").input(), extremes("31", "40.3", "31", "-20.0")},
    {"all_days_equal", {}, Mois().input(), extremes("1", "20.0", "1", "10.0")},
    {"text_asks_again", {}, "doux\n" + Mois().jour(3, "1", "2").jour(4, "12", "22").input(),
     "Entrer température minimale : " + pasUnNombre + extremes("4", "22.0", "3", "1.0")},
    {"end_of_input", {}, "10 20\n11\n",
     "Entrer température minimale : Entrer température maximale : "
     "Entrer température minimale : Entrer température maximale : "},
});

// The list needs all 24 grades: when input ends after two, the output stops at the third prompt
// and neither grade is listed.
TRANSCRIPT_TABLE(Gradebook, "gradebook", {
    {"pupils_numbered_from_one", {}, notesInput(), bulletin()},
    {"text_asks_again", {}, "A+\n" + notesInput(), notePrompt + pasUnNombre + bulletin()},
    {"end_of_input", {}, "12\n15\n", repeat(notePrompt, 3)},
});
