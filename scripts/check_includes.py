"""Fails on an include that breaks the architecture. Run from the repository's root."""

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


if __name__ == "__main__":
    sys.exit("\n".join(faults()) or None)
