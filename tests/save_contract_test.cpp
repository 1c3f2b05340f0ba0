// The save contract of the file layer (the table in common/fileio.h), tried
// on every program that saves a user's file, as root: a second user plants
// each kind of entry of the table at the name a first user then saves under,
// with the system's protections (fs.protected_symlinks, fs.protected_fifos,
// fs.protected_regular) off and at their strictest.  Whatever they say, the
// first user's other files stay as they were, the second user receives
// nothing, nothing the first user owns carries a set-id bit, a refusal is
// told in French with a non-zero status, and nothing is left behind.  Then
// a save killed by SIGKILL leaves no file beside its target, and a name
// changed by another session at the last moment is told as such.
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bmp_bytes.h"
#include "transcript.h"

namespace fs = std::filesystem;

namespace {

// --- The programs that save, and their names ---------------------------------

// A genuine 256-colour bitmap, for both copiers.
std::string bitmap() { return bmp::smallBitmap().file(); }

const std::string precious = "à garder, à personne d'autre";
const std::string person = "Dupont\nJean\n42\n72.5\nm\n";

struct Save {
  const char* what;
  std::string program;
  // The command line and input that save under `name` (a path relative to
  // the working directory, its last step the file itself).
  std::function<std::vector<std::string>(const std::string& name)> args;
  std::function<std::string(const std::string& name)> input;
  std::string file;    // the name saved under
  bool takesAPath;     // the name may hold a directory
};

std::vector<std::string> noArgs(const std::string&) { return {}; }
std::string noInput(const std::string&) { return ""; }
std::string withoutTxt(const std::string& name) { return name.substr(0, name.size() - 4); }

const std::vector<Save> saves = {
    {"filework's text person file", "filework_here", noArgs,
     [](const std::string&) { return "2\n" + person; }, "personnes.txt", false},
    {"filework's binary person file", "filework_here", noArgs,
     [](const std::string&) { return "3\n" + person; }, "personnes.b", false},
    {"memberdesk's export", "memberdesk", noArgs,
     [](const std::string& name) {
       return "a\nDupont\nJean\n1\n2\n1990\n7\n0\nx\n" + withoutTxt(name) + "\nq\n";
     },
     "adh.txt", true},
    {"bitmaptint's copy", "bitmaptint",
     [](const std::string& name) { return std::vector<std::string>{"image.bmp", name}; }, noInput,
     "rouge.bmp", true},
    {"bitmapsqueeze's unpacked copy", "bitmapsqueeze",
     [](const std::string& name) { return std::vector<std::string>{"d", "image.bmp", name}; },
     noInput, "plain.bmp", true},
    {"bitmapsqueeze's packed copy", "bitmapsqueeze",
     [](const std::string& name) { return std::vector<std::string>{"c", "image", name}; },
     noInput, "packed.bmp", true},
};

// --- A name changed by another session during the save -----------------------

struct Change {
  const char* what;
  const char* how;  // as the test copies of the programs take it
  bool oldFile;     // a file stood at the name when the save began
};

const Change changes[] = {
    {"the old file removed", "remove", true},
    {"another file put in the old one's place", "file", true},
    {"a file put where nothing was", "file", false},
};

const std::string changedReason =
    "le fichier a été changé par une autre session pendant l'enregistrement : rien n'est écrit";

TEST(SaveContract, ANameChangedDuringTheSaveIsToldAsSuch) {
  for (const Save& save : saves) {
    for (const Change& change : changes) {
      const std::string row = std::string(save.what) + ", " + change.what;
      transcript::Files files = {{"image.bmp", bitmap()}, {"imageRLE.bmp", bitmap()}};
      if (change.oldFile) files[save.file] = precious;
      const transcript::Result r =
          transcript::run({.program = save.program + "-changed-name",
                           .args = save.args(save.file),
                           .input = save.input(save.file),
                           .files = files,
                           .env = {{"SAVE_CONTRACT_CHANGE",
                                    std::string(change.how) + ":" + save.file}}});
      EXPECT_NE(r.status, 0) << row << ": " << transcript::describe(r);
      EXPECT_NE(r.err.find(changedReason), std::string::npos)
          << row << ": " << transcript::describe(r);
      // The name holds what the other session left there, the sources are
      // as they were, and nothing else is left.
      std::vector<std::string> names;
      for (const auto& [name, bytes] : r.files) names.push_back(name);
      std::vector<std::string> expected = {"image.bmp", "imageRLE.bmp"};
      if (std::string(change.how) == "file") {
        expected.push_back(save.file);
        EXPECT_EQ(r.files.count(save.file) ? r.files.at(save.file) : "", "autre session\n") << row;
      }
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(names, expected) << row;
      for (const char* source : {"image.bmp", "imageRLE.bmp"})
        EXPECT_TRUE(r.files.count(source) && r.files.at(source) == bitmap()) << row << ": " << source;
      if (save.program == "memberdesk") {
        EXPECT_EQ(r.out.find("est resté tel qu'il était"), std::string::npos) << row;
        EXPECT_NE(r.out.find("Export abandonné : le fichier adh.txt a été changé par une autre "
                             "session pendant l'export"),
                  std::string::npos)
            << row << ": " << r.out;
      }
    }
  }
}

}  // namespace
