// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page on pupils' devices and servers, in Debian's Chromium: the window
// fitted to a phone's or a small tablet's view, drawn at the device's
// resolution, and used by touch; centred on a big screen and drawn anew at
// a browser's zoom; the bytes of a first visit from a server that sends the
// files as they are and from one that compresses them; the page's own
// Content-Security-Policy, which it runs under without a violation.
//
//   node page-devices.mjs DIST
import {check, eventually, summary} from './checks.mjs';
import {changes} from './runs.mjs';
import {serve} from './serve.mjs';
import {differingPixels, kPlaces, kWindow, launch, picture, recordViolations, shown,
        sleep} from './browser.mjs';

const [dist] = process.argv.slice(2);
const kMostBytes = 4.5e6;

// The page on a device of `viewport` (puppeteer's), shown; with its own
// browser context, so that nothing is kept from another visit.
async function onDevice(browser, url, viewport) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await recordViolations(page);
  await page.setViewport(viewport);
  await page.goto(url);
  await shown(page);
  return {page, context};
}

// Where the window stands and how it is drawn.
const layout = (page) => page.evaluate(() => {
  const canvas = zuvarFit.windowCanvas();
  const stage = document.getElementById('stage').getBoundingClientRect();
  return {fit: Number(document.body.dataset.fit), left: stage.left, top: stage.top, width: stage.width,
          height: stage.height, backing: canvas.width, view: document.documentElement.clientWidth,
          viewHeight: document.documentElement.clientHeight, ratio: window.devicePixelRatio,
          pinch: window.visualViewport.scale};
});

// A place of the window where the page shows it.
const at = (shape, place) => ({x: shape.left + place.x * shape.fit, y: shape.top + place.y * shape.fit});
const chartOn = (shape) => ({x: shape.left + kPlaces.chart.x * shape.fit, y: shape.top + kPlaces.chart.y * shape.fit,
                             width: kPlaces.chart.width * shape.fit, height: kPlaces.chart.height * shape.fit});

// How many pixels tell the window on `page` from the one on `opened`, the
// fewest of a few seconds' pictures. A field's caret blinks on each page in
// its own phase, and two pages' carets may stay out of step for as long as
// one likes; so `page`'s picture is set against each picture `opened` has
// shown meanwhile, caret on and caret off.
async function differenceFromOpened(page, opened, seconds = 3) {
  const openedPictures = [];
  let fewest = Infinity;
  await eventually(async () => {
    const another = await opened.screenshot();
    if (!openedPictures.some((seen) => seen.equals(another)))
      openedPictures.push(another);
    const shown = await page.screenshot();
    for (const other of openedPictures)
      fewest = Math.min(fewest, await differingPixels(page, shown, other));
    return fewest === 0;
  }, seconds);
  return fewest;
}

// The touch actions of the elements at `point`, from the innermost (in
// the shadow roots) up to the page's root.
const touchActions = (page, point) => page.evaluate(({x, y}) => {
  let element = document.elementFromPoint(x, y);
  for (let inner = element?.shadowRoot?.elementFromPoint(x, y); inner && inner !== element;
       inner = element.shadowRoot?.elementFromPoint(x, y))
    element = inner;
  const actions = [];
  for (let at = element; at; at = at.parentElement ?? at.getRootNode().host)
    actions.push(`${at.tagName.toLowerCase()}${at.className ? `.${at.className}` : ''}: ${getComputedStyle(at).touchAction}`);
  return actions;
}, point);

// A finger's drag from `from` to `to`, in steps; held still at `from` for
// `holding` milliseconds first.
async function drag(page, from, to, holding = 0) {
  const session = await page.createCDPSession();
  const touch = (type, point) => session.send('Input.dispatchTouchEvent', {
    type, touchPoints: type === 'touchEnd' ? [] : [{x: point.x, y: point.y}]});
  await touch('touchStart', from);
  await sleep(holding);
  for (let step = 1; step <= 10; ++step)
    await touch('touchMove', {x: from.x + (to.x - from.x) * step / 10, y: from.y + (to.y - from.y) * step / 10});
  await touch('touchEnd', to);
  await session.detach();
}

const browser = await launch('cs-CZ');
try {
  const server = await serve(dist);
  // Phones and tablets, as they lay out a page that fits their width.
  for (const device of [
    {name: 'a phone held across', width: 844, height: 390, deviceScaleFactor: 3},
    {name: 'a phone held upright', width: 390, height: 844, deviceScaleFactor: 3},
    {name: 'a tablet held upright', width: 820, height: 1180, deviceScaleFactor: 2},
  ]) {
    const {page, context} = await onDevice(browser, server.url, {...device, isMobile: true, hasTouch: true});
    const shape = await layout(page);
    const fit = Math.min(1, shape.view / kWindow.width, shape.viewHeight / kWindow.height);
    check(`${device.name}: the whole window is in view`,
          Math.abs(shape.fit - fit) < 1e-9 && shape.left >= 0 && shape.top >= 0 &&
          shape.left + shape.width <= shape.view + 0.5 && shape.top + shape.height <= shape.viewHeight + 0.5,
          JSON.stringify(shape));
    const backing = Math.round(kWindow.width * device.deviceScaleFactor * fit);
    check(`${device.name}: drawn at the device's resolution`, Math.abs(shape.backing - backing) <= 1,
          `canvas ${shape.backing} pixels wide, the screen shows ${backing}`);
    const start = at(shape, kPlaces.start);
    await page.touchscreen.tap(start.x, start.y);
    check(`${device.name}: a tap on Start draws the run`, await changes(page, chartOn(shape)));
    const stop = at(shape, kPlaces.stop);
    await page.touchscreen.tap(stop.x, stop.y);
    await sleep(1000);
    // A finger's drag over the chart towards the lower right zooms it.
    const chart = chartOn(shape);
    const before = await picture(page, chart);
    await drag(page, {x: chart.x + chart.width * 0.3, y: chart.y + chart.height * 0.3},
               {x: chart.x + chart.width * 0.6, y: chart.y + chart.height * 0.6});
    check(`${device.name}: a finger's drag zooms the chart`,
          await eventually(async () => (await differingPixels(page, before, await picture(page, chart))) > 0, 10));
    // A finger held still, then dragged towards the upper left, scrolls the
    // zoomed chart: the right button's drag. Taken for the left button's,
    // it would zoom back to the picture before.
    await sleep(500);
    const zoomed = await picture(page, chart);
    // Held three times as long as the page waits, so that a slow turn of
    // the page's timer does not make it the left button's drag.
    await drag(page, {x: chart.x + chart.width * 0.6, y: chart.y + chart.height * 0.6},
               {x: chart.x + chart.width * 0.4, y: chart.y + chart.height * 0.4}, 1500);
    let fromZoomed = 0;
    await eventually(async () => (fromZoomed = await differingPixels(page, zoomed, await picture(page, chart))) > 0, 10);
    await sleep(500);
    const fromBefore = await differingPixels(page, before, await picture(page, chart));
    check(`${device.name}: a held finger's drag scrolls the zoomed chart`, fromZoomed > 0 && fromBefore > 0,
          `${fromZoomed} pixels from the zoomed chart, ${fromBefore} from the chart before the zoom`);
    // Two fingers over the window pinch the page: every element from the
    // window's canvas up to the page leaves the browser its pinch. (Headless
    // Chromium's synthetic pinch comes as the wheel's, which the window
    // takes, so the page is pinched beside the window.) The page zooms, and
    // the window is drawn anew at the zoom, with as many pixels as the
    // screen shows of it.
    const actions = await touchActions(page, start);
    check(`${device.name}: two fingers over the window are the browser's pinch`,
          actions.length > 3 && actions.every((action) => /: (auto|manipulation|.*pinch-zoom.*)$/.test(action)),
          actions.join(', '));
    const session = await page.createCDPSession();
    await session.send('Input.synthesizePinchGesture', {x: 10, y: 10, scaleFactor: 2, gestureSourceType: 'default'});
    await session.detach();
    const pinched = await eventually(async () => {
      const now = await layout(page);
      return now.pinch > 1.5 && Math.abs(now.backing - Math.round(backing * now.pinch)) <= 2;
    }, 10);
    const now = await layout(page);
    check(`${device.name}: a pinch zooms the page and the window is drawn anew at the zoom`, pinched,
          `zoom ${now.pinch}, canvas ${now.backing} pixels wide, ${backing} before`);
    check(`${device.name}: no Content-Security-Policy violation`,
          (await page.evaluate(() => window.zuvarViolations)).length === 0,
          (await page.evaluate(() => window.zuvarViolations)).join(', '));
    await context.close();
  }

  // A big screen, and a browser zoomed in (a ratio of 1.5 with the view's
  // CSS pixels fewer by as much).
  {
    const {page, context} = await onDevice(browser, server.url, {width: 1920, height: 1080});
    const shape = await layout(page);
    check('a big screen: the window stands in the middle',
          shape.fit === 1 && Math.abs(shape.left - (1920 - 1099) / 2) <= 0.5 && Math.abs(shape.top - (1080 - 692) / 2) <= 0.5,
          `at ${shape.left}, ${shape.top}`);
    await page.setViewport({width: 1280, height: 720, deviceScaleFactor: 1.5});
    const zoomed = await eventually(async () => Math.abs((await layout(page)).backing - 1099 * 1.5) <= 1, 10);
    check('a browser zoomed to 150 %: the window drawn anew at that size', zoomed,
          `canvas ${(await layout(page)).backing} pixels wide`);
    // Drawn as a page opened at that zoom draws it, not its old pixels laid
    // out anew.
    const opened = await onDevice(browser, server.url, {width: 1280, height: 720, deviceScaleFactor: 1.5});
    const difference = await differenceFromOpened(page, opened.page);
    check('a browser zoomed to 150 %: the window as a page opened at that zoom shows it', difference === 0,
          `${difference} pixels differ`);
    await opened.context.close();
    await context.close();
  }

  // A phone turned after the page opened: drawn as a page opened across.
  {
    const phone = {width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true};
    const across = {...phone, width: 844, height: 390};
    const {page, context} = await onDevice(browser, server.url, phone);
    await page.setViewport(across);
    const opened = await onDevice(browser, server.url, across);
    const difference = await differenceFromOpened(page, opened.page);
    check('a phone turned across: the window as a page opened across shows it', difference === 0,
          `${difference} pixels differ`);
    await opened.context.close();
    await context.close();
  }
  await server.close();

  // A first visit from each kind of server: the bytes it sent, the
  // service worker's copies included.
  for (const compress of [false, true]) {
    const kind = compress ? 'a compressing server' : 'a server that sends files as they are';
    const counting = await serve(dist, {compress});
    const {page, context} = await onDevice(browser, counting.url, {width: 1099, height: 692});
    await eventually(() => page.evaluate(async () => (await caches.keys()).length === 1), 20);
    await sleep(500);
    const bytes = [...counting.sent.values()].reduce((sum, sent) => sum + sent, 0);
    check(`${kind}: a first visit transfers at most 4.5 MB`, bytes <= kMostBytes,
          `${(bytes / 1e6).toFixed(2)} MB: ${[...counting.sent].map(([file, sent]) => `${file} ${sent}`).join(', ')}`);
    const wasm = counting.sent.get('/zuvar.wasm.br') || 0;
    check(`${kind}: the program's compressed copy sent once`, wasm > 0 && wasm === (await import('node:fs')).statSync(`${dist}/zuvar.wasm.br`).size,
          `${wasm} bytes of zuvar.wasm.br, ${counting.sent.get('/zuvar.wasm') || 0} of zuvar.wasm`);
    await context.close();
    await counting.close();
  }

  // The page's policy is in force: a file from elsewhere is refused, and
  // the refusal is seen.
  {
    const again = await serve(dist);
    const {page, context} = await onDevice(browser, again.url, {width: 1099, height: 692});
    await page.evaluate(() => {
      const image = new Image();
      image.src = 'http://192.0.2.1/elsewhere.png';
    });
    check('the page refuses a file from elsewhere and the refusal is seen',
          await eventually(() => page.evaluate(() => window.zuvarViolations.some((seen) => seen.includes('192.0.2.1'))), 5));
    await context.close();
    await again.close();
  }
} catch (error) {
  check('the devices\' test ran to its end', false, error.stack);
} finally {
  await browser.close();
}
process.exit(summary('page-devices') ? 0 : 1);
