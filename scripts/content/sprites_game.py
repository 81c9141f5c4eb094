#!/usr/bin/env python3
"""Sprites of the player's projectiles and effects, the gameplay HUD, the gun and bullet icons, and
the test level's ground, props and targets.

Run: python3 scripts/content/sprites_game.py
"""
import math

import spritekit as sk
from spritekit import INK, circle, ellipse, ink, line, poly, rect, rr

LEVELS = 5


def lerp(a, b, t):
    return a + (b - a) * t


def hexmix(a, b, t):
    a, b = a.lstrip("#"), b.lstrip("#")
    ca = [int(a[i:i + 2], 16) for i in (0, 2, 4)]
    cb = [int(b[i:i + 2], 16) for i in (0, 2, 4)]
    return "#%02X%02X%02X" % tuple(int(round(lerp(x, y, t))) for x, y in zip(ca, cb))


def grad(x0, y0, x1, y1, colors, stops=None):
    g = {"type": "linear", "from": [x0, y0], "to": [x1, y1], "colors": colors}
    if stops:
        g["stops"] = stops
    return g


def radial(cx, cy, r, colors, stops=None):
    g = {"type": "radial", "center": [cx, cy], "radius": r, "colors": colors}
    if stops:
        g["stops"] = stops
    return g


def star(cx, cy, r_out, r_in, n, rot=0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------- projectiles (fly along +x, origin at the centre)
def projectiles():
    P = "Projectiles/Player/"
    for k in range(LEVELS):
        t = k / (LEVELS - 1)
        # Rattler: a hot slug, longer and whiter with each level
        L, H = 0.26 + 0.05 * k, 0.085 + 0.01 * k
        sk.write(P + "SlugM_%d" % k, sk.build([
            rr(-L * 0.6, -H / 2, L, H, H / 2, fill="#FFC83D",
               gradient=grad(-L * 0.6, 0, L * 0.4, 0, [hexmix("#FF7A1A", "#FF3A1A", t), "#FFE27A", "#FFFFFF"], [0, 0.65, 1]),
               outline="#7A3300", outlineWidth=0.022)]))
        # Fanshot: a cone of flame and pellets from the muzzle (origin at the cone's tip)
        FL, FW = 2.0 + 0.25 * k, 0.45 + 0.08 * k
        cone = [(0, 0), (FL * 0.18, -FW * 0.35), (FL * 0.7, -FW * 0.92), (FL, -FW * 0.55), (FL * 1.05, 0),
                (FL, FW * 0.55), (FL * 0.7, FW * 0.92), (FL * 0.18, FW * 0.35)]
        pellets = []
        for i in range(7 + k):
            a = math.radians(-22 + 44 * (i * 0.618 % 1))
            d = FL * (0.45 + 0.5 * ((i * 0.377) % 1))
            pellets.append(ink(circle(d * math.cos(a), d * math.sin(a) * 0.8, 0.045 + 0.005 * k, fill="#FFF3B0"), 0.018))
        sk.write(P + "BlastS_%d" % k, sk.build([
            poly(cone, fill="#FF9A2A", gradient=radial(0, 0, FL * 1.05, ["#FFFFFFFF", "#FFD54AEE", hexmix("#FF7A1A", "#FF3A1A", t) + "AA", "#FF3A1A00"], [0, 0.25, 0.7, 1])),
            poly([(0, 0), (FL * 0.25, -FW * 0.2), (FL * 0.45, 0), (FL * 0.25, FW * 0.2)], fill="#FFFFFF", opacity=0.85),
        ] + pellets))
        # Wasp: a green dart with fins
        DL = 0.32 + 0.035 * k
        body = "#9CFF3A" if k < 3 else "#E6FF4A"
        sk.write(P + "DartD_%d" % k, sk.build([
            ink(poly([(-DL * 0.5, -0.07), (-DL * 0.3, 0), (-DL * 0.5, 0.07), (-DL * 0.2, 0.03)], fill="#2FA84F"), 0.02),
            ink(poly([(-DL * 0.45, 0), (-DL * 0.1, -0.055), (DL * 0.5, 0), (-DL * 0.1, 0.055)], fill=body,
                     gradient=grad(-DL * 0.45, 0, DL * 0.5, 0, ["#2FA84F", body, "#FFFFFF"], [0, 0.6, 1])), 0.022),
            circle(DL * 0.05, 0.0, 0.02 + 0.004 * k, fill="#FFFFFF"),
        ]))
        # Service pistol: a round pellet; from level 4 a violet weaving orb
        if k < 4:
            R = 0.075 + 0.008 * k
            sk.write(P + "PelletN_%d" % k, sk.build([
                ink(ellipse(0, 0, R * 1.35, R, fill="#D9F2FF", gradient=radial(R * 0.3, R * 0.2, R * 1.4, ["#FFFFFF", "#9ADFFF", "#3A8FCF"])), 0.02),
            ]))
        else:
            sk.write(P + "OrbN_%d" % k, sk.build([
                circle(0, 0, 0.16, fill="#FF6AD5", gradient=radial(0, 0, 0.16, ["#FF6AD5AA", "#B04AFF55", "#B04AFF00"])),
                ink(circle(0, 0, 0.085, fill="#FFD1F5", gradient=radial(0.02, 0.02, 0.09, ["#FFFFFF", "#FF9AE6", "#C23AD9"])), 0.02),
            ]))
        # Lance: a long cyan bolt
        LL, LH = 0.55 + 0.09 * k, 0.07 + 0.012 * k
        sk.write(P + "BoltL_%d" % k, sk.build([
            rr(-LL * 0.55, -LH * 1.3, LL * 1.05, LH * 2.6, LH * 1.3, fill="#3AE0FF", opacity=0.35),
            rr(-LL / 2, -LH / 2, LL, LH, LH / 2, fill="#7FF3FF",
               gradient=grad(-LL / 2, 0, LL / 2, 0, ["#1A8FFF", "#7FF3FF", "#FFFFFF"], [0, 0.5, 1]),
               outline="#0B4A7A", outlineWidth=0.018),
            rr(-LL * 0.3, -LH * 0.15, LL * 0.75, LH * 0.3, LH * 0.15, fill="#FFFFFF"),
        ]))
        # Thumper: a red homing rocket with a flame at its tail
        CL = 0.36 + 0.03 * k
        sk.write(P + "RocketC_%d" % k, sk.build([
            poly([(-CL * 0.5, -0.04), (-CL * 0.5 - 0.14 - 0.02 * k, 0), (-CL * 0.5, 0.04)], fill="#FFB02E",
                 gradient=grad(-CL * 0.5 - 0.16, 0, -CL * 0.5, 0, ["#FF3A1A00", "#FFB02E", "#FFF3B0"])),
            ink(poly([(-CL * 0.5, -0.1), (-CL * 0.25, -0.04), (-CL * 0.25, 0.04), (-CL * 0.5, 0.1)], fill="#3A3F48"), 0.02),
            ink(rr(-CL * 0.45, -0.05, CL * 0.75, 0.1, 0.03, fill="#D7263D", shade=0.3), 0.022),
            ink(poly([(CL * 0.28, -0.05), (CL * 0.5, 0), (CL * 0.28, 0.05)], fill="#F2F2F2"), 0.02),
            rect(-CL * 0.05, -0.05, 0.04, 0.1, fill="#F0C419"),
        ]))
        # Pitch bomb, drawn at full size: the thrower scales it to 0.3
        G = 0.45
        sk.write(P + "Grenade_%d" % k, sk.build([
            ink(circle(0, 0, G, fill="#4E6B2E", gradient=radial(-0.12, 0.15, G * 1.2, ["#8DB35A", "#4E6B2E", "#2A3B17"])), 0.07),
            rect(-G * 0.97, -0.07, G * 1.94, 0.14, fill=hexmix("#F0C419", "#FF5A1A", k / 4.0)),
            ink(rr(-0.1, G - 0.05, 0.2, 0.16, 0.04, fill="#8C8C94"), 0.05),
            line([(0.05, G + 0.11), (0.16, G + 0.26), (0.22, G + 0.3)], 0.05, color="#3A2A1E"),
        ]))
    sk.write(P + "Casing", sk.build([
        ink(rr(-0.14, -0.06, 0.28, 0.12, 0.03, fill="#E0B34A", gradient=grad(0, -0.06, 0, 0.06, ["#A9781E", "#F5D27A", "#C9962E"])), 0.03),
        rect(0.08, -0.06, 0.04, 0.12, fill="#A9781E"),
    ]))
    sk.write(P + "MuzzleFlash", sk.build([
        poly(star(0.2, 0, 0.22, 0.08, 7), fill="#FFD54A", gradient=radial(0.2, 0, 0.22, ["#FFFFFF", "#FFE27A", "#FF8A1A"])),
        poly([(0, -0.06), (0.5, 0), (0, 0.06)], fill="#FFF3B0", opacity=0.9),
        circle(0.1, 0, 0.07, fill="#FFFFFF"),
    ]))
    # particles
    sk.write("Effects/Ember", sk.build([circle(0, 0, 0.5, fill="#FFFFFF", gradient=radial(0, 0, 0.5, ["#FFFFFF", "#FFFFFFAA", "#FFFFFF00"]))],
                                       box=(-0.5, -0.5, 0.5, 0.5)))
    sk.write("Effects/Puff", sk.build([circle(0, 0, 0.5, fill="#FFFFFF", gradient=radial(0, 0, 0.5, ["#FFFFFFCC", "#FFFFFF88", "#FFFFFF00"], [0, 0.6, 1]))],
                                      box=(-0.5, -0.5, 0.5, 0.5)))
    sk.write("Effects/Pellet", sk.build([ink(circle(0, 0, 0.35, fill="#FFF3B0"), 0.12)], box=(-0.5, -0.5, 0.5, 0.5)))


# ---------------------------------------------------------------- effects (origin at the centre)
def effects():
    E = "Effects/"
    sk.write(E + "ImpactBurst", sk.build([
        poly(star(0, 0, 0.42, 0.16, 8, 11), fill="#FFB02E", gradient=radial(0, 0, 0.42, ["#FFFFFF", "#FFD54A", "#FF5A1A"]),
             outline="#7A3300", outlineWidth=0.025),
        circle(0, 0, 0.12, fill="#FFFFFF"),
    ]))
    sk.write(E + "PlasmaRing", sk.build([
        circle(0, 0, 0.4, fill="#3AE0FF", gradient=radial(0, 0, 0.4, ["#FFFFFF00", "#7FF3FF00", "#7FF3FFFF", "#1A8FFF00"], [0, 0.55, 0.8, 1])),
        poly(star(0, 0, 0.3, 0.1, 4, 45), fill="#FFFFFF", opacity=0.9),
    ]))
    sk.write(E + "Fireball", sk.build([
        poly(star(0, 0, 1.0, 0.62, 11, 5), fill="#FF7A1A", gradient=radial(0, 0, 1.0, ["#FFFFFF", "#FFE27A", "#FF7A1A", "#C2261A"], [0, 0.25, 0.6, 1]),
             outline="#5A1A0A", outlineWidth=0.05),
        circle(-0.2, 0.15, 0.3, fill="#FFF3B0", opacity=0.8),
        circle(0.25, -0.1, 0.22, fill="#FFFFFF", opacity=0.7),
    ]))


# ---------------------------------------------------------------- icons: guns (shop previews, HUD ammo icon) and bullets
def icons():
    U = "ui/"
    metal, dark, wood = "#3E444E", "#23262B", "#8A5A2B"
    box = (-0.62, -0.36, 0.62, 0.36)

    def gun(name, shapes):
        sk.write(U + name, sk.build(shapes, box=box))

    gun("gun_m", [  # long barrel, drum magazine
        ink(poly([(-0.6, -0.02), (-0.6, 0.14), (-0.3, 0.16), (-0.3, 0.0)], fill=wood, shade=0.2)),
        ink(rr(-0.32, -0.04, 0.5, 0.2, 0.04, fill=metal, shade=0.3)),
        ink(rect(0.16, 0.05, 0.44, 0.06, fill=dark)),
        ink(circle(-0.05, -0.14, 0.13, fill="#5A6270", shade=0.3)),
        ink(rect(0.02, 0.16, 0.12, 0.05, fill=dark)),
        line([(-0.28, 0.11), (0.12, 0.11)], 0.02, color="#9AA6B8")])
    gun("gun_s", [  # pump shotgun
        ink(poly([(-0.6, -0.06), (-0.6, 0.12), (-0.3, 0.12), (-0.26, -0.02)], fill=wood, shade=0.2)),
        ink(rr(-0.3, -0.02, 0.32, 0.16, 0.03, fill=metal, shade=0.3)),
        ink(rect(0.0, 0.06, 0.6, 0.07, fill=dark)),
        ink(rect(0.02, -0.02, 0.52, 0.06, fill="#5A6270")),
        ink(rr(0.1, -0.07, 0.26, 0.1, 0.03, fill=wood, shade=0.2))])
    gun("gun_d", [  # dart launcher with a green canister
        ink(rr(-0.5, -0.05, 0.7, 0.18, 0.06, fill="#2E5A3A", shade=0.3)),
        ink(rect(0.18, 0.02, 0.4, 0.07, fill=dark)),
        ink(rr(-0.3, 0.13, 0.32, 0.12, 0.05, fill="#9CFF3A", shade=0.3)),
        ink(poly([(-0.2, -0.05), (-0.08, -0.05), (-0.12, -0.28), (-0.24, -0.27)], fill=dark))])
    gun("gun_grenade", [
        ink(circle(0, -0.02, 0.28, fill="#4E6B2E", gradient=radial(-0.08, 0.08, 0.34, ["#8DB35A", "#4E6B2E", "#2A3B17"]))),
        rect(-0.27, -0.06, 0.54, 0.08, fill="#F0C419"),
        ink(rr(-0.07, 0.22, 0.14, 0.1, 0.03, fill="#8C8C94")),
        line([(0.04, 0.31), (0.14, 0.34)], 0.03, color="#3A2A1E")])
    gun("gun_n", [  # pistol
        ink(rr(-0.3, 0.0, 0.62, 0.16, 0.04, fill="#5A6270", shade=0.3)),
        ink(poly([(-0.28, 0.02), (-0.08, 0.02), (-0.14, -0.3), (-0.34, -0.28)], fill=dark)),
        ink(rect(0.3, 0.05, 0.1, 0.07, fill=dark)),
        line([(-0.26, 0.12), (0.26, 0.12)], 0.02, color="#9AA6B8")])
    gun("gun_l", [  # lance: cyan coils
        ink(rr(-0.55, -0.04, 0.5, 0.18, 0.06, fill="#2B3A55", shade=0.3)),
        ink(rr(-0.08, 0.0, 0.64, 0.1, 0.04, fill="#3E4E6E")),
        ink(circle(0.12, 0.05, 0.07, fill="#3AE0FF")), ink(circle(0.3, 0.05, 0.07, fill="#3AE0FF")),
        ink(circle(0.48, 0.05, 0.07, fill="#7FF3FF"))])
    gun("gun_c", [  # rocket tube
        ink(rr(-0.58, -0.06, 1.12, 0.2, 0.08, fill="#6B7F3A", shade=0.3)),
        ink(rr(0.46, -0.09, 0.14, 0.26, 0.04, fill=dark)),
        ink(poly([(-0.1, -0.06), (0.04, -0.06), (0.0, -0.28), (-0.13, -0.27)], fill=dark)),
        ink(rect(-0.3, 0.14, 0.18, 0.07, fill=dark)),
        ink(poly([(0.52, 0.0), (0.62, 0.04), (0.52, 0.08)], fill="#D7263D"))])
    bbox = (-0.36, -0.36, 0.36, 0.36)

    def bullet(name, shapes):
        sk.write(U + name, sk.build(shapes, box=bbox))

    bullet("bullet_basic", [ink(rr(-0.12, -0.3, 0.24, 0.42, 0.04, fill="#C9962E", shade=0.3)),
                            ink(poly([(-0.12, 0.12), (0.12, 0.12), (0.0, 0.33)], fill="#B0B8C4", shade=0.3))])
    bullet("bullet_m", [ink(rr(-0.26, -0.3, 0.16, 0.36, 0.03, fill="#C9962E")), ink(poly([(-0.26, 0.06), (-0.1, 0.06), (-0.18, 0.2)], fill="#FF7A1A")),
                        ink(rr(0.06, -0.2, 0.16, 0.36, 0.03, fill="#C9962E")), ink(poly([(0.06, 0.16), (0.22, 0.16), (0.14, 0.3)], fill="#FF7A1A"))])
    bullet("bullet_s", [ink(rr(-0.15, -0.32, 0.3, 0.56, 0.05, fill="#D7263D", shade=0.3)), ink(rect(-0.15, -0.32, 0.3, 0.14, fill="#C9962E"))])
    bullet("bullet_d", [ink(poly([(0, 0.34), (0.1, -0.1), (0.0, -0.02), (-0.1, -0.1)], fill="#9CFF3A")),
                        ink(poly([(-0.1, -0.12), (0.1, -0.12), (0.0, -0.32)], fill="#2FA84F"))])
    bullet("bullet_l", [ink(rr(-0.08, -0.32, 0.16, 0.64, 0.08, fill="#7FF3FF", gradient=grad(0, -0.32, 0, 0.32, ["#1A8FFF", "#7FF3FF", "#FFFFFF"])))])
    bullet("bullet_c", [ink(rr(-0.1, -0.22, 0.2, 0.4, 0.06, fill="#D7263D", shade=0.3)), ink(poly([(-0.1, 0.18), (0.1, 0.18), (0, 0.34)], fill="#F2F2F2")),
                        ink(poly([(-0.1, -0.22), (-0.2, -0.32), (-0.1, -0.1)], fill="#3A3F48")), ink(poly([(0.1, -0.22), (0.2, -0.32), (0.1, -0.1)], fill="#3A3F48"))])


# ---------------------------------------------------------------- HUD (design in canvas pixels / 100)
def hud():
    H = "UI/Hud/"
    b = (-0.5, -0.5, 0.5, 0.5)

    def round_button(name, fill, shade, symbol, ring="#FFFFFF"):
        shapes = [circle(0, 0, 0.47, fill=fill, shade=shade, outline=INK, outlineWidth=0.05),
                  circle(0, 0, 0.4, fill="#FFFFFF00", outline=ring, outlineWidth=0.025)] + symbol
        sk.write(H + name, sk.build(shapes, box=b))

    round_button("FireButton", "#E0452E", 0.35, [
        circle(0, 0, 0.2, fill="#FFFFFF00", outline="#FFFFFF", outlineWidth=0.05),
        line([(-0.3, 0), (-0.1, 0)], 0.05, color="#FFFFFF"), line([(0.1, 0), (0.3, 0)], 0.05, color="#FFFFFF"),
        line([(0, -0.3), (0, -0.1)], 0.05, color="#FFFFFF"), line([(0, 0.1), (0, 0.3)], 0.05, color="#FFFFFF"),
        circle(0, 0, 0.05, fill="#FFFFFF")])
    # Drawn white: the level tints these two and shows them see-through.
    round_button("JumpButton", "#FFFFFF", 0.25, [
        ink(poly([(-0.22, -0.02), (0, 0.24), (0.22, -0.02), (0.1, -0.02), (0.1, -0.22), (-0.1, -0.22), (-0.1, -0.02)], fill="#FFFFFF"), 0.04)],
                 ring=INK)
    round_button("GrenadeButton", "#FFFFFF", 0.25, [
        ink(circle(0, -0.04, 0.2, fill="#FFFFFF"), 0.04), rect(-0.19, -0.08, 0.38, 0.07, fill=INK),
        ink(rr(-0.06, 0.14, 0.12, 0.08, 0.02, fill="#FFFFFF"), 0.03), line([(0.05, 0.21), (0.15, 0.27)], 0.035)], ring=INK)
    sk.write(H + "StickBase", sk.build([
        circle(0, 0, 0.48, fill="#1C1A22", opacity=0.35),
        circle(0, 0, 0.46, fill="#FFFFFF00", outline="#FFFFFF", outlineWidth=0.035),
        poly([(0, 0.42), (0.07, 0.33), (-0.07, 0.33)], fill="#FFFFFF"), poly([(0, -0.42), (0.07, -0.33), (-0.07, -0.33)], fill="#FFFFFF"),
        poly([(0.42, 0), (0.33, 0.07), (0.33, -0.07)], fill="#FFFFFF"), poly([(-0.42, 0), (-0.33, 0.07), (-0.33, -0.07)], fill="#FFFFFF")], box=b))
    sk.write(H + "StickKnob", sk.build([
        circle(0, 0, 0.46, fill="#F2F2F2", gradient=radial(-0.12, 0.15, 0.55, ["#FFFFFF", "#D8DDE3", "#9AA3AD"]), outline=INK, outlineWidth=0.06),
        circle(0, 0, 0.26, fill="#FFFFFF00", outline="#9AA3AD", outlineWidth=0.04)], box=b))
    heart = [(0, -0.4), (-0.36, -0.02), (-0.42, 0.16), (-0.34, 0.34), (-0.16, 0.4), (0, 0.26), (0.16, 0.4), (0.34, 0.34),
             (0.42, 0.16), (0.36, -0.02)]
    sk.write(H + "Heart", sk.build([poly(heart, fill="#E5383B", shade=0.35, outline=INK, outlineWidth=0.06),
                                    ellipse(-0.2, 0.2, 0.08, 0.05, fill="#FFFFFF", opacity=0.7, rotation=35)], box=b))
    sk.write(H + "HeartSmall", sk.build([poly(heart, fill="#FF6AD5", shade=0.35, outline=INK, outlineWidth=0.06)], box=b))
    sk.write(H + "Coin", sk.build([circle(0, 0, 0.44, fill="#F6C90E", gradient=radial(-0.12, 0.12, 0.5, ["#FFF3B0", "#F6C90E", "#C98A0E"]), outline=INK, outlineWidth=0.06),
                                   circle(0, 0, 0.3, fill="#FFFFFF00", outline="#C98A0E", outlineWidth=0.04),
                                   rr(-0.06, -0.18, 0.12, 0.36, 0.04, fill="#C98A0E")], box=b))
    sk.write(H + "GrenadeIcon", sk.build([ink(circle(0, -0.05, 0.34, fill="#4E6B2E", shade=0.3), 0.06),
                                          rect(-0.33, -0.1, 0.66, 0.1, fill="#F0C419"),
                                          ink(rr(-0.1, 0.26, 0.2, 0.12, 0.03, fill="#8C8C94"), 0.05)], box=b))
    sk.write(H + "Pill", sk.build([rr(-0.5, -0.5, 1.0, 1.0, 0.5, fill="#1C1A22", opacity=0.55)], box=b),
             {"border": [48, 48, 48, 48]})
    sk.write(H + "PauseButton", sk.build([rr(-0.46, -0.46, 0.92, 0.92, 0.2, fill="#FFB02E", shade=0.35, outline=INK, outlineWidth=0.06),
                                          ink(rr(-0.2, -0.24, 0.13, 0.48, 0.04, fill="#FFFFFF"), 0.04),
                                          ink(rr(0.07, -0.24, 0.13, 0.48, 0.04, fill="#FFFFFF"), 0.04)], box=b))
    sk.write(H + "Button", sk.build([rr(-0.47, -0.47, 0.94, 0.94, 0.22, fill="#3FA34D", shade=0.35, outline=INK, outlineWidth=0.05),
                                     rr(-0.38, 0.08, 0.76, 0.3, 0.14, fill="#FFFFFF", opacity=0.2)], box=b),
             {"border": [30, 30, 30, 30]})
    sk.write(H + "ButtonBlue", sk.build([rr(-0.47, -0.47, 0.94, 0.94, 0.22, fill="#2F7FD6", shade=0.35, outline=INK, outlineWidth=0.05),
                                         rr(-0.38, 0.08, 0.76, 0.3, 0.14, fill="#FFFFFF", opacity=0.2)], box=b),
             {"border": [30, 30, 30, 30]})
    sk.write(H + "Frame", sk.build([rr(-0.48, -0.48, 0.96, 0.96, 0.12, fill="#2B3A55", shade=0.2, outline=INK, outlineWidth=0.04),
                                    rr(-0.42, -0.42, 0.84, 0.84, 0.09, fill="#3E4E6E", outline="#FFB02E", outlineWidth=0.015)], box=b),
             {"border": [24, 24, 24, 24]})
    sk.write(H + "SwitchOn", sk.build([circle(0, 0, 0.46, fill="#3FA34D", shade=0.35, outline=INK, outlineWidth=0.05)], box=b))
    sk.write(H + "SwitchOff", sk.build([circle(0, 0, 0.46, fill="#8C8C94", shade=0.35, outline=INK, outlineWidth=0.05),
                                        line([(-0.3, -0.3), (0.3, 0.3)], 0.08, color="#E0452E")], box=b))
    sk.write(H + "IconMusic", sk.build([ink(circle(-0.12, -0.18, 0.1, fill="#FFFFFF"), 0.03), ink(rect(-0.04, -0.18, 0.06, 0.42, fill="#FFFFFF"), 0.03),
                                        ink(poly([(-0.04, 0.24), (0.22, 0.16), (0.22, 0.06), (-0.04, 0.12)], fill="#FFFFFF"), 0.03)], box=b))
    sk.write(H + "IconSound", sk.build([ink(poly([(-0.28, -0.1), (-0.14, -0.1), (0.04, -0.26), (0.04, 0.26), (-0.14, 0.1), (-0.28, 0.1)], fill="#FFFFFF"), 0.03),
                                        line([(0.12, -0.1), (0.16, 0), (0.12, 0.1)], 0.04, color="#FFFFFF"),
                                        line([(0.2, -0.2), (0.27, 0), (0.2, 0.2)], 0.04, color="#FFFFFF")], box=b))
    sk.write(H + "IconLike", sk.build([ink(rr(-0.3, -0.28, 0.16, 0.36, 0.04, fill="#FFFFFF"), 0.03),
                                       ink(poly([(-0.1, -0.28), (0.2, -0.28), (0.3, -0.18), (0.3, 0.04), (0.22, 0.1),
                                                 (0.04, 0.1), (0.08, 0.3), (0.0, 0.36), (-0.06, 0.32), (-0.1, 0.08)],
                                                fill="#FFFFFF"), 0.03)], box=b))
    sk.write(H + "IconResume", sk.build([ink(poly([(-0.18, -0.26), (0.26, 0), (-0.18, 0.26)], fill="#FFFFFF"), 0.04)], box=b))
    arcpts = [(0.24 * math.cos(math.radians(a)), 0.24 * math.sin(math.radians(a))) for a in range(40, 330, 15)]
    sk.write(H + "IconRestart", sk.build([line(arcpts, 0.08, color="#FFFFFF"),
                                          poly([(0.28, 0.24), (0.26, 0.02), (0.06, 0.16)], fill="#FFFFFF")], box=b))
    sk.write(H + "IconHome", sk.build([ink(poly([(-0.3, 0.0), (0, 0.28), (0.3, 0.0)], fill="#FFFFFF"), 0.03),
                                       ink(rect(-0.2, -0.26, 0.4, 0.28, fill="#FFFFFF"), 0.03), rect(-0.05, -0.26, 0.1, 0.16, fill="#2F7FD6")], box=b))
    sk.write(H + "IconShop", sk.build([ink(poly([(-0.3, 0.14), (0.26, 0.14), (0.18, -0.12), (-0.2, -0.12)], fill="#FFFFFF"), 0.03),
                                       line([(-0.36, 0.24), (-0.28, 0.24), (-0.2, -0.12)], 0.05, color="#FFFFFF"),
                                       ink(circle(-0.14, -0.24, 0.06, fill="#FFFFFF"), 0.03), ink(circle(0.12, -0.24, 0.06, fill="#FFFFFF"), 0.03)], box=b))
    # red rim of the screen while hurt
    sk.write(H + "BloodRim", sk.build([rect(-0.5, -0.5, 1.0, 1.0, fill="#B00000",
                                            gradient=radial(0, 0, 0.72, ["#B0000000", "#B0000000", "#B0000066", "#800000CC"], [0, 0.55, 0.8, 1]))], box=b))
    sk.write(H + "Star", sk.build([poly(star(0, 0, 0.46, 0.2, 5, 90), fill="#F6C90E", shade=0.3, outline=INK, outlineWidth=0.05)], box=b))
    sk.write(H + "Plain", sk.build([rect(-0.5, -0.5, 1.0, 1.0, fill="#FFFFFF")], box=b))


# ---------------------------------------------------------------- the test level
def level():
    L = "Level/"
    # ground segment 4 x 3, origin at the top-left of its grass edge
    w, h = 4.0, 3.0
    stones = [(0.6, -0.9, 0.14), (1.7, -1.6, 0.1), (2.9, -0.8, 0.16), (3.4, -2.2, 0.12), (1.1, -2.5, 0.15), (2.3, -1.9, 0.09)]
    sk.write(L + "GroundBlock", sk.build(
        [rect(0, -h, w, h, fill="#8A5A33", gradient=grad(0, 0, 0, -h, ["#9A6A3E", "#7A4E2C", "#5A3820"], [0, 0.35, 1]))] +
        [circle(x, y, r, fill="#6E4526") for x, y, r in stones] +
        [poly([(0, -0.22)] + [(0.2 * i, 0.06 if i % 2 else -0.02) for i in range(21)] + [(w, -0.22)], fill="#5DBB4C", shade=0.25),
         line([(0.2 * i, 0.06 if i % 2 else -0.02) for i in range(21)], 0.04, color="#2F6B2A")],
        box=(0, -h, w, 0.1)))
    # one-way style ledge (solid here), 2 x 0.4, origin at the top-left
    sk.write(L + "Ledge", sk.build([
        rr(0, -0.4, 2.0, 0.4, 0.08, fill="#A9A196", shade=0.3, outline=INK, outlineWidth=0.04),
        line([(0.5, -0.4), (0.62, 0)], 0.025, color="#6E675E"), line([(1.3, -0.4), (1.45, 0)], 0.025, color="#6E675E"),
        rect(0.04, -0.06, 1.92, 0.05, fill="#5DBB4C")], box=(-0.02, -0.42, 2.02, 0.02)))
    sk.write(L + "WallBlock", sk.build([
        rect(0, 0, 0.8, 0.6, fill="#8C7A66", outline=INK, outlineWidth=0.04),
        line([(0.4, 0.3), (0.4, 0.6)], 0.025, color=INK), line([(0.0, 0.3), (0.8, 0.3)], 0.025, color=INK),
        line([(0.2, 0.0), (0.2, 0.3)], 0.025, color=INK), line([(0.6, 0.0), (0.6, 0.3)], 0.025, color=INK)],
        box=(-0.02, -0.02, 0.82, 0.62)))
    # target dummy: post and a bull's eye board; origin at the foot of the post
    sk.write(L + "Target", sk.build([
        ink(rect(-0.07, 0, 0.14, 1.0, fill="#8A5A2B", shade=0.2)),
        ink(rr(-0.3, -0.02, 0.6, 0.12, 0.04, fill="#6E4526")),
        ink(circle(0, 1.15, 0.38, fill="#FFFFFF"), 0.04), circle(0, 1.15, 0.29, fill="#E0452E"),
        circle(0, 1.15, 0.2, fill="#FFFFFF"), circle(0, 1.15, 0.1, fill="#E0452E")]))
    sk.write(L + "LowTarget", sk.build([
        ink(rr(-0.45, 0, 0.9, 0.62, 0.08, fill="#C9A24A", shade=0.2)),
        ink(circle(0, 0.31, 0.22, fill="#FFFFFF"), 0.03), circle(0, 0.31, 0.14, fill="#E0452E"), circle(0, 0.31, 0.06, fill="#FFFFFF")]))
    sk.write(L + "HangingTarget", sk.build([
        line([(0, 0), (0, 0.9)], 0.04, color=INK),
        ink(circle(0, -0.3, 0.36, fill="#FFFFFF"), 0.04), circle(0, -0.3, 0.27, fill="#2F7FD6"),
        circle(0, -0.3, 0.18, fill="#FFFFFF"), circle(0, -0.3, 0.09, fill="#2F7FD6")]))
    sk.write(L + "Barricade", sk.build([
        ink(rect(-0.6, 0, 0.16, 1.8, fill="#6E4526")), ink(rect(0.44, 0, 0.16, 1.8, fill="#6E4526")),
        ink(rr(-0.75, 0.3, 1.5, 0.32, 0.05, fill="#A9782E", shade=0.2)), ink(rr(-0.75, 1.1, 1.5, 0.32, 0.05, fill="#A9782E", shade=0.2)),
        line([(-0.6, 0.46), (0.6, 1.26)], 0.06, color="#6E4526"),
        ink(poly(star(0, 0.86, 0.22, 0.09, 6), fill="#E0452E"), 0.03)]))
    sk.write(L + "Spikes", sk.build([poly([(x * 0.25, 0), (x * 0.25 + 0.125, 0.35), (x * 0.25 + 0.25, 0)], fill="#B0B8C4", shade=0.3,
                                          outline=INK, outlineWidth=0.03) for x in range(14)]))
    # A pit's depth, 1 wide (stretched to the gap) and 3.4 deep from the ground's top, and its wall:
    # the cut face of the bank, lit at the lip and falling into shadow, with a grass lip on top.
    sk.write(L + "PitDepth", sk.build([
        rect(0, -3.4, 1, 3.4, fill="#2A1A10", gradient=grad(0, 0, 0, -3.4, ["#4A3020", "#24160C", "#0C0806"], [0, 0.35, 1])),
        rect(0, -0.62, 1, 0.05, fill="#1A100A", opacity=0.5),
        rect(0, -1.5, 1, 0.04, fill="#1A100A", opacity=0.4)], box=(0, -3.4, 1, 0)))
    sk.write(L + "PitWall", sk.build(
        [rect(0, -3.4, 0.42, 3.4, fill="#5A3820", gradient=grad(0, 0, 0.42, 0, ["#7A4E2C", "#5A3820", "#2A1A10"], [0, 0.5, 1])),
         rect(0, -3.4, 0.42, 3.4, fill="#000000", gradient=grad(0, 0, 0, -3.4, ["#00000000", "#00000000", "#000000C0"], [0, 0.3, 1])),
         line([(0.42, -0.1), (0.40, -1.2), (0.43, -2.3), (0.41, -3.4)], 0.035, color=INK)] +
        [ellipse(0.16 + 0.1 * (i % 2), -0.55 - 0.62 * i, 0.07, 0.045, fill="#3A2414", outline=INK, outlineWidth=0.015)
         for i in range(4)] +
        [line([(0.05, -0.25), (0.2, -0.42), (0.26, -0.62)], 0.022, color="#3A2414"),
         poly([(-0.02, 0.02), (0.5, 0.02), (0.48, -0.1), (0.36, -0.2), (0.24, -0.14), (0.12, -0.22), (-0.02, -0.16)],
              fill="#5DBB4C", shade=0.25, outline=INK, outlineWidth=0.025)],
        box=(-0.02, -3.4, 0.52, 0.04)))
    sk.write(L + "Sky", sk.build([rect(0, 0, 1, 1, fill="#7FC8F8", gradient=grad(0, 1, 0, 0, ["#4A90D9", "#9AD8FF", "#E8F6FF"], [0, 0.6, 1]))],
                                 box=(0, 0, 1, 1)))
    # Both profiles repeat every 16 units, so pieces laid end to end join without a step.
    tau = 2 * math.pi / 16
    hills = [(0, 0)] + [(x * 0.5, 1.0 + 0.6 * math.sin(x * 0.5 * tau * 3) + 0.35 * math.sin(x * 0.5 * tau * 7 + 1))
                        for x in range(33)] + [(16, 0)]
    sk.write(L + "Hills", sk.build([poly(hills, fill="#7FB069", shade=0.2)], box=(0, 0, 16, 2.2)))
    far = [(0, 0)] + [(x * 0.5, 1.7 + 0.9 * math.sin(x * 0.5 * tau * 2 + 1) + 0.3 * math.sin(x * 0.5 * tau * 6))
                      for x in range(33)] + [(16, 0)]
    sk.write(L + "Mountains", sk.build([poly(far, fill="#A7C4D8", shade=0.15)], box=(0, 0, 16, 3.0)))
    sk.write(L + "Flag", sk.build([
        ink(rect(-0.04, 0, 0.08, 2.2, fill="#B0B8C4")),
        ink(poly([(0.04, 2.15), (0.9, 1.9), (0.04, 1.6)], fill="#E0452E")),
        ink(circle(0, 2.25, 0.07, fill="#F6C90E"), 0.03)]))


def main():
    projectiles()
    effects()
    icons()
    hud()
    level()
    print("sprites written")


if __name__ == "__main__":
    main()
