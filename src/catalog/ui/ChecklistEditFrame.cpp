/*
 * Builds the editing area for one checklist entry and keeps it in step with the ChecklistEditor,
 * which holds the state. User actions go to the editor; its changed callback then leads to
 * refresh(), which shows the whole state anew. Filling the widgets sends the same signals as user
 * input, so m_refreshing makes the handlers ignore them during that time. The link and explanation
 * tabs work on the LinkEditor; this frame only shows or hides their frames and enables their tabs.
 */
#include "catalog/ui/ChecklistEditFrame.h"

#include "catalog/ChecklistEditor.h"
#include "catalog/LinkEditor.h"
#include "catalog/ui/ExplanationTab.h"
#include "catalog/ui/LinkTab.h"
#include "workspace/ui/HistoryKeys.h"
#include "workspace/ui/TreeIcons.h"
#include "workspace/ui/WorkspaceWindow.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace aw::ui {

namespace {
// Counted in QChar units, as QString::size() does.
constexpr int MaxTextLength = 1400;
}

ChecklistEditFrame::ChecklistEditFrame(catalog::ChecklistEditor& editor, catalog::LinkEditor& links,
                                       QWidget* parent)
    : QWidget(parent), m_editor(editor) {
    auto* layout = new QVBoxLayout(this);

    m_action = new QGroupBox(this);
    auto* actions = new QHBoxLayout(m_action);
    // The first text is the object name by which button() finds the widget for the connections
    // below, so the two must match. The order here is the order on screen.
    const std::pair<const char*, const char*> buttons[] = {{"cmdEinfuegen0", QT_TR_NOOP("Einfügen &vor")},
                                                           {"cmdEinfuegen1", QT_TR_NOOP("Einfügen &nach")},
                                                           {"cmdSonst1", QT_TR_NOOP("Str&uktur")},
                                                           {"cmdSonst0", QT_TR_NOOP("Ent&fernen")}};
    for (const auto& [name, caption] : buttons) {
        auto* b = new QPushButton(tr(caption), m_action);
        b->setObjectName(QString::fromUtf8(name));
        actions->addWidget(b);
    }
    actions->addStretch();
    // The new entry is named at once: the cursor goes into its text box, so that typing (a blank
    // too) goes there instead of pressing the button again.
    const auto insert = [this](int where) {
        m_editor.insertEntry(where);
        // With the tabs hidden there is no text box to put the cursor in.
        if (m_tabs->isVisible()) {
            // If another tab was open, this also runs the currentChanged handler, which tells the
            // editor about the new tab. Selecting the text afterwards lets the first keystroke
            // replace it.
            m_tabs->setCurrentIndex(0);
            m_text->setFocus();
            m_text->selectAll();
        }
    };
    connect(button("cmdEinfuegen0"), &QPushButton::clicked, this, [insert] { insert(0); });
    connect(button("cmdEinfuegen1"), &QPushButton::clicked, this, [insert] { insert(1); });
    // The editor's numbers run against the order on screen: 0 removes the entry, 1 is the
    // structure change.
    connect(button("cmdSonst0"), &QPushButton::clicked, this, [this] { m_editor.cmdSonst_Click(0); });
    connect(button("cmdSonst1"), &QPushButton::clicked, this, [this] { m_editor.cmdSonst_Click(1); });
    layout->addWidget(m_action);

    m_typeFrame = new QGroupBox(tr("Aktueller &Typ / Änderung"), this);
    auto* typeLayout = new QHBoxLayout(m_typeFrame);
    m_types = new QTreeWidget(m_typeFrame);
    m_types->setHeaderHidden(true);
    m_types->setRootIsDecorated(false);
    m_types->setMaximumHeight(100);
    m_typeInfo = new QLabel(m_typeFrame);
    m_typeInfo->setWordWrap(true);
    m_typeInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    typeLayout->addWidget(m_types, 1);
    typeLayout->addWidget(m_typeInfo, 1);
    connect(m_types, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (!m_refreshing) {
            // The item's data holds the type key that refresh() stored. It is read out before the
            // call, as a refresh deletes the items of this list.
            m_editor.treKatTyp_NodeClick(item->data(0, Qt::UserRole).toString());
        }
    });
    layout->addWidget(m_typeFrame);

    m_tabs = new QTabWidget(this);
    auto* textTab = new QGroupBox(
        tr("Kapitelüberschrift, Merkmal/Frage, Merkmalsausprägung (Nummern werden autom. erzeugt)"), m_tabs);
    auto* textLayout = new QVBoxLayout(textTab);
    m_text = new QPlainTextEdit(textTab);
    // Lets eventFilter() see the Enter key before the text box inserts a line break.
    m_text->installEventFilter(this);
    textLayout->addWidget(m_text);
    m_tabs->addTab(textTab, tr("Be&zeichnung"));
    m_linkTab = new LinkTab(links, m_tabs);
    m_explanationTab = new ExplanationTab(links, m_tabs);
    m_tabs->addTab(m_linkTab, tr("&Links"));
    m_tabs->addTab(m_explanationTab, tr("E&rläuterung"));
    // Connected only after the tabs were added, because adding the first one already emits
    // currentChanged.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int tab) {
        if (m_refreshing) {
            return;
        }
        m_editor.selectTab(tab);
        if (tab == 0) {
            m_text->setFocus();
        } else if (tab == 1) {
            m_linkTab->linkBox(0)->setFocus();
        } else {
            m_explanationTab->textBox()->setFocus();
        }
    });
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        // Setting the text in refresh() also emits textChanged and must not count as typing.
        if (m_refreshing) {
            return;
        }
        QString text = m_text->toPlainText();
        // The limit also covers pasted text: of 1405 characters, the editor is given the first
        // 1400.
        if (text.size() > MaxTextLength) {
            text.truncate(MaxTextLength);
        }
        m_editor.entryTextTyped(text);
        // The box still shows what was typed. When the editor's text differs, because it was cut
        // above or the editor holds another one, refresh() writes the editor's text back into the
        // box.
        if (m_editor.txtMerkmal() != m_text->toPlainText()) {
            refresh();
        }
    });
    layout->addWidget(m_tabs, 1);

    // Undo and redo keys in the boxes take back the program's changes, as the menu entries do.
    auto* historyKeys = new HistoryKeys([this](int clickMode) { m_editor.undoRedo(clickMode); }, this);
    // The boxes of all three tabs must exist by now.
    for (QWidget* box :
         {static_cast<QWidget*>(m_text), static_cast<QWidget*>(m_linkTab->linkBox(0)),
          static_cast<QWidget*>(m_linkTab->linkBox(1)), static_cast<QWidget*>(m_explanationTab->textBox())}) {
        historyKeys->watch(box);
    }

    // Set after all widgets have been created, since refresh() touches them all. The callback
    // holds this frame's pointer, so the editor must not call it once the frame is gone. The
    // direct call after it shows the initial state.
    m_editor.changed = [this] { refresh(); };
    refresh();
}

QPushButton* ChecklistEditFrame::button(const char* name) const {
    // Searches all levels below the frame and gives null for an unknown name.
    return findChild<QPushButton*>(QString::fromUtf8(name));
}

bool ChecklistEditFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_text && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the main keys and on the keypad are both offered to the editor as a carriage
        // return. When it answers false, returning true here swallows the key and no line break is
        // inserted; other keys reach the box as usual.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !m_editor.txtMerkmal_KeyPress(QLatin1Char('\r'))) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChecklistEditFrame::refresh() {
    // Stays set until the last widget is filled; a return in between would leave the handlers
    // switched off.
    m_refreshing = true;
    m_action->setTitle(m_editor.frmAktionCaption());
    m_typeFrame->setVisible(m_editor.editFrameVisible(0));
    m_tabs->setVisible(m_editor.tabsVisible());
    m_types->clear();
    for (const catalog::TypeItem& t : m_editor.typeItems()) {
        auto* item = new QTreeWidgetItem(m_types, QStringList{t.name});
        item->setIcon(0, treeIcon(t.icon));
        item->setData(0, Qt::UserRole, t.key);
        // The list is rebuilt from nothing, so the current line has to be set again by its key.
        if (t.key == m_editor.selectedTypeKey()) {
            m_types->setCurrentItem(item);
        }
    }
    m_typeInfo->setText(m_editor.lblTypInfo());
    // Comes before setCurrentIndex, because QTabWidget moves to another tab by itself when the
    // current one is disabled.
    for (int i = 0; i < 3; ++i) {
        m_tabs->setTabEnabled(i, m_editor.tabEnabled(i));
    }
    // The editor's frame numbers are not tab positions: the links are frame 3 on tab 1, the
    // explanation is frame 2 on tab 2.
    m_linkTab->frame()->setVisible(m_editor.editFrameVisible(3));
    m_explanationTab->frame()->setVisible(m_editor.editFrameVisible(2));
    // A selected tab that is disabled for this entry is replaced by the first one on screen only;
    // the editor is not told, as the handler is suppressed.
    m_tabs->setCurrentIndex(m_editor.tabEnabled(m_editor.selectedTab()) ? m_editor.selectedTab() : 0);
    // setPlainText moves the cursor to the start and clears the box's own undo history, so it is
    // left out when the text already matches, as it does during normal typing.
    if (m_text->toPlainText() != m_editor.txtMerkmal()) {
        m_text->setPlainText(m_editor.txtMerkmal());
    }
    m_refreshing = false;
}

ChecklistEditFrame* installChecklistFrame(WorkspaceWindow& window, catalog::ChecklistEditor& editor,
                                          catalog::LinkEditor& links) {
    // The host widget must not have a layout yet, as Qt does not replace an existing one. The host
    // is the parent of the new frame and deletes it; the caller gets the pointer only for use.
    QWidget* host = window.frame(1);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* frame = new ChecklistEditFrame(editor, links, host);
    layout->addWidget(frame);
    return frame;
}

} // namespace aw::ui
