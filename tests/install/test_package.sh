#!/usr/bin/env bash
# The Debian package made from this build (cpack -G DEB, as README shows):
# its control fields, the files it holds under /usr, and lintian's verdict.
#   test_package.sh BUILD_DIR VERSION
# Exits 0 when every check passes, 1 at the first that fails.
set -uo pipefail

build=$1
version=$2

work=$(mktemp -d "${TMPDIR:-/tmp}/korvo-package.XXXXXX")
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in cpack dpkg-deb lintian; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/ensure-packages.sh installs it)"
done

# Into a folder of its own, so the build folder keeps no package.
cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack -G DEB"; }
debs=("$work"/out/korvo_"$version"_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no korvo_${version}_*.deb: $(ls "$work/out")"
deb=${debs[0]}

# --- Control fields.
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = korvo ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
for recommended in fuse3 fonts-noto-cjk; do
  field Recommends | tr ',' '\n' | sed 's/^ *//' | grep -qx "$recommended" ||
    fail "Recommends ('$(field Recommends)') does not name $recommended"
done
# The description names every capability.
field Description >"$work/description"
while IFS='|' read -r capability pattern; do
  grep -qiE "$pattern" "$work/description" || fail "the description does not mention $capability: $(cat "$work/description")"
done <<'TABLE'
the ROM dump|dump .*ROM
the save backup and restore|back up .*save.* restore|save memory.*restore
writing flash cartridges|write .*flash cartridges
the firmware update|update .*firmware
the cartridge information|cartridge's information|cartridge information
the command-line program|korvo-cli
the simulator|korvo-devsim
TABLE
awk 'NR > 1 && length($0) > 80 { exit 1 }' "$work/description" || fail "a description line is longer than 80 characters"

# --- The files a Debian user looks for.
dpkg-deb -c "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/files"
for file in /usr/share/doc/korvo/copyright /usr/share/doc/korvo/changelog.gz /usr/share/man/man1/korvo.1.gz \
            /usr/share/man/man1/korvo-cli.1.gz /usr/share/man/man1/korvo-devsim.1.gz \
            /usr/share/korvo/translations/rurevur_en.qm /usr/share/korvo/translations/rurevur_jpn.qm \
            /usr/lib/korvo/korvo; do
  grep -qx -- "$file" "$work/files" || fail "the package holds no $file"
done
if grep -E '^/usr/lib/korvo/rurevur_' "$work/files"; then
  fail "the package places a catalogue beside korvo: the installed program follows the locale"
fi

# --- lintian: no error and no warning. Its informational tags (lintian -I),
# which do not count here, were on a package of ./test's build:
#   spelling-error-in-binary (infomation, Unknow): texts of the program that are
#     also the catalogues' keys, kept as they are so the catalogues still match;
#   hardening-no-bindnow, hardening-no-fortify-functions: the build folder's
#     compiler flags (./test builds Debug, -O0); a distribution's build adds
#     dpkg-buildflags.
# lintian's own remark about running as root goes to standard error.
lintian --tag-display-limit 0 "$deb" >"$work/lintian.out" 2>"$work/lintian.err"
rc=$?
[ "$rc" -le 1 ] || { cat "$work/lintian.err" >&2; fail "lintian could not check the package (exit status $rc)"; }
grep -E '^[EW]: ' "$work/lintian.out" >"$work/tags"
if [ -s "$work/tags" ]; then
  cat "$work/lintian.out" >&2
  fail "lintian reports errors or warnings: $(cut -d' ' -f3 "$work/tags" | sort -u | tr '\n' ' ')"
fi
echo "package $(basename "$deb"): $(wc -l <"$work/files") entries; lintian: no error, no warning"
