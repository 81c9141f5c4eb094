"""Helpers the boss generators share: object and component records, gradients, skeleton keys and
the skeleton writer. Coordinates are world units; art faces left."""
import json
import os

import spritekit as sk
from level_props import c, obj  # noqa: F401 (re-exported)
from spritekit import INK, circle, ellipse, ink, line, poly, rect, rr  # noqa: F401 (re-exported)

DATA = os.path.join(sk.ROOT, "data")
B = "Bosses/"


def write_json(rel, doc):
    path = os.path.join(DATA, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")




def grad(x0, y0, x1, y1, colors, stops=None):
    g = {"type": "linear", "from": [x0, y0], "to": [x1, y1], "colors": colors}
    if stops:
        g["stops"] = stops
    return g


def radial(cx, cy, r, colors, stops=None):
    g = {"type": "radial", "center": [cx, cy], "radius": r, "colors": colors}
    if stops:
        g["stops"] = stops
    return g


def k(t, **v):
    """One key of a skeleton timeline at time t."""
    d = {"time": t}
    d.update(v)
    return d


def slot(name, bone, attachment=None, color=None):
    s = {"name": name, "bone": bone}
    if attachment:
        s["attachment"] = attachment
    if color:
        s["color"] = color
    return s


def skeleton(name, bones, slots, skin, anims):
    """Writes data/skeletons/NAME.json; `skin` maps slot -> {attachment: sprite path}."""
    skin_doc = {s: {a: {"sprite": path} for a, path in atts.items()} for s, atts in skin.items()}
    write_json("skeletons/%s.json" % name, {"bones": bones, "slots": slots, "skins": {"default": skin_doc},
                                             "animations": anims})
