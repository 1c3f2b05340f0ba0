// The confinement (confinement.h) on a kernel with Landlock: a confined
// process given a link in its own directory to a file outside cannot write
// that file, nor read it, while its own directory stays its own.  Where the
// kernel has no Landlock the test says so in one line.
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "confinement.h"
#include "transcript.h"

namespace {

namespace fs = std::filesystem;

bool landlockHere() {
  return syscall(SYS_landlock_create_ruleset, nullptr, 0, 1U) > 0;  // the version query
}

void write(const fs::path& path, const std::string& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// What the child found, as its status: 0 when every expectation held.
int confinedChild(const fs::path& own) {
  const int directory = open(own.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (directory < 0 || !confinement::limitTo({directory})) return 10;
  const std::string link = (own / "lien").string();
  if (open(link.c_str(), O_WRONLY | O_TRUNC) >= 0 || errno != EACCES) return 11;
  if (open(link.c_str(), O_RDONLY) >= 0 || errno != EACCES) return 12;
  const int mine = open((own / "a-moi").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (mine < 0 || ::write(mine, "x", 1) != 1) return 13;
  close(mine);
  return 0;
}

TEST(Confinement, ALinkToAFileOutsideLeadsNowhere) {
  if (!landlockHere()) {
    std::printf("Confinement: skipped, the kernel has no Landlock\n");
    return;
  }
  transcript::TempDir outside("confinement-outside");
  transcript::TempDir own("confinement-own");
  write(outside.path() / "precieux", "precieux\n");
  fs::create_symlink(outside.path() / "precieux", own.path() / "lien");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(confinedChild(own.path()));
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(transcript::readFile((outside.path() / "precieux").string()), "precieux\n");
  EXPECT_EQ(transcript::readFile((own.path() / "a-moi").string()), "x");
}

// A directory the kernel cannot take a rule for (here a descriptor that is
// not open) leaves the program as it was: confined without it, it could not
// even write in its own directory.
TEST(Confinement, ADirectoryWithoutARuleConfinesNothing) {
  if (!landlockHere()) {
    std::printf("Confinement: skipped, the kernel has no Landlock\n");
    return;
  }
  transcript::TempDir own("confinement-unruled");
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int notOpen = 1000;
    close(notOpen);
    if (confinement::limitTo({notOpen})) _exit(10);
    const int mine = open((own.path() / "a-moi").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    _exit(mine >= 0 && ::write(mine, "x", 1) == 1 ? 0 : 11);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(transcript::readFile((own.path() / "a-moi").string()), "x");
}

}  // namespace
