#!/usr/bin/python3
"""Checks the generated companion fonts against HarfBuzz's shaping of their
source fonts.

usage: test_fonts.py FONT_DIR QUVEX_CLI
"""

import json
import os
import subprocess
import sys
import unittest

from fontTools.ttLib import TTFont

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import encoding  # noqa: E402
import families  # noqa: E402
import fidelity  # noqa: E402

FONT_DIR = ""
CLI = ""

BEH = "\u0628"
RIGHT_JOINING = {"ALEF WITH MADDA ABOVE", "ALEF WITH HAMZA ABOVE", "ALEF", "DAL", "THAL", "REH",
                 "ZAIN", "LAM-ALEF", "AE", "WAW", "REH WITH SMALL V BELOW", "JEH",
                 "LAM WITH SMALL V-ALEF", "OE"}


def hb_shape(path, text, direction=None, features=""):
    args = ["hb-shape", "--output-format=json", "--no-glyph-names", f"--features={features}",
            path, text]
    if direction:
        args.insert(1, f"--direction={direction}")
    return json.loads(subprocess.run(args, check=True, capture_output=True, text=True).stdout)


def shape_names(path, text, direction=None):
    order = TTFont(path).getGlyphOrder()
    return [(order[g["g"]], g["cl"]) for g in hb_shape(path, text, direction)]


def cli(*args):
    return subprocess.run([CLI, *args], check=True, capture_output=True, text=True).stdout


def advance_width(path, text, direction, features=""):
    return sum(g["ax"] for g in hb_shape(path, text, direction, features))


def blank(font, name):
    """A glyph that draws nothing: a space, a joiner."""
    return font["glyf"][name].numberOfContours == 0


WORDS = ["kwrdstan", "zmany kwrdy", "Sarekan", "xoSewystn", "bla", "Lanawan", "RoZhelat", "behar",
         "ktYbxane", "qutabxane", "pYSmerge", "gwL", "dLxoS", "rwbar", "Rezgrtn"]


def typed(word):
    """The glyph text and the Unicode text of a word typed on the Latin layout;
    AE as HEH + non-joiner, which the fonts draw it as."""
    glyphs = bytes.fromhex(cli("type", "--layout", "latin", word)).decode("latin-1")
    unicode = cli("type", "--layout", "latin", word, "--unicode").rstrip("\n")
    return glyphs, unicode.replace("\u06D5", "\u0647\u200C")


def outline(font, name):
    from fontTools.pens.recordingPen import DecomposingRecordingPen
    glyphs = font.getGlyphSet()
    pen = DecomposingRecordingPen(glyphs)
    glyphs[name].draw(pen)
    return repr(pen.value), font["hmtx"][name][0]


def flatten(font, name):
    """The source glyphs a generated glyph is made of."""
    glyph = font["glyf"][name]
    if glyph.isComposite():
        return [c.glyphName for c in glyph.components]
    return [] if glyph.numberOfContours == 0 else [name]


class GeneratedFonts(unittest.TestCase):
    def each_font(self):
        for family, source in families.FAMILIES.items():
            for style in families.STYLES:
                path = os.path.join(FONT_DIR, families.file_name(family, style))
                yield family, style, path, families.source_path(source, style)

    def test_forms_are_the_source_fonts_contextual_forms(self):
        # Real neighbours instead of the joiner the generator uses: BEH joins on
        # both sides.
        for family, style, path, source in self.each_font():
            font = TTFont(path)
            cmap = font.getBestCmap()
            for name, text, *codes in encoding.LETTERS[:-2]:
                if name == "AE":
                    text = "\u0647"  # AE draws HEH's forms, as HEH + non-joiner does
                n = len(text)
                contexts = {
                    "isolated": (text, 0),
                    "final": (BEH + text, 1),
                    "medial": (BEH + text + BEH, 1),
                    "initial": (text + BEH, 0),
                }
                for form, code in zip(encoding.FORMS, codes):
                    if code is None or name == "TATWEEL":
                        continue
                    if name in RIGHT_JOINING and form in ("medial", "initial"):
                        continue  # the same codes as final and isolated
                    if form == "final" and code == codes[2] and name != "AE":
                        form = "medial"  # a shared code joins on both sides
                    ctx, start = contexts[form]
                    expected = [g for g, cl in shape_names(source, ctx) if start <= cl < start + n]
                    got = flatten(font, cmap[code])
                    with self.subTest(font=os.path.basename(path), letter=name, form=form):
                        self.assertEqual(sorted(got), sorted(expected))

    def test_every_byte_in_use_has_a_glyph_and_the_non_joiner_no_width(self):
        used = set()
        for layout in ("standard", "alik", "latin"):
            for shifted in ([], ["--shifted"]):
                used |= set(bytes.fromhex(cli("keyboard", "--layout", layout, *shifted)))
            for ch in map(chr, range(0x21, 0x7F)):
                used |= set(bytes.fromhex(cli("type", "--layout", layout, "--", "f" + ch + ch)))
        for month in range(1, 13):  # every month and weekday name
            for day in (1, 2, 3, 4, 5, 6, 7):
                for line in cli("date", f"2024-{month:02d}-{day + 9:02d}").splitlines():
                    if line.startswith("row "):
                        used |= set(bytes.fromhex(line.split(" ", 2)[2]))
        # What the import keeps of real text's punctuation must show too.
        punctuation = "\u201cکورد\u201d \u2018ب\u2019 & ' \u20ac \u00f7"
        imported = subprocess.run([CLI, "import", "--hex"], input=punctuation, check=True,
                                  capture_output=True, text=True).stdout
        self.assertNotIn(ord("?"), bytes.fromhex(imported))
        used |= set(bytes.fromhex(imported))
        self.assertIn(0x24, used)
        self.assertIn(0xA0, used)
        for _, _, path, _ in self.each_font():
            font = TTFont(path)
            cmap = font.getBestCmap()
            with self.subTest(font=os.path.basename(path)):
                missing = sorted(b for b in used if b not in cmap)
                self.assertEqual(missing, [], [hex(b) for b in missing])
                empty = sorted(b for b in used if b not in (0x20, 0x23, 0xA0)
                               and blank(font, cmap[b]))
                self.assertEqual(empty, [], [hex(b) for b in empty])
                self.assertEqual(font["hmtx"][cmap[0x23]][0], 0)
                self.assertEqual(font["glyf"][cmap[0x23]].numberOfContours, 0)

    def test_metadata_names_quvex_as_maker_and_no_dropped_features(self):
        for _, _, path, _ in self.each_font():
            font = TTFont(path)
            with self.subTest(font=os.path.basename(path)):
                self.assertEqual(font["OS/2"].achVendID, "QUVX")
                self.assertEqual([n.nameID for n in font["name"].names if n.nameID >= 256], [])
                names = {n.nameID: n.toUnicode() for n in font["name"].names
                         if n.platformID == 3}
                self.assertTrue(names[0])  # the sources' copyright, carried
                self.assertTrue(names[13])  # their licence

    def test_bytes_are_mapped_where_they_arrive(self):
        font = TTFont(os.path.join(FONT_DIR, families.file_name("Quvex Main", "Regular")))
        cmap = font.getBestCmap()
        self.assertEqual(cmap[0x4A], "qvx4A")      # Latin-1
        self.assertEqual(cmap[0xF04A], "qvx4A")    # symbol area
        self.assertEqual(cmap[0x0621], "qvxC1")    # Windows-1256: 0xC1 is HAMZA there
        self.assertEqual(cmap[0x2030], "qvx89")    # Windows-1252 and -1256 agree on 0x89
        self.assertEqual(cmap[0x0192], "qvx83")    # Windows-1252 only
        self.assertEqual(cmap[0x00C1], "qvxC1")
        self.assertNotIn("GSUB", font)
        self.assertNotIn("GPOS", font)
        names = {n.nameID: n.toUnicode() for n in font["name"].names if n.platformID == 3}
        self.assertEqual(names[1], "Quvex Main")
        self.assertEqual(names[2], "Regular")

    def test_typed_words_render_as_the_source_shapes_their_unicode(self):
        for _, style, path, source in self.each_font():
            font = TTFont(path)
            src = TTFont(source)
            for word in WORDS:
                glyphs, unicode = typed(word)
                ours = []
                for name, _ in shape_names(path, glyphs, "ltr"):
                    ours += flatten(font, name)
                theirs = [g for g, _ in shape_names(source, unicode) if not blank(src, g)]
                with self.subTest(font=os.path.basename(path), word=word):
                    # The same drawings: a source may name one outline twice
                    # (Noto Sans Arabic: uni0647 and uniFEE9).
                    self.assertEqual(len(ours), len(theirs), (ours, theirs))
                    for a, b in zip(ours, theirs):
                        if a != b:
                            self.assertEqual(outline(font, a), outline(src, b), (ours, theirs))

    def test_kerning_keeps_words_as_tight_as_the_source(self):
        # Kerning between neighbours is kept; what is left comes from glyphs
        # the source picks by a wider context than two letters.
        for family, style, path, source in self.each_font():
            kerned, plain = 0, 0
            for word in WORDS:
                glyphs, unicode = typed(word)
                theirs = advance_width(source, unicode, "rtl")
                kerned += abs(advance_width(path, glyphs, "ltr") - theirs)
                plain += abs(advance_width(path, glyphs, "ltr", "-kern") - theirs)
            with self.subTest(font=os.path.basename(path)):
                self.assertLessEqual(kerned, plain)
                if family == "Quvex Base":  # the source kerns by pairs alone
                    self.assertLessEqual(kerned, 40)
                    self.assertGreater(plain, 100)

    def test_real_words_are_as_wide_as_the_source_sets_them(self):
        # fonts/words.txt: 480 real Sorani words. Main, Sample, Display and
        # Base within 10 units on every word; Keys, Board and Bitmap on 95 %
        # of them and none more than 60 off (Harmattan draws HEH narrower
        # after some letters, a glyph of its own the encoding has no code for).
        strict = {"Quvex Main", "Quvex Sample", "Quvex Display", "Quvex Base"}
        for family, style, path, _ in self.each_font():
            d = fidelity.deviations(FONT_DIR, CLI, family, style)
            off = [abs(v) for _, v in d]
            worst = max(d, key=lambda wv: abs(wv[1]))
            tight = sum(1 for v in off if v <= fidelity.TIGHT) / len(off)
            with self.subTest(font=os.path.basename(path)):
                self.assertGreaterEqual(len(d), 300)
                if family in strict:
                    self.assertLessEqual(max(off), fidelity.TIGHT, worst)
                else:
                    self.assertGreaterEqual(tight, 0.95, worst)
                    self.assertLessEqual(max(off), 60, worst)

    def test_ae_looks_the_same_however_it_was_typed(self):
        heh = {name: codes for name, _, *codes in encoding.LETTERS}["HEH"]
        for _, _, path, _ in self.each_font():
            font = TTFont(path)
            cmap = font.getBestCmap()
            with self.subTest(font=os.path.basename(path)):
                for ae, heh_code in ((0xED, heh[0]), (0xEE, heh[1]), (0x24, heh[1])):
                    self.assertEqual(flatten(font, cmap[ae]), flatten(font, cmap[heh_code]))
                    self.assertEqual(font["hmtx"][cmap[ae]], font["hmtx"][cmap[heh_code]])

    def test_seven_designs_bold_heavier_and_hinted(self):
        from fontTools.pens.areaPen import AreaPen
        from fontTools.pens.recordingPen import DecomposingRecordingPen

        def ink(font, codes):
            cmap, glyphs = font.getBestCmap(), font.getGlyphSet()
            total = 0
            for code in codes:
                pen = AreaPen(glyphs)
                glyphs[cmap[code]].draw(pen)
                total += abs(pen.value) / font["head"].unitsPerEm ** 2
            return total

        letters = [0xA5, 0x6E, 0xB7, 0xC4, 0x49]  # KEHEH, REH, NOON, SHEEN, ALEF
        outlines = {}
        for family in families.FAMILIES:
            fonts = {s: TTFont(os.path.join(FONT_DIR, families.file_name(family, s)))
                     for s in families.STYLES}
            with self.subTest(family=family):
                self.assertGreater(ink(fonts["Bold"], letters), ink(fonts["Regular"], letters) * 1.05)
                for font in fonts.values():
                    self.assertIn("fpgm", font)  # ttfautohint's instructions
                    self.assertIn("prep", font)
            glyphs = fonts["Regular"].getGlyphSet()
            pen = DecomposingRecordingPen(glyphs)
            glyphs[fonts["Regular"].getBestCmap()[0xA5]].draw(pen)
            outlines[family] = repr(pen.value)
        self.assertEqual(len(set(outlines.values())), len(families.FAMILIES))
        self.assertEqual(len(set(families.FAMILIES.values())), len(families.FAMILIES))


if __name__ == "__main__":
    FONT_DIR, CLI = sys.argv[1], sys.argv[2]
    unittest.main(argv=[sys.argv[0], "-v"])
