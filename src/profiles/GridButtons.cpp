/*
 * Places explanation and link buttons over the visible rows of a grid and works out what a click
 * on one opens. A row's entry in the explanations vector is split anew on each use; nothing is
 * cached between calls. The layout writes the row number into the button's tag and the click
 * handler reads it back, so both need the same explanations vector. A separate function turns a
 * row's entry into printable text with a status.
 */
#include "profiles/GridButtons.h"

#include "base/UserInterface.h"
#include "workspace/Mode.h"

#include <QCoreApplication>

namespace aw::profiles {

namespace {

const QString separator = QStringLiteral("[<TR>]");
const QString documentsNote =
    QStringLiteral("Zu dieser Frage/ diesem Merkmal sind weiterführende Dokumente vorhanden");

// The pointer refers into the vector and holds until that vector changes. Null means the row lies
// outside it, which the layout treats differently from an empty entry.
const QString* entryOf(const std::vector<QString>& explanations, int row) {
    if (row < 0 || row >= static_cast<int>(explanations.size())) {
        return nullptr;
    }
    return &explanations[static_cast<size_t>(row)];
}

} // namespace

// Empty parts are kept, so the positions stay fixed and even an empty entry yields one part. That
// is why callers read parts.at(0) without checking the size.
QStringList GridButtons::items(const QString& entry) {
    return entry.split(separator);
}

std::vector<GridButton> GridButtons::PositionAllcmdButton(const std::vector<QString>& explanations, int mode,
                                                          int remarkColumn,
                                                          const GridViewGeometry& view) const {
    std::vector<GridButton> buttons;
    // The column test also guards the index into columnLefts below.
    if (mode == workspace::Mode::Evaluation || mode == workspace::Mode::Contacts || remarkColumn < 0 ||
        remarkColumn >= static_cast<int>(view.columnLefts.size())) {
        return buttons;
    }
    int x = view.columnLefts[static_cast<size_t>(remarkColumn)];
    if (mode == workspace::Mode::Checklist) {
        x += ChecklistOffset;
    }
    // The header row goes first because the number of buttons is limited and later rows may get
    // none.
    for (const VisibleRow& row : view.rows) {
        if (row.row == 0) {
            PositionAllCmdButtonProZeile(explanations, mode, row, x, buttons);
            break;
        }
    }
    for (const VisibleRow& row : view.rows) {
        // An empty entry returns 0 and the loop goes on; -1 ends the layout for the rows below.
        if (row.row != 0 && PositionAllCmdButtonProZeile(explanations, mode, row, x, buttons) < 0) {
            break;
        }
    }
    return buttons;
}

int GridButtons::PositionAllCmdButtonProZeile(const std::vector<QString>& explanations, int mode,
                                              const VisibleRow& row, int x,
                                              std::vector<GridButton>& buttons) const {
    const QString* entry = entryOf(explanations, row.row);
    if (!entry) {
        return -1;
    }
    if (entry->isEmpty()) {
        return 0;
    }
    // Only the header row is centred: with a height of 555 the offset is (555 - 255) / 2 = 150. A
    // row lower than the button gives no positive offset and keeps its top edge.
    const int offset = (row.height - ButtonSize) / 2;
    const int top = row.row == 0 && offset > 0 ? row.top + offset : row.top;

    const QStringList parts = items(*entry);
    const QString& explanation = parts.at(0);
    QString linkTip;
    QString target;
    // Descriptions are joined for the tip; targets serve only if there is no description. One
    // target is then shown itself, two or more become the word "Links".
    for (qsizetype k = 2; k < parts.size(); k += 2) {
        if (!parts.at(k).isEmpty()) {
            if (!linkTip.isEmpty()) {
                linkTip += QStringLiteral(", ");
            }
            linkTip += parts.at(k);
        }
        if (k + 1 < parts.size()) {
            target = target.isEmpty() ? parts.at(k + 1) : QCoreApplication::translate("GridButtons", "Links");
        }
    }
    if (linkTip.isEmpty()) {
        linkTip = target;
    }

    // Appends one button and moves x on by its width, so a link button stands right of an
    // explanation button: 1000 and 1255. x is this call's own copy, so the next row starts at the
    // column edge again.
    const auto place = [&](const QString& tag, const QString& picture, const QString& tip) {
        if (static_cast<int>(buttons.size()) >= Count) {
            m_ui.message(QCoreApplication::translate("GridButtons",
                                                     "Mehr als %1 Erläuterungen oder Links auf diesem "
                                                     "Bildschirmausschnitt")
                             .arg(Count - 1),
                         base::MessageIcon::Warning);
            return false;
        }
        buttons.push_back({tag + QString::number(row.row), picture, tip, x, top});
        x += ButtonSize;
        return true;
    };
    if (!explanation.isEmpty() && !place(QStringLiteral("E"), QStringLiteral("explanation"),
                                         QCoreApplication::translate("GridButtons", "Erläuterung"))) {
        return -1;
    }
    if (mode == workspace::Mode::PerformanceEntry || mode == workspace::Mode::PerformanceView ||
        linkTip.isEmpty()) {
        return 0;
    }
    return place(QStringLiteral("L"), QStringLiteral("link"), linkTip) ? 0 : -1;
}

// The tag is one letter and the row number, so "L12" opens the links of row 12. The row is filled
// in last; rejected tags return the default action with row -1.
GridButtonAction GridButtons::cmdButtom_Click(const std::vector<QString>& explanations, const QString& tag) {
    GridButtonAction action;
    if (tag.size() < 2) {
        return action;
    }
    bool ok = false;
    const int row = tag.mid(1).toInt(&ok);
    const QString* entry = ok ? entryOf(explanations, row) : nullptr;
    if (!entry || entry->isEmpty()) {
        return action;
    }
    const QStringList parts = items(*entry);
    if (tag.startsWith(QLatin1Char('E'))) {
        action.kind = GridButtonAction::Kind::Explanation;
        action.text = parts.at(0);
    } else if (tag.startsWith(QLatin1Char('L'))) {
        action.kind = GridButtonAction::Kind::Links;
        // A link without a target ends in "-->", so the arrow is present in each line.
        for (qsizetype k = 2; k < parts.size(); k += 2) {
            action.links << parts.at(k) + QStringLiteral("-->") +
                                (k + 1 < parts.size() ? parts.at(k + 1) : QString());
        }
    } else {
        return action;
    }
    action.row = row;
    return action;
}

int GridButtons::intGetErlauterungen(const std::vector<QString>& explanations, int clickedRow,
                                     QString& cellContent, int& state) {
    cellContent.clear();
    const QString* entry = entryOf(explanations, clickedRow);
    if (!entry || entry->isEmpty()) {
        return state;
    }
    const QStringList parts = items(*entry);
    // An entry that is not empty but starts with an empty part must contain a separator, hence the
    // status for documents only. A single part means there was no separator.
    if (parts.at(0).isEmpty()) {
        state = 2;
        cellContent = documentsNote;
    } else if (parts.size() == 1) {
        state = 1;
        cellContent = parts.at(0);
    } else {
        state = 3;
        cellContent = parts.at(0) + QLatin1Char('\n') + QStringLiteral("------------------------") +
                      QLatin1Char('\n') + documentsNote;
    }
    return state;
}

} // namespace aw::profiles
