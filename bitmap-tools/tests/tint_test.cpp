#include <cerrno>
#include <cstring>
#include <string>

#include "bmp_bytes.h"
#include "scene.h"
#include "transcript.h"

namespace {

using namespace std::string_literals;
using bmp::pasOrdinaire;
using bmp::premier;
using bmp::raison;
using bmp::second;

const std::string usage = "Usage : bitmaptint <image source> <copie en rouge>\n";

const std::string tropGrand =
    "bitmaptint : copie de image.bmp vers rouge.bmp impossible : " + raison(EFBIG) + "\n";
// Standard output closed: the printout was lost when it was flushed, before
// the copy, and its reason with it.
const std::string sortiePerdue =
    "bitmaptint : écriture sur la sortie standard impossible : une écriture a échoué\n";

// The printout of both headers: the signature's two characters, then the
// fourteen numbers in the order of the fields.
std::string printout(const std::string& signature, const std::vector<std::string>& n) {
  return "Signature : " + signature + "\nTaille : " + n[0] + "\nRéserve : " + n[1] +
         "\nAdresse relative : " + n[2] + "\n" + "\n\n" + "Taille en tête : " + n[3] +
         "\nLargeur : " + n[4] + "\nHauteur : " + n[5] + "\n" + "Nombre de plans : " + n[6] +
         "\nBits utilisés pp : " + n[7] + "\nCompression : " + n[8] + "\nTaille image : " + n[9] +
         "\n" + "Resolution h : " + n[10] + "\nResolution v : " + n[11] +
         "\nNombre couleurs : " + n[12] + "\nNombre couleurs importantes : " + n[13] + "\n";
}

const bmp::Small small = bmp::smallBitmap();
const std::vector<std::string> smallNumbers = {"1102", "0",    "1078", "40",  "5", "3", "1",
                                               "8",    "0",    "24",   "2835", "2835", "256", "0"};
const std::string smallPrintout = printout("BM", smallNumbers);

// The small bitmap's headers under another signature: a file made to send
// its bytes to the terminal.
std::string signedHeaders(const std::string& signature) {
  return signature + small.headers.substr(2);
}
// The copy: the same bytes but blue and green of every palette entry.
const std::string smallTinted = small.headers + bmp::palette(bmp::redOf) + small.pixels;

// Every 32-bit field at 2^31 or more, the 16-bit ones at 2^15 or more.
std::string bigHeaders() {
  bmp::Info info;
  info.headerSize = 0x80000000u;
  info.width = 3000000000u;
  info.height = 0xFFFFFFFFu;
  info.planes = 0xFFFF;
  info.bitsPerPixel = 0x8000;
  info.compression = 0x80000001u;
  info.imageSize = 4000000000u;
  info.xResolution = 0xFFFFFFFEu;
  info.yResolution = 2147483647u;
  info.coloursUsed = 0x90000000u;
  info.importantColours = 0xC0000000u;
  return bmp::fileHeader("BM", 0x80000000u, 0xFFFFFFFFu, 0xFFFFFFFEu) + bmp::infoHeader(info);
}
const std::string bigPrintout =
    printout("BM", {"-2147483648", "-1", "-2", "-2147483648", "-1294967296", "-1", "65535",
                    "32768", "-2147483647", "-294967296", "-2", "2147483647", "-1879048192",
                    "-1073741824"});

std::string redOnlyPalette() { return bmp::palette(bmp::redOf); }

// A 24-bit picture is handled as any other: its first 1024 bytes after the
// headers lose bytes 0 and 1 of every four.
std::string deepHeaders() {
  bmp::Info info;
  info.width = 4;
  info.height = 2;
  info.bitsPerPixel = 24;
  info.imageSize = 24;
  info.coloursUsed = 0;
  return bmp::fileHeader("BM", 54 + 24 + 1024, 0, 54) + bmp::infoHeader(info);
}

const std::string tropCourt =
    "bitmaptint : lecture de image.bmp impossible : le fichier est trop court\n";
const std::string personneNeLit =
    "bitmaptint : écriture de tube impossible : aucun programme ne lit ce tube\n";

// A source shorter than its headers and palette is refused before anything
// is printed or written: no copy, and a previous one as it was.
scene::Case tooShort(const std::string& name, const std::string& source, bool previousCopy) {
  scene::Case c{.name = name,
                .args = {"image.bmp", "rouge.bmp"},
                .out = premier,
                .status = 1,
                .files = {{"image.bmp", source}},
                .err = tropCourt};
  if (previousCopy) c.files["rouge.bmp"] = "à garder";
  c.left = c.files;
  return c;
}

const std::string bigPicture = small.headers + bmp::palette(bmp::varied) + bmp::pattern(300001);
const std::string bigTinted = small.headers + redOnlyPalette() + bmp::pattern(300001);

}  // namespace

TRANSCRIPT_TABLE(Bitmaptint, "bitmaptint", {
    {.name = "padded_rows_printed_and_tinted",
     .args = {"image.bmp", "rouge.bmp"},
     .out = smallPrintout,
     .files = {{"image.bmp", small.file()}},
     .expectFiles = {{"image.bmp", small.file()}, {"rouge.bmp", smallTinted}}},
    {.name = "fields_of_2_31_and_more_print_negative",
     .args = {"image.bmp", "rouge.bmp"},
     .out = bigPrintout,
     .files = {{"image.bmp", bigHeaders() + bmp::palette(bmp::varied) + "\x07"s}},
     .expectFiles = {{"rouge.bmp", bigHeaders() + redOnlyPalette() + "\x07"s}}},
    // Read from the file, the signature is shown as every such text is: a
    // control that would act on the terminal (ESC c resets it) made visible.
    {.name = "signature_shown_safely",
     .args = {"image.bmp", "rouge.bmp"},
     .out = printout("^[c", smallNumbers),
     .files = {{"image.bmp", signedHeaders("\x1b" "c") + bmp::palette(bmp::varied)}},
     .expectFiles = {{"rouge.bmp", signedHeaders("\x1b" "c") + redOnlyPalette()}}},
    {.name = "signature_bytes_that_are_no_text",
     .args = {"image.bmp", "rouge.bmp"},
     .out = printout("^@\\x9B", smallNumbers),
     .files = {{"image.bmp", signedHeaders("\0\x9b"s) + bmp::palette(bmp::varied)}},
     .expectFiles = {{"rouge.bmp", signedHeaders("\0\x9b"s) + redOnlyPalette()}}},
    {.name = "headers_and_palette_only",
     .args = {"image.bmp", "rouge.bmp"},
     .out = smallPrintout,
     .files = {{"image.bmp", small.headers + bmp::palette(bmp::varied)}},
     .expectFiles = {{"rouge.bmp", small.headers + redOnlyPalette()}}},
    {.name = "red_only_palette_copied_unchanged",
     .args = {"image.bmp", "rouge.bmp"},
     .out = smallPrintout,
     .files = {{"image.bmp", smallTinted}},
     .expectFiles = {{"rouge.bmp", smallTinted}}},
    {.name = "other_depth_handled_alike",
     .args = {"image.bmp", "rouge.bmp"},
     .out = printout("BM", {"1102", "0", "54", "40", "4", "2", "1", "24", "0", "24", "2835",
                            "2835", "0", "0"}),
     .files = {{"image.bmp", deepHeaders() + bmp::palette(bmp::varied)}},
     .expectFiles = {{"rouge.bmp", deepHeaders() + redOnlyPalette()}}},
    {.name = "picture_larger_than_a_block",
     .args = {"image.bmp", "rouge.bmp"},
     .out = smallPrintout,
     .files = {{"image.bmp", bigPicture}},
     .expectFiles = {{"rouge.bmp", bigTinted}}},
    {.name = "existing_longer_copy_emptied_first",
     .args = {"image.bmp", "rouge.bmp"},
     .out = smallPrintout,
     .files = {{"image.bmp", small.file()}, {"rouge.bmp", std::string(3000, 'z')}},
     .expectFiles = {{"rouge.bmp", smallTinted}}},
    {.name = "extra_arguments_ignored",
     .args = {"image.bmp", "rouge.bmp", "autre.bmp"},
     .out = smallPrintout,
     .files = {{"image.bmp", small.file()}},
     .expectFiles = {{"rouge.bmp", smallTinted}}},
    {.name = "missing_source_keeps_existing_copy",
     .args = {"absente.bmp", "rouge.bmp"},
     .out = premier,
     .status = 1,
     .files = {{"rouge.bmp", "à garder"}},
     .expectFiles = {{"rouge.bmp", "à garder"}},
     .err = "bitmaptint : lecture de absente.bmp impossible : " + raison(ENOENT) + "\n"},
    {.name = "copy_names_the_source",
     .args = {"image.bmp", "image.bmp"},
     .out = second,
     .status = 1,
     .files = {{"image.bmp", small.file()}},
     .expectFiles = {{"image.bmp", small.file()}},
     .err = "bitmaptint : écriture de image.bmp impossible : c'est le fichier source lui-même\n"},
    {.name = "copy_names_the_source_by_another_path",
     .args = {"image.bmp", "./sous/../image.bmp"},
     .out = second,
     .status = 1,
     .files = {{"image.bmp", small.file()}, {"sous/autre", ""}},
     .expectFiles = {{"image.bmp", small.file()}}},
    {.name = "copy_is_a_directory",
     .args = {"image.bmp", "sous"},
     .out = second,
     .status = 1,
     .files = {{"image.bmp", small.file()}, {"sous/autre", ""}},
     .expectFiles = {{"image.bmp", small.file()}},
     .err = "bitmaptint : écriture de sous impossible : " + raison(EISDIR) + "\n"},
    // Too few arguments: the line of the file that is missing, and the usage.
    {.name = "no_arguments", .args = {}, .out = premier, .status = 2, .err = usage},
    {.name = "source_only", .args = {"image.bmp"}, .out = second, .status = 2,
     .files = {{"image.bmp", small.file()}}, .err = usage},
    {.name = "missing_source_only", .args = {"image.bmp"}, .out = premier, .status = 2,
     .err = usage},
});

// Sources that are no regular file, destinations that refuse the bytes, and
// standard output closed: the files left are checked one and all.
SCENE_TABLE(TintScenes, "bitmaptint", {
    {.name = "source_is_a_device",
     .args = {"/dev/zero", "rouge.bmp"},
     .out = premier,
     .status = 1,
     .files = {{"rouge.bmp", "à garder"}},
     .left = {{"rouge.bmp", "à garder"}},
     .err = "bitmaptint : lecture de /dev/zero impossible : " + pasOrdinaire},
    {.name = "source_is_a_named_pipe",
     .script = "mkfifo tube && exec \"$0\" \"$@\"",
     .args = {"tube", "rouge.bmp"},
     .out = premier,
     .status = 1,
     .files = {{"rouge.bmp", "à garder"}},
     .left = {{"rouge.bmp", "à garder"}},
     .err = "bitmaptint : lecture de tube impossible : " + pasOrdinaire},
    // A picture fed through a pipe would lose the headers read for the printout.
    {.name = "source_piped_in",
     .script = "cat image.bmp | \"$0\" \"$@\"",
     .args = {"/dev/stdin", "rouge.bmp"},
     .out = premier,
     .status = 1,
     .files = {{"image.bmp", small.file()}, {"rouge.bmp", "à garder"}},
     .left = {{"image.bmp", small.file()}, {"rouge.bmp", "à garder"}},
     .err = "bitmaptint : lecture de /dev/stdin impossible : " + pasOrdinaire},
    {.name = "source_is_a_directory",
     .args = {"sous", "rouge.bmp"},
     .out = premier,
     .status = 1,
     .files = {{"sous/image.bmp", small.file()}, {"rouge.bmp", "à garder"}},
     .left = {{"sous/image.bmp", small.file()}, {"rouge.bmp", "à garder"}},
     .err = "bitmaptint : lecture de sous impossible : " + raison(EISDIR) + "\n"},
    // A device is written directly; a full one refuses the copy.
    {.name = "copy_to_a_full_device",
     .args = {"image.bmp", "/dev/full"},
     .out = smallPrintout,
     .status = 1,
     .files = {{"image.bmp", small.file()}},
     .left = {{"image.bmp", small.file()}},
     .err = "bitmaptint : copie de image.bmp vers /dev/full impossible : " + raison(ENOSPC) +
            "\n"},
    {.name = "copy_to_a_device", .args = {"image.bmp", "/dev/null"}, .out = smallPrintout,
     .files = {{"image.bmp", small.file()}}, .left = {{"image.bmp", small.file()}}, .err = ""},
    // Past the file-size limit, in the headers or in the pixels: no partial
    // copy, and a previous copy stays as it was.
    {.name = "size_limit_in_headers_leaves_no_copy",
     .args = {"image.bmp", "rouge.bmp"},
     .out = smallPrintout,
     .status = 1,
     .files = {{"image.bmp", small.file()}},
     .left = {{"image.bmp", small.file()}},
     .err = tropGrand,
     .fileSizeLimit = 100},
    {.name = "size_limit_in_pixels_keeps_old_copy",
     .args = {"image.bmp", "rouge.bmp"},
     .out = smallPrintout,
     .status = 1,
     .files = {{"image.bmp", bigPicture}, {"rouge.bmp", "à garder"}},
     .left = {{"image.bmp", bigPicture}, {"rouge.bmp", "à garder"}},
     .err = tropGrand,
     .fileSizeLimit = 200000},
    // The printout must not land in the copy, which takes the lowest free
    // descriptor; lost, flushed before the copy, it makes the run a failure.
    {.name = "stdout_closed",
     .script = scene::stdoutClosed,
     .args = {"image.bmp", "rouge.bmp"},
     .status = 1,
     .files = {{"image.bmp", small.file()}},
     .left = {{"image.bmp", small.file()}, {"rouge.bmp", smallTinted}},
     .err = sortiePerdue},
    tooShort("empty_source_refused", "", true),
    tooShort("text_source_refused", "Ceci n'est pas une image.\n\n\n\n", false),
    tooShort("source_ends_in_image_header_refused", small.headers.substr(0, 20), true),
    tooShort("source_one_byte_short_of_palette_refused", small.file().substr(0, 1077), false),
    // A descriptor's name is that descriptor, written as it is: a file the
    // shell opened for appending keeps what it held, a pipe gets the bytes.
    // Where the copy goes where standard output goes, the printout goes to
    // standard error: the copy there is the copy alone.
    {.name = "copy_to_stdout_appending",
     .script = "exec \"$0\" \"$@\" >> journal.txt",
     .args = {"image.bmp", "/dev/stdout"},
     .files = {{"image.bmp", small.file()}, {"journal.txt", "avant\n"}},
     .left = {{"image.bmp", small.file()}, {"journal.txt", "avant\n" + smallTinted}},
     .err = smallPrintout},
    {.name = "copy_to_stdout_a_pipe",
     .args = {"image.bmp", "/dev/stdout"},
     .out = smallTinted,
     .files = {{"image.bmp", small.file()}},
     .left = {{"image.bmp", small.file()}},
     .err = smallPrintout},
    {.name = "copy_to_proc_self_fd_piped",
     .script = "\"$0\" \"$@\" | cat > recu",
     .args = {"image.bmp", "/proc/self/fd/1"},
     .files = {{"image.bmp", small.file()}},
     .left = {{"image.bmp", small.file()}, {"recu", smallTinted}},
     .err = smallPrintout},
    // The copy through standard output, into a file and into a pipe, is byte
    // for byte the copy written to a file by its name.
    {.name = "copy_to_stdout_the_same_as_to_a_file",
     .script = "\"$0\" image.bmp /dev/stdout > par-la-sortie 2> texte && "
               "\"$0\" image.bmp /dev/fd/1 | cat > par-un-tube && "
               "exec \"$0\" image.bmp copie.bmp > texte-copie && cmp -s par-la-sortie copie.bmp && "
               "cmp -s par-un-tube copie.bmp",
     .files = {{"image.bmp", small.file()}},
     .left = {{"image.bmp", small.file()},
              {"par-la-sortie", smallTinted},
              {"par-un-tube", smallTinted},
              {"copie.bmp", smallTinted},
              {"texte", smallPrintout},
              {"texte-copie", smallPrintout}},
     .err = smallPrintout},
    // Standard output on the file that the copy replaces: the printout would
    // go with the old file, unnamed by the copy's commit.
    {.name = "copy_over_the_file_that_is_stdout",
     .script = "exec \"$0\" \"$@\" > rouge.bmp",
     .args = {"image.bmp", "rouge.bmp"},
     .files = {{"image.bmp", small.file()}},
     .left = {{"image.bmp", small.file()}, {"rouge.bmp", smallTinted}},
     .err = smallPrintout},
    // A named pipe that is standard output, named as the copy: the same file.
    {.name = "copy_to_the_named_pipe_that_is_stdout",
     .script = "mkfifo tube && { cat tube > recu & } && exec > tube && \"$0\" \"$@\"; "
               "statut=$?; exec >&-; wait; exit $statut",
     .args = {"image.bmp", "tube"},
     .files = {{"image.bmp", small.file()}},
     .left = {{"image.bmp", small.file()}, {"recu", smallTinted}},
     .err = smallPrintout},
    {.name = "copy_to_a_descriptor_appending",
     .script = "exec \"$0\" \"$@\" 3>> journal.txt",
     .args = {"image.bmp", "/dev/fd/3"},
     .out = smallPrintout,
     .files = {{"image.bmp", small.file()}, {"journal.txt", "avant\n"}},
     .left = {{"image.bmp", small.file()}, {"journal.txt", "avant\n" + smallTinted}},
     .err = ""},
    {.name = "copy_to_a_descriptor_on_the_source",
     .script = "exec \"$0\" \"$@\" 3>> image.bmp",
     .args = {"image.bmp", "/dev/fd/3"},
     .out = second,
     .status = 1,
     .files = {{"image.bmp", small.file()}},
     .left = {{"image.bmp", small.file()}},
     .err = "bitmaptint : écriture de /dev/fd/3 impossible : c'est le fichier source lui-même\n"},
    // A named pipe as the copy: refused at once when nobody reads it,
    // written when a program does.
    {.name = "copy_to_a_named_pipe_without_reader",
     .script = "mkfifo tube && exec \"$0\" \"$@\"",
     .args = {"image.bmp", "tube"},
     .out = second,
     .status = 1,
     .files = {{"image.bmp", small.file()}},
     .left = {{"image.bmp", small.file()}},
     .err = personneNeLit},
    {.name = "copy_to_a_named_pipe_with_reader",
     .script = "mkfifo tube && { cat tube > recu & } && exec 3> tube && \"$0\" \"$@\" 3>&-; "
               "statut=$?; exec 3>&-; wait; exit $statut",
     .args = {"image.bmp", "tube"},
     .out = smallPrintout,
     .files = {{"image.bmp", small.file()}},
     .left = {{"image.bmp", small.file()}, {"recu", smallTinted}},
     .err = ""},
    // Neither file can be used: the source is the one named.
    {.name = "source_missing_and_copy_a_pipe_without_reader",
     .script = "mkfifo tube && exec \"$0\" \"$@\"",
     .args = {"absente.bmp", "tube"},
     .out = premier,
     .status = 1,
     .err = "bitmaptint : lecture de absente.bmp impossible : " + raison(ENOENT) + "\n"},
    {.name = "source_too_short_and_copy_a_directory",
     .args = {"image.bmp", "sous"},
     .out = premier,
     .status = 1,
     .files = {{"image.bmp", "BM"}, {"sous/autre", ""}},
     .left = {{"image.bmp", "BM"}, {"sous/autre", ""}},
     .err = tropCourt},
    {.name = "stdout_closed_and_copy_refused",
     .script = scene::stdoutClosed,
     .args = {"image.bmp", "rouge.bmp"},
     .status = 1,
     .files = {{"image.bmp", small.file()}, {"rouge.bmp", "à garder"}},
     .left = {{"image.bmp", small.file()}, {"rouge.bmp", "à garder"}},
     .err = tropGrand + sortiePerdue,
     .fileSizeLimit = 500},
});

// The copy is a bitmap like any other: a fresh run prints the same headers
// from it and gives it back unchanged, its palette being red only already.
TEST(TintedCopy, ReadBackByAFreshRun) {
  const transcript::Result teinte =
      transcript::run({.program = "bitmaptint", .args = {"image.bmp", "rouge.bmp"},
                       .files = {{"image.bmp", bigPicture}}});
  ASSERT_EQ(teinte.status, 0) << transcript::describe(teinte);
  ASSERT_EQ(teinte.files.count("rouge.bmp"), 1u);
  const std::string copy = teinte.files.at("rouge.bmp");
  EXPECT_EQ(copy, bigTinted);
  const transcript::Result relu =
      transcript::run({.program = "bitmaptint", .args = {"rouge.bmp", "encore.bmp"},
                       .files = {{"rouge.bmp", copy}}});
  EXPECT_EQ(relu.status, 0) << transcript::describe(relu);
  EXPECT_EQ(relu.out, smallPrintout);
  ASSERT_EQ(relu.files.count("encore.bmp"), 1u);
  EXPECT_EQ(relu.files.at("encore.bmp"), copy);
}
