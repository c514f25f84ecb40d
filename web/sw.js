// The page's service worker: on the first visit it keeps every file of the page (the list is
// written in when the page is built), then serves them from there, so that the game plays
// offline and as an installed app. A new build has a new cache name (a hash of its files): it
// is filled anew and the older ones are deleted.
"use strict";
const CACHE = "toybox-@VERSION@";
const FILES = @FILES@;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("toybox-") && n !== CACHE).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

// The page's own files from the cache (a test's ?scene=... is the same page); anything else,
// or a file the cache lacks, from the network.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, { ignoreSearch: true }))
    .then((hit) => hit || fetch(event.request)));
});
