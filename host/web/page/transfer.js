// Moving the dogs to another device: a small button in the page's corner
// opens a panel that saves the game to a file, loads one, and shows a
// transfer code (the same file compressed and written as text) to copy and
// paste on a phone that cannot pass files. Loading asks once, then restarts
// the game on the loaded save; the save it replaced can be brought back.
// The file's format is the game's (docs/save-format.md): the game writes,
// checks and loads it, this page only carries it.
"use strict";
(() => {
  // The save folder of the page's file system, and where a file to load is put for the game.
  const saveDir = "/save";
  const incoming = "/tmp/wanko-incoming.json";
  const keptPattern = /^wanko-replaced-.*\.json$/;
  const maxBytes = 1024 * 1024;
  const codePrefix = "wanko1.";

  // Why a save was not loaded, by the game's kind of refusal; the save stays as it was.
  const refusals = {
    tooLarge: "ファイルが大きすぎます。わんこのデータではありません。",
    notASave: "わんこのデータではないか、とちゅうで切れています。",
    otherFormat: "わんこのデータではありません。",
    otherVersion: "このわんこでは読めない新しい形のデータです。",
    damaged: "データがこわれています。",
    badValue: "データの中身がわんこのものと合いません。",
    failed: "データを書きこめませんでした。",
  };
  const unchanged = "いまのデータはそのままです。";

  const style = document.createElement("style");
  style.textContent = `
    /* Below the page's own panels (session.js), which then cover it. */
    #transfer-button {
      position: fixed; z-index: 9;
      top: calc(6px + env(safe-area-inset-top, 0px)); right: calc(6px + env(safe-area-inset-right, 0px));
      min-width: 44px; height: 30px; padding: 0 10px; border-radius: 15px;
      border: 2px solid #5a3a1a; background: rgba(255, 246, 220, 0.85); color: #5a3a1a;
      font: bold 12px sans-serif; opacity: 0.8;
    }
    #transfer {
      position: fixed; inset: 0; z-index: 20; display: none; align-items: center; justify-content: center;
      background: rgba(0, 0, 0, 0.5); font-family: sans-serif;
    }
    #transfer .panel {
      width: min(92vw, 380px); max-height: 92vh; overflow-y: auto; box-sizing: border-box; padding: 16px;
      border-radius: 16px; background: #fff6dc; color: #5a3a1a; display: flex; flex-direction: column; gap: 10px;
    }
    #transfer h2 { margin: 0; font-size: 18px; text-align: center; }
    #transfer p { margin: 0; font-size: 13px; line-height: 1.5; }
    #transfer button {
      font-size: 14px; padding: 8px 10px; border-radius: 18px; border: none; background: #c8702a; color: #fff;
      white-space: nowrap;
    }
    #transfer button.quiet { background: #e8d3a8; color: #5a3a1a; }
    #transfer textarea {
      width: 100%; box-sizing: border-box; height: 48px; font: 11px monospace; word-break: break-all;
      -webkit-user-select: text; user-select: text; touch-action: auto;
    }
    #transfer .row { display: flex; gap: 8px; }
    #transfer .row > * { flex: 1; }
    #transfer .status { min-height: 1.5em; font-weight: bold; }
    #transfer .question { display: none; flex-direction: column; gap: 10px; }
  `;
  document.head.appendChild(style);

  const button = document.createElement("button");
  button.id = "transfer-button";
  button.type = "button";
  button.textContent = "引き継ぎ";
  button.setAttribute("aria-label", "データの引き継ぎ");

  const overlay = document.createElement("div");
  overlay.id = "transfer";
  overlay.innerHTML = `
    <div class="panel" role="dialog" aria-label="データの引き継ぎ">
      <h2>データの引き継ぎ</h2>
      <div class="main">
        <p>わんこを別の機械やブラウザに連れていけます。</p>
        <div class="row"><button type="button" class="save">ファイルに保存</button>
          <button type="button" class="load">ファイルを読み込む</button></div>
        <p>ファイルを渡せないときは、引き継ぎコードをコピーして、別の機械に貼りつけてください。</p>
        <div class="row"><button type="button" class="show-code">コードを出す</button>
          <button type="button" class="copy quiet" disabled>コピー</button></div>
        <textarea class="code-out" readonly placeholder="ここに引き継ぎコードが出ます"></textarea>
        <textarea class="code-in" placeholder="ここに引き継ぎコードを貼りつけます"></textarea>
        <button type="button" class="load-code">コードで読み込む</button>
        <button type="button" class="undo quiet">読み込む前のデータにもどす</button>
        <p class="status" role="status"></p>
        <button type="button" class="close quiet">とじる</button>
      </div>
      <div class="question">
        <p class="ask"></p>
        <div class="row"><button type="button" class="yes">はい</button>
          <button type="button" class="no quiet">いいえ</button></div>
      </div>
      <input type="file" class="file" accept=".json,application/json" hidden>
    </div>`;
  const $ = (selector) => overlay.querySelector(selector);
  const status = $(".status");
  const say = (text) => (status.textContent = text);

  // Keys typed in the panel are the panel's, not the game's; Escape closes it.
  for (const type of ["keydown", "keyup", "keypress"]) overlay.addEventListener(type, (e) => e.stopPropagation());
  overlay.addEventListener("keydown", (e) => {
    if (e.key === "Escape" && $(".question").style.display !== "flex") overlay.style.display = "none";
  });

  const call = (name, types, args) => {
    const ptr = Module.ccall(name, "number", types, args);
    const text = Module.UTF8ToString(ptr);
    Module._free(ptr);
    const newline = text.indexOf("\n");
    return newline < 0 ? {head: text, rest: ""} : {head: text.slice(0, newline), rest: text.slice(newline + 1)};
  };

  // The running game's save as the file's bytes.
  const exportSave = () => {
    const {head, rest} = call("engine_web_save_export", [], []);
    if (head !== "ok") throw new Error(rest);
    return new TextEncoder().encode(rest);
  };

  const keptFiles = () => {
    try {
      return Module.FS.readdir(saveDir).filter((name) => keptPattern.test(name));
    } catch {
      return [];
    }
  };
  const showUndo = () => ($(".undo").style.display = keptFiles().length ? "block" : "none");

  // Asks the one question; resolves true for はい.
  const ask = (text) =>
    new Promise((resolve) => {
      $(".ask").textContent = text;
      $(".main").style.display = "none";
      $(".question").style.display = "flex";
      const answer = (yes) => {
        $(".question").style.display = "none";
        $(".main").style.display = "block";
        resolve(yes);
      };
      $(".yes").onclick = () => answer(true);
      $(".no").onclick = () => answer(false);
    });

  const refusalLine = (head) => {
    const kind = head.startsWith("refused ") ? head.slice(8) : "failed";
    return (refusals[kind] || refusals.notASave) + unchanged;
  };

  // Checks the bytes with the game, asks once, loads them, waits until the
  // loaded save is in the browser's storage and starts the game on it.
  // `question` builds the question from the time the save was written.
  const load = async (bytes, question) => {
    if (bytes.length > maxBytes) return say(refusals.tooLarge + unchanged);
    Module.FS.writeFile(incoming, bytes);
    try {
      const check = call("engine_web_save_import", ["string", "number"], [incoming, 0]);
      if (check.head !== "ok") {
        console.warn("save not loaded: " + check.rest);
        return say(refusalLine(check.head));
      }
      if (!(await ask(question(writtenText(check.rest.split("\n")[0]))))) return say("読み込みをやめました。" + unchanged);
      const result = call("engine_web_save_import", ["string", "number"], [incoming, 1]);
      if (result.head !== "ok") {
        console.warn("save not loaded: " + result.rest);
        return say(refusalLine(result.head));
      }
      // One replaced save is kept: the one this load replaced.
      const kept = result.rest.split("\n")[2] || "";
      for (const name of keptFiles()) {
        if (saveDir + "/" + name !== kept) Module.FS.unlink(saveDir + "/" + name);
      }
      await window.wanko.saved();
      if (!Module.ccall("engine_web_restart", "number", [], [])) return say("ゲームを始めなおせませんでした。");
      showUndo();
      say("データを読み込みました。");
    } finally {
      try {
        Module.FS.unlink(incoming);
      } catch {}
    }
  };
  // When a save was written, as the player's clock reads it ("2026/12/23 10:05").
  const writtenText = (seconds) => {
    const t = Number(seconds);
    if (!Number.isFinite(t) || t <= 0) return "";
    return new Date(t * 1000).toLocaleString("ja-JP", {
      year: "numeric", month: "2-digit", day: "2-digit", hour: "2-digit", minute: "2-digit",
    });
  };
  const replaceQuestion = (written) =>
    `いまのわんこを、${written ? written + "に保存した" : "この"}データで置きかえますか？`;

  const stamp = () => {
    const d = new Date();
    const two = (n) => String(n).padStart(2, "0");
    return `${d.getFullYear()}${two(d.getMonth() + 1)}${two(d.getDate())}-${two(d.getHours())}${two(d.getMinutes())}`;
  };

  $(".save").addEventListener("click", () => {
    try {
      const url = URL.createObjectURL(new Blob([exportSave()], {type: "application/json"}));
      const a = document.createElement("a");
      a.href = url;
      a.download = `wanko-${stamp()}.json`;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(() => URL.revokeObjectURL(url), 60000);
      say("ファイルに保存しました。");
    } catch (e) {
      console.warn("save to a file: " + e);
      say("ファイルに保存できませんでした。");
    }
  });

  const file = $(".file");
  $(".load").addEventListener("click", () => file.click());
  file.addEventListener("change", async () => {
    const picked = file.files && file.files[0];
    file.value = "";
    if (!picked) return;
    if (picked.size > maxBytes) return say(refusals.tooLarge + unchanged);
    await load(new Uint8Array(await picked.arrayBuffer()), replaceQuestion);
  });

  // The code: "wanko1." and the file compressed (deflate) in base64url.
  const toBase64Url = (bytes) => {
    let binary = "";
    for (let i = 0; i < bytes.length; i += 0x8000) binary += String.fromCharCode(...bytes.subarray(i, i + 0x8000));
    return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  };
  const fromBase64Url = (text) => {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) return null;
    const binary = atob(text.replace(/-/g, "+").replace(/_/g, "/"));
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; ++i) bytes[i] = binary.charCodeAt(i);
    return bytes;
  };
  const encodeCode = async (bytes) => {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream("deflate-raw"));
    return codePrefix + toBase64Url(new Uint8Array(await new Response(stream).arrayBuffer()));
  };
  // The file inside a code; null for text that is no code, and a file one
  // byte over the limit for a code that unpacks to more (it is not unpacked further).
  const decodeCode = async (text) => {
    const compact = text.replace(/\s+/g, "");
    if (!compact.startsWith(codePrefix)) return null;
    let packed;
    try {
      packed = fromBase64Url(compact.slice(codePrefix.length));
    } catch {
      return null;
    }
    if (!packed) return null;
    const reader = new Blob([packed]).stream().pipeThrough(new DecompressionStream("deflate-raw")).getReader();
    const parts = [];
    let size = 0;
    try {
      for (;;) {
        const {done, value} = await reader.read();
        if (done) break;
        parts.push(value);
        size += value.length;
        if (size > maxBytes) {
          reader.cancel().catch(() => {});
          return new Uint8Array(maxBytes + 1);
        }
      }
    } catch {
      return null;
    }
    const bytes = new Uint8Array(size);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  };

  $(".show-code").addEventListener("click", async () => {
    try {
      $(".code-out").value = await encodeCode(exportSave());
      $(".copy").disabled = false;
      say("引き継ぎコードを出しました。コピーして別の機械に貼りつけてください。");
    } catch (e) {
      console.warn("transfer code: " + e);
      say("引き継ぎコードを作れませんでした。");
    }
  });
  $(".copy").addEventListener("click", async () => {
    const out = $(".code-out");
    try {
      await navigator.clipboard.writeText(out.value);
    } catch {
      out.select();
      document.execCommand("copy");
    }
    say("コピーしました。");
  });
  $(".load-code").addEventListener("click", async () => {
    const bytes = await decodeCode($(".code-in").value);
    if (!bytes) return say("引き継ぎコードではないか、とちゅうで切れています。" + unchanged);
    await load(bytes, replaceQuestion);
  });
  $(".undo").addEventListener("click", async () => {
    const kept = keptFiles()[0];
    if (!kept) return showUndo();
    await load(Module.FS.readFile(saveDir + "/" + kept), () => "読み込む前のわんこにもどしますか？");
  });

  const open = () => {
    say("");
    showUndo();
    overlay.style.display = "flex";
  };
  const close = () => (overlay.style.display = "none");
  button.addEventListener("click", open);
  $(".close").addEventListener("click", close);
  overlay.addEventListener("click", (e) => {
    if (e.target === overlay) close();
  });

  // The button shows once the game runs: before, there is no save to move.
  document.body.appendChild(overlay);
  button.style.display = "none";
  document.body.appendChild(button);
  const whenReady = () => (window.wanko && window.wanko.ready ? window.wanko.ready : Promise.resolve());
  whenReady().then(() => (button.style.display = "block"));
  window.wankoTransfer = {open, close, encodeCode, decodeCode};
})();
