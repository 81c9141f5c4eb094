#!/usr/bin/env python3
"""Writes the shop scene ("Shop", build index 1): its sprites, the list-entry templates, the
character-trial object with its panel, the shop's animator clips and the scene itself.

The canvas is 720 units high; everything that matters sits in the middle 940 units, so the shop
fits 4:3 (960 wide) as well as 16:9 (1280 wide), inside the safe area.

Run: python3 scripts/content/shop.py
"""
import math

from level_props import c, obj
import spritekit as sk
from spritekit import INK, circle, ellipse, line, poly, rect, rr
import templates_game as tg
from templates_game import HUD_SPR, image, on, rt, text

S = "UI/Shop/"
ROOT = "@Shop/"
CH = ROOT + "Pages/Characters/"
GN = ROOT + "Pages/Guns/"
GOLD = "#FFB02E"
PALE = "#D8DDE3"


# ---------------------------------------------------------------- sprites
def sprites():
    b = (-0.5, -0.5, 0.5, 0.5)
    # Backdrop: a deep blue room with a floor glow and faint diagonal stripes.
    stripes = [poly([(-0.5 + 0.16 * i, -0.5), (-0.42 + 0.16 * i, -0.5), (-0.82 + 0.16 * i, 0.5), (-0.9 + 0.16 * i, 0.5)],
                    fill="#FFFFFF", opacity=0.035) for i in range(11)]
    sk.write(S + "Backdrop", sk.build([rect(-0.5, -0.5, 1, 1, fill="#1B2540",
                                           gradient=tg_grad(["#2B3A62", "#1B2540", "#101628"]))] + stripes +
                                      [ellipse(0, -0.5, 0.6, 0.22, fill="#FFB02E", opacity=0.08)], box=b))
    sk.write(S + "Card", sk.build([rr(-0.47, -0.47, 0.94, 0.94, 0.12, fill="#33466E", shade=0.25, outline=INK, outlineWidth=0.04),
                                   rr(-0.4, -0.4, 0.8, 0.3, 0.08, fill="#000000", opacity=0.18)], box=b),
             {"border": [26, 26, 26, 26]})
    sk.write(S + "CardBorder", sk.build([rr(-0.48, -0.48, 0.96, 0.96, 0.13, fill="#FFFFFF00", outline=GOLD, outlineWidth=0.05)], box=b),
             {"border": [26, 26, 26, 26]})
    sk.write(S + "Tab", sk.build([rr(-0.47, -0.47, 0.94, 0.94, 0.3, fill="#24304F", shade=0.2, outline=INK, outlineWidth=0.05)], box=b),
             {"border": [30, 30, 30, 30]})
    sk.write(S + "TabOn", sk.build([rr(-0.47, -0.47, 0.94, 0.94, 0.3, fill=GOLD, shade=0.35, outline=INK, outlineWidth=0.05),
                                    rr(-0.38, 0.06, 0.76, 0.3, 0.14, fill="#FFFFFF", opacity=0.25)], box=b),
             {"border": [30, 30, 30, 30]})
    sk.write(S + "IconBack", sk.build([sk.ink(poly([(-0.3, 0), (0.02, 0.28), (0.02, 0.11), (0.3, 0.11), (0.3, -0.11),
                                                    (0.02, -0.11), (0.02, -0.28)], fill="#FFFFFF"), 0.04)], box=b))
    sk.write(S + "Arrow", sk.build([sk.ink(poly([(-0.16, 0.3), (0.22, 0), (-0.16, -0.3)], fill="#FFFFFF"), 0.05)], box=b))
    sk.write(S + "Shield", sk.build([poly([(0, 0.44), (0.36, 0.3), (0.32, -0.06), (0, -0.44), (-0.32, -0.06), (-0.36, 0.3)],
                                          fill="#3FA3D6", shade=0.35, outline=INK, outlineWidth=0.06),
                                     poly([(0, 0.3), (0.22, 0.2), (0.2, -0.02), (0, -0.28)], fill="#FFFFFF", opacity=0.3)], box=b))
    sk.write(S + "Ribbon", sk.build([poly([(-0.5, 0.3), (0.5, 0.3), (0.4, 0), (0.5, -0.3), (-0.5, -0.3), (-0.4, 0)],
                                          fill="#E5383B", shade=0.3, outline=INK, outlineWidth=0.04)], box=b),
             {"border": [20, 20, 20, 20]})
    sk.write(S + "LevelOn", sk.build([rr(-0.4, -0.26, 0.8, 0.52, 0.14, fill="#3FA34D", shade=0.35, outline=INK, outlineWidth=0.06),
                                      rr(-0.3, 0.02, 0.6, 0.14, 0.06, fill="#FFFFFF", opacity=0.3)], box=b))
    sk.write(S + "LevelOff", sk.build([rr(-0.4, -0.26, 0.8, 0.52, 0.14, fill="#1C1A22", opacity=0.5, outline="#8C8C94", outlineWidth=0.04)], box=b))
    sk.write(S + "Max", sk.build([poly(tg_star(0, 0, 0.48, 0.34, 12), fill=GOLD, shade=0.35, outline=INK, outlineWidth=0.04),
                                  circle(0, 0, 0.3, fill="#E5383B", outline=INK, outlineWidth=0.03)], box=b))
    sk.write(S + "Hand", sk.build([sk.ink(rr(-0.08, -0.1, 0.16, 0.52, 0.08, fill="#FFE0C2"), 0.04),
                                   sk.ink(rr(-0.24, -0.46, 0.5, 0.46, 0.16, fill="#FFE0C2"), 0.04),
                                   sk.ink(rr(-0.26, -0.5, 0.54, 0.14, 0.05, fill="#2F7FD6"), 0.04)], box=(-0.5, -0.5, 0.5, 0.5)))
    sk.write(S + "Video", sk.build([sk.ink(rr(-0.42, -0.3, 0.6, 0.6, 0.12, fill="#FFFFFF"), 0.05),
                                    sk.ink(poly([(0.2, 0), (0.44, 0.22), (0.44, -0.22)], fill="#FFFFFF"), 0.05)], box=b))
    coins = []
    for i, (x, y) in enumerate([(-0.2, -0.28), (0.12, -0.3), (-0.04, -0.12), (0.24, -0.1), (-0.24, -0.06), (0.05, 0.08)]):
        coins += [ellipse(x, y, 0.2, 0.1, fill="#C98A0E", outline=INK, outlineWidth=0.03),
                  ellipse(x, y + 0.04, 0.2, 0.1, fill="#F6C90E", outline=INK, outlineWidth=0.03)]
    sk.write(S + "CoinPile", sk.build(coins, box=b))
    rays = [poly([(0, 0), (0.5 * math.cos(math.radians(a - 7)), 0.5 * math.sin(math.radians(a - 7))),
                  (0.5 * math.cos(math.radians(a + 7)), 0.5 * math.sin(math.radians(a + 7)))], fill="#FFE27A", opacity=0.8)
            for a in range(0, 360, 30)]
    sk.write(S + "Burst", sk.build(rays + [circle(0, 0, 0.16, fill="#FFFFFF", opacity=0.9)], box=b))


def tg_grad(colors):
    return {"type": "linear", "from": [0, 0.5], "to": [0, -0.5], "colors": colors, "stops": [0, 0.55, 1]}


def tg_star(cx, cy, ro, ri, n):
    pts = []
    for k in range(2 * n):
        r = ro if k % 2 == 0 else ri
        a = math.pi / 2 + k * math.pi / n
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------- clips
def anims():
    tg.write("anims/ShopHand.json", {
        "clips": [{"name": "Point", "length": 0.8, "loop": True,
                   "curves": [{"property": "scale", "mode": "Smooth", "keys": [[0, 1], [0.4, 0.82], [0.8, 1]]}]}],
        "default": "Point"})
    tg.write("anims/ShopBurst.json", {
        "clips": [{"name": "Burst", "length": 0.6,
                   "curves": [{"property": "active", "keys": [[0, 1], [0.6, 0]]},
                              {"property": "scale", "mode": "Smooth", "keys": [[0, 0.3], [0.25, 1.3], [0.6, 1.6]]},
                              {"property": "rotation", "keys": [[0, 0], [0.6, 40]]},
                              {"property": "alpha", "keys": [[0, 1], [0.3, 1], [0.6, 0]]}]}],
        "states": [{"name": "Idle"}, {"name": "Burst"}], "default": "Idle"})


# ---------------------------------------------------------------- widgets
def label(name, s, size, pos, box, align="MiddleCenter", color="#FFFFFF", anchor=(0.5, 0.5), pivot=None, wrap=False,
          extra=None):
    t = text(s, size, align, color)
    t["wrap"] = wrap
    comps = [rt(anchor=anchor, pivot=pivot, pos=pos, size=box), t]
    if extra:
        comps += extra
    return obj(name, comps)


def button(name, pos, size, sprite, clicks, children, anchor=(0.5, 0.5), pivot=None):
    return obj(name, [rt(anchor=anchor, pivot=pivot, pos=pos, size=size), image(sprite), c("Button", onClick=clicks)], children)


def price_button(name, pos, size, caption, price_name, clicks):
    w, h = size
    return button(name, pos, size, HUD_SPR + "Button", clicks, [
        label("Caption", caption, 24, (0, 16), (w - 20, 30)),
        obj("Coin", [rt(pos=(-52, -16), size=(34, 34)), image(HUD_SPR + "Coin", raycast=False, preserveAspect=True)]),
        label(price_name, "0", 28, (-28, -16), (w - 90, 36), align="MiddleLeft", pivot=(0, 0.5)),
    ])


def wallet():
    return obj("Wallet", [rt(anchor=(1, 1), pivot=(1, 1), pos=(-22, -18), size=(380, 60))], [
        tg.counter("Coins", (0, -4), (200, 54), HUD_SPR + "Coin", 42, "0"),
        tg.counter("Hearts", (212, -4), (160, 54), HUD_SPR + "HeartSmall", 40, "0"),
    ])


def tabs():
    group = "@Shop/Tabs"
    out = []
    for i, (name, caption) in enumerate([("Heroes", "HEROES"), ("Guns", "GUNS"), ("Coins", "COINS")]):
        out.append(obj(name, [rt(pos=(round((i - 1) * 262, 1), 0), size=(248, 70)), image(S + "Tab"),
                              c("Toggle", group=group, graphic="@Shop/Tabs/%s/On" % name, isOn=(i == 1),
                                targetGraphic="@Shop/Tabs/%s" % name)], [
            obj("On", [rt(stretch=True), image(S + "TabOn", raycast=False)]),
            label("Label", caption, 30, (0, 0), (230, 60)),
        ]))
    return obj("Tabs", [rt(anchor=(0.5, 1), pivot=(0.5, 1), pos=(0, -102), size=(770, 70)),
                        c("ToggleGroup", allowSwitchOff=False)], out)


def stars(name, pos, size, count=5):
    step = size + 8
    return obj(name, [rt(pos=pos, size=(count * step, size))],
               [obj("Star%d" % i, [rt(pos=(round((i - (count - 1) / 2) * step, 1), 0), size=(size, size)),
                                   image(HUD_SPR + "Star", raycast=False)]) for i in range(count)])


def snap_list(name, pos, size, content_name, prev_next=True):
    w, h = size
    ref = ROOT + "Pages/%s" % name
    children = [obj("Viewport", [rt(stretch=True), image(HUD_SPR + "Pill", color="#FFFFFF66"), c("RectMask"),
                                 c("SnapScrollList", content=ref + "/Viewport/Content", itemsVisibleAtOnce=3, snapTime=0.2)],
                    [obj("Content", [rt(size=(w, h))])])]
    if prev_next:
        for side, x, rot in (("Prev", -w / 2 - 34, 180), ("Next", w / 2 + 34, 0)):
            arrow = button(side, (x, 0), (56, 90), HUD_SPR + "ButtonBlue",
                           [on(ref + "/Viewport", "SnapScrollList", "PreviousPage" if side == "Prev" else "NextPage")],
                           [obj("Icon", [rt(size=(40, 40)), image(S + "Arrow", raycast=False)], rotation=rot)])
            children.append(arrow)
    return obj(content_name, [rt(pos=pos, size=size)], children)


# ---------------------------------------------------------------- templates
def item_templates():
    tg.write("templates/UI/Shop/CharacterItem.json", obj("CharacterItem", [
        c("RectTransform", sizeDelta=[176, 300]), image(S + "Card"),
        c("Button", onClick=[on("@", "CharacterViewItem", "OnClickSelect")]),
        c("CharacterViewItem", border="@Border"),
    ], [
        obj("Border", [rt(stretch=True), image(S + "CardBorder", raycast=False)], active=False),
        obj("Floor", [rt(anchor=(0.5, 0), pos=(0, 36), size=(130, 26)), image(HUD_SPR + "Pill", color="#00000088", raycast=False)]),
        obj("Preview", [rt(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 34), size=(10, 10)),
                        c("SkeletonGraphic", skeletonData="Player", animationName="stand_idle", loop=True, unitsToCanvas=118)]),
    ]))
    tg.write("templates/UI/Shop/GunItem.json", obj("GunItem", [
        c("RectTransform", sizeDelta=[176, 150]), image(S + "Card"),
        c("Button", onClick=[on("@", "GunItem", "OnClickSelect")]),
        c("GunItem", previewImage="@Preview", selectButton="@"),
    ], [
        obj("Preview", [rt(size=(118, 70)), image("ui/gun_n", raycast=False, preserveAspect=True)]),
    ]))


def trial_template(characters="Characters"):
    """The persistent character-trial object: the camera shake, the gold chests of the zones and the
    trial panel on its own canvas above every scene."""
    P = "@Panel/"
    return obj("TryCharacter", [
        c("Shake_Mobile"),
        c("TryCharacter", SumGoldChest=[600, 900, 1200, 1500, 1800], _characterDatabase=characters,
          Panel="@Panel", graphic=P + "Stage/Preview", nameText=P + "Name", decriptionText=P + "Description",
          shieldText=P + "Shield/Label", shieldIcon=P + "Shield/Icon", bulletIcon=P + "Bullet/Icon",
          StarCounter=[P + "Stars/Star%d" % i for i in range(5)]),
    ], [
        # The panel is its own canvas, switched off while closed, so it never stands over a screen.
        obj("Panel", [c("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=40, referenceResolution=[1280, 720],
                        matchWidthOrHeight=1), c("RectTransform")], [
                obj("Dim", [rt(stretch=True, ignoreSafeArea=True), image(HUD_SPR + "Plain", color="#0B0C12C0")]),
                obj("Frame", [rt(size=(760, 520)), image(HUD_SPR + "Frame")]),
                label("Title", "TRY A HERO", 40, (0, 214), (600, 60), color=GOLD),
                obj("Stage", [rt(pos=(-200, -10), size=(260, 340)), image(S + "Card")], [
                    obj("Preview", [rt(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 30), size=(10, 10)),
                                    c("SkeletonGraphic", skeletonData="Player", animationName="stand_idle", loop=True,
                                      unitsToCanvas=130)])]),
                label("Name", "", 36, (150, 130), (400, 50), align="MiddleLeft", anchor=(0.5, 0.5)),
                stars("Stars", (100, 80), 34),
                label("Description", "", 22, (150, -4), (400, 110), align="UpperLeft", color=PALE, wrap=True),
                obj("Shield", [rt(pos=(150, -88), size=(400, 40))], [
                    obj("Icon", [rt(anchor=(0, 0.5), pos=(20, 0), size=(36, 36)), image(S + "Shield", raycast=False)]),
                    label("Label", "", 22, (60, 0), (320, 36), align="MiddleLeft", anchor=(0, 0.5), pivot=(0, 0.5))]),
                obj("Bullet", [rt(pos=(150, -130), size=(400, 40))], [
                    obj("Icon", [rt(anchor=(0, 0.5), pos=(20, 0), size=(40, 28)), image("ui/bullet_basic", raycast=False, preserveAspect=True)]),
                    label("Label", "BULLET", 22, (60, 0), (320, 36), align="MiddleLeft", anchor=(0, 0.5), pivot=(0, 0.5))]),
                button("Try", (150, -204), (260, 76), HUD_SPR + "Button", [on("@", "TryCharacter", "OnClickTry")], [
                    obj("Icon", [rt(pos=(-84, 0), size=(44, 44)), image(S + "Video", raycast=False, preserveAspect=True)]),
                    label("Label", "TRY IT", 30, (24, 0), (160, 60))]),
                button("Back", (344, 224), (70, 70), HUD_SPR + "ButtonBlue", [on("@", "TryCharacter", "OnClickBackBtn")], [
                    obj("Icon", [rt(size=(44, 44)), image("UI/Close", raycast=False, preserveAspect=True)])]),
        ], active=False)])


# ---------------------------------------------------------------- pages
def character_page():
    P = CH
    right = obj("Details", [rt(pos=(262, 0), size=(400, 500)), image(HUD_SPR + "Frame")], [
        label("Heading", "HERO", 26, (0, 212), (300, 40), color=GOLD),
        obj("Shield", [rt(pos=(0, 150), size=(340, 44))], [
            obj("Icon", [rt(anchor=(0, 0.5), pos=(22, 0), size=(40, 40)), image(S + "Shield", raycast=False)]),
            label("Label", "Shield bonus : none", 24, (54, 0), (280, 40), align="MiddleLeft", anchor=(0, 0.5), pivot=(0, 0.5))]),
        obj("Bonus", [rt(pos=(0, 100), size=(340, 44))], [
            obj("Icon", [rt(anchor=(0, 0.5), pos=(22, 0), size=(38, 38)), image(HUD_SPR + "Coin", raycast=False)]),
            label("Label", "", 24, (54, 0), (280, 40), align="MiddleLeft", anchor=(0, 0.5), pivot=(0, 0.5))]),
        obj("Bullet", [rt(pos=(0, 50), size=(340, 44))], [
            obj("Icon", [rt(anchor=(0, 0.5), pos=(22, 0), size=(44, 30)), image("ui/bullet_basic", raycast=False, preserveAspect=True)]),
            label("Label", "SPECIAL BULLET", 24, (54, 0), (280, 40), align="MiddleLeft", anchor=(0, 0.5), pivot=(0, 0.5))]),
        # The four button panels share the bottom of the column.
        obj("BuyPanel", [rt(pos=(0, -150), size=(360, 170))], [
            label("Locked", "Earned in the missions", 22, (0, 36), (340, 40), color=PALE),
            price_button("CoinBuy", (0, 36), (300, 84), "BUY", "Price",
                         [on(P[:-1], "CharacterView", "OnClickBuyProductWithCoin")]),
            # The price again, above the button: shown only with it.
            obj("Price", [rt(pos=(0, 118), size=(340, 44))], [
                label("Caption", "PRICE", 22, (-60, 0), (120, 40), color=PALE),
                obj("Icon", [rt(pos=(10, 0), size=(34, 34)), image(HUD_SPR + "Coin", raycast=False)]),
                label("Label", "0", 26, (34, 0), (160, 40), align="MiddleLeft", pivot=(0, 0.5), color=GOLD)]),
            button("Try", (0, -42), (220, 56), HUD_SPR + "ButtonBlue", [on(P[:-1], "CharacterView", "OnClickTry")], [
                obj("Icon", [rt(pos=(-70, 0), size=(34, 34)), image(S + "Video", raycast=False, preserveAspect=True)]),
                label("Label", "TRY", 26, (16, 0), (120, 44))]),
        ]),
        obj("SelectPanel", [rt(pos=(0, -150), size=(360, 170))], [
            button("Select", (0, 10), (300, 90), HUD_SPR + "ButtonBlue", [on(P[:-1], "CharacterView", "OnClickSelectButton")], [
                label("Label", "SELECT", 34, (0, 0), (260, 60))])], active=False),
        obj("SelectedPanel", [rt(pos=(0, -150), size=(360, 170))], [
            obj("Sign", [rt(pos=(0, 10), size=(300, 90)), image(HUD_SPR + "Pill")], [
                obj("Check", [rt(pos=(-100, 0), size=(44, 44)), image("UI/Check", raycast=False, preserveAspect=True)]),
                label("Label", "SELECTED", 32, (24, 0), (200, 60), color="#7DDB87")])], active=False),
        obj("NotAvailablePanel", [rt(pos=(0, -150), size=(360, 170))], [
            label("Label", "COMING SOON", 30, (0, 10), (300, 60), color=PALE)], active=False),
        obj("Mark", [rt(anchor=(1, 1), pivot=(1, 1), pos=(14, -10), size=(130, 44)), image(S + "Ribbon", raycast=False)], [
            label("Label", "", 24, (0, 0), (120, 40))], active=False),
    ])
    left = obj("Roster", [rt(pos=(-212, 0), size=(500, 500))], [
        snap_list("Characters", (0, 70), (420, 290), "List"),
        label("Name", "", 36, (0, -110), (460, 48), color="#FFFFFF"),
        stars("Stars", (0, -150), 30),
        label("Description", "", 20, (0, -206), (460, 74), align="UpperCenter", color=PALE, wrap=True),
    ])
    # The list's viewport sits inside Roster/List; the arrows and entries find it there.
    fix_list_paths(left, CH + "Roster/List")
    return obj("Characters", [rt(stretch=True), c("CharacterView",
        content=CH + "Roster/List/Viewport/Content", itemTemplate="UI/Shop/CharacterItem", snap=CH + "Roster/List/Viewport",
        panelsTranform=[CH + "Details/" + n for n in ("BuyPanel", "SelectPanel", "SelectedPanel", "NotAvailablePanel")],
        coinBuyButton=CH + "Details/BuyPanel/CoinBuy", priceText=CH + "Details/BuyPanel/CoinBuy/Price",
        coinText=CH + "Details/BuyPanel/Price/Label", nameText=CH + "Roster/Name", decriptionText=CH + "Roster/Description",
        shieldText=CH + "Details/Shield/Label", shieldIcon=CH + "Details/Shield/Icon",
        coinBonusText=CH + "Details/Bonus/Label", bulletIcon=CH + "Details/Bullet/Icon",
        _starItem=[CH + "Roster/Stars/Star%d" % i for i in range(5)], Mark=CH + "Details/Mark",
        MarkText=CH + "Details/Mark/Label")], [left, right])


def fix_list_paths(node, path):
    """snap_list() names its references after the page; point them at where the list really is."""
    for comp in node.get("components", []):
        for k, v in list(comp.items()):
            if isinstance(v, str) and "/Pages/Characters/Viewport" in v:
                comp[k] = v.replace(ROOT + "Pages/Characters", path)
            if k == "onClick":
                for call in v:
                    call["target"] = call["target"].replace(ROOT + "Pages/Characters", path)
    for ch in node.get("children", []):
        fix_list_paths(ch, path)


def gun_page():
    markers = [obj("Level%d" % i, [rt(pos=(round((i - 1.5) * 62, 1), 0), size=(54, 36)), image(S + "LevelOff", raycast=False)])
               for i in range(4)]
    details = obj("Details", [rt(pos=(0, -130), size=(900, 230)), image(HUD_SPR + "Frame")], [
        obj("Large", [rt(pos=(-330, 20), size=(190, 110)), image("ui/gun_n", raycast=False, preserveAspect=True)]),
        label("Name", "", 34, (-330, -70), (220, 44), color="#FFFFFF"),
        label("AmmoCaption", "AMMO", 20, (-120, 70), (140, 28), color=PALE),
        label("Ammo", "0", 34, (-120, 36), (140, 40), color=GOLD),
        label("RangeCaption", "RANGE", 20, (40, 70), (140, 28), color=PALE),
        label("Range", "--", 34, (40, 36), (140, 40), color=GOLD),
        obj("Levels", [rt(pos=(-40, -20), size=(260, 40))], markers),
        label("Special", "", 20, (-40, -74), (380, 56), color="#808080", wrap=True),
        obj("Upgrade", [rt(pos=(300, 10), size=(260, 170))], [
            price_button("Button", (0, 0), (250, 96), "UPGRADE", "Price",
                         [on(GN[:-1], "GunView", "OnClickUpgradeButton"), on(ROOT + "Tutorial", "ShopTutorial", "Clicked")]),
        ]),
        obj("Max", [rt(pos=(300, 10), size=(200, 140))], [
            obj("Badge", [rt(size=(110, 110)), image(S + "Max", raycast=False)]),
            label("Label", "MAX", 30, (0, 0), (100, 40))], active=False),
        obj("Burst", [rt(pos=(300, 10), size=(220, 220)), c("CanvasGroup", blocksRaycasts=False),
                      c("Animator", controller="ShopBurst", unscaledTime=True), image(S + "Burst", raycast=False)], active=False),
    ])
    lst = snap_list("Guns", (0, 110), (640, 180), "List")
    fix = lambda n: fix_gun_paths(n, GN + "List")
    fix(lst)
    return obj("Guns", [rt(stretch=True), c("GunView",
        content=GN + "List/Viewport/Content", itemTemplate="UI/Shop/GunItem", nameText=GN + "Details/Name",
        capText=GN + "Details/Ammo", rangeText=GN + "Details/Range", specialText=GN + "Details/Special",
        priceText=GN + "Details/Upgrade/Button/Price", largeIcon=GN + "Details/Large",
        levels=[GN + "Details/Levels/Level%d" % i for i in range(4)], onSprite=S + "LevelOn", offSprite=S + "LevelOff",
        buyObject=GN + "Details/Upgrade", maxObject=GN + "Details/Max", buyParticle=GN + "Details/Burst",
        coinTab=ROOT + "Tabs/Coins")], [lst, details])


def fix_gun_paths(node, path):
    for comp in node.get("components", []):
        for k, v in list(comp.items()):
            if isinstance(v, str) and ROOT + "Pages/Guns/" in v:
                comp[k] = v.replace(ROOT + "Pages/Guns", path)
            if k == "onClick":
                for call in v:
                    call["target"] = call["target"].replace(ROOT + "Pages/Guns", path)
    for ch in node.get("children", []):
        fix_gun_paths(ch, path)


def coin_page():
    return obj("Coins", [rt(stretch=True), c("MoneyView", freeCoinText=ROOT + "Pages/Coins/Offer/Amount")], [
        obj("Offer", [rt(size=(520, 420)), image(HUD_SPR + "Frame")], [
            label("Title", "FREE COINS", 40, (0, 160), (440, 56), color=GOLD),
            obj("Pile", [rt(pos=(0, 50), size=(200, 150)), image(S + "CoinPile", raycast=False, preserveAspect=True)]),
            obj("Plus", [rt(pos=(-40, -52), size=(44, 44)), image(HUD_SPR + "Coin", raycast=False)]),
            label("Amount", "200", 44, (30, -52), (160, 56), align="MiddleLeft", color="#FFFFFF"),
            button("Watch", (0, -132), (300, 84), HUD_SPR + "Button",
                   [on(ROOT + "Pages/Coins", "MoneyView", "OnClickWatchRewardVideo")], [
                       obj("Icon", [rt(pos=(-96, 0), size=(48, 48)), image(S + "Video", raycast=False, preserveAspect=True)]),
                       label("Label", "WATCH", 32, (26, 0), (170, 60))]),
        ]),
    ])


def tutorial():
    return obj("Tutorial", [rt(stretch=True), c("ShopTutorial",
        BuyBtn=GN + "Details/Upgrade/Button", PanelBuy=GN + "Details/Upgrade", BackBtn=ROOT + "TopLeft/Back",
        _UpgradeShopPanel=ROOT + "TopLeft", HandOne=ROOT + "Tutorial/HandOne", HandTwo=ROOT + "Tutorial/HandTwo",
        Hand=ROOT + "Tutorial/Hand", Bg=ROOT + "Tutorial/Bg")], [
        obj("Bg", [rt(stretch=True, ignoreSafeArea=True), image(HUD_SPR + "Plain", color="#0B0C12B8")]),
        label("Hint", "Spend your coins on a gun upgrade!", 30, (0, 40), (800, 50), color=GOLD),
        obj("HandOne", [rt(size=(10, 10))]),
        obj("HandTwo", [rt(size=(10, 10))]),
        obj("Hand", [rt(pivot=(0.3, 1), size=(90, 90)), image(S + "Hand", raycast=False),
                     c("Animator", controller="ShopHand", unscaledTime=True)], active=False),
    ], active=False)


def scene():
    shop = obj("Shop", [
        c("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=10, referenceResolution=[1280, 720], matchWidthOrHeight=1),
        c("RectTransform"),
        c("AudioSource", clip="shop", output="Music", loop=True, playOnAwake=False, volume=0.45),
        c("ShopModel", characterDatabase="Characters", gunDatabase="Guns", moneyDatabase="Money"),
        c("ShopTabChoose", _toggle=[ROOT + "Tabs/Heroes", ROOT + "Tabs/Guns", ROOT + "Tabs/Coins"],
          pages=[ROOT + "Pages/Characters", ROOT + "Pages/Guns", ROOT + "Pages/Coins"]),
        c("ShopView", characterView=ROOT + "Pages/Characters", gunView=ROOT + "Pages/Guns", moneyView=ROOT + "Pages/Coins",
          moneyText=ROOT + "Wallet/Coins/Count", HeartText=ROOT + "Wallet/Hearts/Count", tutorialShop=ROOT + "Tutorial"),
        c("ShopController", bgmSource="@Shop"),
    ], [
        obj("Backdrop", [rt(stretch=True, ignoreSafeArea=True), image(S + "Backdrop", raycast=False)]),
        obj("TopLeft", [rt(anchor=(0, 1), pivot=(0, 1), pos=(22, -16), size=(100, 80))], [
            button("Back", (0, 0), (88, 76), HUD_SPR + "ButtonBlue", [on("@Shop", "ShopController", "OnClickBackButton")],
                   [obj("Icon", [rt(size=(50, 50)), image(S + "IconBack", raycast=False)])], anchor=(0, 1), pivot=(0, 1))]),
        label("Title", "SHOP", 52, (0, -52), (300, 70), color=GOLD, anchor=(0.5, 1)),
        wallet(),
        tabs(),
        obj("Pages", [rt(pos=(0, -78), size=(940, 500))], [character_page(), gun_page(), coin_page()]),
        tutorial(),
    ])
    cam = obj("Main Camera", [c("Camera", orthographicSize=5, backgroundColor="#101628")], tag="MainCamera",
              position=[0, 0, -10])
    doc = {"settings": {}, "objects": tg.persistent_templates() + [cam, shop]}
    tg.write("scenes/Shop.json", doc)


def main():
    sprites()
    anims()
    item_templates()
    tg.write("templates/Persistent/TryCharacter.json", trial_template())
    scene()
    print("shop scene written")


if __name__ == "__main__":
    main()
