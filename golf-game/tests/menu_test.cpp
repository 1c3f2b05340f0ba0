// The menu: which entries it shows, its letters, the course numbers it is
// given, and starting without the data files.
#include "golf_files.h"
#include "transcript.h"

namespace {

using namespace golf;

// Both files exist here but hold no bytes, which the game accepts: the rows using this still get a
// menu, with neither play nor show. Leaving a file out of the list is a different case, tested by
// MissingFiles, where the run ends with status 2.
const transcript::Files vides = {{"parcoursGolf.bin", ""}, {"scores.bin", ""}};
// The one hole is 100 long, par 4, with at most 5 strokes. The row that displays the course
// expects these same values as "100.00", 4 and 5, so change both together. With a single course, 0
// is the only number in the table; 1, 4, 7 and -2 all fall outside it.
const std::string unParcours = parcours("Alpha", {{100, 4, 5}});
// Must stay below unParcours: constants of one source file are initialised in the order they are
// defined, and this one reads that string.
const transcript::Files avecUnParcours = {{"parcoursGolf.bin", unParcours}, {"scores.bin", ""}};

// Expected when the ranking question gets a letter other than G or P, such as X or q, and no
// course number was entered earlier in the session.
const std::string sansNumero =
    "Aucun numero de parcours n'a encore ete saisi : pas de classement par parcours.\n";
// The number is echoed as typed, sign included, so -2 gives "numero -2". The rows expect the menu
// straight after this line: an unknown number is not asked again, whereas text that is no number
// is.
std::string pasDeParcours(int nro) {
  return "Il n'y a pas de parcours numero " + std::to_string(nro) + ".\n";
}

}  // namespace

// Each return to the menu prints it again, so a row needs one menu(...) per letter read there:
// "x", "?", "Q" gives three, the last one answered by Q. With no score in the files the second
// argument stays false, yet Z is still acted on.
TRANSCRIPT_TABLE(Menu, "fairway-test", {
    {.name = "empty_files_show_create_and_quit_only", .input = "Q\n",
     .out = menu(false, false), .files = vides},
    {.name = "lower_case_q_quits", .input = "q\n", .out = menu(false, false), .files = vides},
    {.name = "end_of_input_at_the_menu_quits", .input = "", .out = menu(false, false),
     .files = vides},
    {.name = "letters_naming_nothing_are_ignored", .input = "x\n?\nQ\n",
     .out = menu(false, false) + menu(false, false) + menu(false, false), .files = vides},
    {.name = "first_course_brings_play_and_show",
     .input = "c\nAlpha\n0\nQ\n",
     .out = menu(false, false) + "\nnom du parcours nombre de trous " + menu(true, false),
     .files = vides,
     .expectFiles = {{"parcoursGolf.bin", parcoursNbTrou("Alpha", 0)}, {"scores.bin", ""}}},
    {.name = "loaded_course_shows_play_and_show", .input = "Q\n", .out = menu(true, false),
     .files = avecUnParcours},
    // J, D and V are acted on even when the menu does not show them.
    {.name = "hidden_letters_still_act_without_courses",
     .input = "J\n0\nd\n3\nv\n-1\nQ\n",
     .out = menu(false, false) + jouerQuestion + pasDeParcours(0) + menu(false, false) +
            jouerQuestion + pasDeParcours(3) + menu(false, false) +
            "Numero du parcours a afficher :" + pasDeParcours(-1) + menu(false, false),
     .files = vides},
    {.name = "course_number_outside_the_table",
     .input = "V\n1\nJ\n7\nD\n-2\nQ\n",
     .out = menu(true, false) + "0 - Alpha\nNumero du parcours a afficher :" + pasDeParcours(1) +
            menu(true, false) + "0 - Alpha\n" + jouerQuestion + pasDeParcours(7) +
            menu(true, false) + "0 - Alpha\n" + jouerQuestion + pasDeParcours(-2) +
            menu(true, false),
     .files = avecUnParcours, .expectFiles = {{"scores.bin", ""}}},
    {.name = "text_at_a_number_prompt_asks_again",
     .input = "V\nzero\n0\nQ\n",
     .out = menu(true, false) + "0 - Alpha\nNumero du parcours a afficher :" +
            "Saisie incorrecte : un nombre est attendu.\n" + "Numero du parcours a afficher :" +
            "\nnom du parcours Alpha\nnombre de trous 1\n" + ligneTrou(1, "100.00", 4, 5) +
            menu(true, false),
     .files = avecUnParcours},
    {.name = "end_of_input_at_a_number_prompt_quits", .input = "V\n",
     .out = menu(true, false) + "0 - Alpha\nNumero du parcours a afficher :",
     .files = avecUnParcours},
    // The ranking with no score asks its question and shows no card.
    {.name = "ranking_without_scores",
     .input = "Z\nG\nZ\nP\n0\nQ\n",
     .out = menu(true, false) + classementQuestion + menu(true, false) + classementQuestion +
            "0 - Alpha\nNumero du parcours sur lequel vous voulez le classement :" +
            menu(true, false),
     .files = avecUnParcours},
    {.name = "per_course_ranking_before_any_course_number",
     .input = "Z\nX\nQ\n",
     .out = menu(true, false) + classementQuestion + sansNumero + menu(true, false),
     .files = avecUnParcours},
    {.name = "per_course_ranking_with_a_number_outside_the_table",
     .input = "Z\nP\n4\nQ\n",
     .out = menu(true, false) + classementQuestion +
            "0 - Alpha\nNumero du parcours sur lequel vous voulez le classement :" +
            pasDeParcours(4) + menu(true, false),
     .files = avecUnParcours},
    // The answer to the ranking question replaces the menu letter.
    {.name = "q_at_the_ranking_question_ends_the_program", .input = "Z\nq\n",
     .out = menu(true, false) + classementQuestion + sansNumero, .files = avecUnParcours},
});

// One absent file is enough to stop the start. The message stands alone in the expected output,
// with no menu before it, so the Q given as input is never answered.
TRANSCRIPT_TABLE(MissingFiles, "fairway-test", {
    {.name = "no_files", .input = "Q\n", .out = "No such file or directory\n", .status = 2},
    {.name = "no_course_file", .input = "Q\n", .out = "No such file or directory\n",
     .status = 2, .files = {{"scores.bin", ""}}},
    {.name = "no_score_file", .input = "Q\n", .out = "No such file or directory\n",
     .status = 2, .files = {{"parcoursGolf.bin", unParcours}}},
});
