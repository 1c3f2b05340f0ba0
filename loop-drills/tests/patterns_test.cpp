/*
 * Checks the drills that print shapes, bits and multiplication tables, comparing their output down
 * to blanks and line ends. Rows join a prompt constant with the expected figure, and the bounds
 * are tried at zero, below zero and at the limits of int. Where input runs out, the expected text
 * stops at the last prompt shown, with no figure after it.
 */
#include "transcript.h"

namespace {

const std::string impair = "Saisir un entier impaire :";
// Three prompts in a row with nothing between them, since no line end is printed after a question.
const std::string range = "Le début de la multiplication se fait à :"
                          "La fin de la multiplication se fait à :"
                          "Le chiffre à mutliplier est :";
const std::string entier = "Entrer une valeur entière :";
const std::string cote = "Le côté du triangle est de :";
const std::string foret = "Dans la forêt lointaine, on entend le coucou.\n"
                          "Combien de fois entend-on le coucou dans la forêt lointaine ?";
const std::string table = "Le chiffre que vous voulez mutliplier est :";
const std::string pasUnNombre = "Saisie incorrecte : un nombre est attendu.\n";

}  // namespace

// Size 3 gives two rows, as 3 / 2 + 1 is 2.5: "123", then "4" between two zeros. The closing run
// has 2 zeros for sizes 2 and 3, and 2 + 1 from size 4 on. Even sizes end the triangle with a row
// of zeros only. Rows are not aligned once numbers reach two digits, as in size 7.
TRANSCRIPT_TABLE(Triangle, "test", {
    {"one", {}, "1\n", impair + "1\n"},
    {"two", {}, "2\n", impair + "12\n00\n00"},
    {"three", {}, "3\n", impair + "123\n040\n00"},
    {"four", {}, "4\n", impair + "1234\n0560\n0000\n000"},
    {"five", {}, "5\n", impair + "12345\n06780\n00900\n000"},
    {"seven", {}, "7\n", impair + "1234567\n0891011120\n0013141500\n00016000\n000"},
    {"zero", {}, "0\n", impair + "\n"},
    {"negative", {}, "-3\n", impair},
    {"text_asks_again", {}, "trois\n3\n", impair + pasUnNombre + impair + "123\n040\n00"},
    {"end_of_input", {}, "", impair},
});

// Both bounds are included, and a range ending at the largest int must still stop. Products keep
// their low 32 bits: 65536 x 65536 is 2^32, shown as 0, and 65537 x 65536 is 65536 more.
TRANSCRIPT_TABLE(Timesrange, "timesrange", {
    {"three_to_five", {}, "3\n5\n7\n", range + "3 x 7 = 21\n4 x 7 = 28\n5 x 7 = 35\n"},
    {"start_above_end", {}, "5\n3\n7\n", range},
    {"single_line", {}, "-2 -2 3\n", range + "-2 x 3 = -6\n"},
    {"end_at_largest_int", {}, "2147483646\n2147483647\n1\n",
     range + "2147483646 x 1 = 2147483646\n2147483647 x 1 = 2147483647\n"},
    {"product_wraps", {}, "65536\n65537\n65536\n",
     range + "65536 x 65536 = 0\n65537 x 65536 = 65536\n"},
    {"end_of_input", {}, "3\n5\n", range},
});

// A space follows each group of four, the last one too, hence the trailing blank. 4294967295 does
// not fit an int and is read as -1, so it gives 32 ones.
TRANSCRIPT_TABLE(Bitprint, "bitprint", {
    {"five", {}, "5\n", entier + "0000 0000 0000 0000 0000 0000 0000 0101 "},
    {"minus_one", {}, "-1\n", entier + "1111 1111 1111 1111 1111 1111 1111 1111 "},
    {"zero", {}, "0\n", entier + "0000 0000 0000 0000 0000 0000 0000 0000 "},
    {"smallest_int", {}, "-2147483648\n", entier + "1000 0000 0000 0000 0000 0000 0000 0000 "},
    {"above_int_wraps", {}, "4294967295\n", entier + "1111 1111 1111 1111 1111 1111 1111 1111 "},
    {"end_of_input", {}, "", entier},
});

TRANSCRIPT_TABLE(Stairs, "stairs", {
    {"three", {}, "3\n", cote + "###\n##\n#\n"},
    {"one", {}, "1\n", cote + "#\n"},
    {"zero", {}, "0\n", cote},
    {"negative", {}, "-4\n", cote},
    {"end_of_input", {}, "", cote},
});

// The closing line appears even when there are no calls, but not when the input ends before a
// count.
TRANSCRIPT_TABLE(Cuckoo, "cuckoo", {
    {"twice", {}, "2\n", foret + "Coucou !\nCoucou !\nFait le coucou.\n"},
    {"zero", {}, "0\n", foret + "Fait le coucou.\n"},
    {"negative", {}, "-3\n", foret + "Fait le coucou.\n"},
    {"end_of_input", {}, "", foret},
});

// With 2147483647, which is 2^31 - 1, an even factor n wraps to -n and an odd one to 2^31 - n: 2
// gives -2 and 3 gives 2147483645.
TRANSCRIPT_TABLE(Timestable, "timestable", {
    {"nine", {}, "9\n",
     table + "0 x 9 = 0\n1 x 9 = 9\n2 x 9 = 18\n3 x 9 = 27\n4 x 9 = 36\n5 x 9 = 45\n"
             "6 x 9 = 54\n7 x 9 = 63\n8 x 9 = 72\n9 x 9 = 81\n10 x 9 = 90\n"},
    {"products_wrap", {}, "2147483647\n",
     table + "0 x 2147483647 = 0\n1 x 2147483647 = 2147483647\n2 x 2147483647 = -2\n"
             "3 x 2147483647 = 2147483645\n4 x 2147483647 = -4\n5 x 2147483647 = 2147483643\n"
             "6 x 2147483647 = -6\n7 x 2147483647 = 2147483641\n8 x 2147483647 = -8\n"
             "9 x 2147483647 = 2147483639\n10 x 2147483647 = -10\n"},
    {"end_of_input", {}, "", table},
});

TRANSCRIPT_TABLE(Sevens, "sevens", {
    {"table", {}, "",
     "0 x 7 = 0\n1 x 7 = 7\n2 x 7 = 14\n3 x 7 = 21\n4 x 7 = 28\n5 x 7 = 35\n"
     "6 x 7 = 42\n7 x 7 = 49\n8 x 7 = 56\n9 x 7 = 63\n10 x 7 = 70\n"},
});
