#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTreeWidget;

namespace aw::catalog {
class ChecklistEditor;
class LinkEditor;
} // namespace aw::catalog

namespace aw::ui {

class ExplanationTab;
class LinkTab;
class WorkspaceWindow;

// The edit frame of checklist management: the action buttons, the type tree with its explanation
// and the tabs for text, links and explanation. Shows the editor's state and forwards the user's
// edits and clicks to it.
class ChecklistEditFrame final : public QWidget {
    Q_OBJECT
public:
    ChecklistEditFrame(catalog::ChecklistEditor& editor, catalog::LinkEditor& links,
                       QWidget* parent = nullptr);

    void refresh();

    QGroupBox* actionFrame() const { return m_action; }
    QPushButton* button(const char* name) const;
    QTreeWidget* typeTree() const { return m_types; }
    QLabel* typeInfo() const { return m_typeInfo; }
    QTabWidget* tabs() const { return m_tabs; }
    QPlainTextEdit* textBox() const { return m_text; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    catalog::ChecklistEditor& m_editor;
    QGroupBox* m_action = nullptr;
    QGroupBox* m_typeFrame = nullptr;
    QTreeWidget* m_types = nullptr;
    QLabel* m_typeInfo = nullptr;
    QTabWidget* m_tabs = nullptr;
    QPlainTextEdit* m_text = nullptr;
    LinkTab* m_linkTab = nullptr;
    ExplanationTab* m_explanationTab = nullptr;
    bool m_refreshing = false;
};

// Puts the edit frame into the workspace window's frame of checklist management.
ChecklistEditFrame* installChecklistFrame(WorkspaceWindow& window, catalog::ChecklistEditor& editor,
                                          catalog::LinkEditor& links);

} // namespace aw::ui
