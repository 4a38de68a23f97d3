#!/usr/bin/env python3
"""Draws the shared class icons (16 x 16 PNG) into foundation/icons/png/.

Own artwork made of simple shapes: the four class images (closed group,
open group, leaf, ticked leaf) and one badge per food group (1 to 19).
Run it again after changing a shape; the PNGs are kept in the tree.
"""
import colorsys
import os
import struct
import zlib

SIZE = 16
OUT = os.path.join(os.path.dirname(__file__), "..", "foundation", "icons", "png")


def blank():
    return [[(0, 0, 0, 0) for _ in range(SIZE)] for _ in range(SIZE)]


def put(img, x, y, c):
    if 0 <= x < SIZE and 0 <= y < SIZE:
        img[y][x] = c


def rect(img, x0, y0, x1, y1, c):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            put(img, x, y, c)


def frame(img, x0, y0, x1, y1, c):
    for x in range(x0, x1 + 1):
        put(img, x, y0, c)
        put(img, x, y1, c)
    for y in range(y0, y1 + 1):
        put(img, x0, y, c)
        put(img, x1, y, c)


def disc(img, cx, cy, r, c):
    for y in range(SIZE):
        for x in range(SIZE):
            if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                put(img, x, y, c)


def write_png(path, img):
    raw = b"".join(b"\x00" + bytes(v for px in row for v in px) for row in img)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


INK = (60, 60, 60, 255)
FOLDER = (235, 190, 80, 255)
FOLDER_LIGHT = (250, 220, 130, 255)
WHITE = (255, 255, 255, 255)
GREEN = (40, 150, 60, 255)


def group_closed():
    img = blank()
    rect(img, 1, 3, 6, 5, FOLDER)
    rect(img, 1, 5, 14, 13, FOLDER)
    frame(img, 1, 5, 14, 13, INK)
    return img


def group_open():
    img = blank()
    rect(img, 1, 3, 6, 5, FOLDER)
    rect(img, 1, 5, 13, 13, FOLDER)
    frame(img, 1, 5, 13, 13, INK)
    for y in range(8, 14):
        off = (y - 8) // 2
        for x in range(3 + off, 16 - (y - 8) // 3):
            put(img, x - off, y, FOLDER_LIGHT)
    for x in range(3, 16):
        put(img, x, 8, INK)
    return img


def leaf():
    img = blank()
    rect(img, 3, 2, 12, 13, WHITE)
    frame(img, 3, 2, 12, 13, INK)
    for y in (5, 8, 11):
        for x in range(5, 11):
            put(img, x, y, (150, 150, 150, 255))
    return img


def ticked():
    img = blank()
    rect(img, 1, 1, 14, 14, WHITE)
    frame(img, 1, 1, 14, 14, INK)
    tick = [(3, 8), (4, 9), (5, 10), (6, 11), (7, 10), (8, 9), (9, 8), (10, 7), (11, 6), (12, 5), (13, 4)]
    for x, y in tick:
        rect(img, x, y - 1, x, y, GREEN)
    return img


def food_group(n):
    """A round badge in the group's own hue with a pattern of n dots' worth of marks."""
    h = ((n - 1) * 0.61803) % 1.0
    r, g, b = colorsys.hsv_to_rgb(h, 0.65, 0.9)
    body = (int(r * 255), int(g * 255), int(b * 255), 255)
    img = blank()
    disc(img, 8, 8, 7.5, INK)
    disc(img, 8, 8, 6.5, body)
    # The marks inside tell the groups apart when hues are close: a bar, a
    # cross, a dot or a ring, by the group's place in a cycle of four.
    kind = (n - 1) % 4
    if kind == 0:
        rect(img, 4, 7, 11, 8, WHITE)
    elif kind == 1:
        rect(img, 4, 7, 11, 8, WHITE)
        rect(img, 7, 4, 8, 11, WHITE)
    elif kind == 2:
        disc(img, 8, 8, 2.5, WHITE)
    else:
        disc(img, 8, 8, 3.5, WHITE)
        disc(img, 8, 8, 2.0, body)
    return img


def main():
    os.makedirs(OUT, exist_ok=True)
    write_png(os.path.join(OUT, "class0.png"), group_closed())
    write_png(os.path.join(OUT, "class1.png"), group_open())
    write_png(os.path.join(OUT, "class2.png"), leaf())
    write_png(os.path.join(OUT, "class3.png"), ticked())
    for n in range(1, 20):
        write_png(os.path.join(OUT, "group%02d.png" % n), food_group(n))


if __name__ == "__main__":
    main()
