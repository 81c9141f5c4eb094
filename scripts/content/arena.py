#!/usr/bin/env python3
"""The arena mode: its sprites (floor with depth, fighter, five guns, training dummies, the lucky
wheel and its rewards), its two catalogues, the bullet-trail template and the scene "Arena".

Run: python3 scripts/content/arena.py
"""
import math

import spritekit as sk
from level_props import c, obj, sprite, write_json
from spritekit import INK, circle, ellipse, ink, line, poly, rect, rr
from templates_game import HUD_SPR, image, rt, text

A = "Arena/"
UNIT = (-0.5, -0.5, 0.5, 0.5)

# The floor: walkable depth from the front edge to the back wall.
FLOOR_FRONT, FLOOR_BACK = -4.3, -0.9
FLOOR_HALF_WIDTH = 8.2

SPECIAL = ["Blackout", "Brutality", "Thundercall", "Enigma", "Dominion", "GoldenAK", "Deathraze", "Crimson",
           "Bloodrage", "FallingStars", "Rapture", "Desolation", "Typhoon"]
GUNS = ["SilverPistol", "Ebon"] + SPECIAL
ITEMS = ["FirstAid", "Magnet", "Grenade", "Molotov", "Plasma", "Mine", "Anti_Virus", "Freeze", "PipeBomb"]
NORMAL = ["Grenade", "Molotov", "Plasma", "Mine", "Anti_Virus", "Freeze", "PipeBomb", "Magnet", "First_Aid",
          "Coin_100", "Coin_200", "Coin_500", "Coin_1000", "Coin_2000", "MoreSpin_1", "Skull", "Life"]
# A colour per special gun, so the wheel's slot 0 reads at a glance.
GUN_COLOURS = ["#30343F", "#8A1C1C", "#2D6BD8", "#6B2DD8", "#1F8A5B", "#D8A21F", "#D8551F", "#B0203A",
               "#7A1010", "#4FC3F7", "#E24FD0", "#6E6A5E", "#2BB3A5"]


def grad(x0, y0, x1, y1, colors):
    return {"type": "linear", "from": [x0, y0], "to": [x1, y1], "colors": colors}


# ---------------------------------------------------------------- sprites
def world_sprites():
    banners = ((-9, "#C0392B"), (-3, "#D4A017"), (3, "#2E86C1"), (9, "#27AE60"))
    sk.write(A + "Backdrop", sk.build(
        [rect(-15, 0, 30, 7, fill="#2A2F45", gradient=grad(0, 7, 0, 0, ["#151A2C", "#3B4466"]))]
        + [ink(poly([(x - 0.5, 5.4), (x + 0.5, 5.4), (x + 0.5, 3.4), (x, 3.0), (x - 0.5, 3.4)], fill=col, shade=0.3))
           for x, col in banners]
        + [ink(circle(x, 4.3, 0.22, fill="#F4E9D8")) for x, _ in banners]
        + [ink(rr(x - 0.35, 6.2, 0.7, 0.35, 0.08, fill="#5D6275")) for x in (-6, 0, 6)]
        + [circle(x, 6.1, 0.16, fill="#FFF6C8") for x in (-6, 0, 6)]
        + [rect(-15, 0, 30, 0.5, fill="#1E2233")], box=(-15, 0, 15, 7)))
    # Stripes get closer towards the back, so the floor reads as depth.
    depth = FLOOR_BACK - FLOOR_FRONT + 1.2
    shapes = [rect(-15, 0, 30, depth, fill="#8C7A5B", gradient=grad(0, depth, 0, 0, ["#6D5E45", "#A48E68"]))]
    y, step = 0.0, 0.9
    while y < depth and step > 0.12:
        shapes.append(rect(-15, y, 30, 0.03, fill="#5B4E39", opacity=0.55))
        y += step
        step *= 0.8
    for x in range(-15, 16):
        shapes.append(line([(x * 1.0, 0), (x * 0.72, depth)], 0.025, color="#5B4E39", opacity=0.45))
    shapes.append(rect(-15, depth - 0.08, 30, 0.08, fill="#3A3226"))
    sk.write(A + "Floor", sk.build(shapes, box=(-15, 0, 15, depth)))
    sk.write(A + "Shadow", sk.build([ellipse(0, 0, 0.45, 0.13, fill="#000000", opacity=0.35)]))

    # The fighter, drawn facing right around its feet.
    sk.write(A + "FighterLegs", sk.build([
        ink(rr(-0.22, 0, 0.18, 0.62, 0.06, fill="#2F3A4F")), ink(rr(0.04, 0, 0.18, 0.62, 0.06, fill="#2F3A4F")),
        ink(rr(-0.26, 0, 0.26, 0.1, 0.04, fill="#1C1A22")), ink(rr(0.02, 0, 0.26, 0.1, 0.04, fill="#1C1A22"))]))
    sk.write(A + "FighterBody", sk.build([
        ink(rr(-0.27, 0.56, 0.54, 0.62, 0.12, fill="#C0392B", shade=0.3)),
        rect(-0.27, 0.74, 0.54, 0.08, fill="#1C1A22", opacity=0.6),
        ink(circle(0.0, 1.36, 0.22, fill="#F1C27D", shade=0.25)),
        ink(poly([(-0.24, 1.42), (0.24, 1.42), (0.2, 1.6), (-0.2, 1.62)], fill="#2C2C34")),
        rect(-0.22, 1.44, 0.46, 0.06, fill="#E74C3C"),
        circle(0.1, 1.37, 0.035, fill=INK), line([(0.02, 1.27), (0.14, 1.27)], 0.02)]))
    guns = {
        "Rifle": [ink(rr(0, -0.06, 0.62, 0.12, 0.03, fill="#3D3F48")), ink(rr(0.08, -0.2, 0.1, 0.16, 0.02, fill="#2A2B31")),
                  ink(rect(0.5, -0.03, 0.22, 0.06, fill="#1C1A22"))],
        "Flamer": [ink(rr(0, -0.08, 0.56, 0.16, 0.05, fill="#C0392B", shade=0.3)), ink(circle(0.14, -0.16, 0.1, fill="#F39C12")),
                   ink(poly([(0.56, -0.05), (0.74, -0.09), (0.74, 0.09), (0.56, 0.05)], fill="#7F8C8D"))],
        "Beam": [ink(rr(0, -0.07, 0.6, 0.14, 0.07, fill="#5DADE2", shade=0.35)), circle(0.3, 0, 0.04, fill="#E8F8FF"),
                 ink(rect(0.58, -0.04, 0.12, 0.08, fill="#2E86C1"))],
        "Pistol": [ink(rr(0, -0.04, 0.34, 0.09, 0.02, fill="#95A5A6")), ink(rr(0.02, -0.16, 0.08, 0.14, 0.02, fill="#5D6D7E"))],
        "Cannon": [ink(rr(0, -0.11, 0.7, 0.22, 0.08, fill="#4A4E57", shade=0.3)), ink(circle(0.08, 0, 0.14, fill="#2C2F36")),
                   ink(rect(0.62, -0.13, 0.12, 0.26, fill="#1C1A22"))],
    }
    for name, shapes in guns.items():
        sk.write(A + "Gun" + name, sk.build(shapes))
    # Training dummy: a post with a straw body and a target on its chest.
    sk.write(A + "Dummy", sk.build([
        ink(rect(-0.05, 0, 0.1, 0.55, fill="#6E4B2A")),
        ink(rr(-0.3, 0.5, 0.6, 0.8, 0.22, fill="#D9B36C", shade=0.3)),
        ink(circle(0, 0.9, 0.2, fill="#FFFFFF")), circle(0, 0.9, 0.13, fill="#E74C3C"), circle(0, 0.9, 0.05, fill="#FFFFFF"),
        ink(circle(0, 1.48, 0.2, fill="#D9B36C", shade=0.25)),
        line([(-0.08, 1.52), (-0.03, 1.46)], 0.03), line([(-0.03, 1.52), (-0.08, 1.46)], 0.03),
        line([(0.03, 1.52), (0.08, 1.46)], 0.03), line([(0.08, 1.52), (0.03, 1.46)], 0.03),
        ink(rect(-0.5, 0.85, 1.0, 0.1, fill="#6E4B2A"))]))
    sk.write(A + "BarBack", sk.build([rr(0, -0.06, 1.0, 0.12, 0.05, fill="#1C1A22", opacity=0.8)], box=(0, -0.07, 1.0, 0.07)))
    sk.write(A + "BarFill", sk.build([rr(0.02, -0.04, 0.96, 0.08, 0.04, fill="#2ECC71", shade=0.3)], box=(0, -0.07, 1.0, 0.07)))
    sk.write(A + "Flame", sk.build([circle(0, 0, 0.5, fill="#FF9F1C", opacity=0.9)], box=UNIT))


def icon_sprites():
    P = A + "Icons/"
    back = circle(0, 0, 0.47, fill="#1C1A22", opacity=0.35)

    for name, col in zip(SPECIAL, GUN_COLOURS):
        sk.write(P + name, sk.build([
            back,
            ink(rr(-0.36, -0.05, 0.62, 0.16, 0.04, fill=col, shade=0.35)),
            ink(rr(-0.24, -0.28, 0.12, 0.26, 0.03, fill=col, shade=0.35)),
            ink(rect(0.24, -0.01, 0.14, 0.08, fill="#1C1A22")),
            rect(-0.32, 0.06, 0.5, 0.03, fill="#FFFFFF", opacity=0.35)], box=UNIT))
    spin = [(0.26 * math.cos(math.radians(a)), 0.26 * math.sin(math.radians(a))) for a in range(20, 330, 15)]
    icons = {
        "Grenade": [ink(circle(0, -0.06, 0.28, fill="#4E6B2E", shade=0.3)), ink(rr(-0.08, 0.2, 0.16, 0.1, 0.02, fill="#8C8C94"))],
        "Molotov": [ink(rr(-0.16, -0.36, 0.32, 0.46, 0.1, fill="#27AE60", opacity=0.85)), ink(rect(-0.06, 0.1, 0.12, 0.16, fill="#27AE60")),
                    ink(poly([(-0.05, 0.26), (0, 0.44), (0.08, 0.26)], fill="#F39C12"))],
        "Plasma": [ink(circle(0, 0, 0.3, fill="#8E44AD", shade=0.3)), circle(0, 0, 0.14, fill="#E8DAEF"),
                   line([(-0.36, 0), (0.36, 0)], 0.04, color="#E8DAEF")],
        "Mine": [ink(ellipse(0, -0.08, 0.34, 0.16, fill="#5D6D7E", shade=0.3)), ink(circle(0, 0.04, 0.08, fill="#E74C3C"))],
        "Anti_Virus": [ink(rr(-0.1, -0.34, 0.2, 0.6, 0.06, fill="#ECF0F1")), ink(rect(-0.1, -0.1, 0.2, 0.22, fill="#1ABC9C")),
                       line([(0, 0.26), (0, 0.4)], 0.04)],
        "Freeze": [line([(0, -0.36), (0, 0.36)], 0.06, color="#5DADE2"), line([(-0.31, -0.18), (0.31, 0.18)], 0.06, color="#5DADE2"),
                   line([(-0.31, 0.18), (0.31, -0.18)], 0.06, color="#5DADE2"), circle(0, 0, 0.08, fill="#EBF5FB")],
        "PipeBomb": [ink(rr(-0.32, -0.1, 0.64, 0.2, 0.05, fill="#7F8C8D", shade=0.3)), ink(rect(-0.34, -0.12, 0.08, 0.24, fill="#4D5656")),
                     ink(rect(0.26, -0.12, 0.08, 0.24, fill="#4D5656")), line([(0.34, 0), (0.44, 0.14)], 0.03, color="#E67E22")],
        "Magnet": [line([(-0.22, 0.3), (-0.22, -0.04), (-0.12, -0.24), (0.12, -0.24), (0.22, -0.04), (0.22, 0.3)], 0.14, color="#E74C3C"),
                   rect(-0.29, 0.2, 0.14, 0.12, fill="#ECF0F1"), rect(0.15, 0.2, 0.14, 0.12, fill="#ECF0F1")],
        "First_Aid": [ink(rr(-0.34, -0.28, 0.68, 0.56, 0.08, fill="#FFFFFF")), rect(-0.06, -0.18, 0.12, 0.36, fill="#E74C3C"),
                      rect(-0.18, -0.06, 0.36, 0.12, fill="#E74C3C")],
        "MoreSpin_1": [line(spin, 0.08, color="#F1C40F"), poly([(0.3, 0.2), (0.3, -0.04), (0.08, 0.1)], fill="#F1C40F")],
        "Skull": [ink(circle(0, 0.06, 0.28, fill="#ECF0F1")), ink(rr(-0.14, -0.3, 0.28, 0.16, 0.04, fill="#ECF0F1")),
                  circle(-0.1, 0.06, 0.07, fill=INK), circle(0.1, 0.06, 0.07, fill=INK),
                  poly([(0, -0.04), (-0.04, -0.1), (0.04, -0.1)], fill=INK)],
        "Life": [poly([(0, -0.32), (-0.3, 0), (-0.32, 0.16), (-0.2, 0.3), (0, 0.2), (0.2, 0.3), (0.32, 0.16), (0.3, 0)],
                      fill="#E5383B", shade=0.35, outline=INK, outlineWidth=0.05)],
        "Money": [ink(rr(-0.36, -0.22, 0.72, 0.44, 0.08, fill="#27AE60", shade=0.3)), ink(circle(0, 0, 0.12, fill="#A9DFBF"))],
    }
    for name, shapes in icons.items():
        sk.write(P + name, sk.build([back] + shapes, box=UNIT))
    for n, amount in enumerate((100, 200, 500, 1000, 2000), start=1):
        coins = [ink(circle(-0.18 + 0.36 * i / max(n - 1, 1), -0.08 + 0.12 * (i % 2), 0.17, fill="#F6C90E", shade=0.3))
                 for i in range(n)]
        sk.write(P + "Coin_%d" % amount, sk.build([back] + coins, box=UNIT))


def wheel_sprites():
    seg = []
    for k in range(12):
        a0, a1 = math.radians(90 + 30 * k - 15), math.radians(90 + 30 * k + 15)
        pts = [(0, 0)] + [(0.48 * math.cos(a0 + (a1 - a0) * t / 6), 0.48 * math.sin(a0 + (a1 - a0) * t / 6)) for t in range(7)]
        fill = "#F1C40F" if k == 0 else ("#2E4053" if k % 2 else "#34495E")
        seg.append(poly(pts, fill=fill, outline="#1C1A22", outlineWidth=0.006))
    sk.write(A + "Wheel", sk.build([circle(0, 0, 0.5, fill="#1C1A22")] + seg + [
        circle(0, 0, 0.49, fill="#FFFFFF00", outline="#D4AC0D", outlineWidth=0.02),
        ink(circle(0, 0, 0.09, fill="#D4AC0D", shade=0.3), 0.01)], box=UNIT))
    sk.write(A + "Pointer", sk.build([ink(poly([(-0.3, 0.5), (0.3, 0.5), (0, -0.5)], fill="#E74C3C", shade=0.3), 0.05)], box=UNIT))


# ---------------------------------------------------------------- catalogues
def catalogues():
    guns = []
    for i, name in enumerate(GUNS):
        guns.append({"gunName": name, "unlockPrice": 0 if i < 2 else 500 + 250 * i, "fireRate": round(0.25 - 0.008 * i, 3),
                     "accurate": round(0.5 + 0.03 * i, 2), "currentBullet": 60 + 10 * i,
                     "arrGunUpgrade": [{"price": 200 * (lv + 1) + 50 * i, "damage": 6 + 2 * i + 3 * lv,
                                        "maxBullet": 60 + 10 * i + 20 * lv} for lv in range(5)]})
    items = [{"itemName": n, "number": 1 if n in ("FirstAid", "Grenade") else 0,
              "arrEffectiveUpgrade": [round(1 + 0.25 * lv, 2) for lv in range(4)]} for n in ITEMS]
    write_json("catalogue/ArenaPlayerData.json", {
        "arrGunSlot": [{"isCanReplace": False, "gunName": "SilverPistol"}, {"gunName": "Ebon"}, {}],
        "arrItemSlot": [{}, {}, {"isUnlocked": False}, {"isUnlocked": False}],
        "arrGun": guns, "arrItemInfo": items,
        "arrSpecialItemInfo": [{"specialItem": "DoubleReward"}, {"specialItem": "Life", "isUnlocked": True, "number": 1}],
    })
    write_json("catalogue/ArenaLuckyWheel.json", {
        "moneyPerSpin": 1, "moneyPerRefresh": 1,
        "specialItemInfo": [{"name": n, "refreshRatio": round(1.0 / (1 + 0.15 * i), 3), "originSpinTime": 4 + i // 3,
                             "sprite": A + "Icons/" + n} for i, n in enumerate(SPECIAL)],
        "normalItemInfo": [{"name": n, "sprite": A + "Icons/" + n} for n in NORMAL],
    })


# ---------------------------------------------------------------- templates
def templates():
    write_json("templates/Arena/BulletTrail.json", obj("BulletTrail", [
        c("TrailRenderer", time=0.12, startWidth=0.07, endWidth=0, startColor="#FFE9A8", endColor="#FF8C0000",
          sortingLayer="Effects"),
        c("LineDrawner"),
    ], active=False))


# ---------------------------------------------------------------- the scene
def call(target, component, name, arg=None):
    d = {"target": target, "component": component, "call": name}
    if arg is not None:
        d["arg"] = arg
    return d


def gun(name, kind, damage, rate, init, accuracy, gun_type="BoomOnTouch", trail=True, extra=None, children=None):
    fields = dict(Damage=damage, AttackRate=rate, InitTime=init, Accuracy=accuracy, _gunType=gun_type, DrawTrail=trail,
                  _StartPos="@Player/Body/%s/Muzzle" % name, EndPos="@Player/Body/%s/Aim" % name)
    kids = [obj("Muzzle", position=[0.74, 0]), obj("Aim", position=[16, 0])] + (children or [])
    comps = [sprite(A + "Gun" + name, layer="Characters", order=3), c(kind, **fields)] + (extra or [])
    return obj(name, comps, kids, position=[0.12, 0.9])


def dummy(i, x, y, drift):
    n = "Dummy%d" % i
    return obj(n, [
        c("BoxCollider2D", isTrigger=True, size=[0.7, 1.7], offset=[0, 0.85]),
        c("CharacterHealthSlant", MaxHealth=240, GroundPos="@" + n, _Size=0.2),
        c("TrainingDummy", healthFill="@%s/Bar/Fill" % n, body="@%s/Body" % n, respawnDelay=2.5, driftRange=drift,
          driftSpeed=round(0.45 + 0.1 * i, 2)),
    ], [
        obj("Shadow", [sprite(A + "Shadow", layer="Characters", order=-1)]),
        obj("Body", [sprite(A + "Dummy", layer="Characters")]),
        obj("Bar", [sprite(A + "BarBack", layer="Characters", order=5)], [
            obj("Fill", [sprite(A + "BarFill", layer="Characters", order=6)])], position=[-0.5, 1.95]),
    ], position=[x, y])


def button(name, pos, size, label, calls, sprite_name="ButtonBlue", font=30, anchor=(0.5, 0.5)):
    return obj(name, [rt(anchor=anchor, pos=pos, size=size), image(HUD_SPR + sprite_name), c("Button", onClick=calls)],
               [obj("Label", [rt(stretch=True), text(label, font)])])


def panel(name, kind, title, body_lines, size=(760, 520)):
    P = "@ArenaUI/" + name
    kids = [obj("Title", [rt(pos=(0, size[1] / 2 - 50), size=(size[0] - 60, 60)), text(title, 42, color="#FFB02E")])]
    for i, s in enumerate(body_lines):
        kids.append(obj("Line%d" % i, [rt(pos=(0, 110 - 56 * i), size=(size[0] - 80, 48)), text(s, 26, bold=False)]))
    kids.append(button("Back", (0, -size[1] / 2 + 60), (240, 72), "BACK", [call(P, kind, "Hide")]))
    return obj(name, [rt(size=size), image(HUD_SPR + "Frame"), c(kind, btBack=P + "/Back")], kids, active=False)


def main_panel():
    P = "@ArenaUI/MainPanel"
    m = lambda n: [call(P, "PanelMainMenu", n)]
    buttons = [
        button("LuckyWheel", (-170, 90), (300, 84), "LUCKY WHEEL", m("OnClickLuckyWheel"), "Button"),
        button("Mission", (170, 90), (300, 84), "MISSIONS", m("OnClickMission")),
        button("GameShop", (-170, -10), (300, 84), "GUN SHOP", m("OnClickGameShop")),
        button("AddMoney", (170, -10), (300, 84), "+ MONEY", m("OnClickAddMoney")),
        button("FreeMoney", (-170, -110), (300, 84), "FREE MONEY", m("OnClickFreeMoney")),
        button("Setting", (170, -110), (300, 84), "SETTINGS", m("OnClickSetting")),
        button("Back", (0, -210), (240, 72), "PLAY", m("OnClickBack"), "Button"),
    ]
    fields = {"bt" + b: P + "/" + b for b in ("Setting", "FreeMoney", "AddMoney", "Back", "Mission", "LuckyWheel", "GameShop")}
    return obj("MainPanel", [rt(size=(760, 560)), image(HUD_SPR + "Frame"), c("PanelMainMenu", **fields)], [
        obj("Title", [rt(pos=(0, 210), size=(700, 70)), text("ARENA", 50, color="#FFB02E")])] + buttons, active=False)


def wheel_panel():
    P = "@ArenaUI/WheelPanel"
    slots = []
    for k in range(12):
        a = math.radians(90 + 30 * k)
        slots.append(obj("Slot%d" % k, [rt(pos=(round(150 * math.cos(a), 1), round(150 * math.sin(a), 1)), size=(70, 70)),
                                        image(A + "Icons/Skull", raycast=False)], rotation=30 * k))
    wheel = obj("Wheel", [rt(pos=(-150, -10), size=(420, 420)), image(A + "Wheel", raycast=False)], slots)
    reward = obj("Reward", [rt(stretch=True), image(HUD_SPR + "Plain", color="#0B0C12C8"), c("CanvasGroup", alpha=0),
                            c("Button", onClick=[call(P, "PanelLuckyWheel", "HideReward")])], [
        obj("Label", [rt(pos=(0, 150), size=(600, 70)), text("YOU WON", 48, color="#FFB02E")]),
        obj("Item", [rt(size=(220, 220)), image(A + "Icons/Skull", raycast=False)]),
        obj("Hint", [rt(pos=(0, -170), size=(600, 50)), text("TAP TO CLOSE", 26, bold=False)]),
    ])
    return obj("WheelPanel", [
        rt(size=(1000, 600)), image(HUD_SPR + "Frame"),
        c("PanelLuckyWheel", btSpin=P + "/Spin", btRefresh=P + "/Refresh", btBack=P + "/Back", cvgReward=P + "/Reward",
          imgItemRewarded=P + "/Reward/Item", wheel=P + "/Wheel", txtFreeSpinTime=P + "/FreeSpins",
          arrImgItem=[P + "/Wheel/Slot%d" % k for k in range(12)],
          spinAnimCurve=["OutCubic", [[0, 0], [0.55, 0.86, 1.1, 0.5], [1, 1]], "OutQuart"]),
    ], [
        obj("Title", [rt(pos=(0, 250), size=(900, 64)), text("LUCKY WHEEL", 44, color="#FFB02E")]),
        wheel,
        obj("Pointer", [rt(pos=(-150, 218), size=(54, 54)), image(A + "Pointer", raycast=False)]),
        obj("Info", [rt(pos=(250, 130), size=(400, 110)),
                     text("Slot one holds a gun:\nevery miss makes it likelier.", 24, bold=False)]),
        obj("FreeSpins", [rt(pos=(250, 50), size=(400, 44)), text("FREE SPINS 0", 26)]),
        button("Spin", (250, -40), (300, 88), "SPIN", [], "Button", font=36),
        button("Refresh", (250, -140), (300, 72), "REFRESH (1)", []),
        button("Back", (250, -230), (240, 64), "BACK", [call(P, "PanelLuckyWheel", "Hide")]),
        reward,
    ], active=False)


def ui():
    U = "@ArenaUI/"
    controls = "@Arena"

    def wallet(name, pos, icon):
        return obj(name, [rt(anchor=(0, 1), pivot=(0, 1), pos=pos, size=(200, 54)), image(HUD_SPR + "Pill", raycast=False)], [
            obj("Icon", [rt(anchor=(0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(42, 42)), image(icon, raycast=False)]),
            obj("Count", [rt(anchor=(0, 0.5), pivot=(0, 0.5), pos=(60, 0), size=(130, 50)), text("0", 28, "MiddleLeft")])])

    return obj("ArenaUI", [
        c("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=10, referenceResolution=[1280, 720], matchWidthOrHeight=1, screenMatchMode="Expand"),
        c("RectTransform"),
        c("MainMenuController", pnlMainMenu=U + "MainPanel", pnlLuckyWheel=U + "WheelPanel", pnlMission=U + "MissionPanel",
          pnlGameShop=U + "GunShopPanel", pnlMoneyShop=U + "MoneyShopPanel", pnlSetting=U + "SettingPanel",
          txtCoin=U + "Coins/Count", txtMoney=U + "Money/Count"),
    ], [
        obj("Joystick", [rt(anchor=(0, 0), pos=(180, 170), size=(320, 320)), image(color="#FFFFFF00"),
                         c("Joystick", knob=U + "Joystick/Base/Knob", background=U + "Joystick/Base", movementRange=72,
                           deadZone=0.12)],
            [obj("Base", [rt(size=(230, 230)), image(HUD_SPR + "StickBase", raycast=False)],
                 [obj("Knob", [rt(size=(104, 104)), image(HUD_SPR + "StickKnob", raycast=False)])])]),
        obj("Fire", [rt(anchor=(1, 0), pos=(-170, 160), size=(176, 176)), image(HUD_SPR + "FireButton"),
                     c("HoldButton", onPress=[call(controls, "ArenaControls", "FireDown")],
                       onRelease=[call(controls, "ArenaControls", "FireUp")])]),
        button("NextGun", (-380, 110), (170, 76), "GUN", [call(controls, "ArenaControls", "NextGun")], anchor=(1, 0)),
        obj("GunName", [rt(anchor=(1, 0), pos=(-380, 180), size=(260, 44)), text("Rifle", 26)]),
        wallet("Coins", (22, -16), HUD_SPR + "Coin"),
        wallet("Money", (232, -16), A + "Icons/Money"),
        button("Menu", (-110, -50), (170, 68), "MENU", [call(U[:-1], "MainMenuController", "OpenMenu")], anchor=(1, 1)),
        obj("Hint", [rt(anchor=(0.5, 1), pos=(0, -110), size=(900, 40)),
                     text("Line up with a target's feet: shots only land on its own ground line", 22, bold=False)]),
        main_panel(),
        wheel_panel(),
        panel("MissionPanel", "PanelMission", "MISSIONS",
              ["Knock down every dummy", "Burn a dummy with the flamer", "Spin the lucky wheel"]),
        panel("GunShopPanel", "PanelGameShop", "GUN SHOP", ["Guns won on the wheel are kept here", "Upgrades come later"]),
        panel("MoneyShopPanel", "PanelMoneyShop", "MONEY SHOP", ["Spin money buys wheel spins", "No purchases in this build"]),
        panel("SettingPanel", "PanelSetting", "SETTINGS", ["Move: stick, arrows or WASD", "Fire: tap the floor, J or the red button",
                                                           "Next gun: Q or the GUN button"]),
    ])


def scene():
    flame = obj("Flame", [c("ParticleSystem", playOnAwake=False, looping=True, duration=1, rateOverTime=40, maxParticles=60,
                            startLifetime=[0.25, 0.4], startSpeed=[6, 9], startSize=[0.18, 0.36], startColor="#FFD166",
                            startColor2="#EF476F", direction=0, spread=16, worldSpace=True, sprite=A + "Flame",
                            sizeOverLife=[0.6, 1.4, 1.8], colorOverLife=["#FFFFFFFF", "#FFFFFFAA", "#FFFFFF00"],
                            sortingLayer="Effects")], position=[0.74, 0])
    beam = c("LineRenderer", useWorldSpace=False, startWidth=0.1, endWidth=0.1, startColor="#7FDBFF", endColor="#E8F8FFCC",
             sortingLayer="Effects")
    player = obj("Player", [
        c("CharacterHealthSlant", GroundPos="@Player", _Size=0.2),
        c("PlayerCtrl", speed=4, body="@Player/Body", floorMin=[-FLOOR_HALF_WIDTH, FLOOR_FRONT],
          floorMax=[FLOOR_HALF_WIDTH, FLOOR_BACK]),
    ], [
        obj("Shadow", [sprite(A + "Shadow", layer="Characters", order=-1)]),
        obj("Body", [], [
            obj("Legs", [sprite(A + "FighterLegs", layer="Characters")]),
            obj("Torso", [sprite(A + "FighterBody", layer="Characters", order=1)]),
            gun("Rifle", "NormalGun", 8, 0.16, 0, 0.6),
            gun("Flamer", "FireGun", 25, 0.3, 0.2, 1, trail=False, children=[flame]),
            gun("Beam", "LazerGun", 15, 0.25, 0.3, 1, gun_type="ThroughtObject", trail=False, extra=[beam]),
            gun("Pistol", "Pistol", 4, 0.35, 0, 0.8),
            gun("Cannon", "Cannon", 30, 0.9, 0.5, 1, gun_type="ShortGun"),
        ]),
    ], position=[-5, -2.6])
    objects = [
        obj("Main Camera", [c("Camera", orthographicSize=5, backgroundColor="#151A2C")], tag="MainCamera",
            position=[0, 0, -10]),
        obj("Backdrop", [sprite(A + "Backdrop", layer="Background", order=-10)], position=[0, FLOOR_BACK + 0.3, 20]),
        obj("Floor", [sprite(A + "Floor", layer="Background", order=-5)], position=[0, FLOOR_FRONT - 0.9, 19]),
        obj("Templates", [c("TemplateRegistry", PrebObj=["Arena/BulletTrail"])]),
        obj("Arena", [c("ArenaControls", player="@Player", gunLabel="@ArenaUI/GunName")]),
        player,
        # Clear of the on-screen buttons on the right.
        dummy(1, 1.0, -3.5, 0.4),
        dummy(2, 3.2, -1.5, 0.5),
        dummy(3, 4.8, -2.5, 0.8),
        ui(),
    ]
    write_json("scenes/Arena.json", {"settings": {"gravity": [0, 0]}, "objects": objects})


def main():
    world_sprites()
    icon_sprites()
    wheel_sprites()
    catalogues()
    templates()
    scene()


if __name__ == "__main__":
    main()
