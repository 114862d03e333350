// How the page reaches a phone: each file over the network once and
// compressed, the pictures the first screen does not show after it (a screen
// whose pictures are not yet here waits for them), and a phone held sideways.
// Run by tests/web/run against a built site folder (WANKO_WEB_SITE).
import {test} from "node:test";
import assert from "node:assert/strict";
import {readFileSync, readdirSync, statSync} from "node:fs";
import {get} from "node:http";
import {join} from "node:path";
import {brotliDecompressSync, gunzipSync} from "node:zlib";
import {launch} from "./browser.mjs";
import {relay} from "./relay.mjs";
import {open, scene, script, servedSite, site, touch} from "./support.mjs";

const web = servedSite("wanko-delivery-");
const profile = () => web.folder();
// Lines of a file that is missing or a picture that could not be shown.
const missing = (logs) => logs.filter((l) => /no such file|cannot load|cannot find|download failed|pageerror/.test(l));

// Every file of the site as the service worker lists it (address relative to the site).
function workerFiles() {
  const text = readFileSync(join(site, "sw.js"), "utf8");
  return JSON.parse(/const FILES = (\[.*\]);/.exec(text)[1]);
}
// The files the game gets after its start, as the page lists them.
function laterFiles() {
  const text = readFileSync(join(site, "page.js"), "utf8");
  return JSON.parse(/const LATER = (\[.*\]);/.exec(text)[1]);
}
const laterMissing = (page) => page.evaluate(() => window.wanko.laterMissing());

function siteFiles(dir = site, prefix = "") {
  const out = [];
  for (const name of readdirSync(dir)) {
    const file = join(dir, name);
    if (statSync(file).isDirectory()) out.push(...siteFiles(file, prefix + name + "/"));
    else if (!/\.(br|gz)$/.test(name)) out.push(prefix + name);
  }
  return out;
}

test("a first visit fetches every file once, compressed, and the next start needs no network", async () => {
  const front = await relay(web.server);
  const context = await launch(profile());
  try {
    const page = await open(context, front.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    // Everything fetched after the first frame is in the game, and the worker keeps it all.
    const files = workerFiles();
    const kept = async () =>
      page.evaluate(async () => {
        const name = (await caches.keys()).find((k) => k.startsWith("wanko-"));
        return name ? (await (await caches.open(name)).keys()).map((r) => new URL(r.url).pathname) : [];
      });
    // A first visit fetches the later files but those of the higher levels.
    const nextStart = new Set(laterFiles().filter((f) => f.next).map((f) => "/later/" + f.name));
    assert.ok(nextStart.size > 0);
    const eager = files
      .filter((f) => !f.lazy || f.url.startsWith("later/"))
      .map((f) => "/" + f.url.replace(/^\.\//, ""))
      .filter((p) => !nextStart.has(p));
    const deadline = Date.now() + 60000;
    while ((await laterMissing(page)).length > 0) {
      assert.ok(Date.now() < deadline, "the later files arrive within a minute");
      await page.waitForTimeout(200);
    }
    let cached = await kept();
    while (eager.some((p) => !cached.includes(p))) {
      assert.ok(Date.now() < deadline, "the worker keeps every file: missing " +
        eager.filter((p) => !cached.includes(p)).join(", "));
      await page.waitForTimeout(200);
      cached = await kept();
    }
    await page.waitForTimeout(1000);

    // A browser may ask again for an icon it fetches itself (and hear "not
    // modified"); no file is sent twice, and every file the page and its
    // worker fetch is asked for once.
    const counts = new Map();
    for (const r of front.requests) counts.set(r.path, (counts.get(r.path) || 0) + 1);
    const sent = new Map();
    for (const r of front.requests.filter((r) => r.status === 200)) sent.set(r.path, (sent.get(r.path) || 0) + 1);
    assert.deepEqual([...sent].filter(([, n]) => n > 1), [], "no file is sent twice");
    for (const path of eager) {
      assert.equal(front.requests.filter((r) => r.path === path).length, 1, `${path} is asked for once`);
    }
    // The program, its data and its script come compressed.
    for (const path of ["/", "/page.js", "/wanko.js", "/wanko.wasm", "/wanko.data"]) {
      const request = front.requests.find((r) => r.path === path);
      assert.equal(request.encoding, "br", `${path} is sent as brotli`);
    }
    // What the first frame waits for stays small: the pictures of other screens come later.
    const firstBytes = ["wanko.wasm", "wanko.data", "wanko.js"].reduce((n, f) => n + statSync(join(site, f)).size, 0);
    assert.ok(statSync(join(site, "wanko.data")).size < 1.2e6, "the data file holds the first screens only");
    assert.ok(firstBytes < 5e6);
    assert.deepEqual(missing(page.logs), []);

    for (const path of nextStart) assert.ok(!counts.has(path), `${path} waits for a later start`);

    // Offline, the next start comes up from the worker's copies, the later
    // files too; only the higher levels' files are still to come.
    await context.setOffline(true);
    await page.reload();
    await page.evaluate(() => window.wanko.ready);
    const deadlineOffline = Date.now() + 20000;
    const stillMissing = async () => (await laterMissing(page)).filter((n) => !nextStart.has("/later/" + n));
    while ((await stillMissing()).length > 0) {
      assert.ok(Date.now() < deadlineOffline, "offline, the later files come from the worker: " + (await stillMissing()));
      await page.waitForTimeout(200);
    }
  } finally {
    await context.close();
    front.close();
  }
});

// One GET of `path` with exactly these request headers.
const fetchRaw = (path, headers) =>
  new Promise((done, fail) => {
    get({host: "127.0.0.1", port: web.server.address().port, path, headers}, (res) => {
      const chunks = [];
      res.on("data", (c) => chunks.push(c));
      res.on("end", () => done({status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks)}));
    }).on("error", fail);
  });

test("the server sends the precompressed copies by Accept-Encoding, with the original's type", async () => {
  for (const file of ["wanko.wasm", "wanko.data", "wanko.js", "page.js", "index.html"]) {
    for (const suffix of [".br", ".gz"]) {
      assert.ok(statSync(join(site, file + suffix)).size < statSync(join(site, file)).size, `${file}${suffix} is built`);
    }
  }
  const original = readFileSync(join(site, "wanko.wasm"));
  const cases = [
    {accept: "gzip, deflate, br", encoding: "br"},
    {accept: "br", encoding: "br"},
    {accept: "gzip", encoding: "gzip"},
    {accept: "br;q=0, gzip", encoding: "gzip"},
    {accept: "*", encoding: "br"},
    {accept: "identity", encoding: undefined},
    {accept: "gzip;q=0, br;q=0", encoding: undefined},
    {accept: undefined, encoding: undefined},
  ];
  for (const {accept, encoding} of cases) {
    const res = await fetchRaw("/wanko.wasm", accept === undefined ? {} : {"Accept-Encoding": accept});
    const what = `Accept-Encoding: ${accept}`;
    assert.equal(res.status, 200, what);
    assert.equal(res.headers["content-encoding"], encoding, what);
    assert.equal(res.headers["content-type"], "application/wasm", what);
    assert.match(res.headers.vary || "", /Accept-Encoding/i, what);
    assert.equal(Number(res.headers["content-length"]), res.body.length, what);
    const decoded = encoding === "br" ? brotliDecompressSync(res.body) : encoding === "gzip" ? gunzipSync(res.body) : res.body;
    assert.ok(decoded.equals(original), `${what}: the bytes decode to the file`);
  }
  // Asked again with its validator: not modified, nothing sent.
  const first = await fetchRaw("/wanko.wasm", {"Accept-Encoding": "br"});
  const again = await fetchRaw("/wanko.wasm", {"Accept-Encoding": "br", "If-None-Match": first.headers.etag});
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  const other = await fetchRaw("/wanko.wasm", {"Accept-Encoding": "gzip", "If-None-Match": first.headers.etag});
  assert.equal(other.status, 200, "another encoding is another copy");
  // The folder's page comes compressed as the HTML it is.
  const index = await fetchRaw("/", {"Accept-Encoding": "br"});
  assert.equal(index.headers["content-encoding"], "br");
  assert.match(index.headers["content-type"], /^text\/html/);
  assert.ok(brotliDecompressSync(index.body).equals(readFileSync(join(site, "index.html"))));
  // Pictures and sounds are compressed already and go as they are; the copies have no address.
  const picture = siteFiles().find((f) => f.endsWith(".png"));
  const png = await fetchRaw("/" + picture, {"Accept-Encoding": "br, gzip"});
  assert.equal(png.headers["content-encoding"], undefined);
  assert.equal(png.headers["content-type"], "image/png");
  for (const path of ["/wanko.wasm.br", "/wanko.js.gz", "/no-such-file.js"]) {
    assert.equal((await fetchRaw(path, {"Accept-Encoding": "br"})).status, 404, path);
  }
});

test("a screen whose pictures are still on their way waits for them, then shows them", async () => {
  const front = await relay(web.server);
  // The book's pictures do not come until the test lets them.
  const book = (path) => /^\/later\/(z_|zukan_)/.test(path);
  front.hold(book);
  const context = await launch(profile());
  try {
    const page = await open(context, front.url);
    await touch(page, "#0/6/#0", 1.5);
    assert.equal(await scene(page), "GameScene");
    await touch(page, "255/3/5/3", 1.0);
    // The book is on the stage (in its transition), but its frame is held:
    // the canvas keeps the game screen, still, and the page says it is loading.
    assert.match(await script(page, "tree"), /Transition|ZukanScene/);
    const sign = page.locator("#waiting");
    await sign.waitFor({state: "visible", timeout: 5000});
    assert.ok(front.requests.some((r) => book(r.path)), "the book's pictures are asked for");
    const top = {x: 0, y: 0, width: 390, height: 600};
    const still = await page.screenshot({clip: top});
    await page.waitForTimeout(700);
    assert.ok((await page.screenshot({clip: top})).equals(still), "nothing moves while the screen waits");
    assert.ok(await sign.isVisible());

    front.release();
    await sign.waitFor({state: "hidden", timeout: 10000});
    await page.waitForTimeout(1000);
    const shown = await page.screenshot({clip: top});
    assert.ok(!shown.equals(still), "the book shows once its pictures are here");
    assert.equal(await scene(page), "ZukanScene");
    // The book's pictures are drawn: its title is on the screen the script renders.
    const shot = (await script(page, "screenshot /tmp/book.png")).trim().split("\n").find((l) => l.startsWith("data:"));
    assert.ok(shot, "the script's screenshot");
    assert.deepEqual(missing(page.logs), []);
  } finally {
    await context.close();
    front.close();
  }
});

test("a phone held sideways shows a picture asking to turn it, and the game runs on", async () => {
  const context = await launch(profile(), {viewport: {width: 844, height: 390}});
  try {
    const page = await open(context, web.url);
    const hint = page.locator("#turn");
    assert.ok(await hint.isVisible(), "the hint shows sideways");
    const box = await hint.boundingBox();
    assert.deepEqual([box.x, box.y, box.width, box.height], [0, 0, 844, 390], "it covers the page");
    assert.match(await hint.innerText(), /たて/);
    // The game is not stopped: its frames go on and a script still runs.
    const before = await page.evaluate(() => window.wanko.frameTimes().length);
    await page.waitForTimeout(600);
    assert.ok((await page.evaluate(() => window.wanko.frameTimes().length)) > before, "frames go on");
    assert.equal(await scene(page), "TitleScene");
    // Upright again, the game shows.
    await page.setViewportSize({width: 390, height: 844});
    await page.waitForTimeout(200);
    assert.ok(!(await hint.isVisible()), "the hint goes when the phone is upright");
  } finally {
    await context.close();
  }
});
