#!/usr/bin/env python3
"""Writes zone 3 ("MainGame_zone3"): a frozen pass of about 385 units where the creatures nest,
left to right: snowfields with ice walls that the wall-climbing bugs come over from their nests,
swarms of fly worms skimming the snow, bomb dogs and the infantry that guard the pass, an egg boss
dug in half way, six checkpoints, seven fight zones, video-reward boxes and the hovering gunship of
the third boss over the last snowfield. A fan-gun crate stands before every nest (its spread reaches a bug
low on the ground, which a rifle's line of fire passes over) and a rifle crate after it.

Run: python3 scripts/content/zone3.py   (runs the template generator first, like zone1.py)
"""
import math

from level_props import GROUND_TOP, c, obj, sprite, trigger
import spritekit as sk
from spritekit import INK, circle, ellipse, ink, line, poly, rect, rr
import templates_game
from templates_game import ledge, pit, wall
import zonekit
from zonekit import checkpoint, crate, fight, prop, spawner, video_box

KINDS = ["Soldier01_Rifle", "Soldier03_Knife", "Soldier05", "Captain", "Bug_1", "FlyWorm", "Dog", "EggBoss_02"]
# The stage's last monster: template, height of its origin above the snow, x past its fight zone.
LAST_MONSTER = ("Boss3", 2.2, 5.0)
ZONE = 3
Z = "Zones/Zone3/"

DRIFT = GROUND_TOP + 0.8  # a snowdrift: one hop
# Fly worms come in low over the snow, about chest high: they home on the chest from there.
WORM_ENTRY = 1.6
# The egg boss half way: height of its origin above the snow, x past its fight zone.
MID_BOSS = ("EggBoss_02", 2.3, 6.2)


# ---------------------------------------------------------------- the zone's own pieces
def sprites():
    # Snowfield block, 4 wide: a snow crust over frozen earth with ice in it.
    sk.write(Z + "GroundBlock", sk.build([
        rect(0, -3, 4, 3, fill="#5E6A78", gradient={"type": "linear", "from": [0, 0], "to": [0, -3],
                                                       "colors": ["#7D8A9A", "#3E4652"]}),
        rr(0, -0.42, 4, 0.42, 0.08, fill="#F4F8FC"),
        rect(0, -0.46, 4, 0.05, fill="#B8C8D8"),
        *[poly([(0.5 + 1.0 * i, -1.0 - 0.4 * (i % 2)), (0.7 + 1.0 * i, -0.8 - 0.4 * (i % 2)), (0.9 + 1.0 * i, -1.1 - 0.4 * (i % 2))],
               fill="#A8D8F0", opacity=0.7) for i in range(4)],
        *[ellipse(0.3 + 1.2 * i, -0.1, 0.2, 0.04, fill="#FFFFFF", opacity=0.9) for i in range(4)],
    ], box=(0, -3, 4, 0)))
    sk.write(Z + "Pine", sk.build([
        ink(rect(-0.08, 0, 0.16, 0.5, fill="#5A3E22")),
        ink(poly([(-0.7, 0.4), (0, 1.4), (0.7, 0.4)], fill="#2E5A3A", shade=0.3)),
        ink(poly([(-0.55, 1.0), (0, 1.9), (0.55, 1.0)], fill="#2E5A3A", shade=0.3)),
        poly([(-0.3, 1.55), (0, 1.9), (0.3, 1.55), (0.1, 1.6), (-0.1, 1.5)], fill="#F4F8FC"),
        poly([(-0.5, 0.95), (-0.2, 1.1), (0.2, 1.0), (0.55, 1.08), (0.35, 0.95)], fill="#F4F8FC"),
    ]))
    # A block of an ice wall, 0.8 wide and 0.6 high like the wall bricks it stands for.
    sk.write(Z + "IceBlock", sk.build([
        ink(rr(0, 0, 0.8, 0.6, 0.05, fill="#9CC8E0", shade=0.3), 0.02),
        poly([(0.08, 0.5), (0.3, 0.52), (0.14, 0.4)], fill="#E8F6FF", opacity=0.8),
        line([(0.5, 0.08), (0.62, 0.3), (0.56, 0.46)], 0.02, color="#5E8AA8"),
    ], box=(0, 0, 0.8, 0.6)))
    # A bug nest: a mound of frozen earth with holes, behind each ice wall.
    sk.write(Z + "Nest", sk.build([
        ink(poly([(-1.3, 0), (-0.9, 0.6), (-0.2, 0.95), (0.6, 0.8), (1.2, 0.35), (1.4, 0)], fill="#6A5A4E", shade=0.3)),
        ellipse(-0.45, 0.35, 0.16, 0.1, fill="#2A2018"),
        ellipse(0.35, 0.5, 0.13, 0.08, fill="#2A2018"),
        ellipse(0.85, 0.22, 0.1, 0.07, fill="#2A2018"),
        poly([(-0.6, 0.78), (-0.2, 0.95), (0.3, 0.88), (-0.1, 0.82)], fill="#F4F8FC", opacity=0.9),
    ]))
    sk.write(Z + "IceRock", sk.build([
        ink(poly([(-0.6, 0), (-0.45, 0.45), (-0.1, 0.7), (0.35, 0.55), (0.6, 0)], fill="#9CC8E0", shade=0.35)),
        line([(-0.2, 0.5), (0.05, 0.15)], 0.03, color="#E8F6FF"),
    ]))


def ground(name, x0, x1, top=GROUND_TOP, depth=3.0):
    """A snowfield: its collider and the zone's ground blocks."""
    return zonekit.ground(Z, name, x0, x1, top, depth)


def decor(kind, x, ground=GROUND_TOP):
    return zonekit.decor(Z, kind, x, ground)


def ice_wall(x, height=1.8):
    """A wall of ice the bugs climb over; the player jumps it."""
    node = wall("IceWall_%g" % x, x, height)
    for tile in node["children"]:
        tile["components"][0]["sprite"] = Z + "IceBlock"
    return node


def nest(wall_x, number=2, back=3.5):
    """Bugs nesting behind an ice wall: they wake as the player comes near and climb over it."""
    return [ice_wall(wall_x),
            decor("Nest", wall_x + back + 0.8),
            trigger("Spawner_Bug_1_%g" % (wall_x + back), "Bug_1", wall_x + back, number, ground=GROUND_TOP,
                    delay=0.5, distance=10)]


def worms(x, number, ground=GROUND_TOP, delay=1.0, distance=7.0):
    """A swarm of fly worms skimming in from ahead, one after another."""
    return spawner("FlyWorm", x, number, ground=ground, delay=delay, distance=distance, entry=WORM_ENTRY)


def strip():
    last_name, last_height, last_dx = LAST_MONSTER
    mid_name, mid_height, mid_dx = MID_BOSS
    mid_fight, boss_fight = 228, 362
    return [
        wall("StartWall", -12.6, 7.2),
        # 1. The foot of the pass: a walker, pines, a fan gun and the first nest behind an ice wall.
        ground("Snow1", -12, 46),
        decor("Pine", 3),
        crate("Grenade", 6),
        video_box(10),
        spawner("Soldier01_Rifle", 18, 1),
        decor("Pine", 22),
        crate("BulletS", 26),
        *nest(34),
        crate("BulletM", 40),
        prop("Obstacle_Crate", 43),
        pit(46, 48.8),

        # 2. The first swarm over the snow, then the first fight on a drift.
        ground("Snow2", 48.8, 100),
        checkpoint(1, 52),
        crate("Point", 55),
        worms(64, 2),
        decor("IceRock", 68),
        ground("Drift1", 72, 86, top=DRIFT, depth=4.0),
        fight(1, 76, DRIFT),
        spawner("Soldier01_Rifle", 81.5, 2, ground=DRIFT, delay=1.5),
        spawner("Soldier03_Knife", 82, 1, ground=DRIFT, delay=2.0),
        prop("Hostage", 94),
        pit(100, 102.8),

        # 3. A dog, a captain floating down, a trap, the second fight with a swarm.
        ground("Snow3", 102.8, 156),
        checkpoint(2, 106),
        crate("Point", 109),
        spawner("Dog", 116, 1, distance=8),
        spawner("Captain", 126, 1),
        prop("ElectricTrap", 132),
        crate("Point", 136),
        fight(2, 140),
        worms(145, 2),
        spawner("Soldier05", 145.5, 1, delay=3.0),
        decor("Pine", 151),
        pit(156, 158.8),

        # 4. A second nest, a ledge, the third fight.
        ground("Snow4", 158.8, 212),
        checkpoint(3, 162),
        video_box(165),
        crate("BulletS", 168),
        *nest(176),
        crate("BulletM", 182),
        ledge("Ledge1", 186, GROUND_TOP + 2.3, 4),
        crate("Point", 188),
        fight(3, 194),
        spawner("Soldier01_Rifle", 199, 1, delay=1.5),
        spawner("Dog", 199.5, 1, delay=2.5, distance=8),
        decor("Pine", 206),
        pit(212, 214.8),

        # 5. The egg boss dug in half way: supplies before it, the fourth fight holds the camera.
        ground("Snow5", 214.8, 262),
        checkpoint(4, 218),
        crate("Point", 220),
        crate("BulletL", 222.5),
        crate("Grenade", 225),
        fight(4, mid_fight),
        zonekit.boss(mid_name, mid_fight, mid_dx, mid_height, last=False),
        decor("IceRock", 244),
        video_box(247),
        prop("Hostage", 250),
        crate("BulletD", 254),
        decor("Pine", 258),
        pit(262, 264.8),

        # 6. A swarm, a bomb, the fifth fight among the pines.
        ground("Snow6", 264.8, 318),
        checkpoint(5, 268),
        crate("Point", 271),
        worms(280, 3),
        video_box(284),
        prop("DirtyBomb", 290, GROUND_TOP + 3),
        crate("Point", 294),
        fight(5, 298),
        spawner("Soldier03_Knife", 303, 1, delay=1.0),
        spawner("Soldier01_Rifle", 303.5, 1, delay=2.5),
        prop("Obstacle_Barrel", 311),
        pit(318, 320.8),

        # 7. The last nest, the sixth fight, supplies, and the snowfield where the gunship patrols.
        ground("Snow7", 320.8, 384),
        checkpoint(6, 324),
        crate("BulletS", 327),
        *nest(334),
        crate("BulletM", 340),
        fight(6, 344),
        spawner("Dog", 349, 1, delay=1.0, distance=8),
        worms(349.5, 2, delay=2.5),
        crate("Point", 354),
        crate("Grenade", 356.5),
        crate("Point", 359),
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
    templates_game.write("scenes/MainGame_zone3.json",
                         shell.scene(strip(), enemy_pool(), enemy_copies=2, zone=ZONE, music="zone3",
                                     enemy_need=templates_game.ZONE_ENEMY_NEED))
    print("zone 3 written")


if __name__ == "__main__":
    main()
