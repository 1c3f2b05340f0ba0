/*
 * Transcript tests of the colour game, entry 2 of the menu, where five letters are compared place
 * by place with rrvbb. Each row chains start, one block per guess and, if the game is won, the
 * closing lines.
 */
#include <string>

#include "holiday.h"
#include "transcript.h"

namespace {

const std::string start = holiday::menu + holiday::clear +
                          "Bienvenue dans le jeu Colorigo !\n\n"
                          "Arriverez vous à deviner la couleur ?\n";
const std::string prompt = "Votre proposition (ex: rbvbr) : ";
// The verdict follows on the prompt's own line.
const std::string refused = prompt + "Saisie incorrecte.\n";

// For example rbvbr agrees with rrvbb at places 1, 3 and 4, so n is 3.
std::string placed(int n) {
  return prompt + std::to_string(n) + " de vos couleurs sont à la bonne place.\n";
}

// Includes the prompt and verdict of the winning guess; attempts counts that guess and the refused
// ones too.
std::string won(int attempts) {
  return placed(5) + "Félicitations !\nLa séquence rrvbb était la bonne !\n" +
         "Vous avez réussi à trouver la bonne séquence en " + std::to_string(attempts) +
         " tentative(s).\n";
}

}  // namespace

// Input is cut every five characters: "rrvb" takes its line end as the fifth.
TRANSCRIPT_TABLE(Colorigo, "holidaykit", {
    {"win_at_once", {}, "2\nrrvbb\n", start + won(1)},
    {"leading_blanks_skipped", {}, "2\n\n   rrvbb", start + won(1)},
    {"only_right_places_count", {}, "2\nrbvbr\nbbvrr\nbbbbb\nvvvvv\nrrvbb\n",
     start + placed(3) + placed(1) + placed(2) + placed(1) + won(5)},
    {"uppercase_refused_but_counted", {}, "2\nRRVBB\nrrvbb\n", start + refused + won(2)},
    {"other_letter_refused_but_counted", {}, "2\nrrvbx\nrrvbb\n", start + refused + won(2)},
    // The blanks are taken as letters: r, blank, r, blank, v is a refused guess.
    {"five_characters_taken_across_blanks", {}, "2\nr r v b b\n",
     start + refused + prompt},
    {"line_end_taken_as_a_character", {}, "2\nrrvb\n\nrrvbb\n", start + refused + won(2)},
    {"rest_of_the_line_unread", {}, "2\nrrvbbrrvbb\n", start + won(1)},
    {"rest_of_the_line_is_the_next_guess", {}, "2\nrbvbrrrvbb\n", start + placed(3) + won(2)},
    {"end_of_input_leaves_the_game", {}, "2\nrbvbr\nrr", start + placed(3) + prompt},
});
