#include <string>

#include "bmp_bytes.h"
#include "transcript.h"

namespace {

using namespace std::string_literals;

const std::string premier = "Impossible car le premier fichier est invalide.\n";
const std::string second = "Impossible car le second fichier est invalide.\n";
const std::string usage = "Usage : bitmapsqueeze d|c <premier fichier> <second fichier>\n";

// Headers of a packed picture; the fields that do not match the runs must be
// carried over as they are, only the compression type going back to 0.
std::string packedHeaders(std::uint32_t compression) {
  bmp::Info info;
  info.width = 7;
  info.height = 2;
  info.compression = compression;
  info.imageSize = 1234;
  info.coloursUsed = 200;
  return bmp::fileHeader("BM", 4321, 0x00050006, 1078) + bmp::infoHeader(info);
}
const std::string palette = bmp::palette(bmp::varied);
const std::string packedStart = packedHeaders(0x01020304) + palette;
const std::string plainStart = packedHeaders(0) + palette;

std::string run(int repetition, int value) {
  return {static_cast<char>(repetition), static_cast<char>(value)};
}

// Runs of every length from 0 to 7 over a sequence of values: the packed data
// spans more than one block and so does the picture.
struct ManyRuns {
  std::string runs, pixels;
};
ManyRuns manyRuns() {
  ManyRuns m;
  for (int k = 0; k < 80000; ++k) {
    m.runs += run(k % 8, k % 251);
    m.pixels += std::string(k % 8, static_cast<char>(k % 251));
  }
  m.runs += "\x2a"s;  // a lone byte after the last run
  return m;
}
const ManyRuns many = manyRuns();

const std::string picture = bmp::smallBitmap().file();
const std::string bigFile = bmp::pattern(300001);

// Every refused command leaves both files as they were.
transcript::Case refused(const std::string& name, const std::vector<std::string>& args) {
  return {.name = name,
          .args = args,
          .out = "",
          .status = 2,
          .files = {{"in.bmp", picture}, {"out.bmp", "à garder"}},
          .expectFiles = {{"in.bmp", picture}, {"out.bmp", "à garder"}},
          .err = usage};
}

}  // namespace

TRANSCRIPT_TABLE(Unpack, "bitmapsqueeze", {
    {.name = "headers_only_compression_cleared",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .files = {{"packed.bmp", packedStart}},
     .expectFiles = {{"plain.bmp", packedStart.substr(0, 30) + "\0\0\0\0"s +
                                       packedStart.substr(34)}}},
    {.name = "runs_in_file_order",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .files = {{"packed.bmp", packedStart + run(3, 7) + run(2, 9)}},
     .expectFiles = {{"plain.bmp", plainStart + "\x07\x07\x07\x09\x09"s}}},
    {.name = "run_of_zero_gives_nothing",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .files = {{"packed.bmp", packedStart + run(0, 5) + run(2, 1) + run(0, 0)}},
     .expectFiles = {{"plain.bmp", plainStart + "\x01\x01"s}}},
    {.name = "run_of_255",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .files = {{"packed.bmp", packedStart + run(255, 5) + run(1, 255)}},
     .expectFiles = {{"plain.bmp", plainStart + std::string(255, '\x05') + "\xff"s}}},
    {.name = "odd_trailing_byte_ignored",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .files = {{"packed.bmp", packedStart + run(2, 4) + "\x09"s}},
     .expectFiles = {{"plain.bmp", plainStart + "\x04\x04"s}}},
    {.name = "runs_across_blocks",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .files = {{"packed.bmp", packedStart + many.runs}},
     .expectFiles = {{"plain.bmp", plainStart + many.pixels}}},
    {.name = "empty_source",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .out = "Erreur lors de : copie enTeteFichier.0\n",
     .files = {{"packed.bmp", ""}},
     .expectFiles = {{"plain.bmp", ""}}},
    {.name = "image_header_short",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .out = "Erreur lors de : copie enTeteImage.0\n",
     .files = {{"packed.bmp", packedStart.substr(0, 53)}},
     .expectFiles = {{"plain.bmp", packedStart.substr(0, 14)}}},
    {.name = "palette_one_byte_short",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .out = "Erreur lors de : copie palette.0\n",
     .files = {{"packed.bmp", packedStart.substr(0, 1077)}},
     .expectFiles = {{"plain.bmp", plainStart.substr(0, 54)}}},
    // Writes past the file-size limit fail with EFBIG (27).
    {.name = "file_header_write_fails",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .out = "Erreur lors de : ecriture enTeteFichier.27\n",
     .files = {{"packed.bmp", packedStart + run(3, 7)}},
     .expectFiles = {{"plain.bmp", plainStart.substr(0, 10)}},
     .fileSizeLimit = 10},
    {.name = "image_header_write_fails",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .out = "Erreur lors de : ecriture enTeteImage.27\n",
     .files = {{"packed.bmp", packedStart + run(3, 7)}},
     .expectFiles = {{"plain.bmp", plainStart.substr(0, 30)}},
     .fileSizeLimit = 30},
    {.name = "palette_write_fails",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .out = "Erreur lors de : ecriture palette.27\n",
     .files = {{"packed.bmp", packedStart + run(3, 7)}},
     .expectFiles = {{"plain.bmp", plainStart.substr(0, 1000)}},
     .fileSizeLimit = 1000},
    {.name = "pixel_write_fails",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .out = "Erreur lors de : ecriture valCouleur.27\n",
     .files = {{"packed.bmp", packedStart + run(3, 7)}},
     .expectFiles = {{"plain.bmp", plainStart + "\x07"s}},
     .fileSizeLimit = 1079},
    {.name = "existing_longer_output_emptied_first",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .files = {{"packed.bmp", packedStart + run(3, 7)}, {"plain.bmp", std::string(3000, 'z')}},
     .expectFiles = {{"plain.bmp", plainStart + "\x07\x07\x07"s}}},
    {.name = "missing_source_keeps_existing_output",
     .args = {"d", "absent.bmp", "plain.bmp"},
     .out = premier,
     .files = {{"plain.bmp", "à garder"}},
     .expectFiles = {{"plain.bmp", "à garder"}}},
    {.name = "output_names_the_source",
     .args = {"d", "packed.bmp", "./packed.bmp"},
     .out = second,
     .files = {{"packed.bmp", packedStart + run(3, 7)}},
     .expectFiles = {{"packed.bmp", packedStart + run(3, 7)}}},
    {.name = "output_is_a_directory",
     .args = {"d", "packed.bmp", "sous"},
     .out = second,
     .files = {{"packed.bmp", packedStart}, {"sous/autre", ""}}},
});

TRANSCRIPT_TABLE(Copy, "bitmapsqueeze", {
    {.name = "copies_name_followed_by_RLE",
     .args = {"c", "img", "copie.bmp"},
     .files = {{"imgRLE.bmp", picture + "\x01"s}, {"img", "autre chose"}},
     .expectFiles = {{"copie.bmp", picture + "\x01"s}}},
    {.name = "copies_larger_than_a_block",
     .args = {"c", "img", "copie.bmp"},
     .files = {{"imgRLE.bmp", bigFile}},
     .expectFiles = {{"copie.bmp", bigFile}}},
    {.name = "copies_an_empty_file",
     .args = {"c", "img", "copie.bmp"},
     .files = {{"imgRLE.bmp", ""}},
     .expectFiles = {{"copie.bmp", ""}}},
    {.name = "missing_source_named_with_suffix",
     .args = {"c", "img", "copie.bmp"},
     .out = "Impossible car le premier fichier est invalide. imgRLE.bmp\n",
     .files = {{"img", picture}, {"copie.bmp", "à garder"}},
     .expectFiles = {{"copie.bmp", "à garder"}}},
    {.name = "output_names_the_source",
     .args = {"c", "img", "imgRLE.bmp"},
     .out = second,
     .files = {{"imgRLE.bmp", picture}},
     .expectFiles = {{"imgRLE.bmp", picture}}},
    {.name = "existing_longer_output_emptied_first",
     .args = {"c", "img", "copie.bmp"},
     .files = {{"imgRLE.bmp", picture}, {"copie.bmp", std::string(3000, 'z')}},
     .expectFiles = {{"copie.bmp", picture}}},
    {.name = "output_is_a_directory",
     .args = {"c", "img", "sous"},
     .out = second,
     .files = {{"imgRLE.bmp", picture}, {"sous/autre", ""}},
     .expectFiles = {{"imgRLE.bmp", picture}}},
    {.name = "write_fails",
     .args = {"c", "img", "copie.bmp"},
     .out = "Erreur lors de : ecriture compteur.27\n",
     .files = {{"imgRLE.bmp", picture}},
     .expectFiles = {{"copie.bmp", picture.substr(0, 500)}},
     .fileSizeLimit = 500},
});

TRANSCRIPT_TABLE(Refused, "bitmapsqueeze", {
    refused("uppercase_D", {"D", "in.bmp", "out.bmp"}),
    refused("uppercase_C", {"C", "in", "out.bmp"}),
    refused("longer_mode", {"dc", "in.bmp", "out.bmp"}),
    refused("empty_mode", {"", "in.bmp", "out.bmp"}),
    refused("other_mode", {"x", "in.bmp", "out.bmp"}),
    refused("no_arguments", {}),
    refused("mode_only", {"d"}),
    refused("one_file", {"d", "in.bmp"}),
    refused("three_files", {"d", "in.bmp", "out.bmp", "autre.bmp"}),
});
