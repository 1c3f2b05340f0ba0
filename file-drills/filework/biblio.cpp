#include "biblio.h"

#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "console.h"

// The class directory and the neighbour's home are fixed by the build.
#ifndef CLASS_DIR
#error "CLASS_DIR must name the shared class directory"
#endif
#ifndef NEIGHBOUR_DIR
#error "NEIGHBOUR_DIR must name the neighbour's home directory"
#endif

namespace {

struct FermerFichier {
  void operator()(std::FILE* fichier) const { std::fclose(fichier); }
};
using Fichier = std::unique_ptr<std::FILE, FermerFichier>;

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

enum class Champ { nom, prenom, age, poids, sexe };

void lireMot(const char* invite, char (&champ)[50]) {
  std::printf("%s", invite);
  console::quitAtEnd(console::readWord(champ));
}

char lireSexe() {
  std::printf("\tSexe (m ou f) :");
  char sexe = '\0';
  console::quitAtEnd(console::readCharSkippingBlanks(sexe));
  return sexe;
}

// The dialogue of one person; `enregistrer` stores each field as soon as it
// has been read, so that what was typed before an end of input is kept.
template <typename Enregistrer>
void saisirPersonne(typePersonne& personne, Enregistrer enregistrer) {
  std::printf("Nouvelle personne :\n");
  lireMot("\tNom :", personne.nom);
  enregistrer(Champ::nom);
  lireMot("\tPrenom :", personne.prenom);
  enregistrer(Champ::prenom);
  personne.age = console::askInt("\tAge :");
  enregistrer(Champ::age);
  personne.poids = console::askFloat("\tPoids :");
  enregistrer(Champ::poids);
  personne.sexe = lireSexe();
  enregistrer(Champ::sexe);
}

void ecrireChamp(std::FILE* fichier, const void* octets, std::size_t taille) {
  std::fwrite(octets, 1, taille, fichier);
  std::fwrite(separateur, 1, sizeof separateur, fichier);
}

}  // namespace

void testErreur(const std::FILE* fichier) {
  if (fichier == nullptr) {
    std::printf("Erreur fichier : erreur n'%d\n", errno);
    std::exit(0);
  }
}

void exercice1Et2() {
  const Fichier fichier(std::fopen(CLASS_DIR "/fichierTexte1.txt", "r"));
  testErreur(fichier.get());
  std::FILE* texte = fichier.get();
  std::fseek(texte, 0, SEEK_END);
  const long size = std::ftell(texte);
  std::fseek(texte, 0, SEEK_SET);
  // Only the plain letters a to z count; each byte of an accented letter is
  // echoed but not counted.
  long lettre = 0;
  for (long i = 0; i < size; ++i) {
    const int car = std::getc(texte);
    if (car == EOF) break;  // the file was shortened while being read
    std::putchar(car);
    if (car >= 'a' && car <= 'z') ++lettre;
  }
  std::printf("\n%ld caracteres minuscules non accentués dans ce fichier.\n", lettre);
}

void exercice3() {
  const Fichier fichier(std::fopen("personnes.txt", "w+"));
  testErreur(fichier.get());
  std::FILE* texte = fichier.get();
  typePersonne personne{};
  saisirPersonne(personne, [&](Champ champ) {
    switch (champ) {
      case Champ::nom: std::fprintf(texte, "%s\n", personne.nom); break;
      case Champ::prenom: std::fprintf(texte, "%s\n", personne.prenom); break;
      case Champ::age: std::fprintf(texte, "%d\n", personne.age); break;
      case Champ::poids: std::fprintf(texte, "%f\n", static_cast<double>(personne.poids)); break;
      case Champ::sexe: std::fprintf(texte, "%c\n", personne.sexe); break;
    }
  });
}

void exercice3HautNiveau() {
  const Fichier fichier(std::fopen("personnes.b", "w+"));
  testErreur(fichier.get());
  std::FILE* binaire = fichier.get();
  // Zeroed first: the bytes after each name's terminating zero and the three
  // after the sex letter are written as zeros.
  typePersonne personne{};
  saisirPersonne(personne, [&](Champ champ) {
    switch (champ) {
      case Champ::nom: ecrireChamp(binaire, personne.nom, sizeof personne.nom); break;
      case Champ::prenom: ecrireChamp(binaire, personne.prenom, sizeof personne.prenom); break;
      case Champ::age: ecrireChamp(binaire, &personne.age, sizeof personne.age); break;
      case Champ::poids: ecrireChamp(binaire, &personne.poids, sizeof personne.poids); break;
      case Champ::sexe: {
        const char caseSexe[tailleCaseSexe] = {personne.sexe, 0, 0, 0};
        ecrireChamp(binaire, caseSexe, sizeof caseSexe);
        break;
      }
    }
  });
}

void exercice9() {
  const Fichier fichier(std::fopen(NEIGHBOUR_DIR "/personne.txt", "r"));
  testErreur(fichier.get());
  std::FILE* texte = fichier.get();
  typePersonne personne{};
  const bool lu = console::readWord(personne.nom, texte) == console::Read::value &&
                  console::readWord(personne.prenom, texte) == console::Read::value &&
                  console::readInt(personne.age, texte) == console::Read::value;
  if (!lu) {
    std::printf("Le fichier personne.txt ne contient pas un nom, un prénom et un âge.\n");
    return;
  }
  std::printf("%s\n", personne.nom);
  std::printf("%s\n", personne.prenom);
  std::printf("%d", personne.age);
}
