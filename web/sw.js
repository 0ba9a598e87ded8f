// Keeps the game's files so that a later visit plays without a network. The
// build writes its own name below: a new build is a new worker, which fetches
// and keeps the new files and drops the old ones.
'use strict';
const BUILD = '@SKY_WEB_BUILD@';
const FILES = ['./', 'index.html', 'skymenagerie.js', 'skymenagerie.wasm', 'skymenagerie.data',
               'manifest.webmanifest', 'icon-32.png', 'icon-128.png', 'icon-256.png'];
const CACHE = 'skymenagerie-' + BUILD;

self.addEventListener('install', (e) => {
  e.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES.map((f) => new Request(f, { cache: 'reload' }))))
                .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (e) => {
  e.waitUntil(caches.keys()
                .then((names) => Promise.all(names.filter((n) => n.startsWith('skymenagerie-') && n !== CACHE)
                                                  .map((n) => caches.delete(n))))
                .then(() => self.clients.claim()));
});

// The kept copy when there is one (the page's address without its
// parameters); the network otherwise.
self.addEventListener('fetch', (e) => {
  if (e.request.method !== 'GET') return;
  const url = new URL(e.request.url);
  if (url.origin !== location.origin) return;
  url.search = '';
  e.respondWith(caches.open(CACHE).then((c) => c.match(url.href).then((hit) => hit || fetch(e.request))));
});
