// atelier: the front command of the installed workspace.
//
//   atelier                          lists the programs, one line each
//   atelier --help, -h               the same, as asked
//   atelier --version                its name and version
//   atelier <programme> [args...]    becomes that program, with these arguments
//
// The program replaces this process (exec): it gets the same standard input,
// output and error, its own name as argv[0], and its exit status is the one
// the caller sees.  The programs live in a directory found from this
// executable's own place, so that a prefix moved as a whole keeps working.
// Every message of atelier's own is a line of its table (lignesDAtelier),
// told through the report, and every run of its own ends through the report.
#include "programmes.h"
#include "report.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <string>
#include <string_view>

#ifndef ATELIER_PROGRAMS
#error "ATELIER_PROGRAMS must name the programs' directory, relative to this executable's"
#endif
#ifndef ATELIER_VERSION
#error "ATELIER_VERSION must give the workspace's version"
#endif

namespace {

// As the shells: 127 when the program is not there, 126 when it cannot start.
constexpr int statutIntrouvable = 127;
constexpr int statutNonLancable = 126;

// atelier's lines, all on standard error: its standard output is the list.
// A refused command line names the word refused, the option it follows
// where it follows one; the usage and the list follow it, after a blank line.
enum EtapeDAtelier : int {
  optionInconnue,
  nomVide,
  programmeInconnu,
  argumentDeTrop,
  recherche,
  lancement
};
constexpr report::Line lignesDAtelier[] = {
    {"{program} : option inconnue : {option}\n", optionInconnue, report::anyError,
     report::Stream::error},
    {"{program} : le nom du programme est vide\n", nomVide, report::anyError,
     report::Stream::error},
    {"{program} : aucun programme ne s'appelle « {argument} »\n", programmeInconnu,
     report::anyError, report::Stream::error},
    {"{program} : {option} ne prend pas d'argument : « {argument} » est de trop\n",
     argumentDeTrop, report::anyError, report::Stream::error},
    {"{program} : impossible de savoir où {program} est installé : {system}", recherche,
     report::anyError, report::Stream::error},
    {"{program} : impossible de lancer {file} : {system}", lancement, report::anyError,
     report::Stream::error},
};
constexpr report::Words motsDAtelier{.lines = lignesDAtelier};

constexpr int largeurNom() {
  std::size_t largeur = 0;
  for (const Programme& programme : programmes) {
    largeur = std::max(largeur, std::string_view(programme.nom).size());
  }
  return static_cast<int>(largeur);
}

void afficherProgrammes(std::FILE* sortie) {
  std::fprintf(sortie,
               "Usage : atelier <programme> [arguments...]\n"
               "        atelier --help | --version\n\nProgrammes :\n");
  for (const Programme& programme : programmes) {
    std::fprintf(sortie, "  %-*s  %s\n", largeurNom(), programme.nom, programme.description);
  }
}

// The list or the version is the whole of atelier's own work: written out
// here, so that a failure to write it is told with atelier's prefix.  Told,
// the stream's error is cleared: the start-up's check at the end of the run
// then finds nothing more to say (a failed write leaves nothing buffered).
[[noreturn]] void terminerLaSortie() {
  errno = 0;
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) report::end(0);
  const int erreur = errno;
  // A reader that went away (SIGPIPE ignored) chose to stop: nothing to say.
  if (erreur != EPIPE) {
    report::tell(motsDAtelier, {.error = erreur,
                                .reason = erreur != 0 ? nullptr : "une écriture a échoué",
                                .what = "écriture sur la sortie standard"});
  }
  std::clearerr(stdout);
  report::end(report::fileFailure);
}

// A command line atelier cannot take: what is wrong, the usage and the list
// on standard error.
[[noreturn]] void refuser(const report::Failure& refus) {
  report::tell(motsDAtelier, refus);
  afficherProgrammes(stderr);
  report::end(report::badCommandLine);
}

// A name of the table only: a path (with '/') never names a program, so that
// nothing outside the programs' directory can be started this way.
bool estUnProgramme(std::string_view nom) {
  if (nom.find('/') != std::string_view::npos) return false;
  for (const Programme& programme : programmes) {
    if (nom == programme.nom) return true;
  }
  return false;
}

// The directory holding this executable, as the kernel knows it (links resolved).
bool dossierDeCetExecutable(std::string& dossier) {
  std::string chemin(256, '\0');
  for (;;) {
    const ssize_t lus = readlink("/proc/self/exe", chemin.data(), chemin.size());
    if (lus < 0) return false;
    if (static_cast<std::size_t>(lus) < chemin.size()) {
      chemin.resize(static_cast<std::size_t>(lus));
      break;
    }
    chemin.resize(chemin.size() * 2);  // possibly cut: try again with more room
  }
  const std::size_t barre = chemin.rfind('/');
  if (barre == std::string::npos) return false;
  dossier = chemin.substr(0, barre);
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    afficherProgrammes(stdout);
    terminerLaSortie();
  }
  const std::string_view nom = argv[1];
  // No program's name starts with a dash: these never hide one.  They take
  // nothing after them.
  const bool aide = nom == "--help" || nom == "-h";
  if (aide || nom == "--version") {
    if (argc > 2) refuser({.step = argumentDeTrop, .option = argv[1], .argument = argv[2]});
    if (aide) {
      afficherProgrammes(stdout);
    } else {
      std::printf("atelier %s\n", ATELIER_VERSION);
    }
    terminerLaSortie();
  }
  if (nom.starts_with('-')) refuser({.step = optionInconnue, .option = argv[1]});
  if (nom.empty()) refuser({.step = nomVide});
  if (!estUnProgramme(nom)) refuser({.step = programmeInconnu, .argument = argv[1]});

  std::string dossier;
  if (!dossierDeCetExecutable(dossier))
    report::fail(motsDAtelier, {.error = errno, .step = recherche}, statutIntrouvable);
  const std::string chemin = dossier + "/" ATELIER_PROGRAMS "/" + std::string(nom);
  // argv[1] is the program's name: from there on, argv is its own.
  execv(chemin.c_str(), argv + 1);
  const int erreur = errno;
  report::fail(motsDAtelier, {.error = erreur, .step = lancement, .file = chemin},
               erreur == ENOENT ? statutIntrouvable : statutNonLancable);
}
