"""The rulebook's pictures: the table with its numbered places, a cost before and after it is paid,
and one small emblem for each resource, for the rulebook's tables.

The numbers drawn on the table and on the payment follow the keys that the rulebook lists under
each picture, so the two change together.
"""

import os

from svgkit import document, number

INK = "#f3e6c8"
LINE = "#c9a46a"
SLOT = "#2c3d35"
CARD = "#5a3b22"
FACE_UP = "#d8c49a"
MARK = "#e0a526"

# Resource emblems: the silhouette and its colour; the name is the picture's.
EMBLEMS = {
    "mana": ("magic-swirl", "#6fb7ff"),
    "fury": ("wolf-howl", "#ff7a4d"),
    "gold": ("two-coins", "#ffd166"),
    "sparks": ("gears", "#b6f0a0"),
}
EMBLEM_PIXELS = (112, 112)

BOARD = (1200, 930)
PAYING = (1000, 520)


def _rect(x, y, w, h, fill, stroke=LINE, radius=10, width=2, opacity=1.0):
    return (f'<rect x="{number(x)}" y="{number(y)}" width="{number(w)}" height="{number(h)}" '
            f'rx="{number(radius)}" fill="{fill}" stroke="{stroke}" stroke-width="{number(width)}" '
            f'opacity="{number(opacity)}"/>')


def _marker(x, y, label):
    return (f'<circle cx="{number(x)}" cy="{number(y)}" r="22" fill="{MARK}" stroke="#2a1a06" '
            'stroke-width="3"/>'
            f'<text x="{number(x)}" y="{number(y + 9)}" font-family="sans-serif" font-size="26" '
            f'font-weight="bold" text-anchor="middle" fill="#2a1a06">{label}</text>')


# Shared gradients: the felt lit from the middle of the table, the card back's leather, and the
# sky in a face-up card's art window.
DEFS = (
    '<defs>'
    '<radialGradient id="felt" cx="50%" cy="45%" r="75%">'
    '<stop offset="0" stop-color="#2a3b32"/><stop offset="0.65" stop-color="#1b2822"/>'
    '<stop offset="1" stop-color="#0d1310"/></radialGradient>'
    '<linearGradient id="back" x1="0" y1="0" x2="0.4" y2="1">'
    '<stop offset="0" stop-color="#6e4526"/><stop offset="1" stop-color="#3f2513"/></linearGradient>'
    '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
    '<stop offset="0" stop-color="#f2a24a"/><stop offset="1" stop-color="#7a3418"/></linearGradient>'
    '</defs>')


def _felt(width, height):
    """The table's cloth, with a thin gold keyline inside its edge."""
    return (f'{DEFS}<rect width="{width}" height="{height}" fill="url(#felt)"/>'
            f'<rect x="10" y="10" width="{width - 20}" height="{height - 20}" rx="14" fill="none" '
            f'stroke="{LINE}" stroke-width="2" opacity="0.35"/>')


def _card(x, y, w, h, face_up=False):
    """A card: face down, its back of leather with a gold diamond; face up, parchment with an art
    window and two lines of words."""
    if not face_up:
        cx, cy, r = x + w / 2, y + h / 2, min(w, h) * 0.18
        diamond = (f'<path d="M{number(cx)} {number(cy - r)} L{number(cx + r * 0.7)} {number(cy)} '
                   f'L{number(cx)} {number(cy + r)} L{number(cx - r * 0.7)} {number(cy)} Z" '
                   f'fill="none" stroke="{MARK}" stroke-width="2" opacity="0.8"/>')
        return (_rect(x, y, w, h, "url(#back)", stroke="#1a0f07", radius=8, width=3)
                + _rect(x + 7, y + 7, w - 14, h - 14, "none", stroke="#c9a46a", radius=5, width=1.5,
                        opacity=0.55)
                + diamond)
    art_h = h * 0.45
    lines = "".join(
        f'<rect x="{number(x + 12)}" y="{number(y + 16 + art_h + 12 + row * 14)}" '
        f'width="{number((w - 24) * (1 - row * 0.3))}" height="5" rx="2.5" fill="#8c7448" '
        'opacity="0.7"/>' for row in range(2))
    return (_rect(x, y, w, h, FACE_UP, stroke="#1a0f07", radius=8, width=3)
            + _rect(x + 8, y + 8, w - 16, art_h, "url(#sky)", stroke="#7a6238", radius=4, width=1.5)
            + lines)


def _side(army, back):
    """One duelist's half of the table, with its Army row at `army` and its back row at `back`."""
    body = []
    for slot in range(5):
        body.append(_rect(300 + slot * 120, army, 100, 140, SLOT))
    for zone in range(3):
        body.append(_rect(360 + zone * 120, back, 100, 140, SLOT, opacity=0.8))
    body.append(_rect(80, army, 120, 140, SLOT))  # Legend zone
    body.append(_rect(960, back, 100, 140, SLOT))  # Main Deck
    body.append(_card(966, back + 6, 88, 128))
    body.append(_rect(80, back, 180, 140, SLOT, opacity=0.8))  # Reserve
    for card in range(4):
        body.append(_card(88 + card * 26, back + 8, 80, 124, face_up=card == 3))
    body.append(_rect(1080, army, 100, 140, SLOT, opacity=0.8))  # Archive
    body.append(_rect(960, army, 100, 140, SLOT, opacity=0.8))  # Nexus Deck
    body.append(_card(966, army + 6, 88, 128))
    return body


def board():
    width, height = BOARD
    middle = 405
    army, back = 470, 640
    body = [_felt(width, height),
            f'<line x1="40" y1="{middle}" x2="{width - 40}" y2="{middle}" stroke="{LINE}" '
            'stroke-dasharray="12 10" stroke-width="2" opacity="0.6"/>']
    # The opponent's half mirrors ours, dimmed so that the numbers read as our own places.
    body.append(f'<g opacity="0.45">{"".join(_side(army=200, back=40))}</g>')
    body += _side(army, back)
    # The shared Arena sits across the middle line.
    body.append(_rect(1050, middle - 50, 140, 100, "#3b2f1c", stroke=MARK, width=3))
    # The hand fans along the bottom edge, its faces towards the one who holds it.
    for card in range(5):
        body.append(_card(420 + card * 70, 800, 90, 130, face_up=True))
    body += [
        _marker(350, army - 2, 1),
        _marker(410, back - 2, 2),
        _marker(140, army - 2, 3),
        _marker(1120, middle - 52, 4),
        _marker(1010, back - 2, 5),
        _marker(170, back - 2, 6),
        _marker(1130, army + 142, 7),
        _marker(1010, army - 2, 8),
        _marker(450, 798, 9),
    ]
    return document(width, height, "\n".join(body))


def _cost_badge(x, y, cost):
    return (f'<circle cx="{number(x)}" cy="{number(y)}" r="20" fill="#6fb7ff" stroke="#0d2e52" '
            'stroke-width="3"/>'
            f'<text x="{number(x)}" y="{number(y + 9)}" font-family="sans-serif" font-size="26" '
            f'font-weight="bold" text-anchor="middle" fill="#0d2e52">{cost}</text>')


def paying(after):
    width, height = PAYING
    body = [_felt(width, height)]
    # The Army slot that the card goes to, and the hand it comes from.
    body.append(_rect(120, 60, 150, 210, SLOT))
    if after:
        body.append(_card(125, 65, 140, 200, face_up=True))
        body.append(_cost_badge(140, 80, 3))
        body.append(_marker(195, 300, 1))
    else:
        body.append(_card(125, 290, 140, 200, face_up=True))
        body.append(_cost_badge(140, 305, 3))
        body.append(_marker(300, 390, 1))
    # Five Reserve cards; three of them paid once the card is played.
    body.append(_rect(390, 150, 560, 240, SLOT, opacity=0.8))
    for card in range(5):
        body.append(_card(410 + card * 106, 170, 96, 200, face_up=after and card < 3))
    body.append(_marker(670, 420, 2))
    return document(width, height, "\n".join(body))


def emblem(icons, name):
    subject, colour = EMBLEMS[name]
    size = icons.size
    body = (f'<circle cx="{size / 2}" cy="{size / 2}" r="{size * 0.48}" fill="#14110c" '
            f'stroke="{colour}" stroke-width="{number(size * 0.04)}"/>'
            f'<path transform="translate({number(size * 0.18)} {number(size * 0.18)}) scale(0.64)" '
            f'd="{icons.path(subject)}" fill="{colour}"/>')
    return document(size, size, body)


def add_pictures(drawing, icons, resources):
    """Asks for every rulebook picture; returns the folder they go into."""
    folder = os.path.join(resources, "Rulebook")
    drawing.add("rulebook-board", board(), os.path.join(folder, "board.png"), *BOARD, opaque=True)
    drawing.add("rulebook-paying-before", paying(after=False),
                os.path.join(folder, "paying-before.png"), *PAYING, opaque=True)
    drawing.add("rulebook-paying-after", paying(after=True),
                os.path.join(folder, "paying-after.png"), *PAYING, opaque=True)
    for name, (subject, _) in EMBLEMS.items():
        if not icons.has(subject):
            raise SystemExit(f"the rulebook's emblem {name!r} names the silhouette {subject!r}, "
                             "which the game icons do not have")
        drawing.add(f"rulebook-{name}", emblem(icons, name), os.path.join(folder, name + ".png"),
                    *EMBLEM_PIXELS, opaque=False)
    return folder
