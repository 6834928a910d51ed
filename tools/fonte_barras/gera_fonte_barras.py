#!/usr/bin/python3
"""Builds "I2of5nt.ttf", the TrueType font "Interleaved 2of5 NT" of the bank slip.

Every printable character draws Interleaved 2 of 5 bars:
  "("                      the start pattern (narrow bar, space, bar, space)
  ")"                      the stop pattern (wide bar, narrow space, narrow bar)
  Windows-1252 codes 48-97   the digit pairs 00-49 (code = pair + 48)
  Windows-1252 codes 192-241 the digit pairs 50-99 (code = pair + 142)
A pair's first digit is coded in its five bars, the second in the five spaces
between them. Codes 192-241 are the same code points in Unicode.

Usage: gera_fonte_barras.py OUTPUT.ttf
"""

import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

FAMILY = "Interleaved 2of5 NT"
UNITS_PER_EM = 1000
ASCENT = 800
DESCENT = 200
NARROW = 40  # one module: about 0.25 mm at the slip's 18 points
WIDE = 3 * NARROW

# Narrow (N) and wide (W) elements of each digit.
DIGITS = ["NNWWN", "WNNNW", "NWNNW", "WWNNN", "NNWNW",
          "WNWNN", "NWWNN", "NNNWW", "WNNWN", "NWNWN"]


def width(element):
    return WIDE if element == "W" else NARROW


def glyph(elements):
    """Draws alternating bars and spaces, a bar first; returns (glyph, advance)."""
    pen = TTGlyphPen(None)
    x = 0
    for index, element in enumerate(elements):
        w = width(element)
        if index % 2 == 0:
            # Clockwise, as TrueType outer contours run.
            pen.moveTo((x, -DESCENT))
            pen.lineTo((x, ASCENT))
            pen.lineTo((x + w, ASCENT))
            pen.lineTo((x + w, -DESCENT))
            pen.closePath()
        x += w
    return pen.glyph(), x


def pair_elements(pair):
    bars = DIGITS[pair // 10]
    spaces = DIGITS[pair % 10]
    return [e for couple in zip(bars, spaces) for e in couple]


def pair_code(pair):
    return pair + 48 if pair <= 49 else pair + 142


def build(path):
    glyphs = {}
    metrics = {}
    cmap = {}

    empty = TTGlyphPen(None).glyph()
    glyphs[".notdef"] = empty
    metrics[".notdef"] = (NARROW * 4, 0)

    for name, code, elements in (("parenleft", ord("("), "NNNN"),
                                 ("parenright", ord(")"), "WNN")):
        glyphs[name], advance = glyph(elements)
        metrics[name] = (advance, 0)
        cmap[code] = name

    for pair in range(100):
        name = "pair%02d" % pair
        glyphs[name], advance = glyph(pair_elements(pair))
        metrics[name] = (advance, 0)
        cmap[pair_code(pair)] = name

    order = [".notdef", "parenleft", "parenright"] + ["pair%02d" % p for p in range(100)]
    fb = FontBuilder(UNITS_PER_EM, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=ASCENT, descent=-DESCENT)
    fb.setupNameTable({
        "familyName": FAMILY,
        "styleName": "Regular",
        "uniqueFontIdentifier": "KORMOV: " + FAMILY,
        "fullName": FAMILY,
        "psName": "Interleaved2of5NT",
        "version": "Version 1.0",
    })
    fb.setupOS2(sTypoAscender=ASCENT, sTypoDescender=-DESCENT, sTypoLineGap=0,
                usWinAscent=ASCENT, usWinDescent=DESCENT, fsType=0,
                usFirstCharIndex=min(cmap), usLastCharIndex=max(cmap))
    fb.setupPost()
    # A fixed date keeps the file the same from build to build.
    fb.updateHead(created=0x7C259DC0, modified=0x7C259DC0)
    fb.save(path)


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    build(sys.argv[1])
