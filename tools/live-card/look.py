"""The live card's measures and inks, shared by the frames and the icon sheet, in card space."""

# Where the layout sets the texts, and so where the plates behind them lie (card space, y down).
RIM = 15.0  # the inner edge of the coloured rim
NAME_BAND_BOTTOM = 73.5  # the stats ribbon and the cost plate begin here
TYPE_BAND_TOP = 469.3  # the lowest requirement band ends here
PANEL_TOP = 499.0  # the text panel begins here
FOOTER_TOP = 653.7  # effects end here; the footer line lies below
SOCKET = (371.0, 49.0, 19.5)  # the type icon's medallion: centre and radius
PLATE = (386.0, 27.5, 474.0, 70.5)  # the cost plate: left, top, right, bottom

INK = "#0b0908"
GOLD = ("#fff1c2", "#e2b85c", "#7c5418")

# The rim of each frame, light to dark, and the cost plate of each resource, light to dark.
FRAME_INKS = {
    "Mana": ("#bfe0ff", "#3d8ff0", "#0f3470"),
    "Fury": ("#ffc2ad", "#e5492c", "#6a1206"),
    "Gold": ("#fff3b8", "#dcaa2e", "#6a480b"),
    "Sparks": ("#c4ffe2", "#2fc486", "#0b4a31"),
    "Universal": ("#f7f7f7", "#a9aab0", "#45464c"),
    "Legend": ("#ecd2ff", "#a257ea", "#3a1162"),
    "Wish": ("#ffd6ee", "#e862b0", "#5c123e"),
}

PLATE_INKS = {
    "mana.png": ("#8cc4ff", "#2b6fd6", "#0d2f6b"),
    "fury.png": ("#ff9d84", "#cf2e14", "#5e0c03"),
    "gold.png": ("#fff6c4", "#f0c445", "#8a5e0e"),
    "sparks.png": ("#d2ffe9", "#52dca0", "#136a45"),
    "universal.png": ("#ffffff", "#cfd0d6", "#6c6d73"),
    "legendarycreature.png": ("#d9a8ff", "#7d2fd0", "#2e0a52"),
}

TYPE_EMBLEMS = {
    "creature.png": "paw",
    "spell.png": "magic-swirl",
    "trap.png": "wolf-trap",
    "equipment.png": "sword-brandish",
    "arena.png": "castle",
    "wish.png": "star-swirl",
    "legendary.png": "crown",
}

COST_SYMBOLS = {
    "cost:mana.svg": "water-drop",
    "cost:fury.svg": "fire",
    "cost:gold.svg": "two-coins",
    "cost:sparks.svg": "power-lightning",
    "cost:universal.svg": "triorb",
    "cost:bounty.svg": "skull-crossed-bones",
}

TRIGGER_SYMBOLS = {
    "trigger:sword.svg": "crossed-swords",
    "trigger:entrance.svg": "entry-door",
    "trigger:passive.svg": "infinity",
    "trigger:active.svg": "magic-palm",
    "trigger:curse.svg": "cursed-star",
    "trigger:haunt.svg": "ghost",
    "trigger:reveal.svg": "eye-target",
    "trigger:hand.svg": "hand",
    "trigger:wish.svg": "magic-lamp",
    "trigger:trap.svg": "wolf-trap",
}


def rounded_rect(x0, y0, x1, y1, r):
    return (f"M{x0 + r} {y0} H{x1 - r} A{r} {r} 0 0 1 {x1} {y0 + r} V{y1 - r} "
            f"A{r} {r} 0 0 1 {x1 - r} {y1} H{x0 + r} A{r} {r} 0 0 1 {x0} {y1 - r} V{y0 + r} "
            f"A{r} {r} 0 0 1 {x0 + r} {y0} Z")


def circle_path(cx, cy, r):
    return f"M{cx - r} {cy} A{r} {r} 0 1 0 {cx + r} {cy} A{r} {r} 0 1 0 {cx - r} {cy} Z"


def gradient(name, inks, x2=0, y2=1, stops=(0, 0.5, 1)):
    parts = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in zip(stops, inks))
    return f'<linearGradient id="{name}" x1="0" y1="0" x2="{x2}" y2="{y2}">{parts}</linearGradient>'
