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


# A platform header that reaches the operating system through another one.
LEAKY_PLATFORM = {
    "platform/files.h": include('"platform/descriptor.h"'),
    "platform/descriptor.h": include("<cstdint>", "<unistd.h>"),
    "platform/files.cpp": include('"platform/files.h"', "<fcntl.h>"),
}


class CheckLayersTest(unittest.TestCase):
    def test_cases(self):
        cases = [
            ("the platform and the front ends may talk to the host",
             {**LEAKY_PLATFORM, "frontends/sdl/window.cpp": include("<SDL.h>", '"platform/files.h"')}, []),
            ("an OS header through a platform header reaches a floor above",
             {**LEAKY_PLATFORM, "data/words.cpp": include('"platform/files.h"')},
             ["data/words.cpp:1: includes platform/files.h, which reaches <unistd.h> through "
              "platform/files.h -> platform/descriptor.h"]),
            ("an OS header named directly above the platform",
             {"display/pictures.cpp": include("<sys/stat.h>")},
             ["display/pictures.cpp:1: includes <sys/stat.h>: only platform/ and the front ends talk to the host"]),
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
             ["frontends/options/start_up.cpp:1: includes <cstdio>: only platform/ and the front ends talk to the host"]),
            ("the shared room includes no front end and no host",
             {"frontends/sdl/keys.h": "",
              "frontends/keys/table.cpp": include('"frontends/sdl/keys.h"', "<emscripten.h>")},
             ["frontends/keys/table.cpp:1: includes frontends/sdl/keys.h: the front end keys/ may not include sdl/",
              "frontends/keys/table.cpp:2: includes <emscripten.h>: only platform/ and the front ends talk to the host"]),
            ("headers that include each other end the search",
             {"platform/a.h": include('"platform/b.h"'), "platform/b.h": include('"platform/a.h"', "<unistd.h>"),
              "screens/menu.cpp": include('"platform/a.h"')},
             ["screens/menu.cpp:1: includes platform/a.h, which reaches <unistd.h> through "
              "platform/a.h -> platform/b.h"]),
        ]
        for what, files, expected in cases:
            with self.subTest(what):
                self.assertEqual(problems_of(files), expected)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=1)
