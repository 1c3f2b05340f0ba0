#include "holiday.h"
#include "transcript.h"

namespace {

using holiday::clear;
using holiday::menu;

const std::string wrongChoice = "La valeur est incorrecte, réessayez.";
const std::string colorigo =
    "Bienvenue dans le jeu Colorigo !\n\nArriverez vous à deviner la couleur ?\n"
    "Votre proposition (ex: rbvbr) : 5 de vos couleurs sont à la bonne place.\n"
    "Félicitations !\nLa séquence rrvbb était la bonne !\n"
    "Vous avez réussi à trouver la bonne séquence en 1 tentative(s).\n";

}  // namespace

// A wrong choice runs on into the next menu, on the same line.
TRANSCRIPT_TABLE(Menu, "holidaykit", {
    {"wrong_choice_runs_on", {}, "9\n2\nrrvbb\n",
     menu + wrongChoice + menu + clear + colorigo},
    {"zero_five_and_negative", {}, "0\n5\n-1\n2\nrrvbb\n",
     menu + wrongChoice + menu + wrongChoice + menu + wrongChoice + menu + clear + colorigo},
    // Text is no choice: the rest of its line goes, and only the question
    // comes back.
    {"text_asks_the_choice_again", {}, "deux 1\n2\nrrvbb\n",
     menu + holiday::notANumber + holiday::choice + clear + colorigo},
    {"choices_on_one_line", {}, "7 2 rrvbb\n", menu + wrongChoice + menu + clear + colorigo},
    {"end_of_input", {}, "", menu},
    {"end_after_a_wrong_choice", {}, "12\n", menu + wrongChoice + menu},
    {"end_after_text", {}, "deux\n", menu + holiday::notANumber + holiday::choice},
    {"one_exercise_per_run", {}, "2\nrrvbb\n1\n", menu + clear + colorigo},
});
