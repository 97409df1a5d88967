// SPDX-FileCopyrightText: 2026 The Zuvar developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The engines besides Chromium's that the page is tested and measured in,
// each a name and its launch in a given language: Debian's Firefox ESR,
// and WebKitGTK, the engine of Safari on pupils' iPads and Macs. Both need
// an X display (DISPLAY).
import {launchFirefox} from './browser.mjs';
import {launchWebKit} from './webdriver.mjs';

export const kOtherEngines = [['Firefox', launchFirefox], ['WebKit', launchWebKit]];
