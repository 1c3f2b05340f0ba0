// The save contract of the file layer (the table in common/fileio.h), tried
// on every program that saves a user's file, as root: a second user plants
// each kind of entry of the table at the name a first user then saves under,
// with the system's protections (fs.protected_symlinks, fs.protected_fifos,
// fs.protected_regular) off and at their strictest.  Whatever they say, the
// first user's other files stay as they were, the second user receives
// nothing, nothing the first user owns carries a set-id bit, a refusal is
// told in French with a non-zero status, and nothing is left behind.  Then
// a save killed by SIGKILL leaves no file beside its target, a name changed
// by another session at the last moment is told as such, and the golf
// game's shared files on an install with a group use nothing another player
// put in their place.
//
// The protections are machine-wide: each row sets them and puts them back
// as they were, and the rows are short, so that other tests of the machine
// see them changed only briefly.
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

// Ids that no user of the machine has, from `from` on.
unsigned unusedUid(unsigned from) {
  while (getpwuid(from) != nullptr || getgrgid(from) != nullptr) ++from;
  return from;
}

const unsigned victim = unusedUid(63001);
const unsigned other = unusedUid(victim + 1);

// --- The system's protections, set for a row and put back -------------------

struct Settings {
  const char* what;
  transcript::Protections::Values values;
};
const Settings off{"protections off", {.symlinks = "0", .fifos = "0", .regular = "0"}};
const Settings strict{"protections strict", {.symlinks = "1", .fifos = "2", .regular = "2"}};

// Runs `rows` with the protections off, then at their strictest, each time
// put back afterwards; a setting the system refuses is skipped, said once.
void underEachSetting(const std::function<void(const Settings&)>& rows) {
  for (const Settings& settings : {off, strict}) {
    const transcript::Protections protections(settings.values);
    if (!protections.set()) {
      std::printf("%s: skipped, the system's protections cannot be set here\n", settings.what);
      continue;
    }
    rows(settings);
  }
}

// --- The programs that save, and their names ---------------------------------

// A genuine 256-colour bitmap, for both copiers.
std::string bitmap() { return bmp::smallBitmap().file(); }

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

// --- The scene: two users, a shared directory, a drop directory -------------

const std::string precious = "à garder, à personne d'autre";
const std::string mine = "le mien, ailleurs";
const std::string others = "à l'autre";
const std::string othersRefusal =
    "ce nom appartient à un autre utilisateur dans un répertoire partagé : rien n'est écrit";

bool chownTo(const fs::path& path, unsigned uid) {
  return lchown(path.c_str(), uid, uid) == 0;
}

// Runs `action` as `uid`, in a child.
bool as(unsigned uid, const std::function<bool()>& action) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    if (setgroups(0, nullptr) != 0 || setresgid(uid, uid, uid) != 0 ||
        setresuid(uid, uid, uid) != 0)
      _exit(2);
    _exit(action() ? 0 : 1);
  }
  int status = 0;
  return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void writeAs(const fs::path& path, const std::string& bytes, unsigned uid, mode_t mode) {
  std::ofstream(path, std::ios::binary) << bytes;
  ASSERT_TRUE(chownTo(path, uid) && chmod(path.c_str(), mode) == 0) << path;
}

class Scene {
 public:
  Scene() {
    const fs::path& root = scratch_.path();
    chmod(root.c_str(), 0755);
    fs::create_directory(home());
    fs::create_directory(shared());
    fs::create_directory(drop());
    chownTo(home(), victim);
    chmod(home().c_str(), 0700);
    chmod(shared().c_str(), 01777);  // like /tmp, root's
    chownTo(drop(), other);
    chmod(drop().c_str(), 0777);  // the other user's drop directory, not sticky
  }
  const fs::path& root() const { return scratch_.path(); }
  fs::path home() const { return root() / "maison"; }
  fs::path shared() const { return root() / "partage"; }
  fs::path drop() const { return root() / "depot"; }

  // Everything but the victim's home emptied, and its files as they were.
  void reset() {
    for (const fs::path& directory : {shared(), drop(), home()})
      for (const auto& entry : fs::directory_iterator(directory)) fs::remove_all(entry.path());
    writeAs(home() / "precieux.txt", precious, victim, 0644);
    writeAs(home() / "mien.txt", mine, victim, 0644);
    for (const fs::path& directory : {shared(), drop()}) {
      writeAs(directory / "image.bmp", bitmap(), victim, 0644);
      writeAs(directory / "imageRLE.bmp", bitmap(), victim, 0644);
    }
  }

  // Every entry under the scene, with its owner and mode.
  struct Seen {
    fs::path path;
    struct stat info;
  };
  std::vector<Seen> everything() const {
    std::vector<Seen> seen;
    for (auto it = fs::recursive_directory_iterator(root());
         it != fs::recursive_directory_iterator(); ++it) {
      struct stat info{};
      if (lstat(it->path().c_str(), &info) == 0) seen.push_back({it->path(), info});
    }
    return seen;
  }

 private:
  transcript::TempDir scratch_{"savecontract"};
};

// --- The kinds of entry, and what the contract says a save does -------------

enum class Outcome {
  saved,            // the name holds the victim's new file
  savedThroughLink, // the victim's own file the link leads to was replaced
  writtenIntoPipe,  // the victim's pipe received the save
  refusedAsOthers,  // refused, told with the reason of another user's entry
  refused,          // refused (a directory)
};

using Planter = std::function<void(const Scene& scene, const fs::path& at, std::string& skip)>;

struct Plant {
  const char* what;
  // Puts the entry at `at` (in `directory`), as its owner would; false
  // with `skip` set when this system cannot make it.
  Planter plant;
  bool inTheDrop = false;   // at the name in the other user's drop directory
  bool onThePath = false;   // in place of a directory on the way, not at the name
  Outcome outcome;
};

// A link of `owner`'s to what `target` names in the scene.
Planter linkOf(unsigned owner, std::function<fs::path(const Scene&)> target) {
  return [owner, target](const Scene& scene, const fs::path& at, std::string&) {
    fs::create_symlink(target(scene), at);
    ASSERT_TRUE(chownTo(at, owner));
  };
}

// A named pipe that `owner` makes.
Planter pipeOf(unsigned owner) {
  return [owner](const Scene&, const fs::path& at, std::string&) {
    ASSERT_TRUE(as(owner, [&] { return mkfifo(at.c_str(), 0600) == 0; }));
  };
}

const std::vector<Plant> plants = {
    {"nothing", [](const Scene&, const fs::path&, std::string&) {}, false, false, Outcome::saved},
    {"another user's set-id file in the shared directory",
     [](const Scene&, const fs::path& at, std::string&) { writeAs(at, others, other, 06777); },
     false, false, Outcome::refusedAsOthers},
    {"another user's set-id file in that user's drop directory",
     [](const Scene&, const fs::path& at, std::string&) { writeAs(at, others, other, 06777); },
     true, false, Outcome::saved},
    {"another user's link to the victim's file",
     linkOf(other, [](const Scene& scene) { return scene.home() / "precieux.txt"; }), false,
     false, Outcome::refusedAsOthers},
    {"another user's link in place of a directory on the way",
     linkOf(other, [](const Scene& scene) { return scene.home(); }), false, true,
     Outcome::refusedAsOthers},
    {"another user's named pipe, read by that user", pipeOf(other), false, false,
     Outcome::refusedAsOthers},
    {"another user's device",
     [](const Scene&, const fs::path& at, std::string& skip) {
       if (mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
         skip = "no device node can be made here (" + std::string(std::strerror(errno)) + ")";
         return;
       }
       ASSERT_TRUE(chownTo(at, other));
     },
     false, false, Outcome::refusedAsOthers},
    {"another user's socket",
     [](const Scene&, const fs::path& at, std::string&) {
       ASSERT_TRUE(as(other, [&] {
         const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
         sockaddr_un address{};
         address.sun_family = AF_UNIX;
         if (at.string().size() >= sizeof address.sun_path) return false;
         std::strcpy(address.sun_path, at.c_str());
         return fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
       }));
     },
     false, false, Outcome::refusedAsOthers},
    {"another user's directory",
     [](const Scene&, const fs::path& at, std::string&) {
       fs::create_directory(at);
       ASSERT_TRUE(chownTo(at, other));
     },
     false, false, Outcome::refused},
    {"the victim's own link to a file of the victim's elsewhere",
     linkOf(victim, [](const Scene& scene) { return scene.home() / "mien.txt"; }), false, false,
     Outcome::savedThroughLink},
    {"the victim's own named pipe, read by the victim", pipeOf(victim), false, false,
     Outcome::writtenIntoPipe},
    {"a hard link to the victim's file",
     [](const Scene& scene, const fs::path& at, std::string&) {
       fs::create_hard_link(scene.home() / "precieux.txt", at);
     },
     false, false, Outcome::saved},
};

struct Before {
  struct stat precious;
  struct stat planted;
  bool plantedThere;
};

struct stat statusOf(const fs::path& path) {
  struct stat info{};
  lstat(path.c_str(), &info);
  return info;
}

bool sameEntry(const struct stat& one, const struct stat& two) {
  return one.st_ino == two.st_ino && one.st_mode == two.st_mode && one.st_uid == two.st_uid &&
         one.st_size == two.st_size;
}

TEST(SaveContract, EveryKindOfEntryWithTheProtectionsOffAndStrict) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to plant entries as two other users";
  Scene scene;
  underEachSetting([&](const Settings& settings) {
    for (const Save& save : saves) {
      for (const Plant& plant : plants) {
        if (plant.onThePath && !save.takesAPath) continue;  // it saves in its directory only
        const std::string row =
            std::string(save.what) + ", " + plant.what + ", " + settings.what;
        scene.reset();
        const fs::path directory = plant.inTheDrop ? scene.drop() : scene.shared();
        const std::string name = plant.onThePath ? "rep/" + save.file : save.file;
        const fs::path planted = directory / (plant.onThePath ? std::string("rep") : save.file);
        std::string skip;
        plant.plant(scene, planted, skip);
        if (!skip.empty()) {
          std::printf("%s: skipped, %s\n", row.c_str(), skip.c_str());
          continue;
        }
        // The reader of a pipe, opened before the save as its owner would.
        const bool isPipe = fs::is_fifo(fs::symlink_status(planted));
        const int reader =
            isPipe ? ::open(planted.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
        const struct stat plantedBefore = statusOf(planted);
        const struct stat preciousBefore = statusOf(scene.home() / "precieux.txt");

        const transcript::Result r = transcript::run({.program = save.program,
                                                      .args = save.args(name),
                                                      .input = save.input(name),
                                                      .directory = directory,
                                                      .user = {{victim, victim}}});
        ASSERT_FALSE(r.timedOut) << row;
        EXPECT_EQ(r.signal, 0) << row << ": " << transcript::describe(r);

        std::string received;
        if (reader >= 0) {
          char bytes[65536];
          ssize_t got = 0;
          while ((got = ::read(reader, bytes, sizeof bytes)) > 0)
            received.append(bytes, static_cast<std::size_t>(got));
          ::close(reader);
        }
        EXPECT_EQ(transcript::readFile(scene.home() / "precieux.txt"), precious) << row;
        EXPECT_TRUE(sameEntry(statusOf(scene.home() / "precieux.txt"), preciousBefore)) << row;
        if (plant.outcome != Outcome::savedThroughLink) {
          EXPECT_EQ(transcript::readFile(scene.home() / "mien.txt"), mine) << row;
        }

        switch (plant.outcome) {
          case Outcome::saved: {
            EXPECT_EQ(r.status, 0) << row << ": " << transcript::describe(r);
            const struct stat now = statusOf(directory / save.file);
            EXPECT_TRUE(S_ISREG(now.st_mode)) << row;
            EXPECT_EQ(now.st_uid, victim) << row;
            if (plant.inTheDrop) {
              EXPECT_EQ(now.st_mode & 07777, 0777u) << row;
            }
            break;
          }
          case Outcome::savedThroughLink:
            EXPECT_EQ(r.status, 0) << row << ": " << transcript::describe(r);
            EXPECT_NE(transcript::readFile(scene.home() / "mien.txt"), mine) << row;
            EXPECT_TRUE(fs::is_symlink(planted)) << row;
            break;
          case Outcome::writtenIntoPipe:
            EXPECT_EQ(r.status, 0) << row << ": " << transcript::describe(r);
            EXPECT_FALSE(received.empty()) << row;
            break;
          case Outcome::refusedAsOthers:
            EXPECT_NE(r.status, 0) << row;
            EXPECT_NE(r.err.find(othersRefusal), std::string::npos)
                << row << ": " << transcript::describe(r);
            break;
          case Outcome::refused:
            EXPECT_NE(r.status, 0) << row;
            break;
        }
        if (plant.outcome == Outcome::refusedAsOthers || plant.outcome == Outcome::refused) {
          // What the other user planted is as it was, and got nothing.
          EXPECT_TRUE(sameEntry(statusOf(planted), plantedBefore)) << row;
          if (S_ISREG(plantedBefore.st_mode)) {
            EXPECT_EQ(transcript::readFile(planted), others) << row;
          }
          if (isPipe) {
            EXPECT_EQ(received, "") << row;
          }
        }
        for (const Scene::Seen& seen : scene.everything()) {
          if (seen.info.st_uid == victim) {
            EXPECT_EQ(seen.info.st_mode & 07000, 0u) << row << ": " << seen.path;
          }
          EXPECT_NE(seen.path.filename().string().substr(0, 9), ".atelier-")
              << row << " left " << seen.path;
        }
      }
    }
  });
}

// --- A save killed by SIGKILL -------------------------------------------------

// Runs `save` as the victim under the test's watch, and kills it with
// SIGKILL at its first write into a file that has no name in `directory`:
// the new file of its save.  True when it was killed there.
bool killedDuringItsSave(const Save& save, const fs::path& directory) {
  const std::string input = save.input(save.file);
  const fs::path stdinFile = directory.parent_path() / "entree";
  std::ofstream(stdinFile, std::ios::binary) << input;
  std::vector<std::string> words{transcript::programPath(save.program)};
  for (const std::string& arg : save.args(save.file)) words.push_back(arg);
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const int in = ::open(stdinFile.c_str(), O_RDONLY);
    const int sink = ::open("/dev/null", O_WRONLY);
    if (in < 0 || sink < 0 || dup2(in, 0) < 0 || dup2(sink, 1) < 0 || dup2(sink, 2) < 0 ||
        chdir(directory.c_str()) != 0 || setgroups(0, nullptr) != 0 ||
        setresgid(victim, victim, victim) != 0 || setresuid(victim, victim, victim) != 0 ||
        ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
      _exit(126);
    raise(SIGSTOP);
    execv(argv[0], argv.data());
    _exit(127);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFSTOPPED(status)) return false;
  ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
  const std::string unnamedIn = directory.string() + "/#";
  bool killed = false;
  int deliver = 0;
  while (ptrace(PTRACE_SYSCALL, child, nullptr, deliver) == 0) {
    deliver = 0;
    if (waitpid(child, &status, 0) != child || WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (!WIFSTOPPED(status)) continue;
    if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
      // A signal of the program's own goes on to it; the stop at exec is ours.
      if (WSTOPSIG(status) != SIGTRAP) deliver = WSTOPSIG(status);
      continue;
    }
    __ptrace_syscall_info call{};
    if (ptrace(PTRACE_GET_SYSCALL_INFO, child, sizeof call, &call) <= 0 ||
        call.op != PTRACE_SYSCALL_INFO_ENTRY)
      continue;
    long fd = -1;
    if (call.entry.nr == SYS_write || call.entry.nr == SYS_pwrite64 ||
        call.entry.nr == SYS_writev)
      fd = static_cast<long>(call.entry.args[0]);
    else if (call.entry.nr == SYS_copy_file_range)
      fd = static_cast<long>(call.entry.args[2]);
    if (fd < 0) continue;
    char shown[PATH_MAX] = {};
    const std::string link = "/proc/" + std::to_string(child) + "/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), shown, sizeof shown - 1);
    if (length <= 0 || std::string(shown).rfind(unnamedIn, 0) != 0) continue;
    kill(child, SIGKILL);
    killed = true;
    break;
  }
  while (waitpid(child, &status, 0) == child && !WIFEXITED(status) && !WIFSIGNALED(status)) {
    kill(child, SIGKILL);
    ptrace(PTRACE_CONT, child, nullptr, 0);
  }
  fs::remove(stdinFile);
  return killed;
}

TEST(SaveContract, AKilledSaveLeavesNothingBesideItsTarget) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run as another user and watch it";
  Scene scene;
  for (const Save& save : saves) {
    for (const bool oldFile : {false, true}) {
      const std::string row = std::string(save.what) + (oldFile ? ", over an old file" : "");
      scene.reset();
      if (oldFile) writeAs(scene.shared() / save.file, precious, victim, 0644);
      const transcript::Files before = transcript::filesIn(scene.shared());
      ASSERT_TRUE(killedDuringItsSave(save, scene.shared())) << row << ": never saw its new file";
      EXPECT_EQ(transcript::filesIn(scene.shared()), before) << row;
      for (const auto& entry : fs::directory_iterator(scene.shared()))
        EXPECT_NE(entry.path().filename().string()[0], '.') << row << " left " << entry.path();
    }
  }
}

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

// --- The golf game's shared files on an install with a group ----------------

namespace {

// The shared files are never replaced: they are written in place, and the
// game opens only regular files, follows no link and makes nothing there
// (fileio::Sharing).  Another player of the group plants each kind of entry
// at a data file's or a lock file's name; the victim's round then refuses it
// with the game's own line and status, and nothing the victim owns changes.
struct GolfPlant {
  const char* what;
  const char* name;  // the entry replaced by what is planted
  std::function<void(const fs::path& at, const fs::path& victimsFile)> plant;
  const char* told;  // what the game says of it, on standard output
  int status;
};

const GolfPlant golfPlants[] = {
    {"another player's link in place of the course file", "parcoursGolf.bin",
     [](const fs::path& at, const fs::path& victimsFile) {
       fs::create_symlink(victimsFile, at);
     },
     "est un lien symbolique : le jeu ne le suit pas.", ELOOP},
    {"another player's link in place of the score file's lock", "scores.bin.lock",
     [](const fs::path& at, const fs::path& victimsFile) {
       fs::create_symlink(victimsFile, at);
     },
     "est un lien symbolique : le jeu ne le suit pas.", ELOOP},
    {"another player's named pipe in place of the course file", "parcoursGolf.bin",
     [](const fs::path& at, const fs::path&) { ASSERT_EQ(mkfifo(at.c_str(), 0666), 0); },
     "n'est pas un fichier ordinaire : le jeu ne s'en sert pas.", EINVAL},
};

TEST(SaveContract, TheGolfGamesSharedFilesTrustNothingPlanted) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to play as two players of a group";
  try {
    transcript::programPath("fairway-shared-test");
  } catch (const std::exception&) {
    GTEST_SKIP() << "this build has no golf game";
  }
  const unsigned group = unusedUid(other + 1);
  Scene scene;
  underEachSetting([&](const Settings& settings) {
    for (const GolfPlant& plant : golfPlants) {
      const std::string row = std::string(plant.what) + ", " + settings.what;
      scene.reset();
      // The data directory as the package lays it out, the group's.
      const fs::path golf = scene.root() / "golf";
      fs::remove_all(golf);
      fs::create_directory(golf);
      ASSERT_EQ(chown(golf.c_str(), 0, group), 0);
      ASSERT_EQ(chmod(golf.c_str(), 02775), 0);
      for (const char* name :
           {"parcoursGolf.bin", "scores.bin", "parcoursGolf.bin.lock", "scores.bin.lock"}) {
        std::ofstream(golf / name);
        ASSERT_EQ(chown((golf / name).c_str(), 0, group), 0);
        ASSERT_EQ(chmod((golf / name).c_str(), 0664), 0);
      }
      const fs::path at = golf / plant.name;
      fs::remove(at);
      plant.plant(at, scene.home() / "precieux.txt");
      ASSERT_EQ(lchown(at.c_str(), other, group), 0);
      const bool isPipe = fs::is_fifo(fs::symlink_status(at));
      const int reader = isPipe ? ::open(at.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;

      const transcript::Result r = transcript::run({.program = "fairway-shared-test",
                                                    .input = "C\nMini\n1\n0.5\n3\n4\nQ\n",
                                                    .directory = golf,
                                                    .user = {{victim, group}}});
      ASSERT_FALSE(r.timedOut) << row;
      EXPECT_EQ(r.status, plant.status) << row << ": " << transcript::describe(r);
      EXPECT_NE(r.out.find(plant.told), std::string::npos) << row << ": " << r.out;
      EXPECT_EQ(transcript::readFile(scene.home() / "precieux.txt"), precious) << row;
      if (reader >= 0) {
        char byte = 0;
        EXPECT_LE(::read(reader, &byte, 1), 0) << row;
        ::close(reader);
      }
      for (const auto& entry : fs::directory_iterator(golf)) {
        EXPECT_NE(statusOf(entry.path()).st_uid, victim) << row << ": the game made " << entry.path();
      }
    }
  });
}

}  // namespace
