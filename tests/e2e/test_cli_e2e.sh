#!/usr/bin/env bash
# korvo-cli against korvo-devsim on a real FUSE mount.
#   test_cli_e2e.sh SCENARIO WITH_DEVSIM DEVSIM KORVO_CLI DEMO_ROM
# SCENARIO: info | devices | dump | save | auto-refusal | interrupt | flash | flash-interrupt |
#           lock | unmount | stdout | id-interrupt | lock-paths | no-cartridge | output-links |
#           report-errors | flash-question | verdict | flash-changed | quiet | terminal |
#           english | names | info-errors | firmware-interrupt | copies | consent | identify | lists |
#           json
# The texts are compared as the code holds them (CTest sets KORVO_LANG=source);
# "english" checks what korvo-cli shows through its English catalogue.
# Exits 0 on success, 1 on a failed check, 77 when FUSE cannot be used here.
set -uo pipefail

scenario=$1
with_devsim=$2
devsim=$3
cli=$4
demo_rom=$5

work=$(mktemp -d "${TMPDIR:-/tmp}/korvo-cli-e2e.XXXXXX")
trap '[ -n "${KEEP_WORK:-}" ] || rm -rf "$work"' EXIT
export KORVO_CLI="$cli"
export KORVO_INTERRUPT_WHEN="$(dirname "$with_devsim")/interrupt-when.sh"
# write-save copies the save it overwrites under $XDG_DATA_HOME: never into the real home.
export XDG_DATA_HOME="$work/share"
# The known-cartridge lists' indexes: this scenario's own.
export XDG_CACHE_HOME="$work/cache"

fail() {
  echo "FAIL ($scenario): $*" >&2
  exit 1
}

# with-devsim.sh with the given devsim options and command; 77 (FUSE not
# usable) ends this script as skipped, any other code is returned.
on_devsim() {
  "$with_devsim" "$devsim" "$@"
  local rc=$?
  if [ "$rc" -eq 77 ]; then
    echo "SKIPPED: korvo-devsim could not be mounted here (see above)"
    exit 77
  fi
  return "$rc"
}

# make_rom OUT BYTES ROM_CODE SAVE_CODE: random data with a cartridge header
# in its last 10 bytes (byte 4 ROM size code, byte 5 save type code).
make_rom() {
  local out=$1 bytes=$2 rom_code=$3 save_code=$4
  head -c "$bytes" /dev/urandom >"$out" || fail "can not write $out"
  printf "\\x00\\x00\\x00\\x00\\x$(printf %02x "$rom_code")\\x$(printf %02x "$save_code")\\x04\\x00\\x00\\x00" |
    dd of="$out" bs=1 seek=$((bytes - 10)) conv=notrunc status=none || fail "can not write the header of $out"
}

# fix_checksum FILE: stores the header checksum the maker would (the 16-bit
# sum of every byte but the last two), so the dump's verdict is good.
fix_checksum() {
  python3 - "$1" <<'PY' || fail "can not set the checksum of $1"
import sys
data = bytearray(open(sys.argv[1], "rb").read())
s = sum(data[:-2]) & 0xFFFF
data[-2:] = bytes((s & 0xFF, s >> 8))
open(sys.argv[1], "wb").write(data)
PY
}

# expect_dumped GOT WHAT: a dump that completed, whatever its verdict (0 or 3).
expect_dumped() {
  [ "$1" -eq 0 ] || [ "$1" -eq 3 ] || fail "$2: exit code $1, expected 0 or 3"
}

# command_files LOG: how many command files korvo-devsim's command log counts
# (its lines read "seq=S cmd=C ...", one per block; C numbers the files).
command_files() {
  sed -n 's/^seq=[0-9]* cmd=\([0-9]*\) .*/\1/p' "$1" | sort -un | wc -l
}

expect_rc() {  # expect_rc WANTED GOT WHAT
  [ "$2" -eq "$1" ] || fail "$3: exit code $2, expected $1"
}

# part_of FILE: the partial file a run writing FILE made beside it,
# FILE.XXXXXX.part (its own temporary name); empty when there is none.
part_of() {
  local found
  for found in "$1".??????.part; do
    [ -e "$found" ] && { printf '%s\n' "$found"; return 0; }
  done
  return 1
}
# part_size FILE: the bytes in FILE's partial file, 0 without one.
part_size() {
  local p
  p=$(part_of "$1") && stat -c %s "$p" 2>/dev/null || echo 0
}
export -f part_of part_size

expect_in() {  # expect_in FILE TEXT
  grep -qF -- "$2" "$1" || { cat "$1" >&2; fail "\"$2\" not in $(basename "$1")"; }
}

case "$scenario" in
info)
  # A mask ROM (the demo cartridge: 4 MB, 32 KB SRAM): the report lines, and
  # the link's "FW:" line on stderr only with --verbose.
  "$demo_rom" "$work/demo.wsc" || fail "korvo-demo-rom failed"
  on_devsim --rom "$work/demo.wsc" --sram-size 32K -- \
    sh -c '"$KORVO_CLI" info >"$0/info.out" 2>"$0/info.err"; echo $? >"$0/info.rc";
           "$KORVO_CLI" --verbose info >"$0/verbose.out" 2>"$0/verbose.err"; echo $? >"$0/verbose.rc"' "$work"
  expect_rc 0 "$(cat "$work/info.rc")" "info with a mask ROM"
  # No blank line first; sizes as the rest of korvo-cli writes them.
  printf -- '--Game information--\nROM SIZE: 4 MB (32 Mbit)\nRAM SIZE: 32 KB (256 Kbit)\nRAM TYPE: SRAM\n' >"$work/want"
  diff -u "$work/want" "$work/info.out" || fail "info report of the mask ROM"
  [ -s "$work/info.err" ] && fail "info wrote to stderr: $(cat "$work/info.err")"
  expect_rc 0 "$(cat "$work/verbose.rc")" "info --verbose"
  diff -u "$work/want" "$work/verbose.out" || fail "info --verbose changed the report"
  printf 'FW:ZIV_ADI02_ZU301\n' | diff -u - "$work/verbose.err" || fail "--verbose: the FW: line on stderr"

  # An erased 8 MB flash cartridge: the chip is named, its header reads 0xFF:
  # a blank cartridge, which is no failure.
  on_devsim --flash 01:7E --flash-size 0x800000 -- \
    sh -c '"$KORVO_CLI" info >"$0/flash.out" 2>"$0/flash.err"; echo $? >"$0/flash.rc"
           "$KORVO_CLI" info --json >"$0/flash.json" 2>/dev/null; echo $? >"$0/flashjson.rc"' "$work"
  expect_rc 0 "$(cat "$work/flash.rc")" "info with a blank flash cartridge"
  printf -- '--Flash cart information--\nFLASH SIZE: 8 MB (64 Mbit)\nFLASH TYPE: FAST SPEED\nBlank flash cartridge (erased): no game on it yet.\n' >"$work/want"
  diff -u "$work/want" "$work/flash.out" || fail "info report of the blank flash cartridge"
  [ -s "$work/flash.err" ] && fail "info of a blank flash cartridge wrote to stderr: $(cat "$work/flash.err")"
  expect_rc 0 "$(cat "$work/flashjson.rc")" "info --json with a blank flash cartridge"
  python3 - "$work/flash.json" <<'PY' || fail "info --json of a blank flash cartridge"
import json, sys
info = json.load(open(sys.argv[1]))
assert info["blank"] is True and info["result"] == "blank" and info["error"] is None, info
assert info["flash"]["size_bytes"] == 8 * 1024 * 1024 and info["rom_bytes"] is None, info
PY

  # Older firmware: the report, and a note that an update is available.
  on_devsim --rom "$work/demo.wsc" --sram-size 32K --identity ZIV_ADI02_ZU300 -- \
    sh -c '"$KORVO_CLI" info >"$0/old.out" 2>"$0/old.err"; echo $? >"$0/old.rc"' "$work"
  expect_rc 0 "$(cat "$work/old.rc")" "info with older firmware"
  printf 'The device runs firmware ZIV_ADI02_ZU300; firmware ZIV_ADI02_ZU301 is available: korvo-cli update-firmware installs it.\n' |
    diff -u - "$work/old.err" || fail "info with older firmware: the note on stderr"
  ;;

devices)
  "$demo_rom" "$work/demo.wsc" || fail "korvo-demo-rom failed"
  on_devsim --rom "$work/demo.wsc" -- \
    sh -c '"$KORVO_CLI" devices >"$0/dev.out"; echo $? >"$0/dev.rc";
           "$KORVO_CLI" --device "$KORVO_MNT" info >"$0/info.out"; echo $? >"$0/info.rc"' "$work"
  expect_rc 0 "$(cat "$work/dev.rc")" "devices"
  expect_in "$work/dev.out" '  identity: "ZIV_ADI02_ZU301"'
  expect_in "$work/dev.out" '  cartridge link: would take it'
  expect_in "$work/dev.out" '  system link: would take it'
  expect_rc 0 "$(cat "$work/info.rc")" "info with --device"

  # The same device in its bootloader: only the system link would take it.
  on_devsim --rom "$work/demo.wsc" --bootloader -- \
    sh -c '"$KORVO_CLI" devices >"$0/boot.out"; echo $? >"$0/boot.rc";
           "$KORVO_CLI" info >"$0/bootinfo.out" 2>"$0/bootinfo.err"; echo $? >"$0/bootinfo.rc"' "$work"
  expect_rc 0 "$(cat "$work/boot.rc")" "devices with the bootloader"
  expect_in "$work/boot.out" '  identity: "RIZA_RID300"'
  expect_in "$work/boot.out" '  cartridge link: would not take it: identity "RIZA_RID300"'
  expect_in "$work/boot.out" '  system link: would take it'
  expect_rc 1 "$(cat "$work/bootinfo.rc")" "info with the bootloader"
  # The device is there, in its bootloader: never "plug it in".
  printf 'korvo-cli: Can not found ZIR Driver.\nkorvo-cli: The device is in its bootloader, so its last firmware update did not finish: press Update (`korvo-cli update-firmware`) to finish it.\n' |
    diff -u - "$work/bootinfo.err" || fail "info with the bootloader: the lines on stderr"
  [ -s "$work/bootinfo.out" ] && fail "info without a device wrote to stdout: $(cat "$work/bootinfo.out")"

  # A folder named with --device that does not exist is named as such.
  "$KORVO_CLI" --device "$work/no/such/folder" info >/dev/null 2>"$work/nofolder.err" && fail "info in a folder that does not exist"
  printf 'korvo-cli: Can not found ZIR Driver.\nkorvo-cli: The folder %s does not exist. It was named with --device or KORVO_DEVICE.\n' "$work/no/such/folder" |
    diff -u - "$work/nofolder.err" || fail "--device with a folder that does not exist"
  ;;

dump)
  # 4 MB by the header (over an older, longer file), 16 MB by the header and
  # by an explicit size; each equal to the image byte for byte.
  make_rom "$work/rom4.ws" $((4 * 1024 * 1024)) 6 2
  make_rom "$work/rom16.ws" $((16 * 1024 * 1024)) 9 0
  fix_checksum "$work/rom16.ws"
  head -c $((5 * 1024 * 1024)) /dev/zero >"$work/out4.ws"
  on_devsim --rom "$work/rom4.ws" -- \
    sh -c '"$KORVO_CLI" dump-rom "$0/out4.ws" >"$0/d4.out" 2>"$0/d4.err"; echo $? >"$0/d4.rc"' "$work"
  # Random data under the header: complete but doubtful (exit 3).
  expect_rc 3 "$(cat "$work/d4.rc")" "dump of 4 MB"
  # Progress and notes on stderr, without the "korvo-cli: " of warnings.
  expect_in "$work/d4.err" 'Cartridge header: ROM size 4 MB (32 Mbit).'
  expect_in "$work/d4.err" 'Dumping 4 MB (32 Mbit).'
  expect_in "$work/d4.err" 'Start dumping,please wait'
  expect_in "$work/d4.err" 'Dump finished, time : '
  grep -q '^korvo-cli: ' "$work/d4.err" && fail "a note of the dump carries the warning prefix: $(cat "$work/d4.err")"
  # The report is the result, on stdout: random data under the header, so
  # its checksum does not match; the hashes are those of the file.
  want_crc=$(python3 -c 'import sys, zlib; print("%08x" % zlib.crc32(open(sys.argv[1], "rb").read()))' "$work/rom4.ws")
  printf '%s\n' 'does not match the sum of the dumped bytes' "CRC32: $want_crc" \
    "SHA-1: $(sha1sum <"$work/rom4.ws" | cut -d' ' -f1)" 'The dump does not look right: the header checksum' >"$work/want"
  python3 - "$work/want" "$work/d4.out" <<'PY' || fail "the dump report on stdout: $(cat "$work/d4.out")"
import sys
want = open(sys.argv[1]).read().splitlines()
got = open(sys.argv[2]).read().splitlines()
assert len(got) == 4 and all(w in g for w, g in zip(want, got)), got
PY
  grep -qE 'CRC32|SHA-1|look right' "$work/d4.err" && fail "the dump report on stderr too: $(cat "$work/d4.err")"
  cmp "$work/rom4.ws" "$work/out4.ws" || fail "the 4 MB dump differs from the image"
  part_of "$work/out4.ws" >/dev/null && fail "a finished dump left its .part file"

  # Each on a fresh device with its own command log: the size taken from the
  # header costs at most one command file more than the size given.
  on_devsim --rom "$work/rom16.ws" --log "$work/d16a.log" -- \
    sh -c '"$KORVO_CLI" dump-rom "$0/out16a.ws" >"$0/d16a.out" 2>&1; echo $? >"$0/d16a.rc"' "$work"
  on_devsim --rom "$work/rom16.ws" --log "$work/d16b.log" -- \
    sh -c '"$KORVO_CLI" dump-rom "$0/out16b.ws" --size 16MB >"$0/d16b.out" 2>&1; echo $? >"$0/d16b.rc"' "$work"
  expect_rc 0 "$(cat "$work/d16a.rc")" "dump of 16 MB (auto)"
  expect_in "$work/d16a.out" 'The header checksum matches; the cartridge is not in the known-cartridge lists'
  expect_in "$work/d16a.out" 'Cartridge header: ROM size 16 MB (128 Mbit).'
  expect_in "$work/d16a.out" 'Dumping 16 MB (128 Mbit).'
  cmp "$work/rom16.ws" "$work/out16a.ws" || fail "the 16 MB dump (auto) differs from the image"
  expect_rc 0 "$(cat "$work/d16b.rc")" "dump of 16 MB (--size 16MB)"
  expect_in "$work/d16b.out" 'Dumping 16 MB (128 Mbit).'
  cmp "$work/rom16.ws" "$work/out16b.ws" || fail "the 16 MB dump (--size) differs from the image"
  auto_files=$(command_files "$work/d16a.log")
  explicit_files=$(command_files "$work/d16b.log")
  echo "command files of a 16 MB dump: $auto_files with the size from the header, $explicit_files with --size 16MB"
  [ "$explicit_files" -eq 257 ] || fail "the 16 MB dump with --size sent $explicit_files command files, not 257"
  [ "$auto_files" -le $((explicit_files + 1)) ] ||
    fail "the 16 MB dump with the size from the header sent $auto_files command files, more than $((explicit_files + 1))"
  ;;

save)
  # For 32 KB and 512 KB of SRAM: read the save (size from the header), write
  # a changed one with --verify, read it again; the device's own SRAM file
  # holds the changed save after the unmount. The write first copies the save
  # it overwrites (under XDG_DATA_HOME); --no-backup does not. Last, a save
  # file twice the header's size is refused without --force and changes
  # nothing.
  for kb in 32 512; do
    case $kb in 32) code=2 ;; 512) code=5 ;; esac
    make_rom "$work/rom$kb.ws" $((512 * 1024)) 2 "$code"
    head -c $((kb * 1024)) /dev/urandom >"$work/sram$kb.bin"
    head -c $((kb * 1024)) /dev/urandom >"$work/new$kb.sav"
    head -c $((kb * 2048)) /dev/urandom >"$work/big$kb.sav"
    cp "$work/sram$kb.bin" "$work/device$kb.sram"
    on_devsim --rom "$work/rom$kb.ws" --sram-size "${kb}K" --sram-file "$work/device$kb.sram" -- \
      sh -c 'k=$1
             "$KORVO_CLI" read-save "$0/read$k.sav" >"$0/r$k.out" 2>&1; echo $? >"$0/r$k.rc"
             export XDG_DATA_HOME="$0/share$k"
             "$KORVO_CLI" write-save "$0/new$k.sav" --yes --verify >"$0/w$k.out" 2>&1; echo $? >"$0/w$k.rc"
             "$KORVO_CLI" read-save "$0/again$k.sav" --size "${k}K" >"$0/a$k.out" 2>&1; echo $? >"$0/a$k.rc"
             XDG_DATA_HOME="$0/nocopy$k" "$KORVO_CLI" write-save "$0/new$k.sav" --yes --no-backup >"$0/n$k.out" 2>&1
             echo $? >"$0/n$k.rc"
             "$KORVO_CLI" write-save "$0/big$k.sav" --yes >"$0/b$k.out" 2>&1; echo $? >"$0/b$k.rc"' \
      "$work" "$kb"
    expect_rc 0 "$(cat "$work/r$kb.rc")" "read-save of $kb KB"
    bits=$((kb * 8)); [ $((bits % 1024)) -eq 0 ] && bits="$((bits / 1024)) Mbit" || bits="$bits Kbit"
    expect_in "$work/r$kb.out" "Cartridge header: save memory SRAM $kb KB ($bits)."
    expect_in "$work/r$kb.out" "Reading $kb KB ("
    expect_in "$work/r$kb.out" 'Read finished, time : '
    cmp "$work/sram$kb.bin" "$work/read$kb.sav" || fail "the $kb KB save read differs from the SRAM"
    expect_rc 0 "$(cat "$work/w$kb.rc")" "write-save of $kb KB"
    expect_in "$work/w$kb.out" 'Writing finished, time : '
    expect_in "$work/w$kb.out" 'Start checking,please wait'
    expect_in "$work/w$kb.out" 'Check passed: every bank equals the file.'
    grep -q 'Check error' "$work/w$kb.out" && fail "write-save of $kb KB: $(cat "$work/w$kb.out")"
    copies=("$work/share$kb/korvo/save-backups/"*.sav)
    [ "${#copies[@]}" -eq 1 ] && [ -f "${copies[0]}" ] || fail "write-save of $kb KB left ${#copies[@]} copies: ${copies[*]}"
    # The header names no publisher and no game id (make_rom writes zeros there).
    [[ $(basename "${copies[0]}") =~ ^cartridge-[0-9]{8}-[0-9]{6}\.sav$ ]] ||
      fail "the copy's name is not cartridge-yyyyMMdd-HHmmss.sav: ${copies[0]}"
    cmp "$work/sram$kb.bin" "${copies[0]}" || fail "the copy made by write-save of $kb KB is not the old save"
    expect_in "$work/w$kb.out" "The current save is copied to ${copies[0]}."
    expect_rc 0 "$(cat "$work/n$kb.rc")" "write-save --no-backup of $kb KB"
    [ -e "$work/nocopy$kb" ] && fail "write-save --no-backup made $(find "$work/nocopy$kb")"
    expect_rc 0 "$(cat "$work/a$kb.rc")" "second read-save of $kb KB"
    cmp "$work/new$kb.sav" "$work/again$kb.sav" || fail "the $kb KB save read back differs from the one written"
    expect_rc 1 "$(cat "$work/b$kb.rc")" "write-save of a file twice the header's save size"
    if [ "$kb" = 32 ]; then
      expect_in "$work/b$kb.out" "The file (65536 bytes) is larger than the cartridge's save memory (32768 bytes). Nothing was written."
      expect_in "$work/b$kb.out" "korvo-cli: --force writes as much of the file as the save memory holds."
    fi
    cmp "$work/new$kb.sav" "$work/device$kb.sram" || fail "the device's SRAM file does not hold the $kb KB save written"
    copies=("$work/share$kb/korvo/save-backups/"*)
    [ "${#copies[@]}" -eq 1 ] || fail "the refused write-save made a copy: ${copies[*]}"
  done
  ;;

auto-refusal)
  # A 128 KB ROM without save memory: no size the device can dump or read;
  # an EEPROM save is not read. Nothing is written.
  make_rom "$work/rom128k.ws" $((128 * 1024)) 0 0
  make_rom "$work/romeep.ws" $((512 * 1024)) 2 0x10
  on_devsim --rom "$work/rom128k.ws" -- \
    sh -c '"$KORVO_CLI" dump-rom "$0/x.ws" >"$0/d.out" 2>"$0/d.err"; echo $? >"$0/d.rc";
           "$KORVO_CLI" read-save "$0/x.sav" >"$0/s.out" 2>"$0/s.err"; echo $? >"$0/s.rc"' "$work"
  expect_rc 1 "$(cat "$work/d.rc")" "dump-rom of a 128 KB ROM"
  expect_in "$work/d.err" 'ROM size of 128 KB'
  expect_rc 1 "$(cat "$work/s.rc")" "read-save without save memory"
  expect_in "$work/s.err" 'no save memory'
  on_devsim --rom "$work/romeep.ws" --eeprom -- \
    sh -c '"$KORVO_CLI" read-save "$0/x.sav" >"$0/e.out" 2>"$0/e.err"; echo $? >"$0/e.rc"' "$work"
  expect_rc 1 "$(cat "$work/e.rc")" "read-save of an EEPROM"
  expect_in "$work/e.err" 'EEPROM, 128 B (1 Kbit);'
  [ -e "$work/x.ws" ] && fail "a refused dump left a file"
  [ -e "$work/x.sav" ] && fail "a refused save read left a file"
  ;;

interrupt)
  # Ctrl-C during a slow 16 MB dump over an earlier file: exit 130, the
  # earlier file untouched, the run's partial file named, whole banks only,
  # each equal to the image.
  make_rom "$work/rom16.ws" $((16 * 1024 * 1024)) 9 0
  echo "earlier backup" >"$work/part.ws"
  on_devsim --rom "$work/rom16.ws" --latency-ms 20 -- \
    bash -c 'out="$0/part.ws"
             "$KORVO_CLI" dump-rom "$out" --size 128Mb >"$0/i.out" 2>"$0/i.err" &
             pid=$!
             for _ in $(seq 1 1200); do
               [ "$(part_size "$out")" -ge 131072 ] && break
               kill -0 "$pid" 2>/dev/null || break
               sleep 0.05
             done
             kill -INT "$pid"
             wait "$pid"
             echo $? >"$0/i.rc"' "$work"
  expect_rc 130 "$(cat "$work/i.rc")" "dump interrupted by SIGINT"
  # One line says how the stop left the file.
  partial=$(part_of "$work/part.ws") || fail "the interrupted dump left no partial file"
  printf 'korvo-cli: Cancelled. The file %s is incomplete.\n' "$partial" >"$work/want"
  grep '^korvo-cli: ' "$work/i.err" | diff -u "$work/want" - || fail "the lines after Ctrl-C"
  grep -q 'Interrupted' "$work/i.err" && fail "the stop was told twice: $(cat "$work/i.err")"
  [ "$(cat "$work/part.ws")" = "earlier backup" ] || fail "the interrupted dump touched the earlier file"
  size=$(stat -c %s "$partial")
  [ $((size % 65536)) -eq 0 ] || fail "the partial file holds $size bytes, not whole banks"
  [ "$size" -ge 131072 ] && [ "$size" -lt $((16 * 1024 * 1024)) ] || fail "the partial file holds $size bytes"
  cmp -n "$size" "$work/rom16.ws" "$partial" || fail "the partial file differs from the image"
  grep -q 'Dump finished' "$work/i.err" && fail "an interrupted dump logged its finish line"

  # SIGTERM and SIGHUP stop it the same way, with 128 + the signal.
  for sig in TERM HUP; do
    on_devsim --rom "$work/rom16.ws" --latency-ms 20 -- \
      bash -c 'out="$0/$1.ws"
               "$KORVO_CLI" dump-rom "$out" --size 128Mb >/dev/null 2>"$0/$1.err" &
               pid=$!
               for _ in $(seq 1 1200); do
                 [ "$(part_size "$out")" -ge 65536 ] && break
                 kill -0 "$pid" 2>/dev/null || break
                 sleep 0.05
               done
               kill -"$1" "$pid"
               wait "$pid"
               echo $? >"$0/$1.rc"' "$work" "$sig"
    want=$((128 + $(kill -l "$sig")))
    expect_rc "$want" "$(cat "$work/$sig.rc")" "dump stopped by SIG$sig"
    expect_in "$work/$sig.err" "korvo-cli: Cancelled. The file $(part_of "$work/$sig.ws") is incomplete."
    [ -e "$work/$sig.ws" ] && fail "a dump stopped by SIG$sig left $sig.ws"
  done
  ;;

lock)
  # Two programs on one device: the second refuses at once, before sending
  # anything, naming the first; the first completes exactly.
  make_rom "$work/rom16.ws" $((16 * 1024 * 1024)) 9 3
  fix_checksum "$work/rom16.ws"
  head -c $((256 * 1024)) /dev/urandom >"$work/sram.bin"
  cp "$work/sram.bin" "$work/device.sram"
  head -c $((256 * 1024)) /dev/urandom >"$work/new.sav"
  on_devsim --rom "$work/rom16.ws" --sram-size 256K --sram-file "$work/device.sram" --latency-ms 20 \
    --log "$work/commands.log" -- \
    bash -c '"$KORVO_CLI" dump-rom "$0/a.ws" --size 128Mb >/dev/null 2>"$0/a.err" &
             pid=$!
             for _ in $(seq 1 1200); do
               [ "$(part_size "$0/a.ws")" -ge 65536 ] && break
               sleep 0.05
             done
             echo "$pid" >"$0/a.pid"
             before=$(wc -l <"$0/commands.log")
             start=$(date +%s%N)
             "$KORVO_CLI" dump-rom "$0/b.ws" --size 128Mb >/dev/null 2>"$0/b.err"; echo $? >"$0/b.rc"
             "$KORVO_CLI" write-save "$0/new.sav" --yes >/dev/null 2>"$0/w.err"; echo $? >"$0/w.rc"
             "$KORVO_CLI" info >"$0/i.out" 2>&1; echo $? >"$0/i.rc"
             echo $(( ($(date +%s%N) - start) / 1000000 )) >"$0/refusal.ms"
             kill -0 "$pid" 2>/dev/null && echo running >"$0/a.running"
             wait "$pid"; echo $? >"$0/a.rc"
             # Every command of the log came from the first program: its
             # bank selections, one per bank, in order.
             grep -c "op=0x09" "$0/commands.log" >"$0/ports.count"' "$work"
  pid=$(cat "$work/a.pid")
  [ -e "$work/a.running" ] || fail "the first dump had ended before the second program tried"
  line="The device is in use by another program (process $pid)."
  expect_rc 1 "$(cat "$work/b.rc")" "a second dump-rom"
  expect_in "$work/b.err" "$line"
  expect_rc 1 "$(cat "$work/w.rc")" "write-save while a dump runs"
  expect_in "$work/w.err" "$line"
  expect_rc 1 "$(cat "$work/i.rc")" "info while a dump runs"
  expect_in "$work/i.out" "$line"
  [ "$(cat "$work/refusal.ms")" -lt 5000 ] || fail "the refusals took $(cat "$work/refusal.ms") ms"
  [ -e "$work/b.ws" ] || part_of "$work/b.ws" >/dev/null && fail "the refused dump left a file"
  expect_rc 0 "$(cat "$work/a.rc")" "the first dump"
  cmp "$work/rom16.ws" "$work/a.ws" || fail "the first dump differs from the image"
  [ "$(cat "$work/ports.count")" -eq 256 ] || fail "$(cat "$work/ports.count") bank selections reached the device, not 256"
  cmp "$work/sram.bin" "$work/device.sram" || fail "the refused write-save changed the SRAM"
  ;;

unmount)
  # The volume is lazily unmounted while write-save runs: it fails with
  # "Device removed.", and writes nothing into the bare mount point.
  make_rom "$work/rom.ws" $((512 * 1024)) 2 5
  head -c $((512 * 1024)) /dev/urandom >"$work/new.sav"
  on_devsim --rom "$work/rom.ws" --sram-size 512K --latency-ms 40 --log "$work/commands.log" -- \
    bash -c '"$KORVO_CLI" write-save "$0/new.sav" --yes >"$0/w.out" 2>&1 &
             pid=$!
             for _ in $(seq 1 1200); do
               [ "$(grep -c "op=0x09 addr=0x000C0001" "$0/commands.log" 2>/dev/null || echo 0)" -ge 3 ] && break
               kill -0 "$pid" 2>/dev/null || break
               sleep 0.02
             done
             fusermount3 -u -z "$KORVO_MNT" || echo "unmount failed" >"$0/unmount.failed"
             wait "$pid"; echo $? >"$0/w.rc"
             ls -A "$KORVO_MNT" >"$0/left.txt"' "$work"
  [ -e "$work/unmount.failed" ] && fail "fusermount3 -u -z failed"
  expect_rc 1 "$(cat "$work/w.rc")" "write-save on an unmounted volume"
  expect_in "$work/w.out" 'Device removed.'
  grep -q 'Writing finished' "$work/w.out" && fail "write-save reported its end: $(cat "$work/w.out")"
  [ -s "$work/left.txt" ] && fail "files were made in the bare mount point: $(cat "$work/left.txt")"
  ;;

stdout)
  # dump-rom - to a pipe: the data alone on stdout, equal to the image; the
  # messages on stderr. read-save - likewise.
  make_rom "$work/rom4.ws" $((4 * 1024 * 1024)) 6 2
  fix_checksum "$work/rom4.ws"
  head -c $((32 * 1024)) /dev/urandom >"$work/device.sram"
  cp "$work/device.sram" "$work/sram.bin"
  on_devsim --rom "$work/rom4.ws" --sram-size 32K --sram-file "$work/device.sram" -- \
    bash -c 'set -o pipefail
             "$KORVO_CLI" dump-rom - 2>"$0/d.err" | cat >"$0/piped.ws"; echo $? >"$0/d.rc"
             "$KORVO_CLI" read-save - --size 256Kbit 2>"$0/s.err" | cat >"$0/piped.sav"; echo $? >"$0/s.rc"' "$work"
  expect_rc 0 "$(cat "$work/d.rc")" "dump-rom -"
  cmp "$work/rom4.ws" "$work/piped.ws" || fail "dump-rom - differs from the image"
  expect_in "$work/d.err" 'Dump finished, time : '
  grep -q 'FW:' "$work/d.err" && fail "the FW: line without --verbose"
  expect_rc 0 "$(cat "$work/s.rc")" "read-save -"
  cmp "$work/sram.bin" "$work/piped.sav" || fail "read-save - differs from the SRAM"
  ls "$work" | grep -q '^-' && fail "a file named - was made"
  ;;

id-interrupt)
  # SIGINT while info has the flash chip in id mode: the id read and the
  # reset finish, the program ends with 130, and the next dump of an
  # explicit size reads the array, not id bytes.
  head -c $((8 * 1024 * 1024)) /dev/urandom >"$work/flash.ws"
  on_devsim --flash 01:7E --flash-size 0x800000 --rom "$work/flash.ws" --latency-ms 300 \
    --log "$work/commands.log" -- \
    bash -c 'set -m
             "$KORVO_CLI" info >"$0/i.out" 2>"$0/i.err" &
             pid=$!
             for _ in $(seq 1 600); do
               [ "$(grep -c "op=0x07" "$0/commands.log" 2>/dev/null || echo 0)" -ge 3 ] && break
               sleep 0.01
             done
             kill -INT "$pid"
             wait "$pid"; echo $? >"$0/i.rc"
             "$KORVO_CLI" dump-rom "$0/after.ws" --size 64Mb --force >/dev/null 2>"$0/d.err"; echo $? >"$0/d.rc"' "$work"
  expect_rc 130 "$(cat "$work/i.rc")" "info interrupted during the flash id read"
  [ "$(grep -c 'op=0x07' "$work/commands.log")" -ge 4 ] || fail "the reset after the id read was never sent"
  # Random data under the header: complete, whatever its verdict.
  expect_dumped "$(cat "$work/d.rc")" "the dump after the interrupted info"
  cmp "$work/flash.ws" "$work/after.ws" || fail "the dump after the interrupted id read differs from the flash content"
  ;;

flash)
  # A 4 MB image into an erased 4 MB cartridge (0x20/0xCB, burn type STABLE)
  # and a 1 MB image into an 8 MB one (0x01/0x7E, --fast) that still holds an
  # old image, both with --verify; the dump afterwards is the image at the
  # top of the chip and erased bytes below it.
  head -c $((4 * 1024 * 1024)) /dev/urandom >"$work/img4.ws"
  on_devsim --flash 20:CB --flash-size 4M --erase-ms 300 -- \
    sh -c '"$KORVO_CLI" flash "$0/img4.ws" --yes --verify </dev/null >"$0/f4.out" 2>"$0/f4.err"; echo $? >"$0/f4.rc"
           "$KORVO_CLI" dump-rom "$0/dump4.ws" --size 4M --force >/dev/null 2>&1; echo $? >"$0/d4.rc"' "$work"
  expect_rc 0 "$(cat "$work/f4.rc")" "flash of 4 MB"
  for line in 'Eraseing rewriteable cartridge, please wait.' 'Eraseing finished, time : 0S' \
      'Start flashing,please wait' 'Flashing finished, time : ' 'Start checking,please wait' \
      'Check passed: every bank equals the file.'; do
    expect_in "$work/f4.err" "$line"
  done
  grep -q 'Check error' "$work/f4.err" && fail "flash of 4 MB: $(cat "$work/f4.err")"
  [ -s "$work/f4.out" ] && fail "flash wrote to stdout: $(cat "$work/f4.out")"
  expect_dumped "$(cat "$work/d4.rc")" "dump after the 4 MB flash"
  cmp "$work/img4.ws" "$work/dump4.ws" || fail "the dump differs from the 4 MB image flashed"

  head -c $((1024 * 1024)) /dev/urandom >"$work/img1.ws"
  head -c $((8 * 1024 * 1024)) /dev/urandom >"$work/old8.bin"
  on_devsim --flash 01:7E --flash-size 8M --rom "$work/old8.bin" --erase-ms 300 --log "$work/log1" -- \
    sh -c '"$KORVO_CLI" flash "$0/img1.ws" --yes --fast --verify </dev/null >"$0/f1.out" 2>"$0/f1.err"; echo $? >"$0/f1.rc"
           "$KORVO_CLI" dump-rom "$0/dump8.ws" --size 8M --force >/dev/null 2>&1; echo $? >"$0/d8.rc"' "$work"
  expect_rc 0 "$(cat "$work/f1.rc")" "flash of 1 MB"
  expect_dumped "$(cat "$work/d8.rc")" "dump after the 1 MB flash"
  # FAST SPEED chip, burn type FAST: the fast program command (0x0C), 16 banks.
  [ "$(grep -c 'class=0x.. op=0x0C addr=0x00020000 ' "$work/log1")" -eq 16 ] || fail "not 16 fast program commands"
  tail -c $((1024 * 1024)) "$work/dump8.ws" | cmp - "$work/img1.ws" || fail "the top 1 MB differs from the image"
  head -c $((7 * 1024 * 1024)) /dev/zero | tr '\0' '\377' >"$work/erased7"
  head -c $((7 * 1024 * 1024)) "$work/dump8.ws" | cmp - "$work/erased7" || fail "the chip below the image is not erased"
  ;;

flash-interrupt)
  # Ctrl-C during a slow erase: the erase goes on, the note says so, the
  # first bank is programmed and the run ends there (exit 130).
  head -c $((4 * 1024 * 1024)) /dev/urandom >"$work/img4.ws"
  on_devsim --flash 20:CB --flash-size 4M --erase-ms 3000 -- \
    bash -c '"$KORVO_INTERRUPT_WHEN" "Eraseing rewriteable" "$0/i.err" "$0/i.rc" "$KORVO_CLI" flash "$0/img4.ws" --yes
             "$KORVO_CLI" dump-rom "$0/dump4.ws" --size 4M --force >/dev/null 2>&1' "$work"
  expect_rc 130 "$(cat "$work/i.rc")" "flash interrupted during the erase"
  expect_in "$work/i.err" 'korvo-cli: the flash chip is being erased, which cannot be stopped half-way; the write stops after the first bank'
  expect_in "$work/i.err" "korvo-cli: Cancelled. The flash cartridge holds only part of the file."
  [ "$(grep -c 'only part' "$work/i.err")" -eq 1 ] || fail "the stop was told more than once: $(cat "$work/i.err")"
  expect_in "$work/i.err" 'Eraseing finished, time : '
  grep -q 'Flashing finished' "$work/i.err" && fail "an interrupted flash logged its finish line"
  # The image's first bank is the 4 MB chip's lowest; everything above it is erased.
  cmp -n 65536 "$work/img4.ws" "$work/dump4.ws" || fail "the first bank was not programmed"
  head -c $((4 * 1024 * 1024 - 65536)) /dev/zero | tr '\0' '\377' >"$work/erased"
  tail -c $((4 * 1024 * 1024 - 65536)) "$work/dump4.ws" | cmp - "$work/erased" || fail "banks after the first are not erased"

  # --erase=changed: Ctrl-C during a slow sector erase. The note tells that
  # the sector's erase ends the write; nothing is programmed, and only that
  # sector (the image's bank 2, a 64 KB sector) differs from before.
  head -c $((4 * 1024 * 1024)) /dev/urandom >"$work/old4.bin"
  tail -c $((1024 * 1024)) "$work/old4.bin" >"$work/img.ws"
  head -c 65536 /dev/urandom | dd of="$work/img.ws" bs=65536 seek=2 conv=notrunc status=none
  on_devsim --flash 20:CA --flash-size 4M --rom "$work/old4.bin" --sectors top-boot --sector-erase-ms 3000 -- \
    bash -c '"$KORVO_INTERRUPT_WHEN" "Erasing the banks that differ" "$0/c.err" "$0/c.rc" \
               "$KORVO_CLI" flash "$0/img.ws" --yes --erase=changed
             "$KORVO_CLI" dump-rom "$0/dumpc.ws" --size 4M --force >/dev/null 2>&1' "$work"
  expect_rc 130 "$(cat "$work/c.rc")" "flash --erase=changed interrupted during a sector erase"
  expect_in "$work/c.err" 'korvo-cli: a sector of the flash chip is being erased, which cannot be stopped half-way; the write stops when that erase has ended.'
  grep -q 'after the first bank' "$work/c.err" && fail "the chip-erase note for a sector erase: $(cat "$work/c.err")"
  expect_in "$work/c.err" "korvo-cli: Cancelled. The flash cartridge holds only part of the file."
  head -c 65536 /dev/zero | tr '\0' '\377' >"$work/erased1"
  dd if="$work/dumpc.ws" bs=65536 skip=$((48 + 2)) count=1 status=none | cmp - "$work/erased1" ||
    fail "the changed bank's sector was not erased"
  cmp <(head -c $((50 * 65536)) "$work/dumpc.ws") <(head -c $((50 * 65536)) "$work/old4.bin") &&
    cmp <(tail -c $((13 * 65536)) "$work/dumpc.ws") <(tail -c $((13 * 65536)) "$work/old4.bin") ||
    fail "banks other than the erased sector changed"
  ;;

flash-changed)
  # --erase=changed: a 1 MB image onto a 4 MB top-boot chip that holds an
  # older build of it differing in three banks (242, 247, and the header bank
  # 255, which lies in the eight 8 KB boot sectors). Only those banks are
  # erased and programmed; the dump is the image on top of the old chip.
  head -c $((4 * 1024 * 1024)) /dev/urandom >"$work/old4.bin"
  tail -c $((1024 * 1024)) "$work/old4.bin" >"$work/img.ws"
  for bank in 2 7 15; do
    head -c 65536 /dev/urandom | dd of="$work/img.ws" bs=65536 seek="$bank" conv=notrunc status=none ||
      fail "can not change bank $bank of the image"
  done
  on_devsim --flash 20:CA --flash-size 4M --rom "$work/old4.bin" --sectors top-boot --sector-erase-ms 20 \
      --log "$work/log" -- \
    sh -c '"$KORVO_CLI" flash "$0/img.ws" --yes --erase=changed --verify </dev/null >"$0/f.out" 2>"$0/f.err"; echo $? >"$0/f.rc"
           "$KORVO_CLI" dump-rom "$0/dump.ws" --size 4M --force >/dev/null 2>&1; echo $? >"$0/d.rc"' "$work"
  expect_rc 0 "$(cat "$work/f.rc")" "flash --erase=changed"
  # Progress, each a line of its own without the prefix of warnings.
  for line in 'Comparing the cartridge with the file, please wait.' 'Erasing the banks that differ, please wait.' \
      '13 banks already equal, 0 programmed without erasing, 3 erased (10 sectors).' \
      'Check passed: every bank equals the file.'; do
    grep -qxF -- "$line" "$work/f.err" || { cat "$work/f.err" >&2; fail "\"$line\" is not a line of its own on stderr"; }
  done
  grep -q 'Eraseing rewriteable cartridge' "$work/f.err" && fail "a chip erase with --erase=changed"
  # STABLE: the low-speed program command (0x0A), once for each changed bank.
  [ "$(grep -c 'class=0x.. op=0x0A addr=0x00020000 ' "$work/log")" -eq 3 ] || fail "not 3 program commands"
  expect_dumped "$(cat "$work/d.rc")" "dump after flash --erase=changed"
  tail -c $((1024 * 1024)) "$work/dump.ws" | cmp - "$work/img.ws" || fail "the top 1 MB differs from the image"
  head -c $((3 * 1024 * 1024)) "$work/dump.ws" | cmp - <(head -c $((3 * 1024 * 1024)) "$work/old4.bin") ||
    fail "the chip below the image changed"
  ;;

verdict)
  # The demo cartridge, known to a list of the user's by its SHA-1: good,
  # exit 0, and the report as JSON. A copy with one bit changed: doubtful,
  # exit 3 (identify, no device). An unstable contact: read twice, a bank
  # that settled makes the dump doubtful, one that never settles fails it.
  "$demo_rom" "$work/demo.wsc" || fail "korvo-demo-rom failed"
  size=$(stat -c %s "$work/demo.wsc")
  sha=$(sha1sum <"$work/demo.wsc" | cut -d' ' -f1)
  printf '<?xml version="1.0"?>\n<datafile><game name="Demo"><description>Korvo Demo</description><year>2026</year><manufacturer>Korvo</manufacturer><rom name="demo.wsc" size="%s" crc="00000000" sha1="%s"/></game></datafile>\n' \
    "$size" "$sha" >"$work/mine.dat"
  printf '<datafile><game name="broken">' >"$work/broken.dat"
  on_devsim --rom "$work/demo.wsc" -- \
    sh -c '"$KORVO_CLI" --quiet --database "$0/mine.dat" --database "$0/broken.dat" dump-rom "$0/good.wsc" --json \
             >"$0/good.json" 2>"$0/good.err"; echo $? >"$0/good.rc"' "$work"
  expect_rc 0 "$(cat "$work/good.rc")" "dump of a known cartridge"
  # --quiet: the warning only; the good verdict is in the JSON (below).
  printf 'korvo-cli: Warning: the known-cartridge list %s is skipped: line 1:' "$work/broken.dat" >"$work/want"
  [ "$(wc -l <"$work/good.err")" -eq 1 ] && grep -qF -f "$work/want" "$work/good.err" ||
    fail "dump-rom --quiet of a known cartridge wrote other lines than the warning: $(cat "$work/good.err")"
  python3 - "$work/good.json" "$work/good.wsc" "$sha" <<'PY' || fail "dump-rom --json"
import json, sys
r = json.load(open(sys.argv[1]))
assert sorted(r) == ["bytes", "crc32", "crc32_match", "error", "file", "file_complete", "header_checksum", "match",
                     "partial_file", "reasons", "result", "sha1", "verdict", "warnings"], sorted(r)
assert len(r["warnings"]) == 1 and "broken.dat is skipped" in r["warnings"][0], r["warnings"]
assert r["result"] == "succeeded" and r["error"] is None and r["file_complete"] is True and r["partial_file"] is None, r
assert r["file"] == sys.argv[2] and r["bytes"] == 4194304 and r["sha1"] == sys.argv[3], r
assert sorted(r["header_checksum"]) == ["computed", "ok", "stored"] and r["header_checksum"]["ok"] is True, r
assert r["match"]["title"] == "Korvo Demo" and r["match"]["list"].endswith("mine.dat"), r["match"]
assert r["verdict"] == "good" and r["reasons"] == [], r
PY
  cp "$work/demo.wsc" "$work/changed.wsc"
  printf '\x00' | dd of="$work/changed.wsc" bs=1 seek=4096 conv=notrunc status=none
  "$KORVO_CLI" --database "$work/mine.dat" identify "$work/good.wsc" >"$work/id1.out" 2>&1; expect_rc 0 $? "identify of the good dump"
  crc=$(python3 -c 'import sys, zlib; print("%08x" % zlib.crc32(open(sys.argv[1], "rb").read()))' "$work/demo.wsc")
  printf '%s\n' "$work/good.wsc: The dump matches the known cartridge Korvo Demo (Korvo, 2026)." "  Size: 4194304 bytes" \
    "  CRC32: $crc" "  SHA-1: $sha" | diff -u - "$work/id1.out" || fail "identify's lines for a file"
  "$KORVO_CLI" --database "$work/mine.dat" identify "$work/good.wsc" "$work/changed.wsc" --json >"$work/id2.json" 2>"$work/id2.err"
  expect_rc 3 $? "identify of a changed copy"
  python3 - "$work/id2.json" <<'PY' || fail "identify --json"
import json, sys
files = json.load(open(sys.argv[1]))["files"]
assert [f["verdict"] for f in files] == ["good", "doubtful"], files
assert files[1]["match"] is None and "no known good dump" in files[1]["reasons"][0], files[1]
PY
  "$KORVO_CLI" identify "$work/missing.wsc" >/dev/null 2>&1; expect_rc 1 $? "identify of a missing file"

  on_devsim --rom "$work/demo.wsc" --flaky-bit 0x20100:2@0xC7 -- \
    sh -c '"$KORVO_CLI" --quiet dump-rom "$0/settled.wsc" --verify >"$0/settled.out" 2>"$0/settled.err"; echo $? >"$0/settled.rc"' "$work"
  expect_rc 3 "$(cat "$work/settled.rc")" "a bank that settled"
  expect_in "$work/settled.err" 'korvo-cli: Warning: the reads of bank 0xC7 differed before two reads agreed'
  expect_in "$work/settled.out" 'The dump does not look right: the reads of bank 0xC7 differed before two reads agreed.'
  cmp "$work/demo.wsc" "$work/settled.wsc" || fail "the settled dump differs from the image"
  on_devsim --rom "$work/demo.wsc" --flaky-bit 0x20100:2@0xC7/10 -- \
    sh -c '"$KORVO_CLI" --quiet dump-rom "$0/never.wsc" --verify >/dev/null 2>"$0/never.err"; echo $? >"$0/never.rc"' "$work"
  expect_rc 1 "$(cat "$work/never.rc")" "a bank that never settles"
  # Named once: the ROM's bank 7 of 64 (the port's 0xC7) and its offset.
  expect_in "$work/never.err" "korvo-cli: The ROM's bank 7 of 64 (file offset 0x70000) read differently every time, 6 reads. Clean the cartridge's contacts and dump again."
  grep -q '0xC7\|bank 199' "$work/never.err" && fail "the failed bank is named in the port's numbering too: $(cat "$work/never.err")"
  [ -e "$work/never.wsc" ] && fail "a failed dump left its file"
  ;;

lock-paths)
  # One lock per device whatever the path or the environment: while a dump
  # runs, a second program with another XDG_RUNTIME_DIR, and one reaching the
  # volume through a bind mount, are refused before sending anything.
  make_rom "$work/rom4.ws" $((4 * 1024 * 1024)) 6 3
  fix_checksum "$work/rom4.ws"
  head -c $((256 * 1024)) /dev/urandom >"$work/sram.bin"
  cp "$work/sram.bin" "$work/device.sram"
  head -c $((256 * 1024)) /dev/urandom >"$work/new.sav"
  mkdir -p "$work/run-a" "$work/run-b" "$work/bound"
  on_devsim --rom "$work/rom4.ws" --sram-size 256K --sram-file "$work/device.sram" --latency-ms 60 \
    --log "$work/commands.log" -- \
    bash -c 'XDG_RUNTIME_DIR="$0/run-a" "$KORVO_CLI" dump-rom "$0/a.ws" --size 32Mb >/dev/null 2>"$0/a.err" &
             pid=$!
             echo "$pid" >"$0/a.pid"
             for _ in $(seq 1 1200); do
               [ "$(part_size "$0/a.ws")" -ge 65536 ] && break
               sleep 0.05
             done
             XDG_RUNTIME_DIR="$0/run-b" "$KORVO_CLI" write-save "$0/new.sav" --yes >/dev/null 2>"$0/env.err"
             echo $? >"$0/env.rc"
             if mount --bind "$KORVO_MNT" "$0/bound" 2>"$0/bind.why"; then
               XDG_RUNTIME_DIR="$0/run-b" "$KORVO_CLI" --device "$0/bound" read-save "$0/b.sav" --size 256KB \
                 >/dev/null 2>"$0/bind.err"
               echo $? >"$0/bind.rc"
               umount -l "$0/bound"
             fi
             kill -0 "$pid" 2>/dev/null && echo running >"$0/a.running"
             wait "$pid"; echo $? >"$0/a.rc"
             grep -c "op=0x09" "$0/commands.log" >"$0/ports.count"' "$work"
  pid=$(cat "$work/a.pid")
  [ -e "$work/a.running" ] || fail "the first dump had ended before the others tried"
  line="The device is in use by another program (process $pid)."
  expect_rc 1 "$(cat "$work/env.rc")" "write-save with another XDG_RUNTIME_DIR while a dump runs"
  expect_in "$work/env.err" "$line"
  if [ -e "$work/bind.rc" ]; then
    expect_rc 1 "$(cat "$work/bind.rc")" "read-save through a bind mount while a dump runs"
    expect_in "$work/bind.err" "$line"
    [ -e "$work/b.sav" ] || part_of "$work/b.sav" >/dev/null && fail "the refused save read left a file"
  else
    echo "SKIPPED row: a bind mount of the device could not be made: $(cat "$work/bind.why")"
  fi
  expect_rc 0 "$(cat "$work/a.rc")" "the first dump"
  cmp "$work/rom4.ws" "$work/a.ws" || fail "the first dump differs from the image"
  [ "$(cat "$work/ports.count")" -eq 64 ] || fail "$(cat "$work/ports.count") bank selections reached the device, not 64"
  cmp "$work/sram.bin" "$work/device.sram" || fail "the refused write-save changed the SRAM"
  ;;

no-cartridge)
  # An empty slot: read-save and dump-rom with an explicit size fail before
  # any file is made or replaced; --force reads the 0xFF anyway.
  echo "earlier backup" >"$work/backup.sav"
  echo "earlier dump" >"$work/backup.ws"
  on_devsim --no-cart -- \
    sh -c '"$KORVO_CLI" read-save "$0/backup.sav" --size 32KB >/dev/null 2>"$0/s.err"; echo $? >"$0/s.rc"
           "$KORVO_CLI" dump-rom "$0/backup.ws" --size 4M >/dev/null 2>"$0/d.err"; echo $? >"$0/d.rc"
           "$KORVO_CLI" read-save "$0/forced.sav" --size 32KB --force >/dev/null 2>"$0/f.err"; echo $? >"$0/f.rc"' "$work"
  expect_rc 1 "$(cat "$work/s.rc")" "read-save of an empty slot"
  expect_in "$work/s.err" 'No cartridge answers (ROM size code 255 in the header). Nothing was read; no file was written.'
  [ "$(cat "$work/backup.sav")" = "earlier backup" ] || fail "read-save of an empty slot replaced the backup"
  expect_rc 1 "$(cat "$work/d.rc")" "dump-rom of an empty slot"
  [ "$(cat "$work/backup.ws")" = "earlier dump" ] || fail "dump-rom of an empty slot replaced the file"
  ls "$work" | grep -q '\.part$' && fail "a refused read left a .part file"
  # Complete but doubtful, as a forced dump of an empty slot is.
  expect_rc 3 "$(cat "$work/f.rc")" "read-save --force of an empty slot"
  expect_in "$work/f.err" 'No cartridge answered, so the file may hold no save at all.'
  head -c $((32 * 1024)) /dev/zero | tr '\0' '\377' | cmp - "$work/forced.sav" || fail "the forced read is not 0xFF"
  ;;

output-links)
  # Output names that are not regular files: /dev/stdout (redirected to a
  # file), a link to it, and a link to a regular file; an empty name and a
  # folder are refused before the device is touched.
  make_rom "$work/rom4.ws" $((4 * 1024 * 1024)) 6 2
  fix_checksum "$work/rom4.ws"
  ln -s /dev/stdout "$work/out-link"
  echo "earlier" >"$work/target.ws"
  ln -s target.ws "$work/file-link"
  on_devsim --rom "$work/rom4.ws" --log "$work/commands.log" -- \
    sh -c '"$KORVO_CLI" dump-rom /dev/stdout >"$0/redirected1.ws" 2>"$0/1.err"; echo $? >"$0/1.rc"
           "$KORVO_CLI" dump-rom "$0/out-link" >"$0/redirected2.ws" 2>"$0/2.err"; echo $? >"$0/2.rc"
           "$KORVO_CLI" dump-rom "$0/file-link" >/dev/null 2>"$0/3.err"; echo $? >"$0/3.rc"
           before=$(wc -l <"$0/commands.log")
           "$KORVO_CLI" dump-rom "" --size 4M >/dev/null 2>"$0/4.err"; echo $? >"$0/4.rc"
           "$KORVO_CLI" dump-rom "$0" --size 4M >/dev/null 2>"$0/5.err"; echo $? >"$0/5.rc"
           echo $(( $(wc -l <"$0/commands.log") - before )) >"$0/refused.commands"' "$work"
  for n in 1 2 3; do expect_rc 0 "$(cat "$work/$n.rc")" "dump-rom, case $n"; done
  cmp "$work/rom4.ws" "$work/redirected1.ws" || fail "dump-rom /dev/stdout: the redirected file differs from the image"
  cmp "$work/rom4.ws" "$work/redirected2.ws" || fail "dump-rom through a link to /dev/stdout: the redirected file differs"
  [ -L "$work/out-link" ] || fail "the link to /dev/stdout was replaced"
  [ "$(readlink "$work/out-link")" = /dev/stdout ] || fail "the link to /dev/stdout changed"
  [ -L "$work/file-link" ] || fail "the link to a regular file was replaced"
  cmp "$work/rom4.ws" "$work/target.ws" || fail "the file behind the link does not hold the dump"
  expect_rc 1 "$(cat "$work/4.rc")" "dump-rom with an empty name"
  expect_rc 1 "$(cat "$work/5.rc")" "dump-rom into a folder"
  expect_in "$work/5.err" "(Is a directory)"
  [ "$(cat "$work/refused.commands")" -eq 0 ] || fail "the refused names reached the device"
  ls -a "$work" | grep -q '\.part$' && fail "a .part file was left"
  ;;

report-errors)
  # A report that cannot be written is a failure: a full device, a closed
  # standard output, a full tmpfs.
  "$demo_rom" "$work/demo.wsc" || fail "korvo-demo-rom failed"
  mkdir "$work/small"
  on_devsim --rom "$work/demo.wsc" --sram-size 32K -- \
    bash -c '"$KORVO_CLI" info --json >/dev/full 2>"$0/full.err"; echo $? >"$0/full.rc"
             "$KORVO_CLI" info >&- 2>"$0/closed.err"; echo $? >"$0/closed.rc"
             "$KORVO_CLI" devices >/dev/full 2>"$0/devices.err"; echo $? >"$0/devices.rc"
             if mount -t tmpfs -o size=4k tmpfs "$0/small" 2>"$0/tmpfs.why"; then
               head -c 4096 /dev/zero >"$0/small/filler" 2>/dev/null
               "$KORVO_CLI" info --json >"$0/small/x.json" 2>"$0/tmpfs.err"; echo $? >"$0/tmpfs.rc"
               umount "$0/small"
             fi' "$work"
  expect_rc 1 "$(cat "$work/full.rc")" "info --json >/dev/full"
  expect_in "$work/full.err" 'korvo-cli: cannot write the report: No space left on device'
  expect_rc 1 "$(cat "$work/closed.rc")" "info >&-"
  expect_in "$work/closed.err" 'korvo-cli: cannot write the report: '
  expect_rc 1 "$(cat "$work/devices.rc")" "devices >/dev/full"
  expect_in "$work/devices.err" 'korvo-cli: cannot write the report: No space left on device'
  if [ -e "$work/tmpfs.rc" ]; then
    expect_rc 1 "$(cat "$work/tmpfs.rc")" "info --json into a full tmpfs"
    expect_in "$work/tmpfs.err" 'korvo-cli: cannot write the report: No space left on device'
  else
    echo "SKIPPED row: a tmpfs could not be mounted here: $(cat "$work/tmpfs.why")"
  fi
  ;;

flash-question)
  # Ctrl-C at the erase question (on a terminal, through script(1)), then "y":
  # a "no", nothing erased, and the closing lines agree.
  command -v script >/dev/null 2>&1 || { echo "SKIPPED: script(1) is not installed"; exit 77; }
  head -c $((1024 * 1024)) /dev/urandom >"$work/img1.ws"
  head -c $((4 * 1024 * 1024)) /dev/urandom >"$work/old4.bin"
  on_devsim --flash 20:CB --flash-size 4M --rom "$work/old4.bin" --erase-ms 300 --log "$work/commands.log" -- \
    bash -c 'trap "" PIPE  # the "y" may find script(1) already gone
             mkfifo "$0/answer"
             script -qfec "sh -c '\''echo \$\$ >\"$0/cli.pid\"; exec \"$KORVO_CLI\" flash \"$0/img1.ws\"'\''" \
               "$0/typescript" <"$0/answer" >/dev/null 2>&1 &
             sp=$!
             exec 3>"$0/answer"
             for _ in $(seq 1 200); do
               grep -q "Erase all of it" "$0/typescript" 2>/dev/null && break
               sleep 0.05
             done
             kill -INT "$(cat "$0/cli.pid")"
             sleep 0.3
             echo y >&3 2>/dev/null
             exec 3>&-
             wait "$sp"; echo $? >"$0/q.rc"
             "$KORVO_CLI" dump-rom "$0/after.ws" --size 4M --force >/dev/null 2>&1' "$work"
  expect_rc 130 "$(cat "$work/q.rc")" "flash with Ctrl-C at the question"
  expect_in "$work/typescript" 'Interrupted; nothing was erased.'
  grep -q 'holds only part' "$work/typescript" && fail "the closing lines contradict each other: $(cat "$work/typescript")"
  cmp "$work/old4.bin" "$work/after.ws" || fail "the chip changed after Ctrl-C at the question"
  ;;

quiet)
  # --quiet leaves only warnings and errors, each beginning "korvo-cli: ";
  # the product on stdout is unchanged. Table: command # devsim # exit code #
  # the stderr wanted, a line per "^" (each line of stderr begins with its
  # line; empty for none).
  make_rom "$work/rom4.ws" $((4 * 1024 * 1024)) 6 2
  fix_checksum "$work/rom4.ws"
  make_rom "$work/odd4.ws" $((4 * 1024 * 1024)) 6 2
  head -c $((32 * 1024)) /dev/urandom >"$work/new.sav"
  head -c $((1024 * 1024)) /dev/urandom >"$work/img1.ws"
  mkdir "$work/empty"
  n=0
  while IFS='#' read -r command sim want_rc want_err; do
    n=$((n + 1))
    read -r -a sim_args <<<"$sim"
    if [ "$sim" = none ]; then
      bash -c "{ $command; }" "$work" >"$work/q$n.out" 2>"$work/q$n.err"; echo $? >"$work/q$n.rc"
    else
      on_devsim "${sim_args[@]}" -- \
        bash -c "{ $command; }"' >"$0/q$1.out" 2>"$0/q$1.err"; echo $? >"$0/q$1.rc"' "$work" "$n"
    fi
    expect_rc "$want_rc" "$(cat "$work/q$n.rc")" "--quiet: $command"
    printf '%s' "$want_err" | tr '^' '\n' | sed '/^$/d' >"$work/want"
    python3 - "$work/want" "$work/q$n.err" <<'PY' || fail "--quiet: $command: stderr is not as wanted"
import sys
want = open(sys.argv[1]).read().splitlines()
got = open(sys.argv[2]).read().splitlines()
ok = len(want) == len(got) and all(g.startswith(w) for w, g in zip(want, got))
if not ok:
    print("wanted lines beginning:", *want, "got:", *got, sep="\n  ")
sys.exit(0 if ok else 1)
PY
  done <<TABLE
"\$KORVO_CLI" --quiet dump-rom "\$0/d.ws"#--rom $work/rom4.ws#0#
"\$KORVO_CLI" --quiet dump-rom - | cat >"\$0/piped.ws"#--rom $work/rom4.ws#0#Header checksum ^CRC32: ^SHA-1: ^The header checksum matches
"\$KORVO_CLI" --quiet read-save "\$0/s.sav"#--rom $work/rom4.ws --sram-size 32K#0#
"\$KORVO_CLI" --quiet write-save "\$0/new.sav" --yes --verify#--rom $work/rom4.ws --sram-size 32K#0#
"\$KORVO_CLI" --quiet info#--rom $work/rom4.ws --sram-size 32K#0#
"\$KORVO_CLI" --quiet flash "\$0/img1.ws" --yes --verify#--flash 20:CB --flash-size 4M --erase-ms 100#0#
"\$KORVO_CLI" --quiet update-firmware --yes#--rom $work/rom4.ws --identity ZIV_ADI02_ZU300#0#
"\$KORVO_CLI" --quiet dump-rom "\$0/odd.ws"#--rom $work/odd4.ws#3#
"\$KORVO_CLI" --quiet dump-rom "\$0/none.ws" --size 4M#--no-cart#1#korvo-cli: No cartridge answers (ROM size code 255 in the header). Nothing was read; no file was written.
"\$KORVO_CLI" --quiet --device "\$0/empty" update-firmware --yes#none#1#korvo-cli: Can not found device Driver.^korvo-cli: Looked in $work/empty only (named with --device or KORVO_DEVICE): No volume holds the device: $work/empty (identity record unreadable). "korvo-cli --device $work/empty devices" tells more.
"\$KORVO_CLI" --device "\$0/empty" info#none#1#korvo-cli: Can not found ZIR Driver.^korvo-cli: Looked in $work/empty only (named with --device or KORVO_DEVICE): No volume holds the device: $work/empty (identity record unreadable). "korvo-cli --device $work/empty devices" tells more.
TABLE
  cmp "$work/rom4.ws" "$work/d.ws" && cmp "$work/rom4.ws" "$work/piped.ws" || fail "--quiet: a dump differs from the image"
  # --quiet never hides the result: the dump's report is on stdout.
  for n in 1 8; do
    [ "$(grep -cE '^(Header checksum|CRC32: |SHA-1: |The )' "$work/q$n.out")" -eq 4 ] ||
      fail "--quiet: row $n's report is not on stdout: $(cat "$work/q$n.out")"
  done
  expect_in "$work/q8.out" 'The dump does not look right: the header checksum'
  [ -s "$work/q2.out" ] && fail "--quiet dump-rom -: text on stdout besides the data"
  printf -- '--Game information--\nROM SIZE: 4 MB (32 Mbit)\nRAM SIZE: 32 KB (256 Kbit)\nRAM TYPE: SRAM\n' |
    diff -u - "$work/q5.out" || fail "--quiet info: the report changed"
  ;;

terminal)
  # On a terminal (script(1)): the progress bar never stays on a line of its
  # own without its end, whether the transfer completes, its reader goes away
  # (a closed pipe) or Ctrl-C stops it; and after Ctrl-C one line says how
  # the file was left.
  command -v script >/dev/null 2>&1 || { echo "SKIPPED: script(1) is not installed"; exit 77; }
  make_rom "$work/rom8.ws" $((8 * 1024 * 1024)) 8 0
  fix_checksum "$work/rom8.ws"
  on_devsim --rom "$work/rom8.ws" --latency-ms 10 -- \
    bash -c 'cd "$0"
             script -qfec "\"$KORVO_CLI\" dump-rom whole.ws; echo AFTER" whole.ts >/dev/null 2>&1
             script -qfec "\"$KORVO_CLI\" dump-rom - | head -c 10 >/dev/null; echo AFTER" pipe.ts >/dev/null 2>&1
             script -qfec "sh -c '\''echo \$\$ >cli.pid; exec \"$KORVO_CLI\" dump-rom part.ws'\''; echo AFTER" \
               stop.ts >/dev/null 2>&1 &
             sp=$!
             for _ in $(seq 1 3000); do
               [ "$(part_size part.ws)" -ge 131072 ] && break
               sleep 0.02
             done
             kill -INT "$(cat cli.pid)"
             wait "$sp"' "$work"
  for run in whole pipe stop; do
    python3 - "$work/$run.ts" <<'PY' || fail "$run: the progress bar was left on the line of the next output"
import sys
data = open(sys.argv[1], "rb").read().decode("utf-8", "replace")
end = data.rindex("AFTER")  # the script's first line names the command too
# The line AFTER begins on, as a terminal shows it: \r goes back to its
# start, ESC[K erases from there, anything else is drawn.
line, cursor, i = [], 0, data.rfind("\n", 0, end) + 1
while i < end:
    if data.startswith("\x1b[K", i):
        del line[cursor:]; i += 3; continue
    c = data[i]
    if c == "\r":
        cursor = 0
    else:
        line[cursor:cursor + 1] = [c]; cursor += 1
    i += 1
shown = "".join(line).strip()
assert shown == "", repr(shown)
PY
  done
  cmp "$work/rom8.ws" "$work/whole.ws" || fail "the dump on a terminal differs from the image"
  grep -q '%' "$work/whole.ts" || fail "no progress bar was drawn on the terminal"
  # The lines as the terminal shows them (\r back to the start, ESC[K erasing).
  python3 - "$work/stop.ts" <<'PY' | grep '^korvo-cli: ' >"$work/stop.lines"
import sys
for raw in open(sys.argv[1], "rb").read().decode("utf-8", "replace").split("\n"):
    line, cursor, i = [], 0, 0
    while i < len(raw):
        if raw.startswith("\x1b[K", i):
            del line[cursor:]; i += 3; continue
        if raw[i] == "\r":
            cursor = 0
        else:
            line[cursor:cursor + 1] = [raw[i]]; cursor += 1
        i += 1
    print("".join(line))
PY
  printf 'korvo-cli: Cancelled. The file %s is incomplete.\n' "$(cd "$work" && part_of part.ws)" | diff -u - "$work/stop.lines" ||
    fail "after Ctrl-C on a terminal: $(tr -d '\r' <"$work/stop.ts" | sed 's/\x1b\[K/<EL>/g' | tail -c 600)"
  ;;

english)
  # Without KORVO_LANG korvo-cli shows the English catalogue's texts, in its
  # log, its errors and info --json; KORVO_LANG=source the code's own.
  make_rom "$work/rom4.ws" $((4 * 1024 * 1024)) 6 2
  fix_checksum "$work/rom4.ws"
  head -c $((1024 * 1024)) /dev/urandom >"$work/img1.ws"
  mkdir "$work/empty"
  on_devsim --rom "$work/rom4.ws" -- \
    sh -c 'env -u KORVO_LANG "$KORVO_CLI" dump-rom "$0/en.ws" >/dev/null 2>"$0/en-dump.err"
           KORVO_LANG=source "$KORVO_CLI" dump-rom "$0/src.ws" >/dev/null 2>"$0/src-dump.err"
           env -u KORVO_LANG "$KORVO_CLI" update-firmware --yes >/dev/null 2>"$0/en-update.err"' "$work"
  # The device reads bit 2 of bus address 0x20100 flipped whenever bank 0xF8
  # (the 1 MB image's ninth, file offset 524288) is in the window.
  on_devsim --flash 20:CB --flash-size 1M --erase-ms 100 --flaky-bit 0x20100:2@0xF8/1 -- \
    sh -c 'env -u KORVO_LANG "$KORVO_CLI" flash "$0/img1.ws" --yes --verify >/dev/null 2>"$0/en-flash.err"
           KORVO_LANG=source "$KORVO_CLI" flash "$0/img1.ws" --yes --verify >/dev/null 2>"$0/src-flash.err"' "$work"
  env -u KORVO_LANG "$KORVO_CLI" --device "$work/empty" info --json >"$work/en.json" 2>/dev/null
  KORVO_LANG=source "$KORVO_CLI" --device "$work/empty" info --json >"$work/src.json" 2>/dev/null
  # A line the dump and the save read share, in the catalogue's words for both.
  on_devsim --no-cart -- \
    sh -c 'KORVO_LANG=jpn "$KORVO_CLI" dump-rom "$0/none.ws" --size 4M >/dev/null 2>"$0/jpn-none.err"
           KORVO_LANG=chs "$KORVO_CLI" read-save "$0/none.sav" --size 32KB >/dev/null 2>"$0/chs-none.err"' "$work"
  expect_in "$work/en-dump.err" 'Starting the dump, please wait.'
  expect_in "$work/en-dump.err" 'Dump finished, time: '
  expect_in "$work/src-dump.err" 'Start dumping,please wait'
  expect_in "$work/en-update.err" "The device's firmware is up to date."
  expect_in "$work/en-flash.err" 'Erasing the flash cartridge, please wait.'
  expect_in "$work/en-flash.err" 'korvo-cli: Check error in block at offset 524288'
  expect_in "$work/src-flash.err" 'korvo-cli: Check error, bolock  :524288'
  expect_in "$work/jpn-none.err" 'カートリッジが応答しません (ヘッダーの ROM サイズコード 255)。何も読み取らず、ファイルも書き込んでいません。'
  expect_in "$work/chs-none.err" '没有卡带应答 (头信息中的 ROM 容量代码为 255)。未读取任何内容，也未写入任何文件。'
  python3 - "$work/en.json" "$work/src.json" <<'PY' || fail "info --json's error"
import json, sys
assert json.load(open(sys.argv[1]))["error"] == "Cannot find the ZIR device.", open(sys.argv[1]).read()
assert json.load(open(sys.argv[2]))["error"] == "Can not found ZIR Driver.", open(sys.argv[2]).read()
PY
  for text in 'Can not found' 'Eraseing' 'rewriteable' 'bolock' 'infomation' 'not need update' ',please wait' 'time : '; do
    if grep -F -- "$text" "$work"/en-*.err "$work/en.json"; then fail "English output shows \"$text\""; fi
  done
  ;;

names)
  # Names are bytes: one that is not valid UTF-8 is refused before the
  # device is looked for, and the file whose name its text would give (the
  # bad bytes as U+FFFD) is never read or written.
  "$demo_rom" "$work/demo.wsc" || fail "korvo-demo-rom failed"
  twin_img="$work/img$(printf '\xef\xbf\xbd').ws"
  twin_out="$work/out$(printf '\xef\xbf\xbd').ws"
  head -c 65536 /dev/urandom >"$work/$(printf 'img\xff').ws"
  echo "the twin of img, never to be flashed" >"$twin_img"
  echo "the twin of out, never to be overwritten" >"$twin_out"
  cp "$twin_img" "$work/twin_img.before"
  cp "$twin_out" "$work/twin_out.before"
  on_devsim --flash 20:CB --flash-size 4M --erase-ms 50 --log "$work/commands.log" -- \
    bash -c '"$KORVO_CLI" flash "$0/$(printf "img\xff").ws" --yes >"$0/f.out" 2>"$0/f.err"; echo $? >"$0/f.rc"
             "$KORVO_CLI" dump-rom "$0/$(printf "out\xfe").ws" --size 4M >"$0/d.out" 2>"$0/d.err"; echo $? >"$0/d.rc"
             "$KORVO_CLI" identify "$0/$(printf "img\xff").ws" >"$0/i.out" 2>"$0/i.err"; echo $? >"$0/i.rc"
             KORVO_DEVICE="$KORVO_MNT/$(printf "\xfe")" "$KORVO_CLI" info >"$0/e.out" 2>"$0/e.err"; echo $? >"$0/e.rc"' "$work"
  for run in f d i; do
    expect_rc 2 "$(cat "$work/$run.rc")" "a command given a name that is not UTF-8 ($run)"
    expect_in "$work/$run.err" 'is not valid UTF-8'
  done
  expect_in "$work/f.err" "img\\xFF.ws"
  expect_in "$work/d.err" "out\\xFE.ws"
  expect_rc 2 "$(cat "$work/e.rc")" "KORVO_DEVICE that is not UTF-8"
  expect_in "$work/e.err" 'korvo-cli: KORVO_DEVICE ('
  [ -s "$work/commands.log" ] && fail "a refused name reached the device: $(head -3 "$work/commands.log")"
  cmp "$twin_img" "$work/twin_img.before" && cmp "$twin_out" "$work/twin_out.before" || fail "a twin changed"
  [ -e "$work/$(printf 'out\xfe').ws" ] && fail "the refused dump made its file"
  part_of "$twin_out" >/dev/null && fail "the refused dump left a partial file"

  # An output that can not be made is refused before the device is touched.
  on_devsim --rom "$work/demo.wsc" --sram-size 32K --log "$work/folders.log" -- \
    bash -c '"$KORVO_CLI" dump-rom "$0/no/such/folder/x.ws" >/dev/null 2>"$0/nf.err"; echo $? >"$0/nf.rc"
             "$KORVO_CLI" read-save "$0/no/such/folder/x.sav" >/dev/null 2>"$0/ns.err"; echo $? >"$0/ns.rc"
             "$KORVO_CLI" dump-rom "$0/demo.wsc/x.ws" >/dev/null 2>"$0/nd.err"; echo $? >"$0/nd.rc"' "$work"
  expect_rc 1 "$(cat "$work/nf.rc")" "dump-rom into a missing folder"
  expect_in "$work/nf.err" "korvo-cli: Cannot create $work/no/such/folder/x.ws (No such file or directory); nothing was sent to the device."
  expect_rc 1 "$(cat "$work/ns.rc")" "read-save into a missing folder"
  expect_in "$work/ns.err" "korvo-cli: Cannot create $work/no/such/folder/x.sav (No such file or directory)"
  expect_rc 1 "$(cat "$work/nd.rc")" "dump-rom into a file's name as folder"
  expect_in "$work/nd.err" "(Not a directory); nothing was sent to the device."
  [ -s "$work/folders.log" ] && fail "a refused output reached the device: $(head -3 "$work/folders.log")"
  ;;

info-errors)
  # The device goes away while info --json reads the ROM for the header
  # checksum: an error in the JSON, on stderr and in the exit code.
  "$demo_rom" "$work/demo.wsc" || fail "korvo-demo-rom failed"
  on_devsim --rom "$work/demo.wsc" --sram-size 32K --unplug-after 11 -- \
    sh -c '"$KORVO_CLI" info --json >"$0/j.out" 2>"$0/j.err"; echo $? >"$0/j.rc"' "$work"
  expect_rc 1 "$(cat "$work/j.rc")" "info --json with the device gone during the checksum read"
  expect_in "$work/j.err" 'korvo-cli: Can not read cartridge bank '
  python3 - "$work/j.out" <<'PY' || fail "info --json of a checksum read that failed: $(cat "$work/j.out")"
import json, sys
report = json.load(open(sys.argv[1]))
assert report["result"] == "checksum_unreadable", report["result"]
assert report["error"] and "for the header checksum" in report["error"], report["error"]
assert report["rom_bytes"] == 4 * 1024 * 1024
assert report["header_checksum"]["computed"] is None and report["header_checksum"]["ok"] is None
PY
  ;;

firmware-interrupt)
  # Ctrl-C while the update checks the boot pages (nothing sent yet that
  # changes the device) stops it with the firmware unchanged and 130.
  "$demo_rom" "$work/demo.wsc" || fail "korvo-demo-rom failed"
  on_devsim --rom "$work/demo.wsc" --identity ZIV_ADI02_ZU300 --latency-ms 300 --log "$work/commands.log" -- \
    bash -c 'set -m
             "$KORVO_CLI" update-firmware --yes >"$0/u.out" 2>"$0/u.err" &
             pid=$!
             for _ in $(seq 1 400); do
               grep -q "op=0xE2" "$0/commands.log" 2>/dev/null && break
               sleep 0.01
             done
             kill -INT "$pid"
             wait "$pid"; echo $? >"$0/u.rc"
             "$KORVO_CLI" devices >"$0/after.out" 2>&1' "$work"
  expect_rc 130 "$(cat "$work/u.rc")" "update-firmware interrupted during the boot-page checks"
  expect_in "$work/u.err" "Stopped before anything was changed: the device's firmware is unchanged."
  grep -q 'the firmware update goes on' "$work/u.err" && fail "the stop was refused: $(cat "$work/u.err")"
  grep -Eq 'op=0x(07|0A|E0|E4|FF) ' "$work/commands.log" && fail "a command that changes the device was sent"
  expect_in "$work/after.out" '  identity: "ZIV_ADI02_ZU300"'
  ;;

copies)
  # What flash writes over is kept first, and every copy is found again:
  # backups lists them, --latest-backup writes the newest copy of the
  # inserted cartridge back.
  set_game() {  # set_game FILE PUBLISHER GAME: the header's publisher and game id bytes
    python3 - "$@" <<'PY' || fail "can not set the header of $1"
import sys
data = bytearray(open(sys.argv[1], "rb").read())
data[-10] = int(sys.argv[2], 16); data[-8] = int(sys.argv[3], 16); data[-7] = 0
open(sys.argv[1], "wb").write(data)
PY
  }
  head -c $((4 * 1024 * 1024)) /dev/urandom >"$work/old4.bin"
  set_game "$work/old4.bin" 26 42
  head -c $((1024 * 1024)) /dev/urandom >"$work/img.ws"
  set_game "$work/img.ws" 26 42
  export XDG_DATA_HOME="$work/share"
  on_devsim --flash 20:CB --flash-size 4M --rom "$work/old4.bin" --erase-ms 50 --log "$work/copy.log" -- \
    bash -c '"$KORVO_CLI" flash "$0/img.ws" --yes </dev/null >"$0/f.out" 2>"$0/f.err"; echo $? >"$0/f.rc"
             "$KORVO_CLI" dump-rom "$0/after.ws" --size 4M --force >/dev/null 2>&1
             "$KORVO_CLI" flash --latest-backup --yes --no-backup </dev/null >"$0/l.out" 2>"$0/l.err"; echo $? >"$0/l.rc"
             "$KORVO_CLI" dump-rom "$0/restored.ws" --size 4M --force >/dev/null 2>&1' "$work"
  expect_rc 0 "$(cat "$work/f.rc")" "flash with a copy first"
  copies=("$work/share/korvo/flash-backups/"*)
  [ "${#copies[@]}" -eq 1 ] && [ -f "${copies[0]}" ] || fail "flash left ${#copies[@]} copies: ${copies[*]}"
  [[ $(basename "${copies[0]}") =~ ^pub26-game42-rev00-[0-9]{8}-[0-9]{6}\.wsc?$ ]] || fail "the copy's name: ${copies[0]}"
  cmp "$work/old4.bin" "${copies[0]}" || fail "the copy is not the chip as it was"
  expect_in "$work/f.err" "The cartridge's current content is kept in ${copies[0]}."
  # Every read of the copy before the first erase word (0x80 at the chip's command address).
  first_erase=$(grep -n 'op=0x07 addr=0x00020AAA' "$work/copy.log" | sed -n 3p | cut -d: -f1)
  selects=$(head -n "$first_erase" "$work/copy.log" | grep -c 'op=0x09 addr=0x000C0002')
  [ "$selects" -ge 65 ] || fail "$selects bank selections before the erase, not the 64 of the copy and more"
  tail -c $((1024 * 1024)) "$work/after.ws" | cmp - "$work/img.ws" || fail "the image was not written"
  expect_rc 0 "$(cat "$work/l.rc")" "flash --latest-backup"
  expect_in "$work/l.err" "The newest kept copy of this cartridge: ${copies[0]}."
  cmp "$work/old4.bin" "$work/restored.ws" || fail "flash --latest-backup did not restore the cartridge"

  # A blank chip is not copied; --no-backup makes no copy; too little room
  # stops the write before anything is erased.
  export XDG_DATA_HOME="$work/share2"
  on_devsim --flash 20:CB --flash-size 4M --erase-ms 50 -- \
    bash -c '"$KORVO_CLI" flash "$0/img.ws" --yes </dev/null >/dev/null 2>"$0/b.err"; echo $? >"$0/b.rc"' "$work"
  expect_rc 0 "$(cat "$work/b.rc")" "flash of a blank chip"
  expect_in "$work/b.err" 'No copy is kept: the cartridge reads blank.'
  [ -n "$(ls -A "$work/share2/korvo/flash-backups" 2>/dev/null)" ] && fail "a blank chip was copied"
  on_devsim --flash 20:CB --flash-size 4M --rom "$work/old4.bin" --erase-ms 50 -- \
    bash -c '"$KORVO_CLI" flash "$0/img.ws" --yes --no-backup </dev/null >/dev/null 2>"$0/n.err"; echo $? >"$0/n.rc"' "$work"
  expect_rc 0 "$(cat "$work/n.rc")" "flash --no-backup"
  [ -n "$(ls -A "$work/share2/korvo/flash-backups" 2>/dev/null)" ] && fail "--no-backup made a copy"
  mkdir -p "$work/small"
  if mount -t tmpfs -o size=1m tmpfs "$work/small" 2>"$work/tmpfs.why"; then
    on_devsim --flash 20:CB --flash-size 4M --rom "$work/old4.bin" --erase-ms 50 --log "$work/small.log" -- \
      bash -c 'XDG_DATA_HOME="$0/small" "$KORVO_CLI" flash "$0/img.ws" --yes </dev/null >/dev/null 2>"$0/s.err"
               echo $? >"$0/s.rc"
               "$KORVO_CLI" dump-rom "$0/unchanged.ws" --size 4M --force >/dev/null 2>&1' "$work"
    umount "$work/small"
    expect_rc 1 "$(cat "$work/s.rc")" "flash with too little room for the copy"
    expect_in "$work/s.err" "korvo-cli: Not enough free space in $work/small/korvo/flash-backups for a copy of the cartridge: 4 MB needed, 1 MB free. Nothing was erased."
    # Identification writes the chip's command address twice; an erase would write it again.
    [ "$(grep -c 'op=0x07 addr=0x00020AAA' "$work/small.log")" -le 2 ] || fail "the chip was erased without its copy"
    cmp "$work/old4.bin" "$work/unchanged.ws" || fail "the chip changed though its copy could not be made"
  else
    echo "SKIPPED row: a tmpfs could not be mounted here: $(cat "$work/tmpfs.why")"
  fi

  # backups lists the save and flash copies, newest first, with their
  # numbers, size, SHA-1 and path; write-save --latest-backup picks the copy
  # of the inserted cartridge, not another game's newer one.
  export XDG_DATA_HOME="$work/share"
  make_rom "$work/rom.ws" $((512 * 1024)) 2 2
  set_game "$work/rom.ws" 26 42
  head -c 32768 /dev/urandom >"$work/device.sram"
  cp "$work/device.sram" "$work/sram.before"
  head -c 32768 /dev/urandom >"$work/new.sav"
  mkdir -p "$work/share/korvo/save-backups"
  head -c 32768 /dev/urandom >"$work/share/korvo/save-backups/pub26-game43-rev00-29991231-235959.sav"
  on_devsim --rom "$work/rom.ws" --sram-size 32K --sram-file "$work/device.sram" -- \
    bash -c '"$KORVO_CLI" write-save "$0/new.sav" --yes </dev/null >/dev/null 2>"$0/w.err"; echo $? >"$0/w.rc"
             "$KORVO_CLI" write-save --latest-backup --yes --no-backup </dev/null >/dev/null 2>"$0/r.err"; echo $? >"$0/r.rc"
             "$KORVO_CLI" backups --json >"$0/b.json" 2>"$0/bj.err"; echo $? >"$0/bj.rc"
             "$KORVO_CLI" backups >"$0/b.txt" 2>&1; echo $? >"$0/bt.rc"' "$work"
  expect_rc 0 "$(cat "$work/w.rc")" "write-save"
  expect_rc 0 "$(cat "$work/r.rc")" "write-save --latest-backup"
  cmp "$work/sram.before" "$work/device.sram" || fail "write-save --latest-backup did not write the copy back"
  grep -q 'game43' "$work/r.err" && fail "--latest-backup took another game's copy: $(cat "$work/r.err")"
  expect_rc 0 "$(cat "$work/bj.rc")" "backups --json"
  expect_rc 0 "$(cat "$work/bt.rc")" "backups"
  python3 - "$work/b.json" "$work" <<'PY' || fail "backups --json: $(cat "$work/b.json")"
import hashlib, json, os, sys
report = json.load(open(sys.argv[1]))
copies = report["copies"]
assert report["result"] == "succeeded" and report["count"] == len(copies) == 3, report
assert [c["kind"] for c in copies] == ["save", "save", "flash"], copies  # the planted 2999 copy first
assert copies[0]["date"] == "2999-12-31T23:59:59", copies[0]
for c in copies:
    assert os.path.isfile(c["path"]), c
    assert c["bytes"] == os.path.getsize(c["path"]), c
    assert c["sha1"] == hashlib.sha1(open(c["path"], "rb").read()).hexdigest(), c
    assert (c["publisher"], c["revision"]) == (0x26, 0), c
assert copies[1]["game_id"] == 0x42 and copies[2]["game_id"] == 0x42 and copies[0]["game_id"] == 0x43
assert report["total_bytes"] == sum(c["bytes"] for c in copies)
PY
  expect_in "$work/b.txt" '3 kept copies, '
  expect_in "$work/b.txt" 'publisher 0x26, game 0x42, revision 0x00'
  ;;

consent)
  # Each command that destroys something, four ways: on a terminal answered y,
  # on a terminal answered n, with no terminal and no --yes (refused before
  # anything is sent: exit 2), with no terminal and --yes.
  command -v script >/dev/null 2>&1 || { echo "SKIPPED: script(1) is not installed"; exit 77; }
  head -c $((4 * 1024 * 1024)) /dev/urandom >"$work/old4.bin"
  head -c $((1024 * 1024)) /dev/urandom >"$work/img.ws"
  make_rom "$work/rom.ws" $((512 * 1024)) 2 2
  head -c 32768 /dev/urandom >"$work/sram.bin"
  head -c 32768 /dev/urandom >"$work/new.sav"
  "$demo_rom" "$work/demo.wsc" || fail "korvo-demo-rom failed"
  # The commands that change the device, as korvo-devsim's log shows them.
  changes() {  # changes COMMAND LOG: how many such commands the log holds
    case $1 in
      flash) grep -c 'op=0x07 addr=0x00020AAA' "$2" | awk '{print ($1 > 2) ? $1 - 2 : 0}' ;;
      write-save) grep -c 'class=0x0A op=0x06 ' "$2" ;;
      update-firmware) grep -Ec 'class=0xF0 op=0x(07|FF) ' "$2" ;;
    esac
  }
  while IFS='#' read -r cmd mode want_rc want_line; do
    [ -n "$cmd" ] || continue
    row="$cmd, $mode"
    case $cmd in
      flash) sim=(--flash 20:CB --flash-size 4M --rom "$work/old4.bin" --erase-ms 50); args="flash $work/img.ws" ;;
      write-save) cp "$work/sram.bin" "$work/device.sram"
                  sim=(--rom "$work/rom.ws" --sram-size 32K --sram-file "$work/device.sram"); args="write-save $work/new.sav" ;;
      update-firmware) sim=(--rom "$work/demo.wsc" --identity ZIV_ADI02_ZU300); args="update-firmware" ;;
    esac
    rm -f "$work/c.log" "$work/c.out" "$work/c.rc" "$work/typescript"
    case $mode in
      tty-y|tty-n)
        answer=${mode#tty-}
        on_devsim "${sim[@]}" --log "$work/c.log" -- \
          bash -c 'trap "" PIPE
                   rm -f "$0/answer"; mkfifo "$0/answer"
                   script -qfec "$KORVO_CLI $1; echo RC=\$?" "$0/typescript" <"$0/answer" >/dev/null 2>&1 &
                   sp=$!
                   exec 3>"$0/answer"
                   for _ in $(seq 1 600); do
                     grep -q "\[y/N\]" "$0/typescript" 2>/dev/null && break
                     sleep 0.05
                   done
                   echo "$2" >&3
                   exec 3>&-
                   wait "$sp"' "$work" "$args" "$answer"
        rc=$(sed -n 's/.*RC=\([0-9]*\).*/\1/p' "$work/typescript" | tail -n 1)
        cp "$work/typescript" "$work/c.out" ;;
      notty)
        on_devsim "${sim[@]}" --log "$work/c.log" -- \
          sh -c '$KORVO_CLI $1 </dev/null >"$0/c.out" 2>&1; echo $? >"$0/c.rc"' "$work" "$args"
        rc=$(cat "$work/c.rc") ;;
      notty-yes)
        on_devsim "${sim[@]}" --log "$work/c.log" -- \
          sh -c '$KORVO_CLI $1 --yes </dev/null >"$0/c.out" 2>&1; echo $? >"$0/c.rc"' "$work" "$args"
        rc=$(cat "$work/c.rc") ;;
    esac
    expect_rc "$want_rc" "${rc:-none}" "$row"
    [ -z "$want_line" ] || expect_in "$work/c.out" "$want_line"
    touch "$work/c.log"
    made=$(changes "$cmd" "$work/c.log")
    case $mode in
      tty-y|notty-yes) [ "$made" -gt 0 ] || fail "$row: nothing was changed" ;;
      tty-n) [ "$made" -eq 0 ] || fail "$row: $made commands changed the device" ;;
      notty) [ -s "$work/c.log" ] && fail "$row: the refusal sent commands: $(head -3 "$work/c.log")" ;;
    esac
    [ "$cmd" = write-save ] && case $mode in
      tty-n|notty) cmp "$work/sram.bin" "$work/device.sram" || fail "$row: the save changed" ;;
      *) cmp "$work/new.sav" "$work/device.sram" || fail "$row: the save was not written" ;;
    esac
  done <<TABLE
flash#tty-y#0#Erase all of it and write
flash#tty-n#1#korvo-cli: Nothing was erased.
flash#notty#2#korvo-cli: flash erases the cartridge; pass --yes to confirm when standard input is not a terminal.
flash#notty-yes#0#
write-save#tty-y#0#Write over the cartridge's save? [y/N]
write-save#tty-n#1#korvo-cli: Nothing was written: the cartridge's save is unchanged.
write-save#notty#2#korvo-cli: write-save overwrites the cartridge's save; pass --yes to confirm when standard input is not a terminal.
write-save#notty-yes#0#
update-firmware#tty-y#0#Update the device's firmware? [y/N]
update-firmware#tty-n#1#korvo-cli: The firmware was not updated.
update-firmware#notty#2#korvo-cli: update-firmware rewrites the device's firmware; pass --yes to confirm when standard input is not a terminal.
update-firmware#notty-yes#0#
TABLE
  ;;

json)
  # --json on every command that has it, on every ending: stdout is one JSON
  # object with the result wanted, its error null on success and a text
  # otherwise; the exit code is kept. Table: command # devsim (none: no
  # device) # exit code # result.
  make_rom "$work/rom4.ws" $((4 * 1024 * 1024)) 6 2
  fix_checksum "$work/rom4.ws"
  head -c 32768 /dev/urandom >"$work/new.sav"
  head -c $((1024 * 1024)) /dev/urandom >"$work/img1.ws"
  mkdir "$work/empty"
  n=0
  while IFS='#' read -r command sim want_rc want_result; do
    n=$((n + 1))
    read -r -a sim_args <<<"$sim"
    if [ "$sim" = none ]; then
      bash -c "{ $command; }" "$work" >"$work/j$n.out" 2>"$work/j$n.err" </dev/null; echo $? >"$work/j$n.rc"
    else
      on_devsim "${sim_args[@]}" -- \
        bash -c "{ $command; }"' >"$0/j$1.out" 2>"$0/j$1.err" </dev/null; echo $? >"$0/j$1.rc"' "$work" "$n"
    fi
    expect_rc "$want_rc" "$(cat "$work/j$n.rc")" "--json: $command"
    python3 - "$work/j$n.out" "$want_result" <<'PY' || fail "--json: $command: $(cat "$work/j$n.out" "$work/j$n.err")"
import json, sys
text = open(sys.argv[1]).read()
report = json.loads(text)  # the whole of stdout: one object, nothing else
assert isinstance(report, dict), report
assert report["result"] == sys.argv[2], report["result"]
if sys.argv[2] in ("succeeded", "doubtful", "reported", "blank"):
    assert report["error"] is None, report["error"]
else:
    assert isinstance(report["error"], str) and report["error"], report
PY
  done <<TABLE
"\$KORVO_CLI" dump-rom "\$0/d.ws" --json#--rom $work/rom4.ws --sram-size 32K#0#succeeded
"\$KORVO_CLI" --device "\$0/empty" dump-rom "\$0/d.ws" --json#none#1#no_device
"\$KORVO_CLI" --device "\$0/empty" dump-rom "\$0/no/such/d.ws" --json#none#1#refused
"\$KORVO_CLI" read-save "\$0/s.sav" --json#--rom $work/rom4.ws --sram-size 32K#0#succeeded
"\$KORVO_CLI" --device "\$0/empty" read-save "\$0/s.sav" --json#none#1#no_device
"\$KORVO_CLI" --device "\$0/empty" read-save "\$0/s.sav/x" --json#none#1#refused
"\$KORVO_CLI" write-save "\$0/new.sav" --yes --json#--rom $work/rom4.ws --sram-size 32K#0#succeeded
"\$KORVO_CLI" --device "\$0/empty" write-save "\$0/new.sav" --yes --json#none#1#no_device
"\$KORVO_CLI" --device "\$0/empty" write-save "\$0/missing.sav" --yes --json#none#1#refused
"\$KORVO_CLI" --device "\$0/empty" write-save "\$0/new.sav" --json#none#2#refused
"\$KORVO_CLI" flash "\$0/img1.ws" --yes --json#--flash 20:CB --flash-size 4M --erase-ms 100#0#succeeded
"\$KORVO_CLI" --device "\$0/empty" flash "\$0/img1.ws" --yes --json#none#1#no_device
"\$KORVO_CLI" --device "\$0/empty" flash "\$0/missing.ws" --yes --json#none#1#refused
"\$KORVO_CLI" update-firmware --yes --json#--rom $work/rom4.ws --identity ZIV_ADI02_ZU300#0#succeeded
"\$KORVO_CLI" --device "\$0/empty" update-firmware --yes --json#none#1#no_device
"\$KORVO_CLI" --device "\$0/empty" update-firmware --json#none#2#refused
"\$KORVO_CLI" info --json#--rom $work/rom4.ws --sram-size 32K#0#reported
"\$KORVO_CLI" --device "\$0/empty" info --json#none#1#no_device
"\$KORVO_CLI" devices --json#--rom $work/rom4.ws#0#succeeded
"\$KORVO_CLI" --device "\$0/empty" devices --json#none#1#no_device
"\$KORVO_CLI" identify "\$0/rom4.ws" --json#none#0#succeeded
"\$KORVO_CLI" identify "\$0/missing.ws" --json#none#1#failed
"\$KORVO_CLI" backups --json#none#0#succeeded
env -u HOME -u XDG_DATA_HOME "\$KORVO_CLI" backups --json#none#1#failed
TABLE
  # What was left behind: the dump's file whole, the save copy's path, the flash state.
  python3 - "$work/j1.out" "$work/j7.out" "$work/j11.out" "$work/j14.out" <<'PY' || fail "--json: what the runs left"
import json, os, sys
dump, save, flash, firmware = (json.load(open(p)) for p in sys.argv[1:])
assert dump["file_complete"] is True and dump["partial_file"] is None and dump["verdict"] == "good", dump
assert save["memory"] == "written" and save["backup"] and os.path.isfile(save["backup"]), save
assert flash["memory"] == "written" and flash["file_banks"] == 16 and flash["banks_written"] == 16, flash
assert firmware["firmware"] == "updated", firmware
PY
  # A usage error stays one: exit 2, stderr, nothing on stdout.
  "$KORVO_CLI" read-save - --json >"$work/u.out" 2>"$work/u.err"
  expect_rc 2 $? "read-save - --json"
  [ -s "$work/u.out" ] && fail "a usage error printed on stdout: $(cat "$work/u.out")"
  expect_in "$work/u.err" 'korvo-cli: read-save - cannot take --json'
  ;;

identify)
  # identify reads regular files only, never waits on one that is not, reads
  # at most 16 MB of a file (the largest cartridge), and stops between
  # pieces on SIGINT or SIGTERM. `timeout` turns a hang into a failure.
  mkfifo "$work/fifo.ws"
  mkdir "$work/folder.ws"
  for row in "/dev/zero|a character device" "$work/fifo.ws|a FIFO" "$work/folder.ws|a folder"; do
    f=${row%%|*} kind=${row#*|}
    timeout 60 "$KORVO_CLI" identify "$f" >"$work/n.out" 2>"$work/n.err"
    expect_rc 1 $? "identify $f"
    printf 'korvo-cli: Can not read %s: not a regular file (%s)\n' "$f" "$kind" | diff -u - "$work/n.err" ||
      fail "identify $f: the refusal"
    [ -s "$work/n.out" ] && fail "identify $f printed a verdict: $(cat "$work/n.out")"
  done
  # A 16 MB ROM is read and judged; one byte more, and a 16 GiB sparse file,
  # are larger than any cartridge: doubtful by their size, not read.
  make_rom "$work/rom16.ws" $((16 * 1024 * 1024)) 9 0
  fix_checksum "$work/rom16.ws"
  cp "$work/rom16.ws" "$work/over16.ws"
  printf '\x00' >>"$work/over16.ws"
  truncate -s 16G "$work/sparse.ws" || fail "can not make a sparse file"
  for row in "rom16.ws|0|The header checksum matches" \
             "over16.ws|3|the file (16777217 bytes) is larger than any cartridge (16 MB (128 Mbit))" \
             "sparse.ws|3|the file (17179869184 bytes) is larger than any cartridge (16 MB (128 Mbit))"; do
    IFS='|' read -r f code text <<<"$row"
    timeout 60 "$KORVO_CLI" identify "$work/$f" --json >"$work/$f.json" 2>"$work/$f.err"
    expect_rc "$code" $? "identify $f"
    python3 - "$work/$f.json" "$code" "$text" <<'PY' || fail "identify $f --json"
import json, sys
r = json.load(open(sys.argv[1]))["files"][0]
good = sys.argv[2] == "0"
assert r["verdict"] == ("good" if good else "doubtful"), r
if good:
    assert r["reasons"] == [] and len(r["sha1"]) == 40, r
else:
    # Not read: nothing is known of it but its size.
    assert r["reasons"] == [sys.argv[3] + ": it cannot be a cartridge's ROM"], r
    assert r["crc32"] is None and r["sha1"] is None and r["header_checksum"]["stored"] is None, r
PY
  done
  # Stopped while it reads: DUMP.ROM of a simulated device whose every read
  # takes 400 ms (1 MB, 16 reads of 64 KB: over 6 s); the signal comes once
  # the file is open, and the reading stops at the next piece.
  "$demo_rom" "$work/demo.wsc" || fail "korvo-demo-rom failed"
  on_devsim --rom "$work/demo.wsc" --read-latency-ms 400 -- \
    bash -c 'for sig in INT TERM; do
               "$KORVO_CLI" identify "$KORVO_MNT/DUMP.ROM" >"$0/$sig.out" 2>"$0/$sig.err" </dev/null &
               pid=$!
               for _ in $(seq 1 200); do
                 ls -l /proc/$pid/fd 2>/dev/null | grep -q DUMP.ROM && break
                 sleep 0.05
               done
               ls -l /proc/$pid/fd 2>/dev/null | grep -q DUMP.ROM && echo open >"$0/$sig.open"
               kill -s $sig $pid
               wait $pid
               echo $? >"$0/$sig.rc"
             done' "$work"
  for row in INT:130 TERM:143; do
    sig=${row%%:*} code=${row#*:}
    [ -e "$work/$sig.open" ] || fail "SIG$sig: identify never opened DUMP.ROM"
    expect_rc "$code" "$(cat "$work/$sig.rc")" "identify stopped by SIG$sig"
    printf 'korvo-cli: Interrupted.\n' | diff -u - "$work/$sig.err" || fail "SIG$sig: the line on stderr"
    [ -s "$work/$sig.out" ] && fail "SIG$sig: a verdict after the stop: $(cat "$work/$sig.out")"
  done
  ;;

lists)
  # CRC32 is evidence, SHA-1 identity: a file forged to the CRC32 of a list
  # entry without a (valid) SHA-1 is never good by that entry. The demo
  # cartridge plays the real game; the forged file is another ROM with four
  # bytes changed so that its CRC32 and size are the demo's.
  "$demo_rom" "$work/demo.wsc" || fail "korvo-demo-rom failed"
  make_rom "$work/forged.ws" $((4 * 1024 * 1024)) 6 0
  python3 - "$work/demo.wsc" "$work/forged.ws" <<'PY' || fail "can not forge the CRC32"
import sys, zlib
target = zlib.crc32(open(sys.argv[1], "rb").read())
data = bytearray(open(sys.argv[2], "rb").read())
# CRC32 is affine in the data: flipping bit i of the first four bytes flips
# the CRC by a fixed column; solve the 32 columns for the bits to flip.
base = zlib.crc32(data)
cols = []
for i in range(32):
    data[i // 8] ^= 1 << (i % 8)
    cols.append(zlib.crc32(data) ^ base)
    data[i // 8] ^= 1 << (i % 8)
rows = [(cols[i], 1 << i) for i in range(32)]  # Gaussian elimination over GF(2)
basis = {}
for v, m in rows:
    for b in sorted(basis, reverse=True):
        if v >> b & 1:
            v, m = v ^ basis[b][0], m ^ basis[b][1]
    if v:
        basis[v.bit_length() - 1] = (v, m)
want, mask = base ^ target, 0
for b in sorted(basis, reverse=True):
    if want >> b & 1:
        want, mask = want ^ basis[b][0], mask ^ basis[b][1]
assert want == 0
for i in range(32):
    if mask >> i & 1:
        data[i // 8] ^= 1 << (i % 8)
assert zlib.crc32(data) == target and data != open(sys.argv[1], "rb").read()
open(sys.argv[2], "wb").write(data)
PY
  size=$(stat -c %s "$work/demo.wsc")
  crc=$(python3 -c 'import sys, zlib; print("%08x" % zlib.crc32(open(sys.argv[1], "rb").read()))' "$work/demo.wsc")
  sha=$(sha1sum <"$work/demo.wsc" | cut -d' ' -f1)
  printf '<?xml version="1.0"?>\n<datafile>\n<game name="real"><description>Real Game</description><rom name="r.ws" size="%s" crc="%s"/></game>\n</datafile>\n' \
    "$size" "$crc" >"$work/crc-only.dat"
  printf '<?xml version="1.0"?>\n<datafile>\n<game name="real"><description>Real Game</description>\n<rom name="r.ws" size="%s" crc="%s" sha1="%s0"/></game>\n</datafile>\n' \
    "$size" "$crc" "$sha" >"$work/bad-sha1.dat"
  note='CRC32 and size match Real Game, an entry without SHA-1.'
  for list in crc-only bad-sha1; do
    "$KORVO_CLI" --database "$work/$list.dat" identify "$work/forged.ws" --json >"$work/$list.json" 2>"$work/$list.err"
    expect_rc 3 $? "the forged file against $list.dat"
    python3 - "$work/$list.json" <<'PY' || fail "the forged file against $list.dat, --json"
import json, sys
r = json.load(open(sys.argv[1]))["files"][0]
assert r["verdict"] == "doubtful" and r["match"] is None, r
assert r["crc32_match"]["title"] == "Real Game", r
assert any("no known good dump" in reason for reason in r["reasons"]), r
PY
    "$KORVO_CLI" --database "$work/$list.dat" identify "$work/forged.ws" >"$work/$list.out" 2>/dev/null
    expect_in "$work/$list.out" "$note"
    # The real cartridge: good, but by its header checksum; the entry is named as evidence.
    "$KORVO_CLI" --database "$work/$list.dat" identify "$work/demo.wsc" >"$work/$list-real.out" 2>/dev/null
    expect_rc 0 $? "the real cartridge against $list.dat"
    expect_in "$work/$list-real.out" "demo.wsc: The header checksum matches; $note"
  done
  [ -s "$work/crc-only.err" ] && fail "a list without SHA-1s was warned about: $(cat "$work/crc-only.err")"
  printf 'korvo-cli: Warning: the known-cartridge list %s, line 4: the SHA-1 "%s0" of Real Game is not 40 hexadecimal digits; the entry counts as one without SHA-1.\n' \
    "$work/bad-sha1.dat" "$sha" | diff -u - "$work/bad-sha1.err" || fail "the malformed SHA-1's warning"

  # An entry whose description is an entity the file does not define: warned
  # about, never "the known cartridge ." with no title.
  printf '<?xml version="1.0"?>\n<!DOCTYPE datafile PUBLIC "-//Logiqx//DTD ROM Management Datafile//EN" "http://www.logiqx.com/Dats/datafile.dtd">\n<datafile>\n<game name="x">\n<description>&title;</description>\n<rom name="x.ws" size="%s" crc="%s" sha1="%s"/>\n</game>\n</datafile>\n' \
    "$size" "$crc" "$sha" >"$work/entity.dat"
  "$KORVO_CLI" --database "$work/entity.dat" identify "$work/demo.wsc" >"$work/entity.out" 2>"$work/entity.err"
  expect_rc 0 $? "the demo against a list whose entry has no title"
  expect_in "$work/entity.err" "korvo-cli: Warning: the known-cartridge list $work/entity.dat, line 5: an entry with an empty description is skipped."
  expect_in "$work/entity.out" "demo.wsc: The header checksum matches; the cartridge is not in the known-cartridge lists"

  # Links in the lists folder that lead nowhere get a warning each, as other
  # lists that cannot be read; a good list beside them counts. A relative
  # XDG_DATA_HOME is ignored: the folder is HOME's.
  mkdir -p "$work/home/.local/share/korvo/databases" "$work/cwd/rel/korvo/databases"
  dbs=$work/home/.local/share/korvo/databases
  printf '<datafile><game name="d"><description>Demo From Home</description><rom name="d.ws" size="%s" crc="%s" sha1="%s"/></game></datafile>\n' \
    "$size" "$crc" "$sha" >"$dbs/demo.dat"
  sed 's/Demo From Home/Demo From The Current Folder/' "$dbs/demo.dat" >"$work/cwd/rel/korvo/databases/demo.dat"
  ln -s loop.dat "$dbs/loop.dat"
  ln -s "$work/nowhere.xml" "$dbs/gone.xml"
  (cd "$work/cwd" && HOME="$work/home" XDG_DATA_HOME=rel "$KORVO_CLI" identify "$work/demo.wsc" >"$work/links.out" 2>"$work/links.err")
  expect_rc 0 $? "identify with links that lead nowhere"
  printf 'korvo-cli: Warning: the known-cartridge list %s is skipped: No such file or directory.\nkorvo-cli: Warning: the known-cartridge list %s is skipped: Too many levels of symbolic links.\n' \
    "$dbs/gone.xml" "$dbs/loop.dat" | diff -u - "$work/links.err" || fail "the links' warnings"
  expect_in "$work/links.out" "The dump matches the known cartridge Demo From Home."

  # The lists' indexes: made on the first run; a list changed in place (same
  # size, modification time set back) is read again; a damaged index is made
  # again, never believed.
  export XDG_DATA_HOME="$work/no-lists"
  cache=$work/cache/korvo/known-cartridges
  rm -rf "$work/cache"
  printf '<datafile><game name="d"><description>Version One</description><rom name="d.ws" size="%s" crc="%s" sha1="%s"/></game></datafile>\n' \
    "$size" "$crc" "$sha" >"$work/versions.dat"
  "$KORVO_CLI" --database "$work/versions.dat" identify "$work/demo.wsc" >"$work/v1.out" 2>&1
  expect_in "$work/v1.out" "The dump matches the known cartridge Version One."
  [ "$(ls "$cache" | wc -l)" -eq 1 ] || fail "not one index in $cache: $(ls "$cache")"
  index=$(ls -d "$cache"/*.idx)
  touch -r "$work/versions.dat" "$work/stamp"
  sed -i 's/Version One/Version Two/' "$work/versions.dat"
  touch -r "$work/stamp" "$work/versions.dat"
  "$KORVO_CLI" --database "$work/versions.dat" identify "$work/demo.wsc" >"$work/v2.out" 2>&1
  expect_in "$work/v2.out" "The dump matches the known cartridge Version Two."
  good=$(stat -c %s "$index")
  truncate -s 200 "$index"
  "$KORVO_CLI" --database "$work/versions.dat" identify "$work/demo.wsc" >"$work/v3.out" 2>&1
  expect_rc 0 $? "identify with a damaged index"
  expect_in "$work/v3.out" "The dump matches the known cartridge Version Two."
  [ "$(stat -c %s "$index")" -eq "$good" ] || fail "the damaged index was not made again"

  # No data folder at all (neither HOME nor XDG_DATA_HOME): the save write
  # is refused before any command reaches the device.
  make_rom "$work/sram-rom.ws" $((512 * 1024)) 2 2
  head -c 32768 /dev/urandom >"$work/new.sav"
  on_devsim --rom "$work/sram-rom.ws" --sram-size 32K --log "$work/nohome.log" -- \
    sh -c 'env -u HOME -u XDG_DATA_HOME "$KORVO_CLI" write-save --yes "$0/new.sav" >"$0/nohome.out" 2>"$0/nohome.err"
           echo $? >"$0/nohome.rc"' "$work"
  expect_rc 1 "$(cat "$work/nohome.rc")" "write-save with no HOME"
  expect_in "$work/nohome.err" "korvo-cli: Can not make a copy of the current save: neither XDG_DATA_HOME nor HOME names a folder (an absolute path) to keep it in. Set one of them. Nothing was written."
  [ "$(command_files "$work/nohome.log")" -eq 0 ] || fail "write-save with no HOME sent commands: $(cat "$work/nohome.log")"
  ;;

*)
  fail "unknown scenario $scenario"
  ;;
esac
echo "ok: $scenario"
