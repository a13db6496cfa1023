#!/usr/bin/env python3
"""Writes every sprite of the game's shared folders into assets/sprites/ and the baby rig's
layout into tools/art/baby_layout.json. Deterministic: running it twice gives the same bytes.

    python3 tools/art/make_all.py [output root]   (tools/regenerate runs it)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import baby  # noqa: E402
import backgrounds  # noqa: E402
import svgkit  # noqa: E402
import ui  # noqa: E402
import wardrobe  # noqa: E402

SPRITES = os.path.join("assets", "sprites")  # below the output root
LAYOUT = os.path.join("tools", "art", "baby_layout.json")
# The folders below assets/sprites that this generator owns; anything else there belongs to
# someone else and is never touched or compared.
OWNED = ("baby", "MenuItems", "ui", "backgrounds", "props")


def generate(root):
    sprites = os.path.join(root, SPRITES)
    svgkit.written.clear()
    baby.write(sprites)
    wardrobe.write(sprites)
    ui.write(sprites)
    backgrounds.write(sprites)
    os.makedirs(os.path.dirname(os.path.join(root, LAYOUT)), exist_ok=True)
    baby.write_layout(os.path.join(root, LAYOUT))
    strays = [p for p in svgkit.written if os.path.relpath(p, sprites).split(os.sep)[0] not in OWNED]
    if strays:
        raise SystemExit(f"written outside the generator's folders: {strays}")


if __name__ == "__main__":
    generate(svgkit.output_root(sys.argv[1:]))
