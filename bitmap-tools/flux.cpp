#include "flux.h"

#include <sys/stat.h>

#include <vector>

namespace {

bool memeFichier(std::FILE* source, const char* nomCopie) {
  struct stat deLaSource {};
  struct stat deLaCopie {};
  return fstat(fileno(source), &deLaSource) == 0 && stat(nomCopie, &deLaCopie) == 0 &&
         deLaSource.st_dev == deLaCopie.st_dev && deLaSource.st_ino == deLaCopie.st_ino;
}

}  // namespace

SourceEtCopie ouvrirSourceEtCopie(const char* nomSource, const char* nomCopie) {
  SourceEtCopie fichiers;
  if (nomSource != nullptr) fichiers.source.reset(std::fopen(nomSource, "r"));
  if (!fichiers.source) {
    fichiers.etat = Ouverture::premierInvalide;
    return fichiers;
  }
  if (nomCopie != nullptr && !memeFichier(fichiers.source.get(), nomCopie))
    fichiers.copie.reset(std::fopen(nomCopie, "w+"));
  if (!fichiers.copie) {
    fichiers.etat = Ouverture::secondInvalide;
    return fichiers;
  }
  std::setvbuf(fichiers.copie.get(), nullptr, _IONBF, 0);
  fichiers.etat = Ouverture::reussie;
  return fichiers;
}

bool signalerOuverture(Ouverture etat) {
  switch (etat) {
    case Ouverture::premierInvalide:
      std::printf("%s\n", messagePremierInvalide);
      return false;
    case Ouverture::secondInvalide:
      std::printf("%s\n", messageSecondInvalide);
      return false;
    case Ouverture::reussie:
      break;
  }
  return true;
}

Ecriture copierLaSuite(std::FILE* source, std::FILE* copie) {
  std::vector<unsigned char> bloc(tailleBloc);
  Ecriture derniere;
  std::size_t lus = 0;
  while ((lus = std::fread(bloc.data(), 1, bloc.size(), source)) > 0) {
    derniere = {std::fwrite(bloc.data(), 1, lus, copie), lus};
    if (derniere.faits != derniere.demandes) break;
  }
  return derniere;
}
