"""The seven frames: the rim in the colour of the card's resource (or of a legend or a wish), the
dark name band with the socket of the type icon, the type-line band, the footer band, and a shadow
that seats the art. The art and the text panel show through; the frame lies over both.
"""

from look import (FOOTER_TOP, FRAME_INKS, GOLD, INK, NAME_BAND_BOTTOM, PANEL_TOP, RIM, SOCKET,
                  TYPE_BAND_TOP, circle_path, gradient, rounded_rect)
from pieces import CARD_H, CARD_W
from svgkit import document, number, star_path

FRAMES = tuple(FRAME_INKS)


def frame_svg(frame, piece):
    light, mid, dark = FRAME_INKS[frame]
    x, y, w, h = piece.on_card()
    right, bottom = CARD_W - RIM, CARD_H - RIM
    radius = 11
    opening = rounded_rect(RIM, RIM, right, bottom, radius)
    # Everything beyond the opening is margin and rim; the card's own outline cuts it.
    outside = f"M{number(x - 5)} {number(y - 5)} H{number(x + w + 5)} V{number(y + h + 5)} " \
              f"H{number(x - 5)} Z"
    sx, sy, sr = SOCKET
    defs = "".join((
        gradient("rim", (light, mid, dark), x2=0.7, y2=1),
        gradient("name", ("#241b15", "#120d0a", INK)),
        gradient("band", ("#1b1511", INK, "#060504")),
        gradient("gold", GOLD, x2=0.3, y2=1),
        '<linearGradient id="sheen" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#ffffff" stop-opacity="0.09"/>'
        '<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>',
        '<linearGradient id="fadeleft" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#000" stop-opacity="0.55"/>'
        '<stop offset="1" stop-color="#000" stop-opacity="0"/></linearGradient>',
        '<linearGradient id="fadedown" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#000" stop-opacity="0.6"/>'
        '<stop offset="1" stop-color="#000" stop-opacity="0"/></linearGradient>',
        '<filter id="glow" x="-5%" y="-5%" width="110%" height="110%">'
        '<feGaussianBlur stdDeviation="3.5"/></filter>',
    ))
    art_top, art_bottom = NAME_BAND_BOTTOM, TYPE_BAND_TOP
    body = [
        # The art's window is shaded at its edges, so the art sits under the plates.
        f'<rect x="{RIM}" y="{art_top}" width="14" height="{art_bottom - art_top}" fill="url(#fadeleft)"/>',
        f'<rect x="{right - 14}" y="{art_top}" width="14" height="{art_bottom - art_top}" '
        f'fill="url(#fadeleft)" transform="rotate(180 {right - 7} {(art_top + art_bottom) / 2})"/>',
        f'<rect x="{RIM}" y="{art_top}" width="{right - RIM}" height="16" fill="url(#fadedown)"/>',
        f'<rect x="{RIM}" y="{art_bottom - 14}" width="{right - RIM}" height="14" '
        f'fill="url(#fadedown)" transform="rotate(180 250 {art_bottom - 7})"/>',
        # The name band, with its socket for the type icon.
        f'<path fill-rule="evenodd" fill="url(#name)" '
        f'd="M{RIM} {NAME_BAND_BOTTOM} V{RIM + radius} A{radius} {radius} 0 0 1 {RIM + radius} {RIM} '
        f'H{right - radius} A{radius} {radius} 0 0 1 {right} {RIM + radius} V{NAME_BAND_BOTTOM} Z '
        f'{circle_path(sx, sy, sr)}"/>',
        f'<path d="M{RIM + radius} {RIM} H{right - radius} L{right - radius - 40} {RIM + 26} '
        f'H{RIM + radius + 10} Z" fill="url(#sheen)"/>',
        f'<path d="M{RIM + 4} {RIM + 3.5} H{right - 4}" stroke="#ffffff" stroke-opacity="0.08" '
        f'stroke-width="1.5"/>',
        # A cut corner keyed in gold opens the name's plate.
        f'<path d="M{RIM + 6} {NAME_BAND_BOTTOM - 12} V{RIM + 16} L{RIM + 16} {RIM + 6} H{RIM + 70}" '
        f'fill="none" stroke="url(#gold)" stroke-width="1" opacity="0.6"/>',
        f'<path d="M{RIM} {NAME_BAND_BOTTOM - 1.2} H{right}" stroke="{mid}" stroke-width="2.4"/>',
        f'<path d="M{RIM + 30} {NAME_BAND_BOTTOM - 4.5} H{sx - sr - 12}" stroke="url(#gold)" '
        f'stroke-width="0.9" opacity="0.55"/>',
        f'<circle cx="{sx}" cy="{sy}" r="{sr + 1.4}" fill="none" stroke="url(#gold)" stroke-width="2.8"/>',
        f'<circle cx="{sx}" cy="{sy}" r="{sr + 3.4}" fill="none" stroke="{INK}" stroke-width="1.4"/>',
        # The type-line band, and the dark edge where the text panel begins.
        f'<rect x="{RIM}" y="{TYPE_BAND_TOP}" width="{right - RIM}" height="{PANEL_TOP - TYPE_BAND_TOP}" '
        f'fill="url(#band)" opacity="0.94"/>',
        f'<path d="M{RIM} {TYPE_BAND_TOP + 1} H{right}" stroke="{mid}" stroke-width="2"/>',
        f'<path d="M{RIM} {PANEL_TOP - 0.6} H{right}" stroke="url(#gold)" stroke-width="1.2"/>',
        # The panel's sides are shaded like the art's, more lightly.
        f'<rect x="{RIM}" y="{PANEL_TOP}" width="8" height="{FOOTER_TOP - PANEL_TOP}" '
        f'fill="url(#fadeleft)" opacity="0.5"/>',
        f'<rect x="{right - 8}" y="{PANEL_TOP}" width="8" height="{FOOTER_TOP - PANEL_TOP}" '
        f'fill="url(#fadeleft)" opacity="0.5" transform="rotate(180 {right - 4} '
        f'{(PANEL_TOP + FOOTER_TOP) / 2})"/>',
        # The footer band.
        f'<path fill="url(#band)" d="M{RIM} {FOOTER_TOP} H{right} V{bottom - radius} '
        f'A{radius} {radius} 0 0 1 {right - radius} {bottom} H{RIM + radius} '
        f'A{radius} {radius} 0 0 1 {RIM} {bottom - radius} Z"/>',
        f'<path d="M{RIM} {FOOTER_TOP + 0.8} H{right}" stroke="{mid}" stroke-width="1.8"/>',
        # The margin, the rim's glow, the rim and its keylines.
        f'<path fill-rule="evenodd" fill="{INK}" d="{outside} {opening}"/>',
        f'<path d="{rounded_rect(RIM - 5, RIM - 5, right + 5, bottom + 5, radius + 5)}" fill="none" '
        f'stroke="{mid}" stroke-width="6" opacity="0.75" filter="url(#glow)"/>',
        f'<path d="{rounded_rect(RIM - 4.5, RIM - 4.5, right + 4.5, bottom + 4.5, radius + 4.5)}" '
        f'fill="none" stroke="url(#rim)" stroke-width="6"/>',
        f'<path d="{rounded_rect(RIM - 7, RIM - 7, right + 7, bottom + 7, radius + 7)}" fill="none" '
        f'stroke="{light}" stroke-width="0.9" opacity="0.7"/>',
        f'<path d="{rounded_rect(RIM - 1, RIM - 1, right + 1, bottom + 1, radius + 1)}" fill="none" '
        f'stroke="{INK}" stroke-width="1.6" opacity="0.9"/>',
    ]
    body += _ornaments(frame, light, right, bottom)
    view = f"{number(x)} {number(y)} {number(w)} {number(h)}"
    return document(w, h, "\n".join(body), view=view, defs=defs)


def _diamond(cx, cy, size, fill):
    return (f'<path d="M{number(cx)} {number(cy - size)} L{number(cx + size * 0.7)} {number(cy)} '
            f'L{number(cx)} {number(cy + size)} L{number(cx - size * 0.7)} {number(cy)} Z" '
            f'fill="{fill}" stroke="{INK}" stroke-width="0.8"/>')


def _ornaments(frame, light, right, bottom):
    """Studs where the bands meet the rim; a legend's rim is gilded, and a wish's is starred."""
    marks = []
    for y in (NAME_BAND_BOTTOM - 1.2, TYPE_BAND_TOP + 1, FOOTER_TOP + 0.8):
        marks += [_diamond(RIM + 1, y, 4.2, "url(#gold)"), _diamond(right - 1, y, 4.2, "url(#gold)")]
    if frame == "Legend":
        marks.append(f'<path d="{rounded_rect(RIM - 8.2, RIM - 8.2, right + 8.2, bottom + 8.2, 19)}" '
                     f'fill="none" stroke="url(#gold)" stroke-width="1.8"/>')
        for cx, cy in ((RIM + 3, RIM + 3), (right - 3, RIM + 3), (RIM + 3, bottom - 3),
                       (right - 3, bottom - 3)):
            marks.append(f'<path d="{star_path(cx, cy, 10, 2.6)}" fill="url(#gold)" stroke="{INK}" '
                         f'stroke-width="0.8"/>')
    if frame == "Wish":
        for cx, cy, size in ((RIM - 4.5, 190, 6), (RIM - 4.5, 330, 4.5), (right + 4.5, 250, 6),
                             (right + 4.5, 400, 4.5), (RIM + 3, RIM + 3, 8), (right - 3, RIM + 3, 8),
                             (RIM + 3, bottom - 3, 8), (right - 3, bottom - 3, 8)):
            marks.append(f'<path d="{star_path(cx, cy, size, size * 0.24)}" fill="{light}" '
                         f'stroke="{INK}" stroke-width="0.6"/>')
    return marks
