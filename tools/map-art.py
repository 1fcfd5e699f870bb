#!/usr/bin/env python3
"""Draws the level map's landscape into assets/art/map/land_NN.svg and prints
the map points that src/scenes/MapScene.cpp holds.

The map is 1080 x 14000 canvas units, level 0 near the top and level 47 near
the bottom: a dirt road leaves the meadow and digs down through topsoil, clay,
stone, a crystal cavern and the magma below. The picture is cut into tiles of
1000 units (each two units taller at both ends, so that no seam shows), each
tile holding only what reaches into it. Decorations are placed by a seeded
random walk that keeps them off the road, the level buttons and the coin boxes.

Usage: tools/map-art.py [--points]   (--points: only print the C++ tables)
"""
import math
import os
import random
import sys

W, H = 1080, 14000
TILE = 1000
TOP = 1050      # distance of level 0 below the map's top
STEP = 260      # between two levels
LEVELS = 48
COIN_BOX_LEVELS = [2, 5, 8, 10, 12, 15, 16, 19, 24, 26, 32, 36, 39, 42, 46]
BOSS_LEVELS = [5, 10, 12, 18, 21, 25, 28, 32, 34, 39, 45, 47]
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "art", "map")

# The strata, from the top: (name, distance of its upper edge below the top).
STRATA = [("sky", 0), ("grass", 720), ("topsoil", 1560), ("clay", 4880), ("stone", 6420),
          ("crystal", 8760), ("magma", 11360)]


def level_point(n):
    """(x, d): x from the middle, d below the map's top."""
    x = 285 * math.sin(0.74 * n + 0.55) + 45 * math.sin(1.9 * n + 0.3)
    return (round(x), TOP + STEP * n)


POINTS = [level_point(n) for n in range(LEVELS)]


def road_path():
    """A smooth curve through every level (Catmull-Rom as cubic Beziers)."""
    pts = [(POINTS[0][0] - 40, POINTS[0][1] - 330)] + POINTS + [(POINTS[-1][0], POINTS[-1][1] + 330)]
    d = "M%.1f %.1f" % (pts[0][0] + W / 2, pts[0][1])
    for i in range(len(pts) - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, len(pts) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += " C%.1f %.1f %.1f %.1f %.1f %.1f" % (c1[0] + W / 2, c1[1], c2[0] + W / 2, c2[1], p2[0] + W / 2, p2[1])
    return d, pts


def road_samples():
    _, pts = road_path()
    out = []
    for i in range(len(pts) - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, len(pts) - 1)]
        for k in range(12):
            t = k / 12
            t2, t3 = t * t, t * t * t
            x = 0.5 * ((2 * p1[0]) + (-p0[0] + p2[0]) * t + (2 * p0[0] - 5 * p1[0] + 4 * p2[0] - p3[0]) * t2 +
                       (-p0[0] + 3 * p1[0] - 3 * p2[0] + p3[0]) * t3)
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2 +
                       (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    return out


SAMPLES = road_samples()


def dist_to_road(x, d):
    return min(math.hypot(x - sx, d - sy) for sx, sy in SAMPLES)


def coin_box_point(level):
    """Beside its level, across the road's direction, on the side with room."""
    x, d = POINTS[level]
    ax, ad = POINTS[max(level - 1, 0)]
    bx, bd = POINTS[min(level + 1, LEVELS - 1)]
    tx, td = bx - ax, bd - ad
    length = math.hypot(tx, td)
    nx, nd = -td / length, tx / length
    best = None
    for side in (1, -1):
        for reach in (220, 200, 240, 180):
            cx, cd = x + side * nx * reach, d + side * nd * reach
            if abs(cx) > 430:
                continue
            room = dist_to_road(cx, cd)
            if best is None or room > best[0]:
                best = (room, round(cx), round(cd))
    return best[1], best[2]


BOXES = [coin_box_point(l) for l in COIN_BOX_LEVELS]


def cpp_tables():
    y = lambda d: H / 2 - d
    lines = ["// The 48 map points and the 15 coin-box points, in canvas units from the",
             "// map's middle (y up); drawn to match by tools/map-art.py.",
             "constexpr glm::vec2 kLevelPoints[48] = {"]
    row = []
    for x, d in POINTS:
        row.append("{%d.f, %d.f}" % (x, y(d)))
    for i in range(0, 48, 6):
        lines.append("    " + ", ".join(row[i:i + 6]) + ",")
    lines.append("};")
    lines.append("constexpr glm::vec2 kCoinBoxPoints[15] = {")
    row = ["{%d.f, %d.f}" % (x, y(d)) for x, d in BOXES]
    for i in range(0, 15, 5):
        lines.append("    " + ", ".join(row[i:i + 5]) + ",")
    lines.append("};")
    return "\n".join(lines)


if __name__ == "__main__" and "--points" in sys.argv:
    print(cpp_tables())
    sys.exit(0)


# ---------------------------------------------------------------- drawing

INK = "#3b2a25"  # the outline colour of the game's art


class Item:
    """One piece of the picture and the band of distances it covers."""

    def __init__(self, svg, top, bottom, layer=1):
        self.svg, self.top, self.bottom, self.layer = svg, top, bottom, layer


ITEMS = []
DEFS = []
EDGES = {}  # each stratum's upper edge, closed down to the map's bottom


def add(svg, top, bottom, layer=1):
    ITEMS.append(Item(svg, top, bottom, layer))


def stratum_span(name):
    names = [s[0] for s in STRATA]
    i = names.index(name)
    top = STRATA[i][1]
    bottom = STRATA[i + 1][1] if i + 1 < len(STRATA) else H
    return top, bottom


def wavy(d, amp, seed, step=60):
    """A wavy edge across the map at distance d, as path points left to right."""
    r = random.Random(seed)
    pts = []
    x = -20
    while x <= W + 60:
        pts.append((x, d + amp * math.sin(x / 97.0 + seed) + r.uniform(-amp, amp) * 0.5))
        x += step
    return pts


def edge_path(pts, down_to):
    s = "M%.0f %.0f" % pts[0]
    for i in range(1, len(pts)):
        (x0, y0), (x1, y1) = pts[i - 1], pts[i]
        s += " Q%.0f %.0f %.0f %.0f" % (x0, y0, (x0 + x1) / 2, (y0 + y1) / 2)
    s += " L%.0f %.0f L%.0f %.0f Z" % (W + 60, down_to, -20, down_to)
    return s


def grad(gid, stops, vertical=True):
    x2, y2 = ("0", "1") if vertical else ("1", "0")
    s = '<linearGradient id="%s" x1="0" y1="0" x2="%s" y2="%s">' % (gid, x2, y2)
    for off, col in stops:
        s += '<stop offset="%s" stop-color="%s"/>' % (off, col)
    DEFS.append(s + "</linearGradient>")


def rgrad(gid, stops):
    s = '<radialGradient id="%s" cx="0.5" cy="0.5" r="0.5">' % gid
    for off, col, op in stops:
        s += '<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (off, col, op)
    DEFS.append(s + "</radialGradient>")


def backgrounds():
    grad("sky", [("0", "#7cc8f2"), ("0.7", "#bfe6f7"), ("1", "#e8f6ef")])
    grad("grass", [("0", "#8fd35a"), ("1", "#5fae3c")])
    grad("topsoil", [("0", "#c99863"), ("0.5", "#b47f4b"), ("1", "#9c6a3c")])
    grad("clay", [("0", "#9a5a3a"), ("1", "#7c432c")])
    grad("stone", [("0", "#7d8090"), ("0.5", "#6a6d7e"), ("1", "#565a6e")])
    grad("crystal", [("0", "#2f4a78"), ("0.5", "#24386a"), ("1", "#1b2a55")])
    grad("magma", [("0", "#4a2a2e"), ("0.6", "#3a1c20"), ("1", "#2a1014")])
    for i, (name, top) in enumerate(STRATA):
        t, b = stratum_span(name)
        EDGES[name] = edge_path(wavy(t, 22 if name != "grass" else 10, i * 7 + 1), H + 40) if i else None
        if i == 0:
            add('<rect x="-20" y="%d" width="%d" height="%d" fill="url(#sky)"/>' % (t, W + 40, b - t + 40), t, b + 40, 0)
            continue
        pts = wavy(t, 22 if name != "grass" else 10, i * 7 + 1)
        edge_top = min(p[1] for p in pts)
        add('<path d="%s" fill="url(#%s)" stroke="%s" stroke-width="5" stroke-opacity="0.55"/>' %
            (edge_path(pts, b + 40), name, INK), edge_top - 6, b + 40, 0)
        if name == "topsoil":
            # the turf lip over the soil
            lip = [(x, y - 4) for x, y in pts]
            s = "M%.0f %.0f" % lip[0]
            for x, y in lip[1:]:
                s += " L%.0f %.0f" % (x, y)
            add('<path d="%s" fill="none" stroke="#4e9a32" stroke-width="26" stroke-linecap="round"/>'
                '<path d="%s" fill="none" stroke="#9ee068" stroke-width="8" stroke-linecap="round" transform="translate(0 -8)"/>'
                % (s, s), edge_top - 30, edge_top + 60, 0)


def road():
    d, _ = road_path()
    colours = {"sky": "#e9c98a", "grass": "#e2bf7e", "topsoil": "#6e4526", "clay": "#55301f", "stone": "#3c3f4e",
               "crystal": "#142244", "magma": "#1c0a0c"}
    rims = {"sky": "#b88a4a", "grass": "#b88a4a", "topsoil": "#4a2c17", "clay": "#3a1d12", "stone": "#2a2c38",
            "crystal": "#0c1630", "magma": "#e0531c"}
    # Each stratum's road is cut along that stratum's own edge and drawn over
    # the road above it, so the road changes where the ground does.
    for name, _top in STRATA:
        t, b = stratum_span(name)
        cid = "road_" + name
        region = EDGES[name] or "M-20 -20 H%d V%d H-20 Z" % (W + 40, H + 40)
        DEFS.append('<clipPath id="%s"><path d="%s"/></clipPath>' % (cid, region))
        rim = rims[name]
        body = colours[name]
        add('<g clip-path="url(#%s)" fill="none" stroke-linecap="round" stroke-linejoin="round">'
            '<path d="%s" stroke="%s" stroke-width="118" stroke-opacity="0.9"/>'
            '<path d="%s" stroke="%s" stroke-width="96"/>'
            '<path d="%s" stroke="#ffffff" stroke-opacity="0.13" stroke-width="40" stroke-dasharray="2 56"/>'
            '</g>' % (cid, d, rim, d, body, d), t - 30, H, 2)
    # stepping stones along the road
    r = random.Random(5)
    for i, (x, y) in enumerate(SAMPLES[::2]):
        if any(math.hypot(x - px, y - py) < 110 for px, py in POINTS):
            continue
        stratum = name_at(y)
        col = {"sky": "#f6dfad", "grass": "#f6dfad", "topsoil": "#a0704a", "clay": "#8a5238", "stone": "#6b6f82",
               "crystal": "#3d5a96", "magma": "#5a2a22"}[stratum]
        add('<ellipse cx="%.0f" cy="%.0f" rx="%d" ry="%d" fill="%s" stroke="%s" stroke-opacity="0.5" stroke-width="3"/>'
            % (x + W / 2 + r.uniform(-6, 6), y, r.randint(13, 17), r.randint(9, 11), col, INK), y - 20, y + 20, 3)


def name_at(d):
    name = STRATA[0][0]
    for n, t in STRATA:
        if d >= t:
            name = n
    return name


# ---- decorations ----

def free(x, d, r, taken):
    """Whether a decoration of radius r fits at (x from the middle, d)."""
    if abs(x) > W / 2 - 10:
        return True if dist_to_road(x, d) > r + 80 else False
    if dist_to_road(x, d) < r + 75:
        return False
    for bx, bd in BOXES:
        if math.hypot(x - bx, d - bd) < r + 110:
            return False
    for px, pd, pr in taken:
        if math.hypot(x - px, d - pd) < r + pr + 8:
            return False
    return True


def scatter(kind, name, count, radius, seed, draw, margin=60):
    t, b = stratum_span(name)
    r = random.Random(seed)
    taken = SCATTERED.setdefault(name, [])
    placed = 0
    for _ in range(count * 40):
        if placed >= count:
            break
        x = r.uniform(-W / 2 + 20, W / 2 - 20)
        d = r.uniform(t + margin, b - margin)
        rad = radius * r.uniform(0.75, 1.25)
        if not free(x, d, rad, taken):
            continue
        taken.append((x, d, rad))
        svg = draw(x + W / 2, d, rad, r)
        add(svg, d - rad * 2.2, d + rad * 2.2, 1)
        placed += 1


SCATTERED = {}


def cloud(cx, cy, s, r):
    parts = ""
    for dx, dy, k in ((-0.9, 0.15, 0.55), (-0.3, -0.25, 0.75), (0.4, -0.1, 0.65), (0.95, 0.2, 0.5)):
        parts += '<circle cx="%.0f" cy="%.0f" r="%.0f"/>' % (cx + dx * s, cy + dy * s, k * s)
    return ('<g fill="#ffffff" stroke="#9cc7de" stroke-width="4">%s</g>'
            '<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" rx="%.0f" fill="#ffffff"/>'
            % (parts, cx - 1.3 * s, cy, 2.6 * s, 0.55 * s, 0.27 * s))


def sky():
    t, b = stratum_span("sky")
    rgrad("sun", [("0", "#fff7c2", "1"), ("0.6", "#ffe27a", "1"), ("1", "#ffd34a", "0")])
    add('<circle cx="860" cy="230" r="170" fill="url(#sun)"/>'
        '<circle cx="860" cy="230" r="78" fill="#ffe55c" stroke="#e9a21a" stroke-width="6"/>'
        '<ellipse cx="835" cy="200" rx="26" ry="14" fill="#ffffff" fill-opacity="0.6" transform="rotate(-30 835 200)"/>',
        40, 420, 1)
    r = random.Random(3)
    for cx, cy, s in ((170, 190, 70), (520, 120, 52), (380, 330, 44), (700, 420, 40), (90, 470, 36)):
        add(cloud(cx, cy, s, r), cy - s * 1.2, cy + s * 1.2, 1)
    # far mountains and near hills
    add('<path d="M-20 720 L120 520 L220 600 L360 430 L500 610 L640 500 L780 640 L900 520 L1100 700 Z" '
        'fill="#9bb4cf" stroke="#6f88a8" stroke-width="5" stroke-linejoin="round"/>'
        '<path d="M360 430 L320 485 L350 478 L372 500 L398 470 Z M900 520 L866 566 L900 556 L930 575 Z" fill="#ffffff" fill-opacity="0.85"/>',
        420, 720, 1)
    add('<path d="M-20 760 Q160 600 360 700 Q520 770 700 660 Q880 560 1100 700 L1100 800 L-20 800 Z" '
        'fill="#78c24a" stroke="#4e9a32" stroke-width="5"/>', 600, 800, 1)
    for i, (x, y) in enumerate(((90, 600), (250, 560), (560, 440), (740, 610), (990, 560))):
        add('<path d="M%d %d q10 -10 20 0 q10 -10 20 0" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>'
            % (x, y - 200, INK), y - 220, y - 180, 1)


def tree(cx, cy, s, r, autumn=False):
    greens = ("#5cb84a", "#3f9a3a", "#2f7a30") if not autumn else ("#f0a040", "#d9722c", "#a84a1e")
    h = s * 1.7
    out = '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#000000" fill-opacity="0.16"/>' % (cx, cy + h * 0.5, s * 0.9, s * 0.22)
    out += ('<path d="M%.0f %.0f L%.0f %.0f L%.0f %.0f L%.0f %.0f Z" fill="#8a5a2b" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
            % (cx - s * 0.16, cy + h * 0.5, cx - s * 0.1, cy - s * 0.1, cx + s * 0.1, cy - s * 0.1, cx + s * 0.16, cy + h * 0.5, INK))
    out += '<g stroke="%s" stroke-width="4">' % INK
    for dx, dy, k, col in ((-0.45, -0.35, 0.55, greens[1]), (0.45, -0.35, 0.55, greens[1]), (0, -0.75, 0.7, greens[0])):
        out += '<circle cx="%.0f" cy="%.0f" r="%.0f" fill="%s"/>' % (cx + dx * s, cy + dy * s, k * s, col)
    out += '</g><ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#ffffff" fill-opacity="0.3"/>' % (
        cx - s * 0.2, cy - s * 1.05, s * 0.22, s * 0.12)
    return out


def flower(cx, cy, s, r):
    col = r.choice(["#ff7a8a", "#ffd34a", "#ffffff", "#b48cff", "#ff9f45"])
    out = '<path d="M%.0f %.0f q4 %.0f 0 %.0f" stroke="#3f8a2e" stroke-width="4" fill="none"/>' % (cx, cy, s * 0.6, s * 1.3)
    for k in range(5):
        a = k * 2 * math.pi / 5
        out += '<circle cx="%.0f" cy="%.0f" r="%.0f" fill="%s" stroke="%s" stroke-width="2.5"/>' % (
            cx + math.cos(a) * s * 0.45, cy + math.sin(a) * s * 0.45, s * 0.38, col, INK)
    out += '<circle cx="%.0f" cy="%.0f" r="%.0f" fill="#ffcf3a" stroke="%s" stroke-width="2.5"/>' % (cx, cy, s * 0.3, INK)
    return out


def bush(cx, cy, s, r):
    out = '<g fill="#4fa83e" stroke="%s" stroke-width="4">' % INK
    for dx, k in ((-0.5, 0.5), (0.5, 0.5), (0, 0.65)):
        out += '<circle cx="%.0f" cy="%.0f" r="%.0f"/>' % (cx + dx * s, cy - k * s * 0.4, k * s)
    out += '</g>'
    for k in range(3):
        out += '<circle cx="%.0f" cy="%.0f" r="%.0f" fill="#e8413c" stroke="%s" stroke-width="2"/>' % (
            cx + r.uniform(-0.6, 0.6) * s, cy - r.uniform(0.1, 0.6) * s, s * 0.1, INK)
    return out


def house():
    x, y = 800, 900
    return ('<ellipse cx="%d" cy="%d" rx="130" ry="26" fill="#000000" fill-opacity="0.15"/>'
            '<rect x="%d" y="%d" width="190" height="130" fill="#f3e2c0" stroke="%s" stroke-width="6"/>'
            '<path d="M%d %d L%d %d L%d %d Z" fill="#e2574c" stroke="%s" stroke-width="6" stroke-linejoin="round"/>'
            '<rect x="%d" y="%d" width="50" height="75" rx="6" fill="#9a5a2b" stroke="%s" stroke-width="5"/>'
            '<rect x="%d" y="%d" width="48" height="42" fill="#bfe6f7" stroke="%s" stroke-width="5"/>'
            '<path d="M%d %d v42 M%d %d h48" stroke="%s" stroke-width="4"/>'
            '<rect x="%d" y="%d" width="26" height="50" fill="#b24a3e" stroke="%s" stroke-width="5"/>'
            % (x + 95, y + 130, x, y, INK, x - 25, y + 4, x + 95, y - 95, x + 215, y + 4, INK, x + 28, y + 55, INK,
               x + 112, y + 38, INK, x + 136, y + 38, x + 112, y + 59, INK, x + 140, y - 70, INK))


def grass():
    add(house(), 790, 1070, 1)
    scatter("tree", "grass", 6, 60, 11, lambda x, d, s, r: tree(x, d, s, r))
    scatter("bush", "grass", 6, 34, 12, bush)
    scatter("flower", "grass", 18, 16, 13, flower, margin=30)


def pebble(cx, cy, s, r, col="#8e6a48"):
    return '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" stroke="%s" stroke-width="3" stroke-opacity="0.7"/>' % (
        cx, cy, s, s * r.uniform(0.55, 0.8), col, INK) + \
        '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#ffffff" fill-opacity="0.25"/>' % (
        cx - s * 0.3, cy - s * 0.25, s * 0.35, s * 0.18)


def root(cx, cy, s, r):
    pts = "M%.0f %.0f" % (cx, cy)
    x, y = cx, cy
    for k in range(4):
        nx, ny = x + r.uniform(-40, 40), y + s * 0.6
        pts += " Q%.0f %.0f %.0f %.0f" % (x + r.uniform(-30, 30), (y + ny) / 2, nx, ny)
        x, y = nx, ny
    return '<path d="%s" fill="none" stroke="#6b4524" stroke-width="9" stroke-linecap="round"/>' \
           '<path d="%s" fill="none" stroke="#8a5e36" stroke-width="4" stroke-linecap="round"/>' % (pts, pts)


def worm(cx, cy, s, r):
    return ('<path d="M%.0f %.0f q%.0f %.0f %.0f 0 t%.0f 0" fill="none" stroke="%s" stroke-width="%.0f" stroke-linecap="round"/>'
            '<path d="M%.0f %.0f q%.0f %.0f %.0f 0 t%.0f 0" fill="none" stroke="#f49aa8" stroke-width="%.0f" stroke-linecap="round"/>'
            '<circle cx="%.0f" cy="%.0f" r="2.5" fill="%s"/>'
            % (cx - s, cy, s * 0.5, -s * 0.5, s, s, INK, s * 0.42, cx - s, cy, s * 0.5, -s * 0.5, s, s, s * 0.3,
               cx + s * 0.95, cy - s * 0.05, INK))


def bone(cx, cy, s, r):
    a = r.uniform(-40, 40)
    return ('<g transform="rotate(%.0f %.0f %.0f)" fill="#f6efe0" stroke="%s" stroke-width="4">'
            '<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" rx="%.0f"/>'
            '<circle cx="%.0f" cy="%.0f" r="%.0f"/><circle cx="%.0f" cy="%.0f" r="%.0f"/>'
            '<circle cx="%.0f" cy="%.0f" r="%.0f"/><circle cx="%.0f" cy="%.0f" r="%.0f"/></g>'
            % (a, cx, cy, INK, cx - s, cy - s * 0.18, 2 * s, s * 0.36, s * 0.18,
               cx - s, cy - s * 0.22, s * 0.24, cx - s, cy + s * 0.22, s * 0.24,
               cx + s, cy - s * 0.22, s * 0.24, cx + s, cy + s * 0.22, s * 0.24))


def carrot(cx, cy, s, r):
    return ('<path d="M%.0f %.0f q%.0f -%.0f %.0f 0 L%.0f %.0f Z" fill="#f08a2c" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M%.0f %.0f l-10 -22 M%.0f %.0f l0 -26 M%.0f %.0f l10 -22" stroke="#3f9a3a" stroke-width="6" stroke-linecap="round"/>'
            % (cx - s * 0.4, cy - s * 0.5, s * 0.4, s * 0.3, s * 0.8, cx, cy + s, INK,
               cx - 4, cy - s * 0.6, cx, cy - s * 0.6, cx + 4, cy - s * 0.6))


def speck_field(name, seed, col, n):
    t, b = stratum_span(name)
    r = random.Random(seed)
    for _ in range(n):
        x, y = r.uniform(0, W), r.uniform(t + 20, b - 20)
        add('<circle cx="%.0f" cy="%.0f" r="%.1f" fill="%s" fill-opacity="0.5"/>' % (x, y, r.uniform(2, 5), col),
            y - 6, y + 6, 0)


def strata_lines(name, seed, col, n, opacity=0.35):
    t, b = stratum_span(name)
    r = random.Random(seed)
    for k in range(n):
        d = t + (b - t) * (k + 1) / (n + 1) + r.uniform(-40, 40)
        pts = wavy(d, 14, seed + k, 90)
        s = "M%.0f %.0f" % pts[0]
        for x, y in pts[1:]:
            s += " L%.0f %.0f" % (x, y)
        add('<path d="%s" fill="none" stroke="%s" stroke-opacity="%s" stroke-width="7" stroke-linecap="round"/>' % (s, col, opacity),
            d - 40, d + 40, 0)


def topsoil():
    speck_field("topsoil", 21, "#6e4526", 160)
    strata_lines("topsoil", 22, "#8a5a30", 4, 0.3)
    t, _ = stratum_span("topsoil")
    r = random.Random(23)
    for x in (70, 330, 610, 930):
        if dist_to_road(x - W / 2, t + 80) > 120:
            add(root(x, t + 10, 70, r), t, t + 200, 1)
    scatter("pebble", "topsoil", 26, 22, 24, lambda x, d, s, r: pebble(x, d, s, r))
    scatter("worm", "topsoil", 5, 20, 25, worm)
    scatter("bone", "topsoil", 5, 34, 26, bone)
    scatter("carrot", "topsoil", 4, 30, 27, carrot)


def ammonite(cx, cy, s, r):
    pts = ""
    for k in range(60):
        a = k * 0.32
        rad = s * (0.12 + 0.88 * k / 60)
        pts += ("M" if k == 0 else " L") + "%.0f %.0f" % (cx + math.cos(a) * rad, cy + math.sin(a) * rad)
    return ('<circle cx="%.0f" cy="%.0f" r="%.0f" fill="#d9b48a" stroke="%s" stroke-width="4"/>'
            '<path d="%s" fill="none" stroke="#8a5a30" stroke-width="4" stroke-linecap="round"/>' % (cx, cy, s, INK, pts))


def fishbone(cx, cy, s, r):
    out = '<g stroke="#efe4cf" stroke-width="5" stroke-linecap="round" fill="none">'
    out += '<path d="M%.0f %.0f H%.0f"/>' % (cx - s, cy, cx + s * 0.6)
    for k in range(4):
        x = cx - s * 0.6 + k * s * 0.35
        out += '<path d="M%.0f %.0f l-10 -%.0f M%.0f %.0f l-10 %.0f"/>' % (x, cy, s * 0.45, x, cy, s * 0.45)
    out += '<path d="M%.0f %.0f l-%.0f -%.0f v%.0f Z"/>' % (cx - s, cy, s * 0.35, s * 0.35, s * 0.7)
    out += '</g><circle cx="%.0f" cy="%.0f" r="%.0f" fill="#efe4cf" stroke="%s" stroke-width="3"/>' % (cx + s * 0.8, cy, s * 0.28, INK)
    return out


def rock(cx, cy, s, r, cols=("#8d7b6e", "#6d5e54")):
    n = 7
    pts = []
    for k in range(n):
        a = k * 2 * math.pi / n + r.uniform(-0.2, 0.2)
        rad = s * r.uniform(0.75, 1.0)
        pts.append((cx + math.cos(a) * rad, cy + math.sin(a) * rad * 0.75))
    d = "M" + " L".join("%.0f %.0f" % p for p in pts) + " Z"
    return ('<path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M%.0f %.0f L%.0f %.0f" stroke="#ffffff" stroke-opacity="0.3" stroke-width="6" stroke-linecap="round"/>'
            % (d, cols[0], INK, cx - s * 0.5, cy - s * 0.3, cx - s * 0.1, cy - s * 0.5))


def clay():
    speck_field("clay", 31, "#5a2c1c", 110)
    strata_lines("clay", 32, "#b0704a", 4, 0.35)
    scatter("ammonite", "clay", 4, 34, 33, ammonite)
    scatter("fish", "clay", 3, 46, 34, fishbone)
    scatter("rock", "clay", 12, 30, 35, lambda x, d, s, r: rock(x, d, s, r, ("#a06a4a", "#804c32")))


def crystal_cluster(cx, cy, s, r, cols=("#c59cff", "#9a6ae8", "#6b3fc0"), glow=None):
    out = ""
    if glow:
        out += '<circle cx="%.0f" cy="%.0f" r="%.0f" fill="url(#%s)"/>' % (cx, cy - s * 0.4, s * 1.6, glow)
    for k, (dx, h, w, a) in enumerate(((-0.45, 0.8, 0.22, -18), (0.4, 0.9, 0.24, 16), (0, 1.3, 0.3, 0))):
        x0, hh, ww = cx + dx * s, h * s, w * s
        body = [(x0 - ww, cy), (x0 - ww, cy - hh * 0.7), (x0, cy - hh), (x0 + ww, cy - hh * 0.7), (x0 + ww, cy)]
        face = [(x0, cy - hh), (x0 - ww, cy - hh * 0.7), (x0 - ww * 0.3, cy - hh * 0.2)]
        poly = lambda pts: "M" + " L".join("%.0f %.0f" % p for p in pts) + " Z"
        out += ('<g transform="rotate(%d %.0f %.0f)"><path d="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
                '<path d="%s" fill="#ffffff" fill-opacity="0.35"/></g>' % (a, x0, cy, poly(body), cols[k % 2], INK, poly(face)))
    out += '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="%s" stroke="%s" stroke-width="3"/>' % (cx, cy, s * 0.8, s * 0.18, cols[2], INK)
    return out


def cave_pocket(cx, cy, s, r):
    out = '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#2e3040" stroke="%s" stroke-width="5"/>' % (cx, cy, s * 1.3, s * 0.7, INK)
    for k in range(4):
        x = cx - s * 0.9 + k * s * 0.6
        out += '<path d="M%.0f %.0f l10 %.0f l10 -%.0f Z" fill="#7d8090" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (
            x, cy - s * 0.62, s * 0.45, s * 0.45, INK)
    return out


def stone():
    speck_field("stone", 41, "#3e4150", 90)
    strata_lines("stone", 42, "#9aa0b4", 5, 0.3)
    scatter("pocket", "stone", 4, 60, 43, cave_pocket)
    scatter("crystal", "stone", 7, 34, 44, lambda x, d, s, r: crystal_cluster(x, d, s, r))
    scatter("rock", "stone", 12, 30, 45, lambda x, d, s, r: rock(x, d, s, r, ("#8d90a2", "#6a6d7e")))


def glow_mushroom(cx, cy, s, r):
    return ('<circle cx="%.0f" cy="%.0f" r="%.0f" fill="url(#glow_cyan)"/>'
            '<rect x="%.0f" y="%.0f" width="%.0f" height="%.0f" rx="%.0f" fill="#d8f4ff" stroke="%s" stroke-width="4"/>'
            '<path d="M%.0f %.0f Q%.0f %.0f %.0f %.0f Z" fill="#4fe0e8" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
            '<circle cx="%.0f" cy="%.0f" r="%.0f" fill="#ffffff" fill-opacity="0.8"/>'
            % (cx, cy - s * 0.5, s * 1.4, cx - s * 0.15, cy - s * 0.4, s * 0.3, s * 0.75, s * 0.12, INK,
               cx - s * 0.7, cy - s * 0.35, cx, cy - s * 1.4, cx + s * 0.7, cy - s * 0.35, INK,
               cx - s * 0.2, cy - s * 0.75, s * 0.12))


def lake(cx, cy, s):
    return ('<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#0e1a3a" stroke="%s" stroke-width="6"/>'
            '<ellipse cx="%.0f" cy="%.0f" rx="%.0f" ry="%.0f" fill="#2a7fc8"/>'
            '<path d="M%.0f %.0f h%.0f M%.0f %.0f h%.0f" stroke="#bfe9ff" stroke-opacity="0.7" stroke-width="6" stroke-linecap="round"/>'
            % (cx, cy, s * 1.5, s * 0.55, INK, cx, cy + 4, s * 1.35, s * 0.42,
               cx - s * 0.8, cy - s * 0.1, s * 0.6, cx + s * 0.1, cy + s * 0.15, s * 0.5))


def sparkle(cx, cy, s, r):
    return '<path d="M%.0f %.0f L%.0f %.0f L%.0f %.0f L%.0f %.0f Z" fill="#dff6ff" fill-opacity="0.9"/>' % (
        cx, cy - s, cx + s * 0.25, cy, cx, cy + s, cx - s * 0.25, cy) + \
        '<path d="M%.0f %.0f L%.0f %.0f L%.0f %.0f L%.0f %.0f Z" fill="#dff6ff" fill-opacity="0.9"/>' % (
        cx - s, cy, cx, cy - s * 0.25, cx + s, cy, cx, cy + s * 0.25)


def crystal():
    rgrad("glow_cyan", [("0", "#7ff0ff", "0.55"), ("1", "#7ff0ff", "0")])
    rgrad("glow_blue", [("0", "#8fc8ff", "0.5"), ("1", "#8fc8ff", "0")])
    speck_field("crystal", 51, "#5a7ac0", 70)
    strata_lines("crystal", 52, "#4a68a8", 4, 0.35)
    t, b = stratum_span("crystal")
    # an underground lake where the road leaves room
    for d in range(t + 300, b - 200, 40):
        for x in (-330, 330, -300, 300):
            if dist_to_road(x, d) > 260 and all(math.hypot(x - bx, d - bd) > 300 for bx, bd in BOXES):
                add(lake(x + W / 2, d, 140), d - 100, d + 100, 1)
                SCATTERED.setdefault("crystal", []).append((x, d, 220))
                break
        else:
            continue
        break
    scatter("crystal", "crystal", 10, 40, 53,
            lambda x, d, s, r: crystal_cluster(x, d, s, r, ("#8fe0ff", "#4fa8f0", "#2a5aa8"), "glow_blue"))
    scatter("mushroom", "crystal", 8, 24, 54, glow_mushroom)
    scatter("sparkle", "crystal", 24, 10, 55, sparkle, margin=20)


def lava_river(d, seed):
    pts = wavy(d, 30, seed, 80)
    s = "M%.0f %.0f" % pts[0]
    for x, y in pts[1:]:
        s += " L%.0f %.0f" % (x, y)
    return ('<path d="%s" fill="none" stroke="#ff8a1c" stroke-opacity="0.35" stroke-width="70" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="%s" stroke-width="40" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="url(#lava)" stroke-width="30" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="#ffe27a" stroke-opacity="0.8" stroke-width="6" stroke-dasharray="30 50" stroke-linecap="round"/>'
            % (s, s, INK, s, s))


def crack(cx, cy, s, r):
    pts = "M%.0f %.0f" % (cx, cy)
    x, y = cx, cy
    for k in range(5):
        x, y = x + r.uniform(-s * 0.5, s * 0.5), y + s * 0.35
        pts += " L%.0f %.0f" % (x, y)
    return ('<path d="%s" fill="none" stroke="#ff6a1c" stroke-opacity="0.45" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>'
            '<path d="%s" fill="none" stroke="#ffc34a" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>' % (pts, pts))


def obsidian(cx, cy, s, r):
    return ('<path d="M%.0f %.0f L%.0f %.0f L%.0f %.0f L%.0f %.0f L%.0f %.0f Z" fill="#2a1a2e" stroke="%s" stroke-width="4" stroke-linejoin="round"/>'
            '<path d="M%.0f %.0f L%.0f %.0f" stroke="#9a7ab0" stroke-opacity="0.6" stroke-width="5" stroke-linecap="round"/>'
            % (cx - s * 0.7, cy, cx - s * 0.3, cy - s * 1.2, cx, cy - s * 0.5, cx + s * 0.35, cy - s * 1.5, cx + s * 0.7, cy,
               INK, cx + s * 0.28, cy - s * 1.2, cx + s * 0.1, cy - s * 0.5))


def ember(cx, cy, s, r):
    return '<circle cx="%.0f" cy="%.0f" r="%.0f" fill="#ffb43a" fill-opacity="0.85"/><circle cx="%.0f" cy="%.0f" r="%.0f" fill="#ff6a1c" fill-opacity="0.3"/>' % (
        cx, cy, s * 0.35, cx, cy, s)


def magma():
    grad("lava", [("0", "#ffd34a"), ("0.5", "#ff8a1c"), ("1", "#e0431c")])
    speck_field("magma", 61, "#7a3a2a", 80)
    t, b = stratum_span("magma")
    for k, d in enumerate((t + 340, t + 1120, t + 2060)):  # clear of the coin boxes
        add(lava_river(d, 62 + k), d - 90, d + 90, 0)
    scatter("crack", "magma", 10, 40, 63, crack)
    scatter("obsidian", "magma", 9, 36, 64, obsidian)
    scatter("ember", "magma", 30, 8, 65, ember, margin=20)
    # the lava lake at the very bottom
    pts = wavy(H - 180, 18, 66, 60)
    add('<path d="%s" fill="url(#lava)" stroke="%s" stroke-width="6"/>' % (edge_path(pts, H + 40), INK),
        H - 230, H + 40, 0)


def build():
    backgrounds()
    sky()
    grass()
    topsoil()
    clay()
    stone()
    crystal()
    magma()
    road()
    ITEMS.sort(key=lambda it: it.layer)


def write_tiles():
    os.makedirs(OUT, exist_ok=True)
    n = (H + TILE - 1) // TILE
    defs = "<defs>" + "".join(DEFS) + "</defs>"
    for k in range(n):
        top, bottom = k * TILE - 2, (k + 1) * TILE + 2
        body = "".join(it.svg for it in ITEMS if it.bottom >= top and it.top <= bottom)
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 %d %d %d">\n'
               '<!-- The level map, tile %d of %d (map units %d to %d below the top); made by tools/map-art.py. -->\n'
               '%s\n%s\n</svg>\n' % (W, bottom - top, top, W, bottom - top, k + 1, n, top, bottom, defs, body))
        with open(os.path.join(OUT, "land_%02d.svg" % k), "w") as f:
            f.write(svg)


def write_preview(path):
    defs = "<defs>" + "".join(DEFS) + "</defs>"
    body = "".join(it.svg for it in ITEMS)
    marks = ""
    for n, (x, d) in enumerate(POINTS):
        marks += '<circle cx="%.0f" cy="%.0f" r="80" fill="#ffffff" stroke="#000" stroke-width="6"/>' % (x + W / 2, d)
    for x, d in BOXES:
        marks += '<rect x="%.0f" y="%.0f" width="130" height="110" fill="#ffd34a" stroke="#000" stroke-width="6"/>' % (x + W / 2 - 65, d - 55)
    with open(path, "w") as f:
        f.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s%s</svg>' % (
            W, H, W, H, defs, body, marks))


if __name__ == "__main__":
    build()
    if "--preview" in sys.argv:
        write_preview(sys.argv[sys.argv.index("--preview") + 1])
    else:
        write_tiles()
