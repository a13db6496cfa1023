"""A tiny SVG writer for the game's flat, rounded art.

Every sprite is drawn on a Canvas whose coordinates have the origin at the sprite's centre
(or at a chosen point of a larger frame, such as the baby's root) with y pointing up, the way
the scenes place things. The canvas turns them into SVG user units (origin top left, y down)
when it writes the file, rounding every number to one decimal.

Only what a small SVG rasteriser draws is ever written: path, circle, ellipse, rect, polygon,
linear and radial gradients, groups without transforms. No text, filters, masks, clip paths
or references to other files; `check_svg` enforces that on every file the tools write.
"""

import math
import os
import re
import sys
import xml.etree.ElementTree as ET

STROKE = 6  # the soft outline, in UI units at 1080 p


# ----------------------------------------------------------------------------- numbers, colours


def num(v):
    """One decimal, no trailing zero, no negative zero."""
    r = round(v, 1)
    if r == 0:
        r = 0.0
    s = f"{r:.1f}"
    if s.endswith(".0"):
        s = s[:-2]
    return s


def _rgb(c):
    c = c.lstrip("#")
    return tuple(int(c[i : i + 2], 16) for i in (0, 2, 4))


def _hex(rgb):
    return "#" + "".join(f"{max(0, min(255, round(v))):02X}" for v in rgb)


def mix(a, b, t):
    """Colour a moved the fraction t of the way to colour b."""
    ra, rb = _rgb(a), _rgb(b)
    return _hex([x + (y - x) * t for x, y in zip(ra, rb)])


def darker(c, t=0.3):
    """The outline shade: the same hue, darker and a little richer."""
    r, g, b = _rgb(c)
    return _hex([r * (1 - t) * 0.95, g * (1 - t) * 0.92, b * (1 - t) * 0.95])


def lighter(c, t=0.45):
    return mix(c, "#FFFFFF", t)


# ----------------------------------------------------------------------------- geometry


def bezier(p0, p1, p2, p3, n=12):
    pts = []
    for i in range(1, n + 1):
        t = i / n
        u = 1 - t
        pts.append(
            (
                u**3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t**3 * p3[0],
                u**3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t**3 * p3[1],
            )
        )
    return pts


_TOKEN = re.compile(r"[MLCQZ]|-?\d+(?:\.\d+)?(?:e[-+]?\d+)?")


def parse_path(d):
    """Absolute M/L/C/Q/Z commands into a list of (command, [points])."""
    toks = _TOKEN.findall(d)
    out, i, cmd = [], 0, None
    arity = {"M": 1, "L": 1, "C": 3, "Q": 2, "Z": 0}
    while i < len(toks):
        if toks[i] in arity:
            cmd = toks[i]
            i += 1
            if cmd == "Z":
                out.append(("Z", []))
                continue
        n = arity[cmd]
        pts = []
        for _ in range(n):
            pts.append((float(toks[i]), float(toks[i + 1])))
            i += 2
        out.append((cmd, pts))
        if cmd == "M":
            cmd = "L"
    return out


def flatten(d, n=12):
    """A path as one polygon (the first subpath), for inside tests and pattern fitting."""
    pts, cur = [], (0, 0)
    for cmd, p in parse_path(d):
        if cmd in "ML":
            cur = p[0]
            pts.append(cur)
        elif cmd == "C":
            pts += bezier(cur, p[0], p[1], p[2], n)
            cur = p[2]
        elif cmd == "Q":
            c1 = (cur[0] + 2 / 3 * (p[0][0] - cur[0]), cur[1] + 2 / 3 * (p[0][1] - cur[1]))
            c2 = (p[1][0] + 2 / 3 * (p[0][0] - p[1][0]), p[1][1] + 2 / 3 * (p[0][1] - p[1][1]))
            pts += bezier(cur, c1, c2, p[1], n)
            cur = p[1]
        elif cmd == "Z":
            break
    return pts


def inside(poly, x, y):
    hit = False
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        if (y1 > y) != (y2 > y) and x < x1 + (y - y1) * (x2 - x1) / (y2 - y1):
            hit = not hit
    return hit


def dist_to_edge(poly, x, y):
    best = 1e9
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        dx, dy = x2 - x1, y2 - y1
        L = dx * dx + dy * dy
        t = 0 if L == 0 else max(0, min(1, ((x - x1) * dx + (y - y1) * dy) / L))
        best = min(best, math.hypot(x1 + t * dx - x, y1 + t * dy - y))
    return best


def fits(poly, x, y, r):
    """A circle of radius r lies wholly inside the polygon."""
    return inside(poly, x, y) and dist_to_edge(poly, x, y) >= r


def span_at(poly, y):
    """Leftmost and rightmost x where the horizontal line y crosses the polygon, or None."""
    xs = []
    n = len(poly)
    for i in range(n):
        x1, y1 = poly[i]
        x2, y2 = poly[(i + 1) % n]
        if (y1 > y) != (y2 > y):
            xs.append(x1 + (y - y1) * (x2 - x1) / (y2 - y1))
    if len(xs) < 2:
        return None
    return min(xs), max(xs)


def band(poly, y0, y1, steps=8, inset=0):
    """The part of the (horizontally convex) polygon between y0 and y1, as a polygon."""
    lo, hi = min(y0, y1), max(y0, y1)
    left, right = [], []
    for i in range(steps + 1):
        y = lo + (hi - lo) * i / steps
        s = span_at(poly, y)
        if s is None:
            continue
        left.append((s[0] + inset, y))
        right.append((s[1] - inset, y))
    return left + right[::-1]


def vband(poly, x0, x1, steps=10):
    """The part of the polygon between the vertical lines x0 and x1 (vertically convex)."""
    swapped = [(y, x) for x, y in poly]
    return [(x, y) for y, x in band(swapped, x0, x1, steps)]


def ellipse_pts(cx, cy, rx, ry, n=32, a0=0, a1=2 * math.pi):
    return [
        (cx + rx * math.cos(a0 + (a1 - a0) * i / n), cy + ry * math.sin(a0 + (a1 - a0) * i / n))
        for i in range(n + 1)
    ]


def star_pts(cx, cy, r, inner=0.48, points=5, rot=90):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * inner
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return pts


def mirror_x(d):
    """The same path with x negated (the other side of a symmetric figure)."""
    out = []
    for cmd, pts in parse_path(d):
        out.append(cmd + " " + " ".join(f"{num(-x)} {num(y)}" for x, y in pts))
    return " ".join(out)


def wobbly(cx, cy, r, seed, n=9, amount=0.22):
    """A soft irregular blob (dirt, smudges), deterministic for its seed."""
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + amount * math.sin(seed * 12.9898 + i * 78.233) * math.cos(seed * 4.1 + i * 1.7)
        pts.append((cx + r * k * math.cos(a), cy + r * k * math.sin(a)))
    return _catmull(pts)


def smooth_closed(pts):
    """A closed smooth path through the points."""
    return _catmull(pts)


def _catmull(pts):
    """Closed Catmull-Rom spline through the points, written as cubic Béziers."""
    n = len(pts)

    def P(p):
        return f"{num(p[0])} {num(p[1])}"

    d = f"M {P(pts[0])}"
    for i in range(n):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f" C {P(c1)} {P(c2)} {P(p2)}"
    return d + " Z"


def poly_path(pts, close=True):
    d = "M " + " L ".join(f"{num(x)} {num(y)}" for x, y in pts)
    return d + (" Z" if close else "")


# ----------------------------------------------------------------------------- the canvas


class Canvas:
    """A sprite of w x h UI units. (ox, oy) is the point of the caller's coordinates that
    sits at the sprite's centre; coordinates are y up."""

    def __init__(self, w, h, ox=0.0, oy=0.0, k=1.0):
        """k scales the drawing: k = 0.5 draws everything at half size around (ox, oy)."""
        self.w, self.h, self.ox, self.oy, self.k = w, h, ox, oy, k
        self.defs = []
        self.items = []
        self._grad = 0
        # the share of its drawn size the picture's raster needs (data-detail; 1: all of it)
        self.detail = 1

    # coordinate mapping
    def X(self, x):
        return num((x - self.ox) * self.k + self.w / 2)

    def Y(self, y):
        return num((self.oy - y) * self.k + self.h / 2)

    def L(self, v):
        return num(v * self.k)

    def _style(self, fill, stroke, sw, opacity, cap=None, fill_opacity=None):
        s = f' fill="{fill}"' if fill else ' fill="none"'
        if stroke:
            s += f' stroke="{stroke}" stroke-width="{self.L(sw)}" stroke-linejoin="round"'
            s += f' stroke-linecap="{cap or "round"}"'
        if opacity is not None and opacity < 1:
            s += f' opacity="{round(opacity, 2)}"'
        if fill_opacity is not None and fill_opacity < 1:
            s += f' fill-opacity="{round(fill_opacity, 2)}"'
        return s

    def path(self, d, fill=None, stroke=None, sw=STROKE, opacity=None, cap=None):
        out = []
        for cmd, pts in parse_path(d):
            out.append(cmd + "".join(f"{self.X(x)} {self.Y(y)} " for x, y in pts).rstrip())
        dd = " ".join(out)
        self.items.append(f'<path d="{dd}"{self._style(fill, stroke, sw, opacity, cap)}/>')

    def poly(self, pts, fill=None, stroke=None, sw=STROKE, opacity=None):
        p = " ".join(f"{self.X(x)},{self.Y(y)}" for x, y in pts)
        self.items.append(f'<polygon points="{p}"{self._style(fill, stroke, sw, opacity)}/>')

    def circle(self, x, y, r, fill=None, stroke=None, sw=STROKE, opacity=None):
        self.items.append(
            f'<circle cx="{self.X(x)}" cy="{self.Y(y)}" r="{self.L(r)}"'
            f"{self._style(fill, stroke, sw, opacity)}/>"
        )

    def ellipse(self, x, y, rx, ry, fill=None, stroke=None, sw=STROKE, opacity=None):
        self.items.append(
            f'<ellipse cx="{self.X(x)}" cy="{self.Y(y)}" rx="{self.L(rx)}" ry="{self.L(ry)}"'
            f"{self._style(fill, stroke, sw, opacity)}/>"
        )

    def rect(self, x, y, w, h, rx=0, fill=None, stroke=None, sw=STROKE, opacity=None):
        """(x, y) is the rectangle's centre."""
        r = f' rx="{self.L(rx)}"' if rx else ""
        self.items.append(
            f'<rect x="{self.X(x - w / 2)}" y="{self.Y(y + h / 2)}" width="{self.L(w)}"'
            f' height="{self.L(h)}"{r}{self._style(fill, stroke, sw, opacity)}/>'
        )

    def line(self, d, color, width, opacity=None, cap="round"):
        """An open stroke along a path."""
        self.path(d, None, color, width, opacity, cap)

    def capsule(self, a, b, width, fill, outline, sw=STROKE):
        """A rounded limb from a to b: outline stroke under a fill stroke."""
        d = f"M {a[0]} {a[1]} L {b[0]} {b[1]}"
        self.line(d, outline, width + 2 * sw)
        self.line(d, fill, width)

    def gradient(self, stops, x1=0, y1=0, x2=0, y2=1, radial=False):
        """A gradient over the object's bounding box; stops are (offset, colour[, opacity])."""
        self._grad += 1
        gid = f"g{self._grad}"
        st = ""
        for s in stops:
            op = f' stop-opacity="{s[2]}"' if len(s) > 2 else ""
            st += f'<stop offset="{s[0]}" stop-color="{s[1]}"{op}/>'
        if radial:
            self.defs.append(f'<radialGradient id="{gid}" cx="0.5" cy="0.5" r="0.5">{st}</radialGradient>')
        else:
            self.defs.append(
                f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{st}</linearGradient>'
            )
        return f"url(#{gid})"

    # outlined shapes in the house style
    def blob(self, d, fill, outline=None, sw=STROKE):
        self.path(d, fill, outline or darker(fill), sw)

    def svg(self):
        head = (
            f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(self.w)}" height="{num(self.h)}"'
            f' viewBox="0 0 {num(self.w)} {num(self.h)}"'
            + (f' data-detail="{num(self.detail)}"' if self.detail != 1 else "")
            + ">"
        )
        body = ""
        if self.defs:
            body += "<defs>" + "".join(self.defs) + "</defs>"
        body += "\n".join(self.items)
        return head + "\n" + body + "\n</svg>\n"


# ----------------------------------------------------------------------------- output

ALLOWED = {
    "svg",
    "g",
    "defs",
    "path",
    "circle",
    "ellipse",
    "rect",
    "polygon",
    "linearGradient",
    "radialGradient",
    "stop",
}


def check_svg(text, name="sprite"):
    """Raise if the file uses anything a small rasteriser would not draw, or has no viewBox."""
    root = ET.fromstring(text)
    if not root.get("viewBox"):
        raise ValueError(f"{name}: no viewBox")
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag not in ALLOWED:
            raise ValueError(f"{name}: <{tag}> is not allowed")
        for k, v in el.attrib.items():
            if "href" in k or "filter" in k or "mask" in k or "clip" in k:
                raise ValueError(f"{name}: attribute {k} is not allowed")
            if "url(" in v and not re.fullmatch(r"url\(#g\d+\)", v):
                raise ValueError(f"{name}: external reference {v}")
        for k in ("d", "points", "cx", "cy", "r", "rx", "ry", "x", "y", "width", "height"):
            if re.search(r"\d\.\d\d", el.get(k, "")):
                raise ValueError(f"{name}: {k} has a number with more than one decimal")


written = []

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def output_root(argv):
    """Where a generator writes: below the root of a tree shaped like the repository, given as
    its one argument (tools/regenerate passes a temporary one), else the repository itself. An
    option is refused, so that none becomes a folder of that name."""
    if len(argv) > 1 or (argv and argv[0].startswith("-")):
        raise SystemExit(f"usage: {os.path.basename(sys.argv[0])} [output root]"
                         "   (tools/regenerate --check compares with the committed files)")
    return argv[0] if argv else REPO


def save(canvas, path):
    text = canvas.svg()
    check_svg(text, path)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    written.append(path)
