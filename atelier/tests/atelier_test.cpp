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
// output, status 0.
TEST(Atelier, HelpListsEveryProgramOnStandardOutput) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"}}) {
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

// The options take nothing after them: what follows is refused as an
// unknown option is, the list on standard error and status 2.
TEST(Atelier, OptionsTakeNoArgument) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help", STAND_IN}, {"-h", "--version"}, {"--version", "x"},
        {"--version", ""}, {"--help", "x", "y"}}) {
    const auto result = atelier(args);
    EXPECT_EQ(result.out, "") << args[0] << " " << args[1];
    EXPECT_EQ(result.err, "atelier : " + args[0] + " ne prend pas d'argument : « " + args[1] +
                              " » est de trop\n\n" + listeAttendue())
        << args[0] << " " << args[1];
    EXPECT_EQ(result.status, 2) << args[0] << ": " << transcript::describe(result);
  }
  // The word of too many is shown with its controls made visible.
  const auto controle = atelier({"--version", "\x1b[31mx"});
  EXPECT_EQ(controle.err,
            "atelier : --version ne prend pas d'argument : « ^[[31mx » est de trop\n\n" +
                listeAttendue());
}

// Its list and version into a full disk are no success, told with its prefix.
TEST(Atelier, OutputIntoAFullDiskIsAFailure) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{}, {"--help"}, {"-h"}, {"--version"}}) {
    transcript::Run run{"/bin/sh"};
    run.args = {"-c", "exec \"$0\" \"$@\" >/dev/full", transcript::programPath("atelier-test")};
    run.args.insert(run.args.end(), args.begin(), args.end());
    const auto result = transcript::run(run);
    EXPECT_EQ(result.status, 1) << transcript::describe(result);
    EXPECT_EQ(result.err,
              "atelier : écriture sur la sortie standard impossible : No space left on device\n");
  }
}

// Every message of atelier's own, whatever went wrong, starts with its name
// and ends with no full stop; the lines after the first are the usage and
// the list.
TEST(Atelier, EveryMessageCarriesItsPrefix) {
  struct Cas {
    std::vector<std::string> args;
    std::string redirection;
  };
  for (const Cas& cas : {Cas{{"inconnu"}, ""}, Cas{{"--help", "x"}, ""}, Cas{{"--version", "x"}, ""},
                         Cas{{"--foo"}, ""}, Cas{{""}, ""}, Cas{{ABSENT}, ""}, Cas{{}, ">/dev/full"},
                         Cas{{"--version"}, ">/dev/full"}}) {
    transcript::Run run{"/bin/sh"};
    run.args = {"-c", "exec \"$0\" \"$@\" " + cas.redirection,
                transcript::programPath("atelier-test")};
    run.args.insert(run.args.end(), cas.args.begin(), cas.args.end());
    const auto result = transcript::run(run);
    const std::string context = (cas.args.empty() ? "" : cas.args[0]) + " " + cas.redirection;
    EXPECT_NE(result.status, 0) << context;
    ASSERT_FALSE(result.err.empty()) << context;
    EXPECT_EQ(result.err.rfind("atelier : ", 0), 0u) << context << ": " << result.err;
    // A line of standard error that tells a failure ends with no full stop.
    const std::string premiere = result.err.substr(0, result.err.find('\n'));
    EXPECT_FALSE(premiere.ends_with('.')) << context << ": " << result.err;
    const std::string suite = result.err.substr(result.err.find('\n') + 1);
    EXPECT_TRUE(suite.empty() || suite == "\n" + listeAttendue()) << context << ": " << result.err;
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

// What is no program's name, told as what it is, then the list on standard
// error, status 2, and nothing started: a word that starts with a dash is
// an option (none but --help, -h and --version is known), an empty word
// names nothing, and neither does a path (not even one that would lead to
// the stand-in from the programs' directory), nor a start of a program's
// name ("fair" for fairway), nor more than its name.
TEST(Atelier, RefusesWhatIsNoProgramName) {
  struct Cas {
    std::string mot;
    std::string message;
  };
  const std::string inconnu = "aucun programme ne s'appelle « ";
  const std::string debut = std::string(STAND_IN).substr(0, std::string(STAND_IN).size() - 1);
  for (const Cas& cas : {
           Cas{"inconnu", inconnu + "inconnu »"},
           Cas{debut, inconnu + debut + " »"},
           Cas{debut.substr(0, 1), inconnu + debut.substr(0, 1) + " »"},
           Cas{STAND_IN "x", inconnu + STAND_IN "x »"},
           Cas{"./" STAND_IN, inconnu + "./" STAND_IN " »"},
           Cas{"../atelier-stand-in/" STAND_IN, inconnu + "../atelier-stand-in/" STAND_IN " »"},
           Cas{STAND_IN "/", inconnu + STAND_IN "/ »"},
           Cas{"", "le nom du programme est vide"},
           Cas{"--foo", "option inconnue : --foo"},
           Cas{"--aide", "option inconnue : --aide"},
           Cas{"--Version", "option inconnue : --Version"},
           Cas{"-help", "option inconnue : -help"},
           Cas{"-", "option inconnue : -"},
           Cas{"--", "option inconnue : --"},
           Cas{"-" STAND_IN, "option inconnue : -" STAND_IN},
           // The caller's word shown back with its controls made visible:
           // no escape sequence reaches the terminal.
           Cas{"\x1b[2Jvu\x7f", inconnu + "^[[2Jvu^? »"},
           Cas{"-\x1b]0;titre\x07", "option inconnue : -^[]0;titre^G"},
       }) {
    const auto result = atelier({cas.mot, "1"});
    EXPECT_EQ(result.out, "") << cas.mot;
    EXPECT_EQ(result.err, "atelier : " + cas.message + "\n\n" + listeAttendue()) << cas.mot;
    EXPECT_EQ(result.status, 2) << cas.mot << ": " << transcript::describe(result);
  }
  // An option alone is refused as well.
  const auto seule = atelier({"--foo"});
  EXPECT_EQ(seule.err, "atelier : option inconnue : --foo\n\n" + listeAttendue());
  EXPECT_EQ(seule.status, 2) << transcript::describe(seule);
}

TEST(Atelier, SaysWhenAListedProgramIsMissing) {
  const auto result = atelier({ABSENT});
  EXPECT_EQ(result.out, "");
  // The path is the one the kernel gives for the executable: links resolved.
  EXPECT_EQ(result.err.rfind("atelier : impossible de lancer /", 0), 0u) << result.err;
  EXPECT_NE(result.err.find("/atelier-stand-in/" ABSENT " : "), std::string::npos) << result.err;
  EXPECT_EQ(result.status, 127) << transcript::describe(result);
}

// The command of the build tree, bin/atelier, starts the build tree's
// programs: the first of the table as it runs by itself.
TEST(Atelier, OfTheBuildTreeStartsTheBuildTreesPrograms) {
  const auto programmes = programmesConstruits();
  ASSERT_FALSE(programmes.empty());
  const std::string premier = programmes.front().first;
  transcript::Run seul{premier};
  transcript::Run parAtelier{"atelier"};
  parAtelier.args = {premier};
  const auto attendu = transcript::run(seul);
  const auto obtenu = transcript::run(parAtelier);
  EXPECT_EQ(obtenu.out, attendu.out) << premier;
  EXPECT_EQ(obtenu.err, attendu.err) << premier;
  EXPECT_EQ(obtenu.status, attendu.status) << premier << ": " << transcript::describe(obtenu);
  EXPECT_FALSE(obtenu.out.empty()) << premier;

  transcript::Run liste{"atelier"};
  const auto listee = transcript::run(liste);
  EXPECT_EQ(listee.out, listeAttendue());
  EXPECT_EQ(listee.status, 0) << transcript::describe(listee);
}

}  // namespace
