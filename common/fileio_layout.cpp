// The owners and modes of a shared directory's entries, looked at and given
// back from descriptors (fileio.h, "The layout of a shared directory"), and
// the new files made in a directory held open.
//
// Nothing here resolves a name twice: the directory is held open, each entry
// is opened in it with O_NOFOLLOW and changed through that descriptor only
// (fchown, fchmod), a missing one is made with O_CREAT | O_EXCL, which never
// follows a link planted at its name.  A regular file of several names is
// left as it is: its other name may be anywhere, and changing its owner or
// mode would change that file too.
#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "fileio.h"
#include "fileio_internal.h"

namespace fileio {

namespace {

constexpr unsigned modeBits = 07777;

void describe(const struct stat& info, Found& found) {
  found.missing = false;
  found.owner = static_cast<unsigned>(info.st_uid);
  found.group = static_cast<unsigned>(info.st_gid);
  found.mode = static_cast<unsigned>(info.st_mode) & modeBits;
}

// What the file or directory open on `fd` is.
int lookAt(int fd, Found& found) {
  struct stat info{};
  if (fstat(fd, &info) != 0) return errno;
  describe(info, found);
  return 0;
}

// Entry `name` opened for reading without following it, as lookAtEntry
// accepts it, and what it is; `found.missing` when nothing is there (the
// descriptor then empty).
int openEntry(int directory, const char* name, Descriptor& entry, Found& found) {
  found = {};
  entry.reset(openat(directory, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!entry) {
    if (errno != ENOENT) return errno;
    found.missing = true;
    return 0;
  }
  struct stat info{};
  if (const int error = detail::regularFile(entry.get(), info)) return error;
  if (info.st_nlink != 1) return EMLINK;
  describe(info, found);
  return 0;
}

// Gives the file or directory open on `fd` the layout, each part only where
// it differs (the owner and group first: a change of owner clears the set-id
// bits, which the mode then gives back).
int give(int fd, const Layout& layout, const Found& found) {
  if ((found.owner != layout.owner || found.group != layout.group) &&
      fchown(fd, static_cast<uid_t>(layout.owner), static_cast<gid_t>(layout.group)) != 0)
    return errno;
  struct stat now{};
  if (fstat(fd, &now) != 0) return errno;
  if ((static_cast<unsigned>(now.st_mode) & modeBits) != layout.mode &&
      fchmod(fd, static_cast<mode_t>(layout.mode)) != 0)
    return errno;
  return 0;
}

// The id of the entry `name` of the user or group database, through the
// reentrant lookup `find` (getpwnam_r, getgrnam_r), its buffer grown as it asks.
template <typename Entry, typename Find, typename Id>
int lookUp(const char* name, Find find, Id idOf, int sizeName, unsigned& id) {
  const long suggested = sysconf(sizeName);
  std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 1024);
  for (;;) {
    Entry entry{};
    Entry* result = nullptr;
    const int error = find(name, &entry, buffer.data(), buffer.size(), &result);
    if (error == ERANGE && buffer.size() < (1u << 20)) {
      buffer.resize(buffer.size() * 2);
      continue;
    }
    if (error != 0) return error;
    if (result == nullptr) return ENOENT;
    id = static_cast<unsigned>(idOf(*result));
    return 0;
  }
}

// The error of a directory's open that failed: the kernel says ENOTDIR for a
// link as for a file, and a link is told as one (the name is looked at only
// to choose the words).
int directoryRefusal(int at, const char* name) {
  const int error = errno;
  struct stat entry{};
  if (error == ENOTDIR && fstatat(at, name, &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISLNK(entry.st_mode))
    return ELOOP;
  return error;
}

}  // namespace

int openDirectory(const char* path, Descriptor& directory, bool followLink) {
  directory.reset(
      ::open(path, O_RDONLY | O_DIRECTORY | (followLink ? 0 : O_NOFOLLOW) | O_CLOEXEC));
  return directory ? 0 : directoryRefusal(AT_FDCWD, path);
}

int openSubdirectory(int parent, const char* name, unsigned mode, Descriptor& directory,
                     bool& made) {
  made = false;
  const int flags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
  directory.reset(openat(parent, name, flags));
  if (directory) return 0;
  if (errno != ENOENT) return directoryRefusal(parent, name);
  if (mkdirat(parent, name, static_cast<mode_t>(mode & 0777)) != 0) return errno;
  made = true;
  directory.reset(openat(parent, name, flags));
  if (!directory) return errno;
  // The umask took its part of the mode, and mkdir gives no set-id bit.
  if (fchmod(directory.get(), static_cast<mode_t>(mode)) != 0) return errno;
  return 0;
}

int lookAtDirectory(int directory, Found& found) { return lookAt(directory, found); }

int lookAtSubdirectory(int parent, const char* name, Found& found) {
  found = {};
  const Descriptor directory(openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (directory) return lookAt(directory.get(), found);
  if (errno != ENOENT) return directoryRefusal(parent, name);
  found.missing = true;
  return 0;
}

int lookAtEntry(int directory, const char* name, Found& found) {
  Descriptor entry;
  return openEntry(directory, name, entry, found);
}

int repairDirectory(int directory, const Layout& layout, Found& found) {
  if (const int error = lookAtDirectory(directory, found)) return error;
  return give(directory, layout, found);
}

int repairEntry(int directory, const char* name, const Layout& layout, Found& found) {
  Descriptor entry;
  if (const int error = openEntry(directory, name, entry, found)) return error;
  if (!found.missing) return give(entry.get(), layout, found);
  entry.reset(openat(directory, name,
                     O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
  if (!entry) return errno == EEXIST ? nameChanged : errno;
  Found made;
  if (const int error = lookAt(entry.get(), made)) return error;
  return give(entry.get(), layout, made);
}

int namesIn(int directory, std::vector<std::string>& names) {
  names.clear();
  // The stream owns a descriptor of its own, opened afresh on the same
  // directory, so that its position starts at the first entry.
  Descriptor own(openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!own) return errno;
  DIR* stream = fdopendir(own.get());
  if (stream == nullptr) return errno;
  own.release();
  int error = 0;
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(stream);
    if (entry == nullptr) {
      error = errno;
      break;
    }
    if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
      names.emplace_back(entry->d_name);
  }
  closedir(stream);
  return error;
}

int openEntryForReading(int directory, const char* name, File& file) {
  Descriptor entry;
  Found found;
  if (const int error = openEntry(directory, name, entry, found)) return error;
  if (found.missing) return ENOENT;
  if (const int error = detail::waitAsUsual(entry.get())) return error;
  return detail::streamOn(std::move(entry), "rb", file);
}

int removeEntry(int directory, const char* name) {
  return unlinkat(directory, name, 0) == 0 ? 0 : errno;
}

int userId(const char* name, unsigned& id) {
  return lookUp<passwd>(name, getpwnam_r, [](const passwd& p) { return p.pw_uid; },
                        _SC_GETPW_R_SIZE_MAX, id);
}
int groupId(const char* name, unsigned& id) {
  return lookUp<group>(name, getgrnam_r, [](const group& g) { return g.gr_gid; },
                       _SC_GETGR_R_SIZE_MAX, id);
}

int Replacement::beginNew(int directory, const char* name, unsigned mode) {
  discard();
  struct stat there{};
  if (fstatat(directory, name, &there, AT_SYMLINK_NOFOLLOW) == 0) return nameChanged;
  if (errno != ENOENT) return errno;
  directory_.reset(fcntl(directory, F_DUPFD_CLOEXEC, 0));
  if (!directory_) return errno;
  name_ = name;
  mode_ = mode;
  if (const int error = makeNewFile()) {
    discard();
    return error;
  }
  return 0;
}

}  // namespace fileio
