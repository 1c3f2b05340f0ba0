#include "fileio.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>
#include <iterator>
#include <string_view>
#include <utility>

namespace fileio {
namespace {

// The error number of a failed call; a few stdio failures leave errno unset.
int lastError() { return errno != 0 ? errno : EIO; }

// A descriptor opened without waiting (a pipe with nobody at the other end
// is refused rather than waited on) is made to wait as usual for its reads
// and writes.
int waitAsUsual(int fd) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0 || fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0) return errno;
  return 0;
}

// 0 when `fd` is open on a regular file (its status then in `info`),
// EISDIR for a directory, notRegularFile for a device, a pipe or a socket.
int regularFile(int fd, struct stat& info) {
  if (fstat(fd, &info) != 0) return errno;
  if (S_ISREG(info.st_mode)) return 0;
  return S_ISDIR(info.st_mode) ? EISDIR : notRegularFile;
}

// `file` becomes a stream on `fd`, which is closed when that fails.
int streamOn(int fd, const char* mode, File& file) {
  std::FILE* stream = fdopen(fd, mode);
  if (stream == nullptr) {
    const int error = errno;
    ::close(fd);
    return error;
  }
  file = File(stream);
  return 0;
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

// The descriptor that a name stands for, or -1 when it names a file.  These
// names reach the descriptor's file through the kernel's links, which a
// replacement would resolve to a path (or to "pipe:[...]") and then replace.
int descriptorNamed(std::string_view path) {
  if (path == "/dev/stdin") return 0;
  if (path == "/dev/stdout") return 1;
  if (path == "/dev/stderr") return 2;
  for (const std::string_view directory : {"/dev/fd/", "/proc/self/fd/"}) {
    if (path.substr(0, directory.size()) != directory) continue;
    const std::string_view number = path.substr(directory.size());
    if (number.empty() || number.size() > 9) return -1;
    int fd = 0;
    for (const char digit : number) {
      if (digit < '0' || digit > '9') return -1;
      fd = fd * 10 + (digit - '0');
    }
    return fd;
  }
  return -1;
}

// Follows the links of `path` to the file it finally names, or stops at the
// name of a descriptor when `toDescriptor` says so.
int followLinks(const std::string& path, std::string& resolved, bool toDescriptor) {
  // Followed by hand, a link would escape the kernel's own refusals: a link
  // that another user planted in a shared sticky directory such as /tmp is
  // not followed there (fs.protected_symlinks), so that nobody can lead
  // someone else's save into that person's files.  The kernel is asked first.
  const int probe = ::open(path.c_str(), O_PATH | O_CLOEXEC);
  if (probe >= 0) {
    ::close(probe);
  } else if (errno == EACCES) {
    return EACCES;
  }
  std::string current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat info{};
    if ((toDescriptor && descriptorNamed(current) >= 0) || lstat(current.c_str(), &info) != 0 ||
        !S_ISLNK(info.st_mode)) {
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

// A stream on a duplicate of `fd`, which stays as it is: its offset, its
// append flag and its file are those the program was given.
int openDescriptor(int fd, bool update, File& file) {
  const int flags = fcntl(fd, F_GETFL);
  if (flags < 0) return errno;
  const int access = flags & O_ACCMODE;
  if (access == O_RDONLY || (update && access != O_RDWR)) return EBADF;
  const int copy = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (copy < 0) return errno;
  // "w" and "r+" leave the file as it is, where "a" would set the append
  // flag of a descriptor that the program shares with its caller.
  return streamOn(copy, update ? "r+b" : "wb", file);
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

// The new files of the replacements under way, in a fixed table that a
// signal handler may read: a path is written before its place is marked
// used, and the signals are held off while a place changes.
namespace temporaries {

constexpr int places = 8;
char paths[places][PATH_MAX];
volatile sig_atomic_t used[places];
int listed = 0;

constexpr int endingSignals[] = {SIGINT, SIGTERM, SIGHUP};
struct sigaction previous[std::size(endingSignals)];
bool caught[std::size(endingSignals)];

// Holds off the ending signals for as long as it lives.
class Held {
 public:
  Held() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : endingSignals) sigaddset(&set, signal);
    sigprocmask(SIG_BLOCK, &set, &saved_);
  }
  ~Held() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

 private:
  sigset_t saved_{};
};

// The program then ends as the signal would have ended it by default.
void endOnSignal(int signal) {
  removeTemporaries();
  struct sigaction byDefault{};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  raise(signal);  // delivered once the handler returns
}

// A signal that the user's shell ignores (nohup) stays ignored.
void catchEndingSignals() {
  struct sigaction ours{};
  ours.sa_handler = endOnSignal;
  sigemptyset(&ours.sa_mask);
  for (const int signal : endingSignals) sigaddset(&ours.sa_mask, signal);
  for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
    caught[i] = sigaction(endingSignals[i], nullptr, &previous[i]) == 0 &&
                previous[i].sa_handler != SIG_IGN &&
                sigaction(endingSignals[i], &ours, nullptr) == 0;
  }
}

void releaseEndingSignals() {
  for (std::size_t i = 0; i < std::size(endingSignals); ++i) {
    if (caught[i]) sigaction(endingSignals[i], &previous[i], nullptr);
    caught[i] = false;
  }
}

// Lists a new file, with the signals held off since it was created; the
// result is its place, or -1 when the table is full.
int enter(const std::string& path) {
  if (path.size() >= PATH_MAX) return -1;
  for (int place = 0; place < places; ++place) {
    if (used[place]) continue;
    std::memcpy(paths[place], path.c_str(), path.size() + 1);
    used[place] = 1;
    if (listed++ == 0) catchEndingSignals();
    return place;
  }
  return -1;
}

// Takes a file off the list, with the signals held off.
void leave(int place) {
  if (place < 0 || !used[place]) return;
  used[place] = 0;
  if (--listed == 0) releaseEndingSignals();
}

}  // namespace temporaries

}  // namespace

void removeTemporaries() noexcept {
  for (int place = 0; place < temporaries::places; ++place) {
    if (temporaries::used[place]) unlink(temporaries::paths[place]);
  }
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
  const int fd = ::open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return errno;
  struct stat info{};
  int error = regularFile(fd, info);
  if (error == 0) error = waitAsUsual(fd);
  if (error != 0) {
    ::close(fd);
    return error;
  }
  return streamOn(fd, "rb", file);
}

int open(const char* path, const char* mode, File& file) {
  int flags = 0;
  if (const int error = flagsOf(mode, flags)) return error;
  if ((flags & O_ACCMODE) != O_RDONLY) {
    std::string real;
    if (const int error = followLinks(path, real, true)) return error;
    if (const int fd = descriptorNamed(real); fd >= 0)
      return openDescriptor(fd, (flags & O_ACCMODE) == O_RDWR, file);
  }
  // Non-blocking, so that a pipe with no reader is refused rather than
  // waited on; the writes then wait as usual.
  const int fd = ::open(path, flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return errno;
  if (const int error = waitAsUsual(fd)) {
    ::close(fd);
    return error;
  }
  return streamOn(fd, mode, file);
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

int resolveLinks(const std::string& path, std::string& resolved) {
  return followLinks(path, resolved, false);
}

Replacement::~Replacement() { discard(); }

void Replacement::discard() {
  if (file_) static_cast<void>(file_.close());
  if (!temporary_.empty()) {
    const temporaries::Held held;
    unlink(temporary_.c_str());
    temporaries::leave(listed_);
  }
  temporary_.clear();
  listed_ = -1;
}

int Replacement::begin(const char* target) {
  discard();
  if (const int error = followLinks(target, target_, true)) return error;
  if (descriptorNamed(target_) >= 0) return open(target_.c_str(), "wb", file_);
  struct stat info{};
  if (stat(target_.c_str(), &info) == 0) {
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode)) return open(target_.c_str(), "wb", file_);
    if ((info.st_mode & 0222) == 0 ||
        faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
      return EACCES;
    mode_ = info.st_mode & 07777;
  } else if (errno == ENOENT) {
    mode_ = creationMode();
  } else {
    return errno;
  }
  std::string name = directoryOf(target_) + "/." + nameOf(target_) + ".XXXXXX";
  // mkstemp creates the file exclusively, so whatever lies in the directory
  // (a planted link included) is never opened.  It is listed before a
  // signal can come.
  const temporaries::Held held;
  const int fd = mkostemp(name.data(), O_CLOEXEC);
  if (fd < 0) return errno;
  listed_ = temporaries::enter(name);
  std::FILE* stream = listed_ >= 0 ? fdopen(fd, "wb") : nullptr;
  if (stream == nullptr) {
    const int error = listed_ >= 0 ? errno : EMFILE;
    ::close(fd);
    unlink(name.c_str());
    temporaries::leave(listed_);
    listed_ = -1;
    return error;
  }
  temporary_ = std::move(name);  // no allocation: the new file never goes unnamed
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
  if (error == 0) {
    // Once renamed, the name is no longer ours to remove.
    const temporaries::Held held;
    if (rename(temporary_.c_str(), target_.c_str()) != 0) {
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
        unlink(path.c_str());  // made here, and empty: nobody else's yet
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
  const int flags = (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY |
                    (sharing.followLinks ? 0 : O_NOFOLLOW);
  const int fd = openOrMake(path, flags, forWriting && sharing.createMissing, sharing.dataMode);
  if (fd < 0) return -fd;
  struct stat info{};
  int error = regularFile(fd, info);
  if (error == 0 && forWriting && (info.st_mode & 0222) == 0) error = EACCES;
  if (error == 0) error = waitAsUsual(fd);
  if (error != 0) {
    ::close(fd);
    return error;
  }
  return streamOn(fd, forWriting ? "r+b" : "rb", file);
}

Append::~Append() { cutBack(); }

void Append::cutBack() {
  if (fd_ < 0) return;
  // Closing may still write what the stream held: the file is cut after.
  file_ = File();
  // Should the cut fail too, the fragment is what a load reports and the
  // next save cuts.
  [[maybe_unused]] const int cut = ftruncate(fd_, static_cast<off_t>(whole_));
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

}  // namespace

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
  // Not blocking, and no terminal taken for the session's: a lock file is a
  // regular file, never a pipe or a device put in its place.
  const int fd = openOrMake(path_, O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                            sharing.createMissing, sharing.lockMode);
  if (fd < 0) return -fd;
  struct stat info{};
  if (const int error = regularFile(fd, info)) {
    ::close(fd);
    return error;
  }
  holder_ = {};
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    const auto left = deadline - std::chrono::steady_clock::now();
    if (error != EWOULDBLOCK || left <= std::chrono::steady_clock::duration::zero()) {
      if (error == EWOULDBLOCK) holder_ = holderOf(info);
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
