// The game in a real browser (Debian's chromium, driven by playwright-core): it loads and shows
// the menu, its first frame comes soon on slow links while the rooms' content follows in packs,
// a scene asked for before its pack is in opens once the pack comes, taps walk menu -> room -> game
// -> back for every game (also on a screen held upright, where the game is drawn turned), three
// fingers play three keys at once, the mute setting survives a reload, and the page looks like the
// desktop's own render of the same scenes at phone and tablet sizes. The page's screen
// (test_screen.js) and the page as an app (test_app.js) are tested with it.
//   node web/test.js PAGE_DIR DESKTOP_GAME OUT_DIR
"use strict";
const { test } = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const path = require("path");
const { execFileSync } = require("child_process");
const t = require("./test_support.js");
const { sizes, open, state, active, waitFor, inScene, where, tap, compare, menuFps } = t;

test("the page loads, shows its first frame soon and reaches the menu", async () => {
  const page = await open(sizes.tablet);
  const ms = await page.evaluate(() => window.page.firstFrameMs);
  console.log(`first frame ${Math.round(ms)} ms after the page was asked for`);
  await waitFor(page, "the menu after the splash", (s) => s.scene === "menu", 20000);
  const fps = await menuFps(page);
  console.log(`menu: ${fps.toFixed(1)} frames a second`);
  assert.ok(fps > 0, "the menu's frames go on");
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
});

// Chromium's own throttling on a fresh context (nothing cached): the page as a phone on a slow
// link gets it. The figures are printed as the benchmark's; the bounds leave room for a busy
// machine.
const links = [
  { label: "10 Mbit/s, 40 ms", bitsPerSecond: 10e6, latencyMs: 40, goalMs: 2000, boundMs: 5000, room: true },
  { label: "1.6 Mbit/s, 150 ms", bitsPerSecond: 1.6e6, latencyMs: 150, goalMs: 8000, boundMs: 16000, room: false },
];
for (const link of links) {
  test(`on a ${link.label} link the first frame comes soon, the rest of the content after it`, async () => {
    const ctx = await t.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
    const page = await ctx.newPage();
    const problems = [];
    page.on("pageerror", (e) => problems.push(String(e)));
    page.problems = problems;
    const cdp = await ctx.newCDPSession(page);
    await cdp.send("Network.enable");
    await cdp.send("Network.emulateNetworkConditions", {
      offline: false, latency: link.latencyMs,
      downloadThroughput: link.bitsPerSecond / 8, uploadThroughput: link.bitsPerSecond / 8,
    });
    await page.goto(t.base + "?seed=1");
    await page.waitForFunction(() => window.page.firstFrameMs !== null || window.page.error, null, { timeout: 120000 });
    assert.strictEqual(await page.evaluate(() => window.page.error), null);
    const ms = await page.evaluate(() => window.page.firstFrameMs);
    console.log(`benchmark: first frame on a ${link.label} link: ${Math.round(ms)} ms (goal ${link.goalMs} ms)`);
    assert.ok(ms < link.boundMs, `first frame after ${Math.round(ms)} ms on a ${link.label} link`);
    // The splash goes on to the menu once the shell's pack is in, before the rooms' packs.
    await waitFor(page, "the menu's shop windows", (s) => s.scene === "menu" && active(s, "quar2"), 120000);
    const menuMs = await page.evaluate(() => performance.now());
    const packs = await page.evaluate(() => Module.contentPacks.status());
    console.log(`benchmark: menu on a ${link.label} link: ${Math.round(menuMs)} ms; packs in: ` +
      Object.entries(packs).map(([n, p]) => `${n} ${p.arrivedMs === null ? p.state : Math.round(p.arrivedMs) + " ms"}`).join(", "));
    assert.strictEqual(packs.shell.state, "in");
    if (link.room) {
      await page.waitForTimeout(500);
      await tap(page, "quar2");
      await inScene(page, "quarto2");
      console.log(`benchmark: room on a ${link.label} link: ${Math.round(await page.evaluate(() => performance.now()))} ms`);
    }
    assert.deepStrictEqual(page.problems, []);
    await ctx.close();
  });
}

// A scene asked for while its pack is held back: the scene on screen goes on (frames, taps) and
// the load happens once the pack comes, no error and no lost tap.
const heldBack = [
  { what: "the splash, at its end, waits for the shell's pack and goes on to the menu",
    pack: "shell", query: "?seed=1", from: "splash", to: "menu" },
  { what: "a game tapped before its room's pack is in keeps the room on screen, then opens",
    pack: "toys", query: "?scene=quarto1&seed=1", from: "quarto1", tile: "q1b1", to: "jogo1_1" },
];
for (const c of heldBack) {
  test(c.what, async () => {
    const ctx = await t.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
    let release;
    const released = new Promise((r) => { release = r; });
    await ctx.route(`**/packs/${c.pack}.data`, async (route) => {
      await released;
      await route.continue();
    });
    const packs = (page) => page.evaluate(() => Module.contentPacks.status());
    const page = await open(null, c.query, ctx);
    if (c.tile) {
      await waitFor(page, `the tile ${c.tile}`, (s) => s.scene === c.from && active(s, c.tile));
      await page.waitForTimeout(500);
      await tap(page, c.tile);
    }
    // The game asks for the pack, then keeps its scene while it waits.
    const until = Date.now() + 30000;
    while ((await packs(page))[c.pack].askedMs === null) {
      assert.ok(Date.now() < until, `the game never asked for the pack "${c.pack}"`);
      await page.waitForTimeout(50);
    }
    const f0 = (await state(page)).frame;
    const held = await waitFor(page, "frames going on", (s) => s.frame > f0 + 30);
    assert.strictEqual(held.scene, c.from, `"${c.from}" stays while its pack is on its way`);
    assert.strictEqual((await packs(page))[c.pack].state, "coming");
    release();
    await inScene(page, c.to);
    if (c.tile) {
      // The game plays on as any: its back button leads to the room.
      await page.waitForTimeout(500);
      await tap(page, "voltar");
      await inScene(page, c.from);
    }
    assert.deepStrictEqual(page.problems, []);
    await ctx.close();
  });
}

test("every room's tiles open their games, and back returns to the room", async () => {
  const page = await open(sizes.tablet, "?scene=menu&seed=1");
  const numbered = (s, re) => s.objects.filter((o) => o.active && re.test(o.name)).map((o) => o.name)
    .sort((a, b) => a.localeCompare(b, "en", { numeric: true }));
  const menu = await waitFor(page, "the menu's shop windows", (s) => s.scene === "menu" && active(s, "quar1"), 30000);
  const windows = numbered(menu, /^quar\d+$/);
  assert.ok(windows.length > 1, "the menu shows the rooms' windows");
  let games = 0;
  for (const w of windows) {
    const r = w.slice("quar".length);
    await waitFor(page, `the menu's window ${w}`, (s) => s.scene === "menu" && active(s, w), 30000);
    await page.waitForTimeout(400);
    await tap(page, w);
    const room = await inScene(page, `quarto${r}`);
    const tiles = numbered(room, new RegExp(`^q${r}b\\d+$`));
    assert.ok(tiles.length > 0, `room ${r} shows its tiles`);
    for (const t of tiles) {
      await page.waitForTimeout(400);
      await tap(page, t);
      await inScene(page, `jogo${r}_${t.slice(`q${r}b`.length)}`);
      await page.waitForTimeout(400);
      await tap(page, "voltar");
      await inScene(page, `quarto${r}`);
      ++games;
    }
    await page.waitForTimeout(400);
    await tap(page, "menu");
    await inScene(page, "menu");
  }
  console.log(`tour: ${games} games opened from ${windows.length} rooms`);
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
});

test("the first tap takes the whole screen and starts the sound", async () => {
  const page = await open(sizes.phone, "?scene=menu&seed=1");
  const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
  assert.notStrictEqual(await audio(), "none", "the game opened no sound");
  assert.strictEqual(await page.evaluate(() => document.fullscreenElement), null);
  await page.touchscreen.tap(100, 200);
  await page.waitForFunction(() => document.fullscreenElement !== null, null, { timeout: 5000 });
  await page.waitForFunction(() => Module.SDL2.audioContext.state === "running", null, { timeout: 5000 });
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
});

test("taps walk from the menu into a room, a game and back, either way round", async () => {
  for (const label of ["tablet", "phonePortrait"]) {
    const page = await open(sizes[label], "?scene=menu&seed=1");
    await waitFor(page, "the menu's shop windows", (s) => s.scene === "menu" && active(s, "quar3"), 30000);
    for (const [button, next] of [["quar3", "quarto3"], ["q3b1", "jogo3_1"], ["voltar", "quarto3"], ["menu", "menu"]]) {
      await page.waitForTimeout(500);
      await tap(page, button);
      await inScene(page, next);
    }
    assert.deepStrictEqual(page.problems, [], label);
    await page.context().close();
  }
});

test("three fingers at once play three keys, each under its own marker", async () => {
  const page = await open(sizes.tablet, "?scene=jogo3_1&seed=1");
  await inScene(page, "jogo3_1");
  await page.waitForTimeout(300);
  const keys = ["tecla2", "tecla6", "tecla10"];
  const points = [];
  for (const [i, k] of keys.entries()) {
    const p = await where(page, k);
    points.push({ x: p.x, y: p.y, id: i + 1, radiusX: 4, radiusY: 4, force: 1 });
  }
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: points });
  const markers = (st) => st.objects.filter((o) => o.active && /^Touch/.test(o.name));
  const playing = (st) => st.objects.filter((o) => o.active && o.sound && o.sound.playing).map((o) => o.name);
  const s = await waitFor(page, "three markers and three notes", (st) => markers(st).length === 3 && playing(st).length === 3);
  assert.deepStrictEqual(playing(s).sort(), [...keys].sort());
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
  await waitFor(page, "markers gone", (st) => !st.objects.some((o) => o.active && /^Touch/.test(o.name)));
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
});

test("the mute button's setting survives a reload", async () => {
  const ctx = await t.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  let page = await open(null, "?scene=menu&seed=1", ctx);
  await waitFor(page, "the menu's mute button", (s) => s.scene === "menu" && active(s, "mutar"), 30000);
  await page.waitForTimeout(500);
  const before = await state(page);
  const icon = (s) => active(s, "mutar").sprite?.image || active(s, "mutar").ui_image?.image;
  assert.strictEqual(icon(before), "btmuteon");
  await tap(page, "mutar");
  const muted = await waitFor(page, "the mute button pressed", (s) => icon(s) === "btmuteoff");
  await page.waitForTimeout(500);  // the browser's database is written in the background
  await page.reload();
  await page.waitForFunction(() => window.page.firstFrameMs !== null);
  const after = await waitFor(page, "the menu again", (s) => s.scene === "menu" && active(s, "mutar"), 30000);
  assert.deepStrictEqual(after.settings, muted.settings);
  assert.strictEqual(icon(after), "btmuteoff");
  // And back: a second press unmutes, and that is kept too.
  await tap(page, "mutar");
  await waitFor(page, "unmuted", (s) => icon(s) === "btmuteon");
  await page.waitForTimeout(500);
  await page.reload();
  await page.waitForFunction(() => window.page.firstFrameMs !== null);
  const again = await waitFor(page, "the menu once more", (s) => s.scene === "menu" && active(s, "mutar"), 30000);
  assert.strictEqual(icon(again), "btmuteon");
  await ctx.close();
});

// Held upright, the page shows the landscape game turned: the desktop renders it landscape and
// the picture is turned before the two are compared.
test("the page looks like the desktop's render of the same scenes, at phone and tablet sizes", async () => {
  const frames = 240;
  for (const scene of ["menu", "quarto3", "jogo3_1"]) {
    for (const [label, size] of Object.entries(sizes)) {
      const desk = path.join(t.outDir, `${scene}-${label}-desktop.png`);
      const web = path.join(t.outDir, `${scene}-${label}-browser.png`);
      const upright = size[1] > size[0];
      const deskSize = upright ? [size[1], size[0]] : size;
      execFileSync(t.desktopGame, ["--headless", "--scene", scene, "--frames", String(frames), "--seed", "1",
        "--size", `${deskSize[0]}x${deskSize[1]}`, "--screenshot", desk, "--settings", path.join(t.outDir, "desktop-settings")],
        { env: { ...process.env, SDL_AUDIODRIVER: "dummy", SDL_VIDEODRIVER: "dummy" }, stdio: ["ignore", "ignore", "inherit"] });
      const page = await open(size, `?scene=${scene}&seed=1`);
      await waitFor(page, `frame ${frames}`, (s) => s.frame >= frames, 30000);
      await page.screenshot({ path: web });
      const d = await compare(page, desk, web, upright);
      console.log(`${scene} ${label} ${size.join("x")}: mean difference ${d.mean?.toFixed(2)}, plainly different blocks ${(100 * d.badShare).toFixed(2)} %`);
      assert.ok(!d.size, `${scene} ${label}: sizes differ: ${d.size}`);
      assert.ok(d.mean < 6 && d.badShare < 0.02, `${scene} ${label}: the browser's picture differs from the desktop's (${web})`);
      assert.deepStrictEqual(page.problems, []);
      await page.context().close();
    }
  }
});

require("./test_screen.js");
require("./test_app.js");
