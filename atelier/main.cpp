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
#include "text.h"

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

// The directory holding this executable, as the kernel knows it (links
// resolved): 0, or the error number of the look that failed.
int dossierDeCetExecutable(std::string& dossier) {
  std::string chemin(256, '\0');
  for (;;) {
    const ssize_t lus = readlink("/proc/self/exe", chemin.data(), chemin.size());
    if (lus < 0) return errno;
    if (static_cast<std::size_t>(lus) < chemin.size()) {
      chemin.resize(static_cast<std::size_t>(lus));
      break;
    }
    chemin.resize(chemin.size() * 2);  // possibly cut: try again with more room
  }
  // The kernel names an executable by its whole path; a name without a
  // directory would say nothing of where the programs are.
  const std::size_t barre = chemin.rfind('/');
  if (barre == std::string::npos) return ENOENT;
  dossier = chemin.substr(0, barre);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 2) {
    afficherProgrammes(stdout);
    // The end of the run checks that the list was written (report.h).
    report::end(report::success);
  }
  const std::string_view nom = argv[1];
  // No program's name starts with a dash: these never hide one.  They take
  // nothing after them.
  const bool aide = nom == "--help" || nom == "-h";
  if (aide || nom == "--version") {
    if (argc > 2)
      refuser({.step = argumentDeTrop, .option = argv[1], .argument = text::shownSafely(argv[2])});
    if (aide) {
      afficherProgrammes(stdout);
    } else {
      std::printf("atelier %s\n", ATELIER_VERSION);
    }
    report::end(report::success);
  }
  // The caller's words, shown back: a control character in them is made
  // visible, never sent to the terminal as it is.
  if (nom.starts_with('-'))
    refuser({.step = optionInconnue, .option = text::shownSafely(argv[1])});
  if (nom.empty()) refuser({.step = nomVide});
  if (!estUnProgramme(nom))
    refuser({.step = programmeInconnu, .argument = text::shownSafely(argv[1])});

  std::string dossier;
  if (const int erreur = dossierDeCetExecutable(dossier))
    report::fail(motsDAtelier, {.error = erreur, .step = recherche}, statutIntrouvable);
  const std::string chemin = dossier + "/" ATELIER_PROGRAMS "/" + std::string(nom);
  // argv[1] is the program's name: from there on, argv is its own.
  execv(chemin.c_str(), argv + 1);
  const int erreur = errno;
  report::fail(motsDAtelier, {.error = erreur, .step = lancement, .file = chemin},
               erreur == ENOENT ? statutIntrouvable : statutNonLancable);
}
