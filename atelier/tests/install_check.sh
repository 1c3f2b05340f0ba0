#!/usr/bin/env bash
# Builds the workspace as a packager or a newcomer does (a plain Release
# build, no preset; warnings as errors so that CI sees them), installs it
# into a temporary prefix whose name holds a blank, and checks the result:
#   - the build writes nothing into the prefix; bin/ holds atelier alone;
#   - atelier lists every installed program, starts each one exactly as the
#     program itself runs, and refuses an unknown name with status 2;
#   - a course created by the installed golf game is there at its next start
#     (and in the installed fairway-admin's listing), and still there after a
#     second install;
#   - the prefix still works once moved, and DESTDIR stages a whole install;
#   - the routine modules export only what their headers declare, and each
#     delivered object module links with the installed libraries through the
#     pkg-config file; a hangman program links the hangman module that way;
#   - atelier --help and --version (and their refusal of an argument), the
#     manual page, the bash completion;
#   - the build tree's own atelier, <build>/bin/atelier, starts its programs;
#   - as root, an install with a golf data group: fairway setgid (fairway-admin
#     not), its data directory and files of root and the group with their
#     modes, kept by a second install.
# CXX chooses the compiler (e.g. CXX=clang++); KEEP=1 keeps the directory.
# BUILD=<build tree> checks the install of a tree a preset has built already
# (CI's clang tree, which the clang workflow has just built): the check gives
# it its prefix, builds only what the prefix changes (the programs that name
# their installed data directories, the manual page) and gives the tree its
# own prefix back at the end.
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/install-check.XXXXXX")
prefix="$work/the prefix"
build="$work/build"
own_prefix=""
if [ -n "${BUILD:-}" ]; then
  build=$(cd "$BUILD" && pwd)
  own_prefix=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
  [ -n "$own_prefix" ] || { echo "install check: $BUILD is no configured build tree" >&2; exit 1; }
fi
finish() {
  if [ -n "$own_prefix" ]; then
    cmake -S "$src" -B "$build" -DFAIRWAY_GROUP= -DCMAKE_INSTALL_PREFIX="$own_prefix" >/dev/null
  fi
  if [ "${KEEP:-0}" = 1 ]; then echo "install check: keeping $work"; else rm -rf "$work"; fi
}
trap finish EXIT
atelier="$prefix/bin/atelier"
programs="$prefix/libexec/atelier"
modules="$prefix/lib/atelier"
headers="$prefix/include/atelier"
export PKG_CONFIG_PATH="$prefix/lib/pkgconfig"

failures=0
fail() {
  echo "install check: FAILED: $*" >&2
  failures=$((failures + 1))
}
# expect_status <status> <what> <command...>: runs the command, output in $work/out and $work/err.
expect_status() {
  local want=$1 what=$2 got=0
  shift 2
  "$@" >"$work/out" 2>"$work/err" || got=$?
  [ "$got" = "$want" ] || fail "$what: status $got, expected $want; stderr: $(head -c 300 "$work/err")"
}

if [ -n "$own_prefix" ]; then
  echo "== configure, build and install the tree $build"
  cmake -S "$src" -B "$build" -DCMAKE_INSTALL_PREFIX="$prefix" >"$work/configure.log" ||
    { cat "$work/configure.log"; exit 1; }
else
  echo "== configure, build and install (${CXX:-default compiler})"
  cmake -S "$src" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_TESTING=OFF -DCMAKE_COMPILE_WARNING_AS_ERROR=ON >"$work/configure.log" ||
    { cat "$work/configure.log"; exit 1; }
fi
cmake --build "$build" --parallel "$(nproc)"
[ ! -e "$prefix" ] || fail "the build wrote into the prefix: $(find "$prefix" | head -5)"
cmake --install "$build" >"$work/install.log"

echo "== layout"
[ "$(ls "$prefix/bin")" = atelier ] || fail "bin/ holds more than atelier: $(ls "$prefix/bin" | tr '\n' ' ')"
for file in lib/atelier/Pendu.o lib/atelier/biblioPerso.o lib/atelier/bibliotheque_perso.o \
            lib/atelier/holidaykit.o lib/atelier/libconsole.a lib/atelier/libreport.a \
            lib/atelier/libclock.a \
            include/atelier/gestionPendu.h include/atelier/biblioPerso.h \
            include/atelier/bibliotheque_perso.h include/atelier/console.h include/atelier/clock.h \
            include/atelier/reader.h include/atelier/text.h lib/pkgconfig/atelier.pc \
            share/man/man1/atelier.1.gz share/man/man8/fairway-admin.8.gz share/atelier/LISEZMOI \
            share/bash-completion/completions/atelier share/doc/atelier/copyright \
            share/doc/atelier/changelog.gz share/doc/atelier/README.md share/doc/atelier/NEWS.md; do
  [ -f "$prefix/$file" ] || fail "$file is not installed"
done
# Nothing with a generic name right in include/ or lib/, where other packages' files are.
stray=$(find "$prefix/include" "$prefix/lib" -maxdepth 1 -type f)
[ -z "$stray" ] || fail "files directly in include/ or lib/: $stray"
installed=$(ls "$programs" | LC_ALL=C sort)
listed_in_table=$(cmake -DTABLE="$src/atelier/programs.txt" -P "$src/cmake/ProgramTable.cmake" |
  cut -f1 | LC_ALL=C sort)
[ "$installed" = "$listed_in_table" ] ||
  fail "libexec/atelier differs from the program table: $(diff <(echo "$installed") <(echo "$listed_in_table") | tr '\n' ' ')"

echo "== atelier lists the programs"
expect_status 0 "atelier alone" "$atelier"
[ ! -s "$work/err" ] || fail "atelier alone wrote on standard error"
for program in $installed; do
  grep -q "^  $program  *[^ ]" "$work/out" || fail "atelier does not list $program"
done
[ "$(grep -c '^  [^ ]' "$work/out")" = "$(echo "$installed" | wc -l)" ] || fail "atelier lists other lines than the programs"
cp "$work/out" "$work/list"

echo "== atelier --help, -h and --version"
for option in --help -h; do
  expect_status 0 "atelier $option" "$atelier" "$option"
  cmp -s "$work/out" "$work/list" || fail "atelier $option does not show the list of atelier alone"
  [ ! -s "$work/err" ] || fail "atelier $option wrote on standard error"
done
expect_status 0 "atelier --version" "$atelier" --version
project_version=$(sed -n 's/^project(atelier VERSION \([0-9.]*\)$/\1/p' "$src/CMakeLists.txt")
[ "$(cat "$work/out")" = "atelier $project_version" ] || fail "atelier --version printed '$(cat "$work/out")'"
for option in --help -h --version; do
  expect_status 2 "atelier $option x" "$atelier" "$option" x
  [ ! -s "$work/out" ] || fail "atelier $option x wrote on standard output"
  grep -q "^atelier : $option ne prend pas d'argument" "$work/err" ||
    fail "atelier $option x: $(head -c 200 "$work/err")"
done

echo "== the manual page and the completion"
if command -v man >/dev/null; then
  man_text=$(MANWIDTH=100 man -l "$prefix/share/man/man1/atelier.1.gz" 2>"$work/err") ||
    fail "man cannot show atelier(1): $(head -c 300 "$work/err")"
  for program in $installed; do
    grep -qE "^ +$program( |\$)" <<<"$man_text" || fail "atelier(1) does not list $program"
  done
  for place in "$prefix/libexec/atelier" "$prefix/var/games/fairway/scores.bin" \
               "$prefix/share/atelier/classe" "$prefix/share/atelier/voisin/personne.txt"; do
    grep -qF "$place" <<<"$man_text" || fail "atelier(1) does not name $place"
  done
else
  echo "(man is not installed: atelier(1) not shown)"
fi
completion=$(bash -c 'source "$1/share/bash-completion/completions/atelier"
  complete_words() { COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=(); _atelier; echo "${COMPREPLY[*]}"; }
  complete_words atelier fa; complete_words atelier bitmaps; complete_words atelier --v
  complete_words atelier ""; complete_words atelier fairway ""; complete_words atelier -' _ "$prefix")
mapfile -t offered <<<"$completion"
fa=${offered[0]:-} bitmaps=${offered[1]:-} version=${offered[2]:-} all=${offered[3]:-} after=${offered[4]:-}
dash=${offered[5]:-}
[ "$fa" = "fairway fairway-admin" ] || fail "completion of 'atelier fa': '$fa'"
[ "$bitmaps" = "bitmapsqueeze bitmapseek" ] || fail "completion of 'atelier bitmaps': '$bitmaps'"
[ "$version" = --version ] || fail "completion of 'atelier --v': '$version'"
[ "$dash" = "-h --help --version" ] || fail "completion of 'atelier -': '$dash'"
[ "$(tr ' ' '\n' <<<"$all" | grep -v '^-' | LC_ALL=C sort)" = "$installed" ] ||
  fail "completion of 'atelier ' is not the list of programs: '$all'"
[ -z "$after" ] || fail "completion after a program's name offers names: '$after'"

echo "== atelier refuses what is no program"
# Each told as what it is: a name no program has, an option atelier does
# not know, an empty name.
for name in inconnu ../atelier/leapyear ./leapyear --foo ""; do
  case $name in
    -*) told="option inconnue : $name" ;;
    "") told="le nom du programme est vide" ;;
    *) told="aucun programme ne s'appelle « $name »" ;;
  esac
  expect_status 2 "atelier '$name'" "$atelier" "$name"
  [ ! -s "$work/out" ] || fail "atelier '$name' wrote on standard output"
  [ "$(head -n 1 "$work/err")" = "atelier : $told" ] ||
    fail "atelier '$name' is not told as « $told »: $(head -c 200 "$work/err")"
  grep -qF "$(sed -n 5p "$work/list")" "$work/err" || fail "atelier '$name' does not list the programs"
done

echo "== atelier starts every program as it runs by itself"
# (An output that changes from run to run, such as printed addresses, is not compared.)
for program in $installed; do
  direct=0 again=0 through=0
  (cd "$work" && timeout 120 "$programs/$program" </dev/null >"$work/direct" 2>&1) || direct=$?
  (cd "$work" && timeout 120 "$programs/$program" </dev/null >"$work/again" 2>&1) || again=$?
  (cd "$work" && timeout 120 "$atelier" "$program" </dev/null >"$work/through" 2>&1) || through=$?
  [ "$through" -lt 126 ] || fail "atelier $program: status $through (not started, or killed)"
  [ "$through" = "$direct" ] || fail "atelier $program: status $through, the program alone $direct"
  if cmp -s "$work/direct" "$work/again"; then
    cmp -s "$work/direct" "$work/through" || fail "atelier $program: output differs from the program's own"
  fi
done
expect_status 0 "atelier leapyear" "$atelier" leapyear <<<2000
grep -q "bissextile" "$work/out" || fail "atelier leapyear did not read its input: $(cat "$work/out")"
expect_status 0 "atelier argcalc + 2 3" "$atelier" argcalc + 2 3
[ "$(cat "$work/out")" = "5.000000" ] || fail "atelier argcalc + 2 3 printed '$(cat "$work/out")'"
for program in fairway bitmapseek filework; do  # the programs with data directories
  expect_status 0 "atelier $program at end of input" "$atelier" "$program" </dev/null
done

echo "== the build tree's atelier starts the build tree's programs"
expect_status 0 "build/bin/atelier leapyear" "$build/bin/atelier" leapyear <<<2000
grep -q "bissextile" "$work/out" || fail "the build tree's atelier did not run leapyear: $(cat "$work/out")"
expect_status 0 "build/bin/atelier" "$build/bin/atelier"
cmp -s "$work/out" "$work/list" || fail "the build tree's atelier lists other programs than the installed one"

echo "== a course created by the installed golf game is there at its next start"
course_file="$prefix/var/games/fairway/parcoursGolf.bin"
[ -f "$course_file" ] && [ ! -s "$course_file" ] || fail "the install did not prepare an empty $course_file"
expect_status 0 "creating a course" "$atelier" fairway <<<$'C\nAtelier\n1\n152.5\n3\n6\nQ'
[ -s "$course_file" ] || fail "the course was not written to $course_file"
show_course() {
  expect_status 0 "showing the course ($1)" "$atelier" fairway <<<$'V\n0\nQ'
  grep -aq "0 - Atelier" "$work/out" || fail "the course is not listed $1"
  grep -aq "nom du parcours Atelier" "$work/out" || fail "the course is not shown $1"
}
show_course "at the next start"
# The installed administration tool works on the installed game's files.
expect_status 0 "listing the courses with fairway-admin" "$atelier" fairway-admin liste parcours
grep -q "^0 - Atelier$" "$work/out" || fail "fairway-admin does not list the installed course: $(head -c 300 "$work/out")"
cp "$course_file" "$work/courses"
cmake --install "$build" >/dev/null
cmp -s "$course_file" "$work/courses" || fail "a second install changed the course file"
show_course "after a second install"

echo "== a moved prefix, a link to atelier, a staged install"
mv "$prefix" "$work/moved"
expect_status 0 "atelier of a moved prefix" "$work/moved/bin/atelier" leapyear <<<2000
grep -q "bissextile" "$work/out" || fail "atelier of a moved prefix did not run leapyear"
mv "$work/moved" "$prefix"
ln -s "$atelier" "$work/atelier-link"
expect_status 0 "atelier through a link" "$work/atelier-link" leapyear <<<2000
DESTDIR="$work/stage" cmake --install "$build" >/dev/null
[ -x "$work/stage$atelier" ] || fail "DESTDIR did not stage bin/atelier"
[ -f "$work/stage$course_file" ] && [ ! -s "$work/stage$course_file" ] ||
  fail "DESTDIR did not stage an empty course file"
[ -f "$work/stage$prefix/share/atelier/classe/imgBMP/image256Couleurs.bmp" ] ||
  fail "DESTDIR did not stage the class directory's bitmap"

echo "== the routine modules export what their headers declare, no more"
# Functions a header declares (and does not define): name, parameters, ';'.
declared() {
  sed -e 's://.*$::' "$1" | tr '\n' ' ' |
    grep -oE '[A-Za-z_][A-Za-z0-9_:]*[[:space:]]*\([^(){};]*\)[^(){};=]*;' |
    sed -E 's/[[:space:]]*\(.*//' | sort -u
}
# Symbols the object defines for other objects, by their demangled names.
# Vague-linkage ones (u, V, W: inline variables and functions, template
# instances) are left out: any object using a header's inline entity has them.
exported() {
  nm -C -g --defined-only "$1" | sed -nE 's/^[0-9a-fA-F]+ [ABCDGRST] //p' | sed 's/(.*//' | sort -u
}
for pair in Pendu.o:gestionPendu.h biblioPerso.o:biblioPerso.h \
            bibliotheque_perso.o:bibliotheque_perso.h; do
  module=${pair%%:*} header=${pair#*:}
  want=$(declared "$headers/$header")
  got=$(exported "$modules/$module")
  [ -n "$want" ] || fail "no routine found in $header"
  extra=$(comm -13 <(echo "$want") <(echo "$got"))
  missing=$(comm -23 <(echo "$want") <(echo "$got"))
  [ -z "$extra" ] || fail "$module exports what $header does not declare: $(echo "$extra" | tr '\n' ' ')"
  [ -z "$missing" ] || fail "$module does not define what $header declares: $(echo "$missing" | tr '\n' ' ')"
done

echo "== each object module links with the installed libraries, through pkg-config"
cxx=${CXX:-c++}
# The prefix holds a blank, which pkg-config gives escaped: its flags go through eval.
flags=$(pkg-config --cflags --libs atelier) || fail "pkg-config does not know atelier"
moduledir=$(pkg-config --variable=moduledir atelier)
eval "[ -d $moduledir ]" || fail "pkg-config's moduledir is not the modules' directory: $moduledir"
printf '#include "gestionPendu.h"\n#include "biblioPerso.h"\n#include "bibliotheque_perso.h"\nint main() { return 0; }\n' >"$work/uses.cpp"
for module in Pendu.o biblioPerso.o bibliotheque_perso.o; do
  eval "\"\$cxx\" \"\$work/uses.cpp\" $moduledir/$module $flags -o \"\$work/uses\"" 2>"$work/err" ||
    fail "$module does not link with the installed libraries: $(head -c 400 "$work/err")"
done
eval "\"\$cxx\" $moduledir/holidaykit.o $flags -o \"\$work/holidaykit\"" 2>"$work/err" ||
  fail "holidaykit.o does not link with the installed libraries: $(head -c 400 "$work/err")"
# A hangman program on the module, as its users build one: it plays.  (The
# headers are C++17: g++'s default, not clang++ 14's.)
eval "\"\$cxx\" -std=c++17 \"\$src/small-games/tests/pendu_driver.cpp\" $moduledir/Pendu.o $flags -o \"\$work/pendu\"" \
  2>"$work/err" || fail "a hangman program does not build on Pendu.o: $(head -c 400 "$work/err")"
expect_status 0 "the hangman program" "$work/pendu" jeu chat <<<$'1\nc h a t\n2\n'
grep -q "Gagné ! Le mot était bien chat." "$work/out" || fail "the hangman program did not play: $(head -c 300 "$work/out")"

if [ "$(id -u)" = 0 ] && getent group games >/dev/null; then
  echo "== as root, an install whose golf data belong to a group"
  shared="$work/shared prefix"
  cmake -S "$src" -B "$build" -DFAIRWAY_GROUP=games -DCMAKE_INSTALL_PREFIX="$shared" >/dev/null
  cmake --build "$build" --parallel "$(nproc)" >/dev/null
  cmake --install "$build" >"$work/install.log"
  data="$shared/var/games/fairway"
  # owner:group mode of each path, as stat shows them
  for want in "root:games 2755 $shared/libexec/atelier/fairway" \
              "root:root 755 $shared/libexec/atelier/fairway-admin" "root:games 2775 $data" \
              "root:games 664 $data/parcoursGolf.bin" "root:games 664 $data/scores.bin" \
              "root:games 660 $data/parcoursGolf.bin.lock" "root:games 660 $data/scores.bin.lock" \
              "root:games 2770 $data/etats"; do
    path=${want#* * }
    got=$(stat -c '%U:%G %a' "$path" 2>/dev/null || echo absent)
    [ "$got $path" = "$want" ] || fail "$path: $got, expected ${want% "$path"}"
  done
  chmod 600 "$data/scores.bin"
  cmake --install "$build" >/dev/null
  [ "$(stat -c %a "$data/scores.bin")" = 600 ] || fail "a second install changed an existing data file"
  cmake -S "$src" -B "$build" -DFAIRWAY_GROUP= -DCMAKE_INSTALL_PREFIX="$prefix" >/dev/null
fi

if [ "$failures" -gt 0 ]; then
  echo "install check: $failures failure(s)" >&2
  exit 1
fi
echo "install check: passed"
