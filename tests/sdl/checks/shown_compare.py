#!/usr/bin/env python3
"""Whether a PNG is what the screen shows at (X, Y), pixel for pixel, the
screen read from the file Xvfb keeps of it (-fbdir: XWD, 32 bits a pixel);
pixels of the PNG in the rectangle EX EY EW EH are passed over (the window's
own notice, drawn over the picture after the shot). Exit 0 when they match,
else 1 saying how many differ.

  shown_compare.py SCREEN.xwd SHOT.png X Y [EX EY EW EH]
"""
import struct
import sys

from png_read import read_png


def main():
    screen = open(sys.argv[1], "rb").read()
    width, height, pixels = read_png(sys.argv[2])
    x0, y0 = int(sys.argv[3]), int(sys.argv[4])
    ex, ey, ew, eh = (int(v) for v in sys.argv[5:9]) if len(sys.argv) > 8 else (0, 0, 0, 0)
    word = lambda at: struct.unpack(">I", screen[at:at + 4])[0]
    header, bits, stride, colours = word(0), word(44), word(48), word(76)
    if bits != 32:
        print("the screen file is not 32 bits a pixel")
        return 1
    base = header + colours * 12
    differ = 0
    for y in range(height):
        for x in range(width):
            if ex <= x < ex + ew and ey <= y < ey + eh:
                continue
            at = base + (y0 + y) * stride + (x0 + x) * 4
            blue, green, red = screen[at], screen[at + 1], screen[at + 2]
            if (red << 16 | green << 8 | blue) != pixels[y * width + x] & 0xFFFFFF:
                differ += 1
    if differ:
        print(f"{differ} of the shot's {width}x{height} pixels are not the screen's")
        return 1
    return 0


sys.exit(main())
