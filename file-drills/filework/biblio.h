// Four small file exercises: echo and count a text, one person written to a
// text file and to a binary file, a person read from a neighbour's file.
#pragma once

// One person, as typed at the terminal.
struct personne {
  char nom[50];     // one word, zero-terminated
  char prenom[50];  // one word, zero-terminated
  int age;
  float poids;
  char sexe;  // m or f as typed, not checked
};
using typePersonne = personne;

// Each returns false when a file could not be opened, read or written, once
// the line "Erreur fichier : erreur n'<number>" has said so, or when the
// neighbour's file holds no person, once a line has said that.  The end of
// input is no failure: the exercise stops there and returns true, and a
// person file is then left as it was.  The person files are made once the
// whole person has been typed, so a file that cannot be written is told after
// the dialogue.
bool exercice1Et2();         // echo "fichierTexte1.txt" and count its a-z letters
bool exercice3();            // one person to "personnes.txt"
bool exercice3HautNiveau();  // one person to "personnes.b", field by field
bool exercice9();            // the person of the neighbour's "personne.txt"
