"""Where every layer of the baby sits: centres relative to the baby's root centre, y up, and
sizes, in UI units. The baby sprites, the worn wardrobe items and baby_layout.json all read
these, so that a worn item lands exactly on its layer."""

# name: (centre x, centre y, width, height)
FRAMES = {
    "Head": (0, 118, 460, 400),
    "Body": (0, -130, 372, 364),
    "Clothes": (0, -110, 372, 500),  # the onesies' size in the top menu, 372 x 500
    "Nappy": (0, -195, 220, 140),  # the nappies' size, 220 x 140
    "Socks": (0, -240, 375, 140),  # a pair on both feet, 375 x 140
    "Bib": (0, -55, 200, 200),  # 200 x 200, its top tucked under the chin
    "Eye": (72, 108, 120, 130),  # the right eye; the left one is its mirror image
    "Eyebrow": (76, 184, 80, 40),
    "Mouth": (0, 18, 140, 110),
    "Nose": (0, 62, 50, 36),
    "CleanNose": (0, 36, 70, 56),
    "Zzz": (250, 300, 200, 170),
}

# Outlines shared by the body, the clothes that cover it and the overlays that sit on it.
FACE = "M 0 268 C 100 268 170 200 170 100 C 170 10 100 -38 0 -38 C -100 -38 -170 10 -170 100 C -170 200 -100 268 0 268 Z"
EAR = (166, 105, 34)  # right ear centre and radius
EYE_WHITE = (46, 54)  # radii of the eye white, around the eye centre
IRIS = 32
LID = (50, 58)  # the lid images cover this ellipse around the eye centre

TORSO = (
    "M -90 48 C -102 0 -118 -60 -116 -120 C -114 -170 -100 -205 -70 -215 L 70 -215"
    " C 100 -205 114 -170 116 -120 C 118 -60 102 0 90 48 Z"
)
ARM = ((92, -12), (152, -112))  # right shoulder to hand
HAND = (156, -120, 30)
LEG = ((50, -185), (112, -232))  # right hip to ankle
FOOT = (136, -258, 40, 44)  # right foot centre and radii (the sole faces the player)

NAPPY = (
    "M -98 -133 L 98 -133 C 102 -165 94 -195 82 -212 C 66 -236 46 -254 0 -257"
    " C -46 -254 -66 -236 -82 -212 C -94 -195 -102 -165 -98 -133 Z"
)
ONESIE = (
    "M -95 48 C -60 48 -40 14 0 14 C 40 14 60 48 95 48 C 110 0 122 -60 120 -120"
    " C 119 -160 116 -190 112 -205 C 95 -226 70 -250 44 -264 L -44 -264"
    " C -70 -250 -95 -226 -112 -205 C -116 -190 -119 -160 -120 -120 C -122 -60 -110 0 -95 48 Z"
)
SLEEVE = ((86, -4), (128, -70), 76)  # right sleeve from, to, width
SOCK = (136, -258, 45, 48)  # right sock oval
BIB = (
    "M -55 88 C -85 88 -95 60 -92 30 C -90 -40 -55 -92 0 -92 C 55 -92 90 -40 92 30"
    " C 95 60 85 88 55 88 C 45 88 38 70 30 55 C 20 40 -20 40 -30 55 C -38 70 -45 88 -55 88 Z"
)  # in the bib's own frame, centred


def frame_canvas(name):
    """A canvas for the layer `name`, drawing in baby-root coordinates."""
    from svgkit import Canvas

    x, y, w, h = FRAMES[name]
    return Canvas(w, h, x, y)
