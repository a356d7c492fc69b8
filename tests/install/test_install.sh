#!/usr/bin/env bash
# cmake --install into a temporary prefix, then everything a user of the
# installed program meets, checked there.
#   test_install.sh BUILD_DIR TITLE_PROBE VERSION SOURCE_DIR devsim|no-devsim
# Exits 0 when every check passes, 1 at the first that fails.
set -uo pipefail

build=$1
probe=$2
version=$3
source=$4
devsim=$5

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
  share/korvo/translations/rurevur_en.qm
  share/korvo/translations/rurevur_chs.qm
  share/korvo/translations/rurevur_jpn.qm
  share/man/man1/korvo.1.gz
  share/man/man1/korvo-cli.1.gz
  share/doc/korvo/copyright
  share/doc/korvo/changelog.gz
  share/doc/korvo/README.md
)
sizes=(16 24 32 48 64 128 256)
for s in "${sizes[@]}"; do expected+=("share/icons/hicolor/${s}x${s}/apps/korvo.png"); done
pages=(korvo korvo-cli)
if [ "$devsim" = devsim ]; then
  expected+=(bin/korvo-devsim bin/korvo-demo-rom share/man/man1/korvo-devsim.1.gz share/man/man1/korvo-demo-rom.1.gz)
  pages+=(korvo-devsim korvo-demo-rom)
fi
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

# --- The manual pages: gzip -9n (no name, no time stamp, best compression),
# found by man under the prefix, rendered without warnings, naming this
# version.
gz_header() {  # gz_header FILE: the flag, time stamp and extra-flag bytes
  od -An -tu1 -j3 -N6 "$1" | tr -s ' ' | sed 's/^ //'
}
for name in "${pages[@]}"; do
  page=$prefix/share/man/man1/$name.1.gz
  gzip -t "$page" || fail "$name.1.gz is not a gzip file"
  # FLG 0 (no file name), MTIME 0, XFL 2 (the slowest, best compression).
  [ "$(gz_header "$page")" = "0 0 0 0 0 2" ] || fail "$name.1.gz was not made with gzip -9n: header bytes $(gz_header "$page")"
  found=$(MANPATH=$prefix/share/man man -w "$name" 2>&1) || fail "man -w $name under the prefix: $found"
  [ "$found" = "$page" ] || fail "man -w $name found '$found', not $page"
  LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" >/dev/null 2>"$work/man.err" ||
    { cat "$work/man.err" >&2; fail "man -l could not render $name.1.gz"; }
  [ -s "$work/man.err" ] && { cat "$work/man.err" >&2; fail "$name.1.gz renders with warnings"; }
  zcat "$page" | grep -qF "Korvo Driver $version" || fail "$name.1.gz does not name version $version"
  LC_ALL=C.UTF-8 MANWIDTH=200 man -E ascii -l "$page" 2>/dev/null | col -b >"$work/$name.txt"
  for section in NAME SYNOPSIS DESCRIPTION 'SEE ALSO'; do
    grep -qx "$section" "$work/$name.txt" || fail "$name.1.gz has no section $section"
  done
done
changelog=$prefix/share/doc/korvo/changelog.gz
[ "$(gz_header "$changelog")" = "0 0 0 0 0 2" ] || fail "changelog.gz was not made with gzip -9n"
zcat "$changelog" | head -n 1 | grep -qF "korvo ($version)" || fail "changelog.gz does not begin with version $version"

# man_tags PAGE_TEXT SECTION,SECTION...: the entries' tags of those sections
# (and subsections), the lines not indented as body text.
man_tags() {
  awk -v want="$2" 'BEGIN { n = split(want, w, ",") }
    /^[A-Z]/ || /^   [A-Z]/ { keep = 0; t = $0; sub(/^ +/, "", t); for (i = 1; i <= n; i++) if (t == w[i]) keep = 1; next }
    keep && /^       [^ ]/' "$1"
}

# korvo-cli.1: every command and option of korvo-cli --help has an entry.
for section in COMMANDS OPTIONS SIZES 'EXIT STATUS' ENVIRONMENT EXAMPLES; do
  grep -qx "$section" "$work/korvo-cli.txt" || fail "korvo-cli.1.gz has no section $section"
done
grep -qw KORVO_DEVICE "$work/korvo-cli.txt" || fail "korvo-cli.1.gz does not describe KORVO_DEVICE"
for tool in korvo korvo-devsim korvo-demo-rom; do
  grep -qw -- "$tool" "$work/korvo-cli.txt" || fail "korvo-cli.1.gz does not name $tool"
done
"$prefix/bin/korvo-cli" --help >"$work/help.txt" 2>&1 || fail "installed korvo-cli --help failed"
commands=$(sed -n '/^Commands:/,/^$/p' "$work/help.txt" | sed -n 's/^  \([a-z][a-z-]*\) .*/\1/p')
[ -n "$commands" ] || fail "no commands found in korvo-cli --help"
options=$(grep -o -- '--[a-z][a-z-]*' "$work/help.txt" | sort -u)
man_tags "$work/korvo-cli.txt" COMMANDS,OPTIONS >"$work/man.tags"
for cmd in $commands; do
  grep -q -- "^       $cmd\\b" "$work/man.tags" || fail "korvo-cli --help names the command '$cmd', korvo-cli.1 has no entry for it"
done
for option in $options; do
  grep -qw -- "$option" "$work/man.tags" || fail "korvo-cli --help names '$option', no entry of korvo-cli.1 does"
done

# korvo.1: its options and the variables of its language rule.
man_tags "$work/korvo.txt" OPTIONS >"$work/korvo.tags"
for option in --help --version; do
  grep -qw -- "$option" "$work/korvo.tags" || fail "korvo.1.gz has no entry for $option"
done
man_tags "$work/korvo.txt" ENVIRONMENT >"$work/korvo.env"
for variable in KORVO_LANG KORVO_DEVICE LC_ALL LC_MESSAGES LANG; do
  grep -qw -- "$variable" "$work/korvo.env" || fail "korvo.1.gz does not describe $variable"
done

# korvo-devsim.1: every option of korvo-devsim --help has an entry.
if [ "$devsim" = devsim ]; then
  man_tags "$work/korvo-devsim.txt" 'OPTIONS,Cartridge,Device,Time and faults' >"$work/devsim.tags"
  [ -s "$work/devsim.tags" ] || fail "korvo-devsim.1.gz has no option entries"
  for option in $(grep -o -- '--[a-z][a-z-]*' "$work/devsim.help" | sort -u); do
    grep -qw -- "$option" "$work/devsim.tags" || fail "korvo-devsim --help names '$option', no entry of korvo-devsim.1 does"
  done
fi

# --- The copyright file: Debian's machine-readable format, the program under
# GPL-3.0-or-later, the known-cartridge list under CC0-1.0.
copyright=$prefix/share/doc/korvo/copyright
head -n 1 "$copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "copyright does not begin with the machine-readable Format line"
# One line per paragraph, its fields joined by a tab; continuation lines
# (beginning with a blank) are left out.
awk 'BEGIN { RS = ""; FS = "\n" }
  { line = ""; for (i = 1; i <= NF; i++) if ($i !~ /^[ \t]/) line = line "\t" $i; print substr(line, 2) }' \
  "$copyright" >"$work/paragraphs"
while IFS= read -r paragraph; do
  case "$paragraph" in
    Files:*) [[ "$paragraph" == *$'\t'Copyright:*$'\t'License:* ]] ||
               fail "copyright: a Files paragraph without Copyright and License: $paragraph" ;;
    Format:* | License:*) ;;
    *) fail "copyright: a paragraph that is no header, Files or License paragraph: $paragraph" ;;
  esac
done <"$work/paragraphs"
grep -qE $'^Files: \\*\tCopyright: .*\tLicense: GPL-3\\+$' "$work/paragraphs" || fail "copyright: Files: * is not under GPL-3+"
grep -qE $'^Files: data/[^\t]*\tCopyright: .*\tLicense: CC0-1\\.0' "$work/paragraphs" ||
  fail "copyright: no Files paragraph for the known-cartridge list under data/ with License: CC0-1.0"
for licence in GPL-3+ CC0-1.0; do
  grep -qx "License: $licence" "$copyright" || fail "copyright has no stand-alone License: $licence paragraph"
done
grep -qF '/usr/share/common-licenses/GPL-3' "$copyright" || fail "copyright does not point to /usr/share/common-licenses/GPL-3"
for list in hash/wswan.xml hash/wscolor.xml; do
  grep -qF "$list" "$copyright" || fail "copyright does not name MAME's software list $list"
done
# The repository's LICENSE is the licence's text.
cmp -s "$source/LICENSE" /usr/share/common-licenses/GPL-3 || fail "LICENSE is not the text of /usr/share/common-licenses/GPL-3"

# --- The window program started through bin/korvo follows the locale with
# the installed catalogues, and KORVO_LANG overrides it; the window's title
# shows which catalogue start-up took.
title_in() {  # title_in TS_FILE: the title prefix's translation in that catalogue
  grep -A1 '<source>Korvo Driver ' "$1" | sed -n 's/.*<translation>\(.*\)<\/translation>.*/\1/p' | head -n 1
}
japanese=$(title_in "$source/translations/rurevur_jpn.ts")
chinese=$(title_in "$source/translations/rurevur_chs.ts")
[ -n "$japanese" ] && [ -n "$chinese" ] || fail "no translation of the title in $source/translations"
english="Korvo Driver $version build - "
window_title() {  # window_title ENV...: starts the installed korvo in that environment, prints its title
  env -u LC_ALL -u LC_MESSAGES -u LANG -u KORVO_LANG "$@" LD_PRELOAD="$probe" timeout 60 "$prefix/bin/korvo" \
    >"$work/korvo.out" 2>&1
  local rc=$?
  [ "$rc" -eq 0 ] || { cat "$work/korvo.out" >&2; echo "FAIL: installed korvo ($*) ended with exit status $rc" >&2; return 1; }
  sed -n 's/^window title: //p' "$work/korvo.out" | head -n 1
}
titles=()
while IFS='|' read -r environment want; do
  read -r -a assignments <<<"$environment"
  title=$(window_title "${assignments[@]}") || exit 1
  [[ "$title" == "$want"* ]] || fail "installed korvo with $environment: title '$title', expected it to begin '$want'"
  titles+=("$environment: $title")
done <<TABLE
LANG=C.UTF-8|$english
LANG=ja_JP.UTF-8|$japanese
LANG=zh_CN.UTF-8|$chinese
LANG=en_GB.UTF-8 LC_MESSAGES=ja_JP.UTF-8|$japanese
LC_ALL=de_DE.UTF-8 LANG=ja_JP.UTF-8|$english
LANG=ja_JP.UTF-8 KORVO_LANG=chs|$chinese
LANG=ja_JP.UTF-8 KORVO_LANG=source|$english
TABLE

# --- The installed korvo-cli writes English through the installed catalogue,
# whatever the locale, and the texts as the code holds them with
# KORVO_LANG=source (its search finds no device in an empty folder).
mkdir "$work/no-device"
while IFS='|' read -r environment want; do
  read -r -a assignments <<<"$environment"
  env -u LC_ALL -u LC_MESSAGES -u LANG -u KORVO_LANG "${assignments[@]}" "$prefix/bin/korvo-cli" \
    --device "$work/no-device" info >/dev/null 2>"$work/cli.err"
  first=$(head -n 1 "$work/cli.err")
  [ "$first" = "$want" ] || fail "installed korvo-cli with '$environment' began its errors with '$first', not '$want'"
done <<TABLE
LANG=C.UTF-8|korvo-cli: Cannot find the ZIR device.
LANG=ja_JP.UTF-8|korvo-cli: Cannot find the ZIR device.
KORVO_LANG=en|korvo-cli: Cannot find the ZIR device.
KORVO_LANG=source|korvo-cli: Can not found ZIR Driver.
TABLE

# --help and --version of the installed korvo: printed, with no display.
out=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb "$prefix/bin/korvo" --version 2>"$work/version.err") ||
  fail "installed korvo --version failed: $(cat "$work/version.err")"
[ "$out" = "korvo $version" ] || fail "installed korvo --version printed '$out', not 'korvo $version'"
env -u DISPLAY -u WAYLAND_DISPLAY -u LC_ALL -u LC_MESSAGES -u KORVO_LANG LANG=ja_JP.UTF-8 QT_QPA_PLATFORM=xcb \
  "$prefix/bin/korvo" --help >"$work/korvo.help" 2>&1 || fail "installed korvo --help failed: $(cat "$work/korvo.help")"
head -n 1 "$work/korvo.help" | grep -q '^使い方：korvo' ||
  fail "installed korvo --help under a Japanese locale begins: $(head -n 1 "$work/korvo.help")"

echo "install tree under $prefix: ${#expected[@]} files checked; window titles:"
printf '  %s\n' "${titles[@]}"
