#!/usr/bin/python3
"""Draws every picture of the program into resources/pictures/.

Run with Debian's Python and python3-pil:  /usr/bin/python3 resources/make_pictures.py
The PNG files are committed, so building the program never runs this script.

Larger pictures are drawn at 8 times their size and reduced with an area
filter, which gives clean anti-aliased edges at the exact pixel size.
The 16 by 16 pictures are pixel maps written out by hand below, so that
every pixel is sharp.
"""

import os
import sys

from PIL import Image, ImageDraw, ImageFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "pictures")

SS = 8  # supersampling factor of the drawn pictures
SCALE = 1  # 1 for the pictures themselves, 2 for their @2x variants

FONT_CJK = "/usr/share/fonts/truetype/arphic/uming.ttc"  # fonts-arphic-uming
FONT_SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"  # fonts-dejavu-core
FONT_SERIF_BI = "/usr/share/fonts/truetype/dejavu/DejaVuSerif-BoldItalic.ttf"  # fonts-dejavu-extra

SILVER = (192, 192, 192, 255)


def rgb(h, a=255):
    h = h.lstrip("#")
    return (int(h[0:2], 16), int(h[2:4], 16), int(h[4:6], 16), a)


class Canvas:
    """A picture drawn in target-pixel coordinates at SS times the size."""

    def __init__(self, w, h, bg=(0, 0, 0, 0)):
        self.w, self.h = w, h
        self.im = Image.new("RGBA", (w * SS, h * SS), bg)
        self.d = ImageDraw.Draw(self.im)

    @staticmethod
    def _p(pts):
        return [(x * SS, y * SS) for x, y in pts]

    def poly(self, pts, fill=None, outline=None, width=1.0):
        self.d.polygon(self._p(pts), fill=fill)
        if outline is not None:
            self.line(list(pts) + [pts[0]], outline, width)

    def rect(self, x0, y0, x1, y1, fill=None, outline=None, width=1.0):
        if fill is not None:
            self.d.rectangle([x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1], fill=fill)
        if outline is not None:
            w = width * SS
            self.d.rectangle([x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1],
                             outline=outline, width=int(w))

    def rrect(self, x0, y0, x1, y1, r, fill=None, outline=None, width=1.0):
        self.d.rounded_rectangle([x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1],
                                 radius=r * SS, fill=fill, outline=outline,
                                 width=int(width * SS) if outline else 0)

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=1.0):
        self.d.ellipse([x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1], fill=fill,
                       outline=outline, width=int(width * SS) if outline else 0)

    def line(self, pts, fill, width=1.0, round_caps=True):
        p = self._p(pts)
        self.d.line(p, fill=fill, width=int(width * SS), joint="curve")
        if round_caps:
            r = width * SS / 2
            for x, y in (p[0], p[-1]):
                self.d.ellipse([x - r, y - r, x + r, y + r], fill=fill)

    def arc(self, x0, y0, x1, y1, start, end, fill, width=1.0):
        self.d.arc([x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1], start, end,
                   fill=fill, width=int(width * SS))

    def chord(self, x0, y0, x1, y1, start, end, fill):
        self.d.chord([x0 * SS, y0 * SS, x1 * SS - 1, y1 * SS - 1], start, end, fill=fill)

    def text(self, x, y, s, font_path, size, fill, anchor="mm", stroke=0.0, stroke_fill=None,
             index=0):
        f = ImageFont.truetype(font_path, int(size * SS), index=index)
        self.d.text((x * SS, y * SS), s, font=f, fill=fill, anchor=anchor,
                    stroke_width=int(stroke * SS), stroke_fill=stroke_fill)

    def radial(self, cx, cy, r, inner, outer, hx, hy):
        """A disc of radius r whose colour runs from inner at the highlight
        point (hx, hy) to outer at the far edge."""
        size = int(2 * r * SS)
        disc = Image.new("RGBA", (size, size), (0, 0, 0, 0))
        px = disc.load()
        ox, oy = (cx - r) * SS, (cy - r) * SS
        reach = 2.0 * r * SS
        for j in range(size):
            for i in range(size):
                dx, dy = i + 0.5 - r * SS, j + 0.5 - r * SS
                if dx * dx + dy * dy > (r * SS) ** 2:
                    continue
                hd = ((ox + i - hx * SS) ** 2 + (oy + j - hy * SS) ** 2) ** 0.5
                t = min(1.0, hd / reach)
                px[i, j] = tuple(int(inner[k] + (outer[k] - inner[k]) * t) for k in range(4))
        self.im.alpha_composite(disc, (int(ox), int(oy)))

    def result(self):
        return self.im.resize((self.w * SCALE, self.h * SCALE), Image.BOX)


def pixmap(rows, palette):
    """A picture from a list of equal-length strings; '.' is transparent."""
    h, w = len(rows), len(rows[0])
    im = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    px = im.load()
    for y, row in enumerate(rows):
        if len(row) != w:
            raise ValueError("row %d has %d pixels, not %d" % (y, len(row), w))
        for x, c in enumerate(row):
            if c != ".":
                px[x, y] = palette[c]
    return im


def grey(im, lift=40, keep=0.72):
    """The grey version of a coloured picture: its brightness, lightened a little."""
    out = im.copy()
    px = out.load()
    for y in range(out.height):
        for x in range(out.width):
            r, g, b, a = px[x, y]
            v = int(lift + keep * (0.299 * r + 0.587 * g + 0.114 * b))
            px[x, y] = (v, v, v, a)
    return out


def save(im, name, size):
    if SCALE != 1:
        size = (size[0] * SCALE, size[1] * SCALE)
        name = name.replace(".png", "@%dx.png" % SCALE)
    if im.size != size:
        raise ValueError("%s is %dx%d, expected %dx%d" % ((name,) + im.size + size))
    im.save(os.path.join(OUT, name), optimize=True)
    print("%-22s %dx%d" % (name, im.width, im.height))


# Main window toolbar, 32 by 32 -------------------------------------------

OUTLINE = rgb("3a3a3a")


def tb_balance():
    c = Canvas(32, 32)
    gold, dark = rgb("e0a810"), rgb("8a6200")
    c.poly([(10, 29), (22, 29), (19.5, 26), (12.5, 26)], fill=gold, outline=dark, width=1)
    c.rect(15, 7, 17, 26.5, fill=dark)
    c.ellipse(13.5, 3.5, 18.5, 8.5, fill=gold, outline=dark, width=1)
    c.line([(4, 10), (28, 10)], dark, 2)
    for x in (6, 26):
        c.line([(x, 10.5), (x - 4, 20)], dark, 0.9)
        c.line([(x, 10.5), (x + 4, 20)], dark, 0.9)
        c.chord(x - 5.5, 14, x + 5.5, 25, 0, 180, dark)
        c.chord(x - 4.5, 15.5, x + 4.5, 23.5, 0, 180, gold)
    c.ellipse(3, 15.5, 7.5, 20, fill=rgb("e23030"), outline=rgb("8a1010"), width=0.8)
    c.ellipse(24.5, 15.5, 29, 20, fill=rgb("2f6fe0"), outline=rgb("123a8a"), width=0.8)
    return c.result()


def tb_clear():
    c = Canvas(32, 32)
    # sweep marks left behind by the eraser
    c.line([(3, 27), (14, 27)], rgb("9a9a9a"), 1.2)
    c.line([(5, 29.5), (12, 29.5)], rgb("b8b8b8"), 1.2)
    body = [(6, 20), (18, 6), (28, 14), (16, 28)]
    c.poly(body, fill=rgb("f08aa8"))
    c.poly([(6, 20), (12, 13), (22, 21), (16, 28)], fill=rgb("4a7fe0"))
    c.poly([(12, 13), (18, 6), (28, 14), (22, 21)], fill=rgb("f7b8c9"))
    c.line([(12, 13), (22, 21)], OUTLINE, 1)
    c.poly(body, outline=OUTLINE, width=1.4)
    return c.result()


def page(c, x0, y0, x1, y1, fill, edge, fold=5):
    c.poly([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)],
           fill=fill, outline=edge, width=1.2)
    c.poly([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)],
           fill=rgb("d8e2f0"), outline=edge, width=1)


def tb_copy():
    c = Canvas(32, 32)
    blue = rgb("2a5db0")
    page(c, 4, 3, 19, 22, rgb("ffffff"), blue)
    for y in (9, 12, 15, 18):
        c.line([(7, y), (15, y)], rgb("7da3dc"), 1.2)
    page(c, 12, 10, 28, 29, rgb("fffbe6"), blue)
    for y in (16, 19, 22, 25):
        c.line([(15, y), (24.5, y)], rgb("2a5db0"), 1.2)
    return c.result()


def tb_library():
    c = Canvas(32, 32)
    books = [
        (5, 23, 27, 29, "c83c3c", "7a1a1a"),
        (7, 16.5, 26, 22.5, "3c9a3c", "1a5a1a"),
        (4, 10, 25, 16, "3a6cd0", "1a3a80"),
    ]
    for x0, y0, x1, y1, col, dk in books:
        c.rrect(x0, y0, x1, y1, 1.2, fill=rgb(col), outline=rgb(dk), width=1.2)
        c.rect(x1 - 4, y0 + 1.2, x1 - 1.2, y1 - 1.2, fill=rgb("f4efe0"))
        c.line([(x1 - 4, y0 + 1.5), (x1 - 4, y1 - 1.5)], rgb(dk), 0.8)
        c.line([(x0 + 3, (y0 + y1) / 2), (x0 + 9, (y0 + y1) / 2)], rgb("f3d36a"), 1.2)
    # a bookmark
    c.poly([(19, 3), (22, 3), (22, 11), (20.5, 9.5), (19, 11)], fill=rgb("f0b020"),
           outline=rgb("8a6200"), width=0.8)
    return c.result()


def tb_help():
    c = Canvas(32, 32)
    c.ellipse(2.5, 2.5, 29.5, 29.5, fill=rgb("1f5fc8"))
    c.ellipse(4, 4, 28, 28, fill=rgb("3f86ea"))
    c.ellipse(7, 5, 22, 14, fill=rgb("6fa6f2"))
    c.text(16, 16.5, "?", FONT_SANS_BOLD, 21, rgb("ffffff"))
    return c.result()


def tb_exit():
    c = Canvas(32, 32)
    c.rect(4, 3, 19, 29, fill=rgb("5b3a1c"))
    c.poly([(6, 5), (17, 3), (17, 29), (6, 27)], fill=rgb("b0773e"), outline=rgb("5b3a1c"),
           width=1)
    c.ellipse(13.5, 15, 16, 17.5, fill=rgb("f0c040"))
    green, dk = rgb("2fae3a"), rgb("176b1e")
    arrow = [(17, 13.5), (23, 13.5), (23, 9), (30, 16), (23, 23), (23, 18.5), (17, 18.5)]
    c.poly(arrow, fill=green, outline=dk, width=1.1)
    return c.result()


# Library buttons, 38 by 38 -----------------------------------------------

DISC_GREY = (rgb("f4f4f4"), rgb("8e8e8e"), rgb("6a6a6a"))
DISC_PINK = (rgb("ffe6f0"), rgb("e0709e"), rgb("a83e6c"))


def disc(c, colours):
    inner, outer, rim = colours
    c.ellipse(1, 1, 37, 37, fill=rim)
    c.radial(19, 19, 17, inner, outer, 12, 11)


def sym_new(c):
    yel, dk = rgb("f2c640"), rgb("8a6a10")
    c.poly([(8, 13), (15, 13), (17, 15), (28, 15), (28, 29), (8, 29)], fill=rgb("d9a826"),
           outline=dk, width=1)
    page(c, 12, 8, 25, 25, rgb("ffffff"), rgb("3a5a9a"), fold=4)
    for y in (13, 16, 19):
        c.line([(14.5, y), (21.5, y)], rgb("7da3dc"), 1)
    c.poly([(8, 29), (10.5, 19), (31, 19), (28, 29)], fill=yel, outline=dk, width=1)


def sym_insert(c):
    tan, dk = rgb("c98a4a"), rgb("6a3e14")
    for i, x in enumerate((11, 15, 19, 23)):
        top = 9 + (i % 2) * 2
        c.rect(x - 2.5, top, x + 3.5, 20, fill=rgb("ffffff"), outline=rgb("5a6a8a"), width=0.8)
        c.rect(x - 1.5, top - 2, x + 1.5, top + 0.5, fill=rgb(("e05050", "50a0e0")[i % 2]))
    c.poly([(7, 17), (31, 17), (29, 30), (9, 30)], fill=tan, outline=dk, width=1.1)
    c.rrect(16, 21.5, 22, 24.5, 1, fill=rgb("f0d890"), outline=dk, width=0.8)


def sym_modify(c):
    c.poly([(8, 8), (23, 8), (23, 30), (8, 30)], fill=rgb("ffffff"), outline=rgb("5a6a8a"),
           width=1)
    c.line([(10, 13), (20, 13)], rgb("b0c4e4"), 1)
    c.line([(10, 17), (18, 17)], rgb("b0c4e4"), 1)
    c.line([(10, 26), (11.5, 23.5), (13, 26), (14.5, 23.5), (15.5, 25)], rgb("2a5db0"), 1.1)
    # a hand holding a pencil whose tip rests on the page
    skin, skin_dk = rgb("f5c9a0"), rgb("a0704a")
    ox, oy = -2.5, 2.5

    def P(pts):
        return [(x + ox, y + oy) for x, y in pts]

    c.ellipse(21 + ox, 13 + oy, 31 + ox, 23 + oy, fill=skin, outline=skin_dk, width=0.9)
    c.poly(P([(28.5, 5), (31.5, 8), (21, 20.5), (18, 17.5)]), fill=rgb("f3c21a"),
           outline=rgb("7a5a00"), width=0.9)
    c.poly(P([(28.5, 5), (31.5, 8), (33, 6.5), (30, 3.5)]), fill=rgb("e87a9a"),
           outline=rgb("7a3a4a"), width=0.8)
    c.poly(P([(18, 17.5), (21, 20.5), (17, 22)]), fill=rgb("f0d8b0"), outline=rgb("7a5a00"),
           width=0.8)
    c.poly(P([(17.9, 20.6), (18.9, 21.5), (17, 22)]), fill=rgb("303030"))
    c.ellipse(18.5 + ox, 17.5 + oy, 24.5 + ox, 22.5 + oy, fill=skin, outline=skin_dk, width=0.9)


def sym_delete(c):
    metal, dk = rgb("8aa4c0"), rgb("2e4660")
    c.poly([(11, 13), (27, 13), (25.5, 31), (12.5, 31)], fill=metal, outline=dk, width=1.1)
    for x in (15, 19, 23):
        c.line([(x, 15.5), (x - 0.2 * (x - 19), 28.5)], dk, 1)
    c.rrect(9, 9.5, 29, 13, 1, fill=rgb("a8bed6"), outline=dk, width=1)
    c.rrect(16, 7, 22, 10, 1, fill=rgb("a8bed6"), outline=dk, width=1)
    c.poly([(13, 9), (17.5, 3.5), (20.5, 6.5), (17, 9)], fill=rgb("ffffff"),
           outline=rgb("6a6a6a"), width=0.8)


def sym_find(c):
    sea, dk = rgb("2f7fe0"), rgb("1a3f80")
    c.ellipse(8, 8, 30, 30, fill=sea)
    land = rgb("3cae4a")
    c.poly([(11, 14), (15, 11), (19, 12), (18, 16), (20, 19), (16, 22), (13, 20), (12, 17)],
           fill=land)
    c.poly([(21, 22), (25, 20), (28, 22), (27, 26), (23, 28), (21, 25)], fill=land)
    c.poly([(22, 10.5), (25, 11), (26.5, 14), (23.5, 14.5)], fill=land)
    c.arc(8, 8, 30, 30, 0, 360, dk, 1.2)
    c.arc(13.5, 8, 24.5, 30, 0, 360, rgb("cfe3ff"), 0.7)
    c.line([(8.6, 19), (29.4, 19)], rgb("cfe3ff"), 0.7, round_caps=False)
    c.ellipse(11, 10, 17, 14, fill=rgb("ffffff", 110))


def sym_sort(c):
    dk = rgb("303030")
    bars = [(10, 23, "e04848"), (15, 18, "f0b020"), (20, 13, "3cae4a"), (25, 8, "3a6cd0")]
    for x, top, col in bars:
        c.rect(x, top, x + 4, 29, fill=rgb(col), outline=dk, width=0.8)
    c.line([(8, 8.5), (8, 29.5), (30.5, 29.5)], dk, 1.3)


def sym_go(c):
    wood, dk = rgb("b0773e"), rgb("5b3a1c")
    c.rect(17.5, 7, 20.5, 32, fill=wood, outline=dk, width=0.8)
    c.poly([(9, 9), (26, 9), (30, 12.5), (26, 16), (9, 16)], fill=rgb("3cae4a"), outline=dk,
           width=1)
    c.poly([(12, 18), (29, 18), (29, 25), (12, 25), (8, 21.5)], fill=rgb("e04848"), outline=dk,
           width=1)
    c.line([(12, 12.5), (22, 12.5)], rgb("ffffff"), 1)
    c.line([(15, 21.5), (25, 21.5)], rgb("ffffff"), 1)


LIBRARY_BUTTONS = [
    ("imgNew", sym_new),
    ("imgInsert", sym_insert),
    ("imgModify", sym_modify),
    ("imgDelete", sym_delete),
    ("imgFind", sym_find),
    ("imgSort", sym_sort),
    ("imgGo", sym_go),
]


def library_button(symbol, colours):
    c = Canvas(38, 38)
    disc(c, colours)
    symbol(c)
    return c.result()


# 16 by 16 pixel maps ------------------------------------------------------

CONNECTORS = [
    [  # 0: a single line
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        ".##############.",
        ".##############.",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
    ],
    [  # 1: a double line
        "................",
        "................",
        "................",
        "................",
        "................",
        ".##############.",
        ".##############.",
        "................",
        "................",
        ".##############.",
        ".##############.",
        "................",
        "................",
        "................",
        "................",
        "................",
    ],
    [  # 2: an arrow to the right
        "................",
        "................",
        "................",
        "................",
        "..........#.....",
        "..........##....",
        "..........###...",
        ".##############.",
        ".##############.",
        "..........###...",
        "..........##....",
        "..........#.....",
        "................",
        "................",
        "................",
        "................",
    ],
    [  # 3: two half-arrows, right above and left below
        "................",
        "................",
        "..........#.....",
        "..........##....",
        "..........###...",
        ".##############.",
        ".##############.",
        "................",
        "................",
        ".##############.",
        ".##############.",
        "...###..........",
        "....##..........",
        ".....#..........",
        "................",
        "................",
    ],
]

CONNECTOR_NORMAL = {"#": rgb("202020")}
CONNECTOR_HOT = {"#": rgb("0a4fd8")}

CLOSE = [  # a door standing open, with a red arrow going out
    "................",
    "..########......",
    "..#ddddd##......",
    "..#ddd#ww#......",
    "..#dd#www#......",
    "..#dd#www#..r...",
    "..#dd#www#..rr..",
    "..#dd#wkw#rrrrr.",
    "..#dd#www#rrrrrr",
    "..#dd#www#rrrrr.",
    "..#dd#www#..rr..",
    "..#dd#www#..r...",
    "..#dd#www#......",
    "..#ddd#ww#......",
    "..#dddd#w#......",
    "..########......",
]
CLOSE_PAL = {"#": rgb("4a2e12"), "d": rgb("303030"), "w": rgb("c08a4e"),
             "k": rgb("f0c040"), "r": rgb("d02828")}

BTN_OK = [  # a green tick
    "................",
    "................",
    "..............#.",
    ".............#g#",
    "............#gg#",
    "...........#gg#.",
    "..#.......#gg#..",
    ".#g#.....#gg#...",
    ".#gg#...#gg#....",
    "..#gg#.#gg#.....",
    "...#gg#gg#......",
    "....#ggg#.......",
    ".....#g#........",
    "......#.........",
    "................",
    "................",
]
BTN_OK_PAL = {"#": rgb("0f6a1a"), "g": rgb("2fbf3a")}

BTN_CANCEL = [  # a red cross
    "................",
    "................",
    "..##.......##...",
    ".#rr#.....#rr#..",
    ".#rrr#...#rrr#..",
    "..#rrr#.#rrr#...",
    "...#rrr#rrr#....",
    "....#rrrrr#.....",
    ".....#rrr#......",
    "....#rrrrr#.....",
    "...#rrr#rrr#....",
    "..#rrr#.#rrr#...",
    ".#rrr#...#rrr#..",
    ".#rr#.....#rr#..",
    "..##.......##...",
    "................",
]
BTN_CANCEL_PAL = {"#": rgb("7a0e0e"), "r": rgb("e03232")}

TREE_FOLDER = [  # an open yellow folder
    "................",
    "................",
    ".####...........",
    "#yyyy#..........",
    "#yyyyy#######...",
    "#yyyyyyyyyyyy#..",
    "#yyy##########..",
    "#yy#ooooooooooo#",
    "#yy#oooooooooo#.",
    "#y#oooooooooo#..",
    "#y#oooooooooo#..",
    "##oooooooooo#...",
    "##oooooooooo#...",
    "#############...",
    "................",
    "................",
]
TREE_FOLDER_PAL = {"#": rgb("8a6200"), "y": rgb("e8b830"), "o": rgb("fde07a")}

TREE_BOOK = [  # a blue book with white pages
    "................",
    "...###########..",
    "..#bbbbbbbbbb#..",
    "..#bBBBBBBBBb#..",
    "..#bbbbbbbbbb#..",
    "..#bbbllllbbb#..",
    "..#bbbbbbbbbb#..",
    "..#bbbbbbbbbb#..",
    "..#bbbbbbbbbb#..",
    "..#bbbbbbbbbb#..",
    "..#bbbbbbbbbb#..",
    "..#bbbbbbbbbb#..",
    "..#b#########...",
    "..#bwwwwwwwww#..",
    "...##########...",
    "................",
]
TREE_BOOK_PAL = {"#": rgb("102a70"), "b": rgb("2e62d0"), "B": rgb("6f9cf0"),
                 "l": rgb("f2d060"), "w": rgb("ffffff")}

APP16 = [  # the application icon at 16 by 16: a flask on a blue tile
    ".##############.",
    "#BBBBBBBBBBBBBB#",
    "#BBBBB####BBBBB#",
    "#BBBBB#ww#BBBBB#",
    "#BBBBB#ww#BBBBB#",
    "#BBBBB#ww#BBBBB#",
    "#BBBB#wwww#BBBB#",
    "#BBBB#wwww#BBBB#",
    "#BBB#wwwwww#BBB#",
    "#BBB#gggggg#BBB#",
    "#BB#gglgggg#BBB#",
    "#BB#ggggglgg#BB#",
    "#B#gglggggggg#B#",
    "#B############B#",
    "#BBBBBBBBBBBBBB#",
    ".##############.",
]
APP16_PAL = {"#": rgb("123a80"), "B": rgb("2f6fd8"), "w": rgb("f4f8ff"),
             "g": rgb("3fcf58"), "l": rgb("c8ffd0")}


# Application icon, drawn ---------------------------------------------------

def app_icon(size):
    s = size / 32.0
    c = Canvas(size, size)

    def P(pts):
        return [(x * s, y * s) for x, y in pts]

    c.rrect(0.5 * s, 0.5 * s, 31.5 * s, 31.5 * s, 6 * s, fill=rgb("123a80"))
    c.rrect(1.5 * s, 1.5 * s, 30.5 * s, 30.5 * s, 5 * s, fill=rgb("2f6fd8"))
    c.rrect(2.5 * s, 2.5 * s, 29.5 * s, 16 * s, 4.5 * s, fill=rgb("4a86e8"))
    flask = [(12.5, 4), (19.5, 4), (19.5, 5.5), (18.5, 5.5), (18.5, 12), (26, 26.5),
             (25, 28), (7, 28), (6, 26.5), (13.5, 12), (13.5, 5.5), (12.5, 5.5)]
    c.poly(P(flask), fill=rgb("f4f8ff"), outline=rgb("0e2a60"), width=1.2 * s)
    liquid = [(10.3, 18), (21.7, 18), (25.2, 26.2), (24.5, 27.2), (7.5, 27.2), (6.8, 26.2)]
    c.poly(P(liquid), fill=rgb("3fcf58"))
    c.line(P([(10.3, 18), (21.7, 18)]), rgb("1f9a38"), 0.8 * s)
    for x, y, r in ((13, 23, 1.4), (18, 21, 1.0), (20, 25, 1.2), (16, 14.5, 0.9), (15, 9, 0.7)):
        c.ellipse((x - r) * s, (y - r) * s, (x + r) * s, (y + r) * s, fill=rgb("d8ffe0"))
    # equals sign on the flask: the balanced equation
    c.rect(22.5 * s, 6 * s, 29 * s, 7.6 * s, fill=rgb("ffd84a"))
    c.rect(22.5 * s, 9.4 * s, 29 * s, 11 * s, fill=rgb("ffd84a"))
    return c.result()


# Welcome and start pictures ------------------------------------------------

def small_flask(c, x, y, h):
    """A flask h pixels high whose top left corner is at x, y."""
    s = h / 24.0

    def P(pts):
        return [(x + px * s, y + py * s) for px, py in pts]

    flask = [(6, 0), (12, 0), (12, 1.5), (11, 1.5), (11, 8), (17.5, 21.5), (16.5, 23),
             (1.5, 23), (0.5, 21.5), (7, 8), (7, 1.5), (6, 1.5)]
    c.poly(P(flask), fill=rgb("f4f8ff"), outline=rgb("1a3a80"), width=1.1)
    c.poly(P([(4.4, 14), (13.6, 14), (16.8, 21), (16.2, 22), (1.8, 22), (1.2, 21)]),
           fill=rgb("e8485a"))
    for bx, by, r in ((7, 18.5, 1.2), (11, 17, 0.9), (9.5, 10.5, 0.8), (8.5, 5, 0.6)):
        c.ellipse(x + (bx - r) * s, y + (by - r) * s, x + (bx + r) * s, y + (by + r) * s,
                  fill=rgb("ffe0e4") if by > 13 else rgb("8fb6ef"))


def colour_text(im, x, y, pieces, font, stroke=1):
    """Writes pieces of (text, colour, outline colour) one after the other from x."""
    d = ImageDraw.Draw(im)
    for s, col, edge in pieces:
        d.text((x, y), s, font=font, fill=col, stroke_width=stroke, stroke_fill=edge)
        x += d.textlength(s, font=font)
    return x


def welcome():
    c = Canvas(148, 31)
    small_flask(c, 5, 2, 27)
    im = c.result()
    font = ImageFont.truetype(FONT_CJK, 26 * SCALE, index=1)  # AR PL UMing CN
    pieces = [("欢", rgb("e02828"), rgb("901010")), ("迎", rgb("f08a10"), rgb("985000")),
              ("使", rgb("22a032"), rgb("0e6018")), ("用", rgb("2a5fd8"), rgb("10307a"))]
    width = sum(ImageDraw.Draw(im).textlength(s, font=font) for s, _, _ in pieces)
    x0 = 30 * SCALE + (148 * SCALE - 30 * SCALE - width) / 2
    colour_text(im, x0, SCALE, pieces, font, stroke=SCALE)
    return im


def image_start():
    im = Image.new("RGBA", (268 * SCALE, 35 * SCALE), SILVER)
    font = ImageFont.truetype(FONT_SERIF_BI, 22 * SCALE)
    d = ImageDraw.Draw(im)
    pieces = [("Start ", rgb("d81e1e"), rgb("6a0a0a")),
              ("with ", rgb("ffd21a"), rgb("6a5000")),
              ("Orvel", rgb("1e9e2e"), rgb("0a4a12"))]
    width = sum(d.textlength(s, font=font) for s, _, _ in pieces)
    # a soft shadow first, then the letters with a thin dark edge
    shadow = Image.new("RGBA", im.size, (0, 0, 0, 0))
    colour_text(shadow, (268 * SCALE - width) / 2 + 2 * SCALE, 6 * SCALE,
                [(s, rgb("808080"), rgb("808080")) for s, _, _ in pieces], font, stroke=SCALE)
    im.alpha_composite(shadow)
    colour_text(im, (268 * SCALE - width) / 2, 4 * SCALE, pieces, font, stroke=SCALE)
    return im


# The connector sprite, pixel for pixel as the drawing code expects --------

def connector_sprite():
    im = Image.new("RGBA", (84, 7), SILVER)
    px = im.load()
    black = (0, 0, 0, 255)

    def run(t, row, x0, x1):
        for x in range(x0, x1 + 1):
            px[21 * t + x, row] = black

    run(0, 3, 1, 19)
    run(1, 2, 1, 19)
    run(1, 4, 1, 19)
    run(2, 3, 1, 19)
    for row in (2, 4):
        run(2, row, 17, 18)
    for row in (1, 5):
        run(2, row, 16, 16)
    run(3, 2, 1, 19)
    run(3, 4, 1, 19)
    run(3, 1, 17, 18)
    run(3, 0, 16, 16)
    run(3, 5, 2, 3)
    run(3, 6, 4, 4)
    return im


# Sharp 2x variants of the 16 by 16 pictures -------------------------------
# Drawn as shapes on the 16-pixel grid of the hand-made maps (which stay the
# 1x pictures), so a doubled pixel map never stands in for a 2x picture.

def connector_shape(i, colour):
    c = Canvas(16, 16)
    rows = {0: [7], 1: [5, 9], 2: [7], 3: [5, 9]}[i]
    for y in rows:
        c.rect(1, y, 15, y + 2, fill=colour)
    if i == 2:
        c.poly([(10, 4), (14.5, 8), (10, 12)], fill=colour)
    if i == 3:
        c.poly([(10, 2), (14, 5), (14, 7), (10, 7)], fill=colour)
        c.poly([(6, 14), (2, 11), (2, 9), (6, 9)], fill=colour)
    return c.result()


def close_shape():
    c = Canvas(16, 16)
    pal = CLOSE_PAL
    c.rect(2, 1, 10, 16, fill=pal["#"])
    c.rect(3, 2, 9, 15, fill=pal["d"])
    c.poly([(6, 3.5), (9, 2), (9, 15), (6, 13.5)], fill=pal["w"], outline=pal["#"], width=0.8)
    c.ellipse(7, 7, 8.5, 8.5, fill=pal["k"])
    c.poly([(10, 7), (13, 7), (13, 5), (16, 8.5), (13, 12), (13, 10), (10, 10)], fill=pal["r"])
    return c.result()


def ok_shape():
    c = Canvas(16, 16)
    tick = [(2, 8), (6.5, 12.5), (14.5, 3)]
    c.line(tick, BTN_OK_PAL["#"], 3.2)
    c.line(tick, BTN_OK_PAL["g"], 1.8)
    return c.result()


def cancel_shape():
    c = Canvas(16, 16)
    for line in ([(2.5, 3), (13, 13.5)], [(13, 3), (2.5, 13.5)]):
        c.line(line, BTN_CANCEL_PAL["#"], 3.4)
    for line in ([(2.5, 3), (13, 13.5)], [(13, 3), (2.5, 13.5)]):
        c.line(line, BTN_CANCEL_PAL["r"], 2)
    return c.result()


def doubled(rows, palette):
    """A pixel map at twice the size, each pixel a 2 by 2 block (the tree
    pictures, whose hand-drawn shapes have no simpler outline)."""
    im = pixmap(rows, palette)
    return im.resize((im.width * SCALE, im.height * SCALE), Image.NEAREST)


def main_2x():
    """The @2x variants of the pictures the windows show."""
    global SCALE
    SCALE = 2
    toolbar = [tb_balance, tb_clear, tb_copy, tb_library, tb_help, tb_exit]
    for i, draw in enumerate(toolbar):
        hot = draw()
        save(grey(hot), "toolbar%d.png" % i, (32, 32))
        save(hot, "toolbar%d_hot.png" % i, (32, 32))
    for i in range(len(CONNECTORS)):
        save(connector_shape(i, CONNECTOR_NORMAL["#"]), "connector%d.png" % i, (16, 16))
        save(connector_shape(i, CONNECTOR_HOT["#"]), "connector%d_hot.png" % i, (16, 16))
    save(close_shape(), "close.png", (16, 16))
    save(welcome(), "welcome.png", (148, 31))
    for name, symbol in LIBRARY_BUTTONS:
        save(library_button(symbol, DISC_GREY), name + "0.png", (38, 38))
        save(library_button(symbol, DISC_PINK), name + ".png", (38, 38))
    save(image_start(), "ImageStart.png", (268, 35))
    save(doubled(TREE_FOLDER, TREE_FOLDER_PAL), "tree_folder.png", (16, 16))
    save(doubled(TREE_BOOK, TREE_BOOK_PAL), "tree_book.png", (16, 16))
    save(ok_shape(), "btnOK.png", (16, 16))
    save(cancel_shape(), "btnCancel.png", (16, 16))
    SCALE = 1


def main():
    os.makedirs(OUT, exist_ok=True)
    toolbar = [tb_balance, tb_clear, tb_copy, tb_library, tb_help, tb_exit]
    for i, draw in enumerate(toolbar):
        hot = draw()
        save(grey(hot), "toolbar%d.png" % i, (32, 32))
        save(hot, "toolbar%d_hot.png" % i, (32, 32))
    for i, rows in enumerate(CONNECTORS):
        save(pixmap(rows, CONNECTOR_NORMAL), "connector%d.png" % i, (16, 16))
        save(pixmap(rows, CONNECTOR_HOT), "connector%d_hot.png" % i, (16, 16))
    save(pixmap(CLOSE, CLOSE_PAL), "close.png", (16, 16))
    save(connector_sprite(), "equals.png", (84, 7))
    save(welcome(), "welcome.png", (148, 31))
    for name, symbol in LIBRARY_BUTTONS:
        save(library_button(symbol, DISC_GREY), name + "0.png", (38, 38))
        save(library_button(symbol, DISC_PINK), name + ".png", (38, 38))
    save(image_start(), "ImageStart.png", (268, 35))
    save(pixmap(TREE_FOLDER, TREE_FOLDER_PAL), "tree_folder.png", (16, 16))
    save(pixmap(TREE_BOOK, TREE_BOOK_PAL), "tree_book.png", (16, 16))
    save(pixmap(BTN_OK, BTN_OK_PAL), "btnOK.png", (16, 16))
    save(pixmap(BTN_CANCEL, BTN_CANCEL_PAL), "btnCancel.png", (16, 16))
    # the Windows icon of the executable, with the hand-made small sizes
    big = app_icon(256)
    small = [pixmap(APP16, APP16_PAL), app_icon(32), app_icon(48)]
    big.save(os.path.join(HERE, "app.ico"), sizes=[(16, 16), (32, 32), (48, 48), (256, 256)],
             append_images=small)
    print("%-22s 16, 32, 48, 256" % "../app.ico")
    main_2x()
    return 0


if __name__ == "__main__":
    sys.exit(main())
