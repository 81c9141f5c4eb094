#!/usr/bin/env python3
"""Writes the player templates, the player's projectile and effect templates, the gameplay HUD
template, the frame-animator clips they use and the test level scene ("TestLevel").

Run: python3 scripts/content/templates_game.py
"""
import copy
import json
import math
import os

import creatures
import effectkit
import level_props
import player
import rewards_ui
from level_props import c, obj
import spritekit as sk
import textkit

DATA = os.path.join(sk.ROOT, "data")
LEVELS = 5
GUNS = ["BulletM", "BulletS", "BulletD", "Geranade", "BulletN", "BulletL", "BulletC"]
PP = "Projectiles/Player/"


def tidy(v):
    """Floats rounded to 6 places (whole numbers as ints), so the files read cleanly."""
    if isinstance(v, float):
        r = round(v, 6)
        return int(r) if r == int(r) else r
    if isinstance(v, list):
        return [tidy(x) for x in v]
    if isinstance(v, dict):
        return {k: tidy(x) for k, x in v.items()}
    return v


def write(rel, doc, compact=False):
    doc = tidy(doc)
    path = os.path.join(DATA, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        if compact:
            json.dump(doc, f, separators=(",", ":"))
        else:
            f.write(pretty(doc))
        f.write("\n")


def pretty(doc, indent=0):
    """JSON with one line per object that fits in 110 columns."""
    one = json.dumps(doc, ensure_ascii=False)
    pad = " " * indent
    if len(one) + indent <= 110 or not isinstance(doc, (dict, list)):
        return one
    if isinstance(doc, list):
        inner = [pretty(v, indent + 2) for v in doc]
        return "[\n" + ",\n".join(" " * (indent + 2) + s for s in inner) + "\n" + pad + "]"
    inner = ['%s: %s' % (json.dumps(k), pretty(v, indent + 2)) for k, v in doc.items()]
    return "{\n" + ",\n".join(" " * (indent + 2) + s for s in inner) + "\n" + pad + "}"


# ---------------------------------------------------------------- animator clips
def anims():
    write("anims/EffectPop.json", {
        "clips": [{"name": "Pop", "length": 0.4,
                   "curves": [{"property": "scale", "mode": "Smooth", "keys": [[0, 0.35], [0.08, 1.1], [0.4, 1.25]]},
                              {"property": "alpha", "keys": [[0, 1], [0.16, 1], [0.4, 0]]}]}],
        "default": "Pop"})
    write("anims/BlastFade.json", {
        "clips": [{"name": "Fade", "length": 0.2,
                   "curves": [{"property": "alpha", "keys": [[0, 1], [0.05, 1], [0.2, 0]]}]}],
        "default": "Fade"})
    # The tutorial's pointing hand: a swipe along the stick, a long press, a tap. The hand's holder is
    # placed by code, so the clips move its picture child only.
    write("anims/TutorialHand.json", {
        "clips": [
            {"name": "HandSwipe", "length": 1.2, "loop": True, "curves": [
                {"path": "Picture", "property": "position.x", "mode": "Smooth", "keys": [[0, -50], [0.6, 50], [1.2, -50]]}]},
            {"name": "Hold", "length": 1.4, "loop": True, "curves": [
                {"path": "Picture", "property": "scale", "mode": "Smooth", "keys": [[0, 1], [0.25, 0.82], [1.1, 0.82], [1.4, 1]]}]},
            {"name": "HandPointTutorial", "length": 0.7, "loop": True, "curves": [
                {"path": "Picture", "property": "position.y", "mode": "Smooth", "keys": [[0, 0], [0.2, -18], [0.7, 0]]}]},
        ],
        "states": [{"name": "HandSwipe"}, {"name": "Hold"}, {"name": "HandPointTutorial"}],
        "default": "HandSwipe"})
    write("anims/GoSign.json", {
        "clips": [{"name": "Bob", "length": 0.8, "loop": True,
                   "curves": [{"property": "rotation", "mode": "Smooth", "keys": [[0, -4], [0.4, 4], [0.8, -4]]}]}],
        "default": "Bob"})


# ---------------------------------------------------------------- player
def bone_node(name, bone, rotation=True, children=None):
    return obj(name, [c("BoneFollower", skeleton="@character", boneName=bone, followRotation=rotation)], children)


FEMALE_HURT = ["hurt_female_1", "hurt_female_2", "hurt_female_3"]


def player_template(name, skin, default_bullet, hurt, die):
    return obj(name, tag="Player", layer="Character", components=[
        # A snappy arc: about 2.9 units high and just over a second in the air.
        c("Rigidbody2D", bodyType="Dynamic", mass=1, gravityScale=2.2, freezeRotation=True,
          collisionDetection="Continuous"),
        # feet: grip on the ground; body and head slide along walls and ledge edges
        c("CircleCollider2D", radius=0.28, offset=[0, 0.28], sharedMaterial="Grip"),
        c("CircleCollider2D", radius=0.3, offset=[0, 1.25], sharedMaterial="Slippery"),
        c("BoxCollider2D", size=[0.63, 0.94], offset=[0, 0.8], sharedMaterial="Slippery"),
        c("PlayerControl", speed=4, jumpForce=560, facingRight=True, character="@character",
          bulletPos="@bulletPos", directionFirePos="@directionFirePos", Hand="@Hand", HandMelee="@HandMelee",
          defaultBullet=default_bullet, maxBullet=30, fireSpeed=500, shootForce=2000, MeleeRange=0.9,
          meleeSound="melee_hit", itemPickedSound="pickup_item", gunFireEffect="@bulletPos/GunFire",
          heldGuns=[player.held_gun_name(g) if g in player.HELD_GUNS else "" for g in player.GUN_IDS],
          muzzleOffsets=player.muzzle_offsets(),
          # By gun (Rattler, Fanshot, Wasp, grenade, service pistol, Lance, Thumper): the kick and the flash.
          gunRecoil=[0.05, 0.12, 0.04, 0, 0.03, 0.06, 0.1], gunFlashScale=[1.0, 1.6, 0.85, 1.0, 0.8, 1.25, 1.4],
          recoilReturn=1.2, knockbackDistance=0.3),
        # The catalogue says which skins are women; they get their own voice.
        c("PlayerHealth", HurtSound=hurt, DieSound=die, femaleHurtSound=FEMALE_HURT, femaleDieSound="die_female",
          characterDatabase="Characters"),
    ], children=[
        obj("character", [c("SkeletonAnimation", skeletonData="Player", initialSkinName=skin, animationName="stand_idle",
                            loop=True, sortingLayer="Characters", eventTarget="@")]),
        obj("groundCheck", position=[0, -0.15]),
        bone_node("bulletPos", "muzzle", children=[{"template": "Effects/GunFire", "name": "GunFire", "active": False}]),
        bone_node("directionFirePos", "aim"),
        bone_node("Hand", "hand", rotation=False),
        bone_node("HandMelee", "melee", rotation=False),
    ])


def players():
    male = ["hurt_male_1", "hurt_male_2", "hurt_male_3"]
    write("templates/Players/NewPlayer.json", player_template("NewPlayer", "rook", "BulletN", male, "die_male"))
    # Characters with their own template: a fixed look and the gun the catalogue gives them.
    write("templates/Players/character7.json", player_template("character7", "kestrel", "BulletL", male, "die_male"))
    write("templates/Players/character8.json", player_template("character8", "grist", "BulletM", male, "die_male"))


# ---------------------------------------------------------------- projectiles
def body(gravity=0.0, rotate=False, mass=1):
    return c("Rigidbody2D", bodyType="Dynamic", mass=mass, gravityScale=gravity, freezeRotation=not rotate,
             collisionDetection="Continuous")


def trail(time, width, c0, c1):
    return obj("Trail", [c("TrailRenderer", time=time, minVertexDistance=0.04, startWidth=width, endWidth=0,
                           startColor=c0, endColor=c1, maxPoints=24, sortingLayer="Effects")])


def sprite(name, layer="Effects", order=0):
    d = c("SpriteRenderer", sprite=name, sortingLayer=layer)
    if order:
        d["sortingOrder"] = order
    return d


def sound(volume=0.9):
    return c("AudioSource", playOnAwake=False, volume=volume)


def bullet(**fields):
    base = dict(isDestroyed=False, autoDestroyed=True, autoDestroyTime=1, effectExistTime=0.45)
    base.update(fields)
    return c("Bullet", **base)


def gun_templates():
    names = []
    for k in range(LEVELS):
        # Rattler: fast hot slugs with a yellow streak
        L = 0.26 + 0.05 * k
        names.append(("BulletM_%d" % k, obj("BulletM_%d" % k, layer="PlayerBullet", active=False, components=[
            body(), c("BoxCollider2D", isTrigger=True, size=[round(L, 3), 0.12]),
            sprite(PP + "SlugM_%d" % k), sound(),
            bullet(particleEffect="@Trail", isDestroyedOnHit=True, damage=[1, 1, 1, 2, 2][k],
                   fireSound="shot_machine_gun", blowSound="impact_bullet")],
            children=[trail(0.07, 0.06 + 0.01 * k, "#FFE27AFF", "#FF7A1A00")])))
        # Fanshot: a cone of fire in front of the muzzle that passes through everything in it
        FL, FW = 2.0 + 0.25 * k, 0.45 + 0.08 * k
        cone = [[0, 0], [round(FL * 0.7, 3), round(-FW * 0.92, 3)], [round(FL * 1.02, 3), 0],
                [round(FL * 0.7, 3), round(FW * 0.92, 3)]]
        names.append(("BulletS_%d" % k, obj("BulletS_%d" % k, layer="PlayerBullet", active=False, components=[
            body(), c("PolygonCollider2D", isTrigger=True, points=cone),
            sprite(PP + "BlastS_%d" % k),
            c("ParticleSystem", looping=False, duration=0.12, rateOverTime=0, bursts=[{"time": 0, "count": 10 + 2 * k}],
              maxParticles=24, startLifetime=[0.08, 0.13], startSpeed=[16, 22], startSize=[0.08, 0.12],
              startColor="#FFF3B0", startColor2="#FFB02E", direction=0, spread=34, worldSpace=True,
              sprite="Effects/Pellet", sortingLayer="Effects"),
            c("Animator", controller="BlastFade"), sound(),
            bullet(isBulletS=True, autoDestroyTime=0.1, isDestroyedOnHit=False, damage=[2, 3, 3, 4, 5][k],
                   fireSound="shot_shotgun", blowSound="impact_flesh")])))
        # Wasp: darts that zig-zag with a burning green tail
        names.append(("BulletD_%d" % k, obj("BulletD_%d" % k, layer="PlayerBullet", active=False, components=[
            body(), c("CircleCollider2D", isTrigger=True, radius=0.09 + 0.01 * k),
            sprite(PP + "DartD_%d" % k), sound(),
            bullet(particleEffect="@tail", isDestroyedOnHit=True, isRotateOnFlying=True, damage=[2, 2, 3, 3, 4][k],
                   fireSound="shot_chain", blowSound="impact_bullet")],
            children=[obj("tail", [c("ParticleSystem", looping=True, duration=1, rateOverTime=70 + 10 * k, maxParticles=40,
                                     startLifetime=[0.18, 0.3], startSpeed=[0.2, 0.7], startSize=[0.12, 0.2],
                                     startColor="#C8FF4A", startColor2="#FFE27A", direction=180, spread=50,
                                     sizeOverLife=[1, 0.6, 0], colorOverLife=["#FFFFFFFF", "#9CFF3AAA", "#2FA84F00"],
                                     worldSpace=True, sprite="Effects/Ember", sortingLayer="Effects")])])))
        # Service pistol: pellets; the top level fires a weaving pair of violet orbs
        if k < 4:
            names.append(("BulletN_%d" % k, obj("BulletN_%d" % k, layer="PlayerBullet", active=False, components=[
                body(), c("CircleCollider2D", isTrigger=True, radius=0.08 + 0.008 * k),
                sprite(PP + "PelletN_%d" % k), sound(),
                bullet(particleEffect="@Trail", isDestroyedOnHit=True, damage=[1, 1, 2, 2][k],
                       fireSound="shot_pistol", blowSound="impact_bullet")],
                children=[trail(0.06, 0.05, "#D9F2FFFF", "#3A8FCF00")])))
        else:
            # The parent flies straight and times the flight; its first child weaves across the line
            # of fire and does the damage (it passes through, so it is never switched off by itself).
            names.append(("BulletN_%d" % k, obj("BulletN_%d" % k, layer="PlayerBullet", active=False, components=[
                c("AddForceToBullet", speed=20), c("AutoDisable", autoDisableTime=1.0)],
                children=[obj("Bullet", layer="PlayerBullet", components=[
                    body(), c("CircleCollider2D", isTrigger=True, radius=0.13),
                    sprite(PP + "OrbN_%d" % k), sound(),
                    c("SinBullet", m_amplitude=0.32, m_period=0.28),
                    bullet(particleEffect="@Bullet/Trail", autoDestroyed=False, isDestroyedOnHit=False, damage=2,
                           fireSound="shot_double", blowSound="impact_bullet")],
                    children=[trail(0.12, 0.09, "#FF9AE6FF", "#B04AFF00")])])))
        # Lance: long cyan bolts that pierce
        LL, LH = 0.55 + 0.09 * k, 0.07 + 0.012 * k
        names.append(("BulletL_%d" % k, obj("BulletL_%d" % k, layer="PlayerBullet", active=False, components=[
            body(), c("BoxCollider2D", isTrigger=True, size=[round(LL, 3), round(LH * 2, 3)]),
            sprite(PP + "BoltL_%d" % k), sound(),
            bullet(particleEffect="@Trail", isDestroyedOnHit=False, particleExplosion="PlasmaBurst",
                   damage=[2, 2, 3, 3, 4][k], fireSound="shot_laser", blowSound="impact_metal")],
            children=[trail(0.1, 0.1 + 0.015 * k, "#7FF3FFFF", "#1A8FFF00")])))
        # Thumper: rockets that home in on the nearest enemy and burst
        names.append(("BulletC_%d" % k, obj("BulletC_%d" % k, layer="PlayerBullet", active=False, components=[
            body(gravity=0.4, rotate=True), c("CircleCollider2D", isTrigger=True, radius=0.1),
            sprite(PP + "RocketC_%d" % k), sound(),
            bullet(particleEffect="@Smoke", isDestroyedOnHit=True, isChasing=True, chasingVelocity=10 + k,
                   rotatingSpeed=520 + 40 * k, isAoeDamage=True, aoeRange=0.8 + 0.1 * k, layerMask=["Enemy"],
                   damage=[3, 4, 4, 5, 6][k], fireSound="missile_launch", blowSound="explosion_small")],
            children=[obj("Smoke", [c("ParticleSystem", looping=True, duration=1, rateOverTime=40, maxParticles=30,
                                      startLifetime=[0.3, 0.5], startSpeed=[0.1, 0.4], startSize=[0.14, 0.22],
                                      startColor="#D8DDE3", startColor2="#9AA3AD", direction=180, spread=30,
                                      sizeOverLife=[0.6, 1.2, 1.6], colorOverLife=["#FFFFFFCC", "#FFFFFF66", "#FFFFFF00"],
                                      worldSpace=True, sprite="Effects/Puff", sortingLayer="Effects")],
                              position=[-0.22, 0])])))
        # Pitch bomb: bounces twice, then bursts over an area
        names.append(("Geranade_%d" % k, obj("Geranade_%d" % k, layer="PlayerBullet", active=False, components=[
            body(gravity=2, rotate=True), c("CircleCollider2D", radius=0.45, sharedMaterial="Bouncy"),
            sprite(PP + "Grenade_%d" % k), sound(),
            bullet(particleEffect="@Fuse", isBouncing=True, BouncingIndex=2, isAoeDamage=True,
                   aoeRange=round(2.0 + 0.2 * k, 2), layerMask=["Enemy", "Ground", "Water"], isDestroyedOnHit=True, autoDestroyTime=3,
                   particleExplosion="GrenadeBlast", effectExistTime=0.9, damage=4 + k,
                   fireSound="grenade_throw", blowSound="grenade_blast")],
            children=[obj("Fuse", [c("ParticleSystem", looping=True, duration=1, rateOverTime=30, maxParticles=16,
                                     startLifetime=[0.15, 0.3], startSpeed=[0.4, 1.0], startSize=[0.06, 0.1],
                                     startColor="#FFE27A", startColor2="#FF7A1A", direction=90, spread=70,
                                     worldSpace=True, sprite="Effects/Ember", sortingLayer="Effects")],
                          position=[0.22, 0.75])])))
    names.append(("Cartouche", obj("Cartouche", layer="Fragment", active=False, components=[
        c("Rigidbody2D", bodyType="Dynamic", mass=1, gravityScale=1, angularDrag=0.5),
        c("BoxCollider2D", size=[0.28, 0.12], sharedMaterial="Debris"),
        sprite(PP + "Casing", layer="Default", order=5), c("AutoDisable", autoDisableTime=1.6)])))
    for name, doc in names:
        write("templates/Bullets/%s.json" % name, doc)
    return ["Bullets/" + n for n, _ in names]


def effect_templates():
    write("templates/Effects/GunFire.json", obj("GunFire", active=False, components=[
        sprite(PP + "MuzzleFlash", order=2), c("AutoDisable", autoDisableTime=0.06)]))

    def burst(name, flash, colors, count, speed, size, life, extra=None, shake=None, children=None):
        comps = [sprite(flash, order=3),
                 c("ParticleSystem", looping=False, duration=0.2, rateOverTime=0, bursts=[{"time": 0, "count": count}],
                   maxParticles=count + 8, startLifetime=life, startSpeed=speed, startSize=size,
                   startColor=colors[0], startColor2=colors[1], direction=90, spread=360, gravity=[0, -6], drag=1.5,
                   sizeOverLife=[1, 0.7, 0], worldSpace=True, sprite="Effects/Ember", sortingLayer="Effects"),
                 c("Animator", controller="EffectPop"), c("AutoDisable", autoDisableTime=0.5)]
        if extra:
            comps.insert(2, extra)
        if shake:
            comps.append(c("BlastShake", power=shake[0], seconds=shake[1]))
        write("templates/Effects/%s.json" % name, obj(name, active=False, components=comps, children=children))
        return "Effects/" + name

    out = [burst("NormalExplosion", "Effects/ImpactBurst", ["#FFE27A", "#FF7A1A"], 8, [2, 4], [0.08, 0.14], [0.2, 0.35]),
           burst("PlasmaBurst", "Effects/PlasmaRing", ["#FFFFFF", "#3AE0FF"], 10, [2, 5], [0.07, 0.12], [0.2, 0.3]),
           burst("GrenadeBlast", "Effects/Fireball", ["#FFE27A", "#FF5A1A"], 22, [3, 7], [0.12, 0.22], [0.3, 0.6],
                 extra=c("ParticleSystem", looping=False, duration=0.3, rateOverTime=0, bursts=[{"time": 0.05, "count": 10}],
                         maxParticles=12, startLifetime=[0.6, 1.0], startSpeed=[0.5, 1.5], startSize=[0.5, 0.9],
                         startColor="#6E675E", startColor2="#3A3630", direction=90, spread=160,
                         sizeOverLife=[0.6, 1.2, 1.5], colorOverLife=["#FFFFFFCC", "#FFFFFF88", "#FFFFFF00"],
                         worldSpace=True, sprite="Effects/Puff", sortingLayer="Effects"),
                 shake=(0.12, 0.3),
                 children=[effectkit.flash(size=(1.5, 1.9)), effectkit.debris(count=7, speed=(3, 6))])]
    # A coin dropped by an enemy: it grows to scale 2 as it comes out and flies to the HUD's coin
    # label, which it reaches in well under a second from anywhere on screen.
    write("templates/Effects/Dollar.json", obj("Dollar", active=False, components=[
        c("AudioSource", clip="coin", playOnAwake=False, volume=0.45), c("Coin", speed=16)],
        children=[obj("Face", [sprite("Pickups/Coin", order=8)], scale=0.45)]))
    return out  # the flying coin joins the pool through effect_pool_extras()


# ---------------------------------------------------------------- HUD
def rt(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None, stretch=False, **kw):
    if stretch:
        d = c("RectTransform", anchorMin=[0, 0], anchorMax=[1, 1], sizeDelta=[0, 0], **kw)
    else:
        d = c("RectTransform", anchorMin=list(anchor), anchorMax=list(anchor), anchoredPosition=list(pos),
              sizeDelta=list(size), **kw)
    if pivot:
        d["pivot"] = list(pivot)
    return d


def image(sprite_name=None, color=None, raycast=None, **kw):
    d = c("Image", **kw)
    if sprite_name:
        d["sprite"] = sprite_name
    if color:
        d["color"] = color
    if raycast is not None:
        d["raycastTarget"] = raycast
    return d


def text(s, size, align="MiddleCenter", color="#FFFFFF", bold=True):
    return c("Text", **textkit.fields(s), fontSize=size, alignment=align, color=color, bold=bold, wrap=False)


HUD_SPR = "UI/Hud/"


def pause_button(name, pos, size, sprite_name, icon, label):
    children = [obj("Icon", [rt(pos=(-size[0] / 2 + 44, 0), size=(52, 52)), image(HUD_SPR + icon, raycast=False)])]
    if label:
        children.append(obj("Label", [rt(pos=(22, 0), size=(size[0] - 90, size[1])), text(label, 30)]))
    return obj(name, [rt(pos=pos, size=size), image(HUD_SPR + sprite_name), c("Button")], children)


def switch(name, pos, icon):
    return obj(name, [rt(pos=pos, size=(86, 86)), image(HUD_SPR + "SwitchOn"), c("Button")],
               [obj("Icon", [rt(size=(54, 54)), image(HUD_SPR + icon, raycast=False)])])


def counter(name, pos, size, icon, icon_size, value, label_scale=None):
    label = obj("Count", [rt(anchor=(0, 0.5), pivot=(0, 0.5), pos=(icon_size + 14, 0), size=(size[0] - icon_size - 20, size[1])),
                          text(value, 26, "MiddleLeft")])
    if label_scale:
        label["scale"] = label_scale
        label["components"][0]["sizeDelta"] = [round((size[0] - icon_size - 20) / label_scale, 1), round(size[1] / label_scale, 1)]
        label["components"][1]["fontSize"] = 22
    return obj(name, [rt(anchor=(0, 1), pivot=(0, 1), pos=pos, size=size), image(HUD_SPR + "Pill", raycast=False)],
               [obj("Icon", [rt(anchor=(0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(icon_size, icon_size)),
                             image(icon, raycast=False, preserveAspect=True)]), label])


def on(target, component, call, arg=None):
    d = {"target": target, "component": component, "call": call}
    if arg is not None:
        d["arg"] = arg
    return d


def star_row(name, pos, size, count=3, extra=None, sprite_name="Star"):
    """Star images side by side, centred on pos."""
    step = size + 14
    stars = [obj("Star%d" % i, [rt(pos=(round((i - (count - 1) / 2) * step, 1), 0), size=(size, size)),
                                image(HUD_SPR + sprite_name, raycast=False)]) for i in range(count)]
    comps = [rt(pos=pos, size=(count * step, size))]
    if extra:
        comps.append(extra)
    return obj(name, comps, stars)


def star_slots(name, pos, size, count=3):
    """The empty outlines a star row fills, drawn under it."""
    return star_row(name, pos, size, count, sprite_name="StarEmpty")


def offer_button(name, size, sprite_name, icon, label, label_comps=None, extra=None, on_click=None):
    """A continue offer filling its parent group: an icon and a price or a word."""
    w, h = size
    comps = [rt(stretch=True), image(HUD_SPR + sprite_name), c("Button", onClick=on_click) if on_click else c("Button")]
    if extra:
        comps.append(extra)
    return obj(name, comps, [
        obj("Icon", [rt(pos=(-w / 2 + 46, 0), size=(54, 54)), image(HUD_SPR + icon, raycast=False, preserveAspect=True)]),
        obj("Price", [rt(pos=(30, 0), size=(w - 100, h)), text(label, 34)] + (label_comps or [])),
    ])


def lose_panel():
    """The continue board (countdown, coin, heart and video offers, skip, like) and the failed board
    (stars earned, restart, home). Shown by the level 2.5 s after the player falls."""
    L = "@LosePanel/"
    C = L + "Continue/"
    offer = (250, 92)
    return obj("LosePanel", [
        rt(size=(680, 470)), c("CanvasGroup"), c("Animator", controller="Panel", unscaledTime=True),
        image(HUD_SPR + "Frame"),
        c("LosePanel", resumeButton=C + "Resume", likeButton=C + "Like", buyLifeButton=C + "CoinOffer",
          ShowVideoBtn=C + "VideoRewardBuy/VideoOffer", HeartLifeBtn=C + "HeartBuy/HeartOffer",
          continueGroup=L + "Continue", failedGroup=L + "Failed", continueText=C + "Countdown",
          VideoRewardBuy=C + "VideoRewardBuy", HeartBuy=C + "HeartBuy", StarPanel=L + "Failed/Stars"),
    ], [
        obj("Title", [rt(pos=(0, 185), size=(480, 70)), text("DOWN!", 46, color="#E5383B")]),
        obj("Continue", [rt(stretch=True)], [
            obj("Prompt", [rt(pos=(0, 122), size=(480, 44)), text("CONTINUE?", 30)]),
            obj("Countdown", [rt(pos=(0, 52), size=(160, 96)), text("5", 78, color="#FFB02E")]),
            obj("CoinOffer", [rt(pos=(-150, -62), size=offer), image(HUD_SPR + "ButtonBlue"), c("Button")], [
                obj("Icon", [rt(pos=(-offer[0] / 2 + 46, 0), size=(54, 54)),
                             image(HUD_SPR + "Coin", raycast=False, preserveAspect=True)]),
                obj("Price", [rt(pos=(30, 0), size=(offer[0] - 100, offer[1])), text("2500", 34), c("UpdatePriceText")]),
            ]),
            # From the second death of a level on: the price grows with every continue and the zone.
            obj("HeartBuy", [rt(pos=(150, -62), size=offer)], [
                offer_button("HeartOffer", offer, "ButtonBlue", "HeartSmall", "0", [c("UpdatePriceHeart")]),
            ], active=False),
            # The first death only. With no video provider the offer answers that no video is available.
            obj("VideoRewardBuy", [rt(pos=(150, -62), size=offer)], [
                offer_button("VideoOffer", offer, "Button", "IconResume", "FREE", extra=c(
                    "ContinueVideoOffer", netWorkErrorText=C + "VideoRewardBuy/NoVideo", _panel="@LosePanel"),
                    on_click=[on(C + "VideoRewardBuy/VideoOffer", "ContinueVideoOffer", "ShowRewardedAd")]),
                obj("NoVideo", [rt(pos=(0, -64), size=(300, 32)), text("No videos to show!", 20, color="#FFE27A")],
                    active=False),
            ]),
            obj("Resume", [rt(pos=(0, -172), size=(300, 62)), image(HUD_SPR + "Pill"), c("Button", onClick=[
                on("@LosePanel", "LosePanel", "CancelFail"), on("@LosePanel", "LosePanel", "ShowFailedBoard")])],
                [obj("Label", [rt(stretch=True), text("NO THANKS", 26, color="#D8DDE3")])]),
            obj("Like", [rt(pos=(280, 185), size=(70, 70)), image(HUD_SPR + "SwitchOn"), c("Button")],
                [obj("Icon", [rt(size=(44, 44)), image(HUD_SPR + "IconLike", raycast=False)])]),
        ]),
        # Keys and pads reach the failed board's buttons; the continue offers stay for touch and mouse,
        # so a jump pressed on and on while falling never buys a continue.
        # The failed board has its own look: a dark red plate over the frame, a red banner title.
        obj("Failed", [rt(stretch=True), c("UiNavigationScope", firstSelected="@LosePanel/Failed/Restart")], [
            obj("Plate", [rt(stretch=True), image(HUD_SPR + "Frame", color="#B05050FF", raycast=False)]),
            obj("Banner", [rt(pos=(0, 120), size=(560, 64)), image(HUD_SPR + "Pill", color="#8E1B1FFF", raycast=False)]),
            obj("Label", [rt(pos=(0, 120), size=(520, 50)), text("MISSION FAILED", 34, color="#FFD9D0")]),
            star_slots("Slots", (0, 30), 84),
            star_row("Stars", (0, 30), 84),
            pause_button("Restart", (-98, -110), (182, 78), "ButtonBlue", "IconRestart", None),
            pause_button("Home", (98, -110), (182, 78), "ButtonBlue", "IconHome", None),
        ], active=False),
    ], active=False)


def win_panel():
    """Shown when the stage's last monster dies: the stars earned, restart and home."""
    # Its "Show" clip keeps it clear (buttons off) while the last enemy's death plays out, then brings
    # it in; WinBoard then fills the stars one by one and counts the coins earned.
    W = "@WinPanel/"
    return obj("WinPanel", [rt(size=(620, 440)), c("CanvasGroup"), c("Animator", controller="WinBoard", unscaledTime=True),
                            image(HUD_SPR + "Frame"), c("UiNavigationScope", firstSelected="@WinPanel/Home"),
                            c("WinBoard", stars=[W + "Stars/Star%d" % i for i in range(3)], coinsLabel=W + "Coins/Count",
                              revealTime=1.6, starInterval=0.35, starPop=0.25, countTime=1.0)], [
        obj("Title", [rt(pos=(0, 160), size=(560, 70)), text("MISSION COMPLETE", 44, color="#FFB02E")]),
        star_slots("Slots", (0, 64), 96),
        star_row("Stars", (0, 64), 96),
        obj("Coins", [rt(pos=(0, -30), size=(220, 56)), image(HUD_SPR + "Pill", raycast=False)], [
            obj("Icon", [rt(anchor=(0, 0.5), pivot=(0, 0.5), pos=(10, 0), size=(44, 44)),
                         image(HUD_SPR + "Coin", raycast=False, preserveAspect=True)]),
            obj("Count", [rt(anchor=(0, 0.5), pivot=(0, 0.5), pos=(64, 0), size=(146, 56)), text("+0", 32, "MiddleLeft",
                                                                                               color="#FFE27A")]),
        ]),
        pause_button("Restart", (-98, -128), (182, 78), "ButtonBlue", "IconRestart", None),
        pause_button("Home", (98, -128), (182, 78), "ButtonBlue", "IconHome", None),
        rewards_ui.treasure_chest("@WinPanel/"),
    ], active=False)


# The real controls: (name, anchor, anchored position, size, sprite, colour). The controls panel
# edits copies of them and lays them out for each screen at level start.
CONTROLS = [
    ("Joystick", (0, 0), (180, 170), (320, 320), None, None),
    ("Grenade", (1, 0), (-430, 88), (124, 124), "GrenadeButton", "#FFFFFF4D"),
    ("Fire", (1, 0), (-270, 152), (176, 176), "FireButton", None),
    ("Jump", (1, 0), (-104, 92), (146, 146), "JumpButton", "#FFFFFF4D"),
]


def controls_panel():
    """The controls panel opened from the pause panel: drag the copies in the lower half of the
    screen, size the selected one with its slider, Done or Reset. It starts active: at level start it
    lays the real controls out for the screen and hides itself."""
    P = "@SettingControlPanel/"
    cfg = lambda call, arg=None: on("@SettingControlPanel", "ConfigController", call, arg)
    copies, sliders = [], []
    for i, (name, anchor, pos, size, sprite_name, color) in enumerate(CONTROLS):
        press = c("HoldButton", transition="None", onPress=[cfg("OnSelectedControl", i)],
                  onRelease=[cfg("DeselectedControl")])
        if sprite_name is None:
            copies.append(obj(name + "Copy", [rt(anchor=anchor, pos=pos, size=size), image(color="#FFFFFF14"), press],
                              [obj("Base", [rt(size=(230, 230)), image(HUD_SPR + "StickBase", raycast=False)],
                                   [obj("Knob", [rt(size=(104, 104)), image(HUD_SPR + "StickKnob", raycast=False)])])]))
        else:
            copies.append(obj(name + "Copy", [rt(anchor=anchor, pos=pos, size=size), image(HUD_SPR + sprite_name), press]))
        slider = "Slider" + name
        sliders.append(obj(slider, [
            rt(anchor=(0.5, 1), pos=(0, -190), size=(460, 30)), image("UI/Track", color="#1B1F33"),
            c("Slider", value=0.5, fillRect=P + slider + "/Fill", handleRect=P + slider + "/Handle",
              onValueChanged=[cfg("OnChangeControlSize", i)]),
        ], [
            obj("Fill", [rt(stretch=True), image("UI/Track", color="#FFB02E", raycast=False)]),
            obj("Handle", [rt(size=(44, 44)), image("UI/Knob")]),
            obj("Label", [rt(pos=(0, 40), size=(460, 36)), text(name.upper() + " SIZE", 24, color="#D8DDE3")]),
        ], active=(i == 0)))
    return obj("SettingControlPanel", [
        rt(stretch=True),
        c("ConfigController", realControl=["@Controls/" + n for n, *_ in CONTROLS],
          joystickObj=P + "JoystickCopy", grenadeObj=P + "GrenadeCopy", fireObj=P + "FireCopy",
          jumpObj=P + "JumpCopy", sliders=[P + "Slider" + n for n, *_ in CONTROLS], pausePanel="@PausePanel"),
        c("UiNavigationScope", firstSelected=P + "Done"),
    ], [
        obj("Shade", [rt(stretch=True, ignoreSafeArea=True), image(HUD_SPR + "Plain", color="#0B0C12A0")]),
        obj("Hint", [rt(anchor=(0.5, 1), pos=(0, -60), size=(900, 44)),
                     text("DRAG A CONTROL IN THE LOWER HALF, SIZE IT WITH THE SLIDER", 26)]),
        obj("Divider", [rt(anchor=(0.5, 0.5), size=(1280, 4), ignoreSafeArea=True),
                        image(HUD_SPR + "Plain", color="#FFFFFF30", raycast=False)]),
    ] + sliders + [
        obj("Reset", [rt(pos=(-120, 110), size=(200, 72)), image(HUD_SPR + "ButtonBlue"),
                      c("Button", onClick=[cfg("ResetDefault")])],
            [obj("Label", [rt(stretch=True), text("RESET", 30)])]),
        obj("Done", [rt(pos=(120, 110), size=(200, 72)), image(HUD_SPR + "Button"),
                     c("Button", onClick=[cfg("Done"), cfg("Close")])],
            [obj("Label", [rt(stretch=True), text("DONE", 30)])]),
    ] + copies)


# The actions the options panel rebinds, in the order the game keeps them.
BINDABLE = ["MOVE LEFT", "MOVE RIGHT", "AIM UP", "CROUCH", "FIRE", "JUMP", "GRENADE", "PAUSE"]
OPTIONS = [("LeftHanded", "OnClickLeftHanded"), ("Shake", "OnClickShake"), ("Flash", "OnClickFlash"),
           ("Feedback", "OnClickFeedback"), ("Stick", "OnClickStick")]


def controls_options(prefix, hide_while_open=None):
    """The controls options panel: a row per action with its key and pad button (press one, then the
    key or button to bind), and the comfort options. `prefix` is the panel's own reference path."""
    P = prefix + "/"
    W = P + "Window/"
    opt = lambda call, arg=None: on(prefix, "ControlsOptions", call, arg)

    def small_button(name, pos, size, calls, sprite="ButtonBlue", font=22, caption=""):
        return obj(name, [rt(pos=pos, size=size), image(HUD_SPR + sprite), c("Button", onClick=calls)],
                   [obj("Label", [rt(stretch=True), text(caption, font)])])

    rows = [obj("KeyHeader", [rt(pos=(-170, 250), size=(190, 36)), text("KEY", 22, color="#FFB02E")]),
            obj("PadHeader", [rt(pos=(40, 250), size=(190, 36)), text("PAD", 22, color="#FFB02E")])]
    for i, name in enumerate(BINDABLE):
        y = 200 - i * 52
        rows += [
            obj("Action%d" % i, [rt(pos=(-360, y), size=(170, 44)), text(name, 22, "MiddleLeft", color="#D8DDE3")]),
            small_button("Key%d" % i, (-170, y), (190, 44), [opt("OnClickKey", i)]),
            small_button("Pad%d" % i, (40, y), (190, 44), [opt("OnClickPad", i)]),
        ]
    for j, (name, call) in enumerate(OPTIONS):
        rows.append(small_button(name, (300, 200 - j * 70), (300, 56), [opt(call)], sprite="Pill"))
    rows += [
        obj("Prompt", [rt(pos=(0, -225), size=(880, 36)), text("", 22, color="#FFE27A")]),
        small_button("ResetKeys", (-150, -272), (240, 56), [opt("OnClickResetBindings")], caption="RESET KEYS"),
        small_button("Close", (150, -272), (240, 56), [opt("Close")], sprite="Button", font=26, caption="CLOSE"),
    ]
    fields = dict(keyLabels=[W + "Key%d/Label" % i for i in range(len(BINDABLE))],
                  padLabels=[W + "Pad%d/Label" % i for i in range(len(BINDABLE))],
                  leftHandedLabel=W + "LeftHanded/Label", shakeLabel=W + "Shake/Label", flashLabel=W + "Flash/Label",
                  feedbackLabel=W + "Feedback/Label", stickLabel=W + "Stick/Label", promptLabel=W + "Prompt")
    if hide_while_open:
        fields["hideWhileOpen"] = hide_while_open
    doc = obj(prefix.split("/")[-1].lstrip("@"), [rt(stretch=True, ignoreSafeArea=True), image(HUD_SPR + "Plain", color="#0B0C12C8"),
                                      c("ControlsOptions", **fields), c("UiNavigationScope", firstSelected=W + "Close")],
              [obj("Window", [rt(size=(940, 620)), image(HUD_SPR + "Frame")], rows)], active=False)
    # The binding and option labels start empty: the panel writes them when it opens.
    return doc


# The controls tutorial of the first zone, one row per step: (element, instruction, hand rotation,
# delay). The rules of each step (hold or tap, how long) go by its index; the last step is the failed
# board's restart button, shown once after the first death.
TUTORIAL_STEPS = [
    ("@Controls/Joystick", "SLIDE THE STICK TO RUN AND AIM", 180, 1.0),
    ("@Controls/Fire", "HOLD TO FIRE", 180, 0),
    ("@Controls/Jump", "TAP TO JUMP", 180, 0),
    ("@Controls/Grenade", "TAP TO THROW A GRENADE", 180, 0),
    ("@TopLeft/Hearts", "YOUR HEALTH", 0, 0),
    ("@TopLeft/Ammo", "AMMUNITION OF YOUR GUN", 0, 0),
    ("@TopLeft/Grenades", "GRENADES LEFT", 0, 0),
    ("@TopRight/Coins", "COINS FROM FALLEN ENEMIES", 0, 0),
    ("@TopRight/Hearts", "HEARTS BUY CONTINUES", 0, 0),
    ("@StarsPanel", "COINS FILL THE STARS", 0, 0),
    ("@LosePanel/Failed/Restart", "", 180, 0),
]


def controls_tutorial():
    T = "@Tutorial/"
    steps = [{"ItemStep": e, "TextShow": textkit.key_of(t) if t else "", "Zpos": z, "DelayTime": d, "isSetParentFirst": True,
              "isIndexNotFather": False} for e, t, z, d in TUTORIAL_STEPS]
    return obj("Tutorial", [
        rt(stretch=True),
        c("ControllerTutorial", Bg=T + "Bg", hand=T + "Hand", HandColor=T + "Hand/Picture", Content=T + "Content",
          TutoObj="@Controls/Joystick", _losePanel="@LosePanel", _ItemInfor=steps),
    ], [
        # Blocks touches everywhere but on the element lifted under it.
        obj("Bg", [rt(stretch=True, ignoreSafeArea=True), image("Generic/WhiteSquare", color="#05060DB4")]),
        obj("Content", [rt(pos=(0, 40), size=(1100, 70)), text("", 40, color="#FFE27A")]),
        obj("Hand", [rt(size=(10, 10)), c("Animator", controller="TutorialHand")], [
            obj("Picture", [rt(pivot=(0.5, 1), size=(86, 140)), image("UI/Menu/Hand", raycast=False)]),
        ]),
    ])


def hud_template():
    hearts = [obj("Heart%d" % i, [c("RectTransform"), image(HUD_SPR + "Heart", color="#FFFFFF26", raycast=False)]) for i in range(6)]
    stars_back = [obj("Back%d" % i, [c("RectTransform"), image(HUD_SPR + "Star", color="#00000055", raycast=False)])
                  for i in range(3)]
    stars = [obj("Star%d" % i, [c("RectTransform"), image(HUD_SPR + "Star", raycast=False, imageType="Filled",
                                                          fillMethod="Horizontal", fillAmount=0)]) for i in range(3)]
    doc = obj("HUD", [
        c("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=10, referenceResolution=[1280, 720], screenMatchMode="Expand",
          matchWidthOrHeight=1),
        c("RectTransform"),
        c("OnScreenControls", controls="@Controls", fadeTime=0.35, hiddenAlpha=0, joystick="@Controls/Joystick",
          buttons=["@Controls/Grenade", "@Controls/Fire", "@Controls/Jump"]),
        # The fight shows through the controls, more so where the player or an enemy is behind one.
        c("SeeThroughControls", controls=["@Controls/" + n for n in ("Joystick", "Grenade", "Fire", "Jump")],
          clearAlpha=0.7, behindAlpha=0.3, fadeSpeed=5, figureHeight=1.2),
    ], [
        obj("Blood", [rt(stretch=True, ignoreSafeArea=True), image(HUD_SPR + "BloodRim", raycast=False)], active=False),
        obj("Controls", [rt(stretch=True), c("CanvasGroup")], [
            obj("Joystick", [rt(anchor=CONTROLS[0][1], pos=CONTROLS[0][2], size=CONTROLS[0][3]), image(color="#FFFFFF00"),
                             c("CanvasGroup"), c("Joystick", knob="@Controls/Joystick/Base/Knob", background="@Controls/Joystick/Base",
                               movementRange=72, deadZone=0.12)],
                [obj("Base", [rt(size=(230, 230)), image(HUD_SPR + "StickBase", raycast=False)],
                     [obj("Knob", [rt(size=(104, 104)), image(HUD_SPR + "StickKnob", raycast=False)])])]),
            obj("Grenade", [rt(anchor=(1, 0), pos=(-430, 88), size=(124, 124)),
                            image(HUD_SPR + "GrenadeButton", color="#FFFFFF4D"), c("HoldButton", transition="None"),
                            c("CanvasGroup")]),
            obj("Fire", [rt(anchor=(1, 0), pos=(-270, 152), size=(176, 176)), image(HUD_SPR + "FireButton"),
                         c("HoldButton"), c("CanvasGroup")]),
            obj("Jump", [rt(anchor=(1, 0), pos=(-104, 92), size=(146, 146)),
                         image(HUD_SPR + "JumpButton", color="#FFFFFF4D"), c("HoldButton", transition="None"),
                         c("CanvasGroup")]),
        ]),
        obj("TopLeft", [rt(anchor=(0, 1), pivot=(0, 1), pos=(22, -16), size=(420, 120))], [
            obj("Hearts", [rt(anchor=(0, 1), pivot=(0, 1), pos=(0, 0), size=(340, 48)),
                           c("GridLayoutGroup", cellSize=[50, 46], spacing=[6, 0], constraintCount=6)], hearts),
            counter("Ammo", (0, -56), (196, 50), "ui/gun_n", 76, "∞"),
            counter("Grenades", (206, -56), (128, 50), HUD_SPR + "GrenadeIcon", 38, "0"),
        ]),
        obj("TopRight", [rt(anchor=(1, 1), pivot=(1, 1), pos=(-22, -16), size=(560, 64))], [
            obj("Pause", [rt(anchor=(1, 1), pivot=(1, 1), pos=(0, 0), size=(68, 68)), image(HUD_SPR + "PauseButton"),
                          c("Button")]),
            counter("Coins", (276, -8), (190, 50), HUD_SPR + "Coin", 40, "0", label_scale=1.301128),
            counter("Hearts", (112, -8), (150, 50), HUD_SPR + "HeartSmall", 38, "0"),
        ]),
        obj("StarsBack", [rt(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -14), size=(180, 52)),
                          c("GridLayoutGroup", cellSize=[52, 52], spacing=[12, 0], constraintCount=3)], stars_back),
        obj("StarsPanel", [rt(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -14), size=(180, 52)),
                           c("GridLayoutGroup", cellSize=[52, 52], spacing=[12, 0], constraintCount=3)], stars),
        obj("PauseBackground", [rt(stretch=True, ignoreSafeArea=True), image(HUD_SPR + "Plain", color="#0B0C12B0")],
            active=False),
        # The boards answer keys and pads too (their scopes are live only while they show).
        obj("PausePanel", [rt(size=(580, 470)), c("CanvasGroup"), c("Animator", controller="Panel", unscaledTime=True),
                           image(HUD_SPR + "Frame"), c("UiNavigationScope", firstSelected="@PausePanel/Resume")], [
            obj("Title", [rt(pos=(0, 180), size=(480, 70)), text("PAUSED", 46, color="#FFB02E")]),
            pause_button("Resume", (0, 92), (380, 84), "Button", "IconResume", "RESUME"),
            pause_button("Restart", (-98, 0), (182, 78), "ButtonBlue", "IconRestart", None),
            pause_button("Home", (98, 0), (182, 78), "ButtonBlue", "IconHome", None),
            pause_button("Shop", (-98, -92), (182, 78), "ButtonBlue", "IconShop", "SHOP"),
            obj("Controls", [rt(pos=(98, -92), size=(182, 78)), image(HUD_SPR + "ButtonBlue"), c("Button", onClick=[
                on("@SettingControlPanel", "ConfigController", "Open")])],
                [obj("Label", [rt(stretch=True), text("CONTROLS", 24)])]),
            switch("Music", (-180, -180), "IconMusic"),
            switch("Sound", (-80, -180), "IconSound"),
            obj("Options", [rt(pos=(110, -180), size=(220, 72)), image(HUD_SPR + "ButtonBlue"), c("Button", onClick=[
                on("@ControlsOptions", "ControlsOptions", "Open")])],
                [obj("Label", [rt(stretch=True), text("OPTIONS", 26)])]),
        ], active=False),
        controls_options("@ControlsOptions", hide_while_open="@PausePanel"),
        controls_panel(),
        lose_panel(),
        win_panel(),
        # The fade-in: the last child, so it covers everything of the HUD (the controller also
        # moves it last when the fade starts).
        obj("BackPanel", [rt(stretch=True, ignoreSafeArea=True), image(HUD_SPR + "Plain", color="#000000FF", raycast=False)]),
    ])
    # centre the icon-only buttons' icons
    def centre(node):
        for b in node.get("children", []):
            if b["name"] in ("Restart", "Home") and b.get("components", [{}])[-1].get("type") == "Button":
                b["children"][0]["components"][0]["anchoredPosition"] = [0, 0]
            centre(b)
    centre(doc)
    write("templates/UI/HUD.json", doc)
    # The first zone's HUD adds the controls tutorial above the panels and below the fade-in.
    tutorial = copy.deepcopy(doc)
    tutorial["children"].insert(len(tutorial["children"]) - 1, controls_tutorial())
    for child in tutorial["children"]:
        if child["name"] == "LosePanel":
            for comp in child["components"]:
                if comp["type"] == "LosePanel":
                    comp["_Tutorial"] = "@Tutorial"
    write("templates/UI/HUDTutorial.json", tutorial)


# ---------------------------------------------------------------- the scene
GROUND_TOP = -2.6


def ground(name, x0, x1, top=GROUND_TOP, depth=3.0):
    w = x1 - x0
    segs = []
    x = 0.0
    i = 0
    while x < w - 1e-6:
        tile = obj("Tile%d" % i, [sprite("Level/GroundBlock", layer="Default")], position=[round(x, 3), 0])
        if w - x < 4.0 - 1e-6:
            tile["scale"] = [round((w - x) / 4.0, 4), 1]  # the last block ends with the collider
        segs.append(tile)
        x += 4.0
        i += 1
    return obj(name, [c("BoxCollider2D", size=[w, depth], offset=[w / 2, -depth / 2], sharedMaterial="Grip")], segs,
               layer="Ground", position=[x0, top])


def ledge(name, x, top, width=2.0):
    tiles = [obj("Tile%d" % i, [sprite("Level/Ledge", layer="Default")], position=[2.0 * i, 0]) for i in range(int(width // 2))]
    return obj(name, [c("BoxCollider2D", size=[width, 0.4], offset=[width / 2, -0.2], sharedMaterial="Grip")], tiles,
               layer="HalfGround", position=[x, top])


def wall(name, x, height):
    rows = int(round(height / 0.6))
    tiles = [obj("Brick%d" % i, [sprite("Level/WallBlock", layer="Default")], position=[0, 0.6 * i]) for i in range(rows)]
    return obj(name, [c("BoxCollider2D", size=[0.8, 0.6 * rows], offset=[0.4, 0.3 * rows], sharedMaterial="Slippery")],
               tiles, layer="Ground", position=[x, GROUND_TOP])


def target(name, pos, kind="Target", hp=8, size=(0.8, 1.55), offset=(0, 1.0), tag=None, melee_only=False):
    o = obj(name, [c("Rigidbody2D", bodyType="Kinematic"),
                   c("BoxCollider2D", isTrigger=True, size=list(size), offset=list(offset)),
                   sprite("Level/" + kind, layer="Default", order=1),
                   c("BaseEnemy", hp=hp, dollarRewared=0, isNotAllowMeleeAttack=melee_only)],
            layer="Enemy", position=list(pos))
    if tag:
        o["tag"] = tag
    return o


def bg_piece(name, sprite_name, x, y, order, layer="Background"):
    return obj(name, [sprite(sprite_name, layer=layer, order=order)], position=[round(x, 3), round(y, 3)])


def scene(bullet_templates, effect_names):
    cam = obj("Main Camera", tag="MainCamera", position=[0, 0, -10], components=[
        c("Camera", orthographicSize=4, backgroundColor="#9AD8FF"),
        c("CameraFollow", offset=[1.5, 0], smoothTime=0.18, lookAhead=1.2, lookAheadSpeed=2.5, followX=True,
          followY=False),
        # The follow's offset puts the running player just right of the stick on every screen shape.
        c("ControlsFraming", stick="@HUD/Controls/Joystick", clearance=0.57),
        # The side walls stand at the view's edges on every screen shape (7.4 on 16:9).
        c("ViewBounders", leftBounder="@Main Camera/LeftBounder", rightBounder="@Main Camera/RightBounder",
          margin=0.29),
        # A short stop when the player is hurt. Kills stop nothing yet: a stop there moves the tightest
        # fights' timing more than the built-in player copes with.
        c("HitStop", killSeconds=0, hurtSeconds=0.06, stopTimeScale=0.05),
        c("AudioSource", playOnAwake=False),
        c("GameController",
          clickedBtnSound="button_click", rightBounder="@Main Camera/RightBounder",
          leftBounder="@Main Camera/LeftBounder",
          buttonImages=["@HUD/Controls/Jump", "@HUD/Controls/Grenade"],
          grenadeLbl="@HUD/TopLeft/Grenades/Count", armorLbl="@HUD/TopLeft/Ammo/Count",
          moneyLbl="@HUD/TopRight/Coins/Count", HeartText="@HUD/TopRight/Hearts/Count",
          gundataBase="Guns", zoneName="zone1",
          heartSprites=["@HUD/TopLeft/Hearts/Heart%d" % i for i in range(6)],
          bloodyScreen="@HUD/Blood", joyStickObj="@HUD/Controls/Joystick",
          enemyPooler="@enemyPooler", bulletPooler="@bulletPooler", effectPooler="@effectPooler",
          _AmmoSprt="@HUD/TopLeft/Ammo/Icon",
          _gunSpri=["ui/gun_m", "ui/gun_s", "ui/gun_d", "ui/gun_grenade", "ui/gun_n", "ui/gun_l", "ui/gun_c"],
          BackPanel="@HUD/BackPanel", musicBtnSprites=[HUD_SPR + "SwitchOn", HUD_SPR + "SwitchOff"],
          musicBtnImage="@HUD/PausePanel/Music", soundBtnImage="@HUD/PausePanel/Sound",
          pausePanel="@HUD/PausePanel", pauseBackground="@HUD/PauseBackground", failedPanel="@HUD/LosePanel",
          winPanel="@HUD/WinPanel", settingControlPanel="@HUD/SettingControlPanel",
          controlsOptions="@HUD/ControlsOptions",
          StarsPanel="@HUD/StarsPanel", _tableSpr="Props/VideoSign"),
    ], children=[
        # The left edge keeps the player on screen; the right one is the fight-zone wall, off until needed.
        obj("LeftBounder", [c("BoxCollider2D", size=[0.6, 14], sharedMaterial="Slippery")], position=[-7.4, 0, 10]),
        obj("RightBounder", [c("BoxCollider2D", size=[0.6, 14], sharedMaterial="Slippery")], position=[7.4, 0, 10],
            active=False),
        obj("GoText", [c("TextMesh", **textkit.fields("GO!"), characterSize=1.4, color="#FFB02E", bold=True, sortingLayer="UI"),
                       c("Animator", controller="GoSign")], position=[0, 1.5, 10], scale=0),
        obj("Sky", [sprite("Level/Sky", layer="Background", order=-20)], position=[-10, -4.1, 10], scale=[20, 8.2]),
    ])

    def hold(path, press, release, press_arg=None, release_arg=None):
        p = {"target": "@Main Camera", "component": "GameController", "call": press}
        r = {"target": "@Main Camera", "component": "GameController", "call": release}
        if press_arg is not None:
            p["arg"] = press_arg
        if release_arg is not None:
            r["arg"] = release_arg
        return {"path": path, "components": [{"type": "HoldButton", "onPress": [p], "onRelease": [r]}]}

    def click(path, call):
        return {"path": path, "components": [{"type": "Button", "onClick": [
            {"target": "@Main Camera", "component": "GameController", "call": call}]}]}

    gc = lambda call, arg=None: dict({"target": "@Main Camera", "component": "GameController", "call": call},
                                     **({"arg": arg} if arg is not None else {}))
    hud = {"template": "UI/HUD", "name": "HUD", "overrides": [
        {"path": "", "components": [{"type": "OnScreenControls",
                                     "onJumpDown": [gc("OnJumpPlayer")], "onJumpUp": [gc("OnUpJumpButton")],
                                     "onFireDown": [gc("OnPlayerFire", True)], "onFireUp": [gc("OnPlayerFire", False)],
                                     "onGrenadeDown": [gc("OnThrowGrenade")], "onGrenadeUp": [gc("OnUpGrenadeButton")],
                                     "onAimStart": [gc("SetRotateHand", True)],
                                     "onAimEnd": [gc("SetRotateHand", False), gc("ResetHandRotation")],
                                     "onDebugGun": [gc("PlayerChangeGun")]}]},
        {"path": "Controls/Joystick", "components": [{"type": "Joystick", "onTouched": [gc("SetRotateHand", True)],
                                                      "onReleased": [gc("SetRotateHand", False), gc("ResetHandRotation")]}]},
        hold("Controls/Fire", "OnPlayerFire", "OnPlayerFire", True, False),
        hold("Controls/Jump", "OnJumpPlayer", "OnUpJumpButton"),
        hold("Controls/Grenade", "OnThrowGrenade", "OnUpGrenadeButton"),
        click("TopRight/Pause", "OnClickPause"),
        click("PausePanel/Resume", "OnClickResume"),
        click("PausePanel/Restart", "OnClickRestart"),
        click("PausePanel/Home", "OnClickHome"),
        click("PausePanel/Shop", "OnClickButtonShop"),
        click("PausePanel/Music", "OnClickMusic"),
        click("PausePanel/Sound", "OnClickSound"),
        click("LosePanel/Continue/CoinOffer", "OnClickBuyToRespawn"),
        click("LosePanel/Continue/HeartBuy/HeartOffer", "OnClickBuyHeartsToRespawn"),
        click("LosePanel/Continue/Like", "OnClickLike"),
        click("LosePanel/Failed/Restart", "OnClickRestart"),
        click("LosePanel/Failed/Home", "OnClickHome"),
        click("WinPanel/Restart", "OnClickRestart"),
        click("WinPanel/Home", "OnClickHome"),
    ]}

    # Strip, left to right: start, targets, ledges, pit, wall, low and high targets, a gate, the door,
    # then open ground where the remaining enemy kinds come one by one, and the end.
    # Ledges leave 1.9 units under them, so a standing player walks beneath.
    global SHELL
    SHELL = Shell(cam, hud, bullet_templates, effect_names)
    objects = [
        ground("Ground1", -12, 28),
        ledge("Ledge1", 13, GROUND_TOP + 2.3, 4),
        ledge("Ledge2", 19.5, GROUND_TOP + 3.4, 4),
        # The pit: falling in ends at the spikes along the bottom of the view.
        pit(28, 30.6),
        ground("Ground2", 30.6, 240),
        wall("Wall1", 40, 1.8),
        ledge("Ledge3", 60, GROUND_TOP + 2.3, 4),
        ledge("Ledge4", 66, GROUND_TOP + 2.3, 4),
        wall("EndWall", 239, 7.2),
        target("Target1", (8, GROUND_TOP)),
        target("Target2", (11, GROUND_TOP)),
        target("Target3", (15, GROUND_TOP + 2.3)),
        target("Target4", (21.5, GROUND_TOP + 3.4)),
        target("LowTarget", (47, GROUND_TOP), kind="LowTarget", hp=6, size=(0.9, 0.66), offset=(0, 0.31)),
        target("HangingTarget1", (52, 1.8), kind="HangingTarget", hp=6, size=(0.74, 0.74), offset=(0, -0.3)),
        target("HangingTarget2", (55, 2.6), kind="HangingTarget", hp=6, size=(0.74, 0.74), offset=(0, -0.3)),
        target("Gate", (58, GROUND_TOP), kind="Barricade", hp=20, size=(1.5, 1.8), offset=(0, 0.9), tag="Gate"),
        target("Target5", (62, GROUND_TOP + 2.3)),
        target("Target6", (68, GROUND_TOP + 2.3)),
        target("Target7", (74, GROUND_TOP)),
        target("Target8", (77, GROUND_TOP)),
        target("Target9", (80, GROUND_TOP)),
        obj("Flag", [sprite("Level/Flag", layer="Default")], position=[236, GROUND_TOP]),
    ] + level_props.scene_objects() + creatures.test_level_objects(level_props.trigger, level_props.place, wall, GROUND_TOP)
    # The test level, where every kind of enemy, prop and pickup is tried.
    write("scenes/TestLevel.json", SHELL.scene(objects, level_props.enemy_paths(level_props.INFANTRY + creatures.KINDS),
                                               enemy_copies=1, debug_gun_keys=True))
    return SHELL


def pit(x0, x1):
    """A gap in the ground from x0 to x1: falling in ends at the spikes along the bottom of the view.
    The death zone is found by its name, so every pit's is called "DeadTrigger"."""
    w = x1 - x0
    cx = (x0 + x1) / 2
    # Under the ground's order: the row is wider than the gap, and the banks hide the rest of it.
    spikes = [obj("Spikes%d" % i, [sprite("Level/Spikes", layer="Default", order=-1)],
                  position=[round(x0 - 0.5 - cx + 3.5 * i, 3), 0.5]) for i in range(int(math.ceil((w + 1) / 3.5)))]
    return obj("DeadTrigger", [c("BoxCollider2D", size=[round(w + 1.4, 3), 1])], pit_sides(w) + spikes, tag="Enemy",
               layer="DeadTrigger", position=[round(cx, 3), -4.6])


def pit_sides(w, depth="Level/PitDepth", wall="Level/PitWall"):
    """The inside of a gap w wide, as children of its death zone (ground top 2 above it): the dark
    depth across the gap and the two cut walls of the banks facing each other."""
    top = round(GROUND_TOP + 4.6, 3)
    return [obj("PitDepth", [sprite(depth, layer="Default", order=-2)], position=[round(-w / 2, 3), top],
                scale=[round(w, 3), 1]),
            obj("PitWallLeft", [sprite(wall, layer="Default")], position=[round(-w / 2, 3), top]),
            obj("PitWallRight", [sprite(wall, layer="Default")], position=[round(w / 2, 3), top],
                scale=[-1, 1])]


class Shell:
    """The parts every gameplay scene shares: the camera with the level controller, the zone's
    music and background, the three pools and the HUD; a level adds its strip in between."""

    def __init__(self, camera, hud, bullet_templates, effect_names):
        self.camera = camera
        self.hud = hud
        self.bullets = list(bullet_templates)
        self.effects = list(effect_names)

    def scene(self, strip, enemy_templates, enemy_copies=2, zone=1, music="zone1", debug_gun_keys=False,
              enemy_need=None, tutorial=False, music_volume=0.45):
        cam = copy.deepcopy(self.camera)
        hud = copy.deepcopy(self.hud)
        if tutorial:
            hud["template"] = "UI/HUDTutorial"
        if debug_gun_keys:
            # Only a test level lets the number keys switch guns; shipped zones leave them off.
            hud["overrides"][0]["components"][0]["debugGunKeys"] = True
        for comp in cam["components"]:
            if comp["type"] == "GameController":
                comp["zoneName"] = "zone%d" % zone
                comp["background"] = "@Background"
        for child in cam["children"]:
            if child["name"] == "Sky":
                # The zone's sky stays with the camera; the spawner's layers scroll in front of it.
                child["components"][0]["sprite"] = "Zones/Zone%d/Sky" % zone
                child["position"] = [0, 0, 10]
                child.pop("scale", None)
        return {"settings": {}, "objects": persistent_templates() + [
            cam,
            obj("Music", [c("AudioSource", clip=music, output="Music", loop=True, playOnAwake=True,
                                   volume=music_volume)]),
            pool("enemyPooler", enemy_templates, enemy_copies, enemy_need),
            pool("bulletPooler", self.bullets, 4, BULLET_NEED),
            pool("effectPooler", self.effects, 6, EFFECT_NEED),
            level_props.background(zone),
        ] + strip + [hud]}


def persistent_templates():
    """The objects that outlive a scene: the shared sound player and the character-trial object with
    the camera shake. Each gameplay scene holds them too, so a level started on its own has sound and
    shakes; where an earlier scene already made them, the scene's copies remove themselves."""
    write("templates/Persistent/AudioManager.json", obj("AudioManager", [
        c("AudioSource", playOnAwake=False, output="Sound"),
        c("AudioManager", gogoSound=["go_male", "go_female"], imReadySound=["ready_male", "ready_female"]),
    ]))
    # The gold-chest coins of each zone and the trial panel: made by the shop's generator.
    import shop
    write("templates/Persistent/TryCharacter.json", shop.trial_template())
    return [{"template": "Persistent/AudioManager", "name": "AudioManager"},
            {"template": "Persistent/TryCharacter", "name": "TryCharacter"}]


# What a whole level needs of each pooled template at once, so that no pool grows mid-fight: the most
# a seeded bot run of each zone had out at once (--verbose lists it after the result), with room to
# spare. A gun's need holds for each of its levels ("BulletM" sizes "Bullets/BulletM_0" to "_4").
BULLET_NEED = {"BulletM": 16, "BulletS": 6, "BulletD": 9, "BulletN": 32, "BulletL": 10, "BulletC": 6,
               "Geranade": 4, "Cartouche": 16}
EFFECT_NEED = {"NormalExplosion": 16, "PlasmaBurst": 22, "GrenadeBlast": 9, "BreakBoxEffect": 4,
               "Splinter": 6, "MetalShard": 6, "SandClump": 6, "UnitExplosion": 4, "MissileBlast": 6,
               "ToxicSplash": 8, "Dollar": 8}
# The zones' enemies: two of a kind at once at most, three of those that come in pairs, and one of
# each boss.
ZONE_ENEMY_NEED = {"Soldier01_Rifle": 3, "Soldier03_Knife": 3, "Bug_1": 3, "FlyWorm": 3, "Boss_01": 1,
                   "EggBoss01": 1, "EggBoss_02": 1, "Boss3": 1}


def pool_need(template, need, copies):
    """Copies of a template path the level needs: by its name, else by its gun's name, else `copies`."""
    name = template.rsplit("/", 1)[-1]
    if name in need:
        return need[name]
    return need.get(name.split("_", 1)[0], copies)


def pool(name, templates, copies, need=None):
    """A pool below the level: `copies` of each template made at the start, more only on demand;
    `need` sizes templates on their own (see pool_need)."""
    comp = c("ObjectPooler", pooledObjects=list(templates), numberObject=copies, willGrow=True)
    if need:
        comp["numberOfEach"] = [pool_need(t, need, copies) for t in templates]
    return obj(name, [comp], position=[0, -20])


def effect_pool_extras():
    """Effects made by other generators that the level's pool must hold as well: the debris burst of
    crashing machines, the missile blast, the bosses' toxic splash, and the flying coin once it exists."""
    out = []
    for path in ("Effects/UnitExplosion", "Effects/MissileBlast", "Effects/ToxicSplash"):
        if os.path.exists(os.path.join(DATA, "templates", path + ".json")):
            out.append(path)
    root = os.path.join(DATA, "templates")
    for dirpath, _, files in sorted(os.walk(root)):
        for f in sorted(files):
            if not f.endswith(".json"):
                continue
            full = os.path.join(dirpath, f)
            try:
                name = json.load(open(full)).get("name")
            except (ValueError, AttributeError):
                continue
            if name == "Dollar":
                out.append(os.path.relpath(full, root)[:-5])
    return out


def main():
    anims()
    players()
    bullets = gun_templates()
    level_props.main()
    rewards_ui.sprites()
    effects = effect_templates() + level_props.effect_templates() + effect_pool_extras()
    hud_template()
    scene(bullets, effects)
    print("templates and scene written:", len(bullets), "bullet templates,", len(effects), "effects")


if __name__ == "__main__":
    main()
