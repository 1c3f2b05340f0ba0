// The group of a setgid program, in a child process that the test makes
// "setgid" by hand (real group 4321, effective and saved 1234).  Only root
// can set up such groups; the installed program itself is tried by the
// package's own checks, as ordinary users.
#include "privilege.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

constexpr gid_t user = 4321;
constexpr gid_t program = 1234;

// Runs `steps` in a child and returns its exit status: 0 when every step saw
// the groups it expected, otherwise the number of the first step that did not.
template <typename Steps>
int inChild(Steps steps) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (setresgid(user, program, program) != 0) _exit(100);
    _exit(steps());
  }
  int status = 0;
  if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// Whether the real, effective and saved groups are those given.
bool groupsAre(gid_t real, gid_t effective, gid_t saved) {
  gid_t r = 0;
  gid_t e = 0;
  gid_t s = 0;
  return getresgid(&r, &e, &s) == 0 && r == real && e == effective && s == saved;
}

TEST(Privilege, TheGroupIsHeldOnlyWhileAGroupHeldLives) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to set up the groups of a setgid program";
  EXPECT_EQ(inChild([] {
              privilege::giveUpGroup();
              if (!groupsAre(user, user, program)) return 1;
              {
                const privilege::GroupHeld held;
                if (!groupsAre(user, program, program)) return 2;
              }
              if (!groupsAre(user, user, program)) return 3;
              // A second call changes nothing: the program's group is still known.
              privilege::giveUpGroup();
              const privilege::GroupHeld again;
              return groupsAre(user, program, program) ? 0 : 4;
            }),
            0);
}

TEST(Privilege, AProgramThatIsNotSetgidKeepsItsGroup) {
  const pid_t pid = fork();
  if (pid == 0) {
    const gid_t before = getegid();
    privilege::giveUpGroup();
    const privilege::GroupHeld held;
    _exit(getegid() == before && getgid() == before ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
