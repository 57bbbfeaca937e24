#!/usr/bin/env python3
"""The Windows package managers' manifests of a release, made from its
SHA256SUMS, and their check.

  manifests.py --sums SHA256SUMS --version X.Y.Z --out DIR [--url-base URL]
  manifests.py --check DIR --sums SHA256SUMS

SHA256SUMS (sha256sum's lines) must name synonyms-X.Y.Z-windows-x64.zip and
synonyms-X.Y.Z-windows-x64-setup.exe. DIR receives:
  winget/Synonyms.Synonyms.yaml, .locale.ru-RU.yaml, .installer.yaml
      a multi-file manifest (version, default locale, installer) for the
      per-user installer (NSIS, silent with /S);
  scoop/synonyms.json
      a manifest for the zip; its pre_install moves the game's data into the
      folder `data`, so that the game plays as an installed one and keeps
      the results in %APPDATA%\\Synonyms, where an update leaves them.
The files are downloaded from URL/vX.Y.Z/NAME; URL is by default the
project's home page (packaging/CMakeLists.txt's SYN_HOMEPAGE_URL) with
/releases. --check (run after writing too) checks each manifest's required
fields and their forms, and that the digests and names are the sums'.
"""
import argparse
import json
import pathlib
import re
import sys

import yaml

ROOT = pathlib.Path(__file__).resolve().parents[2]
IDENTIFIER = "Synonyms.Synonyms"
MANIFEST_VERSION = "1.6.0"
LOCALE = "ru-RU"
PUBLISHER = "The Synonyms developers"
NAME = "Синонимы"
LICENCE = "MIT"
DESCRIPTION_RU = "Словесная игра: немецкие синонимы по буквам, пока идут часы"
DESCRIPTION_EN = "A word game for learning German synonyms, letter by letter against the clock"


def home_page():
    text = (ROOT / "packaging" / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r'set\(SYN_HOMEPAGE_URL "([^"]+)"', text)
    if not found:
        raise SystemExit("manifests.py: packaging/CMakeLists.txt sets no SYN_HOMEPAGE_URL")
    return found.group(1)


def read_sums(path):
    sums = {}
    for line in pathlib.Path(path).read_text(encoding="utf-8").splitlines():
        found = re.fullmatch(r"([0-9a-f]{64}) [ *](\S+)", line.strip())
        if not found:
            raise SystemExit(f"manifests.py: {path}: not a sha256sum line: {line!r}")
        sums[found.group(2)] = found.group(1)
    return sums


def package_names(version):
    base = f"synonyms-{version}-windows-x64"
    return base, f"{base}.zip", f"{base}-setup.exe"


def write(args):
    if not re.fullmatch(r"[0-9]+\.[0-9]+\.[0-9]+", args.version):
        raise SystemExit(f"manifests.py: {args.version!r} is no X.Y.Z version")
    sums = read_sums(args.sums)
    base, zip_name, setup_name = package_names(args.version)
    for name in (zip_name, setup_name):
        if name not in sums:
            raise SystemExit(f"manifests.py: {args.sums} has no digest of {name}")
    home = home_page()
    url = (args.url_base or home + "/releases").rstrip("/") + f"/v{args.version}/"
    out = pathlib.Path(args.out)
    common = {"PackageIdentifier": IDENTIFIER, "PackageVersion": args.version}
    winget = {
        f"{IDENTIFIER}.yaml": {**common, "DefaultLocale": LOCALE, "ManifestType": "version"},
        f"{IDENTIFIER}.locale.{LOCALE}.yaml": {
            **common, "PackageLocale": LOCALE, "Publisher": PUBLISHER, "PackageName": NAME,
            "PackageUrl": home, "License": LICENCE, "ShortDescription": DESCRIPTION_RU,
            "Description": DESCRIPTION_EN, "ManifestType": "defaultLocale"},
        f"{IDENTIFIER}.installer.yaml": {
            **common, "InstallerType": "nullsoft", "Scope": "user",
            "InstallModes": ["interactive", "silent"],
            "Installers": [{"Architecture": "x64", "InstallerUrl": url + setup_name,
                            "InstallerSha256": sums[setup_name].upper()}],
            "ManifestType": "installer"},
    }
    (out / "winget").mkdir(parents=True, exist_ok=True)
    for name, manifest in winget.items():
        manifest["ManifestVersion"] = MANIFEST_VERSION
        text = (f"# The winget manifest of synonyms {args.version}, made from its SHA256SUMS.\n" +
                yaml.safe_dump(manifest, allow_unicode=True, sort_keys=False))
        (out / "winget" / name).write_text(text, encoding="utf-8")
    scoop = {
        "version": args.version,
        "description": DESCRIPTION_EN,
        "homepage": home,
        "license": LICENCE,
        "architecture": {"64bit": {"url": url + zip_name, "hash": sums[zip_name], "extract_dir": base}},
        "pre_install": [
            "New-Item -ItemType Directory -Force \"$dir\\data\" | Out-Null",
            "Move-Item \"$dir\\SYN_N_R.LET\", \"$dir\\*.Pic\", \"$dir\\lists\" \"$dir\\data\"",
        ],
        "bin": ["synonyms.exe", "synonyms-replay.exe", "synonyms-wordlist.exe"],
        "shortcuts": [["synonyms.exe", NAME]],
    }
    (out / "scoop").mkdir(parents=True, exist_ok=True)
    (out / "scoop" / "synonyms.json").write_text(
        json.dumps(scoop, ensure_ascii=False, indent=2) + "\n", encoding="utf-8")
    check(out, sums)


# Each manifest's required fields and their forms (the managers' schemas'
# "required" lists and patterns).
WINGET_REQUIRED = {
    "version": ["PackageIdentifier", "PackageVersion", "DefaultLocale", "ManifestType", "ManifestVersion"],
    "defaultLocale": ["PackageIdentifier", "PackageVersion", "PackageLocale", "Publisher", "PackageName",
                      "License", "ShortDescription", "ManifestType", "ManifestVersion"],
    "installer": ["PackageIdentifier", "PackageVersion", "Installers", "ManifestType", "ManifestVersion"],
}
FORMS = {
    "PackageIdentifier": r"[^.\s\\/:*?\"<>|\x01-\x1f]{1,32}(\.[^.\s\\/:*?\"<>|\x01-\x1f]{1,32}){1,7}",
    "PackageVersion": r"[^\\/:*?\"<>|\x01-\x1f]{1,128}",
    "DefaultLocale": r"[a-zA-Z]{2,3}(-[a-zA-Z]{1,8})*",
    "PackageLocale": r"[a-zA-Z]{2,3}(-[a-zA-Z]{1,8})*",
    "ManifestVersion": r"[0-9]{1,5}\.[0-9]{1,5}\.[0-9]{1,5}",
    "InstallerUrl": r"[Hh][Tt][Tt][Pp][Ss]?://.+",
    "InstallerSha256": r"[A-Fa-f0-9]{64}",
    "Architecture": r"x86|x64|arm|arm64|neutral",
    "InstallerType": r"msix|msi|appx|exe|zip|inno|nullsoft|wix|burn|pwa|portable",
}
TEXT_LIMITS = {"Publisher": 256, "PackageName": 256, "License": 512, "ShortDescription": 256}


def check(out, sums):
    out = pathlib.Path(out)
    problems = []

    def need(ok, what):
        if not ok:
            problems.append(what)

    def formed(where, key, value):
        if key in FORMS:
            need(isinstance(value, str) and re.fullmatch(FORMS[key], value) is not None,
                 f"{where}: {key} {value!r} is not of the required form")
        if key in TEXT_LIMITS:
            need(isinstance(value, str) and 0 < len(value) <= TEXT_LIMITS[key],
                 f"{where}: {key} is empty or too long")

    winget = sorted((out / "winget").glob("*.yaml"))
    kinds = {}
    for path in winget:
        manifest = yaml.safe_load(path.read_text(encoding="utf-8"))
        if not isinstance(manifest, dict):
            problems.append(f"{path.name}: not a mapping")
            continue
        kind = manifest.get("ManifestType")
        kinds[kind] = manifest
        for key in WINGET_REQUIRED.get(kind, ["ManifestType"]):
            need(key in manifest, f"{path.name}: no {key}")
        for key, value in manifest.items():
            formed(path.name, key, value)
    need(set(kinds) == set(WINGET_REQUIRED), f"winget: manifests {sorted(map(str, kinds))}, "
                                             f"not one each of {sorted(WINGET_REQUIRED)}")
    if problems:
        raise SystemExit("manifests.py: " + "\n  ".join(problems))
    identities = {(m.get("PackageIdentifier"), m.get("PackageVersion")) for m in kinds.values()}
    need(len(identities) == 1, f"winget: the manifests name different packages {sorted(identities)}")
    need(kinds["version"].get("DefaultLocale") == kinds["defaultLocale"].get("PackageLocale"),
         "winget: the default locale's manifest is not for the version's DefaultLocale")
    installers = kinds["installer"].get("Installers")
    need(isinstance(installers, list) and installers, "winget: no installers")
    for installer in installers or []:
        for key in ("Architecture", "InstallerUrl", "InstallerSha256"):
            need(key in installer, f"winget installer: no {key}")
        need("InstallerType" in installer or "InstallerType" in kinds["installer"],
             "winget installer: no InstallerType")
        for key, value in installer.items():
            formed("winget installer", key, value)
        name = str(installer.get("InstallerUrl", "")).rsplit("/", 1)[-1]
        need(sums.get(name, "").upper() == str(installer.get("InstallerSha256", "")).upper(),
             f"winget installer: the digest of {name} is not the sums'")

    scoop_path = out / "scoop" / "synonyms.json"
    scoop = json.loads(scoop_path.read_text(encoding="utf-8"))
    for key in ("version", "description", "homepage", "license"):
        need(isinstance(scoop.get(key), str) and scoop[key], f"scoop: no {key}")
    need(scoop.get("version") == next(iter(identities))[1], "scoop: its version is not winget's")
    arch = scoop.get("architecture", {}).get("64bit", {})
    need(re.fullmatch(r"https?://.+", str(arch.get("url", ""))) is not None, "scoop: no 64-bit url")
    name = str(arch.get("url", "")).rsplit("/", 1)[-1]
    need(re.fullmatch(r"[0-9a-f]{64}", str(arch.get("hash", ""))) is not None and
         sums.get(name) == arch.get("hash"), f"scoop: the hash of {name} is not the sums'")
    need(isinstance(scoop.get("bin"), (str, list)) and scoop.get("bin"), "scoop: no bin")
    if problems:
        raise SystemExit("manifests.py: " + "\n  ".join(problems))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--sums", required=True)
    parser.add_argument("--version")
    parser.add_argument("--out")
    parser.add_argument("--url-base")
    parser.add_argument("--check")
    args = parser.parse_args(argv[1:])
    if args.check:
        check(args.check, read_sums(args.sums))
    elif args.version and args.out:
        write(args)
    else:
        parser.error("give --version and --out to write, or --check DIR")


if __name__ == "__main__":
    main(sys.argv)
