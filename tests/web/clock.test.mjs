// The wall clock in the browser build, where time_t is 32 bits wide: the login
// bonus against a clock moved back and forth, and clock jumps far past either
// end of time, which stop at the clock's ends instead of wrapping.
// Run by tests/web/run against a built site folder (WANKO_WEB_SITE).
import {test} from "node:test";
import assert from "node:assert/strict";
import {launch} from "./browser.mjs";
import {ready, script, servedSite, store} from "./support.mjs";

const web = servedSite("wanko-web-clock-");

async function open() {
  const context = await launch(web.folder());
  const page = await ready(context.pages()[0] || (await context.newPage()), web.url);
  return {context, page};
}

test("a clock moved back a day and forward again pays the login bonus once", async () => {
  const {context, page} = await open();
  try {
    await script(page, "set Story false\nrestart\nwait 1");
    assert.equal(await store(page, "Currency"), "500");
    const toggle = "clock -86400\nbackground\nclock +86400\nforeground\nwait 3";
    await script(page, toggle);
    assert.equal(await store(page, "Currency"), "2500");
    await script(page, toggle);
    await script(page, toggle);
    assert.equal(await store(page, "Currency"), "2500");
  } finally {
    await context.close();
  }
});

test("clock jumps far past either end stop at the clock's ends", async () => {
  const {context, page} = await open();
  try {
    await script(page, "set Story false\nrestart\nwait 0.5");
    await script(page, "clock +9000000000000000000\nclock +9000000000000000000\nwait 0.1\nbackground");
    const late = Number(await store(page, "year"));
    await script(page, "foreground\nclock -9000000000000000000\nclock -9000000000000000000\nwait 0.1\nbackground");
    const early = Number(await store(page, "year"));
    // Years since 1900: 2038 or 9999 at the end, 1900 or 1901 at the start.
    assert.ok(late >= 138 && late <= 8099, `the latest year recorded is ${late}`);
    assert.ok(early >= 0 && early <= 1, `the earliest year recorded is ${early}`);
    assert.ok(late > early);
  } finally {
    await context.close();
  }
});
