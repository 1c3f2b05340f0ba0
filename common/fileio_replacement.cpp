// A file replaced by a new version written beside it: Replacement.
//
// Its part of the contract (fileio.h): a file is replaced by writing a new
// one beside it and renaming it over the old one once every byte is safely
// on disk, so that a failure at any point leaves the old file exactly as it
// was; the name is looked at again before the rename, and a name that
// changed ends the save (nameChanged) rather than land anywhere else.  A
// device or a pipe is written as it is, a descriptor's name as open()
// writes it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <utility>

#include "fileio.h"
#include "fileio_internal.h"

namespace fileio {

using namespace detail;

namespace {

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

// The kernel found nothing to open at the name: 0 when the name is free.
// A link that names nothing is not followed, nor one that appeared since:
// the kernel is asked once more to tell them apart.
int freeName(const Place& place) {
  struct stat entry{};
  if (fstatat(place.directory.get(), place.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0)
    return errno == ENOENT ? 0 : errno;
  if (!S_ISLNK(entry.st_mode)) return nameChanged;  // a file put there meanwhile
  const Descriptor again(openat(place.directory.get(), place.name.c_str(), O_PATH | O_CLOEXEC));
  if (!again) return errno;
  return nameChanged;
}

// A device or a pipe, written as it is: opened again by the kernel, with
// nothing created or emptied, and checked to be the same.
int writeInPlace(const Place& place, const struct stat& info, File& file) {
  Descriptor out(openat(place.directory.get(), place.name.c_str(),
                        O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!out) return errno;
  struct stat now{};
  if (fstat(out.get(), &now) != 0) return errno;
  if (!sameFile(now, info)) return nameChanged;
  if (const int error = waitAsUsual(out.get())) return error;
  return streamOn(std::move(out), "wb", file);
}

// The regular file that the kernel opened, found in the directory that holds
// it, and which the effective ids may write.
int replaceable(Place& place, int opened, const struct stat& info) {
  if (const int error = locate(place, opened, info)) return error;
  if ((info.st_mode & 0222) == 0 ||
      faccessat(place.directory.get(), place.name.c_str(), W_OK,
                AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
    return EACCES;
  return 0;
}

// Makes the new file in `directory`, created exclusively, so that whatever
// lies in the directory (a planted link included) is never opened; listed
// (`listed`) before a signal can come.  The stream on it in `file`, its name
// in `temporary`.
int makeNewFile(int directory, std::string& temporary, int& listed, File& file) {
  const temporaries::Held held;
  Descriptor made;
  for (int attempt = 0; attempt < 100 && !made; ++attempt) {
    temporary = temporaries::temporaryName();
    made.reset(openat(directory, temporary.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
    if (!made && errno != EEXIST) return errno;
  }
  if (!made) return EEXIST;
  listed = temporaries::enter(directory, temporary);
  std::FILE* stream = listed >= 0 ? fdopen(made.get(), "wb") : nullptr;
  if (stream == nullptr) {
    const int error = listed >= 0 ? errno : EMFILE;
    made.reset();
    unlinkat(directory, temporary.c_str(), 0);
    temporaries::leave(listed);
    listed = -1;
    return error;
  }
  made.release();  // the stream's now
  file = File(stream);
  return 0;
}

}  // namespace

Replacement::~Replacement() { discard(); }

void Replacement::discard() {
  if (file_) static_cast<void>(file_.close());
  if (!temporary_.empty()) {
    const temporaries::Held held;
    unlinkat(directory_.get(), temporary_.c_str(), 0);
    temporaries::leave(listed_);
  }
  temporary_.clear();
  listed_ = -1;
  directory_.reset();
  name_.clear();
  replacing_ = false;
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
  Place place;
  if (const int error = placeOf(target, place)) return error;
  // The kernel follows a link here, or refuses it (fs.protected_symlinks).
  const Descriptor opened(openat(place.directory.get(), place.name.c_str(), O_PATH | O_CLOEXEC));
  if (!opened) {
    if (errno != ENOENT) return errno;
    if (const int error = freeName(place)) return error;
    mode_ = creationMode();
  } else {
    struct stat info{};
    if (fstat(opened.get(), &info) != 0) return errno;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode)) return writeInPlace(place, info, file_);
    if (const int error = replaceable(place, opened.get(), info)) return error;
    mode_ = info.st_mode & 07777;
    replacing_ = true;
    device_ = static_cast<unsigned long long>(info.st_dev);
    inode_ = static_cast<unsigned long long>(info.st_ino);
  }
  std::string temporary;
  if (const int error = makeNewFile(place.directory.get(), temporary, listed_, file_)) {
    replacing_ = false;
    return error;
  }
  directory_ = std::move(place.directory);
  name_ = std::move(place.name);
  temporary_ = std::move(temporary);  // no allocation: the new file never goes unnamed
  return 0;
}

int Replacement::commit() {
  if (!file_) return EBADF;
  if (temporary_.empty()) return file_.close();
  int error = flush(file_.get());
  if (error == 0 && fsync(fileno(file_.get())) != 0) error = errno;
  if (error == 0 && fchmod(fileno(file_.get()), mode_) != 0) error = errno;
  if (error == 0) error = file_.close();
  if (error == 0) {
    // Once renamed, the name is no longer ours to remove.
    const temporaries::Held held;
    struct stat entry{};
    int renamed = -1;
    if (replacing_) {
      // The old file is replaced only while its name still holds it.
      const bool still =
          fstatat(directory_.get(), name_.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0 &&
          !S_ISLNK(entry.st_mode) &&
          static_cast<unsigned long long>(entry.st_dev) == device_ &&
          static_cast<unsigned long long>(entry.st_ino) == inode_;
      if (still) renamed = renameat(directory_.get(), temporary_.c_str(), directory_.get(),
                                    name_.c_str());
      else errno = nameChanged;
    } else {
      // A name that was free takes nothing that appeared there since.
      renamed = renameat2(directory_.get(), temporary_.c_str(), directory_.get(), name_.c_str(),
                          RENAME_NOREPLACE);
      if (renamed != 0 && errno == EINVAL) {
        // A file system that cannot tell: the name is looked at once more.
        if (fstatat(directory_.get(), name_.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0)
          errno = nameChanged;
        else if (errno == ENOENT)
          renamed = renameat(directory_.get(), temporary_.c_str(), directory_.get(),
                             name_.c_str());
      }
    }
    if (renamed != 0) {
      error = errno;
    } else {
      temporaries::leave(listed_);
      listed_ = -1;
      temporary_.clear();
    }
  }
  if (error != 0) {
    discard();
    return error;
  }
  syncDirectory(directory_.get());
  directory_.reset();
  replacing_ = false;
  return 0;
}

}  // namespace fileio
