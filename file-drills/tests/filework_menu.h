// What filework prints before it reads the exercise number, shared by its
// test files.
#pragma once

#include <string>

inline const std::string menu =
    "Quel exercice voulez-vous essayer ?\n"
    "1 - Print fichierTexte.txt et contage caracteres\n"
    "2 - Création d'adherents bas niveau\n"
    "3 - Création d'adherents haut niveau\n"
    "4 - Lecture txt voisin\n"
    "Votre choix : ";
