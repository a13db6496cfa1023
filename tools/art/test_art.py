"""Checks of the committed art: run with `python3 -m unittest discover -s tools/art`.

They catch what breaks the game rather than the look: sprites the catalogue or the rig ask
for by name that are missing or misnamed, a worn item whose size no longer matches its layer,
SVG features the runtime's rasteriser does not draw, and committed files that have drifted
from their generator.
"""

import json
import os
import re
import subprocess
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import rig  # noqa: E402
from make_all import OWNED  # noqa: E402
from svgkit import check_svg  # noqa: E402

SPRITES = os.path.join(os.path.dirname(os.path.dirname(HERE)), "assets", "sprites")


def view_size(rel):
    with open(os.path.join(SPRITES, rel + ".svg"), encoding="utf-8") as f:
        m = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', f.read(2048))
    return float(m.group(1)), float(m.group(2))


def natural_key(s):
    return [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", s)]


class CommittedArt(unittest.TestCase):
    def test_generator_output_is_committed(self):
        r = subprocess.run([sys.executable, os.path.join(HERE, "make_all.py"), "--check"],
                           capture_output=True, text=True)
        self.assertEqual(r.returncode, 0, r.stdout + r.stderr)

    def test_every_sprite_is_drawable(self):
        count = 0
        for d, _, files in (w for top in OWNED for w in os.walk(os.path.join(SPRITES, top))):
            for f in files:
                if f.endswith(".svg"):
                    with open(os.path.join(d, f), encoding="utf-8") as fh:
                        check_svg(fh.read(), f)  # raises on anything not allowed
                    count += 1
        self.assertGreater(count, 200)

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
        with open(os.path.join(HERE, "baby_layout.json"), encoding="utf-8") as f:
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
