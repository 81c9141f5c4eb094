#!/usr/bin/env python3
"""Writes the infantry enemies' data: the infantry and bomber skeletons, vector sprites, frame
animator controllers, the enemy shot templates and one template per enemy kind.

Run from the repository root: python3 scripts/content/enemies.py
"""
import copy
import json
import math
import os

import effectkit
import spritekit as sk
from spritekit import INK, circle, ellipse, ink, line, poly, rect, rr

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data")


def write(rel, doc):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


# ---------------------------------------------------------------- infantry skeleton
# Built on the project's humanoid rig (faces right; the templates mirror it to face left).
human = json.load(open(os.path.join(ROOT, "skeletons", "humanoid.json")))
infantry = {"bones": human["bones"], "slots": copy.deepcopy(human["slots"]), "skins": {}, "animations": {}}
# A backpack behind the torso and a face band on the head.
infantry["slots"].insert(4, {"name": "pack", "bone": "torso", "attachment": "pack"})
infantry["slots"].insert(7, {"name": "band", "bone": "head", "attachment": "band"})
# The face over the head, under the helmet.
infantry["slots"].insert(7, {"name": "face", "bone": "head", "attachment": "face"})


def part(sprite, x, y, sx, sy, color, rotation=0):
    a = {"sprite": sprite, "x": x, "y": y, "scaleX": sx, "scaleY": sy, "color": color}
    if rotation:
        a["rotation"] = rotation
    return a


# The soldiers are drawn like the player: outlined, shaded vector parts, white so that a skin tints
# them. Uniforms are warm and saturated, away from every zone's greens, sands, snow and night.
IP = "Enemies/Infantry/"
LIGHT, DARK = "#D4D4D8", "#8C8C94"


def infantry_sprites():
    arc = lambda cx, cy, rx, ry, a0, a1, n=10: [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
                                                 cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n)))
                                                for i in range(n + 1)]
    sp = {}
    sp["Torso"] = [ink(rr(-0.18, -0.03, 0.36, 0.61, 0.08, shade=0.25)),
                   ink(rr(-0.19, 0.02, 0.38, 0.09, 0.03, fill=DARK), 0.022),
                   ink(rr(0.02, 0.3, 0.12, 0.1, 0.02, fill=LIGHT), 0.018),
                   line([(-0.12, 0.56), (0.1, 0.12)], 0.03, color=DARK),
                   ink(rr(-0.08, 0.5, 0.2, 0.08, 0.03, fill=LIGHT), 0.018)]
    sp["Pack"] = [ink(rr(-0.3, 0.1, 0.17, 0.4, 0.05, shade=0.25)),
                  ink(rr(-0.32, 0.2, 0.08, 0.14, 0.03, fill=LIGHT), 0.018)]
    sp["Head"] = [ink(rect(-0.06, -0.05, 0.12, 0.1)),
                  ink(ellipse(0.0, 0.17, 0.16, 0.17, shade=0.12)),
                  ink(poly([(0.145, 0.21), (0.2, 0.14), (0.14, 0.125)]), 0.02),
                  ink(ellipse(-0.05, 0.16, 0.035, 0.05, fill=LIGHT), 0.018)]
    # Eyes, an angry brow and a set mouth; not tinted.
    sp["Face"] = [ellipse(0.09, 0.19, 0.028, 0.034, fill="#FFFFFF", outline=INK, outlineWidth=0.014),
                  circle(0.103, 0.186, 0.016, fill=INK),
                  line([(0.05, 0.255), (0.135, 0.225)], 0.026),
                  line([(0.07, 0.075), (0.13, 0.085)], 0.018)]
    sp["Helmet"] = [ink(poly(arc(0.0, 0.22, 0.2, 0.19, 0, 180), shade=0.3)),
                    ink(rr(-0.21, 0.2, 0.44, 0.05, 0.02, fill=LIGHT)),
                    line([(0.04, 0.21), (0.09, 0.03)], 0.018, color=DARK),
                    line(arc(0.0, 0.22, 0.15, 0.13, 40, 120, 6), 0.018, color="#FFFFFF", opacity=0.5)]
    sp["Beret"] = [ink(ellipse(-0.02, 0.31, 0.2, 0.08, shade=0.2, rotation=8)),
                   ink(rr(-0.17, 0.26, 0.33, 0.05, 0.02, fill=LIGHT), 0.018),
                   circle(0.08, 0.35, 0.02, fill=DARK)]
    sp["Band"] = [ink(rr(-0.165, 0.22, 0.33, 0.07, 0.03, shade=0.15)),
                  ink(poly([(-0.15, 0.26), (-0.29, 0.19), (-0.27, 0.14), (-0.13, 0.23)]), 0.018)]
    sp["Goggles"] = [line([(-0.16, 0.22), (0.06, 0.22)], 0.04, color=DARK),
                     ink(rr(0.04, 0.16, 0.14, 0.075, 0.03, fill=LIGHT), 0.02),
                     rect(0.07, 0.2, 0.05, 0.015, fill="#FFFFFF", opacity=0.8)]
    sp["UpperArm"] = [ink(rr(-0.07, -0.075, 0.38, 0.15, 0.07, shade=0.2))]
    sp["Forearm"] = [ink(rr(-0.05, -0.06, 0.3, 0.12, 0.06, shade=0.2)),
                     ink(circle(0.28, 0.0, 0.065, shade=0.2)),
                     line([(0.0, -0.04), (0.0, 0.04)], 0.02, color=DARK)]
    sp["Thigh"] = [ink(rr(-0.08, -0.095, 0.56, 0.19, 0.08, shade=0.2)),
                   ink(rr(0.14, -0.05, 0.14, 0.1, 0.02, fill=LIGHT), 0.016)]
    sp["Shin"] = [ink(rr(-0.06, -0.08, 0.44, 0.16, 0.07, shade=0.2)),
                  ink(poly([(0.34, -0.09), (0.5, -0.09), (0.5, 0.2), (0.43, 0.22), (0.4, 0.08), (0.34, 0.08)],
                           fill=DARK, shade=0.2)),
                  line([(0.49, -0.08), (0.49, 0.19)], 0.03, color=INK)]
    for name, shapes in sp.items():
        sk.write(IP + name, sk.build(shapes))


def part(sprite, x, y, sx, sy, color, rotation=0):
    a = {"sprite": sprite, "x": x, "y": y, "scaleX": sx, "scaleY": sy, "color": color}
    if rotation:
        a["rotation"] = rotation
    return a


def att(sprite, color, **kw):
    a = {"sprite": sprite, "color": color}
    a.update(kw)
    return a


# What each kind holds, drawn with the player's pieces: the rifle scaled so its muzzle lands on the
# muzzle bone (0.36 ahead of the hand).
HELD = {
    "rifle": att("Characters/Player/Rifle", "#FFFFFF", scaleX=0.75, scaleY=0.75),
    "darkRifle": att("Characters/Player/Rifle", "#9FB4BC", scaleX=0.75, scaleY=0.75),
    "grenade": att("Characters/Player/GrenadeHeld", "#FFFFFF", x=-0.02),
    "knife": att("Characters/Player/Knife", "#FFFFFF", scaleX=0.85, scaleY=0.85),
}


def skin(uniform, dark, skin_tone, helmet, held="rifle", band=None, headgear="Helmet", pack="#4A4A30",
         pants="#45464E", boots="#3A3330"):
    s = {
        "armBack": {"armBack": att(IP + "UpperArm", dark)},
        "forearmBack": {"forearmBack": att(IP + "Forearm", skin_tone)},
        "legBack": {"legBack": att(IP + "Thigh", pants)},
        "shinBack": {"shinBack": att(IP + "Shin", pants)},
        "pack": {"pack": att(IP + "Pack", pack)},
        "torso": {"torso": att(IP + "Torso", uniform)},
        "head": {"head": att(IP + "Head", skin_tone)},
        "face": {"face": att(IP + "Face", "#FFFFFF")},
        "helmet": {"helmet": att(IP + headgear, helmet)},
        "legFront": {"legFront": att(IP + "Thigh", pants)},
        "shinFront": {"shinFront": att(IP + "Shin", pants)},
        "gun": {"gun": HELD[held]},
        "armFront": {"armFront": att(IP + "UpperArm", uniform)},
        "forearmFront": {"forearmFront": att(IP + "Forearm", skin_tone)},
    }
    if band:
        kind, color = band
        s["band"] = {"band": att(IP + kind, color)}
    return s


infantry["skins"] = {
    "default": skin("#B5483A", "#8E3A30", "#D9A066", "#6E737C"),
    "rifleman": skin("#B5483A", "#8E3A30", "#D9A066", "#6E737C"),
    "grenadier": skin("#D07A2A", "#A8621F", "#C68E5A", "#5E6238", held="grenade", pack="#6B4E2E"),
    "knife": skin("#3F6FB0", "#30568A", "#C68E5A", "#2E353C", held="knife", band=("Band", "#E03A2A"),
                  headgear="Beret"),
    "rifleman03": skin("#94507E", "#743E62", "#D9A066", "#4A3B50", headgear="Beret", pants="#3E3A46"),
    "charger": skin("#D8402C", "#A83222", "#C68E5A", "#2A2A2A", held="knife", band=("Band", "#F2C53A"),
                    headgear="Beret"),
    "frogman": skin("#2A96A6", "#207482", "#C68E5A", "#1A4A55", held="darkRifle", band=("Goggles", "#7FD4E8"),
                    pack="#3A5F66", pants="#1F5A66", boots="#1A2A30"),
}
infantry_sprites()


def rot(bone, keys, curve="InOutSine"):
    return {bone: {"rotate": [{"time": t, "angle": a, "curve": curve} for t, a in keys]}}


move = copy.deepcopy(human["animations"]["run"])
move["duration"] = 0.6
idle = copy.deepcopy(human["animations"]["idle"])
attack = copy.deepcopy(human["animations"]["shoot"])
# Arms forward into the aim for the attack.
die = {"duration": 0.5, "bones": {}}
for b in (rot("hip", [(0, 0), (0.35, -80), (0.5, -90)], "OutQuad"),
          rot("armFront", [(0, 0), (0.3, 60)]), rot("armBack", [(0, 0), (0.3, 50)]),
          rot("legFront", [(0, 0), (0.3, 20)]), rot("head", [(0, 0), (0.4, -20)])):
    die["bones"].update(b)
die["bones"]["hip"]["translate"] = [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": -0.3, "y": -0.75, "curve": "OutQuad"}]
die["slots"] = {"gun": {"attachment": [{"time": 0.2, "name": None}]}}
infantry["animations"] = {"move": move, "idle": idle, "attack": attack, "die": die}
write("skeletons/Infantry.json", infantry)

# ---------------------------------------------------------------- bomber helicopter skeleton
bomber = {
    "bones": [{"name": "root"}, {"name": "hull", "parent": "root", "y": 0.1},
              {"name": "tail", "parent": "hull", "x": 0.75, "y": 0.12},
              {"name": "mast", "parent": "hull", "y": 0.42}, {"name": "rotor", "parent": "mast", "y": 0.06},
              {"name": "tailRotor", "parent": "tail", "x": 0.55, "y": 0.05}],
    "slots": [{"name": "tail", "bone": "tail", "attachment": "tail"},
              {"name": "tailRotor", "bone": "tailRotor", "attachment": "tailRotor"},
              {"name": "skids", "bone": "hull", "attachment": "skids"},
              {"name": "hull", "bone": "hull", "attachment": "hull"},
              {"name": "canopy", "bone": "hull", "attachment": "canopy"},
              {"name": "bay", "bone": "hull", "attachment": "bay"},
              {"name": "mast", "bone": "mast", "attachment": "mast"},
              {"name": "rotor", "bone": "rotor", "attachment": "rotor"}],
    "skins": {"default": {slot: {slot: {"sprite": "Enemies/Bomber/" + slot[0].upper() + slot[1:]}}
                          for slot in ("tail", "tailRotor", "skids", "hull", "canopy", "bay", "mast", "rotor")}},
    "animations": {
        "idle": {"duration": 0.2, "bones": {
            "rotor": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.1, "x": 0.15, "y": 1},
                                {"time": 0.2, "x": 1, "y": 1}]},
            "tailRotor": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.2, "angle": 360}]},
            "hull": {"translate": [{"time": 0, "x": 0, "y": 0, "curve": "InOutSine"},
                                   {"time": 0.1, "x": 0, "y": 0.02, "curve": "InOutSine"},
                                   {"time": 0.2, "x": 0, "y": 0}]}}},
        "die": {"duration": 1.2, "bones": {
            "hull": {"rotate": [{"time": 0, "angle": 0}, {"time": 1.2, "angle": 35, "curve": "InQuad"}]},
            "rotor": {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.3, "x": 0.2, "y": 1},
                                {"time": 0.6, "x": 1, "y": 1}, {"time": 1.2, "x": 0.6, "y": 1}]}},
            "slots": {"canopy": {"color": [{"time": 0, "color": "#FFFFFF"}, {"time": 0.6, "color": "#555555"}]}}},
    },
}
write("skeletons/Bomber.json", bomber)

# ---------------------------------------------------------------- sprites
write("sprites/Enemies/EnemyBullet.json", {
    "size": [0.2, 0.2], "canvas": [40, 40],
    "shapes": [{"type": "circle", "center": [20, 20], "radius": 18, "fill": "#FF5A3C", "opacity": 0.45},
               {"type": "circle", "center": [20, 20], "radius": 10, "fill": "#FFE0A0",
                "outline": "#B02010", "outlineWidth": 3}]})
write("sprites/Enemies/Grenade.json", {
    "size": [0.22, 0.26], "canvas": [44, 52],
    "shapes": [{"type": "ellipse", "center": [22, 22], "radii": [18, 21], "fill": "#4E6A2E", "shade": 0.3,
                "outline": "#1E2A12", "outlineWidth": 3},
               {"type": "rect", "rect": [16, 40, 12, 8], "fill": "#8A8A8A"},
               {"type": "line", "points": [[28, 46], [36, 50]], "width": 3, "color": "#B0B0B0"}]})
write("sprites/Enemies/Bomb.json", {
    "size": [0.26, 0.42], "canvas": [52, 84],
    "shapes": [{"type": "ellipse", "center": [26, 34], "radii": [22, 32], "fill": "#3C3C44", "shade": 0.35,
                "outline": "#141418", "outlineWidth": 3},
               {"type": "polygon", "points": [[10, 70], [42, 70], [48, 84], [4, 84]], "fill": "#55555E"},
               {"type": "rect", "rect": [6, 30, 40, 6], "fill": "#D0A020"}]})
write("sprites/Enemies/Parachute.json", {
    "size": [1.8, 1.6], "pivot": [0.5, 0], "canvas": [180, 160],
    "shapes": [
        {"type": "line", "points": [[90, 0], [10, 100]], "width": 2, "color": "#DDDDDD"},
        {"type": "line", "points": [[90, 0], [170, 100]], "width": 2, "color": "#DDDDDD"},
        {"type": "line", "points": [[90, 0], [60, 100]], "width": 2, "color": "#DDDDDD"},
        {"type": "line", "points": [[90, 0], [120, 100]], "width": 2, "color": "#DDDDDD"},
        {"type": "polygon", "points": [[4, 100], [30, 140], [90, 158], [150, 140], [176, 100], [150, 110],
                                       [120, 104], [90, 110], [60, 104], [30, 110]],
         "fill": "#C8D0B8", "shade": 0.25, "outline": "#6A7060", "outlineWidth": 2},
        {"type": "polygon", "points": [[60, 104], [75, 150], [105, 150], [120, 104], [90, 110]],
         "fill": "#A04A3A", "opacity": 0.8}]})
# ---------------------------------------------------------------- the captain and the helicopters
# Drawn like the soldiers: outlined and shaded, in the enemy's warm colours.
def air_sprites():
    skin_tone, coat, pants, gold = "#D9A066", "#2F62A8", "#3A3C48", "#E0B040"
    # The captain faces left; his origin is between his feet.
    sk.write("Enemies/Captain", sk.build([
        ink(rr(-0.13, 0.0, 0.11, 0.44, 0.04, fill=pants, shade=0.2)),
        ink(rr(0.02, 0.0, 0.11, 0.44, 0.04, fill=pants, shade=0.2)),
        ink(rr(-0.17, -0.01, 0.16, 0.08, 0.03, fill="#2A2622")), ink(rr(-0.02, -0.01, 0.16, 0.08, 0.03, fill="#2A2622")),
        ink(rr(-0.18, 0.36, 0.36, 0.54, 0.07, fill=coat, shade=0.25)),
        ink(rect(-0.19, 0.58, 0.38, 0.06, fill=gold), 0.02),
        line([(-0.02, 0.88), (-0.02, 0.4)], 0.02, color="#1E3A66"),
        *[circle(-0.07, 0.8 - 0.1 * i, 0.018, fill=gold) for i in range(3)],
        ink(rect(-0.05, 0.86, 0.1, 0.06, fill=skin_tone)),
        ink(ellipse(0.0, 1.0, 0.145, 0.15, fill=skin_tone, shade=0.12)),
        ink(poly([(-0.13, 1.03), (-0.19, 0.97), (-0.13, 0.95)], fill=skin_tone), 0.02),
        ellipse(-0.07, 1.02, 0.024, 0.03, fill="#FFFFFF", outline=INK, outlineWidth=0.012),
        circle(-0.08, 1.018, 0.014, fill=INK),
        line([(-0.12, 1.075), (-0.04, 1.055)], 0.022),
        line([(-0.1, 0.92), (-0.05, 0.925)], 0.016),
        ink(poly([(-0.17, 1.07), (0.16, 1.07), (0.2, 1.21), (-0.13, 1.2)], fill="#1E3A66", shade=0.25)),
        ink(poly([(-0.26, 1.06), (-0.02, 1.06), (-0.02, 1.1), (-0.2, 1.1)], fill="#1A1C22"), 0.02),
        ink(circle(0.0, 1.14, 0.03, fill=gold), 0.014),
        ink(rr(-0.38, 0.64, 0.16, 0.07, 0.02, fill="#2B2B2E")),
        ink(rr(-0.3, 0.6, 0.3, 0.11, 0.05, fill=coat, shade=0.2)),
        ink(circle(-0.24, 0.645, 0.055, fill=skin_tone)),
    ], box=(-0.4, 0.0, 0.4, 1.5)))
    sk.write("Enemies/CaptainDown", sk.build([
        ink(rr(-0.45, 0.04, 0.7, 0.26, 0.06, fill=coat, shade=0.2)),
        ink(rect(-0.1, 0.04, 0.06, 0.26, fill=gold), 0.02),
        ink(rr(0.21, 0.04, 0.42, 0.1, 0.04, fill=pants)),
        ink(rr(0.2, 0.15, 0.4, 0.1, 0.04, fill=pants)),
        ink(circle(-0.56, 0.17, 0.13, fill=skin_tone)),
        line([(-0.6, 0.2), (-0.52, 0.17)], 0.02),
        ink(poly([(-0.73, 0.08), (-0.67, 0.3), (-0.57, 0.32), (-0.63, 0.04)], fill="#1E3A66")),
        line([(-0.35, 0.32), (-0.15, 0.44)], 0.05, color="#2B2B2E"),
    ], box=(-0.75, 0.0, 0.75, 0.5)))


def heli_sprites():
    hull, stripe, dark, glass = "#B04A36", "#F0D8A8", "#2A2A30", "#8FD0EA"
    # Masknell: faces left, origin under the rotor mast.
    sk.write("Enemies/Masknell", sk.build([
        ink(poly([(0.1, 0.06), (0.9, 0.1), (0.9, 0.17), (0.1, 0.2)], fill=hull, shade=0.25)),
        ink(poly([(0.8, 0.12), (0.9, 0.13), (0.97, 0.34), (0.9, 0.34)], fill=hull, shade=0.2)),
        ink(circle(0.88, 0.24, 0.075, fill="#5A5A64", opacity=0.7), 0.016),
        line([(-0.4, -0.3), (-0.4, -0.18)], 0.035, color=dark), line([(0.02, -0.3), (0.02, -0.18)], 0.035, color=dark),
        ink(rr(-0.66, -0.35, 0.98, 0.06, 0.03, fill=dark)),
        ink(ellipse(-0.2, 0.04, 0.62, 0.28, fill=hull, shade=0.3)),
        poly([(-0.36, -0.02), (0.4, 0.0), (0.38, 0.06), (-0.34, 0.06)], fill=stripe),
        ink(ellipse(-0.58, 0.1, 0.22, 0.16, fill=glass, shade=0.2), 0.024),
        ellipse(-0.62, 0.15, 0.08, 0.045, fill="#FFFFFF", opacity=0.7),
        *[circle(-0.1 + 0.14 * i, -0.12, 0.016, fill=dark) for i in range(4)],
        ink(rect(-0.24, 0.3, 0.08, 0.2, fill=dark), 0.02),
        ink(rr(-0.92, 0.5, 1.52, 0.05, 0.025, fill="#3A3A42")),
    ], box=(-1.0, -0.4, 1.0, 0.6)))
    sk.write("Enemies/MasknellGun", sk.build([
        ink(circle(0, 0, 0.075, fill="#4A4A52", shade=0.3)),
        ink(rr(0.0, -0.035, 0.48, 0.07, 0.02, fill="#3A3A42", shade=0.25)),
        ink(rect(0.44, -0.045, 0.05, 0.09, fill=dark), 0.016),
    ], box=(-0.09, -0.1, 0.51, 0.1)))
    B = "Enemies/Bomber/"
    body, band = "#5A6074", "#D8402C"
    sk.write(B + "Tail", sk.build([ink(poly([(-0.07, -0.07), (0.63, -0.035), (0.63, 0.035), (-0.07, 0.07)], fill=body, shade=0.25)),
                                   ink(poly([(0.5, 0.02), (0.62, 0.02), (0.66, 0.2), (0.58, 0.2)], fill=body)),
                                   rect(0.2, -0.05, 0.06, 0.1, fill=band)]))
    sk.write(B + "TailRotor", sk.build([ink(circle(0, 0, 0.15, fill="#3A3A42", opacity=0.55), 0.016),
                                        ink(circle(0, 0, 0.035, fill=dark), 0.014)]))
    sk.write(B + "Skids", sk.build([line([(-0.3, -0.34), (-0.3, -0.22)], 0.035, color=dark),
                                    line([(0.25, -0.34), (0.25, -0.22)], 0.035, color=dark),
                                    ink(rr(-0.5, -0.385, 1.0, 0.05, 0.025, fill=dark))]))
    sk.write(B + "Hull", sk.build([ink(ellipse(0, 0, 0.65, 0.31, fill=body, shade=0.3)),
                                   poly([(-0.5, -0.06), (0.6, -0.04), (0.6, 0.02), (-0.5, 0.0)], fill=band),
                                   *[circle(-0.2 + 0.15 * i, 0.14, 0.016, fill=dark) for i in range(4)]]))
    sk.write(B + "Canopy", sk.build([ink(ellipse(-0.36, 0.06, 0.23, 0.18, fill=glass, shade=0.2), 0.024),
                                     ellipse(-0.41, 0.12, 0.08, 0.045, fill="#FFFFFF", opacity=0.7)]))
    sk.write(B + "Bay", sk.build([ink(rr(-0.2, -0.28, 0.5, 0.12, 0.03, fill="#3A3228", shade=0.2)),
                                  line([(0.05, -0.27), (0.05, -0.17)], 0.016, color="#E0B040")]))
    sk.write(B + "Mast", sk.build([ink(rect(-0.04, -0.07, 0.08, 0.14, fill=dark), 0.02)]))
    sk.write(B + "Rotor", sk.build([ink(rr(-1.1, -0.025, 2.2, 0.05, 0.025, fill="#2E2E36"), 0.02),
                                    ink(circle(0, 0, 0.04, fill="#5A5A64"), 0.014)]))


air_sprites()
heli_sprites()


write("sprites/Enemies/Smoke.json", {
    "size": [0.8, 0.8], "canvas": [80, 80],
    "shapes": [{"type": "circle", "center": [30, 34], "radius": 22, "fill": "#404040", "opacity": 0.7},
               {"type": "circle", "center": [50, 44], "radius": 18, "fill": "#555555", "opacity": 0.6},
               {"type": "circle", "center": [42, 28], "radius": 14, "fill": "#2E2E2E", "opacity": 0.7}]})

# ---------------------------------------------------------------- frame animators
# The soldiers' die: the body lies down; alive again on every wake (the animator restarts then).
write("anims/EnemyDie.json", {
    "parameters": {"die": "Trigger"},
    "clips": [{"name": "alive", "length": 0.1, "loop": True,
               "curves": [{"path": "Body", "property": "rotation", "keys": [[0, 0]]},
                          {"path": "Body", "property": "alpha", "keys": [[0, 1]]}]},
              {"name": "die", "length": 2,
               "curves": [{"path": "Body", "property": "alpha", "keys": [[0, 1], [1.4, 1], [2, 0]]}]}],
    "states": [{"name": "alive"}, {"name": "die"}],
    "default": "alive",
    "transitions": [{"from": "alive", "to": "die", "when": [{"param": "die"}]}]})
# The captain: descends under the chute, fires on "attack", drops the chute near the ground.
write("anims/Captain.json", {
    "parameters": {"die": "Trigger", "attack": "Trigger", "height": "Float"},
    "clips": [{"name": "descend", "length": 1, "loop": True,
               "curves": [{"path": "Chute", "property": "active", "keys": [[0, 1]]},
                          {"path": "Flash", "property": "active", "keys": [[0, 0]]},
                          {"path": "Chute", "property": "rotation", "mode": "Smooth",
                           "keys": [[0, -4], [0.5, 4], [1, -4]]}]},
              {"name": "shoot", "length": 0.25,
               "curves": [{"path": "Flash", "property": "active", "keys": [[0, 1], [0.12, 0]]}]},
              {"name": "landed", "length": 0.5, "loop": True,
               "curves": [{"path": "Chute", "property": "active", "keys": [[0, 0]]},
                          {"path": "Flash", "property": "active", "keys": [[0, 0]]}]},
              {"name": "die", "length": 0.5,
               "curves": [{"path": "Chute", "property": "active", "keys": [[0, 0]]},
                          {"path": "", "property": "rotation", "keys": [[0, 0], [0.4, 30]]}]}],
    "states": [{"name": "descend"}, {"name": "shoot"}, {"name": "landed"}, {"name": "die"}],
    "default": "descend",
    "transitions": [{"from": "Any", "to": "die", "when": [{"param": "die"}]},
                    {"from": "descend", "to": "shoot", "when": [{"param": "attack"}]},
                    {"from": "landed", "to": "shoot", "when": [{"param": "attack"}]},
                    {"from": "shoot", "to": "descend", "exitTime": 1, "when": [{"param": "height", "greater": 0.7}]},
                    {"from": "shoot", "to": "landed", "exitTime": 1, "when": [{"param": "height", "less": 0.7}]},
                    {"from": "descend", "to": "landed", "when": [{"param": "height", "less": 0.7}]}]})

# ---------------------------------------------------------------- enemy shots
def shot(name, sprite, size, gravity, extra, collider=None, layer="EnemyBullet"):
    comps = [{"type": "Rigidbody2D", "gravityScale": gravity, "mass": 1},
             collider or {"type": "CircleCollider2D", "radius": size, "isTrigger": True},
             dict({"type": "Bullet", "isDestroyed": True, "autoDestroyTime": 3, "damage": 1}, **extra),
             {"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": "Effects", "sortingOrder": 2}]
    return {"name": name, "layer": layer, "components": comps}


write("templates/Enemies/Shots/EnemyBullet.json",
      shot("EnemyBullet", "Enemies/EnemyBullet", 0.08, 0,
           {"particleExplosion": "NormalExplosion", "isDestroyedOnHit": True, "blowSound": "impact_bullet",
            "fireSound": "shot_enemy"}))
write("templates/Enemies/Shots/EnemyGrenade.json",
      shot("EnemyGrenadeBomb", "Enemies/Grenade", 0.1, 1,
           {"particleExplosion": "GrenadeBlast", "isDestroyedOnHit": True, "isAoeDamage": True, "aoeRange": 1.2,
            "layerMask": ["Character"], "blowSound": "grenade_blast", "isRotateOnFlying": True,
            "autoDestroyTime": 4}))
write("templates/Enemies/Shots/ShobuBomb.json",
      shot("ShobuBomb", "Enemies/Bomb", 0.13, 1,
           {"particleExplosion": "GrenadeBlast", "isDestroyedOnHit": True, "isAoeDamage": True, "aoeRange": 1.4,
            "layerMask": ["Character"], "blowSound": "grenade_blast", "autoDestroyTime": 5}))


def child_shot(path, pos, name="Bullet", rotation=0):
    o = {"template": path, "name": name, "active": False, "position": pos}
    if rotation:
        o["rotation"] = rotation
    return o


# ---------------------------------------------------------------- enemy templates
def foot_soldier(name, kind, skin_name, fields, bullet=None, hp=3, coins=20, die="enemy_die_soldier",
                 gravity=1, scale=0.9, muzzle=(-0.75, 1.05)):
    fields = dict({"type": kind, "hp": hp, "dollarRewared": coins, "runSpeed": 1.2, "attackRange": 5,
                   "flipDelayTime": 1, "delayDieAnimTime": 2, "skeletonAnim": "@Body", "_anim": "@",
                   "dieSound": die, "appearSound": "enemy_appear"}, **fields)
    children = [{"name": "Body", "scale": [-scale, scale, 1],
                 "components": [{"type": "SkeletonAnimation", "skeletonData": "Infantry",
                                 "initialSkinName": skin_name, "animationName": "move", "loop": True,
                                 "sortingLayer": "Characters", "sortingOrder": 1}]}]
    if bullet:
        children.append(child_shot(bullet, list(muzzle)))
    return {
        "name": name, "tag": "Enemy", "layer": "Enemy",
        "components": [
            {"type": "Rigidbody2D", "freezeRotation": True, "mass": 1, "gravityScale": gravity},
            {"type": "BoxCollider2D", "offset": [0, 0.8], "size": [0.6, 1.35], "sharedMaterial": "Body"},
            {"type": "CircleCollider2D", "offset": [0, 0.16], "radius": 0.16},
            fields,
            {"type": "Animator", "controller": "EnemyDie"}],
        "children": children}


write("templates/Enemies/Soldier01_Rifle.json",
      foot_soldier("Soldier01_Rifle", "Soldier01", "rifleman", {"attackSpeed": 1.6},
                   bullet="Enemies/Shots/EnemyBullet"))
write("templates/Enemies/Soldier01_Grenade.json",
      foot_soldier("Soldier01_Grenade", "Soldier01", "grenadier",
                   {"isThrowGrenade": True, "attackSpeed": 2.2, "throwForce": 200, "throwUpForce": 150,
                    "attackRange": 6},
                   bullet="Enemies/Shots/EnemyGrenade"))
write("templates/Enemies/Soldier03_Knife.json",
      foot_soldier("Soldier03_Knife", "Soldier03", "knife",
                   {"_isMelee": True, "attackSpeed": 1, "attackRange": 0.9, "runSpeed": 1.8}, hp=2, coins=10))
write("templates/Enemies/Soldier03_Rifle.json",
      foot_soldier("Soldier03_Rifle", "Soldier03", "rifleman03", {"_isMelee": False, "attackSpeed": 1.5},
                   bullet="Enemies/Shots/EnemyBullet"))
write("templates/Enemies/Soldier05.json",
      foot_soldier("Soldier05", "Soldier05", "charger", {"runSpeed": 2.6, "_attackTime": 0.7, "autoFlip": False},
                   hp=2, coins=20))
# The frogman aims from its feet at the player's chest: a shot leaving just above the feet flies
# parallel to that line and arrives at chest height whatever the height it fires from.
frog = foot_soldier("FrogMan", "FrogMan", "frogman", {"runSpeed": 0, "attackRange": 8}, hp=2, coins=20,
                    bullet="Enemies/Shots/EnemyBullet", muzzle=(-0.6, 0.15))
write("templates/Enemies/FrogMan.json", frog)

write("templates/Enemies/Captain.json", {
    "name": "Captain", "tag": "Enemy", "layer": "Enemy",
    "components": [
        {"type": "Rigidbody2D", "freezeRotation": True, "mass": 1, "gravityScale": 0.2},
        {"type": "BoxCollider2D", "offset": [0, 0.7], "size": [0.6, 1.3], "sharedMaterial": "Body"},
        {"type": "CircleCollider2D", "offset": [0, 0.12], "radius": 0.12},
        {"type": "SpriteRenderer", "sprite": "Enemies/Captain", "sortingLayer": "Characters"},
        {"type": "Captain", "hp": 4, "dollarRewared": 40, "runSpeed": 0, "attackRange": 10, "delayAttackTime": 0.35,
         "attackSpeed": 3, "bulletNumber": 3, "bulletForce": 500, "DieSpr": "Enemies/CaptainDown",
         "spriteRen": "@", "_anim": "@", "dieSound": "enemy_die_soldier", "appearSound": "enemy_appear",
         "delayDieAnimTime": 2.5},
        {"type": "Animator", "controller": "Captain"}],
    "children": [
        {"name": "Chute", "position": [0, 1.35],
         "components": [{"type": "SpriteRenderer", "sprite": "Enemies/Parachute", "sortingLayer": "Characters",
                         "sortingOrder": -1}]},
        {"name": "Flash", "active": False, "position": [-0.55, 0.7],
         "components": [{"type": "SpriteRenderer", "sprite": "Effects/Spark", "sortingLayer": "Effects"}]},
        child_shot("Enemies/Shots/EnemyBullet", [-0.5, 0.7])]})


def heli_common(kind, fields):
    return dict({"type": kind, "hp": 8, "dollarRewared": 60, "runSpeed": 1.5, "attackRange": 12,
                 "destroyedOnOutOfScreen": False, "delayDieAnimTime": 4, "dieSound": "enemy_die_flyer",
                 "appearSound": "enemy_appear", "particleExplosion": "UnitExplosion", "isNotAllowMeleeAttack": True},
                **effectkit.ARMOURED, **fields)


write("templates/Enemies/Masknell.json", {
    "name": "Masknell", "tag": "Enemy", "layer": "Enemy",
    "components": [
        {"type": "Rigidbody2D", "freezeRotation": True, "mass": 2, "gravityScale": 0},
        {"type": "BoxCollider2D", "offset": [0, -0.05], "size": [1.5, 0.6], "sharedMaterial": "Body"},
        {"type": "CircleCollider2D", "offset": [0, -0.35], "radius": 0.12},
        {"type": "SpriteRenderer", "sprite": "Enemies/Masknell", "sortingLayer": "Characters"},
        heli_common("Masknell", {"maxBomb": 3, "attackspeed": 2, "bullet": "@Gun/Bullet", "gun": "@Gun",
                                 "spriteRen": "@"})],
    "children": [
        {"name": "Gun", "position": [-0.25, -0.32],
         "components": [{"type": "SpriteRenderer", "sprite": "Enemies/MasknellGun", "sortingLayer": "Characters",
                         "sortingOrder": 1}],
         "children": [child_shot("Enemies/Shots/EnemyBullet", [0.55, 0])]},
        effectkit.hit_sparks([0, -0.05])]})

write("templates/Enemies/Shobu.json", {
    "name": "Shobu", "tag": "Enemy", "layer": "Enemy",
    "components": [
        {"type": "Rigidbody2D", "freezeRotation": True, "mass": 2, "gravityScale": 0},
        {"type": "BoxCollider2D", "offset": [0, 0.1], "size": [1.4, 0.6], "sharedMaterial": "Body"},
        heli_common("Shobu", {"maxBomb": 3, "runSpeed": 1.2, "bomb": "Enemies/Shots/ShobuBomb",
                              "skeletonAnim": "@Body", "smoke": ["@Smoke1", "@Smoke2"]})],
    "children": [
        {"name": "Body", "scale": [-1, 1, 1],
         "components": [{"type": "SkeletonAnimation", "skeletonData": "Bomber", "animationName": "idle",
                         "loop": True, "sortingLayer": "Characters"}]},
        {"name": "Smoke1", "active": False, "position": [0.3, 0.4],
         "components": [{"type": "SpriteRenderer", "sprite": "Enemies/Smoke", "sortingLayer": "Effects"}]},
        {"name": "Smoke2", "active": False, "position": [0.8, 0.3], "scale": 0.7,
         "components": [{"type": "SpriteRenderer", "sprite": "Enemies/Smoke", "sortingLayer": "Effects"}]},
        effectkit.hit_sparks([0, 0.1])]})

print("enemy content written")

# The creatures, drones, tanks and turrets.
import creatures  # noqa: E402

creatures.main()
