// Ctrl-C and Ctrl-D at a prompt, typed on a terminal of the test's own (a
// pseudo-terminal, so that each prompt is shown before its read).  Ctrl-C
// in the person dialogue: the program ends by the signal, leaves no new file
// beside the old one and the old file exactly as it was.  Ctrl-D, the end of
// input: the program ends with status 0 after one line end, so that the
// shell's prompt starts a line of its own, and leaves the files as they were.
#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <thread>

#include "transcript.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Interruption {
  std::string name;
  std::string typed;   // the answers given before Ctrl-C
  std::string prompt;  // the prompt Ctrl-C is typed at
  std::string file;    // the person file of the exercise
  std::optional<std::string> old = {};  // its content before the run, if any
};

void PrintTo(const Interruption& i, std::ostream* os) { *os << i.name; }

// filework in `dir`, its three standard descriptors on a new terminal whose
// master side the test holds.
class TerminalRun {
 public:
  explicit TerminalRun(const fs::path& dir) {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) return;
    const std::string slave = ptsname(master_);
    const std::string program = transcript::programPath("filework_here");
    pid_ = fork();
    if (pid_ != 0) return;
    // A session of its own, whose controlling terminal is the new one: the
    // terminal's Ctrl-C goes to this program alone.
    setsid();
    const int fd = open(slave.c_str(), O_RDWR);
    if (fd < 0 || ioctl(fd, TIOCSCTTY, 0) != 0 || chdir(dir.c_str()) != 0) _exit(126);
    for (int std = 0; std <= 2; ++std) dup2(fd, std);
    close(fd);
    close(master_);
    setenv("LANG", "C.UTF-8", 1);
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ~TerminalRun() {
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (master_ >= 0) close(master_);
  }
  TerminalRun(const TerminalRun&) = delete;
  TerminalRun& operator=(const TerminalRun&) = delete;

  bool started() const { return master_ >= 0 && pid_ > 0; }
  const std::string& shown() const { return shown_; }

  void type(const std::string& keys) {
    if (write(master_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
      ADD_FAILURE() << "could not type on the terminal";
  }

  // Reads the screen until `text` is on it; false if it is not within the
  // time limit or the program has ended.
  bool waitFor(const std::string& text) {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (shown_.find(text) == std::string::npos) {
      if (Clock::now() >= deadline || !readSome()) return false;
    }
    return true;
  }

  // The wait status once the program has ended, nullopt at the time limit;
  // what it wrote last is read first, up to the terminal's closing.
  std::optional<int> end() {
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < deadline) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        while (Clock::now() < deadline && readSome()) {
        }
        return status;
      }
      if (!readSome()) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return std::nullopt;
  }

 private:
  // What the terminal shows next, within a tenth of a second; false once the
  // program's side is closed.
  bool readSome() {
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, 100) <= 0) return true;
    char buffer[4096];
    const ssize_t n = read(master_, buffer, sizeof buffer);
    if (n <= 0) return false;
    shown_.append(buffer, static_cast<std::size_t>(n));
    return true;
  }

  int master_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  std::string shown_;
};

// filework on its terminal in a scratch directory holding the old person
// file, if any, the answers typed and the prompt shown.
class AtAPrompt : public testing::TestWithParam<Interruption> {
 protected:
  void SetUp() override {
    const Interruption& c = GetParam();
    if (c.old) before_[c.file] = *c.old;
    for (const auto& [name, bytes] : before_) std::ofstream(dir() / name, std::ios::binary) << bytes;
    run_ = std::make_unique<TerminalRun>(dir());
    ASSERT_TRUE(run_->started());
    run_->type(c.typed);
    ASSERT_TRUE(run_->waitFor(c.prompt)) << run_->shown();
  }
  const fs::path& dir() const { return scratch_.path(); }

  transcript::TempDir scratch_{"filework-terminal"};
  transcript::Files before_;
  std::unique_ptr<TerminalRun> run_;
};
using Interrupt = AtAPrompt;
using EndOfInput = AtAPrompt;

}  // namespace

TEST_P(Interrupt, AtAPromptLeavesTheOldFile) {
  TerminalRun& run = *run_;
  run.type("\x03");  // Ctrl-C
  const std::optional<int> status = run.end();
  ASSERT_TRUE(status.has_value()) << "still running after Ctrl-C:\n" << run.shown();
  EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == SIGINT)
      << "wait status " << *status << "\n" << run.shown();
  EXPECT_EQ(transcript::filesIn(dir()), before_);
}

INSTANTIATE_TEST_SUITE_P(
    Filework, Interrupt,
    testing::Values(
        Interruption{"text_at_first_name", "2\nDupont\n", "\tPrenom :", "personnes.txt",
                     "Ancien\nContenu\n99\n99.000000\nm\n"},
        // The last prompt: every other answer is in, the file is still not made.
        Interruption{"text_at_sex", "2\nDupont\nJean\n42\n72.5\n", "\tSexe (m ou f) :",
                     "personnes.txt", "Ancien\nContenu\n99\n99.000000\nm\n"},
        Interruption{"text_without_old_file", "2\n", "\tNom :", "personnes.txt"},
        Interruption{"binary_at_weight", "3\nDupont\nJean\n42\n", "\tPoids :", "personnes.b",
                     std::string(300, 'z')},
        Interruption{"binary_at_sex", "3\nDupont\nJean\n42\n72.5\n", "\tSexe (m ou f) :",
                     "personnes.b"}),
    [](const testing::TestParamInfo<Interruption>& row) { return row.param.name; });

TEST_P(EndOfInput, AtAPromptEndsAfterOneLineEnd) {
  TerminalRun& run = *run_;
  run.type("\x04");  // Ctrl-D at the start of a line: the end of input
  const std::optional<int> status = run.end();
  ASSERT_TRUE(status.has_value()) << "still running after Ctrl-D:\n" << run.shown();
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0)
      << "wait status " << *status << "\n" << run.shown();
  // The terminal turns the program's line end into a carriage return and a
  // line feed; nothing else follows the prompt.
  EXPECT_TRUE(run.shown().ends_with(GetParam().prompt + "\r\n")) << run.shown();
  EXPECT_EQ(transcript::filesIn(dir()), before_);
}

INSTANTIATE_TEST_SUITE_P(
    Filework, EndOfInput,
    testing::Values(
        Interruption{"at_the_menu", "", "Votre choix : ", "personnes.txt"},
        Interruption{"at_a_name", "2\n", "\tNom :", "personnes.txt",
                     "Ancien\nContenu\n99\n99.000000\nm\n"},
        Interruption{"at_a_number", "3\nDupont\nJean\n", "\tAge :", "personnes.b"},
        Interruption{"at_the_last_prompt", "2\nDupont\nJean\n42\n72.5\n", "\tSexe (m ou f) :",
                     "personnes.txt", "Ancien\nContenu\n99\n99.000000\nm\n"}),
    [](const testing::TestParamInfo<Interruption>& row) { return row.param.name; });
