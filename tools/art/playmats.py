"""The playmats' pictures: one for each row of the table dressing catalogue and one for the
opposing default, drawn at the mat's 3.2 : 1 from the row's art.

A mat is seen from the near edge: y runs from 0 at the near edge to 1 at the far one, in units
of the mat's depth, and x from 0 to 3.2. The zone places of the catalogue are drawn as faint slots,
so the glow that the shader lays under a zone that holds cards falls on its slot.
"""

import json
import math
import os

from svgkit import document, mix, number, ridge, ridge_path, seeded

ASPECT = 3.2
PIXELS = (1536, 480)
STILL_PIXELS = (640, 200)
WIDTH, HEIGHT = 1600, 500
# The slots drawn on a mat; the other side's reserve, exile and discard have none.
SLOTS = (0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13)


def _x(x):
    return x / ASPECT * WIDTH


def _y(y):
    return (1 - y) * HEIGHT


def _ground(art):
    return (f'<radialGradient id="ground" cx="0.5" cy="0.5" r="0.7">'
            f'<stop offset="0" stop-color="{art["middle"]}"/>'
            f'<stop offset="0.55" stop-color="{mix(art["middle"], art["edge"], 0.55)}"/>'
            f'<stop offset="1" stop-color="{art["edge"]}"/></radialGradient>'
            '<filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
            '<feGaussianBlur stdDeviation="14"/></filter>'
            '<filter id="softer" x="-50%" y="-50%" width="200%" height="200%">'
            '<feGaussianBlur stdDeviation="40"/></filter>')


def _rings(art, rng):
    cx, cy = WIDTH / 2, HEIGHT / 2
    marks = []
    for i, radius in enumerate((90, 150, 215, 300, 420)):
        marks.append(f'<circle cx="{cx}" cy="{cy}" r="{radius}" fill="none" stroke="{art["ink"]}" '
                     f'stroke-width="{1.5 if i % 2 else 3}" opacity="{0.14 if i % 2 else 0.24}"/>')
    for i in range(48):
        a = math.tau * i / 48
        inner, outer = 300, 318 if i % 4 else 335
        marks.append(f'<path d="M{number(cx + inner * math.cos(a))} {number(cy + inner * math.sin(a))} '
                     f'L{number(cx + outer * math.cos(a))} {number(cy + outer * math.sin(a))}" '
                     f'stroke="{art["ink"]}" stroke-width="2" opacity="0.14"/>')
    return "".join(marks)


def _rays(art, rng):
    cx, cy = WIDTH / 2, HEIGHT / 2
    wedges = []
    for i in range(36):
        a = math.tau * i / 36 + rng.uniform(-0.03, 0.03)
        b = a + math.tau / 90
        far = 1400
        wedges.append(f"M{cx} {cy} L{number(cx + far * math.cos(a))} {number(cy + far * math.sin(a))} "
                      f"L{number(cx + far * math.cos(b))} {number(cy + far * math.sin(b))} Z")
    flames = []
    for _ in range(90):
        x, y = rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT)
        flames.append(f'<circle cx="{number(x)}" cy="{number(y)}" r="{number(rng.uniform(1, 3.5))}" '
                      f'opacity="{number(rng.uniform(0.15, 0.6))}"/>')
    return (f'<path d="{" ".join(wedges)}" fill="{art["ink"]}" opacity="0.07"/>'
            f'<g fill="{art["ink"]}">{"".join(flames)}</g>' + _rings(art, rng))


def _arena(art, rng):
    cx, cy = WIDTH / 2, HEIGHT / 2
    bands = "".join(
        f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{rx * 0.42}" fill="none" '
        f'stroke="{art["ink"]}" stroke-width="{w}" opacity="{o}"/>'
        for rx, w, o in ((260, 3, 0.18), (330, 10, 0.07), (420, 2, 0.14), (560, 24, 0.05)))
    arches = []
    for edge in (0, 1):
        for i in range(24):
            x = 20 + i * (WIDTH - 40) / 24
            w = (WIDTH - 40) / 24 - 10
            top = 18 if edge == 0 else HEIGHT - 62
            arches.append(f'<path d="M{number(x)} {top + 44} L{number(x)} {top + 18} '
                          f'Q{number(x + w / 2)} {top - 6} {number(x + w)} {top + 18} '
                          f'L{number(x + w)} {top + 44} Z"/>')
    return bands + f'<g fill="{art["ink"]}" opacity="0.09">{"".join(arches)}</g>'


def _clouds(art, rng):
    puffs = []
    for _ in range(40):
        x, y = rng.uniform(-50, WIDTH + 50), rng.choice((rng.uniform(0, 140), rng.uniform(360, 500)))
        puffs.append(f'<ellipse cx="{number(x)}" cy="{number(y)}" rx="{number(rng.uniform(60, 160))}" '
                     f'ry="{number(rng.uniform(25, 60))}" opacity="{number(rng.uniform(0.05, 0.14))}"/>')
    return f'<g fill="{art["ink"]}" filter="url(#soft)">{"".join(puffs)}</g>' + _rings(art, rng)


def _woods(art, rng):
    layers = []
    for far, shade in ((0, 0.10), (1, 0.16)):
        points = ridge(rng, 70, 70, -20, WIDTH + 20, 7, 0.55, 40)
        if far == 0:
            path = ridge_path([(x, y) for x, y in points], -10)
        else:
            path = ridge_path([(x, HEIGHT - y) for x, y in points], HEIGHT + 10)
        layers.append(f'<path d="{path}" fill="{art["ink"]}" opacity="{shade}"/>')
        trees = []
        for _ in range(38):
            x = rng.uniform(0, WIDTH)
            h = rng.uniform(40, 95)
            base = 40 if far == 0 else HEIGHT - 40
            tip = base + h if far == 0 else base - h
            trees.append(f'M{number(x - h * 0.22)} {number(base)} L{number(x)} {number(tip)} '
                         f'L{number(x + h * 0.22)} {number(base)} Z')
        layers.append(f'<path d="{" ".join(trees)}" fill="{art["ink"]}" opacity="{shade}"/>')
    return "".join(layers)


def _hazard(art, rng):
    stripes = []
    for edge in (0, HEIGHT - 26):
        for i in range(-2, 70):
            x = i * 26
            stripes.append(f"M{x} {edge} L{x + 13} {edge} L{x + 39} {edge + 26} L{x + 26} {edge + 26} Z")
    grid = []
    for i in range(1, 32):
        grid.append(f"M{i * WIDTH / 32} 30 L{i * WIDTH / 32} {HEIGHT - 30}")
    for i in range(1, 10):
        grid.append(f"M0 {i * HEIGHT / 10} L{WIDTH} {i * HEIGHT / 10}")
    return (f'<path d="{" ".join(stripes)}" fill="{art["ink"]}" opacity="0.12"/>'
            f'<path d="{" ".join(grid)}" stroke="{art["ink"]}" stroke-width="1" opacity="0.06"/>'
            + _rings(art, rng))


def _graves(art, rng):
    stones = []
    for _ in range(30):
        x = rng.uniform(0, WIDTH)
        y = rng.choice((rng.uniform(10, 80), rng.uniform(420, 490)))
        w, h = rng.uniform(14, 26), rng.uniform(22, 40)
        stones.append(f'<path transform="rotate({number(rng.uniform(-8, 8))} {number(x)} {number(y)})" '
                      f'd="M{number(x - w / 2)} {number(y + h / 2)} L{number(x - w / 2)} {number(y - h / 4)} '
                      f'Q{number(x)} {number(y - h * 0.75)} {number(x + w / 2)} {number(y - h / 4)} '
                      f'L{number(x + w / 2)} {number(y + h / 2)} Z"/>')
    fog = "".join(
        f'<ellipse cx="{number(rng.uniform(0, WIDTH))}" cy="{number(rng.uniform(0, HEIGHT))}" '
        f'rx="{number(rng.uniform(120, 260))}" ry="{number(rng.uniform(30, 60))}" opacity="0.06"/>'
        for _ in range(14))
    return (f'<g fill="{art["ink"]}" filter="url(#soft)">{fog}</g>'
            f'<g fill="{art["ink"]}" opacity="0.11">{"".join(stones)}</g>' + _rings(art, rng))


PATTERNS = {"rings": _rings, "rays": _rays, "arena": _arena, "clouds": _clouds, "woods": _woods,
            "hazard": _hazard, "graves": _graves}


def _emblem(art, icons):
    side = HEIGHT * 0.62
    scale = side / icons.size
    x, y = WIDTH / 2 - side / 2, HEIGHT / 2 - side / 2
    path = icons.path(art["emblem"])
    place = f'transform="translate({number(x)} {number(y)}) scale({number(scale)})"'
    return (f'<g filter="url(#softer)" opacity="0.35"><circle cx="{WIDTH / 2}" cy="{HEIGHT / 2}" '
            f'r="{number(side * 0.45)}" fill="{art["ink"]}" opacity="0.35"/></g>'
            f'<path {place} d="{path}" fill="{art["ink"]}" opacity="0.2"/>')


def _slots(art, places):
    marks = []
    for index in SLOTS:
        cx, cy, hx, hy = places[index]
        x0, x1 = _x(cx - hx), _x(cx + hx)
        y0, y1 = _y(cy + hy), _y(cy - hy)
        marks.append(f'<rect x="{number(x0)}" y="{number(y0)}" width="{number(x1 - x0)}" '
                     f'height="{number(y1 - y0)}" rx="12" fill="#000000" fill-opacity="0.25" '
                     f'stroke="{art["ink"]}" stroke-opacity="0.38" stroke-width="2.5"/>')
    return "".join(marks)


def _mat(art, icons, places):
    rng = seeded("playmat", art["seed"])
    body = [f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#ground)"/>',
            PATTERNS[art["pattern"]](art, rng),
            _emblem(art, icons),
            _slots(art, places),
            f'<rect x="10" y="10" width="{WIDTH - 20}" height="{HEIGHT - 20}" rx="6" fill="none" '
            f'stroke="{art["ink"]}" stroke-width="2" opacity="0.22"/>']
    return document(WIDTH, HEIGHT, "\n".join(body), defs=_ground(art))


def add_pictures(drawing, icons, resources, catalogue):
    """Asks for every playmat's picture; returns the folder they go into."""
    with open(catalogue, encoding="utf-8") as file:
        table = json.load(file)
    places = table["zonePlaces"]
    rows = list(table["playmats"]) + [table["opposingDefault"]]
    folder = os.path.join(resources, "Playmats")
    for row in rows:
        art = row["art"]
        if not icons.has(art["emblem"]):
            raise SystemExit(f"the playmat {row['picture']!r} names the silhouette "
                             f"{art['emblem']!r}, which the game icons do not have")
        if art["pattern"] not in PATTERNS:
            raise SystemExit(f"the playmat {row['picture']!r} names no known pattern")
        name = row["picture"].split("/", 1)[1]
        drawing.add(f"playmat-{name}", _mat(art, icons, places),
                    os.path.join(resources, row["picture"] + ".png"), *PIXELS, opaque=True)
        # The menus show a mat by its key as a still, small enough for a deck cell.
        if "key" in row:
            drawing.add(f"playmat-still-{row['key']}", _mat(art, icons, places),
                        os.path.join(resources, "Menus", "playmats", row["key"] + ".png"),
                        *STILL_PIXELS, opaque=True)
    return folder
