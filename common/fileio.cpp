#include "fileio.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <ctime>
#include <utility>

namespace fileio {
namespace {

// The error number of a failed call; a few stdio failures leave errno unset.
int lastError() { return errno != 0 ? errno : EIO; }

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

unsigned creationMode() {
  const mode_t mask = umask(0);
  umask(mask);
  return 0666u & ~static_cast<unsigned>(mask);
}

// The new file reaches the disk before it takes the old one's name, and the
// rename reaches it too once the directory is synced.
void syncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  ::close(fd);
}

// The plain way, for files the kernel cannot copy in place.
int copyByReadAndWrite(std::FILE* from, std::FILE* to) {
  char buffer[1 << 16];
  for (;;) {
    std::size_t got = 0;
    if (const int error = read(from, buffer, sizeof buffer, got)) return error;
    if (got == 0) return 0;
    if (const int error = write(to, buffer, got)) return error;
  }
}

}  // namespace

int File::close() {
  std::FILE* stream = stream_.release();
  if (stream == nullptr) return 0;
  errno = 0;
  const bool flushed = std::fflush(stream) == 0;
  const int flushError = flushed ? 0 : lastError();
  errno = 0;
  const bool closed = std::fclose(stream) == 0;
  if (!flushed) return flushError;
  return closed ? 0 : lastError();
}

int openForReading(const char* path, File& file) {
  // Non-blocking, so that opening a pipe with no writer does not hang.
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info{};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    const int error = S_ISDIR(info.st_mode) ? EISDIR : notRegularFile;
    ::close(fd);
    return error;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* stream = fdopen(fd, "rb");
  if (stream == nullptr) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  file = File(stream);
  return 0;
}

int open(const char* path, const char* mode, File& file) {
  errno = 0;
  std::FILE* stream = std::fopen(path, mode);
  if (stream == nullptr) return lastError();
  file = File(stream);
  return 0;
}

int read(std::FILE* stream, void* bytes, std::size_t size, std::size_t& got) {
  errno = 0;
  got = std::fread(bytes, 1, size, stream);
  return got < size && std::ferror(stream) ? lastError() : 0;
}

int write(std::FILE* stream, const void* bytes, std::size_t size) {
  errno = 0;
  return std::fwrite(bytes, 1, size, stream) == size ? 0 : lastError();
}

int flush(std::FILE* stream) {
  errno = 0;
  return std::fflush(stream) == 0 ? 0 : lastError();
}

int copyRest(std::FILE* from, std::FILE* to) {
  if (const int error = flush(to)) return error;
  off_t position = ftello(from);
  if (position < 0) return copyByReadAndWrite(from, to);
  const int in = fileno(from);
  const int out = fileno(to);
  for (;;) {
    const ssize_t copied = copy_file_range(in, &position, out, nullptr, 1 << 30, 0);
    if (copied == 0) break;
    if (copied < 0) {
      // Not every pair of files can be copied in the kernel (another file
      // system, a device, an old kernel): carry on the plain way.
      if (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP ||
          errno == EBADF || errno == ETXTBSY) {
        if (fseeko(from, position, SEEK_SET) != 0) return lastError();
        return copyByReadAndWrite(from, to);
      }
      return errno;
    }
  }
  // The streams' own idea of their positions follows what the kernel did.
  if (fseeko(from, position, SEEK_SET) != 0) return lastError();
  const off_t end = lseek(out, 0, SEEK_CUR);
  if (end < 0 || fseeko(to, end, SEEK_SET) != 0) return lastError();
  return 0;
}

int resolveLinks(const std::string& path, std::string& resolved) {
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info{};
    if (lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
      resolved = current;
      return 0;
    }
    char target[PATH_MAX];
    const ssize_t length = readlink(current.c_str(), target, sizeof target - 1);
    if (length < 0) return errno;
    target[length] = '\0';
    current = target[0] == '/' ? std::string(target) : directoryOf(current) + "/" + target;
  }
  return ELOOP;
}

Replacement::~Replacement() { discard(); }

void Replacement::discard() {
  if (file_) static_cast<void>(file_.close());
  if (!temporary_.empty()) unlink(temporary_.c_str());
  temporary_.clear();
}

int Replacement::begin(const char* target) {
  discard();
  if (const int error = resolveLinks(target, target_)) return error;
  struct stat info{};
  if (stat(target_.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode)) return open(target_.c_str(), "wb", file_);
    if ((info.st_mode & 0222) == 0 || access(target_.c_str(), W_OK) != 0) return EACCES;
    mode_ = info.st_mode & 07777;
  } else if (errno == ENOENT) {
    mode_ = creationMode();
  } else {
    return errno;
  }
  std::string name = directoryOf(target_) + "/." + nameOf(target_) + ".XXXXXX";
  // mkstemp creates the file exclusively, so whatever lies in the directory
  // (a planted link included) is never opened.
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  std::FILE* stream = fdopen(fd, "wb");
  if (stream == nullptr) {
    const int error = errno;
    ::close(fd);
    unlink(name.c_str());
    return error;
  }
  temporary_ = name;
  file_ = File(stream);
  return 0;
}

int Replacement::commit() {
  if (!file_) return EBADF;
  if (temporary_.empty()) return file_.close();
  int error = flush(file_.get());
  if (error == 0 && fsync(fileno(file_.get())) != 0) error = errno;
  if (error == 0 && fchmod(fileno(file_.get()), mode_) != 0) error = errno;
  if (error == 0) error = file_.close();
  if (error == 0 && rename(temporary_.c_str(), target_.c_str()) != 0) error = errno;
  if (error != 0) {
    discard();
    return error;
  }
  temporary_.clear();
  syncDirectory(directoryOf(target_));
  return 0;
}

// --- Data files that several sessions share ---------------------------------

namespace {

// Opens `path` with `flags`, making it with `mode` when it is missing and
// `create` holds.  The mode is set on the new file itself, whatever the
// umask.  Returns the descriptor, or minus the error number.
int openOrMake(const std::string& path, int flags, bool create, unsigned mode) {
  int error = 0;
  // A file that another session makes at the same moment is opened on the
  // second try.
  for (int attempt = 0; attempt < 2; ++attempt) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd >= 0) return fd;
    if (attempt == 0) error = errno;
    if (errno != ENOENT || !create) return -errno;
    // Exclusive: a link in its place (even one naming nothing) is never followed.
    const int made =
        ::open(path.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
               static_cast<mode_t>(mode));
    if (made >= 0) {
      if (fchmod(made, static_cast<mode_t>(mode)) != 0) {
        const int failed = errno;
        ::close(made);
        return -failed;
      }
      return made;
    }
    if (errno != EEXIST) return -errno;
  }
  return -error;
}

}  // namespace

int openShared(const char* path, const Sharing& sharing, bool forWriting, File& file) {
  // Non-blocking, so that opening a pipe with no writer does not hang.
  const int flags = (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK |
                    (sharing.followLinks ? 0 : O_NOFOLLOW);
  const int fd = openOrMake(path, flags, forWriting && sharing.createMissing, sharing.dataMode);
  if (fd < 0) return -fd;
  struct stat info{};
  int error = 0;
  if (fstat(fd, &info) != 0) {
    error = errno;
  } else if (S_ISDIR(info.st_mode)) {
    error = EISDIR;
  } else if (!S_ISREG(info.st_mode)) {
    error = notRegularFile;
  } else if (forWriting && (info.st_mode & 0222) == 0) {
    error = EACCES;
  } else if (fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
    error = errno;
  }
  std::FILE* stream = error == 0 ? fdopen(fd, forWriting ? "r+b" : "rb") : nullptr;
  if (stream == nullptr) {
    if (error == 0) error = errno;
    ::close(fd);
    return error;
  }
  file = File(stream);
  return 0;
}

Append::~Append() { cutBack(); }

void Append::cutBack() {
  if (fd_ < 0) return;
  // Closing may still write what the stream held: the file is cut after.
  file_ = File();
  static_cast<void>(ftruncate(fd_, static_cast<off_t>(whole_)));
  ::close(fd_);
  fd_ = -1;
}

int Append::begin(File& file, std::size_t recordSize) {
  cutBack();
  if (!file || recordSize == 0) return EBADF;
  const int fd = fcntl(fileno(file.get()), F_DUPFD_CLOEXEC, 0);
  if (fd < 0) return errno;
  struct stat info{};
  if (fstat(fd, &info) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  const auto size = static_cast<long long>(info.st_size);
  const long long whole = size - size % static_cast<long long>(recordSize);
  if (whole != size && ftruncate(fd, static_cast<off_t>(whole)) != 0) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  file_ = std::move(file);
  fd_ = fd;
  whole_ = whole;
  if (fseeko(file_.get(), static_cast<off_t>(whole), SEEK_SET) != 0) return lastError();
  return 0;
}

int Append::commit() {
  if (!file_) return EBADF;
  int error = flush(file_.get());
  if (error == 0 && fsync(fileno(file_.get())) != 0) error = errno;
  if (error == 0) error = file_.close();
  if (error != 0) {
    cutBack();
    return error;
  }
  ::close(fd_);
  fd_ = -1;
  return 0;
}

Lock::~Lock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

int Lock::acquire(const char* dataFile, const Sharing& sharing,
                  std::chrono::milliseconds patience) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  path_ = std::string(dataFile) + ".lock";
  std::string real;
  if (sharing.followLinks) {
    if (const int error = resolveLinks(dataFile, real)) return error;
    path_ = real + ".lock";
  }
  const int fd = openOrMake(path_, O_RDWR | O_NOFOLLOW, sharing.createMissing, sharing.lockMode);
  if (fd < 0) return -fd;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    const auto left = deadline - std::chrono::steady_clock::now();
    if (error != EWOULDBLOCK || left <= std::chrono::steady_clock::duration::zero()) {
      ::close(fd);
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
  fd_ = fd;
  return 0;
}

}  // namespace fileio
