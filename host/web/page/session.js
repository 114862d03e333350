// The page's session around the game: one tab plays on the save at a time,
// the browser's and the phone's Back reach the game as its Back key, and the
// game screen's Back asks whether to leave. Loaded after page.js (it adds to
// window.Module and window.wankoPage) and before the game's script.
"use strict";
(() => {
  const LOCK = "wanko-save";
  // Set by the "play here" of a tab that had handed the game over: the
  // reloaded page takes the game back at once.
  const TAKE_BACK = "wanko-play-here";
  const TEXT = {
    elsewhere: "ゲームは ほかのタブで ひらいています。",
    stopped: "ゲームは ほかのタブに うつりました。",
    playHere: "ここで あそぶ",
    leave: "ゲームを おわりますか？",
    yes: "はい",
    no: "いいえ",
    backAgain: "もういちど もどると おわります。",
  };

  const style = document.createElement("style");
  style.textContent = `
    .wanko-panel {
      position: fixed; inset: 0; z-index: 10; display: none; flex-direction: column;
      align-items: center; justify-content: center; gap: 20px; padding: 24px; box-sizing: border-box;
      text-align: center; font-size: 18px; line-height: 1.6;
    }
    .wanko-panel.session { background: #f3c35b; color: #5a3a1a; }
    .wanko-panel.question { background: rgba(0, 0, 0, 0.45); }
    .wanko-panel .box {
      display: flex; flex-direction: column; align-items: center; gap: 20px;
      padding: 24px 28px; border-radius: 16px; background: #fff6dc; color: #5a3a1a;
    }
    .wanko-panel .buttons { display: flex; gap: 16px; }
    .wanko-panel button {
      font-size: 18px; padding: 10px 28px; border-radius: 22px; border: none; background: #c8702a; color: #fff;
    }
    .wanko-panel button.no { background: #8a7a66; }
  `;
  document.head.appendChild(style);

  const panel = (kind, html) => {
    const node = document.createElement("div");
    node.className = "wanko-panel " + kind;
    node.innerHTML = html;
    document.body.appendChild(node);
    return node;
  };
  // The game is played elsewhere: one line and the button to play here.
  const session = panel("session", `<div class="text"></div><button type="button" class="play-here"></button>`);
  session.querySelector(".play-here").textContent = TEXT.playHere;
  const question = panel(
    "question",
    `<div class="box"><div class="text"></div><div class="buttons">` +
      `<button type="button" class="yes"></button><button type="button" class="no"></button></div></div>`,
  );
  question.querySelector(".text").textContent = TEXT.leave;
  question.querySelector(".yes").textContent = TEXT.yes;
  question.querySelector(".no").textContent = TEXT.no;

  const showSession = (text) => {
    session.querySelector(".text").textContent = text;
    session.style.display = "flex";
  };
  const page = window.wankoPage;
  const call = (name) => {
    if (Module.calledRun) Module.ccall(name, null, [], []);
  };
  // Resolves once every change to the save folder is in the browser's storage.
  const settled = async () => {
    if (!Module.calledRun) return;
    while (!Module.ccall("engine_web_storage_settle", "number", [], [])) await Module.saveFolder.last;
  };

  // ---- One tab plays ----------------------------------------------------------
  // The tab that holds the save's lock plays; the save folder is read in only
  // once it holds it (Module.saveFolderGate). Another tab asks for the game
  // over a broadcast channel; the one playing stops, writes everything back,
  // says so and lets go of the lock, which the asking tab then gets.
  let state = "waiting"; // "playing", "elsewhere", "asking", "stopping", "stopped"
  let letGo = null;
  let openGate;
  Module.saveFolderGate = new Promise((resolve) => (openGate = resolve));
  const locks = navigator.locks;
  const channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("wanko-session") : null;

  const play = () =>
    new Promise((release) => {
      letGo = release;
      state = "playing";
      session.style.display = "none";
      openGate();
    });

  const playHere = () => {
    if (state === "stopped") {
      // The game of this page has stopped for good: a fresh start takes it back.
      try {
        sessionStorage.setItem(TAKE_BACK, "1");
      } catch (e) {}
      location.reload();
      return;
    }
    if (state !== "elsewhere") return;
    state = "asking";
    session.querySelector(".play-here").disabled = true;
    locks.request(LOCK, play);
    if (channel) channel.postMessage("take");
  };
  session.querySelector(".play-here").addEventListener("click", playHere);

  const handOver = async () => {
    state = "stopping";
    call("engine_web_hand_over");
    // Once nothing is left on its way to the storage, the other tab may read it.
    if (!Module.calledRun) Module.saveFolderGate = new Promise(() => {});
    try {
      await settled();
    } finally {
      state = "stopped";
      question.style.display = "none";
      session.querySelector(".play-here").disabled = false;
      showSession(TEXT.stopped);
      if (letGo) letGo();
    }
  };

  if (!locks || !locks.request) {
    // Without Web Locks every tab plays, as it always did.
    state = "playing";
    openGate();
  } else {
    if (channel) {
      channel.onmessage = (event) => {
        if (event.data === "take" && state === "playing") handOver();
      };
    }
    let takeBack = false;
    try {
      takeBack = sessionStorage.getItem(TAKE_BACK) === "1";
      sessionStorage.removeItem(TAKE_BACK);
    } catch (e) {}
    locks
      .request(LOCK, {ifAvailable: true}, (lock) => {
        if (lock) return play();
        state = "elsewhere";
        showSession(TEXT.elsewhere);
        if (takeBack) playHere();
        return undefined;
      })
      .catch((e) => {
        console.warn("session: the save's lock: " + e);
        state = "playing";
        openGate();
      });
  }

  // ---- Back stays in the game -------------------------------------------------
  // The page keeps one entry of its own on top of the history ("game") over
  // the one it was opened at ("base"): Back comes back to "base", where the
  // page puts "game" on top again and hands the game its Back key.
  const BASE = {wankoPage: "base"};
  const GAME = {wankoPage: "game"};
  let leaving = false;
  const inGame = () => history.state && history.state.wankoPage === "game";
  if (!inGame()) {
    if (!(history.state && history.state.wankoPage === "base")) history.replaceState(BASE, "");
    history.pushState(GAME, "");
  }
  window.addEventListener("popstate", () => {
    if (leaving || inGame()) return;
    history.pushState(GAME, "");
    if (question.style.display === "flex") {
      // Back on the question is its いいえ.
      question.style.display = "none";
      return;
    }
    if (state === "playing") call("engine_web_back");
  });

  const leave = () => {
    leaving = true;
    question.style.display = "none";
    // Past the page's two entries to the page before it; with none before
    // (a tab opened at the game, the installed app), to its first entry and
    // close, which a browser allows a window it opened itself or an app.
    if (history.length > 2) {
      history.go(-2);
      return;
    }
    history.back();
    setTimeout(() => {
      window.close();
      page.notice(TEXT.backAgain, 4000);
    }, 100);
  };
  question.querySelector(".yes").addEventListener("click", leave);
  question.querySelector(".no").addEventListener("click", () => (question.style.display = "none"));

  // The game screen's Back (the host's exitAidView).
  page.askLeave = () => {
    if (state === "playing") question.style.display = "flex";
  };
})();
