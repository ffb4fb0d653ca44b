// Keeps the game for offline play. The game's own files (page, script, program, package list)
// come from the network when it answers, so the page is always the newest, and from the cache
// when it does not; an asset package is named by its contents' hash, so once fetched it is
// taken from the cache for good. Every file fetched is kept.
'use strict';
var CACHE = 'otipele-@BUILD@';
var CORE = ['./', 'index.html', 'page.js', 'otipele.js', 'otipele.wasm', 'packages.json',
            'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) { return c.addAll(CORE); }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (e) {
  e.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (n) { return n.indexOf('otipele-') === 0 && n !== CACHE; })
                            .map(function (n) { return caches.delete(n); }));
  }).then(function () { return self.clients.claim(); }));
});

function keep(request, response) {
  if (response && response.ok) {
    var copy = response.clone();
    caches.open(CACHE).then(function (c) { c.put(request, copy); });
  }
  return response;
}

self.addEventListener('fetch', function (e) {
  var request = e.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  var hashed = /[?&]v=/.test(request.url);
  e.respondWith(caches.match(request).then(function (cached) {
    if (cached && hashed) return cached;
    return fetch(request).then(function (r) { return keep(request, r); }, function (err) {
      if (cached) return cached;
      throw err;
    });
  }));
});
