#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The install step against machines described by a table of what dpkg knows
# of each package: a fake dpkg-query answers from the table as dpkg-query
# does (a line for each architecture it knows the package in), and a fake
# apt-get records what it is asked. A machine that has everything, whatever
# other processors' packages it holds too, must ask apt for nothing.
#   install_deps_test.sh path/to/install-deps.sh
set -euo pipefail
script=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

cat >"$work/bin/dpkg-query" <<'FAKE'
#!/usr/bin/env bash
# dpkg-query -W -f=FORMAT PACKAGE: FORMAT's ${Package}, ${Status} and
# ${Architecture} filled in once for each line of the table that names it.
[[ $1 == -W && $2 == -f=* ]] || exit 2
format=${2#-f=}
found=1
while IFS='|' read -r package arch status; do
  [[ $package == "$3" ]] || continue
  line=${format//'${Package}'/$package}
  line=${line//'${Architecture}'/$arch}
  line=${line//'${Status}'/$status}
  printf '%b' "$line"
  found=0
done <"$FAKE_TABLE"
((found == 0)) || echo "dpkg-query: no packages found matching $3" >&2
exit $found
FAKE
cat >"$work/bin/dpkg" <<'FAKE'
#!/usr/bin/env bash
case $1 in
  --print-architecture) echo amd64 ;;
  --print-foreign-architectures) printf '%s\n' arm64 armhf i386 s390x ;;
  *) echo "dpkg $*" >>"$FAKE_CALLS" ;;
esac
FAKE
cat >"$work/bin/apt-get" <<'FAKE'
#!/usr/bin/env bash
echo "apt-get $*" >>"$FAKE_CALLS"
FAKE
printf '#!/bin/sh\necho 0\n' >"$work/bin/id"
chmod +x "$work/bin/"*

build_packages=(cmake make g++ libmpfr-dev libgmp-dev qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev
                python3-fonttools fonts-liberation)
# Every build package installed for amd64 (cmake's data and make as
# architecture-independent ones would be counted the same).
complete_table() {
  for package in "${build_packages[@]}"; do echo "$package|amd64|install ok installed"; done
}

failures=0 cases=0
# check NAME WANTED-APT-INSTALL: runs the install step for "build" on the
# table in $work/table; WANTED is the packages apt-get install must get,
# empty for no apt call at all.
check() {
  local name=$1 wanted=$2
  cases=$((cases + 1))
  : >"$work/calls"
  FAKE_TABLE=$work/table FAKE_CALLS=$work/calls PATH="$work/bin:$PATH" \
    bash "$script" build >"$work/output" 2>&1 || true
  local installs
  installs=$(sed -n 's/^apt-get -o DPkg::Lock::Timeout=[0-9]* install -y -qq --no-install-recommends //p' "$work/calls")
  if [[ -z $wanted && -s $work/calls ]] || [[ $installs != "$wanted" ]]; then
    failures=$((failures + 1))
    echo "FAIL: $name: wanted apt-get install of '${wanted:-nothing}', calls:"
    sed 's/^/  /' "$work/calls"
  else
    echo "ok: $name"
  fi
}

complete_table >"$work/table"
check "every package, this machine's only" ""

{ complete_table; echo "libmpfr-dev|arm64|install ok installed"; echo "libgmp-dev|i386|install ok installed"; } \
  >"$work/table"
check "every package, another processor's libraries beside them" ""

{ complete_table | grep -v '^libgtest-dev|'; echo "libgtest-dev|all|install ok installed"; } >"$work/table"
check "an architecture-independent package" ""

{ complete_table | grep -v '^libmpfr-dev|'; echo "libmpfr-dev|arm64|install ok installed"; } >"$work/table"
check "a package installed only for another processor" "libmpfr-dev"

{ complete_table | grep -v '^libmpfr-dev|'; echo "libmpfr-dev|amd64|deinstall ok config-files"
  echo "libmpfr-dev|arm64|install ok installed"; } >"$work/table"
check "a package removed here, installed for another processor" "libmpfr-dev"

complete_table | grep -v '^qt6-svg-dev|\|^cmake|' >"$work/table"
check "packages dpkg does not know" "cmake qt6-svg-dev"

echo "$((cases - failures)) passed, $failures failed"
((failures == 0))
