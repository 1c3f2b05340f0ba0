/*
 * Checks the lock's output for scripted attempts, whatever the combination: the right and the
 * wrong entry both come from CODELOCK_COMBINATION, which must match the value the program was
 * built with. Numbers out of range use up an attempt, text does not, and rows whose input runs out
 * end on a bare prompt.
 */
#include <string>

#include "transcript.h"

namespace {

const std::string frame = "---------\n|Cerrure|\n---------\n";
const std::string prompt = "Entrer une combinaison :";
const std::string opened = prompt + "Code validé.\n";
const std::string wrong = prompt + "Code incorrect\n";
const std::string refused = prompt + "Valeur saisie incorrecte\n";
const std::string pasUnNombre = "Saisie incorrecte : un nombre est attendu.\n";
const std::string tooMany = "Le nombre d'erreurs authorisées a été dépassé.\n";

// The combination the lock was built with, and a wrong one.
const std::string code = std::to_string(CODELOCK_COMBINATION);
// The modulo keeps the wrong entry within the accepted 0 to 998: code 5 gives 6, and code 998
// gives 999 % 999 = 0.
const std::string other = std::to_string((CODELOCK_COMBINATION + 1) % 999);

}  // namespace

// In the bounds row the result depends on the code. With 0 the first entry opens the lock and the
// rest goes unread; with 998 the second one does; with any other code both are wrong, 999 is
// refused, and this third failure brings tooMany.
TRANSCRIPT_TABLE(Codelock, "codelock", {
    {"first_attempt", {}, code + "\n", frame + opened},
    {"second_attempt", {}, other + "\n" + code + "\n", frame + wrong + opened},
    {"third_attempt_still_opens", {}, other + "\n" + other + "\n" + code + "\n",
     frame + wrong + wrong + opened},
    {"three_failures", {}, other + "\n" + other + "\n" + other + "\n",
     frame + wrong + wrong + wrong + tooMany},
    {"no_fourth_attempt", {}, other + " " + other + " " + other + " " + code + "\n",
     frame + wrong + wrong + wrong + tooMany},
    {"out_of_range_entries_count", {}, "999\n-1\n1000\n", frame + refused + refused + refused + tooMany},
    {"bounds_of_the_valid_values", {}, "0\n998\n999\n",
     frame + (code == "0" ? opened : wrong + (code == "998" ? opened : wrong + refused + tooMany))},
    {"refused_then_opened", {}, "5000\n" + code + "\n", frame + refused + opened},
    // 2^32 more than the combination: the same low 32 bits, still refused.
    {"past_the_int_range_is_refused", {}, std::to_string(4294967296LL + CODELOCK_COMBINATION) + "\n",
     frame + refused + prompt},
    // Text is no attempt: it is told, its line dropped, and the prompt comes
    // again, as often as it is typed.
    {"text_asks_again", {}, "neuf cent 927\n" + code + "\n", frame + prompt + pasUnNombre + opened},
    {"text_is_no_attempt", {},
     "un\n" + other + "\ndeux\n" + other + "\ntrois\n" + code + "\n",
     frame + prompt + pasUnNombre + wrong + prompt + pasUnNombre + wrong + prompt + pasUnNombre +
         opened},
    {"end_of_input_after_text", {}, "code\n", frame + prompt + pasUnNombre + prompt},
    {"leading_zeros", {}, "0" + code + "\n", frame + opened},
    {"end_of_input", {}, other + "\n", frame + wrong + prompt},
    {"no_input", {}, "", frame + prompt},
});
