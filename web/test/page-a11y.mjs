// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page as a screen reader meets it, in Debian's Chromium with a Czech
// language: every control of the window in the accessibility tree with its
// role and the Czech name the Linux build gives, each element its own id,
// actions from the tree reaching the window, a failure box read out and
// framed with the program's icon; and the page runs without WebGL.
//
//   node page-a11y.mjs DIST
import {serve} from './serve.mjs';
import {
  accessibleNodes, actOnAccessibleElement, announcement, differingPixels, kPlaces, launch,
  openPage, picture, sleep,
} from './browser.mjs';
import {check, eventually, summary} from './checks.mjs';
import {changes} from './runs.mjs';

const [dist] = process.argv.slice(2);
const log = (text) => process.env.ZUVAR_PAGE_LOG && console.log(`  page: ${text}`);

// The window's controls as the Linux build names them through AT-SPI: role
// in Chromium's tree, name, and what the description starts with, if any.
const kControls = [
  ['textbox', 'Hmotnost m [kg]'],
  ['textbox', 'Tuhost k [N/m]'],
  ['textbox', 'Tlumení B [N.s/m)'],
  ['textbox', 'Poč. výchylka x [m]'],
  ['button', 'Start'],
  ['button', 'Stop'],
  ['button', 'Clear'],
  ['checkbox', 'pomalu'],
  ['checkbox', 'Buzené zuvar'],
  ['textbox', 'Výstup'],
  ['image', 'Graf', 'Výchylka x [m] v závislosti na čase t [s]. Osa t od '],
  ['image', 'Pružina', 'Pružina se závažím'],
  ['image', 'Vzorce tlumeného kmitání', 'F = −k·x − B·v; a = F/m'],
];
// Shown in the driven mode only.
const kDrivenControls = [
  ['textbox', 'Amp. budící síly F [N]'],
  ['textbox', 'Frekv. budící síly Ω', 'úhlová frekvence budící síly Ω v rad/s'],
];

function checkControls(nodes, controls, when) {
  for (const [role, name, description] of controls) {
    const named = nodes.filter((candidate) => candidate.name === name);
    const node = named.find((candidate) => candidate.role === role) ?? named[0];
    const found = node ? `${node.role} "${node.name}" (${node.description ?? ''})` : 'nothing of that name';
    check(`${when}: ${role} "${name}"${description ? ' with its description' : ''}`,
          node?.role === role && (!description || (node.description ?? '').startsWith(description)), found);
  }
}

async function stays(page, place) {
  const before = await picture(page, place);
  await sleep(500);
  return (await differingPixels(page, before, await picture(page, place))) === 0;
}

// The ids of the elements in the page and in its shadow roots that occur
// more than once.
function duplicateIds(page) {
  return page.evaluate(() => {
    const roots = [document];
    for (const host of document.querySelectorAll('*'))
      if (host.shadowRoot)
        roots.push(host.shadowRoot);
    const ids = roots.flatMap((root) => [...root.querySelectorAll('[id]')].map((element) => element.id));
    return [...new Set(ids.filter((id, i) => ids.indexOf(id) !== i))];
  });
}

// The share of the pixels of a PNG picture that are red, and that are
// green: the program's icon is black, grey and red, Qt's logo green.
function colours(page, png) {
  return page.evaluate(async (base64) => {
    const bitmap = await createImageBitmap(new Blob([Uint8Array.from(atob(base64), (c) => c.charCodeAt(0))]));
    const context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    context.drawImage(bitmap, 0, 0);
    const {data} = context.getImageData(0, 0, bitmap.width, bitmap.height);
    let red = 0;
    let green = 0;
    for (let i = 0; i < data.length; i += 4) {
      red += data[i] > data[i + 1] + 80 && data[i] > data[i + 2] + 80;
      green += data[i + 1] > data[i] + 40 && data[i + 1] > data[i + 2] + 40;
    }
    return {red: red / (data.length / 4), green: green / (data.length / 4)};
  }, Buffer.from(png).toString('base64'));
}

// Where the open box's title bar shows its icon, in CSS pixels.
function titleBarIcon(page) {
  return page.evaluate(() => {
    for (const host of document.querySelectorAll('*')) {
      const icon = host.shadowRoot?.querySelector('.qt-window:not(.frameless) .title-bar .image-button img');
      if (icon) {
        const {x, y, width, height} = icon.getBoundingClientRect();
        return width > 0 ? {x, y, width, height} : null;
      }
    }
    return null;
  });
}

const server = await serve(dist);
try {
  const browser = await launch('cs-CZ');
  try {
    for (const ratio of [1, 2]) {
      const page = await openPage(browser, server.url, {ratio, log});
      const at = `at ${ratio}x`;
      // Accessibility is on from the start: the window's controls are in
      // the tree without a press of anything.
      let nodes = [];
      await eventually(async () => (nodes = await accessibleNodes(page)).some((node) => node.name === 'Start'), 10);
      checkControls(nodes, kControls, `${at}, at start`);
      check(`${at}: no unnamed editable field`,
            !nodes.some((node) => node.role === 'textbox' && !node.name && !node.ignored),
            JSON.stringify(nodes.filter((node) => node.role === 'textbox' && !node.name).map((node) => node.value)));
      const region = nodes.find((node) => node.name === 'Okno programu Zuvar');
      check(`${at}: the window's region tells a screen reader it reads the whole window`,
            (region?.description ?? '').startsWith('Čtečka obrazovky přečte celé okno programu'),
            region?.description);
      const duplicates = await duplicateIds(page);
      check(`${at}: every element has its own id`, duplicates.length === 0, duplicates.join(', '));
      if (ratio === 2) {
        await page.close();
        continue;
      }

      // The driven mode's check box pressed in the tree: the box toggles,
      // its fields appear in the window and in the tree.
      await actOnAccessibleElement(page, 'Buzené zuvar', 'press');
      check('the check box pressed in the tree: the driven fields show', await changes(page, kPlaces.drivenInputs, 10));
      await eventually(async () => (nodes = await accessibleNodes(page)).some(
        (node) => node.name === 'Buzené zuvar' && node.checked === true), 5);
      check('the check box pressed in the tree: it is checked in the tree',
            nodes.some((node) => node.name === 'Buzené zuvar' && node.checked === true));
      checkControls(nodes, kDrivenControls, 'in the driven mode');
      await actOnAccessibleElement(page, 'Buzené zuvar', 'press');

      // Start and Stop pressed in the tree.
      await actOnAccessibleElement(page, 'Start', 'press');
      check('Start pressed in the tree: the line moves', await changes(page, kPlaces.chart, 10));
      // The plot's description follows the run, at most a second behind.
      const described = await eventually(async () => (await accessibleNodes(page)).some(
        (node) => node.name === 'Graf' && (node.description ?? '').includes('Běhů: 1. 1. červená, poslední bod')), 5);
      check('during the run the plot\'s description tells of it', described,
            (await accessibleNodes(page)).find((node) => node.name === 'Graf')?.description);
      await actOnAccessibleElement(page, 'Stop', 'press');
      check('Stop pressed in the tree: the line stands still', await eventually(() => stays(page, kPlaces.chart), 10));
      await actOnAccessibleElement(page, 'Clear', 'press');

      // A value typed into the field's element reaches the field: a bad one
      // makes Start's failure box, whose text is read out.
      const failure = "'abc' is not a valid floating point value.";
      await actOnAccessibleElement(page, 'Hmotnost m [kg]', 'type', 'abc');
      await actOnAccessibleElement(page, 'Start', 'press');
      const told = await eventually(async () => (await announcement(page)) === failure, 10);
      check('"abc" typed into the field\'s element: the failure box', told, await announcement(page));
      nodes = await accessibleNodes(page);
      check('the failure box\'s text is in the tree', nodes.some((node) => (node.name ?? '').includes(failure)),
            JSON.stringify(nodes.filter((node) => node.role === 'dialog').map((node) => node.name)));

      // The box's title bar shows the program's icon, not Qt's logo.
      const place = await titleBarIcon(page);
      check('the failure box has a title bar with an icon', place !== null);
      if (place) {
        const {red, green} = await colours(page, await picture(page, place));
        check('the title bar shows the program\'s icon (red, no green)', red > 0.02 && green === 0,
              `red ${red.toFixed(3)}, green ${green.toFixed(3)}`);
      }
      await actOnAccessibleElement(page, 'OK', 'press');
      check('OK pressed in the tree: the box closes', await eventually(async () => (await announcement(page)) === '', 10));
      await page.close();
    }
  } finally {
    await browser.close();
  }

  // Without WebGL the page still runs and draws.
  const noWebGL = await launch('cs-CZ', ['--disable-3d-apis']);
  try {
    const page = await openPage(noWebGL, server.url, {log});
    check('without WebGL: no WebGL indeed', await page.evaluate(
      () => !document.createElement('canvas').getContext('webgl')));
    check('without WebGL: the window shows, with no message', await page.$eval('#message', (message) => message.hidden));
    await page.mouse.click(kPlaces.start.x, kPlaces.start.y);
    check('without WebGL: Start draws the line', await changes(page, kPlaces.chart, 10));
  } finally {
    await noWebGL.close();
  }
} catch (error) {
  check('the accessibility test ran to its end', false, error.stack);
} finally {
  await server.close().catch(() => {});
}
process.exit(summary('page-a11y') ? 0 : 1);
