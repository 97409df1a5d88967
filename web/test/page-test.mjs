// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as a pupil meets it, in Debian's Chromium, headless, served from
// 127.0.0.1: the window at start as the Linux build draws it, a run that
// moves the line and the spring at the browser's frame rate, the slow mode
// that leaves the page free between steps, Stop, a double click during a
// run, runs nested deep, a failure's box and what a screen reader hears of
// it, the decimal separator of the browser's language, the service worker's and the manifest's files,
// the loading bar, and the page opened again with no server after a first
// visit.
//
//   node page-test.mjs DIST REFERENCE-FOLDER
import {serve} from './serve.mjs';
import {
  announcedTitle, announcement, click, clickAllAtOnce, cropPicture, differenceFromPicture, differingPixels, kPlaces,
  launch, openPage, pageTurns, picture, readPicture, shown, sleep, typeInto,
} from './browser.mjs';
import {check, eventually, summary} from './checks.mjs';
import {changes, startWithMass, stays} from './runs.mjs';
import {checkEveryFileKept, checkLoadingBar, checkManifestIcons, recordRequests} from './page-files.mjs';

const [dist, references] = process.argv.slice(2);
// The Linux build's pictures, at a device pixel ratio of 1 or 2.
const reference = (name, ratio) => readPicture(`${references}/${name}${ratio === 1 ? '' : `-${ratio}x`}.png`);
// The floors of what a run shows per second in headless Chromium, which
// gives about 60 frames a second, each with a new picture during a run and
// about 240 turns of a timer in the slow mode's pauses; well below, so that
// a loaded machine keeps the verdict, and well above what a page gives that
// hands the browser its turn at a tenth of the frames, or not in the pause
// (about 10 pictures, about 20 turns).
const kPicturesPerSecond = 30;
const kTimerTurnsPerSecond = 100;

// A double click on the down arrow of Output's scroll bar during a run
// scrolls its text as far as two single clicks do.
async function doubleClickDuringARun(page) {
  const text = {x: 90, y: 620};
  const down = {x: 185, y: 665};
  const up = {x: 185, y: 592};
  const output = {x: 19, y: 587, width: 150, height: 84};
  // Each picture with the keyboard's focus back in m: a click on the scroll
  // bar gives it to Output, whose caret blinks.
  const moveAway = async () => {
    await click(page, kPlaces.mass);
    await sleep(500);
  };
  // Two clicks, further apart than a double click's interval.
  const twoClicks = async (place) => {
    await click(page, place);
    await sleep(1000);
    await click(page, place);
    await moveAway();
  };
  // Numbered lines, the keyboard's focus back in m, so that no caret blinks
  // in Output.
  await click(page, text);
  for (let line = 1; line <= 20; ++line) {
    await page.keyboard.type(String(line));
    await page.keyboard.press('Enter');
  }
  await page.keyboard.down('Control');
  await page.keyboard.press('Home');
  await page.keyboard.up('Control');
  await click(page, kPlaces.mass);
  await sleep(300);
  await click(page, kPlaces.start);
  await changes(page, kPlaces.chart);
  await moveAway();
  const atTop = await picture(page, output);
  await twoClicks(down);
  const twice = await picture(page, output);
  await twoClicks(up);
  const back = await picture(page, output);
  await page.mouse.click(down.x, down.y, {count: 2});
  // Longer than an arrow held down waits before it repeats its step (500
  // ms): a double click whose release the arrow never gets goes on scrolling.
  await sleep(1500);
  await moveAway();
  const doubled = await picture(page, output);
  await click(page, kPlaces.stop);
  await eventually(() => stays(page, kPlaces.chart));
  await click(page, kPlaces.clear);
  const moved = await differingPixels(page, atTop, twice);
  const returned = await differingPixels(page, atTop, back);
  const difference = await differingPixels(page, doubled, twice);
  check('a double click on a scroll bar\'s arrow during a run scrolls as two clicks do',
        moved > 0 && returned === 0 && difference === 0,
        `two clicks change ${moved} pixels, two back leave ${returned}; ` +
        `the double click's picture differs from two clicks' in ${difference}`);
}

// What the page says where the window was, once the program has died
// (empty while it lives).
function pageSays(page) {
  return page.$eval('#message', (message) => (message.hidden ? '' : message.textContent));
}

// How deep runs may nest in the page: half the program's stack, as linked
// for the browser (4 MiB), at 16 KiB a run.
const kNestedRunLimit = 128;

// Stop and Start, over and over, reach the window within one turn of the
// browser: each Start runs inside the event pass of the run it stopped, as on
// the desktop, each handing the browser its turn from there. As deep as the
// program lets them, the runs go on; one Start more is refused with the
// failure box, the Stop before it ends them all, and the page goes on.
async function nestedRuns(page) {
  await click(page, kPlaces.start);
  await changes(page, kPlaces.chart);
  // With the Start above, one run for each pair.
  await clickAllAtOnce(page, Array(kNestedRunLimit - 1).fill([kPlaces.stop, kPlaces.start]).flat());
  const going = await changes(page, kPlaces.chart);
  const died = await pageSays(page);
  check(`${kNestedRunLimit} runs nested: they go on, without a failure box`,
        going && !died && (await announcement(page)) === '',
        died ? `the page says "${died}"` : `the runs ${going ? 'go on' : 'stand still'}; ` +
        `the box says "${await announcement(page)}"`);
  await clickAllAtOnce(page, [kPlaces.stop, kPlaces.start]);
  const tooDeep = 'Too many runs started inside one another; let the stopped runs end before pressing Start again.';
  const refused = await eventually(async () => (await announcement(page)) === tooDeep, 30);
  check(`a run more: the failure box`, refused,
        `the box says "${await announcement(page)}"; the page says "${await pageSays(page)}"`);
  await page.keyboard.press('Enter');
  const closed = await eventually(async () => (await announcement(page)) === '');
  const ended = await eventually(() => stays(page, kPlaces.chart), 60);
  const stopped = await pageSays(page);
  check('the box closed, the runs end, and the page goes on', closed && ended && !stopped,
        stopped ? `the page says "${stopped}"` : `the box ${closed ? 'closed' : 'stays'}, ` +
        `the runs ${ended ? 'ended' : 'go on'}`);
  await click(page, kPlaces.clear);
  check('after runs nested past the limit, Start runs again', await startsAndStops(page));
}

// Start, then Stop once the line moves: whether it moved.
async function startsAndStops(page) {
  await click(page, kPlaces.start);
  const moved = await changes(page, kPlaces.chart, 10);
  await click(page, kPlaces.stop);
  await eventually(() => stays(page, kPlaces.chart));
  await click(page, kPlaces.clear);
  return moved;
}

// The page at device pixel ratio `ratio` as the Linux build draws at that
// scale: the window at start; after a run without stiffness, which leaves
// the spring at the initial displacement, the spring picture and the
// formula panel.
async function looksAsOnLinux(page, ratio) {
  const atStart = await reference('window', ratio);
  const difference = await differenceFromPicture(page, atStart);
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
    // What the page fetches online, first visit and all.
    const requested = new Set();
    const before = (page) => recordRequests(page, server.url, requested);
    const dense = await openPage(english, server.url, {ratio: 2, log, before});
    await looksAsOnLinux(dense, 2);
    await dense.close();
    const page = await openPage(english, server.url, {log, before});
    await looksAsOnLinux(page, 1);
    // What a screen reader finds of the page itself.
    const tree = JSON.stringify(await page.accessibility.snapshot({interestingOnly: false}));
    check('a screen reader hears the page\'s title and the window\'s name',
          (await page.title()) === 'Zuvar' && tree.includes('Okno programu Zuvar'));

    await click(page, kPlaces.start);
    check('Start: the line moves', await changes(page, kPlaces.chart));
    check('Start: the spring moves', await changes(page, kPlaces.spring));
    const running = await pageTurns(page, 2);
    check('during a run the page shows a new picture at nearly every frame', running.pictures >= kPicturesPerSecond,
          `${running.pictures} pictures and ${running.frames} frames a second, at least ${kPicturesPerSecond} wanted`);
    // The check boxes during the run: slow motion, and the driven mode with
    // its two fields; the run goes on in both.
    await click(page, kPlaces.slowly);
    check('slow motion during the run: the line still moves', await changes(page, kPlaces.chart));
    const slow = await pageTurns(page, 2);
    check('slow motion: the page stays free in the pauses between steps', slow.timers >= kTimerTurnsPerSecond,
          `a timer's turns: ${slow.timers} a second, at least ${kTimerTurnsPerSecond} wanted; ` +
          `${slow.frames} frames a second`);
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

    await doubleClickDuringARun(page);
    await nestedRuns(page);

    await startWithMass(page, 'abc', "'abc' is not a valid floating point value.");
    // A message too long for an ordinary box: its list of lines is read out;
    // the page goes on after it as after any other box.
    const long = 'x'.repeat(100);
    await startWithMass(page, long, `'${long}' is not a valid floating point value.`);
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
    await checkEveryFileKept(page, requested);
    await checkManifestIcons(server.url);
    await checkLoadingBar(english, dist);
    await server.close();
    await page.reload();
    await shown(page);
    check('without a network the page opens again', true);
    // Offline as online: the page's own files shape it (its style sheet
    // places the window at the page's corner).
    const atStart = await reference('window', 1);
    const offline = await differenceFromPicture(page, atStart);
    check('without a network the window is as the Linux build draws it', offline === 0, `${offline} pixels differ`);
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
} catch (error) {
  check('the page test ran to its end', false, error.stack);
}
process.exit(summary() ? 0 : 1);
