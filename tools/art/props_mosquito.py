#!/usr/bin/env python3
"""Writes the mosquito scene's own sprites into assets/sprites/Mosquitoes/.

The nursery at night (a window on the starry sky, the cot), the two curtains, the bedside lamp
with its warm glow and the big wall switch in both positions, the cartoon mosquito (body and
wings apart, so the wings can flap) and its squashed look (flat, dizzy and comic), the fly
swatter, the cream tube, the little red bites and the dabs of cream that go on them, and the
little sleeping mosquito that marks each swat along the progress bar, with its empty place.
Deterministic: running it twice gives the same bytes.

    python3 tools/art/props_mosquito.py [output root]   (tools/regenerate runs it)
"""

import math
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import motifs  # noqa: E402
import svgkit  # noqa: E402
from svgkit import Canvas, darker, ellipse_pts, lighter, mix, save, smooth_closed  # noqa: E402

FOLDER = "Mosquitoes"
OUT = os.path.join("assets", "sprites", FOLDER)  # below the output root

W, H = 1920, 1080
WHITE = "#FFFFFF"
INK = "#3B2A3A"

# Where the scene puts things, UI units from the screen centre (y up). The background draws the
# window and the cot there; the scene places the curtains, the lamp and the baby to match.
WINDOW = (-500, 170, 560, 600)  # centre x, centre y, width, height
COT = (170, -250)

NIGHT_WALL = "#8C8FD6"
NIGHT_FLOOR = "#B08FB8"
SKY = "#2E3A7A"
CURTAIN = "#FF9FB8"
MOSQUITO = "#9FB4D8"
SWATTER = "#FF9F43"
TUBE = "#F4F1FA"
CREAM = "#FFFFFF"
BITE = "#FF6F7D"


# ----------------------------------------------------------------------------- the room


def room(c):
    floor_y = -300
    c.rect(0, 0, W, H, 0, NIGHT_WALL)
    # soft vertical bands of a slightly lighter blue, the wallpaper at night
    for x in range(-900, 1000, 160):
        c.rect(x, 60, 70, H, 0, lighter(NIGHT_WALL, 0.08))
    for i, (x, y) in enumerate(((650, 380), (820, 260), (-120, 420), (300, 330), (880, 450))):
        motifs.star(c, x, y, 16 + 4 * (i % 2), lighter(NIGHT_WALL, 0.35), outline=False)
    c.rect(0, floor_y - 240, W, 480, 0, NIGHT_FLOOR)
    c.rect(0, floor_y, W, 24, 0, darker(NIGHT_FLOOR, 0.15))
    window(c)
    cot(c)
    # the bedside table the lamp stands on (the scene draws the lamp over it)
    wood = "#C89B7B"
    c.rect(700, -230, 300, 190, 22, wood, darker(wood, 0.3), 6)
    c.rect(700, -210, 250, 60, 14, lighter(wood, 0.2), darker(wood, 0.3), 5)
    c.circle(700, -210, 11, "#FFD54A", darker("#FFD54A", 0.3), 4)
    c.rect(610, -360, 30, 80, 8, darker(wood, 0.1), darker(wood, 0.3), 5)
    c.rect(790, -360, 30, 80, 8, darker(wood, 0.1), darker(wood, 0.3), 5)


def window(c):
    x, y, w, h = WINDOW
    frame = "#F6EEDC"
    c.rect(x, y, w + 50, h + 50, 30, frame, darker(frame, 0.3), 6)
    c.rect(x, y, w, h, 18, SKY, darker(SKY, 0.3), 6)
    motifs.moon(c, x + 140, y + 170, 70)
    for i, (sx, sy) in enumerate(((-180, 200), (-60, 90), (-170, -60), (60, -140), (170, 10), (-20, 230), (120, -260), (-200, -230))):
        motifs.star(c, x + sx, y + sy, 14 + 6 * (i % 3), "#FFE27A", outline=False)
    c.rect(x, y, 22, h, 0, frame, darker(frame, 0.25), 5)
    c.rect(x, y, w, 22, 0, frame, darker(frame, 0.25), 5)
    c.rect(x, y - h / 2 - 40, w + 110, 40, 16, frame, darker(frame, 0.3), 6)
    # the curtain rod over the window
    rod = "#D9A66B"
    c.rect(x, y + h / 2 + 50, w + 260, 22, 11, rod, darker(rod, 0.3), 5)
    for ex in (-1, 1):
        c.circle(x + ex * (w / 2 + 135), y + h / 2 + 50, 24, rod, darker(rod, 0.3), 5)


def cot(c):
    x, y = COT
    wood = "#F2D2A9"
    # headboard behind the baby, mattress and blanket at the front
    c.rect(x, y + 170, 760, 420, 60, wood, darker(wood, 0.3), 6)
    for bx in range(-300, 320, 75):
        c.rect(x + bx, y + 170, 30, 330, 15, lighter(wood, 0.2), darker(wood, 0.25), 4)
    c.rect(x, y - 60, 860, 120, 50, "#BFE3FF", darker("#BFE3FF", 0.3), 6)
    c.ellipse(x - 230, y + 10, 150, 60, WHITE, darker(WHITE, 0.2), 6)
    for post in (-410, 410):
        c.rect(x + post, y + 80, 50, 420, 25, wood, darker(wood, 0.3), 6)
        c.circle(x + post, y + 300, 36, wood, darker(wood, 0.3), 6)


def curtain(c, mirror):
    """A tall drape gathered a little at the bottom; folds are bands of a deeper pink."""
    s = -1 if mirror else 1
    w, h = 260, 720
    top, bottom = h / 2 - 10, -h / 2 + 10
    outline = [(-w / 2 + 10, top), (w / 2 - 10, top), (w / 2 - 30, bottom + 60),
               (w / 2 - 50, bottom), (-w / 2 + 40, bottom), (-w / 2 + 20, bottom + 60)]
    pts = [(s * px, py) for px, py in outline]
    c.poly(pts, CURTAIN, darker(CURTAIN, 0.3), 6)
    for fx in (-70, -5, 55):
        d = f"M {s * fx} {top - 20} C {s * (fx + 20)} 100 {s * (fx - 20)} -150 {s * (fx + 5)} {bottom + 30}"
        c.line(d, darker(CURTAIN, 0.12), 34)
    for i, fy in enumerate(range(220, -300, -130)):
        motifs.heart(c, s * (-30 + 50 * (i % 2)), fy, 22, lighter(CURTAIN, 0.45), outline=False)
    for rx in (-90, -30, 30, 90):
        c.circle(s * rx, top - 4, 16, "#D9A66B", darker("#D9A66B", 0.3), 5)


# ----------------------------------------------------------------------------- the lamp


def lamp(c):
    """A bedside lamp: round base, stem and a scalloped shade."""
    shade = "#FFD97A"
    c.ellipse(0, -150, 90, 26, "#B98FE0", darker("#B98FE0", 0.3), 6)
    c.rect(0, -80, 26, 130, 13, "#E6D6F7", darker("#E6D6F7", 0.3), 5)
    d = "M -120 -10 L 120 -10 L 75 140 L -75 140 Z"
    c.path(d, shade, darker(shade, 0.3), 6)
    for sx in range(-100, 120, 50):
        c.circle(sx, -12, 14, lighter(shade, 0.3), darker(shade, 0.3), 4)
    c.path("M -50 120 L -20 120 L -45 20 L -80 20 Z", WHITE, opacity=0.4)


def lamp_glow(c):
    g = c.gradient([(0, "#FFF3B0", 0.85), (0.6, "#FFE27A", 0.35), (1, "#FFE27A", 0)], radial=True)
    c.circle(0, 0, 300, g)


def switch(c, up):
    plate = "#F6EEDC"
    c.rect(0, 0, 150, 210, 36, plate, darker(plate, 0.3), 6)
    c.rect(0, 0, 70, 130, 30, darker(plate, 0.12), darker(plate, 0.3), 5)
    knob = "#FFB347"
    ky = 28 if up else -28
    c.rect(0, ky, 58, 70, 26, knob, darker(knob, 0.3), 6)
    c.ellipse(-10, ky + 14, 14, 9, WHITE, opacity=0.6)
    # a small sun above the switch when up, a moon below when down: shape, not only colour
    if up:
        motifs.star(c, 0, 82, 13, "#FFD54A")
    else:
        motifs.moon(c, 0, -84, 14)


# ----------------------------------------------------------------------------- mosquito


def mosquito_body(c):
    """Big friendly head with big eyes, a short rounded nose, a striped little body and legs."""
    col = MOSQUITO
    out = darker(col, 0.35)
    for lx, ly, ex, ey in ((-10, -20, -40, -52), (8, -22, 0, -56), (26, -18, 46, -50)):
        c.capsule((lx, ly), (ex, ey), 6, out, out, 0)
        c.circle(ex, ey, 5, out)
    c.ellipse(22, -6, 40, 24, col, out, 5)
    for sx in (10, 26, 42):
        c.ellipse(sx, -6, 5, 20, darker(col, 0.15))
    c.capsule((-40, 4), (-66, -8), 8, "#F7A8B8", darker("#F7A8B8", 0.35), 4)
    c.circle(-20, 10, 30, col, out, 5)
    c.ellipse(-30, 18, 11, 13, WHITE, out, 3)
    c.ellipse(-10, 18, 11, 13, WHITE, out, 3)
    c.circle(-31, 16, 6, INK)
    c.circle(-11, 16, 6, INK)
    c.circle(-29, 19, 2.5, WHITE)
    c.circle(-9, 19, 2.5, WHITE)
    c.ellipse(-34, 0, 6, 4, "#FF9AAA", opacity=0.8)
    c.ellipse(-2, 0, 6, 4, "#FF9AAA", opacity=0.8)
    c.line("M -27 -2 C -23 -8 -15 -8 -12 -2", INK, 3)
    for ax in (-28, -12):
        c.line(f"M {ax} 38 C {ax - 4} 48 {ax - 2} 54 {ax + 4} 58", out, 4)
        c.circle(ax + 4, 58, 5, "#FFD54A", darker("#FFD54A", 0.3), 2.5)


def mosquito_wings(c):
    wing = "#E4F3FF"
    for ang, cx in ((-28, -8), (22, 22)):
        pts = ellipse_pts(0, 0, 40, 18, 28)
        a = math.radians(ang + 90)
        rot = [(cx + px * math.cos(a) - py * math.sin(a), 14 + px * math.sin(a) + py * math.cos(a)) for px, py in pts]
        c.poly(rot, wing, "#9EC3E6", 4)
    c.ellipse(-14, 34, 6, 12, WHITE, opacity=0.7)
    c.ellipse(28, 32, 6, 12, WHITE, opacity=0.7)


def mosquito_squashed(c):
    """Flat as a pancake and dizzy: spiral-ish cross eyes, a wobbly smile and little stars."""
    col = MOSQUITO
    out = darker(col, 0.35)
    for wx, wy in ((-46, 20), (40, 24)):
        c.ellipse(wx, wy, 34, 12, "#E4F3FF", "#9EC3E6", 4)
    for lx in (-50, -20, 20, 50):
        c.capsule((lx * 0.6, -6), (lx, -26), 5, out, out, 0)
    c.ellipse(0, 0, 62, 22, col, out, 5)
    for sx in (20, 34, 48):
        c.ellipse(sx, 0, 4, 15, darker(col, 0.15))
    for ex in (-26, -4):
        c.line(f"M {ex - 7} 12 L {ex + 7} -2 M {ex - 7} -2 L {ex + 7} 12", INK, 4)
    c.line("M -30 -12 C -24 -6 -18 -18 -12 -12 C -6 -6 0 -18 4 -12", INK, 3)
    for i, (sx, sy) in enumerate(((-40, 42), (0, 48), (40, 40))):
        motifs.star(c, sx, sy, 10 + 2 * (i % 2), "#FFD54A")


def mosquito_asleep(c):
    """The tally's mark for a swatted mosquito: curled up asleep, eyes shut, a "z" above. Drawn
    bold and simple, as it is shown small along the progress bar."""
    col = MOSQUITO
    out = darker(col, 0.4)
    # folded wings behind, the striped body tucked in behind the head
    c.ellipse(18, 6, 18, 11, "#E4F3FF", "#9EC3E6", 5)
    c.ellipse(30, -4, 14, 9, "#E4F3FF", "#9EC3E6", 5)
    c.ellipse(20, -28, 24, 17, col, out, 6)
    for sx in (18, 29, 39):
        c.ellipse(sx, -28, 4, 12, darker(col, 0.15))
    c.capsule((-34, -26), (-44, -34), 8, "#F7A8B8", darker("#F7A8B8", 0.35), 4)
    c.circle(-10, -12, 30, col, out, 6)
    # shut eyes: two sleepy arcs, with pink cheeks under them
    for ex in (-23, -1):
        c.line(f"M {ex - 8} -6 C {ex - 4} -14 {ex + 4} -14 {ex + 8} -6", INK, 5)
    c.ellipse(-28, -22, 7, 5, "#FF9AAA", opacity=0.85)
    c.ellipse(6, -22, 7, 5, "#FF9AAA", opacity=0.85)
    # a "z" of sleep, white with a dark edge so it reads on the bar and on the floor
    z = "M 16 30 L 34 30 L 16 48 L 34 48"
    c.line(z, INK, 11)
    c.line(z, WHITE, 5)


def swat_place(c):
    """An empty place along the bar, waiting for its sleeping mosquito."""
    c.circle(0, 0, 20, "#E6DDF3", "#C9BBE3", 4)


# ----------------------------------------------------------------------------- tools and cream


SWATTER_W, SWATTER_H = 240, 420
SWATTER_HEAD_Y = 100  # the head's centre above the sprite's centre: the scene puts the pivot there


def swatter(c):
    col = SWATTER
    out = darker(col, 0.3)
    hx, hy = 0, SWATTER_HEAD_Y
    c.capsule((hx, hy - 60), (hx, -SWATTER_H / 2 + 30), 30, "#FFD54A", darker("#FFD54A", 0.3))
    c.rect(hx, -SWATTER_H / 2 + 50, 44, 80, 20, "#8FC8F5", darker("#8FC8F5", 0.3), 6)
    c.rect(hx, hy, 200, 190, 50, col, out, 6)
    for gx in range(-60, 80, 40):
        c.line(f"M {hx + gx} {hy - 80} L {hx + gx} {hy + 80}", lighter(col, 0.35), 8)
    for gy in range(-60, 80, 40):
        c.line(f"M {hx - 85} {hy + gy} L {hx + 85} {hy + gy}", lighter(col, 0.35), 8)
    c.rect(hx, hy, 200, 190, 50, None, out, 6)
    c.ellipse(hx - 55, hy + 55, 26, 14, WHITE, opacity=0.5)


def cream_tube(c):
    col = TUBE
    out = darker("#C9C1E0", 0.2)
    d = "M -55 -100 L 55 -100 L 62 110 L -62 110 Z"
    c.path(d, col, out, 6)
    c.rect(0, 118, 140, 30, 8, "#D9D2EE", out, 6)
    for zx in range(-56, 60, 16):
        c.line(f"M {zx} 108 L {zx + 8} 128", out, 3)
    c.rect(0, -122, 60, 44, 12, "#FF8FB1", darker("#FF8FB1", 0.3), 6)
    c.rect(0, -150, 44, 20, 8, "#FF8FB1", darker("#FF8FB1", 0.3), 5)
    motifs.heart(c, 0, 20, 36, "#FF8FB1")
    c.rect(0, -50, 80, 14, 7, "#BFE3FF")
    c.ellipse(-32, 60, 10, 40, WHITE, opacity=0.7)


def bite(c):
    c.circle(0, 0, 24, BITE, darker(BITE, 0.25), 5)
    c.circle(-6, 6, 8, lighter(BITE, 0.45))


def cream_dab(c):
    pts = smooth_closed([(-30, -6), (-22, 14), (-6, 22), (10, 24), (26, 12), (30, -8), (12, -20), (-14, -20)])
    c.path(pts, CREAM, "#D6DCEB", 5)
    c.path("M -4 6 C 4 20 14 18 10 2", "#EEF2FA", "#D6DCEB", 4)
    c.ellipse(-12, 6, 7, 4, WHITE)


# ----------------------------------------------------------------------------- output

SPRITES = (
    ("NightNursery", W, H, room),
    ("CurtainLeft", 260, 720, lambda c: curtain(c, False)),
    ("CurtainRight", 260, 720, lambda c: curtain(c, True)),
    ("Lamp", 260, 340, lamp),
    ("LampGlow", 600, 600, lamp_glow),
    ("LampSwitchUp", 160, 220, lambda c: switch(c, True)),
    ("LampSwitchDown", 160, 220, lambda c: switch(c, False)),
    ("MosquitoBody", 150, 130, mosquito_body),
    ("MosquitoWings", 150, 130, mosquito_wings),
    ("MosquitoSquashed", 150, 110, mosquito_squashed),
    ("MosquitoAsleep", 120, 120, mosquito_asleep),
    ("SwatPlace", 60, 60, swat_place),
    ("Swatter", SWATTER_W, SWATTER_H, swatter),
    ("CreamTube", 160, 320, cream_tube),
    ("Bite", 60, 60, bite),
    ("CreamDab", 72, 56, cream_dab),
)


def write(folder):
    if os.path.isdir(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    for name, w, h, draw in SPRITES:
        c = Canvas(w, h)
        draw(c)
        save(c, os.path.join(folder, name + ".svg"))


if __name__ == "__main__":
    write(os.path.join(svgkit.output_root(sys.argv[1:]), OUT))
