#pragma once

#include "catalog/StructureChange.h"

#include <QDialog>

#include <array>

class QGroupBox;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace aw::ui {

// The structure change dialog: the existing level on the left, the new level on the right, the
// items dragged between them with Qt drag and drop (the item key as text). All decisions are the
// state's; the dialog shows its lists and forwards clicks, drags and buttons.
class StructureChangeDialog final : public QDialog {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StructureChangeDialog)

public:
    explicit StructureChangeDialog(catalog::StructureChange& state, QWidget* parent = nullptr);

    // Shows the dialog modally over parent; true when it was confirmed with "&OK".
    static bool run(catalog::StructureChange& state, QWidget* parent);

    QGroupBox* frame(int index) const { return m_frames.at(static_cast<size_t>(index)); }
    QListWidget* list(int index) const { return m_lists.at(static_cast<size_t>(index)); }
    QPlainTextEdit* hint() const { return m_hint; }
    QPushButton* okButton() const { return m_ok; }
    QPushButton* cancelButton() const { return m_cancel; }

    // What the lists do with the user's drags: an item pressed, the mouse over the right list at
    // an item (-1: empty space), the dragged key dropped on a list before an item (-1: at the end).
    void itemPressed(int list, int index);
    void dragOver(int list, int index);
    void dropOn(int list, const QString& key, int index);
    // The drag may end on this list.
    bool acceptsDrop(int list) const;
    QString dragData() const { return m_state.dragData(); }

    // "&Abbrechen", Escape and the close box: asks first when something changed.
    void reject() override;

private:
    void refresh(int list);

    catalog::StructureChange& m_state;
    std::array<QGroupBox*, 3> m_frames{};
    std::array<QListWidget*, 2> m_lists{};
    QPlainTextEdit* m_hint = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

} // namespace aw::ui
