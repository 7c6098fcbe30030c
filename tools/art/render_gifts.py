#!/usr/bin/env python3
"""Draws docs/gifts.png: the ten gifts as a caller sees them in the preview.

Each art file is played on an 80-column screen as a caller's ANSI terminal
plays it (code page 437, SGR colour, CR, LF, WWIV colour codes), under the
viewer's own "Now Previewing ..." line, and the cells are drawn with an 8x16
console font. The ten screens go in two columns, in menu order. The PNG is
written with zlib alone, so nothing beyond Python and a font is needed.

The font is Terminus from Debian's console-setup-linux (a PSF file). Gift
names and files come from giftmail/catalogue.h, so the picture follows the
menu; any byte or sequence the art uses that this player does not know stops
it, naming the file and offset, rather than drawing a wrong picture.

Run from the repository root: python3 tools/art/render_gifts.py
--check compares the pixels of the existing PNG with what the art draws now
and exits 1 when they differ.
"""

import argparse
import gzip
import os
import re
import struct
import sys
import zlib

COLUMNS = 80
DEFAULT_FONT = "/usr/share/consolefonts/Uni2-Terminus16.psf.gz"
FONT_PACKAGE = "console-setup-linux"

# The 16 DOS text colours, as a VGA shows them.
PALETTE = [
    (0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
    (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
    (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
    (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF),
]
# ANSI colour numbers 0-7 as DOS colour numbers (ANSI is RGB, DOS BGR).
ANSI_TO_DOS = [0, 4, 2, 6, 1, 5, 3, 7]
# WWIV's new-user colour codes 0-9 as DOS attributes; code 7 heads the viewer.
WWIV_COLOURS = [7, 11, 14, 5, 31, 2, 12, 9, 6, 3]
VIEWER_COLOUR = 7
GAP = 16  # pixels between and around the screens


class ArtError(Exception):
    pass


# ---- Font ------------------------------------------------------------------

def load_psf(path):
    """Glyph bitmaps by Unicode code point, from a PSF 1 or 2 file."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    glyphs = {}
    if data[:2] == b"\x36\x04":
        mode, height = data[2], data[3]
        count = 512 if mode & 1 else 256
        width, size, start = 8, height, 4
        bitmaps = [data[start + i * size:start + (i + 1) * size] for i in range(count)]
        if not mode & 2:
            raise ArtError("%s has no Unicode table" % path)
        at = start + count * size
        for i in range(count):
            while True:
                (code,) = struct.unpack_from("<H", data, at)
                at += 2
                if code == 0xFFFF:
                    break
                if code != 0xFFFE:
                    glyphs.setdefault(code, bitmaps[i])
    elif data[:4] == b"\x72\xb5\x4a\x86":
        _, header, flags, count, size, height, width = struct.unpack_from("<7I", data, 4)
        bitmaps = [data[header + i * size:header + (i + 1) * size] for i in range(count)]
        if not flags & 1:
            raise ArtError("%s has no Unicode table" % path)
        at = header + count * size
        for i in range(count):
            end = data.index(b"\xff", at)
            for sequence in data[at:end].split(b"\xfe")[0:1]:
                for ch in sequence.decode("utf-8"):
                    glyphs.setdefault(ord(ch), bitmaps[i])
            at = end + 1
    else:
        raise ArtError("%s is no PSF font" % path)
    if width != 8 or height != 16:
        raise ArtError("%s is %dx%d, not an 8x16 font" % (path, width, height))
    return glyphs


def block_glyph(ch):
    """Code page 437's solid and shaded blocks, drawn as cells rather than
    taken from the font (the console fonts lack some), as terminals draw them
    so that neighbouring blocks join."""
    full = [0xFF] * 16
    shapes = {
        "\u2588": full,
        "\u2580": [0xFF] * 8 + [0x00] * 8,
        "\u2584": [0x00] * 8 + [0xFF] * 8,
        "\u258C": [0xF0] * 16,
        "\u2590": [0x0F] * 16,
        "\u2591": [0x88 if y % 4 == 0 else 0x22 if y % 4 == 2 else 0x00 for y in range(16)],
        "\u2592": [0xAA if y % 2 == 0 else 0x55 for y in range(16)],
        "\u2593": [0x77 if y % 4 == 0 else 0xDD if y % 4 == 2 else 0xFF for y in range(16)],
    }
    shape = shapes.get(ch)
    return bytes(shape) if shape else None


def cp437_char(byte):
    if byte == 0x7F:
        return "\u2302"  # the house glyph a PC shows for 0x7F
    return bytes([byte]).decode("cp437")


# ---- Screen ------------------------------------------------------------------

class Screen:
    """Cells of (byte, DOS attribute), grown downwards as the art needs."""

    def __init__(self):
        self.rows = []
        self.x = self.y = 0
        self.fg, self.bg, self.bold = 7, 0, False

    def attribute(self):
        return ((self.fg | (8 if self.bold else 0)) & 0x0F) | (self.bg << 4)

    def set_dos(self, attribute):
        self.fg, self.bold, self.bg = attribute & 7, bool(attribute & 8), (attribute >> 4) & 7

    def put(self, byte):
        if self.x >= COLUMNS:
            self.x, self.y = 0, self.y + 1
        while len(self.rows) <= self.y:
            self.rows.append([(0x20, 0x07)] * COLUMNS)
        self.rows[self.y][self.x] = (byte, self.attribute())
        self.x += 1

    def sgr(self, params, where):
        for p in params or [0]:
            if p == 0:
                self.fg, self.bg, self.bold = 7, 0, False
            elif p == 1:
                self.bold = True
            elif p == 22:
                self.bold = False
            elif p == 5 or p == 25:
                pass  # blink: a still picture cannot show it
            elif 30 <= p <= 37:
                self.fg = ANSI_TO_DOS[p - 30]
            elif p == 39:
                self.fg = 7
            elif 40 <= p <= 47:
                self.bg = ANSI_TO_DOS[p - 40]
            elif p == 49:
                self.bg = 0
            else:
                raise ArtError("%s: SGR %d is not drawn" % (where, p))

    def play(self, data, name):
        """What the caller's terminal makes of the bytes the door sends."""
        at = 0
        while at < len(data):
            byte = data[at]
            where = "%s at offset %d" % (name, at)
            if byte == 0x1A:
                break  # an editor's end of file: what follows is never shown
            if byte == 0x1B:
                match = re.compile(rb"\x1b\[([0-9;]*)([A-Za-z])").match(data, at)
                if not match:
                    raise ArtError("%s: an escape that is no CSI sequence" % where)
                params = [int(p) if p else 0 for p in match.group(1).split(b";")] if match.group(1) else []
                final = match.group(2)
                count = params[0] if params and params[0] else 1
                if final == b"m":
                    self.sgr(params, where)
                elif final == b"C":
                    self.x = min(COLUMNS - 1, self.x + count)
                elif final == b"D":
                    self.x = max(0, self.x - count)
                elif final == b"A":
                    self.y = max(0, self.y - count)
                elif final == b"B":
                    self.y += count
                else:
                    raise ArtError("%s: ESC[%s is not drawn" % (where, final.decode()))
                at = match.end()
                continue
            if byte == 0x03 and at + 1 < len(data) and 0x30 <= data[at + 1] <= 0x39:
                self.set_dos(WWIV_COLOURS[data[at + 1] - 0x30])
                at += 2
                continue
            if byte == 0x0D:
                self.x = 0
            elif byte == 0x0A:
                self.y += 1
            elif byte == 0x00:
                self.put(0x20)  # the door sends a NUL as a space
            elif byte < 0x20:
                raise ArtError("%s: control byte 0x%02X is not drawn" % (where, byte))
            else:
                self.put(byte)
            at += 1


# ---- Picture -----------------------------------------------------------------

def catalogue(root):
    """(file, description) of each gift, in menu order, as the door has them."""
    path = os.path.join(root, "giftmail", "catalogue.h")
    with open(path, encoding="utf-8") as f:
        text = f.read()
    kinds = re.findall(r"\{'(\d)', \"([A-Z0-9]+\.WLX)\", \"([^\"]+)\", \"([^\"]+)\"\}", text)
    if len(kinds) != 10:
        raise ArtError("%s: found %d gift kinds, not ten" % (path, len(kinds)))
    return [(filename, description) for _, filename, description, _ in kinds]


def screens(root, art_dir):
    result = []
    for filename, description in catalogue(root):
        path = os.path.join(art_dir, filename)
        with open(path, "rb") as f:
            art = f.read()
        screen = Screen()
        screen.set_dos(WWIV_COLOURS[VIEWER_COLOUR])
        screen.play(b"Now Previewing " + description.encode("cp437") + b"...\r\n", "the viewer")
        screen.play(art, path)
        result.append(screen)
    return result


def draw(screen_list, glyphs, columns=2):
    cell_w, cell_h = 8, 16
    rows_each = max(len(s.rows) for s in screen_list)
    tile_w, tile_h = COLUMNS * cell_w, rows_each * cell_h
    grid_rows = (len(screen_list) + columns - 1) // columns
    width = GAP + columns * (tile_w + GAP)
    height = GAP + grid_rows * (tile_h + GAP)
    pixels = [bytearray(width) for _ in range(height)]  # palette indices, 0 black
    for n, screen in enumerate(screen_list):
        left = GAP + (n % columns) * (tile_w + GAP)
        top = GAP + (n // columns) * (tile_h + GAP)
        for cy, row in enumerate(screen.rows):
            for cx, (byte, attribute) in enumerate(row):
                ch = cp437_char(byte)
                bitmap = block_glyph(ch) or glyphs.get(ord(ch))
                if bitmap is None:
                    raise ArtError("the font has no glyph for %r (0x%02X)" % (ch, byte))
                fg, bg = attribute & 0x0F, (attribute >> 4) & 0x07
                for gy in range(cell_h):
                    bits = bitmap[gy]
                    line = pixels[top + cy * cell_h + gy]
                    x0 = left + cx * cell_w
                    for gx in range(cell_w):
                        line[x0 + gx] = fg if bits & (0x80 >> gx) else bg
    return width, height, pixels


def png_bytes(width, height, pixels):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    raw = b"".join(b"\x00" + bytes(line) for line in pixels)
    return (b"\x89PNG\r\n\x1a\n"
            + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 3, 0, 0, 0))
            + chunk(b"PLTE", b"".join(bytes(c) for c in PALETTE))
            + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


def png_scanlines(data):
    """The IHDR and the raw scanlines of a PNG as this tool writes one: what
    the picture is, whatever zlib version packed it."""
    if not data.startswith(b"\x89PNG\r\n\x1a\n"):
        return None
    at, header, idat = 8, None, b""
    while at + 8 <= len(data):
        (length,) = struct.unpack_from(">I", data, at)
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            idat += body
        at += 12 + length
    try:
        return header, zlib.decompress(idat)
    except zlib.error:
        return None


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
    parser = argparse.ArgumentParser(prog="tools/art/render_gifts.py", description=__doc__.split("\n")[0])
    parser.add_argument("--art", default=os.path.join(root, "art"), help="the art directory (default: art/)")
    parser.add_argument("--font", default=DEFAULT_FONT, help="an 8x16 PSF font with a Unicode table")
    parser.add_argument("--check", action="store_true", help="compare with OUT instead of writing it")
    parser.add_argument("out", nargs="?", default=os.path.join(root, "docs", "gifts.png"),
                        help="the picture (default: docs/gifts.png)")
    args = parser.parse_args()

    if not os.path.exists(args.font):
        print("render_gifts.py: no font %s (Debian's %s has it)" % (args.font, FONT_PACKAGE), file=sys.stderr)
        return 1
    try:
        width, height, pixels = draw(screens(root, args.art), load_psf(args.font))
    except (ArtError, OSError) as e:
        print("render_gifts.py: %s" % e, file=sys.stderr)
        return 1
    png = png_bytes(width, height, pixels)
    if args.check:
        try:
            with open(args.out, "rb") as f:
                same = png_scanlines(f.read()) == png_scanlines(png)
        except OSError:
            same = False
        if not same:
            print("render_gifts.py: %s is not what the art draws; run tools/art/render_gifts.py" % args.out,
                  file=sys.stderr)
            return 1
        return 0
    tmp = args.out + ".tmp"
    with open(tmp, "wb") as f:
        f.write(png)
    os.replace(tmp, args.out)
    print("wrote %s (%dx%d)" % (args.out, width, height))
    return 0


if __name__ == "__main__":
    sys.exit(main())
