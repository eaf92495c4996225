#!/usr/bin/env python3
"""Writes the marks drawn over the duel table's cards into a resources folder, under Duel/marks/:

  numbers.png                  the numbers 0 to 63 in an 8 x 8 grid of 128-pixel cells, row by row
                               from the top left, white on a dark outline so that any ink reads
  ignite, golden, poison,      a status sticker's mark, white, for its colour to tint
  frozen, frostbite
  sword, shield (+ -shadow)    the attack and block marks and the soft shadows they cast
  trigger-<name> (+ -shadow)   the medallion that pops over a card whose effect a trigger fires

Every shape is drawn here, point by point.
"""

import argparse
import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from svgkit import Drawing, document, number, star_path  # noqa: E402

CELL = 128
MARK = 256
OUTLINE = "#1b1612"

# The numerals on a 60 x 100 box, y downward, drawn as one round stroke each.
NUMERALS = {
    "0": "M30 8 C12 8 8 28 8 50 C8 72 12 92 30 92 C48 92 52 72 52 50 C52 28 48 8 30 8 Z",
    "1": "M15 26 L33 9 L33 92",
    "2": "M10 27 C10 14 20 8 31 8 C44 8 52 17 52 29 C52 44 40 55 10 92 L54 92",
    "3": "M11 16 C17 10 24 8 31 8 C44 8 51 16 51 27 C51 39 42 47 28 47 C44 47 53 56 53 69 "
         "C53 83 43 92 30 92 C22 92 14 89 8 82",
    "4": "M41 92 L41 10 L7 66 L56 66",
    "5": "M50 10 L17 10 L13 46 C19 42 25 40 31 40 C45 40 53 50 53 65 C53 81 43 92 29 92 "
         "C20 92 13 89 8 83",
    "6": "M47 13 C42 9 37 8 32 8 C16 8 9 26 9 54 C9 78 17 92 31 92 C45 92 53 81 53 67 "
         "C53 52 44 43 31 43 C20 43 12 50 9 58",
    "7": "M8 10 L54 10 L24 92",
    "8": "M30 47 C18 47 11 40 11 28 C11 16 19 8 30 8 C41 8 49 16 49 28 C49 40 42 47 30 47 "
         "C16 47 8 56 8 69 C8 83 17 92 30 92 C43 92 52 83 52 69 C52 56 44 47 30 47 Z",
    "9": "M13 87 C18 91 23 92 29 92 C45 92 51 74 51 46 C51 22 43 8 29 8 C15 8 7 19 7 33 "
         "C7 48 16 57 29 57 C40 57 48 50 51 42",
}
NUMERAL_WIDTH, NUMERAL_HEIGHT = 60, 100


def numbers_svg():
    body = []
    for n in range(64):
        row, column = divmod(n, 8)
        digits = str(n)
        # One numeral stands 84 pixels high; two stand a little smaller, close together.
        scale = 0.84 if len(digits) == 1 else 0.74
        advance = NUMERAL_WIDTH * scale * 0.92
        width = advance * (len(digits) - 1) + NUMERAL_WIDTH * scale
        left = column * CELL + (CELL - width) / 2
        top = row * CELL + (CELL - NUMERAL_HEIGHT * scale) / 2
        for k, digit in enumerate(digits):
            move = f"translate({number(left + k * advance)} {number(top)}) scale({scale})"
            path = NUMERALS[digit]
            body.append(f'<path transform="{move}" d="{path}" fill="none" stroke="{OUTLINE}" '
                        'stroke-width="25" stroke-linecap="round" stroke-linejoin="round"/>')
        for k, digit in enumerate(digits):
            move = f"translate({number(left + k * advance)} {number(top)}) scale({scale})"
            path = NUMERALS[digit]
            body.append(f'<path transform="{move}" d="{path}" fill="none" stroke="#ffffff" '
                        'stroke-width="14" stroke-linecap="round" stroke-linejoin="round"/>')
    return document(CELL * 8, CELL * 8, "\n".join(body))


def polar(cx, cy, radius, degrees):
    angle = math.radians(degrees)
    return cx + radius * math.cos(angle), cy + radius * math.sin(angle)


def points(pairs):
    return " ".join(f"{number(x)} {number(y)}" for x, y in pairs)


# Status marks: white shapes on a 256 box, with soft greys for depth under the colour's tint.

def ignite():
    outer = ("M128 18 C146 62 196 88 196 150 C196 204 164 238 128 238 C92 238 60 206 60 154 "
             "C60 118 80 98 94 72 C100 98 108 112 120 118 C112 84 116 50 128 18 Z")
    inner = ("M130 104 C142 136 168 152 166 186 C164 212 148 226 128 226 C108 226 92 212 92 188 "
             "C92 168 104 156 112 142 C116 158 122 166 130 168 C126 148 126 126 130 104 Z")
    return (f'<path d="{outer}" fill="#ffffff"/>'
            f'<path d="{inner}" fill="#d9d9d9"/>')


def golden():
    big = star_path(118, 124, 92, 20, points=4)
    small = star_path(190, 62, 36, 9, points=4)
    tiny = star_path(196, 190, 22, 6, points=4)
    return (f'<path d="{big}" fill="#ffffff"/><path d="{small}" fill="#ffffff"/>'
            f'<path d="{tiny}" fill="#e6e6e6"/><circle cx="118" cy="124" r="16" fill="#ffffff"/>')


def poison():
    drop = ("M120 26 C140 78 184 108 184 160 C184 200 156 230 120 230 C84 230 56 200 56 160 "
            "C56 108 100 78 120 26 Z")
    return (f'<path d="{drop}" fill="#ffffff"/>'
            '<path d="M88 168 C88 188 100 202 118 206" fill="none" stroke="#cfcfcf" '
            'stroke-width="12" stroke-linecap="round"/>'
            '<circle cx="196" cy="74" r="20" fill="none" stroke="#ffffff" stroke-width="10"/>'
            '<circle cx="214" cy="130" r="11" fill="#ffffff"/>')


def snowflake(cx, cy, radius, width, colour):
    strokes = []
    for k in range(6):
        angle = 90 + 60 * k
        tip = polar(cx, cy, radius, angle)
        strokes.append(f"M{number(cx)} {number(cy)} L{points([tip])}")
        for along, reach in ((0.55, 0.3), (0.8, 0.2)):
            root = polar(cx, cy, radius * along, angle)
            for side in (-45, 45):
                branch = polar(*root, radius * reach, angle + side)
                strokes.append(f"M{points([root])} L{points([branch])}")
    return (f'<path d="{" ".join(strokes)}" fill="none" stroke="{colour}" '
            f'stroke-width="{width}" stroke-linecap="round"/>')


def frozen():
    return (snowflake(128, 128, 104, 16, "#ffffff")
            + '<circle cx="128" cy="128" r="18" fill="#ffffff"/>')


def frostbite():
    shard = points([(128, 16), (196, 92), (170, 236), (86, 236), (60, 92)])
    cracks = ("M128 16 L120 70 L140 104 L112 150 L132 190 L122 236 "
              "M140 104 L180 124 M112 150 L74 160 M120 70 L84 82")
    return (f'<polygon points="{shard}" fill="#ffffff"/>'
            f'<path d="{cracks}" fill="none" stroke="#5c5c5c" stroke-width="9" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


STATUSES = {"ignite": ignite, "golden": golden, "poison": poison, "frozen": frozen,
            "frostbite": frostbite}


# The fight marks: an upright sword and a heater shield, each with a dark outline that reads over
# any card, and a soft shadow of the same shape.

SWORD_BLADE = points([(128, 10), (158, 46), (158, 164), (98, 164), (98, 46)])
SWORD = (f'<polygon points="{SWORD_BLADE}"/>'
         '<rect x="52" y="160" width="152" height="30" rx="15"/>'
         '<rect x="112" y="188" width="32" height="40" rx="8"/>'
         '<circle cx="128" cy="234" r="17"/>')
SHIELD_PATH = "M128 20 L218 50 C218 142 188 204 128 238 C68 204 38 142 38 50 Z"


def sword():
    detail = (f'<polygon points="{SWORD_BLADE}" fill="#ffffff"/>'
              '<polygon points="128 18 128 160 102 160 102 48" fill="#d8dde3"/>'
              '<line x1="128" y1="52" x2="128" y2="152" stroke="#a9b0b8" stroke-width="8" '
              'stroke-linecap="round"/>'
              '<rect x="52" y="160" width="152" height="30" rx="15" fill="#efe2c4"/>'
              '<rect x="112" y="188" width="32" height="40" rx="8" fill="#c9b48a"/>'
              '<circle cx="128" cy="234" r="17" fill="#efe2c4"/>')
    outline = (f'<g fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="18" '
               f'stroke-linejoin="round">{SWORD}</g>')
    return outline + detail


def shield():
    inner = "M128 40 L200 64 C200 140 176 190 128 218 C80 190 56 140 56 64 Z"
    return (f'<path d="{SHIELD_PATH}" fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="16" '
            'stroke-linejoin="round"/>'
            f'<path d="{SHIELD_PATH}" fill="#efe2c4"/>'
            f'<path d="{inner}" fill="#ffffff"/>'
            '<path d="M128 40 L128 218 C80 190 56 140 56 64 Z" fill="#e2e6ea"/>'
            '<path d="M128 56 L128 204 M74 112 L182 112" stroke="#b9a678" stroke-width="14" '
            'stroke-linecap="round"/>'
            '<circle cx="128" cy="112" r="17" fill="#efe2c4" stroke="#b9a678" stroke-width="6"/>')


def shadow_of(shape):
    defs = ('<filter id="soft" x="-20%" y="-20%" width="140%" height="140%">'
            '<feGaussianBlur stdDeviation="10"/></filter>')
    # Half strength at most: the plate's tint darkens it further as the mark comes down.
    return defs, (f'<g filter="url(#soft)" opacity="0.5" fill="#ffffff" stroke="#ffffff" '
                  f'stroke-width="12">{shape}</g>')


# The trigger medallions: a dark coin with a gold rim and a light sign of what fired.

SIGN = "#fff3d6"


def stroke(path, width=14):
    return (f'<path d="{path}" fill="none" stroke="{SIGN}" stroke-width="{width}" '
            'stroke-linecap="round" stroke-linejoin="round"/>')


def fill(path):
    return f'<path d="{path}" fill="{SIGN}"/>'


TRIGGER_SIGNS = {
    # A doorway with the way in.
    "entrance": stroke("M86 186 L86 112 C86 86 104 70 128 70 C152 70 170 86 170 112 L170 186")
    + stroke("M128 100 L128 164 M106 142 L128 166 L150 142", 12),
    # A lasting ring of influence.
    "passive": stroke("M128 78 C156 78 178 100 178 128 C178 156 156 178 128 178 "
                      "C100 178 78 156 78 128 C78 100 100 78 128 78 Z", 10)
    + '<circle cx="128" cy="128" r="22" fill="' + SIGN + '"/>',
    # Two crossed blades.
    "battle": stroke("M84 84 L170 170 M172 84 L86 170", 14)
    + stroke("M152 188 L188 152 M68 152 L104 188", 12),
    # A bolt.
    "active": fill("M142 60 L92 138 L124 138 L112 198 L166 114 L134 114 Z"),
    # A skull.
    "curse": fill("M128 68 C164 68 184 92 184 122 C184 142 174 154 164 160 L164 182 L92 182 "
                  "L92 160 C82 154 72 142 72 122 C72 92 92 68 128 68 Z")
    + '<circle cx="106" cy="124" r="15" fill="#2a1a10"/><circle cx="150" cy="124" r="15" fill="#2a1a10"/>'
    + '<path d="M110 168 L110 182 M128 168 L128 182 M146 168 L146 182" stroke="#2a1a10" stroke-width="6"/>',
    # A ghost.
    "haunt": fill("M86 190 L86 116 C86 88 104 68 128 68 C152 68 170 88 170 116 L170 190 "
                  "L156 176 L142 190 L128 176 L114 190 L100 176 Z")
    + '<ellipse cx="112" cy="118" rx="9" ry="13" fill="#2a1a10"/>'
    + '<ellipse cx="144" cy="118" rx="9" ry="13" fill="#2a1a10"/>',
    # An open eye.
    "reveal": fill("M60 128 C84 92 108 80 128 80 C148 80 172 92 196 128 C172 164 148 176 128 176 "
                   "C108 176 84 164 60 128 Z")
    + '<circle cx="128" cy="128" r="28" fill="#2a1a10"/><circle cx="128" cy="128" r="12" fill="'
    + SIGN + '"/>',
    # A fan of three cards.
    "hand": "".join(
        f'<rect x="106" y="80" width="44" height="66" rx="7" fill="{SIGN}" stroke="#2a1a10" '
        f'stroke-width="5" transform="rotate({turn} 128 190)"/>' for turn in (-24, 0, 24)),
    # A wishing star.
    "wish": fill(star_path(128, 126, 62, 26, points=5))
    + fill(star_path(182, 78, 16, 5, points=4)) + fill(star_path(76, 176, 12, 4, points=4)),
    # Sprung jaws.
    "trap": stroke("M70 150 C70 184 96 198 128 198 C160 198 186 184 186 150", 12)
    + fill("M64 150 L192 150 L178 110 L164 144 L150 104 L136 144 L128 98 L120 144 L106 104 "
           "L92 144 L78 110 Z"),
}
MEDALLION = '<circle cx="128" cy="128" r="108"/>'


def medallion(sign):
    defs = ('<radialGradient id="face" cx="0.4" cy="0.35" r="0.75">'
            '<stop offset="0" stop-color="#5a3a1e"/><stop offset="1" stop-color="#1e120a"/>'
            '</radialGradient>'
            '<linearGradient id="rim" x1="0" y1="0" x2="0" y2="1">'
            '<stop offset="0" stop-color="#ffe7a3"/><stop offset="0.5" stop-color="#d9a441"/>'
            '<stop offset="1" stop-color="#8a5a1c"/></linearGradient>')
    body = ('<circle cx="128" cy="128" r="114" fill="#120a05"/>'
            '<circle cx="128" cy="128" r="104" fill="url(#face)" stroke="url(#rim)" '
            'stroke-width="12"/>'
            '<circle cx="128" cy="128" r="90" fill="none" stroke="#d9a441" stroke-opacity="0.45" '
            'stroke-width="3"/>' + sign)
    return defs, body


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--rasteriser", required=True, help="the quennath-rasterise program")
    parser.add_argument("--work", required=True, help="a folder for the SVG documents")
    parser.add_argument("--resources", required=True, help="the Resources folder to fill")
    arguments = parser.parse_args()

    folder = os.path.join(arguments.resources, "Duel", "marks")
    drawing = Drawing(arguments.work, arguments.rasteriser)

    def add(name, svg, size):
        drawing.add(name, svg, os.path.join(folder, name + ".png"), size, size, opaque=False)

    add("numbers", numbers_svg(), CELL * 8)
    for name, draw in STATUSES.items():
        add(name, document(MARK, MARK, draw()), MARK)
    for name, draw, silhouette in (("sword", sword, SWORD),
                                   ("shield", shield, f'<path d="{SHIELD_PATH}"/>')):
        add(name, document(MARK, MARK, draw()), MARK)
        defs, body = shadow_of(silhouette)
        add(name + "-shadow", document(MARK, MARK, body, defs=defs), MARK)
    for trigger, sign in TRIGGER_SIGNS.items():
        defs, body = medallion(sign)
        add("trigger-" + trigger, document(MARK, MARK, body, defs=defs), MARK)
        shade_defs, shade = shadow_of(MEDALLION)
        add("trigger-" + trigger + "-shadow", document(MARK, MARK, shade, defs=shade_defs), MARK)
    drawing.finish()


if __name__ == "__main__":
    main()
