#!/usr/bin/env python3
"""Writes real Central Kurdish text that no one here wrote: the Sorani (ckb)
translations Debian installs (/usr/share/locale/ckb/LC_MESSAGES/*.mo: country
names, program menus and messages) and the ckb_IQ locale's names of days and
months, one string a line, repeated until the output holds MEGABYTES.

usage: real_corpus.py MEGABYTES OUTPUT [--lines N]
  --lines N  writes the first N distinct lines once instead (the corpus itself)
"""

import gettext
import glob
import re
import sys


def arabic(text):
    return any("\u0600" <= c <= "\u06ff" for c in text)


def translations():
    lines = []
    for path in sorted(glob.glob("/usr/share/locale/ckb/LC_MESSAGES/*.mo")):
        with open(path, "rb") as f:
            catalog = gettext.GNUTranslations(f)._catalog
        for key, value in catalog.items():
            if not key or not isinstance(value, str):
                continue
            lines += [line for line in value.split("\n") if arabic(line)]
    return lines


def locale_names():
    """The quoted strings of the ckb_IQ locale, <Uxxxx> sequences decoded."""
    try:
        with open("/usr/share/i18n/locales/ckb_IQ", encoding="utf-8", errors="replace") as f:
            text = f.read()
    except FileNotFoundError:
        return []
    out = []
    for quoted in re.findall(r'"((?:<U[0-9A-Fa-f]{4,6}>)+)"', text):
        decoded = "".join(chr(int(h, 16)) for h in re.findall(r"<U([0-9A-Fa-f]+)>", quoted))
        if arabic(decoded):
            out.append(decoded)
    return out


def corpus():
    seen, lines = set(), []
    for line in translations() + locale_names():
        line = line.strip()
        if line and line not in seen:
            seen.add(line)
            lines.append(line)
    return lines


def main():
    megabytes, out = float(sys.argv[1]), sys.argv[2]
    lines = corpus()
    if not lines:
        sys.exit("no Kurdish translations found (Debian's iso-codes, gtk and at-spi2 packages)")
    if "--lines" in sys.argv:
        with open(out, "w", encoding="utf-8") as f:
            f.write("\n".join(lines[: int(sys.argv[sys.argv.index("--lines") + 1])]) + "\n")
        return
    block = ("\n".join(lines) + "\n").encode("utf-8")
    want = int(megabytes * 2**20)
    with open(out, "wb") as f:
        written = 0
        while written < want:
            f.write(block)
            written += len(block)


main()
