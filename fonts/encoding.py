"""The legacy glyph encoding the companion fonts implement: for each byte, the
Unicode text and joining context whose shaped glyphs it draws.

Typed in from the letter-form table the editors use (src/textentry); a test
checks the two agree.
"""

ZWJ = "\u200d"

# Letter rows: (name, Unicode text, isolated, final, medial, initial). HAMZA's
# joined forms are YEH WITH HAMZA ABOVE; AE is ARABIC LETTER AE.
LETTERS = [
    ("HAMZA", "\u0621", 0x45, None, None, None),
    ("YEH WITH HAMZA ABOVE", "\u0626", None, 0x46, 0x46, 0x47),
    ("ALEF WITH MADDA ABOVE", "\u0622", 0x41, 0x42, 0x42, 0x41),
    ("ALEF WITH HAMZA ABOVE", "\u0623", 0x43, 0x44, 0x44, 0x43),
    ("ALEF", "\u0627", 0x48, 0x49, 0x49, 0x48),
    ("BEH", "\u0628", 0x4A, 0x4B, 0x4C, 0x4D),
    ("TEH", "\u062a", 0x52, 0x53, 0x54, 0x55),
    ("THEH", "\u062b", 0x56, 0x57, 0x58, 0x59),
    ("JEEM", "\u062c", 0x5A, 0x5B, 0x5C, 0x5D),
    ("HAH", "\u062d", 0x62, 0x63, 0x64, 0x65),
    ("KHAH", "\u062e", 0x66, 0x67, 0x68, 0x69),
    ("DAL", "\u062f", 0x6A, 0x6B, 0x6B, 0x6A),
    ("THAL", "\u0630", 0x6C, 0x6D, 0x6D, 0x6C),
    ("REH", "\u0631", 0x6E, 0x6F, 0x6F, 0x6E),
    ("ZAIN", "\u0632", 0x70, 0x71, 0x71, 0x70),
    ("SEEN", "\u0633", 0x74, 0x75, 0x76, 0x77),
    ("SHEEN", "\u0634", 0x78, 0x79, 0x7A, 0x7B),
    ("SAD", "\u0635", 0x7C, 0x7D, 0x7E, 0x82),
    ("DAD", "\u0636", 0x83, 0x84, 0x85, 0x86),
    ("TAH", "\u0637", 0x87, 0x88, 0x89, 0x8A),
    ("ZAH", "\u0638", 0x8B, 0x8C, 0xCA, 0xCB),
    ("AIN", "\u0639", 0xCC, 0xCD, 0x95, 0x96),
    ("GHAIN", "\u063a", 0x97, 0x98, 0x99, 0x9A),
    ("TATWEEL", "\u0640", 0x40, 0x40, 0x40, 0x40),
    ("FEH", "\u0641", 0x9B, 0x9C, 0x9F, 0xCE),
    ("QAF", "\u0642", 0xA1, 0xA2, 0xA3, 0xA4),
    ("LAM", "\u0644", 0xCF, 0xAE, 0xB1, 0xB2),
    ("LAM-ALEF", "\u0644\u0627", 0xAF, 0xB0, 0xB0, 0xAF),
    ("MEEM", "\u0645", 0xB3, 0xB4, 0xB5, 0xB6),
    ("NOON", "\u0646", 0xB7, 0xB8, 0xB9, 0xBA),
    ("HEH", "\u0647", 0xBD, 0xBE, 0xBF, 0xC0),
    ("AE", "\u06d5", 0xED, 0xEE, 0xEE, 0xED),
    ("WAW", "\u0648", 0xBB, 0xBC, 0xBC, 0xBB),
    ("PEH", "\u067e", 0x4E, 0x4F, 0x50, 0x51),
    ("TCHEH", "\u0686", 0x5E, 0x5F, 0x60, 0x61),
    ("REH WITH SMALL V BELOW", "\u0695", 0xE0, 0xE1, 0xE1, 0xE0),
    ("JEH", "\u0698", 0x72, 0x73, 0x73, 0x72),
    ("VEH", "\u06a4", 0xD0, 0xD1, 0xD2, 0xD3),
    ("KEHEH", "\u06a9", 0xA5, 0xA6, 0xA7, 0xA8),
    ("GAF", "\u06af", 0xA9, 0xAA, 0xAB, 0xAC),
    ("LAM WITH SMALL V", "\u06b5", 0xD4, 0xD5, 0xD8, 0xD9),
    ("LAM WITH SMALL V-ALEF", "\u06b5\u0627", 0xD6, 0xD7, 0xD7, 0xD6),
    ("OE", "\u06c6", 0xDE, 0xDF, 0xDF, 0xDE),
    ("FARSI YEH", "\u06cc", 0xC1, 0xC2, 0xC3, 0xC4),
    ("YEH WITH SMALL V", "\u06ce", 0xDA, 0xDB, 0xDC, 0xDD),
    # Codes of the fixed texts that no letter row holds: 0x24 writes AE joined
    # to the letter before it, 0xA0 FEH joined to the letter after it.
    ("AE (fixed texts)", "\u06d5", None, 0x24, None, None),
    ("FEH (fixed texts)", "\u0641", None, None, None, 0xA0),
]

FORMS = ("isolated", "final", "medial", "initial")


def context(text, form):
    """The text shaped in a joining context: ZWJ stands for a joining neighbour."""
    return {
        "isolated": text,
        "final": ZWJ + text,
        "medial": ZWJ + text + ZWJ,
        "initial": text + ZWJ,
    }[form]


# Non-letters: the character whose glyph the byte draws (from the Latin
# companion of the source font where the Arabic font lacks it). Parentheses and
# guillemets draw the shape the mirrored export shows in right-to-left text.
SIGNS = {
    0x20: " ",
    0x21: "!", 0x22: '"', 0x25: "%", 0x2A: "*", 0x2B: "+", 0x2D: "-", 0x2E: ".",
    0x2F: "/", 0x3A: ":", 0x3D: "=",
    0x2C: "\u060c",  # Arabic comma
    0x3B: "\u061b",  # Arabic semicolon
    0x3F: "\u061f",  # Arabic question mark
    0x28: "(", 0x29: ")",
    0x3C: "\u00ab", 0x3E: "\u00bb",
    0xE2: "$",  # the sign on the dollar key
}
SIGNS.update({0x30 + d: str(d) for d in range(10)})

NON_JOINER = 0x23  # zero width, draws nothing


def glyph_sources():
    """byte -> (text to shape, index of the first target character, count)."""
    out = {}
    for name, text, *codes in LETTERS:
        # A code shared by two forms draws the one that joins more: 0x46, final
        # and medial YEH WITH HAMZA, joins on both sides.
        for form, code in sorted(zip(FORMS, codes), key=lambda fc: fc[0] != "medial"):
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
