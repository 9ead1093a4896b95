/*
 * Connects two icon lists by drag and drop and leaves each decision to the StructureChange state.
 * Pressing an item reports it to the state, startDrag() takes the key from there, and the drag
 * events of the list under the mouse go through acceptsDrop(), dragOver() and dropOn(). A drop
 * that changed something rebuilds the right list from the state. List numbers and rows are the
 * only link between view and state, so both must keep the same order.
 */
#include "catalog/ui/StructureChangeDialog.h"

#include "workspace/ui/TreeIcons.h"

#include <QDrag>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace aw::ui {

namespace {

constexpr int KeyRole = Qt::UserRole;
constexpr int TagRole = Qt::UserRole + 1;

// One of the two icon lists: drags carry the drag source's key as text, drops go to the dialog.
class StructureList final : public QListWidget {
public:
    // The index is this list's place in m_lists and the list number handed to the dialog with each
    // drag event.
    StructureList(StructureChangeDialog& dialog, int index, QWidget* parent)
        : QListWidget(parent), m_dialog(dialog), m_index(index) {
        setViewMode(QListView::IconMode);
        // Static keeps the user from shifting icons inside the view, so an item's position still
        // follows its row.
        setMovement(QListView::Static);
        setResizeMode(QListView::Adjust);
        setWrapping(true);
        setWordWrap(true);
        setGridSize(QSize(110, 72));
        setSelectionMode(QAbstractItemView::SingleSelection);
        setDragEnabled(true);
        setAcceptDrops(true);
        setDragDropMode(QAbstractItemView::DragDrop);
        // A static icon list takes no drops on its viewport unless told so.
        viewport()->setAcceptDrops(true);
        setFixedSize(300, 260);
    }

protected:
    // Replaces the base version, which would send the model's own data and remove the selected
    // rows after a move. The key comes from the state, which was told of the item when it was
    // pressed; an empty key starts no drag.
    void startDrag(Qt::DropActions) override {
        const QString key = m_dialog.dragData();
        if (key.isEmpty()) {
            return;
        }
        auto* data = new QMimeData;
        data->setText(key);
        // The drag takes over the mime data, and Qt deletes the drag itself once it is done.
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        if (const QListWidgetItem* item = currentItem()) {
            drag->setPixmap(item->icon().pixmap(32, 32));
        }
        // The drop has already changed the lists when exec returns; nothing is left to do here.
        drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::CopyAction);
    }

    // None of the drag handlers calls the base class, so the view does not insert or move items by
    // itself.
    void dragEnterEvent(QDragEnterEvent* event) override {
        if (event->mimeData()->hasText() && m_dialog.acceptsDrop(m_index)) {
            event->acceptProposedAction();
        } else {
            event->ignore();
        }
    }

    void dragMoveEvent(QDragMoveEvent* event) override {
        if (!event->mimeData()->hasText() || !m_dialog.acceptsDrop(m_index)) {
            event->ignore();
            return;
        }
        // Over empty space indexAt() gives an invalid index, whose row is -1.
        m_dialog.dragOver(m_index, indexAt(event->position().toPoint()).row());
        event->acceptProposedAction();
    }

    void dragLeaveEvent(QDragLeaveEvent* event) override { event->accept(); }

    void dropEvent(QDropEvent* event) override {
        if (!event->mimeData()->hasText()) {
            event->ignore();
            return;
        }
        m_dialog.dropOn(m_index, event->mimeData()->text(), indexAt(event->position().toPoint()).row());
        event->acceptProposedAction();
    }

private:
    StructureChangeDialog& m_dialog;
    int m_index;
};

} // namespace

StructureChangeDialog::StructureChangeDialog(catalog::StructureChange& state, QWidget* parent)
    : QDialog(parent), m_state(state) {
    setWindowTitle(tr("Strukturänderung mit Kopieren, Verschieben und Löschen"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setModal(true);

    auto* layout = new QGridLayout(this);
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    const std::array<QString, 2> captions{tr("Bestehende Struktur"), tr("Neue Struktur")};
    for (int i = 0; i < 2; ++i) {
        m_frames[static_cast<size_t>(i)] = new QGroupBox(captions[static_cast<size_t>(i)], this);
        auto* frameLayout = new QVBoxLayout(m_frames[static_cast<size_t>(i)]);
        auto* list = new StructureList(*this, i, m_frames[static_cast<size_t>(i)]);
        m_lists[static_cast<size_t>(i)] = list;
        frameLayout->addWidget(list);
        layout->addWidget(m_frames[static_cast<size_t>(i)], 0, i);
        // Pressed and not clicked, because a click is only complete on release and the state must
        // know the item before a drag starts.
        connect(list, &QListWidget::itemPressed, this,
                [this, i, list](QListWidgetItem* item) { itemPressed(i, list->row(item)); });
    }

    m_frames[2] = new QGroupBox(tr("Hinweise"), this);
    auto* hintLayout = new QVBoxLayout(m_frames[2]);
    m_hint = new QPlainTextEdit(m_frames[2]);
    m_hint->setReadOnly(true);
    m_hint->setPlainText(catalog::StructureChange::hintText());
    m_hint->setFixedHeight(96);
    hintLayout->addWidget(m_hint);
    layout->addWidget(m_frames[2], 1, 0, 1, 2);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(tr("&OK"), this);
    m_cancel = new QPushButton(tr("&Abbrechen"), this);
    m_ok->setDefault(true);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    layout->addLayout(buttons, 2, 0, 1, 2);
    // confirm() comes before accept(), since run() looks at the state's confirmed() once the
    // dialog has closed.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        m_state.confirm();
        accept();
    });
    // Bound to the override, so that the button takes the same way through cancel() as Escape.
    connect(m_cancel, &QPushButton::clicked, this, &StructureChangeDialog::reject);

    refresh(catalog::StructureChange::Left);
    refresh(catalog::StructureChange::Right);
}

// Returns only after the dialog has closed. Both conditions must hold: the dialog was accepted and
// the state says it is confirmed.
bool StructureChangeDialog::run(catalog::StructureChange& state, QWidget* parent) {
    StructureChangeDialog dialog(state, parent);
    return dialog.exec() == QDialog::Accepted && state.confirmed();
}

void StructureChangeDialog::itemPressed(int list, int index) {
    m_state.clickItem(list, index);
}

bool StructureChangeDialog::acceptsDrop(int list) const {
    // The left list takes back only what comes from the right one.
    return list == catalog::StructureChange::Right ||
           m_state.dragSourceList() == catalog::StructureChange::Right;
}

void StructureChangeDialog::dragOver(int list, int index) {
    if (list != catalog::StructureChange::Right) {
        return;
    }
    m_state.dragOverRight(index);
    QListWidget* right = m_lists[catalog::StructureChange::Right];
    // The highlight follows the target chosen by the state, which need not be the row under the
    // mouse. setCurrentRow() does not emit itemPressed, so marking the target does not count as a
    // click.
    if (m_state.dropTarget() >= 0) {
        right->setCurrentRow(m_state.dropTarget());
    } else {
        right->clearSelection();
    }
}

void StructureChangeDialog::dropOn(int list, const QString& key, int index) {
    const int source = m_state.dragSourceList();
    // The row matters only for the right list; a drop on the left passes just the source and the
    // key.
    const bool changed = list == catalog::StructureChange::Right ? m_state.dropOnRight(source, key, index)
                                                                 : m_state.dropOnLeft(source, key);
    // Only the right list is rebuilt. The left one is filled in the constructor and keeps its
    // items from then on.
    if (changed) {
        refresh(catalog::StructureChange::Right);
    }
}

void StructureChangeDialog::reject() {
    // When cancel() returns false the base reject() is not called and the dialog stays open.
    if (m_state.cancel()) {
        QDialog::reject();
    }
}

// Rebuilds the list in the order of the state's items, so row n is item n. Clicks and drops send
// these rows back as indexes; sorting the view would make them point at other items. clear()
// deletes the old entries, so no pointer to one may be kept across a call.
void StructureChangeDialog::refresh(int list) {
    QListWidget* view = m_lists.at(static_cast<size_t>(list));
    view->clear();
    for (const catalog::StructureItem& item : m_state.items(list)) {
        auto* entry = new QListWidgetItem(treeIcon(item.image), item.text, view);
        entry->setData(KeyRole, item.key);
        entry->setData(TagRole, item.tag);
        entry->setToolTip(item.text);
    }
}

} // namespace aw::ui
