#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Checks the Debian package that `make package` built, as it will be
# installed: the desktop entry (desktop-file-validate), the AppStream
# metainfo alone and together with the entry and the icons (appstreamcli,
# without network), the icon at each hicolor size, and the whole package
# with lintian, which must report no error.
#
#   scripts/package-check.sh PACKAGE_DIR
#
# PACKAGE_DIR holds exactly one zuvar_*_amd64.deb. Prints the package's size
# and its Depends line; exits 1 when a check fails.
set -euo pipefail

readonly icon_sizes=(16 22 24 32 48 64 128 256)

say() { printf 'package-check: %s\n' "$*"; }
failures=0
fail() {
  printf 'package-check: FAILED: %s\n' "$*" >&2
  failures=$((failures + 1))
}

(($# == 1)) || { echo "usage: $0 PACKAGE_DIR" >&2; exit 2; }
shopt -s nullglob
debs=("$1"/zuvar_*_amd64.deb)
shopt -u nullglob
if ((${#debs[@]} != 1)); then
  say "expected one zuvar_*_amd64.deb in '$1', found ${#debs[@]}; run make package" >&2
  exit 2
fi
deb=${debs[0]}

work=$(mktemp -d -- "${TMPDIR:-/tmp}/zuvar-package-check.XXXXXXXX")
trap 'rm -rf -- "$work"' EXIT
tree=$work/tree
dpkg-deb --extract "$deb" "$tree"

version=$(dpkg-deb --field "$deb" Version)
say "$(basename -- "$deb"): $(stat -c %s -- "$deb") bytes, $(dpkg-deb --field "$deb" Installed-Size) KiB installed"
say "Depends: $(dpkg-deb --field "$deb" Depends)"
[[ $(dpkg-deb --field "$deb" Package) == zuvar ]] || fail "the package is not named zuvar"
[[ $(basename -- "$deb") == "zuvar_${version}_amd64.deb" ]] ||
  fail "the file name does not carry the package's version $version"

# One desktop entry and one metainfo file, both named by the application ID.
shopt -s nullglob
desktops=("$tree"/usr/share/applications/*.desktop)
metainfos=("$tree"/usr/share/metainfo/*.metainfo.xml)
shopt -u nullglob
if ((${#desktops[@]} != 1 || ${#metainfos[@]} != 1)); then
  fail "expected one desktop entry and one metainfo file, found ${#desktops[@]} and ${#metainfos[@]}"
  exit 1
fi
desktop=${desktops[0]}
metainfo=${metainfos[0]}
app_id=$(basename -- "$desktop" .desktop)
say "application ID $app_id"
[[ $(basename -- "$metainfo") == "$app_id.metainfo.xml" ]] ||
  fail "the metainfo file $(basename -- "$metainfo") is not named after $app_id"
grep -qxF "  <id>$app_id</id>" "$metainfo" || fail "the metainfo's <id> is not $app_id"
grep -qxF "  <launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the metainfo does not launch $app_id.desktop"

say "desktop-file-validate $(basename -- "$desktop")"
desktop-file-validate "$desktop" || fail "desktop-file-validate"
say "appstreamcli validate --no-net $(basename -- "$metainfo")"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli validate"
say "appstreamcli validate-tree --no-net (metainfo, desktop entry and icons together)"
appstreamcli validate-tree --no-net "$tree" || fail "appstreamcli validate-tree"

# The entry's icon: the SVG and a PNG of the right size in each folder.
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ $icon == "$app_id" ]] || fail "the desktop entry's icon is '$icon', not $app_id"
hicolor=$tree/usr/share/icons/hicolor
[[ -f $hicolor/scalable/apps/$icon.svg ]] || fail "no scalable/apps/$icon.svg"
for size in "${icon_sizes[@]}"; do
  png=$hicolor/${size}x${size}/apps/$icon.png
  if [[ ! -f $png ]]; then
    fail "no ${size}x${size}/apps/$icon.png"
    continue
  fi
  # The PNG signature, then the IHDR chunk's width and height (big-endian).
  read -r -d '' -a bytes < <(od -An -tu1 -N24 -v -- "$png") || true
  signature="${bytes[*]:0:8}"
  width=$(((bytes[16] << 24) | (bytes[17] << 16) | (bytes[18] << 8) | bytes[19]))
  height=$(((bytes[20] << 24) | (bytes[21] << 16) | (bytes[22] << 8) | bytes[23]))
  if [[ $signature != "137 80 78 71 13 10 26 10" ]]; then
    fail "${size}x${size}/apps/$icon.png is not a PNG"
  elif ((width != size || height != size)); then
    fail "${size}x${size}/apps/$icon.png is ${width}x${height}"
  fi
done
say "icon $icon: scalable SVG and PNG at ${icon_sizes[*]}"

say "lintian $(basename -- "$deb")"
lintian_output=$(lintian --display-info --fail-on error -- "$deb") || fail "lintian reports an error"
printf '%s\n' "$lintian_output"
# A new warning fails too; these are the ones left on purpose.
accepted_warnings=(
  # The package is not uploaded to Debian, so its first changelog entry has
  # no bug asking for the package (ITP) to close.
  initial-upload-closes-no-bugs
)
unexpected=$(grep '^W: ' <<<"$lintian_output" |
  grep -v -F -f <(printf 'zuvar: %s \n' "${accepted_warnings[@]}") || true)
[[ -z $unexpected ]] || fail "lintian warnings not accepted in $0: $unexpected"

if ((failures > 0)); then
  say "$failures check(s) failed" >&2
  exit 1
fi
say "all checks passed"
