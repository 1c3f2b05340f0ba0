#!/usr/bin/env bash
# Builds the Debian packages twice, as the README says, from two clones of
# the source that differ in all a packager's machine may differ in, and
# compares the .deb files byte for byte.  Each factor is varied in the second
# build, all at once, so that two builds are enough:
#                 first clone            second clone
#   path          <tmp>/a                <tmp>/elsewhere/a longer path, with blanks
#   build         cmake --workflow       cmake --preset package -B build/autre-nom,
#                 --preset package       cmake --build, cpack in build/autre-nom
#                 (build/package)
#   user          this one               an ordinary user, a uid without a passwd
#                                        entry (setpriv; as root only)
#   umask         022                    002
#   time zone     UTC                    Pacific/Kiritimati (UTC+14)
#   locale        C                      fr_FR.UTF-8, the tools' messages French
#   jobs          all the cores          2
#   file times    the checkout's         2001-02-03 04:05:06
# with SOURCE_DATE_EPOCH unset in both.  A French locale missing from the
# machine is made with localedef in the scratch directory (LOCPATH), from
# the definitions of Debian's package locales, installed with apt-get when
# missing (as root).  Where the packages differ it prints diffoscope's report
# (Debian's diffoscope-minimal, installed likewise) and fails.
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
# The ordinary user of the second build goes through it.
chmod 755 "$work"
if [ "${KEEP:-0}" = 1 ]; then echo "reproducible check: keeping $work"; else trap 'rm -rf "$work"' EXIT; fi

# apt_install <package>: Debian's package, as root, once the lists are fresh if need be.
apt_install() {
  if [ "$(id -u)" != 0 ]; then
    echo "($1 is not installed and this is not root)" >&2
    return 1
  fi
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$1" \
    >"$work/$1-install.log" 2>&1 || { apt-get update >/dev/null &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "$1" \
      >"$work/$1-install.log" 2>&1; } || { cat "$work/$1-install.log" >&2; return 1; }
}

# The French locale, the machine's or one made here.
french=fr_FR.UTF-8
locpath=""
if ! locale -a 2>/dev/null | grep -qix 'fr_FR\.utf-\?8'; then
  [ -f /usr/share/i18n/locales/fr_FR ] || apt_install locales ||
    { echo "reproducible check: no definition of the locale fr_FR (package locales)" >&2; exit 1; }
  locpath="$work/locales"
  mkdir -p "$locpath"
  localedef -i fr_FR -f UTF-8 "$locpath/$french" >"$work/localedef.log" 2>&1 ||
    { cat "$work/localedef.log" >&2; echo "reproducible check: localedef $french failed" >&2; exit 1; }
fi
french_env=(LC_ALL="$french" LANG="$french")
[ -z "$locpath" ] || french_env+=(LOCPATH="$locpath")
if [ "$(env "${french_env[@]}" locale charmap 2>&1)" != UTF-8 ]; then
  echo "reproducible check: the locale $french does not work: $(env "${french_env[@]}" locale charmap 2>&1)" >&2
  exit 1
fi

# The ordinary user of the second build: a uid (and gid) no account uses.
builder=47201
as_builder=()
if [ "$(id -u)" = 0 ]; then
  if getent passwd $builder >/dev/null || getent group $builder >/dev/null; then
    echo "reproducible check: uid or gid $builder is taken on this machine: choose another" >&2
    exit 2
  fi
  as_builder=(setpriv --reuid=$builder --regid=$builder --clear-groups)
  install -d -o $builder -g $builder -m 700 "$work/home"
else
  echo "(not root: the second build is this user's too)"
  mkdir -m 700 "$work/home"
fi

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

# build <clone> <umask> <time zone> <jobs> <command> [<argument>...]: the
# packages, built by the command in a shell of that umask and time zone,
# without SOURCE_DATE_EPOCH, with the environment given before the build
# (the locale, the user).
build() {
  local clone=$1 mask=$2 zone=$3 jobs=$4
  shift 4
  echo "== packages in '$clone' (umask $mask, TZ=$zone, $jobs jobs): $*"
  if ! (cd "$clone" && umask "$mask" &&
        env -u SOURCE_DATE_EPOCH TZ="$zone" CMAKE_BUILD_PARALLEL_LEVEL="$jobs" "$@") \
        >"$clone.log" 2>&1; then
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
[ ${#as_builder[@]} = 0 ] || chown -R $builder:$builder "$second"

first_out="$first/build/package"
second_out="$second/build/autre-nom"
build "$first" 022 UTC "$(nproc)" env LC_ALL=C LANG=C cmake --workflow --preset package
# (The builder's shell: sh -c, with the build directory as its argument.)
build "$second" 002 Pacific/Kiritimati 2 "${as_builder[@]}" env HOME="$work/home" "${french_env[@]}" \
  sh -c 'cmake --preset package -B "$1" && cmake --build "$1" && cd "$1" && cpack' _ build/autre-nom
# What the second build's tools said was French where they have French
# (readelf, whose notes the build reads, among them).
if env "${french_env[@]}" readelf -n /bin/sh 2>/dev/null | grep -q "^Affichage des notes"; then
  echo "(readelf spoke French in the second build)"
else
  echo "(this machine's readelf has no French: the locale changed the character set only)"
fi

debs() { (cd "$1" && ls -- *.deb); }
[ -n "$(debs "$first_out")" ] || { echo "reproducible check: no .deb built" >&2; exit 1; }
if [ "$(debs "$first_out")" != "$(debs "$second_out")" ]; then
  echo "reproducible check: FAILED: the two builds made other packages:" >&2
  diff <(debs "$first_out") <(debs "$second_out") >&2 || true
  exit 1
fi

different=()
for deb in $(debs "$first_out"); do
  if cmp -s "$first_out/$deb" "$second_out/$deb"; then
    echo "identical: $deb ($(sha256sum <"$first_out/$deb" | cut -c1-16))"
  else
    different+=("$deb")
  fi
done
[ ${#different[@]} = 0 ] && { echo "reproducible check: passed"; exit 0; }

echo "reproducible check: FAILED: ${different[*]} differ between the two builds" >&2
command -v diffoscope >/dev/null || apt_install diffoscope-minimal || echo "(no diffoscope: no report)" >&2
if command -v diffoscope >/dev/null; then
  for deb in "${different[@]}"; do
    diffoscope --text - "$first_out/$deb" "$second_out/$deb" || true
  done
fi
exit 1
