// Where a file is: what a save or a read finds at its name (findEntry,
// trusted), and
// where the kernel found a file it opened by a name (locate, placeOf), so
// that the rest of a save or a lock works from descriptors rather than from
// a name read back.
//
// Its part of the contract is written in fileio.h (the walk of a save and
// what it trusts, at class Replacement, which reads by name share; the links a lock lets the kernel
// follow, at class Lock).  Behind a user's own link, the directory is the
// one the kernel shows holding the file it opened, and its entry there must
// be that same file: anything else is a name that changed.
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fileio.h"
#include "fileio_internal.h"

namespace fileio::detail {

bool sameFile(const struct stat& one, const struct stat& other) {
  return one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string nameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

namespace {

// Opens a directory that the kernel names without a link on the way (the
// name comes from the kernel itself, so a link there is one put in since),
// where the kernel can be asked that; by its name otherwise, the entry then
// being checked by the caller all the same.
Descriptor openDirectoryAsShown(const std::string& path) {
  open_how how{};
  how.flags = O_PATH | O_DIRECTORY | O_CLOEXEC;
  how.resolve = RESOLVE_NO_SYMLINKS;
  const long fd = syscall(SYS_openat2, AT_FDCWD, path.c_str(), &how, sizeof how);
  if (fd >= 0) return Descriptor(static_cast<int>(fd));
  if (errno != ENOSYS && errno != EPERM) return Descriptor();
  return Descriptor(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

}  // namespace

int locate(Place& place, int opened, const struct stat& info) {
  struct stat entry{};
  if (fstatat(place.directory.get(), place.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? nameChanged : errno;
  if (sameFile(entry, info) && !S_ISLNK(entry.st_mode)) return 0;
  if (!S_ISLNK(entry.st_mode)) return nameChanged;
  const std::string shown = "/proc/self/fd/" + std::to_string(opened);
  char real[PATH_MAX];
  const ssize_t length = readlink(shown.c_str(), real, sizeof real - 1);
  if (length < 0) return errno;
  real[length] = '\0';
  if (real[0] != '/') return nameChanged;  // a file with no name left
  Place found{Descriptor(), nameOf(real), directoryOf(real)};
  found.directory = openDirectoryAsShown(found.directoryPath);
  if (!found.directory) return errno == ENOENT || errno == ELOOP ? nameChanged : errno;
  if (fstatat(found.directory.get(), found.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 ||
      !sameFile(entry, info) || S_ISLNK(entry.st_mode))
    return nameChanged;
  place = std::move(found);
  return 0;
}

int placeOf(const char* path, Place& place) {
  const std::string whole(path);
  place.directoryPath = directoryOf(whole);
  place.name = nameOf(whole);
  place.directory.reset(::open(place.directoryPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  return place.directory ? 0 : errno;
}

namespace {

// As the kernel: a name that leads through more links is a loop.
constexpr int mostLinks = 40;

// Adds the steps of `path` in front of those left to walk (`left` holds
// them last first); empty steps (doubled slashes) are none.
void putInFront(std::vector<std::string>& left, std::string_view path) {
  std::vector<std::string> steps;
  for (std::size_t start = 0; start <= path.size();) {
    std::size_t slash = path.find('/', start);
    if (slash == std::string_view::npos) slash = path.size();
    if (slash > start) steps.emplace_back(path.substr(start, slash - start));
    start = slash + 1;
  }
  left.insert(left.end(), steps.rbegin(), steps.rend());
}

// The directory a walk starts from: the root, or the current directory.
int startAt(bool absolute, Descriptor& directory, struct stat& info) {
  directory.reset(::open(absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!directory) return errno;
  return fstat(directory.get(), &info) == 0 ? 0 : errno;
}

// What the link that the kernel opened (`link`) says, read from that very
// link: no name is looked up again.
int targetOf(int link, std::string& target) {
  char bytes[PATH_MAX];
  const ssize_t length = readlinkat(link, "", bytes, sizeof bytes);
  if (length < 0) return errno;
  if (static_cast<std::size_t>(length) == sizeof bytes) return ENAMETOOLONG;
  target.assign(bytes, static_cast<std::size_t>(length));
  return 0;
}

}  // namespace

bool trusted(const struct stat& entry) {
  return entry.st_uid == geteuid() || entry.st_uid == 0;
}

// The walk decides each step on what the kernel opened: a step is opened
// relative to the descriptor of the directory before it, with O_NOFOLLOW,
// and looked at through its own descriptor; a link is read through its
// descriptor too.  No name is ever looked at and then opened again, so no
// other user can slip anything between a look and the use of what it saw.
int findEntry(const char* path, Entry& entry) {
  std::vector<std::string> left;
  putInFront(left, path);
  Descriptor directory;
  struct stat directoryInfo{};
  if (const int error = startAt(path[0] == '/', directory, directoryInfo)) return error;
  int links = 0;
  bool lastIsALinksTarget = false;
  while (!left.empty()) {
    std::string step = std::move(left.back());
    left.pop_back();
    const bool last = left.empty();
    Descriptor opened(openat(directory.get(), step.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    if (!opened) {
      if (errno != ENOENT || !last || lastIsALinksTarget) return errno;
      entry.directory = std::move(directory);
      entry.directoryInfo = directoryInfo;
      entry.name = std::move(step);
      return 0;  // a free name
    }
    struct stat info{};
    if (fstat(opened.get(), &info) != 0) return errno;
    if (S_ISLNK(info.st_mode)) {
      if (!trusted(info)) return othersEntry;
      if (++links > mostLinks) return ELOOP;
      std::string target;
      if (const int error = targetOf(opened.get(), target)) return error;
      if (target.empty()) return ENOENT;
      if (last) lastIsALinksTarget = true;
      if (target[0] == '/') {
        if (const int error = startAt(true, directory, directoryInfo)) return error;
      }
      putInFront(left, target);
      continue;
    }
    if (!last) {
      if (!S_ISDIR(info.st_mode)) return ENOTDIR;
      directory = std::move(opened);
      directoryInfo = info;
      continue;
    }
    entry.directory = std::move(directory);
    entry.directoryInfo = directoryInfo;
    entry.name = std::move(step);
    entry.opened = std::move(opened);
    entry.info = info;
    return 0;
  }
  return EISDIR;  // a link to the root: a directory
}

}  // namespace fileio::detail
