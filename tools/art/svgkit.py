"""What the picture generators share: silhouettes, colours, seeded shapes, and the rasteriser.

Every picture is written as an SVG document and drawn by librsvg through quennath-rasterise. A
picture is only drawn again when its document changed, so a build that touches one card redraws
one card.
"""

import colorsys
import hashlib
import json
import math
import os
import random
import re
import subprocess
import struct
import tempfile
import zlib


class Icons:
    """The game-icons silhouettes, 512 units square, by name."""

    def __init__(self, path):
        with open(path, encoding="utf-8") as file:
            data = json.load(file)
        self.size = data.get("width", 512)
        self.bodies = {name: icon["body"] for name, icon in data["icons"].items()}
        for alias, target in data.get("aliases", {}).items():
            parent = target.get("parent")
            if parent in self.bodies and not target.get("hFlip") and not target.get("rotate"):
                self.bodies.setdefault(alias, self.bodies[parent])

    def has(self, name):
        return name in self.bodies

    def path(self, name):
        """The outline of a silhouette as one path's data."""
        if name not in self.bodies:
            raise KeyError(f"there is no silhouette called {name!r} among the game icons")
        return " ".join(re.findall(r'\sd="([^"]*)"', self.bodies[name]))


def measure(icons, names, drawing, side=128):
    """The inked bounds of each silhouette, in its own units (x0, y0, x1, y1), found by drawing it
    small once; kept beside the SVG documents so that a later build need not draw it again."""
    known_path = os.path.join(drawing.work, "bounds.json")
    try:
        with open(known_path, encoding="utf-8") as file:
            known = json.load(file)
    except (OSError, ValueError):
        known = {}
    keys = {name: hashlib.sha256(icons.path(name).encode()).hexdigest()[:16] for name in names}
    missing = [name for name in names if known.get(name, {}).get("key") != keys[name]]
    if missing:
        folder = os.path.join(drawing.work, "bounds")
        for name in missing:
            svg = document(side, side, f'<path transform="scale({side / icons.size})" '
                                       f'd="{icons.path(name)}" fill="#000"/>')
            drawing.add(f"bounds/{name}", svg, os.path.join(folder, name + ".png"), side, side,
                        opaque=False)
        drawing.finish()
        for name in missing:
            x0, y0, x1, y1 = _alpha_bounds(os.path.join(folder, name + ".png"))
            unit = icons.size / side
            known[name] = {"key": keys[name], "bounds": [x0 * unit, y0 * unit, x1 * unit, y1 * unit]}
        replace(known_path, json.dumps(known, indent=1, sort_keys=True))
    return {name: tuple(known[name]["bounds"]) for name in names}


def _alpha_bounds(path):
    """The bounds of the inked pixels of an 8-bit RGBA PNG, as cairo writes them."""
    with open(path, "rb") as file:
        data = file.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path} is not a PNG file")
    at, idat, width, height = 8, b"", 0, 0
    while at < len(data):
        length, kind = struct.unpack(">I4s", data[at:at + 8])
        chunk = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", chunk[:10])
            if depth != 8 or colour != 6:
                raise ValueError(f"{path} is not 8-bit RGBA")
        elif kind == b"IDAT":
            idat += chunk
        at += 12 + length
    raw = zlib.decompress(idat)
    stride = width * 4
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - 4] if i >= 4 else 0
            up = previous[i]
            corner = previous[i - 4] if i >= 4 else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                guess = left + up - corner
                pa, pb, pc = abs(guess - left), abs(guess - up), abs(guess - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(line)
        previous = line
    xs = [x for row in rows for x in range(width) if row[x * 4 + 3] > 24]
    ys = [y for y, row in enumerate(rows) if any(row[x * 4 + 3] > 24 for x in range(width))]
    if not xs:
        return 0, 0, width, height
    return min(xs), min(ys), max(xs) + 1, max(ys) + 1


def hsl(hue, saturation, lightness):
    red, green, blue = colorsys.hls_to_rgb((hue % 360) / 360, clamp(lightness), clamp(saturation))
    return f"#{round(red * 255):02x}{round(green * 255):02x}{round(blue * 255):02x}"


def clamp(value, low=0.0, high=1.0):
    return max(low, min(high, value))


def mix(a, b, amount):
    """Mixes two "#rrggbb" colours."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * amount):02x}" for x, y in zip(ca, cb))


def number(value):
    """A coordinate, short and locale-free."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def ridge(rng, left, right, x0, x1, depth, roughness, spread):
    """A ridge line by midpoint displacement: the list of (x, y) from x0 to x1, whose first
    displacement is at most `spread` and each finer one `roughness` times the last."""
    heights = [left, right]
    for _ in range(depth):
        finer = []
        for a, b in zip(heights, heights[1:]):
            finer += [a, (a + b) / 2 + rng.uniform(-spread, spread)]
        heights = finer + [heights[-1]]
        spread *= roughness
    step = (x1 - x0) / (len(heights) - 1)
    return [(x0 + i * step, y) for i, y in enumerate(heights)]


def ridge_path(points, bottom):
    head = " ".join(f"L{number(x)} {number(y)}" for x, y in points[1:])
    x0, y0 = points[0]
    return f"M{number(x0)} {number(bottom)} L{number(x0)} {number(y0)} {head} " \
           f"L{number(points[-1][0])} {number(bottom)} Z"


def star_path(cx, cy, outer, inner, points=4, turn=0.0):
    corners = []
    for i in range(points * 2):
        radius = outer if i % 2 == 0 else inner
        angle = turn + math.pi * i / points - math.pi / 2
        corners.append(f"{number(cx + radius * math.cos(angle))} {number(cy + radius * math.sin(angle))}")
    return "M" + " L".join(corners) + " Z"


def seeded(*parts):
    """A random source that depends only on its seed parts, whatever the Python build."""
    text = "/".join(str(part) for part in parts)
    value = 2166136261
    for byte in text.encode("utf-8"):
        value = ((value ^ byte) * 16777619) & 0xFFFFFFFF
    return random.Random(value)


# Raised whenever quennath-rasterise writes its pictures differently.
WRITTEN = 2


class Drawing:
    """The pictures of one run: each is an SVG document, a PNG file and a pixel size."""

    def __init__(self, work, rasteriser):
        self.work = work
        self.rasteriser = rasteriser
        self.wanted = []
        self.made = set()
        os.makedirs(work, exist_ok=True)

    def add(self, name, svg, png, width, height, opaque):
        """Keeps `svg` as work/name.svg and asks for it in `png` unless it is drawn already."""
        document = os.path.join(self.work, name + ".svg")
        self.made.add(os.path.abspath(png))
        kind = "opaque" if opaque else "alpha"
        # The size, the kind and how the rasteriser writes pictures are part of what was drawn: a
        # change of any draws it again.
        text = f"<!-- {width}x{height} {kind}, written {WRITTEN} -->\n{svg}"
        try:
            with open(document, encoding="utf-8") as file:
                same = file.read() == text
        except OSError:
            same = False
        if same and os.path.exists(png):
            return
        if os.path.exists(png):
            os.remove(png)
        replace(document, text)
        os.makedirs(os.path.dirname(png), exist_ok=True)
        self.wanted.append(f"{document}\t{png}\t{width}\t{height}\t{kind}")

    def finish(self, threads=4):
        if not self.wanted:
            return 0
        for line in self.wanted:
            if line.count("\t") != 4 or "\n" in line:
                raise ValueError(f"a picture's path holds a tab or a line break: {line!r}")
        listing = os.path.join(self.work, "pictures.txt")
        replace(listing, "\n".join(self.wanted) + "\n")
        subprocess.run([self.rasteriser, "-j", str(threads), listing], check=True)
        count = len(self.wanted)
        self.wanted = []
        return count


def remove_others(drawing, folder):
    """Removes the pictures of `folder` that this run did not make, such as the art of a card that
    left the table."""
    if not os.path.isdir(folder):
        return
    for name in os.listdir(folder):
        path = os.path.abspath(os.path.join(folder, name))
        if name.endswith(".png") and path not in drawing.made:
            os.remove(path)


def replace(path, text):
    """Writes a file through a temporary one beside it, so no reader sees half of it."""
    folder = os.path.dirname(path) or "."
    os.makedirs(folder, exist_ok=True)
    handle, partial = tempfile.mkstemp(dir=folder, prefix=".", suffix=".partial")
    with os.fdopen(handle, "w", encoding="utf-8") as file:
        file.write(text)
    os.replace(partial, path)


def document(width, height, body, view=None, defs=""):
    view = view or f"0 0 {number(width)} {number(height)}"
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{number(width)}" height="{number(height)}" '
            f'viewBox="{view}" preserveAspectRatio="none">\n<defs>{defs}</defs>\n{body}\n</svg>\n')
