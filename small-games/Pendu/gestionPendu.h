// Routines for a console hangman game: the start menu, the word comparison,
// the random draw, the word terminator, the gallows drawing and the display
// of letters.  None of them keeps anything between calls.
#pragma once

// Asks whether to play ("1 - Oui", "2 - Non"): 1 to play, -2 for no, and for
// any other answer prints "Erreur" and returns the answer negated (0 when the
// answer is not a number or the input has ended).
int afficherMenu();

// Compares the two words as strcmp does: 0 when they are equal, case counting.
int motEstTrouve(const char* motATtrouver, const char* motPropose);

// Does not look at the letters yet: it always returns 1.
int verifierLettrePropose(const char* lettresProposees, int nbLettreProposee, char lettre);

// A value from 0 to maxAlea - 1 (0 when maxAlea is 0), from a generator seeded
// afresh with the millisecond clock: calls within the same millisecond return
// the same value.
unsigned aleatoire(unsigned maxAlea);

// Ends the text of motCourant after its first longueurMot bytes; the buffer
// must hold at least longueurMot + 1 bytes.  A negative length changes nothing.
void initialiserMot(char* motCourant, int longueurMot);

// Draws the gallows at stage nroErreur, 1 (empty scene) to 13 (hanged); any
// other number prints an empty line.
void afficherPendu(int nroErreur);

// Prints the first nbLettre characters of histo, with nothing between or after.
void afficherLettre(const char* histo, int nbLettre);
