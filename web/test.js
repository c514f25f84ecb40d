// The game in a real browser (Debian's chromium, driven by playwright-core): it loads and shows
// the menu, taps walk menu -> room -> game -> back (also on a screen held upright, where the game
// is drawn turned), three fingers play three keys at once, the mute setting survives a reload,
// the page is an installable app that plays offline, keeps the screen awake while played, runs
// as fast at density 3 as at 1, and looks like the desktop's own render of the same scenes at
// phone and tablet sizes.
//   node web/test.js PAGE_DIR DESKTOP_GAME OUT_DIR
"use strict";
const { test, before, after } = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const path = require("path");
const os = require("os");
const { execFileSync } = require("child_process");
const { serve } = require("./serve.js");

const [pageDir, desktopGame, outDir] = process.argv.slice(2);
if (!pageDir || !desktopGame || !outDir) {
  console.error("usage: node web/test.js PAGE_DIR DESKTOP_GAME OUT_DIR");
  process.exit(2);
}
const { chromium } = require(require.resolve("playwright-core", { paths: [outDir, process.cwd()] }));
fs.mkdirSync(outDir, { recursive: true });

let server, browser, base;
const sizes = { phone: [844, 390], phonePortrait: [390, 844], tablet: [1024, 768], tabletPortrait: [768, 1024] };

async function open(size, query = "", context = null, density = 1) {
  const ctx = context ||
    (await browser.newContext({ viewport: { width: size[0], height: size[1] }, deviceScaleFactor: density, hasTouch: true }));
  const page = await ctx.newPage();
  const problems = [];
  page.on("pageerror", (e) => problems.push(String(e)));
  page.on("console", (m) => { if (/^error:|abort|exception/i.test(m.text())) problems.push(m.text()); });
  page.problems = problems;
  await page.goto(/^https?:/.test(query) ? query : base + query);  // a full address: another server
  await page.waitForFunction(() => window.page.firstFrameMs !== null || window.page.error, null, { timeout: 20000 });
  assert.strictEqual(await page.evaluate(() => window.page.error), null);
  return page;
}

const state = (page) => page.evaluate(() => JSON.parse(UTF8ToString(Module._game_dump())));
const active = (s, name) => s.objects.find((o) => o.active && o.name === name);

async function waitFor(page, what, test, timeout = 15000) {
  const until = Date.now() + timeout;
  for (;;) {
    const s = await state(page);
    if (test(s)) return s;
    if (Date.now() > until) assert.fail(`${what}: not reached; scene "${s.scene}", frame ${s.frame}`);
    await page.waitForTimeout(50);
  }
}
const inScene = (page, name) => waitFor(page, `scene "${name}"`, (s) => s.scene === name && s.frame > 0);

// Where an object is on the page, in CSS pixels.
async function where(page, name) {
  const s = await state(page);
  const o = active(s, name);
  assert.ok(o, `no active object "${name}" in "${s.scene}"`);
  return page.evaluate(([x, y]) => {
    const [fx, fy] = UTF8ToString(Module._game_screen_point(x, y)).split(" ").map(Number);
    const r = Module.canvas.getBoundingClientRect();
    return { x: r.left + fx * r.width, y: r.top + fy * r.height };
  }, o.position);
}
async function tap(page, name) {
  const p = await where(page, name);
  await page.touchscreen.tap(p.x, p.y);
}

// Mean difference (0..255) of two pictures of one size, compared in 8 x 8 blocks so that a
// shift of a pixel or a soft edge counts little and a missing or wrong thing counts a lot; and
// the share of blocks that differ plainly. `turnA`: picture A is first turned a quarter
// clockwise, as the page turns the game on a screen held upright.
async function compare(page, pngA, pngB, turnA = false) {
  return page.evaluate(async ([a, b, turnA]) => {
    const load = async (d, turn) => {
      const img = await createImageBitmap(await (await fetch("data:image/png;base64," + d)).blob());
      const w = turn ? img.height : img.width, h = turn ? img.width : img.height;
      const c = new OffscreenCanvas(w, h);
      const g = c.getContext("2d");
      if (turn) { g.translate(w, 0); g.rotate(Math.PI / 2); }
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, w, h);
    };
    const A = await load(a, turnA), B = await load(b, false);
    if (A.width !== B.width || A.height !== B.height) return { size: `${A.width}x${A.height} vs ${B.width}x${B.height}` };
    let sum = 0, blocks = 0, bad = 0;
    for (let by = 0; by + 8 <= A.height; by += 8)
      for (let bx = 0; bx + 8 <= A.width; bx += 8) {
        let d = 0;
        for (let ch = 0; ch < 3; ++ch) {
          let sa = 0, sb = 0;
          for (let y = by; y < by + 8; ++y)
            for (let x = bx; x < bx + 8; ++x) { const i = (y * A.width + x) * 4 + ch; sa += A.data[i]; sb += B.data[i]; }
          d += Math.abs(sa - sb) / 64;
        }
        d /= 3;
        sum += d; ++blocks; if (d > 32) ++bad;
      }
    return { mean: sum / blocks, badShare: bad / blocks };
  }, [fs.readFileSync(pngA).toString("base64"), fs.readFileSync(pngB).toString("base64"), turnA]);
}

before(async () => {
  server = await serve(pageDir, 0);
  base = `http://127.0.0.1:${server.address().port}/`;
  // The browser's own sound policy stays: the first tap has to unlock the sound.
  const args = ["--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args });
});
after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

// Logic frames a second in the menu, measured over two seconds of the browser's own time.
async function menuFps(page) {
  const f0 = (await state(page)).frame, t0 = await page.evaluate(() => performance.now());
  await page.waitForTimeout(2000);
  const f1 = (await state(page)).frame, t1 = await page.evaluate(() => performance.now());
  return ((f1 - f0) * 1000) / (t1 - t0);
}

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

// The canvas' pixels: the page's size times the density, up to 2 and to a budget of 600 000
// pixels, never below the page's own; a screen held upright gets the landscape game turned, so
// the canvas stays landscape.
test("the canvas has the page's pixels times the density, capped, turned on a screen held upright", async () => {
  const cases = [
    { viewport: [844, 390], density: 1, canvas: [844, 390] },
    { viewport: [640, 360], density: 1.25, canvas: [800, 450] },   // under both caps
    { viewport: [400, 300], density: 3, canvas: [800, 600] },      // density 2 at most
    { viewport: [844, 390], density: 2, canvas: [1140, 527] },     // the pixel budget
    { viewport: [844, 390], density: 3, canvas: [1140, 527] },
    { viewport: [390, 844], density: 3, canvas: [1140, 527] },     // upright: turned
    { viewport: [1024, 768], density: 2, canvas: [1024, 768] },    // never below the page's pixels
    { viewport: [768, 1024], density: 1, canvas: [1024, 768] },
  ];
  for (const c of cases) {
    const what = `${c.viewport.join("x")} at density ${c.density}`;
    const page = await open(c.viewport, "?scene=menu&seed=1", null, c.density);
    await waitFor(page, `the game at ${what}`, (st) => st.frame > 1);
    assert.deepStrictEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), c.canvas, what);
    await page.context().close();
  }
});

test("a turn of the device turns the game, and taps land where it shows", async () => {
  const ctx = await browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true });
  const page = await open(null, "?scene=menu&seed=1", ctx);
  await page.setViewportSize({ width: 390, height: 844 });
  await page.waitForFunction(() => Module.screen.turned && getComputedStyle(Module.canvas).transform !== "none", null, { timeout: 5000 });
  await waitFor(page, "the menu's shop windows", (s) => s.scene === "menu" && active(s, "quar1"), 30000);
  assert.deepStrictEqual(await page.evaluate(() => [Module.canvas.width, Module.canvas.height]), [1140, 527]);
  // A tap lands where the picture shows the shop window, turned.
  await page.waitForTimeout(500);
  await tap(page, "quar1");
  await inScene(page, "quarto1");
  assert.deepStrictEqual(page.problems, []);
  await ctx.close();
});

// The share of the page that the game's picture covers, from a screenshot: 8 x 8 blocks that
// hold anything brighter than the page's black.
async function coverage(page, png) {
  return page.evaluate(async (d) => {
    const img = await createImageBitmap(await (await fetch("data:image/png;base64," + d)).blob());
    const c = new OffscreenCanvas(img.width, img.height);
    const g = c.getContext("2d");
    g.drawImage(img, 0, 0);
    const px = g.getImageData(0, 0, img.width, img.height).data;
    let blocks = 0, lit = 0;
    for (let by = 0; by + 8 <= img.height; by += 8)
      for (let bx = 0; bx + 8 <= img.width; bx += 8) {
        let any = false;
        for (let y = by; y < by + 8 && !any; ++y)
          for (let x = bx; x < bx + 8 && !any; ++x) {
            const i = (y * img.width + x) * 4;
            any = px[i] + px[i + 1] + px[i + 2] > 24;
          }
        ++blocks;
        if (any) ++lit;
      }
    return lit / blocks;
  }, fs.readFileSync(png).toString("base64"));
}

// An object's picture on the page, in CSS pixels.
async function box(page, name) {
  return page.evaluate((n) => {
    stringToUTF8(n, Module._game_name_buffer(), 256);
    const t = UTF8ToString(Module._game_screen_box());
    if (!t) return null;
    const [x0, y0, x1, y1] = t.split(" ").map(Number);
    const r = Module.canvas.getBoundingClientRect();
    return { width: (x1 - x0) * r.width, height: (y1 - y0) * r.height };
  }, name);
}

test("held upright or not, the game covers the screen and its corner buttons take a finger", async () => {
  const cases = [
    { label: "phonePortrait", scene: "quarto3", buttons: ["menu", "mutar"] },
    { label: "phone", scene: "jogo3_1", buttons: ["voltar"] },
    { label: "tabletPortrait", scene: "quarto3", buttons: [] },
  ];
  for (const c of cases) {
    const page = await open(sizes[c.label], `?scene=${c.scene}&seed=1`, null, 3);
    await inScene(page, c.scene);
    await page.waitForTimeout(1000);
    const shot = path.join(outDir, `cover-${c.label}.png`);
    await page.screenshot({ path: shot });
    const share = await coverage(page, shot);
    console.log(`${c.label}: the game covers ${(100 * share).toFixed(1)} % of the screen`);
    assert.ok(share >= 0.8, `${c.label}: the game covers only ${(100 * share).toFixed(1)} % of the screen (${shot})`);
    for (const name of c.buttons) {
      const b = await box(page, name);
      assert.ok(b, `${c.label}: no picture for "${name}"`);
      console.log(`${c.label}: "${name}" ${b.width.toFixed(1)} x ${b.height.toFixed(1)} CSS px`);
      assert.ok(Math.min(b.width, b.height) >= 44, `${c.label}: "${name}" is ${b.width.toFixed(1)} x ${b.height.toFixed(1)} CSS px`);
    }
    assert.deepStrictEqual(page.problems, []);
    await page.context().close();
  }
});

test("at density 3 the menu runs as fast as at density 1", async () => {
  const fps = {};
  for (const density of [1, 3]) {
    const page = await open(sizes.phone, "?scene=menu&seed=1", null, density);
    await waitFor(page, "the menu", (s) => s.scene === "menu" && s.frame > 30, 30000);
    fps[density] = await menuFps(page);
    await page.context().close();
  }
  console.log(`menu at density 1: ${fps[1].toFixed(1)}, at density 3: ${fps[3].toFixed(1)} frames a second`);
  // Generous: other work shares this machine.
  assert.ok(fps[3] >= 0.7 * fps[1], `the menu at density 3 runs at ${fps[3].toFixed(1)} frames a second, at 1 at ${fps[1].toFixed(1)}`);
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
  const ctx = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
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
      const desk = path.join(outDir, `${scene}-${label}-desktop.png`);
      const web = path.join(outDir, `${scene}-${label}-browser.png`);
      const upright = size[1] > size[0];
      const deskSize = upright ? [size[1], size[0]] : size;
      execFileSync(desktopGame, ["--headless", "--scene", scene, "--frames", String(frames), "--seed", "1",
        "--size", `${deskSize[0]}x${deskSize[1]}`, "--screenshot", desk, "--settings", path.join(outDir, "desktop-settings")],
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

// The page's files as they are in its folder: everything the service worker has to keep.
function pageFiles(dir, prefix = "") {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((f) =>
    f.isDirectory() ? pageFiles(path.join(dir, f.name), `${prefix}${f.name}/`) : [`${prefix}${f.name}`]);
}

test("the browser finds the page installable as an app", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "toybox-profile-"));
  const args = ["--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const ctx = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args, viewport: { width: 1024, height: 768 }, hasTouch: true });
  try {
    const page = await open(null, "?scene=menu&seed=1", ctx);
    await page.waitForFunction(() => window.page.offline !== "none", null, { timeout: 20000 });
    assert.strictEqual(await page.evaluate(() => window.page.offline), "ready");
    const cdp = await ctx.newCDPSession(page);
    const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
    assert.deepStrictEqual(installabilityErrors, []);
    const manifest = await cdp.send("Page.getAppManifest");
    assert.deepStrictEqual(manifest.errors, []);
    const m = JSON.parse(manifest.data);
    assert.strictEqual(m.name, "Toy Box");
    assert.strictEqual(m.display, "fullscreen");
    // The icons are real pictures of the sizes they claim.
    for (const icon of m.icons) {
      const size = await page.evaluate(async (src) => {
        const img = await createImageBitmap(await (await fetch(src)).blob());
        return `${img.width}x${img.height}`;
      }, icon.src);
      assert.strictEqual(size, icon.sizes, icon.src);
    }
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await ctx.close();
    fs.rmSync(profile, { recursive: true, force: true });
  }
});

test("after one visit the game plays with the server gone, from every file of the page", async () => {
  const own = await serve(pageDir, 0);
  const url = `http://127.0.0.1:${own.address().port}/?scene=menu&seed=1`;
  const ctx = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  try {
    let page = await open(null, url, ctx);
    await page.waitForFunction(() => window.page.offline !== "none" && navigator.serviceWorker.controller, null, { timeout: 20000 });
    assert.strictEqual(await page.evaluate(() => window.page.offline), "ready");
    const kept = await page.evaluate(async () => {
      const names = await caches.keys();
      const cache = await caches.open(names.find((n) => n.startsWith("toybox-")));
      return (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1));
    });
    // All but the worker itself, which the browser keeps on its own.
    for (const f of pageFiles(pageDir).filter((f) => f !== "sw.js")) assert.ok(kept.includes(f), `"${f}" of the page is not kept offline`);
    await new Promise((resolve) => { own.close(resolve); own.closeAllConnections(); });
    await page.reload();
    await page.waitForFunction(() => window.page.firstFrameMs !== null || window.page.error, null, { timeout: 20000 });
    assert.strictEqual(await page.evaluate(() => window.page.error), null);
    await waitFor(page, "the menu's shop windows, offline", (s) => s.scene === "menu" && active(s, "quar3"), 30000);
    await page.waitForTimeout(500);
    await tap(page, "quar3");
    await inScene(page, "quarto3");
    assert.deepStrictEqual(page.problems, []);
  } finally {
    await ctx.close();
    own.close();
  }
});

test("the screen is kept awake once the game is tapped, let go while hidden, asked for again on return", async () => {
  const ctx = await browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true });
  // The browser's wake lock, watched; and a page that can be hidden as a switch of apps would.
  await ctx.addInitScript(() => {
    window.wakeLocks = [];
    let hidden = false;
    Object.defineProperty(document, "hidden", { get: () => hidden });
    Object.defineProperty(document, "visibilityState", { get: () => (hidden ? "hidden" : "visible") });
    window.setHidden = (h) => { hidden = h; document.dispatchEvent(new Event("visibilitychange")); };
    Object.defineProperty(navigator, "wakeLock", { value: { request: (type) => {
      const lock = new EventTarget();
      lock.type = type;
      lock.released = false;
      lock.release = async () => { lock.released = true; lock.dispatchEvent(new Event("release")); };
      window.wakeLocks.push(lock);
      return Promise.resolve(lock);
    } } });
  });
  const page = await open(null, "?scene=menu&seed=1", ctx);
  const locks = () => page.evaluate(() => window.wakeLocks.map((l) => `${l.type}${l.released ? " released" : ""}`));
  await page.waitForTimeout(300);
  assert.deepStrictEqual(await locks(), [], "asked for before any tap");
  await page.touchscreen.tap(100, 200);
  await page.waitForFunction(() => window.page.wakeLock === "held", null, { timeout: 5000 });
  await page.touchscreen.tap(200, 200);
  assert.deepStrictEqual(await locks(), ["screen"]);
  await page.evaluate(() => window.setHidden(true));
  await page.waitForFunction(() => window.page.wakeLock === "released");
  assert.deepStrictEqual(await locks(), ["screen released"]);
  await page.evaluate(() => window.setHidden(false));
  await page.waitForFunction(() => window.page.wakeLock === "held", null, { timeout: 5000 });
  assert.deepStrictEqual(await locks(), ["screen released", "screen"]);
  assert.deepStrictEqual(page.problems, []);
  await ctx.close();
});

test("a new build of the page replaces the kept files and deletes the old cache", async () => {
  // A copy of the page, built anew below by changing a file and writing the worker again.
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), "toybox-page-"));
  for (const f of fs.readdirSync(pageDir)) fs.copyFileSync(path.join(pageDir, f), path.join(copy, f));
  const own = await serve(copy, 0);
  const ctx = await browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
  try {
    const page = await open(null, `http://127.0.0.1:${own.address().port}/?scene=menu&seed=1`, ctx);
    const cacheNames = () => page.evaluate(async () => (await caches.keys()).filter((n) => n.startsWith("toybox-")));
    await page.waitForFunction(() => window.page.offline === "ready" && navigator.serviceWorker.controller, null, { timeout: 20000 });
    const [first] = await cacheNames();
    fs.appendFileSync(path.join(copy, "index.html"), "<!-- a new build -->\n");
    execFileSync("bash", [path.join(__dirname, "..", "tools", "web_manifest.sh"), copy], { stdio: ["ignore", "ignore", "inherit"] });
    await page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
    for (const until = Date.now() + 20000; ;) {
      const names = await cacheNames();
      if (names.length === 1 && names[0] !== first) break;
      if (Date.now() > until) assert.fail(`the caches after a new build: ${names.join(", ")} (the first: ${first})`);
      await page.waitForTimeout(200);
    }
    const [second] = await cacheNames();
    assert.notStrictEqual(second, first);
    const kept = await page.evaluate(async (name) => (await (await (await caches.open(name)).match("index.html")).text()), second);
    assert.ok(kept.includes("a new build"), "the new cache holds the old page");
  } finally {
    await ctx.close();
    own.close();
    own.closeAllConnections();
    fs.rmSync(copy, { recursive: true, force: true });
  }
});
