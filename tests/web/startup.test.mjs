// What the page's start costs the main thread after the first frame: the
// files that come after it change nothing on a screen that stands still, so
// they draw nothing (each whole redraw is a frame's drawing and, without a
// GPU, its read-back from the canvas).
// Run by tests/web/run against a built site folder (WANKO_WEB_SITE).
import {test} from "node:test";
import assert from "node:assert/strict";
import {launch} from "./browser.mjs";
import {relay} from "./relay.mjs";
import {ready, servedSite} from "./support.mjs";

const web = servedSite("wanko-startup-");

// Counts the draw calls on the game's WebGL canvas from now on.
const countDraws = (page) =>
  page.evaluate(() => {
    const gl = document.getElementById("canvas").getContext("webgl");
    window.draws = 0;
    for (const name of ["drawArrays", "drawElements"]) {
      const call = gl[name].bind(gl);
      gl[name] = (...args) => {
        window.draws++;
        return call(...args);
      };
    }
  });
const draws = (page) => page.evaluate(() => window.draws);

test("the files that come after the first frame draw nothing on a still screen", async () => {
  const front = await relay(web.server);
  front.hold((path) => path.startsWith("/later/"));
  const context = await launch(web.folder());
  try {
    const page = await ready(context.pages()[0] || (await context.newPage()), front.url);
    assert.equal(await page.evaluate(() => window.wanko.renderer), "opengles2", "the test counts WebGL draws");
    // The title's first page fades in, then the screen stands still.
    await page.waitForTimeout(3000);
    await countDraws(page);
    await page.waitForTimeout(1000);
    assert.equal(await draws(page), 0, "the title screen is still before the later files come");
    const waitingFor = (await page.evaluate(() => window.wanko.laterMissing())).length;
    assert.ok(waitingFor > 10, `many later files are held back (${waitingFor})`);

    front.release();
    for (let i = 0; i < 240 && (await page.evaluate(() => window.wanko.laterMissing().length)) > 0; ++i) {
      await page.waitForTimeout(250);
    }
    assert.deepEqual(await page.evaluate(() => window.wanko.laterMissing()), []);
    await page.waitForTimeout(500);
    assert.equal(await draws(page), 0, "no later file redrew the still screen");
  } finally {
    await context.close();
    front.close();
  }
});
