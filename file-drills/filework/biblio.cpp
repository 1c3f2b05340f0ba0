#include "biblio.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <string>

#include "console.h"
#include "file_failures.h"
#include "fileio.h"
#include "report.h"
#include "text.h"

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

// The program's failures: the one line that the class knows for a file
// operation that failed, and a neighbour's file that holds no person.
enum EchecDeFilework : int { operationSurFichier, personneIncomplete };
constexpr report::Line lignesDeFilework[] = {
    {"Erreur fichier : erreur n'{error}", operationSurFichier},
    {"Le fichier personne.txt ne contient pas un nom, un prénom et un âge.", personneIncomplete},
};
constexpr report::Words motsDeFilework{.lines = lignesDeFilework};

// The error test after each file operation: a failure (a non-zero error
// number) ends the exercise and the program, told by the class's line.
void testErreur(int erreur) {
  if (erreur != 0) report::fail(motsDeFilework, {.error = erreur, .step = operationSurFichier});
}

// The same test after a file's open to be read: another user's link or
// special file on the way is no error number the class knows either, so its
// reason, naming the file, follows on standard error.
void testErreurLecture(int erreur, const char* nom) {
  if (erreur == fileio::othersEntry)
    report::fail(motsDeFilework, {.error = erreur,
                                  .reason = fileio::reasonOfOpeningToRead(erreur),
                                  .what = std::string("lecture de ") + nom,
                                  .step = operationSurFichier});
  testErreur(erreur);
}

// The same test after each step of a person file's save: the class's line,
// then what could not be done and why, naming the file, on standard error
// (another user's entry at the name is no error number the class knows).
void testErreurEnregistrement(int erreur, const char* nom) {
  if (erreur != 0)
    report::fail(motsDeFilework,
                 {.error = erreur,
                  .reason = fileio::reasonOfSaving(erreur),
                  .what = std::string("enregistrement de ") + nom,
                  .step = operationSurFichier});
}

// The dialogue of one person.  The names are words of a record, shown later
// to whoever reads the file: a word that is no UTF-8 text or holds a control
// character is refused and asked again.  The end of input at any of its
// prompts ends the program through the report, which removes the new file
// under way.
void saisirPersonne(typePersonne& personne) {
  std::printf("Nouvelle personne :\n");
  console::askRecordWord("\tNom :", personne.nom);
  console::askRecordWord("\tPrenom :", personne.prenom);
  personne.age = console::askInt("\tAge :");
  personne.poids = console::askFloat("\tPoids :");
  std::printf("\tSexe (m ou f) :");
  console::quitAtEnd(console::readCharSkippingBlanks(personne.sexe));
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

}  // namespace

void exercice1Et2() {
  fileio::File fichier;
  testErreurLecture(fileio::openForReading(CLASS_DIR "/fichierTexte1.txt", fichier),
                    CLASS_DIR "/fichierTexte1.txt");
  std::FILE* texte = fichier.get();
  long long size = 0;
  testErreur(fileio::sizeOf(texte, size));
  // Only the plain letters a to z count; each byte of an accented letter is
  // echoed but not counted.
  long lettre = 0;
  unsigned char bloc[4096];
  for (long long reste = size; reste > 0;) {
    const auto voulus = static_cast<std::size_t>(std::min<long long>(reste, sizeof bloc));
    std::size_t lus = 0;
    testErreur(fileio::read(texte, bloc, voulus, lus));
    if (lus == 0) break;  // the file was shortened while being read
    for (std::size_t i = 0; i < lus; ++i) {
      const unsigned char car = bloc[i];
      if (car >= 'a' && car <= 'z') ++lettre;
    }
    std::fwrite(bloc, 1, lus, stdout);
    reste -= static_cast<long long>(lus);
  }
  std::printf("\n%ld caracteres minuscules non accentués dans ce fichier.\n", lettre);
}

// The new file is made first, beside the old one, so that a file that
// cannot be made is told before the dialogue; it is written only once the
// person is whole, and put in the old one's place once complete.  Until
// then the old file stays as it was: an end of input during the dialogue
// (the report's end) or a Ctrl-C (the file layer's signal handling) removes
// the new file, and a failed write leaves the old file.
void exercice3() {
  fileio::Replacement fichier;
  testErreurEnregistrement(fichier.begin("personnes.txt"), "personnes.txt");
  typePersonne personne{};
  saisirPersonne(personne);
  std::FILE* texte = fichier.stream();
  errno = 0;
  std::fprintf(texte, "%s\n", personne.nom);
  std::fprintf(texte, "%s\n", personne.prenom);
  std::fprintf(texte, "%d\n", personne.age);
  std::fprintf(texte, "%f\n", static_cast<double>(personne.poids));
  std::fprintf(texte, "%c\n", personne.sexe);
  testErreur(fileio::errorOf(texte));
  testErreurEnregistrement(fichier.commit(), "personnes.txt");
}

void exercice3HautNiveau() {
  // Zeroed first: the bytes after each name's terminating zero and the three
  // after the sex letter are written as zeros.
  fileio::Replacement fichier;
  testErreurEnregistrement(fichier.begin("personnes.b"), "personnes.b");
  typePersonne personne{};
  saisirPersonne(personne);
  testErreur(ecrireEnBinaire(fichier.stream(), personne));
  testErreurEnregistrement(fichier.commit(), "personnes.b");
}

void exercice9() {
  fileio::File fichier;
  testErreurLecture(fileio::openForReading(NEIGHBOUR_DIR "/personne.txt", fichier),
                    NEIGHBOUR_DIR "/personne.txt");
  std::FILE* texte = fichier.get();
  typePersonne personne{};
  errno = 0;
  const bool lu = console::readWord(personne.nom, texte) == console::Read::value &&
                  console::readWord(personne.prenom, texte) == console::Read::value &&
                  console::readInt(personne.age, texte) == console::Read::value;
  testErreur(fileio::errorOf(texte));
  if (!lu) report::fail(motsDeFilework, {.step = personneIncomplete});
  // Another user's words: any control character in them, and any byte that
  // is no UTF-8 text, is made visible, never sent to the terminal as it is.
  std::printf("%s\n", text::shownSafely(personne.nom).c_str());
  std::printf("%s\n", text::shownSafely(personne.prenom).c_str());
  std::printf("%d", personne.age);
}
