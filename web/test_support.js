// What the browser tests share: the page served on localhost, Debian's chromium driven by
// playwright-core, and the ways a test opens the page, reads the game's state, taps its objects
// and compares pictures.
"use strict";
const { before, after } = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const path = require("path");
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

const launchArgs = () => {
  const args = ["--enable-unsafe-swiftshader"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  return args;
};

before(async () => {
  server = await serve(pageDir, 0);
  base = `http://127.0.0.1:${server.address().port}/`;
  // The browser's own sound policy stays: the first tap has to unlock the sound.
  browser = await chromium.launch({ executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args: launchArgs() });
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

// The share of the screen that shows the play area the scene is laid out for (on a screen
// narrower than that, the world beyond it shows above and below: not play).
async function coverage(page) {
  return page.evaluate(() => {
    const t = UTF8ToString(Module._game_play_area());
    if (!t) return 0;
    const [x0, y0, x1, y1] = t.split(" ").map(Number);
    const r = Module.canvas.getBoundingClientRect();
    const left = Math.max(0, r.left + x0 * r.width), right = Math.min(innerWidth, r.left + x1 * r.width);
    const top = Math.max(0, r.top + y0 * r.height), bottom = Math.min(innerHeight, r.top + y1 * r.height);
    return (Math.max(0, right - left) * Math.max(0, bottom - top)) / (innerWidth * innerHeight);
  });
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

// The page's files as they are in its folder: everything the service worker has to keep.
function pageFiles(dir, prefix = "") {
  return fs.readdirSync(dir, { withFileTypes: true }).flatMap((f) =>
    f.isDirectory() ? pageFiles(path.join(dir, f.name), `${prefix}${f.name}/`) : [`${prefix}${f.name}`]);
}


module.exports = {
  pageDir, desktopGame, outDir, chromium, sizes, launchArgs,
  get browser() { return browser; },
  get base() { return base; },
  open, state, active, waitFor, inScene, where, tap, compare, menuFps, coverage, box, pageFiles,
};
