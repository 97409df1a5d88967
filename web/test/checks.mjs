// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The page test's verdicts: each check printed with what it saw, and the
// closing count.
const sleep = (milliseconds) => new Promise((resolve) => setTimeout(resolve, milliseconds));

let passed = 0;
let failed = 0;

export function check(name, ok, detail = '') {
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ` (${detail})` : ''}`);
  ok ? ++passed : ++failed;
}

// Waits until `condition` holds, polling; false if it never does.
export async function eventually(condition, seconds = 30) {
  for (const end = Date.now() + seconds * 1000; Date.now() < end; await sleep(100))
    if (await condition())
      return true;
  return false;
}

// Prints the closing line of the test file `name`; whether every check
// passed.
export function summary(name = 'page-test') {
  console.log(`${name}: ${passed} passed, ${failed} failed`);
  return failed === 0;
}
