#!/usr/bin/python3
"""Builds the Quvex companion fonts: TrueType fonts of the legacy 8-bit glyph
encoding, made from free Unicode Arabic fonts.

Every byte of the encoding gets one glyph: the contextual form that the source
font's own shaping (HarfBuzz, through hb-shape) produces for its letter in its
joining context, kept as a composite of the source font's glyphs. The fonts do
no shaping: their layout tables are dropped, and each byte is mapped at its
Latin-1, Windows-1252 and Windows-1256 code points and at U+F000 + byte.

usage: generate.py OUTPUT_DIR
"""

import json
import os
import subprocess
import sys

from fontTools import subset
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4
from fontTools.ttLib.tables._g_l_y_f import Glyph, GlyphComponent

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import encoding  # noqa: E402
import families  # noqa: E402

_shape_cache = {}


def shape(path, text):
    """hb-shape's glyphs for the text, in visual order: (gid, cluster, dx, dy, ax)."""
    key = (path, text)
    if key not in _shape_cache:
        out = subprocess.run(
            ["hb-shape", "--output-format=json", "--no-glyph-names", path, text],
            check=True, capture_output=True, text=True).stdout
        _shape_cache[key] = [(g["g"], g["cl"], g["dx"], g["dy"], g["ax"]) for g in json.loads(out)]
    return _shape_cache[key]


_space_gids = {}


def space_gid(path):
    if path not in _space_gids:
        font = TTFont(path)
        _space_gids[path] = font.getGlyphID(font.getBestCmap()[0x20])
    return _space_gids[path]


def target_glyphs(path, text, start, count):
    """The glyphs of characters [start, start + count) as placed by the shaper:
    (gid, x, y) relative to the pen at the first of them, and the advance."""
    pen = 0
    origin = None
    placed = []
    advance = 0
    # HarfBuzz draws a joiner the font lacks as a zero-width space, merged into
    # the neighbouring cluster: it is not part of the letter.
    joiner = space_gid(path) if " " not in text[start:start + count] else None
    for gid, cluster, dx, dy, ax in shape(path, text):
        if gid == joiner and ax == 0:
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
    return plan, lacking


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


def build(family, style, out_dir):
    src_path = families.source_path(families.FAMILIES[family], style)
    plan, lacking = glyph_plan(src_path)
    font = TTFont(src_path)
    order = font.getGlyphOrder()
    needed = {order[gid] for placed, _ in plan.values() for gid, _, _ in placed}

    opts = subset.Options()
    opts.layout_features = []
    opts.drop_tables += ["GSUB", "GPOS", "GDEF", "DSIG", "kern", "morx", "JSTF"]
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
    os2.ulCodePageRange1 = (1 << 0) | (1 << 6)  # Windows-1252 and Windows-1256
    os2.ulCodePageRange2 = 0
    os2.usFirstCharIndex = min(mapping)
    os2.usLastCharIndex = min(max(mapping), 0xFFFF)

    rename(font, family, style, os.path.basename(src_path))
    font["post"].formatType = 2.0
    font["maxp"].recalc(font)
    out = os.path.join(out_dir, families.file_name(family, style))
    font.save(out)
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
    name.names = [n for n in name.names if n.nameID not in (1, 2, 3, 4, 6, 10, 16, 17, 18, 21, 22)]
    for nid, value in values.items():
        name.setName(value, nid, 3, 1, 0x409)
        name.setName(value, nid, 1, 0, 0)


def write_licence(out_dir):
    copyright_file = "/usr/share/doc/fonts-noto-core/copyright"
    with open(copyright_file, encoding="utf-8") as f:
        text = f.read()
    with open(os.path.join(out_dir, "LICENSE-fonts.txt"), "w", encoding="utf-8") as f:
        f.write("The Quvex companion fonts are modified, renamed versions of the Noto\n"
                "Arabic fonts (Naskh, Sans, Kufi). They are distributed under the SIL Open\n"
                "Font License, version 1.1, as the originals are; the originals' copyright\n"
                "and licence follow.\n\n")
        f.write(text)


def main():
    if len(sys.argv) != 2:
        raise SystemExit(__doc__)
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    for family in families.FAMILIES:
        for style in families.STYLES:
            print(build(family, style, out_dir))
    write_licence(out_dir)


if __name__ == "__main__":
    main()
