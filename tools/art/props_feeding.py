#!/usr/bin/env python3
"""Writes the two feeding scenes' own sprites into assets/sprites/Feeding/.

The kitchen with its counter, the high chair, three fruits and their chopped look, the blender
(base, glass jug, lid, big button), the baby's dish in two layers (back and front rim, the food
goes between), the mash, the spoon and the food on it, the face smudges and the tissue; for the
cereal scene the milk carton, the cereal box, the fruit bowl, the pour streams, the food layers
of the dish (milk, cereal soaking twice, fruit added, mixed).
Deterministic: running it twice gives the same bytes.

    python3 tools/art/props_feeding.py [output root]   (tools/regenerate runs it)
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import motifs  # noqa: E402
import svgkit  # noqa: E402
from svgkit import Canvas, darker, lighter, save, wobbly  # noqa: E402

FOLDER = "Feeding"
OUT = os.path.join("assets", "sprites", FOLDER)  # below the output root

W, H = 1920, 1080
WHITE = "#FFFFFF"
APPLE = "#FF6B6B"
BANANA = "#FFD84A"
BERRY = "#FF4F7B"
MASH = "#FFB870"
MILK = "#F7F9FF"
FLAKE = "#F2B35B"
CHAIR = "#8EDBC9"


# ----------------------------------------------------------------------------- the kitchen


def kitchen(c):
    """A calm peach kitchen: tiled wall, a window with a cloud, and a long counter in front."""
    c.rect(0, 0, W, H, 0, c.gradient([(0, "#FFE3C9"), (1, "#FFF3E4")]))
    for row in range(5):
        for col in range(17):
            x = -W / 2 + 60 + col * 120 + (60 if row % 2 else 0)
            y = 120 + row * 90
            c.rect(x, y, 104, 74, 16, "#FFF6EC", "#F6DCC2", 4)
    # the window
    c.rect(-560, 300, 420, 300, 36, "#BFE6FF", "#E3B98F", 14)
    motifs.cloud(c, -600, 330, 70)
    c.rect(-560, 300, 10, 300, 0, "#E3B98F")
    c.rect(-560, 300, 420, 10, 0, "#E3B98F")
    # the counter the props stand on: a deep worktop seen a little from above, so the fruit, the
    # blender and the dish stand on it rather than in front of cupboard doors
    c.rect(0, -330, W, 420, 0, c.gradient([(0, "#F9E2C6"), (1, "#F2C79B")]))
    c.rect(0, -128, W, 20, 8, "#E9A96E", darker("#E9A96E", 0.2), 4)
    for i in range(9):
        c.line(f"M {-960 + i * 240} -150 L {-1040 + i * 260} -470", "#EDCFAE", 4)
    c.rect(0, -505, W, 70, 0, "#E9A96E")
    c.rect(0, -472, W, 10, 0, darker("#E9A96E", 0.15))
    for i in range(8):
        c.rect(-840 + i * 240, -510, 60, 12, 6, darker("#E9A96E", 0.25))


def high_chair(c):
    """The seat the baby sits in, seen from the front: a tall rounded back and a wide tray."""
    o = darker(CHAIR, 0.3)
    for sx in (1, -1):
        c.capsule((sx * 200, -120), (sx * 250, -390), 34, lighter(CHAIR, 0.2), o)
    c.path("M -230 -60 L -230 300 C -230 390 230 390 230 300 L 230 -60 Z", CHAIR, o)
    c.path("M -170 -40 L -170 270 C -170 330 170 330 170 270 L 170 -40 Z", lighter(CHAIR, 0.35))
    for x in (-90, 0, 90):
        motifs.star(c, x, 240, 26, "#FFE27A")
    c.rect(0, -110, 560, 70, 30, lighter(CHAIR, 0.15), o)


# ----------------------------------------------------------------------------- fruits


def apple(c):
    o = darker(APPLE, 0.3)
    c.path("M 0 50 C -30 80 -80 60 -78 0 C -76 -60 -30 -80 0 -64 C 30 -80 76 -60 78 0"
           " C 80 60 30 80 0 50 Z", APPLE, o)
    c.ellipse(-36, 14, 14, 24, lighter(APPLE, 0.5))
    c.capsule((0, 48), (8, 78), 10, "#8B5A2B", darker("#8B5A2B"))
    c.path("M 10 70 C 30 92 60 84 62 70 C 44 60 22 60 10 70 Z", "#7BCB5A", darker("#7BCB5A"), 5)


def banana(c):
    o = darker(BANANA, 0.3)
    c.path("M -74 40 C -40 -40 40 -60 78 -18 C 60 -30 10 -26 -20 10 C -40 34 -50 52 -74 40 Z",
           BANANA, o)
    c.path("M -40 20 C -10 -14 30 -28 58 -22", None, lighter(BANANA, 0.5), 8)
    c.capsule((70, -20), (80, -34), 10, "#8B5A2B", darker("#8B5A2B"))


def strawberry(c):
    o = darker(BERRY, 0.3)
    c.path("M 0 -74 C -40 -50 -72 0 -64 30 C -56 60 56 60 64 30 C 72 0 40 -50 0 -74 Z", BERRY, o)
    for x, y in ((-30, 10), (0, -20), (30, 10), (-14, -46), (14, -46), (0, 20), (-30, -20),
                 (30, -20)):
        c.ellipse(x, y, 4, 6, "#FFE27A")
    c.path("M -44 44 L -20 70 L 0 50 L 20 70 L 44 44 L 20 36 L 0 40 L -20 36 Z", "#7BCB5A",
           darker("#7BCB5A"), 5)


FRUITS = (("Apple", apple, APPLE), ("Banana", banana, BANANA), ("Strawberry", strawberry, BERRY))


def chops(c, col, seed):
    """A heap of chopped pieces of one fruit, lying at the bottom of the jug."""
    o = darker(col, 0.3)
    spots = ((-60, -8, 20), (-20, -12, 22), (24, -10, 20), (62, -6, 18), (-40, 14, 18),
             (4, 14, 20), (44, 14, 16))
    for i, (x, y, r) in enumerate(spots):
        c.path(wobbly(x, y, r, seed + i, 6, 0.2), col, o, 4)
        c.circle(x - r * 0.3, y + r * 0.3, r * 0.25, lighter(col, 0.55))


# ----------------------------------------------------------------------------- the blender


def blender_base(c):
    col = "#6EC3FF"
    o = darker(col, 0.3)
    c.path("M -120 90 L 120 90 L 140 -70 C 142 -92 124 -100 100 -100 L -100 -100"
           " C -124 -100 -142 -92 -140 -70 Z", col, o)
    c.rect(0, 70, 260, 40, 14, darker(col, 0.1), o, 5)
    c.rect(-70, 0, 60, 110, 26, lighter(col, 0.4))


def blender_jar(c):
    """The glass jug: a see-through body (the chopped fruit and the mash show inside), a handle
    on the right and a spout on the left."""
    glass = "#DDF3FF"
    o = "#7FB8D9"
    c.path("M -100 150 L 100 150 L 80 -130 C 78 -150 -78 -150 -80 -130 Z", glass, None,
           opacity=0.55)
    c.path("M -100 150 L 100 150 L 80 -130 C 78 -150 -78 -150 -80 -130 Z", None, o)
    c.path("M 100 110 C 160 110 160 -60 88 -60", None, o, 16)
    c.path("M -100 150 L -128 168 L -96 168 Z", glass, o, 5)
    c.path("M -66 120 L -52 -100", None, WHITE, 10, opacity=0.8)


def blender_lid(c):
    col = "#FF8FB1"
    o = darker(col, 0.3)
    c.rect(0, -10, 230, 36, 16, col, o)
    c.rect(0, 18, 70, 30, 12, lighter(col, 0.3), o, 5)


def blender_button(c, pressed=False):
    col = "#FF6B6B"
    o = darker(col, 0.3)
    c.circle(0, 0, 66, "#FFFFFF", "#C9D6E6")
    c.circle(0, 0 if not pressed else -4, 52, col, o)
    # a spinning-blades glyph: three rounded petals
    for k in range(3):
        a = math.radians(90 + k * 120)
        x, y = 22 * math.cos(a), 22 * math.sin(a)
        c.ellipse(x, y, 14, 14, WHITE)
    c.circle(0, 0, 10, darker(col, 0.2))


# ----------------------------------------------------------------------------- dish, spoon, tissue


def dish_back(c, col="#8EC9FF"):
    c.ellipse(0, 30, 150, 40, darker(col, 0.15), darker(col, 0.35))
    c.ellipse(0, 26, 128, 28, lighter(col, 0.5))


def dish_front(c, col="#8EC9FF"):
    o = darker(col, 0.35)
    c.path("M -150 30 C -146 -60 -80 -80 0 -80 C 80 -80 146 -60 150 30 C 100 10 -100 10 -150 30 Z",
           col, o)
    for x in (-70, 0, 70):
        motifs.heart(c, x, -36, 16, "#FFFFFF", False)


def food_layer(c, col, seed, bits=None, bit_col=None):
    """Food in the dish, seen over the rim: a flat heap; bits are flakes or fruit pieces."""
    o = darker(col, 0.2)
    c.path("M -124 0 C -110 34 -50 40 0 40 C 50 40 110 34 124 0 C 110 -24 -110 -24 -124 0 Z",
           col, o, 5)
    c.ellipse(-40, 18, 40, 8, lighter(col, 0.5))
    for i, (x, y) in enumerate(bits or ()):
        c.path(wobbly(x, y, 12, seed + i, 6, 0.25), bit_col, darker(bit_col, 0.3), 4)


def spoon(c):
    col = "#FFD54A"
    o = darker(col, 0.3)
    c.capsule((10, 0), (140, 10), 26, col, o)
    c.ellipse(-70, 0, 80, 44, lighter(col, 0.25), o)
    c.ellipse(-76, 6, 50, 22, lighter(col, 0.55))
    motifs.heart(c, 120, 9, 12, "#FF8FB1", False)


def spoon_food(c, col=MASH):
    c.path(wobbly(0, 0, 30, 7, 8, 0.15), col, darker(col, 0.2), 4)
    c.ellipse(-8, 8, 12, 6, lighter(col, 0.5))


def face_dirt(c):
    for i, (x, y, r) in enumerate(((-56, 10, 18), (50, 16, 16), (-20, -26, 14), (30, -30, 12),
                                   (0, 34, 10))):
        c.path(wobbly(x, y, r, 40 + i, 7, 0.25), MASH, darker(MASH, 0.2), 4, 0.95)


def tissue(c):
    o = "#B9C7D8"
    c.path("M -60 -50 C -72 0 -50 50 -12 60 C 12 72 56 62 62 24 C 72 -12 60 -54 24 -60"
           " C -8 -70 -44 -64 -60 -50 Z", WHITE, o)
    c.line("M -30 -24 Q 0 4 30 -16", "#DCE5F0", 6)
    c.line("M -24 26 Q 4 42 32 22", "#DCE5F0", 6)
    motifs.flower(c, 34, 36, 14, "#8EDBC9")


# ----------------------------------------------------------------------------- cereal scene


def milk_carton(c):
    col = "#7EC8F2"
    o = darker(col, 0.35)
    c.path("M -80 -140 L 80 -140 L 80 70 L 0 130 L -80 70 Z", WHITE, o)
    c.path("M -80 70 L 0 130 L 80 70 L 60 50 L -60 50 Z", lighter(col, 0.4), o, 5)
    c.rect(0, 112, 40, 40, 8, col, o, 5)
    c.rect(0, -40, 160, 110, 0, col)
    motifs.cloud(c, 0, -40, 44)
    c.path("M -80 -140 L 80 -140 L 80 70 L 0 130 L -80 70 Z", None, o)


def cereal_box(c):
    col = "#FF9F5A"
    o = darker(col, 0.3)
    c.rect(0, 0, 200, 290, 20, col, o)
    c.rect(0, 0, 150, 210, 16, lighter(col, 0.45))
    # a bowl of flakes on the front, inside the panel
    for i, (x, y) in enumerate(((-34, 16), (-6, 22), (24, 16), (-20, 4), (10, 6), (38, 4))):
        c.path(wobbly(x, y, 11, 60 + i, 6, 0.25), FLAKE, darker(FLAKE, 0.3), 4)
    c.path("M -64 6 C -60 -34 -30 -44 0 -44 C 30 -44 60 -34 64 6 Z", WHITE, "#C9C1E0", 5)
    c.ellipse(-26, -12, 12, 6, lighter("#BFE3FF", 0.3))
    motifs.star(c, 0, 80, 24, "#FFE27A")
    c.rect(0, 132, 120, 20, 8, darker(col, 0.1), o, 4)


def fruit_bowl(c):
    col = "#C3A6F5"
    o = darker(col, 0.3)
    for i, (x, y, fc) in enumerate(((-60, 40, BERRY), (-10, 56, BANANA), (44, 44, APPLE),
                                    (10, 30, BERRY))):
        c.path(wobbly(x, y, 26, 80 + i, 7, 0.15), fc, darker(fc, 0.3), 5)
    c.path("M -120 20 C -116 -60 -60 -80 0 -80 C 60 -80 116 -60 120 20 Z", col, o)
    for x in (-60, 0, 60):
        motifs.dot(c, x, -30, 12, WHITE)


def stream(c, col, h, flakes=False):
    """A pour falling from the spout: a soft ribbon, or a fall of flakes."""
    if flakes:
        for i in range(7):
            y = h / 2 - 20 - i * (h - 40) / 6
            c.path(wobbly((i % 2) * 16 - 8, y, 12, 90 + i, 6, 0.25), col, darker(col, 0.3), 4)
    else:
        c.path(f"M -14 {h / 2} C -20 0 -10 {-h / 3} -18 {-h / 2 + 10} L 18 {-h / 2 + 10}"
               f" C 10 {-h / 3} 20 0 14 {h / 2} Z", col, darker(col, 0.15), 4)


CEREAL_BITS = ((-70, 6), (-30, 14), (10, 8), (50, 14), (80, 2), (-50, -8), (30, -6))
FRUIT_BITS = ((-60, 12), (0, 18), (60, 10))


def write(out):
    def one(name, w, h, fn, *args):
        c = Canvas(w, h)
        fn(c, *args)
        save(c, os.path.join(out, name + ".svg"))

    one("Kitchen", W, H, kitchen)
    one("HighChair", 620, 800, high_chair)
    for name, fn, col in FRUITS:
        one(name, 180, 180, fn)
    for i, (name, fn, col) in enumerate(FRUITS):
        one(name + "Chops", 180, 60, chops, col, 10 * (i + 1))
    one("BlenderBase", 300, 220, blender_base)
    one("BlenderJar", 280, 340, blender_jar)
    one("BlenderLid", 250, 90, blender_lid)
    one("BlenderButton", 150, 150, blender_button)
    one("DishBack", 320, 180, dish_back)
    one("DishFront", 320, 180, dish_front)
    one("DishMash", 260, 90, food_layer, MASH, 20)
    one("Spoon", 320, 100, spoon)
    one("SpoonFood", 80, 70, spoon_food)
    one("FaceDirt", 160, 100, face_dirt)
    one("Tissue", 150, 150, tissue)
    one("MilkCarton", 180, 300, milk_carton)
    one("CerealBox", 220, 310, cereal_box)
    one("FruitBowl", 260, 200, fruit_bowl)
    one("StreamMash", 60, 200, stream, MASH, 200)
    one("StreamMilk", 60, 200, stream, MILK, 200)
    one("StreamCereal", 60, 200, stream, FLAKE, 200, True)
    one("StreamFruit", 60, 200, stream, BERRY, 200, True)
    one("DishMilk", 260, 90, food_layer, MILK, 30)
    one("DishCereal1", 260, 90, food_layer, MILK, 31, CEREAL_BITS[::2], FLAKE)
    one("DishCereal2", 260, 90, food_layer, "#F6E7C8", 32, CEREAL_BITS, FLAKE)
    one("DishFruit", 260, 90, food_layer, "#F6E7C8", 33, CEREAL_BITS[1::2] + FRUIT_BITS, BERRY)
    one("DishMixed", 260, 90, food_layer, "#F7C9A8", 34, FRUIT_BITS, "#FF8FB1")


if __name__ == "__main__":
    write(os.path.join(svgkit.output_root(sys.argv[1:]), OUT))
