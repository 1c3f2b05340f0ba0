// Built only into the test copies of the programs that save (never
// installed): another session's change of the target at the last moment of
// a save, through the file layer's commit seam.  SAVE_CONTRACT_CHANGE names
// the change and the file: "remove:<name>" takes the file away,
// "file:<name>" puts another file in its place.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fileio_testing.h"

namespace {

std::string change;
std::string target;

void changeTheTarget() {
  unlink(target.c_str());
  if (change == "file") {
    std::FILE* other = std::fopen(target.c_str(), "wx");
    if (other != nullptr) {
      std::fputs("autre session\n", other);
      std::fclose(other);
    }
  }
}

[[maybe_unused]] const bool installed = [] {
  const char* asked = std::getenv("SAVE_CONTRACT_CHANGE");
  const char* colon = asked != nullptr ? std::strchr(asked, ':') : nullptr;
  if (colon == nullptr) return false;
  change.assign(asked, colon);
  target = colon + 1;
  fileio::testing::setBeforeCommit(changeTheTarget);
  return true;
}();

}  // namespace
