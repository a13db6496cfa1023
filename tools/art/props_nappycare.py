"""Props of the nappy scene: the dirty nappy, the tissue box and its tissue, the toothbrush with
and without foam, the cream tube shut and open, the rash dots and the cream dabs that cover
them, and the dirt on the baby's two front teeth.

    python3 tools/art/props_nappycare.py [output root]   (tools/regenerate runs it)
"""

import os
import sys

import motifs
import svgkit
from svgkit import Canvas, darker, lighter, save, wobbly

OUT = os.path.join("assets", "sprites", "NappyCare")  # below the output root
WHITE = "#FFFFFF"
BROWN = "#8B5A2B"


def dirty_nappy(c):
    col = "#F4F7FB"
    o = darker("#C9D6E6", 0.2)
    d = "M -104 58 L 104 58 C 100 0 70 -52 24 -64 L -24 -64 C -70 -52 -100 0 -104 58 Z"
    c.path(d, col, o)
    c.rect(0, 50, 208, 22, 10, "#BFE3FF", o, 5)
    for sx in (1, -1):
        c.circle(sx * 84, 50, 12, "#FFD54A", darker("#FFD54A"), 4)
    for i, (x, y, r) in enumerate(((-30, -10, 26), (30, -30, 22), (8, 18, 16), (-60, 20, 12))):
        c.path(wobbly(x, y, r, i + 21), BROWN, darker(BROWN, 0.25), 4, 0.9)
    c.path(d, None, o)


def tissue(c, x=0, y=0, s=1.0):
    col = WHITE
    o = "#B9C7D8"
    d = (f"M {x - 50 * s} {y - 40 * s} C {x - 62 * s} {y} {x - 40 * s} {y + 40 * s} {x - 10 * s} {y + 50 * s}"
         f" C {x + 10 * s} {y + 62 * s} {x + 46 * s} {y + 52 * s} {x + 52 * s} {y + 20 * s}"
         f" C {x + 62 * s} {y - 10 * s} {x + 50 * s} {y - 44 * s} {x + 20 * s} {y - 50 * s}"
         f" C {x - 6 * s} {y - 58 * s} {x - 36 * s} {y - 52 * s} {x - 50 * s} {y - 40 * s} Z")
    c.path(d, col, o)
    c.line(f"M {x - 24 * s} {y - 20 * s} Q {x} {y + 4 * s} {x + 24 * s} {y - 14 * s}", "#DCE5F0", 5)
    c.line(f"M {x - 20 * s} {y + 22 * s} Q {x + 4 * s} {y + 36 * s} {x + 26 * s} {y + 18 * s}", "#DCE5F0", 5)


def tissue_box(c):
    col = "#7FD3C4"
    o = darker(col, 0.3)
    c.rect(0, -30, 150, 100, 18, col, o)
    c.rect(0, -30, 110, 60, 14, lighter(col, 0.35), None)
    motifs.heart(c, 0, -30, 22, "#FF8FB1")
    c.rect(0, 20, 150, 20, 8, darker(col, 0.1), o, 5)
    tissue(c, 0, 48, 0.62)


def toothbrush(c, foam=False):
    # The bristles sit at the left end: the picture is placed so that they are the item's point.
    handle = "#6EC3FF"
    o = darker(handle, 0.3)
    c.path("M -70 -8 L 100 -14 C 114 -14 114 14 100 14 L -70 8 Z", handle, o)
    c.circle(92, 0, 6, lighter(handle, 0.5), None)
    c.rect(-90, 0, 44, 30, 10, "#E9F6FF", o, 5)
    for i in range(5):
        c.rect(-106 + i * 8, 22, 6, 22, 3, WHITE, "#9FC2DD", 3)
    if foam:
        for i, (x, y, r) in enumerate(((-104, 36, 12), (-90, 42, 14), (-76, 36, 11), (-96, 26, 9))):
            c.circle(x, y, r, WHITE, "#BFD9EE", 4)


def cream_tube(c, open_=False):
    col = "#FFB3C8"
    o = darker(col, 0.3)
    c.path("M -80 -34 L 40 -26 L 40 26 L -80 34 L -86 0 Z", col, o)
    c.rect(-86, 0, 16, 76, 5, lighter(col, 0.3), o, 5)
    motifs.heart(c, -22, 0, 16, WHITE, outline=False)
    if open_:
        c.rect(52, 0, 22, 30, 5, "#FFFFFF", o, 5)
        c.path(wobbly(82, 4, 18, 3, 9, 0.18), WHITE, "#C9D6E6", 4)
        # the cap, set aside below the tube
        c.rect(60, -42, 28, 20, 6, "#7FB7FF", darker("#7FB7FF"), 4)
    else:
        c.rect(52, 0, 22, 30, 5, lighter(col, 0.3), o, 5)
        c.rect(74, 0, 30, 40, 8, "#7FB7FF", darker("#7FB7FF"), 5)


def rash(c):
    for x, y, r in ((-14, 10, 11), (14, 14, 9), (0, -14, 10), (-22, -16, 6), (22, -8, 6)):
        c.circle(x, y, r, "#EE4F62", "#C13649", 3)
        c.circle(x - r * 0.3, y + r * 0.3, r * 0.3, WHITE, None, opacity=0.6)


def cream_dab(c):
    c.path(wobbly(0, 0, 34, 11, 9, 0.16), WHITE, "#D6E2EE", 4)
    c.ellipse(-8, 10, 12, 7, "#F2F7FC", None)


def teeth_dirt(c, seed):
    c.path(wobbly(0, 0, 7, seed, 7, 0.25), "#A0782E", None, opacity=0.95)
    c.circle(3, -2, 2.5, "#7A5A20", None)


def write(out):
    c = Canvas(220, 140)
    dirty_nappy(c)
    save(c, os.path.join(out, "DirtyNappy.svg"))
    c = Canvas(180, 180)
    tissue_box(c)
    save(c, os.path.join(out, "TissueBox.svg"))
    c = Canvas(140, 140)
    tissue(c)
    save(c, os.path.join(out, "Tissue.svg"))
    for foam in (False, True):
        c = Canvas(240, 100)
        toothbrush(c, foam)
        save(c, os.path.join(out, "ToothbrushFoam.svg" if foam else "Toothbrush.svg"))
    for open_ in (False, True):
        c = Canvas(220, 120)
        cream_tube(c, open_)
        save(c, os.path.join(out, "CreamTubeOpen.svg" if open_ else "CreamTube.svg"))
    c = Canvas(70, 70)
    rash(c)
    save(c, os.path.join(out, "Rash.svg"))
    c = Canvas(80, 80)
    cream_dab(c)
    save(c, os.path.join(out, "CreamDab.svg"))
    for i in (1, 2):
        c = Canvas(16, 16)
        teeth_dirt(c, 30 + i)
        save(c, os.path.join(out, f"TeethDirt{i}.svg"))


if __name__ == "__main__":
    write(os.path.join(svgkit.output_root(sys.argv[1:]), OUT))
