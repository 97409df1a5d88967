// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Debian's WebKitGTK (its MiniBrowser) driven over the W3C WebDriver HTTP
// protocol, with node's own fetch. A launch is one WebDriver session, with
// one page; the page offers the few methods of puppeteer's Page that the
// page's shared checks call (browser.mjs, runs.mjs), so that they serve
// this engine as they serve Chromium and Firefox. WebKitGTK has no
// headless mode: it needs an X display (DISPLAY).
import {execFileSync, spawn} from 'node:child_process';
import {existsSync} from 'node:fs';
import {mkdtemp, rm} from 'node:fs/promises';
import {createServer} from 'node:net';
import {tmpdir} from 'node:os';
import {join} from 'node:path';
import {cropPicture, sleep} from './browser.mjs';

const kDriver = process.env.ZUVAR_WEBKIT_DRIVER || '/usr/bin/WebKitWebDriver';
const kMultiarch = {x64: 'x86_64-linux-gnu', arm64: 'aarch64-linux-gnu'}[process.arch] || `${process.arch}-linux-gnu`;
const kMiniBrowser = process.env.ZUVAR_MINIBROWSER || `/usr/lib/${kMultiarch}/webkit2gtk-4.1/MiniBrowser`;

// puppeteer's names of the keys the checks press, as WebDriver's code
// points; a single character stands for itself.
const kKeys = {Control: '\uE009', Shift: '\uE008', Enter: '\uE007', Tab: '\uE004', Escape: '\uE00C',
               Backspace: '\uE003', KeyA: 'a'};
function keyOf(name) {
  if (name in kKeys || [...name].length === 1)
    return kKeys[name] ?? name;
  throw new Error(`WebKit: no key named '${name}' here`);
}

// A port no one listens on now, for the driver.
function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.on('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const {port} = server.address();
      server.close(() => resolve(port));
    });
  });
}

// WebKit takes the browser's language (navigator.language) from the
// C library's locale, which a machine may not have generated: the locale
// is made here, in a folder of the launch's own (LOCPATH).
function makeLocale(folder, language) {
  const name = `${language.replace('-', '_')}.UTF-8`;
  execFileSync('localedef', ['-i', language.replace('-', '_'), '-f', 'UTF-8', join(folder, name)]);
  return name;
}

// A WebDriver session's commands: each answers its `value`, or throws with
// WebDriver's error and message.
function commands(base) {
  return async (method, path, body) => {
    const response = await fetch(`${base}${path}`, {
      method, headers: {'content-type': 'application/json; charset=utf-8'},
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    const {value} = await response.json();
    if (!response.ok)
      throw Object.assign(new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`),
                          {code: value.error});
    return value;
  };
}

// The script that runs `fn` (a function or its source) on `values` in the
// page and hands its result, or its error's text, to WebDriver's callback
// of an asynchronous script.
function asyncScript(fn) {
  return `const done = arguments[arguments.length - 1];
    const values = Array.prototype.slice.call(arguments, 0, -1);
    Promise.resolve().then(() => (${fn})(...values))
      .then((value) => done({value}), (error) => done({error: String(error && error.stack || error)}));`;
}

function webKitPage(call, session) {
  const at = (path) => `/session/${session}${path}`;
  let ratio = 1;
  const perform = (actions) => call('POST', at('/actions'), {actions: [actions]});
  const keys = (...actions) => perform({type: 'key', id: 'keyboard', actions});
  const page = {
    async evaluate(fn, ...values) {
      if (typeof fn === 'string')
        return call('POST', at('/execute/sync'), {script: `return (${fn});`, args: []});
      const {value, error} = await call('POST', at('/execute/async'), {script: asyncScript(fn), args: values});
      if (error !== undefined)
        throw new Error(`in the page: ${error}`);
      return value;
    },
    $eval: (selector, fn) => page.evaluate(`(${fn})(document.querySelector(${JSON.stringify(selector)}))`),
    // WebKit has answered a poll during the page's load, once in about ten
    // loads, with "unknown error: Could not parse script result" (a script
    // it got no result of; a page merely busy is waited for): a poll takes
    // that for not yet. Any other error ends the wait, as a page that died
    // does with its session.
    async waitForFunction(condition, {timeout = 30000, polling = 100} = {}) {
      let unanswered = '';
      for (const end = Date.now() + timeout; Date.now() < end; await sleep(polling)) {
        try {
          if (await page.evaluate(condition))
            return;
        } catch (error) {
          if (error.code !== 'unknown error')
            throw error;
          unanswered = ` (last poll: ${error.message})`;
        }
      }
      throw new Error(`WebKit: '${condition}' did not hold within ${timeout} ms${unanswered}`);
    },
    // The window is sized so that the page's view is `width` × `height`;
    // the ratio is the screen's (GDK_SCALE), which a page cannot change.
    async setViewport({width, height, deviceScaleFactor = 1, hasTouch = false}) {
      const [frameWidth, frameHeight, own] =
        await page.evaluate('[outerWidth - innerWidth, outerHeight - innerHeight, devicePixelRatio]');
      if (own !== deviceScaleFactor || hasTouch)
        throw new Error(`WebKit: a view of ratio ${deviceScaleFactor}${hasTouch ? ' with touch' : ''} asked for;` +
                        ` the browser has ratio ${own}, and no touch`);
      await call('POST', at('/window/rect'), {width: width + frameWidth, height: height + frameHeight});
      const view = await page.evaluate('[innerWidth, innerHeight]');
      if (view[0] !== width || view[1] !== height)
        throw new Error(`WebKit: the view is ${view.join(' × ')}, not ${width} × ${height}`);
      ratio = own;
    },
    goto: (url) => call('POST', at('/url'), {url}),
    // The view's picture, cut to `clip` (CSS pixels) where given.
    async screenshot({clip} = {}) {
      const whole = Buffer.from(await call('GET', at('/screenshot')), 'base64');
      return clip ? cropPicture(page, whole, clip, ratio) : whole;
    },
    mouse: {
      click: (x, y) => perform({
        type: 'pointer', id: 'mouse', parameters: {pointerType: 'mouse'},
        actions: [{type: 'pointerMove', x: Math.round(x), y: Math.round(y), origin: 'viewport', duration: 0},
                  {type: 'pointerDown', button: 0}, {type: 'pointerUp', button: 0}],
      }),
    },
    keyboard: {
      down: (name) => keys({type: 'keyDown', value: keyOf(name)}),
      up: (name) => keys({type: 'keyUp', value: keyOf(name)}),
      press: (name) => keys({type: 'keyDown', value: keyOf(name)}, {type: 'keyUp', value: keyOf(name)}),
      type: (text) => keys(...[...text].flatMap((value) => [{type: 'keyDown', value}, {type: 'keyUp', value}])),
    },
  };
  return page;
}

// WebKitGTK in `language` (navigator.language, e.g. "cs-CZ"), as a browser
// with puppeteer's newPage and close; its one page is the session's.
export async function launchWebKit(language) {
  if (!existsSync(kMiniBrowser))
    throw new Error(`WebKit: no MiniBrowser at ${kMiniBrowser} (ZUVAR_MINIBROWSER)`);
  const locales = await mkdtemp(join(tmpdir(), 'zuvar-webkit-locale-'));
  const port = await freePort();
  const driver = spawn(kDriver, [`--port=${port}`], {
    stdio: ['ignore', 'ignore', 'pipe'],
    env: {...process.env, LOCPATH: locales, LANG: makeLocale(locales, language), LC_ALL: '', LANGUAGE: ''},
  });
  let said = '';
  driver.stderr.on('data', (data) => (said = `${said}${data}`.slice(-2000)));
  const exited = new Promise((resolve) => driver.on('exit', resolve));
  // The driver, and with it the browser, ends when this process does,
  // whether the launch was closed or not.
  const endDriver = () => driver.kill();
  process.on('exit', endDriver);
  const close = async () => {
    process.off('exit', endDriver);
    driver.kill();
    await exited;
    await rm(locales, {recursive: true, force: true});
  };
  try {
    const call = commands(`http://127.0.0.1:${port}`);
    // The driver listens within a few seconds of its start.
    for (const end = Date.now() + 10000; ; await sleep(100)) {
      try {
        await call('GET', '/status');
        break;
      } catch (error) {
        if (Date.now() > end || driver.exitCode !== null)
          throw new Error(`WebKit: ${kDriver} did not answer on port ${port}: ${error.message}\n${said}`);
      }
    }
    const {sessionId} = await call('POST', '/session', {capabilities: {alwaysMatch: {
      'browserName': 'MiniBrowser',
      'webkitgtk:browserOptions': {binary: kMiniBrowser, args: ['--automation']},
      'timeouts': {script: 120000, pageLoad: 300000},
    }}});
    const page = webKitPage(call, sessionId);
    let opened = false;
    return {
      async newPage() {
        if (opened)
          throw new Error('WebKit: a launch has one page');
        opened = true;
        return page;
      },
      async close() {
        await call('DELETE', `/session/${sessionId}`).catch(() => {});
        await close();
      },
    };
  } catch (error) {
    await close();
    throw error;
  }
}
