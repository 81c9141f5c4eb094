#!/usr/bin/env python3
"""Writes zone 5 ("MainGame_zone5"), the last: a works at night of about 500 units, left to right:
steel floors over pits, raised loading decks, pipes, vats and lamps; every kind of enemy met before
comes back in the hardest fights, with gun posts and target machines to knock out, seven checkpoints,
seven fight zones, and the flying fortress at the end over an open yard with sky to bob in.

Run: python3 scripts/content/zone5.py   (runs the template generator first, like zone1.py)
"""
import spritekit as sk
from spritekit import circle, ellipse, ink, line, poly, rect, rr
import templates_game
from templates_game import GROUND_TOP, ledge, pit, wall
import zonekit
from zonekit import checkpoint, crate, fight, prop, spawner, turret, video_box

KINDS = ["Soldier01_Rifle", "Soldier01_Grenade", "Soldier03_Knife", "Soldier03_Rifle", "Soldier05", "Captain",
         "Dog", "FlyWorm", "UFO1", "Masknell", "Girida", "D-Cokka", "Tara", "Turret", "Predator"]
BOSS = "Boss_FlyingFortress"
ZONE = 5
Z = "Zones/Zone5/"

DECK = GROUND_TOP + 0.8  # a raised loading deck: one hop


# ---------------------------------------------------------------- the zone's own pieces
def sprites():
    # Steel floor, 4 wide: riveted plates over a dark foundation, a hazard stripe along the edge.
    sk.write(Z + "GroundBlock", sk.build([
        rect(0, -3, 4, 3, fill="#2A2834", gradient={"type": "linear", "from": [0, 0], "to": [0, -3],
                                                      "colors": ["#3E3C4A", "#16141C"]}),
        rect(0, -0.26, 4, 0.26, fill="#6A6A78"),
        rect(0, -0.3, 4, 0.04, fill="#24222C"),
        *[poly([(0.5 * i, -0.42), (0.5 * i + 0.25, -0.42), (0.5 * i + 0.4, -0.3), (0.5 * i + 0.15, -0.3)],
               fill="#E0B030", opacity=0.8) for i in range(8)],
        *[circle(0.25 + 1.0 * i, -0.13, 0.035, fill="#9A9AA8") for i in range(4)],
        *[rect(1.0 * i, -2.9, 0.04, 2.4, fill="#1C1A24", opacity=0.8) for i in range(1, 4)],
    ], box=(0, -3, 4, 0)))
    # Pipes along the floor with a valve wheel.
    sk.write(Z + "Pipes", sk.build([
        ink(rr(-1.4, 0.05, 2.8, 0.22, 0.1, fill="#5A6270", shade=0.3), 0.02),
        ink(rr(-1.4, 0.32, 2.8, 0.16, 0.07, fill="#6E5A4A", shade=0.3), 0.02),
        ink(rect(-1.0, 0, 0.12, 0.55, fill="#3A3E48"), 0.02), ink(rect(0.9, 0, 0.12, 0.55, fill="#3A3E48"), 0.02),
        ink(circle(0.0, 0.72, 0.2, fill="#B03A2A"), 0.02), circle(0.0, 0.72, 0.07, fill="#2A1A18"),
        line([(0.0, 0.48), (0.0, 0.55)], 0.04, color="#3A3E48"),
    ]))
    # A vat on legs with a glowing gauge.
    sk.write(Z + "Vat", sk.build([
        ink(rect(-0.7, 0, 0.1, 0.7, fill="#2E2C36"), 0.02), ink(rect(0.6, 0, 0.1, 0.7, fill="#2E2C36"), 0.02),
        ink(rr(-0.85, 0.6, 1.7, 1.5, 0.3, fill="#4A4656", shade=0.35)),
        rect(-0.85, 1.2, 1.7, 0.08, fill="#2E2C36"),
        ink(circle(0.35, 1.6, 0.16, fill="#1C1A22"), 0.02), circle(0.35, 1.6, 0.1, fill="#7AF0A0", opacity=0.9),
        line([(-0.3, 2.1), (-0.3, 2.6), (0.4, 2.6)], 0.08, color="#3A3846"),
    ]))
    # A yard lamp: a post and its cone of light.
    sk.write(Z + "Lamp", sk.build([
        poly([(0.55, 3.0), (1.4, 0.0), (-0.3, 0.0)], fill="#FFE8A0", opacity=0.12),
        ink(rect(-0.05, 0, 0.1, 3.1, fill="#2E2C36"), 0.02),
        ink(poly([(-0.05, 3.1), (0.7, 3.1), (0.65, 2.95), (-0.05, 2.98)], fill="#3A3846"), 0.02),
        ellipse(0.55, 2.96, 0.12, 0.05, fill="#FFF4C8"),
    ]))


def ground(name, x0, x1, top=GROUND_TOP, depth=3.0):
    return zonekit.ground(Z, name, x0, x1, top, depth)


def decor(kind, x, ground=GROUND_TOP):
    return zonekit.decor(Z, kind, x, ground)


def meet(kind, x, number=1, distance=7.0, delay=1.0, **kw):
    return spawner(kind, x, number, distance=distance, delay=delay, **kw)


def strip():
    boss_fight = 470
    return [
        wall("StartWall", -12.6, 7.2),
        # 1. The gate: supplies, a rifleman, a dog, a target machine and the first gun post.
        ground("Floor1", -12, 40),
        decor("Lamp", 2),
        crate("Grenade", 6),
        video_box(10),
        crate("Point", 13),
        spawner("Soldier01_Rifle", 18, 1),
        decor("Pipes", 21),
        meet("Dog", 27, distance=8),
        meet("Predator", 33, distance=6),
        prop("Obstacle_Barrel", 36),
        pit(40, 42.8),

        # 2. The drone yard: a drone, a knife man, the first fight with riflemen and a gun tank.
        ground("Floor2", 42.8, 94),
        checkpoint(1, 46),
        crate("BulletM", 49),
        crate("Point", 52),
        crate("Point", 55),
        meet("UFO1", 58, distance=8),
        decor("Vat", 63),
        spawner("Soldier03_Knife", 66, 1),
        crate("Point", 71),
        crate("Point", 73.5),
        fight(1, 78),
        spawner("Soldier01_Rifle", 82.5, 2, delay=1.5),
        spawner("Girida", 84, 1, delay=2.0, distance=8),
        prop("Hostage", 90),
        pit(94, 96.8),

        # 3. A knife man, worms in the air, a live wire, the second fight with the cannon tank.
        ground("Floor3", 96.8, 152),
        checkpoint(2, 100),
        crate("Point", 103),
        crate("Point", 106),
        spawner("Soldier03_Knife", 111.5, 1),
        decor("Pipes", 116),
        crate("Point", 118),
        meet("FlyWorm", 122),
        prop("ElectricTrap", 127),
        crate("Point", 130),
        crate("Point", 133),
        fight(2, 136),
        spawner("D-Cokka", 142.3, 1, delay=0.5, distance=8),
        spawner("Soldier03_Rifle", 141.5, 1, delay=4.0),
        crate("Point", 148),
        pit(152, 154.8),

        # 4. The loading deck: a grenadier on it, a target machine, the third fight.
        ground("Floor4", 154.8, 222),
        checkpoint(3, 158),
        crate("Grenade", 161),
        video_box(165),
        ground("Deck1", 168, 182, top=DECK, depth=4.0),
        crate("Point", 180, DECK),
        spawner("Soldier01_Grenade", 176, 1, ground=DECK),
        meet("Predator", 188, distance=6),
        decor("Lamp", 189),
        crate("Point", 192),
        crate("Point", 195),
        fight(3, 200),
        spawner("Tara", 206, 1, delay=1.0, distance=8),
        spawner("Soldier05", 205.5, 1, delay=2.5),
        spawner("Soldier01_Rifle", 205, 1, delay=4.0),
        crate("Point", 214),
        pit(222, 224.8),

        # 5. The gun line: gun posts, a bomb, a hostage, the fourth fight with a tank and a drone.
        ground("Floor5", 224.8, 292),
        checkpoint(4, 228),
        crate("Point", 231),
        crate("BulletD", 233),
        prop("DirtyBomb", 240, GROUND_TOP + 3),
        prop("Hostage", 244),
        turret(248),
        crate("Point", 251),
        meet("Dog", 256, distance=8),
        decor("Vat", 259),
        crate("Point", 262),
        fight(4, 266),
        spawner("Girida", 272, 1, delay=1.0, distance=8),
        spawner("UFO1", 271, 1, delay=3.0),
        spawner("Soldier03_Knife", 271.5, 1, delay=2.0),
        crate("Point", 282),
        prop("Obstacle_Sandbags", 286),
        pit(292, 294.8),

        # 6. The laser hall: a helicopter, a worm, the fifth fight with the cannon tank.
        ground("Floor6", 294.8, 362),
        checkpoint(5, 298),
        crate("Point", 301),
        prop("Laze", 306),
        spawner("Masknell", 312, 1),
        crate("Point", 318),
        meet("FlyWorm", 322),
        video_box(328),
        crate("Point", 331),
        crate("Point", 334),
        fight(5, 338),
        spawner("D-Cokka", 344.3, 1, delay=1.0, distance=8),
        spawner("Soldier01_Grenade", 343, 1, delay=2.0),
        crate("Point", 354),
        pit(362, 364.8),

        # 7. The last works: targets, a rifleman, a hostage, the sixth fight with everything at once.
        ground("Floor7", 364.8, 430),
        checkpoint(6, 368),
        crate("Point", 371),
        meet("Predator", 376, distance=6),
        spawner("Soldier03_Rifle", 385.5, 1),
        prop("Hostage", 390),
        crate("Point", 393),
        crate("Point", 396),
        fight(6, 400),
        spawner("Girida", 406, 1, delay=1.0, distance=8),
        spawner("Soldier01_Rifle", 405, 1, delay=2.5),
        spawner("Soldier03_Knife", 405.5, 1, delay=5.0),
        crate("Point", 418),
        pit(430, 432.8),

        # 8. The open yard of the flying fortress: nothing overhead, supplies on the way in.
        ground("Yard", 432.8, 490),
        checkpoint(7, 436),
        crate("Point", 442),
        crate("Grenade", 445),
        crate("BulletL", 448),
        crate("Point", 451),
        crate("Point", 454),
        fight(7, boss_fight),
        zonekit.boss(BOSS, boss_fight, 6.0, 2.6),
        wall("EndWall", boss_fight + 10.5, 7.2),
    ]


def main():
    templates_game.main()
    sprites()
    shell = templates_game.SHELL
    templates_game.write("scenes/MainGame_zone5.json",
                         shell.scene(strip(), zonekit.enemy_pool(KINDS + [BOSS]), enemy_copies=2, zone=ZONE,
                                     music="zone5"))
    print("zone 5 written")


if __name__ == "__main__":
    main()
