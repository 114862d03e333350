// Caches every file of this version at install, answers from the cache, and
// drops older versions once active. A new version (a different file list or
// build) installs in the background and serves from the next start on.
"use strict";
const VERSION = "@VERSION@";
const FILES = @FILES@;
const CACHE = "wanko-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches.open(CACHE)
      .then((cache) => cache.addAll(FILES.map((f) => new Request(f, {cache: "reload"}))))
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
  const key = url.pathname.endsWith("/") ? new URL("index.html", url).href : url.href;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(key, {ignoreSearch: true}).then((hit) => hit || fetch(request))));
});

self.addEventListener("notificationclick", (event) => {
  event.notification.close();
  event.waitUntil(
    self.clients.matchAll({type: "window"}).then((list) =>
      list.length ? list[0].focus() : self.clients.openWindow("./")));
});
