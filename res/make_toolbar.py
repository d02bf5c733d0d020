#!/usr/bin/env python3
"""Writes toolbar.bmp: five 16x15 button images (save, cut, copy, paste, help)."""
import struct

W, H, N = 16, 15, 5
FACE = (192, 192, 192)
INK = (0, 0, 0)
BLUE = (0, 0, 160)
WHITE = (255, 255, 255)
YELLOW = (200, 160, 0)

img = [[FACE for _ in range(W * N)] for _ in range(H)]


def put(i, x, y, c):
    if 0 <= x < W and 0 <= y < H:
        img[y][i * W + x] = c


def rect(i, x0, y0, x1, y1, c, fill=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            edge = x in (x0, x1) or y in (y0, y1)
            if edge:
                put(i, x, y, c)
            elif fill:
                put(i, x, y, fill)


# save: a floppy disk
rect(0, 1, 1, 14, 13, INK, BLUE)
rect(0, 4, 1, 11, 5, INK, WHITE)
rect(0, 4, 9, 11, 13, INK, FACE)
# cut: scissors
for k in range(6):
    put(1, 4 + k, 2 + k, INK)
    put(1, 11 - k, 2 + k, INK)
rect(1, 2, 9, 6, 13, INK)
rect(1, 9, 9, 13, 13, INK)
# copy: two pages
rect(2, 1, 1, 8, 10, INK, WHITE)
rect(2, 6, 4, 13, 13, INK, WHITE)
# paste: clipboard with a page
rect(3, 1, 2, 10, 13, INK, YELLOW)
rect(3, 4, 1, 7, 3, INK, FACE)
rect(3, 7, 6, 14, 13, INK, WHITE)
# help: a question mark
for x, y in [(5, 3), (6, 2), (7, 2), (8, 2), (9, 2), (10, 3), (10, 4), (10, 5), (9, 6), (8, 7), (7, 8), (7, 9),
             (7, 12)]:
    put(4, x, y, BLUE)
    put(4, x + 1, y, BLUE)

row_bytes = (W * N * 3 + 3) // 4 * 4
pixels = b""
for y in range(H - 1, -1, -1):
    row = b"".join(struct.pack("<BBB", b, g, r) for (r, g, b) in img[y])
    pixels += row + b"\0" * (row_bytes - len(row))
header = struct.pack("<IiiHHIIiiII", 40, W * N, H, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
file_header = struct.pack("<2sIHHI", b"BM", 14 + len(header) + len(pixels), 0, 0, 14 + len(header))
with open("toolbar.bmp", "wb") as f:
    f.write(file_header + header + pixels)
