#include "transcript.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace fs = std::filesystem;

namespace transcript {
namespace {

void writeFile(const fs::path& path, const std::string& bytes) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

bool isNumber(const std::string& token) {
  char* end = nullptr;
  std::strtod(token.c_str(), &end);
  return !token.empty() && end == token.c_str() + token.size();
}

// Rewrites every blank-separated token for which `pick` holds.
template <typename Pick>
std::string replaceTokens(const std::string& input, Pick pick, const std::string& junk) {
  std::string result;
  std::size_t i = 0;
  while (i < input.size()) {
    if (std::isspace(static_cast<unsigned char>(input[i]))) {
      result += input[i++];
      continue;
    }
    std::size_t end = i;
    while (end < input.size() && !std::isspace(static_cast<unsigned char>(input[end]))) ++end;
    const std::string token = input.substr(i, end - i);
    result += pick(token) ? junk : token;
    i = end;
  }
  return result;
}

// Both ends of a pipe, each closed when done with or when the owner goes.
class Pipe {
 public:
  Pipe() {
    if (pipe(ends_) != 0) throw std::runtime_error("pipe failed");
  }
  ~Pipe() {
    closeRead();
    closeWrite();
  }
  Pipe(const Pipe&) = delete;
  Pipe& operator=(const Pipe&) = delete;
  int readEnd() const { return ends_[0]; }
  int writeEnd() const { return ends_[1]; }
  void closeRead() { closeEnd(ends_[0]); }
  void closeWrite() { closeEnd(ends_[1]); }

 private:
  static void closeEnd(int& fd) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
  int ends_[2] = {-1, -1};
};

// A started program, in a process group of its own: waited for by
// waitUntil, or killed and reaped when the owner goes first (a test that
// throws halfway leaves no process behind).
class Child {
 public:
  explicit Child(pid_t pid) : pid_(pid) {}
  ~Child() {
    if (pid_ > 0) {
      kill(-pid_, SIGKILL);
      kill(pid_, SIGKILL);
      int ignored = 0;
      waitpid(pid_, &ignored, 0);
    }
  }
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;

  // The wait status; past the deadline the program is killed and `killed` set.
  int waitUntil(std::chrono::steady_clock::time_point deadline, bool& killed) {
    int status = 0;
    while (waitpid(pid_, &status, WNOHANG) != pid_) {
      if (std::chrono::steady_clock::now() >= deadline) {
        kill(-pid_, SIGKILL);
        kill(pid_, SIGKILL);
        waitpid(pid_, &status, 0);
        killed = true;
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    pid_ = -1;
    return status;
  }

 private:
  pid_t pid_;
};

// A run's standard input, in memory: the child opens it by its name under
// /proc/self/fd, read only and from its start, as it would open a file.
class Input {
 public:
  explicit Input(const std::string& bytes) : fd_(memfd_create("stdin", MFD_CLOEXEC)) {
    if (fd_ < 0) throw std::runtime_error("memfd_create failed");
    for (std::size_t done = 0; done < bytes.size();) {
      const ssize_t n = write(fd_, bytes.data() + done, bytes.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        close(fd_);
        throw std::runtime_error("cannot write the standard input");
      }
      done += static_cast<std::size_t>(n);
    }
  }
  ~Input() { close(fd_); }
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;
  std::string path() const { return "/proc/self/fd/" + std::to_string(fd_); }

 private:
  int fd_;
};

// A pseudo-terminal for a run: the harness reads and types at its master
// end; the program gets the terminal itself, which echoes nothing and passes
// the bytes written as they are.
class PseudoTerminal {
 public:
  PseudoTerminal() : master_(posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC)) {
    if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0)
      throw std::runtime_error("no pseudo-terminal");
    terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios settings{};
    if (terminal_ < 0 || tcgetattr(terminal_, &settings) != 0)
      throw std::runtime_error("no pseudo-terminal");
    settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL);
    settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    if (tcsetattr(terminal_, TCSANOW, &settings) != 0)
      throw std::runtime_error("no pseudo-terminal");
  }
  ~PseudoTerminal() {
    closeTerminal();
    close(master_);
  }
  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;
  int master() const { return master_; }
  int terminal() const { return terminal_; }
  // Once the program holds it: the master then reads the end when it goes.
  void closeTerminal() {
    if (terminal_ >= 0) close(terminal_);
    terminal_ = -1;
  }
  // `input` typed, then the end of input: Ctrl-D at the start of a line (a
  // line left open takes one more to end it).
  void type(const std::string& input) {
    std::string keys = input;
    if (!input.empty() && input.back() != '\n') keys += '\x04';
    keys += '\x04';
    for (std::size_t done = 0; done < keys.size();) {
      const ssize_t n = write(master_, keys.data() + done, keys.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) throw std::runtime_error("cannot type into the terminal");
      done += static_cast<std::size_t>(n);
    }
  }

 private:
  int master_;
  int terminal_ = -1;
};

// What the child needs to become the program.
struct Launch {
  std::string path;
  std::vector<std::string> args;
  fs::path workDir;
  std::string stdinFile;  // read only, from its start
  std::map<std::string, std::string> env;
  std::optional<long long> fileSizeLimit;
  std::optional<long long> addressSpaceLimit = {};
  std::optional<Run::User> user = {};
  std::optional<unsigned> umask = {};
  int terminal = -1;  // the run's terminal, for the streams below
  bool inputOnTerminal = false;
  bool outputOnTerminal = false;
};

// The same texts whatever the tester's language: the C library's messages
// in English, characters in UTF-8 (rows may set their own locale); the
// colours whatever the tester's NO_COLOR.
void setTestEnvironment(const std::map<std::string, std::string>& extra) {
  for (const char* name :
       {"LC_ALL", "LC_CTYPE", "LC_MESSAGES", "LC_NUMERIC", "LANGUAGE", "NO_COLOR"})
    unsetenv(name);
  setenv("LANG", "C.UTF-8", 1);
  setenv("ASAN_OPTIONS", "abort_on_error=1:detect_leaks=0", 1);
  setenv("UBSAN_OPTIONS", "abort_on_error=1:halt_on_error=1:print_stacktrace=1", 1);
  for (const auto& [key, value] : extra) setenv(key.c_str(), value.c_str(), 1);
}

void limitFileSize(long long bytes) {
  // SIGXFSZ keeps its default action, which kills: a program must ignore
  // it itself for its write to fail with EFBIG and be reported.
  signal(SIGXFSZ, SIG_DFL);
  const auto limit = static_cast<rlim_t>(bytes);
  const rlimit size{limit, limit};
  setrlimit(RLIMIT_FSIZE, &size);
}

// In the child: the working directory, standard input from its file, output
// into the pipes, the environment and the limits, then the program itself.
[[noreturn]] void becomeProgram(const Launch& launch, std::vector<char*>& argv, Pipe& out,
                                Pipe& err) {
  setpgid(0, 0);
  if (chdir(launch.workDir.c_str()) != 0) _exit(126);
  const int fdIn =
      launch.inputOnTerminal ? launch.terminal : open(launch.stdinFile.c_str(), O_RDONLY);
  if (fdIn < 0) _exit(126);
  dup2(fdIn, 0);
  dup2(launch.outputOnTerminal ? launch.terminal : out.writeEnd(), 1);
  dup2(err.writeEnd(), 2);
  if (fdIn != launch.terminal) close(fdIn);
  out.closeRead();
  out.closeWrite();
  err.closeRead();
  err.closeWrite();
  setTestEnvironment(launch.env);
  if (launch.fileSizeLimit) limitFileSize(*launch.fileSizeLimit);
  if (launch.addressSpaceLimit) {
    const auto limit = static_cast<rlim_t>(*launch.addressSpaceLimit);
    const rlimit space{limit, limit};
    if (setrlimit(RLIMIT_AS, &space) != 0) _exit(126);
  }
  if (launch.umask) umask(static_cast<mode_t>(*launch.umask));
  std::vector<gid_t> groups;
  if (launch.user) groups.assign(launch.user->groups.begin(), launch.user->groups.end());
  if (launch.user && (setgroups(groups.size(), groups.data()) != 0 || setresgid(launch.user->gid, launch.user->gid,
                                                             launch.user->gid) != 0 ||
                      setresuid(launch.user->uid, launch.user->uid, launch.user->uid) != 0))
    _exit(126);
  execv(launch.path.c_str(), argv.data());
  _exit(127);
}

// Output goes through pipes, not files, so that a file-size limit on the
// program bears on its own files only.
Child start(const Launch& launch, Pipe& out, Pipe& err) {
  std::vector<std::string> words{launch.path};
  words.insert(words.end(), launch.args.begin(), launch.args.end());
  std::vector<char*> argv;
  for (auto& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) becomeProgram(launch, argv, out, err);
  out.closeWrite();
  err.closeWrite();
  return Child(pid);
}

// Reads standard output (its pipe, or the terminal's master end) and
// standard error until the program has closed them or the deadline passes.
// A terminal that nobody holds any more reads as an error (EIO): the end.
void readUntilClosed(int out, int err, Result& result,
                     std::chrono::steady_clock::time_point deadline) {
  std::string* sinks[2] = {&result.out, &result.err};
  pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
  int openPipes = 2;
  while (openPipes > 0 && std::chrono::steady_clock::now() < deadline) {
    if (poll(fds, 2, 10) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      char buffer[65536];
      const ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
      if (n > 0) {
        sinks[i]->append(buffer, static_cast<std::size_t>(n));
      } else {
        fds[i].fd = -1;
        --openPipes;
      }
    }
  }
}

bool sanitizerReported(const std::string& err) {
  return err.find("Sanitizer") != std::string::npos ||
         err.find("runtime error:") != std::string::npos;
}

}  // namespace

namespace {

// Whether every user may go through each directory of `path` (absolute).
bool everyUserGoesThrough(const fs::path& path) {
  fs::path step = "/";
  for (const fs::path& name : path.relative_path()) {
    step /= name;
    struct stat info{};
    if (stat(step.c_str(), &info) != 0 || !S_ISDIR(info.st_mode) || (info.st_mode & S_IXOTH) == 0)
      return false;
  }
  return true;
}

}  // namespace

TempDir::TempDir(const char* tag, Reach reach) {
  const char* asked = std::getenv("TMPDIR");
  std::string base = asked != nullptr && *asked != '\0' ? asked : "/tmp";
  if (reach == Reach::everyUser && (base[0] != '/' || !everyUserGoesThrough(base))) base = "/tmp";
  std::string pattern = base + "/transcript-" + tag + "-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = buffer.data();
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests may leave read-only directories behind: give write access back first.
  for (auto it = fs::recursive_directory_iterator(path_, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_directory(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

Files filesIn(const fs::path& dir) {
  Files files;
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(dir, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    if (!it->is_regular_file(ignored)) continue;
    // A link that another process takes away meanwhile (a racer's) is gone,
    // no error of the directory's.
    std::error_code gone;
    const fs::path name = fs::relative(it->path(), dir, gone);
    if (!gone) files[name.string()] = readFile(it->path());
  }
  return files;
}

std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

namespace {
// Where the tests of the machine meet to change its protections one at a
// time: root's, never a link.
constexpr const char* protectionsLock = "/run/lock/atelier-test-protections.lock";
}  // namespace

Protections::Protections(const Values& values) {
  lock_ = ::open(protectionsLock, O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
  if (lock_ >= 0) flock(lock_, LOCK_EX);
  const std::pair<const char*, const char*> wanted[] = {
      {"symlinks", values.symlinks}, {"fifos", values.fifos}, {"regular", values.regular}};
  for (const auto& [name, value] : wanted) {
    if (value == nullptr) continue;
    const std::string setting = std::string("/proc/sys/fs/protected_") + name;
    const std::string before = readFile(setting);
    if (before.empty()) {
      set_ = false;
      continue;
    }
    saved_.emplace_back(setting, before);
    std::ofstream(setting) << value << "\n";
    if (readFile(setting) != std::string(value) + "\n") set_ = false;
  }
}

Protections::~Protections() {
  for (const auto& [setting, before] : saved_) std::ofstream(setting) << before;
  if (lock_ >= 0) ::close(lock_);  // the lock goes with it
}

std::string programPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  for (const char* dir : {WORKSPACE_BIN_DIR, WORKSPACE_TESTBIN_DIR}) {
    const fs::path candidate = fs::path(dir) / program;
    if (fs::exists(candidate)) return candidate.string();
  }
  throw std::runtime_error("program not built: " + program);
}

std::string programForEveryUser(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  static std::mutex guard;
  static std::optional<TempDir> copies;
  const std::lock_guard<std::mutex> held(guard);
  if (!copies) {
    copies.emplace("programs", Reach::everyUser);
    fs::permissions(copies->path(), static_cast<fs::perms>(0755));
  }
  const fs::path copy = copies->path() / program;
  if (!fs::exists(copy)) {
    fs::copy_file(programPath(program), copy);
    fs::permissions(copy, static_cast<fs::perms>(0755));
  }
  return copy.string();
}

Result run(const Run& what) {
  // A run is mostly the making and removing of its directories on a busy
  // disk: the input is held in memory, and a run in a given directory makes none.
  std::optional<TempDir> fresh;
  if (!what.directory) fresh.emplace("work");
  const fs::path workDir = what.directory ? *what.directory : fresh->path();
  for (const auto& [name, bytes] : what.files) writeFile(workDir / name, bytes);
  const Input input(what.input);

  std::optional<PseudoTerminal> terminal;
  if (what.inputOnATerminal || what.outputOnATerminal) terminal.emplace();
  const std::string program =
      what.user ? programForEveryUser(what.program) : programPath(what.program);
  const Launch launch{program,
                      what.args,
                      workDir,
                      input.path(),
                      what.env,
                      what.fileSizeLimit,
                      what.addressSpaceLimit,
                      what.user,
                      what.umask,
                      terminal ? terminal->terminal() : -1,
                      what.inputOnATerminal,
                      what.outputOnATerminal};
  Pipe out;
  Pipe err;
  Child child = start(launch, out, err);
  if (terminal) {
    terminal->closeTerminal();
    if (what.inputOnATerminal) terminal->type(what.input);
  }
  const auto deadline = std::chrono::steady_clock::now() + what.timeout;
  Result result;
  readUntilClosed(what.outputOnATerminal ? terminal->master() : out.readEnd(), err.readEnd(),
                  result, deadline);
  const int status = child.waitUntil(deadline, result.timedOut);
  if (WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  result.files = filesIn(workDir);
  return result;
}

std::string describe(const Result& r) {
  std::ostringstream text;
  if (r.timedOut) {
    text << "killed at the time limit";
  } else if (r.signal != 0) {
    text << "ended by signal " << r.signal << " (" << strsignal(r.signal) << ")";
  } else {
    text << "exit status " << r.status;
  }
  if (!r.err.empty()) text << "; stderr:\n" << r.err.substr(0, 4000);
  return text.str();
}

std::vector<std::string> junkInputs(const std::string& input) {
  const std::string letters = "zz";
  const std::string longWord(300, 'x');
  std::vector<std::string> variants;
  for (std::string v : {replaceTokens(input, isNumber, letters),
                        replaceTokens(input, [](const std::string& t) { return !isNumber(t); },
                                      longWord)}) {
    if (v != input) variants.push_back(v);
  }
  return variants;
}

std::vector<std::string> prefixInputs(const std::string& input) {
  std::vector<std::string> prefixes{""};
  for (std::size_t i = 0; i + 1 < input.size(); ++i) {
    if (input[i] == '\n') prefixes.push_back(input.substr(0, i + 1));
  }
  return prefixes;
}

void expectEnding(const std::string& program, const Result& r, const std::string& out,
                  int status, const std::optional<std::string>& err) {
  EXPECT_EQ(r.out, out) << "program " << program << ": " << describe(r);
  EXPECT_FALSE(r.timedOut || r.signal != 0) << describe(r);
  EXPECT_EQ(r.status, status) << describe(r);
  EXPECT_FALSE(sanitizerReported(r.err)) << r.err;
  if (err) {
    EXPECT_EQ(r.err, *err);
  }
}

void expectCase(const std::string& program, const Case& c) {
  const Result r = run({program, c.args, c.input, c.files, c.env,
                        std::chrono::seconds(c.timeoutSeconds), c.fileSizeLimit});
  expectEnding(program, r, c.out, c.status, c.err);
  for (const auto& [name, bytes] : c.expectFiles) {
    const auto found = r.files.find(name);
    if (found == r.files.end()) {
      ADD_FAILURE() << "file " << name << " was not left by " << program;
    } else {
      EXPECT_EQ(found->second, bytes) << "file " << name;
    }
  }
}

void expectRobust(const std::string& program, const Case& c) {
  std::vector<std::string> inputs = prefixInputs(c.input);
  for (auto& junk : junkInputs(c.input)) inputs.push_back(std::move(junk));
  for (const auto& input : inputs) {
    const Result r = run({program, c.args, input, c.files, c.env,
                          std::chrono::seconds(c.timeoutSeconds), c.fileSizeLimit});
    // End of input ends every program with status 0; a case that expects
    // another status (a file error, say) may end with it on any input.
    const bool endedWell = r.status == 0 || r.status == c.status;
    EXPECT_TRUE(endedWell && !r.timedOut && r.signal == 0 && !sanitizerReported(r.err))
        << "program " << program << " on input:\n"
        << input.substr(0, 2000) << "\n" << describe(r);
  }
}

}  // namespace transcript

TEST_P(TranscriptTest, Run) { transcript::expectCase(GetParam().program, GetParam().c); }

TEST_P(RobustnessTest, Run) { transcript::expectRobust(GetParam().program, GetParam().c); }

// Tables that only some builds fill must not fail the others.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(TranscriptTest);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(RobustnessTest);
