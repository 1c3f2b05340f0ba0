#include "biblio.h"

#include <sys/types.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdio>

#include "console.h"
#include "fileio.h"

// The class directory and the neighbour's home are fixed by the build.
#ifndef CLASS_DIR
#error "CLASS_DIR must name the shared class directory"
#endif
#ifndef NEIGHBOUR_DIR
#error "NEIGHBOUR_DIR must name the neighbour's home directory"
#endif

namespace {

// "personnes.b" holds each field's bytes as they are in memory, little-endian,
// each followed by a newline and a zero byte: 50 + 50 + 4 + 4 + 4 bytes of
// fields and five separators, 122 bytes in all.
constexpr char separateur[2] = {'\n', '\0'};
constexpr std::size_t tailleCaseSexe = 4;
static_assert(sizeof(personne::nom) == 50 && sizeof(personne::prenom) == 50);
static_assert(sizeof(personne::age) == 4 && sizeof(personne::poids) == 4);
static_assert(offsetof(personne, prenom) == 50 && offsetof(personne, age) == 100 &&
              offsetof(personne, poids) == 104 && offsetof(personne, sexe) == 108);
static_assert(std::endian::native == std::endian::little,
              "the binary person file is written from little-endian memory");

bool signalerErreurFichier(int erreur) {
  std::printf("Erreur fichier : erreur n'%d\n", erreur);
  return false;
}

// The error number of a stream that failed; a few failures leave errno unset.
int erreurDe(std::FILE* fichier) { return std::ferror(fichier) ? (errno != 0 ? errno : EIO) : 0; }

// The dialogue of one person; false at the end of input.
bool saisirPersonne(typePersonne& personne) {
  std::printf("Nouvelle personne :\n");
  std::printf("\tNom :");
  if (console::readWord(personne.nom) == console::Read::end) return false;
  std::printf("\tPrenom :");
  if (console::readWord(personne.prenom) == console::Read::end) return false;
  if (!console::askIntOrEnd("\tAge :", personne.age)) return false;
  if (!console::askFloatOrEnd("\tPoids :", personne.poids)) return false;
  std::printf("\tSexe (m ou f) :");
  return console::readCharSkippingBlanks(personne.sexe) != console::Read::end;
}

int ecrireChamp(std::FILE* fichier, const void* octets, std::size_t taille) {
  if (const int erreur = fileio::write(fichier, octets, taille)) return erreur;
  return fileio::write(fichier, separateur, sizeof separateur);
}

int ecrireEnBinaire(std::FILE* binaire, const typePersonne& personne) {
  const char caseSexe[tailleCaseSexe] = {personne.sexe, 0, 0, 0};
  int erreur = ecrireChamp(binaire, personne.nom, sizeof personne.nom);
  if (erreur == 0) erreur = ecrireChamp(binaire, personne.prenom, sizeof personne.prenom);
  if (erreur == 0) erreur = ecrireChamp(binaire, &personne.age, sizeof personne.age);
  if (erreur == 0) erreur = ecrireChamp(binaire, &personne.poids, sizeof personne.poids);
  if (erreur == 0) erreur = ecrireChamp(binaire, caseSexe, sizeof caseSexe);
  return erreur;
}

// The size in bytes, found by seeking to the end; the stream is left at the start.
int tailleDe(std::FILE* fichier, off_t& size) {
  errno = 0;
  if (fseeko(fichier, 0, SEEK_END) != 0 || (size = ftello(fichier)) < 0 ||
      fseeko(fichier, 0, SEEK_SET) != 0)
    return errno != 0 ? errno : EIO;
  return 0;
}

}  // namespace

bool exercice1Et2() {
  fileio::File fichier;
  if (const int erreur = fileio::openForReading(CLASS_DIR "/fichierTexte1.txt", fichier))
    return signalerErreurFichier(erreur);
  std::FILE* texte = fichier.get();
  off_t size = 0;
  if (const int erreur = tailleDe(texte, size)) return signalerErreurFichier(erreur);
  // Only the plain letters a to z count; each byte of an accented letter is
  // echoed but not counted.
  long lettre = 0;
  unsigned char bloc[4096];
  for (off_t reste = size; reste > 0;) {
    std::size_t lus = 0;
    const auto voulus = static_cast<std::size_t>(std::min<off_t>(reste, sizeof bloc));
    if (const int erreur = fileio::read(texte, bloc, voulus, lus))
      return signalerErreurFichier(erreur);
    if (lus == 0) break;  // the file was shortened while being read
    for (std::size_t i = 0; i < lus; ++i) {
      const unsigned char car = bloc[i];
      if (car >= 'a' && car <= 'z') ++lettre;
    }
    std::fwrite(bloc, 1, lus, stdout);
    reste -= static_cast<off_t>(lus);
  }
  std::printf("\n%ld caracteres minuscules non accentués dans ce fichier.\n", lettre);
  return true;
}

// The whole person is asked first, and only then is the new file made: it
// lives only while it is written, so that an end of input or a Ctrl-C during
// the dialogue leaves nothing behind.  It is written beside the old file and
// put in its place once complete: a failed write leaves the old file.
bool exercice3() {
  typePersonne personne{};
  if (!saisirPersonne(personne)) return true;
  fileio::Replacement fichier;
  if (const int erreur = fichier.begin("personnes.txt")) return signalerErreurFichier(erreur);
  std::FILE* texte = fichier.stream();
  errno = 0;
  std::fprintf(texte, "%s\n", personne.nom);
  std::fprintf(texte, "%s\n", personne.prenom);
  std::fprintf(texte, "%d\n", personne.age);
  std::fprintf(texte, "%f\n", static_cast<double>(personne.poids));
  std::fprintf(texte, "%c\n", personne.sexe);
  int erreur = erreurDe(texte);
  if (erreur == 0) erreur = fichier.commit();
  return erreur == 0 || signalerErreurFichier(erreur);
}

bool exercice3HautNiveau() {
  // Zeroed first: the bytes after each name's terminating zero and the three
  // after the sex letter are written as zeros.
  typePersonne personne{};
  if (!saisirPersonne(personne)) return true;
  fileio::Replacement fichier;
  if (const int erreur = fichier.begin("personnes.b")) return signalerErreurFichier(erreur);
  int erreur = ecrireEnBinaire(fichier.stream(), personne);
  if (erreur == 0) erreur = fichier.commit();
  return erreur == 0 || signalerErreurFichier(erreur);
}

bool exercice9() {
  fileio::File fichier;
  if (const int erreur = fileio::openForReading(NEIGHBOUR_DIR "/personne.txt", fichier))
    return signalerErreurFichier(erreur);
  std::FILE* texte = fichier.get();
  typePersonne personne{};
  errno = 0;
  const bool lu = console::readWord(personne.nom, texte) == console::Read::value &&
                  console::readWord(personne.prenom, texte) == console::Read::value &&
                  console::readInt(personne.age, texte) == console::Read::value;
  if (const int erreur = erreurDe(texte)) return signalerErreurFichier(erreur);
  if (!lu) {
    std::printf("Le fichier personne.txt ne contient pas un nom, un prénom et un âge.\n");
    return false;
  }
  std::printf("%s\n", personne.nom);
  std::printf("%s\n", personne.prenom);
  std::printf("%d", personne.age);
  return true;
}
