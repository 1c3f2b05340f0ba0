// The layer's streams and the names of descriptors: opening a file to read
// or to write without waiting, the checked reads, writes, flushes and
// closes, the kernel's in-place copy, and the names that stand for a
// descriptor the program already holds.
//
// Its part of the contract is written in fileio.h (the rules on reading,
// on waiting, on descriptors' names and on checked closes): this room keeps
// it and does not restate it.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <string_view>
#include <utility>

#include "fileio.h"
#include "fileio_internal.h"

namespace fileio {

void Descriptor::reset(int fd) noexcept {
  if (fd_ >= 0 && fd_ != fd) ::close(fd_);
  fd_ = fd;
}

namespace detail {

int lastError() { return errno != 0 ? errno : EIO; }

int waitAsUsual(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
  return 0;
}

int regularFile(int fd, struct stat& info) {
  if (fstat(fd, &info) != 0) return errno;
  if (S_ISREG(info.st_mode)) return 0;
  return S_ISDIR(info.st_mode) ? EISDIR : notRegularFile;
}

int streamOn(Descriptor fd, const char* mode, File& file) {
  std::FILE* stream = fdopen(fd.get(), mode);
  if (stream == nullptr) return errno;
  fd.release();  // the stream's now
  file = File(stream);
  return 0;
}

}  // namespace detail

using namespace detail;

namespace {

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

// The number that `digits` spells the way the kernel spells a descriptor or
// a process (no sign, no leading zero, at most INT_MAX), or -1.
int kernelNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 10 || (digits.size() > 1 && digits[0] == '0')) return -1;
  long long value = 0;
  for (const char digit : digits) {
    if (digit < '0' || digit > '9') return -1;
    value = value * 10 + (digit - '0');
  }
  return value <= INT_MAX ? static_cast<int>(value) : -1;
}

// A stream on a duplicate of `fd`, which stays as it is: its offset, its
// append flag and its file are those the program was given.
int openDescriptor(int fd, bool update, File& file) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return errno;
  const int access = flags & O_ACCMODE;
  if (access == O_RDONLY || (update && access != O_RDWR)) return EBADF;
  Descriptor copy(fcntl(fd, F_DUPFD_CLOEXEC, 3));
  if (!copy) return errno;
  // "w" and "r+" leave the file as it is, where "a" would set the append
  // flag of a descriptor that the program shares with its caller.
  return streamOn(std::move(copy), update ? "r+b" : "wb", file);
}

// The open flags of an fopen mode.
int flagsOf(const char* mode, int& flags) {
  switch (mode[0]) {
    case 'r': flags = O_RDONLY; break;
    case 'w': flags = O_WRONLY | O_CREAT | O_TRUNC; break;
    case 'a': flags = O_WRONLY | O_CREAT | O_APPEND; break;
    default: return EINVAL;
  }
  for (const char* c = mode + 1; *c != '\0' && *c != ','; ++c) {
    if (*c == '+') flags = (flags & ~O_ACCMODE) | O_RDWR;
    if (*c == 'x') flags |= O_EXCL;
  }
  return 0;
}

}  // namespace

int descriptorNamed(const char* path) {
  const std::string_view name(path);
  if (name == "/dev/stdin") return 0;
  if (name == "/dev/stdout") return 1;
  if (name == "/dev/stderr") return 2;
  const std::string own = "/proc/" + std::to_string(getpid()) + "/fd/";
  for (const std::string_view directory :
       {std::string_view("/dev/fd/"), std::string_view("/proc/self/fd/"),
        std::string_view("/proc/thread-self/fd/"), std::string_view(own)}) {
    if (name.substr(0, directory.size()) == directory)
      return kernelNumber(name.substr(directory.size()));
  }
  return -1;
}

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
  Descriptor fd(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd) return errno;
  struct stat info{};
  int error = regularFile(fd.get(), info);
  if (error == 0) error = waitAsUsual(fd.get());
  if (error != 0) return error;
  return streamOn(std::move(fd), "rb", file);
}

int open(const char* path, const char* mode, File& file) {
  int flags = 0;
  if (const int error = flagsOf(mode, flags)) return error;
  if ((flags & O_ACCMODE) != O_RDONLY) {
    if (const int fd = descriptorNamed(path); fd >= 0)
      return openDescriptor(fd, (flags & O_ACCMODE) == O_RDWR, file);
  }
  // Non-blocking, so that a pipe with no reader is refused rather than
  // waited on; the writes then wait as usual.
  Descriptor fd(::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
  if (!fd) return errno;
  if (const int error = waitAsUsual(fd.get())) return error;
  return streamOn(std::move(fd), mode, file);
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

int errorOf(std::FILE* stream) { return std::ferror(stream) ? lastError() : 0; }

int seek(std::FILE* stream, long offset, int whence) {
  errno = 0;
  return std::fseek(stream, offset, whence) == 0 ? 0 : lastError();
}

int sizeOf(std::FILE* stream, long long& size) {
  struct stat info{};
  if (fstat(fileno(stream), &info) != 0) return errno;
  size = static_cast<long long>(info.st_size);
  return 0;
}

int bytesLeft(std::FILE* stream, std::uint64_t& bytes) {
  long long size = 0;
  if (const int error = sizeOf(stream, size)) return error;
  errno = 0;
  const off_t position = ftello(stream);
  if (position < 0) return lastError();
  bytes = size > position ? static_cast<std::uint64_t>(size - position) : 0;
  return 0;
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

}  // namespace fileio
