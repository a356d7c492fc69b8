#!/usr/bin/env python3
"""Fails when a file under SRC includes a header of a layer above its own.

Usage: check-include-direction.py SRC

Each folder of SRC is one layer; a file may include headers of its own layer
and of the layers below it (ARCHITECTURE.md, "Layers"). Prints every upward
include as FILE:LINE: LAYER includes HEADER, and exits 1 when there is one.
"""
import os
import re
import sys

# The layers a layer may include, itself among them.
BELOW = {
    "platform": {"platform"},
    "device": {"device", "platform"},
    "cart": {"cart", "device", "platform"},
    "operations": {"operations", "cart", "device", "platform"},
    "workers": {"workers", "operations", "cart", "device", "platform"},
    "ui": {"ui", "workers", "operations", "cart", "device", "platform"},
    "cli": {"cli", "operations", "cart", "device", "platform"},
    "app": {"app", "ui", "workers", "operations", "cart", "device", "platform"},
}

INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/[^"]+"')


def upward_includes(src):
    found = []
    for layer in sorted(os.listdir(src)):
        folder = os.path.join(src, layer)
        if layer not in BELOW or not os.path.isdir(folder):
            continue
        for root, _, files in os.walk(folder):
            for name in sorted(files):
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8") as f:
                    for number, text in enumerate(f, 1):
                        match = INCLUDE.match(text)
                        if match and match.group(1) in BELOW and match.group(1) not in BELOW[layer]:
                            found.append("%s:%d: %s includes %s" % (path, number, layer, text.strip()))
    return found


def main():
    if len(sys.argv) != 2 or not os.path.isdir(sys.argv[1]):
        sys.stderr.write(__doc__)
        return 2
    found = upward_includes(sys.argv[1])
    for line in found:
        print(line)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
