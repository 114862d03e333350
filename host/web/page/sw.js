// Keeps every file of this version for offline starts, and takes each from
// the network once: what the page downloaded before its first frame is taken
// from the browser's HTTP cache at install (checked against its hash, fetched
// again only when that copy is not this version's); the files fetched when
// needed (marked "lazy": the page's later files, the manifest and icons) are
// kept as they pass through on their first fetch.
// An update installs everything at once. Older versions are dropped once this
// one is active; a new version installs in the background and serves from the
// next start on.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "wanko-" + VERSION;
const scope = new URL("./", self.location.href).href;
const urlOf = (path) => new URL(path, scope).href;
// The page itself is kept under the folder's address, whichever way it is asked for.
const keyOf = (url) => (url.pathname.endsWith("/index.html") ? urlOf("./") : url.origin + url.pathname);
const lazyUrls = new Set(FILES.filter((f) => f.lazy).map((f) => urlOf(f.url)));
const known = new Map(FILES.map((f) => [urlOf(f.url), f]));

// One file into the cache: from the HTTP cache when its copy is this version's, else from the network.
const take = async (cache, file) => {
  const url = urlOf(file.url);
  let response;
  try {
    response = await fetch(url, {cache: "force-cache", integrity: file.integrity});
  } catch {
    response = await fetch(url, {cache: "reload", integrity: file.integrity});
  }
  if (!response.ok) throw new Error(file.url + ": HTTP " + response.status);
  await cache.put(url, response);
};

self.addEventListener("install", (event) => {
  // The first install leaves the lazy files to their first fetch through this
  // worker; an update may never see one before it serves offline: it takes them all now.
  const update = Boolean(self.registration.active);
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => Promise.all(FILES.filter((f) => update || !f.lazy).map((f) => take(cache, f))))
      .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("wanko-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const key = keyOf(url);
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(key).then((hit) => {
        if (hit) return hit;
        if (!lazyUrls.has(key)) return fetch(request);
        // A lazy file on its first fetch: kept as it passes through.
        return fetch(key, {integrity: known.get(key).integrity}).then((response) =>
          response.ok ? cache.put(key, response.clone()).then(() => response, () => response) : response);
      })));
});

self.addEventListener("notificationclick", (event) => {
  event.notification.close();
  event.waitUntil(
    self.clients.matchAll({type: "window"}).then((list) =>
      list.length ? list[0].focus() : self.clients.openWindow("./")));
});
