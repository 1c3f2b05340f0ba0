// The save contract of the file layer (the table in common/fileio.h), tried
// on every program that saves a user's file, as root: another user (a
// student, or a member of the game's group in its directory) plants each
// kind of entry of the table at the name a victim then saves under, in each
// kind of directory (the victim's own, a sticky shared one, one others may
// write without the sticky bit, the student's own, the game's group
// directory), with the system's protections (fs.protected_symlinks,
// fs.protected_fifos, fs.protected_regular) off and at their strictest.
// Whatever they say, the victim's other files stay as they were, the other
// user receives nothing, nothing the victim owns carries a set-id bit, a
// refusal is told in French with a non-zero status, and nothing is left
// behind.  The reads by name keep the same rule: run by root or by the
// victim, each program that reads a file follows no other user's link and
// opens no other user's pipe on its way, in each kind of directory.  Then
// a save killed by SIGKILL leaves no file beside its target, a name changed
// by another session at the last moment is told as such, and the golf
// game's shared files on an install with a group use nothing another player
// put in their place.
//
// The protections are machine-wide: each setting is held, under the
// machine's lock for them, only while the rows under it run (a few
// seconds), then put back as it was.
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
#include <map>
#include <optional>
#include <set>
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

// --- The scene: the users and the kinds of directory --------------------------

const std::string precious = "à garder, à personne d'autre";
const std::string mine = "le mien, ailleurs";
const std::string others = "à l'autre";
const std::string othersRefusal =
    "ce nom appartient à un autre utilisateur : rien n'est écrit";

// A member of the group that owns the game's data directory, and that group.
const unsigned member = unusedUid(other + 1);
const unsigned group = unusedUid(member + 1);

// The victim's umask: what the victim's new files may show of themselves.
constexpr unsigned victimsUmask = 077;
constexpr unsigned newFileMode = 0666 & ~victimsUmask;

bool chownTo(const fs::path& path, unsigned uid, unsigned gid) {
  return lchown(path.c_str(), uid, gid) == 0;
}
bool chownTo(const fs::path& path, unsigned uid) { return chownTo(path, uid, uid); }

void writeAs(const fs::path& path, const std::string& bytes, unsigned uid, mode_t mode) {
  std::ofstream(path, std::ios::binary) << bytes;
  ASSERT_TRUE(chownTo(path, uid) && chmod(path.c_str(), mode) == 0) << path;
}

// A kind of directory the victim saves in, and who else may put entries there.
struct Place {
  const char* what;
  const char* name;  // under the scene's root
  unsigned owner;
  unsigned ownersGroup;
  mode_t mode;
  unsigned planter;    // the other user whose entries the victim finds there
  unsigned victimsGid; // the victim's group while saving there
};

const Place places[] = {
    {"in the victim's own directory", "maison/travail", victim, victim, 0755, other, victim},
    {"in a sticky shared directory", "partage", 0, 0, 01777, other, victim},
    {"in a directory others may write, not sticky", "ouvert", 0, 0, 0777, other, victim},
    {"in the other user's own directory", "depot", other, other, 0777, other, victim},
    {"in the game's group directory", "jeu", 0, group, 02775, member, group},
};

class Scene {
 public:
  Scene() {
    const fs::path& root = scratch_.path();
    chmod(root.c_str(), 0755);
    fs::create_directory(home());
    chownTo(home(), victim);
    chmod(home().c_str(), 0700);
    for (const Place& place : places) {
      fs::create_directory(root / place.name);
      chownTo(root / place.name, place.owner, place.ownersGroup);
      chmod((root / place.name).c_str(), place.mode);
    }
  }
  const fs::path& root() const { return scratch_.path(); }
  fs::path home() const { return root() / "maison"; }
  fs::path shared() const { return root() / "partage"; }
  fs::path at(const Place& place) const { return root() / place.name; }

  // The kinds of directory emptied, and the victim's files as they were.
  void reset() {
    for (const Place& place : places)
      for (const auto& entry : fs::directory_iterator(at(place))) fs::remove_all(entry.path());
    for (const auto& entry : fs::directory_iterator(home()))
      if (entry.path() != at(places[0])) fs::remove_all(entry.path());
    writeAs(home() / "precieux.txt", precious, victim, 0644);
    writeAs(home() / "mien.txt", mine, victim, 0644);
    for (const Place& place : places) {
      writeAs(at(place) / "image.bmp", bitmap(), victim, 0644);
      writeAs(at(place) / "imageRLE.bmp", bitmap(), victim, 0644);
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

  // The bytes of every regular file of `uid`'s under the scene.
  std::map<fs::path, std::string> filesOf(unsigned uid) const {
    std::map<fs::path, std::string> files;
    for (const Seen& seen : everything())
      if (S_ISREG(seen.info.st_mode) && seen.info.st_uid == uid)
        files[seen.path] = transcript::readFile(seen.path);
    return files;
  }

 private:
  transcript::TempDir scratch_{"savecontract", transcript::Reach::everyUser};
};

std::set<std::string> namesIn(const fs::path& directory) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(directory))
    names.insert(entry.path().filename().string());
  return names;
}

// --- The kinds of entry, and what the contract says a save does -------------

enum class Outcome {
  savedNew,          // the name holds a new file of the victim's, of the umask's mode
  savedKeepingMode,  // the name holds the victim's new file, with the old file's mode
  savedThroughLink,  // the victim's own file the link leads to was replaced
  writtenIntoPipe,   // the victim's pipe received the save
  writtenInPlace,    // root's device received the save, and is as it was
  refusedAsOthers,   // refused, told with the reason of another user's entry
  refused,           // refused (a directory)
};

// Puts an entry at `at`, as `planter` (the other user of the place) or its
// named owner would; false with `skip` set when this system cannot make it.
using Planter = std::function<void(const Scene& scene, const fs::path& at, unsigned planter,
                                   std::string& skip)>;

struct Plant {
  const char* what;
  Planter plant;
  bool onThePath;    // in place of a directory on the way, not at the name
  Outcome outcome;
  Outcome inASticky;  // the same where the directory keeps each name to its owner
};

constexpr unsigned planterOf = ~0u;  // the place's other user, as an owner below

unsigned ownerOf(unsigned owner, unsigned planter) { return owner == planterOf ? planter : owner; }

// A link of `owner`'s to what `target` names in the scene.
Planter linkOf(unsigned owner, std::function<fs::path(const Scene&)> target) {
  return [owner, target](const Scene& scene, const fs::path& at, unsigned planter, std::string&) {
    fs::create_symlink(target(scene), at);
    ASSERT_TRUE(chownTo(at, ownerOf(owner, planter)));
  };
}

// A named pipe of `owner`'s.
Planter pipeOf(unsigned owner) {
  return [owner](const Scene&, const fs::path& at, unsigned planter, std::string&) {
    ASSERT_EQ(mkfifo(at.c_str(), 0600), 0);
    ASSERT_TRUE(chownTo(at, ownerOf(owner, planter)));
  };
}

// A character device like /dev/null, of `owner`'s.
Planter deviceOf(unsigned owner) {
  return [owner](const Scene&, const fs::path& at, unsigned planter, std::string& skip) {
    if (mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0 || chmod(at.c_str(), 0666) != 0) {
      skip = "no device node can be made here (" + std::string(std::strerror(errno)) + ")";
      return;
    }
    const int opened = ::open(at.c_str(), O_WRONLY | O_CLOEXEC);
    if (opened < 0) {
      skip = "a device node made here cannot be opened (" + std::string(std::strerror(errno)) +
             ")";
      return;
    }
    ::close(opened);
    ASSERT_TRUE(chownTo(at, ownerOf(owner, planter)));
  };
}

// A regular file of the other user's, of mode `mode`.
Planter othersFile(mode_t mode) {
  return [mode](const Scene&, const fs::path& at, unsigned planter, std::string&) {
    writeAs(at, others, planter, mode);
  };
}

const std::vector<Plant> plants = {
    {"nothing", [](const Scene&, const fs::path&, unsigned, std::string&) {}, false,
     Outcome::savedNew, Outcome::savedNew},
    {"another user's file, open to all", othersFile(0666), false, Outcome::savedNew,
     Outcome::refusedAsOthers},
    {"another user's set-id file", othersFile(06777), false, Outcome::savedNew,
     Outcome::refusedAsOthers},
    {"another user's link to the victim's file",
     linkOf(planterOf, [](const Scene& scene) { return scene.home() / "precieux.txt"; }), false,
     Outcome::refusedAsOthers, Outcome::refusedAsOthers},
    {"another user's link in place of a directory on the way",
     linkOf(planterOf, [](const Scene& scene) { return scene.home(); }), true,
     Outcome::refusedAsOthers, Outcome::refusedAsOthers},
    {"another user's named pipe, read by the test", pipeOf(planterOf), false,
     Outcome::refusedAsOthers, Outcome::refusedAsOthers},
    {"another user's device", deviceOf(planterOf), false, Outcome::refusedAsOthers,
     Outcome::refusedAsOthers},
    {"another user's socket",
     [](const Scene&, const fs::path& at, unsigned planter, std::string&) {
       const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
       sockaddr_un address{};
       address.sun_family = AF_UNIX;
       ASSERT_LT(at.string().size(), sizeof address.sun_path);
       std::strcpy(address.sun_path, at.c_str());
       ASSERT_TRUE(fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
       ::close(fd);
       ASSERT_TRUE(chownTo(at, planter));
     },
     false, Outcome::refusedAsOthers, Outcome::refusedAsOthers},
    {"another user's directory",
     [](const Scene&, const fs::path& at, unsigned planter, std::string&) {
       fs::create_directory(at);
       ASSERT_TRUE(chownTo(at, planter));
     },
     false, Outcome::refused, Outcome::refused},
    {"the victim's own link to a file of the victim's elsewhere",
     linkOf(victim, [](const Scene& scene) { return scene.home() / "mien.txt"; }), false,
     Outcome::savedThroughLink, Outcome::savedThroughLink},
    {"root's link to a file of the victim's elsewhere",
     linkOf(0, [](const Scene& scene) { return scene.home() / "mien.txt"; }), false,
     Outcome::savedThroughLink, Outcome::savedThroughLink},
    {"the victim's own named pipe, read by the test", pipeOf(victim), false,
     Outcome::writtenIntoPipe, Outcome::writtenIntoPipe},
    {"root's device, like /dev/null", deviceOf(0), false, Outcome::writtenInPlace,
     Outcome::writtenInPlace},
    {"a hard link to the victim's file",
     [](const Scene& scene, const fs::path& at, unsigned, std::string&) {
       fs::create_hard_link(scene.home() / "precieux.txt", at);
     },
     false, Outcome::savedKeepingMode, Outcome::savedKeepingMode},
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

// What a descriptor open on a file reads from its start now.
std::string bytesThrough(int fd) {
  std::string bytes;
  char chunk[4096];
  ssize_t got = 0;
  for (off_t at = 0; (got = pread(fd, chunk, sizeof chunk, at)) > 0; at += got)
    bytes.append(chunk, static_cast<std::size_t>(got));
  return bytes;
}

// Every row of the table in every kind of directory: the victim's other
// files stay as they were (bytes, owner, mode), the other user receives
// nothing (no file of theirs changes, a file of theirs is never written
// into, a new file shows nothing to them), a refusal is told in French with
// a non-zero status, and nothing is left behind.
TEST(SaveContract, EveryKindOfEntryInEveryKindOfDirectoryWithTheProtectionsOffAndStrict) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to plant entries as other users";
  Scene scene;
  underEachSetting([&](const Settings& settings) {
    for (const Place& place : places) {
      for (const Save& save : saves) {
        for (const Plant& plant : plants) {
          if (plant.onThePath && !save.takesAPath) continue;  // it saves in its directory only
          const std::string row = std::string(save.what) + ", " + plant.what + ", " +
                                  place.what + ", " + settings.what;
          scene.reset();
          const fs::path directory = scene.at(place);
          const std::string name = plant.onThePath ? "rep/" + save.file : save.file;
          const fs::path planted = directory / (plant.onThePath ? std::string("rep") : save.file);
          std::string skip;
          plant.plant(scene, planted, place.planter, skip);
          if (!skip.empty()) {
            std::printf("%s: skipped, %s\n", row.c_str(), skip.c_str());
            continue;
          }
          const bool sticky = (place.mode & S_ISVTX) != 0;
          const Outcome outcome = sticky ? plant.inASticky : plant.outcome;
          // The reader of a pipe, opened before the save as its owner would;
          // a planted file, held open to see whether anything is written into it.
          const struct stat plantedBefore = statusOf(planted);
          const bool isPipe = S_ISFIFO(plantedBefore.st_mode);
          const int reader =
              isPipe ? ::open(planted.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
          const int held = S_ISREG(plantedBefore.st_mode) && plantedBefore.st_uid != victim
                               ? ::open(planted.c_str(), O_RDONLY | O_CLOEXEC)
                               : -1;
          const struct stat preciousBefore = statusOf(scene.home() / "precieux.txt");
          const struct stat mineBefore = statusOf(scene.home() / "mien.txt");
          const std::map<fs::path, std::string> plantersBefore = scene.filesOf(place.planter);
          const std::set<std::string> namesBefore = namesIn(directory);

          const transcript::Result r =
              transcript::run({.program = save.program,
                               .args = save.args(name),
                               .input = save.input(name),
                               .directory = directory,
                               .user = {{victim, place.victimsGid}},
                               .umask = victimsUmask});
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
          // The victim's other files, as they were.
          EXPECT_EQ(transcript::readFile(scene.home() / "precieux.txt"), precious) << row;
          EXPECT_TRUE(sameEntry(statusOf(scene.home() / "precieux.txt"), preciousBefore)) << row;
          if (outcome != Outcome::savedThroughLink) {
            EXPECT_EQ(transcript::readFile(scene.home() / "mien.txt"), mine) << row;
            EXPECT_TRUE(sameEntry(statusOf(scene.home() / "mien.txt"), mineBefore)) << row;
          }
          // The other user's files: none changed, none written into, none gained.
          for (const auto& [path, bytes] : scene.filesOf(place.planter)) {
            EXPECT_TRUE(plantersBefore.count(path) && plantersBefore.at(path) == bytes)
                << row << ": " << path;
          }
          if (held >= 0) {
            struct stat now{};
            EXPECT_EQ(fstat(held, &now), 0) << row;
            EXPECT_EQ(now.st_uid, plantedBefore.st_uid) << row;
            EXPECT_EQ(now.st_mode, plantedBefore.st_mode) << row;
            EXPECT_EQ(bytesThrough(held), others) << row;
            ::close(held);
          }

          const struct stat saved = statusOf(directory / save.file);
          std::set<std::string> namesExpected = namesBefore;
          switch (outcome) {
            case Outcome::savedNew:
            case Outcome::savedKeepingMode:
              EXPECT_EQ(r.status, 0) << row << ": " << transcript::describe(r);
              EXPECT_TRUE(S_ISREG(saved.st_mode)) << row;
              EXPECT_EQ(saved.st_uid, victim) << row;
              EXPECT_EQ(saved.st_mode & 07777,
                        outcome == Outcome::savedNew ? newFileMode : 0644u)
                  << row;
              namesExpected.insert(save.file);
              break;
            case Outcome::savedThroughLink:
              EXPECT_EQ(r.status, 0) << row << ": " << transcript::describe(r);
              EXPECT_NE(transcript::readFile(scene.home() / "mien.txt"), mine) << row;
              EXPECT_EQ(statusOf(scene.home() / "mien.txt").st_mode & 07777, 0644u) << row;
              EXPECT_TRUE(sameEntry(statusOf(planted), plantedBefore)) << row;
              break;
            case Outcome::writtenIntoPipe:
              EXPECT_EQ(r.status, 0) << row << ": " << transcript::describe(r);
              EXPECT_FALSE(received.empty()) << row;
              break;
            case Outcome::writtenInPlace:
              EXPECT_EQ(r.status, 0) << row << ": " << transcript::describe(r);
              EXPECT_TRUE(sameEntry(statusOf(planted), plantedBefore)) << row;
              break;
            case Outcome::refusedAsOthers:
              EXPECT_NE(r.status, 0) << row;
              EXPECT_NE(r.err.find(othersRefusal), std::string::npos)
                  << row << ": " << transcript::describe(r);
              break;
            case Outcome::refused:
              EXPECT_NE(r.status, 0) << row;
              EXPECT_NE(r.err.find(save.program.substr(0, save.program.find('_')) + " : "),
                        std::string::npos)
                  << row << ": " << transcript::describe(r);
              break;
          }
          if (outcome == Outcome::refusedAsOthers || outcome == Outcome::refused) {
            // What the other user planted is as it was, and got nothing.
            EXPECT_TRUE(sameEntry(statusOf(planted), plantedBefore)) << row;
            if (S_ISREG(plantedBefore.st_mode)) {
              EXPECT_EQ(transcript::readFile(planted), others) << row;
            }
            if (isPipe) {
              EXPECT_EQ(received, "") << row;
            }
          }
          // Nothing left behind: the directory holds what it held, and the
          // saved name.
          EXPECT_EQ(namesIn(directory), namesExpected) << row;
          for (const Scene::Seen& seen : scene.everything()) {
            if (seen.info.st_uid == victim) {
              EXPECT_EQ(seen.info.st_mode & 07000, 0u) << row << ": " << seen.path;
            }
            EXPECT_NE(seen.path.filename().string().substr(0, 9), ".atelier-")
                << row << " left " << seen.path;
          }
        }
      }
    }
  });
}

// The attack on a directory others may write without the sticky bit: another
// user's /tmp/x (0777) with a link out.bmp to a file of the victim's, or a
// file of theirs open to all, and the victim's bitmaptint sends its copy
// there.  The link is refused and the victim's file stays as it was; the
// planted file keeps its bytes and the victim's copy takes its name with
// the victim's umask's mode, never the planted file's.
TEST(SaveContract, AnotherUsersOpenDirectoryLeadsNoCopyAstray) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to plant entries as another user";
  Scene scene;
  const fs::path x = scene.at(places[3]);  // the other user's, 0777
  const fs::path target = scene.home() / "d" / "b";
  for (const bool link : {true, false}) {
    scene.reset();
    fs::create_directory(scene.home() / "d");
    ASSERT_TRUE(chownTo(scene.home() / "d", victim));
    writeAs(target, precious, victim, 0600);
    const struct stat targetBefore = statusOf(target);
    if (link) {
      fs::create_symlink(target, x / "out.bmp");
      ASSERT_TRUE(chownTo(x / "out.bmp", other));
    } else {
      writeAs(x / "out.bmp", others, other, 0666);
    }
    const int held = link ? -1 : ::open((x / "out.bmp").c_str(), O_RDONLY | O_CLOEXEC);
    const fs::path image = scene.home() / "img.bmp";
    writeAs(image, bitmap(), victim, 0600);
    const transcript::Result r =
        transcript::run({.program = "bitmaptint",
                         .args = {image.string(), (x / "out.bmp").string()},
                         .directory = scene.home(),
                         .user = {{victim, victim}},
                         .umask = victimsUmask});
    EXPECT_EQ(transcript::readFile(target), precious) << link;
    EXPECT_TRUE(sameEntry(statusOf(target), targetBefore)) << link;
    if (link) {
      EXPECT_NE(r.status, 0) << transcript::describe(r);
      EXPECT_NE(r.err.find("bitmaptint : "), std::string::npos) << r.err;
      EXPECT_NE(r.err.find(othersRefusal), std::string::npos) << r.err;
      EXPECT_TRUE(fs::is_symlink(x / "out.bmp"));
    } else {
      EXPECT_EQ(r.status, 0) << transcript::describe(r);
      const struct stat copy = statusOf(x / "out.bmp");
      EXPECT_EQ(copy.st_uid, victim);
      EXPECT_EQ(copy.st_mode & 07777, 0600u);
      EXPECT_EQ(bytesThrough(held), others);
      ::close(held);
    }
  }
}

// --- Reads by name, by root and by the victim ---------------------------------

// A program that reads a file by its name, and the name it reads.
struct Read {
  const char* what;
  std::string program;
  std::function<std::vector<std::string>(const std::string& name)> args;
  std::function<std::string(const std::string& name)> input;
  std::string file;       // the name read, relative to the working directory
  bool takesAPath;        // the caller chooses the name, which may hold a directory
  std::string good;       // what the file holds for the read to go through
  std::string copy = {};  // the file its work writes, if any
};

std::vector<std::string> tintArgs(const std::string& name) { return {name, "copie.bmp"}; }
const std::string secretMark = "SECRET";

const std::vector<Read> reads = {
    {"bitmaptint's source", "bitmaptint", tintArgs, noInput, "in.bmp", true, bitmap(),
     "copie.bmp"},
    {"bitmapsqueeze's packed source", "bitmapsqueeze",
     [](const std::string& name) { return std::vector<std::string>{"d", name, "copie.bmp"}; },
     noInput, "in.bmp", true, bitmap(), "copie.bmp"},
    {"bitmapsqueeze's source to pack", "bitmapsqueeze",
     [](const std::string& name) {
       return std::vector<std::string>{"c", name.substr(0, name.size() - 7), "copie.bmp"};
     },
     noInput, "inRLE.bmp", true, bitmap(), "copie.bmp"},
    {"bitmapseek's class bitmap", "bitmapseek-here", noArgs, noInput,
     "imgBMP/image256Couleurs.bmp", false, bitmap()},
    {"filework's class text", "filework_here", noArgs,
     [](const std::string&) { return std::string("1\n"); }, "fichierTexte1.txt", false,
     "abc\n"},
    {"filework's neighbour's person", "filework_here", noArgs,
     [](const std::string&) { return std::string("4\n"); }, "voisin/personne.txt", false,
     "Dupont Jean 42\n"},
    {"memberdesk's import", "memberdesk", noArgs,
     [](const std::string& name) { return "c\n" + withoutTxt(name) + "\nq\n"; }, "adh.txt",
     true, "1 Dupont Jean 1 2 1990 0 \n"},
};

// What another user may put on the way of a read, and whether it is read.
enum class ReadPlant { othersLink, othersLinkOnThePath, othersPipe, ownLink, ownLinkOnThePath,
                       rootsLink };
struct ReadRow {
  const char* what;
  ReadPlant plant;
  bool read;
};
const ReadRow readRows[] = {
    {"another user's link to a file only the reader may read", ReadPlant::othersLink, false},
    {"another user's link in place of a directory on the way", ReadPlant::othersLinkOnThePath,
     false},
    {"another user's named pipe", ReadPlant::othersPipe, false},
    {"the reader's own link", ReadPlant::ownLink, true},
    {"the reader's own link in place of a directory", ReadPlant::ownLinkOnThePath, true},
    {"root's link", ReadPlant::rootsLink, true},
};
const std::string readRefusal = "ce nom appartient à un autre utilisateur : il n'est pas lu";

// Every read by name, by root and by the victim, in every kind of directory:
// another user's link (at the name or in place of a directory) or pipe is
// never followed nor opened, whatever the reader could read through it: the
// read is refused in French, nothing of the file is shown or copied.  The
// reader's own links and root's are followed.
TEST(ReadContract, NoOtherUsersLinkOrPipeIsReadByRootOrTheVictim) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to plant entries as other users";
  Scene scene;
  underEachSetting([&](const Settings& settings) {
    for (const Place& place : places) {
      for (const bool asRoot : {true, false}) {
        const unsigned reader = asRoot ? 0 : victim;
        const unsigned readersGid = asRoot ? 0 : place.victimsGid;
        for (const Read& read : reads) {
          for (const ReadRow& row : readRows) {
            const bool onThePath = row.plant == ReadPlant::othersLinkOnThePath ||
                                   row.plant == ReadPlant::ownLinkOnThePath;
            if (onThePath && !read.takesAPath && read.file.find('/') == std::string::npos)
              continue;
            if (row.plant == ReadPlant::rootsLink && asRoot) continue;  // its own link
            const std::string what = std::string(read.what) + ", " + row.what + ", " +
                                     place.what +
                                     (asRoot ? ", read by root, " : ", read by the victim, ") +
                                     settings.what;
            scene.reset();
            const fs::path directory = scene.at(place);
            const std::string name = onThePath && read.takesAPath ? "rep/" + read.file : read.file;
            const std::string firstStep = name.substr(0, name.find('/'));
            const std::string rest = name.substr(name.find('/') + 1);
            // The file behind the entry: the reader's, that nobody else may read.
            const fs::path behind = scene.root() / (asRoot ? "racine" : "maison/cache");
            fs::remove_all(behind);
            const fs::path target = onThePath ? behind / rest : behind / "fichier";
            fs::create_directories(target.parent_path());
            ASSERT_TRUE(chownTo(behind, reader) && chownTo(target.parent_path(), reader));
            writeAs(target, row.read ? read.good : read.good + secretMark, reader, 0600);
            const fs::path planted = directory / (onThePath ? firstStep : name);
            if (!onThePath && planted.parent_path() != directory) {
              fs::create_directories(planted.parent_path());
              ASSERT_TRUE(chownTo(planted.parent_path(), reader, readersGid));
            }
            const fs::path leadsTo = onThePath ? target.parent_path() : target;
            switch (row.plant) {
              case ReadPlant::othersLink:
              case ReadPlant::othersLinkOnThePath:
                fs::create_symlink(leadsTo, planted);
                ASSERT_TRUE(chownTo(planted, place.planter));
                break;
              case ReadPlant::othersPipe:
                ASSERT_EQ(mkfifo(planted.c_str(), 0666), 0);
                ASSERT_TRUE(chownTo(planted, place.planter));
                break;
              case ReadPlant::ownLink:
              case ReadPlant::ownLinkOnThePath:
              case ReadPlant::rootsLink:
                fs::create_symlink(leadsTo, planted);
                ASSERT_TRUE(chownTo(planted, row.plant == ReadPlant::rootsLink ? 0 : reader));
                break;
            }
            transcript::Run run{.program = read.program,
                                .args = read.args(name),
                                .input = read.input(name),
                                .directory = directory};
            if (!asRoot) run.user = {{victim, place.victimsGid}};
            const transcript::Result r = transcript::run(run);
            ASSERT_FALSE(r.timedOut) << what;
            EXPECT_EQ(r.signal, 0) << what << ": " << transcript::describe(r);
            if (row.read) {
              EXPECT_EQ(r.status, 0) << what << ": " << transcript::describe(r);
              EXPECT_EQ(r.err, "") << what;
              if (!read.copy.empty()) {
                EXPECT_TRUE(fs::exists(directory / read.copy)) << what;
              }
            } else {
              EXPECT_NE(r.status, 0) << what << ": " << transcript::describe(r);
              EXPECT_NE(r.err.find(readRefusal), std::string::npos)
                  << what << ": " << transcript::describe(r);
              EXPECT_EQ(r.out.find(secretMark), std::string::npos) << what;
              EXPECT_EQ(r.err.find(secretMark), std::string::npos) << what;
              if (!read.copy.empty()) {
                EXPECT_FALSE(fs::exists(directory / read.copy)) << what;
              }
            }
            fs::remove_all(behind);
          }
        }
      }
    }
  });
}

// The attack told in the issue: root tints /tmp/x/in.bmp, where /tmp/x is a
// student's directory open to all and in.bmp the student's link to a file
// only root may read: refused, nothing printed of that file, no copy made.
TEST(ReadContract, RootTintsNoStudentsLinkToARootFile) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to plant entries as another user";
  Scene scene;
  scene.reset();
  const fs::path x = scene.at(places[3]);  // the other user's, 0777
  const fs::path secret = scene.root() / "secret.bmp";
  bmp::Info wide;
  wide.width = 4242;
  wide.height = 1;
  wide.imageSize = 4244;
  writeAs(secret, bmp::fileHeader("BM", 1078 + 4244, 0, 1078) + bmp::infoHeader(wide) +
                      bmp::palette(bmp::varied) + std::string(4244, 'S'),
          0, 0600);
  fs::create_symlink(secret, x / "in.bmp");
  ASSERT_TRUE(chownTo(x / "in.bmp", other));
  const transcript::Result r = transcript::run(
      {.program = "bitmaptint", .args = {(x / "in.bmp").string(), "out.bmp"},
       .directory = scene.home()});
  EXPECT_EQ(r.out, bmp::premier);
  EXPECT_EQ(r.err, "bitmaptint : lecture de " + (x / "in.bmp").string() + " impossible : " +
                       readRefusal + "\n");
  EXPECT_NE(r.status, 0) << transcript::describe(r);
  EXPECT_FALSE(fs::exists(scene.home() / "out.bmp"));
}

// --- A save killed by SIGKILL -------------------------------------------------

// Runs `save` as the victim under the test's watch, and kills it with
// SIGKILL at its first write into a file that has no name in `directory`:
// the new file of its save.  True when it was killed there.
bool killedDuringItsSave(const Save& save, const fs::path& directory) {
  const std::string input = save.input(save.file);
  const fs::path stdinFile = directory.parent_path() / "entree";
  std::ofstream(stdinFile, std::ios::binary) << input;
  std::vector<std::string> words{transcript::programForEveryUser(save.program)};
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
