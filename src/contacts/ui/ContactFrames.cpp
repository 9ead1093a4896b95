/*
 * Builds the contact list and the contact form inside two frames of the workspace window and keeps
 * the form in step with the contacts mode. Text flows both ways: detailChanged makes showDetail
 * copy the mode's fields into the boxes, and typing goes through edited back into the mode. The
 * m_loading flag separates the two directions, so that filling a box is not taken for typing.
 * Field numbers tie the parts together, as they index the labels and editors and also give the
 * grid row.
 */
#include "contacts/ui/ContactFrames.h"

#include "core/Twips.h"
#include "workspace/ui/GridItemModel.h"
#include "workspace/ui/WorkspaceWindow.h"

#include <QAbstractItemView>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>

#include <algorithm>

namespace aw::ui {

using contacts::FieldCount;

namespace {

// The names of the text boxes, in the order of the fields.
constexpr const char* editorNames[FieldCount] = {
    "txtFirma", "txtSystem", "txtAnschrift", "txtAnsprechpartner", "txtTelefon",
    "txtFax",   "txtEMail",  "txtWebseite",  "txtBemerkungen",
};

// The size is relative to the parent's font: 10 points become 12.
QLabel* makeTitle(const QString& text, QWidget* parent) {
    auto* title = new QLabel(text, parent);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.2);
    title->setFont(font);
    return title;
}

} // namespace

ContactFrames::ContactFrames(WorkspaceWindow& window, contacts::ContactsMode& mode)
    : QObject(&window), m_mode(&mode) {
    buildList(window.frame(3));
    buildDetail(window.frame(2));
    connect(&mode, &contacts::ContactsMode::detailChanged, this, &ContactFrames::showDetail);
    // The signal reports later changes only, so the first fill is done by hand. It must follow
    // buildDetail, because showDetail works on the editors created there.
    showDetail();
}

void ContactFrames::buildList(QWidget* frame) {
    auto* layout = new QVBoxLayout(frame);
    // The list ends 110 twips before the frame's right and bottom edges.
    const int gap = core::twipsToPixels(110);
    // At the default 96 dpi the gap is 110 * 96 / 1440 = 7.33, rounded to 7 pixels.
    layout->setContentsMargins(0, 0, gap, gap);

    m_listTitle = makeTitle(tr("Kontaktdaten zu Leistungsprofilen"), frame);
    layout->addWidget(m_listTitle);

    m_functions = new QGroupBox(tr("Funktionen"), frame);
    m_functions->setObjectName(QStringLiteral("frmFunktionen"));
    auto* buttons = new QHBoxLayout(m_functions);
    m_create = new QPushButton(tr("Kontakt e&rstellen"), m_functions);
    m_create->setObjectName(QStringLiteral("cmdSystemAnbieterErstellen"));
    m_delete = new QPushButton(tr("Kontakt &löschen"), m_functions);
    m_delete->setObjectName(QStringLiteral("cmdSystemAnbieterLoeschen"));
    buttons->addWidget(m_create);
    buttons->addWidget(m_delete);
    buttons->addStretch();
    layout->addWidget(m_functions);

    m_list = new QTableView(frame);
    m_list->setObjectName(QStringLiteral("flxSystemanbieter"));
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The model gets the address of the mode's own list, so no second copy of the rows is kept
    // here.
    m_listModel = new GridItemModel(&m_mode->list(), {}, this);
    bindGridView(m_list, m_listModel);
    layout->addWidget(m_list, 1);

    // m_mode is a QPointer and turns null when the mode is destroyed. The frames belong to the
    // window and may outlive the mode, hence the test in each handler.
    connect(m_create, &QPushButton::clicked, this, [this] {
        if (m_mode) {
            m_mode->cmdSystemAnbieterErstellen_Click();
        }
    });
    // Without a current row the mode receives -1 and has to deal with that itself.
    connect(m_delete, &QPushButton::clicked, this, [this] {
        if (m_mode) {
            m_mode->cmdSystemAnbieterLoeschen_Click(selectedRow());
        }
    });
    connect(m_list, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (m_mode && index.isValid()) {
            m_mode->flxSystemanbieter_DblClick(index.row());
        }
    });
}

void ContactFrames::buildDetail(QWidget* frame) {
    auto* layout = new QVBoxLayout(frame);
    m_detailTitle = makeTitle(tr("Kontakt erstellen"), frame);
    layout->addWidget(m_detailTitle);

    auto* grid = new QGridLayout;
    grid->setColumnStretch(1, 1);
    for (int i = 0; i < FieldCount; ++i) {
        const auto index = static_cast<size_t>(i);
        m_labels[index] = new QLabel(contacts::fieldLabel(i), frame);
        QWidget* editor = nullptr;
        if (contacts::isMultiLine(i)) {
            auto* box = new QPlainTextEdit(frame);
            // Tab moves on to the next field, as in the single-line boxes, instead of inserting a
            // tab character.
            box->setTabChangesFocus(true);
            connect(box, &QPlainTextEdit::textChanged, this, [this, i] { edited(i); });
            editor = box;
            grid->setRowStretch(i, 1);
        } else {
            auto* line = new QLineEdit(frame);
            // A QLineEdit enforces its limit itself, which is why edited checks the length for the
            // multi-line boxes alone.
            line->setMaxLength(contacts::fieldMaxLength(i));
            connect(line, &QLineEdit::textChanged, this, [this, i] { edited(i); });
            editor = line;
        }
        editor->setObjectName(QString::fromLatin1(editorNames[i]));
        m_labels[index]->setBuddy(editor);
        m_editors[index] = editor;
        grid->addWidget(m_labels[index], i, 0, contacts::isMultiLine(i) ? Qt::AlignTop : Qt::Alignment());
        grid->addWidget(editor, i, 1);
    }
    layout->addLayout(grid, 1);
}

// Null for a field with a multi-line box; showDetail and edited use this to tell the two kinds of
// editor apart.
QLineEdit* ContactFrames::lineEdit(int field) const {
    return qobject_cast<QLineEdit*>(editor(field));
}

QPlainTextEdit* ContactFrames::textEdit(int field) const {
    return qobject_cast<QPlainTextEdit*>(editor(field));
}

// The row comes from the current index, and -1 stands for none.
int ContactFrames::selectedRow() const {
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ContactFrames::showDetail() {
    if (!m_mode) {
        return;
    }
    // Setting a text emits textChanged at once, which calls edited. Without the flag, loading a
    // contact would write its fields straight back into the mode.
    m_loading = true;
    for (int i = 0; i < FieldCount; ++i) {
        const QString& text = m_mode->field(i);
        if (QLineEdit* line = lineEdit(i)) {
            // A box that already shows the text is left alone, since setting it again would move
            // the cursor and drop the undo history while the user types.
            if (line->text() != text) {
                line->setText(text);
            }
        } else if (QPlainTextEdit* box = textEdit(i)) {
            if (box->toPlainText() != text) {
                box->setPlainText(text);
            }
        }
        editor(i)->setEnabled(m_mode->hasContact());
    }
    m_loading = false;
}

void ContactFrames::edited(int field) {
    if (m_loading || !m_mode) {
        return;
    }
    if (QLineEdit* line = lineEdit(field)) {
        m_mode->setField(field, line->text());
        return;
    }
    QPlainTextEdit* box = textEdit(field);
    const QString text = box->toPlainText();
    const int max = contacts::fieldMaxLength(field);
    // A limit of 0 or less means that the text is not cut.
    if (max > 0 && text.size() > max) {
        // A box of several lines has no length limit of its own: drop what went beyond the limit
        // where it was typed or pasted. Removing it reports the change again, now within the limit.
        const int excess = static_cast<int>(text.size()) - max;
        QTextCursor cursor = box->textCursor();
        const int end = cursor.position();
        // With a limit of 10, a text of 13 and the cursor at 8, the excess is 3 and characters 5
        // to 8 go. With the cursor at 2 there are too few characters before it, so the text is cut
        // from position 10 to its end.
        if (end >= excess) {
            cursor.setPosition(end - excess);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
        } else {
            cursor.setPosition(max);
            cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        }
        cursor.removeSelectedText();
        // The removal has already run edited again and stored the shortened text; going on would
        // overwrite it with the long one still held in text.
        return;
    }
    m_mode->setField(field, text);
}

ContactFrames* installContactFrames(WorkspaceWindow& window, contacts::ContactsMode& mode) {
    return new ContactFrames(window, mode);
}

} // namespace aw::ui
