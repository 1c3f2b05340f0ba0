// Names that would act on a terminal: refused when typed and asked again,
// shown in caret notation when read back from a file (the list, a course, a
// round, the card, the ranking), whoever planted them there.
#include <string>

#include "golf_files.h"
#include "transcript.h"

namespace {

using namespace golf;

transcript::Files fichiers(const std::string& courses, const std::string& scores) {
  return {{"parcoursGolf.bin", courses}, {"scores.bin", scores}};
}

const std::string refus =
    "Mot refusé : il doit avoir au moins un caractère et aucun caractère de contrôle.\n";
const std::string debutSeul = "votre nom :";
const std::string suiteSeul = "difficulte [0-infernale .. 5-tres facile]parcour Duo\n" +
                              lignesDuo1 + trou1 + lignesDuo2 + trou2;

// What the screen would have been told: clear it, a title, a colour.
const std::string effacer = "\x1b[2J\x1b[3J\x1b[H";
const std::string titre = "\x1b]0;pirate\x07";
const std::string csi = "\xc2\x9b" "31m";  // the one-byte CSI of C1, in UTF-8
// The same as the game shows them.
const std::string effacerVu = "^[[2J^[[3J^[[H";
const std::string titreVu = "^[]0;pirate^G";
const std::string csiVu = "M-^[31m";

// Course "<effacer>Evil" of Duo's holes, and a score on it.
const std::string evil = parcours(effacer + "Evil", {{0.5f, 3, 4}, {100, 4, 2}});
const std::string scoreEvil = score(titre + "Bob", 0, evil, {1, 2});
std::string carteEvil(const std::string& joueur) {
  return carte(joueur, effacerVu + "Evil", "infernale\n", {3, 4}, {1, 2});
}

}  // namespace

TRANSCRIPT_TABLE(TypedNames, "fairway-test", {
    // The refused word leaves nothing of itself in the record, past its end.
    {.name = "course_name_with_escapes_asked_again",
     .input = "C\nabc" + effacer + "xyz\nBon\n0\nQ\n",
     .out = menu(false, false) + "\nnom du parcours " + refus + "nom du parcours " +
            "nombre de trous " + menu(true, false),
     .files = fichiers("", ""), .expectFiles = fichiers(parcoursNbTrou("Bon", 0), "")},
    {.name = "course_name_with_a_nul_byte_asked_again",
     .input = std::string("C\nA\0B\nBon\n0\nQ\n", 14),
     .out = menu(false, false) + "\nnom du parcours " + refus + "nom du parcours " +
            "nombre de trous " + menu(true, false),
     .files = fichiers("", ""), .expectFiles = fichiers(parcoursNbTrou("Bon", 0), "")},
    {.name = "player_name_with_a_c1_control_asked_again",
     .input = "J\n0\nAnne" + csi + "\nAnne\n0\nx\nx\nx\nQ\n",
     .out = menu(true, false) + "0 - Duo\n" + jouerQuestion + debutSeul + refus + debutSeul +
            suiteSeul + carte("Anne", "Duo", "infernale\n", {3, 4}, {1, 2}) + menu(true, true),
     .files = fichiers(duo, ""), .expectFiles = fichiers(duo, scoreDuo("Anne", 0))},
    {.name = "second_player_name_with_del_asked_again",
     .input = "D\n0\nAnne\n0\nB\x7f" "b\nBob\n0\nx\nx\nx\nx\nx\nx\nQ\n",
     .out = menu(true, false) + "0 - Duo\n" + jouerQuestion + "Nom player 1 :" +
            "difficulte player 1 [0-infernale .. 5-tres facile]" + "Nom player 2 :" + refus +
            "Nom player 2 :" + "difficulte player 2 [0-infernale .. 5-tres facile]" +
            "parcour Duo\n" + lignesDuo1 + "Anne" + trou1 + "Bob" + trou1 + lignesDuo2 + "Anne" +
            trou2 + "Bob" + trou2 + carte("Anne", "Duo", "infernale\n", {3, 4}, {1, 2}) +
            carte("Bob", "Duo", "infernale\n", {3, 4}, {1, 2}) + menu(true, false),
     .files = fichiers(duo, ""), .expectFiles = fichiers(duo, "")},
    // Accented letters are no control characters.
    {.name = "accented_names_are_taken",
     .input = "C\nÉtretat\n0\nQ\n",
     .out = menu(false, false) + "\nnom du parcours nombre de trous " + menu(true, false),
     .files = fichiers("", ""), .expectFiles = fichiers(parcoursNbTrou("Étretat", 0), "")},
    {.name = "end_of_input_after_a_refused_name_saves_nothing",
     .input = "C\n" + effacer + "\n",
     .out = menu(false, false) + "\nnom du parcours " + refus + "nom du parcours ",
     .files = fichiers("", ""), .expectFiles = fichiers("", "")},
});

TRANSCRIPT_TABLE(PlantedNames, "fairway-test", {
    {.name = "course_list_and_course",
     .input = "V\n1\nQ\n",
     .out = menu(true, false) + "0 - Duo\n1 - " + effacerVu + "Evil\n" + afficherQuestion +
            "\nnom du parcours " + effacerVu + "Evil\nnombre de trous 2\n" + lignesDuo1 +
            lignesDuo2 + menu(true, false),
     .files = fichiers(duo + evil, ""), .expectFiles = fichiers(duo + evil, "")},
    // The round's course name, and the card of the score it saves; the file
    // keeps the name's bytes as they were.
    {.name = "round_on_a_planted_course",
     .input = "J\n0\nAnne\n0\nx\nx\nx\nQ\n",
     .out = menu(true, false) + "0 - " + effacerVu + "Evil\n" + jouerQuestion + debutSeul +
            "difficulte [0-infernale .. 5-tres facile]parcour " + effacerVu + "Evil\n" +
            lignesDuo1 + trou1 + lignesDuo2 + trou2 + carteEvil("Anne") + menu(true, true),
     .files = fichiers(evil, ""), .expectFiles = fichiers(evil, score("Anne", 0, evil, {1, 2}))},
    {.name = "global_ranking",
     .input = "Z\nG\nQ\n",
     .out = menu(true, true) + classementQuestion + carteEvil(titreVu + "Bob") +
            carte(csiVu + "Zoe", "Duo", "infernale\n", {3, 4}, {1, 2}) + menu(true, true),
     .files = fichiers(duo, scoreEvil + score(csi + "Zoe", 0, duo, {1, 2}))},
    // The course is still found by its name as stored.
    {.name = "ranking_of_a_planted_course",
     .input = "Z\nP\n1\nQ\n",
     .out = menu(true, true) + classementQuestion + "0 - Duo\n1 - " + effacerVu + "Evil\n" +
            "Numero du parcours sur lequel vous voulez le classement :" +
            carteEvil(titreVu + "Bob") + menu(true, true),
     .files = fichiers(duo + evil, scoreDuo("Anne", 0) + scoreEvil)},
});
