// Holiday exercises: a menu over four exercises, one of which runs per start.
//   1 - birth-date checks and date formats,
//   2 - Colorigo, a colour sequence to guess,
//   3 - a generator of pompous political sentences,
//   4 - hangman, with the gallows drawn in text.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string_view>
#include <vector>

#include "clock.h"
#include "console.h"
#include "gallows.h"
#include "phrases.h"
#include "text.h"

void effacerEcran();
void exercice1();
void exercice2();
void exercice3();
void exercice4();

int main() {
  int numExercice = 0;
  do {
    std::printf("Bienvenue dans le programme d'occupation de vacances.\n");
    std::printf("Quel exercice souhaitez-vous essayer ?\n");
    std::printf("1 - Synthèse Septembre Octobre\n");
    std::printf("2 - Colorigo\n");
    std::printf("3 - Générateur de langue de bois\n");
    std::printf("4 - Le pendu\n");
    numExercice = console::askInt("Votre choix : ");
    switch (numExercice) {
      case 1: effacerEcran(); exercice1(); break;
      case 2: effacerEcran(); exercice2(); break;
      case 3: effacerEcran(); exercice3(); break;
      case 4: effacerEcran(); exercice4(); break;
      default: std::printf("La valeur est incorrecte, réessayez."); break;
    }
  } while (numExercice < 1 || numExercice > 4);
  return 0;
}

void effacerEcran() {
  std::printf("%c[2J", 27);
  std::printf("\033[50A");
}

// ---------------------------------------------------------------------------
// Exercise 1: the birth date.

int acquisitionAnneeNaissance();
int acquisitionMoisNaissance();
int acquisitionJourNaissance();
void formatageDate(int jour, int mois, int annee);
void comptageMois(int jour, int mois, int annee, const int* tabJourMois);
void verificationDateNaissance(int jour, int mois, const int* tabJourMois);
void affichageNomMois(int jour, int mois, int annee);

void exercice1() {
  // February always has 28 days here: the exercise knows no leap years.
  const int tabJourMois[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  char nom[50];
  char prenom[50];

  std::printf("Bienvenue dans l'exercice de synthèse !\n\n");
  const int annee = acquisitionAnneeNaissance();
  const int mois = acquisitionMoisNaissance();
  const int jour = acquisitionJourNaissance();
  std::printf("\n");
  std::printf("Votre date de naissance est le %d/%d/%d.\n\n", jour, mois, annee);

  std::printf("Votre nom : ");
  console::quitAtEnd(console::readWord(nom));
  std::printf("Votre prénom : ");
  console::quitAtEnd(console::readWord(prenom));
  std::printf("\n");
  std::printf("Bonjour %s %s.\n", prenom, nom);

  // The age is judged by the year alone.
  if (annee > 1994) {
    std::printf("Désolé, vous êtes trop jeune.");
    return;
  }
  std::printf("Vous êtes autorisé à continuer.");
  formatageDate(jour, mois, annee);
  comptageMois(jour, mois, annee, tabJourMois);
  verificationDateNaissance(jour, mois, tabJourMois);
  affichageNomMois(jour, mois, annee);
}

// Asks for a number until it lies between `min` and `max`: a number out of
// range gets the question again silently, text the line saying that a number
// is expected first.
static int acquerirDansIntervalle(const char* invite, int min, int max) {
  for (;;) {
    const int valeur = console::askInt(invite);
    if (valeur >= min && valeur <= max) return valeur;
  }
}

int acquisitionAnneeNaissance() {
  const int annee = acquerirDansIntervalle("Année de naissance : ", 1900, 2013);
  std::printf("Année correcte.\n");
  return annee;
}

int acquisitionMoisNaissance() {
  const int mois = acquerirDansIntervalle("Mois de naissance : ", 1, 12);
  std::printf("Mois correcte.\n");
  return mois;
}

// Any day up to 31 is taken, whatever the month: verificationDateNaissance
// tells later whether the month has it.
int acquisitionJourNaissance() {
  const int jour = acquerirDansIntervalle("Jour de naissance : ", 1, 31);
  std::printf("Jour correcte.\n");
  return jour;
}

void formatageDate(int jour, int mois, int annee) {
  for (;;) {
    std::printf("Format d'affichage de votre date de naissance : \n");
    std::printf("1 - jj/mm/aaaa\n");
    std::printf("2 - jj-mm-aaaa\n");
    std::printf("3 - jj:mm:aaaa\n");
    std::printf("4 - jj.mm.aaaa\n");
    const int choixFormatage = console::askInt("Choisissez le format d'affichage (1, 2, 3 ou 4) : ");
    switch (choixFormatage) {
      case 1: std::printf("Votre date de naissance est le %d/%d/%d.\n\n", jour, mois, annee); return;
      case 2: std::printf("Votre date de naissance est le %d-%d-%d.\n\n", jour, mois, annee); return;
      case 3: std::printf("Votre date de naissance est le %d:%d:%d.\n\n", jour, mois, annee); return;
      case 4: std::printf("Votre date de naissance est le %d.%d.%d.\n\n", jour, mois, annee); return;
      default: std::printf("La valeur entrée est incorrecte, réessayez.\n"); break;
    }
  }
}

// The date is passed along with the table but plays no part in the count.
void comptageMois([[maybe_unused]] int jour, [[maybe_unused]] int mois,
                  [[maybe_unused]] int annee, const int* tabJourMois) {
  int plusDeTrente = 0;
  for (int n = 1; n <= 12; ++n) {
    std::printf("Le mois numéro %d contient %d jours.\n", n, tabJourMois[n - 1]);
    if (tabJourMois[n - 1] > 30) ++plusDeTrente;
  }
  std::printf("Il y a %d mois ayant plus de 30 jours dans l'année.\n\n", plusDeTrente);
}

void verificationDateNaissance(int jour, int mois, const int* tabJourMois) {
  const int joursDuMois = tabJourMois[mois - 1];
  if (jour > joursDuMois) {
    std::printf("Votre date de naissance est impossible car le mois numéro %d ne possède que %d jours.\n\n",
                mois, joursDuMois);
  } else {
    std::printf("Votre date de naissance semble correcte car le mois numéro %d ne possède que %d jours.\n\n",
                mois, joursDuMois);
  }
}

void affichageNomMois(int jour, int mois, int annee) {
  // Each name in its own 10-byte slot: "Septembre" and "Décembre" fill theirs.
  const char tabNomMois[12][10] = {"Janvier", "Février",  "Mars",      "Avril",
                                   "Mais",    "Juin",     "Juillet",   "Aout",
                                   "Septembre", "Octobre", "Novembre", "Décembre"};
  for (int n = 1; n <= 12; ++n) std::printf("Le mois numéro %d a pour nom %s.\n", n, tabNomMois[n - 1]);
  std::printf("\n");
  std::printf("Votre date de naissance est le %d %s %d.\n", jour, tabNomMois[mois - 1], annee);
}

// ---------------------------------------------------------------------------
// Exercise 2: Colorigo.

static bool estUneCouleur(char c) { return c == 'r' || c == 'v' || c == 'b'; }

void exercice2() {
  // Always the same hidden sequence: rrvbb.
  const char couleur[5] = {'r', 'r', 'v', 'b', 'b'};
  char proposition[5];
  int tentative = 0;
  int nbPosBon = 0;

  std::printf("Bienvenue dans le jeu Colorigo !\n\n");
  std::printf("Arriverez vous à deviner la couleur ?\n");
  do {
    ++tentative;
    std::printf("Votre proposition (ex: rbvbr) : ");
    // Five characters after the leading blanks, blanks among them included; at
    // the end of the input the player has left the game.
    if (console::readCharSkippingBlanks(proposition[0]) == console::Read::end) return;
    for (int i = 1; i < 5; ++i) {
      if (console::readChar(proposition[i]) == console::Read::end) return;
    }

    nbPosBon = 0;
    bool saisieCorrecte = true;
    for (char c : proposition) saisieCorrecte = saisieCorrecte && estUneCouleur(c);
    if (!saisieCorrecte) {
      std::printf("Saisie incorrecte.\n");
      continue;
    }
    for (int deroulementCouleur = 0; deroulementCouleur < 5; ++deroulementCouleur) {
      if (proposition[deroulementCouleur] == couleur[deroulementCouleur]) ++nbPosBon;
    }
    std::printf("%d de vos couleurs sont à la bonne place.\n", nbPosBon);
  } while (nbPosBon < 5);

  std::printf("Félicitations !\n");
  std::printf("La séquence %c%c%c%c%c était la bonne !\n", couleur[0], couleur[1], couleur[2],
              couleur[3], couleur[4]);
  std::printf("Vous avez réussi à trouver la bonne séquence en %d tentative(s).\n", tentative);
}

// ---------------------------------------------------------------------------
// Exercise 3: the waffle generator.

unsigned aleatoire(unsigned maxAlea);
void msleep(unsigned maxTime);

void exercice3() {
  char phrasesENA[nbColonnes][nbFragments][tailleFragment];
  std::memcpy(phrasesENA, phrasesLangueDeBois, sizeof phrasesENA);

  const int nbPhrase = console::askInt("Combien de phrases voulez-vous générer ?");
  for (int genererPhrase = 0; genererPhrase < nbPhrase; ++genererPhrase) {
    std::printf("%d :\n", genererPhrase + 1);
    const unsigned fin = aleatoire(nbFragments);
    const unsigned verbe = aleatoire(nbFragments);
    const unsigned sujet = aleatoire(nbFragments);
    const unsigned ouverture = aleatoire(nbFragments);
    std::printf("%s%s%s%s", phrasesENA[0][ouverture], phrasesENA[1][sujet], phrasesENA[2][verbe],
                phrasesENA[3][fin]);
    std::printf("\n");
  }
}

// A value from 0 to maxAlea - 1, drawn from a generator seeded afresh with the
// millisecond clock.  The pause keeps two draws in a row from sharing a seed.
unsigned aleatoire(unsigned maxAlea) {
  std::srand(wallclock::millisecondStamp(wallclock::now()));
  const float a = static_cast<float>(std::rand());
  const float b = static_cast<float>(maxAlea) * a / 2147483648.0f;
  msleep(250);
  // The largest draws round up to maxAlea itself: they take the last value.
  const double tronque = std::trunc(static_cast<double>(b));
  if (tronque >= static_cast<double>(maxAlea)) return maxAlea == 0 ? 0 : maxAlea - 1;
  return static_cast<unsigned>(tronque);
}

void msleep(unsigned maxTime) { wallclock::pause(maxTime); }

// ---------------------------------------------------------------------------
// Exercise 4: hangman.
//
// Each character of the word, accented or not, is one place to find, and a
// guess is one whole character: é is guessed as é and reveals every é.  A
// character is held as the view of its bytes; a place still hidden holds an
// empty view.

using Caractere = std::string_view;

int comptageCaractere(const char* proposition);
void ecrireTextePendu(int nbCaractere, const Caractere* carBon);
Caractere verificationPendu(Caractere aDeviner, Caractere proposition, Caractere carBon);
void dessinerPendu(int lePendu);

namespace {

// The guesses typed at one prompt, taken one character a turn: a player who
// types xyz makes the three guesses x, y and z in a row.  What does not fit
// in the field stays in the input for the following turns.
struct Propositions {
  char saisie[50] = {};
  std::size_t suivante = 0;  // byte where the next guess starts
};

// The next guess, reading a new word once the last one is used up; false at
// the end of input.
bool prochaineProposition(Propositions& propositions, Caractere& proposition) {
  std::string_view reste = std::string_view(propositions.saisie).substr(propositions.suivante);
  while (reste.empty()) {
    if (console::readWordLeavingRest(propositions.saisie) == console::Read::end) return false;
    propositions.suivante = 0;
    reste = propositions.saisie;
  }
  proposition = reste.substr(0, text::characterLength(reste));
  propositions.suivante += proposition.size();
  return true;
}

}  // namespace

void exercice4() {
  char aDeviner[50];
  Caractere carBon[50] = {};
  Caractere comparaisonCarBon[50];
  Propositions propositions;
  Caractere proposition;
  int nbCaractere = 0;
  int lePendu = 1;
  bool resteCache = true;

  std::printf("Bienvenue dans le jeu du pendu !\n\n");
  std::printf("Saisir le mot à deviner :");
  console::quitAtEnd(console::readWord(aDeviner));
  effacerEcran();  // the word must not stay on the player's screen
  const std::vector<Caractere> lettres = text::characters(aDeviner);

  do {
    std::printf("\nProposer une lettre :");
    // A player who stops answering has lost.
    if (!prochaineProposition(propositions, proposition)) {
      lePendu = gallows::stageCount;
      break;
    }
    effacerEcran();

    std::copy(std::begin(carBon), std::end(carBon), std::begin(comparaisonCarBon));
    nbCaractere = comptageCaractere(aDeviner);
    for (int curseur = 0; curseur < nbCaractere; ++curseur) {
      const auto place = static_cast<std::size_t>(curseur);
      carBon[place] = verificationPendu(lettres[place], proposition, carBon[place]);
    }
    if (std::equal(carBon, carBon + nbCaractere, comparaisonCarBon)) {
      ++lePendu;
      std::printf("Votre lettre n'est pas présente dans le mot à deviner.\n");
    } else {
      std::printf("Votre lettre est bien dans le mot à deviner.\n");
    }
    ecrireTextePendu(nbCaractere, carBon);
    dessinerPendu(lePendu);

    resteCache = std::any_of(carBon, carBon + nbCaractere, [](Caractere c) { return c.empty(); });
  } while (resteCache && lePendu <= 12);

  effacerEcran();
  if (lePendu == gallows::stageCount) {
    std::printf("GAME OVER\n\n");
    std::printf("Vous avez tué notre bon vieux M.Pirouflet...\n");
    std::printf("Le mot était %s.\n", aDeviner);
  } else {
    std::printf("Vous avez gagné, félicitations ! \nVous avez sauvé M.Pirouflet de la pendaison.\n");
    std::printf("\nLe mot à deviner était bien %s !\n", aDeviner);
  }
}

// Characters, not bytes: é counts one.
int comptageCaractere(const char* proposition) {
  return static_cast<int>(text::countCharacters(proposition));
}

void ecrireTextePendu(int nbCaractere, const Caractere* carBon) {
  for (int curseur = 0; curseur < nbCaractere; ++curseur) {
    const Caractere lettre = carBon[curseur];
    if (!lettre.empty()) {
      std::printf("%.*s ", static_cast<int>(lettre.size()), lettre.data());
    } else {
      std::printf("_ ");
    }
  }
  std::printf("\n");
}

// What a place shows after the guess: its character once guessed, for good.
// Characters match when their bytes are the same: e and é, a and A differ.
Caractere verificationPendu(Caractere aDeviner, Caractere proposition, Caractere carBon) {
  return aDeviner == proposition || !carBon.empty() ? aDeviner : Caractere{};
}

void dessinerPendu(int lePendu) { gallows::draw(lePendu); }
