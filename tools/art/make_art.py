#!/usr/bin/env python3
"""Draws Wrenlow's ten gift art files (art/*.WLX).

Each picture is painted on a canvas of (glyph, colour) cells and written as
code page 437 with ANSI colour escapes, CR LF line ends and a reset at the
end. Only printable glyphs are used: bytes below 0x20 mean something to the
board (0x03 starts a colour code), so hearts and smileys are drawn, not typed.
Nor is "|" or 0x8D (i grave): WWIV's FTN exporter may take a "|" as a code or
drop it, and removes 0x8D, so a line is drawn with "│".

Run from the repository root: python3 tools/art/make_art.py
"""

import argparse
import os

WIDTH = 79
HEIGHT = 20

# Colour letters: lower case the normal colour, upper case the bright one.
COLOURS = {"k": 0, "r": 1, "g": 2, "y": 3, "b": 4, "m": 5, "c": 6, "w": 7}


def sgr(colour):
    code = COLOURS[colour.lower()]
    bright = colour.isupper() or colour == "k"
    return "\x1b[0;%s3%dm" % ("1;" if bright else "", code)


class Canvas:
    def __init__(self, height):
        self.cells = [[(" ", "w")] * WIDTH for _ in range(height)]

    def put(self, x, y, glyph, colour):
        if glyph != " ":
            self.cells[y][x] = (glyph, colour)

    def text(self, x, y, text, colour):
        for i, ch in enumerate(text):
            self.put(x + i, y, ch, colour)

    def centre(self, y, text, colour):
        self.text((WIDTH - len(text)) // 2, y, text, colour)

    def sprite(self, x, y, rows, roles, palette):
        """rows: glyph lines; roles: same-shaped lines of palette keys, where a
        space keeps the key to its left."""
        for dy, (row, role) in enumerate(zip(rows, roles)):
            key = None
            role = role.ljust(len(row))
            for dx, glyph in enumerate(row):
                if role[dx] != " ":
                    key = role[dx]
                if glyph != " ":
                    self.put(x + dx, y + dy, glyph, palette.get(key, key))

    def fill(self, x, y, w, h, glyph, colour):
        for dy in range(h):
            for dx in range(w):
                self.put(x + dx, y + dy, glyph, colour)

    def pixels(self, x0, y0, w, rows, colour_at):
        """Paints at twice the vertical resolution with half blocks:
        colour_at(px, py) gives the colour of a pixel or None for none."""
        for cy in range(rows):
            for cx in range(w):
                top, bottom = colour_at(cx, 2 * cy), colour_at(cx, 2 * cy + 1)
                if top and bottom:
                    self.put(x0 + cx, y0 + cy, "█" if top == bottom else "▀", top)
                elif top:
                    self.put(x0 + cx, y0 + cy, "▀", top)
                elif bottom:
                    self.put(x0 + cx, y0 + cy, "▄", bottom)

    def frame(self, x, y, w, h, colour, double=True):
        tl, tr, bl, br, hz, vt = ("╔", "╗", "╚", "╝", "═", "║") if double else ("┌", "┐", "└", "┘", "─", "│")
        self.put(x, y, tl, colour)
        self.put(x + w - 1, y, tr, colour)
        self.put(x, y + h - 1, bl, colour)
        self.put(x + w - 1, y + h - 1, br, colour)
        for dx in range(1, w - 1):
            self.put(x + dx, y, hz, colour)
            self.put(x + dx, y + h - 1, hz, colour)
        for dy in range(1, h - 1):
            self.put(x, y + dy, vt, colour)
            self.put(x + w - 1, y + dy, vt, colour)

    def encode(self):
        rows = []
        for row in self.cells:
            while row and row[-1][0] == " ":
                row = row[:-1]
            rows.append(row)
        while rows and not rows[-1]:
            rows.pop()
        assert len(rows) <= HEIGHT, "too tall"
        out = []
        current = None
        for n, row in enumerate(rows):
            line = ""
            for glyph, colour in row:
                if glyph != " " and colour != current:
                    line += sgr(colour)
                    current = colour
                line += glyph
            if n == len(rows) - 1:
                line += "\x1b[0m"
            out.append(line)
        data = ("\r\n".join(out) + "\r\n").encode("cp437")
        assert all(b >= 0x20 or b in (0x0D, 0x0A, 0x1B) for b in data), "control byte in art"
        # An FTN exporter may take "|" as a code or drop it, and removes 0x8D.
        assert b"|" not in data and b"\x8d" not in data, "byte FTN export changes in art"
        return data


# ---- Shared pieces -----------------------------------------------------------

BLOOM = [
    " ▄▓██▓▄ ",
    "██▓▒▒▓██",
    " ▀▓██▓▀ ",
]
BLOOM_ROLES = [
    " p",
    "p  c  p",
    " p",
]

def sparkle_row(canvas, y, x0, x1, colours, step=6):
    glyphs = "∙°·*"
    for i, x in enumerate(range(x0, x1, step)):
        canvas.put(x, y, glyphs[i % len(glyphs)], colours[i % len(colours)])


# ---- The ten gifts -------------------------------------------------------------

def flowers():
    c = Canvas(HEIGHT)
    c.frame(2, 0, 75, 3, "g")
    c.centre(1, "A bouquet of fresh flowers, picked just for you", "Y")
    heads = [(14, 4, "R"), (24, 3, "M"), (35, 4, "Y"), (45, 3, "R"), (55, 4, "M")]
    for x, y, colour in heads:
        c.sprite(x, y, BLOOM, BLOOM_ROLES, {"p": colour, "c": "Y" if colour != "Y" else "y"})
    # Stems gather into the wrap.
    stems = [(17, 7, "\\"), (18, 8, "\\"), (19, 9, "\\"), (27, 6, "│"), (27, 7, "│"), (27, 8, "\\"),
             (38, 7, "│"), (38, 8, "│"), (38, 9, "│"), (48, 6, "│"), (48, 7, "│"), (48, 8, "/"),
             (58, 7, "/"), (57, 8, "/"), (56, 9, "/")]
    for x, y, g in stems:
        c.put(x, y, g, "g")
    for x, y in [(22, 7), (52, 7), (33, 8), (43, 8)]:
        c.text(x, y, "▄█▀", "G")
    # Paper cone, shaded, and its ribbon.
    cone = [
        "▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄",
        " ▀▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▀ ",
        "   ▓▓▓▓▓▓▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▓▓▓▓▓▓   ",
        "     ▒▒▒▒▒▒▒▒░░░░░░░░░░░▒▒▒▒▒▒▒     ",
        "       ▒▒▒▒░░░░░░░░░░░░░░░▒▒▒▒       ",
        "         ░░░░░░░░░░░░░░░░░░░         ",
        "           ░░░░░░░░░░░░░░░           ",
        "             ▀▀▀▀▀▀▀▀▀▀▀▀▀           ",
    ]
    for dy, row in enumerate(cone):
        for dx, g in enumerate(row):
            c.put(20 + dx, 10 + dy, g, "C" if g in "▄▀" else "c")
    c.text(33, 12, "▄▀▄", "R")
    c.text(32, 13, "▀▄█▄▀", "R")
    c.text(36, 14, "\\", "r")
    c.text(34, 14, "/", "r")
    c.centre(18, "~ with love and sunshine ~", "M")
    return c


def love_note():
    c = Canvas(HEIGHT)
    w, rows = 24, 9

    def heart(px, py):
        x = (px + 0.5 - w / 2) / (w / 2) * 1.25
        y = 1.25 - (py + 0.5) / (2 * rows) * 2.4
        if (x * x + y * y - 1) ** 3 - x * x * y ** 3 > 0:
            return None
        return "R"

    c.pixels(28, 1, w, rows, heart)
    # A glint on the left lobe.
    c.put(32, 3, "▓", "W")
    c.put(33, 3, "▒", "M")
    c.put(33, 4, "▒", "M")
    # Cupid's arrow, in one side and out of the other.
    c.text(12, 5, "»»»────────────", "y")
    c.text(53, 5, "─────────────>", "y")
    for x, y in [(16, 2), (62, 2), (20, 8), (58, 8)]:
        c.text(x, y, "▄▀▄▄▀▄", "M")
        c.text(x + 1, y + 1, "▀▄▄▀", "M")
    c.frame(14, 11, 51, 5, "m")
    c.centre(12, "Roses are red, violets are blue,", "W")
    c.centre(13, "the network is wide, but I'm thinking of you.", "W")
    c.centre(14, "xoxoxoxoxoxo", "R")
    sparkle_row(c, 17, 8, 72, ["M", "R", "W"])
    c.centre(18, "A love note, sealed with a kiss", "M")
    return c


def smilee():
    c = Canvas(HEIGHT)
    w, rows = 32, 12

    def face(px, py):
        # Centred unit coordinates; a character is about twice as tall as wide.
        x = (px + 0.5 - w / 2) / (w / 2)
        y = (py + 0.5 - rows) / rows
        if x * x + y * y > 1:
            return None
        for ex in (-0.36, 0.36):
            if ((x - ex) / 0.11) ** 2 + ((y + 0.3) / 0.2) ** 2 <= 1:
                return None
        r = (x * x + (y + 0.05) ** 2) ** 0.5
        if y > 0.18 and 0.5 <= r <= 0.66:
            return None
        if ((x + 0.62) / 0.13) ** 2 + ((y - 0.2) / 0.12) ** 2 <= 1 or \
           ((x - 0.62) / 0.13) ** 2 + ((y - 0.2) / 0.12) ** 2 <= 1:
            return "R"
        return "Y"

    c.pixels(24, 1, w, rows, face)
    for x in (8, 66):
        c.text(x, 3, "\\ │ /", "Y")
        c.text(x, 4, "─ * ─", "Y")
        c.text(x, 5, "/ │ \\", "Y")
    c.frame(15, 14, 49, 4, "B", double=False)
    c.centre(15, "Somebody out there is smiling at you!", "C")
    c.centre(16, "Pass it on, smiles are free on this network.", "c")
    c.centre(18, "Have a great day!", "Y")
    return c


def sympathy():
    c = Canvas(HEIGHT)
    # A lily on the left, a candle on the right.
    lily = [
        "     ▄▄       ",
        "   ▄█▀▀█▄  ▄▄ ",
        "  ██ ░░ ▀██▀█ ",
        "   ▀█▄▒▒▄█▀   ",
        "     ▀██▀     ",
        "      ││      ",
        "   ▄▄ ││      ",
        "    ▀█││ ▄▄   ",
        "      ││█▀    ",
        "      ││      ",
    ]
    roles = ["     W", "   W       G", "  W  Y   W", "   W  Y W", "     W", "      g", "   G  g", "    G g  G",
             "      gG", "      g"]
    c.sprite(8, 3, lily, roles, {})
    candle = [
        "   ▄   ",
        "  ▐█▌  ",
        "   ▀   ",
        "   │   ",
        " ▄███▄ ",
        " █████ ",
        " ▓████ ",
        " ▓████ ",
        " ▓████ ",
        "▀▀▀▀▀▀▀",
    ]
    croles = ["   Y", "  yYy", "   r", "   k", " W", " W", " wW", " wW", " wW", "y"]
    c.sprite(62, 3, candle, croles, {})
    c.frame(22, 2, 36, 13, "b")
    c.centre(4, "With Deepest Sympathy", "W")
    c.text(28, 5, "─────────────────────────", "b")
    c.centre(7, "Thinking of you in this", "w")
    c.centre(8, "difficult time, and hoping", "w")
    c.centre(9, "that the love of friends", "w")
    c.centre(10, "brings you a little peace.", "w")
    c.centre(12, "∙  ∙  ∙", "B")
    c.centre(16, "May fond memories comfort you.", "C")
    return c


def friendship():
    c = Canvas(HEIGHT)
    c.centre(0, "▀▄▀▄▀▄  F R I E N D S  ▀▄▀▄▀▄", "C")
    # Two friends, arm in arm.
    person = [
        "  ▄██▄  ",
        "  ████  ",
        "   ▀▀   ",
        " ▄████▄ ",
        "████████",
        "█ ████ █",
        "  ████  ",
        "  █  █  ",
        "  █  █  ",
        " ▀▀  ▀▀ ",
    ]
    def paint(x, skin, shirt, legs):
        for dy, row in enumerate(person):
            colour = skin if dy < 3 else shirt if dy < 7 else legs
            for dx, g in enumerate(row):
                c.put(x + dx, 3 + dy, g, colour)
    paint(28, "Y", "B", "b")
    paint(43, "y", "R", "m")
    c.text(36, 7, "▄▄▄▄▄▄▄", "W")  # the linked arms
    c.text(37, 2, "▄█▄▄█▄", "R")
    c.text(38, 3, "▀██▀", "R")
    c.text(10, 12, "▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄", "G")
    for x in range(12, 70, 7):
        c.text(x, 11, "▄▀▄", "g")
    c.centre(14, "A friend is someone who knows the song in your heart", "W")
    c.centre(15, "and sings it back to you when you forget the words.", "W")
    c.centre(17, "Thanks for being my friend!", "Y")
    sparkle_row(c, 18, 16, 64, ["C", "M", "Y"], step=8)
    return c


def thank_you():
    c = Canvas(HEIGHT)
    big = [
        "▀█▀ █ █ ▄▀▄ █▄ █ █▄▀   █ █ ▄▀▄ █ █",
        " █  █▀█ █▀█ █ ▀█ █▀▄   ▀▄▀ █ █ █ █",
        " ▀  ▀ ▀ ▀ ▀ ▀  ▀ ▀ ▀    ▀   ▀   ▀▀ ",
    ]
    colours = ["R", "Y", "G", "C", "B", "M"]
    for dy, row in enumerate(big):
        for dx, g in enumerate(row):
            c.put(22 + dx, 3 + dy, g, colours[(dx // 6) % len(colours)])
    c.frame(14, 1, 51, 7, "Y")
    # A gift box with a bow.
    box = [
        "   ▄▀▄ ▄▀▄   ",
        "    ▀▄█▄▀    ",
        "▄▄▄▄▄▄█▄▄▄▄▄▄",
        "██████▓██████",
        "▀▀▀▀▀▀▓▀▀▀▀▀▀",
        "██████▓██████",
        "██████▓██████",
        "██████▓██████",
    ]
    roles = ["   Y", "    Y", "M     Y     M", "M     Y     M", "m     Y     m", "m     Y     m", "m     Y     m",
             "m     Y     m"]
    c.sprite(33, 9, box, roles, {})
    c.text(10, 11, "Your kindness", "W")
    c.text(10, 12, "did not go", "W")
    c.text(10, 13, "unnoticed.", "W")
    c.text(55, 11, "It meant a", "W")
    c.text(55, 12, "lot to me!", "W")
    c.centre(18, "─── with heartfelt thanks ───", "c")
    return c


def congratulations():
    c = Canvas(HEIGHT)
    trophy = [
        "▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄",
        "█▀▀██▓▓▓▓▓▓██▀▀█",
        "█  ██▓▓▓▓▓▓██  █",
        "▀▄ ██▒▒▒▒▒▒██ ▄▀",
        "  ▀██▒▒▒▒▒▒██▀  ",
        "    ▀██████▀    ",
        "      ▐██▌      ",
        "      ▐██▌      ",
        "    ▄██████▄    ",
        "   ██████████   ",
        "   ██▓▓▓▓▓▓██   ",
        "   ▀▀▀▀▀▀▀▀▀▀   ",
    ]
    roles = ["Y", "Y    y     Y", "Y    y     Y", "Y    W     Y", "Y    W     Y", "Y", "      y", "      y", "    Y",
             "   y", "   y  k     y", "   y"]
    c.sprite(31, 3, trophy, roles, {})
    c.text(35, 13, "No. 1", "k")
    # Fireworks around it.
    burst = [
        "\\ │ /",
        "─ * ─",
        "/ │ \\",
    ]
    for x, y, colour in [(8, 3, "R"), (18, 7, "C"), (58, 2, "M"), (66, 8, "G"), (10, 11, "B"), (63, 13, "Y")]:
        for dy, row in enumerate(burst):
            c.text(x, y + dy, row, colour)
    c.centre(0, "*  C O N G R A T U L A T I O N S  *", "Y")
    c.centre(1, "═══════════════════════════════════", "R")
    c.centre(16, "You did it, and the whole network is cheering!", "W")
    c.centre(18, "Well done, you truly deserve it.", "C")
    return c


def holiday():
    c = Canvas(HEIGHT)
    c.put(39, 1, "*", "Y")
    c.text(38, 2, "▄█▄", "Y")
    layer_widths = [3, 5, 7, 9, 11, 13, 15, 17, 19, 21]
    ornaments = {(4, 38): "R", (5, 41): "B", (6, 36): "M", (7, 43): "Y", (8, 34): "C", (8, 39): "R",
                 (9, 45): "M", (10, 32): "B", (10, 40): "Y", (11, 36): "R", (11, 44): "C", (12, 30): "Y",
                 (12, 47): "R", (12, 38): "M"}
    for i, w in enumerate(layer_widths):
        y = 3 + i
        x0 = 40 - w // 2 - 1
        for dx in range(w):
            x = x0 + dx
            glyph = "▓" if (dx + i) % 5 == 0 else "█"
            c.put(x, y, glyph, "G" if dx < w // 2 else "g")
        if y in (4, 6, 8, 10, 12):  # tinsel
            for dx in range(0, w, 2):
                if (y, x0 + dx) not in ornaments:
                    c.put(x0 + dx, y, "▒", "Y" if y % 4 else "W")
    for (y, x), colour in ornaments.items():
        c.put(x, y, "■", colour)
    c.text(37, 13, "▐███▌", "y")
    # Presents under it.
    c.text(27, 13, "▄▄█▄▄", "C")
    c.text(27, 14, "██▓██", "B")
    c.text(46, 13, "▄▄█▄▄", "Y")
    c.text(46, 14, "██▓██", "R")
    c.text(20, 15, "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀", "W")
    # Snow.
    for x, y in [(6, 2), (14, 5), (22, 1), (9, 9), (18, 11), (60, 1), (66, 4), (56, 7), (72, 10), (62, 12), (3, 13),
                 (75, 2), (51, 3), (27, 6)]:
        c.put(x, y, "*" if (x + y) % 2 else "·", "W")
    c.centre(17, "Season's Greetings!", "R")
    c.centre(18, "Warm wishes for a joyful holiday and a bright new year", "G")
    return c


def birthday():
    c = Canvas(HEIGHT)
    c.centre(0, "H A P P Y   B I R T H D A Y !", "M")
    # Candles with flames.
    for i, x in enumerate(range(30, 50, 4)):
        c.put(x, 2, "▄", "Y")
        c.put(x, 3, "▀", "R")
        c.put(x, 4, "█", ["C", "M", "G", "B", "R"][i])
        c.put(x, 5, "█", ["c", "m", "g", "b", "r"][i])
    cake = [
        "  ▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄  ",
        " ████████████████████████ ",
        " ▀▄▀▄▀▄▀▄▀▄▀▄▀▄▀▄▀▄▀▄▀▄▀█ ",
        " ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒ ",
        " ████████████████████████ ",
        "▄████████████████████████▄",
        "█▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓▓█",
        "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
    ]
    roles = ["  W", " W", " W", " R", " y", "y", "y Y", "w"]
    c.sprite(26, 6, cake, roles, {})
    # Balloons.
    balloon = ["▄██▄", "████", "▀██▀", " │", " │ ", "  │"]
    for x, y, colour in [(8, 2, "R"), (15, 4, "B"), (60, 3, "G"), (67, 1, "M")]:
        for dy, row in enumerate(balloon):
            c.text(x, y + dy, row, colour if dy < 3 else "w")
    sparkle_row(c, 15, 10, 70, ["Y", "C", "M", "G"], step=5)
    c.centre(16, "Wishing you cake, candles and the happiest of days.", "W")
    c.centre(18, "Make a wish!", "Y")
    return c


def get_well():
    c = Canvas(HEIGHT)
    c.frame(10, 0, 59, 3, "C")
    c.centre(1, "Get Well Soon!", "W")
    # A steaming mug of soup, and a bandage.
    mug = [
        "  ( ) ( )   ",
        "   ) ( ) (  ",
        "▄▄▄▄▄▄▄▄▄▄  ",
        "█▓▓▓▓▓▓▓▓█▀▄",
        "██████████ █",
        "████████████",
        "██████████  ",
        " ▀▀▀▀▀▀▀▀   ",
    ]
    roles = ["  k", "   k", "W", "W y       W", "W", "W", "W", " W"]
    c.sprite(16, 5, mug, roles, {})
    c.text(18, 9, "SOUP", "r")
    bandage = [
        "▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄▄",
        "████░░░░░░░░░░████",
        "████░░ ∙∙∙∙ ░░████",
        "████░░░░░░░░░░████",
        "▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀",
    ]
    broles = ["y", "y   W         y", "y   W  w   W  y", "y   W         y", "y"]
    c.sprite(44, 6, bandage, broles, {})
    # A little get-well flower in a pot.
    c.text(67, 6, "▄▓▄", "M")
    c.text(67, 7, "▀▓▀", "M")
    c.put(68, 7, "▒", "Y")
    c.text(68, 8, "│", "g")
    c.text(67, 9, "▄│▄", "G")
    c.text(66, 10, "▐███▌", "r")
    c.centre(14, "Sorry to hear you're under the weather.", "C")
    c.centre(15, "Rest up, drink plenty, and feel better soon!", "C")
    c.centre(17, "Everyone here is wishing you well.", "Y")
    return c


GIFTS = {
    "WLFLOWER.WLX": flowers,
    "WLLOVENT.WLX": love_note,
    "WLSMILEE.WLX": smilee,
    "WLSYMPAT.WLX": sympathy,
    "WLFRIEND.WLX": friendship,
    "WLTHANKY.WLX": thank_you,
    "WLCONGRT.WLX": congratulations,
    "WLHOLDAY.WLX": holiday,
    "WLBIRTHD.WLX": birthday,
    "WLGETWEL.WLX": get_well,
}


def main():
    parser = argparse.ArgumentParser(
        prog="tools/art/make_art.py",
        description="Draws the ten gift art files into OUT_DIR (art by default).")
    parser.add_argument("out_dir", nargs="?", default="art", metavar="OUT_DIR")
    out_dir = parser.parse_args().out_dir
    os.makedirs(out_dir, exist_ok=True)
    for name, draw in GIFTS.items():
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(draw().encode())


if __name__ == "__main__":
    main()
