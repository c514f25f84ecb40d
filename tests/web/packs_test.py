#!/usr/bin/env python3
"""tools/web_packs.py: which pack each file of a small made-up content falls in, the pack files
read back as the page reads them, unchanged outputs left alone, and, over the game's own
content when given, that every file a scene names comes with the scene or before it.

    packs_test.py WEB_PACKS_PY [CONTENT SOURCES]
"""
import json
import os
import struct
import subprocess
import sys
import tempfile
import unittest

PACKER = None
REAL = None  # (content, sources) of the game, when given


def write(path, text=""):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(text)


def scene(*objects):
    return json.dumps({"objects": list(objects)})


def sprite_object(name, sprite, clip=None):
    comps = [{"type": "SpriteRenderer", "sprite": sprite}]
    if clip:
        comps.append({"type": "AudioSource", "clip": clip})
    return {"name": name, "components": comps}


def read_pack(path):
    with open(path, "rb") as f:
        data = f.read()
    n = struct.unpack("<I", data[:4])[0]
    index = json.loads(data[4:4 + n])
    files, at = {}, 4 + n
    for rel, size in index:
        files[rel] = data[at:at + size]
        at += size
    assert at == len(data), "bytes after the last file"
    return files


def run_packer(content, sources, start, out):
    return subprocess.run([sys.executable, PACKER, content, sources, start, out], check=True,
                          capture_output=True, text=True)


class Packs:
    """The packer's outputs as the page and the game see them."""

    def __init__(self, out):
        self.out = out
        with open(os.path.join(out, "page", "packs.json"), encoding="utf-8") as f:
            self.manifest = json.load(f)
        self.where = {}
        for dirpath, _, names in os.walk(os.path.join(out, "start")):
            for n in names:
                rel = os.path.relpath(os.path.join(dirpath, n), os.path.join(out, "start")).replace(os.sep, "/")
                self.where[rel] = "start"
        self.contents = {}
        for p in self.manifest["packs"]:
            self.contents[p["name"]] = read_pack(os.path.join(out, "page", p["file"]))
            for rel in self.contents[p["name"]]:
                assert rel not in self.where, f"{rel} in two packs"
                self.where[rel] = p["name"]

    def scene_pack(self, name):
        for p in self.manifest["packs"]:
            if name in p["scenes"]:
                return p
        return None


class MadeUpContent(unittest.TestCase):
    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        t = self.tmp.name
        self.content, self.sources, self.out = (os.path.join(t, d) for d in ("content", "assets", "out"))
        c, s = self.content, self.sources
        # The sources' folders say which scene a picture is for; only names matter to the packer.
        for rel in ("sprites/shell/splash/logo.svg", "sprites/shell/menu/placa.svg",
                    "sprites/shell/quarto1/fundo_quarto1.svg", "sprites/shell/bt_voltar.svg",
                    "sprites/toys/jogo1_1/cenario1_1.svg", "sprites/toys/jogo1_1/so_no_codigo.svg",
                    "sprites/toys/jogo1_2/cenario1_2.svg", "sprites/toys/shared/peca.svg",
                    "sprites/music/jogo3_1/cenario3_1.svg", "sprites/shared/estrela.svg",
                    "sounds/musica.notes", "sounds/clique.sox", "sounds/music/nota1.notes",
                    "sounds/toys/buzina.sox"):
            write(os.path.join(s, rel))
        for name in ("logo", "placa", "fundo_quarto1", "bt_voltar", "cenario1_1", "so_no_codigo", "cenario1_2",
                     "peca", "cenario3_1", "estrela"):
            write(os.path.join(c, name + ".png"), "png " + name)
        for name in ("musica", "clique", "nota1", "buzina"):
            write(os.path.join(c, "fx", name + ".ogg"), "ogg " + name)
        write(os.path.join(c, "config/ads.json"), json.dumps({"houseBanner": "estrela"}))
        write(os.path.join(c, "templates/musica.json"), json.dumps(
            {"name": "musica", "components": [{"type": "AudioSource", "clip": "fx/musica"}]}))
        write(os.path.join(c, "templates/game_scene.json"), json.dumps(
            {"name": "interface", "children": [sprite_object("voltar", "bt_voltar", "fx/clique")]}))
        write(os.path.join(c, "anim/peca_pula.json"), json.dumps({"states": {"a": {"sprite": "peca"}}}))
        write(os.path.join(c, "scenes/splash.json"), scene({"template": "musica"}, sprite_object("logo", "logo")))
        write(os.path.join(c, "scenes/menu.json"), scene({"template": "musica"}, sprite_object("placa", "placa")))
        write(os.path.join(c, "scenes/quarto1.json"), scene(sprite_object("fundo", "fundo_quarto1")))
        write(os.path.join(c, "scenes/jogo1_1.json"), scene(
            {"template": "game_scene"}, sprite_object("fundo", "cenario1_1", "fx/buzina"),
            {"name": "p", "components": [{"type": "Animator", "controller": "peca_pula"}]}))
        write(os.path.join(c, "scenes/jogo1_2.json"), scene(
            {"template": "game_scene"}, sprite_object("fundo", "cenario1_2"), sprite_object("p", "peca"),
            # A link to another scene is a load, not content of this one.
            {"name": "ir", "components": [{"type": "botao", "cena": "jogo3_1"}]}))
        write(os.path.join(c, "scenes/jogo3_1.json"), scene(
            {"template": "game_scene"}, sprite_object("fundo", "cenario3_1"), sprite_object("e", "estrela")))
        run_packer(c, s, "splash", self.out)
        self.packs = Packs(self.out)

    def tearDown(self):
        self.tmp.cleanup()

    def test_each_file_falls_in_its_pack(self):
        cases = [
            # what the first scene reads, and the config
            ("scenes/splash.json", "start"), ("logo.png", "start"), ("templates/musica.json", "start"),
            ("fx/musica.ogg", "start"), ("config/ads.json", "start"),
            # named by the start and by others: with the start
            ("estrela.png", "start"),
            # the menu and the room screens, and what games of several rooms share
            ("scenes/menu.json", "shell"), ("placa.png", "shell"), ("scenes/quarto1.json", "shell"),
            ("fundo_quarto1.png", "shell"), ("templates/game_scene.json", "shell"), ("bt_voltar.png", "shell"),
            ("fx/clique.ogg", "shell"),
            # one room's games: its pack, through a state machine too
            ("scenes/jogo1_1.json", "toys"), ("cenario1_1.png", "toys"), ("fx/buzina.ogg", "toys"),
            ("anim/peca_pula.json", "toys"), ("peca.png", "toys"), ("scenes/jogo1_2.json", "toys"),
            ("scenes/jogo3_1.json", "music"), ("cenario3_1.png", "music"),
            # named by no content: by the folder of its source
            ("so_no_codigo.png", "toys"), ("fx/nota1.ogg", "music"),
        ]
        for rel, pack in cases:
            with self.subTest(rel):
                self.assertEqual(self.packs.where.get(rel), pack)
        made = set()
        for dirpath, _, names in os.walk(self.content):
            made |= {os.path.relpath(os.path.join(dirpath, n), self.content).replace(os.sep, "/") for n in names}
        self.assertEqual(set(self.packs.where), made, "every file in one pack")

    def test_the_list_says_which_scenes_each_pack_brings_and_what_it_needs(self):
        cases = [("menu", "shell", []), ("quarto1", "shell", []), ("jogo1_1", "toys", ["shell"]),
                 ("jogo1_2", "toys", ["shell"]), ("jogo3_1", "music", ["shell"]), ("splash", None, None)]
        for name, pack, needs in cases:
            with self.subTest(name):
                p = self.packs.scene_pack(name)
                self.assertEqual(p and p["name"], pack)
                if p:
                    self.assertEqual(p["needs"], needs)
        self.assertEqual([p["name"] for p in self.packs.manifest["packs"]], ["shell", "toys", "music"],
                         "the shell is fetched first, then the rooms in the order of their scenes")

    def test_pack_files_hold_the_files_bytes(self):
        self.assertEqual(self.packs.contents["toys"]["cenario1_1.png"], b"png cenario1_1")
        self.assertEqual(self.packs.contents["music"]["fx/nota1.ogg"], b"ogg nota1")
        for p in self.packs.manifest["packs"]:
            self.assertEqual(os.path.getsize(os.path.join(self.out, "page", p["file"])), p["bytes"])

    def test_an_unchanged_run_rewrites_nothing_and_a_moved_file_leaves_its_old_pack(self):
        def stamps():
            out = {}
            for dirpath, _, names in os.walk(self.out):
                for n in names:
                    out[os.path.join(dirpath, n)] = os.stat(os.path.join(dirpath, n)).st_mtime_ns
            return out
        before = stamps()
        run_packer(self.content, self.sources, "splash", self.out)
        self.assertEqual(stamps(), before)
        # The splash stops naming the star: it goes to the music room, the only one left naming it.
        write(os.path.join(self.content, "config/ads.json"), "{}")
        write(os.path.join(self.content, "scenes/splash.json"), scene(sprite_object("logo", "logo")))
        run_packer(self.content, self.sources, "splash", self.out)
        packs = Packs(self.out)
        self.assertEqual(packs.where["estrela.png"], "music")
        self.assertFalse(os.path.exists(os.path.join(self.out, "start", "estrela.png")))

    def test_a_start_scene_that_is_not_there_fails(self):
        r = subprocess.run([sys.executable, PACKER, self.content, self.sources, "abertura", self.out],
                           capture_output=True, text=True)
        self.assertNotEqual(r.returncode, 0)
        self.assertIn('no scene "abertura"', r.stderr)

    def test_a_file_that_is_no_file_fails_naming_it(self):
        # Read as a file, a FIFO would wait for ever and a link to itself would throw.
        cases = [("a FIFO", os.mkfifo, "is a FIFO, not a file"),
                 ("a link to itself", lambda p: os.symlink(os.path.basename(p), p), "cannot be opened"),
                 ("a link to nothing", lambda p: os.symlink("sumiu.json", p), "cannot be opened")]
        for name, make, why in cases:
            with self.subTest(name):
                path = os.path.join(self.content, "scenes", "ruim.json")
                make(path)
                try:
                    r = subprocess.run([sys.executable, PACKER, self.content, self.sources, "splash", self.out],
                                       capture_output=True, text=True, timeout=60)
                finally:
                    os.remove(path)
                self.assertNotEqual(r.returncode, 0)
                self.assertIn(path + ": " + why, r.stderr)


@unittest.skipUnless(len(sys.argv) > 3, "no game content given")
class GameContent(unittest.TestCase):
    def test_every_file_a_scene_names_comes_with_it_or_before_it(self):
        content, sources = REAL
        with tempfile.TemporaryDirectory() as out:
            run_packer(content, sources, "splash", out)
            packs = Packs(out)
            sys.path.insert(0, os.path.dirname(PACKER))
            import web_packs
            cache = {}
            for p in packs.manifest["packs"]:
                allowed = {"start", p["name"], *p["needs"]}
                for s in p["scenes"]:
                    for rel in web_packs.closure(content, ["scenes/" + s + ".json"], cache):
                        with self.subTest(scene=s, file=rel):
                            self.assertIn(packs.where.get(rel), allowed)
            # The games' content is not in what the first frame waits for.
            self.assertFalse([f for f in packs.where if packs.where[f] == "start" and f.startswith("scenes/jogo")])


if __name__ == "__main__":
    PACKER = os.path.abspath(sys.argv[1])
    if len(sys.argv) > 3:
        REAL = (os.path.abspath(sys.argv[2]), os.path.abspath(sys.argv[3]))
    unittest.main(argv=sys.argv[:1])
