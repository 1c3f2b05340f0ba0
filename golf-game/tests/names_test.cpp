// Names that would act on a terminal: refused when typed and asked again.
// The game writes no other name, so a record found in a file with such a
// name (planted there by someone else, or an empty one, as in a record of
// zeros a crash leaves) is a damaged record: the load names it and the game
// never shows it.  The same for every other spelling a terminal may act on,
// and for bytes that are no UTF-8 text.
#include <string>
#include <vector>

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

// Course "<effacer>Evil" of Duo's holes, and a score on it.
const std::string evil = parcours(effacer + "Evil", {{0.5f, 3, 4}, {100, 4, 2}});
const std::string scoreEvil = score(titre + "Bob", 0, evil, {1, 2});

// A spelling, as it is typed or planted.
struct Graphie {
  std::string nom;  // for the rows' names
  std::string octets;
};
const std::vector<Graphie> graphies = {
    {"raw_c1_csi", "A\x9b" "31mB"},
    {"raw_c1_range_ends", "\x80Z\x9f"},
    {"encoded_c1_csi", "A\xc2\x9b" "31mB"},
    {"invalid_utf8_latin1", "No\xebl"},
    {"invalid_utf8_cut_letter", "Cr\xc3"},
    {"bidi_lre", "a\xe2\x80\xaa" "b"},
    {"bidi_rle", "a\xe2\x80\xab" "b"},
    {"bidi_pdf", "a\xe2\x80\xac" "b"},
    {"bidi_lro", "a\xe2\x80\xad" "b"},
    {"bidi_rlo", "Golf\xe2\x80\xae" "fig.exe"},
    {"bidi_lri", "a\xe2\x81\xa6" "b"},
    {"bidi_rli", "a\xe2\x81\xa7" "b"},
    {"bidi_fsi", "a\xe2\x81\xa8" "b"},
    {"bidi_pdi", "a\xe2\x81\xa9" "b"},
    // the other format characters and the separators: two names that look
    // the same, a name that turns the text around it, a line broken
    {"left_to_right_mark", "Duo\xe2\x80\x8e"},
    {"right_to_left_mark", "a\xe2\x80\x8f" "b"},
    {"arabic_letter_mark", "a\xd8\x9c" "b"},
    {"zero_width_space", "D\xe2\x80\x8buo"},
    {"zero_width_joiner", "a\xe2\x80\x8d" "b"},
    {"word_joiner", "a\xe2\x81\xa0" "b"},
    {"byte_order_mark", "\xef\xbb\xbf" "Duo"},
    {"soft_hyphen", "Golf\xc2\xad" "club"},
    {"language_tag", "a\xf3\xa0\x80\x81" "b"},
    {"line_separator", "Golf\xe2\x80\xa8" "club"},
    {"paragraph_separator", "Golf\xe2\x80\xa9" "club"},
};

// Typed as a course name: refused, and the next word taken.
std::vector<transcript::Case> tapees() {
  std::vector<transcript::Case> cas;
  for (const Graphie& g : graphies)
    cas.push_back({.name = "course_name_" + g.nom + "_asked_again",
                   .input = "C\n" + g.octets + "\nBon\n0\nQ\n",
                   .out = menu(false, false) + "\nnom du parcours " + refus + "nom du parcours " +
                          "nombre de trous " + menu(true, false),
                   .files = fichiers("", ""),
                   .expectFiles = fichiers(parcoursNbTrou("Bon", 0), "")});
  // The player's name too, in a round.
  cas.push_back({.name = "player_name_with_a_raw_c1_byte_asked_again",
                 .input = "J\n0\nAnne\x9b\nAnne\n0\nx\nx\nx\nQ\n",
                 .out = menu(true, false) + "0 - Duo\n" + jouerQuestion + debutSeul + refus +
                        debutSeul + suiteSeul +
                        carte("Anne", "Duo", "infernale\n", {3, 4}, {1, 2}) + menu(true, true),
                 .files = fichiers(duo, ""), .expectFiles = fichiers(duo, scoreDuo("Anne", 0))});
  return cas;
}

// Planted in the files as a course's name, a player's or the name of a
// score's course: each record is damaged, named by the load and left in the
// file; the sound ones around it are the game's.
std::vector<transcript::Case> plantees() {
  std::vector<transcript::Case> cas;
  for (const Graphie& g : graphies) {
    const std::string course = parcours(g.octets, {{0.5f, 3, 4}, {100, 4, 2}});
    const transcript::Files f =
        fichiers(course + duo, score(g.octets, 0, duo, {1, 2}) + score("Bob", 0, course, {1, 2}) +
                                   scoreDuo("Anne", 0));
    cas.push_back({.name = "damaged_" + g.nom,
                   .input = "V\n0\nZ\nG\nQ\n",
                   .out = parcoursEndommage(1) + scoreEndommage(1) + scoreEndommage(2) +
                          menu(true, true) + "0 - Duo\n" + afficherQuestion +
                          "\nnom du parcours Duo\nnombre de trous 2\n" + lignesDuo1 + lignesDuo2 +
                          menu(true, true) + classementQuestion +
                          carte("Anne", "Duo", "infernale\n", {3, 4}, {1, 2}) + menu(true, true),
                   .files = f, .expectFiles = f});
  }
  return cas;
}

}  // namespace

TRANSCRIPT_TABLE(TypedSpellings, "fairway-test", (tapees()));
TRANSCRIPT_TABLE(PlantedSpellings, "fairway-test", (plantees()));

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
    // Nor are letters of four bytes, nor a no-break space's lead byte: the
    // name comes back as it was typed, and is shown so.
    {.name = "accented_names_are_taken_and_shown_as_they_are",
     .input = "C\nCœur-d'Élan\xc2\xa0\xf0\x9f\x8f\x8c\n0\nV\n0\nQ\n",
     .out = menu(false, false) + "\nnom du parcours nombre de trous " + menu(true, false) +
            "0 - Cœur-d'Élan\xc2\xa0\xf0\x9f\x8f\x8c\n" + afficherQuestion +
            "\nnom du parcours Cœur-d'Élan\xc2\xa0\xf0\x9f\x8f\x8c\nnombre de trous 0\n" +
            menu(true, false),
     .files = fichiers("", ""),
     .expectFiles = fichiers(parcoursNbTrou("Cœur-d'Élan\xc2\xa0\xf0\x9f\x8f\x8c", 0), "")},
    {.name = "end_of_input_after_a_refused_name_saves_nothing",
     .input = "C\n" + effacer + "\n",
     .out = menu(false, false) + "\nnom du parcours " + refus + "nom du parcours ",
     .files = fichiers("", ""), .expectFiles = fichiers("", "")},
});

TRANSCRIPT_TABLE(PlantedNames, "fairway-test", {
    {.name = "course_list_and_course",
     .input = "V\n0\nQ\n",
     .out = parcoursEndommage(2) + menu(true, false) + "0 - Duo\n" + afficherQuestion +
            "\nnom du parcours Duo\nnombre de trous 2\n" + lignesDuo1 + lignesDuo2 +
            menu(true, false),
     .files = fichiers(duo + evil, ""), .expectFiles = fichiers(duo + evil, "")},
    // A round is saved beside the damaged records, which stay as they were.
    {.name = "round_beside_planted_records",
     .input = "J\n0\nAnne\n0\nx\nx\nx\nQ\n",
     .out = parcoursEndommage(1) + scoreEndommage(1) + tourSeul("Anne", "infernale\n", false) +
            menu(true, true),
     .files = fichiers(evil + duo, scoreEvil),
     .expectFiles = fichiers(evil + duo, scoreEvil + scoreDuo("Anne", 0))},
    {.name = "global_ranking",
     .input = "Z\nG\nQ\n",
     .out = scoreEndommage(1) + scoreEndommage(2) + menu(true, true) + classementQuestion +
            carte("Zoe", "Duo", "infernale\n", {3, 4}, {1, 2}) + menu(true, true),
     .files = fichiers(duo, scoreEvil + score(csi + "Zoe", 0, duo, {1, 2}) +
                                score("Zoe", 0, duo, {1, 2}))},
    // What a crash commonly leaves: records of zeros, whose names are empty.
    {.name = "records_of_zeros",
     .input = "V\n0\nZ\nG\nQ\n",
     .out = parcoursEndommage(2) + scoreEndommage(1) + menu(true, true) + "0 - Duo\n" +
            afficherQuestion + "\nnom du parcours Duo\nnombre de trous 2\n" + lignesDuo1 +
            lignesDuo2 + menu(true, true) + classementQuestion +
            carte("Anne", "Duo", "infernale\n", {3, 4}, {1, 2}) + menu(true, true),
     .files = fichiers(duo + std::string(344, '\0'), std::string(472, '\0') + scoreDuo("Anne", 0))},
    // A name left empty in a record otherwise sound.
    {.name = "empty_names",
     .input = "Q\n",
     .out = parcoursEndommage(1) + scoreEndommage(1) + scoreEndommage(2) + menu(true, false),
     .files = fichiers(parcours("", {{0.5f, 3, 4}}) + duo,
                       score("", 0, duo, {1, 2}) + score("Anne", 0, parcours("", {{0.5f, 3, 4}}), {1}))},
});
