#!/usr/bin/env python3
"""Writes zone 4 ("MainGame_zone4"): a war front of about 480 units, left to right: churned ground
cut by trenches (a hop down and a hop out) and shell craters (a fall ends on the spikes), burnt-out
wrecks, sandbags and wire; missile cars, gun tanks, cannon tanks, helicopters and gun posts with the
infantry, seven checkpoints, seven fight zones, and the battle tank on a flat field at the end.

Run: python3 scripts/content/zone4.py   (runs the template generator first, like zone1.py)
"""
import spritekit as sk
from spritekit import circle, ellipse, ink, line, poly, rect, rr
import templates_game
from templates_game import GROUND_TOP, ledge, pit, wall
import zonekit
from zonekit import checkpoint, crate, fight, prop, spawner, turret, video_box

KINDS = ["Soldier01_Rifle", "Soldier01_Grenade", "Soldier03_Knife", "Soldier03_Rifle", "Soldier05", "Captain",
         "Masknell", "Girida", "D-Cokka", "Tara", "Turret"]
BOSS = "Boss_BattleTank"
ZONE = 4
Z = "Zones/Zone4/"
# The zone's drums are loud: the track plays lower so the fight stays above it.
MUSIC_VOLUME = 0.38

TRENCH = GROUND_TOP - 0.9  # the floor of a trench: a hop down, a hop out


# ---------------------------------------------------------------- the zone's own pieces
def sprites():
    # Churned ground, 4 wide: shell-torn earth over clay, with stones and shrapnel.
    sk.write(Z + "GroundBlock", sk.build([
        rect(0, -3, 4, 3, fill="#5A4632", gradient={"type": "linear", "from": [0, 0], "to": [0, -3],
                                                      "colors": ["#6E5A42", "#3A2C20"]}),
        rect(0, -0.3, 4, 0.3, fill="#8A7658"),
        poly([(0, -0.3), (0.6, -0.42), (1.3, -0.32), (2.1, -0.46), (2.9, -0.34), (3.5, -0.44), (4, -0.3)],
             fill="#4A3A2A", opacity=0.7),
        *[ellipse(0.5 + 1.0 * i, -1.0 - 0.45 * (i % 3), 0.13, 0.08, fill="#2E241A", opacity=0.7) for i in range(4)],
        *[rect(0.3 + 1.2 * i, -0.16, 0.1, 0.05, fill="#6A6A6E") for i in range(3)],
        *[ellipse(0.9 + 1.1 * i, -0.08, 0.1, 0.05, fill="#A8977A", opacity=0.8) for i in range(3)],
    ], box=(0, -3, 4, 0)))
    # A burnt-out tank hull, track and all, its gun broken off.
    sk.write(Z + "Wreck", sk.build([
        ink(rr(-1.5, 0, 3.0, 0.5, 0.22, fill="#3A3A36", shade=0.3)),
        *[ink(circle(-1.15 + 0.58 * i, 0.25, 0.16, fill="#26262A"), 0.02) for i in range(5)],
        ink(poly([(-1.3, 0.5), (1.35, 0.5), (1.1, 0.95), (-1.1, 0.95)], fill="#545448", shade=0.35)),
        ink(rr(-0.55, 0.95, 1.0, 0.42, 0.1, fill="#4A4A40", shade=0.3)),
        ink(poly([(0.45, 1.2), (1.05, 1.32), (1.0, 1.22), (0.45, 1.1)], fill="#3A3A36")),
        ellipse(-0.6, 0.75, 0.35, 0.12, fill="#8A4A22", opacity=0.55),
        ellipse(0.5, 0.7, 0.25, 0.08, fill="#1C1A18", opacity=0.6),
        circle(-0.1, 1.55, 0.22, fill="#7A7470", opacity=0.35),
        circle(0.1, 1.9, 0.3, fill="#8A8480", opacity=0.25),
    ]))
    # Sandbags stacked at a trench's lip.
    sk.write(Z + "Sandbags", sk.build([
        *[ink(ellipse(-0.6 + 0.4 * i, 0.14, 0.22, 0.14, fill="#B8A47A", shade=0.25), 0.02) for i in range(4)],
        *[ink(ellipse(-0.4 + 0.4 * i, 0.4, 0.22, 0.14, fill="#C8B48A", shade=0.25), 0.02) for i in range(3)],
    ]))
    # Barbed wire on crossed stakes.
    sk.write(Z + "Wire", sk.build([
        *[line([(x - 0.18, 0), (x + 0.18, 0.7)], 0.05, color="#5A4028") for x in (-0.9, 0, 0.9)],
        *[line([(x + 0.18, 0), (x - 0.18, 0.7)], 0.05, color="#5A4028") for x in (-0.9, 0, 0.9)],
        line([(-1.1, 0.45), (-0.45, 0.55), (0.0, 0.42), (0.45, 0.56), (1.1, 0.44)], 0.025, color="#8A8A8E"),
        line([(-1.1, 0.25), (-0.45, 0.18), (0.0, 0.3), (0.45, 0.2), (1.1, 0.28)], 0.025, color="#8A8A8E"),
    ]))
    # A wall of planks shoring up a trench side.
    sk.write(Z + "Shoring", sk.build([
        *[ink(rect(-0.05 + 0.0 * i, -0.9 + 0.3 * i, 0.12, 0.28, fill="#7A5A34"), 0.015) for i in range(3)],
    ]))


def ground(name, x0, x1, top=GROUND_TOP, depth=3.0):
    return zonekit.ground(Z, name, x0, x1, top, depth)


def decor(kind, x, ground=GROUND_TOP):
    return zonekit.decor(Z, kind, x, ground)


def trench(name, x0, x1):
    """A trench dug into the front: its floor, shoring at both sides and sandbags on the lips."""
    return [ground(name, x0, x1, top=TRENCH),
            decor("Shoring", x0 + 0.1, GROUND_TOP), decor("Shoring", x1 - 0.1, GROUND_TOP),
            decor("Sandbags", x0 - 0.9), decor("Sandbags", x1 + 0.9)]


def strip():
    boss_fight = 452
    return [
        wall("StartWall", -12.6, 7.2),
        # 1. Behind the lines: a wreck, supplies, riflemen and a grenadier, the first gun post.
        ground("Front1", -12, 40),
        decor("Wreck", 3),
        crate("Grenade", 6),
        video_box(10),
        crate("Point", 13),
        spawner("Soldier01_Rifle", 18, 1),
        decor("Wire", 22),
        spawner("Soldier01_Grenade", 28, 1),
        prop("Obstacle_Sandbags", 32),
        turret(37),
        *trench("Trench1", 40, 48),

        # 2. Over the first trench: the missile car, a hostage, then the first fight with a gun tank.
        ground("Front2", 48, 90),
        checkpoint(1, 52),
        crate("BulletM", 55),
        crate("Point", 58),
        spawner("Tara", 62, 1, distance=8),
        prop("Hostage", 68),
        decor("Wreck", 71),
        crate("Point", 73),
        fight(1, 76),
        spawner("Soldier01_Rifle", 80.5, 2, delay=1.5),
        spawner("Girida", 82, 1, delay=2.0, distance=8),
        pit(90, 92.8),

        # 3. A helicopter over a trench, a live wire, the second fight with the cannon tank.
        ground("Front3", 92.8, 112),
        checkpoint(2, 96),
        crate("Point", 99),
        spawner("Masknell", 106, 1),
        *trench("Trench2", 112, 120),
        ground("Front3b", 120, 150),
        crate("Point", 123),
        prop("ElectricTrap", 126),
        crate("Point", 131),
        decor("Wire", 129),
        fight(2, 134),
        spawner("D-Cokka", 140.3, 1, delay=0.5, distance=8),
        spawner("Soldier03_Rifle", 139.5, 1, delay=4.0),
        crate("Point", 146),
        pit(150, 152.8),

        # 4. A captain, a firing step, a barrel, then the third fight with the missile car.
        ground("Front4", 152.8, 215),
        checkpoint(3, 156),
        crate("Grenade", 159),
        video_box(163),
        spawner("Captain", 170, 1),
        ledge("Step1", 176, GROUND_TOP + 2.3, 4),
        crate("Point", 178),
        crate("Point", 181),
        prop("Obstacle_Barrel", 184),
        decor("Wreck", 188),
        crate("Point", 189.5),
        fight(3, 192),
        spawner("Tara", 198, 1, delay=1.0, distance=8),
        spawner("Soldier05", 197.5, 1, delay=2.5),
        spawner("Soldier01_Rifle", 197, 1, delay=4.0),
        crate("Point", 207),
        *trench("Trench3", 215, 224),

        # 5. No man's land: a bomb overhead, a hostage, a gun tank, the fourth fight with a gun post.
        ground("Front5", 224, 290),
        checkpoint(4, 228),
        crate("Point", 230.5),
        crate("BulletD", 232),
        prop("DirtyBomb", 240, GROUND_TOP + 3),
        crate("Point", 233.5),
        prop("Hostage", 244),
        turret(247),
        crate("Point", 250),
        spawner("Girida", 255, 1, distance=8),
        decor("Wire", 257),
        crate("Point", 259),
        fight(4, 262),
        spawner("D-Cokka", 268, 1, delay=1.0, distance=8),
        spawner("Soldier01_Grenade", 267.5, 1, delay=3.0),
        crate("Point", 276),
        prop("Obstacle_Sandbags", 280),
        pit(290, 292.8),

        # 6. The laser fence, a helicopter, the last trench, the fifth fight: two tanks and a knife.
        ground("Front6", 292.8, 318),
        checkpoint(5, 296),
        crate("Point", 299),
        crate("Point", 302),
        prop("Laze", 306),
        spawner("Masknell", 312, 1),
        *trench("Trench4", 318, 326),
        ground("Front6b", 326, 360),
        video_box(330),
        crate("Point", 333),
        crate("Point", 335.5),
        fight(5, 338),
        spawner("Tara", 344, 1, delay=1.0, distance=8),
        spawner("Girida", 343.5, 1, delay=3.0, distance=8),
        spawner("Soldier03_Knife", 343, 1, delay=2.0),
        crate("Point", 354),
        pit(360, 362.8),

        # 7. The enemy's line: a helicopter, a hostage, the sixth fight with the cannon tank's escort.
        ground("Front7", 362.8, 470),
        checkpoint(6, 366),
        crate("Point", 369),
        spawner("Masknell", 371, 1),
        spawner("Soldier03_Rifle", 382, 1),
        crate("Point", 381),
        prop("Hostage", 384),
        crate("Point", 391),
        decor("Wreck", 388),
        fight(6, 394),
        spawner("Girida", 400, 1, delay=1.0, distance=8),
        spawner("Soldier01_Grenade", 399.5, 1, delay=3.5),
        crate("Point", 412),

        # 8. The flat field of the battle tank: nothing in the way of its shells behind the player.
        checkpoint(7, 424),
        crate("Point", 430),
        crate("Grenade", 433),
        crate("BulletL", 436),
        crate("Point", 440),
        fight(7, boss_fight),
        # A rifleman rides in ahead of the tank.
        spawner("Soldier01_Rifle", boss_fight + 5, 1, delay=1.0),
        zonekit.boss(BOSS, boss_fight, 8.8, 0.0),
        wall("EndWall", boss_fight + 10.5, 7.2),
    ]


def main():
    templates_game.main()
    sprites()
    shell = templates_game.SHELL
    templates_game.write("scenes/MainGame_zone4.json",
                         shell.scene(strip(), zonekit.enemy_pool(KINDS + [BOSS]), enemy_copies=2, zone=ZONE,
                                     music="zone4", music_volume=MUSIC_VOLUME))
    print("zone 4 written")


if __name__ == "__main__":
    main()
