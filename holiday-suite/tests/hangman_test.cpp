/*
 * Transcript tests of the hangman game, entry 4 of the menu: the input gives the word, then the
 * guesses. Expected text is start, one turn for each guess, then won or lost. The game keeps no
 * state in these helpers, so each row states the masked word and the gallows stage after every
 * guess. The longer transcripts are built by functions of their own.
 */
#include <string>

#include "holiday.h"
#include "transcript.h"

namespace {

using holiday::clear;

// The second clear follows the entry of the word, before the first guess is asked.
const std::string start = holiday::menu + clear + "Bienvenue dans le jeu du pendu !\n\n" +
                          "Saisir le mot à deviner :" + clear;
// The leading line end belongs to the prompt, so turn adds none after the drawing.
const std::string ask = "\nProposer une lettre :";

// One guess: the prompt, the cleared screen, the verdict, the word so far and
// the gallows at `stage`.
std::string turn(bool found, const std::string& masked, int stage) {
  // stage runs from 1 to 13 and equals the misses so far plus one; 1 is the drawing before any
  // miss. A hit repeats the stage, a miss needs the next one. In masked, each place is its
  // character or an underscore, followed by a blank, the last place included.
  return ask + clear +
         (found ? "Votre lettre est bien dans le mot à deviner.\n"
                : "Votre lettre n'est pas présente dans le mot à deviner.\n") +
         masked + "\n" + holiday::gallows[stage - 1];
}

// Comes straight after the turn that fills the last place, with no further prompt.
std::string won(const std::string& word) {
  return clear + "Vous avez gagné, félicitations ! \nVous avez sauvé M.Pirouflet de la pendaison.\n" +
         "\nLe mot à deviner était bien " + word + " !\n";
}

// After a twelfth miss this follows the turn directly. When the input ends instead, a prompt has
// already been printed, so those rows put ask before it.
std::string lost(const std::string& word) {
  return clear + "GAME OVER\n\nVous avez tué notre bon vieux M.Pirouflet...\nLe mot était " + word +
         ".\n";
}

// Gives the masked form of a long word: repeated("e ", 49) stands for 49 places found at once.
std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

// Twelve misses on abc, stage 2 to 13, then the losing lines.
std::string twelveMisses() {
  std::string text = start;
  // The first miss already shows stage 2, so 2 to 13 makes twelve turns, and 13 is the last
  // drawing.
  for (int stage = 2; stage <= 13; ++stage) text += turn(false, "_ _ _ ", stage);
  return text + lost("abc");
}

// Twelve misses on été, whose three places stay hidden.
std::string twelveMissesOnAnAccentedWord() {
  // été takes five bytes in UTF-8 but must show three places. The plain e among the guesses is a
  // miss like the others.
  std::string text = start;
  for (int stage = 2; stage <= 13; ++stage) text += turn(false, "_ _ _ ", stage);
  return text + lost("été");
}

// éléphant found letter by letter: eight places, é guessed once reveals both,
// e is not é.
std::string elephant() {
  // The one miss, e as third guess, moves the drawing to stage 2, where it stays for the five hits
  // after it.
  return start + turn(true, "é _ é _ _ _ _ _ ", 1) + turn(true, "é l é _ _ _ _ _ ", 1) +
         turn(false, "é l é _ _ _ _ _ ", 2) + turn(true, "é l é p _ _ _ _ ", 2) +
         turn(true, "é l é p h _ _ _ ", 2) + turn(true, "é l é p h a _ _ ", 2) +
         turn(true, "é l é p h a n _ ", 2) + turn(true, "é l é p h a n t ", 2) + won("éléphant");
}

// Eleven misses, then the word found: the drawing stops at stage 12.
std::string elevenMissesThenFound() {
  std::string text = start;
  // Stage 12 stands for eleven misses, the most a game can survive.
  for (int stage = 2; stage <= 12; ++stage) text += turn(false, "_ ", stage);
  return text + turn(true, "z ", 12) + won("z");
}

}  // namespace

// Blanks and line ends between guesses are skipped, so "d e f" and "def" play alike. A guess is a
// whole character, however many bytes it takes. Finding a letter twice costs a miss: a, then a
// again on abc goes from stage 1 to 2. Input that ends at the word stops the output there, while
// input that ends at a letter loses the game.
TRANSCRIPT_TABLE(Hangman, "holidaykit", {
    {"found_letter_by_letter", {}, "4\nabc\na\nb\nc\n",
     start + turn(true, "a _ _ ", 1) + turn(true, "a b _ ", 1) + turn(true, "a b c ", 1) + won("abc")},
    {"last_letter_first", {}, "4\nabc\nc\n", start + turn(true, "_ _ c ", 1) + ask + lost("abc")},
    {"every_place_of_a_letter_at_once", {}, "4\npapa\np\na\n",
     start + turn(true, "p _ p _ ", 1) + turn(true, "p a p a ", 1) + won("papa")},
    {"case_sensitive", {}, "4\nabc\nA\na\nb\nc\n",
     start + turn(false, "_ _ _ ", 2) + turn(true, "a _ _ ", 2) + turn(true, "a b _ ", 2) +
         turn(true, "a b c ", 2) + won("abc")},
    {"letter_found_again_is_a_miss", {}, "4\nabc\na\na\n",
     start + turn(true, "a _ _ ", 1) + turn(false, "a _ _ ", 2) + ask + lost("abc")},
    {"twelve_misses_hang_him", {}, "4\nabc\nd e f g h i j k l m n o\np\n", twelveMisses()},
    {"eleven_misses_then_found", {}, "4\nz\nabcdefghijk z\n", elevenMissesThenFound()},
    {"letters_typed_together_are_guesses_in_turn", {}, "4\nabc\nxyz\n",
     start + turn(false, "_ _ _ ", 2) + turn(false, "_ _ _ ", 3) + turn(false, "_ _ _ ", 4) + ask +
         lost("abc")},
    // The rest of the line after the word is read as the first guesses.
    {"word_is_one_word", {}, "4\nab cd\nb a\n",
     start + turn(false, "_ _ ", 2) + turn(false, "_ _ ", 3) + turn(true, "_ b ", 3) +
         turn(true, "a b ", 3) + won("ab")},
    {"long_word_keeps_49_bytes", {}, "4\n" + std::string(60, 'e') + "\ne\n",
     start + turn(true, repeated("e ", 49), 1) + won(std::string(49, 'e'))},
    {"accented_word_one_place_a_character", {}, "4\néléphant\né\nl\ne\np h a n t\n", elephant()},
    {"accented_letters_typed_together_are_guesses_in_turn", {}, "4\nçà\nàç\n",
     start + turn(true, "_ à ", 1) + turn(true, "ç à ", 1) + won("çà")},
    {"characters_of_three_and_four_bytes", {}, "4\n€\xF0\x9F\x98\x80\n\xF0\x9F\x98\x80€\n",
     start + turn(true, "_ \xF0\x9F\x98\x80 ", 1) + turn(true, "€ \xF0\x9F\x98\x80 ", 1) +
         won("€\xF0\x9F\x98\x80")},
    {"accented_capital_is_another_letter", {}, "4\né\nÉ\né\n",
     start + turn(false, "_ ", 2) + turn(true, "é ", 2) + won("é")},
    {"twelve_misses_on_an_accented_word", {}, "4\nété\nabcdefghijkl\n", twelveMissesOnAnAccentedWord()},
    {"end_of_input_at_the_word", {}, "4\n",
     holiday::menu + clear + "Bienvenue dans le jeu du pendu !\n\nSaisir le mot à deviner :"},
    {"end_of_input_at_a_letter_loses", {}, "4\nabc\n", start + ask + lost("abc")},
});
