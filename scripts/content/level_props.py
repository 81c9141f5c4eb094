#!/usr/bin/env python3
"""The level props: sprites, sounds, animator clips and templates of the supply crates, breakable
obstacles and their fragments, the electric trap, the falling bomb, the laser beam, the hostage and
the automatic door; background layers for the five zones; and the props, encounter triggers, fight
zone and checkpoints placed in the first level. templates_game.py calls in here when it writes the
scene, so running either script keeps the level whole.

Run: python3 scripts/content/level_props.py   (writes the assets; the scene comes from templates_game.py)
"""
import json
import os

import spritekit as sk
from spritekit import circle, ellipse, ink, line, poly, rect, rr

DATA = os.path.join(sk.ROOT, "data")
GROUND_TOP = -2.6
CRATE_TYPES = ["Point", "Grenade", "BulletM", "BulletS", "BulletD", "BulletL", "BulletC"]


def obj(name, components=None, children=None, **kw):
    o = {"name": name}
    o.update(kw)
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def c(type_, **fields):
    d = {"type": type_}
    d.update(fields)
    return d


def sprite(name, layer="Default", order=0):
    d = c("SpriteRenderer", sprite=name, sortingLayer=layer)
    if order:
        d["sortingOrder"] = order
    return d


def write_json(rel, doc):
    path = os.path.join(DATA, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=2)
        f.write("\n")


# ---------------------------------------------------------------- sprites
def crate_sprites():
    P = "Props/"
    sk.write(P + "SupplyCrate", sk.build([
        ink(rr(-0.4, 0, 0.8, 0.8, 0.06, fill="#5F7A3A")),
        rect(-0.4, 0.34, 0.8, 0.12, fill="#4A6030"),
        ink(rr(-0.22, 0.2, 0.44, 0.44, 0.05, fill="#E8E2C8"), 0.02),
        line([(-0.36, 0.06), (-0.36, 0.74)], 0.03, color="#3C4E26"),
        line([(0.36, 0.06), (0.36, 0.74)], 0.03, color="#3C4E26"),
    ]))
    box = (-0.2, -0.2, 0.2, 0.2)
    icons = {
        "Point": [ink(poly([(0, -0.15), (-0.16, 0.01), (-0.12, 0.12), (-0.04, 0.14), (0, 0.08), (0.04, 0.14),
                            (0.12, 0.12), (0.16, 0.01)], fill="#E8343A"), 0.02)],
        "Grenade": [ink(ellipse(0, -0.02, 0.11, 0.13, fill="#55703A"), 0.02),
                    ink(rect(-0.04, 0.1, 0.08, 0.06, fill="#8A8A8A"), 0.015),
                    line([(0.04, 0.15), (0.13, 0.1)], 0.025, color="#C8A040")],
        "BulletM": [ink(rr(-0.14, -0.12 + 0.09 * i, 0.28, 0.06, 0.02, fill="#F2C23A"), 0.015) for i in range(3)],
        "BulletS": [line([(0, -0.14), (0.15 * dx, 0.14)], 0.035, color="#FF8A2A") for dx in (-1, 0, 1)],
        "BulletD": [ink(poly([(-0.15, -0.08), (0.16, 0), (-0.15, 0.08), (-0.08, 0)], fill="#3AC8F0"), 0.02)],
        "BulletL": [line([(-0.14, 0.15), (0.03, 0.02), (-0.05, -0.01), (0.14, -0.15)], 0.04, color="#FF3A6A")],
        "BulletC": [ink(rr(-0.13, -0.05, 0.2, 0.1, 0.04, fill="#B8B8C8"), 0.015),
                    ink(poly([(0.07, -0.05), (0.16, 0), (0.07, 0.05)], fill="#E8343A"), 0.015),
                    ink(poly([(-0.13, -0.05), (-0.17, -0.1), (-0.09, -0.05)], fill="#7A7A8A"), 0.01)],
    }
    for t, shapes in icons.items():
        sk.write(P + "SupplyIcon_" + t, sk.build(shapes, box=box))
    sk.write("Effects/PickUpGlow", sk.build([circle(0, 0, 0.5, fill="#FFFFFF", gradient={
        "type": "radial", "center": [0, 0], "radius": 0.5, "colors": ["#FFF6B0", "#FFE06088", "#FFE06000"],
        "stops": [0, 0.5, 1]})]))


def obstacle_sprites():
    P = "Props/"
    sk.write(P + "ObstacleCrate", sk.build([
        ink(rr(-0.5, 0, 1, 1, 0.06, fill="#B0743A")),
        ink(rr(-0.36, 0.14, 0.72, 0.72, 0.03, fill="#9A6230"), 0.02),
        line([(-0.34, 0.18), (0.34, 0.82)], 0.08, color="#C08445"),
    ]))
    sk.write(P + "ObstacleBarrel", sk.build([
        ink(rr(-0.34, 0, 0.68, 1, 0.12, fill="#C84A3A")),
        rect(-0.34, 0.22, 0.68, 0.07, fill="#7A2418"),
        rect(-0.34, 0.7, 0.68, 0.07, fill="#7A2418"),
        ink(circle(0, 0.5, 0.12, fill="#F0D040"), 0.02),
    ]))
    sk.write(P + "CrateBroken", sk.build([
        ink(poly([(-0.45, 0), (0.45, 0), (0.42, 0.35), (0.1, 0.5), (-0.2, 0.32), (-0.44, 0.42)], fill="#8A5A2C")),
        line([(-0.3, 0.05), (0.2, 0.4)], 0.05, color="#5E3A1A"),
    ]))
    sk.write(P + "Sandbags", sk.build([
        ink(ellipse(x, 0.14 + 0.26 * row, 0.22, 0.14, fill="#C8B078"))
        for row, xs in enumerate(([-0.44, 0, 0.44], [-0.22, 0.22], [0])) for x in xs]))
    sk.write(P + "SandbagsBroken", sk.build([
        ink(ellipse(x, 0.12, 0.22, 0.12, fill="#B09860")) for x in (-0.44, 0, 0.44)]))
    sk.write(P + "BarrelBroken", sk.build([
        ink(poly([(-0.32, 0), (0.32, 0), (0.3, 0.4), (0.12, 0.3), (-0.05, 0.5), (-0.3, 0.36)], fill="#B83A2A")),
        rect(-0.32, 0.12, 0.64, 0.06, fill="#7A2418"),
    ]))
    sk.write("Effects/Splinter", sk.build([ink(poly([(-0.15, -0.03), (0.15, -0.02), (0.12, 0.04), (-0.14, 0.03)],
                                                    fill="#B0743A"), 0.015)]))
    sk.write("Effects/MetalShard", sk.build([ink(poly([(-0.1, -0.08), (0.12, -0.04), (0.02, 0.1)], fill="#C84A3A"),
                                                 0.015)]))
    sk.write("Effects/SandClump", sk.build([ink(circle(0, 0, 0.08, fill="#C8B078"), 0.015)]))
    sk.write("Effects/DustPuff", sk.build([circle(0, 0, 0.5, fill="#FFFFFF", gradient={
        "type": "radial", "center": [0, 0], "radius": 0.5, "colors": ["#D8C8A8DD", "#C8B89888", "#C8B89800"],
        "stops": [0, 0.6, 1]})]))


def video_box_sprites():
    """The video-reward box: a signboard on a post with a play mark, its glow and the pointing hand."""
    P = "Props/"
    sk.write(P + "VideoSign", sk.build([
        ink(rect(-0.05, 0, 0.1, 0.7, fill="#6A4A2A"), 0.02),
        ink(rr(-0.5, 0.6, 1.0, 0.7, 0.1, fill="#2A3A5A")),
        ink(rr(-0.4, 0.68, 0.8, 0.54, 0.06, fill="#3E6FB8"), 0.02),
        ink(poly([(-0.1, 0.8), (0.16, 0.95), (-0.1, 1.1)], fill="#FFE27A"), 0.02),
    ]))
    sk.write(P + "VideoGlow", sk.build([circle(0, 0, 0.5, fill="#FFFFFF", gradient={
        "type": "radial", "center": [0, 0], "radius": 0.5, "colors": ["#FFF3A0CC", "#FFE06066", "#FFE06000"],
        "stops": [0, 0.55, 1]})]))
    sk.write(P + "PointingHand", sk.build([
        ink(rr(-0.12, 0.02, 0.24, 0.22, 0.08, fill="#F4C9A0")),
        ink(rr(-0.045, -0.2, 0.09, 0.26, 0.045, fill="#F4C9A0")),
        ink(rr(-0.13, 0.2, 0.26, 0.1, 0.03, fill="#3E6FB8"), 0.02),
    ], box=(-0.2, -0.25, 0.2, 0.35)))


def hazard_sprites():
    P = "Props/"
    sk.write(P + "ElectricTrap", sk.build([
        ink(rr(-0.6, 0, 1.2, 0.12, 0.03, fill="#4A4E5A")),
        ink(rect(-0.55, 0.12, 0.14, 0.32, fill="#8A8E9A"), 0.02),
        ink(rect(0.41, 0.12, 0.14, 0.32, fill="#8A8E9A"), 0.02),
        ink(circle(-0.48, 0.5, 0.08, fill="#F0D040"), 0.02),
        ink(circle(0.48, 0.5, 0.08, fill="#F0D040"), 0.02),
        poly([(-0.3, 0.02), (-0.2, 0.1), (-0.1, 0.02)], fill="#F0D040"),
        poly([(0.1, 0.02), (0.2, 0.1), (0.3, 0.02)], fill="#F0D040"),
    ]))
    sk.write(P + "ElectricArc", sk.build([
        line([(-0.45, 0.5), (-0.25, 0.62), (-0.1, 0.42), (0.08, 0.64), (0.25, 0.44), (0.45, 0.5)], 0.06,
             color="#A8F0FF"),
        line([(-0.45, 0.5), (-0.25, 0.62), (-0.1, 0.42), (0.08, 0.64), (0.25, 0.44), (0.45, 0.5)], 0.02,
             color="#FFFFFF"),
    ]))
    sk.write(P + "DirtyBomb", sk.build([
        ink(ellipse(0, 0.3, 0.22, 0.3, fill="#6A7A3A")),
        rect(-0.21, 0.24, 0.42, 0.1, fill="#F0D040"),
        ink(poly([(-0.14, 0.56), (0, 0.7), (0.14, 0.56)], fill="#4A5228"), 0.02),
        ink(circle(0, 0.29, 0.05, fill="#1C1A22"), 0.01),
    ]))
    sk.write(P + "LaserEmitter", sk.build([
        ink(rr(-0.18, -0.2, 0.36, 0.4, 0.05, fill="#5A5E6A")),
        ink(circle(0, 0, 0.08, fill="#FF3A3A"), 0.02),
    ]))
    sk.write(P + "LaserBeam", sk.build([
        rect(-0.5, -0.05, 1, 0.1, fill="#FF3A3A", opacity=0.55),
        rect(-0.5, -0.018, 1, 0.036, fill="#FFD0D0"),
    ], box=(-0.5, -0.06, 0.5, 0.06)))


def figure_sprites():
    P = "Props/"
    sk.write(P + "Hostage", sk.build([
        ink(rr(-0.2, 0, 0.4, 0.7, 0.12, fill="#E0D0B0")),
        ink(circle(0, 0.9, 0.17, fill="#F0C8A0")),
        rect(-0.17, 0.95, 0.34, 0.06, fill="#C8C8C8"),
        line([(-0.2, 0.35), (0.2, 0.45)], 0.04, color="#8A5A2C"),
        line([(-0.2, 0.5), (0.2, 0.6)], 0.04, color="#8A5A2C"),
    ]))
    sk.write(P + "DoorPanel", sk.build([
        ink(rect(-0.7, 0, 1.4, 2.2, fill="#6A6E7A")),
        rect(-0.7, 0.5, 1.4, 0.12, fill="#F0D040"),
        rect(-0.7, 1.5, 1.4, 0.12, fill="#F0D040"),
        line([(-0.35, 0.1), (-0.35, 2.1)], 0.04, color="#4A4E5A"),
        line([(0.35, 0.1), (0.35, 2.1)], 0.04, color="#4A4E5A"),
    ]))
    sk.write(P + "DoorFrame", sk.build([
        ink(rect(-0.85, 0, 0.18, 2.6, fill="#3A3E4A")),
        ink(rect(0.67, 0, 0.18, 2.6, fill="#3A3E4A")),
        ink(rect(-0.85, 2.42, 1.7, 0.18, fill="#3A3E4A")),
    ]))


# Five zone themes: sky top and bottom, far ridge, mid hills, near ground cover.
ZONES = {
    1: ("#7EC8F0", "#D8F0FF", "#8AA8C0", "#6AA050", "#3E7A30"),   # green hills
    2: ("#F0B060", "#FFE8B8", "#C89060", "#D8A860", "#B07838"),   # desert dunes
    3: ("#A8C8E8", "#F0F8FF", "#B8C8D8", "#E8F0F8", "#C8D8E8"),   # snowfield
    4: ("#3A5A48", "#8AB098", "#2E4A3A", "#3E6A40", "#24482A"),   # jungle
    5: ("#24203A", "#6A4A6A", "#3A3448", "#4A4456", "#2A2634"),   # factory at night
}


def zone_backgrounds():
    # Every piece is 16 wide with its origin at the bottom centre, so a piece the camera has left
    # a full width behind is off screen when the background spawner moves it ahead.
    for z, (top, bottom, far, mid, near) in ZONES.items():
        base = "Zones/Zone%d/" % z
        sk.write(base + "Sky", sk.build([rect(-8, -4.5, 16, 9, fill=top, gradient={
            "type": "linear", "from": [0, 4.5], "to": [0, -4.5], "colors": [top, bottom]})], box=(-8, -4.5, 8, 4.5)))
        if z == 5:
            far_shapes = [rect(x - 8, 0, 1.2 + 0.3 * (i % 3), 2.2 + 0.9 * ((i * 7) % 4), fill=far)
                          for i, x in enumerate(range(0, 16, 2))]
            mid_shapes = [rect(-8, 0, 16, 1.2, fill=mid)] + [
                ink(rect(x - 8, 1.2, 0.5, 2.6, fill=mid), 0.02) for x in (2, 7.5, 12)] + [
                circle(x - 7.75, 4.0, 0.25, fill="#8A8090", opacity=0.5) for x in (2, 7.5, 12)]
        else:
            # Both ends of a ridge sit at the same height and stay flat over the last 0.2, wider
            # than the 0.1 the spawner lays pieces over each other, so pieces join without a step.
            def ridge(base, inner):
                return poly([(-8, 0), (-8, base), (-7.8, base)] + inner + [(7.8, base), (8, base), (8, 0)], fill=None)

            far_shapes = [dict(ridge(2.2, [(x - 8, 2.2 + 1.1 * ((x * 37) % 5) / 4) for x in range(2, 16, 2)]), fill=far)]
            mid_shapes = [dict(ridge(1.2, [(x * 0.5 - 8, 1.2 + 0.5 * ((x * 13) % 7) / 6) for x in range(1, 32)]),
                               fill=mid)]
        sk.write(base + "Far", sk.build(far_shapes, box=(-8, 0, 8, 4.5)))
        sk.write(base + "Mid", sk.build(mid_shapes, box=(-8, 0, 8, 4.5)))
        tufts = {1: "#2E6A24", 2: "#9A6A30", 3: "#A8B8C8", 4: "#1A3A20", 5: "#1C1A26"}[z]
        near_shapes = [rect(-8, 0, 16, 0.6, fill=near)] + [
            poly([(x - 8, 0.6), (x - 7.75, 0.6 + 0.35 + 0.15 * (i % 3)), (x - 7.5, 0.6)], fill=tufts)
            for i, x in enumerate([0.5 + 1.5 * k for k in range(10)])]
        sk.write(base + "Near", sk.build(near_shapes, box=(-8, 0, 8, 1.4)))


def background(zone, ground_top=GROUND_TOP):
    """The scrolling background of a zone: three 16-unit segments of far ridge, mid hills and near
    cover, laid out from the camera by the spawner (measured mode) and leapfrogged as it moves on."""
    base = "Zones/Zone%d/" % zone
    layers = [("Far", ground_top + 0.4, -14), ("Mid", ground_top + 0.1, -12), ("Near", ground_top - 0.05, -10)]
    segments = [obj("Segment%d" % k, children=[
        obj("%s%d" % (name, k), [sprite(base + name, layer="Background", order=order)], position=[0, y])
        for name, y, order in layers], position=[16 * k, 0]) for k in range(3)]
    refs = {name: ["@Background/Segment%d/%s%d" % (k, name, k) for k in range(3)] for name, _, _ in layers}
    return obj("Background", [c("BackgroundSpawner", layers1=refs["Far"], layers2=refs["Mid"], layers3=refs["Near"],
                                speed_1=0.05, speed_2=0.1, speed_3=0.15, isAutoCaculate=True)], segments)


# ---------------------------------------------------------------- sounds and clips
def sounds():
    def env(a, h, r, curve=None):
        e = {"attack": a, "hold": h, "release": r}
        if curve:
            e["curve"] = curve
        return e

    write_json("sounds/props.json", {"sounds": {
        "crate_pickup": {"peak": 0.5, "layers": [
            {"wave": "square", "freq": 392, "duty": 0.25, "arp": {"step": 5, "every": 0.05, "count": 2},
             "env": env(0.001, 0.14, 0.12), "gain": 0.6, "lowpass": {"cutoff": 5000}},
            {"wave": "noise", "freq": 0, "env": env(0.001, 0.01, 0.05), "gain": 0.3, "lowpass": {"cutoff": 1500}}]},
        "trap_buzz": {"peak": 0.55, "layers": [
            {"wave": "saw", "freq": 120, "env": env(0.002, 0.18, 0.1), "gain": 0.7, "lowpass": {"cutoff": 2400}},
            {"wave": "noise", "freq": 0, "env": env(0.001, 0.15, 0.1), "gain": 0.5, "highpass": {"cutoff": 3000}}]},
        "wood_break": {"peak": 0.6, "layers": [
            {"wave": "noise", "freq": 0, "env": env(0.001, 0.03, 0.25, 2.5), "gain": 1, "lowpass": {"cutoff": 2200}},
            {"wave": "square", "freq": 180, "slide": -25, "duty": 0.3, "env": env(0.001, 0.02, 0.12), "gain": 0.4}]},
        "bomb_thud": {"peak": 0.6, "layers": [
            {"wave": "sine", "freq": 90, "slide": -30, "env": env(0.001, 0.04, 0.25), "gain": 1, "drive": 1.5},
            {"wave": "noise", "freq": 0, "env": env(0.001, 0.02, 0.12), "gain": 0.4, "lowpass": {"cutoff": 800}}]},
        "hostage_free": {"peak": 0.5, "layers": [
            {"wave": "triangle", "freq": 523.25, "arp": {"step": 4, "every": 0.08, "count": 3},
             "env": env(0.002, 0.3, 0.15), "gain": 0.8}]},
        "door_break": {"peak": 0.7, "layers": [
            {"wave": "noise", "freq": 0, "env": env(0.002, 0.1, 0.6, 2), "gain": 1, "lowpass": {"cutoff": 2600, "sweep": -3}},
            {"wave": "square", "freq": 70, "slide": -20, "duty": 0.4, "env": env(0.002, 0.1, 0.4), "gain": 0.5}]},
    }})


def clips():
    write_json("anims/SupplyCrate.json", {
        "clips": [{"name": "falling", "length": 0.6, "loop": True, "curves": [
                      {"path": "Icon", "property": "rotation", "mode": "Smooth", "keys": [[0, -6], [0.3, 6], [0.6, -6]]}]},
                  {"name": "landing", "length": 0.3, "curves": [
                      {"property": "scale", "mode": "Smooth", "keys": [[0, 1], [0.08, 1.12], [0.3, 1]]},
                      {"path": "Icon", "property": "rotation", "keys": [[0, 0], [0.3, 0]]}]}],
        "default": "falling"})
    write_json("anims/ElectricTrap.json", {
        "clips": [{"name": "idle", "length": 1, "loop": True, "curves": [
                      {"path": "Arc", "property": "active", "keys": [[0, 0], [1, 0]]}]},
                  {"name": "triggerDamage", "length": 0.45, "curves": [
                      {"path": "Arc", "property": "active", "keys": [[0, 1], [0.1, 0], [0.15, 1], [0.45, 0]]},
                      {"path": "Arc", "property": "scale", "keys": [[0, 1], [0.45, 1.15]]}]}],
        "states": [{"name": "idle", "clip": "idle"}, {"name": "triggerDamage", "clip": "triggerDamage"}],
        "default": "idle",
        "transitions": [{"from": "triggerDamage", "to": "idle", "exitTime": 1}]})
    write_json("anims/DirtyBomb.json", {
        "clips": [{"name": "fall", "length": 0.4, "loop": True, "curves": [
                      {"property": "rotation", "mode": "Smooth", "keys": [[0, -8], [0.2, 8], [0.4, -8]]}]},
                  {"name": "grounding", "length": 0.3, "curves": [
                      {"property": "rotation", "keys": [[0, 0], [0.3, 0]]},
                      {"property": "scale", "mode": "Smooth", "keys": [[0, 1], [0.1, 1.15], [0.3, 1]]}]}],
        "default": "fall"})
    write_json("anims/Hostage.json", {
        "parameters": {"free": "Trigger", "run": "Trigger"},
        "clips": [{"name": "tied", "length": 1.2, "loop": True, "curves": [
                      {"property": "rotation", "mode": "Smooth", "keys": [[0, -3], [0.6, 3], [1.2, -3]]}]},
                  {"name": "freed", "length": 0.5, "loop": True, "curves": [
                      {"property": "scale", "mode": "Smooth", "keys": [[0, 1], [0.25, 1.08], [0.5, 1]]}]},
                  {"name": "running", "length": 0.3, "loop": True, "curves": [
                      {"property": "rotation", "keys": [[0, 8], [0.15, 14], [0.3, 8]]}]}],
        "states": [{"name": "tied", "clip": "tied"}, {"name": "freed", "clip": "freed"},
                   {"name": "running", "clip": "running"}],
        "default": "tied",
        "transitions": [{"from": "Any", "to": "freed", "when": [{"param": "free"}]},
                        {"from": "Any", "to": "running", "when": [{"param": "run"}]}]})


# ---------------------------------------------------------------- templates
def templates():
    for t in CRATE_TYPES:
        write_json("templates/Level/Crate_%s.json" % t, obj("Crate_" + t, layer="Item", components=[
            c("Rigidbody2D", freezeRotation=True, mass=2),
            c("BoxCollider2D", size=[0.8, 0.8], offset=[0, 0.4], sharedMaterial="Grip"),
            sprite("Props/SupplyCrate", order=2),
            c("Animator", controller="SupplyCrate"),
            c("Item", iType=t, pickUpSound="crate_pickup", itemEffect="Effects/PickUpGlow"),
        ], children=[obj("Icon", [sprite("Props/SupplyIcon_" + t, order=3)], position=[0, 0.42])]))
    write_json("templates/Effects/PickUpGlow.json", obj("PickUpGlow", active=False, components=[
        sprite("Effects/PickUpGlow", layer="Effects", order=4), c("Animator", controller="EffectPop")], scale=1.4))

    kinds = {  # name: sprite, broken sprite, size, hp, fragment, count
        "Crate": ("Props/ObstacleCrate", "Props/CrateBroken", [1, 1], 2, "Splinter", 4),
        "Barrel": ("Props/ObstacleBarrel", "Props/BarrelBroken", [0.7, 1], 3, "MetalShard", 3),
        "Sandbags": ("Props/Sandbags", "Props/SandbagsBroken", [1.4, 0.8], 4, "SandClump", 5),
    }
    for name, (spr, broken, size, hp, frag, n) in kinds.items():
        write_json("templates/Level/Obstacle_%s.json" % name, obj("Obstacle_" + name, layer="Ground", components=[
            c("BoxCollider2D", size=size, offset=[0, size[1] / 2]),
            sprite(spr, order=1),
            c("Obstacle", Hp=hp, fragmentsName=[frag] * n, damagedSprite=broken, isDestroyImmediate=False,
              effectName="BreakBoxEffect"),
        ]))


# The rewards a watched video can roll from a box, with their weights and label pictures.
VIDEO_BOX_REWARDS = [(30, "add300", "UI/Hud/Coin"), (18, "add500", "UI/Hud/Coin"), (5, "add1000", "UI/Hud/Coin"),
                     (15, "add1HP", "UI/Hud/HeartSmall"), (5, "add2HP", "UI/Hud/HeartSmall"),
                     (10, "addS", "ui/gun_s"), (8, "addM", "ui/gun_m"), (5, "addD", "ui/gun_d"),
                     (3, "addL", "ui/gun_l"), (1, "addC", "ui/gun_c")]


def video_box_template():
    write_json("templates/Level/ItemVR.json", obj("ItemVR", layer="Item", components=[
        c("BoxCollider2D", isTrigger=True, size=[1.1, 1.4], offset=[0, 0.7]),
        c("ItemVR", TextShow="@RewardLabel", Hand="@Hand", Light="@Glow", _Table="@Sign",
          _listItem=[{"percent": w, "_item": k, "_image": img} for w, k, img in VIDEO_BOX_REWARDS]),
    ], children=[
        obj("Glow", [sprite("Props/VideoGlow", order=0)], position=[0, 0.95], scale=1.8),
        obj("Sign", [sprite("Props/VideoSign", order=1)]),
        obj("Hand", [sprite("Props/PointingHand", order=5)], position=[0, 1.75], active=False),
        obj("RewardLabel", active=False, position=[0, 0, 0], children=[
            obj("Text", [c("TextMesh", text="", characterSize=0.5, color="#FFE27A", bold=True, sortingLayer="UI")],
                position=[0.25, 1.6]),
            obj("Picture", [sprite("UI/Hud/Coin", layer="UI")], position=[-0.55, 1.6], scale=0.4),
        ]),
    ]))


def effect_templates():
    write_json("templates/Effects/BreakBoxEffect.json", obj("BreakBoxEffect", active=False, components=[
        sprite("Effects/DustPuff", layer="Effects", order=3), c("Animator", controller="EffectPop"),
        c("AudioSource", clip="wood_break", playOnAwake=True, volume=0.7), c("AutoDisable", autoDisableTime=0.6),
    ], scale=1.6))
    for name in ("Splinter", "MetalShard", "SandClump"):
        write_json("templates/Effects/%s.json" % name, obj(name, active=False, layer="Fragment", components=[
            c("Rigidbody2D", mass=1, gravityScale=1.5),
            c("CircleCollider2D", radius=0.06, sharedMaterial="Debris"),
            sprite("Effects/" + name, layer="Effects", order=2),
            c("AutoDisable", autoDisableTime=2.5),
        ]))
    return ["Effects/BreakBoxEffect", "Effects/Splinter", "Effects/MetalShard", "Effects/SandClump"]


def hazard_templates():
    write_json("templates/Level/ElectricTrap.json", obj("ElectricTrap", components=[
        c("BoxCollider2D", isTrigger=True, size=[1.1, 0.5], offset=[0, 0.25]),
        sprite("Props/ElectricTrap", order=1),
        c("Animator", controller="ElectricTrap"),
        c("ElectricTrap", electrictSound="trap_buzz"),
    ], children=[obj("Arc", [sprite("Props/ElectricArc", layer="Effects", order=3)], active=False)]))
    write_json("templates/Level/DirtyBomb.json", obj("DirtyBomb", components=[
        c("Rigidbody2D", mass=1, freezeRotation=True),
        c("BoxCollider2D", size=[0.44, 0.6], offset=[0, 0.3]),
        sprite("Props/DirtyBomb", order=2),
        c("Animator", controller="DirtyBomb"),
        c("DirtyBomb", anim="@", isAutoDisable=False, disisableAfterTime=3),
    ]))
    write_json("templates/Level/Laze.json", obj("Laze", components=[
        c("BoxCollider2D", isTrigger=True, size=[0.12, 2.4], offset=[0, 1.2]),
        c("Laze", isAutoDisable=False, disisableAfterTime=3, isAutoDestroyed=False),
    ], children=[
        obj("Top", [sprite("Props/LaserEmitter", order=2)], position=[0, 2.5]),
        obj("Bottom", [sprite("Props/LaserEmitter", order=2)], position=[0, 0.1]),
        obj("Beam", [sprite("Props/LaserBeam", layer="Effects", order=1)], position=[0, 1.3], rotation=90,
            scale=[2.4, 1]),
    ]))
    # On the enemy layer with a trigger, so player shots strike it and cut it loose while the player walks through;
    # a kinematic body stands where it is placed and runs by velocity once freed.
    write_json("templates/Level/Hostage.json", obj("Hostage", layer="Enemy", components=[
        c("Rigidbody2D", bodyType="Kinematic", freezeRotation=True),
        c("BoxCollider2D", isTrigger=True, size=[0.5, 1.1], offset=[0, 0.55]),
        sprite("Props/Hostage", order=1),
        c("Animator", controller="Hostage"),
        c("Victim"),
    ]))
    write_json("templates/Level/AutoDoor.json", obj("AutoDoor", layer="Enemy", tag="Gate", components=[
        c("BoxCollider2D", isTrigger=True, size=[1.4, 2.2], offset=[0, 1.1]),
        c("AutoDoor", hp=12, runSpeed=0, dollarRewared=0, isNotAllowMeleeAttack=False,
          doorObj="@Door", invisibleObjt="@Blocker", explosionEffects=["@Boom0", "@Boom1"]),
    ], children=[
        obj("Frame", [sprite("Props/DoorFrame", order=2)]),
        obj("Door", [sprite("Props/DoorPanel", order=1)]),
        obj("Blocker", [c("BoxCollider2D", size=[1.2, 2.4], offset=[0, 1.2], sharedMaterial="Slippery")],
            layer="Ground"),
        obj("Boom0", [sprite("Effects/Fireball", layer="Effects", order=4), c("Animator", controller="EffectPop"),
                      c("AudioSource", clip="door_break", playOnAwake=True)], position=[-0.3, 0.8], active=False),
        obj("Boom1", [sprite("Effects/Fireball", layer="Effects", order=4), c("Animator", controller="EffectPop")],
            position=[0.3, 1.6], active=False),
    ]))


# ---------------------------------------------------------------- the level's props
# Enemy templates by resource path; a trigger asks the pool for the template's name, which is the
# last part of the path. No name contains another, so every request has exactly one answer.
INFANTRY = ["Soldier01_Rifle", "Soldier01_Grenade", "Soldier03_Knife", "Soldier03_Rifle", "Soldier05", "Captain",
            "FrogMan", "Masknell", "Shobu"]
# Heights above the ground at which each kind enters: the helicopters hover, the captain floats
# down under his chute, the rest drop in at their feet.
ENTRY_HEIGHT = {"Masknell": 4.6, "Shobu": 5.0, "Captain": 4.4}


def enemy_paths(names):
    return ["Enemies/" + n for n in names]


def place(template, name, x, y, **kw):
    o = {"template": template, "name": name, "position": [x, y]}
    o.update(kw)
    return o


def trigger(name, kind, x, number, delay=1.0, distance=6.0, last=False, ground=GROUND_TOP, scale=1.0):
    """An encounter trigger naming an enemy template of the enemy pool; it stands where the kind enters."""
    fields = dict(name=kind, number=number, delaySpawnTime=delay, distanceToPlayer=distance, isLastEnemy=last,
                  invisible=True)
    if scale != 1.0:
        fields["scaleSize"] = scale
    base = kind.split("_")[0] if kind.startswith("Soldier") else kind
    return obj(name, [c("EnableEnemy", **fields)], position=[x, round(ground + ENTRY_HEIGHT.get(base, 0.0), 3)])


def area(name, x, checkpoint, ground=GROUND_TOP):
    return obj(name, [c("BoxCollider2D", isTrigger=True, size=[0.6, 8], offset=[0, 4]),
                      c("CheckHeadPlayer", isCheckPoint=checkpoint)], position=[x, ground])


def scene_objects():
    """Everything this module adds to the test level, left to right along the strip. The run up to
    the first pit stays clear of enemies; past it every enemy kind, prop and crate comes once."""
    crates = [place("Level/Crate_" + t, "Crate_" + t, x, 1.5)
              for t, x in zip(CRATE_TYPES, [4, 6, 24, 26, 33, 37.5, 48])]
    # Nothing solid stands before the pit: the way there is open ground.
    return crates + [
        place("Level/Obstacle_Crate", "Obstacle_Crate", 42.5, GROUND_TOP),
        place("Level/Obstacle_Barrel", "Obstacle_Barrel", 35, GROUND_TOP),
        place("Level/Obstacle_Sandbags", "Obstacle_Sandbags", 45, GROUND_TOP),
        place("Level/ElectricTrap", "ElectricTrap", 50, GROUND_TOP),
        place("Level/Laze", "Laze", 64, GROUND_TOP),
        place("Level/DirtyBomb", "DirtyBomb", 56.5, 2.5),
        place("Level/Hostage", "Hostage", 71.5, GROUND_TOP),
        place("Level/AutoDoor", "AutoDoor", 84, GROUND_TOP),
        area("CheckPoint1", 32, True),
        area("CheckPoint2", 61, True),
        trigger("Spawner_Masknell", "Masknell", 38, 1, distance=6),
        # The fight: entering stops the camera until both triggers on screen are done and clear.
        area("FightZone1", 72.5, False),
        trigger("Spawner_Soldier01_Rifle", "Soldier01_Rifle", 76, 2, delay=1.5, distance=4),
        trigger("Spawner_Soldier03_Knife", "Soldier03_Knife", 78, 2, delay=2.0, distance=6),
        # Past the door: the other kinds one after another on open ground.
        trigger("Spawner_Soldier05", "Soldier05", 100, 1, distance=7),
        trigger("Spawner_Captain", "Captain", 108, 1, distance=6),
        trigger("Spawner_FrogMan", "FrogMan", 116, 1, distance=5),
        trigger("Spawner_Shobu", "Shobu", 124, 1, distance=6),
        trigger("Spawner_Soldier01_Grenade", "Soldier01_Grenade", 132, 1, distance=6),
        trigger("Spawner_Soldier03_Rifle", "Soldier03_Rifle", 142, 1, distance=6),
    ]


def main():
    crate_sprites()
    obstacle_sprites()
    hazard_sprites()
    figure_sprites()
    zone_backgrounds()
    sounds()
    clips()
    video_box_sprites()
    templates()
    video_box_template()
    effect_templates()
    hazard_templates()
    print("level props written")


if __name__ == "__main__":
    main()
