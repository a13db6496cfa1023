"""Full-screen backgrounds (1920 x 1080) in calm warm pastels with an empty middle for the
baby, and the props of the dressing room: the laundry basket, the two dirty clothes and the
little flowers."""

import math
import os

import motifs
from svgkit import Canvas, darker, ellipse_pts, lighter, mix, save, smooth_closed, wobbly

W, H = 1920, 1080
WHITE = "#FFFFFF"


def _sky(c, top="#BFE6FF", bottom="#EAF7FF"):
    c.rect(0, 0, W, H, 0, c.gradient([(0, top), (1, bottom)]))


def _wall(c, col, floor_y, pattern="dots"):
    c.rect(0, (H / 2 + floor_y) / 2, W, H / 2 - floor_y, 0, col)
    soft = mix(col, WHITE, 0.35)
    if pattern == "stripes":
        for i in range(-12, 13):
            c.rect(i * 80, (H / 2 + floor_y) / 2, 36, H / 2 - floor_y, 0, soft, opacity=0.6)
    elif pattern == "stars":
        for row in range(0, 9):
            for col_ in range(-11, 12):
                x, y = col_ * 90 + (45 if row % 2 else 0), H / 2 - 40 - row * 90
                if y > floor_y + 40:
                    motifs.star(c, x, y, 12, soft, outline=False)
    else:
        for row in range(0, 9):
            for col_ in range(-11, 12):
                x, y = col_ * 90 + (45 if row % 2 else 0), H / 2 - 40 - row * 90
                if y > floor_y + 40:
                    c.circle(x, y, 9, soft)
    # skirting board
    c.rect(0, floor_y + 14, W, 28, 0, "#FFFFFF", darker(col, 0.15), 4)


def _floor(c, floor_y, col="#E9C9A0"):
    c.rect(0, (floor_y - H / 2) / 2, W, floor_y + H / 2, 0, col)
    for i in range(1, 6):
        y = floor_y - i * (floor_y + H / 2) / 6
        c.line(f"M {-W / 2} {y} L {W / 2} {y}", darker(col, 0.08), 4)
        for j in range(-6, 7):
            x = j * 320 + (160 if i % 2 else 0)
            c.line(f"M {x} {y} L {x} {y + (floor_y + H / 2) / 6}", darker(col, 0.08), 4)


def _window(c, x, y, w, h, curtain="#FFB3CB"):
    c.rect(x, y, w + 40, h + 40, 26, "#FFFFFF", "#C9B8A6", 6)
    c.rect(x, y, w, h, 16, c.gradient([(0, "#9ED8FF"), (1, "#DDF2FF")]))
    motifs.cloud(c, x - w * 0.2, y + h * 0.18, 44)
    motifs.cloud(c, x + w * 0.24, y - h * 0.1, 34)
    c.circle(x + w * 0.3, y + h * 0.3, 34, "#FFE27A", darker("#FFE27A", 0.2), 5)
    c.rect(x, y, 16, h, 0, "#FFFFFF")
    c.rect(x, y, w, 16, 0, "#FFFFFF")
    for sx in (1, -1):
        cx = x + sx * (w / 2 + 26)
        d = (f"M {cx - 44} {y + h / 2 + 30} L {cx + 44} {y + h / 2 + 30} C {cx + 30} {y} {cx + 56} {y - h / 2} {cx + 50} {y - h / 2 - 30}"
             f" L {cx - 50} {y - h / 2 - 30} C {cx - 56} {y - h / 2} {cx - 30} {y} {cx - 44} {y + h / 2 + 30} Z")
        c.path(d, curtain, darker(curtain, 0.2), 6)
        c.rect(cx, y - 10, 96, 18, 9, lighter(curtain, 0.4), darker(curtain, 0.2), 4)
    c.rect(x, y + h / 2 + 36, w + 200, 14, 7, "#C9B8A6")


def _rug(c, x, y, rx, ry, col="#BFE6D4"):
    c.ellipse(x, y, rx, ry, col, darker(col, 0.15), 6)
    c.ellipse(x, y, rx - 36, ry - 18, None, WHITE, 8, 0.7)
    c.ellipse(x, y, rx - 70, ry - 36, lighter(col, 0.3))


def _frame_picture(c, x, y, s, kind):
    c.rect(x, y, s + 24, s + 24, 14, "#FFFFFF", "#D8B48A", 8)
    c.rect(x, y, s, s, 8, "#FFF6E0")
    if kind == "heart":
        motifs.heart(c, x, y, s * 0.32, "#FF8FB1")
    elif kind == "star":
        motifs.star(c, x, y, s * 0.34, "#FFD23F")
    else:
        motifs.bear(c, x, y - 6, s * 0.26)


def _shelf_toys(c, x, y):
    wood = "#D9A066"
    c.rect(x, y, 300, 20, 8, wood, darker(wood, 0.3), 5)
    c.rect(x - 90, y + 42, 60, 60, 10, "#FF8B8B", darker("#FF8B8B", 0.3), 5)
    c.circle(x, y + 42, 32, "#8FC8F5", darker("#8FC8F5", 0.3), 5)
    motifs.bunny(c, x + 90, y + 40, 26)


def splash(c):
    _sky(c)
    motifs.cloud(c, -620, 340, 90)
    motifs.cloud(c, 560, 380, 70)
    motifs.cloud(c, 140, 250, 50)
    c.circle(760, 410, 80, "#FFE27A", darker("#FFE27A", 0.2), 6)
    c.path("M -960 -160 C -600 -40 -300 -60 0 -180 C 300 -300 640 -120 960 -140 L 960 -540 L -960 -540 Z", "#BDE8A8", darker("#BDE8A8", 0.12), 6)
    c.path("M -960 -300 C -500 -200 -200 -260 200 -340 C 500 -400 760 -300 960 -260 L 960 -540 L -960 -540 Z", "#9FD88E", darker("#9FD88E", 0.12), 6)
    for i, (x, y) in enumerate(((-800, -330), (-620, -420), (-380, -380), (420, -430), (640, -360), (820, -440), (-120, -460), (180, -480))):
        motifs.flower(c, x, y, 22, ("#FF8FB1", "#FFFFFF", "#B79BF0", "#FFB36B")[i % 4])


def home(c):
    floor_y = -250
    _wall(c, "#FFE3CF", floor_y, "dots")
    _floor(c, floor_y)
    _window(c, -560, 170, 420, 320)
    _frame_picture(c, 520, 250, 150, "bear")
    _frame_picture(c, 740, 130, 110, "heart")
    _shelf_toys(c, 640, -60)
    _rug(c, 0, -380, 560, 120)


def selection(c):
    floor_y = -230
    _wall(c, "#E8E1FF", floor_y, "stars")
    _floor(c, floor_y, "#F1D7B8")
    for x, col in ((-600, "#FFC6D9"), (0, "#BFE3FF"), (600, "#C8EBA0")):
        # a soft spotlight from above and a cushion to sit on
        c.path(f"M {x - 90} 540 L {x + 90} 540 L {x + 300} -330 L {x - 300} -330 Z", "#FFFFFF", opacity=0.22)
        c.ellipse(x, -360, 300, 70, "#FFFFFF", opacity=0.35)
        c.ellipse(x, -372, 250, 62, darker(col, 0.12), darker(col, 0.3), 6)
        c.ellipse(x, -356, 250, 58, col, darker(col, 0.3), 6)
        c.ellipse(x - 70, -338, 80, 16, WHITE, opacity=0.45)
        for bx in (-150, 0, 150):
            c.circle(x + bx, -356, 8, darker(col, 0.2))


def nursery(c):
    floor_y = -220
    _wall(c, "#DDF3E8", floor_y, "stripes")
    _floor(c, floor_y)
    _window(c, 0, 250, 360, 260, "#FFD08A")
    # a chest of drawers on the left, out of the baby's way
    wood = "#F2C99A"
    c.rect(-700, -90, 360, 300, 24, wood, darker(wood, 0.3), 6)
    for i in range(3):
        y = -10 - i * 90
        c.rect(-700, y, 310, 70, 14, lighter(wood, 0.25), darker(wood, 0.3), 5)
        c.circle(-700, y, 12, "#FF8FB1", darker("#FF8FB1", 0.3), 4)
    motifs.bear(c, -760, 110, 44)
    c.circle(-620, 96, 30, "#8FC8F5", darker("#8FC8F5", 0.3), 5)
    _rug(c, 0, -400, 520, 100, "#FFE0B8")


def studio(c):
    c.rect(0, 0, W, H, 0, "#FFF8F0")
    for i in range(14):
        a = i * 2 * math.pi / 14
        c.circle(760 * math.cos(a), 420 * math.sin(a), 22, "#FFE3EC")
    studio_logo(c, 0, 20, 1.0)


def studio_logo(c, x, y, k):
    """A smiling cloud under a rainbow, holding a heart: our friendly mark."""
    cols = ["#FF7B7B", "#FFAA5C", "#FFD84A", "#8FD46B", "#7FB8F5", "#B79BF0"]
    for i, col in enumerate(cols):
        r = (300 - i * 34) * k
        d = f"M {x - r} {y} C {x - r} {y + r * 1.33} {x + r} {y + r * 1.33} {x + r} {y}"
        c.line(d, col, 34 * k, cap="round")
    puffs = [(-150, -40, 100), (-40, 10, 130), (100, -10, 115), (190, -70, 80), (-230, -90, 70), (20, -110, 110)]
    for px, py, r in puffs:
        c.circle(x + px * k, y + py * k, r * k, WHITE, "#B9CBE0", 8 * k)
    for px, py, r in puffs:
        c.circle(x + px * k, y + py * k, r * k, WHITE)
    for sx in (-1, 1):
        c.ellipse(x + (sx * 60 - 10) * k, y - 40 * k, 14 * k, 20 * k, "#3A2626")
        c.circle(x + (sx * 60 - 6) * k, y - 32 * k, 5 * k, WHITE)
        c.ellipse(x + (sx * 110 - 10) * k, y - 90 * k, 26 * k, 15 * k, "#FF9AAA", opacity=0.7)
    c.line(f"M {x - 50 * k} {y - 100 * k} Q {x - 10 * k} {y - 140 * k} {x + 30 * k} {y - 100 * k}", "#3A2626", 10 * k)
    motifs.heart(c, x + 200 * k, y - 170 * k, 56 * k, "#FF6F8E")


# ----------------------------------------------------------------------------- props


def basket(c, front):
    """The laundry basket: the back part (rim and inside) and the front wicker, which is
    drawn over anything dropped in."""
    wick, o = "#E3B47A", "#A8753D"
    if not front:
        c.ellipse(0, 90, 170, 44, darker(wick, 0.25), o, 6)
        c.ellipse(0, 86, 150, 32, darker(wick, 0.4))
        return
    body = "M -172 92 C -168 20 -150 -90 -130 -120 C -100 -140 100 -140 130 -120 C 150 -90 168 20 172 92 C 120 60 -120 60 -172 92 Z"
    c.path(body, wick, o)
    for i in range(5):
        y = 50 - i * 38
        c.line(f"M {-160 + i * 6} {y} C -60 {y - 26} 60 {y - 26} {160 - i * 6} {y}", darker(wick, 0.15), 6)
    for x in (-110, -55, 0, 55, 110):
        c.line(f"M {x} 62 L {x * 0.86} -124", darker(wick, 0.15), 5)
    c.path("M -176 96 C -120 62 120 62 176 96 C 150 110 -150 110 -176 96 Z", lighter(wick, 0.2), o, 6)
    for sx in (1, -1):
        c.ellipse(sx * 140, 40, 16, 28, None, o, 10)
    c.path(body, None, o)


def dirty_shirt(c):
    col = "#9FD3F5"
    o = darker(col, 0.3)
    d = ("M -60 120 C -30 100 30 100 60 120 L 140 80 L 120 10 L 80 30 L 84 -120 L -84 -120 L -80 30"
         " L -120 10 L -140 80 Z")
    c.path(d, col, o)
    c.path("M -60 120 C -30 96 30 96 60 120 C 40 80 -40 80 -60 120 Z", lighter(col, 0.4), o, 5)
    motifs.scatter(c, [(-76, 20), (76, 20), (76, -110), (-76, -110)], "stars", WHITE, 10, 46, 2, (4, 4))
    for i, (x, y, r) in enumerate(((-30, -30, 28), (40, 20, 20), (20, -86, 22), (-100, 60, 12), (110, 56, 12))):
        c.path(wobbly(x, y, r, i + 4), "#8B5A2B", "#6B4220", 4, 0.9)
    c.path(d, None, o)


def dirty_trousers(c):
    col = "#FFB37A"
    o = darker(col, 0.3)
    d = "M -96 140 L 96 140 L 108 -140 L 24 -140 L 0 20 L -24 -140 L -108 -140 Z"
    c.path(d, col, o)
    c.rect(0, 124, 192, 30, 8, lighter(col, 0.3), o, 5)
    for sx in (1, -1):
        c.rect(sx * 66, -126, 84, 26, 6, lighter(col, 0.3), o, 5)
    for i, (x, y, r) in enumerate(((-50, 40, 24), (56, -40, 22), (-62, -80, 18), (40, 90, 14))):
        c.path(wobbly(x, y, r, i + 9), "#8B5A2B", "#6B4220", 4, 0.9)
    c.path(d, None, o)


def write(out):
    scenes = {"Splash": splash, "Home": home, "SelectMinigame": selection, "Nursery": nursery, "StudioCard": studio}
    for name, fn in scenes.items():
        c = Canvas(W, H)
        fn(c)
        save(c, os.path.join(out, "backgrounds", f"{name}.svg"))
    c = Canvas(720, 640)
    studio_logo(c, 0, 0, 1.0)
    save(c, os.path.join(out, "backgrounds", "StudioLogo.svg"))
    for front in (False, True):
        c = Canvas(380, 280)
        basket(c, front)
        save(c, os.path.join(out, "props", "LaundryBasketFront.svg" if front else "LaundryBasketBack.svg"))
    c = Canvas(300, 260)
    dirty_shirt(c)
    save(c, os.path.join(out, "props", "DirtyShirt.svg"))
    c = Canvas(240, 300)
    dirty_trousers(c)
    save(c, os.path.join(out, "props", "DirtyTrousers.svg"))
    for i, (col, centre) in enumerate((("#FF8FB1", "#FFD54A"), ("#B79BF0", "#FFFFFF"), ("#FFB36B", "#FFF1A8")), 1):
        c = Canvas(90, 90)
        motifs.flower(c, 0, 0, 36, col, centre)
        save(c, os.path.join(out, "props", f"Flower{i}.svg"))
