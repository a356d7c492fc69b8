#!/usr/bin/env python3
"""Writes a random ROM image whose header names its size and holds the right
checksum, so a dump of it ends as a good dump (exit 0) and not as a doubtful one.

    random-rom.py OUT SIZE_BYTES SIZE_CODE
"""
import os
import sys

out, size, code = sys.argv[1], int(sys.argv[2]), int(sys.argv[3], 0)
data = bytearray(os.urandom(size))
# The header is the last 10 bytes: byte 4 the ROM size code, byte 5 no save
# memory, byte 6 flags, bytes 8..9 the 16-bit sum of every byte before them.
data[-10:] = bytes([0, 0, 0, 0, code, 0, 4, 0, 0, 0])
checksum = sum(data[:-2]) & 0xFFFF
data[-2:] = checksum.to_bytes(2, "little")
with open(out, "wb") as f:
    f.write(data)
