// The console readers side by side with the C library's formatted reads on
// the same texts: what each one reads and what it leaves in the input.
//
// A row without a purpose must come out of the C library exactly as written
// in it.  A row with a purpose is where the readers differ on purpose; its
// expected outcome is the readers', and the C library must differ there, so
// that the stated reason stays true.
#include <gtest/gtest.h>

#include <cinttypes>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "console.h"
#include "memory_input.h"

namespace {

using console::Read;
using testinput::Input;

const char* name(Read r) {
  switch (r) {
    case Read::value: return "value";
    case Read::notNumber: return "notNumber";
    case Read::end: return "end";
  }
  return "?";
}

// The return of fscanf with one conversion, as a reader would say it.
Read fromCLibrary(int assigned) {
  if (assigned == 1) return Read::value;
  return assigned == EOF ? Read::end : Read::notNumber;
}

template <typename T>
bool sameValue(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) {
    if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b) && std::signbit(a) == std::signbit(b);
    return a == b && std::signbit(a) == std::signbit(b);
  } else {
    return a == b;
  }
}

// What a read left: its answer, its destination, the bytes still unread.
template <typename T>
struct Outcome {
  Read read;
  T value;
  std::string rest;
};

template <typename T>
bool operator==(const Outcome<T>& a, const Outcome<T>& b) {
  return a.read == b.read && sameValue(a.value, b.value) && a.rest == b.rest;
}

template <typename T>
std::ostream& operator<<(std::ostream& os, const Outcome<T>& o) {
  os << name(o.read) << ", value ";
  if constexpr (std::is_floating_point_v<T>) {
    os.precision(std::numeric_limits<T>::max_digits10);
  }
  return os << o.value << ", rest \"" << o.rest << '"';
}

// What a refused read must leave in its destination: what was there.
template <typename T>
constexpr T untouched = T(7);

template <typename T, typename Reader>
Outcome<T> byConsole(const std::string& text, Reader reader) {
  Input in(text);
  T value = untouched<T>;
  const Read r = reader(value, in.get());
  return {r, value, in.rest()};
}

template <typename T, typename Scan>
Outcome<T> byCLibrary(const std::string& text, Scan scan) {
  Input in(text);
  T value = untouched<T>;
  const Read r = fromCLibrary(scan(in.get(), value));
  return {r, value, in.rest()};
}

template <typename T>
void expectRow(const char* format, std::string_view text, std::string_view purpose,
               const Outcome<T>& expected, const Outcome<T>& reader,
               const Outcome<T>& cLibrary) {
  EXPECT_EQ(reader, expected) << format << " on \"" << text << '"';
  if (purpose.empty()) {
    EXPECT_EQ(cLibrary, expected) << "the C library's " << format << " on \"" << text << '"';
  } else {
    EXPECT_NE(cLibrary, expected) << "the C library's " << format << " on \"" << text
                                  << "\" now agrees, yet the row says: " << purpose;
  }
}

template <typename T>
Outcome<T> expected(Read read, T value, std::string_view rest) {
  return {read, read == Read::value ? value : untouched<T>, std::string(rest)};
}

// ---------------------------------------------------------------- integers

struct IntegerRow {
  std::string_view text;
  Read read;
  int asInt;              // "%d", readInt
  unsigned asUnsigned;    // "%u", readUnsigned
  std::int64_t asInt64;   // "%lld", readInt64
  std::string_view rest;  // the same for the three
  std::string_view purpose = {};
};

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
constexpr std::string_view loneSign = "end of input after a lone sign ends the dialogue";

const IntegerRow integerRows[] = {
    {"42", Read::value, 42, 42, 42, ""},
    {" \n -42 suite", Read::value, -42, 4294967254u, -42, " suite"},
    {"+17", Read::value, 17, 17, 17, ""},
    {"007", Read::value, 7, 7, 7, ""},
    {"12abc", Read::value, 12, 12, 12, "abc"},
    // Near the bounds of int, and their negatives.
    {"2147483647", Read::value, 2147483647, 2147483647u, 2147483647, ""},
    {"2147483648", Read::value, -2147483647 - 1, 2147483648u, 2147483648, ""},
    {"-2147483648", Read::value, -2147483647 - 1, 2147483648u, -2147483648, ""},
    {"-2147483649", Read::value, 2147483647, 2147483647u, -2147483649, ""},
    // Near 2^32.
    {"4294967295", Read::value, -1, 4294967295u, 4294967295, ""},
    {"4294967296", Read::value, 0, 0, 4294967296, ""},
    {"-4294967295", Read::value, 1, 1, -4294967295, ""},
    // Near the bounds of 64-bit integers: beyond them the value is clamped.
    {"9223372036854775807", Read::value, -1, 4294967295u, int64Max, ""},
    {"9223372036854775808", Read::value, -1, 0, int64Max, ""},
    {"-9223372036854775807", Read::value, 1, 1, -int64Max, ""},
    {"-9223372036854775808", Read::value, 0, 0, int64Min, ""},
    {"-9223372036854775809", Read::value, 0, 4294967295u, int64Min, ""},
    // Near 2^64: the largest magnitudes that do not saturate, and the first
    // that does; "%u" negates the unsaturated ones modulo 2^64.
    {"18446744073709551614", Read::value, -1, 4294967294u, int64Max, ""},
    {"18446744073709551615", Read::value, -1, 4294967295u, int64Max, ""},
    {"18446744073709551616", Read::value, -1, 4294967295u, int64Max, ""},
    {"-18446744073709551614", Read::value, 0, 2, int64Min, ""},
    {"-18446744073709551615", Read::value, 0, 1, int64Min, ""},
    {"-18446744073709551616", Read::value, 0, 4294967295u, int64Min, ""},
    {"99999999999999999999999", Read::value, -1, 4294967295u, int64Max, ""},
    {"-99999999999999999999999", Read::value, 0, 4294967295u, int64Min, ""},
    // What stops the digits stays for the next read; integers take no comma.
    {"1.5", Read::value, 1, 1, 1, ".5"},
    {"1,5", Read::value, 1, 1, 1, ",5"},
    {"0x10", Read::value, 0, 0, 0, "x10"},
    // Refused: the byte after a sign is pushed back, the sign is not.
    {"abc", Read::notNumber, 0, 0, 0, "abc"},
    {"-x", Read::notNumber, 0, 0, 0, "x"},
    {"+-3", Read::notNumber, 0, 0, 0, "-3"},
    {"-\n5", Read::notNumber, 0, 0, 0, "\n5"},
    {"-", Read::end, 0, 0, 0, "", loneSign},
    {"", Read::end, 0, 0, 0, ""},
    {" \n\t ", Read::end, 0, 0, 0, ""},
};

TEST(FormattedRead, Integers) {
  for (const IntegerRow& row : integerRows) {
    const std::string text(row.text);
    expectRow("%d", text, row.purpose, expected(row.read, row.asInt, row.rest),
              byConsole<int>(text, [](int& v, std::FILE* f) { return console::readInt(v, f); }),
              byCLibrary<int>(text, [](std::FILE* f, int& v) { return std::fscanf(f, "%d", &v); }));
    expectRow("%u", text, row.purpose, expected(row.read, row.asUnsigned, row.rest),
              byConsole<unsigned>(
                  text, [](unsigned& v, std::FILE* f) { return console::readUnsigned(v, f); }),
              byCLibrary<unsigned>(
                  text, [](std::FILE* f, unsigned& v) { return std::fscanf(f, "%u", &v); }));
    expectRow("%lld", text, row.purpose, expected(row.read, row.asInt64, row.rest),
              byConsole<std::int64_t>(
                  text, [](std::int64_t& v, std::FILE* f) { return console::readInt64(v, f); }),
              byCLibrary<std::int64_t>(text, [](std::FILE* f, std::int64_t& v) {
                return std::fscanf(f, "%" SCNd64, &v);
              }));
  }
}

// ------------------------------------------------------------------- reals

struct RealRow {
  std::string_view text;
  Read read;
  float asFloat;     // "%f", readFloat
  double asDouble;   // "%lf", readDouble
  std::string_view rest;
  std::string_view purpose = {};
};

constexpr float infF = std::numeric_limits<float>::infinity();
constexpr double infD = std::numeric_limits<double>::infinity();
constexpr float nanF = std::numeric_limits<float>::quiet_NaN();
constexpr double nanD = std::numeric_limits<double>::quiet_NaN();

constexpr std::string_view comma = "decimal comma";
constexpr std::string_view brokenWord =
    "the byte that breaks a refused word stays in the input (the C library consumes it)";
constexpr std::string_view endInRefused = "end of input in refused text ends the dialogue";
constexpr std::string_view decimalOnly = "decimal digits only, as the integer readers";

const RealRow realRows[] = {
    {"15.99", Read::value, 15.99f, 15.99, ""},
    {" \n -2.5x", Read::value, -2.5f, -2.5, "x"},
    {"00.5", Read::value, 0.5f, 0.5, ""},
    {"-.5", Read::value, -0.5f, -0.5, ""},
    {"1.", Read::value, 1.0f, 1.0, ""},
    {"-0", Read::value, -0.0f, -0.0, ""},
    {"1.5.3", Read::value, 1.5f, 1.5, ".3"},
    // Exponents, signed ones included.
    {"1.6e+1", Read::value, 16.0f, 16.0, ""},
    {"1.6E+1 7", Read::value, 16.0f, 16.0, " 7"},
    {"2e-3", Read::value, 0.002f, 0.002, ""},
    {"-1.5e-1", Read::value, -0.15f, -0.15, ""},
    {"+.5e1", Read::value, 5.0f, 5.0, ""},
    {"1e+5x", Read::value, 1e5f, 1e5, "x"},
    // An exponent mark that starts no exponent: the C library, which can take
    // back one byte only, consumes it (and its sign) and keeps the number
    // before it; so do the readers, so that both leave the same text.
    {"1.5e", Read::value, 1.5f, 1.5, ""},
    {"1e+", Read::value, 1.0f, 1.0, ""},
    {"1e-x", Read::value, 1.0f, 1.0, "x"},
    {"1e+x", Read::value, 1.0f, 1.0, "x"},
    {"1ex", Read::value, 1.0f, 1.0, "x"},
    {"5e+-3", Read::value, 5.0f, 5.0, "-3"},
    // Out of range.
    {"1e999", Read::value, infF, infD, ""},
    {"-1e999", Read::value, -infF, -infD, ""},
    {"3.4e39", Read::value, infF, 3.4e39, ""},
    {"1e-50", Read::value, 0.0f, 1e-50, ""},
    {"1e-400", Read::value, 0.0f, 0.0, ""},
    // Words.
    {"inf", Read::value, infF, infD, ""},
    {"INF\n", Read::value, infF, infD, "\n"},
    {"-inf", Read::value, -infF, -infD, ""},
    {"infx", Read::value, infF, infD, "x"},
    {"infinity", Read::value, infF, infD, ""},
    {"Infinityx", Read::value, infF, infD, "x"},
    {"nan", Read::value, nanF, nanD, ""},
    {"+nan", Read::value, nanF, nanD, ""},
    {"-nan", Read::value, -nanF, -nanD, ""},
    {"NaN 1", Read::value, nanF, nanD, " 1"},
    {"nan(12)", Read::value, nanF, nanD, "(12)"},
    {"nanx", Read::value, nanF, nanD, "x"},
    // Words cut short: refused, their bytes consumed as the C library does;
    // the byte that breaks them stays, so that a refused line keeps its end.
    {"in\n5", Read::notNumber, 0, 0, "\n5", brokenWord},
    {"nax\n", Read::notNumber, 0, 0, "x\n", brokenWord},
    {"infin\n", Read::notNumber, 0, 0, "\n", brokenWord},
    {"infinit x", Read::notNumber, 0, 0, " x", brokenWord},
    {"in", Read::end, 0, 0, "", endInRefused},
    {"-", Read::end, 0, 0, "", endInRefused},
    // Refused.
    {".x", Read::notNumber, 0, 0, "x"},
    {".\n5", Read::notNumber, 0, 0, "\n5"},
    {"e5", Read::notNumber, 0, 0, "e5"},
    {"-x", Read::notNumber, 0, 0, "x"},
    {"- 5", Read::notNumber, 0, 0, " 5"},
    {"abc", Read::notNumber, 0, 0, "abc"},
    {"", Read::end, 0, 0, ""},
    {" \n ", Read::end, 0, 0, ""},
    // A comma wherever a point is taken, and only there.
    {"1,5", Read::value, 1.5f, 1.5, "", comma},
    {"1,5\n", Read::value, 1.5f, 1.5, "\n", comma},
    {",5", Read::value, 0.5f, 0.5, "", comma},
    {"-,25e1", Read::value, -2.5f, -2.5, "", comma},
    {"3,", Read::value, 3.0f, 3.0, "", comma},
    {"1,5,3", Read::value, 1.5f, 1.5, ",3", comma},
    {"1,5.3", Read::value, 1.5f, 1.5, ".3", comma},
    {",x", Read::notNumber, 0, 0, "x", comma},
    {"1.5,3", Read::value, 1.5f, 1.5, ",3"},
    {"1e,5", Read::value, 1.0f, 1.0, ",5"},
    {"0x1p3", Read::value, 0.0f, 0.0, "x1p3", decimalOnly},
};

TEST(FormattedRead, Reals) {
  for (const RealRow& row : realRows) {
    const std::string text(row.text);
    expectRow("%f", text, row.purpose, expected(row.read, row.asFloat, row.rest),
              byConsole<float>(text, [](float& v, std::FILE* f) { return console::readFloat(v, f); }),
              byCLibrary<float>(text,
                                [](std::FILE* f, float& v) { return std::fscanf(f, "%f", &v); }));
    expectRow("%lf", text, row.purpose, expected(row.read, row.asDouble, row.rest),
              byConsole<double>(
                  text, [](double& v, std::FILE* f) { return console::readDouble(v, f); }),
              byCLibrary<double>(
                  text, [](std::FILE* f, double& v) { return std::fscanf(f, "%lf", &v); }));
  }
}

// ------------------------------------------------------------------- words

enum class Word { dropRest, leaveRest };  // readWord, readWordLeavingRest

struct WordRow {
  std::string text;
  std::size_t size;  // of the field: 4 ("%3s") or 50 ("%49s")
  Word reader;
  Read read;
  std::string word;
  std::string rest;
  std::string_view purpose = {};
};

constexpr std::string_view dropped = "bounded word: the rest of the word is dropped";
constexpr std::string_view whole =
    "whole characters: the cut falls before a letter that does not fit";

const std::string a48(48, 'a');

const std::vector<WordRow> wordRows = {
    {"  Jean Dupont\n", 50, Word::leaveRest, Read::value, "Jean", " Dupont\n"},
    {"  Jean Dupont\n", 50, Word::dropRest, Read::value, "Jean", " Dupont\n"},
    {"mot\tsuite", 4, Word::leaveRest, Read::value, "mot", "\tsuite"},
    {"abcdefgh ij", 4, Word::leaveRest, Read::value, "abc", "defgh ij"},
    {"abcdefgh ij", 4, Word::dropRest, Read::value, "abc", " ij", dropped},
    // Letters that fit exactly.
    {"aéz", 4, Word::leaveRest, Read::value, "aé", "z"},
    {"€€", 4, Word::leaveRest, Read::value, "€", "€"},
    {"aé", 4, Word::dropRest, Read::value, "aé", ""},
    // Letters that do not fit.
    {"abé x", 4, Word::leaveRest, Read::value, "ab", "é x", whole},
    {"abé x", 4, Word::dropRest, Read::value, "ab", " x", whole},
    {"a€", 4, Word::leaveRest, Read::value, "a", "€", whole},
    {a48 + "éb c", 50, Word::leaveRest, Read::value, a48, "éb c", whole},
    {a48 + "éb c", 50, Word::dropRest, Read::value, a48, " c", whole},
    // Broken bytes count one each: the input's own, kept as typed.
    {"ab\xC3 x", 4, Word::leaveRest, Read::value, "ab\xC3", " x"},
    {"\xC3\xC3\xC3\xC3", 4, Word::leaveRest, Read::value, "\xC3\xC3\xC3", "\xC3"},
    {"", 4, Word::leaveRest, Read::end, "", ""},
    {" \n ", 4, Word::dropRest, Read::end, "", ""},
};

Outcome<std::string> wordByConsole(const WordRow& row) {
  Input in(row.text);
  std::vector<char> field(row.size, 'x');
  const Read r = row.reader == Word::leaveRest
                     ? console::readWordLeavingRest(field.data(), field.size(), in.get())
                     : console::readWord(field.data(), field.size(), in.get());
  return {r, r == Read::value ? std::string(field.data()) : "", in.rest()};
}

Outcome<std::string> wordByCLibrary(const WordRow& row) {
  Input in(row.text);
  char field[50] = "";
  const int assigned =
      row.size == 4 ? std::fscanf(in.get(), "%3s", field) : std::fscanf(in.get(), "%49s", field);
  const Read r = fromCLibrary(assigned);
  return {r, r == Read::value ? std::string(field) : "", in.rest()};
}

TEST(FormattedRead, Words) {
  ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
  for (const WordRow& row : wordRows) {
    ASSERT_TRUE(row.size == 4 || row.size == 50);
    const char* format = row.reader == Word::leaveRest ? "%s, rest left" : "%s, rest dropped";
    expectRow(format, row.text, row.purpose, Outcome<std::string>{row.read, row.word, row.rest},
              wordByConsole(row), wordByCLibrary(row));
  }
}

}  // namespace
