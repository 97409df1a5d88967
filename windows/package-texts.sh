#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# The texts the Windows packages carry beside Zuvar.exe: the READMEs in
# English and Czech, Zuvar's licence, and in licenses\ what the program
# carries of others (Qt, GMP, MPFR, the fonts), with every licence text
# that one of their notices names. Every file is written as Windows'
# Notepad reads it: CRLF line ends, and UTF-8 with a byte-order mark where
# it holds anything beyond ASCII.
#
#   windows/package-texts.sh FOLDER VERSION NOTICES
# FOLDER is the program's folder in the package; NOTICES holds qt/, gmp/ and
# mpfr/, each with the notices.txt it was built with.
set -euo pipefail

folder=$1 version=$2 notices=$3
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
licenses=$folder/licenses
common=/usr/share/common-licenses

# Debian's notices name a licence by its path on a Debian system, which
# does not exist on Windows: the text is in the folder under the same name.
named_licences() { # files...
  grep -ohE "$common/[A-Za-z0-9.+_-]*[A-Za-z0-9+_]" "$@" | sed "s|$common/||" | sort -u || true
}

where_the_texts_are() { # notice
  local names
  names=$(named_licences "$1" | sed 's/$/.txt/' | paste -sd ' ' | sed 's/ /, /g')
  [[ -n $names ]] || return 0
  fmt -w 72 <<TEXT
Where this notice names a licence text by its place on a Debian system,
in the folder $common, that text is in this folder under the same name
with .txt added: $names.
TEXT
  echo
}

mkdir -p "$licenses"
cp "$here/../LICENSE" "$folder/LICENSE.txt"
"$here/readme.txt.sh" "$version" >"$folder/README.txt"
"$here/readme-cs.txt.sh" "$version" >"$folder/README-cs.txt"

{
  cat <<'FONTS'
The program's faces are modified versions of these fonts, renamed as the
SIL Open Font License asks of a modified font:

Zuvar Sans is Lato: Copyright (c) 2010-2014 by tyPoland Lukasz Dziedzic
with Reserved Font Name "Lato".

Zuvar Serif is Liberation Serif: Digitized data copyright (c) 2010 Google
Corporation, with Reserved Font Arimo, Tinos and Cousine. Copyright (c) 2012
Red Hat, Inc., with Reserved Font Name Liberation.

Both are licensed under the SIL Open Font License, Version 1.1:

FONTS
  cat "$here/../LICENSES/OFL-1.1.txt"
} >"$licenses/fonts.txt"

{
  cat <<'SUMMARY'
Qt 6.4.2 (qtbase): what Zuvar carries of it, in short

Zuvar.exe holds Qt's Core, Gui and Widgets modules and its Windows
platform plugin, linked into the program. They are by The Qt Company Ltd.
and are licensed under the GNU Lesser General Public License version 3
(LGPL-3.txt) or the GNU General Public License version 2 (GPL-2.txt);
Zuvar uses them under the LGPL-3. Qt's own copies of FreeType, HarfBuzz,
libpng, zlib and PCRE2 are built in with them, under the permissive
licences stated for their files below (the FreeType License, MIT/Expat,
the libpng and zlib licences, BSD). Qt's documentation (under the GFDL,
GFDL-1.3.txt), its tools, tests and examples are not part of the program.

What follows is Debian's statement of the licences of every file of Qt's
source, whole.

SUMMARY
  where_the_texts_are "$notices/qt/notices.txt"
  cat "$notices/qt/notices.txt"
} >"$licenses/qt.txt"

for part in gmp mpfr; do
  {
    where_the_texts_are "$notices/$part/notices.txt"
    cat "$notices/$part/notices.txt"
  } >"$licenses/$part.txt"
done

for name in $(named_licences "$licenses"/*.txt); do
  [[ -f $common/$name ]] || { echo "package-texts: $common/$name is named but not here" >&2; exit 1; }
  cp "$common/$name" "$licenses/$name.txt"
done
# Zuvar's own licence is the GPL-3, kept also under its plain name.
cp "$here/../LICENSE" "$licenses/GPL-3.txt"

cat >"$licenses/README.txt" <<'TEXT'
Licence Zuvaru a toho, co s sebou nese

Zuvar je svobodný program: smíte ho používat, šířit a upravovat podle
GNU General Public License verze 3 nebo (podle vaší volby) kterékoli
pozdější verze (..\LICENSE.txt, také GPL-3.txt v této složce).

V programu Zuvar.exe jsou zabudovány tyto části jiných autorů:
- Qt 6.4.2 (Core, Gui, Widgets): GNU LGPL verze 3 nebo GNU GPL verze 2;
  jeho vlastní kopie FreeType, HarfBuzz, libpng, zlib a PCRE2 pod
  volnými licencemi uvedenými v qt.txt.
- GMP 6.2.1: GNU LGPL verze 3 nebo GNU GPL verze 2 (gmp.txt).
- MPFR 4.2.0: GNU LGPL verze 3 (mpfr.txt).
- Písma Zuvar Sans (upravené Lato) a Zuvar Serif (upravené Liberation
  Serif): SIL Open Font License 1.1 (fonts.txt).

Proč smí být celek šířen: LGPL verze 3 dovoluje spojit knihovnu s
programem pod GPL verze 3 a takový celek šířit pod GPL verze 3; zdrojové
kódy Qt, GMP a MPFR jsou zdrojové balíky Debianu 12 a zdrojový kód
Zuvaru je veřejný. Licence OFL dovoluje písma šířit s programem a
upravovat je, pokud upravené písmo nenese vyhrazené jméno původního;
proto se jmenují Zuvar Sans a Zuvar Serif.

Texty licencí jsou v této složce: GPL-2.txt, GPL-3.txt, LGPL-3.txt,
Apache-2.0.txt (části Qt, které Zuvar nenese), GFDL-1.2.txt a
GFDL-1.3.txt (dokumentace MPFR a Qt, kterou Zuvar nenese; texty jsou
zde, protože je oznámení jmenují).

-----------------------------------------------------------------------

The licences of Zuvar and of what it carries

Zuvar is free software: you may use, share and change it under the GNU
General Public License, version 3 or (at your option) any later version
(..\LICENSE.txt, also GPL-3.txt in this folder).

Zuvar.exe has these parts of others built in:
- Qt 6.4.2 (Core, Gui, Widgets): GNU LGPL version 3 or GNU GPL version 2;
  its own copies of FreeType, HarfBuzz, libpng, zlib and PCRE2 under the
  permissive licences stated in qt.txt.
- GMP 6.2.1: GNU LGPL version 3 or GNU GPL version 2 (gmp.txt).
- MPFR 4.2.0: GNU LGPL version 3 (mpfr.txt).
- The faces Zuvar Sans (a modified Lato) and Zuvar Serif (a modified
  Liberation Serif): SIL Open Font License 1.1 (fonts.txt).

Why the whole may be given on: the LGPL version 3 lets a library be
combined with a program under the GPL version 3 and the whole be shared
under the GPL version 3; the sources of Qt, GMP and MPFR are Debian 12's
source packages, and Zuvar's source is public. The OFL lets the fonts be
shared with a program and changed, as long as a changed font does not
carry the original's reserved name; hence Zuvar Sans and Zuvar Serif.

The licence texts are in this folder: GPL-2.txt, GPL-3.txt, LGPL-3.txt,
Apache-2.0.txt (for parts of Qt that Zuvar does not carry), GFDL-1.2.txt
and GFDL-1.3.txt (for the manuals of MPFR and Qt, which Zuvar does not
carry; the texts are here because the notices name them).
TEXT

# As Notepad reads them.
while IFS= read -r -d '' file; do
  perl -i -pe 's/\r?\n/\r\n/' "$file"
  if LC_ALL=C grep -q '[^[:print:][:space:]]' "$file" && [[ $(head -c 3 "$file" | od -An -tx1 | tr -d ' ') != efbbbf ]]; then
    printf '\xef\xbb\xbf' | cat - "$file" >"$file.bom"
    mv "$file.bom" "$file"
  fi
done < <(find "$folder" -name '*.txt' -print0)
