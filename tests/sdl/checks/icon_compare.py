#!/usr/bin/env python3
"""Whether a window's _NET_WM_ICON holds the picture of a PNG (the desktop
entry's icon: 8-bit RGBA, or palette with its alpha), pixel for pixel: exit 0
when it does, else 1 saying where it differs. The property as numbers:
`xprop -id WID -f _NET_WM_ICON 32c ' = $0+\\n' _NET_WM_ICON`.

  icon_compare.py XPROP_OUTPUT_FILE ICON.png
"""
import re
import sys

from png_read import read_png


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
