#!/usr/bin/env python3
"""Whether a window's _NET_WM_ICON holds the picture of a PNG (the desktop
entry's icon: 8-bit RGBA, or palette with its alpha), pixel for pixel: exit 0
when it does, else 1 saying where it differs. The property as numbers:
`xprop -id WID -f _NET_WM_ICON 32c ' = $0+\\n' _NET_WM_ICON`.

  icon_compare.py XPROP_OUTPUT_FILE ICON.png
"""
import re
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    pos, idat, palette, alpha = 8, b"", [], b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (3, 6):
                sys.exit(f"{path}: not an 8-bit RGBA or palette PNG")
        elif kind == b"PLTE":
            palette = [body[i:i + 3] for i in range(0, len(body), 3)]
        elif kind == b"tRNS":
            alpha = body
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 4 if colour == 6 else 1
    raw, stride, rows, prev = zlib.decompress(idat), width * bpp, [], bytearray(width * bpp)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], (prev[i - bpp] if i >= bpp else 0)
            if kind == 1:
                line[i] = (line[i] + a) & 255
            elif kind == 2:
                line[i] = (line[i] + b) & 255
            elif kind == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(line)
        prev = line
    pixels = []
    for line in rows:
        for x in range(width):
            if colour == 6:
                r, g, b, a = line[x * 4:x * 4 + 4]
            else:
                index = line[x]
                r, g, b = palette[index]
                a = alpha[index] if index < len(alpha) else 255
            pixels.append(a << 24 | r << 16 | g << 8 | b)
    return width, height, pixels


def main():
    said = open(sys.argv[1]).read()
    numbers = [int(n) for n in re.findall(r"\d+", said.split("=", 1)[1])] if "=" in said else []
    width, height, pixels = read_png(sys.argv[2])
    if len(numbers) < 2:
        print("the window has no _NET_WM_ICON")
        return 1
    # The property may hold several sizes; find this one.
    at = 0
    while at + 2 <= len(numbers):
        w, h = numbers[at], numbers[at + 1]
        if (w, h) == (width, height):
            icon = numbers[at + 2:at + 2 + w * h]
            # A clear pixel's colour is no part of the picture.
            differ = [i for i, (got, want) in enumerate(zip(icon, pixels))
                      if got != want and (got >> 24 or want >> 24)]
            if len(icon) == len(pixels) and not differ:
                return 0
            print(f"the {w}x{h} icon differs from {sys.argv[2]} at {len(differ)} pixels")
            return 1
        at += 2 + w * h
    print(f"the window's icon has no {width}x{height} picture")
    return 1


sys.exit(main())
