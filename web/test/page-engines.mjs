// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page in the other engines than Chromium's (engines.mjs), under the X
// display the runner gives them. In each: the window at start as the Linux
// build draws it, a run that draws and moves, Stop, a failure's box, and
// the decimal separator of the browser's language.
//
//   node page-engines.mjs DIST REFERENCE-FOLDER
import {serve} from './serve.mjs';
import {click, differenceFromPicture, kPlaces, openPage, readPicture} from './browser.mjs';
import {check, summary} from './checks.mjs';
import {checkChanges, checkStandsStill, startWithMass} from './runs.mjs';
import {kOtherEngines} from './engines.mjs';

const [dist, references] = process.argv.slice(2);

// The window at start, a run and Stop.
async function windowAndRun(engine, page) {
  const difference = await differenceFromPicture(page, await readPicture(`${references}/window.png`));
  check(`${engine}: the window at start equals the Linux build's picture`, difference === 0,
        `${difference} pixels differ`);
  await click(page, kPlaces.start);
  await checkChanges(`${engine}: Start: the line moves`, page, kPlaces.chart);
  await checkChanges(`${engine}: Start: the spring moves`, page, kPlaces.spring);
  await click(page, kPlaces.stop);
  await checkStandsStill(`${engine}: Stop: the line stands still`, page, kPlaces.chart);
  await click(page, kPlaces.clear);
}

const server = await serve(dist);
try {
  for (const [engine, launch] of kOtherEngines) {
    try {
      for (const [language, separator, other] of [['en-US', '1.5', '1,5'], ['cs-CZ', '1,5', '1.5']]) {
        const browser = await launch(language);
        try {
          const page = await openPage(browser, server.url);
          if (language === 'en-US')
            await windowAndRun(engine, page);
          const prefix = `${engine} in ${language}:`;
          await startWithMass(page, other, `'${other}' is not a valid floating point value.`, prefix);
          await startWithMass(page, separator, null, prefix);
        } finally {
          await browser.close();
        }
      }
    } catch (error) {
      check(`${engine}: the engine's test ran to its end`, false, error.stack);
    }
  }
} finally {
  await server.close();
}
process.exit(summary('page-engines') ? 0 : 1);
