"""Checks of the generated art and sounds: run with `python3 -m unittest discover -s tools`.

The committed files are what the generators write now (tools/regenerate --check, whose
comparison is checked here on a small tree of its own), and they hold what the game needs
rather than the look: sprites the catalogue or the rig ask for by name, a worn item whose size
matches its layer, SVG features the runtime's rasteriser draws, records small enough to ship.
"""

import importlib.machinery
import importlib.util
import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
REPO = os.path.dirname(HERE)
SPRITES = os.path.join(REPO, "assets", "sprites")
sys.path.insert(0, os.path.join(HERE, "art"))

import rig  # noqa: E402
from svgkit import check_svg  # noqa: E402


def load_regenerate():
    loader = importlib.machinery.SourceFileLoader("regenerate", os.path.join(HERE, "regenerate"))
    module = importlib.util.module_from_spec(importlib.util.spec_from_loader(loader.name, loader))
    loader.exec_module(module)
    return module


def view_size(rel):
    with open(os.path.join(SPRITES, rel + ".svg"), encoding="utf-8") as f:
        m = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', f.read(2048))
    return float(m.group(1)), float(m.group(2))


def natural_key(s):
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", s)]


def put(root, rel, text):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


class Freshness(unittest.TestCase):
    def test_committed_files_are_what_the_generators_write(self):
        r = subprocess.run([sys.executable, os.path.join(HERE, "regenerate"), "--check"],
                           capture_output=True, text=True, timeout=900)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_the_comparison_finds_each_kind_of_difference(self):
        compare = load_regenerate().compare
        patterns = ["art/**/*.svg", "sounds/*.wav"]
        # (what the tree holds, what generators a and b write, the findings, the files to copy)
        cases = [
            ("all alike", {"art/x/a.svg": "1"}, {"a": {"art/x/a.svg": "1"}, "b": {}}, [], []),
            ("one byte", {"art/a.svg": "1"}, {"a": {"art/a.svg": "2"}},
             [("differs", "art/a.svg", "a")], ["art/a.svg"]),
            ("not committed", {}, {"a": {"sounds/s.wav": "1"}},
             [("missing", "sounds/s.wav", "a")], ["sounds/s.wav"]),
            ("no longer written", {"art/old.svg": "1", "art/notes.txt": "-"}, {"a": {}},
             [("stale", "art/old.svg", "no generator")], []),
            ("outside the patterns", {}, {"a": {"art/a.png": "1"}},
             [("unlisted", "art/a.png", "a")], []),
            ("by two generators", {"art/a.svg": "1"}, {"a": {"art/a.svg": "1"}, "b": {"art/a.svg": "1"}},
             [("twice", "art/a.svg", "a and b")], []),
        ]
        for name, tree, made, findings, changed in cases:
            with self.subTest(name), tempfile.TemporaryDirectory() as tmp:
                for rel, text in tree.items():
                    put(os.path.join(tmp, "tree"), rel, text)
                os.makedirs(os.path.join(tmp, "tree"), exist_ok=True)
                outputs = {}
                for script, files in made.items():
                    outputs[script] = os.path.join(tmp, script)
                    os.makedirs(outputs[script])
                    for rel, text in files.items():
                        put(outputs[script], rel, text)
                got, to_copy = compare(outputs, os.path.join(tmp, "tree"), patterns)
                self.assertEqual(got, findings)
                self.assertEqual(sorted(to_copy), changed)


class CommittedArt(unittest.TestCase):
    def test_every_sprite_is_drawable(self):
        count = 0
        for d, _, files in os.walk(SPRITES):
            for f in files:
                if f.endswith(".svg"):
                    with open(os.path.join(d, f), encoding="utf-8") as fh:
                        check_svg(fh.read(), f)  # raises on anything not allowed
                    count += 1
        self.assertGreater(count, 300)

    def test_wardrobe_names_folders_and_sizes(self):
        # (sprite, the size the catalogue gives it); the folders split as the catalogue does
        cases = [(f"MenuItems/diaper/diaper_{i}", (220, 140)) for i in range(1, 13)]
        cases += [(f"MenuItems/Onesie/{i}", (372, 500)) for i in range(1, 10)]
        cases += [("MenuItems/diaper/10", (372, 500))]
        cases += [(f"MenuItems/{'diaper' if i <= 3 else 'diaper-2'}/socks_{i}", (375, 140)) for i in range(1, 11)]
        cases += [(f"MenuItems/{'diaper-2' if i <= 3 else 'diaper'}/bib_{i}", (200, 200)) for i in range(1, 10)]
        cases += [(f"MenuItems/diaper-2/icon_socks_{i}", None) for i in range(1, 11)]
        for rel, size in cases:
            with self.subTest(rel):
                self.assertTrue(os.path.isfile(os.path.join(SPRITES, rel + ".svg")))
                if size:
                    self.assertEqual(view_size(rel), size)

    def test_baby_sets_follow_the_slot_order_and_layout(self):
        with open(os.path.join(HERE, "art", "baby_layout.json"), encoding="utf-8") as f:
            layout = json.load(f)
        for s in ("Baby1", "Baby2", "Baby3", "Baby4"):
            with self.subTest(s):
                names = sorted((f[:-4] for f in os.listdir(os.path.join(SPRITES, "baby", s))), key=natural_key)
                self.assertEqual(names, layout["slots"])
                self.assertEqual(len(names), 22)
                for n in layout["layers"]:
                    if "slot" in n:
                        self.assertEqual(view_size(f"baby/{s}/{names[n['slot']]}"), tuple(n["size"]), n["path"])
        for n in layout["layers"]:
            if "sprite" in n:
                self.assertEqual(view_size("baby/" + n["sprite"]), tuple(n["size"]), n["path"])
        paths = {n["path"] for n in layout["layers"]}
        for p in ("EyeLeft/Eye_Left/EyeWhite/EyeBallHolder/EyeBall",
                  "EyeRight/Eye_Rigth/EyeWhite/EyeBallHolder/EyeBall", "CleanWithTissue"):
            self.assertIn(p, paths)
        # worn items land on their layer: targets share the layer's centre and size
        by_path = {n["path"]: n for n in layout["layers"]}
        for target, layer in (("P1", "BabyDiaper"), ("P2", "BabyClothes"), ("P4", "Bib")):
            self.assertEqual(by_path[target]["center"], by_path[layer]["center"])
            self.assertEqual(by_path[target]["size"], by_path[layer]["size"])
        self.assertEqual(tuple(rig.FRAMES["Socks"][2:]), (375, 140))


class CommittedSounds(unittest.TestCase):
    def test_the_records_are_small_enough_to_ship(self):
        sounds = os.path.join(REPO, "assets", "sounds")
        total = sum(os.path.getsize(os.path.join(sounds, f"Record{i}.wav")) for i in range(1, 6))
        self.assertLess(total, 2_000_000)


if __name__ == "__main__":
    unittest.main()
