#!/usr/bin/env python3
"""Writes korven.ico: a 32x32 32-bit icon, a green trace on a dark rounded square."""
import math
import struct

SIZE = 32


def pixel(x, y):
    inside = 2 <= x < SIZE - 2 and 2 <= y < SIZE - 2
    if not inside:
        return (0, 0, 0, 0)
    wave = SIZE / 2 + 7 * math.sin((x - 2) / (SIZE - 4) * 4 * math.pi)
    if abs(y - wave) < 1.6:
        return (40, 230, 60, 255)
    return (30, 30, 60, 255)


rows = []
for y in range(SIZE - 1, -1, -1):  # bottom-up
    for x in range(SIZE):
        r, g, b, a = pixel(x, y)
        rows.append(struct.pack("<BBBB", b, g, r, a))
xor = b"".join(rows)
and_mask = b"\x00" * (SIZE * 4)  # 32 px per row = 4 bytes, already 4-aligned
header = struct.pack("<IiiHHIIiiII", 40, SIZE, SIZE * 2, 1, 32, 0, len(xor) + len(and_mask), 0, 0, 0, 0)
image = header + xor + and_mask
ico = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", SIZE, SIZE, 0, 0, 1, 32, len(image), 22) + image
with open("korven.ico", "wb") as f:
    f.write(ico)
