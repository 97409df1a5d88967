#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The README of the portable Windows program, for the version given; with
# Windows line ends, so that Notepad shows it as written.
set -euo pipefail
version=$1
sed 's/$/\r/' <<TEXT
Zuvar $version for 64-bit Windows

Zuvar shows a mass on a spring: type the mass m, the stiffness k, the
damping B and the initial displacement x (driven: also F0 and Omega),
press Start and watch x against t, one coloured line per run.

Using it without installing
  Unpack the whole folder anywhere (the desktop, a USB stick, a shared
  drive) and start Zuvar.exe. Nothing is installed and no administrator
  rights are needed; Zuvar.exe needs nothing beside it. To remove it,
  delete the folder.

Installing it for every user of a computer
  Run Zuvar-$version-setup.exe. It installs Zuvar in Program Files, puts it
  in the Start menu and in the list of installed programs, from where it
  is removed again. For many computers: "Zuvar-$version-setup.exe /S"
  installs silently, "Uninstall.exe /S" in its folder removes it silently.

Windows 10 or 11, 64-bit (x64).

Zuvar is free software under the GNU General Public License, version 3 or
later (LICENSE.txt). It carries Qt, GMP and MPFR and the Lato and
Liberation Serif fonts; their licences and notices are in licenses\,
with an overview in licenses\README.txt. README-cs.txt says this in Czech.
TEXT
