#!/usr/bin/env python3
"""Word documents as a word processor makes them: LibreOffice writes a .docx
with Ali-K text set in the Ali-K font directly, through a paragraph style and
in a table, beside English in Times New Roman and Unicode Kurdish in Arial;
quvex-cli legacy converts it; LibreOffice opens the result, the Ali-K runs
read as Unicode Kurdish in Arial and everything else is as it was.

usage: word.py QUVEX_CLI
"""

import os
import shutil
import subprocess
import sys
import tempfile
import zipfile

failures = []

# Ali-K as its writers typed it (بەڕێوەبەرایەتی پەروەردە, ...), and the
# Unicode it stands for.
ALIK = ["بةرِيَوةبةرايةتى ثةروةردة", "ئةم رِؤذنامةية لة سالَى ١٩٩١ دةرضوو.", "خويَندنةوةى كوردى"]
UNICODE = ["بەڕێوەبەرایەتی پەروەردە", "ئەم ڕۆژنامەیە لە ساڵی ١٩٩١ دەرچوو.", "خوێندنەوەی کوردی"]
SORANI = "کوردستان وڵاتێکی جوانە"
ENGLISH = ["Directorate of Education 2024", "English stays as it is."]
# The converted document's text, as LibreOffice reads it.
EXPECTED_LINES = [UNICODE[0] + " " + ENGLISH[0], UNICODE[1], UNICODE[2], SORANI, ENGLISH[1]]

FODT = f"""<?xml version="1.0" encoding="UTF-8"?>
<office:document xmlns:office="urn:oasis:names:tc:opendocument:xmlns:office:1.0"
 xmlns:style="urn:oasis:names:tc:opendocument:xmlns:style:1.0"
 xmlns:text="urn:oasis:names:tc:opendocument:xmlns:text:1.0"
 xmlns:table="urn:oasis:names:tc:opendocument:xmlns:table:1.0"
 xmlns:svg="urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0"
 office:version="1.3" office:mimetype="application/vnd.oasis.opendocument.text">
 <office:font-face-decls>
  <style:font-face style:name="Ali_K_Samik" svg:font-family="Ali_K_Samik"/>
  <style:font-face style:name="Times New Roman" svg:font-family="'Times New Roman'"/>
  <style:font-face style:name="Arial" svg:font-family="Arial"/>
 </office:font-face-decls>
 <office:styles>
  <style:style style:name="AliKBody" style:family="paragraph">
   <style:text-properties style:font-name="Ali_K_Samik" style:font-name-complex="Ali_K_Samik"/>
  </style:style>
 </office:styles>
 <office:automatic-styles>
  <style:style style:name="T1" style:family="text"><style:text-properties style:font-name="Ali_K_Samik" style:font-name-complex="Ali_K_Samik"/></style:style>
  <style:style style:name="T2" style:family="text"><style:text-properties style:font-name="Times New Roman" style:font-name-complex="Times New Roman"/></style:style>
  <style:style style:name="T3" style:family="text"><style:text-properties style:font-name="Arial" style:font-name-complex="Arial"/></style:style>
 </office:automatic-styles>
 <office:body><office:text>
  <text:p><text:span text:style-name="T1">{ALIK[0]}</text:span><text:span text:style-name="T2"> {ENGLISH[0]}</text:span></text:p>
  <text:p text:style-name="AliKBody">{ALIK[1]}</text:p>
  <table:table table:name="T"><table:table-column/><table:table-row><table:table-cell><text:p><text:span text:style-name="T1">{ALIK[2]}</text:span></text:p></table:table-cell></table:table-row></table:table>
  <text:p><text:span text:style-name="T3">{SORANI}</text:span></text:p>
  <text:p><text:span text:style-name="T2">{ENGLISH[1]}</text:span></text:p>
 </office:text></office:body>
</office:document>
"""


def check(name, got, expected):
    ok = got == expected
    print(("ok   " if ok else "FAIL ") + name + ("" if ok else f": got {got!r}, expected {expected!r}"))
    if not ok:
        failures.append(name)


def office(work, *args):
    """LibreOffice, headless, with a profile of its own in `work`."""
    profile = "file://" + os.path.join(work, "profile")
    subprocess.run(["soffice", f"-env:UserInstallation={profile}", "--headless", *args],
                   cwd=work, check=True, capture_output=True, timeout=300)


def make_document(work):
    """The Word document LibreOffice makes of FODT, in `work`."""
    if not shutil.which("soffice"):
        sys.exit("LibreOffice (soffice) is missing: run scripts/deps.sh")
    with open(os.path.join(work, "mixed.fodt"), "w", encoding="utf-8") as f:
        f.write(FODT)
    office(work, "--convert-to", "docx", "mixed.fodt")
    return os.path.join(work, "mixed.docx")


def read_text(work, document):
    """A document's text as LibreOffice reads it, line by line."""
    text = os.path.join(work, "read.txt")
    shutil.copy(document, os.path.join(work, "read.docx"))
    office(work, "--convert-to", "txt:Text", "read.docx")
    with open(text, encoding="utf-8-sig") as f:
        return [line.rstrip("\n") for line in f]


def main():
    cli_path = os.path.abspath(sys.argv[1])

    def cli(*args):
        return subprocess.run([cli_path, *args], capture_output=True, text=True, timeout=120)

    with tempfile.TemporaryDirectory(prefix="quvex-word-") as work:
        source = make_document(work)
        converted = os.path.join(work, "converted.docx")
        report = os.path.join(work, "check.tsv")
        with open(source, "rb") as f:
            before = f.read()

        r = cli("legacy", source, "-o", converted, "--report", report)
        check("the document converts", r.returncode, 0)
        check("what was done, in one line", r.stderr,
              "quvex-cli: 3 paragraphs converted from Ali-K (6 runs), no places to check\n")
        with open(source, "rb") as f:
            check("the document itself is not changed", f.read() == before, True)

        # LibreOffice opens the result: the text as a reader sees it.
        check("the Ali-K runs read as Unicode Kurdish, the rest as it was",
              read_text(work, converted), EXPECTED_LINES)

        with zipfile.ZipFile(source) as a, zipfile.ZipFile(converted) as b:
            check("the same parts in the same order", b.namelist(), a.namelist())
            changed = [n for n in a.namelist() if a.read(n) != b.read(n)]
            check("only the document's text part changed", changed, ["word/document.xml"])
            document = b.read("word/document.xml").decode("utf-8")
        # Six runs and two paragraph marks, beside the Unicode paragraph's run and mark.
        check("converted runs are set in Arial", document.count('w:cs="Arial"'), 10)
        check("the English keeps Times New Roman", document.count('w:cs="Times New Roman"'), 4)
        check("no Ali-K font is left", "Ali_K" in document, False)

        r = cli("legacy", source, "-o", converted)
        check("an existing output is refused", (r.returncode, r.stderr),
              (2, f"quvex-cli: '{converted}' exists (--force replaces it)\n"))
        check("--force replaces it", cli("legacy", source, "-o", converted, "--force").returncode, 0)
        r = cli("legacy", source, "-o", source, "--force")
        check("the input is never the output", r.returncode, 2)
        not_word = os.path.join(work, "book.epub")
        with zipfile.ZipFile(not_word, "w") as z:
            z.writestr("mimetype", "application/epub+zip")
        r = cli("legacy", not_word, "-o", os.path.join(work, "out.docx"))
        check("a zip that is no Word document", (r.returncode, r.stderr),
              (2, f"quvex-cli: '{not_word}': the file is not a Word document (.docx)\n"))
        check("and no output is left", os.path.exists(os.path.join(work, "out.docx")), False)

    if failures:
        sys.exit(f"{len(failures)} failed: {', '.join(failures)}")
    print("all Word document checks passed")


if __name__ == "__main__":
    main()
