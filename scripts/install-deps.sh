#!/usr/bin/env bash
# Installs the Debian packages that are missing for the given purpose
# (build, bench or fuzz). A machine that has them all asks no registry.
set -euo pipefail

packages=(cmake make g++ qt6-base-dev qt6-svg-dev libgl-dev libgtest-dev fonts-liberation2)
for purpose in "$@"; do
  case "$purpose" in
    build) ;;
    bench) packages+=(libbenchmark-dev qt6-charts-dev libqcustomplot-dev) ;;
    fuzz) packages+=(clang libclang-rt-14-dev) ;;
    *) echo "install-deps: unknown purpose '$purpose'" >&2; exit 2 ;;
  esac
done

missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [ "$status" = "install ok installed" ] || missing+=("$package")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing Debian packages: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
