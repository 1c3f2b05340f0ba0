// Landlock, reached through its system calls (the C library has no
// wrappers); the header of the system's kernel when it has one.
#include "confinement.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdint>

#if __has_include(<linux/landlock.h>)
#include <linux/landlock.h>
#endif

namespace confinement {
namespace {

#ifndef LANDLOCK_CREATE_RULESET_VERSION
#define LANDLOCK_CREATE_RULESET_VERSION (1U << 0)
struct landlock_ruleset_attr {
  std::uint64_t handled_access_fs;
};
#define LANDLOCK_RULE_PATH_BENEATH 1
struct __attribute__((packed)) landlock_path_beneath_attr {
  std::uint64_t allowed_access;
  std::int32_t parent_fd;
};
#endif
#ifndef __NR_landlock_create_ruleset
#define __NR_landlock_create_ruleset 444
#define __NR_landlock_add_rule 445
#define __NR_landlock_restrict_self 446
#endif

// The rights of the first two versions of Landlock, which every kernel with
// Landlock knows; the 13 rights of version 1, then REFER (moving or linking
// a file between directories).
constexpr std::uint64_t bit(int n) { return std::uint64_t{1} << n; }
constexpr std::uint64_t execute = bit(0);
constexpr std::uint64_t readFile = bit(2);
constexpr std::uint64_t readDirectory = bit(3);
constexpr std::uint64_t versionOne = bit(13) - 1;
constexpr std::uint64_t refer = bit(13);
// The rights that make sense on a file (the others are a directory's).
constexpr std::uint64_t fileRights = execute | bit(1) | readFile;

// Read-only, for the C library (see confinement.h).
constexpr const char* forTheLibrary[] = {
    "/usr/lib",  "/lib",       "/lib64",          "/usr/share/locale", "/usr/share/zoneinfo",
    "/etc/localtime", "/etc/passwd", "/etc/group", "/etc/nsswitch.conf", "/etc/ld.so.cache",
    "/proc",
};

int version() {
  const long got = syscall(__NR_landlock_create_ruleset, nullptr, 0, LANDLOCK_CREATE_RULESET_VERSION);
  return got > 0 ? static_cast<int>(got) : 0;
}

// A rule for what `fd` is open on; a file takes a file's rights only.
// False when the kernel took none.
bool allow(int ruleset, int fd, std::uint64_t rights) {
  struct stat info{};
  if (fstat(fd, &info) != 0) return false;
  if (!S_ISDIR(info.st_mode)) rights &= fileRights;
  landlock_path_beneath_attr rule{};
  rule.allowed_access = rights;
  rule.parent_fd = fd;
  return syscall(__NR_landlock_add_rule, ruleset, LANDLOCK_RULE_PATH_BENEATH, &rule, 0) == 0;
}

}  // namespace

bool limitTo(std::initializer_list<int> directories) {
  const int abi = version();
  if (abi <= 0) return false;
  const std::uint64_t handled = versionOne | (abi >= 2 ? refer : 0);
  landlock_ruleset_attr attributes{};
  attributes.handled_access_fs = handled;
  const long made = syscall(__NR_landlock_create_ruleset, &attributes, sizeof attributes, 0);
  if (made < 0) return false;
  const int ruleset = static_cast<int>(made);
  // Confined without one of its own directories, the program could not do
  // its work: it stays as it is.
  for (const int directory : directories) {
    if (directory >= 0 && !allow(ruleset, directory, handled)) {
      close(ruleset);
      return false;
    }
  }
  for (const char* path : forTheLibrary) {
    const int fd = open(path, O_PATH | O_CLOEXEC);
    if (fd < 0) continue;
    [[maybe_unused]] const bool allowed = allow(ruleset, fd, readFile | readDirectory);
    close(fd);
  }
  // Without it an unprivileged process may not confine itself; it also keeps
  // anything the program might still start from gaining rights.
  const bool confined = prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                        syscall(__NR_landlock_restrict_self, ruleset, 0) == 0;
  close(ruleset);
  return confined;
}

}  // namespace confinement
