#!/usr/bin/env python3
"""Writes the compile database clang-tidy checks the project's sources by.

The presets' builds compile a target's sources together, in unity files that
include them one after the other, so that each batch's headers are read once.
clang-tidy checks them the same way: this writes OUT_DIR/compile_commands.json
with the build's entries that hold the project's own sources (ROOT's, outside
build/, tests/, bench/ and fuzz/): each unity file with at least one of them,
and each of them compiled on its own. A source that several targets compile
(a tool's files in the page's editor and in the tests, say) is checked once,
in the first entry that holds it. Prints the unity files' members, one a line,
for the caller's header filter.

usage: tidy_database.py ROOT BUILD_DIR OUT_DIR
"""
import json
import os
import re
import sys

INCLUDE = re.compile(r'^#include "(.+)"$')


def members(unity_file):
    with open(unity_file, encoding="utf-8") as f:
        return [m.group(1) for m in map(INCLUDE.match, f.read().splitlines()) if m]


def main(root, build_dir, out_dir):
    own = re.compile("^" + re.escape(os.path.abspath(root)) + r"/(?!(build|tests|bench|fuzz)/).*\.cpp$")
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    out, checked = [], set()
    for entry in entries:
        if "/Unity/unity_" in entry["file"]:
            sources = [s for s in members(entry["file"]) if own.match(s)]
        else:
            sources = [entry["file"]] if own.match(entry["file"]) else []
        if any(s not in checked for s in sources):
            out.append(entry)
            checked.update(sources)
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(out, f, indent=1)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
