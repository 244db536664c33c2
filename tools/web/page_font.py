#!/usr/bin/python3
"""Cuts a font down to the characters the game shows, under a name of its own.

The page carries IPAex Gothic, and the page and the Windows zip Noto Sans CJK SC, cut down with
fontTools' subsetter (Debian's python3-fonttools). The IPA Font License makes such a cut a
"Derived Program": it may not carry the original's name as its font or file name, it is under
the same licence, and the way back to the original comes with it (NOTICES.md). The SIL Open Font
License 1.1 of Noto Sans CJK asks the like of a Modified Version that would use a reserved name.
So the family is renamed here, and the file name is chosen by the build.

usage: page_font.py ORIGINAL CHARACTERS.txt OUTPUT [FAMILY [FACE]]

FAMILY is the cut font's new family name ("Mirelock Page Gothic" unless given); FACE picks the
face of a collection (.ttc) by its family name ("Noto Sans CJK SC"). A font without any of the
characters still gives a font (with its stand-in glyph only).
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTCollection, TTFont

DEFAULT_FAMILY = "Mirelock Page Gothic"


def open_face(original, face):
    if not face:
        return TTFont(original)
    for font in TTCollection(original).fonts:
        if font["name"].getDebugName(1) == face:
            return font
    raise SystemExit(f"{original} has no face named {face}")


def main(argv):
    if len(argv) not in (4, 5, 6):
        sys.stderr.write(__doc__)
        return 2
    original, characters, output = argv[1:4]
    family = argv[4] if len(argv) > 4 else DEFAULT_FAMILY
    face = argv[5] if len(argv) > 5 else ""
    postscript = family.replace(" ", "")
    with open(characters, encoding="utf-8") as f:
        text = f.read()
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    font = open_face(original, face)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 4, 16, 18, 21):
            names.setName(family, record.nameID, record.platformID, record.platEncID,
                          record.langID)
        elif record.nameID in (3, 6, 20):
            names.setName(postscript, record.nameID, record.platformID, record.platEncID,
                          record.langID)
    font.save(output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
