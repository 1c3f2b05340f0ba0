// The bands of marks that the letters a to e stand for.
#pragma once

inline const char* bandeDeNote(char note) {
  switch (note) {
    case 'a': return "Votre note est entre 16 et 20.";
    case 'b': return "Votre note est entre 12 et 16.";
    case 'c': return "Votre note est entre 8 et 12.";
    case 'd': return "Votre note est entre 4 et 8.";
    case 'e': return "Votre note est entre 0 et 4.";
    default: return nullptr;  // only the lowercase letters are marks
  }
}
