// The terminal after the golf game: its score cards print in bold colours
// and end in bold white, which used to stay on for whatever the shell printed
// next.  Run in a tmux pane, the game ends with the terminal's normal text
// back; through a pipe it prints exactly what it did before.

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "golf_files.h"
#include "terminal.h"
#include "transcript.h"

namespace {

namespace fs = std::filesystem;

// The text attributes in force where `text` first stands on a captured
// screen, as the select-graphic-rendition sequences before it left them:
// only boldness and the foreground colour, which the game sets.
struct Attributes {
  bool bold = false;
  int foreground = 39;  // the terminal's own colour
  bool seen = false;    // some attribute was set before `text`
};

Attributes attributesAt(const std::string& screen, const std::string& text) {
  Attributes a;
  const std::size_t end = screen.find(text);
  for (std::size_t i = 0; i < end && i < screen.size(); ++i) {
    if (screen[i] != '\033' || i + 1 >= end || screen[i + 1] != '[') continue;
    const std::size_t m = screen.find('m', i);
    if (m == std::string::npos || m > end) break;
    std::string parameters = screen.substr(i + 2, m - i - 2);
    if (parameters.empty()) parameters = "0";
    std::size_t at = 0;
    while (at <= parameters.size()) {
      std::size_t next = parameters.find(';', at);
      if (next == std::string::npos) next = parameters.size();
      const int n = std::atoi(parameters.substr(at, next - at).c_str());
      if (n == 0) {
        a.bold = false;
        a.foreground = 39;
      } else if (n == 1 || n == 22) {
        a.bold = n == 1;
      } else if ((n >= 30 && n <= 37) || n == 39) {
        a.foreground = n;
      }
      a.seen = a.seen || a.bold || a.foreground != 39;
      at = next + 1;
    }
    i = m;
  }
  return a;
}

// The course Duo and one score on it: the ranking prints its card in colour.
transcript::Files golfFiles() {
  return {{"parcoursGolf.bin", golf::duo}, {"scores.bin", golf::scoreDuo("Anne", 0)}};
}
const std::string rankingThenQuit = "Z\nG\nQ\n";

}  // namespace

TEST(TerminalReset, GolfGameLeavesNormalTextOnATerminal) {
  if (!transcript::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const transcript::TempDir scratch("terminal-reset");
  const fs::path& dir = scratch.path();
  for (const auto& [name, bytes] : golfFiles()) std::ofstream(dir / name, std::ios::binary) << bytes;
  std::ofstream(dir / "entree") << rankingThenQuit;
  // Standard output only is the terminal; what the shell prints after the
  // game shows the attributes the game left.  The pane outlives the game, so
  // that its last screen can be read.
  std::ofstream(dir / "jouer.sh") << "'" << transcript::programPath("fairway-test")
                                  << "' <entree\nprintf '\\napres le jeu\\n'\nexec sleep 60\n";

  transcript::Terminal terminal("sh jouer.sh", dir, 80, 40);
  ASSERT_TRUE(terminal.started());
  const std::string screen = terminal.waitFor("apres le jeu", true);
  ASSERT_NE(screen.find("apres le jeu"), std::string::npos) << screen;
  const Attributes after = attributesAt(screen, "apres le jeu");
  EXPECT_TRUE(after.seen) << "no colour was set before the end:\n" << screen;
  EXPECT_FALSE(after.bold) << screen;
  EXPECT_EQ(after.foreground, 39) << screen;
}

// Through a pipe the run ends on the bold white of the last line, as always:
// no reset is added.
TEST(TerminalReset, NoResetThroughAPipe) {
  const transcript::Result r = transcript::run(
      {.program = "fairway-test", .input = rankingThenQuit, .files = golfFiles()});
  ASSERT_EQ(r.status, 0) << transcript::describe(r);
  EXPECT_NE(r.out.find(golf::blanc), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("\033[0m"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.substr(r.out.size() - golf::menu(true, true).size()), golf::menu(true, true));
}
