#!/usr/bin/env bash
# Installs what is needed, builds and starts the program (arguments go to the program).
# Started without arguments while the program's project folder holds no project yet, it puts a
# copy of the demo project there and opens it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/build.sh

# The documents folder as the program finds it: AUSWAHLWERK_DOCUMENTS_DIR, else the desktop's
# documents folder from the XDG user directories, else ~/Documents.
documents_folder() {
    if [ -n "${AUSWAHLWERK_DOCUMENTS_DIR:-}" ]; then
        printf '%s\n' "${AUSWAHLWERK_DOCUMENTS_DIR%/}"
        return
    fi
    local dirs="${XDG_CONFIG_HOME:-$HOME/.config}/user-dirs.dirs" line value
    if [ -f "$dirs" ]; then
        line=$(grep -E '^XDG_DOCUMENTS_DIR=' "$dirs" | tail -n 1 || true)
        value=${line#XDG_DOCUMENTS_DIR=}
        value=${value#\"}
        value=${value%\"}
        value=${value/#\$HOME/$HOME}
        if [ -n "$value" ]; then
            printf '%s\n' "${value%/}"
            return
        fi
    fi
    printf '%s\n' "$HOME/Documents"
}

# True when the folder holds a project file other than the template.
has_project() {
    local file
    for file in "$1"/*.[aA][wW][xX]; do
        if [ -f "$file" ] && [ "$(basename "$file")" != AuswahlwerkVorlage.awx ]; then
            return 0
        fi
    done
    return 1
}

if [ $# -eq 0 ]; then
    projects="$(documents_folder)/Auswahlwerk"
    demo="$projects/Demo-Auswahl.awx"
    if ! has_project "$projects" && [ ! -e "$demo" ] && mkdir -p "$projects" &&
        cp build/share/auswahlwerk/Demo-Auswahl.awx "$demo" && chmod u+w "$demo"; then
        exec build/bin/auswahlwerk "$demo"
    fi
fi
exec build/bin/auswahlwerk "$@"
