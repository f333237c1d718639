#!/usr/bin/env python3
"""Draws Lumex's pictures and writes them beside this script.

    python3 resources/draw-images.py

Everything is drawn here from simple shapes (rectangles, discs, polygons and
strokes) and written with the standard library alone, so the committed files
can be made again byte for byte:

    leftarrow.bmp, rightarrow.bmp   16 x 16, 32 bpp: the collapse button's glyphs
    okglyph.bmp                     16 x 16, 32 bpp: the About box's OK glyph
    logo.bmp                        131 x 63, 32 bpp: the About box's logo
    activeicon.ico, mainicon.ico    32 x 32, 32 bpp: the green book
    inactiveicon.ico                32 x 32, 32 bpp: the same book in magenta

Button glyphs and the logo are drawn over a transparent colour that fills the
bottom-left pixel, because that is how a glyph or an image marks what is not
painted. Icons carry a real alpha channel and an AND mask.
"""

import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

WHITE = (255, 255, 255)
BUTTON_FACE = (240, 240, 240)
FUCHSIA = (255, 0, 255)

GREEN = {"main": (46, 160, 67), "dark": (24, 104, 42), "light": (178, 232, 186)}
MAGENTA = {"main": (204, 40, 184), "dark": (134, 18, 120), "light": (246, 182, 236)}
PAGES = (252, 249, 238)
PAGE_EDGE = (196, 190, 172)


# --- shapes: each answers whether a point (x right, y down) lies inside ---

def rect(x0, y0, x1, y1):
    return lambda x, y: x0 <= x < x1 and y0 <= y < y1


def rounded_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside


def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def polygon(points):
    def inside(x, y):
        result = False
        j = len(points) - 1
        for i, (xi, yi) in enumerate(points):
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                result = not result
            j = i
        return result
    return inside


def stroke(points, width):
    """A polyline drawn with a round pen of the given width."""
    half2 = (width / 2) ** 2
    segments = list(zip(points, points[1:])) or [(points[0], points[0])]

    def inside(x, y):
        for (ax, ay), (bx, by) in segments:
            dx, dy = bx - ax, by - ay
            length2 = dx * dx + dy * dy
            t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length2))
            px, py = ax + t * dx - x, ay + t * dy - y
            if px * px + py * py <= half2:
                return True
        return False
    return inside


def arc(cx, cy, r, start_deg, end_deg, steps=24):
    """Points on a circle; angles count anticlockwise on screen from the right."""
    return [(cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a)))
            for a in (start_deg + (end_deg - start_deg) * i / steps for i in range(steps + 1))]


class Canvas:
    """RGBA pixels; shapes are painted with n x n samples per pixel."""

    def __init__(self, width, height, background, alpha=255):
        self.width, self.height = width, height
        self.pixels = [[(*background, alpha) for _ in range(width)] for _ in range(height)]

    def paint(self, shape, colour, samples=4, box=None):
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        for py in range(max(0, y0), min(self.height, y1)):
            for px in range(max(0, x0), min(self.width, x1)):
                hits = sum(shape(px + (i + 0.5) / samples, py + (j + 0.5) / samples)
                           for i in range(samples) for j in range(samples))
                if hits:
                    self.blend(px, py, colour, hits / samples ** 2)

    def blend(self, x, y, colour, coverage):
        r, g, b, a = self.pixels[y][x]
        out_a = coverage * 255 + a * (1 - coverage)
        if out_a == 0:
            return
        mix = [(c * coverage * 255 + o * a * (1 - coverage)) / out_a for c, o in zip(colour, (r, g, b))]
        self.pixels[y][x] = (*[round(v) for v in mix], round(out_a))

    def bgra_rows_bottom_up(self):
        for row in reversed(self.pixels):
            yield b"".join(struct.pack("<4B", b, g, r, a) for r, g, b, a in row)


# --- file formats ---

def bitmap_info_header(width, height):
    # BITMAPINFOHEADER: 40 bytes, one plane, 32 bits, no compression.
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 32, 0, width * height * 4, 2835, 2835, 0, 0)


def bmp_bytes(canvas):
    """A 32 bpp BMP; the alpha byte is 255 everywhere, a glyph's key colour marks transparency."""
    pixels = b"".join(canvas.bgra_rows_bottom_up())
    opaque = bytes(v if (i % 4) != 3 else 255 for i, v in enumerate(pixels))
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(opaque), 0, 0, header_size)
    return file_header + bitmap_info_header(canvas.width, canvas.height) + opaque


def ico_bytes(canvas):
    """One 32 bpp image: colours with alpha, then the AND mask (1 = transparent)."""
    w, h = canvas.width, canvas.height
    xor = b"".join(canvas.bgra_rows_bottom_up())
    mask_stride = ((w + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(canvas.pixels):
        bits = bytearray(mask_stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = bitmap_info_header(w, h * 2)  # an icon's height counts colours and mask
    image = header + xor + bytes(mask)
    icon_dir = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(image), 6 + 16)
    return icon_dir + entry + image


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


# --- pictures ---

def arrow_glyph(towards_left):
    """A green arrow leaving a small box; the white around it is transparent."""
    c = Canvas(16, 16, WHITE)
    box_outline = (96, 96, 96)
    box_fill = (226, 226, 226)
    # The box sits on the side the arrow leaves from.
    bx0 = 8 if towards_left else 2
    c.paint(rect(bx0, 4, bx0 + 6, 12), box_outline, samples=1)
    c.paint(rect(bx0 + 1, 5, bx0 + 5, 11), box_fill, samples=1)
    shaft = (4, 7, 10, 9) if towards_left else (6, 7, 12, 9)
    head = (polygon([(0.5, 8), (5.5, 3), (5.5, 13)]) if towards_left
            else polygon([(15.5, 8), (10.5, 3), (10.5, 13)]))
    c.paint(rect(*shaft), GREEN["dark"], samples=1)
    c.paint(rect(shaft[0], 7, shaft[2], 8), GREEN["main"], samples=1)
    c.paint(head, GREEN["main"], samples=1)
    return c


def ok_glyph():
    """A white check mark on a green disc, over fuchsia that stays transparent."""
    c = Canvas(16, 16, FUCHSIA)
    c.paint(disc(8, 8, 7.5), GREEN["dark"], samples=1)
    c.paint(disc(8, 8, 6.5), GREEN["main"], samples=1)
    c.paint(stroke([(4.2, 8.2), (7.0, 11.0), (11.8, 5.0)], 2.2), WHITE, samples=1)
    return c


def book(c, palette, x, y, w, h, samples=4):
    """A closed book, front cover towards the viewer, pages showing right and below."""
    depth = max(2.0, w * 0.12)
    pages = rounded_rect(x + depth, y + depth, x + w, y + h, depth * 0.5)
    cover = rounded_rect(x, y, x + w - depth, y + h - depth, depth * 0.6)
    inner = rounded_rect(x + depth * 0.45, y + depth * 0.45, x + w - depth * 1.45, y + h - depth * 1.45, depth * 0.4)
    spine = rect(x + depth * 0.45, y + depth * 0.45, x + w * 0.2, y + h - depth * 1.45)
    label_w, label_h = w * 0.42, h * 0.15
    lx, ly = x + w * 0.3, y + h * 0.2
    label = rect(lx, ly, lx + label_w, ly + label_h)
    box = (int(x), int(y), int(x + w) + 1, int(y + h) + 1)
    c.paint(pages, PAGE_EDGE, samples, box)
    c.paint(rounded_rect(x + depth, y + depth, x + w - 0.8, y + h - 0.8, depth * 0.4), PAGES, samples, box)
    for i in range(1, 3):  # the edges of the leaves
        f = i / 3
        c.paint(stroke([(x + w - depth * f, y + depth * 1.5), (x + w - depth * f, y + h - depth * f)], 0.5),
                PAGE_EDGE, samples, box)
    c.paint(cover, palette["dark"], samples, box)
    c.paint(inner, palette["main"], samples, box)
    c.paint(spine, palette["dark"], samples, box)
    c.paint(label, palette["light"], samples, box)
    c.paint(rect(lx + label_w * 0.15, ly + label_h * 0.45, lx + label_w * 0.85, ly + label_h * 0.6),
            palette["dark"], samples, box)


def book_icon(palette):
    c = Canvas(32, 32, (0, 0, 0), alpha=0)
    book(c, palette, 4, 2, 25, 28)
    return c


# The letters of "Lumex" as strokes in units of the x-height (1.0), baseline at 0.
LETTERS = [
    ("L", [[(0, -1.55), (0, 0), (0.8, 0)]], 1.05),
    ("u", [[(0, -1), (0, -0.42)] + arc(0.42, -0.42, 0.42, 180, 360)[1:] + [(0.84, -1), (0.84, 0)]], 1.2),
    ("m", [[(0, -1), (0, 0)],
           [(0, -0.62)] + arc(0.36, -0.62, 0.36, 180, 0) + [(0.72, 0)],
           [(0.72, -0.62)] + arc(1.08, -0.62, 0.36, 180, 0) + [(1.44, 0)]], 1.82),
    ("e", [[(0.02, -0.5), (0.92, -0.5)] + arc(0.47, -0.5, 0.47, 0, 315, 32)], 1.2),
    ("x", [[(0, -1), (0.84, 0)], [(0.84, -1), (0, 0)]], 0.84),
]


def word_strokes(x_height, origin_x, baseline):
    strokes, pen = [], origin_x
    for _, parts, advance in LETTERS:
        for part in parts:
            strokes.append([(pen + px * x_height, baseline + py * x_height) for px, py in part])
        pen += (advance + 0.28) * x_height
    return strokes, pen - 0.28 * x_height


def logo():
    """The name and the book, over the button face that the About box shows around it."""
    c = Canvas(131, 63, BUTTON_FACE)
    book(c, GREEN, 3, 9, 28, 44)
    text_left, text_right, pen_width = 37, 128, 3.2
    _, unit_width = word_strokes(1.0, 0, 0)
    x_height = (text_right - text_left - pen_width) / unit_width
    left = text_left + pen_width / 2
    strokes, right = word_strokes(x_height, left, 40)
    ink = GREEN["dark"]
    for points in strokes:
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        box = (int(min(xs) - pen_width), int(min(ys) - pen_width), int(max(xs) + pen_width) + 1,
               int(max(ys) + pen_width) + 1)
        c.paint(stroke(points, pen_width), ink, 4, box)
    # A thin rule under the name, in the book's green.
    c.paint(rect(left - 1, 47, right + 1, 49), GREEN["main"], 4, (0, 44, 131, 52))
    return c


def main():
    write("leftarrow.bmp", bmp_bytes(arrow_glyph(towards_left=True)))
    write("rightarrow.bmp", bmp_bytes(arrow_glyph(towards_left=False)))
    write("okglyph.bmp", bmp_bytes(ok_glyph()))
    write("logo.bmp", bmp_bytes(logo()))
    write("activeicon.ico", ico_bytes(book_icon(GREEN)))
    write("mainicon.ico", ico_bytes(book_icon(GREEN)))
    write("inactiveicon.ico", ico_bytes(book_icon(MAGENTA)))


if __name__ == "__main__":
    main()
