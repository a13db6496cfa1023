#!/usr/bin/env python3
"""Writes the bath scene's own sprites into assets/sprites/Bath/.

The tiled bathroom, the tub (back and front, so the water and the baby sit between them), the
water's surface, the shower head with its stream and the big round tap, the soap, the shampoo
bottle with its cap and the drop it pours, the plug on its chain, the towel folded and open, a
bubble, and three bath toys (duck, boat, fish). Deterministic: running it twice gives the same
bytes.

    python3 tools/art/props_bath.py [output root]   (tools/regenerate runs it)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import svgkit  # noqa: E402
from svgkit import Canvas, darker, ellipse_pts, lighter, save, star_pts  # noqa: E402

FOLDER = "Bath"
OUT = os.path.join("assets", "sprites", FOLDER)  # below the output root

W, H = 1920, 1080
TILE = "#CFEFF0"
TUB = "#FFFFFF"
TUB_SHADE = "#DCE9F5"
WATER = "#7CC8F2"
CHROME = "#BFCAD6"
SOAP = "#FF9EC4"
SHAMPOO = "#8E7CF0"
PLUG = "#4C5566"
TOWEL = "#FFB35C"
INK = "#3A3346"


# ----------------------------------------------------------------------------- the room


def bathroom(c):
    """Mint tiles on the wall, a rounded skirting and a warm floor: calm behind the tub."""
    c.rect(0, 0, W, H, 0, c.gradient([(0, "#E4F7F4"), (1, TILE)]))
    step = 120
    for row in range(10):
        y = -H / 2 + 300 + row * step
        c.rect(0, y, W, 6, 0, lighter(TILE, 0.6), opacity=0.9)
    for col in range(17):
        x = -W / 2 + col * step
        c.rect(x, 120, 6, H, 0, lighter(TILE, 0.6), opacity=0.9)
    # a strip of darker tiles with little stars at child height
    c.rect(0, -60, W, 60, 0, "#9EDBDD")
    for i in range(16):
        c.poly(star_pts(-W / 2 + 60 + i * 120, -60, 18), "#FFF5B8", darker("#FFF5B8"), 4)
    c.rect(0, -H / 2 + 130, W, 260, 0, "#F5D9B8")
    c.rect(0, -H / 2 + 262, W, 16, 8, darker("#F5D9B8", 0.15))
    # a round window of sky, between the shower and the shelf of tools
    c.circle(330, 300, 110, "#BFE6FF", darker("#BFE6FF"), 8)
    c.ellipse(300, 326, 52, 22, "#FFFFFF")
    c.ellipse(366, 276, 38, 16, "#FFFFFF")


def tub_back(c):
    """The inside and the rim of the tub, drawn behind the water and the baby."""
    c.rect(0, 40, 1060, 360, 160, TUB_SHADE, darker(TUB_SHADE), 6)
    c.rect(0, 190, 1080, 60, 30, TUB, darker(TUB_SHADE), 6)
    c.rect(-300, 200, 260, 16, 8, "#FFFFFF", opacity=0.8)


def tub_front(c):
    """The front wall of the tub with its feet, drawn over the water and the baby's legs."""
    c.rect(0, 20, 1080, 240, 110, TUB, darker(TUB_SHADE), 6)
    c.rect(0, 110, 1060, 40, 20, TUB_SHADE)
    c.rect(-260, 40, 360, 24, 12, "#FFFFFF", opacity=0.9)
    for x in (-400, 400):
        c.ellipse(x, -120, 60, 30, "#F2C14E", darker("#F2C14E"), 6)
    # the drain the plug sits in, at the right end
    c.ellipse(380, 90, 40, 14, darker(TUB_SHADE, 0.3), darker(TUB_SHADE, 0.5), 4)


def water(c):
    """The water's surface: a wide band with soft ripples."""
    c.rect(0, 0, 980, 200, 90, WATER, darker(WATER, 0.2), 6)
    for x, y, w in ((-280, 40, 220), (120, 60, 260), (320, -10, 160), (-80, -30, 180)):
        c.rect(x, y, w, 14, 7, lighter(WATER, 0.6), opacity=0.9)


def shower_head(c):
    """A chrome pipe from the top and a big friendly shower head pointing down-right."""
    c.capsule((-60, 100), (-60, 10), 34, CHROME, darker(CHROME))
    c.capsule((-60, 10), (10, -30), 34, CHROME, darker(CHROME))
    c.ellipse(40, -50, 90, 40, CHROME, darker(CHROME), 6)
    c.ellipse(40, -62, 70, 18, lighter(CHROME, 0.5))
    for dx in (-40, -10, 20, 50, 80):
        c.circle(dx + 0, -70, 6, darker(CHROME, 0.4))


def shower_stream(c):
    """Falling water: soft blue streaks and drops, mostly transparent."""
    for i, x in enumerate((-100, -50, 0, 50, 100)):
        c.rect(x, 0, 22, 460 - (i % 2) * 60, 11, "#9FD9FF", opacity=0.75)
    for x, y in ((-75, -150), (25, -200), (75, 120), (-25, 60), (110, -60)):
        c.ellipse(x, y, 12, 18, "#DFF3FF")


def shower_tap(c):
    """The tap: a big round red-and-blue handle on a chrome base, easy to hit."""
    c.circle(0, 0, 82, CHROME, darker(CHROME), 6)
    c.poly(star_pts(0, 0, 70, inner=0.62, points=4, rot=45), "#FF7A7A", darker("#FF7A7A"), 6)
    c.circle(0, 0, 30, "#7EC8F2", darker("#7EC8F2"), 6)
    c.circle(-8, 8, 10, "#FFFFFF", opacity=0.8)


def soap(c):
    """A pink bar of soap, rounded, with a shine and two bubbles."""
    c.rect(0, -10, 180, 100, 46, SOAP, darker(SOAP), 6)
    c.rect(-20, 12, 100, 20, 10, lighter(SOAP, 0.6))
    c.circle(62, 44, 18, "#FFFFFF", "#BFE6FF", 4)
    c.circle(82, 22, 10, "#FFFFFF", "#BFE6FF", 3)


def shampoo_bottle(c):
    """A purple bottle with a round label and a neck; the cap is a separate sprite."""
    c.rect(0, -30, 150, 190, 50, SHAMPOO, darker(SHAMPOO), 6)
    c.rect(0, 86, 70, 50, 16, lighter(SHAMPOO, 0.3), darker(SHAMPOO), 6)
    c.circle(0, -30, 46, "#FFFFFF", darker(SHAMPOO, 0.2), 5)
    c.poly(star_pts(0, -30, 30), "#FFD54A", darker("#FFD54A"), 4)
    c.rect(-44, 10, 18, 90, 9, lighter(SHAMPOO, 0.5), opacity=0.8)


def shampoo_cap(c):
    c.rect(0, 0, 90, 50, 18, "#FFD54A", darker("#FFD54A"), 6)
    c.rect(-14, 8, 40, 10, 5, lighter("#FFD54A", 0.6))


def shampoo_drop(c):
    """The shampoo on the hair: a glossy purple dollop."""
    c.path("M -64 -30 C -70 10 -30 40 0 44 C 30 40 70 10 64 -30 C 40 -44 -40 -44 -64 -30 Z",
           lighter(SHAMPOO, 0.35), darker(SHAMPOO), 6)
    c.ellipse(-18, 12, 18, 9, "#FFFFFF", opacity=0.8)


def plug(c):
    """A dark rubber plug with a ring and a short chain up to a big pull handle."""
    c.rect(0, -70, 110, 60, 24, PLUG, darker(PLUG), 6)
    c.rect(-20, -60, 50, 12, 6, lighter(PLUG, 0.4))
    for y in (-20, 10, 40):
        c.ellipse(0, y, 14, 18, None, CHROME, 8)
    c.circle(0, 80, 26, "#FF7A7A", darker("#FF7A7A"), 6)
    c.circle(0, 80, 10, "#FFFFFF", darker("#FF7A7A"), 4)


def towel_folded(c):
    """An orange towel folded in three, with stripes."""
    for i, y in enumerate((-40, 0, 40)):
        c.rect(0, y, 240 - i * 8, 52, 22, TOWEL if i != 1 else lighter(TOWEL, 0.2), darker(TOWEL), 6)
    c.rect(0, 0, 240, 10, 0, "#FFFFFF", opacity=0.7)


def towel_open(c):
    """The towel opened out, as it is held to dry the baby."""
    c.path("M -170 120 C -120 140 120 140 170 120 L 160 -120 C 80 -140 -80 -140 -160 -120 Z",
           TOWEL, darker(TOWEL), 6)
    for y in (60, -60):
        c.rect(0, y, 320, 18, 9, "#FFFFFF", opacity=0.75)
    c.rect(0, 0, 320, 12, 6, lighter(TOWEL, 0.4))


def bubble(c):
    c.circle(0, 0, 38, "#FFFFFF", "#9FD9FF", 5, opacity=0.9)
    c.ellipse(-12, 14, 12, 7, "#FFFFFF")
    c.circle(14, -14, 5, "#DFF3FF")


def duck(c):
    col = "#FFD84A"
    c.ellipse(0, -30, 64, 40, col, darker(col), 6)
    c.circle(-16, 24, 38, col, darker(col), 6)
    c.path("M -56 24 L -76 14 L -56 6 Z", "#FF9A3C", darker("#FF9A3C"), 4)
    c.circle(-26, 34, 7, INK)
    c.ellipse(26, -22, 26, 14, lighter(col, 0.4))


def boat(c):
    c.path("M -66 -10 L 66 -10 L 44 -54 L -44 -54 Z", "#FF7A7A", darker("#FF7A7A"), 6)
    c.rect(0, 30, 8, 80, 4, "#C98B5A")
    c.poly([(6, 66), (6, 4), (56, 4)], "#FFFFFF", "#9FD9FF", 5)
    c.circle(-30, -32, 8, "#FFFFFF")
    c.circle(0, -32, 8, "#FFFFFF")


def fish(c):
    col = "#6FD3A6"
    c.ellipse(-10, 0, 52, 36, col, darker(col), 6)
    c.poly([(38, 0), (70, 28), (70, -28)], col, darker(col), 6)
    c.circle(-34, 8, 8, INK)
    c.path("M -10 20 C 0 0 0 0 -10 -20", None, darker(col), 5)


# ----------------------------------------------------------------------------- output


def write(out):
    def one(name, w, h, fn):
        c = Canvas(w, h)
        fn(c)
        save(c, os.path.join(out, name + ".svg"))

    one("Bathroom", W, H, bathroom)
    one("TubBack", 1100, 460, tub_back)
    one("TubFront", 1100, 300, tub_front)
    one("Water", 1000, 220, water)
    one("ShowerHead", 260, 220, shower_head)
    one("ShowerStream", 260, 480, shower_stream)
    one("ShowerTap", 180, 180, shower_tap)
    one("Soap", 200, 150, soap)
    one("ShampooBottle", 170, 260, shampoo_bottle)
    one("ShampooCap", 110, 70, shampoo_cap)
    one("ShampooDrop", 150, 100, shampoo_drop)
    one("Plug", 150, 220, plug)
    one("TowelFolded", 260, 170, towel_folded)
    one("TowelOpen", 360, 300, towel_open)
    one("Bubble", 90, 90, bubble)
    one("ToyDuck", 160, 160, duck)
    one("ToyBoat", 160, 160, boat)
    one("ToyFish", 160, 160, fish)


if __name__ == "__main__":
    write(os.path.join(svgkit.output_root(sys.argv[1:]), OUT))
