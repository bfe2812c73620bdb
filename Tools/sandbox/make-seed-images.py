#!/usr/bin/env python3
"""Draws the sandbox's demo pictures: one portrait per seed practitioner and one picture per
seed location, as PNG files under seed/assets, and the backdrop of the practitioner screen's
header (assets/practitioner-background.jpg, a baseline JPEG), and the grey pictures a card shows when
its practitioner or location has none (assets/default-doctor.png, assets/default-clinic.png). Deterministic: the same seed gives
the same files. Needs only the Python standard library. Run it again after adding practitioners
or locations to the seed."""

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


# Baseline JPEG (ITU T.81): 4:4:4 YCbCr, the standard quantisation tables of Annex K scaled to
# `quality`, and its standard Huffman tables.
ZIGZAG = [0, 1, 8, 16, 9, 2, 3, 10, 17, 24, 32, 25, 18, 11, 4, 5, 12, 19, 26, 33, 40, 48, 41, 34, 27, 20,
          13, 6, 7, 14, 21, 28, 35, 42, 49, 56, 57, 50, 43, 36, 29, 22, 15, 23, 30, 37, 44, 51, 58, 59, 52,
          45, 38, 31, 39, 46, 53, 60, 61, 54, 47, 55, 62, 63]
LUMA_QUANT = [16, 11, 10, 16, 24, 40, 51, 61, 12, 12, 14, 19, 26, 58, 60, 55, 14, 13, 16, 24, 40, 57, 69, 56,
              14, 17, 22, 29, 51, 87, 80, 62, 18, 22, 37, 56, 68, 109, 103, 77, 24, 35, 55, 64, 81, 104, 113,
              92, 49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99]
CHROMA_QUANT = [17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99, 24, 26, 56, 99, 99, 99, 99,
                99, 47, 66, 99, 99, 99, 99, 99, 99] + [99] * 32
DC_LUMA = ([0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0], list(range(12)))
DC_CHROMA = ([0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0], list(range(12)))
AC_LUMA = ([0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7D], bytes.fromhex(
    "01020300041105122131410613516107227114328191a1082342b1c11552d1f02433627282090a161718191a25262728"
    "292a3435363738393a434445464748494a535455565758595a636465666768696a737475767778797a83848586878889"
    "8a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9dae1e2"
    "e3e4e5e6e7e8e9eaf1f2f3f4f5f6f7f8f9fa"))
AC_CHROMA = ([0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77], bytes.fromhex(
    "000102031104052131061241510761711322328108144291a1b1c109233352f0156272d10a162434e125f11718191a26"
    "2728292a35363738393a434445464748494a535455565758595a636465666768696a737475767778797a828384858687"
    "88898a92939495969798999aa2a3a4a5a6a7a8a9aab2b3b4b5b6b7b8b9bac2c3c4c5c6c7c8c9cad2d3d4d5d6d7d8d9da"
    "e2e3e4e5e6e7e8e9eaf2f3f4f5f6f7f8f9fa"))
COSINES = [[math.cos((2 * x + 1) * u * math.pi / 16) * (math.sqrt(0.5) if u == 0 else 1) / 2 for x in range(8)]
           for u in range(8)]


def huffman_codes(table):
    """value -> (code, length) of a table given as (counts per length 1..16, values)."""
    counts, values = table
    assert sum(counts) == len(values)
    codes, code, at = {}, 0, 0
    for length, count in enumerate(counts, 1):
        for _ in range(count):
            codes[values[at]] = (code, length)
            code, at = code + 1, at + 1
        code <<= 1
    return codes


class BitWriter:
    def __init__(self):
        self.out, self.bits, self.count = bytearray(), 0, 0

    def write(self, value, length):
        self.bits, self.count = (self.bits << length) | (value & ((1 << length) - 1)), self.count + length
        while self.count >= 8:
            self.count -= 8
            byte = (self.bits >> self.count) & 0xFF
            self.out.append(byte)
            if byte == 0xFF:
                self.out.append(0)  # byte stuffing
        self.bits &= (1 << self.count) - 1

    def flush(self):
        if self.count:
            self.write((1 << (8 - self.count)) - 1, 8 - self.count)  # pad with ones
        return bytes(self.out)


def magnitude(value):
    """The size category of a coefficient and its bits as written (negative: one's complement)."""
    size = abs(value).bit_length()
    return size, value if value >= 0 else value + (1 << size) - 1


def jpeg(width, height, pixel, quality=85):
    """A baseline JPEG whose pixel (x, y) is pixel(x, y) -> (r, g, b)."""
    scale = 5000 // quality if quality < 50 else 200 - 2 * quality
    tables = [[min(255, max(1, (q * scale + 50) // 100)) for q in base] for base in (LUMA_QUANT, CHROMA_QUANT)]
    rgb = [[pixel(x, y) for x in range(width)] for y in range(height)]
    planes = [[[0.0] * width for _ in range(height)] for _ in range(3)]
    for y in range(height):
        for x in range(width):
            r, g, b = rgb[y][x]
            planes[0][y][x] = 0.299 * r + 0.587 * g + 0.114 * b - 128
            planes[1][y][x] = -0.168736 * r - 0.331264 * g + 0.5 * b
            planes[2][y][x] = 0.5 * r - 0.418688 * g - 0.081312 * b
    coders = [(huffman_codes(DC_LUMA), huffman_codes(AC_LUMA)),
              (huffman_codes(DC_CHROMA), huffman_codes(AC_CHROMA))]
    writer, previous = BitWriter(), [0, 0, 0]
    for top in range(0, height, 8):
        for left in range(0, width, 8):
            for component in range(3):
                plane, chroma = planes[component], min(component, 1)
                # Edge blocks repeat the last row and column.
                block = [[plane[min(top + y, height - 1)][min(left + x, width - 1)] for x in range(8)]
                         for y in range(8)]
                rows = [[sum(c * v for c, v in zip(COSINES[u], line)) for u in range(8)] for line in block]
                coefficients = [sum(COSINES[v][y] * rows[y][u] for y in range(8)) for v in range(8) for u in range(8)]
                quant = tables[chroma]
                zigzag = [round(coefficients[i] / quant[i]) for i in ZIGZAG]
                dc_codes, ac_codes = coders[chroma]
                size, bits = magnitude(zigzag[0] - previous[component])
                previous[component] = zigzag[0]
                writer.write(*dc_codes[size])
                writer.write(bits, size)
                run = 0
                last = max([i for i in range(1, 64) if zigzag[i]], default=0)
                for value in zigzag[1:last + 1]:
                    if value == 0:
                        run += 1
                        continue
                    while run > 15:
                        writer.write(*ac_codes[0xF0])
                        run -= 16
                    size, bits = magnitude(value)
                    writer.write(*ac_codes[(run << 4) | size])
                    writer.write(bits, size)
                    run = 0
                if last < 63:
                    writer.write(*ac_codes[0x00])  # end of block
    data = writer.flush()

    def segment(marker, body):
        return struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body

    def huffman_table(kind, number, table):
        counts, values = table
        return bytes([(kind << 4) | number]) + bytes(counts) + bytes(values)

    return (b"\xff\xd8" + segment(0xE0, b"JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00") +
            segment(0xDB, b"".join(bytes([number]) + bytes(table[i] for i in ZIGZAG)
                                   for number, table in enumerate(tables))) +
            segment(0xC0, struct.pack(">BHHB", 8, height, width, 3) + bytes([1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1])) +
            segment(0xC4, huffman_table(0, 0, DC_LUMA) + huffman_table(1, 0, AC_LUMA) +
                    huffman_table(0, 1, DC_CHROMA) + huffman_table(1, 1, AC_CHROMA)) +
            segment(0xDA, bytes([3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0])) + data + b"\xff\xd9")


def practitioner_background():
    """A soft, out-of-focus clinic corridor: a bright window wall, a teal band and a pale floor."""
    width, height = 780, 360

    def pixel(x, y):
        t = y / height
        wall = tuple(a + (b - a) * t for a, b in zip((232, 240, 246), (206, 222, 232)))
        # Three tall windows, their light spreading softly into the wall.
        glow = sum(math.exp(-(((x - centre) / 70) ** 2) - (((y - 120) / 110) ** 2)) for centre in (150, 390, 630))
        colour = tuple(min(255.0, c + 30 * glow) for c in wall)
        band = math.exp(-(((y - 250) / 14) ** 2))  # the teal handrail band
        colour = tuple(c + (b - c) * 0.55 * band for c, b in zip(colour, (70, 150, 160)))
        if y > 280:  # the floor, fading towards the bottom
            floor = 0.88 + 0.12 * (y - 280) / 80
            colour = tuple(c * 0.35 + f * 0.65 * floor for c, f in zip(colour, (236, 232, 224)))
        return tuple(max(0, min(255, round(c))) for c in colour)

    return jpeg(width, height, pixel)


def default_portrait():
    """A grey head-and-shoulders silhouette on a light grey ground, the size of a portrait."""
    size, cx, head_y, head_r = 240, 120, 98, 44

    def pixel(x, y):
        if ((x - cx) / 92) ** 2 + ((y - 250) / 80) ** 2 <= 1 or (x - cx) ** 2 + (y - head_y) ** 2 <= head_r ** 2:
            return (168, 174, 184)
        return (226, 230, 236)

    return png(size, size, pixel)


def default_place():
    """A grey building outline on a light grey ground, the size of a location picture."""
    width, height = 540, 224

    def pixel(x, y):
        if 190 <= y < 196:
            return (168, 174, 184)
        if 170 <= x <= 370 and 70 <= y < 190:
            col, row = (x - 170) % 40, (y - 70) % 30
            return (200, 205, 212) if 12 <= col <= 28 and 8 <= row <= 22 else (168, 174, 184)
        return (226, 230, 236)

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
    (SEED / "assets" / "practitioner-background.jpg").write_bytes(practitioner_background())
    (SEED / "assets" / "default-doctor.png").write_bytes(default_portrait())
    (SEED / "assets" / "default-clinic.png").write_bytes(default_place())


if __name__ == "__main__":
    main()
