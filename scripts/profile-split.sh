#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later

# Profiles a run of the window at full speed with callgrind and prints where
# a pass goes: the instructions per pass, then every function of ours (and
# the Qt calls named below) with its inclusive share.
#   scripts/profile-split.sh BUILD_DIR [PASSES]
set -euo pipefail

build_dir=${1:?usage: profile-split.sh BUILD_DIR [PASSES]}
passes=${2:-3000}
out="$build_dir/callgrind.out"

valgrind --tool=callgrind --callgrind-out-file="$out" "$build_dir/bench/run_passes" "$passes"
annotated=$(callgrind_annotate --inclusive=yes --threshold=100 --auto=no "$out")
total=$(awk '/PROGRAM TOTALS/ { gsub(",", "", $1); print $1; exit }' <<<"$annotated")
echo "instructions: $total in $passes passes, $((total / passes)) a pass"
echo "inclusive share of the whole run:"
# Our functions are those whose source lies in the program's folders; of
# Qt's, the ones that show what else a pass draws. A function the debug
# information names under two paths is shown once, with its larger figure;
# shares below 0.5 % are left out.
grep -E "[ /](ui|sim)/([a-z]+/)?[a-z_0-9]+\.(cpp|h):|QTextEngine::shape\(|QPainter::draw(StaticText|Image)\(|QWidgetPrivate::paintBackground" <<<"$annotated" |
  sed -E 's/ \[[^]]*\]$//' |
  awk '{ match($0, /\( *[0-9.]+%\)/); share = substr($0, RSTART + 1, RLENGTH - 3)
         name = $0; sub(/^[^:]*:/, "", name)
         if (share + 0 >= 0.5 && !(name in shown)) { shown[name] = 1; print } }'
