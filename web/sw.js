// Quillrun's service worker: keeps the page, its code and its data on the
// device, so that every visit after the first starts with no network.
//
// The build stamps VERSION with a digest of the files it made (never a
// clock), and FILES with their names. A new build is a new worker: its
// install fetches every file once into a cache of its own version, and its
// activation takes over the open pages and deletes the older versions'
// caches. Until then the old cache keeps serving, so a half-downloaded update
// never breaks the game.
'use strict';

const VERSION = '@VERSION@';
const FILES = @FILES@;
const PREFIX = 'quillrun-';
const CACHE = PREFIX + VERSION;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // 'no-cache': revalidated with the server, so no stale HTTP-cache copy
    // of an older build slips into this version's cache.
    await cache.addAll(FILES.map((file) => new Request(file, { cache: 'no-cache' })));
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const names = await caches.keys();
    await Promise.all(names.filter((name) => name.startsWith(PREFIX) && name !== CACHE)
      .map((name) => caches.delete(name)));
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(request, { ignoreSearch: true });
    return hit || fetch(request);
  })());
});
