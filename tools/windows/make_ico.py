#!/usr/bin/env python3
"""Packs square PNG pictures into one Windows icon (.ico).

    make_ico.py OUT.ico 16.png 32.png ... 256.png

Windows Vista and later read PNG images inside an icon as they are, so each picture is stored
whole: a 6-byte header, one 16-byte directory entry per picture, then the PNG files. Sizes are
read from each PNG's header; a size above 256 or a file that is no PNG is refused.
"""
import struct
import sys

PNG_SIGNATURE = b"\x89PNG\r\n\x1a\n"


def png_size(data, name):
    if not data.startswith(PNG_SIGNATURE) or data[12:16] != b"IHDR":
        sys.exit(f"make_ico: {name} is not a PNG file")
    width, height = struct.unpack(">II", data[16:24])
    if not (1 <= width <= 256 and 1 <= height <= 256):
        sys.exit(f"make_ico: {name} is {width} x {height}; an icon picture is at most 256 x 256")
    return width, height


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    out, names = sys.argv[1], sys.argv[2:]
    pictures = []
    for name in names:
        with open(name, "rb") as f:
            data = f.read()
        pictures.append((png_size(data, name), data))
    pictures.sort(key=lambda picture: picture[0])
    header = struct.pack("<HHH", 0, 1, len(pictures))
    offset = len(header) + 16 * len(pictures)
    entries, images = b"", b""
    for (width, height), data in pictures:
        # 0 stands for 256; no palette; 1 plane, 32 bits a pixel.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data),
                               offset)
        images += data
        offset += len(data)
    with open(out, "wb") as f:
        f.write(header + entries + images)


if __name__ == "__main__":
    main()
