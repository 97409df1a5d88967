// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page's test and bench share: Debian's Chromium, headless, in a
// given language; the page opened and shown; where the window's controls
// are; pictures of it compared pixel for pixel.
import puppeteer from 'puppeteer-core';
import {eventually} from './checks.mjs';
import {readFile} from 'node:fs/promises';

export const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

// The window's client area and the places in it, in CSS pixels.
export const kWindow = {width: 1099, height: 692};
export const kPlaces = {
  start: {x: 62, y: 461},
  stop: {x: 62, y: 501},
  clear: {x: 62, y: 541},
  mass: {x: 157, y: 99},
  stiffness: {x: 157, y: 131},
  slowly: {x: 137, y: 457},
  driven: {x: 33, y: 41},
  drivenInputs: {x: 17, y: 217, width: 177, height: 73},
  formulas: {x: 25, y: 297, width: 161, height: 129},
  chart: {x: 346, y: 1, width: 753, height: 690},
  spring: {x: 209, y: 17, width: 129, height: 673},
};

// `language` as the browser's own (navigator.language), e.g. "cs-CZ".
export function launch(language, extraArguments = []) {
  return puppeteer.launch({
    executablePath: process.env.ZUVAR_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: [
      '--no-sandbox', '--no-first-run', '--disable-background-networking', '--disable-component-update',
      '--disable-sync', '--disable-quic', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      `--lang=${language}`, `--accept-lang=${language}`, ...extraArguments,
    ],
    env: {...process.env, LANG: `${language.replace('-', '_')}.UTF-8`, LANGUAGE: language.replace('-', '_')},
  });
}

// Debian's Firefox ESR in `language`, headless, driven over WebDriver BiDi.
// It offers WebGL, which the page needs, only with an X display (DISPLAY).
export function launchFirefox(language) {
  return puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.ZUVAR_FIREFOX || '/usr/bin/firefox-esr',
    headless: true,
    extraPrefsFirefox: {'intl.accept_languages': language, 'intl.locale.requested': language},
  });
}

// Opens the page and waits until the window is drawn; the page's console
// goes to `log`, where given (a page driven over plain WebDriver has no
// console to listen to); `before` is called with the page before it loads.
export async function openPage(browser, url, {ratio = 1, touch = false, log = null, before = () => {}} = {}) {
  const page = await browser.newPage();
  before(page);
  if (log) {
    page.on('console', (message) => log(message.text()));
    page.on('pageerror', (error) => log(`page error: ${error.message}`));
  }
  await page.setViewport({...kWindow, deviceScaleFactor: ratio, hasTouch: touch});
  await page.goto(url);
  await shown(page);
  return page;
}

export async function shown(page) {
  await page.waitForFunction('window.zuvarShownAt !== undefined', {timeout: 300000, polling: 100});
  await sleep(500);
}

export function picture(page, clip = {x: 0, y: 0, ...kWindow}) {
  return page.screenshot({clip, captureBeyondViewport: false});
}

// How many pixels of two PNG pictures differ (all of them where the sizes
// differ), decoded by the browser itself (from a Blob: the page's own
// Content-Security-Policy allows no data: URL).
export async function differingPixels(page, pngA, pngB) {
  return page.evaluate(async (a, b) => {
    const decode = async (base64) => {
      const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))]));
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [x, y] = await Promise.all([decode(a), decode(b)]);
    if (x.width !== y.width || x.height !== y.height)
      return Math.max(x.width * x.height, y.width * y.height);
    let count = 0;
    for (let i = 0; i < x.data.length; i += 4)
      if (x.data[i] !== y.data[i] || x.data[i + 1] !== y.data[i + 1] || x.data[i + 2] !== y.data[i + 2])
        ++count;
    return count;
  }, Buffer.from(pngA).toString('base64'), Buffer.from(pngB).toString('base64'));
}

export const readPicture = (path) => readFile(path);

// How many pixels tell the window on `page` from the picture `expected`,
// pictured until they agree, for `seconds` at most: the field's caret
// blinks.
export async function differenceFromPicture(page, expected, seconds = 3) {
  let difference = Infinity;
  await eventually(async () => (difference = await differingPixels(page, await picture(page), expected)) === 0, seconds);
  return difference;
}

// The part `place` (in CSS pixels) of a PNG picture of the whole window
// taken at the device pixel ratio `ratio`, as a PNG picture.
export async function cropPicture(page, png, place, ratio = 1) {
  const base64 = await page.evaluate(async (whole, {x, y, width, height}, ratio) => {
    const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(whole), (c) => c.charCodeAt(0))]));
    const canvas = new OffscreenCanvas(width * ratio, height * ratio);
    canvas.getContext('2d').drawImage(bitmap, -x * ratio, -y * ratio);
    const bytes = new Uint8Array(await (await canvas.convertToBlob({type: 'image/png'})).arrayBuffer());
    let text = '';
    for (const byte of bytes)
      text += String.fromCharCode(byte);
    return btoa(text);
  }, Buffer.from(png).toString('base64'), place, ratio);
  return Buffer.from(base64, 'base64');
}

// Clicks a place of the window.
export async function click(page, place) {
  await page.mouse.click(place.x, place.y);
}

// Replaces the text of the field at `place` with `text`.
export async function typeInto(page, place, text) {
  await page.mouse.click(place.x, place.y);
  await page.keyboard.down('Control');
  await page.keyboard.press('KeyA');
  await page.keyboard.up('Control');
  await page.keyboard.type(text);
}

// What the page's live region says of the open message box: its text, and
// its title.
export function announcement(page) {
  return page.$eval('#announcement-text', (text) => text.textContent);
}
export function announcedTitle(page) {
  return page.$eval('#announcement-title', (title) => title.textContent);
}

// Clicks the places one after the other within one task of the page, as a
// user's clicks all arrive while a run has handed the browser its turn.
export async function clickAllAtOnce(page, places) {
  await page.evaluate((places) => {
    const canvas = zuvarFit.windowCanvas();
    const {left, top} = canvas.getBoundingClientRect();
    for (const {x, y} of places) {
      for (const type of ['pointerdown', 'pointerup']) {
        canvas.dispatchEvent(new PointerEvent(type, {
          bubbles: true, pointerType: 'mouse', pointerId: 1, isPrimary: true, button: 0,
          buttons: type === 'pointerdown' ? 1 : 0, clientX: left + x, clientY: top + y,
        }));
      }
    }
  }, places);
}

// What the page does per second over `seconds`: the frames the browser
// presents (requestAnimationFrame), those with a new picture of the window
// (pixels put into a canvas since the frame before), and the turns a
// JavaScript timer gets (setTimeout with no delay, which Chromium holds to
// at least 4 ms).
export function pageTurns(page, seconds) {
  return page.evaluate((seconds) => new Promise((resolve) => {
    let drawn = false;
    const context = CanvasRenderingContext2D.prototype;
    const original = context.putImageData;
    context.putImageData = function (...values) {
      drawn = true;
      return original.apply(this, values);
    };
    const end = performance.now() + seconds * 1000;
    let frames = 0;
    let pictures = 0;
    let timers = 0;
    const timer = () => (++timers, performance.now() < end && setTimeout(timer, 0));
    setTimeout(timer, 0);
    const frame = (now) => {
      ++frames;
      pictures += drawn ? 1 : 0;
      drawn = false;
      if (now < end)
        return requestAnimationFrame(frame);
      context.putImageData = original;
      resolve({frames: frames / seconds, pictures: pictures / seconds, timers: timers / seconds});
    };
    requestAnimationFrame(frame);
  }), seconds);
}

// Records every Content-Security-Policy violation of the page's documents
// in window.zuvarViolations, from before the page's first script.
export function recordViolations(page) {
  return page.evaluateOnNewDocument(() => {
    window.zuvarViolations = [];
    document.addEventListener('securitypolicyviolation',
                              (event) => window.zuvarViolations.push(`${event.violatedDirective} ${event.blockedURI}`));
  });
}

// The page's accessibility tree as a screen reader gets it, as a flat list
// of {role, name, description, value, checked}.
export async function accessibleNodes(page) {
  const nodes = [];
  const walk = (node) => {
    nodes.push(node);
    for (const child of node.children ?? [])
      walk(child);
  };
  walk(await page.accessibility.snapshot({interestingOnly: false}));
  return nodes;
}

// Does to the element of Qt's accessibility layer named `name` what a
// screen reader does: presses it ('press'), or types `text` into it
// ('type'); or, with 'place', tells where it lies in CSS pixels of the
// page (the control under it, wherever the page puts the window), null if
// there is no such element.
export function actOnAccessibleElement(page, name, action, text = '') {
  return page.evaluate((name, action, text) => {
    // Qt's layer is in the shadow root of the window's box; the field Qt
    // types through, in the page itself, is named as the focused control.
    const roots = [];
    for (const host of document.querySelectorAll('*'))
      if (host.shadowRoot)
        roots.push(host.shadowRoot);
    const element = roots.flatMap((root) => [...root.querySelectorAll('[aria-label]')])
                         .find((candidate) => candidate.getAttribute('aria-label') === name);
    if (action === 'place') {
      const {x, y, width, height} = element?.getBoundingClientRect() ?? {};
      return element ? {x, y, width, height} : null;
    }
    if (!element)
      throw new Error(`no element named ${name}`);
    if (action === 'press') {
      element.click();
    } else {
      element.value = text;
      element.dispatchEvent(new InputEvent('input', {bubbles: true, data: text, inputType: 'insertText'}));
    }
  }, name, action, text);
}

export const placeOfAccessibleElement = (page, name) => actOnAccessibleElement(page, name, 'place');
