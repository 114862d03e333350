// The page around the game: the loading screen (the first opening picture,
// the size left and a progress bar), failures with a retry button, the files
// fetched after the first frame, the waiting sign, the one-time notice, the
// service worker, persistent storage and the hooks the game and the tests
// reach (window.wankoPage, handed to the game as Module.pageEvents, and
// window.wanko).
"use strict";
(() => {
  // Filled in by scripts/web: the files the game gets after its start, in
  // download order ({name, bytes, width, height, next, inline}: "next" ones
  // a first visit fetches only when the game needs them, the "inline" one is
  // the loading screen's picture), and the bytes of the files the first
  // frame needs.
  const LATER = @LATER@;
  const FIRST = @FIRST@;

  const navigationStart = performance.timeOrigin;
  const loading = document.getElementById("loading");
  const fill = loading.querySelector(".fill");
  const left = loading.querySelector(".left");
  const art = loading.querySelector(".art");
  const failure = document.getElementById("failure");
  const notice = document.getElementById("notice");
  const waiting = document.getElementById("waiting");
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

  // --- Progress of what the first frame needs, in bytes as sent -------------
  // Each download reports the share it has (0..1) and, once its headers are
  // in, its size as sent (Content-Length, compressed); until then the size of
  // the file itself stands in.
  const progress = new Map();
  const report = (name, share, sent) => {
    const entry = progress.get(name) || {share: 0, sent: FIRST[name] || 0};
    entry.share = Math.max(entry.share, Math.min(1, share));
    if (sent > 0) entry.sent = sent;
    progress.set(name, entry);
    if (started) return;
    let total = 0;
    let rest = 0;
    for (const e of progress.values()) {
      total += e.sent;
      rest += (1 - e.share) * e.sent;
    }
    fill.style.width = (total ? Math.floor((100 * (total - rest)) / total) : 0) + "%";
    left.textContent = rest > 0 ? "あと " + (rest / 1e6).toFixed(1) + " MB" : "まもなく始まります";
  };
  for (const name of ["wanko.wasm", "wanko.data"]) report(name, 0, 0);
  const sentSize = (response) =>
    response.headers.get("Content-Encoding") ? Number(response.headers.get("Content-Length") || 0) : 0;

  // The program, its data and its script start downloading once the loading
  // screen is on the screen (a frame, or a moment in a tab that gets no
  // frames): the first paint does not wait for the network, and the page's
  // start is not one long task behind it.
  const painted = new Promise((resolve) => {
    requestAnimationFrame(() => setTimeout(resolve, 0));
    setTimeout(resolve, 100);
  });
  painted.then(() => {
    const program = document.createElement("script");
    program.src = "wanko.js";
    program.async = true;
    program.onerror = () => window.wankoPage.downloadFailed("wanko.js");
    document.body.appendChild(program);
  });

  // The program: fetched and compiled as it streams in, counted on the way.
  const wasmResponse = painted.then(() => fetch("wanko.wasm", {credentials: "same-origin"})).then((response) => {
    if (!response.ok) throw new Error("wanko.wasm: HTTP " + response.status);
    const raw = FIRST["wanko.wasm"] || 1;
    const sent = sentSize(response) || Number(response.headers.get("Content-Length") || 0);
    let got = 0;
    const counted = response.body.pipeThrough(
      new TransformStream({
        transform(chunk, controller) {
          got += chunk.byteLength;
          report("wanko.wasm", got / raw, sent);
          controller.enqueue(chunk);
        },
      }));
    return new Response(counted, {headers: {"Content-Type": "application/wasm"}});
  });
  wasmResponse.catch(() => window.wankoPage.downloadFailed("wanko.wasm"));

  // --- The files fetched after the first frame ------------------------------
  // Downloaded in LATER's order, two at a time, through the service worker
  // once it controls the page (so that it keeps them), a file the game waits
  // for first. The "next" files come on a start that the worker serves (a
  // player who came back) or when the game needs one. Each one is written
  // into the game's assets folder once the game has asked for them, and the
  // game is told. A failed download is tried again later; the game never
  // sees a file that did not come.
  const returning = Boolean(navigator.serviceWorker && navigator.serviceWorker.controller);
  const later = (() => {
    const queue = LATER.filter((f) => !f.inline && !f.next).map((f) => f.name);
    const next = LATER.filter((f) => !f.inline && f.next).map((f) => f.name);
    const downloaded = new Map();
    const handed = new Set();
    let folder = null;
    let running = 0;
    let gate = null;
    let retryMs = 1000;
    const hand = (name, bytes) => {
      downloaded.delete(name);
      Module.FS.writeFile(folder + "/" + name, new Uint8Array(bytes));
      Module.ccall("engine_web_asset_arrived", null, ["string"], [name]);
      handed.add(name);
    };
    const got = (name, bytes) => {
      if (folder === null) {
        downloaded.set(name, bytes);
      } else {
        hand(name, bytes);
      }
    };
    const download = (name) =>
      fetch("later/" + encodeURIComponent(name)).then((response) => {
        if (!response.ok) throw new Error("HTTP " + response.status);
        return response.arrayBuffer();
      });
    const pump = () => {
      if (gate === null) return;
      while (running < 2 && queue.length) {
        const name = queue.shift();
        running++;
        gate
          .then(() => download(name))
          .then((bytes) => {
            retryMs = 1000;
            got(name, bytes);
          })
          .catch((e) => {
            console.warn("later/" + name + ": download failed: " + e + "; trying again");
            if (waiting.classList.contains("shown")) waiting.classList.add("trouble");
            const again = retryMs;
            retryMs = Math.min(30000, retryMs * 2);
            setTimeout(() => {
              queue.unshift(name);
              pump();
            }, again);
          })
          .finally(() => {
            running--;
            pump();
          });
      }
    };
    // The loading screen's picture is in the page itself.
    for (const file of LATER.filter((f) => f.inline)) {
      fetch(art.src)
        .then((response) => response.arrayBuffer())
        .then((bytes) => got(file.name, bytes), () => window.wankoPage.downloadFailed(file.name));
    }
    return {
      // The game asks for the files, to go into `dir`.
      start(dir) {
        folder = dir;
        if (returning) queue.push(...next.splice(0));
        for (const [name, bytes] of [...downloaded]) hand(name, bytes);
        registerWorker();
        pump();
      },
      // Downloads wait for `promise` (the service worker in control).
      holdUntil(promise) {
        gate = promise;
        pump();
      },
      // The names not yet in the game's folder ("next" files not asked for aside).
      missing: () => LATER.filter((f) => !handed.has(f.name) && !next.includes(f.name)).map((f) => f.name),
      // These are needed now: they go first.
      hurry(names) {
        for (const name of [...names].reverse()) {
          const at = queue.indexOf(name);
          if (at > 0) queue.unshift(...queue.splice(at, 1));
          const waits = next.indexOf(name);
          if (waits >= 0) queue.unshift(...next.splice(waits, 1));
        }
        pump();
      },
    };
  })();

  let waitingTimer = 0;
  window.wankoPage = {
    // The first frame is on the canvas.
    firstFrame() {
      firstFrameAt = performance.now();
      loading.style.display = "none";
      started = true;
      resolveReady();
      registerWorker();
    },
    // The renderer SDL chose: "opengles2" on WebGL, "software" without it.
    renderer(name) {
      window.wanko.renderer = name;
    },
    // The game asks for the files left out of its first download, into `dir`.
    fetchLater(dir) {
      later.start(dir);
    },
    // The frame to show needs these pictures (one a line), still on their way:
    // the game waits, and after a moment the page says so.
    waiting(names) {
      later.hurry(names.split("\n"));
      clearTimeout(waitingTimer);
      waitingTimer = setTimeout(() => waiting.classList.add("shown"), 150);
    },
    // The game wants these files (one a line) soon: they are fetched next.
    hurry(names) {
      later.hurry(names.split("\n"));
    },
    waited() {
      clearTimeout(waitingTimer);
      waiting.classList.remove("shown", "trouble");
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

  // The player's first touch, click or key press: the input in whose handler
  // a browser lets a page start its sound. `call` runs in that handler, or
  // at once when it has come already (during the loading, say).
  const onFirstInput = (() => {
    const kinds = ["pointerup", "touchend", "mousedown", "keydown"];
    let seen = false;
    const calls = [];
    const input = (event) => {
      // A mouse's button counts when pressed; touches and pens when lifted.
      if (event.type === "pointerup" && event.pointerType === "mouse") return;
      seen = true;
      for (const kind of kinds) window.removeEventListener(kind, input, true);
      for (const call of calls.splice(0)) call();
    };
    for (const kind of kinds) window.addEventListener(kind, input, true);
    return (call) => (seen ? call() : calls.push(call));
  })();

  window.Module = {
    canvas,
    // The game's events for the page: firstFrame, renderer, fetchLater,
    // waiting, waited, hurry, notice, failed.
    pageEvents: window.wankoPage,
    // The files the game gets after its start.
    laterAssets: LATER,
    // The game opens its sound once the player has given input.
    onFirstInput,
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    // "Downloading data... (12345/67890)" while the data comes in (the
    // browser counts the bytes as sent when the file comes compressed).
    setStatus(text) {
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
      if (!m) return;
      const got = Number(m[1]);
      const total = Number(m[2]);
      // A total below what came is the compressed size against decoded bytes.
      report("wanko.data", got / (got > total ? FIRST["wanko.data"] || got : Math.max(1, total)), total);
    },
    instantiateWasm(imports, receive) {
      wasmResponse
        .then((response) => WebAssembly.instantiateStreaming(response, imports))
        .then((result) => receive(result.instance, result.module))
        .catch((e) => window.wankoPage.downloadFailed("wanko.wasm: " + e));
      return {};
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
    // How many of the files the game is to get now are not yet in it ("next"
    // files not asked for are not counted).
    laterMissing: () => later.missing(),
  };

  // Ask the browser to keep the save even when space runs short.
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().catch(() => {});
  }
  // Every file is kept for offline starts; a new version is taken on the next
  // start. The worker is registered once the first frame is up: by then what
  // it keeps first is in the browser's cache. The later files wait for it to
  // control the page, so that they pass through it and are kept (not for
  // long: a worker that does not take over within a few seconds is not waited for).
  let registered = false;
  function registerWorker() {
    if (registered) return;
    registered = true;
    if (!("serviceWorker" in navigator) || location.protocol === "file:") return later.holdUntil(Promise.resolve());
    const sw = navigator.serviceWorker;
    // A worker already running looks for a new version meanwhile.
    const register = () =>
      sw.register("sw.js").then((registration) => registration.active && registration.update());
    if (sw.controller) {
      later.holdUntil(Promise.resolve());
      register().catch((e) => console.warn("service worker: " + e));
      return;
    }
    const controlled = new Promise((resolve) => {
      sw.addEventListener("controllerchange", resolve, {once: true});
      setTimeout(resolve, 8000);
    });
    later.holdUntil(controlled);
    register().catch((e) => {
      console.warn("service worker: " + e);
      later.holdUntil(Promise.resolve());
    });
  }
})();
