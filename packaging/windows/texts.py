#!/usr/bin/env python3
"""The Windows packages' texts, as Notepad shows them: UTF-8 with a byte
order mark and Windows' line ends.

  texts.py readme VERSION README-Windows.txt.in OUT   the Windows text, @VERSION@ filled in
  texts.py playing PLAYING.md OUT                     the rules of play without their
                                                      Linux start and folders
"""
import re
import sys

# The sections of the rules of play that tell the Linux commands and folders;
# the Windows text tells the same for Windows.
LINUX_SECTIONS = ("Starting", "Where results are kept", "Запуск", "Где хранятся результаты")
WINDOWS_NOTE = {
    "English": "On Windows: README-Windows.txt tells how to start the game and where its results are kept; "
               "the commands below are typed as synonyms.exe and synonyms-wordlist.exe.",
    "Русский": "В Windows: как запустить игру и где хранятся результаты, рассказывает README-Windows.txt; "
               "команды ниже набираются как synonyms.exe и synonyms-wordlist.exe.",
}


def windows_text(text):
    return "\ufeff" + text.replace("\r\n", "\n").replace("\n", "\r\n")


def playing(markdown):
    out, skipping = [], False
    for line in markdown.splitlines():
        heading = re.match(r"^(#+) (.*)$", line)
        if heading:
            level, title = len(heading.group(1)), heading.group(2).strip()
            skipping = level == 3 and title in LINUX_SECTIONS
            if skipping:
                continue
            out.append(line)
            if level == 2 and title in WINDOWS_NOTE:
                out += ["", WINDOWS_NOTE[title]]
            continue
        if not skipping:
            out.append(line)
    missing = [s for s in LINUX_SECTIONS if f"### {s}" not in markdown]
    if missing:
        raise SystemExit(f"texts.py: the rules of play have no section {missing[0]!r} any more")
    return "\n".join(out) + "\n"


def main(argv):
    if len(argv) == 5 and argv[1] == "readme":
        version, source, out = argv[2:]
        text = open(source, encoding="utf-8").read()
        if "@VERSION@" not in text:
            raise SystemExit(f"texts.py: {source} names no @VERSION@")
        result = text.replace("@VERSION@", version)
    elif len(argv) == 4 and argv[1] == "playing":
        source, out = argv[2:]
        result = playing(open(source, encoding="utf-8").read())
    else:
        raise SystemExit(__doc__)
    with open(out, "w", encoding="utf-8", newline="") as f:
        f.write(windows_text(result))


if __name__ == "__main__":
    main(sys.argv)
