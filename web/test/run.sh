#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Runs the page's test or bench in Debian's Chromium, and also in Debian's
# Firefox ESR and WebKitGTK under an X display of its own (Xvfb), with
# puppeteer-core from the npm registry (installed here from the lock file,
# once).
#   web/test/run.sh page-test BUILD_DIR
#   web/test/run.sh page-bench BUILD_DIR NATIVE_BUILD_DIR
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
what=$1 build_dir=$(realpath "../../$2")

# The installed modules are kept while the lock file is the same.
if ! cmp -s package-lock.json node_modules/.package-lock.copy 2>/dev/null; then
  npm ci --no-audit --no-fund --loglevel=error
  cp package-lock.json node_modules/.package-lock.copy
fi

# Firefox offers WebGL only with an X display, and WebKitGTK has no
# headless mode.
on_display() { xvfb-run -a -s "-screen 0 1920x1080x24" "$@"; }

case $what in
  # Every test file runs; the run fails if one of them failed.
  page-test)
    failed=0
    node page-test.mjs "$build_dir/dist" ../../tests/reference || failed=1
    for test in page-devices page-update page-a11y page-touch; do
      node $test.mjs "$build_dir/dist" || failed=1
    done
    on_display node page-engines.mjs "$build_dir/dist" ../../tests/reference || failed=1
    exit $failed
    ;;
  page-bench) on_display node page-bench.mjs "$build_dir/dist" "$(realpath "../../$3")" ;;
  *) echo "usage: $0 page-test|page-bench BUILD_DIR [NATIVE_BUILD_DIR]" >&2; exit 2 ;;
esac
