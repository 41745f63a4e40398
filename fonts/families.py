"""The font families Quvex ships and the free fonts they are made from."""

NOTO = "/usr/share/fonts/truetype/noto/"

# family -> source family file stem (Regular and Bold are both built).
FAMILIES = {
    "Quvex Main": "NotoNaskhArabic",
    "Quvex Base": "NotoSansArabic",
    "Quvex Display": "NotoKufiArabic",
    "Quvex Keys": "NotoSansArabic",
    "Quvex Sample": "NotoNaskhArabic",
    "Quvex Board": "NotoKufiArabic",
    "Quvex Bitmap": "NotoSansArabic",
}

STYLES = ("Regular", "Bold")


def source_path(stem, style):
    return f"{NOTO}{stem}-{style}.ttf"


def file_name(family, style):
    return family.replace(" ", "") + "-" + style + ".ttf"


def latin_path(style):
    """Where signs an Arabic source font lacks are taken from."""
    return f"{NOTO}NotoSans-{style}.ttf"
