// The offline copy of the page. scripts/web writes the page's files and a version made from their
// contents in place of the two markers below, so a new build installs a new cache and drops the old one.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'numroll-' + VERSION;

// Each file is asked of the server itself: a static host lets browsers keep files for a while, and a new
// version's cache filled from those would hold the old files under the new name.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE)
    .then((cache) => cache.addAll(FILES.map((file) => new Request(file, {cache: 'reload'}))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('numroll-') && n !== CACHE).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

// The page's own files come from the cache first; anything else goes to the network as usual.
self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(CACHE).then((cache) =>
      cache.match(request, {ignoreSearch: true}).then((hit) => hit || fetch(request))));
});
