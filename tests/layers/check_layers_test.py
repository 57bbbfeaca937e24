#!/usr/bin/env python3
"""The layer check on small trees made here: what it reports and what it lets pass."""
import importlib.util
import pathlib
import sys
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check_layers.py"
spec = importlib.util.spec_from_file_location("check_layers", SCRIPT)
check_layers = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_layers)


def problems_of(files: dict[str, str]) -> list[str]:
    with tempfile.TemporaryDirectory() as folder:
        root = pathlib.Path(folder)
        for name, text in files.items():
            (root / name).parent.mkdir(parents=True, exist_ok=True)
            (root / name).write_text(text)
        return check_layers.check(root)


def include(*names: str) -> str:
    return "".join(f"#include {n}\n" for n in names)


# A host header that reaches the operating system through another one (as
# no real one may: host/'s portable files include no system's header).
LEAKY_HOST = {
    "host/posix/files.h": include('"host/posix/descriptor.h"'),
    "host/posix/descriptor.h": include("<cstdint>", "<unistd.h>"),
    "host/posix/files.cpp": include('"host/posix/files.h"', "<fcntl.h>"),
}


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("the host services and the front ends may talk to the host",
             {**LEAKY_HOST, "frontends/sdl/window.cpp": include("<SDL.h>", '"host/posix/files.h"')}, []),
            ("an OS header through a host header reaches a floor above",
             {**LEAKY_HOST, "data/words.cpp": include('"host/posix/files.h"')},
             ["data/words.cpp:1: includes host/posix/files.h: above host/ only the front ends include host/posix/",
              "data/words.cpp:1: includes host/posix/files.h, which reaches <unistd.h> through "
              "host/posix/files.h -> host/posix/descriptor.h"]),
            ("an OS header named directly above the host, on the PC's floor too",
             {"display/pictures.cpp": include("<sys/stat.h>"), "pc/clock.cpp": include("<ctime>")},
             ["display/pictures.cpp:1: includes <sys/stat.h>: only host/ and the front ends talk to the host",
              "pc/clock.cpp:1: includes <ctime>: only host/ and the front ends talk to the host"]),
            ("host/'s portable files leave each system's calls to its folder; the two folders stay apart",
             {"host/files.h": include("<cstdio>", "<string>"), "host/posix/files.cpp": include('"host/files.h"'),
              "host/windows/wide.h": include("<windows.h>"),
              "host/folders.cpp": include("<unistd.h>", '"host/windows/wide.h"'),
              "host/posix/folders.cpp": include('"host/windows/wide.h"'),
              "host/windows/folders.cpp": include('"host/windows/wide.h"', '"host/files.h"')},
             ["host/folders.cpp:1: includes <unistd.h>: host/'s portable files leave the system's own calls "
              "to host/posix/ and host/windows/",
              "host/folders.cpp:2: includes host/windows/wide.h: host/'s portable files include no system's own folder",
              "host/posix/folders.cpp:1: includes host/windows/wide.h: host/posix/ may not include host/windows/"]),
            ("a floor includes a tool's files as little as a tool's program",
             {"tools/wordlist/check.h": "", "frontends/web/page.cpp": include('"tools/wordlist/check.h"'),
              "wordlists/list.cpp": include('"tools/wordlist/check.h"')},
             ["frontends/web/page.cpp:1: includes tools/wordlist/check.h, which is outside the game's floors",
              "wordlists/list.cpp:1: includes tools/wordlist/check.h, which is outside the game's floors"]),
            ("an include upward",
             {"state/state.h": "", "data/results.h": include('"game/loop.h"'), "game/loop.h": ""},
             ["data/results.h:1: includes game/loop.h: game/ stands above data/"]),
            ("sibling front ends are rooms apart; the keys and options rooms are shared below them",
             {"frontends/sdl/keys.h": "", "frontends/keys/table.h": "", "frontends/options/table.h": "",
              "frontends/web/page.cpp": include('"frontends/keys/table.h"', '"frontends/sdl/keys.h"'),
              "frontends/headless/main.cpp": include('"frontends/keys/table.h"', '"frontends/options/table.h"'),
              "frontends/sdl/main.cpp": include('"frontends/options/table.h"')},
             ["frontends/web/page.cpp:2: includes frontends/sdl/keys.h: the front end web/ may not include sdl/"]),
            ("the options room prints through the programs, never itself",
             {"frontends/options/start_up.cpp": include("<cstdio>")},
             ["frontends/options/start_up.cpp:1: includes <cstdio>: only host/ and the front ends talk to the host"]),
            ("the shared room includes no front end and no host",
             {"frontends/sdl/keys.h": "",
              "frontends/keys/table.cpp": include('"frontends/sdl/keys.h"', "<emscripten.h>")},
             ["frontends/keys/table.cpp:1: includes frontends/sdl/keys.h: the front end keys/ may not include sdl/",
              "frontends/keys/table.cpp:2: includes <emscripten.h>: only host/ and the front ends talk to the host"]),
            ("headers that include each other end the search",
             {"frontends/sdl/a.h": include('"frontends/sdl/b.h"'),
              "frontends/sdl/b.h": include('"frontends/sdl/a.h"', "<unistd.h>"),
              "frontends/keys/menu.cpp": include('"frontends/sdl/a.h"')},
             ["frontends/keys/menu.cpp:1: includes frontends/sdl/a.h: the front end keys/ may not include sdl/",
              "frontends/keys/menu.cpp:1: includes frontends/sdl/a.h, which reaches <unistd.h> through "
              "frontends/sdl/a.h -> frontends/sdl/b.h"]),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                self.assertEqual(problems_of(files), expected)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
