// ./run, the source tree's front door: its usage and refusals in the
// workspace's French, and a build whose progress shows only when there is
// something to build or the build fails.
//
// The script runs in a workspace of its own, made fresh for each test: a
// copy of ./run and of the table's reader (cmake/ProgramTable.cmake) beside
// a table, presets and a project of three programs that are shell scripts
// (echo, built by copying it, beside a data directory prepared at every
// build as the workspace's are; casse, whose build fails; absent, listed but
// built by nothing).  Each copy of echo prints its arguments and ends with
// the status its first argument gives.
#include "transcript.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string usage =
    "Usage : ./run <programme> [arguments...]\n"
    "        ./run --help\n"
    "\n"
    "Programmes :\n"
    "  echo    montre ses arguments\n"
    "  casse   sa construction échoue\n"
    "  absent  aucune cible ne le construit\n";

void write(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

void makeWorkspace(const fs::path& root) {
  fs::create_directories(root / "cmake");
  fs::copy_file(RUN_SCRIPT, root / "run");
  fs::copy_file(PROGRAM_TABLE_READER, root / "cmake/ProgramTable.cmake");
  write(root / "atelier/programs.txt",
        "# Les programmes de l'essai.\n"
        "echo\tmontre ses arguments\n"
        "casse\t\tsa construction échoue\n"
        "\n"
        "absent\taucune cible ne le construit\n");
  write(root / "CMakePresets.json", R"({
  "version": 6,
  "configurePresets": [{"name": "default", "generator": "Ninja",
    "binaryDir": "${sourceDir}/build/default",
    "cacheVariables": {"CMAKE_MAKE_PROGRAM": ")" RUN_NINJA R"("}}],
  "buildPresets": [{"name": "default", "configurePreset": "default"}]
}
)");
  write(root / "CMakeLists.txt", R"(cmake_minimum_required(VERSION 3.25)
project(essai NONE)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/bin/echo
  COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/echo.sh ${CMAKE_BINARY_DIR}/bin/echo
  DEPENDS echo.sh COMMENT "copie de echo")
add_custom_target(donnees ALL
  COMMAND ${CMAKE_COMMAND} -DDIR=${CMAKE_BINARY_DIR}/donnees -P ${CMAKE_SOURCE_DIR}/prepare.cmake
  COMMENT "Preparing ${CMAKE_BINARY_DIR}/donnees")
add_custom_target(echo_cible DEPENDS ${CMAKE_BINARY_DIR}/bin/echo)
add_dependencies(echo_cible donnees)
add_custom_target(casse_cible COMMAND ${CMAKE_COMMAND} -E false)
file(WRITE ${CMAKE_BINARY_DIR}/program-targets.txt "echo\techo_cible\ncasse\tcasse_cible\n")
)");
  // As the workspace's data directories are prepared: at every build, making
  // only what is missing.
  write(root / "prepare.cmake", "if(NOT EXISTS \"${DIR}/vu\")\n  file(WRITE \"${DIR}/vu\" \"\")\nendif()\n");
  write(root / "echo.sh", "#!/bin/sh\nfor mot; do printf 'argument : %s\\n' \"$mot\"; done\n"
                          "exit \"${1:-0}\"\n");
  fs::permissions(root / "echo.sh", fs::perms::owner_exec, fs::perm_options::add);
}

transcript::Result run(const fs::path& root, std::vector<std::string> args) {
  transcript::Run what{(root / "run").string()};
  what.args = std::move(args);
  what.timeout = std::chrono::seconds(120);
  return transcript::run(what);
}

struct Refusal {
  std::string name;
  std::vector<std::string> args;
  std::string out;
  std::string err;
  int status;
};

// Names a row in test listings (instead of a dump of its bytes).
void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

class RunCommandLine : public testing::TestWithParam<Refusal> {};

// What needs no build never configures one.
TEST_P(RunCommandLine, ListsOrRefusesInFrenchAndBuildsNothing) {
  const Refusal& c = GetParam();
  transcript::TempDir root("run");
  makeWorkspace(root.path());
  const auto result = run(root.path(), c.args);
  EXPECT_EQ(result.out, c.out);
  EXPECT_EQ(result.err, c.err);
  EXPECT_EQ(result.status, c.status) << transcript::describe(result);
  EXPECT_FALSE(fs::exists(root.path() / "build")) << c.name;
}

const std::string refused = "run : ";
INSTANTIATE_TEST_SUITE_P(
    Table, RunCommandLine,
    testing::Values(
        Refusal{"alone", {}, usage, "", 0}, Refusal{"help", {"--help"}, usage, "", 0},
        Refusal{"h", {"-h"}, usage, "", 0},
        Refusal{"unknown", {"nope", "1"}, "",
                refused + "aucun programme ne s'appelle « nope »\n\n" + usage, 2},
        Refusal{"path", {"./echo"}, "",
                refused + "aucun programme ne s'appelle « ./echo »\n\n" + usage, 2},
        Refusal{"empty", {""}, "", refused + "le nom du programme est vide\n\n" + usage, 2},
        Refusal{"option", {"--verbose", "echo"}, "",
                refused + "option inconnue : --verbose\n\n" + usage, 2},
        Refusal{"dash", {"-"}, "", refused + "option inconnue : -\n\n" + usage, 2},
        Refusal{"help_with_more", {"--help", "echo"}, "",
                refused + "--help ne prend pas d'argument : « echo » est de trop\n\n" + usage, 2}),
    [](const testing::TestParamInfo<Refusal>& row) { return row.param.name; });

// The first run configures and builds, saying so on standard error; the next
// shows nothing but the program, though the data directory is prepared at
// every build; a change is built, and shown, again.  The
// program's own output, arguments and status go through untouched.
TEST(Run, ShowsTheBuildOnlyWhenThereIsSomethingToBuild) {
  if (std::string(RUN_NINJA).empty()) GTEST_SKIP() << "no ninja on this machine: ./run builds with it";
  transcript::TempDir root("run");
  makeWorkspace(root.path());
  const auto first = run(root.path(), {"echo", "3", "deux mots", ""});
  const std::string out = "argument : 3\nargument : deux mots\nargument : \n";
  EXPECT_EQ(first.out, out);
  EXPECT_EQ(first.status, 3) << transcript::describe(first);
  EXPECT_NE(first.err.find("copie de echo"), std::string::npos) << first.err;

  const auto second = run(root.path(), {"echo", "3", "deux mots", ""});
  EXPECT_EQ(second.out, out);
  EXPECT_EQ(second.err, "");
  EXPECT_EQ(second.status, 3) << transcript::describe(second);

  // A data file gone is made again, as quietly.
  fs::remove(root.path() / "build/default/donnees/vu");
  const auto prepared = run(root.path(), {"echo"});
  EXPECT_EQ(prepared.err, "");
  EXPECT_EQ(prepared.status, 0) << transcript::describe(prepared);
  EXPECT_TRUE(fs::exists(root.path() / "build/default/donnees/vu"));

  write(root.path() / "echo.sh", "#!/bin/sh\necho autre\n");
  const auto changed = run(root.path(), {"echo"});
  EXPECT_EQ(changed.out, "autre\n");
  EXPECT_NE(changed.err.find("copie de echo"), std::string::npos) << changed.err;
  EXPECT_EQ(changed.status, 0) << transcript::describe(changed);
}

// A build that fails is shown, told in one line of ./run's, and its status
// is ./run's; a program that no target of the build makes is told so.
TEST(Run, TellsABuildThatFailsAndAProgramNotBuilt) {
  if (std::string(RUN_NINJA).empty()) GTEST_SKIP() << "no ninja on this machine: ./run builds with it";
  transcript::TempDir root("run");
  makeWorkspace(root.path());
  const auto broken = run(root.path(), {"casse"});
  EXPECT_EQ(broken.out, "");
  EXPECT_NE(broken.status, 0) << transcript::describe(broken);
  EXPECT_TRUE(broken.err.ends_with("\nrun : la construction de casse a échoué\n")) << broken.err;
  EXPECT_NE(broken.err.find("FAILED"), std::string::npos) << broken.err;

  const auto absent = run(root.path(), {"absent"});
  EXPECT_EQ(absent.out, "");
  EXPECT_EQ(absent.status, 2) << transcript::describe(absent);
  EXPECT_TRUE(absent.err.ends_with(
      "\nrun : build/default ne construit pas absent (voir WORKSPACE_SUBSYSTEMS dans son cache)\n"))
      << absent.err;
}

}  // namespace
