#!/usr/bin/env python3
"""Writes firmware/ZIV_ADI02_ZU301.bin: the firmware image of the simulated device.

The image is ours, not any maker's: a short text naming it as the simulated
device's firmware, followed by bytes from a SHA-256 counter stream. It is
deterministic, so the committed file can be checked against this script:

    scripts/make-firmware-image.py OUT            write the image to OUT
    scripts/make-firmware-image.py --check FILE   exit 1 unless FILE is that image

Only the Python standard library is used.
"""
import hashlib
import sys

IMAGE_SIZE = 20 * 1024
PAGE_SIZE = 1024
ERASED_PAGE_CRC = 0xC084  # CRC-16/XMODEM of 1024 bytes of 0xFF
SEED = b"korvo-devsim firmware ZIV_ADI02_ZU301"
HEADER = (b"ZIV_ADI02_ZU301\0"
          b"Korvo Driver simulated device firmware. Not firmware for any real device.\0")


def crc16_xmodem(data):
    crc = 0
    for byte in data:
        crc ^= byte << 8
        for _ in range(8):
            crc = ((crc << 1) ^ 0x1021) if crc & 0x8000 else (crc << 1)
            crc &= 0xFFFF
    return crc


def image():
    out = bytearray(HEADER)
    counter = 0
    while len(out) < IMAGE_SIZE:
        out += hashlib.sha256(SEED + counter.to_bytes(4, "little")).digest()
        counter += 1
    out = bytes(out[:IMAGE_SIZE])
    # A page that read as erased would pass for unwritten: the image has none.
    for p in range(IMAGE_SIZE // PAGE_SIZE):
        assert crc16_xmodem(out[p * PAGE_SIZE:(p + 1) * PAGE_SIZE]) != ERASED_PAGE_CRC
    return out


def main(argv):
    if len(argv) == 3 and argv[1] == "--check":
        with open(argv[2], "rb") as f:
            same = f.read() == image()
        if not same:
            print(f"{argv[2]} is not the image this script makes", file=sys.stderr)
        return 0 if same else 1
    if len(argv) == 2 and not argv[1].startswith("-"):
        with open(argv[1], "wb") as f:
            f.write(image())
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
