// Where the kernel found a file: the directory that holds the very file it
// opened by a name, and the file's name there, so that the rest of a save or
// a lock works from descriptors rather than from a name read back.
//
// Its part of the contract (fileio.h): only the kernel follows links,
// applying its own refusals at every step; the layer then works from the
// descriptors of what the kernel opened.  Behind a user's own link, the
// directory is the one the kernel shows holding the file it opened, and its
// entry there must be that same file: anything else is a name that changed.
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <utility>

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

}  // namespace fileio::detail
