#!/usr/bin/env python3
"""Writes the baby rig prefab and its animations, the tutorial hand and the progress bar.

The rig follows the committed tools/art/baby_layout.json (the artist's layer list: centres and
sizes in UI units, y up, drawing order). The output is committed, so the game runs without
this script; tools/regenerate runs it after tools/art/make_all.py, which writes the layout.

    python3 tools/anim/rig_assets.py [output root]   writes below the root's assets/ (default:
                                                     the repository's)
"""
import json
import math
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ASSETS = os.path.join(ROOT, "assets")  # main() points it at the output root
with open(os.path.join(ROOT, "tools", "art", "baby_layout.json"), encoding="utf-8") as f:
    LAYOUT = json.load(f)


def write(rel, data):
    path = os.path.join(ASSETS, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# ----------------------------------------------------------------------------- the rig

DEFAULT_SET = "baby/Baby1"
LAYERS = LAYOUT["layers"]
BY_PATH = {l["path"]: l for l in LAYERS}
# Layers that take pointer hits, so that a screen which puts the baby inside a button can be
# tapped on the baby's silhouette; the small parts let taps through.
HIT_LAYERS = {"Body", "Head"}


def local_pos(layer):
    if "local" in layer:
        return layer["local"]
    parent = layer["path"].rpartition("/")[0]
    if parent:
        pc = BY_PATH[parent]["center"]
        return [layer["center"][0] - pc[0], layer["center"][1] - pc[1]]
    return layer["center"]


def sprite_of(layer):
    if "slot" in layer:
        return DEFAULT_SET + "/" + LAYOUT["slots"][layer["slot"]]
    if "sprite" in layer:
        return "baby/" + layer["sprite"]
    return None


# The runny-nose overlay is named after the appearance behaviour's field, not "CleanWithTissue":
# the tissues destroy the one scene object of that name, so a scene that wipes something (the
# nose in the nappy scene, the face in the feeding scenes) brings its own object by that name,
# and the rig must not add a second one.
RENAMED = {"CleanWithTissue": "CleanNose"}


def rig_name(path):
    return "/".join(RENAMED.get(p, p) for p in path.split("/"))


def build_rig():
    nodes = {}
    roots = []
    for layer in LAYERS:
        path = layer["path"]
        name = rig_name(path).rpartition("/")[2]
        node = {"name": name}
        if not layer.get("active", True):
            node["active"] = False
        node["position"] = local_pos(layer)
        if "scale" in layer and layer["scale"] != [1, 1]:
            node["scale"] = layer["scale"]
        sprite = sprite_of(layer)
        if sprite:
            node["components"] = [{"type": "Image", "sprite": sprite,
                                   "raycastTarget": name in HIT_LAYERS}]
        node["children"] = []
        nodes[path] = node
        parent = path.rpartition("/")[0]
        (nodes[parent]["children"] if parent else roots).append(node)
    for n in nodes.values():
        if not n["children"]:
            del n["children"]
    return roots


def atlas_fields():
    eye = {"Left": "EyeLeft/Eye_Left", "Right": "EyeRight/Eye_Rigth"}
    f = {"Baby1": "baby/Baby1", "Baby2": "baby/Baby2", "Baby3": "baby/Baby3",
         "Baby4": "baby/Baby4", "Body": "Body", "Head": "Head", "Nose": "Nose"}
    for side, p in eye.items():
        top = p.split("/")[0]
        f["Eyebrow" + side] = top + "/Eyebrow"
        f["EyeWhite" + side] = p + "/EyeWhite"
        f["EyeBall" + side] = p + "/EyeWhite/EyeBallHolder/EyeBall"
        for i in range(1, 5):
            f["EyeLidl%s%d" % (side, i)] = p + "/EyeLid%d" % i
    for m in ["EatMouth1", "EatMouth2", "EatMouth4", "EatMouth6", "IdleMouth1", "IdleMouth3",
              "CryMouth0", "CryMouth1", "CryMouth2", "MouthBT1", "MouthBT2"]:
        f[m] = "Mouth/" + m
    f.update({"BabyClothes": "BabyClothes", "BabyDiaper": "BabyDiaper", "Bib": "Bib",
              "RedSpots1": "RedSpots1", "RedSpots2": "RedSpots2", "Dirt": "Dirt",
              "Poop": "Poop", "CleanNose": "CleanNose"})
    return f


def write_baby_prefab():
    prefab = {
        "name": "Baby",
        "components": [
            {"type": "RectTransform", "sizeDelta": [520, LAYOUT["height"]]},
            {"type": "Animator", "controller": "Baby/Baby"},
            {"type": "BabyController", "RedSpots": ["RedSpots1", "RedSpots2"], "Poop": "Poop",
             "DirtCltohes": "Dirt", "Clothes": "BabyClothes",
             "CleanWithTissue": "CleanNose"},
            dict({"type": "SetBabyAtlas"}, **atlas_fields()),
            {"type": "BabyEyesController"},
            # a tap makes the baby giggle and wiggle (off where a holder takes the presses)
            {"type": "BabyTap"},
        ],
        "children": build_rig(),
    }
    write("prefabs/Baby.json", prefab)


# ----------------------------------------------------------------------------- baby clips

MOUTHS = ["IdleMouth1", "IdleMouth3", "EatMouth1", "EatMouth2", "EatMouth4", "EatMouth6",
          "CryMouth0", "CryMouth1", "CryMouth2", "MouthBT1", "MouthBT2"]
EYES = ["EyeLeft/Eye_Left", "EyeRight/Eye_Rigth"]
LIDS = ["EyeLid1", "EyeLid2", "EyeLid3", "EyeLid4"]
EXTRAS = ["Tears", "Zzz", "Cheeks"]
# What breathes: the head and everything on it rises a little, the body swells a little.
HEAD_PARTS = ["Head", "RedSpots1", "Cheeks", "EyeLeft", "EyeRight", "Mouth", "Nose",
              "CleanWithTissue", "Tears"]  # layout paths; written with rig_name
BODY_PARTS = ["Body", "RedSpots2", "BabyDiaper", "Poop", "BabyClothes", "Dirt", "Bib"]


def steps(length, segments):
    """Active keys of one layer: segments is a list of (start, end) times it shows."""
    keys = [[0, 0, "constant"]]
    for a, b in segments:
        keys.append([round(a, 3), 1, "constant"])
        if b < length:
            keys.append([round(b, 3), 0, "constant"])
    keys.sort(key=lambda k: k[0])
    # equal times: the later key wins, so keep the last per time
    out = {}
    for k in keys:
        out[k[0]] = k
    return [out[t] for t in sorted(out)]


def eased(length, base, amp, cycles=1, n=8, phase=0.0):
    """A smooth pulse base -> base+amp -> base, `cycles` times over the clip."""
    keys = []
    total = n * cycles
    for i in range(total + 1):
        t = length * i / total
        v = base + amp * (1 - math.cos(2 * math.pi * (i / n + phase))) / 2
        keys.append([round(t, 4), round(v, 4)])
    return keys


def curve(path, prop, keys, component=""):
    return {"path": path, "component": component, "property": prop, "keys": keys}


def baby_clip(length, loop, mouths, lids=None, extras=None, breathe=(4.0, 0.025, 1),
              event=None, brows=0.0, zzz=False):
    """mouths: {mouth: [(start, end)]}; lids: {lid: [(start, end)]} for both eyes."""
    curves = []
    for m in MOUTHS:
        curves.append(curve("Mouth/" + m, "active", steps(length, mouths.get(m, []))))
    for e in EYES:
        for lid in LIDS:
            curves.append(curve(e + "/" + lid, "active", steps(length, (lids or {}).get(lid, []))))
    for x in EXTRAS:
        curves.append(curve(x, "active", steps(length, (extras or {}).get(x, []))))
    bob, swell, cycles = breathe
    for p in HEAD_PARTS:
        y = local_pos(BY_PATH[p])[1]
        curves.append(curve(rig_name(p), "localPosition.y", eased(length, y, bob, cycles)))
    for p in BODY_PARTS:
        curves.append(curve(p, "localScale.x", eased(length, 1, swell * 0.7, cycles)))
        curves.append(curve(p, "localScale.y", eased(length, 1, swell, cycles)))
    for side in ["EyeLeft", "EyeRight"]:
        y = local_pos(BY_PATH[side + "/Eyebrow"])[1]
        if brows:
            keys = [[0, y], [length * 0.3, y + brows], [length * 0.7, y + brows], [length, y]]
        else:
            keys = [[0, y], [length, y]]
        curves.append(curve(side + "/Eyebrow", "localPosition.y", keys))
    if zzz:
        c = BY_PATH["Zzz"]["center"]
        curves.append(curve("Zzz", "localPosition.y", [[0, c[1] - 20], [length, c[1] + 30]]))
        curves.append(curve("Zzz", "localScale.x", [[0, 0.7], [length * 0.5, 1.05], [length, 0.7]]))
        curves.append(curve("Zzz", "localScale.y", [[0, 0.7], [length * 0.5, 1.05], [length, 0.7]]))
    clip = {"length": length, "loop": loop, "curves": curves}
    if event:
        clip["events"] = [{"time": length, "function": event}]
    return clip


def blink(t, d=0.14):
    return (t, t + d)


def write_baby_animations():
    L = {}
    full = lambda l: [(0, l + 1)]
    # happy idles: smile, breathe, blink; each raises AnimHappyCompleted at its end
    L["BabyHappyIdle"] = baby_clip(2.6, False, {"IdleMouth1": full(2.6)},
                                   {"EyeLid2": [blink(1.7)]}, event="AnimHappyCompleted")
    L["BabyHappyIdle2"] = baby_clip(2.4, False,
                                    {"IdleMouth1": [(0, 0.8), (1.4, 3)], "IdleMouth3": [(0.8, 1.4)]},
                                    {"EyeLid2": [blink(0.4)], "EyeLid4": [(0.9, 1.3)]},
                                    {"Cheeks": [(0.8, 1.4)]}, event="AnimHappyCompleted")
    L["BabyHappyIdle3"] = baby_clip(2.8, False, {"IdleMouth1": [(0, 1.0), (1.6, 3)],
                                                 "IdleMouth3": [(1.0, 1.6)]},
                                    {"EyeLid2": [blink(0.6), blink(2.2)]}, brows=6,
                                    event="AnimHappyCompleted")
    # crying idles: tears and a sad mouth, quick sobs; each raises AnimCryingCompleted
    sob = (3.0, 0.02, 2)
    L["BabyCryingIdle"] = baby_clip(2.4, False, {"CryMouth1": full(2.4)},
                                    {"EyeLid1": full(2.4)}, {"Tears": full(2.4)}, breathe=sob,
                                    event="AnimCryingCompleted")
    L["BabyCryingIdle2"] = baby_clip(2.2, False,
                                     {"CryMouth0": [(0, 0.7), (1.5, 3)], "CryMouth1": [(0.7, 1.5)]},
                                     {"EyeLid1": [(0, 0.7), (1.5, 3)], "EyeLid4": [(0.7, 1.5)]},
                                     {"Tears": full(2.2)}, breathe=sob,
                                     event="AnimCryingCompleted")
    L["BabyCryingIdle3"] = baby_clip(2.6, False,
                                     {"CryMouth1": [(0, 1.0), (1.5, 3)], "CryMouth2": [(1.0, 1.5)]},
                                     {"EyeLid1": [(0, 1.0), (1.5, 3)], "EyeLid4": [(1.0, 1.5)]},
                                     {"Tears": full(2.6)}, breathe=(3.0, 0.02, 3),
                                     event="AnimCryingCompleted")
    L["BabyCryOpenMouth"] = baby_clip(1.4, False, {"CryMouth2": full(1.4)},
                                      {"EyeLid4": full(1.4)}, {"Tears": full(1.4)},
                                      breathe=(8.0, 0.03, 1))
    L["BabySmile"] = baby_clip(0.9, False, {"IdleMouth3": full(0.9)}, {"EyeLid4": [(0.15, 0.65)]},
                               {"Cheeks": full(0.9)}, breathe=(8.0, 0.03, 1), brows=6)
    # drowsy, drowsier, asleep: slower breathing
    L["Sleepy"] = baby_clip(3.0, True, {"IdleMouth1": full(3)},
                            {"EyeLid1": [(0, 1.8), (2.4, 4)], "EyeLid2": [(1.8, 2.4)]},
                            breathe=(3.0, 0.02, 1))
    L["Sleepy2"] = baby_clip(3.2, True, {"IdleMouth1": [(0, 0.6), (1.4, 4)], "EatMouth2": [(0.6, 1.4)]},
                             {"EyeLid3": [(0, 1.2), (2.4, 4)], "EyeLid2": [(1.2, 2.4)]},
                             breathe=(3.0, 0.02, 1))
    L["Sleeping"] = baby_clip(3.6, True, {"IdleMouth1": full(3.6)}, {"EyeLid2": full(3.6)},
                              {"Zzz": full(3.6)}, breathe=(3.0, 0.03, 1), zzz=True)
    L["BabyBath"] = baby_clip(2.4, True, {"IdleMouth3": [(0, 1.2)], "IdleMouth1": [(1.2, 3)]},
                              {"EyeLid2": [blink(1.8)]}, {"Cheeks": [(0, 1.2)]})
    # feeding: mouth wide open, then chewing
    L["BabyWaitEatAnimation"] = baby_clip(1.6, True, {"EatMouth4": full(1.6)}, brows=6,
                                          breathe=(3.0, 0.02, 1))
    chew = [("EatMouth4", 0, 0.2), ("EatMouth2", 0.2, 0.4), ("EatMouth6", 0.4, 0.6),
            ("EatMouth2", 0.6, 0.8), ("EatMouth6", 0.8, 1.0), ("EatMouth1", 1.0, 1.2),
            ("EatMouth6", 1.2, 1.4), ("EatMouth1", 1.4, 2.0)]
    mouths = {}
    for m, a, b in chew:
        mouths.setdefault(m, []).append((a, b))
    L["BabyEatAnimation"] = baby_clip(1.6, False, mouths, {"EyeLid4": [(0.4, 0.9)]},
                                      {"Cheeks": full(1.6)}, breathe=(5.0, 0.02, 2))
    # tooth brushing: mouth open waiting, then scrubbed
    L["BrushTeethWait"] = baby_clip(1.6, True, {"MouthBT1": full(1.6)}, {"EyeLid2": [blink(1.1)]},
                                    breathe=(3.0, 0.02, 1))
    L["BrushTeeth"] = baby_clip(0.5, True, {"MouthBT1": [(0, 0.125), (0.25, 0.375)],
                                            "MouthBT2": [(0.125, 0.25), (0.375, 0.6)]},
                                {"EyeLid4": full(0.5)}, breathe=(2.0, 0.01, 1))
    for name, clip in L.items():
        write("animations/Baby/%s.clip.json" % name, clip)

    states = []
    for name, clip in L.items():
        states.append({"name": name, "clip": "Baby/" + name, "loop": clip["loop"]})

    def tr(frm, to, conds=(), exit_time=None, duration=0.1):
        t = {"from": frm, "to": to, "conditions": list(conds), "duration": duration}
        if exit_time is not None:
            t["hasExitTime"] = True
            t["exitTime"] = exit_time
        return t

    def eq(p, v):
        return {"parameter": p, "mode": "equals", "threshold": v}

    happy = ["BabyHappyIdle", "BabyHappyIdle2", "BabyHappyIdle3"]
    crying = ["BabyCryingIdle", "BabyCryingIdle2", "BabyCryingIdle3"]
    trs = [
        tr("Any State", "BabySmile", [{"parameter": "tSmile"}], duration=0.05),
        tr("Any State", "BabyCryOpenMouth", [{"parameter": "tCryOpenMouth"}], duration=0.05),
    ]
    # the idles vary themselves: at the end of a pass, the variant that "Happy" or "Crying"
    # names (set by the clip's own end event)
    for s in happy:
        for i, t in enumerate(happy):
            trs.append(tr(s, t, [eq("Happy", i + 1)], exit_time=1, duration=0.15))
    for s in crying:
        for i, t in enumerate(crying):
            trs.append(tr(s, t, [eq("Crying", i + 1)], exit_time=1, duration=0.15))
    # a smile, a meal and a loud cry end in the idle that fits the mood
    for s in ["BabySmile", "BabyEatAnimation"]:
        for i, t in enumerate(happy):
            trs.append(tr(s, t, [eq("Happy", i + 1)], exit_time=1, duration=0.15))
        trs.append(tr(s, "BabyHappyIdle", exit_time=1, duration=0.15))
    for i, t in enumerate(crying):
        trs.append(tr("BabyCryOpenMouth", t, [{"parameter": "bCrying", "mode": "true"},
                                              eq("Crying", i + 1)], exit_time=1, duration=0.15))
    trs.append(tr("BabyCryOpenMouth", "BabyCryingIdle", [{"parameter": "bCrying", "mode": "true"}],
                  exit_time=1, duration=0.15))
    trs.append(tr("BabyCryOpenMouth", "BabyHappyIdle", exit_time=1, duration=0.15))
    trs.append(tr("BrushTeethWait", "BrushTeeth", [{"parameter": "bBrushingTeeth", "mode": "true"}],
                  duration=0.05))
    trs.append(tr("BrushTeeth", "BrushTeethWait", [{"parameter": "bBrushingTeeth", "mode": "false"}],
                  duration=0.05))
    controller = {
        "parameters": [
            {"name": "Happy", "type": "int", "default": 0},
            {"name": "Crying", "type": "int", "default": 0},
            {"name": "bCrying", "type": "bool", "default": False},
            {"name": "bEat", "type": "bool", "default": False},
            {"name": "bBrushingTeeth", "type": "bool", "default": False},
            {"name": "tSmile", "type": "trigger"},
            {"name": "tCryOpenMouth", "type": "trigger"},
        ],
        "defaultState": "BabyHappyIdle",
        "states": states,
        "transitions": trs,
    }
    write("animations/Baby/Baby.controller.json", controller)


# ----------------------------------------------------------------------------- tutorial hand

def write_tutorial():
    def clip(length, loop, curves):
        return {"length": length, "loop": loop, "curves": curves}

    def pivot_scale(keys):
        return [curve("Size/HandPivot", "localScale.x", keys), curve("Size/HandPivot", "localScale.y", keys)]

    def ring(alpha_keys, scale_keys):
        return [curve("Size/HandPivot/TapRing", "color.a", alpha_keys, "Image"),
                curve("Size/HandPivot/TapRing", "localScale.x", scale_keys),
                curve("Size/HandPivot/TapRing", "localScale.y", scale_keys)]

    hand = {
        "default": clip(1, True, pivot_scale([[0, 1], [1, 1]]) + ring([[0, 0], [1, 0]], [[0, 1], [1, 1]])
                        + [curve("Size/HandPivot", "localRotation.z", [[0, 0], [1, 0]])]),
        # press and hold: the hand leans in and the ring shows under the fingertip
        "pointerDown": clip(0.3, False, pivot_scale([[0, 1], [0.25, 0.86], [0.3, 0.86]])
                            + ring([[0, 0], [0.25, 0.7], [0.3, 0.7]], [[0, 0.5], [0.25, 0.8], [0.3, 0.8]])
                            + [curve("Size/HandPivot", "localRotation.z", [[0, 0], [0.25, 6], [0.3, 6]])]),
        # two taps, each with a ring that spreads and fades
        "pointerTap": clip(1.0, False,
                           pivot_scale([[0, 1], [0.15, 0.84], [0.3, 1], [0.5, 1], [0.65, 0.84], [0.8, 1], [1, 1]])
                           + ring([[0, 0], [0.15, 0.9], [0.45, 0], [0.5, 0], [0.65, 0.9], [0.95, 0], [1, 0]],
                                  [[0, 0.4], [0.15, 0.5], [0.45, 1.3], [0.5, 0.4], [0.65, 0.5], [0.95, 1.3], [1, 1.3]])
                           + [curve("Size/HandPivot", "localRotation.z", [[0, 0], [1, 0]])]),
    }
    holder = {
        "Hidden": clip(1, True, [curve("", "alpha", [[0, 0], [1, 0]], "CanvasGroup")]),
        "ShowTutorial": clip(0.25, False, [curve("", "alpha", [[0, 0], [0.25, 1]], "CanvasGroup")]),
        "HideTutorial": clip(0.25, False, [curve("", "alpha", [[0, 1], [0.25, 0]], "CanvasGroup")]),
    }
    for name, c in hand.items():
        write("animations/Tutorial/Hand_%s.clip.json" % name, c)
    for name, c in holder.items():
        write("animations/Tutorial/Holder_%s.clip.json" % name, c)
    write("animations/Tutorial/TutorialHand.controller.json", {
        "parameters": [], "defaultState": "default", "transitions": [],
        "states": [{"name": n, "clip": "Tutorial/Hand_" + n, "loop": c["loop"]} for n, c in hand.items()]})
    write("animations/Tutorial/TutorialHolder.controller.json", {
        "parameters": [], "defaultState": "Hidden", "transitions": [],
        "states": [{"name": n, "clip": "Tutorial/Holder_" + n, "loop": c["loop"]} for n, c in holder.items()]})
    # The fingertip sits at (70, 20) of the 200 x 240 hand sprite (from the top left), so the
    # picture is offset to put the fingertip on the hand's own position, where markers place it.
    prefab = {
        "name": "Tutorial",
        "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Tutorial", "animTutorial": "TutorialHolder/Hand",
             "animTutorialHolder": "TutorialHolder", "repeatTime": 2},
        ],
        "children": [{
            "name": "TutorialHolder",
            "components": [
                {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False, "interactable": False},
                {"type": "Animator", "controller": "Tutorial/TutorialHolder"},
            ],
            "children": [{
                "name": "Hand",
                "components": [{"type": "Animator", "controller": "Tutorial/TutorialHand"}],
                "children": [{
                    # a large hand: half as big again as the picture's own size
                    "name": "Size", "scale": 1.5,
                    "children": [{
                    "name": "HandPivot",
                    "children": [
                        {"name": "TapRing", "components": [
                            {"type": "Image", "sprite": "ui/TutorialTapRing", "raycastTarget": False,
                             "color": [1, 1, 1, 0]}]},
                        {"name": "HandImage", "position": [30, -100], "components": [
                            {"type": "Image", "sprite": "ui/TutorialHand", "raycastTarget": False,
                             "color": [1, 1, 1, 0.85]}]},
                    ],
                    }],
                }],
            }],
        }],
    }
    write("prefabs/Tutorial.json", prefab)


# ----------------------------------------------------------------------------- progress bar

def write_progress_bar():
    prefab = {
        "name": "ProgressBar",
        "components": [
            {"type": "RectTransform", "sizeDelta": [760, 96]},
            {"type": "ProgressBar", "ProgressBarFill": "Fill"},
        ],
        "children": [
            {"name": "Frame", "components": [
                {"type": "Image", "sprite": "ui/ProgressBarFrame", "raycastTarget": False}]},
            {"name": "Fill", "position": [-10, 2], "components": [
                {"type": "Image", "sprite": "ui/ProgressBarFill", "raycastTarget": False,
                 "fillMethod": "Horizontal", "fillOrigin": 0, "fillAmount": 0}]},
            {"name": "Star", "position": [372, 4], "components": [
                {"type": "Image", "sprite": "ui/ProgressStar", "raycastTarget": False}]},
        ],
    }
    write("prefabs/ProgressBar.json", prefab)


def main(argv):
    global ASSETS
    if len(argv) > 1 or (argv and argv[0].startswith("-")):
        raise SystemExit("usage: rig_assets.py [output root]"
                         "   (tools/regenerate --check compares with the committed files)")
    ASSETS = os.path.join(argv[0] if argv else ROOT, "assets")
    write_baby_prefab()
    write_baby_animations()
    write_tutorial()
    write_progress_bar()


if __name__ == "__main__":
    main(sys.argv[1:])
