#include "fileio.h"

#include <fcntl.h>
#include <linux/openat2.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <sys/syscall.h>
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

void Descriptor::reset(int fd) noexcept {
  if (fd_ >= 0 && fd_ != fd) ::close(fd_);
  fd_ = fd;
}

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
int streamOn(Descriptor fd, const char* mode, File& file) {
  std::FILE* stream = fdopen(fd.get(), mode);
  if (stream == nullptr) return errno;
  fd.release();  // the stream's now
  file = File(stream);
  return 0;
}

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

// --- Where the kernel found a file --------------------------------------------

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

// A file as the kernel opened it by its name: the directory that holds it
// and its name there.
struct Place {
  Descriptor directory;
  std::string name;
  std::string directoryPath;  // as given, or as the kernel shows it behind a link
};

// Finds where the file that the kernel opened (`opened`, status `info`) for
// the entry `name` of `directory` lies: that entry itself when it is the very
// file; behind a link, the directory that the kernel shows holding it
// (/proc/self/fd), whose entry must be that same file.  Anything else is a
// name that changed between the two looks.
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

// Opens the directory that holds `path` (the kernel resolving every step of
// it) and names the entry there.
int placeOf(const char* path, Place& place) {
  const std::string whole(path);
  place.directoryPath = directoryOf(whole);
  place.name = nameOf(whole);
  place.directory.reset(::open(place.directoryPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  return place.directory ? 0 : errno;
}

// The new files of the replacements under way, in a fixed table that a
// signal handler may read: a name is written before its place is marked
// used, and the signals are held off while a place changes.
namespace temporaries {

constexpr int places = 8;
constexpr std::size_t longestName = 32;
int directories[places];
char names[places][longestName];
volatile sig_atomic_t used[places];
int listed = 0;

// Every signal whose default action ends the program.  (SIGXFSZ is ignored
// by the start-up, and stays so; where it is not, it ends the program too.)
constexpr int fixedEndingSignals[] = {
    SIGHUP,  SIGINT,  SIGQUIT, SIGILL,  SIGTRAP,   SIGABRT, SIGBUS,  SIGFPE,
    SIGUSR1, SIGSEGV, SIGUSR2, SIGPIPE, SIGALRM,   SIGTERM, SIGXCPU, SIGXFSZ,
    SIGVTALRM, SIGPROF, SIGIO, SIGSYS,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
#ifdef SIGPWR
    SIGPWR,
#endif
};

bool ending(int signal) {
  if (signal >= SIGRTMIN && signal <= SIGRTMAX) return true;
  return std::find(std::begin(fixedEndingSignals), std::end(fixedEndingSignals), signal) !=
         std::end(fixedEndingSignals);
}

struct sigaction previous[NSIG];
bool caught[NSIG];

sigset_t endingSet() {
  sigset_t set;
  sigemptyset(&set);
  for (int signal = 1; signal < NSIG; ++signal)
    if (ending(signal)) sigaddset(&set, signal);
  return set;
}

// Holds off the ending signals for as long as it lives.
class Held {
 public:
  Held() {
    const sigset_t set = endingSet();
    sigprocmask(SIG_BLOCK, &set, &saved_);
  }
  ~Held() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  Held(const Held&) = delete;
  Held& operator=(const Held&) = delete;

 private:
  sigset_t saved_{};
};

// The program then ends as the signal's default action ends it (a core dump
// included): the signal, raised again, comes once the handler returns.
void endOnSignal(int signal) {
  removeTemporaries();
  struct sigaction byDefault{};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  raise(signal);
}

// A signal that the user's shell ignores (nohup) stays ignored.
void catchEndingSignals() {
  struct sigaction ours{};
  ours.sa_handler = endOnSignal;
  ours.sa_mask = endingSet();
  for (int signal = 1; signal < NSIG; ++signal) {
    if (!ending(signal)) continue;
    // Only a signal left to its default action ends the program.  One that
    // is ignored (nohup), or that the program handles itself (or a tool it
    // runs under: a fuzzer's alarm, a sanitizer's report of a fault), keeps
    // its own action, and the new file waits for the end of the run.
    caught[signal] = sigaction(signal, nullptr, &previous[signal]) == 0 &&
                     (previous[signal].sa_flags & SA_SIGINFO) == 0 &&
                     previous[signal].sa_handler == SIG_DFL &&
                     sigaction(signal, &ours, nullptr) == 0;
  }
}

void releaseEndingSignals() {
  for (int signal = 1; signal < NSIG; ++signal) {
    if (caught[signal]) sigaction(signal, &previous[signal], nullptr);
    caught[signal] = false;
  }
}

// Lists a new file, with the signals held off since it was created; the
// result is its place, or -1 when the table is full.
int enter(int directory, const std::string& name) {
  if (name.size() >= longestName) return -1;
  for (int place = 0; place < places; ++place) {
    if (used[place]) continue;
    directories[place] = directory;
    std::memcpy(names[place], name.c_str(), name.size() + 1);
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

// A name for a new file that nobody else guesses: short, whatever the
// length of the name it replaces, and hidden.
std::string temporaryName() {
  static constexpr char letters[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char random[8];
  if (getrandom(random, sizeof random, GRND_NONBLOCK) != static_cast<ssize_t>(sizeof random)) {
    // Early at boot: the clock and the process, told apart by the
    // exclusive creation anyway.
    static unsigned counter = 0;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    unsigned long long mixed = static_cast<unsigned long long>(now.tv_nsec) * 2654435761u ^
                               static_cast<unsigned long long>(getpid()) << 20 ^ ++counter;
    for (unsigned char& byte : random) {
      byte = static_cast<unsigned char>(mixed);
      mixed = mixed >> 8 | mixed << 56;
    }
  }
  std::string name = ".atelier-";
  for (const unsigned char byte : random) name += letters[byte % (sizeof letters - 1)];
  return name;
}

}  // namespace temporaries

}  // namespace

void removeTemporaries() noexcept {
  for (int place = 0; place < temporaries::places; ++place) {
    if (temporaries::used[place])
      unlinkat(temporaries::directories[place], temporaries::names[place], 0);
  }
}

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
  struct stat info{};
  if (!opened) {
    if (errno != ENOENT) return errno;
    struct stat entry{};
    if (fstatat(place.directory.get(), place.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) == 0) {
      if (!S_ISLNK(entry.st_mode)) return nameChanged;  // a file put there meanwhile
      // A link that names nothing is not followed, nor one that appeared
      // since: the kernel is asked once more to tell them apart.
      const Descriptor again(
          openat(place.directory.get(), place.name.c_str(), O_PATH | O_CLOEXEC));
      if (!again) return errno;
      return nameChanged;
    }
    if (errno != ENOENT) return errno;
    mode_ = creationMode();
  } else {
    if (fstat(opened.get(), &info) != 0) return errno;
    if (S_ISDIR(info.st_mode)) return EISDIR;
    if (!S_ISREG(info.st_mode)) {
      // A device or a pipe, written as it is: opened again by the kernel,
      // with nothing created or emptied, and checked to be the same.
      Descriptor out(openat(place.directory.get(), place.name.c_str(),
                            O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
      if (!out) return errno;
      struct stat now{};
      if (fstat(out.get(), &now) != 0) return errno;
      if (!sameFile(now, info)) return nameChanged;
      if (const int error = waitAsUsual(out.get())) return error;
      return streamOn(std::move(out), "wb", file_);
    }
    if (const int error = locate(place, opened.get(), info)) return error;
    if ((info.st_mode & 0222) == 0 ||
        faccessat(place.directory.get(), place.name.c_str(), W_OK,
                  AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0)
      return EACCES;
    mode_ = info.st_mode & 07777;
    replacing_ = true;
    device_ = static_cast<unsigned long long>(info.st_dev);
    inode_ = static_cast<unsigned long long>(info.st_ino);
  }
  // Created exclusively, so that whatever lies in the directory (a planted
  // link included) is never opened; listed before a signal can come.
  const temporaries::Held held;
  std::string temporary;
  Descriptor made;
  for (int attempt = 0; attempt < 100 && !made; ++attempt) {
    temporary = temporaries::temporaryName();
    made.reset(openat(place.directory.get(), temporary.c_str(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600));
    if (!made && errno != EEXIST) return errno;
  }
  if (!made) return EEXIST;
  listed_ = temporaries::enter(place.directory.get(), temporary);
  std::FILE* stream = listed_ >= 0 ? fdopen(made.get(), "wb") : nullptr;
  if (stream == nullptr) {
    const int error = listed_ >= 0 ? errno : EMFILE;
    made.reset();
    unlinkat(place.directory.get(), temporary.c_str(), 0);
    temporaries::leave(listed_);
    listed_ = -1;
    replacing_ = false;
    return error;
  }
  made.release();  // the stream's now
  file_ = File(stream);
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

// --- Data files that several sessions share ---------------------------------

namespace {

// Opens `name` in `directory` with `flags`, making it with `mode` when it is
// missing and `create` holds.  The mode is set on the new file itself,
// whatever the umask.  0 and the descriptor in `opened`, or the error number.
int openOrMake(int directory, const std::string& name, int flags, bool create, unsigned mode,
               Descriptor& opened) {
  int error = 0;
  // A file that another session makes at the same moment is opened on the
  // second try.
  for (int attempt = 0; attempt < 2; ++attempt) {
    opened.reset(openat(directory, name.c_str(), flags | O_CLOEXEC));
    if (opened) return 0;
    if (attempt == 0) error = errno;
    if (errno != ENOENT || !create) return errno;
    // Exclusive: a link in its place (even one naming nothing) is never followed.
    opened.reset(openat(directory, name.c_str(),
                        flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                        static_cast<mode_t>(mode)));
    if (opened) {
      if (fchmod(opened.get(), static_cast<mode_t>(mode)) != 0) {
        const int failed = errno;
        opened.reset();
        unlinkat(directory, name.c_str(), 0);  // made here, and empty: nobody else's yet
        return failed;
      }
      return 0;
    }
    if (errno != EEXIST) return errno;
  }
  return error;
}

}  // namespace

int openShared(const char* path, const Sharing& sharing, bool forWriting, File& file) {
  // Non-blocking, so that opening a pipe with no writer does not hang.
  const int flags = (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY |
                    (sharing.followLinks ? 0 : O_NOFOLLOW);
  Descriptor fd;
  if (const int error = openOrMake(AT_FDCWD, path, flags, forWriting && sharing.createMissing,
                                   sharing.dataMode, fd))
    return error;
  struct stat info{};
  int error = regularFile(fd.get(), info);
  if (error == 0 && forWriting && (info.st_mode & 0222) == 0) error = EACCES;
  if (error == 0) error = waitAsUsual(fd.get());
  if (error != 0) return error;
  return streamOn(std::move(fd), forWriting ? "r+b" : "rb", file);
}

Append::~Append() { cutBack(); }

void Append::cutBack() {
  if (!cut_) return;
  // Closing may still write what the stream held: the file is cut after.
  file_ = File();
  // Should the cut fail too, the fragment is what a load reports and the
  // next save cuts.
  [[maybe_unused]] const int cut = ftruncate(cut_.get(), static_cast<off_t>(whole_));
  cut_.reset();
}

int Append::begin(File& file, std::size_t recordSize) {
  cutBack();
  if (!file || recordSize == 0) return EBADF;
  Descriptor fd(fcntl(fileno(file.get()), F_DUPFD_CLOEXEC, 0));
  if (!fd) return errno;
  struct stat info{};
  if (fstat(fd.get(), &info) != 0) return errno;
  const auto size = static_cast<long long>(info.st_size);
  const long long whole = size - size % static_cast<long long>(recordSize);
  if (whole != size && ftruncate(fd.get(), static_cast<off_t>(whole)) != 0) return errno;
  file_ = std::move(file);
  cut_ = std::move(fd);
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
  cut_.reset();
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

// Where the lock file of `dataFile` goes: beside the real file when the
// kernel follows a link to it (see locate), beside the name otherwise.
int lockPlaceOf(const char* dataFile, bool followLinks, Place& place) {
  if (const int error = placeOf(dataFile, place)) return error;
  if (!followLinks || place.name.empty()) return 0;
  const Descriptor opened(openat(place.directory.get(), place.name.c_str(), O_PATH | O_CLOEXEC));
  if (!opened) return errno == ENOENT ? 0 : errno;  // not made yet: beside its name
  struct stat info{};
  if (fstat(opened.get(), &info) != 0) return errno;
  return locate(place, opened.get(), info);
}

}  // namespace

Lock::~Lock() = default;  // closing the lock file releases the lock

int Lock::acquire(const char* dataFile, const Sharing& sharing,
                  std::chrono::milliseconds patience) {
  file_.reset();
  holder_ = {};
  path_ = std::string(dataFile) + ".lock";
  Place place;
  if (const int error = lockPlaceOf(dataFile, sharing.followLinks, place)) return error;
  const std::string name = place.name + ".lock";
  if (place.directoryPath != directoryOf(dataFile))
    path_ = place.directoryPath + (place.directoryPath == "/" ? "" : "/") + name;
  // Not blocking, and no terminal taken for the session's: a lock file is a
  // regular file, never a link, a pipe or a device put in its place.
  Descriptor fd;
  if (const int error = openOrMake(place.directory.get(), name,
                                   O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY,
                                   sharing.createMissing, sharing.lockMode, fd))
    return error;
  struct stat info{};
  if (const int error = regularFile(fd.get(), info)) return error;
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EINTR) continue;
    const auto left = deadline - std::chrono::steady_clock::now();
    if (error != EWOULDBLOCK || left <= std::chrono::steady_clock::duration::zero()) {
      if (error == EWOULDBLOCK) holder_ = holderOf(info);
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
  file_ = std::move(fd);
  return 0;
}

}  // namespace fileio
