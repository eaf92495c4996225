"""The sealed card packs that the store shows: a foil wrapper crimped shut at its top and its foot,
printed with key art in the cards' own recipe, the wordmark and the edition's band.

Each pack is drawn on a transparent ground at the store's box proportions, 0.6113744 wide to one
high: the crimped ends are serrated and the wrapper's sides bow a little, as a filled pack's do.
"""

import math
import os
import re

from svgkit import document, mix, number, ridge, ridge_path, seeded, star_path

ASPECT = 0.6113744
HEIGHT = 1000
WIDTH = HEIGHT * ASPECT
# Twice the largest box the store lays out, so the pack stays sharp on a dense screen.
PIXELS = (516, 844)

HERE = os.path.dirname(os.path.abspath(__file__))
LOGO = os.path.join(HERE, "..", "..", "assets", "Resources", "Menus", "images", "Simple Logo Alt.svg")

# Resource name: the silhouette, a second small one, the sky from its light to its edge, the
# wrapper's metal from bright to deep, the band's ink and the pattern pressed into the foil.
PACKS = {
    "pack1": {
        "subject": "eagle-emblem",
        "companion": "fire-gem",
        "sky": ("#ffcf7a", "#f08a24", "#a4300c", "#4a0d05", "#170403"),
        "metal": ("#fff1cf", "#f2b34d", "#a8641a", "#4a2406"),
        "band": "#1a0b05",
        "glow": "#ff8c00",
        "pattern": "rays",
    },
    "pack2": {
        "subject": "double-dragon",
        "companion": "crown",
        "sky": ("#f4d9ff", "#b46be6", "#5a2a9a", "#211046", "#0a0518"),
        "metal": ("#fff8e4", "#ffd166", "#b8862a", "#4e3208"),
        "band": "#120a1e",
        "glow": "#c77dff",
        "pattern": "lattice",
    },
}

CRIMP = 58          # the height of each crimped end
TEETH = 34          # serrations along each end
BOW = 7             # how far the sides bow out at the middle
ART_TOP, ART_BOTTOM = CRIMP + 18, HEIGHT - CRIMP - 18


def _outline():
    """The wrapper: serrated ends, sides that bow out between them."""
    tooth = WIDTH / TEETH
    top = [f"M0 {CRIMP * 0.18}"]
    for i in range(TEETH):
        top.append(f"L{number((i + 0.5) * tooth)} 0 L{number((i + 1) * tooth)} {number(CRIMP * 0.18)}")
    right = (f"L{number(WIDTH)} {CRIMP} Q{number(WIDTH + BOW)} {HEIGHT / 2} "
             f"{number(WIDTH)} {HEIGHT - CRIMP}")
    bottom = [f"L{number(WIDTH)} {number(HEIGHT - CRIMP * 0.18)}"]
    for i in range(TEETH, 0, -1):
        bottom.append(f"L{number((i - 0.5) * tooth)} {HEIGHT} "
                      f"L{number((i - 1) * tooth)} {number(HEIGHT - CRIMP * 0.18)}")
    left = f"L0 {HEIGHT - CRIMP} Q{-BOW} {HEIGHT / 2} 0 {CRIMP} Z"
    return " ".join(top) + " " + right + " " + " ".join(bottom) + " " + left


def _logo():
    """The wordmark's outlines and its gold, renamed so they cannot meet the pack's own ids."""
    with open(LOGO, encoding="utf-8") as file:
        text = file.read()
    view = re.search(r'viewBox="0 0 ([\d.]+) ([\d.]+)"', text)
    gradient = re.search(r"<linearGradient.*?</linearGradient>", text, re.S).group(0)
    body = re.search(r"</defs>(.*)</svg>", text, re.S).group(1)
    body = re.sub(r"<!--.*?-->", "", body, flags=re.S)
    rename = lambda part: part.replace('id="gold"', 'id="logo-gold"').replace("url(#gold)", "url(#logo-gold)")
    return float(view.group(1)), float(view.group(2)), rename(gradient), rename(body)


def _defs(look, outline):
    light, warm, main, deep, night = look["sky"]
    bright, metal, dark, deepest = look["metal"]
    return (f'<clipPath id="wrapper"><path d="{outline}"/></clipPath>'
            f'<radialGradient id="sky" gradientUnits="userSpaceOnUse" cx="{number(WIDTH / 2)}" '
            f'cy="{number(HEIGHT * 0.4)}" r="{number(HEIGHT * 0.62)}">'
            f'<stop offset="0" stop-color="{light}"/><stop offset="0.2" stop-color="{warm}"/>'
            f'<stop offset="0.48" stop-color="{main}"/><stop offset="0.78" stop-color="{deep}"/>'
            f'<stop offset="1" stop-color="{night}"/></radialGradient>'
            f'<linearGradient id="crimp" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{dark}"/><stop offset="0.35" stop-color="{bright}"/>'
            f'<stop offset="0.7" stop-color="{metal}"/><stop offset="1" stop-color="{deepest}"/>'
            '</linearGradient>'
            f'<linearGradient id="foil" x1="0" y1="0" x2="1" y2="0">'
            f'<stop offset="0" stop-color="{deepest}"/><stop offset="0.18" stop-color="{dark}"/>'
            f'<stop offset="0.4" stop-color="{bright}"/><stop offset="0.62" stop-color="{metal}"/>'
            f'<stop offset="0.85" stop-color="{dark}"/><stop offset="1" stop-color="{deepest}"/>'
            '</linearGradient>'
            '<linearGradient id="pillow" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#000" stop-opacity="0.55"/>'
            '<stop offset="0.1" stop-color="#000" stop-opacity="0.12"/>'
            '<stop offset="0.3" stop-color="#fff" stop-opacity="0.1"/>'
            '<stop offset="0.5" stop-color="#fff" stop-opacity="0"/>'
            '<stop offset="0.88" stop-color="#000" stop-opacity="0.14"/>'
            '<stop offset="1" stop-color="#000" stop-opacity="0.6"/></linearGradient>'
            '<linearGradient id="sheen" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#fff" stop-opacity="0"/>'
            '<stop offset="0.5" stop-color="#fff" stop-opacity="0.3"/>'
            '<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>'
            f'<linearGradient id="body" x1="0" y1="0" x2="0.35" y2="1">'
            f'<stop offset="0" stop-color="{mix(light, "#ffffff", 0.6)}"/>'
            f'<stop offset="0.45" stop-color="{mix(light, warm, 0.45)}"/>'
            f'<stop offset="1" stop-color="{mix(warm, main, 0.35)}"/></linearGradient>'
            f'<linearGradient id="band" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{look["band"]}" stop-opacity="0.7"/>'
            f'<stop offset="1" stop-color="{look["band"]}" stop-opacity="0.95"/></linearGradient>'
            '<filter id="blur9" x="-20%" y="-20%" width="140%" height="140%">'
            '<feGaussianBlur stdDeviation="9"/></filter>'
            '<filter id="halo" x="-40%" y="-40%" width="180%" height="180%">'
            '<feGaussianBlur stdDeviation="18"/></filter>'
            '<filter id="soft" x="-10%" y="-10%" width="120%" height="120%">'
            '<feGaussianBlur stdDeviation="3"/></filter>'
            '<filter id="emboss" x="-5%" y="-5%" width="110%" height="110%" '
            'color-interpolation-filters="sRGB">'
            '<feGaussianBlur in="SourceAlpha" stdDeviation="5" result="height"/>'
            '<feDiffuseLighting in="height" surfaceScale="5" diffuseConstant="1.15" '
            'lighting-color="#ffffff" result="light"><feDistantLight azimuth="225" elevation="48"/>'
            '</feDiffuseLighting>'
            '<feComposite in="light" in2="SourceGraphic" operator="arithmetic" k1="1.12" k2="0" '
            'k3="0" k4="0" result="lit"/><feComposite in="lit" in2="SourceAlpha" operator="in"/>'
            '</filter>'
            f'<filter id="clouds" x="0" y="0" width="100%" height="100%" filterUnits="userSpaceOnUse" '
            'color-interpolation-filters="sRGB">'
            f'<feTurbulence type="fractalNoise" baseFrequency="0.006 0.014" numOctaves="4" '
            f'seed="{seeded("pack-clouds", look["subject"]).randrange(1, 9999)}"/>'
            '<feColorMatrix type="matrix" values="0 0 0 0 0.05 0 0 0 0 0.02 0 0 0 0 0.02 '
            '3.2 0 0 0 -1.45"/></filter>')


def _rays(look, rng):
    cx, cy = WIDTH / 2, HEIGHT * 0.4
    wedges = []
    for i in range(22):
        angle = (i + rng.uniform(-0.3, 0.3)) * math.tau / 22
        spread = rng.uniform(0.025, 0.06)
        far = HEIGHT
        wedges.append(f'<path d="M{number(cx)} {number(cy)} '
                      f'L{number(cx + far * math.cos(angle - spread))} {number(cy + far * math.sin(angle - spread))} '
                      f'L{number(cx + far * math.cos(angle + spread))} {number(cy + far * math.sin(angle + spread))} Z" '
                      f'opacity="{number(rng.uniform(0.06, 0.18))}"/>')
    return f'<g fill="{look["sky"][0]}" filter="url(#blur9)">{"".join(wedges)}</g>'


def _pattern(look):
    """Pressed into the foil of the art's frame, faintly."""
    if look["pattern"] == "rays":
        cx, cy = WIDTH / 2, HEIGHT * 0.4
        lines = " ".join(f"M{number(cx)} {number(cy)} L{number(cx + 900 * math.cos(a))} "
                         f"{number(cy + 900 * math.sin(a))}"
                         for a in (math.tau * i / 64 for i in range(64)))
        return f'<path d="{lines}" stroke="#fff" stroke-width="1.2" opacity="0.06"/>'
    step = 38
    lines = []
    for i in range(-30, 31):
        lines.append(f"M{i * step} 0 L{i * step + HEIGHT} {HEIGHT}")
        lines.append(f"M{i * step + HEIGHT} 0 L{i * step} {HEIGHT}")
    return f'<path d="{" ".join(lines)}" stroke="#fff" stroke-width="1" opacity="0.07"/>'


def _ridges(look, rng):
    layers = []
    for top, amount, spread in ((0.64, 0.55, 46), (0.7, 0.78, 60)):
        colour = mix(look["sky"][3], "#000000", amount)
        points = ridge(rng, top * HEIGHT + rng.uniform(-30, 30), top * HEIGHT + rng.uniform(-30, 30),
                       -10, WIDTH + 10, 7, 0.56, spread)
        layers.append(f'<path d="{ridge_path(points, HEIGHT)}" fill="{colour}"/>')
    return "".join(layers)


def _subject(icons, name, cx, cy, side, look, outline=9):
    scale = side / icons.size
    place = f"translate({number(cx - side / 2)} {number(cy - side / 2)}) scale({number(scale)})"
    path = icons.path(name)
    night = look["sky"][4]
    return (f'<g transform="{place}">'
            f'<path d="{path}" fill="{night}" stroke="{night}" stroke-width="{number(26 / scale * 0.5)}" '
            f'stroke-linejoin="round" filter="url(#halo)" opacity="0.85"/>'
            f'<path d="{path}" fill="{night}" stroke="{night}" stroke-width="{number(outline / scale * 0.5)}" '
            'stroke-linejoin="round"/>'
            f'<path d="{path}" fill="url(#body)" filter="url(#emboss)"/></g>')


def _motes(look, rng):
    dots = []
    for _ in range(60):
        x, y = rng.uniform(0, WIDTH), rng.uniform(ART_TOP, HEIGHT * 0.72)
        dots.append(f'<circle cx="{number(x)}" cy="{number(y)}" r="{number(rng.uniform(0.8, 2.6))}" '
                    f'opacity="{number(rng.uniform(0.25, 0.8))}"/>')
    return f'<g fill="{mix(look["sky"][0], "#ffffff", 0.5)}">{"".join(dots)}</g>'


def _crimps(look):
    """The two sealed ends: foil pressed into fine vertical ridges, edged by a seam."""
    ends = []
    for top in (0, HEIGHT - CRIMP):
        ridges = " ".join(f"M{number(x)} {top} L{number(x)} {top + CRIMP}"
                          for x in (i * 4.5 for i in range(int(WIDTH / 4.5) + 2)))
        seam = top + CRIMP if top == 0 else top
        ends.append(f'<rect y="{top}" width="{number(WIDTH)}" height="{CRIMP}" fill="url(#crimp)"/>'
                    f'<path d="{ridges}" stroke="#000" stroke-width="1.6" opacity="0.22"/>'
                    f'<path d="{ridges}" transform="translate(1.6 0)" stroke="#fff" stroke-width="0.8" '
                    'opacity="0.18"/>'
                    f'<rect y="{number(seam - 2.5)}" width="{number(WIDTH)}" height="5" fill="#000" '
                    'opacity="0.45"/>'
                    f'<rect y="{number(seam + (1 if top == 0 else -4))}" width="{number(WIDTH)}" '
                    f'height="1.5" fill="{look["metal"][0]}" opacity="0.6"/>')
    # The tear notches, one at each side of the top end.
    notches = (f'<path d="M0 {CRIMP * 0.55} l10 6 l-10 6 Z M{number(WIDTH)} {CRIMP * 0.55} '
               f'l-10 6 l10 6 Z" fill="#000" opacity="0.7"/>')
    return "".join(ends) + notches


def _frame(look):
    """A gold keyline round the art with two cut corners, and the edition's band across its foot."""
    inset, cut = 22, 26
    x0, y0, x1, y1 = inset, ART_TOP, WIDTH - inset, ART_BOTTOM
    keyline = (f"M{number(x0 + cut)} {y0} L{number(x1)} {y0} L{number(x1)} {number(y1 - cut)} "
               f"L{number(x1 - cut)} {y1} L{number(x0)} {y1} L{number(x0)} {number(y0 + cut)} Z")
    band_top = HEIGHT * 0.7
    band_height = y1 - band_top
    rule = band_top + 164
    gold = look["metal"][1]
    marks = "".join(f'<path d="{star_path(x, rule, 7, 2.4)}" fill="{gold}"/>'
                    for x in (WIDTH / 2 - 46, WIDTH / 2 + 46))
    return (f'<path d="{keyline}" fill="none" stroke="#000" stroke-width="5" opacity="0.45"/>'
            f'<path d="{keyline}" fill="none" stroke="{gold}" stroke-width="2.2"/>'
            f'<path d="M{x0} {number(band_top)} H{number(x1)} V{number(y1 - cut)} L{number(x1 - cut)} {y1} '
            f'H{x0} Z" fill="url(#band)"/>'
            f'<path d="M{x0} {number(band_top)} H{number(x1)}" stroke="{gold}" stroke-width="1.4" '
            'opacity="0.85"/>'
            f'<path d="M{number(WIDTH / 2 - 150)} {number(rule)} H{number(WIDTH / 2 - 60)} '
            f'M{number(WIDTH / 2 + 60)} {number(rule)} H{number(WIDTH / 2 + 150)}" stroke="{gold}" '
            'stroke-width="1.4" opacity="0.8"/>' + marks)


def _badge(icons, look):
    """The edition's seal under the wordmark: a gold lozenge holding the companion silhouette."""
    cx, cy, r = WIDTH / 2, HEIGHT * 0.7 + 164, 32
    gold, deep = look["metal"][1], look["metal"][3]
    lozenge = f"M{number(cx)} {number(cy - r)} L{number(cx + r)} {number(cy)} L{number(cx)} {number(cy + r)} " \
              f"L{number(cx - r)} {number(cy)} Z"
    side = 34
    scale = side / icons.size
    place = f"translate({number(cx - side / 2)} {number(cy - side / 2)}) scale({number(scale)})"
    return (f'<path d="{lozenge}" fill="{look["band"]}" stroke="{gold}" stroke-width="2.2" '
            'stroke-linejoin="miter"/>'
            f'<path d="{lozenge}" transform="translate({number(cx)} {number(cy)}) scale(0.78) '
            f'translate({number(-cx)} {number(-cy)})" fill="none" stroke="{deep}" stroke-width="1.5"/>'
            f'<path transform="{place}" d="{icons.path(look["companion"])}" fill="{gold}"/>')


def _wordmark(logo):
    width, height, _, body = logo
    span = WIDTH * 0.74
    scale = span / width
    x = (WIDTH - span) / 2
    y = HEIGHT * 0.7 + 22
    return (f'<g transform="translate({number(x + 2)} {number(y + 4)}) scale({number(scale)})" '
            f'filter="url(#soft)" opacity="0.8"><g fill="#000">{_flat(body)}</g></g>'
            f'<g transform="translate({number(x)} {number(y)}) scale({number(scale)})">{body}</g>')


def _flat(body):
    """The wordmark's outlines with their own paint taken off, to be filled as a shadow."""
    return re.sub(r'\s(fill|stroke)="[^"]*"', "", body)


def picture(icons, name, logo):
    look = PACKS[name]
    rng = seeded("pack", name)
    outline = _outline()
    body = [
        f'<g clip-path="url(#wrapper)">',
        f'<rect width="{number(WIDTH)}" height="{HEIGHT}" fill="url(#foil)"/>',
        f'<rect y="{ART_TOP}" width="{number(WIDTH)}" height="{ART_BOTTOM - ART_TOP}" fill="url(#sky)"/>',
        _rays(look, rng),
        f'<rect y="{ART_TOP}" width="{number(WIDTH)}" height="{ART_BOTTOM - ART_TOP}" '
        'filter="url(#clouds)" opacity="0.7"/>',
        _pattern(look),
        _ridges(look, rng),
        f'<circle cx="{number(WIDTH / 2)}" cy="{number(HEIGHT * 0.4)}" r="180" fill="{look["glow"]}" '
        'opacity="0.28" filter="url(#halo)"/>',
        _subject(icons, look["subject"], WIDTH / 2, HEIGHT * 0.41, 390, look),
        f'<path d="{ridge_path(ridge(rng, HEIGHT * 0.69, HEIGHT * 0.7, -10, WIDTH + 10, 6, 0.5, 18), HEIGHT)}" '
        'fill="#050202"/>',
        _motes(look, rng),
        _frame(look),
        _wordmark(logo),
        _badge(icons, look),
        _crimps(look),
        f'<rect width="{number(WIDTH)}" height="{HEIGHT}" fill="url(#pillow)"/>',
        f'<path d="M{number(WIDTH * 0.16)} 0 L{number(WIDTH * 0.3)} 0 L{number(WIDTH * 0.12)} {HEIGHT} '
        f'L{number(WIDTH * -0.02)} {HEIGHT} Z" fill="url(#sheen)" opacity="0.55"/>',
        f'<path d="M{number(WIDTH * 0.7)} 0 L{number(WIDTH * 0.74)} 0 L{number(WIDTH * 0.56)} {HEIGHT} '
        f'L{number(WIDTH * 0.52)} {HEIGHT} Z" fill="url(#sheen)" opacity="0.35"/>',
        '</g>',
        f'<path d="{outline}" fill="none" stroke="#000" stroke-width="1.5" opacity="0.55"/>',
    ]
    return document(WIDTH, HEIGHT, "\n".join(body), defs=_defs(look, outline) + logo[2])


def add_pictures(drawing, icons, resources):
    """Asks for every pack picture; returns the folder they go into."""
    folder = os.path.join(resources, "Menus", "pack")
    logo = _logo()
    for name, look in PACKS.items():
        for silhouette in (look["subject"], look["companion"]):
            if not icons.has(silhouette):
                raise SystemExit(f"the pack {name!r} names the silhouette {silhouette!r}, "
                                 "which the game icons do not have")
        drawing.add(f"pack-{name}", picture(icons, name, logo), os.path.join(folder, name + ".png"),
                    *PIXELS, opaque=False)
    return folder
