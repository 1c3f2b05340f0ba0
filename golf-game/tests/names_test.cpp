// Names that would act on a terminal: refused when typed and asked again,
// shown in caret notation when read back from a file (the list, a course, a
// round, the card, the ranking), whoever planted them there.  The same for
// every other spelling a terminal may act on, and for bytes that are no
// UTF-8 text: refused when typed, shown in ASCII when read back.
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

// A spelling, as it is typed or planted and as the game must show it.
struct Graphie {
  std::string nom;  // for the rows' names
  std::string octets;
  std::string vu;
};
const std::vector<Graphie> graphies = {
    {"raw_c1_csi", "A\x9b" "31mB", "A\\x9B31mB"},
    {"raw_c1_range_ends", "\x80Z\x9f", "\\x80Z\\x9F"},
    {"encoded_c1_csi", "A\xc2\x9b" "31mB", "AM-^[31mB"},
    {"invalid_utf8_latin1", "No\xebl", "No\\xEBl"},
    {"invalid_utf8_cut_letter", "Cr\xc3", "Cr\\xC3"},
    {"bidi_lre", "a\xe2\x80\xaa" "b", "a<U+202A>b"},
    {"bidi_rle", "a\xe2\x80\xab" "b", "a<U+202B>b"},
    {"bidi_pdf", "a\xe2\x80\xac" "b", "a<U+202C>b"},
    {"bidi_lro", "a\xe2\x80\xad" "b", "a<U+202D>b"},
    {"bidi_rlo", "Golf\xe2\x80\xae" "fig.exe", "Golf<U+202E>fig.exe"},
    {"bidi_lri", "a\xe2\x81\xa6" "b", "a<U+2066>b"},
    {"bidi_rli", "a\xe2\x81\xa7" "b", "a<U+2067>b"},
    {"bidi_fsi", "a\xe2\x81\xa8" "b", "a<U+2068>b"},
    {"bidi_pdi", "a\xe2\x81\xa9" "b", "a<U+2069>b"},
    // the other format characters and the separators: two names that look
    // the same, a name that turns the text around it, a line broken
    {"left_to_right_mark", "Duo\xe2\x80\x8e", "Duo<U+200E>"},
    {"right_to_left_mark", "a\xe2\x80\x8f" "b", "a<U+200F>b"},
    {"arabic_letter_mark", "a\xd8\x9c" "b", "a<U+061C>b"},
    {"zero_width_space", "D\xe2\x80\x8buo", "D<U+200B>uo"},
    {"zero_width_joiner", "a\xe2\x80\x8d" "b", "a<U+200D>b"},
    {"word_joiner", "a\xe2\x81\xa0" "b", "a<U+2060>b"},
    {"byte_order_mark", "\xef\xbb\xbf" "Duo", "<U+FEFF>Duo"},
    {"soft_hyphen", "Golf\xc2\xad" "club", "Golf<U+00AD>club"},
    {"language_tag", "a\xf3\xa0\x80\x81" "b", "a<U+E0001>b"},
    {"line_separator", "Golf\xe2\x80\xa8" "club", "Golf<U+2028>club"},
    {"paragraph_separator", "Golf\xe2\x80\xa9" "club", "Golf<U+2029>club"},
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

// Planted in the files as a course's name and a player's: the list, the
// course and the card show it in ASCII.
std::vector<transcript::Case> plantees() {
  std::vector<transcript::Case> cas;
  for (const Graphie& g : graphies) {
    const std::string course = parcours(g.octets, {{0.5f, 3, 4}, {100, 4, 2}});
    const transcript::Files f = fichiers(course, score(g.octets, 0, course, {1, 2}));
    cas.push_back({.name = "shown_" + g.nom,
                   .input = "V\n0\nZ\nG\nQ\n",
                   .out = menu(true, true) + "0 - " + g.vu + "\n" + afficherQuestion +
                          "\nnom du parcours " + g.vu + "\nnombre de trous 2\n" + lignesDuo1 +
                          lignesDuo2 + menu(true, true) + classementQuestion +
                          carte(g.vu, g.vu, "infernale\n", {3, 4}, {1, 2}) + menu(true, true),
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
