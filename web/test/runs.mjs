// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the page's tests check of a run in any browser: a region that
// changes or stays, and a run started with a mass that runs or fails.
import {announcedTitle, announcement, click, differingPixels, kPlaces, picture, sleep, typeInto} from './browser.mjs';
import {check, eventually} from './checks.mjs';

// Whether the region `place` changes within the time allowed.
export async function changes(page, place, seconds = 30) {
  const before = await picture(page, place);
  return eventually(async () => (await differingPixels(page, before, await picture(page, place))) > 0, seconds);
}

// Whether the region `place` stays as it is for half a second.
export async function stays(page, place) {
  const before = await picture(page, place);
  await sleep(500);
  return (await differingPixels(page, before, await picture(page, place))) === 0;
}

// The check `name` that the region `place` changes within `seconds`, or
// that it stands still within `seconds` (for half a second).
export async function checkChanges(name, page, place, seconds = 30) {
  const changed = await changes(page, place, seconds);
  check(name, changed, changed ? '' : `not a pixel of it changed in ${seconds} s`);
}
export async function checkStandsStill(name, page, place, seconds = 5) {
  const still = await eventually(() => stays(page, place), seconds);
  check(name, still, still ? '' : `it still changed ${seconds} s on`);
}

// A run with `mass` typed into m: runs, or fails with the box's `failure`;
// each check's name begins with `prefix`, where given.
export async function startWithMass(page, mass, failure, prefix = '') {
  const name = (what) => `${prefix ? `${prefix} ` : ''}"${mass}" in m: ${what}`;
  await typeInto(page, kPlaces.mass, mass);
  await click(page, kPlaces.start);
  if (failure) {
    const readOut = await eventually(async () => (await announcement(page)) === failure, 10);
    check(name(`the failure box, its text read out`), readOut,
          readOut ? failure : `wanted "${failure}", read out: "${await announcement(page)}"`);
    // The program has no file in the page: the box is titled by the name
    // the page starts it under, as the Linux build's by its file.
    check(name(`the failure box's title`), (await announcedTitle(page)) === 'zuvar',
          `"${await announcedTitle(page)}"`);
    await page.keyboard.press('Enter');
    const closed = await eventually(async () => (await announcement(page)) === '');
    check(name(`the box closes`), closed, closed ? '' : `still read out 30 s on: "${await announcement(page)}"`);
  } else {
    await checkChanges(name(`the run goes`), page, kPlaces.chart);
    const text = await announcement(page);
    check(name(`no failure box`), text === '', text && `read out: "${text}"`);
  }
  // The next field's text is typed once this run has ended.
  await click(page, kPlaces.stop);
  await eventually(() => stays(page, kPlaces.chart));
  await click(page, kPlaces.clear);
}
