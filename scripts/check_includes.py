"""Fails on an include that breaks the architecture, or on a picture of the rooms that is not drawn
from the floors below. Run from the repository's root; `--draw` writes that picture's source,
docs/rooms.dot, which `dot -Tsvg docs/rooms.dot -o docs/rooms.svg` turns into the picture."""

import graphlib
import re
import sys
from pathlib import Path

# From the top down. A room includes those on lower lines, and its own line's in one direction only.
LINES = [
    ["app"],
    ["menus/shell"],
    ["menus/matchmaking", "menus/decks", "menus/collection", "menus/delivery"],
    ["menus/account"],
    ["menus/settings"],
    ["menus/kit"],
    ["hosting"],
    ["presentation/scene"],
    ["presentation/screen"],
    ["presentation/motion"],
    ["presentation/board", "presentation/table"],
    ["presentation/cards"],
    ["presentation/services"],
    ["decks"],
    ["words"],
    ["session", "web"],
    ["wire"],
    ["platform"],
    ["core"],
]
DEPTH = {room: depth for depth, line in enumerate(LINES) for room in line}
WINDOWLESS = {"wire", "session", "web", "decks"}
PUBLIC_LIBRARIES = ("glm/", "fmt/", "sigc++/")
INCLUDE = re.compile(r'\s*#\s*include\s*([<"])([^>"]+)')


def room_of(path):
    return next((room for room in DEPTH if path.startswith(room + "/")), None)


def is_private(path):
    return "/detail/" in path


def is_public_header(path):
    return path.endswith(".h") and not is_private(path)


def library_fault(source, target):
    if target == "regex":
        return "std::regex is not used here: hand-code the pattern or use RE2"
    is_standard = re.fullmatch(r"[a-z_]+", target)
    if is_public_header(source) and not is_standard and not target.startswith(PUBLIC_LIBRARIES):
        return f"<{target}> belongs in a source file or in a header under detail/"
    return None


def project_fault(source, target):
    here, there = room_of(source), room_of(target)
    if there is None:
        return f'"{target}" is in no room; includes name a path under src/'
    if DEPTH[there] < DEPTH[here]:
        return f"{here} includes {there}, which stands above it"
    if there == "platform" and here in WINDOWLESS:
        return f"{here} runs without a window and may not include the platform"
    if is_private(target) and there != here:
        return f'"{target}" is private to {there}'
    return None


def faults():
    uses = {room: set() for room in DEPTH}
    for file in sorted(Path("src").rglob("*")):
        if file.suffix not in (".h", ".cpp"):
            continue
        source = file.relative_to("src").as_posix()
        here = room_of(source)
        if here is None:
            yield f"{file}: is in no room that scripts/check_includes.py lists"
            continue
        for number, line in enumerate(file.read_text(encoding="utf-8").splitlines(), 1):
            if not (include := INCLUDE.match(line)):
                continue
            bracket, target = include.groups()
            check = library_fault if bracket == "<" else project_fault
            if fault := check(source, target):
                yield f"{file}:{number}: {fault}"
            elif (there := room_of(target)) and there != here:
                uses[here].add(there)
    try:
        graphlib.TopologicalSorter(uses).prepare()
    except graphlib.CycleError as cycle:
        yield "These rooms include each other: " + " <- ".join(cycle.args[1])


PICTURE = Path("docs/rooms.dot")


def picture():
    """The floors from the top down, each a row of its rooms, and the stand-ins beside them."""
    lines = [
        "// Drawn by scripts/check_includes.py --draw from its floors; do not edit by hand.",
        "digraph rooms {",
        '  graph [rankdir=TB, nodesep=0.25, ranksep=0.22, fontname="Helvetica", fontsize=11,'
        ' labelloc=t, label="A room includes rooms on the floors below it; rooms on one floor'
        ' include each other one way only.\\nNothing under src/ includes the stand-ins."];',
        '  node [shape=box, style="rounded,filled", fillcolor="#f4ecdc", color="#8a6d3b",'
        ' fontname="Helvetica", fontsize=11, height=0.3];',
        '  edge [color="#8a6d3b", arrowsize=0.6];',
    ]
    for depth, line in enumerate(LINES):
        names = " ".join(f'"{room}";' for room in line)
        lines.append(f"  {{ rank=same; {names} }}")
    for upper, lower in zip(LINES, LINES[1:]):
        lines.append(f'  "{upper[0]}" -> "{lower[0]}";')
    lines += [
        '  "standins/rules" [fillcolor="#e3eef4", color="#3b6d8a"];',
        '  "standins/sandbox" [fillcolor="#e3eef4", color="#3b6d8a"];',
        '  "session" -> "standins/rules" [style=dashed, color="#3b6d8a", label=" loads by name",'
        ' fontsize=9];',
        '  "session" -> "standins/sandbox" [style=dashed, color="#3b6d8a", label=" game server,'
        ' TCP", fontsize=9];',
        '  "web" -> "standins/sandbox" [style=dashed, color="#3b6d8a", label=" web API, HTTP",'
        ' fontsize=9];',
        '  { rank=same; "standins/rules"; "standins/sandbox"; "wire"; }',
        "}",
    ]
    return "\n".join(lines) + "\n"


def picture_fault():
    if not PICTURE.exists() or PICTURE.read_text(encoding="utf-8") != picture():
        return f"{PICTURE} is not drawn from these floors: run scripts/check_includes.py --draw"
    return None


if __name__ == "__main__":
    if sys.argv[1:] == ["--draw"]:
        PICTURE.write_text(picture(), encoding="utf-8")
        sys.exit(None)
    found = list(faults())
    if fault := picture_fault():
        found.append(fault)
    sys.exit("\n".join(found) or None)
