/*
 * Edits the explanation and the sorted link lines of one entry, with two boxes showing the
 * selected line. load splits a memo into these parts and memo joins them again. A typed change
 * first announces itself through the typing callback, then updates the state, and then calls
 * changeNode, so the history can record the state before the edit. While m_suppressed is set,
 * typed text is still stored but neither callback runs.
 */
#include "catalog/LinkEditor.h"

#include "base/Guard.h"
#include "catalog/Memo.h"
#include "desktop/FileDialogs.h"
#include "session/ProjectSession.h"

namespace aw::catalog {

LinkEditor::LinkEditor(session::ProjectSession& session, QObject* parent)
    : QObject(parent), m_session(session) {}

LinkEditor::~LinkEditor() = default;

// Filling is not an edit, so neither the history callbacks nor changeNode are called. A memo
// without links leaves selection -1 and empty boxes.
void LinkEditor::load(const QString& memo) {
    m_explanation = memoExplanation(memo);
    m_lines.clear();
    m_selected = -1;
    m_boxes = {};
    for (const Link& link : memoLinks(memo)) {
        insertSorted(linkLine(link));
    }
    if (!m_lines.isEmpty()) {
        select(0);
        loadSelectedIntoBoxes();
    }
    Q_EMIT changed();
}

QString LinkEditor::memo(bool withExplanation, bool withLinks) const {
    return composeMemo(m_explanation, withExplanation, m_lines, withLinks);
}

void LinkEditor::lstLinks_Click(int index) {
    // Also covers -1, the usual index for no row.
    if (index < 0 || index >= m_lines.size()) {
        return;
    }
    select(index);
    if (!m_suppressed) {
        // Loading the boxes shows the line as it is; the memo does not change by looking at it.
        loadSelectedIntoBoxes();
    }
    Q_EMIT changed();
}

void LinkEditor::txtLink_Change(int which, const QString& text) {
    if (which != Description && which != Target) {
        return;
    }
    // Must come before the box is overwritten, so that a snapshot taken by the callback still
    // holds the old text. Setting an equal text starts no step.
    if (text != m_boxes[static_cast<size_t>(which)] && !m_suppressed && typing) {
        typing(which);
    }
    m_boxes[static_cast<size_t>(which)] = text;
    if (m_suppressed) {
        return;
    }
    base::guarded(m_session.errors, "frmAnforderungsprofil.txtLink_Change", [this] {
        // The list is updated first because memo() reads the lines, not the boxes.
        applyBoxesToList();
        callChangeNode();
    });
    Q_EMIT changed();
}

void LinkEditor::cmdLinkAktion_Click(int index) {
    base::guarded(m_session.errors, "frmAnforderungsprofil.cmdLinkAktion_Click", [this, index] {
        if (index == 0) {
            newLink();
        } else if (index == 1) {
            removeLink();
        }
    });
}

void LinkEditor::cmdLink_Click() {
    base::guarded(m_session.errors, "frmAnforderungsprofil.cmdLink_Click", [this] {
        const QString folder = m_session.project.folder;
        const QString chosen = desktop::DateiAuswaehlen(m_session, 3, expandProjectFolder(target(), folder));
        if (chosen.isEmpty()) {
            return;
        }
        // The dialog works with real paths, but the link stores the project folder as a
        // placeholder. Converting before the comparison means that choosing the same file again
        // changes nothing.
        const QString newTarget = withProjectPlaceholder(chosen, folder);
        if (newTarget != target()) {
            txtLink_Change(Target, newTarget);
        }
    });
}

void LinkEditor::explanationChanged(const QString& text) {
    if (text != m_explanation && !m_suppressed && typing) {
        typing(ExplanationBox);
    }
    m_explanation = text;
    if (!m_suppressed) {
        callChangeNode();
    }
}

int LinkEditor::insertSorted(const QString& line) {
    qsizetype at = 0;
    // Using <= places a new line after its equals and keeps duplicates: a second B put into A, B,
    // C returns index 2.
    while (at < m_lines.size() && compareLinkLines(m_lines.at(at), line) <= 0) {
        ++at;
    }
    m_lines.insert(at, line);
    return static_cast<int>(at);
}

void LinkEditor::select(int index) {
    m_selected = index;
}

// Requires a valid selection, so callers select a line first.
void LinkEditor::loadSelectedIntoBoxes() {
    const Link link = splitLinkLine(m_lines.at(m_selected));
    m_boxes = {link.description, link.target};
}

void LinkEditor::applyBoxesToList() {
    // Changed text can alter the sort position, so the line is removed, inserted again and
    // reselected. With A, C, E and A edited to D, the list becomes C, D, E and the selection moves
    // from 0 to 1. An empty list gains its first line this way, while a filled list without a
    // selection stays unchanged.
    const QString line = linkLine({m_boxes[Description], m_boxes[Target]});
    if (m_lines.isEmpty()) {
        select(insertSorted(line));
    } else if (m_selected >= 0) {
        m_lines.removeAt(m_selected);
        select(insertSorted(line));
    }
}

void LinkEditor::callChangeNode() {
    if (changeNode) {
        changeNode();
    }
}

void LinkEditor::newLink() {
    if (undoSavePoint) {
        undoSavePoint(tr("Neuer Link"));
    }
    // Selecting the empty line makes the next typed text replace it instead of another link.
    // changeNode is not called until that typing happens.
    select(insertSorted(QString()));
    m_boxes = {};
    Q_EMIT changed();
    Q_EMIT focusRequested(Focus::DescriptionBox);
}

void LinkEditor::removeLink() {
    // Checked before the save point, so a refused removal leaves no step in the history.
    if (m_selected < 0) {
        m_session.ui.message(tr("Bitte markieren Sie zuerst einen Link in der Liste"),
                             base::MessageIcon::Warning);
        Q_EMIT focusRequested(Focus::LinkList);
        return;
    }
    if (undoSavePoint) {
        undoSavePoint(tr("Link entfernen"));
    }
    m_lines.removeAt(m_selected);
    // The old index would now mean the following line, or lie past the end.
    select(-1);
    m_boxes = {};
    if (!m_lines.isEmpty()) {
        // Showing the first remaining line writes the boxes back to it, as an edit of them does.
        select(0);
        loadSelectedIntoBoxes();
        applyBoxesToList();
    }
    // Also runs when the last link has gone, so that the entry learns of the empty list.
    callChangeNode();
    Q_EMIT changed();
    Q_EMIT focusRequested(Focus::DescriptionBox);
}

} // namespace aw::catalog
