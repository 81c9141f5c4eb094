#!/usr/bin/env python3
"""Writes the player's skeleton (data/skeletons/Player.json) and its part sprites
(data/sprites/Characters/Player/*.json).

The soldier faces right, feet on y = 0. Limb sprites lie along their bone's +x axis. The gun, both
arms and the muzzle/aim bones hang under "aimPivot" (the shoulder), so an animation aims by turning
that one bone; the arms reach the gun's grips by two-bone IK solved here, per key.

Run: python3 scripts/content/player.py
"""
import json
import math
import os

import spritekit as sk
from spritekit import circle, ellipse, ink, line, poly, rect, rr, INK

OUT = os.path.join(sk.ROOT, "data", "skeletons", "Player.json")
PART = "Characters/Player/"

# ---------------------------------------------------------------- geometry
HIP_Y = 0.74
THIGH, SHIN = 0.34, 0.32
UPPER, FORE = 0.19, 0.17
SHOULDER = (0.02, 0.40)         # aimPivot in torso space
GUN_AT = (0.10, -0.08)          # gun bone in aimPivot space (its origin is the grip)
MUZZLE = (0.48, 0.04)           # in gun space
AIM = (0.98, 0.04)              # half a unit ahead of the muzzle along the barrel
FOREGRIP = (0.20, -0.01)        # far hand on the gun, gun space
GRIP = (0.0, -0.04)             # near hand on the gun, gun space
FAR_SHOULDER = (-0.03, 0.01)    # far upper arm root, aimPivot space
LEG_X = {"Front": 0.03, "Back": -0.03}


def deg(a):
    return math.degrees(a)


def rad(a):
    return math.radians(a)


def ik(root, target, l1, l2, bend):
    """Two-bone IK: (upper angle, lower angle relative to upper), degrees. bend +1 turns the joint
    counter-clockwise of the root-target line, -1 clockwise."""
    dx, dy = target[0] - root[0], target[1] - root[1]
    d = math.hypot(dx, dy)
    d = max(abs(l1 - l2) + 1e-4, min(l1 + l2 - 1e-4, d))
    base = math.atan2(dy, dx)
    a = math.acos(max(-1, min(1, (l1 * l1 + d * d - l2 * l2) / (2 * l1 * d))))
    upper = base + bend * a
    ex, ey = root[0] + l1 * math.cos(upper), root[1] + l1 * math.sin(upper)
    lower = math.atan2(root[1] + dy - ey, root[0] + dx - ex) if d > 0 else upper
    # aim at the (clamped) target along the original direction
    tx, ty = root[0] + d * math.cos(base), root[1] + d * math.sin(base)
    lower = math.atan2(ty - ey, tx - ex)
    return deg(upper), deg(lower - upper)


# ---------------------------------------------------------------- bones
BONES = [
    ("root", None, 0, 0, 0),
    ("hip", "root", 0, HIP_Y, 0),
    ("legBack", "hip", LEG_X["Back"], 0, -90),
    ("shinBack", "legBack", THIGH, 0, 0),
    ("footBack", "shinBack", SHIN, 0, 90),
    ("legFront", "hip", LEG_X["Front"], 0, -90),
    ("shinFront", "legFront", THIGH, 0, 0),
    ("footFront", "shinFront", SHIN, 0, 90),
    ("torso", "hip", 0, 0, 0),
    ("head", "torso", 0.03, 0.50, 0),
    ("melee", "torso", 0.38, 0.32, 0),
    ("aimPivot", "torso", SHOULDER[0], SHOULDER[1], 0),
    ("armBack", "aimPivot", FAR_SHOULDER[0], FAR_SHOULDER[1], 0),
    ("forearmBack", "armBack", UPPER, 0, 0),
    ("hand", "forearmBack", FORE, 0, 0),
    ("gun", "aimPivot", GUN_AT[0], GUN_AT[1], 0),
    ("muzzle", "gun", MUZZLE[0], MUZZLE[1], 0),
    ("aim", "gun", AIM[0], AIM[1], 0),
    ("armFront", "aimPivot", 0, 0, 0),
    ("forearmFront", "armFront", UPPER, 0, 0),
    ("handFront", "forearmFront", FORE, 0, 0),
]
BONE_INDEX = {b[0]: i for i, b in enumerate(BONES)}

# slot name, bone, setup attachment (None: empty)
SLOTS = [
    ("backpack", "torso", "backpack"),
    ("hairBack", "head", "hairBack"),
    ("armBack", "armBack", "armBack"),
    ("forearmBack", "forearmBack", "forearmBack"),
    ("handBack", "hand", "handBack"),
    ("legBack", "legBack", "legBack"),
    ("shinBack", "shinBack", "shinBack"),
    ("bootBack", "footBack", "bootBack"),
    ("legFront", "legFront", "legFront"),
    ("shinFront", "shinFront", "shinFront"),
    ("bootFront", "footFront", "bootFront"),
    ("torso", "torso", "torso"),
    ("vest", "torso", "vest"),
    ("belt", "torso", "belt"),
    ("scarf", "torso", "scarf"),
    ("head", "head", "head"),
    ("eye", "head", "eye"),
    ("beard", "head", "beard"),
    ("mask", "head", "mask"),
    ("hair", "head", "hair"),
    ("headgear", "head", "headgear"),
    ("goggles", "head", "goggles"),
    ("gun", "gun", "gun"),
    ("knife", "hand", None),
    ("grenade", "hand", None),
    ("armFront", "armFront", "armFront"),
    ("forearmFront", "forearmFront", "forearmFront"),
    ("handFront", "handFront", "handFront"),
]


# ---------------------------------------------------------------- part sprites (greyscale, tinted per skin)
LIGHT = "#D4D4D8"   # detail shade: tinted, it reads as a lighter tone of the part's colour
DARK = "#8C8C94"    # darker detail


def arc(cx, cy, rx, ry, a0, a1, n=14):
    return [(cx + rx * math.cos(rad(a0 + (a1 - a0) * i / n)), cy + ry * math.sin(rad(a0 + (a1 - a0) * i / n)))
            for i in range(n + 1)]


def part_sprites():
    s = {}
    s["Thigh"] = [ink(rr(-0.07, -0.095, 0.45, 0.19, 0.085, shade=0.2)),
                  line([(0.05, 0.05), (0.27, 0.05)], 0.018, color=DARK, opacity=0.6)]
    s["Shin"] = [ink(rr(-0.05, -0.08, 0.41, 0.16, 0.075, shade=0.2)),
                 ink(rr(0.0, -0.07, 0.12, 0.14, 0.05, fill=LIGHT), 0.018)]
    s["Boot"] = [ink(rr(-0.10, -0.082, 0.29, 0.16, 0.055, shade=0.25)),
                 ink(rr(-0.105, -0.085, 0.30, 0.04, 0.015, fill=DARK), 0.02),
                 line([(-0.02, 0.05), (0.05, 0.03)], 0.016, color=DARK)]
    s["BootPlated"] = [ink(rr(-0.10, -0.082, 0.29, 0.16, 0.055, shade=0.25)),
                       ink(rr(-0.105, -0.085, 0.30, 0.04, 0.015, fill=DARK), 0.02),
                       ink(rr(0.04, -0.04, 0.15, 0.11, 0.03, fill=LIGHT), 0.018),
                       circle(0.07, 0.04, 0.012, fill=INK), circle(0.16, 0.0, 0.012, fill=INK),
                       ink(rr(-0.09, 0.03, 0.12, 0.06, 0.02, fill=LIGHT), 0.018)]
    s["Torso"] = [ink(rr(-0.17, -0.05, 0.34, 0.58, 0.1, shade=0.2)),
                  line([(0.0, 0.50), (0.06, 0.44), (0.12, 0.50)], 0.02, color=DARK)]
    s["Jacket"] = [ink(rr(-0.175, -0.07, 0.355, 0.60, 0.1, shade=0.2)),
                   line([(0.11, 0.48), (0.11, -0.04)], 0.02, color=DARK),
                   ink(poly([(-0.05, 0.53), (0.11, 0.47), (0.17, 0.53), (0.1, 0.56)], fill=LIGHT), 0.018),
                   ink(rr(-0.12, 0.08, 0.13, 0.1, 0.03, fill=LIGHT), 0.018)]
    s["Coat"] = [ink(rr(-0.185, -0.26, 0.375, 0.79, 0.08, shade=0.2)),
                 line([(0.08, 0.47), (0.13, -0.24)], 0.02, color=DARK),
                 ink(poly([(-0.06, 0.52), (0.08, 0.40), (0.12, 0.52)], fill=LIGHT), 0.018),
                 circle(0.13, 0.30, 0.016, fill=INK), circle(0.14, 0.16, 0.016, fill=INK),
                 circle(0.15, 0.02, 0.016, fill=INK),
                 line([(-0.17, -0.05), (0.18, -0.05)], 0.02, color=DARK)]
    s["VestTactical"] = [ink(rr(-0.16, 0.06, 0.35, 0.42, 0.06, shade=0.15)),
                         ink(rr(0.02, 0.12, 0.14, 0.11, 0.025, fill=LIGHT), 0.018),
                         ink(rr(-0.13, 0.12, 0.12, 0.11, 0.025, fill=LIGHT), 0.018),
                         line([(-0.04, 0.48), (-0.04, 0.26)], 0.022, color=DARK)]
    s["VestPlated"] = [ink(rr(-0.165, 0.04, 0.36, 0.45, 0.05, shade=0.3)),
                       line([(-0.16, 0.26), (0.19, 0.26)], 0.018, color=INK),
                       line([(0.02, 0.05), (0.02, 0.48)], 0.018, color=INK)] + \
                      [circle(x, y, 0.014, fill=INK) for x in (-0.12, 0.14) for y in (0.09, 0.21, 0.31, 0.43)]
    s["ChestRig"] = [ink(rr(-0.1, 0.14, 0.27, 0.14, 0.04, shade=0.15)),
                     ink(rr(0.0, 0.16, 0.07, 0.1, 0.02, fill=LIGHT), 0.016),
                     ink(rr(0.08, 0.16, 0.07, 0.1, 0.02, fill=LIGHT), 0.016),
                     line([(-0.06, 0.28), (0.04, 0.5)], 0.03, color=DARK)]
    s["Belt"] = [ink(rect(-0.175, -0.03, 0.355, 0.065), 0.02),
                 ink(rr(0.09, -0.04, 0.075, 0.085, 0.015, fill=LIGHT), 0.018)]
    s["Sash"] = [ink(rect(-0.175, -0.03, 0.355, 0.07), 0.02),
                 ink(poly([(-0.17, 0.0), (-0.28, -0.14), (-0.22, -0.16), (-0.14, -0.03)]), 0.018)]
    s["Backpack"] = [ink(rr(-0.34, 0.06, 0.21, 0.38, 0.05, shade=0.2)),
                     ink(rr(-0.35, 0.31, 0.23, 0.13, 0.04, fill=LIGHT), 0.02),
                     ink(rr(-0.31, 0.1, 0.12, 0.1, 0.03, fill=LIGHT), 0.018)]
    s["ShellDrum"] = [ink(circle(-0.27, 0.28, 0.18, shade=0.3)),
                      ink(circle(-0.27, 0.28, 0.11, fill=LIGHT), 0.02),
                      circle(-0.27, 0.28, 0.04, fill=DARK)] + \
                     [ink(circle(-0.27 + 0.145 * math.cos(rad(a)), 0.28 + 0.145 * math.sin(rad(a)), 0.025, fill=LIGHT), 0.012)
                      for a in range(0, 360, 45)]
    s["Lantern"] = [ink(rr(-0.31, 0.0, 0.14, 0.2, 0.03, fill=DARK)),
                    ink(rr(-0.29, 0.03, 0.1, 0.13, 0.02, fill="#FFFFFF"), 0.016),
                    line(arc(-0.24, 0.2, 0.05, 0.06, 0, 180, 8), 0.018)]
    s["Scarf"] = [ink(poly([(-0.08, 0.48), (-0.22, 0.40), (-0.38, 0.34), (-0.36, 0.27), (-0.2, 0.31), (-0.06, 0.42)], shade=0.15)),
                  ink(rr(-0.13, 0.42, 0.30, 0.1, 0.045, shade=0.15)),
                  line([(-0.05, 0.445), (0.1, 0.445)], 0.016, color=DARK)]
    s["Head"] = [ink(rect(-0.05, -0.05, 0.11, 0.12)),
                 ink(ellipse(0.02, 0.2, 0.17, 0.18, shade=0.12)),
                 ink(poly([(0.17, 0.25), (0.228, 0.165), (0.16, 0.15)]), 0.022),
                 ink(ellipse(-0.035, 0.19, 0.04, 0.055, fill=LIGHT), 0.02),
                 line([(0.1, 0.1), (0.165, 0.108)], 0.02)]
    s["HeadGrin"] = [ink(rect(-0.05, -0.05, 0.11, 0.12)),
                     ink(ellipse(0.02, 0.2, 0.17, 0.18, shade=0.12)),
                     ink(poly([(0.17, 0.25), (0.228, 0.165), (0.16, 0.15)]), 0.022),
                     ink(ellipse(-0.035, 0.19, 0.04, 0.055, fill=LIGHT), 0.02),
                     poly([(0.07, 0.12), (0.18, 0.12), (0.15, 0.07), (0.1, 0.07)], fill=INK),
                     rect(0.09, 0.105, 0.075, 0.015, fill="#FFFFFF")]
    s["Eye"] = [ellipse(0.105, 0.225, 0.03, 0.038, fill="#FFFFFF", outline=INK, outlineWidth=0.014),
                circle(0.118, 0.222, 0.018, fill=INK),
                line([(0.07, 0.285), (0.14, 0.28)], 0.022)]
    s["EyeLash"] = [ellipse(0.105, 0.225, 0.03, 0.038, fill="#FFFFFF", outline=INK, outlineWidth=0.014),
                    circle(0.118, 0.222, 0.018, fill=INK),
                    line([(0.078, 0.262), (0.135, 0.268), (0.152, 0.255)], 0.02),
                    line([(0.08, 0.295), (0.14, 0.292)], 0.016)]
    s["EyeClosed"] = [line([(0.078, 0.222), (0.135, 0.215)], 0.022),
                      line([(0.07, 0.285), (0.14, 0.28)], 0.022)]
    s["EyeVisor"] = [ink(rr(0.06, 0.19, 0.12, 0.07, 0.03, fill="#7FD3FF"), 0.018),
                     rect(0.08, 0.23, 0.05, 0.015, fill="#FFFFFF", opacity=0.8)]
    dome = arc(0.015, 0.235, 0.215, 0.20, 0, 180)
    s["Helmet"] = [ink(poly(dome, shade=0.25)),
                   ink(rr(-0.225, 0.215, 0.475, 0.055, 0.02, fill=LIGHT)),
                   line([(0.02, 0.22), (0.07, 0.03)], 0.02, color=DARK),
                   line(arc(0.015, 0.235, 0.16, 0.13, 40, 120, 6), 0.018, color="#FFFFFF", opacity=0.5)]
    s["Cap"] = [ink(poly(arc(0.0, 0.27, 0.185, 0.15, 0, 180), shade=0.2)),
                ink(poly([(0.1, 0.285), (0.33, 0.27), (0.33, 0.245), (0.1, 0.255)], fill=LIGHT), 0.02),
                circle(0.0, 0.42, 0.022, fill=DARK)]
    s["Beanie"] = [ink(poly(arc(0.0, 0.27, 0.19, 0.18, 0, 180), shade=0.2)),
                   ink(rr(-0.2, 0.245, 0.41, 0.075, 0.03, fill=LIGHT)),
                   line([(-0.1, 0.33), (-0.1, 0.42)], 0.016, color=DARK),
                   line([(0.0, 0.33), (0.0, 0.44)], 0.016, color=DARK),
                   line([(0.1, 0.33), (0.1, 0.42)], 0.016, color=DARK)]
    s["Hood"] = [ink(poly([(-0.06, -0.04), (-0.2, 0.1), (-0.225, 0.3), (-0.13, 0.43), (0.04, 0.46), (0.17, 0.4),
                           (0.215, 0.31), (0.15, 0.335), (0.04, 0.335), (-0.04, 0.26), (-0.07, 0.12), (0.01, 0.0)],
                          shade=0.2)),
                 line([(-0.06, 0.0), (-0.16, 0.2), (-0.1, 0.38)], 0.018, color=DARK)]
    s["HardHat"] = [ink(poly(arc(0.02, 0.27, 0.19, 0.2, 0, 180), shade=0.3)),
                    ink(rr(-0.23, 0.25, 0.52, 0.05, 0.02, fill=LIGHT)),
                    ink(rr(-0.02, 0.27, 0.07, 0.19, 0.03, fill=LIGHT), 0.018)]
    s["Bandana"] = [ink(rr(-0.185, 0.275, 0.375, 0.075, 0.03, shade=0.15)),
                    ink(poly([(-0.17, 0.32), (-0.31, 0.24), (-0.29, 0.19), (-0.15, 0.28)]), 0.02),
                    ink(poly([(-0.17, 0.31), (-0.27, 0.35), (-0.25, 0.3)]), 0.018)]
    s["Beret"] = [ink(ellipse(0.0, 0.37, 0.21, 0.075, shade=0.2, rotation=-8)),
                  ink(rr(-0.18, 0.31, 0.34, 0.05, 0.02, fill=LIGHT), 0.018),
                  circle(0.02, 0.45, 0.018, fill=DARK)]
    s["HairShort"] = [ink(poly([(-0.175, 0.14), (-0.18, 0.3), (-0.09, 0.395), (0.06, 0.405), (0.175, 0.335),
                                (0.2, 0.28), (0.09, 0.3), (0.01, 0.285), (-0.05, 0.245), (-0.09, 0.15)], shade=0.15)),
                      line([(-0.05, 0.36), (0.08, 0.33)], 0.016, color=LIGHT)]
    s["HairFringe"] = [ink(poly([(-0.18, 0.1), (-0.19, 0.3), (-0.1, 0.4), (0.06, 0.41), (0.18, 0.34), (0.2, 0.26),
                                 (0.15, 0.29), (0.12, 0.24), (0.08, 0.3), (0.0, 0.28), (-0.06, 0.22), (-0.11, 0.1)],
                                shade=0.15))]
    s["Ponytail"] = [ink(poly([(-0.08, 0.38), (-0.2, 0.33), (-0.27, 0.2), (-0.3, 0.02), (-0.25, -0.08),
                               (-0.21, 0.06), (-0.15, 0.18), (-0.05, 0.25)], shade=0.15)),
                     ink(circle(-0.2, 0.3, 0.035, fill=DARK), 0.016)]
    s["Braid"] = [ink(ellipse(-0.17 - 0.01 * i, 0.22 - 0.085 * i, 0.045, 0.05, shade=0.15), 0.02) for i in range(5)] + \
                 [ink(circle(-0.22, -0.17, 0.03, fill=DARK), 0.016)]
    s["Bun"] = [ink(circle(-0.14, 0.37, 0.085, shade=0.2)), line([(-0.2, 0.37), (-0.08, 0.4)], 0.016, color=DARK)]
    s["Beard"] = [ink(poly([(-0.02, 0.17), (0.0, 0.06), (0.07, -0.01), (0.16, 0.02), (0.2, 0.1), (0.18, 0.135),
                            (0.12, 0.095), (0.06, 0.115), (0.03, 0.18)], shade=0.15), 0.022)]
    s["Moustache"] = [ink(poly([(0.09, 0.125), (0.2, 0.14), (0.23, 0.1), (0.16, 0.115), (0.1, 0.1)]), 0.018)]
    s["Goggles"] = [line([(-0.17, 0.3), (0.06, 0.31)], 0.04, color=DARK),
                    ink(rr(0.05, 0.28, 0.14, 0.075, 0.03, fill=LIGHT), 0.02),
                    circle(0.12, 0.318, 0.022, fill="#FFFFFF")]
    s["Mask"] = [ink(poly([(-0.01, 0.05), (0.19, 0.06), (0.24, 0.17), (0.05, 0.18), (-0.03, 0.14)], shade=0.15), 0.022),
                 line([(0.04, 0.11), (0.18, 0.11)], 0.014, color=DARK)]
    s["UpperArm"] = [ink(rr(-0.065, -0.075, 0.29, 0.15, 0.07, shade=0.2))]
    s["Forearm"] = [ink(rr(-0.05, -0.065, 0.25, 0.13, 0.06, shade=0.2))]
    s["Cuff"] = [ink(rr(-0.05, -0.065, 0.25, 0.13, 0.06, shade=0.2)),
                 ink(rr(0.13, -0.07, 0.07, 0.14, 0.03, fill=LIGHT), 0.018)]
    s["Glove"] = [ink(circle(0.02, 0.0, 0.07, shade=0.2)), ink(ellipse(0.05, 0.05, 0.035, 0.025, fill=LIGHT), 0.016)]
    return s


def gear_sprites():
    """Untinted pieces every skin shares."""
    s = {}
    metal, dark, wood = "#3E444E", "#262A30", "#8A5A2B"
    s["Rifle"] = [ink(poly([(-0.21, -0.03), (-0.22, 0.06), (-0.02, 0.075), (-0.02, 0.0)], fill=wood, shade=0.2)),
                  ink(poly([(-0.01, 0.0), (0.045, 0.0), (0.02, -0.1), (-0.035, -0.1)], fill="#5A3A1E")),
                  ink(poly([(0.1, -0.01), (0.17, -0.01), (0.155, -0.16), (0.09, -0.15)], fill=dark)),
                  ink(rr(-0.04, -0.015, 0.33, 0.095, 0.02, fill=metal, shade=0.3)),
                  ink(rect(0.28, 0.022, 0.19, 0.038, fill=dark)),
                  ink(rr(0.45, 0.012, 0.045, 0.058, 0.012, fill="#1A1C20"), 0.02),
                  ink(rect(0.15, 0.08, 0.07, 0.028, fill=dark), 0.02),
                  line([(0.0, 0.06), (0.25, 0.06)], 0.014, color="#9AA6B8")]
    s.update(held_gun_sprites())
    s["Knife"] = [ink(poly([(0.05, -0.025), (0.30, 0.0), (0.05, 0.035)], fill="#DDE3EA", shade=0.2), 0.02),
                  line([(0.07, 0.008), (0.25, 0.004)], 0.01, color="#FFFFFF"),
                  ink(rr(-0.05, -0.03, 0.1, 0.06, 0.02, fill="#3A2A1E"), 0.02),
                  ink(rect(0.04, -0.05, 0.022, 0.1, fill="#8C8C94"), 0.016)]
    s["GrenadeHeld"] = [ink(ellipse(0.06, 0.0, 0.07, 0.085, fill="#4E6B2E", shade=0.3)),
                        line([(0.02, 0.0), (0.1, 0.0)], 0.012, color="#2E3F1C"),
                        ink(rr(0.03, 0.07, 0.06, 0.035, 0.01, fill="#8C8C94"), 0.016),
                        ink(circle(0.1, 0.1, 0.02, fill="#C9A24A"), 0.012)]
    return s


# The gun held for each gun id: its drawing (gun space: the grip at the origin, the far hand's
# foregrip near x = 0.2, the bore along y = 0.04 like the muzzle and aim bones) and where its
# muzzle ends. The grenade record is never held.
HELD_GUNS = {
    "BulletM": ("GunRattler", 0.60),
    "BulletS": ("GunFanshot", 0.54),
    "BulletD": ("GunWasp", 0.47),
    "BulletN": ("GunSidearm", 0.33),
    "BulletL": ("GunLance", 0.58),
    "BulletC": ("GunTube", 0.56),
}
GUN_IDS = ["BulletM", "BulletS", "BulletD", "Geranade", "BulletN", "BulletL", "BulletC"]


def held_gun_name(gun):
    return "gun" + gun[len("Bullet"):]


def muzzle_offsets():
    """Per gun id in order: the drawn muzzle's offset from the muzzle bone, gun space: shots leave there."""
    return [[round(HELD_GUNS[g][1] - MUZZLE[0], 3), 0] if g in HELD_GUNS else [0, 0] for g in GUN_IDS]


def held_gun_sprites():
    metal, dark, wood, steel = "#3E444E", "#262A30", "#8A5A2B", "#5A6270"
    s = {}
    # Rattler: skeleton stock, drum magazine, long cooled barrel.
    s["GunRattler"] = [ink(poly([(-0.24, -0.02), (-0.25, 0.07), (-0.04, 0.08), (-0.04, 0.0)], fill=dark)),
                       ink(rr(-0.05, -0.02, 0.36, 0.11, 0.02, fill=metal, shade=0.3)),
                       ink(circle(0.1, -0.09, 0.085, fill=steel, shade=0.35)),
                       circle(0.1, -0.09, 0.03, fill=dark),
                       ink(rr(0.29, 0.005, 0.25, 0.07, 0.02, fill=steel, shade=0.25)),
                       *[circle(0.33 + 0.05 * i, 0.04, 0.012, fill=dark) for i in range(4)],
                       ink(rect(0.53, 0.02, 0.07, 0.04, fill=dark), 0.02),
                       ink(poly([(0.0, -0.01), (0.05, -0.01), (0.03, -0.1), (-0.02, -0.1)], fill="#5A3A1E")),
                       line([(0.0, 0.065), (0.27, 0.065)], 0.014, color="#9AA6B8")]
    # Fanshot: wooden stock and pump under one wide barrel.
    s["GunFanshot"] = [ink(poly([(-0.24, -0.05), (-0.24, 0.06), (-0.03, 0.07), (0.0, -0.01)], fill=wood, shade=0.2)),
                       ink(rr(-0.04, -0.02, 0.2, 0.1, 0.02, fill=metal, shade=0.3)),
                       ink(rect(0.14, 0.015, 0.4, 0.05, fill=dark)),
                       ink(rect(0.14, -0.035, 0.34, 0.04, fill=steel)),
                       ink(rr(0.13, -0.055, 0.16, 0.07, 0.02, fill=wood, shade=0.25)),
                       line([(0.15, -0.02), (0.27, -0.02)], 0.01, color="#5A3A1E"),
                       ink(poly([(0.0, -0.01), (0.05, -0.01), (0.03, -0.1), (-0.02, -0.1)], fill="#5A3A1E"))]
    # Wasp: rounded green launcher with a glowing dart canister on top.
    s["GunWasp"] = [ink(rr(-0.12, -0.035, 0.42, 0.12, 0.05, fill="#2E5A3A", shade=0.3)),
                    ink(rr(-0.02, 0.075, 0.2, 0.07, 0.03, fill="#9CFF3A", shade=0.3)),
                    circle(0.05, 0.11, 0.015, fill="#FFFFFF", opacity=0.8),
                    ink(rect(0.29, 0.02, 0.18, 0.04, fill=dark)),
                    ink(rr(0.43, 0.01, 0.04, 0.06, 0.01, fill="#9CFF3A"), 0.016),
                    ink(poly([(0.0, -0.03), (0.05, -0.03), (0.03, -0.11), (-0.02, -0.11)], fill=dark))]
    # Sidearm: a heavy pistol, slide and grip.
    s["GunSidearm"] = [ink(poly([(-0.04, 0.0), (0.05, 0.0), (0.03, -0.12), (-0.06, -0.11)], fill=dark)),
                       ink(rr(-0.06, 0.0, 0.37, 0.085, 0.02, fill=steel, shade=0.3)),
                       ink(rect(0.3, 0.022, 0.03, 0.04, fill=dark), 0.016),
                       line([(-0.03, 0.06), (0.27, 0.06)], 0.012, color="#B8C2D0"),
                       *[line([(0.0 + 0.03 * i, 0.015), (0.0 + 0.03 * i, 0.07)], 0.008, color=dark) for i in range(3)],
                       line([(0.06, -0.01), (0.1, -0.05), (0.05, -0.05)], 0.012, color=dark)]
    # Lance: a blue body and three cyan coils along the emitter.
    s["GunLance"] = [ink(rr(-0.16, -0.035, 0.3, 0.13, 0.05, fill="#2B3A55", shade=0.3)),
                     ink(rr(0.12, 0.005, 0.44, 0.07, 0.03, fill="#3E4E6E", shade=0.2)),
                     *[ink(circle(0.2 + 0.12 * i, 0.04, 0.045, fill="#3AE0FF" if i < 2 else "#7FF3FF"), 0.018)
                       for i in range(3)],
                     ink(rr(0.53, 0.015, 0.05, 0.05, 0.015, fill="#7FF3FF"), 0.016),
                     ink(poly([(0.0, -0.03), (0.05, -0.03), (0.03, -0.11), (-0.02, -0.11)], fill=dark))]
    # Tube: an olive rocket tube with a red-tipped round showing at the mouth.
    s["GunTube"] = [ink(rr(-0.3, -0.025, 0.8, 0.13, 0.05, fill="#6B7F3A", shade=0.3)),
                    ink(rr(0.46, -0.04, 0.1, 0.16, 0.03, fill=dark)),
                    ink(poly([(0.5, 0.01), (0.555, 0.04), (0.5, 0.07)], fill="#D7263D"), 0.014),
                    ink(rect(-0.12, 0.105, 0.14, 0.05, fill=dark), 0.018),
                    ink(poly([(0.0, -0.025), (0.05, -0.025), (0.03, -0.11), (-0.02, -0.11)], fill=dark)),
                    line([(-0.26, 0.085), (0.42, 0.085)], 0.012, color="#A8BC70")]
    return s


# ---------------------------------------------------------------- skins
SKIN_SLOTS_ALWAYS = ["armBack", "forearmBack", "handBack", "legBack", "shinBack", "bootBack", "legFront",
                     "shinFront", "bootFront", "torso", "head", "eye", "armFront", "forearmFront", "handFront"]

SKINS = {
    # Steel helmet, olive fatigues, brown vest and pack.
    "rook": dict(skin="#E8B68C", shirt="#6B7F3A", sleeve="#6B7F3A", fore="#6B7F3A", pants="#55672F",
                 boots="#3A3330", gloves="#B08A5A", torso="Torso", vest=("VestTactical", "#8A6A3E"),
                 belt=("Belt", "#3B2A1A"), headgear=("Helmet", "#5E7234"), backpack=("Backpack", "#6B5A32"),
                 eye="Eye"),
    # Blue runner's jacket, auburn ponytail, goggles on her brow.
    "vesna": dict(skin="#F3CFB3", shirt="#3B6FB6", sleeve="#3B6FB6", fore="#3B6FB6", pants="#2C3D63",
                  boots="#6B4A2F", gloves="#2B2B30", torso="Jacket", vest=("ChestRig", "#4A4F58"),
                  belt=("Belt", "#2B2B30"), hair=("HairFringe", "#A1442A"), hairBack=("Ponytail", "#A1442A"),
                  goggles=("Goggles", "#E0A33A"), eye="EyeLash"),
    # Bald and bearded, orange shirt with rolled sleeves, riveted steel vest, welding visor.
    "brannoc": dict(skin="#8D5A3B", shirt="#D9822B", sleeve="#D9822B", fore="#8D5A3B", pants="#3D3F44",
                    boots="#222226", gloves="#7A4A26", torso="Torso", vest=("VestPlated", "#8C96A0"),
                    belt=("Belt", "#3B2A1A"), beard=("Beard", "#2A211C"), goggles=("Goggles", "#5A6270"),
                    eye="Eye"),
    # Hooded marsh scout in a long field coat.
    "tamsin": dict(skin="#D9A57C", shirt="#7A6A45", sleeve="#7A6A45", fore="#7A6A45", pants="#4A4536",
                   boots="#5A4632", gloves="#3A3026", torso="Coat", belt=("Sash", "#5E6B3F"),
                   headgear=("Hood", "#5E6B3F"), hairBack=("Braid", "#3B2A20"), eye="EyeLash",
                   backpack=("Backpack", "#5E5238")),
    # Grey beard, navy watch cap and peacoat, a lantern at his back.
    "halvard": dict(skin="#E9BFA0", shirt="#2E3E66", sleeve="#2E3E66", fore="#2E3E66", pants="#3A3A40",
                    boots="#1E1E22", gloves="#2B2B30", torso="Coat", belt=("Belt", "#222226"),
                    headgear=("Beanie", "#27385E"), beard=("Beard", "#B8B8B8"), backpack=("Lantern", "#C9A24A"),
                    eye="Eye"),
    # Pale climbing jacket, blonde bun, scarlet scarf.
    "maren": dict(skin="#F1D2BE", shirt="#D8DDE3", sleeve="#D8DDE3", fore="#D8DDE3", pants="#58667A",
                  boots="#6A6F78", gloves="#D7263D", torso="Jacket", belt=("Belt", "#58667A"),
                  hair=("HairShort", "#E3C16F"), hairBack=("Bun", "#E3C16F"), scarf=("Scarf", "#D7263D"),
                  eye="EyeLash"),
    # Black and gold: bandana, face mask, dark red shirt, black vest.
    "kestrel": dict(skin="#C68E63", shirt="#7A1F2B", sleeve="#2B2B30", fore="#2B2B30", pants="#26262C",
                    boots="#141416", gloves="#D4A531", torso="Torso", vest=("VestTactical", "#2B2B30"),
                    belt=("Belt", "#D4A531"), headgear=("Bandana", "#1E1E22"), mask=("Mask", "#1E1E22"),
                    eye="Eye"),
    # Yellow hard hat, ginger moustache, grin, rust plates, plated boots, shell drum.
    "grist": dict(skin="#E4B08A", shirt="#6E7278", sleeve="#6E7278", fore="#E4B08A", pants="#6A4A30",
                  boots="#9AA3AD", bootSprite="BootPlated", gloves="#4A3A2A", torso="Torso",
                  vest=("VestPlated", "#9C5A33"), belt=("Belt", "#3B2A1A"), headgear=("HardHat", "#F0C419"),
                  beard=("Moustache", "#C0662B"), goggles=("Goggles", "#4A4F58"), backpack=("ShellDrum", "#C9A24A"),
                  head="HeadGrin", eye="Eye"),
}


def att(sprite, color):
    return {"sprite": PART + sprite, "color": color}


def skin_entries(p):
    e = {}
    e["armBack"] = att("UpperArm", p["sleeve"])
    e["forearmBack"] = att("Forearm", p["fore"])
    e["handBack"] = att("Glove", p["gloves"])
    e["armFront"] = att("UpperArm", p["sleeve"])
    e["forearmFront"] = att("Forearm", p["fore"])
    e["handFront"] = att("Glove", p["gloves"])
    for side in ("Back", "Front"):
        e["leg" + side] = att("Thigh", p["pants"])
        e["shin" + side] = att("Shin", p["pants"])
        e["boot" + side] = att(p.get("bootSprite", "Boot"), p["boots"])
    e["torso"] = att(p["torso"], p["shirt"])
    e["head"] = att(p.get("head", "Head"), p["skin"])
    e["eye"] = att(p["eye"], "#FFFFFF")
    for slot in ("vest", "belt", "headgear", "hair", "hairBack", "beard", "goggles", "mask", "backpack", "scarf"):
        if slot in p:
            e[slot] = att(*p[slot])
    return {slot: {slot: a} for slot, a in e.items()}


# ---------------------------------------------------------------- poses
class Pose:
    """Absolute description of one key: where the body is and how each chain is set."""

    def __init__(self, **kw):
        self.hip = (0.0, 0.0)      # translate offset of the hip
        self.hipRot = 0.0
        self.torso = 0.0           # degrees, relative to the hip
        self.head = 0.0
        self.aim = 0.0             # world aim angle of the gun (facing right)
        self.gunX = 0.0            # recoil: gun slides back along its barrel
        self.pump = 0.0            # far hand slides along the gun (shotgun pump)
        self.front = None          # leg: ("ik", (x, y) ankle in hip space, foot angle) or ("fk", thigh, shin, foot)
        self.back = None
        self.far = None            # far arm: None = on the foregrip, or ("fk", upper, fore, hand) in aimPivot space
        for k, v in kw.items():
            setattr(self, k, v)

    def copy(self, **kw):
        p = Pose()
        p.__dict__.update(self.__dict__)
        for k, v in kw.items():
            setattr(p, k, v)
        return p


def stand_legs(p, spread=1.0):
    y = -(HIP_Y + p.hip[1] - 0.08)
    return p.copy(front=("ik", (0.09 * spread - p.hip[0], y), 0), back=("ik", (-0.08 * spread - p.hip[0], y), 0))


def leg_locals(leg, side, hip_rot):
    kind = leg[0]
    root = (LEG_X[side], 0.0)
    if kind == "ik":
        _, target, foot_abs = leg
        thigh_abs, shin_rel = ik(root, target, THIGH, SHIN, +1)  # knee forward
    else:
        _, thigh_abs, shin_rel, foot_abs = leg
    foot_rel = foot_abs - (thigh_abs + shin_rel)
    # locals relative to the hip (the hip's own rotation is part of the chain)
    return thigh_abs - hip_rot, shin_rel, foot_rel


def locals_of(p):
    """Local rotation and translation of every animated bone for a pose."""
    L = {}
    L["hip"] = {"rot": p.hipRot, "x": p.hip[0], "y": p.hip[1]}
    L["torso"] = {"rot": p.torso}
    L["head"] = {"rot": p.head}
    pivot_local = p.aim - p.torso - p.hipRot
    L["aimPivot"] = {"rot": pivot_local}
    L["gun"] = {"x": p.gunX}
    gx, gy = GUN_AT[0] + p.gunX, GUN_AT[1]
    # near arm onto the grip, elbow down
    u, f = ik((0, 0), (gx + GRIP[0], gy + GRIP[1]), UPPER, FORE, -1)
    L["armFront"] = {"rot": u}
    L["forearmFront"] = {"rot": f}
    L["handFront"] = {"rot": -(u + f)}
    if p.far is None:
        tgt = (gx + FOREGRIP[0] + p.pump, gy + FOREGRIP[1])
        u, f = ik(FAR_SHOULDER, tgt, UPPER, FORE, -1)
        L["armBack"] = {"rot": u}
        L["forearmBack"] = {"rot": f}
        L["hand"] = {"rot": -(u + f)}
    else:
        _, u, f, h = p.far
        L["armBack"] = {"rot": u}
        L["forearmBack"] = {"rot": f}
        L["hand"] = {"rot": h}
    for side, leg in (("Front", p.front), ("Back", p.back)):
        if leg is None:
            leg = ("fk", -90, 0, 0)
        t, s, f = leg_locals(leg, side, p.hipRot)
        L["leg" + side] = {"rot": t}
        L["shin" + side] = {"rot": s}
        L["foot" + side] = {"rot": f}
    return L


SETUP = locals_of(stand_legs(Pose()))


def setup_bones():
    out = []
    for name, parent, x, y, rot in BONES:
        b = {"name": name}
        if parent:
            b["parent"] = parent
        if name in SETUP and "rot" in SETUP[name] and name not in ("hip", "torso", "head", "aimPivot"):
            rot = SETUP[name]["rot"]
        if x:
            b["x"] = round(x, 4)
        if y:
            b["y"] = round(y, 4)
        if rot:
            b["rotation"] = round(rot, 3)
        out.append(b)
    return out


SETUP_ROT = {b["name"]: b.get("rotation", 0) for b in setup_bones()}


def unwrap(prev, a):
    while a - prev > 180:
        a -= 360
    while a - prev < -180:
        a += 360
    return a


def animation(keys, duration, curve="InOutSine", slots=None, events=None):
    """keys: [(time, Pose)] -> skeleton animation document."""
    bones = {}
    last = {}
    for i, (t, p) in enumerate(keys):
        L = locals_of(p)
        for bone, v in L.items():
            tl = bones.setdefault(bone, {})
            if "rot" in v:
                a = v["rot"] - SETUP_ROT.get(bone, 0)
                a = unwrap(last.get(bone, 0), a)
                last[bone] = a
                tl.setdefault("rotate", []).append({"time": round(t, 4), "angle": round(a, 3)})
            if "x" in v or "y" in v:
                tl.setdefault("translate", []).append(
                    {"time": round(t, 4), "x": round(v.get("x", 0), 4), "y": round(v.get("y", 0), 4)})
    # drop timelines that never leave the setup pose
    clean = {}
    for bone, tls in bones.items():
        keep = {}
        for kind, ks in tls.items():
            vals = [k.get("angle", 0) for k in ks] if kind == "rotate" else [abs(k["x"]) + abs(k["y"]) for k in ks]
            if any(abs(v) > 1e-3 for v in vals):
                for k in ks[:-1]:
                    k["curve"] = curve if not isinstance(curve, dict) else curve.get(bone, "InOutSine")
                keep[kind] = ks
        if keep:
            clean[bone] = keep
    doc = {"duration": duration, "bones": clean}
    if slots:
        doc["slots"] = slots
    if events:
        doc["events"] = events
    return doc


def attach(slot, seq):
    return {slot: {"attachment": [{"time": t, "name": n} for t, n in seq]}}


def merge_slots(*parts):
    out = {}
    for p in parts:
        for k, v in p.items():
            out.setdefault(k, {}).update(v)
    return out


# ---- body bases: functions of phase -> Pose (without the arm/aim action)

def body_stand(aim, breathe=0.0):
    return stand_legs(Pose(aim=aim, hip=(0, -0.015 * breathe), torso=(4 if aim > 60 else 0) - 1.5 * breathe,
                           head=aim * 0.25 + 2 * breathe))


CROUCH_Y = -0.36


def body_sit(aim, breathe=0.0):
    hy = CROUCH_Y - 0.01 * breathe
    y = -(HIP_Y + hy - 0.08)
    return Pose(aim=aim, hip=(0, hy), torso=-20, head=16 + aim * 0.2,
                front=("ik", (0.24, y + 0.02), 0), back=("ik", (-0.30, y + 0.03), -35))


def body_sit_walk(aim, ph):
    """Crouch walk, phase 0..1 over one full cycle of two steps."""
    hy = CROUCH_Y + 0.03 + 0.015 * math.cos(ph * 4 * math.pi)
    y = -(HIP_Y + hy - 0.08)

    def foot(q):
        # stance (q in 0..0.5): slides back on the ground; swing: lifted forward
        if q < 0.5:
            return (0.2 - 0.8 * q, y, 0)
        s = (q - 0.5) / 0.5
        return (-0.2 + 0.4 * s, y + 0.09 * math.sin(s * math.pi), 10 * math.sin(s * math.pi))

    fx, fy, fa = foot(ph % 1.0)
    bx, by, ba = foot((ph + 0.5) % 1.0)
    return Pose(aim=aim, hip=(0, hy), torso=-18, head=15 + aim * 0.2,
                front=("ik", (fx, fy), fa), back=("ik", (bx, by), ba))


RUN_FRONT = [(-55, -8, 8), (-88, -18, 0), (-122, -32, -25), (-72, -100, 15), (-55, -8, 8)]


def body_run(aim, ph):
    """Run, phase 0..1 over two steps."""
    def leg(q):
        n = len(RUN_FRONT) - 1
        x = (q % 1.0) * n
        i = int(x)
        f = x - i
        f = 0.5 - 0.5 * math.cos(f * math.pi)
        a, b = RUN_FRONT[i], RUN_FRONT[min(i + 1, n)]
        return ("fk",) + tuple(a[k] + (b[k] - a[k]) * f for k in range(3))

    hy = -0.02 + 0.03 * math.cos(ph * 4 * math.pi + math.pi)
    return Pose(aim=aim, hip=(0, hy), torso=-7, head=aim * 0.25 + 3, front=leg(ph), back=leg(ph + 0.5))


def body_air(aim, ph=0.0):
    """Tucked in the air; ph wiggles the legs a little."""
    w = math.sin(ph * 2 * math.pi)
    return Pose(aim=aim, hip=(0, 0.02), torso=-4 + 2 * w, head=aim * 0.3,
                front=("ik", (0.14, -0.40 + 0.02 * w), 10), back=("ik", (-0.12, -0.48 - 0.02 * w), -20))


# ---- actions layered on a body

def recoil(p, amount, shotgun=False):
    """amount 0..1 of the kick."""
    if shotgun:
        return p.copy(gunX=-0.13 * amount, aim=p.aim + 6 * amount, torso=p.torso + 4 * amount,
                      head=p.head + 3 * amount)
    return p.copy(gunX=-0.055 * amount, aim=p.aim + 2 * amount, torso=p.torso + 1 * amount)


SLASH = [  # (t share, upper, fore, hand) of the far arm in aimPivot space
    (0.0, None),
    (0.18, (150, -95, 30)),
    (0.38, (10, -8, 0)),
    (0.62, (-45, -20, -10)),
    (1.0, None),
]

THROW = [
    (0.0, None),
    (0.2, (165, -110, 20)),
    (0.42, (55, -15, 0)),
    (0.7, (-25, -10, -10)),
    (1.0, None),
]


def far_arm(seq, q):
    """Far arm at share q of an action; None in the table means resting on the gun."""
    rest = (SETUP["armBack"]["rot"], SETUP["forearmBack"]["rot"], SETUP["hand"]["rot"])
    vals = [(t, rest if a is None else a) for t, a in seq]
    for (t0, a), (t1, b) in zip(vals, vals[1:]):
        if t0 <= q <= t1:
            f = (q - t0) / (t1 - t0) if t1 > t0 else 0
            return ("fk",) + tuple(a[k] + (b[k] - a[k]) * f for k in range(3))
    return ("fk",) + rest


def lean_for(seq, q, amount):
    """Torso lean into a strike: back during the wind-up, forward at the hit."""
    return amount * (-math.sin(q * math.pi * 2) * 0.6 if q < 0.5 else -math.sin((q - 0.5) * math.pi * 2))


ANIMS = {}
LOOP_SHOOT = 0.18
LOOP_SHOOT_R = 0.6


def casing_events(duration, shotgun, moving=False):
    if shotgun:
        return [{"time": 0.22, "name": "GenCartouche"}]
    n = max(1, round(duration / LOOP_SHOOT))
    return [{"time": round(i * duration / n + 0.03, 4), "name": "GenCartouche"} for i in range(n)]


def shoot_keys(body, duration, shotgun):
    """Keys of a shooting loop on a body function of phase."""
    keys = []
    if shotgun:
        times = [0, 0.035, 0.12, 0.22, 0.3, 0.42, duration]
        kick = {0: 0, 0.035: 1, 0.12: 0.45, 0.22: 0.1, 0.3: 0, 0.42: 0, duration: 0}
        pump = {0: 0, 0.035: 0, 0.12: 0, 0.22: -0.09, 0.3: -0.09, 0.42: 0, duration: 0}
        for t in times:
            p = recoil(body(t / duration), kick[t], True)
            keys.append((t, p.copy(pump=pump[t])))
    else:
        n = max(1, round(duration / LOOP_SHOOT))
        step = duration / n
        for i in range(n):
            t0 = i * step
            for dt, k in ((0, 0), (0.03, 1), (0.11, 0)):
                t = t0 + min(dt, step * 0.9)
                keys.append((t, recoil(body(t / duration), k)))
        keys.append((duration, recoil(body(1.0), 0)))
    keys.sort(key=lambda k: k[0])
    return keys


def action_keys(body, duration, seq, lean, samples):
    keys = []
    for i in range(samples + 1):
        q = i / samples
        t = q * duration
        p = body(q)
        p = p.copy(far=far_arm(seq, q), torso=p.torso + lean_for(seq, q, lean))
        keys.append((t, p))
    return keys


KNIFE = lambda d: attach("knife", [(0, "knife"), (round(d * 0.96, 3), None)])
GRENADE = lambda d: attach("grenade", [(0, "grenade"), (round(d * 0.42, 3), None)])


def blink(d):
    return attach("eye", [(0, "eye"), (round(d - 0.5, 3), "eyeClosed"), (round(d - 0.38, 3), "eye")])


def build_animations():
    A = {}
    # --- standing
    idle_d = 2.4
    A["stand_idle"] = animation([(t, body_stand(0, b)) for t, b in ((0, 0), (1.2, 1), (idle_d, 0))], idle_d,
                                slots=blink(idle_d))
    A["stand_idle_top"] = animation([(t, body_stand(90, b)) for t, b in ((0, 0), (1.2, 1), (idle_d, 0))], idle_d,
                                    slots=blink(idle_d))
    for aim, name in ((0, "stand_shoot"), (90, "stand_shoot_top")):
        A[name] = animation(shoot_keys(lambda q, a=aim: body_stand(a), LOOP_SHOOT, False), LOOP_SHOOT, curve="OutQuad",
                            events=casing_events(LOOP_SHOOT, False))
        A[name + "R"] = animation(shoot_keys(lambda q, a=aim: body_stand(a), LOOP_SHOOT_R, True), LOOP_SHOOT_R,
                                  curve="OutQuad", events=casing_events(LOOP_SHOOT_R, True))
    lunge = lambda q: stand_legs(Pose(aim=0, hip=(0.03 * math.sin(q * math.pi), -0.04 * math.sin(q * math.pi))), 1.6)
    A["melee"] = animation(action_keys(lunge, 0.45, SLASH, 10, 8), 0.45, slots=KNIFE(0.45))
    A["stand_throw_grenade"] = animation(action_keys(lambda q: body_stand(0), 0.45, THROW, 9, 8), 0.45,
                                         slots=GRENADE(0.45))
    # --- running
    run_d = 0.5
    A["run"] = animation([(i / 8 * run_d, body_run(0, i / 8)) for i in range(9)], run_d)
    A["run_top"] = animation([(i / 8 * run_d, body_run(45, i / 8)) for i in range(9)], run_d)
    for aim, name in ((0, "run_shoot"), (45, "run_shoot_top")):
        A[name] = animation(merge_run_shoot(aim, run_d, False), run_d, curve="OutQuad",
                            events=casing_events(run_d, False))
        A[name + "R"] = animation(merge_run_shoot(aim, run_d, True), run_d, curve="OutQuad",
                                  events=casing_events(run_d, True))
    A["run_melee"] = animation(action_keys(lambda q: body_run(0, q), run_d, SLASH, 8, 8), run_d, slots=KNIFE(run_d))
    A["run_throw"] = animation(action_keys(lambda q: body_run(0, q), 0.45, THROW, 8, 8), 0.45, slots=GRENADE(0.45))
    # --- crouching
    A["sit_idle"] = animation([(t, body_sit(0, b)) for t, b in ((0, 0), (1.2, 1), (idle_d, 0))], idle_d,
                              slots=blink(idle_d))
    A["sit_shoot"] = animation(shoot_keys(lambda q: body_sit(0), LOOP_SHOOT, False), LOOP_SHOOT, curve="OutQuad",
                               events=casing_events(LOOP_SHOOT, False))
    A["sit_shootR"] = animation(shoot_keys(lambda q: body_sit(0), LOOP_SHOOT_R, True), LOOP_SHOOT_R, curve="OutQuad",
                                events=casing_events(LOOP_SHOOT_R, True))
    A["sit_melee"] = animation(action_keys(lambda q: body_sit(0), 0.45, SLASH, 8, 8), 0.45, slots=KNIFE(0.45))
    A["sit_throw"] = animation(action_keys(lambda q: body_sit(0), 0.45, THROW, 6, 8), 0.45, slots=GRENADE(0.45))
    walk_d = 0.4
    A["sit_move"] = animation([(i / 8 * walk_d, body_sit_walk(0, i / 8)) for i in range(9)], walk_d)
    A["sit_move_shoot"] = animation(merge_walk_shoot(walk_d, False), walk_d, curve="OutQuad",
                                    events=casing_events(walk_d, False))
    A["sit_move_shootR"] = animation(merge_walk_shoot(walk_d, True), walk_d, curve="OutQuad",
                                     events=casing_events(walk_d, True))
    A["sit_move_melee"] = animation(action_keys(lambda q: body_sit_walk(0, q), walk_d, SLASH, 6, 8), walk_d,
                                    slots=KNIFE(walk_d))
    A["sit_move_throw"] = animation(action_keys(lambda q: body_sit_walk(0, q), 0.45, THROW, 6, 8), 0.45,
                                    slots=GRENADE(0.45))
    # --- in the air
    A["jump"] = animation(jump_keys(), 0.5)
    air_d = 0.4
    A["jump_top"] = animation([(i / 4 * air_d, body_air(90, i / 4)) for i in range(5)], air_d)
    A["jump_bot"] = animation([(i / 4 * air_d, body_air(-90, i / 4)) for i in range(5)], air_d)
    for aim, name in ((0, "jump_shoot"), (90, "jump_shoot_top"), (-90, "jump_shoot_bot")):
        A[name] = animation(shoot_keys(lambda q, a=aim: body_air(a), LOOP_SHOOT, False), LOOP_SHOOT,
                            curve="OutQuad", events=casing_events(LOOP_SHOOT, False))
        A[name + "R"] = animation(shoot_keys(lambda q, a=aim: body_air(a), LOOP_SHOOT_R, True), LOOP_SHOOT_R,
                                  curve="OutQuad", events=casing_events(LOOP_SHOOT_R, True))
    A["jump_melee"] = animation(action_keys(lambda q: body_air(0, q), 0.45, SLASH, 10, 8), 0.45, slots=KNIFE(0.45))
    A["jump_throw"] = animation(action_keys(lambda q: body_air(0, q), 0.45, THROW, 8, 8), 0.45, slots=GRENADE(0.45))
    # --- deaths
    A["die"] = animation(die_keys(), 0.9, curve="OutQuad", slots=attach("eye", [(0, "eye"), (0.3, "eyeClosed")]))
    A["die2"] = animation(die2_keys(), 1.0, curve="OutQuad", slots=attach("eye", [(0, "eye"), (0.35, "eyeClosed")]))
    return A


def merge_run_shoot(aim, d, shotgun):
    return _dense(lambda q: body_run(aim, q), d, shotgun)


def merge_walk_shoot(d, shotgun):
    return _dense(lambda q: body_sit_walk(0, q), d, shotgun)


def _dense(body, d, shotgun):
    """A moving body with a shooting overlay: keys where either changes."""
    times = set(i / 8 * d for i in range(9))
    if shotgun:
        overlay = [(0, 0, 0), (0.035, 1, 0), (0.12, 0.45, 0), (0.22, 0.1, -0.09), (0.3, 0, -0.09), (0.42, 0, 0)]
        overlay = [(t, k, p) for t, k, p in overlay if t < d] + [(d, 0, 0)]
    else:
        overlay = []
        n = max(1, round(d / LOOP_SHOOT))
        step = d / n
        for i in range(n):
            overlay += [(i * step, 0, 0), (i * step + 0.03, 1, 0), (i * step + 0.11, 0, 0)]
        overlay.append((d, 0, 0))
    times |= set(t for t, _, _ in overlay)

    def at(t):
        for (t0, k0, p0), (t1, k1, p1) in zip(overlay, overlay[1:]):
            if t0 <= t <= t1:
                f = (t - t0) / (t1 - t0) if t1 > t0 else 0
                return k0 + (k1 - k0) * f, p0 + (p1 - p0) * f
        return 0, 0

    keys = []
    for t in sorted(times):
        k, pump = at(t)
        keys.append((t, recoil(body(t / d), k, shotgun).copy(pump=pump)))
    return keys


def jump_keys():
    take = stand_legs(Pose(aim=0, hip=(0, -0.03), torso=-6))
    tuck = body_air(0).copy(torso=-8)
    fall = Pose(aim=0, hip=(0, 0.0), torso=-3, head=2,
                front=("ik", (0.16, -0.58), 15), back=("ik", (-0.14, -0.6), -10))
    return [(0, take), (0.14, tuck), (0.32, tuck.copy(torso=-5)), (0.5, fall)]


def die_keys():
    lie_y = -0.52
    k0 = stand_legs(Pose(aim=0))
    k1 = Pose(aim=55, hip=(-0.12, 0.1), torso=24, head=22, front=("fk", -40, -20, 20), back=("fk", -65, -30, 0),
              far=("fk", 120, -20, 0))
    k2 = Pose(aim=120, hip=(-0.4, -0.32), torso=66, head=14, front=("fk", -15, -25, 60), back=("fk", -35, -20, 40),
              far=("fk", 160, -10, 0))
    k3 = Pose(aim=165, hip=(-0.48, lie_y), torso=88, head=6, front=("fk", -8, -6, 80), back=("fk", -14, -4, 78),
              far=("fk", 175, -5, 0))
    k4 = k3.copy(hip=(-0.49, lie_y + 0.05), torso=84, front=("fk", 2, -15, 75))
    k5 = k3.copy(hip=(-0.5, lie_y))
    return [(0, k0), (0.12, k1), (0.42, k2), (0.6, k3), (0.7, k4), (0.9, k5)]


def die2_keys():
    lie_y = -0.52
    k0 = stand_legs(Pose(aim=0))
    k1 = stand_legs(Pose(aim=-30, hip=(0.02, -0.18), torso=-14, head=-22))
    y = -(HIP_Y - 0.42 - 0.08)
    k2 = Pose(aim=-60, hip=(0.06, -0.42), torso=-32, head=-18, front=("ik", (0.22, y), 0), back=("ik", (-0.28, y), -40))
    k3 = Pose(aim=-100, hip=(0.16, lie_y), torso=-88, head=-6, front=("fk", -178, 4, -95), back=("fk", -172, -6, -100),
              far=("fk", -150, 10, 0))
    k4 = k3.copy(hip=(0.17, lie_y + 0.05), torso=-83)
    k5 = k3.copy(hip=(0.18, lie_y))
    return [(0, k0), (0.15, k1), (0.4, k2), (0.7, k3), (0.8, k4), (1.0, k5)]


# ---------------------------------------------------------------- forward kinematics (for checks)
def fk_world(L):
    world = {}
    for name, parent, x, y, rot in BONES:
        lr = SETUP_ROT.get(name, rot)
        tx, ty = x, y
        if name in L:
            v = L[name]
            if "rot" in v:
                lr = v["rot"]
            tx += v.get("x", 0)
            ty += v.get("y", 0)
        if parent is None:
            world[name] = (tx, ty, lr)
        else:
            px, py, pr = world[parent]
            c, s = math.cos(rad(pr)), math.sin(rad(pr))
            world[name] = (px + tx * c - ty * s, py + tx * s + ty * c, pr + lr)
    return world


EXPECTED_AIM = {"stand_idle": 0, "stand_shoot": 0, "stand_shootR": 0, "stand_idle_top": 90, "stand_shoot_top": 90,
                "run": 0, "run_shoot": 0, "run_top": 45, "run_shoot_top": 45, "sit_idle": 0, "sit_shoot": 0,
                "sit_move": 0, "sit_move_shoot": 0, "jump": 0, "jump_shoot": 0, "jump_top": 90,
                "jump_shoot_top": 90, "jump_bot": -90, "jump_shoot_bot": -90}


def check_aim():
    """Where the first shot of each pose goes: from the muzzle towards the aim bone."""
    poses = {
        "stand_idle": body_stand(0), "stand_idle_top": body_stand(90), "run_top": body_run(45, 0),
        "sit_idle": body_sit(0), "sit_move": body_sit_walk(0, 0), "jump_bot": body_air(-90), "jump_top": body_air(90),
    }
    for name, p in poses.items():
        w = fk_world(locals_of(p))
        mx, my, _ = w["muzzle"]
        ax, ay, _ = w["aim"]
        ang = math.degrees(math.atan2(ay - my, ax - mx))
        assert abs(ang - EXPECTED_AIM[name]) < 0.01, (name, ang)
        print("%-16s muzzle (%.2f, %.2f) aim %.1f deg, length %.3f" % (name, mx, my, ang, math.hypot(ax - mx, ay - my)))


def main():
    parts = part_sprites()
    for name, shapes in parts.items():
        sk.write(PART + name, sk.build(shapes))
    for name, shapes in gear_sprites().items():
        sk.write(PART + name, sk.build(shapes))

    default = {
        "gun": dict({"gun": {"sprite": PART + "Rifle"}},
                    **{held_gun_name(g): {"sprite": PART + d[0]} for g, d in HELD_GUNS.items()}),
        "knife": {"knife": {"sprite": PART + "Knife"}},
        "grenade": {"grenade": {"sprite": PART + "GrenadeHeld"}},
        "eye": {"eye": {"sprite": PART + "Eye"}, "eyeClosed": {"sprite": PART + "EyeClosed"}},
    }
    base = skin_entries(SKINS["rook"])
    for slot in SKIN_SLOTS_ALWAYS:
        if slot != "eye":
            default[slot] = base[slot]
    skins = {"default": default}
    for name, p in SKINS.items():
        skins[name] = skin_entries(p)

    doc = {
        "bones": setup_bones(),
        "slots": [dict({"name": n, "bone": b}, **({"attachment": a} if a else {})) for n, b, a in SLOTS],
        "skins": skins,
        "animations": build_animations(),
    }
    with open(OUT, "w") as f:
        json.dump(doc, f, separators=(",", ":"))
        f.write("\n")
    # A quick look at where the shots of the main poses go.
    check_aim()
    print("wrote", OUT, "with", len(doc["animations"]), "animations and", len(skins) - 1, "skins")


if __name__ == "__main__":
    main()
