// Drills on addresses and pointers: texts returned in new storage, values
// exchanged through their addresses, results returned through out-parameters.
#pragma once

#include <memory>

// A text in heap storage of its own, owned by whoever receives it.
using Texte = std::unique_ptr<char[]>;

// The name of month `numeroMois` (1 to 12); for any other number, a sentence
// saying that no month has it.
Texte moisNom(int numeroMois);
// `chaine` without its lower-case letters e, in storage of exactly its size.
Texte supprimerE(const char* chaine);
// Prints `message` as is and reads one word (49 bytes at most).
Texte saisirChaine(const char* message);

void swapFloat(float* ptr1, float* ptr2);
// Writes the two roots of a.x^2 + b.x + c and sets *printResult to 1 when the
// discriminant, truncated to an integer, is not negative; otherwise writes
// nothing.
void discriminant(float a, float b, float c, float* racine1, float* racine2, int* printResult);

void exercice1();
void exercice2();
void exercice3();
void exercice4();
void exercice5();
