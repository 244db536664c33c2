#!/usr/bin/python3
"""Cuts the page's Japanese font down to the characters the game shows, under a name of its own.

The page carries IPAex Gothic cut down with fontTools' subsetter (Debian's fonttools). The IPA
Font License makes such a cut a "Derived Program": it may not carry the original's name as its
font or file name, it is under the same licence, and the way back to the original comes with
it (NOTICES.md). So the family is renamed here, and the file name is chosen by the build.

usage: page_font.py ORIGINAL.ttf CHARACTERS.txt OUTPUT.ttf
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Mirelock Page Gothic"
POSTSCRIPT = "MirelockPageGothic"


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    original, characters, output = argv[1:]
    with open(characters, encoding="utf-8") as f:
        text = f.read()
    options = subset.Options()
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    font = TTFont(original)
    subsetter = subset.Subsetter(options)
    subsetter.populate(text=text)
    subsetter.subset(font)
    names = font["name"]
    for record in list(names.names):
        if record.nameID in (1, 4, 16, 18, 21):
            names.setName(FAMILY, record.nameID, record.platformID, record.platEncID,
                          record.langID)
        elif record.nameID in (3, 6, 20):
            names.setName(POSTSCRIPT, record.nameID, record.platformID, record.platEncID,
                          record.langID)
    font.save(output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
