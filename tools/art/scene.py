"""One card's picture, composed back to front: a radial sky in the palette of the card's resource,
blurred rays, clouds of fractal noise, two ridges, the subject with its halo, outline and embossed
gradient, a small second subject, a black foreground ridge and motes, under the card's weather.

The same row also gives the card's hidden form (the scene without its subjects, veiled), and the
depth and subject maps that the foil finishes read; those line up with the picture exactly.
"""

import math

from svgkit import hsl, mix, number, ridge, ridge_path, seeded, star_path

# The art's own units: 1000 wide, and as high as the art's aspect of 52.22781 : 72.0268 says.
WIDTH = 1000.0
HEIGHT = WIDTH * 72.0268 / 52.22781

# Of each palette: its hue and saturation, the most that a card's seed turns the hue, and the turns
# from which the seed chooses the hue of the light behind the subject.
PALETTES = {
    "mana": (214, 0.78, 12, (-42, -26, 0, 0, 26, 42)),
    "fury": (4, 0.8, 8, (-34, -20, 0, 0, 20, 32)),
    "gold": (41, 0.8, 5, (-26, -14, 0, 0, 0, 8)),
    "sparks": (158, 0.72, 12, (-40, -24, 0, 0, 22, 36)),
    "universal": (28, 0.14, 30, (0,)),
    "legend": (278, 0.66, 16, (-40, -24, 0, 0, 24, 40)),
    "wish": (328, 0.62, 14, (-40, -24, 0, 0, 24, 36)),
}

WEATHERS = ("clear", "clouds", "storm", "rain", "snow", "embers", "mist", "stars", "dust",
            "aurora", "sunburst")


class Palette:
    def __init__(self, name, turn, glow_turn=0.0, brightness=1.0):
        if name not in PALETTES:
            raise ValueError(f"there is no palette called {name!r}")
        hue, saturation = PALETTES[name][:2]
        self.name = name
        self.hue = hue + turn
        self.saturation = saturation
        self.glow_turn = glow_turn
        self.brightness = brightness

    def tone(self, lightness, saturation=1.0, turn=0.0):
        return hsl(self.hue + turn, self.saturation * saturation, lightness)

    @property
    def glow(self):
        # The light behind the subject may lean towards a neighbouring hue: dawn, dusk, or a cold
        # light, so that cards of one resource are told apart by their skies too.
        return self.tone(0.76 * self.brightness, 0.95, self.glow_turn - 6)

    @property
    def light(self): return self.tone(0.5 * self.brightness, 1.0, self.glow_turn * 0.4)

    @property
    def main(self): return self.tone(0.3 * self.brightness)

    @property
    def deep(self): return self.tone(0.13, 0.9, 8)

    @property
    def night(self): return self.tone(0.045, 0.7, 12)


class Row:
    """One card's row of the art table."""

    FIELDS = ("serial", "palette", "subject", "companion", "weather", "seed", "name")

    def __init__(self, values, where):
        if len(values) != len(self.FIELDS):
            raise ValueError(f"{where}: a row has the {len(self.FIELDS)} fields "
                             + ", ".join(self.FIELDS))
        for field, value in zip(self.FIELDS, values):
            setattr(self, field, value.strip())
        if not (len(self.serial) == 8 and self.serial.isdigit()):
            raise ValueError(f"{where}: {self.serial!r} is not a serial of eight digits")
        if self.palette not in PALETTES:
            raise ValueError(f"{where}: {self.palette!r} is not one of " + ", ".join(PALETTES))
        if self.weather not in WEATHERS:
            raise ValueError(f"{where}: {self.weather!r} is not one of " + ", ".join(WEATHERS))
        if self.companion == "-":
            self.companion = ""


def read_table(path):
    rows = []
    with open(path, encoding="utf-8") as file:
        for line_number, line in enumerate(file, 1):
            if not line.strip() or line.startswith("#"):
                continue
            rows.append(Row(line.rstrip("\n").split("\t"), f"{path}:{line_number}"))
    serials = [row.serial for row in rows]
    twice = sorted({serial for serial in serials if serials.count(serial) > 1})
    if twice:
        raise ValueError(f"{path}: these serials have more than one row: " + ", ".join(twice))
    return rows


class Scene:
    """The choices that one row's seed makes, shared by the picture and its maps."""

    def __init__(self, row, icons, bounds):
        self.row = row
        self.icons = icons
        self.bounds = bounds
        rng = seeded("scene", row.serial, row.seed)
        _, _, turn, glows = PALETTES[row.palette]
        self.palette = Palette(row.palette, rng.uniform(-turn, turn), rng.choice(glows),
                               rng.uniform(0.82, 1.08))
        # The light sits behind the subject, which stands where the card shows the most art.
        self.focus = (WIDTH * rng.uniform(0.44, 0.56), HEIGHT * rng.uniform(0.36, 0.42))
        self.horizon = HEIGHT * rng.uniform(0.5, 0.6)
        self.flip = rng.random() < 0.35
        # The subject's inked bounds fill this box, whatever room its silhouette leaves around it.
        grow = rng.uniform(0.9, 1.0)
        self.size = (WIDTH * 0.8 * grow, HEIGHT * 0.45 * grow)
        self.centre = (WIDTH * 0.5 + rng.uniform(-20, 20), HEIGHT * rng.uniform(0.43, 0.445))
        self.tilt = rng.uniform(-4, 4)
        side = rng.choice((-1, 1))
        # Beside the subject's shoulder, clear of the stat plates that hang over the art's top.
        self.companion_at = (WIDTH * (0.5 + side * rng.uniform(0.3, 0.34)),
                             HEIGHT * rng.uniform(0.29, 0.35))
        size = WIDTH * rng.uniform(0.15, 0.18)
        self.companion_size = (size, size)
        self.far = ridge(seeded("far", row.serial, row.seed), self.horizon + rng.uniform(-40, 40),
                         self.horizon + rng.uniform(-40, 40), -40, WIDTH + 40, 7, 0.56,
                         rng.uniform(70, 130))
        near_line = self.horizon + HEIGHT * rng.uniform(0.05, 0.08)
        self.near = ridge(seeded("near", row.serial, row.seed), near_line + rng.uniform(-30, 30),
                          near_line + rng.uniform(-30, 30), -40, WIDTH + 40, 7, 0.5,
                          rng.uniform(50, 90))
        # The black foreground only grazes the subject's feet: below it lies the text panel.
        front_line = HEIGHT * rng.uniform(0.625, 0.655)
        self.front = ridge(seeded("front", row.serial, row.seed), front_line + rng.uniform(-15, 15),
                           front_line + rng.uniform(-15, 15), -40, WIDTH + 40, 6, 0.5,
                           rng.uniform(30, 55))

    # Placing the silhouettes.

    def subject_transform(self):
        return self._place(self.row.subject, self.centre, self.size, self.flip, self.tilt)

    def companion_transform(self):
        return self._place(self.row.companion, self.companion_at, self.companion_size,
                           not self.flip, 0)

    def _place(self, name, centre, box, flip, tilt):
        x0, y0, x1, y1 = self.bounds[name]
        scale = min(box[0] / (x1 - x0), box[1] / (y1 - y0))
        mirror = f" scale({number(-scale)} {number(scale)})" if flip else f" scale({number(scale)})"
        return (f"translate({number(centre[0])} {number(centre[1])}) rotate({number(tilt)})"
                f"{mirror} translate({number(-(x0 + x1) / 2)} {number(-(y0 + y1) / 2)})")

    # The four pictures.

    def picture(self):
        defs, body = [], []
        self._sky(defs, body)
        self._rays(defs, body)
        self._weather_behind(defs, body)
        self._ridges(body)
        if self.row.companion:
            self._companion(defs, body)
        self._subject(defs, body)
        self._foreground(defs, body)
        self._mist(defs, body)
        self._weather_in_front(defs, body)
        self._vignette(defs, body)
        return defs, body

    def hidden(self):
        """The scene with its subjects veiled: what shows when the art is withheld."""
        defs, body = [], []
        self._sky(defs, body)
        self._rays(defs, body)
        self._ridges(body)
        self._foreground(defs, body)
        p = self.palette
        defs.append('<filter id="veil" x="-10%" y="-10%" width="120%" height="120%">'
                    '<feGaussianBlur stdDeviation="26"/></filter>')
        body.insert(0, '<g filter="url(#veil)">')
        body.append("</g>")
        body.append(f'<rect width="{WIDTH}" height="{number(HEIGHT)}" fill="{p.night}" '
                    f'opacity="0.45"/>')
        cx, cy = WIDTH / 2, HEIGHT * 0.44
        body.append(f'<g fill="none" stroke="{p.glow}" stroke-opacity="0.55">'
                    f'<circle cx="{cx}" cy="{number(cy)}" r="150" stroke-width="6"/>'
                    f'<circle cx="{cx}" cy="{number(cy)}" r="122" stroke-width="2"/></g>')
        body.append(f'<path d="{star_path(cx, cy, 104, 22)}" fill="{p.glow}" opacity="0.5"/>')
        return defs, body

    def depth(self):
        """Far is black and near is white."""
        defs = ['<filter id="soft"><feGaussianBlur stdDeviation="6"/></filter>',
                '<filter id="pillow" x="-20%" y="-20%" width="140%" height="140%">'
                '<feGaussianBlur in="SourceAlpha" stdDeviation="28" result="inset"/>'
                '<feComposite in="inset" in2="SourceAlpha" operator="in" result="core"/>'
                '<feFlood flood-color="#ffffff"/>'
                '<feComposite in2="core" operator="in"/></filter>']
        body = [f'<rect width="{WIDTH}" height="{number(HEIGHT)}" fill="#000000"/>',
                '<g filter="url(#soft)">',
                f'<path d="{ridge_path(self.far, HEIGHT + 10)}" fill="#3a3a3a"/>',
                f'<path d="{ridge_path(self.near, HEIGHT + 10)}" fill="#666666"/>', "</g>"]
        if self.row.companion:
            body.append(f'<path transform="{self.companion_transform()}" '
                        f'd="{self.icons.path(self.row.companion)}" fill="#8c8c8c"/>')
        subject = self.icons.path(self.row.subject)
        body.append(f'<g transform="{self.subject_transform()}">'
                    f'<path d="{subject}" fill="#b4b4b4"/>'
                    f'<path d="{subject}" fill="#ffffff" filter="url(#pillow)"/></g>')
        body.append(f'<path d="{ridge_path(self.front, HEIGHT + 10)}" fill="#ffffff"/>')
        return defs, body

    def subject_map(self):
        """White where the subject stands."""
        body = [f'<rect width="{WIDTH}" height="{number(HEIGHT)}" fill="#000000"/>',
                f'<path transform="{self.subject_transform()}" '
                f'd="{self.icons.path(self.row.subject)}" fill="#ffffff"/>']
        return [], body

    # The layers.

    def _sky(self, defs, body):
        p, (fx, fy) = self.palette, self.focus
        dusk = self.row.weather in ("stars", "aurora", "storm")
        core = mix(p.glow, "#ffffff", 0.25) if self.row.weather == "sunburst" else p.glow
        defs.append(f'<radialGradient id="sky" gradientUnits="userSpaceOnUse" cx="{number(fx)}" '
                    f'cy="{number(fy)}" r="{number(HEIGHT * 0.66)}">'
                    f'<stop offset="0" stop-color="{core}"/>'
                    f'<stop offset="{0.2 if dusk else 0.28}" stop-color="{p.light}"/>'
                    f'<stop offset="0.55" stop-color="{p.main}"/>'
                    f'<stop offset="0.85" stop-color="{p.deep}"/>'
                    f'<stop offset="1" stop-color="{p.night}"/></radialGradient>')
        body.append(f'<rect width="{WIDTH}" height="{number(HEIGHT)}" fill="url(#sky)"/>')

    def _rays(self, defs, body):
        rng, (fx, fy) = seeded("rays", self.row.serial, self.row.seed), self.focus
        strong = self.row.weather == "sunburst"
        count = 26 if strong else 20
        defs.append('<filter id="rays" x="-10%" y="-10%" width="120%" height="120%">'
                    '<feGaussianBlur stdDeviation="9"/></filter>')
        shapes = []
        for i in range(count):
            angle = (i + rng.uniform(-0.35, 0.35)) * 2 * math.pi / count
            spread = rng.uniform(0.02, 0.06)
            length = HEIGHT * 1.2
            a = (fx + length * math.cos(angle - spread), fy + length * math.sin(angle - spread))
            b = (fx + length * math.cos(angle + spread), fy + length * math.sin(angle + spread))
            opacity = rng.uniform(0.05, 0.16) * (1.6 if strong else 1.0)
            shapes.append(f'<path d="M{number(fx)} {number(fy)} L{number(a[0])} {number(a[1])} '
                          f'L{number(b[0])} {number(b[1])} Z" opacity="{number(opacity)}"/>')
        body.append(f'<g filter="url(#rays)" fill="{self.palette.glow}">' + "".join(shapes) + "</g>")

    def _clouds(self, defs, body, name, cover, colour, opacity, frequency, octaves=4):
        # Fractal noise turned into alpha: the larger the cover, the more of the sky is cloud.
        seed = seeded("clouds", name, self.row.serial, self.row.seed).randrange(1, 10000)
        slope = 3.4
        offset = slope * (0.62 - cover * 0.45)
        r, g, b = (int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5))
        defs.append(f'<filter id="{name}" x="0" y="0" width="100%" height="100%" '
                    f'filterUnits="userSpaceOnUse" color-interpolation-filters="sRGB">'
                    f'<feTurbulence type="fractalNoise" baseFrequency="{frequency}" '
                    f'numOctaves="{octaves}" seed="{seed}"/>'
                    f'<feColorMatrix type="matrix" values="0 0 0 0 {number(r)} 0 0 0 0 {number(g)} '
                    f'0 0 0 0 {number(b)} {slope} 0 0 0 {number(-offset)}"/></filter>')
        body.append(f'<rect width="{WIDTH}" height="{number(self.horizon + 120)}" '
                    f'filter="url(#{name})" opacity="{number(opacity)}"/>')

    def _weather_behind(self, defs, body):
        p, weather = self.palette, self.row.weather
        cover = {"clear": 0.25, "clouds": 0.7, "storm": 0.95, "rain": 0.85, "snow": 0.6,
                 "embers": 0.35, "mist": 0.45, "stars": 0.2, "dust": 0.5, "aurora": 0.2,
                 "sunburst": 0.3}[weather]
        # Dark banks, and lit crests over them where the noise runs higher.
        self._clouds(defs, body, "banks", cover, p.deep, 0.6, "0.0028 0.008")
        self._clouds(defs, body, "crests", cover * 0.8, mix(p.glow, p.light, 0.3), 0.7,
                     "0.0034 0.0105")
        if weather in ("storm", "rain"):
            self._clouds(defs, body, "thunderheads", cover * 0.8, p.night, 0.8, "0.0045 0.011")
        if weather in ("stars", "aurora"):
            self._stars(body)
        if weather == "aurora":
            self._aurora(defs, body)
        if weather == "storm":
            self._lightning(defs, body)

    def _stars(self, body):
        rng = seeded("stars", self.row.serial, self.row.seed)
        dots = []
        for _ in range(170):
            x, y = rng.uniform(0, WIDTH), rng.uniform(0, self.horizon)
            dots.append(f'<circle cx="{number(x)}" cy="{number(y)}" r="{number(rng.uniform(0.8, 2.4))}" '
                        f'opacity="{number(rng.uniform(0.3, 0.95))}"/>')
        for _ in range(6):
            x, y = rng.uniform(40, WIDTH - 40), rng.uniform(30, self.horizon * 0.7)
            size = rng.uniform(8, 16)
            dots.append(f'<path d="{star_path(x, y, size, size * 0.18)}" opacity="0.9"/>')
        body.append('<g fill="#ffffff">' + "".join(dots) + "</g>")

    def _aurora(self, defs, body):
        rng = seeded("aurora", self.row.serial, self.row.seed)
        defs.append('<filter id="aurora" x="-20%" y="-50%" width="140%" height="200%">'
                    '<feGaussianBlur stdDeviation="22 10"/></filter>')
        bands = []
        for i in range(3):
            y = HEIGHT * (0.12 + 0.08 * i) + rng.uniform(-20, 20)
            wave = " ".join(
                f"L{number(x)} {number(y + 40 * math.sin(x / 160 + i * 1.7 + rng.uniform(0, 0.3)))}"
                for x in range(0, 1041, 40))
            colour = self.palette.tone(0.7, 1.0, 60 - 40 * i)
            bands.append(f'<path d="M-20 {number(y)} {wave}" fill="none" stroke="{colour}" '
                         f'stroke-width="{34 - 8 * i}" opacity="0.45"/>')
        body.append('<g filter="url(#aurora)">' + "".join(bands) + "</g>")

    def _lightning(self, defs, body):
        rng = seeded("lightning", self.row.serial, self.row.seed)
        x, y = rng.uniform(120, 300) if rng.random() < 0.5 else rng.uniform(700, 880), 0.0
        points = [(x, y)]
        while y < self.horizon:
            x += rng.uniform(-45, 45)
            y += rng.uniform(35, 70)
            points.append((x, y))
        line = "M" + " L".join(f"{number(a)} {number(b)}" for a, b in points)
        defs.append('<filter id="bolt" x="-50%" y="-10%" width="200%" height="120%">'
                    '<feGaussianBlur stdDeviation="7"/></filter>')
        body.append(f'<path d="{line}" fill="none" stroke="{self.palette.glow}" stroke-width="16" '
                    f'filter="url(#bolt)" opacity="0.8"/>')
        body.append(f'<path d="{line}" fill="none" stroke="#ffffff" stroke-width="3.5" '
                    f'stroke-linejoin="round"/>')

    def _ridges(self, body):
        p = self.palette
        far = mix(p.main, p.light, 0.25)
        near = mix(p.deep, p.main, 0.35)
        body.append(f'<path d="{ridge_path(self.far, HEIGHT + 10)}" fill="{far}" opacity="0.85"/>')
        body.append(f'<path d="{ridge_path(self.near, HEIGHT + 10)}" fill="{near}"/>')

    def _mist(self, defs, body):
        if self.row.weather not in ("mist", "dust", "snow"):
            return
        rng = seeded("mist", self.row.serial, self.row.seed)
        colour = mix(self.palette.glow, "#d9b38c" if self.row.weather == "dust" else "#ffffff", 0.3)
        defs.append('<filter id="mist" x="-20%" y="-100%" width="140%" height="300%">'
                    '<feGaussianBlur stdDeviation="30 14"/></filter>')
        puffs = []
        # Fog lies along the foreground's crest, over the subject's feet.
        crest = sum(y for _, y in self.front) / len(self.front)
        for _ in range(14):
            x, y = rng.uniform(-50, WIDTH + 50), crest + rng.uniform(-70, 10)
            puffs.append(f'<ellipse cx="{number(x)}" cy="{number(y)}" rx="{number(rng.uniform(120, 260))}" '
                         f'ry="{number(rng.uniform(20, 45))}" opacity="{number(rng.uniform(0.2, 0.45))}"/>')
        body.append(f'<g filter="url(#mist)" fill="{colour}">' + "".join(puffs) + "</g>")

    def _embossed(self, defs, name, strength):
        # The gradient is lit from the upper left by diffuse light over the blurred silhouette.
        defs.append(f'<filter id="{name}" x="-5%" y="-5%" width="110%" height="110%" '
                    f'color-interpolation-filters="sRGB">'
                    f'<feGaussianBlur in="SourceAlpha" stdDeviation="5" result="height"/>'
                    f'<feDiffuseLighting in="height" surfaceScale="{strength}" diffuseConstant="1.15" '
                    f'lighting-color="#ffffff" result="light">'
                    f'<feDistantLight azimuth="225" elevation="48"/></feDiffuseLighting>'
                    f'<feComposite in="light" in2="SourceGraphic" operator="arithmetic" '
                    f'k1="1.12" k2="0" k3="0" k4="0" result="lit"/>'
                    f'<feComposite in="lit" in2="SourceAlpha" operator="in"/></filter>')

    def _subject(self, defs, body):
        p = self.palette
        subject = self.icons.path(self.row.subject)
        defs.append('<filter id="halo" x="-30%" y="-30%" width="160%" height="160%">'
                    '<feGaussianBlur stdDeviation="16"/></filter>')
        defs.append(f'<linearGradient id="body" x1="0" y1="0" x2="0.35" y2="1">'
                    f'<stop offset="0" stop-color="{p.tone(0.97, 0.45)}"/>'
                    f'<stop offset="0.5" stop-color="{p.tone(0.78, 0.95)}"/>'
                    f'<stop offset="1" stop-color="{p.tone(0.45)}"/></linearGradient>')
        self._embossed(defs, "emboss", 5)
        transform = self.subject_transform()
        body.append(f'<g transform="{transform}">'
                    f'<path d="{subject}" fill="{p.night}" stroke="{p.night}" stroke-width="26" '
                    f'stroke-linejoin="round" filter="url(#halo)" opacity="0.85"/>'
                    f'<path d="{subject}" fill="{p.night}" stroke="{p.night}" stroke-width="9" '
                    f'stroke-linejoin="round"/>'
                    f'<path d="{subject}" fill="url(#body)" filter="url(#emboss)"/></g>')

    def _companion(self, defs, body):
        p = self.palette
        shape = self.icons.path(self.row.companion)
        defs.append(f'<linearGradient id="small" x1="0" y1="0" x2="0" y2="1">'
                    f'<stop offset="0" stop-color="{p.tone(0.92, 0.6)}"/>'
                    f'<stop offset="1" stop-color="{p.tone(0.6)}"/></linearGradient>')
        defs.append('<filter id="smallhalo" x="-40%" y="-40%" width="180%" height="180%">'
                    '<feGaussianBlur stdDeviation="12"/></filter>')
        body.append(f'<g transform="{self.companion_transform()}" opacity="0.82">'
                    f'<path d="{shape}" fill="{p.night}" stroke="{p.night}" stroke-width="30" '
                    f'filter="url(#smallhalo)" opacity="0.7"/>'
                    f'<path d="{shape}" fill="url(#small)" stroke="{p.night}" stroke-width="10" '
                    f'stroke-linejoin="round" paint-order="stroke"/></g>')

    def _foreground(self, defs, body):
        p = self.palette
        top = min(y for _, y in self.front)
        defs.append(f'<linearGradient id="ground" gradientUnits="userSpaceOnUse" x1="0" '
                    f'y1="{number(top)}" x2="0" y2="{number(top + HEIGHT * 0.12)}">'
                    f'<stop offset="0" stop-color="{mix(p.night, p.deep, 0.6)}"/>'
                    f'<stop offset="1" stop-color="#050303"/></linearGradient>')
        # The light behind the subject catches the ridge's crest.
        body.append(f'<path d="{ridge_path(self.front, HEIGHT + 10)}" fill="url(#ground)" '
                    f'stroke="{p.light}" stroke-opacity="0.45" stroke-width="2.5"/>')

    def _weather_in_front(self, defs, body):
        rng = seeded("motes", self.row.serial, self.row.seed)
        p, weather = self.palette, self.row.weather
        defs.append('<filter id="motes" x="-50%" y="-50%" width="200%" height="200%">'
                    '<feGaussianBlur stdDeviation="2.2"/></filter>')
        marks = []
        if weather == "rain":
            for _ in range(150):
                x, y = rng.uniform(-100, WIDTH), rng.uniform(0, HEIGHT)
                length = rng.uniform(30, 70)
                marks.append(f'<path d="M{number(x)} {number(y)} l{number(length * 0.3)} {number(length)}" '
                             f'stroke="{p.glow}" stroke-width="{number(rng.uniform(1.2, 2.6))}" '
                             f'opacity="{number(rng.uniform(0.2, 0.45))}"/>')
            body.append('<g stroke-linecap="round">' + "".join(marks) + "</g>")
            return
        if weather == "snow":
            count, colour, low, high = 160, "#ffffff", 1.5, 5.5
        elif weather == "embers":
            count, colour, low, high = 90, "#ffb347", 1.2, 4.2
        elif weather == "dust":
            count, colour, low, high = 70, "#f2d3a0", 1.0, 3.2
        else:
            count, colour, low, high = 36, p.glow, 1.0, 3.6
        for _ in range(count):
            x, y = rng.uniform(0, WIDTH), rng.uniform(HEIGHT * 0.08, HEIGHT * 0.95)
            radius = rng.uniform(low, high)
            marks.append(f'<circle cx="{number(x)}" cy="{number(y)}" r="{number(radius)}" '
                         f'opacity="{number(rng.uniform(0.35, 0.95))}"/>')
        body.append(f'<g fill="{colour}" filter="url(#motes)">' + "".join(marks[::2]) + "</g>")
        body.append(f'<g fill="{colour}">' + "".join(marks[1::2]) + "</g>")

    def _vignette(self, defs, body):
        defs.append('<radialGradient id="vignette" cx="0.5" cy="0.42" r="0.75">'
                    '<stop offset="0.45" stop-color="#000000" stop-opacity="0"/>'
                    '<stop offset="1" stop-color="#000000" stop-opacity="0.7"/></radialGradient>')
        body.append(f'<rect width="{WIDTH}" height="{number(HEIGHT)}" fill="url(#vignette)"/>')
