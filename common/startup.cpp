// Run before main in every program of the workspace (linked in by the build,
// never called): the few process settings that the programs all rely on.
//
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
#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstring>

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

bool prepareProcess() {
  openStandardDescriptors();
  std::signal(SIGXFSZ, SIG_IGN);
  chooseCharacterSet();
  return true;
}

[[maybe_unused]] const bool prepared = prepareProcess();

}  // namespace
