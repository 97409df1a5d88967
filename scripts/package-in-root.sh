#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The steps of the package install test that run inside the clean root, as
# root; scripts/package-install-test.sh copies this file to /root/package-test
# and calls it there, one step at a time:
#   installed  right after `apt-get install ./zuvar_*.deb`: records the
#              package's files and the installed packages, checks that the
#              program's libraries resolve
#   run        the icons found by name in the hicolor theme; then under
#              Xvfb: starts zuvar, waits for its window "Zuvar", checks its
#              icon, takes a screenshot, records what the process mapped
#   loaded     every shared object the running program needed comes from a
#              package installed with zuvar, none from the test's tools
#   removed    after `apt-get remove zuvar`: none of its files is left
set -euo pipefail

readonly work=/root/package-test
readonly files_list=$work/zuvar-files packages_list=$work/packages-with-zuvar
readonly window_seconds=60

say() { printf 'in the root: %s\n' "$*"; }
fail() { printf 'in the root: FAILED: %s\n' "$*" >&2; exit 1; }

# The package that holds a file. Debian 12's packages list their libraries
# under /lib as well as /usr/lib, while the running program sees the merged
# /usr paths.
owner_of() {
  local path=$1 candidate found
  for candidate in "$path" "${path/#\/usr\/lib\//\/lib\/}"; do
    if found=$(dpkg-query --search -- "$candidate" 2>/dev/null); then
      # "libfoo1:amd64: /usr/lib/..." or, for a shared folder, "a, b: /usr/..."
      found=${found%%: *}
      found=${found%%, *}
      printf '%s\n' "${found%%:*}"
      return 0
    fi
  done
  return 1
}

step_installed() {
  dpkg-query --show --showformat='${db:Status-Abbrev} ${Package}\n' |
    sed -n 's/^ii *//p' | sort >"$packages_list"
  dpkg-query --listfiles zuvar >"$files_list"
  grep -qx /usr/bin/zuvar "$files_list" || fail "the package has no /usr/bin/zuvar"
  say "zuvar $(dpkg-query --show --showformat='${Version}' zuvar) installed: $(grep -c . "$files_list") paths," \
    "$(grep -c . "$packages_list") packages in the root"
  local missing
  missing=$(ldd /usr/bin/zuvar | grep 'not found' || true)
  [[ -z $missing ]] || fail "libraries of /usr/bin/zuvar that no installed package brings: $missing"
}

# Inside the X server of xvfb-run.
step_under_x() {
  local pid window status=0
  zuvar >"$work/zuvar.log" 2>&1 &
  pid=$!
  window=$(timeout "$window_seconds" xdotool search --sync --onlyvisible --name '^Zuvar$' | head -n 1) || status=$?
  if [[ -z $window ]]; then
    say "zuvar's output:"
    cat "$work/zuvar.log"
    kill "$pid" 2>/dev/null || true
    fail "no window named Zuvar within $window_seconds s (xdotool exit status $status)"
  fi
  kill -0 "$pid" 2>/dev/null || fail "zuvar ended after showing its window"
  say "window Zuvar: id $window, $(xdotool getwindowgeometry "$window" | sed -n 's/^ *Geometry: //p') pixels"
  # On X11 a desktop finds the entry of a window by its WM_CLASS.
  local wm_class startup_class
  wm_class=$(xprop -id "$window" WM_CLASS | sed -n 's/^WM_CLASS(STRING) = "[^"]*", "\([^"]*\)"$/\1/p')
  startup_class=$(sed -n 's/^StartupWMClass=//p' /usr/share/applications/*.desktop)
  [[ -n $wm_class && $wm_class == "$startup_class" ]] ||
    fail "the window's class '$wm_class' is not the desktop entry's StartupWMClass '$startup_class'"
  # The window's icon is the installed theme icon that main.cpp names; Qt
  # sets none when the theme has no such icon.
  xprop -id "$window" _NET_WM_ICON >"$work/icon-property"
  grep -q '^_NET_WM_ICON(CARDINAL) = ' "$work/icon-property" ||
    fail "the window has no icon: the installed theme icon was not found"
  say "the window has the class $wm_class of the desktop entry and its installed icon, at" \
    "$(sed -n 's/^.*Icon (\([0-9]*\) x [0-9]*):$/\1/p' "$work/icon-property" | sort -un | paste -sd ' ') pixels"
  # Give the first paint a moment before the screenshot.
  sleep 1
  xwd -id "$window" -silent >"$work/screen.xwd"
  cp "/proc/$pid/maps" "$work/maps"
  kill "$pid"
  wait "$pid" || true
  if [[ -s $work/zuvar.log ]]; then
    say "zuvar's output:"
    cat "$work/zuvar.log"
  fi
}

# The desktop entry's icon as a desktop or Qt looks it up by name: each
# installed file in a folder that the hicolor theme's index lists, and the
# scalable one where Qt has its SVG icon engine, without which Qt passes
# SVG icons over.
step_icon() {
  local name index=/usr/share/icons/hicolor/index.theme folders path folder found=() engine
  name=$(sed -n 's/^Icon=//p' /usr/share/applications/*.desktop)
  [[ -n $name && -f $index ]] || fail "no icon name in the desktop entry, or no $index"
  folders=$(sed -n 's/^Directories=//p' "$index" | tr ',' '\n')
  while read -r path; do
    folder=${path#/usr/share/icons/hicolor/}
    folder=${folder%/*}
    grep -qxF -- "$folder" <<<"$folders" ||
      fail "$path lies in $folder, which the hicolor theme does not list: nothing finds it"
    found+=("$folder")
  done < <(grep -E "^/usr/share/icons/hicolor/.+/$name\.(png|svg)\$" "$files_list")
  ((${#found[@]} > 0)) || fail "the package installs no icon named $name in the hicolor theme"
  say "icon $name found in the hicolor theme's ${found[*]}"
  if grep -q "/$name\.svg\$" "$files_list"; then
    engine=$(find /usr/lib -path '*/qt6/plugins/iconengines/libqsvgicon.so' -print -quit)
    [[ -n $engine ]] || fail "no Qt SVG icon engine (iconengines/libqsvgicon.so): Qt cannot use the scalable $name.svg"
    say "Qt's SVG icon engine for the scalable icon: $engine ($(owner_of "$engine"))"
  fi
}

step_run() {
  step_icon
  xvfb-run --auto-servernum --server-args='-screen 0 1600x900x24' \
    bash "$work/in-root.sh" under-x
}

# Every shared object in zuvar's memory must come from a package installed
# with zuvar, except those that Qt opens only when it finds them and does
# without otherwise (libXcursor for cursor themes): nothing of zuvar's own
# names them as a library it needs.
step_loaded() {
  local path package own=(/usr/bin/zuvar) packages=() stray=() needed required=() optional=()
  while read -r path; do
    package=$(owner_of "$path") || fail "no package holds $path, which zuvar loaded"
    if grep -qxF -- "$package" "$packages_list"; then
      own+=("$path")
      packages+=("$package")
    else
      stray+=("$path")
    fi
  done < <(awk '$6 ~ /\.so(\.[0-9.]+)?$/ { print $6 }' "$work/maps" | sort -u)
  ((${#own[@]} > 1)) || fail "no shared object of zuvar's packages in its memory map"
  needed=$(for path in "${own[@]}"; do ldd "$path"; done |
    awk '$2 == "=>" && $3 ~ /^\// { print $3 }' | sort -u | xargs -r realpath -- | sort -u)
  for path in "${stray[@]}"; do
    package=$(owner_of "$path")
    if grep -qxF -- "$path" <<<"$needed"; then
      required+=("$path ($package)")
    else
      optional+=("$path ($package)")
    fi
  done
  if ((${#required[@]} > 0)); then
    printf '  %s\n' "${required[@]}" >&2
    fail "zuvar needs these, which only the test's tools brought: a dependency is missing"
  fi
  say "zuvar had loaded $((${#own[@]} - 1)) shared objects from" \
    "$(printf '%s\n' "${packages[@]}" | sort -u | grep -c .) packages, all installed with zuvar; Qt's plugins:"
  grep -F /qt6/plugins/ "$work/maps" | awk '{ print "  " $6 }' | sort -u
  if ((${#optional[@]} > 0)); then
    say "and, because the test's tools brought them, libraries Qt opens when present:"
    printf '  %s\n' "${optional[@]}"
  fi
}

step_removed() {
  local status path left=() kept=0
  status=$(dpkg-query --show --showformat='${db:Status-Abbrev}' zuvar 2>/dev/null || true)
  [[ $status != ii* ]] || fail "zuvar is still installed ($status)"
  while read -r path; do
    [[ $path == /. ]] && continue
    if [[ -d $path && ! -L $path ]]; then
      # A folder stays only while another package holds it or something
      # else lies in it.
      if owner_of "$path" >/dev/null || [[ -n $(ls -A -- "$path") ]]; then
        kept=$((kept + 1))
      else
        left+=("$path (empty folder)")
      fi
    elif [[ -e $path || -L $path ]]; then
      left+=("$path")
    fi
  done <"$files_list"
  if ((${#left[@]} > 0)); then
    printf '  %s\n' "${left[@]}" >&2
    fail "apt-get remove zuvar left these behind"
  fi
  say "zuvar removed: none of its $(grep -c . "$files_list") paths is left but $kept folders that other packages use"
}

case ${1:-} in
  installed) step_installed ;;
  run) step_run ;;
  under-x) step_under_x ;;
  loaded) step_loaded ;;
  removed) step_removed ;;
  *) echo "usage: $0 installed|run|under-x|loaded|removed" >&2; exit 2 ;;
esac
