#!/usr/bin/env python3
"""Writes the tidying scene's own sprites into assets/sprites/Tidying/.

The playroom, the bookcase with its three shelves (a soft place mark where each toy goes),
the frame that marks a shelf's sample picture, and the toy pictures in Tidying/Toys/ (six,
each a different shape as well as a different colour). Deterministic: running it twice gives
the same bytes.

    python3 tools/art/props_tidying.py [output root]   (tools/regenerate runs it)
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import motifs  # noqa: E402
import svgkit  # noqa: E402
from svgkit import Canvas, darker, ellipse_pts, lighter, mix, save, star_pts  # noqa: E402

FOLDER = "Tidying"
OUT = os.path.join("assets", "sprites", FOLDER)  # below the output root

W, H = 1920, 1080
WOOD = "#D9A066"

# The bookcase in scene coordinates (UI units from the canvas centre, y up). The scene puts
# its shelf places at SLOT_X x (BOARD_Y + SLOT_ABOVE_BOARD), so a toy of TOY size stands on
# the board.
BOOKCASE_X, BOOKCASE_Y, BOOKCASE_W, BOOKCASE_H = 380, 55, 740, 810
BOARD_Y = (215, -35, -285)  # top of each shelf's board, shelf 1 first
SLOT_X = (125, 295, 465, 635)
SLOT_ABOVE_BOARD = 80
TOY = 150
SIGN = 160
# Each shelf's back: a different pastel, and the same shape, so the sample decides.
SHELF_BACKS = ("#CDEFD9", "#CFE6FA", "#FFE0C9")

TOYS = ("Ball", "Bear", "Duck", "Car", "Blocks", "Drum")


# ----------------------------------------------------------------------------- the room


def playroom(c):
    """A calm playroom: a peach wall with bunting, a wooden floor and a round rug where the
    toys lie."""
    wall = c.gradient([(0, "#FFE9D6"), (1, "#FFF6EA")])
    c.rect(0, 270, W, 540, 0, wall)
    # bunting across the wall
    flags = ("#FF8FB1", "#FFD54A", "#7EC8F2", "#8EDB8A", "#C3A6F5")
    c.line("M -960 470 Q 0 380 960 470", "#B88A6A", 6)
    for i in range(16):
        x = -900 + i * 120
        t = (x + 960) / 1920
        y = 470 - 90 * 4 * t * (1 - t) * 1.0 - 4
        col = flags[i % len(flags)]
        c.poly([(x - 34, y + 4), (x + 34, y + 4), (x, y - 62)], col, darker(col), 5)
    for i in range(10):
        x = -860 + (i * 397) % 1720
        y = 330 + (i * 71) % 60
        motifs.star(c, x, y, 10, "#FFFFFF", outline=False)
    # skirting and floor
    floor = c.gradient([(0, "#E8B98A"), (1, "#D9A066")])
    c.rect(0, -240, W, 600, 0, floor)
    for i in range(7):
        y = 40 - i * 90
        c.line(f"M -960 {y} L 960 {y}", darker("#E3B07E", 0.12), 4)
    c.rect(0, 0 + 60, W, 24, 0, "#FFFFFF", "#E6CDB6", 4)
    # the rug under the toys
    c.ellipse(-390, -70, 430, 330, "#B9E3F5", darker("#B9E3F5", 0.25), 8)
    c.ellipse(-390, -70, 360, 270, None, "#FFFFFF", 10)
    for i in range(12):
        a = i * math.pi / 6
        motifs.dot(c, -390 + 395 * math.cos(a), -70 + 300 * math.sin(a), 9, "#FFFFFF")


def bookcase(c):
    """Three open shelves in one wooden case, each with a soft mark where a toy goes."""
    left, right = BOOKCASE_X - 355, BOOKCASE_X + 355
    top, bottom = BOOKCASE_Y + 395, BOOKCASE_Y - 380
    # feet and body
    for x in (left + 50, right - 50):
        c.rect(x, bottom - 5, 60, 30, 10, darker(WOOD, 0.2), darker(WOOD, 0.45))
    c.rect(BOOKCASE_X, (top + bottom) / 2, right - left, top - bottom, 34, WOOD, darker(WOOD), 6)
    # the three compartments, top to bottom
    tops = (top - 28,) + tuple(b - 26 for b in BOARD_Y[:-1])
    for back, board, ceiling in zip(SHELF_BACKS, BOARD_Y, tops):
        h = ceiling - board
        c.rect(BOOKCASE_X, board + h / 2, right - left - 56, h, 18, back, darker(back, 0.2), 5)
        c.rect(BOOKCASE_X - 250, board + h - 26, 90, 20, 10, "#FFFFFF", opacity=0.45)
        for x in SLOT_X:
            c.ellipse(x, board + 10, 66, 13, darker(back, 0.22), opacity=0.6)
    # the boards the toys stand on
    for board in BOARD_Y:
        c.rect(BOOKCASE_X, board - 13, right - left - 24, 26, 12, lighter(WOOD, 0.2), darker(WOOD), 5)
    c.rect(BOOKCASE_X, top - 12, right - left + 20, 34, 16, lighter(WOOD, 0.15), darker(WOOD), 6)


def sample_sign(c):
    """The frame a shelf's sample picture sits in: a bright card with a star badge, so the
    sample reads as the shelf's sign and not as one more toy."""
    gold = "#FFC94A"
    c.rect(0, 0, SIGN - 8, SIGN - 8, 30, gold, darker(gold, 0.35), 6)
    c.rect(0, 0, SIGN - 34, SIGN - 34, 20, "#FFFDF6", darker(gold, 0.15), 4)
    c.poly(star_pts(SIGN / 2 - 26, SIGN / 2 - 26, 22), "#FF8FB1", darker("#FF8FB1"), 4)


# ----------------------------------------------------------------------------- the toys


def ball(c):
    r = 66
    c.circle(0, 0, r, "#FFFFFF", "#B44A4A", 6)
    cols = ("#FF6B6B", "#FFD54A", "#5BB8F0")
    for i, col in enumerate(cols):
        a0 = math.radians(90 + i * 120)
        a1 = a0 + math.radians(60)
        pts = [(0, 0)] + ellipse_pts(0, 0, r - 3, r - 3, 10, a0, a1)
        c.poly(pts, col)
    c.circle(0, 0, r, None, darker("#FF6B6B", 0.35), 6)
    c.circle(0, 0, 14, "#FFFFFF", darker("#FFD54A", 0.4), 4)
    motifs.ring_highlight(c, -24, 28, 20, 12, 0.5)


def bear(c):
    col = "#C98B5A"
    o = darker(col)
    for sx in (-1, 1):
        c.ellipse(sx * 40, -52, 26, 20, col, o, 5)   # feet
        c.ellipse(sx * 50, -10, 18, 28, col, o, 5)   # arms
    c.ellipse(0, -24, 44, 42, col, o, 6)
    c.ellipse(0, -28, 26, 24, lighter(col, 0.45))
    motifs.bear(c, 0, 34, 38, col)
    # a bow tie
    c.poly([(0, 2), (-20, 12), (-20, -8)], "#FF6B8F", darker("#FF6B8F"), 3)
    c.poly([(0, 2), (20, 12), (20, -8)], "#FF6B8F", darker("#FF6B8F"), 3)


def duck(c):
    col = "#FFD84A"
    o = darker(col, 0.4)
    body = "M -62 -10 C -62 -52 -20 -62 18 -58 C 52 -54 66 -30 62 -6 C 52 6 30 2 14 0 C -10 -2 -40 24 -62 -10 Z"
    c.path(body, col, o, 6)
    c.circle(22, 30, 34, col, o, 6)
    c.path("M 50 34 C 70 36 76 26 70 20 C 62 16 54 20 50 22 Z", "#FF9A3C", "#D9701C", 4)
    c.circle(28, 40, 6, motifs.INK)
    c.circle(30, 42, 2, "#FFFFFF")
    c.path("M -30 -16 C -20 -2 4 -4 10 -18 C -4 -26 -20 -26 -30 -16 Z", lighter(col, 0.3), o, 4)
    c.ellipse(0, -66, 58, 6, "#7EC8F2", opacity=0.6)


def car(c):
    col = "#FF6B6B"
    o = darker(col)
    c.path("M -68 -24 L -68 6 C -68 14 -62 18 -54 18 L -34 18 L -18 44 C -14 50 -8 52 0 52 "
           "L 28 52 C 36 52 42 48 46 42 L 58 18 C 66 18 70 12 70 4 L 70 -24 Z", col, o, 6)
    c.path("M -12 22 L 0 42 L 16 42 L 16 22 Z", "#CFEFFF", darker("#CFEFFF", 0.3), 4)
    c.path("M 24 22 L 24 42 L 34 42 L 46 22 Z", "#CFEFFF", darker("#CFEFFF", 0.3), 4)
    c.rect(60, -6, 12, 12, 4, "#FFE27A")
    for x in (-38, 40):
        c.circle(x, -26, 22, "#4A4458", darker("#4A4458"), 5)
        c.circle(x, -26, 9, "#D8D4E0")
    motifs.ring_highlight(c, -30, 4, 22, 7, 0.4)


def blocks(c):
    faces = (("#7EC8F2", "star", -34, -36), ("#8EDB8A", "heart", 34, -36), ("#FFD54A", "dot", 0, 30))
    for col, mark, x, y in faces:
        c.rect(x, y, 64, 64, 12, col, darker(col), 6)
        if mark == "star":
            motifs.star(c, x, y, 20, "#FFFFFF", outline=False)
        elif mark == "heart":
            motifs.heart(c, x, y, 18, "#FFFFFF", outline=False)
        else:
            c.circle(x, y, 16, "#FFFFFF")


def drum(c):
    col = "#C3A6F5"
    o = darker(col)
    c.rect(0, -10, 116, 80, 16, col, o, 6)
    pts = []
    for i in range(9):
        pts.append((-52 + i * 13, 18 if i % 2 == 0 else -30))
    c.line(svgkit.poly_path(pts, False), "#FFFFFF", 7)
    c.ellipse(0, 30, 58, 18, "#FFF6E8", darker("#FFF6E8", 0.3), 6)
    for sx in (-1, 1):
        c.capsule((sx * 20, 44), (sx * 56, 70), 8, WOOD, darker(WOOD))
        c.circle(sx * 58, 72, 10, "#FF8FB1", darker("#FF8FB1"), 4)


TOY_ART = {"Ball": ball, "Bear": bear, "Duck": duck, "Car": car, "Blocks": blocks, "Drum": drum}


# ----------------------------------------------------------------------------- output


def write(out):
    def one(name, w, h, fn, *args, ox=0.0, oy=0.0):
        c = Canvas(w, h, ox, oy)
        fn(c, *args)
        save(c, os.path.join(out, name + ".svg"))

    one("Playroom", W, H, playroom)
    one("Bookcase", BOOKCASE_W, BOOKCASE_H, bookcase, ox=BOOKCASE_X, oy=BOOKCASE_Y)
    one("SampleSign", SIGN, SIGN, sample_sign)
    for name in TOYS:
        one(os.path.join("Toys", name), TOY, TOY, TOY_ART[name])


if __name__ == "__main__":
    write(os.path.join(svgkit.output_root(sys.argv[1:]), OUT))
