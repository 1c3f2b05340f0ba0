// Reads one sentence and runs one of seven treatments on it: the standard
// text routines, then counts and rewrites done character by character.
//
// A letter is an unaccented ASCII letter; the bytes of an accented letter
// are neither letters, vowels nor consonants.  The rewrites keep every
// accented letter whole, so what they print is still readable French.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "console.h"
#include "text.h"

namespace {

bool estMinuscule(char c) { return c >= 'a' && c <= 'z'; }
bool estMajuscule(char c) { return c >= 'A' && c <= 'Z'; }
bool estLettre(char c) { return estMinuscule(c) || estMajuscule(c); }

bool estVoyelleMinuscule(char c) { return c != '\0' && std::strchr("aeiouy", c) != nullptr; }
bool estVoyelle(char c) { return c != '\0' && std::strchr("aAeEiIoOuUyY", c) != nullptr; }

// What may follow the last letter of a word: the end of the sentence, the
// blank and the ASCII punctuation marks before the digits, between the digits
// and the capitals, and between the capitals and the small letters.
bool termineUnMot(char suivant) {
  const int code = static_cast<unsigned char>(suivant);
  return code == 0 || (code >= 32 && code <= 47) || (code >= 58 && code <= 64) ||
         (code >= 91 && code <= 96);
}

// The length the first treatment tells is in bytes: an accented letter counts
// for two.
int longueurEnOctets(const char* phraseExo) { return static_cast<int>(std::strlen(phraseExo)); }

// The text routines: length, whole and beginning comparison, copy.
void exercice1(char* phraseExo) {
  const char bonjour[8] = "Bonjour";
  std::printf("\nVotre phrase est %s", phraseExo);
  std::printf("\nLa taille de votre phrase est égale à %d.\n", longueurEnOctets(phraseExo));
  if (std::strcmp(phraseExo, bonjour) == 0)
    std::printf("Votre phrase est égale ou commence par \"Bonjour\".\n");
  else
    std::printf("Votre phrase n'est pas égale à \"Bonjour\".\n");
  if (std::strncmp(phraseExo, bonjour, std::strlen(bonjour)) == 0)
    std::printf("Votre phrase commence par \"Bonjour\".\n");
  else
    std::printf("Votre phrase ne commence pas par \"Bonjour\".\n");
  std::strcpy(phraseExo, bonjour);  // the sentence buffer holds far more than 8 bytes
  std::printf("La variable phraseExo[] contient maintenant \"%s\".\n", phraseExo);
}

void exercice2(char* phraseExo) {
  int nbA = 0;
  for (int boucle = 0; phraseExo[boucle] != '\0'; ++boucle)
    if (phraseExo[boucle] == 'a') ++nbA;
  std::printf("Il y a %d lettre a dans la phrase \"%s\".", nbA, phraseExo);
}

void exercice3(char* phraseExo) {
  int nBvoyelle = 0;
  for (int boucle = 0; phraseExo[boucle] != '\0'; ++boucle)
    if (estVoyelleMinuscule(phraseExo[boucle])) ++nBvoyelle;
  std::printf("Il y a %d voyelle(s).\n", nBvoyelle);
}

void exercice4(char* phraseExo) {
  int nBconsonne = 0;
  for (int boucle = 0; phraseExo[boucle] != '\0'; ++boucle)
    if (estLettre(phraseExo[boucle]) && !estVoyelle(phraseExo[boucle])) ++nBconsonne;
  std::printf("Il y a %d consonne(s).\n", nBconsonne);
}

// A word is counted at its last letter.
void exercice5(char* phraseExo) {
  int nBmot = 0;
  for (int boucle = 0; phraseExo[boucle] != '\0'; ++boucle)
    if (estLettre(phraseExo[boucle]) && termineUnMot(phraseExo[boucle + 1])) ++nBmot;
  std::printf("Il y a %d mot(s) dans votre phrase.", nBmot);
}

// Character by character: an accented letter comes out whole, its bytes in
// their order.
void exercice6(char* phraseExo) {
  std::printf("Votre phrase à l'envers donne :\n");
  const std::string phraseInversee = text::reversed(phraseExo);
  std::printf("%s\n", phraseInversee.c_str());
}

// Only the one-byte characters can be ASCII letters: an accented letter is
// copied as it stands.
char inverserCasse(char c) {
  if (estMinuscule(c)) return static_cast<char>(c - 32);
  if (estMajuscule(c)) return static_cast<char>(c + 32);
  return c;
}

void exercice7(char* phraseExo) {
  char phraseExoInversion[255];
  std::size_t boucle = 0;  // the swapped text has the sentence's bytes, at most 254
  for (const std::string_view caractere : text::characters(phraseExo)) {
    if (caractere.size() == 1) {
      phraseExoInversion[boucle++] = inverserCasse(caractere[0]);
    } else {
      caractere.copy(phraseExoInversion + boucle, caractere.size());
      boucle += caractere.size();
    }
  }
  phraseExoInversion[boucle] = '\0';
  std::printf("%s\n", phraseExoInversion);
}

}  // namespace

int main() {
  // 254 bytes of the line at most; the rest of a longer line is dropped.
  char phrase[255];
  std::printf("Saisissez une phrase : ");
  console::quitAtEnd(console::readLine(phrase));

  std::printf("Avec quel exercice voulez-vous traiter cette phrase ?\n");
  std::printf("1- Exemple des différentes fonctions str.\n");
  std::printf("2- Comptage du nombre de a dans une phrase.\n");
  std::printf("3- Comptage du nombre de voyelle dans une phrase.\n");
  std::printf("4- Comptage du nombre de consonne dans une phrase.\n");
  std::printf("5- Comptage du nombre de mot dans une phrase.\n");
  std::printf("6- Lire la phrase dans l'ordre inverse.\n");
  std::printf("7- Inverser majuscule et minuscule.\n");
  const int exo = console::askInt("Choix :");

  switch (exo) {
    case 1: exercice1(phrase); break;
    case 2: exercice2(phrase); break;
    case 3: exercice3(phrase); break;
    case 4: exercice4(phrase); break;
    case 5: exercice5(phrase); break;
    case 6: exercice6(phrase); break;
    case 7: exercice7(phrase); break;
    default: std::printf("Il n'y a pas d'exercice pour cette valeur."); break;
  }
  return 0;
}
