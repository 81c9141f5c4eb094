#!/usr/bin/env python3
"""Writes one arena scene per boss ("BossTest_EggBoss", "BossTest_EggBoss_02", "BossTest_Boss3",
"BossTest_BattleTank", "BossTest_FlyingFortress"), opened with --scene: a short run-up with
supply crates, then a walled flat arena whose fight zone holds the camera while the boss comes in
as the stage's last enemy. They are not in the build list.

Run: python3 scripts/content/boss_arenas.py   (runs the template generator first, like zone1.py)
"""
import level_props
from level_props import CRATE_TYPES, GROUND_TOP, area, place, trigger
import templates_game
from templates_game import ground, wall

# Scene suffix -> (enemy template, height of its origin above the arena floor, x in the arena, zone).
# The arena's fight zone stops the camera at about x = 14, so its screen runs from about 7 to 21.
BOSSES = {
    "EggBoss": ("EggBoss01", 3.3, 18.5, 2),
    "EggBoss_02": ("EggBoss_02", 2.3, 18.5, 2),
    "Boss3": ("Boss3", 2.2, 17.0, 3),
    "BattleTank": ("Boss_BattleTank", 0.0, 20.8, 4),
    "FlyingFortress": ("Boss_FlyingFortress", 2.6, 18.0, 5),
}
ARENA_FIGHT = 12.0


def crate(kind, x):
    assert kind in CRATE_TYPES
    return place("Level/Crate_" + kind, "Crate_%s_%g" % (kind, x), x, round(GROUND_TOP + 3.5, 3))


def arena(template, height, x):
    return [
        wall("StartWall", -8.6, 7.2),
        ground("Ground", -9, 40),
        # The run-up: health and grenades, then the arena behind its fight zone.
        crate("Point", 2),
        crate("Grenade", 4),
        crate("Point", 6),
        area("CheckPoint1", 0.5, True),
        area("FightZone1", ARENA_FIGHT, False),
        trigger("Spawner_" + template, template, x, 1, last=True, distance=6, ground=GROUND_TOP + height),
        wall("EndWall", 22.5, 7.2),
    ]


def main():
    templates_game.main()
    shell = templates_game.SHELL
    for name, (template, height, x, zone) in BOSSES.items():
        templates_game.write("scenes/BossTest_%s.json" % name,
                             shell.scene(arena(template, height, x), level_props.enemy_paths([template]), enemy_copies=1,
                                         zone=zone, music="zone%d" % zone))
    print("boss arenas written:", ", ".join(BOSSES))


if __name__ == "__main__":
    main()
