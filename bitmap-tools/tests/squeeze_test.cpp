#include <cerrno>
#include <csignal>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bmp_bytes.h"
#include "scene.h"
#include "transcript.h"

namespace {

using namespace std::string_literals;
using bmp::pasOrdinaire;
using bmp::premier;
using bmp::raison;
using bmp::second;

const std::string usage = "Usage : bitmapsqueeze d|c <premier fichier> <second fichier>\n";

const std::string tropCourt = "bitmapsqueeze : lecture de packed.bmp impossible : le fichier est "
                              "trop court\n";
const std::string tropGrand =
    "bitmapsqueeze : écriture de plain.bmp impossible : " + raison(EFBIG) + "\n";
// The line of a failed step: its name and the error number (0 when the
// source ended first).
std::string etape(const std::string& nom, int erreur) {
  return "Erreur lors de : " + nom + "." + std::to_string(erreur) + "\n";
}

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

// Runs of every length from 0 to 7 over a sequence of values: 1.4 MB of packed
// data giving 2.4 MB of pixels, so that both span more than one of the tool's
// blocks (of a megabyte).
struct ManyRuns {
  std::string runs, pixels;
};
ManyRuns manyRuns() {
  ManyRuns m;
  for (int k = 0; k < 700000; ++k) {
    m.runs += run(k % 8, k % 251);
    m.pixels += std::string(k % 8, static_cast<char>(k % 251));
  }
  m.runs += "\x2a"s;  // a lone byte after the last run
  return m;
}
const ManyRuns many = manyRuns();

const std::string picture = bmp::smallBitmap().file();
const std::string bigFile = bmp::pattern(300001);

const std::string personneNeLit =
    "bitmapsqueeze : écriture de tube impossible : aucun programme ne lit ce tube\n";


// A signal while mode d writes its output: the program is started in the
// background on a packed file of a terabyte of holes (runs of no pixel, read
// for minutes), the signal is sent once its new file exists (unnamed: the
// kernel shows it among the program's descriptors as "#<inode> (deleted)"),
// and the scene ends with the program's status.  The packed file goes
// before the files are looked at.  The shell would start a program in the
// background with SIGINT and SIGQUIT ignored: env gives them their default
// back; no core file is written.
std::string signalDuringUnpack(const std::string& signal) {
  return "ulimit -c 0 && truncate -s 1T packed.bmp && "
         "{ env --default-signal=INT,QUIT \"$0\" \"$@\" & } && programme=$! && "
         "until ls -l /proc/$programme/fd 2>/dev/null | grep -q '/#[0-9]* (deleted)$'; do "
         "kill -0 $programme || break; done; "
         "kill -" + signal + " $programme; wait $programme; statut=$?; rm packed.bmp; exit $statut";
}

// Every signal whose default action ends the program (SIGXFSZ aside: the
// start-up ignores it), sent during the unpacking over an older output: the
// new file goes, the older output stays whole, and the program ends as the
// signal ends it (the shell's status 128 + its number).
std::vector<scene::Row> unpackEndedBySignalRows() {
  const std::vector<std::pair<std::string, int>> signals = {
      {"SIGINT", SIGINT},   {"SIGQUIT", SIGQUIT},     {"SIGILL", SIGILL},
      {"SIGTRAP", SIGTRAP}, {"SIGABRT", SIGABRT},     {"SIGBUS", SIGBUS},
      {"SIGFPE", SIGFPE},   {"SIGUSR1", SIGUSR1},     {"SIGSEGV", SIGSEGV},
      {"SIGUSR2", SIGUSR2}, {"SIGPIPE", SIGPIPE},     {"SIGALRM", SIGALRM},
      {"SIGSTKFLT", SIGSTKFLT}, {"SIGXCPU", SIGXCPU}, {"SIGVTALRM", SIGVTALRM},
      {"SIGPROF", SIGPROF}, {"SIGIO", SIGIO},         {"SIGPWR", SIGPWR},
      {"SIGSYS", SIGSYS},   {"SIGRTMIN", SIGRTMIN},   {"SIGRTMAX", SIGRTMAX}};
  std::vector<scene::Row> rows;
  for (const auto& [name, number] : signals) {
    // The address sanitizer handles these faults itself, and its report is
    // the program's end there.
    if (transcript::underAddressSanitizer &&
        (number == SIGSEGV || number == SIGBUS || number == SIGFPE))
      continue;
    rows.push_back({"bitmapsqueeze",
                    {.name = "unpack_ended_by_" + name + "_keeps_the_old_copy",
                     .script = signalDuringUnpack(std::to_string(number)),
                     .args = {"d", "packed.bmp", "plain.bmp"},
                     .status = 128 + number,
                     .files = {{"plain.bmp", "à garder"}},
                     .left = {{"plain.bmp", "à garder"}}}});
  }
  return rows;
}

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
    {.name = "existing_longer_output_emptied_first",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .files = {{"packed.bmp", packedStart + run(3, 7)}, {"plain.bmp", std::string(3000, 'z')}},
     .expectFiles = {{"plain.bmp", plainStart + "\x07\x07\x07"s}}},
    {.name = "missing_source_keeps_existing_output",
     .args = {"d", "absent.bmp", "plain.bmp"},
     .out = premier,
     .status = 1,
     .files = {{"plain.bmp", "à garder"}},
     .expectFiles = {{"plain.bmp", "à garder"}},
     .err = "bitmapsqueeze : lecture de absent.bmp impossible : " + raison(ENOENT) + "\n"},
    {.name = "output_names_the_source",
     .args = {"d", "packed.bmp", "./packed.bmp"},
     .out = second,
     .status = 1,
     .files = {{"packed.bmp", packedStart + run(3, 7)}},
     .expectFiles = {{"packed.bmp", packedStart + run(3, 7)}},
     .err = "bitmapsqueeze : écriture de ./packed.bmp impossible : c'est le fichier source "
            "lui-même\n"},
    {.name = "output_is_a_directory",
     .args = {"d", "packed.bmp", "sous"},
     .out = second,
     .status = 1,
     .files = {{"packed.bmp", packedStart}, {"sous/autre", ""}},
     .err = "bitmapsqueeze : écriture de sous impossible : " + raison(EISDIR) + "\n"},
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
     .status = 1,
     .files = {{"img", picture}, {"copie.bmp", "à garder"}},
     .expectFiles = {{"copie.bmp", "à garder"}},
     .err = "bitmapsqueeze : lecture de imgRLE.bmp impossible : " + raison(ENOENT) + "\n"},
    {.name = "output_names_the_source",
     .args = {"c", "img", "imgRLE.bmp"},
     .out = second,
     .status = 1,
     .files = {{"imgRLE.bmp", picture}},
     .expectFiles = {{"imgRLE.bmp", picture}}},
    {.name = "existing_longer_output_emptied_first",
     .args = {"c", "img", "copie.bmp"},
     .files = {{"imgRLE.bmp", picture}, {"copie.bmp", std::string(3000, 'z')}},
     .expectFiles = {{"copie.bmp", picture}}},
    {.name = "output_is_a_directory",
     .args = {"c", "img", "sous"},
     .out = second,
     .status = 1,
     .files = {{"imgRLE.bmp", picture}, {"sous/autre", ""}},
     .expectFiles = {{"imgRLE.bmp", picture}}},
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

// Failures of both modes: the files left are checked one and all, so that a
// partial output (or a temporary beside it) would be seen.  Writes past the
// file-size limit fail with EFBIG, on a full device with ENOSPC.
SCENE_TABLE(SqueezeScenes, "bitmapsqueeze", {
    {.name = "unpack_empty_source",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .out = etape("copie enTeteFichier", 0),
     .status = 1,
     .files = {{"packed.bmp", ""}},
     .left = {{"packed.bmp", ""}},
     .err = tropCourt},
    {.name = "unpack_image_header_short",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .out = etape("copie enTeteImage", 0),
     .status = 1,
     .files = {{"packed.bmp", packedStart.substr(0, 53)}, {"plain.bmp", "à garder"}},
     .left = {{"packed.bmp", packedStart.substr(0, 53)}, {"plain.bmp", "à garder"}},
     .err = tropCourt},
    {.name = "unpack_palette_one_byte_short",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .out = etape("copie palette", 0),
     .status = 1,
     .files = {{"packed.bmp", packedStart.substr(0, 1077)}},
     .left = {{"packed.bmp", packedStart.substr(0, 1077)}},
     .err = tropCourt},
    {.name = "unpack_file_header_write_fails",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .out = etape("ecriture enTeteFichier", EFBIG),
     .status = 1,
     .files = {{"packed.bmp", packedStart + run(3, 7)}},
     .left = {{"packed.bmp", packedStart + run(3, 7)}},
     .err = tropGrand,
     .fileSizeLimit = 10},
    {.name = "unpack_image_header_write_fails",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .out = etape("ecriture enTeteImage", EFBIG),
     .status = 1,
     .files = {{"packed.bmp", packedStart + run(3, 7)}, {"plain.bmp", "à garder"}},
     .left = {{"packed.bmp", packedStart + run(3, 7)}, {"plain.bmp", "à garder"}},
     .err = tropGrand,
     .fileSizeLimit = 30},
    {.name = "unpack_palette_write_fails",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .out = etape("ecriture palette", EFBIG),
     .status = 1,
     .files = {{"packed.bmp", packedStart + run(3, 7)}},
     .left = {{"packed.bmp", packedStart + run(3, 7)}},
     .err = tropGrand,
     .fileSizeLimit = 1000},
    {.name = "unpack_pixel_write_fails_keeps_old_output",
     .args = {"d", "packed.bmp", "plain.bmp"},
     .out = etape("ecriture valCouleur", EFBIG),
     .status = 1,
     .files = {{"packed.bmp", packedStart + many.runs}, {"plain.bmp", "à garder"}},
     .left = {{"packed.bmp", packedStart + many.runs}, {"plain.bmp", "à garder"}},
     .err = tropGrand,
     .fileSizeLimit = 200000},
    {.name = "unpack_to_a_full_device",
     .args = {"d", "packed.bmp", "/dev/full"},
     .out = etape("ecriture enTeteFichier", ENOSPC),
     .status = 1,
     .files = {{"packed.bmp", packedStart}},
     .left = {{"packed.bmp", packedStart}},
     .err = "bitmapsqueeze : écriture de /dev/full impossible : " + raison(ENOSPC) + "\n"},
    // A device as the source used to be read for ever.
    {.name = "unpack_source_is_a_device",
     .args = {"d", "/dev/zero", "plain.bmp"},
     .out = premier,
     .status = 1,
     .files = {{"plain.bmp", "à garder"}},
     .left = {{"plain.bmp", "à garder"}},
     .err = "bitmapsqueeze : lecture de /dev/zero impossible : " + pasOrdinaire},
    {.name = "unpack_source_is_a_named_pipe",
     .script = "mkfifo tube && exec \"$0\" \"$@\"",
     .args = {"d", "tube", "plain.bmp"},
     .out = premier,
     .status = 1,
     .files = {{"plain.bmp", "à garder"}},
     .left = {{"plain.bmp", "à garder"}},
     .err = "bitmapsqueeze : lecture de tube impossible : " + pasOrdinaire},
    {.name = "unpack_source_piped_in",
     .script = "cat packed.bmp | \"$0\" \"$@\"",
     .args = {"d", "/dev/stdin", "plain.bmp"},
     .out = premier,
     .status = 1,
     .files = {{"packed.bmp", packedStart}, {"plain.bmp", "à garder"}},
     .left = {{"packed.bmp", packedStart}, {"plain.bmp", "à garder"}},
     .err = "bitmapsqueeze : lecture de /dev/stdin impossible : " + pasOrdinaire},
    {.name = "unpack_source_is_a_directory",
     .args = {"d", "sous", "plain.bmp"},
     .out = premier,
     .status = 1,
     .files = {{"sous/packed.bmp", packedStart}, {"plain.bmp", "à garder"}},
     .left = {{"sous/packed.bmp", packedStart}, {"plain.bmp", "à garder"}},
     .err = "bitmapsqueeze : lecture de sous impossible : " + raison(EISDIR) + "\n"},
    // The step's line must not land in the output, which would take the
    // lowest free descriptor.
    {.name = "unpack_stdout_closed_and_source_short",
     .script = scene::stdoutClosed,
     .args = {"d", "packed.bmp", "plain.bmp"},
     .status = 1,
     .files = {{"packed.bmp", packedStart.substr(0, 1077)}},
     .left = {{"packed.bmp", packedStart.substr(0, 1077)}},
     .err = tropCourt + "bitmapsqueeze : écriture sur la sortie standard impossible : " +
            raison(EBADF) + "\n"},
    {.name = "unpack_stdout_closed",
     .script = scene::stdoutClosed,
     .args = {"d", "packed.bmp", "plain.bmp"},
     .files = {{"packed.bmp", packedStart + run(3, 7) + run(2, 9)}},
     .left = {{"packed.bmp", packedStart + run(3, 7) + run(2, 9)},
              {"plain.bmp", plainStart + "\x07\x07\x07\x09\x09"s}},
     .err = ""},
    // Descriptor names are descriptors: a pipe gets the bytes, a file opened
    // for appending keeps what it held.
    {.name = "unpack_to_stdout_a_pipe",
     .args = {"d", "packed.bmp", "/dev/stdout"},
     .out = plainStart + "\x07\x07\x07\x09\x09"s,
     .files = {{"packed.bmp", packedStart + run(3, 7) + run(2, 9)}},
     .left = {{"packed.bmp", packedStart + run(3, 7) + run(2, 9)}},
     .err = ""},
    {.name = "unpack_to_stdout_appending",
     .script = "exec \"$0\" \"$@\" >> journal.txt",
     .args = {"d", "packed.bmp", "/dev/stdout"},
     .files = {{"packed.bmp", packedStart + run(3, 7)}, {"journal.txt", "avant\n"}},
     .left = {{"packed.bmp", packedStart + run(3, 7)},
              {"journal.txt", "avant\n" + plainStart + "\x07\x07\x07"s}},
     .err = ""},
    {.name = "copy_to_stdout_appending",
     .script = "exec \"$0\" \"$@\" >> journal.txt",
     .args = {"c", "img", "/dev/stdout"},
     .files = {{"imgRLE.bmp", bigFile}, {"journal.txt", "avant\n"}},
     .left = {{"imgRLE.bmp", bigFile}, {"journal.txt", "avant\n" + bigFile}},
     .err = ""},
    // Where the output goes where standard output goes, the line of a step
    // that failed goes to standard error: standard output holds nothing but
    // what was unpacked before it.
    {.name = "unpack_to_stdout_palette_one_byte_short",
     .args = {"d", "packed.bmp", "/dev/stdout"},
     .out = plainStart.substr(0, 54),
     .status = 1,
     .files = {{"packed.bmp", packedStart.substr(0, 1077)}},
     .left = {{"packed.bmp", packedStart.substr(0, 1077)}},
     .err = etape("copie palette", 0) + tropCourt},
    {.name = "copy_to_stdout_the_same_as_to_a_file",
     .script = "\"$0\" c img /dev/stdout > par-la-sortie && "
               "\"$0\" c img /dev/fd/1 | cat > par-un-tube && exec \"$0\" c img copie.bmp",
     .files = {{"imgRLE.bmp", bigFile}},
     .left = {{"imgRLE.bmp", bigFile},
              {"par-la-sortie", bigFile},
              {"par-un-tube", bigFile},
              {"copie.bmp", bigFile}},
     .err = ""},
    {.name = "copy_to_stdout_piped",
     .script = "\"$0\" \"$@\" | cat > recu",
     .args = {"c", "img", "/dev/stdout"},
     .files = {{"imgRLE.bmp", bigFile}},
     .left = {{"imgRLE.bmp", bigFile}, {"recu", bigFile}},
     .err = ""},
    {.name = "unpack_to_a_descriptor_on_the_source",
     .script = "exec \"$0\" \"$@\" 1<> packed.bmp",
     .args = {"d", "packed.bmp", "/dev/stdout"},
     .status = 1,
     .files = {{"packed.bmp", packedStart + std::string(100, 'p')}},
     // Only the line the tool prints lands there, as the command asked.
     .left = {{"packed.bmp", second + (packedStart + std::string(100, 'p')).substr(second.size())}},
     .err = "bitmapsqueeze : écriture de /dev/stdout impossible : c'est le fichier source "
            "lui-même\n"},
    // A named pipe as the output: refused at once when nobody reads it.
    {.name = "unpack_to_a_named_pipe_without_reader",
     .script = "mkfifo tube && exec \"$0\" \"$@\"",
     .args = {"d", "packed.bmp", "tube"},
     .out = second,
     .status = 1,
     .files = {{"packed.bmp", packedStart}},
     .left = {{"packed.bmp", packedStart}},
     .err = personneNeLit},
    {.name = "copy_to_a_named_pipe_with_reader",
     .script = "mkfifo tube && { cat tube > recu & } && exec 3> tube && \"$0\" \"$@\" 3>&-; "
               "statut=$?; exec 3>&-; wait; exit $statut",
     .args = {"c", "img", "tube"},
     .files = {{"imgRLE.bmp", bigFile}},
     .left = {{"imgRLE.bmp", bigFile}, {"recu", bigFile}},
     .err = ""},
    // Neither file can be used: the source is the one named.
    {.name = "unpack_source_a_directory_and_output_a_pipe_without_reader",
     .script = "mkfifo tube && exec \"$0\" \"$@\"",
     .args = {"d", "sous", "tube"},
     .out = premier,
     .status = 1,
     .files = {{"sous/packed.bmp", packedStart}},
     .left = {{"sous/packed.bmp", packedStart}},
     .err = "bitmapsqueeze : lecture de sous impossible : " + raison(EISDIR) + "\n"},
    {.name = "copy_source_missing_and_output_a_directory",
     .args = {"c", "img", "sous"},
     .out = "Impossible car le premier fichier est invalide. imgRLE.bmp\n",
     .status = 1,
     .files = {{"sous/autre", ""}},
     .left = {{"sous/autre", ""}},
     .err = "bitmapsqueeze : lecture de imgRLE.bmp impossible : " + raison(ENOENT) + "\n"},
    // A signal during the unpacking removes the new file and ends the
    // program as the signal does (the shell's status 128 + its number); the
    // previous output stays as it was.  (Standard error holds the shell's
    // own words for the signal.)
    {.name = "unpack_ended_by_SIGTERM_leaves_no_new_file",
     .script = signalDuringUnpack("TERM"),
     .args = {"d", "packed.bmp", "plain.bmp"},
     .status = 128 + SIGTERM,
     .files = {{"plain.bmp", "à garder"}},
     .left = {{"plain.bmp", "à garder"}}},
    {.name = "unpack_ended_by_SIGHUP_leaves_no_new_file",
     .script = signalDuringUnpack("HUP"),
     .args = {"d", "packed.bmp", "plain.bmp"},
     .status = 128 + SIGHUP,
     .left = {}},
    {.name = "copy_write_fails_keeps_old_copy",
     .args = {"c", "img", "copie.bmp"},
     .out = etape("ecriture compteur", EFBIG),
     .status = 1,
     .files = {{"imgRLE.bmp", bigFile}, {"copie.bmp", "à garder"}},
     .left = {{"imgRLE.bmp", bigFile}, {"copie.bmp", "à garder"}},
     .err = "bitmapsqueeze : copie de imgRLE.bmp vers copie.bmp impossible : " + raison(EFBIG) +
            "\n",
     .fileSizeLimit = 100000},
    {.name = "copy_write_fails_leaves_no_copy",
     .args = {"c", "img", "copie.bmp"},
     .out = etape("ecriture compteur", EFBIG),
     .status = 1,
     .files = {{"imgRLE.bmp", picture}},
     .left = {{"imgRLE.bmp", picture}},
     .err = "bitmapsqueeze : copie de imgRLE.bmp vers copie.bmp impossible : " + raison(EFBIG) +
            "\n",
     .fileSizeLimit = 500},
    {.name = "copy_to_a_full_device",
     .args = {"c", "img", "/dev/full"},
     .out = etape("ecriture compteur", ENOSPC),
     .status = 1,
     .files = {{"imgRLE.bmp", picture}},
     .left = {{"imgRLE.bmp", picture}},
     .err = "bitmapsqueeze : copie de imgRLE.bmp vers /dev/full impossible : " + raison(ENOSPC) +
            "\n"},
    {.name = "copy_source_is_a_device",
     .script = "ln -s /dev/zero imgRLE.bmp && exec \"$0\" \"$@\"",
     .args = {"c", "img", "copie.bmp"},
     .out = "Impossible car le premier fichier est invalide. imgRLE.bmp\n",
     .status = 1,
     .files = {{"copie.bmp", "à garder"}},
     .left = {{"copie.bmp", "à garder"}},
     .err = "bitmapsqueeze : lecture de imgRLE.bmp impossible : " + pasOrdinaire},
    {.name = "copy_source_is_a_named_pipe",
     .script = "mkfifo imgRLE.bmp && exec \"$0\" \"$@\"",
     .args = {"c", "img", "copie.bmp"},
     .out = "Impossible car le premier fichier est invalide. imgRLE.bmp\n",
     .status = 1,
     .files = {{"copie.bmp", "à garder"}},
     .left = {{"copie.bmp", "à garder"}},
     .err = "bitmapsqueeze : lecture de imgRLE.bmp impossible : " + pasOrdinaire},
    {.name = "copy_source_is_a_directory",
     .args = {"c", "img", "copie.bmp"},
     .out = "Impossible car le premier fichier est invalide. imgRLE.bmp\n",
     .status = 1,
     .files = {{"imgRLE.bmp/dedans", picture}, {"copie.bmp", "à garder"}},
     .left = {{"imgRLE.bmp/dedans", picture}, {"copie.bmp", "à garder"}},
     .err = "bitmapsqueeze : lecture de imgRLE.bmp impossible : " + raison(EISDIR) + "\n"},
    {.name = "copy_stdout_closed",
     .script = scene::stdoutClosed,
     .args = {"c", "img", "copie.bmp"},
     .files = {{"imgRLE.bmp", picture}},
     .left = {{"imgRLE.bmp", picture}, {"copie.bmp", picture}},
     .err = ""},
});

// What mode d writes is a plain bitmap: a fresh run of mode c copies it as
// it is, and bitmaptint reads its headers back with the compression at 0.
TEST(UnpackedBitmap, ReadBackByFreshRuns) {
  const std::string packed = packedStart + run(3, 7) + run(2, 9);
  const std::string plain = plainStart + "\x07\x07\x07\x09\x09"s;
  const transcript::Result unpacked = transcript::run(
      {.program = "bitmapsqueeze", .args = {"d", "packed.bmp", "plain.bmp"},
       .files = {{"packed.bmp", packed}}});
  ASSERT_EQ(unpacked.status, 0) << transcript::describe(unpacked);
  ASSERT_EQ(unpacked.files.count("plain.bmp"), 1u);
  EXPECT_EQ(unpacked.files.at("plain.bmp"), plain);

  const transcript::Result copied = transcript::run(
      {.program = "bitmapsqueeze", .args = {"c", "plain", "copie.bmp"},
       .files = {{"plainRLE.bmp", unpacked.files.at("plain.bmp")}}});
  EXPECT_EQ(copied.status, 0) << transcript::describe(copied);
  ASSERT_EQ(copied.files.count("copie.bmp"), 1u);
  EXPECT_EQ(copied.files.at("copie.bmp"), plain);

  const transcript::Result shown = transcript::run(
      {.program = "bitmaptint", .args = {"plain.bmp", "rouge.bmp"},
       .files = {{"plain.bmp", unpacked.files.at("plain.bmp")}}});
  EXPECT_EQ(shown.status, 0) << transcript::describe(shown);
  // The packed file's header values (packedHeaders), the compression at 0.
  EXPECT_EQ(shown.out,
            "Signature : BM\nTaille : 4321\nRéserve : 327686\nAdresse relative : 1078\n\n\n"
            "Taille en tête : 40\nLargeur : 7\nHauteur : 2\n"
            "Nombre de plans : 1\nBits utilisés pp : 8\nCompression : 0\nTaille image : 1234\n"
            "Resolution h : 2835\nResolution v : 2835\nNombre couleurs : 200\n"
            "Nombre couleurs importantes : 0\n");
}

// Memory that runs out while the output is written: a French message, status
// 1, no new file left and a previous output as it was.  The limit is found by
// the scene itself: the smallest address space (in steps of 256 KiB) in which
// the program starts and prints its usage, plus 512 KiB, less than the blocks
// that the unpacking takes (a megabyte each).
#if defined(__SANITIZE_ADDRESS__)
#define WORKSPACE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define WORKSPACE_ASAN 1
#endif
#endif

TEST(ScarceMemory, UnpackEndsWithAMessageAndNoNewFile) {
#ifdef WORKSPACE_ASAN
  GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
#endif
  const std::string packed = packedStart + run(3, 7);
  scene::expectCase(
      {"bitmapsqueeze",
       {.name = "unpack_under_a_memory_limit",
        .script = "k=2048; until (ulimit -v $k && exec \"$0\" 2>/dev/null); [ $? -eq 2 ]; do "
                  "k=$((k + 256)); [ $k -lt 262144 ] || exit 99; done; "
                  "ulimit -v $((k + 512)) && exec \"$0\" \"$@\"",
        .args = {"d", "packed.bmp", "plain.bmp"},
        .status = 1,
        .files = {{"packed.bmp", packed}, {"plain.bmp", "à garder"}},
        .left = {{"packed.bmp", packed}, {"plain.bmp", "à garder"}},
        .err = "bitmapsqueeze : mémoire insuffisante, le programme s'arrête\n"}});
}

INSTANTIATE_TEST_SUITE_P(UnpackEndedBySignal, SceneTest,
                         testing::ValuesIn(unpackEndedBySignalRows()),
                         ::transcript::rowName<::scene::Case>);
