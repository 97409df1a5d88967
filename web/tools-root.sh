#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Makes the Debian 13 root in which the browser's program and its parts are
# built (Debian 13's emscripten and Qt's host tools), the way the
# clean-machine tests make theirs (scripts/chroot-lib.sh: the cached base,
# apt's .debs and lists, the lock, the clean-up), but kept: it ends up
# whole at TARGET, or not at all.
#
#   web/tools-root.sh TARGET PACKAGE...
#
#   ZUVAR_WEB_ROOT_MINUTES  time limit (default 30)
set -euo pipefail

target=$1
shift
test_name=web-root
limit_variable=ZUVAR_WEB_ROOT_MINUTES
limit_minutes=${ZUVAR_WEB_ROOT_MINUTES:-30}
export ZUVAR_DEBIAN=trixie
# shellcheck source=scripts/chroot-lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/chroot-lib.sh"

report_result() { say "the tools' root is $target"; }

check_settings
ensure_host_tools
take_lock
start_run
install_base_root
begin_phase "the browser's tools"
configure_apt
mount_all
# What the root holds, for whoever wonders what it was built with.
in_root "apt-get update -q && apt-get install -y -q --no-install-recommends $* >/dev/null &&
  dpkg-query -W >/packages.txt" DEBIAN_FRONTEND=noninteractive
end_phase
unmount_all
# The root is kept from here on: the exit trap no longer removes it.
rm -rf -- "$target.partial"
mv -- "$root" "$target.partial"
root=""
mv -- "$target.partial" "$target"
