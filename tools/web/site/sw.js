// Keeps the game for offline play. Installing it fetches every file of the game once, under the
// addresses the page asks for; from then on every file comes from the cache, and a file the cache
// lacks is fetched and kept. A new build changes this script (its cache's name is the build's
// hash), so the browser installs it anew, and the page after that is the new build.
'use strict';
var CACHE = 'otipele-@BUILD@';
var CORE = ['./', 'index.html', 'page.js', 'otipele.js', 'otipele.wasm', 'packages.json',
            'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

self.addEventListener('install', function (e) {
  e.waitUntil(caches.open(CACHE).then(function (c) {
    return fetch('packages.json', { cache: 'no-cache' }).then(function (r) { return r.json(); }).then(function (packages) {
      var files = CORE.slice();
      packages.forEach(function (p) {
        files.push('pack-' + p.name + '.js?v=' + p.hash, 'pack-' + p.name + '.data?v=' + p.hash);
      });
      return c.addAll(files);
    });
  }).then(function () { return self.skipWaiting(); }));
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
  e.respondWith(caches.match(request).then(function (cached) {
    return cached || fetch(request).then(function (r) { return keep(request, r); });
  }));
});
