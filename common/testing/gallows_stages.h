// The gallows as a hangman game must draw it, stage 1 to 13, each with its
// line ends (the empty scene has two): what the tests of both hangman games
// expect, written apart from the table the programs draw from.
#pragma once

#include <string>

// The index is the stage less one: gallowsStage[7] is stage 8, the first with the head. Each entry
// adds one thing to the entry before it: ground, post, foot, strut, beam, rope, head, body, two
// arms, two legs. Blanks at line ends are part of the text, so an editor that trims them changes
// what is expected. Stages 1 to 5 have eleven line ends, the lone last one of stage 1 holding the
// place of the ground; from stage 6 the beam has a line of its own, which makes twelve, and the
// first line loses its blank.
inline const std::string gallowsStage[13] = {
    " \n           \n           \n           \n           \n           \n   \n   \n   \n   \n" "\n",
    " \n           \n           \n           \n           \n           \n   \n   \n   \n   \n==================\n",
    " \n   ||        \n   ||        \n   ||        \n   ||        \n   ||        \n   ||\n   ||\n   ||\n   ||\n==================\n",
    " \n   ||        \n   ||        \n   ||        \n   ||        \n   ||        \n   ||\n   ||\n  /||\n //||\n==================\n",
    " \n   ||  /      \n   || /       \n   ||/        \n   ||        \n   ||        \n   ||\n   ||\n  /||\n //||\n==================\n",
    "\n   ,==========Y===\n   ||  /      \n   || /       \n   ||/        \n   ||        \n   ||        \n   ||\n   ||\n  /||\n //||\n==================\n",
    "\n   ,==========Y===\n   ||  /      |\n   || /       |\n   ||/        \n   ||        \n   ||        \n   ||\n   ||\n  /||\n //||\n==================\n",
    "\n   ,==========Y===\n   ||  /      |\n   || /       |\n   ||/        o\n   ||        \n   ||        \n   ||\n   ||\n  /||\n //||\n==================\n",
    "\n   ,==========Y===\n   ||  /      |\n   || /       |\n   ||/        o\n   ||         |\n   ||        \n   ||\n   ||\n  /||\n //||\n==================\n",
    "\n   ,==========Y===\n   ||  /      |\n   || /       |\n   ||/        o\n   ||        /|\n   ||        \n   ||\n   ||\n  /||\n //||\n==================\n",
    "\n   ,==========Y===\n   ||  /      |\n   || /       |\n   ||/        o\n   ||        /|\\\n   ||        \n   ||\n   ||\n  /||\n //||\n==================\n",
    "\n   ,==========Y===\n   ||  /      |\n   || /       |\n   ||/        o\n   ||        /|\\\n   ||        /\n   ||\n   ||\n  /||\n //||\n==================\n",
    "\n   ,==========Y===\n   ||  /      |\n   || /       |\n   ||/        o\n   ||        /|\\\n   ||        /|\n   ||\n   ||\n  /||\n //||\n==================\n",
};
