"""The table of template pieces, and where each piece lies on the card and in its texture."""

from dataclasses import dataclass

# Card space: the cut card is 500 units wide and 700 high, y down; a card unit of the layout is one
# card width across and one card height down.
CARD_W, CARD_H = 500.0, 700.0

# The layer boxes that the layout gives the template layers, in card units (x, y, width, height).
ARTBOARD = (-0.0246975, -0.0165291, 1.0487224, 1.0330583)
BLEED = (-0.0926391, -0.0732272, 1.1839329, 1.1474154)
COST_ICON_BOX = (0.86229265, 0.043905478, 0.07231408, 0.051652916)
# A trigger icon's box moves down the text panel with its effect; only its size is fixed.
TRIGGER_BOX = (0.07403645, 0.0, 0.060239308, 0.04302808)


@dataclass(frozen=True)
class Piece:
    asset: str
    texture: str
    crop: tuple
    uv: tuple

    def box(self):
        """The layer box this piece is laid in, in card units."""
        if self.asset.endswith("BG fullbleed.png"):
            return BLEED
        if self.asset.startswith("cost:"):
            return COST_ICON_BOX
        if self.asset.startswith("trigger:"):
            return TRIGGER_BOX
        return ARTBOARD

    def on_card(self):
        """Where the piece shows, in card space units: (x, y, width, height)."""
        bx, by, bw, bh = self.box()
        cx, cy, cw, ch = self.crop
        return ((bx + bw * cx) * CARD_W, (by + bh * cy) * CARD_H, bw * cw * CARD_W, bh * ch * CARD_H)

    def in_texture(self, width, height):
        """Its rectangle of a texture of that many pixels, as a picture's rows run (top down)."""
        ux, uy, uw, uh = self.uv
        return ux * width, (1 - uy - uh) * height, uw * width, uh * height


def read_pieces(path):
    pieces = {}
    with open(path, encoding="utf-8") as file:
        for number, line in enumerate(file, 1):
            if not line.strip() or line.startswith("#"):
                continue
            cells = line.rstrip("\n").split("\t")
            if len(cells) != 4:
                raise ValueError(f"{path}:{number}: a row is asset, texture, crop and uv")
            crop = tuple(float(v) for v in cells[2].split())
            uv = tuple(float(v) for v in cells[3].split())
            if len(crop) != 4 or len(uv) != 4:
                raise ValueError(f"{path}:{number}: a rectangle has four numbers")
            pieces[cells[0]] = Piece(cells[0], cells[1], crop, uv)
    return pieces
