#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The Czech README of the Windows program, for the version given, for a
# teacher; with Windows line ends and a byte-order mark, so that Notepad
# shows it as written.
set -euo pipefail
version=$1
printf '\xef\xbb\xbf'
sed 's/$/\r/' <<TEXT
Zuvar $version pro 64bitová Windows

Zuvar je výukový program o závaží na pružině s tlumením. Žák zadá
hmotnost m, tuhost k, tlumení B a počáteční výchylku x (u buzeného
kmitání také amplitudu F a frekvenci Ω budící síly), stiskne Start a
sleduje graf výchylky x v čase t, pro každý běh jednou barvou, vedle
pružiny, jejíž kulička se pohybuje s výchylkou, a vzorců, podle kterých
program počítá. Stop běh ukončí, Clear smaže všechny čáry.

Spuštění bez instalace
  Rozbalte celou složku kamkoli (na plochu, na flash disk, na sdílený
  disk) a spusťte Zuvar.exe. Nic se neinstaluje a nejsou potřeba práva
  správce; Zuvar.exe nic dalšího nepotřebuje. Odstraníte ho smazáním
  složky.

Instalace pro všechny uživatele počítače
  Spusťte Zuvar-$version-setup.exe. Nainstaluje Zuvar do složky Program
  Files, přidá ho do nabídky Start a do seznamu nainstalovaných programů,
  odkud ho lze zase odebrat.

Tichá instalace v celé učebně
  "Zuvar-$version-setup.exe /S" nainstaluje Zuvar bez dotazů,
  "C:\Program Files\Zuvar\Uninstall.exe /S" ho bez dotazů odebere.
  Oba příkazy potřebují práva správce; hodí se pro přihlašovací skript
  nebo nástroj pro správu počítačů.

Požadavky: Windows 10 nebo 11, 64bitová (x64).

Zuvar je svobodný software pod licencí GNU General Public License verze 3
nebo pozdější (LICENSE.txt). Obsahuje Qt, GMP a MPFR a písma Lato a
Liberation Serif; jejich licence a upozornění jsou ve složce licenses\,
přehled v licenses\README.txt.
TEXT
