// A file replaced by a new version written beside it: Replacement.
//
// Its part of the contract is the table at class Replacement in fileio.h,
// and what it says of the new file; this room keeps it and does not restate
// it.  begin() decides on what findEntry() opened (fileio_places.cpp);
// commit() names the new file only where the name still holds what begin()
// found.
#include "fileio_testing.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string>
#include <string_view>
#include <utility>

#include "fileio.h"
#include "fileio_internal.h"

namespace fileio {

namespace {

testing::Hook beforeCommit = nullptr;
bool namedNewFiles = false;

}  // namespace

namespace testing {

void setBeforeCommit(Hook hook) { beforeCommit = hook; }
void setNamedNewFiles(bool named) { namedNewFiles = named; }

}  // namespace testing

using namespace detail;

namespace {

// The error of the system call that just failed, for a save: the system's
// own EPERM (an immutable file, a directory's rules) is EACCES, so that
// othersEntry keeps meaning only what the table says.
int refusal() { return errno == othersEntry ? EACCES : errno; }

unsigned creationMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666u & ~static_cast<unsigned>(mask);
}

// The new file reaches the disk before it takes the old one's name, and the
// rename reaches it too once the directory is synced.
void syncDirectory(int directory) {
  const Descriptor readable(openat(directory, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (readable) fsync(readable.get());
}

std::string shownName(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// A trusted device or pipe, written as it is: the very file the walk opened,
// opened again for writing through its descriptor (nothing created or
// emptied, no name looked up).  Without /proc, it is opened by its name in
// the directory that the walk holds and checked to be the same file.
int writeInPlace(const Entry& entry, File& file) {
  const int flags = O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  Descriptor out(::open(shownName(entry.opened.get()).c_str(), flags));
  if (!out && errno == ENOENT) out.reset(openat(entry.directory.get(), entry.name.c_str(), flags));
  if (!out) return refusal();
  struct stat now{};
  if (fstat(out.get(), &now) != 0) return errno;
  if (!sameFile(now, entry.info)) return nameChanged;
  if (const int error = waitAsUsual(out.get())) return error;
  return streamOn(std::move(out), "wb", file);
}

// Whether the directory keeps another user's file that the walk found to its
// owner, as the kernel will say when the new file takes its name (a sticky
// directory, like /tmp, lets only the file's owner, its own owner and root
// replace a name): the save is refused before anything is written rather
// than at the end.  The kernel's refusal at commit stays the rule.
bool keptForItsOwner(const Entry& entry) {
  const uid_t saver = geteuid();
  return (entry.directoryInfo.st_mode & S_ISVTX) != 0 && saver != 0 &&
         entry.directoryInfo.st_uid != saver;
}

// Whether the effective ids may write the saver's regular file that the
// walk opened, asked of its descriptor.  A kernel that cannot be asked so is
// asked by the name in the directory the walk holds: commit() then replaces
// only the very file found here all the same.
int mayWrite(const Entry& entry) {
  if ((entry.info.st_mode & 0222) == 0) return EACCES;  // read-only, even for root
  if (faccessat(entry.opened.get(), "", W_OK, AT_EACCESS | AT_EMPTY_PATH) == 0) return 0;
  if (errno != EINVAL && errno != ENOSYS) return refusal();
  if (faccessat(entry.directory.get(), entry.name.c_str(), W_OK,
                AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
    return refusal();
  return 0;
}

// Whether the old file still stands at its name, as it was when the save
// began.  Whoever may write the directory can still put something else
// there between this look and the rename that follows (in a sticky
// directory only the name's owner can); the rename then replaces what was
// put there, a name only: no link is followed and no file written.
bool oldFileStands(int directory, const std::string& name, unsigned long long device,
                   unsigned long long inode) {
  struct stat entry{};
  return fstatat(directory, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
         !S_ISLNK(entry.st_mode) && static_cast<unsigned long long>(entry.st_dev) == device &&
         static_cast<unsigned long long>(entry.st_ino) == inode;
}

// An unnamed file in `directory`, or nothing (and 0) where the file system
// cannot make one or /proc cannot name it later: the caller then makes a
// named one.
int makeUnnamed(int directory, Descriptor& made) {
  made.reset(openat(directory, ".", O_TMPFILE | O_WRONLY | O_NOCTTY | O_CLOEXEC, 0600));
  if (!made) {
    // Older kernels say EISDIR, file systems without it EOPNOTSUPP.
    return errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL ? 0 : refusal();
  }
  char shown[PATH_MAX];
  if (readlink(shownName(made.get()).c_str(), shown, sizeof shown) < 0) made.reset();
  return 0;
}

// A named new file in `directory`, created exclusively, so that whatever
// lies in the directory (a planted link included) is never opened; listed
// (`listed`) before a signal can come.
int makeNamed(int directory, std::string& temporary, int& listed, Descriptor& made) {
  for (int attempt = 0; attempt < 100 && !made; ++attempt) {
    temporary = temporaries::temporaryName();
    made.reset(openat(directory, temporary.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
    if (!made && errno != EEXIST) return refusal();
  }
  if (!made) return EEXIST;
  listed = temporaries::enter(directory, temporary);
  if (listed >= 0) return 0;
  made.reset();
  unlinkat(directory, temporary.c_str(), 0);
  return EMFILE;
}

// Gives the unnamed file open on `fd` the name `name` of `directory`,
// which must be free: a name taken since the save began is nameChanged.
int linkToFreeName(int fd, int directory, const std::string& name) {
  if (linkat(AT_FDCWD, shownName(fd).c_str(), directory, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
    return 0;
  return errno == EEXIST ? nameChanged : refusal();
}

}  // namespace

Replacement::~Replacement() { discard(); }

bool Replacement::replaces(int fd) const {
  struct stat info {};
  return replacing_ && fstat(fd, &info) == 0 &&
         static_cast<unsigned long long>(info.st_dev) == device_ &&
         static_cast<unsigned long long>(info.st_ino) == inode_;
}

void Replacement::discard() {
  if (file_) static_cast<void>(file_.close());
  if (!temporary_.empty()) {
    const temporaries::Held held;
    unlinkat(directory_.get(), temporary_.c_str(), 0);
    temporaries::leave(listed_);
  }
  temporary_.clear();
  unnamed_ = false;
  listed_ = -1;
  directory_.reset();
  name_.clear();
  replacing_ = false;
  othersFile_ = false;
  old_.reset();
}

int Replacement::begin(const char* target) {
  discard();
  if (const int fd = descriptorNamed(target); fd >= 0) return open(target, "wb", file_);
  const std::string_view name(target);
  if (name.empty() || name.back() == '/') {
    // Only a directory can be named so.
    const Descriptor named(::open(target, O_PATH | O_CLOEXEC));
    return named ? EISDIR : errno;
  }
  Entry entry;
  if (const int error = findEntry(target, entry)) return error;
  if (!entry.opened) {
    mode_ = creationMode();
  } else {
    const struct stat& info = entry.info;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode)) return trusted(info) ? writeInPlace(entry, file_) : othersEntry;
    if ((info.st_mode & 0222) == 0) return EACCES;  // read-only, even for root
    othersFile_ = info.st_uid != geteuid();
    if (othersFile_) {
      // Its name at most is replaced, and what it says of itself is not
      // taken: a mode chosen by its owner could open the new file to them.
      if (keptForItsOwner(entry)) return othersEntry;
      mode_ = creationMode();
    } else {
      if (const int error = mayWrite(entry)) return error;
      mode_ = info.st_mode & 0777;  // never a set-id or sticky bit
    }
    replacing_ = true;
    device_ = static_cast<unsigned long long>(info.st_dev);
    inode_ = static_cast<unsigned long long>(info.st_ino);
    old_ = std::move(entry.opened);
  }
  directory_ = std::move(entry.directory);
  name_ = std::move(entry.name);
  if (const int error = makeNewFile()) {
    discard();
    return error;
  }
  return 0;
}

int Replacement::makeNewFile() {
  Descriptor made;
  if (!namedNewFiles) {
    if (const int error = makeUnnamed(directory_.get(), made)) return error;
  }
  if (made) {
    unnamed_ = true;
    return streamOn(std::move(made), "wb", file_);
  }
  // The signals are held off from the creation until the file is listed,
  // and the stream made before they come again: no signal finds a file
  // that is not listed.
  const temporaries::Held held;
  std::string temporary;
  if (const int error = makeNamed(directory_.get(), temporary, listed_, made)) return error;
  temporary_ = std::move(temporary);  // no allocation: the new file never goes unnamed
  return streamOn(std::move(made), "wb", file_);
}

int Replacement::commit() {
  if (!file_) return EBADF;
  if (temporary_.empty() && !unnamed_) return file_.close();  // written in place
  int error = flush(file_.get());
  if (error == 0 && fsync(fileno(file_.get())) != 0) error = errno;
  if (error == 0 && fchmod(fileno(file_.get()), mode_) != 0) error = errno;
  // The unnamed file is named through a descriptor of its own, kept past
  // the stream's checked close.
  Descriptor kept;
  if (error == 0 && unnamed_) {
    kept.reset(fcntl(fileno(file_.get()), F_DUPFD_CLOEXEC, 0));
    if (!kept) error = errno;
  }
  if (error == 0) error = file_.close();
  if (error == 0 && beforeCommit != nullptr) beforeCommit();
  if (error == 0) error = unnamed_ ? nameTheNewFile(kept.get()) : renameTheNewFile();
  if (error != 0) {
    discard();
    return error;
  }
  syncDirectory(directory_.get());
  directory_.reset();
  unnamed_ = false;
  replacing_ = false;
  old_.reset();
  return 0;
}

int Replacement::nameTheNewFile(int fd) {
  if (!replacing_) return linkToFreeName(fd, directory_.get(), name_);
  // An old file stands at the name: the new one takes a hidden name beside
  // it, then the old one's name.  The ending signals are held off for these
  // few calls (only SIGKILL can come between them), and the hidden name is
  // taken away again when the rename fails.
  const std::string shown = shownName(fd);
  const temporaries::Held held;
  std::string hidden;
  for (int attempt = 0; attempt < 100 && hidden.empty(); ++attempt) {
    std::string name = temporaries::temporaryName();
    if (linkat(AT_FDCWD, shown.c_str(), directory_.get(), name.c_str(), AT_SYMLINK_FOLLOW) == 0)
      hidden = std::move(name);
    else if (errno != EEXIST)
      return refusal();
  }
  if (hidden.empty()) return EEXIST;
  int error = 0;
  if (!oldFileStands(directory_.get(), name_, device_, inode_))
    error = nameChanged;
  else if (renameat(directory_.get(), hidden.c_str(), directory_.get(), name_.c_str()) != 0)
    error = renameRefusal();
  if (error != 0) unlinkat(directory_.get(), hidden.c_str(), 0);
  return error;
}

// The error of a rename over the old file that just failed: where the
// kernel keeps another user's name to that user (EPERM), the save is told
// as refused for that reason.
int Replacement::renameRefusal() const {
  return othersFile_ && errno == EPERM ? othersEntry : refusal();
}

int Replacement::renameTheNewFile() {
  // Once renamed, the name is no longer ours to remove.
  const temporaries::Held held;
  int renamed = -1;
  if (replacing_) {
    // The old file is replaced only while its name still holds it.
    if (oldFileStands(directory_.get(), name_, device_, inode_))
      renamed = renameat(directory_.get(), temporary_.c_str(), directory_.get(), name_.c_str());
    else
      errno = nameChanged;
  } else {
    // A name that was free takes nothing that appeared there since.
    renamed = renameat2(directory_.get(), temporary_.c_str(), directory_.get(), name_.c_str(),
                        RENAME_NOREPLACE);
    if (renamed != 0 && errno == EINVAL) {
      // A file system that cannot tell: the name is looked at once more.
      struct stat entry{};
      if (fstatat(directory_.get(), name_.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0)
        errno = nameChanged;
      else if (errno == ENOENT)
        renamed = renameat(directory_.get(), temporary_.c_str(), directory_.get(),
                           name_.c_str());
    }
  }
  if (renamed != 0) return replacing_ ? renameRefusal() : refusal();
  temporaries::leave(listed_);
  listed_ = -1;
  temporary_.clear();
  return 0;
}

}  // namespace fileio
