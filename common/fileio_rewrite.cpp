// A shared data file of an install opened through its directory, checked
// (openInstalled), and rewritten whole in place (Rewrite): what the tool of
// the data's administrator does where the game only appends.
//
// Its part of the contract (fileio.h): the file keeps its inode, so its
// owner, group and mode; the new bytes are written from the start under the
// caller's lock, with the ending and the stop signals held off, and synced;
// a failure writes the old bytes back, and the file is said unchanged only
// once it has been read again and found to hold them.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "fileio.h"
#include "fileio_internal.h"
#include "report.h"

namespace fileio {
namespace {

// The stop signals that a process may hold off: stopped while it rewrites,
// the file's lock would be held for as long as nobody resumes it.
class StopsHeld {
 public:
  StopsHeld() {
    sigset_t set;
    sigemptyset(&set);
    for (const int signal : {SIGTSTP, SIGTTIN, SIGTTOU}) sigaddset(&set, signal);
    sigprocmask(SIG_BLOCK, &set, &saved_);
  }
  ~StopsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }
  StopsHeld(const StopsHeld&) = delete;
  StopsHeld& operator=(const StopsHeld&) = delete;

 private:
  sigset_t saved_{};
};

int readAll(int fd, std::string& bytes) {
  bytes.clear();
  char buffer[64 * 1024];
  for (;;) {
    const ssize_t got = pread(fd, buffer, sizeof buffer, static_cast<off_t>(bytes.size()));
    if (got < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (got == 0) return 0;
    bytes.append(buffer, static_cast<std::size_t>(got));
  }
}

// `bytes` from the start of the file, the file cut just after them, on disk.
// The first failure is returned; with `onward` (the old bytes written back)
// the cut and the sync are still tried after a failed write.
int writeWhole(int fd, const std::string& bytes, bool onward) {
  int error = 0;
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) {
      error = put < 0 ? errno : EIO;
      break;
    }
    done += static_cast<std::size_t>(put);
  }
  if (error != 0 && !onward) return error;
  if (ftruncate(fd, static_cast<off_t>(bytes.size())) != 0 && error == 0) error = errno;
  if (fsync(fd) != 0 && error == 0) error = errno;
  return error;
}

}  // namespace

int openInstalled(const char* path, bool forWriting, File& file) {
  detail::Place place;
  if (const int error = detail::placeOf(path, place)) return error;
  struct stat directory{};
  if (fstat(place.directory.get(), &directory) != 0) return errno;
  // Non-blocking, so that a pipe put at the name does not hang the open.
  Descriptor fd(openat(place.directory.get(), place.name.c_str(),
                       (forWriting ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY |
                           O_CLOEXEC));
  if (!fd) return errno;
  struct stat info{};
  if (const int error = detail::regularFile(fd.get(), info)) return error;
  if (info.st_uid != directory.st_uid || info.st_gid != directory.st_gid || info.st_nlink != 1)
    return othersEntry;
  if (forWriting && (info.st_mode & 0222) == 0) return EACCES;
  if (const int error = detail::waitAsUsual(fd.get())) return error;
  return detail::streamOn(std::move(fd), forWriting ? "r+b" : "rb", file);
}

int Rewrite::begin(File& file) {
  if (!file) return EBADF;
  file_ = std::move(file);
  unchanged_ = true;
  return readAll(fileno(file_.get()), old_);
}

int Rewrite::commit(const std::string& bytes) {
  if (!file_) return EBADF;
  const int fd = fileno(file_.get());
  int error = 0;
  {
    const report::EndingSignalsHeld ending;
    const StopsHeld stops;
    error = writeWhole(fd, bytes, false);
    if (error != 0) {
      // Every byte the failed write reached is written back, even where the
      // rest cannot be: what counts is what the file holds afterwards.
      [[maybe_unused]] const int back = writeWhole(fd, old_, true);
      std::string now;
      unchanged_ = readAll(fd, now) == 0 && now == old_;
    }
  }
  const int closed = file_.close();
  if (error == 0 && closed != 0) {
    unchanged_ = false;
    error = closed;
  }
  return error;
}

}  // namespace fileio
