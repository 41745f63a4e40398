#!/usr/bin/env python3
"""Writes a glyph-text corpus: lines of Kurdish words as the editors type
them (joined letter forms, right to left), with numbers, dates and signs.

usage: make_corpus.py MEGABYTES OUTPUT [--dense | --dense-share F]
  --dense          numbers and signs inside and between words on most of the
                   words (12-15, 50%, 3.14, 1,000, (word), word/word, word12),
                   the hard case of the order rule
  --dense-share F  each line dense with probability F, typed otherwise
"""

import random
import sys

# Letter rows of the glyph encoding: isolated, final, medial, initial.
DUAL = [(0x4A, 0x4B, 0x4C, 0x4D), (0x52, 0x53, 0x54, 0x55), (0x74, 0x75, 0x76, 0x77),
        (0x78, 0x79, 0x7A, 0x7B), (0xA5, 0xA6, 0xA7, 0xA8), (0xA9, 0xAA, 0xAB, 0xAC),
        (0xB3, 0xB4, 0xB5, 0xB6), (0xB7, 0xB8, 0xB9, 0xBA), (0xBD, 0xBE, 0xBF, 0xC0),
        (0xC1, 0xC2, 0xC3, 0xC4), (0xD4, 0xD5, 0xD8, 0xD9), (0xDA, 0xDB, 0xDC, 0xDD),
        (0x9B, 0x9C, 0x9F, 0xCE), (0x5E, 0x5F, 0x60, 0x61), (0x62, 0x63, 0x64, 0x65)]
RIGHT = [(0x48, 0x49), (0x6A, 0x6B), (0x6E, 0x6F), (0x70, 0x71), (0xBB, 0xBC), (0xED, 0xEE),
         (0xDE, 0xDF), (0xE0, 0xE1)]


def word(rng):
    """A word typed letter by letter: each letter joins the one before it."""
    glyphs = []  # logical order
    joins = False
    for _ in range(rng.randint(2, 8)):
        if joins:  # the previous letter gains its join forward
            prev = glyphs[-1]
            for row in DUAL:
                if prev == row[0]:
                    glyphs[-1] = row[3]
                elif prev == row[1]:
                    glyphs[-1] = row[2]
        # (ALEF after LAM WITH SMALL V would be their ligature: not chosen.)
        after_lam = bool(glyphs) and glyphs[-1] in (0xD4, 0xD5, 0xD8, 0xD9)
        if rng.random() < 0.3:
            iso, fin = rng.choice(RIGHT[1:] if after_lam else RIGHT)
            glyphs.append(fin if joins else iso)
            joins = False
        else:
            iso, fin, _, _ = rng.choice(DUAL)
            glyphs.append(fin if joins else iso)
            joins = True
    return bytes(reversed(glyphs))


def line(rng):
    parts = []
    for _ in range(rng.randint(6, 14)):
        r = rng.random()
        if r < 0.08:
            parts.append(str(rng.randint(1, 3000)).encode())
        elif r < 0.1:
            parts.append(f"{rng.randint(1900, 2800)}/{rng.randint(1, 12)}/{rng.randint(1, 31)}"
                         .encode())
        else:
            parts.append(word(rng))
    if rng.random() < 0.5:
        parts.append(b".")
    return b" ".join(reversed(parts)) + b"\n"


def dense_part(rng):
    """A word or number with signs and numbers glued to it, in visual order."""
    w = word(rng)
    n = str(rng.randint(1, 999)).encode()
    return rng.choice([
        w,
        n + w,                                       # a number after the word
        w + b"-" + n,                                # a hyphen between
        b")" + w + b"(",                             # in parentheses (mirrored glyphs)
        n + b"%",
        f"{rng.randint(1, 99)}.{rng.randint(0, 99)}".encode(),
        f"{rng.randint(1, 9)},{rng.randint(100, 999)}".encode(),
        f"{rng.randint(1, 12)}:{rng.randint(10, 59)}".encode(),
        f"{rng.randint(1, 20)}-{rng.randint(21, 40)}".encode(),
        w + b"/" + word(rng),
        b"!" + w,
        w + b":" + n,
    ])


def dense_line(rng):
    parts = [dense_part(rng) for _ in range(rng.randint(6, 14))]
    return b" ".join(reversed(parts)) + b"\n"


def main():
    size = int(float(sys.argv[1]) * 1024 * 1024)
    share = 1.0 if "--dense" in sys.argv[3:] else 0.0
    if "--dense-share" in sys.argv[3:]:
        share = float(sys.argv[sys.argv.index("--dense-share") + 1])
    rng = random.Random(1)
    out = bytearray()
    while len(out) < size:
        dense = share >= 1 or (share > 0 and rng.random() < share)
        out += dense_line(rng) if dense else line(rng)
    with open(sys.argv[2], "wb") as f:
        f.write(out)


main()
