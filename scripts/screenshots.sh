#!/usr/bin/env bash
# Starts the program under a virtual X server on the demo project, takes it through its main views
# and saves a picture of each: requirement entry, vendor entry, checklist management, the
# comparison as table, symbols, chart and sensitivity, the GAP analysis and the options dialog. A second run at
# twice the scale (QT_SCALE_FACTOR=2) saves the comparison table as "vergleichstabelle-2x.png"; the first page
# of the printed detailed comparison becomes "bericht.png".
#
#     scripts/screenshots.sh [FOLDER]      pictures into FOLDER (default: docs/screenshots)
#     scripts/screenshots.sh --check       the same into a temporary folder: the smoke test of the
#                                          real user interface
#
# Fails when the program does not start, a view cannot be shown, the program does not end by
# itself with exit code 0, or the program or Qt write anything on standard error. The program runs
# with its own temporary home, documents and data folders. AW_BUILD_DIR names the build tree
# (default: build), AW_PROGRAM the program (default: the build tree's).
set -euo pipefail
cd "$(dirname "$0")/.."

build=${AW_BUILD_DIR:-build}
program=${AW_PROGRAM:-$build/bin/auswahlwerk}
demo=${AW_DEMO:-$build/share/auswahlwerk/Demo-Auswahl.awx}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

check=false
out=docs/screenshots
if [ "${1:-}" = --check ]; then
    check=true
    out=$work/screenshots
elif [ -n "${1:-}" ]; then
    out=$1
fi
for tool in xvfb-run xauth; do
    command -v "$tool" >/dev/null || { echo "screenshots: $tool is missing (scripts/install-deps.sh)" >&2; exit 1; }
done
[ -x "$program" ] || { echo "screenshots: $program is missing; build first" >&2; exit 1; }

export HOME=$work/home
export XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share XDG_CACHE_HOME=$work/home/.cache
export XDG_RUNTIME_DIR=$work/runtime
export AUSWAHLWERK_DOCUMENTS_DIR=$work/documents AUSWAHLWERK_DATA_DIR=$work/data
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME" "$AUSWAHLWERK_DOCUMENTS_DIR/Auswahlwerk" \
    "$AUSWAHLWERK_DATA_DIR" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR SESSION_MANAGER

# One run of the tour: scale, folder for the pictures.
tour() {
    local scale=$1 folder=$2 project="$AUSWAHLWERK_DOCUMENTS_DIR/Auswahlwerk/Demo-Auswahl.awx" status=0
    cp "$demo" "$project"
    chmod u+w "$project"
    mkdir -p "$folder"
    QT_SCALE_FACTOR=$scale timeout 180 xvfb-run -a -s "-screen 0 2880x1800x24" \
        "$program" --language de --screenshots "$folder" "$project" >"$work/stdout" 2>"$work/stderr" || status=$?
    if [ "$status" -ne 0 ] || [ -s "$work/stderr" ]; then
        echo "screenshots: the program ended with exit code $status at scale $scale" >&2
        cat "$work/stderr" >&2
        return 1
    fi
}

tour 1 "$out"
tour 2 "$work/scale2"
cp "$work/scale2/vergleichstabelle.png" "$out/vergleichstabelle-2x.png"

# A page of the printed report: the detailed comparison of every vendor, as the PDF shows it.
command -v pdftoppm >/dev/null || { echo "screenshots: pdftoppm is missing (scripts/install-deps.sh)" >&2; exit 1; }
cp "$demo" "$work/report.awx"
chmod u+w "$work/report.awx"
"$build/bin/auswahlwerk-cli" print "$work/report.awx" --requirement 1 --vendors all --node X2 \
    --out "$work/report.pdf" >/dev/null 2>"$work/stderr" || { cat "$work/stderr" >&2; exit 1; }
pdftoppm -r 100 -png -f 1 -l 1 -singlefile "$work/report.pdf" "$out/bericht"

for view in anforderungsprofil leistungsprofil checkliste vergleichstabelle symbole grafik sensitivitaet gap-analyse optionen \
    vergleichstabelle-2x bericht; do
    [ -s "$out/$view.png" ] || { echo "screenshots: $view.png is missing" >&2; exit 1; }
done
if $check; then
    echo "screenshots: every view shown at scale 1 and 2, no messages on standard error"
else
    echo "screenshots: saved in $out"
fi
