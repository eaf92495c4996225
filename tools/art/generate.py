#!/usr/bin/env python3
"""Writes the built-in card pictures into a resources folder:

  Art/<serial>-<tier>.png      every card's art at a tier's height (the build ships "low")
  Art/<serial>-hidden.png      the veiled form shown when a card's art is withheld
  Art/Credits.txt              who drew the silhouettes
  CardBack.png                 the plain card back
  Sleeves/<key>.png            the sleeves a deck may wear
  Playmats/<name>.png          the playmats of the table dressing catalogue
  Arenas/<name>.png            the pieces of its arena sceneries
  Menus/splash/<name>.png      the key art behind the menus' home and account screens
  Menus/pack/<name>.png        the sealed card packs that the store shows
  Menus/playmats/<key>.png     each playmat as the menus show it, by its key
  Menus/arenas/<key>.png       each arena's piece as the menus show it, by its key
  Rulebook/<name>.png          the rulebook's figures and the emblems of its tables
  LiveCard/Holo/...            the maps and pictures that the foil finishes read

With --tier and --out it writes only the art of that tier into another folder, for a file store, at
the tier's height or at --height.
"""

import argparse
import os
import shutil
import sys

sys.dont_write_bytecode = True
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import arenas  # noqa: E402
import backs  # noqa: E402
import holo  # noqa: E402
import key_art  # noqa: E402
import packs  # noqa: E402
import playmats  # noqa: E402
import rulebook  # noqa: E402
from scene import HEIGHT, WIDTH, Scene, read_table  # noqa: E402
from svgkit import Drawing, Icons, document, measure, remove_others  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))

# The heights up to which each tier suffices; the art is drawn at exactly that height.
TIER_HEIGHTS = {"low": 774, "medium": 1032, "high": 2048}
# The foil maps are smooth, so they are drawn smaller than the art they follow.
MAP_HEIGHT = 387


def size_for(height):
    return round(height * WIDTH / HEIGHT), height


def art_svg(scene, which):
    defs, body = getattr(scene, which)()
    return document(WIDTH, HEIGHT, "\n".join(body), defs="".join(defs))


def read_signatures(path):
    with open(path, encoding="utf-8") as file:
        return [line.split()[0] for line in file if line.strip() and not line.startswith("#")]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--icons", required=True, help="icons.json of the game-icons set")
    parser.add_argument("--rasteriser", required=True, help="the quennath-rasterise program")
    parser.add_argument("--work", required=True, help="a folder for the SVG documents")
    parser.add_argument("--resources", help="the Resources folder to fill")
    parser.add_argument("--catalogue", help="the table dressing catalogue, whose playmats to draw")
    parser.add_argument("--tier", choices=sorted(TIER_HEIGHTS), help="only this tier's art")
    parser.add_argument("--out", help="where --tier writes its art")
    parser.add_argument("--height", type=int, help="draw --tier's art this many pixels high")
    parser.add_argument("--jobs", type=int, default=4)
    arguments = parser.parse_args()
    if bool(arguments.tier) != bool(arguments.out) or bool(arguments.tier) == bool(arguments.resources):
        parser.error("give either --resources, or --tier and --out")
    if arguments.resources and not arguments.catalogue:
        parser.error("--resources needs --catalogue")

    started = time.monotonic()
    icons = Icons(arguments.icons)
    rows = read_table(os.path.join(HERE, "cards.tsv"))
    for row in rows:
        for name in filter(None, (row.subject, row.companion)):
            if not icons.has(name):
                raise SystemExit(f"{row.serial} ({row.name}) names the silhouette {name!r}, "
                                 "which the game icons do not have")
    drawing = Drawing(arguments.work, arguments.rasteriser)
    bounds = measure(icons, sorted({name for row in rows for name in (row.subject, row.companion)
                                    if name}), drawing)
    scenes = [Scene(row, icons, bounds) for row in rows]

    if arguments.tier:
        height = arguments.height or TIER_HEIGHTS[arguments.tier]
        if not 16 <= height <= 16384:
            parser.error("--height is from 16 to 16384 pixels")
        width, height = size_for(height)
        for scene in scenes:
            name = f"{scene.row.serial}-{arguments.tier}"
            drawing.add(name, art_svg(scene, "picture"),
                        os.path.join(arguments.out, name + ".png"), width, height, opaque=True)
        drawn = drawing.finish(arguments.jobs)
        print(f"{drawn} pictures of the {arguments.tier} tier drawn "
              f"in {time.monotonic() - started:.1f} s")
        return

    resources = arguments.resources
    art = os.path.join(resources, "Art")
    width, height = size_for(TIER_HEIGHTS["low"])
    for scene in scenes:
        serial = scene.row.serial
        drawing.add(f"{serial}-low", art_svg(scene, "picture"),
                    os.path.join(art, f"{serial}-low.png"), width, height, opaque=True)
        drawing.add(f"{serial}-hidden", art_svg(scene, "hidden"),
                    os.path.join(art, f"{serial}-hidden.png"), width, height, opaque=True)

    maps = os.path.join(resources, "LiveCard", "Holo")
    signed = set(read_signatures(os.path.join(HERE, "foil-maps.txt")))
    unknown = signed - {row.serial for row in rows}
    if unknown:
        raise SystemExit("foil-maps.txt names serials without art: " + ", ".join(sorted(unknown)))
    map_width, map_height = size_for(MAP_HEIGHT)
    for scene in scenes:
        serial = scene.row.serial
        if serial not in signed:
            continue
        drawing.add(f"{serial}-depth", art_svg(scene, "depth"),
                    os.path.join(maps, f"{serial}-depth.png"), map_width, map_height, opaque=True)
        drawing.add(f"{serial}-subject", art_svg(scene, "subject_map"),
                    os.path.join(maps, f"{serial}-subject.png"), map_width, map_height,
                    opaque=True)
    holo.add_pictures(drawing, icons, maps)

    backs.add_pictures(drawing, icons, resources)
    mats = playmats.add_pictures(drawing, icons, resources, arguments.catalogue)
    sceneries = arenas.add_pictures(drawing, icons, resources, arguments.catalogue)
    splash = key_art.add_pictures(drawing, icons, resources)
    sealed = packs.add_pictures(drawing, icons, resources)
    pages = rulebook.add_pictures(drawing, icons, resources)

    drawn = drawing.finish(arguments.jobs)
    for folder in (art, maps, os.path.join(resources, "Sleeves"), mats, sceneries, splash, sealed,
                   pages):
        remove_others(drawing, folder)
    os.makedirs(art, exist_ok=True)
    shutil.copyfile(os.path.join(HERE, "credits.txt"), os.path.join(art, "Credits.txt"))
    print(f"{drawn} card pictures drawn in {time.monotonic() - started:.1f} s")


if __name__ == "__main__":
    main()
