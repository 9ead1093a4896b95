#!/usr/bin/env python3
"""Checks a translation catalogue against the sources.

Every text the sources mark for translation must be in the catalogue with a finished translation
that keeps the placeholders (%1, %2, ...) and, where the source has one, an accelerator mark (&);
the catalogue holds no text the sources no longer have.

    check-translations.py LUPDATE SOURCE_FOLDER CATALOGUE.ts

After changing texts in the sources, update the catalogue with
    lupdate -I src src -ts translations/auswahlwerk_en.ts -locations none -no-obsolete
and translate what it marks as unfinished.
"""
import os
import re
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

PLACEHOLDER = re.compile(r"%(\d+)")
ACCELERATOR = re.compile(r"&(?!&)")


def messages(path):
    result = {}
    for context in ET.parse(path).getroot().iter("context"):
        name = context.findtext("name")
        for message in context.iter("message"):
            translation = message.find("translation")
            result[(name, message.findtext("source"))] = translation
    return result


def main():
    lupdate, sources, catalogue = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as folder:
        fresh = os.path.join(folder, "sources.ts")
        subprocess.run([lupdate, "-silent", "-I", sources, sources, "-ts", fresh, "-source-language", "de",
                        "-target-language", "en", "-locations", "none", "-no-obsolete"], check=True)
        wanted = messages(fresh)
    present = messages(catalogue)

    faults = []
    for (context, source), _ in sorted(wanted.items()):
        where = f"{context}: {source!r}"
        translation = present.get((context, source))
        if translation is None:
            faults.append(f"missing: {where}")
            continue
        text = translation.text or ""
        if translation.get("type") in ("unfinished", "vanished", "obsolete") or not text.strip():
            faults.append(f"not translated: {where}")
            continue
        if sorted(PLACEHOLDER.findall(source)) != sorted(PLACEHOLDER.findall(text)):
            faults.append(f"placeholders differ: {where} -> {text!r}")
        if ACCELERATOR.search(source) and not ACCELERATOR.search(text):
            faults.append(f"accelerator lost: {where} -> {text!r}")
    for (context, source) in sorted(set(present) - set(wanted)):
        faults.append(f"no longer in the sources: {context}: {source!r}")

    for fault in faults:
        print(fault)
    print(f"{len(wanted)} texts, {len(faults)} faults")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
