// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A new build put in place of the old one, in Debian's Chromium: a device
// that visited before runs one build whole on the visit that finds the new
// one (the old, or the new where it arrived in time), the new build whole
// from the visit after, and offline the build it has. The server lets the browser keep its files for a year, so that
// the browser's HTTP cache holds the old files when the new ones arrive.
//
//   node page-update.mjs DIST
import {cp, mkdtemp, readFile, rm, writeFile} from 'node:fs/promises';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {brotliCompressSync, gzipSync} from 'node:zlib';
import {check, eventually, summary} from './checks.mjs';
import {serve} from './serve.mjs';
import {launch, shown} from './browser.mjs';

const [dist] = process.argv.slice(2);

// A second build made from the first: another build id, and a mark in the
// loader and the program's script by which a page shows which build each
// of its files came from.
async function secondBuild() {
  const folder = await mkdtemp(join(tmpdir(), 'zuvar-second-build-'));
  await cp(dist, folder, {recursive: true});
  const first = (await readFile(join(dist, 'index.html'), 'utf8')).match(/data-build="([0-9a-f]+)"/)[1];
  const second = first.split('').reverse().join('');
  // Each changed file with its compressed copies made anew.
  const change = async (name, edit) => {
    const text = edit(await readFile(join(folder, name), 'utf8'));
    await writeFile(join(folder, name), text);
    await writeFile(join(folder, `${name}.gz`), gzipSync(text));
    await writeFile(join(folder, `${name}.br`), brotliCompressSync(text));
  };
  for (const name of ['index.html', 'service-worker.js'])
    await change(name, (text) => text.replaceAll(first, second));
  await change('loader.js', (text) => `${text}self.zuvarLoaderOf = "second";\n`);
  await change('zuvar.js', (text) => `${text}self.zuvarScriptOf = "second";\n`);
  return {folder, first, second};
}

// Which build each file of the page came from.
const builds = (page) => page.evaluate(() => ({
  page: document.body.dataset.build,
  loader: self.zuvarLoaderOf || 'first',
  script: self.zuvarScriptOf || 'first',
}));

async function visit(browser, url) {
  const page = await browser.newPage();
  await page.setViewport({width: 1099, height: 692});
  await page.goto(url);
  await shown(page);
  return page;
}

const {folder, first, second} = await secondBuild();
const server = await serve(dist, {maxAge: 31536000});
const browser = await launch('cs-CZ');
const same = (seen, build, mark) => seen.page === build && seen.loader === mark && seen.script === mark;
try {
  const firstVisit = await visit(browser, server.url);
  check('the first visit runs the first build', same(await builds(firstVisit), first, 'first'));
  await eventually(() => firstVisit.evaluate(async () => (await caches.keys()).length === 1));
  await firstVisit.close();

  server.serveFolder(folder);
  const finding = await visit(browser, server.url);
  // Which build it runs depends on whether the new one arrived before the
  // page needed its files; either is whole.
  const found = await builds(finding);
  check('the visit that finds the new build runs one build whole',
        same(found, first, 'first') || same(found, second, 'second'), JSON.stringify(found));
  const fetched = await eventually(() => finding.evaluate(async (second) => {
    const registration = await navigator.serviceWorker.getRegistration();
    return Boolean(registration.waiting) || document.body.dataset.build === second;
  }, second), 60);
  check('meanwhile the new build is fetched', fetched);
  await finding.close();

  const next = await visit(browser, server.url);
  const seen = await builds(next);
  check('the visit after runs the new build whole, none of the old files',
        same(seen, second, 'second'), JSON.stringify(seen));
  const kept = await next.evaluate(async () => caches.keys());
  check('only the new build is kept', kept.length === 1 && kept[0] === `zuvar-${second}`, kept.join(', '));
  await next.close();

  await server.close();
  const offline = await visit(browser, server.url);
  check('offline the page runs the build it has', same(await builds(offline), second, 'second'));
  await offline.close();
} catch (error) {
  check('the update\'s test ran to its end', false, error.stack);
} finally {
  await browser.close();
  await server.close().catch(() => {});
  await rm(folder, {recursive: true});
}
process.exit(summary('page-update') ? 0 : 1);
