#!/usr/bin/env python3
# Renders every gun, scanner and alien skin with the game's offscreen renderer into content/textures/skin_icons.png (colour and dark locked pictures) and writes their sprites: scripts/icons/make_skin_icons.py [--zorvane build/default/app/zorvane]
"""Skin icons for the skin pictures of the level start screen and the skin menu.

Each skin template is placed alone in a small studio scene (a camera, one light, flat ambient light) in a
throwaway copy of the content folder, and the game draws it offscreen twice: once on black, once on white.
The difference of the two pictures gives each pixel's coverage, so the edges keep their antialiasing and
the icon gets a clean transparent background. The picture is cropped to the model, fitted into a square
cell and scaled down; the locked picture is the same coverage in one dark colour.

Output (committed content):
  content/textures/skin_icons.png             one atlas, CELL x CELL per picture
  content/sprites/skin_<name>.json            the colour picture of a skin
  content/sprites/skin_<name>_locked.json     its dark silhouette

Needs a desktop build (-DZV_BUILD_DESKTOP=ON); without a display it draws through SDL's offscreen driver.
Pure Python 3 standard library.
"""

import argparse
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

CELL = 128  # pixels of one picture in the atlas
RENDER = 512  # pixels of the square offscreen frame each picture is drawn from
MARGIN = 8  # transparent pixels kept around the model inside its cell
COLUMNS = 6
LOCKED_RGB = (18, 20, 32)  # the locked silhouette's colour
# A soft light rim around the model keeps dark models readable on the dark panels they sit on.
RIM_RADIUS = 2.5
RIM = {False: ((215, 228, 255), 0.55), True: ((130, 140, 170), 0.6)}  # locked: (colour, opacity)

# (sprite name, template, kind[, studio settings that differ from the kind's]). Kinds set the studio's
# framing and the model's turn toward the camera.
SKINS = [
    ("gun_modern", "Gun_Modern", "gun"),
    ("gun_pirate", "Gun_Pirate", "gun"),
    ("gun_dragon", "Gun_Dragon", "gun"),
    # A staff and a disc launcher: turned toward the camera so the ankh and the discs show their faces.
    ("gun_egypt", "Gun_Egypt", "gun", {"rotation": [-5, 140, 0], "tilt": 0}),
    ("gun_rift", "Gun_Rift", "gun"),
    ("gun_wildwest", "Gun_WildWest", "gun"),
    ("gun_lazer", "Gun_Lazer", "gun"),
    ("gun_boomer", "Gun_Boomer", "gun", {"rotation": [-15, 150, 0], "tilt": 0, "distance": 1.2}),
    ("scanner_smartphone", "Scanner_SmartPhone", "scanner"),
    ("scanner_egypt", "Scanner_Egypt", "scanner"),
    ("scanner_middleage", "Scanner_MiddleAge", "scanner"),
    ("scanner_multi", "Scanner_Multi", "scanner"),
    ("scanner_pirate", "Scanner_Pirate", "scanner"),
    ("scanner_base", "Scanner_Base", "scanner"),
    ("scanner_stoneage", "Scanner_StoneAge", "scanner"),
    ("scanner_wildwest", "Scanner_WildWest", "scanner"),
    ("alien_0", "Alien_Skin_0", "alien"),
    ("alien_1", "Alien_Skin_1", "alien"),
]

# kind: camera distance, height the camera looks at, model rotation (degrees).
# A gun's barrel runs along its +z, so it is turned side-on; a scanner's screen faces -z, toward the camera;
# an alien faces +z, so it is turned around, a little to one side.
# An alien is a bust (head and chest, cut by the frame's bottom edge), so its face reads at icon size.
STUDIO = {
    # "tilt" turns the model about the view axis: a gun points up to the right and fills more of its square.
    "gun": {"distance": 2.0, "lookHeight": 0.0, "rotation": [-8, 100, 0], "tilt": 28, "window": False},
    "scanner": {"distance": 1.6, "lookHeight": -0.03, "rotation": [8, -24, 0], "window": False},
    # Inside bodies are drawn only through a window, so the studio puts one over the whole view.
    "alien": {"distance": 2.2, "lookHeight": 1.6, "rotation": [0, 165, 0], "window": True, "bust": True},
}


# --- PNG ------------------------------------------------------------------------------------------------------

def read_png(path):
    """RGBA8 rows, top row first, from an 8-bit RGB or RGBA PNG without interlacing."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG image")
    pos, idat, header = 8, [], None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat.append(body)
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    if depth != 8 or colour not in (2, 6) or interlace:
        sys.exit(f"{path}: only 8-bit RGB/RGBA PNGs without interlacing are read (depth {depth}, colour {colour})")
    bpp = 4 if colour == 6 else 3
    raw = zlib.decompress(b"".join(idat))
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        filt = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if filt == 1:
                line[i] = (line[i] + a) & 255
            elif filt == 2:
                line[i] = (line[i] + b) & 255
            elif filt == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif filt == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        prev = line
        if bpp == 3:
            rgba = bytearray(width * 4)
            for x in range(width):
                rgba[x * 4:x * 4 + 3] = line[x * 3:x * 3 + 3]
                rgba[x * 4 + 3] = 255
            line = rgba
        rows.append(line)
    return width, height, rows


def write_png(path, width, height, rows):
    """Writes RGBA8 rows (top row first)."""
    raw = b"".join(b"\x00" + bytes(r) for r in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# --- rendering ------------------------------------------------------------------------------------------------

def studio_scene(template, s, background):
    d, h = s["distance"], s["lookHeight"]
    objects = [
        {"name": "Lighting", "rotation": [35, -35, 0],
         "components": [
             {"type": "Light", "intensity": 0.9},
             {"type": "LightingSettings", "ambientMode": "Flat", "ambientColor": [0.55, 0.55, 0.6, 1],
              "skybox": "Color", "skyColor": [background] * 3 + [1], "fog": False}]},
        {"name": "Camera", "position": [0, h, -d],
         "components": [{"type": "Camera", "fieldOfView": 30, "nearClipPlane": 0.05, "farClipPlane": 50,
                         "clearFlags": "SolidColor", "backgroundColor": [background] * 3 + [1]}]},
        {"name": "Turntable", "rotation": [0, 0, s.get("tilt", 0)],
         "children": [{"template": template, "name": "Subject", "position": [0, 0, 0], "rotation": s["rotation"]}]},
    ]
    if s["window"]:
        objects.insert(2, {"name": "Window", "position": [0, h, -d + 0.5],
                           "components": [{"type": "MeshRenderer", "shape": "Quad", "size": [4, 4, 1],
                                           "materials": ["Tool_Screen_Glass"], "windowWriter": True}]})
    return {"name": "Icon Studio", "objects": objects}


def make_content_copy(content, scratch):
    """A content folder whose only scene is the studio; every other folder is the real one."""
    root = os.path.join(scratch, "content")
    os.makedirs(os.path.join(root, "scenes"))
    for entry in os.listdir(content):
        if entry in ("scenes", "build.json"):
            continue
        os.symlink(os.path.join(content, entry), os.path.join(root, entry))
    with open(os.path.join(root, "build.json"), "w") as f:
        json.dump({"scenes": ["scenes/studio.json"]}, f)
    return root


def render(zorvane, root, scratch, template, studio, background):
    with open(os.path.join(root, "scenes", "studio.json"), "w") as f:
        json.dump(studio_scene(template, studio, background), f)
    out = os.path.join(scratch, f"{template}_{background}.png")
    env = dict(os.environ)
    env.setdefault("SDL_VIDEODRIVER", "offscreen")
    cmd = [zorvane, "--headless", "--content", root, "--data-dir", os.path.join(scratch, "data"),
           "--width", str(RENDER), "--height", str(RENDER), "--at-frame", "10", "--screenshot", out]
    run = subprocess.run(cmd, env=env, capture_output=True, text=True)
    if run.returncode != 0 or not os.path.exists(out):
        sys.exit(f"rendering {template} failed ({run.returncode}):\n{run.stdout}{run.stderr}")
    return read_png(out)


def matte(black, white):
    """Coverage and colour from the same frame drawn on black and on white: (alpha, r, g, b) per pixel, 0..1."""
    w, h, brow = black
    _, _, wrow = white
    pixels = []
    for y in range(h):
        line = []
        for x in range(w):
            b = brow[y][x * 4:x * 4 + 3]
            wh = wrow[y][x * 4:x * 4 + 3]
            alpha = 1.0 - sum(wh[i] - b[i] for i in range(3)) / (3 * 255.0)
            alpha = min(1.0, max(0.0, alpha))
            if alpha < 1.5 / 255:
                line.append((0.0, 0.0, 0.0, 0.0))
            else:
                # On black the colour is premultiplied by coverage.
                line.append((alpha, *(min(1.0, b[i] / 255.0 / alpha) for i in range(3))))
        pixels.append(line)
    return w, h, pixels


def fit_cell(image, name, bust):
    """Crops to the covered pixels and box-scales them into a CELL x CELL square, centred (a bust sits on
    the cell's bottom edge)."""
    w, h, px = image
    xs = [x for y in range(h) for x in range(w) if px[y][x][0] > 0.02]
    ys = [y for y in range(h) for x in range(w) if px[y][x][0] > 0.02]
    if not xs:
        sys.exit(f"{name}: nothing was drawn; check the studio framing for its kind")
    x0, x1, y0, y1 = min(xs), max(xs) + 1, min(ys), max(ys) + 1
    if x0 == 0 or y0 == 0 or x1 == w or (y1 == h and not bust):
        print(f"warning: {name} touches the frame's edge; widen its studio distance", file=sys.stderr)
    side = max(x1 - x0, y1 - y0)
    scale = (CELL - 2 * MARGIN) / side  # cell pixels per rendered pixel
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    if bust and y1 == h:
        cy = y1 - (CELL / 2) / scale  # the cut edge on the cell's bottom row
    cell = []
    for oy in range(CELL):
        row = []
        for ox in range(CELL):
            # The rendered area this cell pixel covers, averaged with premultiplied colour.
            sx0 = cx + (ox - CELL / 2) / scale
            sy0 = cy + (oy - CELL / 2) / scale
            sx1, sy1 = sx0 + 1 / scale, sy0 + 1 / scale
            acc = [0.0, 0.0, 0.0, 0.0]
            n = 0
            for sy in range(int(sy0), int(sy1 + 0.999)):
                for sx in range(int(sx0), int(sx1 + 0.999)):
                    n += 1
                    if 0 <= sx < w and 0 <= sy < h:
                        a, r, g, b = px[sy][sx]
                        acc[0] += a
                        acc[1] += r * a
                        acc[2] += g * a
                        acc[3] += b * a
            a = acc[0] / n if n else 0.0
            row.append((a, acc[1] / acc[0], acc[2] / acc[0], acc[3] / acc[0]) if acc[0] > 0 else (0.0, 0, 0, 0))
        cell.append(row)
    return cell


def with_rim(cell, rgb, locked):
    """RGBA8 rows of a cell: the model (in `rgb` when given, else its own colours) over a soft rim."""
    rim_rgb, rim_alpha = RIM[locked]
    r = int(RIM_RADIUS + 1)
    offsets = [(dx, dy, max(0.0, min(1.0, RIM_RADIUS + 0.5 - (dx * dx + dy * dy) ** 0.5)))
               for dy in range(-r, r + 1) for dx in range(-r, r + 1)]
    rows = []
    for y in range(CELL):
        line = bytearray(CELL * 4)
        for x in range(CELL):
            spread = 0.0
            for dx, dy, weight in offsets:
                sx, sy = x + dx, y + dy
                if weight > 0 and 0 <= sx < CELL and 0 <= sy < CELL:
                    spread = max(spread, cell[sy][sx][0] * weight)
            a, cr, cg, cb = cell[y][x]
            top = rgb if rgb else (cr * 255, cg * 255, cb * 255)
            under = spread * rim_alpha
            out_a = a + under * (1 - a)
            if out_a > 0:
                col = [(top[i] * a + rim_rgb[i] * under * (1 - a)) / out_a for i in range(3)]
            else:
                col = [0, 0, 0]
            line[x * 4:x * 4 + 4] = bytes((*(max(0, min(255, int(round(c)))) for c in col), to_bytes(out_a)))
        rows.append(line)
    return rows


def to_bytes(v):
    return max(0, min(255, int(round(v * 255))))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--zorvane", default=os.path.join(ROOT, "build", "default", "app", "zorvane"),
                    help="a desktop build of the game")
    ap.add_argument("--content", default=os.path.join(ROOT, "content"), help="the content folder to write into")
    ap.add_argument("--keep", action="store_true", help="keep the scratch folder with the raw frames")
    args = ap.parse_args()
    if not os.access(args.zorvane, os.X_OK):
        sys.exit(f"{args.zorvane}: no such program; build the game with -DZV_BUILD_DESKTOP=ON or pass --zorvane")
    content = os.path.abspath(args.content)
    scratch = tempfile.mkdtemp(prefix="zv-icons-")
    try:
        root = make_content_copy(content, scratch)
        rows_count = (2 * len(SKINS) + COLUMNS - 1) // COLUMNS
        aw, ah = COLUMNS * CELL, rows_count * CELL
        atlas = [bytearray(aw * 4) for _ in range(ah)]  # top row first
        sprites = {}
        slot = 0
        for name, template, kind, *own in SKINS:
            print(f"rendering {template}", flush=True)
            studio = {**STUDIO[kind], **(own[0] if own else {})}
            image = matte(render(args.zorvane, root, scratch, template, studio, 0),
                          render(args.zorvane, root, scratch, template, studio, 1))
            cell = fit_cell(image, template, studio.get("bust", False))
            for suffix, locked in (("", False), ("_locked", True)):
                col, row = slot % COLUMNS, slot // COLUMNS
                slot += 1
                for y, line in enumerate(with_rim(cell, LOCKED_RGB if locked else None, locked)):
                    atlas[row * CELL + y][col * CELL * 4:(col + 1) * CELL * 4] = line
                # Sprite rectangles count from the texture's lower-left corner.
                sprites[f"skin_{name}{suffix}"] = [col * CELL, ah - (row + 1) * CELL, CELL, CELL]
        write_png(os.path.join(content, "textures", "skin_icons.png"), aw, ah, atlas)
        for sprite, rect in sprites.items():
            with open(os.path.join(content, "sprites", sprite + ".json"), "w") as f:
                f.write(json.dumps({"texture": "skin_icons", "rect": rect}) + "\n")
        print(f"wrote textures/skin_icons.png ({aw}x{ah}) and {len(sprites)} sprites in {content}")
    finally:
        if args.keep:
            print(f"raw frames kept in {scratch}")
        else:
            shutil.rmtree(scratch)


if __name__ == "__main__":
    main()
