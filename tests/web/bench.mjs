// The page's performance figures: node tests/web/bench.mjs SITE
// - first frame after navigation (first SDL present, timed in the page from
//   navigation start), on a fresh profile (cold) and after reloads (warm);
// - main-thread time of one frame (step and draw) on the game screen, as the
//   page's own frame timer measured it over 5 s;
// - what a first visit downloads, gzip-compressed (every file of the site).
import {mkdtempSync, readdirSync, readFileSync, rmSync, statSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {gzipSync} from "node:zlib";
import {launch} from "./browser.mjs";
import {serve} from "../../host/web/serve.mjs";

const site = process.argv[2];
if (!site) {
  console.error("usage: node tests/web/bench.mjs SITE");
  process.exit(2);
}
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const firstFrame = (page) =>
  page.evaluate(async () => {
    await window.wanko.ready;
    return window.wanko.firstFrameTime();
  });

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const cold = [];
const warm = [];
let frames = [];
for (let run = 0; run < 3; ++run) {
  const profile = mkdtempSync(join(tmpdir(), "wanko-bench-"));
  const context = await launch(profile);
  try {
    const page = context.pages()[0] || (await context.newPage());
    await page.goto(url);
    cold.push(await firstFrame(page));
    // Let the service worker take the files, then start again from them.
    await page.evaluate(() => navigator.serviceWorker && navigator.serviceWorker.ready);
    for (let i = 0; i < 3; ++i) {
      // A player coming back: the page before has settled (its music fetched,
      // its sounds decoded) by the time it is loaded again.
      await page.waitForTimeout(1000);
      await page.reload();
      warm.push(await firstFrame(page));
    }
    if (run === 0) {
      await page.evaluate(() => window.wanko.script("set Story false\nrestart"));
      await page.waitForTimeout(1000);
      await page.evaluate(() => window.wanko.frameTimes());
      await page.waitForTimeout(5000);
      frames = (await page.evaluate(() => window.wanko.frameTimes())).slice(-300);
    }
  } finally {
    await context.close();
    rmSync(profile, {recursive: true, force: true});
  }
}
server.close();

let raw = 0;
let gz = 0;
const walk = (dir) => {
  for (const name of readdirSync(dir)) {
    const file = join(dir, name);
    if (statSync(file).isDirectory()) {
      walk(file);
    } else {
      const bytes = readFileSync(file);
      raw += bytes.length;
      gz += gzipSync(bytes, {level: 9}).length;
    }
  }
};
walk(site);
const ms = (x) => `${x.toFixed(0)} ms`;
console.log(`first frame, cold (fresh profile): median ${ms(median(cold))} of ${cold.map(ms).join(", ")}`);
console.log(`first frame, warm (reload):        median ${ms(median(warm))} of ${warm.map(ms).join(", ")}`);
console.log(`frame (step and draw), game screen: median ${median(frames).toFixed(2)} ms over ${frames.length} frames, ` +
  `90th percentile ${[...frames].sort((a, b) => a - b)[Math.floor(frames.length * 0.9)].toFixed(2)} ms`);
console.log(`first visit download: ${(gz / 1e6).toFixed(2)} MB gzip-compressed (${(raw / 1e6).toFixed(2)} MB as files)`);
