// The web build in Debian's chromium, as a phone: start, touch, save, reload,
// a killed browser, the page hidden and shown, and the screen shapes.
// Run by tests/web/run against a built site folder (WANKO_WEB_SITE).
import {test, before} from "node:test";
import assert from "node:assert/strict";
import {cpSync, mkdirSync, rmSync, writeFileSync, readdirSync, readFileSync} from "node:fs";
import {createHash} from "node:crypto";
import {join} from "node:path";
import {browserPid, launch} from "./browser.mjs";
import {open as openGame, scene, script, servedSite, site, store, touch} from "./support.mjs";
import {serve} from "../../host/web/serve.mjs";

const shots = process.env.WANKO_WEB_SHOTS || join(site, "..", "test-shots");
const web = servedSite("wanko-web-");
const profile = () => web.folder();

before(() => {
  mkdirSync(shots, {recursive: true});
});

// A page of the game, ready (first frame drawn), with its console kept.
const open = (context) => openGame(context, web.url);

async function feedFrog(page) {
  await touch(page, "255/3/5/0", 0.6);
  await touch(page, "255/3/16/#0/#1/1", 3);
}

test("a first start shows the title, a skip by touch goes into the game, Escape is Back", async () => {
  const context = await launch(profile());
  try {
    const page = await open(context);
    assert.equal(await scene(page), "TitleScene");
    assert.equal(await page.title(), "わんこ", "the page keeps its own title");
    await touch(page, "#0/6/#0", 1.5);
    assert.equal(await scene(page), "GameScene");
    assert.equal(await store(page, "Story"), "false");
    // Escape is the Back key; the game screen answers it with a host call,
    // which the web host also tells the console in the desktop host's format.
    await script(page, "host");
    await page.keyboard.press("Escape");
    await page.waitForTimeout(200);
    assert.match(await script(page, "host"), /^exitAidView$/m);
    assert.ok(page.logs.includes("exitAidView"), "the console has the host call's line");
    assert.ok(page.logs.includes('sendAppView "ゲーム画面"'), "the console has the analytics line");
    assert.deepEqual(page.logs.filter((l) => l.startsWith("pageerror")), []);
  } finally {
    await context.close();
  }
});

test("a frog fed by touch is gone from the store after a reload and a killed browser", async () => {
  const dir = profile();
  let context = await launch(dir);
  let page = await open(context);
  try {
    await touch(page, "#0/6/#0", 1.5);
    const before = Number(await store(page, "Frog"));
    await feedFrog(page);
    assert.equal(Number(await store(page, "Frog")), before - 1);
    assert.ok(Number(await store(page, "SatietyExp")) > 0);

    await page.reload();
    await page.evaluate(() => window.wanko.ready);
    assert.equal(await scene(page), "GameScene");
    assert.equal(Number(await store(page, "Frog")), before - 1);

    // Killed as a phone kills a browser: no goodbye, no unload.
    context = await killAndRestart(context, dir);
    page = await open(context);
    assert.equal(await scene(page), "GameScene");
    assert.equal(Number(await store(page, "Frog")), before - 1);
  } finally {
    await context.close().catch(() => {});
  }
});

test("a value outlives a browser killed the moment its flush returned", async () => {
  const dir = profile();
  let context = await launch(dir);
  try {
    for (const frogs of [37, 38, 39]) {
      const page = await open(context);
      assert.equal(await script(page, `set Frog ${frogs}`), "");
      context = await killAndRestart(context, dir);
      assert.equal(Number(await store(await open(context), "Frog")), frogs);
    }
  } finally {
    await context.close().catch(() => {});
  }
});

test("a file changed twice in one millisecond keeps its second change", async () => {
  const context = await launch(profile());
  try {
    let page = await open(context);
    await page.evaluate(async () => {
      const now = Date.now;
      const frozen = now();
      Date.now = () => frozen;
      try {
        FS.writeFile("/save/twice.txt", "first");
        await Module.saveFolder.writeBack();
        FS.writeFile("/save/twice.txt", "second");
        await Module.saveFolder.writeBack();
      } finally {
        Date.now = now;
      }
    });
    await page.reload();
    await page.evaluate(() => window.wanko.ready);
    assert.equal(await page.evaluate(() => FS.readFile("/save/twice.txt", {encoding: "utf8"})), "second");
  } finally {
    await context.close();
  }
});

test("a stalled browser storage holds a frame for a second, not the game for good", async () => {
  const context = await launch(profile());
  try {
    const page = await open(context);
    // From now on no write-back ever ends.
    await page.evaluate(() => {
      Module.saveFolder.writeBack = function () {
        this.running++;
        return new Promise(() => {});
      };
    });
    await touch(page, "#0/6/#0", 0);
    const shown = () => page.evaluate(() => window.wanko.frameTimes().length);
    // The frame that saved waits for its save: no frame is shown for a while.
    let held = await shown();
    for (let i = 0; i < 20; ++i) {
      await page.waitForTimeout(150);
      const now = await shown();
      if (now === held) break;
      held = now;
    }
    await page.waitForTimeout(150);
    assert.equal(await shown(), held, "the frame that saved waits for its save");
    // Then frames are shown again while the write-back still hangs.
    await page.waitForFunction((h) => window.wanko.frameTimes().length > h + 30, held, {timeout: 5000, polling: 100});
    assert.ok(page.logs.some((l) => l.includes("the browser's storage took over 1000 ms to save")), page.logs.join("\n"));
  } finally {
    await context.close();
  }
});

test("without usable storage the game says so once in Japanese and plays on", async () => {
  const cases = [
    // A private window without IndexedDB.
    {what: "no IndexedDB", before: () => Object.defineProperty(window, "indexedDB", {value: undefined}), after: () => {}},
    // A full quota: every write-back fails.
    {
      what: "write-backs fail",
      before: () => {},
      after: () => {
        const original = FS.syncfs;
        FS.syncfs = (populate, done) =>
          populate ? original(populate, done) : setTimeout(() => done(new Error("QuotaExceededError")), 0);
      },
    },
  ];
  for (const c of cases) {
    const context = await launch(profile());
    try {
      await context.addInitScript(c.before);
      const page = await open(context);
      await page.evaluate(c.after);
      await touch(page, "#0/6/#0", 1.5);
      await feedFrog(page);
      assert.equal(await scene(page), "GameScene", c.what);
      const notices = page.logs.filter((l) => l.includes("web: save storage unusable"));
      assert.equal(await page.locator("#notice").textContent(), "このブラウザではデータを保存できません。このまま遊べますが、ページを閉じると進み具合は残りません。", c.what);
      assert.ok(await page.locator("#notice").isVisible(), c.what);
      assert.equal(notices.length, 1, `${c.what}: ${page.logs.join("\n")}`);
      const frames = (await page.evaluate(() => window.wanko.frameTimes())).length;
      await page.waitForTimeout(300);
      assert.ok((await page.evaluate(() => window.wanko.frameTimes())).length > frames, `${c.what}: the game goes on`);
    } finally {
      await context.close();
    }
  }
});

test("a post is shared through the Web Share API, else copied, and the game hears it went out", async () => {
  const cases = [
    {
      what: "Web Share",
      stub: () => {
        window.shared = [];
        Object.defineProperty(Navigator.prototype, "share", {value: async (data) => window.shared.push(data.text)});
      },
    },
    {
      what: "no Web Share and no window: the clipboard",
      stub: () => {
        window.shared = [];
        Object.defineProperty(Navigator.prototype, "share", {value: undefined});
        window.open = () => null;
        Object.defineProperty(Navigator.prototype, "clipboard", {value: {writeText: async (t) => window.shared.push(t)}});
      },
    },
  ];
  for (const c of cases) {
    const context = await launch(profile());
    try {
      await context.addInitScript(c.stub);
      const page = await open(context);
      await script(page, "set Story false\nset SatietyExp 50\nrestart\nwait 0.5");
      // The Twitter button: a post takes the satiety it spends.
      await touch(page, "255/3/3/6", 1.5);
      // On a busy machine the post may land later than the touch's own wait.
      await page.waitForFunction(() => window.shared.length > 0, null, {timeout: 15000, polling: 100}).catch(() => {});
      const shared = await page.evaluate(() => window.shared);
      assert.equal(shared.length, 1, c.what);
      assert.match(shared[0], /send\.php\?appid=\S+&k=tw /, c.what);
      // The post's result comes back a frame or more after the share.
      for (let i = 0; i < 50 && (await store(page, "SatietyExp")) !== "0"; ++i) await page.waitForTimeout(100);
      assert.equal(await store(page, "SnsTwitterFlug"), "false", c.what);
      assert.equal(await store(page, "SatietyExp"), "0", c.what);
    } finally {
      await context.close();
    }
  }
});

test("after the first visit the game starts with the server gone, its music too", async () => {
  const own = await serve(site, 0);
  const address = `http://127.0.0.1:${own.address().port}/`;
  const context = await launch(profile());
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(address);
    await page.evaluate(() => window.wanko.ready);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller, null, {polling: 100});
    // The visit is over once the files fetched after the first frame are in
    // (the worker keeps them as they pass through).
    await page.waitForFunction(() => window.wanko.laterMissing().length === 0, null, {timeout: 30000, polling: 100});
    own.closeAllConnections();
    await new Promise((done) => own.close(done));
    await page.reload();
    await page.evaluate(() => window.wanko.ready);
    assert.match(await scene(page), /^(Title|Game)Scene$/);
    await page.waitForFunction(() => FS.analyzePath("/assets/tutorial.mp3").exists, null, {timeout: 10000, polling: 100});
  } finally {
    await context.close();
    own.close();
  }
});

test("a new version is fetched in the background and runs from the next start", async () => {
  const copy = web.folder("wanko-site-");
  cpSync(site, copy, {recursive: true});
  const own = await serve(copy, 0);
  const context = await launch(profile());
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(`http://127.0.0.1:${own.address().port}/`);
    await page.evaluate(() => window.wanko.ready);
    await page.waitForFunction(() => navigator.serviceWorker.controller, null, {polling: 100});
    // The first visit is over: the files fetched after its first frame are in.
    await page.waitForFunction(() => window.wanko.laterMissing().length === 0, null, {timeout: 30000, polling: 100});
    const marked = () => page.evaluate(() => !!document.querySelector('meta[name="next-version"]'));
    // The next version: a page with a mark of its own, and so another file
    // list hash; as a build makes it, without the old compressed copies and
    // with the page's new hash in the worker's list.
    const edit = (file, from, to) => {
      writeFileSync(join(copy, file), readFileSync(join(copy, file), "utf8").replace(from, to));
      for (const suffix of [".br", ".gz"]) rmSync(join(copy, file + suffix), {force: true});
    };
    const hash = (file) => "sha256-" + createHash("sha256").update(readFileSync(join(copy, file))).digest("base64");
    const before = hash("index.html");
    edit("index.html", "<head>", '<head><meta name="next-version" content="1">');
    edit("sw.js", /const VERSION = "([^"]*)"/, 'const VERSION = "$1-next"');
    edit("sw.js", before, hash("index.html"));
    // This start still runs the version it has; the new one installs meanwhile
    // and, once active, has dropped the old version's files.
    await page.reload();
    assert.equal(await marked(), false);
    await page.evaluate(() => window.wanko.ready);
    const onlyNext = () => page.evaluate(async () => {
      const keys = await caches.keys();
      return keys.length === 1 && keys[0].endsWith("-next");
    });
    // The new worker fetches what changed and the later files again: on a busy
    // two-core machine that may take far longer than on a quiet one.
    for (let i = 0; i < 600 && !(await onlyNext()); ++i) await page.waitForTimeout(100);
    assert.ok(await onlyNext(), "the new version is installed and the old one dropped");
    await page.reload();
    await page.evaluate(() => window.wanko.ready);
    assert.equal(await marked(), true);
  } finally {
    await context.close();
    own.close();
  }
});

// Kills the browser on `dir` at once (SIGKILL, no unload) and starts it again.
async function killAndRestart(context, dir) {
  const pid = browserPid(dir);
  assert.ok(pid, "the browser's process id");
  process.kill(pid, "SIGKILL");
  await context.close().catch(() => {});
  return launch(dir);
}

test("the first touch starts the music the game is playing", async () => {
  const context = await launch(profile());
  try {
    // As a phone's browser does: sound stays suspended unless started in the
    // handler of the player's touch.
    await context.addInitScript(() => {
      const Real = window.AudioContext || window.webkitAudioContext;
      window.AudioContext = class extends Real {
        constructor(...args) {
          super(...args);
          if (!navigator.userActivation.isActive) this.suspend();
        }
      };
    });
    const page = await open(context);
    // The music is not in the first download; it comes once the game shows.
    await page.waitForFunction(() => FS.analyzePath("/assets/tutorial.mp3").exists, null, {timeout: 10000});
    const audioState = () =>
      page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : "none"));
    assert.match(await script(page, "audio"), /^playBackgroundMusic tutorial\.mp3 loop=1$/m);
    assert.notEqual(await audioState(), "running");
    await touch(page, "#0/6/#0", 1);
    assert.equal(await audioState(), "running");
    assert.match(await script(page, "audio"), /^playBackgroundMusic level1\.mp3 loop=1$/m);
  } finally {
    await context.close();
  }
});

test("a page hidden while the clock moves on comes back hungrier", async () => {
  const context = await launch(profile());
  try {
    const page = await open(context);
    await touch(page, "#0/6/#0", 1.5);
    await feedFrog(page);
    const fed = Number(await store(page, "SatietyExp"));
    assert.ok(fed > 0);
    const hide = (hidden) =>
      page.evaluate((h) => {
        Object.defineProperty(document, "visibilityState", {value: h ? "hidden" : "visible", configurable: true});
        Object.defineProperty(document, "hidden", {value: h, configurable: true});
        document.dispatchEvent(new Event("visibilitychange"));
      }, hidden);
    await hide(true);
    assert.match(await script(page, "host"), /showLocalNotification "/);
    await script(page, "clock +7200");
    await hide(false);
    await page.waitForTimeout(300);
    assert.ok(Number(await store(page, "SatietyExp")) < fed, "satiety fell while the page was hidden");
  } finally {
    await context.close();
  }
});

test("a hidden page shows a reminder that falls due, with no frames drawn", async () => {
  const context = await launch(profile());
  try {
    await context.addInitScript(() => {
      window.notified = [];
      class FakeNotification {
        constructor(title, options) {
          window.notified.push(options.body);
        }
        static requestPermission() {
          return Promise.resolve("granted");
        }
      }
      FakeNotification.permission = "granted";
      window.Notification = FakeNotification;
      ServiceWorkerRegistration.prototype.showNotification = async function (title, options) {
        window.notified.push(options.body);
      };
    });
    const page = await open(context);
    await touch(page, "#0/6/#0", 1.5);
    // Hidden as a browser hides a page: no animation frames from now on.
    await page.evaluate(() => {
      window.requestAnimationFrame = () => 0;
      Object.defineProperty(document, "visibilityState", {value: "hidden", configurable: true});
      document.dispatchEvent(new Event("visibilitychange"));
    });
    assert.match(await script(page, "host"), /showLocalNotification "わんこが待ってるよ！！" 604800/);
    await script(page, "clock +604800");
    const frames = (await page.evaluate(() => window.wanko.frameTimes())).length;
    await page.waitForFunction(() => window.notified.length > 0, null, {timeout: 5000, polling: 100});
    assert.ok((await page.evaluate(() => window.notified)).includes("わんこが待ってるよ！！"));
    assert.equal((await page.evaluate(() => window.wanko.frameTimes())).length, frames, "no frames ran");
  } finally {
    await context.close();
  }
});

test("a script error resolves to the one script:LINE: line", async () => {
  const context = await launch(profile());
  try {
    const page = await open(context);
    assert.equal(await script(page, "echo one\nfly away\n"), "script:2: unknown command \"fly\"\n");
    const out = await script(page, "echo two\nscreenshot x.png\n");
    const [echo, picture] = out.trim().split("\n");
    assert.equal(echo, "two");
    assert.match(picture, /^data:image\/png;base64,iVBORw0KGgo/);
  } finally {
    await context.close();
  }
});

test("without WebGL the game draws in software", async () => {
  const context = await launch(profile(), {extraArgs: ["--disable-webgl"]});
  try {
    const page = await open(context);
    assert.equal(await page.evaluate(() => window.wanko.renderer), "software");
    assert.equal(await scene(page), "TitleScene");
    const [picture] = (await script(page, "wait 0.2\nscreenshot t.png\n")).split("\n");
    assert.match(picture, /^data:image\/png;base64,/);
  } finally {
    await context.close();
  }
});

test("a failed download of the data shows a retry button that loads the game", async () => {
  const context = await launch(profile());
  try {
    const page = context.pages()[0] || (await context.newPage());
    let refuse = true;
    await page.route("**/wanko.data", (route) => (refuse ? route.abort() : route.continue()));
    await page.goto(web.url);
    const retry = page.locator("#failure button");
    await retry.waitFor({state: "visible", timeout: 20000});
    refuse = false;
    await retry.tap();
    await page.waitForFunction(() => window.wanko && window.wanko.firstFrameTime() !== null, null, {timeout: 30000});
    assert.equal(await scene(page), "TitleScene");
  } finally {
    await context.close();
  }
});

// Every shape: the canvas fills the page at the device pixel ratio; the
// pictures are kept for people to look at.
for (const [width, height] of [[390, 844], [412, 915], [768, 1024], [450, 800]]) {
  test(`the game screen at ${width}x${height}`, async () => {
    const context = await launch(profile(), {viewport: {width, height}});
    try {
      const page = await open(context);
      await script(page, "set Story false\nrestart\nwait 1.5");
      const canvas = await page.evaluate(() => {
        const c = document.getElementById("canvas");
        return {w: c.width, h: c.height, cw: c.clientWidth, ch: c.clientHeight, ratio: devicePixelRatio};
      });
      assert.equal(canvas.cw, width);
      assert.equal(canvas.ch, height);
      assert.equal(canvas.w, Math.floor(width * canvas.ratio));
      assert.equal(canvas.h, Math.floor(height * canvas.ratio));
      const shot = await page.screenshot({path: join(shots, `game-${width}x${height}.png`)});
      assert.equal(await scene(page), "GameScene");
      // The picture keeps its shape: beyond the design area the frame shows the
      // backdrop (light, warm), not a stretched game screen.
      const band = bandPoints(width, height);
      if (band.length) {
        const colours = await pixels(page, shot, band);
        const backdrop = colours.filter(([r, g, b]) => r >= 225 && g >= 195 && b >= 180 && r >= b);
        assert.ok(backdrop.length >= band.length - 1, `the bands show the backdrop: ${JSON.stringify(colours)}`);
      }
    } finally {
      await context.close();
    }
  });
}

// Points in the bands a frame of this shape shows beyond the design area
// (640 x 1136, of which no-border may crop 2 units off each side and 20 off the
// top and bottom), or none when the design area fills it.
function bandPoints(width, height) {
  const scale = Math.min(Math.max(width / 640, height / 1136), width / 636, height / 1096);
  const bandX = (width - 640 * scale) / 2;
  const bandY = (height - 1136 * scale) / 2;
  const points = [];
  for (const f of [0.1, 0.3, 0.5, 0.7, 0.9]) {
    if (bandY >= 8) points.push([Math.round(width * f), Math.round(bandY / 2)]);
    else if (bandX >= 8) points.push([Math.round(bandX / 2), Math.round(height * f)]);
  }
  return points;
}

// The colours [r, g, b] at CSS-pixel points of a page screenshot (PNG buffer).
async function pixels(page, png, points) {
  return page.evaluate(
    async ({data, points}) => {
      const img = new Image();
      img.src = `data:image/png;base64,${data}`;
      await img.decode();
      const canvas = document.createElement("canvas");
      canvas.width = img.width;
      canvas.height = img.height;
      const ctx = canvas.getContext("2d");
      ctx.drawImage(img, 0, 0);
      const ratio = img.width / window.innerWidth;
      return points.map(([x, y]) => Array.from(ctx.getImageData(Math.floor(x * ratio), Math.floor(y * ratio), 1, 1).data.slice(0, 3)));
    },
    {data: png.toString("base64"), points},
  );
}
