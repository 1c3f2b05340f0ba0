// A copy may bear the longest name the system allows (255 bytes, accented
// letters included): the new file written beside it has a short name of its
// own, so the copy is made, and an older one replaced, like any other.
#include <string>
#include <vector>

#include "bmp_bytes.h"
#include "transcript.h"

namespace {

// 255 bytes of two-byte letters and one last plain one.
std::string accentedName() {
  std::string name;
  while (name.size() + 2 <= 254) name += "é";
  return name + "x";
}

TEST(LongNames, BitmaptintCopyNamedUpToTheSystemsLimit) {
  const bmp::Small small = bmp::smallBitmap();
  const std::string source = small.file();
  const std::string tinted = small.headers + bmp::palette(bmp::redOf) + small.pixels;
  for (const std::string& name : {std::string(255, 'c'), accentedName()}) {
    ASSERT_EQ(name.size(), 255u);
    for (const bool older : {false, true}) {
      transcript::Files files = {{"image.bmp", source}};
      if (older) files[name] = "à remplacer";
      const transcript::Result r =
          transcript::run({.program = "bitmaptint", .args = {"image.bmp", name}, .files = files});
      EXPECT_EQ(r.status, 0) << transcript::describe(r) << "\n" << r.err;
      EXPECT_EQ(r.err, "");
      // The copy and the source, nothing else (no new file left beside).
      EXPECT_EQ(r.files, (transcript::Files{{"image.bmp", source}, {name, tinted}}))
          << (older ? "over an older copy" : "a new copy");
    }
  }
}

}  // namespace
