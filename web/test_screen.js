// The page's screen: the canvas' pixels follow the page's size and density up to a cap, the game
// is turned to fill a screen held upright and taps land through the turn, the corner buttons
// take a child's finger, and density 3 costs no frames. Run by test.js.
"use strict";
const { test } = require("node:test");
const assert = require("node:assert");
const path = require("path");
const t = require("./test_support.js");
const { sizes, open, active, waitFor, inScene, tap, menuFps, coverage, box } = t;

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
  const ctx = await t.browser.newContext({ viewport: { width: 844, height: 390 }, deviceScaleFactor: 2, hasTouch: true });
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
    const shot = path.join(t.outDir, `cover-${c.label}.png`);
    await page.screenshot({ path: shot });
    const share = await coverage(page);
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
