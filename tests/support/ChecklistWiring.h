#pragma once

#include "catalog/ChecklistEditor.h"
#include "catalog/LinkEditor.h"

namespace aw::test {

// Connects checklist management with its link editor as the program does.
inline void connectLinkEditor(catalog::ChecklistEditor& editor, catalog::LinkEditor& links) {
    links.changeNode = [&editor] { editor.ChangeNode(); };
    links.undoSavePoint = [&editor](const QString& label) { editor.undoSavePoint(label); };
    editor.loadMemo = [&links](const QString& memo) { links.load(memo); };
    editor.composeMemo = [&links](bool withExplanation, bool withLinks) {
        return links.memo(withExplanation, withLinks);
    };
}

} // namespace aw::test
