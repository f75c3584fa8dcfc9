#!/usr/bin/env python3
"""Draws the program's own icons into resources/images/.

The tool-bar icons that a public-domain icon theme provides are taken from the installed
theme at build time (resources/tango.cmake); this script draws the rest: the device
read and write actions, the record actions, the archive, check, constant and group
actions, the four model pictures, the small record icons of the device screen and the
window icon VornaService.ico. Standard library only: shapes are sampled 4 x 4 per pixel,
the result is written as PNG (zlib) and as a BMP-entry ICO.

Run it from anywhere: python3 tools/makeicons.py [output directory]
"""

import math
import os
import struct
import sys
import zlib

SAMPLES = 4  # per pixel and axis

# The icon theme's palette, so that our icons sit well beside the theme's.
BUTTER = ((0xFC, 0xE9, 0x4F), (0xED, 0xD4, 0x00), (0xC4, 0xA0, 0x00))
ORANGE = ((0xFC, 0xAF, 0x3E), (0xF5, 0x79, 0x00), (0xCE, 0x5C, 0x00))
CHOCOLATE = ((0xE9, 0xB9, 0x6E), (0xC1, 0x7D, 0x11), (0x8F, 0x59, 0x02))
GREEN = ((0x8A, 0xE2, 0x34), (0x73, 0xD2, 0x16), (0x4E, 0x9A, 0x06))
BLUE = ((0x72, 0x9F, 0xCF), (0x34, 0x65, 0xA4), (0x20, 0x4A, 0x87))
PLUM = ((0xAD, 0x7F, 0xA8), (0x75, 0x50, 0x7B), (0x5C, 0x35, 0x66))
RED = ((0xEF, 0x29, 0x29), (0xCC, 0x00, 0x00), (0xA4, 0x00, 0x00))
ALU = ((0xEE, 0xEE, 0xEC), (0xD3, 0xD7, 0xCF), (0xBA, 0xBD, 0xB6),
       (0x88, 0x8A, 0x85), (0x55, 0x57, 0x53), (0x2E, 0x34, 0x36))
WHITE = (0xFF, 0xFF, 0xFF)
INK = ALU[5]


# ---- Shapes: each knows its bounding box and whether a point lies inside -----------------

class Shape:
    def __init__(self, box, inside):
        self.box = box  # x0, y0, x1, y1
        self.inside = inside

    def __sub__(self, other):
        return Shape(self.box, lambda x, y: self.inside(x, y) and not other.inside(x, y))

    def __or__(self, other):
        a, b = self.box, other.box
        box = (min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]))
        return Shape(box, lambda x, y: self.inside(x, y) or other.inside(x, y))

    def __and__(self, other):
        return Shape(self.box, lambda x, y: self.inside(x, y) and other.inside(x, y))


def polygon(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    edges = list(zip(points, points[1:] + points[:1]))

    def inside(x, y):
        hit = False
        for (x0, y0), (x1, y1) in edges:
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                hit = not hit
        return hit
    return Shape((min(xs), min(ys), max(xs), max(ys)), inside)


def rect(x0, y0, x1, y1):
    return Shape((x0, y0, x1, y1), lambda x, y: x0 <= x < x1 and y0 <= y < y1)


def ellipse(cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    return Shape((cx - rx, cy - ry, cx + rx, cy + ry),
                 lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0)


def rounded(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        dx = max(x0 + r - x, 0.0, x - (x1 - r))
        dy = max(y0 + r - y, 0.0, y - (y1 - r))
        return dx * dx + dy * dy <= r * r
    return Shape((x0, y0, x1, y1), inside)


def _segment_distance(x, y, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    length = dx * dx + dy * dy
    t = 0.0 if length == 0 else max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / length))
    px, py = ax + t * dx - x, ay + t * dy - y
    return math.sqrt(px * px + py * py)


def stroke(points, width, closed=False):
    """A line through the points, `width` wide, with round ends and joins."""
    pts = list(points) + ([points[0]] if closed else [])
    segs = list(zip(pts, pts[1:])) or [(pts[0], pts[0])]
    h = width / 2.0
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]

    def inside(x, y):
        return any(_segment_distance(x, y, a[0], a[1], b[0], b[1]) <= h for a, b in segs)
    return Shape((min(xs) - h, min(ys) - h, max(xs) + h, max(ys) + h), inside)


def arc(cx, cy, r, start, end, steps=24):
    """Points of a circular arc, angles in degrees, 0 to the right, counting clockwise."""
    return [(cx + r * math.cos(math.radians(start + (end - start) * i / steps)),
             cy + r * math.sin(math.radians(start + (end - start) * i / steps)))
            for i in range(steps + 1)]


# ---- Paint: a colour or a vertical gradient ------------------------------------------------

def vgrad(top, bottom, y0, y1):
    def colour(_x, y):
        t = max(0.0, min(1.0, (y - y0) / float(y1 - y0)))
        return tuple(a + (b - a) * t for a, b in zip(top, bottom))
    return colour


class Canvas:
    def __init__(self, size):
        self.size = size
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]

    def fill(self, shape, paint, alpha=1.0):
        colour = paint if callable(paint) else (lambda _x, _y: paint)
        x0, y0, x1, y1 = shape.box
        n = SAMPLES
        for py in range(max(0, int(math.floor(y0))), min(self.size, int(math.ceil(y1)) + 1)):
            for px in range(max(0, int(math.floor(x0))), min(self.size, int(math.ceil(x1)) + 1)):
                hits = sum(1 for sy in range(n) for sx in range(n)
                           if shape.inside(px + (sx + 0.5) / n, py + (sy + 0.5) / n))
                if hits:
                    self._blend(px, py, colour(px + 0.5, py + 0.5), alpha * hits / (n * n))

    def _blend(self, x, y, rgb, a):
        r, g, b, da = self.px[y][x]
        out = a + da * (1.0 - a)
        if out <= 0.0:
            return
        mix = [(c * a + d * da * (1.0 - a)) / out for c, d in zip(rgb, (r, g, b))]
        self.px[y][x] = (mix[0], mix[1], mix[2], out)

    def outlined(self, shape, paint, outline=INK, width=1.0):
        """The shape in its outline colour, with its inset filled with paint."""
        self.fill(shape, outline)
        self.fill(_inset(shape, width), paint)

    def rgba(self):
        return [[tuple(int(round(max(0.0, min(255.0, c)))) for c in p[:3]) +
                 (int(round(p[3] * 255.0)),) for p in row] for row in self.px]


def _inset(shape, width):
    """The points of the shape that lie at least `width` inside its edge (sampled)."""
    offsets = [(width * math.cos(a), width * math.sin(a))
               for a in [i * math.pi / 4.0 for i in range(8)]]
    return Shape(shape.box, lambda x, y: shape.inside(x, y) and
                 all(shape.inside(x + dx, y + dy) for dx, dy in offsets))


# ---- A small stroke font for the few texts the icons carry ---------------------------------

GLYPHS = {  # polylines in a 4 x 6 box
    '0': [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1)]],
    '1': [[(1, 1.5), (2.5, 0), (2.5, 6)]],
    '3': [[(0, 0.8), (1, 0), (3, 0), (4, 1), (4, 2), (3, 3), (1.5, 3)],
          [(3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5.2)]],
    '4': [[(3, 6), (3, 0), (0, 4), (4, 4)]],
    '7': [[(0, 0), (4, 0), (1.5, 6)]],
    'V': [[(0, 0), (2, 6), (4, 0)]],
    '.': [[(1.0, 5.6), (1.0, 6)]],
    '"': [[(0.5, 0), (0.5, 1.8)], [(2.3, 0), (2.3, 1.8)]],
}
ADVANCE = {'.': 2.8, '1': 4.0, '"': 3.3}


def text_width(text, scale):
    return sum(ADVANCE.get(c, 5.0) for c in text) * scale - scale


def text_strokes(text, x, y, scale, width):
    shapes = []
    for c in text:
        for line in GLYPHS[c]:
            shapes.append(stroke([(x + px * scale, y + py * scale) for px, py in line], width))
        x += ADVANCE.get(c, 5.0) * scale
    return shapes


def union(shapes):
    out = shapes[0]
    for s in shapes[1:]:
        out = out | s
    return out


# ---- Common parts -------------------------------------------------------------------------

def add_badge(c, cx=19.5, cy=19.5, r=4.2):
    """The green plus of the actions that add a record."""
    disc = ellipse(cx, cy, r)
    c.outlined(disc, vgrad(GREEN[0], GREEN[1], cy - r, cy + r), GREEN[2])
    arm = r * 0.62
    c.fill(stroke([(cx - arm, cy), (cx + arm, cy)], 1.8) |
           stroke([(cx, cy - arm), (cx, cy + arm)], 1.8), WHITE)


def device_box(c, x0, y0, x1, y1):
    body = rounded(x0, y0, x1, y1, 2.0)
    c.outlined(body, vgrad(ALU[0], ALU[2], y0, y1), ALU[4])


def vertical_arrow(c, cx, top, bottom, up, colours):
    w, head = 2.5, 4.5
    if up:
        pts = [(cx, top), (cx + head, top + head), (cx + w, top + head), (cx + w, bottom),
               (cx - w, bottom), (cx - w, top + head), (cx - head, top + head)]
    else:
        pts = [(cx, bottom), (cx + head, bottom - head), (cx + w, bottom - head),
               (cx + w, top), (cx - w, top), (cx - w, bottom - head), (cx - head, bottom - head)]
    c.outlined(polygon(pts), vgrad(colours[0], colours[1], top, bottom), colours[2])


def lcd_device(c, colour_screen):
    device_box(c, 1.5, 9.5, 18.5, 22.5)
    screen = rect(3.5, 11.5, 12.5, 17.5)
    if colour_screen:
        c.outlined(screen, vgrad(BLUE[0], BLUE[2], 11.5, 17.5), ALU[5])
    else:
        c.outlined(screen, vgrad((0xC8, 0xE6, 0x9E), (0x9C, 0xC8, 0x6E), 11.5, 17.5), ALU[5])
    for x in (14.8, 17.0):
        c.fill(ellipse(x - 0.3, 13.5, 0.9), ALU[4])
        c.fill(ellipse(x - 0.3, 16.5, 0.9), ALU[4])
    c.fill(rect(3.5, 19.5, 12.5, 20.5), ALU[3])


# ---- Tool-bar icons (24 x 24) ---------------------------------------------------------------

def device_read(c):
    lcd_device(c, False)
    vertical_arrow(c, 17.5, 1.0, 14.0, True, GREEN)


def device_write(c):
    lcd_device(c, False)
    vertical_arrow(c, 17.5, 1.0, 14.0, False, ORANGE)


def house(c, x0, y0, x1, y1, roof, wall):
    mid = (x0 + x1) / 2.0
    eave = y0 + (y1 - y0) * 0.45
    c.outlined(rect(x0 + 2, eave - 0.5, x1 - 2, y1), vgrad(wall[0], wall[1], eave, y1), ALU[4])
    c.outlined(polygon([(mid, y0), (x1 + 0.5, eave + 0.5), (x0 - 0.5, eave + 0.5)]),
               vgrad(roof[0], roof[1], y0, eave), roof[2])
    return eave


def flame(cx, top, bottom, w):
    pts = arc(cx, bottom - w, w, -10, 190, 16)
    return polygon(pts + [(cx - w * 0.9, bottom - w * 1.8), (cx - w * 0.2, bottom - w * 1.4),
                          (cx, top), (cx + w * 0.35, bottom - w * 1.6),
                          (cx + w * 0.95, bottom - w * 1.9)])


def site(c):
    house(c, 1.5, 1.5, 20.5, 21.5, RED, (ALU[0], ALU[1]))
    c.outlined(flame(11.0, 11.0, 20.0, 3.0), vgrad(BUTTER[0], ORANGE[1], 11.0, 20.0), RED[2])
    add_badge(c)


def pipe_shape(c, y0, y1, x0, x1, flange):
    c.outlined(rect(x0, y0, x1, y1), vgrad(ALU[1], ALU[3], y0, y1), ALU[4])
    for fx in flange:
        c.outlined(rect(fx, y0 - 2.5, fx + 3.0, y1 + 2.5), vgrad(ALU[0], ALU[3], y0, y1), ALU[4])


def pipe(c):
    pipe_shape(c, 6.5, 14.5, 0.5, 23.5, (3.0, 18.0))
    c.fill(polygon([(7.5, 9.3), (13.0, 9.3), (13.0, 7.8), (16.0, 10.5), (13.0, 13.2),
                    (13.0, 11.7), (7.5, 11.7)]), BLUE[1])
    add_badge(c)


def dial(c, cx, cy, r, angle):
    c.outlined(ellipse(cx, cy, r), vgrad(ALU[3], ALU[5], cy - r, cy + r), ALU[5])
    c.fill(ellipse(cx, cy, r - 1.6), vgrad(WHITE, ALU[1], cy - r, cy + r))
    for a in range(150, 391, 40):
        c.fill(stroke([(cx + (r - 2.2) * math.cos(math.radians(a)),
                        cy + (r - 2.2) * math.sin(math.radians(a))),
                       (cx + (r - 3.6) * math.cos(math.radians(a)),
                        cy + (r - 3.6) * math.sin(math.radians(a)))], 0.9), ALU[4])
    tip = (cx + (r - 2.5) * math.cos(math.radians(angle)),
           cy + (r - 2.5) * math.sin(math.radians(angle)))
    c.fill(stroke([(cx, cy), tip], 1.4), RED[1])
    c.fill(ellipse(cx, cy, 1.4), ALU[5])


def sensor(c):
    dial(c, 10.5, 10.5, 9.5, 300)
    add_badge(c)


def valve_shape(cx, cy, w, h):
    return (polygon([(cx - w, cy - h), (cx, cy), (cx - w, cy + h)]) |
            polygon([(cx + w, cy - h), (cx, cy), (cx + w, cy + h)]))


def control(c):
    c.fill(stroke([(10.5, 13.0), (10.5, 6.0)], 2.4), ALU[5])
    dome = ellipse(10.5, 6.0, 6.5, 4.5) & rect(3.0, 0.0, 18.0, 6.0)
    c.outlined(dome | rect(4.0, 5.5, 17.0, 7.0), vgrad(BLUE[0], BLUE[1], 1.0, 7.0), BLUE[2])
    c.outlined(valve_shape(10.5, 15.0, 9.0, 6.0), vgrad(ORANGE[0], ORANGE[1], 9.0, 21.0),
               ORANGE[2])
    add_badge(c)


def rs232(c):
    shell = polygon([(1.0, 6.0), (23.0, 6.0), (20.0, 18.0), (4.0, 18.0)])
    c.outlined(shell, vgrad(ALU[0], ALU[3], 6.0, 18.0), ALU[4])
    inner = polygon([(4.0, 8.0), (20.0, 8.0), (18.0, 16.0), (6.0, 16.0)])
    c.outlined(inner, ALU[5], ALU[5])
    for i in range(5):
        c.fill(ellipse(6.4 + i * 2.8, 10.6, 1.0), BUTTER[1])
    for i in range(4):
        c.fill(ellipse(7.8 + i * 2.8, 13.6, 1.0), BUTTER[1])
    c.fill(stroke([(12.0, 18.0), (12.0, 23.0)], 3.0), ALU[4])


def paper(c, x0, y0, x1, y1):
    c.outlined(rect(x0, y0, x1, y1), vgrad(WHITE, ALU[1], y0, y1), ALU[3])


def fx_strokes(x, y, s, width):
    """The text f(x), its top-left corner at x, y, s pixels per unit (8.6 units wide, 6 high)."""
    def at(points):
        return stroke([(x + px * s, y + py * s) for px, py in points], width)
    return [at(arc(2.4, 1.2, 1.0, -20, -180, 8) + [(1.4, 6.0)]),
            at([(0.4, 2.6), (2.6, 2.6)]),
            at(arc(7.34, 3.0, 4.04, 140, 220, 10)),
            at([(5.0, 2.0), (6.9, 4.9)]),
            at([(6.9, 2.0), (5.0, 4.9)]),
            at(arc(4.76, 3.0, 4.04, -40, 40, 10))]


def formul(c):
    paper(c, 1.5, 1.5, 20.5, 20.5)
    c.fill(union(fx_strokes(2.6, 4.0, 1.95, 1.6)), BLUE[2])
    add_badge(c)


def archive(c):
    body = rect(2.5, 8.5, 21.5, 21.5)
    c.outlined(body, vgrad(CHOCOLATE[0], CHOCOLATE[1], 8.5, 21.5), CHOCOLATE[2])
    c.outlined(rect(1.5, 3.5, 22.5, 9.0), vgrad(CHOCOLATE[0], CHOCOLATE[1], 3.5, 9.0),
               CHOCOLATE[2])
    c.outlined(rect(7.5, 11.5, 16.5, 16.5), WHITE, ALU[4])
    c.fill(rect(9.0, 13.5, 15.0, 14.5), ALU[3])
    c.fill(rounded(9.0, 18.0, 15.0, 20.0, 1.0), CHOCOLATE[2])


def testconf(c):
    paper(c, 2.5, 1.5, 17.5, 22.5)
    for y in (5.5, 8.5, 11.5):
        c.fill(rect(5.0, y, 15.0, y + 1.0), ALU[3])
    tick = [(7.0, 13.5), (11.0, 18.0), (21.0, 5.0)]
    c.fill(stroke(tick, 5.0), GREEN[2])
    c.fill(stroke(tick, 3.4), GREEN[1])


def pencil(c, x0, y0, x1, y1, w):
    dx, dy = x1 - x0, y1 - y0
    n = math.hypot(dx, dy)
    ux, uy = dx / n, dy / n
    nx, ny = -uy * w, ux * w
    tip = (x1, y1)
    cone = (x1 - ux * w * 2.2, y1 - uy * w * 2.2)
    c.outlined(polygon([(x0 + nx, y0 + ny), (cone[0] + nx, cone[1] + ny), (cone[0] - nx, cone[1] - ny),
                        (x0 - nx, y0 - ny)]), BUTTER[1], BUTTER[2])
    c.outlined(polygon([(cone[0] + nx, cone[1] + ny), tip, (cone[0] - nx, cone[1] - ny)]),
               CHOCOLATE[0], CHOCOLATE[2])
    c.fill(polygon([(tip[0] - ux * w * 0.9 + nx * 0.4, tip[1] - uy * w * 0.9 + ny * 0.4), tip,
                    (tip[0] - ux * w * 0.9 - nx * 0.4, tip[1] - uy * w * 0.9 - ny * 0.4)]), INK)


def pi_strokes(x, y, s, width):
    return [stroke([(x, y + 0.4 * s), (x + 0.5 * s, y), (x + 6.0 * s, y)], width),
            stroke([(x + 1.9 * s, y), (x + 1.4 * s, y + 5.0 * s)], width),
            stroke([(x + 4.3 * s, y), (x + 4.3 * s, y + 4.3 * s), (x + 5.1 * s, y + 5.0 * s),
                    (x + 5.8 * s, y + 4.6 * s)], width)]


def constant_editing(c):
    tile = rounded(1.5, 1.5, 18.5, 18.5, 3.0)
    c.outlined(tile, vgrad(BLUE[0], BLUE[1], 1.5, 18.5), BLUE[2])
    c.fill(union(pi_strokes(4.6, 5.5, 1.6, 2.0)), WHITE)
    pencil(c, 22.5, 10.0, 11.5, 22.0, 2.2)


def groupe(c):
    frame = rounded(1.5, 3.5, 22.5, 20.5, 2.0)
    c.outlined(frame, vgrad(ALU[3], ALU[5], 3.5, 20.5), ALU[5])
    tiles = ((3.5, 5.5, 11.5, 12.0, BLUE), (12.5, 5.5, 20.5, 12.0, GREEN),
             (3.5, 13.0, 11.5, 18.5, ORANGE), (12.5, 13.0, 20.5, 18.5, PLUM))
    for x0, y0, x1, y1, col in tiles:
        c.outlined(rect(x0, y0, x1, y1), vgrad(col[0], col[1], y0, y1), col[2])


def model_picture(family, inches=None):
    """A device face that names its model: the family ("V3", "V4") on the case, and for
    the Vorna 4 the screen size in inches on its colour screen; the Vorna 3 shows its
    text display and keys instead."""
    def draw(c):
        device_box(c, 0.5, 0.5, 23.5, 23.5)
        name = 'V' + family
        scale = 1.25
        c.fill(union(text_strokes(name, (24.0 - text_width(name, scale)) / 2.0, 2.2, scale, 1.5)),
               INK)
        if inches is None:
            c.outlined(rect(2.5, 11.5, 21.5, 17.5), vgrad((0xC8, 0xE6, 0x9E), (0x9C, 0xC8, 0x6E),
                                                         11.5, 17.5), ALU[5])
            for i in range(4):
                c.fill(ellipse(5.0 + i * 4.7, 20.5, 1.2), ALU[4])
            return
        c.outlined(rect(2.0, 11.0, 22.0, 22.0), vgrad(BLUE[0], BLUE[2], 11.0, 22.0), ALU[5])
        label = inches + '"'
        scale = 1.0
        w = text_width(label, scale)
        c.fill(union(text_strokes(label, (24.0 - w) / 2.0, 13.5, scale, 1.25)), WHITE)
    return draw


# ---- Small record icons of the device screen (30 x 30, white on any fill colour) -----------

SMALL = 30
HALO = 3.0  # the dark edge that keeps a white glyph readable on light fills


def glyph(c, shapes, detail=None):
    """A white glyph with a dark edge, then its details in their colours."""
    whole = union(shapes)
    c.fill(_grow(whole, HALO / 2.0), INK)
    c.fill(whole, WHITE)
    for shape, colour in detail or []:
        c.fill(shape, colour)


def _grow(shape, by):
    offsets = [(by * math.cos(a), by * math.sin(a)) for a in [i * math.pi / 6.0 for i in range(12)]]
    x0, y0, x1, y1 = shape.box
    return Shape((x0 - by, y0 - by, x1 + by, y1 + by),
                 lambda x, y: shape.inside(x, y) or
                 any(shape.inside(x + dx, y + dy) for dx, dy in offsets))


def small_temperature(c):
    tube = rounded(12.0, 3.0, 18.0, 22.0, 3.0)
    bulb = ellipse(15.0, 22.0, 5.5)
    glyph(c, [tube, bulb], detail=[(ellipse(15.0, 22.0, 3.3) | rect(14.0, 9.0, 16.0, 21.0),
                                    RED[1])] +
          [(rect(18.0, y, 20.5, y + 1.2), INK) for y in (7.0, 11.0, 15.0)])


def small_pressure(c):
    cx, cy, r = 15.0, 14.0, 11.0
    ticks = []
    for a in range(150, 391, 40):
        ticks.append((stroke([(cx + (r - 2.0) * math.cos(math.radians(a)),
                               cy + (r - 2.0) * math.sin(math.radians(a))),
                              (cx + (r - 4.0) * math.cos(math.radians(a)),
                               cy + (r - 4.0) * math.sin(math.radians(a)))], 1.3), INK))
    needle = stroke([(cx, cy), (cx + (r - 3.0) * math.cos(math.radians(310)),
                                cy + (r - 3.0) * math.sin(math.radians(310)))], 2.0)
    glyph(c, [ellipse(cx, cy, r), rect(12.5, 24.0, 17.5, 28.0)],
          detail=ticks + [(needle, INK), (ellipse(cx, cy, 2.0), INK)])


def small_flow(c):
    body = ellipse(15.0, 15.0, 9.0)
    stubs = rect(1.5, 11.5, 28.5, 18.5)
    arrow_head = polygon([(9.5, 10.5), (21.0, 15.0), (9.5, 19.5)])
    glyph(c, [stubs, body], detail=[(arrow_head, INK)])


def small_constant(c):
    plate = rounded(4.0, 6.0, 26.0, 24.0, 3.5)
    glyph(c, [plate], detail=[(rect(9.0, 11.0, 21.0, 13.6), INK),
                              (rect(9.0, 16.4, 21.0, 19.0), INK)])


def small_pipe(c):
    tube = rect(3.0, 10.0, 27.0, 20.0)
    flanges = [rect(2.0, 5.5, 6.0, 24.5), rect(24.0, 5.5, 28.0, 24.5)]
    glyph(c, [tube] + flanges,
          detail=[(polygon([(8.5, 13.0), (16.0, 13.0), (16.0, 11.0), (21.5, 15.0), (16.0, 19.0),
                            (16.0, 17.0), (8.5, 17.0)]), INK)])


def small_site(c):
    roof = polygon([(15.0, 2.5), (28.0, 14.0), (2.0, 14.0)])
    walls = rect(5.5, 13.0, 24.5, 27.0)
    glyph(c, [roof, walls], detail=[(flame(15.0, 14.5, 25.5, 3.6), RED[1])])


def small_formula(c):
    strokes = fx_strokes(2.2, 6.0, 2.95, 2.4)
    glyph(c, strokes)


def small_control(c):
    stem = rect(13.8, 7.0, 16.2, 16.0)
    dome = (ellipse(15.0, 8.0, 8.0, 5.5) & rect(6.0, 0.0, 24.0, 8.0)) | rect(7.0, 7.0, 23.0, 9.5)
    glyph(c, [valve_shape(15.0, 19.0, 12.0, 7.5), stem, dome])


# ---- Window icon ----------------------------------------------------------------------------

def window_icon(size):
    c = Canvas(size)
    s = size / 32.0
    c.outlined(rounded(0.5 * s, 0.5 * s, 31.5 * s, 31.5 * s, 6.0 * s),
               vgrad(BLUE[0], BLUE[2], 0, size), BLUE[2], max(1.0, s))
    cx, cy, r = 16.0 * s, 17.5 * s, 11.5 * s
    c.fill(ellipse(cx, cy, r), WHITE)
    for a in range(150, 391, 30):
        c.fill(stroke([(cx + (r - 1.5 * s) * math.cos(math.radians(a)),
                        cy + (r - 1.5 * s) * math.sin(math.radians(a))),
                       (cx + (r - 4.0 * s) * math.cos(math.radians(a)),
                        cy + (r - 4.0 * s) * math.sin(math.radians(a)))], max(1.0, 1.3 * s)),
               ALU[4])
    c.fill(stroke([(cx, cy), (cx + (r - 2.5 * s) * math.cos(math.radians(305)),
                              cy + (r - 2.5 * s) * math.sin(math.radians(305)))],
                  max(1.2, 2.2 * s)), RED[1])
    c.fill(ellipse(cx, cy, max(1.0, 2.2 * s)), INK)
    return c


# ---- Writers ----------------------------------------------------------------------------------

def png_bytes(rows):
    def chunk(kind, data):
        return (struct.pack('>I', len(data)) + kind + data +
                struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF))
    h, w = len(rows), len(rows[0])
    raw = b''.join(b'\x00' + bytes(v for p in row for v in p) for row in rows)
    return (b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', w, h, 8, 6, 0, 0, 0)) +
            chunk(b'IDAT', zlib.compress(raw, 9)) + chunk(b'IEND', b''))


def ico_bytes(images):
    """An ICO file of 32-bit BMP entries (colour rows bottom-up, then the AND mask)."""
    entries, blobs = [], []
    offset = 6 + 16 * len(images)
    for rows in images:
        size = len(rows)
        mask_stride = ((size + 31) // 32) * 4
        pixels = b''.join(bytes((p[2], p[1], p[0], p[3])) for row in reversed(rows) for p in row)
        mask = b''
        for row in reversed(rows):
            bits = bytearray(mask_stride)
            for x, p in enumerate(row):
                if p[3] == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask += bytes(bits)
        header = struct.pack('<IiiHHIIiiII', 40, size, size * 2, 1, 32, 0,
                             len(pixels) + len(mask), 0, 0, 0, 0)
        blob = header + pixels + mask
        entries.append(struct.pack('<BBBBHHII', size % 256, size % 256, 0, 0, 1, 32,
                                   len(blob), offset))
        blobs.append(blob)
        offset += len(blob)
    return struct.pack('<HHH', 0, 1, len(images)) + b''.join(entries) + b''.join(blobs)


TOOLBAR = {
    'DeviceRead.png': device_read,
    'DeviceWrite.png': device_write,
    'site.png': site,
    'pipe.png': pipe,
    'sensor.png': sensor,
    'Control.png': control,
    'rs232.png': rs232,
    'formul.png': formul,
    'archive.png': archive,
    'testconf.png': testconf,
    'Constant editing.png': constant_editing,
    'groupe.png': groupe,
    'v3.png': model_picture('3'),
    'v44.png': model_picture('4', '4.3'),
    'v47.png': model_picture('4', '7'),
    'v410.png': model_picture('4', '10'),
}

SCREEN = {
    'sensor_temps.png': small_temperature,
    'sensor_press_s.png': small_pressure,
    'sensor_qs.png': small_flow,
    'sensor_consts.png': small_constant,
    'pipe_s.png': small_pipe,
    'site_s.png': small_site,
    'formul_s.png': small_formula,
    'Control_s.png': small_control,
}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, '..', 'resources', 'images')
    os.makedirs(out, exist_ok=True)
    for table, size in ((TOOLBAR, 24), (SCREEN, SMALL)):
        for name, draw in table.items():
            c = Canvas(size)
            draw(c)
            with open(os.path.join(out, name), 'wb') as f:
                f.write(png_bytes(c.rgba()))
    with open(os.path.join(out, 'VornaService.ico'), 'wb') as f:
        f.write(ico_bytes([window_icon(s).rgba() for s in (16, 32, 48)]))


if __name__ == '__main__':
    main()
