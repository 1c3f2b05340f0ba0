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

#include <algorithm>
#include <cerrno>
#include <climits>
#include <limits>
#include <string>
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

namespace {

// Where a read by name starts: the entry at `path`, walked as a save walks
// it (findEntry), so that no link and no special file of another user is
// ever followed or opened on the way.  A descriptor's name is the program's
// own descriptor, which the kernel opens as it is.
int findToRead(const char* path, Entry& entry) {
  if (path[0] == '\0') return ENOENT;
  if (const int error = findEntry(path, entry)) return error;
  if (!entry.opened) return ENOENT;
  const std::string_view name(path);
  if (name.back() == '/' && !S_ISDIR(entry.info.st_mode)) return ENOTDIR;
  if (!S_ISREG(entry.info.st_mode) && !S_ISDIR(entry.info.st_mode) && !trusted(entry.info))
    return othersEntry;
  return 0;
}

// Opens, with `flags`, the very entry that the walk found, through its own
// descriptor: nothing is looked up by name again.  Without /proc, the entry
// is opened in the directory the walk found it in, without following it,
// and must be the same file.
int reopen(const Entry& entry, int flags, Descriptor& fd) {
  const std::string shown = "/proc/self/fd/" + std::to_string(entry.opened.get());
  flags |= O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  fd.reset(::open(shown.c_str(), flags));
  if (fd) return 0;
  if (errno != ENOENT) return errno;
  fd.reset(openat(entry.directory.get(), entry.name.c_str(), flags | O_NOFOLLOW));
  if (!fd) return errno == ELOOP || errno == ENOENT ? nameChanged : errno;
  struct stat info{};
  if (fstat(fd.get(), &info) != 0) return errno;
  return sameFile(info, entry.info) ? 0 : nameChanged;
}

}  // namespace

int openForReading(const char* path, File& file) {
  // Non-blocking, so that opening a pipe with no writer does not hang.
  Descriptor fd;
  if (descriptorNamed(path) >= 0) {
    fd.reset(::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!fd) return errno;
  } else {
    Entry entry;
    if (const int error = findToRead(path, entry)) return error;
    // A device or a pipe is refused without being opened.
    if (!S_ISREG(entry.info.st_mode))
      return S_ISDIR(entry.info.st_mode) ? EISDIR : notRegularFile;
    if (const int error = reopen(entry, O_RDONLY, fd)) return error;
  }
  struct stat info{};
  int error = regularFile(fd.get(), info);
  if (error == 0) error = waitAsUsual(fd.get());
  if (error != 0) return error;
  return streamOn(std::move(fd), "rb", file);
}

int open(const char* path, const char* mode, File& file) {
  int flags = 0;
  if (const int error = flagsOf(mode, flags)) return error;
  const int descriptor = descriptorNamed(path);
  if ((flags & O_ACCMODE) != O_RDONLY && descriptor >= 0)
    return openDescriptor(descriptor, (flags & O_ACCMODE) == O_RDWR, file);
  // Non-blocking, so that a pipe with no reader is refused rather than
  // waited on; the writes then wait as usual.
  Descriptor fd;
  if (mode[0] == 'r' && descriptor < 0) {
    Entry entry;
    if (const int error = findToRead(path, entry)) return error;
    if (const int error = reopen(entry, flags, fd)) return error;
  } else {
    fd.reset(::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    if (!fd) return errno;
  }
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

int versionOf(std::FILE* stream, Version& version) {
  struct stat info{};
  if (fstat(fileno(stream), &info) != 0) return errno;
  const auto nanoseconds = [](const timespec& t) {
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
  };
  version = {static_cast<unsigned long long>(info.st_dev),
             static_cast<unsigned long long>(info.st_ino), static_cast<long long>(info.st_size),
             nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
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

namespace {

// Whether the copy may leave a hole where the source has one, as cp does: a
// regular file into a regular file, written at the end of what it holds
// (skipped bytes then read as zeros) and not appending (an append would
// close the gap).
bool keepsHoles(int in, int out) {
  struct stat from {};
  struct stat to {};
  if (fstat(in, &from) != 0 || fstat(out, &to) != 0) return false;
  if (!S_ISREG(from.st_mode) || !S_ISREG(to.st_mode)) return false;
  const int flags = fcntl(out, F_GETFL);
  if (flags < 0 || (flags & O_APPEND) != 0) return false;
  const off_t at = lseek(out, 0, SEEK_CUR);
  return at >= 0 && at >= to.st_size;
}

// The file systems and pairs of files the kernel cannot copy between (another
// file system, a device, an old kernel): copied the plain way instead.
bool notInKernel(int error) {
  return error == EXDEV || error == EINVAL || error == ENOSYS || error == EOPNOTSUPP ||
         error == EBADF || error == ETXTBSY;
}

// Up to `length` bytes of `in` from `position` (fewer where it ends), onto
// `out` at its offset, `position` moved past them: by the kernel's copy while
// it can, by reads and writes once it cannot.
int copySpan(int in, off_t& position, int out, off_t length, bool& inKernel) {
  while (length > 0) {
    const auto most = static_cast<std::size_t>(std::min<off_t>(length, off_t{1} << 30));
    ssize_t copied = -1;
    if (inKernel) {
      copied = copy_file_range(in, &position, out, nullptr, most, 0);
      if (copied < 0 && notInKernel(errno)) {
        inKernel = false;
        continue;
      }
      if (copied < 0) return errno;
    } else {
      char buffer[1 << 16];
      const ssize_t got = pread(in, buffer, std::min(sizeof buffer, most), position);
      if (got < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      for (ssize_t written = 0; written < got;) {
        const ssize_t put = ::write(out, buffer + written, static_cast<std::size_t>(got - written));
        if (put < 0 && errno == EINTR) continue;
        if (put < 0) return errno;
        written += put;
      }
      position += got;
      copied = got;
    }
    if (copied == 0) break;  // the file ended before: shortened meanwhile
    length -= copied;
  }
  return 0;
}

}  // namespace

int copyRest(std::FILE* from, std::FILE* to) {
  if (const int error = flush(to)) return error;
  off_t position = ftello(from);
  if (position < 0) return copyByReadAndWrite(from, to);
  const int in = fileno(from);
  const int out = fileno(to);
  constexpr off_t toTheEnd = std::numeric_limits<off_t>::max();
  bool inKernel = true;
  if (keepsHoles(in, out)) {
    // The source's data, one stretch at a time; its holes are passed over in
    // the copy too, which the file's end made whole again stretches as holes.
    for (;;) {
      const off_t data = lseek(in, position, SEEK_DATA);
      if (data < 0) {
        if (errno != ENXIO) return errno;
        // A hole up to the end, or the end itself.
        struct stat info {};
        if (fstat(in, &info) != 0) return errno;
        if (info.st_size > position && lseek(out, info.st_size - position, SEEK_CUR) < 0)
          return errno;
        position = std::max<off_t>(position, info.st_size);
        break;
      }
      const off_t hole = lseek(in, data, SEEK_HOLE);
      if (hole < 0) return errno;
      if (hole <= data) break;  // shortened between the two looks
      if (data > position && lseek(out, data - position, SEEK_CUR) < 0) return errno;
      position = data;
      const off_t before = position;
      if (const int error = copySpan(in, position, out, hole - data, inKernel)) return error;
      if (position - before < hole - data) break;  // the file ended before
    }
    const off_t end = lseek(out, 0, SEEK_CUR);
    struct stat written {};
    if (end < 0 || fstat(out, &written) != 0) return errno;
    if (written.st_size < end && ftruncate(out, end) != 0) return errno;
  } else if (const int error = copySpan(in, position, out, toTheEnd, inKernel)) {
    return error;
  }
  // The streams' own idea of their positions follows what was done on their
  // descriptors (a pipe or a terminal has none).
  if (fseeko(from, position, SEEK_SET) != 0) return lastError();
  const off_t end = lseek(out, 0, SEEK_CUR);
  if (end < 0) return errno == ESPIPE ? 0 : lastError();
  return fseeko(to, end, SEEK_SET) == 0 ? 0 : lastError();
}

}  // namespace fileio
