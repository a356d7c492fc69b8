#!/usr/bin/env python3
"""The move of the catalogues' translations to the new contexts loses nothing.

    test_migrate_contexts.py SCRIPT BEFORE_DIR CATALOGUE_DIR

For each catalogue in BEFORE_DIR (the catalogues as they stood before the
move): run SCRIPT on a copy; every source text keeps exactly the finished
translations it had (none lost, none invented), the number of finished
translations per catalogue is compared, the old contexts are gone, no context
holds a text twice, and a second run changes no byte. Then the merge rules on
small catalogues, and the checked-in catalogues in CATALOGUE_DIR have nothing
left to move.
"""

import glob
import os
import shutil
import subprocess
import sys
import tempfile
import unittest
import xml.etree.ElementTree as ET

SCRIPT, BEFORE_DIR, CATALOGUE_DIR = sys.argv[1:4]
del sys.argv[1:4]

OLD_CONTEXTS = {"ReadROMThread", "ReadRamThread", "WriteRamThread", "WriteFlashThread", "UpFWThread",
                "DeviceSurvey", "KnownCartridges"}


def text_of(element):
    if element is None:
        return ""
    text = element.text or ""
    for child in element:
        if child.tag == "byte":
            text += chr(int(child.get("value")[1:], 16))
        text += child.tail or ""
    return text


def messages(path):
    """(context, source, translation, finished) of every message, in file order."""
    out = []
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            finished = translation is not None and translation.get("type") is None and text_of(translation) != ""
            out.append((name, text_of(message.find("source")), text_of(translation), finished))
    return out


def finished_by_source(found):
    by_source = {}
    for _, source, translation, finished in found:
        if finished:
            by_source.setdefault(source, set()).add(translation)
    return by_source


def run(*args):
    return subprocess.run([sys.executable, SCRIPT, *args], capture_output=True, text=True)


def catalogue(contexts):
    """A small catalogue: {context: [(source, translation or None for unfinished)]}."""
    parts = ['<?xml version="1.0" encoding="utf-8"?>\n<!DOCTYPE TS>\n<TS version="2.1" language="zh_CN">\n']
    for name, entries in contexts.items():
        parts.append("    <context>\n        <name>%s</name>\n" % name)
        for source, translation in entries:
            kind = ' type="unfinished"' if translation is None else ""
            parts.append("        <message>\n            <source>%s</source>\n"
                         "            <translation%s>%s</translation>\n        </message>\n"
                         % (source, kind, translation or ""))
        parts.append("    </context>\n")
    parts.append("</TS>\n")
    return "".join(parts)


class Migration(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()

    def tearDown(self):
        shutil.rmtree(self.dir)

    def test_catalogues_before_the_move(self):
        paths = sorted(glob.glob(os.path.join(BEFORE_DIR, "*.ts")))
        self.assertTrue(paths)
        for original in paths:
            with self.subTest(catalogue=os.path.basename(original)):
                path = os.path.join(self.dir, os.path.basename(original))
                shutil.copy(original, path)
                before = messages(path)
                result = run(path)
                self.assertEqual(result.returncode, 0, result.stderr)
                after = messages(path)

                finished_before = sum(1 for m in before if m[3])
                finished_after = sum(1 for m in after if m[3])
                print("%s: %d finished translations before, %d after (%d of them the same text in several "
                      "old contexts, now one)" % (os.path.basename(path), finished_before, finished_after,
                                                  finished_before - finished_after))
                self.assertGreater(finished_after, 0)
                self.assertLessEqual(finished_after, finished_before)
                # Every source keeps the very finished translations it had.
                self.assertEqual(finished_by_source(after), finished_by_source(before))
                # Only duplicates went: as many finished texts as distinct
                # (source, translation) pairs of every context that stayed or came.
                self.assertEqual(finished_after, len({(c, s, t) for c, s, t, f in after if f}))
                self.assertEqual(len(after), len({(c, s) for c, s, _, _ in after}))
                self.assertFalse({c for c, _, _, _ in after} & OLD_CONTEXTS)
                # Contexts that stay keep their order and their other texts.
                self.assertIn(("TabWSC", "Cancel"), {(c, s) for c, s, _, _ in after})

                with open(path, "rb") as f:
                    once = f.read()
                again = run(path)
                self.assertEqual(again.returncode, 0, again.stderr)
                self.assertIn("0 moved, 0 merged, 0 not placed", again.stdout)
                with open(path, "rb") as f:
                    self.assertEqual(f.read(), once)

    def test_merge_rules(self):
        # (old contexts, what the shared context must hold after, what stays behind, report words)
        cases = [
            ("same finished text twice: one left",
             {"ReadROMThread": [("Device removed.", "A")], "ReadRamThread": [("Device removed.", "A")]},
             {("Device", "Device removed.", "A", True)}, set(), ["1 moved, 1 merged, 0 not placed"]),
            ("different finished texts: both kept, one not placed",
             {"ReadROMThread": [("Device removed.", "A")], "ReadRamThread": [("Device removed.", "B")]},
             {("Device", "Device removed.", "A", True)}, {("ReadRamThread", "Device removed.", "B", True)},
             ["not placed ReadRamThread -> Device", "1 moved, 0 merged, 1 not placed"]),
            ("a finished text takes the place of an unfinished one",
             {"ReadROMThread": [("Device removed.", None)], "ReadRamThread": [("Device removed.", "B")]},
             {("Device", "Device removed.", "B", True)}, set(), ["(in place of an unfinished one)"]),
            ("an unfinished text never replaces a finished one",
             {"ReadROMThread": [("Device removed.", "A")], "ReadRamThread": [("Device removed.", None)]},
             {("Device", "Device removed.", "A", True)}, set(), ["1 moved, 1 merged"]),
            ("a new text of a retired context goes with its context",
             {"WriteFlashThread": [("A text added later", "X")]},
             {("FlashWrite", "A text added later", "X", True)}, set(), ["(whole context)"]),
            ("a text of a context that stays and is not in the table stays",
             {"TabWSC": [("Cancel", "C"), ("KB", "K")]},
             {("TabWSC", "Cancel", "C", True), ("CartridgeInfo", "KB", "K", True)}, set(), ["1 moved"]),
        ]
        for name, contexts, moved, behind, words in cases:
            with self.subTest(case=name):
                path = os.path.join(self.dir, "small.ts")
                with open(path, "w", encoding="utf-8") as f:
                    f.write(catalogue(contexts))
                result = run(path)
                self.assertEqual(result.returncode, 0, result.stderr)
                after = set(messages(path))
                self.assertEqual(after, moved | behind)
                for word in words:
                    self.assertIn(word, result.stdout)

    def test_checked_in_catalogues_have_nothing_to_move(self):
        paths = sorted(glob.glob(os.path.join(CATALOGUE_DIR, "*.ts")))
        self.assertTrue(paths)
        result = run("--check", *paths)
        self.assertEqual(result.returncode, 0, result.stdout)

    def test_check_reports_what_would_move(self):
        path = os.path.join(self.dir, "old.ts")
        shutil.copy(sorted(glob.glob(os.path.join(BEFORE_DIR, "*.ts")))[0], path)
        with open(path, "rb") as f:
            kept = f.read()
        result = run("--check", path)
        self.assertEqual(result.returncode, 1)
        with open(path, "rb") as f:
            self.assertEqual(f.read(), kept)


if __name__ == "__main__":
    unittest.main(verbosity=2)
