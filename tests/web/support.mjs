// What the browser test suites share: the built site (WANKO_WEB_SITE) served
// for a suite, throw-away profile folders, a page of the game opened and
// ready, and the page's script hook (window.wanko.script) with the readings
// the tests take through it.
import {before, after} from "node:test";
import assert from "node:assert/strict";
import {mkdtempSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {serve} from "../../host/web/serve.mjs";

export const site = process.env.WANKO_WEB_SITE;

// Serves the site on a free port before the suite's tests and stops it after
// them, removing every folder made by folder(). `server` and `url` are set
// once the suite's tests run.
export function servedSite(prefix) {
  const folders = [];
  const served = {
    server: null,
    url: null,
    // A new empty folder in the system's temporary one, its name starting
    // with `name`.
    folder(name = prefix) {
      const dir = mkdtempSync(join(tmpdir(), name));
      folders.push(dir);
      return dir;
    },
  };
  before(async () => {
    assert.ok(site, "WANKO_WEB_SITE names the built site folder");
    served.server = await serve(site, 0);
    served.url = `http://127.0.0.1:${served.server.address().port}/`;
  });
  after(() => {
    served.server.close();
    for (const dir of folders) rmSync(dir, {recursive: true, force: true});
  });
  return served;
}

// Keeps the page's errors, and unless `console` is false its console lines,
// in page.logs from now on.
export function keepLogs(page, {console = true} = {}) {
  page.logs = [];
  if (console) page.on("console", (m) => page.logs.push(m.text()));
  page.on("pageerror", (e) => page.logs.push("pageerror: " + e.message));
  return page;
}

// The game at `address` in `page`, ready (first frame drawn).
export async function ready(page, address) {
  await page.goto(address);
  await page.evaluate(() => window.wanko.ready);
  return page;
}

// The game at `address` in the first page of `context`, ready, its logs kept
// as keepLogs() keeps them.
export async function open(context, address, logs = {}) {
  const page = keepLogs(context.pages()[0] || (await context.newPage()), logs);
  return ready(page, address);
}

// What a script run through the page's hook printed.
export const script = (page, text) => page.evaluate((t) => window.wanko.script(t), text);

// The value of one store key as `store KEY` prints it.
export async function store(page, key) {
  const line = (await script(page, `store ${key}`)).trim();
  const m = new RegExp(`^${key}=(.*)$`).exec(line);
  assert.ok(m, `store ${key} printed ${line}`);
  return m[1];
}

// The name of the scene on the screen.
export const scene = async (page) => (await script(page, "tree")).split("\n")[1].trim().split(" ")[1];

// A touch on the centre of the node at a script path, then `seconds` of play.
export async function touch(page, path, seconds = 0.5) {
  const at = await page.evaluate((p) => window.wanko.nodePoint(p), path);
  await page.touchscreen.tap(at.x, at.y);
  await page.waitForTimeout(seconds * 1000);
}
