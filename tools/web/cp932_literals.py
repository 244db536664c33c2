#!/usr/bin/env python3
"""Copies C++ sources with their narrow string and character literals turned into CP932 bytes.

The game's texts are CP932 bytes at run time (the message window and the lists count bytes).
The desktop build gets them from g++ (-fexec-charset=CP932); the web build's compiler (clang)
keeps literals in UTF-8. This writes a copy of each source in which every plain "..." or '...'
literal holding non-ASCII characters spells those characters as octal escapes of their CP932
bytes, so clang produces the same bytes g++ does. Octal escapes, because a CP932 trail byte may
be a backslash or a hex digit. The conversion is the system's iconv (the one g++ uses), called
once per file; a character that CP932 lacks fails the build, as it does with g++.

u8, u, U and L literals, comments and raw strings without non-ASCII are copied unchanged; a raw
string with non-ASCII text is refused (it cannot carry escapes).

usage: cp932_literals.py SOURCE_ROOT OUTPUT_ROOT RELATIVE_PATH...
Files whose converted text is unchanged on disk are not rewritten (no needless rebuilds).
"""

import os
import subprocess
import sys


def find_literals(text):
    """Yields (start, end) of the body of every plain narrow literal with non-ASCII text."""
    i = 0
    n = len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            i = n if j < 0 else j + 2
        elif c in "\"'":
            # The identifier right before the quote is the literal's prefix, if any.
            k = i
            while k > 0 and (text[k - 1].isalnum() or text[k - 1] == "_"):
                k -= 1
            prefix = text[k:i]
            # A digit separator (1'000) is no literal: a quote after a digit inside a number.
            if c == "'" and prefix[:1].isdigit():
                i += 1
                continue
            if prefix.endswith("R") and c == '"':
                close = text.find("(", i)
                delimiter = ")" + text[i + 1:close] + '"'
                end = text.find(delimiter, close)
                body = text[close + 1:end]
                if prefix == "R" and any(ord(ch) > 127 for ch in body):
                    raise ValueError("raw string with non-ASCII text at offset %d" % i)
                i = end + len(delimiter)
                continue
            j = i + 1
            while j < n and text[j] != c:
                if text[j] == "\\":
                    j += 1
                elif text[j] == "\n":
                    raise ValueError("unterminated literal at offset %d" % i)
                j += 1
            body = text[i + 1:j]
            plain = prefix not in ("u8", "u", "U", "L")
            if plain and any(ord(ch) > 127 for ch in body):
                yield i + 1, j
            i = j + 1
        else:
            i += 1


def to_cp932(pieces):
    """Converts UTF-8 strings to CP932 bytes with the system iconv, one call for all."""
    if not pieces:
        return []
    joined = "\n".join(pieces).encode("utf-8")
    result = subprocess.run(["iconv", "-f", "UTF-8", "-t", "CP932"], input=joined,
                            capture_output=True, check=False)
    if result.returncode != 0:
        raise ValueError("iconv cannot write a literal as CP932: "
                         + result.stderr.decode("utf-8", "replace").strip())
    # No CP932 byte of a two-byte character is a line feed, so the pieces split back cleanly.
    converted = result.stdout.split(b"\n")
    if len(converted) != len(pieces):
        raise ValueError("iconv returned %d pieces for %d" % (len(converted), len(pieces)))
    return converted


def convert(text):
    spans = list(find_literals(text))
    # Only the runs of non-ASCII characters change; escapes and ASCII stay as they are.
    runs = []
    for start, end in spans:
        k = start
        while k < end:
            if ord(text[k]) > 127:
                m = k
                while m < end and ord(text[m]) > 127:
                    m += 1
                runs.append((k, m))
                k = m
            else:
                k += 1
    converted = to_cp932([text[a:b] for a, b in runs])
    out = []
    last = 0
    for (a, b), data in zip(runs, converted):
        out.append(text[last:a])
        out.append("".join("\\%03o" % byte for byte in data))
        last = b
    out.append(text[last:])
    return "".join(out)


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    source_root, output_root = argv[1], argv[2]
    for relative in argv[3:]:
        source = os.path.join(source_root, relative)
        target = os.path.join(output_root, relative)
        with open(source, encoding="utf-8") as f:
            text = f.read()
        try:
            result = convert(text)
        except ValueError as error:
            sys.stderr.write("%s: %s\n" % (source, error))
            return 1
        try:
            with open(target, encoding="utf-8") as f:
                if f.read() == result:
                    continue
        except OSError:
            pass
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8") as f:
            f.write(result)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
