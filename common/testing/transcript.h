// Transcript tests: run a built program with arguments and standard input in a
// fresh temporary directory and look at what it printed, how it ended and the
// files it left.
//
// A table of cases gives every program two tests per row:
//   Transcript  - standard output byte for byte, exit status, expected files;
//   Robustness  - the same program on every prefix of the input cut at a line
//                 end, and on the input with its answers replaced by junk
//                 (letters for numbers, 300-byte words): each run must end by
//                 itself, not by a signal nor by a sanitizer report, with
//                 status 0 or the status the case expects.
//
//   TRANSCRIPT_TABLE(Leapyear, "leapyear", {
//       {"leap_2016", {}, "2016\n", "Entrer une année :L'annéé est bissextile.\n"},
//   });
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace transcript {

// Whether the tests (and so the programs) are built with the address
// sanitizer, which reserves terabytes of address space at start and handles
// faults (SIGSEGV, SIGBUS, SIGFPE) itself.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool underAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool underAddressSanitizer = true;
#else
inline constexpr bool underAddressSanitizer = false;
#endif
#else
inline constexpr bool underAddressSanitizer = false;
#endif

using Files = std::map<std::string, std::string>;  // relative path -> bytes

struct Case {
  std::string name = {};                // letters, digits and underscores
  std::vector<std::string> args = {};   // command-line arguments
  std::string input = {};               // standard input
  std::string out = {};                 // expected standard output, exact bytes
  int status = 0;                    // expected exit status
  Files files = {};                  // placed in the working directory first
  Files expectFiles = {};            // must exist afterwards with these bytes
  std::optional<std::string> err = {};  // expected standard error, when given
  std::map<std::string, std::string> env = {};  // extra environment variables
  int timeoutSeconds = 10;
  // Largest file the program may write (bytes): a write past it fails with
  // EFBIG, which lets tests make saves fail even when run as root.
  std::optional<long long> fileSizeLimit = {};
};

struct Result {
  std::string out;
  std::string err;
  int status = -1;        // exit status, or -1 when ended by a signal
  int signal = 0;         // the signal that ended it, 0 if none
  bool timedOut = false;  // killed at the time limit
  Files files;            // every regular file left in the working directory
};

struct Run {
  std::string program;  // name in the delivered or test-only bin directory, or a path
  std::vector<std::string> args = {};
  std::string input = {};
  Files files = {};
  std::map<std::string, std::string> env = {};
  std::chrono::milliseconds timeout = std::chrono::seconds(10);
  std::optional<long long> fileSizeLimit = {};  // see Case::fileSizeLimit
  // Largest address space of the program (bytes), to make memory run short.
  std::optional<long long> addressSpaceLimit = {};
  // Runs in this existing directory instead of a fresh one: the files are
  // placed there and the files left are read from there.
  std::optional<std::filesystem::path> directory = {};
  // Runs as this user and group, with the supplementary groups listed (none
  // by default; the test must be root): standard input is opened first, as
  // root, and a program named is run from its copy for every user
  // (programForEveryUser).
  struct User {
    unsigned uid;
    unsigned gid;
    std::vector<unsigned> groups = {};
  };
  std::optional<User> user = {};
  // The program's umask, where it matters (the tester's otherwise).
  std::optional<unsigned> umask = {};
  // Standard input, standard output, or both on a terminal: a pseudo-terminal
  // of the run's own, which neither echoes what is typed nor changes the line
  // ends written (Result::out holds the very bytes).  The input is typed into
  // it whole, then the end of input (Ctrl-D).
  bool inputOnATerminal = false;
  bool outputOnATerminal = false;
};

// Who must be able to reach a temporary directory: the tester alone, or
// every user too (for a run as another user), which the tester's TMPDIR may
// not let them (a directory in a home of mode 0700).
enum class Reach { tester, everyUser };

// A directory made fresh for a test (under TMPDIR, or /tmp), removed with
// everything in it when the object goes; of mode 0700, whatever its reach.
// Reach::everyUser makes it under TMPDIR only where every directory on the
// way lets others through, under /tmp otherwise.
class TempDir {
 public:
  explicit TempDir(const char* tag, Reach reach = Reach::tester);
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Every regular file under `dir`, hidden ones included, by relative path.
Files filesIn(const std::filesystem::path& dir);

// The bytes of a file (empty when it cannot be read).
std::string readFile(const std::string& path);

// The machine's fs.protected_symlinks, fs.protected_fifos and
// fs.protected_regular set for the life of the object (the test must be root
// to set them), and put back as they were afterwards.  They are machine-wide:
// every test that changes them holds one lock of the machine's meanwhile,
// waiting for another test's to end, so that no two tests set them and put
// them back crosswise.  set() tells whether the system took every value.
class Protections {
 public:
  struct Values {
    const char* symlinks = nullptr;  // each: the value, or null to leave it
    const char* fifos = nullptr;
    const char* regular = nullptr;
  };
  explicit Protections(const Values& values);
  ~Protections();
  Protections(const Protections&) = delete;
  Protections& operator=(const Protections&) = delete;
  bool set() const { return set_; }

 private:
  int lock_ = -1;
  std::vector<std::pair<std::string, std::string>> saved_;  // setting, value before
  bool set_ = true;
};

// fs.protected_symlinks on for the life of the object, put back afterwards
// (see Protections).  on() tells whether it is on.
class ProtectedSymlinks {
 public:
  ProtectedSymlinks() : protections_({.symlinks = "1"}) {}
  bool on() const { return protections_.set(); }

 private:
  Protections protections_;
};

// Full path of a program built by the workspace.
std::string programPath(const std::string& program);

// For a run as another user: the path of a copy of a program built by the
// workspace that every user may run, since the build tree may lie where
// only its owner can reach it (a clone in a home of mode 0700).  The copies
// lie in one directory of mode 0755 (Reach::everyUser), made at the first
// call and removed when the test program ends; each program is copied once.
// A program given as a path is the caller's to place, and stays as given.
std::string programForEveryUser(const std::string& program);

Result run(const Run& what);

// A description of how a run ended, for assertion messages.
std::string describe(const Result& result);

// Junk versions of an input, one answer-for-answer replacement per version.
std::vector<std::string> junkInputs(const std::string& input);
// The input cut after each of its line ends, and the empty input.
std::vector<std::string> prefixInputs(const std::string& input);

// One row of a table: a program and one of its cases (of this harness's
// Case or of another table's kind that has a name).
template <typename CaseKind>
struct RowOf {
  std::string program;
  CaseKind c;
};
using Row = RowOf<Case>;

// Names a row in test listings (instead of a dump of its bytes).
template <typename CaseKind>
void PrintTo(const RowOf<CaseKind>& row, std::ostream* os) {
  *os << row.program << ' ' << row.c.name;
}

template <typename CaseKind>
std::vector<RowOf<CaseKind>> withProgram(const std::string& program,
                                         const std::vector<CaseKind>& cases) {
  std::vector<RowOf<CaseKind>> rows;
  for (const auto& c : cases) rows.push_back({program, c});
  return rows;
}

template <typename CaseKind>
std::string rowName(const testing::TestParamInfo<RowOf<CaseKind>>& info) {
  return info.param.c.name;
}

// Checks how a run ended: standard output, status, no signal nor sanitizer
// report, and standard error when one is expected.
void expectEnding(const std::string& program, const Result& r, const std::string& out,
                  int status, const std::optional<std::string>& err);
// Runs one case and checks output, status, standard error and files.
void expectCase(const std::string& program, const Case& c);
// Runs the robustness variants of one case.
void expectRobust(const std::string& program, const Case& c);

}  // namespace transcript

// The two parameterised tests every table instantiates (defined once, in the
// harness).
class TranscriptTest : public testing::TestWithParam<transcript::Row> {};
class RobustnessTest : public testing::TestWithParam<transcript::Row> {};

#define TRANSCRIPT_TABLE(Suite, Program, ...)                                              \
  static std::vector<::transcript::Row> Suite##Rows() {                                   \
    return ::transcript::withProgram(Program, std::vector<::transcript::Case> __VA_ARGS__); \
  }                                                                                        \
  INSTANTIATE_TEST_SUITE_P(Suite, TranscriptTest, testing::ValuesIn(Suite##Rows()),        \
                           ::transcript::rowName<::transcript::Case>);                     \
  INSTANTIATE_TEST_SUITE_P(Suite, RobustnessTest, testing::ValuesIn(Suite##Rows()),        \
                           ::transcript::rowName<::transcript::Case>)
