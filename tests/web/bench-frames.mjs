// What the page costs a frame while the game stands on its game screen:
// node tests/web/bench-frames.mjs SITE
// - main-thread time per animation frame with SwiftShader's WebGL (the
//   browser's CPU WebGL) at CPU x4 (DevTools throttling), from the
//   renderer's own busy-time metric (TaskDuration) over the frames the page
//   counted, against an empty requestAnimationFrame page in the same run;
// - CPU of all the browser's processes for the game tab and for the empty
//   page, unthrottled, and their ratio; and for the still title page, which
//   should cost what the empty page does.
// Five fresh profiles each; medians.
import {mkdtempSync, readdirSync, readFileSync, rmSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";
import {launch} from "./browser.mjs";
import {serve} from "../../host/web/serve.mjs";

const site = process.argv[2];
if (!site) {
  console.error("usage: node tests/web/bench-frames.mjs SITE");
  process.exit(2);
}
const RUNS = Number(process.env.RUNS || 5);
const SECONDS = 5;
const median = (xs) => {
  const s = [...xs].sort((a, b) => a - b);
  return s.length % 2 ? s[(s.length - 1) / 2] : (s[s.length / 2 - 1] + s[s.length / 2]) / 2;
};
const ticksPerSecond = 100;  // USER_HZ of /proc/PID/stat on Linux

// User and system clock ticks of every process started with the profile folder.
const browserTicks = (profile) => {
  let ticks = 0;
  for (const pid of readdirSync("/proc").filter((name) => /^\d+$/.test(name))) {
    try {
      if (!readFileSync(`/proc/${pid}/cmdline`, "latin1").includes(profile)) continue;
      const stat = readFileSync(`/proc/${pid}/stat`, "latin1");
      const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
      ticks += Number(fields[11]) + Number(fields[12]);
    } catch {}
  }
  return ticks;
};

// An empty page that asks for every animation frame.
const emptyPage = "<!doctype html><title>rAF</title><script>" +
  "window.frames_ = 0; const f = () => { ++window.frames_; requestAnimationFrame(f); }; requestAnimationFrame(f);" +
  "</script>";

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;

// One measurement on a fresh profile: the page at `target` (the game, or
// the empty page), settled; with `throttle` the main thread's milliseconds
// a frame, else the browser's CPU share.
const measure = async (script, throttle) => {
  const game = script !== null;
  const profile = mkdtempSync(join(tmpdir(), "wanko-frames-"));
  const context = await launch(profile, {extraArgs: ["--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                                                     "--ignore-gpu-blocklist"]});
  try {
    const page = context.pages()[0] || (await context.newPage());
    let renderer = "-";
    if (game) {
      await page.goto(url);
      await page.evaluate(async () => {
        await window.wanko.ready;
      });
      await page.evaluate((text) => window.wanko.script(text), script);
      renderer = await page.evaluate(() => window.wanko.renderer);
      await page.evaluate(() => {
        window.frames_ = 0;
        const f = () => { ++window.frames_; requestAnimationFrame(f); };
        requestAnimationFrame(f);
      });
    } else {
      await page.setContent(emptyPage);
    }
    const cdp = await context.newCDPSession(page);
    await cdp.send("Performance.enable");
    if (throttle) await cdp.send("Emulation.setCPUThrottlingRate", {rate: 4});
    await page.waitForTimeout(2000);
    const busy = async () => (await cdp.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
    const busy0 = await busy();
    const frames0 = await page.evaluate(() => window.frames_);
    const ticks0 = browserTicks(profile);
    await page.waitForTimeout(SECONDS * 1000);
    const busy1 = await busy();
    const frames1 = await page.evaluate(() => window.frames_);
    const ticks1 = browserTicks(profile);
    const frames = frames1 - frames0;
    return {
      renderer,
      msPerFrame: frames > 0 ? ((busy1 - busy0) * 1000) / frames : Infinity,
      fps: frames / SECONDS,
      cpuShare: (100 * (ticks1 - ticks0)) / ticksPerSecond / SECONDS,
    };
  } finally {
    await context.close();
    rmSync(profile, {recursive: true, force: true});
  }
};

const rows = {};
const gameScreen = "set Story false\nrestart";
for (const [name, script, throttle] of [["empty rAF page, CPU x4", null, true], ["game screen, CPU x4", gameScreen, true],
                                         ["empty rAF page", null, false], ["game screen", gameScreen, false],
                                         ["title page (still)", "set Story true\nrestart", false]]) {
  rows[name] = [];
  for (let run = 0; run < RUNS; ++run) rows[name].push(await measure(script, throttle));
}
server.close();

const of = (name, key) => median(rows[name].map((r) => r[key]));
for (const name of Object.keys(rows)) {
  console.log(`${name.padEnd(24)} main thread ${of(name, "msPerFrame").toFixed(2)} ms/frame at ` +
    `${of(name, "fps").toFixed(0)} fps, all browser processes ${of(name, "cpuShare").toFixed(1)} % of a core` +
    ` (renderer: ${rows[name][0].renderer})`);
}
for (const name of ["game screen", "title page (still)"]) {
  console.log(`${name} tab CPU / empty rAF page CPU: ${(of(name, "cpuShare") / of("empty rAF page", "cpuShare")).toFixed(1)}x`);
}
