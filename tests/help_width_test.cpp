// The help of every program that has one (--help) fits a terminal of 80
// columns: no line wraps in the middle of a word.  The programs are those
// whose main.cpp takes "--help", so that a new one is checked too; each is
// run as the build has it, the golf tool over the working directory (a
// path of the build tree's own could be of any length).
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "text.h"
#include "transcript.h"

namespace {

namespace fs = std::filesystem;

// The build of each program that is run for its help.
const std::map<std::string, std::string> executables = {
    {"atelier", "atelier"},
    {"fairway-admin", "fairway-admin-test"},
};

std::vector<std::string> programsWithHelp() {
  std::vector<std::string> names;
  for (auto it = fs::recursive_directory_iterator(SOURCE_DIR); it != fs::recursive_directory_iterator();
       ++it) {
    const std::string name = it->path().filename().string();
    if (it->is_directory() && (name == "build" || name == "tests" || name.starts_with("."))) {
      it.disable_recursion_pending();
      continue;
    }
    if (name != "main.cpp") continue;
    std::ifstream source(it->path());
    std::stringstream text;
    text << source.rdbuf();
    if (text.str().find("\"--help\"") != std::string::npos)
      names.push_back(it->path().parent_path().filename().string());
  }
  return names;
}

TEST(HelpWidth, EveryLineWithinEightyColumns) {
  const std::vector<std::string> programs = programsWithHelp();
  EXPECT_GE(programs.size(), 2u);
  for (const std::string& program : programs) {
    const auto found = executables.find(program);
    if (found == executables.end()) {
      ADD_FAILURE() << program << " takes --help: name the build to run in `executables`";
      continue;
    }
    const transcript::Result r = transcript::run({.program = found->second, .args = {"--help"}});
    EXPECT_EQ(r.status, 0) << program << transcript::describe(r);
    EXPECT_FALSE(r.out.empty()) << program;
    std::istringstream lines(r.out);
    for (std::string line; std::getline(lines, line);)
      EXPECT_LE(text::characters(line).size(), 80u) << program << ": " << line;
  }
}

}  // namespace
