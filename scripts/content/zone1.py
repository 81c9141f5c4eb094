#!/usr/bin/env python3
"""Writes zone 1 ("MainGame"): a hill-country strip of about 460 units, left to right: a training
run, seven sections of soldiers, helicopters and parachuting captains between pits, raised ground
and ledges, seven fight zones, seven checkpoints, five video-reward boxes and the last monster in a
walled arena at the end.

Run: python3 scripts/content/zone1.py   (runs the template generator first, so the pools, the HUD
and the test level it shares with this scene are current)
"""
import os

from level_props import GROUND_TOP, trigger
import templates_game
from templates_game import ground, ledge, pit, wall
import zonekit
from zonekit import checkpoint, crate, fight, prop, video_box

# The enemy kinds of zone 1, by template name.
KINDS = ["Soldier01_Rifle", "Soldier01_Grenade", "Soldier03_Knife", "Soldier03_Rifle", "Soldier05", "Captain",
         "Masknell"]
# The stage's last monster: template name, how high above the arena floor it enters, its scale.
LAST_MONSTER = ("Boss_01", 0.0, 1.0)

RAISED = GROUND_TOP + 1.0  # a step up: one short hop
LEDGE = GROUND_TOP + 2.3   # a standing player walks beneath, a jump lands on top
HIGH_LEDGE = GROUND_TOP + 3.4


def laser(x, ground=GROUND_TOP):
    # Shortened to a beam a running jump clears with room to spare.
    return prop("Laze", x, ground, scale=[1, 0.7])


def spawner(kind, x, number, ground=GROUND_TOP, delay=0.5, distance=9.0, **kw):
    """Out on the strip a trigger wakes one enemy while the player is still well short of it; in a
    fight zone, where the player is held, it may wake several one after another."""
    return zonekit.spawner(kind, x, number, ground=ground, delay=delay, distance=distance, entry=0.0, **kw)


def strip():
    """The level, section by section. A fight zone stops the camera up to 2 units ahead of where
    it is entered when the player runs in (on the player when the player stands there), so its
    triggers stand 5 to 6 units past it: inside the stopped screen either way, and about as far as
    a rifleman's range, so he walks into it rather than appearing in it."""
    last_name, last_height, last_scale = LAST_MONSTER
    return [
        # 1. Training run: one rifleman, two knife men, something to break and a first pit.
        ground("Ground1", -12, 40),
        crate("Grenade", 6),
        prop("Obstacle_Crate", 14),
        video_box(10),
        spawner("Soldier01_Rifle", 22, 1),
        ledge("Ledge1", 24, LEDGE, 4),
        spawner("Soldier03_Knife", 32, 1),
        spawner("Soldier03_Knife", 37, 1),
        prop("Obstacle_Sandbags", 36),
        pit(40, 42.8),

        # 2. A helicopter over open ground, a hostage, then the first fight on raised ground.
        ground("Ground2", 42.8, 70),
        checkpoint(1, 46),
        crate("BulletM", 50),
        prop("Obstacle_Barrel", 54),
        spawner("Masknell", 58, 1),
        prop("Hostage", 63),
        crate("Point", 67),
        ground("Ground3", 70, 86, top=RAISED, depth=4.0),
        fight(1, 74, RAISED),
        spawner("Soldier01_Rifle", 79.5, 2, ground=RAISED, delay=1.5),
        spawner("Soldier03_Knife", 80, 1, ground=RAISED, delay=2.0),
        ground("Ground4", 86, 104),
        prop("ElectricTrap", 92),
        video_box(98),
        pit(104, 106.6),

        # 3. Chargers, a stair of ledges, a captain floating down, then hazards to jump.
        ground("Ground5", 106.6, 168),
        checkpoint(2, 110),
        crate("Point", 113),
        spawner("Soldier05", 122, 1, distance=10),
        spawner("Soldier05", 131, 1, distance=10),
        ledge("Ledge2", 126, LEDGE, 4),
        ledge("Ledge3", 132, HIGH_LEDGE, 4),
        spawner("Captain", 138, 1),
        laser(144),
        prop("DirtyBomb", 150, GROUND_TOP + 3),
        prop("Obstacle_Crate", 156),
        prop("Obstacle_Barrel", 158.5),
        wall("Wall1", 162, 1.8),
        pit(168, 170.8),

        # 4. A rifleman and a knife man on open ground, a ledge, then a fight with a charger.
        ground("Ground6", 170.8, 228),
        checkpoint(3, 174),
        crate("Point", 177),
        crate("Grenade", 180),
        video_box(184),
        spawner("Soldier01_Rifle", 186, 1),
        prop("Obstacle_Barrel", 190),
        spawner("Soldier03_Knife", 196, 1),
        ledge("Ledge4", 199, LEDGE, 4),
        crate("Point", 201),
        fight(2, 206),
        spawner("Soldier01_Rifle", 211, 1, delay=1.5),
        spawner("Soldier05", 212, 1, delay=2.5),
        spawner("Soldier01_Grenade", 212.5, 1, delay=3.0),
        prop("ElectricTrap", 222),
        pit(228, 230.8),

        # 5. The third fight: a rifleman, a knife man and a grenadier; a captain and a rifleman after it.
        ground("Ground7", 230.8, 292),
        checkpoint(4, 234),
        crate("BulletD", 238),
        prop("Hostage", 242),
        crate("Point", 245),
        fight(3, 248),
        spawner("Soldier03_Rifle", 253, 1, delay=2.0),
        spawner("Soldier03_Knife", 253.5, 1, delay=4.0),
        spawner("Soldier01_Grenade", 254, 1, delay=3.0),
        crate("Grenade", 264),
        video_box(260),
        prop("Obstacle_Sandbags", 268),
        spawner("Captain", 274, 1),
        prop("ElectricTrap", 279),
        crate("Point", 282),
        spawner("Soldier01_Rifle", 286, 1),
        pit(292, 294.8),

        # 6. Raised ground under two captains, a beam and a bomb, then the fourth fight.
        ground("Ground8", 294.8, 304),
        checkpoint(5, 298),
        crate("Point", 301),
        ground("Ground9", 304, 318, top=RAISED, depth=4.0),
        spawner("Captain", 310, 1, ground=RAISED),
        ground("Ground10", 318, 352),
        prop("Obstacle_Crate", 321),
        spawner("Soldier03_Rifle", 325, 1),
        laser(328),
        prop("DirtyBomb", 332, GROUND_TOP + 3),
        fight(4, 336),
        spawner("Soldier03_Knife", 341, 1, delay=1.5),
        spawner("Soldier01_Rifle", 341.5, 1, delay=2.5),
        spawner("Captain", 342, 1),
        pit(352, 354.8),

        # 7. The fifth fight: riflemen and chargers together; a helicopter and a beam before the sixth.
        ground("Ground11", 354.8, 460),
        checkpoint(6, 358),
        crate("Point", 361),
        fight(5, 368),
        spawner("Soldier01_Rifle", 373, 2, delay=1.5),
        spawner("Soldier05", 374, 2, delay=3.0),
        spawner("Masknell", 388, 1),
        crate("Point", 392),
        video_box(384),
        laser(396),
        ledge("Ledge5", 400, LEDGE, 4),
        ledge("Ledge6", 406, LEDGE, 4),
        fight(6, 412),
        spawner("Soldier03_Knife", 417, 2, delay=2.0),
        spawner("Captain", 417.5, 1),
        spawner("Soldier01_Grenade", 418, 1, delay=3.0),

        # 8. The last checkpoint, supplies, and the arena: its fight zone closes the screen and the
        # boss's war machine rolls in on flat ground before the end wall, ahead of the stopped screen's middle.
        checkpoint(7, 428),
        crate("Point", 431),
        crate("Point", 433.5),
        crate("BulletL", 436),
        fight(7, 442),
        trigger("Spawner_" + last_name, last_name, 448, 1, last=True, distance=9, ground=GROUND_TOP + last_height,
                scale=last_scale),
        wall("EndWall", 458, 7.2),
    ]


def enemy_pool():
    return zonekit.enemy_pool(KINDS + [LAST_MONSTER[0]])


def main():
    templates_game.main()
    shell = templates_game.SHELL
    templates_game.write("scenes/MainGame.json", shell.scene(strip(), enemy_pool(), enemy_copies=2, tutorial=True,
                                                                    enemy_need=templates_game.ZONE_ENEMY_NEED))
    print("zone 1 written")


if __name__ == "__main__":
    main()
