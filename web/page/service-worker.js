// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps every file of one build, so that the page opens without a network
// and installs as an app, and serves the page from that copy alone.
//
// A new build put on the server has a new build id, and so a new worker
// (the browser looks for one at each visit). It fetches the new build whole,
// past the browser's HTTP cache (every request revalidated with the server,
// whatever caching headers it sent), checks that the page it got is of its
// own build, and keeps it beside the old one. It takes over once no page of
// the old build is open, and then removes the old files: a page runs one
// build from its first file to its last, and offline the one it has.
//
// On a first visit the page waits for this worker and loads from its copy:
// the program's bytes cross the network once, compressed, while the worker
// tells the page how many have arrived.
'use strict';

importScripts('unpack.js');

const BUILD = '@BUILD_ID@';
const CACHE = `zuvar-${BUILD}`;
const FILES = ['./', 'index.html', 'page.css', 'loader.js', 'unpack.js', 'fit.js', 'zuvar.js', 'zuvar.wasm',
               'manifest.webmanifest', 'zuvar.svg', 'zuvar-192.png', 'zuvar-512.png'];

const progress = new BroadcastChannel('zuvar-loading');

async function keep(cache, name) {
  const onProgress = (received, total) => progress.postMessage({build: BUILD, name, received, total});
  if (zuvarUnpack.packed.includes(name)) {
    const bytes = await zuvarUnpack.fetchFile(name, {cache: 'no-cache', onProgress});
    await cache.put(name, new Response(bytes, {headers: {'Content-Type': zuvarUnpack.typeOf(name)}}));
    return;
  }
  const response = await fetch(name, {cache: 'no-cache'});
  if (!response.ok)
    throw new Error(`${name}: ${response.status}`);
  if (name === 'index.html' && !(await response.clone().text()).includes(`data-build="${BUILD}"`))
    throw new Error('the page on the server is of another build');
  await cache.put(name, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map((name) => keep(cache, name))))
    .catch(async (error) => {
      // A build half copied to the server: the next visit tries again.
      await caches.delete(CACHE);
      throw error;
    }));
});

// The page asks a worker that waits to take over when it is the only page
// of its build, as a page that is reloaded is.
self.addEventListener('message', (event) => {
  if (event.data === 'take over')
    self.skipWaiting();
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name !== CACHE).map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  if (event.request.method !== 'GET')
    return;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(event.request, {ignoreSearch: true}))
    .then((kept) => kept || fetch(event.request)));
});
