#!/usr/bin/env python3
"""Splits the browser's content into packs, so the first frame waits for what it shows only.

    tools/web_packs.py CONTENT SOURCES START_SCENE OUT

CONTENT is the built content (tools/web_assets.sh), SOURCES the repository's assets/ folder.
OUT/start/ gets what START_SCENE reads (with the config files), as a folder the page's main
download is made from; OUT/page/packs/NAME.data the other packs, OUT/page/packs.json which
scenes each pack brings and which packs it needs first.

Which file goes where is read from the content itself: a scene, template, state machine or
config file names a picture, a sound, a template or a state machine by a string holding its
resource name. A scene belongs to the pack of the sprite folder named after it
(assets/sprites/ROOM/SCENE/): the room folders make a pack each, the shell's and any other
scene make "shell". A file named only by one room's scenes goes with that room; one named by
the start scene is in the start; anything else named by scenes is "shell". A file no content
names (a behaviour's code picks it) goes by its source folder: under a room's folder with that
room, elsewhere with "shell". So a new game's files fall in its room's pack with no list.

A pack file is a 4-byte little-endian length, that many bytes of JSON ([[path, size], ...]),
then the files' bytes in that order. Outputs are written only when they change. A file of the
content that is no regular file (a FIFO, a link to itself or to nothing) stops it, named.
"""
import json
import os
import shutil
import stat
import struct
import sys

SHELL = "shell"
START = "start"


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def strings_in(value):
    if isinstance(value, str):
        yield value
    elif isinstance(value, list):
        for v in value:
            yield from strings_in(v)
    elif isinstance(value, dict):
        for k, v in value.items():
            yield k
            yield from strings_in(v)


def referenced(content, rel):
    """The content files a JSON file names (scenes are never among them: a link is a load)."""
    out = set()
    for s in strings_in(read_json(os.path.join(content, rel))):
        for cand in (s + ".png", s + ".ogg", "templates/" + s + ".json", "anim/" + s + ".json"):
            if cand != rel and os.path.isfile(os.path.join(content, cand)):
                out.add(cand)
    return out


def closure(content, roots, cache):
    seen, todo = set(), list(roots)
    while todo:
        rel = todo.pop()
        if rel in seen:
            continue
        seen.add(rel)
        if rel.endswith(".json"):
            if rel not in cache:
                cache[rel] = referenced(content, rel)
            todo.extend(cache[rel] - seen)
    return seen


def source_folders(sources):
    """Built file -> the first folder under assets/sprites or assets/sounds its source is in."""
    out = {}
    for kind, prefix, exts in (("sprites", "", (".svg",)), ("sounds", "fx/", (".notes", ".sox", ".wav"))):
        top = os.path.join(sources, kind)
        for dirpath, _, files in os.walk(top):
            rel = os.path.relpath(dirpath, top)
            folder = "" if rel == "." else rel.split(os.sep)[0]
            for f in files:
                name, ext = os.path.splitext(f)
                if ext in exts:
                    out[prefix + name + (".png" if kind == "sprites" else ".ogg")] = folder
    return out


def scene_packs(content, sources):
    """Scene name -> its pack, by the sprite folder named after it."""
    folder_of = {}
    sprites = os.path.join(sources, "sprites")
    for dirpath, dirs, _ in os.walk(sprites):
        rel = os.path.relpath(dirpath, sprites)
        for d in dirs:
            if rel != ".":
                folder_of.setdefault(d, rel.split(os.sep)[0])
    packs = {}
    for dirpath, _, files in os.walk(os.path.join(content, "scenes")):
        for f in files:
            if f.endswith(".json"):
                rel = os.path.relpath(os.path.join(dirpath, f), os.path.join(content, "scenes"))
                name = rel[: -len(".json")].replace(os.sep, "/")
                top = folder_of.get(os.path.basename(name), SHELL)
                packs[name] = top if top not in (SHELL, "shared", "") else SHELL
    return packs


def kind_of(path):
    """"" for a regular file (or a link to one), else what it is: reading a FIFO would wait for
    ever, a link loop throws."""
    try:
        mode = os.stat(path).st_mode
    except OSError as e:
        return f"cannot be opened ({e.strerror})"
    if stat.S_ISREG(mode):
        return ""
    return "is a FIFO, not a file" if stat.S_ISFIFO(mode) else "is not a regular file"


def all_files(content):
    out = []
    for dirpath, _, files in os.walk(content):  # links to folders are not followed: no loop
        for f in files:
            path = os.path.join(dirpath, f)
            if why := kind_of(path):
                sys.exit(f"error: {path}: {why}")
            out.append(os.path.relpath(path, content).replace(os.sep, "/"))
    return sorted(out)


def assign(content, sources, start_scene):
    """File -> pack; and scene -> pack."""
    files = all_files(content)
    scenes = scene_packs(content, sources)
    if start_scene not in scenes:
        sys.exit(f"error: {content}: no scene \"{start_scene}\" to start in")
    cache = {}
    config = [f for f in files if f.startswith("config/")]
    pack_of = {f: START for f in closure(content, ["scenes/" + start_scene + ".json"] + config, cache)}
    wanted = {}  # file -> the packs of the scenes that name it
    for name, pack in scenes.items():
        if name == start_scene:
            continue
        scene_file = "scenes/" + name + ".json"
        pack_of.setdefault(scene_file, pack)
        for f in closure(content, [scene_file], cache) - {scene_file}:
            wanted.setdefault(f, set()).add(pack)
    rooms = set(scenes.values()) - {SHELL}
    for f, packs in wanted.items():
        if f not in pack_of:
            pack_of[f] = next(iter(packs)) if len(packs) == 1 else SHELL
    folders = source_folders(sources)
    for f in files:
        if f not in pack_of:
            folder = folders.get(f, "")
            pack_of[f] = folder if folder in rooms else SHELL
    scenes[start_scene] = START
    return pack_of, scenes


def write_if_changed(path, data):
    try:
        with open(path, "rb") as f:
            if f.read() == data:
                return False
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    tmp = path + ".tmp"
    with open(tmp, "wb") as f:
        f.write(data)
    os.replace(tmp, path)
    return True


def sync_start(content, files, out):
    """OUT/start holds exactly the start pack's files."""
    keep = set(files)
    for f in files:
        src, dst = os.path.join(content, f), os.path.join(out, f)
        if not os.path.exists(dst) or os.path.getmtime(src) > os.path.getmtime(dst) or \
                os.path.getsize(src) != os.path.getsize(dst):
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copy2(src, dst)
    for dirpath, _, names in os.walk(out, topdown=False):
        for n in names:
            rel = os.path.relpath(os.path.join(dirpath, n), out).replace(os.sep, "/")
            if rel not in keep:
                os.remove(os.path.join(dirpath, n))
        if dirpath != out and not os.listdir(dirpath):
            os.rmdir(dirpath)


def pack_bytes(content, files):
    index, parts = [], []
    for f in files:
        with open(os.path.join(content, f), "rb") as fh:
            data = fh.read()
        index.append([f, len(data)])
        parts.append(data)
    head = json.dumps(index, separators=(",", ":")).encode()
    return struct.pack("<I", len(head)) + head + b"".join(parts)


def main(argv):
    if len(argv) != 5:
        sys.exit(__doc__.split("\n\n")[1])
    content, sources, start_scene, out = argv[1:]
    pack_of, scenes = assign(content, sources, start_scene)
    by_pack = {}
    for f, p in sorted(pack_of.items()):
        by_pack.setdefault(p, []).append(f)
    sync_start(content, by_pack.get(START, []), os.path.join(out, "start"))
    page = os.path.join(out, "page")
    # The shell first (the menu and the room screens), then the rooms in the order of their
    # scenes' names (jogo1_* before jogo2_*: the menu's order).
    first_scene = {}
    for s, sp in scenes.items():
        first_scene[sp] = min(first_scene.get(sp, s), s)
    rooms = [p for p in by_pack if p not in (START, SHELL)]
    order = [SHELL] + sorted(rooms, key=lambda p: (first_scene.get(p, "~"), p))
    manifest = {"packs": []}
    for p in order:
        data = pack_bytes(content, by_pack.get(p, []))
        write_if_changed(os.path.join(page, "packs", p + ".data"), data)
        manifest["packs"].append({
            "name": p, "file": "packs/" + p + ".data", "bytes": len(data),
            "needs": [] if p == SHELL else [SHELL],
            "scenes": sorted(s for s, sp in scenes.items() if sp == p)})
    stale = {p + ".data" for p in order}
    for n in os.listdir(os.path.join(page, "packs")):
        if n not in stale:
            os.remove(os.path.join(page, "packs", n))
    write_if_changed(os.path.join(page, "packs.json"), (json.dumps(manifest, indent=1) + "\n").encode())
    for p in [START] + order:
        files = by_pack.get(p, [])
        size = sum(os.path.getsize(os.path.join(content, f)) for f in files)
        print(f"web packs: {p:8} {len(files):4d} file(s) {size:9d} bytes")


if __name__ == "__main__":
    main(sys.argv)
