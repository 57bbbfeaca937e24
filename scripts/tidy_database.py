#!/usr/bin/env python3
"""Writes the compile database clang-tidy checks the sources by.

The presets' builds compile a target's sources together, in unity files that
include them one after the other, so their compile database names the unity
files. clang-tidy checks each source on its own, as it compiles alone: this
writes OUT_DIR/compile_commands.json with one entry a source, each with the
command of the unity file that includes it. Entries of sources compiled on
their own are kept as they are. A source that several targets compile (a
tool's files in the page's editor and in the tests, say) is checked once, with
the command of the first.

usage: tidy_database.py BUILD_DIR OUT_DIR
"""
import json
import os
import re
import sys

INCLUDE = re.compile(r'^#include "(.+)"$')


def members(unity_file):
    with open(unity_file, encoding="utf-8") as f:
        return [m.group(1) for m in map(INCLUDE.match, f.read().splitlines()) if m]


def main(build_dir, out_dir):
    with open(os.path.join(build_dir, "compile_commands.json"), encoding="utf-8") as f:
        entries = json.load(f)
    out = {}
    for entry in entries:
        unity = entry["file"]
        if "/Unity/unity_" not in unity:
            out.setdefault(unity, entry)
            continue
        for source in members(unity):
            out.setdefault(source, dict(entry, file=source, command=entry["command"].replace(unity, source)))
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(list(out.values()), f, indent=1)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(sys.argv[1], sys.argv[2]))
