#include "report.h"

#include <cxxabi.h>
#include <signal.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <new>
#include <string_view>
#include <typeinfo>

namespace report {
namespace {

bool inCharge = false;
// Read by a signal handler: set once, before any signal could find it.
Cleanup volatile newFilesRemover = nullptr;
bool failureRecorded = false;

// The tools' line: "<programme> : <what> impossible : <reason>".
void impossible(const std::string& what, const char* reason) {
  std::fprintf(stderr, "%s : %s impossible : %s\n", programName(), what.c_str(), reason);
}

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

// --- Standard output on a terminal ---

// Where the terminal's cursor stands after what the program wrote to it:
// within a line, or at its start.  A control sequence (a colour, a move) and
// a control character that prints nothing leave it where it was.
struct Cursor {
  bool withinALine = false;
  enum class In { text, escape, sequence } in = In::text;

  void follow(unsigned char byte) {
    if (in == In::escape) {
      in = byte == '[' ? In::sequence : In::text;
    } else if (in == In::sequence) {
      if (byte >= 0x40 && byte <= 0x7E) in = In::text;  // the sequence's last byte
    } else if (byte == 0x1B) {
      in = In::escape;
    } else if (byte == '\n' || byte == '\r') {
      withinALine = false;
    } else if (byte >= 0x20 || byte == '\t') {
      withinALine = true;
    }
  }
};

Cursor cursor;
bool toATerminal = false;

// Standard output's writes when it is a terminal: every byte, followed.  A
// count short of `size` is a failure, errno telling which.
ssize_t writeToTheTerminal(void*, const char* bytes, std::size_t size) {
  std::size_t done = 0;
  while (done < size) {
    const ssize_t written = write(STDOUT_FILENO, bytes + done, size - done);
    if (written <= 0) break;
    for (ssize_t i = 0; i < written; ++i)
      cursor.follow(static_cast<unsigned char>(bytes[done + static_cast<std::size_t>(i)]));
    done += static_cast<std::size_t>(written);
  }
  return static_cast<ssize_t>(done);
}

int closeTheTerminal(void*) { return close(STDOUT_FILENO); }

// Standard input's reads from that same terminal: what the user typed is on
// the screen too, where the terminal echoes it (the line end of an answer
// puts the cursor at the start of the next line).
ssize_t readFromTheTerminal(void*, char* bytes, std::size_t size) {
  const ssize_t got = read(STDIN_FILENO, bytes, size);
  termios settings{};
  if (got > 0 && tcgetattr(STDIN_FILENO, &settings) == 0 && (settings.c_lflag & ECHO) != 0) {
    for (ssize_t i = 0; i < got; ++i) cursor.follow(static_cast<unsigned char>(bytes[i]));
  }
  return got;
}

bool sameTerminal(int one, int other) {
  struct stat first{};
  struct stat second{};
  return isatty(one) == 1 && fstat(one, &first) == 0 && fstat(other, &second) == 0 &&
         first.st_rdev == second.st_rdev;
}

// `io` in place of the C library's stream, line-buffered as that one is on
// a terminal; null when it cannot be made (the C library's stays then).
std::FILE* followed(cookie_io_functions_t io, const char* mode) {
  std::FILE* const stream = fopencookie(nullptr, mode, io);
  if (stream != nullptr) std::setvbuf(stream, nullptr, _IOLBF, BUFSIZ);
  return stream;
}

// On a terminal, standard output becomes a stream that follows the cursor,
// so that the end of the run knows whether the text ended within a line;
// standard input too, when it is that same terminal.  Into a file or a pipe
// both stay as they are.
void followTheTerminal() {
  if (isatty(STDOUT_FILENO) != 1) return;
  cookie_io_functions_t output{};
  output.write = writeToTheTerminal;
  output.close = closeTheTerminal;
  std::FILE* const out = followed(output, "w");
  if (out == nullptr) return;
  stdout = out;
  toATerminal = true;
  if (!sameTerminal(STDIN_FILENO, STDOUT_FILENO)) return;
  cookie_io_functions_t input{};
  input.read = readFromTheTerminal;
  if (std::FILE* const in = followed(input, "r")) stdin = in;
}

// --- The end of the run ---

// The check at the end of every run (report.h tells what it promises).  Run
// by exit(), after the handlers that programs register themselves, so that a
// terminal reset still goes out through the stream checked here.  A write
// that fails with EPIPE comes from a reader that went away while SIGPIPE was
// ignored: it chose to stop, so nothing is said.  Standard error is
// unbuffered: what it could not carry is seen by its error indicator alone.
void checkTheEnd(int status, void*) {
  removeNewFiles();
  errno = 0;
  bool flushed = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  // A text left within a line would have the shell's prompt after it.
  if (flushed && toATerminal && cursor.withinALine) {
    std::fputc('\n', stdout);
    flushed = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  }
  const int flushError = flushed ? 0 : errno;
  errno = 0;
  const bool closed = std::fclose(stdout) == 0;
  const int closeError = closed ? 0 : errno;
  const bool messageLost = std::fflush(stderr) != 0 || std::ferror(stderr) != 0;
  if (flushed && closed && !messageLost) return;
  if (!flushed || !closed) {
    const int error = flushError != 0 ? flushError : closeError;
    // A write that failed earlier in the run, with nothing left to write
    // now, has taken its reason with it.
    if (error != EPIPE)
      impossible("écriture sur la sortie standard",
                 error != 0 ? std::strerror(error) : "une écriture a échoué");
  }
  // exit() cannot be asked for another status: end here, once the other
  // streams have been written out as exit() would have done.
  std::fflush(nullptr);
  _exit(status != success ? status : fileFailure);
}

// --- Memory that runs out ---

// Set by the first allocation that failed, for a termination that finds no
// exception: the std::bad_alloc itself could not be made.
bool memoryRanOut = false;

void onFailedAllocation() {
  memoryRanOut = true;
  throw std::bad_alloc();
}

std::terminate_handler terminateAsBefore = nullptr;

// Whether the exception that nothing caught (or the lack of one) says that
// memory ran out.  Nothing here allocates: the exception's type is looked
// at, never the exception rethrown.
bool endsForLackOfMemory() {
  const std::type_info* const type = abi::__cxa_current_exception_type();
  if (type == nullptr) return memoryRanOut;
  return *type == typeid(std::bad_alloc) || *type == typeid(std::bad_array_new_length);
}

// Called for an exception that nothing caught, before any unwinding (the
// destructors that would remove a new file never run), and when an
// exception cannot even be made.
[[noreturn]] void endOnTermination() {
  if (endsForLackOfMemory()) endForLackOfMemory();
  if (terminateAsBefore != nullptr) terminateAsBefore();
  std::abort();
}

void writeToStandardError(const char* text) {
  static_cast<void>(!write(STDERR_FILENO, text, std::strlen(text)));
}

// --- Telling ---

const char* reasonOfFailure(const Failure& failure) {
  return failure.reason != nullptr ? failure.reason : reasonOf(failure.error);
}

bool matches(const Line& line, const Failure& failure) {
  return (line.step == anyStep || line.step == failure.step) &&
         (line.error == anyError || line.error == failure.error);
}

// Appends a blank's value to `text`; false for a name that is no blank.
bool fill(std::string_view blank, const Failure& failure, std::string& text) {
  if (blank == "error")
    text += std::to_string(failure.error);
  else if (blank == "reason")
    text += reasonOfFailure(failure);
  else if (blank == "system")
    text += std::strerror(failure.error);
  else if (blank == "file")
    text += failure.file;
  else if (blank == "step")
    text += failure.stepWords;
  else if (blank == "option")
    text += failure.option;
  else if (blank == "argument")
    text += failure.argument;
  else if (blank == "program")
    text += programName();
  else
    return false;
  return true;
}

void printLine(const Line& line, const Failure& failure) {
  std::FILE* const stream = line.stream == Stream::error ? stderr : stdout;
  const std::string text = filled(line, failure);
  std::fwrite(text.data(), 1, text.size(), stream);
  std::fputc('\n', stream);
}

// The first line of `lines` that matches `failure`, printed; false when none does.
bool printFirstMatch(std::span<const Line> lines, const Failure& failure) {
  const Line* const line = firstMatch(lines, failure);
  if (line != nullptr) printLine(*line, failure);
  return line != nullptr;
}

}  // namespace

int statusOfErrorNumber(int error) { return error != 0 ? error : fileFailure; }

const char* programName() noexcept { return program_invocation_short_name; }

void takeChargeOfTheEnd() {
  if (inCharge) return;  // once
  inCharge = true;
  followTheTerminal();
  // on_exit, not atexit: the check sees the status the program ends with.
  on_exit(checkTheEnd, nullptr);
  std::set_new_handler(onFailedAllocation);
  terminateAsBefore = std::set_terminate(endOnTermination);
}

void takeChargeOfNewFiles(Cleanup removeThem) noexcept { newFilesRemover = removeThem; }

void removeNewFiles() noexcept {
  const Cleanup remove = newFilesRemover;
  if (remove != nullptr) remove();
}

void recordFailure() { failureRecorded = true; }
int statusSoFar() { return failureRecorded ? fileFailure : success; }

void end(int status) {
  removeNewFiles();
  std::exit(status);
}

void endAtEndOfInput() {
  // The input ended at a prompt, which has no line end: on a terminal the
  // shell's own prompt would follow it on the same line.
  if (isatty(STDOUT_FILENO) == 1) std::fputc('\n', stdout);
  end(statusSoFar());
}

void endWithErrorNumber(int error) { end(statusOfErrorNumber(error)); }

void usage(const char* usageLine) {
  std::fprintf(stderr, "%s\n", usageLine);
  end(badCommandLine);
}

void endForLackOfMemory() noexcept {
  removeNewFiles();
  std::fflush(stdout);  // what was printed before stays in front of the message
  writeToStandardError(programName());
  writeToStandardError(" : mémoire insuffisante, le programme s'arrête\n");
  _exit(fileFailure);
}

bool endsTheProgram(int signal) noexcept {
  if (signal >= SIGRTMIN && signal <= SIGRTMAX) return true;
  return std::find(std::begin(fixedEndingSignals), std::end(fixedEndingSignals), signal) !=
         std::end(fixedEndingSignals);
}

sigset_t endingSignals() noexcept {
  sigset_t set;
  sigemptyset(&set);
  for (int signal = 1; signal < NSIG; ++signal)
    if (endsTheProgram(signal)) sigaddset(&set, signal);
  return set;
}

EndingSignalsHeld::EndingSignalsHeld() noexcept {
  const sigset_t set = endingSignals();
  sigprocmask(SIG_BLOCK, &set, &saved_);
}

EndingSignalsHeld::~EndingSignalsHeld() { sigprocmask(SIG_SETMASK, &saved_, nullptr); }

// The signal, raised again with its default action, is held while the
// handler runs: let through, it ends the program here.  The kernel drops it
// where a process may not end itself by a signal's default action (the first
// process of a PID namespace, a container started without an init): the
// program then ends with the status a shell gives a program that signal
// ended, rather than return into a read that the signal interrupted.
void endAsSignalled(int signal) noexcept {
  removeNewFiles();
  struct sigaction byDefault{};
  byDefault.sa_handler = SIG_DFL;
  sigemptyset(&byDefault.sa_mask);
  sigaction(signal, &byDefault, nullptr);
  raise(signal);
  sigset_t itself;
  sigemptyset(&itself);
  sigaddset(&itself, signal);
  sigprocmask(SIG_UNBLOCK, &itself, nullptr);
  _exit(128 + signal);
}

const Line* firstMatch(std::span<const Line> lines, const Failure& failure) {
  for (const Line& line : lines)
    if (matches(line, failure)) return &line;
  return nullptr;
}

std::string filled(const Line& line, const Failure& failure) {
  const std::string_view text = line.text;
  std::string result;
  std::size_t done = 0;
  while (done < text.size()) {
    const std::size_t open = text.find('{', done);
    const std::size_t close = open == text.npos ? text.npos : text.find('}', open);
    if (close == text.npos) break;
    result.append(text, done, open - done);
    // Braces that hold no blank's name are text.
    if (!fill(text.substr(open + 1, close - open - 1), failure, result))
      result.append(text, open, close + 1 - open);
    done = close + 1;
  }
  result.append(text, done);
  return result;
}

void tell(const Words& words, const Failure& failure) {
  if (!printFirstMatch(words.lines, failure)) printFirstMatch(words.commonLines, failure);
  if (!failure.what.empty()) impossible(failure.what, reasonOfFailure(failure));
}

void fail(const Words& words, const Failure& failure, int status) {
  tell(words, failure);
  end(status);
}

const char* reasonOf(int error) {
  return error == 0 ? "le fichier est trop court" : std::strerror(error);
}

}  // namespace report
