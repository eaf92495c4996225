"""The key art behind the menus' home, sign-in and registration screens: a beast's silhouette cast in
ember-lit gold before a burning evening sky, over dark ridges.

Each picture is 16:10 and carries its own darkening: towards the left, where the screens stand their
columns, and towards the foot, where their cards and links sit, so that no screen needs a scrim over
the whole window. The subject stands right of the middle.
"""

import os

from svgkit import document, mix, number, ridge, ridge_path, seeded

WIDTH, HEIGHT = 1600, 1000
PIXELS = (1920, 1200)

# Resource name: the silhouette, where its middle stands (fractions of the picture), its height as a
# fraction of the picture's, and the sky's colours from the zenith to the horizon.
PICTURES = {
    "phoenix": {
        "subject": "spiked-dragon-head",
        "at": (0.63, 0.44),
        "size": 0.6,
        "sky": ("#2a0904", "#6e1a07", "#b43d0c", "#e0661a"),
    },
    "zuded": {
        "subject": "wyvern",
        "at": (0.7, 0.46),
        "size": 0.62,
        "sky": ("#1f0805", "#5a1608", "#9c3410", "#d65a1c"),
    },
}


def _defs(look):
    zenith, high, low, horizon = look["sky"]
    return ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{zenith}"/>'
            f'<stop offset="0.35" stop-color="{high}"/>'
            f'<stop offset="0.62" stop-color="{low}"/>'
            f'<stop offset="0.74" stop-color="{horizon}"/>'
            f'<stop offset="1" stop-color="{mix(horizon, "#120604", 0.7)}"/></linearGradient>'
            '<radialGradient id="halo" cx="0.5" cy="0.5" r="0.5">'
            '<stop offset="0" stop-color="#ffb443" stop-opacity="0.55"/>'
            '<stop offset="0.5" stop-color="#ff8c00" stop-opacity="0.18"/>'
            '<stop offset="1" stop-color="#ff8c00" stop-opacity="0"/></radialGradient>'
            '<linearGradient id="metal" x1="0.2" y1="0" x2="0.75" y2="1">'
            '<stop offset="0" stop-color="#fff4dc"/>'
            '<stop offset="0.3" stop-color="#ffd08a"/>'
            '<stop offset="0.62" stop-color="#f28a2a"/>'
            '<stop offset="1" stop-color="#b9420a"/></linearGradient>'
            '<linearGradient id="left" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#0c0806" stop-opacity="0.97"/>'
            '<stop offset="0.22" stop-color="#0c0806" stop-opacity="0.86"/>'
            '<stop offset="0.42" stop-color="#0c0806" stop-opacity="0.35"/>'
            '<stop offset="0.6" stop-color="#0c0806" stop-opacity="0"/></linearGradient>'
            '<linearGradient id="foot" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0.6" stop-color="#0c0806" stop-opacity="0"/>'
            '<stop offset="0.86" stop-color="#0c0806" stop-opacity="0.6"/>'
            '<stop offset="1" stop-color="#0c0806" stop-opacity="0.92"/></linearGradient>'
            '<radialGradient id="vignette" cx="0.6" cy="0.42" r="0.8">'
            '<stop offset="0.55" stop-color="#000" stop-opacity="0"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0.55"/></radialGradient>'
            '<filter id="cloud" x="-30%" y="-60%" width="160%" height="220%">'
            '<feGaussianBlur stdDeviation="22"/></filter>'
            '<filter id="haze" x="-50%" y="-50%" width="200%" height="200%">'
            '<feGaussianBlur stdDeviation="60"/></filter>'
            '<filter id="shadow" x="-20%" y="-20%" width="140%" height="140%">'
            '<feGaussianBlur stdDeviation="10"/></filter>')


def _clouds(rng):
    """Smoky bands across the sky, darker above, lit from beneath near the horizon."""
    shapes = []
    for band in range(46):
        y = rng.uniform(0.02, 0.62) * HEIGHT
        x = rng.uniform(-0.1, 1.1) * WIDTH
        rx = rng.uniform(120, 380)
        ry = rng.uniform(16, 46)
        depth = y / (0.62 * HEIGHT)
        dark = mix("#140504", "#3a0f06", depth)
        opacity = 0.35 + 0.4 * rng.random()
        shapes.append(f'<ellipse cx="{number(x)}" cy="{number(y)}" rx="{number(rx)}" '
                      f'ry="{number(ry)}" fill="{dark}" opacity="{number(opacity)}" '
                      f'transform="rotate({number(rng.uniform(-4, 4))} {number(x)} {number(y)})"/>')
    for lit in range(14):
        y = rng.uniform(0.38, 0.7) * HEIGHT
        x = rng.uniform(0, 1) * WIDTH
        shapes.append(f'<ellipse cx="{number(x)}" cy="{number(y)}" rx="{number(rng.uniform(140, 320))}" '
                      f'ry="{number(rng.uniform(10, 24))}" fill="#ff9a3c" '
                      f'opacity="{number(0.1 + 0.16 * rng.random())}"/>')
    return f'<g filter="url(#cloud)">{"".join(shapes)}</g>'


def _ridges(rng):
    layers = []
    for top, colour, spread in ((0.72, "#4a160a", 70), (0.79, "#2a0c06", 90), (0.87, "#140604", 80)):
        points = ridge(rng, top * HEIGHT + rng.uniform(-30, 30), top * HEIGHT + rng.uniform(-30, 30),
                       -20, WIDTH + 20, 8, 0.58, spread)
        layers.append(f'<path d="{ridge_path(points, HEIGHT + 10)}" fill="{colour}"/>')
    return "".join(layers)


def _sparks(rng):
    dots = []
    for spark in range(90):
        x = rng.uniform(0.3, 1) * WIDTH
        y = rng.uniform(0, 0.8) * HEIGHT
        radius = rng.uniform(0.8, 2.4)
        dots.append(f'<circle cx="{number(x)}" cy="{number(y)}" r="{number(radius)}" fill="#ffe2b0" '
                    f'opacity="{number(0.25 + 0.55 * rng.random())}"/>')
    return "".join(dots)


def _subject(icons, look):
    side = look["size"] * HEIGHT
    cx, cy = look["at"][0] * WIDTH, look["at"][1] * HEIGHT
    scale = side / icons.size
    place = f'translate({number(cx - side / 2)} {number(cy - side / 2)}) scale({number(scale)})'
    path = icons.path(look["subject"])
    halo = (f'<circle cx="{number(cx)}" cy="{number(cy)}" r="{number(side * 0.85)}" '
            'fill="url(#halo)"/>')
    shadow = (f'<path transform="translate(8 14) {place}" d="{path}" fill="#000" opacity="0.75" '
              'filter="url(#shadow)"/>')
    body = (f'<path transform="{place}" d="{path}" fill="url(#metal)" stroke="#2a0a03" '
            f'stroke-width="{number(6 / scale)}" stroke-linejoin="round" paint-order="stroke"/>')
    sheen = (f'<path transform="{place}" d="{path}" fill="none" stroke="#fff6e0" '
             f'stroke-opacity="0.35" stroke-width="{number(1.5 / scale)}"/>')
    return halo + shadow + body + sheen


def picture(icons, name):
    look = PICTURES[name]
    rng = seeded("key-art", name)
    body = [
        f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#sky)"/>',
        f'<ellipse cx="{number(look["at"][0] * WIDTH)}" cy="{number(0.72 * HEIGHT)}" rx="{number(WIDTH * 0.45)}" '
        f'ry="{number(HEIGHT * 0.16)}" fill="#ff7a1a" opacity="0.35" filter="url(#haze)"/>',
        _clouds(rng),
        _ridges(rng),
        _sparks(rng),
        _subject(icons, look),
        f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#vignette)"/>',
        f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#left)"/>',
        f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#foot)"/>',
    ]
    return document(WIDTH, HEIGHT, "\n".join(body), defs=_defs(look))


def add_pictures(drawing, icons, resources):
    """Asks for every key art picture; returns the folder they go into."""
    folder = os.path.join(resources, "Menus", "splash")
    for name, look in PICTURES.items():
        if not icons.has(look["subject"]):
            raise SystemExit(f"the key art {name!r} names the silhouette {look['subject']!r}, "
                             "which the game icons do not have")
        drawing.add(f"key-art-{name}", picture(icons, name), os.path.join(folder, name + ".png"),
                    *PIXELS, opaque=True)
    return folder
