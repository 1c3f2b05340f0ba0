// The data files that several sessions share: opened in place (openShared),
// and records added at their end (Append).
//
// Its part of the contract is written in fileio.h, under "Data files that
// several sessions share": the one exception to the save table, changed in
// place under their locks.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "fileio.h"
#include "fileio_internal.h"

namespace fileio {

namespace detail {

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

}  // namespace detail

using namespace detail;

int openShared(const char* path, const Sharing& sharing, bool forWriting, File& file) {
  // Non-blocking, so that opening a pipe with no writer does not hang.
  const int flags = (forWriting ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_NOCTTY |
                    (sharing.followLinks ? 0 : O_NOFOLLOW);
  Descriptor fd;
  if (const int error = openOrMake(AT_FDCWD, path, flags, forWriting && sharing.createMissing,
                                   shared::dataMode, fd))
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

}  // namespace fileio
