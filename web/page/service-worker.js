// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Keeps every file of the page after a first visit, so that it opens without
// a network and installs as an app. A new build has a new cache name, which
// replaces the old files at once.
'use strict';

const CACHE = 'zuvar-@BUILD_ID@';
const FILES = ['./', 'index.html', 'page.css', 'loader.js', 'zuvar.js', 'zuvar.wasm',
               'manifest.webmanifest', 'zuvar.svg', 'zuvar-192.png', 'zuvar-512.png'];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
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
