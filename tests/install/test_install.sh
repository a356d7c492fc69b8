#!/usr/bin/env bash
# cmake --install into a temporary prefix, then everything a user of the
# installed program meets, checked there.
#   test_install.sh BUILD_DIR TITLE_PROBE VERSION JPN_TS devsim|no-devsim [LANGUAGE]
# Exits 0 when every check passes, 1 at the first that fails.
set -uo pipefail

build=$1
probe=$2
version=$3
jpn_ts=$4
devsim=$5
language=${6:-}

work=$(mktemp -d "${TMPDIR:-/tmp}/korvo-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || {
  cat "$work/install.log" >&2
  fail "cmake --install"
}

# --- The layout: exactly these files, nothing else (no libraries, no tests).
expected=(
  bin/korvo
  bin/korvo-cli
  lib/korvo/korvo
  share/applications/korvo.desktop
  share/icons/hicolor/scalable/apps/korvo.svg
  share/korvo/translations/rurevur_chs.qm
  share/korvo/translations/rurevur_jpn.qm
  share/man/man1/korvo-cli.1
)
sizes=(16 24 32 48 64 128 256)
for s in "${sizes[@]}"; do expected+=("share/icons/hicolor/${s}x${s}/apps/korvo.png"); done
if [ "$devsim" = devsim ]; then expected+=(bin/korvo-devsim bin/korvo-demo-rom); fi
if [ -n "$language" ]; then expected+=("lib/korvo/rurevur_$language.qm"); fi
printf '%s\n' "${expected[@]}" | sort >"$work/want"
(cd "$prefix" && find . \( -type f -o -type l \) | sed 's|^\./||' | sort) >"$work/got"
diff -u "$work/want" "$work/got" || fail "the install tree holds other files than these (- missing, + unexpected)"

executables=(bin/korvo-cli lib/korvo/korvo)
if [ "$devsim" = devsim ]; then executables+=(bin/korvo-devsim bin/korvo-demo-rom); fi
for exe in "${executables[@]}"; do
  [ -x "$prefix/$exe" ] && [ ! -L "$prefix/$exe" ] || fail "$exe is not an executable file"
  # An installed program must not look for libraries in the build tree.
  if readelf -d "$prefix/$exe" | grep -E 'R(UN)?PATH' | grep -qF "$build"; then
    fail "$exe keeps a run path into the build folder: $(readelf -d "$prefix/$exe" | grep -E 'R(UN)?PATH')"
  fi
done

# bin/korvo: a relative link, so the prefix can move, to the real executable
# in the program's own folder.
[ -L "$prefix/bin/korvo" ] || fail "bin/korvo is not a symbolic link"
link=$(readlink "$prefix/bin/korvo")
case "$link" in /*) fail "bin/korvo points to an absolute path: $link" ;; esac
[ "$(readlink -f "$prefix/bin/korvo")" = "$(readlink -f "$prefix/lib/korvo/korvo")" ] ||
  fail "bin/korvo leads to $(readlink -f "$prefix/bin/korvo"), not lib/korvo/korvo"

# --- korvo-cli runs from the prefix and names this version.
out=$("$prefix/bin/korvo-cli" --version 2>"$work/version.err") || fail "installed korvo-cli --version failed: $(cat "$work/version.err")"
[ "$out" = "korvo-cli $version" ] || fail "installed korvo-cli --version printed '$out', not 'korvo-cli $version'"

if [ "$devsim" = devsim ]; then
  "$prefix/bin/korvo-demo-rom" "$work/demo.wsc" || fail "installed korvo-demo-rom failed"
  [ "$(stat -c %s "$work/demo.wsc")" -eq 4194304 ] || fail "installed korvo-demo-rom wrote $(stat -c %s "$work/demo.wsc") bytes, not 4 MB"
  "$prefix/bin/korvo-devsim" --help >"$work/devsim.help" 2>&1 || fail "installed korvo-devsim --help failed"
  grep -q MOUNTPOINT "$work/devsim.help" || fail "installed korvo-devsim --help: $(cat "$work/devsim.help")"
fi

# --- The desktop entry: valid, starting korvo from the menu path with the
# icon installed here.
desktop=$prefix/share/applications/korvo.desktop
desktop-file-validate "$desktop" >"$work/validate.out" 2>&1 || { cat "$work/validate.out" >&2; fail "desktop-file-validate"; }
[ -s "$work/validate.out" ] && { cat "$work/validate.out" >&2; fail "desktop-file-validate has remarks"; }
for line in 'Exec=korvo' 'Icon=korvo' 'Categories=Utility;' 'Type=Application'; do
  grep -qxF "$line" "$desktop" || fail "korvo.desktop has no line '$line'"
done
grep -q '^Name=.' "$desktop" && grep -q '^Comment=.' "$desktop" || fail "korvo.desktop needs a Name and a Comment"

# --- The icon: each PNG has the size of the folder it lies in.
for s in "${sizes[@]}"; do
  png=$prefix/share/icons/hicolor/${s}x${s}/apps/korvo.png
  file -b "$png" | grep -q "^PNG image data, $s x $s," || fail "${s}x${s}/apps/korvo.png is $(file -b "$png")"
done
file -b "$prefix/share/icons/hicolor/scalable/apps/korvo.svg" | grep -q '^SVG' || fail "korvo.svg is not an SVG image"

# --- The man page: found by man under the prefix, rendered without warnings,
# and naming every command and option that korvo-cli --help names.
page=$prefix/share/man/man1/korvo-cli.1
found=$(MANPATH=$prefix/share/man man -w korvo-cli 2>&1) || fail "man -w korvo-cli under the prefix: $found"
[ "$found" = "$page" ] || fail "man -w korvo-cli found '$found', not $page"
LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$work/man.err" ||
  { cat "$work/man.err" >&2; fail "man -l could not render korvo-cli.1"; }
[ -s "$work/man.err" ] && { cat "$work/man.err" >&2; fail "korvo-cli.1 renders with warnings"; }
grep -qF "Korvo Driver $version" "$page" || fail "korvo-cli.1 does not name version $version"
LC_ALL=C.UTF-8 MANWIDTH=200 man -E ascii -l "$page" 2>/dev/null | col -b >"$work/man.txt"
for section in NAME SYNOPSIS DESCRIPTION COMMANDS OPTIONS SIZES 'EXIT STATUS' ENVIRONMENT EXAMPLES; do
  grep -qx "$section" "$work/man.txt" || fail "korvo-cli.1 has no section $section"
done
grep -qw KORVO_DEVICE "$work/man.txt" || fail "korvo-cli.1 does not describe KORVO_DEVICE"
for tool in korvo-devsim korvo-demo-rom; do
  grep -qw -- "$tool" "$work/man.txt" || fail "korvo-cli.1 does not describe $tool"
done
"$prefix/bin/korvo-cli" --help >"$work/help.txt" 2>&1 || fail "installed korvo-cli --help failed"
commands=$(sed -n '/^Commands:/,/^$/p' "$work/help.txt" | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
[ -n "$commands" ] || fail "no commands found in korvo-cli --help"
options=$(grep -o -- '--[a-z][a-z-]*' "$work/help.txt" | sort -u)
# The entries' tags: the lines of the COMMANDS and OPTIONS sections that are
# not indented as body text.
awk '/^[A-Z]/ { keep = ($0 == "COMMANDS" || $0 == "OPTIONS") } keep && /^       [^ ]/' "$work/man.txt" >"$work/man.tags"
for cmd in $commands; do
  grep -q -- "^       $cmd\\b" "$work/man.tags" || fail "korvo-cli --help names the command '$cmd', korvo-cli.1 has no entry for it"
done
for option in $options; do
  grep -qw -- "$option" "$work/man.tags" || fail "korvo-cli --help names '$option', no entry of korvo-cli.1 does"
done

# --- The window program started through bin/korvo finds the catalogue that
# lies beside its real executable: English without one; with the language
# switch the man page shows (a link from share/korvo/translations into the
# program's folder), the Japanese title.
window_title() {  # window_title VAR: starts the installed korvo, sets VAR to its title
  LD_PRELOAD=$probe timeout 60 "$prefix/bin/korvo" >"$work/korvo.out" 2>&1
  local rc=$?
  [ "$rc" -eq 0 ] || { cat "$work/korvo.out" >&2; fail "installed korvo ended with exit status $rc"; }
  printf -v "$1" '%s' "$(sed -n 's/^window title: //p' "$work/korvo.out" | head -n 1)"
}
window_title english
case "$language" in
  "") [[ "$english" == "Korvo Driver "* ]] || fail "installed korvo without a catalogue: title '$english'" ;;
  *) [ -n "$english" ] || fail "installed korvo showed no title" ;;
esac

switch=$(sed -n 's/^ln \\-s \(.*rurevur_chs\.qm .*\)$/ln -s \1/p' "$page" | sed 's/rurevur_chs/rurevur_jpn/')
[ -n "$switch" ] || fail "korvo-cli.1 shows no 'ln -s' language switch"
read -r -a argv <<<"${switch//\/usr\//$prefix/}"
[ -z "$language" ] || rm -f "$prefix/lib/korvo/rurevur_$language.qm"
"${argv[@]}" || fail "the language switch of korvo-cli.1 failed: ${argv[*]}"
[ -e "$prefix/lib/korvo/rurevur_jpn.qm" ] || fail "the language switch '${argv[*]}' put no catalogue beside korvo"
want=$(grep -A1 '<source>Korvo Driver ' "$jpn_ts" | sed -n 's/.*<translation>\(.*\)<\/translation>.*/\1/p' | head -n 1)
[ -n "$want" ] || fail "no Japanese translation of the title in $jpn_ts"
window_title japanese
[[ "$japanese" == "$want"* ]] || fail "installed korvo with rurevur_jpn.qm beside it: title '$japanese', expected it to begin '$want'"
echo "install tree under $prefix: ${#expected[@]} files checked; window titles '$english' and '$japanese'"
