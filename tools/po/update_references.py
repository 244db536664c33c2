#!/usr/bin/env python3
"""Rewrites the "#:" source references of the game's catalogues from the sources as they are now,
and leaves each catalogue one header.

    python3 tools/po/update_references.py po/en.po po/es.po po/zh_CN.po

A key is the Japanese text as the sources write it (escapes as written, adjacent literals joined),
so each entry's key is looked up among the string literals of the game's sources and its "#:" line
names every file and line where that text starts. A key in plain ASCII ("start", "F3") is looked
for only in the files its entry already names: the same letters are also key names and sound names
elsewhere. An entry whose text is found nowhere keeps no reference and is reported, so that the
coverage test's complaint has a name beside it.

The header keeps the first of each of its fields: a merge that brought the same fields twice leaves
them once. Everything else in the file (comments, flags, texts, order) stays as written.
"""

import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]
SOURCE_FOLDERS = ("app", "game", "rooms", "scenes", "system")
# Files whose Japanese is not shown text (the coverage test skips them too).
NOT_SHOWN_FILES = {"system/SoundRegistry.cpp", "game/TextWrap.cpp"}


def literals(source):
    """(text, line) for each string literal of a C++ source, adjacent literals joined, the line
    being where the first part starts; comments and character literals skipped."""
    found = []
    current, start, is_open = "", 0, False
    line, i = 1, 0

    def close():
        nonlocal current, is_open
        if is_open:
            found.append((current, start))
        current, is_open = "", False

    while i < len(source):
        if source.startswith("//", i):
            end = source.find("\n", i)
            i = len(source) if end < 0 else end
        elif source.startswith("/*", i):
            end = source.find("*/", i)
            end = len(source) if end < 0 else end + 2
            line += source.count("\n", i, end)
            i = end
        elif source[i] in "\"'":
            quote = source[i]
            end = i + 1
            while end < len(source) and source[end] != quote:
                end += 2 if source[end] == "\\" else 1
            if quote == '"':
                if not is_open:
                    start = line
                current += source[i + 1:end]
                is_open = True
            else:
                close()
            line += source.count("\n", i, end)
            i = end + 1
        else:
            if source[i] == "\n":
                line += 1
            elif not source[i].isspace():
                close()
            i += 1
    close()
    return found


def source_index():
    """Each literal text -> [(file, line), ...] over the game's sources."""
    index = {}
    for folder in SOURCE_FOLDERS:
        for path in sorted((ROOT / folder).glob("*.cpp")) + sorted((ROOT / folder).glob("*.h")):
            name = f"{folder}/{path.name}"
            if name in NOT_SHOWN_FILES:
                continue
            for text, line in literals(path.read_text(encoding="utf-8")):
                index.setdefault(text, []).append((name, line))
    return index


def po_string(lines):
    """The value of a msgid's quoted lines, escapes kept as written."""
    return "".join(re.match(r'^(?:msgid |msgid_plural |msgstr(?:\[\d+\])? )?"(.*)"$', l).group(1)
                   for l in lines)


def split_entries(text):
    return [block for block in re.split(r"\n\s*\n", text.strip("\n")) if block.strip()]


def header_block(block):
    """The header with each field once, the first occurrence kept."""
    out, seen = [], set()
    for line in block.split("\n"):
        field = re.match(r'^"([A-Za-z-]+):', line)
        if field:
            if field.group(1) in seen:
                continue
            seen.add(field.group(1))
        out.append(line)
    return "\n".join(out)


def rewrite(path, index):
    blocks = split_entries(pathlib.Path(path).read_text(encoding="utf-8"))
    missing = []
    out = []
    for block in blocks:
        lines = block.split("\n")
        key_at = next((n for n, l in enumerate(lines) if l.startswith("msgid ")), None)
        if key_at is None:
            out.append(block)
            continue
        key_end = key_at + 1
        while key_end < len(lines) and lines[key_end].startswith('"'):
            key_end += 1
        key = po_string(lines[key_at:key_end])
        if key == "":
            out.append(header_block(block))
            continue
        old_refs = [ref.rsplit(":", 1)[0] for l in lines if l.startswith("#:") for ref in l[2:].split()]
        places = index.get(key, [])
        if key.isascii():
            places = [(f, n) for f, n in places if f in old_refs]
        if not places:
            missing.append(key)
        comments = [l for l in lines[:key_at] if not l.startswith("#:")]
        refs = ["#: " + " ".join(f"{f}:{n}" for f, n in places)] if places else []
        # Translator comments, then the references, then the flags, as xgettext orders them.
        extracted = [l for l in comments if l.startswith("#.") or l.startswith("# ")]
        flags = [l for l in comments if l.startswith("#,")]
        rest = [l for l in comments if l not in extracted and l not in flags]
        out.append("\n".join(extracted + refs + flags + rest + lines[key_at:]))
    pathlib.Path(path).write_text("\n\n".join(out) + "\n", encoding="utf-8")
    return missing


def main(paths):
    index = source_index()
    status = 0
    for path in paths:
        for key in rewrite(path, index):
            print(f"{path}: not found in the sources: \"{key}\"", file=sys.stderr)
            status = 1
    return status


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
