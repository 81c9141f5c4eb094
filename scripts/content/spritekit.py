"""Small helpers to write vector sprites (data/sprites/NAME.json) from shapes given in world units.

Shapes are described around an origin (the attachment or object position); the writer finds the
bounding box, turns it into the sprite's size, pivot and a design canvas of 100 units per world unit.
"""
import json
import math
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
SPRITES = os.path.join(ROOT, "data", "sprites")

INK = "#1C1A22"   # outline colour of every character and prop sprite
OW = 0.028        # outline width in world units

UNITS = 100.0


def rr(x, y, w, h, r, fill="#FFFFFF", **kw):
    return dict(type="roundRect", rect=[x, y, w, h], radius=r, fill=fill, **kw)


def rect(x, y, w, h, fill="#FFFFFF", **kw):
    return dict(type="rect", rect=[x, y, w, h], fill=fill, **kw)


def circle(cx, cy, r, fill="#FFFFFF", **kw):
    return dict(type="circle", center=[cx, cy], radius=r, fill=fill, **kw)


def ellipse(cx, cy, rx, ry, fill="#FFFFFF", **kw):
    return dict(type="ellipse", center=[cx, cy], radii=[rx, ry], fill=fill, **kw)


def poly(points, fill="#FFFFFF", **kw):
    return dict(type="polygon", points=[list(p) for p in points], fill=fill, **kw)


def line(points, width, color=INK, closed=False, **kw):
    d = dict(type="line", points=[list(p) for p in points], width=width, color=color, **kw)
    if closed:
        d["closed"] = True
    return d


def ink(shape, width=OW):
    """The shape with the standard dark outline."""
    s = dict(shape)
    s["outline"] = INK
    s["outlineWidth"] = width
    return s


def _bounds(shape):
    t = shape["type"]
    m = shape.get("outlineWidth", 0) / 2
    if t in ("rect", "roundRect"):
        x, y, w, h = shape["rect"]
        lo, hi = (x, y), (x + w, y + h)
    elif t == "circle":
        cx, cy = shape["center"]
        r = shape["radius"]
        lo, hi = (cx - r, cy - r), (cx + r, cy + r)
    elif t == "ellipse":
        cx, cy = shape["center"]
        rx, ry = shape["radii"]
        lo, hi = (cx - rx, cy - ry), (cx + rx, cy + ry)
    else:
        xs = [p[0] for p in shape["points"]]
        ys = [p[1] for p in shape["points"]]
        lo, hi = (min(xs), min(ys)), (max(xs), max(ys))
        if t == "line":
            m = max(m, shape["width"] / 2)
    rot = shape.get("rotation", 0)
    if rot:
        # A turned shape: take the box of its turned corners about the shape's centre.
        cx, cy = (lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2
        c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
        pts = []
        for px, py in ((lo[0], lo[1]), (hi[0], lo[1]), (hi[0], hi[1]), (lo[0], hi[1])):
            dx, dy = px - cx, py - cy
            pts.append((cx + dx * c - dy * s, cy + dx * s + dy * c))
        lo = (min(p[0] for p in pts), min(p[1] for p in pts))
        hi = (max(p[0] for p in pts), max(p[1] for p in pts))
    return lo[0] - m, lo[1] - m, hi[0] + m, hi[1] + m


def _r(v):
    return round(v, 2)


def build(shapes, box=None, margin=0.01):
    """Sprite JSON for shapes in world units around (0, 0); `box` = (x0, y0, x1, y1) forces the box."""
    if box is None:
        bs = [_bounds(s) for s in shapes]
        x0 = min(b[0] for b in bs) - margin
        y0 = min(b[1] for b in bs) - margin
        x1 = max(b[2] for b in bs) + margin
        y1 = max(b[3] for b in bs) + margin
    else:
        x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    out = []
    for s in shapes:
        d = {}
        for k, v in s.items():
            if k in ("rect",):
                d[k] = [_r((v[0] - x0) * UNITS), _r((v[1] - y0) * UNITS), _r(v[2] * UNITS), _r(v[3] * UNITS)]
            elif k == "center":
                d[k] = [_r((v[0] - x0) * UNITS), _r((v[1] - y0) * UNITS)]
            elif k in ("radius", "width", "outlineWidth"):
                d[k] = _r(v * UNITS)
            elif k == "radii":
                d[k] = [_r(v[0] * UNITS), _r(v[1] * UNITS)]
            elif k == "points":
                d[k] = [[_r((p[0] - x0) * UNITS), _r((p[1] - y0) * UNITS)] for p in v]
            elif k == "gradient":
                g = dict(v)
                for gk in ("from", "to", "center"):
                    if gk in g:
                        g[gk] = [_r((g[gk][0] - x0) * UNITS), _r((g[gk][1] - y0) * UNITS)]
                if "radius" in g:
                    g["radius"] = _r(g["radius"] * UNITS)
                d[k] = g
            else:
                d[k] = v
        out.append(d)
    return {
        "size": [_r(w * 1000) / 1000, _r(h * 1000) / 1000],
        "pivot": [round(-x0 / w, 4), round(-y0 / h, 4)],
        "canvas": [_r(w * UNITS), _r(h * UNITS)],
        "shapes": out,
    }


def write(name, sprite, extra=None):
    """Writes data/sprites/NAME.json (NAME may hold folders)."""
    if extra:
        sprite = dict(sprite, **extra)
    path = os.path.join(SPRITES, name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write(dumps_sprite(sprite))
    return name


def dumps_sprite(sprite):
    head = {k: v for k, v in sprite.items() if k != "shapes"}
    lines = ["{"]
    for k, v in head.items():
        lines.append('  "%s": %s,' % (k, json.dumps(v)))
    lines.append('  "shapes": [')
    shapes = sprite["shapes"]
    for i, s in enumerate(shapes):
        lines.append("    " + json.dumps(s) + ("," if i + 1 < len(shapes) else ""))
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"
