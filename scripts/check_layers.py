#!/usr/bin/env python3
"""Checks that the source tree's floors stand on each other.

Every folder of the game belongs to one floor; a file may include headers of
its own floor and of the floors below it, never of a floor above. Above the
host services nothing may call the host's files or clocks: only `host/` and
the front ends include the operating system's headers, and no header of the
project may bring one to a file above `host/` either (includes are followed
through the project's own headers). Inside `host/`, each system's own calls
are in `host/posix/` or `host/windows/`: the files at its root include no
system's headers and neither system's folder, the two folders do not include
each other, and above `host/` only the front ends include them. The front
ends are rooms side by side: none includes another's files, except the
shared rooms `frontends/keys/`, `frontends/pixels/` and `frontends/options/`,
which stand below them and talk to no host themselves.
Prints every offending include and exits 1 when there is one; exits 0 on a
clean tree.

Usage: scripts/check_layers.py [SOURCE_DIR]
"""
import pathlib
import re
import sys

# The game's floors, bottom first. A folder not listed here (tools, tests,
# benchmarks, fuzzers) stands outside the floors: it may include any floor,
# and no floor may include it.
FLOORS = ["host", "pc", "state", "data", "wordlists", "display", "screens", "game", "frontends"]

# Side libraries that only the front ends and the tools may use.
SIDE = {"imaging": {"frontends"}}

# The front ends' rooms, and the rooms each may include besides its own.
SHARED_ROOMS = {"keys", "pixels", "options"}
ROOMS = {"sdl", "web", "headless"} | SHARED_ROOMS

# Headers through which a program reaches the host's files, processes and
# clocks. Only the host services and the front ends may include them.
HOST_HEADERS = re.compile(
    r"^(unistd|fcntl|dirent|poll|signal|termios|time|pthread|windows|io|direct)\.h$"
    r"|^sys/|^emscripten|^SDL|^X11/|^ctime$|^csignal$|^fstream$|^cstdio$")

# The headers of one system alone, which host/'s portable files never include.
SYSTEM_HEADERS = re.compile(
    r"^(unistd|fcntl|dirent|poll|signal|termios|pthread|windows|shellapi|io|direct|limits)\.h$|^sys/")

# The folders of host/ that hold each system's own calls.
SYSTEMS = {"posix", "windows"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def floor_of(top: str) -> int:
    return FLOORS.index(top) if top in FLOORS else -1


def room_of(rel: pathlib.PurePath) -> str:
    """The front end's room of a file (sdl, web, ...), or "" outside them."""
    return rel.parts[1] if len(rel.parts) > 2 and rel.parts[0] == "frontends" else ""


def system_of(rel: pathlib.PurePath) -> str:
    """The system whose folder of host/ holds a file (posix, windows), or ""."""
    return rel.parts[1] if len(rel.parts) > 2 and rel.parts[0] == "host" and rel.parts[1] in SYSTEMS else ""


def talks_to_host_never(rel: pathlib.PurePath) -> bool:
    """Files that may reach no operating system header, even through others."""
    return (floor_of(rel.parts[0]) > 0 and rel.parts[0] != "frontends") or room_of(rel) in SHARED_ROOMS


class Includes:
    """The includes of the tree's files, read once, and where they lead."""

    def __init__(self, root: pathlib.Path):
        self.root = root
        self.cache: dict[pathlib.Path, list[tuple[int, bool, str]]] = {}
        self.reached: dict[pathlib.Path, dict[str, list[str]]] = {}

    def of(self, path: pathlib.Path) -> list[tuple[int, bool, str]]:
        if path not in self.cache:
            found = []
            for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
                m = INCLUDE.match(line)
                if m:
                    found.append((number, m.group(1) == '"', m.group(2)))
            self.cache[path] = found
        return self.cache[path]

    def resolve(self, name: str, beside: pathlib.Path) -> pathlib.Path | None:
        """The project's own header a quoted include names, if it is one."""
        for candidate in (self.root / name, beside.parent / name):
            if candidate.is_file():
                return candidate.resolve()
        return None

    def host_headers(self, header: pathlib.Path, seen: frozenset = frozenset()) -> dict[str, list[str]]:
        """The host headers a project header reaches: each with the chain of
        project headers that leads to it."""
        if header in self.reached:
            return self.reached[header]
        found: dict[str, list[str]] = {}
        here = str(header.relative_to(self.root))
        for _, quoted, name in self.of(header):
            if not quoted:
                if HOST_HEADERS.search(name):
                    found.setdefault(name, [here])
                continue
            target = self.resolve(name, header)
            if target is None or target in seen or target == header:
                continue
            for host, chain in self.host_headers(target, seen | {header}).items():
                found.setdefault(host, [here] + chain)
        if not seen:  # a result cut short by a cycle is not kept
            self.reached[header] = found
        return found


def check(root: pathlib.Path) -> list[str]:
    root = root.resolve()
    includes = Includes(root)
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or path.relative_to(root).parts[0] == "build":
            continue
        rel = path.relative_to(root)
        top = rel.parts[0]
        here = floor_of(top)
        room = room_of(rel)
        system = system_of(rel)
        for number, quoted, name in includes.of(path.resolve()):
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
                their_room = room_of(pathlib.PurePath(name)) if target == "frontends" else ""
                shared_below = their_room in SHARED_ROOMS and room not in SHARED_ROOMS
                if room and their_room and their_room != room and not shared_below:
                    problems.append(where + f"includes {name}: the front end {room}/ may not include {their_room}/")
                their_system = system_of(pathlib.PurePath(name))
                if their_system and top == "host" and system != their_system:
                    problems.append(where + f"includes {name}: " + (
                        f"host/{system}/ may not include host/{their_system}/" if system
                        else f"host/'s portable files include no system's own folder"))
                if their_system and top not in ("host", "frontends") and here >= 0:
                    problems.append(where + f"includes {name}: above host/ only the front ends include "
                                    f"host/{their_system}/")
                header = includes.resolve(name, path)
                if talks_to_host_never(rel) and header is not None:
                    for host, chain in sorted(includes.host_headers(header).items()):
                        problems.append(where + f"includes {name}, which reaches <{host}> through "
                                        + " -> ".join(chain))
            elif talks_to_host_never(rel) and HOST_HEADERS.search(name):
                problems.append(where + f"includes <{name}>: only host/ and the front ends talk to the host")
            elif top == "host" and not system and SYSTEM_HEADERS.search(name):
                problems.append(where + f"includes <{name}>: host/'s portable files leave the system's own "
                                "calls to host/posix/ and host/windows/")
    return problems


def main() -> int:
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = check(root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} include(s) break the floors (bottom first: {' < '.join(FLOORS)})")
        return 1
    print("The floors stand: no include runs upward, no host call above host/, "
          "no front end in another's room.")
    return 0


if __name__ == "__main__":
    sys.exit(main())
