// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Typing on a touch screen, in Debian's Chromium with a Czech language, as
// an emulated phone and tablet: a tap on a field gives the focus to an
// element that brings up the on-screen keyboard, and what the keyboard
// types (text inserted at once, or composed first) reaches the field,
// with the Czech decimal separator.
//
//   node page-touch.mjs DIST
import {serve} from './serve.mjs';
import {
  accessibleNodes, actOnAccessibleElement, announcement, launch, placeOfAccessibleElement,
} from './browser.mjs';
import {check, eventually, summary} from './checks.mjs';
import {changes} from './runs.mjs';

const [dist] = process.argv.slice(2);
const log = (text) => process.env.ZUVAR_PAGE_LOG && console.log(`  page: ${text}`);

const kDevices = [
  {name: 'a phone', width: 390, height: 844, deviceScaleFactor: 3},
  {name: 'a tablet', width: 820, height: 1180, deviceScaleFactor: 2},
];
// What the keyboard types after m's "1", how it delivers it, and the
// failure box that Start then shows (none: the run goes).
const kTypings = [
  {typed: '.5', how: 'insert', field: '1.5', failure: "'1.5' is not a valid floating point value."},
  {typed: ',5', how: 'compose', field: '1,5', failure: null},
];

// The text of the field named `name`, as the accessibility tree has it.
async function fieldText(page, name) {
  const nodes = await accessibleNodes(page);
  return nodes.find((node) => node.role === 'textbox' && node.name === name && node.value !== undefined)?.value;
}

async function typeOnTheScreen(page, session, {typed, how}) {
  if (how === 'insert') {
    await session.send('Input.insertText', {text: typed});
  } else {
    for (let i = 1; i <= typed.length; ++i)
      await session.send('Input.imeSetComposition', {text: typed.slice(0, i), selectionStart: i, selectionEnd: i});
    await session.send('Input.insertText', {text: typed});
  }
}


const server = await serve(dist);
try {
  const browser = await launch('cs-CZ');
  try {
    for (const device of kDevices) {
      for (const typing of kTypings) {
        const what = `${device.name}, "${typing.typed}" typed (${typing.how})`;
        const page = await browser.newPage();
        page.on('console', (message) => log(message.text()));
        await page.setViewport({...device, isMobile: true, hasTouch: true});
        await page.goto(server.url);
        await page.waitForFunction('window.zuvarShownAt !== undefined', {timeout: 60000, polling: 100});
        await eventually(async () => (await placeOfAccessibleElement(page, 'Hmotnost m [kg]')) !== null, 10);
        const field = await placeOfAccessibleElement(page, 'Hmotnost m [kg]');
        // A tap right of the field's "1" puts the caret after it.
        await page.touchscreen.tap(field.x + field.width / 2 + 20, field.y + field.height / 2);
        const focused = await page.evaluate(() => {
          const element = document.activeElement?.shadowRoot?.activeElement ?? document.activeElement;
          return {tag: element?.tagName, inputMode: element?.inputMode ?? ''};
        });
        check(`${what}: the tap focuses an element that brings up the keyboard`,
              focused.tag === 'INPUT' && focused.inputMode !== 'none', JSON.stringify(focused));
        const session = await page.createCDPSession();
        await typeOnTheScreen(page, session, typing);
        const text = await fieldText(page, 'Hmotnost m [kg]');
        check(`${what}: the field holds "${typing.field}"`, text === typing.field, `it holds "${text}"`);
        await actOnAccessibleElement(page, 'Start', 'press');
        if (typing.failure) {
          const told = await eventually(async () => (await announcement(page)) === typing.failure, 10);
          check(`${what}: Start's failure box says so`, told, `the box says "${await announcement(page)}"`);
        } else {
          const ran = await changes(page, await placeOfAccessibleElement(page, 'Pružina'), 10);
          check(`${what}: the run goes`, ran && (await announcement(page)) === '',
                `the spring ${ran ? 'moves' : 'stands still'}, box "${await announcement(page)}"`);
        }
        await page.close();
      }
    }
  } finally {
    await browser.close();
  }
} catch (error) {
  check('the touch test ran to its end', false, error.stack);
} finally {
  await server.close().catch(() => {});
}
process.exit(summary('page-touch') ? 0 : 1);
