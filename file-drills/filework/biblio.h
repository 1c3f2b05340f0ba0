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

// A file that cannot be opened, read or written ends the program with status
// 1, once the line "Erreur fichier : erreur n'<number>" has said so; so does
// a neighbour's file that holds no person, once a line has said that.  The
// end of input is no failure: the exercise stops there (or the program ends
// at a name), and a person file is then left as it was.  A person file that
// cannot be made is told right after the menu, before the dialogue; it is
// written only once the whole person has been typed.  A name that is no
// UTF-8 text or holds a control character is refused and asked again.
void exercice1Et2();         // echo "fichierTexte1.txt" and count its a-z letters
void exercice3();            // one person to "personnes.txt"
void exercice3HautNiveau();  // one person to "personnes.b", field by field
void exercice9();            // the person of the neighbour's "personne.txt"
