#!/usr/bin/env python3
"""Draws the splash logo, data/pivdor.lgo (PNG bytes): a desk telephone with
its handset on the cradle and a twelve-key pad. Standard library only; shapes
are sampled 4x4 per pixel for smooth edges."""
import math
import struct
import sys
import zlib

W, H, S = 64, 80, 4
BODY = (0, 128, 128)
DARK = (0, 72, 72)
KEY = (240, 240, 240)
LIGHT = (160, 216, 216)


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1
    return inside


def capsule(ax, ay, bx, by, r):
    def inside(x, y):
        dx, dy = bx - ax, by - ay
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
        px, py = ax + t * dx, ay + t * dy
        return (x - px) ** 2 + (y - py) ** 2 <= r * r
    return inside


def arc_band(cx, cy, r_in, r_out, a0, a1):
    def inside(x, y):
        d = math.hypot(x - cx, y - cy)
        a = math.degrees(math.atan2(cy - y, x - cx))
        return r_in <= d <= r_out and a0 <= a <= a1
    return inside


# Painted in order; later shapes cover earlier ones.
shapes = [
    (rounded_rect(4, 22, 60, 78, 7), DARK),
    (rounded_rect(6, 20, 58, 75, 6), BODY),
    # The handset: a bridge with an ear piece and a mouth piece.
    (arc_band(32, 34, 20, 27, 25, 155), DARK),
    (capsule(8, 18, 18, 14, 6), DARK),
    (capsule(46, 14, 56, 18, 6), DARK),
    (arc_band(32, 33, 21, 25, 27, 153), BODY),
    (capsule(9, 17, 17, 14, 4.5), LIGHT),
    (capsule(47, 14, 55, 17, 4.5), LIGHT),
]
for row in range(4):
    for col in range(3):
        x, y = 15 + col * 13, 33 + row * 10
        shapes.append((rounded_rect(x - 4.5, y - 3.5, x + 4.5, y + 3.5, 2), KEY))


def pixel(px, py):
    acc = [0.0, 0.0, 0.0, 0.0]
    for sy in range(S):
        for sx in range(S):
            x, y = px + (sx + 0.5) / S, py + (sy + 0.5) / S
            colour = None
            for inside, c in shapes:
                if inside(x, y):
                    colour = c
            if colour is not None:
                for i in range(3):
                    acc[i] += colour[i]
                acc[3] += 1
    n = acc[3]
    if n == 0:
        return (0, 0, 0, 0)
    return (round(acc[0] / n), round(acc[1] / n), round(acc[2] / n), round(255 * n / (S * S)))


def png(rows):
    raw = b"".join(b"\0" + bytes(v for p in r for v in p) for r in rows)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    out = sys.argv[1] if len(sys.argv) > 1 else "data/pivdor.lgo"
    with open(out, "wb") as f:
        f.write(png([[pixel(x, y) for x in range(W)] for y in range(H)]))
