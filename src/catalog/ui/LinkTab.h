#pragma once

#include <QPointer>
#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace aw::catalog {
class LinkEditor;
}

namespace aw::ui {

// The link tab of the checklist editor: frame `fraEdit(3)` with the description and target boxes,
// the button "..." for choosing a file, the sorted list of links and the buttons "Ne&u" and
// "Entfe&rnen". Shows the state of the link editor and forwards every edit and click to it.
class LinkTab final : public QWidget {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LinkTab)

public:
    explicit LinkTab(catalog::LinkEditor& editor, QWidget* parent = nullptr);

    QGroupBox* frame() const { return m_frame; }
    QLabel* label(int index) const { return m_labels[index]; }
    // 0 description, 1 target.
    QLineEdit* linkBox(int which) const { return m_boxes[which]; }
    QPushButton* chooseButton() const { return m_choose; }
    QListWidget* list() const { return m_list; }
    // 0 "Ne&u", 1 "Entfe&rnen".
    QPushButton* actionButton(int index) const { return m_actions[index]; }

    // Shows the editor's lines, selection and boxes.
    void refresh();

private:
    QPointer<catalog::LinkEditor> m_editor;
    QGroupBox* m_frame = nullptr;
    QLabel* m_labels[3] = {};
    QLineEdit* m_boxes[2] = {};
    QPushButton* m_choose = nullptr;
    QListWidget* m_list = nullptr;
    QPushButton* m_actions[2] = {};
    bool m_refreshing = false;
};

} // namespace aw::ui
