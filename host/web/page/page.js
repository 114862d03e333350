// The page around the game: loading bar, failures with a retry button, the
// one-time notice, the service worker, persistent storage and the hooks the
// game and the tests reach (window.wankoPage, handed to the game as
// Module.pageEvents, and window.wanko).
"use strict";
(() => {
  const navigationStart = performance.timeOrigin;
  const loading = document.getElementById("loading");
  const fill = loading.querySelector(".fill");
  const percent = loading.querySelector(".percent");
  const failure = document.getElementById("failure");
  const notice = document.getElementById("notice");
  let started = false;
  let failed = false;
  let firstFrameAt = null;
  let noticeTimer = 0;
  let resolveReady;
  const ready = new Promise((resolve) => (resolveReady = resolve));

  const showFailure = (text) => {
    if (failed) return;
    failed = true;
    loading.style.display = "none";
    failure.querySelector(".text").textContent = text;
    failure.style.display = "flex";
  };
  failure.querySelector("button").addEventListener("click", () => location.reload());

  window.wankoPage = {
    // The first frame is on the canvas.
    firstFrame() {
      firstFrameAt = performance.now();
      loading.style.display = "none";
      started = true;
      resolveReady();
    },
    // The renderer SDL chose: "opengles2" on WebGL, "software" without it.
    renderer(name) {
      window.wanko.renderer = name;
    },
    // A line for the player, shown for a while (8 s unless told).
    notice(text, ms = 8000) {
      notice.textContent = text;
      notice.style.display = "block";
      clearTimeout(noticeTimer);
      noticeTimer = setTimeout(() => (notice.style.display = "none"), ms);
    },
    // The game stopped; the line says why.
    failed(text) {
      console.error(text);
      showFailure("ゲームを始められませんでした。\n" + text);
    },
    downloadFailed(what) {
      console.error("download failed: " + what);
      showFailure("データを読み込めませんでした。通信を確かめて、もういちどお試しください。");
    },
  };

  // A failed download of the data or the program shows the retry button.
  window.addEventListener("error", (event) => {
    if (!started) window.wankoPage.downloadFailed(String(event.message || event.type));
  });
  window.addEventListener("unhandledrejection", (event) => {
    if (!started) window.wankoPage.downloadFailed(String(event.reason));
  });

  const canvas = document.getElementById("canvas");
  canvas.addEventListener("webglcontextlost", (e) => e.preventDefault());

  window.Module = {
    canvas,
    // The game's events for the page: firstFrame, renderer, notice, failed.
    pageEvents: window.wankoPage,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // "Downloading data... (12345/67890)" while the data comes in.
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (!m) return;
      const share = Math.min(100, Math.floor((100 * Number(m[1])) / Math.max(1, Number(m[2]))));
      fill.style.width = share + "%";
      percent.textContent = share + "%";
    },
    onAbort(what) {
      window.wankoPage.downloadFailed(String(what));
    },
  };

  // Resolves once every change to the save folder is in the browser's storage;
  // each round starts the write-back of what changed and waits for the last one.
  const settled = async () => {
    while (!Module.ccall("engine_web_storage_settle", "number", [], [])) await Module.saveFolder.last;
  };

  // The scripted-run language on the live game: resolves to its output.
  window.wanko = {
    ready,
    async script(text) {
      await ready;
      const ptr = Module.ccall("engine_web_script", "number", ["string"], [String(text)]);
      const out = Module.UTF8ToString(ptr);
      Module._free(ptr);
      // The output is the game's word that the script ran: what it saved is stored first.
      await settled();
      return out;
    },
    // Resolves once every change to the save has reached the browser's storage.
    async saved() {
      await ready;
      await settled();
    },
    // The centre of the node at a script PATH on the page, in CSS pixels.
    nodePoint(path) {
      const ptr = Module.ccall("engine_web_node_point", "number", ["string"], [String(path)]);
      const text = Module.UTF8ToString(ptr);
      Module._free(ptr);
      if (text.startsWith("error: ")) throw new Error(text.slice(7));
      const [x, y] = text.split(" ").map(Number);
      const box = canvas.getBoundingClientRect();
      return {x: box.left + x, y: box.top + y};
    },
    // Main-thread milliseconds of the recent frames (step and draw).
    frameTimes() {
      const ptr = Module.ccall("engine_web_frame_times", "number", [], []);
      const text = Module.UTF8ToString(ptr);
      Module._free(ptr);
      return text ? text.split(",").map(Number) : [];
    },
    // Milliseconds from navigation to the first frame on the canvas.
    firstFrameTime() {
      return firstFrameAt === null ? null : firstFrameAt;
    },
    navigationStart,
  };

  // Ask the browser to keep the save even when space runs short.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().catch(() => {});
  }
  // Every file is cached for offline starts; a new version is taken on the next start.
  if ("serviceWorker" in navigator && location.protocol !== "file:") {
    window.addEventListener("load", () => {
      navigator.serviceWorker.register("sw.js").catch((e) => console.warn("service worker: " + e));
    });
  }
})();
