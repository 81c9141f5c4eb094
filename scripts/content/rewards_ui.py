#!/usr/bin/env python3
"""The reward widgets the menus and the win board carry: the daily calendar board, the rating
prompt, the gift button, the free-coin video button, the upgrade badge's settings, the win board's
treasure chest, and their sprites. menus.py and templates_game.py place them; this module only
builds them.

Run: python3 scripts/content/rewards_ui.py   (writes the sprites; the scenes come from their generators)
"""
import spritekit as sk
from spritekit import circle, ink, line, poly, rect, rr
from level_props import c, obj
import textkit

RW = "UI/Rewards/"
HUD = "UI/Hud/"
MENU = "UI/Menu/"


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


def text(s, size, color="#FFFFFF", bold=True, align="MiddleCenter"):
    return c("Text", **textkit.fields(s), fontSize=size, alignment=align, color=color, bold=bold, wrap=False)


def on(target, component, call, arg=None):
    d = {"target": target, "component": component, "call": call}
    if arg is not None:
        d["arg"] = arg
    return d


def button(name, pos, size, sprite, caption, calls, font=30, **kw):
    return obj(name, [rt(pos=pos, size=size), image(sprite), c("Button", onClick=calls)],
               [obj("Label", [rt(stretch=True), text(caption, font)])], **kw)


def sprites():
    sk.write(RW + "Chest", sk.build([
        ink(rr(-0.5, -0.4, 1.0, 0.55, 0.06, fill="#9A5A2A")),
        ink(rr(-0.5, 0.1, 1.0, 0.32, 0.12, fill="#B8703A")),
        rect(-0.5, 0.08, 1.0, 0.06, fill="#F2C23A"),
        ink(rr(-0.1, -0.02, 0.2, 0.22, 0.04, fill="#F2C23A"), 0.02),
        line([(-0.3, -0.38), (-0.3, 0.4)], 0.05, color="#F2C23A"),
        line([(0.3, -0.38), (0.3, 0.4)], 0.05, color="#F2C23A"),
    ]))
    sk.write(RW + "ChestOpen", sk.build([
        ink(poly([(-0.5, 0.12), (0.5, 0.12), (0.42, 0.5), (-0.42, 0.5)], fill="#7A4420")),
        ink(circle(-0.15, 0.18, 0.13, fill="#FFD23A"), 0.02),
        ink(circle(0.12, 0.22, 0.13, fill="#FFE27A"), 0.02),
        ink(rr(-0.5, -0.4, 1.0, 0.55, 0.06, fill="#9A5A2A")),
        rect(-0.5, 0.08, 1.0, 0.06, fill="#F2C23A"),
    ]))
    sk.write(RW + "Light", sk.build([circle(0, 0, 0.5, fill="#FFFFFF", gradient={
        "type": "radial", "center": [0, 0], "radius": 0.5, "colors": ["#FFF3A0EE", "#FFE06077", "#FFE06000"],
        "stops": [0, 0.55, 1]})]))
    sk.write(RW + "Claimed", sk.build([
        ink(circle(0, 0, 0.45, fill="#3FD36A")),
        line([(-0.2, 0.0), (-0.05, -0.16), (0.22, 0.16)], 0.09, color="#FFFFFF"),
    ]))
    sk.write(RW + "StarEmpty", sk.build([ink(poly(star_points(), fill="#3A4050"))]))
    sk.write(RW + "StarFull", sk.build([ink(poly(star_points(), fill="#FFC83A"))]))
    sk.write(RW + "Burst", sk.build([line([(0.12 * dx, 0.12 * dy), (0.45 * dx, 0.45 * dy)], 0.06, color="#FFE27A")
                                     for dx, dy in ((1, 0), (0.7, 0.7), (0, 1), (-0.7, 0.7), (-1, 0), (-0.7, -0.7),
                                                    (0, -1), (0.7, -0.7))], box=(-0.5, -0.5, 0.5, 0.5)))
    sk.write(RW + "Video", sk.build([
        ink(rr(-0.45, -0.3, 0.9, 0.6, 0.1, fill="#3E6FB8")),
        ink(poly([(-0.12, -0.16), (0.18, 0), (-0.12, 0.16)], fill="#FFE27A"), 0.02),
    ]))


def star_points():
    import math
    pts = []
    for k in range(10):
        r = 0.5 if k % 2 == 0 else 0.22
        a = math.pi / 2 + k * math.pi / 5
        pts.append((round(r * math.cos(a), 4), round(r * math.sin(a), 4)))
    return pts


# ---------------------------------------------------------------- the main menu
DAILY_GIFTS = [("Coin", 100, 201), ("Coin", 200, 301), ("AirBag", 0, 1), ("Coin", 400, 501), ("AirBag", 0, 3)]


def daily_board(root, money_label):
    """The five-day calendar over the menu; the controller opens it on the first start of a day."""
    B = root + "DailyRewardController/Board/"
    days = []
    for i, (kind, low, high) in enumerate(DAILY_GIFTS):
        D = B + "Days/Day%d/" % (i + 1)
        days.append(obj("Day%d" % (i + 1), [
            rt(pos=(round((i - 2) * 168), 0), size=(150, 200)), image(HUD + "Pill", raycast=False),
            c("DailyItem", GiftImage=D + "Gift", DayText=D + "Day", GoldText=D + "Gold", Particle=D + "Sparkle",
              bobHeight=8)], [
            obj("Day", [rt(pos=(0, 72), size=(140, 36)), text("Day %d" % (i + 1), 24)]),
            obj("Gift", [rt(pos=(0, 4), size=(86, 86)),
                         image(HUD + ("Coin" if kind == "Coin" else "Heart"), raycast=False, preserveAspect=True)]),
            obj("Amount", [rt(pos=(0, -66), size=(140, 32)),
                           text(("%d+" % low) if kind == "Coin" else ("%d HEART%s" % (high, "S" if high > 1 else "")),
                                20, color="#FFE27A", bold=False)]),
            obj("Gold", [rt(pos=(0, -40), size=(140, 36)), text("", 28, color="#FFE27A")], active=False),
            obj("Sparkle", [rt(pos=(0, 4), size=(130, 130)), image(RW + "Burst", raycast=False)], active=False),
        ]))
    board = obj("Board", [rt(size=(900, 430)), image(HUD + "Frame")], [
        obj("Title", [rt(pos=(0, 170), size=(700, 60)), text("DAILY REWARD", 44, color="#FFB02E")]),
        obj("Days", [rt(pos=(0, 10), size=(860, 220))], days),
        button("Claim", (0, -160), (260, 80), HUD + "Button", "CLAIM",
               [on(root + "DailyRewardController", "DailyRewardController", "OnClickedClaim")], font=34),
    ], active=False)
    gifts = [{"_type": k, "MinCoin": lo, "MaxCoin": hi, "DoneImage": RW + "Claimed"} for k, lo, hi in DAILY_GIFTS]
    return obj("DailyRewardController", [
        rt(stretch=True, ignoreSafeArea=True), dict(image("Generic/WhiteSquare", color="#05060DC0"), enabled=False),
        c("DailyRewardController", _dataGift=gifts, PanelGift=B + "Days", Board=root + "DailyRewardController/Board",
          MoneyText=money_label),
        # Keys and pads reach the claim button while the board covers the menu.
        c("UiNavigationScope", firstSelected=B + "Claim")], [board])


def rate_panel(root, other_panels):
    """The rating prompt: five stars, RATE and LATER."""
    R = root + "RatePanelController/"
    P = R + "Prompt/"
    stars = [obj("Star%d" % n, [rt(pos=((n - 3) * 84, 20), size=(72, 72)), image(RW + "StarEmpty"),
                                c("Button", onClick=[on(R, "RatePanelController", "OnClickStar", n)])])
             for n in range(1, 6)]
    prompt = obj("Prompt", [rt(size=(620, 380)), image(HUD + "Frame")], [
        obj("Title", [rt(pos=(0, 140), size=(580, 56)), text("ENJOYING MARROWCREST?", 36, color="#FFB02E")]),
        obj("Message", [rt(pos=(0, 86), size=(560, 40)), text("Tell us with a few stars.", 24, bold=False)]),
        obj("Stars", [rt(size=(460, 100))], stars),
        button("Rate", (-120, -122), (200, 76), HUD + "Button", "RATE", [on(R, "RatePanelController", "OnClickVoteOK")]),
        button("Later", (120, -122), (200, 76), HUD + "ButtonBlue", "LATER",
               [on(R, "RatePanelController", "OnClickCancelVote")]),
    ], active=False)
    return obj("RatePanelController", [
        rt(stretch=True, ignoreSafeArea=True), dict(image("Generic/WhiteSquare", color="#05060DB8"), enabled=False),
        c("RatePanelController", ShowAfterTime=4, ratePanel=P[:-1], starObjects=[P + "Stars/Star%d" % n for n in range(1, 6)],
          otherPanels=other_panels, starSprites=[RW + "StarEmpty", RW + "StarFull"]),
        c("UiNavigationScope", firstSelected=P + "Later")], [prompt])


def gift_panel(path, menu, pos):
    """The gift button: shown at a menu start five minutes after its last offer."""
    return obj("GiftPanel", [
        rt(pos=pos, size=(110, 110)),
        c("GiftPanel", GiftBtn=path + "/Gift", TextShow=path + "/Amount", _menu=menu, BoomSound="gift_boom",
          _party=path + "/Burst", labelRise=90)], [
        obj("Burst", [rt(size=(170, 170)), image(RW + "Burst", raycast=False), c("AutoDisable", autoDisableTime=0.6)],
            active=False),
        obj("Gift", [rt(size=(100, 100)), image(MENU + "Gift"),
                     c("Button", onClick=[on(path, "GiftPanel", "GiftReceive")])], active=False),
        obj("Amount", [rt(pos=(0, 70), size=(200, 44)), text("", 34, color="#FFE27A")], active=False),
    ])


def free_coin_button(path, menu, anchor, pos):
    """The free-coin video: a watched video pays the coin catalogue's free coins."""
    return obj("WatchVideoReward", [
        rt(anchor=anchor, pivot=anchor, pos=pos, size=(220, 60)), image(HUD + "Button"),
        c("Button", onClick=[on(path, "WatchVideoReward", "OnClickWatchRewardVideo")]),
        c("WatchVideoReward", moneyDatabase="Money", _mainmenu=menu)], [
        obj("Icon", [rt(anchor=(0, 0.5), pos=(34, 0), size=(48, 36)), image(RW + "Video", raycast=False)]),
        obj("Label", [rt(pos=(24, 0), size=(150, 50)), text("FREE COINS", 22)]),
    ])


def upgrade_badge_component():
    return c("NotiUpdate", _AllGun="Guns")


# ---------------------------------------------------------------- the win board
def treasure_chest(board):
    """The chest of the win board: it wobbles with a star earned and opens on a watched video."""
    P = board + "Chest/"
    # Clear of the coin pill and inside the frame, glow and all.
    return obj("Chest", [rt(pos=(222, -20), size=(100, 100))], [
        obj("Light", [rt(size=(170, 170)), image(RW + "Light", raycast=False)]),
        obj("Box", [rt(size=(100, 100)), image(RW + "Chest", preserveAspect=True), c("Button"),
                    c("TreasueVideo", Unlocker=RW + "ChestOpen", BonusText=P + "Bonus",
                      _bonusCoin=[{"minNumber": 50, "maxNumber": 101}, {"minNumber": 100, "maxNumber": 201},
                                  {"minNumber": 200, "maxNumber": 401}],
                      LightImg=P + "Light", BlackImage=P + "Flash", _audio="chest_open", bonusRise=90)]),
        obj("Bonus", [rt(pos=(0, 40), size=(160, 44)), text("", 34, color="#FFE27A")], active=False),
        obj("Flash", [rt(size=(150, 150)), image("Generic/WhiteSquare", color="#FFFFFF00", raycast=False)],
            active=False),
    ])


def main():
    sprites()
    print("reward sprites written")


if __name__ == "__main__":
    main()
