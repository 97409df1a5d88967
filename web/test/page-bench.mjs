// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page's figures, in Debian's Chromium, headless, served from 127.0.0.1:
//   - passes per second of the same run (run_passes, 2,000 passes) in the
//     page against the Linux build, in nine rounds taken in turn; the
//     median of the rounds' ratios;
//   - frames the page presents per second during a run of the program;
//   - the bytes a first visit transfers, as the server sends them;
//   - the time from navigation to the window drawn.
//
//   node page-bench.mjs DIST NATIVE_BUILD_DIR
import {execFileSync} from 'node:child_process';
import {serve} from './serve.mjs';
import {click, kPlaces, launch, openPage, sleep} from './browser.mjs';

const [dist, native] = process.argv.slice(2);
const kPasses = 2000;
const rateOf = (text) => Number((/ passes, ([0-9.]+) per second/.exec(text) || [])[1]);
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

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
  const shownAt = await page.evaluate(() => window.zuvarShownAt);
  await sleep(2000); // the service worker's own copies
  let bytes = 0;
  for (const [file, sent] of server.sent) {
    console.log(`web: first visit: ${file} ${sent} bytes`);
    bytes += sent;
  }
  console.log(`web first visit = ${(bytes / 1e6).toFixed(2)} MB transferred (service worker's copies included)`);
  console.log(`web navigation to window drawn = ${Math.round(shownAt)} ms (${Date.now() - started} ms to here)`);

  await click(page, kPlaces.start);
  await sleep(1000);
  const frames = await page.evaluate(() => new Promise((resolve) => {
    let count = 0;
    const end = performance.now() + 5000;
    const frame = (now) => (now < end ? (++count, requestAnimationFrame(frame)) : resolve(count));
    requestAnimationFrame(frame);
  }));
  await click(page, kPlaces.stop);
  console.log(`web frames during a run = ${(frames / 5).toFixed(1)} per second`);
  await context.close();
} finally {
  await browser.close();
  await server.close();
}
