"""The egg bosses' data (EggBoss01 and EggBoss_02), written by bosses.py: vector sprites, skeletons,
the dirty bomb, toxic bombs and ground marker, the green splash effect and the two enemy-pool templates.

EggBoss01 is a brood-machine: a huge cracked egg of armoured shell held in an iron cradle on four
claw legs, with a glowing eye in its crack and two spore vents on top. EggBoss_02 is its lighter
hatchling: a smaller egg lifted on gas bladders with one launch tube. Coordinates are world units
at scale 1; the object's origin is the middle of the egg (the bombardment drops from its height),
so the feet stand EGG1_HEIGHT below it. The art faces left.
"""
import effectkit
from bosses_kit import (INK, B, c, circle, ellipse, grad, ink, k, line, obj, poly, radial, rect, rr, sk,
                        write_json, slot, skeleton)

E1 = "Bosses/EggBoss/"
E2 = "Bosses/EggBoss02/"
SHELL_HI = "#F2E6C8"
SHELL = "#D8C8A0"
SHELL_DK = "#9C8A62"
TOXIC = "#8CFF3A"
TOXIC_DK = "#3E9A12"
IRON = "#4A4450"
IRON_LT = "#6E6878"
# Height of the egg's middle above its feet.
EGG1_HEIGHT = 3.3
EGG2_HEIGHT = 3.6


def egg_shell(rx, ry, cracks=True):
    """An egg (pointed top) around (0, 0) with spots, a rim of light and, optionally, cracks."""
    pts = []
    import math
    for i in range(40):
        a = 2 * math.pi * i / 40
        x = math.cos(a) * rx
        y = math.sin(a) * ry
        if y > 0:
            x *= 1 - 0.22 * (y / ry)  # narrower towards the top
        pts.append((round(x, 3), round(y, 3)))
    shapes = [ink(poly(pts, fill=SHELL, gradient=radial(-rx * 0.35, ry * 0.3, ry * 1.3, [SHELL_HI, SHELL, SHELL_DK],
                                                           [0, 0.5, 1])), 0.04)]
    for (x, y, r) in [(-0.5, 0.9, 0.18), (0.55, 0.3, 0.22), (-0.2, -0.7, 0.16), (0.75, -0.5, 0.12),
                      (-0.85, -0.15, 0.13), (0.15, 1.35, 0.1)]:
        shapes.append(ellipse(x * rx / 1.5, y * ry / 1.9, r, r * 0.8, fill="#B4A070", opacity=0.7))
    if cracks:
        shapes += [line([(-0.9 * rx / 1.5, 0.9), (-0.6, 0.55), (-0.75, 0.25), (-0.45, -0.05)], 0.035, color="#3A2E1E"),
                   line([(0.9 * rx / 1.5, 1.0), (0.7, 0.7), (0.85, 0.4)], 0.03, color="#3A2E1E"),
                   line([(0.2, -1.3 * ry / 1.9), (0.35, -1.0), (0.2, -0.8)], 0.03, color="#3A2E1E")]
    return shapes


def sprites():
    # ---- EggBoss01: the cradle, legs, egg, maw and eye, vents, damage.
    sk.write(E1 + "Cradle", sk.build([
        ink(poly([(-1.8, -0.35), (1.8, -0.35), (1.55, 0.25), (-1.55, 0.25)], fill=IRON,
                 gradient=grad(0, -0.35, 0, 0.25, ["#2E2A34", IRON_LT])), 0.04),
        rect(-1.6, -0.12, 3.2, 0.1, fill="#E8B830"),
    ] + [poly([(x, -0.12), (x + 0.14, -0.12), (x + 0.26, -0.02), (x + 0.12, -0.02)], fill="#1E1E22")
         for x in [-1.55 + 0.3 * i for i in range(11)]] + [
        circle(x, 0.07, 0.06, fill=IRON_LT) for x in (-1.3, -0.45, 0.45, 1.3)]))
    sk.write(E1 + "Leg", sk.build([
        ink(poly([(-0.14, 0), (0.14, 0), (0.22, -1.1), (0.05, -1.2), (-0.12, -1.1)], fill=IRON,
                 gradient=grad(-0.14, 0, 0.2, 0, ["#2E2A34", IRON_LT, "#3A3640"])), 0.035),
        ink(poly([(-0.05, -1.1), (0.32, -1.1), (0.45, -1.45), (-0.25, -1.45)], fill="#3A3640"), 0.035),
        ink(circle(0, 0, 0.16, fill=IRON_LT), 0.03),
    ]))
    sk.write(E1 + "Egg", sk.build(egg_shell(1.5, 1.9)))
    sk.write(E1 + "Veins", sk.build([
        line([(-1.1, -0.6), (-0.7, -0.2), (-0.8, 0.3), (-0.5, 0.6)], 0.05, color=TOXIC, opacity=0.85),
        line([(1.0, -0.9), (0.7, -0.4), (0.9, 0.1)], 0.05, color=TOXIC, opacity=0.85),
        line([(-0.2, -1.6), (0.05, -1.2), (-0.1, -0.9)], 0.045, color=TOXIC, opacity=0.85),
    ]))
    sk.write(E1 + "Maw", sk.build([
        ink(poly([(-1.0, 0.05), (-0.55, 0.32), (-0.2, 0.22), (0.1, 0.36), (0.35, 0.05), (0.1, -0.3), (-0.3, -0.2),
                  (-0.6, -0.34)], fill="#1A0F1E"), 0.04),
        poly([(-0.9, 0.05), (-0.55, 0.25), (-0.2, 0.16), (0.05, 0.28), (0.25, 0.05), (0.05, -0.22), (-0.3, -0.13),
              (-0.6, -0.26)], fill="#2E6A10", gradient=radial(-0.3, 0, 0.7, ["#8CFF3A", "#2E6A10", "#14300A"],
                                                               [0, 0.45, 1])),
    ]))
    sk.write(E1 + "Eye", sk.build([
        ink(ellipse(0, 0, 0.26, 0.2, fill="#FFF36A", gradient=radial(0, 0, 0.26, ["#FFFFFF", "#FFF36A", "#E89A10"],
                                                                    [0, 0.4, 1])), 0.03),
        ellipse(-0.05, 0, 0.07, 0.15, fill="#1A0F1E"),
        circle(-0.1, 0.07, 0.035, fill="#FFFFFF"),
    ]))
    sk.write(E1 + "EyeLid", sk.build([ink(ellipse(0, 0, 0.3, 0.24, fill=SHELL_DK), 0.03)]))
    sk.write(E1 + "Vent", sk.build([
        ink(rr(-0.2, -0.1, 0.4, 0.55, 0.08, fill=IRON, gradient=grad(-0.2, 0, 0.2, 0, ["#2E2A34", IRON_LT, "#2E2A34"])),
            0.035),
        ink(rr(-0.27, 0.4, 0.54, 0.16, 0.05, fill="#3A3640"), 0.03),
        ellipse(0, 0.5, 0.18, 0.05, fill=TOXIC),
    ]))
    sk.write(E1 + "Spore", sk.build([
        circle(0, 0, 0.3, fill=TOXIC, gradient=radial(0, 0, 0.3, ["#EAFFB0CC", "#8CFF3A99", "#3E9A1200"], [0, 0.5, 1]))]))
    sk.write(E1 + "Damage", sk.build([
        poly([(-0.4, 1.3), (-0.1, 1.05), (0.2, 1.25), (0.05, 0.8), (-0.3, 0.85)], fill="#1A0F1E"),
        line([(-0.1, 1.05), (0.3, 0.4), (0.1, 0.0), (0.45, -0.5)], 0.04, color="#1A0F1E"),
        ellipse(0.6, -0.9, 0.35, 0.2, fill="#111111", opacity=0.45),
        ellipse(-0.8, 0.5, 0.3, 0.2, fill="#111111", opacity=0.4),
        line([(0.3, 0.4), (0.6, 0.55)], 0.03, color=TOXIC),
    ]))

    # ---- EggBoss_02: a smaller egg under gas bladders, with one launch tube at its front.
    sk.write(E2 + "Egg", sk.build(egg_shell(1.05, 1.35)))
    sk.write(E2 + "Bladder", sk.build([
        ink(ellipse(0, 0, 0.55, 0.45, fill="#C07AD8", gradient=radial(-0.15, 0.15, 0.6, ["#F0C8FF", "#C07AD8", "#6A3A80"],
                                                                     [0, 0.5, 1])), 0.035),
        line([(-0.35, -0.05), (0.3, 0.1)], 0.025, color="#6A3A80"),
        line([(-0.2, -0.3), (0.25, -0.25)], 0.025, color="#6A3A80")]))
    sk.write(E2 + "Strap", sk.build([line([(0, 0), (0, -0.8)], 0.05, color="#3A3640")]))
    sk.write(E2 + "Tube", sk.build([
        ink(rr(-0.85, -0.17, 0.95, 0.34, 0.07, fill=IRON, gradient=grad(0, -0.17, 0, 0.17, ["#2E2A34", IRON_LT, "#2E2A34"])),
            0.035),
        ink(rr(-0.95, -0.22, 0.22, 0.44, 0.05, fill="#3A3640"), 0.03),
        ellipse(-0.9, 0, 0.05, 0.15, fill=TOXIC)]))
    sk.write(E2 + "Eye", sk.build([
        ink(circle(0, 0, 0.2, fill="#FF6A3A", gradient=radial(0, 0, 0.2, ["#FFFFFF", "#FF9A3A", "#C0301A"], [0, 0.4, 1])),
            0.03), circle(-0.05, 0, 0.07, fill="#1A0F1E")]))
    sk.write(E2 + "Tendril", sk.build([
        line([(0, 0), (-0.1, -0.35), (0.05, -0.65), (-0.05, -0.9)], 0.07, color="#7A5A8A"),
        circle(-0.05, -0.92, 0.06, fill=TOXIC)]))

    # ---- The shots: the dirty bomb (a canister), the fan bomb, the homing bomb, the marker.
    sk.write(E1 + "DirtyBomb", sk.build([
        ink(rr(-0.2, 0, 0.4, 0.56, 0.12, fill="#5A7A2A", gradient=grad(-0.2, 0, 0.2, 0, ["#3A5A1A", "#8AB040", "#3A5A1A"])),
            0.03),
        rect(-0.2, 0.2, 0.4, 0.1, fill="#E8D030"),
        circle(0, 0.25, 0.06, fill="#1A1A1A"),
        ink(poly([(-0.12, 0.56), (0.12, 0.56), (0.2, 0.72), (-0.2, 0.72)], fill="#3A3640"), 0.025)]))
    sk.write(E1 + "ToxicBomb", sk.build([
        circle(0, 0, 0.3, fill=TOXIC, opacity=0.35),
        ink(circle(0, 0, 0.2, fill=TOXIC, gradient=radial(-0.06, 0.06, 0.22, ["#F0FFC0", TOXIC, TOXIC_DK], [0, 0.45, 1])),
            0.03),
        circle(0.08, -0.06, 0.04, fill="#EAFFB0")]))
    # Homing: a glob with a trailing tail along -x (it flies along its +x).
    sk.write(E2 + "HomingBomb", sk.build([
        poly([(-0.05, 0.1), (-0.32, 0.05), (-0.42, 0), (-0.32, -0.05), (-0.05, -0.1)], fill=TOXIC, opacity=0.5),
        circle(0, 0, 0.16, fill=TOXIC, opacity=0.35),
        ink(circle(0, 0, 0.11, fill=TOXIC, gradient=radial(0.03, 0.03, 0.12, ["#FFFFFF", TOXIC, TOXIC_DK], [0, 0.4, 1])),
            0.02),
        circle(0.04, 0.02, 0.03, fill="#1A0F1E")]))
    sk.write(E1 + "Mark", sk.build([
        ellipse(0, 0.02, 0.55, 0.14, fill="#FF2A2A", opacity=0.35),
        line([(-0.5, 0.02), (0.5, 0.02)], 0.04, color="#FF2A2A"),
        ink(ellipse(0, 0.02, 0.3, 0.08, fill="#FF5A2A", opacity=0.6), 0.02),
        poly([(-0.1, 0.45), (0.1, 0.45), (0, 0.22)], fill="#FF2A2A")]))
    sk.write("Effects/ToxicSplash", sk.build([
        circle(0, 0, 0.4, fill=TOXIC, gradient=radial(0, 0, 0.4, ["#F0FFC0", "#8CFF3ACC", "#3E9A1200"], [0, 0.4, 1])),
        circle(-0.3, 0.15, 0.1, fill=TOXIC), circle(0.3, 0.2, 0.08, fill=TOXIC), circle(0.05, 0.35, 0.07, fill=TOXIC)]))


def skeleton1():
    bones = [
        {"name": "root"},
        {"name": "cradle", "parent": "root", "x": 0, "y": -1.35},
        {"name": "legFL", "parent": "cradle", "x": -1.3, "y": -0.2},
        {"name": "legFR", "parent": "cradle", "x": -0.45, "y": -0.25},
        {"name": "legBL", "parent": "cradle", "x": 0.45, "y": -0.25},
        {"name": "legBR", "parent": "cradle", "x": 1.3, "y": -0.2},
        {"name": "egg", "parent": "root", "x": 0, "y": 0.3},
        {"name": "maw", "parent": "egg", "x": -0.55, "y": -0.1},
        {"name": "eye", "parent": "maw", "x": -0.35, "y": 0.02},
        {"name": "ventL", "parent": "egg", "x": -0.5, "y": 1.5},
        {"name": "ventR", "parent": "egg", "x": 0.45, "y": 1.55},
        {"name": "sporeL", "parent": "ventL", "x": 0, "y": 0.6},
        {"name": "sporeR", "parent": "ventR", "x": 0, "y": 0.6},
    ]
    slots = [slot("legBL", "legBL", "leg"), slot("legBR", "legBR", "leg"), slot("ventL", "ventL", "vent"),
             slot("ventR", "ventR", "vent"), slot("egg", "egg", "egg"), slot("veins", "egg", "veins"),
             slot("damage", "egg"), slot("maw", "maw", "maw"), slot("eye", "eye", "eye"), slot("lid", "eye"),
             slot("cradle", "cradle", "cradle"), slot("legFL", "legFL", "leg"), slot("legFR", "legFR", "leg"),
             slot("sporeL", "sporeL"), slot("sporeR", "sporeR")]
    skin = {"legBL": {"leg": E1 + "Leg"}, "legBR": {"leg": E1 + "Leg"}, "legFL": {"leg": E1 + "Leg"},
            "legFR": {"leg": E1 + "Leg"}, "ventL": {"vent": E1 + "Vent"}, "ventR": {"vent": E1 + "Vent"},
            "egg": {"egg": E1 + "Egg"}, "veins": {"veins": E1 + "Veins"}, "damage": {"damage": E1 + "Damage"},
            "maw": {"maw": E1 + "Maw"}, "eye": {"eye": E1 + "Eye"}, "lid": {"lid": E1 + "EyeLid"},
            "cradle": {"cradle": E1 + "Cradle"}, "sporeL": {"spore": E1 + "Spore"}, "sporeR": {"spore": E1 + "Spore"}}

    def breathe(d, amp=0.04):
        return {"egg": {"scale": [k(0, x=1, y=1, curve="InOutSine"), k(d / 2, x=1 + amp, y=1 - amp * 0.6, curve="InOutSine"),
                                  k(d, x=1, y=1)]},
                "eye": {"translate": [k(0, x=0, y=0), k(d * 0.3, x=-0.06, y=-0.03), k(d * 0.7, x=0.03, y=0.04),
                                      k(d, x=0, y=0)]}}

    def pulse(d, lo="#FFFFFF88", hi="#FFFFFFFF"):
        return {"color": [k(0, color=lo, curve="InOutSine"), k(d / 2, color=hi, curve="InOutSine"), k(d, color=lo)]}

    def puffs(d, every):
        """Spores rising from both vents, one puff every `every` seconds, the right vent half a beat later."""
        out_b, out_s = {}, {}
        for n, t0 in (("sporeL", 0.0), ("sporeR", every / 2)):
            moves, sizes, colors = [], [], []
            t = t0
            while t < d - 1e-6:
                end = round(min(t + every * 0.9, d), 3)
                moves += [k(round(t, 3), x=0, y=0), k(end, x=0, y=0.9, curve="stepped")]
                sizes += [k(round(t, 3), x=0.4, y=0.4), k(end, x=1.6, y=1.6, curve="stepped")]
                colors += [k(round(t, 3), color="#FFFFFFEE"), k(end, color="#FFFFFF00", curve="stepped")]
                t += every
            out_b[n] = {"translate": moves, "scale": sizes}
            out_s[n] = {"attachment": [k(0, name="spore")], "color": colors}
        return out_b, out_s

    anims = {}
    # Woken: the egg shudders awake, the lid lifts off the eye, the legs dig in.
    anims["hurt"] = {"duration": 1.6, "bones": {
        "egg": {"translate": [k(0, x=0, y=-0.25), k(0.15, x=0.08, y=-0.2), k(0.3, x=-0.08, y=-0.15), k(0.45, x=0.06, y=-0.1),
                              k(0.9, x=0, y=0.08, curve="OutBack"), k(1.6, x=0, y=0)],
                "rotate": [k(0, angle=-4), k(0.15, angle=4), k(0.3, angle=-3), k(0.45, angle=2), k(0.9, angle=0)]},
        "legFL": {"rotate": [k(0, angle=25), k(1.0, angle=25, curve="OutBack"), k(1.4, angle=0)]},
        "legBR": {"rotate": [k(0, angle=-25), k(1.0, angle=-25, curve="OutBack"), k(1.4, angle=0)]},
    }, "slots": {"lid": {"attachment": [k(0, name="lid"), k(1.1, name=None)]},
                 "veins": {"color": [k(0, color="#FFFFFF00"), k(1.2, color="#FFFFFFFF")]}}}
    b = breathe(1.4)
    anims["idle"] = {"duration": 1.4, "bones": b, "slots": {"veins": pulse(1.4)}}
    # Bombardment: the eye glares up, the egg pumps and both vents spew spores.
    b = breathe(0.6, 0.07)
    b["eye"]["translate"] = [k(0, x=0, y=0.06), k(0.6, x=0, y=0.06)]
    pb, ps = puffs(0.6, 0.6)
    b.update(pb)
    ps["veins"] = pulse(0.3, "#FFFFFFAA")
    anims["attack"] = {"duration": 0.6, "bones": b, "slots": ps}
    # Toxic fan: the egg rocks side to side and the vents spit quickly.
    pb, ps = puffs(1.0, 0.5)
    pb["egg"] = {"rotate": [k(0, angle=0, curve="InOutSine"), k(0.25, angle=5, curve="InOutSine"),
                            k(0.75, angle=-5, curve="InOutSine"), k(1.0, angle=0)]}
    pb["maw"] = {"scale": [k(0, x=1, y=1), k(0.5, x=1.1, y=1.25), k(1.0, x=1, y=1)]}
    ps["veins"] = pulse(0.5, "#FFFFFF66")
    anims["attack2"] = {"duration": 1.0, "bones": pb, "slots": ps}
    # Death: the shell cracks open, the eye dims, the egg slumps into its cradle.
    anims["die"] = {"duration": 2.4, "bones": {
        "egg": {"translate": [k(0, x=0, y=0), k(0.1, x=0.1, y=0), k(0.2, x=-0.1, y=0), k(0.3, x=0.08, y=0),
                              k(0.4, x=-0.06, y=0), k(1.2, x=0, y=-0.5, curve="OutBounce"), k(2.4, x=0, y=-0.55)],
                "rotate": [k(0, angle=0), k(1.2, angle=-12, curve="OutBounce"), k(2.4, angle=-14)]},
        "legFL": {"rotate": [k(0, angle=0), k(1.2, angle=30)]}, "legBR": {"rotate": [k(0, angle=0), k(1.2, angle=-30)]},
        "ventL": {"rotate": [k(0, angle=0), k(1.0, angle=40)]},
    }, "slots": {"damage": {"attachment": [k(0, name="damage")]},
                 "eye": {"color": [k(0, color="#FFFFFF"), k(1.0, color="#404040")]},
                 "veins": {"color": [k(0, color="#FFFFFFFF"), k(1.5, color="#FFFFFF00")]},
                 "egg": {"color": [k(0, color="#FFFFFF"), k(1.5, color="#A89880")]}}}
    skeleton("EggBoss01", bones, slots, skin, anims)


def skeleton2():
    bones = [
        {"name": "root"},
        {"name": "egg", "parent": "root", "x": 0, "y": 0},
        {"name": "bladderL", "parent": "egg", "x": -0.55, "y": 1.85},
        {"name": "bladderR", "parent": "egg", "x": 0.5, "y": 1.95},
        {"name": "strapL", "parent": "egg", "x": -0.45, "y": 1.4},
        {"name": "strapR", "parent": "egg", "x": 0.42, "y": 1.5},
        {"name": "tube", "parent": "egg", "x": -0.55, "y": -0.2},
        {"name": "eye", "parent": "egg", "x": -0.45, "y": 0.35},
        {"name": "tendril1", "parent": "egg", "x": -0.4, "y": -1.2},
        {"name": "tendril2", "parent": "egg", "x": 0.1, "y": -1.3},
        {"name": "tendril3", "parent": "egg", "x": 0.55, "y": -1.15},
    ]
    slots = [slot("strapL", "strapL", "strap"), slot("strapR", "strapR", "strap"),
             slot("bladderR", "bladderR", "bladder"), slot("tendril1", "tendril1", "tendril"),
             slot("tendril2", "tendril2", "tendril"), slot("tendril3", "tendril3", "tendril"),
             slot("egg", "egg", "egg"), slot("eye", "eye", "eye"), slot("tube", "tube", "tube"),
             slot("bladderL", "bladderL", "bladder")]
    skin = {"strapL": {"strap": E2 + "Strap"}, "strapR": {"strap": E2 + "Strap"},
            "bladderL": {"bladder": E2 + "Bladder"}, "bladderR": {"bladder": E2 + "Bladder"},
            "tendril1": {"tendril": E2 + "Tendril"}, "tendril2": {"tendril": E2 + "Tendril"},
            "tendril3": {"tendril": E2 + "Tendril"}, "egg": {"egg": E2 + "Egg"}, "eye": {"eye": E2 + "Eye"},
            "tube": {"tube": E2 + "Tube"}}

    def float_(d, amp=0.12):
        b = {"egg": {"translate": [k(0, x=0, y=0, curve="InOutSine"), k(d / 2, x=0, y=amp, curve="InOutSine"),
                                   k(d, x=0, y=0)]}}
        for i, n in enumerate(("bladderL", "bladderR")):
            b[n] = {"scale": [k(0, x=1, y=1, curve="InOutSine"), k(d / 2, x=1.06 - 0.03 * i, y=0.95, curve="InOutSine"),
                              k(d, x=1, y=1)]}
        for i, n in enumerate(("tendril1", "tendril2", "tendril3")):
            s = 1 if i % 2 else -1
            b[n] = {"rotate": [k(0, angle=0, curve="InOutSine"), k(d / 2, angle=10 * s, curve="InOutSine"), k(d, angle=0)]}
        return b

    anims = {}
    anims["hurt"] = {"duration": 1.2, "bones": {
        "egg": {"translate": [k(0, x=0, y=0.6), k(0.8, x=0, y=-0.1, curve="OutBack"), k(1.2, x=0, y=0)],
                "rotate": [k(0, angle=8), k(0.4, angle=-6), k(0.8, angle=3), k(1.2, angle=0)]}},
        "slots": {"eye": {"color": [k(0, color="#404040"), k(0.9, color="#FFFFFF")]}}}
    anims["idle"] = {"duration": 2.0, "bones": float_(2.0)}
    b = float_(0.9, 0.05)
    b["tube"] = {"translate": [k(0, x=0, y=0), k(0.35, x=0.25, y=0, curve="stepped"), k(0.4, x=-0.12, y=0),
                               k(0.9, x=0, y=0)],
                 "scale": [k(0, x=1, y=1), k(0.35, x=1.1, y=1.3, curve="stepped"), k(0.45, x=1, y=1)]}
    anims["attack"] = {"duration": 0.9, "bones": b, "slots": {
        "eye": {"color": [k(0, color="#FFFFFF"), k(0.3, color="#FF8080"), k(0.9, color="#FFFFFF")]}}}
    anims["die"] = {"duration": 2.0, "bones": {
        "bladderL": {"scale": [k(0, x=1, y=1), k(0.3, x=1.3, y=1.3), k(0.35, x=0.1, y=0.1)]},
        "bladderR": {"scale": [k(0, x=1, y=1), k(0.6, x=1.3, y=1.3), k(0.65, x=0.1, y=0.1)]},
        "egg": {"rotate": [k(0, angle=0), k(0.7, angle=-10), k(2.0, angle=-35)],
                "translate": [k(0, x=0, y=0), k(0.65, x=0, y=0), k(2.0, x=-0.3, y=-2.6, curve="InQuad")]}},
        "slots": {"eye": {"color": [k(0, color="#FFFFFF"), k(1.0, color="#303030")]},
                  "egg": {"color": [k(0, color="#FFFFFF"), k(1.2, color="#A08870")]}}}
    skeleton("EggBoss_02", bones, slots, skin, anims)


def shots():
    write_json("templates/Effects/ToxicSplash.json", obj("ToxicSplash", active=False, components=[
        c("SpriteRenderer", sprite="Effects/ToxicSplash", sortingLayer="Effects", sortingOrder=3),
        c("ParticleSystem", looping=False, duration=0.2, rateOverTime=0, bursts=[{"time": 0, "count": 10}],
          maxParticles=16, startLifetime=[0.3, 0.5], startSpeed=[1.5, 3.5], startSize=[0.1, 0.18],
          startColor="#CCFF6A", startColor2="#3E9A12", direction=90, spread=200, gravity=[0, -8], drag=1,
          sizeOverLife=[1, 0.8, 0], worldSpace=True, sprite="Effects/Ember", sortingLayer="Effects"),
        c("Animator", controller="EffectPop"), c("AudioSource", clip="toxic_splash", playOnAwake=True, volume=0.6),
        c("AutoDisable", autoDisableTime=0.6)], scale=1.3))
    # The dirty bomb: a falling canister; its animator swings a child so the drop's own scale stays.
    write_json("templates/Enemies/Shots/EggDirtyBomb.json", obj("EggDirtyBomb", layer="EnemyBullet", components=[
        c("Rigidbody2D", mass=1, gravityScale=1, freezeRotation=True),
        c("BoxCollider2D", size=[0.4, 0.62], offset=[0, 0.34]),
        c("DirtyBomb", anim="@Visual", isAutoDisable=True, disisableAfterTime=1.4)],
        children=[obj("Visual", [c("SpriteRenderer", sprite=E1 + "DirtyBomb", sortingLayer="Effects", sortingOrder=2),
                                 c("Animator", controller="DirtyBomb")])]))
    write_json("templates/Enemies/Shots/EggMark.json", obj("EggMark", components=[
        c("SpriteRenderer", sprite=E1 + "Mark", sortingLayer="Effects", sortingOrder=1),
        c("Animator", controller="MarkBlink")]))
    write_json("anims/MarkBlink.json", {"clips": [{"name": "blink", "length": 0.3, "loop": True, "curves": [
        {"property": "scale", "mode": "Smooth", "keys": [[0, 1], [0.15, 1.15], [0.3, 1]]}]}], "default": "blink"})

    def toxic(name, sprite, radius, extra, body):
        bullet = {"type": "Bullet", "isDestroyed": True, "autoDestroyTime": 4, "damage": 1, "isDestroyedOnHit": True,
                  "particleExplosion": "ToxicSplash", "blowSound": "toxic_splash"}
        bullet.update(extra)
        return {"name": name, "layer": "EnemyBullet", "components": [
            dict({"type": "Rigidbody2D", "mass": 1}, **body),
            {"type": "CircleCollider2D", "radius": radius, "isTrigger": True},
            bullet,
            {"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": "Effects", "sortingOrder": 2}]}

    write_json("templates/Enemies/Shots/EggToxicBomb.json",
               toxic("EggToxicBomb", E1 + "ToxicBomb", 0.2, {"fireSound": "toxic_spit"},
                     {"gravityScale": 0.3, "freezeRotation": True}))
    # Homing: it turns towards the player as it flies, so its body must be free to rotate.
    write_json("templates/Enemies/Shots/EggHomingBomb.json",
               toxic("EggHomingBomb", E2 + "HomingBomb", 0.11,
                     {"isChasing": True, "chasingVelocity": 3.2, "rotatingSpeed": 110, "autoDestroyTime": 5.5,
                      "fireSound": "toxic_launch", "isRotateOnFlying": False},
                     {"gravityScale": 0}))


def sounds(out):
    out.update({
        # A wet spit for each fan bomb, a thick launch for the homing one, the splash they make.
        "toxic_spit": {"peak": 0.5, "layers": [
            {"wave": "noise", "freq": 0, "env": {"attack": 0.005, "hold": 0.03, "release": 0.12}, "gain": 0.7,
             "lowpass": {"cutoff": 1800, "sweep": -2}},
            {"wave": "sine", "freq": 320, "slide": -12, "env": {"attack": 0.002, "hold": 0.02, "release": 0.1}, "gain": 0.5}]},
        "toxic_launch": {"peak": 0.7, "layers": [
            {"wave": "sine", "freq": 140, "slide": 10, "env": {"attack": 0.01, "hold": 0.1, "release": 0.3}, "gain": 0.8,
             "drive": 2},
            {"wave": "noise", "freq": 0, "env": {"attack": 0.02, "hold": 0.08, "release": 0.3}, "gain": 0.5,
             "lowpass": {"cutoff": 900}}]},
        "toxic_splash": {"peak": 0.55, "layers": [
            {"wave": "noise", "freq": 0, "env": {"attack": 0.002, "hold": 0.04, "release": 0.25, "curve": 2}, "gain": 0.8,
             "lowpass": {"cutoff": 2400, "sweep": -3}},
            {"wave": "sine", "freq": 220, "slide": -20, "env": {"attack": 0.002, "hold": 0.03, "release": 0.15},
             "gain": 0.4}]},
        # The bombardment: a hollow pneumatic thump as each canister is flung up.
        "egg_bombard": {"peak": 0.7, "layers": [
            {"wave": "sine", "freq": 90, "slide": 6, "env": {"attack": 0.003, "hold": 0.05, "release": 0.25}, "gain": 1,
             "drive": 2.5},
            {"wave": "noise", "freq": 0, "env": {"attack": 0.003, "hold": 0.03, "release": 0.18}, "gain": 0.5,
             "highpass": {"cutoff": 400}}]},
        "egg_roar": {"peak": 0.8, "layers": [
            {"wave": "saw", "freq": 70, "slide": -0.6, "vibrato": {"rate": 9, "depth": 0.06},
             "env": {"attack": 0.08, "hold": 0.5, "release": 0.5}, "gain": 0.6, "lowpass": {"cutoff": 700}},
            {"wave": "noise", "freq": 0, "env": {"attack": 0.1, "hold": 0.4, "release": 0.5}, "gain": 0.4,
             "lowpass": {"cutoff": 500}}]},
    })


def explosion(position, scale=1.0):
    """The burst of fire, green gore and smoke shown by the enemy base at the kill."""
    return obj("Explosion", active=False, position=position, scale=scale,
               components=[c("AutoDisable", autoDisableTime=6)], children=[
        obj("Blasts", [c("ParticleSystem", looping=False, duration=2.0, rateOverTime=0,
                         bursts=[{"time": 0, "count": 6}, {"time": 0.5, "count": 8}, {"time": 1.1, "count": 14}],
                         maxParticles=40, startLifetime=[0.25, 0.5], startSpeed=[0.5, 2.5], startSize=[0.5, 1.1],
                         startColor="#FFE27A", startColor2="#8CFF3A", direction=90, spread=360, shapeRadius=1.1,
                         sizeOverLife=[0.6, 1.2, 0.2], colorOverLife=["#FFFFFFFF", "#FFFFFFCC", "#FFFFFF00"],
                         worldSpace=True, sprite="Effects/Fireball", sortingLayer="Effects", sortingOrder=4)]),
        obj("Smoke", [c("ParticleSystem", looping=True, duration=1, rateOverTime=7, maxParticles=40,
                        startLifetime=[1.4, 2.2], startSpeed=[0.4, 1.0], startSize=[0.7, 1.2],
                        startColor="#3E4A30", startColor2="#2A2826", direction=95, spread=40, shapeRadius=0.8,
                        sizeOverLife=[0.6, 1.3, 1.8], colorOverLife=["#FFFFFFCC", "#FFFFFF88", "#FFFFFF00"],
                        worldSpace=True, sprite="Effects/Puff", sortingLayer="Effects", sortingOrder=3)]),
        effectkit.flash(times=(0, 0.5, 1.1), size=(2.0, 2.6), radius=1.0),
        effectkit.debris(times=(0.5, 1.1), count=9, speed=(3, 7), size=(0.1, 0.2), radius=0.8),
    ])


def templates():
    layer, order = "Default", 3
    h = EGG1_HEIGHT
    write_json("templates/Enemies/EggBoss01.json", obj(
        "EggBoss01", tag="Enemy", layer="Enemy", components=[
            c("Rigidbody2D", bodyType="Kinematic", freezeRotation=True, mass=50, gravityScale=0),
            # Egg and cradle: the hit boxes, switched off at death by their material.
            c("BoxCollider2D", offset=[0, 0.3], size=[2.6, 3.4], sharedMaterial="Body"),
            # Down to the feet of the legs, so a crouched player's shots strike them.
            c("BoxCollider2D", offset=[0, -2.1], size=[3.2, 2.2], sharedMaterial="Body"),
            c("EggBoss", hp=200, dollarRewared=300, isBoss=True, isNotAllowMeleeAttack=True, runSpeed=0,
              attackRange=12, destroyedOnOutOfScreen=False, delayDieAnimTime=6.5, attackspeed=3.5,
              dieSound="boss01_mini_exp", appearSound="egg_roar", skillSound_01="egg_bombard",
              skeletonAnim="@Body", explosionEffect="@Explosion", dirtyBomb="@DirtyBomb", toxicBomb="@ToxicBomb",
              markObj="@Mark", **effectkit.BOSS),
        ], children=[
            obj("Body", [c("SkeletonAnimation", skeletonData="EggBoss01", animationName="idle", loop=True,
                           eventTarget="@", sortingLayer=layer, sortingOrder=order)]),
            {"template": "Enemies/Shots/EggDirtyBomb", "name": "DirtyBomb", "active": False},
            {"template": "Enemies/Shots/EggToxicBomb", "name": "ToxicBomb", "active": False, "position": [0, 1.6]},
            {"template": "Enemies/Shots/EggMark", "name": "Mark", "active": False},
            explosion([0, 0.2]),
        ]))
    write_json("templates/Enemies/EggBoss_02.json", obj(
        "EggBoss_02", tag="Enemy", layer="Enemy", components=[
            c("Rigidbody2D", bodyType="Kinematic", freezeRotation=True, mass=30, gravityScale=0),
            # Down to the tips of its tendrils, so a crouched player's shots find it.
            c("BoxCollider2D", offset=[0, -0.55], size=[2.0, 3.5], sharedMaterial="Body"),
            c("BoxCollider2D", offset=[0, 1.9], size=[1.8, 0.9], sharedMaterial="Body"),
            c("EggBoss_02", hp=150, dollarRewared=200, isBoss=True, isNotAllowMeleeAttack=True, runSpeed=0,
              attackRange=12, destroyedOnOutOfScreen=False, delayDieAnimTime=5, attackspeed=3,
              dieSound="boss01_mini_exp", appearSound="egg_roar",
              skeletonAnim="@Body", explosionEffect="@Explosion", toxicBomb="@HomingBomb", **effectkit.BOSS),
        ], children=[
            obj("Body", [c("SkeletonAnimation", skeletonData="EggBoss_02", animationName="idle", loop=True,
                           eventTarget="@", sortingLayer=layer, sortingOrder=order)]),
            # At the tube's mouth, turned to fly left (its +x).
            {"template": "Enemies/Shots/EggHomingBomb", "name": "HomingBomb", "active": False,
             "position": [-1.55, -0.2], "rotation": 180},
            explosion([0, 0], 0.8),
        ]))


def main(sound_table):
    sprites()
    skeleton1()
    skeleton2()
    shots()
    sounds(sound_table)
    templates()
