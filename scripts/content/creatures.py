#!/usr/bin/env python3
"""The creatures, drones, tanks and turrets: the bomb dog, the wall-climbing bug, the homing fly
worm, the wandering drone, the shell-lobbing tank, the gun tank, the missile car, the inert target,
the enemy-harming whirlwind and the gun turret. Written here: their part sprites and skeletons, their
shots, their sounds and one enemy-pool template per kind (the whirlwind is a level prop).

Coordinates are world units at scale 1, origin at the feet (the ground line) unless said otherwise;
the art faces left (the front is -x), as every enemy's does at positive scale.

Run from the repository root: python3 scripts/content/creatures.py (enemies.py runs it too)
"""
import json
import math
import os

import spritekit as sk
import effectkit
from bosses_kit import c, grad, obj, radial
from spritekit import INK, circle, ellipse, ink, line, poly, rect, rr

DATA = os.path.join(sk.ROOT, "data")
S = "Enemies/Creatures/"   # sprite folder


def write_json(rel, doc):
    path = os.path.join(DATA, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")




def spr(name, shapes):
    sk.write(S + name, sk.build(shapes))
    return S + name




def star_pts(cx, cy, r_out, r_in, n, rot=0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180.0 * i / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------- skeleton helpers
def rig(name, bones, slots, animations, attachment_at=None):
    """bones: (name, parent, x, y[, rotation]); slots: (slot, bone, sprite[, color]);
    attachment_at: slot -> (x, y) offset of its attachment from the bone."""
    bs = [{"name": "root"}]
    for b in bones:
        d = {"name": b[0], "parent": b[1], "x": b[2], "y": b[3]}
        if len(b) > 4 and b[4]:
            d["rotation"] = b[4]
        bs.append(d)
    skin = {}
    sl = []
    for s in slots:
        sl.append({"name": s[0], "bone": s[1], "attachment": s[0]})
        a = {"sprite": s[2]}
        if len(s) > 3:
            a["color"] = s[3]
        if attachment_at and s[0] in attachment_at:
            a["x"], a["y"] = attachment_at[s[0]]
        skin[s[0]] = {s[0]: a}
    write_json("skeletons/%s.json" % name, {"bones": bs, "slots": sl, "skins": {"default": skin},
                                           "animations": animations})
    return name


def rot(keys, curve="InOutSine"):
    return {"rotate": [{"time": round(t, 4), "angle": round(a, 2), "curve": curve} for t, a in keys]}


def mov(keys, curve="InOutSine"):
    return {"translate": [{"time": round(t, 4), "x": round(x, 4), "y": round(y, 4), "curve": curve}
                          for t, x, y in keys]}


def scl(keys, curve="InOutSine"):
    return {"scale": [{"time": round(t, 4), "x": round(x, 4), "y": round(y, 4), "curve": curve}
                      for t, x, y in keys]}


def cyc(d, n, f):
    """n + 1 keys over a loop of d seconds: (time, *f(phase 0..1)), first and last equal."""
    out = []
    for i in range(n + 1):
        v = f(i / n)
        out.append((d * i / n,) + (v if isinstance(v, tuple) else (v,)))
    return out


def bone(*parts):
    d = {}
    for p in parts:
        d.update(p)
    return d


def anim(duration, bones, slots=None):
    a = {"duration": duration, "bones": bones}
    if slots:
        a["slots"] = slots
    return a


def tint(keys):
    return {"color": [{"time": t, "color": col} for t, col in keys]}


def skeleton_body(skel, animation, order=1, position=None, name="Body"):
    o = obj(name, [c("SkeletonAnimation", skeletonData=skel, animationName=animation, loop=True,
                     sortingLayer="Characters", sortingOrder=order)])
    if position:
        o["position"] = position
    return o


def sprite_c(name, layer="Characters", order=0):
    return c("SpriteRenderer", sprite=name, sortingLayer=layer, sortingOrder=order)


def particles(rate, color, color2, size, life, speed, direction=90, spread=30, sprite="Effects/Puff"):
    return c("ParticleSystem", looping=True, duration=1, rateOverTime=rate, maxParticles=int(rate * life[1]) + 4,
             startLifetime=life, startSpeed=speed, startSize=size, startColor=color, startColor2=color2,
             direction=direction, spread=spread, sizeOverLife=[0.6, 1.2, 1.6],
             colorOverLife=["#FFFFFFCC", "#FFFFFF66", "#FFFFFF00"], worldSpace=True, sprite=sprite,
             sortingLayer="Effects")


def smoke(name, pos, active=False):
    return obj(name, [particles(18, "#5A5A5E", "#2E2E32", [0.25, 0.45], [0.6, 1.1], [0.4, 0.9], spread=20)],
               position=pos, active=active)


def blast_child(scale=1.0, machine=True):
    """The base enemy's death effect: hidden while alive, shown on death, with a flash; a machine's also
    throws debris and smoke."""
    parts = [effectkit.flash(size=(1.6, 2.0))]
    if machine:
        parts += [effectkit.debris(count=8, speed=(3, 6.5), radius=0.2), effectkit.smoke(count=6, radius=0.25)]
    o = obj("Explosion", [sprite_c("Effects/Fireball", layer="Effects", order=5), c("Animator", controller="EffectPop"),
                          c("AutoDisable", autoDisableTime=6)], parts, active=False)
    if scale != 1.0:
        o["scale"] = [scale, scale, 1]
    return o


def enemy_fields(kind, **fields):
    d = {"type": kind, "hp": 3, "dollarRewared": 20, "runSpeed": 1, "attackRange": 5, "flipDelayTime": 1,
         "delayDieAnimTime": 2, "appearSound": "enemy_appear", "explosionEffect": "@Explosion"}
    d.update(fields)
    return d


def enemy(name, components, children):
    return obj(name, components, children, tag="Enemy", layer="Enemy")


def hidden(template, name, pos, rotation=0):
    o = {"template": template, "name": name, "active": False, "position": pos}
    if rotation:
        o["rotation"] = rotation
    return o


def shot(name, sprite, radius, gravity=0, mass=1, **bullet):
    fields = dict(isDestroyed=True, autoDestroyTime=3, damage=1, isDestroyedOnHit=True,
                  particleExplosion="NormalExplosion", blowSound="impact_bullet")
    fields.update(bullet)
    return obj(name, [c("Rigidbody2D", gravityScale=gravity, mass=mass),
                      c("CircleCollider2D", radius=radius, isTrigger=True), c("Bullet", **fields),
                      c("AudioSource", playOnAwake=False), sprite_c(sprite, layer="Effects", order=2)],
               layer="EnemyBullet")


def wheel_sprite(name, r, hub):
    return spr(name, [ink(circle(0, 0, r, fill="#2E2E32", shade=0.3)), ink(circle(0, 0, r * 0.55, fill=hub), 0.02),
                      line([(-r * 0.5, 0), (r * 0.5, 0)], 0.02, color=INK),
                      line([(0, -r * 0.5), (0, r * 0.5)], 0.02, color=INK)])


# ---------------------------------------------------------------- sounds
def env(a, h, r, curve=None):
    e = {"attack": a, "hold": h, "release": r}
    if curve:
        e["curve"] = curve
    return e


def sounds():
    write_json("sounds/creatures.json", {"sounds": {
        # Two short barks, and the yelp of a hit dog.
        "dog_bark": {"peak": 0.6, "layers": [
            {"wave": "voice", "freq": 260, "slide": -8, "breath": 0.5, "drive": 2.5, "env": env(0.005, 0.07, 0.08),
             "formants": [{"at": 0, "f": [700, 1300, 2600], "amp": 1}]},
            {"wave": "voice", "freq": 240, "slide": -8, "delay": 0.2, "breath": 0.5, "drive": 2.5,
             "env": env(0.005, 0.06, 0.1), "formants": [{"at": 0, "f": [650, 1200, 2500], "amp": 1}]}]},
        "dog_yelp": {"peak": 0.6, "layers": [
            {"wave": "voice", "freq": 520, "slide": -14, "breath": 0.35, "env": env(0.004, 0.12, 0.2),
             "formants": [{"at": 0, "f": [900, 1700, 3000], "amp": 1},
                          {"at": 0.2, "f": [600, 1200, 2400], "amp": 0.4}]}]},
        # A dry chitter of clicks, and the squash.
        "bug_chitter": {"peak": 0.5, "layers": [
            {"wave": "noise", "freq": 0, "retrigger": {"every": 0.035, "count": 8, "falloff": 0.9},
             "env": env(0.001, 0.005, 0.02), "gain": 0.8, "highpass": {"cutoff": 2500}},
            {"wave": "square", "freq": 1800, "slide": -30, "duty": 0.2, "env": env(0.001, 0.01, 0.05), "gain": 0.2}]},
        "bug_squash": {"peak": 0.75, "layers": [
            {"wave": "noise", "freq": 0, "env": env(0.001, 0.03, 0.15, 2), "gain": 1, "lowpass": {"cutoff": 1800}},
            {"wave": "sine", "freq": 180, "slide": -40, "env": env(0.001, 0.02, 0.1), "gain": 0.6}]},
        # A wing buzz and the wet burst.
        "worm_buzz": {"peak": 0.45, "layers": [
            {"wave": "saw", "freq": 140, "vibrato": {"depth": 0.6, "rate": 30}, "env": env(0.03, 0.35, 0.15),
             "gain": 0.5, "lowpass": {"cutoff": 900}}]},
        "worm_burst": {"peak": 0.7, "layers": [
            {"wave": "noise", "freq": 0, "env": env(0.001, 0.04, 0.3, 2.5), "gain": 1,
             "lowpass": {"cutoff": 2600, "sweep": -3}},
            {"wave": "sine", "freq": 220, "slide": -50, "env": env(0.001, 0.03, 0.18), "gain": 0.8, "drive": 2}]},
        # The drone's warble and its zap.
        "ufo_warble": {"peak": 0.45, "layers": [
            {"wave": "sine", "freq": 620, "vibrato": {"depth": 4, "rate": 7}, "env": env(0.05, 0.5, 0.25), "gain": 0.7},
            {"wave": "triangle", "freq": 930, "vibrato": {"depth": 3, "rate": 7}, "env": env(0.05, 0.5, 0.25),
             "gain": 0.3}]},
        "ufo_zap": {"peak": 0.45, "layers": [
            {"wave": "square", "freq": 1400, "slide": -45, "duty": 0.3, "env": env(0.001, 0.03, 0.08), "gain": 0.5,
             "lowpass": {"cutoff": 5000}}]},
        # Machines: engine rumble, the gun tank's round, the turret's rattle, a vehicle blowing up.
        "engine_rumble": {"peak": 0.5, "layers": [
            {"wave": "saw", "freq": 55, "vibrato": {"depth": 1.5, "rate": 14}, "env": env(0.08, 0.5, 0.3),
             "gain": 0.8, "lowpass": {"cutoff": 400}},
            {"wave": "noise", "freq": 0, "env": env(0.05, 0.5, 0.3), "gain": 0.3, "lowpass": {"cutoff": 500}}]},
        "dcokka_round": {"peak": 0.6, "layers": [
            {"wave": "noise", "freq": 0, "env": env(0.001, 0.03, 0.2, 2.5), "gain": 1,
             "lowpass": {"cutoff": 2000, "sweep": -2}},
            {"wave": "square", "freq": 110, "slide": -30, "duty": 0.4, "env": env(0.001, 0.03, 0.12), "gain": 0.5}]},
        "turret_rattle": {"peak": 0.5, "layers": [
            {"wave": "square", "freq": 330, "slide": -70, "duty": 0.25, "env": env(0.001, 0.015, 0.05), "gain": 0.6},
            {"wave": "noise", "freq": 0, "env": env(0.001, 0.01, 0.06), "gain": 0.7, "highpass": {"cutoff": 900}}]},
        "vehicle_blast": {"peak": 0.85, "layers": [
            {"wave": "noise", "freq": 0, "env": env(0.003, 0.2, 1.1, 2.2), "gain": 1,
             "lowpass": {"cutoff": 2400, "sweep": -1.5}},
            {"wave": "sine", "freq": 60, "slide": -10, "env": env(0.003, 0.25, 0.8), "gain": 1, "drive": 3},
            {"wave": "noise", "freq": 0, "delay": 0.25, "retrigger": {"every": 0.17, "count": 4, "falloff": 0.7},
             "env": env(0.002, 0.02, 0.15, 3), "gain": 0.45, "lowpass": {"cutoff": 3000}}]},
        # The whirlwind's hiss.
        "whirl": {"peak": 0.4, "layers": [
            {"wave": "noise", "freq": 0, "env": env(0.1, 0.4, 0.4), "gain": 1, "lowpass": {"cutoff": 1400, "sweep": 1}},
            {"wave": "noise", "freq": 0, "env": env(0.1, 0.4, 0.4), "gain": 0.4, "highpass": {"cutoff": 600}}]},
    }})


# ---------------------------------------------------------------- Dog
FUR, FUR_DK, FUR_LT = "#B0793E", "#7E5228", "#E2B47A"
HARNESS, STRAP = "#4E5A2E", "#E8B830"


def dog():
    p = "Dog/"
    torso = spr(p + "Torso", [
        ink(ellipse(0, 0, 0.4, 0.17, fill=FUR, shade=0.25)),
        ellipse(-0.04, -0.08, 0.26, 0.06, fill=FUR_LT, opacity=0.8),
        ink(rr(-0.16, 0.02, 0.34, 0.2, 0.06, fill=HARNESS, shade=0.2)),
        ink(rect(-0.04, 0.0, 0.07, 0.23, fill=STRAP), 0.018),
        ink(rr(-0.12, 0.18, 0.22, 0.1, 0.04, fill="#3A3F44", shade=0.3), 0.02),   # the bomb case
        circle(0.06, 0.24, 0.02, fill="#FF5A3C")])
    head = spr(p + "Head", [
        ink(poly([(0.02, 0.2), (0.1, 0.34), (0.14, 0.16)], fill=FUR_DK)),            # far ear
        ink(ellipse(0, 0.06, 0.15, 0.13, fill=FUR, shade=0.2)),
        ink(rr(-0.3, -0.05, 0.22, 0.12, 0.05, fill=FUR, shade=0.15)),                   # snout
        ellipse(-0.3, 0.04, 0.035, 0.03, fill=INK),                                      # nose
        line([(-0.28, -0.04), (-0.14, -0.05)], 0.014),
        ink(circle(-0.06, 0.1, 0.035, fill="#FFFFFF"), 0.014), circle(-0.07, 0.1, 0.018, fill=INK),
        ink(poly([(0.0, 0.16), (0.06, 0.34), (0.12, 0.14)], fill=FUR_DK)),              # near ear
        ink(rr(-0.02, -0.12, 0.16, 0.06, 0.02, fill="#8A1F1F"), 0.018),                 # spiked collar
        circle(0.03, -0.09, 0.015, fill="#D0D0D0"), circle(0.09, -0.09, 0.015, fill="#D0D0D0")])
    tail = spr(p + "Tail", [ink(poly([(0, -0.03), (0.12, 0.06), (0.22, 0.18), (0.2, 0.22), (0.08, 0.1),
                                       (0, 0.04)], fill=FUR_DK))])

    def leg(name, color, paw):
        return spr(p + name, [ink(rr(-0.05, -0.33, 0.1, 0.38, 0.05, fill=color, shade=0.2)),
                              ink(ellipse(-0.025, -0.33, 0.07, 0.04, fill=paw), 0.02)])
    near, far = leg("Leg", FUR, FUR_DK), leg("LegFar", FUR_DK, "#5A3A1C")
    bones = [("body", "root", 0, 0.44), ("head", "body", -0.36, 0.12), ("tail", "body", 0.37, 0.06),
             ("legFF", "body", -0.22, -0.06), ("legBF", "body", 0.24, -0.06),
             ("legFN", "body", -0.27, -0.08), ("legBN", "body", 0.2, -0.08)]
    slots = [("legFF", "legFF", far), ("legBF", "legBF", far), ("tail", "tail", tail), ("torso", "body", torso),
             ("legFN", "legFN", near), ("legBN", "legBN", near), ("head", "head", head)]
    d = 0.36
    s = lambda q, off=0.0: math.sin(2 * math.pi * (q + off))
    run = lambda off: rot(cyc(d, 8, lambda q: 40 * s(q, off)))
    move = anim(d, {
        "body": bone(mov(cyc(d, 8, lambda q: (0, 0.035 * abs(s(q))))), rot(cyc(d, 8, lambda q: 4 * s(q)))),
        "head": rot(cyc(d, 8, lambda q: -5 * s(q, 0.1))),
        "tail": rot(cyc(d, 4, lambda q: 15 * s(q))),
        "legFN": run(0), "legFF": run(0.12), "legBN": run(0.5), "legBF": run(0.62)})
    idle = anim(1.0, {
        "body": scl(cyc(1.0, 4, lambda q: (1, 1 + 0.03 * s(q)))),
        "tail": rot(cyc(1.0, 8, lambda q: 25 * s(2 * q))),
        "head": rot(cyc(1.0, 4, lambda q: 6 * s(q)))})
    # The drop: it crouches, head down and tail up, and lets the bomb go.
    die = anim(0.3, {
        "body": bone(mov([(0, 0, 0), (0.2, 0, -0.14), (0.3, 0, -0.14)]), rot([(0, 0), (0.2, -6), (0.3, -6)])),
        "head": rot([(0, 0), (0.2, 18), (0.3, 18)]), "tail": rot([(0, 0), (0.2, 30), (0.3, 30)]),
        "legBN": rot([(0, 0), (0.2, -35), (0.3, -35)]), "legBF": rot([(0, 0), (0.2, -30), (0.3, -30)]),
        "legFN": rot([(0, 0), (0.2, 20), (0.3, 20)]), "legFF": rot([(0, 0), (0.2, 15), (0.3, 15)])})
    rig("Dog", bones, slots, {"move": move, "idle": idle, "die": die})

    spr("DogBomb", [ink(circle(0, 0, 0.13, fill="#3A3F44", shade=0.35)),
                    ink(rect(-0.03, 0.11, 0.06, 0.06, fill="#8A8A8A"), 0.018),
                    line([(0.0, 0.17), (0.05, 0.24)], 0.02, color="#C8A040"),
                    circle(0.06, 0.25, 0.03, fill="#FFB02E"),
                    rect(-0.13, -0.02, 0.26, 0.04, fill=STRAP)])
    # Hangs kinematic with its Bullet off until the dog lets it fall.
    bomb = shot("DogBomb", S + "DogBomb", 0.13, gravity=1, autoDestroyTime=4, isAoeDamage=True, aoeRange=1.2,
                layerMask=["Character"], particleExplosion="GrenadeBlast", blowSound="grenade_blast")
    bomb["components"][0]["bodyType"] = "Kinematic"
    bomb["components"][0]["freezeRotation"] = True
    bomb["components"][2]["enabled"] = False
    write_json("templates/Enemies/Shots/DogBomb.json", bomb)
    write_json("templates/Enemies/Dog.json", enemy("Dog", [
        c("Rigidbody2D", freezeRotation=True, mass=1, gravityScale=1.5),
        c("BoxCollider2D", offset=[0, 0.48], size=[0.8, 0.46], sharedMaterial="Body"),
        c("CircleCollider2D", offset=[0, 0.12], radius=0.14),
        enemy_fields("Dog", hp=2, dollarRewared=20, runSpeed=2.2, attackRange=4, skeletonAnim="@Body",
                     groundChecker="@GroundCheck", attackSpeed=1, dieSound="dog_yelp", appearSound="dog_bark")],
        [skeleton_body("Dog", "move"), obj("GroundCheck", position=[0, -0.12]),
         hidden("Enemies/Shots/DogBomb", "Bomb", [0.05, 0.3]), blast_child(0.7, machine=False)]))


# ---------------------------------------------------------------- Bug_1
SHELL_C, SHELL_DK, SHELL_LT = "#4F7A2A", "#2F4A18", "#A8D860"


def bug():
    p = "Bug/"
    body = spr(p + "Body", [
        ink(ellipse(0.04, 0, 0.2, 0.11, fill=SHELL_C, shade=0.3)),
        line([(0.04, 0.1), (0.04, -0.04)], 0.014, color=SHELL_DK),
        ellipse(0.0, 0.05, 0.08, 0.03, fill=SHELL_LT, opacity=0.6),
        ink(ellipse(0.18, -0.03, 0.07, 0.055, fill="#C8A040", shade=0.2), 0.02)])
    head = spr(p + "Head", [
        ink(circle(0, 0, 0.08, fill=SHELL_DK, shade=0.2)),
        ink(circle(-0.04, 0.02, 0.03, fill="#FF3A2A"), 0.014), circle(-0.05, 0.025, 0.01, fill="#FFE0A0"),
        line([(-0.06, -0.05), (-0.12, -0.08), (-0.1, -0.02)], 0.016, color=INK),            # mandible
        line([(-0.02, 0.07), (-0.1, 0.17), (-0.16, 0.17)], 0.012, color=INK),              # antennae
        line([(0.01, 0.07), (-0.04, 0.19)], 0.012, color=INK)])
    leg = spr(p + "Leg", [line([(0, 0), (0.0, -0.07), (-0.05, -0.12)], 0.022, color=INK)])
    legn = spr(p + "LegNear", [line([(0, 0), (0.0, -0.07), (-0.05, -0.12)], 0.028, color="#22321A")])
    # Its feet stand at y = 0.10 of the skeleton, which the body's ground place puts on the floor.
    feet = 0.10
    bones = [("body", "root", 0.0, feet + 0.13), ("head", "body", -0.19, 0.0)]
    for i, x in enumerate((-0.1, 0.02, 0.14)):
        bones.append(("legF%d" % i, "body", x + 0.02, -0.02))
        bones.append(("legN%d" % i, "body", x, -0.04))
    slots = [("legF%d" % i, "legF%d" % i, leg, "#1E2A12") for i in range(3)] + [("body", "body", body)] + \
            [("legN%d" % i, "legN%d" % i, legn) for i in range(3)] + [("head", "head", head)]
    d = 0.24
    s = lambda q, off=0.0: math.sin(2 * math.pi * (q + off))
    bones_anim = {"body": mov(cyc(d, 4, lambda q: (0, 0.01 * s(2 * q)))),
                  "head": rot(cyc(d, 4, lambda q: 6 * s(q)))}
    for i in range(3):
        off = 0.5 * (i % 2)
        bones_anim["legN%d" % i] = rot(cyc(d, 6, lambda q, o=off: 28 * s(q, o)))
        bones_anim["legF%d" % i] = rot(cyc(d, 6, lambda q, o=off: -28 * s(q, o)))
    rig("Bug", bones, slots, {"move": anim(d, bones_anim)})
    # The first child is the look, placed and turned by the code on walls.
    write_json("templates/Enemies/Bug_1.json", enemy("Bug_1", [
        c("Rigidbody2D", freezeRotation=True, mass=1, gravityScale=2.7),
        c("BoxCollider2D", offset=[0, 0.27], size=[0.36, 0.36], sharedMaterial="Body"),
        c("CircleCollider2D", offset=[0, 0.06], radius=0.08),
        enemy_fields("Bug_1", hp=1, dollarRewared=10, runSpeed=1.4, attackRange=1.0, autoFlip=True,
                     skeletonAnim="@Body", attackSpeed=3, dieSound="bug_squash", appearSound="bug_chitter",
                     delayDieAnimTime=1.5)],
        [skeleton_body("Bug", "move", position=[0, -0.122]), blast_child(0.5, machine=False)]))


# ---------------------------------------------------------------- FlyWorm
WORM, WORM_DK, WORM_LT = "#B04A8A", "#6E2A56", "#F0A0D0"


def flyworm():
    p = "FlyWorm/"

    def seg(r, col):
        return [ink(circle(0, 0, r, fill=col, shade=0.3)),
                ellipse(-r * 0.2, r * 0.35, r * 0.5, r * 0.25, fill=WORM_LT, opacity=0.5)]
    head = spr(p + "Head", seg(0.16, WORM) + [
        ink(circle(-0.06, 0.04, 0.05, fill="#FFF3B0"), 0.016), circle(-0.08, 0.04, 0.024, fill=INK),
        ink(poly([(-0.15, -0.06), (-0.24, -0.02), (-0.15, 0.02)], fill="#F0E0C0"), 0.016)])   # fang
    s1, s2, s3 = spr(p + "Seg1", seg(0.13, WORM)), spr(p + "Seg2", seg(0.11, WORM_DK)), spr(p + "Seg3", seg(0.08, WORM_DK))
    wing = spr(p + "Wing", [ink(ellipse(0.04, 0.16, 0.09, 0.18, fill="#CFEFFF", opacity=0.7), 0.018),
                            line([(0.0, 0.0), (0.06, 0.28)], 0.012, color="#6E8FA0")])
    bones = [("head", "root", -0.2, 0), ("s1", "root", 0.02, 0.02), ("s2", "root", 0.2, 0.0), ("s3", "root", 0.34, -0.03),
             ("wingB", "s1", 0.04, 0.08), ("wingF", "s1", -0.02, 0.09)]
    slots = [("wingB", "wingB", wing, "#A0C0D0"), ("s3", "s3", s3), ("s2", "s2", s2), ("s1", "s1", s1),
             ("head", "head", head), ("wingF", "wingF", wing)]
    d = 0.48
    wig = lambda amp, off: mov(cyc(d, 8, lambda q: (0, amp * math.sin(2 * math.pi * q + off))))
    flap = lambda amp: rot([(t * 0.06, amp if t % 2 == 0 else -amp) for t in range(9)], "Linear")
    move = anim(d, {"head": wig(0.03, 0), "s1": wig(0.04, 0.8), "s2": wig(0.05, 1.6), "s3": wig(0.06, 2.4),
                    "wingF": flap(32), "wingB": flap(-26)})
    rig("FlyWorm", bones, slots, {"move": move})
    write_json("templates/Enemies/FlyWorm.json", enemy("FlyWorm", [
        c("Rigidbody2D", freezeRotation=True, mass=0.5, gravityScale=0),
        c("CircleCollider2D", radius=0.22, isTrigger=True, sharedMaterial="Body"),
        enemy_fields("FlyWorm", hp=2, dollarRewared=10, runSpeed=0, attackRange=6, chasingVelocity=1.6,
                     skeletonAnim="@Body", destroyedOnOutOfScreen=False, delayDieAnimTime=0.45,
                     dieSound="worm_burst", appearSound="worm_buzz")],
        [skeleton_body("FlyWorm", "move"), blast_child(0.8, machine=False)]))


# ---------------------------------------------------------------- UFO1
HULL, HULL_DK, HULL_LT = "#8A96A8", "#4E5868", "#D8E0EA"


def ufo():
    p = "UFO/"
    hull = spr(p + "Hull", [
        ink(ellipse(0, 0, 0.62, 0.16, fill=HULL, gradient=grad(0, 0.16, 0, -0.16, [HULL_LT, HULL, HULL_DK]))),
        ink(ellipse(0, -0.09, 0.3, 0.07, fill=HULL_DK), 0.02),
        line([(-0.58, 0.0), (0.58, 0.0)], 0.016, color=HULL_DK)])
    dome = spr(p + "Dome", [ink(ellipse(0, 0.0, 0.27, 0.22, fill="#7FE0E8",
                                        gradient=radial(-0.08, 0.08, 0.3, ["#E8FFFF", "#7FE0E8", "#2A8A9A"]))),
                            ellipse(-0.1, 0.09, 0.06, 0.04, fill="#FFFFFF", opacity=0.8),
                            ink(ellipse(0.02, -0.02, 0.09, 0.07, fill="#5A8A3A"), 0.016),      # the pilot
                            circle(-0.02, 0.0, 0.02, fill=INK)])
    lamp = spr(p + "Lamp", [ink(circle(0, 0, 0.045, fill="#FFFFFF"), 0.016)])
    bones = [("hull", "root", 0, 0), ("dome", "hull", 0, 0.12)] + \
            [("lamp%d" % i, "hull", x, 0.0) for i, x in enumerate((-0.42, -0.14, 0.14, 0.42))]
    slots = [("dome", "dome", dome), ("hull", "hull", hull)] + \
            [("lamp%d" % i, "lamp%d" % i, lamp, "#FFD24A") for i in range(4)]
    d = 0.8
    on, off = "#FFD24A", "#6A5A20"
    blink = lambda i: tint([(0, on if i % 2 == 0 else off), (d / 2, off if i % 2 == 0 else on),
                            (d, on if i % 2 == 0 else off)])
    move = anim(d, {"hull": mov(cyc(d, 4, lambda q: (0, 0.05 * math.sin(2 * math.pi * q))))},
                {"lamp%d" % i: blink(i) for i in range(4)})
    attack_slots = {"lamp%d" % i: tint([(0, "#FF3A2A"), (0.15, "#FFFFFF"), (0.3, "#FF3A2A")]) for i in range(4)}
    attack_slots["dome"] = tint([(0, "#FFFFFF"), (0.15, "#FF9A9A"), (0.3, "#FFFFFF")])
    attack = anim(0.3, {"hull": bone(mov([(0, 0, 0), (0.15, 0, -0.04), (0.3, 0, 0)]),
                                     scl([(0, 1, 1), (0.15, 1.05, 0.95), (0.3, 1, 1)]))}, attack_slots)
    rig("UFO", bones, slots, {"move": move, "attack": attack})
    gun = spr("UFOGun", [ink(circle(0, 0, 0.07, fill=HULL_DK)), ink(rr(0, -0.035, 0.3, 0.07, 0.02, fill="#3A3D42")),
                         rect(0.24, -0.04, 0.05, 0.08, fill="#FF5A3C")])
    spr("UFOShot", [ellipse(0, 0, 0.14, 0.07, fill="#7CFF6A", opacity=0.45),
                    ink(ellipse(0, 0, 0.08, 0.045, fill="#E8FFE0"), 0.018)])
    write_json("templates/Enemies/Shots/UFOShot.json",
               shot("UFOBullet", S + "UFOShot", 0.07, autoDestroyTime=3.5, fireSound="ufo_zap", isRotateOnFlying=True))
    thruster = lambda: particles(20, "#9AE8FF", "#4A8AB0", [0.12, 0.2], [0.25, 0.45], [0.6, 1.0], direction=-90,
                                 spread=12)
    write_json("templates/Enemies/UFO1.json", enemy("UFO1", [
        c("Rigidbody2D", freezeRotation=True, mass=2, gravityScale=0, bodyType="Kinematic"),
        c("BoxCollider2D", offset=[0, 0.02], size=[1.2, 0.42], sharedMaterial="Body", isTrigger=True),
        enemy_fields("UFO1", hp=6, dollarRewared=40, runSpeed=2.2, attackRange=10, maxBomb=3, gun="@Gun",
                     bullet="@Gun/Bullet", skeletonAnim="@Body", smokeeffect=["@Thruster1", "@Thruster2"],
                     destroyedOnOutOfScreen=False, isNotAllowMeleeAttack=True, delayDieAnimTime=1.2,
                     dieSound="vehicle_blast", appearSound="ufo_warble", **effectkit.ARMOURED)],
        [skeleton_body("UFO", "move"),
         obj("Gun", [sprite_c(gun, order=2)], [hidden("Enemies/Shots/UFOShot", "Bullet", [0.32, 0])],
             position=[0, -0.14]),
         obj("Thruster1", [thruster()], position=[-0.3, -0.14]),
         obj("Thruster2", [thruster()], position=[0.3, -0.14]),
         blast_child(1.2), effectkit.hit_sparks([0, 0.05])]))


# ---------------------------------------------------------------- tanks
ARMOUR, ARMOUR_DK, ARMOUR_LT = "#7A6A3A", "#4E4424", "#B8A870"
RUST, RUST_DK = "#8A4A2A", "#5A2E18"
MORTAR_TURN = 145   # the mortar's rest angle: up and forward (left)


def girida():
    p = "Girida/"
    hull = spr(p + "Hull", [
        ink(poly([(-0.78, 0.0), (-0.62, 0.3), (0.7, 0.3), (0.82, 0.0), (0.7, -0.12), (-0.66, -0.12)],
                 fill=ARMOUR, gradient=grad(0, 0.3, 0, -0.12, [ARMOUR_LT, ARMOUR, ARMOUR_DK]))),
        rect(-0.6, 0.08, 1.3, 0.05, fill=ARMOUR_DK),
        ink(rr(-0.5, 0.13, 0.2, 0.1, 0.03, fill=STRAP), 0.018),
        circle(0.4, 0.2, 0.025, fill=INK), circle(0.55, 0.2, 0.025, fill=INK)])
    tread = spr(p + "Tread", [ink(rr(-0.8, -0.16, 1.6, 0.32, 0.15, fill="#3A3A3E", shade=0.2)),
                              line([(-0.7, 0.1), (0.7, 0.1)], 0.016, color="#5A5A60")])
    wheel = wheel_sprite(p + "Wheel", 0.11, "#6A6A70")
    turret = spr(p + "Turret", [ink(rr(-0.32, 0, 0.62, 0.3, 0.12, fill=ARMOUR, shade=0.3)),
                                ink(rr(0.02, 0.24, 0.18, 0.1, 0.03, fill=ARMOUR_DK), 0.02)])
    mortar = spr(p + "Mortar", [ink(rr(0, -0.07, 0.62, 0.14, 0.03, fill="#4A4A4E", shade=0.3)),
                                ink(rr(0.52, -0.09, 0.14, 0.18, 0.03, fill="#2E2E32"), 0.02)])
    bones = [("body", "root", 0, 0.32), ("turret", "body", 0.05, 0.28), ("mortar", "turret", -0.05, 0.18, MORTAR_TURN),
             ("tread", "root", 0, 0.16)] + [("wheel%d" % i, "root", x, 0.16) for i, x in enumerate((-0.55, -0.18, 0.18, 0.55))]
    slots = [("mortar", "mortar", mortar), ("turret", "turret", turret), ("tread", "tread", tread),
             ("hull", "body", hull)] + [("wheel%d" % i, "wheel%d" % i, wheel) for i in range(4)]
    d = 0.5
    spin = rot([(0, 0), (d / 2, 180), (d, 360)], "Linear")
    move = anim(d, dict({"body": mov(cyc(d, 4, lambda q: (0, 0.015 * math.sin(4 * math.pi * q))))},
                        **{"wheel%d" % i: spin for i in range(4)}))
    attack = anim(0.3, {"mortar": mov([(0, 0, 0), (0.06, 0.06, -0.06), (0.3, 0, 0)], "OutQuad"),
                        "body": rot([(0, 0), (0.06, 3), (0.3, 0)], "OutQuad")})
    rig("Girida", bones, slots, {"move": move, "attack": attack})
    spr("GiridaShell", [ink(ellipse(0, 0, 0.13, 0.08, fill="#5A5A5E", shade=0.35)),
                        ink(rect(0.08, -0.05, 0.06, 0.1, fill="#C8A040"), 0.018)])
    write_json("templates/Enemies/Shots/GiridaShell.json",
               shot("GiridaShellBomb", S + "GiridaShell", 0.09, gravity=1, mass=0.5, autoDestroyTime=4,
                    isAoeDamage=True, aoeRange=1.1, layerMask=["Character"], particleExplosion="GrenadeBlast",
                    blowSound="grenade_blast", fireSound="tank_mortar", isRotateOnFlying=True))
    # The muzzle: the mortar's tip at rest.
    a = math.radians(MORTAR_TURN)
    muzzle = [round(0.05 - 0.05 + 0.66 * math.cos(a), 3), round(0.32 + 0.28 + 0.18 + 0.66 * math.sin(a), 3)]
    write_json("templates/Enemies/Girida.json", enemy("Girida", [
        c("Rigidbody2D", freezeRotation=True, mass=6, gravityScale=1.5),
        c("BoxCollider2D", offset=[0, 0.5], size=[1.5, 0.8], sharedMaterial="Body"),
        c("BoxCollider2D", offset=[0, 0.14], size=[1.4, 0.28]),
        enemy_fields("Girida", hp=14, dollarRewared=80, runSpeed=0.8, attackRange=9, maxBomb=3, attackspeed=4,
                     bomb="@Bomb", skeletonAnim="@Body", delayDieAnimTime=2.5, dieSound="vehicle_blast",
                     appearSound="engine_rumble", particleExplosion="UnitExplosion", **effectkit.ARMOURED)],
        [skeleton_body("Girida", "move"), hidden("Enemies/Shots/GiridaShell", "Bomb", muzzle),
         smoke("Exhaust", [0.75, 0.55], active=True), blast_child(1.3), effectkit.hit_sparks([0, 0.55])]))


def dcokka():
    p = "DCokka/"
    hull = spr(p + "Hull", [
        ink(poly([(-0.7, 0.0), (-0.56, 0.26), (0.64, 0.26), (0.74, 0.0), (0.62, -0.1), (-0.6, -0.1)],
                 fill=RUST, gradient=grad(0, 0.26, 0, -0.1, ["#B8704A", RUST, RUST_DK]))),
        rect(-0.55, 0.07, 1.2, 0.04, fill=RUST_DK),
        ink(poly([(-0.3, 0.26), (-0.2, 0.52), (0.36, 0.52), (0.46, 0.26)], fill=RUST, shade=0.25)),
        ink(rr(-0.1, 0.34, 0.2, 0.1, 0.03, fill="#2A2A2E"), 0.018),
        circle(0.24, 0.4, 0.025, fill=INK)])
    tread = spr(p + "Tread", [ink(rr(-0.72, -0.16, 1.44, 0.3, 0.14, fill="#333336", shade=0.2))] +
                [ink(circle(x, -0.01, 0.08, fill="#55555A"), 0.018) for x in (-0.5, -0.17, 0.17, 0.5)])
    cannon = spr(p + "Cannon", [ink(rr(-0.72, -0.06, 0.74, 0.12, 0.03, fill="#3A3D42", shade=0.3)),
                                ink(rr(-0.8, -0.085, 0.14, 0.17, 0.03, fill="#26282C"), 0.02),
                                rect(-0.5, -0.065, 0.05, 0.13, fill=STRAP)])
    bones = [("body", "root", 0, 0.3), ("cannon", "body", -0.2, 0.38), ("tread", "root", 0, 0.16)]
    slots = [("tread", "tread", tread), ("cannon", "cannon", cannon), ("hull", "body", hull)]
    idle = anim(0.3, {"body": mov([(0, 0, 0), (0.15, 0, 0.012), (0.3, 0, 0)])})
    attack = anim(0.25, {"cannon": mov([(0, 0, 0), (0.05, 0.12, 0), (0.25, 0, 0)], "OutQuad"),
                         "body": rot([(0, 0), (0.05, -2.5), (0.25, 0)], "OutQuad")})
    move = anim(0.4, {"body": mov(cyc(0.4, 4, lambda q: (0, 0.02 * math.sin(4 * math.pi * q)))),
                      "tread": mov(cyc(0.4, 4, lambda q: (0.01 * math.sin(2 * math.pi * q), 0)))})
    die = anim(0.8, {"body": rot([(0, 0), (0.8, 6)], "OutQuad"), "cannon": rot([(0, 0), (0.8, 14)], "OutQuad")},
               {"hull": tint([(0, "#FFFFFF"), (0.6, "#4A4A4A")]), "cannon": tint([(0, "#FFFFFF"), (0.6, "#3A3A3A")]),
                "tread": tint([(0, "#FFFFFF"), (0.6, "#555555")])})
    rig("DCokka", bones, slots, {"idle": idle, "attack": attack, "move": move, "die": die})
    spr("DCokkaShell", [ink(poly(star_pts(0, 0, 0.14, 0.08, 6), fill="#E8B830", shade=0.3), 0.02),
                        ink(circle(0, 0, 0.05, fill="#FF5A3C"), 0.016)])
    write_json("templates/Enemies/Shots/DCokkaShell.json",
               shot("DCokkaBullet", S + "DCokkaShell", 0.11, fireSound="dcokka_round"))
    write_json("templates/Enemies/D-Cokka.json", enemy("D-Cokka", [
        c("Rigidbody2D", freezeRotation=True, mass=8, gravityScale=1.5),
        c("BoxCollider2D", offset=[0, 0.5], size=[1.4, 0.9], sharedMaterial="Body"),
        c("BoxCollider2D", offset=[0, 0.14], size=[1.3, 0.28]),
        enemy_fields("DCokka", hp=12, dollarRewared=60, runSpeed=0, attackRange=8, attackSpeed=2.2, bulletNumber=3,
                     bulletForce=380, rotateByTween=True, AllowShake=True, skeletonAnim="@Body", autoFlip=True,
                     delayDieAnimTime=2.5, dieSound="vehicle_blast", appearSound="engine_rumble",
                     particleExplosion="UnitExplosion", **effectkit.ARMOURED)],
        [skeleton_body("DCokka", "idle"), hidden("Enemies/Shots/DCokkaShell", "Bullet", [-1.05, 0.68]),
         smoke("Exhaust", [0.6, 0.75], active=True), blast_child(1.3), effectkit.hit_sparks([0, 0.55])]))


# ---------------------------------------------------------------- Tara
CAR, CAR_DK, CAR_LT = "#3E6A8A", "#254258", "#8AB8D8"


def tara():
    p = "Tara/"
    cab = spr(p + "Cab", [
        ink(poly([(-0.85, 0.0), (-0.8, 0.26), (-0.55, 0.3), (-0.42, 0.58), (-0.05, 0.58), (0.0, 0.3), (0.85, 0.3),
                  (0.88, 0.0)], fill=CAR, gradient=grad(0, 0.58, 0, 0, [CAR_LT, CAR, CAR_DK]))),
        ink(poly([(-0.4, 0.32), (-0.32, 0.52), (-0.1, 0.52), (-0.08, 0.32)], fill="#BFE8F5"), 0.02),
        rect(-0.8, 0.1, 1.66, 0.04, fill=CAR_DK),
        ink(rr(-0.9, 0.02, 0.1, 0.12, 0.03, fill="#FFE27A"), 0.018)])
    tubes = []
    for x in (-0.16, 0.0, 0.16):
        tubes += [ink(circle(x, 0.13, 0.07, fill="#1E1E22"), 0.018), circle(x, 0.13, 0.03, fill="#FF5A3C")]
    rack = spr(p + "Rack", [ink(rr(-0.32, 0, 0.64, 0.26, 0.04, fill="#4A4E52", shade=0.3))] + tubes)
    wheel = wheel_sprite(p + "Wheel", 0.17, "#B0B4B8")
    bones = [("body", "root", 0, 0.2), ("rack", "body", 0.42, 0.3, 12)] + \
            [("wheel%d" % i, "root", x, 0.17) for i, x in enumerate((-0.55, 0.55))]
    slots = [("rack", "rack", rack), ("cab", "body", cab)] + [("wheel%d" % i, "wheel%d" % i, wheel) for i in range(2)]
    spin = rot([(0, 0), (0.2, 180), (0.4, 360)], "Linear")
    idle = anim(0.4, {"body": mov([(0, 0, 0), (0.2, 0, 0.012), (0.4, 0, 0)]), "wheel0": spin, "wheel1": spin})
    attack = anim(0.35, {"rack": bone(rot([(0, 0), (0.08, 14), (0.35, 0)], "OutQuad"),
                                      mov([(0, 0, 0), (0.08, 0.04, -0.03), (0.35, 0, 0)], "OutQuad")),
                         "body": rot([(0, 0), (0.08, -2), (0.35, 0)])})
    burnt = lambda col: tint([(0, "#FFFFFF"), (0.5, col)])
    die = anim(0.8, {"body": bone(rot([(0, 0), (0.3, 8), (0.8, 5)], "OutQuad"),
                                  mov([(0, 0, 0), (0.3, 0, 0.1), (0.8, 0, -0.02)], "OutQuad")),
                     "rack": rot([(0, 0), (0.4, -25)], "OutQuad")},
               {"cab": burnt("#3A3A3A"), "rack": burnt("#333333"), "wheel0": burnt("#555555"),
                "wheel1": burnt("#555555")})
    rig("Tara", bones, slots, {"idle": idle, "attack": attack, "die": die})
    write_json("templates/Enemies/Tara.json", enemy("Tara", [
        c("Rigidbody2D", freezeRotation=True, mass=5, gravityScale=1.5),
        c("BoxCollider2D", offset=[0, 0.52], size=[1.7, 0.7], sharedMaterial="Body"),
        c("BoxCollider2D", offset=[0, 0.12], size=[1.5, 0.24]),
        enemy_fields("Tara", hp=10, dollarRewared=60, runSpeed=1.6, attackRange=9, maxBomb=2, missile="@Missile",
                     skeletonAnim="@Body", smoke=["@Smoke1", "@Smoke2"], destroyedOnOutOfScreen=False,
                     delayDieAnimTime=3, dieSound="vehicle_blast", appearSound="engine_rumble",
                     particleExplosion="UnitExplosion", **effectkit.ARMOURED)],
        [skeleton_body("Tara", "idle"), hidden("Bullets/Enemy/HeightMissile", "Missile", [0.3, 0.9]),
         smoke("Smoke1", [-0.3, 0.8]), smoke("Smoke2", [0.5, 0.7]), blast_child(1.3),
         effectkit.hit_sparks([0, 0.45])]))


# ---------------------------------------------------------------- Predator
def predator():
    look = spr("Predator", [
        ink(rr(-0.08, 0, 0.16, 0.6, 0.04, fill="#4A4E52", shade=0.2)),                       # the post
        ink(rr(-0.34, 0.0, 0.68, 0.12, 0.04, fill="#3A3D42"), 0.02),
        ink(poly([(-0.45, 0.7), (-0.3, 1.3), (0.3, 1.3), (0.45, 0.7), (0.3, 0.55), (-0.3, 0.55)],
                 fill="#6A3A8A", gradient=grad(0, 1.3, 0, 0.55, ["#B07AD8", "#6A3A8A", "#3A1E50"]))),
        ink(ellipse(-0.1, 0.95, 0.16, 0.1, fill="#FF3A2A",
                    gradient=radial(-0.13, 0.98, 0.16, ["#FFF0A0", "#FF3A2A", "#8A1010"])), 0.02),
        line([(-0.3, 0.62), (0.3, 0.62)], 0.02, color="#3A1E50"),
        ink(poly([(0.3, 1.25), (0.5, 1.5), (0.36, 1.18)], fill="#6A3A8A"), 0.02),
        ink(poly([(-0.3, 1.25), (-0.5, 1.5), (-0.36, 1.18)], fill="#6A3A8A"), 0.02)])
    write_json("templates/Enemies/Predator.json", enemy("Predator", [
        c("Rigidbody2D", bodyType="Kinematic"),
        c("BoxCollider2D", offset=[0, 0.8], size=[0.9, 1.5], sharedMaterial="Body", isTrigger=True),
        sprite_c(look, order=1),
        enemy_fields("Predator", hp=8, dollarRewared=50, runSpeed=0, spriteRen="@", delayDieAnimTime=0.5,
                     dieSound="vehicle_blast", **effectkit.ARMOURED)],
        [blast_child(1.4), effectkit.hit_sparks([0, 0.95])]))


# ---------------------------------------------------------------- Typhoon
def typhoon():
    arms = []
    for k in range(3):
        pts = []
        for i in range(12):
            t = i / 11
            a = math.radians(k * 120 + 300 * t)
            r = 0.12 + 0.78 * t
            pts.append((r * math.cos(a), r * math.sin(a)))
        arms.append(line(pts, 0.09 - 0.02 * k, color=["#D8F4FF", "#9AD0E8", "#6AA8C8"][k], opacity=0.85))
    look = spr("Typhoon", [circle(0, 0, 1.0, fill="#9AD8F0", opacity=0.18)] + arms +
               [ink(circle(0, 0, 0.12, fill="#E8FAFF"), 0.02)])
    write_json("anims/TyphoonSpin.json", {
        "clips": [{"name": "spin", "length": 0.6, "loop": True, "curves": [
            {"path": "Swirl", "property": "rotation", "keys": [[0, 0], [0.3, 180], [0.6, 360]]},
            {"path": "Swirl", "property": "scale", "mode": "Smooth", "keys": [[0, 1], [0.3, 1.06], [0.6, 1]]}]}],
        "default": "spin"})
    write_json("templates/Level/Typhoon.json", obj("Typhoon", [
        c("Typhoon"), c("Animator", controller="TyphoonSpin"),
        c("AudioSource", clip="whirl", playOnAwake=True, loop=True, volume=0.25)],
        [obj("Swirl", [sprite_c(look, layer="Effects", order=-1)])]))


# ---------------------------------------------------------------- AutomaticGun
def turret():
    base = spr("TurretBase", [
        ink(poly([(-0.5, 0), (-0.38, 0.42), (0.38, 0.42), (0.5, 0)], fill="#6B7552",
                 gradient=grad(0, 0.42, 0, 0, ["#8F9A70", "#6B7552", "#4A5238"]))),
        ink(rect(-0.52, 0, 1.04, 0.1, fill="#4A5238"), 0.02),
        ink(ellipse(0, 0.5, 0.24, 0.18, fill="#5A6248", shade=0.3)),
        rect(-0.3, 0.16, 0.6, 0.05, fill=STRAP), circle(-0.25, 0.3, 0.02, fill=INK), circle(0.25, 0.3, 0.02, fill=INK)])
    # The barrel points along +x from its hinge; the code turns it at the player.
    barrel = spr("TurretBarrel", [ink(circle(0, 0, 0.13, fill="#3A3D42", shade=0.3)),
                                  ink(rr(0.05, -0.05, 0.58, 0.1, 0.02, fill="#4A4D52", shade=0.25)),
                                  ink(rr(0.55, -0.07, 0.12, 0.14, 0.02, fill="#26282C"), 0.02),
                                  circle(0, 0, 0.04, fill="#E8B830")])
    flash = spr("TurretFlash", [poly(star_pts(0, 0, 0.2, 0.08, 5), fill="#FFE27A", opacity=0.9),
                                circle(0, 0, 0.07, fill="#FFFFFF")])
    glow = spr("TurretGlow", [circle(0, 0, 0.4, fill="#FFB02E",
                                     gradient=radial(0, 0, 0.4, ["#FFE27AAA", "#FFB02E44", "#FFB02E00"]))])
    spr("TurretShot", [ellipse(0, 0, 0.13, 0.06, fill="#FF9A3C", opacity=0.5),
                       ink(ellipse(0, 0, 0.08, 0.04, fill="#FFF0C0"), 0.016)])
    write_json("templates/Enemies/Shots/TurretShot.json",
               shot("TurretBullet", S + "TurretShot", 0.07, fireSound="turret_rattle", isRotateOnFlying=True))
    write_json("templates/Enemies/Turret.json", enemy("Turret", [
        c("Rigidbody2D", bodyType="Kinematic"),
        c("BoxCollider2D", offset=[0, 0.4], size=[1.0, 0.8], sharedMaterial="Body", isTrigger=True),
        sprite_c(base, order=1),
        enemy_fields("AutomaticGun", hp=8, dollarRewared=50, runSpeed=0, attackRange=9, attackspeed=2, maxBomb=3,
                     gun="@Gun", bullet="@Gun/Bullet", lightObj="@Gun/Light", fireEffect="@Gun/Flash",
                     spriteRen="@", delayDieAnimTime=1, dieSound="vehicle_blast", appearSound="turret_appear",
                     **effectkit.ARMOURED)],
        [obj("Gun", [sprite_c(barrel, order=2)], [
            hidden("Enemies/Shots/TurretShot", "Bullet", [0.7, 0]),
            obj("Light", [sprite_c(glow, layer="Effects", order=1), c("AutoDisable", autoDisableTime=0.08)],
                position=[0.7, 0], active=False),
            obj("Flash", [sprite_c(flash, layer="Effects", order=3), c("AutoDisable", autoDisableTime=0.06)],
                position=[0.72, 0], active=False)], position=[0, 0.56]),
         blast_child(1.2), effectkit.hit_sparks([0, 0.45])]))


# Enemy-pool templates written here, by name; a trigger asks the pool for the name.
KINDS = ["Dog", "Bug_1", "FlyWorm", "UFO1", "Girida", "D-Cokka", "Tara", "Predator", "Turret"]


def main():
    sounds()
    dog()
    bug()
    flyworm()
    ufo()
    girida()
    dcokka()
    tara()
    predator()
    typhoon()
    turret()
    print("creature content written")


if __name__ == "__main__":
    main()


# ---------------------------------------------------------------- the test level's creature stretch
# Heights above the ground at which each kind enters: the flyers come in high, the rest at their feet.
ENTRY_HEIGHT = {"FlyWorm": 3.2, "UFO1": 4.4}


def test_level_objects(trigger, place, wall, ground_top):
    """The stretch past the infantry where every kind here is met once, left to right: the turret
    and the target, the dog (its trigger is where it fetches bombs), the bug behind a wall it climbs,
    the fly worm, the drone, the two tanks with a whirlwind on the gun tank, and the missile car."""
    def meet(kind, x, distance=7.0, number=1, delay=1.0):
        return trigger("Spawner_" + kind, kind, x, number, distance=distance, delay=delay,
                       ground=round(ground_top + ENTRY_HEIGHT.get(kind, 0.0), 3))
    # The turret comes up at the screen's right edge rather than beside the player; the bugs come
    # early, and strike only from close, so they climb the wall rather than wait behind it.
    return [
        meet("Turret", 156, distance=11, delay=0.3),
        meet("Predator", 163, distance=6),
        meet("Dog", 172, distance=8),
        wall("CreatureWall", 180, 1.8),
        meet("Bug_1", 183.5, distance=10, number=2, delay=0.5),
        meet("FlyWorm", 192, distance=7, number=2),
        meet("UFO1", 200, distance=7),
        meet("Girida", 210, distance=8),
        meet("D-Cokka", 220, distance=8),
        place("Level/Typhoon", "Typhoon", 220, ground_top + 0.6),
        meet("Tara", 230, distance=8),
    ]
