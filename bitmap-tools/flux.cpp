#include "flux.h"

#include <stdio.h>
#include <sys/stat.h>

#include <cstring>

namespace {

long tailleDe(std::FILE* fichier) {
  struct stat etat {};
  return fstat(fileno(fichier), &etat) == 0 ? static_cast<long>(etat.st_size) : 0;
}

// Why the copy cannot be opened, in a few words.
const char* raisonDeLaCopie(int erreur) {
  return erreur == fileio::noReader ? "aucun programme ne lit ce tube" : raisonDe(erreur);
}

bool memeFichier(std::FILE* source, const char* nomCopie) {
  struct stat deLaSource {};
  struct stat deLaCopie {};
  return fstat(fileno(source), &deLaSource) == 0 && stat(nomCopie, &deLaCopie) == 0 &&
         deLaSource.st_dev == deLaCopie.st_dev && deLaSource.st_ino == deLaCopie.st_ino;
}

}  // namespace

int ouvrirBitmap(const char* nom, fileio::File& bitmap) {
  return fileio::openForReading(nom, bitmap);
}

Ouverture ouvrirSourceEtCopie(const char* programme, const char* nomSource, const char* nomCopie,
                              SourceEtCopie& fichiers, long tailleMinimale) {
  if (nomSource == nullptr) return Ouverture::premierInvalide;
  if (const int erreur = ouvrirBitmap(nomSource, fichiers.source)) {
    signalerErreur(programme, std::string("lecture de ") + nomSource, raisonDeLOuverture(erreur));
    return Ouverture::premierInvalide;
  }
  if (tailleDe(fichiers.source.get()) < tailleMinimale) {
    signalerErreur(programme, std::string("lecture de ") + nomSource, raisonDe(0));
    return Ouverture::premierInvalide;
  }
  if (nomCopie == nullptr) return Ouverture::secondInvalide;
  if (memeFichier(fichiers.source.get(), nomCopie)) {
    std::fprintf(stderr, "%s : écriture de %s impossible : c'est le fichier source lui-même\n",
                 programme, nomCopie);
    return Ouverture::secondInvalide;
  }
  if (const int erreur = fichiers.copie.begin(nomCopie)) {
    signalerErreur(programme, std::string("écriture de ") + nomCopie, raisonDeLaCopie(erreur));
    return Ouverture::secondInvalide;
  }
  std::setvbuf(fichiers.copie.stream(), nullptr, _IONBF, 0);
  return Ouverture::reussie;
}

bool ouvertureReussie(Ouverture resultat, const char* sourceNommee) {
  switch (resultat) {
    case Ouverture::premierInvalide:
      if (sourceNommee != nullptr) {
        std::printf("Impossible car le premier fichier est invalide. %s\n", sourceNommee);
      } else {
        std::printf("Impossible car le premier fichier est invalide.\n");
      }
      return false;
    case Ouverture::secondInvalide:
      std::printf("Impossible car le second fichier est invalide.\n");
      return false;
    case Ouverture::reussie:
      break;
  }
  return true;
}

const char* raisonDe(int erreur) {
  return erreur == 0 ? "le fichier est trop court" : std::strerror(erreur);
}

const char* raisonDeLOuverture(int erreur) {
  return erreur == fileio::notRegularFile ? "ce n'est pas un fichier ordinaire" : raisonDe(erreur);
}

void signalerErreur(const char* programme, const std::string& quoi, const char* raison) {
  std::fprintf(stderr, "%s : %s impossible : %s\n", programme, quoi.c_str(), raison);
}
