#!/usr/bin/env python3
"""Packs picture files into one archive the page fetches whole (a plain ustar archive, which the
page's finer.js reads): the same names always give the same bytes, whatever the files' dates or
owners on the machine that built them.

usage: pack_pictures.py ARCHIVE FOLDER NAME...
  NAME  a file's path relative to FOLDER, kept as its name in the archive (2x/NAME.png,
        en/2x/NAME.png), which is where the page writes it under the game's image folder.
"""

import io
import os
import sys
import tarfile


def main(argv):
    if len(argv) < 4:
        sys.stderr.write(__doc__)
        return 2
    archive, folder, names = argv[1], argv[2], sorted(argv[3:])
    unfinished = archive + ".new"
    with tarfile.open(unfinished, "w", format=tarfile.USTAR_FORMAT) as tar:
        for name in names:
            with open(os.path.join(folder, name), "rb") as picture:
                data = picture.read()
            entry = tarfile.TarInfo(name)
            entry.size = len(data)
            entry.mode = 0o644
            tar.addfile(entry, io.BytesIO(data))
    os.replace(unfinished, archive)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
