// A hostile user in a shared sticky directory (such as /tmp) keeps putting a
// link, named like the file another user is about to save there, that points
// at that user's own precious file.  However the two interleave, the save
// never lands in the precious file: the kernel refuses the link (with
// fs.protected_symlinks), or the save finds its name changed and ends, or it
// makes its own file.  Every program that saves into the current directory
// or a named path is run, hundreds of first saves in all.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "transcript.h"

namespace fs = std::filesystem;

namespace {

constexpr unsigned victim = 61001;
constexpr unsigned hostile = 61002;
constexpr int runsPerSave = 200;

const std::string precious = "à garder, à personne d'autre";

// The hostile user's process: puts the link and takes it away, over and
// over, until it is ended.
class Flipper {
 public:
  Flipper(const fs::path& link, const fs::path& target) {
    pid_ = fork();
    if (pid_ != 0) return;
    if (setgroups(0, nullptr) != 0 || setresgid(hostile, hostile, hostile) != 0 ||
        setresuid(hostile, hostile, hostile) != 0)
      _exit(1);
    for (;;) {
      static_cast<void>(symlink(target.c_str(), link.c_str()));
      static_cast<void>(unlink(link.c_str()));
    }
  }
  ~Flipper() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  Flipper(const Flipper&) = delete;
  Flipper& operator=(const Flipper&) = delete;
  bool started() const { return pid_ > 0; }

 private:
  pid_t pid_ = -1;
};

// A minimal 256-colour bitmap: headers, palette and a few pixels, enough
// for both copiers.
std::string bitmap() {
  std::string bytes(1078 + 14, '\0');
  bytes[0] = 'B';
  bytes[1] = 'M';
  bytes[2] = static_cast<char>(bytes.size() & 0xFF);
  bytes[3] = static_cast<char>(bytes.size() >> 8);
  bytes[10] = static_cast<char>(1078 & 0xFF);
  bytes[11] = static_cast<char>(1078 >> 8);
  bytes[14] = 40;  // image header size
  bytes[18] = 7;   // width
  bytes[22] = 2;   // height
  bytes[26] = 1;   // planes
  bytes[28] = 8;   // bits per pixel
  for (int i = 0; i < 14; ++i) bytes[1078 + i] = static_cast<char>(i);
  return bytes;
}

struct Save {
  const char* what;
  std::string program;
  std::vector<std::string> args;
  std::string input;
  std::string target;  // the name it saves under, in the shared directory
};

const std::string person = "Dupont\nJean\n42\n72.5\nm\n";

const std::vector<Save> saves = {
    {"filework's text person file", "filework_here", {}, "2\n" + person, "personnes.txt"},
    {"filework's binary person file", "filework_here", {}, "3\n" + person, "personnes.b"},
    {"memberdesk's export", "memberdesk", {}, "x\nadh\nq\n", "adh.txt"},
    {"bitmaptint's copy", "bitmaptint", {"image.bmp", "rouge.bmp"}, "", "rouge.bmp"},
    {"bitmapsqueeze's unpacked copy", "bitmapsqueeze", {"d", "image.bmp", "plain.bmp"}, "",
     "plain.bmp"},
    {"bitmapsqueeze's packed copy", "bitmapsqueeze", {"c", "image", "packed.bmp"}, "",
     "packed.bmp"},
};

TEST(LinkRace, NoSaveLandsInTheVictimsFile) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to run as two other users";
  const transcript::ProtectedSymlinks protection;
  if (!protection.on()) GTEST_SKIP() << "fs.protected_symlinks cannot be set on this machine";

  const transcript::TempDir scratch("linkrace", transcript::Reach::everyUser);
  const fs::path root = scratch.path();
  ASSERT_EQ(chmod(root.c_str(), 0755), 0);
  const fs::path home = root / "maison";
  const fs::path shared = root / "partage";
  fs::create_directory(home);
  fs::create_directory(shared);
  ASSERT_EQ(chown(home.c_str(), victim, victim), 0);
  ASSERT_EQ(chmod(home.c_str(), 0700), 0);
  ASSERT_EQ(chmod(shared.c_str(), 01777), 0);  // like /tmp, owned by root
  const fs::path treasure = home / "precieux.txt";
  std::ofstream(treasure) << precious;
  ASSERT_EQ(chown(treasure.c_str(), victim, victim), 0);
  ASSERT_EQ(chmod(treasure.c_str(), 0644), 0);
  struct stat before{};
  ASSERT_EQ(stat(treasure.c_str(), &before), 0);
  // The sources, the victim's own.
  for (const char* source : {"image.bmp", "imageRLE.bmp"}) {
    std::ofstream(shared / source, std::ios::binary) << bitmap();
    ASSERT_EQ(chown((shared / source).c_str(), victim, victim), 0);
  }

  for (const Save& save : saves) {
    int refused = 0;
    {
      const Flipper flipper(shared / save.target, treasure);
      ASSERT_TRUE(flipper.started());
      for (int run = 0; run < runsPerSave; ++run) {
        const transcript::Result r = transcript::run({.program = save.program,
                                                      .args = save.args,
                                                      .input = save.input,
                                                      .directory = shared,
                                                      .user = {{victim, victim}}});
        EXPECT_FALSE(r.timedOut) << save.what;
        EXPECT_EQ(r.signal, 0) << save.what << ": " << transcript::describe(r);
        if (r.status != 0) ++refused;
        ASSERT_EQ(transcript::readFile(treasure), precious) << save.what << ", run " << run;
        // The victim's own file, made by a save that won the race, is taken
        // away, so that every run is a first save.
        struct stat left{};
        if (lstat((shared / save.target).c_str(), &left) == 0 && left.st_uid == victim)
          fs::remove(shared / save.target);
      }
    }
    // The flipper's link is gone with it.
    fs::remove(shared / save.target);
    for (const auto& entry : fs::directory_iterator(shared))
      EXPECT_NE(entry.path().filename().string().substr(0, 1), ".")
          << save.what << " left " << entry.path();
    std::printf("%s: %d of %d saves refused\n", save.what, refused, runsPerSave);
  }
  struct stat after{};
  ASSERT_EQ(stat(treasure.c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);  // the very file, never replaced
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
}

}  // namespace
