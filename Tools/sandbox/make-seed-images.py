#!/usr/bin/env python3
"""Draws the sandbox's demo pictures: one portrait per seed practitioner and one picture per
seed location, as PNG files under seed/assets. Deterministic: the same seed gives the same
files. Needs only the Python standard library. Run it again after adding practitioners or
locations to the seed."""

import json
import math
import struct
import zlib
from pathlib import Path

SEED = Path(__file__).resolve().parent / "seed"


def png(width, height, pixel):
    """A truecolour PNG whose pixel (x, y) is pixel(x, y) -> (r, g, b)."""
    rows = bytearray()
    for y in range(height):
        rows.append(0)
        for x in range(width):
            rows.extend(pixel(x, y))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b""))


BACKGROUNDS = [(198, 220, 238), (214, 232, 218), (240, 224, 204), (226, 214, 238), (238, 210, 214),
               (208, 228, 232)]
SKIN = [(241, 204, 170), (224, 172, 128), (186, 128, 90), (141, 92, 62), (250, 220, 190)]
HAIR = [(58, 40, 30), (110, 72, 40), (30, 28, 30), (170, 130, 80), (120, 120, 124)]
COATS = [(250, 250, 252), (92, 132, 186), (70, 150, 140)]


def portrait(index, female):
    size = 240
    background = BACKGROUNDS[index % len(BACKGROUNDS)]
    skin = SKIN[(index * 3) % len(SKIN)]
    hair = HAIR[(index * 7) % len(HAIR)]
    coat = COATS[(index // 2) % len(COATS)]
    cx, head_y, head_r = 120, 98, 44

    def pixel(x, y):
        dx, dy = x - cx, y - head_y
        # Shoulders: the top half of a wide ellipse under the head.
        if ((x - cx) / 92) ** 2 + ((y - 250) / 80) ** 2 <= 1:
            if abs(x - cx) < 14 and y < 205:
                return skin  # neck opening
            return coat
        if abs(x - cx) < 16 and head_y + 30 < y < 175:
            return skin  # neck
        in_head = dx * dx + (dy * 0.9) ** 2 <= head_r * head_r
        hair_top = dx * dx + ((dy + 8) * 0.95) ** 2 <= (head_r + 6) ** 2 and dy < -14
        long_hair = female and abs(dx) <= head_r + 8 and -10 <= dy <= 62 and abs(dx) > head_r - 10
        if hair_top or (long_hair and not in_head):
            return hair
        if in_head:
            if (abs(dx + 15) < 4 or abs(dx - 15) < 4) and abs(dy + 2) < 4:
                return (60, 50, 50)  # eyes
            if abs(dy - 22) < 2 and abs(dx) < 12:
                return (170, 90, 90)  # mouth
            return skin
        return background

    return png(size, size, pixel)


def place(index, emergency):
    width, height = 540, 224
    sky_top, sky_bottom = (150, 196, 236), (214, 232, 246)
    walls = [(206, 192, 172), (186, 196, 206), (222, 210, 196), (176, 150, 130)]
    wall = walls[index % len(walls)]
    left, right, roof = 120 + (index % 3) * 20, 420 - (index % 2) * 30, 48 + (index % 4) * 8

    def pixel(x, y):
        if y >= 190:
            return (118, 160, 96) if y < 200 else (150, 150, 150)
        if left <= x <= right and y >= roof:
            col, row = (x - left) % 44, (y - roof) % 36
            if 150 <= y and abs(x - (left + right) / 2) < 22:
                return (90, 70, 60)  # door
            if emergency and abs(x - (left + right) / 2) < 24 and roof + 8 < y < roof + 56:
                cross = abs(x - (left + right) / 2) < 8 or abs(y - (roof + 32)) < 8
                return (210, 40, 40) if cross else (250, 250, 250)
            if 12 <= col <= 34 and 10 <= row <= 28:
                return (120, 170, 210)  # window
            return wall
        # Two trees beside the building.
        for tree_x in (left - 50, right + 50):
            if (x - tree_x) ** 2 + (y - 150) ** 2 < 30 ** 2:
                return (80, 140, 80)
            if abs(x - tree_x) < 5 and 150 <= y < 190:
                return (110, 80, 50)
        t = y / 190
        return tuple(round(a + (b - a) * t) for a, b in zip(sky_top, sky_bottom))

    return png(width, height, pixel)


def main():
    practitioners = json.loads((SEED / "practitioners.json").read_text())
    out = SEED / "assets" / "practitioners"
    out.mkdir(parents=True, exist_ok=True)
    for index, practitioner in enumerate(practitioners):
        female = practitioner.get("gender") == "female"
        (out / (practitioner["id"] + ".png")).write_bytes(portrait(index, female))
    locations = json.loads((SEED / "locations.json").read_text())
    out = SEED / "assets" / "locations"
    out.mkdir(parents=True, exist_ok=True)
    for index, location in enumerate(locations):
        codes = [coding.get("code") for kind in location.get("type", []) for coding in kind.get("coding", [])]
        emergency = bool({"HOSP", "ER"} & set(codes))
        (out / (location["id"] + ".png")).write_bytes(place(index, emergency))


if __name__ == "__main__":
    main()
