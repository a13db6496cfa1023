#!/usr/bin/env python3
"""Writes the bedtime scene's own sprites into assets/sprites/Bedtime/.

The night nursery, the cradle on its rockers (back board behind the baby, front rail in
front of it), the folded quilt that is pulled up over the baby, the starry mobile that
jingles when tapped, the bedside night lamp with its glow and its big switch in both
positions, and the top menu's three cuddly toys and the pacifier. Deterministic: running it
twice gives the same bytes.

    python3 tools/art/props_bedtime.py [output root]   (tools/regenerate runs it)
"""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import motifs  # noqa: E402
import svgkit  # noqa: E402
from svgkit import Canvas, darker, lighter, mix, save  # noqa: E402

FOLDER = "Bedtime"
OUT = os.path.join("assets", "sprites", FOLDER)  # below the output root

W, H = 1920, 1080
WOOD = "#E8B07A"
QUILT = "#8FC7F2"
BRASS = "#F2C14E"


# ----------------------------------------------------------------------------- the room


def room(c):
    """The nursery at bedtime: a soft lilac wall with little moons, a window with the night
    sky at the upper right, a wooden floor and a round rug where the cradle stands."""
    wall = c.gradient([(0, "#C7C0EC"), (1, "#EADFF4")])
    c.rect(0, 0, W, H, 0, wall)
    jitter = ((12, -18), (-26, 14), (20, 22), (-10, -26), (28, -8), (-18, 18))
    for row in range(4):
        for col in range(11):
            k = row * 11 + col
            jx, jy = jitter[k % len(jitter)]
            x = -880 + col * 176 + (88 if row % 2 else 0) + jx
            y = 480 - row * 150 + jy
            if k % 2:
                motifs.star(c, x, y, 11, "#F6F0FF", outline=False)
            else:
                motifs.dot(c, x, y, 7, "#F6F0FF")
    # the window, high on the right, clear of the top menu and of the cradle
    wx, wy = 620, 120
    c.rect(wx, wy, 400, 340, 40, "#FFF4E0", darker("#FFF4E0", 0.35), 8)
    sky = c.gradient([(0, "#2F3380"), (1, "#5D62B8")])
    c.rect(wx, wy, 350, 290, 28, sky)
    motifs.moon(c, wx - 80, wy + 70, 50)
    for sx, sy, r in ((90, 90, 12), (40, -50, 9), (-40, -90, 8), (120, -20, 10), (-110, -40, 7)):
        motifs.star(c, wx + sx, wy + sy, r, "#FFF3B0", outline=False)
    c.rect(wx, wy, 10, 290, 0, "#FFF4E0")
    c.rect(wx, wy, 350, 10, 0, "#FFF4E0")
    c.rect(wx, wy - 190, 460, 24, 12, "#E3B47A", darker("#E3B47A"), 5)
    # floor and skirting
    c.rect(0, -400, W, 280, 0, "#D9A77A")
    for x in range(-960, 961, 240):
        c.line(f"M {x} -262 L {x} -540", darker("#D9A77A", 0.12), 4)
    c.rect(0, -262, W, 24, 0, "#F3E3D0", darker("#F3E3D0", 0.25), 4)
    # the rug under the cradle
    c.ellipse(0, -430, 620, 96, "#F7B7C9", darker("#F7B7C9", 0.3), 6)
    c.ellipse(0, -430, 520, 70, None, lighter("#F7B7C9", 0.5), 6)


def night(c):
    """The dusk that falls over the room when the night lamp is switched on: a flat wash of
    deep blue, drawn translucent by the scene."""
    c.rect(0, 0, W, H, 0, "#1E2060")


# ----------------------------------------------------------------------------- the cradle


def cradle_back(c):
    """The cradle's head board and back rail, seen behind the baby: a rounded arch with a
    moon cut-out look and rails."""
    o = darker(WOOD, 0.35)
    # back rail, from end post to end post
    c.rect(0, -120, 720, 230, 40, lighter(WOOD, 0.25), o, 6)
    for x in range(-300, 301, 60):
        c.rect(x, -120, 22, 190, 11, lighter(WOOD, 0.45))
    # the arched head board
    d = "M -360 -10 C -360 200 -180 270 0 270 C 180 270 360 200 360 -10 Z"
    c.blob(d, WOOD, o)
    c.path("M -300 20 C -290 170 -150 226 0 228 C 150 226 290 170 300 20 Z", lighter(WOOD, 0.3))
    motifs.moon(c, 0, 150, 52, "#FFE27A")
    for x, y in ((-170, 110), (170, 110), (-100, 190), (100, 190)):
        motifs.star(c, x, y, 16, "#FFFFFF")
    # end posts with round knobs
    for x in (-370, 370):
        c.rect(x, -80, 40, 360, 20, WOOD, o, 6)
        c.circle(x, 112, 30, BRASS, darker(BRASS, 0.35), 6)


def cradle_front(c):
    """The front rail over the baby's legs, with the two rockers under it."""
    o = darker(WOOD, 0.35)
    # rockers
    d = "M -400 -96 C -250 -150 250 -150 400 -96 L 390 -70 C 240 -118 -240 -118 -390 -70 Z"
    c.blob(d, darker(WOOD, 0.1), o)
    # the rail: a rounded panel with bars and a top bar
    c.rect(0, 10, 760, 170, 40, WOOD, o, 6)
    for x in range(-300, 301, 75):
        c.rect(x, 8, 30, 120, 15, lighter(WOOD, 0.35), darker(WOOD, 0.2), 4)
    c.rect(0, 96, 790, 36, 18, lighter(WOOD, 0.15), o, 6)
    c.rect(-200, 102, 240, 10, 5, lighter(WOOD, 0.6))
    motifs.heart(c, 0, 10, 26, "#FF8FB1")
    # feet holding the rockers
    for x in (-300, 300):
        c.rect(x, -76, 40, 60, 16, darker(WOOD, 0.05), o, 5)


def quilt(c):
    """The quilt folded at the foot of the cradle: a soft blue rectangle with a turned-down
    hem and little stars, so that pulled up and stretched it still reads as a blanket."""
    o = darker(QUILT, 0.35)
    c.rect(0, -10, 360, 150, 44, QUILT, o, 6)
    for x in (-110, 0, 110):
        for y in (-40, 10):
            motifs.star(c, x + (20 if y > 0 else 0), y, 14, "#FFFFFF", outline=False)
    c.rect(0, 62, 372, 56, 28, "#FFF4E0", darker("#FFF4E0", 0.3), 6)
    c.rect(-80, 70, 140, 12, 6, "#FFFFFF")


# ----------------------------------------------------------------------------- the mobile


def mobile(c):
    """A mobile on a curved arm: a bar with a moon, a star and a cloud hanging from it."""
    arm = "#F3E3D0"
    o = darker(arm, 0.35)
    c.line("M -110 140 C -70 150 -20 150 10 120", o, 22)
    c.line("M -110 140 C -70 150 -20 150 10 120", arm, 12)
    c.circle(-110, 140, 14, BRASS, darker(BRASS, 0.35), 5)
    c.rect(10, 74, 200, 18, 9, "#C3A6F5", darker("#C3A6F5", 0.35), 5)
    c.line("M 10 120 L 10 84", o, 5)
    for x, h in ((-70, 90), (10, 130), (90, 80)):
        c.line(f"M {x} 66 L {x} {74 - h}", darker("#C3A6F5", 0.3), 4)
    motifs.moon(c, -70, -36, 34, "#FFE27A")
    motifs.star(c, 10, -80, 36, "#FF8FB1")
    motifs.cloud(c, 90, -22, 30, "#FFFFFF", darker("#9ED9F2", 0.1))


# ----------------------------------------------------------------------------- the lamp


def lamp_stand(c):
    """A bedside night lamp shaped like a little mushroom house on a round table."""
    # the little table
    c.rect(0, -150, 220, 26, 13, WOOD, darker(WOOD, 0.35), 6)
    c.rect(0, -190, 40, 70, 14, darker(WOOD, 0.05), darker(WOOD, 0.35), 5)
    c.ellipse(0, -226, 90, 18, darker(WOOD, 0.05), darker(WOOD, 0.35), 5)
    # the base and the shade
    c.rect(0, -80, 120, 120, 50, "#FFF4E0", darker("#FFF4E0", 0.3), 6)
    c.circle(-24, -70, 14, "#FFD54A", darker("#FFD54A", 0.3), 4)
    c.circle(24, -70, 14, "#FFD54A", darker("#FFD54A", 0.3), 4)
    d = "M -140 -10 C -140 100 -70 160 0 160 C 70 160 140 100 140 -10 C 80 -30 -80 -30 -140 -10 Z"
    c.blob(d, "#FF9EB8")
    for x, y, r in ((-70, 40, 18), (30, 96, 14), (70, 24, 16), (-10, 30, 10)):
        c.circle(x, y, r, "#FFFFFF")
    c.path("M -110 10 C -100 80 -60 120 -30 134 C -70 100 -90 60 -92 8 Z", lighter("#FF9EB8", 0.5))


def lamp_glow(c):
    """Warm light around the lamp: rings of low opacity stacked into a soft falloff (the
    runtime's rasteriser draws no transparent gradient stops)."""
    for k in range(20):
        r = 260 - k * 11
        c.circle(0, 0, r, mix("#FFD98A", "#FFF3C4", k / 19), opacity=0.08)


def lamp_switch(c, on):
    """A big rocker switch on a round plate: the knob is up while the lamp is off and down
    (and yellow, like the light) once it is switched on."""
    plate = "#F5E6D3"
    c.circle(0, 0, 72, plate, darker(plate, 0.35), 6)
    c.rect(0, 0, 64, 104, 24, darker(plate, 0.15), darker(plate, 0.4), 5)
    knob = "#FFD54A" if on else "#8E93D8"
    y = -22 if on else 22
    c.rect(0, y, 56, 54, 22, knob, darker(knob, 0.35), 5)
    c.rect(-10, y + 12, 18, 10, 5, lighter(knob, 0.55))


# ----------------------------------------------------------------------------- menu items


def toy(c, kind):
    """A cuddly toy for the top menu: the animal's face on a little round body."""
    cols = {"bear": "#C98B5A", "bunny": "#F4F1F6", "chick": "#FFD84A"}
    col = cols[kind]
    c.ellipse(0, -44, 46, 34, col, darker(col, 0.3), 5)
    c.ellipse(0, -48, 24, 18, lighter(col, 0.5))
    motifs.draw_motif(c, kind, 0, 14, 50, col)


def pacifier(c):
    """A dummy: a round shield with a ring handle at the front and the teat behind."""
    shield = "#7EC8F2"
    o = darker(shield, 0.35)
    c.ellipse(0, 54, 26, 30, "#FFE6B0", darker("#FFE6B0", 0.35), 5)
    c.path("M -62 14 C -62 54 -30 64 0 64 C 30 64 62 54 62 14 C 62 -26 30 -40 0 -40 C -30 -40"
           " -62 -26 -62 14 Z", shield, o, 6)
    c.circle(-30, 30, 10, lighter(shield, 0.6))
    c.circle(0, -34, 34, None, o, 16)
    c.circle(0, -34, 34, None, "#FF8FB1", 9)
    c.circle(0, 14, 14, "#FF8FB1", darker("#FF8FB1", 0.3), 4)


# ----------------------------------------------------------------------------- output


def write(out):
    def one(name, w, h, fn, *args):
        c = Canvas(w, h)
        fn(c, *args)
        save(c, os.path.join(out, name + ".svg"))

    one("Bedroom", W, H, room)
    one("Night", W, H, night)
    one("CradleBack", 800, 560, cradle_back)
    one("CradleFront", 820, 320, cradle_front)
    one("Quilt", 400, 200, quilt)
    one("Mobile", 280, 320, mobile)
    one("NightLamp", 300, 480, lamp_stand)
    one("LampGlow", 540, 540, lamp_glow)
    one("LampSwitchOff", 160, 160, lamp_switch, False)
    one("LampSwitchOn", 160, 160, lamp_switch, True)
    one("ToyBear", 150, 150, toy, "bear")
    one("ToyBunny", 150, 150, toy, "bunny")
    one("ToyChick", 150, 150, toy, "chick")
    one("Pacifier", 150, 150, pacifier)


if __name__ == "__main__":
    write(os.path.join(svgkit.output_root(sys.argv[1:]), OUT))
