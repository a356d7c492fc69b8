#!/usr/bin/env python3
"""Moves translations in Qt .ts catalogues to the translation contexts the code uses now.

    scripts/migrate-ts-contexts.py translations/*.ts          # rewrite them in place
    scripts/migrate-ts-contexts.py --check translations/*.ts  # exit 1 if anything would move

Every message is looked up by (its context, its source text):
  1. in MOVES: that pair goes to the context named there;
  2. else in RETIRED: every other text of a context the code no longer uses
     goes to the context named there (said as "whole context" in the report);
  3. else it stays where it is.
A message whose new context already holds its source text is merged: a
finished translation is never given up for an unfinished one, and two
finished translations that differ are both kept (the moving one stays in its
old context) and reported as not placed, for a person to settle.

The rewrite touches only the messages it moves: the rest of the file keeps its
bytes, so a catalogue that others change at the same time merges cleanly. A
second run moves nothing. Standard library only.

To extend: add a line to MOVES (a text that moves out of a context that stays)
or to RETIRED (a context that goes away as a whole).
"""

import argparse
import re
import sys
import xml.etree.ElementTree as ET

# The lines every operation says alike about the device, and the device
# claim's refusals: once in each operation's context, now in the shared one.
DEVICE_TEXTS = [
    "Can not found ZIR Driver.",
    "Initialize device error.",
    "Device removed.",
    "The device is in use by another program (process %1).",
    "Can not lock the device: %1 (%2).",
]

# Info's report, which the window no longer makes itself.
INFO_TEXTS = [
    "\r\n--Flash cart information--",
    "FLASH SIZE: ",
    "KB",
    "FLASH TYPE: LOW SPEED",
    "FLASH TYPE: HIGH SPEED",
    "FLASH TYPE: FAST SPEED",
    "Unknow FLASH SIZE: ",
    ".",
    "Can not read cartridge header.",
    "Can not detect cartridge infomation.",
    "\r\n--Game information--",
    "ROM SIZE: ",
    "RAM SIZE: ",
    "B",
    "RAM TYPE: ",
]

# Contexts the code no longer uses, and where the rest of their texts go.
RETIRED = {
    "ReadROMThread": "RomDump",
    "ReadRamThread": "SaveRead",
    "WriteRamThread": "SaveWrite",
    "WriteFlashThread": "FlashWrite",
    "UpFWThread": "FirmwareUpdate",
    "DeviceSurvey": "Device",
    "KnownCartridges": "Device",
}

# (old context, source text) -> new context.
MOVES = {}
for _context in ["ReadROMThread", "ReadRamThread", "WriteRamThread", "WriteFlashThread", "UpFWThread", "TabWSC"]:
    for _text in DEVICE_TEXTS:
        MOVES[(_context, _text)] = "Device"
for _text in INFO_TEXTS:
    MOVES[("TabWSC", _text)] = "CartridgeInfo"

CONTEXT_RE = re.compile(r"(?s)[ \t]*<context>.*?</context>[ \t]*\n?")
NAME_RE = re.compile(r"(?s)<name>(.*?)</name>")
MESSAGE_RE = re.compile(r"(?s)[ \t]*<message\b.*?</message>[ \t]*\n?")


def element_text(element):
    """The text of <source> or <translation>, with <byte value="xd"/> as its character."""
    if element is None:
        return ""
    text = element.text or ""
    for child in element:
        if child.tag == "byte":
            value = child.get("value", "")
            text += chr(int(value[1:], 16) if value[:1] in ("x", "X") else int(value))
        text += child.tail or ""
    return text


class Message:
    def __init__(self, raw):
        self.raw = raw
        root = ET.fromstring(raw.strip())
        self.source = element_text(root.find("source"))
        translation = root.find("translation")
        self.translation = element_text(translation)
        kind = translation.get("type", "") if translation is not None else "unfinished"
        self.finished = kind == "" and self.translation != ""
        self.obsolete = kind in ("obsolete", "vanished")


class Context:
    def __init__(self, raw):
        self.raw = raw
        self.name = ET.fromstring("<n>%s</n>" % NAME_RE.search(raw).group(1)).text or ""
        self.messages = [(m.start(), m.end(), Message(m.group(0))) for m in MESSAGE_RE.finditer(raw)]
        # Where a message appended to this context goes: before its closing tag's line.
        close = raw.rindex("</context>")
        self.append_at = raw.rfind("\n", 0, close) + 1
        # The indentation of this context's messages, for those that arrive.
        if self.messages:
            first = self.raw[self.messages[0][0]:self.messages[0][1]]
            self.indent = first[:len(first) - len(first.lstrip(" \t"))]
        else:
            opening = raw[:len(raw) - len(raw.lstrip(" \t"))]
            self.indent = opening + "    "
        self.removed = set()   # indexes of messages that leave
        self.replaced = {}     # index -> raw text that takes its place
        self.appended = []     # raw texts of messages that arrive

    def arrive(self, raw):
        """The raw text of a message, indented as this context's own; the
        index of its place among the arrivals."""
        self.appended.append(reindent(raw, self.indent))
        return len(self.appended) - 1

    def render(self):
        if self.messages and len(self.removed) == len(self.messages) and not self.appended:
            return ""  # nothing left: the context goes
        out = []
        at = 0
        for index, (start, end, _) in enumerate(self.messages):
            out.append(self.raw[at:start])
            if index in self.replaced:
                out.append(self.replaced[index])
            elif index not in self.removed:
                out.append(self.raw[start:end])
            at = end
        tail = self.raw[at:]
        cut = self.append_at - at
        if cut < 0:
            cut = 0
        out.append(tail[:cut])
        out.extend(self.appended)
        out.append(tail[cut:])
        return "".join(out)


def destination(context, source):
    """(new context, how) for a message, or (None, None) when it stays."""
    if (context, source) in MOVES:
        return MOVES[(context, source)], "table"
    if context in RETIRED:
        return RETIRED[context], "whole context"
    return None, None


def reindent(raw, indent):
    """`raw` moved to `indent`, where every line of it is markup; a message
    with a text of several lines keeps its bytes (the lines are the text)."""
    lines = raw.split("\n")
    if not all(line.strip() == "" or line.lstrip(" \t").startswith("<") for line in lines):
        return raw
    first = lines[0]
    own = first[:len(first) - len(first.lstrip(" \t"))]
    out = []
    for line in lines:
        if line.startswith(own):
            line = indent + line[len(own):] if line.strip() else line
        out.append(line)
    return "\n".join(out)


def show(text):
    return text.replace("\r", "\\r").replace("\n", "\\n")


def migrate(text, report):
    """The catalogue `text` with its messages moved; `report(kind, line)` hears of each step."""
    parts = []
    contexts = []
    at = 0
    for m in CONTEXT_RE.finditer(text):
        parts.append(text[at:m.start()])
        context = Context(m.group(0))
        contexts.append(context)
        parts.append(context)
        at = m.end()
    parts.append(text[at:])

    by_name = {}
    for context in contexts:
        by_name.setdefault(context.name, context)

    # Where each (context, source) stands after the moves so far: the
    # context, and its message's index there or its place among the arrivals.
    present = {}
    for context in contexts:
        for index, (_, _, message) in enumerate(context.messages):
            present.setdefault((context.name, message.source), (context, index, None, message))

    created = []
    for context in contexts:
        for index, (_, _, message) in enumerate(context.messages):
            target, how = destination(context.name, message.source)
            if target is None or target == context.name:
                continue
            what = '%s -> %s: "%s"' % (context.name, target, show(message.source))
            there = present.get((target, message.source))
            if there is not None:
                holder, held_index, arrival, other = there
                if other.finished and message.finished and other.translation != message.translation:
                    report("not placed", what + " (%s already holds another finished translation)" % target)
                    continue
                if message.finished and not other.finished:
                    # The finished translation takes the place of the unfinished one.
                    if arrival is None:
                        holder.replaced[held_index] = reindent(message.raw, holder.indent)
                    else:
                        holder.appended[arrival] = reindent(message.raw, holder.indent)
                    present[(target, message.source)] = (holder, held_index, arrival, message)
                    report("moved", what + " (in place of an unfinished one)")
                else:
                    report("merged", what + " (already there)")
                context.removed.add(index)
                continue
            holder = by_name.get(target)
            if holder is None:
                holder = new_context(target)
                by_name[target] = holder
                created.append(holder)
            arrival = holder.arrive(message.raw)
            present[(target, message.source)] = (holder, None, arrival, message)
            context.removed.add(index)
            report("moved", what + ("" if how == "table" else " (whole context)"))

    out = []
    for part in parts:
        if isinstance(part, Context):
            out.append(part.render())
        else:
            out.append(part)
    result = "".join(out)
    if created:
        close = result.rindex("</TS>")
        result = result[:close] + "".join(c.render() for c in created) + result[close:]
    return result


def new_context(name):
    raw = "    <context>\n        <name>%s</name>\n    </context>\n" % name
    return Context(raw)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("catalogues", nargs="+", help=".ts files")
    parser.add_argument("--check", action="store_true",
                        help="change nothing; exit 1 if a message would move or cannot be placed")
    args = parser.parse_args()

    pending = False
    for path in args.catalogues:
        with open(path, encoding="utf-8", newline="") as f:
            text = f.read()
        counts = {}

        def report(kind, line, path=path, counts=counts):
            counts[kind] = counts.get(kind, 0) + 1
            print("%s: %s %s" % (path, kind, line))

        result = migrate(text, report)
        moved = counts.get("moved", 0) + counts.get("merged", 0)
        print("%s: %d moved, %d merged, %d not placed" %
              (path, counts.get("moved", 0), counts.get("merged", 0), counts.get("not placed", 0)))
        if args.check:
            pending = pending or moved > 0 or counts.get("not placed", 0) > 0
        elif result != text:
            with open(path, "w", encoding="utf-8", newline="") as f:
                f.write(result)
    return 1 if pending else 0


if __name__ == "__main__":
    sys.exit(main())
