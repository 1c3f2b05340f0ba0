// The atelier command: its list against the program table, and a program it
// starts getting its arguments, input and status untouched.  atelier-test is
// the command over a directory holding one stand-in program, named STAND_IN,
// that prints what it was started with; ABSENT is listed but not there.
#include "transcript.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The programs of the table that this build made, with their descriptions.
std::vector<std::pair<std::string, std::string>> programmesConstruits() {
  std::vector<std::pair<std::string, std::string>> programmes;
  std::ifstream table(PROGRAM_TABLE);
  std::string ligne;
  while (std::getline(table, ligne)) {
    if (ligne.empty() || ligne[0] == '#') continue;
    const std::size_t tab = ligne.find('\t');
    const std::string nom = ligne.substr(0, tab);
    const std::string description = ligne.substr(ligne.find_first_not_of('\t', tab));
    if (fs::exists(fs::path(WORKSPACE_BIN_DIR) / nom)) programmes.emplace_back(nom, description);
  }
  return programmes;
}

std::string listeAttendue() {
  const auto programmes = programmesConstruits();
  std::size_t largeur = 0;
  for (const auto& [nom, description] : programmes) largeur = std::max(largeur, nom.size());
  std::string liste =
      "Usage : atelier <programme> [arguments...]\n"
      "        atelier --help | --version\n\nProgrammes :\n";
  for (const auto& [nom, description] : programmes) {
    liste += "  " + nom + std::string(largeur - nom.size(), ' ') + "  " + description + "\n";
  }
  return liste;
}

transcript::Result atelier(std::vector<std::string> args, std::string input = "") {
  transcript::Run run{"atelier-test"};
  run.args = std::move(args);
  run.input = std::move(input);
  return transcript::run(run);
}

TEST(Atelier, AloneListsEveryProgramBuiltWithItsDescription) {
  ASSERT_GE(programmesConstruits().size(), 2u);
  const auto result = atelier({});
  EXPECT_EQ(result.out, listeAttendue());
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0) << transcript::describe(result);
}

// Asked for help, it shows the usage and the list where asked: on standard
// output, status 0, whatever follows the option.
TEST(Atelier, HelpListsEveryProgramOnStandardOutput) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"--help", STAND_IN}, {"-h", "--version"}}) {
    const auto result = atelier(args);
    EXPECT_EQ(result.out, listeAttendue()) << args[0];
    EXPECT_EQ(result.err, "") << args[0];
    EXPECT_EQ(result.status, 0) << args[0] << ": " << transcript::describe(result);
  }
}

TEST(Atelier, VersionIsItsNameAndTheWorkspaceVersion) {
  const auto result = atelier({"--version"});
  EXPECT_EQ(result.out, "atelier " VERSION "\n");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0) << transcript::describe(result);
}

// Its list and version into a full disk are no success.
TEST(Atelier, OutputIntoAFullDiskIsAFailure) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"--help"}, {"--version"}}) {
    transcript::Run run{"/bin/sh"};
    run.args = {"-c", "exec \"$0\" \"$@\" >/dev/full", transcript::programPath("atelier-test")};
    run.args.insert(run.args.end(), args.begin(), args.end());
    const auto result = transcript::run(run);
    EXPECT_EQ(result.status, 1) << transcript::describe(result);
    EXPECT_EQ(result.err, "Écriture impossible sur la sortie standard : No space left on device\n");
  }
}

TEST(Atelier, StartsTheProgramWithItsNameArgumentsInputAndStatus) {
  const auto result = atelier({STAND_IN, "7", "deux mots", ""}, "une ligne\nsans fin");
  EXPECT_EQ(result.out, "argv[0] = " STAND_IN "\nargv[1] = 7\nargv[2] = deux mots\n"
                        "argv[3] = \nentrée :une ligne\nsans fin");
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 7) << transcript::describe(result);
}

TEST(Atelier, StartsTheProgramWithoutArguments) {
  const auto result = atelier({STAND_IN});
  EXPECT_EQ(result.out, "argv[0] = " STAND_IN "\nentrée :");
  EXPECT_EQ(result.status, 0) << transcript::describe(result);
}

// Names that are no program, paths among them (those that would lead to the
// stand-in from the programs' directory too): a message and the list on standard error, status 2.
TEST(Atelier, RefusesWhatIsNoProgramName) {
  for (const std::string nom :
       {"inconnu", "", "./" STAND_IN, "../atelier-stand-in/" STAND_IN, STAND_IN "/", "--aide",
        "-", "--", "--Version", "-help"}) {
    const auto result = atelier({nom, "1"});
    EXPECT_EQ(result.out, "") << nom;
    EXPECT_EQ(result.err, "atelier : aucun programme ne s'appelle « " + nom + " ».\n\n" +
                              listeAttendue())
        << nom;
    EXPECT_EQ(result.status, 2) << nom << ": " << transcript::describe(result);
  }
}

TEST(Atelier, SaysWhenAListedProgramIsMissing) {
  const auto result = atelier({ABSENT});
  EXPECT_EQ(result.out, "");
  // The path is the one the kernel gives for the executable: links resolved.
  EXPECT_EQ(result.err.rfind("atelier : impossible de lancer /", 0), 0u) << result.err;
  EXPECT_NE(result.err.find("/atelier-stand-in/" ABSENT " : "), std::string::npos) << result.err;
  EXPECT_EQ(result.status, 127) << transcript::describe(result);
}

}  // namespace
