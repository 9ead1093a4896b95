/*
 * Shows the link editor's lines, selection and two text boxes, and passes edits, clicks and row
 * changes on to it. The tab decides nothing itself: the editor answers with changed(), and
 * refresh() then copies its whole state into the widgets. Filling the widgets fires the same
 * signals as the user does, so m_refreshing holds back the text and row handlers meanwhile.
 */
#include "catalog/ui/LinkTab.h"

#include "catalog/LinkEditor.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace aw::ui {

using catalog::LinkEditor;

LinkTab::LinkTab(LinkEditor& editor, QWidget* parent) : QWidget(parent), m_editor(&editor) {
    auto* outer = new QVBoxLayout(this);
    m_frame = new QGroupBox(tr("Links zu Dokumenten oder Verzeichnissen"), this);
    m_frame->setObjectName(QStringLiteral("fraEdit3"));
    outer->addWidget(m_frame);

    auto* grid = new QGridLayout(m_frame);
    grid->setColumnStretch(0, 1);
    m_labels[0] = new QLabel(tr("Be&schreibung"), m_frame);
    m_labels[1] = new QLabel(tr("L&ink"), m_frame);
    m_labels[2] = new QLabel(tr("Liste der Links"), m_frame);
    for (int i = 0; i < 2; ++i) {
        m_boxes[i] = new QLineEdit(m_frame);
        m_boxes[i]->setObjectName(QStringLiteral("txtLink%1").arg(i));
        m_labels[i]->setBuddy(m_boxes[i]);
    }
    m_choose = new QPushButton(QStringLiteral("..."), m_frame);
    m_choose->setObjectName(QStringLiteral("cmdLink"));
    m_list = new QListWidget(m_frame);
    m_list->setObjectName(QStringLiteral("lstLinks"));
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_labels[2]->setBuddy(m_list);

    grid->addWidget(m_labels[0], 0, 0, 1, 2);
    grid->addWidget(m_boxes[0], 1, 0, 1, 2);
    grid->addWidget(m_labels[1], 2, 0, 1, 2);
    grid->addWidget(m_boxes[1], 3, 0);
    grid->addWidget(m_choose, 3, 1);
    grid->addWidget(m_labels[2], 4, 0, 1, 2);
    grid->addWidget(m_list, 5, 0, 1, 2);
    grid->setRowStretch(5, 1);

    auto* buttons = new QHBoxLayout;
    const QString captions[2] = {tr("Ne&u"), tr("Entfe&rnen")};
    for (int i = 0; i < 2; ++i) {
        m_actions[i] = new QPushButton(captions[i], m_frame);
        m_actions[i]->setObjectName(QStringLiteral("cmdLinkAktion%1").arg(i));
        buttons->addWidget(m_actions[i]);
        // The index is captured by value because the loop variable is gone when the click comes.
        // refresh() clicks no button, so a check for a living editor is enough here.
        connect(m_actions[i], &QPushButton::clicked, this, [this, i] {
            if (m_editor) {
                m_editor->cmdLinkAktion_Click(i);
            }
        });
    }
    buttons->addStretch();
    grid->addLayout(buttons, 6, 0, 1, 2);

    for (int i = 0; i < 2; ++i) {
        // textChanged also fires for setText(), so without the m_refreshing check a refresh would
        // come back to the editor as an edit.
        connect(m_boxes[i], &QLineEdit::textChanged, this, [this, i](const QString& text) {
            if (!m_refreshing && m_editor) {
                m_editor->txtLink_Change(i, text);
            }
        });
    }
    connect(m_choose, &QPushButton::clicked, this, [this] {
        if (m_editor) {
            m_editor->cmdLink_Click();
        }
    });
    // Row -1 means that no line is current, for instance after the list was emptied, and is not a
    // click on a link.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!m_refreshing && m_editor && row >= 0) {
            m_editor->lstLinks_Click(row);
        }
    });
    connect(&editor, &LinkEditor::changed, this, &LinkTab::refresh);
    connect(&editor, &LinkEditor::focusRequested, this, [this](LinkEditor::Focus focus) {
        if (focus == LinkEditor::Focus::LinkList) {
            m_list->setFocus();
        } else {
            m_boxes[0]->setFocus();
        }
    });
    refresh();
}

void LinkTab::refresh() {
    if (!m_editor || m_refreshing) {
        return;
    }
    // Set before the list is touched, since clear(), addItems() and setCurrentRow() can each
    // change the current row and setText() fires textChanged.
    m_refreshing = true;
    const QStringList& lines = m_editor->lines();
    // The counts are compared first, so item(i) exists for each i in the loop. The list is rebuilt
    // only on a difference; otherwise its items and scroll position stay.
    bool same = m_list->count() == lines.size();
    for (int i = 0; same && i < lines.size(); ++i) {
        same = m_list->item(i)->text() == lines.at(i);
    }
    if (!same) {
        m_list->clear();
        m_list->addItems(lines);
    }
    // Comes after the rebuild, because clear() drops the current row. An index of -1 leaves no
    // line selected.
    m_list->setCurrentRow(m_editor->selected());
    const QString texts[2] = {m_editor->description(), m_editor->target()};
    for (int i = 0; i < 2; ++i) {
        // Setting the same text again would move the cursor of the box being typed in.
        if (m_boxes[i]->text() != texts[i]) {
            m_boxes[i]->setText(texts[i]);
        }
    }
    m_refreshing = false;
}

} // namespace aw::ui
