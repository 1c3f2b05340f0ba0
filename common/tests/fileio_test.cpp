// The file layer on real files in a fresh directory: what it refuses, what a
// failure leaves behind, and what a replacement keeps of the old file.
#include "fileio.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>

#include "transcript.h"

namespace fs = std::filesystem;

namespace {

class FileLayer : public testing::Test {
 protected:
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream(path(name), std::ios::binary) << bytes;
  }
  std::string bytesOf(const std::string& name) const { return transcript::readFile(path(name)); }
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) found.push_back(entry.path().filename());
    std::sort(found.begin(), found.end());
    return found;
  }

  transcript::TempDir scratch_{"fileio"};
  const fs::path& dir_ = scratch_.path();
};

// Writes under a file-size limit, as on a full disk.
class SizeLimit {
 public:
  explicit SizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, saved_.rlim_max};
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~SizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

TEST_F(FileLayer, OpenForReadingTakesRegularFilesOnly) {
  put("plain", "abc");
  ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
  fileio::File file;
  EXPECT_EQ(fileio::openForReading(path("plain").c_str(), file), 0);
  EXPECT_TRUE(file);
  EXPECT_EQ(fileio::openForReading(dir_.c_str(), file), EISDIR);
  EXPECT_EQ(fileio::openForReading("/dev/zero", file), fileio::notRegularFile);
  // A pipe with no writer is refused at once rather than waited on.
  EXPECT_EQ(fileio::openForReading(path("pipe").c_str(), file), fileio::notRegularFile);
  EXPECT_EQ(fileio::openForReading(path("missing").c_str(), file), ENOENT);
}

TEST_F(FileLayer, SizeAndBytesLeftFollowTheFileAsItIsNow) {
  put("data", "0123456789");
  fileio::File file;
  ASSERT_EQ(fileio::openForReading(path("data").c_str(), file), 0);
  long long size = 0;
  ASSERT_EQ(fileio::sizeOf(file.get(), size), 0);
  EXPECT_EQ(size, 10);
  std::uint64_t left = 0;
  ASSERT_EQ(fileio::seek(file.get(), 4, SEEK_SET), 0);
  ASSERT_EQ(fileio::bytesLeft(file.get(), left), 0);
  EXPECT_EQ(left, 6u);
  // A file cut short under the reader leaves nothing to read, never a
  // negative count.
  ASSERT_EQ(truncate(path("data").c_str(), 2), 0);
  ASSERT_EQ(fileio::bytesLeft(file.get(), left), 0);
  EXPECT_EQ(left, 0u);
  ASSERT_EQ(fileio::sizeOf(file.get(), size), 0);
  EXPECT_EQ(size, 2);
}

TEST_F(FileLayer, SeekAndErrorOfKeepTheErrorNumber) {
  put("data", "abc");
  fileio::File file;
  ASSERT_EQ(fileio::openForReading(path("data").c_str(), file), 0);
  EXPECT_EQ(fileio::seek(file.get(), -1, SEEK_SET), EINVAL);
  EXPECT_EQ(fileio::seek(file.get(), 2, SEEK_CUR), 0);
  EXPECT_EQ(std::ftell(file.get()), 2);
  EXPECT_EQ(fileio::errorOf(file.get()), 0);
  // Reading a stream opened only to write sets its error indicator.
  std::FILE* writeOnly = std::fopen(path("data").c_str(), "a");
  ASSERT_NE(writeOnly, nullptr);
  EXPECT_EQ(std::fgetc(writeOnly), EOF);
  EXPECT_EQ(fileio::errorOf(writeOnly), EBADF);
  // A failure that left errno unset still is a failure.
  errno = 0;
  EXPECT_EQ(fileio::errorOf(writeOnly), EIO);
  std::fclose(writeOnly);
}

TEST_F(FileLayer, ReplacementTakesThePlaceAndTheModeOfTheOldFile) {
  put("data", "old");
  ASSERT_EQ(chmod(path("data").c_str(), 0640), 0);
  fileio::Replacement next;
  ASSERT_EQ(next.begin(path("data").c_str()), 0);
  ASSERT_EQ(fileio::write(next.stream(), "new", 3), 0);
  EXPECT_EQ(bytesOf("data"), "old");  // nothing shows before the commit
  ASSERT_EQ(next.commit(), 0);
  EXPECT_EQ(bytesOf("data"), "new");
  EXPECT_EQ(fs::status(path("data")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(names(), std::vector<std::string>{"data"});
}

TEST_F(FileLayer, ReplacementCreatesAMissingFile) {
  fileio::Replacement next;
  ASSERT_EQ(next.begin(path("fresh").c_str()), 0);
  ASSERT_EQ(fileio::write(next.stream(), "x", 1), 0);
  ASSERT_EQ(next.commit(), 0);
  EXPECT_EQ(bytesOf("fresh"), "x");
}

TEST_F(FileLayer, ReplacementDroppedOrFailedLeavesTheOldFile) {
  put("data", "old");
  {
    fileio::Replacement dropped;
    ASSERT_EQ(dropped.begin(path("data").c_str()), 0);
    ASSERT_EQ(fileio::write(dropped.stream(), "half", 4), 0);
  }
  EXPECT_EQ(bytesOf("data"), "old");
  EXPECT_EQ(names(), std::vector<std::string>{"data"});

  fileio::Replacement failing;
  ASSERT_EQ(failing.begin(path("data").c_str()), 0);
  {
    const SizeLimit full(1000);
    const std::string big(100000, 'b');
    const int error = fileio::write(failing.stream(), big.data(), big.size());
    EXPECT_EQ(error != 0 ? error : failing.commit(), EFBIG);
  }
  EXPECT_EQ(bytesOf("data"), "old");
}

TEST_F(FileLayer, ReplacementThroughALinkReplacesItsTarget) {
  put("real", "old");
  fs::create_symlink("real", path("link"));
  fileio::Replacement next;
  ASSERT_EQ(next.begin(path("link").c_str()), 0);
  ASSERT_EQ(fileio::write(next.stream(), "new", 3), 0);
  ASSERT_EQ(next.commit(), 0);
  EXPECT_TRUE(fs::is_symlink(path("link")));
  EXPECT_EQ(bytesOf("real"), "new");
}

TEST_F(FileLayer, ReplacementRefusesAReadOnlyFile) {
  put("data", "old");
  ASSERT_EQ(chmod(path("data").c_str(), 0444), 0);
  fileio::Replacement next;
  EXPECT_EQ(next.begin(path("data").c_str()), EACCES);
  EXPECT_EQ(bytesOf("data"), "old");
}

TEST_F(FileLayer, ReplacementOfADeviceWritesIntoIt) {
  fileio::Replacement sink;
  ASSERT_EQ(sink.begin("/dev/null"), 0);
  ASSERT_EQ(fileio::write(sink.stream(), "x", 1), 0);
  EXPECT_EQ(sink.commit(), 0);
  EXPECT_TRUE(fs::is_character_file("/dev/null"));

  fileio::Replacement full;
  ASSERT_EQ(full.begin("/dev/full"), 0);
  ASSERT_EQ(fileio::write(full.stream(), "x", 1), 0);  // still in the buffer
  EXPECT_EQ(full.commit(), ENOSPC);
}

TEST_F(FileLayer, CopyRestCopiesFromWhereReadingStopped) {
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes += static_cast<char>('a' + i % 26);
  put("source", bytes);
  fileio::File source;
  ASSERT_EQ(fileio::openForReading(path("source").c_str(), source), 0);
  char head[54];
  std::size_t got = 0;
  ASSERT_EQ(fileio::read(source.get(), head, sizeof head, got), 0);
  ASSERT_EQ(got, sizeof head);

  fileio::File copy;
  ASSERT_EQ(fileio::open(path("copy").c_str(), "wb", copy), 0);
  ASSERT_EQ(fileio::write(copy.get(), "HEAD", 4), 0);
  ASSERT_EQ(fileio::copyRest(source.get(), copy.get()), 0);
  ASSERT_EQ(fileio::write(copy.get(), "TAIL", 4), 0);
  ASSERT_EQ(copy.close(), 0);
  EXPECT_EQ(bytesOf("copy"), "HEAD" + bytes.substr(54) + "TAIL");
  EXPECT_EQ(std::fgetc(source.get()), EOF);
}

TEST_F(FileLayer, CopyRestToAFullDeviceFails) {
  put("source", std::string(200000, 's'));
  fileio::File source;
  fileio::File full;
  ASSERT_EQ(fileio::openForReading(path("source").c_str(), source), 0);
  ASSERT_EQ(fileio::open("/dev/full", "wb", full), 0);
  const int error = fileio::copyRest(source.get(), full.get());
  EXPECT_EQ(error != 0 ? error : full.close(), ENOSPC);
}

// An open descriptor of the test's own, closed when it goes.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  std::string name(const std::string& directory) const { return directory + std::to_string(fd_); }

 private:
  int fd_;
};

std::string drain(int fd) {
  std::string bytes;
  char buffer[256];
  ssize_t got = 0;
  while ((got = ::read(fd, buffer, sizeof buffer)) > 0) bytes.append(buffer, static_cast<std::size_t>(got));
  return bytes;
}

TEST_F(FileLayer, DescriptorNamesAreWrittenAsTheyAre) {
  put("log", "avant\n");
  const Descriptor appending(::open(path("log").c_str(), O_WRONLY | O_APPEND));
  ASSERT_GE(appending.get(), 0);
  for (const std::string& name :
       {appending.name("/dev/fd/"), appending.name("/proc/self/fd/"),
        appending.name("/proc/thread-self/fd/"),
        appending.name("/proc/" + std::to_string(getpid()) + "/fd/")}) {
    fileio::Replacement next;
    ASSERT_EQ(next.begin(name.c_str()), 0) << name;
    ASSERT_EQ(fileio::write(next.stream(), "x", 1), 0);
    ASSERT_EQ(next.commit(), 0);
    fileio::File opened;
    ASSERT_EQ(fileio::open(name.c_str(), "wb", opened), 0) << name;
    ASSERT_EQ(fileio::write(opened.get(), "y", 1), 0);
    ASSERT_EQ(opened.close(), 0);
  }
  // Appended to, neither emptied nor replaced; the descriptor stays open.
  EXPECT_EQ(bytesOf("log"), "avant\nxyxyxyxy");
  EXPECT_EQ(names(), std::vector<std::string>{"log"});
  EXPECT_EQ(fcntl(appending.get(), F_GETFL) & O_APPEND, O_APPEND);
}

TEST_F(FileLayer, DescriptorNameOfAPipeWritesIntoIt) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const Descriptor reading(ends[0]);
  {
    const Descriptor writing(ends[1]);
    fileio::Replacement next;
    ASSERT_EQ(next.begin(writing.name("/dev/fd/").c_str()), 0);
    ASSERT_EQ(fileio::write(next.stream(), "dans le tube", 12), 0);
    ASSERT_EQ(next.commit(), 0);
  }
  EXPECT_EQ(drain(reading.get()), "dans le tube");
}

TEST_F(FileLayer, DescriptorNamesThatCannotBeWrittenAreRefused) {
  put("data", "old");
  const Descriptor readOnly(::open(path("data").c_str(), O_RDONLY));
  fileio::Replacement next;
  EXPECT_EQ(next.begin(readOnly.name("/dev/fd/").c_str()), EBADF);
  EXPECT_EQ(next.begin("/dev/fd/999"), EBADF);  // not open
  EXPECT_EQ(bytesOf("data"), "old");
}

TEST_F(FileLayer, PipeWithoutReaderIsRefusedAtOnce) {
  ASSERT_EQ(mkfifo(path("tube").c_str(), 0600), 0);
  fileio::Replacement next;
  EXPECT_EQ(next.begin(path("tube").c_str()), fileio::noReader);
  fileio::File opened;
  EXPECT_EQ(fileio::open(path("tube").c_str(), "ab", opened), fileio::noReader);

  // With a reader it is written, the writes waiting as usual.
  const Descriptor reader(::open(path("tube").c_str(), O_RDONLY | O_NONBLOCK));
  ASSERT_GE(reader.get(), 0);
  ASSERT_EQ(next.begin(path("tube").c_str()), 0);
  EXPECT_EQ(fcntl(fileno(next.stream()), F_GETFL) & O_NONBLOCK, 0);
  ASSERT_EQ(fileio::write(next.stream(), "lu", 2), 0);
  ASSERT_EQ(next.commit(), 0);
  EXPECT_EQ(drain(reader.get()), "lu");
  EXPECT_EQ(names(), std::vector<std::string>{"tube"});
}

// The action that a signal has now.
void (*actionOf(int signal))(int) {
  struct sigaction now{};
  sigaction(signal, nullptr, &now);
  return now.sa_handler;
}

TEST_F(FileLayer, TemporaryFilesAreListedOnlyWhileWritten) {
  put("data", "old");
  const auto before = actionOf(SIGTERM);
  ASSERT_EQ(before, SIG_DFL);
  {
    fileio::Replacement next;
    ASSERT_EQ(next.begin(path("data").c_str()), 0);
    EXPECT_NE(actionOf(SIGTERM), SIG_DFL);  // caught while a new file exists
    ASSERT_EQ(names().size(), 2u);
    fileio::removeTemporaries();
    EXPECT_EQ(names(), std::vector<std::string>{"data"});
  }
  EXPECT_EQ(actionOf(SIGTERM), SIG_DFL);

  fileio::Replacement committed;
  ASSERT_EQ(committed.begin(path("data").c_str()), 0);
  ASSERT_EQ(fileio::write(committed.stream(), "new", 3), 0);
  ASSERT_EQ(committed.commit(), 0);
  EXPECT_EQ(actionOf(SIGTERM), SIG_DFL);
  fileio::removeTemporaries();  // the committed file is no longer its to remove
  EXPECT_EQ(bytesOf("data"), "new");
}

TEST_F(FileLayer, IgnoredSignalStaysIgnoredDuringAReplacement) {
  const auto previous = std::signal(SIGHUP, SIG_IGN);
  {
    fileio::Replacement next;
    ASSERT_EQ(next.begin(path("data").c_str()), 0);
    EXPECT_EQ(actionOf(SIGHUP), SIG_IGN);
  }
  EXPECT_EQ(actionOf(SIGHUP), SIG_IGN);
  std::signal(SIGHUP, previous);
}

// A child begins a replacement, says so, and waits: the signal the test then
// sends ends it as the signal does by default, after its new file is removed.
TEST_F(FileLayer, SignalDuringAReplacementRemovesItsNewFile) {
  put("data", "old");
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(ready[0]);
      fileio::Replacement next;
      if (next.begin(path("data").c_str()) != 0 || fileio::write(next.stream(), "half", 4) != 0 ||
          fileio::flush(next.stream()) != 0)
        _exit(3);
      if (::write(ready[1], "!", 1) != 1) _exit(4);
      for (;;) pause();
    }
    ::close(ready[1]);
    char byte = 0;
    EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    EXPECT_EQ(names().size(), 2u);  // the new file is there
    kill(child, signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << "status " << status;
    EXPECT_EQ(names(), std::vector<std::string>{"data"}) << strsignal(signal);
    EXPECT_EQ(bytesOf("data"), "old");
  }
}

// A program whose effective user differs from its real one (root here) may
// only replace what the effective user may write.
TEST_F(FileLayer, ReplacementChecksTheEffectiveUser) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to take another effective user";
  put("data", "old");
  ASSERT_EQ(chmod(path("data").c_str(), 0644), 0);
  ASSERT_EQ(chmod(dir_.c_str(), 0777), 0);  // the directory would let anyone add a file
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (seteuid(65534) != 0) _exit(3);
    fileio::Replacement next;
    _exit(next.begin(path("data").c_str()) == EACCES ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
  EXPECT_EQ(names(), std::vector<std::string>{"data"});
}

// A link that another user planted in a shared sticky directory (/tmp) is
// not followed where the kernel would not follow it (fs.protected_symlinks):
// nobody can lead someone else's save into that person's files.
TEST_F(FileLayer, ReplacementFollowsNoLinkTheKernelWouldNotFollow) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root, to plant a link as another user";
  if (transcript::readFile("/proc/sys/fs/protected_symlinks") != "1\n")
    GTEST_SKIP() << "fs.protected_symlinks is off on this machine";
  put("victim", "precious");
  ASSERT_EQ(mkdir(path("shared").c_str(), 0777), 0);
  ASSERT_EQ(chmod(path("shared").c_str(), 01777), 0);
  ASSERT_EQ(symlink(path("victim").c_str(), path("shared/copy").c_str()), 0);
  ASSERT_EQ(lchown(path("shared/copy").c_str(), 65534, 65534), 0);
  fileio::Replacement next;
  EXPECT_EQ(next.begin(path("shared/copy").c_str()), EACCES);
  EXPECT_EQ(bytesOf("victim"), "precious");
  EXPECT_EQ(names(), (std::vector<std::string>{"shared", "victim"}));
}

TEST_F(FileLayer, LockIsExclusive) {
  put("shared", "");
  {
    fileio::Lock lock;
    ASSERT_EQ(lock.acquire(path("shared").c_str()), 0);
    const int other = ::open(path("shared.lock").c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    EXPECT_NE(flock(other, LOCK_EX | LOCK_NB), 0);
    ::close(other);
  }
  const int other = ::open(path("shared.lock").c_str(), O_RDWR);
  EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0);  // released with the object
  ::close(other);
}

// --- Shared data files --------------------------------------------------------

using namespace std::chrono_literals;

// The files of a shared install: nothing is made, no link followed.
constexpr fileio::Sharing installed{.followLinks = false, .createMissing = false};

mode_t modeOf(const std::string& file) {
  struct stat info{};
  return lstat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Sets the umask for the life of the object.
class Umask {
 public:
  explicit Umask(mode_t mask) : saved_(umask(mask)) {}
  ~Umask() { umask(saved_); }

 private:
  mode_t saved_;
};

TEST_F(FileLayer, LockHeldElsewhereIsGivenUpAfterThePatience) {
  put("shared", "data");
  const int holder = ::open(path("shared.lock").c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(holder, 0);
  ASSERT_EQ(flock(holder, LOCK_EX), 0);
  fileio::Lock lock;
  EXPECT_EQ(lock.acquire(path("shared").c_str(), {}, 50ms), EWOULDBLOCK);
  EXPECT_EQ(lock.path(), path("shared.lock"));
  // The holder is this very process, as the kernel's table of locks shows it.
  EXPECT_EQ(lock.holder().pid, static_cast<long>(getpid()));
  EXPECT_EQ(lock.holder().uid, static_cast<long>(geteuid()));
  EXPECT_EQ(bytesOf("shared"), "data");
  ASSERT_EQ(flock(holder, LOCK_UN), 0);
  EXPECT_EQ(lock.acquire(path("shared").c_str(), {}, 50ms), 0);
  ::close(holder);
}

TEST_F(FileLayer, LockReleasedDuringTheWaitIsTaken) {
  put("shared", "");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const int fd = ::open(path("shared.lock").c_str(), O_RDWR | O_CREAT, 0600);
    if (fd < 0 || flock(fd, LOCK_EX) != 0 || write(ready[1], "x", 1) != 1) _exit(1);
    usleep(100000);
    _exit(0);  // the lock goes with the process
  }
  char byte = 0;
  ASSERT_EQ(read(ready[0], &byte, 1), 1);
  fileio::Lock lock;
  EXPECT_EQ(lock.acquire(path("shared").c_str()), 0);
  int status = 0;
  waitpid(child, &status, 0);
  ::close(ready[0]);
  ::close(ready[1]);
}

TEST_F(FileLayer, MadeFilesGetTheirModesWhateverTheUmask) {
  const Umask strict(077);
  fileio::Lock lock;
  ASSERT_EQ(lock.acquire(path("data").c_str()), 0);
  EXPECT_EQ(modeOf(path("data.lock")), 0660u);
  fileio::File file;
  ASSERT_EQ(fileio::openShared(path("data").c_str(), {}, true, file), 0);
  EXPECT_EQ(modeOf(path("data")), 0664u);
  // Reading makes nothing.
  EXPECT_EQ(fileio::openShared(path("other").c_str(), {}, false, file), ENOENT);
  EXPECT_EQ(names(), (std::vector<std::string>{"data", "data.lock"}));
}

TEST_F(FileLayer, SharedInstallMakesNothingAndFollowsNoLink) {
  fileio::Lock lock;
  fileio::File file;
  EXPECT_EQ(lock.acquire(path("data").c_str(), installed), ENOENT);
  EXPECT_EQ(fileio::openShared(path("data").c_str(), installed, true, file), ENOENT);
  EXPECT_TRUE(names().empty());

  put("elsewhere", "victim");
  fs::create_symlink("elsewhere", path("data"));
  fs::create_symlink("elsewhere", path("data.lock"));
  EXPECT_EQ(fileio::openShared(path("data").c_str(), installed, true, file), ELOOP);
  EXPECT_EQ(fileio::openShared(path("data").c_str(), installed, false, file), ELOOP);
  EXPECT_EQ(lock.acquire(path("data").c_str(), installed), ELOOP);
  EXPECT_EQ(bytesOf("elsewhere"), "victim");
}

TEST_F(FileLayer, OwnDataFileLinkIsFollowedButNeverALockFileLink) {
  fs::create_directory(path("real"));
  put("real/data", "abc");
  fs::create_symlink("real/data", path("data"));
  fileio::File file;
  ASSERT_EQ(fileio::openShared(path("data").c_str(), {}, true, file), 0);
  fileio::Lock lock;
  ASSERT_EQ(lock.acquire(path("data").c_str()), 0);
  EXPECT_EQ(lock.path(), path("real/data") + ".lock");  // beside the file itself
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path("real/data.lock"))));

  fs::create_symlink("nothing", path("other.lock"));  // even one that names nothing
  put("other", "");
  fileio::Lock other;
  EXPECT_EQ(other.acquire(path("other").c_str()), ELOOP);
  EXPECT_FALSE(fs::exists(path("nothing")));
}

TEST_F(FileLayer, OpenSharedTakesRegularFilesOnlyAndWritableOnesForWriting) {
  put("plain", "abc");
  put("frozen", "abc");
  ASSERT_EQ(chmod(path("frozen").c_str(), 0444), 0);
  ASSERT_EQ(mkfifo(path("pipe").c_str(), 0600), 0);
  fileio::File file;
  EXPECT_EQ(fileio::openShared(dir_.c_str(), {}, false, file), EISDIR);
  EXPECT_EQ(fileio::openShared(path("pipe").c_str(), {}, true, file), fileio::notRegularFile);
  EXPECT_EQ(fileio::openShared(path("frozen").c_str(), {}, true, file), EACCES);
  EXPECT_EQ(fileio::openShared(path("frozen").c_str(), {}, false, file), 0);
  ASSERT_EQ(fileio::openShared(path("plain").c_str(), installed, true, file), 0);
  char bytes[3];
  std::size_t got = 0;
  ASSERT_EQ(fileio::read(file.get(), bytes, sizeof bytes, got), 0);
  EXPECT_EQ(std::string(bytes, got), "abc");
}

class AppendTest : public FileLayer {
 protected:
  // Opens `name` for writing, reads it through as a load would, and begins
  // an addition of 4-byte records.
  void begin(const std::string& name, fileio::Append& append) const {
    fileio::File file;
    ASSERT_EQ(fileio::openShared(path(name).c_str(), {}, true, file), 0);
    char record[4];
    std::size_t got = sizeof record;
    while (got == sizeof record) ASSERT_EQ(fileio::read(file.get(), record, sizeof record, got), 0);
    ASSERT_EQ(append.begin(file, sizeof record), 0);
  }
};

TEST_F(AppendTest, AddsAfterTheLastWholeRecord) {
  put("records", "AAAABBBBcc");
  fileio::Append append;
  begin("records", append);
  ASSERT_EQ(fileio::write(append.stream(), "CCCC", 4), 0);
  ASSERT_EQ(append.commit(), 0);
  EXPECT_EQ(bytesOf("records"), "AAAABBBBCCCC");
}

TEST_F(AppendTest, DroppedOrFailedLeavesTheWholeRecords) {
  put("records", "AAAABBBBcc");
  {
    fileio::Append dropped;
    begin("records", dropped);
    ASSERT_EQ(fileio::write(dropped.stream(), "CCCC", 4), 0);
    ASSERT_EQ(fileio::flush(dropped.stream()), 0);
  }
  EXPECT_EQ(bytesOf("records"), "AAAABBBB");

  fileio::Append failing;
  begin("records", failing);
  {
    const SizeLimit full(10);  // two bytes of the record fit
    ASSERT_EQ(fileio::write(failing.stream(), "CCCC", 4), 0);
    EXPECT_EQ(failing.commit(), EFBIG);
  }
  EXPECT_EQ(bytesOf("records"), "AAAABBBB");
  EXPECT_EQ(names(), std::vector<std::string>{"records"});
}

}  // namespace
