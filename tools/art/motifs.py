"""Small friendly motifs (stars, hearts, animal faces) and the patterns made from them.

Every function draws on a svgkit.Canvas at (x, y) with size s (about the motif's radius),
in the canvas's y-up coordinates.
"""

import math

from svgkit import STROKE, band, darker, ellipse_pts, fits, lighter, smooth_closed, star_pts

INK = "#3B2A2A"  # eyes and noses of the little faces


def _sw(s):
    return max(2.5, min(STROKE, s * 0.14))


def star(c, x, y, s, col, outline=True):
    c.poly(star_pts(x, y, s), col, darker(col) if outline else None, _sw(s))


def dot(c, x, y, s, col, outline=False):
    c.circle(x, y, s, col, darker(col) if outline else None, _sw(s))


def heart_path(x, y, s):
    pts = [
        (0, -0.85, "M"),
        (-0.5, -0.45), (-1, -0.1), (-1, 0.35),
        (-1, 0.7), (-0.75, 0.95), (-0.48, 0.95),
        (-0.25, 0.95), (-0.08, 0.8), (0, 0.6),
        (0.08, 0.8), (0.25, 0.95), (0.48, 0.95),
        (0.75, 0.95), (1, 0.7), (1, 0.35),
        (1, -0.1), (0.5, -0.45), (0, -0.85),
    ]
    d = f"M {x} {y + pts[0][1] * s}"
    rest = pts[1:]
    for i in range(0, len(rest), 3):
        a, b, e = rest[i], rest[i + 1], rest[i + 2]
        d += (
            f" C {x + a[0] * s} {y + a[1] * s} {x + b[0] * s} {y + b[1] * s}"
            f" {x + e[0] * s} {y + e[1] * s}"
        )
    return d + " Z"


def heart(c, x, y, s, col, outline=True):
    c.path(heart_path(x, y - 0.05 * s, s), col, darker(col) if outline else None, _sw(s))


def cloud(c, x, y, s, col="#FFFFFF", outline=None):
    puffs = [(-0.55, -0.1, 0.45), (0, 0.2, 0.6), (0.55, -0.05, 0.45), (0, -0.25, 0.45)]
    o = outline or darker(col, 0.2)
    for px, py, r in puffs:
        c.circle(x + px * s, y + py * s, r * s, col, o, _sw(s))
    for px, py, r in puffs:
        c.circle(x + px * s, y + py * s, r * s, col)


def moon(c, x, y, s, col="#FFE27A"):
    d = (
        f"M {x + 0.25 * s} {y + s} C {x - 0.6 * s} {y + 1.05 * s} {x - 1.05 * s} {y + 0.4 * s}"
        f" {x - s} {y - 0.1 * s} C {x - 0.95 * s} {y - 0.7 * s} {x - 0.4 * s} {y - s}"
        f" {x + 0.25 * s} {y - s} C {x - 0.3 * s} {y - 0.7 * s} {x - 0.45 * s} {y - 0.3 * s}"
        f" {x - 0.4 * s} {y} C {x - 0.35 * s} {y + 0.4 * s} {x - 0.15 * s} {y + 0.8 * s}"
        f" {x + 0.25 * s} {y + s} Z"
    )
    c.path(d, col, darker(col), _sw(s))


def flower(c, x, y, s, col="#FF8FB1", centre="#FFD54A"):
    for i in range(5):
        a = math.radians(90 + i * 72)
        c.circle(x + 0.55 * s * math.cos(a), y + 0.55 * s * math.sin(a), 0.42 * s, col, darker(col), _sw(s))
    for i in range(5):
        a = math.radians(90 + i * 72)
        c.circle(x + 0.55 * s * math.cos(a), y + 0.55 * s * math.sin(a), 0.42 * s, col)
    c.circle(x, y, 0.34 * s, centre, darker(centre), _sw(s))


def _eyes(c, x, y, s, dx=0.36, dy=0.12, r=0.11):
    for sx in (-1, 1):
        c.circle(x + sx * dx * s, y + dy * s, r * s, INK)
        c.circle(x + sx * dx * s + 0.04 * s, y + dy * s + 0.04 * s, r * 0.38 * s, "#FFFFFF")


def _smile(c, x, y, s, w=0.22, col=INK):
    c.line(f"M {x - w * s} {y} Q {x} {y - w * 0.9 * s} {x + w * s} {y}", col, max(2, 0.08 * s))


def _cheeks(c, x, y, s, dx=0.6, dy=-0.15):
    for sx in (-1, 1):
        c.ellipse(x + sx * dx * s, y + dy * s, 0.15 * s, 0.1 * s, "#FF8A9A", opacity=0.7)


def bear(c, x, y, s, col="#C98B5A"):
    o = darker(col)
    for sx in (-1, 1):
        c.circle(x + sx * 0.72 * s, y + 0.7 * s, 0.34 * s, col, o, _sw(s))
        c.circle(x + sx * 0.72 * s, y + 0.7 * s, 0.17 * s, lighter(col, 0.4))
    c.circle(x, y, s, col, o, _sw(s))
    c.ellipse(x, y - 0.32 * s, 0.42 * s, 0.32 * s, lighter(col, 0.5))
    c.ellipse(x, y - 0.2 * s, 0.15 * s, 0.11 * s, INK)
    _eyes(c, x, y, s, 0.38, 0.18)
    _smile(c, x, y - 0.42 * s, s, 0.14)


def bunny(c, x, y, s, col="#F4F1F6"):
    o = darker(col, 0.25)
    for sx in (-1, 1):
        c.ellipse(x + sx * 0.38 * s, y + 1.05 * s, 0.26 * s, 0.62 * s, col, o, _sw(s))
        c.ellipse(x + sx * 0.38 * s, y + 1.05 * s, 0.12 * s, 0.42 * s, "#FFB3C6")
    c.circle(x, y, s, col, o, _sw(s))
    c.ellipse(x, y - 0.18 * s, 0.12 * s, 0.09 * s, "#FF7F9F")
    _eyes(c, x, y, s, 0.38, 0.12)
    _cheeks(c, x, y, s)
    _smile(c, x, y - 0.38 * s, s, 0.14)


def cat(c, x, y, s, col="#FFB36B"):
    o = darker(col)
    for sx in (-1, 1):
        ear = [(x + sx * 0.95 * s, y + 0.2 * s), (x + sx * 0.78 * s, y + 1.05 * s), (x + sx * 0.25 * s, y + 0.85 * s)]
        c.poly(ear, col, o, _sw(s))
    c.ellipse(x, y, 1.0 * s, 0.88 * s, col, o, _sw(s))
    c.poly([(x - 0.1 * s, y - 0.12 * s), (x + 0.1 * s, y - 0.12 * s), (x, y - 0.25 * s)], "#FF7F9F")
    _eyes(c, x, y, s, 0.4, 0.12)
    for sx in (-1, 1):
        c.line(f"M {x + sx * 0.45 * s} {y - 0.25 * s} L {x + sx * 0.95 * s} {y - 0.18 * s}", o, max(2, 0.05 * s))
    _smile(c, x, y - 0.34 * s, s, 0.12)


def chick(c, x, y, s, col="#FFD84A"):
    o = darker(col, 0.35)
    c.path(f"M {x - 0.1 * s} {y + 0.9 * s} Q {x} {y + 1.35 * s} {x + 0.2 * s} {y + 0.95 * s}", col, o, _sw(s))
    c.circle(x, y, s, col, o, _sw(s))
    c.poly([(x - 0.2 * s, y - 0.08 * s), (x + 0.2 * s, y - 0.08 * s), (x, y - 0.36 * s)], "#FF9A3C", "#D9701C", _sw(s) * 0.7)
    _eyes(c, x, y, s, 0.36, 0.18)
    _cheeks(c, x, y, s, 0.62, -0.12)


def frog(c, x, y, s, col="#7BCB5A"):
    o = darker(col)
    for sx in (-1, 1):
        c.circle(x + sx * 0.48 * s, y + 0.62 * s, 0.36 * s, col, o, _sw(s))
    c.ellipse(x, y, 1.05 * s, 0.8 * s, col, o, _sw(s))
    for sx in (-1, 1):
        c.circle(x + sx * 0.48 * s, y + 0.62 * s, 0.36 * s, col)
        c.circle(x + sx * 0.48 * s, y + 0.64 * s, 0.22 * s, "#FFFFFF")
        c.circle(x + sx * 0.48 * s, y + 0.62 * s, 0.12 * s, INK)
    c.line(f"M {x - 0.5 * s} {y - 0.15 * s} Q {x} {y - 0.6 * s} {x + 0.5 * s} {y - 0.15 * s}", darker(col, 0.5), max(2, 0.08 * s))
    _cheeks(c, x, y, s, 0.7, -0.1)


def panda(c, x, y, s, col="#FFFFFF"):
    blk = "#3E3A44"
    for sx in (-1, 1):
        c.circle(x + sx * 0.72 * s, y + 0.7 * s, 0.32 * s, blk, darker(blk), _sw(s))
    c.circle(x, y, s, col, "#9A97A6", _sw(s))
    for sx in (-1, 1):
        c.ellipse(x + sx * 0.38 * s, y + 0.1 * s, 0.24 * s, 0.3 * s, blk)
        c.circle(x + sx * 0.36 * s, y + 0.14 * s, 0.08 * s, "#FFFFFF")
    c.ellipse(x, y - 0.26 * s, 0.13 * s, 0.09 * s, blk)
    _smile(c, x, y - 0.42 * s, s, 0.12)


FACES = {"bear": bear, "bunny": bunny, "cat": cat, "chick": chick, "frog": frog, "panda": panda}
SMALL = {"stars": star, "dots": dot, "hearts": heart, "clouds": cloud, "moons": moon, "flowers": flower}


def draw_motif(c, kind, x, y, s, col):
    if kind in FACES:
        FACES[kind](c, x, y, s)
    elif kind == "clouds":
        cloud(c, x, y, s)
    elif kind == "moons":
        moon(c, x, y, s, col)
    elif kind == "flowers":
        flower(c, x, y, s, col)
    else:
        SMALL[kind](c, x, y, s, col)


def scatter(c, poly, kind, col, s, step, margin=4, offset=(0, 0)):
    """Repeat a motif on a staggered grid, keeping only copies wholly inside the outline.
    Faces and clouds are taller than their radius; they get extra room."""
    xs = [p[0] for p in poly]
    ys = [p[1] for p in poly]
    room = s * (1.5 if kind in FACES or kind == "clouds" else 1.0) + margin
    row = 0
    y = min(ys) + step / 2 + offset[1]
    while y < max(ys):
        x = min(xs) + (step / 2 if row % 2 else 0) + offset[0]
        while x < max(xs):
            if fits(poly, x, y, room):
                draw_motif(c, kind, x, y, s, col)
            x += step
        y += step * 0.87
        row += 1


def stripes(c, poly, col, width, gap, start=None):
    ys = [p[1] for p in poly]
    y = (start if start is not None else min(ys)) + gap
    while y < max(ys):
        b = band(poly, y, y + width, 6)
        if len(b) >= 4:
            c.poly(b, col)
        y += width + gap


def ring_highlight(c, x, y, rx, ry, opacity=0.35):
    """The one lighter highlight shape of a rounded object."""
    c.path(smooth_closed(ellipse_pts(x, y, rx, ry, 10)[:-1]), "#FFFFFF", opacity=opacity)
