#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Zuvar developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Gives a font file a family name of its own.

    rename-face.py [--characters RANGES] SOURCE.ttf TARGET.ttf "NEW FAMILY" [VENDOR]

VENDOR is the program's own, ZUVR, unless another is given (the tests make
faces of other vendors that carry the program's family names). With
--characters (Unicode ranges, "U+0000-024F,U+0370-03FF") the face keeps only
the glyphs of those characters, with everything that draws them: the
browser's build downloads its faces, and needs few of their glyphs.

The program draws its text in the faces it brings, and a face of the same
family name on the machine (another version, or another design carrying the
name) must never be taken for one of them; so the program's faces carry
family names that no other face has. Under the SIL Open Font License a
modified face must not keep its Reserved Font Name ("Lato", "Liberation"),
which the new name does not. The face also gets a vendor of its own, so that
even a face that carries the new name can be told from it. Only the names
change: outlines, metrics and hinting stay as they are, and the file comes
out the same at every build.
"""
import logging
import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY, SUBFAMILY, UNIQUE_ID, FULL_NAME, POSTSCRIPT_NAME = 1, 2, 3, 4, 6
TYPOGRAPHIC_FAMILY, TYPOGRAPHIC_SUBFAMILY = 16, 17


def keep_only(font, ranges):
    """Drops the glyphs of every character outside `ranges`; the kept ones
    keep their outlines, hinting, kerning and every layout feature."""
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # tables it drops, as it should
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.name_legacy = True
    options.glyph_names = True
    options.notdef_outline = True
    options.legacy_kern = True
    options.hinting = True
    options.prune_unicode_ranges = False
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(ranges))
    subsetter.subset(font)


def main(source, target, family, vendor="ZUVR", characters=None):
    font = TTFont(source, recalcBBoxes=False, recalcTimestamp=False)
    if characters:
        keep_only(font, characters)
    names = font["name"]
    style = names.getDebugName(SUBFAMILY) or "Regular"
    replaced = {
        FAMILY: family,
        FULL_NAME: family if style == "Regular" else f"{family} {style}",
        POSTSCRIPT_NAME: f"{family.replace(' ', '')}-{style.replace(' ', '')}",
        UNIQUE_ID: f"{family} {style}; renamed for Zuvar",
    }
    for record in names.names:
        if record.nameID in replaced:
            record.string = replaced[record.nameID]
    # A vendor of its own, which font matching shows as the face's foundry:
    # where a family has faces of several foundries, it picks the program's.
    font["OS/2"].achVendID = vendor
    # A typographic family would name the old family again.
    names.names = [r for r in names.names
                   if r.nameID not in (TYPOGRAPHIC_FAMILY, TYPOGRAPHIC_SUBFAMILY)]
    font.save(target)


if __name__ == "__main__":
    arguments = sys.argv[1:]
    characters = None
    if arguments[:1] == ["--characters"] and len(arguments) > 1:
        characters = arguments[1]
        arguments = arguments[2:]
    if len(arguments) not in (3, 4):
        sys.exit(__doc__)
    main(*arguments, characters=characters)
