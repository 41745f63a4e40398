"""The legacy glyph encoding the companion fonts implement: for each byte, the
Unicode text and joining context whose shaped glyphs it draws.

Read from the program's own letter, fixed-text and sign tables
(src/textentry/glyph_encoding.h, between its glyph-table markers), so the
fonts and the editors share one table.
"""

import os
import re

ZWJ = "\u200d"

TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "textentry",
                     "glyph_encoding.h")


def _block(source, name):
    """The lines between `glyph-table NAME begin` and `... end`."""
    begin = source.index(f"// glyph-table {name} begin")
    end = source.index(f"// glyph-table {name} end")
    return source[begin:end].splitlines()[1:]


def _string(literal):
    """A C++ u"..." literal's text: \\uXXXX, \\" and \\\\ escapes."""
    return re.sub(r'\\(u[0-9A-Fa-f]{4}|.)',
                  lambda m: chr(int(m.group(1)[1:], 16)) if m.group(1)[0] == "u" else m.group(1),
                  literal)


_STR = r'u"((?:[^"\\]|\\.)*)"'


def _load():
    source = open(TABLE, encoding="utf-8").read()
    letters, by_enum = [], {}
    row = re.compile(r"\{Letter::(\w+),\s*" + _STR + r",\s*" + _STR +
                     r",\s*(0x[0-9A-F]{2}),\s*(0x[0-9A-F]{2}),\s*(0x[0-9A-F]{2}),"
                     r"\s*(0x[0-9A-F]{2})\},\s*//\s*(.*)")
    for line in _block(source, "letters"):
        m = row.search(line)
        if not m:
            continue
        enum, text, joined = m.group(1), _string(m.group(2)), _string(m.group(3))
        codes = [int(m.group(i), 16) for i in range(4, 8)]
        comment = m.group(8).strip()
        name = re.sub(r" ligature$", "", re.sub(r" \(joined: .*\)$", "", comment))
        by_enum[enum] = (name, text, codes)
        if joined:
            # A letter whose joined forms write another one (HAMZA: YEH WITH
            # HAMZA ABOVE) is two rows here: the isolated letter, the joined one.
            joined_name = re.search(r"\(joined: (.*)\)", comment).group(1)
            letters.append((name, text, codes[0], None, None, None))
            letters.append((joined_name, joined, None, *codes[1:]))
        else:
            letters.append((name, text, *codes))
    fixed = re.compile(r"\{(0x[0-9A-F]{2}),\s*Letter::(\w+),\s*Form::(\w+)\}")
    for line in _block(source, "fixed"):
        for m in fixed.finditer(line):
            name, text, _ = by_enum[m.group(2)]
            form = m.group(3).lower()
            codes = [int(m.group(1), 16) if f == form else None for f in FORMS]
            letters.append((f"{name} (fixed texts)", text, *codes))
    signs = {}
    sign = re.compile(r"\{(0x[0-9A-F]{2}),\s*" + _STR + r"\}")
    # The signs of the tables, then those drawn at bytes the tables leave free.
    for line in _block(source, "signs") + _block(source, "drawn"):
        for m in sign.finditer(line):
            signs[int(m.group(1), 16)] = _string(m.group(2))
    return letters, signs


FORMS = ("isolated", "final", "medial", "initial")


def context(text, form):
    """The text shaped in a joining context: ZWJ stands for a joining neighbour."""
    return {
        "isolated": text,
        "final": ZWJ + text,
        "medial": ZWJ + text + ZWJ,
        "initial": text + ZWJ,
    }[form]


# Letter rows: (name, Unicode text, isolated, final, medial, initial); the
# last rows are the fixed-text codes.
LETTERS, _EXPORTED_SIGNS = _load()

NON_JOINER = 0x23  # zero width, draws nothing

# Non-letters draw the character they export as, from the Latin companion of
# the source font where the Arabic font lacks it. Parentheses and guillemets
# are exported mirrored, and right-to-left text shows them mirrored back: the
# glyph is the shape the reader sees. The dollar key's sign draws "$".
_MIRROR = {"(": ")", ")": "(", "\u00ab": "\u00bb", "\u00bb": "\u00ab"}
_DRAWN_AS = {0xE2: "$"}
SIGNS = {code: _DRAWN_AS.get(code, _MIRROR.get(text, text))
         for code, text in _EXPORTED_SIGNS.items() if code != NON_JOINER}


def right_joining(codes):
    """A letter that joins only the letter before it (ALEF, DAL, REH, WAW,
    LAM-ALEF ...): its medial code is its final one, its initial its isolated."""
    isolated, final, medial, initial = codes
    return medial is not None and medial == final and initial == isolated != final


def glyph_sources():
    """byte -> (text to shape, index of the first target character, count)."""
    out = {}
    for name, text, *codes in LETTERS:
        # A code shared by two forms draws the one that joins more: 0x46, final
        # and medial YEH WITH HAMZA, joins on both sides. A letter that joins
        # only the letter before it draws its final and isolated forms: a
        # joiner after it, which it never takes, can change how a source
        # shapes it (Harmattan's LAM-ALEF).
        forms = (FORMS if right_joining(codes)
                 else sorted(FORMS, key=lambda f: f != "medial"))
        for form in forms:
            code = codes[FORMS.index(form)]
            if code is None or code in out:
                continue
            ctx = context(text, form)
            start = 1 if form in ("final", "medial") else 0
            out[code] = (ctx, start, len(text), f"{name} {form}")
    for code, ch in SIGNS.items():
        out[code] = (ch, 0, 1, f"sign {ch!r}")
    return out


def byte_code_points(byte):
    """Where a byte may arrive: Latin-1, Windows-1252, Windows-1256, U+F000+b."""
    points = [("latin1", byte)]
    for codec in ("cp1252", "cp1256"):
        try:
            points.append((codec, ord(bytes([byte]).decode(codec))))
        except UnicodeDecodeError:
            pass
    points.append(("symbol", 0xF000 + byte))
    return points


# When two bytes claim one code point, the one a user's system most likely
# sends wins: the Arabic code page first (Kurdish users often run Windows with
# it), then the Western one, then Latin-1.
PRIORITY = {"cp1256": 0, "cp1252": 1, "latin1": 2, "symbol": 3}
