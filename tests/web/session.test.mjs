// The web build's session as a phone player lives it: a page left (reload,
// closed, navigated away) is a trip to the background, a food in the air is
// not lost, one tab plays at a time, Back stays in the game, and shares and
// offers show something. Run by tests/web/run against a built site folder.
import {test} from "node:test";
import assert from "node:assert/strict";
import {launch} from "./browser.mjs";
import {keepLogs, ready, scene, script, servedSite, store, touch} from "./support.mjs";

const web = servedSite("wanko-session-");
const profile = () => web.folder();

// The wall clock of every page of the context runs `test-clock-shift`
// milliseconds (kept in localStorage, so it holds across reloads) ahead.
async function shiftableClock(context) {
  await context.addInitScript(() => {
    const real = Date.now.bind(Date);
    Date.now = () => real() + Number(localStorage.getItem("test-clock-shift") || 0);
  });
}
const shiftClock = (page, seconds) =>
  page.evaluate((ms) => {
    localStorage.setItem("test-clock-shift", String(Number(localStorage.getItem("test-clock-shift") || 0) + ms));
  }, seconds * 1000);

// A page of the game at `address`, ready (first frame drawn).
const open = (page, address = web.url) => ready(page, address);

const number = async (page, key) => Number(await store(page, key));
const skipTitle = (page) => touch(page, "#0/6/#0", 1.5);
// The food tray opens (and closes) with its button.
const openTray = (page) => touch(page, "255/3/5/0", 0.6);
// One frog thrown from the open tray; `seconds` later the dog has eaten it
// (it does 1.8 s after the throw) or not.
const throwFrog = (page, seconds) => touch(page, "255/3/16/#0/#1/1", seconds);

// Polls `check` until it holds, for at most `seconds`.
async function until(check, what, seconds = 10) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; ) {
    if (await check()) return;
    await new Promise((done) => setTimeout(done, 200));
  }
  assert.fail(`${what}: not within ${seconds} s`);
}

// Hidden and shown as a phone's browser hides a page (another app, the home button).
const setHidden = (page, hidden) =>
  page.evaluate((h) => {
    Object.defineProperty(document, "visibilityState", {value: h ? "hidden" : "visible", configurable: true});
    Object.defineProperty(document, "hidden", {value: h, configurable: true});
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);

test("a page left after a touch session accounts the time away once", async () => {
  // Each way of leaving the page, and the way back to the game.
  const ways = [
    {what: "reload", leave: async (page) => page.reload(), back: async (page) => page},
    {
      what: "navigating away and back",
      leave: async (page) => page.goto(web.url + "manifest.webmanifest"),
      back: async (page) => open(page),
    },
    {
      what: "the tab closed",
      leave: async (page) => page.close({runBeforeUnload: true}),
      back: async (page, context) => open(keepLogs(await context.newPage())),
    },
  ];
  for (const way of ways) {
    const context = await launch(profile());
    try {
      await shiftableClock(context);
      const page = keepLogs(context.pages()[0] || (await context.newPage()));
      await open(page);
      // The title by touch, a meal by touch: a level-1 dog loses a point every 2 s.
      await skipTitle(page);
      await openTray(page);
      await throwFrog(page, 3);
      const fed = await number(page, "SatietyExp");
      assert.ok(fed >= 15, `${way.what}: the meal is booked (${fed})`);
      // Hidden for 20 s (10 points), shown again.
      await setHidden(page, true);
      await shiftClock(page, 20);
      await setHidden(page, false);
      await page.waitForTimeout(500);
      const shown = await number(page, "SatietyExp");
      assert.ok(shown <= fed - 8 && shown >= fed - 12, `${way.what}: ${fed} after the meal, ${shown} after 20 s away`);
      // Left and back within a second or two: the next start accounts only
      // the time since the page was left, not the 20 s once more.
      await way.leave(page);
      const again = await way.back(page, context);
      await again.evaluate(() => window.wanko.ready);
      assert.equal(await scene(again), "GameScene", way.what);
      const back = await number(again, "SatietyExp");
      assert.ok(back >= shown - 2, `${way.what}: ${shown} when the page was left, ${back} at the next start`);
    } finally {
      await context.close();
    }
  }
});

test("a food in the air when the page is left goes back to the tray", async () => {
  const context = await launch(profile());
  try {
    const page = keepLogs(context.pages()[0] || (await context.newPage()));
    await open(page);
    await skipTitle(page);
    const frogs = await number(page, "Frog");
    await openTray(page);
    // Thrown and in the air (the dog eats it 1.8 s after the throw) when the page goes.
    await throwFrog(page, 0.3);
    assert.equal(await number(page, "Frog"), frogs - 1);
    await page.reload();
    await page.evaluate(() => window.wanko.ready);
    assert.equal(await number(page, "Frog"), frogs, "the frog is back in the tray");
    assert.equal(await number(page, "EvolutionExp"), 0, "and was not eaten");
    assert.equal(await number(page, "ProvisionalSatiety"), await number(page, "SatietyExp"));
    // One eaten stays eaten.
    await openTray(page);
    await throwFrog(page, 3);
    await page.reload();
    await page.evaluate(() => window.wanko.ready);
    assert.equal(await number(page, "Frog"), frogs - 1);
    assert.equal(await number(page, "EvolutionExp"), 2);
  } finally {
    await context.close();
  }
});

test("a second tab waits with one line and a button; play here moves the game and keeps every feeding", async () => {
  const context = await launch(profile());
  // One frog fed in the page in front (a page behind gets few frames), the
  // `meals`th meal of the game; the experience says it was eaten.
  const feed = async (page, meals) => {
    await page.bringToFront();
    await throwFrog(page, 0);
    await until(async () => (await number(page, "EvolutionExp")) === 2 * meals, `meal ${meals}`);
  };
  try {
    const first = keepLogs(context.pages()[0] || (await context.newPage()));
    await open(first);
    await skipTitle(first);
    const frogs = await number(first, "Frog");
    await openTray(first);
    await feed(first, 1);

    // The second tab opens the game elsewhere: it says so and does not start.
    const second = keepLogs(await context.newPage());
    await second.goto(web.url);
    const waiting = second.locator(".wanko-panel.session");
    await waiting.waitFor({state: "visible"});
    assert.equal(await waiting.locator(".text").textContent(), "ゲームは ほかのタブで ひらいています。");
    assert.equal(await second.evaluate(() => window.wanko.firstFrameTime()), null, "the second tab has not started");
    // The first plays on meanwhile.
    await feed(first, 2);

    // Play here: the first tab stops and says so, the second plays on the same save.
    await second.bringToFront();
    await waiting.locator("button").tap();
    await second.evaluate(() => window.wanko.ready);
    const stopped = first.locator(".wanko-panel.session");
    await stopped.waitFor({state: "visible"});
    assert.equal(await stopped.locator(".text").textContent(), "ゲームは ほかのタブに うつりました。");
    assert.equal(await waiting.isVisible(), false);
    assert.equal(await number(second, "Frog"), frogs - 2);
    assert.equal(await number(second, "EvolutionExp"), 4);
    await openTray(second);
    await feed(second, 3);

    // And back to the first tab, which starts afresh on what the second saved.
    await first.bringToFront();
    await stopped.locator("button").tap();
    await first.waitForFunction(() => window.wanko && window.wanko.firstFrameTime() !== null, null, {timeout: 20000});
    await second.locator(".wanko-panel.session").waitFor({state: "visible"});
    assert.equal(await number(first, "Frog"), frogs - 3);
    assert.equal(await number(first, "EvolutionExp"), 6);
    await openTray(first);
    await feed(first, 4);
    await first.reload();
    await first.evaluate(() => window.wanko.ready);
    assert.equal(await number(first, "Frog"), frogs - 4, "every feeding in either tab is kept");
    assert.equal(await number(first, "EvolutionExp"), 8);
    for (const page of [first, second]) assert.deepEqual(page.logs.filter((l) => l.startsWith("pageerror")), []);
  } finally {
    await context.close();
  }
});

test("Back on the game screen asks whether to leave; はい leaves, elsewhere Back stays", async () => {
  const context = await launch(profile());
  try {
    const page = keepLogs(context.pages()[0] || (await context.newPage()));
    const before = web.url + "manifest.webmanifest";
    await page.goto(before);
    await open(page);
    const question = page.locator(".wanko-panel.question");
    // On the title Back has nothing to do (the title has no Back key): the page stays.
    await page.touchscreen.tap(200, 400);
    await page.goBack({waitUntil: "commit"}).catch(() => {});
    await page.waitForTimeout(300);
    assert.equal(page.url(), web.url);
    assert.equal(await scene(page), "TitleScene");
    assert.equal(await question.isVisible(), false);

    await skipTitle(page);
    await script(page, "host");
    await page.goBack({waitUntil: "commit"}).catch(() => {});
    await question.waitFor({state: "visible"});
    assert.equal(await question.locator(".text").textContent(), "ゲームを おわりますか？");
    assert.match(await script(page, "host"), /^exitAidView$/m, "the game's Back key went to the host");
    assert.equal(page.url(), web.url);
    // いいえ: the game goes on.
    await question.locator("button.no").tap();
    assert.equal(await question.isVisible(), false);
    assert.equal(await scene(page), "GameScene");
    // Back again, then はい: the page before the game.
    await page.goBack({waitUntil: "commit"}).catch(() => {});
    await question.waitFor({state: "visible"});
    await question.locator("button.yes").tap();
    await page.waitForURL(before, {timeout: 5000});
  } finally {
    await context.close();
  }
});

test("a share without the Web Share API opens the network's page, else copies with a notice; offers say what they have", async () => {
  const cases = [
    {what: "a window for the share page", opens: true},
    {what: "no window: copied", opens: false},
  ];
  for (const c of cases) {
    const context = await launch(profile());
    try {
      await context.addInitScript((opens) => {
        window.opened = [];
        window.copied = [];
        Object.defineProperty(Navigator.prototype, "share", {value: undefined});
        Object.defineProperty(Navigator.prototype, "clipboard", {value: {writeText: async (t) => window.copied.push(t)}});
        window.open = (address) => {
          window.opened.push(address);
          return opens ? {} : null;
        };
      }, c.opens);
      const page = keepLogs(context.pages()[0] || (await context.newPage()));
      await open(page);
      await script(page, "set Story false\nset SatietyExp 50\nset ProvisionalSatiety 50\nrestart\nwait 0.5");
      // LINE, then Twitter: each post takes the satiety it spends, as the game hears it went out.
      await touch(page, "255/3/3/5", 1.5);
      await touch(page, "255/3/3/6", 1.5);
      assert.equal(await store(page, "SnsTwitterFlug"), "false", c.what);
      assert.equal(await store(page, "SnsLineFlug"), "false", c.what);
      const opened = await page.evaluate(() => window.opened);
      const copied = await page.evaluate(() => window.copied);
      assert.equal(opened.length, 2, c.what);
      const [line, twitter] = opened;
      assert.ok(twitter.startsWith("https://twitter.com/intent/tweet?text="), twitter);
      assert.ok(line.startsWith("https://line.me/R/share?text="), line);
      const tweet = decodeURIComponent(twitter.split("?text=")[1]);
      assert.match(tweet, /send\.php\?appid=\S+&k=tw /, "the text carries the game's link");
      assert.match(decodeURIComponent(line.split("?text=")[1]), /send\.php\?appid=\S+&k=ln /);
      if (c.opens) {
        assert.deepEqual(copied, [], c.what);
      } else {
        assert.deepEqual(copied, [decodeURIComponent(line.split("?text=")[1]), tweet], c.what);
        assert.equal(await page.locator("#notice").textContent(), "シェアする文をコピーしました。はりつけて投稿してね。");
        assert.ok(await page.locator("#notice").isVisible());
      }
    } finally {
      await context.close();
    }
  }
  // The promotion and video buttons have nothing to show on a page, and say so.
  const context = await launch(profile());
  try {
    const page = keepLogs(context.pages()[0] || (await context.newPage()));
    await open(page);
    await script(page, "set Story false\nrestart\nwait 0.5");
    for (const [path, text] of [
      ["255/3/11/9", "このページでは、ほかのアプリのしょうかいはありません。"],
      ["255/3/11/10", "このページでは、ほかのアプリのしょうかいはありません。"],
      ["255/3/3/8", "このページでは、ほかのアプリのしょうかいはありません。"],
      ["255/3/3/12", "このページでは、どうがは見られません。"],
    ]) {
      await page.evaluate(() => (document.getElementById("notice").style.display = "none"));
      await touch(page, path, 0.4);
      assert.equal(await page.locator("#notice").textContent(), text, path);
      assert.ok(await page.locator("#notice").isVisible(), path);
    }
  } finally {
    await context.close();
  }
});
