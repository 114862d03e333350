// Starts Debian's chromium headless through playwright-core on a profile
// folder, as a phone (390x844, touch) unless told otherwise.
import {chromium} from "playwright-core";
import {accessSync, constants, readFileSync, readdirSync} from "node:fs";
import {delimiter, join} from "node:path";

// The browser: $WANKO_CHROMIUM, else chromium on PATH.
export function chromiumPath() {
  if (process.env.WANKO_CHROMIUM) return process.env.WANKO_CHROMIUM;
  for (const dir of (process.env.PATH || "").split(delimiter)) {
    for (const name of ["chromium", "chromium-browser"]) {
      const file = join(dir, name);
      try {
        accessSync(file, constants.X_OK);
        return file;
      } catch {}
    }
  }
  throw new Error("chromium not found on PATH (install Debian's chromium or set WANKO_CHROMIUM)");
}

export const phone = {width: 390, height: 844};

export async function launch(profile, {viewport = phone, extraArgs = []} = {}) {
  const args = [
    "--disable-gpu",
    "--no-first-run",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    ...extraArgs,
  ];
  // The sandbox cannot start as root; everyone else keeps it.
  if (typeof process.getuid === "function" && process.getuid() === 0) args.push("--no-sandbox");
  return chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(),
    headless: true,
    viewport,
    hasTouch: true,
    isMobile: true,
    deviceScaleFactor: 2,
    args,
  });
}

// The main process of the chromium started on `profile`.
export function browserPid(profile) {
  for (const entry of readdirSync("/proc")) {
    if (!/^\d+$/.test(entry)) continue;
    let cmdline;
    try {
      cmdline = readFileSync(`/proc/${entry}/cmdline`, "utf8").split("\0");
    } catch {
      continue;
    }
    if (cmdline.some((a) => a === `--user-data-dir=${profile}`) && !cmdline.some((a) => a.startsWith("--type="))) {
      return Number(entry);
    }
  }
  return null;
}
