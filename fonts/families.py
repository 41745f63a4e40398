"""The font families Quvex ships and the free fonts they are made from: seven
families, seven designs, each from a font in Debian's archive whose licence
allows modified, renamed versions (the SIL Open Font License; DejaVu's
Bitstream Vera licence)."""

NOTO = "/usr/share/fonts/truetype/noto/"

# source -> (file path pattern with {style}, Debian package)
SOURCES = {
    "Noto Naskh Arabic": (NOTO + "NotoNaskhArabic-{style}.ttf", "fonts-noto-core"),
    "Noto Sans Arabic": (NOTO + "NotoSansArabic-{style}.ttf", "fonts-noto-core"),
    "Noto Kufi Arabic": (NOTO + "NotoKufiArabic-{style}.ttf", "fonts-noto-core"),
    "DejaVu Sans": ("/usr/share/fonts/truetype/dejavu/DejaVuSans{style}.ttf", "fonts-dejavu-core"),
    "Scheherazade": ("/usr/share/fonts/truetype/scheherazade/Scheherazade-{style}.ttf",
                     "fonts-sil-scheherazade"),
    "Lateef": ("/usr/share/fonts/opentype/lateef/Lateef-{style}.ttf", "fonts-sil-lateef"),
    "Harmattan": ("/usr/share/fonts/truetype/harmattan/Harmattan-{style}.ttf",
                  "fonts-sil-harmattan"),
}

def _read_families():
    """family -> source, from the program's one list of them."""
    import os
    import re
    header = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "base",
                          "font_families.h")
    with open(header, encoding="utf-8") as f:
        text = f.read()
    block = text.split("// font-families begin")[1].split("// font-families end")[0]
    return dict(re.findall(r'\{"([^"]+)", "([^"]+)"\}', block))


# family -> source (Regular and Bold are both built).
FAMILIES = _read_families()

STYLES = ("Regular", "Bold")


def source_path(source, style):
    if source == "DejaVu Sans":  # DejaVuSans.ttf, DejaVuSans-Bold.ttf
        style = "" if style == "Regular" else "-" + style
    return SOURCES[source][0].format(style=style)


def packages():
    return sorted({package for _, package in SOURCES.values()})


def file_name(family, style):
    return family.replace(" ", "") + "-" + style + ".ttf"


def latin_path(style):
    """Where signs an Arabic source font lacks are taken from."""
    return f"{NOTO}NotoSans-{style}.ttf"
