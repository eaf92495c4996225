"""The plain card back and the sleeves: the face a card shows when it lies face down.

Each is drawn edge to edge at the card's 5 : 7, since the card's own outline rounds its corners.
A sleeve's key is the key a deck's dress names.
"""

import math
import os

from svgkit import mix, number, seeded, star_path, document

BACK_WIDTH, BACK_HEIGHT = 500, 700
# Drawn at twice the size they are laid out in, so that a card seen large stays sharp.
PIXELS = (640, 896)


class Look:
    def __init__(self, ground, edge, ink, rays, emblem, pattern, seed):
        self.ground, self.edge, self.ink, self.rays = ground, edge, ink, rays
        self.emblem, self.pattern, self.seed = emblem, pattern, seed


PLAIN = Look("#3a1d10", "#0d0604", "#ffd166", "#ff8c00", "spiral-shell", "rays", "back")

SLEEVES = {
    "ember": Look("#5a1a08", "#120403", "#ffb347", "#ff6a00", "fire", "embers", "ember"),
    "gilded": Look("#3b2a0c", "#0f0a03", "#ffe08a", "#e0a526", "laurel-crown", "lattice", "gilded"),
    "verdant": Look("#123d22", "#040f08", "#bff2a6", "#5fbf5a", "oak", "leaves", "verdant"),
    "tidal": Look("#0d2e52", "#030a14", "#a8e4ff", "#3d9bdc", "wave-crest", "waves", "tidal"),
    "royal": Look("#34124f", "#0b0314", "#f3d27a", "#a65ee0", "queen-crown", "fleurs", "royal"),
    "ashen": Look("#3a3a3c", "#0c0c0d", "#e6e6e6", "#9a9aa0", "feather", "ash", "ashen"),
}


def _rays(look):
    cx, cy = BACK_WIDTH / 2, BACK_HEIGHT / 2
    wedges = []
    for i in range(24):
        a = math.pi * 2 * i / 24
        b = a + math.pi / 24
        far = 900
        wedges.append(f"M{cx} {cy} L{number(cx + far * math.cos(a))} {number(cy + far * math.sin(a))} "
                      f"L{number(cx + far * math.cos(b))} {number(cy + far * math.sin(b))} Z")
    return f'<path d="{" ".join(wedges)}" fill="{look.rays}" opacity="0.13"/>'


def _pattern(look):
    rng = seeded("pattern", look.seed)
    kind, ink = look.pattern, look.ink
    marks = []
    if kind == "rays":
        return _rays(look)
    if kind == "embers":
        for _ in range(110):
            x, y = rng.uniform(0, BACK_WIDTH), rng.uniform(0, BACK_HEIGHT)
            marks.append(f'<circle cx="{number(x)}" cy="{number(y)}" r="{number(rng.uniform(0.8, 3))}" '
                         f'opacity="{number(rng.uniform(0.2, 0.8))}"/>')
        return _rays(look) + f'<g fill="{look.rays}">' + "".join(marks) + "</g>"
    if kind == "lattice":
        step = 50
        lines = []
        for i in range(-14, 15):
            lines.append(f"M{i * step} 0 L{i * step + BACK_HEIGHT} {BACK_HEIGHT}")
            lines.append(f"M{i * step + BACK_HEIGHT} 0 L{i * step} {BACK_HEIGHT}")
        diamonds = "".join(
            f'<path d="{star_path(x * step, y * step, 7, 2.5)}"/>'
            for x in range(0, 11) for y in range(0, 15))
        return (f'<path d="{" ".join(lines)}" stroke="{ink}" stroke-width="1.2" opacity="0.22"/>'
                f'<g fill="{ink}" opacity="0.35">{diamonds}</g>')
    if kind == "leaves":
        for _ in range(70):
            x, y = rng.uniform(0, BACK_WIDTH), rng.uniform(0, BACK_HEIGHT)
            turn, size = rng.uniform(0, 360), rng.uniform(10, 22)
            marks.append(f'<path transform="translate({number(x)} {number(y)}) rotate({number(turn)})" '
                         f'd="M0 {-size} Q{size * 0.6} 0 0 {size} Q{-size * 0.6} 0 0 {-size} Z" '
                         f'opacity="{number(rng.uniform(0.12, 0.3))}"/>')
        return f'<g fill="{look.rays}">' + "".join(marks) + "</g>"
    if kind == "waves":
        for row in range(0, 26):
            y = row * 28 + 8
            shift = 30 if row % 2 else 0
            crest = " ".join(f"Q{x + 15 + shift} {y - 12} {x + 30 + shift} {y}"
                             for x in range(-60, BACK_WIDTH + 60, 30))
            marks.append(f'<path d="M{-60 + shift} {y} {crest}"/>')
        return (f'<g fill="none" stroke="{look.rays}" stroke-width="2" opacity="0.3">'
                + "".join(marks) + "</g>")
    if kind == "fleurs":
        for x in range(0, BACK_WIDTH + 1, 62):
            for y in range(0, BACK_HEIGHT + 1, 62):
                dx = 31 if (y // 62) % 2 else 0
                marks.append(f'<path d="{star_path(x + dx, y, 9, 3, 4)}"/>')
        return _rays(look) + f'<g fill="{ink}" opacity="0.22">' + "".join(marks) + "</g>"
    if kind == "ash":
        for _ in range(160):
            x, y = rng.uniform(0, BACK_WIDTH), rng.uniform(0, BACK_HEIGHT)
            marks.append(f'<circle cx="{number(x)}" cy="{number(y)}" r="{number(rng.uniform(0.6, 2.4))}" '
                         f'opacity="{number(rng.uniform(0.15, 0.6))}"/>')
        return ('<rect width="500" height="700" filter="url(#smoke)" opacity="0.55"/>'
                f'<g fill="{ink}">' + "".join(marks) + "</g>")
    raise ValueError(f"there is no pattern called {kind!r}")


def back_svg(look, icons):
    cx, cy = BACK_WIDTH / 2, BACK_HEIGHT / 2
    glow = mix(look.ground, look.rays, 0.45)
    defs = (f'<radialGradient id="ground" cx="0.5" cy="0.5" r="0.62">'
            f'<stop offset="0" stop-color="{glow}"/>'
            f'<stop offset="0.55" stop-color="{look.ground}"/>'
            f'<stop offset="1" stop-color="{look.edge}"/></radialGradient>'
            f'<linearGradient id="metal" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{mix(look.ink, "#ffffff", 0.45)}"/>'
            f'<stop offset="0.5" stop-color="{look.ink}"/>'
            f'<stop offset="1" stop-color="{mix(look.ink, "#000000", 0.35)}"/></linearGradient>'
            '<filter id="glow" x="-30%" y="-30%" width="160%" height="160%">'
            '<feGaussianBlur stdDeviation="14"/></filter>'
            '<filter id="smoke" x="0" y="0" width="100%" height="100%" '
            'color-interpolation-filters="sRGB">'
            '<feTurbulence type="fractalNoise" baseFrequency="0.006 0.012" numOctaves="4" seed="7"/>'
            '<feColorMatrix type="matrix" values="0 0 0 0 0.8 0 0 0 0 0.8 0 0 0 0 0.82 '
            '2.6 0 0 0 -1.1"/></filter>')
    emblem = icons.path(look.emblem)
    scale = 190 / icons.size
    body = [
        f'<rect width="{BACK_WIDTH}" height="{BACK_HEIGHT}" fill="url(#ground)"/>',
        _pattern(look),
        # Two keylines inset from the cut, and a dark margin that the card's rounding eats into.
        f'<rect x="10" y="10" width="480" height="680" rx="22" fill="none" stroke="{look.edge}" '
        f'stroke-width="20" opacity="0.8"/>',
        f'<rect x="24" y="24" width="452" height="652" rx="16" fill="none" stroke="url(#metal)" '
        f'stroke-width="5"/>',
        f'<rect x="34" y="34" width="432" height="632" rx="11" fill="none" stroke="{look.ink}" '
        f'stroke-width="1.5" opacity="0.6"/>',
        f'<circle cx="{cx}" cy="{cy}" r="150" fill="{look.rays}" opacity="0.35" filter="url(#glow)"/>',
        f'<circle cx="{cx}" cy="{cy}" r="128" fill="{look.edge}" opacity="0.55"/>',
        f'<circle cx="{cx}" cy="{cy}" r="128" fill="none" stroke="url(#metal)" stroke-width="7"/>',
        f'<circle cx="{cx}" cy="{cy}" r="113" fill="none" stroke="{look.ink}" stroke-width="2" '
        f'opacity="0.7"/>',
        f'<path transform="translate({cx - 95} {cy - 95}) scale({number(scale)})" d="{emblem}" '
        f'fill="{look.edge}" stroke="{look.edge}" stroke-width="22" stroke-linejoin="round" '
        f'opacity="0.7"/>',
        f'<path transform="translate({cx - 95} {cy - 95}) scale({number(scale)})" d="{emblem}" '
        f'fill="url(#metal)"/>',
    ]
    for corner_x, corner_y in ((60, 60), (440, 60), (60, 640), (440, 640)):
        body.append(f'<path d="{star_path(corner_x, corner_y, 12, 3)}" fill="{look.ink}" opacity="0.8"/>')
    return document(BACK_WIDTH, BACK_HEIGHT, "\n".join(body), defs=defs)


def add_pictures(drawing, icons, resources):
    width, height = PIXELS
    drawing.add("CardBack", back_svg(PLAIN, icons), os.path.join(resources, "CardBack.png"),
                width, height, opaque=True)
    for key, look in SLEEVES.items():
        drawing.add(f"sleeve-{key}", back_svg(look, icons),
                    os.path.join(resources, "Sleeves", key + ".png"), width, height, opaque=True)
