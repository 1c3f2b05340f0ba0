/*
 * Runs argcalc with the arguments of a row and checks the text it prints, along with the exit
 * status and error stream where the row gives them. Division and subtraction appear in both orders
 * because swapped operands would change those results.
 */
#include "transcript.h"

namespace {

// Ends with a line feed that the text passed to report::usage does not have.
const std::string usage = "Usage : argcalc <opération> <nombre> <nombre>\n";

}  // namespace

// In add_single_precision the operands are floats: 16777217 has no float of its own and rounds
// back to 16777216, so a sum computed in double would fail the row.
TRANSCRIPT_TABLE(Argcalc, "argcalc", {
    {"add", {"+", "7", "2"}, "", "9.000000\n"},
    {"multiply", {"*", "7", "2"}, "", "14.000000\n"},
    {"subtract", {"-", "7", "2"}, "", "5.000000\n"},
    {"subtract_in_order", {"-", "2", "7"}, "", "-5.000000\n"},
    {"divide", {"/", "7", "2"}, "", "3.500000\n"},
    {"divide_in_order", {"/", "2", "8"}, "", "0.250000\n"},
    {"divide_six_decimals", {"/", "1", "3"}, "", "0.333333\n"},
    {"add_single_precision", {"+", "16777216", "1"}, "", "16777216.000000\n"},
    {"divide_by_zero", {"/", "1", "0"}, "", "inf\n"},
    {"real_operands", {"*", "-1.5", "2.5e1"}, "", "-37.500000\n"},
    {"operator_first_character_only", {"+5", "7", "2"}, "", "9.000000\n"},
    {"unknown_operator", {"x", "7", "2"}, "", "Non\n"},
    {"operator_not_first", {"x+", "7", "2"}, "", "Non\n"},
    {"empty_operator", {"", "7", "2"}, "", "Non\n"},
    {"text_operand_is_zero", {"+", "deux", "2"}, "", "2.000000\n"},
    {"number_then_text", {"*", "3abc", "2"}, "", "6.000000\n"},
    {"fourth_argument_ignored", {"-", "7", "2", "100"}, "", "5.000000\n"},
    // Too few arguments: nothing on the output, one usage line on the error
    // stream, status 2.
    {"two_arguments", {"+", "7"}, "", "", 2, {}, {}, usage},
    {"one_argument", {"+"}, "", "", 2, {}, {}, usage},
    {"no_argument", {}, "", "", 2, {}, {}, usage},
    {"two_accented_arguments", {"é", "à"}, "", "", 2, {}, {}, usage},
    {"result_leaves_the_error_stream_empty", {"+", "1", "2"}, "", "3.000000\n", 0, {}, {}, ""},
    {"unknown_operator_leaves_the_error_stream_empty", {"é", "1", "2"}, "", "Non\n", 0, {}, {}, ""},
    {"reads_no_input", {"+", "1", "1"}, "5\n", "2.000000\n"},
});
