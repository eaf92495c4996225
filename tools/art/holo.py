"""The pictures that the foil finishes read beside the art's own maps.

coin-flipbook   16 frames of a gold coin turning once about its upright axis, 4 x 4 frames of 256
                pixels, frame 0 at the top left and read row by row; the coin faces the viewer in
                frames 0 and 8 (its two sides) and shows its edge in frames 4 and 12.
temple-phoenix  a phoenix with its wings spread, white, its soft silhouette in the alpha channel:
                the shadow that a phoenix casts as it passes over the temple.
"""

import math
import os

from svgkit import document, number

FRAMES = 16
CELL = 256


def _coin(frame, icons):
    turn = 2 * math.pi * frame / FRAMES
    squeeze = math.cos(turn)
    width = max(abs(squeeze), 0.06)
    front = squeeze >= 0
    x0, y0 = (frame % 4) * CELL, (frame // 4) * CELL
    cx, cy, radius = x0 + CELL / 2, y0 + CELL / 2, CELL * 0.42
    # The rim shows beside the face, on the side that turns away.
    rim_shift = radius * 0.09 * math.sin(turn)
    emblem = icons.path("crown-coin" if front else "laurel-crown")
    emblem_scale = radius * 1.3 / icons.size
    return (f'<g transform="translate({number(cx)} {number(cy)})">'
            f'<ellipse cx="{number(rim_shift)}" rx="{number(radius * width + abs(rim_shift))}" '
            f'ry="{number(radius)}" fill="#7a4e0c"/>'
            f'<g transform="scale({number(width)} 1)">'
            f'<circle r="{number(radius)}" fill="url(#coinface)"/>'
            f'<circle r="{number(radius * 0.86)}" fill="none" stroke="#8a5a10" stroke-width="5"/>'
            f'<path transform="translate({number(-radius * 0.65)} {number(-radius * 0.65)}) '
            f'scale({number(emblem_scale)})" d="{emblem}" fill="#9a6612"/></g></g>')


def coin_svg(icons):
    defs = ('<radialGradient id="coinface" cx="0.38" cy="0.32" r="0.8">'
            '<stop offset="0" stop-color="#fff3b0"/><stop offset="0.45" stop-color="#f5c542"/>'
            '<stop offset="1" stop-color="#b07a12"/></radialGradient>')
    body = "\n".join(_coin(frame, icons) for frame in range(FRAMES))
    return document(CELL * 4, CELL * 4, body, defs=defs)


def phoenix_svg(icons):
    shape = icons.path("eagle-emblem")
    defs = ('<filter id="soft" x="-10%" y="-10%" width="120%" height="120%">'
            '<feGaussianBlur stdDeviation="7"/></filter>')
    body = (f'<g filter="url(#soft)"><path transform="translate(16 16) scale({number(480 / icons.size)})" '
            f'd="{shape}" fill="#ffffff"/></g>')
    return document(512, 512, body, defs=defs)


def add_pictures(drawing, icons, folder):
    drawing.add("coin-flipbook", coin_svg(icons), os.path.join(folder, "coin-flipbook.png"),
                CELL * 4, CELL * 4, opaque=False)
    drawing.add("temple-phoenix", phoenix_svg(icons), os.path.join(folder, "temple-phoenix.png"),
                512, 512, opaque=False)
