#!/usr/bin/env python3
"""Writes every sprite of the game into assets/sprites/ and the baby rig's layout into
tools/art/baby_layout.json. Deterministic: running it twice gives the same bytes.

    python3 tools/art/make_all.py          write everything (and drop stale sprites)
    python3 tools/art/make_all.py --check  exit 1 if the committed files differ from what
                                           the generator would write now
"""

import filecmp
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import baby  # noqa: E402
import backgrounds  # noqa: E402
import svgkit  # noqa: E402
import ui  # noqa: E402
import wardrobe  # noqa: E402

REPO = os.path.dirname(os.path.dirname(HERE))
SPRITES = os.path.join(REPO, "assets", "sprites")
LAYOUT = os.path.join(HERE, "baby_layout.json")
# The folders below assets/sprites that this generator owns; anything else there belongs to
# someone else and is never touched or compared.
OWNED = ("baby", "MenuItems", "ui", "backgrounds", "props")


def generate(sprites, layout):
    svgkit.written.clear()
    baby.write(sprites)
    wardrobe.write(sprites)
    ui.write(sprites)
    backgrounds.write(sprites)
    baby.write_layout(layout)
    made = [os.path.relpath(p, sprites) for p in svgkit.written]
    strays = [m for m in made if m.split(os.sep)[0] not in OWNED]
    if strays:
        raise SystemExit(f"written outside the generator's folders: {strays}")
    return made


def _svgs(root):
    out = set()
    for top in OWNED:
        for d, _, files in os.walk(os.path.join(root, top)):
            for f in files:
                if f.endswith(".svg"):
                    out.add(os.path.relpath(os.path.join(d, f), root))
    return out


def main(argv):
    if "--check" in argv:
        tmp = tempfile.mkdtemp()
        try:
            made = set(generate(os.path.join(tmp, "sprites"), os.path.join(tmp, "layout.json")))
            have = _svgs(SPRITES)
            bad = sorted(made ^ have)
            bad += sorted(
                f for f in made & have
                if not filecmp.cmp(os.path.join(tmp, "sprites", f), os.path.join(SPRITES, f), False)
            )
            if not filecmp.cmp(os.path.join(tmp, "layout.json"), LAYOUT, False):
                bad.append("baby_layout.json")
        finally:
            shutil.rmtree(tmp)
        for f in bad:
            print("out of date:", f)
        return 1 if bad else 0
    made = set(generate(SPRITES, LAYOUT))
    for stale in _svgs(SPRITES) - made:
        os.remove(os.path.join(SPRITES, stale))
    total = sum(os.path.getsize(os.path.join(SPRITES, f)) for f in made)
    print(f"{len(made)} sprites, {total // 1024} KiB")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
