"""The baby rig: four appearance sets of 22 sprites each, the shared overlays, and
baby_layout.json, which tells a scene author where every layer goes.

The baby sits facing the player, arms a little out, legs forward with the soles of the feet
showing, about 620 UI units from the top of the hair to the heels. All drawing is in
baby-root coordinates (origin at the root's centre, y up); rig.FRAMES cuts each layer out.
"""

import json
import math
import os

import rig
import wardrobe
from svgkit import STROKE, Canvas, darker, ellipse_pts, lighter, save, smooth_closed, wobbly

INK = "#3A2626"
MOUTH = "#8E2F3E"
TONGUE = "#F58A9A"
WHITE = "#FFFFFF"

SETS = {
    "Baby1": dict(skin="#FFD9BE", hair="#F5C451", style="curl", eyes="#4F9BE0",
                  nappy=("#FFFFFF", "#7FC8F8", "stars", "#7FC8F8"),
                  clothes=("#BFE3FF", "#4D8FE0", "stars", "#FFFFFF"),
                  bib=("#FFFFFF", "#7FC8F8", "chick")),
    "Baby2": dict(skin="#A0673F", hair="#2B1D16", style="puffs", eyes="#5A3621",
                  nappy=("#FFFFFF", "#FFB23F", "dots", "#FFD36B"),
                  clothes=("#FFE27A", "#F4A53B", "dots", "#FFFFFF"),
                  bib=("#BFF0DA", "#3FB388", "heart")),
    "Baby3": dict(skin="#E2AC82", hair="#4A2B1B", style="fringe", eyes="#3FA06A",
                  nappy=("#FFFFFF", "#5CC49A", "hearts", "#8ED9B7"),
                  clothes=("#BFF0DA", "#3FB388", "hearts", "#FFFFFF"),
                  bib=("#FFF1A8", "#F4A53B", "star")),
    "Baby4": dict(skin="#FFE6DA", hair="#E7813E", style="pigtails", eyes="#C07A2A",
                  nappy=("#FFFFFF", "#FF8FB1", "dots", "#FFB3C6"),
                  clothes=("#FFC6D9", "#F07AA0", "stars", "#FFFFFF"),
                  bib=("#D9CCFF", "#8D73DB", "moon")),
}

# slot -> file stem; the two-digit prefix gives the slot order when sorted by name
SLOTS = [
    "00_Head", "01_Body", "02_EyeBall", "03_Eyebrow",
    "04_EyeLid3_Droopy", "05_EyeLid4_Squeezed", "06_EyeLid1_Half", "07_EyeLid2_Closed",
    "08_EyeWhite", "09_Unused",
    "10_Mouth_Smile", "11_Mouth_HalfOpen", "12_Mouth_Laugh", "13_Mouth_WideOpen",
    "14_Mouth_CrySad", "15_Mouth_Chew", "16_Mouth_Pout", "17_Mouth_CryLoud",
    "18_Nose", "19_Nappy", "20_Clothes", "21_Bib",
]


def outline_of(skin):
    return darker(skin, 0.28)


# ----------------------------------------------------------------------------- head


def hair(c, style, col):
    o = darker(col, 0.35)
    hi = lighter(col, 0.35)
    if style == "curl":
        cap = (
            "M -142 196 C -122 256 -64 280 0 280 C 64 280 122 256 142 196"
            " C 112 232 62 246 0 244 C -62 246 -112 232 -142 196 Z"
        )
        c.path(cap, col, o)
        curl = "M -6 270 C -12 298 24 312 38 294 C 48 278 30 262 16 274 C 8 282 20 292 27 285"
        c.line(curl, o, 26)
        c.line(curl, col, 14)
        for tip, base in (((-44, 298), (-36, 272)), ((-76, 284), (-64, 260))):
            d = f"M {base[0] - 12} {base[1]} Q {tip[0] - 6} {tip[1] - 10} {tip[0]} {tip[1]} Q {tip[0] + 4} {tip[1] - 18} {base[0] + 12} {base[1]} Z"
            c.path(d, col, o, 5)
        c.line("M -90 250 Q -50 268 -12 268", hi, 7, 0.8)
    elif style == "puffs":
        pts = []
        for i in range(13):
            a = 8 + i * 164 / 12
            r = math.radians(a)
            pts.append((156 * math.cos(r), 126 + 150 * math.sin(r)))
        pts += [(-62, 252), (0, 262), (62, 252), (-112, 232), (112, 232)]
        for x, y in pts:
            c.circle(x, y, 38, col, o, STROKE)
        for x, y in pts:
            c.circle(x, y, 38, col)
        c.path(
            "M -156 160 C -146 262 -60 296 0 296 C 60 296 146 262 156 160"
            " C 120 214 60 240 0 240 C -60 240 -120 214 -156 160 Z",
            col,
        )
        for x, y in ((-70, 276), (-20, 290), (40, 284), (96, 260), (-116, 240)):
            c.line(f"M {x - 12} {y} Q {x} {y + 12} {x + 12} {y}", hi, 6, 0.7)
    elif style == "fringe":
        sprout = "M -8 280 C -28 308 -6 320 4 310 C 12 322 34 306 14 280 Z"
        c.path(sprout, col, o)
        c.ellipse(3, 284, 16, 9, "#FF7FA0", darker("#FF7FA0"), 4)
        cap = (
            "M -168 140 C -172 240 -100 288 0 288 C 100 288 172 240 168 140"
            " C 158 168 146 186 126 196 Q 112 176 94 200 Q 76 178 56 204 Q 38 182 18 206"
            " Q 0 184 -20 206 Q -40 182 -58 204 Q -78 178 -96 200 Q -114 176 -128 196"
            " C -148 186 -160 168 -168 140 Z"
        )
        c.path(cap, col, o)
        c.line("M -100 258 Q -50 280 10 276", hi, 8, 0.6)
    elif style == "pigtails":
        for sx in (1, -1):
            c.circle(sx * 178, 238, 46, col, o)
            c.line(f"M {sx * 170} {276} Q {sx * 200} {262} {sx * 206} {236}", hi, 6, 0.7)
            c.ellipse(sx * 146, 222, 12, 18, "#7FD0F5", darker("#7FD0F5"), 4)
        cap = (
            "M -166 150 C -162 252 -90 288 0 288 C 90 288 166 252 166 150"
            " C 150 196 110 222 60 216 C 70 236 44 250 10 244 C -50 238 -120 212 -166 150 Z"
        )
        c.path(cap, col, o)
        c.line("M -92 256 Q -40 276 16 272", hi, 8, 0.7)


def draw_head(c, s):
    skin, o = s["skin"], outline_of(s["skin"])
    for sx in (1, -1):
        x, y, r = rig.EAR
        c.circle(sx * x, y, r, skin, o)
        c.circle(sx * (x - 4), y, r * 0.5, darker(skin, 0.08))
    c.path(rig.FACE, skin, o)
    # the one lighter highlight shape, and the blush every baby has
    c.path(smooth_closed(ellipse_pts(-78, 208, 42, 24, 10)[:-1]), WHITE, opacity=0.3)
    blush = "#FF8A9A" if s["style"] != "puffs" else "#E0607A"
    for sx in (1, -1):
        c.ellipse(sx * 112, 44, 30, 18, blush, opacity=0.45)
    hair(c, s["style"], s["hair"])


# ----------------------------------------------------------------------------- body


def draw_body(c, s):
    skin, o = s["skin"], outline_of(s["skin"])
    for sx in (1, -1):
        a, b = rig.ARM
        c.capsule((sx * a[0], a[1]), (sx * b[0], b[1]), 58, skin, o)
        x, y, r = rig.HAND
        c.circle(sx * x, y, r, skin, o)
        c.circle(sx * (x - 22), y + 12, 11, skin, o, 5)  # the thumb, tucked in
        c.circle(sx * x, y, r - 3, skin)
    c.path(rig.TORSO, skin, o)
    c.path(smooth_closed(ellipse_pts(-46, -70, 20, 36, 10)[:-1]), WHITE, opacity=0.16)
    c.line("M -8 -128 Q 0 -136 8 -128", o, 5)  # belly button
    for sx in (1, -1):
        a, b = rig.LEG
        c.capsule((sx * a[0], a[1]), (sx * b[0], b[1]), 72, skin, o)
        x, y, rx, ry = rig.FOOT
        c.ellipse(sx * x, y, rx, ry, skin, o)
        for i, (tx, ty, tr) in enumerate(((-20, 34, 10), (-4, 40, 10), (12, 38, 9), (25, 30, 8))):
            c.circle(sx * (x + tx), y + ty, tr, skin, o, 4)
        c.ellipse(sx * x, y, rx - 3, ry - 3, skin)
        c.ellipse(sx * x, y - 8, rx * 0.55, ry * 0.5, darker(skin, 0.06))  # the soft sole


# ----------------------------------------------------------------------------- eyes


def eye_canvas():
    x, y, w, h = rig.FRAMES["Eye"]
    return Canvas(w, h)


def draw_eye_white(c):
    rx, ry = rig.EYE_WHITE
    c.ellipse(0, 0, rx, ry, WHITE, "#6B5656", STROKE)


def draw_eyeball(s):
    c = Canvas(80, 80)
    col = s["eyes"]
    c.circle(0, 0, rig.IRIS, col, darker(col, 0.35), 5)
    c.circle(0, -4, rig.IRIS * 0.72, lighter(col, 0.15))
    c.circle(0, 0, 16, "#24181A")
    c.circle(-11, 12, 10, WHITE)
    c.circle(11, -11, 5, WHITE)
    return c


def draw_lid(c, s, kind):
    skin, o = s["skin"], outline_of(s["skin"])
    rx, ry = rig.LID
    lash = "#4A3434"
    if kind in ("half", "droopy"):
        cut = 6 if kind == "half" else -16
        half = rx * math.sqrt(1 - (cut / ry) ** 2)
        arc = [p for p in ellipse_pts(0, 0, rx, ry, 48) if p[1] >= cut]
        arc.sort(key=lambda p: math.atan2(p[1], p[0]))
        d = f"M {half} {cut}"
        for x, y in arc:
            d += f" L {x} {y}"
        d += f" L {-half} {cut} Q 0 {cut - 12} {half} {cut} Z"
        c.path(d, skin)
        c.line(f"M {-half} {cut} Q 0 {cut - 12} {half} {cut}", lash, 6)
        c.line(f"M {half - 3} {cut - 1} L {half + 7} {cut - 9}", lash, 4)
    else:
        c.ellipse(0, 0, rx, ry, skin)
        if kind == "closed":  # peaceful, asleep: a lash line curving down
            c.line("M -36 4 Q 0 -26 36 4", lash, 7)
            c.line("M 30 -2 L 42 -12", lash, 5)
            c.line("M 18 -10 L 24 -22", lash, 5)
        else:  # squeezed shut: laughing or crying hard
            c.line("M -36 -12 Q 0 26 36 -12", lash, 8)
            c.line("M 38 -10 L 48 -4", lash, 5)


def draw_brow(s):
    c = Canvas(*rig.FRAMES["Eyebrow"][2:])
    col = darker(s["hair"], 0.25) if s["style"] != "puffs" else "#241812"
    c.line("M -26 -6 Q 0 10 26 -2", col, 9)
    return c


# ----------------------------------------------------------------------------- mouths


def mouth_canvas():
    return Canvas(*rig.FRAMES["Mouth"][2:])


def draw_mouth(c, s, kind):
    lip = darker(s["skin"], 0.4)
    if kind == "smile":
        c.line("M -34 10 Q 0 -22 34 10", lip, 8)
    elif kind == "pout":  # a wobbly frown, about to cry
        c.line("M -28 -12 Q -14 8 0 2 Q 14 8 28 -12", lip, 8)
    elif kind == "chew":  # lips pressed together, cheeks busy
        c.ellipse(0, 0, 20, 11, lighter(MOUTH, 0.45), lip, 5)
        c.line("M -14 0 Q 0 4 14 0", lip, 4)
    elif kind == "half":  # open a little: the spoon is coming, or the brush is in
        c.ellipse(0, 0, 20, 16, MOUTH, lip, 5)
        c.ellipse(0, -8, 12, 6, TONGUE)
        c.rect(-5, 10, 8, 7, 2, WHITE)
        c.rect(5, 10, 8, 7, 2, WHITE)
    elif kind == "laugh":
        d = "M -38 12 Q 0 16 38 12 Q 32 -38 0 -38 Q -32 -38 -38 12 Z"
        c.path(d, MOUTH, lip, 5)
        c.path("M -20 -26 Q 0 -12 20 -26 Q 12 -36 0 -36 Q -12 -36 -20 -26 Z", TONGUE)
        c.rect(-9, 8, 14, 8, 3, WHITE)
        c.rect(9, 8, 14, 8, 3, WHITE)
    elif kind == "wide":  # "aaah": wide open for the spoon or the tooth brush
        c.ellipse(0, 0, 30, 32, MOUTH, lip, 5)
        c.path("M -20 -18 Q 0 -6 20 -18 Q 12 -30 0 -30 Q -12 -30 -20 -18 Z", TONGUE)
        c.rect(-8, 24, 12, 10, 3, WHITE)
        c.rect(8, 24, 12, 10, 3, WHITE)
        c.rect(-7, -24, 10, 7, 3, WHITE, opacity=0.9)
        c.rect(7, -24, 10, 7, 3, WHITE, opacity=0.9)
    elif kind == "crysad":  # an upside-down smile, open
        d = "M -32 -16 Q 0 -20 32 -16 Q 26 28 0 28 Q -26 28 -32 -16 Z"
        c.path(d, MOUTH, lip, 5)
        c.path("M -18 -12 Q 0 -2 18 -12 Q 10 -18 0 -18 Q -10 -18 -18 -12 Z", TONGUE)
    elif kind == "cryloud":  # the big "waaah"
        d = "M -30 26 Q 0 34 30 26 Q 48 -10 40 -34 Q 0 -46 -40 -34 Q -48 -10 -30 26 Z"
        c.path(d, MOUTH, lip, 5)
        c.path("M -26 -26 Q 0 -12 26 -26 Q 14 -40 0 -40 Q -14 -40 -26 -26 Z", TONGUE)
        c.rect(-8, 26, 12, 8, 3, WHITE)
        c.rect(8, 26, 12, 8, 3, WHITE)


MOUTHS = {10: "smile", 11: "half", 12: "laugh", 13: "wide", 14: "crysad", 15: "chew",
          16: "pout", 17: "cryloud"}


def draw_nose(s):
    c = Canvas(*rig.FRAMES["Nose"][2:])
    skin = s["skin"]
    c.ellipse(0, 0, 17, 11, darker(skin, 0.06), outline_of(skin), 5)
    c.ellipse(-6, 4, 5, 3, WHITE, opacity=0.6)
    return c


# ----------------------------------------------------------------------------- overlays


def overlay_red_spots_face():
    c = rig.frame_canvas("Head")
    for x, y, r in ((-118, 62, 9), (-98, 36, 8), (-132, 30, 7), (-112, 10, 6), (116, 60, 9),
                    (132, 34, 7), (96, 30, 8), (112, 8, 6), (-60, 0, 7), (58, -4, 6),
                    (-20, -16, 6), (-150, 120, 6), (150, 124, 6)):
        _spot(c, x, y, r)
    return c


def overlay_red_spots_body():
    c = rig.frame_canvas("Body")
    for x, y, r in ((-44, -56, 9), (-20, -88, 8), (28, -64, 9), (50, -98, 7), (6, -44, 7),
                    (-60, -106, 7), (104, -226, 8), (-104, -226, 8), (90, -210, 6),
                    (-92, -206, 6), (-122, -84, 6), (122, -84, 6)):
        _spot(c, x, y, r)
    return c


def _spot(c, x, y, r):
    c.circle(x, y, r, "#EE4F62", "#C13649", 3)
    c.circle(x - r * 0.3, y + r * 0.3, r * 0.3, WHITE, opacity=0.6)


def overlay_dirt():
    c = rig.frame_canvas("Clothes")
    for i, (x, y, r) in enumerate(((-48, -60, 30), (44, -134, 26), (62, -18, 18), (-30, -196, 22),
                                  (122, -52, 14), (-116, -30, 12), (10, -100, 12))):
        c.path(wobbly(x, y, r, i + 1), "#8B5A2B", "#6B4220", 4, 0.9)
        c.circle(x + r * 0.9, y - r * 0.7, r * 0.25, "#8B5A2B", opacity=0.9)
        c.circle(x - r * 0.8, y + r * 0.9, r * 0.18, "#8B5A2B", opacity=0.9)
    return c


def overlay_poop():
    c = rig.frame_canvas("Nappy")
    c.path(wobbly(0, -214, 46, 7, 10, 0.15), "#A8782E", opacity=0.55)
    c.path(wobbly(-10, -206, 26, 3), "#8B5A2B", opacity=0.6)
    for x, y in ((-50, -196), (44, -230), (40, -184)):
        c.circle(x, y, 7, "#8B5A2B", opacity=0.6)
    # three little wavy whiffs rising from it
    for x in (-40, 0, 40):
        c.line(f"M {x} -150 Q {x + 10} -142 {x} -134 Q {x - 10} -126 {x} -118", "#8DB04A", 5, 0.8)
    return c


def overlay_clean_nose():
    c = rig.frame_canvas("CleanNose")
    g, go = "#9BD35A", "#5E9A2E"
    for sx, top, bottom in ((-1, 56, 20), (1, 56, 28)):
        x = sx * 8
        d = (f"M {x - 7} {top} C {x - 8} {top - 14} {x - 12} {bottom + 12} {x - 11} {bottom + 4}"
             f" C {x - 10} {bottom - 6} {x + 10} {bottom - 6} {x + 11} {bottom + 4}"
             f" C {x + 12} {bottom + 12} {x + 8} {top - 14} {x + 7} {top} Z")
        c.path(d, g, go, 4)
        c.circle(x - 4, bottom + 6, 3, WHITE, opacity=0.7)
    return c


def overlay_tears():
    c = rig.frame_canvas("Head")
    b, bo = "#8ED3F7", "#3F93C6"
    for sx in (1, -1):
        c.line(f"M {sx * 104} 62 Q {sx * 114} 30 {sx * 108} -6", b, 12, 0.85)
        x, y = sx * 110, -10
        d = f"M {x} {y + 30} C {x - 4} {y + 18} {x - 16} {y + 6} {x - 16} {y - 6} C {x - 16} {y - 18} {x + 16} {y - 18} {x + 16} {y - 6} C {x + 16} {y + 6} {x + 4} {y + 18} {x} {y + 30} Z"
        c.path(d, b, bo, 4)
        c.circle(x - 6, y - 2, 4, WHITE, opacity=0.8)
    return c


def overlay_cheeks():
    c = rig.frame_canvas("Head")
    for sx in (1, -1):
        c.ellipse(sx * 112, 42, 36, 22, "#FF6F86", opacity=0.55)
        c.ellipse(sx * 104, 48, 10, 5, WHITE, opacity=0.5)
    return c


def overlay_zzz():
    """A sleep bubble with three Zs drawn as shapes (no text)."""
    c = rig.frame_canvas("Zzz")
    col, o = "#E9E2FF", "#9E8CD9"
    puffs = [(250, 310, 58), (200, 300, 42), (300, 298, 44), (250, 268, 44), (290, 336, 36), (212, 336, 34)]
    for x, y, r in puffs:
        c.circle(x, y, r, col, o)
    for x, y, r in puffs:
        c.circle(x, y, r, col)
    c.circle(176, 244, 12, col, o, 5)
    c.circle(160, 226, 7, col, o, 4)
    zc = "#6C5BC4"
    for x, y, s in ((216, 296, 16), (256, 314, 22), (300, 336, 13)):
        c.line(f"M {x - s} {y + s} L {x + s} {y + s} L {x - s} {y - s} L {x + s} {y - s}", zc, s * 0.45 + 3)
    return c


OVERLAYS = {
    "RedSpots1": (overlay_red_spots_face, "Head"),
    "RedSpots2": (overlay_red_spots_body, "Body"),
    "Dirt": (overlay_dirt, "Clothes"),
    "Poop": (overlay_poop, "Nappy"),
    "CleanNose": (overlay_clean_nose, "CleanNose"),
    "Tears": (overlay_tears, "Head"),
    "Cheeks": (overlay_cheeks, "Head"),
    "Zzz": (overlay_zzz, "Zzz"),
}


# ----------------------------------------------------------------------------- a whole set


def set_sprites(s):
    """The 22 sprites of one appearance set, in slot order."""
    out = []
    c = rig.frame_canvas("Head")
    draw_head(c, s)
    out.append(c)
    c = rig.frame_canvas("Body")
    draw_body(c, s)
    out.append(c)
    out.append(draw_eyeball(s))
    out.append(draw_brow(s))
    for kind in ("droopy", "squeezed", "half", "closed"):
        c = eye_canvas()
        draw_lid(c, s, kind)
        out.append(c)
    c = eye_canvas()
    draw_eye_white(c)
    out.append(c)
    out.append(Canvas(4, 4))  # slot 9 is never read
    for slot in range(10, 18):
        c = mouth_canvas()
        draw_mouth(c, s, MOUTHS[slot])
        out.append(c)
    out.append(draw_nose(s))
    out.append(wardrobe.nappy_canvas(s["nappy"]))
    out.append(wardrobe.onesie_canvas(s["clothes"]))
    out.append(wardrobe.bib_canvas(s["bib"]))
    return out


def write(out):
    base = os.path.join(out, "baby")
    for name, s in SETS.items():
        for stem, c in zip(SLOTS, set_sprites(s)):
            save(c, os.path.join(base, name, stem + ".svg"))
    for name, (fn, _) in OVERLAYS.items():
        save(fn(), os.path.join(base, "overlays", name + ".svg"))


# ----------------------------------------------------------------------------- the layout


def _node(path, center, size=None, slot=None, sprite=None, active=True, local=None, scale=None, note=None):
    n = {"path": path, "center": [round(center[0], 1), round(center[1], 1)]}
    if local is not None:
        n["local"] = [round(local[0], 1), round(local[1], 1)]
    if scale is not None:
        n["scale"] = scale
    if size is not None:
        n["size"] = [size[0], size[1]]
    if slot is not None:
        n["slot"] = slot
    if sprite is not None:
        n["sprite"] = sprite
    n["active"] = active
    if note:
        n["note"] = note
    return n


def _frame(name):
    x, y, w, h = rig.FRAMES[name]
    return (x, y), (w, h)


def layout():
    """The rig, in drawing (hierarchy) order. 'center' is relative to the baby's root, y up;
    'local' is relative to the parent where the parent is not the root."""
    L = []

    def layer(path, frame, **kw):
        c, s = _frame(frame)
        L.append(_node(path, c, s, **kw))

    def ov(path, name, active=False, **kw):
        layer(path, OVERLAYS[name][1], sprite="overlays/" + name, active=active, **kw)

    layer("Body", "Body", slot=1)
    ov("RedSpots2", "RedSpots2", note="rash on the tummy and legs")
    layer("BabyDiaper", "Nappy", slot=19)
    ov("Poop", "Poop", note="the dirty nappy")
    for p, frame, what in (("P1", "Nappy", "nappies"), ("P3", "Socks", "socks")):
        c, s = _frame(frame)
        L.append(_node(p, c, s, note=f"drop target for {what}: keep it empty"))
    layer("BabyClothes", "Clothes", slot=20)
    ov("Dirt", "Dirt", note="dirt on the clothes")
    c, s = _frame("Clothes")
    L.append(_node("P2", c, s, note="drop target for onesies: keep it empty"))
    layer("Bib", "Bib", slot=21, active=False)
    c, s = _frame("Bib")
    L.append(_node("P4", c, s, note="drop target for bibs: keep it empty"))
    layer("Head", "Head", slot=0)
    ov("RedSpots1", "RedSpots1", note="rash on the face")
    ov("Cheeks", "Cheeks", note="a stronger blush for giggles")
    ex, ey, ew, eh = rig.FRAMES["Eye"]
    bx, by, bw, bh = rig.FRAMES["Eyebrow"]
    for side, sx, inner in (("EyeLeft", -1, "Eye_Left"), ("EyeRight", 1, "Eye_Rigth")):
        L.append(_node(side, (sx * ex, ey), local=(sx * ex, ey), scale=[sx, 1],
                       note="mirrored: scale x -1" if sx < 0 else None))
        base = f"{side}/{inner}"
        L.append(_node(base, (sx * ex, ey), local=(0, 0)))
        L.append(_node(base + "/EyeWhite", (sx * ex, ey), (ew, eh), slot=8, local=(0, 0)))
        L.append(_node(base + "/EyeWhite/EyeBallHolder", (sx * ex, ey), local=(0, 0),
                       note="the eye's centre; the eyeball moves up to 10 units from it"))
        L.append(_node(base + "/EyeWhite/EyeBallHolder/EyeBall", (sx * ex, ey), (80, 80), slot=2, local=(0, 0)))
        for n, slot, what in ((1, 6, "half closed (blink, drowsy)"), (2, 7, "closed, peaceful (blink, asleep)"),
                              (3, 4, "heavy droopy lid (very sleepy)"), (4, 5, "squeezed shut (laughing, crying hard)")):
            L.append(_node(f"{base}/EyeLid{n}", (sx * ex, ey), (ew, eh), slot=slot, local=(0, 0), active=False,
                           note=what))
        L.append(_node(f"{side}/Eyebrow", (sx * bx, by), (bw, bh), slot=3, local=(bx - ex, by - ey)))
    mx, my, mw, mh = rig.FRAMES["Mouth"]
    L.append(_node("Mouth", (mx, my)))
    for name, slot in (("IdleMouth1", 10), ("IdleMouth3", 12), ("EatMouth1", 10), ("EatMouth2", 11),
                       ("EatMouth4", 13), ("EatMouth6", 15), ("CryMouth0", 16), ("CryMouth1", 14),
                       ("CryMouth2", 17), ("MouthBT1", 13), ("MouthBT2", 11)):
        L.append(_node("Mouth/" + name, (mx, my), (mw, mh), slot=slot, local=(0, 0), active=name == "IdleMouth1"))
    layer("Nose", "Nose", slot=18)
    ov("CleanWithTissue", "CleanNose", note="the runny nose; the tissue finds it by this name")
    ov("Tears", "Tears")
    ov("Zzz", "Zzz", note="asleep")
    return {
        "about": "The baby rig. Units are UI units at 1920 x 1080; 'center' is a layer's centre"
                 " relative to the baby's root centre with y up; 'local' is relative to the parent"
                 " where that is not the root. Layers are listed in drawing (hierarchy) order."
                 " 'slot' is the index into an appearance set (sprites baby/<set>/NN_*.svg);"
                 " 'sprite' names a shared overlay below baby/. Sizes are the sprites' own sizes.",
        "height": 620,
        "sets": {"Baby1": "baby/Baby1", "Baby2": "baby/Baby2", "Baby3": "baby/Baby3", "Baby4": "baby/Baby4"},
        "slots": SLOTS,
        "layers": L,
        "wardrobe": {
            "nappy": {"target": "P1", "size": [220, 140]},
            "onesie": {"target": "P2", "size": [372, 500]},
            "socks": {"target": "P3", "size": [375, 140]},
            "bib": {"target": "P4", "size": [200, 200]},
        },
    }


def write_layout(path):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        json.dump(layout(), f, indent=1)
        f.write("\n")
