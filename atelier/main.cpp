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
#include "programmes.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#ifndef ATELIER_PROGRAMS
#error "ATELIER_PROGRAMS must name the programs' directory, relative to this executable's"
#endif
#ifndef ATELIER_VERSION
#error "ATELIER_VERSION must give the workspace's version"
#endif

namespace {

constexpr int statutNomInconnu = 2;
// As the shells: 127 when the program is not there, 126 when it cannot start.
constexpr int statutIntrouvable = 127;
constexpr int statutNonLancable = 126;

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
    return 0;
  }
  const char* const nom = argv[1];
  // No program's name starts with a dash: these never hide one.
  if (std::strcmp(nom, "--help") == 0 || std::strcmp(nom, "-h") == 0) {
    afficherProgrammes(stdout);
    return 0;
  }
  if (std::strcmp(nom, "--version") == 0) {
    std::printf("atelier %s\n", ATELIER_VERSION);
    return 0;
  }
  if (!estUnProgramme(nom)) {
    std::fprintf(stderr, "atelier : aucun programme ne s'appelle « %s ».\n\n", nom);
    afficherProgrammes(stderr);
    return statutNomInconnu;
  }

  std::string dossier;
  if (!dossierDeCetExecutable(dossier)) {
    std::fprintf(stderr, "atelier : impossible de savoir où atelier est installé : %s\n",
                 std::strerror(errno));
    return statutIntrouvable;
  }
  const std::string chemin = dossier + "/" ATELIER_PROGRAMS "/" + nom;
  // argv[1] is the program's name: from there on, argv is its own.
  execv(chemin.c_str(), argv + 1);
  const int erreur = errno;
  std::fprintf(stderr, "atelier : impossible de lancer %s : %s\n", chemin.c_str(),
               std::strerror(erreur));
  return erreur == ENOENT ? statutIntrouvable : statutNonLancable;
}
