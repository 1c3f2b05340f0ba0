// A test-only program that ends in each of the ways a run can end while a
// replacement is under way, linked with the start-up as every program is:
//   ending_driver quit     begins replacing "data", then reads a number: the
//                          end of input ends the run (report::endAtEndOfInput);
//   ending_driver end      begins replacing "data", then report::end(1);
//   ending_driver memory   begins replacing "data", then takes memory until
//                          none is left, catching nothing;
//   ending_driver lost     prints a line and flushes it (standard output a
//                          full disk, say), then returns 0 with nothing left
//                          to write;
//   ending_driver message  writes a line on standard error, then returns 0.
// A second word `named` makes the replacement's new file under a hidden name
// from the start, as on a file system that cannot make an unnamed one.
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "console.h"
#include "fileio.h"
#include "fileio_testing.h"
#include "report.h"

namespace {

void beginReplacing(fileio::Replacement& next) {
  if (next.begin("data") != 0 || fileio::write(next.stream(), "new", 3) != 0 ||
      fileio::flush(next.stream()) != 0)
    report::end(99);
}

[[noreturn]] void takeAllMemory() {
  std::vector<std::unique_ptr<char[]>> blocks;
  for (;;) {
    blocks.push_back(std::make_unique<char[]>(1 << 16));
    std::memset(blocks.back().get(), 1, 1 << 16);
  }
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2 || argc > 3 || (argc == 3 && std::string_view(argv[2]) != "named"))
    report::usage("Usage : ending_driver quit|end|memory|lost|message [named]");
  const std::string_view how = argv[1];
  fileio::testing::setNamedNewFiles(argc == 3);
  if (how == "lost") {
    std::printf("perdu\n");
    std::fflush(stdout);
    return 0;
  }
  if (how == "message") {
    std::fprintf(stderr, "un message\n");
    return 0;
  }
  fileio::Replacement next;
  beginReplacing(next);
  if (how == "quit") static_cast<void>(console::askInt("Nombre : "));
  if (how == "end") report::end(report::fileFailure);
  if (how == "memory") takeAllMemory();
  return 0;
}
