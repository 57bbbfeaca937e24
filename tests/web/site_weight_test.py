#!/usr/bin/env python3
"""The weight of a first visit that docs/HOSTING.md gives is the built page's.

The files a first visit brings are those the service worker of WEB_BUILD/site
lists, but the program a browser with WebAssembly SIMD does not run
(synonyms.wasm: it runs synonyms-simd.wasm), and the worker: summed as stored and each compressed with gzip (at
the level servers use by default) and as the build's FILE.br beside them, they
must be within 10 % of the figures "about X MB as stored", "about Y MB with
gzip" and "about Z MB with brotli" of the hosting notes.

usage: site_weight_test.py SOURCE_DIR WEB_BUILD_DIR   exit 0 pass, 1 fail, 77 skipped
"""
import gzip
import pathlib
import re
import sys

MARGIN = 0.10


def main():
    source, web = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    site = web / "site"
    if not (site / "sw.js").is_file():
        print(f"SKIP: the page is not built in {site} (scripts/web.sh --build-only)")
        return 77
    listed = re.findall(r"'([^']+)': '[0-9a-f]{64}'", (site / "sw.js").read_text(encoding="utf-8"))
    files = [site / name for name in dict.fromkeys(listed) if name not in ("./", "synonyms.wasm")] + [site / "sw.js"]
    stored = sum(f.stat().st_size for f in files)
    packed = sum(len(gzip.compress(f.read_bytes(), 6)) for f in files)
    # The build's brotli forms, beside every file but the pictures.
    brotli = sum((f.with_name(f.name + ".br") if f.suffix != ".png" else f).stat().st_size for f in files)
    notes = (source / "docs" / "HOSTING.md").read_text(encoding="utf-8")
    failed = False
    for what, built, pattern in (("as stored", stored, r"about ([0-9.]+) MB\s+as\s+stored"),
                                 ("with gzip", packed, r"about ([0-9.]+) MB\s+with\s+gzip"),
                                 ("with brotli", brotli, r"about ([0-9.]+) MB\s+with\s+brotli")):
        found = re.search(pattern, notes)
        if not found:
            print(f"FAIL: docs/HOSTING.md gives no figure {what} ('{pattern}')")
            failed = True
            continue
        said = float(found.group(1)) * 1e6
        if abs(built - said) > MARGIN * built:
            print(f"FAIL: docs/HOSTING.md says about {found.group(1)} MB {what}; "
                  f"the {len(files)} files of a first visit are {built / 1e6:.2f} MB")
            failed = True
        else:
            print(f"ok: {what}, {len(files)} files: {built / 1e6:.3f} MB, said about {found.group(1)} MB")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
