// The new files of the replacements under way, in a fixed table that a
// signal handler may read, and the signals that remove them.
//
// Its part of the contract is written in fileio.h (at class Replacement:
// the named new file and the signals that remove it).  The list is handed
// to the report, which removes what it holds at every end of the run (an
// exhausted memory, an end without unwinding) and owns the signals that end
// a program, their list and their holding off.
//
// A name is written before its place is marked used, and the signals are
// held off while a place changes.
#include <signal.h>
#include <sys/random.h>
#include <unistd.h>

#include <cstring>
#include <ctime>
#include <string>

#include "fileio.h"
#include "fileio_internal.h"
#include "report.h"

namespace fileio {
namespace detail::temporaries {
namespace {

constexpr int places = 8;
constexpr std::size_t longestName = 32;
int directories[places];
char names[places][longestName];
volatile sig_atomic_t used[places];
int listed = 0;

struct sigaction previous[NSIG];
bool caught[NSIG];

// Removes every listed file; handed to the report, which runs it at every
// end of the run.  Signal-safe.
void removeListed() noexcept {
  for (int place = 0; place < places; ++place) {
    if (used[place]) unlinkat(directories[place], names[place], 0);
  }
}

// The program then ends as the signal's default action ends it (a core dump
// included).
void endOnSignal(int signal) { report::endAsSignalled(signal); }

// A signal that the user's shell ignores (nohup) stays ignored.
void catchEndingSignals() {
  struct sigaction ours{};
  ours.sa_handler = endOnSignal;
  ours.sa_mask = report::endingSignals();
  for (int signal = 1; signal < NSIG; ++signal) {
    if (!report::endsTheProgram(signal)) continue;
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

}  // namespace

int enter(int directory, const std::string& name) {
  if (name.size() >= longestName) return -1;
  for (int place = 0; place < places; ++place) {
    if (used[place]) continue;
    directories[place] = directory;
    std::memcpy(names[place], name.c_str(), name.size() + 1);
    used[place] = 1;
    report::takeChargeOfNewFiles(removeListed);
    if (listed++ == 0) catchEndingSignals();
    return place;
  }
  return -1;
}

void leave(int place) {
  if (place < 0 || !used[place]) return;
  used[place] = 0;
  if (--listed == 0) releaseEndingSignals();
}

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

}  // namespace detail::temporaries

}  // namespace fileio
