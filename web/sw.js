// After the first visit the page comes from this cache, so a second visit
// starts without the network; each visit also fetches the files anew in the
// background, and the next visit has what the server has now.
'use strict';
var kCache = 'zepo-side';
var kFiles = ['./', 'index.html', 'zepo.css', 'zepo_page.js', 'zepo_keys.js', 'zepo_audio.js', 'zepo_files.js',
  'zepo.js', 'zepo.wasm', 'zepo.data', 'manifest.webmanifest', 'icon.svg', 'lib/xterm.js', 'lib/xterm.css',
  'lib/addon-webgl.js', 'fonts/DejaVuSansMono.ttf'];

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(kCache).then(function (cache) { return cache.addAll(kFiles); })
    .then(function () { return self.skipWaiting(); }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(self.clients.claim());
});

self.addEventListener('fetch', function (event) {
  var url = new URL(event.request.url);
  // A teacher's list is always asked for anew; other origins are not ours.
  if (event.request.method !== 'GET' || url.origin !== location.origin || url.pathname.indexOf('/lister/') >= 0) return;
  event.respondWith(caches.open(kCache).then(function (cache) {
    return cache.match(event.request, { ignoreSearch: true }).then(function (cached) {
      var fresh = fetch(event.request).then(function (response) {
        if (response.ok) cache.put(event.request, response.clone());
        return response;
      });
      if (cached) {
        fresh.catch(function () {});
        return cached;
      }
      return fresh;
    });
  }));
});
