/*
 * Checks that bitmapseek prints a bitmap's width, height and first palette entry as signed 32-bit
 * numbers, read from a fixed path below its directory. The tables feed it whole, patched, cut-off
 * and unusable files and compare output, status and messages. The last two tests decode bytes with
 * at32 and at16: one examines the drawn sample itself, the other derives the expected output from
 * the bitmap in the class directory.
 */
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bmp_bytes.h"
#include "scene.h"
#include "transcript.h"

namespace {

using namespace std::string_literals;

// Defined before pasOrdinaire, whose initialiser reads it: constants of one file are initialised
// in order of definition.
const std::string place = "imgBMP/image256Couleurs.bmp";

using bmp::raison;
const std::string pasOrdinaire =
    "bitmapseek : lecture de ./" + place + " impossible : ce n'est pas un fichier ordinaire\n";

// Starts from the highest byte, so 80 02 00 00 gives 0x280, or 640. The cast keeps bytes of 0x80
// and above from turning negative; the caller must ensure that offset + 4 does not pass the end.
std::uint32_t at32(const std::string& bytes, std::size_t offset) {
  std::uint32_t value = 0;
  for (int k = 3; k >= 0; --k)
    value = value << 8 | static_cast<unsigned char>(bytes[offset + static_cast<std::size_t>(k)]);
  return value;
}

std::uint16_t at16(const std::string& bytes, std::size_t offset) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[offset]) |
                                    static_cast<unsigned char>(bytes[offset + 1]) << 8);
}

// The sample bitmap the build draws for the class directory.
const std::string sample = transcript::readFile(BITMAP_SAMPLE);

// Swaps bytes 54 to 57, the first palette entry; an entry of another length than 4 would shift the
// rest of the file.
std::string withFirstEntry(const std::string& entry) {
  const std::string file = bmp::smallBitmap().file();
  return file.substr(0, 54) + entry + file.substr(58);
}

// The file stops after one palette entry, at 58 bytes. The s suffix matters: without it the
// literal would end at its first zero byte.
std::string bigFields() {
  bmp::Info info;
  info.width = 0x80000000u;
  info.height = 0xFFFFFFFFu;
  return bmp::fileHeader("BM", 1078, 0, 1078) + bmp::infoHeader(info) + "\0\0\0\x80"s;
}

}  // namespace

// Blue is the lowest byte of the entry, so 01 02 03 00 reads as 0x030201, or 197121. Bytes beyond
// the end of the file count as zero: with only 80 02 of the width present, 640 is still expected,
// then 0 and 0.
TRANSCRIPT_TABLE(Seek, "bitmapseek-here", {
    {.name = "sample_bitmap", .out = "640\n480\n0", .files = {{place, sample}}},
    {.name = "padded_rows_first_entry_as_number",
     .out = "5\n3\n197121",
     .files = {{place, withFirstEntry("\x01\x02\x03\x00"s)}}},
    {.name = "reserved_byte_is_the_highest", .out = "5\n3\n-16777216",
     .files = {{place, withFirstEntry("\x00\x00\x00\xff"s)}}},
    {.name = "fields_of_2_31_and_more_print_negative",
     .out = "-2147483648\n-1\n-2147483648",
     .files = {{place, bigFields()}}},
    {.name = "headers_only", .out = "5\n3\n0", .files = {{place, bmp::smallBitmap().headers}}},
    {.name = "file_ends_in_width",
     .out = "640\n0\n0",
     .files = {{place, bmp::smallBitmap().headers.substr(0, 18) + "\x80\x02"s}}},
    {.name = "empty_file", .out = "0\n0\n0", .files = {{place, ""}}},
    {.name = "missing_bitmap", .out = "Erreur fichier : erreur n'2\n", .status = 1,
     .err = "bitmapseek : lecture de ./" + place + " impossible : " + raison(ENOENT) + "\n"},
    {.name = "bitmap_elsewhere", .out = "Erreur fichier : erreur n'2\n", .status = 1,
     .files = {{"image256Couleurs.bmp", sample}}},
    {.name = "bitmap_is_a_directory", .out = "Erreur fichier : erreur n'21\n", .status = 1,
     .files = {{place + "/dedans", sample}},
     .err = "bitmapseek : lecture de ./" + place + " impossible : " + raison(EISDIR) + "\n"},
});

// Only a regular file is read: in place of the bitmap, a device or a pipe is
// refused with the number the file layer gives it (EINVAL).
SCENE_TABLE(SeekScenes, "bitmapseek-here", {
    {.name = "bitmap_is_a_device",
     .script = "mkdir imgBMP && ln -s /dev/zero " + place + " && exec \"$0\"",
     .out = "Erreur fichier : erreur n'22\n",
     .status = 1,
     .err = pasOrdinaire},
    {.name = "bitmap_is_a_named_pipe",
     .script = "mkdir imgBMP && mkfifo " + place + " && exec \"$0\"",
     .out = "Erreur fichier : erreur n'22\n",
     .status = 1,
     .err = pasOrdinaire},
});

// The drawn bitmap is a genuine 640 by 480 256-colour bitmap, its palette's
// first entry black, showing every colour of its palette.
TEST(SampleBitmap, IsAGenuine256ColourBitmap) {
  // Stops the test on a wrong size, since the reads below index without checking.
  ASSERT_EQ(sample.size(), 1078u + 640u * 480u);
  EXPECT_EQ(sample.substr(0, 2), "BM");
  EXPECT_EQ(at32(sample, 2), sample.size());
  EXPECT_EQ(at32(sample, 10), 1078u);
  EXPECT_EQ(at32(sample, 14), 40u);
  EXPECT_EQ(at32(sample, 18), 640u);
  EXPECT_EQ(at32(sample, 22), 480u);
  EXPECT_EQ(at16(sample, 26), 1u);
  EXPECT_EQ(at16(sample, 28), 8u);
  EXPECT_EQ(at32(sample, 30), 0u);
  EXPECT_EQ(at32(sample, 34), 640u * 480u);
  // Covers the reserved byte as well as the three colours.
  EXPECT_EQ(at32(sample, 54), 0u);
  bool seen[256] = {};
  // Rows of 640 need no padding, so each byte from 1078 on is a pixel and no filler can pass for
  // colour 0.
  for (std::size_t k = 1078; k < sample.size(); ++k) seen[static_cast<unsigned char>(sample[k])] = true;
  for (int colour = 0; colour < 256; ++colour) EXPECT_TRUE(seen[colour]) << "colour " << colour;
}

// The delivered program reads the bitmap the build placed in the class directory.
TEST(DeliveredSeek, ReadsTheClassDirectory) {
  const std::string path = CLASS_DIR "/imgBMP/image256Couleurs.bmp";
  ASSERT_TRUE(std::filesystem::exists(path)) << path;
  const std::string bitmap = transcript::readFile(path);
  // The furthest read below takes bytes 54 to 57.
  ASSERT_GE(bitmap.size(), 58u);
  const auto asInt = [](std::uint32_t v) { return std::to_string(static_cast<std::int32_t>(v)); };
  const transcript::Result r = transcript::run({"bitmapseek"});
  // Expected values come from the file itself, so the test does not depend on which bitmap is
  // installed.
  EXPECT_EQ(r.out, asInt(at32(bitmap, 18)) + "\n" + asInt(at32(bitmap, 22)) + "\n" +
                       asInt(at32(bitmap, 54)));
  EXPECT_EQ(r.status, 0) << transcript::describe(r);
}
