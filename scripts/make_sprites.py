#!/usr/bin/env python3
"""Draws the game's interface pictures as small flat PNG icons under resources/Atlas/UI/.

Every picture is drawn from shapes (circles, rounded boxes, polygons, strokes) with anti-aliased edges in one
style: a dark outline, flat fills lit from the top, a soft gloss. Buttons and features sit on round badges;
items (coins, gems, the materials of each world) stand on their own. Each world has its own colours, so the
alloy, chips and energy bars of world 2 differ from those of world 1.

    scripts/make_sprites.py                 writes every picture (deterministic: same input, same bytes)
    scripts/make_sprites.py --only coin     writes the pictures whose names contain "coin"
    scripts/make_sprites.py --sheet s.png   also writes one sheet with every picture, for looking at them
    scripts/make_sprites.py --list          prints name, size and file of every picture

The sprite names are the ones the templates, the UI atlas (resources/Atlas/UI.json) and the code set; the
names that come from tables (building parts, facilities, visitors, planets, sign-in rewards, upgrades) are
read from tables/*.txt, so a new table row gets its picture on the next run. Standard library only.
"""
import argparse
import math
import os
import struct
import sys
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "resources", "Atlas", "UI")


# ---------------------------------------------------------------------------------------------------------
# PNG


def png_bytes(w, h, rgba):
    raw = bytearray()
    stride = w * 4
    for y in range(h):
        raw.append(0)
        raw += rgba[y * stride:(y + 1) * stride]

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


# ---------------------------------------------------------------------------------------------------------
# Colours


def rgb(hexstr, a=1.0):
    h = hexstr.lstrip("#")
    r, g, b = int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0
    if len(h) == 8:
        a = int(h[6:8], 16) / 255.0
    return (r, g, b, a)


def mix(c0, c1, t):
    return tuple(c0[i] + (c1[i] - c0[i]) * t for i in range(4))


def lighter(c, t=0.35):
    return mix(c, (1.0, 1.0, 1.0, c[3]), t)


def darker(c, t=0.35):
    return mix(c, (0.0, 0.0, 0.0, c[3]), t)


def alpha(c, a):
    return (c[0], c[1], c[2], a)


INK = rgb("#1B2238")  # outlines
WHITE = rgb("#FFFFFF")
SHADE = (0.0, 0.0, 0.0, 0.28)


# ---------------------------------------------------------------------------------------------------------
# Shapes: signed distance in design units (negative inside) and a bounding box (x0, y0, x1, y1).


class Shape:
    def sdf(self, x, y):
        raise NotImplementedError

    def grow(self, d):
        return Offset(self, d)

    def __or__(self, other):
        return Union(self, other)

    def __and__(self, other):
        return Inter(self, other)

    def __sub__(self, other):
        return Sub(self, other)


class Circle(Shape):
    def __init__(self, cx, cy, r):
        self.cx, self.cy, self.r = cx, cy, r
        self.bbox = (cx - r, cy - r, cx + r, cy + r)

    def sdf(self, x, y):
        return math.hypot(x - self.cx, y - self.cy) - self.r


class Ellipse(Shape):
    def __init__(self, cx, cy, rx, ry):
        self.cx, self.cy, self.rx, self.ry = cx, cy, rx, ry
        self.bbox = (cx - rx, cy - ry, cx + rx, cy + ry)

    def sdf(self, x, y):
        px, py = (x - self.cx), (y - self.cy)
        k0 = math.hypot(px / self.rx, py / self.ry)
        k1 = math.hypot(px / (self.rx * self.rx), py / (self.ry * self.ry))
        if k1 == 0.0:
            return -min(self.rx, self.ry)
        return k0 * (k0 - 1.0) / k1


class Box(Shape):
    """A box from (x0, y0) to (x1, y1) with corners rounded by r."""

    def __init__(self, x0, y0, x1, y1, r=0.0):
        self.cx, self.cy = (x0 + x1) / 2, (y0 + y1) / 2
        self.hx, self.hy = abs(x1 - x0) / 2, abs(y1 - y0) / 2
        self.r = min(r, self.hx, self.hy)
        self.bbox = (min(x0, x1), min(y0, y1), max(x0, x1), max(y0, y1))

    def sdf(self, x, y):
        qx = abs(x - self.cx) - self.hx + self.r
        qy = abs(y - self.cy) - self.hy + self.r
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - self.r


class Poly(Shape):
    def __init__(self, pts, r=0.0):
        self.pts = [(float(a), float(b)) for a, b in pts]
        self.r = r
        xs = [p[0] for p in self.pts]
        ys = [p[1] for p in self.pts]
        self.bbox = (min(xs) - r, min(ys) - r, max(xs) + r, max(ys) + r)

    def sdf(self, x, y):
        pts = self.pts
        n = len(pts)
        d = (x - pts[0][0]) ** 2 + (y - pts[0][1]) ** 2
        s = 1.0
        j = n - 1
        for i in range(n):
            vix, viy = pts[i]
            vjx, vjy = pts[j]
            ex, ey = vjx - vix, vjy - viy
            wx, wy = x - vix, y - viy
            ee = ex * ex + ey * ey
            t = 0.0 if ee == 0 else max(0.0, min(1.0, (wx * ex + wy * ey) / ee))
            bx, by = wx - ex * t, wy - ey * t
            dd = bx * bx + by * by
            if dd < d:
                d = dd
            c1 = y >= viy
            c2 = y < vjy
            c3 = ex * wy > ey * wx
            if (c1 and c2 and c3) or (not c1 and not c2 and not c3):
                s = -s
            j = i
        return s * math.sqrt(d) - self.r


class Seg(Shape):
    """A stroke from a to b of half width r, round ends."""

    def __init__(self, ax, ay, bx, by, r):
        self.a, self.b, self.r = (ax, ay), (bx, by), r
        self.bbox = (min(ax, bx) - r, min(ay, by) - r, max(ax, bx) + r, max(ay, by) + r)

    def sdf(self, x, y):
        ax, ay = self.a
        bx, by = self.b
        px, py = x - ax, y - ay
        ex, ey = bx - ax, by - ay
        ee = ex * ex + ey * ey
        t = 0.0 if ee == 0 else max(0.0, min(1.0, (px * ex + py * ey) / ee))
        return math.hypot(px - ex * t, py - ey * t) - self.r


class Path(Shape):
    """A polyline stroke of half width r through the points."""

    def __init__(self, pts, r):
        self.segs = [Seg(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], r) for i in range(len(pts) - 1)]
        self.bbox = union_box([s.bbox for s in self.segs])

    def sdf(self, x, y):
        return min(s.sdf(x, y) for s in self.segs)


class Ring(Shape):
    """The band of half width w around a circle of radius r."""

    def __init__(self, cx, cy, r, w):
        self.c = Circle(cx, cy, r)
        self.w = w
        self.bbox = (cx - r - w, cy - r - w, cx + r + w, cy + r + w)

    def sdf(self, x, y):
        return abs(self.c.sdf(x, y)) - self.w


class Arc(Shape):
    """Part of a ring from angle a0 to a1 (degrees, clockwise from the top), round ends."""

    def __init__(self, cx, cy, r, w, a0, a1):
        self.cx, self.cy, self.r, self.w = cx, cy, r, w
        self.a0, self.a1 = a0, a1
        self.bbox = (cx - r - w, cy - r - w, cx + r + w, cy + r + w)
        self.ends = [self._pt(a0), self._pt(a1)]

    def _pt(self, a):
        t = math.radians(a)
        return (self.cx + self.r * math.sin(t), self.cy - self.r * math.cos(t))

    def sdf(self, x, y):
        a = math.degrees(math.atan2(x - self.cx, -(y - self.cy))) % 360.0
        a0 = self.a0 % 360.0
        span = (self.a1 - self.a0) % 360.0
        if (a - a0) % 360.0 <= span:
            return abs(math.hypot(x - self.cx, y - self.cy) - self.r) - self.w
        return min(math.hypot(x - ex, y - ey) for ex, ey in self.ends) - self.w


class Offset(Shape):
    def __init__(self, s, d):
        self.s, self.d = s, d
        b = s.bbox
        self.bbox = (b[0] - d, b[1] - d, b[2] + d, b[3] + d)

    def sdf(self, x, y):
        return self.s.sdf(x, y) - self.d


class Union(Shape):
    def __init__(self, *shapes):
        self.shapes = []
        for s in shapes:
            self.shapes += s.shapes if isinstance(s, Union) else [s]
        self.bbox = union_box([s.bbox for s in self.shapes])

    def sdf(self, x, y):
        return min(s.sdf(x, y) for s in self.shapes)


class Inter(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        ba, bb = a.bbox, b.bbox
        self.bbox = (max(ba[0], bb[0]), max(ba[1], bb[1]), min(ba[2], bb[2]), min(ba[3], bb[3]))

    def sdf(self, x, y):
        return max(self.a.sdf(x, y), self.b.sdf(x, y))


class Sub(Shape):
    def __init__(self, a, b):
        self.a, self.b = a, b
        self.bbox = a.bbox

    def sdf(self, x, y):
        return max(self.a.sdf(x, y), -self.b.sdf(x, y))


class Moved(Shape):
    """A shape turned by `deg` degrees (clockwise on screen) about (ox, oy), then moved by (dx, dy)."""

    def __init__(self, s, deg=0.0, ox=0.0, oy=0.0, dx=0.0, dy=0.0, sx=1.0, sy=None):
        self.s = s
        self.c, self.sn = math.cos(math.radians(deg)), math.sin(math.radians(deg))
        self.ox, self.oy, self.dx, self.dy = ox, oy, dx, dy
        self.sx, self.sy = sx, (sx if sy is None else sy)
        b = s.bbox
        pts = [self.fwd(px, py) for px, py in ((b[0], b[1]), (b[2], b[1]), (b[0], b[3]), (b[2], b[3]))]
        self.bbox = (min(p[0] for p in pts), min(p[1] for p in pts), max(p[0] for p in pts),
                     max(p[1] for p in pts))

    def fwd(self, x, y):
        x, y = (x - self.ox) * self.sx, (y - self.oy) * self.sy
        return (self.ox + x * self.c - y * self.sn + self.dx, self.oy + x * self.sn + y * self.c + self.dy)

    def sdf(self, x, y):
        x, y = x - self.dx - self.ox, y - self.dy - self.oy
        lx, ly = x * self.c + y * self.sn, -x * self.sn + y * self.c
        k = min(self.sx, self.sy)
        return self.s.sdf(self.ox + lx / self.sx, self.oy + ly / self.sy) * k


def union_box(boxes):
    return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))


def star_pts(cx, cy, r0, r1, n=5, rot=0.0):
    pts = []
    for i in range(n * 2):
        a = math.radians(rot + i * 180.0 / n)
        r = r0 if i % 2 == 0 else r1
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


def gear(cx, cy, r, teeth=8, depth=None, width=None):
    depth = r * 0.28 if depth is None else depth
    width = r * 0.42 if width is None else width
    body = Circle(cx, cy, r - depth * 0.35)
    parts = [body]
    for i in range(teeth):
        parts.append(Moved(Box(cx - width / 2, cy - r - depth * 0.25, cx + width / 2, cy, width * 0.2),
                           deg=i * 360.0 / teeth, ox=cx, oy=cy))
    return Union(*parts)


# ---------------------------------------------------------------------------------------------------------
# Paints: a colour, or a function of the design position giving a colour.


def vgrad(c0, c1, y0, y1):
    def paint(x, y):
        t = 0.0 if y1 == y0 else max(0.0, min(1.0, (y - y0) / (y1 - y0)))
        return mix(c0, c1, t)

    return paint


def rgrad(c0, c1, cx, cy, r):
    def paint(x, y):
        t = max(0.0, min(1.0, math.hypot(x - cx, y - cy) / r))
        return mix(c0, c1, t)

    return paint


# ---------------------------------------------------------------------------------------------------------
# Canvas: premultiplied RGBA floats; design units map to pixels by `unit`, the design origin is the centre
# of a 100-wide box in the middle of the picture (so non-square pictures get margins or room to the sides).


class Canvas:
    def __init__(self, w, h, design=100.0):
        self.w, self.h = w, h
        self.unit = min(w, h) / design
        self.ox = (w / self.unit - design) / 2.0  # design x of the picture's left edge is -ox
        self.oy = (h / self.unit - design) / 2.0
        self.px = [0.0] * (w * h * 4)

    def extent(self):
        """The picture in design units: (x0, y0, x1, y1)."""
        return (-self.ox, -self.oy, self.w / self.unit - self.ox, self.h / self.unit - self.oy)

    def fill(self, shape, paint, opacity=1.0):
        u = self.unit
        b = shape.bbox
        x0 = max(0, int(math.floor((b[0] + self.ox) * u)) - 1)
        y0 = max(0, int(math.floor((b[1] + self.oy) * u)) - 1)
        x1 = min(self.w, int(math.ceil((b[2] + self.ox) * u)) + 1)
        y1 = min(self.h, int(math.ceil((b[3] + self.oy) * u)) + 1)
        flat = not callable(paint)
        px = self.px
        for j in range(y0, y1):
            dy = (j + 0.5) / u - self.oy
            row = j * self.w
            for i in range(x0, x1):
                dx = (i + 0.5) / u - self.ox
                d = shape.sdf(dx, dy) * u
                if d >= 0.5:
                    continue
                cov = 1.0 if d <= -0.5 else 0.5 - d
                c = paint if flat else paint(dx, dy)
                a = c[3] * cov * opacity
                if a <= 0.0:
                    continue
                k = (row + i) * 4
                inv = 1.0 - a
                px[k] = c[0] * a + px[k] * inv
                px[k + 1] = c[1] * a + px[k + 1] * inv
                px[k + 2] = c[2] * a + px[k + 2] * inv
                px[k + 3] = a + px[k + 3] * inv

    def rgba(self):
        out = bytearray(self.w * self.h * 4)
        px = self.px
        for k in range(0, len(px), 4):
            a = px[k + 3]
            if a <= 0.0:
                continue
            out[k] = min(255, int(px[k] / a * 255.0 + 0.5))
            out[k + 1] = min(255, int(px[k + 1] / a * 255.0 + 0.5))
            out[k + 2] = min(255, int(px[k + 2] / a * 255.0 + 0.5))
            out[k + 3] = min(255, int(a * 255.0 + 0.5))
        return out

    # ---- the house style ----

    def item(self, shape, color, line=3.0, top=None, light=0.3):
        """A filled shape with the dark outline, lit from its top."""
        self.fill(shape.grow(line), INK)
        b = shape.bbox
        self.fill(shape, vgrad(top or lighter(color, light), color, b[1], b[3]))

    def flat(self, shape, color, line=0.0):
        if line > 0:
            self.fill(shape.grow(line), INK)
        self.fill(shape, color)

    def gloss(self, cx, cy, rx, ry, a=0.35):
        self.fill(Ellipse(cx, cy, rx, ry), (1.0, 1.0, 1.0, a))

    def shadow(self, shape, dy=3.0, a=0.3):
        self.fill(Moved(shape, dy=dy), (0.0, 0.0, 0.0, a))


# ---------------------------------------------------------------------------------------------------------
# Palettes


WORLD = {
    1: {"alloy": rgb("#B9C6D8"), "chip": rgb("#34C27A"), "energy": rgb("#FFC93C"), "badge": rgb("#2F7DE1"),
        "space": rgb("#3E8EF0")},
    2: {"alloy": rgb("#E08A4F"), "chip": rgb("#2FA5E6"), "energy": rgb("#FF5A4E"), "badge": rgb("#E8742A"),
        "space": rgb("#F09A3E")},
    3: {"alloy": rgb("#A888EE"), "chip": rgb("#F257A8"), "energy": rgb("#3FE0D0"), "badge": rgb("#8A55E0"),
        "space": rgb("#A06AF2")},
}

GOLD = rgb("#FFC83A")
GOLD_DARK = rgb("#E0901A")
GEM = rgb("#43C9F5")
RED = rgb("#E8453C")
GREEN = rgb("#3DBE6E")
BLUE = rgb("#2F7DE1")
ORANGE = rgb("#F08A24")
PURPLE = rgb("#8A55E0")
TEAL = rgb("#1FA89A")
GREY = rgb("#8C98AE")
STEEL = rgb("#B9C6D8")
SKIN = rgb("#F6C9A0")
DARK = rgb("#26324F")


# ---------------------------------------------------------------------------------------------------------
# Badges: the round plate under feature and offer icons.


def badge(cv, color, cx=50, cy=50, r=46):
    cv.fill(Circle(cx, cy, r), INK)
    cv.fill(Circle(cx, cy, r - 3), rgb("#DCE3EE"))
    cv.fill(Circle(cx, cy, r - 7), vgrad(lighter(color, 0.35), darker(color, 0.15), cy - r, cy + r))
    cv.fill(Inter(Circle(cx, cy, r - 7), Ellipse(cx, cy - r * 0.55, r * 0.8, r * 0.45)), (1, 1, 1, 0.16))


def glyph(cv, shape, color=WHITE, shadow=True):
    """A white sign on a badge, with a soft drop shadow."""
    if shadow:
        cv.fill(Moved(shape, dy=2.5), (0, 0, 0, 0.25))
    cv.fill(shape, color)


# ---------------------------------------------------------------------------------------------------------
# Items


def coin(cv, cx=50, cy=50, r=40):
    cv.fill(Circle(cx, cy + 3, r + 3), INK)
    cv.fill(Circle(cx, cy + 3, r), GOLD_DARK)
    cv.fill(Circle(cx, cy, r + 3), INK)
    cv.fill(Circle(cx, cy, r), vgrad(rgb("#FFE27A"), GOLD, cy - r, cy + r))
    cv.fill(Ring(cx, cy, r * 0.74, r * 0.06), GOLD_DARK)
    cv.fill(Poly(star_pts(cx, cy + r * 0.04, r * 0.46, r * 0.2), r * 0.04), GOLD_DARK)
    cv.fill(Poly(star_pts(cx, cy - r * 0.02, r * 0.44, r * 0.19), r * 0.03), rgb("#FFF1B8"))
    cv.gloss(cx - r * 0.35, cy - r * 0.5, r * 0.28, r * 0.14, 0.45)


def gem(cv, cx=50, cy=50, s=1.0, color=GEM):
    def P(pts):
        return Poly([(cx + (x - 50) * s, cy + (y - 50) * s) for x, y in pts])

    outline = P([(16, 38), (32, 18), (68, 18), (84, 38), (50, 86)])
    cv.fill(outline.grow(3.2 * s), INK)
    cv.fill(outline, color)
    cv.fill(P([(16, 38), (84, 38), (50, 86)]), darker(color, 0.12))
    cv.fill(P([(32, 18), (50, 38), (68, 18)]), lighter(color, 0.45))
    cv.fill(P([(16, 38), (32, 18), (50, 38)]), lighter(color, 0.25))
    cv.fill(P([(68, 18), (84, 38), (50, 38)]), lighter(color, 0.1))
    cv.fill(P([(34, 38), (50, 86), (16, 38)]), lighter(color, 0.18))
    cv.fill(P([(50, 38), (66, 38), (50, 86)]), darker(color, 0.22))
    cv.fill(Poly([(cx - 22 * s, cy - 24 * s), (cx - 14 * s, cy - 30 * s), (cx - 8 * s, cy - 22 * s)]),
            (1, 1, 1, 0.7))


def ingot(cv, color, cx=50, cy=50, s=1.0):
    def P(pts):
        return Poly([(cx + (x - 50) * s, cy + (y - 50) * s) for x, y in pts])

    top = P([(30, 30), (70, 30), (84, 50), (16, 50)])
    front = P([(16, 50), (84, 50), (90, 72), (10, 72)])
    cv.fill((top | front).grow(3.2 * s), INK)
    cv.fill(top, lighter(color, 0.45))
    cv.fill(front, vgrad(color, darker(color, 0.2), cy, cy + 22 * s))
    cv.fill(P([(16, 50), (84, 50), (85, 53), (15, 53)]), darker(color, 0.3))
    cv.fill(P([(34, 33), (54, 33), (52, 37), (33, 37)]), (1, 1, 1, 0.55))


def chip(cv, color, cx=50, cy=50, s=1.0, die=None):
    def B(x0, y0, x1, y1, r=0.0):
        return Box(cx + (x0 - 50) * s, cy + (y0 - 50) * s, cx + (x1 - 50) * s, cy + (y1 - 50) * s, r * s)

    pins = []
    for k in range(3):
        o = 36 + k * 14
        pins += [B(o - 4, 12, o + 4, 26, 2), B(o - 4, 74, o + 4, 88, 2), B(12, o - 4, 26, o + 4, 2),
                 B(74, o - 4, 88, o + 4, 2)]
    pin_shape = Union(*pins)
    body = B(22, 22, 78, 78, 8)
    cv.fill((pin_shape | body).grow(3 * s), INK)
    cv.fill(pin_shape, rgb("#E9EDF4"))
    cv.fill(body, vgrad(lighter(color, 0.25), darker(color, 0.15), cy - 28 * s, cy + 28 * s))
    cv.fill(B(34, 34, 66, 66, 4), die or darker(color, 0.35))
    cv.fill(B(38, 38, 62, 50, 3), (1, 1, 1, 0.18))
    cv.fill(Circle(cx - 20 * s, cy - 20 * s, 3 * s), (1, 1, 1, 0.6))


def battery(cv, color, cx=50, cy=50, s=1.0):
    def B(x0, y0, x1, y1, r=0.0):
        return Box(cx + (x0 - 50) * s, cy + (y0 - 50) * s, cx + (x1 - 50) * s, cy + (y1 - 50) * s, r * s)

    cap = B(40, 10, 60, 22, 3)
    body = B(28, 18, 72, 90, 10)
    cv.fill((cap | body).grow(3.2 * s), INK)
    cv.fill(cap, rgb("#DDE3EC"))
    cv.fill(body, vgrad(lighter(color, 0.3), darker(color, 0.12), cy - 32 * s, cy + 40 * s))
    cv.fill(B(28, 70, 72, 90, 10) & body, darker(color, 0.15))
    bolt = Poly([(cx + (x - 50) * s, cy + (y - 50) * s) for x, y in
                 ((54, 26), (38, 56), (50, 56), (44, 82), (64, 48), (52, 48), (58, 26))])
    cv.fill(Moved(bolt, dy=2 * s), (0, 0, 0, 0.2))
    cv.fill(bolt, WHITE)
    cv.fill(B(33, 24, 39, 64, 3), (1, 1, 1, 0.35))


def cog(cv, color, cx=50, cy=50, r=36):
    g = gear(cx, cy, r, teeth=9) - Circle(cx, cy, r * 0.3)
    cv.fill(g.grow(3.2), INK)
    cv.fill(g, vgrad(lighter(color, 0.45), darker(color, 0.1), cy - r, cy + r))
    cv.fill(Ring(cx, cy, r * 0.52, r * 0.06), darker(color, 0.25))
    cv.gloss(cx - r * 0.3, cy - r * 0.45, r * 0.25, r * 0.12, 0.4)


def plates(cv, color, cx=50, cy=50):
    for k, dy in enumerate((14, -2, -18)):
        top = Poly([(cx - 30, cy + dy - 6), (cx + 18, cy + dy - 6), (cx + 34, cy + dy + 6), (cx - 14, cy + dy + 6)])
        edge = Box(cx - 14, cy + dy + 6, cx + 34, cy + dy + 13)
        side = Poly([(cx - 30, cy + dy - 6), (cx - 14, cy + dy + 6), (cx - 14, cy + dy + 13), (cx - 30, cy + dy + 1)])
        cv.fill((top | edge | side).grow(2.8), INK)
        cv.fill(top, lighter(color, 0.4 - k * 0.05))
        cv.fill(edge, darker(color, 0.1))
        cv.fill(side, darker(color, 0.28))
        cv.fill(Seg(cx - 18, cy + dy - 2, cx + 8, cy + dy - 2, 1.2), (1, 1, 1, 0.5))


def armour(cv, color, accent, cx=50, cy=50):
    shield = Poly([(cx - 32, cy - 32), (cx + 32, cy - 32), (cx + 32, cy + 2), (cx, cy + 38), (cx - 32, cy + 2)], 4)
    cv.fill(shield.grow(3.2), INK)
    cv.fill(shield, vgrad(lighter(color, 0.4), darker(color, 0.1), cy - 36, cy + 40))
    inner = Poly([(cx - 20, cy - 22), (cx + 20, cy - 22), (cx + 20, cy), (cx, cy + 24), (cx - 20, cy)], 2)
    cv.fill(inner, darker(color, 0.18))
    cv.fill(Inter(Box(cx - 32, cy - 16, cx + 32, cy - 9) | Box(cx - 32, cy + 2, cx + 32, cy + 9), inner), accent)
    for x, y in ((cx - 26, cy - 26), (cx + 26, cy - 26), (cx - 26, cy), (cx + 26, cy)):
        cv.fill(Circle(x, y, 3.5), rgb("#EEF2F8"))
        cv.fill(Circle(x + 0.8, y + 0.8, 1.6), darker(color, 0.4))


def parcel(cv, color, chip_color, cx=50, cy=50):
    front = Box(cx - 30, cy - 10, cx + 22, cy + 32, 3)
    top = Poly([(cx - 30, cy - 10), (cx - 18, cy - 24), (cx + 34, cy - 24), (cx + 22, cy - 10)])
    side = Poly([(cx + 22, cy - 10), (cx + 34, cy - 24), (cx + 34, cy + 18), (cx + 22, cy + 32)])
    cv.fill((front | top | side).grow(3.2), INK)
    cv.fill(front, vgrad(lighter(color, 0.15), darker(color, 0.1), cy - 10, cy + 32))
    cv.fill(top, lighter(color, 0.4))
    cv.fill(side, darker(color, 0.25))
    tape = lighter(chip_color, 0.45)
    cv.fill(Poly([(cx - 10, cy - 24), (cx + 2, cy - 24), (cx - 10, cy - 10), (cx - 22, cy - 10)]), tape)
    cv.fill(Box(cx - 22, cy - 10, cx - 10, cy + 32), tape)
    chip(cv, chip_color, cx + 6, cy + 11, 0.3)


def smart_chip(cv, color, spark, cx=50, cy=50):
    for k in range(8):
        a = math.radians(k * 45 + 22.5)
        cv.fill(Seg(cx + 40 * math.sin(a), cy - 40 * math.cos(a), cx + 47 * math.sin(a), cy - 47 * math.cos(a), 2.5),
                alpha(spark, 0.9))
    chip(cv, color, cx, cy, 0.9, die=rgb("#1F2540"))
    star = Poly(star_pts(cx, cy + 1, 12, 5, 4, 0), 1.2)
    cv.fill(Circle(cx, cy, 12), alpha(spark, 0.35))
    cv.fill(star, spark)
    cv.fill(Circle(cx, cy, 3), WHITE)


def bundle(cv, w):
    """All three raw materials of a world together."""
    p = WORLD[w]
    ingot(cv, p["alloy"], 28, 58, 0.78)
    chip(cv, p["chip"], 74, 44, 0.66)
    battery(cv, p["energy"], 54, 60, 0.66)


# ---------------------------------------------------------------------------------------------------------
# People and vehicles


def person(cv, cx, cy, s, body, helmet=None, hat=None, goggles=False, tie=None, lamp=False):
    def C(x, y, r):
        return Circle(cx + x * s, cy + y * s, r * s)

    torso = Box(cx - 24 * s, cy + 10 * s, cx + 24 * s, cy + 44 * s, 14 * s)
    head = C(0, -8, 19)
    cv.fill((torso | head).grow(3 * s), INK)
    cv.fill(torso, vgrad(lighter(body, 0.2), darker(body, 0.1), cy + 10 * s, cy + 44 * s))
    if tie is not None:
        cv.fill(Poly([(cx, cy + 12 * s), (cx - 6 * s, cy + 20 * s), (cx, cy + 38 * s), (cx + 6 * s, cy + 20 * s)]),
                tie)
        cv.fill(Poly([(cx - 10 * s, cy + 10 * s), (cx, cy + 16 * s), (cx + 10 * s, cy + 10 * s)]), WHITE)
    cv.fill(head, SKIN)
    cv.fill(C(-7, -7, 2.6) | C(7, -7, 2.6), INK)
    cv.fill(Arc(cx, cy - 4 * s, 8 * s, 1.6 * s, 120, 240), INK)
    if helmet is not None:
        cap = Inter(C(0, -12, 21), Box(cx - 30 * s, cy - 40 * s, cx + 30 * s, cy - 12 * s))
        brim = Box(cx - 25 * s, cy - 15 * s, cx + 25 * s, cy - 10 * s, 2.5 * s)
        cv.fill((cap | brim).grow(2.5 * s), INK)
        cv.fill(cap, vgrad(lighter(helmet, 0.35), helmet, cy - 33 * s, cy - 12 * s))
        cv.fill(brim, darker(helmet, 0.1))
        if lamp:
            cv.fill(C(0, -24, 6).grow(2 * s), INK)
            cv.fill(C(0, -24, 6), rgb("#FFF4B0"))
        else:
            cv.fill(Box(cx - 3 * s, cy - 32 * s, cx + 3 * s, cy - 14 * s, 2 * s), lighter(helmet, 0.4))
    if hat is not None:
        hair = Inter(C(0, -11, 20), Box(cx - 30 * s, cy - 40 * s, cx + 30 * s, cy - 14 * s))
        cv.fill(hair, hat)
    if goggles:
        g = C(-8, -10, 6.5) | C(8, -10, 6.5)
        cv.fill(g.grow(2 * s), INK)
        cv.fill(g, rgb("#9FE8FF"))
        cv.fill(C(-10, -12, 2) | C(6, -12, 2), (1, 1, 1, 0.8))


def worker(cv, cx=50, cy=50, s=1.0):
    person(cv, cx, cy, s, ORANGE, helmet=rgb("#FFD23F"))


def researcher(cv, cx=50, cy=50, s=1.0):
    person(cv, cx, cy, s, rgb("#EEF3FA"), hat=rgb("#5B4636"), goggles=True)
    cv.fill(Box(cx - 3 * s, cy + 14 * s, cx + 3 * s, cy + 42 * s), rgb("#9FB1CC"))


def manager(cv, cx=50, cy=50, s=1.0):
    person(cv, cx, cy, s, rgb("#3A4A75"), hat=rgb("#2B2B33"), tie=RED)


def miner(cv, cx=50, cy=50, s=1.0):
    person(cv, cx, cy, s, rgb("#7C6A58"), helmet=rgb("#E8453C"), lamp=True)


def robot(cv, cx=50, cy=50, s=1.0):
    def B(x0, y0, x1, y1, r=0.0):
        return Box(cx + x0 * s, cy + y0 * s, cx + x1 * s, cy + y1 * s, r * s)

    body = B(-30, -6, 30, 30, 8)
    head = B(-20, -34, 20, -8, 8)
    wheels = Circle(cx - 18 * s, cy + 34 * s, 9 * s) | Circle(cx + 18 * s, cy + 34 * s, 9 * s)
    antenna = Seg(cx, cy - 34 * s, cx, cy - 44 * s, 2 * s) | Circle(cx, cy - 46 * s, 4 * s)
    cv.fill((body | head | wheels | antenna).grow(3 * s), INK)
    cv.fill(wheels, rgb("#3B4660"))
    cv.fill(Circle(cx - 18 * s, cy + 34 * s, 3.5 * s) | Circle(cx + 18 * s, cy + 34 * s, 3.5 * s), GREY)
    cv.fill(body, vgrad(rgb("#7FD0FF"), rgb("#2F8FE0"), cy - 6 * s, cy + 30 * s))
    cv.fill(B(-18, 2, 18, 20, 4), rgb("#1F3B66"))
    cv.fill(B(-14, 6, -2, 16, 2) | B(2, 6, 14, 16, 2), rgb("#FFC93C"))
    cv.fill(head, vgrad(rgb("#EEF3FA"), rgb("#B9C6D8"), cy - 34 * s, cy - 8 * s))
    cv.fill(B(-14, -28, 14, -14, 6), rgb("#1F2540"))
    cv.fill(Circle(cx - 6 * s, cy - 21 * s, 3 * s) | Circle(cx + 6 * s, cy - 21 * s, 3 * s), rgb("#5FF0FF"))
    cv.fill(antenna, RED)


def airship(cv, cx=50, cy=50, s=1.0):
    hull = Ellipse(cx, cy - 8 * s, 40 * s, 20 * s)
    fin = Poly([(cx + 30 * s, cy - 10 * s), (cx + 46 * s, cy - 28 * s), (cx + 48 * s, cy + 6 * s)], 1.5 * s)
    gondola = Box(cx - 14 * s, cy + 14 * s, cx + 12 * s, cy + 26 * s, 4 * s)
    cv.fill((hull | fin | gondola | Seg(cx - 8 * s, cy + 8 * s, cx - 8 * s, cy + 16 * s, 1.5 * s)).grow(3 * s), INK)
    cv.fill(fin, RED)
    cv.fill(gondola, rgb("#8C5A3C"))
    cv.fill(Box(cx - 9 * s, cy + 17 * s, cx - 2 * s, cy + 22 * s, 1 * s) | Box(cx + 1 * s, cy + 17 * s, cx + 8 * s,
                                                                              cy + 22 * s, 1 * s), rgb("#FFE08A"))
    cv.fill(hull, vgrad(rgb("#FFE27A"), rgb("#F0A020"), cy - 28 * s, cy + 12 * s))
    cv.fill(Inter(hull, Box(cx - 50 * s, cy - 12 * s, cx + 50 * s, cy - 4 * s)), RED)
    cv.gloss(cx - 14 * s, cy - 18 * s, 16 * s, 5 * s, 0.45)


def satellite(cv, cx=50, cy=50, s=1.0):
    def B(x0, y0, x1, y1, r=0.0):
        return Box(cx + x0 * s, cy + y0 * s, cx + x1 * s, cy + y1 * s, r * s)

    panels = B(-46, -12, -18, 12, 2) | B(18, -12, 46, 12, 2)
    arms = B(-18, -2, 18, 2)
    body = B(-14, -18, 14, 18, 4)
    dish = Inter(Circle(cx, cy - 32 * s, 14 * s), B(-20, -34, 20, -18))
    mast = Seg(cx, cy - 18 * s, cx, cy - 28 * s, 2 * s)
    cv.fill((panels | arms | body | dish | mast).grow(3 * s), INK)
    cv.fill(arms, GREY)
    cv.fill(panels, vgrad(rgb("#5FA8FF"), rgb("#2A5FC0"), cy - 12 * s, cy + 12 * s))
    for x in (-37, -27, 27, 37):
        cv.fill(B(x - 0.8, -12, x + 0.8, 12), rgb("#1B3A80"))
    cv.fill(B(-46, -0.8, -18, 0.8) | B(18, -0.8, 46, 0.8), rgb("#1B3A80"))
    cv.fill(body, vgrad(rgb("#FFE27A"), rgb("#E0A020"), cy - 18 * s, cy + 18 * s))
    cv.fill(B(-8, -10, 8, 6, 2), rgb("#C78A10"))
    cv.fill(mast, GREY)
    cv.fill(dish, rgb("#EEF3FA"))


def alien(cv, cx=50, cy=50, s=1.0):
    head = Ellipse(cx, cy - 4 * s, 30 * s, 34 * s) | Ellipse(cx, cy + 20 * s, 16 * s, 14 * s)
    ants = Union(*[Seg(cx + k * 12 * s, cy - 34 * s, cx + k * 22 * s, cy - 46 * s, 2 * s) |
                   Circle(cx + k * 23 * s, cy - 47 * s, 4.5 * s) for k in (-1, 1)])
    cv.fill((head | ants).grow(3 * s), INK)
    cv.fill(ants, rgb("#7BE07B"))
    cv.fill(head, vgrad(rgb("#9CF08C"), rgb("#3FAF5A"), cy - 38 * s, cy + 34 * s))
    eyes = (Moved(Ellipse(cx - 12 * s, cy - 2 * s, 10 * s, 6 * s), deg=25, ox=cx - 12 * s, oy=cy - 2 * s) |
            Moved(Ellipse(cx + 12 * s, cy - 2 * s, 10 * s, 6 * s), deg=-25, ox=cx + 12 * s, oy=cy - 2 * s))
    cv.fill(eyes, rgb("#151A2C"))
    cv.fill(Circle(cx - 15 * s, cy - 5 * s, 2.2 * s) | Circle(cx + 9 * s, cy - 5 * s, 2.2 * s), WHITE)
    cv.fill(Arc(cx, cy + 12 * s, 6 * s, 1.5 * s, 120, 240), rgb("#1F5A2E"))


def fighter(cv, cx=50, cy=50, s=1.0):
    def P(pts):
        return Poly([(cx + x * s, cy + y * s) for x, y in pts], 1.5 * s)

    body = P([(0, -44), (9, -24), (9, 30), (0, 38), (-9, 30), (-9, -24)])
    wings = P([(-9, -2), (-42, 22), (-42, 30), (-9, 22)]) | P([(9, -2), (42, 22), (42, 30), (9, 22)])
    tail = P([(-9, 26), (-20, 42), (-4, 36)]) | P([(9, 26), (20, 42), (4, 36)])
    flame = P([(-5, 38), (0, 50), (5, 38)])
    cv.fill(flame, rgb("#FFB020"))
    cv.fill((body | wings | tail).grow(3 * s), INK)
    cv.fill(wings | tail, vgrad(rgb("#FF7A6E"), rgb("#C8302A"), cy - 2 * s, cy + 42 * s))
    cv.fill(body, vgrad(rgb("#F4F7FB"), rgb("#AEBBD0"), cy - 44 * s, cy + 38 * s))
    cv.fill(Ellipse(cx, cy - 16 * s, 5 * s, 11 * s), rgb("#46C8F5"))
    cv.fill(Ellipse(cx - 1.5 * s, cy - 20 * s, 1.5 * s, 4 * s), (1, 1, 1, 0.8))


def coin_pile(cv, cx=50, cy=50, s=1.0):
    for dx, dy, r in ((-18, 14, 20), (18, 14, 20), (0, -6, 24)):
        coin(cv, cx + dx * s, cy + dy * s, r * s)


def bag(cv, cx=50, cy=50, s=1.0, color=rgb("#8C5A3C")):
    def B(x0, y0, x1, y1, r=0.0):
        return Box(cx + x0 * s, cy + y0 * s, cx + x1 * s, cy + y1 * s, r * s)

    sack = B(-24, -18, 24, 32, 12)
    flap = B(-24, -18, 24, 4, 10)
    handle = Arc(cx, cy - 18 * s, 12 * s, 3 * s, 270, 90)
    cv.fill((sack | handle).grow(3 * s), INK)
    cv.fill(handle, darker(color, 0.2))
    cv.fill(sack, vgrad(lighter(color, 0.25), darker(color, 0.1), cy - 18 * s, cy + 32 * s))
    cv.fill(flap, lighter(color, 0.1))
    cv.fill(B(-4, -2, 4, 8, 2), GOLD)


def wing(cv, cx, cy, s, flip=False):
    k = -1 if flip else 1
    w = Poly([(cx, cy), (cx + k * 30 * s, cy - 16 * s), (cx + k * 40 * s, cy - 8 * s), (cx + k * 34 * s, cy + 2 * s),
              (cx + k * 38 * s, cy + 8 * s), (cx + k * 26 * s, cy + 12 * s)], 2 * s)
    cv.fill(w.grow(3 * s), INK)
    cv.fill(w, vgrad(WHITE, rgb("#C9D6EA"), cy - 16 * s, cy + 12 * s))
    cv.fill(Seg(cx + k * 8 * s, cy, cx + k * 30 * s, cy - 8 * s, 1.4 * s), rgb("#9FB1CC"))


def planet(cv, kind, cx=50, cy=50, r=36):
    """A planet: "blue" (seas and land), "sand" (bands and a ring), "ice" (craters), "earth", "jupiter",
    "saturn"."""
    ring = kind in ("sand", "saturn")
    if ring:
        back = Ellipse(cx, cy, r * 1.55, r * 0.42) - Ellipse(cx, cy, r * 1.2, r * 0.26)
        cv.fill(Inter(back, Box(cx - 2 * r, cy - r, cx + 2 * r, cy)).grow(2.5), INK)
        cv.fill(Inter(back, Box(cx - 2 * r, cy - r, cx + 2 * r, cy)), rgb("#E9D7A8"))
    ball = Circle(cx, cy, r)
    cv.fill(ball.grow(3), INK)
    base = {"blue": rgb("#3E8EF0"), "earth": rgb("#3A86E8"), "sand": rgb("#F0A35A"), "jupiter": rgb("#E7A56A"),
            "saturn": rgb("#EBCB8B"), "ice": rgb("#A58BF0")}[kind]
    cv.fill(ball, rgrad(lighter(base, 0.3), darker(base, 0.15), cx - r * 0.3, cy - r * 0.3, r * 1.6))
    if kind in ("blue", "earth"):
        land = (Ellipse(cx - r * 0.35, cy - r * 0.2, r * 0.4, r * 0.28) | Ellipse(cx + r * 0.35, cy + r * 0.35,
                                                                             r * 0.35, r * 0.22) |
                Ellipse(cx + r * 0.45, cy - r * 0.5, r * 0.2, r * 0.12))
        cv.fill(Inter(land, ball), rgb("#4CC46A"))
        cv.fill(Inter(Ellipse(cx - r * 0.1, cy + r * 0.05, r * 0.5, r * 0.07) | Ellipse(cx + r * 0.2, cy - r * 0.62,
                                                                                    r * 0.35, r * 0.06), ball),
                (1, 1, 1, 0.75))
    elif kind in ("sand", "jupiter", "saturn"):
        for dy, h, t in ((-0.55, 0.1, 0.25), (-0.2, 0.14, -0.15), (0.2, 0.1, 0.2), (0.55, 0.12, -0.2)):
            band = Inter(Box(cx - r, cy + dy * r - h * r, cx + r, cy + dy * r + h * r), ball)
            cv.fill(band, lighter(base, t) if t > 0 else darker(base, -t))
        if kind == "jupiter":
            cv.fill(Inter(Ellipse(cx + r * 0.3, cy + r * 0.3, r * 0.22, r * 0.13), ball), rgb("#C8402A"))
    else:
        for x, y, rr in ((-0.35, -0.3, 0.18), (0.3, 0.15, 0.22), (-0.1, 0.5, 0.12), (0.45, -0.45, 0.1)):
            cv.fill(Inter(Circle(cx + x * r, cy + y * r, rr * r), ball), darker(base, 0.18))
            cv.fill(Inter(Circle(cx + x * r - rr * r * 0.25, cy + y * r - rr * r * 0.25, rr * r * 0.6), ball),
                    darker(base, 0.05))
    night = Inter(ball, Circle(cx + r * 0.35, cy + r * 0.35, r * 1.05)) - Circle(cx - r * 0.1, cy - r * 0.1, r * 0.95)
    cv.fill(night, (0, 0, 0, 0.18))
    cv.gloss(cx - r * 0.4, cy - r * 0.45, r * 0.25, r * 0.14, 0.4)
    if ring:
        front = Ellipse(cx, cy, r * 1.55, r * 0.42) - Ellipse(cx, cy, r * 1.2, r * 0.26)
        part = Inter(front, Box(cx - 2 * r, cy, cx + 2 * r, cy + r))
        cv.fill(part.grow(2.5), INK)
        cv.fill(part, rgb("#F4E4BA"))


def stars(cv, box, seed, n=14, color=(1, 1, 1, 0.85)):
    x0, y0, x1, y1 = box
    v = seed * 9301 + 49297
    for _ in range(n):
        v = (v * 9301 + 49297) % 233280
        x = x0 + (x1 - x0) * v / 233280.0
        v = (v * 9301 + 49297) % 233280
        y = y0 + (y1 - y0) * v / 233280.0
        v = (v * 9301 + 49297) % 233280
        r = 0.8 + 1.4 * v / 233280.0
        cv.fill(Circle(x, y, r), color)


def meteor(cv, cx=50, cy=50, s=1.0, trail=True):
    if trail:
        for k, (w, a) in enumerate(((14, 0.25), (9, 0.45), (5, 0.7))):
            cv.fill(Seg(cx + 10 * s, cy - 10 * s, cx + 44 * s, cy - 44 * s, w * s), alpha(rgb("#FFB347"), a))
    rock = Poly([(cx - 28 * s, cy - 6 * s), (cx - 16 * s, cy - 26 * s), (cx + 8 * s, cy - 28 * s),
                 (cx + 26 * s, cy - 12 * s), (cx + 28 * s, cy + 12 * s), (cx + 12 * s, cy + 28 * s),
                 (cx - 14 * s, cy + 26 * s), (cx - 28 * s, cy + 12 * s)], 4 * s)
    cv.fill(rock.grow(3 * s), INK)
    cv.fill(rock, vgrad(rgb("#A98A74"), rgb("#6B5344"), cy - 30 * s, cy + 30 * s))
    for x, y, r in ((-10, -8, 7), (10, 8, 8), (-8, 14, 4), (12, -14, 4)):
        cv.fill(Circle(cx + x * s, cy + y * s, r * s), rgb("#5A4538"))
        cv.fill(Circle(cx + (x - 1.5) * s, cy + (y - 1.5) * s, r * 0.6 * s), rgb("#7C6150"))
    cv.fill(Poly([(cx - 2 * s, cy - 2 * s), (cx + 6 * s, cy - 6 * s), (cx + 4 * s, cy + 4 * s)]), rgb("#7FE3FF"))


def hammer(cv, cx, cy, s, deg=-40):
    handle = Moved(Box(cx - 3.5 * s, cy - 8 * s, cx + 3.5 * s, cy + 30 * s, 3 * s), deg=deg, ox=cx, oy=cy)
    head = Moved(Box(cx - 16 * s, cy - 18 * s, cx + 16 * s, cy - 4 * s, 3 * s), deg=deg, ox=cx, oy=cy)
    cv.fill((handle | head).grow(3 * s), INK)
    cv.fill(handle, rgb("#B07A4A"))
    cv.fill(head, vgrad(rgb("#E6ECF4"), rgb("#97A6BE"), cy - 18 * s, cy))


def wrench(s=1.0, cx=50, cy=50, deg=45):
    head = Circle(cx, cy - 22 * s, 13 * s) - Box(cx - 5 * s, cy - 40 * s, cx + 5 * s, cy - 22 * s)
    shaft = Box(cx - 5 * s, cy - 14 * s, cx + 5 * s, cy + 30 * s, 5 * s)
    return Moved(head | shaft, deg=deg, ox=cx, oy=cy)


def flask(cv, cx, cy, s, liquid=rgb("#5FE08A")):
    neck = Box(cx - 7 * s, cy - 30 * s, cx + 7 * s, cy - 8 * s, 2 * s)
    body = Poly([(cx - 7 * s, cy - 10 * s), (cx + 7 * s, cy - 10 * s), (cx + 26 * s, cy + 24 * s),
                 (cx - 26 * s, cy + 24 * s)], 5 * s)
    rim = Box(cx - 11 * s, cy - 34 * s, cx + 11 * s, cy - 28 * s, 3 * s)
    cv.fill((neck | body | rim).grow(3 * s), INK)
    cv.fill(neck | body, rgb("#E4F4FF"))
    cv.fill(Inter(body, Box(cx - 40 * s, cy + 4 * s, cx + 40 * s, cy + 40 * s)), liquid)
    cv.fill(Circle(cx - 6 * s, cy + 12 * s, 3 * s) | Circle(cx + 7 * s, cy + 16 * s, 2 * s), (1, 1, 1, 0.7))
    cv.fill(rim, GREY)


# ---------------------------------------------------------------------------------------------------------
# Pictures for the main screen and the offers


def icon_badge(color, sign):
    def draw(cv):
        badge(cv, color)
        sign(cv)

    return draw


def g_setting(cv):
    glyph(cv, gear(50, 50, 28, teeth=8) - Circle(50, 50, 10))


def g_upgrade(cv):
    glyph(cv, Poly([(50, 18), (76, 46), (60, 46), (60, 78), (40, 78), (40, 46), (24, 46)], 3))


def g_map(cv):
    folds = [(22, 30), (40, 24), (60, 30), (78, 24), (78, 72), (60, 78), (40, 72), (22, 78)]
    sheet = Poly(folds, 2)
    cv.fill(Moved(sheet, dy=2.5), (0, 0, 0, 0.25))
    cv.fill(sheet, WHITE)
    cv.fill(Poly([(40, 24), (60, 30), (60, 78), (40, 72)]), rgb("#DCE6F5"))
    cv.fill(Path([(28, 66), (38, 52), (50, 58), (64, 44)], 1.8), rgb("#E8453C"))
    pin = Circle(66, 38, 8) | Poly([(58, 40), (74, 40), (66, 54)])
    cv.fill(pin.grow(2), INK)
    cv.fill(pin, RED)
    cv.fill(Circle(66, 38, 3), WHITE)


def g_gift(cv):
    box = Box(24, 44, 76, 80, 4)
    lid = Box(20, 34, 80, 46, 4)
    bow = (Moved(Ellipse(40, 28, 11, 7), deg=20, ox=40, oy=28) | Moved(Ellipse(60, 28, 11, 7), deg=-20, ox=60, oy=28))
    cv.fill((box | lid | bow).grow(3), INK)
    cv.fill(box, vgrad(rgb("#FF7A9E"), rgb("#E0406E"), 44, 80))
    cv.fill(lid, rgb("#FF8FB0"))
    cv.fill(Box(45, 34, 55, 80), rgb("#FFD23F"))
    cv.fill(bow, rgb("#FFD23F"))
    cv.fill(Circle(50, 32, 5), rgb("#F0B020"))


def g_meteor(cv):
    meteor(cv, 46, 54, 0.9)


def g_meteor_build(cv):
    meteor(cv, 42, 56, 0.75, trail=False)
    hammer(cv, 64, 40, 0.75)


def g_planet(cv):
    planet(cv, "saturn", 50, 52, 22)


def spin_wheel(n):
    """The wheel face: n coloured segments, the first centred on the top, with a gold rim."""
    def draw(cv):
        cx, cy, r = 50, 50, 46
        cv.fill(Circle(cx, cy, r + 3), INK)
        cv.fill(Circle(cx, cy, r + 1), GOLD)
        cols = [BLUE, PURPLE, TEAL, ORANGE, GREEN, RED]
        step = 360.0 / max(n, 1)
        for k in range(max(n, 1)):
            a0, a1 = math.radians(k * step - step / 2), math.radians(k * step + step / 2)
            angles = [a0 + (a1 - a0) * t / 8 for t in range(9)]
            pts = [(cx, cy)] + [(cx + r * 1.1 * math.sin(a), cy - r * 1.1 * math.cos(a)) for a in angles]
            col = cols[k % len(cols)] if n % len(cols) != 1 or k != n - 1 else GREY
            cv.fill(Inter(Poly(pts), Circle(cx, cy, r - 3)), rgrad(lighter(col, 0.25), col, cx, cy, r))
        for k in range(max(n, 1)):
            a = math.radians(k * step + step / 2)
            cv.fill(Path([(cx, cy), (cx + (r - 3) * math.sin(a), cy - (r - 3) * math.cos(a))], 0.6), INK)
        cv.fill(Circle(cx, cy, 9).grow(2), INK)
        cv.fill(Circle(cx, cy, 9), GOLD)
    return draw


def spin_pointer(cv):
    ptr = Poly([(30, 14), (70, 14), (50, 86)], 3)
    cv.fill(ptr.grow(3), INK)
    cv.fill(ptr, rgb("#FFE27A"))
    cv.gloss(50, 26, 14, 6)


def speaker(cv, on, note=False):
    badge(cv, GREEN if on else GREY)
    if note:
        glyph(cv, Circle(38, 66, 9) | Box(43, 28, 49, 66) | Poly([(43, 26), (68, 20), (68, 32), (43, 38)]))
    else:
        glyph(cv, Box(24, 40, 38, 60, 2) | Poly([(36, 40), (54, 26), (54, 74), (36, 60)], 2))
        if on:
            cv.fill(Arc(56, 50, 14, 2.5, 40, 140), WHITE)
    if not on:
        cv.fill(Path([(24, 24), (76, 76)], 5).grow(2), INK)
        cv.fill(Path([(24, 24), (76, 76)], 5), RED)


def rate_stars(cv):
    for k, x in enumerate((22, 50, 78)):
        s = Poly(star_pts(x, 50 - (6 if k == 1 else 0), 20 if k == 1 else 15, 8 if k == 1 else 6), 1.5)
        cv.fill(s.grow(2.5), INK)
        cv.fill(s, GOLD)


def g_sign(cv):
    cal = Box(24, 28, 76, 78, 6)
    cv.fill(Moved(cal, dy=2.5), (0, 0, 0, 0.25))
    cv.fill(cal, WHITE)
    cv.fill(Inter(cal, Box(20, 20, 80, 42)), RED)
    cv.fill(Box(34, 20, 40, 34, 3) | Box(60, 20, 66, 34, 3), rgb("#3B4660"))
    cv.fill(Path([(36, 58), (46, 67), (64, 49)], 4), GREEN)


def g_spin(cv):
    cx, cy, r = 50, 50, 30
    cv.fill(Circle(cx, cy, r + 3), INK)
    cols = [RED, rgb("#FFC93C"), GREEN, BLUE, PURPLE, ORANGE]
    for k, col in enumerate(cols):
        a0, a1 = math.radians(k * 60), math.radians((k + 1) * 60)
        angles = [a0 + (a1 - a0) * t / 6 for t in range(7)]
        pts = [(cx, cy)] + [(cx + r * 1.1 * math.sin(a), cy - r * 1.1 * math.cos(a)) for a in angles]
        cv.fill(Inter(Poly(pts), Circle(cx, cy, r)), col)
    cv.fill(Circle(cx, cy, 7).grow(2.5), INK)
    cv.fill(Circle(cx, cy, 7), WHITE)
    ptr = Poly([(42, 12), (58, 12), (50, 26)], 1.5)
    cv.fill(ptr.grow(2.5), INK)
    cv.fill(ptr, WHITE)


def g_worker(cv):
    worker(cv, 50, 48, 0.75)


def g_researcher(cv):
    researcher(cv, 50, 48, 0.75)


def g_speed(cv):
    glyph(cv, Path([(30, 30), (46, 50), (30, 70)], 6) | Path([(52, 30), (68, 50), (52, 70)], 6))


def g_capacity(cv):
    crate = Box(28, 32, 72, 74, 4)
    cv.fill(Moved(crate, dy=2.5), (0, 0, 0, 0.25))
    cv.fill(crate, rgb("#F4D9A8"))
    cv.fill(Box(28, 32, 72, 38), rgb("#C8965A"))
    cv.fill(Seg(32, 70, 68, 40, 3), rgb("#C8965A"))
    cv.fill(Box(28, 32, 72, 74, 4) - Box(33, 38, 67, 69, 2), rgb("#B07A4A"))
    glyph(cv, Poly([(50, 14), (62, 26), (54, 26), (54, 32), (46, 32), (46, 26), (38, 26)], 1), WHITE, shadow=False)


def g_income(cv):
    coin(cv, 46, 54, 20)
    plus = Box(62, 24, 70, 48, 2) | Box(54, 32, 78, 40, 2)
    cv.fill(plus.grow(2.5), INK)
    cv.fill(plus, WHITE)


def g_bolt(cv):
    glyph(cv, Poly([(56, 18), (32, 54), (48, 54), (42, 82), (68, 44), (52, 44), (60, 18)], 1.5))


# ---- wide pictures of the build-list buttons (the picture is 204 × 86 on the screen) ----


def buildings_picture(cv):
    x0, y0, x1, y1 = cv.extent()
    cx = (x0 + x1) / 2
    ground = Box(x0 + 6, 78, x1 - 6, 92, 6)
    cv.fill(ground.grow(2.5), INK)
    cv.fill(ground, rgb("#8C98AE"))
    # a dome, a tower and a block
    dome = Inter(Circle(cx - 52, 80, 30), Box(cx - 90, 40, cx - 10, 80)) | Box(cx - 82, 72, cx - 22, 80)
    cv.item(dome, rgb("#D8E2F0"))
    cv.fill(Box(cx - 58, 58, cx - 46, 80, 4), rgb("#3B6FD0"))
    tower = Box(cx - 8, 22, cx + 16, 80, 4)
    cv.item(tower, rgb("#F4F7FB"))
    for k in range(3):
        cv.fill(Box(cx - 2, 30 + k * 14, cx + 10, 38 + k * 14, 2), rgb("#46C8F5"))
    cv.fill(Seg(cx + 4, 22, cx + 4, 8, 1.8) | Circle(cx + 4, 7, 3.5), RED)
    block = Box(cx + 26, 46, cx + 86, 80, 5)
    cv.item(block, rgb("#FFC93C"))
    cv.fill(Box(cx + 34, 54, cx + 50, 66, 3) | Box(cx + 60, 54, cx + 76, 66, 3), rgb("#46C8F5"))
    cv.fill(Box(cx + 26, 44, cx + 86, 50, 3), rgb("#E0901A"))


def facilities_picture(cv):
    x0, y0, x1, y1 = cv.extent()
    cx = (x0 + x1) / 2
    belt = Box(x0 + 8, 74, x1 - 8, 88, 7)
    cv.fill(belt.grow(2.5), INK)
    cv.fill(belt, rgb("#4A556E"))
    for k in range(7):
        x = x0 + 22 + k * (x1 - x0 - 44) / 6
        cv.fill(Circle(x, 81, 4), GREY)
    factory = Poly([(cx - 78, 72), (cx - 78, 38), (cx - 58, 50), (cx - 58, 38), (cx - 38, 50), (cx - 38, 38),
                    (cx - 18, 50), (cx - 18, 72)], 2)
    cv.item(factory, rgb("#E07A4A"))
    cv.fill(Box(cx - 70, 56, cx - 58, 66, 2) | Box(cx - 48, 56, cx - 36, 66, 2), rgb("#FFE08A"))
    chimney = Box(cx - 76, 16, cx - 66, 40, 2)
    cv.item(chimney, GREY)
    cv.fill(Circle(cx - 64, 10, 6) | Circle(cx - 54, 6, 4), (1, 1, 1, 0.7))
    cog(cv, STEEL, cx + 18, 42, 24)
    ingot(cv, WORLD[1]["alloy"], cx + 62, 62, 0.36)
    chip(cv, WORLD[1]["chip"], cx + 74, 40, 0.32)


# ---- offers (pictures 6:5) ----


def offer(color, draw):
    def full(cv):
        x0, y0, x1, y1 = cv.extent()
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
        stars(cv, (x0 + 2, y0 + 4, x1 - 2, y1 - 4), hash_name(draw.__name__), 10, (1, 1, 1, 0.85))
        cv.fill(Circle(cx, cy, 47), INK)
        cv.fill(Circle(cx, cy, 44), rgb("#EAF1FB"))
        cv.fill(Circle(cx, cy, 40), vgrad(lighter(color, 0.55), lighter(color, 0.2), cy - 40, cy + 40))
        cv.fill(Inter(Circle(cx, cy, 40), Ellipse(cx, cy - 24, 34, 18)), (1, 1, 1, 0.22))
        draw(cv)

    return full


def hash_name(s):
    return sum((i + 1) * ord(c) for i, c in enumerate(s)) % 1000


def plus_badge(cv, cx, cy, r=11, color=GREEN, sign="+"):
    cv.fill(Circle(cx, cy, r + 3), INK)
    cv.fill(Circle(cx, cy, r), color)
    if sign == "+":
        cv.fill(Box(cx - r * 0.55, cy - r * 0.17, cx + r * 0.55, cy + r * 0.17, 1) |
                Box(cx - r * 0.17, cy - r * 0.55, cx + r * 0.17, cy + r * 0.55, 1), WHITE)
    else:
        x2(cv, cx, cy, r * 0.75)


def x2(cv, cx, cy, s):
    # "x2" drawn from strokes
    cv.fill(Seg(cx - s * 0.95, cy - s * 0.45, cx - s * 0.25, cy + s * 0.45, s * 0.14) |
            Seg(cx - s * 0.25, cy - s * 0.45, cx - s * 0.95, cy + s * 0.45, s * 0.14), WHITE)
    cv.fill(Path([(cx + s * 0.05, cy - s * 0.35), (cx + s * 0.35, cy - s * 0.6), (cx + s * 0.75, cy - s * 0.4),
                  (cx + s * 0.75, cy - s * 0.15), (cx + s * 0.1, cy + s * 0.5), (cx + s * 0.85, cy + s * 0.5)],
                 s * 0.14), WHITE)


def ad_worker(cv):
    worker(cv, 50, 48, 0.95)
    plus_badge(cv, 80, 78, 12)


def ad_researcher(cv):
    researcher(cv, 44, 48, 0.9)
    coin(cv, 80, 70, 13)
    plus_badge(cv, 80, 34, 12, ORANGE, "x2")


def ad_manager(cv):
    manager(cv, 46, 48, 0.9)
    speed = Path([(74, 60), (84, 70), (74, 80)], 3.5) | Path([(84, 60), (94, 70), (84, 80)], 3.5)
    cv.fill(speed.grow(2.5), INK)
    cv.fill(speed, rgb("#FFC93C"))


def ad_miner(cv):
    miner(cv, 44, 48, 0.9)
    meteor(cv, 82, 74, 0.38, trail=False)


def ad_flybag(cv):
    wing(cv, 36, 48, 0.9, flip=True)
    wing(cv, 64, 48, 0.9)
    bag(cv, 50, 52, 0.95)


def ad_schedule(cv):
    board = Box(26, 20, 74, 84, 6)
    clip = Box(40, 14, 60, 26, 4)
    cv.fill((board | clip).grow(3), INK)
    cv.fill(board, rgb("#C8965A"))
    cv.fill(Box(31, 26, 69, 79, 3), WHITE)
    cv.fill(clip, GREY)
    for k in range(3):
        y = 38 + k * 14
        cv.fill(Circle(38, y, 3), GREEN)
        cv.fill(Box(45, y - 2, 63, y + 2, 2), rgb("#9FB1CC"))
    plus_badge(cv, 76, 76, 13)


def ad_boost(cv):
    # an hourglass with a bolt: the build finishes at once
    glass = Poly([(30, 20), (70, 20), (54, 50), (70, 80), (30, 80), (46, 50)], 3)
    caps = Box(24, 14, 76, 22, 3) | Box(24, 78, 76, 86, 3)
    cv.fill((glass | caps).grow(3), INK)
    cv.fill(glass, rgb("#E4F4FF"))
    cv.fill(Poly([(36, 26), (64, 26), (52, 46), (48, 46)]), rgb("#FFC93C"))
    cv.fill(Poly([(50, 60), (64, 78), (36, 78)]), rgb("#FFC93C"))
    cv.fill(caps, rgb("#B07A4A"))
    bolt = Poly([(82, 30), (68, 54), (78, 54), (72, 74), (90, 46), (80, 46), (86, 30)], 1)
    cv.fill(bolt.grow(2.5), INK)
    cv.fill(bolt, rgb("#FFD23F"))


def ad_ore(cv):
    meteor(cv, 40, 52, 0.8, trail=False)
    coin(cv, 76, 64, 16)
    coin(cv, 70, 40, 12)


def ads06(cv):
    tv = Box(12, 22, 88, 80, 12)
    cv.fill(tv.grow(3), INK)
    cv.fill(tv, vgrad(rgb("#FF8A5E"), rgb("#E8345E"), 22, 80))
    cv.fill(Inter(tv, Ellipse(50, 26, 40, 16)), (1, 1, 1, 0.2))
    play = Poly([(40, 34), (66, 51), (40, 68)], 3)
    cv.fill(Moved(play, dy=2), (0, 0, 0, 0.25))
    cv.fill(play, WHITE)


# ---- buttons and marks ----


def button(color):
    def draw(cv):
        x0, y0, x1, y1 = cv.extent()
        r = (y1 - y0) * 0.3
        outer = Box(x0 + 1.5, y0 + 1.5, x1 - 1.5, y1 - 1.5, r)
        cv.fill(outer, INK)
        cv.fill(Box(x0 + 4, y0 + 4, x1 - 4, y1 - 4, r - 2), darker(color, 0.25))
        face = Box(x0 + 4, y0 + 4, x1 - 4, y1 - 12, r - 2)
        cv.fill(face, vgrad(lighter(color, 0.25), color, y0, y1 - 12))
        cv.fill(Box(x0 + 12, y0 + 8, x1 - 12, y0 + 18, 5), (1, 1, 1, 0.25))

    return draw


def white_button(cv):
    x0, y0, x1, y1 = cv.extent()
    r = (y1 - y0) * 0.3
    cv.fill(Box(x0 + 1, y0 + 1, x1 - 1, y1 - 1, r), rgb("#C8C8C8"))
    cv.fill(Box(x0 + 1, y0 + 1, x1 - 1, y1 - 9, r), WHITE)


def btn_close(cv):
    face = Box(10, 10, 90, 90, 18)
    cv.fill(face.grow(3), INK)
    cv.fill(Box(10, 14, 90, 90, 18), darker(RED, 0.25))
    cv.fill(Box(10, 10, 90, 82, 18), vgrad(lighter(RED, 0.25), RED, 10, 82))
    cross = Seg(34, 32, 66, 62, 6.5) | Seg(66, 32, 34, 62, 6.5)
    cv.fill(Moved(cross, dy=2.5), (0, 0, 0, 0.25))
    cv.fill(cross, WHITE)


def schedule_standby(cv):
    slot = Box(4, 4, 96, 96, 16)
    cv.fill(slot, rgb("#0D1830C8"))
    cv.fill(Box(7, 7, 93, 93, 13) - Box(11, 11, 89, 89, 10), rgb("#3B5A8C"))


def schedule_lock(cv):
    shackle = Arc(50, 42, 16, 4.5, 270, 90) | Seg(34, 42, 34, 50, 4.5) | Seg(66, 42, 66, 50, 4.5)
    body = Box(24, 46, 76, 86, 8)
    cv.fill((shackle | body).grow(3), INK)
    cv.fill(shackle, rgb("#C9D3E3"))
    cv.fill(body, vgrad(rgb("#FFE27A"), rgb("#F0A020"), 46, 86))
    cv.fill(Circle(50, 62, 6) | Box(47, 62, 53, 76, 2), rgb("#6B4A10"))


def schedule_add(cv):
    cv.fill(Circle(50, 50, 40), INK)
    cv.fill(Circle(50, 50, 36), vgrad(lighter(GREEN, 0.3), darker(GREEN, 0.1), 14, 86))
    plus = Box(28, 44, 72, 56, 4) | Box(44, 28, 56, 72, 4)
    cv.fill(Moved(plus, dy=2.5), (0, 0, 0, 0.25))
    cv.fill(plus, WHITE)



# ---------------------------------------------------------------------------------------------------------
# The first-run guide's pointers


def guide_finger(cv):
    """A hand pointing up; its fingertip is the top middle of the picture."""
    index = Box(41, 3, 57, 58, 8)
    curled = Box(55, 38, 69, 60, 7) | Box(66, 42, 79, 62, 6.5)
    palm = Box(28, 46, 79, 88, 13)
    thumb = Seg(33, 66, 19, 47, 7.5)
    hand = index | curled | palm | thumb
    cuff = Box(31, 84, 76, 98, 4)
    cv.shadow(hand | cuff, dy=3.5)
    cv.item(hand, SKIN, line=3.5, light=0.2)
    cv.fill(Seg(49, 12, 49, 14, 3.5), (1, 1, 1, 0.55))
    cv.flat(Seg(57, 47, 57, 57, 0.9), darker(SKIN, 0.3))
    cv.flat(Seg(67, 49, 67, 59, 0.9), darker(SKIN, 0.3))
    cv.item(cuff, BLUE, line=3.5)


def guide_zoom(cv):
    """Two fingertips spreading apart along a diagonal: zoom the view."""
    for sx, sy in ((-1, -1), (1, 1)):
        tip = (50 + 46 * sx, 50 + 46 * sy)
        head = Poly([tip, (tip[0] - 17 * sx, tip[1] - 3 * sy), (tip[0] - 3 * sx, tip[1] - 17 * sy)], 1.5)
        shaft = Seg(50 + 26 * sx, 50 + 26 * sy, tip[0] - 8 * sx, tip[1] - 8 * sy, 4)
        cv.item(head | shaft, GOLD, line=3)
        cv.item(Circle(50 + 12 * sx, 50 + 12 * sy, 10), WHITE, line=3, light=0.0)
        cv.fill(Circle(50 + 12 * sx, 50 + 12 * sy, 4.5), alpha(BLUE, 0.55))


def solid(color):
    def draw(cv):
        x0, y0, x1, y1 = cv.extent()
        cv.fill(Box(x0 - 1, y0 - 1, x1 + 1, y1 + 1), color)

    return draw


def tip_bg(cv):
    x0, y0, x1, y1 = cv.extent()
    r = (y1 - y0) / 2 - 2
    cv.fill(Box(x0 + 2, y0 + 2, x1 - 2, y1 - 2, r), rgb("#F2B632"))
    cv.fill(Box(x0 + 10, y0 + 10, x1 - 10, y1 - 10, r - 8), rgb("#101C36E8"))


def reveal_rays(cv):
    cx, cy = 50, 50
    for k in range(12):
        a0, a1 = math.radians(k * 30 - 7), math.radians(k * 30 + 7)
        ray = Poly([(cx, cy), (cx + 60 * math.sin(a0), cy - 60 * math.cos(a0)),
                    (cx + 60 * math.sin(a1), cy - 60 * math.cos(a1))])
        cv.fill(Inter(ray, Circle(cx, cy, 49)), rgrad((1.0, 0.93, 0.55, 0.65), (1.0, 0.85, 0.3, 0.0), cx, cy, 49))
    cv.fill(Circle(cx, cy, 30), rgrad((1.0, 0.95, 0.7, 0.55), (1.0, 0.9, 0.5, 0.0), cx, cy, 30))


def new_worker(cv):
    cv.fill(Circle(50, 50, 44), alpha(lighter(BLUE, 0.4), 0.35))
    worker(cv, 50, 50, 1.05)
    plus_badge(cv, 78, 78, 12)
    cv.fill(Poly(star_pts(20, 24, 8, 3.5), 0.5), rgb("#FFE27A"))
    cv.fill(Poly(star_pts(82, 20, 6, 2.5), 0.5), rgb("#FFE27A"))


def logo(cv):
    # a white emblem, tinted by the loading screen: a ringed planet and a rocket on a plate
    x0, y0, x1, y1 = cv.extent()
    cv.fill(Box(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 12), WHITE)
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    grey = rgb("#5A6478")
    cv.fill(Circle(cx - 30, cy, 26), grey)
    ring = Moved(Ellipse(cx - 30, cy, 44, 11) - Ellipse(cx - 30, cy, 34, 6), deg=-15, ox=cx - 30, oy=cy)
    cv.fill(ring - Circle(cx - 30, cy, 28) | Inter(ring, Box(cx - 80, cy, cx + 20, cy + 40)), rgb("#8E97A8"))
    rocket = Moved(Ellipse(cx + 44, cy, 10, 26) | Poly([(cx + 34, cy + 14), (cx + 26, cy + 30), (cx + 38, cy + 24)]) |
                   Poly([(cx + 54, cy + 14), (cx + 62, cy + 30), (cx + 50, cy + 24)]), deg=30, ox=cx + 44, oy=cy)
    cv.fill(rocket, grey)
    cv.fill(Moved(Circle(cx + 44, cy - 6, 4), deg=30, ox=cx + 44, oy=cy), WHITE)
    stars(cv, (x0 + 8, y0 + 6, x1 - 8, y1 - 6), 7, 10, (0.55, 0.59, 0.66, 1))


def newworld_bg(cv):
    x0, y0, x1, y1 = cv.extent()
    cv.fill(Box(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 8), rgb("#0F1D36"))
    cv.fill(Box(x0 + 4, y0 + 4, x1 - 4, y1 - 4, 6), rgb("#1B2E4D"))


def newworld_top(cv):
    x0, y0, x1, y1 = cv.extent()
    cv.fill(Box(x0, y0, x1, y1, 8), rgb("#2F6BC2"))
    cv.fill(Box(x0, y0 + (y1 - y0) * 0.5, x1, y1), rgb("#2A60B0"))
    cv.fill(Box(x0, y1 - 4, x1, y1), rgb("#F2B632"))


def newworld_picture(cv):
    x0, y0, x1, y1 = cv.extent()
    cv.fill(Box(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 8), vgrad(rgb("#0B1030"), rgb("#24195A"), y0, y1))
    stars(cv, (x0 + 4, y0 + 4, x1 - 4, y1 - 4), 3, 40)
    planet(cv, "sand", x1 - 34, y0 + 34, 22)
    planet(cv, "blue", x0 + 40, y1 - 34, 30)
    cx, cy = (x0 + x1) / 2 + 6, (y0 + y1) / 2
    for k, (w, a) in enumerate(((10, 0.25), (6, 0.5))):
        cv.fill(Seg(cx - 10, cy + 10, cx - 40, cy + 40, w), alpha(rgb("#FFB347"), a))
    rocket = Moved(Ellipse(cx, cy, 10, 24) | Poly([(cx - 8, cy + 10), (cx - 18, cy + 26), (cx - 4, cy + 20)]) |
                   Poly([(cx + 8, cy + 10), (cx + 18, cy + 26), (cx + 4, cy + 20)]), deg=45, ox=cx, oy=cy)
    cv.fill(rocket.grow(3), INK)
    cv.fill(rocket, vgrad(WHITE, rgb("#B9C6D8"), cy - 24, cy + 24))
    cv.fill(Moved(Circle(cx, cy - 6, 5), deg=45, ox=cx, oy=cy).grow(1.5), INK)
    cv.fill(Moved(Circle(cx, cy - 6, 5), deg=45, ox=cx, oy=cy), rgb("#46C8F5"))


def space_window(w):
    kind = {1: "blue", 2: "sand", 3: "ice"}[w]

    def draw(cv):
        port = Circle(50, 50, 44)
        cv.fill(port.grow(3), INK)
        cv.fill(port, rgb("#B9C6D8"))
        inner = Circle(50, 50, 38)
        cv.fill(inner, vgrad(rgb("#0B1030"), rgb("#2A1E66"), 12, 88))
        stars(cv, (16, 16, 84, 84), w, 12)
        planet(cv, kind, 52, 54, 22)
        cv.fill(Ring(50, 50, 41, 3), rgb("#8E9BB0"))
        cv.gloss(34, 28, 12, 5, 0.3)

    return draw


# ---------------------------------------------------------------------------------------------------------
# Buildings, their parts and the facilities


ROOM_COLOURS = {
    "Cloister": rgb("#7FA8E8"), "Ring_support": rgb("#9FB1CC"), "WorkRoom": ORANGE, "MainRoom": BLUE,
    "RestRoom": rgb("#5FB0E8"), "GrowRoom": GREEN, "ResearchRoom": TEAL, "CommsTower": rgb("#D8E2F0"),
    "EnergyCenter": rgb("#FFC93C"), "SpaceRing": PURPLE, "Tarmac": rgb("#8C98AE"), "BaseBuild": rgb("#A98A74"),
}


def module(cv, color, cx=50, cy=56, w=60, h=40):
    """A base module: a rounded block with windows and a roof light."""
    body = Box(cx - w / 2, cy - h / 2, cx + w / 2, cy + h / 2, 10)
    cv.item(body, color)
    cv.fill(Box(cx - w / 2, cy + h / 2 - 10, cx + w / 2, cy + h / 2, 0) & body, darker(color, 0.15))
    for k in range(3):
        x = cx - w / 2 + 12 + k * (w - 24) / 2
        cv.fill(Circle(x, cy - 4, 5).grow(1.5), INK)
        cv.fill(Circle(x, cy - 4, 5), rgb("#9FE8FF"))


def sign_on(cv, cx, cy, r, draw):
    cv.fill(Circle(cx, cy, r + 3), INK)
    cv.fill(Circle(cx, cy, r), WHITE)
    draw(cv, cx, cy, r)


def num_pips(cv, n, cx=50, y=90, color=rgb("#FFD23F")):
    for k in range(n):
        x = cx + (k - (n - 1) / 2) * 14
        s = Poly(star_pts(x, y, 7, 3), 0.6)
        cv.fill(s.grow(2), INK)
        cv.fill(s, color)


def part_sign(kind):
    """The little sign of one kind of building part, drawn in a white disc of radius r."""

    def frame(cv, cx, cy, r):
        k = r / 30
        sq = Box(cx - 18 * k, cy - 18 * k, cx + 18 * k, cy + 18 * k) - Box(cx - 12 * k, cy - 12 * k, cx + 12 * k,
                                                                          cy + 12 * k)
        cv.fill(sq | Seg(cx - 15 * k, cy + 15 * k, cx + 15 * k, cy - 15 * k, 3 * k) |
                Seg(cx - 15 * k, cy - 15 * k, cx + 15 * k, cy + 15 * k, 3 * k), rgb("#5A6B8C"))

    def floor(cv, cx, cy, r):
        k = r / 30
        tile = Poly([(cx, cy - 14 * k), (cx + 24 * k, cy), (cx, cy + 14 * k), (cx - 24 * k, cy)])
        cv.fill(tile, rgb("#8C98AE"))
        cv.fill(Seg(cx - 12 * k, cy - 7 * k, cx + 12 * k, cy + 7 * k, 1.5 * k) |
                Seg(cx + 12 * k, cy - 7 * k, cx - 12 * k, cy + 7 * k, 1.5 * k), WHITE)

    def wall(cv, cx, cy, r):
        k = r / 30
        for row in range(3):
            off = 0 if row % 2 == 0 else 8
            for col in range(-2, 2):
                x = cx + (col * 16 + off) * k
                cv.fill(Inter(Box(x - 7 * k, cy + (row * 10 - 15) * k, x + 7 * k, cy + (row * 10 - 7) * k, 1.5 * k),
                              Box(cx - 20 * k, cy - 20 * k, cx + 20 * k, cy + 20 * k)), rgb("#D0783C"))

    def door(cv, cx, cy, r):
        k = r / 30
        cv.fill(Box(cx - 13 * k, cy - 20 * k, cx + 13 * k, cy + 20 * k, 4 * k), rgb("#5A6B8C"))
        cv.fill(Box(cx - 8 * k, cy - 15 * k, cx + 8 * k, cy - 2 * k, 2 * k), rgb("#9FE8FF"))
        cv.fill(Circle(cx + 7 * k, cy + 6 * k, 2.5 * k), rgb("#FFC93C"))

    def aisle(cv, cx, cy, r):
        k = r / 30
        cv.fill(Poly([(cx - 8 * k, cy - 20 * k), (cx + 8 * k, cy - 20 * k), (cx + 20 * k, cy + 20 * k),
                      (cx - 20 * k, cy + 20 * k)]), rgb("#8C98AE"))
        for y in (-10, 2, 14):
            cv.fill(Box(cx - 2 * k, cy + (y - 3) * k, cx + 2 * k, cy + (y + 3) * k), WHITE)

    def locker(cv, cx, cy, r):
        k = r / 30
        cv.fill(Box(cx - 16 * k, cy - 20 * k, cx + 16 * k, cy + 20 * k, 3 * k), rgb("#5F8FD0"))
        cv.fill(Box(cx - 1 * k, cy - 20 * k, cx + 1 * k, cy + 20 * k), rgb("#2A4A80"))
        for x in (-8, 8):
            for y in (-14, -10):
                cv.fill(Box(cx + (x - 5) * k, cy + y * k, cx + (x + 5) * k, cy + (y + 1.5) * k), rgb("#2A4A80"))
        cv.fill(Circle(cx - 4 * k, cy + 4 * k, 2 * k) | Circle(cx + 4 * k, cy + 4 * k, 2 * k), WHITE)

    def crate(cv, cx, cy, r):
        k = r / 30
        b = Box(cx - 18 * k, cy - 16 * k, cx + 18 * k, cy + 18 * k, 2 * k)
        cv.fill(b, rgb("#D9A45E"))
        cv.fill(b - Box(cx - 13 * k, cy - 11 * k, cx + 13 * k, cy + 13 * k), rgb("#A8743A"))
        cv.fill(Inter(Seg(cx - 13 * k, cy + 13 * k, cx + 13 * k, cy - 11 * k, 2.5 * k), b), rgb("#A8743A"))

    def sofa(cv, cx, cy, r):
        k = r / 30
        cv.fill(Box(cx - 20 * k, cy - 10 * k, cx + 20 * k, cy + 6 * k, 5 * k), rgb("#E8607A"))
        cv.fill(Box(cx - 24 * k, cy - 2 * k, cx + 24 * k, cy + 14 * k, 5 * k), rgb("#C8405A"))
        cv.fill(Box(cx - 20 * k, cy + 12 * k, cx - 16 * k, cy + 18 * k) | Box(cx + 16 * k, cy + 12 * k, cx + 20 * k,
                                                                               cy + 18 * k), rgb("#5A3A2A"))

    def bed(cv, cx, cy, r):
        k = r / 30
        cv.fill(Box(cx - 24 * k, cy - 16 * k, cx - 18 * k, cy + 16 * k, 2 * k), rgb("#8C5A3C"))
        cv.fill(Box(cx - 20 * k, cy - 2 * k, cx + 24 * k, cy + 10 * k, 3 * k), rgb("#5F8FD0"))
        cv.fill(Box(cx - 16 * k, cy - 10 * k, cx - 2 * k, cy - 2 * k, 3 * k), WHITE)
        cv.fill(Box(cx + 20 * k, cy - 2 * k, cx + 24 * k, cy + 16 * k), rgb("#8C5A3C"))

    def console(cv, cx, cy, r):
        k = r / 30
        cv.fill(Poly([(cx - 22 * k, cy + 4 * k), (cx + 22 * k, cy + 4 * k), (cx + 18 * k, cy + 18 * k),
                      (cx - 18 * k, cy + 18 * k)]), rgb("#5A6B8C"))
        cv.fill(Box(cx - 16 * k, cy - 18 * k, cx + 16 * k, cy + 2 * k, 3 * k), rgb("#26324F"))
        cv.fill(Box(cx - 12 * k, cy - 14 * k, cx + 12 * k, cy - 2 * k, 2 * k), rgb("#46C8F5"))
        for x in (-12, -4, 4, 12):
            cv.fill(Circle(cx + x * k, cy + 11 * k, 2 * k), rgb("#FFC93C") if x < 0 else GREEN)

    def computer(cv, cx, cy, r):
        k = r / 30
        cv.fill(Box(cx - 20 * k, cy - 18 * k, cx + 20 * k, cy + 8 * k, 3 * k), rgb("#26324F"))
        cv.fill(Box(cx - 16 * k, cy - 14 * k, cx + 16 * k, cy + 4 * k, 2 * k), rgb("#46C8F5"))
        cv.fill(Box(cx - 3 * k, cy + 8 * k, cx + 3 * k, cy + 14 * k) | Box(cx - 12 * k, cy + 14 * k, cx + 12 * k,
                                                                        cy + 18 * k, 2 * k), rgb("#5A6B8C"))
        cv.fill(Path([(cx - 10 * k, cy - 2 * k), (cx - 3 * k, cy - 9 * k), (cx + 3 * k, cy - 4 * k),
                      (cx + 10 * k, cy - 10 * k)], 1.6 * k), WHITE)

    def plant(cv, cx, cy, r):
        k = r / 30
        cv.fill(Poly([(cx - 12 * k, cy + 6 * k), (cx + 12 * k, cy + 6 * k), (cx + 9 * k, cy + 20 * k),
                      (cx - 9 * k, cy + 20 * k)]), rgb("#C8744A"))
        cv.fill(Seg(cx, cy + 6 * k, cx, cy - 8 * k, 1.8 * k), rgb("#2E8B47"))
        cv.fill(Moved(Ellipse(cx - 9 * k, cy - 8 * k, 10 * k, 5 * k), deg=-30, ox=cx - 9 * k, oy=cy - 8 * k) |
                Moved(Ellipse(cx + 9 * k, cy - 12 * k, 10 * k, 5 * k), deg=30, ox=cx + 9 * k, oy=cy - 12 * k),
                GREEN)

    def solar(cv, cx, cy, r):
        k = r / 30
        p = Poly([(cx - 16 * k, cy - 16 * k), (cx + 22 * k, cy - 16 * k), (cx + 16 * k, cy + 14 * k),
                  (cx - 22 * k, cy + 14 * k)])
        cv.fill(p, rgb("#2F6BD0"))
        for t in (-0.33, 0.33):
            cv.fill(Inter(Seg(cx + t * 44 * k + 3 * k, cy - 16 * k, cx + t * 44 * k - 3 * k, cy + 14 * k, 1.2 * k),
                          p), WHITE)
        cv.fill(Inter(Box(cx - 30 * k, cy - 1.2 * k, cx + 30 * k, cy + 1.2 * k), p), WHITE)
        cv.fill(Box(cx - 2 * k, cy + 14 * k, cx + 2 * k, cy + 20 * k), rgb("#5A6B8C"))

    def energy(cv, cx, cy, r):
        k = r / 30
        cv.fill(Circle(cx, cy, 18 * k), rgb("#FFE27A"))
        cv.fill(Poly([(cx + 3 * k, cy - 16 * k), (cx - 9 * k, cy + 3 * k), (cx, cy + 3 * k), (cx - 4 * k, cy + 16 * k),
                      (cx + 10 * k, cy - 4 * k), (cx + 1 * k, cy - 4 * k)]), rgb("#E0901A"))

    def base(cv, cx, cy, r):
        k = r / 30
        cv.fill(Poly([(cx - 12 * k, cy - 8 * k), (cx + 12 * k, cy - 8 * k), (cx + 22 * k, cy + 14 * k),
                      (cx - 22 * k, cy + 14 * k)], 2 * k), rgb("#5A6B8C"))
        cv.fill(Box(cx - 24 * k, cy + 12 * k, cx + 24 * k, cy + 18 * k, 2 * k), rgb("#3B4660"))
        cv.fill(Box(cx - 8 * k, cy - 18 * k, cx + 8 * k, cy - 8 * k, 2 * k), rgb("#9FB1CC"))

    def ring(cv, cx, cy, r):
        k = r / 30
        cv.fill(Ellipse(cx, cy, 22 * k, 12 * k) - Ellipse(cx, cy, 14 * k, 6 * k), PURPLE)
        cv.fill(Circle(cx, cy, 5 * k), rgb("#FFE27A"))

    def top(cv, cx, cy, r):
        k = r / 30
        spire = Poly([(cx, cy - 22 * k), (cx + 14 * k, cy + 8 * k), (cx - 14 * k, cy + 8 * k)], 2 * k)
        cv.fill(spire, rgb("#5A6B8C"))
        cv.fill(Box(cx - 16 * k, cy + 8 * k, cx + 16 * k, cy + 16 * k, 2 * k), rgb("#3B4660"))
        cv.fill(Circle(cx, cy - 22 * k, 4 * k), RED)

    def dish(cv, cx, cy, r):
        k = r / 30
        d = Moved(Inter(Circle(cx, cy - 2 * k, 20 * k), Box(cx - 30 * k, cy - 4 * k, cx + 30 * k, cy + 30 * k)), deg=-35,
                  ox=cx, oy=cy)
        cv.fill(Box(cx - 3 * k, cy + 4 * k, cx + 3 * k, cy + 18 * k) | Box(cx - 12 * k, cy + 15 * k, cx + 12 * k,
                                                                        cy + 20 * k, 2 * k), rgb("#5A6B8C"))
        cv.fill(d, rgb("#C9D3E3"))
        cv.fill(Seg(cx, cy + 4 * k, cx + 10 * k, cy - 12 * k, 1.4 * k) | Circle(cx + 11 * k, cy - 13 * k, 3 * k), RED)

    def fence(cv, cx, cy, r):
        k = r / 30
        for x in (-16, -5, 6, 17):
            cv.fill(Poly([(cx + (x - 4) * k, cy - 12 * k), (cx + x * k, cy - 18 * k), (cx + (x + 4) * k, cy - 12 * k),
                          (cx + (x + 4) * k, cy + 18 * k), (cx + (x - 4) * k, cy + 18 * k)]), rgb("#C8965A"))
        cv.fill(Box(cx - 22 * k, cy - 6 * k, cx + 22 * k, cy - 2 * k) | Box(cx - 22 * k, cy + 8 * k, cx + 22 * k,
                                                                         cy + 12 * k), rgb("#8C5A3C"))

    def research(cv, cx, cy, r):
        flask(cv, cx, cy + 2 * r / 30, r / 30 * 0.75)

    def pillar(cv, cx, cy, r):
        k = r / 30
        cv.fill(Box(cx - 7 * k, cy - 16 * k, cx + 7 * k, cy + 16 * k), rgb("#9FB1CC"))
        cv.fill(Box(cx - 13 * k, cy - 22 * k, cx + 13 * k, cy - 15 * k, 2 * k) |
                Box(cx - 13 * k, cy + 15 * k, cx + 13 * k, cy + 22 * k, 2 * k), rgb("#5A6B8C"))
        cv.fill(Box(cx - 2 * k, cy - 14 * k, cx + 2 * k, cy + 14 * k), rgb("#C9D3E3"))

    def cab(cv, cx, cy, r):
        k = r / 30
        cv.fill(Poly([(cx - 22 * k, cy + 12 * k), (cx - 10 * k, cy - 8 * k), (cx + 14 * k, cy - 8 * k),
                      (cx + 24 * k, cy + 12 * k)], 3 * k), rgb("#C9D3E3"))
        cv.fill(Poly([(cx - 8 * k, cy - 4 * k), (cx + 12 * k, cy - 4 * k), (cx + 18 * k, cy + 6 * k),
                      (cx - 13 * k, cy + 6 * k)], 1.5 * k), rgb("#46C8F5"))

    def core(cv, cx, cy, r):
        k = r / 30
        cv.fill(Circle(cx, cy, 18 * k), rgb("#5A6B8C"))
        cv.fill(Circle(cx, cy, 11 * k), rgb("#46C8F5"))
        cv.fill(Circle(cx, cy, 5 * k), WHITE)

    def tail(cv, cx, cy, r):
        k = r / 30
        cv.fill(Poly([(cx - 16 * k, cy + 16 * k), (cx - 2 * k, cy - 20 * k), (cx + 8 * k, cy - 20 * k),
                      (cx + 16 * k, cy + 16 * k)], 2 * k), RED)
        cv.fill(Box(cx - 20 * k, cy + 14 * k, cx + 20 * k, cy + 20 * k, 2 * k), rgb("#9FB1CC"))

    def wing_l(cv, cx, cy, r, flip=False):
        k = r / 30 * (-1 if flip else 1)
        cv.fill(Poly([(cx + 18 * k, cy - 6 * r / 30), (cx - 22 * k, cy + 10 * r / 30), (cx - 22 * k, cy + 16 * r / 30),
                      (cx + 18 * k, cy + 8 * r / 30)], 2 * r / 30), rgb("#C9D3E3"))
        cv.fill(Circle(cx - 18 * k, cy + 13 * r / 30, 3 * r / 30), RED)

    def rock(cv, cx, cy, r):
        meteor(cv, cx, cy, r / 30 * 0.65, trail=False)

    table = {
        "frame": frame, "floor": floor, "wall": wall, "door": door, "aisle": aisle, "locker": locker,
        "crate": crate, "sofa": sofa, "bed": bed, "console": console, "computer": computer, "plant": plant,
        "solar": solar, "energy": energy, "base": base, "ring": ring, "top": top, "dish": dish, "fence": fence,
        "research": research, "pillar": pillar, "cab": cab, "core": core, "tail": tail,
        "wingl": wing_l, "wingr": lambda cv, cx, cy, r: wing_l(cv, cx, cy, r, True), "rock": rock,
    }
    return table[kind]


def part_kind(icon):
    """The kind of sign a building part's icon shows, from the part's name."""
    rules = [("Solar", "solar"), ("SolarPanel", "solar"), ("Frame", "frame"), ("Floor", "floor"), ("Wall", "wall"),
             ("Door", "door"), ("Aisle", "aisle"), ("Locker", "locker"), ("Cabinet", "locker"),
             ("StorageBox", "crate"), ("Sofa", "sofa"), ("Bed", "bed"), ("Console", "console"),
             ("Computer", "computer"), ("PlantingArea", "plant"), ("EnergyRing", "ring"), ("EnergyTop", "top"),
             ("TowerTop", "top"), ("EnergyBase", "base"), ("TowerBase", "base"), ("_Base", "base"),
             ("EnergyCore", "core"), ("Ring_core", "core"), ("Core", "core"), ("Energy", "energy"),
             ("Transmitter", "dish"), ("Fence", "fence"), ("Research", "research"), ("Ring_post", "pillar"),
             ("Cab", "cab"), ("Tailwing", "tail"), ("WingL", "wingl"), ("WingR", "wingr"), ("Build", "rock")]
    for key, kind in rules:
        if key in icon:
            return kind
    return "frame"


def room_of(name):
    for key in sorted(ROOM_COLOURS, key=len, reverse=True):
        if name.startswith(key):
            return key
    if name.startswith("EX"):
        return "BaseBuild"
    return "Cloister"


def part_icon(icon, world):
    kind = part_kind(icon)
    room = room_of(icon)

    def draw(cv):
        badge(cv, WORLD[world]["badge"])
        sign = part_sign(kind)
        cv.fill(Circle(50, 50, 35), alpha(WHITE, 0.94))
        sign(cv, 50, 50, 37)
        # the building's colour as a small dot, so parts of one building read together
        cv.fill(Circle(80, 80, 11), INK)
        cv.fill(Circle(80, 80, 8), ROOM_COLOURS[room])

    return draw


def show_picture(room_type):
    """The picture of a whole building, shown when it is finished."""
    room = room_of(room_type)
    number = 0
    for ch in room_type:
        if ch.isdigit():
            number = int(ch)

    def draw(cv):
        cv.fill(Circle(50, 50, 47), alpha(lighter(ROOM_COLOURS[room], 0.3), 0.45))
        cv.fill(Circle(50, 50, 40), alpha(lighter(ROOM_COLOURS[room], 0.6), 0.35))
        ground = Ellipse(50, 80, 40, 9)
        cv.fill(ground.grow(2.5), INK)
        cv.fill(ground, rgb("#8C98AE"))
        c = ROOM_COLOURS[room]
        if room == "Cloister":
            arch = Box(18, 36, 82, 80, 6) - (Circle(50, 60, 18) | Box(32, 60, 68, 82))
            cv.item(arch, c)
            cv.fill(Box(18, 30, 82, 40, 4), darker(c, 0.25))
            cv.fill(Box(24, 50, 30, 76, 2) | Box(70, 50, 76, 76, 2), lighter(c, 0.35))
        elif room == "Ring_support":
            for x in (34, 66):
                cv.item(Box(x - 7, 22, x + 7, 80, 3), c)
            cv.fill(Seg(34, 30, 66, 70, 3) | Seg(66, 30, 34, 70, 3), darker(c, 0.35))
            cv.item(Box(22, 16, 78, 26, 4), darker(c, 0.1))
        elif room in ("WorkRoom", "MainRoom", "RestRoom", "ResearchRoom"):
            module(cv, c, 50, 60, 66, 38)
            if room == "WorkRoom":
                sign_on(cv, 50, 30, 16, lambda cv_, x, y, r: cv_.fill(wrench(0.42, x, y + 2), rgb("#5A6B8C")))
            else:
                kind = {"MainRoom": "computer", "RestRoom": "bed", "ResearchRoom": "research"}[room]
                sign_on(cv, 50, 30, 16, part_sign(kind))
            if room == "MainRoom":
                cv.fill(Seg(74, 42, 80, 18, 1.8) | Circle(80, 16, 3.5), RED)
        elif room == "GrowRoom":
            dome = Inter(Circle(50, 80, 36), Box(10, 40, 90, 80))
            cv.fill(dome.grow(3), INK)
            cv.fill(dome, alpha(rgb("#BFF5FF"), 0.85))
            for x in (-20, 0, 20):
                cv.fill(Seg(50 + x, 80, 50 + x * 0.6, 46, 1.2), alpha(WHITE, 0.8))
            part_sign("plant")(cv, 38, 68, 14)
            part_sign("plant")(cv, 62, 70, 12)
        elif room == "CommsTower":
            tower = Poly([(44, 80), (48, 30), (52, 30), (56, 80)], 1)
            cv.item(tower | Box(36, 74, 64, 80, 2), c)
            cv.fill(Seg(46, 60, 54, 50, 1.5) | Seg(54, 60, 46, 50, 1.5), darker(c, 0.35))
            part_sign("dish")(cv, 50, 30, 20)
        elif room == "EnergyCenter":
            cv.item(Box(28, 52, 72, 80, 6), rgb("#5A6B8C"))
            cv.fill(Circle(50, 40, 20).grow(3), INK)
            cv.fill(Circle(50, 40, 20), rgrad(WHITE, c, 50, 40, 20))
            cv.fill(Ring(50, 40, 26, 2.5), alpha(c, 0.8))
            part_sign("energy")(cv, 50, 40, 12)
        elif room == "SpaceRing":
            ringshape = Ellipse(50, 52, 40, 20) - Ellipse(50, 52, 28, 11)
            cv.item(ringshape, c)
            cv.fill(Seg(50, 32, 50, 72, 3), darker(c, 0.2))
            cv.fill(Circle(50, 52, 7).grow(2.5), INK)
            cv.fill(Circle(50, 52, 7), rgb("#FFE27A"))
        elif room == "Tarmac":
            pad = Ellipse(50, 70, 38, 12)
            cv.item(pad, rgb("#5A6B8C"))
            cv.fill(Ellipse(50, 70, 26, 7) - Ellipse(50, 70, 22, 5), rgb("#FFC93C"))
            fighter(cv, 50, 46, 0.55)
        else:  # the meteorite mine's stages
            meteor(cv, 50, 58, 0.8, trail=False)
            if room_type != "BaseBuild":
                cv.item(Box(30, 24, 70, 38, 4), rgb("#5A6B8C"))
                cv.fill(Seg(36, 38, 36, 54, 2) | Seg(64, 38, 64, 54, 2), INK)
        if number:
            num_pips(cv, number, 50, 92)

    return draw


def machine_icon(kind, step=None, world=None):
    def draw(cv):
        color = WORLD[world]["badge"] if world else {"PressingMachine": BLUE, "PunchingMachine": TEAL,
                                                     "FortifyMachine": RED, "PackagingMachine": ORANGE,
                                                     "UpdaterMachine": PURPLE, "Portal": rgb("#2FB5C8")}[kind]
        badge(cv, color)
        if kind == "PressingMachine":
            frame = Box(26, 22, 74, 30, 3) | Box(26, 22, 34, 78, 3) | Box(66, 22, 74, 78, 3) | Box(22, 72, 78, 80, 3)
            cv.fill(frame.grow(2.5), INK)
            cv.fill(frame, rgb("#DCE3EE"))
            cv.fill(Box(46, 30, 54, 46), GREY)
            cv.fill(Box(36, 44, 64, 52, 2), rgb("#FFC93C"))
            cv.fill(Box(38, 64, 62, 72, 1), WORLD[1]["alloy"])
        elif kind == "PunchingMachine":
            body = Box(30, 20, 70, 44, 5)
            cv.fill(body.grow(2.5), INK)
            cv.fill(body, rgb("#DCE3EE"))
            drill = Poly([(42, 44), (58, 44), (50, 64)])
            cv.fill(drill.grow(2), INK)
            cv.fill(drill, rgb("#FFC93C"))
            cv.fill(Box(26, 68, 74, 78, 3), GREY)
            cv.fill(Circle(50, 72, 3), INK)
        elif kind == "FortifyMachine":
            anvil = Poly([(26, 50), (74, 50), (66, 60), (60, 60), (64, 76), (36, 76), (40, 60), (34, 60)], 2)
            cv.fill(anvil.grow(2.5), INK)
            cv.fill(anvil, rgb("#DCE3EE"))
            hammer(cv, 56, 36, 0.65, deg=-30)
        elif kind == "PackagingMachine":
            parcel(cv, rgb("#D9A45E"), WORLD[1]["chip"], 50, 52)
        elif kind == "UpdaterMachine":
            chip(cv, WORLD[1]["chip"], 46, 56, 0.5)
            up = Poly([(68, 20), (82, 36), (74, 36), (74, 50), (62, 50), (62, 36), (54, 36)], 1.5)
            cv.fill(up.grow(2.5), INK)
            cv.fill(up, rgb("#FFD23F"))
        elif kind == "Portal":
            cv.fill(Ring(50, 50, 22, 7).grow(2.5), INK)
            cv.fill(Circle(50, 50, 20), rgrad(rgb("#E0FBFF"), rgb("#46C8F5"), 50, 50, 20))
            cv.fill(Arc(50, 50, 12, 2.5, 0, 200), WHITE)
            cv.fill(Ring(50, 50, 22, 7), rgb("#8E9BB0"))
            for a in range(0, 360, 45):
                t = math.radians(a)
                cv.fill(Circle(50 + 22 * math.sin(t), 50 - 22 * math.cos(t), 2.2), rgb("#5FF0FF"))
        else:  # a lift point: the platform and what it brings up
            mat = {"AlloyPoint": "alloy", "ChipPoint": "chip", "EnergyBarPoint": "energy"}[kind]
            p = WORLD[world]
            rails = Box(24, 18, 30, 80, 2) | Box(70, 18, 76, 80, 2)
            cv.fill(rails.grow(2.5), INK)
            cv.fill(rails, rgb("#DCE3EE"))
            if mat == "alloy":
                ingot(cv, p["alloy"], 50, 50, 0.42)
            elif mat == "chip":
                chip(cv, p["chip"], 50, 52, 0.38)
            else:
                battery(cv, p["energy"], 50, 52, 0.36)
            plat = Box(22, 68, 78, 76, 3)
            cv.fill(plat.grow(2.5), INK)
            cv.fill(plat, rgb("#FFC93C"))
            up = Poly([(50, 80), (56, 86), (44, 86)])
            cv.fill(up, WHITE)
        if step:
            num_pips(cv, step, 50, 88)

    return draw


# ---------------------------------------------------------------------------------------------------------
# The catalogue: every picture, its folder and its size


def build_list_pictures(add):
    """The marks of the building list and the facility window rows: the NEW tag, the "more above / below"
    chevrons of the lists and the striped cover of a part under construction."""

    def new_tag(cv):
        x0, y0, x1, y1 = cv.extent()
        r = (y1 - y0) * 0.45
        cv.fill(Box(x0 + 1, y0 + 1, x1 - 1, y1 - 1, r), INK)
        cv.fill(Box(x0 + 3, y0 + 3, x1 - 3, y1 - 3, r - 2), vgrad(lighter(RED, 0.2), darker(RED, 0.1), y0, y1))
        cv.fill(Box(x0 + 10, y0 + 6, x1 - 10, y0 + 12, 3), (1, 1, 1, 0.3))

    def chevron(up):
        def draw(cv):
            x0, y0, x1, y1 = cv.extent()
            cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
            h = (y1 - y0) * 0.22
            w = (x1 - x0) * 0.34
            tip, base = (cy - h, cy + h) if up else (cy + h, cy - h)
            shape = Seg(cx - w, base, cx, tip, 7) | Seg(cx, tip, cx + w, base, 7)
            cv.fill(shape.grow(3), INK)
            cv.fill(shape, GOLD)

        return draw

    def working(cv):
        x0, y0, x1, y1 = cv.extent()
        face = Box(x0 + 1, y0 + 1, x1 - 1, y1 - 1, 10)
        cv.fill(face, INK)
        inner = Box(x0 + 4, y0 + 4, x1 - 4, y1 - 4, 8)
        cv.fill(inner, rgb("#E0A526"))
        k = x0 - (y1 - y0)
        while k < x1:
            cv.fill(Inter(Poly([(k, y1), (k + 12, y1), (k + 12 + (y1 - y0), y0), (k + (y1 - y0), y0)]), inner),
                    rgb("#C98A14"))
            k += 26
        cv.fill(Box(x0 + 4, y0 + 4, x1 - 4, y0 + 12, 6), (1, 1, 1, 0.2))

    add("build_new", "Space", 84, 36, new_tag)
    add("build_more_up", "Space", 64, 32, chevron(True))
    add("build_more_down", "Space", 64, 32, chevron(False))
    add("build_working", "Space", 240, 90, working)


def read_table(name):
    path = os.path.join(ROOT, "tables", name + ".txt")
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    head = lines[1].split("\t")
    return [dict(zip(head, line.split("\t"))) for line in lines[2:] if line.strip()]


def catalogue():
    """name -> (folder under resources/Atlas/UI, width, height, draw)"""
    cat = {}

    def add(name, folder, w, h, draw):
        cat[name] = (folder, w, h, draw)

    # money and gems
    add("money44", "Space", 96, 96, lambda cv: coin(cv))
    add("money47", "Space", 96, 96, lambda cv: coin(cv))
    add("icon_coin", "Space", 64, 64, lambda cv: coin(cv))
    add("Diamond00", "Space", 96, 96, lambda cv: gem(cv))
    add("icon_diamond", "Space", 96, 96, lambda cv: gem(cv))
    add("ads06", "ADReward", 80, 80, ads06)

    # the materials of each world
    for w in (1, 2, 3):
        p = WORLD[w]
        folder = "SS_w%d" % w
        add("Mateirlas_w%d" % w, folder, 120, 96, lambda cv, w=w: bundle(cv, w))
        add("Alloy_w%d" % w, folder, 96, 96, lambda cv, p=p: ingot(cv, p["alloy"]))
        add("Chip_w%d" % w, folder, 96, 96, lambda cv, p=p: chip(cv, p["chip"]))
        add("EnergyBar_w%d" % w, folder, 96, 96, lambda cv, p=p: battery(cv, p["energy"]))
        add("AlloyParts_w%d" % w, folder, 96, 96, lambda cv, p=p: cog(cv, p["alloy"]))
        add("AlloyPlate_w%d" % w, folder, 96, 96, lambda cv, p=p: plates(cv, p["alloy"]))
        add("AlloyS_w%d" % w, folder, 96, 96, lambda cv, p=p: armour(cv, p["alloy"], p["energy"]))
        add("PackagedChip_w%d" % w, folder, 96, 96, lambda cv, p=p: parcel(cv, rgb("#D9A45E"), p["chip"]))
        add("SmartChip_w%d" % w, folder, 96, 96, lambda cv, p=p: smart_chip(cv, p["chip"], p["energy"]))
        add("Space_%d" % w, "Planet", 96, 96, space_window(w))

    # planets
    for row in read_table("planet"):
        kinds = {"planet_earth": "earth", "planet_jupiter": "jupiter", "planet_saturn": "saturn"}
        kind = kinds.get(row["Icon"], "blue")
        add(row["Icon"], "Planet", 128, 128, lambda cv, k=kind: planet(cv, k, 50, 50, 32))

    # visitors: the main screen's badge and the window's picture
    pictures = {"Satellite": satellite, "Alien": alien, "Autobots": fighter, "Gold": coin_pile}
    colours = {"Satellite": BLUE, "Alien": PURPLE, "Autobots": RED, "Gold": ORANGE}
    for row in read_table("fighter"):
        kind = row["FighterType"]
        pic = pictures.get(kind, satellite)
        add(row["MainIcon"], "Space", 112, 112,
            lambda cv, pic=pic, c=colours.get(kind, BLUE): (badge(cv, c), pic(cv, 50, 50, 0.62)))
        add(row["Icon"], "Space", 128, 128, lambda cv, pic=pic: pic(cv, 50, 50, 0.9))

    # daily sign-in rewards
    for row in read_table("sign"):
        icon = row["Icon"]
        draw = {"icon_diamond": lambda cv: gem(cv), "icon_robot": lambda cv: robot(cv, 50, 52, 0.9),
                "icon_airship": lambda cv: airship(cv, 50, 54, 1.0)}.get(icon, lambda cv: coin(cv))
        if icon not in cat:
            add(icon, "Space", 96, 96, draw)

    # main screen features (the pictures there are 76 × 68)
    feats = {
        "icon_setting": (GREY, g_setting), "icon_upgrade": (GREEN, g_upgrade), "icon_map": (BLUE, g_map),
        "icon_gifts": (rgb("#E0507E"), g_gift), "icon_meteorite": (rgb("#7C5A48"), g_meteor),
        "icon_meteorite_build": (rgb("#7C5A48"), g_meteor_build), "icon_planet": (PURPLE, g_planet),
        "icon_sign": (ORANGE, g_sign), "icon_spin": (rgb("#E8B020"), g_spin),
    }
    for name, (c, sign) in feats.items():
        add(name, "Space", 96, 86 if name != "icon_setting" else 96, icon_badge(c, sign))
    add("icon_worker", "Space", 64, 64, icon_badge(ORANGE, g_worker))
    add("icon_researcher", "Space", 64, 64, icon_badge(TEAL, g_researcher))
    add("icon_buildings", "Space", 204, 86, buildings_picture)
    add("icon_facilities", "Space", 204, 86, facilities_picture)

    # upgrades
    ups = {"WorkerSpeed": (BLUE, g_speed), "WorkerCapacity": (ORANGE, g_capacity),
           "ResearcherIncome": (GREEN, g_income), "ResearcherSpeed": (PURPLE, g_bolt)}
    for row in read_table("upgrade"):
        c, sign = ups.get(row["UpgradeType"], (BLUE, g_upgrade))
        add(row["IconName"], "Space", 96, 96, icon_badge(c, sign))

    # offers
    offers = {"ad_worker": (ORANGE, ad_worker), "ad_researcher": (TEAL, ad_researcher),
              "ad_manager": (BLUE, ad_manager), "ad_miner": (rgb("#A98A74"), ad_miner),
              "ad_flybag": (rgb("#5FB0E8"), ad_flybag), "ad_schedule": (GREEN, ad_schedule),
              "ad_boost": (rgb("#FFC93C"), ad_boost), "ad_ore": (ORANGE, ad_ore)}
    for name, (c, draw) in offers.items():
        add(name, "ADReward", 144, 120, offer(c, draw))

    # buttons, marks and backgrounds
    add("btn_green", "Space", 192, 60, button(GREEN))
    add("btn_gray", "Space", 192, 60, button(GREY))
    add("btn_ok", "Space", 156, 54, white_button)
    add("btn_close", "Space", 80, 80, btn_close)
    add("schedule_standby", "Space", 96, 96, schedule_standby)
    add("schedule_lock", "Space", 64, 64, schedule_lock)
    add("schedule_add", "Space", 64, 64, schedule_add)
    add("transparent", "Space", 4, 4, lambda cv: None)
    add("world_mask", "Space", 4, 4, solid(WHITE))
    add("loading_bg", "Space", 4, 4, solid(WHITE))
    add("progress_fill", "Space", 4, 4, solid(WHITE))
    add("logo", "Space", 200, 100, logo)
    add("tip_bg", "Space", 310, 52, tip_bg)
    add("reveal_rays", "Space", 256, 256, reveal_rays)
    add("spin_wheel", "Space", 320, 320, spin_wheel(len(read_table("spin"))))
    add("spin_pointer", "Space", 64, 80, spin_pointer)
    add("sound_on", "Space", 96, 96, lambda cv: speaker(cv, True))
    add("sound_off", "Space", 96, 96, lambda cv: speaker(cv, False))
    add("music_on", "Space", 96, 96, lambda cv: speaker(cv, True, note=True))
    add("music_off", "Space", 96, 96, lambda cv: speaker(cv, False, note=True))
    add("rate_stars", "Space", 240, 100, rate_stars)
    add("new_worker", "Space", 128, 128, new_worker)
    add("newworld_bg", "Space", 160, 205, newworld_bg)
    add("newworld_top", "Space", 320, 60, newworld_top)
    add("newworld_picture", "Space", 280, 240, newworld_picture)
    add("guide_finger", "Space", 96, 96, guide_finger)
    add("guide_zoom", "Space", 160, 160, guide_zoom)

    build_list_pictures(add)

    # buildings, their parts and the facilities
    parts = read_table("buildingitemdata")
    for row in parts:
        if row["ShowIcon"] not in cat:
            add(row["ShowIcon"], "Machine/Room", 128, 128, show_picture(row["BuildingType"]))
        for w in (1, 2, 3):
            name = "%s_w%d" % (row["Icon"], w)
            if name not in cat:
                add(name, "SS_w%d" % w, 80, 80, part_icon(row["Icon"], w))
    for row in read_table("facilitydata"):
        kind = row["FacilityType"]
        if kind in ("AlloyPoint", "ChipPoint", "EnergyBarPoint"):
            for w in (1, 2, 3):
                add("M%s_w%d" % (row["Icon"], w), "Machine", 96, 96, machine_icon(kind, world=w))
        else:
            for step in (1, 2, 3, 4):
                add("M%s_L%d" % (row["Icon"], step), "Machine", 96, 96, machine_icon(kind, step=step))
    return cat


def render(entry):
    folder, w, h, draw = entry
    cv = Canvas(w, h)
    draw(cv)
    return cv


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--only", help="write only the pictures whose names contain this text")
    ap.add_argument("--sheet", help="also write one sheet with the written pictures")
    ap.add_argument("--list", action="store_true", help="print the catalogue and exit")
    ap.add_argument("--out", default=OUT, help="folder to write into (default: resources/Atlas/UI)")
    args = ap.parse_args(argv)
    cat = catalogue()
    names = sorted(n for n in cat if not args.only or args.only in n)
    if args.list:
        for n in names:
            folder, w, h, _ = cat[n]
            print("%s\t%dx%d\tAtlas/UI/%s/%s.png" % (n, w, h, folder, n))
        return 0
    done = []
    for n in names:
        folder, w, h, _ = cat[n]
        cv = render(cat[n])
        data = cv.rgba()
        path = os.path.join(args.out, folder, n + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        blob = png_bytes(w, h, data)
        old = None
        if os.path.exists(path):
            with open(path, "rb") as f:
                old = f.read()
        if old != blob:
            with open(path, "wb") as f:
                f.write(blob)
        done.append((n, w, h, data))
    if args.sheet:
        write_sheet(args.sheet, done)
    print("%d pictures" % len(done))
    return 0


def write_sheet(path, done, cell=136, cols=12):
    rows = (len(done) + cols - 1) // cols
    W, H = cols * cell, rows * cell
    out = bytearray(W * H * 4)
    for k in range(0, len(out), 4):
        out[k:k + 4] = b"\x2a\x3a\x5c\xff"
    for idx, (n, w, h, data) in enumerate(done):
        ox = (idx % cols) * cell + (cell - min(w, cell)) // 2
        oy = (idx // cols) * cell + (cell - min(h, cell)) // 2
        step = max(1.0, max(w, h) / float(cell - 8))
        tw, th = int(w / step), int(h / step)
        for y in range(th):
            for x in range(tw):
                sx, sy = int(x * step), int(y * step)
                s = (sy * w + sx) * 4
                a = data[s + 3] / 255.0
                d = ((oy + y) * W + ox + x) * 4
                for c in range(3):
                    out[d + c] = int(data[s + c] * a + out[d + c] * (1 - a))
    with open(path, "wb") as f:
        f.write(png_bytes(W, H, out))


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
