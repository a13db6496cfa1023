"""The wardrobe: 12 nappies, 10 onesies, 10 pairs of socks with their button icons, 9 bibs.

Worn items are drawn in the frame of the layer they cover (rig.FRAMES), so each sprite's
viewBox is the size the top menu gives it (nappies 220 x 140, onesies 372 x 500, socks
375 x 140, bibs 200 x 200) and it lands on the baby when centred on its drop target.
"""

import os

import motifs
import rig
from svgkit import STROKE, Canvas, band, darker, ellipse_pts, flatten, lighter, mirror_x, save, span_at

# (base colour, trim colour, pattern, pattern colour)
NAPPIES = [
    ("#FFFFFF", "#7FC8F8", "stars", "#7FC8F8"),
    ("#FFE3EC", "#FF8FB1", "dots", "#FF8FB1"),
    ("#DDF6EA", "#5CC49A", "stripes", "#A8E6CB"),
    ("#FFF4C9", "#FFB23F", "hearts", "#FF6F8E"),
    ("#DDEFFF", "#6FA8E8", "clouds", "#FFFFFF"),
    ("#EDE4FF", "#A58BE6", "bear", ""),
    ("#FFE8D9", "#FF9E6B", "bunny", ""),
    ("#E6F7D9", "#6DBB4A", "frog", ""),
    ("#FFFFFF", "#FFB23F", "chick", ""),
    ("#D6ECFF", "#4D8FE0", "stripes", "#FFFFFF"),
    ("#FFF8E8", "#F26D6D", "rainbow", ""),
    ("#FFFFFF", "#FF6F8E", "hearts", "#FFB3C6"),
]

ONESIES = [
    ("#FFE27A", "#F4A53B", "stars", "#FFFFFF"),
    ("#FFC6D9", "#F07AA0", "hearts", "#FFFFFF"),
    ("#BFE3FF", "#4D8FE0", "stripes", "#FFFFFF"),
    ("#BFF0DA", "#3FB388", "dots", "#FFFFFF"),
    ("#D9CCFF", "#8D73DB", "bear", "#FFFFFF"),
    ("#FFC89E", "#F07F3C", "chick", "#FFE9A8"),
    ("#A9DDF5", "#3E9CCB", "bunny", "#FFFFFF"),
    ("#FF9C9C", "#D95555", "dots", "#FFFFFF"),
    ("#C8EBA0", "#69AE3A", "frog", "#E8F8D2"),
    ("#5B6FB8", "#FFE27A", "moons", "#FFE27A"),  # the night one: moon and stars
]

SOCKS = [
    ("#FF7B7B", "#FFFFFF", "dots"),
    ("#7FB8F5", "#FFFFFF", "stripes"),
    ("#FFD84A", "#F4A53B", "stars"),
    ("#FFB3CB", "#FF6F8E", "hearts"),
    ("#8FD46B", "#4E9A2E", "frog"),
    ("#FFAA5C", "#FFFFFF", "stripes"),
    ("#B79BF0", "#FFFFFF", "dots"),
    ("#6FD0C8", "#2E9A90", "bear"),
    ("#FFFFFF", "#FF7B7B", "rainbow"),
    ("#F5F1FA", "#FFAA5C", "cat"),
]

BIBS = [
    ("#FFFFFF", "#7FC8F8", "chick"),
    ("#BFE3FF", "#4D8FE0", "star"),
    ("#FFD1E0", "#F07AA0", "heart"),
    ("#FFF1A8", "#F4A53B", "dots"),
    ("#CDEFD9", "#3FB388", "stripes"),
    ("#FFD2B0", "#F07F3C", "bear"),
    ("#D7F3EE", "#3FB3A5", "bunny"),
    ("#E2D6FF", "#8D73DB", "moon"),
    ("#FF9C9C", "#FFFFFF", "dots"),
]

RAINBOW = ["#FF7B7B", "#FFAA5C", "#FFD84A", "#8FD46B", "#7FB8F5", "#B79BF0"]


# ----------------------------------------------------------------------------- nappy


def draw_nappy(c, design):
    base, trim, pattern, pcol = design
    outline = darker(trim, 0.2)
    poly = flatten(rig.NAPPY)
    c.path(rig.NAPPY, base, outline)
    if pattern == "stripes":
        motifs.stripes(c, poly, pcol, 12, 12, -250)
    elif pattern == "rainbow":
        for i, col in enumerate(RAINBOW[:5]):
            y = -170 - i * 13
            c.poly(band(poly, y - 13, y, 6, 5), col)
    elif pattern in motifs.FACES:
        # one big friendly face on the front, where a child sees it
        motifs.FACES[pattern](c, 0, -200, 27)
    else:
        size = {"stars": 11, "dots": 7, "hearts": 10, "clouds": 13}[pattern]
        motifs.scatter(c, poly, pattern, pcol, size, 34, 4, (8, 6))
    # waistband, leg cuffs and the fastening tabs
    c.path(
        "M -98 -133 L 98 -133 C 99 -143 99 -150 99 -156 C 40 -150 -40 -150 -99 -156"
        " C -99 -150 -99 -143 -98 -133 Z",
        trim,
    )
    for side in (1, -1):
        d = "M 82 -212 C 66 -236 46 -254 14 -257"
        c.line(d if side > 0 else mirror_x(d), lighter(trim, 0.3), 7)
        c.rect(side * 86, -160, 26, 24, 8, lighter(trim, 0.25), darker(trim, 0.15), 4)
    motifs.ring_highlight(c, -52, -172, 22, 9, 0.45)
    c.path(rig.NAPPY, None, outline)


# ----------------------------------------------------------------------------- onesie


def _sleeves(c, fill, outline):
    (a, b, w) = rig.SLEEVE
    for sx in (1, -1):
        c.capsule((sx * a[0], a[1]), (sx * b[0], b[1]), w, fill, outline)


def draw_onesie(c, design):
    base, trim, pattern, pcol = design
    outline = darker(base, 0.3)
    _sleeves(c, base, outline)
    poly = flatten(rig.ONESIE)
    c.path(rig.ONESIE, base, outline)
    if pattern == "stripes":
        motifs.stripes(c, poly, pcol, 22, 22, -250)
    elif pattern in motifs.FACES:
        motifs.scatter(c, poly, "dots", pcol, 6, 46, 4, (10, 10))
        motifs.FACES[pattern](c, 0, -80, 54)
    elif pattern == "moons":
        motifs.scatter(c, poly, "stars", pcol, 11, 52, 4, (14, 10))
        c.circle(0, -80, 70, base)  # a clear sky around the big moon
        motifs.moon(c, 10, -80, 52, pcol)
    else:
        size = {"stars": 16, "dots": 11, "hearts": 15}[pattern]
        motifs.scatter(c, poly, pattern, pcol, size, 52, 5, (10, 12))
    # sleeve cuffs, collar, leg cuffs, snaps
    for sx in (1, -1):
        (a, b, w) = rig.SLEEVE
        # a band across the sleeve near its end
        dx, dy = sx * (b[0] - a[0]), b[1] - a[1]
        n = (dx * dx + dy * dy) ** 0.5
        mx, my = sx * a[0] + dx * 0.8, a[1] + dy * 0.8
        px, py = -dy / n * (w / 2 - 2), dx / n * (w / 2 - 2)
        c.line(f"M {mx - px} {my - py} L {mx + px} {my + py}", trim, 16, cap="butt")
    c.line("M -88 44 C -55 42 -38 10 0 10 C 38 10 55 42 88 44", trim, 14)
    for sx in (1, -1):
        d = "M 112 -205 C 95 -226 70 -250 44 -264"
        c.line(d if sx > 0 else mirror_x(d), trim, 12)
    for x in (-24, 0, 24):
        c.circle(x, -252, 5, "#FFFFFF", darker(trim, 0.2), 3)
    motifs.ring_highlight(c, -62, -30, 22, 46, 0.3)
    c.path(rig.ONESIE, None, outline)


# ----------------------------------------------------------------------------- socks


def _cap(cx, cy, rx, ry, cut, upper=True):
    """The part of an ellipse above (or below) the line y = cy + cut, as a polygon."""
    pts = ellipse_pts(cx, cy, rx, ry, 48)
    lo, hi = (cy + cut, cy + ry) if upper else (cy - ry, cy + cut)
    return band(pts, lo, hi, 10)


def _one_sock(c, sx, design):
    base, accent, pattern = design
    x, y, rx, ry = rig.SOCK
    x *= sx
    outline = darker(base if base != "#FFFFFF" else accent, 0.3)
    if base in ("#FFFFFF", "#F5F1FA"):
        outline = "#B9B2C6"
    # the cuff, where the sock meets the leg
    c.capsule((sx * 104, -222), (sx * 116, -234), 54, lighter(accent, 0.2), darker(accent, 0.2))
    for k in range(3):
        c.line(f"M {sx * (88 + k * 11)} {-214 - k * 4} L {sx * (98 + k * 11)} {-232 - k * 4}", darker(accent, 0.1), 3)
    c.ellipse(x, y, rx, ry, base, outline)
    poly = ellipse_pts(x, y, rx - 4, ry - 4, 40)
    if pattern == "stripes":
        motifs.stripes(c, poly, accent, 9, 9, y - ry)
    elif pattern == "rainbow":
        for i, col in enumerate(RAINBOW):
            yy = y - ry + 14 + i * 11
            c.poly(band(poly, yy, yy + 11, 6), col)
    elif pattern in motifs.FACES:
        motifs.FACES[pattern](c, x, y - 8, 20)
    else:
        size = {"stars": 8, "dots": 6, "hearts": 7}[pattern]
        motifs.scatter(c, poly, pattern, accent, size, 24, 2, (4, 4))
    # toe cap and heel patch: the shape tells a sock from a bare foot
    tone = accent if pattern not in ("stripes", "rainbow") else darker(base, 0.1)
    c.poly(_cap(x, y, rx, ry, ry * 0.5, True), tone)
    c.poly(_cap(x, y, rx, ry, -ry * 0.62, False), tone)
    c.ellipse(x, y, rx, ry, None, outline)
    motifs.ring_highlight(c, x - sx * 16, y + 8, 7, 14, 0.4)


def draw_socks(c, design):
    for sx in (1, -1):
        _one_sock(c, sx, design)


def draw_sock_icon(c, design):
    """One sock seen from the side, the shape every child knows, for the menu button."""
    base, accent, pattern = design
    outline = darker(base if base not in ("#FFFFFF", "#F5F1FA") else "#B9B2C6", 0.3)
    leg = "M -38 70 L 22 70 L 22 -6 C 22 -14 30 -18 46 -22 C 70 -28 74 -66 46 -70 L -14 -70 C -40 -70 -44 -50 -40 -30 Z"
    poly = flatten(leg)
    c.path(leg, base, outline)
    if pattern == "stripes":
        motifs.stripes(c, poly, accent, 12, 12, -70)
    elif pattern == "rainbow":
        for i, col in enumerate(RAINBOW):
            yy = -60 + i * 20
            c.poly(band(poly, yy, yy + 10, 6), col)
    elif pattern in motifs.FACES:
        motifs.FACES[pattern](c, -8, 12, 20)
    else:
        size = {"stars": 9, "dots": 6, "hearts": 8}[pattern]
        motifs.scatter(c, poly, pattern, accent, size, 28, 3, (6, 8))
    cuffcol = lighter(accent, 0.2) if accent != "#FFFFFF" else darker(base, 0.1)
    c.rect(-8, 60, 62, 22, 6, cuffcol, darker(cuffcol, 0.2), 5)
    toe = "M 46 -22 C 70 -28 74 -66 46 -70 L 34 -70 C 52 -60 54 -32 36 -20 Z"
    heel = "M -14 -70 C -40 -70 -44 -50 -40 -30 L -26 -36 C -30 -52 -24 -62 -8 -70 Z"
    tone = accent if pattern not in ("stripes", "rainbow") else darker(base, 0.12)
    c.path(toe, tone)
    c.path(heel, tone)
    c.path(leg, None, outline)


# ----------------------------------------------------------------------------- bib


def draw_bib(c, design):
    base, trim, pattern = design
    outline = darker(base if base != "#FFFFFF" else trim, 0.3)
    poly = flatten(rig.BIB)
    c.path(rig.BIB, base, outline)
    if pattern == "stripes":
        motifs.stripes(c, poly, trim, 14, 14, -92)
    elif pattern == "dots":
        motifs.scatter(c, poly, "dots", trim, 8, 30, 6, (4, 4))
    elif pattern in motifs.FACES:
        motifs.FACES[pattern](c, 0, -24, 34)
    elif pattern == "star":
        motifs.star(c, 0, -22, 40, "#FFD84A")
    elif pattern == "heart":
        motifs.heart(c, 0, -22, 38, "#FF5F7E")
    elif pattern == "moon":
        motifs.moon(c, 4, -22, 36, "#FFE27A")
        motifs.star(c, -40, 4, 10, "#FFE27A")
        motifs.star(c, 42, -52, 8, "#FFE27A")
    # piping around the edge
    inner = "M -78 40 C -80 -30 -48 -76 0 -76 C 48 -76 80 -30 78 40"
    c.line(inner, trim if trim != "#FFFFFF" else lighter(base, 0.5), 5, 0.9)
    c.circle(-62, 74, 7, trim, darker(trim, 0.2), 3)  # the snap
    motifs.ring_highlight(c, -50, 10, 10, 22, 0.35)
    c.path(rig.BIB, None, outline)


# ----------------------------------------------------------------------------- output


def nappy_canvas(design):
    c = rig.frame_canvas("Nappy")
    draw_nappy(c, design)
    return c


def onesie_canvas(design):
    c = rig.frame_canvas("Clothes")
    draw_onesie(c, design)
    return c


def socks_canvas(design):
    c = rig.frame_canvas("Socks")
    draw_socks(c, design)
    return c


def bib_canvas(design):
    _, _, w, h = rig.FRAMES["Bib"]
    c = Canvas(w, h)
    draw_bib(c, design)
    return c


def sock_icon_canvas(design):
    c = Canvas(160, 160)
    draw_sock_icon(c, design)
    return c


def write(out):
    """Folders and names as the wardrobe catalogue asks for them."""
    d1 = os.path.join(out, "MenuItems", "diaper")
    d2 = os.path.join(out, "MenuItems", "diaper-2")
    on = os.path.join(out, "MenuItems", "Onesie")
    for i, des in enumerate(NAPPIES, 1):
        save(nappy_canvas(des), os.path.join(d1, f"diaper_{i}.svg"))
    for i, des in enumerate(ONESIES, 1):
        save(onesie_canvas(des), os.path.join(on if i <= 9 else d1, f"{i}.svg"))
    for i, des in enumerate(SOCKS, 1):
        save(socks_canvas(des), os.path.join(d1 if i <= 3 else d2, f"socks_{i}.svg"))
        save(sock_icon_canvas(des), os.path.join(d2, f"icon_socks_{i}.svg"))
    for i, des in enumerate(BIBS, 1):
        save(bib_canvas(des), os.path.join(d2 if i <= 3 else d1, f"bib_{i}.svg"))
