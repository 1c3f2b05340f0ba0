// Courses: their creation, their display, the course file and its failures.
#include "golf_files.h"
#include "transcript.h"

#include <string>

namespace {

using namespace golf;

const std::string petit = parcours("Petit", {{152.5f, 3, 6}, {300, 4, 8}});
const std::string un = parcours("Un", {{90, 3, 5}});
const std::string deux = parcours("Deux", {{410.25f, 4, 7}, {120, 3, 4}});
const std::string trois = parcours("Trois", {});
const std::string troisParcours = un + deux + trois;


transcript::Files fichiers(const std::string& courses, const std::string& scores = "") {
  return {{"parcoursGolf.bin", courses}, {"scores.bin", scores}};
}

const std::string horsBornes = "Un parcours a de 0 a 18 trous.\n";

}  // namespace

TRANSCRIPT_TABLE(CourseCreation, "fairway-test", {
    // Two holes typed; the file holds the record with its holes numbered from 1.
    {.name = "two_holes_make_the_course_file",
     .input = "C\nPetit\n2\n152.5\n3\n6\n300\n4\n8\nQ\n",
     .out = menu(false, false) + creation + questionsTrou(1) + questionsTrou(2) +
            menu(true, false),
     .files = fichiers(""), .expectFiles = fichiers(petit)},
    {.name = "zero_holes_asks_no_hole_question",
     .input = "C\nVide\n0\nV\n0\nQ\n",
     .out = menu(false, false) + creation + menu(true, false) + "0 - Vide\n" + afficherQuestion +
            "\nnom du parcours Vide\nnombre de trous 0\n" + menu(true, false),
     .files = fichiers(""), .expectFiles = fichiers(parcoursNbTrou("Vide", 0))},
    // The second word of the name is read as the hole count: it is not a number.
    {.name = "name_keeps_its_first_word",
     .input = "C\nLe Golf\n1\n10\n3\n4\nQ\n",
     .out = menu(false, false) + creation + "Saisie incorrecte : un nombre est attendu.\n" +
            "nombre de trous " + questionsTrou(1) + menu(true, false),
     .files = fichiers(""), .expectFiles = fichiers(parcours("Le", {{10, 3, 4}}))},
    {.name = "long_name_keeps_49_characters",
     .input = "C\n" + std::string(60, 'n') + "\n0\nQ\n",
     .out = menu(false, false) + creation + menu(true, false),
     .files = fichiers(""), .expectFiles = fichiers(parcoursNbTrou(std::string(49, 'n'), 0))},
    {.name = "hole_count_outside_0_to_18_asks_again",
     .input = "C\nLong\n19\n-1\n1\n75\n3\n4\nQ\n",
     .out = menu(false, false) + creation + horsBornes + "nombre de trous " + horsBornes +
            "nombre de trous " + questionsTrou(1) + menu(true, false),
     .files = fichiers(""), .expectFiles = fichiers(parcours("Long", {{75, 3, 4}}))},
    {.name = "eighteen_holes_are_accepted",
     .input = [] {
       std::string in = "C\nGrand\n18\n";
       for (int k = 0; k < 18; ++k) in += std::to_string(100 + k) + "\n4\n6\n";
       return in + "Q\n";
     }(),
     .out = [] {
       std::string text = menu(false, false) + creation;
       for (int k = 1; k <= 18; ++k) text += questionsTrou(k);
       return text + menu(true, false);
     }(),
     .files = fichiers(""),
     .expectFiles = fichiers([] {
       std::vector<Trou> trous;
       for (int k = 0; k < 18; ++k) trous.push_back({static_cast<float>(100 + k), 4, 6});
       return parcours("Grand", trous);
     }())},
    // The new course is added after the whole ones, which stay as they were,
    // in the place of the stray bytes after them.
    {.name = "fourth_course_replaces_the_stray_bytes",
     .input = "C\nQuatre\n1\n88.5\n3\n5\nQ\n",
     .out = fragmentParcours(100) + menu(true, false) + creation + questionsTrou(1) +
            menu(true, false),
     .files = fichiers(troisParcours + std::string(100, '\x7f')),
     .expectFiles = fichiers(troisParcours + parcours("Quatre", {{88.5f, 3, 5}}))},
    {.name = "twenty_first_course_is_refused",
     .input = "C\nQ\n",
     .out = menu(true, false) +
            "Impossible de creer un parcours : le maximum de 20 parcours est atteint.\n" +
            menu(true, false),
     .files = fichiers(parcoursNumerotes(20)),
     .expectFiles = fichiers(parcoursNumerotes(20))},
    // Nothing half-made is saved.
    {.name = "end_of_input_during_creation_saves_nothing",
     .input = "C\nAlpha\n2\n100\n3\n",
     .out = menu(false, false) + creation + questionsTrou(1),
     .files = fichiers(""), .expectFiles = fichiers("")},
});

TRANSCRIPT_TABLE(CourseDisplay, "fairway-test", {
    {.name = "list_then_one_course_with_two_decimals",
     .input = "V\n0\nv\n1\nQ\n",
     .out = menu(true, false) + "0 - Petit\n1 - Deux\n" + afficherQuestion +
            "\nnom du parcours Petit\nnombre de trous 2\n" + ligneTrou(1, "152.50", 3, 6) +
            ligneTrou(2, "300.00", 4, 8) + menu(true, false) + "0 - Petit\n1 - Deux\n" +
            afficherQuestion + "\nnom du parcours Deux\nnombre de trous 2\n" +
            ligneTrou(1, "410.25", 4, 7) + ligneTrou(2, "120.00", 3, 4) + menu(true, false),
     .files = fichiers(petit + deux)},
    // A trailing fragment shorter than a record is ignored, and said.
    {.name = "three_courses_and_stray_bytes_load_three",
     .input = "V\n2\nQ\n",
     .out = fragmentParcours(100) + menu(true, false) + "0 - Un\n1 - Deux\n2 - Trois\n" +
            afficherQuestion +
            "\nnom du parcours Trois\nnombre de trous 0\n" + menu(true, false),
     .files = fichiers(troisParcours + std::string(100, 'x')),
     .expectFiles = fichiers(troisParcours + std::string(100, 'x'))},
});

TRANSCRIPT_TABLE(CourseFileDamage, "fairway-test", {
    {.name = "more_than_twenty_courses_load_twenty",
     .input = "V\n19\nQ\n",
     .out = "Le fichier des parcours contient plus de 20 parcours : seuls les 20 premiers sont "
            "charges.\n" +
            menu(true, false) + listeNumerotee(20) + afficherQuestion +
            "\nnom du parcours P19\nnombre de trous 1\n" + ligneTrou(1, "50.00", 3, 4) +
            menu(true, false),
     .files = fichiers(parcoursNumerotes(21))},
    {.name = "exactly_twenty_courses_say_nothing", .input = "Q\n", .out = menu(true, false),
     .files = fichiers(parcoursNumerotes(20))},
    // A damaged record is skipped: the records after it are loaded.
    {.name = "hole_count_above_18_is_skipped",
     .input = "V\n0\nV\n1\nQ\n",
     .out = parcoursEndommage(2) + menu(true, false) + "0 - Un\n1 - Deux\n" + afficherQuestion +
            "\nnom du parcours Un\nnombre de trous 1\n" + ligneTrou(1, "90.00", 3, 5) +
            menu(true, false) + "0 - Un\n1 - Deux\n" + afficherQuestion +
            "\nnom du parcours Deux\nnombre de trous 2\n" + ligneTrou(1, "410.25", 4, 7) +
            ligneTrou(2, "120.00", 3, 4) + menu(true, false),
     .files = fichiers(un + parcoursNbTrou("Abime", 19) + deux)},
    {.name = "negative_hole_count_is_skipped",
     .input = "V\n0\nQ\n",
     .out = parcoursEndommage(1) + menu(true, false) + "0 - Un\n" + afficherQuestion +
            "\nnom du parcours Un\nnombre de trous 1\n" + ligneTrou(1, "90.00", 3, 5) +
            menu(true, false),
     .files = fichiers(parcoursNbTrou("Abime", -1) + un)},
    {.name = "name_without_its_end_is_skipped",
     .input = "Q\n",
     .out = parcoursEndommage(2) + parcoursEndommage(3) + menu(true, false),
     .files = fichiers(un + std::string(50, 'A') + parcoursNbTrou("", 1).substr(50) +
                       parcoursNbTrou("Trop", 2147483647))},
    // Each damaged record is named, and the sound ones around them all count
    // toward the 20 the table holds.
    {.name = "damaged_records_among_more_than_twenty",
     .input = "V\n19\nQ\n",
     .out = parcoursEndommage(1) + parcoursEndommage(12) +
            "Le fichier des parcours contient plus de 20 parcours : seuls les 20 premiers sont "
            "charges.\n" +
            menu(true, false) + listeNumerotee(20) + afficherQuestion +
            "\nnom du parcours P19\nnombre de trous 1\n" + ligneTrou(1, "50.00", 3, 4) +
            menu(true, false),
     .files = fichiers(parcoursNbTrou("X", 19) + parcoursNumerotes(10) +
                       parcoursNbTrou("Y", -5) + parcoursNumerotes(21).substr(10 * 344))},
    // A directory in place of the file is refused before anything is read.
    {.name = "directory_in_place_of_the_course_file",
     .input = "Q\n",
     .out = "Is a directory\n", .status = 21,
     .files = {{"parcoursGolf.bin/x", ""}, {"scores.bin", ""}}},
});

namespace {

// A save that fails leaves the course file as it was, cut back to its whole
// records, and no file beside it.
struct FailedSave {
  int nbCharges;
  long long limite;
  std::string message;
};

// Names the case in test listings, which would otherwise show its bytes,
// heap addresses included, and change from one build to the next.
void PrintTo(const FailedSave& cas, std::ostream* os) {
  *os << cas.nbCharges << " courses loaded, writes limited to " << cas.limite << " bytes";
}

class FailedCourseSave : public testing::TestWithParam<FailedSave> {};

TEST_P(FailedCourseSave, KeepsTheCoursesSavedBefore) {
  const FailedSave& cas = GetParam();
  const std::string avant = parcoursNumerotes(cas.nbCharges);
  transcript::Run run{"fairway-test"};
  run.files = fichiers(avant);
  run.input = "C\nNouveau\n0\nQ\n";
  run.fileSizeLimit = cas.limite;
  const transcript::Result r = transcript::run(run);
  EXPECT_EQ(r.out, menu(true, false) + creation + cas.message) << transcript::describe(r);
  EXPECT_EQ(r.status, 27) << transcript::describe(r);  // EFBIG
  // Nothing but the files and their locks, no new file beside them.
  transcript::Files attendus = fichiers(avant);
  attendus["parcoursGolf.bin.lock"] = "";
  attendus["scores.bin.lock"] = "";
  EXPECT_EQ(r.files, attendus);
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedCourseSave,
    testing::Values(
        // Part of the new record fits below the limit, and is cut away again.
        FailedSave{2, 700, " pb fermeture sauvegarde parcoursFile too large\n"},
        // A file already past the limit takes no byte more.
        FailedSave{12, 1000, " pb fermeture sauvegarde parcoursFile too large\n"}));

}  // namespace
