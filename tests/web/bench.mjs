// The page's figures: node tests/web/bench.mjs SITE [--runs N] [--no-audit]
// Each figure is the median of N (default 5) fresh browser profiles, as a
// phone (390x844, touch), throttled through the DevTools protocol: the CPU
// slowed 4x, and the network at "Fast 4G" (40 ms, 9 Mbit/s) or "Slow 4G"
// (150 ms, 1.6 Mbit/s). An empty page that only runs requestAnimationFrame is
// measured the same way in the same run, as the baseline.
// - bytes a first visit transfers (page and service worker, as sent, counted
//   at a relay in front of the server) in all and before the first frame;
// - first frame after navigation (the page's own first present), cold on a
//   fresh profile and warm (a reload served by the service worker);
// - main-thread time of one frame (step and draw) on the idle game screen;
// - CPU time of all the browser's processes over 10 s on the idle game
//   screen, against the empty page;
// - the mobile audit's performance score (lighthouse, installed into
//   tests/web/audit on first use, on Debian's chromium; its own simulated
//   Slow 4G and CPU x4).
import {mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {execFileSync} from "node:child_process";
import {existsSync} from "node:fs";
import {fileURLToPath} from "node:url";
import {chromiumPath, launch} from "./browser.mjs";
import {relay} from "./relay.mjs";
import {serve} from "../../host/web/serve.mjs";

const args = process.argv.slice(2);
const site = args.find((a) => !a.startsWith("--"));
if (!site) {
  console.error("usage: node tests/web/bench.mjs SITE [--runs N] [--no-audit]");
  process.exit(2);
}
const runsAt = args.indexOf("--runs");
const runs = runsAt >= 0 ? Number(args[runsAt + 1]) : 5;
const audit = !args.includes("--no-audit");

const networks = {
  "Fast 4G": {latency: 40, downloadThroughput: 9e6 / 8, uploadThroughput: 1.5e6 / 8},
  "Slow 4G": {latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8},
};
const median = (xs) => {
  const s = [...xs].filter((x) => x !== null && !Number.isNaN(x)).sort((a, b) => a - b);
  if (!s.length) return NaN;
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};

// The empty baseline page, served beside the site.
const emptyDir = mkdtempSync(join(tmpdir(), "wanko-bench-empty-"));
writeFileSync(join(emptyDir, "index.html"), `<!doctype html><html><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>empty</title></head><body>
<script>window.first = null; requestAnimationFrame(function f() {
  if (window.first === null) window.first = performance.now(); requestAnimationFrame(f); });</script></body></html>`);

const server = await serve(site, 0);
const emptyServer = await serve(emptyDir, 0);
const emptyUrl = `http://127.0.0.1:${emptyServer.address().port}/`;

// A fresh profile with a throttled page; `use(page, context, profile)` runs on it.
async function withProfile(network, cpu, use) {
  const profile = mkdtempSync(join(tmpdir(), "wanko-bench-"));
  const context = await launch(profile);
  try {
    const page = context.pages()[0] || (await context.newPage());
    const cdp = await context.newCDPSession(page);
    await cdp.send("Network.enable");
    if (network) await cdp.send("Network.emulateNetworkConditions", {offline: false, ...networks[network]});
    if (cpu > 1) await cdp.send("Emulation.setCPUThrottlingRate", {rate: cpu});
    return await use(page, context, profile);
  } finally {
    await context.close();
    rmSync(profile, {recursive: true, force: true});
  }
}

const gameFirstFrame = (page) =>
  page.evaluate(async () => {
    await window.wanko.ready;
    return window.wanko.firstFrameTime();
  });
const emptyFirstFrame = async (page) => {
  await page.waitForFunction(() => window.first !== null);
  return page.evaluate(() => window.first);
};

// CPU seconds used so far by the browser whose profile is `profile`, all its processes.
function browserCpu(profile) {
  const procs = new Map();
  for (const pid of readdirSync("/proc").filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      const cmd = readFileSync(`/proc/${pid}/cmdline`, "utf8");
      procs.set(pid, {ppid: fields[1], ticks: Number(fields[11]) + Number(fields[12]), cmd});
    } catch {}
  }
  const roots = [...procs].filter(([, p]) => p.cmd.includes(profile)).map(([pid]) => pid);
  const tree = new Set(roots);
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, p] of procs) {
      if (!tree.has(pid) && tree.has(p.ppid)) {
        tree.add(pid);
        grown = true;
      }
    }
  }
  const hz = Number(execFileSync("getconf", ["CLK_TCK"]).toString()) || 100;
  return [...tree].reduce((n, pid) => n + procs.get(pid).ticks, 0) / hz;
}
async function idleCpu(page, profile, seconds = 10) {
  await page.waitForTimeout(2000);
  const start = browserCpu(profile);
  await page.waitForTimeout(seconds * 1000);
  return (browserCpu(profile) - start) / seconds;
}

const results = {};
const add = (name, value) => (results[name] = results[name] || []).push(value);

for (let run = 0; run < runs; ++run) {
  // A first visit on Fast 4G at CPU x4: bytes, cold and warm first frame, frames, CPU.
  const front = await relay(server);
  await withProfile("Fast 4G", 4, async (page, context, profile) => {
    await page.goto(front.url);
    const cold = await gameFirstFrame(page);
    const firstAt = (await page.evaluate(() => window.wanko.navigationStart)) + cold;
    add("cold first frame, Fast 4G, CPU x4", cold);
    // Everything after the first frame is in, and the worker has kept it.
    await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
    while ((await page.evaluate(() => window.wanko.laterMissing().length)) > 0) await page.waitForTimeout(250);
    await page.waitForTimeout(2000);
    add("bytes before the first frame (as sent)", front.requests.filter((r) => r.at <= firstAt).reduce((n, r) => n + r.bytes, 0));
    add("bytes on a first visit (page + worker)", front.requests.reduce((n, r) => n + r.bytes, 0));
    await page.reload();
    add("warm first frame (service worker), CPU x4", await gameFirstFrame(page));
    // The idle game screen.
    await page.evaluate(() => window.wanko.script("set Story false\nrestart"));
    await page.waitForTimeout(1000);
    await page.waitForTimeout(5000);
    const frames = (await page.evaluate(() => window.wanko.frameTimes())).slice(-200);
    add("main thread per frame, idle game screen, CPU x4 (ms)", median(frames));
  });
  front.close();
  await withProfile("Fast 4G", 4, async (page) => {
    await page.goto(emptyUrl);
    add("empty page: first frame, Fast 4G, CPU x4", await emptyFirstFrame(page));
  });
  await withProfile("Slow 4G", 4, async (page) => {
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    add("cold first frame, Slow 4G, CPU x4", await gameFirstFrame(page));
  });
  await withProfile("Slow 4G", 4, async (page) => {
    await page.goto(emptyUrl);
    add("empty page: first frame, Slow 4G, CPU x4", await emptyFirstFrame(page));
  });
  // CPU of all the browser's processes, unthrottled: the idle game screen and the empty page.
  let game = 0;
  await withProfile(null, 1, async (page, context, profile) => {
    await page.goto(`http://127.0.0.1:${server.address().port}/`);
    await gameFirstFrame(page);
    await page.evaluate(() => window.wanko.script("set Story false\nrestart"));
    game = await idleCpu(page, profile);
  });
  let empty = 0;
  await withProfile(null, 1, async (page, context, profile) => {
    await page.goto(emptyUrl);
    await emptyFirstFrame(page);
    empty = await idleCpu(page, profile);
  });
  add("idle game tab, CPU of all browser processes (cores)", game);
  add("empty page, CPU of all browser processes (cores)", empty);
  add("idle game tab, CPU x an empty rAF page", game / Math.max(empty, 1e-3));
  console.error(`bench: run ${run + 1} of ${runs} done`);
}

// The mobile audit: lighthouse's performance score, the median of `runs`.
if (audit) {
  const dir = join(fileURLToPath(new URL(".", import.meta.url)), "audit");
  try {
    if (!existsSync(join(dir, "node_modules", "lighthouse"))) {
      execFileSync("npm", ["ci", "--no-audit", "--no-fund"], {cwd: dir, stdio: "ignore"});
    }
    const {default: lighthouse} = await import(join(dir, "node_modules", "lighthouse", "core", "index.js"));
    const {launch: launchChrome} = await import(join(dir, "node_modules", "chrome-launcher", "dist", "index.js"));
    for (let run = 0; run < runs; ++run) {
      const chrome = await launchChrome({
        chromePath: chromiumPath(),
        chromeFlags: ["--headless=new", "--disable-gpu", "--no-first-run", ...(process.getuid() === 0 ? ["--no-sandbox"] : [])],
      });
      try {
        const result = await lighthouse(`http://127.0.0.1:${server.address().port}/`, {
          port: chrome.port, output: "json", logLevel: "error", onlyCategories: ["performance"]});
        const lhr = result.lhr;
        add("mobile audit performance score", Math.round(lhr.categories.performance.score * 100));
        add("audit: total blocking time (ms)", lhr.audits["total-blocking-time"].numericValue);
        add("audit: time to interactive (ms)", lhr.audits.interactive.numericValue);
        add("audit: largest contentful paint (ms)", lhr.audits["largest-contentful-paint"].numericValue);
      } finally {
        await chrome.kill();
      }
    }
  } catch (e) {
    console.error(`bench: the mobile audit could not run: ${e.message}`);
  }
}

server.close();
emptyServer.close();
rmSync(emptyDir, {recursive: true, force: true});

const show = (name, xs) => {
  const m = median(xs);
  const text = /bytes/.test(name) ? `${(m / 1e6).toFixed(2)} MB` : /score|cores|x an/.test(name) ? m.toFixed(2) : /per frame/.test(name) ? `${m.toFixed(2)} ms` : `${m.toFixed(0)} ms`;
  const all = xs.map((x) => (/bytes/.test(name) ? (x / 1e6).toFixed(2) : Number(x).toFixed(/cores|x an|per frame/.test(name) ? 2 : 0))).join(", ");
  console.log(`${name}: median ${text} (${all})`);
};
for (const [name, xs] of Object.entries(results)) show(name, xs);
