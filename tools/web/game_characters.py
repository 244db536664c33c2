#!/usr/bin/env python3
"""Prints every character the game can show, for cutting the page's font down to them.

Reads the game's sources (UTF-8: the texts are literals there) and its resource lists (CP932),
and adds printable ASCII and the ideographic space, which texts are built from at run time
(numbers, names typed into the lists). The output is UTF-8 text for pyftsubset --text-file.

usage: game_characters.py OUTPUT [--cp932 FILE]... SOURCE...
"""

import sys


def main(argv):
    if len(argv) < 2:
        sys.stderr.write(__doc__)
        return 2
    output = argv[1]
    characters = set(chr(c) for c in range(0x20, 0x7F))
    characters.add("\u3000")
    args = argv[2:]
    i = 0
    while i < len(args):
        if args[i] == "--cp932":
            with open(args[i + 1], "rb") as f:
                characters.update(f.read().decode("cp932", errors="ignore"))
            i += 2
            continue
        with open(args[i], encoding="utf-8") as f:
            characters.update(f.read())
        i += 1
    text = "".join(sorted(c for c in characters if c >= " "))
    try:
        with open(output, encoding="utf-8") as f:
            if f.read() == text:
                return 0
    except OSError:
        pass
    with open(output, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
