#include "privilege.h"

#include <unistd.h>

#include <cerrno>
#include <vector>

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

bool runsAsItsUser() {
  uid_t ru = 0, eu = 0, su = 0;
  gid_t rg = 0, eg = 0, sg = 0;
  return getresuid(&ru, &eu, &su) == 0 && getresgid(&rg, &eg, &sg) == 0 && ru == eu &&
         ru == su && rg == eg && rg == sg;
}

bool rootOrMemberOf(gid_t group) {
  if (geteuid() == 0 || getegid() == group) return true;
  // The list may grow between the two calls: asked again until it fits.
  for (int attempt = 0; attempt < 4; ++attempt) {
    const int nb = getgroups(0, nullptr);
    if (nb <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(nb));
    const int got = getgroups(nb, groups.data());
    if (got < 0 && errno == EINVAL) continue;
    if (got < 0) return false;
    for (int i = 0; i < got; ++i)
      if (groups[static_cast<std::size_t>(i)] == group) return true;
    return false;
  }
  return false;
}

}  // namespace privilege
