// Moving the dogs between devices in the page: the corner button on every
// screen shape, a download in one profile loaded in a fresh one, the
// transfer code, the file the desktop writes, undo, and refused files.
// Run by tests/web/run against a built site folder (WANKO_WEB_SITE).
import {test} from "node:test";
import assert from "node:assert/strict";
import {readFileSync, writeFileSync} from "node:fs";
import {dirname, join} from "node:path";
import {fileURLToPath} from "node:url";
import {browserPid, launch} from "./browser.mjs";
import {open as openGame, script, servedSite, site} from "./support.mjs";

const here = dirname(fileURLToPath(import.meta.url));
// Written by the desktop build (tests/e2e checks it writes exactly these bytes).
const desktopSave = join(here, "fixtures", "desktop-save.json");
const web = servedSite("wanko-transfer-");
const temporary = () => web.folder();

// The game, ready, with its page errors (not its console) in page.logs.
const open = (context) => openGame(context, web.url, {console: false});

// Every key as `store` prints it.
async function storeOf(page) {
  const values = {};
  for (const line of (await script(page, "store")).split("\n")) {
    const eq = line.indexOf("=");
    if (eq > 0) values[line.slice(0, eq)] = line.slice(eq + 1);
  }
  return values;
}

// A save's values as `store` prints them.
function valuesOf(fileText) {
  const values = {};
  for (const [key, value] of Object.entries(JSON.parse(fileText).values)) values[key] = String(value);
  return values;
}

// Keys that move with time: the logout time, which a load sets, and what the
// time since the file was written lowers.
const clockKeys = new Set(["year", "month", "day", "hour", "min", "sec", "gmtoff", "bonusDay"]);
const timedKeys = new Set(["SatietyExp", "ProvisionalSatiety", "SnsLineTime", "SnsTwitterTime", "MiniGameTime"]);

// Every value of `file` is in the store; those that run with time are at
// most `seconds` (in points or seconds) lower.
function assertLoaded(store, file, seconds) {
  for (const [key, value] of Object.entries(file)) {
    if (clockKeys.has(key)) continue;
    if (timedKeys.has(key)) {
      const drop = Number(value) - Number(store[key]);
      assert.ok(drop >= 0 && drop <= seconds, `${key}: ${store[key]} in the store, ${value} in the file`);
    } else {
      assert.equal(store[key], value, key);
    }
  }
}

// A state with some of everything: three dogs, levels, the book, tickets,
// foods and cool-downs; then a cold start on it.
const knownState = `set Story false
set Currency 2345
set EvolutionLevel 8
set SatietyExp 110
set ProvisionalSatiety 110
set DognameNow1 dogC8s.png
set DognameNow2 dogC8w.png
set DognameNow3 dogC8e.png
set accountDog2 true
set Evolution2Level 4
set accountDog3 true
set Evolution3Level 2
set Collection4 true
set Collection9 true
set Collection20 true
set Meet 1
set Frog 2
set Caterpillar 3
set Gold 4
set GimTicket 5
set SnsLineFlug false
set SnsLineTime 9000
set SnsTwitterFlug false
set SnsTwitterTime 3000
set MiniGameFlug false
set MiniGameCount 0
set MiniGameTime 500
set Sound 0
restart
`;

const panel = (page, selector) => page.locator(`#transfer ${selector}`);

async function openPanel(page) {
  await page.locator("#transfer-button").click();
  await panel(page, ".panel").waitFor({state: "visible"});
}

async function statusOf(page) {
  return (await panel(page, ".status").textContent()).trim();
}

// Answers the one question with はい and waits for the game to run on the loaded save.
async function confirmLoad(page) {
  await panel(page, ".question .yes").waitFor({state: "visible"});
  const question = await panel(page, ".question .ask").textContent();
  await panel(page, ".question .yes").click();
  await page.waitForFunction(
    () => document.querySelector("#transfer .status").textContent.includes("読み込みました"), null,
    {timeout: 15000});
  return question;
}

async function loadFile(page, path) {
  await openPanel(page);
  const chooser = page.waitForEvent("filechooser");
  await panel(page, ".load").click();
  await (await chooser).setFiles(path);
}

async function download(page) {
  await openPanel(page);
  const saved = page.waitForEvent("download");
  await panel(page, ".save").click();
  const file = join(temporary(), "save.json");
  await (await saved).saveAs(file);
  await panel(page, ".close").click();
  return file;
}

test("a save downloaded in one profile loads in a fresh one, survives a restart and can be undone", async () => {
  const first = await launch(temporary());
  let file;
  try {
    const page = await open(first);
    await script(page, knownState);
    file = await download(page);
  } finally {
    await first.close();
  }
  const text = readFileSync(file, "utf8");
  assert.equal(JSON.parse(text).format, "wanko-save");
  assert.equal(JSON.parse(text).values.Currency, 2345);

  const profile = temporary();
  let context = await launch(profile);
  try {
    let page = await open(context);
    const fresh = await storeOf(page);
    const loadedAt = Date.now();
    await loadFile(page, file);
    const question = await confirmLoad(page);
    assert.match(question, /^いまのわんこを、\d{4}\/\d\d\/\d\d \d\d:\d\dに保存したデータで置きかえますか？$/);
    const seconds = Math.ceil((Date.now() - loadedAt) / 1000) + 10;
    assertLoaded(await storeOf(page), valuesOf(text), seconds);
    assert.match((await script(page, "tree")).split("\n")[1], / GameScene /);

    // The loaded save was in IndexedDB before the game started on it: a
    // browser killed right then has it when it starts again.
    process.kill(browserPid(profile), "SIGKILL");
    await context.close().catch(() => {});
    context = await launch(profile);
    page = await open(context);
    assertLoaded(await storeOf(page), valuesOf(text), seconds + 10);

    // The save it replaced comes back.
    await openPanel(page);
    assert.ok(await panel(page, ".undo").isVisible(), "the undo button shows while a replaced save is kept");
    await panel(page, ".undo").click();
    assert.equal(await confirmLoad(page), "読み込む前のわんこにもどしますか？");
    const back = await storeOf(page);
    for (const [key, value] of Object.entries(fresh)) {
      if (!clockKeys.has(key) && !timedKeys.has(key)) assert.equal(back[key], value, key);
    }
    assert.deepEqual(page.logs, []);
  } finally {
    await context.close();
  }
});

test("the transfer code carries the save to a fresh profile", async () => {
  const first = await launch(temporary());
  let code;
  let text;
  try {
    const page = await open(first);
    await script(page, knownState);
    await openPanel(page);
    await panel(page, ".show-code").click();
    await page.waitForFunction(() => document.querySelector("#transfer .code-out").value.length > 0);
    code = await panel(page, ".code-out").inputValue();
    text = await page.evaluate(async (c) => new TextDecoder().decode(await window.wankoTransfer.decodeCode(c)), code);
  } finally {
    await first.close();
  }
  assert.match(code, /^wanko1\.[A-Za-z0-9_-]+$/);
  assert.ok(code.length < 1600, `a code short enough to paste: ${code.length} characters`);

  const context = await launch(temporary());
  try {
    const page = await open(context);
    const loadedAt = Date.now();
    await openPanel(page);
    // Pasted with the line breaks a chat app may add.
    await panel(page, ".code-in").fill(code.replace(/(.{60})/g, "$1\n"));
    await panel(page, ".load-code").click();
    await confirmLoad(page);
    assertLoaded(await storeOf(page), valuesOf(text), Math.ceil((Date.now() - loadedAt) / 1000) + 10);
  } finally {
    await context.close();
  }
});

test("a save the desktop wrote loads in the page, with the time since counted", async () => {
  const context = await launch(temporary());
  try {
    const page = await open(context);
    await loadFile(page, desktopSave);
    // Written at 10:05 in Tokyo; the page shows it in its own zone.
    assert.match(await confirmLoad(page), /2026\/12\/2[23] \d\d:05に保存した/);
    const store = await storeOf(page);
    const file = valuesOf(readFileSync(desktopSave, "utf8"));
    for (const key of ["Currency", "EvolutionLevel", "Evolution2Level", "DognameNow1", "Dogname", "ParamA",
                       "ParamB", "accountDog2", "accountDog3", "Collection7", "Collection12", "Meet", "Frog",
                       "Cabbage", "Fish", "Sweat", "GimTicket", "BGM"]) {
      assert.equal(store[key], file[key], key);
    }
    assert.equal(store.Currency, "3456");
    // Days have passed since the file was written: the dog is hungry and the cool-downs are over.
    assert.equal(store.SatietyExp, "0");
    assert.equal(store.SnsLineFlug, "true");
    assert.equal(store.MiniGameFlug, "true");
  } finally {
    await context.close();
  }
});

test("a damaged file or code is refused with one Japanese line and changes nothing", async () => {
  const dir = temporary();
  const good = readFileSync(desktopSave, "utf8");
  const cases = [
    {name: "junk.json", bytes: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0, 0, 0xff]), line: "わんこのデータではないか、とちゅうで切れています。いまのデータはそのままです。"},
    {name: "cut.json", bytes: Buffer.from(good.slice(0, 500)), line: "わんこのデータではないか、とちゅうで切れています。いまのデータはそのままです。"},
    {name: "changed.json", bytes: Buffer.from(good.replace('"Currency": 3456', '"Currency": 999999')), line: "データがこわれています。いまのデータはそのままです。"},
    {name: "newer.json", bytes: Buffer.from(good.replace('"version": 1', '"version": 2')), line: "このわんこでは読めない新しい形のデータです。いまのデータはそのままです。"},
    {name: "big.json", bytes: Buffer.alloc(1024 * 1024 + 1, 0x20), line: "ファイルが大きすぎます。わんこのデータではありません。いまのデータはそのままです。"},
  ];
  const context = await launch(temporary());
  try {
    const page = await open(context);
    await script(page, "set Story false\nset Currency 777\nrestart");
    const before = await storeOf(page);
    for (const c of cases) {
      const path = join(dir, c.name);
      writeFileSync(path, c.bytes);
      await loadFile(page, path);
      await page.waitForFunction(() => document.querySelector("#transfer .status").textContent !== "");
      assert.equal(await statusOf(page), c.line, c.name);
      assert.ok(!(await panel(page, ".question").isVisible()), `${c.name}: no question for a refused file`);
      await panel(page, ".close").click();
    }
    for (const code of ["wanko1.not-a-deflate-stream", "こんにちは", "wanko1." + "A".repeat(40)]) {
      await openPanel(page);
      await panel(page, ".code-in").fill(code);
      await panel(page, ".load-code").click();
      await page.waitForFunction(() => document.querySelector("#transfer .status").textContent !== "");
      assert.match(await statusOf(page), /いまのデータはそのままです。$/, code);
      await panel(page, ".close").click();
    }
    const after = await storeOf(page);
    for (const [key, value] of Object.entries(before)) {
      if (!timedKeys.has(key)) assert.equal(after[key], value, key);
    }
    assert.ok(!(await page.evaluate(() => FS.readdir("/save").some((n) => n.startsWith("wanko-replaced")))));
  } finally {
    await context.close();
  }
});

// (A phone held sideways shows the page's own "turn it" picture over everything instead.)
test("the corner button shows on every screen shape and opens the panel", async () => {
  for (const viewport of [{width: 390, height: 844}, {width: 1024, height: 768}, {width: 768, height: 1024}, {width: 360, height: 780}]) {
    const context = await launch(temporary(), {viewport});
    try {
      const page = await open(context);
      await script(page, "set Story false\nrestart\nwait 0.5");
      const shape = `${viewport.width}x${viewport.height}`;
      await page.screenshot({path: join(site, "..", `transfer-button-${shape}.png`)});
      const box = await page.locator("#transfer-button").boundingBox();
      assert.ok(box, `${viewport.width}x${viewport.height}: the button is shown`);
      assert.ok(box.x >= 0 && box.y >= 0 && box.x + box.width <= viewport.width && box.y + box.height <= viewport.height,
                `${viewport.width}x${viewport.height}: the button is inside the page`);
      await openPanel(page);
      const panelBox = await panel(page, ".panel").boundingBox();
      assert.ok(panelBox.width <= viewport.width && panelBox.height <= viewport.height, "the panel fits");
      await page.screenshot({path: join(site, "..", `transfer-panel-${shape}.png`)});
      await panel(page, ".close").click();
      assert.ok(!(await panel(page, ".panel").isVisible()));
      // Escape in the panel closes it and is no Back key for the game.
      await openPanel(page);
      await script(page, "host");
      await panel(page, ".save").focus();
      await page.keyboard.press("Escape");
      assert.ok(!(await panel(page, ".panel").isVisible()));
      assert.doesNotMatch(await script(page, "host"), /exitAidView/);
    } finally {
      await context.close();
    }
  }
});
