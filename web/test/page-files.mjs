// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's files as a browser meets them: the service worker keeps every
// file the page loads, the manifest's icons are what it says they are, and
// the loading bar shows how much of the program has arrived.
import {check, eventually} from './checks.mjs';
import {serve} from './serve.mjs';

// Every path `page` asks its server for from now on.
export function recordRequests(page, url, requested) {
  page.on('request', (request) => {
    const {origin, pathname} = new URL(request.url());
    if (origin === new URL(url).origin)
      requested.add(pathname);
  });
}

// What the page refers to beyond what this browser fetched: its links (the
// icons, which a headless browser leaves alone) and the manifest's icons.
async function referencedPaths(page) {
  return page.evaluate(async () => {
    const paths = [...document.querySelectorAll('link[href]')].map((link) => new URL(link.href).pathname);
    const manifest = document.querySelector('link[rel="manifest"]').href;
    const {icons} = await (await fetch(manifest)).json();
    return [...paths, ...icons.map((icon) => new URL(icon.src, manifest).pathname)];
  });
}

// After a first visit: each file the page loaded or refers to is in the
// service worker's one cache (the worker's own script aside, which the
// browser keeps).
export async function checkEveryFileKept(page, requested) {
  const kept = await page.evaluate(async () => {
    const names = await caches.keys();
    if (names.length !== 1)
      return [];
    return (await (await caches.open(names[0])).keys()).map((request) => new URL(request.url).pathname);
  });
  const wanted = new Set([...requested, ...(await referencedPaths(page))]);
  wanted.delete('/service-worker.js');
  const missing = [...wanted].filter((path) => !kept.includes(path));
  check('after a first visit the service worker keeps every file the page loads', missing.length === 0 && wanted.size > 0,
        `missing ${JSON.stringify(missing)} of ${JSON.stringify([...wanted])}`);
}

// The type and size a picture's bytes have: PNG by its signature and its
// header's width and height, SVG by its root element.
function pictureOf(bytes) {
  if (bytes.subarray(0, 8).equals(Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a])))
    return {type: 'image/png', sizes: `${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`};
  if (/^\s*(<\?xml[^>]*>\s*)?(<!--[\s\S]*?-->\s*)*<svg[\s>]/.test(bytes.toString('utf8')))
    return {type: 'image/svg+xml', sizes: 'any'};
  return {type: 'unknown', sizes: ''};
}

// Each icon of the manifest has the type and size its file has.
export async function checkManifestIcons(url) {
  const manifest = new URL('manifest.webmanifest', url);
  const {icons} = await (await fetch(manifest)).json();
  check('the manifest names its icons', icons.length > 0);
  for (const icon of icons) {
    const bytes = Buffer.from(await (await fetch(new URL(icon.src, manifest))).arrayBuffer());
    const actual = pictureOf(bytes);
    check(`the manifest's icon ${icon.src} is of its stated type and size`,
          icon.type === actual.type && icon.sizes === actual.sizes,
          `stated ${icon.type} ${icon.sizes}, the file is ${actual.type} ${actual.sizes}`);
  }
}

// A first visit over a slow network: the loading bar goes up through the
// fractions of the program that have arrived, to full.
export async function checkLoadingBar(browser, dist) {
  // The program (4.2 MB as brotli) arrives in about three seconds, whoever
  // fetches it: the page, or its service worker, which the browser's own
  // throttling of the page leaves alone.
  const server = await serve(dist, {bytesPerSecond: 1.5e6});
  const url = server.url;
  const context = await browser.createBrowserContext();
  try {
    const page = await context.newPage();
    await page.evaluateOnNewDocument(() => {
      window.zuvarBarSeen = [];
      const sample = setInterval(() => {
        const bar = document.getElementById('progress');
        if (bar && window.zuvarBarSeen.at(-1) !== bar.value)
          window.zuvarBarSeen.push(bar.value);
        if (window.zuvarShownAt !== undefined)
          clearInterval(sample);
      }, 20);
    });
    await page.goto(url);
    const shown = await eventually(() => page.evaluate(() => window.zuvarShownAt !== undefined), 120);
    const seen = await page.evaluate(() => window.zuvarBarSeen);
    const between = seen.filter((value) => value > 0 && value < 1);
    const rising = seen.every((value, i) => i === 0 || value >= seen[i - 1]);
    check('while the program arrives, the loading bar shows fractions of it, rising to full',
          shown && rising && seen.at(-1) === 1 && between.length >= 5 &&
          between.some((value) => value < 0.5) && between.some((value) => value >= 0.5),
          `values seen: ${seen.map((value) => value.toFixed(2)).join(' ')}`);
  } finally {
    await context.close();
    await server.close();
  }
}
