#!/usr/bin/env bash
# Builds the Debian packages (cmake --workflow --preset package), checks them
# with lintian, installs them on this machine and tries them as two ordinary
# players of a shared class machine would:
#   - lintian -I --pedantic: no tag on any package but those overridden, and
#     each override with its reason;
#   - what a packager checks: modes 0755/0644 only, the binaries stripped
#     (no .comment either) with a build id, the static libraries without
#     .comment, documents over 4 KB compressed, atelier-dev's dependencies,
#     the section and the description's count of programs; atelier-dbgsym's
#     fields of a debug package (Auto-Built-Package, Build-Ids: the build id
#     of each debug file it holds);
#   - the class files under /etc/atelier are the package's conffiles;
#   - after dpkg -i, fairway is setgid games, its data directory root:games
#     2775, the data files 0664 and the lock files 0660, all root's;
#   - one player creates a course through atelier, the other sees it and
#     records a score, the first sees the score; the files stay root's;
#   - neither player can open the data files for writing, nor the lock files
#     at all; while fairway waits at its menu, its effective group is the
#     player's own;
#   - a link planted in place of a data file is refused, and what it points
#     to is left as it was; a lock held elsewhere makes a session name its
#     holder and ask whether to wait again: given up, the course is not
#     recorded (status 11), the files untouched; waited for once the holder
#     lets go, the course is recorded;
#   - installing the same packages again keeps the course and the score,
#     and a teacher's own class text, which filework then shows;
#   - atelier-dbgsym holds the debug information of each installed binary,
#     under /usr/lib/debug/.build-id/, by the binary's build id (readelf -n);
#   - fairway-admin: root and a member of the game's group list the courses
#     and the score, save them, remove a course and the score, and restore;
#     after each change the game shows exactly what is left and the files
#     keep their owners and modes; an ordinary player is refused, with the
#     reason, and changes nothing;
#   - another user's entries are never followed: sauve into a player's
#     directory of links and restaure of a link to /etc/shadow, by root and
#     by the member, are refused; the member swapping parcoursGolf.bin with a
#     link to a root file, then with a file of its own (RENAME_EXCHANGE),
#     while root restores, empties and removes, changes neither; bitmaptint
#     into a directory everybody writes leaves another player's link target
#     whole;
#   - a stopped session holding a lock: liste says so, the member may not
#     debloque, root's debloque resumes and ends it, the lock comes free;
#   - atelier --help and --version, man atelier, the bash completion (the
#     programs, the options, bitmapsqueeze's d and c), and a
#     hangman program built with pkg-config against atelier-dev, from files of
#     atelier-dev's declared dependencies only;
#   - dpkg --purge removes everything, /var/games/fairway and /etc/atelier
#     included.
# The packages are purged at the end whatever happens, so that the machine is
# left as it was.  Needs root, dpkg, lintian, man-db, pkg-config, setpriv
# (util-linux), flock and g++.  KEEP=1 keeps the scratch directory.
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
build="$src/build/package"
data=/var/games/fairway
class_dir=/etc/atelier/classe
fairway_dir=/usr/libexec/atelier
fairway=$fairway_dir/fairway
group=games
group_id=$(getent group $group | cut -d: -f3)
# Two ordinary players and a member of the game's group: uids (and their
# own gids) no account uses.
player1=47101
player2=47102
member=47103

[ "$(id -u)" = 0 ] || { echo "package check: needs root (dpkg -i, setpriv)" >&2; exit 2; }
for id in $player1 $player2 $member; do
  if getent passwd "$id" >/dev/null || getent group "$id" >/dev/null; then
    echo "package check: uid or gid $id is taken on this machine: choose other players" >&2
    exit 2
  fi
done
packages=(atelier atelier-dev atelier-dbgsym)
for package in "${packages[@]}"; do
  if dpkg-query -W -f '${Status}' "$package" 2>/dev/null | grep -q installed; then
    echo "package check: $package is already installed: this check would purge it" >&2
    exit 2
  fi
done

work=$(mktemp -d "${TMPDIR:-/tmp}/package-check.XXXXXX")
chmod 755 "$work"
var_games_before=absent
[ -e /var/games ] && var_games_before=present
waiting=""
cleanup() {
  [ -z "$waiting" ] || kill "$waiting" 2>/dev/null || true
  dpkg --purge "${packages[@]}" >"$work/purge-at-exit.log" 2>&1 || cat "$work/purge-at-exit.log" >&2
  if [ "${KEEP:-0}" = 1 ]; then echo "package check: keeping $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT

failures=0
fail() {
  echo "package check: FAILED: $*" >&2
  failures=$((failures + 1))
}

# as <user> <command...>: runs the command as that user (0 for root) alone,
# with no other group (AS_GROUPS=<gid>: with that one), and a home of its
# own; output in $work/out and $work/err, status in $status.
for id in 0 $player1 $player2 $member; do
  install -d -o "$id" -g "$id" -m 700 "$work/home-$id"
done
as() {
  local id=$1 groups=(--clear-groups)
  shift
  [ -z "${AS_GROUPS:-}" ] || groups=(--groups="$AS_GROUPS")
  status=0
  (cd "$work/home-$id" &&
    setpriv --reuid="$id" --regid="$id" "${groups[@]}" \
      env -i HOME="$work/home-$id" PATH=/usr/bin:/bin LANG=C.UTF-8 "$@") \
    >"$work/out" 2>"$work/err" || status=$?
}
expect_status() {
  local want=$1 what=$2
  [ "$status" = "$want" ] ||
    fail "$what: status $status, expected $want; out: $(tail -c 300 "$work/out"); err: $(head -c 300 "$work/err")"
}
# owners <path> <user:group> <mode>
owners() {
  local got
  got=$(stat -c '%U:%G %a' "$1" 2>/dev/null || echo absent)
  [ "$got" = "$2 $3" ] || fail "$1: $got, expected $2 $3"
}
data_owners() {
  owners "$fairway" root:$group 2755
  owners "$data" root:$group 2775
  for file in parcoursGolf.bin scores.bin; do
    owners "$data/$file" root:$group 664
    [ ! -L "$data/$file" ] || fail "$data/$file is a link"
  done
  for file in parcoursGolf.bin.lock scores.bin.lock; do
    owners "$data/$file" root:$group 660
  done
  owners "$data/etats" root:$group 2770
  local others
  others=$(find "$data" -mindepth 1 -not -name parcoursGolf.bin -not -name scores.bin \
             -not -name parcoursGolf.bin.lock -not -name scores.bin.lock -not -path "$data/etats" \
             -not -path "$data/etats/*")
  [ -z "$others" ] || fail "other files in $data: $others"
}

echo "== the packages"
cmake --workflow --preset package >"$work/package.log" 2>&1 || { tail -40 "$work/package.log"; exit 1; }
version=$(sed -n 's/^project(atelier VERSION \([0-9.]*\)$/\1/p' "$src/CMakeLists.txt")
[ -n "$version" ] || version=$(awk 'NR == 1 { gsub(/[()]/, "", $2); print $2 }' "$src/packaging/changelog")
arch=$(dpkg --print-architecture)
main_deb="$build/atelier_${version}_${arch}.deb"
dev_deb="$build/atelier-dev_${version}_${arch}.deb"
dbgsym_deb="$build/atelier-dbgsym_${version}_${arch}.deb"
debs=("$main_deb" "$dev_deb" "$dbgsym_deb")
for deb in "${debs[@]}"; do
  [ -f "$deb" ] || { echo "package check: no $deb" >&2; exit 1; }
done

echo "== lintian -I --pedantic"
lintian_status=0
lintian -I --pedantic "${debs[@]}" >"$work/lintian.log" 2>&1 || lintian_status=$?
[ "$lintian_status" = 0 ] || fail "lintian: status $lintian_status: $(head -20 "$work/lintian.log")"
# Tags overridden are not shown: any tag line left is one that nothing overrides.
if grep -E '^[A-Z]: ' "$work/lintian.log" | grep -vE '^N: ' >"$work/tags"; then
  fail "lintian tags that no override says why: $(head -20 "$work/tags")"
fi
lintian -I --pedantic --show-overrides "${debs[@]}" 2>/dev/null | grep -E '^O: ' | cut -d' ' -f2-3 |
  sort | uniq -c || true
# Each override has its reason: the comment just above it.
for overrides in "$src"/packaging/*.lintian-overrides; do
  awk -v file="$overrides" '/^#/ { reason = 1; next } /^[[:space:]]*$/ { reason = 0; next }
       { if (!reason) { print file ": no reason above: " $0; missing = 1 } }
       END { exit missing }' "$overrides" >"$work/reasons" || fail "$(cat "$work/reasons")"
done
# Dependencies come from the binaries.
depends=$(dpkg-deb -f "$main_deb" Depends)
grep -q 'libc6' <<<"$depends" || fail "atelier's dependencies are not computed: '$depends'"

echo "== every time in the packages is SOURCE_DATE_EPOCH: the changelog's, or the environment's"
# times <deb>: the distinct times of its ar members and of its files, in seconds.
times() {
  { LC_ALL=C TZ=UTC ar tv "$1" | awk '{ print $4, $5, $6, $7 }' | while read -r when; do date -u -d "$when" +%s; done
    dpkg-deb --fsys-tarfile "$1" | LC_ALL=C TZ=UTC tar -tv --full-time | awk '{ print $4 "T" $5 "Z" }' |
      sort -u | while read -r when; do date -u -d "$when" +%s; done
  } | sort -u | tr '\n' ' '
}
changelog_date=$(sed -n '0,/^ -- /s/^ -- .*>  //p' "$src/packaging/changelog")
changelog_epoch=$(date -u -d "$changelog_date" +%s)
for deb in "${debs[@]}"; do
  [ "$(times "$deb")" = "$changelog_epoch " ] ||
    fail "$(basename "$deb"): times $(times "$deb"), not the changelog's $changelog_epoch ($changelog_date)"
done
# (A whole minute: ar tv shows no seconds.)
SOURCE_DATE_EPOCH=1700000040 cpack --config "$build/CPackConfig.cmake" -B "$work/epoch" \
  >"$work/epoch.log" 2>&1 || { tail -20 "$work/epoch.log"; fail "cpack with SOURCE_DATE_EPOCH"; }
[ "$(times "$work/epoch/$(basename "$main_deb")")" = "1700000040 " ] ||
  fail "SOURCE_DATE_EPOCH=1700000040 is not honoured: times $(times "$work/epoch/$(basename "$main_deb")")"

echo "== modes, stripped binaries, build ids, compressed documents"
for deb in "${debs[@]}"; do
  odd=$(dpkg-deb -c "$deb" | awk '$1 !~ /^(drwxr-xr-x|-rwxr-xr-x|-rw-r--r--|lrwxrwxrwx)$/ || $2 != "root/root"')
  [ -z "$odd" ] || fail "$(basename "$deb"): entries of other modes or owners: $odd"
  members=$(ar tv "$deb")
  odd=$(grep -v '^rw-r--r-- 0/0 ' <<<"$members" || true)
  [ -z "$odd" ] || fail "$(basename "$deb"): members of other modes or owners: $odd"
done
for deb in "${debs[@]}"; do
  dpkg-deb -x "$deb" "$work/unpacked"
done
# (No `| grep -q` after a command here: with pipefail, its early exit would be
# the command's failure.)
# readelf in the C locale: its English words are read.
sections() { LC_ALL=C readelf -W -S "$1" 2>/dev/null | awk '$1 ~ /^\[/ { sub(/^ *\[ *[0-9]+\] */, ""); print $1 }'; }
build_id() { LC_ALL=C readelf -n "$1" 2>/dev/null | sed -n 's/^ *Build ID: *\([0-9a-f]*\)$/\1/p'; }
for binary in "$work/unpacked/usr/bin/atelier" "$work/unpacked/usr/libexec/atelier/"*; do
  name=${binary#"$work/unpacked"}
  present=$(sections "$binary" | grep -xE '\.comment|\.symtab|\.debug_.*|\.note' | tr '\n' ' ' || true)
  [ -z "$present" ] || fail "$name keeps $present"
  [ -n "$(build_id "$binary")" ] || fail "$name has no build id"
done
for archive in "$work/unpacked"/usr/lib/*/atelier/*.a "$work/unpacked"/usr/lib/*/atelier/*.o; do
  kept=$(LC_ALL=C readelf -W -S "$archive" | grep -oE '\] \.(comment|debug_[a-z]+)' | sort -u | tr '\n' ' ' || true)
  [ -z "$kept" ] || fail "${archive#"$work/unpacked"} keeps $kept"
done
[ -f "$work/unpacked/usr/share/doc/atelier/README.md.gz" ] || fail "README.md is not compressed"
gzip -t "$work/unpacked/usr/share/doc/atelier/README.md.gz" || fail "README.md.gz is no gzip file"
big=$(find "$work/unpacked/usr/share/doc" -type f ! -name '*.gz' ! -name copyright -size +4k)
[ -z "$big" ] || fail "documents over 4 KB left uncompressed: $big"
for package in atelier atelier-dev atelier-dbgsym; do
  [ -f "$work/unpacked/usr/share/doc/$package/copyright" ] || fail "$package has no plain copyright file"
done

echo "== atelier-dev's dependencies"
dev_depends=$(dpkg-deb -f "$dev_deb" Depends)
dev_recommends=$(dpkg-deb -f "$dev_deb" Recommends)
gcc_major=$(g++ -dumpversion | cut -d. -f1)
for want in libc6-dev "libstdc++-$gcc_major-dev | libstdc++-dev" "g++ | c++-compiler"; do
  grep -qF -- "$want" <<<"$dev_depends" || fail "atelier-dev does not depend on '$want': '$dev_depends'"
done
[ "$dev_recommends" = pkg-config ] || fail "atelier-dev recommends '$dev_recommends', not pkg-config"
[ "$(dpkg-deb -f "$dbgsym_deb" Depends)" = "atelier (= $version)" ] ||
  fail "atelier-dbgsym depends on '$(dpkg-deb -f "$dbgsym_deb" Depends)'"

echo "== the fields: sections, the count of programs, atelier-dbgsym's of a debug package"
for want in "$main_deb education" "$dev_deb devel" "$dbgsym_deb debug"; do
  read -r deb section <<<"$want"
  [ "$(dpkg-deb -f "$deb" Section)" = "$section" ] ||
    fail "$(basename "$deb"): section '$(dpkg-deb -f "$deb" Section)', expected $section"
done
programs=$(grep -cvE '^(#|$)' "$src/atelier/programs.txt")
grep -q "starts $programs small console programs" <<<"$(dpkg-deb -f "$main_deb" Description)" ||
  fail "atelier's description does not count the $programs programs: $(dpkg-deb -f "$main_deb" Description)"
[ "$(dpkg-deb -f "$dbgsym_deb" Auto-Built-Package)" = debug-symbols ] ||
  fail "atelier-dbgsym has no 'Auto-Built-Package: debug-symbols'"
held_ids=$(dpkg-deb --fsys-tarfile "$dbgsym_deb" | tar -t |
  sed -n 's|^\./usr/lib/debug/\.build-id/\([0-9a-f][0-9a-f]\)/\([0-9a-f]*\)\.debug$|\1\2|p' | sort)
field_ids=$(dpkg-deb -f "$dbgsym_deb" Build-Ids | tr ' ' '\n' | sort)
[ -n "$held_ids" ] && [ "$field_ids" = "$held_ids" ] ||
  fail "atelier-dbgsym's Build-Ids ($(wc -w <<<"$field_ids")) are not the build ids of its $(wc -w <<<"$held_ids") debug files"
[ "$(dpkg-deb -c "$dbgsym_deb" | awk '$6 !~ /\.debug$/ && $1 !~ /^d/ { print $6, $7, $8 }')" = \
  "./usr/share/doc/atelier-dbgsym -> atelier" ] ||
  fail "atelier-dbgsym holds more than debug files and the link of its document directory"
conffiles=$(dpkg-deb --ctrl-tarfile "$main_deb" | tar -xO ./conffiles 2>/dev/null || true)
etc_files=$(dpkg-deb -c "$main_deb" | awk '$1 ~ /^-/ && $6 ~ /^\.\/etc\// { sub(/^\./, "", $6); print $6 }' | LC_ALL=C sort)
[ "$conffiles" = "$etc_files" ] && grep -qx "$class_dir/fichierTexte1.txt" <<<"$conffiles" ||
  fail "atelier's conffiles ($conffiles) are not its files under /etc ($etc_files)"

echo "== dpkg -i"
dpkg -i "${debs[@]}" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "dpkg -i"; exit 1; }
data_owners
dpkg-statoverride --list "$fairway" >/dev/null || fail "no dpkg-statoverride for $fairway"
for file in parcoursGolf.bin scores.bin; do
  [ ! -s "$data/$file" ] || fail "$data/$file is not empty after the first install"
done

echo "== atelier-dbgsym: the debug information of each installed binary, by its build id"
debug_files=0
for binary in /usr/bin/atelier "$fairway_dir"/*; do
  id=$(build_id "$binary")
  debug="/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"
  if [ -z "$id" ] || [ ! -f "$debug" ]; then
    fail "$binary (build id '$id'): no $debug"
    continue
  fi
  debug_files=$((debug_files + 1))
  [ "$(build_id "$debug")" = "$id" ] || fail "$debug has the build id $(build_id "$debug"), not $id"
  grep -qx '\.debug_info' <<<"$(sections "$debug")" || fail "$debug holds no .debug_info"
  [ "$(dpkg-query -S "$debug" 2>/dev/null)" = "atelier-dbgsym: $debug" ] || fail "$debug is not atelier-dbgsym's"
done
all_debug=$(dpkg -L atelier-dbgsym | grep -c '\.debug$' || true)
[ "$all_debug" = "$debug_files" ] ||
  fail "atelier-dbgsym holds $all_debug debug files for $debug_files installed binaries"

echo "== a course of one player is the other's, and the other's score the first's"
as $player1 atelier fairway <<<$'C\nAtelier\n1\n152.5\n3\n6\nQ'
expect_status 0 "player 1 creates a course"
[ -s "$data/parcoursGolf.bin" ] || fail "the course was not written to $data/parcoursGolf.bin"
as $player2 atelier fairway <<<$'V\n0\nQ'
expect_status 0 "player 2 shows the course"
grep -aq "nom du parcours Atelier" "$work/out" || fail "player 2 does not see player 1's course"
as $player2 atelier fairway <<<"J"$'\n'"0"$'\n'"Second"$'\n'"5"$'\n'"$(printf 'x\n%.0s' {1..40})Q"
expect_status 0 "player 2 plays a round"
[ -s "$data/scores.bin" ] || fail "player 2's score was not written to $data/scores.bin"
as $player1 atelier fairway <<<$'Z\nG\nQ'
expect_status 0 "player 1 shows the ranking"
grep -aq "Second" "$work/out" || fail "player 1 does not see player 2's score"
data_owners

echo "== no player can write the data files, nor open the lock files"
for id in $player1 $player2; do
  for file in parcoursGolf.bin scores.bin; do
    as "$id" sh -c 'exec 3>>"$1"' _ "$data/$file"
    [ "$status" != 0 ] || fail "player $id can open $file for writing"
    as "$id" sh -c 'exec 3<"$1"' _ "$data/$file"
    [ "$status" = 0 ] || fail "player $id cannot read $file"
  done
  for file in parcoursGolf.bin.lock scores.bin.lock; do
    as "$id" sh -c 'exec 3<"$1"' _ "$data/$file"
    [ "$status" != 0 ] || fail "player $id can open $file"
    as "$id" flock -n "$data/$file" true
    [ "$status" != 0 ] || fail "player $id can hold $file"
  done
  as "$id" sh -c ': >"$1/planted"' _ "$data"
  [ "$status" != 0 ] || fail "player $id can create a file in $data"
done
data_owners

echo "== while fairway waits at its menu, its effective group is the player's own"
mkfifo "$work/menu-input"
chmod 666 "$work/menu-input"
(cd "$work/home-$player1" &&
  exec setpriv --reuid=$player1 --regid=$player1 --clear-groups \
    env -i HOME="$work/home-$player1" PATH=/usr/bin:/bin atelier fairway \
    <"$work/menu-input" >"$work/menu-out" 2>&1) &
waiting=$!
exec 7>"$work/menu-input"   # the input stays open: fairway waits at its menu
for _ in $(seq 100); do
  [ "$(readlink "/proc/$waiting/exe" 2>/dev/null)" = "$fairway" ] && grep -aq "Votre choix :" "$work/menu-out" && break
  sleep 0.1
done
gids=$(awk '/^Gid:/ { print $2, $3, $4 }' "/proc/$waiting/status" 2>/dev/null || echo gone)
[ "$(readlink "/proc/$waiting/exe" 2>/dev/null)" = "$fairway" ] || fail "fairway did not start: $(cat "$work/menu-out")"
read -r real effective saved <<<"$gids"
[ "$effective" = "$player1" ] || fail "fairway at its menu: effective group $effective, expected $player1 (Gid: $gids)"
[ "$real" = "$player1" ] || fail "fairway at its menu: real group $real (Gid: $gids)"
echo Q >&7
exec 7>&-
wait "$waiting" || fail "fairway ended its menu with status $?"
waiting=""

echo "== a link in place of a data file is refused"
# The link leads to a file of the very player who runs fairway, which the
# player may write: only fairway's refusal keeps it whole.
echo "le fichier de la victime" >"$work/victim"
chown $player1:$player1 "$work/victim"
cp "$work/victim" "$work/victim.before"
for file in scores.bin parcoursGolf.bin; do
  mv "$data/$file" "$work/$file.saved"
  ln -s "$work/victim" "$data/$file"
  as $player1 atelier fairway <<<"J"$'\n'"0"$'\n'"Lien"$'\n'"5"$'\n'"$(printf 'x\n%.0s' {1..40})Q"
  [ "$status" != 0 ] || fail "fairway followed a link at $file (status 0)"
  grep -aq "$file" "$work/out" "$work/err" || fail "fairway's refusal does not name $file: $(head -c 300 "$work/out" "$work/err")"
  cmp -s "$work/victim" "$work/victim.before" || fail "a link at $file let fairway write the file it points to"
  rm "$data/$file"
  mv "$work/$file.saved" "$data/$file"
done
data_owners

echo "== a lock held elsewhere: the holder named, the question asked, nothing lost"
cp "$data/parcoursGolf.bin" "$work/courses.before"
cp "$data/scores.bin" "$work/scores.before"
# Held from the start: the loads ask, and N gives up (status 11).  The lock
# is the script's, taken by flock, a process gone since: the system shows
# its number only.
exec 8<"$data/parcoursGolf.bin.lock"   # held by this script (root), not passed on
flock 8
started=$(date +%s)
as $player1 timeout 40 atelier fairway <<<$'N' 8<&-
took=$(($(date +%s) - started))
exec 8<&-
[ "$status" = 11 ] ||
  fail "a session facing a held lock: status $status after ${took}s, expected 11 (124: still waiting after 40s)"
[ "$took" -le 30 ] || fail "a session waited ${took}s for a held lock"
grep -aq "parcoursGolf.bin est occupe par une autre session (processus [0-9]*)" "$work/out" ||
  fail "the holder of the lock is not named: $(tail -c 300 "$work/out")"
grep -aq "Attendre encore ? (O/N) " "$work/out" || fail "the player is not asked whether to wait"
grep -aq "Les parcours ne sont pas charges : reessayez plus tard" "$work/out" ||
  fail "giving up does not say that the courses are not loaded: $(tail -c 300 "$work/out")"
cmp -s "$data/parcoursGolf.bin" "$work/courses.before" || fail "a session facing a held lock changed the courses"
cmp -s "$data/scores.bin" "$work/scores.before" || fail "a session facing a held lock changed the scores"
# Held while a course is created: the course typed waits in the session, and
# once the holder lets go, O records it.  The answers come through a pipe,
# each once the game has asked for it.
fifo="$work/answers"
mkfifo "$fifo"
as $player1 timeout 60 atelier fairway <"$fifo" 8<&- &
player=$!
exec 9>"$fifo"
asked() {
  for _ in $(seq 300); do grep -aq "$1" "$work/out" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
# The player's game waits for an answer (a read of its standard input), its
# files loaded and no lock held: what its output, buffered in a file, cannot
# tell.
waiting() {
  local process call fd
  for _ in $(seq 300); do
    for process in /proc/[0-9]*; do
      [ "$(cat "$process/comm" 2>/dev/null)" = fairway ] || continue
      [ "$(stat -c %u "$process" 2>/dev/null)" = $player1 ] || continue
      read -r call fd _ <"$process/syscall" 2>/dev/null || continue
      [ "$call" = 0 ] && [ "$fd" = 0x0 ] && return 0
    done
    sleep 0.1
  done
  return 1
}
waiting || fail "the session did not come to its menu"
exec 8<"$data/parcoursGolf.bin.lock"
flock 8
printf 'C\nAttendu\n1\n100\n3\n6\n' >&9
asked "Attendre encore" || fail "the session saving a course under a held lock did not ask"
exec 8<&-                              # the holder lets go
printf 'O\nQ\n' >&9
exec 9>&-
wait $player
grep -aq "Attendu" "$data/parcoursGolf.bin" || fail "the course waited for is not recorded"
cp "$data/parcoursGolf.bin" "$work/courses.before"

echo "== installing the same packages again keeps the course, the score and a teacher's class text"
# The teacher's own text, which filework's first exercise shows.
printf 'La dictée de la maîtresse.\n' >"$class_dir/fichierTexte1.txt"
cp "$class_dir/fichierTexte1.txt" "$work/class-text"
cp "$class_dir/imgBMP/image256Couleurs.bmp" "$work/class-image"
dpkg -i "${debs[@]}" >"$work/reinstall.log" 2>&1 || { cat "$work/reinstall.log"; fail "dpkg -i again"; }
cmp -s "$data/parcoursGolf.bin" "$work/courses.before" || fail "a reinstall changed the courses"
cmp -s "$data/scores.bin" "$work/scores.before" || fail "a reinstall changed the scores"
data_owners
as $player2 atelier fairway <<<$'Z\nG\nQ'
grep -aq "Second" "$work/out" || fail "the score is gone after a reinstall"
cmp -s "$class_dir/fichierTexte1.txt" "$work/class-text" ||
  fail "a reinstall replaced the teacher's class text: $(head -c 200 "$class_dir/fichierTexte1.txt")"
cmp -s "$class_dir/imgBMP/image256Couleurs.bmp" "$work/class-image" || fail "a reinstall changed the class image"
[ ! -e "$class_dir/fichierTexte1.txt.dpkg-new" ] && [ ! -e "$class_dir/fichierTexte1.txt.dpkg-dist" ] ||
  fail "a reinstall left the package's class text beside the teacher's"
as $player1 atelier filework <<<'1'
grep -qxF "Votre choix : La dictée de la maîtresse." "$work/out" ||
  fail "filework does not show the teacher's class text: $(head -c 300 "$work/out")"

echo "== fairway-admin: root and a member of the game's group list, remove and restore; a player is refused"
# courses <player>: the courses the game lists to that player, one a line.
courses() {
  as "$1" atelier fairway <<<$'V\n0\nQ'
  sed -n 's/^\(Votre choix :\)\{0,1\}\([0-9][0-9]* - .*\)$/\2/p' "$work/out"
}
# admin <uid> <command...>: fairway-admin as root (0), as the member (with
# the game's group among its groups) or as a player.
admin() {
  local id=$1
  shift
  if [ "$id" = "$member" ]; then
    AS_GROUPS=$group_id as "$id" atelier fairway-admin "$@"
  else
    as "$id" atelier fairway-admin "$@"
  fi
}
cp "$data/parcoursGolf.bin" "$work/courses.before"
cp "$data/scores.bin" "$work/scores.before"
[ "$(courses $player2)" = $'0 - Atelier\n1 - Attendu' ] || fail "the game does not list the two courses: $(courses $player2)"
for id in 0 $member; do
  admin "$id" liste
  expect_status 0 "fairway-admin liste as $id"
  for name in Atelier Attendu Second; do
    grep -aq "$name" "$work/out" || fail "fairway-admin liste as $id does not show $name: $(head -c 300 "$work/out")"
  done
done
for command in "liste" "retire parcours 0" "vide tout" "restaure $work/home-$player1"; do
  # shellcheck disable=SC2086  # the command's words
  admin $player1 $command
  [ "$status" != 0 ] || fail "a player ran fairway-admin $command (status 0)"
  grep -q "réservée à root et aux membres du groupe $group" "$work/err" ||
    fail "fairway-admin $command refuses a player without saying why: $(head -c 300 "$work/err")"
done
cmp -s "$data/parcoursGolf.bin" "$work/courses.before" && cmp -s "$data/scores.bin" "$work/scores.before" ||
  fail "a player's fairway-admin changed the files"
# The member saves, removes the first course and the score: the game shows what is left.
admin 0 sauve "$work/root-copie"
expect_status 0 "fairway-admin sauve as root"
admin $member sauve "$work/home-$member/copie"
expect_status 0 "fairway-admin sauve as the member"
cmp -s "$work/home-$member/copie/parcoursGolf.bin" "$work/courses.before" &&
  cmp -s "$work/home-$member/copie/scores.bin" "$work/scores.before" ||
  fail "the member's copy is not the files"
admin $member retire parcours 0
expect_status 0 "fairway-admin retire parcours 0 as the member"
[ "$(courses $player2)" = "0 - Attendu" ] || fail "after the removal the game lists: $(courses $player2)"
admin $member retire score 0
expect_status 0 "fairway-admin retire score 0 as the member"
as $player2 atelier fairway <<<$'Q'
! grep -aq "\[Z\] Classement" "$work/out" || fail "the removed score is still in the game's ranking"
data_owners
# Root reads no copy but its own or root's: the member's is refused, and
# nothing changes; root's own copy, made before the removals, is restored.
admin 0 restaure "$work/home-$member/copie"
[ "$status" = 1 ] && grep -q "n'est pas une copie à vous" "$work/err" ||
  fail "root restored the member's copy: status $status, $(head -c 300 "$work/err")"
admin 0 restaure "$work/root-copie"
expect_status 0 "fairway-admin restaure as root"
cmp -s "$data/parcoursGolf.bin" "$work/courses.before" && cmp -s "$data/scores.bin" "$work/scores.before" ||
  fail "the restored files are not the copy"
data_owners
[ "$(courses $player2)" = $'0 - Atelier\n1 - Attendu' ] || fail "after the restore the game lists: $(courses $player2)"
as $player1 atelier fairway <<<$'Z\nG\nQ'
grep -aq "Second" "$work/out" || fail "the restored score is not in the game's ranking"
# Root removes, the member restores.
admin 0 retire parcours 1
expect_status 0 "fairway-admin retire parcours 1 as root"
[ "$(courses $player2)" = "0 - Atelier" ] || fail "after root's removal the game lists: $(courses $player2)"
data_owners
admin $member restaure "$work/home-$member/copie"
expect_status 0 "fairway-admin restaure as the member"
cmp -s "$data/parcoursGolf.bin" "$work/courses.before" || fail "the member's restore is not the copy"
data_owners
# The member undoes its restore, then root's removal before it.
admin $member annule
expect_status 0 "fairway-admin annule as the member"
[ "$(courses $player2)" = "0 - Atelier" ] || fail "after the member's annule the game lists: $(courses $player2)"
admin 0 annule
expect_status 0 "fairway-admin annule as root"
cmp -s "$data/parcoursGolf.bin" "$work/courses.before" || fail "root's annule is not the files before its removal"
data_owners
# A score file removed and made again by hand (0644, the directory's group): the listing names it
# and the command, which only root may run, and which mends it.
rm "$data/scores.bin"
touch "$data/scores.bin"
admin 0 liste
expect_status 0 "fairway-admin liste after a touch"
grep -q "Attention : le fichier $data/scores.bin est root:$group, 0644 au lieu de root:$group, 0664 : lancez fairway-admin repare" "$work/out" ||
  fail "fairway-admin liste does not tell the file made by hand: $(tail -c 300 "$work/out")"
admin $member repare
[ "$status" = 1 ] && grep -q "réservée à root" "$work/err" ||
  fail "the member's fairway-admin repare: status $status, $(head -c 300 "$work/err")"
admin 0 repare
expect_status 0 "fairway-admin repare as root"
data_owners
as $player1 atelier fairway <<<"J"$'\n'"0"$'\n'"Repare"$'\n'"5"$'\n'"$(printf 'x\n%.0s' {1..40})Q"
expect_status 0 "a round after the repair"
as $player2 atelier fairway <<<$'Z\nG\nQ'
grep -aq "Repare" "$work/out" || fail "a score saved after the repair is not ranked: $(tail -c 300 "$work/out")"

echo "== fairway-admin and a save against another user's entries: nothing followed, nothing told"
# fingerprint <file...>: owner, group, mode, names and bytes of each.
fingerprint() { stat -c '%n %U:%G %a %h %s' "$@"; cat "$@" | md5sum; }
echo "un fichier de root" >"$work/root-file"
chmod 600 "$work/root-file"
echo "le fichier du membre" >"$work/home-$member/own"
chown $member:$member "$work/home-$member/own"
fingerprint "$work/root-file" "$work/home-$member/own" /etc/shadow >"$work/targets.before"
cp "$data/parcoursGolf.bin" "$work/courses.before"
cp "$data/scores.bin" "$work/scores.before"
# A player's directory of links, given to sauve by root and by the member.
install -d -o $player1 -g $player1 -m 755 "$work/home-$player1/liens"
ln -s "$work/root-file" "$work/home-$player1/liens/parcoursGolf.bin"
ln -s "$work/home-$member/own" "$work/home-$player1/liens/scores.bin"
chown -h $player1:$player1 "$work/home-$player1/liens/"*
chmod 755 "$work/home-$player1"
for id in 0 $member; do
  admin "$id" sauve "$work/home-$player1/liens"
  [ "$status" = 1 ] && grep -q "est à un autre utilisateur" "$work/err" ||
    fail "fairway-admin sauve into a player's directory of links as $id: status $status, $(head -c 300 "$work/err")"
done
# A player's links to /etc/shadow, and a second name of it, given to restaure.
install -d -o $player1 -g $player1 -m 755 "$work/home-$player1/ombre"
ln -s /etc/shadow "$work/home-$player1/ombre/parcoursGolf.bin"
chown -h $player1:$player1 "$work/home-$player1/ombre/parcoursGolf.bin"
for id in 0 $member; do
  admin "$id" restaure "$work/home-$player1/ombre"
  [ "$status" = 1 ] && grep -q "lien symbolique" "$work/err" && ! grep -q octets "$work/err" ||
    fail "fairway-admin restaure of a link to /etc/shadow as $id: status $status, $(head -c 300 "$work/err")"
done
# The member swaps parcoursGolf.bin with a link to a root file, then with a
# file of its own, in a loop (RENAME_EXCHANGE), while root restores, empties
# and removes: the tool refuses what it finds or works on the game's file.
admin 0 sauve "$work/home-0/copie"
expect_status 0 "fairway-admin sauve as root"
cat >"$work/echange.c" <<'C'
#define _GNU_SOURCE
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
/* echange DIR A B SECONDS: swaps DIR/A and DIR/B for SECONDS, then puts them back. */
int main(int argc, char** argv) {
  if (argc != 5) return 2;
  const int d = open(argv[1], O_PATH | O_DIRECTORY);
  if (d < 0) return 1;
  const time_t end = time(NULL) + atoi(argv[4]);
  long swaps = 0;
  while (time(NULL) < end)
    if (renameat2(d, argv[2], d, argv[3], RENAME_EXCHANGE) == 0) ++swaps;
  if (swaps % 2 != 0 && renameat2(d, argv[2], d, argv[3], RENAME_EXCHANGE) != 0) return 1;
  printf("%ld\n", swaps);
  return 0;
}
C
cc -O2 -o "$work/echange" "$work/echange.c" || fail "the swapping program does not build"
chmod 755 "$work/echange"
AS_GROUPS=$group_id as $member ln -s "$work/root-file" "$data/lien"
AS_GROUPS=$group_id as $member cp "$work/home-$member/own" "$data/sien"
for planted in lien sien; do
  AS_GROUPS=$group_id as $member "$work/echange" "$data" parcoursGolf.bin "$planted" 4 &
  swapper=$!
  runs=0
  deadline=$((SECONDS + 3))
  while [ $SECONDS -lt $deadline ]; do
    for command in "restaure $work/home-0/copie" "retire parcours 0" "vide parcours" "retire abimes"; do
      # shellcheck disable=SC2086  # the command's words
      atelier fairway-admin $command >/dev/null 2>&1 || true
      runs=$((runs + 1))
    done
  done
  wait $swapper
  [ "$(cat "$work/out")" -gt 1000 ] 2>/dev/null || fail "the member's swaps at $planted: '$(cat "$work/out" "$work/err")'"
  [ "$runs" -gt 50 ] || fail "only $runs runs of fairway-admin against the swaps at $planted"
done
fingerprint "$work/root-file" "$work/home-$member/own" /etc/shadow >"$work/targets.after"
cmp -s "$work/targets.before" "$work/targets.after" ||
  fail "a file that the links and swaps led to changed: $(diff "$work/targets.before" "$work/targets.after")"
[ "$(stat -c %u "$data/sien")" = "$member" ] && cmp -s "$data/sien" "$work/home-$member/own" ||
  fail "the member's file at $data/sien changed: $(stat -c '%u:%g %a' "$data/sien")"
rm -f "$data/lien" "$data/sien"
admin 0 restaure "$work/home-0/copie"
expect_status 0 "fairway-admin restaure after the swaps"
cmp -s "$data/parcoursGolf.bin" "$work/courses.before" && cmp -s "$data/scores.bin" "$work/scores.before" ||
  fail "the files are not the copy after the swaps"
data_owners
# bitmaptint writes to a name in a directory that everybody may write, where
# a player put a link to another player's file: the file is left whole.
install -d -o $player2 -g $player2 -m 755 "$work/home-$player2/d"
echo "le fichier de la victime" >"$work/home-$player2/d/b"
chown $player2:$player2 "$work/home-$player2/d/b"
cp "$class_dir/imgBMP/image256Couleurs.bmp" "$work/home-$player2/image.bmp"
chown $player2:$player2 "$work/home-$player2/image.bmp"
chmod 755 "$work/home-$player2"
fingerprint "$work/home-$player2/d/b" >"$work/victim.before"
install -d -m 777 "$work/ouvert"
as $player1 ln -s "$work/home-$player2/d/b" "$work/ouvert/out.bmp"
as $player2 atelier bitmaptint image.bmp "$work/ouvert/out.bmp"
[ "$status" != 0 ] || fail "bitmaptint wrote through another player's link (status 0)"
fingerprint "$work/home-$player2/d/b" | cmp -s "$work/victim.before" - ||
  fail "bitmaptint through another player's link changed the victim's file"

echo "== a stopped session that holds a lock: liste says so, debloque ends the freeze"
# The lock is flock's own (-o: the command does not get it), and flock is
# stopped as a player's game would be.
flock -o "$data/scores.bin.lock" sleep 30 &
holder=$!
for _ in $(seq 50); do grep -q "FLOCK.* $holder " /proc/locks && break; sleep 0.1; done
sleeper=$(pgrep -P $holder || true)
kill -STOP $holder
admin 0 liste scores
expect_status 0 "fairway-admin liste with a stopped holder"
grep -q "Cette session est arrêtée (suspendue)" "$work/out" && grep -q "fairway-admin debloque" "$work/out" ||
  fail "fairway-admin liste does not tell the stopped session: $(head -c 400 "$work/out")"
admin $member debloque
[ "$status" = 1 ] && grep -q "réservé à root" "$work/err" || fail "the member's debloque: status $status"
admin 0 debloque
expect_status 0 "fairway-admin debloque"
grep -q "tenu par une session arrêtée (utilisateur root, processus $holder), relancée" "$work/out" ||
  fail "debloque does not say that it resumed the session: $(head -c 400 "$work/out")"
wait $holder 2>/dev/null || true
[ -z "$sleeper" ] || kill "$sleeper" 2>/dev/null || true
flock -n "$data/scores.bin.lock" true || fail "the lock is still held after debloque"
cmp -s "$data/scores.bin" "$work/scores.before" || fail "debloque changed the scores"
data_owners

echo "== atelier --help, --version, man atelier, the completion"
as $player1 atelier --help
expect_status 0 "atelier --help"
grep -q "^  fairway  *jeu de golf" "$work/out" || fail "atelier --help does not list fairway: $(head -c 300 "$work/out")"
as $player1 atelier --version
[ "$status" = 0 ] && [ "$(cat "$work/out")" = "atelier $version" ] ||
  fail "atelier --version: status $status, '$(cat "$work/out")'"
if [ -f /usr/share/man/man1/atelier.1.gz ]; then
  man_text=$(MANWIDTH=100 man atelier 2>"$work/err") || fail "man atelier: $(head -c 300 "$work/err")"
else
  # A minimal image's dpkg may leave manual pages out (path-exclude): show the package's own.
  echo "(dpkg left /usr/share/man out: atelier(1) shown from the package)"
  man_text=$(MANWIDTH=100 man -l "$work/unpacked/usr/share/man/man1/atelier.1.gz" 2>"$work/err") ||
    fail "man -l atelier.1.gz: $(head -c 300 "$work/err")"
fi
if [ -f /usr/share/man/man8/fairway-admin.8.gz ]; then
  admin_man=$(MANWIDTH=100 man fairway-admin 2>"$work/err") || fail "man fairway-admin: $(head -c 300 "$work/err")"
else
  admin_man=$(MANWIDTH=100 man -l "$work/unpacked/usr/share/man/man8/fairway-admin.8.gz" 2>"$work/err") ||
    fail "man -l fairway-admin.8.gz: $(head -c 300 "$work/err")"
fi
for word in "adduser NOM $group" "deluser NOM $group" reconnecter annule repare "$data/etats" \
            "10 derniers" "Permission non accordée" "CODE DE RETOUR"; do
  grep -qF -- "$word" <<<"$admin_man" || fail "man fairway-admin does not name $word"
done
for word in fichierTexte1.txt filework bitmapseek "256 couleurs" personne.txt "le nom, le prénom"; do
  grep -qF -- "$word" /etc/atelier/LISEZMOI || fail "/etc/atelier/LISEZMOI does not name $word"
done
for word in fairway memberdesk piprint "$data" "$class_dir" personnes.txt personnes.b \
            adh.txt RLE.bmp image256Couleurs.bmp "atelier fairway-admin retire parcours" \
            "atelier fairway-admin restaure" "20 parcours" "50 scores" LC_MESSAGES \
            "CODE DE RETOUR" ENVIRONNEMENT NO_COLOR "VOIR AUSSI" "flock(1)"; do
  grep -qF -- "$word" <<<"$man_text" || fail "man atelier does not name $word"
done
completion=$(bash -c 'source /usr/share/bash-completion/completions/atelier
  COMP_WORDS=(atelier fai); COMP_CWORD=1; _atelier; echo "${COMPREPLY[*]}"
  COMP_WORDS=(atelier gradeb); COMP_CWORD=1; _atelier; echo "${COMPREPLY[*]}"
  COMP_WORDS=(atelier -); COMP_CWORD=1; _atelier; echo "${COMPREPLY[*]}"
  COMP_WORDS=(atelier bitmapsqueeze ""); COMP_CWORD=2; _atelier; echo "${COMPREPLY[*]}"
  COMP_WORDS=(atelier bitmapsqueeze c); COMP_CWORD=2; _atelier; echo "${COMPREPLY[*]}"')
[ "$completion" = $'fairway fairway-admin\ngradebook gradeband gradeband2\n-h --help --version\nd c\nc' ] ||
  fail "the completion offers '$completion'"

echo "== a hangman program built with pkg-config on atelier-dev, from its declared dependencies only"
moduledir=$(pkg-config --variable=moduledir atelier) || fail "pkg-config does not know atelier"
# shellcheck disable=SC2046  # the flags are words
g++ -MD -MF "$work/pendu.d" "$src/small-games/tests/pendu_driver.cpp" "$moduledir/Pendu.o" \
  $(pkg-config --cflags --libs atelier) -Wl,--trace -o "$work/pendu" >"$work/pendu.trace" 2>"$work/err" ||
  fail "the hangman program does not build: $(head -c 400 "$work/err")"
chmod 755 "$work/pendu"
as $player1 "$work/pendu" jeu chat <<<$'1\nc h a t\n2'
grep -q "Gagné ! Le mot était bien chat." "$work/out" || fail "the hangman program did not play: $(head -c 300 "$work/out")"
# Every file of this machine that the build used (the tools, the headers,
# what the linker read) belongs to atelier-dev or to a package its Depends
# and Recommends bring, step by step: the build would work with only those.
allowed=$( { echo atelier-dev; apt-cache depends --recurse --installed --no-recommends --no-suggests \
  --no-conflicts --no-breaks --no-replaces --no-enhances atelier-dev $dev_recommends; } |
  grep -v '^ ' | sed 's/:.*//' | sort -u)
# tool_path <tool>: where g++ runs it from (a bare name is looked up in PATH).
tool_path() {
  local path
  path=$(g++ -print-prog-name="$1")
  case $path in
    /*) realpath -s "$path" ;;
    *) command -v "$path" ;;
  esac
}
used=$( { for tool in cc1plus as collect2 ld; do tool_path $tool; done
          command -v g++ pkg-config
          sed -e 's/^[^:]*://' -e 's/\\$//' "$work/pendu.d" | tr ' ' '\n'
          grep -oE '^/[^ ()]+' "$work/pendu.trace"; } | grep -E '^/(usr|lib|bin)' | sort -u)
# owner <path>: the package of a file, as dpkg names it (/lib may be /usr/lib).
owner() {
  local path=$1 resolved candidate found
  resolved=$(realpath "$path")
  for candidate in "$(realpath -s "$path")" "$resolved" "${resolved#/usr}"; do
    found=$(dpkg-query -S "$candidate" 2>/dev/null | awk '!/^diversion/ && !done { sub(/[:,].*/, ""); print; done = 1 }' || true)
    if [ -n "$found" ]; then
      echo "$found"
      return 0
    fi
  done
}
for path in $used; do
  package=$(owner "$path")
  if [ -z "$package" ]; then
    fail "the hangman build used $path, which no package holds"
  elif ! grep -qx "$package" <<<"$allowed"; then
    fail "the hangman build used $path of $package, which atelier-dev does not declare"
  fi
done
[ "$(wc -w <<<"$used")" -ge 10 ] || fail "the hangman build's files were not found: $used"

echo "== dpkg --purge removes everything"
dpkg --purge "${packages[@]}" >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "dpkg --purge"; }
for path in "$data" /etc/atelier /usr/libexec/atelier /usr/bin/atelier /usr/include/atelier /usr/share/atelier \
            /usr/share/doc/atelier /usr/share/man/man1/atelier.1.gz /usr/share/doc/atelier-dbgsym \
            /usr/share/man/man8/fairway-admin.8.gz \
            "/usr/lib/debug/.build-id/${id:0:2}/${id:2}.debug"; do
  [ ! -e "$path" ] || fail "$path is still there after the purge"
done
if [ "$var_games_before" = absent ] && [ -e /var/games ]; then fail "/var/games is still there after the purge"; fi
! dpkg-statoverride --list "$fairway" >/dev/null || fail "the setgid setting of $fairway outlived the purge"

if [ "$failures" -gt 0 ]; then
  echo "package check: $failures failure(s)" >&2
  exit 1
fi
echo "package check: passed"
