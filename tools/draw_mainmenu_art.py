#!/usr/bin/env python3
"""Draws the main menu's own pictures: the background tile "BACK2" and the
cursors "nigiru" (grab), "hakari" (wait on the data), "urKoukan" (exchange
left and right) and "urTv2ed" (move every way). Writes PNG files with the
standard library only:  tools/draw_mainmenu_art.py planning/mainmenu/images"""
import math, struct, sys, zlib


def png(path, w, h, px):
    raw = b"".join(b"\0" + bytes(sum((px[y * w + x] for x in range(w)), ())) for y in range(h))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


class Mask:
    def __init__(self, n=32):
        self.n = n
        self.on = set()

    def disc(self, cx, cy, r):
        for y in range(self.n):
            for x in range(self.n):
                if (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 <= r * r:
                    self.on.add((x, y))

    def rect(self, x0, y0, x1, y1):
        for y in range(y0, y1):
            for x in range(x0, x1):
                self.on.add((x, y))

    def poly(self, pts):
        for y in range(self.n):
            for x in range(self.n):
                px, py, inside = x + 0.5, y + 0.5, False
                for i in range(len(pts)):
                    (ax, ay), (bx, by) = pts[i], pts[i - 1]
                    if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
                        inside = not inside
                if inside:
                    self.on.add((x, y))

    def line(self, x0, y0, x1, y1, width):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            self.disc(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t, width / 2)

    # White inside, a black line around it, clear elsewhere.
    def pixels(self, fill=(255, 255, 255)):
        out = []
        for y in range(self.n):
            for x in range(self.n):
                if (x, y) in self.on:
                    out.append(fill + (255,))
                elif any((x + dx, y + dy) in self.on for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                    out.append((0, 0, 0, 255))
                else:
                    out.append((0, 0, 0, 0))
        return out


def nigiru():
    m = Mask()
    m.rect(8, 12, 24, 24)            # the palm
    for i in range(4):               # four bent fingers along the top
        m.disc(9.5 + i * 4.3, 12, 2.6)
    m.disc(8, 20, 3)                 # the thumb laid across
    m.rect(10, 24, 22, 27)           # the wrist
    return m.pixels((255, 236, 214))


def hakari():
    m = Mask()
    m.line(16, 6, 16, 25, 2)         # the post
    m.line(5, 9, 27, 9, 2)           # the beam
    m.poly([(10, 27), (22, 27), (16, 23)])  # the foot
    for cx in (6, 26):               # the two pans on their strings
        m.line(cx, 9, cx - 3, 17, 1)
        m.line(cx, 9, cx + 3, 17, 1)
        m.rect(cx - 4, 17, cx + 5, 19)
    return m.pixels((255, 255, 200))


def arrow_pair(horizontal_only):
    m = Mask()
    c = 16
    m.rect(6, c - 1, 26, c + 2)
    m.poly([(2, c + 0.5), (9, c - 5), (9, c + 6)])
    m.poly([(30, c + 0.5), (23, c - 5), (23, c + 6)])
    if not horizontal_only:
        m.rect(c - 1, 6, c + 2, 26)
        m.poly([(c + 0.5, 2), (c - 5, 9), (c + 6, 9)])
        m.poly([(c + 0.5, 30), (c - 5, 23), (c + 6, 23)])
    return m.pixels((210, 235, 255) if horizontal_only else (255, 225, 235))


def back2():
    w = h = 64
    px = []
    for y in range(h):
        for x in range(w):
            # a soft blue-grey weave: two diagonal ripples over a base
            a = math.sin((x + y) * math.pi / 16) * 0.5 + 0.5
            b = math.sin((x - y) * math.pi / 16) * 0.5 + 0.5
            v = 0.55 * a + 0.45 * b
            px.append((int(96 + 40 * v), int(112 + 44 * v), int(150 + 50 * v), 255))
    return w, h, px


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    png(f"{out}/nigiru.png", 32, 32, nigiru())
    png(f"{out}/hakari.png", 32, 32, hakari())
    png(f"{out}/urKoukan.png", 32, 32, arrow_pair(True))
    png(f"{out}/urTv2ed.png", 32, 32, arrow_pair(False))
    png(f"{out}/BACK2.png", *back2())
