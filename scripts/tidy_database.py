#!/usr/bin/env python3
"""Writes the compile database clang-tidy checks the project's sources by.

The presets' builds compile a target's sources together, in unity files that
include them one after the other, so that each batch's headers are read once.
clang-tidy checks them the same way: this writes OUT_DIR/compile_commands.json
with the build's entries that hold the project's own sources (ROOT's, outside
build/, tests/, bench/ and fuzz/): each unity file with at least one of them,
and each of them compiled on its own. A source that several targets compile
(a tool's files in the page's editor and in the tests, say) is checked once,
in the first entry that holds it.

A header is read where a checked source includes it; a header with no source
of its own name beside it (one made of declarations and inline code alone, or
one of the tests', benchmarks' and fuzzers' support), and a header whose
source is not checked (the page's, which the native build never compiles), is
checked in an entry of its own, a file that includes it alone, compiled as the
tests' sources are (their include paths reach every floor and front end).

usage: tidy_database.py ROOT BUILD_DIR OUT_DIR
"""
import json
import os
import re
import sys

INCLUDE = re.compile(r'^#include "(.+)"$')
UNCHECKED = ("build", "tests", "bench", "fuzz")


def members(unity_file):
    with open(unity_file, encoding="utf-8") as f:
        return [m.group(1) for m in map(INCLUDE.match, f.read().splitlines()) if m]


def main(root, build_dir, out_dir):
    root = os.path.abspath(root)
    own = re.compile("^" + re.escape(root) + r"/(?!(" + "|".join(UNCHECKED) + r")/).*\.cpp$")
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
    out += header_entries(root, entries, checked, out_dir)
    with open(os.path.join(out_dir, "compile_commands.json"), "w", encoding="utf-8") as f:
        json.dump(out, f, indent=1)
    return 0


def own_headers(root):
    for folder, dirs, files in os.walk(root):
        rel = os.path.relpath(folder, root)
        dirs[:] = [d for d in dirs if not d.startswith(".") and d != "node_modules"
                   and not (rel == "." and d == "build")]
        for name in sorted(files):
            if name.endswith(".h"):
                yield os.path.join(folder, name)


def header_entries(root, entries, checked, out_dir):
    """Entries of the headers that no checked source of their own name reads."""
    template = next(e for e in entries if "/synonyms_tests.dir/" in e["command"])
    headers_dir = os.path.join(os.path.abspath(out_dir), "headers")
    os.makedirs(headers_dir, exist_ok=True)
    out = []
    for header in own_headers(root):
        if header[:-2] + ".cpp" in checked:
            continue
        rel = os.path.relpath(header, root)
        source = os.path.join(headers_dir, rel.replace("/", "__")[:-2] + ".cpp")
        with open(source, "w", encoding="utf-8") as f:
            f.write('#include "%s"\n' % header)
        command = template["command"].replace(template["file"], source)
        command = re.sub(r" -o \S+", " -o " + source + ".o", command)
        out.append({"directory": template["directory"], "command": command, "file": source})
    return out


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
