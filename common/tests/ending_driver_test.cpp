// The end of a run through the start-up every program has, on a program
// made for it (ending_driver): the new file of a replacement under way
// removed at every end, a standard output or error lost turned into a
// failure, and memory that runs out during a replacement told in French with
// status 1, never an abort.  The same endings in the workspace's programs
// are in the top-level tests/ending_test.cpp.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene.h"
#include "transcript.h"

namespace {

using transcript::underAddressSanitizer;

// A write that failed earlier in the run took its reason with it.
const std::string lostEarlier =
    "ending_driver : écriture sur la sortie standard impossible : une écriture a échoué\n";
const std::string outOfMemory = " : mémoire insuffisante, le programme s'arrête\n";

// The old file, and nothing beside it.
const transcript::Files oldFileOnly = {{"data", "old"}};

const std::string stderrClosed = "exec 2>&-; exec \"$0\" \"$@\"";
const std::string toAFullDisk = "exec \"$0\" \"$@\" >/dev/full";

}  // namespace

SCENE_TABLE(EndingWays, "ending_driver", {
    // The end of input ends the run from inside the console's reader.
    {.name = "quit_during_a_replacement",
     .args = {"quit"},
     .out = "Nombre : ",
     .files = oldFileOnly,
     .left = oldFileOnly,
     .err = ""},
    {.name = "end_during_a_replacement",
     .args = {"end"},
     .status = 1,
     .files = oldFileOnly,
     .left = oldFileOnly,
     .err = ""},
    // A normal return with the replacement dropped: its destructor removes it.
    {.name = "return_during_a_replacement",
     .args = {"none"},
     .files = oldFileOnly,
     .left = oldFileOnly,
     .err = ""},
    // The line was lost when it was flushed; at the end nothing is left to
    // write, and the run still fails, with the message.
    {.name = "output_lost_earlier_in_the_run",
     .script = toAFullDisk,
     .args = {"lost"},
     .status = 1,
     .err = lostEarlier},
    // A message that standard error could not carry: nothing can say so,
    // the status does.
    {.name = "message_lost_on_a_closed_standard_error",
     .script = stderrClosed,
     .args = {"message"},
     .status = 1},
    {.name = "message_given_on_standard_error",
     .args = {"message"},
     .err = "un message\n"},
});

// Memory taken until none is left, with nothing to catch the failure and a
// replacement under way: the French message, status 1, the old file whole
// and nothing beside it, whether the new file had no name yet or, as on a
// file system that cannot make an unnamed one, a hidden one.
TEST(MemoryRunsOut, DuringAReplacementTheNewFileGoes) {
  if (underAddressSanitizer) GTEST_SKIP() << "the address sanitizer reports the exhaustion itself";
  for (const bool named : {false, true}) {
    std::vector<std::string> args = {"memory"};
    if (named) args.emplace_back("named");
    const transcript::Result r = transcript::run({.program = "ending_driver",
                                                  .args = args,
                                                  .files = oldFileOnly,
                                                  .addressSpaceLimit = 64LL * 1024 * 1024});
    EXPECT_EQ(r.signal, 0) << named << ": " << transcript::describe(r);
    EXPECT_EQ(r.status, 1) << named << ": " << transcript::describe(r);
    EXPECT_EQ(r.err, "ending_driver" + outOfMemory) << named;
    EXPECT_EQ(r.files, oldFileOnly) << named;
  }
}
