// The lock that guards a shared data file (Lock), and who held it when a
// session gave up waiting (the kernel's table of locks).
//
// Its part of the contract is written in fileio.h, at class Lock.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

#include "fileio.h"
#include "fileio_internal.h"

namespace fileio {

using namespace detail;

namespace {

// The process that holds a whole-file lock on the file described by `info`,
// from the kernel's table of locks: "1: FLOCK  ADVISORY  WRITE 1234
// 08:01:5678 0 EOF" (a waiting one has "->" before its kind).
LockHolder holderOf(const struct stat& info) {
  LockHolder holder;
  File table;
  if (openForReading("/proc/locks", table) != 0) return holder;
  char line[256];
  while (std::fgets(line, sizeof line, table.get()) != nullptr) {
    char kind[16];
    char mode[16];
    long pid = 0;
    unsigned major = 0;
    unsigned minor = 0;
    unsigned long long inode = 0;
    if (std::sscanf(line, "%*d: %15s %*s %15s %ld %x:%x:%llu", kind, mode, &pid, &major, &minor,
                    &inode) != 6)
      continue;
    if (std::strcmp(kind, "->") == 0 || pid <= 0) continue;
    if (major != major(info.st_dev) || minor != minor(info.st_dev) ||
        inode != static_cast<unsigned long long>(info.st_ino))
      continue;
    holder.pid = pid;
    struct stat process{};
    const std::string directory = "/proc/" + std::to_string(pid);
    if (stat(directory.c_str(), &process) == 0) holder.uid = static_cast<long>(process.st_uid);
    break;
  }
  return holder;
}

// Where the lock file of `dataFile` goes: beside the real file when the
// kernel follows a link to it (see locate), beside the name otherwise.
int lockPlaceOf(const char* dataFile, bool followLinks, Place& place) {
  if (const int error = placeOf(dataFile, place)) return error;
  if (!followLinks || place.name.empty()) return 0;
  const Descriptor opened(openat(place.directory.get(), place.name.c_str(), O_PATH | O_CLOEXEC));
  if (!opened) return errno == ENOENT ? 0 : errno;  // not made yet: beside its name
  struct stat info{};
  if (fstat(opened.get(), &info) != 0) return errno;
  return locate(place, opened.get(), info);
}

}  // namespace

Lock::~Lock() = default;  // closing the lock file releases the lock

int Lock::acquire(const char* dataFile, const Sharing& sharing,
                  std::chrono::milliseconds patience) {
  file_.reset();
  holder_ = {};
  path_ = std::string(dataFile) + ".lock";
  Place place;
  if (const int error = lockPlaceOf(dataFile, sharing.followLinks, place)) return error;
  const std::string name = place.name + ".lock";
  if (place.directoryPath != directoryOf(dataFile))
    path_ = place.directoryPath + (place.directoryPath == "/" ? "" : "/") + name;
  // Not blocking, and no terminal taken for the session's: a lock file is a
  // regular file, never a link, a pipe or a device put in its place.
  Descriptor fd;
  if (const int error = openOrMake(place.directory.get(), name,
                                   O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                                   sharing.createMissing, shared::lockMode, fd))
    return error;
  struct stat info{};
  if (const int error = regularFile(fd.get(), info)) return error;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    const auto left = deadline - std::chrono::steady_clock::now();
    if (error != EWOULDBLOCK || left <= std::chrono::steady_clock::duration::zero()) {
      if (error == EWOULDBLOCK) holder_ = holderOf(info);
      return error;
    }
    // Short naps: a session holds the lock only while it reads or writes.
    const auto nap = std::min<std::chrono::nanoseconds>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(left), std::chrono::milliseconds(10));
    const auto nanoseconds = nap.count();
    const timespec pause{static_cast<time_t>(nanoseconds / 1000000000),
                         static_cast<long>(nanoseconds % 1000000000)};
    nanosleep(&pause, nullptr);  // woken early by a signal: simply tried again
  }
  file_ = std::move(fd);
  return 0;
}

}  // namespace fileio
