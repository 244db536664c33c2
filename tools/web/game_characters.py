#!/usr/bin/env python3
"""Prints every character the game can show, for cutting the fonts it carries down to them.

Reads the game's sources (UTF-8: the texts are literals there), its resource lists (CP932) and
translation catalogues (UTF-8 .po files: their translated texts), and adds printable ASCII and the
ideographic space, which texts are built from at run time (numbers, names typed into the lists).
The output is UTF-8 text for pyftsubset --text-file.

usage: game_characters.py OUTPUT [--cp932 FILE | --po FILE]... SOURCE...
"""

import ast
import sys


def translated_texts(path):
    """The msgstr strings of a .po file, joined."""
    texts = []
    in_msgstr = False
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.strip()
            if line.startswith("msgstr"):
                in_msgstr = True
                line = line[line.index('"'):] if '"' in line else ""
            elif not line.startswith('"'):
                in_msgstr = False
                continue
            if in_msgstr and line:
                texts.append(ast.literal_eval(line))
    return "".join(texts)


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
        if args[i] == "--po":
            characters.update(translated_texts(args[i + 1]))
            i += 2
            continue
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
