// bitmapsqueeze d <packed> <plain>: unpacks a run-length packed 256-colour bitmap.
// bitmapsqueeze c <name> <copy>:    copies <name>RLE.bmp to <copy>.
#include <string_view>

#include "biblio.h"
#include "report.h"

namespace {

// Standard output stays silent: the usage goes to standard error alone.
[[noreturn]] void refuserLaCommande() {
  report::usage("Usage : bitmapsqueeze d|c <premier fichier> <second fichier>");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) refuserLaCommande();
  const std::string_view mode = argv[1];
  if (mode == "d") return decompressBMP(argv[2], argv[3]) ? 0 : report::fileFailure;
  if (mode == "c") return compressBMP(argv[2], argv[3]) ? 0 : report::fileFailure;
  refuserLaCommande();
}
