// Four small file exercises: echo and count a text, one person written to a
// text file and to a binary file, a person read from a neighbour's file.
#pragma once

#include <cstdio>

// One person, as typed at the terminal.
struct personne {
  char nom[50];     // one word, zero-terminated
  char prenom[50];  // one word, zero-terminated
  int age;
  float poids;
  char sexe;  // m or f as typed, not checked
};
using typePersonne = personne;

// Ends the program with the French error line and the system's error number
// when the open that gave `fichier` failed.
void testErreur(const std::FILE* fichier);

void exercice1Et2();        // echo "fichierTexte1.txt" and count its a-z letters
void exercice3();           // one person to "personnes.txt"
void exercice3HautNiveau(); // one person to "personnes.b", field by field
void exercice9();           // the person of the neighbour's "personne.txt"
