#!/usr/bin/env python3
"""Checks the docs an unpacked Debian package of the game carries against what they describe.

    package_docs.py ROOT METAINFO SOURCE_DIR

ROOT is the package's files (dpkg-deb -x). The changelog must hold every release of the metainfo,
newest first, each with its notes; the copyright file must be machine-readable (DEP-5), with a
text for every licence it names, and must give the notices of what the files carry: nlohmann/json
in the binary, the FluidR3 sound font in every clip rendered from a note file (and in no other),
and any of SDL2, Box2D or stb the binary does not take from Debian's shared libraries.
Prints each fault and exits 1 when there is one.
"""
import email.utils
import gzip
import pathlib
import re
import subprocess
import sys
import xml.etree.ElementTree as ET
from datetime import datetime, timezone

PACKAGE = "toybox-game"
DOC = f"usr/share/doc/{PACKAGE}"
FORMAT = "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/"
# Libraries the binary may link from Debian (their notices are in their own packages), and the
# name that must stand in the binary's copyright when it carries one of them itself.
SHARED = [("libSDL2-2.0.so", "Sam Lantinga"), ("libbox2d.so", "Erin Catto"), ("libstb.so", "Sean Barrett")]
EXPAT_TEXT = ["Permission is hereby granted, free of charge", "The above copyright notice and this permission notice",
              'THE SOFTWARE IS PROVIDED "AS IS"', "OTHER DEALINGS IN THE SOFTWARE."]

faults = []


def fault(msg):
    faults.append(msg)


def words(text):
    return " ".join(text.split())


# ---- the changelog -------------------------------------------------------------------------

def releases(metainfo):
    """[(version, date, [paragraphs])], as the metainfo lists them."""
    out = []
    for rel in ET.parse(metainfo).getroot().iter("release"):
        notes = []
        desc = rel.find("description")
        if desc is not None:
            for el in desc.iter():
                if el.tag in ("p", "li"):
                    notes.append(words("".join(el.itertext())))
        out.append((rel.get("version"), rel.get("date"), notes))
    return out


def changelog_entries(text):
    """[(version, [items], trailer date)] of a Debian changelog."""
    entries = []
    for line in text.split("\n"):
        head = re.match(rf"^{PACKAGE} \(([^)]+)\) unstable; urgency=medium$", line)
        if head:
            entries.append([head.group(1), [], None])
        elif line.startswith("  * "):
            entries[-1][1].append(line[4:])
        elif line.startswith("    ") and entries and entries[-1][1]:
            entries[-1][1][-1] += " " + line.strip()
        elif line.startswith(" -- "):
            entries[-1][2] = line.split("  ", 1)[1] if "  " in line else None
        elif line.strip():
            fault(f"changelog: a line of no entry: {line!r}")
    return entries


def doc_file(root, name):
    """The package's document NAME, or None (a fault) when it is not there."""
    path = root / DOC / name
    if not path.is_file():
        fault(f"no {DOC}/{name}")
        return None
    return path


def check_changelog(root, metainfo):
    path = doc_file(root, "changelog.gz")
    if not path:
        return
    text = gzip.decompress(path.read_bytes()).decode()
    for line in text.split("\n"):
        if len(line) > 80:
            fault(f"changelog: a line over 80 columns: {line!r}")
    want = releases(metainfo)
    got = changelog_entries(text)
    if [v for v, _, _ in want] != [v for v, _, _ in got]:
        fault(f"changelog releases {[v for v, _, _ in got]}, the metainfo's {[v for v, _, _ in want]}")
        return
    for (version, date, notes), (_, items, stamp) in zip(want, got):
        if (notes or [f"Release {version}."]) != items:
            fault(f"changelog {version}: notes {items}, the metainfo's {notes}")
        day = datetime.strptime(date, "%Y-%m-%d").replace(hour=12, tzinfo=timezone.utc)
        if stamp != email.utils.format_datetime(day).replace("-0000", "+0000"):
            fault(f"changelog {version}: dated {stamp!r}, the metainfo {date}")


# ---- the copyright file --------------------------------------------------------------------

def paragraphs(text):
    """DEP-5 paragraphs as {field: (first line, [continuation lines])}."""
    out = []
    for block in re.split(r"\n\s*\n", text.strip("\n")):
        fields, last = {}, None
        for line in block.split("\n"):
            if line.startswith((" ", "\t")):
                if last is None:
                    fault(f"copyright: a continuation line with no field: {line!r}")
                    continue
                fields[last][1].append(line[1:])
            else:
                name, sep, value = line.partition(":")
                if not sep or not re.fullmatch(r"[A-Za-z][A-Za-z0-9-]*", name):
                    fault(f"copyright: not a field: {line!r}")
                    continue
                if name in fields:
                    fault(f"copyright: {name} twice in one paragraph")
                last = name
                fields[name] = (value.strip(), [])
        out.append(fields)
    return out


def license_names(expression):
    return [n for n in re.split(r"\s+(?:and|or)\s+|[(),]|\s+with\s+\S+\s+exception", expression) if n.strip()]


def pattern(files):
    """DEP-5 Files patterns as one regex: * matches anything, slashes too; ? one character."""
    parts = []
    for glob in files.split():
        parts.append("".join(".*" if c == "*" else "." if c == "?" else re.escape(c) for c in glob))
    return re.compile("|".join(f"(?:{p})" for p in parts) + r"\Z")


def check_dep5(paras):
    """The structure DEP-5 asks for; returns the Files paragraphs."""
    header, rest = paras[0], paras[1:]
    if header.get("Format", ("",))[0] != FORMAT:
        fault(f"copyright: the first paragraph does not give Format: {FORMAT}")
    files_paras, texts = [], {}
    for p in rest:
        if "Files" in p:
            for field in ("Copyright", "License"):
                if field not in p or not (p[field][0] or p[field][1]):
                    fault(f"copyright: Files: {p['Files'][0]} ... has no {field}")
            files_paras.append(p)
        elif set(p) - {"Comment"} == {"License"}:
            name, text = p["License"]
            if name in texts:
                fault(f"copyright: two texts for License: {name}")
            if not "".join(text).strip():
                fault(f"copyright: License: {name} has no text")
            texts[name] = "\n".join(text)
        else:
            fault(f"copyright: a paragraph that is neither Files nor License: {sorted(p)}")
    used = set()
    for p in files_paras:
        expression, text = p.get("License", ("", []))
        names = license_names(expression)
        used.update(names)
        if text:
            if len(names) != 1:
                fault(f"copyright: License: {expression} gives one text for several licences")
            continue
        for name in names:
            if name not in texts:
                fault(f"copyright: License: {name} (Files: {p['Files'][0]} ...) has no text")
    for name in texts:
        if name not in used:
            fault(f"copyright: License: {name} is named by no Files paragraph")
    for sentence in EXPAT_TEXT:
        if sentence not in " ".join(texts.get("Expat", "").split()):
            fault(f"copyright: the Expat licence lacks {sentence!r}")
    return files_paras


def check_copyright(root, src):
    path = doc_file(root, "copyright")
    if not path:
        return
    files_paras = check_dep5(paragraphs(path.read_text()))

    def owner(rel):
        """The paragraph that covers a file: the last one whose patterns match it."""
        match = None
        for p in files_paras:
            if pattern(" ".join([p["Files"][0]] + p["Files"][1])).match(rel):
                match = p
        return match

    def notice(p):
        return "" if p is None else " ".join([p["Copyright"][0]] + p["Copyright"][1])

    def licences(p):
        return set() if p is None else set(license_names(p["License"][0]))

    for f in root.rglob("*"):
        if f.is_file() and owner(f.relative_to(root).as_posix()) is None:
            fault(f"copyright: no Files paragraph covers {f.relative_to(root)}")

    binaries = [f for d in ("usr/games", "usr/bin") for f in (root / d).glob(PACKAGE)]
    if len(binaries) != 1:
        fault(f"not one binary {PACKAGE} in usr/games or usr/bin: {binaries}")
        return
    binary = binaries[0].relative_to(root).as_posix()
    p = owner(binary)
    if "Niels Lohmann" not in notice(p) or "Expat" not in licences(p):
        fault(f"copyright: {binary} carries nlohmann/json; its paragraph has {notice(p)!r}, {licences(p)}")
    needed = subprocess.run(["objdump", "-p", str(binaries[0])], capture_output=True, text=True, check=True).stdout
    for soname, author in SHARED:
        if not re.search(rf"NEEDED\s+{re.escape(soname)}", needed) and author not in notice(p):
            fault(f"copyright: {binary} does not link {soname}, so it carries that code, but names no {author}")

    sounds = pathlib.Path(src, "assets", "sounds")
    clips = {s.stem: s.suffix for s in sounds.rglob("*") if s.suffix in (".notes", ".sox", ".wav")}
    for name, kind in sorted(clips.items()):
        rel = f"usr/share/toybox/fx/{name}.ogg"
        if not (root / rel).is_file():
            fault(f"the package has no {rel}")
            continue
        p = owner(rel)
        fluid = "Frank Wen" in notice(p) and "Expat" in licences(p)
        if kind == ".notes" and not fluid:
            fault(f"copyright: {rel} is rendered with the FluidR3 sound font, but its paragraph says {notice(p)!r}")
        if kind != ".notes" and "Frank Wen" in notice(p):
            fault(f"copyright: {rel} is made by sox, not with the FluidR3 sound font")


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    root, metainfo, src = pathlib.Path(sys.argv[1]), sys.argv[2], sys.argv[3]
    check_changelog(root, metainfo)
    check_copyright(root, src)
    for msg in faults:
        print(f"FAIL: {msg}", file=sys.stderr)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
