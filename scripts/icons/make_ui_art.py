#!/usr/bin/env python3
# Draws the interface's pictures (time-zone emblems, the rating star, the alien and crystal counters' icons, the
# power-up's button, icon and infinity, the zone-progress markers, a soft particle, the title art) into
# content/textures/ui_art.png and writes their sprites:
# scripts/icons/make_ui_art.py
"""Interface art, drawn by code.

Every picture is a set of filled shapes (discs, polygons, thick strokes) sampled 4 x 4 times per pixel, so the
edges are smooth, on a transparent background. Pictures that the interface tints (the star, the alien head)
are white; the others carry their own colours. The output is committed content:
  content/textures/ui_art.png        one atlas, CELL x CELL per picture; wide pictures (the title) get rows of their own
  content/sprites/<name>.json        a sprite per picture (the time-zone emblems keep their ui_zone_<n> names)
  content/textures/particle_soft.png the particles' soft disc
Pure Python 3 standard library.
"""

import json
import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
CELL = 128
COLUMNS = 4
SS = 4  # samples per pixel along each axis


def inside_polygon(x, y, pts):
    c = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            c = not c
        j = i
    return c


def near_segment(x, y, a, b, r):
    ax, ay = a
    bx, by = b
    dx, dy = bx - ax, by - ay
    l2 = dx * dx + dy * dy
    t = 0 if l2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / l2))
    px, py = ax + t * dx - x, ay + t * dy - y
    return px * px + py * py <= r * r


# A shape is (test(x, y) -> bool, (r, g, b, a)); later shapes paint over earlier ones. Coordinates run 0..1
# across the cell, y down.
def disc(cx, cy, r, colour):
    return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)


def polygon(pts, colour):
    return (lambda x, y: inside_polygon(x, y, pts), colour)


def stroke(pts, r, colour):
    segs = list(zip(pts, pts[1:]))
    # The box test keeps long strokes (the title's letters) cheap away from their line.
    x0, x1 = min(p[0] for p in pts) - r, max(p[0] for p in pts) + r
    y0, y1 = min(p[1] for p in pts) - r, max(p[1] for p in pts) + r
    return (lambda x, y: x0 <= x <= x1 and y0 <= y <= y1 and any(near_segment(x, y, a, b, r) for a, b in segs), colour)


def rect(x0, y0, x1, y1, colour):
    return (lambda x, y: x0 <= x <= x1 and y0 <= y <= y1, colour)


def render(shapes, cols=1):
    out = []
    for j in range(CELL):
        for i in range(CELL * cols):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sj in range(SS):
                for si in range(SS):
                    x = (i + (si + 0.5) / SS) / CELL
                    y = (j + (sj + 0.5) / SS) / CELL
                    col = None
                    for test, c in shapes:
                        if test(x, y):
                            col = c
                    if col:
                        a = col[3]
                        acc[0] += col[0] * a
                        acc[1] += col[1] * a
                        acc[2] += col[2] * a
                        acc[3] += a
            n = SS * SS
            a = acc[3] / n
            if a > 0:
                out.append((acc[0] / acc[3], acc[1] / acc[3], acc[2] / acc[3], a))
            else:
                out.append((0, 0, 0, 0))
    return out


def soft_particle():
    out = []
    for j in range(CELL):
        for i in range(CELL):
            d = math.hypot((i + 0.5) / CELL - 0.5, (j + 0.5) / CELL - 0.5) / 0.5
            a = max(0.0, 1 - d) ** 2
            out.append((1, 1, 1, a))
    return out


def star_points(cx, cy, outer, inner, n=5):
    pts = []
    for k in range(2 * n):
        r = outer if k % 2 == 0 else inner
        ang = -math.pi / 2 + k * math.pi / n
        pts.append((cx + r * math.cos(ang), cy + r * math.sin(ang)))
    return pts


WHITE = (1, 1, 1, 1)
DARK = (0.06, 0.07, 0.12, 1)
CLEAR = (0, 0, 0, 0)  # paints a hole through the shapes under it
GREEN = (0.55, 1, 0.45, 1)
GEM = (0.62, 0.4, 1.0, 1)


def badge(colour, symbol):
    ring = disc(0.5, 0.5, 0.47, (1, 1, 1, 1))
    face = disc(0.5, 0.5, 0.41, colour + (1,))
    return [ring, face] + symbol


def zone_emblems():
    w = (1, 1, 1, 1)
    skyline = [rect(0.25, 0.45, 0.35, 0.72, w), rect(0.37, 0.3, 0.49, 0.72, w), rect(0.51, 0.4, 0.61, 0.72, w),
               rect(0.63, 0.52, 0.75, 0.72, w)]
    club = [stroke([(0.33, 0.7), (0.62, 0.34)], 0.06, w), disc(0.64, 0.32, 0.11, w)]
    pyramid = [polygon([(0.5, 0.25), (0.78, 0.72), (0.22, 0.72)], w)]
    castle = [rect(0.3, 0.42, 0.7, 0.74, w)] + [rect(0.3 + k * 0.15, 0.32, 0.4 + k * 0.15, 0.42, w) for k in range(3)]
    sail = [polygon([(0.52, 0.24), (0.52, 0.6), (0.74, 0.6)], w), polygon([(0.48, 0.3), (0.48, 0.6), (0.28, 0.6)], w),
            polygon([(0.24, 0.64), (0.76, 0.64), (0.66, 0.76), (0.34, 0.76)], w)]
    cactus = [stroke([(0.5, 0.76), (0.5, 0.26)], 0.07, w), stroke([(0.5, 0.56), (0.32, 0.56), (0.32, 0.38)], 0.05, w),
              stroke([(0.5, 0.5), (0.68, 0.5), (0.68, 0.34)], 0.05, w)]
    rocket = [polygon([(0.5, 0.22), (0.62, 0.45), (0.62, 0.68), (0.38, 0.68), (0.38, 0.45)], w),
              polygon([(0.38, 0.55), (0.28, 0.74), (0.38, 0.68)], w), polygon([(0.62, 0.55), (0.72, 0.74), (0.62, 0.68)], w)]
    return [
        ("ui_zone_0", badge((0.2, 0.45, 0.75), skyline)),
        ("ui_zone_1", badge((0.55, 0.38, 0.22), club)),
        ("ui_zone_2", badge((0.85, 0.62, 0.2), pyramid)),
        ("ui_zone_3", badge((0.42, 0.42, 0.5), castle)),
        ("ui_zone_4", badge((0.15, 0.5, 0.6), sail)),
        ("ui_zone_5", badge((0.8, 0.45, 0.2), cactus)),
        ("ui_zone_6", badge((0.35, 0.2, 0.55), rocket)),
    ]


def pictures():
    pics = zone_emblems()
    pics.append(("ui_star", [polygon(star_points(0.5, 0.53, 0.46, 0.2), WHITE)]))
    # The infinity: a figure of eight on its side, drawn as one thick closed stroke.
    lemniscate = []
    for k in range(97):
        t = 2 * math.pi * k / 96
        d = 1 + math.sin(t) ** 2
        lemniscate.append((0.5 + 0.4 * math.cos(t) / d, 0.5 + 0.4 * math.sin(t) * math.cos(t) / d))
    pics.append(("ui_infinity", [stroke(lemniscate, 0.06, DARK)]))
    # The alien head the counters tint: a dome with two antennae (the eyes are the counters' own).
    head = [disc(0.5, 0.58, 0.36, WHITE), stroke([(0.36, 0.3), (0.28, 0.12)], 0.035, WHITE), disc(0.28, 0.12, 0.06, WHITE),
            stroke([(0.64, 0.3), (0.72, 0.12)], 0.035, WHITE), disc(0.72, 0.12, 0.06, WHITE)]
    pics.append(("ui_alien_head", head))
    crystal = [polygon([(0.5, 0.1), (0.78, 0.4), (0.5, 0.92), (0.22, 0.4)], (0.62, 0.4, 1.0, 1)),
               polygon([(0.5, 0.1), (0.62, 0.4), (0.5, 0.92), (0.38, 0.4)], (0.8, 0.65, 1.0, 1)),
               polygon([(0.22, 0.4), (0.78, 0.4), (0.72, 0.46), (0.28, 0.46)], (0.95, 0.9, 1.0, 1))]
    pics.append(("ui_crystal", crystal))
    pics.append(("ui_particle_soft", None))
    pics += power_up() + progress_markers()
    return pics


def power_up():
    # The button is a round face the interface tints; its icon an eye whose iris is the reveal gem.
    button = [disc(0.5, 0.5, 0.48, (0.72, 0.72, 0.72, 1)), disc(0.5, 0.5, 0.42, WHITE)]
    lid = []
    for k in range(49):
        t = math.pi * k / 48
        lid.append((0.5 - 0.44 * math.cos(t), 0.5 - 0.26 * math.sin(t)))
    lid += [(0.5 + 0.44 * math.cos(math.pi * k / 48), 0.5 + 0.26 * math.sin(math.pi * k / 48)) for k in range(1, 48)]
    eye = [polygon(lid, DARK), polygon([(0.5 + 0.86 * (x - 0.5), 0.5 + 0.78 * (y - 0.5)) for x, y in lid], WHITE),
           polygon([(0.5, 0.3), (0.67, 0.47), (0.5, 0.72), (0.33, 0.47)], GEM),
           polygon([(0.5, 0.3), (0.57, 0.47), (0.5, 0.72), (0.43, 0.47)], (0.8, 0.65, 1.0, 1)),
           polygon([(0.33, 0.47), (0.67, 0.47), (0.63, 0.51), (0.37, 0.51)], (0.95, 0.9, 1.0, 1)),
           polygon(star_points(0.82, 0.16, 0.12, 0.035, 4), WHITE)]
    return [("ui_round_button", button), ("ui_reveal_gem", eye)]


def progress_markers():
    # A level's marker is a bead the indicator tints (it stretches the current one upright); the skull marks the
    # levels still ahead.
    bead = [disc(0.5, 0.5, 0.46, (0.7, 0.7, 0.7, 1)), disc(0.5, 0.5, 0.36, WHITE)]
    skull = [disc(0.5, 0.42, 0.34, WHITE), rect(0.3, 0.55, 0.7, 0.86, WHITE), disc(0.37, 0.45, 0.1, CLEAR),
             disc(0.63, 0.45, 0.1, CLEAR), polygon([(0.5, 0.58), (0.56, 0.68), (0.44, 0.68)], CLEAR),
             rect(0.42, 0.76, 0.45, 0.86, CLEAR), rect(0.55, 0.76, 0.58, 0.86, CLEAR)]
    return [("ui_marker", bead), ("ui_skull", skull)]


# Letters as strokes in a unit box, y down.
LETTERS = {
    "Z": [[(0, 0), (1, 0), (0, 1), (1, 1)]],
    "O": [[(0.5 + 0.5 * math.cos(2 * math.pi * k / 40), 0.5 + 0.5 * math.sin(2 * math.pi * k / 40)) for k in range(41)]],
    "R": [[(0, 1), (0, 0), (0.7, 0), (0.95, 0.12), (0.95, 0.38), (0.7, 0.5), (0, 0.5)], [(0.45, 0.5), (1, 1)]],
    "V": [[(0, 0), (0.5, 1), (1, 0)]],
    "A": [[(0, 1), (0.5, 0), (1, 1)], [(0.22, 0.64), (0.78, 0.64)]],
    "N": [[(0, 1), (0, 0), (1, 1), (1, 0)]],
    "E": [[(1, 0), (0, 0), (0, 1), (1, 1)], [(0, 0.5), (0.75, 0.5)]],
}


def title():
    # The game's title art, four cells wide: the alien emblem in its badge, then the name in outlined strokes.
    shapes = [disc(0.5, 0.5, 0.47, GREEN), disc(0.5, 0.5, 0.42, DARK), disc(0.5, 0.58, 0.27, GREEN),
              stroke([(0.4, 0.37), (0.33, 0.2)], 0.03, GREEN), disc(0.33, 0.2, 0.05, GREEN),
              stroke([(0.6, 0.37), (0.67, 0.2)], 0.03, GREEN), disc(0.67, 0.2, 0.05, GREEN),
              polygon([(0.36, 0.55), (0.47, 0.6), (0.44, 0.7), (0.38, 0.66)], DARK),
              polygon([(0.64, 0.55), (0.53, 0.6), (0.56, 0.7), (0.62, 0.66)], DARK)]
    outline, fill = [], []
    for n, ch in enumerate("ZORVANE"):
        x0, y0, w, h = 1.08 + n * 0.415, 0.24, 0.3, 0.52
        for line in LETTERS[ch]:
            pts = [(x0 + w * u, y0 + h * v) for u, v in line]
            outline.append(stroke(pts, 0.075, DARK))
            fill.append(stroke(pts, 0.045, GREEN))
    return [("ui_title", shapes + outline + fill, COLUMNS)]


def png(width, height, rgba):
    raw = b"".join(b"\x00" + bytes(rgba[y * width * 4:(y + 1) * width * 4]) for y in range(height))
    chunk = lambda t, d: struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def main():
    pics = pictures()
    wide = title()
    rows = (len(pics) + COLUMNS - 1) // COLUMNS
    width, height = COLUMNS * CELL, (rows + len(wide)) * CELL
    atlas = bytearray(width * height * 4)
    places = [(name, shapes, 1, (n % COLUMNS) * CELL, (n // COLUMNS) * CELL) for n, (name, shapes) in enumerate(pics)]
    places += [(name, shapes, cols, 0, (rows + k) * CELL) for k, (name, shapes, cols) in enumerate(wide)]
    for name, shapes, cols, cx, cy in places:
        pixels = soft_particle() if shapes is None else render(shapes, cols)
        w = CELL * cols
        for j in range(CELL):
            for i in range(w):
                r, g, b, a = pixels[j * w + i]
                o = ((cy + j) * width + cx + i) * 4
                atlas[o:o + 4] = bytes([round(r * 255), round(g * 255), round(b * 255), round(a * 255)])
        # Sprite rectangles count from the texture's bottom row.
        with open(os.path.join(ROOT, "content", "sprites", name + ".json"), "w") as f:
            json.dump({"texture": "ui_art", "rect": [cx, height - cy - CELL, w, CELL]}, f)
            f.write("\n")
    with open(os.path.join(ROOT, "content", "textures", "ui_art.png"), "wb") as f:
        f.write(png(width, height, atlas))
    # The particles' own texture: the soft disc again, its colour premultiplied so that additive particles fade
    # at the edge as alpha-blended ones do.
    soft = bytearray()
    for r, g, b, a in soft_particle():
        soft += bytes([round(r * a * 255), round(g * a * 255), round(b * a * 255), round(a * 255)])
    with open(os.path.join(ROOT, "content", "textures", "particle_soft.png"), "wb") as f:
        f.write(png(CELL, CELL, soft))


if __name__ == "__main__":
    main()
