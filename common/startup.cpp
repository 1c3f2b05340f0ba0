// Run before main in every program of the workspace (linked in by the build,
// never called), ahead of every other initialisation of the program's own:
// the few process settings that the programs all rely on.
//
// - The end of the run is handed to the report module first of all, so that
//   what follows here ends as every run does: the end of a run is told once,
//   in report.h (the file layer hands it its new files itself).
// - A setgid program gives its group up before anything is opened
//   (privilege.h).
// - Descriptors 0, 1 and 2 are open.  A program started with one of them
//   closed would otherwise hand that number to the first file it opens, and
//   its prompts or messages would land inside the user's data.  What stands
//   in for a closed one fails as the closed one would: /dev/null opened for
//   reading only in place of standard output or error, so that every write
//   fails and the end of the run tells it (status 1); opened for writing only
//   in place of standard input, so that the first read fails and the program
//   sees the end of its input.
// - SIGXFSZ is ignored: a write past the file-size limit then fails with
//   EFBIG and is reported like a full disk, instead of killing the program
//   with a half-written file.
// - Characters are UTF-8 (the user's locale when it is UTF-8, C.UTF-8
//   otherwise), so the multibyte routines see accented letters as one
//   character each; numbers keep the C locale's point; system error texts
//   follow the user's language where the machine has the translations.
#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstring>

#include "privilege.h"
#include "report.h"

namespace {

void openStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (fcntl(fd, F_GETFD) != -1) continue;
    // open returns the lowest free number, which is this one.
    const int opened = open("/dev/null", fd == 0 ? O_WRONLY : O_RDONLY);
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

// The first priority a program may take: ahead of every constructor of the
// program's own (a table, a string), so that none can run out of memory
// before the end of the run is in charge.
__attribute__((constructor(101))) void prepareProcess() {
  report::takeChargeOfTheEnd();
  // A program installed setgid (fairway) runs as the user from here on; it
  // takes its group back only around its own file work.
  privilege::giveUpGroup();
  openStandardDescriptors();
  std::signal(SIGXFSZ, SIG_IGN);
  chooseCharacterSet();
}

}  // namespace
