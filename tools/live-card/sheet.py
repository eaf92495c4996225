"""The icon sheet: every icon, plate, ribbon and panel of the live card on one texture.

Each piece is drawn where it shows on the card (card space) and fitted into its rectangle of the
sheet. The cost symbols are white, for the face tints them with the cost's colour; the trigger icons
are pale gold with a dark outline, gold once tinted with the layer's gold, and legible on the light
panel either way.
"""

from look import (COST_SYMBOLS, GOLD, INK, PLATE, PLATE_INKS, SOCKET, TRIGGER_SYMBOLS, TYPE_EMBLEMS,
                  gradient, rounded_rect)
from svgkit import number

SHEET = 2048


def _icon(icons, name, x, y, size, **attributes):
    """A silhouette fitted into the square at (x, y) of `size`."""
    extra = " ".join(f'{key.replace("_", "-")}="{value}"' for key, value in attributes.items())
    scale = size / icons.size
    return (f'<path transform="translate({number(x)} {number(y)}) scale({number(scale)})" '
            f'd="{icons.path(name)}" {extra}/>')


def _panel(key, x, y, w, h):
    defs = (gradient(f"{key}-paper", ("#ebe0c7", "#dfd0ae", "#cfbc94")) +
            f'<filter id="{key}-grain" x="0" y="0" width="100%" height="100%" '
            f'color-interpolation-filters="sRGB">'
            f'<feTurbulence type="fractalNoise" baseFrequency="0.9 0.5" numOctaves="2" seed="3"/>'
            f'<feColorMatrix type="matrix" values="0 0 0 0 0.42 0 0 0 0 0.3 0 0 0 0 0.16 '
            f'0 0 0 0.5 -0.12"/></filter>' +
            f'<linearGradient id="{key}-shade" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="#3b2a16" stop-opacity="0.35"/>'
            f'<stop offset="1" stop-color="#3b2a16" stop-opacity="0"/></linearGradient>')
    body = (f'<rect x="{number(x)}" y="{number(y)}" width="{number(w)}" height="{number(h)}" '
            f'fill="url(#{key}-paper)"/>'
            f'<rect x="{number(x)}" y="{number(y)}" width="{number(w)}" height="{number(h)}" '
            f'filter="url(#{key}-grain)" opacity="0.55"/>'
            f'<rect x="{number(x)}" y="{number(y)}" width="{number(w)}" height="12" '
            f'fill="url(#{key}-shade)"/>')
    return defs, body


def _mask(key, x, y, w, h):
    # Multiplied over the art at 0.8: a deep violet dusk under the white text of a legend.
    defs = (f'<linearGradient id="{key}-dusk" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="#3a2a48"/><stop offset="0.12" stop-color="#1d1426"/>'
            f'<stop offset="1" stop-color="#120c18"/></linearGradient>')
    body = (f'<rect x="{number(x)}" y="{number(y)}" width="{number(w)}" height="{number(h)}" '
            f'fill="url(#{key}-dusk)"/>')
    return defs, body


def _medallion(key, icons, emblem):
    cx, cy, r = SOCKET
    defs = (f'<radialGradient id="{key}-disc" cx="0.4" cy="0.35" r="0.75">'
            f'<stop offset="0" stop-color="#3a2d22"/><stop offset="1" stop-color="#0d0a08"/>'
            f'</radialGradient>' + gradient(f"{key}-gold", GOLD, x2=0.3, y2=1))
    size = r * 1.35
    body = (f'<circle cx="{cx}" cy="{cy}" r="{r + 0.5}" fill="url(#{key}-disc)"/>'
            + _icon(icons, emblem, cx - size / 2, cy - size / 2, size, fill=INK, stroke=INK,
                    stroke_width="40", stroke_linejoin="round", opacity="0.8")
            + _icon(icons, emblem, cx - size / 2, cy - size / 2, size, fill=f"url(#{key}-gold)")
            + f'<circle cx="{cx}" cy="{cy}" r="{r - 1.2}" fill="none" stroke="#ffffff" '
              f'stroke-opacity="0.12" stroke-width="1"/>')
    return defs, body


def _plate(key, inks):
    light, mid, dark = inks
    x0, y0, x1, y1 = PLATE
    r = (y1 - y0) / 2
    defs = (gradient(f"{key}-fill", (light, mid, dark), x2=0.2, y2=1, stops=(0, 0.45, 1)) +
            gradient(f"{key}-gold", GOLD, x2=0.3, y2=1) +
            f'<linearGradient id="{key}-gloss" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="#ffffff" stop-opacity="0.45"/>'
            f'<stop offset="1" stop-color="#ffffff" stop-opacity="0"/></linearGradient>')
    body = (f'<path d="{rounded_rect(x0 - 2.5, y0 - 2.5, x1 + 2.5, y1 + 2.5, r + 2.5)}" fill="{INK}"/>'
            f'<path d="{rounded_rect(x0, y0, x1, y1, r)}" fill="url(#{key}-fill)" '
            f'stroke="url(#{key}-gold)" stroke-width="2.2"/>'
            f'<path d="{rounded_rect(x0 + 6, y0 + 3.5, x1 - 6, y0 + r, r - 4)}" '
            f'fill="url(#{key}-gloss)"/>'
            f'<path d="M{x0 + 44} {y0 + 7} V{y1 - 7}" stroke="{dark}" stroke-opacity="0.35" '
            f'stroke-width="1.2"/>')
    return defs, body


def _stat_plate(key, icons, cx, emblem):
    """A banner hanging from the name band, behind one stat's digits."""
    left, right, top, shoulder, tip = cx - 43, cx + 43, 73.5, 128.0, 143.0
    shape = (f"M{left} {top} H{right} V{shoulder} L{cx} {tip} L{left} {shoulder} Z")
    inner = (f"M{left + 5} {top} V{shoulder - 2.5} L{cx} {tip - 6.5} L{right - 5} {shoulder - 2.5} "
             f"V{top}")
    size = 62
    defs = (gradient(f"{key}-iron", ("#3a302a", "#1b1512", "#0c0908")) +
            gradient(f"{key}-gold", GOLD, x2=0.3, y2=1))
    body = (f'<path d="{shape}" fill="{INK}" stroke="{INK}" stroke-width="5" stroke-linejoin="round" '
            f'opacity="0.6"/>'
            f'<path d="{shape}" fill="url(#{key}-iron)" stroke="url(#{key}-gold)" stroke-width="2.4" '
            f'stroke-linejoin="round"/>'
            f'<path d="{inner}" fill="none" stroke="#e2b85c" stroke-opacity="0.35" stroke-width="0.9"/>'
            + _icon(icons, emblem, cx - size / 2, 72, size, fill="#e2b85c", opacity="0.16"))
    return defs, body


def _ribbon(key, icons, parts):
    defs, body = [], []
    if parts == "both":
        defs.append(gradient(f"{key}-strip", ("#231a14", INK, INK)))
        body.append(f'<rect x="15" y="73.5" width="470" height="6" fill="url(#{key}-strip)"/>'
                    f'<path d="M15 79.5 H485" stroke="#e2b85c" stroke-opacity="0.6" stroke-width="1"/>')
    columns = {"atk": [(65.3, "crossed-swords")], "shield": [(438.4, "shield")],
               "both": [(65.3, "crossed-swords"), (438.4, "hearts")]}[parts]
    for i, (cx, emblem) in enumerate(columns):
        d, b = _stat_plate(f"{key}{i}", icons, cx, emblem)
        defs.append(d)
        body.append(b)
    return "".join(defs), "".join(body)


def _white(icons, name, x, y, w, h, outline):
    """A white symbol centred in its box, fitted to the shorter side."""
    size = min(w, h) * (0.86 if outline else 0.9)
    if w > h * 1.1:
        size = min(w * 0.96, h * 1.25)
    px, py = x + (w - size) / 2, y + (h - size) / 2
    if not outline:
        return _icon(icons, name, px, py, size, fill="#ffffff")
    # Pale gold: tinted by the layer's gold it is gold, and untinted it still reads as gold.
    return _icon(icons, name, px, py, size, fill="#ffe7a3", stroke="#000000",
                 stroke_width=number(2.8 * icons.size / size), stroke_linejoin="round",
                 paint_order="stroke")


def _draw(key, piece, icons):
    x, y, w, h = piece.on_card()
    asset = piece.asset
    if asset == "textbox.png":
        return _panel(key, x, y, w, h)
    if asset == "textmask.png":
        return _mask(key, x, y, w, h)
    if asset in TYPE_EMBLEMS:
        return _medallion(key, icons, TYPE_EMBLEMS[asset])
    if asset in PLATE_INKS:
        return _plate(key, PLATE_INKS[asset])
    if asset == "statsribbon.png":
        return _ribbon(key, icons, "both")
    if asset == "atk.png":
        return _ribbon(key, icons, "atk")
    if asset == "shield.png":
        return _ribbon(key, icons, "shield")
    if asset in COST_SYMBOLS:
        return "", _white(icons, COST_SYMBOLS[asset], x, y, w, h, outline=False)
    if asset in TRIGGER_SYMBOLS:
        return "", _white(icons, TRIGGER_SYMBOLS[asset], x, y, w, h, outline=True)
    raise KeyError(f"the icon sheet has no drawing for {asset!r}")


def sheet_svg(pieces, icons):
    defs, body = [], []
    for index, piece in enumerate(sorted(pieces.values(), key=lambda p: p.asset)):
        if piece.texture != "LiveCardIcons":
            continue
        key = f"p{index}"
        piece_defs, drawing = _draw(key, piece, icons)
        defs.append(piece_defs)
        tx, ty, tw, th = piece.in_texture(SHEET, SHEET)
        x, y, w, h = piece.on_card()
        body.append(f'<svg x="{number(tx)}" y="{number(ty)}" width="{number(tw)}" height="{number(th)}" '
                    f'viewBox="{x:.4f} {y:.4f} {w:.4f} {h:.4f}" preserveAspectRatio="none" '
                    f'overflow="hidden">{drawing}</svg>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{SHEET}" height="{SHEET}" '
            f'viewBox="0 0 {SHEET} {SHEET}">\n<defs>{"".join(defs)}</defs>\n'
            + "\n".join(body) + "\n</svg>\n")
