// Standard output at the end of a run, for a program of each kind: one that
// takes its arguments, one that reads a fixed file, a dialogue, a menu with a
// table, the golf game.  An output that could not be written is a failure
// (status 1, or the program's own failure status, and a line on standard
// error); a closed one is reopened on /dev/null for reading only before main,
// so that nothing meant for the terminal lands in a file the program opens,
// and what is written to it is lost, and told.
#include <string>

#include "scene.h"
#include "transcript.h"

namespace {

const std::string pleine = "exec \"$0\" \"$@\" >/dev/full";
// The end of the run's line for an output into a full disk, with the
// program's name as it was started.
std::string perdue(const std::string& programme) {
  return programme + " : écriture sur la sortie standard impossible : No space left on device\n";
}

const std::string membre = "a\nDupont\nJean\n1\n1\n1991\n13\n2\n5\n2\n";

// A course record (344 bytes) whose name never ends: damaged, named at load
// time, kept as it is.  A hundred of them make more than 11 kB of messages,
// printed while the course file is open.
const std::string parcoursEndommages(344 * 100, 'x');

}  // namespace

SCENE_TABLE(ArgcalcOutput, "argcalc", {
    {.name = "full_disk",
     .script = pleine,
     .args = {"+", "1", "2"},
     .status = 1,
     .err = perdue("argcalc")},
});

SCENE_TABLE(SeekOutput, "bitmapseek-here", {
    {.name = "full_disk",
     .script = pleine,
     .status = 1,
     .files = {{"imgBMP/image256Couleurs.bmp", std::string(60, '\0')}},
     .left = {{"imgBMP/image256Couleurs.bmp", std::string(60, '\0')}},
     .err = perdue("bitmapseek")},
});

SCENE_TABLE(LeapyearOutput, "leapyear", {
    {.name = "full_disk",
     .script = pleine,
     .input = "2016\n",
     .status = 1,
     .err = perdue("leapyear")},
    // The end of input ends the program from inside the reader: checked too.
    {.name = "full_disk_at_end_of_input",
     .script = pleine,
     .status = 1,
     .err = perdue("leapyear")},
});

SCENE_TABLE(MemberdeskOutput, "memberdesk", {
    {.name = "table_to_a_full_disk", .script = pleine, .input = membre + "l\nq\n", .status = 1,
     .err = perdue("memberdesk")},
    {.name = "table_then_end_of_input", .script = pleine, .input = membre + "l\n", .status = 1,
     .err = perdue("memberdesk")},
});

SCENE_TABLE(FairwayOutput, "fairway-test", {
    {.name = "menu_to_a_full_disk",
     .script = pleine,
     .input = "Q\n",
     .status = 1,
     .files = {{"parcoursGolf.bin", ""}, {"scores.bin", ""}},
     .left = {{"parcoursGolf.bin", ""}, {"parcoursGolf.bin.lock", ""}, {"scores.bin", ""},
              {"scores.bin.lock", ""}},
     .err = perdue("fairway")},
    // A file error ends the game with its error number (ENOENT): a lost
    // output too does not turn that into another status.
    {.name = "file_error_keeps_its_status",
     .script = pleine,
     .input = "Q\n",
     .status = 2,
     .err = perdue("fairway")},
    // The course file is the first file the game opens: were descriptor 1
    // left closed, it would take that number, and the messages printed while
    // it is read would be aimed at it.
    {.name = "stdout_closed_while_the_course_file_is_read",
     .script = scene::stdoutClosed,
     .input = "Q\n",
     .status = 1,
     .files = {{"parcoursGolf.bin", parcoursEndommages}, {"scores.bin", ""}},
     .left = {{"parcoursGolf.bin", parcoursEndommages}, {"parcoursGolf.bin.lock", ""},
              {"scores.bin", ""}, {"scores.bin.lock", ""}},
     .err = "fairway : écriture sur la sortie standard impossible : Bad file "
            "descriptor\n"},
});
