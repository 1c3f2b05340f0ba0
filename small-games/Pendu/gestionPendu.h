// Routines for a console hangman game: the start menu, the word comparison,
// the random draw, the word terminator, the gallows drawing and the display
// of letters.  None of them keeps anything between calls.
//
// Words are UTF-8 text: a letter is one character, accented or not (é is one
// letter of two bytes), and lengths and counts are in characters.  A byte
// that starts no valid character counts as one character.  Characters are
// those of the program's character type (LC_CTYPE): a program linking these
// routines chooses a UTF-8 one at start, for instance with
// setlocale(LC_CTYPE, "C.UTF-8"); under the plain C locale every byte counts
// as a character.
#pragma once

// Asks whether to play ("1 - Oui", "2 - Non"): 1 to play, -2 for no, and for
// any other number prints "Erreur" and returns it negated.  Text that is not
// a number gets the line "Saisie incorrecte : un nombre est attendu." and the
// question again (the rest of its line is dropped); at the end of the input
// it prints "Erreur" and returns 0.
int afficherMenu();

// Compares the two words as strcmp does: 0 when they are equal, byte for byte
// (case and accents counting: e, é and E are three letters).
int motEstTrouve(const char* motATtrouver, const char* motPropose);

// Does not look at the letters yet: it always returns 1.  (`lettre` is a
// single byte: a check of accented letters would need the letter as text.)
int verifierLettrePropose(const char* lettresProposees, int nbLettreProposee, char lettre);

// A value from 0 to maxAlea - 1 (0 when maxAlea is 0), from a generator seeded
// afresh with the millisecond clock: calls within the same millisecond return
// the same value.
unsigned aleatoire(unsigned maxAlea);

// Ends the text of motCourant after its first longueurMot characters, whatever
// they are (a zero byte among them counts as one); the buffer must hold those
// characters and one byte more.  A negative length changes nothing.
void initialiserMot(char* motCourant, int longueurMot);

// Draws the gallows at stage nroErreur, 1 (empty scene) to 13 (hanged); any
// other number prints an empty line.
void afficherPendu(int nroErreur);

// Prints the first nbLettre characters of histo, whole, with nothing between
// or after; histo must hold that many characters (it needs no terminator).
void afficherLettre(const char* histo, int nbLettre);
