// A sparse bitmap, a few bytes at its start and at its end and a hole of
// 64 MiB between: the copies keep the hole, as cp does, and every byte.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bmp_bytes.h"
#include "terminal.h"
#include "transcript.h"

namespace {

namespace fs = std::filesystem;

// The shift is done in off_t: 64 << 20 is 67108864 bytes, which filled would take 131072 blocks of
// 512.
constexpr off_t taille = off_t{64} << 20;
const std::string fin = "la fin de l'image, après le trou";
// Blocks of 512 bytes: far fewer than the 131072 a filled file takes.
constexpr long long peuDeBlocs = 2048;

// `debut` at the start, `fin` at the end, nothing written between.
void ecrireCreux(const fs::path& chemin, const std::string& debut) {
  const int fd = ::open(chemin.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  ASSERT_GE(fd, 0) << chemin;
  EXPECT_EQ(pwrite(fd, debut.data(), debut.size(), 0), static_cast<ssize_t>(debut.size()));
  // Writing past the end extends the file without filling the gap, which reads back as zeros; the
  // last byte of `fin` falls at `taille` - 1.
  EXPECT_EQ(pwrite(fd, fin.data(), fin.size(), taille - static_cast<off_t>(fin.size())),
            static_cast<ssize_t>(fin.size()));
  EXPECT_EQ(::close(fd), 0);
}

// Counts the space allocated, since the file's size would include the hole. A failed stat gives
// -1, which passes a "fewer than" check, so a missing copy is left to tientLesOctets to report.
long long blocs(const fs::path& chemin) {
  struct stat info {};
  return ::stat(chemin.c_str(), &info) == 0 ? static_cast<long long>(info.st_blocks) : -1;
}

// Whether the file holds `debut`, zeros up to `fin`, then `fin`, and no more.
bool tientLesOctets(const fs::path& chemin, const std::string& debut) {
  const int fd = ::open(chemin.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  std::vector<char> bloc(1 << 20);
  off_t lu = 0;
  bool pareil = true;
  for (;;) {
    const ssize_t venus = ::read(fd, bloc.data(), bloc.size());
    if (venus <= 0) {
      // 0 is the end of the file; a negative result is a read error and counts as a difference.
      pareil = pareil && venus == 0;
      break;
    }
    for (ssize_t i = 0; i < venus && pareil; ++i) {
      const off_t at = lu + i;
      // With the tinted start of 54 + 1024 + 24 = 1102 bytes, positions 0 to 1101 are compared
      // with `debut`, then zeros are expected up to `debutDeFin`.
      const off_t debutDeFin = taille - static_cast<off_t>(fin.size());
      const char attendu = at < static_cast<off_t>(debut.size()) ? debut[static_cast<std::size_t>(at)]
                           : at >= debutDeFin ? fin[static_cast<std::size_t>(at - debutDeFin)]
                                              : '\0';
      pareil = bloc[static_cast<std::size_t>(i)] == attendu;
    }
    // A read may return less than a block, so the position advances by what came.
    lu += venus;
  }
  ::close(fd);
  // A file cut short inside the hole would match at every byte read; only the length tells it
  // apart.
  return pareil && lu == taille;
}

// `source` is kept apart from `args` because mode c is given "img" and reads "imgRLE.bmp".
struct Cas {
  const char* programme;
  std::vector<std::string> args;
  const char* source;
  const char* copie;
  std::string debutDeLaCopie;
};

}  // namespace

TEST(SparseCopy, KeepsTheHolesAndTheBytes) {
  const bmp::Small small = bmp::smallBitmap();
  const std::string teinte = small.headers + bmp::palette(bmp::redOf) + small.pixels;
  const std::vector<Cas> cas = {
      {"bitmaptint", {"image.bmp", "rouge.bmp"}, "image.bmp", "rouge.bmp", teinte},
      {"bitmapsqueeze", {"c", "img", "copie.bmp"}, "imgRLE.bmp", "copie.bmp", small.file()},
  };
  for (const Cas& c : cas) {
    SCOPED_TRACE(c.programme);
    const transcript::TempDir dossier("sparse");
    const fs::path source = dossier.path() / c.source;
    ecrireCreux(source, small.file());
    // Checked on the source first, as a copy cannot be sparse where the file system keeps no
    // holes; the skip leaves the whole test, later cases included.
    if (blocs(source) >= peuDeBlocs)
      GTEST_SKIP() << "the file system of " << dossier.path() << " keeps no holes";
    // The shell changes directory, not the test process, so the relative names and both
    // redirections land in the temporary directory.
    std::string commande = "cd " + transcript::shellQuoted(dossier.path().string()) + " && " +
                           transcript::shellQuoted(transcript::programPath(c.programme));
    for (const std::string& arg : c.args) commande += " " + transcript::shellQuoted(arg);
    commande += " > sortie 2> erreurs";
    EXPECT_EQ(std::system(commande.c_str()), 0) << transcript::readFile(dossier.path() / "erreurs");
    const fs::path copie = dossier.path() / c.copie;
    EXPECT_LT(blocs(copie), peuDeBlocs) << "the copy filled the hole";
    EXPECT_TRUE(tientLesOctets(copie, c.debutDeLaCopie));
    EXPECT_TRUE(tientLesOctets(source, small.file())) << "the source changed";
  }
}
