"""Buttons, icons, category tabs, the progress bar, the tutorial hand, the transition cover
and the eight minigame icons. Things to press are saturated and big; icons are white glyphs
with a soft outline so that they read on any button colour."""

import math
import os

import motifs
import wardrobe
from svgkit import (
    Canvas,
    darker,
    ellipse_pts,
    lighter,
    mix,
    save,
    smooth_closed,
    star_pts,
    wobbly,
)

WHITE = "#FFFFFF"
GREEN, BLUE, ORANGE, PINK, PURPLE, RED, YELLOW, TEAL = (
    "#5CC86A", "#4DA6F0", "#FFA53D", "#FF7FA8", "#A583E8", "#FF6B6B", "#FFD23F", "#3FC1B5",
)
GOLD = "#FFC83D"

# ----------------------------------------------------------------------------- glyphs
# Each glyph draws itself centred at (0, 0) about 120 units across, in `col` with `o` around.


def g_play(c, col, o):
    pts = [(-30, 50), (-30, -50), (52, 0)]
    c.path(smooth_corners(pts, 12), col, o, 8)


def smooth_corners(pts, r):
    """A polygon with its corners rounded by r."""
    n = len(pts)
    d = ""
    for i in range(n):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % n]
        a = _toward(p1, p0, r)
        b = _toward(p1, p2, r)
        d += (f"M {a[0]} {a[1]}" if i == 0 else f" L {a[0]} {a[1]}") + f" Q {p1[0]} {p1[1]} {b[0]} {b[1]}"
    return d + " Z"


def _toward(p, q, r):
    dx, dy = q[0] - p[0], q[1] - p[1]
    n = math.hypot(dx, dy)
    return (p[0] + dx / n * r, p[1] + dy / n * r)


def g_home(c, col, o):
    c.path(smooth_corners([(-44, 8), (-44, -48), (44, -48), (44, 8)], 8), col, o, 8)
    c.path(smooth_corners([(-62, 4), (0, 56), (62, 4)], 8), col, o, 8)
    c.rect(30, 38, 14, 26, 3, col, o, 6)
    c.rect(0, -30, 26, 36, 8, o)


def g_next(c, col, o):
    c.path(smooth_corners([(-48, 14), (6, 14), (6, 42), (52, 0), (6, -42), (6, -14), (-48, -14)], 6), col, o, 8)


def g_back(c, col, o):
    c.path(smooth_corners([(48, 14), (-6, 14), (-6, 42), (-52, 0), (-6, -42), (-6, -14), (48, -14)], 6), col, o, 8)


def _speaker(c, col, o, dx=-16):
    c.path(smooth_corners([(dx - 40, 18), (dx - 14, 18), (dx + 16, 44), (dx + 16, -44), (dx - 14, -18), (dx - 40, -18)], 6), col, o, 8)


def g_sound_on(c, col, o):
    _speaker(c, col, o)
    for r in (22, 42):
        d = f"M {12 + r * 0.5} {r * 0.87} Q {12 + r * 1.15} 0 {12 + r * 0.5} {-r * 0.87}"
        c.line(d, o, 20)
        c.line(d, col, 9)


def _cross(c, x, y, s, col, o):
    for d in (f"M {x - s} {y + s} L {x + s} {y - s}", f"M {x - s} {y - s} L {x + s} {y + s}"):
        c.line(d, o, 24)
    for d in (f"M {x - s} {y + s} L {x + s} {y - s}", f"M {x - s} {y - s} L {x + s} {y + s}"):
        c.line(d, col, 12)


def g_sound_off(c, col, o):
    _speaker(c, col, o, -24)
    _cross(c, 36, 0, 18, "#FF6B6B", darker("#FF6B6B", 0.35))


def _note(c, col, o):
    c.path("M -22 -30 L -22 40 L 38 52 L 38 -18", None, o, 22, cap="round")
    c.path("M -22 -30 L -22 40 L 38 52 L 38 -18", None, col, 10, cap="round")
    c.path("M -22 30 L 38 42", None, col, 10)
    for x, y in ((-36, -34), (24, -22)):
        c.ellipse(x, y, 20, 16, col, o, 7)


def g_music_on(c, col, o):
    _note(c, col, o)


def g_music_off(c, col, o):
    _note(c, col, o)
    c.line("M -50 50 L 52 -50", o, 24)
    c.line("M -50 50 L 52 -50", "#FF6B6B", 12)


def g_left(c, col, o):
    d = "M 18 44 L -26 0 L 18 -44"
    c.line(d, o, 40)
    c.line(d, col, 26)


def g_right(c, col, o):
    d = "M -18 44 L 26 0 L -18 -44"
    c.line(d, o, 40)
    c.line(d, col, 26)


def g_close(c, col, o):
    for d in ("M -36 36 L 36 -36", "M -36 -36 L 36 36"):
        c.line(d, o, 40)
    for d in ("M -36 36 L 36 -36", "M -36 -36 L 36 36"):
        c.line(d, col, 26)


def g_cart(c, col, o):
    c.line("M -58 40 L -40 40 L -24 -20 L 40 -20", o, 20)
    c.line("M -58 40 L -40 40 L -24 -20 L 40 -20", col, 9)
    c.path(smooth_corners([(-36, 28), (54, 28), (42, -8), (-26, -8)], 6), col, o, 7)
    for x in (-16, 30):
        c.circle(x, -40, 12, col, o, 7)


def g_grid(c, col, o):
    for (x, y), fill in zip(((-26, 26), (26, 26), (-26, -26), (26, -26)), (YELLOW, PINK, TEAL, col)):
        c.rect(x, y, 42, 42, 10, fill if fill != col else col, darker(fill, 0.35) if fill != col else o, 6)


def g_star(c, col, o):
    c.path(smooth_corners(star_pts(0, -2, 56, 0.5), 6), col, o, 7)


def g_gift(c, col, o):
    box, rib = "#FF7FA8", "#FFD23F"
    c.rect(0, -18, 92, 70, 10, box, darker(box, 0.3), 6)
    c.rect(0, 22, 104, 26, 8, lighter(box, 0.15), darker(box, 0.3), 6)
    c.rect(0, -8, 20, 96, 0, rib)
    for sx in (1, -1):
        c.ellipse(sx * 20, 46, 20, 13, rib, darker(rib, 0.3), 6)
    c.circle(0, 40, 10, rib, darker(rib, 0.3), 5)


def rate_heart(c):
    """The rate prompt's picture: a smiling heart with three gold stars around it."""
    red = "#FF6F91"
    c.path("M 0 -70 C -30 -45 -92 -8 -92 34 C -92 70 -52 88 -24 72 C -12 66 -4 56 0 48 "
           "C 4 56 12 66 24 72 C 52 88 92 70 92 34 C 92 -8 30 -45 0 -70 Z",
           red, darker(red, 0.3), 7)
    c.ellipse(-46, 44, 20, 12, lighter(red, 0.5), opacity=0.8)
    for sx in (-1, 1):
        c.circle(sx * 28, 18, 9, "#4A3B52")
        c.circle(sx * 28 + 3, 21, 3, WHITE)
        c.circle(sx * 50, -4, 10, "#FFB3C6", opacity=0.9)
    c.path("M -20 -8 C -10 -24 10 -24 20 -8", None, "#4A3B52", 6)
    for x, y, r in ((-78, -62, 20), (0, 78, 16), (78, -62, 20)):
        c.path(smooth_corners(star_pts(x, y, r, 0.5), 3), GOLD, darker(GOLD, 0.3), 5)


def g_coin(c, col, o):
    coin(c, 0, 0, 54)


def coin(c, x, y, r):
    c.circle(x, y - r * 0.08, r, darker(GOLD, 0.15), darker(GOLD, 0.4), 6)
    c.circle(x, y, r, GOLD, darker(GOLD, 0.4), 6)
    c.circle(x, y, r * 0.74, lighter(GOLD, 0.2), darker(GOLD, 0.2), 4)
    c.poly(star_pts(x, y, r * 0.45, 0.5), darker(GOLD, 0.1))
    c.path(smooth_closed(ellipse_pts(x - r * 0.35, y + r * 0.4, r * 0.2, r * 0.11, 8)[:-1]), WHITE, opacity=0.6)


def g_lock(c, col, o):
    lock(c, 0, 0, 1)


def lock(c, x, y, s):
    body, shackle = "#FFC83D", "#B7B1C4"
    d = f"M {x - 28 * s} {y + 4 * s} L {x - 28 * s} {y + 30 * s} Q {x - 28 * s} {y + 58 * s} {x} {y + 58 * s} Q {x + 28 * s} {y + 58 * s} {x + 28 * s} {y + 30 * s} L {x + 28 * s} {y + 4 * s}"
    c.line(d, darker(shackle, 0.35), 26 * s)
    c.line(d, shackle, 14 * s)
    c.rect(x, y - 22 * s, 92 * s, 72 * s, 16 * s, body, darker(body, 0.35), 6 * s)
    c.circle(x, y - 14 * s, 10 * s, darker(body, 0.5))
    c.rect(x, y - 30 * s, 8 * s, 20 * s, 3 * s, darker(body, 0.5))
    c.rect(x - 26 * s, y - 4 * s, 20 * s, 12 * s, 6 * s, WHITE, opacity=0.5)


GLYPHS = {
    "Play": (g_play, GREEN),
    "Home": (g_home, BLUE),
    "Next": (g_next, GREEN),
    "Back": (g_back, BLUE),
    "SoundOn": (g_sound_on, PURPLE),
    "SoundOff": (g_sound_off, PURPLE),
    "MusicOn": (g_music_on, PINK),
    "MusicOff": (g_music_off, PINK),
    "ScrollLeft": (g_left, ORANGE),
    "ScrollRight": (g_right, ORANGE),
    "Shop": (g_cart, ORANGE),
    "MoreGames": (g_grid, BLUE),
    "Close": (g_close, RED),
    "Gift": (g_gift, TEAL),
    "Coin": (g_coin, YELLOW),
}


def button_disc(c, col, r=88):
    """The round, pressable button: a darker lip below, a highlight at the top left."""
    c.circle(0, -8, r, darker(col, 0.3), darker(col, 0.45), 6)
    c.circle(0, 0, r, col, darker(col, 0.35), 6)
    c.path(
        f"M {-r * 0.7} {r * 0.28} C {-r * 0.62} {r * 0.72} {-r * 0.1} {r * 0.86} {r * 0.3} {r * 0.74}"
        f" C {-r * 0.05} {r * 0.66} {-r * 0.45} {r * 0.52} {-r * 0.7} {r * 0.28} Z",
        WHITE,
        opacity=0.45,
    )


def write_buttons(out):
    for name, (fn, col) in GLYPHS.items():
        c = Canvas(200, 200)
        button_disc(c, col)
        fn(c, WHITE, darker(col, 0.45))
        save(c, os.path.join(out, "ui", "buttons", f"Button{name}.svg"))
        # the glyph alone, for buttons that swap their icon (sound and music on and off)
        c = Canvas(140, 140)
        fn(c, WHITE, darker(col, 0.45))
        save(c, os.path.join(out, "ui", "icons", f"Icon{name}.svg"))
    for col, name in ((GREEN, "Green"), (BLUE, "Blue"), (ORANGE, "Orange"), (PINK, "Pink"), (PURPLE, "Purple")):
        c = Canvas(200, 200)
        button_disc(c, col)
        save(c, os.path.join(out, "ui", "buttons", f"ButtonRound{name}.svg"))
    # the smaller scroll arrows of the top menu, still 140 across
    for name, fn in (("ArrowLeft", g_left), ("ArrowRight", g_right)):
        c = Canvas(140, 140, k=0.7)
        button_disc(c, ORANGE)
        fn(c, WHITE, darker(ORANGE, 0.45))
        save(c, os.path.join(out, "ui", "buttons", f"Button{name}.svg"))
    c = Canvas(120, 120)
    lock(c, 0, -4, 1)
    save(c, os.path.join(out, "ui", "Lock.svg"))
    for full in (False, True):
        c = Canvas(160, 160)
        col = GOLD if full else "#F1ECF7"
        c.path(smooth_corners(star_pts(0, -4, 72, 0.5), 8), col, darker(GOLD if full else "#C9C1D6", 0.3), 7)
        if full:
            c.path(smooth_corners([(-30, 30), (-8, 46), (-22, 10)], 4), WHITE, opacity=0.55)
        save(c, os.path.join(out, "ui", "StarFull.svg" if full else "StarEmpty.svg"))
    c = Canvas(120, 120)
    coin(c, 0, 2, 52)
    save(c, os.path.join(out, "ui", "Coin.svg"))
    c = Canvas(200, 200)
    g_gift(c, WHITE, WHITE)
    save(c, os.path.join(out, "ui", "Gift.svg"))
    c = Canvas(200, 200, 0, -4)
    rate_heart(c)
    save(c, os.path.join(out, "ui", "RateHeart.svg"))


# ----------------------------------------------------------------------------- top menu pieces


def write_menu(out):
    # category tabs of the dressing minigame's right-hand menu, selected and not selected
    for state, fill, edge in (("Active", "#FFFFFF", "#FFA53D"), ("Inactive", "#E8E1F2", "#B9ADCC")):
        c = Canvas(180, 180)
        c.rect(0, -6, 164, 158, 40, darker(fill, 0.12), darker(edge, 0.2), 6)
        c.rect(0, 0, 164, 158, 40, fill, edge, 8 if state == "Active" else 6)
        save(c, os.path.join(out, "ui", "menu", f"CategoryTab{state}.svg"))
    icons = {
        "CategoryNappy": (wardrobe.draw_nappy, wardrobe.NAPPIES[0], (0, -195), 0.62),
        "CategoryOnesie": (wardrobe.draw_onesie, wardrobe.ONESIES[0], (0, -108), 0.42),
        "CategorySock": (wardrobe.draw_sock_icon, wardrobe.SOCKS[0], (0, 0), 0.82),
        "CategoryBib": (wardrobe.draw_bib, wardrobe.BIBS[1], (0, 0), 0.66),
    }
    for name, (fn, des, (ox, oy), k) in icons.items():
        c = Canvas(140, 140, ox, oy, k)
        fn(c, des)
        save(c, os.path.join(out, "ui", "menu", f"{name}.svg"))
    # the strip of the top menu and the frame of one item button (190 apart)
    c = Canvas(180, 180)
    c.rect(0, -5, 164, 164, 36, "#D8CCEA", "#A899C4", 6)
    c.rect(0, 0, 164, 164, 36, "#FFFFFF", "#B9ADCC", 6)
    save(c, os.path.join(out, "ui", "menu", "ItemButton.svg"))
    c = Canvas(1500, 220)
    c.rect(0, -6, 1480, 196, 60, "#C7B6E6", "#9C86CC", 6)
    c.rect(0, 0, 1480, 196, 60, "#EFE8FA", "#9C86CC", 6)
    c.rect(0, 70, 1380, 24, 12, WHITE, opacity=0.5)
    save(c, os.path.join(out, "ui", "menu", "TopMenuPanel.svg"))
    c = Canvas(220, 760)
    c.rect(0, -6, 204, 740, 60, "#C7B6E6", "#9C86CC", 6)
    c.rect(0, 0, 204, 740, 60, "#EFE8FA", "#9C86CC", 6)
    save(c, os.path.join(out, "ui", "menu", "SideMenuPanel.svg"))


# ----------------------------------------------------------------------------- progress, hand


def write_progress(out):
    c = Canvas(760, 96)
    c.rect(0, -5, 740, 76, 38, "#CDBFE3", "#9C86CC", 6)
    c.rect(0, 0, 740, 76, 38, "#F4EFFB", "#9C86CC", 6)
    save(c, os.path.join(out, "ui", "ProgressBarFrame.svg"))
    # the fill is drawn cut to its fill amount from the left; it fits inside the frame
    c = Canvas(712, 52)
    c.rect(0, 0, 708, 48, 24, "#6FD46B", darker("#6FD46B", 0.25), 4)
    for i in range(12):
        x = -330 + i * 60
        c.path(f"M {x} -22 L {x + 22} -22 L {x + 44} 22 L {x + 22} 22 Z", WHITE, opacity=0.22)
    c.rect(0, 11, 680, 10, 5, WHITE, opacity=0.45)
    save(c, os.path.join(out, "ui", "ProgressBarFill.svg"))
    # the splash screen's bar: a sunny one
    c = Canvas(712, 52)
    c.rect(0, 0, 708, 48, 24, "#FFC83D", darker("#FFC83D", 0.25), 4)
    c.rect(0, 11, 680, 10, 5, WHITE, opacity=0.5)
    save(c, os.path.join(out, "ui", "ProgressBarFillSplash.svg"))
    # a star at the bar's end, the reward the child is filling towards
    c = Canvas(120, 120)
    c.path(smooth_corners(star_pts(0, -4, 54, 0.5), 6), GOLD, darker(GOLD, 0.35), 6)
    save(c, os.path.join(out, "ui", "ProgressStar.svg"))


def write_hand(out):
    """The tutorial hand: a friendly pointing hand; the fingertip is at (70, 20) of the
    200 x 240 sprite (x from the left, y from the top)."""
    c = Canvas(200, 240)
    skin, o = "#FFE0C7", "#C9936E"
    sleeve = "#7FB8F5"
    c.rect(30, -86, 92, 56, 20, sleeve, darker(sleeve, 0.3), 6)
    # finger up, the tip at (-30, 102) in canvas coordinates
    c.capsule((-30, 98), (-30, 20), 40, skin, o)
    palm = "M -54 36 C -60 -2 -56 -52 -20 -62 L 60 -62 C 84 -52 86 -8 76 24 C 66 42 48 42 40 30 C 32 46 10 46 4 32 C -6 44 -30 44 -54 36 Z"
    c.path(palm, skin, o)
    c.capsule((-30, 96), (-30, 30), 28, skin, skin, 0)
    for x in (22, 54):
        c.line(f"M {x} 32 L {x} 18", o, 5)
    c.path("M -52 8 C -70 8 -80 -10 -70 -24 C -62 -36 -44 -30 -40 -16", skin, o)  # thumb
    c.ellipse(-30, 92, 10, 7, "#FFF4EC")  # nail
    c.path(smooth_closed(ellipse_pts(-8, -20, 14, 26, 8)[:-1]), WHITE, opacity=0.35)
    c.rect(30, -86, 92, 56, 20, sleeve, darker(sleeve, 0.3), 6)
    c.rect(30, -66, 92, 14, 7, lighter(sleeve, 0.4))
    save(c, os.path.join(out, "ui", "TutorialHand.svg"))
    # a soft ring that pulses under the fingertip on a tap
    c = Canvas(160, 160)
    c.circle(0, 0, 64, None, WHITE, 14, 0.8)
    c.circle(0, 0, 64, None, "#7FB8F5", 6, 0.9)
    save(c, os.path.join(out, "ui", "TutorialTapRing.svg"))


# ----------------------------------------------------------------------------- transition cover


def write_cover(out):
    # The cover is a flat ground (a plain rectangle in the scene, no picture) with these over
    # it: a sun with a teddy on its face at the centre, kept round on every screen shape, and
    # soft motifs scattered round it. Only what is drawn needs a texture: about 1 MiB at
    # 1920 x 1080, where one picture of the whole screen took 4.
    c = Canvas(700, 700)
    # Rasterised at 0.7 of its drawn size: the teddy's outlines stay crisp enough.
    c.detail = 0.7
    c.circle(0, 0, 300, "#FFF6FA")
    for i in range(12):
        a = math.radians(i * 30 + 15)
        p, q = (250 * math.cos(a), 250 * math.sin(a)), (318 * math.cos(a), 318 * math.sin(a))
        c.capsule(p, q, 44, "#FFD23F", darker("#FFD23F", 0.25), 8)
    c.circle(0, 0, 228, "#FFE27A", darker("#FFD23F", 0.25), 8)
    motifs.bear(c, 0, -10, 140)
    for sx in (1, -1):
        c.ellipse(sx * 86, -70, 26, 16, "#FF8A9A", opacity=0.6)
    save(c, os.path.join(out, "ui", "TransitionSun.svg"))
    for name, draw, col in (("TransitionStar", motifs.star, "#FFCCDB"),
                            ("TransitionHeart", motifs.heart, "#FFC4D5"),
                            ("TransitionDot", motifs.dot, "#FFD3E0")):
        c = Canvas(100, 100)
        draw(c, 0, 0, 46, col, outline=False)
        save(c, os.path.join(out, "ui", name + ".svg"))


# ----------------------------------------------------------------------------- minigame icons


def placed(c, src, at, k):
    """A canvas over c that draws the point src of another drawing at the point at of c,
    scaled by k."""
    return Canvas(c.w, c.h, src[0] - at[0] / k, src[1] - at[1] / k, k)


def _badge(c, col):
    c.circle(0, -8, 134, darker(col, 0.18), darker(col, 0.4), 6)
    c.circle(0, 0, 134, col, darker(col, 0.3), 6)
    c.circle(0, 0, 118, lighter(col, 0.55))


def icon_clothes(c):
    _badge(c, "#FFB3CB")
    c.line("M 0 98 Q 0 120 16 118 Q 30 116 24 100", "#8F8AA0", 8)
    c.path(smooth_corners([(-96, 40), (0, 88), (96, 40)], 8), None, "#8F8AA0", 10)
    c.line("M -96 40 L 96 40", "#8F8AA0", 10)
    sub = placed(c, (0, -108), (0, -25), 0.42)  # the onesie, small, under the hanger
    wardrobe.draw_onesie(sub, wardrobe.ONESIES[0])
    c.items += sub.items


def icon_bath(c):
    _badge(c, "#9BD7F5")
    for x, y, r in ((-50, 60, 28), (-10, 80, 20), (30, 58, 32), (66, 84, 16), (-70, 20, 18)):
        c.circle(x, y, r, "#FFFFFF", "#7FB8E0", 5)
        c.circle(x - r * 0.35, y + r * 0.35, r * 0.22, "#FFFFFF", "#DDEFFA", 2)
    c.path("M -104 24 L 104 24 C 104 -40 70 -70 0 -70 C -70 -70 -104 -40 -104 24 Z", "#FFFFFF", "#8FA4C0", 7)
    c.rect(0, 24, 228, 24, 12, "#EAF2FA", "#8FA4C0", 6)
    for sx in (1, -1):
        c.rect(sx * 64, -80, 18, 26, 8, "#8FA4C0")
    c.circle(-40, 44, 14, "#FFD23F", darker("#FFD23F", 0.3), 4)  # a rubber duck's head
    c.poly([(-28, 44), (-16, 40), (-28, 36)], "#FF9A3C")


def icon_bedtime(c):
    _badge(c, "#5B6FB8")
    c.circle(0, 0, 118, "#3E4E94")
    motifs.moon(c, 10, 6, 72, "#FFE27A")
    for x, y, s in ((-70, 50, 18), (70, 70, 14), (-50, -60, 12), (64, -50, 16), (-84, -10, 9)):
        motifs.star(c, x, y, s, "#FFE27A")


def icon_nappy_care(c):
    _badge(c, "#BFF0DA")
    sub = placed(c, (0, -195), (-16, 22), 0.72)
    wardrobe.draw_nappy(sub, wardrobe.NAPPIES[0])
    c.items += sub.items
    # a tooth brush across the corner
    c.capsule((-40, -78), (80, 40), 18, "#4DA6F0", darker("#4DA6F0", 0.3), 5)
    for i in range(5):
        x, y = 62 + i * 6 - 26, 24 + i * 6 - 16
        c.rect(x + 14, y + 22, 10, 22, 4, "#FFFFFF", "#9FB6CC", 3)
    c.circle(86, 96, 12, "#FFFFFF", "#B5D8F5", 3)


def icon_feeding(c):
    _badge(c, "#FFD2B0")
    c.capsule((10, 8), (92, 96), 16, "#C9C3D6", darker("#C9C3D6", 0.3), 5)
    c.ellipse(0, 0, 34, 20, "#C9C3D6", darker("#C9C3D6", 0.3), 5)
    c.path("M -96 -6 L 96 -6 C 92 -70 50 -96 0 -96 C -50 -96 -92 -70 -96 -6 Z", "#FF7FA8", darker("#FF7FA8", 0.3), 7)
    c.ellipse(0, -6, 96, 18, "#FFF1C9", darker("#FF7FA8", 0.3), 6)
    c.ellipse(-20, -2, 40, 8, "#FFD98A")
    for x in (-44, 0, 44):
        c.circle(x, -54, 9, WHITE, opacity=0.8)


def icon_tidying(c):
    _badge(c, "#FFE27A")
    wood = "#D9A066"
    c.rect(0, -30, 200, 16, 6, wood, darker(wood, 0.3), 5)
    c.rect(0, -96, 200, 16, 6, wood, darker(wood, 0.3), 5)
    c.rect(-50, 20, 48, 48, 8, "#FF6B6B", darker("#FF6B6B", 0.3), 5)  # a block
    c.rect(-50, 20, 18, 18, 4, WHITE, opacity=0.6)
    c.circle(40, 24, 30, "#4DA6F0", darker("#4DA6F0", 0.3), 5)  # a ball
    c.path("M 14 36 Q 40 10 66 36", None, WHITE, 6)
    motifs.bear(c, -40, -58, 24)
    c.poly([(28, -88), (70, -88), (49, -48)], "#8FD46B", darker("#8FD46B", 0.3), 5)


def icon_mosquito(c):
    _badge(c, "#CDEFD9")
    # the swatter
    c.capsule((60, -100), (20, -20), 14, "#FF7FA8", darker("#FF7FA8", 0.3), 5)
    c.rect(0, 30, 90, 90, 18, "#FFD23F", darker("#FFD23F", 0.3), 6)
    for i in range(4):
        c.line(f"M {-36 + i * 24} 70 L {-36 + i * 24} -10", darker("#FFD23F", 0.2), 3)
        c.line(f"M -40 {60 - i * 22} L 40 {60 - i * 22}", darker("#FFD23F", 0.2), 3)
    # the mosquito, comic and harmless
    mx, my = -56, 56
    for sx in (1, -1):
        c.ellipse(mx + sx * 22, my + 24, 22, 12, "#EAF6FF", "#8FA4C0", 4, 0.95)
    c.ellipse(mx, my, 30, 20, "#8E7FB5", darker("#8E7FB5", 0.3), 5)
    c.line(f"M {mx - 28} {my - 6} L {mx - 62} {my - 26}", "#5E5478", 5)
    for dx in (-14, 0, 14):
        c.line(f"M {mx + dx} {my - 16} L {mx + dx - 6} {my - 40}", "#5E5478", 4)
    c.circle(mx - 14, my + 6, 8, WHITE)
    c.circle(mx - 16, my + 6, 4, "#3A2626")


def icon_lullaby(c):
    _badge(c, "#D9CCFF")
    c.rect(-10, -70, 130, 44, 10, "#D9A066", darker("#D9A066", 0.3), 6)
    c.ellipse(-10, -44, 60, 12, "#3E3A44", darker("#3E3A44", 0.3), 4)
    c.line("M 30 -40 L 40 -4", "#B7B1C4", 8)
    horn = "M 36 -4 C 30 30 20 50 -20 82 C 10 100 60 100 92 70 C 70 50 56 30 48 -4 Z"
    c.path(horn, "#FFC83D", darker("#FFC83D", 0.3), 6)
    c.ellipse(36, 78, 44, 18, darker("#FFC83D", 0.15), darker("#FFC83D", 0.3), 5)
    for x, y, s in ((-70, 40, 1.0), (-40, 90, 0.8)):
        c.line(f"M {x} {y - 14 * s} L {x} {y + 30 * s}", "#7F5FD0", 6 * s)
        c.ellipse(x - 10 * s, y - 16 * s, 12 * s, 9 * s, "#7F5FD0")
        c.line(f"M {x} {y + 30 * s} Q {x + 12 * s} {y + 22 * s} {x + 16 * s} {y + 10 * s}", "#7F5FD0", 6 * s)


MINIGAME_ICONS = [
    ("0_Clothes", icon_clothes),
    ("1_Bath", icon_bath),
    ("2_Bedtime", icon_bedtime),
    ("3_NappyCare", icon_nappy_care),
    ("4_Feeding", icon_feeding),
    ("5_Tidying", icon_tidying),
    ("6_Mosquitoes", icon_mosquito),
    ("7_Lullaby", icon_lullaby),
]


def write_minigame_icons(out):
    for name, fn in MINIGAME_ICONS:
        c = Canvas(280, 280)
        fn(c)
        save(c, os.path.join(out, "ui", "minigames", f"Minigame{name}.svg"))


# ----------------------------------------------------------------------------- particles
# Drawn light so the emitters' colours tint them: a puff of foam, a soap bubble, a water drop and
# a music note.


def write_particles(out):
    c = Canvas(64, 64)
    for x, y, r in ((-10, -4, 16), (10, -6, 15), (0, 10, 16)):
        c.circle(x, y, r, WHITE, None)
    c.circle(-4, 12, 5, "#F2F6FA", None)
    save(c, os.path.join(out, "ui", "particles", "Puff.svg"))
    c = Canvas(64, 64)
    c.circle(0, 0, 27, WHITE, WHITE, 4, opacity=0.35)
    c.circle(0, 0, 27, None, WHITE, 4)
    c.ellipse(-10, 11, 8, 5, WHITE, None, opacity=0.9)
    save(c, os.path.join(out, "ui", "particles", "Bubble.svg"))
    c = Canvas(48, 64)
    c.path("M 0 30 C 8 14 20 2 20 -10 C 20 -22 11 -30 0 -30 C -11 -30 -20 -22 -20 -10"
           " C -20 2 -8 14 0 30 Z", WHITE, "#DDEBFA", 3)
    c.ellipse(-8, -6, 4, 7, "#F5FAFF", None, opacity=0.9)
    save(c, os.path.join(out, "ui", "particles", "Drop.svg"))
    c = Canvas(64, 80)
    c.ellipse(-12, -24, 15, 11, WHITE, None)
    c.rect(1, 6, 7, 60, 3, WHITE, None)
    c.path("M 1 36 C 18 30 26 18 22 4 C 30 14 28 28 14 38 Z", WHITE, None)
    save(c, os.path.join(out, "ui", "particles", "Note.svg"))


def write(out):
    write_buttons(out)
    write_particles(out)
    write_menu(out)
    write_progress(out)
    write_hand(out)
    write_cover(out)
    write_minigame_icons(out)
