// Run before main in every program of the workspace (linked in by the build,
// never called): the few process settings that the programs all rely on.
//
// - A setgid program gives its group up first of all (privilege.h).
// - Descriptors 0, 1 and 2 are open.  A program started with one of them
//   closed would otherwise hand that number to the first file it opens, and
//   its prompts or messages would land inside the user's data.
// - SIGXFSZ is ignored: a write past the file-size limit then fails with
//   EFBIG and is reported like a full disk, instead of killing the program
//   with a half-written file.
// - Characters are UTF-8 (the user's locale when it is UTF-8, C.UTF-8
//   otherwise), so the multibyte routines see accented letters as one
//   character each; numbers keep the C locale's point; system error texts
//   follow the user's language where the machine has the translations.
// - Standard output is checked when the program ends, whichever way it ends
//   (return from main, exit): a run whose output could not be written (a
//   full disk, a closed terminal) is no success, even when every answer was
//   right.  See checkStandardOutput.
// - Memory that runs out ends the program cleanly: an allocation that fails
//   and is caught nowhere (an uncaught std::bad_alloc) is told in French on
//   standard error, the new file of a replacement under way is removed, and
//   the status is 1 instead of an abort's.  The data files stay whole, since
//   each is replaced only once its new version is complete.
#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>

#include "fileio.h"
#include "privilege.h"
#include "report.h"

namespace {

void openStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    // open returns the lowest free number, which is this one.
    const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened != fd && opened >= 0) close(opened);
  }
}

void chooseCharacterSet() {
  if (std::setlocale(LC_CTYPE, "") == nullptr ||
      std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
    if (std::setlocale(LC_CTYPE, "C.UTF-8") == nullptr) std::setlocale(LC_CTYPE, "C");
  }
  std::setlocale(LC_MESSAGES, "");
}

// Run by exit(), after the handlers that programs register themselves (a
// terminal reset still goes out through the stream checked here): flushes
// and closes standard output, and turns a failure of either into a line on
// standard error and status 1, or the status the program was already ending
// with when that was a failure of its own.
//
// A reader that went away (`fairway | head`) normally ends the program with
// SIGPIPE at its next write, quietly, as it does any shell tool.  When
// SIGPIPE was ignored by whoever started the program, the write fails with
// EPIPE instead: the reader chose to stop, so nothing is said, but the status
// still tells that not everything was read.
void checkStandardOutput(int status, void*) {
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
  const int flushError = flushed ? 0 : errno;
  errno = 0;
  const bool closed = std::fclose(stdout) == 0;
  const int closeError = closed ? 0 : errno;
  if (flushed && closed) return;
  const int error = flushError != 0 ? flushError : closeError;
  // A write that failed earlier in the run, with nothing left to write now,
  // has taken its reason with it.
  if (error == 0)
    std::fputs("Écriture impossible sur la sortie standard\n", stderr);
  else if (error != EPIPE)
    std::fprintf(stderr, "Écriture impossible sur la sortie standard : %s\n",
                 std::strerror(error));
  // exit() cannot be asked for another status: end here, once the other
  // streams have been written out as exit() would have done.
  std::fflush(nullptr);
  _exit(status != 0 ? status : report::fileFailure);
}

std::terminate_handler terminateAsBefore = nullptr;

void writeToStandardError(const char* text) {
  static_cast<void>(!write(STDERR_FILENO, text, std::strlen(text)));
}

// Called for an exception that nothing caught, before any unwinding: the
// destructors that would remove a temporary file never run.  Nothing here
// allocates.
[[noreturn]] void endOnUncaughtException() {
  bool outOfMemory = false;
  if (const std::exception_ptr current = std::current_exception()) {
    try {
      std::rethrow_exception(current);
    } catch (const std::bad_alloc&) {
      outOfMemory = true;
    } catch (...) {
    }
  }
  if (!outOfMemory) {
    if (terminateAsBefore != nullptr) terminateAsBefore();
    std::abort();
  }
  fileio::removeTemporaries();
  std::fflush(stdout);  // what was printed before stays in front of the message
  writeToStandardError(program_invocation_short_name);
  writeToStandardError(" : mémoire insuffisante, le programme s'arrête\n");
  _exit(1);
}

void endCleanlyWhenMemoryRunsOut() { terminateAsBefore = std::set_terminate(endOnUncaughtException); }

bool prepareProcess() {
  // A program installed setgid (fairway) runs as the user from the very
  // start, before anything else is opened or set; it takes its group back
  // only around its own file work.
  privilege::giveUpGroup();
  openStandardDescriptors();
  // on_exit, not atexit: the handler sees the status the program ends with.
  on_exit(checkStandardOutput, nullptr);
  std::signal(SIGXFSZ, SIG_IGN);
  chooseCharacterSet();
  endCleanlyWhenMemoryRunsOut();
  return true;
}

[[maybe_unused]] const bool prepared = prepareProcess();

}  // namespace
