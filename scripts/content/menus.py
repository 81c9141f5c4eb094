#!/usr/bin/env python3
"""Writes the front end's scenes: the start screen ("Start"), the loading screen ("Loading") and the
main menu with the zone row ("MainMenu"), with their sprites and animator clips.

Every screen is laid out on a 1280x720 canvas matched by height, so a 4:3 screen shows 960 units
across and a tall phone more: what must be seen stays within 480 units of the centre, and the rest
is anchored to the safe area.

Run: python3 scripts/content/menus.py
"""
import math

import spritekit as sk
from spritekit import INK, circle, ellipse, ink, line, poly, rect, rr
from level_props import ZONES, c, obj
import rewards_ui
import templates_game
from templates_game import image, on, rt, write
import textkit

MENU = "UI/Menu/"
HUD = "UI/Hud/"
CLICK = "button_click"
# The five zones as the menu tells them: detail, coin price, how it opens.
ZONE_TEXTS = [
    ("Green hill country held by rifle squads and a dug-in war machine.", 0, "Open from the start"),
    ("A river delta of sandbanks and plank bridges; frog men wait under the water.", 3000,
     "Reach 80% in MISSION 1 or unlock now"),
    ("A frozen pass where bugs climb the ice walls and worms swarm.", 6000, "Reach 80% in MISSION 2 or unlock now"),
    ("A front of trenches and wrecks where the war machines roll.", 9000, "Reach 80% in MISSION 3 or unlock now"),
    ("The night factory at the heart of it all.", 12000, "Unlock with coins"),
]
# (percent, kind, number) per zone: coins, or a character number (1 = the catalogue's first).
# Skin, hair and shirt of the portraits Avatar1.. (catalogue characters 1..).
AVATAR_LOOKS = [("#F2C9A0", "#3A2A1E", "#2F7FD6"), ("#E8B894", "#C8463A", "#3FAE5A"),
                ("#C98E62", "#1E1E28", "#E0892E"), ("#F5D2B0", "#E8D27A", "#8A4FC8"),
                ("#8E5A3A", "#2A2A2A", "#D6453A")]
ZONE_TARGETS = [
    [(0.3, "Gold", 300), (0.6, "Gold", 600), (1.0, "Character", 2)],
    [(0.3, "Gold", 500), (0.6, "Gold", 800), (1.0, "Character", 3)],
    [(0.3, "Gold", 700), (0.6, "Gold", 1000), (1.0, "Character", 4)],
    [(0.3, "Gold", 900), (0.6, "Gold", 1200), (1.0, "Character", 5)],
    [(0.3, "Gold", 1200), (0.6, "Gold", 1500), (1.0, "Gold", 3000)],
]
TIPS = [
    "Crouch under shots you cannot jump: hold the stick down.",
    "A fire press close to an enemy strikes in melee.",
    "Grenades go over cover; save them for the big machines.",
    "Fight zones hold the screen until every enemy is down.",
    "Coins from a level fill the stars at the top of the screen.",
    "Reach 80% of a mission to open the next zone.",
    "Free the hostages: they leave supplies behind.",
]
CARD = (420, 190)
CARD_GAP = 480  # centre to centre in the row; only the selected card shows through the window


def text(s, size, align="MiddleCenter", color="#FFFFFF", bold=True, wrap=False):
    return c("Text", **textkit.fields(s), fontSize=size, alignment=align, color=color, bold=bold, wrap=wrap)


def label(name, s, size, pos=(0, 0), box=(400, 60), **kw):
    return obj(name, [rt(pos=pos, size=box), text(s, size, **kw)])


def button(name, pos, size, sprite, caption, calls, font=34, icon=None, anchor=(0.5, 0.5), children=None, **kw):
    kids = []
    if icon:
        kids.append(obj("Icon", [rt(pos=(-size[0] / 2 + size[1] / 2, 0), size=(size[1] * 0.62, size[1] * 0.62)),
                                 image(HUD + icon, raycast=False, preserveAspect=True)]))
    if caption is not None:
        shift = size[1] * 0.3 if icon else 0
        kids.append(obj("Label", [rt(pos=(shift, 0), size=(size[0] - 20 - 2 * shift, size[1])), text(caption, font)]))
    return obj(name, [rt(anchor=anchor, pos=pos, size=size), image(sprite), c("Button", onClick=calls)],
               kids + (children or []), **kw)


def icon_button(name, pos, size, sprite, icon, icon_size, calls):
    return button(name, pos, size, sprite, None, calls,
                  children=[obj("Icon", [rt(size=(icon_size, icon_size)), image(icon, raycast=False)])])


def canvas(name, order, components=None, children=None, **kw):
    return obj(name, [c("RectTransform"), c("Canvas", renderMode="ScreenSpaceOverlay", sortingOrder=order,
                                            referenceResolution=[1280, 720], matchWidthOrHeight=1, screenMatchMode="Expand")]
               + (components or []), children, layer="UI", **kw)


def camera():
    return obj("Main Camera", [c("Camera", orthographicSize=5, backgroundColor="#10131CFF")], tag="MainCamera",
               position=[0, 0, -10])


def backdrop():
    return obj("Backdrop", [rt(stretch=True, ignoreSafeArea=True), image(MENU + "Backdrop", raycast=False)])


def dim(name, alpha="C8", size=None):
    if size:
        return obj(name, [rt(size=size), image("Generic/WhiteSquare", color="#05060D" + alpha)])
    return obj(name, [rt(stretch=True, ignoreSafeArea=True), image("Generic/WhiteSquare", color="#05060D" + alpha)])


# ---------------------------------------------------------------- sprites and clips
def gear(r_out, r_in, teeth):
    pts = []
    for k in range(teeth * 4):
        a = math.radians(k * 90.0 / teeth)
        r = r_out if k % 4 in (1, 2) else r_in
        pts.append((r * math.cos(a), r * math.sin(a)))
    return pts


def sprites():
    b = (-0.5, -0.5, 0.5, 0.5)
    # The menus' backdrop: dusk over far ridges.
    sk.write(MENU + "Backdrop", sk.build([
        rect(-8, -4.5, 16, 9, fill="#1E2A44", gradient={"type": "linear", "from": [0, 4.5], "to": [0, -4.5],
                                                        "colors": ["#141A2E", "#2E4468", "#C8704A"]}),
        circle(4.2, -0.6, 1.1, fill="#FFB060", opacity=0.55),
        poly([(-8, -4.5), (-8, -1.6), (-6, -0.9), (-4.5, -1.5), (-2.5, -0.6), (-0.5, -1.4), (1.5, -0.8),
              (3.5, -1.6), (5.5, -0.7), (8, -1.4), (8, -4.5)], fill="#2A2436"),
        poly([(-8, -4.5), (-8, -2.6), (-5, -2.0), (-2, -2.8), (1, -2.1), (4, -2.9), (8, -2.2), (8, -4.5)],
             fill="#171420"),
    ], box=(-8, -4.5, 8, 4.5)))
    # One card per zone, in the zone's own colours.
    for z, (top, bottom, far, mid, near) in ZONES.items():
        shapes = [rr(-2.5, -1.25, 5, 2.5, 0.22, fill=top,
                     gradient={"type": "linear", "from": [0, 1.25], "to": [0, -1.25], "colors": [top, bottom]})]
        if z == 5:
            shapes += [rect(-2.2 + 0.7 * i, -0.6, 0.45, 0.8 + 0.35 * ((i * 5) % 4), fill=far) for i in range(7)]
            shapes += [circle(1.6, 0.8, 0.22, fill="#E8E0F0", opacity=0.8)]
        else:
            shapes += [poly([(-2.5, -0.3), (-1.6, 0.35), (-0.8, -0.05), (0.2, 0.5), (1.2, 0.0), (2.5, 0.4),
                             (2.5, -1.25), (-2.5, -1.25)], fill=far),
                       circle(-1.5, 0.75, 0.26, fill="#FFF2B0", opacity=0.9)]
        shapes += [poly([(-2.5, -0.7), (-1.2, -0.35), (0.3, -0.75), (1.5, -0.4), (2.5, -0.65), (2.5, -1.25),
                         (-2.5, -1.25)], fill=mid),
                   rect(-2.5, -1.25, 5, 0.28, fill=near),
                   rr(-2.5, -1.25, 5, 2.5, 0.22, fill="#FFFFFF00", outline=INK, outlineWidth=0.06)]
        sk.write(MENU + "Zone%d" % z, sk.build(shapes, box=(-2.52, -1.27, 2.52, 1.27)))
    sk.write(MENU + "Arrow", sk.build([
        circle(0, 0, 0.46, fill="#FFB02E", shade=0.3, outline=INK, outlineWidth=0.05),
        ink(poly([(-0.1, -0.24), (0.18, 0), (-0.1, 0.24), (-0.1, 0.1), (-0.22, 0.1), (-0.22, -0.1), (-0.1, -0.1)],
                 fill="#FFFFFF"), 0.035)], box=b))
    sk.write(MENU + "Gift", sk.build([
        ink(rr(-0.36, -0.36, 0.72, 0.5, 0.06, fill="#E0452E", shade=0.3), 0.05),
        ink(rr(-0.42, 0.1, 0.84, 0.18, 0.05, fill="#F05A40"), 0.05),
        rect(-0.07, -0.36, 0.14, 0.64, fill="#F6C90E"),
        ink(ellipse(-0.14, 0.36, 0.14, 0.08, fill="#F6C90E", rotation=20), 0.035),
        ink(ellipse(0.14, 0.36, 0.14, 0.08, fill="#F6C90E", rotation=-20), 0.035)], box=b))
    # The opened gift: the lid thrown up and a burst of light over the box.
    sk.write(MENU + "GiftOpen", sk.build(
        [poly([(0, 0.02), (0.5 * math.cos(a), 0.02 + 0.5 * math.sin(a)),
               (0.5 * math.cos(a + 0.22), 0.02 + 0.5 * math.sin(a + 0.22))], fill="#FFF2B0", opacity=0.75)
         for a in [math.pi * (0.1 + 0.2 * k) for k in range(5)]] + [
            ink(rr(-0.34, -0.4, 0.68, 0.42, 0.06, fill="#E0452E", shade=0.3), 0.05),
            rect(-0.07, -0.4, 0.14, 0.42, fill="#F6C90E"),
            ink(rr(-0.4, 0.16, 0.8, 0.16, 0.05, fill="#F05A40", rotation=-14), 0.05),
            circle(0, 0.02, 0.08, fill="#FFFFFF", opacity=0.9)], box=b))
    # A reward target's badge: a gold-rimmed disc.
    sk.write(MENU + "TargetBadge", sk.build([
        circle(0, 0, 0.46, fill="#2B3A5E", shade=0.25, outline=INK, outlineWidth=0.05),
        circle(0, 0, 0.4, fill="#FFFFFF00", outline="#F6C90E", outlineWidth=0.05)], box=b))
    # Portraits of the characters a zone target can grant, in the catalogue's order.
    for n, (skin, hair, shirt) in enumerate(AVATAR_LOOKS, 1):
        sk.write(MENU + "Avatar%d" % n, sk.build([
            circle(0, 0, 0.48, fill="#3D5A8A", outline=INK, outlineWidth=0.04),
            ink(rr(-0.3, -0.5, 0.6, 0.34, 0.14, fill=shirt, shade=0.25), 0.04),
            ink(circle(0, 0.02, 0.24, fill=skin, shade=0.2), 0.04),
            ink(poly([(-0.26, 0.06), (-0.2, 0.26), (0, 0.34), (0.2, 0.26), (0.26, 0.06), (0.1, 0.18),
                      (-0.12, 0.16)], fill=hair), 0.035),
            circle(-0.08, 0.0, 0.03, fill=INK), circle(0.08, 0.0, 0.03, fill=INK)], box=b))
    sk.write(MENU + "Gear", sk.build([ink(poly(gear(0.44, 0.32, 8), fill="#FFFFFF"), 0.04),
                                      circle(0, 0, 0.13, fill="#2F7FD6")], box=b))
    sk.write(MENU + "Cross", sk.build([line([(-0.24, -0.24), (0.24, 0.24)], 0.12, color="#FFFFFF"),
                                       line([(-0.24, 0.24), (0.24, -0.24)], 0.12, color="#FFFFFF")], box=b))
    sk.write(MENU + "Lock", sk.build([
        ink(rr(-0.3, -0.36, 0.6, 0.44, 0.07, fill="#F6C90E", shade=0.3), 0.05),
        line([(-0.18, 0.08), (-0.18, 0.22), (-0.1, 0.34), (0.1, 0.34), (0.18, 0.22), (0.18, 0.08)], 0.09, color=INK),
        circle(0, -0.14, 0.07, fill=INK)], box=b))
    # A pointing hand, the fingertip at the top of its box.
    sk.write(MENU + "Hand", sk.build([
        ink(rr(-0.08, 0.0, 0.16, 0.5, 0.08, fill="#F2C9A0"), 0.035),
        ink(rr(-0.26, -0.42, 0.52, 0.5, 0.16, fill="#F2C9A0", shade=0.2), 0.035),
        ink(rr(-0.3, -0.5, 0.6, 0.16, 0.05, fill="#2F7FD6"), 0.035)], box=(-0.32, -0.52, 0.32, 0.52)))
    sk.write(MENU + "Stamp", sk.build([
        rr(-0.5, -0.16, 1.0, 0.32, 0.06, fill="#FFFFFF00", outline="#3FD36A", outlineWidth=0.05)],
        box=(-0.53, -0.19, 0.53, 0.19)))
    sk.write(MENU + "BarTrack", sk.build([rr(-0.5, -0.5, 1, 1, 0.5, fill="#12141C", outline=INK, outlineWidth=0.08)],
                                         box=b), {"border": [40, 40, 40, 40]})
    sk.write(MENU + "BarFill", sk.build([rr(-0.5, -0.5, 1, 1, 0.5, fill="#F6C90E", shade=0.3)], box=b),
             {"border": [40, 40, 40, 40]})


def clips():
    # The main menu's root: "Show" fades the controls in as the menu opens, "FlyOut"/"FlyIn" the
    # zone's texts around a zone change, "ChoosedLevel" pops the menu away as a zone starts.
    write("anims/MainMenu.json", {
        "clips": [
            {"name": "Show", "length": 0.6, "curves": [
                {"path": "Controls", "property": "alpha", "keys": [[0, 0], [0.6, 1]]},
                {"path": "Controls", "property": "scale", "mode": "Smooth", "keys": [[0, 0.94], [0.6, 1]]}]},
            {"name": "FlyOut", "length": 0.2, "curves": [
                {"path": "Controls/Info", "property": "alpha", "keys": [[0, 1], [0.2, 0]]}]},
            {"name": "FlyIn", "length": 0.2, "curves": [
                {"path": "Controls/Info", "property": "alpha", "keys": [[0, 0], [0.2, 1]]}]},
            {"name": "ChoosedLevel", "length": 0.35, "curves": [
                {"path": "Controls", "property": "scale", "mode": "Smooth", "keys": [[0, 1], [0.12, 1.04], [0.35, 1]]},
                {"path": "Controls", "property": "alpha", "keys": [[0, 1], [0.35, 0.4]]}]},
        ],
        "states": [{"name": "Show"}, {"name": "FlyOut"}, {"name": "FlyIn"}, {"name": "ChoosedLevel"}],
        "default": "Show"})
    # The pointing hand's holder pulses; the code places it, so the clip leaves its position alone.
    write("anims/HandPulse.json", {
        "clips": [{"name": "Pulse", "length": 0.9, "loop": True, "curves": [
            {"property": "scale", "mode": "Smooth", "keys": [[0, 1], [0.45, 0.84], [0.9, 1]]}]}],
        "default": "Pulse"})
    write("anims/LoadingSpin.json", {
        "clips": [{"name": "Spin", "length": 1.2, "loop": True, "curves": [
            {"property": "rotation", "keys": [[0, 0], [1.2, -360]]}]}],
        "default": "Spin"})


# ---------------------------------------------------------------- Start
def start_scene():
    S = "@StartCanvas/Safe/"
    play = [on("@Tutorial", "StartSceneTutorial", "Done"), on("@StartScene", "StartScene", "OnClickPlayButton")]
    ui = canvas("StartCanvas", 0, [c("UiNavigationScope", firstSelected=S + "Play")], [
        backdrop(),
        obj("Safe", [rt(stretch=True)], [
            label("Title", "MARROWCREST", 96, pos=(0, 170), box=(900, 130), color="#FFB02E"),
            label("Subtitle", "RUN  -  GUN  -  HOLD THE LINE", 28, pos=(0, 88), box=(900, 44), color="#D8DDE3"),
            button("Play", (0, -40), (380, 116), HUD + "Button", "PLAY", play, font=52, icon="IconResume"),
            button("Shop", (-150, -190), (270, 86), HUD + "ButtonBlue", "SHOP",
                   [on("@StartScene", "StartScene", "OnClickShopButton")], font=32, icon="IconShop"),
            button("Settings", (150, -190), (270, 86), HUD + "ButtonBlue", "SETTINGS",
                   [on("@StartScene", "StartScene", "OnClickSettingButton")], font=30),
            obj("Hint", [rt(anchor=(0.5, 0), pivot=(0.5, 0), pos=(0, 18), size=(900, 36)),
                         text("Arrow keys and Enter, a gamepad, the mouse or a finger", 22, color="#9AA3AD",
                              bold=False)]),
        ]),
    ])
    # Over everything on the first run: the play button is lifted above the dark backdrop.
    tutorial = canvas("Tutorial", 5, [
        c("StartSceneTutorial", StringPref="1stStart", PlayBtn=S + "Play", Bg="@Tutorial/Bg",
          Hand="@Tutorial/Hand", HandMove="@Tutorial/HandMove"),
        c("UiNavigationScope", firstSelected=S + "Play")], [
        dim("Bg"),
        obj("HandMove", [rt(size=(10, 10)), c("Animator", controller="HandPulse")]),
        obj("Hand", [rt(pivot=(0.5, 1), pos=(60, -30), size=(86, 140)), image(MENU + "Hand", raycast=False)]),
    ])
    objects = templates_game.persistent_templates() + [
        {"template": "UI/PopupController", "name": "PopupController"},
        # Says in the log whether crash reporting is on (the program switches it on at start-up).
        obj("CrashReportStarter", [c("CrashReportStarter")]),
        camera(),
        obj("TitleMusic", [c("AudioSource", clip="title", output="Music", loop=True, playOnAwake=False, volume=0.45)]),
        obj("StartScene", [c("StartScene", bgmSource="@TitleMusic", characterDatabase="Characters")]),
        ui,
        tutorial,
    ]
    write("scenes/Start.json", {"settings": {}, "objects": objects})


# ---------------------------------------------------------------- Loading
def loading_scene():
    L = "@LoadingCanvas/Safe/"
    ui = canvas("LoadingCanvas", 0, [
        c("LoadingController", loadingBar=L + "BarBack/Bar", loadingImage=L + "Emblem", tipText=L + "Tip",
          tipContents=[textkit.key_of(t) for t in TIPS])], [
        backdrop(),
        obj("Safe", [rt(stretch=True)], [
            obj("Emblem", [rt(pos=(0, 100), size=(120, 120)), image(HUD + "Coin", raycast=False),
                           c("Animator", controller="LoadingSpin")], active=False),
            label("Loading", "LOADING", 44, pos=(0, -10), box=(600, 60), color="#FFB02E"),
            obj("BarBack", [rt(pos=(0, -80), size=(640, 34)), image(MENU + "BarTrack", raycast=False)], [
                obj("Bar", [rt(anchor=(0, 0.5), pivot=(0, 0.5), size=(640, 34)), image(MENU + "BarFill", raycast=False)],
                    scale=[0, 1, 1]),
            ]),
            obj("Tip", [rt(pos=(0, -180), size=(860, 90)), text(TIPS[0], 28, color="#D8DDE3", bold=False, wrap=True)]),
        ]),
    ])
    write("scenes/Loading.json", {"settings": {}, "objects": [camera(), ui]})


# ---------------------------------------------------------------- MainMenu
R = "@MainMenu/"
C = R + "Controls/"
I = C + "Info/"


def menu(call, arg=None):
    return on("@MainMenu", "MainMenuScript", call, arg)


def dialog(name, title, body, yes_call, no_call):
    """A modal panel: a dimming backdrop and its animated window (the first child) with Yes and No."""
    P = R + name + "/Window/"
    return obj(name, [rt(stretch=True, ignoreSafeArea=True), image("Generic/WhiteSquare", color="#05060DB8"),
                      c("UiNavigationScope", firstSelected=P + "No")], [
        obj("Window", [rt(size=(620, 360)), image(HUD + "Frame"), c("CanvasGroup"), c("Animator", controller="Panel")], [
            label("Title", title, 42, pos=(0, 120), box=(560, 60), color="#FFB02E"),
            obj("Message", [rt(pos=(0, 30), size=(540, 110)), text(body, 28, bold=False, wrap=True)]),
            button("Yes", (-120, -110), (200, 80), HUD + "Button", "YES", [yes_call]),
            button("No", (120, -110), (200, 80), HUD + "ButtonBlue", "NO", [no_call]),
        ]),
    ], active=False)


def zone_card(z):
    # Locked cards are darker; the menu shows an open zone's card in full colour.
    return obj("Zone%d" % (z + 1), [rt(pos=(CARD_GAP * z, 0), size=CARD),
                                    image(MENU + "Zone%d" % (z + 1), color="#FFFFFF" if z == 0 else "#50546A",
                                          raycast=False)])


def target_button(i):
    # Above the bar at its percent, the label to its right; the face shows the reward, and a claim
    # opens the gift, which rises out of the emptied badge.
    path = C + "Progress/Targets/Target%d/" % i
    face = c("ProgressBtn", gift=path + "Gift", Character=path + "Character", Coin=path + "Coin",
             PercentText=path + "Percent", PlayerAvatar=path + "Character/Avatar", giftRise=56)
    return obj("Target%d" % i, [rt(pos=(0, 44), size=(56, 56)), image(MENU + "TargetBadge"), c("Button"), face], [
        # First child: the menu writes the percent into the first label it finds.
        obj("Percent", [rt(anchor=(1, 0.5), pivot=(0, 0.5), pos=(4, 0), size=(64, 26)),
                        text("", 20, "MiddleLeft", color="#FFE27A")]),
        obj("Coin", [rt(pos=(0, 5), size=(32, 32)), image(HUD + "Coin", raycast=False)], [
            obj("Amount", [rt(pos=(0, -25), size=(80, 22)), text("+0", 18, color="#FFFFFF")]),
        ]),
        obj("Character", [rt(size=(44, 44))], [
            obj("Avatar", [rt(stretch=True), image(MENU + "Avatar1", raycast=False)]),
        ], active=False),
        obj("Gift", [rt(size=(52, 52)), image(MENU + "Gift", raycast=False)], [
            obj("Open", [rt(stretch=True), image(MENU + "GiftOpen", raycast=False)]),
        ], active=False),
    ], active=False)


def zone_properties():
    out = []
    for z, (detail, price, request) in enumerate(ZONE_TEXTS):
        out.append({"ZoneDetail": textkit.key_of(detail), "CoinToUnlock": price, "ZoneRequest": textkit.key_of(request),
                    "_zoneTarget": [{"Percent": p, "_bonusTarget": k, "BonusNumber": n} for p, k, n in ZONE_TARGETS[z]]})
    return out


def top_bar():
    """Quit, settings and like in the safe area's top-left corner; the wallet in the top-right."""
    def pill(name, x, w, icon, extra):
        return obj(name, [rt(anchor=(1, 0.5), pivot=(1, 0.5), pos=(x, 0), size=(w, 60)),
                          image(HUD + "Pill", raycast=False)], [
            obj("Icon", [rt(anchor=(0, 0.5), pivot=(0, 0.5), pos=(8, 0), size=(44, 44)), image(icon, raycast=False)]),
            obj("Count", [rt(anchor=(0, 0.5), pivot=(0, 0.5), pos=(58, 0), size=(w - 118, 50)),
                          text("0", 28, "MiddleLeft")]),
        ] + extra)
    return obj("Top", [rt(stretch=True)], [
        obj("Left", [rt(anchor=(0, 1), pivot=(0, 1), pos=(18, -14), size=(260, 80))], [
            icon_button("Quit", (-92, 0), (76, 76), HUD + "ButtonBlue", MENU + "Cross", 40, [menu("Quit")]),
            icon_button("Settings", (0, 0), (76, 76), HUD + "ButtonBlue", MENU + "Gear", 52, [menu("OnClickSetting")]),
            icon_button("Like", (92, 0), (76, 76), HUD + "SwitchOn", HUD + "IconLike", 46, [menu("OnClickLike")]),
        ]),
        obj("Right", [rt(anchor=(1, 1), pivot=(1, 1), pos=(-18, -14), size=(380, 80))], [
            pill("Hearts", 0, 120, HUD + "HeartSmall", []),
            pill("Coins", -134, 236, HUD + "Coin",
                 [button("More", (-32, 0), (48, 48), HUD + "Button", "+", [menu("OnClickButtonShop", 2)], font=34,
                         anchor=(1, 0.5))]),
        ]),
    ])


def main_menu_scene():
    script = c("MainMenuScript",
               zoneNameText=I + "ZoneName", zoneObject=C + "Window/Row", _ZoneRequest=C + "BuyPanel/Request",
               _ZoneCoin=C + "BuyPanel/UnlockNow/Label", resetButton=C + "Reset", clearedText=C + "Cleared",
               BuyPanel=C + "BuyPanel", _Rater=R + "RatePanelController", nextZoneButton=C + "Next", previousZoneButton=C + "Previous",
               quitPanel=R + "QuitPanel", resetPanel=R + "ResetPanel", resetAllPanel=R + "ResetAllPanel",
               settingPanel=R + "SettingPanel", audioManagerTemplate="Persistent/AudioManager",
               playButton=C + "Play", progressBar=C + "Progress", percentText=C + "Progress/Percent",
               _zoneProperties=zone_properties(), UnlockRequest=R + "UnlockRequest", ZoneDetailText=I + "Detail",
               TargetPanel=C + "Progress/Targets", musicBtnSprites=[HUD + "SwitchOn", HUD + "SwitchOff"],
               musicBtnImage=R + "SettingPanel/Setting/Music", soundBtnImage=R + "SettingPanel/Setting/Sound",
               clickedBtnSound=CLICK, MoneyText=C + "Top/Right/Coins/Count", HeartText=C + "Top/Right/Hearts/Count",
               Avatars=[MENU + "Avatar%d" % n for n in range(1, len(AVATAR_LOOKS) + 1)], hiddenUnlockPresses=7, keyUnlockPresses=3)
    previous = button("Previous", (-300, 132), (96, 96), MENU + "Arrow", None, [menu("ChooZone", False)], active=False)
    previous["scale"] = [-1, 1, 1]
    controls = obj("Controls", [rt(stretch=True), c("CanvasGroup"), c("UiNavigationScope", firstSelected=C + "Play")], [
        top_bar(),
        obj("Info", [rt(stretch=True), c("CanvasGroup")], [
            obj("ZoneName", [rt(pos=(0, 262), size=(420, 56)), text("MISSION 1", 46, color="#FFB02E")]),
            obj("Detail", [rt(pos=(0, -134), size=(780, 64)),
                           text(ZONE_TEXTS[0][0], 24, color="#E8ECF2", bold=False, wrap=True)]),
        ]),
        # The window through which the selected card of the row shows.
        obj("Window", [rt(pos=(0, 132), size=(CARD[0] + 16, CARD[1] + 16)), c("RectMask")], [
            obj("Row", [rt(size=CARD)], [zone_card(z) for z in range(5)]),
        ]),
        obj("Cleared", [rt(pos=(0, 132), size=(330, 110)), image(MENU + "Stamp", raycast=False)], [
            obj("Label", [rt(stretch=True), text("CLEARED", 50, color="#3FD36A")]),
        ], active=False, rotation=-8),
        previous,
        button("Next", (300, 132), (96, 96), MENU + "Arrow", None, [menu("ChooZone", True)]),
        obj("Progress", [rt(pos=(-40, -62), size=(520, 30)),
                         c("Slider", fillRect=C + "Progress/Fill", minValue=0, maxValue=1, value=0, interactable=False,
                           transition="None")], [
            obj("Track", [rt(stretch=True), image(MENU + "BarTrack", raycast=False)]),
            obj("Fill", [rt(stretch=True), image(MENU + "BarFill", raycast=False)]),
            obj("Percent", [rt(anchor=(1, 0.5), pivot=(0, 0.5), pos=(14, 0), size=(110, 40)), text("0 %", 26, "MiddleLeft")]),
            obj("Targets", [rt(stretch=True)], [target_button(i) for i in range(3)]),
        ]),
        button("Reset", (-330, -256), (200, 76), HUD + "ButtonBlue", "RESET", [menu("OnClickReset")], font=28,
               icon="IconRestart"),
        button("Play", (0, -256), (320, 100), HUD + "Button", "PLAY",
               [on("@Tutorial", "MainMenuTutorial", "Done"), menu("OnClickPlay")], font=46, icon="IconResume"),
        button("Shop", (330, -256), (200, 76), HUD + "ButtonBlue", "SHOP", [menu("OnClickButtonShop", 0)], font=28,
               icon="IconShop"),
        # The guns page; the rewards side's upgrade badge sits on it.
        button("Guns", (330, -176), (150, 56), HUD + "ButtonBlue", "GUNS", [menu("OnClickButtonShop", 1)], font=24,
               children=[obj("NotiUpdate", [rt(anchor=(1, 1), pos=(-6, -6), size=(26, 26)), c("CanvasGroup"),
                                            image("Generic/Circle", color="#E5383B", raycast=False),
                                            rewards_ui.upgrade_badge_component()])]),
        obj("BuyPanel", [rt(pos=(0, -228), size=(520, 150)),
                         c("CanvasGroup", alpha=0, interactable=False, blocksRaycasts=False)], [
            obj("Request", [rt(pos=(0, 46), size=(620, 34)), text("", 22, color="#FFE27A", bold=False)]),
            button("UnlockNow", (0, -28), (320, 96), HUD + "Button", "Unlock Now\n0", [menu("OnClickUnlockNowBtn")],
                   font=28, children=[obj("Lock", [rt(anchor=(0, 0.5), pos=(40, 0), size=(50, 50)),
                                                  image(MENU + "Lock", raycast=False)])]),
        ]),
        # The free-coin video under the wallet, and the gift button.
        rewards_ui.free_coin_button(C + "WatchVideoReward", "@MainMenu", (1, 1), (-18, -104)),
        rewards_ui.gift_panel(C + "GiftPanel", "@MainMenu", (-430, -150)),
    ])
    hidden = [
        # Two unmarked buttons: over the zone's name and over the hearts.
        obj("HiddenButton", [rt(pos=(0, 262), size=(420, 56)), image("Generic/WhiteSquare", color="#FFFFFF00"),
                             c("Button", transition="None", onClick=[menu("ClickUnlockHiddenButton")])]),
        obj("KeyButton", [rt(anchor=(1, 1), pivot=(1, 1), pos=(-18, -14), size=(120, 76)),
                          image("Generic/WhiteSquare", color="#FFFFFF00"),
                          c("Button", transition="None", onClick=[menu("ClickUnlockKeyButton")])]),
    ]
    S = R + "SettingPanel/Setting/"
    setting = obj("SettingPanel", [rt(stretch=True, ignoreSafeArea=True), image("Generic/WhiteSquare", color="#05060DB8"),
                                   c("UiNavigationScope", firstSelected=S + "Close")], [
        obj("Setting", [rt(size=(620, 400)), image(HUD + "Frame"), c("CanvasGroup"), c("Animator", controller="Panel")], [
            label("Title", "SETTINGS", 42, pos=(0, 140), box=(560, 60), color="#FFB02E"),
            icon_button("Music", (-110, 50), (100, 100), HUD + "SwitchOn", HUD + "IconMusic", 60, [menu("OnClickMusic")]),
            icon_button("Sound", (110, 50), (100, 100), HUD + "SwitchOn", HUD + "IconSound", 60, [menu("OnClickSound")]),
            label("MusicLabel", "MUSIC", 26, pos=(-110, -22), box=(160, 36)),
            label("SoundLabel", "SOUND", 26, pos=(110, -22), box=(160, 36)),
            button("ResetAll", (-125, -122), (230, 76), HUD + "ButtonBlue", "RESET ALL", [menu("OnClickResetAll")], font=26),
            button("Close", (125, -122), (230, 76), HUD + "Button", "CLOSE", [menu("OnClickHideSetting")], font=28),
            button("Options", (0, -62), (320, 40), HUD + "ButtonBlue", "CONTROLS AND OPTIONS",
                   [on(R + "SettingPanel/ControlsOptions", "ControlsOptions", "Open")], font=20),
        ]),
        templates_game.controls_options(R + "SettingPanel/ControlsOptions"),
    ], active=False)
    panels = [
        obj("UnlockRequest", [rt(stretch=True, ignoreSafeArea=True), image("Generic/WhiteSquare", color="#05060DB0")], [
            obj("Window", [rt(size=(620, 240)), image(HUD + "Frame")], [
                obj("Message", [rt(size=(540, 160)),
                                text("Reach 80% in the zone before, or unlock it with coins.", 28, bold=False, wrap=True)])]),
        ], active=False),
        dialog("ResetPanel", "RESET MISSION?", "The mission starts again from the beginning.",
               menu("OnClickYes"), menu("OnClickNo")),
        setting,
        # Over the settings panel, which opens it.
        dialog("ResetAllPanel", "RESET ALL?", "Every mission starts again. Coins, hearts, heroes and open zones stay.",
               menu("OnClickYesOnResetAllButton"), menu("OnClickNoOnResetAllButton")),
        dialog("QuitPanel", "QUIT GAME?", "Leave Marrowcrest now?", menu("OnClickYesQuit"), menu("OnClickNoQuit")),
        # The daily calendar and the rating prompt open over the menu; the prompt never over the calendar.
        rewards_ui.daily_board(R, C + "Top/Right/Coins/Count"),
        rewards_ui.rate_panel(R, [R + "DailyRewardController/Board", R + "QuitPanel", R + "SettingPanel"]),
    ]
    root = canvas("MainMenu", 0, [c("Animator", controller="MainMenu"), c("AudioSource", playOnAwake=False), script],
                  [backdrop(), controls] + hidden + panels)
    tutorial = canvas("Tutorial", 5, [
        # The day's reward (and a rating prompt) come first; the tutorial waits until they close.
        c("MainMenuTutorial", StringPref="1stMainMenu", PlayBtn=C + "Play", Bg="@Tutorial/Bg", Hand="@Tutorial/Hand",
          firstPanels=[R + "DailyRewardController/Board", R + "RatePanelController/Prompt"]),
        c("UiNavigationScope", firstSelected=C + "Play")], [
        # Moved to the play button once the menu has shown; the button is lifted above it.
        obj("Bg", [rt(size=(4000, 4000)), image("Generic/WhiteSquare", color="#05060DC8"),
                   c("Button", transition="None"), c("TutBackground")], [
            obj("Label", [rt(pos=(0, 150), size=(760, 60)),
                          text("Press PLAY to start your first mission!", 32, color="#FFFFFF00")]),
        ]),
        obj("Hand", [rt(pivot=(0.5, 1), size=(86, 140)), image(MENU + "Hand", raycast=False),
                     c("Animator", controller="HandPulse")]),
    ])
    music = obj("MenuMusic", [c("AudioSource", clip="menu", output="Music", loop=True, playOnAwake=True, volume=0.45)])
    # The long-lived objects come with the menu too, so it works opened on its own; where the start
    # scene made them already, these copies remove themselves.
    objects = templates_game.persistent_templates() + [camera(), music, root, tutorial]
    write("scenes/MainMenu.json", {"settings": {}, "objects": objects})


def main():
    rewards_ui.sprites()
    sprites()
    clips()
    start_scene()
    loading_scene()
    main_menu_scene()
    print("menus written: Start, Loading, MainMenu")


if __name__ == "__main__":
    main()
