#!/usr/bin/env python3
"""Writes zone 2 ("MainGame_zone2"): a river delta of about 400 units, left to right: sandbanks cut
by channels of water (a fall ends in the current), plank bridges across some of them, frog men
leaping up from the water, bomb dogs, drones and walkers over the banks, six checkpoints, six fight
zones, video-reward boxes and the egg boss dug in on the last island.

Run: python3 scripts/content/zone2.py   (runs the template generator first, like zone1.py)
"""
import math

from level_props import GROUND_TOP, c, obj, sprite, trigger
import spritekit as sk
from spritekit import INK, circle, ellipse, ink, line, poly, rect, rr
import templates_game
from templates_game import ledge, wall
import zonekit
from zonekit import checkpoint, crate, fight, prop, spawner, video_box

KINDS = ["Soldier01_Rifle", "Soldier03_Knife", "Soldier03_Rifle", "FrogMan", "Dog", "UFO1", "Masknell"]
# The stage's last monster: template, height of its origin above the island, x past its fight zone.
LAST_MONSTER = ("EggBoss01", 3.3, 6.0)
ZONE = 2
Z = "Zones/Zone2/"

BANK = GROUND_TOP + 0.8  # a raised sandbank: one hop


# ---------------------------------------------------------------- the zone's own pieces
def sprites():
    # Sandbank block, 4 wide: wet sand with pebbles over a dark mud bank.
    sk.write(Z + "GroundBlock", sk.build([
        rect(0, -3, 4, 3, fill="#8A6238", gradient={"type": "linear", "from": [0, 0], "to": [0, -3],
                                                       "colors": ["#B98A50", "#6E4A2A"]}),
        rect(0, -0.28, 4, 0.28, fill="#E2C58A"),
        rect(0, -0.34, 4, 0.06, fill="#7A5A34", opacity=0.6),
        *[ellipse(0.4 + 0.9 * i, -0.9 - 0.5 * (i % 3), 0.12, 0.07, fill="#5A3E22", opacity=0.7) for i in range(4)],
        *[ellipse(0.7 + 1.1 * i, -0.12, 0.09, 0.04, fill="#FFF1CC", opacity=0.8) for i in range(4)],
    ], box=(0, -3, 4, 0)))
    # River water, 3.5 wide, for the bottom of every channel.
    sk.write(Z + "Water", sk.build([
        rect(-1.75, -0.9, 3.5, 1.4, fill="#2C7DA0", gradient={"type": "linear", "from": [0, 0.5], "to": [0, -0.9],
                                                              "colors": ["#61B8D8", "#1B5E7A"]}),
        *[line([(-1.6 + 0.9 * i, 0.32 - 0.1 * (i % 2)), (-1.2 + 0.9 * i, 0.36 - 0.1 * (i % 2))], 0.05,
               color="#E8F8FF", opacity=0.7) for i in range(4)],
        rect(-1.75, 0.42, 3.5, 0.08, fill="#B8E4F2", opacity=0.8),
    ], box=(-1.75, -0.9, 1.75, 0.5)))
    # A plank of a bridge, 2 wide.
    sk.write(Z + "Plank", sk.build([
        ink(rr(0, -0.3, 2.0, 0.3, 0.04, fill="#9A6A3C", shade=0.3)),
        line([(0.66, -0.28), (0.66, -0.02)], 0.025, color="#5A3A1E"),
        line([(1.33, -0.28), (1.33, -0.02)], 0.025, color="#5A3A1E"),
        ink(rect(0.05, -1.6, 0.12, 1.32, fill="#6E4A2A")), ink(rect(1.83, -1.6, 0.12, 1.32, fill="#6E4A2A")),
    ], box=(0, -1.62, 2.0, 0.02)))
    # Reeds at the water's edge and a moored boat, for the banks.
    sk.write(Z + "Reeds", sk.build([
        *[line([(0.12 * i, 0), (0.12 * i + 0.05 * (i % 2 * 2 - 1), 0.6 + 0.15 * (i % 3))], 0.035, color="#4E7A2E")
          for i in range(7)],
        *[ellipse(0.12 * i + 0.05 * (i % 2 * 2 - 1), 0.6 + 0.15 * (i % 3), 0.03, 0.08, fill="#6E4A2A")
          for i in range(0, 7, 2)],
    ]))
    sk.write(Z + "Boat", sk.build([
        ink(poly([(-1.0, 0.3), (1.0, 0.3), (0.75, -0.05), (-0.75, -0.05)], fill="#A0522D", shade=0.35)),
        rect(-0.9, 0.22, 1.8, 0.06, fill="#F2D7A6"),
        ink(rect(-0.05, 0.3, 0.07, 0.9, fill="#6E4A2A")),
        ink(poly([(0.02, 1.15), (0.55, 0.55), (0.02, 0.5)], fill="#F4EDE0")),
    ]))


def ground(name, x0, x1, top=GROUND_TOP, depth=3.0):
    """A sandbank: its collider and the zone's ground blocks."""
    return zonekit.ground(Z, name, x0, x1, top, depth)


def channel(x0, x1):
    """A channel of the river between two banks: falling in ends in the current."""
    node = templates_game.pit(x0, x1)
    w = x1 - x0
    cx = (x0 + x1) / 2
    node["children"] = templates_game.pit_sides(w) + [obj("Water%d" % i, [sprite(Z + "Water", layer="Default", order=2)],
                            position=[round(x0 - 0.2 - cx + 3.4 * i + 1.75, 3), 0.9])
                        for i in range(int(math.ceil((w + 0.4) / 3.4)))]
    return node


def bridge(name, x0, x1, top=GROUND_TOP):
    """Planks over a channel at the banks' height: walk across or fall through nothing."""
    w = x1 - x0
    n = int(round(w / 2.0))
    tiles = [obj("Plank%d" % i, [sprite(Z + "Plank", layer="Default", order=1)], position=[2.0 * i, 0]) for i in range(n)]
    return obj(name, [c("BoxCollider2D", size=[2.0 * n, 0.3], offset=[n, -0.15], sharedMaterial="Grip")], tiles,
               layer="Ground", position=[x0, top])


def decor(kind, x, ground=GROUND_TOP):
    return zonekit.decor(Z, kind, x, ground)


def frog(x, distance=6.0):
    """A frog man waits in the water under the bank and leaps out as the player comes near."""
    return trigger("Spawner_FrogMan_%g" % x, "FrogMan", x, 1, ground=GROUND_TOP - 1.2, delay=0.5, distance=distance)


def strip():
    last_name, last_height, last_dx = LAST_MONSTER
    boss_fight = 372
    return [
        wall("StartWall", -12.6, 7.2),
        # 1. The landing: a walker, a knife man, a boat and the first channel.
        ground("Bank1", -12, 36),
        decor("Boat", 3, GROUND_TOP - 0.05),
        crate("Grenade", 6),
        video_box(10),
        spawner("Soldier01_Rifle", 20, 1),
        decor("Reeds", 24),
        spawner("Soldier03_Knife", 30, 1),
        prop("Obstacle_Crate", 33),
        channel(36, 38.8),

        # 2. The first frog under a bridge, a drone over the bank, then the first fight.
        ground("Bank2", 38.8, 62),
        checkpoint(1, 42),
        crate("BulletM", 46),
        frog(52),
        spawner("UFO1", 56, 1, distance=8),
        channel(62, 68),
        bridge("Bridge1", 62, 68),
        ground("Bank3", 68, 96),
        fight(1, 74),
        spawner("Soldier01_Rifle", 79.5, 2, delay=1.5),
        spawner("Dog", 80, 1, delay=2.0, distance=8),
        prop("Hostage", 90),
        channel(96, 98.8),

        # 3. A raised bank with a helicopter, a hazard, and the second fight by the water.
        ground("Bank4", 98.8, 150),
        checkpoint(2, 102),
        crate("Point", 105),
        ground("Bank4High", 110, 124, top=BANK, depth=4.0),
        spawner("Masknell", 116, 1),
        prop("ElectricTrap", 130),
        decor("Reeds", 133),
        fight(2, 136),
        frog(141),
        spawner("Soldier03_Rifle", 141.5, 1, delay=2.0),
        crate("Point", 147),
        channel(150, 152.8),

        # 4. Dogs on the long bank, a ledge, the third fight with a drone.
        ground("Bank5", 152.8, 204),
        checkpoint(3, 156),
        crate("Grenade", 159),
        video_box(163),
        crate("Point", 166),
        spawner("Dog", 170, 1, distance=8),
        ledge("Ledge1", 176, GROUND_TOP + 2.3, 4),
        crate("Point", 178),
        fight(3, 186),
        spawner("UFO1", 191, 1, delay=1.0),
        spawner("Soldier03_Knife", 191.5, 1, delay=2.5),
        prop("Obstacle_Barrel", 198),
        channel(204, 210),
        bridge("Bridge2", 204, 210),

        # 5. The walker's ford: frogs both sides of a bridge, a bomb, the fourth fight.
        ground("Bank6", 210, 262),
        checkpoint(4, 214),
        crate("BulletD", 218),
        frog(224),
        prop("DirtyBomb", 232, GROUND_TOP + 3),
        prop("Hostage", 236),
        crate("Point", 239),
        fight(4, 242),
        spawner("Soldier03_Knife", 247, 1, delay=1.0),
        spawner("Soldier01_Rifle", 247.5, 1, delay=2.5),
        decor("Boat", 256, GROUND_TOP - 0.05),
        channel(262, 264.8),

        # 6. Raised banks, a helicopter, the fifth fight with dogs.
        ground("Bank7", 264.8, 318),
        checkpoint(5, 268),
        crate("Point", 271),
        ground("Bank7High", 276, 290, top=BANK, depth=4.0),
        spawner("Soldier03_Rifle", 284, 1, ground=BANK),
        video_box(294),
        crate("Point", 296),
        spawner("Masknell", 297, 1),
        prop("ElectricTrap", 299.5),
        fight(5, 302),
        spawner("Soldier03_Knife", 307, 1, delay=1.0),
        spawner("Soldier01_Rifle", 307.5, 1, delay=2.5),
        crate("Point", 314),
        channel(318, 324),
        bridge("Bridge3", 318, 324),

        # 7. The last stretch: the sixth fight, then supplies and the island of the egg boss.
        ground("Bank8", 324, 392),
        checkpoint(6, 328),
        crate("Point", 331),
        crate("Point", 336),
        fight(6, 340),
        spawner("UFO1", 345, 1, delay=1.0),
        frog(346),
        spawner("Soldier03_Knife", 346.5, 1, delay=3.0),
        crate("Point", 356),
        crate("Grenade", 358.5),
        crate("BulletL", 361),
        fight(7, boss_fight),
        zonekit.boss(last_name, boss_fight, last_dx, last_height),
        wall("EndWall", boss_fight + 10.5, 7.2),
    ]


def enemy_pool():
    return zonekit.enemy_pool(KINDS + [LAST_MONSTER[0]])


def main():
    templates_game.main()
    sprites()
    shell = templates_game.SHELL
    templates_game.write("scenes/MainGame_zone2.json",
                         shell.scene(strip(), enemy_pool(), enemy_copies=2, zone=ZONE, music="zone2",
                                     enemy_need=templates_game.ZONE_ENEMY_NEED))
    print("zone 2 written")


if __name__ == "__main__":
    main()
