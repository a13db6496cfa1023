"""The committed mosquito-scene sprites are what tools/art/props_mosquito.py writes now, and
every one of them is an SVG the game's rasteriser draws."""

import os
import sys
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import props_mosquito  # noqa: E402
from svgkit import check_svg  # noqa: E402


class MosquitoArt(unittest.TestCase):
    def test_committed_files_match_the_generator(self):
        self.assertEqual(props_mosquito.differences(props_mosquito.OUT), [])

    def test_every_sprite_is_drawable(self):
        for name in sorted(os.listdir(props_mosquito.OUT)):
            with open(os.path.join(props_mosquito.OUT, name), encoding="utf-8") as f:
                check_svg(f.read(), name)


if __name__ == "__main__":
    unittest.main()
