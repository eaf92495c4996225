"""The arena sceneries' pictures: one upright piece for each arena of the table dressing
catalogue, which stands beside each end of its side's playmat. Drawn with clear surroundings, as
tall as `PIXELS` gives, from the row's art.
"""

import json
import math
import os

from svgkit import document, mix, number, seeded

PIXELS = (320, 900)
STILL_PIXELS = (64, 180)
WIDTH, HEIGHT = 320, 900


def _defs(art):
    return (f'<linearGradient id="stone" x1="0" x2="1" y1="0" y2="0">'
            f'<stop offset="0" stop-color="{art["shade"]}"/>'
            f'<stop offset="0.45" stop-color="{art["stone"]}"/>'
            f'<stop offset="1" stop-color="{art["shade"]}"/></linearGradient>'
            f'<radialGradient id="glow" cx="0.5" cy="0.5" r="0.5">'
            f'<stop offset="0" stop-color="{art["glow"]}" stop-opacity="0.9"/>'
            f'<stop offset="1" stop-color="{art["glow"]}" stop-opacity="0"/></radialGradient>'
            f'<linearGradient id="flame" x1="0" x2="0" y1="1" y2="0">'
            f'<stop offset="0" stop-color="{art["glow"]}"/>'
            f'<stop offset="1" stop-color="#fff6d8" stop-opacity="0.1"/></linearGradient>'
            '<filter id="blur" x="-50%" y="-50%" width="200%" height="200%">'
            '<feGaussianBlur stdDeviation="10"/></filter>')


def _column(art, rng):
    cx = WIDTH / 2
    body = [f'<ellipse cx="{cx}" cy="{HEIGHT - 24}" rx="140" ry="22" fill="#000000" opacity="0.5" '
            'filter="url(#blur)"/>',
            f'<rect x="{cx - 120}" y="{HEIGHT - 70}" width="240" height="50" rx="6" fill="url(#stone)"/>',
            f'<rect x="{cx - 100}" y="{HEIGHT - 110}" width="200" height="44" rx="10" fill="url(#stone)"/>',
            f'<rect x="{cx - 78}" y="150" width="156" height="{HEIGHT - 260}" fill="url(#stone)"/>']
    for i in range(7):
        x = cx - 66 + i * 22
        body.append(f'<rect x="{x}" y="160" width="7" height="{HEIGHT - 280}" rx="3" '
                    f'fill="{art["shade"]}" opacity="0.45"/>')
    body += [f'<path d="M{cx - 118} 150 L{cx + 118} 150 L{cx + 96} 104 L{cx - 96} 104 Z" '
             'fill="url(#stone)"/>',
             f'<rect x="{cx - 132}" y="70" width="264" height="36" rx="5" fill="url(#stone)"/>',
             f'<circle cx="{cx - 96}" cy="126" r="16" fill="none" stroke="{art["shade"]}" stroke-width="6"/>',
             f'<circle cx="{cx + 96}" cy="126" r="16" fill="none" stroke="{art["shade"]}" stroke-width="6"/>']
    for _ in range(14):
        x, y = rng.uniform(cx - 70, cx + 70), rng.uniform(200, HEIGHT - 140)
        body.append(f'<path d="M{number(x)} {number(y)} l{number(rng.uniform(-14, 14))} '
                    f'{number(rng.uniform(8, 30))}" stroke="{art["shade"]}" stroke-width="2" opacity="0.5"/>')
    return "".join(body)


def _brazier(art, rng):
    cx = WIDTH / 2
    flames = []
    for i in range(9):
        w = rng.uniform(26, 58)
        h = rng.uniform(120, 230)
        x = cx + rng.uniform(-60, 60)
        base = 300
        flames.append(f'<path d="M{number(x - w)} {base} Q{number(x - w * 0.4)} {number(base - h * 0.5)} '
                      f'{number(x + rng.uniform(-10, 10))} {number(base - h)} '
                      f'Q{number(x + w * 0.5)} {number(base - h * 0.45)} {number(x + w)} {base} Z" '
                      f'fill="url(#flame)" opacity="{number(rng.uniform(0.45, 0.85))}"/>')
    return "".join([
        f'<ellipse cx="{cx}" cy="{HEIGHT - 24}" rx="130" ry="20" fill="#000000" opacity="0.5" filter="url(#blur)"/>',
        f'<circle cx="{cx}" cy="230" r="150" fill="url(#glow)"/>',
        f'<path d="M{cx - 16} 330 L{cx + 16} 330 L{cx + 26} {HEIGHT - 60} L{cx - 26} {HEIGHT - 60} Z" fill="url(#stone)"/>',
        f'<path d="M{cx - 110} {HEIGHT - 30} L{cx} {HEIGHT - 110} L{cx + 110} {HEIGHT - 30} Z" fill="url(#stone)"/>',
        f'<rect x="{cx - 60}" y="520" width="120" height="22" rx="8" fill="url(#stone)"/>',
        "".join(flames),
        f'<path d="M{cx - 130} 290 L{cx + 130} 290 L{cx + 90} 350 L{cx - 90} 350 Z" fill="url(#stone)"/>',
        f'<rect x="{cx - 140}" y="280" width="280" height="20" rx="6" fill="{art["stone"]}"/>',
    ])


def _tree(art, rng, icons):
    cx = WIDTH / 2
    # The silhouette is square; the tree is drawn tall, from the ground up.
    tall = HEIGHT - 40
    return "".join([
        f'<ellipse cx="{cx}" cy="{HEIGHT - 24}" rx="140" ry="22" fill="#000000" opacity="0.55" filter="url(#blur)"/>',
        f'<g transform="translate(0 {HEIGHT - 30 - tall}) scale({number(WIDTH / icons.size)} '
        f'{number(tall / icons.size)})"><path d="{icons.path(art["emblem"])}" fill="url(#stone)"/></g>',
        "".join(f'<circle cx="{number(rng.uniform(20, WIDTH - 20))}" cy="{number(rng.uniform(60, HEIGHT - 80))}" '
                f'r="{number(rng.uniform(2, 5))}" fill="{art["glow"]}" opacity="{number(rng.uniform(0.4, 0.9))}"/>'
                for _ in range(16)),
    ])


def _piece(art, icons):
    rng = seeded("arena", art["seed"])
    kind = art["kind"]
    if kind == "column":
        body = _column(art, rng)
    elif kind == "brazier":
        body = _brazier(art, rng)
    elif kind == "tree":
        body = _tree(art, rng, icons)
    else:
        raise SystemExit(f"the arena art kind {kind!r} is not one this generator draws")
    return document(WIDTH, HEIGHT, body, defs=_defs(art))


def add_pictures(drawing, icons, resources, catalogue):
    """Asks for every arena's picture; returns the folder they go into."""
    with open(catalogue, encoding="utf-8") as file:
        table = json.load(file)
    folder = os.path.join(resources, "Arenas")
    for row in table.get("arenas", []):
        art = row["art"]
        if "emblem" in art and not icons.has(art["emblem"]):
            raise SystemExit(f"the arena {row['key']!r} names the silhouette {art['emblem']!r}, "
                             "which the game icons do not have")
        name = row["picture"].split("/", 1)[1]
        drawing.add(f"arena-{name}", _piece(art, icons),
                    os.path.join(resources, row["picture"] + ".png"), *PIXELS, opaque=False)
        drawing.add(f"arena-still-{row['key']}", _piece(art, icons),
                    os.path.join(resources, "Menus", "arenas", row["key"] + ".png"),
                    *STILL_PIXELS, opaque=False)
    return folder
