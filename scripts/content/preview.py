#!/usr/bin/env python3
"""Draws sprites and posed skeletons of data/ into an SVG sheet, for looking at content while making it.

  python3 scripts/content/preview.py skeleton Player rook stand_idle:0 run:0.1 ... > sheet.svg
  python3 scripts/content/preview.py sprites Characters/Player/Head UI/Button ... > sheet.svg
  rsvg-convert sheet.svg -o sheet.png

Curves are sampled linearly (eases are not reproduced); good enough to judge poses.
"""
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
DATA = os.path.join(ROOT, "data")
_cache = {}


def load_sprite(name):
    if name not in _cache:
        path = os.path.join(DATA, "sprites", name + ".json")
        _cache[name] = json.load(open(path)) if os.path.exists(path) else None
    return _cache[name]


def hexcol(c):
    c = c.lstrip("#")
    if len(c) == 6:
        c += "FF"
    return tuple(int(c[i:i + 2], 16) / 255 for i in (0, 2, 4, 6))


def mul(a, b):
    return tuple(x * y for x, y in zip(a, b))


def css(c):
    return "rgb(%d,%d,%d)" % tuple(int(round(v * 255)) for v in c[:3]), c[3]


def shape_svg(s, tint, H, gid):
    t = s["type"]
    fill = hexcol(s.get("fill", "#00000000"))
    op = s.get("opacity", 1)
    defs = ""
    attrs = []
    if t == "line":
        col, a = css(mul(hexcol(s.get("color", "#FFFFFF")), tint))
        pts = " ".join("%g,%g" % (p[0], H - p[1]) for p in s["points"])
        el = "polygon" if s.get("closed") else "polyline"
        return "", '<%s points="%s" fill="none" stroke="%s" stroke-opacity="%g" stroke-width="%g" ' \
                   'stroke-linejoin="round" stroke-linecap="round"/>' % (el, pts, col, a * op, s["width"])
    if "gradient" in s:
        g = s["gradient"]
        cols = g["colors"]
        stops = g.get("stops") or [i / (len(cols) - 1) for i in range(len(cols))]
        st = "".join('<stop offset="%g" stop-color="%s" stop-opacity="%g"/>' % ((o,) + css(mul(hexcol(c), tint)))
                     for o, c in zip(stops, cols))
        if g.get("type", "linear") == "linear":
            defs = '<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%g" y1="%g" x2="%g" y2="%g">%s' \
                   '</linearGradient>' % (gid, g["from"][0], H - g["from"][1], g["to"][0], H - g["to"][1], st)
        else:
            defs = '<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%g" cy="%g" r="%g">%s' \
                   '</radialGradient>' % (gid, g["center"][0], H - g["center"][1], g["radius"], st)
        attrs.append('fill="url(#%s)"' % gid)
    else:
        col, a = css(mul(fill, tint))
        attrs.append('fill="%s" fill-opacity="%g"' % (col, a * op))
    if s.get("outlineWidth", 0) > 0:
        col, a = css(mul(hexcol(s.get("outline", "#000000")), tint))
        attrs.append('stroke="%s" stroke-opacity="%g" stroke-width="%g" stroke-linejoin="round"' % (col, a * op, s["outlineWidth"]))
    if t in ("rect", "roundRect"):
        x, y, w, h = s["rect"]
        r = s.get("radius", 0)
        cx, cy = x + w / 2, H - (y + h / 2)
        el = '<rect x="%g" y="%g" width="%g" height="%g" rx="%g"' % (x, H - y - h, w, h, min(r, w / 2, h / 2))
    elif t == "circle":
        cx, cy = s["center"][0], H - s["center"][1]
        el = '<circle cx="%g" cy="%g" r="%g"' % (cx, cy, s["radius"])
    elif t == "ellipse":
        cx, cy = s["center"][0], H - s["center"][1]
        el = '<ellipse cx="%g" cy="%g" rx="%g" ry="%g"' % (cx, cy, s["radii"][0], s["radii"][1])
    else:
        xs = [p[0] for p in s["points"]]
        ys = [p[1] for p in s["points"]]
        cx, cy = (min(xs) + max(xs)) / 2, H - (min(ys) + max(ys)) / 2
        el = '<polygon points="%s"' % " ".join("%g,%g" % (p[0], H - p[1]) for p in s["points"])
    if s.get("rotation"):
        attrs.append('transform="rotate(%g %g %g)"' % (-s["rotation"], cx, cy))
    return defs, el + " " + " ".join(attrs) + "/>"


_gid = [0]


def sprite_group(name, tint=(1, 1, 1, 1)):
    """SVG group of the sprite in world units, pivot at the origin, y up."""
    sp = load_sprite(name)
    if sp is None:
        return '<rect x="-0.05" y="-0.05" width="0.1" height="0.1" fill="magenta"/>'
    w, h = sp.get("size", [1, 1])
    px, py = sp.get("pivot", [0.5, 0.5])
    cw, ch = sp.get("canvas", [w * 100, h * 100])
    body = []
    for s in sp["shapes"]:
        _gid[0] += 1
        d, e = shape_svg(s, tint, ch, "g%d" % _gid[0])
        body.append(d + e)
    # design (y down after flip) -> world (y up)
    sx, sy = w / cw, h / ch
    return '<g transform="matrix(%g 0 0 %g %g %g)">%s</g>' % (sx, -sy, -px * w, (1 - py) * h, "".join(body))


# ---------------------------------------------------------------- skeletons
def sample(keys, t, fields):
    if t <= keys[0]["time"]:
        return [keys[0].get(f, 0) for f in fields]
    for a, b in zip(keys, keys[1:]):
        if a["time"] <= t <= b["time"]:
            if a.get("curve") == "stepped":
                return [a.get(f, 0) for f in fields]
            u = (t - a["time"]) / (b["time"] - a["time"]) if b["time"] > a["time"] else 0
            return [a.get(f, 0) + (b.get(f, 0) - a.get(f, 0)) * u for f in fields]
    return [keys[-1].get(f, 0) for f in fields]


def pose(doc, anim, t):
    bones = {}
    world = {}
    A = doc["animations"].get(anim, {}) if anim else {}
    for b in doc["bones"]:
        x, y, r = b.get("x", 0), b.get("y", 0), b.get("rotation", 0)
        sx, sy = b.get("scaleX", 1), b.get("scaleY", 1)
        tl = A.get("bones", {}).get(b["name"], {})
        if "rotate" in tl:
            r += sample(tl["rotate"], t, ["angle"])[0]
        if "translate" in tl:
            dx, dy = sample(tl["translate"], t, ["x", "y"])
            x, y = x + dx, y + dy
        c, s = math.cos(math.radians(r)), math.sin(math.radians(r))
        local = (c * sx, s * sx, -s * sy, c * sy, x, y)
        if "parent" in b:
            p = world[b["parent"]]
            world[b["name"]] = compose(p, local)
        else:
            world[b["name"]] = local
    return world


def compose(p, l):
    a, b, c, d, e, f = p
    A, B, C, D, E, F = l
    return (a * A + c * B, b * A + d * B, a * C + c * D, b * C + d * D, a * E + c * F + e, b * E + d * F + f)


def slot_attachments(doc, anim, t):
    out = {}
    A = doc["animations"].get(anim, {}) if anim else {}
    for s in doc["slots"]:
        name = s.get("attachment")
        keys = A.get("slots", {}).get(s["name"], {}).get("attachment")
        if keys:
            for k in keys:
                if k["time"] <= t + 1e-9:
                    name = k["name"]
        out[s["name"]] = name
    return out


def skeleton_svg(doc, skin, anim, t):
    world = pose(doc, anim, t)
    atts = slot_attachments(doc, anim, t)
    parts = []
    for s in doc["slots"]:
        an = atts[s["name"]]
        if not an:
            continue
        a = doc["skins"].get(skin, {}).get(s["name"], {}).get(an) or doc["skins"]["default"].get(s["name"], {}).get(an)
        if not a:
            continue
        m = world[s["bone"]]
        r = a.get("rotation", 0)
        c, sn = math.cos(math.radians(r)), math.sin(math.radians(r))
        loc = (c * a.get("scaleX", 1), sn * a.get("scaleX", 1), -sn * a.get("scaleY", 1), c * a.get("scaleY", 1),
               a.get("x", 0), a.get("y", 0))
        m = compose(m, loc)
        tint = hexcol(a.get("color", "#FFFFFF"))
        parts.append('<g transform="matrix(%g %g %g %g %g %g)">%s</g>' % (m + (sprite_group(a["sprite"], tint),)))
    for bn, col in (("muzzle", "red"), ("aim", "blue"), ("hand", "green"), ("melee", "orange")):
        if bn in world:
            m = world[bn]
            parts.append('<circle cx="%g" cy="%g" r="0.025" fill="%s"/>' % (m[4], m[5], col))
    return "".join(parts)


def sheet(cells, cell=(2.4, 2.2), cols=6, scale=90, origin=(1.0, 0.2)):
    rows = (len(cells) + cols - 1) // cols
    W, H = cols * cell[0], rows * cell[1]
    out = ['<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %g %g">' % (
        W * scale, H * scale, W, H), '<rect width="100%" height="100%" fill="#9CB7C9"/>']
    for i, (label, body) in enumerate(cells):
        cx, cy = (i % cols) * cell[0], (i // cols) * cell[1]
        out.append('<g transform="translate(%g %g) scale(1 -1)">' % (cx + origin[0], cy + cell[1] - origin[1]))
        out.append('<line x1="-1" y1="0" x2="1.3" y2="0" stroke="#555" stroke-width="0.01"/>')
        out.append(body + "</g>")
        out.append('<text x="%g" y="%g" font-size="0.13" font-family="sans-serif">%s</text>' % (cx + 0.05, cy + 0.17, label))
    out.append("</svg>")
    return "\n".join(out)


def main(argv):
    if argv[0] == "skeleton":
        doc = json.load(open(os.path.join(DATA, "skeletons", argv[1] + ".json")))
        skin = argv[2]
        cells = []
        for spec in argv[3:]:
            anim, _, t = spec.partition(":")
            cells.append(("%s %s" % (anim, t or "0"), skeleton_svg(doc, skin, anim, float(t or 0))))
        print(sheet(cells))
    elif argv[0] == "skins":
        doc = json.load(open(os.path.join(DATA, "skeletons", argv[1] + ".json")))
        anim, _, t = argv[2].partition(":")
        cells = [(s, skeleton_svg(doc, s, anim, float(t or 0))) for s in doc["skins"] if s != "default"]
        print(sheet(cells, cols=4))
    else:
        cells = [(n, sprite_group(n)) for n in argv[1:]]
        size = float(os.environ.get("CELL", "2.4"))
        print(sheet(cells, cell=(size, size), origin=(size / 2, size / 2)))


if __name__ == "__main__":
    main(sys.argv[1:])
