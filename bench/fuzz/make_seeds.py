#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz targets: CORPUS_DIR/<target>/seed-<name>.

Each seed is a script in the target's own input format (FuzzInput, read front
to back, zeros past the end): a good answer for every step, so that the fuzzer
starts from the end of the path (a cartridge reported, a device found, a chip
identified) and mutates its way into the failures. Existing files are kept.
"""

import os
import struct
import sys

FIRMWARE = b"ZIV_ADI02_ZU301"
BOOTLOADER = b"RIZA_RID300"
WHOLE_READ = b"\x00"  # read mode byte: the whole length
WRITE_OK = b"\x00"    # write mode byte: the write succeeds


def u16(v):
    return struct.pack("<H", v)


def u32(v):
    return struct.pack("<I", v)


def block(content, size=1024):
    return content + bytes(size - len(content))


def header_block(rom_code, save_code):
    # The 10 header bytes at 0x3F6 of the 1024-byte block below 0x100000.
    header = bytes([0x01, 0x00, 0x21, 0x00, rom_code, save_code, 0x04, 0x01, 0x34, 0x12])
    return block(bytes(0x3F6) + header)


def identity_answer(identity):
    return WHOLE_READ + block(identity)


def id_block(manufacturer, device):
    ids = bytes([manufacturer, 0x00, device, 0x22, 0x00, 0x00, 0x01, 0x00])
    return block(ids + bytes(0x20 - len(ids)) + ids)


def header_seeds():
    yield "decode-4mb-sram", b"\x00" + bytes([0, 0, 0, 0, 6, 0x02, 0, 0, 0, 0]) + bytes(10)
    yield "decode-eeprom", b"\x00" + bytes([0, 0, 0, 0, 3, 0x50, 0, 0, 0, 0]) + bytes(10)
    yield "read-16mb", b"\x01" + WHOLE_READ + header_block(9, 0x03)
    yield "read-short", b"\x01" + b"\x04" + u16(0x3F6)
    # Report: removable, not named by the user, the usual label; the identity;
    # CART_INIT; the flash id sequence (four commands, the id block of a mask
    # ROM, the reset); the header.
    report = (b"\x02" + b"\x01" + b"\x01" + b"\x00" + identity_answer(FIRMWARE) + WRITE_OK
              + WRITE_OK * 4 + WHOLE_READ + block(b"\x12\x34\x56\x78") + WRITE_OK)
    yield "report-mask-rom", report + WHOLE_READ + header_block(4, 0x01)
    # A flash cartridge of each speed class, and one whose chip is not in the table.
    for name, manufacturer, device in (("st", 0x20, 0xED), ("amd", 0x01, 0x7E), ("fujitsu", 0x04, 0x0C),
                                       ("unknown", 0xC2, 0x49)):
        flash = (b"\x02" + b"\x01" + b"\x01" + b"\x00" + identity_answer(FIRMWARE) + WRITE_OK
                 + WRITE_OK * 4 + WHOLE_READ + id_block(manufacturer, device) + WRITE_OK)
        yield "report-flash-" + name, flash + WHOLE_READ + header_block(8, 0x00)
    yield "report-unknown-rom", report + WHOLE_READ + header_block(0x0C, 0x00)


def identity_seeds():
    yield "record", b"\x00" + identity_answer(FIRMWARE)
    # judge: removable, not named, label "ZIR_DRIVER", label prefix "ZIR",
    # identity prefix the firmware's, a record read.
    yield "judge", b"\x01" + b"\x01\x01\x00" + b"\x03\x01" + b"\x01" + bytes([len(FIRMWARE)]) + FIRMWARE
    # search: a fixed disk and then the device, by the cartridge link...
    volumes = b"\x02" + b"\x00\x01\x00" + b"\x01\x01\x00"
    yield "search-cartridge", b"\x02" + volumes + b"\x01" + identity_answer(FIRMWARE)
    # ...and by the system link looking for the bootloader, on every volume or
    # on one the user named.
    yield "search-system", b"\x02" + volumes + b"\x00" + b"\x00" + b"\x02" + identity_answer(BOOTLOADER)
    yield "search-system-named", b"\x02" + volumes + b"\x00" + b"\x02" + b"\x00" + identity_answer(FIRMWARE)
    yield "decide-firmware-300", b"\x03" + b"\x00" + bytes([12]) + b"300\x00"
    yield "decide-firmware-301", b"\x03" + b"\x00" + bytes([12]) + b"301\x00"
    yield "decide-bootloader", b"\x03" + b"\x01" + bytes([16])
    yield "decide-blank", b"\x03" + b"\x02" + bytes([0]) + b"ZIV_ADI02_ZU +42"


def answers_seeds():
    flash_id = b"\x00" + u32(0) + u32(0) + b"\x00" + WRITE_OK * 4 + WHOLE_READ
    yield "flash-known", flash_id + id_block(0x01, 0x7E) + WRITE_OK
    yield "flash-unknown", flash_id + id_block(0xC2, 0x49) + WRITE_OK
    yield "read-small", b"\x01" + u32(0x10000) + b"\x00" + u16(511) + WRITE_OK + WHOLE_READ + bytes(range(256)) * 4
    yield "read-cut", (b"\x01" + u32(0x10000) + b"\x01" + u16(19999) + WRITE_OK + WHOLE_READ + bytes(8192)
                       + WRITE_OK + WHOLE_READ + bytes(8192) + WRITE_OK + WHOLE_READ + bytes(3616))
    yield "read-word", b"\x02" + u32(0x20000) + b"\x01" + u16(0) + WRITE_OK + WHOLE_READ + b"\x80\x00"
    yield "device-key", b"\x03" + bytes(16) + WRITE_OK + WHOLE_READ + bytes(range(16, 32))
    yield "aligned", b"\x04" + b"\x01" + u16(0x3FA) + u16(7) + WHOLE_READ + bytes(range(256)) * 8
    yield "sys-get-info", b"\x05" + b"\x01" + bytes([7]) + WRITE_OK + WHOLE_READ + b"SERIAL01"
    yield "sys-page-crc", b"\x05" + b"\x00" + u32(0x08004000) + WRITE_OK + WHOLE_READ + b"\x84\xC0"


def arguments(*args):
    return b"\x00".join(a.encode() for a in args)


def cli_args_seeds():
    yield "dump", arguments("dump-rom", "--size", "32Mb", "out.ws")
    yield "dump-stdout", arguments("--quiet", "dump-rom", "-")
    yield "save", arguments("read-save", "--size=256Kbit", "--device", "/media/ZIR", "save.sav")
    yield "write", arguments("write-save", "--verify", "save.sav")
    yield "flash", arguments("flash", "--fast", "--yes", "--", "-rom.ws")
    yield "update", arguments("update-firmware", "--yes")
    yield "info", arguments("info", "--device=/media/ZIR")
    yield "devices", arguments("devices")
    yield "help", arguments("--help")


def sizes_seeds():
    for text in ("16MB", "4Mb", "256Kbit", "512K", "64Kbit", "1M", "128Mbit", "2MB"):
        yield text, text.encode()


TARGETS = {
    "fuzz_header": header_seeds,
    "fuzz_identity": identity_seeds,
    "fuzz_answers": answers_seeds,
    "fuzz_cli_args": cli_args_seeds,
    "fuzz_sizes": sizes_seeds,
}


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: make_seeds.py CORPUS_DIR")
    for target, seeds in TARGETS.items():
        folder = os.path.join(sys.argv[1], target)
        os.makedirs(folder, exist_ok=True)
        for name, data in seeds():
            path = os.path.join(folder, "seed-" + name)
            if not os.path.exists(path):
                with open(path, "wb") as out:
                    out.write(data)


if __name__ == "__main__":
    main()
