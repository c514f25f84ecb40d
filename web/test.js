// The game in a real browser (Debian's chromium, driven by playwright-core): it loads and shows
// the menu, taps walk menu -> room -> game -> back (also on a screen held upright, where the game
// is drawn turned), three fingers play three keys at once, the mute setting survives a reload,
// and the page looks like the desktop's own render of the same scenes at phone and tablet sizes.
// The page's screen (test_screen.js) and the page as an app (test_app.js) are tested with it.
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
