#!/usr/bin/env python3
"""Draws the program's icon (16, 32 and 48 pixels) and the strip of thirty
toolbar and menu pictures at 16, 24 and 32 pixels. Plain Python, no imaging
library.

usage: make_images.py OUTPUT_DIR
"""

import math
import os
import struct
import sys

MAGENTA = (255, 0, 255)  # the strip's transparent colour


class Canvas:
    """A picture drawn in units of a 16-pixel design, `k` pixels to the unit:
    lines and outlines stay about one unit thick, so each size is drawn for
    itself rather than stretched."""

    def __init__(self, w, h, fill, k=1.0):
        self.k = k
        self.w, self.h = round(w * k), round(h * k)
        self.px = [[fill] * self.w for _ in range(self.h)]
        self.pen = max(1, round(k))

    def fill_px(self, x0, y0, x1, y1, c):
        """Pixels [x0, x1) x [y0, y1)."""
        for y in range(max(y0, 0), min(y1, self.h)):
            for x in range(max(x0, 0), min(x1, self.w)):
                self.px[y][x] = c

    def put(self, x, y, c):
        k = self.k
        self.fill_px(round(x * k), round(y * k), round((x + 1) * k), round((y + 1) * k), c)

    def rect(self, x0, y0, x1, y1, c, fill=True):
        k, t = self.k, self.pen
        left, top, right, bottom = round(x0 * k), round(y0 * k), round((x1 + 1) * k), round((y1 + 1) * k)
        if fill:
            self.fill_px(left, top, right, bottom, c)
            return
        self.fill_px(left, top, right, top + t, c)
        self.fill_px(left, bottom - t, right, bottom, c)
        self.fill_px(left, top, left + t, bottom, c)
        self.fill_px(right - t, top, right, bottom, c)

    def line(self, x0, y0, x1, y1, c):
        k, t = self.k, self.pen
        n = max(abs(x1 - x0), abs(y1 - y0), 1) * max(1, round(2 * k))
        for i in range(n + 1):
            x = (x0 + (x1 - x0) * i / n + 0.5) * k
            y = (y0 + (y1 - y0) * i / n + 0.5) * k
            left, top = int(x - t / 2), int(y - t / 2)
            self.fill_px(left, top, left + t, top + t, c)

    def circle(self, cx, cy, r, c, fill=False):
        k = self.k
        for py in range(self.h):
            for px in range(self.w):
                d = math.hypot((px + 0.5) / k - 0.5 - cx, (py + 0.5) / k - 0.5 - cy)
                if (fill and d <= r) or (not fill and abs(d - r) < 0.6):
                    self.px[py][px] = c


def icon_pixels(size, typing=False):
    """A blue rounded square with a white ring and a green dot, antialiased;
    orange while Quvex types into other programs, so the notification area
    shows the mode."""
    ss = 4
    out = []
    for y in range(size):
        row = []
        for x in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(ss):
                for sx in range(ss):
                    u = (x + (sx + 0.5) / ss) / size
                    v = (y + (sy + 0.5) / ss) / size
                    r = 0.2
                    dx = max(abs(u - 0.5) - (0.5 - r), 0)
                    dy = max(abs(v - 0.5) - (0.5 - r), 0)
                    if math.hypot(dx, dy) > r:
                        continue
                    c = (215, 100, 20) if typing else (30, 90, 170)
                    d = math.hypot(u - 0.47, v - 0.47)
                    if 0.2 < d < 0.31 or (0.55 < u < 0.8 and 0.55 < v < 0.8 and abs((u - 0.55) - (v - 0.55)) < 0.07):
                        c = (255, 255, 255)
                    if math.hypot(u - 0.75, v - 0.25) < 0.09:
                        c = (80, 200, 90)
                    acc[0] += c[0]
                    acc[1] += c[1]
                    acc[2] += c[2]
                    acc[3] += 255
            n = ss * ss
            row.append(tuple(v // n for v in acc))
        out.append(row)
    return out


def write_ico(path, sizes, typing=False):
    images = []
    for s in sizes:
        px = icon_pixels(s, typing)
        header = struct.pack("<IiiHHIIiiII", 40, s, s * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        data = b"".join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(px) for p in row)
        mask_row = ((s + 31) // 32) * 4
        mask = bytes(mask_row * s)  # alpha carries the shape
        images.append((s, header + data + mask))
    with open(path, "wb") as f:
        f.write(struct.pack("<HHH", 0, 1, len(images)))
        offset = 6 + 16 * len(images)
        for s, blob in images:
            f.write(struct.pack("<BBBBHHII", s % 256, s % 256, 0, 0, 1, 32, len(blob), offset))
            offset += len(blob)
        for _, blob in images:
            f.write(blob)


def toolbar_strip(size=16):
    c = Canvas(16 * 30, 16, MAGENTA, size / 16)
    ink, page, blue, red = (40, 40, 40), (255, 255, 255), (40, 90, 180), (190, 40, 40)

    def at(i):
        return 16 * i

    x = at(6)  # cut: scissors
    c.circle(x + 4, 12, 2, ink)
    c.circle(x + 11, 12, 2, ink)
    c.line(x + 5, 10, x + 11, 2, ink)
    c.line(x + 10, 10, x + 4, 2, ink)
    x = at(7)  # copy: two pages
    c.rect(x + 1, 1, x + 9, 11, page)
    c.rect(x + 1, 1, x + 9, 11, ink, fill=False)
    c.rect(x + 6, 4, x + 14, 14, page)
    c.rect(x + 6, 4, x + 14, 14, ink, fill=False)
    x = at(8)  # paste: clipboard
    c.rect(x + 2, 2, x + 13, 15, (170, 120, 60))
    c.rect(x + 5, 1, x + 10, 3, ink)
    c.rect(x + 4, 5, x + 11, 13, page)
    x = at(9)  # undo: a hooked arrow
    c.circle(x + 9, 9, 4.5, blue)
    c.rect(x + 2, 4, x + 8, 9, MAGENTA)
    c.line(x + 2, 9, x + 6, 5, blue)
    c.line(x + 2, 9, x + 6, 12, blue)
    c.line(x + 2, 9, x + 9, 9, MAGENTA)
    x = at(10)  # date: a calendar page
    c.rect(x + 1, 2, x + 14, 14, page)
    c.rect(x + 1, 2, x + 14, 14, ink, fill=False)
    c.rect(x + 1, 2, x + 14, 5, red)
    for gy in (7, 10, 13):
        for gx in (3, 6, 9, 12):
            c.put(x + gx, gy, ink)
    x = at(16)  # font: an A
    c.line(x + 2, 14, x + 7, 1, ink)
    c.line(x + 13, 14, x + 8, 1, ink)
    c.line(x + 3, 14, x + 8, 1, ink)
    c.line(x + 12, 14, x + 7, 1, ink)
    c.line(x + 5, 9, x + 10, 9, ink)
    x = at(26)  # keyboard
    c.rect(x + 0, 4, x + 15, 12, (220, 220, 220))
    c.rect(x + 0, 4, x + 15, 12, ink, fill=False)
    for gx in range(2, 14, 3):
        c.put(x + gx, 6, ink)
        c.put(x + gx + 1, 8, ink)
    c.line(x + 4, 10, x + 11, 10, ink)
    x = at(27)  # about: i in a circle
    c.circle(x + 7.5, 7.5, 6.5, blue, fill=True)
    c.rect(x + 7, 3, x + 8, 4, page)
    c.rect(x + 7, 6, x + 8, 12, page)
    x = at(29)  # copy as Unicode: a page with a U
    c.rect(x + 2, 1, x + 13, 14, page)
    c.rect(x + 2, 1, x + 13, 14, ink, fill=False)
    c.line(x + 5, 4, x + 5, 10, blue)
    c.line(x + 10, 4, x + 10, 10, blue)
    c.line(x + 5, 11, x + 10, 11, blue)
    return c


def write_bmp(path, canvas):
    row = canvas.w * 3
    pad = (4 - row % 4) % 4
    data = b"".join(
        b"".join(bytes((p[2], p[1], p[0])) for p in r) + bytes(pad) for r in reversed(canvas.px))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, canvas.w, canvas.h, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + data)


def main():
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    write_ico(os.path.join(out, "quvex.ico"), [16, 32, 48])
    write_ico(os.path.join(out, "quvex-typing.ico"), [16, 32, 48], typing=True)
    # One strip per common display scale: 100 %, 150 % and 200 %.
    for size in (16, 24, 32):
        write_bmp(os.path.join(out, "toolbar.bmp" if size == 16 else f"toolbar{size}.bmp"),
                  toolbar_strip(size))


if __name__ == "__main__":
    main()
