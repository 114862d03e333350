// Renders the README's picture of the game in a phone-shaped page:
// node tests/web/phone-picture.mjs SITE OUT.png
// The game runs at 390x844 (a current phone) inside a drawn phone body.
import {mkdtempSync, rmSync, writeFileSync} from "node:fs";
import {tmpdir} from "node:os";
import {join, resolve} from "node:path";
import {launch} from "./browser.mjs";
import {serve} from "../../host/web/serve.mjs";

const [site, out] = process.argv.slice(2);
if (!site || !out) {
  console.error("usage: node tests/web/phone-picture.mjs SITE OUT.png");
  process.exit(2);
}
const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const profile = mkdtempSync(join(tmpdir(), "wanko-picture-"));
const context = await launch(profile, {viewport: {width: 390, height: 844}});
try {
  const page = context.pages()[0] || (await context.newPage());
  await page.goto(url);
  await page.evaluate(() => window.wanko.ready);
  await page.evaluate(() => window.wanko.script("set Story false\nrestart\nwait 2"));
  const shot = (await page.screenshot()).toString("base64");
  // The phone: a rounded body with the screen in it, on a light table.
  const frame = await context.newPage();
  await frame.setViewportSize({width: 520, height: 960});
  await frame.setContent(`<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1"><body style="margin:0;background:#f4efe6;display:flex;
    align-items:center;justify-content:center;height:960px">
    <div style="padding:16px;border-radius:64px;background:#1d1d1f;box-shadow:0 18px 40px rgba(0,0,0,.28)">
    <img src="data:image/png;base64,${shot}" style="display:block;width:390px;height:844px;border-radius:48px"></div></body>`);
  writeFileSync(resolve(out), await frame.screenshot());
  console.log(`wrote ${out}`);
} finally {
  await context.close();
  server.close();
  rmSync(profile, {recursive: true, force: true});
}
