// The bash completion of atelier in a bash that has none of the
// bash-completion package's functions: an interactive bash started without
// any start-up file, in a tmux pane, where the completion file is sourced
// as the README's step does from ~/.bashrc.  A program's name and the
// options complete after atelier, and file names after a program.
#include "terminal.h"
#include "transcript.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The words the completion offers after atelier: the programs this build
// declares, in the table's order, then the options.
std::vector<std::string> words() {
  std::vector<std::string> found;
  std::istringstream list(COMPLETION_WORDS);
  for (std::string word; list >> word;) found.push_back(word);
  return found;
}

// A program and the shortest start of its name that no other word shares.
struct Start {
  std::string name;
  std::string start;
};

std::optional<Start> uniqueStart(const std::vector<std::string>& all) {
  for (const std::string& name : all) {
    if (name.starts_with('-')) continue;
    for (std::size_t length = 1; length < name.size(); ++length) {
      const std::string start = name.substr(0, length);
      std::size_t sharing = 0;
      for (const std::string& other : all) sharing += other.starts_with(start) ? 1 : 0;
      if (sharing == 1) return Start{name, start};
    }
  }
  return std::nullopt;
}

TEST(Completion, CompletesInABashWithoutTheCompletionPackage) {
  if (!transcript::tmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  const auto program = uniqueStart(words());
  ASSERT_TRUE(program) << "no program of this build has a start of its own";
  const transcript::TempDir scratch("completion");
  std::ofstream(scratch.path() / "fichier-essai.bmp") << "BM";

  transcript::Terminal bash("env INPUTRC=/dev/null PS1='$ ' bash --norc --noprofile -i",
                            scratch.path(), 120, 30);
  ASSERT_TRUE(bash.started());
  // Sourced, then a word that only the echo shows, whole: the lines typed
  // after it go to bash's own line editor.
  bash.type("source " + transcript::shellQuoted(COMPLETION_FILE) + " && echo pr\"\"et");
  ASSERT_NE(bash.waitFor("\npret").find("\npret"), std::string::npos);

  // Each line is typed up to a Tab, read back completed, then wiped (Ctrl-U);
  // the pane shows no blank at the end of a line.
  struct Cas {
    std::string typed;
    std::string shown;
  };
  for (const Cas& cas : {
           Cas{"atelier " + program->start + "\t", "$ atelier " + program->name},
           Cas{"atelier --vers\t", "$ atelier --version"},
           Cas{"atelier " + program->name + " fichier-e\t",
               "$ atelier " + program->name + " fichier-essai.bmp"},
       }) {
    bash.press(cas.typed);
    const std::string screen = bash.waitFor(cas.shown);
    EXPECT_NE(screen.find(cas.shown), std::string::npos) << cas.typed << "\n" << screen;
    bash.press("\x15");
  }
}

}  // namespace
