// The end of a run in the workspace's programs, whichever way it comes: a
// standard output or error closed at the start turned into a failure, and
// memory that runs out at any moment, from the first instruction on, told in
// French with status 1 — never an abort — with the new file of a save under
// way removed.  The start-up's own endings, on a program made for them, are
// in common/tests/ending_driver_test.cpp.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "scene.h"
#include "transcript.h"

namespace {

using transcript::underAddressSanitizer;

// The end of the run's line for an output that could not be written, with
// the program's name as it was started.
std::string lostOutput(const std::string& program, int error) {
  return program + " : écriture sur la sortie standard impossible : " +
         std::string(std::strerror(error)) + "\n";
}
const std::string outOfMemory = " : mémoire insuffisante, le programme s'arrête\n";

const std::string stderrClosed = "exec 2>&-; exec \"$0\" \"$@\"";
const std::string stdinClosed = "exec <&-; exec \"$0\" \"$@\"";

// Long enough for bitmaptint's headers and palette: zeros print as zeros.
const std::string blankPicture(1078, '\0');
const std::string leapyearPrompt = "Entrer une année :";

}  // namespace

// Programs started with a descriptor closed: the one put in its place fails
// as the closed one would.
SCENE_TABLE(ClosedArgcalc, "argcalc", {
    {.name = "stdout_closed",
     .script = scene::stdoutClosed,
     .args = {"+", "2", "3"},
     .status = 1,
     .err = lostOutput("argcalc", EBADF)},
    // Nothing to write on standard error: nothing lost.
    {.name = "stderr_closed", .script = stderrClosed, .args = {"+", "2", "3"}, .out = "5.000000\n"},
    // The usage that could not be told: the command line's status all the same.
    {.name = "stderr_closed_and_usage", .script = stderrClosed, .args = {"+"}, .status = 2},
});

SCENE_TABLE(ClosedLeapyear, "leapyear", {
    {.name = "stdout_closed",
     .script = scene::stdoutClosed,
     .input = "2016\n",
     .status = 1,
     .err = lostOutput("leapyear", EBADF)},
    {.name = "stderr_closed",
     .script = stderrClosed,
     .input = "1900\n",
     .out = leapyearPrompt + "L'année n'est pas bissextile.\n"},
    // Standard input closed: its first read fails, which is the end of input.
    {.name = "stdin_closed", .script = stdinClosed, .out = leapyearPrompt},
});

SCENE_TABLE(ClosedBitmaptint, "bitmaptint", {
    // The copy named after standard output is standard output, which cannot
    // be written: the copy is refused, nothing lands in /dev/null, and the
    // printout and the line of the second file are lost too.
    {.name = "copy_to_stdout_closed",
     .script = scene::stdoutClosed,
     .args = {"image.bmp", "/dev/stdout"},
     .status = 1,
     .files = {{"image.bmp", blankPicture}},
     .left = {{"image.bmp", blankPicture}},
     .err = "bitmaptint : écriture de /dev/stdout impossible : " +
            std::string(std::strerror(EBADF)) + "\n" + lostOutput("bitmaptint", EBADF)},
    {.name = "stderr_closed_and_source_missing",
     .script = stderrClosed,
     .args = {"absente.bmp", "rouge.bmp"},
     .out = "Impossible car le premier fichier est invalide.\n",
     .status = 1},
});

SCENE_TABLE(ClosedFilework, "filework_here", {
    {.name = "stdout_closed_in_the_menu",
     .script = scene::stdoutClosed,
     .input = "0\n",
     .status = 1,
     .err = lostOutput("filework", EBADF)},
    {.name = "stdin_closed",
     .script = stdinClosed,
     .out = "Quel exercice voulez-vous essayer ?\n"
            "1 - Print fichierTexte.txt et contage caracteres\n"
            "2 - Création d'adherents bas niveau\n"
            "3 - Création d'adherents haut niveau\n"
            "4 - Lecture txt voisin\n"
            "Votre choix : "},
    // The person is saved; no message was due on standard error.
    {.name = "stderr_closed_person_saved",
     .script = stderrClosed,
     .input = "2\nDupont\nJean\n42\n72.5\nm\n",
     .out = "Quel exercice voulez-vous essayer ?\n"
            "1 - Print fichierTexte.txt et contage caracteres\n"
            "2 - Création d'adherents bas niveau\n"
            "3 - Création d'adherents haut niveau\n"
            "4 - Lecture txt voisin\n"
            "Votre choix : Nouvelle personne :\n\tNom :\tPrenom :\tAge :\tPoids :\tSexe (m ou f) :",
     .left = {{"personnes.txt", "Dupont\nJean\n42\n72.500000\nm\n"}}},
});

namespace {

struct Scarce {
  std::string name;
  std::string program;
  std::string input;
  transcript::Files files = {};
  // A line the program gives on standard output when it catches a failed
  // allocation itself and goes on.
  std::string ownLine = {};
};
void PrintTo(const Scarce& s, std::ostream* os) { *os << s.name; }

class AddressSpace : public testing::TestWithParam<Scarce> {};

bool neverStarted(const transcript::Result& r) {
  // The dynamic loader or exec itself ran short: none of the program's code ran.
  return r.status == 127 &&
         (r.err.empty() || r.err.find("error while loading shared libraries") != std::string::npos ||
          r.err.find("cannot allocate TLS data structures") != std::string::npos);
}

}  // namespace

// From a limit too small for the program to start up to one at which it runs
// through, step by step: memory may run out at any instruction, the start-up
// included.
TEST_P(AddressSpace, EveryStepEndsWithZeroOrTheFrenchMessage) {
  if (underAddressSanitizer) GTEST_SKIP() << "the address sanitizer reserves more than the limits";
  const Scarce& c = GetParam();
  constexpr long long step = 32 * 1024;
  int throughRuns = 0;
  for (long long limit = 1024 * 1024; limit <= 256LL * 1024 * 1024 && throughRuns < 16;
       limit += step) {
    const transcript::Result r = transcript::run(
        {.program = c.program, .input = c.input, .files = c.files, .addressSpaceLimit = limit});
    SCOPED_TRACE("address space of " + std::to_string(limit) + " bytes");
    if (neverStarted(r)) continue;
    ASSERT_EQ(r.signal, 0) << transcript::describe(r);
    ASSERT_FALSE(r.timedOut);
    if (r.status == 0) {
      ++throughRuns;
      continue;
    }
    ASSERT_EQ(r.status, 1) << transcript::describe(r);
    const bool toldOwn = !c.ownLine.empty() && r.out.find(c.ownLine) != std::string::npos;
    if (!toldOwn) {
      EXPECT_EQ(r.err, c.name + outOfMemory) << transcript::describe(r);
    }
    // The new file of a save under way is removed: no hidden file is left.
    for (const auto& [name, bytes] : r.files)
      EXPECT_TRUE(c.files.count(name) == 1 || name.find('.') != 0) << name;
  }
  EXPECT_GT(throughRuns, 0) << "no limit let the program run through";
}

INSTANTIATE_TEST_SUITE_P(
    Programs, AddressSpace,
    testing::Values(Scarce{"fairway", "fairway-test", "Q\n",
                           {{"parcoursGolf.bin", ""}, {"scores.bin", ""}}},
                    Scarce{"memberdesk", "memberdesk",
                           "a\nDupont\nJean\n1\n1\n1991\n13\n2\n5\n2\nl\nq\n", {},
                           "Mémoire insuffisante."},
                    Scarce{"filework", "filework_here", "2\nDupont\nJean\n42\n72.5\nm\n",
                           {{"personnes.txt", "Ancien\n"}}}),
    [](const testing::TestParamInfo<Scarce>& row) { return row.param.name; });
