#!/usr/bin/env python3
"""Writes the lullaby scene's own sprites into assets/sprites/Lullaby/.

The evening room, the gramophone (horn, cabinet, turntable, tone arm), the five records and
the empty sleeve a record button shows while its record is out, the three instrument glyphs
(rattle, chimes, triangle), a note and a twinkle for the particles, and the bedside lamp with its glow and its big switch in both
positions. Deterministic: running it twice gives the same bytes.

    python3 tools/art/props_lullaby.py [output root]   (tools/regenerate runs it)
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import motifs  # noqa: E402
import svgkit  # noqa: E402
from svgkit import Canvas, darker, ellipse_pts, lighter, mix, save, star_pts  # noqa: E402

FOLDER = "Lullaby"
OUT = os.path.join("assets", "sprites", FOLDER)  # below the output root

W, H = 1920, 1080
WOOD = "#C98B5A"
BRASS = "#F2C14E"
VINYL = "#3A3346"

# Each record: label colour and the motif on it, so that shape tells them apart as well as
# colour.
RECORDS = (
    ("#FF8FB1", "heart"),
    ("#7EC8F2", "star"),
    ("#FFD54A", "moon"),
    ("#8EDB8A", "flower"),
    ("#C3A6F5", "cloud"),
)


# ----------------------------------------------------------------------------- the room


def room(c):
    """A calm evening nursery: a dusky wall with soft stars, a window with the moon, a
    wooden floor and a round rug under the baby."""
    wall = c.gradient([(0, "#B9B3E8"), (1, "#E6D9F2")])
    c.rect(0, 0, W, H, 0, wall)
    # wallpaper stars on a staggered grid, nudged by a fixed pattern so they do not line up
    jitter = ((14, -22), (-30, 10), (24, 26), (-8, -30), (32, -6), (-20, 20), (6, 14))
    for row in range(4):
        for col in range(12):
            k = row * 12 + col
            jx, jy = jitter[k % len(jitter)]
            x = -900 + col * 160 + (80 if row % 2 else 0) + jx
            y = 500 - row * 150 + jy
            motifs.star(c, x, y, 10 + (k % 3) * 3, "#F6F0FF", outline=False)
    # the window, upper right of the baby, clear of the top menu
    wx, wy = 210, 150
    c.rect(wx, wy, 420, 330, 40, "#FFF4E0", darker("#FFF4E0", 0.35), 8)
    sky = c.gradient([(0, "#3D3F8F"), (1, "#6C6FC2")])
    c.rect(wx, wy, 370, 280, 28, sky)
    motifs.moon(c, wx + 95, wy + 60, 52)
    for k, (sx, sy, r) in enumerate(((-120, 80, 12), (-60, -40, 9), (20, 90, 8), (-140, -90, 10), (130, -80, 8))):
        motifs.star(c, wx + sx, wy + sy, r, "#FFF3B0", outline=False)
    c.rect(wx, wy, 10, 280, 0, "#FFF4E0")
    c.rect(wx, wy, 370, 10, 0, "#FFF4E0")
    # curtains at both sides of the window
    for sx in (-1, 1):
        x0 = wx + sx * 215
        d = (f"M {x0 - 50} 330 C {x0 - 30} 200 {x0 - 60} 60 {x0 - 30} -40 L {x0 + 30} -40"
             f" C {x0 + 60} 60 {x0 + 30} 200 {x0 + 50} 330 Z")
        c.blob(d, "#F7A8C4")
    c.rect(wx, 335, 560, 22, 11, "#E3B47A", darker("#E3B47A"), 5)
    # floor and skirting
    c.rect(0, -400, W, 280, 0, "#E7C39A")
    for i in range(9):
        x = -960 + i * 240
        c.line(f"M {x} -262 L {x - 60} -540", darker("#E7C39A", 0.12), 5)
    c.rect(0, -262, W, 24, 0, "#F5E6D3", darker("#F5E6D3", 0.25), 5)
    # the rug
    c.ellipse(-100, -420, 470, 95, "#9ED9C8", darker("#9ED9C8"), 7)
    c.ellipse(-100, -420, 390, 68, None, lighter("#9ED9C8", 0.4), 8)


# ----------------------------------------------------------------------------- the gramophone


def horn(c):
    """The big flower horn, mouth up and to the left; its narrow end meets the cabinet at
    the lower right of the sprite."""
    col = BRASS
    o = darker(col, 0.35)
    # the neck, a curved tube from the cabinet up into the bell
    c.line("M 100 -170 C 120 -110 90 -60 40 -20", o, 46)
    c.line("M 100 -170 C 120 -110 90 -60 40 -20", col, 32)
    # the bell: petals around the mouth
    cx, cy = -20, 50
    petals = 8
    for i in range(petals):
        a = math.radians(i * 360 / petals + 10)
        px, py = cx + math.cos(a) * 70, cy + math.sin(a) * 70
        c.ellipse(px, py, 78, 70, mix(col, "#FF9E6B", 0.15 * (i % 2)), o, 6)
    c.circle(cx, cy, 86, lighter(col, 0.15), o, 6)
    dark = c.gradient([(0, "#8A5A2B"), (1, "#4A3020")], radial=True)
    c.circle(cx, cy, 54, dark, o, 5)
    c.circle(cx - 34, cy + 42, 14, lighter(col, 0.7))


def cabinet(c):
    """The wooden box with its crank; the turntable sits on top of it."""
    o = darker(WOOD, 0.35)
    c.rect(0, -20, 380, 180, 34, WOOD, o, 7)
    c.rect(0, 58, 396, 34, 17, lighter(WOOD, 0.2), o, 6)
    c.rect(0, -40, 300, 90, 22, darker(WOOD, 0.12), o, 5)
    for x in (-90, -30, 30, 90):
        c.circle(x, -40, 12, lighter(WOOD, 0.35))
    # feet
    for sx in (-1, 1):
        c.rect(sx * 140, -118, 56, 26, 12, darker(WOOD, 0.2), o, 5)
    # the crank on the right side
    c.line("M 190 -10 L 232 -10 L 232 40", o, 22)
    c.line("M 190 -10 L 232 -10 L 232 40", BRASS, 12)
    c.circle(232, 48, 16, "#FF8FB1", darker("#FF8FB1"), 5)


def platter(c):
    """The turntable's felt mat, seen face on so that it can turn; a placed record covers
    most of it."""
    col = "#D65C6B"
    c.circle(0, 0, 132, darker(col, 0.2), darker(col, 0.45), 6)
    c.circle(0, 0, 118, col)
    for r in (96, 70):
        c.circle(0, 0, r, None, lighter(col, 0.2), 4)
    c.circle(0, 0, 12, "#E8E4F0", darker("#E8E4F0", 0.4), 4)


def tone_arm(c):
    """The arm that rests on the record, pivot at the upper right."""
    o = darker("#C9CCD8", 0.4)
    c.circle(70, 70, 26, "#C9CCD8", o, 6)
    c.capsule((70, 70), (-30, -40), 16, "#E5E7EF", o, 5)
    c.rect(-42, -54, 40, 30, 10, BRASS, darker(BRASS, 0.35), 5)


def record(c, label, motif):
    """A record face on: the vinyl with its grooves and shine, a label with a motif."""
    c.circle(0, 0, 104, VINYL, darker(VINYL, 0.4), 6)
    for r in (90, 78, 66):
        c.circle(0, 0, r, None, lighter(VINYL, 0.18), 3)
    # the shine, off centre so that a turning record shows it turn
    c.path("M -70 60 C -50 84 -20 96 10 98 L 6 80 C -18 78 -40 70 -56 50 Z", lighter(VINYL, 0.45))
    c.circle(0, 0, 46, label, darker(label, 0.3), 5)
    c.circle(0, 0, 46, None, lighter(label, 0.4), 3)
    draw = {
        "heart": lambda: motifs.heart(c, 0, 16, 17, "#FFFFFF"),
        "star": lambda: motifs.star(c, 0, 18, 18, "#FFFFFF"),
        "moon": lambda: motifs.moon(c, 0, 18, 18, "#FFFFFF"),
        "flower": lambda: motifs.flower(c, 0, 18, 17, "#FFFFFF", "#FFD54A"),
        "cloud": lambda: motifs.cloud(c, 0, 18, 17, "#FFFFFF", darker(label, 0.3)),
    }
    draw[motif]()
    c.circle(0, -18, 6, "#3A3346")


def sleeve(c):
    """The empty sleeve a record button shows while its record is on the gramophone."""
    col = "#EBDDC8"
    o = darker(col, 0.35)
    c.rect(0, 0, 196, 196, 26, col, o, 6)
    c.circle(0, 0, 62, darker(col, 0.12), o, 5)
    c.circle(0, 0, 22, col, o, 4)
    c.rect(0, 86, 120, 16, 8, lighter(col, 0.4))


def note(c):
    """A music note for the gramophone's particles: white, so that the emitter tints it."""
    col = "#FFFFFF"
    o = "#B9B3E8"
    c.line("M 8 -28 L 8 40 C 20 30 30 22 28 8", o, 14)
    c.line("M 8 -28 L 8 40 C 20 30 30 22 28 8", col, 7)
    c.ellipse(-8, -30, 20, 15, col, o, 5)


def sparkle(c):
    """A soft four-pointed twinkle for the turning record's sparkles."""
    c.poly(star_pts(0, 0, 28, inner=0.32, points=4, rot=90), "#FFFFFF", "#E6D9F2", 4)


# ----------------------------------------------------------------------------- instruments


def rattle(c):
    col = "#FF8FB1"
    o = darker(col, 0.35)
    c.capsule((16, -16), (44, -48), 20, "#FFD54A", darker("#FFD54A", 0.35))
    c.circle(52, -56, 11, "#FFD54A", darker("#FFD54A", 0.35), 4)
    c.circle(-12, 14, 44, col, o, 6)
    c.circle(-28, 30, 11, lighter(col, 0.6))
    for x, y in ((-32, -4), (2, 34), (8, -2)):
        motifs.dot(c, x, y, 6, "#FFFFFF")


def chimes(c):
    """Three hanging tubes under a bar."""
    bar = "#C98B5A"
    c.rect(0, 52, 124, 18, 9, bar, darker(bar, 0.35), 5)
    for x, h, col in ((-40, 70, "#7EC8F2"), (0, 88, "#8EDB8A"), (40, 56, "#C3A6F5")):
        c.line(f"M {x} 44 L {x} {30}", darker(bar, 0.35), 4)
        c.rect(x, 30 - h / 2, 24, h, 12, col, darker(col, 0.35), 5)
        c.rect(x - 5, 30 - h / 2 + 6, 6, h - 22, 3, lighter(col, 0.5))


def triangle(c):
    col = "#B8C2D6"
    o = darker(col, 0.4)
    d = "M 2 50 L 46 -42 L -50 -42 L -6 44"
    c.line(d, o, 20)
    c.line(d, col, 10)
    c.capsule((30, 18), (54, 46), 10, "#FFD54A", darker("#FFD54A", 0.35), 4)


# ----------------------------------------------------------------------------- the lamp


def lamp_stand(c):
    """A bedside lamp: a round shade on a little pot-bellied base."""
    shade = "#FFC7A0"
    o = darker(shade, 0.35)
    c.rect(0, -60, 24, 150, 12, "#E8E4F0", darker("#E8E4F0", 0.35), 5)
    c.ellipse(0, -140, 88, 44, "#9ED9C8", darker("#9ED9C8", 0.35), 6)
    c.ellipse(-28, -128, 22, 12, lighter("#9ED9C8", 0.6))
    d = "M -70 130 C -60 150 60 150 70 130 L 120 10 C 80 -14 -80 -14 -120 10 Z"
    c.blob(d, shade, o)
    c.path("M -60 120 C -40 128 -10 130 10 130 L -6 30 C -40 30 -70 30 -94 24 Z", lighter(shade, 0.4))
    motifs.scatter(c, [(-100, 16), (100, 16), (60, 124), (-60, 124)], "stars", "#FFFFFF", 9, 44, 2, (0, 0))


def lamp_glow(c):
    """Warm light around the shade: rings of low opacity stacked into a soft falloff (the
    runtime's rasteriser draws no transparent gradient stops)."""
    for k in range(20):
        r = 300 - k * 13
        c.circle(0, 0, r, mix("#FFD98A", "#FFF3C4", k / 19), opacity=0.07)


def lamp_switch(c, down):
    """A big rocker switch on a round plate; the knob is up when the lamp is off and down
    when it is on (the flipped position)."""
    plate = "#F5E6D3"
    c.circle(0, 0, 72, plate, darker(plate, 0.35), 6)
    c.rect(0, 0, 64, 104, 24, darker(plate, 0.15), darker(plate, 0.4), 5)
    knob = "#FFD54A" if down else "#FF9E6B"
    y = -22 if down else 22
    c.rect(0, y, 56, 54, 22, knob, darker(knob, 0.35), 5)
    c.rect(-10, y + 12, 18, 10, 5, lighter(knob, 0.55))


# ----------------------------------------------------------------------------- output


def write(out):
    def one(name, w, h, fn, *args):
        c = Canvas(w, h)
        fn(c, *args)
        save(c, os.path.join(out, name + ".svg"))

    one("Room", W, H, room)
    one("GramophoneHorn", 300, 380, horn)
    one("GramophoneCabinet", 480, 260, cabinet)
    one("GramophonePlatter", 280, 280, platter)
    one("GramophoneToneArm", 200, 200, tone_arm)
    for i, (label, motif) in enumerate(RECORDS, 1):
        one(f"Record{i}", 220, 220, record, label, motif)
    one("RecordSleeve", 210, 210, sleeve)
    one("Note", 80, 100, note)
    one("Sparkle", 64, 64, sparkle)
    one("InstrumentRattle", 140, 140, rattle)
    one("InstrumentChimes", 140, 140, chimes)
    one("InstrumentTriangle", 140, 140, triangle)
    one("LampStand", 260, 340, lamp_stand)
    one("LampGlow", 600, 600, lamp_glow)
    one("LampSwitchOff", 160, 160, lamp_switch, False)
    one("LampSwitchOn", 160, 160, lamp_switch, True)


if __name__ == "__main__":
    write(os.path.join(svgkit.output_root(sys.argv[1:]), OUT))
