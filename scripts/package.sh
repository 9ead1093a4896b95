#!/usr/bin/env bash
# Builds the Debian package (build/auswahlwerk_<version>_<arch>.deb) and checks it without
# installing it: its contents, the desktop entry (desktop-file-validate), the AppStream metainfo
# (appstreamcli validate --no-net), the MIME type (update-mime-database on a copy) and the
# programs as unpacked from the package: the command-line tool reads the demo project, the desktop
# program goes through its views under a virtual X server (scripts/screenshots.sh --check).
#
#     scripts/package.sh            install what is needed, build, make and check the package
#     scripts/package.sh --check    make and check the package from an existing build
#
# Install it with: sudo apt install ./build/auswahlwerk_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "${1:-}" != --check ]; then
    scripts/install-deps.sh
    scripts/build.sh
fi

rm -f build/auswahlwerk_*.deb
(cd build && cpack -G DEB >"$PWD/cpack.log" 2>&1) || { cat build/cpack.log >&2; exit 1; }
package=$(ls build/auswahlwerk_*.deb)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "package: $*" >&2
    exit 1
}

dpkg-deb --contents "$package" | awk '{print $6}' | sed 's|^\./|/|' >"$work/contents"
for file in /usr/bin/auswahlwerk /usr/bin/auswahlwerk-cli \
    /usr/share/applications/de.auswahlwerk.Auswahlwerk.desktop \
    /usr/share/mime/packages/de.auswahlwerk.Auswahlwerk.xml \
    /usr/share/metainfo/de.auswahlwerk.Auswahlwerk.metainfo.xml \
    /usr/share/icons/hicolor/scalable/apps/de.auswahlwerk.Auswahlwerk.svg \
    /usr/share/icons/hicolor/scalable/mimetypes/application-x-auswahlwerk-project.svg \
    /usr/share/auswahlwerk/AuswahlwerkVorlage.awx /usr/share/auswahlwerk/Auswahlwerk.par \
    /usr/share/auswahlwerk/Demo-Auswahl.awx /usr/share/auswahlwerk/translations/auswahlwerk_en.qm \
    /usr/share/auswahlwerk/icons/toolbar-Neu.png /usr/share/auswahlwerk/icons/toolbar-Neu@2x.png; do
    grep -qx "$file" "$work/contents" || fail "$file is not in the package"
done
for size in 16 24 32 48 64 128 256; do
    for icon in apps/de.auswahlwerk.Auswahlwerk mimetypes/application-x-auswahlwerk-project; do
        grep -qx "/usr/share/icons/hicolor/${size}x${size}/$icon.png" "$work/contents" ||
            fail "the ${size}px icon $icon is not in the package"
    done
done

depends=$(dpkg-deb --field "$package" Depends)
for dependency in libqt6widgets6 libqt6charts6 libsqlite3-0 libqpdf29 libxlsxwriter libzip4 libfreexl1 \
    qt6-translations-l10n; do
    case "$depends" in *"$dependency"*) ;; *) fail "Depends does not name $dependency: $depends" ;; esac
done

root=$work/root
dpkg-deb -x "$package" "$root"
desktop-file-validate "$root/usr/share/applications/de.auswahlwerk.Auswahlwerk.desktop"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/de.auswahlwerk.Auswahlwerk.metainfo.xml" \
    >"$work/appstream" || { cat "$work/appstream" >&2; fail "the metainfo is not valid"; }
mkdir -p "$work/mime/packages"
cp "$root/usr/share/mime/packages/de.auswahlwerk.Auswahlwerk.xml" "$work/mime/packages/"
XDG_DATA_HOME=$work update-mime-database "$work/mime" 2>"$work/mime.log" || { cat "$work/mime.log" >&2; fail "the MIME type is not valid"; }
[ -s "$work/mime.log" ] && { cat "$work/mime.log" >&2; fail "the MIME type is not valid"; }
grep -q "application/x-auswahlwerk-project" "$work/mime/globs2" || fail "*.awx is not in the MIME database"

# The programs as unpacked find their data beside them.
"$root/usr/bin/auswahlwerk-cli" check "$root/usr/share/auswahlwerk/Demo-Auswahl.awx" >/dev/null ||
    fail "the command-line tool does not read the demo project"
AW_PROGRAM="$root/usr/bin/auswahlwerk" AW_DEMO="$root/usr/share/auswahlwerk/Demo-Auswahl.awx" \
    scripts/screenshots.sh --check >/dev/null

echo "package: $package ($(du -h "$package" | cut -f1)), contents, desktop entry, metainfo, MIME type and programs checked"
