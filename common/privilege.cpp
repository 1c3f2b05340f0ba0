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

// Running on with the wrong group would either hold the group where it must
// not, or fail on the program's own files: the program ends here, with the
// error number as status, after the tools' line on standard error, as any
// failure of the run itself.
void becomeGroup(gid_t group) {
  errno = 0;
  if (setegid(group) == 0 && getegid() == group) return;
  const int error = errno != 0 ? errno : EPERM;
  report::fail({}, {.error = error, .what = "changement de groupe du programme"},
               report::statusOfErrorNumber(error));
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
