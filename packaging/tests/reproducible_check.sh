#!/usr/bin/env bash
# Builds the Debian packages twice, as the README says
# (cmake --workflow --preset package), from two clones of the source that
# differ in all a packager's machine may differ in:
#                 first clone            second clone
#   path          <tmp>/a                <tmp>/elsewhere/a longer path, with blanks
#   umask         022                    002
#   time zone     UTC                    Pacific/Kiritimati (UTC+14)
#   locale        C                      C.UTF-8
#   jobs          all the cores          2
#   file times    the checkout's         2001-02-03 04:05:06
# with SOURCE_DATE_EPOCH unset in both, and compares the .deb files byte for
# byte.  Where they differ it prints diffoscope's report (Debian's
# diffoscope-minimal, installed with apt-get when missing, as root) and fails.
#
#   packaging/tests/reproducible_check.sh [--worktree]
# --worktree copies the working tree (tracked and untracked files, not the
# ignored ones) instead of cloning HEAD, to try changes not yet committed.
# KEEP=1 keeps the scratch directory.
set -euo pipefail
src=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
worktree=0
[ "${1:-}" = --worktree ] && worktree=1

work=$(mktemp -d "${TMPDIR:-/tmp}/reproducible-check.XXXXXX")
if [ "${KEEP:-0}" = 1 ]; then echo "reproducible check: keeping $work"; else trap 'rm -rf "$work"' EXIT; fi

# fresh_copy <directory>: the source, as a new clone would have it.
fresh_copy() {
  mkdir -p "$1"
  if [ "$worktree" = 0 ]; then
    git clone --quiet "$src" "$1"
    return
  fi
  (cd "$src" && git ls-files -z --cached --others --exclude-standard) |
    while IFS= read -r -d '' name; do
      [ -e "$src/$name" ] || [ -L "$src/$name" ] || continue  # deleted, not yet committed
      mkdir -p "$1/$(dirname "$name")"
      cp -P "$src/$name" "$1/$name"
    done
}

# build <clone> <umask> <time zone> <locale> <jobs>: the packages, in a
# shell of that umask, time zone and locale, without SOURCE_DATE_EPOCH.
build() {
  local clone=$1
  echo "== packages in '$clone' (umask $2, TZ=$3, LC_ALL=$4, $5 jobs)"
  if ! (cd "$clone" && umask "$2" &&
        env -u SOURCE_DATE_EPOCH TZ="$3" LC_ALL="$4" LANG="$4" CMAKE_BUILD_PARALLEL_LEVEL="$5" \
          cmake --workflow --preset package) >"$clone.log" 2>&1; then
    tail -40 "$clone.log"
    echo "reproducible check: the package build failed in '$clone'" >&2
    exit 1
  fi
}

first="$work/a"
second="$work/elsewhere/a longer path, with blanks"
# Each clone is made under the umask it is built with, as a packager's would be.
(umask 022 && fresh_copy "$first")
(umask 002 && fresh_copy "$second")
find "$second" -path "$second/.git" -prune -o -exec touch -h -d '2001-02-03 04:05:06' {} +

build "$first" 022 UTC C "$(nproc)"
build "$second" 002 Pacific/Kiritimati C.UTF-8 2

debs() { (cd "$1/build/package" && ls -- *.deb); }
[ -n "$(debs "$first")" ] || { echo "reproducible check: no .deb built" >&2; exit 1; }
if [ "$(debs "$first")" != "$(debs "$second")" ]; then
  echo "reproducible check: FAILED: the two builds made other packages:" >&2
  diff <(debs "$first") <(debs "$second") >&2 || true
  exit 1
fi

different=()
for deb in $(debs "$first"); do
  if cmp -s "$first/build/package/$deb" "$second/build/package/$deb"; then
    echo "identical: $deb ($(sha256sum <"$first/build/package/$deb" | cut -c1-16))"
  else
    different+=("$deb")
  fi
done
[ ${#different[@]} = 0 ] && { echo "reproducible check: passed"; exit 0; }

echo "reproducible check: FAILED: ${different[*]} differ between the two builds" >&2
if ! command -v diffoscope >/dev/null; then
  if [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends diffoscope-minimal \
      >"$work/diffoscope-install.log" 2>&1 || { apt-get update >/dev/null &&
      DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends diffoscope-minimal \
        >"$work/diffoscope-install.log" 2>&1; } || cat "$work/diffoscope-install.log" >&2
  else
    echo "(diffoscope is not installed and this is not root: no report)" >&2
  fi
fi
if command -v diffoscope >/dev/null; then
  for deb in "${different[@]}"; do
    diffoscope --text - "$first/build/package/$deb" "$second/build/package/$deb" || true
  done
fi
exit 1
