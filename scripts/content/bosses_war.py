"""The third boss and the war machines, written by bosses.py: vector sprites, skeletons, shots,
sounds and enemy-pool templates of Boss3 (a hovering gunship with two fire poles), BattleTank
(a heavy tank with twin guns, a mortar and a rocket rack) and FlyingFortress (a flying fortress
with a beam cannon). World units at scale 1; the art faces left.

Boss3's origin is the middle of its hull; the tank's is its feet; the fortress's lies just below its
keel (it bobs 3 units either side of the camera's height, so its art sits above the origin: at its
low point the keel skims the ground in front of the player)."""
from bosses_kit import (B, c, circle, ellipse, grad, ink, k, line, obj, poly, radial, rect, rr, sk, skeleton, slot,
                        write_json)
import bosses_egg
import effectkit

B3 = B + "Boss3/"
BT = B + "BattleTank/"
FF = B + "Fortress/"
HULL3 = "#5A6A7A"
HULL3_DK = "#38444F"
HULL3_LT = "#8A9AAA"
RUST = "#B8582A"
TANK = "#7A6A3A"
TANK_DK = "#4E4424"
TANK_LT = "#A8965A"
FORT = "#6A5A7A"
FORT_DK = "#3E3450"
FORT_LT = "#9A8AB0"
GUN = "#3A3D42"
GLASS = "#7FD4E8"


def metal(x, y, w, h, r, base, dark, light, width=0.035):
    return ink(rr(x, y, w, h, r, fill=base, gradient=grad(0, y, 0, y + h, [dark, base, light], [0, 0.55, 1])), width)


def barrel(length, thick, base=GUN):
    """A barrel along -x from its pivot."""
    return [ink(rr(-length, -thick / 2, length, thick, thick * 0.3, fill=base,
                   gradient=grad(0, -thick / 2, 0, thick / 2, ["#24262A", "#6A6E76", "#24262A"])), 0.025),
            ink(rr(-length - 0.05, -thick * 0.65, 0.18, thick * 1.3, 0.04, fill="#2A2C30"), 0.02)]


def flash(size=0.4):
    return sk.build([poly([(0, -0.1 * size / 0.4), (-0.2 * size / 0.4, -0.16 * size / 0.4), (-0.15 * size / 0.4, -0.04),
                           (-size, 0), (-0.15 * size / 0.4, 0.04), (-0.2 * size / 0.4, 0.16 * size / 0.4),
                           (0, 0.1 * size / 0.4)],
                          fill="#FFD54A", gradient=radial(0, 0, size, ["#FFFFFF", "#FFD54A", "#FF7A1A"], [0, 0.4, 1]))])


def sprites():
    # ---------------- Boss3: hull, cockpit, rotors, thrusters, bomb pod, gun, fire poles.
    sk.write(B3 + "Hull", sk.build([
        ink(poly([(-2.3, -0.3), (-1.9, 0.55), (1.6, 0.7), (2.3, 0.35), (2.2, -0.5), (-1.6, -0.75)], fill=HULL3,
                 gradient=grad(0, -0.75, 0, 0.7, [HULL3_DK, HULL3, HULL3_LT], [0, 0.5, 1])), 0.04),
        poly([(-2.25, -0.28), (-1.9, 0.5), (-1.6, 0.52), (-1.95, -0.3)], fill=HULL3_LT, opacity=0.5),
        rect(-1.5, -0.55, 3.5, 0.14, fill="#E8B830"),
    ] + [poly([(x, -0.55), (x + 0.12, -0.55), (x + 0.26, -0.41), (x + 0.14, -0.41)], fill="#1E1E22")
         for x in [-1.45 + 0.3 * i for i in range(11)]] + [
        circle(x, 0.25, 0.04, fill=HULL3_LT) for x in (-1.2, -0.4, 0.4, 1.2, 1.9)] + [
        line([(-0.3, -0.4), (-0.3, 0.6)], 0.02, color=HULL3_DK), line([(0.8, -0.45), (0.8, 0.65)], 0.02, color=HULL3_DK),
        ink(rr(0.9, -0.15, 0.8, 0.4, 0.05, fill=HULL3_DK), 0.02), rect(1.0, 0.0, 0.6, 0.1, fill=RUST)]))
    sk.write(B3 + "Cockpit", sk.build([
        ink(poly([(-0.7, -0.2), (-0.45, 0.3), (0.4, 0.35), (0.45, -0.2)], fill=GLASS,
                 gradient=grad(0, -0.2, 0, 0.35, ["#2A6A80", GLASS, "#E0F8FF"])), 0.035),
        line([(-0.1, -0.18), (-0.05, 0.32)], 0.03, color="#1C1A22")]))
    sk.write(B3 + "Rotor", sk.build([
        ink(rr(-1.1, -0.05, 2.2, 0.1, 0.05, fill="#2A2C30"), 0.02), ink(circle(0, 0, 0.1, fill=GUN), 0.02)]))
    sk.write(B3 + "Mast", sk.build([ink(rect(-0.06, 0, 0.12, 0.35, fill=GUN), 0.02)]))
    sk.write(B3 + "Thruster", sk.build([
        ink(rr(-0.35, -0.55, 0.7, 0.8, 0.12, fill=HULL3_DK, gradient=grad(-0.35, 0, 0.35, 0, ["#20262C", HULL3, "#20262C"])),
            0.035),
        ink(rr(-0.28, -0.7, 0.56, 0.2, 0.05, fill="#2A2C30"), 0.025), ellipse(0, -0.66, 0.2, 0.05, fill="#FF7A1A")]))
    sk.write(B3 + "Pod", sk.build([
        metal(-0.6, -0.45, 1.2, 0.9, 0.2, HULL3, HULL3_DK, HULL3_LT),
        ink(circle(-0.25, 0, 0.13, fill="#FF3A2A", gradient=radial(-0.28, 0.03, 0.13, ["#FFD0C0", "#FF3A2A", "#A01810"])),
            0.02),
        rect(-0.55, -0.1, 1.1, 0.06, fill="#E8B830")]))
    sk.write(B3 + "Gun", sk.build(barrel(0.8, 0.16)))
    sk.write(B3 + "Flame", sk.build([
        rr(-0.3, -2.45, 0.6, 2.45, 0.25, fill="#FF7A1A", opacity=0.5),
        rr(-0.2, -2.45, 0.4, 2.45, 0.18, fill="#FF9A2A", gradient=grad(0, 0, 0, -2.45, ["#FFFFFF", "#FFE27A", "#FF5A1A"],
                                                                         [0, 0.3, 1])),
        rr(-0.08, -2.2, 0.16, 2.2, 0.08, fill="#FFFFFF", opacity=0.8)]))
    sk.write(B3 + "Bomb", sk.build([
        ink(ellipse(0, 0, 0.2, 0.14, fill="#4A4D52", gradient=radial(-0.05, 0.04, 0.22, ["#8A8E96", "#4A4D52", "#2A2C30"])),
            0.025),
        poly([(0.15, 0), (0.32, 0.12), (0.32, -0.12)], fill="#2A2C30"), circle(-0.12, 0.02, 0.04, fill="#FF3A2A")]))

    # ---------------- BattleTank: tracks, hull, turret, twin guns, mortar, rocket rack.
    wheels = [ink(circle(x, 0, 0.22, fill="#55585E", gradient=radial(x - 0.05, 0.05, 0.22, ["#7A7E86", "#3A3D42"])), 0.022)
              for x in (-1.35, -0.68, 0, 0.68, 1.35)]
    sk.write(BT + "Tracks", sk.build([ink(rr(-1.75, -0.35, 3.5, 0.7, 0.35, fill="#2B2D31"))] + wheels +
                                     [circle(x, 0, 0.07, fill="#2A2C30") for x in (-1.35, -0.68, 0, 0.68, 1.35)]))
    sk.write(BT + "TrackTeeth", sk.build([rect(-1.6 + 0.32 * i, 0.3, 0.14, 0.08, fill="#55585E") for i in range(10)]))
    sk.write(BT + "Hull", sk.build([
        ink(poly([(-1.9, -0.35), (1.75, -0.35), (1.85, 0.45), (-1.3, 0.5), (-1.95, 0.1)], fill=TANK,
                 gradient=grad(0, -0.35, 0, 0.5, [TANK_DK, TANK, TANK_LT], [0, 0.55, 1])), 0.04),
        poly([(-1.95, 0.1), (-1.3, 0.5), (-1.1, 0.5), (-1.75, 0.08)], fill=TANK_LT, opacity=0.6),
        rect(-1.8, -0.3, 3.5, 0.12, fill="#E8B830")] + [
        poly([(x, -0.3), (x + 0.12, -0.3), (x + 0.26, -0.18), (x + 0.14, -0.18)], fill="#1E1E22")
        for x in [-1.75 + 0.32 * i for i in range(11)]] + [
        circle(x, 0.22, 0.04, fill=TANK_LT) for x in (-0.9, -0.1, 0.7, 1.5)] + [
        ink(rr(0.5, -0.12, 0.9, 0.32, 0.05, fill=TANK_DK), 0.02), rect(0.6, 0.0, 0.7, 0.08, fill="#C83A2A")]))
    sk.write(BT + "HullDamage", sk.build([
        ellipse(-0.8, 0.1, 0.3, 0.18, fill="#111111", opacity=0.5), ellipse(0.9, 0.2, 0.35, 0.16, fill="#111111", opacity=0.45),
        line([(-0.2, -0.25), (0.0, 0.1), (-0.1, 0.4)], 0.03, color="#141414"),
        poly([(1.3, -0.2), (1.8, -0.3), (1.8, 0.2), (1.5, 0.05)], fill="#2A2A2A")]))
    sk.write(BT + "Turret", sk.build([
        ink(poly([(-0.95, -0.3), (0.95, -0.3), (0.85, 0.3), (-0.55, 0.38), (-0.95, 0.05)], fill=TANK,
                 gradient=grad(0, -0.3, 0, 0.38, [TANK_DK, TANK, TANK_LT])), 0.04),
        ink(rr(-0.35, 0.3, 0.5, 0.14, 0.05, fill=TANK_DK), 0.02), circle(0.35, 0.05, 0.05, fill=TANK_LT),
        circle(-0.7, -0.05, 0.05, fill=TANK_LT)]))
    sk.write(BT + "Hatch", sk.build([ink(rr(-0.28, -0.22, 0.56, 0.44, 0.06, fill=TANK_DK,
                                             gradient=grad(0, -0.22, 0, 0.22, ["#3A3420", TANK_DK])), 0.03),
                                      rect(-0.22, -0.04, 0.44, 0.08, fill="#E8B830")]))
    sk.write(BT + "TwinGun", sk.build(barrel(0.9, 0.12)))
    sk.write(BT + "Mortar", sk.build([
        ink(rr(-0.75, -0.16, 0.8, 0.32, 0.06, fill=GUN, gradient=grad(0, -0.16, 0, 0.16, ["#24262A", "#6A6E76", "#24262A"])),
            0.03),
        ink(rr(-0.85, -0.2, 0.2, 0.4, 0.05, fill="#2A2C30"), 0.025), ink(circle(0, 0, 0.18, fill=TANK_DK), 0.025)]))
    sk.write(BT + "Rack", sk.build([
        metal(-0.4, -0.25, 0.8, 0.5, 0.08, TANK, TANK_DK, TANK_LT),
    ] + [ink(circle(-0.2 + 0.2 * i, 0.1 - 0.2 * j, 0.07, fill="#2A2C30"), 0.015) for i in range(3) for j in range(2)] + [
        circle(-0.2 + 0.2 * i, 0.1 - 0.2 * j, 0.04, fill="#C83A2A") for i in range(3) for j in range(2)]))
    sk.write(BT + "Flash", flash(0.4))
    sk.write(BT + "Smoke", sk.build([circle(-0.12, -0.02, 0.22, fill="#3E3E3E", opacity=0.75),
                                     circle(0.14, 0.05, 0.18, fill="#585858", opacity=0.7),
                                     circle(0.02, 0.18, 0.16, fill="#2E2E2E", opacity=0.75)]))
    sk.write(BT + "GunShot", sk.build([rr(-0.4, -0.14, 0.8, 0.28, 0.14, fill="#FF6A3A", opacity=0.45),
                                       ink(rr(-0.3, -0.08, 0.6, 0.16, 0.08, fill="#FFE0A0",
                                              gradient=grad(0.3, 0, -0.3, 0, ["#FF5A2A", "#FFE0A0", "#FFFFFF"],
                                                            [0, 0.6, 1])), 0.03)]))
    sk.write(BT + "MortarShell", sk.build([
        ink(ellipse(0, 0, 0.18, 0.12, fill="#5A5E3A", gradient=radial(-0.05, 0.04, 0.2, ["#9AA070", "#5A5E3A", "#2E301E"])),
            0.025), rect(0.05, -0.12, 0.05, 0.24, fill="#C83A2A")]))
    sk.write(BT + "RainShell", sk.build([
        poly([(-0.06, 0.18), (0.06, 0.18), (0.1, 0.3), (-0.1, 0.3)], fill="#FF7A1A", opacity=0.8),
        ink(poly([(0, -0.2), (0.09, -0.1), (0.09, 0.18), (-0.09, 0.18), (-0.09, -0.1)], fill="#8A7A4A",
                 gradient=grad(-0.09, 0, 0.09, 0, ["#5A4E2E", "#C8B478", "#6A5C36"])), 0.02),
        rect(-0.09, 0.02, 0.18, 0.04, fill="#C83A2A")]))

    # ---------------- FlyingFortress: keel, towers, cannons, engines, beam emitter.
    sk.write(FF + "Hull", sk.build([
        ink(poly([(-2.6, 0.3), (-2.1, -0.45), (2.2, -0.45), (2.6, 0.2), (2.3, 0.6), (-2.2, 0.7)], fill=FORT,
                 gradient=grad(0, -0.45, 0, 0.7, [FORT_DK, FORT, FORT_LT], [0, 0.5, 1])), 0.045),
        rect(-2.0, -0.35, 4.1, 0.13, fill="#E8B830")] + [
        poly([(x, -0.35), (x + 0.13, -0.35), (x + 0.28, -0.22), (x + 0.15, -0.22)], fill="#1E1E22")
        for x in [-1.95 + 0.33 * i for i in range(12)]] + [
        ink(circle(x, 0.2, 0.1, fill=GLASS, gradient=radial(x - 0.03, 0.23, 0.1, ["#FFFFFF", GLASS, "#2A6A80"])), 0.02)
        for x in (-1.5, -0.9, -0.3, 0.3, 0.9, 1.5)]))
    sk.write(FF + "Tower", sk.build([
        metal(-0.45, 0, 0.9, 0.9, 0.08, FORT, FORT_DK, FORT_LT),
        ink(poly([(-0.55, 0.9), (0.55, 0.9), (0, 1.35)], fill="#C83A2A"), 0.035),
        rect(-0.3, 0.45, 0.6, 0.12, fill=GLASS), line([(0, 1.35), (0, 1.75)], 0.03, color="#2A2A2A"),
        ink(circle(0, 1.78, 0.06, fill="#FF3A2A"), 0.015)]))
    sk.write(FF + "Engine", sk.build([
        ink(rr(-0.35, -0.3, 0.7, 0.6, 0.14, fill=FORT_DK, gradient=grad(-0.35, 0, 0.35, 0, ["#241E30", FORT, "#241E30"])),
            0.035),
        ellipse(0, -0.32, 0.22, 0.07, fill="#7AE8FF")]))
    sk.write(FF + "Jet", sk.build([poly([(-0.18, 0), (0.18, 0), (0.05, -0.9), (-0.05, -0.9)], fill="#7AE8FF",
                                        gradient=grad(0, 0, 0, -0.9, ["#FFFFFF", "#7AE8FF", "#2A6AFF00"], [0, 0.4, 1]))]))
    sk.write(FF + "Cannon", sk.build(barrel(0.9, 0.22)))
    sk.write(FF + "Emitter", sk.build([
        ink(rr(-0.25, -0.35, 0.5, 0.4, 0.1, fill=FORT_DK), 0.03),
        ink(circle(0, -0.35, 0.14, fill="#FF3AA0", gradient=radial(0, -0.35, 0.14, ["#FFFFFF", "#FF3AA0", "#801050"])),
            0.02)]))
    sk.write(FF + "Beam", sk.build([
        rect(-0.22, -1, 0.44, 1, fill="#FF3AA0", opacity=0.45),
        rect(-0.12, -1, 0.24, 1, fill="#FF8AD0", gradient=grad(-0.12, 0, 0.12, 0, ["#FF3AA0", "#FFFFFF", "#FF3AA0"]))]))
    sk.write(FF + "Damage", sk.build([
        ellipse(-1.2, 0.1, 0.45, 0.2, fill="#111111", opacity=0.45), ellipse(1.1, 0.3, 0.4, 0.18, fill="#111111", opacity=0.4),
        line([(0.2, -0.35), (0.4, 0.1), (0.25, 0.5)], 0.035, color="#141414"),
        line([(0.4, 0.1), (0.7, 0.2)], 0.03, color="#FF8A2A")]))
    sk.write(FF + "Bomb", sk.build([
        ink(circle(0, 0, 0.2, fill="#C8C8C8", gradient=radial(-0.06, 0.06, 0.22, ["#FFFFFF", "#B0B0B0", "#505050"])), 0.025),
        rect(-0.2, -0.03, 0.4, 0.06, fill="#2A2A2A"), circle(0, 0.2, 0.05, fill="#FF3A2A")]))


def boss3_skeleton():
    bones = [{"name": "root"},
             {"name": "hull", "parent": "root", "x": 0, "y": 0},
             {"name": "cockpit", "parent": "hull", "x": -1.2, "y": 0.55},
             {"name": "mastL", "parent": "hull", "x": -0.9, "y": 0.6},
             {"name": "mastR", "parent": "hull", "x": 1.1, "y": 0.65},
             {"name": "rotorL", "parent": "mastL", "x": 0, "y": 0.38},
             {"name": "rotorR", "parent": "mastR", "x": 0, "y": 0.38},
             {"name": "thrusterL", "parent": "hull", "x": -2.0, "y": -0.3},
             {"name": "thrusterR", "parent": "hull", "x": 2.0, "y": -0.3},
             {"name": "pod", "parent": "hull", "x": -0.6, "y": -1.1},
             {"name": "smoke", "parent": "hull", "x": 0.6, "y": 0.6}]
    slots = [slot("mastL", "mastL", "mast"), slot("mastR", "mastR", "mast"), slot("thrusterR", "thrusterR", "thruster"),
             slot("pod", "pod", "pod"), slot("hull", "hull", "hull"), slot("cockpit", "cockpit", "cockpit"),
             slot("thrusterL", "thrusterL", "thruster"), slot("rotorL", "rotorL", "rotor"),
             slot("rotorR", "rotorR", "rotor"), slot("smoke", "smoke")]
    skin = {"mastL": {"mast": B3 + "Mast"}, "mastR": {"mast": B3 + "Mast"}, "thrusterL": {"thruster": B3 + "Thruster"},
            "thrusterR": {"thruster": B3 + "Thruster"}, "pod": {"pod": B3 + "Pod"}, "hull": {"hull": B3 + "Hull"},
            "cockpit": {"cockpit": B3 + "Cockpit"}, "rotorL": {"rotor": B3 + "Rotor"}, "rotorR": {"rotor": B3 + "Rotor"},
            "smoke": {"smoke": BT + "Smoke"}}

    def spin(d, n):
        keys = []
        for i in range(n):
            t = d * i / n
            keys += [k(round(t, 3), x=1, y=1), k(round(t + d / (2 * n), 3), x=0.15, y=1)]
        keys.append(k(d, x=1, y=1))
        return {"scale": keys}

    def hover(d, amp, shake=0):
        b = {"hull": {"translate": [k(0, x=0, y=0, curve="InOutSine"), k(d / 2, x=0, y=amp, curve="InOutSine"),
                                    k(d, x=0, y=0)]},
             "rotorL": spin(d, 6), "rotorR": spin(d, 6)}
        if shake:
            b["hull"]["rotate"] = [k(0, angle=0), k(d / 4, angle=shake), k(3 * d / 4, angle=-shake), k(d, angle=0)]
        return b

    anims = {
        "start": {"duration": 2.0, "bones": {
            "hull": {"translate": [k(0, x=0, y=3.5, curve="OutCubic"), k(1.4, x=0, y=-0.15, curve="InOutSine"),
                                   k(2.0, x=0, y=0)],
                     "rotate": [k(0, angle=-10), k(1.4, angle=3), k(2.0, angle=0)]},
            "rotorL": spin(2.0, 12), "rotorR": spin(2.0, 12)}},
        "idle": {"duration": 1.2, "bones": hover(1.2, 0.1)},
        "attack": {"duration": 0.8, "bones": hover(0.8, 0.06, 1.2),
                   "slots": {"thrusterL": {"color": [k(0, color="#FFFFFF"), k(0.4, color="#FFC8A0"), k(0.8, color="#FFFFFF")]},
                             "thrusterR": {"color": [k(0, color="#FFFFFF"), k(0.4, color="#FFC8A0"), k(0.8, color="#FFFFFF")]}}},
        "die": {"duration": 3.0, "bones": {
            "hull": {"translate": [k(0, x=0, y=0), k(0.2, x=0.1, y=0), k(0.4, x=-0.1, y=0), k(0.6, x=0.08, y=0),
                                   k(2.2, x=-0.6, y=-2.4, curve="InQuad"), k(3.0, x=-0.6, y=-2.4)],
                     "rotate": [k(0, angle=0), k(2.2, angle=18, curve="InQuad"), k(3.0, angle=20)]},
            "rotorL": {"rotate": [k(0, angle=0), k(1.0, angle=40)]},
            "smoke": {"translate": [k(0, x=0, y=0), k(3.0, x=0.4, y=1.5)], "scale": [k(0, x=0.8, y=0.8), k(3.0, x=2.4, y=2.4)]}},
            "slots": {"smoke": {"attachment": [k(0, name="smoke")],
                                "color": [k(0, color="#FFFFFFDD"), k(3.0, color="#FFFFFF40")]},
                      "hull": {"color": [k(0, color="#FFFFFF"), k(1.8, color="#807068")]}},
            "events": [{"time": 0.1, "name": "playMiniDieSound"}, {"time": 0.6, "name": "playMiniDieSound"},
                       {"time": 1.2, "name": "playMiniDieSound"}, {"time": 2.2, "name": "PlayExplosionSound"}]},
    }
    skeleton("Boss3", bones, slots, skin, anims)


def tank_skeleton():
    bones = [{"name": "root"},
             {"name": "tracks", "parent": "root", "x": 0, "y": 0.35},
             {"name": "hull", "parent": "root", "x": 0, "y": 1.05},
             {"name": "turret", "parent": "hull", "x": -0.1, "y": 0.8},
             {"name": "hatch", "parent": "turret", "x": -0.6, "y": 0.05},
             {"name": "mortar", "parent": "hull", "x": 1.35, "y": 0.65},
             {"name": "rack", "parent": "turret", "x": 0.55, "y": 0.5},
             {"name": "smoke", "parent": "hull", "x": 0.6, "y": 0.6}]
    slots = [slot("tracks", "tracks", "tracks"), slot("teeth", "tracks", "teeth"), slot("mortar", "mortar", "mortar"),
             slot("hull", "hull", "hull"), slot("damage", "hull"), slot("rack", "rack", "rack"),
             slot("turret", "turret", "turret"), slot("hatch", "hatch", "hatch"), slot("smoke", "smoke")]
    skin = {"tracks": {"tracks": BT + "Tracks"}, "teeth": {"teeth": BT + "TrackTeeth"}, "mortar": {"mortar": BT + "Mortar"},
            "hull": {"hull": BT + "Hull"}, "damage": {"damage": BT + "HullDamage"}, "rack": {"rack": BT + "Rack"},
            "turret": {"turret": BT + "Turret"}, "hatch": {"hatch": BT + "Hatch"}, "smoke": {"smoke": BT + "Smoke"}}

    def rumble(d, amp):
        return {"hull": {"translate": [k(0, x=0, y=0), k(d / 4, x=0, y=amp), k(d / 2, x=0, y=0), k(3 * d / 4, x=0, y=amp),
                                       k(d, x=0, y=0)]},
                "tracks": {"translate": [k(0, x=0, y=0), k(d / 2, x=0.03, y=0), k(d, x=0, y=0)]}}

    mortar_rest = -55  # pointing up and forward
    anims = {
        "move": {"duration": 0.5, "bones": rumble(0.5, 0.04)},
        "idle": {"duration": 1.0, "bones": {"hull": {"translate": [k(0, x=0, y=0), k(0.5, x=0, y=0.02), k(1.0, x=0, y=0)]}}},
        "skill1_open": {"duration": 0.5, "bones": {"hatch": {"translate": [k(0, x=0, y=0), k(0.4, x=0.2, y=0.45, curve="OutBack")],
                                                              "rotate": [k(0, angle=0), k(0.4, angle=-70)]}}},
        "skill1_attack": {"duration": 0.35, "bones": {
            "hatch": {"translate": [k(0, x=0.2, y=0.45)], "rotate": [k(0, angle=-70)]},
            "turret": {"translate": [k(0, x=0, y=0), k(0.05, x=0.08, y=0), k(0.12, x=0, y=0), k(0.17, x=0.08, y=0),
                                     k(0.24, x=0, y=0), k(0.29, x=0.08, y=0), k(0.35, x=0, y=0)]}}},
        "skill1_close": {"duration": 0.5, "bones": {"hatch": {"translate": [k(0, x=0.2, y=0.45), k(0.4, x=0, y=0, curve="InQuad")],
                                                               "rotate": [k(0, angle=-70), k(0.4, angle=0)]}}},
        "skill2": {"duration": 0.5, "bones": {
            "mortar": {"translate": [k(0, x=0, y=0), k(0.45, x=0.08, y=-0.12, curve="stepped"), k(0.5, x=0, y=0)]},
            "hull": {"translate": [k(0, x=0, y=0), k(0.45, x=0, y=0), k(0.48, x=0.05, y=-0.05), k(0.5, x=0, y=0)]}}},
        "skill3": {"duration": 3.0, "bones": {
            "rack": {"rotate": [k(0, angle=0), k(0.6, angle=-70, curve="OutBack"), k(2.4, angle=-70), k(3.0, angle=0)],
                     "translate": [k(0, x=0, y=0), k(0.6, x=0, y=0.25), k(2.4, x=0, y=0.25), k(3.0, x=0, y=0)],
                     "scale": [k(0.8, x=1, y=1), k(0.85, x=0.9, y=1.1), k(0.95, x=1, y=1), k(1.3, x=0.9, y=1.1),
                               k(1.4, x=1, y=1), k(1.8, x=0.9, y=1.1), k(1.9, x=1, y=1)]}},
            "slots": {"rack": {"color": [k(0, color="#FFFFFF"), k(0.8, color="#FFE0A0"), k(1.9, color="#FFFFFF")]}}},
        "die": {"duration": 2.5, "bones": {
            "turret": {"translate": [k(0, x=0, y=0), k(0.4, x=0.3, y=0.9, curve="OutQuad"), k(1.0, x=0.6, y=0.2, curve="OutBounce"),
                                     k(2.5, x=0.6, y=0.2)],
                       "rotate": [k(0, angle=0), k(1.0, angle=-35)]},
            "hull": {"rotate": [k(0, angle=0), k(0.3, angle=3), k(0.6, angle=-2), k(1.0, angle=0)]},
            "smoke": {"translate": [k(0, x=0, y=0), k(2.5, x=-0.3, y=1.6)], "scale": [k(0, x=0.8, y=0.8), k(2.5, x=2.6, y=2.6)]}},
            "slots": {"damage": {"attachment": [k(0, name="damage")]},
                      "smoke": {"attachment": [k(0, name="smoke")], "color": [k(0, color="#FFFFFFDD"), k(2.5, color="#FFFFFF50")]},
                      "hull": {"color": [k(0, color="#FFFFFF"), k(1.2, color="#706860")]},
                      "turret": {"color": [k(0, color="#FFFFFF"), k(1.2, color="#706860")]}}},
    }
    for n in ("skill1_open", "skill1_attack", "skill1_close", "skill2", "skill3", "idle", "move", "die"):
        anims[n]["bones"].setdefault("mortar", {}).setdefault("rotate", [k(0, angle=mortar_rest)])
    skeleton("BattleTank", bones, slots, skin, anims)


def fortress_skeleton():
    bones = [{"name": "root"},
             {"name": "hull", "parent": "root", "x": 0, "y": 0.8},
             {"name": "towerL", "parent": "hull", "x": -1.2, "y": 0.6},
             {"name": "towerR", "parent": "hull", "x": 1.0, "y": 0.62},
             {"name": "engineL", "parent": "hull", "x": -1.6, "y": -0.6},
             {"name": "engineR", "parent": "hull", "x": 1.6, "y": -0.6},
             {"name": "jetL", "parent": "engineL", "x": 0, "y": -0.3},
             {"name": "jetR", "parent": "engineR", "x": 0, "y": -0.3},
             {"name": "emitter", "parent": "hull", "x": -1.0, "y": -0.45}]
    slots = [slot("jetL", "jetL", "jet"), slot("jetR", "jetR", "jet"), slot("towerR", "towerR", "tower"),
             slot("towerL", "towerL", "tower"), slot("engineL", "engineL", "engine"), slot("engineR", "engineR", "engine"),
             slot("hull", "hull", "hull"), slot("damage", "hull"), slot("emitter", "emitter", "emitter")]
    skin = {"jetL": {"jet": FF + "Jet"}, "jetR": {"jet": FF + "Jet"}, "towerL": {"tower": FF + "Tower"},
            "towerR": {"tower": FF + "Tower"}, "engineL": {"engine": FF + "Engine"},
            "engineR": {"engine": FF + "Engine"}, "hull": {"hull": FF + "Hull"}, "damage": {"damage": FF + "Damage"},
            "emitter": {"emitter": FF + "Emitter"}}
    jets = {n: {"scale": [k(0, x=1, y=1), k(0.15, x=1.1, y=0.75), k(0.3, x=0.95, y=1.1), k(0.45, x=1, y=1)]}
            for n in ("jetL", "jetR")}
    anims = {
        "move": {"duration": 0.45, "bones": dict(jets, hull={"rotate": [k(0, angle=0), k(0.22, angle=0.6),
                                                                         k(0.45, angle=0)]})},
        "die": {"duration": 2.0, "bones": {"hull": {"rotate": [k(0, angle=0), k(2.0, angle=-15)],
                                                     "translate": [k(0, x=0, y=0), k(2.0, x=0, y=-2.5, curve="InQuad")]}},
                "slots": {"damage": {"attachment": [k(0, name="damage")]},
                          "hull": {"color": [k(0, color="#FFFFFF"), k(1.5, color="#706060")]}}},
    }
    skeleton("FlyingFortress", bones, slots, skin, anims)


def shots():
    def shot(name, sprite, radius, bullet_extra, body, trigger=True, material=None):
        bullet = {"type": "Bullet", "isDestroyed": True, "autoDestroyTime": 4, "damage": 1, "isDestroyedOnHit": True}
        bullet.update(bullet_extra)
        col = {"type": "CircleCollider2D", "radius": radius, "isTrigger": trigger}
        if material:
            col["sharedMaterial"] = material
        return {"name": name, "layer": "EnemyBullet", "components": [
            dict({"type": "Rigidbody2D", "mass": 1, "gravityScale": 0, "freezeRotation": True}, **body), col, bullet,
            {"type": "SpriteRenderer", "sprite": sprite, "sortingLayer": "Effects", "sortingOrder": 2}]}

    blast = {"particleExplosion": "GrenadeBlast", "blowSound": "grenade_blast"}
    # Boss3: a slow aimed bomb that bursts where it lands.
    write_json("templates/Enemies/Shots/Boss3Bomb.json", shot(
        "Boss3Bomb", B3 + "Bomb", 0.16, dict(blast, isAoeDamage=True, aoeRange=0.7, layerMask=["Character"],
                                              fireSound="boss3_drop", autoDestroyTime=5), {"mass": 0.5}))
    # The tank: twin-gun rounds (heavy, so the gun's push gives a dodgeable speed), mortar shells
    # lobbed on a gravity that makes the push land them at the player's feet, falling rain shells.
    write_json("templates/Enemies/Shots/TankGunBullet.json", shot(
        "TankGunBullet", BT + "GunShot", 0.14, {"particleExplosion": "NormalExplosion", "blowSound": "impact_bullet",
                                                "autoDestroyTime": 2.5}, {"mass": 4}))
    write_json("templates/Enemies/Shots/TankMortarBomb.json", shot(
        "TankMortarBomb", BT + "MortarShell", 0.14, dict(blast, isAoeDamage=True, aoeRange=0.6, layerMask=["Character"]),
        {"mass": 0.5, "gravityScale": 0.2936}))
    write_json("templates/Enemies/Shots/TankRainBomb.json", shot(
        "TankRainBomb", BT + "RainShell", 0.1, dict(blast, fireSound="battletank_whistle"),
        {"bodyType": "Kinematic", "gravityScale": 1}))
    # The fortress: a bouncing bomb (the rolling bombs; the green bomb is a tinted copy of it).
    write_json("templates/Enemies/Shots/FortressBomb.json", shot(
        "FortressBomb", FF + "Bomb", 0.2, dict(blast, isBouncing=True, BouncingIndex=3, isAoeDamage=True, aoeRange=0.7,
                                                layerMask=["Character"], autoDestroyTime=5),
        {"gravityScale": 0.5}, trigger=False, material="Bouncy"))


def sounds(out):
    out.update({
        "boss3_drop": {"peak": 0.6, "layers": [
            {"wave": "square", "freq": 700, "slide": -3, "duty": 0.4, "env": {"attack": 0.005, "hold": 0.05, "release": 0.2},
             "gain": 0.35},
            {"wave": "noise", "freq": 0, "env": {"attack": 0.002, "hold": 0.02, "release": 0.1}, "gain": 0.4,
             "highpass": {"cutoff": 900}}]},
        "boss3_rotor": {"peak": 0.7, "layers": [
            {"wave": "noise", "freq": 0, "retrigger": {"every": 0.07, "count": 14, "falloff": 0.97},
             "env": {"attack": 0.005, "hold": 0.02, "release": 0.04}, "gain": 0.7, "lowpass": {"cutoff": 600}},
            {"wave": "saw", "freq": 60, "env": {"attack": 0.1, "hold": 0.6, "release": 0.3}, "gain": 0.3,
             "lowpass": {"cutoff": 300}}]},
        "battletank_guns": {"peak": 0.6, "layers": [
            {"wave": "square", "freq": 200, "slide": -50, "duty": 0.3, "env": {"attack": 0.001, "hold": 0.02, "release": 0.08},
             "gain": 0.6},
            {"wave": "noise", "freq": 0, "env": {"attack": 0.001, "hold": 0.02, "release": 0.1}, "gain": 0.8,
             "highpass": {"cutoff": 500}}]},
        "battletank_mortar": {"peak": 0.8, "layers": [
            {"wave": "sine", "freq": 70, "slide": -10, "env": {"attack": 0.002, "hold": 0.08, "release": 0.4}, "gain": 1,
             "drive": 3},
            {"wave": "noise", "freq": 0, "env": {"attack": 0.002, "hold": 0.05, "release": 0.3}, "gain": 0.7,
             "lowpass": {"cutoff": 1400, "sweep": -2}}]},
        "battletank_whistle": {"peak": 0.45, "layers": [
            {"wave": "sine", "freq": 1800, "slide": -0.8, "env": {"attack": 0.05, "hold": 0.9, "release": 0.2}, "gain": 0.5}]},
        "battletank_rockets": {"peak": 0.7, "layers": [
            {"wave": "noise", "freq": 0, "retrigger": {"every": 0.45, "count": 3, "falloff": 0.9},
             "env": {"attack": 0.01, "hold": 0.15, "release": 0.3}, "gain": 0.8, "lowpass": {"cutoff": 2500, "sweep": -1}},
            {"wave": "saw", "freq": 180, "slide": 4, "retrigger": {"every": 0.45, "count": 3, "falloff": 0.9},
             "env": {"attack": 0.01, "hold": 0.1, "release": 0.2}, "gain": 0.3}]},
    })


def boss3_template():
    layer, order = "Default", 3

    def pole(name, x):
        # Lit: a column of flame from the thruster to the ground that burns on contact.
        return obj(name, [c("BoxCollider2D", isTrigger=True, size=[0.42, 2.4], offset=[0, -1.25]),
                          c("Laze", isAutoDisable=False),
                          c("SpriteRenderer", sprite=B3 + "Flame", sortingLayer="Effects", sortingOrder=1)],
                   position=[x, -0.95], active=False)

    write_json("templates/Enemies/Boss3.json", obj(
        "Boss3", tag="Enemy", layer="Enemy", components=[
            c("Rigidbody2D", bodyType="Kinematic", freezeRotation=True, mass=40, gravityScale=0),
            c("BoxCollider2D", offset=[0, 0], size=[4.4, 1.4], sharedMaterial="Body"),
            # The bomb pod with the gun under it: low enough for a crouched player's shots.
            c("BoxCollider2D", offset=[-0.6, -1.3], size=[1.2, 1.3], sharedMaterial="Body"),
            c("Boss3", hp=200, dollarRewared=300, isBoss=True, isNotAllowMeleeAttack=True, runSpeed=1.2, attackRange=12,
              destroyedOnOutOfScreen=False, delayDieAnimTime=6.5, attackspeed=5, maxBomb=3, turnDistance=4.5,
              dieSound="boss01_mini_exp", appearSound="boss3_rotor", ExplosionSound="boss01_explosion",
              miniExp="boss01_mini_exp", skeletonAnim="@Body", explosionEffect="@Explosion", bomb="@Pod/Gun/Bomb",
              gun="@Pod/Gun", leftFire="@LeftFire", rightFire="@RightFire", **effectkit.BOSS_ARMOURED),
        ], children=[
            obj("Body", [c("SkeletonAnimation", skeletonData="Boss3", animationName="idle", loop=True, eventTarget="@",
                           sortingLayer=layer, sortingOrder=order)]),
            # The gun hangs under the bomb pod and turns to the player; the bomb waits at its muzzle.
            obj("Pod", position=[-0.6, -1.1], children=[
                obj("Gun", [c("SpriteRenderer", sprite=B3 + "Gun", sortingLayer=layer, sortingOrder=order + 1)],
                    position=[-0.2, -0.35], children=[
                    {"template": "Enemies/Shots/Boss3Bomb", "name": "Bomb", "active": False, "position": [-0.85, 0]}])]),
            pole("LeftFire", -2.0), pole("RightFire", 2.0),
            bosses_egg.explosion([0, 0]), effectkit.hit_sparks([0, 0]),
        ]))


def tank_template():
    layer, order = "Default", 3

    def gun(name, y, angle, shot):
        # A pivot and its barrel; the round waits at the muzzle, 0.9 along the barrel.
        return obj(name, [c("SpriteRenderer", sprite=BT + "TwinGun", sortingLayer=layer, sortingOrder=order + 2)],
                   position=[-0.95, y], rotation=angle, children=[
            {"template": "Enemies/Shots/TankGunBullet", "name": shot, "active": False, "position": [-0.95, 0]}])

    write_json("templates/Enemies/Boss_BattleTank.json", obj(
        "Boss_BattleTank", tag="Enemy", layer="Enemy", components=[
            c("Rigidbody2D", bodyType="Dynamic", freezeRotation=True, mass=60, gravityScale=2),
            c("BoxCollider2D", offset=[0, 0.95], size=[3.7, 1.9], sharedMaterial="Body"),
            c("BoxCollider2D", offset=[-0.1, 2.15], size=[1.8, 0.6], sharedMaterial="Body"),
            c("BattleTank", hp=220, dollarRewared=400, isBoss=True, isNotAllowMeleeAttack=True, runSpeed=0.6,
              attackRange=12, destroyedOnOutOfScreen=True, delayDieAnimTime=8.5, attackSpeed=4,
              dieSound="boss01_mini_exp", appearSound="boss_appear",
              skillSounds=["battletank_guns", "battletank_mortar", "battletank_rockets"], skeletonAnim="@Body",
              explosionEffect="@Explosion", gun_1_r="@GunRight", gun_1_l="@GunLeft",
              bullet_1="@GunRight/ShotRight", bullet_1_left="@GunLeft/ShotLeft", bullet_2="@MortarShell",
              bullet_3="@RainShell", **effectkit.BOSS_ARMOURED),
        ], children=[
            obj("Body", [c("SkeletonAnimation", skeletonData="BattleTank", animationName="move", loop=True,
                           eventTarget="@", sortingLayer=layer, sortingOrder=order)]),
            # The twin guns sit in the turret's front, tipped down a little: their rounds strike a standing
            # player and pass over a crouched one.
            gun("GunRight", 2.2, 2, "ShotRight"), gun("GunLeft", 1.95, 5, "ShotLeft"),
            {"template": "Enemies/Shots/TankMortarBomb", "name": "MortarShell", "active": False, "position": [0.85, 2.45]},
            {"template": "Enemies/Shots/TankRainBomb", "name": "RainShell", "active": False, "position": [0.45, 2.9]},
            bosses_egg.explosion([0, 1.3]), effectkit.hit_sparks([0, 1.2]),
        ]))


def fortress_template():
    layer, order = "Default", 3
    write_json("templates/Enemies/Boss_FlyingFortress.json", obj(
        "Boss_FlyingFortress", tag="Enemy", layer="Enemy", components=[
            c("Rigidbody2D", bodyType="Kinematic", freezeRotation=True, mass=80, gravityScale=0),
            c("BoxCollider2D", offset=[0, 0.9], size=[5.0, 1.3], sharedMaterial="Body"),
            c("BoxCollider2D", offset=[-0.1, 1.9], size=[3.2, 0.8], sharedMaterial="Body"),
            c("FlyingFortress", hp=130, dollarRewared=500, isBoss=True, isNotAllowMeleeAttack=True, runSpeed=1.0,
              attackRange=12, destroyedOnOutOfScreen=False, delayDieAnimTime=10.5, flipDelayTime=1,
              skills_AttackSpeed=[7, 8, 5], numberBullet_Of_Skill=[7, 3, 3], skill_BulletForces=[500, 500, 500],
              dieSound="boss01_explosion", appearSound="boss_appear", skeletonAnim="@Body",
              explosionEffect="@Explosion", toxicBomb="@Bomb", laze="@Laser", **effectkit.BOSS_ARMOURED),
        ], children=[
            obj("Body", [c("SkeletonAnimation", skeletonData="FlyingFortress", animationName="move", loop=True,
                           eventTarget="@", sortingLayer=layer, sortingOrder=order)]),
            obj("Cannon", [c("SpriteRenderer", sprite=FF + "Cannon", sortingLayer=layer, sortingOrder=order + 1)],
                position=[-2.4, 0.65]),
            {"template": "Enemies/Shots/FortressBomb", "name": "Bomb", "active": False, "position": [-3.4, 0.65]},
            # The beam drives down from the emitter under the keel to below the ground.
            obj("Laser", [c("BoxCollider2D", isTrigger=True, size=[0.4, 1], offset=[0, -0.5]), c("Laze"),
                          c("SpriteRenderer", sprite=FF + "Beam", sortingLayer="Effects", sortingOrder=1)],
                position=[-1.0, 0.0], scale=[1, 7], active=False),
            bosses_egg.explosion([0, 1.0], 1.3), effectkit.hit_sparks([0, 1.0]),
        ]))


def main(sound_table):
    sprites()
    boss3_skeleton()
    tank_skeleton()
    fortress_skeleton()
    shots()
    sounds(sound_table)
    boss3_template()
    tank_template()
    fortress_template()
