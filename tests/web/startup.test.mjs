// What the page's start costs the main thread: the files that come after the
// first frame change nothing on a screen that stands still, so they draw
// nothing (each whole redraw is a frame's drawing and, without a GPU, its
// read-back from the canvas); the sound device waits for the player's input.
// Run by tests/web/run against a built site folder (WANKO_WEB_SITE).
import {test} from "node:test";
import assert from "node:assert/strict";
import {launch} from "./browser.mjs";
import {relay} from "./relay.mjs";
import {ready, script, servedSite, touch} from "./support.mjs";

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

// The sound device (a browser's AudioContext, many milliseconds to make) is
// opened in the handler of the player's first touch, where a phone's browser
// lets its sound start, and not during the start; from then on the music sounds.
test("the sound opens at the player's first touch, not before, and the music sounds", async () => {
  const context = await launch(web.folder());
  try {
    await context.addInitScript(() => {
      window.audioContexts = 0;
      window.soundingBuffers = 0;
      const Real = window.AudioContext;
      window.AudioContext = class extends Real {
        constructor(...args) {
          super(...args);
          window.audioContexts++;
          // As a phone's browser: sound starts only in the handler of the player's input.
          if (!navigator.userActivation.isActive) this.suspend();
        }
        // Counts the mixed buffers that carry sound.
        createScriptProcessor(...args) {
          const node = super.createScriptProcessor(...args);
          let handler = null;
          Object.defineProperty(node, "onaudioprocess", {get: () => handler, set: (f) => (handler = f)});
          node.addEventListener("audioprocess", (event) => {
            if (handler) handler(event);
            if (event.outputBuffer.getChannelData(0).some((x) => x !== 0)) window.soundingBuffers++;
          });
          return node;
        }
      };
    });
    const page = await ready(context.pages()[0] || (await context.newPage()), web.url);
    await page.waitForFunction(() => FS.analyzePath("/assets/tutorial.mp3").exists, null, {timeout: 10000});
    await page.waitForTimeout(1500);
    assert.match(await script(page, "audio"), /^playBackgroundMusic tutorial\.mp3 loop=1$/m);
    assert.equal(await page.evaluate(() => window.audioContexts), 0, "no sound device before the player's input");

    await touch(page, "#0/6/#0", 0.2);
    assert.equal(await page.evaluate(() => window.audioContexts), 1, "one sound device, opened at the touch");
    assert.equal(await page.evaluate(() => Module.SDL2.audioContext.state), "running");
    await page.waitForFunction(() => window.soundingBuffers > 0, null, {timeout: 10000});
    assert.match(await script(page, "audio"), /^playBackgroundMusic level1\.mp3 loop=1$/m);
  } finally {
    await context.close();
  }
});

// The first frame shows many new pictures: they are decoded and uploaded
// before it, over animation frames of their own, so that the task that draws
// it does not also decode them all.
test("the first frame's pictures are loaded before the animation frame that draws it", async () => {
  const context = await launch(web.folder());
  try {
    await context.addInitScript(() => {
      // Which animation frame each upload and each draw of the game's WebGL canvas falls in.
      window.tick = 0;
      window.uploads = [];
      window.draws = [];
      const request = window.requestAnimationFrame.bind(window);
      window.requestAnimationFrame = (callback) =>
        request((time) => {
          window.tick++;
          callback(time);
        });
      const gl = WebGLRenderingContext.prototype;
      for (const [name, list] of [["texImage2D", "uploads"], ["texSubImage2D", "uploads"], ["drawArrays", "draws"], ["drawElements", "draws"]]) {
        const call = gl[name];
        gl[name] = function (...args) {
          window[list].push(window.tick);
          return call.apply(this, args);
        };
      }
    });
    const page = await ready(context.pages()[0] || (await context.newPage()), web.url);
    assert.equal(await page.evaluate(() => window.wanko.renderer), "opengles2", "the test counts WebGL calls");
    const {uploads, draws} = await page.evaluate(() => ({uploads: window.uploads, draws: window.draws}));
    assert.ok(draws.length > 0, "the first frame was drawn");
    const first = draws[0];
    assert.ok(first > 0, "the first frame is drawn in an animation frame");
    const before = uploads.filter((t) => t > 0 && t < first).length;
    const with_ = uploads.filter((t) => t === first).length;
    assert.ok(before > 0, `pictures were uploaded in the animation frames before the first (${before})`);
    assert.equal(with_, 0, "no picture is uploaded in the animation frame that draws the first frame");
  } finally {
    await context.close();
  }
});
