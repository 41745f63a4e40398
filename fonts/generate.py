#!/usr/bin/python3
"""Builds the Quvex companion fonts: TrueType fonts of the legacy 8-bit glyph
encoding, made from free Unicode Arabic fonts.

Every byte of the encoding gets one glyph: the contextual form that the source
font's own shaping (HarfBuzz, through hb-shape) produces for its letter in its
joining context, kept as a composite of the source font's glyphs. The fonts do
no shaping: the source's layout tables are dropped, and each byte is mapped at
its Latin-1, Windows-1252 and Windows-1256 code points and at U+F000 + byte.
The spacing the source gives neighbouring letters (its kerning) is kept
between the glyph codes that stand side by side, as a 'kern' table and a GPOS
'kern' feature. AE's codes draw HEH's forms, as AE typed HEH + non-joiner
does.

The outlines are hinted with ttfautohint; --unhinted leaves them as they
are (for comparison).

usage: generate.py [--unhinted] OUTPUT_DIR
"""

import json
import os
import subprocess
import sys
import tempfile

from fontTools import subset
from fontTools.feaLib.builder import addOpenTypeFeaturesFromString
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent
from fontTools.ttLib.tables._k_e_r_n import KernTable_format_0

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import encoding  # noqa: E402
import families  # noqa: E402

def shape_texts(path, texts, features=""):
    """hb-shape's glyphs for each text, in visual order: (gid, cluster, dx, dy,
    ax); the texts shaped in one run."""
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as f:
        f.write("\n".join(texts) + "\n")
        f.flush()
        out = subprocess.run(
            ["hb-shape", "--output-format=json", "--no-glyph-names", f"--text-file={f.name}",
             f"--features={features}", path], check=True, capture_output=True, text=True).stdout
    return [[(g["g"], g["cl"], g["dx"], g["dy"], g["ax"]) for g in json.loads(line)]
            for line in out.splitlines() if line.strip()]


_shape_cache = {}


def shape(path, text):
    key = (path, text)
    if key not in _shape_cache:
        _shape_cache[key] = shape_texts(path, [text])[0]
    return _shape_cache[key]


_joiner_gids = {}


def joiner_gids(path):
    """The glyphs a shaped joiner may come out as: HarfBuzz hides it behind
    the font's zero-width space (SIL's fonts) or its space."""
    if path not in _joiner_gids:
        font = TTFont(path)
        cmap = font.getBestCmap()
        _joiner_gids[path] = {font.getGlyphID(cmap[c]) for c in (0x20, 0x200B, 0x200D) if c in cmap}
    return _joiner_gids[path]


def target_glyphs(path, text, start, count):
    """The glyphs of characters [start, start + count) as placed by the shaper:
    (gid, x, y) relative to the pen at the first of them, and the advance."""
    pen = 0
    origin = None
    placed = []
    advance = 0
    # The joiner, drawn as nothing (merged into the neighbouring cluster when
    # the font lacks it): it is not part of the letter.
    joiners = joiner_gids(path) if " " not in text[start:start + count] else set()
    for gid, cluster, dx, dy, ax in shape(path, text):
        if gid in joiners and ax == 0:
            pen += ax
            continue
        if start <= cluster < start + count:
            if origin is None:
                origin = pen
            placed.append((gid, pen - origin + dx, dy))
            advance += ax
        pen += ax
    return placed, advance


def glyph_plan(path):
    """byte -> ([(gid, x, y)], advance) for one source font, and the signs it
    lacks (byte -> character)."""
    plan = {}
    lacking = {}
    for byte, (text, start, count, what) in encoding.glyph_sources().items():
        placed, advance = target_glyphs(path, text, start, count)
        if not placed or any(g == 0 for g, _, _ in placed):
            if byte not in encoding.SIGNS:
                raise SystemExit(
                    f"{os.path.basename(path)} has no glyph for {what} (byte 0x{byte:02X})")
            lacking[byte] = encoding.SIGNS[byte]
            continue
        plan[byte] = (placed, advance)
    ae_drawn_as_heh(plan)
    return plan, lacking


def ae_drawn_as_heh(plan):
    """AE is typed two ways: as the AE codes, and on the Standard layout as
    HEH's isolated or final code followed by the non-joiner. The reader must
    see one letter either way, so the AE codes draw HEH's forms (designs that
    draw AE and final HEH alike are unchanged)."""
    rows = {name: codes for name, _, *codes in encoding.LETTERS}
    ae, heh = rows["AE"], rows["HEH"]
    fixed = rows["AE (fixed texts)"]
    for ae_code, heh_code in ((ae[0], heh[0]), (ae[1], heh[1]), (fixed[1], heh[1])):
        plan[ae_code] = plan[heh_code]


def kerning_pairs(src_path, plan):
    """(left byte, right byte) -> how much closer or further apart the source
    sets the two glyphs where their letters stand side by side, in visual
    order: kerning, pair and contextual alike, and any other spacing its
    positioning applies between neighbours. Pairs that the source shapes into
    other glyphs (another form, a contextual alternate) keep what the source's
    'kern' feature alone does between them; a ligature is left out."""
    sources = encoding.glyph_sources()
    texts = {byte: sources[byte][0] for byte in plan}
    joins_right = {b: t.startswith(encoding.ZWJ) for b, t in texts.items()}
    # A letter that joins only the letter before it (REH, DAL, WAW, ALEF ...)
    # shares its code between two forms, and the text of the one that joins
    # more ends in a joiner it never takes: its next letter stands apart.
    right_joining = set()
    for _, _, *codes in encoding.LETTERS:
        if encoding.right_joining(codes):
            right_joining |= set(codes)
    joins_left = {b: t.endswith(encoding.ZWJ) and b not in right_joining
                  for b, t in texts.items()}
    singles = sorted(texts)
    pairs = [(left, right) for right in singles for left in singles
             if joins_left[right] == joins_right[left]]

    def pair_text(left, right):
        # Logical order: the right glyph's letter first; their joiners give
        # way to each other (a joiner the right letter never takes goes too).
        r = texts[right][:-1] if texts[right].endswith(encoding.ZWJ) else texts[right]
        l = texts[left][1:] if joins_right[left] else texts[left]
        return r + l

    joiners = joiner_gids(src_path)
    upem = TTFont(src_path)["head"].unitsPerEm
    lines = [texts[b] for b in singles] + [pair_text(l, r) for l, r in pairs]
    shaped = shape_texts(src_path, lines)
    unkerned = shape_texts(src_path, lines, "-kern")

    def width(glyphs):
        return sum(g[4] for g in glyphs)

    kern_alone = {b: width(k) - width(u) for b, k, u in zip(singles, shaped, unkerned)}
    result = {}
    for (left, right), glyphs, plain in zip(pairs, shaped[len(singles):],
                                            unkerned[len(singles):]):
        glyphs = [g for g in glyphs if not (g[0] in joiners and g[4] == 0)]
        expected = [g for g, _, _ in plan[left][0]] + [g for g, _, _ in plan[right][0]]
        if [g[0] for g in glyphs] == expected:
            value = width(glyphs) - plan[left][1] - plan[right][1]
        elif len(glyphs) == len(expected):
            value = width(glyphs) - width(plain) - kern_alone[left] - kern_alone[right]
        else:
            continue
        if value and abs(value) < upem:  # a shaper's overflow is no kerning
            result[(left, right)] = value
    return result


def add_kerning(font, pairs):
    """The pairs as a 'kern' table, which GDI programs read, and as a GPOS
    'kern' feature for left-to-right text (the glyph codes are Latin text to
    the programs that lay them out), which Uniscribe, DirectWrite and
    HarfBuzz apply. No shaping features."""
    if not pairs:
        return
    table = newTable("kern")
    table.version = 0
    sub = KernTable_format_0()
    sub.version, sub.coverage, sub.format = 0, 1, 0
    sub.kernTable = {(f"qvx{l:02X}", f"qvx{r:02X}"): v for (l, r), v in pairs.items()}
    table.kernTables = [sub]
    font["kern"] = table
    rules = "\n".join(f"  pos qvx{l:02X} qvx{r:02X} {v};" for (l, r), v in sorted(pairs.items()))
    addOpenTypeFeaturesFromString(
        font, "languagesystem DFLT dflt;\nlanguagesystem latn dflt;\n"
              f"feature kern {{\n{rules}\n}} kern;\n")


def copy_outline(latin, ch, upem):
    """The glyph of a character in another font, scaled to this font's units."""
    from fontTools.pens.transformPen import TransformPen
    name = latin.getBestCmap()[ord(ch)]
    scale = upem / latin["head"].unitsPerEm
    pen = TTGlyphPen(None)
    latin.getGlyphSet()[name].draw(TransformPen(pen, (scale, 0, 0, scale, 0, 0)))
    return pen.glyph(), round(latin["hmtx"][name][0] * scale)


def code_point_map(bytes_with_glyphs):
    """code point -> byte, collisions resolved by the encodings' priority."""
    claims = {}
    for byte in bytes_with_glyphs:
        for codec, cp in encoding.byte_code_points(byte):
            claims.setdefault(cp, []).append((encoding.PRIORITY[codec], byte))
    return {cp: min(c)[1] for cp, c in claims.items()}


def build(family, style, out_dir, hinted=True):
    src_path = families.source_path(families.FAMILIES[family], style)
    plan, lacking = glyph_plan(src_path)
    font = TTFont(src_path)
    order = font.getGlyphOrder()
    needed = {order[gid] for placed, _ in plan.values() for gid, _, _ in placed}

    opts = subset.Options()
    opts.layout_features = []
    opts.drop_tables += ["GSUB", "GPOS", "GDEF", "DSIG", "kern", "morx", "JSTF", "Silf", "Sill",
                         "Silt", "Glat", "Gloc", "Feat", "FFTM"]
    opts.hinting = False
    opts.glyph_names = True
    opts.notdef_outline = True
    opts.name_IDs = ["*"]
    opts.name_languages = ["*"]
    sub = subset.Subsetter(opts)
    sub.populate(glyphs=sorted(needed))
    sub.subset(font)
    for tag in ("GSUB", "GPOS", "GDEF", "DSIG"):
        if tag in font:
            del font[tag]

    glyf = font["glyf"]
    hmtx = font["hmtx"]
    order = font.getGlyphOrder()
    new_order = list(order)
    src_names = TTFont(src_path).getGlyphOrder()
    for byte, (placed, advance) in sorted(plan.items()):
        name = f"qvx{byte:02X}"
        glyph = Glyph()
        if all(glyf[src_names[gid]].numberOfContours == 0 for gid, _, _ in placed):
            glyph = TTGlyphPen(None).glyph()  # no outline
        else:
            glyph.numberOfContours = -1
            glyph.components = []
            for gid, x, y in placed:
                comp = GlyphComponent()
                comp.glyphName = src_names[gid]
                comp.x, comp.y = int(x), int(y)
                comp.flags = 0x4  # ROUND_XY_TO_GRID
                glyph.components.append(comp)
        glyf[name] = glyph
        new_order.append(name)
        glyph.recalcBounds(glyf)
        hmtx[name] = (int(advance), getattr(glyph, "xMin", 0))
    # The non-joiner mark: no outline, no width.
    nj = f"qvx{encoding.NON_JOINER:02X}"
    glyf[nj] = TTGlyphPen(None).glyph()
    new_order.append(nj)
    hmtx[nj] = (0, 0)

    latin = TTFont(families.latin_path(style))
    for byte, ch in sorted(lacking.items()):
        name = f"qvx{byte:02X}"
        glyph, advance = copy_outline(latin, ch, font["head"].unitsPerEm)
        glyf[name] = glyph
        new_order.append(name)
        glyph.recalcBounds(glyf)
        hmtx[name] = (advance, getattr(glyph, "xMin", 0))
    font.setGlyphOrder(new_order)
    glyf.glyphOrder = new_order

    cmap = newTable("cmap")
    cmap.tableVersion = 0
    mapping = {cp: f"qvx{byte:02X}" for cp, byte in code_point_map([*plan, *lacking, encoding.NON_JOINER]).items()}
    tables = []
    for platform, enc in ((3, 1), (0, 3)):
        t = cmap_format_4(4)
        t.platformID, t.platEncID, t.language = platform, enc, 0
        t.cmap = dict(mapping)
        tables.append(t)
    cmap.tables = tables
    font["cmap"] = cmap

    os2 = font["OS/2"]
    # Quvex's own: the source's maker is not this font's (programs and the
    # font setup read the vendor here).
    os2.achVendID = "QUVX"
    os2.ulCodePageRange1 = (1 << 0) | (1 << 6)  # Windows-1252 and Windows-1256
    os2.ulCodePageRange2 = 0
    os2.usFirstCharIndex = min(mapping)
    os2.usLastCharIndex = min(max(mapping), 0xFFFF)

    add_kerning(font, kerning_pairs(src_path, plan))
    rename(font, family, style, os.path.basename(src_path))
    font["post"].formatType = 2.0
    font["maxp"].recalc(font)
    out = os.path.join(out_dir, families.file_name(family, style))
    if not hinted:
        font.save(out)
        return out
    # Hinted for Windows' rasteriser at the editor's sizes; -W keeps GDI from
    # clipping what stands above and below the line.
    unhinted = out + ".unhinted"
    font.save(unhinted)
    subprocess.run(["ttfautohint", "--windows-compatibility", "--no-info", unhinted, out],
                   check=True)
    os.remove(unhinted)
    return out


def rename(font, family, style, source):
    name = font["name"]
    full = family if style == "Regular" else f"{family} {style}"
    ps = family.replace(" ", "") + "-" + style
    values = {
        1: family,
        2: style,
        3: f"Quvex: {full}",
        4: full,
        6: ps,
        10: f"The legacy glyph encoding of Quvex, made from {source}.",
    }
    # Records from 256 up name the source's features (stylistic sets,
    # character variants), which the subset dropped with its layout tables.
    assert not any(tag in font for tag in ("fvar", "STAT", "GSUB")), "names still referenced"
    name.names = [n for n in name.names
                  if n.nameID < 256 and n.nameID not in (1, 2, 3, 4, 6, 10, 16, 17, 18, 21, 22)]
    for nid, value in values.items():
        name.setName(value, nid, 3, 1, 0x409)
        name.setName(value, nid, 1, 0, 0)


def write_licence(out_dir):
    with open(os.path.join(out_dir, "LICENSE-fonts.txt"), "w", encoding="utf-8") as f:
        f.write("The Quvex companion fonts are modified, renamed versions of free fonts,\n"
                "each distributed under its source's licence: the SIL Open Font License,\n"
                "version 1.1, for all but Quvex Sample, which carries the Bitstream Vera\n"
                "licence of DejaVu Sans (DejaVu's changes are in the public domain).\n\n")
        for family, source in families.FAMILIES.items():
            f.write(f"  {family}: made from {source} (Debian package "
                    f"{families.SOURCES[source][1]})\n")
        f.write("\nThe originals' copyright and licence texts follow, one package after "
                "another.\n")
        for package in families.packages():
            with open(f"/usr/share/doc/{package}/copyright", encoding="utf-8") as c:
                f.write(f"\n{'=' * 72}\n{package}\n{'=' * 72}\n\n{c.read()}")


def main():
    args = sys.argv[1:]
    hinted = "--unhinted" not in args
    args = [a for a in args if a != "--unhinted"]
    if len(args) != 1:
        raise SystemExit(__doc__)
    out_dir = args[0]
    os.makedirs(out_dir, exist_ok=True)
    for family in families.FAMILIES:
        for style in families.STYLES:
            print(build(family, style, out_dir, hinted))
    write_licence(out_dir)


if __name__ == "__main__":
    main()
