#!/usr/bin/python3
"""How wide each family sets real words, against its source font shaping the
same Unicode words: the word typed as glyph text (quvex-cli import) drawn with
the companion font, left to right with its kerning, beside the source's own
shaping of the word (HarfBuzz), in font units.

usage: fidelity.py FONT_DIR QUVEX_CLI [--words FILE] [--family NAME] [--show N]
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import families  # noqa: E402

WORDS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "words.txt")
# Within this many units a word counts as set as the source sets it.
TIGHT = 10


def words(path=WORDS):
    with open(path, encoding="utf-8") as f:
        return [l.strip() for l in f if l.strip() and not l.startswith("#")]


def widths(path, texts, direction):
    """hb-shape's advance width of each text, shaped in one run."""
    with tempfile.NamedTemporaryFile("w", encoding="utf-8", suffix=".txt") as f:
        f.write("\n".join(texts) + "\n")
        f.flush()
        out = subprocess.run(["hb-shape", "--output-format=json", "--no-glyph-names",
                              f"--direction={direction}", f"--text-file={f.name}", path],
                             check=True, capture_output=True, text=True).stdout
    return [sum(g["ax"] for g in json.loads(line)) for line in out.splitlines() if line.strip()]


def glyph_texts(cli, texts):
    """Each word as the import types it, as text in the symbol area (U+F000 +
    byte), where every glyph code is mapped and no shaper treats a byte as a
    control character."""
    out = subprocess.run([cli, "import", "--hex"], input="\n".join(texts) + "\n",
                         check=True, capture_output=True, text=True).stdout
    return ["".join(chr(0xF000 + b) for b in bytes.fromhex(line)) for line in out.splitlines()]


def deviations(font_dir, cli, family, style="Regular", word_list=None):
    """(word, ours - theirs) for every word."""
    texts = word_list or words()
    ours = widths(os.path.join(font_dir, families.file_name(family, style)),
                  glyph_texts(cli, texts), "ltr")
    # AE is drawn as HEH and the non-joiner in every family (fonts/README.md):
    # the source's AE is measured so too.
    theirs = widths(families.source_path(families.FAMILIES[family], style),
                    [t.replace("\u06D5", "\u0647\u200C") for t in texts], "rtl")
    return [(w, a - b) for w, a, b in zip(texts, ours, theirs)]


def main():
    args = sys.argv[1:]
    show = 0
    if "--show" in args:
        show = int(args[args.index("--show") + 1])
    only = args[args.index("--family") + 1] if "--family" in args else None
    word_file = args[args.index("--words") + 1] if "--words" in args else WORDS
    font_dir, cli = args[0], args[1]
    texts = words(word_file)
    print(f"{len(texts)} words; ours - source, font units")
    for family in families.FAMILIES:
        if only and family != only:
            continue
        for style in families.STYLES:
            d = deviations(font_dir, cli, family, style, texts)
            off = [abs(v) for _, v in d]
            tight = sum(1 for v in off if v <= TIGHT)
            print(f"{family:14} {style:8} median {statistics.median(off):5.0f}  "
                  f"mean {statistics.mean(off):5.1f}  worst {max(off):5}  "
                  f"within {TIGHT}: {100 * tight / len(off):5.1f} %")
            for w, v in sorted(d, key=lambda x: -abs(x[1]))[:show]:
                print(f"    {v:+5}  {w}")


if __name__ == "__main__":
    main()
