// bitmapsqueeze d <packed> <plain>: unpacks a run-length packed 256-colour bitmap.
// bitmapsqueeze c <name> <copy>:    copies <name>RLE.bmp to <copy>.
#include <cstdio>
#include <string_view>

#include "biblio.h"

namespace {

// Standard output stays silent: the usage goes to standard error alone.
int refuserLaCommande() {
  std::fprintf(stderr, "Usage : bitmapsqueeze d|c <premier fichier> <second fichier>\n");
  return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc != 4) return refuserLaCommande();
  const std::string_view mode = argv[1];
  if (mode == "d") return decompressBMP(argv[2], argv[3]) ? 0 : 1;
  if (mode == "c") return compressBMP(argv[2], argv[3]) ? 0 : 1;
  return refuserLaCommande();
}
