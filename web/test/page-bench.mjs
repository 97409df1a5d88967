// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's figures, served from 127.0.0.1. In Debian's Chromium,
// headless:
//   - passes per second of the same run (run_passes, 2,000 passes) in the
//     page against the Linux build, in nine rounds taken in turn; the
//     median of the rounds' ratios;
//   - the bytes a first visit transfers, as the server sends them.
// In Chromium and in the other engines (engines.mjs, under the X display
// the runner gives them), each on a first visit:
//   - the time from navigation to the window drawn;
//   - during a run of the program, the frames the browser presents per
//     second and those of them with a new picture of the window.
//
//   node page-bench.mjs DIST NATIVE_BUILD_DIR
import {execFileSync} from 'node:child_process';
import {serve} from './serve.mjs';
import {click, kPlaces, launch, openPage, pageTurns, sleep} from './browser.mjs';
import {kOtherEngines} from './engines.mjs';

const [dist, native] = process.argv.slice(2);
const kPasses = 2000;
const rateOf = (text) => Number((/ passes, ([0-9.]+) per second/.exec(text) || [])[1]);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// The page's start and its frames during a run, in `engine`; `page` has
// just shown the window on a first visit.
async function startAndFrames(engine, page) {
  const shownAt = await page.evaluate(() => window.zuvarShownAt);
  console.log(`web ${engine}: navigation to window drawn = ${Math.round(shownAt)} ms`);
  await click(page, kPlaces.start);
  await sleep(1000);
  const {frames, pictures} = await pageTurns(page, 5);
  await click(page, kPlaces.stop);
  console.log(`web ${engine}: frames during a run = ${frames.toFixed(1)} per second, ` +
              `${pictures.toFixed(1)} of them with a new picture`);
}

const server = await serve(dist);
const browser = await launch('cs-CZ');
try {
  const ratios = [];
  for (let round = 1; round <= 9; ++round) {
    const linux = rateOf(execFileSync(`${native}/bench/run_passes`, [String(kPasses)], {encoding: 'utf8'}));
    let line = '';
    const page = await browser.newPage();
    page.on('console', (message) => rateOf(message.text()) && (line = message.text()));
    await page.setViewport({width: 1099, height: 692});
    await page.goto(`${server.url}run_passes.html?argument=${kPasses}`);
    for (const end = Date.now() + 600000; !line && Date.now() < end;)
      await sleep(100);
    await page.close();
    const browserRate = rateOf(line);
    ratios.push(browserRate / linux);
    console.log(`web: round ${round}: Linux ${linux} passes/s, Chromium ${browserRate} passes/s, ` +
                `ratio ${ratios.at(-1).toFixed(3)}`);
  }
  console.log(`web passrate_chromium/linux = ${median(ratios).toFixed(2)} (median of 9 rounds)`);

  // A first visit, with nothing kept from before.
  const context = await browser.createBrowserContext();
  server.sent.clear();
  const started = Date.now();
  const page = await context.newPage();
  await page.setViewport({width: 1099, height: 692});
  await page.goto(server.url);
  await page.waitForFunction('window.zuvarShownAt !== undefined', {timeout: 600000, polling: 50});
  await sleep(2000); // the service worker's own copies
  let bytes = 0;
  for (const [file, sent] of server.sent) {
    console.log(`web: first visit: ${file} ${sent} bytes`);
    bytes += sent;
  }
  console.log(`web first visit = ${(bytes / 1e6).toFixed(2)} MB transferred (service worker's copies included)`);
  console.log(`web first visit: ${Date.now() - started} ms from navigation to the service worker's copies`);

  await startAndFrames('Chromium', page);
  await context.close();
} finally {
  await browser.close();
}
try {
  for (const [engine, launchEngine] of kOtherEngines) {
    const other = await launchEngine('cs-CZ');
    try {
      await startAndFrames(engine, await openPage(other, server.url));
    } finally {
      await other.close();
    }
  }
} finally {
  await server.close();
}
