// The page as an app: chromium finds it installable, after one visit it plays with the server
// gone, a new build replaces what is kept, and the screen is kept awake while the game is played.
// Run by test.js.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert");
const fs = require("fs");
const os = require("os");
const path = require("path");
const { execFileSync } = require("child_process");
const { serve } = require("./serve.js");
const t = require("./test_support.js");
const { pageDir, open, active, waitFor, inScene, tap, pageFiles } = t;

test("the browser finds the page installable as an app", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "toybox-profile-"));
  const ctx = await t.chromium.launchPersistentContext(profile, {
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", args: t.launchArgs(), viewport: { width: 1024, height: 768 }, hasTouch: true });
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
  const ctx = await t.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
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
  const ctx = await t.browser.newContext({ viewport: { width: 844, height: 390 }, hasTouch: true });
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
  fs.cpSync(pageDir, copy, { recursive: true });
  const own = await serve(copy, 0);
  const ctx = await t.browser.newContext({ viewport: { width: 1024, height: 768 }, hasTouch: true });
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
