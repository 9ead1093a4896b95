#!/usr/bin/env python3
"""Makes the filled questionnaires of the round-trip test, as vendors send them back.

For each rating system 0 to 5 a project of roundtrip-checklist.sql exports its questionnaire
through the command-line tool; a vendor fills it in with openpyxl (answers that obey the rules of
alternative and increasing features, empty cells, points with decimals, remarks with quotes and
line breaks) and saves it; LibreOffice saves that workbook again as .xlsx and as .ods:

    tests/exchange/data/make-roundtrip-fixtures.py build/bin/auswahlwerk-cli \\
        build/share/auswahlwerk tests/exchange/data

writes roundtrip-s<N>-openpyxl.xlsx, roundtrip-s<N>-libreoffice.xlsx, roundtrip-s<N>-libreoffice.ods
and roundtrip-expected.tsv (system, entry key, stored rating or "*" for a text value, remark with
line breaks as "\\n"). Needs python3-openpyxl and libreoffice-calc-nogui.
"""

import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

import openpyxl

HERE = os.path.dirname(os.path.abspath(__file__))
ALTERNATIVE, INCREASING, YES_NO, STANDARD = 8, 6, 7, 9
TEXT_VALUE = 10
POINTS = [(2.5, "2,5"), (10, "10"), (0, "0"), (7.5, "7,5")]


def make_project(share, system, path):
    shutil.copy(os.path.join(share, "AuswahlwerkVorlage.awx"), path)
    con = sqlite3.connect(path)
    with open(os.path.join(HERE, "roundtrip-checklist.sql"), encoding="utf-8") as sql:
        con.executescript(sql.read())
    con.execute("INSERT OR REPLACE INTO ProjektParameter (KeyParameter, ParameterWert) VALUES (114, ?)",
                (str(system),))
    con.commit()
    # Every value with its key, its type, its feature's type, its feature's order and its place
    # among the feature's rated values.
    values = {}
    features = con.execute("SELECT KeyKatalog, KatTyp FROM Katalog WHERE KatTyp BETWEEN 6 AND 9 "
                           "ORDER BY KeyKatalog").fetchall()
    for ordinal, (feature, feature_type) in enumerate(features):
        rated = 0
        for key, typ, text in con.execute("SELECT KeyKatalog, KatTyp, KatBezeichnung FROM Katalog "
                                          "WHERE ToKeyKatalog=? ORDER BY KatReihenfolge", (feature,)):
            values[text] = (key, typ, feature_type, ordinal, rated)
            rated += typ != TEXT_VALUE
    con.close()
    return values


def answer(system, labels, typ, feature_type, ordinal, place):
    """The text or number a vendor enters, and the rating it is stored as."""
    yes_no = labels[1]
    if feature_type == ALTERNATIVE:
        level = 0 if place == 1 else 1
        return yes_no[level], str(level)
    if feature_type == INCREASING:
        level = 0 if place <= 1 else 1
        return yes_no[level], str(level)
    if feature_type == YES_NO:
        if place == 1:
            return None, "1"  # empty: the lowest level, "nein"
        return yes_no[0], "0"
    if system == 0:
        number, stored = POINTS[(ordinal + place) % len(POINTS)]
        return number, stored
    level = (ordinal + place) % len(labels[system])
    return labels[system][level], str(level)


def fill(questionnaire, target, system, values):
    book = openpyxl.load_workbook(questionnaire)
    expected = []
    for sheet in book.worksheets:
        labels = {k: [sheet.cell(row=10 * k + i, column=256).value for i in range(10)] for k in range(1, 6)}
        labels = {k: [label for label in found if label is not None] for k, found in labels.items()}
        for row in range(2, sheet.max_row + 1):
            number = sheet.cell(row=row, column=1).value
            text = sheet.cell(row=row, column=2).value
            if not isinstance(number, str) or not number.endswith(")"):
                continue
            key, typ, feature_type, ordinal, place = values[text.replace("'", '"')]
            remark = None
            if typ == TEXT_VALUE:
                remark = 'Antwort zu %d: "zitiert"\nund eine zweite Zeile' % key
                stored = "*"
            else:
                given, stored = answer(system, labels, typ, feature_type, ordinal, place)
                if given is not None:
                    sheet.cell(row=row, column=3).value = given
                if place == 0:
                    remark = "Hinweis %d mit 'Apostroph'\nin zwei Zeilen" % key
            if remark is not None:
                sheet.cell(row=row, column=5).value = remark
            expected.append((system, key, stored, remark or ""))
    book.save(target)
    return expected


def convert(source, extension, filter_name, target):
    with tempfile.TemporaryDirectory() as out:
        subprocess.run(["soffice", "--headless", "--convert-to", "%s:%s" % (extension, filter_name),
                        "--outdir", out, source], check=True, stdout=subprocess.DEVNULL)
        shutil.move(os.path.join(out, os.path.splitext(os.path.basename(source))[0] + "." + extension), target)


def main(cli, share, out):
    expected = []
    with tempfile.TemporaryDirectory() as work:
        for system in range(6):
            project = os.path.join(work, "Rundreise-%d.awx" % system)
            values = make_project(share, system, project)
            questionnaire = os.path.join(work, "Fragebogen-%d.xlsx" % system)
            subprocess.run([cli, "export-questionnaire", project, "--out", questionnaire], check=True,
                           stdout=subprocess.DEVNULL)
            filled = os.path.join(out, "roundtrip-s%d-openpyxl.xlsx" % system)
            expected += fill(questionnaire, filled, system, values)
            convert(filled, "xlsx", "Calc MS Excel 2007 XML", os.path.join(out, "roundtrip-s%d-libreoffice.xlsx" % system))
            convert(filled, "ods", "calc8", os.path.join(out, "roundtrip-s%d-libreoffice.ods" % system))
    with open(os.path.join(out, "roundtrip-expected.tsv"), "w", encoding="utf-8") as tsv:
        for system, key, stored, remark in expected:
            tsv.write("%d\t%d\t%s\t%s\n" % (system, key, stored, remark.replace("\n", "\\n")))


if __name__ == "__main__":
    main(*sys.argv[1:4])
