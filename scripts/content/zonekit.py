"""The pieces the later zones' strips are laid out with: ground in the zone's own blocks, crates,
props, encounter triggers at the height each kind enters, checkpoints and fight zones.
A zone script gives its own sprite folder ("Zones/Zone4/") where a piece has a look of its own."""
import level_props
from level_props import CRATE_TYPES, GROUND_TOP, area, obj, place, sprite, trigger
import templates_game

# Heights above the ground at which the flyers come in; the helicopters' are the shared kit's own.
ENTRY = {"UFO1": 4.4, "FlyWorm": 3.2}


def ground(folder, name, x0, x1, top=GROUND_TOP, depth=3.0):
    """A stretch of walkable ground: its collider and the zone's ground blocks."""
    node = templates_game.ground(name, x0, x1, top, depth)
    for tile in node["children"]:
        tile["components"][0]["sprite"] = folder + "GroundBlock"
    return node


def decor(folder, kind, x, ground=GROUND_TOP, order=-1):
    return obj("%s_%g" % (kind, x), [sprite(folder + kind, layer="Default", order=order)], position=[x, ground])


def crate(kind, x, ground=GROUND_TOP):
    assert kind in CRATE_TYPES
    return place("Level/Crate_" + kind, "Crate_%s_%g" % (kind, x), x, round(ground + 3.5, 3))


def prop(kind, x, ground=GROUND_TOP, **kw):
    return place("Level/" + kind, "%s_%g" % (kind, x), x, ground, **kw)


def spawner(kind, x, number, ground=GROUND_TOP, delay=0.8, distance=9.0, entry=None, **kw):
    """`entry` is the height above the ground the kind comes in at, where a zone wants its own."""
    height = ENTRY.get(kind, 0.0) if entry is None else entry
    return trigger("Spawner_%s_%g" % (kind, x), kind, x, number, ground=round(ground + height, 3),
                   delay=delay, distance=distance, **kw)


def turret(x, ground=GROUND_TOP, delay=0.3):
    """A gun post comes up at the screen's right edge as the player comes on, not beside him."""
    return spawner("Turret", x, 1, ground=ground, delay=delay, distance=11)


def video_box(x, ground=GROUND_TOP):
    return place("Level/ItemVR", "ItemVR_%g" % x, x, ground)


def checkpoint(n, x, ground=GROUND_TOP):
    return area("CheckPoint%d" % n, x, True, ground)


def fight(n, x, ground=GROUND_TOP):
    return area("FightZone%d" % n, x, False, ground)


def boss(template, fight_x, dx, height, ground=GROUND_TOP, last=True):
    """A boss `dx` past its fight zone: the stage's last monster unless `last` is false."""
    return trigger("Spawner_" + template, template, fight_x + dx, 1, last=last, distance=6,
                   ground=round(ground + height, 3))


def enemy_pool(kinds):
    return level_props.enemy_paths(kinds)
