// The hangman's gallows, drawn in thirteen stages: the empty scene, then one
// more piece for every missed letter, until the twelfth miss hangs the poor
// fellow.  Both hangman games of the workspace draw this one table.
#pragma once

#include <cstdio>

namespace gallows {

constexpr int stageCount = 13;

// Stage n (1 to 13) is stages[n - 1].  Every run of blanks is part of the drawing.
// (Not inline: each module keeps its own copy, so none exports it.)
constexpr const char* stages[stageCount] = {
    // empty scene
    " \n           \n           \n           \n           \n           \n   \n   \n   \n   ",
    // ground
    " \n           \n           \n           \n           \n           \n   \n   \n   \n   \n==================",
    // post
    " \n   ||        \n   ||        \n   ||        \n   ||        \n   ||        \n   ||\n   ||\n   ||\n   ||\n==================",
    // foot of the post
    " \n   ||        \n   ||        \n   ||        \n   ||        \n   ||        \n   ||\n   ||\n  /||\n //||\n==================",
    // diagonal brace
    " \n   ||  /      \n   || /       \n   ||/        \n   ||        \n   ||        \n   ||\n   ||\n  /||\n //||\n==================",
    // beam
    "\n   ,==========Y===\n   ||  /      \n   || /       \n   ||/        \n   ||        \n   ||        \n   ||\n   ||\n  /||\n //||\n==================",
    // rope
    "\n   ,==========Y===\n   ||  /      |\n   || /       |\n   ||/        \n   ||        \n   ||        \n   ||\n   ||\n  /||\n //||\n==================",
    // head
    "\n   ,==========Y===\n   ||  /      |\n   || /       |\n   ||/        o\n   ||        \n   ||        \n   ||\n   ||\n  /||\n //||\n==================",
    // body
    "\n   ,==========Y===\n   ||  /      |\n   || /       |\n   ||/        o\n   ||         |\n   ||        \n   ||\n   ||\n  /||\n //||\n==================",
    // one arm
    "\n   ,==========Y===\n   ||  /      |\n   || /       |\n   ||/        o\n   ||        /|\n   ||        \n   ||\n   ||\n  /||\n //||\n==================",
    // both arms
    "\n   ,==========Y===\n   ||  /      |\n   || /       |\n   ||/        o\n   ||        /|\\\n   ||        \n   ||\n   ||\n  /||\n //||\n==================",
    // one leg
    "\n   ,==========Y===\n   ||  /      |\n   || /       |\n   ||/        o\n   ||        /|\\\n   ||        /\n   ||\n   ||\n  /||\n //||\n==================",
    // both legs
    "\n   ,==========Y===\n   ||  /      |\n   || /       |\n   ||/        o\n   ||        /|\\\n   ||        /|\n   ||\n   ||\n  /||\n //||\n==================",
};

// Prints stage `stage` followed by a line end; the empty scene gets one more
// line end.  Any other number prints the line end alone.
inline void draw(int stage) {
  if (stage < 1 || stage > stageCount) {
    std::printf("\n");
    return;
  }
  std::printf("%s\n", stages[stage - 1]);
  if (stage == 1) std::printf("\n");
}

}  // namespace gallows
