#!/usr/bin/env python3
"""Checks that the source tree's floors stand on each other.

Every folder of the game belongs to one floor; a file may include headers of
its own floor and of the floors below it, never of a floor above. Above the
platform nothing may call the host's files or clocks: only `platform/` and the
front ends include the operating system's headers. Prints every offending
include and exits 1 when there is one; exits 0 on a clean tree.

Usage: scripts/check_layers.py [SOURCE_DIR]
"""
import pathlib
import re
import sys

# The game's floors, bottom first. A folder not listed here (tools, tests,
# benchmarks, fuzzers) stands outside the floors: it may include any floor,
# and no floor may include it.
FLOORS = ["platform", "state", "data", "display", "screens", "game", "frontends"]

# Side libraries that only the front ends and the tools may use (the browser's
# page checks a player's word list with the word-list tool's own code).
SIDE = {"imaging": {"frontends"}, "tools": {"frontends"}}

# Headers through which a program reaches the host's files, processes and
# clocks. Only the platform and the front ends may include them.
HOST_HEADERS = re.compile(
    r"^(unistd|fcntl|dirent|poll|signal|termios|time|pthread|windows|io|direct)\.h$"
    r"|^sys/|^emscripten|^SDL|^X11/|^ctime$|^csignal$|^fstream$|^cstdio$")

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def floor_of(top: str) -> int:
    return FLOORS.index(top) if top in FLOORS else -1


def check(root: pathlib.Path) -> list[str]:
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or "build" in path.relative_to(root).parts[:1]:
            continue
        rel = path.relative_to(root)
        top = rel.parts[0]
        here = floor_of(top)
        for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
            m = INCLUDE.match(line)
            if not m:
                continue
            quoted, name = m.group(1) == '"', m.group(2)
            where = f"{rel}:{number}: "
            if quoted:
                target = name.split("/")[0]
                if target in SIDE and top not in SIDE[target] and here >= 0:
                    problems.append(where + f"includes {name}, which only {', '.join(sorted(SIDE[target]))} may use")
                there = floor_of(target)
                if here >= 0 and there > here:
                    problems.append(where + f"includes {name}: {target}/ stands above {top}/")
                if here >= 0 and there < 0 and target not in SIDE and (root / name).exists():
                    problems.append(where + f"includes {name}, which is outside the game's floors")
            elif here > 0 and top != "frontends" and HOST_HEADERS.search(name):
                problems.append(where + f"includes <{name}>: only platform/ and the front ends talk to the host")
    return problems


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) break the floors (bottom first: {' < '.join(FLOORS)})")
        return 1
    print("The floors stand: no include runs upward, no host call above the platform.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
