#include "fileio.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>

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

Lock::~Lock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

int Lock::acquire(const char* dataFile) {
  std::string real;
  if (const int error = resolveLinks(dataFile, real)) return error;
  const std::string name = real + ".lock";
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, creationMode());
  if (fd < 0) return errno;
  while (flock(fd, LOCK_EX) != 0) {
    if (errno != EINTR) {
      const int error = errno;
      ::close(fd);
      return error;
    }
  }
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return 0;
}

}  // namespace fileio
