#!/usr/bin/env python3
"""Fills a few answers into the demo project's questionnaire, as a vendor would; LibreOffice then
saves the workbook again, which gives questionnaire-filled-libreoffice.xlsx:

    auswahlwerk-cli export-questionnaire Demo-Auswahl.awx --out q.xlsx
    tests/exchange/data/fill-questionnaire.py q.xlsx "Angebot Kundaro.xlsx"
    soffice --headless --convert-to 'xlsx:Calc MS Excel 2007 XML' --outdir out "Angebot Kundaro.xlsx"

Sheet 1: the first six value rows; sheet 2: the first value row (answer, remark).
"""

import re
import sys
import zipfile

SHEET1 = [("2 gut", "Zeile eins\nZeile zwei"), ("3", None), ("vielleicht", 'Siehe "Handbuch"'),
          ("NEIN", None), ("ja", None), ("Ja", None)]
SHEET2 = [("1 sehr gut", "Nur gegen Aufpreis")]


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def fill(xml, answers):
    n = 0
    for number, body in re.findall(r'<row r="(\d+)"[^>]*>(.*?)</row>', xml):
        first = re.search(r'<c r="A%s"[^>]*><is><t>([^<]*)</t></is></c>' % number, body)
        if not first or not first.group(1).endswith(")"):
            continue
        if n >= len(answers):
            break
        for column, value in zip(("C", "E"), answers[n]):
            if value is None:
                continue
            pattern = r'<c r="%s%s"( s="\d+")?/>' % (column, number)
            cell = '<c r="%s%s"%%s t="inlineStr"><is><t xml:space="preserve">%s</t></is></c>' % (
                column, number, escape(value))
            xml, count = re.subn(pattern, lambda m: cell % (m.group(1) or ""), xml, count=1)
            assert count == 1, (column, number)
        n += 1
    return xml


def main(source, target):
    with zipfile.ZipFile(source) as zin, zipfile.ZipFile(target, "w", zipfile.ZIP_DEFLATED) as zout:
        for item in zin.infolist():
            data = zin.read(item.filename)
            if item.filename == "xl/worksheets/sheet1.xml":
                data = fill(data.decode(), SHEET1).encode()
            elif item.filename == "xl/worksheets/sheet2.xml":
                data = fill(data.decode(), SHEET2).encode()
            zout.writestr(item, data)


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
