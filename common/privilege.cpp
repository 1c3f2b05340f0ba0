#include "privilege.h"

#include <unistd.h>

#include <cerrno>

#include "report.h"

namespace privilege {
namespace {

bool givenUp = false;
bool setgidProgram = false;
gid_t programGroup = 0;
gid_t userGroup = 0;

// The line of a group change that failed, on standard output beside the
// program's other messages.
constexpr report::Line groupChangeLines[] = {
    {"Impossible de changer le groupe du programme : {system}"}};
constexpr report::Words groupChangeWords{.lines = groupChangeLines};

// Running on with the wrong group would either hold the group where it must
// not, or fail on the program's own files: the program ends here, with the
// error number as status.
void becomeGroup(gid_t group) {
  errno = 0;
  if (setegid(group) == 0 && getegid() == group) return;
  const int error = errno != 0 ? errno : EPERM;
  report::fail(groupChangeWords, {.error = error}, report::statusOfErrorNumber(error));
}

}  // namespace

void giveUpGroup() {
  if (givenUp) return;  // the groups of the start are known once only
  givenUp = true;
  userGroup = getgid();
  programGroup = getegid();
  setgidProgram = programGroup != userGroup;
  if (setgidProgram) becomeGroup(userGroup);
}

GroupHeld::GroupHeld() {
  if (setgidProgram) becomeGroup(programGroup);
}

GroupHeld::~GroupHeld() {
  if (setgidProgram) becomeGroup(userGroup);
}

}  // namespace privilege
