#!/usr/bin/env python3
"""Writes THIRD-PARTY-NOTICES.txt for the Windows packages: the notices of
what the programs link in statically, taken from the sources they were built
from.

  third_party_notices.py LICENCES MINGW_COPYRIGHT OUT

LICENCES is the folder scripts/windows.sh keeps the libraries' licences in
(NAME/LICENSE, the source tree's own licence file, and NAME/SOURCE, the
Debian source package's Source and Version lines), for SDL2, zlib and libpng.
MINGW_COPYRIGHT is the MinGW-w64 package's machine-readable copyright file
(/usr/share/doc/mingw-w64-x86-64-dev/copyright): its paragraphs for the C
runtime and the POSIX threads library (winpthreads), the MinGW runtime
that -static links into every program, go in with their licence texts.
The file is written with Windows' line ends and a UTF-8 byte order mark.
"""
import pathlib
import re
import textwrap
import sys

LIBRARIES = (
    ("SDL2", "the window, keys, sound and timer"),
    ("zlib", "compression, for the PNG pictures"),
    ("libpng", "the PNG pictures"),
)
# The MinGW-w64 parts linked into the programs, by their folders in its source.
MINGW_LINKED = ("mingw-w64-crt/", "mingw-w64-libraries/winpthreads/")
MINGW_NOT_LINKED = ("mingw-w64-libraries/winpthreads/tests_pthread/", "mingw-w64-crt/profile/",
                    "mingw-w64-crt/testcases/")


def paragraphs(text):
    """The copyright file's paragraphs, each a list of (field, value lines)."""
    result = []
    for block in text.split("\n\n"):
        fields = []
        for line in block.splitlines():
            if line[:1] in (" ", "\t") and fields:
                fields[-1][1].append(line)
            elif ":" in line:
                name, value = line.split(":", 1)
                fields.append((name, [value.strip()]))
        if fields:
            result.append(fields)
    return result


def field(paragraph, name):
    for key, lines in paragraph:
        if key == name:
            return lines
    return None


def body(lines):
    """A field's continuation lines as text: one blank of indent gone, "." a blank line."""
    out = []
    for line in lines:
        line = line[1:] if line[:1] in (" ", "\t") else line
        out.append("" if line.strip() == "." else line)
    return "\n".join(out).rstrip()


def mingw_notices(text):
    all_paragraphs = paragraphs(text)
    standalone = {}
    for p in all_paragraphs:
        licence = field(p, "License")
        if licence and field(p, "Files") is None and len(licence) > 1:
            standalone[licence[0]] = body(licence[1:])
    chosen = []
    for p in all_paragraphs:
        files = field(p, "Files")
        if files is None:
            continue
        names = " ".join(files).split()
        linked = [n for n in names if n == "*" or
                  (n.startswith(MINGW_LINKED) and not n.startswith(MINGW_NOT_LINKED))]
        if linked:
            chosen.append((linked, p))
    if not chosen:
        raise SystemExit("third_party_notices.py: no MinGW-w64 runtime paragraphs in the copyright file")
    out, named = [], []
    for files, p in chosen:
        licence = field(p, "License")
        out.append(textwrap.fill("Files: " + " ".join(files), width=78, subsequent_indent="       ",
                                 break_on_hyphens=False))
        out.append("Copyright: " + body(field(p, "Copyright") or [""]).replace("\n", "\n           "))
        out.append("License: " + licence[0])
        if len(licence) > 1:
            out.append(body(licence[1:]))
        else:
            named += [n for n in re.split(r"\s+(?:and|or)\s+", licence[0]) if n not in named]
        out.append("")
    for name in named:
        if name in standalone:
            out += ["License: " + name, standalone[name], ""]
        elif not name.startswith("public-domain"):
            raise SystemExit(f"third_party_notices.py: the copyright file has no text of the licence {name}")
    return "\n".join(out).rstrip()


def main(argv):
    if len(argv) != 4:
        raise SystemExit(__doc__)
    licences, copyright_file, out = pathlib.Path(argv[1]), pathlib.Path(argv[2]), pathlib.Path(argv[3])
    parts = [
        "Third-party notices",
        "===================",
        "",
        "synonyms.exe, synonyms-replay.exe and synonyms-wordlist.exe contain, linked in",
        "statically, the libraries below, built from these Debian source packages. Each",
        "library's licence follows as its source carries it. The C++ and GCC support",
        "libraries (libstdc++, libgcc) are linked in under the GCC Runtime Library",
        "Exception, which asks for no notice.",
        "",
    ]
    for name, use in LIBRARIES:
        folder = licences / name
        source = {}
        for line in (folder / "SOURCE").read_text(encoding="utf-8").splitlines():
            key, value = line.split(":", 1)
            source[key] = value.strip()
        title = f"{name} ({use}): Debian source package {source['Source']} {source['Version']}"
        parts += [title, "-" * len(title), "",
                  (folder / "LICENSE").read_text(encoding="utf-8", errors="replace").strip(), ""]
    title = "The MinGW-w64 runtime (C runtime start-up and winpthreads, the POSIX threads library)"
    parts += [title, "-" * len(title), "",
              "From the MinGW-w64 package's copyright file, the paragraphs of the parts linked in:", "",
              mingw_notices(copyright_file.read_text(encoding="utf-8")), ""]
    text = "\n".join(parts)
    out.write_bytes(b"\xef\xbb\xbf" + text.replace("\n", "\r\n").encode("utf-8"))


if __name__ == "__main__":
    main(sys.argv)
