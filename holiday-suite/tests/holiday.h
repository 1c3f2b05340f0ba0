// What the suite prints around the exercises, for the tests of each exercise.
#pragma once

#include <string>

#include "gallows_stages.h"

namespace holiday {

inline const std::string choice = "Votre choix : ";
inline const std::string menu =
    "Bienvenue dans le programme d'occupation de vacances.\n"
    "Quel exercice souhaitez-vous essayer ?\n"
    "1 - Synthèse Septembre Octobre\n"
    "2 - Colorigo\n"
    "3 - Générateur de langue de bois\n"
    "4 - Le pendu\n" +
    choice;

// Text where a number is asked: this line, then the same question again.
inline const std::string notANumber = "Saisie incorrecte : un nombre est attendu.\n";

// The screen cleared: ESC [2J, then the cursor 50 lines up.
inline const std::string clear = "\x1b[2J\x1b[50A";

inline const std::string (&gallows)[13] = gallowsStage;

}  // namespace holiday
