// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as a pupil meets it, in Debian's Chromium, headless, served from
// 127.0.0.1: the window at start as the Linux build draws it, a run that
// moves the line and the spring, Stop, a failure's box, the decimal
// separator of the browser's language, and the page opened again with no
// server after a first visit.
//
//   node page-test.mjs DIST REFERENCE-FOLDER
import {serve} from './serve.mjs';
import {
  announcement, click, cropPicture, differingPixels, kPlaces, launch, openPage, picture, readPicture, shown,
  sleep, typeInto,
} from './browser.mjs';

const [dist, references] = process.argv.slice(2);
// The Linux build's pictures, at a device pixel ratio of 1 or 2.
const reference = (name, ratio) => readPicture(`${references}/${name}${ratio === 1 ? '' : `-${ratio}x`}.png`);
let passed = 0;
let failed = 0;

function check(name, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  ok ? ++passed : ++failed;
}

// Waits until `condition` holds, polling; false if it never does.
async function eventually(condition, seconds = 30) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100))
    if (await condition())
      return true;
  return false;
}

// Whether the region `place` changes within the time allowed.
async function changes(page, place, seconds = 30) {
  const before = await picture(page, place);
  return eventually(async () => (await differingPixels(page, before, await picture(page, place))) > 0, seconds);
}

async function stays(page, place) {
  const before = await picture(page, place);
  await sleep(500);
  return (await differingPixels(page, before, await picture(page, place))) === 0;
}

// A run with `mass` typed into m: runs, or fails with the box's `failure`.
async function startWithMass(page, mass, failure) {
  await typeInto(page, kPlaces.mass, mass);
  await click(page, kPlaces.start);
  if (failure) {
    check(`"${mass}" in m: the failure box`, await eventually(async () => (await announcement(page)) === failure, 10),
          await announcement(page));
    await page.keyboard.press('Enter');
    check(`"${mass}" in m: the box closes`, await eventually(async () => (await announcement(page)) === ''));
  } else {
    check(`"${mass}" in m: the run goes`, await changes(page, kPlaces.chart));
    check(`"${mass}" in m: no failure box`, (await announcement(page)) === '');
  }
  // The next field's text is typed once this run has ended.
  await click(page, kPlaces.stop);
  await eventually(() => stays(page, kPlaces.chart));
  await click(page, kPlaces.clear);
}

// The page at device pixel ratio `ratio` as the Linux build draws at that
// scale: the window at start; after a run without stiffness, which leaves
// the spring at the initial displacement, the spring picture and the
// formula panel.
async function looksAsOnLinux(page, ratio) {
  const atStart = await reference('window', ratio);
  // The field's caret blinks: the picture is taken until it shows as in
  // the reference, for two of its periods at most.
  let difference = Infinity;
  await eventually(async () => (difference = await differingPixels(page, await picture(page), atStart)) === 0, 3);
  check(`at ${ratio}x, the window at start equals the Linux build's picture`, difference === 0,
        `${difference} pixels differ`);

  await typeInto(page, kPlaces.stiffness, '0');
  await click(page, kPlaces.start);
  await changes(page, kPlaces.chart);
  await click(page, kPlaces.stop);
  await eventually(() => stays(page, kPlaces.chart));
  const spring = await differingPixels(page, await picture(page, kPlaces.spring), await reference('spring-after-a-run', ratio));
  check(`at ${ratio}x, the spring after a run equals the Linux build's`, spring === 0, `${spring} pixels differ`);
  const formulas = await differingPixels(page, await picture(page, kPlaces.formulas),
                                         await cropPicture(page, atStart, kPlaces.formulas, ratio));
  check(`at ${ratio}x, the formula panel after a run equals the Linux build's`, formulas === 0,
        `${formulas} pixels differ`);
  await click(page, kPlaces.clear);
  await typeInto(page, kPlaces.stiffness, '1');
}

const server = await serve(dist);
const log = (text) => process.env.ZUVAR_PAGE_LOG && console.log(`  page: ${text}`);
try {
  const english = await launch('en-US');
  try {
    // On a high-density screen first: the page that stays open then keeps
    // the focus.
    const dense = await openPage(english, server.url, {ratio: 2, log});
    await looksAsOnLinux(dense, 2);
    await dense.close();
    const page = await openPage(english, server.url, {log});
    await looksAsOnLinux(page, 1);
    // What a screen reader finds of the page itself.
    const tree = JSON.stringify(await page.accessibility.snapshot({interestingOnly: false}));
    check('a screen reader hears the page\'s title and the window\'s name',
          (await page.title()) === 'Zuvar' && tree.includes('Okno programu Zuvar'));
    check('a screen reader is told the window\'s controls cannot be read', tree.includes('nepřečte jeho pole'));

    await click(page, kPlaces.start);
    check('Start: the line moves', await changes(page, kPlaces.chart));
    check('Start: the spring moves', await changes(page, kPlaces.spring));
    // The check boxes during the run: slow motion, and the driven mode with
    // its two fields; the run goes on in both.
    await click(page, kPlaces.slowly);
    check('slow motion during the run: the line still moves', await changes(page, kPlaces.chart));
    await click(page, kPlaces.slowly);
    const drivenBefore = await picture(page, kPlaces.drivenInputs);
    await click(page, kPlaces.driven);
    check('driven mode during the run: its fields show',
          await eventually(async () => (await differingPixels(page, drivenBefore, await picture(page, kPlaces.drivenInputs))) > 0));
    check('driven mode during the run: the line still moves', await changes(page, kPlaces.chart));
    await click(page, kPlaces.driven);
    await click(page, kPlaces.stop);
    await sleep(200);
    check('Stop: the line and the spring stand still', (await stays(page, kPlaces.chart)) && (await stays(page, kPlaces.spring)));

    await startWithMass(page, 'abc', "'abc' is not a valid floating point value.");
    await startWithMass(page, '1', null);
    await startWithMass(page, '1,5', "'1,5' is not a valid floating point value.");
    await startWithMass(page, '1.5', null);

    // A first visit leaves every file with the service worker; then the
    // page opens with no server at all.
    const kept = await eventually(() => page.evaluate(async () => {
      const names = await caches.keys();
      return names.length === 1 && Boolean(await (await caches.open(names[0])).match('zuvar.wasm'));
    }));
    check('after a first visit the page keeps its files', kept);
    await server.close();
    await page.reload();
    await shown(page);
    check('without a network the page opens again', true);
    await page.close();
  } finally {
    await english.close();
  }

  const czech = await launch('cs-CZ');
  try {
    await server.close().catch(() => {});
    const again = await serve(dist);
    // A tablet or a Chromebook's screen: a tap during a run, as a click.
    const page = await openPage(czech, again.url, {touch: true, log});
    check('a Czech browser: navigator.language', (await page.evaluate(() => navigator.language)) === 'cs-CZ');
    await startWithMass(page, '1.5', "'1.5' is not a valid floating point value.");
    await startWithMass(page, '1,5', null);
    await page.touchscreen.tap(kPlaces.start.x, kPlaces.start.y);
    check('a tap on Start: the line moves', await changes(page, kPlaces.chart));
    await page.touchscreen.tap(kPlaces.stop.x, kPlaces.stop.y);
    check('a tap on Stop during the run: the line stands still', await eventually(() => stays(page, kPlaces.chart), 5));
    await again.close();
  } finally {
    await czech.close();
  }

  // A browser without WebGL is told so, in Czech, where the window would be.
  const noWebGL = await launch('cs-CZ', ['--disable-3d-apis']);
  try {
    const again = await serve(dist);
    const page = await noWebGL.newPage();
    await page.goto(again.url);
    const said = await eventually(() => page.$eval('#message', (message) => !message.hidden &&
                                                   message.textContent.includes('nemá zapnuté WebGL')), 10);
    check('without WebGL: the page says so in Czech', said);
    await again.close();
  } finally {
    await noWebGL.close();
  }
} catch (error) {
  check('the page test ran to its end', false, error.stack);
}
console.log(`page-test: ${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
