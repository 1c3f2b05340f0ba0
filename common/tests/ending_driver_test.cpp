// The end of a run through the start-up every program has, on a program
// made for it (ending_driver): the new file of a replacement under way
// removed at every end, a standard output or error lost turned into a
// failure, and memory that runs out during a replacement told in French with
// status 1, never an abort.  The same endings in the workspace's programs
// are in the top-level tests/ending_test.cpp.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "scene.h"
#include "terminal.h"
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

// A signal that ends the program ends it as that signal would, the new file
// removed, also as the first process of a PID namespace (a container started
// without an init), where the kernel drops the signal that a process sends
// itself: the status the shell sees is 128 and the signal's number.  The
// signal comes while the program waits for its input, once it is caught
// (the new file has a name, which the signal's handler removes).
struct Signalled {
  int signal;
  int status;
};
void PrintTo(const Signalled& s, std::ostream* os) { *os << "signal " << s.signal; }

class FirstProcessOfAPidNamespace : public testing::TestWithParam<Signalled> {};

TEST_P(FirstProcessOfAPidNamespace, EndsAsTheSignalWould) {
  if (std::system("unshare --pid --fork true >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "unshare --pid is refused here";
  // Within the namespace the driver is process 1; the kill waits until it
  // catches the signal.  Its input never ends: a pipe whose writer sleeps.
  const std::string inTheNamespace =
      "(until [ \"$(cat /proc/1/comm)\" = ending_driver ] && "
      "[ $(( 0x$(sed -n 's/^SigCgt:[[:space:]]*//p' /proc/1/status) >> ($1 - 1) & 1 )) = 1 ]; "
      "do sleep 0.01; done; kill -$1 1) & "
      "sleep 60 >input & exec \"$0\" quit named <input";
  const std::string script = "mkfifo input; unshare --pid --fork --mount-proc sh -c " +
                             transcript::shellQuoted(inTheNamespace) +
                             " \"$0\" \"$1\"; status=$?; rm input; exit $status";
  const Signalled& s = GetParam();
  const transcript::Result r =
      transcript::run({.program = "/bin/sh",
                       .args = {"-c", script, transcript::programPath("ending_driver"),
                                std::to_string(s.signal)},
                       .files = oldFileOnly});
  EXPECT_EQ(r.signal, 0) << transcript::describe(r);
  EXPECT_EQ(r.status, s.status) << transcript::describe(r);
  // Ended as by the signal: what was still buffered (the prompt, into a
  // pipe) is never written.
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.files, oldFileOnly);
}

INSTANTIATE_TEST_SUITE_P(Signals, FirstProcessOfAPidNamespace,
                         testing::Values(Signalled{SIGTERM, 143}, Signalled{SIGINT, 130},
                                         Signalled{SIGHUP, 129}, Signalled{SIGUSR1, 138}));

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
