#!/usr/bin/env python3
"""The bosses' data. First boss (Boss_01): a stationary war machine dug into an earth berm, with an
aiming turret of two small guns on top and a main cannon low at the front. Written here: its vector
sprites, its skeleton (intro, idle, attack, damaged variants and the death with its events), the
frame animators of the muzzles and the body, its shots, its sounds and its enemy-pool template.

Coordinates are world units at scale 1, origin at the boss's feet (the ground line); the art faces
left (the front is -x), as every enemy's does at positive scale.

Run from the repository root: python3 scripts/content/bosses.py
"""
import json
import os

from bosses_kit import c, grad, obj, radial, write_json
import bosses_egg
import effectkit
import bosses_war
import spritekit as sk
from spritekit import INK, circle, ellipse, ink, line, poly, rect, rr

DATA = os.path.join(sk.ROOT, "data")







# ================================================================ Boss_01
B1 = "Bosses/Boss01/"
STEEL = "#6B7552"      # olive armour
STEEL_DK = "#4A5238"
STEEL_LT = "#8F9A70"
HAZARD = "#E8B830"
GUNMETAL = "#3A3D42"

# Bone positions (world at rest). The hull bone carries the armour; the others hang off it.
HULL = (0.3, 1.55)
CANNON = (-1.0, -0.45)      # from the hull: world (-0.7, 1.1)
CANNON_LEN = 1.85
STACK = (1.05, 0.95)        # from the hull
ANTENNA = (0.55, 1.12)
LAMP = (-0.95, 0.5)
TURRET = (0.0, 2.78)        # the aiming turret's pivot in the body's space (a separate object)
GUN_OFFSET = 0.15           # barrels above and below the turret's axis
BARREL = 0.85               # small-gun muzzle distance from its pivot


def boss01_sprites():
    # The earth berm in front: hides the machine's feet and swallows the wreck when it sinks.
    berm = [(-4.1, -1.5), (-4.1, -0.35), (-3.4, -0.05), (-2.6, 0.3), (-1.8, 0.62), (-0.9, 0.78), (1.2, 0.8),
            (2.1, 0.6), (2.5, 0.1), (2.5, -1.5)]
    bags = []
    for i, x in enumerate([-3.3, -2.7, -2.1, -1.5, -0.9]):
        y = [0.02, 0.3, 0.55, 0.72, 0.8][i]
        bags.append(ink(rr(x - 0.3, y - 0.05, 0.58, 0.24, 0.1, fill="#B8A27A",
                           gradient=grad(0, y - 0.05, 0, y + 0.19, ["#8E7A56", "#C9B48A"])), 0.022))
    sk.write(B1 + "Berm", sk.build([
        ink(poly(berm, fill="#7A5E3A", gradient=grad(0, -1.5, 0, 0.8, ["#4E3A24", "#7A5E3A", "#8E7048"], [0, 0.7, 1]))),
        ellipse(-2.0, -0.6, 0.5, 0.18, fill="#5A4429", opacity=0.7),
        ellipse(0.6, -0.2, 0.7, 0.2, fill="#5A4429", opacity=0.6),
        circle(-3.0, -0.9, 0.09, fill="#9A8A70"), circle(1.5, -0.8, 0.12, fill="#9A8A70"),
        circle(-0.6, -1.1, 0.07, fill="#9A8A70"),
    ] + bags))

    # Tracks under the hull (bone "tracks", world (0.3, 0.5)).
    wheels = [ink(circle(x, 0, 0.22, fill="#55585E", gradient=radial(x - 0.05, 0.05, 0.22, ["#7A7E86", "#3A3D42"])), 0.022)
              for x in (-1.25, -0.62, 0, 0.62, 1.25)]
    hubs = [circle(x, 0, 0.07, fill="#2A2C30") for x in (-1.25, -0.62, 0, 0.62, 1.25)]
    sk.write(B1 + "Tracks", sk.build([ink(rr(-1.6, -0.33, 3.2, 0.66, 0.33, fill="#2B2D31"))] + wheels + hubs))

    hull_shape = [(-1.7, -0.8), (1.55, -0.8), (1.65, 0.75), (1.25, 1.05), (-0.55, 1.05), (-1.7, 0.15)]

    def hull(base, dark, light):
        return [
            ink(poly(hull_shape, fill=base, gradient=grad(0, -0.8, 0, 1.05, [dark, base, light], [0, 0.55, 1])), 0.034),
            # The sloped glacis plate and its panel seams.
            poly([(-1.7, 0.15), (-0.55, 1.05), (-0.35, 1.05), (-1.5, 0.1)], fill=light, opacity=0.55),
            line([(-1.2, -0.75), (-1.2, 0.5)], 0.02, color=dark),
            line([(0.2, -0.75), (0.2, 1.0)], 0.02, color=dark),
            line([(1.0, -0.75), (1.0, 1.0)], 0.02, color=dark),
            # Hazard band along the skirt.
            rect(-1.65, -0.75, 3.2, 0.16, fill=HAZARD),
        ] + [poly([(x, -0.75), (x + 0.12, -0.75), (x + 0.28, -0.59), (x + 0.16, -0.59)], fill="#1E1E22")
             for x in [-1.6 + 0.32 * i for i in range(10)]] + [
            circle(x, y, 0.035, fill=light) for x, y in
            [(-1.1, 0.62), (-0.4, 0.9), (0.35, 0.9), (1.15, 0.9), (0.35, -0.45), (1.15, -0.45), (-1.05, -0.45)]] + [
            # The vision slit and a number plate.
            ink(rr(-0.45, 0.55, 0.7, 0.16, 0.05, fill="#1E2024"), 0.02),
            rect(-0.4, 0.6, 0.6, 0.05, fill="#7FD4E8", opacity=0.6),
            ink(rr(0.45, 0.0, 0.7, 0.42, 0.05, fill=dark), 0.02),
            rect(0.55, 0.16, 0.5, 0.1, fill=HAZARD, opacity=0.8),
        ]

    sk.write(B1 + "Hull", sk.build(hull(STEEL, STEEL_DK, STEEL_LT)))
    # Damage laid over the hull: dents with bright rims, cracks, soot and torn plating.
    sk.write(B1 + "HullDamage", sk.build([
        ellipse(-0.85, 0.2, 0.26, 0.18, fill="#2E3224"), ellipse(-0.8, 0.24, 0.2, 0.12, fill="#515A3C"),
        line([(-1.05, 0.05), (-0.7, 0.38)], 0.02, color="#B8C090"),
        ellipse(0.7, 0.62, 0.22, 0.14, fill="#2E3224"), ellipse(0.74, 0.65, 0.15, 0.08, fill="#515A3C"),
        line([(0.1, -0.3), (0.25, 0.05), (0.15, 0.3), (0.35, 0.6)], 0.03, color="#141414"),
        line([(-0.3, 0.95), (-0.1, 0.7), (-0.2, 0.5)], 0.025, color="#141414"),
        ellipse(0.3, 0.3, 0.55, 0.3, fill="#111111", opacity=0.45),
        ellipse(-1.2, -0.2, 0.35, 0.22, fill="#111111", opacity=0.4),
        poly([(1.2, -0.2), (1.62, -0.35), (1.6, 0.2), (1.35, 0.05)], fill="#2A2A2A"),
        line([(1.3, -0.1), (1.45, -0.3)], 0.02, color="#E86A2A"),
        line([(1.35, 0.0), (1.55, -0.05)], 0.02, color="#3AE0FF"),
    ]))
    # The main cannon along -x from its mount (bone "cannon"); recoils along +x.
    L = CANNON_LEN
    sk.write(B1 + "Cannon", sk.build([
        ink(rr(-L + 0.3, -0.15, L - 0.3, 0.3, 0.06, fill=GUNMETAL,
               gradient=grad(0, -0.15, 0, 0.15, ["#24262A", "#5A5E66", "#2E3034"], [0, 0.45, 1]))),
        ink(rr(-L, -0.21, 0.38, 0.42, 0.06, fill="#2E3034")),
        rect(-L + 0.05, -0.21, 0.07, 0.42, fill="#1A1B1E"), rect(-L + 0.2, -0.21, 0.07, 0.42, fill="#1A1B1E"),
        ink(rr(-L + 0.75, -0.19, 0.18, 0.38, 0.04, fill=STEEL_DK), 0.02),
        ink(rr(-0.3, -0.34, 0.62, 0.68, 0.12, fill=STEEL, gradient=grad(0, -0.34, 0, 0.34, [STEEL_DK, STEEL_LT]))),
        circle(0.0, 0.0, 0.1, fill=STEEL_DK),
    ]))
    sk.write(B1 + "MuzzleGlow", sk.build([
        circle(0, 0, 0.34, fill="#FF9A2A", gradient=radial(0, 0, 0.34, ["#FFFFFFFF", "#FFD54AEE", "#FF5A1A00"], [0, 0.35, 1]))]))
    sk.write(B1 + "Stack", sk.build([
        ink(rect(-0.12, -0.1, 0.24, 0.62, fill="#4A4D52", gradient=grad(-0.12, 0, 0.12, 0, ["#2E3034", "#6A6E76", "#2E3034"]))),
        ink(rr(-0.17, 0.48, 0.34, 0.1, 0.03, fill="#2E3034"), 0.02)]))
    sk.write(B1 + "Antenna", sk.build([
        line([(0, 0), (0.08, 0.85)], 0.03, color="#2A2A2A"), ink(circle(0.08, 0.88, 0.05, fill="#E04030"), 0.018)]))
    sk.write(B1 + "Lamp", sk.build([
        ink(circle(0, 0, 0.1, fill="#FF3A2A", gradient=radial(-0.03, 0.03, 0.1, ["#FFD0C0", "#FF3A2A", "#A01810"])), 0.022)]))
    sk.write(B1 + "Smoke", sk.build([
        circle(-0.12, -0.02, 0.22, fill="#3E3E3E", opacity=0.75), circle(0.14, 0.05, 0.18, fill="#585858", opacity=0.7),
        circle(0.02, 0.18, 0.16, fill="#2E2E2E", opacity=0.75)]))
    sk.write(B1 + "Flame", sk.build([
        poly([(-0.14, 0), (-0.08, 0.22), (-0.02, 0.14), (0.03, 0.34), (0.09, 0.12), (0.14, 0.2), (0.15, 0)],
             fill="#FF7A1A", gradient=grad(0, 0, 0, 0.34, ["#FFE27A", "#FF7A1A", "#FF3A1A00"], [0, 0.5, 1]))]))

    # The aiming turret: a dome that turns, and two barrels along +x from their pivots.
    sk.write(B1 + "TurretDome", sk.build([
        ink(circle(0, 0, 0.36, fill=STEEL, gradient=radial(-0.1, 0.1, 0.36, [STEEL_LT, STEEL, STEEL_DK]))),
        ink(rr(0.05, -0.07, 0.28, 0.14, 0.05, fill="#1E2024"), 0.018),
        circle(0.2, 0, 0.035, fill="#FF3A2A")]))
    sk.write(B1 + "GunBarrel", sk.build([
        ink(rr(0.0, -0.055, BARREL - 0.05, 0.11, 0.03, fill=GUNMETAL,
               gradient=grad(0, -0.055, 0, 0.055, ["#24262A", "#6A6E76", "#24262A"])), 0.02),
        ink(rr(BARREL - 0.2, -0.075, 0.18, 0.15, 0.03, fill="#2A2C30"), 0.02)]))
    sk.write(B1 + "GunFlash", sk.build([
        poly([(0, -0.07), (0.18, -0.12), (0.14, -0.03), (0.36, 0), (0.14, 0.03), (0.18, 0.12), (0, 0.07)],
             fill="#FFD54A", gradient=radial(0, 0, 0.36, ["#FFFFFF", "#FFD54A", "#FF7A1A"], [0, 0.4, 1]))]))
    sk.write(B1 + "CannonFlash", sk.build([
        poly([(0, -0.22), (-0.35, -0.4), (-0.3, -0.12), (-0.8, 0), (-0.3, 0.12), (-0.35, 0.4), (0, 0.22)],
             fill="#FFD54A", gradient=radial(0, 0, 0.8, ["#FFFFFF", "#FFD54A", "#FF5A1A"], [0, 0.35, 1])),
        circle(-0.1, 0, 0.2, fill="#FFFFFF", opacity=0.8)]))

    # Shots: a glowing bolt along +x (it flies along its barrel), a shell nose-first to the left.
    sk.write(B1 + "GunShot", sk.build([
        rr(-0.5, -0.17, 1.0, 0.34, 0.17, fill="#FF6A3A", opacity=0.45),
        ink(rr(-0.38, -0.1, 0.76, 0.2, 0.1, fill="#FFE0A0",
               gradient=grad(-0.38, 0, 0.38, 0, ["#FF5A2A", "#FFE0A0", "#FFFFFF"], [0, 0.6, 1])), 0.04)]))
    sk.write(B1 + "Shell", sk.build([
        poly([(0.3, -0.12), (0.3, 0.12), (0.42, 0.16), (0.42, -0.16)], fill="#FF7A1A", opacity=0.7),
        ink(poly([(-0.3, 0), (-0.16, -0.13), (0.3, -0.13), (0.3, 0.13), (-0.16, 0.13)], fill="#8A7A4A",
                 gradient=grad(0, -0.13, 0, 0.13, ["#5A4E2E", "#C8B478", "#6A5C36"], [0, 0.45, 1])), 0.024),
        rect(0.05, -0.13, 0.06, 0.26, fill="#C83A2A"),
        rect(0.18, -0.13, 0.04, 0.26, fill="#2A2A2A")]))


def boss01_skeleton():
    hx, hy = HULL
    bones = [
        {"name": "root"},
        {"name": "hull", "parent": "root", "x": hx, "y": hy},
        {"name": "tracks", "parent": "hull", "x": 0, "y": -1.05},
        {"name": "cannon", "parent": "hull", "x": CANNON[0], "y": CANNON[1]},
        {"name": "cannonTip", "parent": "cannon", "x": -CANNON_LEN - 0.05, "y": 0},
        {"name": "stack", "parent": "hull", "x": STACK[0], "y": STACK[1]},
        {"name": "antenna", "parent": "hull", "x": ANTENNA[0], "y": ANTENNA[1]},
        {"name": "lamp", "parent": "hull", "x": LAMP[0], "y": LAMP[1]},
        {"name": "smoke1", "parent": "stack", "x": 0, "y": 0.65},
        {"name": "smoke2", "parent": "hull", "x": 0.15, "y": 0.7},
        {"name": "smoke3", "parent": "hull", "x": -0.8, "y": 0.35},
        {"name": "flame", "parent": "hull", "x": 1.35, "y": -0.2},
    ]
    slots = [
        {"name": "tracks", "bone": "tracks", "attachment": "tracks"},
        {"name": "stack", "bone": "stack", "attachment": "stack"},
        {"name": "antenna", "bone": "antenna", "attachment": "antenna"},
        {"name": "hull", "bone": "hull", "attachment": "hull"},
        {"name": "damage", "bone": "hull"},
        {"name": "lamp", "bone": "lamp", "attachment": "lamp"},
        {"name": "cannon", "bone": "cannon", "attachment": "cannon"},
        {"name": "glow", "bone": "cannonTip", "attachment": "glow", "color": "#FFFFFF00"},
        {"name": "flame", "bone": "flame"},
        {"name": "smoke1", "bone": "smoke1"},
        {"name": "smoke2", "bone": "smoke2"},
        {"name": "smoke3", "bone": "smoke3"},
    ]

    def at(sprite):
        return {"sprite": B1 + sprite}

    skin = {"tracks": {"tracks": at("Tracks")}, "stack": {"stack": at("Stack")}, "antenna": {"antenna": at("Antenna")},
            "hull": {"hull": at("Hull")}, "damage": {"damage": at("HullDamage")}, "lamp": {"lamp": at("Lamp")},
            "cannon": {"cannon": at("Cannon")}, "glow": {"glow": at("MuzzleGlow")}, "flame": {"flame": at("Flame")},
            "smoke1": {"smoke": at("Smoke")}, "smoke2": {"smoke": at("Smoke")}, "smoke3": {"smoke": at("Smoke")}}

    def k(t, **v):
        d = {"time": t}
        d.update(v)
        return d

    def blink(period, on="#FFFFFF", off="#5A2020"):
        return {"color": [k(0, color=on, curve="stepped"), k(period / 2, color=off, curve="stepped"), k(period, color=on)]}

    def idle_bones(d, amp):
        return {
            "hull": {"translate": [k(0, x=0, y=0, curve="InOutSine"), k(d / 2, x=0, y=amp, curve="InOutSine"), k(d, x=0, y=0)]},
            "antenna": {"rotate": [k(0, angle=0, curve="InOutSine"), k(d / 2, angle=-6, curve="InOutSine"), k(d, angle=0)]},
            "stack": {"scale": [k(0, x=1, y=1, curve="InOutSine"), k(d / 2, x=1.04, y=0.96, curve="InOutSine"), k(d, x=1, y=1)]},
        }

    # The damaged look, keyed over a whole cycle of `d` seconds: dents and soot shown, the armour
    # scorched to a rusty brown, smoke rising from the stack and a crack, a flame licking at the side.
    def hurt(bones, slots, d):
        slots["damage"] = {"attachment": [k(0, name="damage")]}
        slots["hull"] = {"color": [k(0, color="#C89A82")]}
        slots["cannon"] = slots.get("cannon", {})
        slots["cannon"]["color"] = [k(0, color="#B89888")]
        slots["stack"] = {"color": [k(0, color="#9A8A80")]}
        slots["flame"] = {"attachment": [k(0, name="flame")]}
        for i, (off, rise) in enumerate([(0, 0.7), (d / 3, 0.5), (2 * d / 3, 0.45)]):
            name = "smoke%d" % (i + 1)
            slots[name] = {"attachment": [k(0, name="smoke")],
                           "color": [k(0, color="#FFFFFFCC"), k(d, color="#FFFFFF00")]}
            bones[name] = {"translate": [k(0, x=0, y=0), k(d, x=-0.15 - 0.1 * i, y=rise, curve="OutQuad")],
                           "scale": [k(0, x=0.6, y=0.6), k(d, x=1.5, y=1.5)]}
            if off:
                # Staggered puffs: each starts later in the cycle.
                bones[name]["translate"] = [k(0, x=0, y=0, curve="stepped"), k(off, x=0, y=0),
                                            k(d, x=-0.12 * i, y=rise * (d - off) / d, curve="OutQuad")]
                slots[name]["color"] = [k(0, color="#FFFFFF00", curve="stepped"), k(off, color="#FFFFFFCC"),
                                        k(d, color="#FFFFFF40")]
        bones["flame"] = {"scale": [k(0, x=1, y=1), k(d / 4, x=0.8, y=1.3), k(d / 2, x=1.1, y=0.8),
                                    k(3 * d / 4, x=0.9, y=1.2), k(d, x=1, y=1)]}
        slots["lamp"] = blink(d / 2)

    anims = {}
    # Intro: the machine powers up where it stands: it heaves itself up on its tracks, the lamp
    # flickers on, the stack coughs smoke, the antenna unfolds and the cannon runs out.
    anims["start"] = {
        "duration": 2.0,
        "bones": {
            "hull": {"translate": [k(0, x=0, y=-0.16), k(0.3, x=0, y=-0.16, curve="OutBack"), k(1.0, x=0, y=0),
                                   k(1.55, x=0, y=-0.05), k(1.7, x=0, y=0)],
                     "rotate": [k(0, angle=-2), k(0.3, angle=-2, curve="OutBack"), k(1.0, angle=0)]},
            "cannon": {"translate": [k(0, x=1.0, y=0), k(1.4, x=1.0, y=0, curve="OutCubic"), k(1.9, x=0, y=0)]},
            "antenna": {"rotate": [k(0, angle=-60), k(1.3, angle=-60, curve="OutBack"), k(1.7, angle=0)]},
        },
        "slots": {"lamp": {"color": [k(0, color="#333333", curve="stepped"), k(1.5, color="#FFFFFF", curve="stepped"),
                                     k(1.6, color="#333333", curve="stepped"), k(1.7, color="#FFFFFF")]},
                  "smoke1": {"attachment": [k(0, name=None), k(0.5, name="smoke"), k(2.0, name=None)],
                             "color": [k(0.5, color="#FFFFFFCC"), k(2.0, color="#FFFFFF00")]}},
    }
    anims["start"]["bones"]["smoke1"] = {"translate": [k(0.5, x=0, y=0), k(2.0, x=-0.2, y=0.9, curve="OutQuad")],
                                         "scale": [k(0.5, x=0.5, y=0.5), k(2.0, x=1.6, y=1.6)]}

    anims["normal_idle"] = {"duration": 1.2, "bones": idle_bones(1.2, 0.025), "slots": {"lamp": blink(1.2)}}
    b, s = idle_bones(0.9, 0.04), {}
    hurt(b, s, 0.9)
    # A damaged machine shudders.
    b["hull"]["rotate"] = [k(0, angle=0), k(0.2, angle=0.8), k(0.45, angle=-0.5), k(0.7, angle=0.6), k(0.9, angle=0)]
    anims["hurt_idle"] = {"duration": 0.9, "bones": b, "slots": s}

    # Attack: the cannon draws back and its muzzle glows for 1.5 s, then it fires and recoils.
    def attack(hurt_look):
        bones = {
            "cannon": {"translate": [k(0, x=0, y=0, curve="InOutSine"), k(1.3, x=0.28, y=0, curve="stepped"),
                                     k(1.48, x=0.28, y=0), k(1.52, x=0.55, y=0, curve="OutQuad"), k(1.85, x=0, y=0)],
                       "rotate": [k(0, angle=0), k(1.3, angle=-2, curve="stepped"), k(1.5, angle=-2),
                                  k(1.6, angle=3, curve="OutQuad"), k(1.85, angle=0)]},
            "hull": {"translate": [k(0, x=0, y=0), k(1.48, x=0, y=0), k(1.52, x=0.12, y=0.03, curve="OutQuad"),
                                   k(1.85, x=0, y=0)]},
            "antenna": {"rotate": [k(0, angle=0), k(1.48, angle=0), k(1.6, angle=14, curve="OutQuad"),
                                   k(1.85, angle=0)]},
        }
        slots = {"glow": {"color": [k(0, color="#FFFFFF00"), k(0.5, color="#FFFFFF00", curve="InQuad"),
                                    k(1.47, color="#FFFFFFFF", curve="stepped"), k(1.55, color="#FFFFFF00")]},
                 "cannon": {"color": [k(0, color="#FFFFFF"), k(1.4, color="#FFC8A0", curve="stepped"),
                                      k(1.55, color="#FFFFFF")]},
                 "lamp": blink(0.3)}
        bones["glow"] = {}
        if hurt_look:
            extra_b, extra_s = {}, {}
            hurt(extra_b, extra_s, 0.9)
            extra_s["cannon"]["color"] = [k(0, color="#B89888"), k(1.4, color="#E0A080", curve="stepped"),
                                          k(1.55, color="#B89888")]
            extra_s["lamp"] = blink(0.2)
            slots.update({n: v for n, v in extra_s.items() if n != "glow"})
            for n, v in extra_b.items():
                bones.setdefault(n, {}).update(v)
        bones = {n: v for n, v in bones.items() if v}
        return {"duration": 1.85, "bones": bones, "slots": slots}

    anims["normal_attack"] = attack(False)
    anims["hurt_attack"] = attack(True)

    # Death: small blasts shake it, the big one sinks the wreck into its pit (the body jumps there
    # on the event; the blast hides the jump) and it smokes black.
    dl = 3.2
    die_b, die_s = {}, {}
    hurt(die_b, die_s, 1.0)
    for n in ("smoke1", "smoke2", "smoke3"):
        die_s[n] = {"attachment": [k(0, name="smoke")], "color": [k(0, color="#FFFFFFDD"), k(dl, color="#FFFFFF60")]}
        die_b[n]["translate"] = [k(0, x=0, y=0), k(dl, x=-0.4, y=1.6, curve="OutQuad")]
        die_b[n]["scale"] = [k(0, x=0.8, y=0.8), k(dl, x=2.4, y=2.4)]
    die_b["hull"] = {"translate": [k(0, x=0, y=0), k(0.1, x=0.06, y=0.03), k(0.2, x=-0.05, y=0), k(0.5, x=0.07, y=0.02),
                                   k(0.6, x=-0.04, y=-0.02), k(0.9, x=0.06, y=0.03), k(1.0, x=0, y=0)],
                     "rotate": [k(0, angle=0), k(1.4, angle=0, curve="OutQuad"), k(1.7, angle=9), k(dl, angle=12)]}
    die_b["cannon"] = {"rotate": [k(0, angle=0), k(1.4, angle=0, curve="OutBounce"), k(2.2, angle=24)]}
    die_b["antenna"] = {"rotate": [k(0, angle=0), k(1.5, angle=0, curve="OutQuad"), k(2.0, angle=70)]}
    die_s["hull"] = {"color": [k(0, color="#C89A82"), k(1.5, color="#807068", curve="stepped"), k(dl, color="#605854")]}
    die_s["cannon"] = {"color": [k(0, color="#B89888"), k(1.5, color="#605854")]}
    die_s["lamp"] = {"color": [k(0, color="#FFFFFF", curve="stepped"), k(0.3, color="#5A2020", curve="stepped"),
                               k(0.5, color="#FFFFFF", curve="stepped"), k(0.7, color="#202020")]}
    anims["die"] = {"duration": dl, "bones": die_b, "slots": die_s, "events": [
        {"time": 0.05, "name": "playMiniDieSound"}, {"time": 0.5, "name": "playMiniDieSound"},
        {"time": 0.95, "name": "playMiniDieSound"}, {"time": 1.45, "name": "PlayExplosionSound"},
        {"time": 1.5, "name": "TransitionBody"}, {"time": 2.2, "name": "playMiniDieSound"}]}

    write_json("skeletons/Boss_01.json", {"bones": bones, "slots": slots, "skins": {"default": skin},
                                          "animations": anims})


def boss01_anims():
    # Each small gun: a flash at the muzzle and a kick of the barrel per shot.
    write_json("anims/Boss01Gun.json", {
        "clips": [{"name": "Gun1_Idle", "length": 0.1, "loop": True,
                   "curves": [{"path": "Flash", "property": "active", "keys": [[0, 0]]},
                              {"path": "Barrel", "property": "position.x", "keys": [[0, 0]]}]},
                  {"name": "Gun1_Attack", "length": 0.16,
                   "curves": [{"path": "Flash", "property": "active", "keys": [[0, 1], [0.07, 0]]},
                              {"path": "Barrel", "property": "position.x", "keys": [[0, -0.1], [0.16, 0]]}]}],
        "states": [{"name": "Gun1_Idle"}, {"name": "Gun1_Attack"}],
        "default": "Gun1_Idle",
        "transitions": [{"from": "Gun1_Attack", "to": "Gun1_Idle", "exitTime": 1}]})
    # The body: the cannon's flash on "Cannon"; nothing shows after "die".
    write_json("anims/Boss01Body.json", {
        "parameters": {"Cannon": "Trigger", "die": "Trigger"},
        "clips": [{"name": "ready", "length": 0.1, "loop": True,
                   "curves": [{"path": "Body/CannonFlash", "property": "active", "keys": [[0, 0]]}]},
                  {"name": "charge", "length": 1.5,
                   "curves": [{"path": "Body/CannonFlash", "property": "active", "keys": [[0, 0], [1.48, 1]]},
                              {"path": "Body/CannonFlash", "property": "scale", "keys": [[1.48, 0.6], [1.56, 1.2]]}]},
                  {"name": "fired", "length": 0.12,
                   "curves": [{"path": "Body/CannonFlash", "property": "active", "keys": [[0, 1], [0.12, 0]]}]},
                  {"name": "wrecked", "length": 0.1, "loop": True,
                   "curves": [{"path": "Body/CannonFlash", "property": "active", "keys": [[0, 0]]}]}],
        "states": [{"name": "ready"}, {"name": "charge"}, {"name": "fired"}, {"name": "wrecked"}],
        "default": "ready",
        "transitions": [{"from": "Any", "to": "wrecked", "when": [{"param": "die"}]},
                        {"from": "ready", "to": "charge", "when": [{"param": "Cannon"}]},
                        {"from": "charge", "to": "fired", "exitTime": 1},
                        {"from": "fired", "to": "ready", "exitTime": 1},
                        {"from": "fired", "to": "charge", "when": [{"param": "Cannon"}]}]})


def boss01_sounds(more):
    write_json("sounds/bosses.json", {"sounds": dict(more, **{
        # The wreck's big blast: a long rumbling roar with crackle and falling debris.
        "boss01_explosion": {"peak": 0.95, "layers": [
            {"wave": "noise", "freq": 0, "env": {"attack": 0.004, "hold": 0.35, "release": 1.8, "curve": 2.2},
             "gain": 1, "lowpass": {"cutoff": 2200, "sweep": -1.4}},
            {"wave": "noise", "freq": 130, "slide": -5, "env": {"attack": 0.01, "hold": 0.7, "release": 1.5},
             "gain": 1, "lowpass": {"cutoff": 260}},
            {"wave": "sine", "freq": 48, "slide": -8, "env": {"attack": 0.003, "hold": 0.4, "release": 1.2},
             "gain": 1, "drive": 4},
            {"wave": "noise", "freq": 0, "delay": 0.3, "retrigger": {"every": 0.19, "count": 7, "falloff": 0.78},
             "env": {"attack": 0.002, "hold": 0.03, "release": 0.2, "curve": 3}, "gain": 0.55,
             "lowpass": {"cutoff": 3000}},
            {"wave": "square", "freq": 900, "slide": -40, "delay": 0.9, "retrigger": {"every": 0.23, "count": 4, "falloff": 0.6},
             "env": {"attack": 0.001, "hold": 0.01, "release": 0.05}, "gain": 0.08, "highpass": {"cutoff": 1200}}]},
        # A short sharp pop for the small blasts before it.
        "boss01_mini_exp": {"peak": 0.7, "layers": [
            {"wave": "noise", "freq": 0, "env": {"attack": 0.001, "hold": 0.03, "release": 0.3, "curve": 3},
             "gain": 1, "lowpass": {"cutoff": 4200, "sweep": -5}},
            {"wave": "sine", "freq": 130, "slide": -30, "env": {"attack": 0.001, "hold": 0.03, "release": 0.2},
             "gain": 0.7, "drive": 1.5},
            {"wave": "noise", "freq": 2400, "delay": 0.06, "env": {"attack": 0.001, "hold": 0.0, "release": 0.08},
             "gain": 0.3, "highpass": {"cutoff": 1500}}]},
        # The main cannon's boom.
        "boss01_cannon": {"peak": 0.85, "layers": [
            {"wave": "noise", "freq": 0, "env": {"attack": 0.002, "hold": 0.06, "release": 0.5, "curve": 2.5},
             "gain": 1, "lowpass": {"cutoff": 1800, "sweep": -3}},
            {"wave": "sine", "freq": 85, "slide": -24, "env": {"attack": 0.002, "hold": 0.08, "release": 0.35},
             "gain": 1, "drive": 3}]},
        # The small guns' rattle.
        "boss01_gun": {"peak": 0.55, "layers": [
            {"wave": "square", "freq": 260, "slide": -60, "duty": 0.3, "env": {"attack": 0.001, "hold": 0.02, "release": 0.07},
             "gain": 0.6},
            {"wave": "noise", "freq": 0, "env": {"attack": 0.001, "hold": 0.01, "release": 0.08}, "gain": 0.8,
             "highpass": {"cutoff": 700}}]},
    })})


def boss01_shots():
    def shot(name, sprite, radius, extra):
        bullet = {"type": "Bullet", "isDestroyed": True, "autoDestroyTime": 3.5, "damage": 1, "isDestroyedOnHit": True}
        bullet.update(extra)
        return {"name": name, "layer": "EnemyBullet", "components": [
            {"type": "Rigidbody2D", "gravityScale": 0, "mass": 1},
            {"type": "CircleCollider2D", "radius": radius, "isTrigger": True},
            bullet,
            {"type": "SpriteRenderer", "sprite": B1 + sprite, "sortingLayer": "Effects", "sortingOrder": 2}]}

    # Both start small at the muzzle and grow in flight (to 0.5 and 1): sized for their final scale.
    write_json("templates/Enemies/Shots/Boss01GunBullet.json",
               shot("Boss01GunBullet", "GunShot", 0.2, {"particleExplosion": "NormalExplosion",
                                                         "blowSound": "impact_bullet", "fireSound": "boss01_gun"}))
    write_json("templates/Enemies/Shots/Boss01ShellBomb.json",
               shot("Boss01ShellBomb", "Shell", 0.14, {"particleExplosion": "GrenadeBlast", "isAoeDamage": True,
                                                        "aoeRange": 0.9, "layerMask": ["Character"],
                                                        "blowSound": "grenade_blast", "fireSound": "boss01_cannon",
                                                        "autoDestroyTime": 3}))


def boss01_template():
    # Drawn behind every fighter, in front of the ground: the player and its shots pass before it.
    layer, body_order = "Default", 3

    def spr(name, order, **kw):
        return c("SpriteRenderer", sprite=B1 + name, sortingLayer=layer, sortingOrder=order, **kw)

    def barrel(name, y, shot_name):
        return obj(name, [c("Animator", controller="Boss01Gun")], position=[0, y], children=[
            obj("Barrel", [spr("GunBarrel", body_order + 1)]),
            obj("Flash", [c("SpriteRenderer", sprite=B1 + "GunFlash", sortingLayer="Effects", sortingOrder=1)],
                position=[BARREL + 0.02, 0], active=False),
            {"template": "Enemies/Shots/Boss01GunBullet", "name": shot_name, "active": False,
             "position": [BARREL, 0], "scale": 0.2}])

    tip_x = HULL[0] + CANNON[0] - CANNON_LEN
    tip_y = HULL[1] + CANNON[1]
    # Fire, smoke and flying embers for the death, shown by the enemy base at the kill.
    explosion = obj("Explosion", active=False, position=[0.2, 1.6], components=[c("AutoDisable", autoDisableTime=6)],
                    children=[
        obj("Blasts", [c("ParticleSystem", looping=False, duration=2.6, rateOverTime=0,
                         bursts=[{"time": 0, "count": 6}, {"time": 0.4, "count": 6}, {"time": 0.9, "count": 8},
                                 {"time": 2.45, "count": 18}],
                         maxParticles=48, startLifetime=[0.25, 0.5], startSpeed=[0.5, 2.5], startSize=[0.6, 1.3],
                         startColor="#FFE27A", startColor2="#FF6A1A", direction=90, spread=360, shapeRadius=1.2,
                         sizeOverLife=[0.6, 1.2, 0.2], colorOverLife=["#FFFFFFFF", "#FFFFFFCC", "#FFFFFF00"],
                         worldSpace=True, sprite="Effects/Fireball", sortingLayer="Effects", sortingOrder=4)]),
        obj("Embers", [c("ParticleSystem", looping=False, duration=2.6, rateOverTime=0,
                         bursts=[{"time": 0.4, "count": 10}, {"time": 2.45, "count": 30}],
                         maxParticles=44, startLifetime=[0.6, 1.2], startSpeed=[3, 7], startSize=[0.08, 0.16],
                         startColor="#FFE27A", startColor2="#FF7A1A", direction=90, spread=160, shapeRadius=0.8,
                         gravity=[0, -8], drag=0.6, sizeOverLife=[1, 0.6, 0], worldSpace=True,
                         sprite="Effects/Ember", sortingLayer="Effects", sortingOrder=5)]),
        obj("Smoke", [c("ParticleSystem", looping=True, duration=1, rateOverTime=9, maxParticles=50,
                        startLifetime=[1.6, 2.4], startSpeed=[0.5, 1.2], startSize=[0.8, 1.4],
                        startColor="#4A4640", startColor2="#2A2826", direction=95, spread=40, shapeRadius=0.8,
                        sizeOverLife=[0.6, 1.3, 1.8], colorOverLife=["#FFFFFFCC", "#FFFFFF88", "#FFFFFF00"],
                        worldSpace=True, sprite="Effects/Puff", sortingLayer="Effects", sortingOrder=3)]),
        effectkit.flash(times=(0, 0.4, 0.9, 2.45), size=(2.2, 2.8), radius=1.0),
        effectkit.debris(times=(0.4, 2.45), count=10, speed=(3, 7), size=(0.1, 0.2), radius=0.8),
    ])
    tx, ty = TURRET
    body = obj("Body", [c("SkeletonAnimation", skeletonData="Boss_01", animationName="normal_idle", loop=True,
                          eventTarget="@", sortingLayer=layer, sortingOrder=body_order)], children=[
        obj("Turret", [spr("TurretDome", body_order + 2)], position=[tx, ty], children=[
            barrel("Gun1", GUN_OFFSET, "Shot1"), barrel("Gun2", -GUN_OFFSET, "Shot2")]),
        obj("CannonFlash", [c("SpriteRenderer", sprite=B1 + "CannonFlash", sortingLayer="Effects", sortingOrder=1)],
            position=[round(tip_x - 0.05, 3), round(tip_y, 3)], active=False),
        {"template": "Enemies/Shots/Boss01ShellBomb", "name": "Shell", "active": False,
         "position": [round(tip_x - 0.1, 3), round(tip_y, 3)], "scale": 0.4},
    ])
    boss = c("Boss_01",
             hp=150, dollarRewared=300, isBoss=True, isNotAllowMeleeAttack=True, runSpeed=0, attackRange=12,
             destroyedOnOutOfScreen=False, autoFlip=False, delayDieAnimTime=7,
             dieSound="boss01_mini_exp", appearSound="boss_appear",
             skeletonAnim="@Body", _anim="@", explosionEffect="@Explosion",
             gun="@Body/Turret", gun_1="@Body/Turret/Gun1", gun_2="@Body/Turret/Gun2",
             gun1_anim="@Body/Turret/Gun1", gun2_anim="@Body/Turret/Gun2",
             bullet_1="@Body/Turret/Gun1/Shot1", bullet_2="@Body/Turret/Gun2/Shot2", bullet_3="@Body/Shell",
             maxBulletGun_1=3, maxBulletGun_2=3, maxBulletGun_3=3,
             attackSpeed_1=2.5, attackSpeed_2=3.5, attackSpeed_3=6, _delayAttackTime=0.5,
             ExplosionSound="boss01_explosion", miniExp="boss01_mini_exp", Body="@Body", **effectkit.BOSS_ARMOURED)
    write_json("templates/Enemies/Boss_01.json", obj(
        "Boss_01", tag="Enemy", layer="Enemy", components=[
            c("Rigidbody2D", bodyType="Kinematic", freezeRotation=True, mass=50, gravityScale=0),
            # The hit boxes: hull and turret. Their material marks them as switched off at death.
            c("BoxCollider2D", offset=[0.25, 1.6], size=[3.0, 2.0], sharedMaterial="Body"),
            c("BoxCollider2D", offset=[0.05, 2.85], size=[1.1, 0.7], sharedMaterial="Body"),
            boss,
            c("Animator", controller="Boss01Body"),
            spr("Berm", body_order + 6)],
        children=[body, explosion, effectkit.hit_sparks([0.25, 1.8])]))


def main():
    boss01_sprites()
    boss01_skeleton()
    boss01_anims()
    boss01_shots()
    boss01_template()
    # Each later boss adds its sounds to the shared table.
    more = {}
    bosses_egg.main(more)
    bosses_war.main(more)
    boss01_sounds(more)
    print("boss content written")


if __name__ == "__main__":
    main()
